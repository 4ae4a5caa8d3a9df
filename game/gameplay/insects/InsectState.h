/*
 * Names the phases of an insect's life as explicit numbers.
 */
#pragma once

enum class InsectState {
    Creating = 0,
    Calm = 1,
    RespawnWaiting = 2,
    Flying = 3,
    FirstFlying = 4,
    Waiting = 5,
    DyingIncrease = 6,
    DyingSpray = 7,
};
