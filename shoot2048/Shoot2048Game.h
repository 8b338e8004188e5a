#pragma once
// Shoot 2048 as the app knows it: its scene, its leaderboard and its hub card.
#include "shell/GameDescriptor.h"

GameDescriptor Shoot2048Game();
