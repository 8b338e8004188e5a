#pragma once
// Shoot 2048 constants and the start parameter of its scene.

struct Shoot2048Utils {
  // Start parameter of the Shoot 2048 scene: continue the stored game. Written by the scene
  // router, read once by the controller. Never stored.
  static inline bool restoreGame = false;
};
