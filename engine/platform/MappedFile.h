#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ve {

// A whole file mapped read-only into memory: a big file is read where the system already holds
// it, without a copy into a buffer of the program's own. Only for files nobody cuts short while
// they are mapped (the game replaces its files by renaming, never in place).
class MappedFile {
public:
    // Nothing when the file cannot be opened or mapped.
    static std::optional<MappedFile> open(const std::string& fullPath);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::string_view text() const { return {data_, size_}; }

private:
    MappedFile(const char* data, size_t size) : data_(data), size_(size) {}

    const char* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace ve
