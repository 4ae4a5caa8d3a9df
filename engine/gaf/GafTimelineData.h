#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace ve {

// The state of one sub-object in one frame of its timeline, after the keys were expanded.
struct GafFrameState {
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float alpha = 1;
    Color3B color = Color3B::WHITE;
    bool visible = true;
    // Index into the sub-object's sprite names (sprites only).
    uint16_t spriteIndex = 0;
};

enum class GafObjectKind { Sprite, Point, Timeline };

// A named frame range [start, end) of one timeline.
struct GafSequence {
    uint32_t start = 0;
    uint32_t end = 0;
};

struct GafTimelineData;

struct GafSubObjectData {
    std::string name;
    GafObjectKind kind = GafObjectKind::Point;
    Vec2 pivot;
    // The frames a sprite shows; keys refer to them by index.
    std::vector<std::string> spriteNames;
    std::shared_ptr<const GafTimelineData> timeline;
    // One state per frame of the owning timeline.
    std::vector<GafFrameState> frames;
};

struct GafTimelineData {
    uint32_t frameCount = 0;
    Size size;
    // A nested timeline plays looped when its parent is started.
    bool looped = false;
    std::unordered_map<std::string, GafSequence> sequences;
    // In draw order.
    std::vector<GafSubObjectData> objects;

    const GafSequence* findSequence(const std::string& name) const {
        const auto found = sequences.find(name);
        return found == sequences.end() ? nullptr : &found->second;
    }
};

}  // namespace ve
