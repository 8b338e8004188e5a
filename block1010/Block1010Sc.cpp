/*
 * Builds a block's node with its two images and keeps its colour, cell and crush distances. Create
 * wires the images before InitBlock, whose SetColor then draws through them; later calls recolour
 * or dim the same node.
 */
#include "block1010/Block1010Sc.h"

#include <algorithm>

#include "block1010/Sprites1010.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "ui/Widgets.h"

Block1010Sc* Block1010Sc::Create(engine::Node* parent, std::string name, int32_t r, int32_t c, int32_t colorIndex) {
  engine::Node* node = parent->AddChild(std::move(name));
  node->SetSize({SIZE, SIZE});
  Block1010Sc* block = node->AddComponent<Block1010Sc>();
  block->blockImage = ui::AddImage(node, IMAGE_NAME, sprites1010::Block(colorIndex), {}, {SIZE, SIZE});
  block->blockDarkImage = ui::AddImage(node, DARK_NAME, sprites1010::kBlockDark, {}, {SIZE, SIZE});
  // Starts transparent, which is the state SetEnabled(true) fades back to.
  block->blockDarkImage->node()->SetAlpha(0.f);
  block->InitBlock(r, c, colorIndex);
  return block;
}

void Block1010Sc::InitBlock(int32_t r, int32_t c, int32_t color) {
  Row = r;
  Col = c;
  SetColor(color);
}

void Block1010Sc::SetColor(int32_t color) {
  colorIndex = color;
  if (blockImage) blockImage->SetSprite(sprites1010::Block(color));
}

void Block1010Sc::SetEnabled(bool enable) {
  if (!blockDarkImage) return;
  engine::Node* dark = blockDarkImage->node();
  // Drops a fade still running, so two tweens never pull the overlay's alpha in opposite
  // directions.
  engine::Tweens::KillTarget(dark);
  engine::Tweens::Fade(dark, enable ? 0.f : 1.f, DARK_FADE_SECONDS);
}

void Block1010Sc::AddDistanceToCrushSource(int32_t d) {
  // Keeps the list ascending and free of duplicates: adding 3, 0, 3 leaves {0, 3}. IsCrushSource
  // depends on this order, as it looks for 0 only at the front.
  auto at = std::lower_bound(distanceToCrushSource.begin(), distanceToCrushSource.end(), d);
  if (at == distanceToCrushSource.end() || *at != d) distanceToCrushSource.insert(at, d);
}
