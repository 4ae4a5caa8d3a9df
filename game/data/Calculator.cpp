/*
 * Evaluates a formula text in two passes. The first turns it into a queue of numbers and operators
 * in reverse Polish order, replacing variables by their values on the way; the second runs that
 * queue over a stack of doubles. Operator names are not checked during conversion, so an unknown
 * one surfaces only when it is applied. No state is kept between calls except the constant locale
 * and precedence table.
 */
#include "game/data/Calculator.h"

#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stack>
#include <stdexcept>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isNameCharacter(char c) {
    return isLetter(c) || c == '_';
}
// Whatever is left over counts as an operator, including '.' and non-ASCII bytes. Excluding '\0'
// makes the operator scan stop at the end of the text.
bool isOperatorCharacter(char c) {
    return c != '\0' && !isSpace(c) && !isDigit(c) && !isNameCharacter(c) && c != '(' && c != ')';
}

const char* skipSpaces(const char* text) {
    while (isSpace(*text)) {
        ++text;
    }
    return text;
}

// The standard C conversion, but never with the user's decimal separator.
double readNumber(const char* text, const char** end) {
    // Created once and kept for the life of the process. Under a locale with a decimal comma,
    // plain strtod would stop at the point and read "2.5" as 2.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    char* numberEnd = nullptr;
    const double value = ::strtod_l(text, &numberEnd, cLocale);
    *end = numberEnd;
    return value;
}

int precedenceOf(const std::map<std::string, int>& precedence, const std::string& op) {
    const auto found = precedence.find(op);
    // An unknown operator gets 0, below the real operators but above the -1 of "(", so it can
    // never pop an open parenthesis.
    return found == precedence.end() ? 0 : found->second;
}

const std::map<std::string, int>& precedenceTable() {
    static const std::map<std::string, int> table{{"(", -1}, {"<<", 1}, {">>", 1},
                                                  {"+", 2},  {"-", 2},  {"*", 3},
                                                  {"/", 3},  {"%", 3},  {"^", 4}};
    return table;
}

int32_t integerPart(double value, const std::string& op) {
    const double truncated = std::trunc(value);
    // Written as a negated range test so that NaN, which fails every comparison, is rejected as
    // well; casting such values to int32_t would be undefined.
    if (!(truncated >= std::numeric_limits<int32_t>::min() &&
          truncated <= std::numeric_limits<int32_t>::max())) {
        throw std::domain_error("Operand out of integer range for '" + op + "'.");
    }
    return static_cast<int32_t>(truncated);
}

int32_t shiftCount(double value, const std::string& op) {
    const int32_t count = integerPart(value, op);
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so only 0 to 31
    // pass.
    if (count < 0 || count > 31) {
        throw std::domain_error("Shift count out of range for '" + op +
                                "': " + std::to_string(count) + ".");
    }
    return count;
}

double apply(const std::string& op, double left, double right) {
    if (op == "+") {
        return left + right;
    }
    if (op == "-") {
        return left - right;
    }
    if (op == "*") {
        return left * right;
    }
    if (op == "/") {
        // Floating-point division: a zero divisor gives an infinity or NaN and does not throw,
        // unlike '%'.
        return left / right;
    }
    if (op == "%") {
        const int32_t divisor = integerPart(right, op);
        if (divisor == 0) {
            throw std::domain_error("Division by zero in '%'.");
        }
        // Both operands lose their fraction first, so 7.9 % 2.5 is 7 % 2 = 1, and the sign follows
        // the left one: -7 % 3 is -1. The 64-bit dividend keeps the smallest int32_t % -1 from
        // overflowing.
        return static_cast<double>(static_cast<int64_t>(integerPart(left, op)) % divisor);
    }
    if (op == "^") {
        return std::pow(left, right);
    }
    if (op == "<<") {
        const int32_t count = shiftCount(right, op);
        // Shifting as unsigned lets bits drop off the top without signed overflow; 1 << 31 comes
        // out as -2147483648.
        return static_cast<double>(
            static_cast<int32_t>(static_cast<uint32_t>(integerPart(left, op)) << count));
    }
    if (op == ">>") {
        const int32_t count = shiftCount(right, op);
        return static_cast<double>(integerPart(left, op) >> count);
    }
    throw std::domain_error("Unknown operator: '" + op + "'.");
}

}  // namespace

// The expression must be a null-terminated string; variables may be null as long as no name occurs
// in it. For "2+3*4" the queue becomes 2 3 4 * +, because '*' binds tighter and is still on top of
// the operator stack when the text ends.
TokenQueue calculator::toRPN(const char* expression, const FormulaVariableMap* variables,
                             const std::map<std::string, int>& precedence) {
    TokenQueue queue;
    std::stack<std::string> operators;
    // True while an operand is expected, hence at the start. Parentheses leave it unchanged, so
    // the sign in "2*(-3)" is still seen as unary.
    bool lastTokenWasOperator = true;
    const char* cursor = skipSpaces(expression);
    while (*cursor != '\0') {
        if (isDigit(*cursor)) {
            queue.push(std::make_unique<Token<double>>(readNumber(cursor, &cursor)));
            lastTokenWasOperator = false;
        } else if (isNameCharacter(*cursor)) {
            const char* nameEnd = cursor;
            while (isNameCharacter(*nameEnd)) {
                ++nameEnd;
            }
            const std::string name(cursor, nameEnd);
            cursor = nameEnd;
            if (variables == nullptr) {
                throw std::domain_error("Detected variable, but the variable map is null.");
            }
            const auto found = variables->find(name);
            if (found == variables->end()) {
                throw std::domain_error("Unable to find the variable '" + name + "'.");
            }
            queue.push(std::make_unique<Token<double>>(found->second));
            lastTokenWasOperator = false;
        } else if (*cursor == '(') {
            operators.push("(");
            ++cursor;
        } else if (*cursor == ')') {
            // Flushes the operators of this group down to its "(", which is then dropped and never
            // reaches the queue.
            while (!operators.empty() && operators.top() != "(") {
                queue.push(std::make_unique<Token<std::string>>(operators.top()));
                operators.pop();
            }
            if (operators.empty()) {
                throw std::domain_error("Mismatched ')'.");
            }
            operators.pop();
            ++cursor;
        } else {
            const char* operatorEnd = cursor + 1;
            // Neighbouring operator characters form one token, which is how "<<" is read. It also
            // means "2*-3" yields the operator "*-", which apply rejects, while "2*(-3)" is read
            // as separate ones.
            while (isOperatorCharacter(*operatorEnd)) {
                ++operatorEnd;
            }
            const std::string op(cursor, operatorEnd);
            cursor = operatorEnd;
            if (lastTokenWasOperator) {
                if (op != "-" && op != "+") {
                    throw std::domain_error("Unrecognized unary operator: '" + op + "'.");
                }
                // The zero turns a sign into a binary operation: "-3+5" is queued as 0 3 - 5 +,
                // giving 2.
                queue.push(std::make_unique<Token<double>>(0.0));
            }
            while (!operators.empty() &&
                   precedenceOf(precedence, op) <= precedenceOf(precedence, operators.top())) {
                queue.push(std::make_unique<Token<std::string>>(operators.top()));
                operators.pop();
            }
            operators.push(op);
            lastTokenWasOperator = true;
        }
        cursor = skipSpaces(cursor);
    }
    // An unclosed "(" is moved to the queue here too and makes the evaluation throw, since it is
    // no operator apply knows.
    while (!operators.empty()) {
        queue.push(std::make_unique<Token<std::string>>(operators.top()));
        operators.pop();
    }
    return queue;
}

double calculator::calculate(const char* expression, const FormulaVariableMap* variables) {
    TokenQueue queue = toRPN(expression, variables, precedenceTable());
    std::stack<double> values;
    while (!queue.empty()) {
        // Ownership is taken before the pop, which would otherwise destroy the token while it is
        // still in use.
        const std::unique_ptr<TokenBase> token = std::move(queue.front());
        queue.pop();
        if (const auto* number = dynamic_cast<const Token<double>*>(token.get())) {
            values.push(number->value);
        } else if (const auto* op = dynamic_cast<const Token<std::string>*>(token.get())) {
            if (values.size() < 2) {
                throw std::domain_error("Invalid equation.");
            }
            // The right operand was pushed last, so it comes off first; swapping the two would
            // turn "8-3" into 3-8.
            const double right = values.top();
            values.pop();
            const double left = values.top();
            values.pop();
            values.push(apply(op->value, left, right));
        } else {
            throw std::domain_error("Invalid token.");
        }
    }
    // Reached with no values for an empty or blank expression, and for "()".
    if (values.empty()) {
        throw std::domain_error("Empty equation.");
    }
    return values.top();
}
