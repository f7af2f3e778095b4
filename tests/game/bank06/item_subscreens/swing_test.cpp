// Item-use ids 0x04, 0x05 and 0x0A: the swing, the charge, the spin, the
// recoil and the record 0x27 that a swing may fire.
#include "item_subscreens.h"

namespace {

using is::Bytes;

// Health and its maximum are neighbours, so a two-byte write at kHealth sets both. The page at
// kD600 holds the record linked to the item.
constexpr uint16_t kD600 = 0xD600, kHealth = 0xC6A2, kHealthMax = 0xC6A3;

// Every animation of D000's list: `ticks` ticks of param `first`, then one
// entry of param 0x86 that jumps back to itself.
class Machine : public is::Machine {
public:
    // Each animation takes 8 bytes, so number i starts at 7000 + 8 * i. The jump's distance counts
    // from its second byte: 0xFC is -4, and 7 - 4 = 3 is the offset of the 0x86 entry. That entry
    // lasts 2 ticks, so after the first one a bit-7 event comes every second tick.
    explicit Machine(uint8_t ticks = 8, uint8_t first = 0x06) {
        Bytes words, entries;
        for (int i = 0; i < 0x38; i++) {
            const uint16_t at = uint16_t(0x7000 + 8 * i);
            words.insert(words.end(), {uint8_t(at), uint8_t(at >> 8)});
            entries.insert(entries.end(), {ticks, uint8_t(i), first, 0x02, uint8_t(i), 0x86, 0xFF, 0xFC});
        }
        put_rom(0x06, 0x5A21, words);
        put_rom(0x06, 0x7000, entries);
        ram(0xCC47, {0xFF});
        ram(is::kInputHeld, {0x02});
        ram(0xC6AC, {0x01});
        ram(kHealth, {0x10, 0x20});
        item(0x05);
    }
    // Button mask 0x02 and state 0: the first frame after this is the set-up, and the held input
    // of the constructor counts as this item's button.
    void item(uint8_t id) { ram(0xD200, {0x61, id, 0, 0x02, 0}); }
    uint8_t state() const { return field(0xD2, is::kState); }
    void frame() { run("func_06_4aa1"); }
    // Runs until the state changes or the record ends; the number of runs.
    int until_state_leaves(uint8_t from, int most = 100) {
        // The run in which the state changes is counted too. At the limit the loop gives up, so a
        // stuck state shows as a wrong count or state instead of a hang.
        int runs = 0;
        while (field(0xD2, is::kId) != 0 && state() == from && runs < most) {
            frame();
            runs++;
        }
        return runs;
    }
};

// With item 0x32 the swing costs health, stored as 0xF8, which is -8, and this needs a health of
// at least 5: the case with 4 stores 0. A forced start with bit 7 set skips func_2aab and the
// cost, and keeps the forced byte for the next run; other forced values are cleared.
TEST(SwingChargeSpin, SetUp) {
    struct Case {
        uint8_t forced, health, equipped;
        bool turns;
        uint8_t cost;
    } cases[] = {
        {0x00, 0x05, 0x32, true, 0xF8}, {0x00, 0x04, 0x32, true, 0x00},
        {0x00, 0x10, 0x31, true, 0x00}, {0x80, 0x10, 0x32, false, 0x00},
        {0x02, 0x10, 0x31, true, 0x00},
    };
    for (const Case& c : cases) for (uint8_t linked : {0x03, 0x00}) {
        SCOPED_TRACE(testing::Message() << int(c.forced) << " " << int(c.health) << " " << int(c.equipped) << " "
                                        << int(linked));
        Machine m;
        m.ram(is::kForcedItem, {c.forced});
        m.ram(kHealth, {c.health});
        m.ram(is::kEquipped, {c.equipped});
        // D600 is tried both in use and free. Clearing runs to D63F, so the 0x99 there disappears
        // in the first case and survives in the second, and the 0x5A at D640 stays in both.
        m.ram(kD600, {linked, 0x44, 0x55, 0x66, 0x77});
        m.ram(kD600 + 0x3F, {0x99, 0x5A});
        m.frame();
        EXPECT_EQ(m.calls_of("func_2aab").size(), c.turns ? 1u : 0u);
        EXPECT_EQ(m.byte(is::kForcedItem), c.forced & 0x80 ? c.forced : 0x00);
        EXPECT_EQ(m.byte(kD600 + 0x40), 0x5A) << "the linked record's clearing stops at its end";
        EXPECT_EQ(m.field(0xD2, is::Field(0x3A)), c.cost);
        EXPECT_EQ(m.field(0xD2, is::kEnabled), 0xE1);
        EXPECT_EQ(m.state(), 1);
        EXPECT_EQ(m.field(0xD2, is::kLocal3F), 6);
        EXPECT_EQ(m.field(0xD2, is::kLocal30), 0x22);
        // A linked record in use was cleared first; a free one is only made afresh.
        if (linked) {
            EXPECT_EQ(m.ram_bytes(kD600, 6), (Bytes{0x01, 0x05, 0x00, 0x00, 0x00, 0x00}));
        }
        EXPECT_EQ(m.byte(kD600 + 0x3F), linked ? 0x00 : 0x99);
        // The linked record points back to its owner at D200, low byte first.
        EXPECT_EQ(m.ram_bytes(kD600 + 0x16, 2), (Bytes{0x00, 0xD2}));
    }
}

// The first frame is the set-up and the second enters the spin, with no swing or charge between
// them. The forced byte changes from 0x80 to 0x02 on the way and is 0 once the item has ended.
TEST(SwingChargeSpin, ForcedStartSpinsAtOnce) {
    Machine m;
    m.ram(is::kForcedItem, {0x80});
    m.ram(0xD008, {0x02});
    m.frame();
    m.frame();
    EXPECT_EQ(m.state(), 4);
    EXPECT_EQ(m.byte(is::kForcedItem), 0x02);
    EXPECT_EQ(m.field(0xD2, is::Field(0x06)), 5);
    EXPECT_EQ(m.field(0xD2, is::kLocal3F), 0x0F);
    EXPECT_EQ(m.field(0xD2, is::kLocal30), 0x2A) << "0x28 + the direction";
    EXPECT_EQ(m.byte(kD600 + 4), 4);
    EXPECT_EQ(m.sounds(), Bytes{0x6B});
    // Five steps of bit-7 events, then the end with the linked record at 5.
    const int runs = m.until_state_leaves(4);
    EXPECT_EQ(m.field(0xD2, is::kId), 0);
    // The step counter starts at 5: events come after 8, 10, 12, 14 and 16 ticks, and the fifth
    // ends the item.
    EXPECT_EQ(runs, 16) << "the first step after 8 ticks, the others every 2";
    EXPECT_EQ(m.byte(kD600 + 4), 5);
    EXPECT_EQ(m.byte(is::kForcedItem), 0);
}

// The equipped item changes the timing: 0x16 shortens the charge from 41 runs to 11, and 0x2F
// lengthens the spin from 5 steps to 9. The 41 runs are one more than the charge counter's start
// of 0x28, or 40.
TEST(SwingChargeSpin, ChargeAndRelease) {
    struct Case {
        uint8_t equipped;
        int runs;
        uint8_t steps;
    } cases[] = {{0x05, 41, 5}, {0x16, 11, 5}, {0x2F, 41, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.equipped));
        Machine m;
        m.ram(is::kEquipped, {c.equipped});
        m.frame();
        // A cost is put in by hand after the set-up, so that its clearing at the start of the
        // charge can be seen.
        m.field(0xD2, is::Field(0x3A), 0xF8);
        EXPECT_EQ(m.until_state_leaves(1), 8) << "the follow-up test in the run that loads the 0x86 entry";
        EXPECT_EQ(m.field(0xD2, is::Field(0x3A)), 0x00) << "a charge drops the health cost";
        EXPECT_EQ(m.state(), 2);
        EXPECT_EQ(m.byte(is::kForcedItem), 1);
        EXPECT_EQ(m.ram_bytes(kD600 + 0x24, 1), Bytes{0x89});
        EXPECT_EQ(m.byte(kD600 + 4), 2);
        EXPECT_EQ(m.field(0xD2, is::kLocal3F), 0);
        EXPECT_EQ(m.byte(is::kDirectionLock), 0x00) << "it walks while charging";
        EXPECT_EQ(m.until_state_leaves(2), c.runs);
        EXPECT_EQ(m.state(), 3);
        EXPECT_EQ(m.byte(kD600 + 4), 3);
        EXPECT_EQ(m.sounds(), Bytes{0x4F});
        EXPECT_EQ(m.field(0xD2, is::kEnabled) & 0x80, 0x80);
        m.frame();
        EXPECT_EQ(m.state(), 3) << "held";
        // Input 0x01 no longer contains the item's mask 0x02, which releases the button. A full
        // charge stays in state 3 until this happens, and then the spin starts in the same run.
        m.ram(is::kInputHeld, {0x01});
        // The doubling is done on the value found at release: 0x21 becomes 0x42.
        m.ram(kD600 + 0x3A, {0x21});
        m.frame();
        EXPECT_EQ(m.state(), 4);
        EXPECT_EQ(m.field(0xD2, is::Field(0x06)), c.steps);
        EXPECT_EQ(m.byte(kD600 + 0x3A), 0x42) << "the linked record's hit doubled";
        EXPECT_EQ(m.byte(is::kDirectionLock), 0x01);
    }
}

// Charging needs both the held button and D0 as the controlled character. Each round takes one of
// them away, and the item ends at the follow-up test instead of entering state 2.
TEST(SwingChargeSpin, SwingEndsWithoutTheButton) {
    for (uint8_t controlled : {0xD0, 0xD1}) {
        Machine m;
        m.frame();
        m.ram(is::kInputHeld, {controlled == 0xD0 ? uint8_t(0x01) : uint8_t(0x02)});
        m.ram(is::kControlled, {controlled});
        m.ram(is::kForcedItem, {0x00});
        EXPECT_EQ(m.until_state_leaves(1), 8);
        EXPECT_EQ(m.field(0xD2, is::kId), 0);
    }
}

// A touch of 0x04, or pushing with no touch at all, gives sub_id 1; touches 0x01 and 0x02 give
// sub_id 0. The sub_id decides what follows the 8 runs of recoil: 1 leads through state 6 to a new
// charge, 0 ends the item.
TEST(SwingChargeSpin, RecoilWhileCharging) {
    struct Case {
        uint8_t touched;     // D62A
        uint8_t pushing;     // D000's local_33 with the d-pad held up
        uint8_t sub_id;
    } cases[] = {{0x04, 0x00, 1}, {0x02, 0x00, 0}, {0x00, 0xC0, 1}, {0x01, 0x00, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.touched) << " " << int(c.pushing));
        Machine m;
        m.frame();
        m.until_state_leaves(1);
        ASSERT_EQ(m.state(), 2);
        m.ram(kD600 + 0x2A, {c.touched});
        m.ram(0xD033, {c.pushing});
        m.ram(0xD008, {0x00});
        // 0x42 is the d-pad's up, 0x40, together with the item's button 0x02. The button has to
        // stay held, or the charge would end for that reason and not recoil.
        m.ram(is::kInputHeld, {0x42});
        // Kept to show that the run which starts the recoil leaves before counting the charge
        // down.
        const uint8_t counter = m.field(0xD2, is::Field(0x06));
        m.frame();
        EXPECT_EQ(m.state(), 5);
        EXPECT_EQ(m.field(0xD2, is::kSubId), c.sub_id);
        EXPECT_EQ(m.field(0xD2, is::Field(0x06)), counter) << "the state's rest skipped";
        EXPECT_EQ(m.byte(kD600 + 0x24), 0x00);
        EXPECT_EQ(m.field(0xD2, is::kLocal3F), 8);
        EXPECT_EQ(m.field(0xD2, is::kLocal30), 0x1F);
        // The cause is taken away, so that a new charge reached after state 6 is not aborted again
        // at once.
        m.ram(kD600 + 0x2A, {0x00});
        m.ram(0xD033, {0x00});
        EXPECT_EQ(m.until_state_leaves(5), 8);
        if (c.sub_id) {
            EXPECT_EQ(m.state(), 6);
            EXPECT_EQ(m.byte(kD600 + 4), 6);
            m.frame();
            EXPECT_EQ(m.state(), 2) << "a new charge";
            EXPECT_EQ(m.field(0xD2, is::Field(0x06)), 0x28);
        } else {
            EXPECT_EQ(m.field(0xD2, is::kId), 0);
        }
    }
}

// Bit 0 of the touch decides whether the cost is applied. It is added to what D025 already holds:
// 0x02 + 0xF8 = 0xFA for touch 0x03, while touch 0x02 leaves 0x02. Both touches end the item
// although the button is held.
TEST(SwingChargeSpin, HealthCostAtTheFollowUp) {
    for (uint8_t touched : {0x03, 0x02}) {
        Machine m;
        m.ram(kHealth, {0x08});
        m.ram(is::kEquipped, {0x32});
        m.ram(0xD025, {0x02});
        m.frame();
        m.ram(kD600 + 0x2A, {touched});
        m.until_state_leaves(1);
        EXPECT_EQ(m.field(0xD2, is::kId), 0);
        EXPECT_EQ(m.byte(0xD025), touched & 1 ? 0xFA : 0x02);
        EXPECT_EQ(m.field(0xD2, is::kEnabled), 0);
    }
}

// How much health may be missing depends on the equipped item: nothing with 0x05, up to 8 with
// 0x17 and up to 12 with 0x18. For a maximum of 0x20 the lowest values that fire are therefore
// 0x20, 0x18 and 0x14.
TEST(SwingChargeSpin, FireTest) {
    // A swing whose first entry carries bit 5: at level 2 and (nearly) full
    // health one record 0x27, and none while it lives.
    struct Case {
        uint8_t level, health, max, equipped;
        bool fires;
    } cases[] = {
        {2, 0x20, 0x20, 0x05, true}, {1, 0x20, 0x20, 0x05, false}, {2, 0x1F, 0x20, 0x05, false},
        {2, 0x18, 0x20, 0x17, true}, {2, 0x17, 0x20, 0x17, false}, {2, 0x14, 0x20, 0x18, true},
        {2, 0x13, 0x20, 0x18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.level) << " " << int(c.health) << " " << int(c.equipped));
        // The first entry lasts 2 ticks and its param is the fire event, bit 5 alone.
        Machine m(2, 0x20);
        m.ram(0xC6AC, {c.level});
        m.ram(kHealth, {c.health, c.max});
        m.ram(is::kEquipped, {c.equipped});
        // D008 to D00F are copied to the same offsets of the new record. The 0x77 at D010 is the
        // ninth byte and must not follow them.
        m.ram(0xD008, {0x01, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x77});
        for (uint8_t page = 0xD7; page <= 0xDB; page++) m.ram(uint16_t(page << 8), {0x00});
        m.frame();
        m.frame();
        EXPECT_EQ(m.field(0xD2, is::kAnimCounter), 1) << "one tick in the run";
        EXPECT_EQ(m.byte(0xD710), 0x00) << "eight bytes copied";
        EXPECT_EQ(m.field(0xD2, is::kAnimParam) & 0x20, 0) << "the event taken";
        EXPECT_EQ(m.ram_bytes(0xD700, 3), c.fires ? (Bytes{0x01, 0x27, 0x00}) : (Bytes{0x00, 0x00, 0x00}));
        if (c.fires) {
            EXPECT_EQ(m.ram_bytes(0xD708, 8), (Bytes{0x01, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}));
        }
        // The event is raised again by hand, with a counter too long for another entry to load in
        // this run. Where a record 0x27 is already out, it alone must prevent a second one.
        m.field(0xD2, is::kAnimParam, 0x20);
        m.field(0xD2, is::kAnimCounter, 0x05);
        m.frame();
        EXPECT_EQ(m.byte(0xD800), 0x00) << "one at a time";
        EXPECT_EQ(m.ram_bytes(0xD700, 5), c.fires ? (Bytes{0x01, 0x27, 0x00, 0x00, 0x00}) : Bytes(5, 0x00))
            << "the one out left alone";
    }
}

// The constructor's level of 1 is kept, so unlike the shot of a swing this one does not need level
// 2. The pose carries no bit 5 either: the record comes from the completed charge.
TEST(SwingChargeSpin, FullChargeWithItem31FiresAndRecoils) {
    Machine m;
    m.ram(is::kEquipped, {0x31});
    m.ram(kHealth, {0x20, 0x20});
    // Free pages keep what their last record left; the new one's sub_id is set.
    for (uint8_t page = 0xD7; page <= 0xDB; page++) m.ram(uint16_t(page << 8), {0x00, 0x44, 0x55});
    m.frame();
    m.until_state_leaves(1);
    EXPECT_EQ(m.until_state_leaves(2), 41);
    EXPECT_EQ(m.state(), 5) << "the recoil, not the charged state";
    EXPECT_EQ(m.ram_bytes(0xD700, 3), (Bytes{0x01, 0x27, 0x00}));
    // An aborted charge clears this byte when it recoils; the recoil after this shot leaves it as
    // the charge set it.
    EXPECT_EQ(m.byte(kD600 + 0x24), 0x89) << "kept";
    EXPECT_EQ(m.field(0xD2, is::kSubId), 0);
    EXPECT_EQ(m.sounds(), Bytes{});
    m.until_state_leaves(5);
    EXPECT_EQ(m.field(0xD2, is::kId), 0) << "sub_id 0: the recoil ends the item";
}

TEST(SwingChargeSpin, ChargedStateAborts) {
    Machine m;
    // Item 0x16 just makes the charge short; the abort itself comes from the touch set later.
    m.ram(is::kEquipped, {0x16});
    m.frame();
    m.until_state_leaves(1);
    m.until_state_leaves(2);
    ASSERT_EQ(m.state(), 3);
    // The abort conditions of the charge hold in the charged state too: touch 0x04 gives the
    // recoil with sub_id 1, even though the button is still held.
    m.ram(kD600 + 0x2A, {0x04});
    m.frame();
    EXPECT_EQ(m.state(), 5);
    EXPECT_EQ(m.field(0xD2, is::kSubId), 1);
    EXPECT_EQ(m.byte(kD600 + 0x24), 0x00);
}

// Bit 7 of the frame status ends the item in the middle of its swing, with the button held and the
// pose unfinished.
TEST(SwingChargeSpin, CancelCheck) {
    Machine m;
    m.frame();
    m.ram(is::kFrameStatus, {0x80});
    m.frame();
    EXPECT_EQ(m.field(0xD2, is::kId), 0);
}

// Bit 7 of the record's enabled byte: the swing gives it up at its first
// non-zero param unless a health cost is due; the charged state takes it.
TEST(SwingChargeSpin, EnabledBitThroughTheCharge) {
    // 0xE1 is 0x61 with bit 7. A first param of 0x00 postpones the loss of the bit: it is still
    // set after one tick and gone by the charge, since the 0x86 entry is non-zero.
    struct Case {
        uint8_t first, cost, after_swing;
    } cases[] = {{0x00, 0x00, 0xE1}, {0x06, 0x00, 0x61}, {0x06, 0xF8, 0xE1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.first) << " " << int(c.cost));
        Machine m(8, c.first);
        m.ram(is::kControlled, {0xD0});
        m.ram(0xD2FF, {0x80});
        m.frame();
        // Written after the set-up and before the first tick, so the cost is already due when the
        // swing looks at its first param.
        m.field(0xD2, is::Field(0x3A), c.cost);
        m.frame();
        EXPECT_EQ(m.field(0xD2, is::kEnabled), c.after_swing);
        EXPECT_EQ(m.byte(0xD2FF), 0x80);
        m.until_state_leaves(1);
        ASSERT_EQ(m.state(), 2);
        // The charge clears the cost but does not drop the bit afterwards, so a swing with a cost
        // enters state 2 still at 0xE1.
        EXPECT_EQ(m.field(0xD2, is::kEnabled), c.cost ? 0xE1 : 0x61);
        m.until_state_leaves(2);
        ASSERT_EQ(m.state(), 3);
        EXPECT_EQ(m.field(0xD2, is::kEnabled), 0xE1);
        EXPECT_EQ(m.byte(0xD2FF), 0x80);
    }
}

// Level 2 and full health satisfy the other conditions for a shot. The param 0x06 lacks bit 5, and
// that alone keeps the record from being made.
TEST(SwingChargeSpin, NoFireWithoutBit5) {
    Machine m;
    m.ram(0xC6AC, {0x02});
    m.ram(kHealth, {0x20, 0x20});
    for (uint8_t page = 0xD7; page <= 0xDB; page++) m.ram(uint16_t(page << 8), {0x00});
    m.frame();
    m.frame();
    EXPECT_EQ(m.ram_bytes(0xD700, 2), (Bytes{0x00, 0x00}));
}

// The follow-up test reached through a jump entry of the pose, which leaves
// B = 0xFF: the charge still clears the cost and the priority.
TEST(SwingChargeSpin, ChargeStartAfterAJumpEntry) {
    Machine m;
    Bytes words, entries;
    for (int i = 0; i < 0x38; i++) {
        const uint16_t at = uint16_t(0x7000 + 8 * i);
        // The words point 3 bytes into each animation, at the 8 ticks of param 0x06. The jump
        // after them goes by 0xF9, -7 from offset 7, so to offset 0 and the 0x86 entry. The
        // follow-up test still comes in the eighth run.
        words.insert(words.end(), {uint8_t(at + 3), uint8_t((at + 3) >> 8)});
        entries.insert(entries.end(), {0x02, uint8_t(i), 0x86, 0x08, uint8_t(i), 0x06, 0xFF, 0xF9});
    }
    m.put_rom(0x06, 0x5A21, words);
    m.put_rom(0x06, 0x7000, entries);
    m.ram(is::kControlled, {0xD0});
    m.frame();
    m.field(0xD2, is::Field(0x3A), 0xF8);
    EXPECT_EQ(m.until_state_leaves(1), 8);
    ASSERT_EQ(m.state(), 2);
    EXPECT_EQ(m.field(0xD2, is::Field(0x3A)), 0x00);
    EXPECT_EQ(m.field(0xD2, is::kLocal3F), 0x00);
}

TEST(SwingChargeSpin, ChargeEnds) {
    // The second character taken over, or the button let go.
    struct Case {
        uint8_t controlled, held;
    } cases[] = {{0xD1, 0x02}, {0xD0, 0x01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.controlled) << " " << int(c.held));
        Machine m;
        m.ram(is::kControlled, {0xD0});
        m.frame();
        m.until_state_leaves(1);
        // One run inside state 2 shows that the charge was going on, far from the end of its
        // counter, before the change that stops it.
        m.frame();
        ASSERT_EQ(m.state(), 2);
        m.ram(is::kControlled, {c.controlled});
        m.ram(0xCC49, {0x00});
        m.ram(is::kInputHeld, {c.held});
        m.frame();
        EXPECT_EQ(m.field(0xD2, is::kId), 0);
        // The charge had set this byte to 1, so ending the item has to take it back to 0.
        EXPECT_EQ(m.byte(is::kForcedItem), 0);
    }
}

TEST(SwingChargeSpin, SpinStartClearsParamBit6) {
    // The param 0x46 is 0x06 with bit 6. The spin's start removes bit 6 and keeps the rest, hence
    // the 0x06 expected below.
    Machine m(8, 0x46);
    m.ram(is::kForcedItem, {0x80});
    m.ram(is::kEquipped, {0x32});
    m.ram(0xD008, {0x02});
    m.frame();
    m.frame();
    ASSERT_EQ(m.state(), 4);
    EXPECT_EQ(m.field(0xD2, is::kAnimParam), 0x06);
    EXPECT_EQ(m.field(0xD2, is::kLocal30), 0x2A);
    EXPECT_EQ(m.t()->ram_bank, 0);
}

// A touch of type 4 makes the recoil lead to a new charge: state 6 clears
// the touch, and the next abort starts from sub_id 0 again.
TEST(SwingChargeSpin, RecoilAndNewCharge) {
    Machine m;
    m.frame();
    m.until_state_leaves(1);
    ASSERT_EQ(m.state(), 2);
    EXPECT_EQ(m.byte(is::kDirectionLock), 0x00);
    // Touch 0x04 gives sub_id 1, the variant that goes on to state 6.
    m.ram(kD600 + 0x2A, {0x04});
    m.frame();
    EXPECT_EQ(m.state(), 5);
    EXPECT_EQ(m.byte(is::kDirectionLock), 0x01) << "the recoil takes the lock";
    m.until_state_leaves(5);
    ASSERT_EQ(m.state(), 6);
    EXPECT_EQ(m.ram_bytes(kD600 + 0x29, 3), (Bytes{0x00, 0x00, 0x00}));
    m.frame();
    ASSERT_EQ(m.state(), 2);
    // The earlier abort left sub_id 1. Touch 0x02 has to yield 0 now, or this recoil too would
    // lead to another charge.
    m.ram(kD600 + 0x2A, {0x02});
    m.frame();
    EXPECT_EQ(m.state(), 5);
    EXPECT_EQ(m.field(0xD2, is::kSubId), 0);
}

// State 6 repeats the follow-up test of the swing, so a touch there is settled in the same way:
// the item ends instead of charging again.
TEST(SwingChargeSpin, TouchAtTheSecondFollowUp) {
    Machine m;
    m.ram(0xD025, {0x10});
    m.frame();
    m.until_state_leaves(1);
    m.ram(kD600 + 0x2A, {0x04});
    m.frame();
    m.until_state_leaves(5);
    ASSERT_EQ(m.state(), 6);
    m.ram(kD600 + 0x2A, {0x03});
    // Touch 0x03 has bit 0, so this cost is applied: 0x10 + 0x05 = 0x15 in D025. A positive cost
    // shows that the field is simply added.
    m.field(0xD2, is::Field(0x3A), 0x05);
    m.frame();
    EXPECT_EQ(m.field(0xD2, is::kId), 0);
    EXPECT_EQ(m.byte(0xD025), 0x15);
    EXPECT_EQ(m.t()->ram_bank, 0);
}

} // namespace
