/*
 * Keeps one table of named numbers and evaluates formula texts against it or against a table given
 * by the caller. Evaluation has two stages: replaceIntervalBlocks first turns each time block into
 * a plain 1 or 0, then the calculator works out the remaining text. The single instance lives in
 * an InstanceSlot, so create() has to run before getInstance() is of use.
 */
#include "game/data/FormulaManager.h"

#include <locale>
#include <sstream>
#include <stdexcept>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Log.h"
#include "game/data/Calculator.h"

namespace {

constexpr const char* kTag = "FormulaManager";
constexpr const char* kGameTime = "GameTime";

// Read as a standard input stream reads a float (0 when it is not a number), in the C locale.
float readBound(const std::string& text) {
    std::istringstream stream(text);
    // The classic locale keeps '.' as the decimal point whatever the global locale is.
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    stream >> value;
    return value;
}

}  // namespace

FormulaManager* FormulaManager::create() {
    // The constructor is private, which std::make_unique could not call, hence the explicit new.
    ve::InstanceSlot<FormulaManager>::set(std::unique_ptr<FormulaManager>(new FormulaManager()));
    return getInstance();
}

FormulaManager* FormulaManager::getInstance() {
    return ve::InstanceSlot<FormulaManager>::get();
}

void FormulaManager::resetInstance() {
    ve::InstanceSlot<FormulaManager>::reset();
}

void FormulaManager::addVariable(const std::string& name, const double& value) {
    // Inserts or overwrites, just as setVariableValue does, so neither needs the name to be
    // present or absent beforehand.
    variables_[name] = value;
}

void FormulaManager::setVariableValue(const std::string& name, const double& value) {
    variables_[name] = value;
}

double FormulaManager::getValue(const std::string& name) {
    // The subscript inserts a missing name, so this method cannot be const, and existVariable
    // answers true for that name afterwards.
    return variables_[name];
}

bool FormulaManager::existVariable(const std::string& name) const {
    return variables_.count(name) != 0;
}

bool FormulaManager::removeVariable(const std::string& name) {
    return variables_.erase(name) != 0;
}

std::string FormulaManager::replaceIntervalBlocks(const std::string& formula) const {
    const auto gameTime = variables_.find(kGameTime);
    // Without a "GameTime" variable the time is 0, so "{-1;5}" reads 1 and "{0;5}" reads 0.
    const float time = gameTime == variables_.end() ? 0.0f : static_cast<float>(gameTime->second);
    std::string text = formula;
    // Each pass removes one '{' and puts in a digit, so searching again from the start comes to an
    // end.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{')) {
        const size_t close = text.find('}');
        const size_t separator = text.find(';', open);
        // A missing ';' is caught by the last test, because npos is larger than any position of
        // '}'. A '}' standing before the first '{' is rejected too.
        if (close == std::string::npos || close < open || separator > close) {
            throw std::domain_error(
                std::string("Invalid interval block in '").append(formula).append("'."));
        }
        const float low = readBound(text.substr(open + 1, separator - open - 1));
        const float high = readBound(text.substr(separator + 1, close - separator - 1));
        // Both bounds are exclusive: with "2*{10;20}" a time of 15 gives "2*1", while 10 or 20
        // gives "2*0".
        const char* const value = low < time && time < high ? "1" : "0";
        text = text.substr(0, open).append(value).append(text, close + 1);
    }
    return text;
}

double FormulaManager::computeFormula(const std::string& formula) const {
    return computeFormula(formula, variables_);
}

double FormulaManager::computeFormula(const std::string& formula,
                                      const std::map<std::string, double>& variables) const {
    // The temporary string behind c_str() lives until the end of this full expression, so it
    // outlasts the call.
    return calculator::calculate(replaceIntervalBlocks(formula).c_str(), &variables);
}

double FormulaManager::computeFormulaOrZero(const std::string& formula) const {
    return computeFormulaOrZero(formula, variables_);
}

double FormulaManager::computeFormulaOrZero(const std::string& formula,
                                            const std::map<std::string, double>& variables) const {
    try {
        // Only std::domain_error is turned into 0, whether it comes from a malformed block or from
        // the calculator; other exceptions pass through to the caller.
        return computeFormula(formula, variables);
    } catch (const std::domain_error& error) {
        ve::Log::error(kTag, "Formula \"%s\" cannot be evaluated: %s; it counts as 0",
                       formula.c_str(), error.what());
        return 0.0;
    }
}
