// The boarding point of id 0x16, the tile pop-up of id 0x17, the rising
// object of id 0x18, the flag-gated object of id 0x1C and the tile
// collection field of id 0x1D.
#include "scripted_objects.h"

namespace {

using namespace sob;

constexpr uint16_t kRoomLoad = 0xCD80, kAirborne = 0xCC77, kPoseRequest = 0xCC81, kInputHeld = 0xCC45,
                   kRoomType = 0xCC4F, kPlayerTile = 0xCCB4, kPlayerTilePosition = 0xCCB3,
                   kEquipped = 0xC6C5;

// A boarding point on cell 0x45 (y 0x48, x 0x58).
void boarding_point(Machine& m, std::vector<uint8_t> neighbours) {
    std::vector<uint8_t> tiles(0xB0, 0x01);
    for (uint8_t cell : neighbours) tiles[cell] = 0x5F;
    m.ram(kRoomTileMap, tiles);
    m.ram(0xCC4C, {0x12});
    m.animations(0x16, {{0x40, 0x00, 0x00}, {0x30, 0x00, 0x00}});
    m.record(0x16, 0x03);
    m.set_field(kY, {0x48, 0x00, 0x58});
}

TEST(BoardingPoint, FacesAwayFromTheTile) {
    struct Case { std::vector<uint8_t> tiles; uint8_t direction, angle, anim_counter; };
    const std::vector<Case> cases = {
        {{0x44}, 1, 0x08, 0x30},       // tile left: faces right
        {{0x35, 0x44}, 2, 0x10, 0x40}, // up wins over left
        {{0x46}, 3, 0x18, 0x30},
        {{0x55}, 0, 0x00, 0x40},
        {{}, 0xFD, 0xE8, 0x30},        // none: 0xFF XOR 2
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << int(k.direction));
        Machine m;
        boarding_point(m, k.tiles);
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDirection), k.direction);
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.field(kAnimCounter), k.anim_counter);
        EXPECT_EQ(m.field(kCounter), 4);
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.wram(1, kRoomLoad, 6), (std::vector<uint8_t>{0x03, 0x12, 0x16, 0x03, 0x48, 0x58}));
        EXPECT_EQ(m.word_field(kRelated), kRoomLoad);
    }
}

TEST(BoardingPoint, RoomLoadRecordRenewedOrNone) {
    Machine m;
    boarding_point(m, {0x44});
    m.ram(kRoomLoad, {0x03, 0x12, 0x16, 0x03, 0x48, 0x58, 0x00, 0x00, 0x02});
    m.set_field(kRelated, {0x80, 0xCD});
    m.frame();
    EXPECT_EQ(m.byte(kRoomLoad), 0x03) << "the old record is cleared, then taken again";
    EXPECT_EQ(m.byte(kRoomLoad + 8), 0x02);
    EXPECT_EQ(m.word_field(kRelated), kRoomLoad);

    Machine full;
    boarding_point(full, {0x44});
    for (int i = 0; i < 16; i++) full.ram(uint16_t(kRoomLoad + 8 * i), {0x01});
    full.frame();
    EXPECT_EQ(full.word_field(kRelated), 0) << "all in use: none";
}

// The character at 0xD000, free to act and holding a direction, pushes
// from the right; each frame it is pushed out, and steps in again.
void push(Machine& m, bool a_held = false) {
    m.ram(0xD000, {0x00, 0x00});
    m.ram(0xD024, {0x80});
    m.ram(0xD00B, {0x48, 0x00, 0x61, 0x00, 0x00});
    m.ram(0xD026, {0x04, 0x04});
    m.ram(0xCC47, {0x18});
    m.ram(kInputHeld, {uint8_t(a_held ? 0x01 : 0x00)});
    m.frame();
}

TEST(BoardingPoint, FourPushesInARowJump) {
    Machine m;
    boarding_point(m, {0x44});
    m.frame();
    for (int i = 0; i < 3; i++) push(m);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.byte(kPoseRequest), 1);
    push(m, true);
    EXPECT_EQ(m.field(kCounter), 4) << "a failed frame restarts the count";
    m.ram(0xD00D, {0x70});
    m.frame();
    EXPECT_EQ(m.field(kCounter), 4) << "no contact keeps it";
    for (int i = 0; i < 3; i++) push(m);
    EXPECT_EQ(m.field(kState), 1);
    push(m);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(kAirborne), 0x81);
    EXPECT_EQ(m.byte(0xD010), 0x14);
    EXPECT_EQ(m.wram(1, 0xD014, 2), (std::vector<uint8_t>{0x40, 0xFE}));
    EXPECT_EQ(m.byte(0xD009), 0x18) << "toward the point";
}

TEST(BoardingPoint, HandsOverWhenComingDown) {
    Machine m;
    boarding_point(m, {0x44});
    m.set_field(kZ, {0x00});
    m.frame();
    m.set_field(kState, {2});
    std::vector<uint8_t> old(0x40, 0x77);
    m.ram(0xD100, old);
    struct Step { uint8_t z, speed_z_high; bool hands_over; };
    for (Step s : {Step{0x00, 0x00, false}, Step{0xF9, 0x00, false}, Step{0xFA, 0xFF, false}, Step{0xFA, 0x00, true}}) {
        m.ram(0xD00F, {s.z});
        m.ram(0xD015, {s.speed_z_high});
        m.frame();
        EXPECT_EQ(m.field(kState), s.hands_over ? 3 : 2) << "z " << int(s.z);
    }
    std::vector<uint8_t> want = old;
    want[0x00] = 0x03;
    want[0x01] = 0x0A;
    want[0x08] = 0x01;
    want[0x09] = 0x08;
    want[0x0B] = 0x48;
    want[0x0D] = 0x58;
    want[0x0F] = 0x00;
    EXPECT_EQ(m.wram(1, 0xD100, 0x40), want);
    EXPECT_EQ(m.byte(kRoomLoad), 0x00) << "the room-load record is cleared";
    EXPECT_EQ(m.word_field(kRelated), 0);
    m.frame();
    EXPECT_TRUE(m.record_free());
}

TEST(TilePopUp, VariantByRoomType) {
    struct Case { uint8_t room_type, tile, variant; };
    const std::vector<Case> cases = {
        {4, 0x75, 1}, {4, 0x77, 1}, {4, 0x74, 1}, {4, 0x1E, 0}, {4, 0x73, 0}, {4, 0x78, 0},
        {1, 0xEC, 0}, {0, 0x75, 0}, {2, 0x75, 0}, {3, 0x75, 0}, {5, 0x75, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "room type " << int(k.room_type) << " tile " << int(k.tile));
        Machine m;
        m.ram(kRoomType, {k.room_type});
        m.record(0x17, k.tile);
        m.frame();
        EXPECT_EQ(m.field(kSubId), k.variant);
        EXPECT_EQ(m.field(kDrawFlags), 0x80) << "shown at once";
    }
}

TEST(TilePopUp, HeightsAndLifetime) {
    Machine m;
    m.ram(kRoomType, {4});
    m.record(0x17, 0x75);
    std::vector<uint8_t> z;
    while (!m.record_free() && z.size() < 40) {
        m.frame();
        z.push_back(m.field(kZ));
    }
    std::vector<uint8_t> want(8, 0xFC);
    want.resize(28, 0xF8);
    want.push_back(0x00);
    EXPECT_EQ(z, want) << "1 + 8 + 20 frames";
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x5E});
}

TEST(RisingObject, RisesHangsAndGoes) {
    Machine m;
    m.record(0x18, 0x00);
    m.frame();
    EXPECT_EQ(m.field(kEnabled), 0x81);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    EXPECT_EQ(m.word_field(kSpeedZ), 0xFE00);
    EXPECT_EQ(m.field(kZ), 0x00) << "nothing moves in the set-up frame";
    m.frames(12);
    EXPECT_EQ(m.field(kState), 1);
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kZ), 0xF2);
    EXPECT_EQ(m.field(kZFraction), 0x30);
    EXPECT_EQ(m.word_field(kSpeedZ), 0x0008);
    m.frames(59);
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.field(kZ), 0xF2);
    m.frame();
    EXPECT_TRUE(m.record_free());
}

TEST(FlagGatedObject, StaysByFlagOrVariant) {
    struct Case { bool flag; uint8_t variant; bool stays; };
    for (Case k : {Case{false, 0, false}, Case{false, 1, true}, Case{true, 0, true}, Case{true, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "flag " << k.flag << " variant " << int(k.variant));
        Machine m;
        m.animations(0x1C, {{0x40, 0x00, 0x00}});
        m.script(0x4685, {0x8D, 0x01, 0x02, 0x00});
        m.ram(0xC6CF, {uint8_t(k.flag ? 0x01 : 0x00)}); // flag 0x28
        m.ram(0xCC01, {k.variant});
        m.record(0x1C, 0x00);
        m.frame();
        EXPECT_EQ(!m.record_free(), k.stays);
        if (!k.stays) continue;
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.word_field(kPointer), 0x4685);
        EXPECT_EQ(m.field(kRadiusY), 0) << "the script starts in the next frame";
        m.frame();
        EXPECT_EQ(m.field(kRadiusY), 0x01);
        m.frames(2);
        EXPECT_EQ(m.word_field(kPointer), 0x4688) << "the end byte is kept";
        EXPECT_FALSE(m.record_free());
    }
}

// The random amount is the table's entry at the low nibble of the next
// random byte; the two items 0x24 and 0x26 add one.
uint8_t next_random(uint8_t low, uint8_t high) {
    unsigned state = unsigned(high) << 8 | low;
    uint8_t h = uint8_t((3 * state) >> 8);
    return uint8_t(h + low);
}

TEST(TileCollectionField, CollectsACellOnce) {
    const uint8_t amounts[16] = {1, 4, 4, 3, 3, 3, 3, 1, 1, 5, 1, 1, 1, 1, 1, 1};
    struct Case { uint8_t sub_id, tile, cell; uint16_t byte; uint8_t bit; uint8_t equipped; int bonus; };
    const std::vector<Case> cases = {
        {0, 0x3C, 0x25, 0xC8F0, 0x04, 0xFF, 0},
        {0, 0x3D, 0x9A, 0xC8F7, 0x80, 0x24, 1},
        {1, 0x3C, 0xAB, 0xC8FF, 0x80, 0x26, 1},
        {1, 0x3D, 0x34, 0xC8F8, 0x01, 0x25, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "cell " << int(k.cell));
        Machine m;
        m.watch("func_16eb");
        m.record(0x1D, k.sub_id);
        m.frame();
        EXPECT_EQ(m.field(kLocal30), k.sub_id ? 0x34 : 0x23);
        EXPECT_EQ(m.word_field(kLocal31), k.sub_id ? 0xC8F8 : 0xC8F0);
        m.ram(kEquipped, {k.equipped});
        m.ram(uint16_t(kRoomTileMap + k.cell), {k.tile});
        m.ram(kPlayerTilePosition, {k.cell, k.tile});
        m.write(0xFF94, {0x37, 0x5A});
        m.frame();
        EXPECT_EQ(m.byte(k.byte), k.bit);
        ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_16eb")[0].a, 0x28);
        EXPECT_EQ(m.calls_of("func_16eb")[0].c, amounts[next_random(0x37, 0x5A) & 0x0F] + k.bonus);
        EXPECT_EQ(m.byte(uint16_t(kRoomTileMap + k.cell)), 0xA0);
        m.ram(kPlayerTilePosition, {k.cell, 0xA0});
        m.frame();
        EXPECT_TRUE(m.calls_of("func_16eb").empty()) << "tile 0xA0 gives nothing";
    }
}

// A cell of tile 0x3C in a row outside the 8 x 8 block, below its last row
// or above its first, is collected as the game collects it: the random
// amount, item 0x28 and tile 0xA0. Only its mark is left out: that row's
// byte would lie past the block's bit map, in the other block's map or in
// the room flags after both.
TEST(TileCollectionField, RowsOutsideTheBlockMarkNothing) {
    const uint8_t amounts[16] = {1, 4, 4, 3, 3, 3, 3, 1, 1, 5, 1, 1, 1, 1, 1, 1};
    struct Case { uint8_t sub_id, cell; };
    for (const Case& k : {Case{0, 0xA3}, Case{0, 0xAA}, Case{0, 0x22}, Case{0, 0x13}, Case{0, 0x1B}, Case{1, 0x24}}) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " " << int(k.cell));
        Machine m;
        m.watch("func_16eb");
        m.record(0x1D, k.sub_id);
        m.frame();
        m.ram(kEquipped, {0xFF});
        m.ram(uint16_t(kRoomTileMap + k.cell), {0x3C});
        m.ram(kPlayerTilePosition, {k.cell, 0x3C});
        m.write(0xFF94, {0x37, 0x5A});
        std::vector<uint8_t> maps = m.wram(1, 0xC8F0, 0x20);
        m.frame();
        EXPECT_EQ(m.wram(1, 0xC8F0, 0x20), maps) << "no bit map byte";
        ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_16eb")[0].a, 0x28);
        EXPECT_EQ(m.calls_of("func_16eb")[0].c, amounts[next_random(0x37, 0x5A) & 0x0F]);
        EXPECT_EQ(m.byte(uint16_t(kRoomTileMap + k.cell)), 0xA0);
    }
}

// A cell in one of the block's rows but right of its columns (or left of
// them, the column wrapping) is collected as the game does: its mask comes
// from the home-bank bytes after the mask table, ORed into its own row's
// byte of the bit map alone; the item is given and the tile changes.
TEST(TileCollectionField, ColumnsPastTheBlockInItsRows) {
    struct Case { uint8_t cell; uint16_t byte; uint8_t column; };
    for (const Case& k : {Case{0x2B, 0xC8F0, 8}, Case{0x32, 0xC8F0, 15}, Case{0x9D, 0xC8F7, 10}}) {
        SCOPED_TRACE(int(k.cell));
        Machine m;
        m.watch("func_16eb");
        m.record(0x1D, 0x00);
        m.frame();
        m.ram(uint16_t(kRoomTileMap + k.cell), {0x3C});
        m.ram(kPlayerTilePosition, {k.cell, 0x3C});
        m.ram(0xC8F0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x12, 0x5A});
        std::vector<uint8_t> maps = m.wram(1, 0xC8F0, 0x20);
        maps[k.byte - 0xC8F0] |= m.rom(0x00, uint16_t(0x00F8 + k.column));
        m.frame();
        EXPECT_EQ(m.wram(1, 0xC8F0, 0x20), maps);
        ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_16eb")[0].a, 0x28);
        EXPECT_EQ(m.byte(uint16_t(kRoomTileMap + k.cell)), 0xA0);
    }
}

} // namespace
