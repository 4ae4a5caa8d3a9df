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

}  // namespace ve

// Declares `static Type* create()` running `bool init()`.
#define VE_CREATE_FUNC(Type)                     \
    static Type* create() {                      \
        return ::ve::createAutoreleased<Type>(); \
    }
