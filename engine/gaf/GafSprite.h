#pragma once

#include <string>

namespace ve {

class Node;

// The engine's picture of a sprite frame for sprite sub-objects: a sprite of the frame from the
// sprite-frame cache, or null (logged) when the cache lacks it.
Node* createGafSprite(const std::string& frameName);

}  // namespace ve
