// The evaluator of data formulas: any text either evaluates or throws its std::domain_error.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/data/Calculator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string expression(reinterpret_cast<const char*>(data), size);
    static const FormulaVariableMap variables = {
        {"GameTime", 12.5}, {"Speed", 3}, {"Level", 7}, {"Bee", 2}, {"Zero", 0}};
    try {
        calculator::calculate(expression.c_str(), &variables);
    } catch (const std::domain_error&) {
    }
    return 0;
}
