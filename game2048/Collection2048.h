#pragma once
// The number collection both 2048 games show: one item per number from two powers above the
// highest ever made (at least 2048) down to the game's smallest merged number, each with how
// many merges made it over all games; a number never made reads "×0" in red. The scene's
// Collection button opens it.
//
// The games differ only in what `Game` tells: the dialog's node name, the smallest number
// listed, the block view and how it shows a power, and where the merge counts live.
//   struct Game {
//     using Block = ...;                        // a number view with Create(parent, name, size)
//     static constexpr const char* NODE_NAME;
//     static constexpr int LOWEST_POWER;
//     static void ShowBlock(Block*, int power);
//     static int MergeCount(int power);         // all-time merges that made `power`
//     static int HighestPower();                // the highest power ever made, 0 for none
//   };
#include <vector>

#include "dialogs/DialogParts.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/views/Button.h"

namespace engine {
class Label;
}  // namespace engine
class IGameCallback;

// What the dialog of either game lays out and does; the templates below only add the types.
struct Collection2048 {
  static constexpr const char* TITLE = "Collection";
  static constexpr int HIGHEST_AT_LEAST = 11;
  static constexpr int POWERS_ABOVE_BEST = 2;
  static constexpr float CONTENT_WIDTH = 880.f;
  static constexpr float ROW_HEIGHT = 220.f;
  static constexpr int PER_ROW = 2;
  static constexpr float ENTER_SECONDS = 0.5f;
  static constexpr engine::Vec2 PANEL_SIZE{960.f, 1500.f};
  static constexpr engine::Vec2 ITEM_SIZE{420.f, 200.f};
  static constexpr float BLOCK_SIZE = 150.f;
  static constexpr engine::Color MISSING_COLOR = engine::Color::FromHex(0xF0524F);

  // The powers listed for a highest merged power of `maxPower` (0: none), highest first.
  static std::vector<int> ListedPowers(int maxPower, int lowestPower);

  // An item's node ("Item<index>") at `position` under `parent`, and its count label.
  static engine::Node* AddItem(engine::Node* parent, int index, engine::Vec2 position);
  static engine::Label* AddCount(engine::Node* item);
  // The item's block view, made by the game, goes on its left, hidden until its power is set.
  static void PlaceBlock(engine::Node* block);
  // "×" + `count`, red when nothing made that number.
  static void ShowCount(engine::Label* countText, int count);

  // The dialog's frame and its scrolling content sized for `itemCount` items; `slots` are
  // the items' positions in the content, in listing order.
  struct Layout {
    DialogParts::Frame frame;
    engine::Node* content = nullptr;
    std::vector<engine::Vec2> slots;
  };
  static Layout Build(engine::Node* dialogLayer, const char* nodeName, size_t itemCount);
  // At the end of the frame the panel slides in from the left (real time, overshooting).
  static void Enter(engine::Component* dialog, engine::Node* panel, engine::Node* backdrop);
  // Click sound, tells the opener, then removes the dialog.
  static void Close(engine::Component* dialog, IGameCallback* gameCallback);
};

// One item of the collection.
template <class Game>
class CollectionItem2048 final : public engine::Component {
 public:
  using Block = typename Game::Block;
  static constexpr engine::Vec2 SIZE = Collection2048::ITEM_SIZE;
  static constexpr float BLOCK_SIZE = Collection2048::BLOCK_SIZE;
  static constexpr engine::Color MISSING_COLOR = Collection2048::MISSING_COLOR;

  static CollectionItem2048* Create(engine::Node* parent, int index, engine::Vec2 position) {
    engine::Node* node = Collection2048::AddItem(parent, index, position);
    auto* item = node->AddComponent<CollectionItem2048>();
    item->numberBlock = Block::Create(node, "Block", BLOCK_SIZE);
    Collection2048::PlaceBlock(item->numberBlock->node());
    item->countText = Collection2048::AddCount(node);
    return item;
  }

  Block* numberBlock = nullptr;
  engine::Label* countText = nullptr;
  int power = 0;

  // At the end of the frame: the block of `p` and "×" + its all-time merges.
  void SetPower(int p) {
    power = p;
    engine::E().scheduler().EndOfFrame(this, [this] {
      Game::ShowBlock(numberBlock, power);
      numberBlock->node()->SetActive(true);
      Collection2048::ShowCount(countText, Game::MergeCount(power));
    });
  }
};

template <class Game>
class CollectionDialog2048 final : public engine::Component {
 public:
  using Item = CollectionItem2048<Game>;
  static constexpr const char* NODE_NAME = Game::NODE_NAME;
  static constexpr const char* TITLE = Collection2048::TITLE;
  static constexpr int LOWEST_POWER = Game::LOWEST_POWER;

  static std::vector<int> ListedPowers(int maxPower) { return Collection2048::ListedPowers(maxPower, LOWEST_POWER); }

  static CollectionDialog2048* Create(engine::Node* dialogLayer, IGameCallback* cb) {
    const std::vector<int> powers = ListedPowers(Game::HighestPower());
    Collection2048::Layout layout = Collection2048::Build(dialogLayer, NODE_NAME, powers.size());
    auto* d = layout.frame.root->AddComponent<CollectionDialog2048>();
    layout.frame.close->AddOnClick([d] { d->OnClose(); });
    d->gameCallback = cb;
    d->panel = layout.frame.panel;
    d->backdrop = layout.frame.backdrop;
    d->mCollectionLayer = layout.content;
    for (size_t i = 0; i < powers.size(); ++i) {
      Item* item = Item::Create(layout.content, static_cast<int>(i), layout.slots[i]);
      item->SetPower(powers[i]);
      d->items.push_back(item);
    }
    return d;
  }

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Node* mCollectionLayer = nullptr;  // the items' scrolling container
  IGameCallback* gameCallback = nullptr;
  std::vector<Item*> items;

  void OnClose() { Collection2048::Close(this, gameCallback); }
  void Start() override { Collection2048::Enter(this, panel, backdrop); }
};
