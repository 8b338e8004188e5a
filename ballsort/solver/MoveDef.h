#pragma once
// One move of a Ball Sort solution: the top ball of one bottle onto another.
#include <cstdint>
#include <string>

struct MoveDef {
  int32_t sourceIndex = 0;  // bottle the ball is taken from (index in the level, 0-based)
  int32_t destIndex = 0;    // bottle it is put on
  int32_t color = 0;        // colour of the ball; 0 in moves read from the solution files
  int32_t height = 1;       // balls moved; always one
  int32_t priority = 0;     // rank given by the move generator; 0 when read from a file

  MoveDef() = default;
  MoveDef(int32_t source, int32_t dest, int32_t color_, int32_t height_, int32_t priority_)
      : sourceIndex(source), destIndex(dest), color(color_), height(height_), priority(priority_) {}

  // Diagnostics: "3 -> 5, height: 1, color: 2,priority: 5".
  std::string ToString() const;

  bool operator==(const MoveDef&) const = default;
};
