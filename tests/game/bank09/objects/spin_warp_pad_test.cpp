// Id 0x7E, the spin warp pad: when each sub_id exists, who can set it
// off, the spin and the room-change request of each sub_id and its repeat.
#include "bank09_objects.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

// A pad record prepared so that a single step() runs its code. By default room bit 7 is clear,
// section 2 selects the pair 0x21 and 0x39, and contacts are on. The tests overwrite just the
// bytes they are about, so those writes must come after construction and before step().
struct Pad : Machine {
    explicit Pad(uint8_t sub_id) {
        set_field(kId, {0x7E, sub_id});
        set_field(kY, {0x38, 0x00, 0x48});
        room_flag_byte(0x01);               // group 0, room 0x21
        ram(0xCC55, {0x02});                // the pair 0x21, 0x39
        ram(0xD024, {0x80});
        // Far enough from 0 that a step only lowers the counter; at 1 the animation would go on to
        // its next entry, which a test then has to supply.
        set_field(Field(0x20), {0x40});     // anim_counter
    }
    void step() { frame("func_09_4865"); }
    // Copies the pad's position as it is at the call. A sub_id 0 pad moves to 0x58, 0x78 in its
    // set-up, so calling this before that step leaves the character off it.
    void on_pad() { ram(0xD00B, {field(kY), 0x00, field(kX)}); }
    std::vector<uint8_t> request() const { return wram(1, 0xCC63, 5); }
};

// Each sub_id has its own condition for staying: bit 7 of the room flags for 0, a nonzero 0xC647
// for 1, bit 5 for 2. The flag values separate the two bits: 0x81 has bit 7 without bit 5, 0x21
// the reverse.
TEST(SpinWarpPad, SetUp) {
    struct Case {
        const char* what;
        uint8_t sub_id, room_flags, best;
        bool on, kept;
    } cases[] = {
        {"pair, first room opened", 0, 0x81, 0, false, true},
        {"pair, first room closed", 0, 0x21, 0, false, false},
        {"best, a result", 1, 0x01, 3, false, true},
        {"best, result 4", 1, 0x01, 4, false, true},
        {"best, none", 1, 0x01, 0, false, false},
        {"back, room done", 2, 0x20, 0, false, true},
        {"back, room not done", 2, 0x01, 0, false, false},
        {"standing on it", 1, 0x01, 1, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Pad m(k.sub_id);
        m.room_flag_byte(k.room_flags);
        m.ram(0xC647, {k.best});
        if (k.on) m.on_pad();
        m.step();
        if (!k.kept) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        // State 2 is for a pad created under the character. It must not fire until the character
        // has stepped off, or arriving on a pad would set off the next spin at once.
        EXPECT_EQ(m.field(kState), k.on ? 2 : 1);
        EXPECT_EQ(m.field(kRadiusY), 3);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        if (k.sub_id == 0) {
            EXPECT_EQ(m.field(kY), 0x58);
            EXPECT_EQ(m.field(kX), 0x78);
        } else {
            EXPECT_EQ(m.field(kY), 0x38);
        }
    }
}

// The first room's bit is looked up in the room-flag page of the map group.
TEST(SpinWarpPad, PairInAnotherMapGroup) {
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened);
        Pad m(0);
        m.ram(0xCC49, {0x02, 0x00});
        // The table at 0x09A8 gives the high byte of a group's flag page and the room number is
        // the low byte, here 0x21 as the first room of section 2.
        const uint16_t own = uint16_t(m.read(0x09A8 + 2) << 8 | 0x21);
        // Were both addresses the same, the second write below would replace the first and the
        // test could not tell which page was read.
        ASSERT_NE(own, m.room_flag_address());
        m.ram(m.room_flag_address(), {0x00});
        m.ram(own, {uint8_t(opened ? 0x80 : 0x00)});
        m.step();
        EXPECT_EQ(m.deleted(), !opened);
    }
}

// The set-up takes the id's graphics set; every state ticks the animation.
TEST(SpinWarpPad, GraphicsAndAnimation) {
    for (uint8_t sub_id = 0; sub_id < 3; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Pad m(sub_id);
        // 0xA0 has bits 7 and 5 set, which keeps sub_ids 0 and 2; the nonzero 0xC647 keeps sub_id
        // 1.
        m.room_flag_byte(0xA0);
        m.ram(0xC647, {0x02});
        put_marked_row(m, 0x7E);
        m.step();
        ASSERT_EQ(m.field(kState), 1);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
        for (uint8_t state : {1, 2, 3}) {
            // The third byte is the counter: at 0x10 the spin of state 3 is still far from its
            // room-change request.
            m.set_field(kState, {state, 0x00, 0x10});
            m.set_field(Field(0x20), {0x40});
            m.ram(0xCC00, {0x01});
            m.step();
            EXPECT_EQ(m.field(Field(0x20)), 0x3F) << "state " << int(state);
        }
    }
}

// The base set-up fires, and each later row changes one byte of it, so a pad that stays in state 1
// does so because of that byte alone. An address of 0 means no change.
TEST(SpinWarpPad, WhoSetsItOff) {
    struct Case {
        const char* what;
        uint16_t at;
        uint8_t value;
        bool fires;
    } cases[] = {
        {"the character on it", 0, 0, true},
        {"another id", 0xD001, 0x01, false},
        {"id 0x02", 0xD001, 0x02, false},
        {"id 0x80", 0xD001, 0x80, false},
        {"no contacts", 0xD024, 0x00, false},
        {"airborne", 0xCC77, 0x80, false},
        {"carrying", 0xCC75, 0x02, false},
        {"in a scene", 0xCC02, 0x01, false},
        {"contacts off", 0xCBCA, 0x01, false},
    };
    for (const Case& k : cases)
      for (uint8_t sub_id = 0; sub_id < 3; sub_id++) {
        SCOPED_TRACE(testing::Message() << k.what << ", sub_id " << int(sub_id));
        Pad m(sub_id);
        m.set_field(kState, {1});
        m.set_field(kRadiusY, {3, 3});
        // Two pixels below and one left of the pad's centre: within the radius of 3, yet different
        // in both coordinates, so the checks for 0x38 and 0x48 show that the character was really
        // moved.
        m.ram(0xD00B, {0x3A, 0x00, 0x47});
        m.ram(0xD02A, {0x05}); // collision_result
        if (k.at) m.ram(k.at, {k.value});
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.field(kState), k.fires ? 3 : 1);
        if (!k.fires) continue;
        EXPECT_EQ(m.byte(0xD02A), 0x00) << "the collision state reset";
        EXPECT_EQ(m.byte(0xCCA6), 3);
        EXPECT_EQ(m.field(kCounter), 0x30);
        EXPECT_EQ(m.wram(1, 0xCC6A, 2), (std::vector<uint8_t>{0x08, 0x00}));
        EXPECT_EQ(m.byte(0xD01A), 0x82);
        EXPECT_EQ(m.byte(0xD00B), 0x38);
        EXPECT_EQ(m.byte(0xD00D), 0x48);
        EXPECT_EQ(m.byte(0xCCA4), 1);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8D});
    }
}

// State 2 goes back to 1, not on to 3: leaving the pad only arms it, and it takes a new contact to
// start the spin.
TEST(SpinWarpPad, LeftBeforeArmed) {
  for (uint8_t sub_id = 0; sub_id < 3; sub_id++) {
    SCOPED_TRACE(int(sub_id));
    Pad m(sub_id);
    m.set_field(kState, {2});
    m.set_field(kRadiusY, {3, 3});
    m.on_pad();
    m.step();
    EXPECT_EQ(m.field(kState), 2);
    m.ram(0xD00B, {0x10});
    m.step();
    EXPECT_EQ(m.field(kState), 1);
  }
}

TEST(SpinWarpPad, SpinAndRequest) {
    // The pair pad compares the room only with the first of its pair: 0x21 leads to 0x39, while
    // 0x39 and the unrelated 0x22 both lead to 0x21. The other sub_ids go to group 5 whatever the
    // current group.
    struct Case {
        const char* what;
        uint8_t sub_id, room, best;
        std::vector<uint8_t> request;
    } cases[] = {
        {"pair, first room to the second", 0, 0x21, 0, {0x80, 0x39, 0x00, 0x57, 0x03}},
        {"pair, second room to the first", 0, 0x39, 0, {0x80, 0x21, 0x00, 0x57, 0x03}},
        {"pair, another room to the first", 0, 0x22, 0, {0x80, 0x21, 0x00, 0x57, 0x03}},
        {"best result 3", 1, 0x21, 3, {0x85, 0x28, 0x00, 0x59, 0x03}},
        {"best result 1", 1, 0x21, 1, {0x85, 0x31, 0x00, 0x9D, 0x03}},
        {"best result 2", 1, 0x21, 2, {0x85, 0x2F, 0x00, 0x95, 0x03}},
        {"best result 4", 1, 0x21, 4, {0x85, 0x24, 0x00, 0x57, 0x03}},
        {"best result 5", 1, 0x21, 5, {0x85, 0x34, 0x00, 0x17, 0x03}},
        {"back", 2, 0x21, 0, {0x85, 0x30, 0x00, 0x37, 0x03}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Pad m(k.sub_id);
        m.ram(0xCC4C, {k.room});
        m.ram(0xC647, {k.best});
        m.set_field(kState, {3, 0, 0x30});
        m.ram(0xD008, {0x01});
        m.ram(0xD00B, {0x10, 0x00, 0x10});
        // Turns come on frame counts divisible by 4. From 0 to 46 these are 0, 4, up to 44, twelve
        // quarter turns or three full ones, so the direction is back at 0x01 by the end.
        for (int i = 0; i < 47; i++) {
            m.ram(0xCC00, {uint8_t(i)});
            m.step();
            if (i == 0) { EXPECT_EQ(m.byte(0xD008), 0x02) << "a quarter turn"; }
            if (i == 1) {
                EXPECT_EQ(m.byte(0xD008), 0x02) << "only every 4th frame";
                EXPECT_EQ(m.field(Field(0x20)), 0x3E) << "the animation ticks";
            }
        }
        EXPECT_EQ(m.byte(0xCC67), 0);
        EXPECT_EQ(m.byte(0xD00B), k.sub_id == 0 ? 0x38 : 0x10) << "only the pair pad pins it";
        m.ram(0xCC00, {47});
        m.step();
        EXPECT_EQ(m.request(), k.request);
        EXPECT_EQ(m.byte(0xD008), 0x01) << "twelve quarter turns";
        EXPECT_EQ(m.field(kState), 3);
        // The 0x77 lies where the request has a 0, so the last comparison also proves that this
        // byte is written again.
        m.ram(0xCC63, {0, 0, 0x77, 0, 0});
        // The request leaves the byte counter at 0. The next decrement wraps it to 0xFF, so it
        // takes 256 steps to reach 0 again, and the first 255 must request nothing.
        for (int i = 0; i < 255; i++) m.step();
        EXPECT_EQ(m.byte(0xCC67), 0);
        m.step();
        EXPECT_EQ(m.request(), k.request) << "again after 256 frames";
    }
}

TEST(SpinWarpPad, PairsBySection) {
    // Indexed by the section in 0xCC55; row 2 is the pair used by the other tests.
    const uint8_t pairs[9][2] = {{0x01, 0x01}, {0x0B, 0x15}, {0x21, 0x39}, {0x48, 0x4B}, {0x6A, 0x81},
                                 {0xA2, 0xA7}, {0xC8, 0xBA}, {0x42, 0x5B}, {0x72, 0x87}};
    for (uint8_t section = 0; section < 9; section++) {
        for (int second : {0, 1}) {
            SCOPED_TRACE(int(section) * 10 + second);
            Pad m(0);
            m.ram(0xCC55, {section});
            // The request's first byte is 0x80 with the map group added, so group 2 gives 0x82.
            m.ram(0xCC49, {0x02});
            m.ram(0xCC4C, {pairs[section][second]});
            m.set_field(kState, {3, 0, 0x01});
            m.step();
            uint8_t room = pairs[section][second];
            // For section 1, room 0x0B expects 0x15 and room 0x15 expects 0x0B.
            uint8_t to = room == pairs[section][0] ? pairs[section][1] : pairs[section][0];
            EXPECT_EQ(m.request(), (std::vector<uint8_t>{0x82, to, 0x00, 0x57, 0x03}));
        }
    }
}

TEST(SpinWarpPad, DefeatHoldsTheSpin) {
    Pad m(0);
    // With 2 left, the second of the four steps below would bring the counter to 0 if it were not
    // held.
    m.set_field(kState, {3, 0, 0x02});
    m.ram(0xCC34, {0xFF});
    m.set_field(Field(0x20), {0x01, 0x00, 0x00, 0x7F}); // the animation steps on this frame
    // The entry the record's pointer 0x7F00 leads to, stored low byte first. It lasts 5 frames, so
    // the first step loads it and the other three only count it down, with no further entry
    // needed.
    m.put_rom(0x14, 0x7F00, {0x05, 0x00, 0x00});
    m.ram(0xD02A, {0x05});                  // collision_result
    for (int i = 0; i < 4; i++) m.step();
    EXPECT_EQ(m.field(kCounter), 0x02);
    EXPECT_EQ(m.byte(0xD02A), 0x00) << "the collision state is still reset";
    EXPECT_EQ(m.byte(0xD00B), 0x38) << "and the character pinned";
}

} // namespace
