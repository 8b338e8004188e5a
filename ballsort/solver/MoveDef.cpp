/*
 * Formats a move as one line of text, with bottle indexes left 0-based.
 */
#include "ballsort/solver/MoveDef.h"

std::string MoveDef::ToString() const {
  return std::to_string(sourceIndex) + " -> " + std::to_string(destIndex) + ", height: " + std::to_string(height) +
         ", color: " + std::to_string(color) + ",priority: " + std::to_string(priority);
}
