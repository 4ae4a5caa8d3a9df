#pragma once

#include "game/gameplay/session/SessionPopups.h"

// A session's pop-ups on the pop-up stack (`SplashLayersManager`, looked up when pushing: the
// root scene makes the stack after its screens). The game's screen list hands them to the
// gameplay layer.
SessionPopups stackSessionPopups();
