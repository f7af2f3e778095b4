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
    uint8_t local_33 = 0x00;
};

TEST(SlidingBlock, SlidesAndStops) {
    const std::vector<Case> cases = {
        {"not listed: one cell, nothing left", 2, 0x55, 0x07, 0x00, 0x00, 0, 32, 0x07, 0x35, 0x01, {0x71}, 0x81},
        {"creator's bit 7: unfreezes at the end", 6, 0x55, 0x07, 0x00, 0x80, 0, 32, 0x07, 0x35, 0x01, {0x71, 0x4D}, 0x00},
        {"tile 0x13 over a partly solid tile", 3, 0x13, 0x08, 0x05, 0x00, 0, 32, 0x0D, 0x35, 0x10, {0x71}, 0x81},
        {"tile 0x13 over an open tile", 4, 0x13, 0x08, 0x00, 0x00, 0, 32, 0x08, 0x35, 0x10, {0x71}, 0x81},
        {"tile 0xD6 of group 1", 1, 0xD6, 0x08, 0x0F, 0x00, 0, 32, 0x04, 0x35, 0x9C, {0x71}, 0x81},
        {"tile 0x2F: until blocked", 5, 0x2F, 0x08, 0x00, 0x00, 0x37, 19, 0x08, 0x36, 0x2F, {0x71, 0x50}, 0x81},
        // Not a row's tile, though a row holds 0x1D further on.
        {"tile 0x1D of group 3: not listed", 3, 0x1D, 0x07, 0x00, 0x00, 0, 32, 0x07, 0x35, 0x01, {0x71}, 0x81},
        {"the creator's tile and bit 7", 2, 0x55, 0x07, 0x00, 0x80, 0, 32, 0x07, 0x35, 0x66, {0x71, 0x4D}, 0x00, 0x66},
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
        m.default_animation(0);
        m.map_wram_bank(1);
        m.record(0x14, 0x00);
        m.set_field(kAngle, {0x08});
        m.set_field(kY, {0x36, 0x00, 0x48});
        m.set_field(kLocal30, {0x34});
        m.set_field(kLocal33, {k.local_33, k.local_34});
        // The other classes' records of the page, which nothing here writes.
        m.ram(0xD380, std::vector<uint8_t>(0x80, 0x5A));
        m.frame();
        EXPECT_EQ(m.field(kLocal31), k.tile);
        EXPECT_EQ(m.word_field(kAnimPointer), 0x6505) << "its default animation";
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
        EXPECT_EQ(m.wram(1, 0xD380, 0x80), std::vector<uint8_t>(0x80, 0x5A));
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
    for (uint8_t properties : {0x00, 0x08, 0x10, 0x01, 0xE7}) {
        for (bool fast : {false, true}) {
        SCOPED_TRACE(testing::Message() << int(properties) << " " << fast);
        const bool rides = (properties & 0x18) != 0;
        Machine m;
        m.animations(0x14, {{0x40, 0x00, 0x00}});
        m.ram(kRoomProperties, {properties});
        m.ram(kMapGroup, {3});
        std::vector<uint8_t> tiles(0xB0, 0x01);
        tiles[0x34] = fast ? 0x2F : 0x55;
        m.ram(kRoomTileMap, tiles);
        m.put_wram(3, uint16_t(0xDF00 + 0x34), {0x0C});
        m.record(0x14, 0x00);
        m.set_field(kAngle, {0x08});
        m.set_field(kY, {0x36, 0x00, 0x48, 0x00, 0x33});
        m.set_field(kLocal30, {0x34});
        m.frame();
        EXPECT_EQ(m.field(kZ), rides ? 0xFE : 0x33);
        const uint8_t queued = m.byte(0xCCF6);
        m.set_field(kZ, {0x33});
        m.frame();
        EXPECT_EQ(m.field(kZ), rides ? 0xFE : 0x33) << "in each state";
        EXPECT_EQ(m.byte(0xCCF6), queued) << "the start cell refilled once";
        if (fast) continue;
        m.frames(20);
        EXPECT_EQ(m.field(kZ), rides ? 0x00 : 0x33) << "off tile 0x0C";
        }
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
    // The fast slide ends the same way where it is blocked.
    Machine f;
    f.animations(0x14, {{0x40, 0x00, 0x00}});
    f.ram(kMapGroup, {5});
    tiles[0x34] = 0x2F;
    tiles[0x35] = 0x01;
    tiles[0x36] = 0xFD;
    f.ram(kRoomTileMap, tiles);
    f.ram(uint16_t(kRoomCollisionMap + 0x37), {0x01});
    f.record(0x14, 0x00);
    f.set_field(kAngle, {0x08});
    f.set_field(kY, {0x36, 0x00, 0x48});
    f.set_field(kLocal30, {0x34});
    f.frames(19);
    EXPECT_TRUE(f.record_free());
    EXPECT_EQ(f.byte(kRoomTileMap + 0x36), 0xFD);
    EXPECT_EQ(f.field(kId, 0xD2), 0x03);
}

TEST(SlidingBlock, CreatorsAnimationBit) {
    for (uint8_t local_34 : {0x04, 0x00}) {
        SCOPED_TRACE(int(local_34));
        Machine m;
        m.animations(0x14, {{0x40, 0x00, 0x00}, {0x30, 0x00, 0x00}});
        m.default_animation(0);
        m.ram(kMapGroup, {2});
        m.record(0x14, 0x00);
        m.set_field(kAngle, {0x08});
        m.set_field(kY, {0x36, 0x00, 0x48});
        m.set_field(kLocal30, {0x34});
        m.set_field(kLocal34, {local_34});
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), local_34 ? 0x30 : 0x40) << "animation 1 by bit 2";
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kCounter), 0x1F);
    }
}

// Solid while it slides, one cell or fast: a character in its box is pushed.
TEST(SlidingBlock, SolidOnTheWay) {
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast);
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
        m.frame();
        m.character(0x38, 0x4C);
        m.frame();
        EXPECT_NE(m.byte(0xD00D), 0x4C) << "pushed out";
    }
}

// The probe looks exactly 8 pixels ahead: at y 0x37 the cell above y 0x2F
// stops the block, at 0x38 it does not yet.
TEST(SlidingBlock, ProbeDistance) {
    for (uint8_t x : {0x48, 0x4F}) {
    SCOPED_TRACE(int(x));
    Machine m;
    m.animations(0x14, {{0x40, 0x00, 0x00}});
    m.ram(kMapGroup, {3});
    std::vector<uint8_t> tiles(0xB0, 0x01);
    tiles[0x44] = 0x2F;
    m.ram(kRoomTileMap, tiles);
    m.ram(uint16_t(kRoomCollisionMap + 0x24), {0x01});
    m.record(0x14, 0x00);
    m.set_field(kAngle, {0x00});
    m.set_field(kY, {0x39, 0x40, x});
    m.set_field(kLocal30, {0x44});
    m.frame();
    m.frame();
    EXPECT_TRUE(m.record_free()) << "the probe keeps to the block's x";
    EXPECT_EQ(m.byte(kRoomTileMap + 0x34), 0x2F);
    }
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
