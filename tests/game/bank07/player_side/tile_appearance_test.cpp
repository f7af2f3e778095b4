// A player-side record dressed as a room tile, and the record kept beside
// the second character.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "player_side_image.h"
#include "runtime/gb_context.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xDA, kId = 0x16;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xCFF0);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(1, uint16_t(kPage << 8), {0x01, kId});
        write(0xFFAC, {0x00, kPage});
        map_game_bank(7);
    }
    uint8_t field(uint8_t offset) const { return wram(1, uint16_t(kPage << 8 | offset), 1)[0]; }
};

// Metatile 5 of WRAM bank 3: its first tile 0x44 with attribute 0x0B (BG
// palette 3, VRAM bank 1); the second tile the same or another.
TEST(TileAppearance, TakesTheTileAndItsColours) {
    for (uint8_t second : {uint8_t(0x44), uint8_t(0x45), uint8_t(0x47)}) {
        SCOPED_TRACE(int(second));
        Machine m;
        m.put_wram(3, 0xD000 + 8 * 5, {0x44, second, 0x46, 0x47, 0x0B, 0x02, 0x03, 0x04});
        // Animations 0 and 1 of the id: entries of 0x11 and 0x22 frames.
        m.put_rom(7, 0x6401 + 2 * kId, {0x00, 0x65});
        m.put_rom(7, 0x6500, {0x10, 0x65, 0x13, 0x65});
        m.put_rom(7, 0x6510, {0x11, 0x00, 0x00, 0x22, 0x00, 0x00});
        m.put_rom(7, 0x6504, {0x16, 0x65, 0x16, 0x65}); // 2 and 3: 0x33 frames, never chosen
        m.put_rom(7, 0x6516, {0x33, 0x00, 0x00});
        m.put_rom(7, 0x6461 + 2 * kId, {0x00, 0x66});
        m.put_wram(2, 0xDF00, Bytes(4, 0x22));
        const Bytes bg3 = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0x7E};
        m.put_wram(2, 0xDE80 + 8 * 3, bg3);
        m.put_wram(2, 0xDEF0, Bytes(8, 0x11));
        m.write(0xFFA5, {0x05});
        m.regs(5, 0, 0, kPage, 0x3C, 0, 0);
        m.flags(false, false, false, true); // the tiles' difference takes no carry in
        gbx::Result r = m.call(m.address("func_07_6010"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(0x1B), 0x0F);
        EXPECT_EQ(m.field(0x1C), 0x0F);
        EXPECT_EQ(m.field(0x1D), 0x44);
        EXPECT_EQ(m.field(0x20), second == 0x44 ? 0x11 : 0x22) << "animation 0 for a repeated tile, else 1";
        EXPECT_EQ(m.wram(2, 0xDEF8, 8), bg3);
        EXPECT_EQ(m.wram(2, 0xDEF0, 8), Bytes(8, 0x11)) << "object palette 6 untouched";
        EXPECT_EQ(m.wram(2, 0xDF00, 4), Bytes(4, 0x22)) << "nothing past object palette 7";
        EXPECT_EQ(m.hram(0xFFA5), 0x85);
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK back to 0";
        EXPECT_EQ(m.de(), kPage << 8 | 0x3C);
    }
}

// A lifted tile's set-up: held (enabled bit 1), dressed as its room tile,
// drawn with ground effects, and carried (state 2) until thrown.
TEST(TileAppearance, LiftedTileSetUp) {
    Machine m;
    m.put_wram(3, 0xD000 + 8 * 5, {0x44, 0x44, 0x46, 0x47, 0x0B, 0x02, 0x03, 0x04});
    m.put_rom(7, 0x6401 + 2 * kId, {0x00, 0x65});
    m.put_rom(7, 0x6500, {0x10, 0x65, 0x13, 0x65});
    m.put_rom(7, 0x6510, {0x11, 0x00, 0x00, 0x22, 0x00, 0x00});
    m.put_rom(7, 0x6461 + 2 * kId, {0x00, 0x66});
    m.put_wram(1, uint16_t(kPage << 8), {0x01, kId, 0x05});
    m.regs(0, 0, 0, kPage, 0x01, 0, 0);
    gbx::Result r = m.call(m.address("func_07_6048"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.field(0x00), 0x03);
    EXPECT_EQ(m.field(0x04), 0x02);
    EXPECT_EQ(m.field(0x1A), 0xC0);
    EXPECT_EQ(m.field(0x1D), 0x44);
    EXPECT_EQ(m.field(0x1C), 0x0F);
    EXPECT_EQ(m.field(0x24), 0x14) << "out of the collision pass while held";
    EXPECT_EQ(m.field(0x28), 0xFD);
}

// Beside the second character on the side it faces: 10 pixels up, 10 to
// the sides 2 up, or 4 down; at its height.
TEST(CompanionPlacement, BesideTheSecondCharacter) {
    struct Case {
        uint8_t direction, y, x;
    } cases[] = {{0, 0x46, 0x80}, {1, 0x4E, 0x8A}, {2, 0x54, 0x80}, {3, 0x4E, 0x76}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        Machine m;
        m.put_wram(1, 0xD108, {c.direction, 0, 0, 0x50, 0, 0x80, 0, 0xF4});
        m.regs(0, 0, 0, kPage, 0x01, 0, 0);
        m.flags(false, false, false, true);
        gbx::Result r = m.call(m.address("func_07_5019"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(0x0B), c.y);
        EXPECT_EQ(m.field(0x0D), c.x);
        EXPECT_EQ(m.field(0x0F), 0xF4);
    }
}

} // namespace
