#pragma once

#include <cstdint>

namespace Data {

// Global z-orders: higher values are drawn over lower ones.
struct GlobalZOrder {
    static constexpr int16_t uiLayer = 13;
    static constexpr int16_t uiDebugLayer = 10;

    struct HeadLayer {
        static constexpr int16_t plant = 11;
        // The background planes from the nearest (9) to the farthest (1).
        static constexpr int16_t backgroundFirstPlan = 9;
        static constexpr int16_t backgroundSecondPlan = 7;
        static constexpr int16_t backgroundThirdPlan = 5;
        static constexpr int16_t backgroundFourthPlan = 3;
        static constexpr int16_t backgroundFivethPlan = 1;
        static constexpr int16_t achievementsLayer = 12;
        static constexpr int16_t satietyScale = 12;
        static constexpr int16_t scorerWidget = 12;
        static constexpr int16_t timerWidget = 12;
        static constexpr int16_t levelWidget = 12;
    };
};

}  // namespace Data
