#pragma once
// Scenes that exercise the views: a showcase of each view (shown by views_demo, drawn by the
// render tests) and a large generated scene for the frame benchmark.
#include <cstdint>

namespace engine {
class Node;
}

namespace views_test {

// Fills `root` (the design space, 1080 x 1920) with one of each view.
void BuildShowcase(engine::Node* root);

// `count` nodes under `root`: rounded panels, circles and particles-sprite images at many sizes,
// positions and tints, every tenth node a label with a number.
void BuildStress(engine::Node* root, int count, uint64_t seed);

}  // namespace views_test
