#pragma once

namespace ve {
class Director;
}

// The game's frame clock on the engine: installs a FixedStepClock as the director's frame
// stepper. The clock lives to the end of the process; its "CHANGE_FPS" listener is added on the
// first frame and nothing ever switches the fixed step off.
class FixedStepMode {
public:
    static void install(ve::Director* director);
};
