/*
 * Maps each sound operation to a clip name and passes it to one private Play, which applies the
 * sound switch, the late start and the missing-clip check before the back-end is reached. Both
 * Start overloads end by setting audio_, the pointer that plays go through. ownedAudio_ is filled
 * only when the back-end was handed over for keeping.
 */
#include "services/AudioManager.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "profile/UserData.h"

namespace {
// Why the fallback back-end is silent, for the one log line it writes.
constexpr const char* kNoBackendReason = "no audio back-end was installed";
}  // namespace

std::vector<std::string> AudioManager::CatalogueClips() {
  std::vector<std::string> clips = {
      CLIP_CLICK,       CLIP_DIALOG_OPEN, CLIP_QUEST_OPEN,      CLIP_MAGIC,
      CLIP_BEST,        CLIP_COIN_SHOW,   CLIP_COIN_MOVE,       CLIP_COIN_GET,
      CLIP_SCORE_COUNTING, CLIP_GAME_OVER_BONUS, CLIP_GAME_OVER, CLIP_NO_MOVE,
      CLIP_SCORE_BONUS, CLIP_CLOCK,       CLIP_COMPLETE,        CLIP_DROP_HIT,
      CLIP_MERGE};
  // Adds bonus_1 to bonus_4 through ComboClip, so the catalogue and PlayCombo build the names the
  // same way.
  for (int level = COMBO_MIN; level <= COMBO_MAX; ++level) clips.push_back(ComboClip(level));
  for (const char* clip : {CLIP_SHOOT, CLIP_SHOOT_HIT, CLIP_KNOCK, CLIP_PICK, CLIP_POP,
                           CLIP_BALL_SELECT, CLIP_BOTTLE_SHOW, CLIP_BOTTLE_COMPLETE,
                           CLIP_PUT_CAP_ON, CLIP_LEVEL_COMPLETE})
    clips.emplace_back(clip);
  return clips;
}

std::string AudioManager::ComboClip(int bonus) {
  // Out-of-range levels use the nearest clip: 0 gives bonus_1 and 7 gives bonus_4.
  return CLIP_COMBO_PREFIX + std::to_string(std::clamp(bonus, COMBO_MIN, COMBO_MAX));
}

AudioManager& AudioManager::Instance() {
  static AudioManager instance;
  return instance;
}

void AudioManager::Start(std::unique_ptr<engine::Audio> backend) {
  // This check must come before the move into ownedAudio_. Otherwise a second call would destroy
  // the back-end that audio_ still points to.
  if (audio_) {
    engine::Log(engine::LogLevel::Warning, "AudioManager: already started; the second back-end is dropped");
    return;
  }
  if (!backend) backend = std::make_unique<engine::SilentAudio>(kNoBackendReason);
  ownedAudio_ = std::move(backend);
  // audio_ is still null here, so the other overload accepts this back-end and loads the clips.
  Start(*ownedAudio_);
}

void AudioManager::Start(engine::Audio& backend) {
  if (audio_) {
    engine::Log(engine::LogLevel::Warning, "AudioManager: already started; the second back-end is dropped");
    return;
  }
  audio_ = &backend;
  const int loaded = audio_->LoadFolder(CLIP_FOLDER);
  engine::Log(engine::LogLevel::Info, "AudioManager: %d clips loaded from %s%s", loaded, CLIP_FOLDER,
              audio_->silent() ? " (silent)" : "");
}

void AudioManager::Play(std::string_view clip) {
  // Tested first, so a muted play neither starts the fallback nor reports a missing clip.
  if (!UserData::soundEnable) return;
  // nullptr selects the owning overload, which builds the silent back-end. That counts as the one
  // start, so a back-end offered later is dropped.
  if (!audio_) Start(nullptr);
  if (!audio_->Has(clip)) {
    // emplace reports true only for a name not yet in the set, which keeps the log to one line per
    // clip. The name is printed with its length because a string_view need not end in a null
    // character.
    if (reportedMissing_.emplace(clip).second)
      engine::Log(engine::LogLevel::Error, "AudioManager: clip \"%.*s\" did not ship with the app; it is skipped",
                  static_cast<int>(clip.size()), clip.data());
    return;
  }
  // The back-end records the play on the event log.
  audio_->Play(clip);
}

void AudioManager::PlayClick() { Play(CLIP_CLICK); }
void AudioManager::PlayDialogOpen() { Play(CLIP_DIALOG_OPEN); }
void AudioManager::PlayQuestOpen() { Play(CLIP_QUEST_OPEN); }
void AudioManager::PlayMagic() { Play(CLIP_MAGIC); }
void AudioManager::PlayBest() { Play(CLIP_BEST); }
void AudioManager::PlayCoinShow() { Play(CLIP_COIN_SHOW); }
void AudioManager::PlayCoinMove() { Play(CLIP_COIN_MOVE); }
void AudioManager::PlayCoinGet() { Play(CLIP_COIN_GET); }
void AudioManager::PlayScoreCounting() { Play(CLIP_SCORE_COUNTING); }
void AudioManager::PlayGameOverBonus() { Play(CLIP_GAME_OVER_BONUS); }
void AudioManager::PlayGameOver() { Play(CLIP_GAME_OVER); }
void AudioManager::PlayNoMove() { Play(CLIP_NO_MOVE); }
void AudioManager::PlayScoreBonus() { Play(CLIP_SCORE_BONUS); }
void AudioManager::PlayClock() { Play(CLIP_CLOCK); }
void AudioManager::PlayComplete() { Play(CLIP_COMPLETE); }
void AudioManager::PlayDropHit() { Play(CLIP_DROP_HIT); }
void AudioManager::PlayMerge(int /*number*/) { Play(CLIP_MERGE); }
// The temporary string lives until Play returns, so the view of it stays valid throughout.
void AudioManager::PlayCombo(int bonus) { Play(ComboClip(bonus)); }
void AudioManager::PlayShoot() { Play(CLIP_SHOOT); }
void AudioManager::PlayShootHit() { Play(CLIP_SHOOT_HIT); }
void AudioManager::PlayKnock() { Play(CLIP_KNOCK); }
void AudioManager::PlayPick() { Play(CLIP_PICK); }
void AudioManager::PlayPop() { Play(CLIP_POP); }
void AudioManager::PlayBallSelect() { Play(CLIP_BALL_SELECT); }
void AudioManager::PlayBottleShow() { Play(CLIP_BOTTLE_SHOW); }
void AudioManager::PlayBottleComplete() { Play(CLIP_BOTTLE_COMPLETE); }
void AudioManager::PlayPutCapOn() { Play(CLIP_PUT_CAP_ON); }
void AudioManager::PlayLevelComplete() { Play(CLIP_LEVEL_COMPLETE); }
void AudioManager::PlayBgm() {}

void AudioManager::ResetForTests() {
  AudioManager& self = Instance();
  // Cleared before the owned back-end is destroyed, so the pointer never refers to a dead object.
  // A back-end passed by reference is only forgotten, not destroyed.
  self.audio_ = nullptr;
  self.ownedAudio_.reset();
  self.reportedMissing_.clear();
}
