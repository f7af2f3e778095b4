// The segment shots: the velocity of four steps along the angle, the
// animation by angle, the untested first move, the blink of odd segments.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_shots_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kId = 0x29;
constexpr uint16_t kShot = 0xD3C0, kSegment = 0x576B, kFrameTick = 0xCC00, kCollisionMap = 0xCE00;

constexpr Field kIdField = Field(0x01);
constexpr Field kVelocity = Field(0x10);

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t angle, uint8_t sub_id = 0) : SecondaryMachine(gbx_test_image(), kPage) {
        // Animations 0-7, each one held entry with the parameter 0x70 + n.
        put_rom(0x15, uint16_t(0x718F + 2 * kId), {0x00, 0x7C});
        std::vector<uint8_t> table, frames;
        for (int n = 0; n < 8; n++) {
            table.push_back(uint8_t(0x10 + 3 * n));
            table.push_back(0x7C);
            frames.insert(frames.end(), {0x7F, 0x00, uint8_t(0x70 + n)});
        }
        put_rom(0x15, 0x7C00, table);
        put_rom(0x15, 0x7C10, frames);
        put_rom(0x15, uint16_t(0x7237 + 2 * kId), {0x40, 0x7C});
        put_rom(0x15, 0x7C40, {0x34, 0x12});
        std::vector<uint8_t> cells(0x100, 0);
        for (int i = 0; i < 0x100; i++)
            if ((i >> 4) == 0 || (i >> 4) > 10 || (i & 15) == 0 || (i & 15) == 15) cells[i] = 0xFF;
        write(kCollisionMap, cells);
        field(kEnabled, 1);
        field(kIdField, kId);
        field(kSubId, sub_id);
        field(kAngle, angle);
        field(kY, 0x48);
        field(kX, 0x58);
        tick = 2;
    }
    uint16_t word(Field f) const { return uint16_t(field(f) | field(Field(f + 1)) << 8); }
    void run(uint8_t status = 0) {
        write(kFrameTick, {tick++});
        regs(status, 0, 0, kPage, 0xC1, 0xD1, 0x5A);
        flags(status == 0, false, false, false);
        const auto r = call(kSegment);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    uint8_t tick;
};

// The first frame sets four times the angle's step at 2 pixels a frame and
// the angle's animation, and neither moves nor shows the segment.
TEST(SegmentShots, FirstFrameSetsVelocityAndAnimation) {
    struct Case {
        uint8_t angle, animation;
    };
    // An angle and its opposite share an animation; bit 7 stops it.
    const uint8_t by_angle[16] = {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6, 7, 0};
    std::vector<Case> cases;
    for (uint8_t a = 0; a < 16; a++) cases.push_back({a, by_angle[a]});
    cases.insert(cases.end(), {{0x10, 0}, {0x1A, 5}, {0x8F, 0}});
    for (const Case& k : cases) {
        const std::string at = "angle " + std::to_string(k.angle);
        Machine m(k.angle);
        // One step of the angle at speed 0x50, by the same service.
        m.regs(1, 0x50, k.angle, kPage, 0, 0, 0);
        const auto r = m.call(0x210A);
        ASSERT_TRUE(r.ok) << r.failure;
        const uint16_t step_y = m.word(kVelocity), step_x = m.word(Field(kVelocity + 2));
        m.field(kVelocity, 0);
        m.field(Field(kVelocity + 1), 0);
        m.run();
        EXPECT_EQ(m.field(kState), 1) << at;
        EXPECT_EQ(m.field(kCounter), 2) << at;
        EXPECT_EQ(m.word(kVelocity), uint16_t(4 * step_y)) << at;
        EXPECT_EQ(m.word(Field(kVelocity + 2)), uint16_t(4 * step_x)) << at;
        EXPECT_EQ(m.field(kAnimParam), 0x70 + k.animation) << at;
        EXPECT_EQ(m.field(kY), 0x48) << at;
        EXPECT_EQ(m.field(kX), 0x58) << at;
        EXPECT_EQ(m.field(kDrawFlags), 0x00) << at;
        if (k.angle & 0x80) {
            EXPECT_EQ(step_y | step_x, 0) << at;  // no movement: it stays
        }
    }
    Machine m(0x08);
    m.run();
    EXPECT_EQ(m.word(Field(kVelocity + 2)), 0x0800);  // 8 pixels a frame
}

// The wall test starts with the second move: a segment made in a wall
// crosses it once and is deleted if its second move ends on a solid point
// or a border cell; a free point lets it go on.
TEST(SegmentShots, SecondMoveOnTested) {
    struct Case {
        const char* what;
        uint8_t cell_byte;
        bool gone;
    } cases[] = {{"free", 0x00, false}, {"solid", 0x0F, true}, {"border", 0xFF, true}};
    for (const Case& k : cases) {
        Machine m(0x08);
        m.write(uint16_t(kCollisionMap + 0x45), {0x0F});
        m.write(uint16_t(kCollisionMap + 0x46), {0x0F});
        m.run();
        m.run();  // x 0x60: on a solid point, untested
        EXPECT_FALSE(m.gone()) << k.what;
        EXPECT_EQ(m.field(kX), 0x60) << k.what;
        EXPECT_EQ(m.field(kState), 1) << k.what;
        m.write(uint16_t(kCollisionMap + 0x46), {k.cell_byte});
        m.run();  // x 0x68
        EXPECT_EQ(m.gone(), k.gone) << k.what;
        if (k.gone) continue;
        EXPECT_EQ(m.field(kState), 2) << k.what;
        EXPECT_EQ(m.field(kX), 0x68) << k.what;
        m.write(uint16_t(kCollisionMap + 0x47), {0x0F});
        m.run();  // x 0x70
        EXPECT_TRUE(m.gone()) << k.what;
    }
}

// Sub_id 0 is shown every frame, sub_id 1 on even frame_tick values only;
// hiding keeps the other draw flags. Only a hit by collision type 3 ends it.
TEST(SegmentShots, BlinkAndHits) {
    for (uint8_t sub_id : {0, 1}) {
        Machine m(0x10, sub_id);
        m.field(kDrawFlags, 0x03);
        m.run();  // tick 2
        EXPECT_EQ(m.field(kDrawFlags), 0x03) << "sub_id " << int(sub_id);
        for (int frame = 0; frame < 4; frame++) {
            const uint8_t tick = m.tick, before = m.field(kDrawFlags);
            m.run();
            const bool shown = (tick & sub_id) == 0;
            EXPECT_EQ(m.field(kDrawFlags), shown ? 0x81 : (before & 0x7F))
                << "sub_id " << int(sub_id) << " tick " << int(tick);
        }
        EXPECT_EQ(m.field(kState), 2) << "sub_id " << int(sub_id) << ": the flight state stays";
    }
    struct Case {
        uint8_t result;
        bool gone;
    } cases[] = {{0x83, true}, {0x80, false}, {0x84, false}, {0x03, false}};
    for (const Case& k : cases) {
        Machine m(0x10);
        m.run();
        m.field(kCollisionResult, k.result);
        m.run(1);
        EXPECT_EQ(m.gone(), k.gone) << "result " << int(k.result);
        if (!k.gone) {
            EXPECT_EQ(m.field(kY), 0x50) << "result " << int(k.result);
        }
    }
}

}  // namespace
