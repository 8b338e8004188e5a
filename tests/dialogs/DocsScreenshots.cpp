// Renders the daily tasks, the options and the rating prompt at 1080 x 1920 into docs/, over a
// night screen with its coin counter, for the project's pages. Only when ZANDREL_WRITE_DOCS=1
// (ZANDREL_DOCS_OUT names another folder, and then the watch-video dialog is drawn too); every
// other run skips it, since drawing needs the fonts and the art of a full checkout.
#include <cstdlib>
#include <string>

#include "DialogsFixture.h"
#include "dialogs/DailyTaskItem.h"
#include "dialogs/DialogDailyTask.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/DialogVote.h"
#include "dialogs/DialogWatchAd.h"
#include "engine/views/Label.h"
#include "engine/views/ScrollView.h"
#include "platform/headless/HeadlessHost.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace {

constexpr const char* kShotScene = "DialogShots";
constexpr int kCoins = 1250;
constexpr int kLevelsToday = 7;
constexpr float kBehindTitleY = 740.f;

class DocsScreenshots : public DialogsTest {
 protected:
  // A night screen with a title and the coin counter, the Ball Sort controller as its
  // controller so that the options show every button.
  RecordingController* OpenShotScene() {
    engine::E().scenes().Register(kShotScene, [](engine::Scene& scene) {
      const engine::Vec2 screen{LayoutUtils::RealWidth(), LayoutUtils::RealHeight()};
      ui::AddBackground(scene.root(), "Background", screen);
      ui::AddLabel(scene.root(), "Title", "Zandrel", ui::palette::kTextHuge, {0.f, kBehindTitleY},
                   {screen.x, ui::palette::kTextHuge * 1.5f});
      auto* cb = scene.root()->AddChild(kControllerNodeName)->AddComponent<BallSortController>();
      cb->dialogLayer = scene.dialogLayer();
      cb->coinItem = AddCoinItem(scene.root());
      scene.SetController(cb);
      MessageDialog::AddToScene(scene);
    });
    engine::E().scenes().LoadScene(kShotScene);
    Frames(2);
    return engine::E().scenes().ActiveScene()->controllerAs<RecordingController>();
  }
};

TEST_F(DocsScreenshots, DailyTasksOptionsAndRatingPrompt) {
  const char* write = std::getenv("ZANDREL_WRITE_DOCS");
  if (!write || std::string(write) != "1") GTEST_SKIP() << "set ZANDREL_WRITE_DOCS=1 to draw the docs pictures";
  const char* out = std::getenv("ZANDREL_DOCS_OUT");
  const std::string dir = out ? out : ZANDREL_DOCS_DIR;

  auto host = platform::HeadlessHost::Create(platform::HeadlessOptions{});
  ASSERT_NE(host, nullptr);
  LayoutUtils::ResetCacheForTests();
  // A player with coins, seven levels into the day: the login ready, five levels collected.
  UserData::AddCoin(kCoins - UserData::coinAmount);
  for (int i = 0; i < kLevelsToday; ++i) DailyTaskUtils::AddDailyLevelComplete();
  DailyTaskUtils::OnTaskComplete(2);

  const struct {
    const char* file;
    std::function<void(RecordingController*)> open;
    double settle;
    bool extra;
  } shots[] = {
      {"daily_tasks.png", [](RecordingController* cb) { DialogDailyTask::Create(DialogLayer(), cb); }, 1.2, false},
      {"options.png",
       [](RecordingController* cb) { DialogOptions::Create(DialogLayer(), cb, DialogOptions::OPTION_DIALOG_NAME); },
       0.6, false},
      {"rating_prompt.png", [](RecordingController*) { DialogVote::Create(DialogLayer()); }, 1.0, false},
      {"watch_ad.png", [](RecordingController* cb) { DialogWatchAd::Create(DialogLayer())->OnShow(cb); }, 1.1, true},
      // The list after a reward, and scrolled to its end.
      {"daily_collected.png",
       [](RecordingController* cb) {
         DialogDailyTask* dialog = DialogDailyTask::Create(DialogLayer(), cb);
         Run(1.0);
         dialog->items.front()->OnClickCollect();
       },
       0.4, true},
      {"daily_end.png",
       [](RecordingController* cb) {
         DialogDailyTask* dialog = DialogDailyTask::Create(DialogLayer(), cb);
         Run(1.0);
         dialog->scrollView->SetNormalizedPosition(0.f);
       },
       0.1, true},
  };
  for (const auto& shot : shots) {
    if (shot.extra && !out) continue;
    RecordingController* cb = OpenShotScene();
    shot.open(cb);
    host->Step(static_cast<int>(shot.settle * 60.0));
    EXPECT_TRUE(host->Screenshot(dir + "/" + shot.file)) << shot.file;
  }
  engine::E().Reset();
}

}  // namespace
