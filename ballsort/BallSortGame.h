#pragma once
// Ball Sort as the app knows it: its scene, its data, its leaderboard and its hub card.
#include "shell/GameDescriptor.h"

GameDescriptor BallSortGame();
