// Id 0x0D, the crawler: its set-up and place, the scan of the hittable
// records, the way ahead in both kinds of room, the aim, the pause and the
// charge, and its fuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player_side_image.h"
#include "runtime/gb_context.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xD8;
constexpr uint16_t kCollisionMap = 0xCE00;
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kState = 0x04, kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08,
    kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kBaseSpeed = 0x11, kSpeedZ = 0x14,
    kTarget = 0x18, kDrawFlags = 0x1A, kAnimParam = 0x21, kFlags = 0x24, kRadiusY = 0x26, kRadiusX = 0x27,
    kHealth = 0x29, kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33, kLocal34 = 0x34,
};

class Machine : public gbx::Machine {
public:
    explicit Machine(bool side_view = false) : gbx::Machine(gbx_test_image()) {
        sp(0xCFF0);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(1, uint16_t(kPage << 8), {0x03, 0x0D});
        put_wram(0, 0xC6C5, {0xFF});
        put_wram(0, 0xCC50, {uint8_t(side_view ? 0x20 : 0x00)});
        put_wram(0, 0xCC4F, {0x00});
        put_wram(0, 0xCC49, {0x00});
        put_wram(0, 0xCC00, {0x01});
        put_wram(0, 0xCCA0, {0xA0, 0xF8});
        put_wram(0, 0xCF00, Bytes(0xC0, 0x00));
        put_wram(0, kCollisionMap, Bytes(0xB0, 0x00));
        write(0xFFAC, {0x00, kPage});
        // Animations 0-6 of id 0x0D: long single frames whose parameter is
        // the animation's number, so the one started shows.
        put_rom(7, uint16_t(0x6401 + 2 * 0x0D), {0x00, 0x65});
        Bytes list, frames;
        for (uint8_t n = 0; n < 7; n++) {
            list.push_back(uint8_t(0x20 + 3 * n)), list.push_back(0x65);
            frames.insert(frames.end(), {0xF0, 0x00, uint8_t(0x10 + n)});
        }
        put_rom(7, 0x6500, list);
        put_rom(7, 0x6520, frames);
        // The byte-pair list of speeds and their slower ones.
        Bytes pairs;
        for (int k = 1; k <= 24; k++) pairs.push_back(uint8_t(5 * k)), pairs.push_back(uint8_t(5 * (k / 2)));
        pairs.push_back(0);
        put_rom(7, 0x6270, pairs);
        // Angles by octant and grade, as the home bank's angle routine reads them.
        put_rom(0, 0x246D, {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4,
                            4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 0, 0});
        map_game_bank(7);
    }
    uint8_t field(uint8_t offset) const { return wram(1, uint16_t(kPage << 8 | offset), 1)[0]; }
    void set(uint8_t offset, const Bytes& b) { put_wram(1, uint16_t(kPage << 8 | offset), b); }
    void cell(uint8_t y, uint8_t x, uint8_t byte) { put_wram(0, uint16_t(kCollisionMap | (y & 0xF0) | x >> 4), {byte}); }
    // A hittable record on page p.
    void hittable(uint8_t p, uint8_t id, uint8_t y, uint8_t x, bool visible = true, uint8_t health = 1) {
        put_wram(1, uint16_t(p << 8 | 0x80), {0x01, id});
        put_wram(1, uint16_t(p << 8 | 0x8B), {y, 0, x});
        put_wram(1, uint16_t(p << 8 | 0x9A), {uint8_t(visible ? 0x80 : 0x00)});
        put_wram(1, uint16_t(p << 8 | 0xA6), {0x04, 0x04, 0x00, health});
    }
    bool run(const std::string& entry, uint8_t e = 0x01) {
        regs(0, 0, 0, kPage, e, 0, 0);
        gbx::Result r = call(address(entry));
        EXPECT_TRUE(r.ok) << entry << ": " << r.failure;
        return r.ok;
    }
    bool z() const { return translated()->f_z; }
    bool gone() const { return wram(1, uint16_t(kPage << 8), 0x40) == Bytes(0x40, 0); }
    // The angle routine's answer from the crawler to (y, x).
    uint8_t angle_to(uint8_t y, uint8_t x) {
        regs(0, y, x, kPage, 0, 0, 0);
        EXPECT_TRUE(call(address("func_1e62")).ok);
        return translated()->a;
    }
};

// The set-up run: one from the count (none below 0), the scan's first
// page and size, the fuse, the facing and the place in front of the
// controlled character, or on it where that cell is 0x0F; where height
// lies in y it never starts up or down.
TEST(Crawler, SetUpAndPlace) {
    struct Case {
        const char* what;
        bool side_view;
        uint8_t group, facing, cell_byte, count;
        uint8_t y, x, angle, count_after;
    } cases[] = {
        {"facing up", false, 0, 0, 0x00, 0x12, 0x44, 0x60, 0x00, 0x11},
        {"facing right", false, 0, 1, 0x00, 0x10, 0x52, 0x6C, 0x08, 0x09},
        {"facing down", false, 5, 2, 0x00, 0x01, 0x5C, 0x60, 0x10, 0x00},
        {"facing left, the count at 0 stays", false, 0, 3, 0x00, 0x00, 0x52, 0x54, 0x18, 0x00},
        {"group 6 facing up: on the character", false, 6, 0, 0x00, 0x05, 0x50, 0x60, 0x00, 0x04},
        {"group 7 facing left", false, 7, 3, 0x00, 0x05, 0x52, 0x54, 0x18, 0x04},
        {"group 6 facing right", false, 6, 1, 0x00, 0x05, 0x52, 0x6C, 0x08, 0x04},
        {"group 6 facing down: on the character", false, 6, 2, 0x00, 0x05, 0x50, 0x60, 0x10, 0x04},
        {"a 0x0F cell in front", false, 0, 1, 0x0F, 0x05, 0x50, 0x60, 0x08, 0x04},
        {"another cell byte in front", false, 0, 1, 0x10, 0x05, 0x52, 0x6C, 0x08, 0x04},
        {"height in y, facing up: right", true, 0, 0, 0x00, 0x05, 0x44, 0x60, 0x08, 0x04},
        {"height in y, facing down: left", true, 0, 2, 0x00, 0x05, 0x5C, 0x60, 0x18, 0x04},
        {"height in y, facing left", true, 0, 3, 0x00, 0x05, 0x52, 0x54, 0x18, 0x04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(c.side_view);
        m.put_wram(0, 0xCC49, {c.group});
        m.put_wram(0, 0xC6AD, {c.count});
        m.put_wram(1, 0xD008, {c.facing, 0, 0, 0x50, 0, 0x60});
        m.set(kDirection, {c.facing, 0, 0, 0x50, 0, 0x60});
        uint8_t fy = uint8_t(0x50 + (c.facing == 0 ? -12 : c.facing == 2 ? 12 : 2));
        uint8_t fx = uint8_t(0x60 + (c.facing == 1 ? 12 : c.facing == 3 ? -12 : 0));
        if (c.group < 6 || c.facing & 1) m.cell(fy, fx, c.cell_byte);
        ASSERT_TRUE(m.run("func_07_5031"));
        EXPECT_EQ(m.field(kY), c.y);
        EXPECT_EQ(m.field(kX), c.x);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kDirection), c.angle) << "the facing chosen";
        EXPECT_EQ(m.field(kAnimParam), 0x10 + c.angle / 8);
        EXPECT_EQ(m.wram(0, 0xC6AD, 1)[0], c.count_after);
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kCounter), 2), (Bytes{0x10, 0xB4}));
        EXPECT_EQ(m.field(kBaseSpeed), 0x14);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kRadiusY), 4), (Bytes{0x18, 0x18, 0xFC, 0x00}));
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kLocal30), 2), (Bytes{0xD0, 0x08}));
        EXPECT_EQ(m.field(kFlags), 0x17) << "out of the collision pass";
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
    }
}

// The scan: one page a call; a record is taken only when it is there,
// visible, of a target id and inside the box; each wrap past page 0xDF
// grows the box by 0x10, back to 0x18 from 0x60 on.
TEST(Crawler, ScanTakesOnlyTargetsInTheBox) {
    struct Case {
        const char* what;
        uint8_t id, y;
        bool visible, enabled;
        uint8_t radius;
        bool taken;
    } cases[] = {
        {"a target id beside it", 0x08, 0x60, true, true, 0x18, true},
        {"the last target id", 0x71, 0x60, true, true, 0x18, true},
        {"an id outside the set", 0x0E, 0x60, true, true, 0x18, false},
        {"an id below the set", 0x07, 0x60, true, true, 0x18, false},
        {"id 0x18", 0x18, 0x60, true, true, 0x18, true},
        {"id 0x19, between", 0x19, 0x60, true, true, 0x18, false},
        {"id 0x38, between", 0x38, 0x60, true, true, 0x18, false},
        {"id 0x60, between", 0x60, 0x60, true, true, 0x18, false},
        {"invisible", 0x08, 0x60, false, true, 0x18, false},
        {"free", 0x08, 0x60, true, false, 0x18, false},
        {"just inside the box", 0x5E, 0x6B, true, true, 0x18, true},
        {"just outside the box", 0x5E, 0x6C, true, true, 0x18, false},
        {"far, but the box has grown", 0x5E, 0x8B, true, true, 0x38, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.set(kState, {0x02});
        m.set(kY, {0x50, 0, 0x50});
        m.set(kRadiusY, {c.radius, c.radius});
        m.set(kLocal30, {0xD3, 0x08});
        m.hittable(0xD3, c.id, c.y, 0x50, c.visible);
        if (!c.enabled) m.put_wram(1, 0xD380, {0x00});
        ASSERT_TRUE(m.run("func_07_52c3"));
        EXPECT_EQ(m.z(), c.taken);
        if (c.taken) {
            EXPECT_EQ(m.translated()->a, 0);
            EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kTarget), 2), (Bytes{0x80, 0xD3}));
            EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kRadiusY), 2), (Bytes{0x06, 0x06}));
            EXPECT_EQ(m.field(kCounter), 0x0C);
            EXPECT_EQ(m.field(kBaseSpeed), 0x46);
            EXPECT_EQ(m.field(kState), 0x03);
            EXPECT_EQ(m.field(kAngle), 0x10) << "aimed down at it";
            EXPECT_EQ(m.field(kLocal30), 0xD3);
        } else {
            EXPECT_EQ(m.field(kState), 0x02);
            EXPECT_EQ(m.field(kLocal30), 0xD4);
            EXPECT_EQ(m.field(kRadiusY), c.radius);
        }
    }

    // Sweeps with nothing to find: 16 calls each, the box 0x18 to 0x58, then
    // 0x18 again.
    Machine m;
    m.set(kState, {0x02});
    m.set(kRadiusY, {0x18, 0x18});
    m.set(kLocal30, {0xD0});
    Bytes sizes;
    for (int call = 1; call <= 16 * 6; call++) {
        ASSERT_TRUE(m.run("func_07_52c3"));
        EXPECT_FALSE(m.z());
        if (call % 16 == 0) {
            EXPECT_EQ(m.field(kLocal30), 0xD0);
            EXPECT_EQ(m.field(kRadiusX), m.field(kRadiusY));
            sizes.push_back(m.field(kRadiusY));
        }
    }
    EXPECT_EQ(sizes, (Bytes{0x28, 0x38, 0x48, 0x58, 0x18, 0x28}));

    // The wrap with other sizes: back to 0x18 from 0x60 on.
    const uint8_t sizes_in[][2] = {{0x4F, 0x5F}, {0x50, 0x18}, {0x06, 0x16}, {0xF8, 0x08}};
    for (const auto& k : sizes_in) {
        SCOPED_TRACE(int(k[0]));
        Machine w;
        w.set(kRadiusY, {k[0], 0x00});
        w.set(kLocal30, {0xDF});
        ASSERT_TRUE(w.run("func_07_52c3"));
        EXPECT_FALSE(w.z());
        EXPECT_EQ(w.field(kLocal30), 0xD0);
        EXPECT_EQ(w.wram(1, uint16_t(kPage << 8 | kRadiusY), 2), (Bytes{k[1], k[1]}));
    }
}

// Outside the room's bounds the record goes, in both kinds of room.
TEST(Crawler, LeavesTheRoom) {
    for (bool side_view : {false, true}) {
        for (uint8_t y : {uint8_t(0x9F), uint8_t(0xA0)}) {
            SCOPED_TRACE(int(side_view) * 256 + y);
            Machine m(side_view);
            m.set(kState, {uint8_t(side_view ? 0x01 : 0x02), 0, 0x10, 0x50});
            m.set(kDirection, {0x08, 0x08, 0, y, 0, 0x50});
            m.set(kLocal30, {0xD0});
            m.set(kLocal32, {0x01, 0x10});
            m.put_wram(0, kCollisionMap + 0x90, Bytes(0x10, 0x01));
            ASSERT_TRUE(m.run("func_07_5031"));
            EXPECT_EQ(m.gone(), y == 0xA0);
        }
    }
}

// Where height lies in y, falling over a hazard tile of the reaction 4
// (0x7B in room type 0) takes the record away; clinging it stays.
TEST(Crawler, SideViewFallOverAHazardTile) {
    for (uint8_t clinging : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(clinging));
        Machine m(true);
        m.set(kState, {0x01});
        m.set(kDirection, {0x08, 0x08, 0, 0x3B, 0, 0x50});
        m.set(kLocal30, {0xD0});
        m.set(kLocal32, {clinging, 0x08});
        m.put_wram(0, 0xCF45, {0x7B});
        ASSERT_TRUE(m.run("func_07_5031"));
        EXPECT_EQ(m.gone(), clinging == 0);
    }
}

// Already on the ground after the set-up, the first run scans, whatever
// the tile under it.
TEST(Crawler, OnTheGroundScansAtOnce) {
    for (uint8_t tile : {uint8_t(0x00), uint8_t(0x80), uint8_t(0xA0), uint8_t(0xFB)}) {
        SCOPED_TRACE(int(tile));
        Machine m;
        m.set(kState, {0x01});
        m.set(kDirection, {0x08, 0x08, 0, 0x50, 0, 0x50, 0, 0x00});
        m.set(kLocal30, {0xD0, 0x08});
        m.set(kRadiusY, {0x18, 0x18});
        m.put_wram(0, 0xCF55, {tile});
        ASSERT_TRUE(m.run("func_07_5031"));
        EXPECT_EQ(m.field(kState), 0x02);
        EXPECT_EQ(m.field(kLocal30), 0xD1) << "one page scanned";
    }
}

// Where height lies in y: crawling and scanning at 0x14, the target taken,
// 11 runs of pause without the animation, then the charge towards it at
// the same speed.
TEST(Crawler, SideViewTakesPausesAndCharges) {
    Machine m(true);
    m.put_wram(1, 0xD008, {0x01, 0, 0, 0x8C, 0, 0x30});
    m.set(kDirection, {0x01, 0, 0, 0x8C, 0, 0x30});
    m.put_wram(0, kCollisionMap + 0x90, Bytes(0x10, 0x01));  // the floor
    m.hittable(0xD6, 0x20, 0x80, 0x90);
    int run = 0, taken = 0, charging = 0;
    uint8_t paused_anim = 0;
    while (run < 150 && charging == 0) {
        run++;
        ASSERT_TRUE(m.run("func_07_5031"));
        uint8_t s = m.field(kState);
        if (s == 1 && run > 1) {
            EXPECT_EQ(m.field(kSpeed), 0x14);
        }
        if (s == 2 && taken == 0) taken = run, paused_anim = m.field(0x20);
        if (s == 2) {
            EXPECT_EQ(m.field(0x20), paused_anim) << "no animation tick in the pause";
        }
        if (s == 3 && charging == 0) charging = run;
    }
    ASSERT_GT(taken, 0);
    EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kTarget), 2), (Bytes{0x80, 0xD6}));
    EXPECT_EQ(charging - taken, 12);
    EXPECT_EQ(m.field(kCounter), 0x0A) << "the counter the pause leaves";
    EXPECT_EQ(m.field(kAngle), 0x08) << "aimed right at it";
    EXPECT_EQ(m.field(kSpeed), 0x14);
}

// The way ahead where height is separate: 0x10, 0x15 and 0xFF turn it by
// local_31; any other byte gives the speed paired with its own, with a hop
// when that is slower than the present one; a free cell its own speed.
TEST(Crawler, WayAheadOnTheFloor) {
    struct Case {
        const char* what;
        uint8_t angle, turn, ahead, base, speed;
        uint8_t angle_after, speed_after;
        bool hop;
    } cases[] = {
        {"0x10 ahead: clockwise", 0x08, 0x08, 0x10, 0x14, 0x14, 0x10, 0x14, false},
        {"0x15 ahead: counter-clockwise", 0x08, 0xF8, 0x15, 0x14, 0x14, 0x00, 0x14, false},
        {"0xFF ahead, from left round to up", 0x18, 0x08, 0xFF, 0x14, 0x14, 0x00, 0x14, false},
        {"0xFF ahead, from up round to left", 0x00, 0xF8, 0xFF, 0x14, 0x14, 0x18, 0x14, false},
        {"free", 0x10, 0x08, 0x00, 0x46, 0x23, 0x10, 0x46, false},
        {"rough: slower, a hop", 0x10, 0x08, 0x01, 0x14, 0x14, 0x10, 0x0A, true},
        {"rough while charging", 0x08, 0x08, 0x20, 0x46, 0x46, 0x08, 0x23, true},
        {"still rough: no second hop", 0x08, 0x08, 0x20, 0x46, 0x23, 0x08, 0x23, false},
        {"a speed the list lacks: it stops", 0x08, 0x08, 0x20, 0x13, 0x13, 0x08, 0x00, true},
    };
    const uint8_t probe[4][2] = {{0xFC, 0x00}, {0x02, 0x03}, {0x06, 0x00}, {0x02, 0xFC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.set(kState, {0x02});
        // x 0x5C: the point 3 to the right is the last column of its cell.
        m.set(kDirection, {c.angle, c.angle, 0, 0x50, 0, 0x5C});
        m.set(kSpeed, {c.speed, c.base});
        m.set(kLocal31, {c.turn});
        // The cell probed: the others ahead stay free.
        m.cell(uint8_t(0x50 + probe[c.angle / 8][0]), uint8_t(0x5C + probe[c.angle / 8][1]), c.ahead);
        ASSERT_TRUE(m.run("func_07_5122"));
        EXPECT_EQ(m.field(kAngle), c.angle_after);
        EXPECT_EQ(m.field(kSpeed), c.speed_after);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kSpeedZ), 2), c.hop ? (Bytes{0x80, 0xFF}) : (Bytes{0x00, 0x00}));
        if (c.angle_after != c.angle) {
            EXPECT_EQ(m.field(kAnimParam), 0x10 + c.angle_after / 8) << "a new facing";
        }
    }
}

// Aiming: on the floor the nearest of the four directions, local_31 the
// side the target lies on; where height lies in y level stays level and
// upright stays upright. Checked against the angle routine's answer.
TEST(Crawler, Aim) {
    struct Case {
        uint8_t ty, tx;
    } targets[] = {{0x20, 0x50}, {0x20, 0x60}, {0x30, 0x80}, {0x4C, 0x80}, {0x60, 0x80}, {0x80, 0x70},
                   {0x80, 0x50}, {0x80, 0x30}, {0x60, 0x20}, {0x40, 0x20}, {0x30, 0x30}, {0x20, 0x48},
                   {0x30, 0x70}, {0x70, 0x70}, {0x70, 0x30}, {0x2C, 0x48}, {0x40, 0x44}, {0x28, 0x30},
                   {0x20, 0x40}, {0x38, 0x3C}};
    for (const Case& t : targets) {
        for (bool side_view : {false, true}) {
            for (uint8_t angle : {uint8_t(0x08), uint8_t(0x10)}) {
                SCOPED_TRACE(int(t.ty) * 256 + t.tx);
                SCOPED_TRACE(side_view ? "height in y" : "on the floor");
                Machine m(side_view);
                m.set(kDirection, {angle, angle, 0, 0x50, 0, 0x50});
                m.set(kTarget, {0x80, 0xD5});
                m.set(kLocal31, {0x55});
                m.hittable(0xD5, 0x08, t.ty, t.tx);
                uint8_t e = m.angle_to(t.ty, t.tx);
                ASSERT_TRUE(m.run(side_view ? "func_07_523b" : "func_07_51fe"));
                if (!side_view) {
                    uint8_t want = uint8_t((e + 4) & 0x18);
                    EXPECT_EQ(m.field(kAngle), want) << int(e);
                    EXPECT_EQ(m.field(kLocal31), ((want - e) & 0x1F) >= 0x10 ? 0x08 : 0xF8) << int(e);
                } else {
                    uint8_t want = angle == 0x08 ? (e < 0x10 ? 0x08 : 0x18) : (((e - 8) & 0x1F) < 0x10 ? 0x00 : 0x10);
                    EXPECT_EQ(m.field(kAngle), want) << int(e);
                    EXPECT_EQ(m.field(kLocal31), 0x55) << "not changed";
                }
                EXPECT_EQ(m.field(kDirection), m.field(kAngle));
            }
        }
    }
}

// On the floor, targets all round: every angle the routine gives, the
// halfway ones among them, rounds to the nearest direction.
TEST(Crawler, AimAllRound) {
    int halfway = 0;
    for (int dy = -0x30; dy <= 0x30; dy += 4) {
        for (int dx = -0x30; dx <= 0x30; dx += 4) {
            if (dy == 0 && dx == 0) continue;
            SCOPED_TRACE(dy * 256 + dx);
            Machine m;
            m.set(kDirection, {0x08, 0x08, 0, 0x50, 0, 0x50});
            m.set(kTarget, {0x80, 0xD5});
            m.hittable(0xD5, 0x08, uint8_t(0x50 + dy), uint8_t(0x50 + dx));
            uint8_t e = m.angle_to(uint8_t(0x50 + dy), uint8_t(0x50 + dx));
            if ((e & 7) == 4) halfway++;
            ASSERT_TRUE(m.run("func_07_51fe"));
            EXPECT_EQ(m.field(kAngle), (e + 4) & 0x18) << int(e);
        }
    }
    EXPECT_GT(halfway, 0);
}

// The facing: a new animation only when the direction changed, 0-3 by it,
// upside down 4 for right and 5 for the others.
TEST(Crawler, Facing) {
    struct Case {
        uint8_t angle, direction, local34, anim;
    } cases[] = {
        {0x00, 0xFF, 0, 0x10}, {0x08, 0xFF, 0, 0x11}, {0x10, 0x00, 0, 0x12}, {0x18, 0x08, 0, 0x13},
        {0x08, 0xFF, 1, 0x14}, {0x18, 0xFF, 1, 0x15}, {0x00, 0xFF, 1, 0x15}, {0x10, 0x10, 0, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.angle) * 256 + c.direction);
        Machine m;
        m.set(kDirection, {c.direction, c.angle});
        m.set(kLocal34, {c.local34});
        ASSERT_TRUE(m.run("func_07_5220"));
        EXPECT_EQ(m.field(kAnimParam), c.anim);
        EXPECT_EQ(m.field(kDirection), c.angle);
    }
}

// A life on the floor: in the air after the set-up it crawls unscanned,
// scans from the first run on the ground, takes the target, pauses 11
// runs, then charges at 0x46 and blows up at the touch; the first blast
// frame comes a run later.
TEST(Crawler, TakesPausesChargesAndBlowsUp) {
    Machine m;
    m.put_wram(1, 0xD008, {0x02, 0, 0, 0x40, 0, 0x50});
    m.set(kDirection, {0x02, 0, 0, 0x40, 0, 0x50, 0, 0xFA});
    m.hittable(0xD4, 0x20, 0x78, 0x50);
    m.put_wram(0, 0xCC00, {0x00});
    int run = 0, taken = 0, charging = 0, blast = 0;
    uint8_t charge_counter = 0;
    std::vector<uint16_t> fall;
    Bytes scanning_from;
    while (run < 200 && blast == 0) {
        run++;
        const Bytes before = m.wram(1, uint16_t(kPage << 8 | 0x0A), 4);
        ASSERT_TRUE(m.run("func_07_5031"));
        uint8_t s = m.field(kState);
        const Bytes place = m.wram(1, uint16_t(kPage << 8 | 0x0A), 4);
        if (s == 2 && scanning_from.empty()) scanning_from = place;
        if (s == 3 && taken == 0) {
            EXPECT_EQ(place, before) << "no step in the run that takes the target";
            EXPECT_NE(place, scanning_from) << "steps while scanning";
        }
        if (run <= 5) fall.push_back(uint16_t(m.field(Field(kSpeedZ + 1)) << 8 | m.field(kSpeedZ)));
        if (run > 1 && run < 5) {
            EXPECT_EQ(m.field(kLocal30), 0xD0) << "no scan in the air";
        }
        if (s == 3 && taken == 0) taken = run;
        if (s == 4 && charging == 0) charging = run, charge_counter = m.field(kCounter);
        if (s == 0xFF) blast = run;
        if (s == 4) {
            EXPECT_EQ(m.field(kAngle), 0x10);
        }
    }
    EXPECT_EQ(fall, (std::vector<uint16_t>{0x20, 0x58, 0x90, 0xC8, 0x100}))
        << "gravity 0x20 a run in the air, the first after the set-up, and 0x18 more in the steps of state 1";
    ASSERT_GT(taken, 0);
    EXPECT_EQ(charging - taken, 12) << "11 runs of pause";
    EXPECT_EQ(charge_counter, 0x0A) << "the counter the pause leaves";
    ASSERT_GT(blast, charging);
    EXPECT_EQ(m.field(kCounter2), 0x00);
    EXPECT_EQ(m.field(kFlags) & 0x80, 0x80) << "in the collision pass";
    EXPECT_EQ(m.field(kAnimParam), 0x16) << "the blast's animation, not yet run";
    EXPECT_EQ(m.field(kCounter), 0x08);
}

// The chase check: health 0 ends it at once, a touch ends it, else the
// charge goes on; where height lies in y alike.
TEST(Crawler, ChaseEnds) {
    struct Case {
        const char* what;
        bool side_view;
        uint8_t ty, health;
        bool blast;
    } cases[] = {
        {"far, alive", false, 0x80, 1, false},
        {"far, health 2", false, 0x80, 0x02, false},
        {"far, health 0x40", false, 0x80, 0x40, false},
        {"height in y: far, health 2", true, 0x80, 0x02, false},
        {"height in y: far, health 0x40", true, 0x80, 0x40, false},
        {"far, health 0", false, 0x80, 0, true},
        {"touched", false, 0x58, 1, true},
        {"just apart", false, 0x5A, 1, false},
        {"height in y: far, health 0", true, 0x80, 0, true},
        {"height in y: touched", true, 0x52, 1, true},
        {"height in y: far, alive", true, 0x80, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(c.side_view);
        m.set(kState, {uint8_t(c.side_view ? 0x03 : 0x04), 0, 0x0A, 0x50});
        m.set(kDirection, {0x10, 0x10, 0, 0x50, 0, 0x50});
        m.set(kSpeed, {0x14, 0x46});
        m.set(kTarget, {0x80, 0xD4});
        m.set(kRadiusY, {0x06, 0x06});
        m.set(kLocal32, {0x01, 0x08});  // clinging: no fall
        m.hittable(0xD4, 0x20, c.ty, 0x50, true, c.health);
        ASSERT_TRUE(m.run("func_07_5031"));
        EXPECT_EQ(m.field(kState), c.blast ? 0xFF : (c.side_view ? 0x03 : 0x04));
        if (c.blast) {
            EXPECT_EQ(m.field(kCounter2), 0x00);
        }
    }
}

// The fuse: with nothing to find the blast starts in the 180th run after
// the set-up run, and its first frame runs in that same run.
TEST(Crawler, FuseOf180Runs) {
    for (bool side_view : {false, true}) {
        SCOPED_TRACE(side_view ? "height in y" : "on the floor");
        Machine m(side_view);
        m.put_wram(1, 0xD008, {0x01, 0, 0, 0x50, 0, 0x50});
        m.set(kDirection, {0x01, 0, 0, 0x50, 0, 0x50});
        m.put_wram(0, kCollisionMap + 0x90, Bytes(0x10, 0x01));  // a floor below
        m.allow_fallback(6, 0x4713, 0x4723);
        ASSERT_TRUE(m.run("func_07_5031"));
        int runs = 0;
        while (m.field(kState) != 0xFF && runs < 300 && !m.gone()) {
            runs++;
            ASSERT_TRUE(m.run("func_07_5031"));
        }
        EXPECT_EQ(runs, 180);
        EXPECT_EQ(m.field(kCounter2), 0x00);
        EXPECT_EQ(m.field(kCounter), 0x07) << "the first blast frame ran";
    }
}

// Where height lies in y: a wall met climbs, 0xFF turns back; clinging,
// the end of the wall steps over in the old way, a ceiling turns it upside
// down, the ceiling's end lets go.
TEST(Crawler, WallsAndCeilings) {
    struct Case {
        const char* what;
        uint8_t angle, local32, local33, local34;
        uint8_t toward, ahead;  // bytes at the probe into the surface and ahead
        uint8_t angle_after, local32_after, local33_after, local34_after, direction_after;
    } cases[] = {
        {"free ahead", 0x08, 0, 0, 0, 0x00, 0x00, 0x08, 0, 0, 0, 0x08},
        {"0xFF ahead: back", 0x08, 0, 0, 0, 0x00, 0xFF, 0x18, 0, 0, 0, 0x18},
        {"0xFF ahead: back from left", 0x18, 0, 0, 0, 0x00, 0xFF, 0x08, 0, 0, 0, 0x08},
        {"a wall: up it", 0x08, 0, 0, 0, 0x00, 0x01, 0x00, 1, 0x08, 0, 0x00},
        {"climbing, the wall there", 0x00, 1, 0x08, 0, 0x01, 0x00, 0x00, 1, 0x08, 0, 0x00},
        {"the wall's top: over it", 0x00, 1, 0x08, 0, 0x00, 0x00, 0x08, 0, 0x08, 0, 0x08},
        {"a ceiling: upside down", 0x00, 1, 0x08, 0, 0x01, 0x01, 0x18, 1, 0x00, 1, 0x18},
        {"the ceiling's end: it lets go", 0x18, 1, 0x00, 1, 0x00, 0x01, 0x18, 0, 0x18, 0, 0x18},
        {"letting go facing up", 0x00, 1, 0x00, 1, 0x00, 0x00, 0x00, 0, 0x00, 0, 0x00},
        {"upside down into a wall: down it", 0x18, 1, 0x00, 1, 0x01, 0x01, 0x10, 1, 0x18, 0, 0x10},
        {"down a wall into the floor: still clinging", 0x10, 1, 0x18, 0, 0x01, 0x01, 0x08, 1, 0x10, 0, 0x08},
        {"level into level: walking again", 0x18, 1, 0x08, 0, 0x01, 0x01, 0x18, 0, 0x18, 0, 0x18},
    };
    const uint8_t probe[4][2] = {{0xFC, 0x00}, {0x02, 0x03}, {0x06, 0x00}, {0x02, 0xFC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(true);
        // A place where the two points looked at lie in different cells.
        const uint8_t y = 0x5F, x = (c.angle == 0x10 && c.local33 == 0x18) ? 0x62 : 0x5E;
        m.set(kDirection, {c.angle, c.angle, 0, y, 0, x});
        m.set(kSpeedZ, {0x40, 0x02});
        m.set(kLocal32, {c.local32, c.local33, c.local34});
        m.cell(uint8_t(y + probe[c.angle / 8][0]), uint8_t(x + probe[c.angle / 8][1]), c.ahead);
        if (c.local32) m.cell(uint8_t(y + probe[c.local33 / 8][0]), uint8_t(x + probe[c.local33 / 8][1]), c.toward);
        ASSERT_TRUE(m.run("func_07_5187"));
        EXPECT_EQ(m.field(kAngle), c.angle_after);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kLocal32), 3),
                  (Bytes{c.local32_after, c.local33_after, c.local34_after}));
        EXPECT_EQ(m.field(kDirection), c.direction_after);
        bool let_go = c.local32 && c.toward == 0;
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kSpeedZ), 2), let_go ? (Bytes{0, 0}) : (Bytes{0x40, 0x02}));
        if (let_go) {
            EXPECT_EQ(m.field(kAnimParam), 0x10 + c.angle_after / 8) << "a new animation though the facing is the old one";
        }
    }
}

// The charge aims only in runs where frame_tick AND 7 is 0; between them
// it keeps its way.
TEST(Crawler, AimsEveryEighthRun) {
    struct Case {
        bool side_view;
        uint8_t tick, angle, angle_after;
    } cases[] = {
        {false, 0x08, 0x10, 0x08}, {false, 0x09, 0x10, 0x10}, {false, 0x0C, 0x10, 0x10},
        {true, 0x10, 0x18, 0x08}, {true, 0x11, 0x18, 0x18}, {true, 0x14, 0x18, 0x18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side_view) * 256 + c.tick);
        Machine m(c.side_view);
        m.put_wram(0, 0xCC00, {c.tick});
        m.set(kState, {uint8_t(c.side_view ? 0x03 : 0x04), 0, 0x0A, 0x50});
        m.set(kDirection, {c.angle, c.angle, 0, 0x4C, 0, 0x50});
        m.set(kSpeed, {0x00, 0x00});
        m.set(kTarget, {0x80, 0xD4});
        m.set(kRadiusY, {0x06, 0x06});
        m.set(kLocal32, {0x01, 0x10});  // clinging to a floor
        m.put_wram(0, kCollisionMap + 0x50, Bytes(0x10, 0x01));
        m.hittable(0xD4, 0x20, 0x4C, 0x90);
        ASSERT_TRUE(m.run("func_07_5031"));
        EXPECT_EQ(m.field(kAngle), c.angle_after);
    }
}

// Height: on the floor a step adds gravity 0x18 in the air; where height
// lies in y a clinging record does not fall, a loose one does.
TEST(Crawler, Gravity) {
    Machine m;
    m.set(kDirection, {0x08, 0x08, 0, 0x50, 0, 0x50, 0, 0xF0});
    m.set(kSpeedZ, {0x00, 0x00});
    ASSERT_TRUE(m.run("func_07_5117"));
    EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kSpeedZ), 2), (Bytes{0x18, 0x00}));

    for (uint8_t clinging : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(clinging));
        Machine s(true);
        s.set(kState, {0x01});
        s.set(kDirection, {0x08, 0x08, 0, 0x3B, 0, 0x50});
        s.set(kSpeedZ, {0x00, 0x02});
        s.set(kLocal30, {0xD0});
        s.set(kLocal32, {clinging, 0x10});
        // Drawn behind the controlled character, which leaves B even.
        s.put_wram(0, 0xCC48, {0xD0});
        s.put_wram(1, 0xD00B, {0x40});
        ASSERT_TRUE(s.run("func_07_5031"));
        EXPECT_EQ(s.field(kY) != 0x3B, clinging == 0);
    }
}

// The point looked at: y and x plus the direction's offsets, each sum on
// its own (a carry out of y or in from the caller does not reach x), and
// the byte of the cell it lies in.
TEST(Crawler, PointAhead) {
    const int8_t offsets[4][2] = {{-4, 0}, {2, 3}, {6, 0}, {2, -4}};
    for (uint8_t d = 0; d < 4; d++) {
        SCOPED_TRACE(int(d));
        Machine m;
        m.set(kAngle, {uint8_t(d * 8)});
        m.set(kY, {0x50, 0, 0x5F});
        uint8_t y = uint8_t(0x50 + offsets[d][0]), x = uint8_t(0x5F + offsets[d][1]);
        m.cell(y, x, uint8_t(0x21 + d));
        m.regs(0, 0, 0, kPage, kAngle, 0, 0);
        m.flags(false, false, false, true);
        ASSERT_TRUE(m.call(m.address("func_07_515a")).ok);
        EXPECT_EQ(m.translated()->b, y);
        EXPECT_EQ(m.translated()->c, x);
        EXPECT_EQ(m.translated()->a, 0x21 + d);
        EXPECT_FALSE(m.z());
    }
}

// Every id of the target set, and none beside it.
TEST(Crawler, TargetIds) {
    const uint8_t targets[] = {0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x10, 0x11, 0x12, 0x14, 0x17, 0x18, 0x1A,
                               0x1B, 0x1C, 0x1D, 0x1E, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x2C, 0x2D, 0x30,
                               0x31, 0x32, 0x34, 0x35, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x40, 0x43, 0x45, 0x46,
                               0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4D, 0x4E, 0x4F, 0x51, 0x5E, 0x70, 0x71};
    bool is_target[0x80] = {};
    for (uint8_t id : targets) is_target[id] = true;
    for (uint8_t id = 0; id < 0x80; id++) {
        SCOPED_TRACE(int(id));
        Machine m;
        m.set(kState, {0x02});
        m.set(kY, {0x50, 0, 0x50});
        m.set(kRadiusY, {0x18, 0x18});
        m.set(kLocal30, {0xD3});
        m.hittable(0xD3, id, 0x60, 0x50);
        ASSERT_TRUE(m.run("func_07_52c3"));
        EXPECT_EQ(m.z(), is_target[id]);
    }
}

// A target taken where height lies in y is aimed at in that way (level
// stays level), not as on the floor.
TEST(Crawler, ScanAimsByTheKindOfRoom) {
    for (bool side_view : {false, true}) {
        SCOPED_TRACE(side_view ? "height in y" : "on the floor");
        Machine m(side_view);
        m.set(kState, {0x01});
        m.set(kDirection, {0x08, 0x08, 0, 0x50, 0, 0x50});
        m.set(kLocal30, {0xD3, 0x55});
        m.set(kRadiusY, {0x18, 0x18});
        m.hittable(0xD3, 0x08, 0x60, 0x50);
        ASSERT_TRUE(m.run("func_07_52c3"));
        EXPECT_TRUE(m.z());
        EXPECT_EQ(m.field(kAngle), side_view ? 0x18 : 0x10);
        EXPECT_EQ(m.field(kLocal31), side_view ? 0x55 : 0xF8);
    }
}

// The end of a sweep answers NZ whatever the record's page and the new
// size.
TEST(Crawler, SweepEndIsNotATake) {
    for (uint8_t page : {uint8_t(0xD0), uint8_t(0xD8)}) {
        SCOPED_TRACE(int(page));
        Machine m;
        m.put_wram(1, uint16_t(page << 8 | kLocal30), {0xDF});
        m.put_wram(1, uint16_t(page << 8 | kRadiusY), {0x18, 0x18});
        m.regs(0, 0, 0, page, 0x01, 0, 0);
        ASSERT_TRUE(m.call(m.address("func_07_52c3")).ok);
        EXPECT_FALSE(m.z());
        EXPECT_EQ(m.wram(1, uint16_t(page << 8 | kRadiusY), 2), (Bytes{0x28, 0x28}));
    }
}

// A run of the charge between aims is one step and one animation tick:
// the same place and animation as the step and the tick called alone.
TEST(Crawler, ChargeRunIsOneStepAndOneTick) {
    for (bool side_view : {false, true}) {
        SCOPED_TRACE(side_view ? "height in y" : "on the floor");
        auto charging = [&]() {
            auto m = std::make_unique<Machine>(side_view);
            m->put_wram(0, 0xCC00, {0x01});
            m->set(kState, {uint8_t(side_view ? 0x03 : 0x04), 0, 0x0A, 0x50});
            m->set(kDirection, {0x08, 0x08, 0, 0x4C, 0, 0x50});
            m->set(kSpeed, {0x46, 0x46});
            m->set(kAnimParam - 1, {0x05});
            m->set(kTarget, {0x80, 0xD4});
            m->set(kRadiusY, {0x06, 0x06});
            m->set(kLocal32, {0x01, 0x10});
            m->put_wram(0, kCollisionMap + 0x50, Bytes(0x10, 0x01));
            m->hittable(0xD4, 0x20, 0x4C, 0x90);
            return m;
        };
        auto whole = charging(), parts = charging();
        ASSERT_TRUE(whole->run("func_07_5031"));
        ASSERT_TRUE(parts->run(side_view ? "func_07_5181" : "func_07_5117"));
        ASSERT_TRUE(parts->run("func_07_49c1"));
        const uint16_t at = uint16_t(kPage << 8);
        EXPECT_EQ(whole->wram(1, uint16_t(at | 0x0A), 6), parts->wram(1, uint16_t(at | 0x0A), 6));
        EXPECT_NE(whole->field(kX), 0x50) << "a step was taken";
        EXPECT_EQ(whole->wram(1, uint16_t(at | 0x1C), 8), parts->wram(1, uint16_t(at | 0x1C), 8));
        EXPECT_NE(whole->field(kAnimParam - 1), 0x05) << "the animation ticked";
        EXPECT_EQ(whole->field(kCounter), 0x0A);
    }
}

// On the floor the charge rides the push tiles: a run on one that pushes
// down ends lower than the same run beside it.
TEST(Crawler, ChargeRidesPushTiles) {
    Bytes place[2];
    for (int pushed = 0; pushed < 2; pushed++) {
        SCOPED_TRACE(pushed);
        Machine m;
        m.put_wram(0, 0xCC00, {0x01});
        m.put_wram(0, 0xCC4F, {0x04});
        if (pushed) m.put_wram(0, 0xCF55, {0x56});
        m.set(kState, {0x04, 0, 0x0A, 0x50});
        m.set(kDirection, {0x08, 0x08, 0x80, 0x50, 0x80, 0x50});
        m.set(kSpeed, {0x14, 0x14});
        m.set(kTarget, {0x80, 0xD4});
        m.set(kRadiusY, {0x06, 0x06});
        m.hittable(0xD4, 0x20, 0x50, 0x90);
        ASSERT_TRUE(m.run("func_07_5031"));
        EXPECT_EQ(m.field(kState), 0x04);
        place[pushed] = m.wram(1, uint16_t(kPage << 8 | 0x0A), 4);
    }
    EXPECT_EQ(place[1][2], place[0][2]) << "x alike";
    EXPECT_EQ(place[1][3], place[0][3]);
    EXPECT_GT(place[1][1] * 256 + place[1][0], place[0][1] * 256 + place[0][0]) << "pushed down";
}

}  // namespace
