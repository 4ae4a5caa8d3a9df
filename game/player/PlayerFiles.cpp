/*
 * Writes, renames, copies and removes player files, logging under "player" when one of these
 * fails. Two replaceable functions, held as statics, decide how write() and rename() act; while
 * one is empty, the default runs: JsonParser::writeDocument or the file system's own rename. The
 * methods that keep an old file choose an unused name through freeName() and return it, or empty
 * text on failure. Of these, keepAside() moves through rename() and so obeys a replaced renamer,
 * while setAside() and keepCopy() call FileUtils directly.
 */
#include "game/player/PlayerFiles.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/JsonParser.h"

namespace {

// The static is built on the first call, so a writer can be set before anything else here has run.
// The reference lets setWriter() and resetWriter() assign to the same object that write() tests.
PlayerFiles::Writer& writer() {
    static PlayerFiles::Writer current;
    return current;
}

PlayerFiles::Renamer& renamer() {
    static PlayerFiles::Renamer current;
    return current;
}

}  // namespace

bool PlayerFiles::write(const rapidjson::Value& document, const std::string& path) {
    const bool written =
        writer() ? writer()(document, path) : JsonParser::writeDocument(document, path, true);
    if (!written) {
        ve::Log::error("player", "File %s wasn't written", path.c_str());
    }
    return written;
}

void PlayerFiles::setWriter(Writer newWriter) {
    writer() = std::move(newWriter);
}

void PlayerFiles::resetWriter() {
    writer() = nullptr;
}

bool PlayerFiles::rename(const std::string& from, const std::string& to) {
    const bool renamed =
        renamer() ? renamer()(from, to) : ve::FileUtils::getInstance()->renameFile(from, to);
    if (!renamed) {
        ve::Log::error("player", "File %s wasn't moved to %s", from.c_str(), to.c_str());
    }
    return renamed;
}

void PlayerFiles::setRenamer(Renamer newRenamer) {
    renamer() = std::move(newRenamer);
}

void PlayerFiles::resetRenamer() {
    renamer() = nullptr;
}

bool PlayerFiles::exists(const std::string& path) {
    return ve::FileUtils::getInstance()->isFileExist(path);
}

// A file that does not exist is already in the wanted state, so nothing is logged for it.
void PlayerFiles::remove(const std::string& path) {
    if (exists(path) && !ve::FileUtils::getInstance()->removeFile(path)) {
        ve::Log::error("player", "File %s could not be removed", path.c_str());
    }
}

namespace {

// The path followed by the suffix, or by the suffix and 2, 3… when that name is taken.
std::string freeName(const std::string& path, const std::string& suffix) {
    ve::FileUtils* files = ve::FileUtils::getInstance();
    std::string target = path + suffix;
    // The first free name wins, so a gap is filled: with ".kept" and ".kept3" taken, the result is
    // ".kept2".
    for (int number = 2; files->isFileExist(target); ++number) {
        target = path + suffix + std::to_string(number);
    }
    return target;
}

}  // namespace

std::string PlayerFiles::keepCopy(const std::string& path, const std::string& what) {
    ve::FileUtils* files = ve::FileUtils::getInstance();
    const std::string target = freeName(path, ".kept");
    // The text is copied as it stands, without parsing, so the members the reader dropped survive
    // in the copy. The file at `path` stays in place.
    const auto contents = files->getContents(path);
    if (!contents || !files->writeStringToFile(*contents, target)) {
        ve::Log::error("player", "File %s could not be kept as %s", path.c_str(), target.c_str());
        return {};
    }
    ve::Log::warning("player", "File %s had members that could not be read (%s); it is kept as %s",
                     path.c_str(), what.c_str(), target.c_str());
    return target;
}

bool PlayerFiles::isReadablePlayerFile(const std::string& path) {
    const auto document = JsonParser::parseFile(path, false, true);
    return document && document->IsObject();
}

std::string PlayerFiles::keepAside(const std::string& path, const std::string& why) {
    const std::string target = freeName(path, ".kept");
    // rename() has already logged the failure, so only the empty result is left to give.
    if (!rename(path, target)) {
        return {};
    }
    ve::Log::warning("player", "File %s is kept as %s: %s", path.c_str(), target.c_str(),
                     why.c_str());
    return target;
}

std::string PlayerFiles::setAside(const std::string& path) {
    ve::FileUtils* files = ve::FileUtils::getInstance();
    const std::string target = freeName(path, ".broken");
    if (!files->renameFile(path, target)) {
        ve::Log::error("player", "File %s could not be kept aside as %s", path.c_str(),
                       target.c_str());
        return {};
    }
    ve::Log::warning("player", "File %s was unreadable and is kept as %s", path.c_str(),
                     target.c_str());
    return target;
}
