#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ve {

// Files of the game: asset names resolve against the search paths (the content folder first);
// the player's files live in the writable folder. Writes are atomic.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the instance; the next getInstance() starts from the defaults (tests).
    static void resetInstance();

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of an asset name, or empty text when no search path holds it.
    // An absolute path is returned as it is when the file exists.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;

    // The whole file, or nothing when it cannot be read.
    std::optional<std::string> getContents(const std::string& path) const;
    // The whole file, or empty text when it cannot be read.
    std::string getStringFromFile(const std::string& path) const;

    // Writes a temporary file (the target's name + ".tmp") beside the target, syncs it, renames it
    // over the target and syncs the folder, so a failure or a power loss leaves the old file or
    // the new one whole. Returns false on any failure.
    bool writeStringToFile(const std::string& contents, const std::string& fullPath) const;
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath) const;
    bool renameFile(const std::string& folder, const std::string& oldName,
                    const std::string& newName) const;
    bool removeFile(const std::string& fullPath) const;
    // Removes the ".tmp" files a killed write left in the folder (not in its sub-folders), each
    // logged; returns how many. For the start-up, before anything writes there.
    int removeStaleTemporaryFiles(const std::string& folder) const;
    bool createDirectory(const std::string& fullPath) const;

    // Ends with "/". Defaults to the user's data folder ($XDG_DATA_HOME or ~/.local/share) +
    // "velmora/".
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

private:
    FileUtils();

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace ve
