#pragma once
// Drop 2048 as the app knows it: its scene and its hub card. It has no leaderboard.
#include "shell/GameDescriptor.h"

GameDescriptor Drop2048Game();
