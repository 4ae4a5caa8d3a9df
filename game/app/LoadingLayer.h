#pragma once

#include "engine/scene/Scene.h"

namespace ve {
class ProgressTimer;
class Sprite;
}  // namespace ve

// The loading screen, the first scene: a picture (its resolution class's own, drawn 200 units
// wide) and a progress bar over a white rectangle. Each tick runs one loading stage and moves the
// bar to (stages done) / 23; the last stage creates the root scene, switches the clock to fixed
// steps ("CHANGE_FPS") and replaces this scene with it, and both pictures leave the texture cache.
class LoadingLayer : public ve::Scene {
public:
    static constexpr float kFirstPercentage = 5;
    static constexpr const char* kChangeFpsEvent = "CHANGE_FPS";

    static LoadingLayer* create();
    // "CHANGE_FPS" goes out once per process; tests that boot the game again reset it.
    static void resetProcessState() { changeFpsSent_ = false; }

    bool init() override;
    void update(float dt) override;

    int getStage() const { return stage_; }
    // Null when the class's picture is missing.
    ve::Sprite* getPicture() const { return picture_; }
    ve::ProgressTimer* getProgressBar() const { return progressBar_; }

private:
    void finish();

    inline static bool changeFpsSent_ = false;

    int stage_ = 0;
    ve::ProgressTimer* progressBar_ = nullptr;
    ve::Sprite* picture_ = nullptr;
};
