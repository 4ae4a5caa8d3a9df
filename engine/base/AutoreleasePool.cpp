/*
 * Holds objects whose release is postponed and gives each entry one release() in clear(), which
 * also runs on a process reset. An object added twice is released twice.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/ProcessState.h"
#include "engine/base/Ref.h"

namespace ve {
namespace {

const ProcessStore drainedOnReset{"AutoreleasePool",
                                  [] { AutoreleasePool::getInstance()->clear(); }};

}  // namespace

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    while (!objects_.empty()) {
        std::vector<Ref*> draining;
        // Swapped out first, because a release can autorelease more objects, and growing the
        // vector being walked would invalidate the loop.
        draining.swap(objects_);
        for (Ref* object : draining) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace ve
