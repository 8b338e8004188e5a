#pragma once
// The Shoot 2048 number collection: one item per number from two powers above the highest
// ever made (at least 2048) down to 4, each with how many merges made it over all games; a
// number never made reads "×0" in red. The scene's Collection button opens it.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class IGameCallback;
class NumberShoot;

// One item of the collection.
class ShootCollection final : public engine::Component {
 public:
  static constexpr engine::Vec2 SIZE{420.f, 200.f};
  static constexpr float BLOCK_SIZE = 150.f;
  static constexpr engine::Color MISSING_COLOR = engine::Color::FromHex(0xF0524F);

  static ShootCollection* Create(engine::Node* parent, int index, engine::Vec2 position);
  NumberShoot* numberBlock = nullptr;
  engine::Label* countText = nullptr;
  int power = 0;
  // At the end of the frame: the block of `p` and "×" + its lifetime merges.
  void SetPower(int p);
};

class DialogCollectionShoot final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "DialogCollectionShoot";
  static constexpr const char* TITLE = "Collection";
  // Merges make 4 and up, so the list ends there.
  static constexpr int LOWEST_POWER = 2;
  static constexpr int HIGHEST_AT_LEAST = 11;
  static constexpr int POWERS_ABOVE_BEST = 2;
  static constexpr float CONTENT_WIDTH = 880.f;
  static constexpr float ROW_HEIGHT = 220.f;
  static constexpr int PER_ROW = 2;
  static constexpr float ENTER_SECONDS = 0.5f;
  static constexpr engine::Vec2 PANEL_SIZE{960.f, 1500.f};

  // The powers listed for a highest merged power of `maxPower` (0: none), highest first.
  static std::vector<int> ListedPowers(int maxPower);
  static DialogCollectionShoot* Create(engine::Node* dialogLayer, IGameCallback* cb);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Node* mCollectionLayer = nullptr;
  IGameCallback* gameCallback = nullptr;
  std::vector<ShootCollection*> items;

  void OnClose();
  void Start() override;
};
