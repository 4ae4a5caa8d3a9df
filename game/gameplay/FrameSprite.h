#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

// A sprite of a frame of the loaded sheets. A frame the sheets lack gives an empty sprite and a
// log line, so a widget built of frames never falls apart over one missing picture.
ve::Sprite* createFrameSprite(const std::string& frameName);
