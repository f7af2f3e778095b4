// Ids 0xCF (the fixed decoration), 0xD0 (the second character's one-time
// trigger lines) and 0xD1 (the respawn-point setter).
#include "sale_markers.h"

namespace {

using namespace markers;

// kTriggerBits is one byte shared by the trigger lines. A crossed line leaves its bit there, and
// while the second character is present a line whose bit is already set is removed at its start;
// sub id 0x03 uses 0x08, for instance.
constexpr uint16_t kTriggerBits = 0xC646, kButtonLock = 0xCCB1, kRespawn = 0xC62B;

// The set-up frame places the record and calls func_15e9 without animating; the two frames after
// it call func_25b8 once each and do not repeat the set-up.
TEST(FixedDecoration, StandsAtItsPlaceAndAnimatesFromTheNextFrame) {
    struct Case {
        uint8_t sub_id, y, x;
    } cases[] = {{0x00, 0x18, 0x5C}, {0x01, 0x40, 0x40}, {0x02, 0x38, 0x88}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        m.set_field(kEnabled, {0x01, 0xCF, k.sub_id});
        m.animations(0xCF, {0});
        m.watch("func_15e9");
        m.watch("func_25b8");
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), k.y);
        EXPECT_EQ(m.field(kX), k.x);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        // calls_of has to hold the last frame's calls alone: the loop below expects size 1 after
        // both of its frames, where a running total would give 2 on the second pass.
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_TRUE(m.calls_of("func_25b8").empty());
        for (int f = 0; f < 2; f++) {
            m.frame();
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
            EXPECT_TRUE(m.calls_of("func_15e9").empty());
        }
        // Animating must not shift the record from where the set-up put it.
        EXPECT_EQ(m.field(kY), k.y);
    }
}

TEST(RespawnSetter, PresetOnceThenItsScriptFromTheNextFrame) {
    Machine m;
    m.set_field(kEnabled, {0x01, 0xD1, 0x00});
    // Both counters start non-zero, so the zeros expected later show that the set-up frame cleared
    // them.
    m.set_field(kCounter, {0x05, 0x07});
    // The fill differs from all seven expected bytes; without it the two zeros of the preset could
    // pass unwritten.
    m.ram(kRespawn, std::vector<uint8_t>(7, 0xEE));
    // 0x4B17 is where the record's script pointer must end up. The byte 0x00 put there replaces
    // the script's first byte, so the test does not depend on the real one.
    m.put_rom(0x0B, 0x4B17, {0x00});
    m.watch("func_250c");
    m.watch("func_01_5d0d");
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.wram(1, kRespawn, 7), (std::vector<uint8_t>{0x02, 0x5D, 0x00, 0x02, 0x68, 0x50, 0x00}));
    // ASSERT rather than EXPECT, because the next line indexes element 0 and an empty list must
    // end the test first.
    ASSERT_EQ(m.calls_of("func_01_5d0d").size(), 1u);
    EXPECT_EQ(m.calls_of("func_01_5d0d")[0].c, 1);
    // The pointer is stored low byte first, and << binds tighter than |, so 0x17 | 0x4B << 8 gives
    // 0x4B17.
    EXPECT_EQ(m.field(kPointer) | m.field(Field(kPointer + 1)) << 8, 0x4B17);
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.field(kCounter2), 0);
    EXPECT_TRUE(m.calls_of("func_250c").empty());
    // From state 1 on, a frame calls func_250c once and leaves the preset alone; repeating it
    // would overwrite any later change to those seven bytes.
    for (int f = 0; f < 2; f++) {
        m.frame();
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_TRUE(m.calls_of("func_01_5d0d").empty());
    }
}

// A machine with one trigger line as its record and the second character written straight into
// page 0xD1. The tests run the frames themselves: the first brings a new record to state 1, the
// second does the start, and watching begins with the third.
struct Trigger : Machine {
    // The second character (absent when enabled is 0) and the line at y 0x50.
    Trigger(uint8_t sub_id, uint8_t enabled, uint8_t id, uint8_t bits = 0, bool controlled = true) {
        set_field(kEnabled, {0x01, 0xD0, sub_id});
        set_field(kY, {0x50});
        ram(0xD100, {enabled, id});
        // 0xD10B is the second character's y. 0x40 lies above the line at 0x50, so sub ids 0x00
        // and 0x04 cannot fire until a test moves it down.
        ram(0xD10B, {0x40});
        ram(kTriggerBits, {bits});
        // 0xCC48 holds the page of the controlled character: 0xD1 for the second one, 0xD0
        // otherwise.
        ram(0xCC48, {uint8_t(controlled ? 0xD1 : 0xD0)});
        watch("func_184b");
    }
    // Folds the calls into one value: bc of a single call, 0 for none, and the count itself for
    // two or more. A text opened twice thus gives 2, which matches none of the text ids expected
    // here.
    uint16_t text() const {
        auto c = calls_of("func_184b");
        return c.size() == 1 ? c[0].bc() : uint16_t(c.size());
    }
};

TEST(TriggerLine, StartOpensTheTextOfItsKind) {
    // Sub ids 0x00 and 0x01 want kind 0x0B, 0x02 and 0x03 want 0x0C, and 0x04 to 0x06 want 0x0D; a
    // present character of another kind removes the record. 0x02 and 0x05 are gone after the start
    // in all their rows, text or not.
    struct Case {
        uint8_t sub_id, enabled, id, bits;
        bool controlled, removed;
        uint16_t text;
        uint8_t lock;
    } cases[] = {
        {0x00, 1, 0x0B, 0x00, true, false, 0x200D, 0},  {0x01, 1, 0x0B, 0x01, true, false, 0x200E, 0},
        {0x02, 1, 0x0C, 0x00, true, true, 0x2121, 2},   {0x02, 1, 0x0C, 0x00, false, true, 0, 0},
        {0x03, 1, 0x0C, 0x00, true, false, 0x2122, 0},  {0x04, 1, 0x0D, 0x00, true, false, 0x2218, 0},
        {0x05, 1, 0x0D, 0x00, true, true, 0x2217, 0},   {0x06, 1, 0x0D, 0x00, true, false, 0x2218, 0},
        {0x00, 1, 0x0B, 0x00, false, false, 0, 0},      // not controlled: no text, still watching
        {0x00, 1, 0x0C, 0x00, true, true, 0, 0},        // another kind
        {0x06, 1, 0x0E, 0x00, true, true, 0, 0},        // the kind is capped at 0x0D
        {0x03, 1, 0x0C, 0x08, true, true, 0, 0},        // its bit already set
        {0x06, 1, 0x0D, 0x10, true, true, 0, 0},        // 0x04 and 0x06 share bit 4
        {0x02, 1, 0x0C, 0x04, true, true, 0, 0},        // set elsewhere: no text again
        {0x05, 1, 0x0D, 0x20, true, true, 0, 0},
        {0x00, 0, 0x0C, 0x01, true, false, 0, 0},       // no second character: nothing asked
        {0x05, 0, 0x0D, 0x00, true, true, 0, 0},
        {0x00, 0x80, 0x0B, 0x00, true, false, 0x200D, 0}, // any enabled byte counts as present
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " id " << int(k.id) << " bits " << int(k.bits)
                                        << " controlled " << k.controlled);
        Trigger m(k.sub_id, k.enabled, k.id, k.bits, k.controlled);
        m.frame();
        // The first frame just moves the state to 1; no text may open before the start in the
        // second.
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.text(), 0);
        m.frame();
        EXPECT_EQ(m.deleted(), k.removed);
        if (!k.removed) { EXPECT_EQ(m.field(kState), 2); }
        EXPECT_EQ(m.text(), k.text);
        // The lock becomes 2 in one row alone, where sub id 0x02 opens its text. The same line
        // without control of the second character leaves it 0.
        EXPECT_EQ(m.byte(kButtonLock), k.lock);
        EXPECT_EQ(m.byte(kTriggerBits), k.bits) << "the start sets no bit";
    }
}

// Watching from state 2: 0x00 and 0x04 fire strictly below the line,
// 0x01, 0x03 and 0x06 level with it or above, 0x03 only once the second
// character's local_38 is set; a set bit is set again.
TEST(TriggerLine, WatchSetsTheBitWhenTheLineIsCrossed) {
    // Sub id 0x00 stays at y 0x50 and fires at 0x51, adding bit 0x01, while 0x01 fires at 0x50 and
    // stays at 0x51. 0x02 and 0x05 leave the byte unchanged: they are simply removed in their
    // first frame of state 2.
    struct Case {
        uint8_t sub_id, y, local38, bits;
        bool fired;
        uint8_t after;
    } cases[] = {
        {0x00, 0x50, 0, 0x00, false, 0x00}, {0x00, 0x51, 0, 0x00, true, 0x01},
        {0x04, 0x51, 0, 0x00, true, 0x10},  {0x04, 0x4F, 0, 0x00, false, 0x00},
        {0x01, 0x51, 0, 0x00, false, 0x00}, {0x01, 0x50, 0, 0x00, true, 0x02},
        {0x06, 0x20, 0, 0x10, true, 0x10},  {0x01, 0x50, 0, 0x02, true, 0x02},
        {0x03, 0x50, 0, 0x00, false, 0x00}, {0x03, 0x50, 0x80, 0x00, true, 0x08},
        {0x03, 0x51, 1, 0x00, false, 0x00}, {0x02, 0x00, 0, 0x00, true, 0x00},
        {0x05, 0xFF, 0, 0x00, true, 0x00},
    };
    for (const Case& k : cases) for (uint8_t enabled : {0x01, 0x80}) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " y " << int(k.y) << " local_38 " << int(k.local38)
                                        << " enabled " << int(enabled));
        Trigger m(k.sub_id, enabled, 0x0B, k.bits);
        // Writing state 2 skips the start and its checks, so id 0x0B serves for all sub ids here
        // and a bit already set does not remove the record early.
        m.set_field(kState, {0x02});
        m.ram(0xD10B, {k.y});
        // 0xD138 is local_38 in the second character's record. Sub id 0x03 needs it together with
        // the height: 0x80 at y 0x50 fires, 1 at y 0x51 does not.
        m.ram(0xD138, {k.local38});
        m.frame();
        EXPECT_EQ(m.deleted(), k.fired);
        EXPECT_EQ(m.byte(kTriggerBits), k.after);
        EXPECT_EQ(m.text(), 0);
    }
}

TEST(TriggerLine, WaitsWhileNoSecondCharacterIsPresent) {
    Trigger m(0x00, 0, 0x0B);
    m.frame();
    m.frame();
    // 0x60 is below the line and would fire sub id 0x00, but enabled is still 0, so the record
    // stays in state 2 and sets no bit.
    m.ram(0xD10B, {0x60});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(kTriggerBits), 0);
    // y is still 0x60 from before, so filling in enabled is enough for the next frame to fire.
    m.ram(0xD100, {0x01, 0x0D}); // any kind will do now
    m.frame();
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(kTriggerBits), 0x01);
}

} // namespace
