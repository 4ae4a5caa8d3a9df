#pragma once

#include <string>

// A range given by two formulas, its minimum and its maximum.
struct FormulaInterval {
    std::string min;
    std::string max;
};
