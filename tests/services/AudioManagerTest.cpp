/*
 * Checks which clip each AudioManager operation plays and that the "sounds" log names just the
 * clips that were played. A recording device stands in for the real back-end, and the service is
 * started on it before the operations run. The remaining tests cover the sound switch, a clip with
 * no file, who owns the back-end, and play before any start.
 */
#include <functional>
#include <utility>

#include "ServicesTestSupport.h"
#include "engine/Audio.h"

namespace services_test {
namespace {

// A device that plays nothing but remembers what it was asked to play.
class RecordingAudio final : public engine::Audio {
 public:
  bool silent() const override { return false; }
  std::vector<std::string> played;

 protected:
  // Accepts a clip without reading it, so an empty file is enough for a test that needs a clip to
  // exist.
  bool LoadClip(const std::string&, const std::string&) override { return true; }
  void PlayClip(const std::string& name) override { played.push_back(name); }
};

class AudioManagerTest : public ServicesTest {
 protected:
  // Starts the service on a recording device over the shipped clips.
  RecordingAudio& StartRecording() {
    auto audio = std::make_unique<RecordingAudio>();
    // Taken before the move, since the pointer is empty afterwards. The object stays at the same
    // address, so the reference holds for as long as the service keeps the device.
    RecordingAudio& ref = *audio;
    AudioManager::Instance().Start(std::move(audio));
    return ref;
  }
  AudioManager& audio() { return AudioManager::Instance(); }
};

TEST_F(AudioManagerTest, SoundOffPlaysNothingAndSwitchingOnMakesTheNextSoundAudible) {
  RecordingAudio& device = StartRecording();
  UserData::soundEnable = false;
  audio().PlayClick();
  audio().PlayCombo(3);
  audio().PlayMerge(11);
  audio().PlayLevelComplete();
  EXPECT_TRUE(device.played.empty());
  // Nothing may be logged while the sound is off; the later check would otherwise see more than
  // the one click.
  EXPECT_TRUE(Drain("sounds").empty());

  UserData::SetSoundEnable(true);
  audio().PlayClick();
  EXPECT_EQ(device.played, std::vector<std::string>{"click"});
  EXPECT_EQ(Drain("sounds"), nlohmann::json::array({"click"}));
}

TEST_F(AudioManagerTest, EveryOperationPlaysItsOwnClipOnce) {
  RecordingAudio& device = StartRecording();
  UserData::soundEnable = true;
  using Op = std::function<void(AudioManager&)>;
  // Member function pointers and lambdas both fit Op, and lambdas supply the argument where one is
  // needed. PlayMerge gives the same clip for 1 and 2048. PlayCombo limits its number to 1 through
  // 4: -5 and 0 play bonus_1, while 7 plays bonus_4.
  const std::vector<std::pair<Op, std::string>> cases = {
      {&AudioManager::PlayClick, "click"},
      {&AudioManager::PlayDialogOpen, "dialog_open"},
      {&AudioManager::PlayQuestOpen, "questopen"},
      {&AudioManager::PlayMagic, "magic"},
      {&AudioManager::PlayBest, "bestmerge"},
      {&AudioManager::PlayCoinShow, "coinmany"},
      {&AudioManager::PlayCoinMove, "coinmove"},
      {&AudioManager::PlayCoinGet, "coinadd"},
      {&AudioManager::PlayScoreCounting, "score_count"},
      {&AudioManager::PlayGameOverBonus, "gameoverbonus"},
      {&AudioManager::PlayGameOver, "gameover"},
      {&AudioManager::PlayNoMove, "nomove"},
      {&AudioManager::PlayScoreBonus, "scorebonus"},
      {&AudioManager::PlayClock, "clock"},
      {&AudioManager::PlayComplete, "complete"},
      {&AudioManager::PlayDropHit, "drop"},
      {[](AudioManager& a) { a.PlayMerge(1); }, "merge"},
      {[](AudioManager& a) { a.PlayMerge(2048); }, "merge"},
      {[](AudioManager& a) { a.PlayCombo(-5); }, "bonus_1"},
      {[](AudioManager& a) { a.PlayCombo(0); }, "bonus_1"},
      {[](AudioManager& a) { a.PlayCombo(1); }, "bonus_1"},
      {[](AudioManager& a) { a.PlayCombo(2); }, "bonus_2"},
      {[](AudioManager& a) { a.PlayCombo(3); }, "bonus_3"},
      {[](AudioManager& a) { a.PlayCombo(4); }, "bonus_4"},
      {[](AudioManager& a) { a.PlayCombo(7); }, "bonus_4"},
      {&AudioManager::PlayShoot, "shoot"},
      {&AudioManager::PlayShootHit, "shoot_done"},
      {&AudioManager::PlayKnock, "knock"},
      {&AudioManager::PlayPick, "pick"},
      {&AudioManager::PlayPop, "pop"},
      {&AudioManager::PlayBallSelect, "ball_select"},
      {&AudioManager::PlayBottleShow, "tube_show"},
      {&AudioManager::PlayBottleComplete, "bottle_complete"},
      {&AudioManager::PlayPutCapOn, "put_cap_on"},
      {&AudioManager::PlayLevelComplete, "levelcomplete"},
  };
  for (const auto& [op, clip] : cases) {
    // Both records are emptied in each round, the device list here and the log by Drain, so an
    // operation that plays two clips or none is caught.
    device.played.clear();
    op(audio());
    EXPECT_EQ(device.played, std::vector<std::string>{clip});
    EXPECT_EQ(Drain("sounds"), nlohmann::json::array({clip}));
  }
  // There is no music.
  device.played.clear();
  audio().PlayBgm();
  EXPECT_TRUE(device.played.empty());
  EXPECT_TRUE(Drain("sounds").empty());
  // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_F(AudioManagerTest, AClipThatDidNotShipIsLoggedOnceAndSkipped) {
  TempDir assets;
  assets.Write("Audios/click.wav", "");
  // Must come before the start, because the service loads the clips into the device when it
  // starts.
  engine::SetAssetsRoot(assets.Path().string());
  RecordingAudio& device = StartRecording();
  UserData::soundEnable = true;

  audio().PlayMagic();
  audio().PlayMagic();
  audio().PlayClick();
  EXPECT_EQ(device.played, std::vector<std::string>{"click"});
  EXPECT_EQ(Drain("sounds"), nlohmann::json::array({"click"})) << "only what was played is reported";
  // PlayMagic ran twice, yet one warning is expected, so a missing clip does not fill the log
  // during play.
  EXPECT_EQ(CountWarningsContaining("\"magic\""), 1);
}

TEST_F(AudioManagerTest, OneServiceForTheProcessAndOneBackEnd) {
  EXPECT_EQ(&AudioManager::Instance(), &AudioManager::Instance());
  RecordingAudio hostAudio;  // the host's back-end, which the service only borrows
  // The first start wins. Neither the owned device nor the second borrowed one offered below may
  // replace hostAudio.
  AudioManager::Instance().Start(hostAudio);
  AudioManager::Instance().Start(std::make_unique<RecordingAudio>());
  RecordingAudio other;
  AudioManager::Instance().Start(other);
  EXPECT_EQ(AudioManager::Instance().backend(), &hostAudio);
  EXPECT_TRUE(hostAudio.Has("click")) << "the shipped clips were loaded into it";
  // The service still points to hostAudio, a local that is destroyed when the test body ends, so
  // it has to let go here.
  AudioManager::ResetForTests();
}

TEST_F(AudioManagerTest, PlayingBeforeStartFallsBackToASilentBackEndThatStillReports) {
  UserData::soundEnable = true;
  audio().PlayPop();
  // Asserted because the next line uses the back-end pointer, which needs a started service.
  ASSERT_TRUE(audio().started());
  EXPECT_TRUE(audio().backend()->silent());
  EXPECT_EQ(Drain("sounds"), nlohmann::json::array({"pop"}));
}

}  // namespace
}  // namespace services_test
