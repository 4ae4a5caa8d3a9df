/*
 * Evaluates one expression from the command line. The arguments after it become variables of the
 * FormulaManager first, then the expression is computed and printed. A malformed argument ends the
 * run with the usage text and status 2 before anything is computed.
 */
#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "game/data/FormulaManager.h"
#include "tools/velmora-data/Commands.h"

namespace {

int printFormulaUsage() {
    std::fprintf(stderr, "usage: velmora-data formula EXPR [NAME=VALUE ...] [--game-time T]\n");
    return 2;
}

// Accepts a number only if it fills the whole text: "1.5" gives 1.5, while "1.5x", "+1" and an
// empty text give nullopt.
std::optional<double> parseNumber(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int runFormula(const Arguments& arguments) {
    if (arguments.empty()) {
        return printFormulaUsage();
    }
    FormulaManager* formulas = FormulaManager::create();
    formulas->addVariable("GameTime", 0.0);
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--game-time") {
            const std::optional<double> time =
                i + 1 < arguments.size() ? parseNumber(arguments[++i]) : std::nullopt;
            if (!time) {
                return printFormulaUsage();
            }
            formulas->setVariableValue("GameTime", *time);
            continue;
        }
        // The first equals sign splits: "a=2" sets a to 2, "=2" fails for lack of a name, and
        // "a=b=2" fails because "b=2" is no number.
        const size_t equals = argument.find('=');
        const std::optional<double> value =
            equals == std::string::npos || equals == 0
                ? std::nullopt
                : parseNumber(std::string_view(argument).substr(equals + 1));
        if (!value) {
            return printFormulaUsage();
        }
        formulas->setVariableValue(argument.substr(0, equals), *value);
    }
    try {
        // Seventeen significant digits are enough to read the same double back.
        std::printf("%.17g\n", formulas->computeFormula(arguments[0]));
        return 0;
    } catch (const std::domain_error& error) {
        std::printf("%s\n", error.what());
        return 1;
    }
}
