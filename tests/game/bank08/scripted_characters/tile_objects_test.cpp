// The boarding point of id 0x16, the pop-up and rising objects of ids 0x17
// and 0x18, the flag-gated object of id 0x1C and the tile collection field
// of id 0x1D, in the image that holds them with the characters: the draw
// priority and contact while waiting, the airborne character, the hand-over
// of any facing, the graphics set-up, and the whole amount table.
#include "scripted_characters.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace sch;

constexpr uint16_t kAirborne = 0xCC77, kInputHeld = 0xCC45, kPlayerTilePosition = 0xCCB3, kEquipped = 0xC6C5;

void appearance(Machine& m, uint8_t id) { put_marked_row(m, id); }
void expect_appearance(const Machine& m) {
    EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
}

// A boarding point on cell 0x45 (y 0x48, x 0x58) past its set-up.
void boarding_point(Machine& m, std::vector<uint8_t> neighbours) {
    std::vector<uint8_t> tiles(0xB0, 0x01);
    for (uint8_t cell : neighbours) tiles[cell] = 0x5F;
    m.ram(kRoomTileMap, tiles);
    m.ram(0xCC4C, {0x12});
    m.animations(0x16, {{0x40, 0x00, 0x00}, {0x30, 0x00, 0x00}});
    appearance(m, 0x16);
    m.record(0x16, 0x03);
    m.set_field(kY, {0x48, 0x00, 0x58});
    m.frame();
    expect_appearance(m);
}

// The character free to act and holding a direction at (y, x) and height z.
void character_at(Machine& m, uint8_t y, uint8_t x, uint8_t z = 0x00) {
    m.ram(0xD000, {0x00, 0x00});
    m.ram(0xD024, {0x80});
    m.ram(0xD00B, {y, 0x00, x, 0x00, z});
    m.ram(0xD026, {0x04, 0x04});
    m.ram(0xCC47, {0x18});
    m.ram(kInputHeld, {0x00});
}

TEST(BoardingPointWaits, PriorityAndContact) {
    struct Case {
        const char* what;
        uint8_t airborne, y, x, z, counter;
        bool pushed;
        uint8_t counter_after;
    } cases[] = {
        {"in line, not touching", 0x00, 0x48, 0x63, 0x00, 2, false, 2},
        {"airborne inside on the ground: not pushed, not ready", 0x81, 0x48, 0x5A, 0x00, 2, false, 4},
        {"airborne 0x80 inside, up 16: restarts", 0x80, 0x48, 0x5A, 0xF0, 2, false, 4},
        {"airborne, high up: restarts", 0x81, 0x48, 0x5A, 0xB0, 2, false, 4},
        {"airborne, just above the ground: restarts", 0x81, 0x48, 0x5A, 0xFC, 2, false, 4},
        {"pushing, not free: restarts", 0x00, 0x48, 0x61, 0x00, 2, true, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        boarding_point(m, {0x44});
        character_at(m, k.y, k.x, k.z);
        if (std::string(k.what).find("not free") != std::string::npos) m.ram(0xD024, {0x00});
        m.ram(0xD010, {0x14, 0x00, 0x00, 0x00, 0x00, 0x00}); // speed and speed_z, left from a jump
        m.ram(0xD00E, {0x80});
        m.ram(kAirborne, {k.airborne});
        m.set_field(kCounter, {k.counter});
        m.set_field(kDrawFlags, {0x00});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kCounter), k.counter_after);
        EXPECT_EQ(m.byte(0xD00D) != k.x, k.pushed);
        EXPECT_EQ(m.field(kDrawFlags), 0x82) << "drawn at its priority";
        EXPECT_EQ(m.byte(0xD046), 0x00) << "the count is the point's";
    }
}

// Pushed from either side: the jump goes toward the point.
TEST(BoardingPointWaits, JumpTowardThePointFromTheLeft) {
    Machine m;
    boarding_point(m, {0x46});
    for (int i = 0; i < 4; i++) {
        character_at(m, 0x48, 0x4F);
        m.ram(0xCC47, {0x08});
        m.frame();
    }
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kCounter), 0x00) << "no restart after the jump";
    EXPECT_EQ(m.byte(0xD009), 0x08) << "toward the point, on the right";
}

// The hand-over of a point facing left; a character still rising, or
// falling slowly, is judged by speed_z's sign alone.
TEST(BoardingPointWaits, HandOverOfAnyFacing) {
    Machine m;
    boarding_point(m, {0x46});
    m.set_field(kState, {2});
    m.ram(0xD100, std::vector<uint8_t>(0x40, 0x77));
    for (auto [z, speed_high, hands_over] : {std::tuple<uint8_t, uint8_t, bool>{0xFA, 0xFE, false}, {0xFA, 0x01, true}}) {
        m.ram(0xD00F, {z});
        m.ram(0xD015, {speed_high});
        m.frame();
        EXPECT_EQ(m.field(kState), hands_over ? 3 : 2) << int(speed_high);
    }
    EXPECT_EQ(m.wram(1, 0xD108, 2), (std::vector<uint8_t>{0x03, 0x18}));
}

TEST(RisingObjects, GraphicsSetUp) {
    for (uint8_t id : {0x17, 0x18}) {
        SCOPED_TRACE(int(id));
        Machine m;
        m.allow_fallback(0x08, 0x44E3, 0x44E6); // the pop-up's entry runs interpreted
        appearance(m, id);
        m.ram(0xCC4F, {4});
        m.record(id, 0x75);
        m.frame();
        expect_appearance(m);
    }
}

TEST(FlagGatedObjectHere, GraphicsAndNothingElse) {
    Machine m;
    m.animations(0x1C, {{0x40, 0x00, 0x00}});
    appearance(m, 0x1C);
    m.script(0x4685, {0x8D, 0x01, 0x02, 0x00});
    m.ram(0xC6CF, {0x01}); // flag 0x28
    m.record(0x1C, 0x00);
    m.set_field(kLocal30, {0x11, 0x22, 0x33});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    expect_appearance(m);
    EXPECT_EQ(m.wram(1, kRecord + kLocal30, 3), (std::vector<uint8_t>{0x11, 0x22, 0x33}));
}

// Every entry of the amount table by the random byte's low nibble (seeds
// whose draw is their own low byte); a cell already collected, when a full
// ring kept its tile, stays collected and the row keeps its other bits.
TEST(TileCollectionFieldHere, AmountsAndTheRowByte) {
    const uint8_t amounts[16] = {1, 4, 4, 3, 3, 3, 3, 1, 1, 5, 1, 1, 1, 1, 1, 1};
    for (uint8_t seed = 0; seed < 16; seed++) {
        SCOPED_TRACE(int(seed));
        Machine m;
        m.watch("func_16eb");
        m.record(0x1D, 0);
        m.frame();
        m.ram(kEquipped, {0xFF});
        m.ram(uint16_t(kRoomTileMap + 0x25), {0x3C});
        m.ram(kPlayerTilePosition, {0x25, 0x3C});
        m.ram(0xC8F0, {uint8_t(seed & 1 ? 0x85 : 0x81)}); // bit 2 already set on odd seeds
        m.write(0xFF94, {seed, 0x00});
        m.frame();
        EXPECT_EQ(m.byte(0xC8F0), 0x85);
        ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_16eb")[0].c, amounts[seed]);
    }
}

} // namespace
