/*
 * Builds the themes dialog and keeps its parts in step: two tabbed lists, a colour-blind switch
 * with a numbered sample, and a button that pays coins for a video. Open creates everything except
 * the rows and leaves both lists hidden; ShowBalls or ShowBgs brings one up, making its rows the
 * first time and refreshing them afterwards. The rows call back after a change or a purchase, and
 * the dialog passes the news on to its sample, its coin display and the controller. The controller
 * may be null, so each use of it is tested.
 */
#include <algorithm>

#include "ballsort/DialogThemes.h"

#include "ballsort/BallSc.h"
#include "ballsort/BallThemeItemSc.h"
#include "ballsort/BgThemeItemSc.h"
#include "ballsort/DataBallUtils.h"
#include "ballsort/GameBallSortController.h"
#include "ballsort/ThemeConfig.h"
#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ParticleBurst.h"
#include "engine/views/ScrollView.h"
#include "profile/GameConfig.h"
#include "profile/UserData.h"
#include "profile/Utils.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "ui/CoinItem.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/ParticlePresets.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

constexpr const char* kTabSprite = "Images/ballsort_dialogs/tile";
constexpr const char* kSwitchOnSprite = "Images/ballsort_dialogs/toggle_on";
constexpr const char* kSwitchOffSprite = "Images/ballsort_dialogs/toggle_off";
constexpr const char* kGlowSprite = "Images/ballsort_dialogs/button_glow";
constexpr float kOpaque = 1.f;

// Look, in design units, in the panel's space (its centre; the top edge at half its height).
constexpr engine::Vec2 kRest{0.f, 0.f};
constexpr engine::Vec2 kPanelSize{1000.f, 1600.f};
// Half the height, 800, since positions are measured from the panel's centre with y pointing up;
// the bottom edge is at -800.
constexpr float kTop = kPanelSize.y * 0.5f;
// Tabs.
constexpr float kTabY = kTop - 270.f;
constexpr engine::Vec2 kTabSize{440.f, 110.f};
constexpr float kTabX = 225.f;
constexpr float kTabCorner = 28.f;
constexpr float kTabFont = 48.f;
// The two lists share one place.
constexpr float kListTop = kTop - 338.f;
// With the top at 800 - 338 = 462, the lists get a view 870 units high.
constexpr float kListBottom = -408.f;
constexpr float kListWidth = 920.f;
constexpr float kBallRowPitch = 200.f;
// Three columns of 300 take 900 of the list's 920 units.
constexpr float kBgCardPitchX = 300.f;
constexpr float kBgCardPitchY = 580.f;
constexpr int kBgColumns = 3;
constexpr float kListPadding = 10.f;
// The colour-blind line.
constexpr float kColorBlindY = -490.f;
// The row spans -430 to -550: 22 units under the lists and 50 above the video button, whose top is
// at -600. Changing one of these heights means checking its neighbours.
constexpr engine::Vec2 kColorBlindRowSize{900.f, 120.f};
constexpr float kColorBlindLabelX = -410.f;
constexpr float kColorBlindLabelWidth = 290.f;
constexpr float kSampleFirstX = -96.f;
constexpr float kSampleBallSize = 66.f;
constexpr float kSamplePitch = 74.f;
constexpr float kSampleFont = 36.f;
// The fifth ball ends at -96 + 4 * 74 + 33 = 233, short of the switch, whose left edge is at 352 -
// 85 = 267. A sixth would run into the switch.
constexpr int kSampleBalls = 5;
constexpr engine::Vec2 kSwitchPos{352.f, 0.f};
constexpr engine::Vec2 kSwitchSize{170.f, 95.f};
// The video button and its glow.
constexpr float kWatchY = -660.f;
constexpr engine::Vec2 kWatchSize{440.f, 120.f};
constexpr engine::Vec2 kGlowMargin{70.f, 70.f};
// The caption stands right of the play triangle, the coin right of the caption.
constexpr float kWatchTextRight = 63.f;
constexpr float kWatchTextWidth = 200.f;
constexpr float kWatchCoinX = 112.f;
// The coin's left edge falls at 112 - 39 = 73, ten units right of where the caption ends.
constexpr float kWatchCoinSize = 78.f;
constexpr float kGlowCorner = 72.f;  // sprite units
constexpr float kGlowCornerScale = 0.75f;
// The reward notice.
// Over the middle of the list, on a dark pill of its own so it reads over any row.
constexpr float kNoticeY = 120.f;
constexpr engine::Vec2 kNoticeBackSize{520.f, 170.f};
constexpr float kRoundCorner = 32.f;  // the rounded sprite's own corner
constexpr engine::Color kNoticeBack = engine::Color(0.02f, 0.03f, 0.08f, 0.82f);
constexpr float kNoticeFont = 90.f;
constexpr float kNoticeCoinSize = 104.f;

// Weights of red, green and blue in perceived brightness. They add up to 1, so the result stays
// within the range of the channels.
constexpr float kLumaR = 0.299f, kLumaG = 0.587f, kLumaB = 0.114f;
constexpr float kListFadeHeight = 56.f;

// Rows fade out over the list's edges while there is more of the list beyond them. The fades
// are the list's own children (hidden with it), drawn over its rows and never pressed.
void AddEdgeFades(engine::ScrollView* view, float height) {
  // The fades read the list's size and scroll range once and keep the range, so the content must
  // be set before this call and keep its height afterwards.
  engine::Node* list = view->node();
  const engine::Vec2 size = list->size();
  engine::Node* bottom = ui::AddImage(list, "ListFade", DialogParts::SPRITE_LIST_FADE,
                                      {0.f, -size.y * 0.5f + height * 0.5f}, {size.x, height})
                             ->node();
  engine::Node* top = ui::AddImage(list, "ListTopFade", DialogParts::SPRITE_LIST_FADE,
                                   {0.f, size.y * 0.5f - height * 0.5f}, {size.x, height})
                          ->node();
  // Turned upside down so that one picture serves both edges.
  top->SetRotation(180.f);
  const float range = view->ScrollRange();
  // The callback is stored in the view, so it refers to the fades weakly and skips one that no
  // longer exists.
  const engine::WeakRef<engine::Node> bottomRef(bottom), topRef(top);
  const auto show = [bottomRef, topRef, range, height](float position) {
    // A fade reaches full strength once 56 units of the list lie beyond its edge. With a range of
    // 1000 and a position of 0.97, 30 units are hidden above, so the top fade shows at 0.54 and
    // the bottom one fully. With nothing to scroll both stay clear.
    const auto share = [height](float beyond) { return std::clamp(beyond / height, 0.f, 1.f); };
    // Position 1 is the top of the list, so position * range is what is still hidden below.
    if (engine::Node* f = bottomRef.get()) f->SetAlpha(share(position * range));
    if (engine::Node* f = topRef.get()) f->SetAlpha(share((1.f - position) * range));
  };
  // Run once by hand, because the callback only hears of later changes.
  show(view->normalizedPosition());
  view->onValueChanged = show;
}

// SelectTab depends on what is built here: the face image on the button's own node, which it
// tints, and the caption child named "Text", which it recolours.
engine::Button* AddTab(engine::Node* panel, const char* name, float x, const char* caption, std::function<void()> fn) {
  engine::Image* face = ui::AddImage(panel, name, kTabSprite, {x, kTabY}, kTabSize);
  face->SetNineSlice(ui::CornerSlice(kTabCorner));
  auto* button = face->node()->AddComponent<engine::Button>();
  button->AddOnClick(std::move(fn));
  ui::AddLabel(face->node(), "Text", caption, kTabFont, {0.f, ui::palette::kButtonEdge * 0.5f}, kTabSize);
  return button;
}

engine::ScrollView* AddList(engine::Node* panel, const char* name, float contentHeight) {
  const float viewHeight = kListTop - kListBottom;
  engine::Node* list = ui::AddNode(panel, name, {0.f, (kListTop + kListBottom) * 0.5f}, {kListWidth, viewHeight});
  auto* view = list->AddComponent<engine::ScrollView>();
  // The content goes in before the position and the fades, since both are worked out from its
  // height.
  view->SetContent(ui::AddNode(list, DialogThemes::LIST_CONTENT_NAME, {}, {kListWidth, contentHeight}));
  view->SetNormalizedPosition(1.f);
  AddEdgeFades(view, kListFadeHeight);
  // Lists start hidden; SelectTab shows one and hides the other.
  list->SetActive(false);
  return view;
}

}  // namespace

DialogThemes* DialogThemes::Open(engine::Node* dialogLayer, GameBallSortController* controller) {
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, NODE_NAME, kRest, kPanelSize, TITLE, {});
  auto* dialog = frame.root->AddComponent<DialogThemes>();
  dialog->panel = frame.panel;
  dialog->backdrop = frame.backdrop;
  dialog->controller_ = controller;
  frame.close->AddOnClick([dialog] { dialog->OnClickClose(); });
  engine::Node* p = frame.panel;

  dialog->btnBall = AddTab(p, BTN_BALL_NAME, -kTabX, TAB_BALL_TEXT, [dialog] { dialog->OnClickBall(); });
  dialog->btnBg = AddTab(p, BTN_BG_NAME, kTabX, TAB_BG_TEXT, [dialog] { dialog->OnClickBgs(); });

  const auto ballRows = static_cast<float>(ThemeConfig::BALL_THEMES.size());
  dialog->ballList = AddList(p, BALL_LIST_NAME, kBallRowPitch * ballRows + kListPadding);
  // Rounds up to whole lines: 7 backgrounds give (7 + 2) / 3 = 3 lines and 6 give 8 / 3 = 2.
  const auto bgRows = static_cast<float>((ThemeConfig::BG_THEMES.size() + kBgColumns - 1) / kBgColumns);
  dialog->bgList = AddList(p, BG_LIST_NAME, kBgCardPitchY * bgRows + kListPadding);

  // The colour-blind line: its name, the numbered sample (only in colour-blind mode) and the
  // switch, drawn as one of two buttons: pressing the one showing turns the mode over.
  engine::Node* row = DialogParts::AddSliced(p, "ColorBlind", DialogParts::SPRITE_ROW, {0.f, kColorBlindY},
                                             kColorBlindRowSize, DialogParts::ROW_CORNER)
                          ->node();
  DialogParts::AddLeftLabel(row, "Text", COLOR_BLIND_TEXT, ui::palette::kTextBody,
                            {kColorBlindLabelX + kColorBlindLabelWidth * 0.5f, 0.f},
                            {kColorBlindLabelWidth, ui::palette::kTextBody * 1.4f}, ui::palette::kNightText);
  dialog->colorBlindNumberSec = ui::AddNode(row, COLOR_BLIND_SAMPLE_NAME);
  // Each ball is named after its number, which is how RefreshColorBlindSample finds it. It has no
  // sprite until that method runs at the end of Open.
  for (int id = 1; id <= kSampleBalls; ++id) {
    const engine::Vec2 pos{kSampleFirstX + kSamplePitch * static_cast<float>(id - 1), 0.f};
    engine::Node* ball =
        ui::AddImage(dialog->colorBlindNumberSec, std::to_string(id), "", pos, {kSampleBallSize, kSampleBallSize})
            ->node();
    // The digit's colour is chosen from the balls of theme 1, whatever theme the sample wears.
    // Pure yellow would score 0.299 + 0.587 = 0.886 and pure blue 0.114; above the limit the digit
    // is dark, otherwise light.
    const engine::Color c = ThemeConfig::GetBallColor(1, id);
    const float luma = kLumaR * c.r + kLumaG * c.g + kLumaB * c.b;
    const uint32_t text = luma > BallSc::NUMBER_DARK_TEXT_LUMINANCE ? BallSc::NUMBER_DARK_TEXT : BallSc::NUMBER_LIGHT_TEXT;
    ui::AddLabel(ball, BallSc::NUMBER_NAME, std::to_string(id), kSampleFont, {},
                 {kSampleBallSize, kSampleBallSize}, Utils::Hex2RgbColor(text, kOpaque));
  }
  // Both switch buttons sit in the same place, so just one may be active at a time;
  // ShowColorBlindState sees to that.
  auto addSwitch = [row](const char* name, const char* sprite, std::function<void()> fn) {
    engine::Image* face = ui::AddImage(row, name, sprite, kSwitchPos, kSwitchSize);
    auto* button = face->node()->AddComponent<engine::Button>();
    button->AddOnClick(std::move(fn));
    return button;
  };
  // The picture shows the present state and the press asks for the opposite, so the "on" button
  // passes false.
  dialog->btnColorBlindOn = addSwitch(BTN_COLOR_BLIND_ON_NAME, kSwitchOnSprite, [dialog] { dialog->OnClickColorBlind(false); });
  dialog->btnColorBlindOff = addSwitch(BTN_COLOR_BLIND_OFF_NAME, kSwitchOffSprite, [dialog] { dialog->OnClickColorBlind(true); });

  // The video button, with its glow behind it.
  engine::Image* glow = ui::AddImage(p, WATCH_GLOW_NAME, kGlowSprite, {0.f, kWatchY},
                                     {kWatchSize.x + kGlowMargin.x, kWatchSize.y + kGlowMargin.y});
  // The glow's corners are drawn at 72 * 0.75 = 54 units, and its size exceeds the button's by 35
  // units on each side.
  glow->SetNineSlice(ui::CornerSlice(kGlowCorner, kGlowCornerScale));
  dialog->watchBtnGlow = glow->node();
  dialog->watchBtnGlow->SetAlpha(0.f);
  dialog->btnWatch = ui::AddButton(p, WATCH_NAME, ui::ButtonStyle::Orange, {0.f, kWatchY}, kWatchSize,
                                   REWARD_PREFIX + std::to_string(GameConfig::RV_COIN_REWARD),
                                   [dialog] { dialog->OnClickWatchAd(); });
  if (engine::Node* text = dialog->btnWatch->node()->FindChild("Text")) {
    // The box is centred at 63 - 100 = -37 and the text aligned right, so the amount ends beside
    // the coin however many digits it has. The height chosen by AddButton is kept.
    text->SetPosition({kWatchTextRight - kWatchTextWidth * 0.5f, text->position().y});
    text->SetSize({kWatchTextWidth, kWatchSize.y});
    if (auto* label = text->GetComponent<engine::Label>())
      label->SetAlignment(engine::TextAlign::Right, engine::TextVAlign::Middle);
    ui::AddImage(dialog->btnWatch->node(), "Coin", ui::sprites::kCoin, {kWatchCoinX, text->position().y},
                 {kWatchCoinSize, kWatchCoinSize})
        ->SetPreserveAspect(true);
  }

  // The reward notice: a coin and the amount, over its sparkle.
  engine::Node* notice = ui::AddNode(p, MESSAGE_GET_COIN_NAME, {0.f, kNoticeY}, {kPanelSize.x, kNoticeFont * 1.5f});
  engine::Image* back = ui::AddImage(notice, "Back", ui::sprites::kRoundedRect, {}, kNoticeBackSize);
  // Scales the 32-unit corner to half the back's height, 85 units, so the ends become full half
  // circles.
  back->SetNineSlice(ui::CornerSlice(kRoundCorner, kNoticeBackSize.y * 0.5f / kRoundCorner));
  back->SetColor(kNoticeBack);
  const float coinX = -kNoticeCoinSize;
  ui::AddImage(notice, "Coin", ui::sprites::kCoin, {coinX, 0.f}, {kNoticeCoinSize, kNoticeCoinSize})->SetPreserveAspect(true);
  // The text starts at -104 + 62.4 = -41.6, just past the coin's right edge at -52, and its box
  // runs on to the panel's right edge.
  const float textLeft = coinX + kNoticeCoinSize * 0.6f;
  const float textWidth = kPanelSize.x * 0.5f - textLeft;
  dialog->coinAddAmount = DialogParts::AddLeftLabel(notice, COIN_ADD_AMOUNT_NAME, "", kNoticeFont,
                                                    {textLeft + textWidth * 0.5f, 0.f}, {textWidth, kNoticeFont * 1.5f},
                                                    ui::palette::kGold);
  dialog->messageGetCoin = notice;
  // Hidden through its alpha and not by deactivating it; GiveVideoReward raises the alpha and
  // fades it out again.
  notice->SetAlpha(0.f);
  dialog->getCoinEffect =
      ui::AddNode(p, GET_COIN_EFFECT_NAME, {0.f, kNoticeY})->AddComponent<engine::ParticleBurst>(ui::particles::CoinSparkle());

  // The coin display and the message box hang on the root and not on the panel, so they are not
  // children of the node that the entrance is given to move.
  dialog->coinItem = AddCoinItem(frame.root);
  dialog->messageDialog = MessageDialog::Create(frame.root);

  // These come last because they need the switch buttons and the sample made above.
  dialog->ShowColorBlindState();
  dialog->RefreshColorBlindSample();
  return dialog;
}

void DialogThemes::Start() { DialogEntrance::Enter(panel, kRest, backdrop); }

// --- the colour-blind switch -------------------------------------------------------------

void DialogThemes::ShowColorBlindState() {
  // The stored setting decides what is shown, so callers must save a new mode before calling this.
  const bool on = DataBallUtils::colorBlindMode;
  btnColorBlindOn->node()->SetActive(on);
  btnColorBlindOff->node()->SetActive(!on);
  colorBlindNumberSec->SetActive(on);
}

void DialogThemes::RefreshColorBlindSample() {
  // The sample wears the balls the board shows now.
  const GameBallSortController* controller = Controller();
  // Without a controller, or when it has no level yet, the player's saved level stands in. The
  // level matters when no theme is chosen, because the theme then follows the level.
  const int level = controller && controller->CurrentLevel() > 0 ? controller->CurrentLevel() : DataBallUtils::currentLevel;
  const int theme = ThemeConfig::BallThemeForLevel(DataBallUtils::currentBallId, level);
  for (int id = 1; id <= kSampleBalls; ++id) {
    if (engine::Node* ball = colorBlindNumberSec->FindChild(std::to_string(id)))
      if (auto* image = ball->GetComponent<engine::Image>()) image->SetSprite(ThemeConfig::BallSprite(theme, id));
  }
}

void DialogThemes::OnClickColorBlind(bool enable) {
  AudioManager::Instance().PlayClick();
  // Saved first, since ShowColorBlindState reads the setting back; the board is told after that.
  DataBallUtils::SetColorBlindMode(enable);
  ShowColorBlindState();
  if (GameBallSortController* controller = Controller()) controller->UpdateColorBlindMode();
}

// --- pages -------------------------------------------------------------------------------

bool DialogThemes::ShowingBalls() const { return ballList->node()->active() && !ballItems.empty(); }
// Being active is not enough: a list without rows does not count as showing, so its tab can still
// fill it.
bool DialogThemes::ShowingBgs() const { return bgList->node()->active() && !bgItems.empty(); }

void DialogThemes::OnClickBall() {
  // Pressing the tab already showing does nothing, not even the click sound.
  if (ShowingBalls()) return;
  AudioManager::Instance().PlayClick();
  ShowBalls();
}

void DialogThemes::OnClickBgs() {
  if (ShowingBgs()) return;
  AudioManager::Instance().PlayClick();
  ShowBgs();
}

// Sets both tabs and both lists together, so that the lit tab and the visible list can't disagree.
void DialogThemes::SelectTab(bool balls) {
  const engine::Color active = Utils::Hex2RgbColor(TAB_ACTIVE_COLOR, kOpaque);
  const engine::Color inactive = Utils::Hex2RgbColor(TAB_INACTIVE_COLOR, kOpaque);
  btnBall->node()->GetComponent<engine::Image>()->SetColor(balls ? active : inactive);
  btnBg->node()->GetComponent<engine::Image>()->SetColor(balls ? inactive : active);
  // The page not showing reads as the quieter of the two.
  auto caption = [](engine::Button* tab, bool on) {
    if (engine::Node* text = tab->node()->FindChild("Text"))
      if (auto* label = text->GetComponent<engine::Label>())
        label->SetColor(on ? ui::palette::kNightText : ui::palette::kNightTextSecondary);
  };
  caption(btnBall, balls);
  caption(btnBg, !balls);
  bgList->node()->SetActive(!balls);
  ballList->node()->SetActive(balls);
}

void DialogThemes::ShowBalls() {
  SelectTab(true);
  // The rows are made on the first visit only. Later visits just refresh them, as ownership or the
  // chosen theme may have changed in the meantime.
  if (!ballItems.empty()) {
    RefreshBallStatus();
    return;
  }
  engine::Node* content = ballList->content();
  const float top = content->size().y * 0.5f - kListPadding * 0.5f;
  for (size_t i = 0; i < ThemeConfig::BALL_THEMES.size(); ++i) {
    const BallTheme& info = ThemeConfig::BALL_THEMES[i];
    // Two themes make the content 410 high, so top is 205 - 5 = 200 and the row centres are at 100
    // and -100. The padding is thus shared between the two ends.
    const engine::Vec2 pos{0.f, top - kBallRowPitch * (static_cast<float>(i) + 0.5f)};
    BallThemeItemSc* item = BallThemeItemSc::Create(content, BALL_ITEM_PREFIX + std::to_string(info.bid), pos, this);
    item->SetThemeInfo(info);
    ballItems.push_back(item);
  }
}

void DialogThemes::ShowBgs() {
  SelectTab(false);
  if (!bgItems.empty()) {
    RefreshBgStatus();
    return;
  }
  engine::Node* content = bgList->content();
  const float top = content->size().y * 0.5f - kListPadding * 0.5f;
  for (size_t i = 0; i < ThemeConfig::BG_THEMES.size(); ++i) {
    const BgTheme& info = ThemeConfig::BG_THEMES[i];
    const auto column = static_cast<float>(i % kBgColumns);
    const auto line = static_cast<float>(i / kBgColumns);
    const engine::Vec2 pos{(column - (kBgColumns - 1) * 0.5f) * kBgCardPitchX, top - kBgCardPitchY * (line + 0.5f)};
    BgThemeItemSc* item = BgThemeItemSc::Create(content, BG_ITEM_PREFIX + std::to_string(info.bid), pos, this);
    item->SetThemeInfo(info);
    bgItems.push_back(item);
  }
}

void DialogThemes::RefreshBallStatus() {
  for (BallThemeItemSc* item : ballItems) item->RefreshStatus();
}

void DialogThemes::RefreshBgStatus() {
  for (BgThemeItemSc* item : bgItems) item->RefreshStatus();
}

// --- called by the rows ------------------------------------------------------------------

void DialogThemes::OnChangeBall(int /*bid*/) {
  // The id is not used: the sample reads the chosen theme from the stored data, so a row must save
  // its choice before calling this. All rows are refreshed because the theme given up changes as
  // well as the new one.
  RefreshBallStatus();
  RefreshColorBlindSample();
  if (GameBallSortController* controller = Controller()) controller->UpdateBallTheme();
}

void DialogThemes::OnChangeBg(int /*bid*/) {
  // The Ball Sort screen keeps its own night and day backgrounds: a background is owned, not
  // worn, so there is nothing to apply.
}

void DialogThemes::OnBoughtTheme() { RefreshCoinAmount(); }

void DialogThemes::ShowNoMoney() {
  // The message is paired with the glow around the video button, which points the player to a way
  // of earning coins.
  ShowMessage(NOT_ENOUGH_GEMS);
  ShowWatchAnimation();
}

// --- coins and messages ------------------------------------------------------------------

void DialogThemes::RefreshCoinAmount() {
  // Two displays show the same balance, the dialog's own and the controller's, and both must
  // follow a change.
  if (coinItem) coinItem->RefreshCoinCount();
  if (GameBallSortController* controller = Controller()) controller->RefreshCoinAmount();
}

void DialogThemes::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}

void DialogThemes::ShowWatchAnimation() {
  // A second call starts afresh: the running loop is removed and the glow put back to full
  // strength and normal size, or two loops would drive the same node.
  engine::Tweens::KillTarget(watchBtnGlow);
  watchBtnGlow->SetAlpha(1.f);
  watchBtnGlow->SetScale(1.f);
  engine::Sequence& glow = engine::Tweens::Sequence();
  // Names the glow as the target of the whole sequence; KillTarget and IsTweening find the
  // animation through it.
  glow.SetTarget(watchBtnGlow).SetUpdate(true);
  glow.Append(engine::Tweens::Scale(watchBtnGlow, GLOW_GROWN_SCALE, GLOW_GROW_SECONDS));
  // Insert sets the fade at a fixed time from the start of the sequence, so it can overlap the
  // growth, whereas Append waits for what is already there.
  glow.Insert(GLOW_FADE_AT, engine::Tweens::Fade(watchBtnGlow, 0.f, GLOW_FADE_SECONDS));
  glow.AppendInterval(GLOW_REST_SECONDS);
  // -1 repeats without end, so the glow goes on until its target is killed.
  glow.SetLoops(-1, engine::LoopType::Restart);
}

void DialogThemes::HideWatchAnimation() {
  // The loop is killed before the values are reset, or its next step would overwrite them.
  engine::Tweens::KillTarget(watchBtnGlow);
  watchBtnGlow->SetAlpha(0.f);
  watchBtnGlow->SetScale(1.f);
}

bool DialogThemes::WatchAnimationPlaying() const { return engine::Tweens::IsTweening(watchBtnGlow); }

void DialogThemes::OnClickWatchAd() {
  // The glow has done its work once a video starts, so it is put out first. When no video is ready
  // it is left as it is and the player gets a message.
  if (AdsManager::IsRewardedAdReady()) {
    HideWatchAnimation();
    AdsManager::ShowRewardedAd(this);
    return;
  }
  AudioManager::Instance().PlayClick();
  ShowMessage(VIDEO_NOT_READY);
}

void DialogThemes::OnAdComplete() {
  HideWatchAnimation();
  // The coins are not added here but in GiveVideoReward, when the delay has passed.
  engine::Tweens::DelayedCall(this, REWARD_DELAY, [this] { GiveVideoReward(); }, true);
}

void DialogThemes::GiveVideoReward() {
  AudioManager::Instance().PlayBest();
  // The coins are added before the refresh, which would otherwise show the old balance.
  UserData::AddCoin(GameConfig::RV_COIN_REWARD);
  RefreshCoinAmount();
  HideWatchAnimation();
  // A notice from an earlier video may still be holding or fading; left running, it would fade out
  // the new one too soon.
  noticeFade_.Kill();
  engine::Tweens::KillTarget(messageGetCoin);
  messageGetCoin->SetAlpha(1.f);
  coinAddAmount->SetText(REWARD_PREFIX + std::to_string(GameConfig::RV_COIN_REWARD));
  getCoinEffect->Restart();
  engine::Sequence& fade = engine::Tweens::Sequence();
  fade.SetTarget(messageGetCoin).SetUpdate(true);
  // The notice holds at full strength first, and the appended fade starts only after that.
  fade.AppendInterval(NOTICE_HOLD_SECONDS);
  fade.Append(engine::Tweens::Fade(messageGetCoin, 0.f, NOTICE_FADE_SECONDS));
  // Kept so that the next reward can stop this fade.
  noticeFade_ = fade;
}

void DialogThemes::OnClickClose() {
  AudioManager::Instance().PlayClick();
  node()->Destroy();
}
