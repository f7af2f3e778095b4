#include "tools/sm83mutate/mutants.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "runtime/sm83_disasm.h"

namespace sm83mutate {

namespace {

// The 3-bit register field: B C D E H L (HL) A. (HL) is memory: it keeps its place.
constexpr uint8_t kMemHL = 6;
constexpr uint8_t kRegisters[] = {0, 1, 2, 3, 4, 5, 7};

// Operations to swap in, by field value. ALU: ADD ADC SUB SBC AND XOR OR CP,
// the carry forms, the opposite sum, CP and SUB, the logic ops among themselves.
const std::vector<uint8_t> kAluSwaps[8] = {{1, 2}, {0, 3}, {3, 0, 7}, {2, 1}, {6, 5}, {6, 4}, {4, 5}, {2}};
// CB rotates and shifts: RLC RRC RL RR SLA SRA SWAP SRL, the other direction
// and the other carry rule; the shifts among themselves.
const std::vector<uint8_t> kShiftSwaps[8] = {{1, 2}, {0, 3}, {3, 0}, {2, 1}, {5, 7}, {7, 4}, {}, {5, 4}};

std::vector<uint8_t> register_neighbours(uint8_t r) {
    if (r == kMemHL) return {};
    size_t i = size_t(std::find(std::begin(kRegisters), std::end(kRegisters), r) - std::begin(kRegisters));
    return {kRegisters[(i + 6) % 7], kRegisters[(i + 1) % 7]};
}

bool is_conditional(uint8_t op) {
    switch (op) {
    case 0x20: case 0x28: case 0x30: case 0x38: // JR
    case 0xC0: case 0xC8: case 0xD0: case 0xD8: // RET
    case 0xC2: case 0xCA: case 0xD2: case 0xDA: // JP
    case 0xC4: case 0xCC: case 0xD4: case 0xDC: // CALL
        return true;
    default:
        return false;
    }
}

bool is_jr(uint8_t op) { return op == 0x18 || (is_conditional(op) && op < 0x40); }

// The MBC5's register ranges: RAM enable, ROM bank low, ROM bank high, RAM
// bank. A write anywhere in one of them writes the same register.
int mapper_register(uint16_t address) {
    if (address < 0x2000) return 0;
    if (address < 0x3000) return 1;
    if (address < 0x4000) return 2;
    if (address < 0x6000) return 3;
    return -1;
}

// A store to a mapper register moved within its range is the same store.
bool same_store(uint8_t op, uint16_t from, uint16_t to) {
    return op == 0xEA && mapper_register(from) >= 0 && mapper_register(from) == mapper_register(to);
}

std::string text_of(const uint8_t* bytes, size_t n, uint16_t address) {
    if (n > 1 && std::all_of(bytes, bytes + n, [](uint8_t b) { return b == 0; })) return "NOP x" + std::to_string(n);
    return sm83_disasm_string(bytes, n, address, SM83_DISASM_BRACKETS);
}

// Collects the variants of one statement's bytes, each once.
class Variants {
public:
    Variants(const sm83asm::Result& a, uint32_t index, std::vector<Mutant>& out)
        : s_(a.statements[index]), index_(index), out_(out),
          bytes_(a.rom.begin() + s_.offset, a.rom.begin() + s_.offset + s_.size) {}

    const std::vector<uint8_t>& bytes() const { return bytes_; }

    // Instructions: the whole statement, same length.
    void add(const std::vector<uint8_t>& v) {
        uint32_t key = uint32_t(v.size()) << 24;
        for (size_t i = 0; i < v.size() && i < 3; i++) key |= uint32_t(v[i]) << 8 * i;
        if (v == bytes_ || v.size() > 3 || !seen_.insert(key).second) return;
        // Keeps every address in place: one instruction of the same length, or NOPs.
        bool nops = std::all_of(v.begin(), v.end(), [](uint8_t b) { return b == 0; });
        if (!nops && sm83_decode(v.data(), v.size()).length != v.size()) return;
        Mutant m;
        m.statement = index_;
        for (size_t i = 0; i < v.size(); i++)
            if (v[i] != bytes_[i]) m.changes.push_back({uint32_t(s_.offset + i), v[i]});
        m.text = text_of(bytes_.data(), bytes_.size(), s_.address) + " -> " + text_of(v.data(), v.size(), s_.address);
        out_.push_back(std::move(m));
    }
    void byte(size_t at, uint8_t value) {
        std::vector<uint8_t> v = bytes_;
        v[at] = value;
        add(v);
    }
    void word(size_t at, uint16_t value) {
        std::vector<uint8_t> v = bytes_;
        v[at] = uint8_t(value);
        v[at + 1] = uint8_t(value >> 8);
        add(v);
    }

    // Data: one byte of it.
    void data(size_t at, uint8_t value) {
        Mutant m;
        m.statement = index_;
        m.changes.push_back({uint32_t(s_.offset + at), value});
        char buf[64];
        std::snprintf(buf, sizeof buf, "byte +%zu ($%04X): $%02X -> $%02X", at, unsigned(s_.address + at), bytes_[at],
                      value);
        m.text = buf;
        out_.push_back(std::move(m));
    }

private:
    const sm83asm::Statement& s_;
    uint32_t index_;
    std::vector<Mutant>& out_;
    std::vector<uint8_t> bytes_;
    std::set<uint32_t> seen_; // the bytes of each variant made, packed
};

// A JR's target one instruction on and one back, where both are
// instructions of the listings and the displacement reaches them.
void jr_targets(const sm83asm::Result& a, const sm83asm::Statement& s, const std::vector<uint32_t>& starts,
                Variants& v) {
    const int64_t next = int64_t(s.offset) + 2;
    const int64_t target = next + int8_t(a.rom[s.offset + 1]);
    const int64_t window = s.address < 0x4000 ? 0 : 0x4000;
    const int64_t first = int64_t(s.offset) - (s.address - window); // the window's first offset
    if (target < first || target >= first + 0x4000) return;
    auto it = std::lower_bound(starts.begin(), starts.end(), uint32_t(target));
    if (it == starts.end() || *it != uint32_t(target)) return;
    auto length = [&](uint32_t at) { return sm83_decode(&a.rom[at], a.rom.size() - at).length; };
    auto retarget = [&](int64_t to) {
        int64_t d = to - next;
        if (d >= -128 && d <= 127) v.byte(1, uint8_t(int8_t(d)));
    };
    if (it + 1 != starts.end() && it[1] == *it + length(*it) && it[1] < first + 0x4000) retarget(it[1]);
    if (it != starts.begin() && it[-1] + length(it[-1]) == *it && it[-1] >= first) retarget(it[-1]);
}

void instruction(const sm83asm::Result& a, const sm83asm::Statement& s, const std::vector<uint32_t>& starts,
                 Variants& v) {
    const std::vector<uint8_t>& b = v.bytes();
    const SM83Decoded d = sm83_decode(b.data(), b.size());
    if (!d.complete || d.length != b.size()) return;
    const uint8_t op = b[0];
    auto opcode = [&](uint8_t value) { v.byte(0, value); };

    if (d.prefixed) {
        const uint8_t x = b[1], group = x >> 6, y = x >> 3 & 7, r = x & 7;
        for (uint8_t n : register_neighbours(r)) v.byte(1, uint8_t((x & ~7) | n));
        if (group == 0) {
            for (uint8_t k : kShiftSwaps[y]) v.byte(1, uint8_t(k << 3 | r));
        } else {
            v.byte(1, uint8_t((x & ~0x38) | ((y + 1) & 7) << 3));
            v.byte(1, uint8_t((x & ~0x38) | ((y + 7) & 7) << 3));
            if (group >= 2) v.byte(1, uint8_t(x ^ 0x40)); // RES <-> SET
        }
        v.add(std::vector<uint8_t>(b.size(), 0));
        return;
    }

    if (is_conditional(op)) opcode(uint8_t(op ^ 0x08));
    if (is_jr(op)) jr_targets(a, s, starts, v);

    // Immediates and addresses, one up and one down.
    if (b.size() == 2 && !is_jr(op) && op != 0x10) {
        v.byte(1, uint8_t(b[1] + 1));
        v.byte(1, uint8_t(b[1] - 1));
    }
    if ((op & 0xCF) == 0x01 || op == 0x08 || op == 0xEA || op == 0xFA) {
        for (uint16_t to : {uint16_t(d.operand + 1), uint16_t(d.operand - 1)})
            if (!same_store(op, uint16_t(d.operand), to)) v.word(1, to);
    }

    // Registers and operations.
    if (op >= 0x40 && op < 0x80 && op != 0x76) {
        // LD r,r does nothing, as the NOPs do.
        for (uint8_t n : register_neighbours(op >> 3 & 7))
            if (n != (op & 7)) opcode(uint8_t((op & ~0x38) | n << 3));
        for (uint8_t n : register_neighbours(op & 7))
            if (n != (op >> 3 & 7)) opcode(uint8_t((op & ~7) | n));
    } else if (op >= 0x80 && op < 0xC0) {
        for (uint8_t n : register_neighbours(op & 7)) opcode(uint8_t((op & ~7) | n));
        for (uint8_t k : kAluSwaps[op >> 3 & 7]) opcode(uint8_t(0x80 | k << 3 | (op & 7)));
    } else if ((op & 0xC7) == 0xC6) {
        for (uint8_t k : kAluSwaps[op >> 3 & 7]) opcode(uint8_t(0xC6 | k << 3));
    } else if (op < 0x40 && (op & 7) >= 4 && (op & 7) <= 6) { // INC r, DEC r, LD r,d8
        for (uint8_t n : register_neighbours(op >> 3 & 7)) opcode(uint8_t((op & ~0x38) | n << 3));
        if ((op & 7) != 6) opcode(uint8_t(op ^ 1));
    }
    const uint8_t pair = op >> 4 & 3;
    switch (op & 0xCF) {
    case 0x01: case 0x03: case 0x09: case 0x0B: case 0xC1: case 0xC5:
        for (uint8_t p = 0; p < 4; p++)
            if (p != pair) opcode(uint8_t((op & 0xCF) | p << 4));
        if ((op & 0xC7) == 0x03) opcode(uint8_t(op ^ 0x08)); // INC rr <-> DEC rr
        break;
    default:
        break;
    }
    switch (op) {
    case 0x02: opcode(0x12); break;
    case 0x12: opcode(0x02); break;
    case 0x0A: opcode(0x1A); break;
    case 0x1A: opcode(0x0A); break;
    case 0x22: opcode(0x32); opcode(0x77); break;
    case 0x32: opcode(0x22); opcode(0x77); break;
    case 0x77: opcode(0x22); opcode(0x32); break;
    case 0x2A: opcode(0x3A); opcode(0x7E); break;
    case 0x3A: opcode(0x2A); opcode(0x7E); break;
    case 0x7E: opcode(0x2A); opcode(0x3A); break;
    case 0x07: opcode(0x0F); opcode(0x17); break;
    case 0x0F: opcode(0x07); opcode(0x1F); break;
    case 0x17: opcode(0x1F); opcode(0x07); break;
    case 0x1F: opcode(0x17); opcode(0x0F); break;
    case 0x37: opcode(0x3F); break;
    case 0x3F: opcode(0x37); break;
    case 0xF3: opcode(0xFB); break;
    case 0xFB: opcode(0xF3); break;
    case 0xD9: opcode(0xC9); break; // RET for RETI; the other way is mostly no change
    default: break;
    }
    v.add(std::vector<uint8_t>(b.size(), 0));
}

// Instructions a wait loop may repeat any number of times with the same
// outcome: loads from memory or of a constant, tests, AND and OR.
bool repeatable(const SM83Decoded& d) {
    const uint8_t op = d.opcode;
    if (d.prefixed) return op >= 0x40 && op < 0x80; // BIT
    if (op == 0x00) return true;
    if (op >= 0x40 && op < 0x80) return (op & 7) == kMemHL && op != 0x76; // LD r,[HL]
    if (op < 0x40 && (op & 0xC7) == 0x06) return op != 0x36;              // LD r,n
    switch (op) {
    case 0x0A: case 0x1A: case 0xF0: case 0xF2: case 0xFA: // LD A from memory
    case 0xE6: case 0xF6: case 0xFE:                       // AND, OR, CP n
        return true;
    default:
        return (op >= 0xA0 && op < 0xA8) || (op >= 0xB0 && op < 0xC0); // AND, OR, CP r
    }
}

// A HALT that waits in a loop: up to its jump back to the HALT, only
// repeatable instructions and conditional jumps forward out of it.
bool waits_in_loop(const sm83asm::Result& a, const sm83asm::Statement& s) {
    uint32_t at = s.offset + 1;
    uint32_t address = s.address + 1u;
    for (int n = 0; n < 8 && at < a.rom.size(); n++) {
        const SM83Decoded d = sm83_decode(&a.rom[at], a.rom.size() - at);
        if (!d.complete || !d.length) return false;
        const uint8_t op = d.opcode;
        const uint32_t next = address + d.length;
        int64_t target = -1;
        bool conditional = false;
        if (!d.prefixed && is_jr(op)) target = int64_t(next) + int8_t(d.operand), conditional = op != 0x18;
        if (!d.prefixed && (op == 0xC3 || (is_conditional(op) && (op & 7) == 2)))
            target = d.operand, conditional = op != 0xC3;
        if (target == s.address) return true;
        if (target >= 0) {
            if (!conditional || target <= int64_t(address)) return false;
        } else if (!repeatable(d)) {
            return false;
        }
        at += d.length;
        address = next;
    }
    return false;
}

// The count of a delay loop: LD r,n; DEC r; JR NZ to the DEC, or LD rr,nn;
// DEC rr; LD A,hi; OR lo (or lo, then hi); JR NZ to the DEC.
bool delay_count(const sm83asm::Result& a, const sm83asm::Statement& s) {
    const uint8_t* b = &a.rom[s.offset];
    const size_t avail = a.rom.size() - s.offset;
    const uint8_t op = b[0];
    if (s.size == 2 && op < 0x40 && (op & 0xC7) == 0x06 && op != 0x36)
        return avail >= 5 && b[2] == (op - 1) && b[3] == 0x20 && b[4] == 0xFD;
    if (s.size == 3 && (op == 0x01 || op == 0x11 || op == 0x21)) {
        if (avail < 8 || b[3] != (op | 0x0A) || b[6] != 0x20 || b[7] != 0xFB) return false;
        const uint8_t hi = uint8_t((op >> 4) * 2), lo = uint8_t(hi + 1);
        return (b[4] == (0x78 | hi) && b[5] == (0xB0 | lo)) || (b[4] == (0x78 | lo) && b[5] == (0xB0 | hi));
    }
    return false;
}

void mark_timing(const sm83asm::Result& a, const sm83asm::Statement& s, std::vector<Mutant>& out) {
    const uint8_t op = a.rom[s.offset];
    const bool halt = s.size == 1 && op == 0x76 && waits_in_loop(a, s);
    const bool delay = !halt && delay_count(a, s);
    if (!halt && !delay) return;
    for (Mutant& m : out) {
        bool all_nops = true;
        for (uint32_t i = 0; i < s.size; i++) {
            auto c = std::find_if(m.changes.begin(), m.changes.end(),
                                  [&](const Change& x) { return x.offset == s.offset + i; });
            if ((c == m.changes.end() ? a.rom[s.offset + i] : c->byte) != 0) all_nops = false;
        }
        // The count one up or down keeps the opcode.
        const bool operand_only = std::none_of(m.changes.begin(), m.changes.end(),
                                               [&](const Change& c) { return c.offset == s.offset; });
        m.timing = all_nops || (delay && operand_only);
    }
}

} // namespace

std::vector<Mutant> mutants_of(const sm83asm::Result& assembly, uint32_t statement,
                               const std::vector<uint32_t>& code_starts) {
    std::vector<Mutant> out;
    const sm83asm::Statement& s = assembly.statements[statement];
    Variants v(assembly, statement, out);
    switch (s.kind) {
    case sm83asm::Placed::Code:
        instruction(assembly, s, code_starts, v);
        mark_timing(assembly, s, out);
        break;
    case sm83asm::Placed::Data:
        for (size_t i = 0; i < s.size; i++) v.data(i, uint8_t(v.bytes()[i] + 1));
        break;
    case sm83asm::Placed::Fill:
        break;
    }
    return out;
}

} // namespace sm83mutate
