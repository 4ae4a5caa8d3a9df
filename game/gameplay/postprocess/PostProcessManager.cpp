/*
 * Builds the single effect manager and switches its layer's sprite to a new shader program.
 * create() must succeed before the other methods are used, since they dereference the layer
 * unchecked.
 */
#include "game/gameplay/postprocess/PostProcessManager.h"

#include "game/gameplay/postprocess/PostProcessProgram.h"

PostProcessManager* PostProcessManager::create() {
    ve::RefPtr<PostProcessManager> manager(new PostProcessManager());
    manager->release();  // the RefPtr holds the only reference
    if (!manager->init()) {
        return nullptr;
    }
    // The slot takes its own reference here, so the raw pointer returned stays valid after the
    // local RefPtr is destroyed.
    Slot::set(manager);
    return manager.get();
}

bool PostProcessManager::init() {
    layer_ = PostProcessLayer::create();
    return static_cast<bool>(layer_);
}

ve::GLProgram* PostProcessManager::getGLProgram() const {
    return layer_->getShaderSprite()->getGLProgram();
}

bool PostProcessManager::runEffect(const std::string& vertexFile, const std::string& fragmentFile) {
    ve::GLProgram* program = PostProcessProgram::build(vertexFile, fragmentFile);
    if (program == nullptr) {
        return false;
    }
    // The program goes in before activation, so an active layer does not draw with the previous
    // one.
    layer_->getShaderSprite()->setGLProgram(program);
    layer_->setActive(true);
    return true;
}
