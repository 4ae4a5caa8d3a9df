/*
 * Keeps the GAF file names as compile-time constants, so a misspelt constant fails to build
 * instead of failing to load.
 */
#pragma once

// GAF animation files under "Animations/", preloaded with the settings.
struct Animations {
    static constexpr const char* SNOWFLAKE_BIG = "snowflake_big.gaf";
    static constexpr const char* SNOWFLAKE_SMALL = "snowflake_small.gaf";
    static constexpr const char* SMOKE = "smoke.gaf";
    static constexpr const char* NITRO = "nitro.gaf";
    static constexpr const char* ADD_NECTAR = "add_nectar.gaf";
    static constexpr const char* ARMOR_APPEAR = "armor_appear.gaf";
    static constexpr const char* LAMP = "lamp.gaf";
    static constexpr const char* HEART = "heart.gaf";
    // The file says "mini", not "little": file names cannot be derived from the constants.
    static constexpr const char* HEART_LITTLE = "heart_mini.gaf";
};
