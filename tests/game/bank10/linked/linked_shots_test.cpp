// Id 0x52: the shot that waits and then flies, the circling shot that flies
// out and splits in three, the aimed shot, their shared flight step and the
// link to a maker that ends every linked record.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_linked_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD6;
constexpr uint16_t kRecord = 0xD3C0, kEntry = 0x5CC2, kMaker = 0xD680, kFirstFree = 0xD0C0, kCollisionMap = 0xCE00,
                   kSoundQueue = 0xC0A0, kSoundIndex = 0xFFB3, kScripted = 0xD240, kPlayerY = 0xD00B,
                   kPlayerX = 0xD00D;

class Machine : public SecondaryMachine {
public:
    Machine(uint8_t sub_id, bool linked = true) : SecondaryMachine(gbx_test_image(), kPage) {
        // Animations 0-4: long entries whose param is the animation's number.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x52), {0x00, 0x7C});
        std::vector<uint8_t> list;
        for (int k = 0; k < 5; k++) {
            const uint16_t at = uint16_t(0x7C20 + 0x10 * k);
            list.push_back(uint8_t(at));
            list.push_back(uint8_t(at >> 8));
            put_rom(0x15, at, {0x40, 0, uint8_t(k), 0x40, 0, uint8_t(k), 0xFF, 0xFA});
        }
        put_rom(0x15, 0x7C00, list);
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x52), {0x00, 0x7E});
        put_rom(0x15, 0x7E00, std::vector<uint8_t>(0x10, 0x12));
        field(kEnabled, 1);
        field(kId, 0x52);
        field(kSubId, sub_id);
        field(kY, 0x40);
        field(kX, 0x50);
        field(kZ, 0xF8);
        field(kAnimParam, 0x77);
        if (linked) write(uint16_t(kRecord + kRelated), {0x80, kMakerPage});
        write(kMaker, {1, 0x04, 0, 0, 0x05});
        write(kPlayerY, {0xA0});
        write(kPlayerX, {0x50});
        write(kSoundIndex, {0xA0});
    }
    uint8_t piece(int n, Field f) const { return read(uint16_t(kFirstFree + 0x100 * n + f)); }
    bool gone() const { return field(kId) == 0; }
    void run() {
        regs(0, 0x00, 0x66, kPage, 0xC1, 0x55, 0x44);
        flags(true, false, false, false);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    void runs(int n) {
        for (int i = 0; i < n; i++) run();
    }
    void fill_records() {
        for (uint16_t a = kFirstFree; a < 0xE000; a += 0x100)
            if (a != kRecord) write(a, {1});
    }
};

// Ten runs waiting, a sound and animation 2 with the first flight step in
// the run the count ends; a cell of 0xFF ahead ends the flight.
TEST(LinkedShot, WaitsThenFliesStraight) {
    Machine m(0);
    m.field(kAngle, 0x10);
    m.field(kSpeed, 0x50);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0x0A);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    for (int run = 2; run <= 10; run++) {
        m.run();
        ASSERT_EQ(m.field(kState), 1) << run;
        ASSERT_EQ(m.field(kY), 0x40) << run;
    }
    EXPECT_EQ(m.hram(kSoundIndex), 0xA0);
    m.run();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.hram(kSoundIndex), 0xA1);
    EXPECT_EQ(m.read(kSoundQueue), 0xA4);
    EXPECT_EQ(m.field(kAnimParam), 2);
    EXPECT_EQ(m.field(kY), 0x42);
    EXPECT_EQ(m.field(kAnimCounter), 0x3F);
    m.run();
    EXPECT_EQ(m.field(kY), 0x44);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.hram(kSoundIndex), 0xA1);
    EXPECT_EQ(m.field(kAnimCounter), 0x3E);
    m.write(kCollisionMap, std::vector<uint8_t>(0x100, 0xFF));
    m.run();
    EXPECT_TRUE(m.gone());
}

// Created split (any non-zero param), it flies at once with the small
// radii and ends at a cell of 0xFF ahead; linked, it circles 8 px around
// the point 32 px below its start, hidden on its first run, one angle step
// on each even count (19 in all), then flies out and splits.
TEST(LinkedOrbiter, SplitPieceFliesAtOnce) {
    for (uint8_t param : {0x01, 0x3C}) {
        Machine m(1, false);
        m.field(kParam, param);
        m.field(kAngle, 0x08);
        m.run();
        EXPECT_EQ(m.field(kState), 3) << int(param);
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kRadiusY), 2);
        EXPECT_EQ(m.field(kRadiusX), 2);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kAnimParam), 0x77);
        EXPECT_EQ(m.field(kX), 0x50);
        m.run();
        EXPECT_EQ(m.field(kX), 0x52);
        EXPECT_EQ(m.field(kY), 0x40);
        m.write(kCollisionMap, std::vector<uint8_t>(0x100, 0xFF));
        m.run();
        EXPECT_TRUE(m.gone()) << int(param);
    }
}

TEST(LinkedOrbiter, CirclesThenSplits) {
    struct Case {
        uint8_t angle;
        int dy, dx;
    } cases[] = {{0x10, 8, 0}, {0x00, -8, 0}, {0x08, 0, 8}};
    for (const auto& c : cases) {
        Machine m(1);
        m.field(kAngle, c.angle);
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kCounter), 0x27);
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kRadiusY), 4);
        EXPECT_EQ(m.field(kRadiusX), 4);
        EXPECT_EQ(m.field(kLocal30), 0x60);
        EXPECT_EQ(m.field(kLocal31), 0x50);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kDrawFlags), 0x02);
        EXPECT_EQ(m.field(kAnimParam), 1);
        EXPECT_EQ(m.field(kY), uint8_t(0x60 + c.dy)) << int(c.angle);
        EXPECT_EQ(m.field(kX), uint8_t(0x50 + c.dx)) << int(c.angle);
        m.run();
        EXPECT_EQ(m.field(kAngle), c.angle + 1);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
    }
    Machine m(1);
    m.field(kAngle, 0x1E);
    m.runs(0x27);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kAngle), (0x1E + 19) & 0x1F);
    EXPECT_EQ(m.hram(kSoundIndex), 0xA0);
    m.run();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kCounter), 0x0A);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.read(kSoundQueue), 0xBE);
    const uint8_t angle = m.field(kAngle);  // 0x11: down, a little to the left
    ASSERT_EQ(angle, 0x11);
    const uint8_t y = m.field(kY);
    m.runs(9);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_GT(m.field(kY), y + 16);
    EXPECT_EQ(m.piece(0, kId), 0);
    m.run();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kRadiusY), 2);
    EXPECT_EQ(m.field(kRadiusX), 2);
    EXPECT_EQ(m.field(kAnimParam), 0);
    EXPECT_EQ(m.read(uint16_t(kScripted + kId)), 0x05);
    const uint8_t angles[] = {0x0E, 0x14};
    for (int n = 0; n < 2; n++) {
        EXPECT_EQ(m.piece(n, kId), 0x52) << n;
        EXPECT_EQ(m.piece(n, kSubId), 1) << n;
        EXPECT_EQ(m.piece(n, kParam), 1) << n;
        EXPECT_EQ(m.piece(n, kAngle), angles[n]) << n;
        EXPECT_EQ(m.piece(n, kY), m.field(kY)) << n;
        EXPECT_EQ(m.piece(n, kX), m.field(kX)) << n;
        EXPECT_EQ(m.piece(n, kZ), 0xF8) << n;
        EXPECT_EQ(m.piece(n, kRelated), 0) << n;
    }
    m.run();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_GT(m.field(kY), m.piece(0, kY));
}

// The split's pieces wrap their angles; with one record free only the
// first is made, with none neither, and the split effect is not needed.
TEST(LinkedOrbiter, SplitWithFewRecords) {
    struct Case {
        uint8_t angle;
        int free_records;
        bool effect;
        uint8_t first;
    } cases[] = {{0x01, 2, false, 0x1E}, {0x1E, 1, true, 0x1B}, {0x10, 0, true, 0}};
    for (const auto& c : cases) {
        Machine m(1);
        m.field(kState, 2);
        m.field(kCounter, 1);
        m.field(kAngle, c.angle);
        m.fill_records();
        for (int n = 0; n < c.free_records; n++) m.write(uint16_t(kFirstFree + 0x100 * n), {0});
        if (!c.effect)
            for (uint16_t a = kScripted; a < 0xE000; a += 0x100) m.write(a, {1});
        std::vector<uint8_t> before;
        for (uint32_t a = 0xC000; a < 0xE000; a++) before.push_back(m.read(uint16_t(a)));
        m.run();
        // With no record free nothing is written but this record and the
        // split effect.
        if (c.free_records == 0)
            for (uint32_t a = 0xC000; a < 0xE000; a++)
                if ((a < kRecord || a >= kRecord + 0x40) && (a < kScripted || a >= kScripted + 0x40) &&
                    (a < kScripted + 0x100 || a >= kScripted + 0x140)) {
                    ASSERT_EQ(m.read(uint16_t(a)), before[a - 0xC000]) << a;
                }
        EXPECT_EQ(m.field(kState), 3) << int(c.angle);
        EXPECT_EQ(m.read(uint16_t(kScripted + kId)), c.effect ? 0x05 : 0) << int(c.angle);
        EXPECT_EQ(m.piece(0, kId), c.free_records ? 0x52 : 0) << int(c.angle);
        EXPECT_EQ(m.piece(0, kAngle), c.first) << int(c.angle);
        if (c.free_records == 2) { EXPECT_EQ(m.piece(1, kAngle), uint8_t((c.angle + 3) & 0x1F)); }
    }
}

// Two waits of 15 runs, a sound and animation 1 between them, then it aims
// at the controlled character and flies there at 2.25 px a run, up to a
// cell of 0xFF ahead.
TEST(LinkedSeeker, WaitsTwiceThenAims) {
    struct Case {
        uint8_t py, px, angle;
    } cases[] = {{0xA0, 0x50, 0x10}, {0x40, 0x10, 0x18}};
    for (const auto& c : cases) {
        Machine m(2);
        m.write(kPlayerY, {c.py});
        m.write(kPlayerX, {c.px});
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kCounter), 0x0F);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        m.runs(14);
        EXPECT_EQ(m.field(kState), 1);
        m.run();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kCounter), 0x0F);
        EXPECT_EQ(m.read(kSoundQueue), 0xA8);
        EXPECT_EQ(m.field(kAnimParam), 1);
        EXPECT_EQ(m.field(kAnimCounter), 0x40);
        m.runs(14);
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kAngle), 0);
        m.run();
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_EQ(m.field(kSpeed), 0x5A);
        EXPECT_EQ(m.field(kAngle), c.angle) << int(c.py);
        EXPECT_EQ(m.field(kAnimParam), 2);
        EXPECT_EQ(m.field(kY), 0x40);
        m.runs(4);
        EXPECT_EQ(m.field(kY), c.angle == 0x10 ? 0x49 : 0x40) << int(c.py);
        EXPECT_EQ(m.field(kX), c.angle == 0x18 ? 0x47 : 0x50) << int(c.py);
        m.write(kCollisionMap, std::vector<uint8_t>(0x100, 0xFF));
        m.run();
        EXPECT_TRUE(m.gone()) << int(c.py);
    }
}

// A maker in state 0x0E ends each linked record before anything else of the
// run; the unlinked split pieces read 0x0004 and carry on.
TEST(LinkedShots, EndWithTheirMaker) {
    for (uint8_t sub : {0, 1, 2}) {
        for (int started : {0, 1}) {
            Machine m(sub);
            if (started) m.run();
            m.write(uint16_t(kMaker + 4), {0x0E});
            m.run();
            EXPECT_TRUE(m.gone()) << int(sub) << started;
        }
    }
    Machine m(1, false);
    m.field(kParam, 1);
    m.write(uint16_t(kMaker + 4), {0x0E});
    m.run();
    EXPECT_FALSE(m.gone());
    EXPECT_EQ(m.field(kState), 3);
}

}  // namespace
