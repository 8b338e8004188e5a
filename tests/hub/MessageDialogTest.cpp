// The toast: its timing, and a second toast restarting the sequence with its own text.
#include <string>

#include "HubFixture.h"
#include "engine/Scene.h"
#include "engine/views/Label.h"
#include "ui/MessageDialog.h"

namespace {

constexpr const char* kSceneName = "ToastTest";

class MessageDialogTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    engine::E().scenes().Register(kSceneName, [](engine::Scene& scene) { MessageDialog::AddToScene(scene); });
    engine::E().scenes().LoadScene(kSceneName);
    Frames(2);
    engine::Scene* scene = engine::E().scenes().ActiveScene();
    toast_ = scene->Find(MessageDialog::NODE_NAME)->GetComponent<MessageDialog>();
  }
  float PanelAlpha() const { return toast_->dialogTrans->alpha(); }
  std::string Text() const { return toast_->msgText->text(); }

  MessageDialog* toast_ = nullptr;
};

TEST_F(MessageDialogTest, StartsHiddenRisesInAndIsGoneAfterOneAndAHalfSeconds) {
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.f);
  // Not a dialog: the dialog layer stays empty.
  EXPECT_EQ(engine::E().scenes().ActiveScene()->dialogLayer()->ChildCount(), 0u);

  toast_->ShowMessage("Ads not ready.");
  Frames(1);  // the call's frame: set up at its end
  EXPECT_EQ(Text(), "Ads not ready.");
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.f);
  EXPECT_FLOAT_EQ(toast_->msgText->node()->position().y, MessageDialog::TEXT_START_Y);
  EXPECT_FLOAT_EQ(toast_->msgText->color().a, 0.f);

  Run(0.1);
  EXPECT_NEAR(toast_->msgText->node()->position().y, 0.f, 1e-3f);
  EXPECT_NEAR(toast_->msgText->color().a, 1.f, 1e-3f);
  Run(1.1);  // 1.2 s: the fade starts
  EXPECT_NEAR(PanelAlpha(), 1.f, 1e-3f);
  Run(0.15);
  EXPECT_GT(PanelAlpha(), 0.f);
  EXPECT_LT(PanelAlpha(), 1.f);
  Run(0.15);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.f);
}

TEST_F(MessageDialogTest, SecondToastRestartsTheSequenceWithItsText) {
  toast_->ShowMessage("First");
  Frames(1);
  Run(0.8);
  toast_->ShowMessage("Second");
  Frames(1);
  EXPECT_EQ(Text(), "Second");
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.f);
  // The first toast would have started fading 0.4 s after the second call; the second shows
  // in full for its own 1.2 s.
  Run(1.1);
  EXPECT_EQ(Text(), "Second");
  EXPECT_NEAR(PanelAlpha(), 1.f, 1e-3f);
  Run(0.4);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.f);
}

TEST_F(MessageDialogTest, TwoToastsInOneFrameShowTheLatest) {
  toast_->ShowMessage("One");
  toast_->ShowMessage("Two");
  Frames(1);
  EXPECT_EQ(Text(), "Two");
}

TEST_F(MessageDialogTest, AToastCutShortByAnotherToastIsNotLeftOnScreen) {
  // A second toast elsewhere (a dialog's own) shares the sequence id.
  engine::Scene* scene = engine::E().scenes().ActiveScene();
  MessageDialog* other = MessageDialog::Create(scene->dialogLayer());
  Frames(1);
  toast_->ShowMessage("Scene");
  Frames(1);
  Run(0.5);
  other->ShowMessage("Dialog");
  Frames(1);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.f);
  EXPECT_FLOAT_EQ(other->dialogTrans->alpha(), 1.f);
}

}  // namespace
