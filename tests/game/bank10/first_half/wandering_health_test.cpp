// The wandering health pick-up: its first frame, the legs drawn from three
// random bytes and the facing they set, the area test that cuts a leg, the
// collection (and its doubled amount), the catch and the ride.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kCatcherPage = 0xD6;
constexpr uint16_t kPickup = 0xD3C0, kEntry = 0x5673, kAreaTest = 0x5733, kRng = 0xFF94, kEquipped = 0xC6C5,
                   kCatcher = 0xD680, kPlayer = 0xD000, kControlledPage = 0xCC48;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint16_t seed = 0x1234) : SecondaryMachine(gbx_test_image(), kPage) {
        write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        // Animations 0 and 1 of id 0x28, told apart by their params.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x28), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x13, 0x7C});
        put_rom(0x15, 0x7C10, {0x7F, 0x00, 0x50, 0x7F, 0x02, 0x51});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x28), {0x40, 0x7C});
        put_rom(0x15, 0x7C40, std::vector<uint8_t>(0x10, 0x12));
        field(kEnabled, 1);
        field(kId, 0x28);
        field(kY, 0x40);
        field(kX, 0x78);
        field(kRadiusY, 4);
        field(kRadiusX, 4);
        write(kControlledPage, {0xD0});
        write(uint16_t(kPlayer + kY), {0x10});
        write(uint16_t(kPlayer + kX), {0x10});
        write(uint16_t(kPlayer + kRadiusY), {4, 4});
        write(kCatcher, {1, 0x24});
        write(uint16_t(kCatcher + kY), {0x50});
        write(uint16_t(kCatcher + kX), {0x30});
        write(uint16_t(kCatcher + kZ), {0xF0});
        write(uint16_t(kPickup + kRelated), {0x80, kCatcherPage});
        watch("func_3f_44c8");
    }
    bool gone() const { return field(kId) == 0; }
    void run(uint8_t status = 0) {
        regs(status, 0x10, status, kPage, 0xC1, uint8_t(kEntry >> 8), uint8_t(kEntry));  // as the loop leaves them
        flags(status == 0, false, false, false);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        for (const auto& c : calls_of("func_3f_44c8")) gifts.push_back(uint16_t(c.b << 8 | c.c));
    }
    bool inside(uint8_t angle, uint8_t y, uint8_t x) {
        field(kAngle, angle);
        field(kY, y);
        field(kX, x);
        regs(0, 0, 0, kPage, 0xC1, 0, 0);
        const auto r = call(kAreaTest);
        EXPECT_TRUE(r.ok) << r.failure;
        return translated()->f_c != 0;
    }
    // The next three random bytes, as the home bank's generator makes them.
    std::vector<uint8_t> next_random(int n) const {
        uint16_t s = uint16_t(hram(kRng) | hram(kRng + 1) << 8);
        std::vector<uint8_t> out;
        for (int i = 0; i < n; i++) {
            const uint16_t t = uint16_t(s * 3);
            const uint8_t hi = uint8_t(t >> 8), lo = uint8_t(hi + uint8_t(s));
            s = uint16_t(hi << 8 | lo);
            out.push_back(lo);
        }
        return out;
    }
    std::vector<uint16_t> gifts;
};

TEST(WanderingHealth, FirstFrame) {
    Machine m;
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kZ), 0xFA);
    EXPECT_EQ(m.field(kLocal31), 0x40);
    EXPECT_EQ(m.field(kLocal32), 0x78);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(kCounter), 0);
}

// Each leg: counter (r1 AND 0x3E) + 8, speed by r2 AND 3, angle r3 AND 0x1E;
// the frame of a new leg does not move; the facing follows the angle, up
// and down keep it. Within a leg it moves every frame.
TEST(WanderingHealth, Legs) {
    for (uint16_t seed : {0x1234, 0x0BAD, 0x7777, 0xC0DE, 0x0001}) {
        Machine m(seed);
        m.run();
        for (int leg = 0; leg < 6; leg++) {
            const auto r = m.next_random(3);
            const uint8_t y = m.field(kY), x = m.field(kX), facing = m.field(kDirection);
            m.run();
            const std::string at = "seed " + std::to_string(seed) + " leg " + std::to_string(leg);
            EXPECT_EQ(m.field(kCounter), (r[0] & 0x3E) + 8) << at;
            const uint8_t speeds[4] = {0x0A, 0x14, 0x1E, 0x28};
            EXPECT_EQ(m.field(kSpeed), speeds[r[1] & 3]) << at;
            const uint8_t angle = r[2] & 0x1E;
            EXPECT_EQ(m.field(kAngle), angle) << at;
            EXPECT_EQ(m.field(kY), y) << at;
            EXPECT_EQ(m.field(kX), x) << at;
            const uint8_t want = (angle & 0x0F) == 0 ? facing : angle < 0x10 ? 1 : 0;
            EXPECT_EQ(m.field(kDirection), want) << at;
            if (want != facing) { EXPECT_EQ(m.field(kAnimParam), 0x50 + want) << at; }
            // Run the leg out, kept in the middle of the area so that its probe
            // stays inside.
            const int frames = m.field(kCounter);
            for (int i = 1; i < frames; i++) {
                m.field(kY, 0x40);
                m.field(kX, 0x78);
                m.run();
                if (i == 1 && m.field(kSpeed) == 0x28 && angle == 0x08) { EXPECT_EQ(m.field(kX), 0x79) << at; }
            }
            EXPECT_EQ(m.field(kCounter), 1) << at;
        }
    }
}

// The area: the probe 4 pixels ahead by octant, x in 0x38-0xB7 then y in
// 0x18-0x67, as bytes.
TEST(WanderingHealth, AreaTest) {
    struct Case {
        uint8_t angle, y, x;
        bool in;
    } cases[] = {
        {0x18, 0x40, 0x3C, true},  {0x18, 0x40, 0x3B, false}, {0x08, 0x40, 0xB3, true},  {0x08, 0x40, 0xB4, false},
        {0x00, 0x1C, 0x78, true},  {0x00, 0x1B, 0x78, false}, {0x10, 0x63, 0x78, true},  {0x10, 0x64, 0x78, false},
        {0x00, 0x68, 0x78, true},  {0x10, 0x68, 0x78, false}, {0x02, 0x68, 0x78, true},  {0x06, 0x68, 0x78, true},
        {0x1E, 0x40, 0x38, false}, {0x1A, 0x40, 0x38, false}, {0x16, 0x40, 0x38, false}, {0x04, 0x40, 0x38, true},
        {0x0C, 0x1A, 0xB4, false}, {0x14, 0x66, 0x3A, false}, {0x12, 0x63, 0x78, true},  {0x0E, 0x40, 0xF8, false},
        // Straight on keeps the other axis; one step off it is a diagonal.
        {0x00, 0x40, 0xB7, true},  {0x08, 0x67, 0x78, true},  {0x01, 0x40, 0xB4, false},
    };
    Machine m;
    for (const auto& c : cases)
        EXPECT_EQ(m.inside(c.angle, c.y, c.x), c.in)
            << "angle " << int(c.angle) << " y " << int(c.y) << " x " << int(c.x);
}

// A leg whose point ahead leaves the area is cut off at once, without a move.
TEST(WanderingHealth, LegCutAtTheEdge) {
    Machine m;
    m.run();
    m.run();
    m.field(kCounter, 20);
    m.field(kAngle, 0x18);
    m.field(kX, 0x3C);
    m.field(kSpeed, 0x28);
    m.run();
    EXPECT_EQ(m.field(kX), 0x3B);
    const uint8_t y = m.field(kY);
    m.run();  // the probe at x 0x37 is outside: a new leg, no move
    EXPECT_EQ(m.field(kX), 0x3B);
    EXPECT_EQ(m.field(kY), y);
    EXPECT_NE(m.field(kCounter), 19);
}

// Collected in any state: item 0x29 with 0x18, or 0x30 while 0x26 or 0x25
// is equipped (the whole byte).
TEST(WanderingHealth, Collect) {
    struct Case {
        uint8_t equipped, state, param;
    } cases[] = {{0x00, 1, 0x18}, {0x26, 1, 0x30}, {0x25, 0, 0x30}, {0x66, 1, 0x18}, {0x24, 2, 0x18}};
    for (const auto& c : cases) {
        Machine m;
        m.write(kEquipped, {c.equipped});
        m.field(kState, c.state);
        m.run(2);
        EXPECT_TRUE(m.gone()) << int(c.equipped);
        EXPECT_EQ(m.gifts, std::vector<uint16_t>{uint16_t(0x2900 | c.param)}) << int(c.equipped);
    }
}

// Caught: on the ground and drawn plainly, it rides on its catcher; the
// controlled character's touch collects it; a catcher gone or replaced ends
// it; a second catch keeps the first catcher's id.
TEST(WanderingHealth, CaughtAndRiding) {
    Machine m;
    m.run();
    m.run(1);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal30), 0x24);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    EXPECT_EQ(m.field(kY), 0x50);
    EXPECT_EQ(m.field(kX), 0x30);
    EXPECT_EQ(m.field(kZ), 0xF0);
    m.write(uint16_t(kCatcher + kX), {0x34});
    m.run();
    EXPECT_EQ(m.field(kX), 0x34);
    EXPECT_TRUE(m.gifts.empty());
    m.write(uint16_t(kPlayer + kY), {0x50});
    m.write(uint16_t(kPlayer + kX), {0x36});
    m.write(uint16_t(kPlayer + kZ), {0xF0});
    m.write(kEquipped, {0x26});
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.gifts, std::vector<uint16_t>{0x2930});

    Machine other;
    other.run();
    other.run(1);
    other.write(uint16_t(0xD780), {1, 0x25});
    other.write(uint16_t(kPickup + kRelated), {0x80, 0xD7});
    other.run(1);
    EXPECT_TRUE(other.gone());
    EXPECT_TRUE(other.gifts.empty());

    Machine gone;
    gone.run();
    gone.run(1);
    gone.write(kCatcher, {0});
    gone.run();
    EXPECT_TRUE(gone.gone());
}

// The probe of every angle against both edges of each axis: the point
// (dy, dx) ahead by octant, clockwise from up, as bytes.
TEST(WanderingHealth, ProbeEveryOctant) {
    static const int offsets[8][2] = {{-4, 0}, {-4, 4}, {0, 4}, {4, 4}, {4, 0}, {4, -4}, {0, -4}, {-4, -4}};
    Machine m;
    for (uint8_t angle = 0; angle < 0x20; angle += 2) {
        const int octant = (angle & 7) == 0 ? angle >> 2 : ((angle & 0x18) >> 2) + 1;
        const int dy = offsets[octant][0], dx = offsets[octant][1];
        for (int edge : {0x38 - 1, 0x38, 0xB7, 0xB7 + 1}) {
            const uint8_t x = uint8_t(edge - dx);
            EXPECT_EQ(m.inside(angle, 0x40, x), edge >= 0x38 && edge <= 0xB7) << int(angle) << " x " << int(x);
        }
        for (int edge : {0x18 - 1, 0x18, 0x67, 0x67 + 1}) {
            const uint8_t y = uint8_t(edge - dy);
            EXPECT_EQ(m.inside(angle, y, 0x78), edge >= 0x18 && edge <= 0x67) << int(angle) << " y " << int(y);
        }
    }
}

// The catch frame puts it on the ground before the touch test, which
// takes heights -7 to +6 of the ground; the catch leaves its fractions and
// speed alone, and a later frame its drawing.
TEST(WanderingHealth, CatchFrameDetails) {
    for (uint8_t z : {0xF9, 0x06}) {
        Machine m;
        m.run();
        m.write(uint16_t(kPlayer + kY), {0x40});
        m.write(uint16_t(kPlayer + kX), {0x78});
        m.write(uint16_t(kPlayer + kZ), {z});
        m.run(1);
        EXPECT_TRUE(m.gone()) << int(z);
        EXPECT_EQ(m.gifts.size(), 1u) << int(z);
    }
    Machine m;
    m.run();
    m.field(kZFraction, 0x5A);
    m.field(kSpeed, 0x14);
    m.write(0xCFC5, {0x77});
    m.run(1);
    EXPECT_EQ(m.field(kZFraction), 0x5A);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.read(0xCFC5), 0x77);
    m.field(kDrawFlags, 0x03);
    m.run();
    EXPECT_EQ(m.field(kDrawFlags), 0x03);
}

// A new leg facing the way it already does leaves the animation running.
TEST(WanderingHealth, SameFacingKeepsTheAnimation) {
    for (uint16_t seed : {0x1234, 0x0BAD, 0x7777, 0xC0DE, 0x0001, 0x4321, 0x2468}) {
        Machine m(seed);
        m.run();
        const uint8_t angle = m.next_random(3)[2] & 0x1E;
        if ((angle & 0x0F) == 0) continue;
        m.field(kDirection, angle < 0x10 ? 1 : 0);
        m.field(kAnimCounter, 0x33);
        m.run();
        EXPECT_EQ(m.field(kAnimCounter), 0x33) << seed;
    }
}

}  // namespace
