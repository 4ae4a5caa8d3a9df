#pragma once

// Names of the formula variables that the plant and the satiety scale keep current.
struct FormulaVariables {
    static constexpr const char* SATIETY_MIN = "SatietyMin";
    static constexpr const char* SATIETY_MAX = "SatietyMax";
    static constexpr const char* SATIETY_CURRENT = "SatietyCurrent";
};
