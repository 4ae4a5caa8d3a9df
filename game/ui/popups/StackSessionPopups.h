#pragma once

#include "game/gameplay/SessionPopups.h"

// A session's pop-ups on the pop-up stack (`SplashLayersManager`, looked up when pushing: the
// root scene makes the stack after its screens).
SessionPopups stackSessionPopups();
