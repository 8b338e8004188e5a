/*
 * Reads the key and best score through DataShootUtils, keeping no copy.
 */
#include "shoot2048/ShootBestScore.h"

#include "shoot2048/DataShootUtils.h"

std::string ShootBestScore::Key() { return DataShootUtils::Key(DataShootUtils::KEY_BEST); }

int ShootBestScore::Get() { return DataShootUtils::GetBestScore(); }
