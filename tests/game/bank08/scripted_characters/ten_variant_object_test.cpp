// The ten-variant object of id 0x44: its set-up by variant (the scene
// room of variant 0, the flag gates of 8 and 9) and what each variant does
// around its script every frame.
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kTenVariant = 0x44;
constexpr uint16_t kFlags = 0xC6CA, kSaveVariant = 0xCC01, kGfxRequest = 0xCC1D, kGfxLoad = 0xCC17, kExitLock = 0xCCAB,
                   kMusicPlaying = 0xCC51, kScreenState = 0xCBB3, kDefeated = 0xCC34;
const uint16_t kScripts[10] = {0x5FC3, 0x5FDE, 0x5FE2, 0x5FE6, 0x5FE6, 0x5FEA, 0x5FEE, 0x601C, 0x601F, 0x6056};

void flags(Machine& m, const std::vector<uint8_t>& set) {
    std::vector<uint8_t> bytes(0x10, 0);
    for (uint8_t f : set) bytes[f >> 3] |= uint8_t(1 << (f & 7));
    m.ram(kFlags, bytes);
}

// The story's state that keeps variant 8: the save variant, flag 0x19
// without 0x1F.
void variant_8_story(Machine& m, std::vector<uint8_t> more = {}) {
    more.push_back(0x19);
    flags(m, more);
    m.ram(kSaveVariant, {0x01});
}

void place(Machine& m, uint8_t sub_id) {
    for (uint16_t at : kScripts) m.script(at, {0xD7, 0x40, 0x00});
    m.record(kTenVariant, sub_id);
    m.set_field(kY, {0x40, 0x00, 0x50});
    m.character(0xA0, 0xA0);
}

void watch_frame(Machine& m) {
    m.watch("func_15e9");
    m.watch("func_250c");
    m.watch("func_25b8");
    m.watch("func_2646");
}

// Every variant: the script set and run once, the graphics, and the frame
// routine in the same frame; 8 and 9 here with the flags that keep them.
TEST(TenVariantObject, SetUpRunsTheFrameRoutine) {
    for (uint8_t sub_id = 0; sub_id < 10; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        watch_frame(m);
        variant_8_story(m, {0x23, 0x26});
        place(m, sub_id);
        m.ram(kGfxRequest, {0x11});
        m.ram(kScreenState, {0x5A});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        if (sub_id) {
            EXPECT_EQ(m.byte(kGfxRequest), 0x11) << "only variant 0 asks for graphics";
            EXPECT_EQ(m.byte(kScreenState), 0x5A) << "only variant 0 clears the scene block";
        }
        EXPECT_EQ(m.word_field(kPointer), kScripts[sub_id] + 2);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        const bool facing = sub_id >= 7;
        EXPECT_EQ(m.calls_of("func_2646").size(), facing ? 1u : 0u);
        const bool ticks = sub_id != 5;
        EXPECT_EQ(m.calls_of("func_25b8").size(), ticks ? 1u : 0u);
        EXPECT_EQ(m.field(kDrawFlags), facing ? 0xC2 : 0x82);
    }
}

// Variant 0: graphics set 0xB0 and a clear scene block always; exits
// locked and the music stopped only with bit 7 of the room's flag byte.
TEST(TenVariantObject, SceneRoom) {
    struct Case {
        uint8_t room_bits, music;
        uint8_t lock, music_after;
        bool sound;
    } cases[] = {{0x00, 0x01, 0x00, 0x01, false}, {0x80, 0x02, 0x01, 0x00, true}, {0x80, 0x00, 0x01, 0x00, false},
                 {0x7F, 0x05, 0x00, 0x05, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.room_bits) << "/" << int(k.music));
        Machine m;
        place(m, 0);
        m.ram(m.room_flag_address(), {k.room_bits});
        m.ram(kMusicPlaying, {k.music});
        m.ram(kScreenState - 1, std::vector<uint8_t>(18, 0x5A));
        m.frame();
        EXPECT_FALSE(m.record_free()) << "no gate of its own";
        EXPECT_EQ(m.byte(kGfxRequest), 0xB0);
        EXPECT_EQ(m.byte(kGfxLoad), 0xB0);
        EXPECT_EQ(m.byte(kExitLock), k.lock);
        EXPECT_EQ(m.byte(kMusicPlaying), k.music_after);
        EXPECT_EQ(m.sounds(), k.sound ? std::vector<uint8_t>{0x38} : std::vector<uint8_t>{});
        std::vector<uint8_t> block(18, 0x00);
        block.front() = block.back() = 0x5A;
        EXPECT_EQ(m.wram(1, kScreenState - 1, 18), block);
    }
}

// Variant 8 by the bank-0x0A progress test (the save variant, flag 0x19,
// not 0x1F), variant 9 by flags 0x23 and 0x1E.
TEST(TenVariantObject, FlagGates) {
    struct Case {
        uint8_t sub_id, save_variant;
        std::initializer_list<uint8_t> set;
        bool kept;
    } cases[] = {
        {8, 1, {0x19}, true},        {8, 0x80, {0x19, 0x23}, true}, {8, 0, {0x19}, false},
        {8, 1, {0x19, 0x1F}, false}, {8, 1, {}, false},             {8, 1, {0x1F}, false},
        {9, 0, {0x23}, true},
        {9, 0, {}, false},           {9, 0, {0x23, 0x1E}, false}, {9, 0, {0x1E}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << "/" << int(k.save_variant) << "/" << k.set.size());
        Machine m;
        m.watch("func_15e9");
        flags(m, k.set);
        m.ram(kSaveVariant, {k.save_variant});
        place(m, k.sub_id);
        m.frame();
        EXPECT_EQ(!m.record_free(), k.kept);
        EXPECT_EQ(m.calls_of("func_15e9").size(), k.kept ? 1u : 0u);
    }
}

// Variant 8 faces the character only on frames with flag 0x26.
TEST(TenVariantObject, Flag26ChoosesTheFacing) {
    Machine m;
    watch_frame(m);
    variant_8_story(m);
    place(m, 8);
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x82) << "shown by the set-up";
    for (bool set : {false, true, false}) {
        flags(m, set ? std::initializer_list<uint8_t>{0x26} : std::initializer_list<uint8_t>{});
        const uint8_t wait = m.field(kCounter);
        m.frame();
        EXPECT_EQ(m.calls_of("func_2646").size(), set ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
        EXPECT_EQ(m.field(kCounter), wait ? uint8_t(wait - 1) : 0x40) << "the script steps";
    }
}

// Variant 5 animates only while the script moves it; variant 6 goes when
// its script ends, without a last tick.
TEST(TenVariantObject, MovingAndEndingVariants) {
    struct Case {
        uint8_t moving;   // counter2 before the frame
        bool tick;
    } moving[] = {{3, true}, {2, true}, {1, false}, {0, false}};
    for (const Case& k : moving) {
        SCOPED_TRACE(int(k.moving));
        Machine m;
        watch_frame(m);
        place(m, 5);
        m.frame();
        m.set_field(kCounter, {0x00, k.moving});
        m.set_field(kSpeed, {0x00});
        m.frame();
        EXPECT_EQ(m.calls_of("func_25b8").size(), k.tick ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "one script step";
    }
    Machine m;
    watch_frame(m);
    place(m, 6);
    m.script(0x5FEE, {0xD7, 0x02, 0x00});
    m.frame();
    m.frame();
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
    EXPECT_FALSE(m.record_free());
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_TRUE(m.calls_of("func_25b8").empty());
}

// A defeated player holds the script, not the animation or the facing.
TEST(TenVariantObject, DefeatHoldsOnlyTheScript) {
    for (uint8_t sub_id : {1, 6, 7}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        watch_frame(m);
        place(m, sub_id);
        m.frame();
        m.script(kScripts[sub_id] + 2, {0x00});
        m.set_field(kCounter, {0x00});
        m.ram(kDefeated, {0x01});
        m.frames(3);
        EXPECT_FALSE(m.record_free());
        EXPECT_EQ(m.word_field(kPointer), kScripts[sub_id] + 2);
        EXPECT_EQ(m.calls_of("func_2646").size(), sub_id == 7 ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "the facing ticks too";
    }
}

} // namespace
