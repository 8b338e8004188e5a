/*
 * Builds the ad screens as trees of plain shapes and labels under the engine's overlay root and
 * animates them on unscaled time. A static Show function adds a node, attaches an AdView and calls
 * Build, which picks the layout by kind. From then on Update re-places the view, fades and pops
 * the full-screen kinds in and runs the rewarded countdown. Pointers to parts that change later
 * are kept as members and stay null for kinds that do not build them. Clicks and the countdown's
 * end go out through onClose and onCountdownDone; the view stays up until Remove.
 */
#include "platform/sdk/AdViews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Canvas.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/views/Button.h"
#include "engine/views/Label.h"

namespace sdk {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// The look of the collection: night panels, white titles, red close buttons.
constexpr Color kBackdrop = Color::FromHex(0x05070F, 0.82f);
constexpr Color kPanel = Color::FromHex(0x2A3163);
constexpr Color kPanelTopEdge = Color::FromHex(0x3B4380);
constexpr Color kInset = Color::FromHex(0x1B2140);
constexpr Color kText = Color::FromHex(0xFFFFFF);
constexpr Color kSecondaryText = Color::FromHex(0xAEB6E0);
constexpr Color kClose = Color::FromHex(0xF0524F);
constexpr Color kCloseEdge = Color::FromHex(0xB83936);
constexpr Color kGold = Color::FromHex(0xFFC83D);
constexpr Color kGoldDark = Color::FromHex(0xE0A52A);
constexpr Color kTagText = Color::FromHex(0x3A2A00);
constexpr Color kGlass = Color::FromHex(0xFFFFFF, 0.16f);
constexpr Color kEmptyCell = Color::FromHex(0x3B4380);
constexpr Color kGlint = Color::FromHex(0xFFFFFF, 0.85f);
// Used by position: the art tables below hold indices 0 to 5 into this array and TileColor wraps
// around its length, so reordering or shortening it changes or breaks the pictures.
constexpr Color kBallColors[] = {Color::FromHex(0xF0524F), Color::FromHex(0x2F8CF0), Color::FromHex(0x36C26B),
                                 Color::FromHex(0xFFC83D), Color::FromHex(0x9B5DE5), Color::FromHex(0xFFA630)};

constexpr float kPanelRadius = 32.f;
constexpr float kPanelEdge = 10.f;
constexpr float kButtonRadius = 28.f;
constexpr float kButtonEdge = 8.f;
constexpr Vec2 kButtonSize{440.f, 136.f};
constexpr Vec2 kRewardedPanel{920.f, 1240.f};
constexpr Vec2 kInterstitialPanel{920.f, 1360.f};
// The fallback height, 150 units on a 1080-wide design; Place uses it only when the canvas
// reserves no bottom strip.
constexpr float kBannerHeight = AdView::BANNER_HEIGHT_SHARE * engine::Canvas::kDesignWidth;
// The backdrop reaches past the visible area so that no sliver of the scene shows at the edges.
constexpr float kBackdropOverscan = 1.25f;

constexpr float kTitleSize = 84.f;
constexpr float kGameTitleSize = 104.f;
constexpr float kBodySize = 42.f;
constexpr float kButtonTextSize = 60.f;
constexpr float kTagTextSize = 36.f;
constexpr float kCountdownSize = 110.f;
constexpr float kTileTextSize = 52.f;
constexpr float kBannerTitleSize = 48.f;
constexpr float kBannerPadding = 24.f;

// Entrance on real time: the backdrop fades in while the panel grows with a little overshoot.
constexpr float kFadeInSeconds = 0.2f;
constexpr float kPopSeconds = 0.3f;
constexpr float kPopFromScale = 0.85f;
// The reward coin bobs gently while the "video" plays.
constexpr float kBobAmplitude = 14.f;
constexpr float kBobPerSecond = 1.2f;
constexpr float kTwoPi = 6.28318530718f;
// Frame times do not add up exactly; a countdown this close to zero is over.
constexpr float kCountdownEpsilon = 1e-4f;

constexpr const char* kRewardedTitle = "Reward break";
constexpr const char* kWatchMessage = "Watch to the end to earn your reward";
constexpr const char* kEarnedMessage = "Reward earned! Close to collect it.";
constexpr const char* kEarnedCountdown = "OK";
constexpr const char* kHouseFooter = "Part of your collection: open it from the menu";
constexpr const char* kBannerLine = "Free in your collection";
constexpr const char* kCloseText = "Close";
constexpr const char* kAdTag = "Ad";
constexpr const char* kTestAdTag = "Test Ad";
constexpr Vec2 kTagSize{180.f, 64.f};

// Positions are offsets from the parent's centre with y pointing up, and later siblings draw over
// earlier ones, so the order of calls is the layering.
Node* AddShape(Node* parent, const char* name, Vec2 pos, Vec2 size, Color color, float radius) {
  Node* n = parent->AddChild(name);
  n->SetPosition(pos);
  n->SetSize(size);
  n->AddComponent<AdShape>(color, radius);
  return n;
}

// The box is the area the text is laid out in. The label is returned so that callers can align it
// or keep it for later text changes.
engine::Label* AddLabel(Node* parent, const char* name, Vec2 pos, Vec2 box, const std::string& text,
                        float fontSize, Color color, bool wrap = false) {
  Node* n = parent->AddChild(name);
  n->SetPosition(pos);
  n->SetSize(box);
  auto* label = n->AddComponent<engine::Label>(text, fontSize);
  label->SetColor(color);
  label->SetWordWrap(wrap);
  return label;
}

// A panel: a lighter top edge peeking out above the face, as every panel of the game has.
Node* AddPanel(Node* parent, Vec2 size) {
  Node* panel = parent->AddChild("Panel");
  panel->SetSize(size);
  // The edge is added first so that the face covers it. For a height of 1240 the edge spans -615
  // to 625 and the face -620 to 610, which leaves a 15-unit lighter band at the top.
  AddShape(panel, "TopEdge", {0.f, kPanelEdge * 0.5f}, size, kPanelTopEdge, kPanelRadius);
  AddShape(panel, "Face", {0.f, -kPanelEdge * 0.5f}, {size.x, size.y - kPanelEdge}, kPanel, kPanelRadius);
  return panel;
}

void AddTag(Node* panel, Vec2 panelSize, bool testAd) {
  // Keeps the tag 36 units in from the panel's left and top sides: on a 920 x 1240 panel its
  // centre lands at (-334, 552).
  const Vec2 pos{-panelSize.x * 0.5f + kTagSize.x * 0.5f + 36.f, panelSize.y * 0.5f - kTagSize.y * 0.5f - 36.f};
  Node* tag = AddShape(panel, "AdTag", pos, kTagSize, kGold, kTagSize.y * 0.5f);
  AddLabel(tag, "Text", {}, kTagSize, testAd ? kTestAdTag : kAdTag, kTagTextSize, kTagText);
}

Node* AddCircle(Node* parent, const char* name, Vec2 pos, float diameter, Color color) {
  return AddShape(parent, name, pos, {diameter, diameter}, color, diameter * 0.5f);
}

// Counts the halvings down to 2, so each power of two moves one colour on and the six colours
// repeat. 2 takes entry 3; 8 is halved twice and takes (2 + 3) % 6 = 5; 16 wraps round to entry 0.
Color TileColor(int value) {
  int index = 0;
  for (int v = value; v > 2; v /= 2) ++index;
  return kBallColors[(index + 3) % static_cast<int>(std::size(kBallColors))];
}

void AddTile(Node* parent, Vec2 pos, float side, int value) {
  Node* tile = AddShape(parent, "Tile", pos, {side, side}, TileColor(value), side * 0.18f);
  AddLabel(tile, "Value", {}, {side, side}, std::to_string(value), kTileTextSize, kText);
}

}  // namespace

// The shape's own colour is multiplied by the node's, then its alpha by the one handed down in the
// draw state, which is how a fade set on the view's node reaches its shapes. Fully transparent
// shapes are skipped.
void AdShape::Draw(engine::Renderer& renderer, const engine::DrawState& state) {
  Color c = color_ * node()->color();
  c.a *= state.alpha;
  if (c.a <= 0.f) return;
  renderer.FillRect(state.world, engine::Rect{{0.f, 0.f}, node()->size()}, c, radius_);
}

// The shapes sit at fixed offsets around the centre of the new node; the size is given to that
// node only and does not scale them. A new picture has to be drawn to suit the frame in
// BuildInterstitial.
void AddHouseArt(Node* parent, HouseArt art, Vec2 size) {
  Node* root = parent->AddChild("Art");
  root->SetSize(size);
  switch (art) {
    case HouseArt::BallSort: {
      // Three bottles, the middle one nearly sorted.
      constexpr float kBottleW = 120.f, kBottleH = 400.f, kBall = 88.f, kPitch = 190.f;
      // One row per bottle, listed from the bottom ball up. Values index kBallColors and -1 leaves
      // the place empty, so the middle bottle holds three balls of one colour with room for a
      // fourth.
      const int balls[3][4] = {{0, 1, 0, 2}, {3, 3, 3, -1}, {1, 2, 1, 0}};
      for (int b = 0; b < 3; ++b) {
        const float x = (b - 1) * kPitch;
        AddShape(root, "Bottle", {x, 0.f}, {kBottleW, kBottleH}, kGlass, kBottleW * 0.45f);
        for (int s = 0; s < 4; ++s) {
          if (balls[b][s] < 0) continue;
          // Stacks from 14 units above the bottle's foot with 4 between balls: the centres run
          // from -142 to 134, and the top ball ends at 178, inside the bottle's 200.
          const float y = -kBottleH * 0.5f + 14.f + kBall * 0.5f + s * (kBall + 4.f);
          AddCircle(root, "Ball", {x, y}, kBall, kBallColors[balls[b][s]]);
        }
      }
      break;
    }
    case HouseArt::Block1010: {
      // A 5 x 5 corner of the board with a few pieces placed.
      constexpr int kN = 5;
      constexpr float kCell = 84.f, kGap = 10.f;
      const int cells[kN][kN] = {{0, 0, -1, -1, 4}, {0, 0, -1, -1, 4}, {-1, -1, -1, -1, 4},
                                 {1, -1, 2, 2, 2}, {1, 1, -1, -1, 5}};
      // Centre of the first column: -(4 * 94) / 2 = -188, so the grid runs from -188 to 188 both
      // ways. Row 0 is at the top because y starts at -origin and falls with each row.
      const float origin = -(kN - 1) * (kCell + kGap) * 0.5f;
      for (int r = 0; r < kN; ++r) {
        for (int c = 0; c < kN; ++c) {
          const Vec2 pos{origin + c * (kCell + kGap), -origin - r * (kCell + kGap)};
          const int k = cells[r][c];
          AddShape(root, "Cell", pos, {kCell, kCell}, k < 0 ? kEmptyCell : kBallColors[k], 16.f);
        }
      }
      break;
    }
    case HouseArt::Shoot2048: {
      // Columns of numbers hanging from the top, and the next number waiting below to be shot.
      constexpr float kSide = 118.f, kPitch = 132.f;
      // Each column is listed from the top down, and 0 leaves a gap. The gap in the middle column
      // is where the waiting 8 is headed, right under the other 8.
      const int columns[3][3] = {{8, 4, 2}, {16, 8, 0}, {32, 4, 2}};
      for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
          if (columns[c][r]) AddTile(root, {(c - 1) * kPitch, 190.f - r * kPitch}, kSide, columns[c][r]);
      // The path of the shot: dots from the launcher up to the gap.
      for (int d = 0; d < 3; ++d) AddCircle(root, "Dot", {0.f, -70.f - d * 40.f}, 16.f, kSecondaryText);
      AddTile(root, {0.f, -230.f}, kSide, 8);
      break;
    }
    case HouseArt::Drop2048: {
      // A settled bottom row and a block on its way down.
      constexpr float kSide = 118.f, kPitch = 132.f;
      // Four columns are centred by subtracting 1.5, which puts them at x = -198, -66, 66 and 198.
      // The falling 8 uses column 1, above the 8 already lying there.
      const int bottom[4] = {2, 8, 4, 16};
      for (int c = 0; c < 4; ++c) AddTile(root, {(c - 1.5f) * kPitch, -200.f}, kSide, bottom[c]);
      AddTile(root, {(2 - 1.5f) * kPitch, -200.f + kPitch}, kSide, 2);
      for (int d = 0; d < 3; ++d) AddCircle(root, "Dot", {(1 - 1.5f) * kPitch, 170.f - d * 40.f}, 16.f, kSecondaryText);
      AddTile(root, {(1 - 1.5f) * kPitch, 40.f}, kSide, 8);
      break;
    }
  }
}

// The view belongs to its node, so the returned pointer is good only while that node lives. Build
// calls no handler, so the caller can set onClose and onCountdownDone afterwards; even a countdown
// of zero ends in the first Update, not in here.
AdView* AdView::ShowRewarded(float countdownSeconds, bool testAd) {
  Node* n = engine::E().overlayRoot()->AddChild(REWARDED_NODE);
  auto* view = n->AddComponent<AdView>(Kind::Rewarded);
  view->Build(nullptr, testAd, countdownSeconds);
  return view;
}

// The game is only read while the card is built; the view keeps no reference to it.
AdView* AdView::ShowInterstitial(const HouseGame& game, bool testAd) {
  Node* n = engine::E().overlayRoot()->AddChild(INTERSTITIAL_NODE);
  auto* view = n->AddComponent<AdView>(Kind::Interstitial);
  view->Build(&game, testAd, 0.f);
  return view;
}

AdView* AdView::ShowBanner(const HouseGame& game) {
  Node* n = engine::E().overlayRoot()->AddChild(BANNER_NODE);
  auto* view = n->AddComponent<AdView>(Kind::Banner);
  view->Build(&game, false, 0.f);
  return view;
}

// The game may be null for the rewarded kind only, since the other two dereference it. The seconds
// are stored before anything is built because BuildRewarded prints them into its first label; a
// negative countdown counts as zero.
void AdView::Build(const HouseGame* game, bool testAd, float countdownSeconds) {
  secondsLeft_ = std::max(0.f, countdownSeconds);
  if (kind_ == Kind::Banner) {
    BuildBanner(*game);
    Place();
    return;
  }
  // The backdrop goes in before the panel so that it lies beneath it, and it takes presses so that
  // they do not reach the scene. Place gives it its size.
  backdrop_ = node()->AddChild("Backdrop");
  backdrop_->AddComponent<AdShape>(kBackdrop, 0.f, true);
  if (kind_ == Kind::Rewarded) {
    panel_ = AddPanel(node(), kRewardedPanel);
    BuildRewarded(panel_, testAd);
  } else {
    panel_ = AddPanel(node(), kInterstitialPanel);
    BuildInterstitial(panel_, *game, testAd);
  }
  // These match what Update computes at age zero, so a frame drawn before the first Update does
  // not flash the finished panel.
  node()->SetAlpha(0.f);
  panel_->SetScale(kPopFromScale);
  Place();
}

void AdView::AddCloseButton(Node* panel, float y) {
  Node* button = panel->AddChild(CLOSE_NODE);
  button->SetPosition({0.f, y});
  button->SetSize(kButtonSize);
  Node* edge = AddShape(button, "Edge", {0.f, -kButtonEdge}, kButtonSize, kCloseEdge, kButtonRadius);
  Node* face = AddShape(button, "Face", {}, kButtonSize, kClose, kButtonRadius);
  AddLabel(face, "Text", {}, kButtonSize, kCloseText, kButtonTextSize, kText);
  auto* b = button->AddComponent<engine::Button>();
  // Pressed, the button sinks onto its edge.
  engine::WeakRef<Node> edgeRef(edge), faceRef(face);
  // The handler holds weak references and checks them on each call, so a node that is gone is
  // skipped. While pressed, the edge is hidden and the face drops 8 units to where the edge was;
  // releasing restores both.
  b->onPressedChanged = [edgeRef, faceRef](bool pressed) {
    if (Node* e = edgeRef.get()) e->SetActive(!pressed);
    if (Node* f = faceRef.get()) f->SetPosition({0.f, pressed ? -kButtonEdge : 0.f});
  };
  // A click only reports. The view does not take itself down, and without a handler the click does
  // nothing.
  b->AddOnClick([this] {
    if (onClose) onClose();
  });
}

void AdView::BuildRewarded(Node* panel, bool testAd) {
  const Vec2 size = kRewardedPanel;
  AddTag(panel, size, testAd);
  AddLabel(panel, "Title", {0.f, 430.f}, {size.x - 80.f, 120.f}, kRewardedTitle, kTitleSize, kText);
  // The reward: a gold coin with its glint.
  coin_ = panel->AddChild("Coin");
  // Update bobs the coin around this same height of 170, so the two values must change together.
  coin_->SetPosition({0.f, 170.f});
  coin_->SetSize({300.f, 300.f});
  AddCircle(coin_, "Rim", {}, 300.f, kGoldDark);
  AddCircle(coin_, "Face", {}, 250.f, kGold);
  AddCircle(coin_, "Glint", {-62.f, 62.f}, 56.f, kGlint);
  Node* ring = AddCircle(panel, "CountdownRing", {0.f, -170.f}, 200.f, kInset);
  countdown_ = AddLabel(ring, COUNTDOWN_NODE, {}, {200.f, 200.f}, std::to_string(SecondsShown()), kCountdownSize, kText);
  message_ = AddLabel(panel, MESSAGE_NODE, {0.f, -330.f}, {size.x - 100.f, 110.f}, kWatchMessage, kBodySize,
                      kSecondaryText, true);
  // The button works from the start, so onClose can come before the reward is earned, and it does
  // not say which case it is.
  AddCloseButton(panel, -480.f);
}

void AdView::BuildInterstitial(Node* panel, const HouseGame& game, bool testAd) {
  const Vec2 size = kInterstitialPanel;
  AddTag(panel, size, testAd);
  AddLabel(panel, "Title", {0.f, 500.f}, {size.x - 80.f, 140.f}, game.title, kGameTitleSize, kText);
  AddLabel(panel, "Tagline", {0.f, 385.f}, {size.x - 120.f, 110.f}, game.tagline, kBodySize, kSecondaryText, true);
  // The frame leaves a margin of 30 units on each side of the 640 x 520 art area.
  Node* frame = AddShape(panel, "Picture", {0.f, 20.f}, {700.f, 580.f}, kInset, kPanelRadius);
  AddHouseArt(frame, game.art, {640.f, 520.f});
  AddLabel(panel, "Footer", {0.f, -355.f}, {size.x - 120.f, 100.f}, kHouseFooter, kBodySize, kSecondaryText, true);
  AddCloseButton(panel, -540.f);
}

void AdView::BuildBanner(const HouseGame& game) {
  Node* strip = node();
  strip->AddComponent<AdShape>(kPanel, 0.f, true);
  // Parts added with an empty position or size get theirs from Place, which finds them by these
  // names; a part renamed here alone would be left unplaced.
  AddShape(strip, "TopEdge", {}, {}, kPanelTopEdge, 0.f);
  Node* tag = AddShape(strip, "AdTag", {}, kTagSize, kGold, kTagSize.y * 0.5f);
  AddLabel(tag, "Text", {}, kTagSize, kAdTag, kTagTextSize, kTagText);
  AddLabel(strip, "Text", {}, {}, game.title, kBannerTitleSize, kText)->SetAlignment(engine::TextAlign::Left,
                                                                                   engine::TextVAlign::Middle);
  AddLabel(strip, "Line", {}, {}, kBannerLine, kTagTextSize, kSecondaryText)
      ->SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Middle);
}

// Runs at the end of Build and in every Update. It works everything out afresh from the canvas, so
// repeated calls do not drift.
void AdView::Place() {
  // Follows the visible area: the scene's screen fit may change under the overlay.
  const Vec2 visible = engine::E().canvas().VisibleDesignSize();
  if (kind_ == Kind::Banner) {
    // In the strip the screen keeps for it, below the scene; at the scene's foot without one.
    const float strip = engine::E().canvas().BottomStripDesignHeight();
    // With a visible height of 1920 and a strip of 150, the banner's centre is at -960 - 75 =
    // -1035, just below the scene. Without a strip, a 150-unit banner sits at -960 + 75 = -885,
    // over the scene's foot.
    const float bannerHeight = strip > 0.f ? strip : kBannerHeight;
    const float centreY = strip > 0.f ? -visible.y * 0.5f - strip * 0.5f : -visible.y * 0.5f + kBannerHeight * 0.5f;
    node()->SetSize({visible.x, bannerHeight});
    node()->SetPosition({0.f, centreY});
    if (Node* edge = node()->FindChild("TopEdge")) {
      edge->SetSize({visible.x, 6.f});
      edge->SetPosition({0.f, bannerHeight * 0.5f - 3.f});
    }
    if (Node* tag = node()->FindChild("AdTag"))
      tag->SetPosition({-visible.x * 0.5f + kTagSize.x * 0.5f + kBannerPadding, 0.f});
    // Title and line to the right of the tag, left-aligned, one above the other.
    const float left = -visible.x * 0.5f + kTagSize.x + 2.f * kBannerPadding;
    // For a visible width of 1080 the tag ends at -336 and the text starts at -312. The box is
    // then 828 wide and centred at 102, ending 24 units short of the right side.
    const Vec2 box{visible.x * 0.5f - kBannerPadding - left, bannerHeight * 0.5f};
    const float x = left + box.x * 0.5f;
    if (Node* text = node()->FindChild("Text")) {
      text->SetSize(box);
      text->SetPosition({x, bannerHeight * 0.18f});
    }
    if (Node* line = node()->FindChild("Line")) {
      line->SetSize(box);
      line->SetPosition({x, -bannerHeight * 0.22f});
    }
    return;
  }
  node()->SetSize(visible);
  if (backdrop_) backdrop_->SetSize(visible * kBackdropOverscan);
}

// Rounds up, so 4.2 seconds left shows 5. The epsilon keeps a leftover such as 3.00005 at 3 rather
// than 4, and makes the label reach 0 exactly when Update considers the countdown over.
int AdView::SecondsShown() const { return static_cast<int>(std::ceil(secondsLeft_ - kCountdownEpsilon)); }

// Repeat calls do nothing. It does not call onCountdownDone itself, and once earned_ is set Update
// stops before the countdown, so a direct call means that handler never fires.
void AdView::MarkEarned() {
  if (earned_) return;
  earned_ = true;
  secondsLeft_ = 0.f;
  if (countdown_) countdown_->SetText(kEarnedCountdown);
  if (message_) {
    message_->SetText(kEarnedMessage);
    message_->SetColor(kText);
  }
}

void AdView::Remove() {
  // Both handlers are dropped before the node is destroyed, so a click or an Update still to come
  // has nothing to call.
  onClose = nullptr;
  onCountdownDone = nullptr;
  node()->Destroy();
}

void AdView::Update(float /*deltaTime*/) {
  // Ads run on real time: a paused or slowed game does not stretch them.
  const float dt = engine::E().time().unscaledDeltaTime();
  age_ += dt;
  Place();
  if (kind_ == Kind::Banner) return;
  // Full opacity comes after 0.2 seconds; at 0.1 it is 0.5.
  node()->SetAlpha(std::min(1.f, age_ / kFadeInSeconds));
  if (panel_) {
    const float t = std::min(1.f, age_ / kPopSeconds);
    // Scales from 0.85 to 1. OutBack passes 1 on the way and returns to it at t = 1, where the
    // clamp holds it.
    panel_->SetScale(kPopFromScale + (1.f - kPopFromScale) * engine::EvaluateEase(engine::Ease::OutBack, t));
  }
  // Comes after the fade and the pop so that a break marked as earned early still finishes its
  // entrance; only the coin and the countdown stop.
  if (kind_ != Kind::Rewarded || earned_) return;
  if (coin_) coin_->SetPosition({0.f, 170.f + kBobAmplitude * std::sin(age_ * kBobPerSecond * kTwoPi)});
  secondsLeft_ = std::max(0.f, secondsLeft_ - dt);
  if (countdown_) countdown_->SetText(std::to_string(SecondsShown()));
  if (secondsLeft_ <= kCountdownEpsilon) {
    // Marking first sets earned_, so the next Update returns above and the handler is called once
    // at most, with the earned look already in place.
    MarkEarned();
    if (onCountdownDone) onCountdownDone();
  }
}

}  // namespace sdk
