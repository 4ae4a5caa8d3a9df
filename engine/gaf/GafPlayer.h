#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace ve {

class GafObject;
class Node;
class Scheduler;

// The animation player: advances every live animated object in step (2) of each scheduler tick,
// and makes the pictures of sprite sub-objects.
class GafPlayer {
public:
    // Makes the picture of a sprite frame by name: a node whose content size is the frame's size
    // in sheet pixels, or null when the frame is unknown.
    using SpriteFactory = std::function<Node*(const std::string& frameName)>;

    // Null restores the engine's sprites from the sprite-frame cache.
    static void setSpriteFactory(SpriteFactory factory);
    static Node* createSprite(const std::string& frameName);

    // Installs the player as the animation phase of the scheduler.
    static void installOn(Scheduler* scheduler);
    // One tick of the animation phase.
    static void advance(float dt);

    static void add(GafObject* object);
    static void remove(GafObject* object);
    static size_t objectCount();
};

}  // namespace ve
