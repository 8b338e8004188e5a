#pragma once
// Ball Sort constants.
#include "engine/Math.h"

struct UtilsBall {
  // Horizontal pitch of the bottles is BOTTLE_WIDTH + BOTTLE_GAP.
  static constexpr float BOTTLE_WIDTH = 160.0f;
  static constexpr float BOTTLE_GAP = 20.0f;
  // Height of one ball slot, in design units.
  static constexpr int BALL_SIZE = 120;
  // Vertical room a row of bottles needs beyond its ball slots (neck, cap and gap).
  static constexpr int ROW_SPACING = 200;

  // Aid items a new player owns, and the stored undo counter's default.
  static constexpr int DEFAULT_ADD_TUBE = 2;
  static constexpr int DEFAULT_HINT = 0;
  static constexpr int UNDO_TIME = 5;
  // Coins one undo costs, and the reward for a completed level.
  static constexpr int UNDO_PRICE = 20;
  static constexpr int LEVEL_COIN_REWARD = 10;

  // Centre of bottle `index` (0-based) among `bottleCount` bottles of height `capacity`, in
  // design units (y up) relative to the centre of the bottle area, before the area is scaled
  // by BottleLayout::scale. Rows are filled from the top and each row is centred.
  static engine::Vec2 GetBottlePos(int capacity, int index, int bottleCount);
};
