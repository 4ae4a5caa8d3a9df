/*
 * Resolves asset names to paths, and reads, writes, renames and removes files through POSIX calls
 * and std::filesystem. Reading goes through fullPathForFilename, which tries a relative name in
 * the search paths in order and then against the working directory. Writing, renaming and removing
 * take the path as given and search nothing. Folder paths pass through withTrailingSlash before
 * they are stored, so the rest of the code joins folder and name by plain concatenation.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Log.h"

namespace ve {
namespace {

constexpr const char* kTag = "files";

// Empty text stays empty, so a name joined to it remains relative to the working directory and
// does not land under "/".
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// A variable that is set but empty counts as unset. With only HOME=/home/player the result is
// /home/player/.local/share/velmora/.
std::string defaultWritablePath() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return withTrailingSlash(dataHome) + "velmora/";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return withTrailingSlash(home) + ".local/share/velmora/";
    }
    return "./velmora-data/";
}

// The whole file in one buffer of its size, filled once: big files (settings, sheets, sounds)
// are neither grown by doubling nor copied. A file that grows meanwhile is read to its end.
std::optional<std::string> readAll(int descriptor) {
    struct stat status {};
    std::string contents;
    // Only a regular file's size is used up front; for anything else the buffer starts empty and
    // grows by what each read brings.
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        contents.resize(static_cast<size_t>(status.st_size));
    }
    size_t filled = 0;
    char beyond[4096];
    for (;;) {
        // A full buffer does not prove the end of the file, so the next read goes to the side
        // buffer. For a 10-byte file the first read can fill all 10 bytes and the second returns
        // 0, which ends the loop; if the file grew, the extra bytes are appended instead.
        const bool full = filled == contents.size();
        const ssize_t read =
            full ? ::read(descriptor, beyond, sizeof beyond)
                 : ::read(descriptor, contents.data() + filled, contents.size() - filled);
        // A signal interrupted the read before it delivered anything, so the same read is tried
        // again.
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            return std::nullopt;
        }
        if (read == 0) {
            break;
        }
        if (full) {
            contents.append(beyond, static_cast<size_t>(read));
        }
        filled += static_cast<size_t>(read);
    }
    // Cuts off the unfilled tail when the file gave fewer bytes than its reported size.
    contents.resize(filled);
    return contents;
}

bool writeAllAndSync(int descriptor, const std::string& contents) {
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t result =
            ::write(descriptor, contents.data() + written, contents.size() - written);
        if (result < 0) {
            return false;
        }
        // One write may take only part of the data, so the next one starts at the first byte not
        // yet written.
        written += static_cast<size_t>(result);
    }
    // The data must be on disk before the caller renames the file, or a power loss could leave the
    // new name on incomplete contents.
    return ::fsync(descriptor) == 0;
}

// After a rename the new name lives in the folder's own data: without this a power loss may
// still bring back the old name.
bool syncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, which here means the working directory.
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

constexpr const char* kTemporarySuffix = ".tmp";

}  // namespace

FileUtils* FileUtils::getInstance() {
    return InstanceSlot<FileUtils>::getOrMake([] { return new FileUtils(); });
}

void FileUtils::resetInstance() {
    InstanceSlot<FileUtils>::reset();
}

FileUtils::FileUtils() : writablePath_(defaultWritablePath()) {}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (std::string& path : paths) {
        searchPaths_.push_back(withTrailingSlash(std::move(path)));
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string normalised = withTrailingSlash(path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), normalised);
    } else {
        searchPaths_.push_back(normalised);
    }
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path.front() == '/';
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (isAbsolutePath(path)) {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    }
    return !fullPathForFilename(path).empty();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    // Passing an error code keeps the file tests from throwing; a path that cannot be examined
    // simply counts as no file.
    std::error_code error;
    if (isAbsolutePath(filename)) {
        return std::filesystem::is_regular_file(filename, error) ? filename : std::string();
    }
    // The first match wins, so an earlier path overrides a later one: with a/ before b/, x.png
    // comes from a/ when both hold it.
    for (const std::string& searchPath : searchPaths_) {
        std::string candidate = searchPath + filename;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    if (std::filesystem::is_regular_file(filename, error)) {
        return filename;
    }
    return {};
}

std::optional<std::string> FileUtils::getContents(const std::string& path) const {
    const std::string fullPath = fullPathForFilename(path);
    if (fullPath.empty()) {
        return std::nullopt;
    }
    const int descriptor = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::optional<std::string> contents = readAll(descriptor);
    ::close(descriptor);
    return contents;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    // An empty file and an unreadable one look the same here; getContents tells them apart.
    return getContents(path).value_or(std::string());
}

bool FileUtils::writeStringToFile(const std::string& contents, const std::string& fullPath) const {
    // Staying in the target's folder normally keeps both names on one file system, which rename
    // requires.
    const std::string temporaryPath = fullPath + kTemporarySuffix;
    const int descriptor =
        ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        Log::error(kTag, "Cannot write %s", fullPath.c_str());
        return false;
    }
    const bool written = writeAllAndSync(descriptor, contents);
    // Closing can report a late write error, so its result counts too. It runs even after a failed
    // write, so the descriptor is released either way.
    const bool closed = ::close(descriptor) == 0;
    // The target is untouched until the rename succeeds, so each failure up to here only costs the
    // temporary file.
    if (!written || !closed || std::rename(temporaryPath.c_str(), fullPath.c_str()) != 0) {
        Log::error(kTag, "Cannot write %s", fullPath.c_str());
        ::unlink(temporaryPath.c_str());
        return false;
    }
    if (!syncFolderOf(fullPath)) {
        Log::warning(kTag, "The folder of %s could not be synced", fullPath.c_str());
    }
    return true;
}

int FileUtils::removeStaleTemporaryFiles(const std::string& folder) const {
    std::error_code error;
    int removed = 0;
    // A folder that cannot be opened gives an empty range, so the result is then 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        // The extension is the part from the last dot on: save.json.tmp matches, save.tmp.json
        // does not.
        if (path.extension() != kTemporarySuffix || !entry.is_regular_file(error)) {
            continue;
        }
        if (std::filesystem::remove(path, error)) {
            Log::warning(kTag, "Removed %s, left by a write that did not finish",
                         path.string().c_str());
            ++removed;
        }
    }
    return removed;
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) const {
    std::error_code error;
    std::filesystem::rename(oldFullPath, newFullPath, error);
    if (error) {
        Log::error(kTag, "Cannot rename %s to %s: %s", oldFullPath.c_str(), newFullPath.c_str(),
                   error.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& folder, const std::string& oldName,
                           const std::string& newName) const {
    const std::string base = withTrailingSlash(folder);
    return renameFile(base + oldName, base + newName);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code error;
    // A path that did not exist also gives false, because remove reports whether it deleted
    // something.
    return std::filesystem::remove(fullPath, error) && !error;
}

bool FileUtils::createDirectory(const std::string& fullPath) const {
    std::error_code error;
    std::filesystem::create_directories(fullPath, error);
    // Missing parent folders are made as well, and a folder that already exists is no error, so
    // true means the folder is there, whether new or old.
    return !error && std::filesystem::is_directory(fullPath, error);
}

std::string FileUtils::getWritablePath() const {
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withTrailingSlash(path);
}

}  // namespace ve
