/*
 * The path getters return empty text until init has run; init plainly joins folder and file name,
 * so the folder must bring its own trailing separator.
 */
#include "game/player/PlayerStatisticsManager.h"

#include "engine/platform/FileUtils.h"

bool PlayerStatisticsManager::init() {
    const std::string folder = ve::FileUtils::getInstance()->getWritablePath();
    statisticsFilePath_ = folder + kStatisticsFileName;
    insectsStatisticsFilePath_ = folder + kInsectsStatisticsFileName;
    return true;
}

void PlayerStatisticsManager::addGameSession(GameSessionStatistics*) {}

void PlayerStatisticsManager::createStatisticsFile() {}

void PlayerStatisticsManager::writeStatisticsToFile() {}
