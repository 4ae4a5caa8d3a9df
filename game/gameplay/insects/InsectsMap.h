#pragma once

#include <cstdint>
#include <map>

#include "engine/base/RefPtr.h"

class Insect;

// The session's insects by order number (1 to n without gaps), in key order.
using InsectsMap = std::map<uint16_t, ve::RefPtr<Insect>>;
