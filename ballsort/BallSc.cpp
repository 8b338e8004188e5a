/*
 * Shows one ball as a small node tree: a shadow, an image that holds the mask and both stripes,
 * and a number. Create builds these views, and the other methods use their pointers without a null
 * test. InitBlock then stores the slot, colour and level and refreshes what depends on them. The
 * theme and display modes are read from DataBallUtils at each refresh, so a change there shows
 * only once the matching method is called.
 */
#include "ballsort/BallSc.h"

#include <string>

#include "ballsort/DataBallUtils.h"
#include "ballsort/ThemeConfig.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ShapeMask.h"
#include "profile/Utils.h"

namespace {

constexpr float kOpaque = 1.f;
// Rec. 601 luma weights.
constexpr float kLumaR = 0.299f, kLumaG = 0.587f, kLumaB = 0.114f;

engine::Node* AddLine(engine::Node* parent, const char* name, float width) {
  engine::Node* line = parent->AddChild(name);
  line->SetSize({width, BallSc::LINE_HEIGHT});
  line->SetRotation(BallSc::LINE_TILT_DEGREES);
  line->AddComponent<engine::Image>(BallSc::LINE_SPRITE);
  return line;
}

}  // namespace

// The slot only names the node here; posInBottle and the colour keep their defaults until
// InitBlock.
BallSc* BallSc::Create(engine::Node* parent, int slot) {
  engine::Node* node = parent->AddChild(NAME_PREFIX + std::to_string(slot));
  node->SetSize({BALL_DRAW_SIZE, BALL_DRAW_SIZE});
  BallSc* ball = node->AddComponent<BallSc>();
  ball->BuildViews();
  return ball;
}

void BallSc::BuildViews() {
  engine::Node* self = node();
  engine::Node* shadow = self->AddChild(SHADOW_NAME);
  shadow->SetPosition({0.f, SHADOW_OFFSET_Y});
  shadow->SetSize({SHADOW_SIZE, SHADOW_SIZE});
  shadowImage = shadow->AddComponent<engine::Image>();

  engine::Node* image = self->AddChild(BALL_IMAGE_NAME);
  image->SetSize({BALL_DRAW_SIZE, BALL_DRAW_SIZE});
  ballImage = image->AddComponent<engine::Image>();
  // The stripes show only inside the ball's own shape. The mask costs an offscreen layer, so
  // it is switched on only while the stripes sweep.
  mask_ = image->AddComponent<engine::ShapeMask>();
  line1_ = AddLine(image, LINE1_NAME, LINE1_WIDTH);
  line2_ = AddLine(image, LINE2_NAME, LINE2_WIDTH);

  engine::Node* number = self->AddChild(NUMBER_NAME);
  number->SetSize({BALL_DRAW_SIZE, BALL_DRAW_SIZE});
  numberText = number->AddComponent<engine::Label>("", NUMBER_FONT_SIZE);
  // Comes last because it uses the image, both stripes and the mask.
  HideHighlights();
}

void BallSc::NameAfterSlot(int slot) { node()->SetName(NAME_PREFIX + std::to_string(slot)); }

// The fields are stored first because the refresh calls below read them. Both slot fields get the
// same value, which marks the ball as not moving, and a sweep still running from before is
// stopped.
void BallSc::InitBlock(int posOfBottle, int theme, int color, int capacity, int lv) {
  posInBottle = posOfBottle;
  TargetPosOfBottle = posOfBottle;
  themeID = theme;
  colorType = color;
  bottleCapacity = capacity;
  level = lv;
  NameAfterSlot(posOfBottle);
  HideHighlights();
  UpdateTheme();
  UpdateColorBlindMode();
  // A new ball wears the current look; the controller switches all of them on a change.
  ShowShadow(!DataBallUtils::darkMode);
}

void BallSc::UpdateTheme() {
  const int32_t theme = ThemeConfig::BallThemeForLevel(DataBallUtils::currentBallId, level);
  ballImage->SetSprite(ThemeConfig::BallSprite(theme, colorType));
  shadowImage->SetSprite(ThemeConfig::BallShadowSprite(theme));
}

void BallSc::UpdateColorBlindMode() {
  engine::Node* number = numberText->node();
  if (!DataBallUtils::colorBlindMode) {
    number->SetActive(false);
    return;
  }
  numberText->SetText(std::to_string(colorType));
  const engine::Color c = ThemeConfig::GetBallColor(themeID, colorType);
  // With channels from 0 to 1, pure yellow gives 0.299 + 0.587 = 0.886, above 0.6, so its number
  // is dark; pure red gives 0.299 and a light number.
  const float luma = kLumaR * c.r + kLumaG * c.g + kLumaB * c.b;
  numberText->SetColor(Utils::Hex2RgbColor(
      luma > NUMBER_DARK_TEXT_LUMINANCE ? NUMBER_DARK_TEXT : NUMBER_LIGHT_TEXT, kOpaque));
  number->SetActive(true);
}

void BallSc::ShowShadow(bool show) { shadowImage->node()->SetActive(show); }

// Does by hand what the sweep's closing callback does, so the ball ends in the same state whether
// or not the sweep finished.
void BallSc::HideHighlights() {
  engine::Tweens::Kill(ballImage->node());
  line1_->SetActive(false);
  line2_->SetActive(false);
  mask_->SetEnabled(false);
}

// The first stripe's active flag is the only record of a sweep, so this is already true during the
// delay.
bool BallSc::IsShining() const { return line1_->active(); }

void BallSc::ShineForMatch(float delay) {
  engine::Node* image = ballImage->node();
  // An earlier sweep must go first, or its closing callback would switch off the stripes in the
  // middle of the new one.
  engine::Tweens::Kill(image);
  mask_->SetEnabled(true);
  line1_->SetActive(true);
  line2_->SetActive(true);
  line1_->SetPosition({LINE1_START_X, 0.f});
  line2_->SetPosition({LINE2_START_X, 0.f});
  // The image node is the id, which is how the Kill calls here and in HideHighlights find this
  // sequence.
  engine::Sequence& s = engine::Tweens::Sequence().SetId(image).SetTarget(image);
  s.AppendInterval(delay);
  s.Append(engine::Tweens::LocalMoveX(line1_, LINE1_END_X, SHINE_DURATION).SetEase(engine::Ease::Linear));
  // Joined, so both stripes move together. Each covers 230 units (-110 to 120 and -80 to 150) at
  // linear speed in the same time, which keeps them 30 units apart; changing one end point alone
  // would break that. With a delay of 0.2 the sweep ends after 0.8 seconds.
  s.Join(engine::Tweens::LocalMoveX(line2_, LINE2_END_X, SHINE_DURATION).SetEase(engine::Ease::Linear));
  s.AppendCallback([this] {
    line1_->SetActive(false);
    line2_->SetActive(false);
    mask_->SetEnabled(false);
  });
}
