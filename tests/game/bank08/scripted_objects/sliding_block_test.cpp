// The sliding block of id 0x14: its set-up (look, table row, refill of
// the start cell), the one-cell slide, the slide until blocked, and what
// it leaves where it stops.
#include "scripted_objects.h"

namespace {

using namespace sob;

constexpr uint16_t kMapGroup = 0xCC49, kRoomProperties = 0xCC50, kSharedAngle = 0xCCC0;

struct Case {
    const char* what;
    uint8_t group, tile, stored, stored_collision, local_34;
    uint16_t solid_cell;      // a solid cell on the row ahead (0 none)
    int frames;               // from the set-up to the deletion
    uint8_t start_tile, stop_cell, stop_tile;
    std::vector<uint8_t> sounds;
    uint8_t freeze_after;
};

TEST(SlidingBlock, SlidesAndStops) {
    const std::vector<Case> cases = {
        {"not listed: one cell, nothing left", 2, 0x55, 0x07, 0x00, 0x00, 0, 32, 0x07, 0x35, 0x01, {0x71}, 0x81},
        {"creator's bit 7: unfreezes at the end", 6, 0x55, 0x07, 0x00, 0x80, 0, 32, 0x07, 0x35, 0x01, {0x71, 0x4D}, 0x00},
        {"tile 0x13 over a partly solid tile", 3, 0x13, 0x08, 0x05, 0x00, 0, 32, 0x0D, 0x35, 0x10, {0x71}, 0x81},
        {"tile 0x13 over an open tile", 4, 0x13, 0x08, 0x00, 0x00, 0, 32, 0x08, 0x35, 0x10, {0x71}, 0x81},
        {"tile 0xD6 of group 1", 1, 0xD6, 0x08, 0x0F, 0x00, 0, 32, 0x04, 0x35, 0x9C, {0x71}, 0x81},
        {"tile 0x2F: until blocked", 5, 0x2F, 0x08, 0x00, 0x00, 0x37, 19, 0x08, 0x36, 0x2F, {0x71, 0x50}, 0x81},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.animations(0x14, {{0x40, 0x00, 0x00}});
        m.ram(kMapGroup, {k.group});
        m.ram(kFreezeFlags, {0x81});
        std::vector<uint8_t> tiles(0xB0, 0x01);
        tiles[0x34] = k.tile;
        m.ram(kRoomTileMap, tiles);
        if (k.solid_cell) m.ram(uint16_t(kRoomCollisionMap + k.solid_cell), {0x01});
        m.put_wram(3, uint16_t(0xDF00 + 0x34), {k.stored});
        m.put_wram(3, uint16_t(0xDB00 + k.stored), {k.stored_collision});
        m.record(0x14, 0x00);
        m.set_field(kAngle, {0x08});
        m.set_field(kY, {0x36, 0x00, 0x48});
        m.set_field(kLocal30, {0x34});
        m.set_field(kLocal34, {k.local_34});
        m.frame();
        EXPECT_EQ(m.field(kLocal31), k.tile);
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kAttributes), 0x0E);
        EXPECT_EQ(m.byte(kSharedAngle), 0x88);
        EXPECT_EQ(m.byte(kRoomTileMap + 0x34), k.start_tile) << "start cell refilled";
        EXPECT_EQ(m.field(kXFraction), 0x80) << "the first half pixel in the set-up frame";
        int frames = 1;
        while (!m.record_free() && frames < 60) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(frames, k.frames);
        EXPECT_EQ(m.byte(uint16_t(kRoomTileMap + k.stop_cell)), k.stop_tile);
        EXPECT_EQ(m.sounds(), k.sounds);
        EXPECT_EQ(m.byte(kFreezeFlags), k.freeze_after);
    }
}

// One cell is exactly 16 pixels in 32 frames; the fast slide moves 1.75
// pixels a frame after its first half pixel.
TEST(SlidingBlock, Distances) {
    for (bool fast : {false, true}) {
        Machine m;
        m.animations(0x14, {{0x40, 0x00, 0x00}});
        m.ram(kMapGroup, {3});
        std::vector<uint8_t> tiles(0xB0, 0x01);
        tiles[0x34] = fast ? 0x2F : 0x55;
        m.ram(kRoomTileMap, tiles);
        m.record(0x14, 0x00);
        m.set_field(kAngle, {0x08});
        m.set_field(kY, {0x36, 0x00, 0x48});
        m.set_field(kLocal30, {0x34});
        m.frames(fast ? 5 : 31);
        EXPECT_EQ(m.field(kState), fast ? 2 : 1);
        if (fast) {
            EXPECT_EQ(m.field(kX), 0x48 + 7);
            EXPECT_EQ(m.field(kXFraction), 0x80);
            EXPECT_EQ(m.field(kSpeed), 0x46);
        } else {
            EXPECT_EQ(m.field(kX), 0x48 + 15);
            EXPECT_EQ(m.field(kXFraction), 0x80);
        }
    }
}

// Rooms with bit 3 or 4 of their properties lift the block over tile 0x0C.
TEST(SlidingBlock, RidesOverTile0C) {
    for (uint8_t properties : {0x00, 0x08, 0x10}) {
        Machine m;
        m.animations(0x14, {{0x40, 0x00, 0x00}});
        m.ram(kRoomProperties, {properties});
        std::vector<uint8_t> tiles(0xB0, 0x01);
        tiles[0x34] = 0x55;
        m.ram(kRoomTileMap, tiles);
        m.put_wram(3, uint16_t(0xDF00 + 0x34), {0x0C});
        m.record(0x14, 0x00);
        m.set_field(kAngle, {0x08});
        m.set_field(kY, {0x36, 0x00, 0x48, 0x00, 0x33});
        m.set_field(kLocal30, {0x34});
        m.frame();
        EXPECT_EQ(m.field(kZ), properties ? 0xFE : 0x33);
        m.frames(20);
        EXPECT_EQ(m.field(kZ), properties ? 0x00 : 0x33) << "off tile 0x0C";
    }
}

// Ending over a listed ground tile (0xFD in rooms of type 0): an effect
// takes the block's place and its tile is not written.
TEST(SlidingBlock, SinksIntoGround) {
    Machine m;
    m.animations(0x14, {{0x40, 0x00, 0x00}});
    m.ram(kMapGroup, {2});
    std::vector<uint8_t> tiles(0xB0, 0x01);
    tiles[0x34] = 0x55;
    tiles[0x35] = 0xFD;
    m.ram(kRoomTileMap, tiles);
    m.record(0x14, 0x00);
    m.set_field(kAngle, {0x08});
    m.set_field(kY, {0x36, 0x00, 0x48});
    m.set_field(kLocal30, {0x34});
    m.set_field(kLocal33, {0x99});
    m.frames(32);
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kRoomTileMap + 0x35), 0xFD);
    EXPECT_EQ(m.field(kId, 0xD2), 0x03) << "the sinking effect";
    EXPECT_EQ(m.field(kX, 0xD2), 0x58);
}

TEST(SlidingBlock, CreatorsAnimationBit) {
    Machine m;
    m.animations(0x14, {{0x40, 0x00, 0x00}, {0x30, 0x00, 0x00}});
    m.ram(kMapGroup, {2});
    m.record(0x14, 0x00);
    m.set_field(kAngle, {0x08});
    m.set_field(kY, {0x36, 0x00, 0x48});
    m.set_field(kLocal30, {0x34});
    m.set_field(kLocal34, {0x04});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x30) << "animation 1";
    EXPECT_EQ(m.field(kState), 1);
}

// The probe looks exactly 8 pixels ahead: at y 0x37 the cell above y 0x2F
// stops the block, at 0x38 it does not yet.
TEST(SlidingBlock, ProbeDistance) {
    Machine m;
    m.animations(0x14, {{0x40, 0x00, 0x00}});
    m.ram(kMapGroup, {3});
    std::vector<uint8_t> tiles(0xB0, 0x01);
    tiles[0x44] = 0x2F;
    m.ram(kRoomTileMap, tiles);
    m.ram(uint16_t(kRoomCollisionMap + 0x24), {0x01});
    m.record(0x14, 0x00);
    m.set_field(kAngle, {0x00});
    m.set_field(kY, {0x39, 0x40, 0x48});
    m.set_field(kLocal30, {0x44});
    m.frame();
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kRoomTileMap + 0x34), 0x2F);
}

// The probe takes the nearest of the four directions: angle 0x1D is up.
TEST(SlidingBlock, ProbeByNearestDirection) {
    Machine m;
    m.animations(0x14, {{0x40, 0x00, 0x00}});
    m.ram(kMapGroup, {3});
    std::vector<uint8_t> tiles(0xB0, 0x01);
    tiles[0x34] = 0x2F;
    m.ram(kRoomTileMap, tiles);
    m.ram(uint16_t(kRoomCollisionMap + 0x24), {0x01});
    m.record(0x14, 0x00);
    m.set_field(kAngle, {0x1D});
    m.set_field(kY, {0x36, 0x00, 0x48});
    m.set_field(kLocal30, {0x34});
    m.frame();
    m.frame();
    EXPECT_TRUE(m.record_free()) << "the cell above is solid 8 pixels ahead";
    EXPECT_EQ(m.byte(kRoomTileMap + 0x34), 0x2F);
}

} // namespace
