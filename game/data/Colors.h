/*
 * Provides one palette of compile-time colours, given as red, green, blue and alpha bytes, all
 * with alpha 255 and so fully opaque. They are static members, used without creating a Colors
 * object, and need no definition in a source file.
 */
#pragma once

#include "engine/math/Color.h"

// The colours shared by every screen.
struct Colors {
    static constexpr ve::Color4B BRIGHT_GREEN{134, 191, 13, 255};
    static constexpr ve::Color4B DARK_GREEN{1, 108, 80, 255};
    // Close to GREEN_BRIGHT_SALAD below, which has 2 less red and 14 more blue. They are separate
    // constants, so changing one leaves the other as it is.
    static constexpr ve::Color4B MONEY_GREEN{116, 255, 52, 255};
    static constexpr ve::Color4B GREEN_BRIGHT_SALAD{114, 255, 66, 255};
    static constexpr ve::Color4B YELLOW{253, 253, 0, 255};
    static constexpr ve::Color4B BROWN{231, 144, 49, 255};
    static constexpr ve::Color4B YELLOW_ORANGE{255, 199, 1, 255};
    static constexpr ve::Color4B BROWN_DARK{53, 49, 24, 255};
    static constexpr ve::Color4B BLUE_DARK{20, 72, 86, 255};
    static constexpr ve::Color4B BLUE_DARK_SCALE{23, 67, 102, 255};
    static constexpr ve::Color4B RED{255, 67, 0, 255};
    static constexpr ve::Color4B BURGUNDY{242, 90, 41, 255};
    static constexpr ve::Color4B PURPLE{113, 45, 164, 255};
    static constexpr ve::Color4B YELLOW_BRIGHT{254, 254, 121, 255};
    static constexpr ve::Color4B ACHIEVEMENTS_BROWN{192, 86, 68, 255};
    static constexpr ve::Color4B BRIGHT_BLUE{31, 145, 229, 255};
    static constexpr ve::Color4B POPUP_ORANGE{255, 154, 10, 255};
    static constexpr ve::Color4B POPUP_GRAY{151, 151, 151, 255};
    static constexpr ve::Color4B POPUP_YELLOW{252, 255, 0, 255};
    static constexpr ve::Color4B POPUP_BROWN{189, 114, 13, 255};
    static constexpr ve::Color4B ACHIEVEMENT_GREY{117, 118, 121, 255};
    static constexpr ve::Color4B ACHIEVEMENT_DARK_GREY{76, 76, 76, 255};
    // Differs from RED only by 2 units of green, 69 against 67, and has to be changed separately.
    static constexpr ve::Color4B BONUS_RED{255, 69, 0, 255};
    static constexpr ve::Color4B BONUS_DARK_RED{193, 37, 39, 255};
    static constexpr ve::Color4B TIMER_BROWN{255, 150, 8, 255};
    static constexpr ve::Color4B WATER{32, 133, 239, 255};
};
