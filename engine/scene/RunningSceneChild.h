#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace ve {

// The first child of the running scene that is a T; null while no scene runs or none is.
template <class T>
T* findRunningSceneChild() {
    Scene* running = Director::getInstance()->getRunningScene();
    if (running == nullptr) {
        return nullptr;
    }
    for (Node* child : running->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace ve
