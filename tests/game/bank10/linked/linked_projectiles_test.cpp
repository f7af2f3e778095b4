// Id 0x51: the flash (its flicker and 64-run life), the bolt (its wait, the
// launch at the controlled character, trail pieces on every eighth run and
// with a spent counter every run, the wall's impact and shake), the trail
// pieces (shape by angle, end with the animation) and the link to a maker
// that ends every linked record.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_linked_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD6;
constexpr uint16_t kRecord = 0xD3C0, kEntry = 0x5BCD, kMaker = 0xD680, kFirstFree = 0xD0C0, kCollisionMap = 0xCE00,
                   kShake = 0xCD18, kSoundQueue = 0xC0A0, kSoundIndex = 0xFFB3, kScripted = 0xD240, kPlayerY = 0xD00B, kPlayerX = 0xD00D;

constexpr Field kAttrBase = Field(0x1B);
constexpr Field kAttr = Field(0x1C);

class Machine : public SecondaryMachine {
public:
    Machine(uint8_t sub_id, bool linked = true) : SecondaryMachine(gbx_test_image(), kPage) {
        // Animations 0-4: three 4-frame entries with param k, then one whose
        // param has bit 7 set, then a jump back to the start.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x51), {0x00, 0x7C});
        std::vector<uint8_t> list;
        for (int k = 0; k < 5; k++) {
            const uint16_t at = uint16_t(0x7C20 + 0x10 * k);
            list.push_back(uint8_t(at));
            list.push_back(uint8_t(at >> 8));
            put_rom(0x15, at, {4, 0, uint8_t(k), 4, 0, uint8_t(k), 4, 0, uint8_t(k), 4, 0, 0xFF, 0xFF, 0xF4});
        }
        put_rom(0x15, 0x7C00, list);
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x51), {0x00, 0x7E});
        put_rom(0x15, 0x7E00, std::vector<uint8_t>(0x10, 0x12));
        field(kEnabled, 1);
        field(kId, 0x51);
        field(kSubId, sub_id);
        field(kY, 0x40);
        field(kX, 0x50);
        field(kZ, 0xF8);
        field(kTileBase, 0x20);
        if (linked) write(uint16_t(kRecord + kRelated), {0x80, kMakerPage});
        write(kMaker, {1, 0x04, 0, 0, 0x05});
        write(kPlayerY, {0x40});
        write(kPlayerX, {0x50});
        write(kSoundIndex, {0xA0});
    }
    bool gone() const { return field(kId) == 0; }
    void run() {
        regs(0, 0x10, 0, kPage, 0xC1, uint8_t(kEntry >> 8), uint8_t(kEntry));  // as the loop leaves them
        flags(true, false, false, false);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    int runs_until_gone(int limit) {
        for (int i = 1; i <= limit; i++) {
            run();
            if (gone()) return i;
        }
        return 0;
    }
};

// One sound at the start only.
TEST(LinkedFlash, FlickersAndEndsOnItsSixtyFourthRun) {
    Machine m(0);
    for (int run = 1; run < 64; run++) {
        m.run();
        ASSERT_FALSE(m.gone()) << run;
        EXPECT_EQ(m.field(kState), 1) << run;
        EXPECT_EQ(m.hram(kSoundIndex), 0xA1) << run;
        EXPECT_EQ(m.read(kSoundQueue), 0x5C) << run;
        EXPECT_EQ(m.field(kDrawFlags), run % 2 ? 0x82 : 0x02) << run;
        EXPECT_EQ(m.field(kCounter), 0x40 - run) << run;
    }
    EXPECT_EQ(m.field(kDamage), 0xF0);
    m.run();
    EXPECT_TRUE(m.gone());
}

// 0x18 runs waiting, the launch undoing the offset of its making and
// aiming at the character, then 4 pixels a run straight at it.
TEST(LinkedBolt, WaitsThenFliesAtTheCharacter) {
    struct Case {
        uint8_t py, px, angle;
        int dy, dx;
    } cases[] = {{0xA0, 0x40, 0x10, 4, 0}, {0x48, 0x10, 0x18, 0, -4}, {0x10, 0x40, 0x00, -4, 0}};
    for (const auto& c : cases) {
        Machine m(1);
        m.write(kPlayerY, {c.py});
        m.write(kPlayerX, {c.px});
        m.run();
        EXPECT_EQ(m.field(kTileBase), 0x2E);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kAnimParam), 4);
        for (int run = 2; run <= 0x18; run++) {
            m.run();
            ASSERT_EQ(m.field(kState), 1) << run;
        }
        m.run();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kCounter), 0xFF);
        EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
        EXPECT_EQ(m.field(kAttrBase), 5);
        EXPECT_EQ(m.field(kAttr), 5);
        EXPECT_EQ(m.field(kY), 0x48);
        EXPECT_EQ(m.field(kX), 0x40);
        EXPECT_EQ(m.field(kAngle), c.angle) << int(c.py);
        const uint8_t frames = m.field(kAnimCounter);
        m.run();
        EXPECT_EQ(m.field(kY), 0x48 + c.dy) << int(c.py);
        EXPECT_EQ(m.field(kX), 0x40 + c.dx) << int(c.py);
        EXPECT_EQ(m.field(kAnimCounter), uint8_t(frames - 1)) << int(c.py);
        EXPECT_EQ(m.field(kRadiusY), 0) << int(c.py);
    }
}

// Trail pieces on the 7th run of the flight and every 8th after; with the
// counter spent, on every run; none when no record is free.
TEST(LinkedBolt, LeavesTrailPieces) {
    Machine m(1);
    m.write(kPlayerY, {0xA0});
    m.write(kPlayerX, {0x40});
    for (int run = 0; run < 0x19; run++) m.run();
    std::vector<int> made;
    for (int run = 1; run <= 16; run++) {
        m.run();
        if (m.read(uint16_t(kFirstFree + kId)) != 0) {
            made.push_back(run);
            EXPECT_EQ(m.read(uint16_t(kFirstFree + kSubId)), 2);
            EXPECT_EQ(m.read(uint16_t(kFirstFree + kAngle)), 0x10);
            EXPECT_EQ(m.read(uint16_t(kFirstFree + kX)), m.field(kX));
            EXPECT_EQ(m.read(uint16_t(kFirstFree + kZ)), 0xF8);
            m.write(kFirstFree, std::vector<uint8_t>(0x40, 0));
        }
    }
    EXPECT_EQ(made, (std::vector<int>{7, 15}));
    m.field(kCounter, 1);
    m.run();
    m.run();
    EXPECT_EQ(m.read(uint16_t(kFirstFree + 0x40 * 1 + kId)) | m.read(uint16_t(kFirstFree + kId)), 0x51);
    EXPECT_EQ(m.field(kCounter), 0);
    // Every record taken: nothing is written anywhere.
    for (uint16_t a = kFirstFree; a < 0xE000; a += 0x100)
        if (a != kRecord) {
            m.write(a, std::vector<uint8_t>(0x40, 0));
            m.write(a, {1});
        }
    std::vector<uint8_t> before;
    for (uint32_t a = 0xC000; a < 0xE000; a++) before.push_back(m.read(uint16_t(a)));
    const uint8_t y = m.field(kY);
    m.run();
    EXPECT_EQ(m.field(kY), uint8_t(y + 4));
    for (uint32_t a = 0xC000; a < 0xE000; a++)
        if (a < kRecord || a >= kRecord + 0x40) { ASSERT_EQ(m.read(uint16_t(a)), before[a - 0xC000]) << a; }
    EXPECT_EQ(m.field(kId), 0x51);
    EXPECT_EQ(m.field(kSubId), 1);
}

// A blocked cell: an impact object and a shake when a record is free, the
// bolt gone either way.
TEST(LinkedBolt, EndsAtAWall) {
    for (bool room : {true, false}) {
        Machine m(1);
        m.write(kPlayerY, {0xA0});
        m.write(kPlayerX, {0x40});
        for (int run = 0; run < 0x19; run++) m.run();
        m.write(uint16_t(kCollisionMap + 0x44), {0xFF});
        if (!room)
            for (uint16_t a = 0xD240; a <= 0xDF40; a += 0x100) m.write(a, {1});
        m.run();
        EXPECT_TRUE(m.gone()) << room;
        EXPECT_EQ(m.read(kShake), room ? 0x3C : 0) << room;
        EXPECT_EQ(m.read(uint16_t(kShake + 1)), room ? 0x3C : 0) << room;
        if (room) { EXPECT_EQ(m.read(uint16_t(kScripted + kId)), 0x56); }
    }
}

// Shape by angle; flicker from visible; gone in the 14th run, when the
// animation reaches its marked entry. Unlinked, so the link test spares it.
TEST(LinkedTrail, ShapeByAngleAndEnd) {
    struct Case {
        uint8_t angle, anim, ry, rx;
    } cases[] = {{0x00, 1, 8, 10}, {0x0B, 1, 8, 10}, {0x0C, 2, 10, 10}, {0x0D, 2, 10, 10}, {0x18, 2, 10, 10},
                 {0x19, 3, 8, 10}, {0x1A, 3, 8, 10}, {0x1F, 3, 8, 10}};
    for (const auto& c : cases) {
        Machine m(2, false);
        m.field(kAngle, c.angle);
        m.run();
        EXPECT_EQ(m.field(kAnimParam), c.anim) << int(c.angle);
        EXPECT_EQ(m.field(kRadiusY), c.ry) << int(c.angle);
        EXPECT_EQ(m.field(kRadiusX), c.rx) << int(c.angle);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
        m.run();
        EXPECT_EQ(m.field(kDrawFlags), 0x03);
        EXPECT_EQ(m.runs_until_gone(20), 12) << int(c.angle);
    }
}

// A maker in state 0x0E ends the record before anything else of the run.
TEST(LinkedProjectiles, EndWithTheirMaker) {
    for (uint8_t sub : {0, 1, 2}) {
        for (int started : {0, 1}) {
            Machine m(sub);
            if (started) m.run();
            m.write(uint16_t(kMaker + 4), {0x0E});
            m.run();
            EXPECT_TRUE(m.gone()) << int(sub) << started;
            EXPECT_EQ(m.read(kFirstFree + kId), 0);
        }
    }
}

// The wait's end undoes the offset with 8-bit wrap-around: y + 8 past
// 0xFF, then x - 0x10.
TEST(LinkedBolt, OffsetUndoneAcrossTheTop) {
    Machine m(1);
    m.field(kState, 1);
    m.field(kCounter, 1);
    m.field(kY, 0xFC);
    m.run();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kY), 0x04);
    EXPECT_EQ(m.field(kX), 0x40);
}

// Only bit 7 of the animation's parameter ends a trail piece.
TEST(LinkedTrail, EndsOnBit7Alone) {
    Machine m(2, false);
    m.put_rom(0x15, 0x7C30, {4, 0, 0x40, 4, 0, 0x7F, 4, 0, 0x40, 4, 0, 0xFF, 0xFF, 0xF4});
    m.field(kAngle, 0x00);
    m.run();
    EXPECT_EQ(m.field(kAnimParam), 0x40);
    EXPECT_EQ(m.runs_until_gone(20), 13);  // the marked entry's run, as with the plain animation
}

}  // namespace
