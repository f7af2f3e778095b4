// Instruction forms: the encodings of the shared opcode table, indexed by
// mnemonic and operand shapes. Built once from runtime/sm83_opcodes.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sm83asm {

// What an operand looks like, independent of any expression's value.
enum Shape : uint8_t {
    SH_NONE,
    SH_EXPR,     // n
    SH_MEM_EXPR, // [n]
    SH_SP_EXPR,  // SP+n
    SH_A, SH_B, SH_C, SH_D, SH_E, SH_H, SH_L,
    SH_AF, SH_BC, SH_DE, SH_HL, SH_SP,
    SH_NZ, SH_Z, SH_NC, // C doubles as the carry condition
    SH_MEM_BC, SH_MEM_DE, SH_MEM_HL, SH_MEM_HLI, SH_MEM_HLD, SH_MEM_C,
    SH_COUNT
};

// How the one expression operand of a form is encoded.
enum class Enc : uint8_t {
    None,
    D8,     // byte after the opcode, -128..255
    D16,    // little-endian word, -32768..65535
    A8,     // high-page address: $FF00-$FFFF or $00-$FF
    A16,    // address 0..$FFFF
    Rel8,   // JR target, stored as a displacement from the next instruction
    S8,     // signed byte -128..127 (ADD SP / SP+n)
    Choice, // the value selects the opcode itself (bit numbers, RST vectors)
};

struct Form {
    uint8_t prefix;   // 0xCB for the CB table, else 0
    uint8_t opcode;   // for Choice forms, the opcode of the first choice
    uint8_t length;   // bytes, prefix included
    Enc enc;
    uint8_t choices;  // Choice forms: number of entries below
    uint8_t choice_value[8];
    uint8_t choice_opcode[8];
};

// Mnemonic index (case-insensitive), or -1.
int mnemonic_id(std::string_view word);
const char* mnemonic_name(int id);
const Form* find_form(int mnemonic, Shape first, Shape second);

// Register and condition names outside brackets (A..L, AF..SP, NZ, Z, NC);
// SH_NONE for any other word.
Shape register_shape(std::string_view word);
// Words that cannot name a symbol: the register names, HLI and HLD.
bool is_reserved_word(std::string_view word);
// The keyword inside brackets ([BC], [HL+], [HLI], [C], ...), or SH_NONE.
Shape memory_shape(std::string_view inner_without_spaces);
// The operand as written in messages: "A", "[HL+]", "n", "[n]", "SP+n".
const char* shape_name(Shape s);

} // namespace sm83asm
