#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace bench {

// A fresh director running an empty scene that has already been through its first frame, so
// that what a benchmark adds afterwards is entered at once.
inline ve::Scene* startRunningScene() {
    ve::Director::resetInstance();
    ve::Director* director = ve::Director::getInstance();
    ve::Scene* scene = ve::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    return scene;
}

}  // namespace bench
