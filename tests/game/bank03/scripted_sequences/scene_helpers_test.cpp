// The scene helpers: the waits on screen_state that stand still under a text
// box or a fade, the scene room set-up, load and reload, the object graphics
// slot fill and the screen variables clear.
#include <set>

#include "sequences.h"

namespace {

using namespace ss;

// Runs the scene helpers by their entry addresses and compares the memory, the Z flag and the
// ordered call names they leave. Every case starts from a fresh Machine, so the bytes seeded
// before a run are the only state to account for. The two waits share the counter at kScreenState.
// The room set-up and the reload both start from busy_screen and are filtered through kRoomCalls,
// so what one clears and the other keeps shows against the same fill.
constexpr uint16_t kWaitText = 0x645A, kWaitFade = 0x6462;

// The names of the calls the last run made, of those in `of` alone.
std::vector<std::string> calls_among(const Machine& m, const std::set<std::string>& of) {
    std::vector<std::string> out;
    // Order and repeats are kept, because the expected lists name func_02c1 up to three times and
    // its place among the other calls is part of the check.
    for (const std::string& n : m.call_names())
        if (of.count(n)) out.push_back(n);
    return out;
}

TEST(SceneHelpers, WaitsCountOnlyWhenNothingHoldsThem) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t text_box, fade;
        bool counts;
    } cases[] = {
        {"text wait, nothing open", kWaitText, 0, 0, true},
        {"text wait, a box open", kWaitText, 1, 0, false},
        {"text wait, a fade runs", kWaitText, 0, 2, true},
        {"fade wait, nothing running", kWaitFade, 0, 0, true},
        {"fade wait, a fade runs", kWaitFade, 0, 9, false},
        {"fade wait, a box open", kWaitFade, 1, 0, true},
    };
    // Each wait is tried with its own hold and with the other one's: an open box must not stop the
    // fade wait, nor a running fade the text wait.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.set8(kTextBoxOpen, k.text_box);
        m.set8(kFadeKind, k.fade);
        m.set8(kScreenState, 3);
        for (int call = 1; call <= 3; call++) {
            ASSERT_TRUE(m.frame(k.entry));
            // A counting row goes 2, 1, 0 over the three calls and sets Z on the last; a held row
            // stays at 3 with Z clear throughout.
            EXPECT_EQ(m.at(kScreenState), k.counts ? 3 - call : 3) << "call " << call;
            EXPECT_EQ(m.cpu().f_z, k.counts && call == 3) << "Z only on the call that reaches 0";
        }
    }
}

TEST(SceneHelpers, AWaitStartedAtZeroEndsOnItsCall256AndResumesWhereItStood) {
    for (uint16_t entry : {kWaitText, kWaitFade}) {
        SCOPED_TRACE(entry);
        Machine m;
        m.set8(kScreenState, 0);
        // The counter is one byte, so the first call takes 0 to 0xFF and after 100 calls it stands
        // at 256 - 100 = 0x9C.
        ASSERT_TRUE(m.frames(entry, 100));
        EXPECT_EQ(m.at(kScreenState), 0x9C);
        // Held for a while: nothing moves.
        m.set8(entry == kWaitText ? kTextBoxOpen : kFadeKind, 1);
        ASSERT_TRUE(m.frames(entry, 5));
        EXPECT_EQ(m.at(kScreenState), 0x9C);
        // A held call has to leave Z clear, or it could not be told from the end of the wait.
        EXPECT_FALSE(m.cpu().f_z);
        m.set8(entry == kWaitText ? kTextBoxOpen : kFadeKind, 0);
        // The five held calls do not count: 100 + 155 leaves the counter at 1, and the single call
        // after that brings it to 0.
        ASSERT_TRUE(m.frames(entry, 155));
        EXPECT_FALSE(m.cpu().f_z);
        ASSERT_TRUE(m.frame(entry));
        EXPECT_TRUE(m.cpu().f_z) << "the 256th counting call";
        EXPECT_EQ(m.at(kScreenState), 0);
    }
}

// A call outside this set goes unnoticed by both room tests. func_02ea is in it so that its
// absence from the set-up's list shows that no display preset was loaded there.
const std::set<std::string> kRoomCalls = {"func_02c1", "func_3525", "func_04a9", "func_32dc", "func_381a",
                                          "func_3737", "func_12dd", "func_1a5e", "func_047b", "func_02ea"};

// Object records, the controlled character's state and a used shadow OAM.
void busy_screen(Machine& m) {
    m.put_wram(1, 0xD000, repeat(0x1000, 0x5A));
    // One byte more at each end than the set-up clears: CC76 and CCFF must keep 0x77 while
    // CC77-CCFE change.
    m.write(0xCC76, repeat(0x8A, 0x77)); // CC76-CCFF
    m.write(kShadowOam, repeat(0xA0, 0x40));
    m.write(kShadowOamFill, {0x28});
    // Zero here, so that the 1 expected after the set-up can only come from the run.
    m.write(0xCD00, {0x00});
}

TEST(SceneHelpers, SceneRoomSetUpClearsEverythingThenLoadsTheRoomWithTheLcdOff) {
    Machine m;
    busy_screen(m);
    // A, B and C carry the variant, the map group and the room; D, E, H and L hold filler.
    m.regs(0x02, 0x05, 0x9A, 0x11, 0x22, 0x33, 0x44);
    ASSERT_TRUE(m.frame(0x63D2));
    EXPECT_EQ(m.at(0xCC4E), 0x02) << "area_variant";
    EXPECT_EQ(m.at(0xCC49), 0x05) << "map_group";
    EXPECT_EQ(m.at(0xCC4C), 0x9A) << "room_index";
    EXPECT_EQ(calls_among(m, kRoomCalls),
              (std::vector<std::string>{"func_02c1", "func_3525", "func_04a9", "func_02c1", "func_32dc", "func_381a",
                                        "func_3737", "func_12dd", "func_1a5e",
                                        "func_02c1", // the status bar's set-up, LCD off
                                        "func_047b"}));
    EXPECT_EQ(m.calls_of("func_1a5e")[0].a, 1);
    EXPECT_EQ(m.wram(1, 0xD000, 0x1000), repeat(0x1000, 0)) << "every object record";
    // Cleared, then set again by the room load: item_use_delay by the
    // room-entry transition, room_bounds (a large room of map group 5) by the
    // room view.
    V cleared = repeat(0x88, 0);
    // Indexes are address minus 0xCC77, the start of the compared block, so CC85 is entry 14 of
    // 0x88.
    cleared[0xCC85 - 0xCC77] = 8;
    cleared[0xCCA0 - 0xCC77] = 0xC0;
    cleared[0xCCA1 - 0xCC77] = 0xF0;
    EXPECT_EQ(m.bytes(0xCC77, 0x88), cleared);
    EXPECT_EQ(m.at(0xCC76), 0x77);
    EXPECT_EQ(m.at(0xCCFF), 0x77);
    EXPECT_EQ(m.at(0xCD00), 1) << "screen_transition";
    EXPECT_EQ(m.at(0xCD01), 0) << "small_room_mode: the rooms of map group 5 are large";
    EXPECT_EQ(m.at(kShadowOamFill), 0);
    EXPECT_EQ(m.at(kShadowOam), 0xE0);
    EXPECT_EQ(m.io(0xFF40) & 0x80, 0) << "the LCD stays off";
}

TEST(SceneHelpers, SceneRoomReloadKeepsTheRoomAndItsObjectsAndTurnsTheLcdOn) {
    Machine m;
    busy_screen(m);
    // A room other than the one in B and C, so a reload that took its room from the registers
    // would be caught. A is still used, as the variant.
    m.write(0xCC49, {0x07});
    m.write(0xCC4C, {0x31});
    m.regs(0x01, 0x05, 0x9A, 0x11, 0x22, 0x33, 0x44);
    ASSERT_TRUE(m.frame(0x644C));
    EXPECT_EQ(m.at(0xCC4E), 0x01);
    EXPECT_EQ(m.at(0xCC49), 0x07);
    EXPECT_EQ(m.at(0xCC4C), 0x31);
    EXPECT_EQ(calls_among(m, kRoomCalls),
              (std::vector<std::string>{"func_02c1", "func_04a9", "func_02c1", "func_32dc", "func_381a", "func_3737",
                                        "func_12dd", "func_1a5e",
                                        "func_02c1", // the status bar's set-up, LCD off
                                        "func_047b", "func_02ea"}));
    EXPECT_EQ(m.args("func_02ea"), V{2});
    EXPECT_EQ(m.wram(1, 0xD000, 0x40), repeat(0x40, 0x5A)) << "no record cleared";
    // CC80 lies inside the block the set-up clears; the 0x77 from busy_screen shows that the
    // reload skips that clear.
    EXPECT_EQ(m.at(0xCC80), 0x77);
    EXPECT_EQ(m.bytes(kDisplayNext, 12), (V{0xEF, 0xF0, 0x00, 0x8F, 0x8F, 0x0F, 0xE7, 0x00, 0x00, 0xC7, 0xC7, 0xC7}));
    EXPECT_EQ(m.io(0xFF40), 0xEF) << "display preset 2 turned the LCD on";
}

TEST(SceneHelpers, SlotFillWritesTheFirstBSlotsOnly) {
    struct Case {
        uint8_t first, slots;
    } cases[] = {{0x04, 3}, {0x0F, 6}, {0x13, 2}, {0x40, 1}, {0xFE, 8}};
    // Slots are pairs of a value and 1. With first 0x04 and three slots the bytes are 04 01 05 01
    // 06 01, and the other ten stay 0x99. The last case fills all eight and wraps from 0xFF to
    // 0x00.
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.slots));
        Machine m;
        m.write(0xCC07, repeat(16, 0x99));
        // The byte just past the eighth slot, which the eight-slot case would reach first if it
        // ran on.
        m.write(0xCC17, {0x55});
        m.regs(k.first, k.slots, 0x12, 0x34, 0x56, 0, 0);
        ASSERT_TRUE(m.frame(0x6434));
        V want;
        for (int i = 0; i < 8; i++) {
            if (i < k.slots) want.insert(want.end(), {uint8_t(k.first + i), 1});
            else want.insert(want.end(), {0x99, 0x99});
        }
        EXPECT_EQ(m.bytes(0xCC07, 16), want);
        EXPECT_EQ(m.at(0xCC17), 0x55);
    }
}

TEST(SceneHelpers, ScreenVariablesClearCoversScreenStateToSceneStep) {
    Machine m;
    // The 16 cleared bytes are CBB3-CBC2; the first and last of the 18 written are guards.
    m.write(0xCBB2, repeat(18, 0x6B)); // CBB2-CBC3
    ASSERT_TRUE(m.frame(0x646A));
    EXPECT_EQ(m.bytes(0xCBB2, 18), V{0x6B} + repeat(16, 0) + V{0x6B});
}

} // namespace
