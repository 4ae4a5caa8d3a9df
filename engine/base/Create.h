#pragma once

#include <new>
#include <utility>

namespace ve {

// The factory convention of the engine: allocate, run init(args), autorelease.
// Null when init fails (the half-built object is deleted).
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same with a custom initialiser: `init(object)` returns whether it succeeded.
template <typename T, typename Init>
T* createAutoreleasedWith(Init&& init) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!init(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace ve

// Declares `static Type* create()` running `bool init()`.
#define VE_CREATE_FUNC(Type)                     \
    static Type* create() {                      \
        return ::ve::createAutoreleased<Type>(); \
    }
