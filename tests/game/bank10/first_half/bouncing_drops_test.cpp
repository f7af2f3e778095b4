// Secondary id 0x11: the bouncing piece (its launch, halving bounces, turns
// and end), the rising drop (its set-up, the climb out of the room, the wait,
// the placement over the view, the fall, landing and splash) and the falling
// drop; the speed by angle; a ground-effect tile that takes a drop over.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kDrop = 0xD3C0, kEntry = 0x4B47, kSpeedByAngle = 0x4C69, kRng = 0xFF94, kCameraY = 0xFFA8,
                   kCameraX = 0xFFAA, kSoundIndex = 0xFFB3, kTileMap = 0xCF00;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t sub_id, uint16_t seed = 0x1234) : SecondaryMachine(gbx_test_image(), kPage) {
        write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        // Animations 0-3 of id 0x11, told apart by their params; the splash
        // runs its stages 0, 2, 4, 6, 8 four frames each, then 0xFF.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x11), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x13, 0x7C, 0x16, 0x7C, 0x21, 0x7C});
        put_rom(0x15, 0x7C10, {0x01, 0x00, 0x50, 0x01, 0x02, 0x51});
        put_rom(0x15, 0x7C16, {0x02, 0x04, 0x52, 0x02, 0x06, 0x53, 0x02, 0x08, 0x54, 0xFF, 0xF6});
        put_rom(0x15, 0x7C21, {0x04, 0x0A, 0x00, 0x04, 0x0C, 0x02, 0x04, 0x0E, 0x04, 0x04, 0x10, 0x06,
                               0x04, 0x12, 0x08, 0x01, 0x12, 0xFF});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x11), {0x40, 0x7C});
        put_rom(0x15, 0x7C40, std::vector<uint8_t>(0x20, 0x12));
        // What the first-frame set-up of the id leaves.
        field(kEnabled, 1);
        field(kId, 0x11);
        field(kSubId, sub_id);
        field(kRadiusY, 2);
        field(kRadiusX, 2);
        field(kDamage, 0xFE);
        field(kY, 0x60);
        field(kX, 0x50);
    }
    uint16_t speed_z() const { return uint16_t(field(kSpeedZ) | field(Field(kSpeedZ + 1)) << 8); }
    bool gone() const { return field(kId) == 0; }
    void run(uint8_t status = 0) {
        regs(status, 0, 0, kPage, 0xC1, 0, 0);
        flags(status == 0, false, false, false);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    uint8_t speed_for(uint8_t angle) {
        regs(angle, 0, 0, kPage, 0xC1, 0, 0);
        const auto r = call(kSpeedByAngle);
        EXPECT_TRUE(r.ok) << r.failure;
        return field(kSpeed);
    }
};

TEST(BouncingDrops, SpeedByAngle) {
    Machine m(0);
    for (int angle = 0; angle < 32; angle++)
        EXPECT_EQ(m.speed_for(uint8_t(angle)), angle >= 0x0D && angle <= 0x13 ? 0x0A : 0x14) << angle;
}

// From the ground: two bounces, gone at the third landing 108 frames after
// its first frame. It moves sideways only in the air, turns only on a
// bounce frame by -1, 0, +1 or +2, and hits or health 0 change nothing.
TEST(BouncingDrops, PieceBouncesAwayAndEnds) {
    for (uint16_t seed : {0x1234, 0x0001, 0xBEEF, 0x5A5A}) {
        Machine m(0, seed);
        m.run(1);
        const std::string at = "seed " + std::to_string(seed);
        EXPECT_EQ(m.field(kState), 1) << at;
        EXPECT_EQ(m.speed_z(), 0xFD80) << at;
        EXPECT_EQ(m.field(kCollisionFlags), 0x80) << at;
        EXPECT_EQ(m.field(kDrawFlags), 0x80) << at;
        EXPECT_EQ(m.field(kAngle), (m.hram(kRng) & 0x0F) + 8) << at;
        EXPECT_EQ(m.field(kY), 0x60) << at;
        EXPECT_EQ(m.field(kX), 0x50) << at;
        int frames = 1, bounces = 0;
        while (!m.gone() && frames < 300) {
            const uint8_t angle = m.field(kAngle), y = m.field(kY), x = m.field(kX);
            m.run(frames % 7 == 0 ? 2 : 0);
            frames++;
            if (m.gone()) break;
            const int turn = ((m.field(kAngle) - angle) + 16) % 32 - 16;
            const bool bounced = m.field(kZ) == 0;
            if (bounced) {
                bounces++;
                EXPECT_EQ(m.field(kY), y) << at << " frame " << frames;
                EXPECT_EQ(m.field(kX), x) << at << " frame " << frames;
                // Turned by the random draw of this frame: 0 -1, 1 none, 2 +1, 3 +2.
                const int r = m.hram(kRng) & 3;
                EXPECT_EQ(turn, r == 1 ? 0 : r - 1) << at << " frame " << frames;
                EXPECT_EQ(m.field(kAngle), (angle + turn) & 0x1F) << at;
            } else {
                EXPECT_EQ(turn, 0) << at << " frame " << frames;
            }
            const uint8_t a = m.field(kAngle);
            EXPECT_EQ(m.field(kSpeed), a >= 0x0D && a <= 0x13 ? 0x0A : 0x14) << at;
        }
        EXPECT_TRUE(m.gone()) << at;
        EXPECT_EQ(frames - 1, 108) << at;
        EXPECT_EQ(bounces, 2) << at;
    }
}

// The rising drop: doubled size and damage, up at 4 pixels a frame until it
// has left the room's top, 30 frames hidden, then over a random spot of the
// view at the top edge's height, falling 2 pixels a frame; the landing
// frame and the splash (radii by stage, sound 0x81), then gone.
TEST(BouncingDrops, RisingDropCycle) {
    Machine m(1, 0x7777);
    m.write(kCameraY, {0x21});
    m.write(kCameraX, {0x30});
    m.run();
    EXPECT_EQ(m.field(kAngle), m.hram(kRng) & 0x1F);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCollisionFlags), 0x80);
    EXPECT_EQ(m.field(kRadiusY), 4);
    EXPECT_EQ(m.field(kRadiusX), 4);
    EXPECT_EQ(m.field(kDamage), 0xFC);
    EXPECT_EQ(m.field(kSpeed), 5);
    EXPECT_EQ(m.speed_z(), 0xFC00);
    EXPECT_LT(m.field(kAngle), 0x20);
    EXPECT_EQ(m.field(kAnimParam), 0x51);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    // Gravity 0x10 on the climb; it leaves in the frame after y + z has
    // come to 0xF0-0xF7, 9-16 pixels above the top row.
    int frames = 0;
    uint8_t top = 0;
    while (m.field(kState) == 1 && frames < 100) {
        top = uint8_t(m.field(kY) + m.field(kZ));
        m.run();
        frames++;
        if (frames == 5) { EXPECT_EQ(m.speed_z(), 0xFC50); }
    }
    ASSERT_EQ(m.field(kState), 2);
    EXPECT_GE(top, 0xF0);
    EXPECT_LE(top, 0xF7);
    // Placed: y = (r AND 0x70) + 8 + camera_y, z = -y with bit 0 clear,
    // x = ((r AND 7) + 1) x 16 + 8 + camera_x, r the last random byte.
    const uint8_t r = m.hram(kRng);
    const uint8_t y = uint8_t((r & 0x70) + 8 + 0x21);
    EXPECT_EQ(m.field(kY), y);
    EXPECT_EQ(m.field(kZ), uint8_t(-y & 0xFE));
    EXPECT_EQ(m.field(kX), uint8_t(((r & 7) + 1) * 16 + 8 + 0x30));
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
    EXPECT_EQ(m.field(kAnimParam), 0x52);
    for (int i = 0; i < 29; i++) m.run();
    EXPECT_EQ(m.field(kState), 2);
    m.run();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kCounter), 0x10);
    EXPECT_EQ(m.field(kDrawFlags), 0xC0);
    const uint8_t z = m.field(kZ);
    int fall = 0;
    while (m.field(kState) == 3 && fall < 200) {
        m.run();
        fall++;
        if (m.field(kState) == 3) { EXPECT_EQ(m.field(kZ), uint8_t(z + 2 * fall)); }
        if (fall == 2) { EXPECT_EQ(m.field(kAnimParam), 0x53); }  // it animates on the way down
    }
    EXPECT_EQ(fall, (0x100 - z) / 2);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.speed_z(), 0x0000);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    const uint8_t sound = m.hram(kSoundIndex);
    m.run();
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.field(kTileBase), 0x26);
    EXPECT_EQ(m.field(kY), y);
    EXPECT_EQ(m.hram(kSoundIndex), uint8_t((sound + 1) & 0xAF));
    EXPECT_EQ(m.read(uint16_t(0xC000 | sound)), 0x81);
    // Stage 0 is taken in the first splash frame; 0xFF ends it.
    const uint8_t radii[5][2] = {{4, 9}, {6, 0x0B}, {9, 0x0C}, {0x0A, 0x0D}, {0x0B, 0x0E}};
    for (int stage = 0; stage < 5; stage++)
        for (int i = 0; i < 4; i++) {
            m.run();
            EXPECT_EQ(m.field(kRadiusY), radii[stage][0]) << stage;
            EXPECT_EQ(m.field(kRadiusX), radii[stage][1]) << stage;
        }
    EXPECT_FALSE(m.gone());
    m.run();
    EXPECT_TRUE(m.gone());
}

// The climb ends when y + z + 8, a byte, is 0xF8 or more: y + z 0xF0-0xF7.
TEST(BouncingDrops, TopOfTheRoom) {
    for (int top : {0xEF, 0xF0, 0xF7, 0xF8}) {
        Machine m(1);
        m.run();
        m.field(kY, 0x10);
        m.field(kZ, uint8_t(top - 0x10));
        m.run();
        EXPECT_EQ(m.field(kState), top >= 0xF0 && top <= 0xF7 ? 2 : 1) << top;
    }
}

// Starting low enough, the climb cannot pass 128 pixels: the drop lands
// again and rests in its first state for good.
TEST(BouncingDrops, LowDropNeverLeaves) {
    Machine m(1);
    m.field(kY, 0x90);
    for (int i = 0; i < 300; i++) m.run();
    EXPECT_FALSE(m.gone());
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kZ), 0);
}

// The falling drop: placed at once and invisible, shown the next frame
// without a wait, out of the collision pass, then the same fall; with the
// view low in the room its z starts non-negative and wraps on the way.
TEST(BouncingDrops, FallingDrop) {
    for (uint8_t camera_y : {0x00, 0x90}) {
        Machine m(2, 0x4321);
        m.write(kCameraY, {camera_y});
        m.run();
        const uint8_t r = m.hram(kRng);
        const uint8_t y = uint8_t((r & 0x70) + 8 + camera_y);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), y);
        EXPECT_EQ(m.field(kZ), uint8_t(-y & 0xFE));
        EXPECT_EQ(m.field(kDrawFlags), 0x00);
        EXPECT_EQ(m.field(kCollisionFlags), 0x00);
        EXPECT_EQ(m.field(kRadiusY), 2);
        m.run();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kDrawFlags), 0xC0);
        int frames = 0;
        while (m.field(kState) == 2 && frames < 200) {
            m.run();
            frames++;
        }
        const uint8_t z0 = uint8_t(-y & 0xFE);
        EXPECT_EQ(frames, z0 == 0 ? 128 : (0x100 - z0) / 2) << int(camera_y);
        EXPECT_EQ(m.field(kState), 3);
        m.run();
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.field(kTileBase), 0x26);
        for (int i = 0; i < 20; i++) m.run();
        m.run();
        EXPECT_TRUE(m.gone());
    }
}

// A drop coming down on a ground-effect tile of the room type is replaced by
// that effect: no landing state, no splash, no sound.
TEST(BouncingDrops, GroundEffectTileTakesTheDropOver) {
    Machine m(2, 0x4321);
    m.run();
    const uint8_t cell = uint8_t(((m.field(kY) + 5) & 0xF0) | m.field(kX) >> 4);
    m.write(uint16_t(kTileMap + cell), {0xFD});
    const uint8_t sound = m.hram(kSoundIndex);
    for (int i = 0; i < 200 && !m.gone(); i++) m.run();
    ASSERT_TRUE(m.gone());
    EXPECT_EQ(m.bytes(kDrop, 0x40), std::vector<uint8_t>(0x40, 0));
    EXPECT_EQ(m.hram(kSoundIndex), sound);
    bool effect = false;
    for (int page = 0xD0; page <= 0xDF; page++)
        if (m.read(uint16_t(page << 8 | 0x41)) == 0x03) effect = true;
    EXPECT_TRUE(effect);
}

}  // namespace
