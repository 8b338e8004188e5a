#pragma once
// One card of the background page: the background's preview, and either its lock with the
// price (pressing it buys the background) or, once owned, a Use button.
#include <string>

#include "ballsort/ThemeConfig.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

class DialogThemes;

class BgThemeItemSc final : public engine::Component {
 public:
  static constexpr const char* SEC_LOCK_NAME = "secLock";
  static constexpr const char* PRICE_LABEL_NAME = "priceLabel";
  static constexpr const char* SEC_UNLOCK_NAME = "secUnlock";
  static constexpr const char* BG_IMAGE_NAME = "bgImage";
  static constexpr const char* BTN_USE_NAME = "btnUse";
  static constexpr const char* LABEL_USING_NAME = "labelUsing";
  static constexpr const char* BTN_UNLOCK_NAME = "Unlock";
  static constexpr const char* FRAME_NAME = "Frame";

  static constexpr const char* PRICE_PREFIX = "\xC3\x97";  // "×"
  static constexpr const char* USE_TEXT = "Use";
  static constexpr const char* USING_TEXT = "In use";
  // A bought background's preview fades in over this long.
  static constexpr float UNLOCK_FADE_SECONDS = 0.5f;

  // Look, in design units.
  static constexpr engine::Vec2 SIZE{270.f, 560.f};

  static BgThemeItemSc* Create(engine::Node* parent, std::string name, engine::Vec2 position, DialogThemes* dialog);

  engine::Node* secLock = nullptr;
  engine::Label* priceLabel = nullptr;
  engine::Node* secUnlock = nullptr;
  engine::Image* bgImage = nullptr;
  engine::Button* btnUse = nullptr;
  engine::Node* labelUsing = nullptr;
  DialogThemes* themeDialog = nullptr;
  BgTheme themeInfo;

  void SetThemeInfo(const BgTheme& info);
  void RefreshStatus();
  void OnClickUnlock();
  void OnClickUse();
  bool IsOwned() const;
};
