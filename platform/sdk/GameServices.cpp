/*
 * Keeps leaderboards on this machine and draws their screen. Reported scores go into the key-value
 * store, one integer per board, and the screen reads them back while it is being built. The list
 * of boards lives in memory, so it must be configured before the screen opens for rows to appear.
 * The panel and the sign-in notice are not held in members: they are found again by name among the
 * overlay's children, so those names must stay unique there.
 */
#include "platform/sdk/GameServices.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"

namespace sdk {
namespace {

GameServices* installed = nullptr;

// The look of the local leaderboard screen: the night panel of the app's style.
constexpr const char* kRoundedSprite = "Images/ui/rounded_rect";
constexpr float kSpriteCorner = 32.f;  // corner radius of the sprite, in its own units
constexpr uint32_t kPanelColor = 0x2A3163;
constexpr uint32_t kPanelTopEdgeColor = 0x3A4380;
constexpr uint32_t kSecondaryTextColor = 0xAEB6E0;
constexpr uint32_t kCloseColor = 0xF0524F;
constexpr uint32_t kCloseEdgeColor = 0xB83B39;
constexpr float kBackdropAlpha = 0.6f;
constexpr float kPanelWidth = 860.f;
constexpr float kPanelCorner = 32.f;
constexpr float kPanelPadding = 60.f;
constexpr float kTopEdge = 6.f;
constexpr float kTitleHeight = 120.f;
constexpr float kTitleFontSize = 64.f;
constexpr float kRowHeight = 130.f;
constexpr float kRowNameFontSize = 46.f;
constexpr float kRowScoreFontSize = 56.f;
constexpr engine::Vec2 kCloseSize{360.f, 120.f};
constexpr float kCloseCorner = 28.f;
constexpr float kCloseEdge = 8.f;
constexpr float kCloseFontSize = 52.f;
constexpr float kCloseGap = 50.f;
constexpr float kAppearSeconds = 0.2f;
constexpr float kAppearScale = 0.9f;
// The sign-in notice: a pill near the top of the screen that fades in and out.
constexpr engine::Vec2 kNoticeSize{520.f, 110.f};
constexpr float kNoticeCorner = 55.f;
constexpr float kNoticeTopInset = 170.f;
constexpr float kNoticeFontSize = 48.f;
constexpr float kNoticeFadeSeconds = 0.25f;
constexpr uint32_t kNoticeColor = 0x36C26B;

engine::Node* RoundedRect(engine::Node* parent, const char* name, engine::Vec2 size, uint32_t color, float corner,
                          float alpha = 1.f) {
  engine::Node* node = parent->AddChild(name);
  node->SetSize(size);
  auto* image = node->AddComponent<engine::Image>(kRoundedSprite);
  const float c = kSpriteCorner;
  // The last value scales the sprite's 32-unit corner to the wanted radius: the close button's 28
  // gives 0.875, and the backdrop's 0 gives square corners.
  image->SetNineSlice({c, c, c, c, corner / kSpriteCorner});
  image->SetColor(engine::Color::FromHex(color, alpha));
  return node;
}

engine::Label* Text(engine::Node* parent, const char* name, const std::string& text, float fontSize,
                    engine::Color color, engine::Vec2 size, engine::TextAlign align) {
  engine::Node* node = parent->AddChild(name);
  node->SetSize(size);
  auto* label = node->AddComponent<engine::Label>(text, fontSize);
  label->SetColor(color);
  label->SetAlignment(align, engine::TextVAlign::Middle);
  return label;
}

}  // namespace

void LocalGameServices::Initialize(bool debugLog) {
  // A repeated call does nothing, so the log level is settled by the first one.
  if (initialized_) return;
  initialized_ = true;
  engine::Log(debugLog ? engine::LogLevel::Info : engine::LogLevel::Debug,
              "game services: local leaderboards (kept on this machine)");
}

// Replaces the whole list. A panel that is already open keeps its old rows, since rows are built
// in ShowLeaderboards.
void LocalGameServices::ConfigureLeaderboards(std::vector<LeaderboardInfo> boards) { boards_ = std::move(boards); }

void LocalGameServices::SignIn(SignInDone done) {
  // Read before the flag is set; otherwise the notice would never appear.
  const bool first = !signedIn_;
  signedIn_ = true;
  if (first) ShowSignInNotice();
  // Runs inside this call, so the caller's handler finishes before SignIn returns. IsSignedIn is
  // already true by then.
  if (done) done(true, {});
}

engine::Node* LocalGameServices::signInNotice() const {
  engine::Node* overlay = engine::E().overlayRoot();
  // Nodes marked destroyed are passed over, so a notice that is being replaced is not taken for
  // the live one.
  for (const auto& child : overlay->children())
    if (child->name() == kSignInNoticeName && !child->destroyed()) return child.get();
  return nullptr;
}

void LocalGameServices::ShowSignInNotice() {
  if (engine::Node* old = signInNotice()) old->Destroy();
  const engine::Vec2 visible = engine::E().canvas().VisibleDesignSize();
  engine::Node* notice = RoundedRect(engine::E().overlayRoot(), kSignInNoticeName, kNoticeSize, kNoticeColor,
                                     kNoticeCorner);
  // Positions count from the centre with y upwards: on a visible height of 1920 the notice sits at
  // 960 - 170 = 790.
  notice->SetPosition({0.f, visible.y * 0.5f - kNoticeTopInset});
  Text(notice, "Label", kSignInNoticeText, kNoticeFontSize, engine::Color::White(), kNoticeSize,
       engine::TextAlign::Center);
  notice->SetAlpha(0.f);
  // Real time, like the rest of the SDK's screens; the notice goes by itself.
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(notice).SetUpdate(true);
  // Fade in, hold, fade out: 0.25 + 2 + 0.25 = 2.5 seconds until the node is destroyed.
  s.Append(engine::Tweens::Fade(notice, 1.f, kNoticeFadeSeconds));
  s.AppendInterval(kSignInNoticeSeconds);
  s.Append(engine::Tweens::Fade(notice, 0.f, kNoticeFadeSeconds));
  s.AppendCallback([notice] { notice->Destroy(); });
}

void LocalGameServices::ReportScore(const std::string& leaderboardId, int64_t score) {
  if (leaderboardId.empty()) return;
  // Clamped while still 64 bits wide, because a plain cast would wrap: 3000000000 is stored as
  // 2147483647 instead of a negative number.
  const int32_t clamped = static_cast<int32_t>(
      std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  const std::string key = KEY_BOARD_PREFIX + leaderboardId;
  const std::optional<int32_t> best = engine::Prefs().TryGetInt(key);
  // The first report is stored whatever its value, even zero or below. After that only a strictly
  // higher score writes, so a tie leaves the store untouched.
  if (!best || clamped > *best) engine::Prefs().SetInt(key, clamped);
}

int32_t LocalGameServices::Best(const std::string& leaderboardId) const {
  // The default of 0 makes a board without reports look the same as one whose best is 0;
  // ShowLeaderboards relies on that.
  return engine::Prefs().GetInt(KEY_BOARD_PREFIX + leaderboardId, 0);
}

engine::Node* LocalGameServices::panel() const {
  engine::Node* overlay = engine::E().overlayRoot();
  for (const auto& child : overlay->children())
    if (child->name() == kPanelName && !child->destroyed()) return child.get();
  return nullptr;
}

void LocalGameServices::ClosePanel() {
  if (engine::Node* open = panel()) open->Destroy();
}

void LocalGameServices::ShowLeaderboards() {
  // Removes an earlier panel first, so that panel() has one live node to find and the rows show
  // current scores.
  ClosePanel();
  engine::Node* overlay = engine::E().overlayRoot();
  const engine::Vec2 visible = engine::E().canvas().VisibleDesignSize();

  engine::Node* root = overlay->AddChild(kPanelName);
  root->SetSize(visible);
  // The backdrop dims the game and keeps presses from reaching it.
  engine::Node* backdrop = RoundedRect(root, "Backdrop", visible + engine::Vec2{400.f, 400.f}, 0x000000, 0.f,
                                       kBackdropAlpha);
  backdrop->GetComponent<engine::Image>()->SetBlocksPointer(true);

  const float rows = static_cast<float>(boards_.size());
  // The card grows with the number of boards and does not scroll. Three boards give 60 + 120 + 390
  // + 50 + 120 + 60 = 800.
  const float height = kPanelPadding + kTitleHeight + rows * kRowHeight + kCloseGap + kCloseSize.y + kPanelPadding;
  engine::Node* card = root->AddChild("Card");
  card->SetSize({kPanelWidth, height});
  // The edge is moved up by 3, and the face, 6 shorter, is moved down by 3. At height 800 the edge
  // spans 403 to -397 and the face 394 to -400, which leaves a lighter strip of 9 units along the
  // top and none at the bottom.
  RoundedRect(card, "TopEdge", {kPanelWidth, height}, kPanelTopEdgeColor, kPanelCorner)
      ->SetPosition({0.f, kTopEdge * 0.5f});
  RoundedRect(card, "Face", {kPanelWidth, height - kTopEdge}, kPanelColor, kPanelCorner)
      ->SetPosition({0.f, -kTopEdge * 0.5f});

  const float innerWidth = kPanelWidth - 2.f * kPanelPadding;
  // From here y is the centre of the next item, going down. At height 800 the title is at 400 - 60
  // - 60 = 280.
  float y = height * 0.5f - kPanelPadding - kTitleHeight * 0.5f;
  Text(card, "Title", kTitleText, kTitleFontSize, engine::Color::White(), {innerWidth, kTitleHeight},
       engine::TextAlign::Center)
      ->node()
      ->SetPosition({0.f, y});
  // Half a title and half a row further down: 280 - 60 - 65 = 155 for the first of three rows,
  // then 25 and -105.
  y -= kTitleHeight * 0.5f + kRowHeight * 0.5f;
  for (size_t i = 0; i < boards_.size(); ++i) {
    engine::Node* row = card->AddChild("Row" + std::to_string(i));
    row->SetSize({innerWidth, kRowHeight});
    row->SetPosition({0.f, y});
    Text(row, "Name", boards_[i].title, kRowNameFontSize, engine::Color::FromHex(kSecondaryTextColor),
         {innerWidth, kRowHeight}, engine::TextAlign::Left);
    const int32_t best = Best(boards_[i].id);
    // Zero and negative bests read as no score, in the smaller, dimmer style of the board's name.
    if (best > 0)
      Text(row, "Score", std::to_string(best), kRowScoreFontSize, engine::Color::White(), {innerWidth, kRowHeight},
           engine::TextAlign::Right);
    else
      Text(row, "Score", kNoScoreText, kRowNameFontSize, engine::Color::FromHex(kSecondaryTextColor),
           {innerWidth, kRowHeight}, engine::TextAlign::Right);
    y -= kRowHeight;
  }

  // Measured from the bottom edge, not from y. At height 800 it is -280, so the button's top at
  // -220 lies kCloseGap below the last row's end at -170.
  const float closeY = -height * 0.5f + kPanelPadding + kCloseSize.y * 0.5f;
  // Added before the button and 8 units lower, so that it shows as a darker lip beneath it.
  RoundedRect(card, "CloseEdge", {kCloseSize.x, kCloseSize.y}, kCloseEdgeColor, kCloseCorner)
      ->SetPosition({0.f, closeY - kCloseEdge});
  engine::Node* close = RoundedRect(card, kCloseName, {kCloseSize.x, kCloseSize.y}, kCloseColor, kCloseCorner);
  close->SetPosition({0.f, closeY});
  Text(close, "Label", kCloseText, kCloseFontSize, engine::Color::White(), {kCloseSize.x, kCloseSize.y},
       engine::TextAlign::Center);
  // The handler uses this object, which therefore has to outlive the panel. It looks the panel up
  // again instead of keeping a node pointer.
  close->AddComponent<engine::Button>()->AddOnClick([this] { ClosePanel(); });

  // Real time: the screen may open over a paused game.
  root->SetAlpha(0.f);
  engine::Tweens::Fade(root, 1.f, kAppearSeconds).SetUpdate(true);
  // Only the card grows, so the backdrop covers the screen from the first frame. OutBack carries
  // the scale slightly past 1 before it settles.
  card->SetScale(kAppearScale);
  engine::Tweens::Scale(card, 1.f, kAppearSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

GameServices& CurrentGameServices() {
  static LocalGameServices fallback;
  return installed ? *installed : fallback;
}

void SetGameServices(GameServices* services) { installed = services; }

}  // namespace sdk
