#pragma once

#include <map>
#include <memory>
#include <queue>
#include <string>

// One token of an expression in reverse Polish order: a number or an operator text.
class TokenBase {
public:
    virtual ~TokenBase() = default;
};

template <typename T>
class Token : public TokenBase {
public:
    explicit Token(T value) : value(std::move(value)) {}
    T value;
};

using TokenQueue = std::queue<std::unique_ptr<TokenBase>>;
using FormulaVariableMap = std::map<std::string, double>;

// The expression evaluator of data formulas: a shunting-yard conversion to reverse Polish order,
// then a stack evaluation over doubles. Every error throws std::domain_error with its message.
// Its rules are kept exactly, quirks included, because the data's formulas rely on them: a sign
// where an operand is expected gets a 0 on its left, a name ends at a digit, all operators are
// left-associative and the result is the last value left on the stack.
class calculator {
public:
    static double calculate(const char* expression, const FormulaVariableMap* variables);
    static TokenQueue toRPN(const char* expression, const FormulaVariableMap* variables,
                            const std::map<std::string, int>& precedence);
};
