#pragma once
// What the local ad network puts on the screen, on the engine's overlay root above every scene:
// the rewarded "video" (a full-screen reward break with a countdown on real time), the
// interstitial (a house card for a game of the collection) and the optional house banner at
// the bottom. Each has a close button named "Close" (the banner has none).
//
// The views only show and report; the ad handles of LocalAdNetwork decide what a close or the
// end of the countdown means.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Label;
class Node;
}

namespace sdk {

// A filled rounded rectangle over its node's rectangle (a circle when the radius is half the
// size), tinted by the node colour so that a button's pressed look darkens it.
class AdShape final : public engine::Component {
 public:
  AdShape(engine::Color color, float cornerRadius, bool blocksPointer = false)
      : color_(color), radius_(cornerRadius), blocksPointer_(blocksPointer) {}
  void SetColor(engine::Color c) { color_ = c; }
  engine::Color color() const { return color_; }

  // A backdrop takes the presses meant for what lies beneath it.
  bool HandlesPointer() const override { return blocksPointer_; }
  void Draw(engine::Renderer& renderer, const engine::DrawState& state) override;

 private:
  engine::Color color_;
  float radius_;
  bool blocksPointer_;
};

// A game of the collection, as the house ads present it.
enum class HouseArt : uint8_t { BallSort, Block1010, Shoot2048, Drop2048 };
struct HouseGame {
  const char* title;
  const char* tagline;
  const char* scene;  // the scene that plays it (a card never advertises the game being played)
  HouseArt art;
};

class AdView final : public engine::Component {
 public:
  // Node names (the automation and tests find them).
  static constexpr const char* REWARDED_NODE = "RewardedBreak";
  static constexpr const char* INTERSTITIAL_NODE = "InterstitialCard";
  static constexpr const char* BANNER_NODE = "HouseBanner";
  // The banner's height as a share of the screen width (150 units of the 1080-wide design).
  static constexpr float BANNER_HEIGHT_SHARE = 150.f / 1080.f;  // of the design width
  static constexpr const char* CLOSE_NODE = "Close";
  static constexpr const char* COUNTDOWN_NODE = "Countdown";
  static constexpr const char* MESSAGE_NODE = "Message";

  enum class Kind : uint8_t { Rewarded, Interstitial, Banner };

  // Each adds its view to the overlay root, on top of everything there.
  static AdView* ShowRewarded(float countdownSeconds, bool testAd);
  static AdView* ShowInterstitial(const HouseGame& game, bool testAd);
  static AdView* ShowBanner(const HouseGame& game);

  explicit AdView(Kind kind) : kind_(kind) {}
  Kind kind() const { return kind_; }

  // The rewarded countdown has reached zero (once).
  std::function<void()> onCountdownDone;
  // The close button was clicked.
  std::function<void()> onClose;

  // Whole seconds the countdown still shows (rewarded).
  int SecondsShown() const;
  float secondsLeft() const { return secondsLeft_; }
  // Switches the break to its "earned" look (the countdown may not have run out: `ads finish`).
  void MarkEarned();
  // Takes the view off the screen; it reports nothing more.
  void Remove();

  void Update(float deltaTime) override;

 private:
  void Build(const HouseGame* game, bool testAd, float countdownSeconds);
  void BuildRewarded(engine::Node* panel, bool testAd);
  void BuildInterstitial(engine::Node* panel, const HouseGame& game, bool testAd);
  void BuildBanner(const HouseGame& game);
  void AddCloseButton(engine::Node* panel, float y);
  void Place();

  Kind kind_;
  engine::Node* backdrop_ = nullptr;
  engine::Node* panel_ = nullptr;
  engine::Node* coin_ = nullptr;
  engine::Label* countdown_ = nullptr;
  engine::Label* message_ = nullptr;
  float age_ = 0.f;  // real seconds on screen
  float secondsLeft_ = 0.f;
  bool earned_ = false;
};

// Adds the picture of `art` (icon shapes of the game) under `parent`, fitting `size`.
void AddHouseArt(engine::Node* parent, HouseArt art, engine::Vec2 size);

}  // namespace sdk
