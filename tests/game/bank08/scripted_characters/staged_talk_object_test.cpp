// The progress-staged talk object of id 0x3E: present or deleted by the
// level and its selector, the script by variant and level, variant 0's
// signal to its companion, variant 1's hop and variant 2's circuit.
#include "scripted_characters.h"
#include "tests/game/fixture/game_rng.h"

namespace {

using namespace sch;

constexpr uint8_t kStaged = 0x3E;
// kFlags is the base of a bit array that flags() fills. kPushEvent and kPairState are bytes
// through which the object and another party signal each other, so the tests both read and write
// them.
constexpr uint16_t kFlags = 0xC6CA, kAreaVariant = 0xCC4E, kRoomIndex = 0xCC4C, kPushEvent = 0xCCEB,
                   kPairState = 0xCCC3;

// Rows are variants, columns are levels. Variant 3 has five levels, and the rest of its row is
// zero-filled. Some levels share a script (variant 0 has 0x5C49 for levels 1 and 2), so the script
// pointer alone does not prove the level; the tests check the sub_id field as well.
const uint16_t kScripts[4][11] = {
    {0x5C46, 0x5C49, 0x5C49, 0x5C54, 0x5C5A, 0x5C5A, 0x5C5D, 0x5C5D, 0x5C60, 0x5C57, 0x5C5A},
    {0x5C63, 0x5C63, 0x5C6E, 0x5C6E, 0x5C85, 0x5C88, 0x5C8B, 0x5C9F, 0x5CA9, 0x5C6E, 0x5C88},
    {0x5CB3, 0x5CB3, 0x5CB3, 0x5CB3, 0x5CC5, 0x5CC5, 0x5CC5, 0x5CC5, 0x5CC5, 0x5CB3, 0x5CC8},
    {0x5CCB, 0x5CD2, 0x5CE6, 0x5CE9, 0x5CE6},
};

// Writes all sixteen bytes, so a flag left out of the list is cleared. Flag f is bit f & 7 of byte
// f >> 3: 0x16 is bit 6 of byte 2, 0x28 is bit 0 of byte 5. The array ends at flag 0x7F; a higher
// number would index past the vector.
void flags(Machine& m, std::initializer_list<uint8_t> set) {
    std::vector<uint8_t> bytes(0x10, 0);
    for (uint8_t f : set) bytes[f >> 3] |= uint8_t(1 << (f & 7));
    m.ram(kFlags, bytes);
}

// Every script a long wait of its own.
void scripts(Machine& m) {
    // The zero entries filling up variant 3's row are skipped, or the stub would land at address
    // 0. The closest scripts lie three bytes apart, exactly the length of the stub, so neighbours
    // do not overwrite each other; a longer stub would.
    for (const auto& row : kScripts)
        for (uint16_t at : row)
            if (at) m.script(at, {0xD7, 0x40, 0x00});
}

// One creation and its expected outcome. The creation byte holds the variant in its high nibble
// and the selector in its low one: 0x34 is variant 3, selector 4.
struct Presence {
    const char* what;
    uint8_t creation;
    std::initializer_list<uint8_t> flags;
    int item_40;           // -1: not owned
    uint8_t room, area_variant;
    int level;             // -1: deleted
};

TEST(StagedTalkObject, PresenceByLevelAndSelector) {
    // Most cases pair a selector that stays with one that goes under the same progress. The same
    // flag counts differently by variant: 0x28 gives level 10 to variants 0 to 2 but level 4 to
    // variant 3. For variant 3's selector 1 the room matters too, and flag 0x16 moves its place
    // from room 0x5E to 0x6E.
    const Presence cases[] = {
        {"variant 0, selector 0 at level 0", 0x00, {}, -1, 0x5E, 0, 0},
        {"variant 0, selector 1 at level 0", 0x01, {}, -1, 0x5E, 0, -1},
        {"variant 0, selector 3 at level 10", 0x03, {0x28}, -1, 0x5E, 0, 10},
        {"variant 0, selector 2 at level 10", 0x02, {0x28}, -1, 0x5E, 0, -1},
        {"variant 1, selector 0 at level 1", 0x10, {0x18}, -1, 0x5E, 0, 1},
        {"variant 1, selector 1 at level 1", 0x11, {0x18}, -1, 0x5E, 0, -1},
        {"variant 1, selector 1 at level 10", 0x11, {0x28}, -1, 0x5E, 0, 10},
        {"variant 2 at level 10", 0x20, {0x28}, -1, 0x5E, 0, 10},
        {"variant 2 in area variant 2", 0x20, {}, -1, 0x5E, 2, 0},
        {"variant 2 in area variant 3", 0x20, {}, -1, 0x5E, 3, -1},
        {"variant 3, selector 0 at level 0", 0x30, {}, -1, 0x12, 0, 0},
        {"variant 3, selector 4 at level 4", 0x34, {0x28}, -1, 0x12, 0, 4},
        {"variant 3, selector 3 at level 4", 0x33, {0x28}, -1, 0x12, 0, -1},
        {"variant 3, selector 3 at level 3", 0x33, {0x1F}, -1, 0x12, 0, 3},
        {"variant 3, selector 1 in room 0x5E before flag 0x16", 0x31, {}, 0x08, 0x5E, 0, 1},
        {"variant 3, selector 1 in room 0x6E before flag 0x16", 0x31, {}, 0x08, 0x6E, 0, -1},
        {"variant 3, selector 1 in room 0x6E after flag 0x16", 0x31, {0x16}, 0x08, 0x6E, 0, 1},
        {"variant 3, selector 1 in room 0x5E after flag 0x16", 0x31, {0x16}, 0x08, 0x5E, 0, -1},
        {"variant 3, selector 2 with the item's top bit", 0x32, {}, 0x88, 0x33, 0, 2},
    };
    for (const Presence& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_250c");
        // The stubs must be in place before the record first runs, because the set-up frame
        // already executes the first script command.
        scripts(m);
        flags(m, k.flags);
        // With -1 the item is left alone instead of being given with a value of 0.
        if (k.item_40 >= 0) {
            gbx::give_item(m, 0x40, uint8_t(k.item_40));
        }
        m.ram(kRoomIndex, {k.room});
        m.ram(kAreaVariant, {k.area_variant});
        m.ram(0xCC4D, {0x03}); // the area and room type beside it count for nothing
        m.ram(0xCC4F, {0x05});
        m.record(kStaged, k.creation);
        m.set_field(kY, {0x40, 0x00, 0x50});
        m.character(0xA0, 0xA0);
        m.frame();
        if (k.level < 0) {
            EXPECT_TRUE(m.record_free());
            // A deleted object must not have taken a script step in the same frame.
            EXPECT_TRUE(m.calls_of("func_250c").empty());
            continue;
        }
        const uint8_t variant = k.creation >> 4;
        EXPECT_EQ(m.field(kState), 1);
        // Set-up splits the creation byte: the variant goes to the param field, and the level
        // replaces the whole byte in sub_id. Creation 0x03 with flag 0x28 ends as param 0 and
        // sub_id 10, not 3.
        EXPECT_EQ(m.field(kParam), variant);
        EXPECT_EQ(m.field(kSubId), k.level);
        // The step consumes the 0xD7 command and its count, two bytes, and leaves the pointer on
        // the closing 0x00.
        EXPECT_EQ(m.word_field(kPointer), kScripts[variant][k.level] + 2) << "its first frame ran";
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        // Only variant 2 in area variant 0 puts itself at its own starting point; in area variant
        // 2 it keeps the position it was created with, like the others.
        const bool circuit = variant == 2 && k.area_variant == 0;
        EXPECT_EQ(m.field(kY), circuit ? 0x62 : 0x40);
        EXPECT_EQ(m.field(kX), circuit ? 0x28 : 0x50);
    }
}

// The script table whole, through the set-up alone: the graphics are set up
// with sub_id = the variant, and the level comes back after. B on entry is
// not the level.
TEST(StagedTalkObject, ScriptOfEachVariantAndLevel) {
    for (uint8_t variant = 0; variant < 4; variant++) {
        for (uint8_t level = 0; level < (variant == 3 ? 5 : 11); level++) {
            SCOPED_TRACE(testing::Message() << "variant " << int(variant) << " level " << int(level));
            Machine m;
            m.watch("func_25cb");
            scripts(m);
            // Id 0x3E's appearance by sub_id: tile base 0x10 * (n + 1), default animation n + 1.
            m.put_rom(0x3F, uint16_t(0x6424 + 3 * kStaged), {0x00, 0x80, 0x7E});
            // The four rows differ, so a graphics set-up that used the level in place of the
            // variant would show in the tile base and the animation.
            m.put_rom(0x3F, 0x7E00, {0x00, 0x10, 0x11, 0x00, 0x20, 0x12, 0x00, 0x30, 0x13, 0x00, 0xC0, 0x14});
            m.record(kStaged, level);
            m.set_field(kParam, {variant});
            // B and C hold 0xFF, which is no level, so the routine has to take the level from the
            // record.
            m.regs(0x00, 0xFF, 0xFF, kPage, 0x41, 0x00, 0x00);
            gbx::Result r = m.call(m.address("object3e_script_setup"));
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_EQ(m.field(kEnabled), 1);
            EXPECT_EQ(m.field(kSubId), level);
            EXPECT_EQ(m.field(kParam), variant);
            EXPECT_EQ(m.field(kTileBase), 0x10 * (variant + 1));
            ASSERT_FALSE(m.calls_of("func_25cb").empty());
            EXPECT_EQ(m.calls_of("func_25cb")[0].a, variant + 1) << "the default animation of the variant";
            EXPECT_EQ(m.word_field(kPointer), kScripts[variant][level] + 2);
        }
    }
}

// Standing, each variant runs its script and its animation every frame.
TEST(StagedTalkObject, StandingRunsScriptAndAnimation) {
    struct Case {
        const char* what;
        uint8_t creation, room, area_variant;
        // The flags choose the standing case: 0x18 puts variant 1 at level 1, the last level at
        // which it does not hop.
        std::initializer_list<uint8_t> flags;
    } cases[] = {
        {"variant 1 below level 2", 0x10, 0x5E, 0, {0x18}},
        {"variant 2 out of area variant 0", 0x20, 0x5E, 2, {}},
        {"variant 3", 0x30, 0x12, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_250c");
        m.watch("func_25b8");
        scripts(m);
        flags(m, k.flags);
        m.ram(kRoomIndex, {k.room});
        m.ram(kAreaVariant, {k.area_variant});
        m.record(kStaged, k.creation);
        m.set_field(kY, {0x40, 0x00, 0x50});
        m.character(0xA0, 0xA0);
        m.frame();
        ASSERT_EQ(m.field(kState), 1);
        // The set-up frame is already past. The stub's wait of 0x40 outlasts these three frames,
        // so the counter must fall by exactly one in each.
        for (int f = 0; f < 3; f++) {
            const uint8_t wait = m.field(kCounter);
            m.frame();
            EXPECT_EQ(m.field(kCounter), uint8_t(wait - 1));
            EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
        }
    }
}

// Variant 0 sets up its companion beside it, then counts, signals and
// waits; the animation moves on only when the count runs out.
TEST(StagedTalkObject, CompanionSignal) {
    for (bool room : {true, false}) {
        SCOPED_TRACE(room ? "a free record" : "no free record");
        Machine m;
        scripts(m);
        m.record(kStaged, 0x00);
        m.set_field(kY, {0x40, 0x00, 0x50, 0x00, 0xFE});
        m.character(0xA0, 0xA0);
        // Filled after the object has its own record, so only the companion goes without one.
        if (!room) m.fill_records();
        // A search for a free record that ran on past page 0xDF would write at 0xE040, which on
        // this hardware mirrors 0xC040. This copy reveals such a write.
        const std::vector<uint8_t> low = m.wram(0, 0xC040, 0x40);
        // The state lies low byte first at 0xFF94. Here 3 x 0x1235 = 0x369F, and 0x36 + 0x35 gives
        // a draw of 0x6B; masked with 0x3F that is 0x2B, so the timer becomes 0xA3.
        gbx::Rng rng{0x1235};
        m.write(0xFF94, {0x35, 0x12});
        const uint8_t draw = rng.next();
        m.frame();
        EXPECT_EQ(m.field(Field(0x36)), (draw & 0x3F) + 0x78) << "the timer from the next draw";
        EXPECT_EQ(m.wram(0, 0xC040, 0x40), low) << "nothing written past the records";
        if (room) {
            EXPECT_EQ(m.field(kId, 0xD2), 0x83);
            EXPECT_EQ(m.field(kY, 0xD2), 0x40);
            // Three pixels left of the object, at the same y and z. The companion also gets its
            // starting y and x in fields 0x36 and 0x37.
            EXPECT_EQ(m.field(kX, 0xD2), 0x4D);
            EXPECT_EQ(m.field(kZ, 0xD2), 0xFE);
            EXPECT_EQ(m.field(Field(0x36), 0xD2), 0x40);
            EXPECT_EQ(m.field(kLocal37, 0xD2), 0x4D);
        } else {
            // The record keeps the id it was filled with: a failed creation overwrites nothing,
            // and the object carries on without its companion.
            EXPECT_EQ(m.field(kId, 0xD2), 0x0D);
        }
        const uint8_t timer = m.field(Field(0x36));
        EXPECT_GE(timer, 0x78);
        EXPECT_LE(timer, 0xB7);
        // Shortens the random count: 3 falls to 1 over the next two frames, and the third frame
        // ends it.
        m.set_field(Field(0x36), {3});
        m.set_field(kAnimCounter, {0x30});
        // The animation's next entry lasts 9 frames.
        m.animations(kStaged, {{0x30, 0x00, 0x00, 0x09, 0x00, 0x00}});
        m.set_field(kAnimPointer, {0x85, 0x6F});
        m.watch("func_25b8");
        m.watch("func_25cb");
        m.watch("func_250c");
        for (int f = 0; f < 2; f++) {
            m.frame();
            EXPECT_TRUE(m.calls_of("func_25b8").empty());
            EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "its script runs while counting";
            EXPECT_EQ(m.field(kSubState), 0);
        }
        EXPECT_EQ(m.field(kAnimCounter), 0x30) << "frozen while counting";
        m.frame();
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
        // An ordinary tick would only lower 0x30 to 0x2F. Loading the 9 of the next entry shows
        // that the remaining count was cut short before the tick.
        EXPECT_NE(m.field(kAnimCounter), 0x2F) << "the tick took the next entry at once";
        EXPECT_EQ(m.field(kAnimCounter), 9);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_TRUE(m.calls_of("func_25cb").empty());
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.byte(kPushEvent), 1);
        // Only the value 2 ends the wait. 1 is the object's own signal still standing, 0 rules out
        // a check for a cleared byte, and 3 rules out a check for 2 or more.
        for (uint8_t v : {1, 0, 3}) {
            m.ram(kPushEvent, {v});
            m.frame();
            EXPECT_EQ(m.field(kSubState), 1) << int(v);
            EXPECT_TRUE(m.calls_of("func_25cb").empty());
            EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "and while waiting";
        }
        m.ram(kPushEvent, {2});
        // The state is put back so that the draw for the new timer is known; frames in between may
        // have changed it.
        m.write(0xFF94, {0x35, 0x12});
        rng = gbx::Rng{0x1235};
        const uint8_t again = rng.next();
        m.frame();
        EXPECT_EQ(m.field(Field(0x36)), (again & 0x3F) + 0x78);
        EXPECT_EQ(m.field(kSubState), 0);
        ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, 8);
        EXPECT_GE(m.field(Field(0x36)), 0x78);
        EXPECT_LE(m.field(Field(0x36)), 0xB7);
        EXPECT_EQ(m.byte(kPushEvent), 2) << "the byte is left as it is";
    }
}

// Variant 1 stands below level 2 and hops from it on; a sub_state the
// script clears starts the hop again from the ground.
TEST(StagedTalkObject, HopFromLevelTwo) {
    struct Case {
        uint8_t level, sub_state, z;
        bool hops;
    } cases[] = {{0, 0, 0x00, false}, {1, 0, 0x00, false}, {2, 0, 0x00, true}, {8, 0, 0xF0, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.level));
        Machine m;
        m.watch("func_25b8");
        m.record(kStaged, k.level);
        // Fills param, state and sub_state in one go. State 1 skips the set-up, which is why the
        // script pointer has to be set by hand below.
        m.set_field(kParam, {1, 1, k.sub_state});
        // The 0x33 is a leftover z fraction. A hop starts from exactly 0 and rises 0xC0 in its
        // first frame, to 0xFF40; had the fraction survived, it would be 0xFF73. Level 8 starts at
        // height 0xF0 and must end at the same place.
        m.set_field(kY, {0x40, 0x00, 0x50, 0x33, k.z});
        m.set_field(kPointer, {0x00, 0x70});
        m.script(0x7000, {0xD7, 0x40, 0x00});
        m.character(0xA0, 0xA0);
        m.frame();
        EXPECT_EQ(m.field(kSubState), k.hops ? 1 : 0);
        if (k.hops) {
            EXPECT_EQ(m.field(kZ), 0xFF);
            EXPECT_EQ(m.field(kZFraction), 0x40);
            EXPECT_EQ(m.word_field(kSpeedZ), 0xFF60);
        } else {
            EXPECT_EQ(m.field(kZ), 0x00);
        }
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
        // It keeps hopping: every landing takes off again.
        int landings = 0, up = 0;
        // Starting at speed 0xFF40 and gaining 0x20 a frame, a hop is back at height 0 after 13
        // steps, so 90 frames hold several hops. The bounds below are loose on purpose of counting
        // only that it repeats.
        for (int f = 0; f < 90; f++) {
            m.frame();
            if (m.field(kZ) == 0) landings++;
            else up++;
        }
        if (k.hops) {
            EXPECT_GE(landings, 2);
            EXPECT_GE(up, 60);
        } else {
            EXPECT_EQ(up, 0);
        }
    }
}

// Any sub_state but 0 goes on with the hop in the air.
TEST(StagedTalkObject, HopGoesOnForAnyNonzeroSubState) {
    Machine m;
    m.record(kStaged, 8);
    m.set_field(kParam, {1, 1, 2});
    m.set_field(kY, {0x40, 0x00, 0x50, 0x00, 0xF0});
    // Speed 0xFF00, low byte first, is one pixel up a frame. A hop started afresh would leave z at
    // 0xFF, which fails the comparison with 0xF0 below.
    m.set_field(kSpeedZ, {0x00, 0xFF});
    m.set_field(kPointer, {0x00, 0x70});
    m.script(0x7000, {0xD7, 0x40, 0x00});
    m.character(0xA0, 0xA0);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_LT(m.field(kZ), 0xF0) << "still rising";
}

// Variant 2's circuit in area variant 0, step by step.
TEST(StagedTalkObject, Circuit) {
    Machine m;
    m.watch("func_25cb");
    m.watch("func_250c");
    scripts(m);
    m.ram(kAreaVariant, {0});
    // Any nonzero value will do; it keeps step 1 waiting once the walk gets there.
    m.ram(kPairState, {5});
    m.record(kStaged, 0x20);
    m.set_field(kRadiusY, {4, 4});
    m.character(0x10, 0xA0);
    m.frame();
    EXPECT_EQ(m.field(kY), 0x62);
    EXPECT_EQ(m.field(kX), 0x28);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.field(kSpeed), 0x28);
    ASSERT_FALSE(m.calls_of("func_25cb").empty());
    EXPECT_EQ(m.calls_of("func_25cb").back().a, 6);
    // Counts the frames up to and including the one that leaves the step. The limit keeps a stuck
    // step from hanging the test; the checks that follow then fail.
    auto run_step = [&](uint8_t step, int limit) {
        int n = 0;
        while (m.field(kSubState) == step && n < limit) {
            m.frame();
            n++;
        }
        return n;
    };
    // Looks at the latest frame alone; -1 means that no animation was set in it.
    auto last_animation = [&]() { return m.calls_of("func_25cb").empty() ? -1 : m.calls_of("func_25cb").back().a; };
    // From x 0x28 to 0x4B is 35 pixels in 35 frames, so speed 0x28 is one pixel a frame.
    EXPECT_EQ(run_step(0, 100), 35);
    EXPECT_EQ(m.field(kX), 0x4B);
    EXPECT_EQ(m.word_field(kSpeedZ), 0xFE80);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(last_animation(), 9);
    // Step 1 waits for the pair byte.
    for (uint8_t v : {5, 0x62, 5}) {
        m.ram(kPairState, {v});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1) << int(v);
    }
    // Zero releases the jump, and the object itself answers with 1 in the same frame.
    m.ram(kPairState, {0});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.byte(kPairState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(run_step(2, 100), 25) << "24 frames in the air";
    // At speed 0x14, half a pixel a frame, 24 frames lead from 0x4B only to 0x57; the last pixel
    // comes from being set on the centre at landing.
    EXPECT_EQ(m.field(kX), 0x58) << "on the cell's centre";
    EXPECT_EQ(m.field(kY), 0x68 - 5);
    // The sum passes 0xFFFF and wraps to 0x0180, the take-off speed turned downward. The landing
    // frame adds no gravity, hence 24 and not 25.
    EXPECT_EQ(m.word_field(kSpeedZ), uint16_t(0xFE80 + 24 * 0x20)) << "gravity 0x20 a frame in the air";
    EXPECT_EQ(last_animation(), 6);
    EXPECT_EQ(run_step(3, 100), 40);
    EXPECT_EQ(last_animation(), 5);
    // Step 4's height follows the pair byte.
    for (uint8_t v : {1, 0x10, 0xF8, 0x24}) {
        m.ram(kPairState, {v});
        m.frame();
        EXPECT_EQ(m.field(kZ), v);
        EXPECT_EQ(m.field(kSubState), 4);
    }
    m.ram(kPairState, {0});
    // Plants a talk before the second jump; it must be gone when that jump has landed.
    m.set_field(kLocal31, {1});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 5);
    EXPECT_EQ(m.field(kZ), 0xF6);
    EXPECT_EQ(m.word_field(kSpeedZ), 0xFD40);
    EXPECT_EQ(m.field(kAngle), 0);
    EXPECT_EQ(m.field(kSpeed), 0x28);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x53});
    const uint8_t y = m.field(kY);
    const int air = run_step(5, 100);
    EXPECT_LT(m.field(kY), y);
    EXPECT_EQ(m.word_field(kSpeedZ), uint16_t(0xFD40 + (air - 1) * 0x20)) << "gravity 0x20 a frame in the air";
    EXPECT_EQ(m.field(kLocal31), 0) << "a talk since the first jump is dropped";
    EXPECT_EQ(run_step(6, 100), 16);
    // Up to y 0x28, then 6 frames' pause and the corner animations.
    run_step(7, 200);
    EXPECT_EQ(m.field(kY), 0x27) << "the first frame above 0x28 turns";
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "the turning frame runs the script";
    // Angles are quarter turns of 8: 0 is up, 8 right, 0x10 down, 0x18 left. The circuit runs
    // right, up, left and down, pausing six frames at each of these corners.
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(run_step(8, 100), 6);
    EXPECT_EQ(last_animation(), 8);
    run_step(9, 200);
    EXPECT_EQ(m.field(kX), 0x17);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(run_step(10, 100), 6);
    EXPECT_EQ(last_animation(), 7);
    run_step(11, 200);
    EXPECT_EQ(m.field(kY), 0x62);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(run_step(12, 100), 6);
    // The lap closes: step 0 again, with the angle and animation that the set-up gave.
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(last_animation(), 6);
}

// A touch holds the walk for the ten frames after the last touching one;
// the script runs and the animation stands meanwhile. Out of area variant 0
// it stands where it is, and resumes there.
TEST(StagedTalkObject, PausesAndStands) {
    Machine m;
    m.watch("func_25b8");
    m.watch("func_250c");
    scripts(m);
    m.record(kStaged, 0x20);
    m.set_field(kRadiusY, {4, 4});
    m.character(0x10, 0xA0);
    m.frame();
    m.frames(3);
    ASSERT_EQ(m.field(kX), 0x2B);
    // Puts the character right on the object for a single frame; the ten held frames are counted
    // from the next one.
    m.character(0x62, 0x2B);
    m.frame();
    EXPECT_EQ(m.field(kX), 0x2B) << "held by the touch";
    m.character(0x10, 0xA0);
    for (int f = 1; f <= 10; f++) {
        const uint8_t wait = m.field(kCounter);
        m.frame();
        EXPECT_EQ(m.field(kCounter), uint8_t(wait - 1)) << "its own script runs";
        EXPECT_EQ(m.field(kX), 0x2B) << f;
        EXPECT_TRUE(m.calls_of("func_25b8").empty());
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    }
    m.frame();
    EXPECT_EQ(m.field(kX), 0x2C) << "the eleventh frame moves";
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
    m.ram(kAreaVariant, {1});
    m.frames(5);
    // Unlike the hold after a touch, this stand leaves the animation running.
    EXPECT_EQ(m.field(kX), 0x2C);
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "standing, its animation runs";
    m.ram(kAreaVariant, {0});
    m.frame();
    // One pixel on from 0x2C: the walk resumes from where it stood, without a new set-up, which
    // would have put it back at 0x28.
    EXPECT_EQ(m.field(kX), 0x2D);
    EXPECT_EQ(m.field(kSubState), 0);
}

} // namespace
