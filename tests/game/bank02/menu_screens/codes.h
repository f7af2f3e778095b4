// Codes as the player types them, made from the image's own tables (the
// layout records, lengths, keystream and alphabet of bank 0x03 and the home
// bank), so that the code service checks them as any code it made itself.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/fixture/game_fixture.h"

namespace ms {

struct Code {
    uint8_t kind = 3;
    uint16_t id = 0;
    uint8_t check = 0;
    std::vector<std::pair<uint8_t, uint8_t>> fields; // low byte on page C6, value
};

inline uint16_t rom_word(const gbx::Machine& m, uint16_t bank, uint16_t address) {
    return uint16_t(m.rom(bank, address) | m.rom(bank, uint16_t(address + 1)) << 8);
}

// The code's symbols before the alphabet turns them into characters.
inline std::vector<uint8_t> code_symbols(const gbx::Machine& m, const Code& c) {
    uint8_t page[256] = {};
    page[0x00] = uint8_t(c.id);
    page[0x01] = uint8_t(c.id >> 8);
    page[0xE8] = c.check;
    page[0xE9] = c.kind;
    for (const auto& [offset, value] : c.fields) page[offset] = value;
    std::vector<int> bits;
    const uint16_t layouts = m.address("code_layout_table");
    for (int layout : {4, c.kind & 3}) {
        uint16_t record = rom_word(m, 3, uint16_t(layouts + 2 * layout));
        const int count = m.rom(3, record++);
        for (int f = 0; f < count; f++, record += 2) {
            const uint8_t offset = m.rom(3, record), width = m.rom(3, uint16_t(record + 1));
            for (int b = 0; b < width; b++) bits.push_back(page[offset] >> b & 1);
        }
    }
    const int length = m.rom(3, uint16_t(m.address("code_length_table") + (c.kind & 3)));
    EXPECT_EQ(bits.size() + 4, size_t(6 * length)) << "the fields fill the code";
    bits.resize(size_t(6 * length), 0);
    std::vector<uint8_t> symbols(size_t(length), 0);
    for (size_t i = 0; i < bits.size(); i++) symbols[i / 6] |= uint8_t(bits[i] << (5 - i % 6));
    int sum = 0;
    for (uint8_t s : symbols) sum += s;
    symbols.back() |= uint8_t(sum & 0x0F);
    const uint16_t key = uint16_t(m.address("code_scramble_table") + 4 * (symbols[0] >> 3 & 7));
    symbols[0] ^= m.rom(3, key) & 7;
    for (size_t i = 1; i < symbols.size(); i++) symbols[i] ^= m.rom(3, uint16_t(key + i));
    return symbols;
}

inline uint8_t code_character(const gbx::Machine& m, uint8_t symbol) {
    return m.rom(0, uint16_t(m.address("code_alphabet") + symbol));
}

// The characters typed; symbol `changed` XORed with `change` first (a typing
// mistake that still stays in the alphabet).
inline std::vector<uint8_t> typed(const gbx::Machine& m, const Code& c, size_t changed = 0, uint8_t change = 0) {
    std::vector<uint8_t> symbols = code_symbols(m, c), chars;
    symbols[changed] ^= change;
    for (uint8_t s : symbols) chars.push_back(code_character(m, s));
    return chars;
}

// The code's text as the service shows it: its groups, each followed by
// its separator.
inline std::vector<uint8_t> code_text(const gbx::Machine& m, const Code& c) {
    const std::vector<uint8_t> chars = typed(m, c);
    std::vector<uint8_t> text;
    uint16_t group = rom_word(m, 3, uint16_t(m.address("code_group_table") + 2 * (c.kind & 3)));
    size_t next = 0;
    for (uint8_t g; (g = m.rom(3, group++)) & 0x0F;) {
        for (int i = 0; i < (g & 0x0F); i++) text.push_back(chars.at(next++));
        text.push_back(g & 0xF0);
    }
    EXPECT_EQ(next, chars.size()) << "the groups show every character";
    return text;
}

} // namespace ms
