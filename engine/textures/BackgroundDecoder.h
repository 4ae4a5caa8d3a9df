#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/textures/Image.h"

namespace ve {

// Decodes image files on a few worker threads, the biggest file first (the longest decode starts
// first, and the big pixel buffers are made while few others exist). The owner's thread takes the
// decoded images as they are finished.
class BackgroundDecoder {
public:
    // At most `workers` images decode at once.
    explicit BackgroundDecoder(size_t workers);
    // Drops the files not started; waits for the ones being decoded.
    ~BackgroundDecoder();
    BackgroundDecoder(const BackgroundDecoder&) = delete;
    BackgroundDecoder& operator=(const BackgroundDecoder&) = delete;

    // One worker per processor, within 1 to 8.
    static size_t defaultWorkerCount();

    // The file's bytes, decoded under the key (a key already pending is ignored).
    void add(const std::string& key, std::string bytes);
    // Queued, decoding, or decoded and not taken yet.
    bool isPending(const std::string& key) const;
    size_t getPendingCount() const;
    // The images finished since the last call, in the order they were finished; a null image is
    // a file that could not be decoded.
    std::vector<std::pair<std::string, RefPtr<Image>>> takeFinished();
    // Blocks until an image is finished that was not taken yet (at once when there is one or
    // nothing is pending).
    void waitForFinished();

private:
    struct File {
        std::string key;
        std::string bytes;
    };

    void work();

    const size_t workerLimit_;
    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finishedOne_;
    std::vector<File> queue_;
    std::vector<std::pair<std::string, RefPtr<Image>>> finished_;
    std::unordered_set<std::string> pending_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace ve
