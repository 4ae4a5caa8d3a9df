/*
 * Writes JSON state files and sets damaged ones aside. The value is turned into text completely
 * before the file is touched, so a value that cannot be written leaves the disk as it was.
 */
#include "services/backend/JsonFile.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace backend {

bool JsonFile::write(const rapidjson::Value& value, const std::string& path) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // The writer stops at a NaN or infinite number, leaving a truncated text.
    if (!value.Accept(writer)) {
        ve::Log::error("backend", "%s not written: it would hold a number JSON cannot hold",
                       path.c_str());
        return false;
    }
    return ve::FileUtils::getInstance()->writeStringToFile(
        std::string(buffer.GetString(), buffer.GetSize()), path);
}

std::string JsonFile::keepCorrupt(const std::string& path) {
    ve::FileUtils* files = ve::FileUtils::getInstance();
    std::string target = path + ".corrupt";
    // With "local.json.corrupt" already there, the next names tried are "local.json.corrupt2" and
    // "local.json.corrupt3", until one is free.
    for (int number = 2; files->isFileExist(target); ++number) {
        target = path + ".corrupt" + std::to_string(number);
    }
    return files->renameFile(path, target) ? target : std::string();
}

}  // namespace backend
