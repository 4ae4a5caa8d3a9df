/*
 * Maps a regular file whole and hands the mapping to a single owner, which unmaps it on
 * destruction; moves carry pointer and size together.
 */
#include "engine/platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace ve {

std::optional<MappedFile> MappedFile::open(const std::string& fullPath) {
    const int descriptor = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::optional<MappedFile> mapped;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        const auto size = static_cast<size_t>(status.st_size);
        // An empty file has nothing to map.
        void* data =
            size == 0 ? nullptr : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        // The null of an empty file differs from MAP_FAILED, so an empty file still yields an
        // object, with empty text. A mapping stays valid after its descriptor is closed.
        if (data != MAP_FAILED) {
            mapped = MappedFile(static_cast<const char*>(data), size);
        }
    }
    ::close(descriptor);
    return mapped;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // After the swap the other object holds the old mapping and unmaps it when destroyed.
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
}

MappedFile::~MappedFile() {
    if (data_ != nullptr) {
        ::munmap(const_cast<char*>(data_), size_);
    }
}

}  // namespace ve
