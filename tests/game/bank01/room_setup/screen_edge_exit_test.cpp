// The screen-edge exit check of transition state 2: the clamps at the four
// edges and the gate's rules, in the order they apply.
#include "room_setup.h"

namespace {

using namespace rs;

constexpr uint16_t kExitCheck = 0x4105;

// The first character controlled in a small room, in the room's middle.
Machine& room(Machine& m) {
    m.ram(0xCC48, {0xD0});
    m.ram(0xD000, {1});
    m.ram(0xD00B, {0x40, 0, 0x50});
    m.ram(0xCD0A, {0x14, 0x10, 0x9A, 0x79});
    m.ram(0xCD00, {1});
    m.ram(0xCD04, {2, 0, 0});
    m.ram(0xCC47, {0x80});          // no input direction
    return m;
}
// The tile under the first character's feet (y + 5, x: cell 0x40), whose
// hazard bits room type 0 gives: F3 bit 1, 7B bit 2, FD bit 0.
void under_feet(Machine& m, uint8_t tile) { m.ram(0xCF40, {tile}); }
constexpr uint8_t kHazard1 = 0xF3, kHazard2 = 0x7B, kHazard0 = 0xFD;
// Item 0x2E owned (item_flags bit 0x2E); it has no variable.
void item_2e(Machine& m) { m.ram(0xC697, {0x40}); }

bool requested(const Machine& m) { return m.byte(0xCD00) == 4 && m.byte(0xCD04) == 3; }

struct Exit {
    const char* why;
    uint8_t y, x, angle;
    std::function<void(Machine&)> more;
    bool request;
    uint8_t direction, y_after, x_after;
};

TEST(ScreenEdgeExit, Rules) {
    std::vector<Exit> cases = {
        {"at x 5 without input: a wall at 6", 0x40, 5, 0x80, nullptr, false, 0, 0x40, 6},
        {"held left", 0x40, 5, 0x18, nullptr, true, 3, 0x40, 6},
        {"up-left passes too", 0x40, 5, 0x1C, nullptr, true, 3, 0x40, 6},
        {"down-left passes too", 0x40, 5, 0x14, nullptr, true, 3, 0x40, 6},
        {"held right at the left edge", 0x40, 5, 0x08, nullptr, false, 0, 0x40, 6},
        {"right edge", 0x40, 0x9B, 0x08, nullptr, true, 1, 0x40, 0x9A},
        {"top edge", 0x05, 0x50, 0x00, nullptr, true, 0, 0x06, 0x50},
        {"bottom edge", 0x7A, 0x50, 0x10, nullptr, true, 2, 0x79, 0x50},
        {"no edge", 0x40, 0x50, 0x18, nullptr, false, 0, 0x40, 0x50},
        {"x 6 is inside, held left", 0x40, 6, 0x18, nullptr, false, 0, 0x40, 6},
        {"y 6 is inside, held up", 0x06, 0x50, 0x00, nullptr, false, 0, 0x06, 0x50},
        {"x 0x9A is inside, held right", 0x40, 0x9A, 0x08, nullptr, false, 0, 0x40, 0x9A},
        {"the first character's record free", 0x40, 5, 0x18, [](Machine& m) { m.ram(0xD000, {0}); }, false, 0, 0x40, 6},
        {"locked", 0x40, 5, 0x18, [](Machine& m) { m.ram(0xCCAB, {1}); }, false, 0, 0x40, 6},
        {"mode bit 7", 0x40, 5, 0x18, [](Machine& m) { m.ram(0xCCAC, {0x80}); }, false, 0, 0x40, 6},
        {"another mode needs no input", 0x40, 5, 0x80, [](Machine& m) { m.ram(0xCCAC, {0x01}); }, true, 3, 0x40, 6},
        {"knocked back", 0x40, 5, 0x18, [](Machine& m) { m.ram(0xD02D, {4}); }, false, 0, 0x40, 6},
        {"in the air: no input, knockback or hazard needed", 0x40, 5, 0x80,
         [](Machine& m) {
             m.ram(0xCC77, {0x81});
             m.ram(0xD02D, {4});
             under_feet(m, kHazard1);
         },
         true, 3, 0x40, 6},
        {"in the air, locked", 0x40, 5, 0x80,
         [](Machine& m) {
             m.ram(0xCC77, {0x81});
             m.ram(0xCCAB, {1});
         },
         false, 0, 0x40, 6},
        {"in the air, mode bit 7", 0x40, 5, 0x80,
         [](Machine& m) {
             m.ram(0xCC77, {0x81});
             m.ram(0xCCAC, {0x80});
         },
         false, 0, 0x40, 6},
        {"second character id 0x0A: no further test", 0x40, 5, 0x80,
         [](Machine& m) {
             m.ram(0xD101, {0x0A});
             m.ram(0xCCAC, {0x80});
             m.ram(0xD02D, {4});
         },
         true, 3, 0x40, 6},
        {"hazard bit 1", 0x40, 5, 0x18, [](Machine& m) { under_feet(m, kHazard1); }, false, 0, 0x40, 6},
        {"hazard bit 2", 0x40, 5, 0x18, [](Machine& m) { under_feet(m, kHazard2); }, false, 0, 0x40, 6},
        {"hazard bit 0 without item 0x2E", 0x40, 5, 0x18, [](Machine& m) { under_feet(m, kHazard0); },
         false, 0, 0x40, 6},
        {"hazard bit 0 with item 0x2E", 0x40, 5, 0x18,
         [](Machine& m) {
             under_feet(m, kHazard0);
             item_2e(m);
         },
         true, 3, 0x40, 6},
        {"hazard bit 0 with the second character", 0x40, 5, 0x18,
         [](Machine& m) {
             under_feet(m, kHazard0);
             item_2e(m);
             m.ram(0xCC48, {0xD1});
             m.ram(0xD10B, {0x40, 0, 5});
         },
         false, 0, 0x40, 5}, // the first character's record is not the one clamped
    };
    for (const Exit& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        room(m);
        m.ram(0xD00B, {c.y, 0, c.x});
        m.ram(0xCC47, {c.angle});
        if (c.more) c.more(m);
        ASSERT_TRUE(m.run(kExitCheck));
        EXPECT_EQ(requested(m), c.request);
        if (c.request) {
            EXPECT_EQ(m.byte(0xCD02), c.direction);
        }
        EXPECT_EQ(m.byte(0xD00B), c.y_after);
        EXPECT_EQ(m.byte(0xD00D), c.x_after);
    }
}

TEST(ScreenEdgeExit, Forced) {
    for (uint8_t direction : {0x82, 0x83}) {
        SCOPED_TRACE(int(direction));
        Machine m;
        room(m);
        m.ram(0xCD02, {direction});
        m.ram(0xCCAB, {1});             // the lock is not looked at
        m.ram(0xD00B, {0x05, 0, 0x05});
        ASSERT_TRUE(m.run(kExitCheck));
        EXPECT_TRUE(requested(m));
        EXPECT_EQ(m.byte(0xCD02), direction & 0x7F);
        EXPECT_EQ(m.bytes(0xD00B, 3), bytes({0x05, 0, 0x05})) << "no edge is tested";
    }
}

TEST(ScreenEdgeExit, CornerRunsBothGates) {
    struct Case {
        uint8_t delay, angle;
        bool request;
        uint8_t direction, delay_after;
    } cases[] = {
        {1, 0x1C, true, 3, 0},  // the vertical gate uses the delay up, the horizontal requests
        {2, 0x1C, false, 0, 0}, // both count down
        {0, 0x1C, true, 3, 0},  // both request: the horizontal direction stays
        {0, 0x00, true, 0, 0},  // only the vertical one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.delay) * 100 + c.angle);
        Machine m;
        room(m);
        m.ram(0xD00B, {5, 0, 5});
        m.ram(0xCD15, {c.delay});
        m.ram(0xCC47, {c.angle});
        ASSERT_TRUE(m.run(kExitCheck));
        EXPECT_EQ(requested(m), c.request);
        if (c.request) {
            EXPECT_EQ(m.byte(0xCD02), c.direction);
        }
        EXPECT_EQ(m.byte(0xCD15), c.delay_after);
    }
}

TEST(ScreenEdgeExit, DelayCountsGateRuns) {
    Machine m;
    room(m);
    m.ram(0xCD15, {4});
    m.ram(0xCC47, {0x18});
    // A frame away from the edge does not count.
    ASSERT_TRUE(m.run(kExitCheck));
    EXPECT_EQ(m.byte(0xCD15), 4);
    for (int frame = 1; frame <= 5; frame++) {
        m.ram(0xD00D, {5});
        ASSERT_TRUE(m.run(kExitCheck));
        EXPECT_EQ(requested(m), frame == 5) << frame;
        if (frame < 5) {
            EXPECT_EQ(m.byte(0xCD15), 4 - frame);
        }
    }
    // The lock keeps the delay as it is.
    Machine l;
    room(l);
    l.ram(0xCD15, {3});
    l.ram(0xCCAB, {1});
    l.ram(0xD00D, {5});
    ASSERT_TRUE(l.run(kExitCheck));
    EXPECT_EQ(l.byte(0xCD15), 3);
}

TEST(ScreenEdgeExit, AirKindWithoutFlagHoldsTheGate) {
    Machine m;
    room(m);
    m.ram(0xCC77, {0x01});
    m.ram(0xCC47, {0x18});
    for (int frame = 0; frame < 6; frame++) {
        m.ram(0xD00D, {5});
        ASSERT_TRUE(m.run(kExitCheck));
        EXPECT_FALSE(requested(m));
        EXPECT_EQ(m.byte(0xCD15), 3) << "reset to 4, one gate run";
    }
}

// The gate tests whole bytes, whatever register pair it was reached with
// (at the left edge L holds the record's x offset, 0x0D, then the delay's
// address, 0x15): values that share no bit with those still count.
TEST(ScreenEdgeExit, GateReadsWholeBytes) {
    std::vector<Exit> cases = {
        {"the first character's enabled byte 2", 0x40, 5, 0x18, [](Machine& m) { m.ram(0xD000, {2}); }, true, 3, 0x40, 6},
        {"lock 2", 0x40, 5, 0x18, [](Machine& m) { m.ram(0xCCAB, {2}); }, false, 0, 0x40, 6},
        {"knockback 2", 0x40, 5, 0x18, [](Machine& m) { m.ram(0xD02D, {2}); }, false, 0, 0x40, 6},
        {"mode 2 needs no input", 0x40, 5, 0x80, [](Machine& m) { m.ram(0xCCAC, {0x02}); }, true, 3, 0x40, 6},
        {"hazard bit 1 with item 0x2E: the item only serves bit 0", 0x40, 5, 0x18,
         [](Machine& m) {
             under_feet(m, kHazard1);
             item_2e(m);
         },
         false, 0, 0x40, 6},
    };
    for (const Exit& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        room(m);
        m.ram(0xD00B, {c.y, 0, c.x});
        m.ram(0xCC47, {c.angle});
        c.more(m);
        ASSERT_TRUE(m.run(kExitCheck));
        EXPECT_EQ(requested(m), c.request);
        if (c.request) {
            EXPECT_EQ(m.byte(0xCD02), c.direction);
        }
        EXPECT_EQ(m.byte(0xD00D), c.x_after);
    }
    // A request ends the check: nothing is asked after it.
    Machine m;
    room(m);
    m.ram(0xCD02, {0x81});
    ASSERT_TRUE(m.run(kExitCheck));
    EXPECT_TRUE(requested(m));
    EXPECT_TRUE(m.names().empty());
}

} // namespace
