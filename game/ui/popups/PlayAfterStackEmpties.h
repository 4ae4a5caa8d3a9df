#pragma once

// Sends "on_play_after" once, the next time the pop-up stack empties. The listener belongs to no
// pop-up, so it outlives the offer that armed it (the offer leaves the stack first); arming it
// again while it waits keeps one.
class PlayAfterStackEmpties {
public:
    static void arm();
    static bool isArmed();
};
