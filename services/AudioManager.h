#pragma once
// The app's sound effects. Callers never name clips: every sound has its own operation (the
// click sound, the magic sound, ...), and the clip behind each is a named constant below.
//
// One instance for the whole process: it outlives every scene, and every Instance() call
// answers the same object. At start it takes the audio back-end the app made (a mixer, or the
// silent one when headless or without a device) and loads every clip of "Audios" once. The
// sound switch (UserData::soundEnable) is read at every play, so switching it on makes the
// very next sound audible. A clip that did not ship is logged once and skipped: a packaging
// fault must never stop the game.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {
class Audio;
}

class AudioManager {
 public:
  // The resource folder of the clips.
  static constexpr const char* CLIP_FOLDER = "Audios";

  // The catalogue: one clip per operation.
  static constexpr const char* CLIP_CLICK = "click";
  static constexpr const char* CLIP_DIALOG_OPEN = "dialog_open";
  static constexpr const char* CLIP_QUEST_OPEN = "questopen";
  static constexpr const char* CLIP_MAGIC = "magic";
  static constexpr const char* CLIP_BEST = "bestmerge";
  static constexpr const char* CLIP_COIN_SHOW = "coinmany";
  static constexpr const char* CLIP_COIN_MOVE = "coinmove";
  static constexpr const char* CLIP_COIN_GET = "coinadd";
  static constexpr const char* CLIP_SCORE_COUNTING = "score_count";
  static constexpr const char* CLIP_GAME_OVER_BONUS = "gameoverbonus";
  static constexpr const char* CLIP_GAME_OVER = "gameover";
  static constexpr const char* CLIP_NO_MOVE = "nomove";
  static constexpr const char* CLIP_SCORE_BONUS = "scorebonus";
  static constexpr const char* CLIP_CLOCK = "clock";
  static constexpr const char* CLIP_COMPLETE = "complete";
  static constexpr const char* CLIP_DROP_HIT = "drop";
  static constexpr const char* CLIP_MERGE = "merge";
  // Combo clips are this prefix followed by the combo level, COMBO_MIN..COMBO_MAX.
  static constexpr const char* CLIP_COMBO_PREFIX = "bonus_";
  static constexpr int COMBO_MIN = 1;
  static constexpr int COMBO_MAX = 4;
  static constexpr const char* CLIP_SHOOT = "shoot";
  static constexpr const char* CLIP_SHOOT_HIT = "shoot_done";
  static constexpr const char* CLIP_KNOCK = "knock";
  static constexpr const char* CLIP_PICK = "pick";
  static constexpr const char* CLIP_POP = "pop";
  static constexpr const char* CLIP_BALL_SELECT = "ball_select";
  static constexpr const char* CLIP_BOTTLE_SHOW = "tube_show";
  static constexpr const char* CLIP_BOTTLE_COMPLETE = "bottle_complete";
  static constexpr const char* CLIP_PUT_CAP_ON = "put_cap_on";
  static constexpr const char* CLIP_LEVEL_COMPLETE = "levelcomplete";

  // Every clip some operation plays (the combo clips included), in catalogue order.
  static std::vector<std::string> CatalogueClips();
  // The clip of a combo level, clamped to COMBO_MIN..COMBO_MAX.
  static std::string ComboClip(int bonus);

  static AudioManager& Instance();

  // Plays through the host's back-end (not owned: it must outlive the plays) and loads every
  // clip of CLIP_FOLDER into it. Once per process: a later call is ignored (and logged). A play
  // before Start falls back to a silent back-end, so nothing the app forgot to install can
  // crash it.
  void Start(engine::Audio& backend);
  // The same with a back-end the service keeps.
  void Start(std::unique_ptr<engine::Audio> backend);
  bool started() const { return audio_ != nullptr; }
  // The back-end in use (null before Start).
  engine::Audio* backend() const { return audio_; }

  void PlayClick();
  void PlayDialogOpen();
  void PlayQuestOpen();
  void PlayMagic();
  void PlayBest();
  void PlayCoinShow();
  void PlayCoinMove();
  void PlayCoinGet();
  void PlayScoreCounting();
  void PlayGameOverBonus();
  void PlayGameOver();
  void PlayNoMove();
  void PlayScoreBonus();
  void PlayClock();
  void PlayComplete();
  void PlayDropHit();
  // Every merge sounds the same, whatever number it made.
  void PlayMerge(int number);
  void PlayCombo(int bonus);
  void PlayShoot();
  void PlayShootHit();
  void PlayKnock();
  void PlayPick();
  void PlayPop();
  void PlayBallSelect();
  void PlayBottleShow();
  void PlayBottleComplete();
  void PlayPutCapOn();
  void PlayLevelComplete();
  // The app plays no music: the music switch is kept, but there is nothing to play.
  void PlayBgm();

  // Drops the back-end and what was reported, as in a process that has not started.
  static void ResetForTests();

 private:
  AudioManager() = default;
  void Play(std::string_view clip);

  engine::Audio* audio_ = nullptr;
  std::unique_ptr<engine::Audio> ownedAudio_;
  std::unordered_set<std::string> reportedMissing_;
};
