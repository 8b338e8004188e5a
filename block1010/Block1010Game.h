#pragma once
// 1010 as the app knows it: its scene, its data, its leaderboard and its hub card.
#include "shell/GameDescriptor.h"

GameDescriptor Block1010Game();
