#include "shoot2048/ShootBestScore.h"

#include "profile/GameConfig.h"
#include "profile/Utils.h"

std::string ShootBestScore::Key() { return std::string(KEY_BEST_PREFIX) + GameConfig::GAME_SHOOT_2048; }

int ShootBestScore::Get() { return Utils::GetStoredInt(Key(), DEFAULT_BEST); }
