/*
 * Builds one number block from images and labels and animates it. Create must come first, since
 * the other methods use the parts it makes; InitBlock then sets the model and draws it through
 * UpdateBlock and UpdateNumberLabel. UpgradeNumber changes the number at once but leaves the
 * colour, star and lights to a timed sequence that ends in UpdateBlock. Tweens carry a node as
 * their target, which lets Stop cancel a running effect before another begins. ShineAndCrush is
 * the end of a block, as it destroys the node.
 */
#include "shoot2048/NumberShoot.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/RectClip.h"
#include "game2048/core/Powers.h"
#include "shoot2048/Shoot2048Config.h"
#include "shoot2048/Shoot2048Sprites.h"
#include "shoot2048/Shoot2048Utils.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace {

namespace spr = shoot2048::sprites;
// White with zero alpha, so a fade from white changes only the opacity.
constexpr engine::Color kClear{1.f, 1.f, 1.f, 0.f};
constexpr float kCorner = 28.f;
constexpr float kGlowShare = 1.5f;
constexpr float kStarShare = 0.28f;
constexpr float kStarInset = 0.15f;
constexpr float kLightWidth = 30.f, kLight2Width = 14.f, kLightHeightShare = 1.4f;
constexpr float kLightTilt = -20.f;
constexpr float kLightAlpha = 0.45f;
constexpr float kCountFont = 44.f;
constexpr float kFrameShare = 1.08f;

void Stop(engine::Node* n) {
  if (n) engine::Tweens::KillTarget(n);
}

// The image's node is set as the target so that Stop on that node ends the tint. The tween holds
// the bare image pointer, so the image must outlive it.
engine::Tweener& TintTo(engine::Image* img, engine::Color to, float seconds) {
  engine::Tweener& t =
      engine::Tweens::To([img] { return img->color(); }, [img](engine::Color c) { img->SetColor(c); }, to, seconds);
  t.SetTarget(img->node());
  return t;
}

}  // namespace

// Takes the digits of the full number, not the length of the label: 16384 counts as five and gets
// 80, the same as a three-digit number, and its label "16K" also has three characters.
float NumberShoot::FontSizeForDigits(int digits) {
  switch (digits) {
    case 1: return 90.f;
    case 2: return 84.f;
    case 3: return 80.f;
    case 4: return 66.f;
    default: return 80.f;
  }
}

std::string NumberShoot::LabelFor(int power) {
  // The clamp gives a block without a power, such as the initial -1, the label of power 1.
  const int64_t n = game2048::NumberOf(std::clamp(power, 1, game2048::kMaxPower));
  const std::string digits = std::to_string(n);
  // Integer division drops the remainder, so 131072 reads "131K".
  if (static_cast<int>(digits.size()) >= THOUSANDS_FROM_DIGITS) return std::to_string(n / THOUSAND) + THOUSANDS_SUFFIX;
  return digits;
}

NumberShoot* NumberShoot::Create(engine::Node* parent, std::string name, float size) {
  engine::Node* node = ui::AddNode(parent, std::move(name), {}, {size, size});
  auto* b = node->AddComponent<NumberShoot>();
  // Scale from board units to the requested size. Fonts, corners and light positions are
  // multiplied by it, so a block of another size keeps its proportions.
  b->unit_ = size / Shoot2048Config::BLOCK_SIZE;
  const float u = b->unit_;
  const float face = Shoot2048Config::BLOCK_CONTENT_SIZE * u;

  b->bgGlow = ui::AddImage(node, "bgGlow", spr::kBlockGlow, {}, {size * kGlowShare, size * kGlowShare});
  b->bgGlow->SetColor(kClear);
  b->bottomGlow = ui::AddImage(node, "bottomGlow", spr::kBlockBottomGlow, {0.f, -size * 0.5f}, {size, size * 0.5f});
  b->bottomGlow->SetColor(kClear);
  b->bgImage = ui::AddImage(node, "bgImage", spr::kBlock, {}, {face, face});
  b->bgImage->SetNineSlice(ui::RoundedSlice(kCorner * u));

  // Clips the streaks to the face, since they start and end their sweep beyond its edges and are
  // taller than the block.
  engine::Node* clip = ui::AddNode(node, "Lights", {}, {face, face});
  clip->AddComponent<engine::RectClip>();
  engine::Image* l1 = ui::AddImage(clip, "light1", spr::kLight, {LIGHT1_FROM * u, 0.f}, {kLightWidth * u, size * kLightHeightShare});
  engine::Image* l2 = ui::AddImage(clip, "light2", spr::kLight, {LIGHT2_FROM * u, 0.f}, {kLight2Width * u, size * kLightHeightShare});
  for (engine::Image* l : {l1, l2}) {
    l->node()->SetRotation(kLightTilt);
    l->node()->SetAlpha(kLightAlpha);
    // Zero scale hides a streak until ShowRepeatLight sets it to 1.
    l->node()->SetScale(0.f);
  }
  b->light1 = l1->node();
  b->light2 = l2->node();

  b->numberText = ui::AddLabel(node, "numberText", "", FontSizeForDigits(1) * u, {}, {face, face}, ui::palette::kNightText);
  const float starSize = size * kStarShare;
  b->star = ui::AddImage(node, "star", spr::kStar, {face * 0.5f - size * kStarInset, face * 0.5f - size * kStarInset},
                         {starSize, starSize})
                ->node();
  b->star->SetActive(false);
  b->selectedFrame = ui::AddImage(node, "selectedFrame", spr::kSelectedFrame, {}, {size * kFrameShare, size * kFrameShare})->node();
  b->selectedFrame->SetActive(false);
  b->highlightImage = ui::AddImage(node, "highlightImage", spr::kBlockHighlight, {}, {face, face});
  b->highlightImage->SetNineSlice(ui::RoundedSlice(kCorner * u));
  b->highlightImage->SetColor(kClear);
  b->countText = ui::AddLabel(node, "countText", "", kCountFont * u, {0.f, -size * 0.75f}, {size * 1.6f, kCountFont * 1.4f * u},
                              ui::palette::kNightText);
  b->countText->node()->SetActive(false);
  return b;
}

// The model is set before the drawing, which reads powerOf2. A power below 1 is stored, but the
// old picture stays.
void NumberShoot::InitBlock(int power, int c, int r, BlockStatus status) {
  powerOf2 = power;
  col = c;
  row = r;
  targetRow = r;
  blockStatus = status;
  UpdateBlock();
  UpdateNumberLabel();
}

// Only raises the priority, so the order of requests does not matter. ResetPriority is the way
// back down.
void NumberShoot::SetPriority(CombinePriority p) {
  if (static_cast<int>(p) > static_cast<int>(priority)) priority = p;
}

void NumberShoot::UpdateBlock() {
  if (powerOf2 < 1) return;
  star->SetActive(powerOf2 > STAR_ABOVE_POWER);
  bgImage->SetColor(Shoot2048Utils::GetColorByPower(powerOf2));
  bgImage->node()->SetPosition({});
  // The star starts at power 10 (1024). A high block that is inactive in the hierarchy gets its
  // star but no sweep, and needs another UpdateBlock once active to start one.
  if (powerOf2 > STAR_ABOVE_POWER && node()->ActiveInHierarchy()) {
    ShowRepeatLight(LIGHT_DELAY);
  } else if (powerOf2 <= STAR_ABOVE_POWER) {
    StopLights();
  }
}

void NumberShoot::UpdateNumberLabel() {
  if (powerOf2 < 1) return;
  const std::string digits = std::to_string(game2048::NumberOf(std::clamp(powerOf2, 1, game2048::kMaxPower)));
  numberText->SetText(LabelFor(powerOf2));
  numberText->SetFontSize(FontSizeForDigits(static_cast<int>(digits.size())) * unit_);
}

void NumberShoot::UpgradeNumber(int targetPower) {
  engine::Node* self = node();
  Stop(self);
  Stop(bgImage->node());
  Stop(numberText->node());
  // The model changes before the animation, so code that asks for the power during the upgrade
  // gets the new one.
  powerOf2 = targetPower;
  UpdateNumberLabel();
  star->SetActive(false);
  numberText->node()->SetScale(0.f);
  const engine::Color to = Shoot2048Utils::GetColorByPower(targetPower);
  // The colour changes from 0.15 to 0.3 s, the block grows from 0.2 to 0.3 and shrinks from 0.3 to
  // 0.4, and the label pops in from 0.2 to 0.4. Growing ends just as shrinking begins, so the two
  // do not compete for the scale.
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(self);
  s.Insert(UPGRADE_COLOR_AT, TintTo(bgImage, to, UPGRADE_COLOR_SECONDS));
  s.Insert(UPGRADE_GROW_AT, engine::Tweens::Scale(self, UPGRADE_GROW_SCALE, UPGRADE_GROW_SECONDS));
  s.Insert(UPGRADE_GROW_AT, engine::Tweens::Scale(numberText->node(), 1.f, UPGRADE_LABEL_SECONDS).SetEase(engine::Ease::OutBack));
  s.Insert(UPGRADE_SHRINK_AT, engine::Tweens::Scale(self, 1.f, UPGRADE_SHRINK_SECONDS));
  s.OnComplete([this] { UpdateBlock(); });
}

void NumberShoot::ShowGlow() {
  Stop(bgGlow->node());
  const engine::Color tint = Shoot2048Utils::GetColorByPower(std::max(powerOf2, 1));
  bgGlow->SetColor(tint);
  // Fades to the same tint at zero alpha, so the glow does not turn white on its way out.
  TintTo(bgGlow, engine::Color(tint.r, tint.g, tint.b, 0.f), GLOW_FADE);
}

void NumberShoot::ShowDropDoneEffect() {
  ShowGlow();
  Stop(bottomGlow->node());
  bottomGlow->SetColor(engine::Color::White());
  TintTo(bottomGlow, kClear, BOTTOM_GLOW_FADE);
}

void NumberShoot::ShineAndCrush() {
  StopLights();
  bgGlow->node()->SetActive(false);
  bgImage->node()->SetActive(false);
  numberText->node()->SetActive(false);
  star->SetActive(false);
  selectedFrame->SetActive(false);
  highlightImage->SetColor(engine::Color::White());
  // The block may be destroyed by other code during the fade, so the callback checks a weak
  // reference before destroying it.
  engine::WeakRef<engine::Node> ref(node());
  TintTo(highlightImage, kClear, CRUSH_FADE).OnComplete([ref] {
    if (engine::Node* n = ref.get()) n->Destroy();
  });
}

void NumberShoot::OnSelected() {
  Stop(bgImage->node());
  selectedFrame->SetActive(true);
}

void NumberShoot::UnSelect() {
  Stop(bgImage->node());
  selectedFrame->SetActive(false);
}

// The frame's active flag is the only record of the selection, so ShineAndCrush, which hides the
// frame, also clears it.
bool NumberShoot::Selected() const { return selectedFrame && selectedFrame->active(); }

void NumberShoot::ShowRepeatLight(float delay) {
  // UpdateBlock may call this repeatedly; the flag keeps a running sweep from starting over.
  if (lightsOn_) return;
  lightsOn_ = true;
  struct Sweep {
    engine::Node* line;
    float from, to;
  };
  for (const Sweep& sw : {Sweep{light1, LIGHT1_FROM, LIGHT1_TO}, Sweep{light2, LIGHT2_FROM, LIGHT2_TO}}) {
    engine::Node* line = sw.line;
    Stop(line);
    const float from = sw.from * unit_, to = sw.to * unit_;
    engine::Sequence& start = engine::Tweens::Sequence().SetTarget(line);
    start.AppendInterval(delay);
    // The delay runs once, then a separate endless loop takes over: jump to the start, slide for
    // 0.8 s, rest for 10.5 s, so a streak passes every 11.3 s. Both sequences target the streak,
    // so StopLights can end either stage.
    start.AppendCallback([line, from, to] {
      line->SetScale(1.f);
      engine::Sequence& loop = engine::Tweens::Sequence().SetTarget(line);
      loop.AppendCallback([line, from] { line->SetPosition({from, 0.f}); });
      loop.Append(engine::Tweens::LocalMoveX(line, to, LIGHT_SLIDE).SetEase(engine::Ease::Linear));
      loop.AppendInterval(LIGHT_REST);
      loop.SetLoops(-1, engine::LoopType::Restart);
    });
  }
}

void NumberShoot::StopLights() {
  // Clearing the flag lets a later ShowRepeatLight start again.
  lightsOn_ = false;
  for (engine::Node* l : {light1, light2}) {
    if (!l) continue;
    Stop(l);
    l->SetScale(0.f);
  }
}
