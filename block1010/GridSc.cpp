/*
 * Builds a board cell as a node with a backing and a match highlight above it, then switches that
 * highlight on and off. The whole display state is matchColor_: ShowMatch stores the colour index,
 * HideMatch resets it to -1.
 */
#include "block1010/GridSc.h"

#include "block1010/Sprites1010.h"
#include "block1010/core/Utils1010.h"
#include "engine/Node.h"
#include "engine/views/Image.h"
#include "ui/Widgets.h"

GridSc* GridSc::Create(engine::Node* parent, int32_t r, int32_t c) {
  engine::Node* node = parent->AddChild(Utils1010::GetGridName(r, c));
  node->SetSize({SIZE, SIZE});
  ui::AddImage(node, "Cell", sprites1010::kCell, {}, {SIZE, SIZE});
  GridSc* grid = node->AddComponent<GridSc>();
  engine::Node* match = ui::AddNode(node, MATCH_NAME, {}, {SIZE, SIZE});
  grid->matchBlock_ = ui::AddImage(match, "Block", sprites1010::Block(0), {}, {SIZE, SIZE});
  ui::AddImage(match, FRAME_NAME, sprites1010::kCellMatch, {}, {SIZE, SIZE});
  grid->matchImage = match;
  grid->SetPosition(r, c);
  // Needs matchImage set above, since it dereferences it; without this call a new cell would start
  // with its highlight visible.
  grid->HideMatch();
  return grid;
}

void GridSc::SetPosition(int32_t r, int32_t c) {
  Row = r;
  Col = c;
  const Point1010 at = Utils1010::GetBlockPos(r, c);
  node()->SetPosition({at.x, at.y});
}

void GridSc::ShowMatch(int32_t colorType) {
  // Repeated calls with the colour already shown cost nothing.
  if (matchColor_ == colorType) return;
  matchColor_ = colorType;
  matchBlock_->SetSprite(sprites1010::Block(colorType));
  matchImage->SetActive(true);
  matchImage->SetAlpha(MATCH_ALPHA);
}

void GridSc::HideMatch() {
  matchColor_ = -1;
  matchImage->SetAlpha(0.f);
  matchImage->SetActive(false);
}

bool GridSc::IsMatchShown() const { return matchColor_ >= 0; }
