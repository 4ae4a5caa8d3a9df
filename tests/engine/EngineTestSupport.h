#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace ve::testing {

inline constexpr float kTick = 1.0f / 60;

// A fresh director per case, torn down (with the autorelease pool drained) afterwards.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Director::resetInstance(); }
    void TearDown() override {
        Director::resetInstance();
        AutoreleasePool::getInstance()->clear();
    }

    Director* director() const { return Director::getInstance(); }

    // A running scene (after one frame of time 0).
    Scene* runScene() {
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop(0);
        return scene;
    }

    void frames(int count, float frameTime = kTick) {
        for (int index = 0; index < count; ++index) {
            director()->mainLoop(frameTime);
        }
    }

    std::vector<std::string> log;
};

}  // namespace ve::testing
