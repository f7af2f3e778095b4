// The chain head: the spawner's wait for four records and what it makes,
// the entrance drop, landing, pause and rise, the attack cycle (circling,
// fast circling, swing and strike, way back, rest), the maker checks; and
// the links' places on the line from the anchor to the head.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0, kHandler = 0x7532, kSoundIndex = 0xFFB3, kFrameTick = 0xCC00;
constexpr uint16_t kShake = 0xCD18;
constexpr uint8_t kHead = 0xD1, kMaker = 0xD8;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kSubState = 0x05, kCounter = 0x06, kAngle = 0x09,
    kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kVelYHigh = 0x11,
    kVelX = 0x12, kVelXHigh = 0x13, kSpeedZ = 0x14, kSpeedZHigh = 0x15, kRelated = 0x16, kRelatedPage = 0x17,
    kRelated2Page = 0x19, kDrawFlags = 0x1A, kAnimPointer = 0x22, kCollisionFlags = 0x24, kDamage = 0x28,
    kHealth = 0x29, kAnchorY = 0x30, kAnchorX = 0x31, kRadius = 0x33,
};

uint16_t at(uint8_t page, Field f) { return uint16_t(page << 8 | 0xC0 | f); }
uint16_t maker(Field f) { return uint16_t(kMaker << 8 | 0x80 | f); }

// The movement table's word for angle a at speed row s (a multiple of 5):
// -32 x (s / 5) x cos(2 pi a / 32), truncated toward zero.
int delta(int speed, int angle) {
    return int(std::trunc(-32.0 * (speed / 5) * std::cos(2 * M_PI * angle / 32)));
}
// The placement on a circle: the high byte of the 16-bit product.
int8_t placed(int d, int radius) { return int8_t(uint16_t(d * radius) >> 8); }

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(kSoundIndex, {0xA0});
        // Animation 1 of id 0x47: a loop of one picture.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x47), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x20, 0x7C});
        put_rom(0x15, 0x7C10, {8, 0, 0, 0xFF, 0xFD});
        put_rom(0x15, 0x7C20, {8, 1, 0, 0xFF, 0xFD});
        write(maker(kEnabled), {1});
        write(maker(kId), {0x02});
        write(maker(kHealth), {0x40});
        write(maker(kY), {0x60});
        write(maker(kX), {0x50});
    }
    void field(uint8_t page, Field f, uint8_t v) { write(at(page, f), {v}); }
    uint8_t field(uint8_t page, Field f) const { return read(at(page, f)); }
    void make(uint8_t page, uint8_t sub_id, uint8_t related_low, uint8_t related_page) {
        field(page, kEnabled, 1);
        field(page, kId, 0x47);
        field(page, kSubId, sub_id);
        field(page, kRelated, related_low);
        field(page, kRelatedPage, related_page);
    }
    // The status in A changes nothing: every frame runs with another.
    void run(uint8_t page = kHead) {
        const uint8_t status = uint8_t(frames_ % 3);
        write(0xFFAD, {page});
        regs(status, uint8_t(frames_++ * 0x32), 0x22, page, 0x33, 0x77, 0xA5);
        flags(status == 0, false, false, false);
        const uint8_t sound = hram(kSoundIndex);
        const auto r = call(kHandler);
        ASSERT_TRUE(r.ok) << r.failure;
        if (hram(kSoundIndex) != sound) sounds.push_back(read(uint16_t(0xC000 | sound)));
    }
    bool gone(uint8_t page) const { return bytes(at(page, kEnabled), 0x40) == std::vector<uint8_t>(0x40, 0); }
    uint16_t pos(Field high) const { return uint16_t(field(kHead, high) << 8 | field(kHead, Field(high - 1))); }
    std::vector<uint8_t> sounds;

private:
    int frames_ = 0;
};

// Fewer than four free records: tried again next frame. Then the head
// takes the lowest free page and names the maker, the links the next ones
// and name the head; the maker's related_object2 names the head.
TEST(ChainHead, Spawner) {
    Machine m;
    constexpr uint8_t kSpawner = 0xD2;
    m.make(kSpawner, 0, 0x80, kMaker);
    m.field(kSpawner, kY, 0x44), m.field(kSpawner, kX, 0x55), m.field(kSpawner, kZ, 0xF0);
    m.field(kSpawner, kYFraction, 0x12);
    m.write(maker(kRelated2Page), {0x99});
    const std::vector<uint8_t> free_pages = {0xD1, 0xD3, 0xD5, 0xD9};
    for (int p = 0xD0; p <= 0xDF; p++)
        if (p != kSpawner) m.field(uint8_t(p), kEnabled, 1);
    for (int i = 0; i < 3; i++) m.field(free_pages[i], kEnabled, 0);
    const auto before = m.bytes(at(kSpawner, kEnabled), 0x40);
    m.run(kSpawner);
    m.run(kSpawner);
    EXPECT_EQ(m.bytes(at(kSpawner, kEnabled), 0x40), before);
    for (int i = 0; i < 3; i++) EXPECT_EQ(m.field(free_pages[i], kEnabled), 0);
    m.field(0xD9, kEnabled, 0);
    m.run(kSpawner);
    EXPECT_TRUE(m.gone(kSpawner));
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const uint8_t p = free_pages[i];
        std::vector<uint8_t> want(0x40, 0);
        want[kEnabled] = 1, want[kId] = 0x47, want[kSubId] = uint8_t(1 + i);
        want[kY] = 0x44, want[kX] = 0x55, want[kZ] = 0xF0;
        want[kRelated] = i ? 0xC0 : 0x80;
        want[kRelatedPage] = i ? 0xD1 : kMaker;
        EXPECT_EQ(m.bytes(at(p, kEnabled), 0x40), want);
    }
    EXPECT_EQ(m.read(maker(kRelated2Page)), 0xD1);
    EXPECT_TRUE(m.sounds.empty());
}

// A spawner whose maker has gone still makes the head and the links, but
// names the head in no record on the maker's page: neither the freed one
// nor one of another id that took it. The head then goes in its first run.
TEST(ChainHead, SpawnerWithoutItsMaker) {
    for (bool freed : {true, false}) {
        SCOPED_TRACE(freed);
        Machine m;
        constexpr uint8_t kSpawner = 0xD2;
        m.make(kSpawner, 0, 0x80, kMaker);
        m.write(uint16_t(kMaker << 8 | 0x80), std::vector<uint8_t>(0x40, 0));
        if (!freed) m.write(uint16_t(kMaker << 8 | 0x80), {1, 0x05}), m.write(maker(kRelated2Page), {0x99});
        const std::vector<uint8_t> page = m.bytes(uint16_t(kMaker << 8 | 0x80), 0x40);
        m.run(kSpawner);
        EXPECT_TRUE(m.gone(kSpawner));
        EXPECT_EQ(m.field(0xD0, kId), 0x47);
        EXPECT_EQ(m.bytes(uint16_t(kMaker << 8 | 0x80), 0x40), page);
        m.run(0xD0);
        EXPECT_TRUE(m.gone(0xD0));
    }
}

// From y 0x18 the head drops 3 pixels a frame with a hop and lands on the
// 33rd frame at y 0x78: shake, thud and a burst; 60 frames later it rises
// half a pixel a frame and hides on the first frame it is above 0x18.
TEST(ChainHead, Entrance) {
    Machine m;
    m.make(kHead, 1, 0x80, kMaker);
    m.field(kHead, kY, 0x33), m.field(kHead, kX, 0x44);
    m.run();
    EXPECT_EQ(m.field(kHead, kSubState), 1);
    EXPECT_EQ(m.pos(kSpeedZHigh), 0xFF20);
    EXPECT_EQ(m.field(kHead, kAngle), 0x10);
    EXPECT_EQ(m.field(kHead, kSpeed), 0x78);
    EXPECT_EQ(m.bytes(at(kHead, kY), 3), (std::vector<uint8_t>{0x18, 0, 0x78}));
    EXPECT_EQ(m.bytes(at(kHead, kAnchorY), 2), (std::vector<uint8_t>{0x18, 0x78}));
    EXPECT_EQ(m.field(kHead, kDrawFlags), 0x82);
    int frame = 0;
    while (m.field(kHead, kSubState) == 1 && frame < 100) {
        m.run();
        frame++;
        if (m.field(kHead, kSubState) == 1) {
            ASSERT_LT(int8_t(m.field(kHead, kZ)), 0) << frame;
            ASSERT_EQ(m.field(kHead, kY), 0x18 + 3 * frame) << frame;
        }
    }
    EXPECT_EQ(frame, 33);
    EXPECT_EQ(m.field(kHead, kY), 0x78);
    EXPECT_EQ(m.field(kHead, kX), 0x78);
    EXPECT_EQ(m.field(kHead, kZ), 0);
    EXPECT_EQ(m.field(kHead, kCounter), 0x3C);
    EXPECT_EQ(m.bytes(kShake, 2), (std::vector<uint8_t>{0x3C, 0x3C}));
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x6F}));
    // The burst at the lowest free page names the head.
    EXPECT_EQ(m.bytes(at(0xD0, kEnabled), 3), (std::vector<uint8_t>{1, 0x48, 2}));
    EXPECT_EQ(m.bytes(at(0xD0, kRelated), 2), (std::vector<uint8_t>{0xC0, kHead}));
    for (frame = 1; m.field(kHead, kSubState) == 2 && frame < 100; frame++) m.run();
    EXPECT_EQ(frame - 1, 60);
    EXPECT_EQ(m.pos(kVelYHigh), 0xFF80);
    EXPECT_EQ(m.pos(kY), 0x7800) << "no move in the frame the pause ends";
    for (frame = 1; m.field(kHead, kSubState) == 3 && frame < 300; frame++) {
        m.run();
        if (m.field(kHead, kSubState) == 3) {
            ASSERT_EQ(m.pos(kY), uint16_t(0x7800 - 0x80 * frame)) << frame;
        }
    }
    EXPECT_EQ(frame - 1, 193);
    EXPECT_EQ(m.field(kHead, kY), 0x17);
    EXPECT_EQ(m.field(kHead, kDrawFlags), 0x02);
    m.run();
    EXPECT_EQ(m.field(kHead, kSubState), 4);
    EXPECT_EQ(m.field(kHead, kY), 0x17);
    EXPECT_EQ(m.sounds.size(), 1u);
}

// One frame of circling around the anchor (maker + dy, maker + dx) at the
// radius given, the angle one step on.
void expect_orbit(Machine& m, int angle, int radius, int dy, int dx) {
    EXPECT_EQ(m.field(kHead, kAngle), angle);
    EXPECT_EQ(m.field(kHead, kRadius), radius);
    const uint8_t ay = uint8_t(0x60 + dy), ax = uint8_t(0x50 + dx);
    EXPECT_EQ(m.field(kHead, kAnchorY), ay);
    EXPECT_EQ(m.field(kHead, kAnchorX), ax);
    EXPECT_EQ(m.field(kHead, kY), uint8_t(ay + placed(delta(0x28, angle), radius)));
    EXPECT_EQ(m.field(kHead, kX), uint8_t(ax + placed(delta(0x28, angle + 8), radius)));
}

constexpr uint8_t kRadii[16] = {0x10, 0x11, 0x12, 0x14, 0x16, 0x1A, 0x1E, 0x22,
                                0x28, 0x22, 0x1E, 0x1A, 0x16, 0x14, 0x12, 0x11};

// The attack start (run by the interpreter), circling with the priority
// switch at bearing 0x1E, the sound every 16 frames, and the fast circle
// that keeps the last radius.
TEST(ChainHead, Circling) {
    Machine m;
    m.allow_fallback(0x10, 0x761D, 0x7631);
    m.make(kHead, 1, 0x80, kMaker);
    m.field(kHead, kState, 1);
    m.field(kHead, kSubState, 4);
    m.field(kHead, kSpeedZ, 0x34);
    m.write(kFrameTick, {0x00});
    m.run();
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xA4}));
    EXPECT_EQ(m.field(kHead, kState), 2);
    EXPECT_EQ(m.field(kHead, kCollisionFlags), 0x80);
    EXPECT_EQ(m.pos(kSpeedZHigh), 0xFE00);
    EXPECT_EQ(m.field(kHead, kDrawFlags), 0x82);
    expect_orbit(m, 0x13, kRadii[3], -26, 5);
    int tick = 0;
    for (int angle = 0x14; angle != 0x11; angle = (angle + 1) & 0x1F) {
        SCOPED_TRACE(angle);
        m.write(kFrameTick, {uint8_t(++tick)});
        const size_t sounds = m.sounds.size();
        m.run();
        EXPECT_EQ(m.field(kHead, kState), angle >= 0x14 && angle < 0x1F ? 2 : 3);
        EXPECT_EQ(m.field(kHead, kDrawFlags), angle >= 0x14 && angle < 0x1F ? 0x82 : 0x81);
        expect_orbit(m, angle, kRadii[angle & 0x0F], -26, 5);
        EXPECT_EQ(m.sounds.size() - sounds, (tick & 0x0F) == 0 ? 1u : 0u);
    }
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xA4, 0xA4}));
    // Raised at bearing 0x10: the fast circle keeps radius 0x10.
    m.field(kHead, kState, 4);
    m.write(maker(kY), {0x10}), m.write(maker(kX), {0xF8});
    m.sounds.clear();
    for (int i = 0; i < 9; i++) {
        m.write(kFrameTick, {uint8_t(0x20 + i)});
        m.run();
        SCOPED_TRACE(i);
        EXPECT_EQ(m.field(kHead, kState), 4);
        EXPECT_EQ(m.field(kHead, kAngle), 0x11 + i);
        EXPECT_EQ(m.field(kHead, kRadius), 0x10);
        EXPECT_EQ(m.field(kHead, kAnchorY), 0xF0);
        EXPECT_EQ(m.field(kHead, kAnchorX), 0x01);
        EXPECT_EQ(m.field(kHead, kY), uint8_t(0xF0 + placed(delta(0x28, 0x11 + i), 0x10)));
        EXPECT_EQ(m.field(kHead, kX), uint8_t(0x01 + placed(delta(0x28, 0x19 + i), 0x10)));
    }
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xA4, 0xA4}));
}

// The head on the maker's own page (both classes are handed out from D0
// up): circling, slow or fast, turns the head and leaves every byte of the
// maker's block as it was, its link to the head too.
TEST(ChainHead, CirclingOnTheMakersPage) {
    for (uint8_t state : {uint8_t(3), uint8_t(4)}) {
        SCOPED_TRACE(int(state));
        Machine m;
        m.make(kMaker, 1, 0x80, kMaker);
        m.field(kMaker, kState, state);
        m.field(kMaker, kAngle, 0x05);
        m.write(maker(Field(kRelated2Page - 1)), {0xC0, kMaker});
        const auto block = m.bytes(maker(kEnabled), 0x40);
        for (int frame = 1; frame <= 3; frame++) {
            m.write(kFrameTick, {uint8_t(frame)});
            m.run(kMaker);
            EXPECT_EQ(m.field(kMaker, kAngle), 0x05 + frame) << frame;
            EXPECT_EQ(m.bytes(maker(kEnabled), 0x40), block) << frame;
        }
    }
}

// The swing from the maker's start: two frames at each angle 0x0F-0x14 at
// 6.75 pixels a frame, the strike on the 13th frame in place, 60 frames
// of pause, then the way back to the exact rest point, the rest, and the
// next attack when the maker enters its state 0x0A.
TEST(ChainHead, SwingStrikeReturn) {
    Machine m;
    m.make(kHead, 1, 0x80, kMaker);
    m.field(kHead, kState, 5);
    m.field(kHead, kSubState, 4);
    m.field(kHead, kDamage, 0xF8);
    m.field(kHead, kAngle, 0x0E);
    m.field(kHead, kCollisionFlags, 0xC7);
    m.field(kHead, kDrawFlags, 0x81);
    m.field(kHead, kY, 0x50), m.field(kHead, kX, 0x58);
    m.field(kHead, kAnchorY, 0x71), m.field(kHead, kAnchorX, 0x51);
    uint16_t y = 0x5000, x = 0x5800;
    for (int frame = 1; frame <= 12; frame++) {
        SCOPED_TRACE(frame);
        m.run();
        const int angle = 0x0E + (frame + 1) / 2;
        const uint16_t vy = uint16_t(delta(0x5A, angle) * 3), vx = uint16_t(delta(0x5A, angle + 8) * 3);
        y = uint16_t(y + vy), x = uint16_t(x + vx);
        ASSERT_EQ(m.field(kHead, kState), 5);
        ASSERT_EQ(m.field(kHead, kAngle), angle);
        ASSERT_EQ(m.pos(kVelYHigh), vy);
        ASSERT_EQ(m.pos(kVelXHigh), vx);
        ASSERT_EQ(m.pos(kY), y);
        ASSERT_EQ(m.pos(kX), x);
    }
    EXPECT_TRUE(m.sounds.empty());
    m.run();
    EXPECT_EQ(m.field(kHead, kState), 6);
    EXPECT_EQ(m.field(kHead, kAngle), 0x15);
    EXPECT_EQ(m.pos(kY), y);
    EXPECT_EQ(m.pos(kX), x);
    EXPECT_EQ(m.field(kHead, kCounter), 0x3C);
    EXPECT_EQ(m.field(kHead, kDamage), 0xFC);
    EXPECT_EQ(m.bytes(kShake, 2), (std::vector<uint8_t>{0x3C, 0x3C}));
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x6F}));
    EXPECT_EQ(m.bytes(at(0xD0, kEnabled), 3), (std::vector<uint8_t>{1, 0x48, 2}));
    int frame = 1;
    for (; m.field(kHead, kState) == 6 && frame < 100; frame++) m.run();
    EXPECT_EQ(frame - 1, 60);
    EXPECT_EQ(m.field(kHead, kSpeed), 0x1E);
    EXPECT_EQ(m.pos(kY), y) << "no move in the frame the pause ends";
    // Arrival is seen on the frame after the step that reaches the point.
    int at_rest = 0;
    for (frame = 1; m.field(kHead, kState) == 7 && frame < 400; frame++) {
        const uint16_t y0 = m.pos(kY), x0 = m.pos(kX);
        m.run();
        if (m.field(kHead, kState) == 7) {
            at_rest += m.field(kHead, kY) == 0x71 && m.field(kHead, kX) == 0x51;
            ASSERT_EQ(m.field(kHead, kDrawFlags), 0x81);
        } else {
            EXPECT_EQ(m.pos(kY), y0);
            EXPECT_EQ(m.pos(kX), x0);
        }
    }
    EXPECT_EQ(at_rest, 1);
    ASSERT_EQ(m.field(kHead, kState), 8);
    EXPECT_EQ(m.field(kHead, kY), 0x71);
    EXPECT_EQ(m.field(kHead, kX), 0x51);
    EXPECT_EQ(m.field(kHead, kCollisionFlags), 0x47);
    EXPECT_EQ(m.field(kHead, kDrawFlags), 0x01);
    m.write(maker(kState), {0x09});
    m.run();
    EXPECT_EQ(m.field(kHead, kState), 8);
    m.write(maker(kState), {0x0A});
    m.run();
    EXPECT_EQ(m.field(kHead, kState), 1);
    EXPECT_EQ(m.field(kHead, kY), 0x71);
}

// The way back ends only on the exact point: y alone right goes on, and
// the direction is taken afresh from the head's place.
TEST(ChainHead, ReturnNeedsBothAxes) {
    struct Case {
        uint8_t y, x;
    } cases[] = {{0x71, 0x40}, {0x30, 0x51}, {0x75, 0x55}};  // the last off by the same on both
    for (const Case& k : cases) {
        Machine m;
        m.make(kHead, 1, 0x80, kMaker);
        m.field(kHead, kState, 7);
        m.field(kHead, kSpeed, 0x1E);
        m.field(kHead, kAngle, 0x1F);
        m.field(kHead, kY, k.y), m.field(kHead, kX, k.x);
        m.field(kHead, kAnchorY, 0x71), m.field(kHead, kAnchorX, 0x51);
        m.run();
        EXPECT_EQ(m.field(kHead, kState), 7);
        if (k.y == 0x75) continue;
        EXPECT_EQ(m.field(kHead, kAngle), k.y == 0x71 ? 0x08 : 0x10);
        EXPECT_EQ(m.hram(0xFF8F), k.y);
        EXPECT_EQ(m.hram(0xFF8E), k.x);
    }
}

// The maker gone or reused: the head goes at once. Health 0: no state
// runs, the head stops colliding and blinks, except hidden at rest.
TEST(ChainHead, MakerChecks) {
    for (uint8_t id : {uint8_t(0x00), uint8_t(0x03)}) {
        Machine m;
        m.make(kHead, 1, 0x80, kMaker);
        m.field(kHead, kState, 3);
        m.write(maker(kId), {id});
        m.run();
        EXPECT_TRUE(m.gone(kHead));
    }
    for (uint8_t state : {uint8_t(3), uint8_t(8)}) {
        SCOPED_TRACE(int(state));
        Machine m;
        m.make(kHead, 1, 0x80, kMaker);
        m.field(kHead, kState, state);
        m.field(kHead, kAngle, 0x05);
        m.field(kHead, kCollisionFlags, state == 8 ? 0x47 : 0xC7);
        m.field(kHead, kDrawFlags, state == 8 ? 0x01 : 0x81);
        m.write(maker(kHealth), {0});
        const auto before = m.bytes(at(kHead, kEnabled), 0x40);
        for (int frame = 1; frame <= 3; frame++) {
            m.run();
            auto want = before;
            if (state != 8) want[kCollisionFlags] = 0x47, want[kDrawFlags] = frame & 1 ? 0x01 : 0x81;
            EXPECT_EQ(m.bytes(at(kHead, kEnabled), 0x40), want) << frame;
        }
    }
}

// Links at k quarters of the head's offset from the anchor (each axis
// quartered with rounding down), showing with the head; the first frame
// only starts the picture and follows the head's visibility.
TEST(ChainHead, Links) {
    struct Case {
        uint8_t head_y, head_x, draw;
        uint8_t want_y[3], want_x[3];
    } cases[] = {
        {0x3A, 0x50, 0x81, {0x36, 0x34, 0x32}, {0x50, 0x50, 0x50}},  // 10 below: quarter 2
        {0x26, 0x50, 0x82, {0x27, 0x2A, 0x2D}, {0x50, 0x50, 0x50}},  // 10 above: quarter -3
        {0x90, 0x78, 0x01, {0x78, 0x60, 0x48}, {0x6E, 0x64, 0x5A}},  // the entrance's 0x60
        {0x30, 0x2B, 0x82, {0x30, 0x30, 0x30}, {0x32, 0x3C, 0x46}},  // x -37: quarter -10
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.head_y));
        Machine m;
        m.make(kHead, 1, 0x80, kMaker);
        m.field(kHead, kY, k.head_y), m.field(kHead, kX, k.head_x), m.field(kHead, kDrawFlags, k.draw);
        m.field(kHead, kAnchorY, 0x30), m.field(kHead, kAnchorX, 0x50);
        for (int i = 0; i < 3; i++) {
            const uint8_t p = uint8_t(0xD3 + i);
            m.make(p, uint8_t(2 + i), 0xC0, kHead);
            m.field(p, kY, 0x11), m.field(p, kX, 0x22);
            m.run(p);
            EXPECT_EQ(m.field(p, kState), 1);
            EXPECT_EQ(m.field(p, kY), 0x11);
            EXPECT_EQ(m.field(p, kX), 0x22);
            EXPECT_EQ(m.field(p, Field(kAnimPointer + 1)), 0x7C);
            EXPECT_EQ(m.field(p, kAnimPointer) & 0xF0, 0x20) << "animation 1";
            EXPECT_EQ(m.field(p, kDrawFlags), k.draw & 0x80 ? 0x82 : 0x00);
            m.field(kHead, kDrawFlags, uint8_t(k.draw ^ 0x80));
            const auto picture = m.bytes(at(p, Field(0x1E)), 6);
            m.run(p);
            EXPECT_EQ(m.bytes(at(p, Field(0x1E)), 6), picture) << "the picture is started once";
            EXPECT_EQ(m.field(p, kY), k.want_y[i]) << i;
            EXPECT_EQ(m.field(p, kX), k.want_x[i]) << i;
            EXPECT_EQ(m.field(p, kDrawFlags), k.draw & 0x80 ? 0x02 : 0x82);
            EXPECT_EQ(m.field(p, kCollisionFlags), 0);
            m.field(kHead, kDrawFlags, k.draw);
        }
        // The head gone: each link goes on its next run.
        m.field(kHead, kId, 0x48);
        m.run(0xD4);
        EXPECT_TRUE(m.gone(0xD4));
        EXPECT_FALSE(m.gone(0xD3));
    }
}

// Waiting for the first attack changes nothing; a landing with every
// record in use makes no burst and writes nothing past the last page.
TEST(ChainHead, WaitAndFullLanding) {
    {
        Machine m;
        m.make(kHead, 1, 0x80, kMaker);
        m.field(kHead, kSubState, 4);
        m.field(kHead, kY, 0x17);
        m.field(kHead, kDrawFlags, 0x02);  // hidden, as the rise left it
        m.write(maker(kDrawFlags), {0x80});
        const auto before = m.bytes(at(kHead, kEnabled), 0x40);
        m.run();
        EXPECT_EQ(m.bytes(at(kHead, kEnabled), 0x40), before);
    }
    Machine m;
    m.make(kHead, 1, 0x80, kMaker);
    m.field(kHead, kSubState, 1);
    m.field(kHead, kSpeedZHigh, 0x01);
    for (int page = 0xD0; page <= 0xDF; page++)
        if (page != kHead) m.write(at(uint8_t(page), kEnabled), {1});
    std::vector<uint8_t> echo(0x18);
    for (size_t i = 0; i < echo.size(); i++) echo[i] = uint8_t(0x90 + i);
    m.write(0xC0C0, echo);
    m.run();
    EXPECT_EQ(m.field(kHead, kSubState), 2);
    EXPECT_EQ(m.bytes(0xC0C0, echo.size()), echo);
}

}  // namespace
