// The volley projectile: the hit path by collision type; each pattern's
// set-up with the speed its maker's health gives; the pair's second shot;
// the flight that a wall ends and the homing shot that crosses it; the
// lobbed charge from the target point through the burst to the ring of
// six.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD5;
constexpr uint16_t kHandler = 0x6A5D, kAngleToPlayer = 0x1E52, kMakerHealth = 0xD5A9, kCollisionMap = 0xCE00;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kCounter = 0x06, kCounter2 = 0x07,
    kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kRelated = 0x16, kRelatedPage = 0x17,
    kRelated2 = 0x18, kRelated2Page = 0x19, kDrawFlags = 0x1A, kAttributesBase = 0x1B, kAttributes = 0x1C,
    kAnimParam = 0x21, kCollisionResult = 0x2A, kLocal30 = 0x30, kLocal31 = 0x31,
};

uint16_t at(uint8_t page, uint8_t offset) { return uint16_t(page << 8 | offset); }

class Machine : public gbx::Machine {
public:
    Machine(uint8_t sub_id, uint8_t param = 0, uint8_t health = 0x20) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
        // Pictures 0 and 1: one frame each, in a loop.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x3A), {0x00, 0x7D});
        put_rom(0x15, 0x7D00, {0x10, 0x7D, 0x20, 0x7D});
        put_rom(0x15, 0x7D10, {4, 0, 0, 0xFF, 0xFC});
        put_rom(0x15, 0x7D20, {4, 2, 0, 0xFF, 0xFC});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x3A), {0xA0, 0x7D});
        put_rom(0x15, 0x7DA0, {0x00, 0x50, 0x10, 0x50});
        write(at(kMakerPage, 0x80), {1});
        write(kMakerHealth, {health});
        put(kPage, sub_id, param);
        field(kY, 0x60);
        field(kX, 0x58);
        field(kZ, 0xF8);
        write(0xFFAE, {0x20});
        write(0xFFAF, {0x90});
        watch("func_28cf");
    }
    // A fresh record of id 0x3A as its makers leave it, picture 0 started.
    void put(uint8_t page, uint8_t sub_id, uint8_t param) {
        write(at(page, 0xC0), std::vector<uint8_t>(0x40, 0));
        write(at(page, 0xC0), {1, 0x3A, sub_id, param});
        write(at(page, 0xC0 + kRelated), {0x80, kMakerPage});
        write(at(page, 0xC0 + kAttributesBase), {0x04, 0x04});
        regs(0, 0, 0, page, 0, 0, 0);
        const auto r = call(0x28CF);
        EXPECT_TRUE(r.ok) << r.failure;
    }
    void field(Field f, uint8_t v) { write(at(kPage, uint8_t(0xC0 + f)), {v}); }
    uint8_t field(Field f) const { return read(at(kPage, uint8_t(0xC0 + f))); }
    uint8_t field(uint8_t page, Field f) const { return read(at(page, uint8_t(0xC0 + f))); }
    // The picture started by this run (-1: none).
    int run(uint8_t status = 0, uint8_t page = kPage) {
        write(0xFFAD, {page});
        regs(status, 0, status, page, 0xC1, 0x6A, 0x5D);
        flags(status == 0, false, false, false);
        const auto r = call(kHandler);
        EXPECT_TRUE(r.ok) << r.failure;
        write(0xFFAD, {kPage});
        const auto started = calls_of("func_28cf");
        return started.empty() ? -1 : started.back().a;
    }
    uint8_t angle_to_player() {
        regs(0, 0, 0, kPage, 0, 0, 0);
        const auto r = call(kAngleToPlayer);
        EXPECT_TRUE(r.ok) << r.failure;
        return translated()->a;
    }
    bool gone(uint8_t page = kPage) const {
        return bytes(at(page, 0xC0), 0x40) == std::vector<uint8_t>(0x40, 0);
    }
    // Pages of enabled secondary records other than ours.
    std::vector<uint8_t> others() const {
        std::vector<uint8_t> pages;
        for (int p = 0xD0; p <= 0xDF; p++)
            if (p != kPage && read(at(uint8_t(p), 0xC0))) pages.push_back(uint8_t(p));
        return pages;
    }
    // Pages of enabled scripted records.
    std::vector<uint8_t> effects() const {
        std::vector<uint8_t> pages;
        for (int p = 0xD2; p <= 0xDF; p++)
            if (read(at(uint8_t(p), 0x40))) pages.push_back(uint8_t(p));
        return pages;
    }
    void fill_secondary(int free_left) {
        for (int p = 0xD0; p <= 0xDF; p++)
            if (p != kPage && p - 0xD0 >= free_left + (p > kPage ? 1 : 0)) write(at(uint8_t(p), 0xC0), {1});
    }
};

// Types 0-3 delete silently, 4 and up leave a burst (scripted id 5,
// sub_id 0, at y, x and z), also from a charge hidden at its burst point,
// or nothing when no scripted record is free. Health 0 reads the type too.
TEST(Volley, HitPath) {
    struct Case {
        uint8_t sub_id, state, status, result;
        bool burst, full = false;
    } cases[] = {{0, 1, 1, 0x80, false}, {0, 1, 1, 0x83, false}, {0, 1, 1, 0x84, true}, {0, 1, 1, 0xFF, true},
                 {3, 1, 2, 0x05, true},  {1, 1, 2, 0x00, false}, {2, 2, 1, 0x90, true}, {0, 1, 1, 0x84, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.result) + 256 * k.sub_id);
        Machine m(k.sub_id);
        m.field(kState, k.state);
        m.field(kCounter, 0x40);
        m.field(kCollisionResult, k.result);
        if (k.full)
            for (int p = 0xD2; p <= 0xDF; p++) m.write(at(uint8_t(p), 0x40), {1});
        m.run(k.status);
        EXPECT_TRUE(m.gone());
        EXPECT_TRUE(m.others().empty());
        if (k.full) continue;
        const std::vector<uint8_t> fx = m.effects();
        ASSERT_EQ(fx.size(), k.burst ? 1u : 0u);
        if (k.burst) {
            EXPECT_EQ(m.bytes(at(fx[0], 0x40), 16),
                      (std::vector<uint8_t>{1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x60, 0, 0x58, 0, 0xF8}));
        }
    }
}

// The first run of each pattern (a ring shot is param 1 of pattern 2):
// state, where it starts (y + z, z 0, but for a ring shot), the palette,
// the angle (to the player or kept), the priority, and the speed by the
// maker's health as it is now, a deleted maker reading 0.
TEST(Volley, SetUpAndSpeeds) {
    struct Pattern {
        uint8_t sub_id, param, state, attributes, draw;
        bool aimed, moved_up;
        uint8_t speeds[4];  // health 0x10+, 0x0A-0x0F, below, maker gone
    } patterns[] = {
        {0, 0, 1, 0x04, 0x80, true, true, {0x3C, 0x5A, 0x78, 0x78}},
        {1, 0, 1, 0x04, 0x80, true, true, {0x1E, 0x2D, 0x3C, 0x3C}},
        {1, 1, 1, 0x04, 0x80, false, true, {0x1E, 0x2D, 0x3C, 0x3C}},
        {2, 0, 1, 0x03, 0x80, false, true, {0x19, 0x2D, 0x41, 0x41}},
        {2, 1, 3, 0x03, 0x82, false, false, {0x3C, 0x5A, 0x78, 0x78}},
        {3, 0, 1, 0x02, 0x80, true, true, {0x1E, 0x2D, 0x3C, 0x3C}},
    };
    const uint8_t healths[] = {0x10, 0x0F, 0x0A, 0x09, 0x00};
    const int column[] = {0, 1, 1, 2, 3};
    for (const Pattern& p : patterns) {
        for (int h = 0; h < 5; h++) {
            SCOPED_TRACE(int(p.sub_id) * 16 + p.param);
            SCOPED_TRACE(int(healths[h]) + 256 * (h == 4));
            Machine m(p.sub_id, p.param, healths[h]);
            if (h == 4) m.write(at(kMakerPage, 0x80), std::vector<uint8_t>(0x40, 0));
            m.field(kAngle, 0x07);
            m.fill_secondary(0);
            m.field(kY, 0x58);
            const uint8_t want = m.angle_to_player();
            m.field(kY, 0x60);
            m.run();
            EXPECT_EQ(m.field(kState), p.state);
            EXPECT_EQ(m.field(kY), p.moved_up ? 0x58 : 0x60);
            EXPECT_EQ(m.field(kZ), p.moved_up ? 0x00 : 0xF8);
            EXPECT_EQ(m.field(kAttributes), p.attributes);
            EXPECT_EQ(m.field(kAttributesBase), p.attributes);
            EXPECT_EQ(m.field(kAngle), p.aimed ? want : 0x07);
            EXPECT_EQ(m.field(kDrawFlags), p.draw);
            EXPECT_EQ(m.field(kSpeed), p.speeds[column[h]]);
            if (p.sub_id == 3) {
                EXPECT_EQ(m.field(kCounter), 0xF0);
                EXPECT_EQ(m.field(kCounter2), 7);
            }
            if (p.sub_id == 2 && p.param == 0) {
                EXPECT_EQ(m.field(kLocal30), 0x20);
                EXPECT_EQ(m.field(kLocal31), 0x90);
            }
        }
    }
}

// The pair: the second shot two steps anticlockwise of the aimed one
// (wrapping below 0), on the first free page, with the maker, the start
// point after the lift and param 1; it keeps its angle and makes none
// itself. No free record: the aimed shot goes alone.
TEST(Volley, PairsSecondShot) {
    struct Case {
        int aimed;      // the angle to the player wanted (-1: any)
        int free_left;
    } cases[] = {{-1, 16}, {0, 16}, {1, 1}, {-1, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.aimed * 100 + k.free_left);
        Machine m(1);
        if (k.aimed >= 0) {
            // A player spot above the start point that gives that angle.
            m.field(kY, 0x58);
            m.write(0xFFAE, {0x10});
            int x = 0x58;
            for (; x < 0x100; x++) {
                m.write(0xFFAF, {uint8_t(x)});
                if (m.angle_to_player() == k.aimed) break;
            }
            ASSERT_LT(x, 0x100);
            m.field(kY, 0x60);
        }
        m.fill_secondary(k.free_left);
        const std::vector<uint8_t> before = m.others();
        m.run();
        const uint8_t aimed = m.field(kAngle);
        const std::vector<uint8_t> after = m.others();
        if (!k.free_left) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(m.bytes(0xC0C0, 0x40), std::vector<uint8_t>(0x40, 0));
            continue;
        }
        if (k.aimed >= 0) { EXPECT_EQ(aimed, k.aimed); }
        ASSERT_EQ(after.size(), before.size() + 1);
        const uint8_t copy = 0xD0;
        std::vector<uint8_t> want(0x40, 0);
        want[kEnabled] = 1;
        want[kId] = 0x3A;
        want[kSubId] = 1;
        want[kParam] = 1;
        want[kAngle] = uint8_t((aimed - 2) & 0x1F);
        want[kY] = 0x58;
        want[kX] = 0x58;
        want[kRelated] = 0x80;
        want[kRelatedPage] = kMakerPage;
        EXPECT_EQ(m.bytes(at(copy, 0xC0), 0x40), want);
        // The copy's own first run.
        m.run(0, copy);
        EXPECT_EQ(m.field(copy, kState), 1);
        EXPECT_EQ(m.field(copy, kAngle), want[kAngle]);
        EXPECT_EQ(m.field(copy, kSpeed), 0x1E);
        EXPECT_EQ(m.others().size(), after.size());
    }
}

// Straight and paired shots end on the run whose cell ahead holds 0xFF,
// before moving; the homing shot crosses it. The homing shot turns one step
// toward the player on every seventh run and bursts on the 240th.
TEST(Volley, WallsAndHoming) {
    for (uint8_t sub_id : {0, 1, 3}) {
        SCOPED_TRACE(int(sub_id));
        Machine m(sub_id);
        m.fill_secondary(0);
        m.write(0xFFAE, {0x58});
        m.write(0xFFAF, {0xE8});
        m.write(uint16_t(kCollisionMap + 0x5C), {0xFF});
        m.run();
        EXPECT_EQ(m.field(kAngle), 8);
        m.field(kX, 0xA8);
        for (int run = 1; run < 60 && !m.gone(); run++) {
            const uint8_t x = m.field(kX);
            m.run();
            if (sub_id != 3 && uint8_t(x + 4) >= 0xC0) {
                EXPECT_TRUE(m.gone());
                break;
            }
            EXPECT_GE(m.field(kX), x);
            EXPECT_LE(m.field(kX), x + 2);
        }
        if (sub_id != 3) {
            EXPECT_TRUE(m.gone());
            EXPECT_TRUE(m.effects().empty());
        } else {
            EXPECT_FALSE(m.gone());
            EXPECT_GT(m.field(kX), 0xD0);
        }
    }
    Machine m(3);
    m.run();
    // The player behind the shot: each turn goes clockwise one step.
    m.field(kAngle, 0);
    m.field(kY, 0x40);
    m.field(kX, 0x50);
    m.write(0xFFAE, {0x90});
    m.write(0xFFAF, {0x50});
    m.field(kSpeed, 0);
    uint8_t angle = 0;
    int run = 1;
    for (; run <= 250 && !m.gone(); run++) {
        SCOPED_TRACE(run);
        m.run(0);
        if (m.gone()) break;
        if (run % 7 == 0 && angle < 16) angle++;
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kCounter), 240 - run);
    }
    EXPECT_EQ(run, 240);
    const std::vector<uint8_t> fx = m.effects();
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(m.read(at(fx[0], 0x41)), 5);
}

// The target point holds within 2 pixels on each axis as bytes.
TEST(Volley, TargetPoint) {
    struct Case {
        int dy, dx;
        bool there;
    } cases[] = {{2, 2, true}, {-2, -2, true}, {0, 0, true}, {3, 0, false}, {-3, 0, false}, {0, 3, false},
                 {0, -3, false}, {2, -3, false}, {-2, 3, false}};
    // One target whose box wraps round 0 on both axes, one that does not.
    const uint8_t targets[][2] = {{0x01, 0xFF}, {0x40, 0x40}};
    for (const auto& t : targets) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.dy * 16 + k.dx);
            SCOPED_TRACE(int(t[0]));
            Machine m(2);
            m.field(kState, 1);
            m.field(kLocal30, t[0]);
            m.field(kLocal31, t[1]);
            m.field(kY, uint8_t(t[0] + k.dy));
            m.field(kX, uint8_t(t[1] + k.dx));
            m.field(kSpeed, 0x28);
            m.field(kDrawFlags, 0x80);
            m.run();
            EXPECT_EQ(m.field(kState), k.there ? 2 : 1);
            EXPECT_EQ(m.field(kDrawFlags), k.there ? 0x00 : 0x80);
            if (k.there) {
                EXPECT_EQ(m.hram(0xFF8F), uint8_t(t[0] + k.dy));
                EXPECT_EQ(m.hram(0xFF8E), uint8_t(t[1] + k.dx));
            }
            EXPECT_EQ(m.effects().size(), k.there ? 1u : 0u);
        }
    }
}

// The charge flies through a wall to where the player stood, waits there
// visible while no scripted record is free, bursts (id 5, sub_id 2), hides
// until the burst's picture ends and until five records are free, then
// sends the ring: five copies, last angle of the table first, and itself
// at 0x1D, all at the speed the maker's health gives now.
TEST(Volley, LobbedCharge) {
    Machine m(2);
    m.run();
    EXPECT_EQ(m.field(kSpeed), 0x19);
    m.write(0xFFAE, {0x80});
    m.write(0xFFAF, {0x10});
    // No wall stops it on the way.
    m.write(uint16_t(kCollisionMap + 0x30), std::vector<uint8_t>(0x20, 0xFF));
    for (int p = 0xD2; p <= 0xDF; p++) m.write(at(uint8_t(p), 0x40), {1});
    int run = 0;
    for (; run < 200; run++) {
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        if (uint8_t(m.field(kY) - 0x20 + 2) < 5 && uint8_t(m.field(kX) - 0x90 + 2) < 5) break;
    }
    ASSERT_LT(run, 200);
    EXPECT_GT(run, 80);
    const uint8_t y = m.field(kY), x = m.field(kX);
    for (int wait = 0; wait < 3; wait++) {
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.field(kY), y);
        EXPECT_EQ(m.field(kX), x);
    }
    m.write(at(0xD7, 0x40), {0});
    m.run();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
    EXPECT_EQ(m.field(kRelated2), 0x40);
    EXPECT_EQ(m.field(kRelated2Page), 0xD7);
    EXPECT_EQ(m.bytes(at(0xD7, 0x40), 16),
              (std::vector<uint8_t>{1, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, y, 0, x, 0, 0}));
    // The burst's picture goes on; then it ends while four are free.
    m.write(at(0xD7, 0x40 + kAnimParam), {0x7F});
    m.run();
    m.write(at(0xD7, 0x40 + kAnimParam), {0x80});
    m.fill_secondary(4);
    m.run();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.others().size(), 11u);
    m.write(kMakerHealth, {0x0C});
    m.write(at(0xD5, 0xC0), {0});
    EXPECT_EQ(m.run(), 1);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kAngle), 0x1D);
    EXPECT_EQ(m.field(kSpeed), 0x5A);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    const uint8_t pages[] = {0xD0, 0xD1, 0xD2, 0xD4, 0xD5};
    const uint8_t angles[] = {0x18, 0x13, 0x0D, 0x08, 0x03};
    EXPECT_EQ(m.others().size(), 15u);
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        std::vector<uint8_t> want(0x40, 0);
        want[kEnabled] = 1;
        want[kId] = 0x3A;
        want[kSubId] = 2;
        want[kParam] = 1;
        want[kAngle] = angles[i];
        want[kY] = y;
        want[kX] = x;
        want[kRelated] = 0x80;
        want[kRelatedPage] = kMakerPage;
        EXPECT_EQ(m.bytes(at(pages[i], 0xC0), 0x40), want);
    }
    // A ring shot flies at once and stops at a wall ahead.
    m.put(0xD0, 2, 1);
    m.write(at(0xD0, 0xC0 + kAngle), {0x18});
    m.write(at(0xD0, 0xC0 + kY), {0x80});
    m.write(at(0xD0, 0xC0 + kX), {0x48});
    m.run(0, 0xD0);
    EXPECT_EQ(m.field(0xD0, kSpeed), 0x5A);
    m.write(uint16_t(kCollisionMap + 0x84), {0xFF});
    m.run(0, 0xD0);
    EXPECT_TRUE(m.gone(0xD0));
}

// The aimed shot is aimed once: its next frame flies on at the angle it
// was given, wherever the player has gone.
TEST(Volley, AimedOnce) {
    Machine m(0);
    m.run();
    const uint8_t angle = m.field(kAngle), speed = m.field(kSpeed);
    m.write(0xFFAE, {0x90});
    m.write(0xFFAF, {0x20});
    const uint8_t y = m.field(kY);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kAngle), angle);
    EXPECT_EQ(m.field(kSpeed), speed);
    EXPECT_NE(m.field(kY), y);
}

// A sub_id past the four patterns (none is ever made) runs nothing and
// ends the frame at once, with the page the loop goes on from; the words
// after the table are never taken for a pattern. The pattern is counted
// without bit 7, which the jump drops: 0x84 is past the table as 4 is.
TEST(Volley, PatternPastTheTableRunsNothing) {
    for (uint8_t sub_id : {4, 5, 0x84, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Machine m(sub_id);
        const auto before = m.bytes(0xC000, 0x2000);
        EXPECT_EQ(m.run(), -1);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
        EXPECT_EQ(m.translated()->sp, kStack);
        EXPECT_EQ(m.translated()->d, kPage);
    }
}

// A sub_id with bit 7 runs the pattern of its low bits, as the game's jump
// does: frame by frame the same pictures and memory, the sub_id byte aside.
TEST(Volley, SubIdWithBitSevenRunsItsPattern) {
    const uint16_t sub_id_at = uint16_t(at(kPage, uint8_t(0xC0 + kSubId)) - 0xC000);
    for (uint8_t pattern = 0; pattern < 4; pattern++) {
        SCOPED_TRACE(int(pattern));
        Machine plain(pattern), marked(uint8_t(pattern | 0x80));
        for (int frame = 0; frame < 4; frame++) {
            EXPECT_EQ(marked.run(), plain.run()) << frame;
            EXPECT_EQ(marked.field(kState), plain.field(kState)) << frame;
            auto bytes = marked.bytes(0xC000, 0x2000);
            EXPECT_EQ(bytes[sub_id_at], pattern | 0x80);
            bytes[sub_id_at] = pattern;
            EXPECT_EQ(bytes, plain.bytes(0xC000, 0x2000)) << frame;
        }
        EXPECT_NE(plain.field(kState), 0);
    }
}

}  // namespace
