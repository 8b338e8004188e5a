/*
 * Builds a number block as a tree of nodes, then restyles and animates it from its power. Create
 * makes the parts once, with the effect images transparent or switched off; InitBlock fills the
 * model and has UpdateBlock draw tint, label, star and shimmer. Landings, merges and the crush run
 * tweens targeted at the node they change, so a glow or streak that starts again first ends the
 * earlier tween on that node.
 */
#include "game2048/NumberDrop.h"

#include <algorithm>
#include <array>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ParticleBurst.h"
#include "engine/views/RectClip.h"
#include "game2048/core/Powers.h"
#include "ui/Palette.h"
#include "ui/ParticlePresets.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

// White at alpha 0, so a fade from white to it changes the alpha alone.
constexpr engine::Color kClear{1.f, 1.f, 1.f, 0.f};
constexpr float kNumberBoxShare = 0.9f;
constexpr float kStarSizeShare = 0.3f;
constexpr float kStarInsetShare = 0.14f;
constexpr float kGlowShare = 1.5f;
constexpr float kLightWidthShare = 0.18f, kLight2WidthShare = 0.08f;
// Taller than the tile, so that a tilted streak still covers it from top to bottom.
constexpr float kLightHeightShare = 1.4f;
constexpr float kLightTilt = -20.f;
constexpr float kLightAlpha = 0.45f;
constexpr float kCountFont = 44.f;
constexpr float kCountYShare = -0.78f;
constexpr const char* kCountPrefix = "\xC3\x97";  // "×"

// Takes null, so a part pointer can be passed without a check.
void StopTweens(engine::Node* n) {
  if (n) engine::Tweens::KillTarget(n);
}

}  // namespace

// Power 1 takes entry 0 and power 15 entry 14; power 16 would give 15 and is held to 14. Powers of
// 0 and below take entry 0.
engine::Color NumberDrop::GetColorByPower(int power) {
  const int index = std::clamp(power - 1, 0, COLOR_COUNT - 1);
  return engine::Color::FromHex(COLOR_LIST[index], 1.f);
}

// Sizes are for a block of DESIGN_SIZE and callers multiply by `unit_`: four digits at 0.5 give
// 36.5.
float NumberDrop::FontSizeForDigits(int digits) {
  switch (digits) {
    case 1: return 100.f;
    case 2: return 95.f;
    case 3: return 83.f;
    case 4: return 73.f;
    case 5: return 65.f;
    default: return 60.f;
  }
}

NumberDrop* NumberDrop::Create(engine::Node* parent, std::string name, float size) {
  engine::Node* node = ui::AddNode(parent, std::move(name), {}, {size, size});
  auto* b = node->AddComponent<NumberDrop>();
  // Offsets and fonts given in design units go through this factor: a block 93 wide has 0.5, which
  // turns the corner of 30 into 15.
  b->unit_ = size / DESIGN_SIZE;
  const float u = b->unit_;
  const float tile = size * TILE_SHARE;

  b->bgGlow = ui::AddImage(node, "bgGlow", SPRITE_GLOW, {}, {size * kGlowShare, size * kGlowShare});
  b->bgGlow->SetColor(kClear);
  b->bottomGlow = ui::AddImage(node, "bottomGlow", SPRITE_BOTTOM_GLOW, {0.f, -size * 0.5f}, {size, size * 0.5f});
  b->bottomGlow->SetColor(kClear);

  b->bgImage = ui::AddImage(node, "bgImage", SPRITE_TILE, {}, {tile, tile});
  b->bgImage->SetNineSlice(ui::RoundedSlice(TILE_CORNER * u));

  // The streaks sweep inside the tile only.
  engine::Node* clip = ui::AddNode(node, "Lights", {}, {tile, tile});
  clip->AddComponent<engine::RectClip>();
  const float lightH = size * kLightHeightShare;
  engine::Image* l1 = ui::AddImage(clip, "light1", SPRITE_LIGHT, {LIGHT1_FROM * u, 0.f}, {size * kLightWidthShare, lightH});
  engine::Image* l2 = ui::AddImage(clip, "light2", SPRITE_LIGHT, {LIGHT2_FROM * u, 0.f}, {size * kLight2WidthShare, lightH});
  for (engine::Image* l : {l1, l2}) {
    l->node()->SetRotation(kLightTilt);
    l->node()->SetAlpha(kLightAlpha);
    l->node()->SetActive(false);
  }
  b->light1 = l1->node();
  b->light2 = l2->node();

  b->numberText = ui::AddLabel(node, "numberText", "", FontSizeForDigits(1) * u, {},
                               {size * kNumberBoxShare, size * kNumberBoxShare}, ui::palette::kNightText);
  const float starSize = size * kStarSizeShare;
  // Set in from the tile's top right corner: at size 186 that is 87.42 - 26.04 = 61.38 on both
  // axes.
  b->star = ui::AddImage(node, "star", SPRITE_STAR, {tile * 0.5f - size * kStarInsetShare, tile * 0.5f - size * kStarInsetShare},
                         {starSize, starSize})
                ->node();
  b->star->SetActive(false);

  b->highlightImage = ui::AddImage(node, "highlightImage", SPRITE_HIGHLIGHT, {}, {tile, tile});
  b->highlightImage->SetNineSlice(ui::RoundedSlice(TILE_CORNER * u));
  b->highlightImage->SetColor(kClear);

  engine::Node* sparks = ui::AddNode(node, "particleEffect");
  b->particleEffect = sparks->AddComponent<engine::ParticleBurst>(ui::particles::BlockSparks(engine::Color::White()));

  // The font never goes below 44: a block 93 wide keeps 44, one 372 wide gets 88.
  b->countText = ui::AddLabel(node, "countText", "", kCountFont * std::max(u, 1.f), {0.f, size * kCountYShare},
                              {size * 1.6f, kCountFont * 1.4f}, ui::palette::kNightText);
  b->countText->node()->SetActive(false);
  return b;
}

void NumberDrop::InitBlock(int power, int c, int r, BlockStatus status) {
  powerOf2 = power;
  col = c;
  row = r;
  blockStatus = status;
  UpdateBlock();
}

// Ranks by the enum's numeric values. A lower or equal priority is ignored, so requests can come
// in any order; ResetPriority is the way back down.
void NumberDrop::SetPriority(CombinePriority p) {
  if (static_cast<int>(p) > static_cast<int>(priority)) priority = p;
}

void NumberDrop::UpdateBlock() {
  // A negative power means no number has been set yet; the look stays as it is.
  if (powerOf2 < 0) return;
  const engine::Color tint = GetColorByPower(powerOf2);
  if (bgImage) bgImage->SetColor(tint);
  if (star) star->SetActive(powerOf2 > STAR_ABOVE_POWER);
  // The label stops at kMaxPower while `powerOf2` keeps its value. Power 10 gives "1024", four
  // digits, so the font is 73 * unit_.
  const std::string number = std::to_string(game2048::NumberOf(std::min(powerOf2, game2048::kMaxPower)));
  if (numberText) {
    numberText->SetText(number);
    numberText->SetFontSize(FontSizeForDigits(static_cast<int>(number.size())) * unit_);
  }
  // Only the tint of the sparks is prepared here; they fly when an effect calls Restart.
  if (particleEffect) particleEffect->settings() = ui::particles::BlockSparks(tint);
  if (powerOf2 > STAR_ABOVE_POWER) {
    StartShimmer();
  } else {
    StopShimmer();
  }
}

void NumberDrop::StartShimmer() {
  // With the flag set, a repeated UpdateBlock leaves the running loop alone instead of starting it
  // over.
  if (shimmering_ || !light1 || !light2) return;
  shimmering_ = true;
  for (const Sweep& sweep : Sweeps()) {
    engine::Node* line = sweep.line;
    const float from = sweep.from, to = sweep.to;
    StopTweens(line);
    line->SetActive(true);
    line->SetPosition({from * unit_ * 4.f, 0.f});  // parked outside until the first sweep
    engine::Sequence& s = engine::Tweens::Sequence().SetTarget(line);
    s.AppendInterval(SHIMMER_START);
    // Runs again on each loop, since the slide has left the streak at its far end. One loop lasts
    // 0.5 + 0.8 + 10.5 = 11.8 s.
    s.AppendCallback([line, from, u = unit_] { line->SetPosition({from * u, 0.f}); });
    s.Append(engine::Tweens::LocalMoveX(line, to * unit_, SHIMMER_SLIDE).SetEase(engine::Ease::Linear));
    s.AppendInterval(SHIMMER_REST);
    s.SetLoops(-1, engine::LoopType::Restart);
  }
}

void NumberDrop::StopShimmer() {
  if (!shimmering_) return;
  shimmering_ = false;
  StopTweens(light1);
  StopTweens(light2);
  if (light1) light1->SetActive(false);
  if (light2) light2->SetActive(false);
}

// The power comes first because UpdateBlock and ShowGlow read it. Stopping the shimmer before
// UpdateBlock clears the flag, so a block going from 10 to 11 starts a new loop in step with its
// merge. Sparks restart after UpdateBlock so that they carry the new tint.
void NumberDrop::UpgradeNumber(int targetPower) {
  powerOf2 = targetPower;
  StopShimmer();
  UpdateBlock();
  ShowGlow();
  if (targetPower < MERGE_LIGHT_BELOW_POWER) ShowMergedLight();
  if (particleEffect) particleEffect->Restart();
  engine::Node* self = node();
  // Ends any tween targeted at the block's own node, so an unfinished bounce cannot fight the new
  // one over the scale.
  StopTweens(self);
  self->SetScale(UPGRADE_SCALE_FROM);
  engine::Tweens::Scale(self, 1.f, UPGRADE_SCALE_SECONDS).SetEase(engine::Ease::OutBack);
}

// Starts at full tint and fades to the same colour at alpha 0. The tween drives the image's colour
// but is targeted at its node, which is what lets the next call find and end it.
void NumberDrop::ShowGlow() {
  if (!bgGlow) return;
  engine::Node* glow = bgGlow->node();
  StopTweens(glow);
  const engine::Color tint = GetColorByPower(std::max(powerOf2, 1));
  bgGlow->SetColor(tint);
  glow->SetColor(engine::Color::White());
  engine::Tweens::To([img = bgGlow] { return img->color(); }, [img = bgGlow](engine::Color c) { img->SetColor(c); },
                     engine::Color(tint.r, tint.g, tint.b, 0.f), GLOW_FADE)
      .SetTarget(glow);
}

// UpgradeNumber calls this for powers up to 9, while the shimmer starts at 10, so after a merge
// just one of the two moves the streaks.
void NumberDrop::ShowMergedLight() {
  for (const Sweep& sweep : Sweeps()) {
    engine::Node* line = sweep.line;
    const float from = sweep.from, to = sweep.to;
    if (!line) continue;
    StopTweens(line);
    line->SetActive(true);
    line->SetPosition({from * unit_, 0.f});
    engine::Tweens::LocalMoveX(line, to * unit_, MERGE_LIGHT_SLIDE).SetEase(engine::Ease::Linear).OnComplete([line] {
      line->SetActive(false);
    });
  }
}

void NumberDrop::ShowDropDoneEffect() {
  ShowGlow();
  if (particleEffect) particleEffect->Restart();
  if (!bottomGlow) return;
  // The bottom glow has its own node as target, so it fades over 0.5 s independently of the 0.8 s
  // glow behind the tile.
  engine::Node* glow = bottomGlow->node();
  StopTweens(glow);
  bottomGlow->SetColor(engine::Color::White());
  engine::Tweens::To([img = bottomGlow] { return img->color(); },
                     [img = bottomGlow](engine::Color c) { img->SetColor(c); }, kClear, BOTTOM_GLOW_FADE)
      .SetTarget(glow);
}

// The block removes itself, so callers must not keep using its pointer: it is gone after the 1 s
// fade, or destroyed at once when there is no highlight to fade.
void NumberDrop::ShineAndCrush() {
  StopShimmer();
  if (bgImage) bgImage->node()->SetActive(false);
  if (bgGlow) bgGlow->node()->SetActive(false);
  if (numberText) numberText->node()->SetActive(false);
  if (star) star->SetActive(false);
  engine::Node* self = node();
  if (!highlightImage) {
    self->Destroy();
    return;
  }
  highlightImage->SetColor(engine::Color::White());
  // Something else may destroy the node during the fade; the weak reference then yields null and
  // the callback does nothing.
  engine::WeakRef<engine::Node> ref(self);
  engine::Tweens::To([img = highlightImage] { return img->color(); },
                     [img = highlightImage](engine::Color c) { img->SetColor(c); }, kClear, CRUSH_FADE)
      .SetTarget(highlightImage->node())
      .OnComplete([ref] {
        if (engine::Node* n = ref.get()) n->Destroy();
      });
}

// Create leaves the badge hidden and empty, so a block shows no count until this is called.
void NumberDrop::ShowCount(int count) {
  if (!countText) return;
  countText->SetText(std::string(kCountPrefix) + std::to_string(count));
  countText->node()->SetActive(true);
}
