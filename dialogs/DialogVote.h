#pragma once
// The rating prompt: a heart, five stars and one big Rate button with a shine that opens the
// store page (which records the vote). No callback: it only closes itself.
//
// The hub opens it after playing the dialog-open sound:
//   DialogVote::Create(dialogLayer);   // named "VoteDialog"
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "ui/ButtonShine.h"

namespace engine {
class Node;
}

class DialogVote final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "VoteDialog";
  static constexpr const char* RATE_NAME = "btnVote";
  static constexpr const char* PICTURE_NAME = "Heart";
  static constexpr const char* STAR_PREFIX = "Star";  // followed by 1 .. STARS
  static constexpr const char* MESSAGE_NAME = "Message";

  static constexpr const char* TITLE = "Love Zandrel?";
  static constexpr const char* MESSAGE = "Rate us 5 stars,\nit helps a lot!";
  static constexpr const char* RATE_TEXT = "Rate";
  static constexpr int STARS = 5;

  static constexpr engine::Vec2 REST_POSITION{0.f, 120.f};
  static constexpr float SHINE_DELAY = 0.5f;
  static constexpr ShineLoop SHINE{-440.f, 400.f, -380.f, 460.f, 1.f, 0.8f};

  // Look, in design units.
  static constexpr engine::Vec2 PANEL_SIZE{900.f, 940.f};
  static constexpr engine::Vec2 PICTURE_SIZE{300.f, 250.f};
  static constexpr float PICTURE_Y = 150.f;
  static constexpr float STAR_SIZE = 96.f;
  static constexpr float STAR_GAP = 14.f;
  static constexpr float STARS_Y = -40.f;
  static constexpr float MESSAGE_Y = -160.f;
  static constexpr engine::Vec2 RATE_SIZE{640.f, 150.f};
  static constexpr float RATE_Y = -330.f;

  static DialogVote* Create(engine::Node* dialogLayer, std::string name = NODE_NAME);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Node* btnVote = nullptr;

  void OnClickRate();
  void OnClickClose();

  void Start() override;
};
