// Expressions, compiled to postfix form in a shared arena so that operands
// waiting for a later symbol cost no re-parsing. Constant parts fold at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sm83asm {

enum class Op : uint8_t {
    Const, Sym, Bank,                 // operands: value / symbol index
    Neg, Cpl, Not, Low, High,         // unary
    Mul, Div, Mod, Add, Sub, Shl, Shr,
    Lt, Le, Gt, Ge, Eq, Ne, And, Xor, Or, LAnd, LOr,
};

struct Node {
    Op op;
    int64_t value;
};

// A slice of the arena; count 0 means no expression.
struct Expr {
    uint32_t begin = 0;
    uint32_t count = 0;
};

// Turns names into symbol indices; local names are scoped by the caller.
class SymbolNames {
public:
    virtual bool intern(std::string_view name, uint32_t& index, std::string& error) = 0;
protected:
    ~SymbolNames() = default;
};

enum class Eval : uint8_t { Ok, Undefined, Failed };

struct EvalError {
    uint32_t symbol = 0;   // the undefined symbol (Undefined)
    std::string message;   // what went wrong (Failed); empty when already reported
};

// Values of symbols while evaluating.
class SymbolValues {
public:
    virtual Eval value(uint32_t symbol, int64_t& out, EvalError& error) = 0;
    virtual Eval bank(uint32_t symbol, int64_t& out, EvalError& error) = 0;
protected:
    ~SymbolValues() = default;
};

struct ExprPlace {
    int64_t address; // value of '$'
    int64_t bank;    // value of bank($)
};

// Parses all of text as one expression and appends it to the arena.
bool parse_expr(std::string_view text, const ExprPlace& here, std::vector<Node>& arena, SymbolNames& names,
                Expr& out, std::string& error);
// True when the expression folded to one number.
inline bool expr_constant(const std::vector<Node>& arena, Expr e, int64_t& value) {
    if (e.count != 1 || arena[e.begin].op != Op::Const) return false;
    value = arena[e.begin].value;
    return true;
}
Eval eval_expr(const std::vector<Node>& arena, Expr e, SymbolValues& values, std::vector<int64_t>& stack,
               int64_t& out, EvalError& error);

// "$1F" / "-$1F": how values appear in messages.
std::string format_value(int64_t v);

} // namespace sm83asm
