#pragma once

#include <string>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "game/gameplay/postprocess/PostProcessLayer.h"

namespace ve {
class GLProgram;
}

// The process-wide full-screen effect: one PostProcessLayer, whose sprite `runEffect` gives a
// program and activates. The instance is kept only once its layer exists. Nothing in the game
// creates it.
class PostProcessManager : public ve::Ref {
public:
    // Null (and no instance) when the layer cannot be made.
    static PostProcessManager* create();
    static PostProcessManager* getInstance() { return Slot::get(); }
    static void resetInstance() { Slot::reset(); }

    bool init();
    PostProcessLayer* getLayer() const { return layer_.get(); }
    ve::GLProgram* getGLProgram() const;
    // False, logged, when the program does not build: the sprite keeps its program and the layer
    // its active flag.
    bool runEffect(const std::string& vertexFile, const std::string& fragmentFile);

private:
    using Slot = ve::InstanceSlot<PostProcessManager, ve::RefPtr<PostProcessManager>>;
    ve::RefPtr<PostProcessLayer> layer_;
};
