#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace ve {

// Shows its children only where its stencil node draws (or only where it does not, inverted).
// With an alpha threshold below 1, only the stencil's pixels whose alpha is above it count.
// The stencil is not a child: it is drawn with the clipping node's transform. The children are
// drawn by the clipping node itself, between its stencil and the end of the clip, so their global
// z orders them among themselves only.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override { return true; }

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // 1 (the default) uses the stencil's whole shape.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    // Whether a point in world space falls where the children show (the widgets' hit test).
    bool showsWorldPoint(const Vec2& worldPoint) const;

    bool drawsOwnSubtree() const override { return true; }
    void draw(Renderer& renderer, const DrawContext& context) override;

    void onEnter() override;
    void onExit() override;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace ve
