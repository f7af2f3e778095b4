// Id 0x6A's performers and sign: the set-up from the placement bytes, the
// talk until the first order, the orders and their reports, a step along
// the ring with its turns, the touch, and the sign's rows.
#include "bank09_objects.h"

namespace {

using namespace b09;

struct Performer : Machine {
    explicit Performer(uint8_t sub_id = 2) {
        set_field(kId, {0x6A, sub_id});
    }
    // Standing on cell c, waiting for an order, facing down.
    void waiting_on(uint8_t c) {
        set_field(kState, {0x02});
        set_field(kDirection, {0x02, 0x10});
        set_field(kY, {uint8_t((c & 0xF0) | 8), 0x00, uint8_t((c << 4) | 8)});
        set_field(Field(0x3B), {0x01});
        ram(0xCFDA, {0x01});
    }
    void order(uint8_t state) {
        ram(0xCFD4, {state});
        ram(0xCFDA, {uint8_t(byte(0xCFDA) + 1)});
        ram(0xCFD1, {0x09});
    }
    void step() { frame("func_09_5be6"); }
};

TEST(CopyGamePerformer, SetUpFromItsPlacement) {
    Performer m;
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
    EXPECT_EQ(m.byte(kRecord + 0x3B), 1);
    EXPECT_EQ(m.word(kRecord + 0x18), 0x665D);
}

TEST(CopyGamePerformer, TalksUntilTheFirstSerial) {
    Performer m;
    m.set_field(kState, {0x01});
    m.set_field(Field(0x18), {0x00, 0x70});
    m.put_rom(0x0B, 0x7000, {0xF1, 0xF1});
    m.watch("func_250c");
    m.step();
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    EXPECT_EQ(m.field(kState), 1);
    m.ram(0xCFDA, {0x01});
    m.step();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_TRUE(m.calls_of("func_250c").empty());
    m.set_field(Field(0x3B), {0x01});
    m.step();
    EXPECT_EQ(m.field(kState), 2) << "serial 1 is no order";
}

TEST(CopyGamePerformer, StandAndPoseReportNextFrame) {
    for (uint8_t order : {3, 5}) {
        SCOPED_TRACE(int(order));
        Performer m;
        m.waiting_on(0x21);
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
        m.ram(0xCFD1, {0x00});
        m.order(order);
        m.ram(0xCFD1, {0x00});
        m.step();
        m.step();
        EXPECT_EQ(m.byte(0xCFD1), 0) << "never below 0";
    }
}

TEST(CopyGamePerformer, StepDirectionByTheRing) {
    struct Case {
        uint8_t cell, turn, direction;
    } cases[] = {{0x11, 0x01, 1}, {0x11, 0xFF, 2}, {0x61, 0x01, 0}, {0x61, 0xFF, 1},
                 {0x66, 0xFF, 0}, {0x16, 0x01, 2}, {0x14, 0xFF, 3}, {0x46, 0x01, 2},
                 {0x31, 0x01, 0}, {0x51, 0xFF, 2}, {0x62, 0x01, 3}, {0x65, 0xFF, 1}, {0x56, 0x01, 2}, {0x26, 0xFF, 0},
                 {0x15, 0x01, 1}, {0x13, 0xFF, 3}, {0x12, 0x01, 1}, {0x21, 0xFF, 2}, {0x63, 0xFF, 1}, {0x64, 0x01, 3},
                 {0x36, 0xFF, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.cell) << " " << int(k.turn));
        Performer m;
        m.waiting_on(k.cell);
        m.ram(0xCFD2, {k.turn});
        m.set_field(kLocal38, {0x33});
        m.order(4);
        m.step();
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.field(kDirection), k.direction);
        EXPECT_EQ(m.field(kAngle), k.direction * 8);
        EXPECT_EQ(m.field(kLocal38), 0);
    }
}

TEST(CopyGamePerformer, StepsOneCellAndReports) {
    for (uint8_t speed : {0x28, 0x50}) {
        SCOPED_TRACE(int(speed));
        Performer m;
        m.waiting_on(0x41);
        m.ram(0xCFD2, {0x01});
        m.ram(0xCFD3, {speed});
        m.order(4);
        m.step();
        int frames = 0;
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
    Performer left;
    left.waiting_on(0x14);
    left.ram(0xCFD2, {0xFF});
    left.ram(0xCFD3, {0x28});
    left.order(4);
    left.step();
    int frames = 0;
    while (left.field(kState) == 4 && frames < 64) {
        left.step();
        frames++;
    }
    EXPECT_EQ(frames, 16) << "leftwards, x shrinking";
    EXPECT_EQ(left.field(kX), 0x38);
}

TEST(CopyGamePerformer, TheRingBoxTurnsIt) {
    Performer m;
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
    m.set_field(kX, {0x68});
    m.step();
    EXPECT_EQ(m.field(kX), 0x68);
    EXPECT_EQ(m.field(kDirection), 2) << "turned again at the right edge";
}

TEST(CopyGamePerformer, DropsOut) {
    Performer touched;
    touched.waiting_on(0x21);
    touched.set_field(kRadiusY, {0x06, 0x06});
    touched.ram(0xD00B, {0x28, 0x00, 0x18});
    touched.step();
    EXPECT_EQ(touched.field(kState), 6);
    EXPECT_EQ(touched.byte(0xCFDD), 1);

    Performer over;
    over.waiting_on(0x21);
    over.ram(0xCFD0, {0xFF});
    over.order(4);
    over.step();
    EXPECT_EQ(over.field(kState), 6);
    EXPECT_EQ(over.byte(0xCFDD), 0);
    over.order(5);
    over.step();
    EXPECT_EQ(over.field(kState), 6);
}

TEST(CopyGameSign, ShowsTheRowOfTheStep) {
    Performer m(3);
    m.watch("func_25cb");
    m.step();
    EXPECT_EQ(m.field(kEnabled), 0x81);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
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
    m.ram(0xCFDF, {0x00});
    m.step();
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
    m.ram(0xCFDF, {0xFF});
    m.step();
    EXPECT_TRUE(m.deleted());
}

} // namespace
