/*
 * Decodes images on worker threads and hands them back by key. A file goes from add into the
 * queue, a worker takes it out and decodes it without holding the lock, and the result waits in
 * the finished list until takeFinished. One mutex guards the queue, the results, the pending keys
 * and the stop flag. A key stays pending from add until its result is taken, so the same key is
 * not decoded twice in between.
 */
#include "engine/textures/BackgroundDecoder.h"

#include <algorithm>

namespace ve {

// At least one worker, or queued files would wait for ever.
BackgroundDecoder::BackgroundDecoder(size_t workers) : workerLimit_(std::max<size_t>(workers, 1)) {}

BackgroundDecoder::~BackgroundDecoder() {
    {
        // The flag is set under the lock, so a worker about to sleep cannot miss the wake-up. The
        // lock is released before the joins, because the workers need it to finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

size_t BackgroundDecoder::defaultWorkerCount() {
    // The processor count may be reported as 0 when it is unknown, and the lower bound turns that
    // into 1.
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
}

void BackgroundDecoder::add(const std::string& key, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        if (!pending_.insert(key).second) {
            return;
        }
        queue_.push_back({key, std::move(bytes)});
        // Threads start on demand, one per accepted file until the limit is reached, so an unused
        // decoder has none.
        if (workers_.size() < workerLimit_) {
            workers_.emplace_back([this] { work(); });
        }
    }
    queued_.notify_one();
}

bool BackgroundDecoder::isPending(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return pending_.count(key) != 0;
}

size_t BackgroundDecoder::getPendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

std::vector<std::pair<std::string, RefPtr<Image>>> BackgroundDecoder::takeFinished() {
    std::lock_guard lock(mutex_);
    for (const auto& [key, image] : finished_) {
        pending_.erase(key);
    }
    return std::exchange(finished_, {});
}

void BackgroundDecoder::waitForFinished() {
    std::unique_lock lock(mutex_);
    // The second condition returns at once when nothing is pending, as no worker would ever wake
    // the caller.
    finishedOne_.wait(lock, [this] { return !finished_.empty() || pending_.empty(); });
}

void BackgroundDecoder::work() {
    while (true) {
        File file;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            const auto biggest = std::max_element(
                queue_.begin(), queue_.end(),
                [](const File& a, const File& b) { return a.bytes.size() < b.bytes.size(); });
            file = std::move(*biggest);
            queue_.erase(biggest);
        }
        RefPtr<Image> image(new Image());
        image->release();  // the RefPtr holds the only reference
        if (!image->initWithImageData(reinterpret_cast<const uint8_t*>(file.bytes.data()),
                                      file.bytes.size())) {
            // A failed file is still delivered, as null, so that its key stops being pending and a
            // waiting owner wakes up.
            image = nullptr;
        }
        file.bytes = std::string();  // the compressed bytes go before the next file's pixels
        {
            std::lock_guard lock(mutex_);
            finished_.emplace_back(std::move(file.key), std::move(image));
        }
        finishedOne_.notify_all();
    }
}

}  // namespace ve
