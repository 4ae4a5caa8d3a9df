#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace ve {

// The functions other threads hand to the main thread. Shared: whoever posts from another thread
// holds the queue itself, not the scheduler, so posting stays safe after the scheduler is gone.
// Thread-safe.
class MainThreadQueue {
public:
    // Dropped (and destroyed on the calling thread) once the queue is closed.
    void post(std::function<void()> function);
    // Everything posted so far, in order; later posts wait for the next call.
    std::vector<std::function<void()>> takeAll();
    // Drops what waits and refuses what comes (its scheduler is going away).
    void close();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> functions_;
    bool closed_ = false;
};

}  // namespace ve
