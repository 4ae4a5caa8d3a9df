/*
 * Locks a directory without waiting and turns a failure into text for the caller.
 */
#include "game/app/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool FolderLock::take(const std::string& folder, std::string& problem) {
    // Held until the process ends or execs: the descriptor is never closed.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        problem = std::strerror(errno);
        return false;
    }
    // The lock belongs to this one open, so a second take in the same process is refused too.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may change it.
        problem =
            errno == EWOULDBLOCK ? "another copy of the game is using it" : std::strerror(errno);
        ::close(descriptor);
        return false;
    }
    return true;
}
