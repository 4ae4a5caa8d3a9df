#pragma once

#include <string>

// The writable folder held by one running copy of the game: an exclusive `flock` on the folder
// itself, on a descriptor closed on exec, so the language restart's exec drops it and the
// restarted program takes it again. A second copy on the same folder is refused before it touches
// any file there.
class FolderLock {
public:
    // False when another process holds the folder (or it cannot be opened); `problem` says why.
    static bool take(const std::string& folder, std::string& problem);
};
