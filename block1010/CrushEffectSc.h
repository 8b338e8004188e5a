#pragma once
// The burst every crushed block shows: its points in the label colour of its block colour, a
// ring of light that grows and fades, and a spray of sparks. It removes itself when done.
#include <array>
#include <cstdint>

#include "block1010/core/Utils1010.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Label;
class Node;
class ParticleBurst;
}  // namespace engine

class CrushEffectSc final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "CrushEffectSc";
  // The label colour of each block colour.
  static constexpr std::array<uint32_t, Utils1010::COLOR_TYPE> fontColors{0x4ED9FF, 0xADFD3B, 0xFFFF4F,
                                                                          0xFFAD2D, 0xFE596E, 0xFF66E5};
  static constexpr float FONT_SIZE = 56.f;
  static constexpr engine::Vec2 LABEL_BOX{220.f, 90.f};
  static constexpr float AURA_SIZE = 120.f;
  static constexpr float AURA_SCALE = 3.f;
  static constexpr float AURA_SECONDS = 0.6f;
  static constexpr float LABEL_OUT_AT = 1.2f;
  static constexpr float LABEL_GROW_SCALE = 2.f;
  static constexpr float LABEL_GROW_SECONDS = 2.f;
  static constexpr float LABEL_FADE_SECONDS = 0.5f;
  static constexpr engine::Vec2 LABEL_RISE_TO{0.f, 30.f};
  static constexpr float LABEL_RISE_SECONDS = 0.3f;
  static constexpr float LIFETIME = 2.f;

  // A new effect at `position` in `layer`.
  static CrushEffectSc* Create(engine::Node* layer, engine::Vec2 position);

  engine::Label* scoreText = nullptr;
  engine::ParticleBurst* particle = nullptr;
  engine::Image* aura = nullptr;
  int32_t colorIndex = 0;

  void SetScore(int32_t color, int32_t score);
  // The label colour of block colour `color` (the first for one out of range).
  static engine::Color LabelColor(int32_t color);
};
