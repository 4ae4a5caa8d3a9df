/*
 * Looks up the writable folder at each call and passes the result of the write straight back.
 */
#include "game/data/Logger.h"

#include "engine/platform/FileUtils.h"

bool Logger::logToFile(std::string text) {
    ve::FileUtils* files = ve::FileUtils::getInstance();
    return files->writeStringToFile(text, files->getWritablePath() + "logger.txt");
}
