// Id 0x6B's triggers on game flags (sub-ids 0x12, 0x13, 0x15, 0x1E),
// entered through the sub-id table.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

// Sub-id 0x12: held at once, the scene asked for once the room is in play;
// flags 0x1D and 0x1F send it away untouched.
TEST(FlagTriggers, SceneRequest) {
    // The freeze column is the value expected in both 0xCCA4 and 0xCC02. It is 1 even in the rows
    // that wait, since the hold comes before the check on the transition; only a row that leaves
    // early keeps it 0.
    struct Case {
        const char* what;
        std::vector<uint8_t> flags;
        uint8_t transition;
        bool deleted;
        uint8_t freeze, scene;
    } cases[] = {
        {"flag 0x1D", {0x1D}, 0x01, true, 0x00, 0x00},
        {"flag 0x1F", {0x1F}, 0x01, true, 0x00, 0x00},
        {"scroll", {}, 0x02, false, 0x01, 0x00},
        {"room change", {0x1E}, 0x08, false, 0x01, 0x00},
        {"in play", {0x1C, 0x1E}, 0x01, true, 0x01, 0x14},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        for (uint8_t f : k.flags) m.flag(f);
        m.ram(0xCD00, {k.transition});
        // Starts nonzero so that the clearing to 0x00 shows when the scene is asked for, and so
        // that a waiting frame can be seen to leave it alone.
        m.ram(0xD008, {0x02});
        m.set_field(kId, {0x6B, 0x12});
        m.watch("func_2b8a");
        m.watch("func_2b57");
        m.frame("func_09_60ee");
        EXPECT_EQ(m.deleted(), k.deleted);
        EXPECT_EQ(m.byte(0xCCA4), k.freeze);
        EXPECT_EQ(m.byte(0xCC02), k.freeze);
        EXPECT_EQ(m.byte(0xCC04), k.scene);
        // Only the "in play" row expects a scene, so a nonzero scene also marks the one row where
        // both watched functions run, once each.
        bool acted = k.scene != 0;
        EXPECT_EQ(m.byte(0xD008), acted ? 0x00 : 0x02);
        EXPECT_EQ(m.calls_of("func_2b8a").size(), acted ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_2b57").size(), acted ? 1u : 0u);
    }
}

// Flag 0x22 must be set and 0x23 clear; 0x21 and 0x24 make no difference. Until then the record
// stays and 0xCC9F is untouched.
TEST(FlagTriggers, SecondCharacterForTheNextRoom) {
    struct Case {
        std::vector<uint8_t> flags;
        bool acts;
    } cases[] = {{{}, false}, {{0x23}, false}, {{0x22, 0x23}, false}, {{0x22}, true}, {{0x22, 0x21, 0x24}, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flags.size());
        Machine m;
        for (uint8_t f : k.flags) m.flag(f);
        m.set_field(kId, {0x6B, 0x13});
        m.frame("func_09_60ee");
        EXPECT_EQ(m.deleted(), k.acts);
        EXPECT_EQ(m.byte(0xCC9F), k.acts ? 0x80 : 0x00);
    }
}

// The record goes after one frame in every case, even when no free record was found, so there is
// no second try.
TEST(FlagTriggers, ObjectFiveEHere) {
    struct Case {
        bool flag, full, made;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flag * 2 + k.full);
        Machine m;
        if (k.flag) m.flag(0x17);
        // The neighbouring flag is set instead, so a test of the wrong flag number would make the
        // object and fail here.
        if (!k.flag) m.flag(0x16);
        // With 0xD2 that page stays free, which fixes the new object's place at 0xD240.
        m.fill_records(k.full ? 0 : 0xD2);
        m.set_field(kId, {0x6B, 0x15});
        m.set_field(kY, {0x50, 0x00, 0x50, 0x00, 0x00});
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
        if (k.made) {
            EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x5E, 0x00}));
            EXPECT_EQ(m.field_of(0xD240, kY), 0x50);
            EXPECT_EQ(m.field_of(0xD240, kX), 0x50);
        } else if (!k.full) {
            // Not checked when the records are full, because 0xD240 then holds filler.
            EXPECT_TRUE(m.empty(0xD240));
        }
    }
}

// Sub-id 0x1E: flag 0x24 taken on the first frame; the character held on
// every frame; the text on the 60th, counting the first.
TEST(FlagTriggers, HeldThenText) {
    {
        // Without flag 0x24 the record ends on its first frame and opens no text, though 0x25 is
        // set.
        Machine m;
        m.flag(0x25);
        m.set_field(kId, {0x6B, 0x1E});
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCBA0), 0x00);
    }
    Machine m;
    m.flag(0x24);
    m.flag(0x25);
    m.ram(0xCC02, {0x01});
    m.set_field(kId, {0x6B, 0x1E});
    int frames = 0;
    // The limit of 70 stops a record that never ends; the count of 60 below then fails.
    while (!m.deleted() && frames < 70) {
        // Cleared before each frame, so the 0x01 found afterwards must have been written in that
        // same frame.
        m.ram(0xCCA4, {0x00});
        m.frame("func_09_60ee");
        frames++;
        if (frames == 1) {
            EXPECT_FALSE(m.flag_set(0x24));
            EXPECT_TRUE(m.flag_set(0x25));
            EXPECT_EQ(m.field(kState), 1);
            // 0x3B is 59: the first frame sets it up and 59 more count it down, 60 in all.
            EXPECT_EQ(m.field(kCounter), 0x3B);
        }
        if (!m.deleted()) {
            EXPECT_EQ(m.byte(0xCCA4), 0x01);
            EXPECT_EQ(m.byte(0xCBA0), 0x00);
        }
    }
    EXPECT_EQ(frames, 60);
    for (int page = 0xD2; page <= 0xDF; page++)
        if (page != kPage) { EXPECT_TRUE(m.empty(uint16_t(page << 8 | 0x40))) << "nothing made, page " << page; }
    // The loop cleared this byte itself, so 0x00 means the last frame no longer holds; 0xCC02 was
    // set once before the loop, so its 0x00 is the record's own write.
    EXPECT_EQ(m.byte(0xCCA4), 0x00);
    EXPECT_EQ(m.byte(0xCC02), 0x00);
    EXPECT_EQ(m.byte(0xCBA0), 0x01);
    EXPECT_EQ(m.byte(0xCBA2), 0x1B);
    EXPECT_EQ(m.byte(0xCBA3), 0x54);
}

} // namespace
