#pragma once
// How the bottles of a level are arranged: one row for up to six bottles, two rows beyond,
// with the whole bottle area scaled so that wide or tall arrangements still fit the screen.

struct BottleLayout {
  int row = 1;          // 1 or 2
  int col = 1;          // bottles in a full row
  int bottleCount = 0;  // bottles laid out
  float scale = 1.0f;   // scale of the whole bottle area

  // The layouts are defined up to this many bottles; any other count falls back to rows of
  // five, which only fits the screen up to ten bottles.
  static constexpr int MAX_LAID_OUT_BOTTLES = 16;

  BottleLayout(int bottleAmount, int capacity);
};
