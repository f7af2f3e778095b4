// Id 0x68, the liftable hole object: the set-up, what the ground under it
// does, the carry's sub-states, and the fall one floor down.
#include "bank09_objects.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

// Fixture for the hole object, again in cell 0x45. The fourth byte written from kId lands on
// kState, so a Hole starts in state 1, already set up; SetUp has to put the state back to 0
// itself.
struct Hole : Machine {
    Hole() {
        set_field(kId, {0x68, 0x00, 0x00, 0x01});
        set_field(kY, {0x48, 0x00, 0x58});
        ram(0xCC4F, {0x03});             // room type: hole tiles D0
        ram(0xCCA0, {0xB0, 0xA0});       // room_bounds
        room_flag_byte(0x00);
    }
    // Sets the tile in cell 0x45, directly under the object's default position.
    void ground(uint8_t tile) { ram(0xCF45, {tile}); }
    void step() { frame("func_09_5804"); }
};

TEST(LiftableHole, SetUp) {
    Hole m;
    m.set_field(kState, {0x00});
    put_marked_row(m, 0x68);
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields) << "its graphics";
    EXPECT_EQ(m.wram(1, kRecord + kRadiusY, 2), (std::vector<uint8_t>{0x06, 0x06}));
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.wram(1, 0xCC8E, 2), (std::vector<uint8_t>{0x00, 0x00})) << "registered from the next frame";
    m.step();
    EXPECT_EQ(m.wram(1, 0xCC8E, 2), (std::vector<uint8_t>{0x40, kPage}));
}

TEST(LiftableHole, PushesOnlyAGroundedFirstCharacter) {
    // The push needs both CC77 clear and page D0 in CC48. The second and third rows each break one
    // of these, and registration as a carry candidate must survive both.
    struct Case {
        uint8_t airborne, page;
        bool pushed;
    } cases[] = {{0x00, 0xD0, true}, {0x80, 0xD0, false}, {0x00, 0xD1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.airborne) << " " << int(k.page));
        Hole m;
        m.ram(0xCC77, {k.airborne});
        m.ram(0xCC48, {k.page});
        m.watch("func_22c9");
        m.step();
        EXPECT_EQ(m.calls_of("func_22c9").size(), k.pushed ? 1u : 0u);
        EXPECT_EQ(m.wram(1, 0xCC8E, 2), (std::vector<uint8_t>{0x40, kPage})) << "a carry candidate all the same";
    }
}

// In the air at rest it falls: 0x20 more speed a frame until it lands.
TEST(LiftableHole, FallsAtRest) {
    Hole m;
    m.set_field(kZFraction, {0x00, 0xF0});
    m.set_field(kSpeedZ, {0x10, 0x00});
    m.step();
    // The old speed moves the object before gravity is added: 0xF000 + 0x0010 gives 0xF010, and
    // then the speed becomes 0x0030. With the order swapped, the fraction would read 0x30.
    EXPECT_EQ(m.field(kZ), 0xF0);
    EXPECT_EQ(m.field(kZFraction), 0x10);
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + kSpeedZ), 2), (std::vector<uint8_t>{0x30, 0x00}));
}

TEST(LiftableHole, GroundUnderIt) {
    // Tile 0xFD leaves effect 0x03, while 0xF3 and 0x61 leave 0x0F. The same 0xFD does nothing at
    // height 0xF0, since the ground counts only at z 0. The last row is a hole tile in a room
    // whose flag 0x40 is already set: the object vanishes with its effect instead of starting the
    // fall tested below.
    struct Case {
        uint8_t tile, z, room_flag;
        uint8_t replaced_by;             // 0: stays
    } cases[] = {
        {0xFD, 0x00, 0x00, 0x03}, {0xF3, 0x00, 0x00, 0x0F}, {0x61, 0x00, 0x00, 0x0F},
        {0x10, 0x00, 0x00, 0x00}, {0xFD, 0xF0, 0x00, 0x00}, {0xD0, 0x00, 0x40, 0x0F},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.tile) << " " << int(k.z));
        Hole m;
        m.ground(k.tile);
        m.set_field(kZ, {k.z});
        m.room_flag_byte(k.room_flag);
        m.step();
        EXPECT_EQ(m.deleted(), k.replaced_by != 0);
        EXPECT_EQ(m.byte(0xD241), k.replaced_by);
    }
}

// With flag 0x40 clear, a hole tile starts state 3: the object is hidden (0xC2 loses bit 7) but
// lives on as a timer. The effect appears at once in the D240 record.
TEST(LiftableHole, FallsThroughAHole) {
    Hole m;
    m.ground(0xD0);
    m.set_field(kDrawFlags, {0xC2});
    m.step();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kDrawFlags), 0x42);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x0F, 0x00}));
    EXPECT_EQ(m.byte(0xD24B), 0x48);

    m.ram(0xCC56, {0x05, 0x02});           // grid position, floor
    m.put_wram(2, 0xDC45, {0x6A});
    // Cell, then the tile in it. Since 0x00 is no hole tile, the character's own cell 0x46 is kept
    // as the return cell.
    m.ram(0xCCB3, {0x46, 0x00});           // the character's cell, not on a hole
    m.ram(0xD02A, {0x05});                 // collision_result
    // The counter starts at 0x1E, which is 30, so 29 frames pass with CC67 still 0 and the 30th
    // makes the request.
    for (int i = 0; i < 29; i++) m.step();
    EXPECT_EQ(m.byte(0xCC67), 0);
    m.step();
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCC57), 1);
    // The second byte is the 0x6A planted in WRAM bank 2, the fourth is the landing cell 0x45 and
    // the last is the CC67 that was still 0 a frame earlier.
    EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{0x85, 0x6A, 0x0F, 0x45, 0x03}));
    EXPECT_EQ(m.byte(0xCFD0), 0x46);
    EXPECT_EQ(m.byte(0xCC02), 0x80);
    EXPECT_EQ(m.wram(1, 0xCCAA, 2), (std::vector<uint8_t>{0x80, 0x80}));
    // Marks the room as fallen through. From then on a hole tile here takes the plain replacement
    // path of GroundUnderIt.
    EXPECT_EQ(m.byte(m.room_flag_address()), 0x40);
    EXPECT_EQ(m.byte(0xD02A), 0x00) << "the character's collision state reset";
}

// Each row spoils one condition: the character's state is not 1, CC34 is set, or CC48 names page
// D1. The object is deleted just the same, but neither the request nor the room flag may be
// written.
TEST(LiftableHole, NoFallWhenTheCharacterCannotFollow) {
    struct Case {
        uint8_t state, defeated, page;
    } cases[] = {{0x02, 0x00, 0xD0}, {0x01, 0x01, 0xD0}, {0x01, 0x00, 0xD1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.state));
        Hole m;
        // State 3, sub-state 0 and a counter of 1, so the wait runs out in the very next step.
        m.set_field(kState, {0x03, 0x00, 0x01});
        m.ram(0xD004, {k.state});
        m.ram(0xCC34, {k.defeated});
        m.ram(0xCC48, {k.page});
        m.step();
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCC67), 0);
        EXPECT_EQ(m.byte(m.room_flag_address()), 0);
    }
}

TEST(LiftableHole, ReturnAndLandingCells) {
    // If the character stands on a hole tile, the return cell is looked for around cell 0x45:
    // above (0x35), then right (0x46), then below (0x55). A nonzero collision byte, 0x01 or 0x02
    // here, rules a cell out. On another tile the character's own cell 0x77 is kept. The landing
    // cell is separate: 0x45, but 0x27 when the room is 0x7F.
    struct Case {
        uint8_t player_tile, above, right, room, ret, landing;
    } cases[] = {
        {0xD0, 0x00, 0x00, 0x21, 0x35, 0x45}, {0xD0, 0x02, 0x00, 0x21, 0x46, 0x45},
        {0xD0, 0x02, 0x01, 0x21, 0x55, 0x45},
        {0x12, 0x00, 0x00, 0x21, 0x77, 0x45}, // collision bits the cell numbers lack
        {0x12, 0x00, 0x00, 0x7F, 0x77, 0x27},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.above) << " " << int(k.right) << " " << int(k.room));
        Hole m;
        m.set_field(kState, {0x03, 0x00, 0x01});
        m.room_flag_byte(0x00);
        m.ram(0xCC4C, {k.room});
        m.ram(uint16_t(m.room_flag_address()), {0x00});
        m.ram(0xCCB3, {0x77, k.player_tile});
        m.ram(0xCE35, {k.above});
        m.ram(0xCE46, {k.right});
        m.step();
        EXPECT_EQ(m.byte(0xCFD0), k.ret);
        EXPECT_EQ(m.byte(0xCC66), k.landing);
    }
}

TEST(LiftableHole, CarrySubStates) {
    Hole m;
    // Bit 1 is set here so that it can be seen to go: holding keeps 0x03, while sub-states 2 and 3
    // leave 0x01.
    m.set_field(kEnabled, {0x03});
    m.set_field(kState, {0x02, 0x00});
    m.ram(0xCC76, {0x55});
    m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(0xCC76), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    // This tile would replace the object if it lay on the ground; while held, it must be ignored.
    m.ground(0xFD);
    m.step();
    EXPECT_EQ(m.field(kSubState), 1) << "held";
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kEnabled), 0x03);
    m.ground(0x00);

    // Sub-state 2 is the throw. The first step is at height 0xF8, where the 0xFD tile has no
    // effect; the next is at z 0, where it replaces the object.
    m.set_field(kSubState, {0x02});
    m.set_field(kZ, {0xF8});
    m.ground(0xFD);
    m.step();
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    EXPECT_EQ(m.field(kEnabled), 0x01);
    EXPECT_FALSE(m.deleted()) << "in the air: no ground test";
    m.set_field(kZFraction, {0x80, 0x00});
    m.set_field(kSpeed, {0x20});
    m.step();
    EXPECT_TRUE(m.deleted()) << "down: whatever the fraction and speed";
    EXPECT_EQ(m.byte(0xD241), 0x03);
    EXPECT_EQ(m.wram(1, 0xCC8E, 2), (std::vector<uint8_t>{0x00, 0x00})) << "no carry candidate when thrown";

    Hole out;
    out.set_field(kState, {0x02, 0x02});
    // X equals the second room bound set by the fixture, 0xA0, and that already counts as outside.
    out.set_field(kX, {0xA0});
    out.step();
    EXPECT_TRUE(out.deleted());
    EXPECT_EQ(out.byte(0xD240), 0) << "thrown out of the room: no effect";

    // Sub-state 3 puts the object down: it returns to state 1, sub-state 0, so it can be picked up
    // again.
    Hole down;
    down.set_field(kEnabled, {0x03});
    down.set_field(kState, {0x02, 0x03});
    down.step();
    EXPECT_EQ(down.field(kEnabled), 0x01);
    EXPECT_EQ(down.field(kState), 1);
    EXPECT_EQ(down.field(kSubState), 0);
    EXPECT_EQ(down.field(kDrawFlags), 0x82);
}

// A thrown hole above the ground in T-cycles, from the entry to its
// return: it runs inside the frame, so the path's length decides where the
// interrupts after it land.
TEST(LiftableHole, PathsTakeTheGameCycles) {
    Hole m;
    m.set_field(kZ, {0xF8});
    // D and E carry the record's page and low byte 0x41. The other registers get arbitrary
    // distinct values.
    m.regs(0x5A, 0x5B, 0x5C, kPage, 0x41, 0x5D, 0x5E);
    gbx::Result r = m.call(m.address("func_09_5871"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.cycles, 292u) << "no ground test above the ground";
    // The frame that keeps the return and landing cells.
    Hole fall;
    // Counter 1 makes this the frame that ends the wait. Tile 0xD0 under the character sends it
    // through the neighbour search, which stops at the free cell above, 0x35; the cycle count
    // belongs to that route.
    fall.set_field(kState, {0x03, 0x00, 0x01});
    fall.room_flag_byte(0x00);
    fall.ram(0xCC4C, {0x21});
    fall.ram(0xCCB3, {0x77, 0xD0});
    fall.regs(0x5A, 0x5B, 0x5C, kPage, 0x41, 0x5D, 0x5E);
    r = fall.call(fall.address("func_09_5804"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(fall.byte(0xCFD0), 0x35);
    EXPECT_EQ(r.cycles, 3588u) << "the fall's first frame";
}

} // namespace
