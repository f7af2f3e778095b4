// Id 0x6F: the lift prize (sub_id 0) and the script figure (sub_id 1).
#include "bank09_objects.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

// Fixture for both sub-ids of 0x6F. Y 0x48 and X 0x58 put the record in cell 0x45 (high nibble of
// Y, then of X), which is where the tests' CF45 and the 0x45 argument come from.
struct Prize : Machine {
    explicit Prize(uint8_t sub_id = 0) {
        set_field(kId, {0x6F, sub_id});
        set_field(kY, {0x48, 0x00, 0x58});
        // Bit 0 starts set and bit 5 clear, so a later 0x21 proves that the prize added bit 5 and
        // kept what was there.
        room_flag_byte(0x01);
    }
    void owned(bool yes) { gbx::own_item(*this, 0x49, yes); }
    void step() { frame("func_09_4340"); }
};

TEST(LiftPrize, SetUp) {
    // Either reason alone removes the prize during set-up: bit 5 of the room flags (0x21 is 0x01
    // plus 0x20), or owning item 0x49.
    struct Case {
        const char* what;
        uint8_t room_flags;
        bool owned, kept;
    } cases[] = {
        {"fresh room", 0x01, false, true},
        {"room done", 0x21, false, false},
        {"item owned", 0x01, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Prize m;
        put_marked_row(m, 0x6F);
        m.room_flag_byte(k.room_flags);
        m.owned(k.owned);
        m.step();
        if (!k.kept) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kRadiusY), 4);
        EXPECT_EQ(m.field(kRadiusX), 4);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields) << "graphics set up";
    }
}

TEST(LiftPrize, LyingKeepsItsCellFloorAndOffersItself) {
    Prize m;
    // Starting in state 1 skips the set-up that writes the radii, so the test has to supply both
    // 4s itself before the solidity check means anything.
    m.set_field(kState, {1});
    m.ram(0xCF45, {0x37});
    // The first pair is already occupied by page D5, so the prize has to leave it alone and put
    // its own 0x40 and page in the second pair.
    m.ram(0xCC8E, {0x40, 0xD5, 0x00, 0x00});
    m.set_field(kRadiusY, {0x04, 0x04});
    m.ram(0xD00B, {0x48, 0x00, 0x60}); // 8 to the right, radii 4 and 6
    m.step();
    // The distance 0x60 - 0x58 is 8, but the X radii add up to 4 + 6 = 10, so the character ends
    // at 0x58 + 0x0A = 0x62. This is checked before the second step.
    EXPECT_EQ(m.wram(1, 0xD00B, 3), (std::vector<uint8_t>{0x48, 0x00, 0x62})) << "pushed out: the prize is solid";
    m.step();
    EXPECT_EQ(m.byte(0xCF45), 0x00);
    EXPECT_EQ(m.wram(1, 0xCC8E, 4), (std::vector<uint8_t>{0x40, 0xD5, 0x40, kPage}));
}

TEST(LiftPrize, LiftedHeldUpAndGiven) {
    Prize m;
    m.set_field(kState, {2, 0});
    m.ram(0xCC76, {0x03});
    // This 2 has no effect until the very end, where it comes back as the third byte at CC3D,
    // after the character's Y and X.
    m.ram(0xD008, {0x02});
    m.ram(0xD00B, {0x50, 0x00, 0x60});
    m.watch("func_3a52");
    m.watch("func_25cb");
    m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(0xCCA4), 0x1C);
    EXPECT_EQ(m.byte(0xCC76), 0x00);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    ASSERT_EQ(m.calls_of("func_3a52").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3a52")[0].a, 0xE1);
    EXPECT_EQ(m.calls_of("func_3a52")[0].c, 0x45);
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 0);

    m.watch("func_16eb");
    // Each value misses 0x83 in a different way: 0x03 lacks bit 7, 0x82 lacks bit 0 and 0x87 has
    // bit 2 added. A test of single bits would let one of them through.
    for (uint8_t carry : {uint8_t(0x03), uint8_t(0x82), uint8_t(0x87)}) {
        m.ram(0xCC75, {carry});
        m.step();
        EXPECT_EQ(m.field(kSubState), 1) << "only carry_state 0x83 releases it";
    }
    m.ram(0xCC75, {0x83});
    m.ram(0xCC34, {0x01});
    m.step();
    EXPECT_EQ(m.field(kSubState), 1) << "not while defeated";
    m.ram(0xCC34, {0x00});
    m.step();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.byte(0xCCA4), 0x81);
    EXPECT_EQ(m.byte(0xCC02), 0x81);
    EXPECT_EQ(m.byte(0xCC75), 0x00);
    // The same bit 5 that makes set-up delete the prize, so once given it does not come back in
    // this room.
    EXPECT_EQ(m.byte(m.room_flag_address()), 0x21);
    EXPECT_EQ(m.byte(0xCC6A), 4);
    EXPECT_EQ(m.byte(0xCC6B), 1);
    EXPECT_EQ(m.byte(0xCBA0), 1);
    EXPECT_EQ(m.byte(0xCBA2), 0x3C);
    ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_16eb")[0].a, 0x49);

    m.ram(0xCBA0, {0x80});
    m.step();
    EXPECT_FALSE(m.deleted()) << "the whole byte holds it";
    m.ram(0xCBA0, {0x00});
    m.step();
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCCA4), 0);
    EXPECT_EQ(m.byte(0xCC02), 0);
    EXPECT_EQ(m.wram(1, 0xCC3D, 3), (std::vector<uint8_t>{0x50, 0x60, 0x02}));
}

// Sub-state 3 ends the lift without a gift. The lock value 0x1C, which the lift itself wrote to
// CCA4, must be cleared here too, and the room flags stay 0x01 so that a later set-up still keeps
// the prize.
TEST(LiftPrize, LetGoBeforeThePrize) {
    Prize m;
    m.set_field(kState, {2, 3});
    m.ram(0xCCA4, {0x1C});
    m.watch("func_16eb");
    m.step();
    EXPECT_TRUE(m.deleted());
    EXPECT_TRUE(m.calls_of("func_16eb").empty());
    EXPECT_EQ(m.byte(m.room_flag_address()), 0x01);
    EXPECT_EQ(m.byte(0xCCA4), 0);
}

// The figure's state dispatch runs in the interpreter.
TEST(ScriptFigure, StatesTheScriptSets) {
    {
        Prize m(1);
        m.allow_fallback(0x09, 0x43E8, 0x43EB);
        // The 3 passed here is the default animation that the first func_25cb call must receive.
        // Animation 0 has to come second, or the default would replace it.
        put_marked_row(m, 0x6F, 0x3);
        // Both counters start nonzero so that the zeros expected below can come only from the
        // set-up.
        m.set_field(kCounter, {5, 5});
        m.watch("func_25cb");
        m.step();
        ASSERT_EQ(m.calls_of("func_25cb").size(), 2u);
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, 3) << "the default animation";
        EXPECT_EQ(m.calls_of("func_25cb")[1].a, 0) << "animation 0 after the default one";
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields) << "graphics set up";
        EXPECT_EQ(m.field(kState), 1);
        // Stored low byte first: the word is 0x4989.
        EXPECT_EQ(m.wram(1, kRecord + 0x18, 2), (std::vector<uint8_t>{0x89, 0x49}));
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.field(kCounter2), 0);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
    }
    // The state picks the animation speed: one tick a frame in state 1, two in state 2 and none in
    // state 3. State 3 also clears bit 7 of the draw flags (0x82 to 0x02), while the counter still
    // falls from 5 to 4.
    struct Case {
        uint8_t state;
        size_t ticks;
        uint8_t draw_flags;
    } cases[] = {{1, 1, 0x82}, {2, 2, 0x82}, {3, 0, 0x02}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.state));
        Prize m(1);
        m.allow_fallback(0x09, 0x43E8, 0x43EB);
        m.set_field(kState, {k.state});
        m.set_field(kCounter, {5});
        m.set_field(kDrawFlags, {0x82});
        m.set_field(Field(0x20), {0x10});   // anim_counter
        m.watch("func_25b8");
        m.step();
        EXPECT_EQ(m.calls_of("func_25b8").size(), k.ticks);
        EXPECT_EQ(m.field(kDrawFlags), k.draw_flags);
        EXPECT_EQ(m.field(kCounter), 4) << "the script runs in every state";
        EXPECT_EQ(m.field(kState), k.state);
    }
}

} // namespace
