// Id 0x6A's performers and sign: the set-up from the placement bytes, the
// talk until the first order, the orders and their reports, a step along
// the ring with its turns, the touch, and the sign's rows.
#include "bank09_objects.h"

namespace {

using namespace b09;

// A wrapper around the emulated machine holding one record of id 0x6A. Sub id 2 is a performer and
// 3 the sign, so both kinds share the handler that step() runs. calls_of() gives the calls of the
// latest run only, which is why a test can watch a function once and then check it after each
// step.
struct Performer : Machine {
    explicit Performer(uint8_t sub_id = 2) {
        set_field(kId, {0x6A, sub_id});
    }
    // Standing on cell c, waiting for an order, facing down.
    void waiting_on(uint8_t c) {
        // The cell is packed as row and column nibbles, and the position is the centre of its
        // 16-pixel square: cell 0x41 gives Y 0x48 and X 0x18. The byte between Y and X is cleared.
        set_field(kState, {0x02});
        set_field(kDirection, {0x02, 0x10});
        set_field(kY, {uint8_t((c & 0xF0) | 8), 0x00, uint8_t((c << 4) | 8)});
        // The serial last seen, in field 0x3B, equals the one in 0xCFDA, so no order is pending
        // until order() raises 0xCFDA.
        set_field(Field(0x3B), {0x01});
        ram(0xCFDA, {0x01});
    }
    // An order counts as new because its serial differs from field 0x3B. This also puts 9 in the
    // report count 0xCFD1, so one report shows as 8. A test that needs another count must write it
    // after calling order().
    void order(uint8_t state) {
        ram(0xCFD4, {state});
        ram(0xCFDA, {uint8_t(byte(0xCFDA) + 1)});
        ram(0xCFD1, {0x09});
    }
    void step() { frame("func_09_5be6"); }
};

// The handler entered with registers of our own: B = 0, so that a test of
// B instead of A differs.
void enter(Performer& m) {
    m.regs(0x5A, 0x00, 0x00, kPage, 0x41, 0x00, 0x00);
    gbx::Result r = m.call(m.address("func_09_5be6"));
    EXPECT_TRUE(r.ok) << r.failure;
}

TEST(CopyGamePerformer, TextByNumber) {
    // The number comes from the placement's X byte, and the text's low byte is 0x0B plus that
    // number: 4 gives 0x0F, with 0x01 as the other byte.
    const uint8_t texts[9] = {0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13};
    for (uint8_t n = 0; n < 9; n++) {
        SCOPED_TRACE(int(n));
        Performer m;
        m.set_field(kY, {0x21, 0x00, n});
        m.step();
        EXPECT_EQ(m.wram(1, kRecord + kLocal32, 2), (std::vector<uint8_t>{texts[n], 0x01}));
    }
}

TEST(CopyGamePerformer, SetUpFromItsPlacement) {
    Performer m;
    // The Y byte holds a packed cell and the X byte a number. Cell 0x63 becomes Y 0x68 and X 0x38,
    // while number 4 selects text 0x0F. Both bytes must be used before the position overwrites
    // them.
    m.set_field(kY, {0x63, 0x00, 0x04});
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kEnabled) & 0x80, 0x80);
    EXPECT_EQ(m.field(kDirection), 2);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(kY), 0x68);
    EXPECT_EQ(m.field(kX), 0x38);
    EXPECT_EQ(m.wram(1, kRecord + kLocal32, 2), (std::vector<uint8_t>{0x0F, 0x01}));
    // Set-up leaves serial 1 marked as seen, so the 1 that ends the talk is not taken for an order
    // as well.
    EXPECT_EQ(m.byte(kRecord + 0x3B), 1);
    EXPECT_EQ(m.word(kRecord + 0x18), 0x665D);
}

TEST(CopyGamePerformer, TalksUntilTheFirstSerial) {
    Performer m;
    m.set_field(kState, {0x01});
    // The pointer is stored low byte first, so it reads 0x7000, and the bytes placed there in bank
    // 0x0B keep this frame independent of the real data.
    m.set_field(Field(0x18), {0x00, 0x70});
    m.put_rom(0x0B, 0x7000, {0xF1, 0xF1});
    m.watch("func_250c");
    m.step();
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    EXPECT_EQ(m.field(kState), 1);
    // A nonzero serial ends the talk, and func_250c no longer runs on the frame that leaves state
    // 1.
    m.ram(0xCFDA, {0x01});
    m.step();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_TRUE(m.calls_of("func_250c").empty());
    m.set_field(Field(0x3B), {0x01});
    m.step();
    EXPECT_EQ(m.field(kState), 2) << "serial 1 is no order";
    // Leaving the talk depends on the serial being nonzero, not on its being 1. The change also
    // starts animation 2, even when B is 0 on entry.
    for (uint8_t serial : {0x01, 0x04}) {
        Performer t;
        t.set_field(kState, {0x01});
        t.ram(0xCFDA, {serial});
        t.watch("func_25cb");
        enter(t);
        EXPECT_EQ(t.field(kState), 2) << int(serial);
        ASSERT_EQ(t.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(t.calls_of("func_25cb")[0].a, 2);
    }
}

TEST(CopyGamePerformer, StandAndPoseReportNextFrame) {
    // Orders 3 and 5 last one frame each. The first step takes the order and stores its serial,
    // and the second lowers 0xCFD1, returns to state 2 and picks the animation: 4 after order 5, 2
    // after order 3.
    for (uint8_t order : {3, 5}) {
        SCOPED_TRACE(int(order));
        Performer m;
        m.waiting_on(0x21);
        // With a speed on offer, a walk started by mistake would show up in kSpeed, which must
        // still be 0 after the report.
        m.ram(0xCFD3, {0x28});
        m.order(order);
        m.step();
        EXPECT_EQ(m.field(kState), order);
        EXPECT_EQ(m.byte(0xCFD1), 9);
        EXPECT_EQ(m.byte(kRecord + 0x3B), 2);
        m.watch("func_25cb");
        m.step();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.byte(0xCFD1), 8);
        ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, order == 5 ? 4 : 2);
        m.step();
        EXPECT_EQ(m.byte(0xCFD1), 8) << "one report per order";
        EXPECT_EQ(m.field(kSpeed), 0) << "no step after the report";
        EXPECT_EQ(m.field(Field(0x39)), 0);
        m.order(order);
        // order() has just written 9, so the count is replaced afterwards; the two steps then take
        // the order and report it, 8 to 7.
        m.ram(0xCFD1, {0x08});
        m.step();
        m.step();
        EXPECT_EQ(m.byte(0xCFD1), 7);
        m.ram(0xCFD1, {0x00});
        m.order(order);
        // A report made when the count is already 0 must leave it there, not wrap it to 0xFF.
        m.ram(0xCFD1, {0x00});
        m.step();
        m.step();
        EXPECT_EQ(m.byte(0xCFD1), 0) << "never below 0";
    }
}

// Clockwise: right along row 1, down column 6, left along row 6, up
// column 1 (0 up, 1 right, 2 down, 3 left).
TEST(CopyGamePerformer, StepDirectionByTheRing) {
    // Each row holds a cell, the direction for turn 0x01 and the direction for turn 0xFF. Along a
    // side the two are opposite. At a corner they are perpendicular: 0x61 leads up with 0x01 and
    // right with 0xFF.
    const uint8_t ring[20][3] = {
        {0x11, 1, 2}, {0x21, 0, 2}, {0x31, 0, 2}, {0x41, 0, 2}, {0x51, 0, 2}, {0x61, 0, 1}, {0x62, 3, 1},
        {0x63, 3, 1}, {0x64, 3, 1}, {0x65, 3, 1}, {0x66, 3, 0}, {0x56, 2, 0}, {0x46, 2, 0}, {0x36, 2, 0},
        {0x26, 2, 0}, {0x16, 2, 3}, {0x15, 1, 3}, {0x14, 1, 3}, {0x13, 1, 3}, {0x12, 1, 3},
    };
    for (const auto& row : ring) {
        for (uint8_t turn : {0x01, 0xFF}) {
            SCOPED_TRACE(testing::Message() << int(row[0]) << " " << int(turn));
            uint8_t direction = turn == 1 ? row[1] : row[2];
            Performer m;
            m.waiting_on(row[0]);
            m.set_field(kDirection, {0x05, 0x55}); // none of the four
            m.ram(0xCFD2, {turn});
            // A leftover distance must be cleared when the order is taken, or the new step would
            // end at the wrong place.
            m.set_field(kLocal38, {0x33});
            m.order(4);
            m.watch("func_25cb");
            m.step();
            EXPECT_EQ(m.field(kState), 4);
            EXPECT_EQ(m.field(kDirection), direction);
            // Angles run in steps of 8 per direction, so up, right, down and left are 0x00, 0x08,
            // 0x10 and 0x18.
            EXPECT_EQ(m.field(kAngle), direction * 8);
            ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
            EXPECT_EQ(m.calls_of("func_25cb")[0].a, direction);
            EXPECT_EQ(m.field(kLocal38), 0);
        }
    }
}

TEST(CopyGamePerformer, StepsOneCellAndReports) {
    // One cell is 16 pixels. Speed 0x28 covers a pixel a frame and takes 16 frames; 0x50 covers
    // two and takes 8. The frame that takes the order is stepped before the count starts and does
    // not move the performer.
    for (uint8_t speed : {0x28, 0x50}) {
        SCOPED_TRACE(int(speed));
        Performer m;
        m.waiting_on(0x41);
        m.ram(0xCFD2, {0x01});
        m.ram(0xCFD3, {speed});
        m.order(4);
        m.step();
        int frames = 0;
        // The limit of 64 makes a performer that never leaves state 4 fail the checks below
        // instead of hanging the test.
        while (m.field(kState) == 4 && frames < 64) {
            m.step();
            frames++;
        }
        EXPECT_EQ(frames, speed == 0x28 ? 16 : 8);
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kY), 0x38);
        EXPECT_EQ(m.field(kX), 0x18);
        EXPECT_EQ(m.field(kSpeed), speed);
        EXPECT_EQ(m.byte(0xCFD1), 8);
    }
    // Each way along the ring: up, down, right and left.
    struct Case {
        uint8_t cell, turn, y, x;
    } cases[] = {{0x41, 0x01, 0x38, 0x18}, {0x16, 0x01, 0x28, 0x68}, {0x11, 0x01, 0x18, 0x28}, {0x14, 0xFF, 0x18, 0x38}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.cell));
        Performer m;
        m.waiting_on(k.cell);
        m.ram(0xCFD2, {k.turn});
        m.ram(0xCFD3, {0x28});
        // This byte must come through the walk unchanged, while kLocal38 counts up to 0x10.
        m.set_field(Field(0x37), {0x55});
        m.order(4);
        m.step();
        int frames = 0;
        while (m.field(kState) == 4 && frames < 64) {
            m.watch("func_25cb");
            m.step();
            frames++;
        }
        EXPECT_EQ(frames, 16);
        EXPECT_EQ(m.field(kY), k.y);
        EXPECT_EQ(m.field(kX), k.x);
        EXPECT_EQ(m.field(Field(0x37)), 0x55);
        EXPECT_EQ(m.field(kLocal38), 0x10) << "the distance walked";
        EXPECT_TRUE(m.calls_of("func_25cb").empty()) << "no new animation at the end";
        EXPECT_EQ(m.byte(0xCFD1), 8);
    }
}

TEST(CopyGamePerformer, TheRingBoxTurnsIt) {
    Performer m;
    // This starts in the middle of a walk at the top left corner, heading up. The move would take
    // Y to 0x17, so the box puts it back to 0x18 and adds the turn to the direction, 0 to 1.
    m.set_field(kState, {0x04});
    m.set_field(kDirection, {0x00, 0x00});
    m.set_field(kY, {0x18, 0x00, 0x18});
    m.ram(0xCFD2, {0x01});
    m.ram(0xCFD3, {0x28});
    m.watch("func_25cb");
    m.step();
    EXPECT_EQ(m.field(kY), 0x18) << "held at the box";
    EXPECT_EQ(m.field(kDirection), 1);
    EXPECT_EQ(m.field(kAngle), 0x08);
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 1);
    EXPECT_EQ(m.field(kLocal38), 0);
    // Now heading right at the far edge, the same rule holds X at 0x68 and turns direction 1 into
    // 2.
    m.set_field(kX, {0x68});
    m.step();
    EXPECT_EQ(m.field(kX), 0x68);
    EXPECT_EQ(m.field(kDirection), 2) << "turned again at the right edge";
}

TEST(CopyGamePerformer, DropsOut) {
    Performer touched;
    touched.waiting_on(0x21);
    touched.set_field(kRadiusY, {0x06, 0x06});
    // The character is put on the performer's own position, the centre of cell 0x21. Only this way
    // out sets 0xCFDD; the ending through 0xCFD0 leaves it 0.
    touched.ram(0xD00B, {0x28, 0x00, 0x18});
    touched.step();
    EXPECT_EQ(touched.field(kState), 6);
    EXPECT_EQ(touched.byte(0xCFDD), 1);

    for (uint8_t result : {0xFF, 0x01}) {
        SCOPED_TRACE(int(result));
        Performer over;
        over.waiting_on(0x21);
        over.ram(0xCFD0, {result});
        // An order is pending on the same frame, and the nonzero result must win: the state
        // becomes 6, not 4.
        over.order(4);
        over.watch("func_25cb");
        enter(over);
        EXPECT_EQ(over.field(kState), 6);
        EXPECT_EQ(over.byte(0xCFDD), 0);
        ASSERT_EQ(over.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(over.calls_of("func_25cb")[0].a, 2);
        // State 6 takes no more orders. The count stays at the 9 that order() wrote, since nothing
        // is carried out or reported.
        over.order(5);
        over.set_field(Field(0x20), {0x05});
        over.step();
        EXPECT_EQ(over.field(kState), 6);
        EXPECT_EQ(over.field(Field(0x20)), 4) << "only its animation runs";
        EXPECT_EQ(over.byte(0xCFD1), 9);
    }
}

TEST(CopyGamePerformer, WaitingTicksItsAnimation) {
    Performer m;
    m.waiting_on(0x21);
    m.set_field(Field(0x20), {0x05});
    m.step();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(Field(0x20)), 4);
}

// The byte at DE held in the ring box 0x18-0x68; a correction turns the
// record by copy_game_turn.
TEST(CopyGamePerformer, RingBoxBounds) {
    struct Case {
        uint8_t value, direction, turn, after, direction_after;
    } cases[] = {{0x68, 1, 0x01, 0x68, 1}, {0x69, 1, 0x01, 0x68, 2}, {0x18, 3, 0x01, 0x18, 3},
                 {0x17, 3, 0x01, 0x18, 0}, {0x69, 0, 0xFF, 0x68, 3}, {0xF0, 2, 0xFF, 0x68, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.value) << " " << int(k.direction));
        Performer m;
        // Angle 0x77 belongs to no direction, so finding it afterwards proves that no turn was
        // made.
        m.set_field(kDirection, {k.direction, 0x77});
        m.set_field(kX, {k.value});
        m.ram(0xCFD2, {k.turn});
        m.watch("func_25cb");
        // D and E together point at the record's X byte, the one this call checks.
        m.regs(0x5A, 0x00, 0x00, kPage, 0x4D, 0x00, 0x00);
        gbx::Result r = m.call(m.address("func_09_6061"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kX), k.after);
        EXPECT_EQ(m.field(kDirection), k.direction_after);
        bool turned = k.after != k.value;
        EXPECT_EQ(m.field(kAngle), turned ? k.direction_after * 8 : 0x77);
        ASSERT_EQ(m.calls_of("func_25cb").size(), turned ? 1u : 0u);
        if (turned) { EXPECT_EQ(m.calls_of("func_25cb")[0].a, k.direction_after); }
    }
}

TEST(CopyGameSign, ShowsTheRowOfTheStep) {
    Performer m(3);
    m.watch("func_25cb");
    m.watch("func_15e9");
    m.step();
    EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
    enter(m);
    EXPECT_TRUE(m.calls_of("func_15e9").empty()) << "set up once";
    EXPECT_EQ(m.field(kEnabled), 0x81);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
    // Y, X and animation, indexed by the step number; row 0 only fills the index. Taking the steps
    // as 2, 1, 3 shows that the row follows the value in 0xCFDF and not a count of frames.
    const uint8_t rows[4][3] = {{0, 0, 0}, {0x30, 0x58, 7}, {0x30, 0x38, 8}, {0x30, 0x58, 9}};
    for (uint8_t step : {2, 1, 3}) {
        SCOPED_TRACE(int(step));
        m.ram(0xCFDF, {step});
        m.step();
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.field(kY), rows[step][0]);
        EXPECT_EQ(m.field(kX), rows[step][1]);
        ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, rows[step][2]);
    }
    // Step 0 hides the sign but keeps its record, while 0xFF deletes it.
    m.ram(0xCFDF, {0x00});
    m.step();
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
    m.ram(0xCFDF, {0xFF});
    m.step();
    EXPECT_TRUE(m.deleted());
}

// The sign's table as the game lays it out, row 0 too, which no step shows.
TEST(CopyGameSign, TableByteForByte) {
    Performer m(3);
    EXPECT_EQ(m.address("copy_game_sign_table"), 0x60E2);
    // Three bytes a row, so step 2 is read at 0x60E2 + 6 = 0x60E8. Row 0 repeats row 1.
    EXPECT_EQ(m.bytes(0x60E2, 12),
              (std::vector<uint8_t>{0x30, 0x58, 7, 0x30, 0x58, 7, 0x30, 0x38, 8, 0x30, 0x58, 9}));
}

// The ring box's test of both bytes in T-cycles, from the entry to its
// return: the performers run inside the frame, so its length decides where
// the interrupts after it land.
TEST(CopyGamePerformer, PathsTakeTheGameCycles) {
    Performer m;
    // Both bytes lie between 0x18 and 0x68, so neither is corrected; the count holds for this path
    // alone. A change that keeps the results but alters the timing fails here.
    m.set_field(kY, {0x38, 0x00, 0x48});
    m.regs(0x5A, 0x5B, 0x5C, kPage, 0x41, 0x5D, 0x5E);
    gbx::Result r = m.call(m.address("func_09_6058"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.cycles, 156u) << "inside the box on both axes";
}

} // namespace
