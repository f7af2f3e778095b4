// The delayed triple shot: the aim and the two companions three steps to
// either side, the unseen wait and the start by the boss's position of
// then, the flight with its palette steps and its wall test after the
// move, and the end on any touch.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD6;
constexpr uint16_t kRecord = 0xD3C0, kMaker = 0xD680, kHandler = 0x7037, kPlayerY = 0xFFAE, kTick = 0xCC00;
constexpr uint16_t kCollisionMap = 0xCE00;

class Machine : public SecondaryMachine {
public:
    Machine() : SecondaryMachine(gbx_test_image(), kPage) {
        field(kEnabled, 1);
        field(kId, 0x40);
        field(kY, 0x50);
        field(kX, 0x50);
        field(kZ, 0xF8);
        field(kAttributes, 0x02);
        field(kRelated, 0x80);
        field(kRelatedPage, kMakerPage);
        write(uint16_t(kMaker + kY), {0x50});
        write(uint16_t(kMaker + kX), {0x50});
        write(uint16_t(kMaker + kZ), {0xF8});
    }
    void run(uint8_t status = 0) { run_at(kHandler, status, 0x6C); }  // B as the last handler left it
    void player(uint8_t y, uint8_t x) { write(kPlayerY, {y, x}); }
};

// The first record aims and makes the companions a + 3 and a - 3 (within
// 0-31) at its own place, with its boss; a companion aims at nothing and
// makes none.
TEST(TripleShot, AimAndCompanions) {
    struct Case {
        uint8_t player_y, player_x, angle;
    } cases[] = {{0x10, 0x50, 0x00}, {0x50, 0x90, 0x08}, {0x90, 0x50, 0x10}, {0x52, 0x10, 0x18}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.angle));
        Machine m;
        m.player(k.player_y, k.player_x);
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kCounter), 0x28);
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.field(kDrawFlags), 0);
        const uint8_t want[2] = {uint8_t((k.angle + 3) & 0x1F), uint8_t((k.angle - 3) & 0x1F)};
        for (int i = 0; i < 2; i++) {
            const uint16_t c = uint16_t((0xD0 + i) << 8 | 0xC0);
            EXPECT_EQ(m.bytes(c, 3), (std::vector<uint8_t>{1, 0x40, 1}));
            EXPECT_EQ(m.read(uint16_t(c + kAngle)), want[i]);
            EXPECT_EQ(m.read(uint16_t(c + kY)), 0x50);
            EXPECT_EQ(m.read(uint16_t(c + kX)), 0x50);
            EXPECT_EQ(m.read(uint16_t(c + kZ)), 0xF8);
            EXPECT_EQ(m.word(uint16_t(c + kRelated)), 0xD680);
            EXPECT_EQ(m.read(uint16_t(c + kState)), 0);
        }
        EXPECT_EQ(m.read(0xD2C0), 0);
    }
    Machine m;
    m.field(kSubId, 1);
    m.field(kAngle, 0x05);
    m.run();
    EXPECT_EQ(m.field(kAngle), 0x05);
    EXPECT_EQ(m.read(0xD0C0), 0);
    EXPECT_EQ(m.field(kCounter), 0x28);
}

// No free record: the companions are missing, the shot goes on.
TEST(TripleShot, NoFreeRecords) {
    Machine m;
    for (int page = 0xD0; page <= 0xDF; page++)
        if (page != kPage) m.write(uint16_t(page << 8 | 0xC0), {1});
    const std::vector<uint8_t> before = m.wram(1, 0xD000, 0x1000), low = m.wram(0, 0xC000, 0x1000);
    m.run();
    std::vector<uint8_t> after = m.wram(1, 0xD000, 0x1000);
    for (int i = 0; i < 0x40; i++) after[0x3C0 + i] = before[0x3C0 + i];
    EXPECT_EQ(after, before);
    EXPECT_EQ(m.wram(0, 0xC000, 0x1000), low);
    EXPECT_EQ(m.field(kState), 1);
}

// 40 runs unseen in place; on the 40th it starts 16 up and left of where
// the boss is then, shown, with the angle of the set-up.
TEST(TripleShot, WaitAndStart) {
    Machine m;
    m.player(0x10, 0x50);
    m.run();
    m.write(uint16_t(kMaker + kY), {0x08});
    m.write(uint16_t(kMaker + kX), {0x70});
    m.write(uint16_t(kMaker + kZ), {0xF0});
    for (int run = 1; run < 40; run++) {
        m.run();
        ASSERT_EQ(m.field(kState), 1) << run;
        EXPECT_EQ(m.field(kY), 0x50);
        EXPECT_EQ(m.field(kDrawFlags), 0);
    }
    m.run();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kY), 0xF8);
    EXPECT_EQ(m.field(kX), 0x60);
    EXPECT_EQ(m.field(kZ), 0xF0);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    EXPECT_EQ(m.field(kAngle), 0);
}

// In flight: 2 pixels a run along its angle; the palette steps 3, 0, 1, 2
// (other attribute bits cleared) in the runs whose tick differs in bit 0
// from the page; a wall ahead ends it after one more move.
TEST(TripleShot, Flight) {
    Machine m;
    m.field(kState, 2);
    m.field(kAngle, 0x10);
    m.field(kSpeed, 0x50);
    m.field(kY, 0x20);
    m.field(kX, 0x58);
    m.field(kAttributes, 0xF2);
    std::vector<uint8_t> palettes;
    for (int run = 0; run < 8; run++) {
        m.write(kTick, {uint8_t(run)});
        m.run();
        EXPECT_EQ(m.field(kY), 0x22 + 2 * run);
        EXPECT_EQ(m.field(kX), 0x58);
        palettes.push_back(m.field(kAttributes));
    }
    // Page 0xD3 is odd: even ticks step.
    EXPECT_EQ(palettes, (std::vector<uint8_t>{0x03, 0x03, 0x00, 0x00, 0x01, 0x01, 0x02, 0x02}));
    // A wall in row 4: its test point (y + 4) reaches it when y is 0x3C,
    // the sixth move from here, and that move is made.
    m.write(uint16_t(kCollisionMap + 0x45), {0xFF});
    int runs = 0;
    while (!m.gone() && runs < 10) {
        m.run();
        runs++;
        if (!m.gone()) { EXPECT_LT(m.field(kY), 0x3C); }
    }
    EXPECT_EQ(runs, 6);
}

// Any touch or health 0 ends it, waiting (where the boss made it) or
// flying.
TEST(TripleShot, EndsOnAnyTouch) {
    for (uint8_t state : {1, 2})
        for (uint8_t status : {1, 2}) {
            Machine m;
            m.field(kState, state);
            m.field(kCounter, 5);
            m.run(status);
            EXPECT_TRUE(m.gone());
        }
}

}  // namespace
