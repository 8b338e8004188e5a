#pragma once
// The toast of every scene: a short message on a dark pill that rises into place, stays a
// moment and fades. One toast per scene, reused; a new message cancels the one showing and
// starts over with its own text, so the player always reads the latest message in full.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Label;
class Node;
class Scene;
}  // namespace engine

class MessageDialog final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "messageDialog";
  static constexpr const char* PANEL_NAME = "dialogTrans";
  static constexpr const char* TEXT_NAME = "msgText";

  // Every toast sequence carries this id, so a new toast stops the running one.
  static constexpr int MSG_TWEEN = 20001;
  // The text rises from TEXT_START_Y to 0 while fading in; from PANEL_FADE_AT the panel fades
  // out, and it is gone TOTAL_SECONDS after the call.
  static constexpr float TEXT_START_Y = -30.f;
  static constexpr float TEXT_IN_SECONDS = 0.1f;
  static constexpr float PANEL_FADE_AT = 1.2f;
  static constexpr float PANEL_FADE_SECONDS = 0.3f;
  static constexpr float TOTAL_SECONDS = PANEL_FADE_AT + PANEL_FADE_SECONDS;

  // Look, in design units.
  static constexpr engine::Vec2 PANEL_SIZE{860.f, 140.f};
  static constexpr float FONT_SIZE = 52.f;
  static constexpr float PANEL_ALPHA = 0.86f;
  // Where a scene's toast sits: below the middle, clear of most boards' centres.
  static constexpr engine::Vec2 DEFAULT_POSITION{0.f, -260.f};

  // Builds the toast under `parent`.
  static MessageDialog* Create(engine::Node* parent, engine::Vec2 position = DEFAULT_POSITION);
  // The toast of a scene: above the scene's content and its dialogs, and not one of the dialog
  // layer's children (scenes count those to know whether a dialog is open).
  static MessageDialog* AddToScene(engine::Scene& scene, engine::Vec2 position = DEFAULT_POSITION);

  engine::Node* dialogTrans = nullptr;
  engine::Label* msgText = nullptr;

  // Shows `msg` from the next frame, for TOTAL_SECONDS.
  void ShowMessage(const std::string& msg);

  void Awake() override;
  void Start() override;

 private:
  void Play(const std::string& msg);
  bool requested_ = false;
};
