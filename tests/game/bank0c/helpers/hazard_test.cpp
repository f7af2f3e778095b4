// The first part of the helper block: the steppers, the knock-back step, the
// ground-hazard check with its pull into a hazard tile, the push tiles, and
// the check used while the pull item acts.
#include <cstdio>
#include <string>

#include "hittable_helpers.h"

namespace {

using hh::Machine;

constexpr uint16_t kStepState = 0x4000, kStepSubState = 0x4005, kKnockback = 0x400A, kKnockbackThenCheck = 0x403C,
                   kCheck = 0x4043, kCheckAnimated = 0x4051, kPushStep = 0x4123, kPulledOrCheck = 0x4446;
constexpr uint16_t kTileMap = 0xCF00, kEnemyCount = 0xCC30, kRoomType = 0xCC4F, kPullItem = 0xCC79;
constexpr uint16_t kSentinel = 0x3FFE;
constexpr uint8_t kLocal3f = 0x3F, kCollisionFlags = 0x24, kInvincible = 0x2B, kAnimCounter = 0x20;

std::string bank_name(const ::testing::TestParamInfo<uint8_t>& info) {
    char name[8];
    std::snprintf(name, sizeof name, "Bank%02X", info.param);
    return name;
}

// A machine whose record stands at (y, x) with its collision on, three
// enemies counted, and a second sentinel under the call's: a check that
// takes the frame over returns through it with SP two bytes higher.
struct Scene : Machine {
    explicit Scene(uint8_t bank, uint8_t room_type = 0) : Machine(bank) {
        sp(hh::kStack - 2);
        write(hh::kStack - 2, {uint8_t(kSentinel), uint8_t(kSentinel >> 8)});
        write(hh::kRecord, {1, 0x30});
        write(kRoomType, {room_type});
        write(kEnemyCount, {3});
        at(0x53, 0x64);
        raw(kCollisionFlags, 0x80);
        raw(kInvincible, 0x20);
        raw(hh::kKnockbackCounter, 0x05);
        raw(kAnimCounter, 0x30);
    }
    void at(uint8_t y, uint8_t x) { write(hh::kRecord + hh::kY, {y}); write(hh::kRecord + hh::kX, {x}); }
    void raw(uint8_t offset, uint8_t v) { write(uint16_t(hh::kRecord + offset), {v}); }
    uint8_t raw(uint8_t offset) const { return read(uint16_t(hh::kRecord + offset)); }
    void tile(uint8_t y, uint8_t x, uint8_t t) { write(uint16_t(kTileMap + ((y & 0xF0) | x >> 4)), {t}); }
    // One frame of a handler that runs the check first, with status A.
    gbx::Result frame(uint16_t entry, uint8_t status = 0) {
        sp(hh::kStack - 2);
        regs(status, 0, 0, hh::kPage, 0, 0, 0);
        return call(entry);
    }
    bool taken(const gbx::Result&) const { return translated()->sp == hh::kStack; }
    int effects() const {
        int n = 0;
        for (int page = 0xD2; page <= 0xDF; page++) n += read(uint16_t(page << 8 | 0x40)) != 0;
        return n;
    }
};

class HelperBlockHazards : public ::testing::TestWithParam<uint8_t> {};

TEST_P(HelperBlockHazards, SteppersAddOneAndWrap) {
    Scene m(GetParam());
    m.raw(hh::kState, 0xFF);
    m.raw(hh::kSubState, 0x07);
    ASSERT_TRUE(m.call(kStepState).ok);
    EXPECT_EQ(m.raw(hh::kState), 0x00);
    EXPECT_TRUE(m.zf());
    EXPECT_EQ(m.translated()->l, 0x84);
    ASSERT_TRUE(m.call(kStepSubState).ok);
    EXPECT_EQ(m.raw(hh::kSubState), 0x08);
    EXPECT_EQ(m.raw(hh::kState), 0x00);
}

// The feet look at (y + 5, x - 1) and (y + 5, x + 1); the left one decides.
TEST_P(HelperBlockHazards, WhatTheFeetFind) {
    enum Outcome { kNone, kRemoved, kPulled };
    struct Case {
        const char* what;
        uint8_t room_type, left, right, z;
        uint16_t entry;
        Outcome outcome;
        uint8_t value;  // the effect id, or local_3f after a pull
        int nudge;
    };
    const Case cases[] = {
        {"plain ground", 0, 0x00, 0x00, 0, kCheck, kNone, 0, 0},
        {"plain ground, animated entry", 0, 0x00, 0x00, 0, kCheckAnimated, kNone, 0, 0},
        {"kind 1 on the left", 0, 0xFD, 0x00, 0, kCheck, kRemoved, 3, 0},
        {"kind 4 on the right", 0, 0x00, 0x7B, 0, kCheckAnimated, kRemoved, 4, 0},
        {"kind 4 of room type 1", 1, 0xC5, 0x00, 0, kCheck, kRemoved, 4, 0},
        {"left pull beats right kind 1", 0, 0xF3, 0xFD, 0, kCheck, kPulled, 0x02, -1},
        {"right pull", 0, 0x00, 0xF3, 0, kCheckAnimated, kPulled, 0x02, +1},
        {"tile 0xD0 also sets bit 6", 4, 0xD0, 0x00, 0, kCheck, kPulled, 0x42, -1},
        {"room type 2 has no hazards", 2, 0xF3, 0xFD, 0, kCheck, kNone, 0, 0},
        {"above the ground", 0, 0xFD, 0xFD, 0x80, kCheck, kNone, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene m(GetParam(), c.room_type);
        m.at(0x53, 0x60);  // feet at x 0x5F and 0x61: two cells
        m.tile(0x58, 0x5F, c.left);
        m.tile(0x58, 0x61, c.right);
        m.raw(hh::kZ, c.z);
        m.write(0xFF8D, {0x01});  // the mode byte: a plain check must store its 0
        const gbx::Result r = m.frame(c.entry, 0x05);
        ASSERT_TRUE(r.ok) << r.failure;
        switch (c.outcome) {
        case kNone:
            EXPECT_FALSE(m.taken(r));
            EXPECT_EQ(m.a(), 0x05);
            EXPECT_FALSE(m.zf());
            EXPECT_EQ(m.raw(kLocal3f), 0);
            EXPECT_EQ(m.read(kEnemyCount), 3);
            if (c.z) { EXPECT_EQ(m.translated()->e, 0); }  // nothing probed in the air
            break;
        case kRemoved:
            EXPECT_TRUE(m.taken(r));
            EXPECT_EQ(m.bytes(hh::kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
            EXPECT_EQ(m.read(kEnemyCount), 2);
            EXPECT_EQ(m.bytes(0xD240, 4), (std::vector<uint8_t>{1, c.value, 0, 0}));
            break;
        case kPulled:
            EXPECT_TRUE(m.taken(r));
            EXPECT_EQ(m.raw(kLocal3f), c.value);
            EXPECT_EQ(m.raw(hh::kCounter), 0x3B);  // the first pull frame is the finding one
            EXPECT_EQ(m.raw(hh::kCounter2), c.entry == kCheckAnimated ? 1 : 0);
            EXPECT_EQ(m.raw(hh::kX), uint8_t(0x60 + c.nudge));
            EXPECT_EQ(m.raw(kCollisionFlags), 0x00);
            EXPECT_EQ(m.raw(kInvincible), 0);
            EXPECT_EQ(m.raw(hh::kKnockbackCounter), 0);
            EXPECT_EQ(m.read(kEnemyCount), 3);
            EXPECT_EQ(m.effects(), 0);
            EXPECT_EQ(m.translated()->c, uint8_t(kSentinel));  // the dropped return address: the call's sentinel
            break;
        }
    }
}

// A pull lasts 60 frames, stepping toward the cell centre every eighth;
// found through the animated entry the animation loses 3 frames a frame.
TEST_P(HelperBlockHazards, PullToItsEnd) {
    for (uint16_t entry : {kCheck, kCheckAnimated}) {
        SCOPED_TRACE(entry);
        Scene m(GetParam());
        m.at(0x53, 0x64);  // centre of the cell under the feet: (0x58, 0x68)
        m.tile(0x58, 0x63, 0xF3);
        int frames = 0;
        while (m.read(hh::kRecord) != 0 && frames < 70) {
            const uint8_t anim = m.raw(kAnimCounter);
            const gbx::Result r = m.frame(entry);
            ASSERT_TRUE(r.ok) << r.failure;
            ASSERT_TRUE(m.taken(r));
            frames++;
            if (m.read(hh::kRecord) && frames < 10) {
                EXPECT_EQ(m.raw(kAnimCounter), entry == kCheck ? anim : uint8_t(anim - 3));
            }
        }
        EXPECT_EQ(frames, 60);
        EXPECT_EQ(m.read(kEnemyCount), 2);
        EXPECT_EQ(m.effects(), 1);
        // The effect keeps the class and id of the record it replaces.
        EXPECT_EQ(m.read(0xD241), 0x0F);
        EXPECT_EQ(m.read(0xD246), 0x80);
        EXPECT_EQ(m.read(0xD247), 0x30);
        // Seven diagonal steps of half a pixel toward the centre (0x58,
        // 0x68), from (0x53, 0x63).
        EXPECT_EQ(m.read(0xD24B), 0x55);
        EXPECT_EQ(m.read(0xD24D), 0x65);
    }
}

TEST_P(HelperBlockHazards, PullEndsEarlyOnTheCentre) {
    Scene m(GetParam());
    m.at(0x58, 0x69);  // nudged to 0x68: the centre
    m.tile(0x5D, 0x68, 0xF3);
    int frames = 0;
    while (m.read(hh::kRecord) != 0 && frames < 70) {
        ASSERT_TRUE(m.frame(kCheck).ok);
        frames++;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(m.read(0xD241), 0x0F);
    EXPECT_EQ(m.effects(), 1);

    // The test on its own: B, C = the centre, Z on it; x is compared first.
    struct Case { uint8_t y, x; bool z; };
    for (const Case& c : {Case{0x48, 0x68, true}, Case{0x47, 0x68, false}, Case{0x48, 0x69, false},
                          Case{0x4B, 0x6F, false}, Case{0x4A, 0x68, false}, Case{0x4B, 0x68, false}}) {
        Scene t(GetParam());
        t.at(c.y, c.x);
        t.regs(0, 0, 0, hh::kPage, 0, hh::kPage, 0);
        ASSERT_TRUE(t.call(0x4108).ok);
        EXPECT_EQ(t.zf(), c.z);
        EXPECT_EQ(t.translated()->c, (c.x & 0xF0) + 8);
        EXPECT_EQ(t.translated()->b, ((c.y + 5) & 0xF0) + 8);
        EXPECT_EQ(t.read(0xFF8F), c.y);
        EXPECT_EQ(t.read(0xFF8E), c.x);
    }
}

// While the pull item acts the check is skipped and the record is drawn
// toward the controlled character; it can be defeated again.
TEST_P(HelperBlockHazards, PullItemReplacesTheCheck) {
    Scene m(GetParam());
    m.tile(0x58, 0x63, 0xFD);
    m.raw(kLocal3f, 0x02);
    m.raw(kCollisionFlags, 0x00);
    m.write(0xD00B, {0x53});
    m.write(0xD00D, {0x90});
    m.write(kPullItem, {1});
    const uint16_t x16 = m.x16();
    gbx::Result r = m.frame(kPulledOrCheck, 0x02);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_FALSE(m.taken(r));
    EXPECT_EQ(m.a(), 0x02);
    EXPECT_FALSE(m.zf());
    EXPECT_EQ(m.raw(kLocal3f), 0x00);
    EXPECT_EQ(m.raw(kCollisionFlags), 0x80);
    EXPECT_GT(m.x16(), x16);
    EXPECT_EQ(m.raw(hh::kAngle), 0);

    // Without the item it is the animated check, on the kind-1 tile.
    m.write(kPullItem, {0});
    r = m.frame(kPulledOrCheck, 0x00);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_TRUE(m.taken(r));
    EXPECT_EQ(m.read(hh::kRecord), 0);
}

TEST_P(HelperBlockHazards, PushTiles) {
    struct Case { uint8_t room_type, tile, z; int dy, dx; };
    const Case cases[] = {
        {4, 0x54, 0, -1, 0}, {4, 0x55, 0, 0, +1}, {4, 0x56, 0, +1, 0}, {4, 0x57, 0, 0, -1},
        {0, 0x55, 0, 0, 0}, {4, 0x58, 0, 0, 0}, {4, 0x55, 0xF0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.room_type) << " tile " << int(c.tile));
        Scene m(GetParam(), c.room_type);
        m.place(0x5380, 0x6480);
        m.raw(hh::kZ, c.z);
        m.tile(0x58, 0x64, c.tile);
        // Through the check: the push happens and the status comes back.
        const gbx::Result r = m.frame(kCheck, 0x00);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_FALSE(m.taken(r));
        EXPECT_TRUE(m.zf());
        EXPECT_EQ(m.y16(), uint16_t(0x5380 + c.dy * 0x80));
        EXPECT_EQ(m.x16(), uint16_t(0x6480 + c.dx * 0x80));
        // The step on its own: carry above the ground, Z off a push tile.
        m.place(0x5380, 0x6480);
        m.regs(0, 0, 0, hh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kPushStep).ok);
        EXPECT_EQ(m.translated()->f_c, c.z != 0);
        if (c.z == 0) { EXPECT_EQ(m.zf(), c.dx == 0 && c.dy == 0); }
        if (c.z == 0 && c.dx == 0 && c.dy == 0) { EXPECT_EQ(m.a(), 0); }
    }
}

// A strong knock-back moves 3 pixels a frame and leaves a trail when the
// count left is a multiple of 4; a blocked step ends it, bit 7 kept.
TEST_P(HelperBlockHazards, KnockBack) {
    Scene m(GetParam());
    m.place(0x5300, 0x3000);
    m.raw(hh::kKnockbackAngle, 8);
    m.raw(hh::kKnockbackCounter, 0x8C);
    int frames = 0;
    while ((m.raw(hh::kKnockbackCounter) & 0x7F) != 0) {
        m.raw(hh::kKnockbackCounter, uint8_t(m.raw(hh::kKnockbackCounter) - 1));  // the runner's part
        m.regs(0, 0, 0, hh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kKnockback).ok);
        EXPECT_FALSE(m.zf());
        frames++;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(m.effects(), 3);
    EXPECT_EQ(m.read(0xD241), 0x0F);
    EXPECT_EQ(m.read(0xD242), 0x01);
    EXPECT_EQ(m.x16(), 0x3000 + 12 * 0x300);
    EXPECT_EQ(m.y16(), 0x5300);

    for (uint8_t counter : {uint8_t(0x85), uint8_t(0x05)}) {
        Scene w(GetParam());
        hh::Room room;
        for (int y = 0; y < 0xB0; y += 16) room.at(uint8_t(y), 0x70) = hh::kSolid;
        w.room(room);
        w.place(0x5300, 0x6A00);
        w.raw(hh::kKnockbackAngle, 8);
        w.raw(hh::kKnockbackCounter, counter);
        w.regs(0, 0, 0, hh::kPage, 0, 0, 0);
        ASSERT_TRUE(w.call(kKnockback).ok);
        EXPECT_EQ(w.raw(hh::kKnockbackCounter), counter & 0x80);
        EXPECT_EQ(w.a(), counter & 0x80);
        EXPECT_EQ(w.zf(), (counter & 0x80) == 0);
        EXPECT_EQ(w.x16(), 0x6A00);
    }
}

// Knocked straight up into a wall that blocks only its upper-left point, the
// record slides right; whether that ends the knock-back turns on its own
// speed field, not the knock-back's speed: a slow record's slide counts as a
// move and the knock-back goes on, a fast one's ends it.
TEST_P(HelperBlockHazards, KnockBackSlideByTheRecordsSpeed) {
    struct Case { uint8_t speed_field, counter, counter_out; };
    for (const Case& c : {Case{0x14, 0x05, 0x05}, Case{0x31, 0x85, 0x85}, Case{0x32, 0x05, 0x00},
                          Case{0x50, 0x85, 0x80}}) {
        SCOPED_TRACE(testing::Message() << "speed " << int(c.speed_field) << " count " << int(c.counter));
        Scene m(GetParam());
        hh::Room room;
        room.at(0x4F, 0x5D) = hh::kSolid;  // (y - 4, x - 5)
        m.room(room);
        m.place(0x5300, 0x6200);
        m.raw(hh::kSpeed, c.speed_field);
        m.raw(hh::kKnockbackAngle, 0);
        m.raw(hh::kKnockbackCounter, c.counter);
        m.regs(0, 0, 0, hh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kKnockback).ok);
        EXPECT_EQ(m.x16(), 0x6260);
        EXPECT_EQ(m.y16(), 0x5300);
        EXPECT_EQ(m.raw(hh::kKnockbackCounter), c.counter_out);
        EXPECT_EQ(m.effects(), 0);
    }
}

// Knocked onto a hazard tile, the record is taken on the same frame; the
// dropped return address is the one into the combined entry.
TEST_P(HelperBlockHazards, KnockBackOntoAHazard) {
    Scene m(GetParam());
    m.place(0x5300, 0x4E00);
    m.tile(0x58, 0x4F, 0xFD);
    m.tile(0x58, 0x50, 0xFD);
    m.raw(hh::kKnockbackAngle, 8);
    m.raw(hh::kKnockbackCounter, 0x04);
    const gbx::Result r = m.frame(kKnockbackThenCheck);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_TRUE(m.taken(r));
    EXPECT_EQ(m.read(hh::kRecord), 0);
    EXPECT_EQ(m.read(0xD241), 3);
}

// The feet look five pixels down: with y + 5 on a cell's first or last row,
// only the cell five pixels down holds the hazard.
TEST_P(HelperBlockHazards, FeetFivePixelsDown) {
    for (uint8_t y : {uint8_t(0x5A), uint8_t(0x5B)}) {
        SCOPED_TRACE(int(y));
        Scene m(GetParam());
        m.at(y, 0x60);
        m.tile(uint8_t(y + 5), 0x5F, 0xFD);
        m.tile(uint8_t(y + 5), 0x61, 0xFD);
        m.regs(0x05, 0x20, 0, hh::kPage, 0, 0, 0);  // B is no part of the place
        m.sp(hh::kStack - 2);
        const gbx::Result r = m.call(kCheck);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_TRUE(m.taken(r));
        EXPECT_EQ(m.read(hh::kRecord), 0);
    }
}

// A pull keeps the record's other flags (a bit 6 of the tile's value ORed
// onto one already set), and its frames between the steps probe nothing.
TEST_P(HelperBlockHazards, PullKeepsTheOtherFlags) {
    Scene m(GetParam(), 4);
    m.at(0x53, 0x60);
    m.tile(0x58, 0x5F, 0xD0);
    m.raw(kLocal3f, 0x50);
    m.write(0xFF8A, {0x77, 0x77, 0x77});  // probe set, result, angle
    for (int frame = 0; frame < 3; frame++) {
        SCOPED_TRACE(frame);
        const gbx::Result r = m.frame(kCheck);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_TRUE(m.taken(r));
        EXPECT_EQ(m.raw(kLocal3f), 0x52);
        EXPECT_EQ(m.bytes(0xFF8A, 3), (std::vector<uint8_t>{0x77, 0x77, 0x77}));
    }
}

// Through the animated entry the animation loses 3 frames a frame, also on
// the eighth frames whose step a wall stops; a count of 3 or less ends the
// entry at once.
TEST_P(HelperBlockHazards, PullAnimationAgainstWalls) {
    Scene m(GetParam());
    hh::Room walls;
    walls.cells.fill(hh::kSolid);
    m.room(walls);
    m.tile(0x58, 0x63, 0xF3);
    const uint16_t y16 = m.y16(), x16 = m.x16();
    for (int frame = 0; frame < 10; frame++) {
        SCOPED_TRACE(frame);
        const uint8_t anim = m.raw(kAnimCounter);
        ASSERT_TRUE(m.frame(kCheckAnimated).ok);
        EXPECT_EQ(m.raw(kAnimCounter), uint8_t(anim - 3));
    }
    EXPECT_EQ(m.y16(), y16);
    EXPECT_EQ(m.x16(), x16 - 0x100);  // the nudge toward the left foot alone

    // The next entry, in work RAM: duration 7, parameter 5.
    for (uint8_t anim : {uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(4)}) {
        SCOPED_TRACE(int(anim));
        Scene a(GetParam());
        a.tile(0x58, 0x63, 0xF3);
        a.write(0xC800, {0x07, 0x00, 0x05});
        a.raw(0x22, 0x00);
        a.raw(0x23, 0xC8);
        a.raw(kAnimCounter, anim);
        ASSERT_TRUE(a.frame(kCheckAnimated).ok);
        EXPECT_EQ(a.raw(kAnimCounter), anim == 4 ? 1 : 7);
        EXPECT_EQ(a.raw(0x21), anim == 4 ? 0 : 5);
    }
}

// A push tile under the foot point itself (y + 5, x), not beside it.
TEST_P(HelperBlockHazards, PushTileUnderTheFootPoint) {
    Scene m(GetParam(), 4);
    m.place(0x5B80, 0x6F80);
    m.tile(0x60, 0x6F, 0x55);
    ASSERT_TRUE(m.frame(kCheck, 0x00).ok);
    EXPECT_EQ(m.x16(), 0x7000);
    EXPECT_EQ(m.y16(), 0x5B80);
}

// Room types other than 4 have no push tiles at all.
TEST_P(HelperBlockHazards, NoPushTilesOutsideType4) {
    for (uint8_t type : {0, 1, 2, 3, 5}) {
        Scene m(GetParam(), type);
        for (int tile = 1; tile < 0x100; tile++) {
            m.place(0x5380, 0x6480);
            m.tile(0x58, 0x64, uint8_t(tile));
            m.regs(0, 0, 0, hh::kPage, 0, 0, 0);
            ASSERT_TRUE(m.call(kPushStep).ok);
            ASSERT_TRUE(m.zf()) << "type " << int(type) << " tile " << tile;
            ASSERT_EQ(m.x16(), 0x6480);
            ASSERT_EQ(m.y16(), 0x5380);
        }
    }
}

// Blocked knock-backs: along its own angle byte (a count that is itself an
// angle points elsewhere), and with every point of the box in a wall.
TEST_P(HelperBlockHazards, KnockBackBlocked) {
    struct Case { const char* what; bool all_solid; uint8_t x, angle; };
    for (const Case& c : {Case{"a wall on the left", false, 0x76, 0x18}, Case{"inside a wall", true, 0x6A, 0x08}}) {
        SCOPED_TRACE(c.what);
        Scene m(GetParam());
        hh::Room room;
        if (c.all_solid) room.cells.fill(hh::kSolid);
        else for (int y = 0; y < 0xB0; y += 16) room.at(uint8_t(y), 0x60) = hh::kSolid;
        m.room(room);
        m.place(0x5300, uint16_t(c.x << 8));
        m.raw(hh::kKnockbackAngle, c.angle);
        m.raw(hh::kKnockbackCounter, 0x05);
        m.regs(0, 0, 0, hh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kKnockback).ok);
        EXPECT_EQ(m.raw(hh::kKnockbackCounter), 0);
        EXPECT_EQ(m.x16(), uint16_t(c.x << 8));
        EXPECT_EQ(m.hl(), hh::kRecord + hh::kKnockbackCounter);
    }
}

// The knock-back of probe set 2 passes solid cells and stops at the room's
// boundary; it probes along the knock-back angle whatever E it is given.
TEST_P(HelperBlockHazards, KnockBackSet2) {
    for (bool boundary : {false, true}) {
        SCOPED_TRACE(boundary);
        Scene m(GetParam());
        hh::Room room;
        for (int y = 0; y < 0xB0; y += 16) room.at(uint8_t(y), 0x70) = boundary ? hh::kBoundary : hh::kSolid;
        m.room(room);
        m.place(0x5300, 0x6A00);
        m.raw(hh::kKnockbackAngle, 8);
        m.raw(hh::kKnockbackCounter, 0x05);
        m.regs(0, 0, 0, hh::kPage, 0x00, 0, 0);
        ASSERT_TRUE(m.call(0x4033).ok);
        EXPECT_EQ(m.read(hh::kProbeSet), 2);
        EXPECT_EQ(m.x16(), boundary ? 0x6A00 : 0x6C00);
        EXPECT_EQ(m.raw(hh::kKnockbackCounter), boundary ? 0 : 5);
    }
}

// The combined entries hand the knock-back's moved value to the check, which
// gives it back on plain ground.
TEST_P(HelperBlockHazards, KnockBackThenCheckGivesTheMoveBack) {
    for (uint16_t entry : {kKnockbackThenCheck, uint16_t(0x404A)}) {
        SCOPED_TRACE(entry);
        Scene m(GetParam());
        m.place(0x5300, 0x3000);
        m.raw(hh::kKnockbackAngle, 8);
        m.raw(hh::kKnockbackCounter, 0x05);
        m.write(0xFF8F, {0x77});
        const gbx::Result r = m.frame(entry);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_FALSE(m.taken(r));
        EXPECT_EQ(m.a(), 2);
        EXPECT_FALSE(m.zf());
        EXPECT_EQ(m.x16(), 0x3200);
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, HelperBlockHazards, ::testing::ValuesIn(hh::kBanks), bank_name);

} // namespace
