/*
 * Turns expression text into postfix nodes and computes their values. parse_expr runs the
 * recursive Parser, which appends operands before their operators to an arena shared by all
 * expressions, and a failed parse cuts the arena back to its old length. An expression without
 * symbols is evaluated at once and replaced by a single constant. One with symbols keeps its nodes
 * until a caller passes them to eval_expr, which asks a SymbolValues object for each symbol or
 * bank it meets.
 */
#include "tools/sm83asm/expr.h"

#include <cstdio>

#include "tools/sm83asm/forms.h"
#include "tools/sm83asm/lexer.h"

namespace sm83asm {
namespace {

// Deep enough for any hand-written expression, shallow enough for the stack.
constexpr int kMaxNesting = 200;

// A higher prec binds tighter. The levels follow C, so "1 | 2 == 2" means 1 | (2 == 2).
struct BinaryOp { const char* text; uint8_t len; int prec; Op op; };

// Two-character operators first so that "<<" is not read as "<".
constexpr BinaryOp kBinary[] = {
    {"||", 2, 1, Op::LOr}, {"&&", 2, 2, Op::LAnd}, {"==", 2, 6, Op::Eq}, {"!=", 2, 6, Op::Ne},
    {"<=", 2, 7, Op::Le}, {">=", 2, 7, Op::Ge}, {"<<", 2, 8, Op::Shl}, {">>", 2, 8, Op::Shr},
    {"|", 1, 3, Op::Or}, {"^", 1, 4, Op::Xor}, {"&", 1, 5, Op::And}, {"<", 1, 7, Op::Lt},
    {">", 1, 7, Op::Gt}, {"+", 1, 9, Op::Add}, {"-", 1, 9, Op::Sub}, {"*", 1, 10, Op::Mul},
    {"/", 1, 10, Op::Div}, {"%", 1, 10, Op::Mod},
};

// Precedence climbing over one string. Each method returns false on failure, and its callers pass
// that straight up. Nodes come out in evaluation order: "1 + 2 * X" becomes 1, 2, X, Mul, Add.
class Parser {
public:
    Parser(std::string_view s, const ExprPlace& here, std::vector<Node>& arena, SymbolNames& names, std::string& error)
        : s_(s), here_(here), arena_(arena), names_(names), error_(error) {}

    // The whole text must be used up: "1 2" parses the 1, finds no operator and fails on the "2".
    bool run() {
        if (!binary(1, 0)) return false;
        pos_ = skip_space(s_, pos_);
        if (pos_ < s_.size()) return fail("unexpected '" + std::string(s_.substr(pos_)) + "' in expression");
        return true;
    }

    // Set by symbol() for plain names and for bank(label). '$' and bank($) leave it false, because
    // they are already numbers here, so parse_expr can fold them.
    bool has_symbols = false;

private:
    // The first message wins, so a precise error from a scanner or from the symbol table is not
    // replaced by a vaguer one on the way out.
    bool fail(std::string msg) {
        if (error_.empty()) error_ = std::move(msg);
        return false;
    }
    void emit(Op op, int64_t v = 0) { arena_.push_back(Node{op, v}); }

    // Skips spaces but leaves the operator itself unread, so a caller that finds it too weak can
    // leave it for an outer level.
    const BinaryOp* peek_binary() {
        pos_ = skip_space(s_, pos_);
        if (pos_ >= s_.size()) return nullptr;
        const char c = s_[pos_], next = pos_ + 1 < s_.size() ? s_[pos_ + 1] : '\0';
        for (const BinaryOp& b : kBinary)
            if (b.text[0] == c && (b.len == 1 || b.text[1] == next)) return &b;
        return nullptr;
    }

    // Parses operators of at least min_prec. The right side is parsed one level higher, which
    // makes equal operators group to the left: in "10 - 3 - 2" the inner call stops at the second
    // '-', giving 10, 3, Sub, 2, Sub = 5. Long chains loop here without adding depth.
    bool binary(int min_prec, int depth) {
        if (!unary(depth)) return false;
        while (const BinaryOp* b = peek_binary()) {
            if (b->prec < min_prec) break;
            pos_ += b->len;
            if (!binary(b->prec + 1, depth + 1)) return false;
            emit(b->op);
        }
        return true;
    }

    bool unary(int depth) {
        // Every recursive path comes through this function, so this one check bounds parentheses,
        // prefix operators and right operands alike.
        if (depth > kMaxNesting) return fail("expression nested too deeply");
        pos_ = skip_space(s_, pos_);
        if (pos_ >= s_.size()) return fail("expected an expression");
        char c = s_[pos_];
        Op op;
        switch (c) {
        case '-': op = Op::Neg; break;
        case '~': op = Op::Cpl; break;
        case '!': op = Op::Not; break;
        // A unary plus emits no node but still counts as a level of nesting.
        case '+': pos_++; return unary(depth + 1);
        default: return primary(depth);
        }
        pos_++;
        if (!unary(depth + 1)) return false;
        emit(op);
        return true;
    }

    bool expect(char c) {
        pos_ = skip_space(s_, pos_);
        if (pos_ >= s_.size() || s_[pos_] != c) return fail(std::string("expected '") + c + "' in expression");
        pos_++;
        return true;
    }

    // Relies on unary() having skipped spaces and checked that a character is left at pos_.
    bool primary(int depth) {
        char c = s_[pos_];
        if (c == '(') {
            pos_++;
            if (!binary(1, depth + 1)) return false;
            return expect(')');
        }
        // '$' is the current address unless a hex digit follows directly: "$-4" is four bytes
        // back, but "$A" is the number 10. The address is stored as a constant, so later
        // evaluation does not need to know the place.
        if (c == '$' && (pos_ + 1 >= s_.size() || !is_hex_digit(s_[pos_ + 1]))) {
            pos_++;
            emit(Op::Const, here_.address);
            return true;
        }
        if (is_digit(c) || c == '$' || c == '%') {
            int64_t v;
            // Position decides what '%' means. Where an operand is expected it starts a binary
            // number, while after an operand peek_binary() has already taken it as modulo, so "7
            // %10" is 7 modulo ten.
            if (c == '%' && (pos_ + 1 >= s_.size() || (s_[pos_ + 1] != '0' && s_[pos_ + 1] != '1')))
                return fail("expected an expression before '%'");
            if (!scan_number(s_, pos_, v, error_)) return false;
            emit(Op::Const, v);
            return true;
        }
        if (c == '\'') {
            int64_t v;
            if (!scan_char(s_, pos_, v, error_)) return false;
            emit(Op::Const, v);
            return true;
        }
        if (is_ident_start(c)) return name(depth);
        return fail("unexpected '" + std::string(s_.substr(pos_)) + "' in expression");
    }

    // low, high and bank are functions only when '(' follows, possibly after spaces; otherwise
    // they are ordinary symbol names.
    bool name(int depth) {
        size_t end = scan_ident(s_, pos_);
        std::string_view word = s_.substr(pos_, end - pos_);
        size_t after = skip_space(s_, end);
        bool call = after < s_.size() && s_[after] == '(';
        if (call && (ieq(word, "low") || ieq(word, "high"))) {
            pos_ = after + 1;
            if (!binary(1, depth + 1) || !expect(')')) return false;
            emit(ieq(word, "low") ? Op::Low : Op::High);
            return true;
        }
        // The argument is a label or '$', not an expression, because a bank belongs to a symbol
        // and cannot be recovered from a computed value.
        if (call && ieq(word, "bank")) {
            pos_ = skip_space(s_, after + 1);
            if (pos_ < s_.size() && s_[pos_] == '$' && (pos_ + 1 >= s_.size() || !is_hex_digit(s_[pos_ + 1]))) {
                pos_++;
                emit(Op::Const, here_.bank);
                return expect(')');
            }
            size_t e = scan_ident(s_, pos_);
            if (e == pos_) return fail("bank() takes a label name");
            uint32_t sym;
            if (!symbol(s_.substr(pos_, e - pos_), sym)) return false;
            pos_ = e;
            emit(Op::Bank, sym);
            return expect(')');
        }
        uint32_t sym;
        if (!symbol(word, sym)) return false;
        pos_ = end;
        emit(Op::Sym, sym);
        return true;
    }

    // Register names are refused before interning, so they never enter the symbol table from here.
    // The index returned in sym becomes the value of the Sym or Bank node.
    bool symbol(std::string_view word, uint32_t& sym) {
        if (is_reserved_word(word))
            return fail("register '" + std::string(word) + "' cannot be used in an expression");
        has_symbols = true;
        return names_.intern(word, sym, error_);
    }

    std::string_view s_;
    size_t pos_ = 0;
    ExprPlace here_;
    std::vector<Node>& arena_;
    SymbolNames& names_;
    std::string& error_;
};

// Folding needs no symbols: any lookup means the caller got it wrong.
class NoSymbols final : public SymbolValues {
public:
    Eval value(uint32_t, int64_t&, EvalError& e) override { e.message = "symbol in constant"; return Eval::Failed; }
    Eval bank(uint32_t, int64_t&, EvalError& e) override { e.message = "symbol in constant"; return Eval::Failed; }
};

// Wrapping arithmetic: listings never depend on overflow, but input must not
// be able to provoke undefined behaviour.
inline int64_t wrap(uint64_t v) { return int64_t(v); }

} // namespace

// The slice in out is meaningful only on success. Names interned before a failure are not
// withdrawn; only the arena is restored.
bool parse_expr(std::string_view text, const ExprPlace& here, std::vector<Node>& arena, SymbolNames& names,
                Expr& out, std::string& error) {
    error.clear();
    size_t begin = arena.size();
    Parser p(text, here, arena, names, error);
    if (!p.run()) {
        arena.resize(begin);
        if (error.empty()) error = "bad expression";
        return false;
    }
    out.begin = uint32_t(begin);
    out.count = uint32_t(arena.size() - begin);
    // Folding is all or nothing: "5 * 8 + 2" shrinks to one node, while "X + 2 * 3" keeps all
    // five. It also means "1 / 0" is rejected here, whereas "X / 0" fails only when evaluated.
    if (!p.has_symbols && out.count > 1) {
        NoSymbols none;
        std::vector<int64_t> stack;
        int64_t v;
        EvalError e;
        if (eval_expr(arena, out, none, stack, v, e) != Eval::Ok) {
            arena.resize(begin);
            error = e.message;
            return false;
        }
        // The constant takes the first slot of the old slice, so out.begin stays right.
        arena.resize(begin);
        arena.push_back(Node{Op::Const, v});
        out.count = 1;
    }
    return true;
}

// The slice must hold a complete expression, not the empty one with count 0, since the operators
// and the final read take values off the stack unchecked. On every return the stack is back at its
// starting height, and out is written only for Ok.
Eval eval_expr(const std::vector<Node>& arena, Expr e, SymbolValues& values, std::vector<int64_t>& stack,
               int64_t& out, EvalError& error) {
    // Symbol values may evaluate other expressions on the same stack, so this
    // evaluation works above the stack's current top.
    const size_t base = stack.size();
    for (uint32_t i = 0; i < e.count; i++) {
        const Node& n = arena[e.begin + i];
        switch (n.op) {
        case Op::Const: stack.push_back(n.value); continue;
        case Op::Sym:
        case Op::Bank: {
            int64_t v = 0;
            Eval r = n.op == Op::Sym ? values.value(uint32_t(n.value), v, error)
                                     : values.bank(uint32_t(n.value), v, error);
            if (r != Eval::Ok) { stack.resize(base); return r; }
            stack.push_back(v);
            continue;
        }
        // Negating as unsigned keeps the lowest 64-bit value defined; it comes out unchanged.
        case Op::Neg: stack.back() = wrap(0 - uint64_t(stack.back())); continue;
        case Op::Cpl: stack.back() = ~stack.back(); continue;
        case Op::Not: stack.back() = !stack.back(); continue;
        case Op::Low: stack.back() = stack.back() & 0xFF; continue;
        // Bits 8-15 only: $1234 gives $12, and -1 gives $FF.
        case Op::High: stack.back() = (stack.back() >> 8) & 0xFF; continue;
        default: break;
        }
        // The right operand was pushed last, so it comes off first. The left one stays in place
        // and is overwritten by the result.
        int64_t b = stack.back();
        stack.pop_back();
        int64_t& a = stack.back();
        switch (n.op) {
        case Op::Mul: a = wrap(uint64_t(a) * uint64_t(b)); break;
        case Op::Div:
        case Op::Mod:
            if (b == 0) { stack.resize(base); error.message = "division by zero"; return Eval::Failed; }
            // Dividing the lowest 64-bit value by -1 overflows in C++, so -1 is handled apart; its
            // remainder is 0 for any dividend. Other divisions truncate towards zero: -7 / 2 is -3
            // and -7 % 2 is -1.
            if (b == -1) a = n.op == Op::Div ? wrap(0 - uint64_t(a)) : 0;
            else a = n.op == Op::Div ? a / b : a % b;
            break;
        case Op::Add: a = wrap(uint64_t(a) + uint64_t(b)); break;
        case Op::Sub: a = wrap(uint64_t(a) - uint64_t(b)); break;
        case Op::Shl:
        case Op::Shr:
            // C++ leaves shifts by a negative count or by 64 and more undefined. Within the range,
            // the right shift keeps the sign: -8 >> 1 is -4.
            if (b < 0 || b > 63) {
                stack.resize(base);
                error.message = "shift count " + std::to_string(b) + " is not 0-63";
                return Eval::Failed;
            }
            a = n.op == Op::Shl ? wrap(uint64_t(a) << b) : a >> b;
            break;
        case Op::Lt: a = a < b; break;
        case Op::Le: a = a <= b; break;
        case Op::Gt: a = a > b; break;
        case Op::Ge: a = a >= b; break;
        case Op::Eq: a = a == b; break;
        case Op::Ne: a = a != b; break;
        case Op::And: a &= b; break;
        case Op::Xor: a ^= b; break;
        case Op::Or: a |= b; break;
        // Both sides have been evaluated by now, so there is no short circuit: "0 && 1 / 0" still
        // fails, and so does an undefined symbol on either side.
        case Op::LAnd: a = a && b; break;
        case Op::LOr: a = a || b; break;
        default: break;
        }
    }
    out = stack.back();
    stack.resize(base);
    return Eval::Ok;
}

// The sign is written before the '$', and the magnitude is taken as unsigned so that the lowest
// value prints too. The longest result is 18 characters.
std::string format_value(int64_t v) {
    char buf[32];
    if (v < 0) std::snprintf(buf, sizeof buf, "-$%llX", (unsigned long long)(0 - uint64_t(v)));
    else std::snprintf(buf, sizeof buf, "$%llX", (unsigned long long)v);
    return buf;
}

} // namespace sm83asm
