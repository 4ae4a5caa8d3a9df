/*
 * Gathers functions under a mutex and gives them up by swapping vectors, so none runs while it is
 * held.
 */
#include "engine/scheduler/MainThreadQueue.h"

namespace ve {

void MainThreadQueue::post(std::function<void()> function) {
    std::lock_guard lock(mutex_);
    if (!closed_) {
        functions_.push_back(std::move(function));
    }
}

std::vector<std::function<void()>> MainThreadQueue::takeAll() {
    std::vector<std::function<void()>> functions;
    std::lock_guard lock(mutex_);
    functions.swap(functions_);
    return functions;
}

void MainThreadQueue::close() {
    // Declared before the lock, so the dropped functions are destroyed only after the mutex is
    // released.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(functions_);
}

}  // namespace ve
