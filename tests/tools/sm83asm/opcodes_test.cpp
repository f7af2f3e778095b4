// Every opcode through the disassembler and back through the assembler, and
// the spellings the assembler accepts beyond the disassembler's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "runtime/sm83_disasm.h"
#include "tools/sm83asm/sm83asm.h"

namespace {

// Checks the SM83 disassembler and assembler against each other, then each against hand-written
// encodings. every_opcode() builds instructions with their addresses and disassembled text; the
// round-trip test assembles that text as one program, compares the bytes and disassembles them
// again. Since a matching pair of mistakes could pass a round trip, the two table tests pin source
// text to bytes and bytes to text independently. Relative jumps print absolute targets, so listing
// addresses and assembly origin must agree.
constexpr uint16_t kOrg = 0x4100;
// Works out to 0x4100: bank 1 starts at image offset 0x4000 and is addressed from $4000, so offset
// and address coincide here.
constexpr size_t kOrgOffset = 1 * 0x4000 + (kOrg - 0x4000); // bank 1 in the image

sm83asm::Options small_image() {
    sm83asm::Options o;
    // Two 16 KiB banks, the least that holds bank 1.
    o.rom_size = 0x8000;
    return o;
}

struct Instr {
    std::vector<uint8_t> bytes;
    uint16_t address;
    std::string text;
};

// All 256 base opcodes (unused ones as DB), all 256 CB forms, and STOP with a
// non-zero spare byte, laid out one after another from kOrg.
std::vector<Instr> every_opcode() {
    std::vector<Instr> out;
    uint16_t addr = kOrg;
    auto add = [&](std::vector<uint8_t> b) {
        // The text is made with the address before it advances; a JR decoded at any other address
        // would name a different target and reassemble to another displacement.
        Instr i{b, addr, sm83_disasm_string(b.data(), b.size(), addr, SM83_DISASM_BRACKETS)};
        addr = uint16_t(addr + b.size());
        out.push_back(std::move(i));
    };
    for (int op = 0; op < 256; op++) {
        // The prefix is no instruction by itself; the second loop supplies it with each possible
        // second byte.
        if (op == 0xCB) continue;
        std::vector<uint8_t> b{uint8_t(op)};
        // Operand bytes chosen so that signed forms go negative and words are not symmetric.
        for (int k = 1; k < SM83_OPCODES[op].length; k++) b.push_back(uint8_t(k == 1 ? 0xF3 - op % 7 : 0x5A));
        // Plain STOP stands for 10 00, so the general operand pattern is replaced here. The
        // non-zero spare byte is a separate entry at the end, whose text has to preserve 0x42 to
        // survive the round trip.
        if (op == 0x10) b[1] = 0x00;
        add(b);
    }
    for (int op = 0; op < 256; op++) add({0xCB, uint8_t(op)});
    add({0x10, 0x42});
    return out;
}

TEST(Sm83Opcodes, EveryOpcodeRoundTrips) {
    const std::vector<Instr> all = every_opcode();
    for (bool lower : {false, true}) {
        // The origin repeats kOrg by hand; change both together, or the jump displacements and the
        // offsets read below no longer match.
        std::string src = ".bank 1\n.org $4100\n";
        for (const Instr& i : all) {
            std::string t = i.text;
            // Taking unsigned char keeps the argument in the range std::tolower accepts.
            if (lower) std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            src += "    " + t + "\n";
        }
        sm83asm::Result r = sm83asm::assemble_text(src, small_image(), "all.asm");
        // The message is evaluated only on failure, so front() is not reached when assembly
        // succeeds.
        ASSERT_TRUE(r.ok()) << r.errors.front().text();
        size_t off = kOrgOffset;
        for (const Instr& i : all) {
            std::vector<uint8_t> got(r.rom.begin() + long(off), r.rom.begin() + long(off + i.bytes.size()));
            EXPECT_EQ(got, i.bytes) << "'" << i.text << "' (lower case: " << lower << ")";
            // And back again: the assembled bytes read as the same text.
            EXPECT_EQ(sm83_disasm_string(got.data(), got.size(), i.address, SM83_DISASM_BRACKETS), i.text);
            // Steps by the expected length, so an instruction assembled too long or too short also
            // upsets the comparisons after it.
            off += i.bytes.size();
        }
    }
}

// Spellings the disassembler never produces, each with its independent encoding.
TEST(Sm83Opcodes, AcceptedSpellings) {
    struct Case { const char* text; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        {"ld a,[hl+]", {0x2A}},       {"ld a,[ hli ]", {0x2A}},      {"ldi a,[hl]", {0x2A}},
        {"ld [hl-],a", {0x32}},       {"ldd [hl],a", {0x32}},        {"ld [hld],a", {0x32}},
        {"ld [$ff00+c],a", {0xE2}},   {"ldh [c],a", {0xE2}},         {"ld a,[$FF00 + C]", {0xF2}},
        {"ldh a,[c]", {0xF2}},        {"ldh a,[$44]", {0xF0, 0x44}}, {"ldh [$ff80],a", {0xE0, 0x80}},
        {"ld [$c000],sp", {0x08, 0x00, 0xC0}},                       {"jp hl", {0xE9}},
        {"sub a,b", {0x90}},          {"add b", {0x80}},             {"cp 'A'", {0xFE, 0x41}},
        {"adc [hl]", {0x8E}},         {"and a,%1010_0101", {0xE6, 0xA5}},
        {"ld hl,sp-1", {0xF8, 0xFF}}, {"ld hl, sp + 127", {0xF8, 0x7F}}, {"add sp,-128", {0xE8, 0x80}},
        {"rst 8", {0xCF}},            {"set 3+4,b", {0xCB, 0xF8}},   {"Bit 7,[HL]", {0xCB, 0x7E}},
        {"jr nz,$4012", {0x20, 0x10}}, {"jr $", {0x18, 0xFE}},       {"jr $+2+127", {0x18, 0x7F}},
        {"jr $+2-128", {0x18, 0x80}}, {"ld bc,-1", {0x01, 0xFF, 0xFF}}, {"ld a,-128", {0x3E, 0x80}},
        {"stop", {0x10, 0x00}},       {"ld [hl],(2+3)*4", {0x36, 0x14}}, {"call z,0x1234", {0xCC, 0x34, 0x12}},
    };
    for (const Case& c : cases) {
        // Every case starts afresh at $4000, which the jumps rely on: `jr nz,$4012` gives $4012 -
        // $4002 = 0x10, and `jr $` gives -2, or 0xFE.
        std::string src = ".bank 1\n.org $4000\n" + std::string(c.text) + "\n";
        sm83asm::Result r = sm83asm::assemble_text(src, small_image());
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.errors.front().text();
        std::vector<uint8_t> got(r.rom.begin() + 0x4000, r.rom.begin() + 0x4000 + long(c.bytes.size()));
        EXPECT_EQ(got, c.bytes) << c.text;
    }
}

TEST(Sm83Disasm, TextLengthsAndCutOffInput) {
    struct Case { std::vector<uint8_t> bytes; uint16_t address; const char* text; size_t length; };
    // Jump targets count from the next instruction: 18 80 at 0 is 0 + 2 - 128, which wraps to
    // $FF82. Unused or incomplete opcodes become a DB of one byte, so 01 34 returns length 1, not
    // 2.
    const Case cases[] = {
        {{0x2A}, 0, "LD A,(HL+)", 1},
        {{0x20, 0x10}, 0x4000, "JR NZ,$4012", 2},
        {{0x18, 0x80}, 0x0000, "JR $FF82", 2},          // target wraps below zero
        {{0xE0, 0x44}, 0, "LDH ($FF44),A", 2},
        {{0xE2}, 0, "LD (C),A", 1},
        {{0xF8, 0xFE}, 0, "LD HL,SP-2", 2},
        {{0xE8, 0x05}, 0, "ADD SP,5", 2},
        {{0xFA, 0x00, 0xC0}, 0, "LD A,($C000)", 3},
        {{0xFF}, 0, "RST $38", 1},
        {{0xCB, 0x7E}, 0, "BIT 7,(HL)", 2},
        {{0x10, 0x00}, 0, "STOP", 2},
        {{0xD3}, 0, "DB $D3", 1},                       // unused opcode
        {{0xCB}, 0, "DB $CB", 1},                       // prefix without its second byte
        {{0x01, 0x34}, 0, "DB $01", 1},                 // word operand cut off
    };
    for (const Case& c : cases) {
        char text[32];
        EXPECT_EQ(sm83_disasm(c.bytes.data(), c.bytes.size(), c.address, text, sizeof text), c.length) << c.text;
        EXPECT_STREQ(text, c.text);
    }
    // Room for four characters and the terminator.
    char tiny[5];
    uint8_t jp[] = {0xC3, 0x50, 0x01};
    // The result is the instruction's length in bytes, unaffected by how much text fits.
    EXPECT_EQ(sm83_disasm(jp, 3, 0, tiny, sizeof tiny), 3u);
    EXPECT_STREQ(tiny, "JP $"); // truncated, still terminated
    EXPECT_EQ(sm83_disasm(jp, 0, 0, tiny, sizeof tiny), 0u);

    SM83Decoded d = sm83_decode(jp, 3);
    EXPECT_TRUE(d.complete);
    // The operand is little-endian: 50 01 reads as 0x0150.
    EXPECT_EQ(d.operand, 0x0150);
    EXPECT_EQ(d.info, &SM83_OPCODES[0xC3]);
    uint8_t cb[] = {0xCB, 0x11};
    d = sm83_decode(cb, 2);
    EXPECT_TRUE(d.prefixed);
    // For a prefixed instruction the opcode is the byte after 0xCB, and info points into the CB
    // table.
    EXPECT_EQ(d.opcode, 0x11);
    EXPECT_EQ(d.info, &SM83_CB_OPCODES[0x11]);
    EXPECT_FALSE(sm83_decode(jp, 2).complete);
}

} // namespace
