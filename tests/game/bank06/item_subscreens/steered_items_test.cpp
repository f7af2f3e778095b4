// Item-use ids 0x06 and 0x0D: the record they send off, the steering of id
// 0x06 at level 2 and the refusals.
#include "item_subscreens.h"

namespace {

using is::Bytes;

// The tests write these addresses directly between runs; kAngle is also written by the item while
// it steers.
constexpr uint16_t kLevels = 0xC6B1, kCount0D = 0xC6AD, kAngle = 0xCC47, kTick = 0xCC00, kGroundEffect = 0xCC78;

class Machine : public is::Machine {
public:
    // All 0x38 animations share one pose: 8 ticks with param 0x06, then an entry whose param 0x86
    // has bit 7 set, which ends the pose. D008 is the direction 2, and a first byte of 0 marks the
    // pages D7 to DB as free for the record to be sent.
    Machine() {
        Bytes words;
        for (int i = 0; i < 0x38; i++) words.insert(words.end(), {0x00, 0x70});
        put_rom(0x06, 0x5A21, words);
        put_rom(0x06, 0x7000, {0x08, 0x30, 0x06, 0x7F, 0x31, 0x86});
        ram(0xD008, {0x02});
        ram(is::kInputHeld, {0x02});
        ram(kCount0D, {0x03});
        for (uint8_t page = 0xD7; page <= 0xDB; page++) ram(uint16_t(page << 8), {0x00});
    }
    // The fourth byte is the button mask 0x02, matching the held input set above, and the fifth is
    // state 0, so the next run performs the set-up.
    void item(uint8_t id) { ram(0xD200, {0x31, id, 0, 0x02, 0}); }
};

// Level 2 goes to the steering state with sub_id 1; levels 1 and 3 go straight to state 1 with
// sub_id 0. An angle with bit 7 set is no direction, so 0xFF and 0x80 fall back to D008 * 8 =
// 0x10, while 0x0C and 0x1A are used as they are.
TEST(SteeredItems, SendsItsRecord) {
    struct Case {
        uint8_t level, angle;
        uint8_t state, sub_id, heading;
    } cases[] = {{1, 0xFF, 1, 0, 0x10}, {1, 0x0C, 1, 0, 0x0C}, {2, 0x1A, 2, 1, 0x1A}, {3, 0x80, 1, 0, 0x10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.level) << " " << int(c.angle));
        Machine m;
        m.item(0x06);
        m.ram(kLevels, {c.level});
        m.ram(kAngle, {c.angle});
        m.run("func_06_4e0f");
        EXPECT_EQ(m.field(0xD2, is::kState), c.state);
        EXPECT_EQ(m.ram_bytes(0xD700, 3), (Bytes{0x01, 0x06, c.sub_id}));
        EXPECT_EQ(m.byte(0xD709), c.heading);
        EXPECT_EQ(m.byte(0xD734), c.heading);
        EXPECT_EQ(m.field(0xD2, is::kLocal3F), 3);
        // The start sets this flag byte, so a refusal that comes after the start has to clear it
        // again.
        EXPECT_EQ(m.byte(is::kReactionFlags), 0x11);
    }
}

// The refusals fall at two points. A ground effect, or for id 0x0D a count of 0, ends the item
// before func_06_4408 is called; a record with the same id and sub_id is found after that call, so
// the pose has begun by then.
TEST(SteeredItems, RefusedWhenOneIsOut) {
    // One of the same sub_id out, or a ground effect: the record ends and
    // gives back what the start took; id 0x0D also with a count of 0.
    struct Case {
        uint8_t id, out_sub_id, ground_effect, count;
        bool ends, posed;
    } cases[] = {
        {0x06, 0, 0, 3, true, true}, {0x06, 1, 0, 3, false, true}, {0x06, 9, 1, 3, true, false},
        {0x0D, 0, 0, 3, true, true}, {0x0D, 9, 0, 0, true, false}, {0x0D, 9, 1, 3, true, false},
        {0x0D, 1, 0, 1, false, true},
        {0x06, 9, 2, 3, true, false}, {0x0D, 9, 2, 3, true, false}, {0x0D, 1, 0, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.id) << " " << int(c.out_sub_id) << " " << int(c.ground_effect) << " "
                                        << int(c.count));
        Machine m;
        m.item(c.id);
        m.ram(kLevels, {1});
        m.ram(kGroundEffect, {c.ground_effect});
        m.ram(kCount0D, {c.count});
        // The record already out sits in the middle of the page range, with D700 left free. A
        // refusal is thus due to the match and not to a lack of room, and an accepted start must
        // fill D700.
        m.ram(0xD900, {0x01, c.id, c.out_sub_id});
        m.run(c.id == 0x06 ? "func_06_4e0f" : "func_06_4e89");
        EXPECT_EQ(m.field(0xD2, is::kId), c.ends ? 0 : c.id);
        EXPECT_EQ(m.calls_of("func_06_4408").size(), c.posed ? 1u : 0u);
        if (c.ends) {
            EXPECT_EQ(m.ram_bytes(is::kReactionFlags, 3), (Bytes{0, 0, 0}));
        }
        EXPECT_EQ(m.byte(0xD700), c.ends ? 0x00 : 0x01);
    }
}

// The first run sends the record with angle 0x14. A later run takes the pad's angle if bit 0 of
// the tick and bit 7 of the angle are both clear: tick 2 with 0x1C gives 0x1C, while tick 1 with
// 0x08 and tick 0 with 0xFF stay at 0x14.
TEST(SteeredItems, Steering) {
    struct Case {
        uint8_t tick, angle;
        uint8_t heading;
    } cases[] = {{0, 0x08, 0x08}, {1, 0x08, 0x14}, {0, 0xFF, 0x14}, {2, 0x1C, 0x1C}, {0, 0x05, 0x05}, {3, 0x05, 0x14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.tick) << " " << int(c.angle));
        Machine m;
        m.item(0x06);
        m.ram(kLevels, {2});
        m.ram(kAngle, {0x14});
        m.run("func_06_4e0f");
        m.ram(kTick, {c.tick});
        m.ram(kAngle, {c.angle});
        m.run("func_06_4e0f");
        EXPECT_EQ(m.byte(0xD734), c.heading);
        EXPECT_EQ(m.byte(kAngle), 0xFF) << "the character does not walk";
        EXPECT_EQ(m.field(0xD2, is::kAnimCounter), 0x08) << "the pose holds";
        EXPECT_EQ(m.field(0xD2, is::kState), 2);
    }
}

TEST(SteeredItems, SteeringStops) {
    // The button let go, or the record gone to another owner: state 1 and its
    // tick in the same run; the pose then ends as usual.
    for (int how = 0; how < 2; how++) {
        SCOPED_TRACE(how);
        Machine m;
        m.item(0x06);
        m.ram(kLevels, {2});
        m.run("func_06_4e0f");
        if (how == 0) m.ram(is::kInputHeld, {0x01});
        else m.ram(0xD717, {0xD3});
        m.ram(kAngle, {0x08});
        m.run("func_06_4e0f");
        EXPECT_EQ(m.field(0xD2, is::kState), 1);
        EXPECT_EQ(m.field(0xD2, is::kAnimCounter), 0x07);
        // Once steering is over the angle is no longer overwritten with 0xFF, so the character can
        // walk again in this same run.
        EXPECT_EQ(m.byte(kAngle), 0x08);
        int runs = 1;
        while (m.field(0xD2, is::kId) != 0 && runs < 20) {
            m.run("func_06_4e0f");
            runs++;
        }
        // Eight runs tick the pose down, the eighth loading the 0x86 entry, and the ninth ends the
        // item. The limit of 20 keeps a pose that never ends from hanging the test.
        EXPECT_EQ(runs, 9);
    }
}

TEST(SteeredItems, KeptAngleIsTheRecordsOwn) {
    // The record's angle moved since the set-up: the kept heading follows it.
    for (auto [tick, angle] : std::vector<std::pair<uint8_t, uint8_t>>{{1, 0x08}, {0, 0xFF}}) {
        SCOPED_TRACE(testing::Message() << int(tick) << " " << int(angle));
        Machine m;
        m.item(0x06);
        m.ram(kLevels, {2});
        m.ram(kAngle, {0x14});
        m.run("func_06_4e0f");
        // With the record at 0x1C and the set-up angle at 0x14, the result shows which of the two
        // is kept. Neither run steers: one has an odd tick, the other no angle.
        m.ram(0xD709, {0x1C});
        m.ram(kTick, {tick});
        m.ram(kAngle, {angle});
        m.run("func_06_4e0f");
        EXPECT_EQ(m.byte(0xD734), 0x1C);
    }
}

TEST(SteeredItems, SetUpWritesOnlyItsRecord) {
    // Pose data in the lower ROM window, where a stray write through the
    // pose pointer's page would switch the cartridge RAM bank.
    Machine m;
    Bytes words;
    for (int i = 0; i < 0x38; i++) words.insert(words.end(), {0x00, 0x5B});
    // The 0x38 words end at 5A90, below the pose data at 5B00. Cartridge writes to 4000-5FFF
    // select the RAM bank, so a stray write to page 5B would show in ram_bank.
    m.put_rom(0x06, 0x5A21, words);
    m.put_rom(0x06, 0x5B00, {0x08, 0x30, 0x06, 0x7F, 0x31, 0x86});
    m.item(0x06);
    m.ram(kLevels, {1});
    m.run("func_06_4e0f");
    EXPECT_EQ(m.field(0xD2, is::kState), 1);
    EXPECT_EQ(m.t()->ram_bank, 0);
}

TEST(SteeredItems, Item0DPosesToItsEnd) {
    Machine m;
    m.item(0x0D);
    m.ram(kLevels, {1});
    m.run("func_06_4e89");
    ASSERT_EQ(m.field(0xD2, is::kState), 1);
    m.run("func_06_4e89");
    EXPECT_EQ(m.field(0xD2, is::kAnimCounter), 0x07);
    EXPECT_EQ(m.ram_bytes(0xD700, 2), (Bytes{0x01, 0x0D}));
    // The second run ticks the pose and sends nothing more: the next free page stays empty.
    EXPECT_EQ(m.byte(0xD800), 0x00);
    int runs = 2;
    while (m.field(0xD2, is::kId) != 0 && runs < 20) {
        m.run("func_06_4e89");
        runs++;
    }
    // One run for the set-up, eight ticks and the run that ends it; the count starts at 2 because
    // two runs were made before the loop.
    EXPECT_EQ(runs, 10);
}

} // namespace
