// The boss's straight shot: its muzzle, animation and priority by facing,
// 3 pixels a frame straight on, the end off screen only (hits and health do
// nothing), a start off screen ending on the first flight run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0, kHandler = 0x70AA, kSoundIndex = 0xFFB3;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t angle) : SecondaryMachine(gbx_test_image(), kPage) {
        // Animations 0-3: one picture each for good.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x41), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x15, 0x7C, 0x1A, 0x7C, 0x1F, 0x7C});
        put_rom(0x15, 0x7C10, {0x40, 0, 0, 0xFF, 0xFC, 0x40, 2, 0, 0xFF, 0xFC, 0x40, 4, 0, 0xFF, 0xFC,
                               0x40, 6, 0, 0xFF, 0xFC});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x41), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50, 0x20, 0x50, 0x30, 0x50});
        field(kEnabled, 1);
        field(kId, 0x41);
        field(kAngle, angle);
        field(kY, 0x50);
        field(kX, 0x50);
    }
    void run(uint8_t status = 0) { run_at(kHandler, status); }
};

// Each facing: the muzzle (-14, 0), (+4, +18), (+20, 0), (+4, -18), its
// animation, priority 2 only flying up, sound 0x72; then 3 pixels a run
// along the facing, on through hits and health 0.
TEST(FacingShot, ByFacing) {
    struct Case {
        uint8_t angle;
        int dy, dx, vy, vx;
        uint8_t layout, draw;
    } cases[] = {{0x00, -14, 0, -3, 0, 0x00, 0x82},
                 {0x08, 4, 18, 0, 3, 0x10, 0x81},
                 {0x10, 20, 0, 3, 0, 0x20, 0x81},
                 {0x18, 4, -18, 0, -3, 0x30, 0x81}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.angle));
        Machine m(k.angle);
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSpeed), 0x78);
        EXPECT_EQ(m.field(kY), uint8_t(0x50 + k.dy));
        EXPECT_EQ(m.field(kX), uint8_t(0x50 + k.dx));
        EXPECT_EQ(m.field(kLayout), k.layout);
        EXPECT_EQ(m.field(kDrawFlags), k.draw);
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x72}));
        for (int run = 1; run <= 5; run++) {
            m.run(run % 3);
            ASSERT_FALSE(m.gone()) << run;
            EXPECT_EQ(m.field(kY), uint8_t(0x50 + k.dy + run * k.vy));
            EXPECT_EQ(m.field(kX), uint8_t(0x50 + k.dx + run * k.vx));
        }
        EXPECT_EQ(m.sounds.size(), 1u);
    }
}

// It flies until it is off screen and goes in the run that takes it off;
// one that starts off screen goes in its first flight run.
TEST(FacingShot, EndsOffScreen) {
    Machine m(0x08);
    m.run();
    int runs = 0;
    while (!m.gone() && runs < 100) {
        m.run();
        runs++;
    }
    EXPECT_TRUE(m.gone());
    EXPECT_GT(runs, 10);
    Machine edge(0x18);
    edge.field(kX, 0x08);
    edge.run();
    EXPECT_FALSE(edge.gone());
    edge.run();
    EXPECT_TRUE(edge.gone());
}

}  // namespace
