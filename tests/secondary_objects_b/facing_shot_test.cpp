// The boss's straight shot: its muzzle, animation and priority by facing,
// 3 pixels a frame straight on, the end off screen only (hits and health do
// nothing), a start off screen ending on the first flight run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0, kHandler = 0x70AA, kSoundIndex = 0xFFB3;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kState = 0x04, kAngle = 0x09, kY = 0x0B, kX = 0x0D, kSpeed = 0x10,
    kDrawFlags = 0x1A, kLayout = 0x1E,
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t angle) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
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
    void field(Field f, uint8_t v) { write(uint16_t(kRecord + f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(kRecord + f)); }
    void run(uint8_t status = 0) {
        regs(status, 0, status, kPage, 0xC1, 0x70, 0xAA);
        flags(status == 0, false, false, false);
        const uint8_t sound = hram(kSoundIndex);
        const auto r = call(kHandler);
        ASSERT_TRUE(r.ok) << r.failure;
        if (hram(kSoundIndex) != sound) sounds.push_back(read(uint16_t(0xC000 | sound)));
    }
    bool gone() const { return bytes(kRecord, 0x40) == std::vector<uint8_t>(0x40, 0); }
    std::vector<uint8_t> sounds;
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
