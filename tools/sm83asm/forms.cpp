/*
 * Answers which encoding a mnemonic has for a given pair of operand shapes. The first lookup
 * builds a table from the text patterns of the shared opcode lists: each pattern is split into a
 * mnemonic and operands, each operand becomes a shape and an encoding, and the result is filed
 * under mnemonic and shapes. Later lookups only read it. A pattern that does not fit throws
 * std::logic_error from the lookup that triggered the build. The register and memory keyword
 * functions serve both the build and outside callers, so they must not use the table themselves.
 */
#include "tools/sm83asm/forms.h"

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/sm83_opcodes.h"
#include "tools/sm83asm/lexer.h"

namespace sm83asm {
namespace {

// The text must be lower case, because ieq() folds only its first argument.
struct Word { const char* text; Shape shape; };

constexpr Word kRegisters[] = {
    {"a", SH_A}, {"b", SH_B}, {"c", SH_C}, {"d", SH_D}, {"e", SH_E}, {"h", SH_H}, {"l", SH_L},
    {"af", SH_AF}, {"bc", SH_BC}, {"de", SH_DE}, {"hl", SH_HL}, {"sp", SH_SP},
    {"nz", SH_NZ}, {"z", SH_Z}, {"nc", SH_NC},
};

// HL+ and HLI share one shape, as do HL- and HLD, so either spelling finds the same form.
constexpr Word kMemory[] = {
    {"bc", SH_MEM_BC}, {"de", SH_MEM_DE}, {"hl", SH_MEM_HL}, {"hl+", SH_MEM_HLI},
    {"hli", SH_MEM_HLI}, {"hl-", SH_MEM_HLD}, {"hld", SH_MEM_HLD}, {"c", SH_MEM_C},
};

// Indexed by Shape, so the order must follow the enum; a missing entry would leave a null pointer
// at the end.
constexpr const char* kShapeNames[SH_COUNT] = {
    "", "n", "[n]", "SP+n", "A", "B", "C", "D", "E", "H", "L", "AF", "BC", "DE", "HL", "SP",
    "NZ", "Z", "NC", "[BC]", "[DE]", "[HL]", "[HL+]", "[HL-]", "[C]",
};

// One operand of a table pattern.
struct PatternOperand {
    // An operand whose enc stays None is fully fixed by the opcode, such as a register.
    Shape shape = SH_NONE;
    Enc enc = Enc::None;
    int literal = -1; // fixed number in the pattern (BIT 3,.. / RST 18H)
};

[[noreturn]] void table_error(const char* pattern, const char* why) {
    throw std::logic_error(std::string("sm83 opcode table: '") + pattern + "': " + why);
}

// Reads one operand as the opcode table spells it, in exact case and with round brackets. The
// placeholders are tested first, because "(a16)" would otherwise be looked up as a memory keyword
// and rejected.
PatternOperand parse_pattern_operand(std::string_view mnemonic, std::string_view op, const char* pattern) {
    PatternOperand r;
    if (op == "d8") { r.shape = SH_EXPR; r.enc = Enc::D8; return r; }
    if (op == "d16") { r.shape = SH_EXPR; r.enc = Enc::D16; return r; }
    if (op == "a16") { r.shape = SH_EXPR; r.enc = Enc::A16; return r; }
    // The same placeholder means a jump target for JR, which needs a displacement worked out, and
    // a plain signed number everywhere else.
    if (op == "r8") { r.shape = SH_EXPR; r.enc = mnemonic == "JR" ? Enc::Rel8 : Enc::S8; return r; }
    if (op == "(a16)") { r.shape = SH_MEM_EXPR; r.enc = Enc::A16; return r; }
    if (op == "(a8)") { r.shape = SH_MEM_EXPR; r.enc = Enc::A8; return r; }
    if (op == "SP+r8") { r.shape = SH_SP_EXPR; r.enc = Enc::S8; return r; }
    if (op.size() > 2 && op.front() == '(' && op.back() == ')') {
        r.shape = memory_shape(op.substr(1, op.size() - 2));
        if (r.shape == SH_NONE) table_error(pattern, "unknown memory operand");
        return r;
    }
    if (!op.empty() && is_digit(op[0])) {
        // Bit numbers are decimal; RST vectors are written as hex with an H suffix.
        bool hex = op.back() == 'H';
        std::string_view digits = hex ? op.substr(0, op.size() - 1) : op;
        int v = 0;
        for (char c : digits) {
            if (!is_hex_digit(c) || (!hex && !is_digit(c))) table_error(pattern, "bad number");
            // "3" gives 3, and "18H" gives 1 * 16 + 8 = 24 once its suffix is removed.
            v = v * (hex ? 16 : 10) + (is_digit(c) ? c - '0' : to_lower(c) - 'a' + 10);
        }
        r.shape = SH_EXPR;
        r.enc = Enc::Choice;
        r.literal = v;
        return r;
    }
    r.shape = register_shape(op);
    if (r.shape == SH_NONE) table_error(pattern, "unknown operand");
    return r;
}

// A Choice value takes no bytes of its own, since it is part of the opcode.
int operand_bytes(Enc e) {
    switch (e) {
    case Enc::D8: case Enc::A8: case Enc::Rel8: case Enc::S8: return 1;
    case Enc::D16: case Enc::A16: return 2;
    default: return 0;
    }
}

// Mnemonics get dense ids in order of first appearance. Each id owns a block of SH_COUNT *
// SH_COUNT index slots, which point into forms.
struct FormTable {
    std::vector<std::string> names;
    std::unordered_map<uint64_t, int> ids;
    std::vector<Form> forms;
    std::vector<int16_t> index; // [mnemonic][first][second] -> form, -1 none

    // With SH_COUNT at 25, mnemonic 2 with A (4) and n (1) lands in slot (2 * 25 + 4) * 25 + 1 =
    // 1351. The reference lasts only until intern() next grows the index.
    int16_t& slot(int m, Shape a, Shape b) { return index[(size_t(m) * SH_COUNT + a) * SH_COUNT + b]; }

    // Names must have one to eight characters to get a key of their own. Since the mnemonic is the
    // outermost dimension, growing the index leaves existing slots where they were.
    int intern(std::string_view name) {
        uint64_t key = pack_word(name);
        auto it = ids.find(key);
        if (it != ids.end()) return it->second;
        int id = int(names.size());
        names.emplace_back(name);
        ids.emplace(key, id);
        index.resize(names.size() * SH_COUNT * SH_COUNT, int16_t(-1));
        return id;
    }

    // Splits a pattern at its first space and then at commas. "LD A,(HL+)" gives "A" and "(HL+)";
    // a space after the comma would make the operand unknown.
    void add(const SM83OpInfo& info, uint8_t prefix, uint8_t opcode) {
        std::string_view text = info.mnemonic;
        if (text == "ILLEGAL" || text.substr(0, 6) == "PREFIX") return;
        size_t sp = text.find(' ');
        std::string_view mnem = text.substr(0, sp);
        PatternOperand ops[2];
        int n = 0;
        if (sp != std::string_view::npos) {
            std::string_view rest = text.substr(sp + 1);
            while (!rest.empty()) {
                size_t comma = rest.find(',');
                if (n == 2) table_error(info.mnemonic, "more than two operands");
                ops[n++] = parse_pattern_operand(mnem, rest.substr(0, comma), info.mnemonic);
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
        }
        Enc enc = Enc::None;
        int literal = -1;
        for (int i = 0; i < n; i++) {
            if (ops[i].enc == Enc::None) continue;
            // A Form has room for one encoded operand, so a pattern may carry only one, with the
            // other fixed by its shape.
            if (enc != Enc::None) table_error(info.mnemonic, "two expression operands");
            enc = ops[i].enc;
            literal = ops[i].literal;
        }
        int encoded = (prefix ? 2 : 1) + operand_bytes(enc);
        // Checks the pattern against the listed length, prefix included: LD A,(a16) is 1 + 2 = 3.
        // The one mismatch let through is a single spare byte on an instruction without an encoded
        // operand.
        if (encoded > info.length || (encoded < info.length && (enc != Enc::None || encoded + 1 != info.length)))
            table_error(info.mnemonic, "length does not match the operands");

        int m = intern(mnem);
        place(m, ops[0].shape, ops[1].shape, prefix, opcode, info, enc, literal);
        // An instruction longer than its operands (STOP) takes its spare byte
        // as an optional operand, so every byte pattern can be written.
        if (encoded < info.length && n == 0) place(m, SH_EXPR, SH_NONE, prefix, opcode, info, Enc::D8, -1);
    }

    // Files a form in its slot. A slot already in use accepts only another Choice with the same
    // prefix: BIT 0,B to BIT 7,B all have the shapes n and B, so they become one form with eight
    // value and opcode pairs.
    void place(int m, Shape a, Shape b, uint8_t prefix, uint8_t opcode, const SM83OpInfo& info, Enc enc, int literal) {
        int16_t& s = slot(m, a, b);
        if (s >= 0) {
            Form& f = forms[size_t(s)];
            if (enc != Enc::Choice || f.enc != Enc::Choice || f.choices == 8 || f.prefix != prefix)
                table_error(info.mnemonic, "two encodings for one form");
            f.choice_value[f.choices] = uint8_t(literal);
            f.choice_opcode[f.choices] = opcode;
            f.choices++;
            return;
        }
        Form f{};
        f.prefix = prefix;
        f.opcode = opcode;
        f.length = info.length;
        f.enc = enc;
        if (enc == Enc::Choice) {
            f.choices = 1;
            f.choice_value[0] = uint8_t(literal);
            f.choice_opcode[0] = opcode;
        }
        // Stored before the push, so it is the position the new form is about to take.
        s = int16_t(forms.size());
        forms.push_back(f);
    }

    FormTable() {
        for (int i = 0; i < 256; i++) add(SM83_OPCODES[i], 0, uint8_t(i));
        for (int i = 0; i < 256; i++) add(SM83_CB_OPCODES[i], 0xCB, uint8_t(i));
    }
};

// Built on first use, so it does not depend on the initialisation order of other static objects.
const FormTable& table() {
    static const FormTable t;
    return t;
}

} // namespace

// A word that is empty or longer than eight characters has no key and is rejected before the
// lookup. find_form() accepts the resulting -1 and returns null.
int mnemonic_id(std::string_view word) {
    const FormTable& t = table();
    uint64_t key = pack_word(word);
    if (!key) return -1;
    auto it = t.ids.find(key);
    return it == t.ids.end() ? -1 : it->second;
}

const char* mnemonic_name(int id) {
    const FormTable& t = table();
    return id >= 0 && size_t(id) < t.names.size() ? t.names[size_t(id)].c_str() : "?";
}

// Null means the instruction has no such operand combination. A returned pointer stays valid until
// the program ends, as the table does not change once built. Both shapes must be below SH_COUNT.
const Form* find_form(int mnemonic, Shape first, Shape second) {
    const FormTable& t = table();
    if (mnemonic < 0 || size_t(mnemonic) >= t.names.size()) return nullptr;
    int16_t s = t.index[(size_t(mnemonic) * SH_COUNT + first) * SH_COUNT + second];
    return s < 0 ? nullptr : &t.forms[size_t(s)];
}

Shape register_shape(std::string_view word) {
    if (word.empty() || word.size() > 2) return SH_NONE;
    for (const Word& w : kRegisters)
        if (ieq(word, w.text)) return w.shape;
    return SH_NONE;
}

// HLI and HLD are not registers, but inside brackets they are keywords, so a symbol with either
// name would be ambiguous there.
bool is_reserved_word(std::string_view word) {
    return register_shape(word) != SH_NONE || ieq(word, "hli") || ieq(word, "hld");
}

// Spaces must already be gone: "hl +" is not recognised.
Shape memory_shape(std::string_view inner) {
    if (inner.empty() || inner.size() > 3) return SH_NONE;
    for (const Word& w : kMemory)
        if (ieq(inner, w.text)) return w.shape;
    return SH_NONE;
}

const char* shape_name(Shape s) { return s < SH_COUNT ? kShapeNames[s] : "?"; }

} // namespace sm83asm
