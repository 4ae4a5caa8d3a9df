/*
 * Plain elapsed time and period; whoever holds it does the counting.
 */
#pragma once

struct SimpleTimer {
    float elapsed = 0;
    float period = 0;
};
