// The hopping hazard: the arc to its landing, 160 frames on the ground and
// 20 dying out; the successor each landing sends on; the border ahead that
// ends it unlanded; the placed record that only lies. Its head runs in the
// interpreter; the status code is never looked at.
#include "hazard_machine.h"

namespace {

using namespace hazards;

constexpr uint16_t kHandler = 0x6C9D, kCollisionMap = 0xCE00;
constexpr uint8_t kNext = 0xD4;  // the successor's record, the first free one

class Hopper : public HazardMachine {
public:
    explicit Hopper(uint8_t sub_id = 0, uint8_t param = 0)
        : HazardMachine(0x3D, {{{127, 0}, {127, 0}}, {{127, 0}, {127, 0}}, {{127, 0}, {127, 0}}}) {
        allow_fallback(0x10, 0x6C9D, 0x6CA0);
        for (int page = 0xD0; page < kPage; page++) write(at(uint8_t(page), kEnabled), {1});
        field(kSubId, sub_id);
        field(kParam, param);
        field(kCollisionFlags, 0xBD);
        field(kRadiusY, 2);
        field(kRadiusX, 2);
        start_animation(0);
    }
    void run(uint8_t status = 0, uint8_t page = kPage) { HazardMachine::run(kHandler, status, page); }
    void place(uint8_t y, uint8_t x, uint8_t angle) {
        field(kY, y);
        field(kX, x);
        field(kAngle, angle);
    }
};

// Frame 0 sets the first hop's speeds; the arc lands in its 29th frame
// 43.5 pixels on, with the larger radius, the landing sound and animation
// and the successor; 160 frames later it dies out, 20 frames later it is
// gone. Hits and health 0 change nothing.
TEST(HoppingHazard, Timeline) {
    Hopper m;
    m.place(0x50, 0x40, 8);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.word_field(kSpeedZ), 0xFF40);
    EXPECT_EQ(m.field(kSpeed), 0x3C);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    EXPECT_EQ(m.field(kCollisionFlags), 0xBD);
    int frame = 1;
    for (; frame < 60 && m.field(kState) == 1; frame++) {
        m.run(uint8_t(frame % 3));
        if (m.field(kState) == 1) {
            EXPECT_GT(m.field(kZ), 0x80) << frame;
            EXPECT_EQ(m.word_field(kLayout), m.animation(0)) << frame;
        }
    }
    EXPECT_EQ(frame - 1, 29);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kX), 0x40 + 43);
    EXPECT_EQ(m.field(kY), 0x50);
    EXPECT_EQ(m.field(kCounter), 0xA0);
    EXPECT_EQ(m.field(kRadiusY), 5);
    EXPECT_EQ(m.field(kRadiusX), 4);
    EXPECT_EQ(m.word_field(kLayout), m.animation(1));
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x6F}));
    EXPECT_EQ(m.on(kNext, kId), 0x3D);
    const int landed = frame - 1;
    for (; frame <= landed + 160; frame++) m.run(uint8_t(frame % 3));
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kCounter), 0x14);
    EXPECT_EQ(m.word_field(kLayout), m.animation(2));
    EXPECT_EQ(m.field(kRadiusY), 5);
    EXPECT_EQ(m.field(kRadiusX), 4);
    for (; frame < landed + 180; frame++) m.run(uint8_t(frame % 3));
    EXPECT_FALSE(m.gone());
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.sounds.size(), 1u);
}

// The landing of places 0-2 makes the next place, at the landing point on
// the same angle with a small hop at full speed and nothing else set; the
// fourth makes none, nor does a landing with no record free. A successor's
// first frame keeps the speeds it was given.
TEST(HoppingHazard, Successors) {
    struct Case {
        uint8_t sub_id;
        bool free;
        bool made;
    } cases[] = {{0, true, true}, {1, true, true}, {2, true, true}, {3, true, false}, {0, false, false}};
    for (const Case& k : cases) {
        Hopper m(k.sub_id);
        if (!k.free) m.fill_other_records();
        // What lies past the last page's record, through the echo of C000.
        const std::vector<uint8_t> echo = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB};
        m.write(0xC0C0, echo);
        m.place(0x64, 0x72, 21);
        m.field(kState, 1);
        m.field(kSpeedZ, 0x10);  // lands in this frame, without moving
        m.run();
        EXPECT_EQ(m.field(kState), 2) << int(k.sub_id);
        EXPECT_EQ(m.bytes(0xC0C0, echo.size()), echo) << int(k.sub_id);
        if (!k.made) {
            EXPECT_TRUE(k.free ? m.gone(kNext) : m.on(kNext, kId) == 0) << int(k.sub_id);
            continue;
        }
        std::vector<uint8_t> want(0x40, 0);
        want[kEnabled] = 1;
        want[kId] = 0x3D;
        want[kSubId] = uint8_t(k.sub_id + 1);
        want[kAngle] = 21;
        want[kY] = 0x64;
        want[kX] = 0x72;
        want[kSpeed] = 0x3C;
        want[kSpeedZ] = 0xC0;
        want[kSpeedZ + 1] = 0xFF;
        EXPECT_EQ(m.bytes(at(kNext, 0), 0x40), want) << int(k.sub_id);
        m.run(0, kNext);
        EXPECT_EQ(m.on(kNext, kState), 1);
        EXPECT_EQ(m.on(kNext, kSubId), k.sub_id + 1);
        EXPECT_EQ(m.word_field(kSpeedZ, kNext), 0xFFC0);
        EXPECT_EQ(m.on(kNext, kSpeed), 0x3C);
    }
}

// Collision byte 0xFF at the point ahead ends the record before it moves,
// with no landing, sound or successor; the same byte under the record
// itself does not. Cardinal angles probe 5 up or left, 4 down or right;
// others the diagonal of their quarter.
TEST(HoppingHazard, BorderAhead) {
    struct Case {
        uint8_t angle, y, x, probe_y, probe_x;
    } cases[] = {
        {0, 0x53, 0x48, 0x4E, 0x48},  {8, 0x48, 0x5C, 0x48, 0x60},  {16, 0x5C, 0x48, 0x60, 0x48},
        {24, 0x48, 0x63, 0x48, 0x5E}, {5, 0x53, 0x5C, 0x4E, 0x60},  {12, 0x5C, 0x5C, 0x60, 0x60},
        {20, 0x5C, 0x63, 0x60, 0x5E}, {28, 0x53, 0x63, 0x4E, 0x5E},
    };
    for (const Case& k : cases) {
        for (bool ahead : {true, false}) {
            Hopper m;
            m.place(k.y, k.x, k.angle);
            m.field(kState, 1);
            m.field(kSpeed, 0x3C);
            m.field(kSpeedZ, 0x10);
            const uint8_t y = ahead ? k.probe_y : k.y, x = ahead ? k.probe_x : k.x;
            m.write(uint16_t(kCollisionMap + ((y & 0xF0) | x >> 4)), {0xFF});
            m.run();
            EXPECT_EQ(m.gone(), ahead) << int(k.angle);
            EXPECT_EQ(m.sounds.empty(), ahead) << int(k.angle);
            EXPECT_EQ(m.on(kNext, kId) == 0, ahead) << int(k.angle);
        }
    }
}

// A placed record lies from its first frame, out of the collision pass,
// with the landing sound and animation, and is gone 50 frames later.
TEST(HoppingHazard, PlacedRecordOnlyLies) {
    Hopper m(3, 1);
    m.place(0x40, 0x40, 0);
    m.run();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kCollisionFlags), 0x3D);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    EXPECT_EQ(m.word_field(kSpeedZ), 0);
    EXPECT_EQ(m.word_field(kLayout), m.animation(1));
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x6F}));
    int frame = 1;
    for (; frame <= 60 && !m.gone(); frame++) m.run();
    EXPECT_EQ(frame - 1, 50);
    EXPECT_EQ(m.on(kNext, kId), 0);
    EXPECT_EQ(m.sounds.size(), 1u);
}

// Any non-zero param places the record, whatever its sub_id; a placed
// record sends no successor.
TEST(HoppingHazard, PlacedByAnyParam) {
    for (uint8_t param : {0x01, 0x3C}) {
        Hopper m(0, param);
        m.place(0x40, 0x40, 0);
        m.run();
        EXPECT_EQ(m.field(kState), 2) << int(param);
        EXPECT_EQ(m.on(kNext, kId), 0) << int(param);
    }
}

// The border ends a flight whatever the counter holds.
TEST(HoppingHazard, BorderWhateverTheCounter) {
    Hopper m;
    m.place(0x48, 0x5C, 8);
    m.field(kState, 1);
    m.field(kCounter, 5);
    m.field(kSpeed, 0x3C);
    m.write(uint16_t(kCollisionMap + 0x46), {0xFF});
    m.run();
    EXPECT_TRUE(m.gone());
}

}  // namespace
