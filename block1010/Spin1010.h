#pragma once
// The endless turn of the 1010 scene's icons and rays: a whole turn at a steady speed, over
// and over, until its node's tweens are stopped.
namespace engine {
class Node;
}  // namespace engine

// Turns `node` by `degreesPerSecond` (negative: clockwise) for ever; on real time when
// `unscaled`, as dialogs run.
void SpinForever(engine::Node* node, float degreesPerSecond, bool unscaled = false);
