// The capture shots: the sweep's set-up behind the wall test on the maker's
// angle, the flight, the capture on any status but a type-3 strike, the
// reflection and the return that stuns the maker. The beam: the spawner's
// segment a frame while its maker lives unfrozen, and the segments' fall
// to solid ground.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD6;
constexpr uint16_t kRecord = 0xD3C0, kMaker = 0xD680, kPlayerY = 0xFFAE, kSoundIndex = 0xFFB3;
constexpr uint16_t kCollisionMap = 0xCE00, kStateRequest = 0xCC6A, kCharacter = 0xD000;
constexpr uint16_t kShot = 0x7352, kBeam = 0x73EE;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B,
    kX = 0x0D, kZ = 0x0F, kVelocityY = 0x10, kVelocityX = 0x12, kRelated = 0x16, kRelatedPage = 0x17,
    kDrawFlags = 0x1A, kCollisionFlags = 0x24, kRadiusY = 0x26, kRadiusX = 0x27, kHealth = 0x29,
    kCollisionResult = 0x2A, kKnockbackAngle = 0x2C, kKnockbackCounter = 0x2D, kFreezeCounter = 0x2E,
    kLocal36 = 0x36,
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t id) : gbx::Machine(gbx_test_image()), handler_(id == 0x44 ? kShot : kBeam) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
        field(kEnabled, 1);
        field(kId, id);
        field(kY, 0x50);
        field(kX, 0x50);
        field(kRadiusY, 4);
        field(kRadiusX, 4);
        field(kRelated, 0x80);
        field(kRelatedPage, kMakerPage);
        maker(kEnabled, 1);
        maker(kId, 0x7F);
        maker(kY, 0x50);
        maker(kX, 0x50);
        maker(kZ, 0xF0);
        maker(kRadiusY, 8);
        maker(kRadiusX, 8);
        maker(kHealth, 0x10);
        // The player straight below: every angle to it is 0x10.
        write(kPlayerY, {0xA0, 0x50});
    }
    void field(Field f, uint8_t v) { write(uint16_t(kRecord + f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(kRecord + f)); }
    uint16_t field16(Field f) const { return word(uint16_t(kRecord + f)); }
    void maker(Field f, uint8_t v) { write(uint16_t(kMaker + f), {v}); }
    uint8_t maker(Field f) const { return read(uint16_t(kMaker + f)); }
    void run(uint8_t status = 0, uint8_t result = 0) {
        if (status) field(kCollisionResult, result);
        regs(status, 0, status, kPage, 0xC1, uint8_t(handler_ >> 8), uint8_t(handler_));
        flags(status == 0, false, false, false);
        const uint8_t sound = hram(kSoundIndex);
        const auto r = call(handler_);
        ASSERT_TRUE(r.ok) << r.failure;
        if (hram(kSoundIndex) != sound) sounds.push_back(read(uint16_t(0xC000 | sound)));
    }
    bool gone() const { return bytes(kRecord, 0x40) == std::vector<uint8_t>(0x40, 0); }
    uint16_t y16() const { return uint16_t(field(kY) << 8 | field(kYFraction)); }
    std::vector<uint8_t> sounds;

private:
    uint16_t handler_;
};

// Speed 0x46 doubled is 3.5 pixels a frame; the sweep goes anticlockwise
// from straight up by sub_id 15 down to 0.
TEST(CaptureShot, SetUpAlongTheSweep) {
    struct Case {
        uint8_t sub_id, angle;
        uint16_t vy, vx;
    } cases[] = {{15, 0x00, 0xFC80, 0x0000}, {11, 0x18, 0x0000, 0xFC80}, {7, 0x10, 0x0380, 0x0000},
                 {3, 0x08, 0x0000, 0x0380}, {14, 0x1E, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m(0x44);
        m.field(kSubId, k.sub_id);
        m.field(kAngle, 0x0C);
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kAngle), k.angle);
        if (k.vy || k.vx) {
            EXPECT_EQ(m.field16(kVelocityY), k.vy);
            EXPECT_EQ(m.field16(kVelocityX), k.vx);
        }
        // No move on the set-up run.
        EXPECT_EQ(m.field(kY), 0x50);
        EXPECT_EQ(m.field(kX), 0x50);
        EXPECT_TRUE(m.sounds.empty());
    }
    // Angle 2 (sub_id + 1) for every shot.
    for (uint8_t sub_id = 0; sub_id < 16; sub_id++) {
        Machine m(0x44);
        m.field(kSubId, sub_id);
        m.run();
        EXPECT_EQ(m.field(kAngle), (2 * (sub_id + 1)) & 0x1F) << int(sub_id);
    }
}

// The first wall test looks along the maker's angle (right here), not the
// sweep's (up); from then on along the shot's own.
TEST(CaptureShot, WallTestAhead) {
    Machine right(0x44);
    right.field(kSubId, 15);
    right.field(kAngle, 0x08);
    right.write(uint16_t(kCollisionMap + 0x55), {0xFF});
    right.run();
    EXPECT_TRUE(right.gone());

    Machine up(0x44);
    up.field(kSubId, 15);
    up.field(kAngle, 0x08);
    up.write(uint16_t(kCollisionMap + 0x45), {0xFF});
    up.run();
    ASSERT_FALSE(up.gone());
    up.run();
    EXPECT_TRUE(up.gone());

    // A byte short of 0xFF lets it through.
    Machine through(0x44);
    through.field(kSubId, 15);
    through.write(uint16_t(kCollisionMap + 0x45), {0xFE});
    through.run();
    through.run();
    EXPECT_EQ(through.y16(), 0x4C80);
}

// Any status but a strike of type 3 captures, health 0 included; the
// maker hears of it only while its slot holds id 0x7F.
TEST(CaptureShot, Capture) {
    struct Case {
        uint8_t status, result, maker_id, local_36;
    } cases[] = {{1, 0x80, 0x7F, 1}, {2, 0x00, 0x7F, 1}, {1, 0x80, 0x7E, 0}, {2, 0x80, 0x00, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.status) * 0x100 + k.maker_id);
        Machine m(0x44);
        m.maker(kId, k.maker_id);
        m.field(kSubId, 15);
        m.run();
        m.run(k.status, k.result);
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.read(kStateRequest), 0x13);
        EXPECT_EQ(m.maker(kLocal36), k.local_36);
        EXPECT_EQ(m.maker(kId), k.maker_id);
        EXPECT_EQ(m.read(uint16_t(kCharacter + kKnockbackCounter)), 0);
        EXPECT_TRUE(m.sounds.empty());
    }
}

// Struck back it turns round, pushes the player away from it and flies
// home at the same speed; back at the maker it freezes it, knocked away
// from the player, and goes. A health-0 status with the strike behind it
// also reflects.
TEST(CaptureShot, ReflectedHome) {
    for (uint8_t status : {1, 2}) {
        SCOPED_TRACE(int(status));
        Machine m(0x44);
        m.field(kSubId, 15);
        m.maker(kKnockbackAngle, 0x55);
        // The player up and to the left now.
        m.write(kPlayerY, {0x08, 0x10});
        m.write(uint16_t(kCharacter + kKnockbackAngle), {0x55});
        m.run();
        for (int i = 0; i < 6; i++) m.run();
        EXPECT_EQ(m.y16(), 0x3B00);
        m.run(status, 0x83);
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kAngle), 0x10);
        EXPECT_EQ(m.field16(kVelocityY), 0x0380);
        EXPECT_EQ(m.read(uint16_t(kCharacter + kKnockbackAngle)), 0x1B);
        EXPECT_EQ(m.read(uint16_t(kCharacter + kKnockbackCounter)), 0x18);
        EXPECT_EQ(m.read(kStateRequest), 0);
        // It moves on in the same run.
        EXPECT_EQ(m.y16(), 0x3E80);
        int runs = 0;
        while (!m.gone() && runs < 10) {
            m.run();
            runs++;
        }
        // Hit once the distance is below the radii's sum, 12.
        EXPECT_EQ(runs, 3);
        EXPECT_EQ(m.maker(kFreezeCounter), 0x78);
        EXPECT_EQ(m.maker(kKnockbackCounter), 0x18);
        EXPECT_EQ(m.maker(kKnockbackAngle), 0x0B);
        EXPECT_EQ(m.maker(kLocal36), 0);
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x52, 0x4E}));
    }
}

// Back at a page whose maker is gone the shot still sounds and goes, but
// writes nothing there: not into a record that took the page, nor into the
// freed record, which the overlap meets at y 0, x 0.
TEST(CaptureShot, ReflectedHomeToAnotherRecord) {
    for (bool freed : {false, true}) {
        SCOPED_TRACE(freed);
        Machine m(0x44);
        m.field(kSubId, 15);
        for (int i = 0; i < 7; i++) m.run();
        m.run(1, 0x83);
        ASSERT_FALSE(m.gone());
        if (freed) {
            m.write(kMaker, std::vector<uint8_t>(0x40, 0));
            m.field(kY, 0x02);
            m.field(kX, 0x02);
        } else {
            m.maker(kId, 0x30);
            m.field(kY, 0x50);
            m.field(kX, 0x50);
        }
        const std::vector<uint8_t> page = m.bytes(kMaker, 0x40);
        const std::vector<uint8_t> next = m.bytes(uint16_t((kPage + 1) << 8), 0x100);
        m.sounds.clear();
        m.run();
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.bytes(kMaker, 0x40), page);
        EXPECT_EQ(m.bytes(uint16_t((kPage + 1) << 8), 0x100), next);
        EXPECT_EQ(m.sounds, std::vector<uint8_t>{0x4E});
    }
}

// A maker that has left the line is missed; struck again, the shot turns
// outward once more.
TEST(CaptureShot, MissedMakerAndSecondReflection) {
    Machine m(0x44);
    m.field(kSubId, 15);
    m.run();
    m.maker(kX, 0x70);
    m.run(1, 0x83);
    for (int i = 0; i < 8; i++) m.run();
    ASSERT_FALSE(m.gone());
    EXPECT_EQ(m.y16(), 0x50 * 0x100 + 9 * 0x380);
    EXPECT_EQ(m.maker(kFreezeCounter), 0);
    m.run(1, 0x83);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kAngle), 0x00);
    EXPECT_EQ(m.field16(kVelocityY), 0xFC80);
}

// The spawner adds one segment a run under a living, unfrozen maker and
// copies its maker link into it; nothing else of the new record is set.
TEST(Beam, Spawner) {
    Machine m(0x45);
    m.field(kRelated, 0x80);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    const uint16_t seg = 0xD0C0;
    std::vector<uint8_t> want(0x40, 0);
    want[kEnabled] = 1;
    want[kId] = 0x45;
    want[kSubId] = 1;
    want[kRelated] = 0x80;
    want[kRelatedPage] = kMakerPage;
    EXPECT_EQ(m.bytes(seg, 0x40), want);
    m.run();
    EXPECT_EQ(m.read(0xD1C1), 0x45);
    // A player's touch does not stop it.
    m.run(1, 0x80);
    EXPECT_EQ(m.read(0xD2C1), 0x45);

    m.maker(kFreezeCounter, 1);
    m.run();
    EXPECT_EQ(m.read(0xD4C0), 0);
    EXPECT_FALSE(m.gone());

    // No free record: a gap, and the spawner lives on.
    Machine full(0x45);
    for (int page = 0xD0; page <= 0xDF; page++)
        if (page != kPage) full.write(uint16_t(page << 8 | 0xC0), {1});
    const std::vector<uint8_t> before = full.wram(1, 0xD000, 0x1000), low = full.wram(0, 0xC000, 0x1000);
    full.run();
    std::vector<uint8_t> after = full.wram(1, 0xD000, 0x1000);
    EXPECT_EQ(after[0x3C0 + kState], 1);
    after[0x3C0 + kState] = 0;
    EXPECT_EQ(after, before);
    EXPECT_EQ(full.wram(0, 0xC000, 0x1000), low);
}

// The spawner ends with a maker at health 0 (a deleted one reads so), even
// a frozen one, on status 2, or on a strike by anything but the player.
TEST(Beam, SpawnerEnds) {
    struct Case {
        uint8_t health, freeze, status, result;
    } cases[] = {{0, 0, 0, 0}, {0, 0x78, 0, 0}, {0x10, 0, 2, 0x80}, {0x10, 0, 1, 0x83}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.health) * 0x100 + k.status);
        Machine m(0x45);
        m.maker(kHealth, k.health);
        m.maker(kFreezeCounter, k.freeze);
        m.run(k.status, k.result);
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.read(0xD0C0), 0);
        EXPECT_TRUE(m.sounds.empty());
    }
}

// A segment starts 15 below the maker at height 0 and falls 16 a run,
// looking at the quarter under it before each move; the player's body
// does not stop it, a type-3 strike or status 2 does.
TEST(Beam, SegmentFall) {
    Machine m(0x45);
    m.field(kSubId, 1);
    m.field(kZ, 0x33);
    m.field(kCollisionFlags, 0x45);
    m.maker(kY, 0x20);
    m.maker(kX, 0x58);
    // Solid only in the lower right quarter of cell row 6, column 5.
    m.write(uint16_t(kCollisionMap + 0x65), {0x01});
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCollisionFlags), 0xC5);
    EXPECT_EQ(m.field(kY), 0x2F);
    EXPECT_EQ(m.field(kX), 0x58);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field16(kVelocityY), 0x1000);
    EXPECT_EQ(m.field16(kVelocityX), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    m.run();
    EXPECT_EQ(m.field(kY), 0x3F);
    m.run(1, 0x80);
    EXPECT_EQ(m.field(kY), 0x4F);
    m.run();
    // 0x5F: the cell above; 0x6F, x 0x58: the solid quarter.
    EXPECT_EQ(m.field(kY), 0x5F);
    m.run();
    EXPECT_EQ(m.field(kY), 0x6F);
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_TRUE(m.sounds.empty());

    for (uint8_t status : {1, 2}) {
        Machine s(0x45);
        s.field(kSubId, 1);
        s.run();
        s.run(status, 0x83);
        EXPECT_TRUE(s.gone());
        EXPECT_TRUE(s.sounds.empty());
    }
}

}  // namespace
