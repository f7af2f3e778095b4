// The big record's partner: the hit reactions by state and type, the wake,
// bursts and the linked record it makes, its pieces, the drift towards the
// midpoint, the knock-back with the collision restore, and the floor laid
// on every empty interior cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0, kHandler = 0x79BA, kSoundIndex = 0xFFB3, kFrameTick = 0xCC00,
                   kStateRequest = 0xCC6A, kEnemyCount = 0xCC30, kHitFlash = 0xCCF2, kRingIndices = 0xCCF5,
                   kCollisionMap = 0xCE00, kTileMap = 0xCF00, kShake = 0xCD18;
constexpr uint8_t kPage = 0xD3, kBig = 0xD6;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05, kCounter = 0x06,
    kCounter2 = 0x07, kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kRelated = 0x16,
    kRelatedPage = 0x17, kRelated2 = 0x18, kRelated2Page = 0x19, kDrawFlags = 0x1A, kCollisionFlags = 0x24,
    kRadiusY = 0x26, kRadiusX = 0x27, kHealth = 0x29, kCollisionResult = 0x2A, kKnockbackAngle = 0x2C,
    kLocal32 = 0x32, kLocal33 = 0x33,
};

uint16_t at(uint8_t page, Field f, uint8_t cls = 0xC0) { return uint16_t(page << 8 | cls | f); }

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t sub_id) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
        write(kSoundIndex, {0xA0});
        write(kRingIndices, {0x00, 0x00});
        // Animation 0: one picture in a loop.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x4F), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C});
        put_rom(0x15, 0x7C10, {4, 0, 0, 0xFF, 0xFC});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x4F), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50});
        field(kEnabled, 1);
        field(kId, 0x4F);
        field(kSubId, sub_id);
        regs(0, 0, 0, kPage, 0, 0, 0);
        const auto r = call(0x28CF);
        EXPECT_TRUE(r.ok) << r.failure;
    }
    void field(Field f, uint8_t v) { write(at(kPage, f), {v}); }
    uint8_t field(Field f) const { return read(at(kPage, f)); }
    void big(Field f, uint8_t v) { write(at(kBig, f, 0x80), {v}); }
    uint8_t big(Field f) const { return read(at(kBig, f, 0x80)); }
    // The big record linked, alive at (y, x).
    void link_big(uint8_t y, uint8_t x) {
        big(kEnabled, 1), big(kId, 0x02), big(kY, y), big(kX, x), big(kHealth, 8), big(kCollisionFlags, 0x82);
        field(kRelated2, 0x80), field(kRelated2Page, kBig);
    }
    void player(uint8_t y, uint8_t x) { write(0xD00B, {y}), write(0xD00D, {x}); }
    // One frame with status A; the ring is emptied after it.
    void run(uint8_t status = 0) {
        regs(status, b, status, kPage, 0xCB, 0x44, 0x55);
        flags(status == 0, false, false, false);
        const uint8_t sound = hram(kSoundIndex);
        const auto r = call(kHandler);
        ASSERT_TRUE(r.ok) << r.failure;
        cycles = r.cycles;
        if (hram(kSoundIndex) != sound) sounds.push_back(read(uint16_t(0xC000 | sound)));
        write(kRingIndices, {read(kRingIndices + 1)});
    }
    bool gone(uint8_t page = kPage) const { return bytes(at(page, kEnabled), 0x40) == std::vector<uint8_t>(0x40, 0); }
    std::vector<uint8_t> others() const {
        std::vector<uint8_t> pages;
        for (int p = 0xD0; p <= 0xDF; p++)
            if (p != kPage && read(at(uint8_t(p), kEnabled))) pages.push_back(uint8_t(p));
        return pages;
    }
    std::vector<uint8_t> sounds;
    uint8_t b = 0xEE;  // as the last handler left it
    uint32_t cycles = 0;  // of the last frame
};

// Hits count while the state is below 6 and the type is 4 or more: 0x0C
// knocks back and ends the frame, 0x20 also turns the big record's
// collision off, and the others restore health and start the 60 frames.
// Status 2 takes the type that the last collision left.
TEST(FloorPartner, HitReactions) {
    struct Case {
        uint8_t status, state, result;
        bool knocked, reacts, big_off;
    } cases[] = {
        {0, 4, 0xA0, false, false, false}, {1, 4, 0x83, false, false, false}, {1, 6, 0xA0, false, false, false},
        {2, 7, 0x0C, false, false, false}, {1, 4, 0x84, false, true, false},  {2, 4, 0x05, false, true, false},
        {1, 4, 0xA0, false, true, true},   {2, 3, 0x20, false, true, true},   {1, 4, 0x8C, true, false, false},
        {2, 5, 0x0C, true, false, false},  {1, 4, 0x8D, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.status) << 16 | int(k.state) << 8 | k.result);
        Machine m(0);
        m.link_big(0x40, 0x40);
        m.player(0x40, 0x40);
        m.field(kState, k.state);
        m.field(kCounter, k.state == 7 ? 5 : 0x30);
        m.field(kCollisionResult, k.result);
        m.field(kKnockbackAngle, 0x15);
        m.field(kHealth, k.status == 2 ? 0 : 3);
        m.field(kAngle, 0x08);
        m.field(kSpeed, 0x14);
        m.field(kZ, 0xF0);
        m.field(kY, 0x40), m.field(kX, 0x40);
        m.write(kHitFlash, {1});
        m.run(k.status);
        const uint8_t health = k.status == 2 ? 0 : 3;
        if (k.knocked) {
            EXPECT_EQ(m.field(kState), 5);
            EXPECT_EQ(m.field(kCounter), 0x78);
            EXPECT_EQ(m.field(kAngle), 0x15);
            EXPECT_EQ(m.field(kSpeed), 0x50);
            EXPECT_EQ(m.field(kHealth), health);
            EXPECT_EQ(m.field(kLocal32), 0);
            EXPECT_EQ(m.field(kY), 0x40) << "no move in that frame";
        } else {
            EXPECT_EQ(m.field(kHealth), k.reacts ? 0x40 : health);
            EXPECT_EQ(m.field(kLocal32), k.reacts ? 0x3B : 0) << "counted down in the same frame";
        }
        EXPECT_EQ(m.field(kLocal33), k.big_off ? 1 : 0);
        EXPECT_EQ(m.big(kCollisionFlags), k.big_off ? 0x02 : 0x82);
        EXPECT_EQ(m.field(kCollisionResult), k.result) << "read, never written";
    }
}

// The collision comes back after the 60 frames of a hit; the big record's
// only once no hit flash runs, and not when it has no health left.
TEST(FloorPartner, CollisionRestore) {
    for (uint8_t big_health : {uint8_t(0), uint8_t(5)}) {
        SCOPED_TRACE(big_health);
        Machine m(0);
        m.link_big(0x40, 0x40);
        m.big(kHealth, big_health);
        m.player(0x40, 0x40);
        m.field(kState, 4), m.field(kY, 0x40), m.field(kX, 0x40), m.field(kSpeed, 0x14);
        m.field(kCollisionFlags, 0x4F);
        m.field(kCollisionResult, 0xA0);
        m.field(kDrawFlags, 0x82);
        // A hit flash state with one bit alone, which no mask of the code's
        // registers may stand in for.
        m.write(kHitFlash, {4});
        m.run(1);
        for (int f = 1; f < 0x3B; f++) {
            m.run(0);
            ASSERT_EQ(m.field(kCollisionFlags), 0x4F) << f;
            ASSERT_EQ(m.big(kCollisionFlags), 0x02) << f;
        }
        m.run(0);
        EXPECT_EQ(m.field(kCollisionFlags), 0xCF);
        EXPECT_EQ(m.field(kDrawFlags), 0x82) << "still shown";
        EXPECT_EQ(m.field(kLocal33), 1);
        m.write(kHitFlash, {0});
        m.run(0);
        EXPECT_EQ(m.field(kLocal33), 0);
        EXPECT_EQ(m.big(kCollisionFlags), big_health ? 0x82 : 0x02);
        EXPECT_EQ(m.cycles, big_health ? 816u : 788u) << "the restore's frame";
    }
    // Without a hit of type 0x20 the big record's collision is left alone,
    // in the drift and in the knock-back.
    for (uint8_t state : {uint8_t(4), uint8_t(5)}) {
        SCOPED_TRACE(int(state));
        Machine m(0);
        m.link_big(0x40, 0x40);
        m.big(kCollisionFlags, 0x02);
        m.player(0x40, 0x40);
        m.field(kState, state), m.field(kY, 0x40), m.field(kX, 0x40), m.field(kCounter, 9);
        m.run();
        EXPECT_EQ(m.big(kCollisionFlags), 0x02);
    }
}

// A record that took the big record's page is left alone: a hit of type
// 0x20 does not switch its collision off, nor does the restore of the
// knock-back switch it on; the partner's own fields go on as before.
TEST(FloorPartner, BigRecordsPageTakenIsLeftAlone) {
    {
        Machine m(0);
        m.link_big(0x40, 0x40);
        m.big(kId, 0x85);
        m.player(0x40, 0x40);
        m.field(kState, 4), m.field(kY, 0x40), m.field(kX, 0x40), m.field(kSpeed, 0x14);
        m.field(kCollisionResult, 0xA0);
        m.field(kHealth, 3);
        m.write(kHitFlash, {1});
        const std::vector<uint8_t> big = m.bytes(uint16_t(kBig << 8 | 0x80), 0x40);
        m.run(1);
        EXPECT_EQ(m.bytes(uint16_t(kBig << 8 | 0x80), 0x40), big);
        EXPECT_EQ(m.big(kCollisionFlags), 0x82);
        EXPECT_EQ(m.field(kLocal33), 1);
        EXPECT_EQ(m.field(kHealth), 0x40);
        EXPECT_EQ(m.field(kState), 6) << "the drift finds the big record gone";
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kLocal32), 0);
        // The next handler finds B and C as this frame leaves them.
        EXPECT_EQ(m.translated()->b, 0xEE);
        EXPECT_EQ(m.translated()->c, 1);
    }
    {
        Machine m(0);
        m.link_big(0x40, 0x40);
        m.big(kId, 0x05), m.big(kCollisionFlags, 0x02), m.big(kHealth, 5);
        m.player(0x40, 0x40);
        m.field(kState, 5), m.field(kCounter, 9), m.field(kLocal33, 1), m.field(kY, 0x40), m.field(kX, 0x40);
        m.write(kHitFlash, {0});
        m.run();
        EXPECT_EQ(m.big(kCollisionFlags), 0x02);
        EXPECT_EQ(m.field(kLocal33), 0);
    }
}

// The set-up with its ground marker, the wait for the player, the burst of
// four pieces (after waiting for four free records) and, 90 frames on, the
// big record linked both ways.
TEST(FloorPartner, WakeBurstAndSummon) {
    {
        Machine full(0);
        for (int p = 0xD0; p <= 0xDF; p++)
            if (p != kPage) full.write(at(uint8_t(p), kEnabled), {1});
        full.run();
        EXPECT_EQ(full.field(kState), 0);
        EXPECT_EQ(full.read(kStateRequest), 0);
        EXPECT_EQ(full.bytes(0xE0C0, 4), (std::vector<uint8_t>(4, 0)));
    }
    Machine m(0);
    m.player(0x80, 0x50);
    m.field(kZ, 0x33);
    // A free record keeps what its last owner left.
    m.write(at(0xD0, kSubId), {0x55, 0x66});
    m.run();
    ASSERT_EQ(m.others().size(), 1u);
    const uint8_t marker = m.others()[0];
    EXPECT_EQ(m.bytes(at(marker, kEnabled), 4), (std::vector<uint8_t>{1, 0x07, 0, 8}));
    EXPECT_EQ(m.read(at(marker, kRelated)), 0xC0);
    EXPECT_EQ(m.read(at(marker, kRelatedPage)), kPage);
    EXPECT_EQ(m.read(kStateRequest), 0x0F);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kY), 0x50);
    EXPECT_EQ(m.field(kX), 0x78);
    EXPECT_EQ(m.field(kZ), 0xFC);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    m.player(0x78, 0x50);
    for (int f = 0; f < 3; f++) m.run();
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_TRUE(m.sounds.empty());
    // Only three records free: the burst waits, the sound is not repeated.
    std::vector<uint8_t> filled;
    for (int p = 0xD0; p <= 0xDF && m.others().size() < 12; p++)
        if (p != kPage && !m.read(at(uint8_t(p), kEnabled))) m.write(at(uint8_t(p), kEnabled), {1}), filled.push_back(uint8_t(p));
    m.player(0x77, 0x50);
    m.run();
    m.run();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.sounds, std::vector<uint8_t>{0x8D});
    m.write(at(filled.back(), kEnabled), {0});
    m.run();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter), 0x5A);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0x02);
    std::vector<uint8_t> angles;
    for (uint8_t p : m.others()) {
        if (m.read(at(p, kId)) != 0x4F) continue;
        EXPECT_EQ(m.read(at(p, kSubId)), 1);
        EXPECT_EQ(m.read(at(p, kY)), 0x50);
        EXPECT_EQ(m.read(at(p, kX)), 0x78);
        EXPECT_EQ(m.read(at(p, kZ)), 0xFC);
        angles.push_back(m.read(at(p, kAngle)));
    }
    EXPECT_EQ(angles, (std::vector<uint8_t>{4, 12, 20, 28}));
    // 90 frames, then the big record; the whole class full: once more.
    for (int f = 1; f < 0x5A; f++) m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 1);
    std::vector<uint8_t> taken;
    for (int p = 0xD0; p <= 0xDF; p++)
        if (!m.read(at(uint8_t(p), kEnabled, 0x80))) m.write(at(uint8_t(p), kEnabled, 0x80), {1}), taken.push_back(uint8_t(p));
    m.write(kEnemyCount, {3});
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.read(kEnemyCount), 3);
    m.write(at(taken[2], kEnabled, 0x80), {0});
    m.run();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0) << "no collision yet";
    EXPECT_EQ(m.read(kEnemyCount), 4);
    EXPECT_EQ(m.read(at(taken[2], kId, 0x80)), 0x02);
    EXPECT_EQ(m.read(at(taken[2], kRelated, 0x80)), 0xC0);
    EXPECT_EQ(m.read(at(taken[2], kRelatedPage, 0x80)), kPage);
    EXPECT_EQ(m.field(kRelated2), 0x80);
    EXPECT_EQ(m.field(kRelated2Page), taken[2]);
    const auto waiting = m.bytes(at(kPage, kEnabled), 0x40);
    m.run();
    EXPECT_EQ(m.bytes(at(kPage, kEnabled), 0x40), waiting) << "the big record moves it on";
}

// A piece: shown on its first frame, then every other one, gone after 90.
TEST(FloorPartner, Piece) {
    Machine m(1);
    m.field(kAngle, 16);
    m.field(kY, 0x40), m.field(kX, 0x40);
    m.field(kDrawFlags, 0x02);
    int shown = 0, frames = 0;
    while (!m.gone() && frames < 200) {
        m.run(frames % 3);
        frames++;
        if (m.gone()) break;
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSpeed), 0x0F);
        const bool visible = m.field(kDrawFlags) & 0x80;
        EXPECT_EQ(m.field(kDrawFlags) & 0x7F, 0x02);
        EXPECT_EQ(visible, frames % 2 == 1) << frames;
        shown += visible;
    }
    EXPECT_EQ(frames, 0x5A);
    EXPECT_EQ(shown, 45);
}

// Towards the midpoint of the big record and the player: still within 4
// pixels on both axes; a new aim when y is off, or when only x is and the
// frame count is a multiple of 32; else on along the old angle.
TEST(FloorPartner, Drift) {
    struct Case {
        uint8_t ty, tx, rx, tick, angle;
        bool moves;
        uint8_t ry = 0x50;
    } cases[] = {
        {0x54, 0x54, 0x50, 0x00, 8, false}, {0x4C, 0x4C, 0x50, 0x00, 8, false}, {0x56, 0x50, 0x50, 0x01, 16, true},
        {0x4A, 0x50, 0x50, 0x01, 0, true},  {0x50, 0x40, 0x50, 0x20, 24, true}, {0x50, 0x40, 0x50, 0x21, 8, true},
        {0x50, 0x5E, 0x50, 0x40, 8, true},  {0x50, 0x50, 0x55, 0x01, 8, true},  {0x50, 0x50, 0x54, 0x00, 8, false},
        {0x50, 0x50, 0x50, 0x00, 0, true, 0x55}, {0x50, 0x50, 0x50, 0x00, 8, false, 0x54},
        {0x50, 0x50, 0x4B, 0x01, 8, true},  {0x50, 0x50, 0x50, 0x00, 16, true, 0x4B},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.ty) << 16 | int(k.tx) << 8 | k.rx);
        Machine m(0);
        // Odd positions, the big record's past 0x80: each half rounds down.
        m.link_big(uint8_t(k.ty + 0x31), uint8_t(k.tx + 0x39));
        m.player(uint8_t(k.ty - 0x2F), uint8_t(k.tx - 0x37));
        m.field(kState, 4), m.field(kY, k.ry), m.field(kX, k.rx), m.field(kSpeed, 0x14), m.field(kAngle, 8);
        m.write(kFrameTick, {k.tick});
        const auto before = m.bytes(at(kPage, Field(0x0A)), 4);
        const uint8_t picture = m.field(Field(0x20));
        m.run();
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.bytes(at(kPage, Field(0x0A)), 4) != before, k.moves);
        if (k.angle == 8) { EXPECT_EQ(m.field(kY), k.ry) << "straight right"; }
        EXPECT_EQ(m.hram(0xFF8F), k.ry);
        EXPECT_EQ(m.hram(0xFF8E), k.rx);
        EXPECT_NE(m.field(Field(0x20)), picture) << "the animation runs";
    }
    {
        // The player low and right on the screen: its y and x halved as
        // numbers without sign, so the midpoint stays on the record.
        Machine m(0);
        m.link_big(0x11, 0x11);
        m.player(0x91, 0x91);
        m.field(kState, 4), m.field(kY, 0x50), m.field(kX, 0x50), m.field(kSpeed, 0x14), m.field(kAngle, 8);
        m.write(kFrameTick, {0x01});
        const auto before = m.bytes(at(kPage, Field(0x0A)), 4);
        m.run();
        EXPECT_EQ(m.field(kAngle), 8);
        EXPECT_EQ(m.bytes(at(kPage, Field(0x0A)), 4), before);
    }
    // The big record gone: on to the wait for the player's touch.
    Machine m(0);
    m.link_big(0x40, 0x40);
    m.big(kId, 0x05);
    m.field(kState, 4), m.field(kSubState, 3), m.field(kLocal32, 9), m.field(kCollisionFlags, 0xCF);
    m.field(kSpeed, 0x14), m.field(kAngle, 8), m.field(kY, 0x50), m.field(kX, 0x50);
    const auto still = m.bytes(at(kPage, Field(0x0A)), 4);
    const uint8_t picture = m.field(Field(0x20));
    m.run();
    EXPECT_EQ(m.bytes(at(kPage, Field(0x0A)), 4), still) << "nothing else that frame";
    EXPECT_EQ(m.field(Field(0x20)), picture);
    EXPECT_EQ(m.field(kState), 6);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kLocal32), 0);
    EXPECT_EQ(m.field(kCollisionFlags), 0x4F);
    m.run();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kRadiusY), 0x10);
    EXPECT_EQ(m.field(kRadiusX), 0x10);
}

// Knocked back for 120 frames, stopped but not released by a solid cell.
TEST(FloorPartner, KnockBack) {
    for (bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        Machine m(0);
        m.link_big(0x40, 0x40);
        m.field(kState, 4), m.field(kY, 0x58), m.field(kX, 0x58), m.field(kSpeed, 0x14);
        m.field(kKnockbackAngle, 16);
        if (solid) m.write(uint16_t(kCollisionMap + 0x55), {0x0F});
        m.field(kCollisionResult, 0x8C);
        m.run(1);
        EXPECT_EQ(m.field(kY), 0x58);
        m.field(kLocal33, 1), m.big(kCollisionFlags, 0x02);
        m.run();
        EXPECT_EQ(m.field(kLocal33), 0);
        EXPECT_EQ(m.big(kCollisionFlags), 0x82);
        EXPECT_EQ(m.field(kY), solid ? 0x58 : 0x5A);
        for (int f = 2; f < 0x78; f++) m.run();
        EXPECT_EQ(m.field(kState), 5);
        const uint8_t y = m.field(kY), y_fraction = m.field(Field(0x0A));
        m.run();
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.field(kY) << 8 | m.field(Field(0x0A)), y << 8 | y_fraction) << "the last frame only counts";
        EXPECT_EQ(m.field(kSpeed), 0x14);
    }
}

// Every empty interior cell gets tile 0x48, the first on the 60th frame of
// the laying (its first counted), then one every 15 frames under a shake;
// the record goes with the 117th. The border is never picked.
TEST(FloorPartner, FloorReplacement) {
    Machine m(0);
    // A collision byte with no bit in common with the B the frame is
    // entered with, so only the byte itself tells a full cell.
    m.put_wram(3, 0xDB48, {0x01});
    // A seed whose draws reach every interior cell (zero would stay zero).
    m.write(0xFF94, {0x34, 0x12});
    m.write(kCollisionMap, std::vector<uint8_t>(0xB0, 0));
    m.write(kTileMap, std::vector<uint8_t>(0xB0, 0x01));
    m.field(kState, 6), m.field(kSubState, 3), m.field(kCounter, 0x5A);
    m.run();
    EXPECT_EQ(m.field(kState), 7);
    EXPECT_EQ(m.field(kCounter), 0x3B);
    EXPECT_EQ(m.bytes(kShake, 2), (std::vector<uint8_t>{0x3C, 0x3C}));
    std::vector<int> frames;
    std::vector<uint8_t> order;
    int gone_at = 0;
    for (int frame = 1; frame < 2000 && !m.gone(); frame++) {
        gone_at = frame;
        const auto tiles = m.bytes(kTileMap, 0xB0);
        m.run();
        const auto now = m.bytes(kTileMap, 0xB0);
        for (int cell = 0; cell < 0xB0; cell++)
            if (now[cell] != tiles[cell]) frames.push_back(frame), order.push_back(uint8_t(cell));
        if (!m.gone()) { ASSERT_EQ(m.field(kCounter2), order.size()) << frame; }
    }
    ASSERT_TRUE(m.gone());
    ASSERT_EQ(frames.size(), 117u);
    for (size_t i = 0; i < frames.size(); i++) ASSERT_EQ(frames[i], 59 + 15 * int(i)) << i;
    EXPECT_EQ(gone_at, frames.back()) << "deleted with the 117th cell";
    // The column drawn first, each draw's low nibble alone, both redrawn
    // on a full cell.
    uint8_t low = 0x34, high = 0x12;
    auto draw = [&](uint8_t below) {
        for (;;) {
            const unsigned t = 3u * unsigned(high << 8 | low);
            high = uint8_t(t >> 8), low = uint8_t(high + low);
            if ((low & 15) < below) return uint8_t((low & 15) + 1);
        }
    };
    std::vector<uint8_t> want;
    std::vector<bool> full(0xB0, false);
    while (want.size() < 117) {
        const uint8_t column = draw(13), cell = uint8_t(draw(9) << 4 | column);
        if (!full[cell]) full[cell] = true, want.push_back(cell);
    }
    EXPECT_EQ(order, want);
    for (int cell = 0; cell < 0xB0; cell++) {
        const bool interior = (cell >> 4) >= 1 && (cell >> 4) <= 9 && (cell & 15) >= 1 && (cell & 15) <= 13;
        EXPECT_EQ(m.read(uint16_t(kTileMap + cell)), interior ? 0x48 : 0x01) << cell;
    }
    EXPECT_EQ(std::count(m.sounds.begin(), m.sounds.end(), 0xB3), 117);
    EXPECT_EQ(m.bytes(kShake, 2), (std::vector<uint8_t>{0x0F, 0x0F}));
}

// The laying ends early when no interior cell is left empty: each empty
// one is laid in turn, and the step after the last starts its shake and
// deletes the record rather than searching without end. Empty cells outside rows 1-9,
// columns 1-13 do not count.
TEST(FloorPartner, FloorEndsWhenNoEmptyCellIsLeft) {
    const std::vector<std::vector<uint8_t>> cases = {
        {}, {0x11}, {0x9D}, {0x1D, 0x91}, {0x10, 0x1E, 0xA1, 0x01, 0x9E, 0x90}, {0x55, 0x1E},
    };
    // B as any handler may leave it: 0x00 and 0xFF both.
    for (const auto& empty : cases) for (uint8_t b : {0x00, 0xFF}) {
        Machine m(0);
        m.b = b;
        m.put_wram(3, 0xDB48, {0x01});
        m.write(0xFF94, {0x34, 0x12});
        std::vector<uint8_t> collision(0xB0, 0x01);
        for (uint8_t cell : empty) collision[cell] = 0;
        m.write(kCollisionMap, collision);
        m.write(kTileMap, std::vector<uint8_t>(0xB0, 0x01));
        m.field(kState, 6), m.field(kSubState, 3), m.field(kCounter, 0x5A);
        m.run();
        size_t interior = 0;
        for (uint8_t cell : empty)
            interior += (cell >> 4) >= 1 && (cell >> 4) <= 9 && (cell & 15) >= 1 && (cell & 15) <= 13;
        int frame = 1;
        for (; frame < 400 && !m.gone(); frame++) m.run();
        SCOPED_TRACE(testing::PrintToString(empty) + " B " + std::to_string(b));
        ASSERT_TRUE(m.gone());
        EXPECT_EQ(frame - 1, 59 + 15 * int(interior));
        size_t laid = 0;
        for (int cell = 0; cell < 0xB0; cell++) laid += m.read(uint16_t(kTileMap + cell)) == 0x48;
        EXPECT_EQ(laid, interior);
        EXPECT_EQ(std::count(m.sounds.begin(), m.sounds.end(), 0xB3), int(interior));
        // The step that finds no cell still starts its shake.
        EXPECT_EQ(m.bytes(kShake, 2), (std::vector<uint8_t>(2, 0x0F)));
    }
}

}  // namespace

namespace {

// Placed above the view, it sinks one pixel a frame to z 0xFC and then
// collides and drifts; after the big record, the player's touch sets off
// the second burst and the laying.
TEST(FloorPartner, DescendAndTouch) {
    Machine m(0);
    m.field(kState, 3), m.field(kZ, 0xF9), m.field(kCollisionFlags, 0x4F);
    for (int f = 0; f < 2; f++) m.run();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kCollisionFlags), 0x4F);
    m.run();
    EXPECT_EQ(m.field(kZ), 0xFC);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kCollisionFlags), 0xCF);
    EXPECT_EQ(m.field(kSpeed), 0x14);

    Machine t(0);
    t.write(0xCC48, {0xD0});
    t.write(0xD026, {8, 8});
    t.player(0x20, 0x20);
    t.field(kState, 6), t.field(kSubState, 1), t.field(kY, 0x60), t.field(kX, 0x60);
    t.field(kRadiusY, 0x10), t.field(kRadiusX, 0x10), t.field(kDrawFlags, 0x82);
    t.run();
    EXPECT_EQ(t.field(kSubState), 1);
    t.player(0x6A, 0x58);
    t.run();
    EXPECT_EQ(t.field(kSubState), 2);
    EXPECT_EQ(t.sounds, std::vector<uint8_t>{0x8D});
    t.run();
    EXPECT_EQ(t.field(kSubState), 3);
    EXPECT_EQ(t.field(kDrawFlags), 0x02);
    EXPECT_EQ(t.others().size(), 4u);
    t.run();
    EXPECT_EQ(t.field(kState), 7);
    EXPECT_EQ(t.field(kCounter), 0x3B);
    EXPECT_EQ(t.bytes(kShake, 2), (std::vector<uint8_t>{0x3C, 0x3C}));
}

}  // namespace
