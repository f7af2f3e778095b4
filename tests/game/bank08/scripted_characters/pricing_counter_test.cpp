// The pricing counter of id 0x43: its set-up and room-entry script, the
// talk without and with a carried record (price, the rule for taking no
// more, the question), and the decision applied when the script ends.
#include "scripted_characters.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace sch;

constexpr uint8_t kCounterId = 0x43, kCarried = 0xD6;
constexpr uint16_t kHeldId = 0xCC38;
constexpr uint16_t kCarryState = 0xCC75, kMoney = 0xC6A5, kItem0D = 0xC6AD, kItem34 = 0xC6BA,
                   kPriceResult = 0xCBAD, kBlockList = 0xCCCA;

void scripts(Machine& m) {
    for (uint16_t at : {0x5F22, 0x5F50, 0x5F60, 0x5F64, 0x5F68}) m.script(at, {0xD7, 0x40, 0x00});
}

// A counter past its set-up, waiting for a talk.
void waiting(Machine& m) {
    scripts(m);
    m.record(kCounterId, 0x80);
    m.set_field(kY, {0x40, 0x00, 0x50});
    m.character(0xA0, 0xA0);
    m.frame();
    m.set_field(kState, {1});
}

TEST(PricingCounter, SetUp) {
    for (uint8_t bit6 : {0x00, 0x40}) {
        SCOPED_TRACE(int(bit6));
        Machine m;
        m.watch("func_08_479a");
        m.watch("func_2686");
        scripts(m);
        m.ram(0xCC4C, {0x9C});
        m.record(kCounterId, 0x80);
        put_marked_row(m, kCounterId);
        m.ram(m.room_flag_address(), {uint8_t(bit6 | 0x01)});
        m.character(0xA0, 0xA0);
        m.frame();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
        EXPECT_EQ(m.field(kEnabled) & 0x80, 0x80);
        EXPECT_EQ(m.field(kRadiusY), 0x12);
        EXPECT_EQ(m.field(kRadiusX), 0x07);
        EXPECT_EQ(m.wram(1, kBlockList, 2), (std::vector<uint8_t>{kPage, 0x71}));
        EXPECT_EQ(m.word_field(kPointer), bit6 ? 0x5F50 : 0x5F22) << "not run before the next frame";
        EXPECT_EQ(m.calls_of("func_08_479a").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
    }
}

// Without a carried record: the short talk by whether an id-0x47 record
// is about; its end lets the character go and changes nothing else.
TEST(PricingCounter, TalkWithoutCarrying) {
    for (bool figure : {true, false}) {
        SCOPED_TRACE(figure);
        Machine m;
        m.watch("func_2b8a");
        waiting(m);
        m.frame();
        EXPECT_EQ(m.field(kState), 1) << "no talk, nothing";
        EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
        if (figure) m.record(0x47, 0x00, 0xDC);
        m.script(figure ? 0x5F60 : 0x5F64, {0x00});
        m.set_field(kLocal31, {0x10}); // a talk byte of any value
        m.set_field(kLocal3B, {0x00});
        m.frame();
        EXPECT_EQ(m.field(kLocal31), 0);
        EXPECT_EQ(m.byte(kFreezeFlags), 0x81);
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.word_field(kPointer), figure ? 0x5F60 : 0x5F64);
        m.frame();
        EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_TRUE(m.calls_of("func_2b8a").empty());
    }
}

// With a carried record: its sub_id picks the price row, the question and
// the rule for taking no more.
TEST(PricingCounter, PricesTheCarriedRecord) {
    struct Case {
        const char* what;
        uint8_t sub_id;
        uint16_t money;
        bool item_2f;
        uint8_t count_0d, count_34;
        uint8_t enough_not, full;
    } cases[] = {
        {"7, exactly 300", 7, 0x0300, false, 0x00, 0x00, 0, 0},
        {"7, 299", 7, 0x0299, false, 0x99, 0x99, 1, 0},
        {"7 with item 0x2F", 7, 0x0300, true, 0x00, 0x00, 0, 1},
        {"9 with item 0x2F", 9, 0x0999, true, 0x00, 0x00, 0, 1},
        {"8: item 0x34's count full", 8, 0x0300, true, 0x00, 0x99, 0, 1},
        {"10: item 0x34's count below", 10, 0x0300, false, 0x99, 0x98, 0, 0},
        {"11, 100: item 0x0D's count full", 11, 0x0100, false, 0x99, 0x00, 0, 1},
        {"11, 99", 11, 0x0099, false, 0x98, 0x99, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        waiting(m);
        m.record(0x4D, k.sub_id, kCarried);
        m.ram(kCarryState, {0x80}); // any carry state but 0
        m.ram(0xD019, {kCarried});
        m.ram(kMoney, {uint8_t(k.money), uint8_t(k.money >> 8)});
        m.ram(kItem0D, {k.count_0d});
        m.ram(kItem34, {k.count_34});
        if (k.item_2f) {
            gbx::own_item(m, 0x2F);
        }
        m.set_field(kLocal31, {0x01});
        m.frame();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.byte(kFreezeFlags), 0x81);
        EXPECT_EQ(m.word_field(kPointer), 0x5F68);
        EXPECT_EQ(m.field(kLocal3C), kCarried);
        EXPECT_EQ(m.field(kLocal38), uint8_t(k.sub_id - 7));
        EXPECT_EQ(m.field(kLocal39), k.enough_not);
        EXPECT_EQ(m.byte(kPriceResult), k.enough_not);
        EXPECT_EQ(m.field(kLocal3A), k.full);
    }
}

// Talked to while carrying an id-0x4D record (held_id as the pick-up kept
// it), its question asked; the script ends at the next frame.
void talked_to_carrying(Machine& m, uint8_t held_id) {
    m.watch("func_2b8a");
    waiting(m);
    m.record(0x4D, 7, kCarried);
    m.set_field(kState, {2}, kCarried);
    m.ram(kCarryState, {0x02});
    m.ram(0xD019, {kCarried});
    m.ram(kHeldId, {held_id});
    m.set_field(kLocal31, {0x01});
    m.frame();
    m.script(0x5F68, {0x00});
    m.set_field(kPointer, {0x68, 0x5F});
}

// The script's decision: 0xFF hands the record back (state 4), another
// value takes it (state 3); either way it is let go.
TEST(PricingCounter, AppliesTheDecision) {
    struct Case {
        uint8_t decision;
        uint8_t carried_state;
    } cases[] = {{0xFF, 4}, {0x01, 3}, {0x80, 3}, {0x00, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.decision));
        Machine m;
        talked_to_carrying(m, 0x4D);
        m.set_field(kLocal3B, {k.decision});
        m.set_field(kAnimCounter, {0x05});
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), 0x04) << "one tick: the frame ends with the script's end";
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
        EXPECT_EQ(m.field(kLocal3B), 0);
        EXPECT_EQ(m.field(kState, kCarried), k.carried_state);
        EXPECT_EQ(m.calls_of("func_2b8a").size(), k.decision ? 1u : 0u);
        if (k.decision) { EXPECT_EQ(m.byte(kCarryState), 0); }
    }
}

// The page is kept when the talk begins and the state comes at the
// script's end: a block that no longer holds the record taken up, or the
// block of this class on the page of a record of another class, gets no
// state; the let-go and the counter's end are as ever.
TEST(PricingCounter, DecisionOnlyForTheRecordCarried) {
    struct Case {
        const char* what;
        uint8_t id; // the block of class 0x40 on the page at the script's end (0: freed)
        uint8_t held_id;
    } cases[] = {
        {"freed", 0x00, 0x4D},
        {"another record made there", 0x47, 0x4D},
        {"a record of another class carried", 0x47, 0x33},
        {"forgotten once gone", 0x4D, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        talked_to_carrying(m, c.held_id);
        m.set_field(kLocal3B, {0x01});
        std::vector<uint8_t> block(0x40, 0);
        if (c.id) {
            block[0] = 1;
            block[1] = c.id;
            block[4] = 2;
        }
        m.ram(uint16_t(kCarried << 8 | 0x40), block);
        m.frame();
        EXPECT_EQ(m.bytes(uint16_t(kCarried << 8 | 0x40), 0x40), block);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);
        EXPECT_EQ(m.byte(kCarryState), 0);
    }
}

// A text box open: the record still runs, but its script waits.
TEST(PricingCounter, RunsUnderAnOpenTextBox) {
    Machine m;
    m.watch("func_2686");
    scripts(m);
    m.record(kCounterId, 0x80);
    m.character(0xA0, 0xA0);
    m.frame();
    m.script(0x5F22, {0x00});
    m.ram(kTextBoxOpen, {0x01});
    m.loop();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
    m.ram(kTextBoxOpen, {0x00});
    m.loop();
    EXPECT_EQ(m.field(kState), 1);
}

} // namespace
