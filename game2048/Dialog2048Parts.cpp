/*
 * Builds the shared dialog frame and the coin rows for the 2048 dialogs. Callers fill in the label
 * that AddCoinAmount returns, as it starts out empty.
 */
#include "game2048/Dialog2048Parts.h"

#include "engine/Node.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

DialogParts::Frame Dialog2048Parts::Build(engine::Node* dialogLayer, std::string name, std::string title,
                                          engine::Vec2 panelSize, std::function<void()> onClose) {
  // Read before onClose is moved into BuildFrame, since a moved-from function no longer tells
  // whether it was set.
  const bool closable = static_cast<bool>(onClose);
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, std::move(name), {}, panelSize, std::move(title),
                                                     std::move(onClose));
  if (!closable && frame.close) frame.close->node()->SetActive(false);
  return frame;
}

engine::Label* Dialog2048Parts::AddCoinAmount(engine::Node* parent, std::string name, engine::Vec2 position,
                                              float fontSize, engine::Node** coinIcon) {
  engine::Node* row = ui::AddNode(parent, name + "Row", position, {COIN_ICON_SIZE * 4.f, COIN_ICON_SIZE});
  engine::Image* coin = ui::AddImage(row, "coinIcon", ui::sprites::kCoin, {-COIN_ICON_SIZE, 0.f},
                                     {COIN_ICON_SIZE, COIN_ICON_SIZE});
  coin->SetPreserveAspect(true);
  if (coinIcon) *coinIcon = coin->node();
  // The label spans -33.6 to 184.8 and the icon ends at -42, so left-aligned text starts 8.4 after
  // the coin whatever its length. The name is moved only here because the row's name needed it
  // first.
  engine::Label* label = ui::AddLabel(row, std::move(name), "", fontSize, {COIN_ICON_SIZE * 0.9f, 0.f},
                                      {COIN_ICON_SIZE * 2.6f, fontSize * 1.4f}, ui::palette::kGold);
  label->SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Middle);
  return label;
}
