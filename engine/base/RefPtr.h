/*
 * Wraps the intrusive count so that copies retain, moves hand the reference over without touching
 * the count, and destruction releases. Taking a raw pointer adds a reference and leaves the
 * creator's own in place, so an object fresh from new still needs one release() by its creator.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace ve {

// Holds one reference to a Ref-counted object (retain on take, release on drop).
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Retains the new object before dropping the old one, so resetting to the object already held
    // takes a count of 1 to 2 and back instead of to 0, which would delete it.
    void reset(T* object = nullptr) {
        if (object != nullptr) {
            object->retain();
        }
        releaseObject();
        object_ = object;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* object) const { return object_ == object; }

private:
    void retainObject() {
        if (object_ != nullptr) {
            object_->retain();
        }
    }
    void releaseObject() {
        if (object_ != nullptr) {
            // The member is nulled before release(), so a destructor that reaches this pointer
            // again finds it empty.
            std::exchange(object_, nullptr)->release();
        }
    }

    T* object_ = nullptr;
};

}  // namespace ve
