// The falling drop: its 37-frame fall with the speed rising and falling
// on odd counts, its size by anim_param, the bursts by attack type and by
// closeness to the record of page 0xDD, bounds included.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kDrop = 0xD3C0, kHandler = 0x6671, kWatched = 0xDD00, kSoundIndex = 0xFFB3, kEffect = 0xD240;

class Machine : public SecondaryMachine {
public:
    Machine() : SecondaryMachine(gbx_test_image(), kPage) {
        // Animation 0 of id 0x26: five entries of param 0, seven of 1, then 2.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x26), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C});
        std::vector<uint8_t> entries;
        for (int i = 0; i < 30; i++) entries.insert(entries.end(), {2, 0, uint8_t(i < 5 ? 0 : i < 12 ? 1 : 2)});
        put_rom(0x15, 0x7C10, entries);
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x26), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x34, 0x12});
        field(kEnabled, 1);
        field(kId, 0x26);
        field(kY, 0x48);
        field(kX, 0x58);
        // What the first-frame set-up gives it.
        field(kCollisionFlags, 0xA6);
        field(kHealth, 0x40);
        set_up_graphics();
        // The watched record far off.
        write(uint16_t(kWatched + kY), {0xA0});
        write(uint16_t(kWatched + kX), {0x10});
    }
    void run(uint8_t status = 0) { run_at(kHandler, status); }
    bool burst() const { return bytes(kEffect, 3) == std::vector<uint8_t>{1, 0x05, 0x00}; }
};

// Frame 0 sets up without moving; speed +5 on the odd counts 21..3 up to
// 0x78, then -10 on the odd counts 15..1 down to 0x28; straight down all
// the way; sized 2, 4, 6 by anim_param; gone on frame 37, no burst.
TEST(FallingDrop, Timeline) {
    Machine m;
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSpeed), 0x46);
    EXPECT_EQ(m.field(kCounter), 0x16);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.field(kY), 0x48);
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x73}));
    std::vector<uint8_t> want;
    uint8_t speed = 0x46;
    for (int count = 21; count >= 1; count--) want.push_back(speed += (count & 1) && speed != 0x78 ? 5 : 0);
    for (int count = 15; count >= 1; count--) want.push_back(speed -= (count & 1) ? 10 : 0);
    ASSERT_EQ(want[20], 0x78);
    ASSERT_EQ(want.back(), 0x28);
    std::vector<uint8_t> speeds, sizes;
    int y = 0x48 * 256;
    for (int frame = 1; frame <= 36; frame++) {
        m.run();
        ASSERT_FALSE(m.gone()) << frame;
        speeds.push_back(m.field(kSpeed));
        EXPECT_EQ(m.field(kState), frame < 22 ? 1 : 2) << frame;
        const int now = m.field(kY) * 256 + m.field(kYFraction);
        EXPECT_GT(now, y) << frame;
        y = now;
        EXPECT_EQ(m.field(kX), 0x58);
        const uint8_t size = uint8_t(2 + 2 * m.field(kAnimParam));
        EXPECT_EQ(m.field(kRadiusY), size) << frame;
        EXPECT_EQ(m.field(kRadiusX), size) << frame;
        if (sizes.empty() || sizes.back() != size) sizes.push_back(size);
    }
    EXPECT_EQ(speeds, want);
    EXPECT_EQ(sizes, (std::vector<uint8_t>{2, 4, 6}));
    EXPECT_EQ(m.field(kY), 0x48 + 0x50);  // 1.75 + ... + 1: 80 pixels in all
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_FALSE(m.burst());
}

// Types 3 and above burst it in any state; the character's body (type 0)
// and type 2 do not stop it. No free record for the effect: gone all the
// same.
TEST(FallingDrop, Hits) {
    struct Case {
        uint8_t result;
        bool bursts;
    } cases[] = {{0x80, false}, {0x82, false}, {0x83, true}, {0x98, true}};
    for (const Case& k : cases) {
        for (int frames : {0, 5}) {
            Machine m;
            for (int i = 0; i < frames; i++) m.run();
            const uint8_t y = m.field(kY), x = m.field(kX);
            m.field(kCollisionResult, k.result);
            m.run(1);
            EXPECT_EQ(m.gone(), k.bursts) << std::hex << int(k.result) << " " << frames;
            EXPECT_EQ(m.burst(), k.bursts) << std::hex << int(k.result) << " " << frames;
            if (k.bursts) {
                EXPECT_EQ(m.read(kEffect + kY), y);
                EXPECT_EQ(m.read(kEffect + kX), x);
            } else {
                EXPECT_EQ(m.field(kState), 1);
            }
        }
    }
    // Only the status opens the type test: a type left from a past frame,
    // bit 7 cleared, is not looked at.
    Machine n;
    n.field(kCollisionResult, 0x18);
    n.run();
    EXPECT_EQ(n.field(kState), 1);
    Machine m;
    for (int p = 0xD2; p <= 0xDF; p++) m.write(uint16_t(p << 8 | 0x40), {1});
    m.field(kCollisionResult, 0x83);
    m.run(1);
    EXPECT_TRUE(m.gone());
}

// Near the record of page 0xDD: within radii + 9 on both axes, bounds
// included, modulo 256; a zeroed record sits at (0, 0).
TEST(FallingDrop, Closeness) {
    struct Case {
        uint8_t radius_y, radius_x, y, x, other_y, other_x;
        bool bursts;
    } cases[] = {
        {0, 0, 0x48, 0x58, 0x51, 0x58, true},  {0, 0, 0x48, 0x58, 0x52, 0x58, false}, {0, 0, 0x48, 0x58, 0x3F, 0x58, true},
        {0, 0, 0x48, 0x58, 0x3E, 0x58, false}, {0, 0, 0x48, 0x58, 0x48, 0x61, true},  {0, 0, 0x48, 0x58, 0x48, 0x62, false},
        {0, 0, 0x48, 0x58, 0x48, 0x4F, true},  {0, 0, 0x48, 0x58, 0x48, 0x4E, false}, {2, 2, 0x48, 0x58, 0x53, 0x4D, true},
        {2, 2, 0x48, 0x58, 0x54, 0x4D, false}, {6, 6, 0x48, 0x58, 0x39, 0x67, true},  {6, 6, 0x48, 0x58, 0x38, 0x67, false},
        {0, 0, 0x04, 0xFA, 0x00, 0x00, true},  {0, 0, 0x48, 0x58, 0x48, 0x00, false},
        // Each axis by its own radius.
        {0, 6, 0x48, 0x58, 0x48, 0x67, true},  {0, 6, 0x48, 0x58, 0x52, 0x58, false}, {6, 0, 0x48, 0x58, 0x57, 0x58, true},
        {6, 0, 0x48, 0x58, 0x48, 0x62, false}, {6, 0, 0x48, 0x58, 0x48, 0x4E, false},
    };
    // A touch of type 2 comes to the test with carry set (from the type's
    // CP), which must not widen the bounds.
    for (uint8_t touch : {0, 0x82})
    for (const Case& k : cases) {
        Machine m;
        if (touch) m.field(kCollisionResult, touch);
        m.field(kY, k.y);
        m.field(kX, k.x);
        m.field(kRadiusY, k.radius_y);
        m.field(kRadiusX, k.radius_x);
        m.write(uint16_t(kWatched + kY), {k.other_y});
        m.write(uint16_t(kWatched + kX), {k.other_x});
        m.run(touch ? 1 : 0);
        const auto what = ::testing::Message() << std::hex << int(touch) << " " << std::dec << int(k.radius_y) << " " << int(k.radius_x) << std::hex << " "
                                               << int(k.other_y) << " " << int(k.other_x);
        EXPECT_EQ(m.gone(), k.bursts) << what;
        EXPECT_EQ(m.burst(), k.bursts) << what;
    }
}

}  // namespace
