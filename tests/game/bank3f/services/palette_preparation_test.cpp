// The palettes' output form rebuilt from the two sources in WRAM bank 2,
// copied or passed through the brightening curve, and the boot copy of the
// curve tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bank3f_services_image.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/game_fixture.h"

namespace {

constexpr uint16_t kTables = 0xDE00, kTarget = 0xDE80, kCurrent = 0xDF00, kAlternate = 0xDF80;
constexpr uint16_t kDirtyBg = 0xFFA4, kDirtyObj = 0xFFA5, kAltBg = 0xFFA6, kAltObj = 0xFFA7;
constexpr uint16_t kHardwareType = 0xFF96;

constexpr std::array<uint8_t, 32> kCurve = {0,  5,  7,  8,  10, 11, 12, 14, 16, 17, 18, 19, 20, 21, 22, 23,
                                            24, 25, 26, 27, 27, 28, 28, 29, 29, 30, 30, 30, 31, 31, 31, 31};

std::vector<uint8_t> curve_tables() {
    std::vector<uint8_t> t(0x80);
    for (int v = 0; v < 32; v++) {
        t[v] = kCurve[v];
        const uint16_t g = uint16_t(kCurve[v] << 5);
        t[0x20 + 2 * v] = uint8_t(g);
        t[0x21 + 2 * v] = uint8_t(g >> 8);
        t[0x60 + v] = uint8_t(kCurve[v] << 2);
    }
    return t;
}

uint16_t converted(uint16_t colour) {
    return uint16_t(kCurve[colour & 0x1F] | kCurve[(colour >> 5) & 0x1F] << 5 | kCurve[(colour >> 10) & 0x1F] << 10);
}

class Machine : public gbx::Machine {
public:
    // Bank 0x3F mapped, the curve tables in place, both sources filled with
    // distinct colours and the output with a marker.
    explicit Machine(uint8_t hardware_type) : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_game_bank(0x3F);
        map_wram_bank(5);
        write(kHardwareType, {hardware_type});
        put_wram(2, kTables, curve_tables());
        put_wram(2, kTarget, source(0x1234));
        put_wram(2, kAlternate, source(0xF00D));
        put_wram(2, kCurrent, std::vector<uint8_t>(0x80, 0xEE));
    }
    static std::vector<uint8_t> source(uint16_t seed) {
        std::vector<uint8_t> out(0x80);
        for (size_t i = 0; i < out.size(); i++) out[i] = uint8_t(seed * (i + 7) >> 3 ^ i * 0x35);
        return out;
    }
    uint16_t colour(uint16_t address) const {
        const std::vector<uint8_t> b = wram(2, address, 2);
        return uint16_t(b[0] | b[1] << 8);
    }
    void dirty(uint8_t bg, uint8_t obj, uint8_t alt_bg = 0, uint8_t alt_obj = 0) {
        write(kDirtyBg, {bg, obj, alt_bg, alt_obj});
    }
};

// Bit i of the dirty byte prepares palette i of its kind from the source its
// alternate bit names; a clean palette keeps its output whatever its
// alternate bit; the four control bytes stay; SVBK is left at 2.
TEST(PalettePreparation, DirtyPalettesFromTheirSources) {
    struct Case {
        uint8_t hardware, bg, obj, alt_bg, alt_obj;
    };
    for (const Case& c : {Case{1, 0x81, 0x00, 0x7F, 0xFF}, Case{0xFF, 0x81, 0x00, 0x01, 0x00},
                          Case{0, 0x00, 0xA4, 0xFF, 0x24}, Case{0xFF, 0x5A, 0xFF, 0x18, 0x81},
                          Case{0xFE, 0xFF, 0xFF, 0x00, 0xFF}, Case{0xFF, 0x00, 0x00, 0xFF, 0xFF}}) {
        Machine m(c.hardware);
        m.dirty(c.bg, c.obj, c.alt_bg, c.alt_obj);
        ASSERT_TRUE(m.call(0x4016).ok);
        EXPECT_EQ(m.wram_bank(), 2);
        EXPECT_EQ(m.io(0xFF70) & 7, 2);
        EXPECT_EQ(m.bytes(kDirtyBg, 4), (std::vector<uint8_t>{c.bg, c.obj, c.alt_bg, c.alt_obj}));
        const std::vector<uint8_t> target = Machine::source(0x1234), alternate = Machine::source(0xF00D);
        for (int kind = 0; kind < 2; kind++) {
            const uint8_t dirty = kind ? c.obj : c.bg, alt = kind ? c.alt_obj : c.alt_bg;
            for (int i = 0; i < 8; i++) {
                const int at = kind * 0x40 + i * 8;
                for (int k = 0; k < 8; k += 2) {
                    const std::vector<uint8_t>& from = (alt >> i & 1) ? alternate : target;
                    const uint16_t in = uint16_t(from[at + k] | from[at + k + 1] << 8);
                    const uint16_t want = !(dirty >> i & 1) ? 0xEEEE : c.hardware == 0xFF ? converted(in) : in;
                    EXPECT_EQ(m.colour(uint16_t(kCurrent + at + k)), want)
                        << "hardware " << int(c.hardware) << " kind " << kind << " palette " << i << " colour " << k / 2;
                }
            }
        }
    }
}

// A copied palette that ends in a zero byte does not end the kind early.
TEST(PalettePreparation, CopyGoesOnAfterAZeroByte) {
    Machine m(1);
    m.put_wram(2, kTarget, {1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 16});
    m.dirty(0x03, 0x00);
    ASSERT_TRUE(m.call(0x4016).ok);
    EXPECT_EQ(m.wram(2, kCurrent, 16), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 16}));
}

// Through the curve: each channel becomes c(channel) and bit 15 is dropped.
TEST(PalettePreparation, ColourConversion) {
    struct Case {
        uint16_t in, out;
    };
    const std::vector<Case> cases = {{0x0000, 0x0000}, {0x7FFF, 0x7FFF}, {0x4210, 0x6318},
                                     {0x0421, 0x14A5}, {0x8000, 0x0000}, {0xFFFF, 0x7FFF}};
    Machine m(0xFF);
    std::vector<uint8_t> palette;
    for (const Case& c : cases) palette.insert(palette.end(), {uint8_t(c.in), uint8_t(c.in >> 8)});
    palette.resize(16);
    m.put_wram(2, kTarget, palette);
    m.dirty(0x03, 0x00);
    ASSERT_TRUE(m.call(0x4016).ok);
    for (size_t i = 0; i < cases.size(); i++) EXPECT_EQ(m.colour(uint16_t(kCurrent + 2 * i)), cases[i].out) << i;

    // Every level of every channel, eight colours a run.
    for (int level = 0; level < 32; level += 8) {
        Machine sweep(0xFF);
        std::vector<uint8_t> colours;
        for (int k = 0; k < 8; k++) {
            const int v = level + k;
            const uint16_t colour = uint16_t(v | (31 - v) << 5 | (v ^ 0x15) << 10 | (k & 1) << 15);
            colours.insert(colours.end(), {uint8_t(colour), uint8_t(colour >> 8)});
        }
        sweep.put_wram(2, kAlternate + 0x40, colours);
        sweep.dirty(0x00, 0x03, 0x00, 0x03);
        ASSERT_TRUE(sweep.call(0x4016).ok);
        for (int k = 0; k < 8; k++)
            EXPECT_EQ(sweep.colour(uint16_t(kCurrent + 0x40 + 2 * k)), converted(uint16_t(colours[2 * k] | colours[2 * k + 1] << 8)))
                << level + k;
    }
}

// One colour: the next colour's address comes back, L wrapping inside
// 0x80-0xFE on its page; D and E are kept.
TEST(PalettePreparation, OneColourAndItsReturn) {
    struct Case {
        uint16_t at, next;
    };
    for (const Case& c : {Case{0xDE80, 0xDE82}, Case{0xDEFE, 0xDE80}, Case{0xDFC6, 0xDFC8}, Case{0xDFFE, 0xDF80}}) {
        Machine m(0xFF);
        m.put_wram(2, c.at, {0x10, 0x42});
        m.map_wram_bank(2);
        m.regs(0, 0, 0, 0x5A, 0xC3, uint8_t(c.at >> 8), uint8_t(c.at));
        ASSERT_TRUE(m.call(0x4067).ok);
        EXPECT_EQ(m.hl(), c.next);
        EXPECT_EQ(m.de(), 0x5AC3);
        EXPECT_EQ(m.colour(uint16_t(kCurrent + (c.at & 0x7F))), 0x6318);
    }
    // A kind returns once no dirty bit is left: A = D = 0; object palette 7
    // through the curve leaves HL wrapped to the start of its page's sources.
    Machine m(0xFF);
    m.map_wram_bank(2);
    m.regs(0x77, 0, 0, 0x80, 0x80, 0, 0xC0);
    ASSERT_TRUE(m.call(0x402D).ok);
    EXPECT_EQ(m.translated()->a, 0);
    EXPECT_EQ(m.translated()->d, 0);
    EXPECT_EQ(m.hl(), 0xDF80);
}

// The boot copy: the curve tables from ROM into WRAM bank 2, SVBK as it was.
TEST(PalettePreparation, BootCopyOfTheCurveTables) {
    Machine m(1);
    m.put_wram(2, kTables, std::vector<uint8_t>(0x80, 0));
    ASSERT_TRUE(m.call(0x4000).ok);
    EXPECT_EQ(m.wram(2, kTables, 0x80), curve_tables());
    EXPECT_EQ(m.wram_bank(), 5);
    EXPECT_EQ(m.translated()->b, 0);
    EXPECT_EQ(m.de(), 0xDE80);
    EXPECT_EQ(m.hl(), 0x411D);
}

} // namespace
