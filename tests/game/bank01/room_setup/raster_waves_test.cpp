// The wave table of one sine period and the raster table filled from it.
#include "room_setup.h"

#include <cmath>

namespace {

using namespace rs;

// First quarter of a sine scaled by 256, entry i at angle i * pi / 64; the other three quarters
// are derived from it.
const Bytes kSine = {0x00, 0x0D, 0x19, 0x26, 0x32, 0x3E, 0x4A, 0x56, 0x62, 0x6D, 0x79, 0x84, 0x8E, 0x98, 0xA2, 0xAC,
                     0xB5, 0xBE, 0xC6, 0xCE, 0xD5, 0xDC, 0xE2, 0xE7, 0xED, 0xF1, 0xF5, 0xF8, 0xFB, 0xFD, 0xFF, 0xFF};

// The wave the build gives for an amplitude, from the quarter table.
Bytes wave(uint8_t amplitude) {
    Bytes w(128);
    // The product is an int, so the shift keeps its high byte: 0x0D * 0x20 = 0x1A0 gives 0x01, and
    // the largest, 0xFF * 0xFF, gives 0xFE.
    for (int i = 0; i < 32; i++) w[size_t(i)] = uint8_t((kSine[size_t(i)] * amplitude) >> 8);
    // Mirrored from entry 31 down, so the peak stands twice, at 31 and 32.
    for (int k = 0; k < 32; k++) w[size_t(32 + k)] = w[size_t(31 - k)];
    // Two's complement negatives for the lower half: a peak of 0x1F becomes 0xE1, while 0 stays 0.
    for (int k = 0; k < 64; k++) w[size_t(64 + k)] = uint8_t(-w[size_t(63 - k)]);
    return w;
}

TEST(RasterWaves, SineTable) {
    Machine m;
    EXPECT_EQ(static_cast<const gbx::Machine&>(m).bytes(0x478B, 32), kSine) << "bank 0x01 mapped";
    // Stops before the top, where entry 31 would round to 256; a byte cannot hold that and the
    // table has 0xFF.
    for (int i = 0; i < 30; i++) EXPECT_EQ(kSine[size_t(i)], std::lround(256 * std::sin(i * M_PI / 64))) << i;
}

TEST(RasterWaves, Build) {
    for (int amplitude : {0x00, 0x01, 0x02, 0x20, 0x7F, 0xFF}) {
        SCOPED_TRACE(amplitude);
        Machine m;
        m.put_wram(2, 0xD800, Bytes(0x100, 0x99));
        // A bank other than the wave's, so the routine has to map bank 2 itself.
        m.map_wram_bank(5);
        m.regs(0x11, 0x22, uint8_t(amplitude), 0x33, 0x44, 0, 0);
        ASSERT_TRUE(m.run(0x474F));
        Bytes w = m.wram(2, 0xD800, 128);
        EXPECT_EQ(w, wave(uint8_t(amplitude)));
        EXPECT_EQ(m.wram(2, 0xD880, 1)[0], 0x99) << "128 bytes only";
        EXPECT_EQ(m.translated()->c, amplitude) << "C kept";
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
        if (amplitude == 0x20) {
            EXPECT_EQ(Bytes(w.begin(), w.begin() + 8), bytes({0x00, 0x01, 0x03, 0x04, 0x06, 0x07, 0x09, 0x0A}));
            EXPECT_EQ(Bytes(w.begin() + 28, w.begin() + 36), Bytes(8, 0x1F));
            EXPECT_EQ(Bytes(w.begin() + 60, w.begin() + 68), bytes({0x04, 0x03, 0x01, 0x00, 0x00, 0xFF, 0xFD, 0xFC}));
            EXPECT_EQ(Bytes(w.begin() + 92, w.begin() + 100), Bytes(8, 0xE1));
        }
        if (amplitude == 0xFF) {
            EXPECT_EQ(Bytes(w.begin() + 30, w.begin() + 34), Bytes(4, 0xFE));
            EXPECT_EQ(Bytes(w.begin() + 94, w.begin() + 98), Bytes(4, 0x02));
        }
        if (amplitude <= 1) {
            EXPECT_EQ(w, Bytes(128, 0));
        }
        // 0x84 * 2 is the first product to reach 0x100, so entries are 0 or 1, negated to 0 or
        // 0xFF.
        if (amplitude == 2) {
            for (int i = 0; i < 128; i++) {
                EXPECT_TRUE(i < 64 ? w[size_t(i)] <= 1 : (w[size_t(i)] == 0 || w[size_t(i)] == 0xFF)) << i;
            }
        }
    }
}

TEST(RasterWaves, Fill) {
    Bytes w(128);
    // Multiplying by 3 keeps all 128 values distinct modulo 256, so a wrong index shows.
    for (int i = 0; i < 128; i++) w[size_t(i)] = uint8_t(i * 3 + 1);
    // Bit 7 of either value must not count: tick 0x85 starts at 5 and step 0x81 moves by 1. Step
    // 0xFF walks backwards, and step 0 repeats one entry.
    struct Case {
        uint8_t tick, step;
    } cases[] = {{0x00, 1}, {0x05, 2}, {0x85, 2}, {0x7F, 0}, {0x10, 0x81}, {0x33, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick * 0x100 + c.step);
        Machine m;
        m.put_wram(2, 0xD800, w);
        // Filler right behind the wave: an index that ran past 0x7F would fetch 0xEE.
        m.put_wram(2, 0xD880, Bytes(0x80, 0xEE));
        m.ram(0xC300, Bytes(0x100, 0x99));
        m.ram(0xCC00, {c.tick});
        m.regs(0, c.step, 0x55, 0, 0, 0, 0);
        m.map_wram_bank(4);
        ASSERT_TRUE(m.run(0x47AB));
        Bytes expect(256);
        uint8_t phase = c.tick & 0x7F;
        for (int n = 0; n < 256; n++) {
            expect[size_t(n)] = w[phase];
            phase = uint8_t((phase + c.step) & 0x7F);
        }
        EXPECT_EQ(m.bytes(0xC300, 256), expect) << "every line, the index within the wave";
        EXPECT_EQ(m.translated()->b, c.step) << "B kept";
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
    }
}

} // namespace
