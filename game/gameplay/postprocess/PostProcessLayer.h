#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

// A full-screen effect's layer: a layer drawn into a render texture of the window's pixels, and
// the vertically flipped sprite of that texture, drawn with the effect's program once active.
class PostProcessLayer : public ve::Layer {
public:
    static PostProcessLayer* create();
    bool init() override;

    using ve::Layer::draw;
    // Draws `layer` into the render texture (cleared to transparent black) and shows the result.
    void draw(ve::Node* layer);
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }
    ve::Sprite* getShaderSprite() const { return shaderSprite_; }

private:
    ve::RefPtr<ve::RenderTexture> texture_;
    ve::Sprite* shaderSprite_ = nullptr;
    bool active_ = false;
};
