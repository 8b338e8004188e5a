#pragma once
// Drop 2048 constants and the start parameter of its scene.

struct Drop2048Utils {
  // Start parameter of the Drop 2048 scene: continue the stored game. Written by the scene
  // router, read once by the controller. Never stored.
  static inline bool restoreGame = false;
};
