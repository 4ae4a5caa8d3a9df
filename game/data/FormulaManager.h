#pragma once

#include <map>
#include <memory>
#include <string>

// The named numeric variables that the data's formulas read, and their evaluation. The formula
// may hold time-interval blocks "{lo;hi}" that read 1 while lo < "GameTime" < hi and 0 otherwise.
class FormulaManager {
public:
    // Makes the instance (replacing any earlier one) and returns it.
    static FormulaManager* create();
    // The instance, or null before create().
    static FormulaManager* getInstance();
    static void resetInstance();

    void addVariable(const std::string& name, const double& value);
    void setVariableValue(const std::string& name, const double& value);
    // An unknown name is created with 0.
    double getValue(const std::string& name);
    bool existVariable(const std::string& name) const;
    bool removeVariable(const std::string& name);
    std::map<std::string, double> getVariables() const { return variables_; }
    const std::map<std::string, double>* getConstVariables() const { return &variables_; }

    // Throw std::domain_error with the evaluator's message when the formula cannot be evaluated.
    double computeFormula(const std::string& formula) const;
    // With the given variables; the interval blocks still read this manager's "GameTime".
    double computeFormula(const std::string& formula,
                          const std::map<std::string, double>& variables) const;

    // What the game's own callers use: a bad formula in the data is logged with its message and
    // counts as 0, so it never ends the program.
    double computeFormulaOrZero(const std::string& formula) const;
    double computeFormulaOrZero(const std::string& formula,
                                const std::map<std::string, double>& variables) const;

private:
    FormulaManager() = default;

    std::string replaceIntervalBlocks(const std::string& formula) const;

    std::map<std::string, double> variables_;
};
