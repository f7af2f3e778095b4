// Item-use ids 0x13, 0x19 and 0x15: the records they make, the counts they
// charge and the refusals.
#include "item_subscreens.h"

namespace {

using is::Bytes;

// The counts are five bytes from kCounts, one for each choice 0 to 4, held as decimal digits: a
// charge takes 0x10 to 0x09. Ids 0x13 and 0x19 each have a choice byte of their own, and
// kCountdown is a 16-bit value with its low byte first.
constexpr uint16_t kCounts = 0xC6B5, kChoice19 = 0xC6BE, kChoice13 = 0xC6BF, kLevel13 = 0xC6B3,
                   kAlive = 0xCCF1, kCountdown = 0xCC86, kRefresh = 0xCBEA;

// Each case builds its own machine, so the counts and the pages D7-DB start out the same. The item
// record sits on page D2, and the records it makes go to free pages from D7 up.
class Machine : public is::Machine {
public:
    // Animation 0x1A: param 0 for 4 ticks, 1 for 4, 0 for 15, then 0xFF;
    // every other animation 8 ticks of 0x06, then 0x86.
    Machine() {
        Bytes words;
        // Every list word is 06:7000, low byte first, until word 0x1A is changed to 06:7100. An
        // entry is three bytes, ticks, frame and param, so 04 40 00 shows frame 0x40 for 4 ticks
        // with param 0.
        for (int i = 0; i < 0x38; i++) words.insert(words.end(), {0x00, 0x70});
        words[2 * 0x1A] = 0x00;
        words[2 * 0x1A + 1] = 0x71;
        put_rom(0x06, 0x5A21, words);
        put_rom(0x06, 0x7000, {0x08, 0x30, 0x06, 0x7F, 0x31, 0x86});
        put_rom(0x06, 0x7100, {0x04, 0x40, 0x00, 0x04, 0x41, 0x01, 0x0F, 0x42, 0x00, 0x7F, 0x43, 0xFF});
        // Count 3 is empty, for the refusals. 0x10 has to borrow to 0x09, where a binary decrement
        // would give 0x0F.
        ram(kCounts, {0x10, 0x05, 0x01, 0x00, 0x99});
        // A zero first byte marks a page as free, so all five start open.
        for (uint8_t page = 0xD7; page <= 0xDB; page++) ram(uint16_t(page << 8), {0x00});
        // D008 is the direction; D00B and D00D are the position, 0x50 and 0x60, from which id 0x15
        // places its record.
        ram(0xD008, {0x03, 0x00, 0x00, 0x50, 0x00, 0x60});
    }
    // sub_state unlike state: the handlers dispatch on state.
    void item(uint8_t id) { ram(0xD200, {0x31, id, 0, 0x02, 0, 0x01}); }
    // The first byte tells whether the page is taken; the id and the sub_id follow.
    Bytes record(uint8_t page) const { return ram_bytes(uint16_t(page << 8), 3); }
};

// Level 1 makes one record, level 2 three, with sub_ids 3, 2 and 1 on rising pages. With three of
// the five pages used, level 2 has only two left, so it makes and charges nothing. kAlive refuses
// without the call to func_2aab; an empty count or a lack of pages refuses with that call made.
TEST(CountedItems, Id13) {
    struct Case {
        uint8_t level, choice, alive, used;  // used: pages of D7-DB already taken
        bool made, turned;
        uint8_t count;
    } cases[] = {
        {1, 0, 0, 0, true, true, 0x09}, {2, 4, 0, 0, true, true, 0x98}, {2, 0, 0, 3, false, true, 0x10},
        {1, 0, 1, 0, false, false, 0x10}, {1, 3, 0, 0, false, true, 0x00},
        {1, 0, 0, 5, false, true, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.level) << " " << int(c.choice) << " " << int(c.alive) << " "
                                        << int(c.used));
        Machine m;
        m.item(0x13);
        m.ram(kLevel13, {c.level});
        m.ram(kChoice13, {c.choice});
        m.ram(kAlive, {c.alive});
        m.ram(kRefresh, {0x00});
        // Pages are taken from D7 up, so D7 + used is the first free one. With used at 5 that is
        // DC, past the range, which has to stay empty as well.
        for (int i = 0; i < c.used; i++) m.ram(uint16_t((0xD7 + i) << 8), {0x01, 0x44});
        // A leftover on D6, so that the check below proves the item overwrites it.
        m.ram(0xD600, {0x02, 0x55});
        m.run("func_06_4d25");
        EXPECT_EQ(m.calls_of("func_2aab").size(), c.turned ? 1u : 0u);
        EXPECT_EQ(m.byte(uint16_t(kCounts + c.choice)), c.count);
        EXPECT_EQ(m.field(0xD2, is::kId), c.made ? 0x13 : 0x00);
        if (!c.made) {
            EXPECT_EQ(m.record(0xD7 + c.used), (Bytes{0x00, 0x00, 0x00}));
            // It was cleared before the run, so a refusal that asked for a refresh would show
            // here.
            EXPECT_EQ(m.byte(kRefresh), 0x00);
            continue;
        }
        EXPECT_EQ(m.record(0xD6), (Bytes{0x03, 0x13, 0x00})) << "the linked record, rewritten";
        const uint8_t id = uint8_t(0x20 + c.choice);
        if (c.level == 2) {
            EXPECT_EQ(m.record(0xD7), (Bytes{0x01, id, 0x03}));
            EXPECT_EQ(m.record(0xD8), (Bytes{0x01, id, 0x02}));
            EXPECT_EQ(m.record(0xD9), (Bytes{0x01, id, 0x01}));
        } else {
            EXPECT_EQ(m.record(0xD7), (Bytes{0x01, id, 0x01}));
            EXPECT_EQ(m.record(0xD8), (Bytes{0x00, 0x00, 0x00}));
        }
        EXPECT_EQ(m.byte(kRefresh), 0x02);
        EXPECT_EQ(m.field(0xD2, is::kState), 1);
    }
}

TEST(CountedItems, Id13PassesOverARefusedRecord) {
    Machine m;
    m.item(0x13);
    m.ram(kLevel13, {2});
    // Four pages remain free, so the need for three is met, and only sub_id 2 is turned down
    // because DB holds it. The next record lands on D8, not D9: a refused one uses up no page.
    m.ram(0xDB00, {0x01, 0x20, 0x02});  // one of sub_id 2 out already
    m.run("func_06_4d25");
    EXPECT_EQ(m.record(0xD7), (Bytes{0x01, 0x20, 0x03}));
    EXPECT_EQ(m.record(0xD8), (Bytes{0x01, 0x20, 0x01}));
    EXPECT_EQ(m.byte(kCounts), 0x09) << "charged all the same";
}

// One record of a choice may be out at a time: 0x21 is the id of choice 1, so finding it on DA
// refuses the use and the count stays 0x05. With out at 0x00 the page is taken, but its id matches
// nothing.
TEST(CountedItems, Id19) {
    struct Case {
        uint8_t choice, out;
        bool made;
        uint8_t count;
    } cases[] = {{1, 0x00, true, 0x04}, {1, 0x21, false, 0x05}, {3, 0x00, false, 0x00}, {4, 0x00, true, 0x98}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.choice) << " " << int(c.out));
        Machine m;
        m.item(0x19);
        m.ram(kChoice19, {c.choice});
        m.ram(0xDA00, {0x01, c.out, 0x00});
        // A leftover in C on entry; the third byte of the record made must still be 0.
        m.set([](GBContext* x) { x->c = 0x55; });
        m.run("func_06_4d6d");
        EXPECT_EQ(m.calls_of("func_2aab").size(), 0u);
        EXPECT_EQ(m.byte(uint16_t(kCounts + c.choice)), c.count);
        EXPECT_EQ(m.field(0xD2, is::kId), c.made ? 0x19 : 0x00);
        EXPECT_EQ(m.record(0xD7), c.made ? (Bytes{0x01, uint8_t(0x20 + c.choice), 0x00}) : Bytes(3, 0));
        if (!c.made) continue;
        EXPECT_EQ(m.field(0xD2, is::kLocal3F), 2);
        m.run("func_06_4d6d");
        EXPECT_EQ(m.byte(uint16_t(kCounts + c.choice)), c.count) << "the pose runs; nothing more is made";
        EXPECT_EQ(m.byte(0xD800), 0x00);
    }
}

TEST(CountedItems, Id19NotWithAGroundEffect) {
    // Choice 1 would make a record and choice 2 would start the countdown, so both paths are shown
    // to refuse before they change a count, the countdown or a page.
    for (uint8_t choice : {1, 2}) {
        Machine m;
        m.item(0x19);
        m.ram(kChoice19, {choice});
        m.ram(0xCC78, {0x01});
        m.run("func_06_4d6d");
        EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
        EXPECT_EQ(m.ram_bytes(kCounts, 3), (Bytes{0x10, 0x05, 0x01}));
        EXPECT_EQ(m.ram_bytes(kCountdown, 2), (Bytes{0x00, 0x00}));
        EXPECT_EQ(m.byte(0xD700), 0x00);
    }
}

TEST(CountedItems, Id19CountdownRecord) {
    // Either byte of the countdown is enough to refuse: 0x0100 has a zero low byte and 0x0001 a
    // zero high byte, so testing one byte alone would let one of them through.
    for (uint16_t running : {0x0000, 0x0100, 0x0001, 0x0101}) {
        SCOPED_TRACE(running);
        Machine m;
        m.item(0x19);
        m.ram(kChoice19, {2});
        m.ram(kCountdown, {uint8_t(running), uint8_t(running >> 8)});
        m.ram(0xDF00, {0x00, 0x00, 0x77});
        m.run("func_06_4d6d");
        EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
        EXPECT_EQ(m.calls_of("func_06_4408").size(), 0u) << "no pose";
        if (running) {
            EXPECT_EQ(m.byte(kCounts + 2), 0x01);
            EXPECT_EQ(m.ram_bytes(0xDF00, 3), (Bytes{0x00, 0x00, 0x77}));
            EXPECT_EQ(m.ram_bytes(kCountdown, 2), (Bytes{uint8_t(running), uint8_t(running >> 8)}));
        } else {
            EXPECT_EQ(m.byte(kCounts + 2), 0x00);
            // The countdown starts at 0x03C0, which is 960.
            EXPECT_EQ(m.ram_bytes(kCountdown, 2), (Bytes{0xC0, 0x03}));
            // The third byte keeps its 0x77: the start writes the first two and does not clear it.
            EXPECT_EQ(m.ram_bytes(0xDF00, 3), (Bytes{0x03, 0x1A, 0x77}));
        }
    }
}

// The ground effect refuses id 0x13 whatever kAlive holds, while the bytes on either side of it,
// at CC77 and CC79, do not.
TEST(CountedItems, Id13NotWithAGroundEffect) {
    struct Case {
        uint8_t airborne, ground_effect, pull, alive;
        bool made;
    } cases[] = {{0, 1, 0, 0, false}, {0, 1, 0, 1, false}, {1, 0, 1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.airborne) << " " << int(c.ground_effect) << " " << int(c.alive));
        Machine m;
        m.item(0x13);
        m.ram(kLevel13, {1});
        m.ram(0xCC77, {c.airborne, c.ground_effect, c.pull});
        m.ram(kAlive, {c.alive});
        m.run("func_06_4d25");
        EXPECT_EQ(m.field(0xD2, is::kId), c.made ? 0x13 : 0x00);
        EXPECT_EQ(m.byte(kCounts), c.made ? 0x09 : 0x10);
    }
}

// Any bit of the ground effect refuses id 0x19, and nothing else is written.
TEST(CountedItems, Id19NotWithAnyGroundEffect) {
    Machine m;
    m.item(0x19);
    m.ram(kChoice19, {2});
    // Bit 1 without bit 0, which a test for the value 1 would miss.
    m.ram(0xCC78, {0x02});
    const uint8_t bank = m.t()->ram_bank;
    m.set([](GBContext* x) { x->b = 0x21; });  // a record's id, were one made
    m.run("func_06_4d6d");
    EXPECT_EQ(m.calls_of("func_06_4408").size(), 0u) << "no pose";
    EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
    EXPECT_EQ(m.byte(0xD700), 0x00);
    EXPECT_EQ(m.ram_bytes(kCountdown, 2), (Bytes{0x00, 0x00}));
    // A refusal has to return with the RAM bank it was entered with.
    EXPECT_EQ(m.t()->ram_bank, bank);
}

// Id 0x19 charges its own choice whatever B holds; a count that shares no
// bit with the counts' address is still a count.
TEST(CountedItems, Id19OwnChoice) {
    Machine m;
    m.item(0x19);
    m.ram(kChoice19, {0});
    // Choice 4 belongs to id 0x13, so its 0x99 must stay; B = 1 must not charge the 0x05 either.
    m.ram(kChoice13, {4});
    // 0xB5, the low byte of the counts' address, is 1011 0101 and shares no bit with 0x02, so an
    // AND of the two would take this count for empty.
    m.ram(kCounts, {0x02});
    m.set([](GBContext* x) { x->b = 0x01; });
    m.run("func_06_4d6d");
    EXPECT_EQ(m.ram_bytes(kCounts, 5), (Bytes{0x01, 0x05, 0x01, 0x00, 0x99}));
    EXPECT_EQ(m.record(0xD7), (Bytes{0x01, 0x20, 0x00}));
}

// State 1 of ids 0x13 and 0x19 plays the pose out: a param with bit 7 ends
// the record, any other ticks the animation.
TEST(CountedItems, PoseState) {
    for (uint8_t id : {0x13, 0x19}) {
        for (uint8_t param : {0x80, 0x06}) {
            SCOPED_TRACE(testing::Message() << int(id) << " " << int(param));
            Machine m;
            // The record begins in state 1, past the refusals and the charge, so the counts must
            // come out as they were set.
            m.ram(0xD200, {0x31, id, 0, 0x02, 0x01, 0x00});
            m.field(0xD2, is::kAnimParam, param);
            m.run(id == 0x13 ? "func_06_4d25" : "func_06_4d6d");
            EXPECT_EQ(m.field(0xD2, is::kId), param == 0x80 ? 0x00 : id);
            EXPECT_EQ(m.calls_of("func_06_4414").size(), param == 0x80 ? 0u : 1u);
            EXPECT_EQ(m.ram_bytes(kCounts, 5), (Bytes{0x10, 0x05, 0x01, 0x00, 0x99}));
        }
    }
}

// The places are offsets from 0x50, 0x60: direction 0 is 8 up, 1 is 4 down and 6 right, 2 is 7
// down, 3 is 4 down and 7 left.
TEST(CountedItems, Id15InFrontOfTheCharacter) {
    struct Case {
        uint8_t direction, y, x;
    } cases[] = {{0, 0x48, 0x60}, {1, 0x54, 0x66}, {2, 0x57, 0x60}, {3, 0x54, 0x59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        Machine m;
        m.item(0x15);
        m.ram(0xD008, {c.direction});
        int frame = 0, made = -1;
        // Frame 0 loads the first entry and each later frame takes one tick, so param 1 arrives in
        // frame 4 and 0xFF in frame 4 + 4 + 15 = 23. The limit of 40 stops a record that does not
        // end.
        while (m.field(0xD2, is::kId) != 0 && frame < 40) {
            m.run("func_06_4dd1");
            if (made < 0 && m.byte(0xD700)) made = frame;
            frame++;
        }
        EXPECT_EQ(made, 4);
        EXPECT_EQ(frame, 24) << "ends in frame 23";
        EXPECT_EQ(m.record(0xD7), (Bytes{0x01, 0x15, 0x00}));
        EXPECT_EQ(m.byte(0xD70B), c.y);
        EXPECT_EQ(m.byte(0xD70D), c.x);
    }
}

TEST(CountedItems, Id15Refused) {
    // The record refused: this one ends, and the move adds the pair that the
    // byte at CC08 picks to CC0B and CC0D.
    Machine m;
    m.item(0x15);
    m.ram(0xDB00, {0x01, 0x15, 0x00});
    // The byte 0x01 picks the pair 4 and 6, the same as direction 1 above: 0x20 becomes 0x24 and
    // 0x30 becomes 0x36.
    m.ram(0xCC08, {0x01, 0x00, 0x00, 0x20, 0x00, 0x30});
    // Five runs, frames 0 to 4, just reach the param that tries to make the record.
    for (int frame = 0; frame < 5; frame++) m.run("func_06_4dd1");
    EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
    EXPECT_EQ(m.ram_bytes(0xCC08, 6), (Bytes{0x01, 0x00, 0x00, 0x24, 0x00, 0x36}));
    EXPECT_EQ(m.record(0xD7), Bytes(3, 0));
}

// Each row breaks one condition. Being airborne refuses id 0x15, though it does not refuse id
// 0x13. The refusal comes before the pose starts.
TEST(CountedItems, Id15NotForTheSecondCharacter) {
    struct Case {
        uint8_t controlled, airborne, ground_effect;
    } cases[] = {{0xD1, 0, 0}, {0xD0, 1, 0}, {0xD0, 0, 2}};
    for (const Case& c : cases) {
        Machine m;
        m.item(0x15);
        m.ram(is::kControlled, {c.controlled});
        m.ram(0xCC77, {c.airborne, c.ground_effect});
        m.run("func_06_4dd1");
        EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
        EXPECT_EQ(m.calls_of("func_06_4408").size(), 0u);
    }
}

} // namespace
