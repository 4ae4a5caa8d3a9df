#pragma once

#include <cstddef>
#include <vector>

namespace ve {

class Ref;

// The objects handed over by Ref::autorelease(). The director drains it once per frame, after
// drawing; tests drain it at the end of a case. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every object once. Objects autoreleased while it drains are released too.
    void clear();
    bool contains(const Ref* object) const;
    size_t getObjectCount() const { return objects_.size(); }

private:
    AutoreleasePool() = default;

    std::vector<Ref*> objects_;
};

}  // namespace ve
