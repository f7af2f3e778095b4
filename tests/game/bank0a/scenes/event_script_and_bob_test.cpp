// The event script object of id 0xB3 with its guards, and the height bob.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

constexpr uint16_t kVariant = 0xCC01, kCue = 0xCFC0, kFlags = 0xC6CD; // 0x1C-0x1F: bits 4-7; 0x20: 0xC6CE bit 0

TEST(EventScript, GuardsByVariant) {
    const uint16_t scripts[5] = {0x79B4, 0x79EA, 0x7A2A, 0x7A37, 0x7A3C};
    const uint8_t own_flag[5] = {0x10, 0x20, 0x40, 0x80, 0x00};
    struct Case { uint8_t sub_id, variant; bool flag, item, runs; };
    const std::vector<Case> cases = {
        {0, 0, false, false, true}, {0, 1, false, false, false}, {0, 0, true, false, false},
        {1, 0, false, true, true},  {1, 0, false, false, false}, {1, 1, false, true, false}, {1, 0, true, true, false},
        {2, 1, false, false, true}, {2, 0, false, false, false}, {2, 1, true, false, false},
        {3, 1, false, true, true},  {3, 1, false, false, false}, {3, 1, true, true, false}, {3, 0, false, true, false},
        {4, 1, false, false, true}, {4, 1, true, false, false},  {4, 0, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " variant " << int(k.variant) << " flag "
                                        << k.flag << " item " << k.item);
        Machine m;
        for (uint16_t s : scripts) m.put_rom(0x0B, s, {0xF1, 0x00});
        m.ram(kVariant, {k.variant});
        if (k.flag) {
            if (k.sub_id == 4) m.ram(0xC6CE, {0x01});
            else m.ram(kFlags, {own_flag[k.sub_id]});
        }
        gbx::own_item(m, 0x36, k.item);
        m.ram(kCue, {0x5A});
        m.record(0xB3, k.sub_id);
        m.watch("func_3f_446d");
        m.frame();
        ASSERT_EQ(!m.record_free(), k.runs);
        bool item_asked = !m.calls_of("func_3f_446d").empty();
        bool asks_item = (k.sub_id == 1 || k.sub_id == 3) && !k.flag && (k.sub_id == 1 ? !k.variant : k.variant);
        EXPECT_EQ(item_asked, asks_item) << "the item only after the variant and the flag";
        EXPECT_EQ(m.byte(kCue), k.runs ? 0x00 : 0x5A);
        if (!k.runs) continue;
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal33), 0x50);
        EXPECT_EQ(m.field(kLocal30), 0xD0);
        EXPECT_EQ(m.script(), scripts[k.sub_id] + 1) << "its first step in the first frame";
        m.frames(3);
        EXPECT_FALSE(m.record_free());
        m.frame();
        EXPECT_TRUE(m.record_free()) << "gone at the script's end";
    }
}

TEST(EventScript, ScriptEndingAtOnceGoesInTheFirstFrame) {
    Machine m;
    m.put_rom(0x0B, 0x7A37, {0x00});
    m.ram(kVariant, {0x01});
    gbx::own_item(m, 0x36);
    m.record(0xB3, 3);
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// A sub_id past the five variants deletes the record in its first frame,
// with none of a variant's checks, instead of jumping past the table. The
// jump drops bit 7, so 0x80-0x84 take the checks of variants 0-4; the
// script's look-up reads the whole byte, so one that passes them clears
// the cue byte as any start does and is deleted with no script started.
TEST(EventScript, SubIdPastTheVariants) {
    struct Case { uint8_t sub_id, variant; bool item, passes; };
    for (const Case& k : {Case{0x05, 1, true, false}, Case{0x85, 1, true, false}, Case{0xFF, 1, true, false},
                          Case{0x80, 0, false, true}, Case{0x80, 1, false, false}, Case{0x83, 1, true, true},
                          Case{0x83, 1, false, false}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " variant " << int(k.variant));
        Machine m;
        m.ram(kVariant, {k.variant});
        gbx::own_item(m, 0x36, k.item);
        m.ram(kCue, {0x5A});
        m.record(0xB3, k.sub_id);
        m.watch("func_24fe");
        m.watch("func_196b");
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_TRUE(m.calls_of("func_24fe").empty());
        EXPECT_EQ(m.calls_of("func_196b").size(), (k.sub_id & 0x7F) < 5 ? 1u : 0u) << "the variant's checks";
        EXPECT_EQ(m.byte(kCue), k.passes ? 0x00 : 0x5A);
    }
}

// From a tick that is a multiple of 64 the height reads -1, -3, -4, -4,
// -3, -1, 0, 0 after each 8th frame; starting mid-cycle it stays below the
// start; B, C and D are kept, and the far call from bank 0x15 works alike.
TEST(HeightBob, CycleOfSixtyFourFrames) {
    for (uint8_t start : {0x00, 0x40, 0x20}) {
        SCOPED_TRACE(int(start));
        Machine m;
        m.set_field(kZ, {0x00});
        std::vector<int> heights;
        for (int n = 0; n < 64; n++) {
            m.ram(kFrameTick, {uint8_t(start + n)});
            m.regs(0x00, 0x12, 0x34, kPage, 0x00, 0x00, 0x00);
            gbx::Result r = m.call(m.address("func_0a_71ce"));
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_EQ(m.bc(), 0x1234);
            EXPECT_EQ(m.de() >> 8, kPage);
            if (n % 8 == 0) heights.push_back(int8_t(m.field(kZ)));
            else EXPECT_EQ(int8_t(m.field(kZ)), heights.back()) << "tick " << n;
        }
        if (start == 0x20) EXPECT_EQ(heights, (std::vector<int>{1, 3, 4, 4, 3, 1, 0, 0}));
        else EXPECT_EQ(heights, (std::vector<int>{-1, -3, -4, -4, -3, -1, 0, 0}));
    }
    Machine m;
    m.map_game_bank(0x15);
    m.set_field(kZ, {0x10});
    m.ram(kFrameTick, {0x08});
    m.regs(0x00, 0x12, 0x34, kPage, 0x0A, 0x71, 0xCE);
    gbx::Result r = m.call(0x008A);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.field(kZ), 0x0E);
    EXPECT_EQ(m.shadow_bank(), 0x15);
    EXPECT_EQ(m.translated()->a, 0x15);
}

// Variants 2-4 end their scripts by storing their cutscene's number in
// cutscene_request, over what it held, and go in that frame. Variant 2's
// script up to its store is the test's: a jump to it.
TEST(EventScript, CutsceneRequests) {
    struct Case { uint8_t sub_id, request; };
    for (const Case& k : {Case{2, 0x11}, Case{3, 0x12}, Case{4, 0x10}}) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        m.put_rom(0x0B, 0x7A2A, {0x7A, 0x32});
        m.ram(kVariant, {0x01});
        gbx::own_item(m, 0x36);
        m.ram(0xCC04, {0x40});
        m.record(0xB3, k.sub_id);
        m.frame();
        EXPECT_EQ(m.byte(0xCC04), k.request);
        EXPECT_TRUE(m.record_free());
    }
}

} // namespace
