/*
 * Evaluates the formula language of the game's data through FormulaManager and
 * calculator::calculate, mostly from one table of formulas with their expected values or error
 * messages. Interval blocks such as {0;10} are first replaced by 0 or 1 according to the manager's
 * "GameTime"; the remaining text is then calculated with either the manager's variables or a map
 * passed by the caller. Errors come out as std::domain_error, except through computeFormulaOrZero,
 * which logs them and returns 0.
 */
#include "game/data/FormulaManager.h"

#include <gtest/gtest.h>

#include <locale>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "game/data/Calculator.h"

namespace {

// Each test gets a new manager, so variables set in one do not reach the next.
class FormulaManagerTest : public ::testing::Test {
protected:
    void SetUp() override { formulas_ = FormulaManager::create(); }
    void TearDown() override { FormulaManager::resetInstance(); }

    // Borrowed: the singleton owns the manager, and the pointer is stale after resetInstance or
    // another create.
    FormulaManager* formulas_ = nullptr;
};

// A row with a value must evaluate to it. A row with nullopt must throw, and its message is
// compared in full.
struct FormulaCase {
    const char* formula;
    double gameTime;
    std::map<std::string, double> variables;
    std::optional<double> value;  // or else the message
    const char* message = "";
};

// Some results follow from the rules in ways that surprise. "2 * -3" becomes 2 * 0 - 3, which is
// -3, while "2*-3" without the space reads "*-" as one unknown operator. "-7%3" is 0 - (7 % 3) =
// -1. "1+1<<2" adds first: 2 << 2 = 8. "7%0.5" divides by zero because 0.5 is cut to 0. "Bee2"
// leaves 7 and then 2, and the last one counts.
const FormulaCase kCases[] = {
    // Interval blocks: strict on both ends, against "GameTime" in single precision.
    {"5*{0;10}", 10, {}, 0},
    {"5*{0;10.5}", 10, {}, 5},
    {"{10;20}", 10, {}, 0},
    {"{9.5;20}+{0;1}", 10, {}, 1},
    {"{lo;20}", 10, {}, 1},  // a bound that is not a number reads 0
    {"{ 0.1 ; 0.2 }", 0.15, {}, 1},
    {"{0;10", 5, {}, std::nullopt, "Invalid interval block in '{0;10'."},
    {"{0 10}", 5, {}, std::nullopt, "Invalid interval block in '{0 10}'."},
    // Precedence and associativity: every operator is left-associative, "^" too.
    {"2+3*4", 0, {}, 14},
    {"(2+3)*4", 0, {}, 20},
    {"2^3^2", 0, {}, 64},
    {"10-4-3", 0, {}, 3},
    {"1+1<<2", 0, {}, 8},
    {"  2 +  3 ", 0, {}, 5},
    {"1e3/8", 0, {}, 125},
    {"7/2", 0, {}, 3.5},
    // Integer operators work on the integer parts (truncated toward zero) as 32-bit integers.
    {"7%3", 0, {}, 1},
    {"7.9%3.2", 0, {}, 1},
    {"-7%3", 0, {}, -1},
    {"1<<4", 0, {}, 16},
    {"1<<31", 0, {}, -2147483648.0},
    {"-16>>2", 0, {}, -4},
    {"7%0.5", 0, {}, std::nullopt, "Division by zero in '%'."},
    {"1<<32", 0, {}, std::nullopt, "Shift count out of range for '<<': 32."},
    {"1<< -1", 0, {}, std::nullopt, "Shift count out of range for '<<': -1."},
    {"4>>40", 0, {}, std::nullopt, "Shift count out of range for '>>': 40."},
    {"1e10%3", 0, {}, std::nullopt, "Operand out of integer range for '%'."},
    // The sign rule: a "-" or "+" where an operand is expected gets a 0 on its left.
    {"-3+5", 0, {}, 2},
    {"(-x)", 0, {{"x", 4}}, -4},
    {"2 * -3", 0, {}, -3},
    {"2 * -3 + 1", 0, {}, -2},
    {"+2", 0, {}, 2},
    {"2*-3", 0, {}, std::nullopt, "Unknown operator: '*-'."},
    {"*3", 0, {}, std::nullopt, "Unrecognized unary operator: '*'."},
    {"3+", 0, {}, std::nullopt, "Invalid equation."},
    // Variables: names run over letters and "_"; a digit ends a name.
    {"Number_Bee*2+GameTime", 1.5, {{"Number_Bee", 3}, {"GameTime", 1.5}}, 7.5},
    {"Bee2", 0, {{"Bee", 7}}, 2},
    {"x+1", 0, {{"y", 1}}, std::nullopt, "Unable to find the variable 'x'."},
    // The last value left on the stack is the result.
    {"2 3", 0, {}, 3},
    // Unmatched brackets and empty formulas.
    {"(2+3)*(4", 0, {}, std::nullopt, "Unknown operator: '('."},
    {"((2)", 0, {}, std::nullopt, "Invalid equation."},
    {"2)", 0, {}, std::nullopt, "Mismatched ')'."},
    {"", 0, {}, std::nullopt, "Empty equation."},
    {"   ", 0, {}, std::nullopt, "Empty equation."},
    {"{0;1}{0;1}", 5, {}, 0},  // blocks side by side read as the number 00
};

TEST_F(FormulaManagerTest, EvaluatesTheDataFormulas) {
    for (const FormulaCase& formulaCase : kCases) {
        SCOPED_TRACE(formulaCase.formula);
        // Set on the manager because blocks read the time there. A row whose formula also uses
        // GameTime as a variable has to list it in its own map.
        formulas_->setVariableValue("GameTime", formulaCase.gameTime);
        if (formulaCase.value) {
            EXPECT_DOUBLE_EQ(formulas_->computeFormula(formulaCase.formula, formulaCase.variables),
                             *formulaCase.value);
            continue;
        }
        try {
            formulas_->computeFormula(formulaCase.formula, formulaCase.variables);
            // Records a failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const std::domain_error& error) {
            EXPECT_STREQ(error.what(), formulaCase.message);
        }
    }
}

// A null map is an error only once a variable turns up; a formula of plain numbers does not need
// one.
TEST_F(FormulaManagerTest, AVariableWithoutAMapIsAnError) {
    try {
        calculator::calculate("x+1", nullptr);
        ADD_FAILURE() << "no error";
    } catch (const std::domain_error& error) {
        EXPECT_STREQ(error.what(), "Detected variable, but the variable map is null.");
    }
    EXPECT_DOUBLE_EQ(calculator::calculate("1+1", nullptr), 2);
}

TEST_F(FormulaManagerTest, UsesItsOwnVariablesAndTheirGameTime) {
    formulas_->addVariable("GameTime", 10);
    formulas_->addVariable("SatietyMax", 40);
    // Adding a name again replaces its value: the formula below sees 50, not 40.
    formulas_->addVariable("SatietyMax", 50);
    EXPECT_DOUBLE_EQ(formulas_->computeFormula("SatietyMax*{0;11}"), 50);
    // Another variable map: the blocks still read the manager's "GameTime".
    EXPECT_DOUBLE_EQ(formulas_->computeFormula("{0;11}", {{"GameTime", 20}}), 1);
}

// Reading an unknown variable creates it with the value 0, so getValue changes the map. That is
// why two variables are counted after only one was set.
TEST_F(FormulaManagerTest, UnknownVariablesAreCreatedWhenReadOrSet) {
    EXPECT_FALSE(formulas_->existVariable("PlantJerkTime"));
    EXPECT_DOUBLE_EQ(formulas_->getValue("PlantJerkTime"), 0);
    EXPECT_TRUE(formulas_->existVariable("PlantJerkTime"));
    formulas_->setVariableValue("NumberBeeOnScreen", 2);
    EXPECT_EQ(formulas_->getVariables().at("NumberBeeOnScreen"), 2);
    EXPECT_EQ(formulas_->getConstVariables()->size(), 2u);
    EXPECT_TRUE(formulas_->removeVariable("PlantJerkTime"));
    // False the second time, as the name is already gone.
    EXPECT_FALSE(formulas_->removeVariable("PlantJerkTime"));
}

// The variant for callers that cannot handle an exception. The log line carries both the formula
// and the reason, which is the only way to tell a failed formula from one that really gives 0.
TEST_F(FormulaManagerTest, TheGamesCallersCountABadFormulaAsZero) {
    ve::ScopedLogCapture log;
    EXPECT_DOUBLE_EQ(formulas_->computeFormulaOrZero("3+"), 0);
    EXPECT_TRUE(log.contains("Formula \"3+\" cannot be evaluated: Invalid equation."));
    EXPECT_DOUBLE_EQ(formulas_->computeFormulaOrZero("3+4"), 7);
}

// A facet that makes streams using this locale expect a comma as the decimal point.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(FormulaManagerTest, NumbersDoNotDependOnTheUsersLocale) {
    // The new locale takes ownership of the facet and deletes it. The previous global locale is
    // kept to be put back.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    formulas_->setVariableValue("GameTime", 10);
    // Both decimals matter. Read up to the point, "10.5" would become 10, and since the end is
    // exclusive the block would be 0 at time 10; "2.5" would become 2.
    const double value = formulas_->computeFormula("2.5*{0;10.5}");
    // Restored before the check, so that a failure is reported, and later tests run, under the
    // usual locale.
    std::locale::global(previous);
    EXPECT_DOUBLE_EQ(value, 2.5);
}

TEST_F(FormulaManagerTest, CreateReplacesTheInstance) {
    formulas_->addVariable("GameTime", 3);
    // The first manager is gone after this call, so formulas_ must not be used again until it is
    // pointed at the new one.
    FormulaManager* second = FormulaManager::create();
    EXPECT_EQ(FormulaManager::getInstance(), second);
    EXPECT_FALSE(second->existVariable("GameTime"));
    formulas_ = second;
}

}  // namespace
