#pragma once
// The looks of Ball Sort: a page of ball themes (eight finishes and the automatic choice that
// changes with the level), a page of backgrounds bought with coins, and the colour-blind
// switch that prints each ball's colour number on it. Every choice is stored at once and
// applied at once to the balls on the board. A button pays coins for a rewarded video; it
// glows when a background is too dear.
//
// The Ball Sort controller opens it on its dialog layer and then shows the ball page:
//   DialogThemes::Open(dialogLayer, controller)->ShowBalls();   // named "DialogTheme"
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "services/IRewardedCallback.h"

namespace engine {
class Button;
class Label;
class Node;
class ParticleBurst;
class ScrollView;
}  // namespace engine

class BallThemeItemSc;
class BgThemeItemSc;
class CoinItem;
class GameBallSortController;
class MessageDialog;

class DialogThemes final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* NODE_NAME = "DialogTheme";
  static constexpr const char* BTN_BALL_NAME = "btnBall";
  static constexpr const char* BTN_BG_NAME = "btnBg";
  static constexpr const char* BTN_COLOR_BLIND_ON_NAME = "btnColorBlindOn";
  static constexpr const char* BTN_COLOR_BLIND_OFF_NAME = "btnColorBlindOff";
  static constexpr const char* COLOR_BLIND_SAMPLE_NAME = "colorBlindNumberSec";
  static constexpr const char* BALL_LIST_NAME = "ballList";
  static constexpr const char* BG_LIST_NAME = "bgList";
  static constexpr const char* LIST_CONTENT_NAME = "Content";
  static constexpr const char* BALL_ITEM_PREFIX = "BallTheme";  // followed by the theme id
  static constexpr const char* BG_ITEM_PREFIX = "BgTheme";      // followed by the background id
  static constexpr const char* WATCH_NAME = "WatchAd";
  static constexpr const char* WATCH_GLOW_NAME = "watchBtnGlow";
  static constexpr const char* MESSAGE_GET_COIN_NAME = "messageGetCoin";
  static constexpr const char* COIN_ADD_AMOUNT_NAME = "coinAddAmount";
  static constexpr const char* GET_COIN_EFFECT_NAME = "getCoinEffect";

  // Texts.
  static constexpr const char* TITLE = "Themes";
  static constexpr const char* TAB_BALL_TEXT = "Balls";
  static constexpr const char* TAB_BG_TEXT = "Backgrounds";
  static constexpr const char* COLOR_BLIND_TEXT = "Color blind";
  static constexpr const char* NOT_ENOUGH_GEMS = "Not enough gems.";
  static constexpr const char* VIDEO_NOT_READY = "Video not ready...";
  static constexpr const char* REWARD_PREFIX = "+";

  // Tab tints (0xRRGGBB): the page showing, and the other.
  static constexpr uint32_t TAB_ACTIVE_COLOR = 0x1C87DB;
  static constexpr uint32_t TAB_INACTIVE_COLOR = 0x0A2D48;

  // Timing (seconds, real time).
  // The watch button's glow: grows over GLOW_GROW_SECONDS, fading out over GLOW_FADE_SECONDS
  // from GLOW_FADE_AT, then rests GLOW_REST_SECONDS; forever.
  static constexpr float GLOW_GROW_SECONDS = 1.f;
  static constexpr float GLOW_FADE_AT = 0.5f;
  static constexpr float GLOW_FADE_SECONDS = 0.5f;
  static constexpr float GLOW_REST_SECONDS = 0.5f;
  static constexpr engine::Vec2 GLOW_GROWN_SCALE{1.05f, 1.15f};
  // The reward of a watched video is paid this long after the reward is earned; its notice
  // then stays NOTICE_HOLD_SECONDS and fades over NOTICE_FADE_SECONDS.
  static constexpr float REWARD_DELAY = 0.2f;
  static constexpr float NOTICE_HOLD_SECONDS = 1.f;
  static constexpr float NOTICE_FADE_SECONDS = 1.f;

  // Builds the dialog on a scene's dialog layer. The opener shows a page (ShowBalls).
  static DialogThemes* Open(engine::Node* dialogLayer, GameBallSortController* controller);

  // --- scene references
  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Button* btnBall = nullptr;
  engine::Button* btnBg = nullptr;
  engine::Button* btnColorBlindOn = nullptr;
  engine::Button* btnColorBlindOff = nullptr;
  engine::Node* colorBlindNumberSec = nullptr;
  engine::ScrollView* ballList = nullptr;
  engine::ScrollView* bgList = nullptr;
  CoinItem* coinItem = nullptr;
  engine::Button* btnWatch = nullptr;
  engine::Node* watchBtnGlow = nullptr;
  engine::Node* messageGetCoin = nullptr;
  engine::Label* coinAddAmount = nullptr;
  engine::ParticleBurst* getCoinEffect = nullptr;
  MessageDialog* messageDialog = nullptr;
  std::vector<BallThemeItemSc*> ballItems;
  std::vector<BgThemeItemSc*> bgItems;

  // --- switches and pages
  void OnClickColorBlind(bool enable);
  void OnClickBall();
  void OnClickBgs();
  void ShowBalls();
  void ShowBgs();
  bool ShowingBalls() const;
  bool ShowingBgs() const;
  void RefreshBallStatus();
  void RefreshBgStatus();

  // --- called by the rows
  void OnChangeBall(int bid);
  void OnChangeBg(int bid);
  void OnBoughtTheme();
  void ShowNoMoney();

  // --- coins and messages
  void RefreshCoinAmount();
  void ShowMessage(const std::string& msg);
  void ShowWatchAnimation();
  void HideWatchAnimation();
  bool WatchAnimationPlaying() const;
  void OnClickWatchAd();
  void OnClickClose();

  // --- IRewardedCallback: the coins are paid once the reward is earned.
  void OnAdClosed() override {}
  void OnAdComplete() override;

  void Start() override;

 private:
  // The Ball Sort controller of the scene, or null outside Ball Sort.
  GameBallSortController* Controller() const { return controller_; }
  GameBallSortController* controller_ = nullptr;
  void ShowColorBlindState();
  // The numbered sample wears the ball theme the board shows.
  void RefreshColorBlindSample();
  void SelectTab(bool balls);
  void GiveVideoReward();

  engine::TweenHandle noticeFade_;
};
