// The returning projectile (its outward flight and slow-down, what turns it
// back, the homing return and speed-up, its end at the maker or with the
// maker's mark) and the edge-launched projectile (its speed by the maker's
// hit count, its edge start, its aim and animation, its end off screen).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD6;
constexpr uint16_t kShot = 0xD3C0, kReturning = 0x53F8, kEdge = 0x549C, kMaker = 0xD680, kFrameTick = 0xCC00,
                   kCollisionMap = 0xCE00, kRng = 0xFF94, kPlayerY = 0xFFAE, kPlayerX = 0xFFAF;

class Machine : public SecondaryMachine {
public:
    Machine(uint8_t id, uint8_t angle) : SecondaryMachine(gbx_test_image(), kPage) {
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x13, 0x7C});
        put_rom(0x15, 0x7C10, {0x04, 0x00, 0x50, 0x04, 0x04, 0x51});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0x40, 0x7C});
        put_rom(0x15, 0x7C40, std::vector<uint8_t>(0x10, 0x12));
        field(kEnabled, 1);
        field(kId, id);
        field(kAngle, angle);
        field(kY, 0x40);
        field(kX, 0x30);
        write(uint16_t(kShot + kRelated), {0x80, kMakerPage});
        write(kMaker, {1, uint8_t(id == 0x21 ? 0x0A : 0x36)});
        write(uint16_t(kMaker + kY), {0x40});
        write(uint16_t(kMaker + kX), {0x30});
        write(uint16_t(kMaker + kRelated2), {0xC0, kPage});
        entry_ = id == 0x21 ? kReturning : kEdge;
    }
    bool gone() const { return field(kId) == 0; }
    void run(uint8_t status = 0) {
        write(kFrameTick, {tick++});
        regs(status, 0x77, 0x66, kPage, 0xC1, 0x55, 0x44);
        flags(status == 0, false, false, false);
        const auto r = call(entry_);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    uint8_t tick = 1;

private:
    uint16_t entry_;
};

// The whole time out: 0x2C moving frames, 5 slower on every sixth before
// its move, down to 0x2D; then back, 5 faster on frames whose tick AND 3
// is 0, never above 0x4B, homing in on the maker, whose link it clears.
TEST(ReturningShot, OutAndBack) {
    Machine m(0x21, 0x08);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0x2D);
    EXPECT_EQ(m.field(kCounter2), 6);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kX), 0x30);
    int moves = 0;
    uint8_t speed = 0x50;
    while (m.field(kState) == 1 && moves < 100) {
        const uint8_t x = m.field(kX);
        m.run();
        if (m.field(kState) != 1) break;
        moves++;
        if (moves % 6 == 0) speed = uint8_t(speed - 5);
        EXPECT_EQ(m.field(kSpeed), speed) << moves;
        EXPECT_GT(m.field(kX), x) << moves;
    }
    EXPECT_EQ(moves, 0x2C);
    EXPECT_EQ(m.field(kSpeed), 0x2D);
    const uint8_t far = m.field(kX);
    int frames = 0;
    while (!m.gone() && frames < 200) {
        const uint8_t before = m.field(kSpeed), tick = m.tick;
        m.run();
        frames++;
        if (m.gone()) break;
        const uint8_t want = (tick & 3) == 0 && before + 5 < 0x50 ? before + 5 : before;
        EXPECT_EQ(m.field(kSpeed), want) << frames;
        EXPECT_EQ(m.field(kAngle), 0x18) << frames;  // straight back left
        EXPECT_LT(m.field(kX), far);
    }
    EXPECT_TRUE(m.gone());
    EXPECT_LE(m.read(uint16_t(kMaker + kX)) + 4 - 0x30, 8);
    EXPECT_EQ(m.word(uint16_t(kMaker + kRelated2)), 0x0000);
}

// Turned back early by a solid quarter under it (before any move) or by a
// strike of type 1-3 (also a type left from before, whatever the status),
// it starts back at the speed it had.
TEST(ReturningShot, TurnedBack) {
    {
        Machine m(0x21, 0x08);
        m.write(uint16_t(kCollisionMap + 0x43), {0x0F});
        m.run();
        m.run();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kX), 0x30);
        EXPECT_EQ(m.field(kSpeed), 0x50);
    }
    struct Case {
        uint8_t status, result;
        bool back;
    } cases[] = {{1, 0x81, true}, {1, 0x83, true}, {2, 0x02, true}, {1, 0x80, false}, {1, 0x84, false},
                 {0, 0x81, false}};
    for (const auto& c : cases) {
        Machine m(0x21, 0x08);
        m.run();
        for (int i = 0; i < 8; i++) m.run();
        m.field(kCollisionResult, c.result);
        m.run(c.status);
        EXPECT_EQ(m.field(kState), c.back ? 2 : 1) << int(c.status) << " " << int(c.result);
        EXPECT_EQ(m.field(kSpeed), 0x4B) << int(c.status) << " " << int(c.result);
    }
}

// Arrived when within 4 pixels of the maker on both axes; the angle points
// at the maker.
TEST(ReturningShot, Arrival) {
    struct Case {
        int dy, dx;
        bool arrived;
    } cases[] = {{4, 4, true}, {-4, -4, true}, {5, 0, false}, {-5, 0, false}, {0, 5, false}, {0, -5, false},
                 {0, 4, true}, {-4, 0, true}};
    for (const auto& c : cases) {
        Machine m(0x21, 0);
        m.field(kY, uint8_t(0x40 + c.dy));
        m.field(kX, uint8_t(0x30 + c.dx));
        m.regs(0, 0, 0, kPage, 0xC1, 0, 0);
        const auto r = m.call(0x5458);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.translated()->f_c != 0, c.arrived) << c.dy << " " << c.dx;
    }
}

// The maker's 0xFF mark ends it at its next run, the maker untouched.
TEST(ReturningShot, MakerGone) {
    Machine m(0x21, 0x08);
    m.run();
    m.run();
    m.write(uint16_t(kShot + kRelated + 1), {0xFF});
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.word(uint16_t(kMaker + kRelated2)), 0xD3C0);
}

// Back at a maker gone without its mark (freed, or its page taken by a
// record with a link of its own), the shot writes nothing there; it goes
// either way.
TEST(ReturningShot, ArrivalClearsOnlyTheMakersLink) {
    struct Case {
        uint8_t enabled, id, low, page;
        bool told;
    } cases[] = {{1, 0x0A, 0xC0, kPage, true}, {0, 0x00, 0x00, 0x00, false}, {1, 0x1B, 0xC0, 0xD4, false},
                 {1, 0x0A, 0x80, 0xD7, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.page));
        Machine m(0x21, 0x08);
        m.run();
        m.field(kState, 2);
        m.write(kMaker, {k.enabled, k.id});
        m.write(uint16_t(kMaker + kRelated2), {k.low, k.page});
        m.run();
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.word(uint16_t(kMaker + kRelated2)), k.told ? 0 : k.page << 8 | k.low);
    }
}

// The edge start: speed by the maker's hit count, edge and place by one
// random byte, aimed at where the character is, animation 1 up to angle
// 0x10; 0x18 frames entering, then gone the first time off screen.
TEST(EdgeShot, StartAndFlight) {
    const uint8_t speeds[9] = {0x32, 0x3C, 0x46, 0x50, 0x5A, 0x5A, 0x64, 0x6E, 0x78};
    const uint8_t fixed[4] = {0x08, 0x98, 0x88, 0x08};
    for (uint16_t seed : {0x1234, 0x5678, 0x9ABC, 0x0F0F, 0x7777, 0xC0DE}) {
        for (uint8_t hits : {0x10, 0x13, 0x14, 0x16, 0x18, 0x1A, 0x1C, 0x1E, 0x20}) {
            Machine m(0x22, 0);
            m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
            m.write(uint16_t(kMaker + kLocal30), {hits});
            m.write(kPlayerY, {0x48});
            m.write(kPlayerX, {0x50});
            m.run(2);
            const uint8_t r = m.hram(kRng);
            const std::string at = "seed " + std::to_string(seed) + " hits " + std::to_string(hits);
            EXPECT_EQ(m.field(kState), 1) << at;
            EXPECT_EQ(m.field(kCounter), 0x18) << at;
            EXPECT_EQ(m.field(kZ), 0xFA) << at;
            EXPECT_EQ(m.field(kDrawFlags), 0xC1) << at;
            EXPECT_EQ(m.field(kSpeed), speeds[((hits - 0x10) & 0x1E) / 2]) << at;
            const int edge = (r & 0x30) >> 4, k = r & 0x0F;
            const uint8_t v = uint8_t(r & 0x10 ? 0x05 + 10 * k : 0x05 + 9 * k);
            EXPECT_EQ(m.field(edge & 1 ? kX : kY), fixed[edge]) << at;
            EXPECT_EQ(m.field(edge & 1 ? kY : kX), v) << at;
            EXPECT_EQ(m.field(kAnimParam), m.field(kAngle) < 0x11 ? 0x51 : 0x50) << at;
            EXPECT_EQ(m.field(kAngle), m.angle_to(0x48, 0x50)) << at;
        }
    }
}

TEST(EdgeShot, EntersThenLeavesOffScreen) {
    Machine m(0x22, 0);
    m.write(kRng, {0x34, 0x12});
    m.write(kPlayerY, {0x48});
    m.write(kPlayerX, {0x50});
    m.run();
    m.field(kY, 0x98);  // below the view, and flying away from it
    m.field(kAngle, 0x10);
    for (int frame = 2; frame <= 0x19; frame++) {
        m.run();
        ASSERT_FALSE(m.gone()) << frame;
    }
    EXPECT_EQ(m.field(kState), 2);
    m.run();
    EXPECT_TRUE(m.gone());
}

// Cartridge RAM enabled with a mark in it; still readable when neither RAM
// enable nor the RAM bank was written.
void mark_cart_ram(Machine& m) {
    m.write(0x0000, {0x0A});
    m.write(0xA000, {0x5A});
}
bool cart_ram_intact(const Machine& m) { return m.read(0xA000) == 0x5A; }

// Without a status nothing is written through HL as the loop leaves it; a
// status of another type writes nothing, and the maker's mark still ends
// it.
TEST(ReturningShot, StatusDetails) {
    {
        Machine m(0x21, 0x08);
        m.run();
        mark_cart_ram(m);
        m.run();
        EXPECT_TRUE(cart_ram_intact(m));
    }
    {
        Machine m(0x21, 0x08);
        m.run();
        m.field(kCollisionResult, 0x80);
        m.run(1);
        EXPECT_EQ(m.field(kCollisionResult), 0x80);
        EXPECT_EQ(m.field(kState), 1);
    }
    Machine m(0x21, 0x08);
    m.run();
    m.field(kCollisionResult, 0x84);
    m.write(uint16_t(kShot + kRelated + 1), {0xFF});
    m.run(1);
    EXPECT_TRUE(m.gone());
}

// Every place along the edges: bit 4 of the random byte picks the row and
// which coordinate is fixed, bits 0-3 the entry; animation 1 up to angle
// 0x10.
TEST(EdgeShot, EveryPlace) {
    static const uint8_t rows[2][16] = {
        {0x05, 0x0E, 0x17, 0x20, 0x29, 0x32, 0x3B, 0x44, 0x4D, 0x56, 0x5F, 0x68, 0x71, 0x7A, 0x83, 0x8C},
        {0x05, 0x0F, 0x19, 0x23, 0x2D, 0x37, 0x41, 0x4B, 0x55, 0x5F, 0x69, 0x73, 0x7D, 0x87, 0x91, 0x9B},
    };
    static const uint8_t fixed[4] = {0x08, 0x98, 0x88, 0x08};
    for (int b = 0; b < 0x40; b++) {
        Machine m(0x22, 0);
        m.write(kPlayerY, {0x48});
        m.write(kPlayerX, {0x50});
        m.regs(uint8_t(b & 0x1F), uint8_t(b), 0, kPage, 0xC9, 0, 0);
        const auto r = m.call(0x54D1);
        ASSERT_TRUE(r.ok) << r.failure;
        const int edge = b >> 4;
        EXPECT_EQ(m.field(edge & 1 ? kX : kY), fixed[edge]) << b;
        EXPECT_EQ(m.field(edge & 1 ? kY : kX), rows[b >> 4 & 1][b & 15]) << b;
    }
}

// The animation's edge: angle 0x10 is still animation 1, 0x11 is not.
TEST(EdgeShot, AnimationEdge) {
    for (uint8_t want : {0x0F, 0x10, 0x11, 0x12}) {
        Machine m(0x22, 0);
        m.field(kY, 0x08);  // the place random byte 0x08 gives
        m.field(kX, 0x4D);
        int px = -1;
        for (int x = 0; x < 0x100 && px < 0; x++)
            if (m.angle_to(0x88, uint8_t(x)) == want) px = x;
        ASSERT_GE(px, 0) << int(want);
        m.write(kPlayerY, {0x88});
        m.write(kPlayerX, {uint8_t(px)});
        m.regs(0x08, 0x08, 0, kPage, 0xC9, 0, 0);
        const auto r = m.call(0x54D1);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kAngle), want);
        EXPECT_EQ(m.field(kAnimParam), want < 0x11 ? 0x51 : 0x50) << int(want);
    }
}

// It moves along its angle while entering and while flying on screen;
// nothing is written to the cartridge on the way.
TEST(EdgeShot, MovesEnteringAndFlying) {
    Machine m(0x22, 0);
    m.write(kRng, {0x34, 0x12});
    m.write(kPlayerY, {0x48});
    m.write(kPlayerX, {0x50});
    m.run();
    m.field(kY, 0x30);
    m.field(kX, 0x30);
    m.field(kAngle, 0x10);
    mark_cart_ram(m);
    for (int frame = 2; frame <= 0x1C; frame++) {
        const uint8_t y = m.field(kY);
        m.run();
        ASSERT_FALSE(m.gone()) << frame;
        EXPECT_GT(m.field(kY), y) << frame;
    }
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_TRUE(cart_ram_intact(m));
}

}  // namespace
