// The fixed turrets: the emitter's line-of-fire window and rest, the drawn
// turret's start, random rests and view limits, and the shot both make.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"
#include "tests/game/fixture/game_rng.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kTurret = 0xD3C0, kEmitter = 0x65C8, kDrawn = 0x65FF;
constexpr uint16_t kCollisionMap = 0xCE00, kPlayerY = 0xFFAE, kPlayerX = 0xFFAF, kCameraY = 0xFFA8,
                   kCameraX = 0xFFAA, kRng = 0xFF94;

class Machine : public SecondaryMachine {
public:
    Machine(uint8_t id, uint8_t sub_id) : SecondaryMachine(gbx_test_image(), kPage) {
        // Animations 0-3 of the id, told apart by their params.
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x13, 0x7C, 0x16, 0x7C, 0x19, 0x7C});
        put_rom(0x15, 0x7C10, {0x02, 0x00, 0x50, 0x02, 0x00, 0x51, 0x02, 0x00, 0x52, 0x02, 0x00, 0x53});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0x20, 0x7C});
        put_rom(0x15, 0x7C20, {0x34, 0x12});
        field(kEnabled, 1);
        field(kId, id);
        field(kSubId, sub_id);
        field(kY, 0x48);
        field(kX, 0x58);
        field(kZ, 0xFC);
    }
    void run(uint16_t entry) { run_at(entry); }
    // The shots made so far: pages of id-0x1A records.
    std::vector<uint8_t> shots() const {
        std::vector<uint8_t> pages;
        for (int p = 0xD0; p <= 0xDF; p++)
            if (read(uint16_t(p << 8 | 0xC1)) == 0x1A) pages.push_back(uint8_t(p));
        return pages;
    }
    void fill_records() {
        for (int p = 0xD0; p <= 0xDF; p++) write(uint16_t(p << 8 | 0xC0), {1});
    }
};

// The emitter: angle from sub_id, fires on its first frame when lined up,
// the shot 4 pixels ahead at its height with its angle; the window is
// -16..+16 across the line, in x for even sub_ids and y for odd ones.
TEST(Turrets, EmitterWindowAndShot) {
    const int8_t ahead[4][2] = {{-4, 0}, {0, 4}, {4, 0}, {0, -4}};
    for (uint8_t sub_id = 0; sub_id < 4; sub_id++) {
        for (int off : {-17, -16, 0, 16, 17}) {
            Machine m(0x25, sub_id);
            const bool across_x = (sub_id & 1) == 0;
            // The along-the-line coordinate is far off: only the across one counts.
            m.write(kPlayerY, {uint8_t(across_x ? 0xA0 : 0x48 - off)});
            m.write(kPlayerX, {uint8_t(across_x ? 0x58 - off : 0x00)});
            m.run(kEmitter);
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kAngle), sub_id * 8);
            const bool fire = off >= -16 && off <= 16;
            const auto shots = m.shots();
            ASSERT_EQ(shots.size(), fire ? 1u : 0u) << int(sub_id) << " " << off;
            EXPECT_EQ(m.field(kCounter), fire ? 0x21 : 0);
            EXPECT_EQ(m.field(kDrawFlags), 0);
            if (!fire) continue;
            const uint16_t s = uint16_t(shots[0] << 8 | 0xC0);
            EXPECT_EQ(m.bytes(s, 0x10), (std::vector<uint8_t>{1, 0x1A, 1, 0, 0, 0, 0, 0, 0, uint8_t(sub_id * 8), 0,
                                                              uint8_t(0x48 + ahead[sub_id][0]), 0,
                                                              uint8_t(0x58 + ahead[sub_id][1]), 0, 0xFC}))
                << int(sub_id);
        }
    }
}

// Lined up all along, it fires every 33 frames; the difference wraps.
TEST(Turrets, EmitterRestAndWrap) {
    Machine m(0x25, 2);
    m.field(kX, 0x08);
    m.write(kPlayerX, {0xF8});  // 0x08 - 0xF8 = 0x10 modulo 256
    m.write(kPlayerY, {0x90});
    std::vector<int> fired;
    for (int frame = 0; frame < 70; frame++) {
        const size_t before = m.shots().size();
        m.run(kEmitter);
        if (m.shots().size() != before) fired.push_back(frame);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 33, 66}));
}

// No free record: the shot is lost and the full rest starts all the same.
TEST(Turrets, ShotLostWhenNoRecordIsFree) {
    Machine m(0x25, 0);
    m.write(kPlayerX, {0x58});
    m.fill_records();
    auto ram = m.bytes(0xC000, 0x2000);
    m.run(kEmitter);
    EXPECT_EQ(m.field(kCounter), 0x21);
    EXPECT_TRUE(m.shots().empty());
    // Nothing written but the emitter's own state, angle and rest.
    for (uint16_t f : {kState, kCounter, kAngle}) ram[kTurret - 0xC000 + f] = m.field(Field(f));
    EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
    Machine n(0x2C, 3);
    n.write(kRng, {0, 0});
    n.fill_records();
    n.run(kDrawn);
    const uint8_t rest = n.field(kCounter);
    for (int i = 0; i < rest + 1; i++) n.run(kDrawn);
    EXPECT_TRUE(n.shots().empty());
    EXPECT_GE(n.field(kCounter), 0x1F);
}

// The drawn turret's first frame: angle, its sub_id's animation, a solid
// cell, drawn at priority 2, a random rest of 0-48 and no shot; then it
// fires when the rest has run out, and rests 32-128 frames after.
TEST(Turrets, DrawnTurretStartsAndFires) {
    const int8_t ahead[4][2] = {{-8, 0}, {0, 8}, {8, 0}, {0, -8}};
    for (uint8_t sub_id = 0; sub_id < 4; sub_id++) {
        for (uint16_t seed : {0x0000, 0x1234, 0xBEEF, 0x5A5A}) {
            Machine m(0x2C, sub_id);
            m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
            m.run(kDrawn);
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kAngle), sub_id * 8);
            EXPECT_EQ(m.field(kAnimParam), 0x50 + sub_id);
            EXPECT_EQ(m.field(kDrawFlags), 0x82);
            EXPECT_EQ(m.read(kCollisionMap + 0x45), 0x0F);
            EXPECT_TRUE(m.shots().empty());
            gbx::Rng state{seed};
            const uint8_t rest = m.field(kCounter);
            EXPECT_EQ(rest, state.next() & 0x30) << std::hex << seed;
            int frames = 1;
            while (m.shots().empty() && frames < 60) {
                m.run(kDrawn);
                frames++;
            }
            EXPECT_EQ(frames - 1, rest == 0 ? 1 : rest) << std::hex << seed;
            ASSERT_EQ(m.shots().size(), 1u);
            const uint16_t s = uint16_t(m.shots()[0] << 8 | 0xC0);
            EXPECT_EQ(m.read(s + 2), 1);
            EXPECT_EQ(m.read(s + kAngle), sub_id * 8);
            EXPECT_EQ(m.read(s + kY), uint8_t(0x48 + ahead[sub_id][0]));
            EXPECT_EQ(m.read(s + kX), uint8_t(0x58 + ahead[sub_id][1]));
            EXPECT_EQ(m.read(s + kZ), 0xFC);
            EXPECT_EQ(m.field(kCounter), (state.next() & 0x60) + 0x20) << std::hex << seed;
            EXPECT_EQ(m.field(kAnimParam), 0x50 + sub_id);  // never ticked
        }
    }
}

// At or past the lower or right view limit the rest stands still, each
// limit taken modulo 256.
TEST(Turrets, DrawnTurretViewLimits) {
    struct Case {
        uint8_t camera_y, camera_x, y, x;
        bool counts;
    } cases[] = {
        {0x00, 0x00, 0x7F, 0x9F, true},  {0x00, 0x00, 0x80, 0x58, false}, {0x00, 0x00, 0x48, 0xA0, false},
        {0x90, 0x00, 0x05, 0x58, true},  {0x90, 0x00, 0xA0, 0x58, false}, {0x00, 0x70, 0x48, 0x20, false},
        {0x00, 0x70, 0x48, 0x05, true},  {0x30, 0x00, 0x90, 0x58, true},  {0x30, 0x00, 0xB0, 0x58, false},
        {0x00, 0x30, 0x48, 0xB0, true},  {0x00, 0x30, 0x48, 0xD0, false},
    };
    for (const Case& k : cases) {
        Machine m(0x2C, 1);
        m.write(kRng, {0x34, 0x12});
        m.run(kDrawn);
        m.field(kCounter, 5);
        m.write(kCameraY, {k.camera_y});
        m.write(kCameraX, {k.camera_x});
        m.field(kY, k.y);
        m.field(kX, k.x);
        m.run(kDrawn);
        EXPECT_EQ(m.field(kCounter), k.counts ? 4 : 5)
            << std::hex << int(k.camera_y) << " " << int(k.camera_x) << " " << int(k.y) << " " << int(k.x);
    }
}

}  // namespace
