// The graphics stream decoder: the four packing modes, references that
// overlap, reach before the output or run past its end, streams that run on
// into the next bank, the unit count's range and the destination banks.
#include "kernel_graphics.h"

namespace {

using namespace kg;

using V = std::vector<uint8_t>;

// Literal bytes that differ from each other and from the fills.
V lits(size_t n, uint8_t start) {
    V v(n);
    for (size_t i = 0; i < n; i++) v[i] = uint8_t(start + 3 * i);
    return v;
}

// out grown by a back-reference of `length` bytes from `distance` back,
// one byte at a time, as the decoder copies.
V refer(V out, size_t distance, size_t length) {
    for (size_t i = 0; i < length; i++) out.push_back(out[out.size() - distance]);
    return out;
}

V slice(const V& v, size_t offset, size_t n) { return V(v.begin() + long(offset), v.begin() + long(offset + n)); }

struct Case {
    const char* what;
    uint8_t mode, bank;
    uint16_t address;
    V stream;
    uint16_t destination; // with the bank nibble
    uint8_t units_minus_1;
    V before;             // the bytes just before the destination
    V expected;           // the output, after `before`
    uint16_t end;         // the stream position returned
    uint8_t end_bank;
};

uint8_t bank_of(uint16_t destination) { return destination & 0x0F; }

void run(const Case& k) {
    SCOPED_TRACE(k.what);
    Machine m;
    m.lcd_off();
    m.put_rom(k.bank, k.address, V(k.stream.begin(), k.stream.begin() + std::min<size_t>(k.stream.size(), 0x8000 - k.address)));
    if (k.address + k.stream.size() > 0x8000) // the rest of the stream in the next bank
        m.put_rom(uint16_t(k.bank + 1), 0x4000, V(k.stream.begin() + (0x8000 - k.address), k.stream.end()));
    const uint16_t out = k.destination & 0xFFF0;
    const bool vram = out < 0xA000;
    const uint16_t pre = uint16_t(out - k.before.size());
    const size_t n = 16u * (k.units_minus_1 + 1u);
    if (vram) m.put_vram(bank_of(k.destination) & 1, pre, k.before + repeat(n + 1, 0xEE));
    else m.put_wram(bank_of(k.destination), pre, k.before + repeat(n + 1, 0xEE));
    m.map_bank(0x05);
    m.write(0xFF93, {0x5A}); // a high offset left by an earlier mode-3 stream
    m.write(0xFF8E, {0xFF}); // and its kind
    m.regs(0x99, k.units_minus_1, uint8_t(k.mode << 6 | k.bank), uint8_t(k.destination >> 8), uint8_t(k.destination),
           uint8_t(k.address >> 8), uint8_t(k.address));
    ASSERT_TRUE(m.run(0x064E));

    ASSERT_EQ(k.expected.size(), n) << "the case's own expectation";
    V got = vram ? m.vram(bank_of(k.destination) & 1, pre, k.before.size() + n + 1)
                 : m.wram(bank_of(k.destination), pre, k.before.size() + n + 1);
    EXPECT_EQ(got, k.before + k.expected + V{0xEE}) << "exactly the output, nothing past it";
    const GBContext& x = m.cpu();
    EXPECT_EQ(x.h << 8 | x.l, k.end) << "stream position";
    EXPECT_EQ(x.d << 8 | x.e, out + n) << "output end";
    EXPECT_EQ(m.shadow_bank(), k.end_bank);
    EXPECT_EQ(m.mapped_bank(), k.end_bank);
    EXPECT_EQ(x.vram_bank, bank_of(k.destination) & 1);
    EXPECT_EQ(m.wram_bank(), std::max(bank_of(k.destination) & 7, 1)) << "SVBK = the nibble, 0 meaning 1";
}

TEST(GraphicsStream, RawAndMaskedUnits) {
    const V unit = {0x33, 0xCC, 0x81, 0xFF, 0xFF, 0xE7, 0xE7, 0x99, 0x99, 0xFF, 0xFF};
    const V unit_out = {0xFF, 0xFF, 0x81, 0x81, 0xE7, 0xE7, 0x81, 0x81, 0x81, 0x81, 0x99, 0x99, 0x81, 0x81, 0xFF, 0xFF};
    const Case cases[] = {
        {"raw, one unit", 0, 0x30, 0x5000, lits(16, 1), 0xD103, 0, {}, lits(16, 1), 0x5010, 0x30},
        {"raw, 128 units", 0, 0x32, 0x4000, lits(2048, 7), 0xD002, 0x7F, {}, lits(2048, 7), 0x4800, 0x32},
        {"masked unit with fill and literals", 2, 0x31, 0x43A2, unit, 0xD203, 0, {}, unit_out, 0x43AD, 0x31},
        {"all fill, then all literals", 2, 0x31, 0x6000, V{0xFF, 0xFF, 0x00, 0x00, 0x00} + lits(16, 5), 0xD203, 1, {},
         repeat(16, 0x00) + lits(16, 5), 0x6015, 0x31},
        {"into VRAM bank 1", 2, 0x31, 0x43A2, unit, 0x8801, 0, {}, unit_out, 0x43AD, 0x31},
        {"to an address inside a page", 2, 0x31, 0x43A2, unit, 0xD2A3, 0, {}, unit_out, 0x43AD, 0x31},
        // One mask 0 is no literal unit: the fill byte follows all the same.
        {"first mask 0", 2, 0x31, 0x6000, V{0x00, 0xFF, 0x77} + lits(8, 5), 0xD203, 0, {}, lits(8, 5) + repeat(8, 0x77),
         0x600B, 0x31},
        {"second mask 0", 2, 0x31, 0x6000, V{0xFF, 0x00, 0x77} + lits(8, 5), 0xD203, 0, {}, repeat(8, 0x77) + lits(8, 5),
         0x600B, 0x31},
    };
    for (const Case& k : cases) run(k);
}

TEST(GraphicsStream, ShortReferences) {
    // A group of a literal, a reference by length byte (15), a literal, a
    // reference by length byte (17) and four literals; then two more groups.
    const V a = lits(4, 0x20), b = lits(8, 0x40), c = lits(2, 0x60);
    const V groups = V{0x50, 0xFF, 0x00, 0x0F, 0x00, 0x00, 0x11} + a + V{0x00} + b + V{0x00} + c;
    // 32 literals, then 0xE0 (distance 1, length 8) and 0x1F 0x00 (distance 32,
    // length 256, overlapping what it writes), then literals.
    const V l32 = lits(32, 0x11), l8 = lits(8, 0x91);
    const V long_stream = V{0x00} + V(l32.begin(), l32.begin() + 8) + V{0x00} + V(l32.begin() + 8, l32.begin() + 16) +
                          V{0x00} + V(l32.begin() + 16, l32.begin() + 24) + V{0x00} + V(l32.begin() + 24, l32.end()) +
                          V{0xC0, 0xE0, 0x1F, 0x00} + V(l8.begin(), l8.begin() + 6) + V{0x00} + V(l8.begin() + 6, l8.end());
    const V long_out = refer(refer(l32, 1, 8), 32, 256) + l8;
    // The output ends in the reference: 8 literals, 7 literals, 1 of 8 copies.
    const V cut = V{0x00} + lits(8, 0x30) + V{0x01} + lits(7, 0x50) + V{0xE0, 0xAB};
    // 0x22: distance 3, length 2, among literals.
    const V x = lits(3, 0x21), y = lits(4, 0x41), z = lits(7, 0x61);
    const V near = V{0x10} + x + V{0x22} + y + V{0x00} + z;
    // 272 literals: the count left passes 0x0101 and 0x0100 at literals.
    const V l272 = lits(272, 0x03);
    V literals;
    for (size_t g = 0; g < 34; g++) literals = literals + V{0x00} + slice(l272, 8 * g, 8);
    const Case cases[] = {
        {"lengths from length bytes", 1, 0x30, 0x6F19, groups, 0xD203, 2, {},
         repeat(16, 0xFF) + repeat(18, 0x00) + a + b + c, uint16_t(0x6F19 + groups.size()), 0x30},
        {"a 256-byte reference over its own output", 1, 0x30, 0x5000, long_stream, 0xD403, 18, {}, long_out,
         uint16_t(0x5000 + long_stream.size()), 0x30},
        {"output complete inside a reference", 1, 0x30, 0x5000, cut, 0xD403, 0, {},
         lits(8, 0x30) + lits(7, 0x50) + V{uint8_t(0x50 + 18)}, uint16_t(0x5000 + cut.size() - 1), 0x30},
        {"a reference three back", 1, 0x30, 0x5000, near, 0xD403, 0, {}, refer(x, 3, 2) + y + z,
         uint16_t(0x5000 + near.size()), 0x30},
        {"more than 256 literals", 1, 0x30, 0x5000, literals, 0xD403, 16, {}, l272, uint16_t(0x5000 + literals.size()),
         0x30},
    };
    for (const Case& k : cases) run(k);
}

TEST(GraphicsStream, LongReferences) {
    // 0x00 0x48: distance 1, length 11; 0x1D 0x50: distance 30, length 12,
    // reaching 15 bytes before the output; 0x02 0x08: distance 3, length 3.
    const V pre = lits(15, 0x81), xyz = lits(3, 0x21), w = lits(2, 0x71);
    const V stream = V{0x46, 0xFF, 0x00, 0x48} + xyz + V{0x1D, 0x50, 0x02, 0x08, w[0], 0x00, w[1]};
    V out = refer(pre + V{0xFF}, 1, 11) + xyz;
    out = refer(out, 30, 12);
    out = refer(out, 3, 3) + w;
    const V first = slice(out, 15, out.size() - 15);
    // 0xFF 0xFF: distance 2048, length 33; 0x00 0x00 0x00: distance 1, length 256.
    // Bytes that differ 256 apart, so that the high offset bits matter.
    V far_pre = lits(2048, 0x05);
    for (size_t i = 0; i < far_pre.size(); i++) far_pre[i] = uint8_t(far_pre[i] + 7 * (i >> 8));
    const V far = V{0x60, 0xAA, 0xFF, 0xFF, 0x00, 0x00, 0x00} + lits(5, 0x31) + V{0x00} + lits(8, 0x51) + V{0x00} +
                  lits(1, 0x91);
    const V far_out = slice(refer(refer(far_pre + V{0xAA}, 2048, 33), 1, 256), 2048, 290) + lits(5, 0x31) +
                      lits(8, 0x51) + lits(1, 0x91);
    // 0xFF 0x01 0x10: distance 512, by a length byte (16).
    const V mid_pre = slice(far_pre, 1536, 512), mid = V{0x80, 0xFF, 0x01, 0x10};
    const Case cases[] = {
        {"a length byte after high offset bits", 3, 0x30, 0x5000, mid, 0xD803, 0, mid_pre,
         slice(refer(mid_pre, 512, 16), 512, 16), 0x5004, 0x30},
        {"a reference at the start of a page", 3, 0x30, 0x4FFF, mid, 0xD803, 0, mid_pre,
         slice(refer(mid_pre, 512, 16), 512, 16), 0x5003, 0x30},
        {"references near and before the output", 3, 0x30, 0x6E3D, stream, 0xD103, 1, pre, first,
         uint16_t(0x6E3D + stream.size()), 0x30},
        {"the longest reach and the longest length", 3, 0x30, 0x5000, far, 0xDA03, 18, far_pre, far_out,
         uint16_t(0x5000 + far.size()), 0x30},
    };
    for (const Case& k : cases) run(k);
}

TEST(GraphicsStream, StreamsRunOnIntoTheNextBank) {
    const V masked = {0x0F, 0xF0, 0x77}; // fill in bytes 4-11
    const V l = lits(16, 0x10);
    // Mode 1: a reference 0x00 at 7FFF takes its length byte (15) from 31:4000.
    const V lz1 = V{0x40, l[0], 0x00, 0x0F} + lits(6, 0x40) + V{0x00} + lits(8, 0x60) + V{0x00} + lits(2, 0x80);
    // Mode 3: the two bytes of a reference (distance 1, length 15) on either
    // side of the bank end.
    const V lz3 = V{0x40, l[0], 0x00, 0x68};
    // Mode 1, eight literals a group: the second flag byte at 7FFF, or the
    // eighth literal.
    const V groups = V{0x00} + V(l.begin(), l.begin() + 8) + V{0x00} + V(l.begin() + 8, l.end());
    // Mode 1: a reference byte (distance 1, length 8) at 7FFF.
    const V ref1 = V{0x40, l[0], 0xE0} + lits(6, 0x40) + V{0x00, 0x90};
    // Mode 3: a reference whose second byte, without length bits, is at 7FFF
    // and its length byte (7) at 31:4000; and lz3 one byte earlier, its
    // second byte at 7FFF.
    const V lz3_length = V{0x40, l[0], 0x00, 0x00, 0x07} + lits(6, 0x40) + V{0x00} + lits(2, 0x60);
    const Case cases[] = {
        {"raw", 0, 0x30, 0x7FF8, l, 0xD103, 0, {}, l, 0x4008, 0x31},
        {"mode 1: a flag byte at 7FFF", 1, 0x30, 0x7FF6, groups, 0xD103, 0, {}, l, 0x4008, 0x31},
        {"mode 1: a literal at 7FFF", 1, 0x30, 0x7FF7, groups, 0xD103, 0, {}, l, 0x4009, 0x31},
        {"mode 1: a reference at 7FFF", 1, 0x30, 0x7FFD, ref1, 0xD103, 0, {},
         repeat(9, l[0]) + lits(6, 0x40) + V{0x90}, 0x4008, 0x31},
        {"mode 3: a length byte in the next bank", 3, 0x30, 0x7FFC, lz3_length, 0xD103, 0, {},
         repeat(8, l[0]) + lits(6, 0x40) + lits(2, 0x60), uint16_t(0x4000 + lz3_length.size() - 4), 0x31},
        {"mode 3: a reference ending at 7FFF", 3, 0x30, 0x7FFC, lz3, 0xD103, 0, {}, repeat(16, l[0]), 0x4000, 0x31},
        {"masked: fill byte in the next bank", 2, 0x30, 0x7FFE,
         masked + V(l.begin(), l.begin() + 8), 0xD103, 0, {},
         V(l.begin(), l.begin() + 4) + repeat(8, 0x77) + V(l.begin() + 4, l.begin() + 8), 0x4009, 0x31},
        {"mode 1: length byte in the next bank", 1, 0x30, 0x7FFD, lz1, 0xD103, 1, {},
         repeat(16, l[0]) + lits(6, 0x40) + lits(8, 0x60) + lits(2, 0x80), uint16_t(0x4000 + lz1.size() - 3), 0x31},
        {"mode 3: a reference split by the bank end", 3, 0x30, 0x7FFD, lz3, 0xD103, 0, {}, repeat(16, l[0]), 0x4001,
         0x31},
    };
    for (const Case& k : cases) run(k);
}

} // namespace
