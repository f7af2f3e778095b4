// The flying carrier of id 0x8C: its perch and hop, the boarding (lift,
// to the perch, sub_id 0's run to x 0x30), the flight's height step and
// flaps, the finish high or low with the drop relay, the glide, the let-go
// and the return, and the relay itself.
#include "bank0a_objects.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kRider = 0xD000, kPlayerDefeated = 0xCC34, kAirborne = 0xCC77, kCarried = 0xCC76,
                   kExitLock = 0xCCAB, kCutscene = 0xCC02, kFreezeFlags = 0xCCA4, kInputPressed = 0xCC46,
                   kEdgeY = 0xCD0D, kRoomIndex = 0xCC4C, kTransitionDirection = 0xCD02,
                   kCandidates = 0xCC8E;
constexpr uint8_t kAngle = 0x09, kSpeed = 0x10, kSpeedZ = 0x14, kLocal30 = 0x30, kLocal33 = 0x33,
                  kLocal35 = 0x35, kDirection = 0x08;

class Carrier : public Machine {
public:
    explicit Carrier(uint8_t sub_id) {
        animations(0x8C, {{0x10, 0x00, 0x00}, {0x10, 0x00, 0x00}});
        record(0x8C, sub_id);
        set_field(kY, {0x40});
        set_field(kX, {0x50});
        rider(0x70, 0x20, 0x00);
        watch("func_25b8");
    }
    uint8_t f(uint8_t offset) const { return byte(uint16_t(kPage << 8 | (0x40 + offset))); }
    void set_f(uint8_t offset, const V& bytes) { ram(uint16_t(kPage << 8 | (0x40 + offset)), bytes); }
    uint16_t speed_z() const { return uint16_t(f(kSpeedZ) | f(kSpeedZ + 1) << 8); }
    uint8_t r(uint8_t offset) const { return byte(uint16_t(kRider + offset)); }
    void rider(uint8_t y, uint8_t x, uint8_t z) {
        ram(uint16_t(kRider + kY), {y});
        ram(uint16_t(kRider + kX), {x});
        ram(uint16_t(kRider + kZ), {z});
    }
    size_t ticks() const { return calls_of("func_25b8").size(); }
    // Set up, then in a state (and sub_state).
    void in_state(uint8_t state, uint8_t sub_state = 0) {
        frame();
        set_field(kState, {state, sub_state});
    }
};

TEST(FlyingCarrier, SetUpAndHop) {
    for (uint8_t sub_id : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Carrier m(sub_id);
        m.default_animation(1);
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.f(kAnimPointer) | m.f(kAnimPointer + 1) << 8, 0x630A); // animation 1 started
        EXPECT_EQ(m.field(kRadiusY), 2);
        EXPECT_EQ(m.field(kRadiusX), 2);
        EXPECT_EQ(m.f(kSpeed), 0x0F);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x70), 3), (V{0x40, 0x50, uint8_t(sub_id ? 0x08 : 0x18)}));
        EXPECT_EQ(m.f(kLocal35), sub_id ? 0x48 : 0x68);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    }
    // Each hop lasts 33 frames and peaks 8.5 pixels up; it is a carry
    // candidate every frame.
    Carrier m(0);
    m.frame();
    m.frame();
    EXPECT_EQ(m.speed_z(), 0xFF00);
    EXPECT_EQ(m.wram(1, kCandidates, 2), (V{0x40, kPage}));
    int frames = 0, peak = 0;
    do {
        m.frame();
        frames++;
        int height = -int(int8_t(m.field(kZ)));
        if (height > peak) peak = height;
    } while (m.field(kZ) != 0 && frames < 100);
    EXPECT_EQ(frames, 33);
    EXPECT_EQ(peak, 9); // z 0xF7.80: 8.5 pixels up
    EXPECT_EQ(m.speed_z(), 0xFF00);
}

TEST(FlyingCarrier, DefeatedOnlyAnimates) {
    Carrier m(0);
    m.in_state(3);
    m.ram(kPlayerDefeated, {0x01});
    m.ram(0xCC33, {0x00, 0x01, 0x00});
    m.rider(0x50, 0x60, 0xF0);
    m.set_f(kAngle, {0x08});
    m.set_f(kSpeedZ, {0x00, 0x00});
    m.frame();
    EXPECT_EQ(m.ticks(), 1u);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.r(kY), 0x50);
    EXPECT_EQ(m.r(kX), 0x60);
    EXPECT_EQ(m.r(kZ), 0xF0);
    EXPECT_EQ(m.speed_z(), 0x0000);
}

// Held: the lift waits for the pick-up to end, then 8 frames of a pixel.
TEST(FlyingCarrier, LiftWaitsThenRaisesEightPixels) {
    Carrier m(0);
    m.in_state(2, 0);
    m.ram(kCarryState, {0x83});
    m.frame();
    EXPECT_EQ(m.r(kZ), 0); // the lift waits a frame
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(kExitLock), 1);
    EXPECT_EQ(m.byte(kCutscene), 1);
    EXPECT_EQ(m.byte(kCarried), 8);
    m.ram(kCarryState, {0x83});
    for (uint8_t airborne : {0x01, 0x02, 0x10}) {
        m.ram(kAirborne, {airborne});
        m.frame();
        EXPECT_EQ(m.r(kZ), 0);
    }
    m.ram(kAirborne, {0x00});
    m.ram(kCarryState, {0xC2});
    m.frame();
    EXPECT_EQ(m.r(kZ), 0);
    EXPECT_EQ(m.byte(kFreezeFlags), 0);
    m.ram(kCarryState, {0x83});
    for (int i = 1; i <= 8; i++) {
        m.frame();
        EXPECT_EQ(m.r(kZ), uint8_t(-i));
        EXPECT_EQ(m.field(kSubState), i == 8 ? 2 : 1);
    }
    EXPECT_EQ(m.r(kDirection), 1);
    EXPECT_EQ(m.byte(kFreezeFlags), 1);
    EXPECT_EQ(m.r(kY), 0x70); // not yet toward the perch
    EXPECT_EQ(m.r(kX), 0x20);
}

// To the perch point exactly, then the course angle; sub_id 0 runs on to
// x 0x30 and moves the ground line to y 0x68, sub_id 1 flies at once.
TEST(FlyingCarrier, ToThePerchAndTheCourse) {
    for (uint8_t sub_id : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Carrier m(sub_id);
        m.in_state(2, 2);
        m.set_field(kEnabled, {0x03});
        m.ram(kExitLock, {0x01});
        m.rider(0x40, 0x48, 0xF8);
        int frames = 0;
        while (m.field(kSubState) == 2 && frames < 100) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(frames, 22); // 8 pixels at 0.375
        EXPECT_EQ(m.r(kY), 0x40);
        EXPECT_EQ(m.r(kX), 0x50);
        EXPECT_EQ(m.field(kSubState), 4);
        EXPECT_EQ(m.field(kEnabled), 0x01);
        EXPECT_EQ(m.f(kAngle), sub_id ? 0x01 : 0x08);
        EXPECT_EQ(m.byte(kExitLock), 0);
        if (sub_id) {
            m.frame();
            EXPECT_EQ(m.field(kState), 3);
            EXPECT_EQ(m.r(kX), 0x50);
            EXPECT_EQ(m.r(kY), 0x40); // no ground line move
            continue;
        }
        m.set_field(kParam, {0x5A});
        m.rider(0x40, 0x2E, 0xF8);
        m.ram(uint16_t(kRider + kDrawFlags), {0xC1});
        m.set_field(kDrawFlags, {0xC2});
        m.frame();
        EXPECT_EQ(m.field(kState), 2);
        while (m.field(kState) == 2 && frames < 200) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(m.r(kX), 0x30);
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_EQ(m.r(kY), 0x68);
        EXPECT_EQ(m.r(kZ), uint8_t(0xF8 + 0x40 - 0x68)); // drawn where it was
        EXPECT_EQ(m.r(kDrawFlags), 0x81);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
    }
}

// The perch needs y and x both; the rider's y moves with the record.
TEST(FlyingCarrier, ToThePerchNeedsBoth) {
    Carrier m(1);
    m.in_state(2, 2);
    m.rider(0x38, 0x50, 0xF8);
    int frames = 0;
    while (m.field(kSubState) == 2 && frames < 100) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(frames, 22);
    EXPECT_EQ(m.r(kY), 0x40);
    EXPECT_EQ(m.r(kX), 0x50);
    EXPECT_EQ(m.byte(0xD00A), 0x00);
    EXPECT_EQ(m.byte(0xD00C), 0x00);
}

// Sub_state 3 lets go at once.
TEST(FlyingCarrier, BoardingSubState3LetsGo) {
    Carrier m(1);
    m.in_state(2, 3);
    m.ram(kFreezeFlags, {0x01});
    m.ram(kCutscene, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.byte(kFreezeFlags), 0);
    EXPECT_EQ(m.byte(kCutscene), 0);
    EXPECT_EQ(m.r(kAngle), 0xFF);
    EXPECT_EQ(m.f(kLocal33), 8);
}

// One animation tick a frame in every state but the pause's two.
TEST(FlyingCarrier, TicksPerState) {
    struct Tick {
        uint8_t state, sub_state;
        size_t ticks;
    };
    for (const Tick& c : {Tick{1, 0, 1}, Tick{2, 1, 1}, Tick{3, 0, 1}, Tick{4, 0, 1}, Tick{5, 0, 1},
                          Tick{6, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state));
        Carrier m(1);
        m.in_state(c.state, c.sub_state);
        m.set_field(kCounter, {10});
        m.set_f(kLocal33, {0x03, 0x00});
        m.rider(0x50, 0x41, 0xF0);
        m.frame();
        EXPECT_EQ(m.ticks(), c.ticks);
    }
}

struct Height {
    uint8_t y, z;
    uint16_t speed_z;
    uint8_t input;
    uint8_t sub_id;
    uint8_t y_after, z_after;
    uint16_t speed_z_after;
};

// One flight frame: the ground line sinks to 0x58, the record's gravity
// moves the rider, held at the ceiling, never within 8 pixels of the
// ground; a flap sets the rise by sub_id.
TEST(FlyingCarrier, FlightHeightStep) {
    const std::vector<Height> cases = {
        {0x58, 0xC0, 0x0000, 0, 0, 0x58, 0xC0, 0x0020},   // at the ceiling 0x18 exactly
        {0x58, 0xB8, 0x0000, 0, 0, 0x58, 0xC0, 0x0020},   // above it: held at it
        {0x56, 0xB8, 0x0000, 0, 0, 0x57, 0xC1, 0x0020},
        {0x57, 0xB8, 0x0000, 0, 0, 0x58, 0xC0, 0x0020},
        {0x58, 0xB8, 0x0000, 1, 0, 0x58, 0xC0, 0xFF50},   // a flap at the ceiling
        {0x1B, 0xF0, 0x0000, 0, 0, 0x1C, 0xFC, 0x0020},   // held at it, however near the ground
        {0x58, 0xF8, 0x0000, 0, 0, 0x58, 0xF8, 0x0000},   // 8 pixels exactly
        {0x58, 0xE0, 0x0100, 1, 1, 0x58, 0xE1, 0xFF30},
        {0x58, 0xE1, 0x0100, 1, 1, 0x58, 0xE2, 0xFF30},
        {0x58, 0xFA, 0x0000, 1, 1, 0x58, 0xF8, 0xFF30},
        {0x58, 0xF0, 0x0100, 0, 0, 0x58, 0xF1, 0x0120},
        {0x58, 0xFA, 0x0000, 0, 0, 0x58, 0xF8, 0x0000},   // too near the ground
        {0x58, 0xF7, 0x0080, 0, 0, 0x58, 0xF7, 0x00A0},
        {0x58, 0xF0, 0x0100, 1, 0, 0x58, 0xF1, 0xFF50},
        {0x58, 0xF0, 0x0100, 3, 1, 0x58, 0xF1, 0xFF30},
        {0x58, 0xF0, 0x0100, 2, 1, 0x58, 0xF1, 0xFF30},
        {0x58, 0xF0, 0x0100, 4, 1, 0x58, 0xF1, 0x0120},
    };
    for (const Height& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << int(c.y) << " z " << int(c.z) << " speed_z " << c.speed_z
                                        << " input " << int(c.input) << " sub_id " << int(c.sub_id));
        Carrier m(c.sub_id);
        m.in_state(3);
        m.set_f(0x32, {0x18});
        m.set_f(kAngle, {0x08});
        m.set_f(kSpeedZ, {uint8_t(c.speed_z), uint8_t(c.speed_z >> 8)});
        m.rider(c.y, 0x40, c.z);
        m.ram(kInputPressed, {c.input});
        m.frame();
        EXPECT_EQ(m.r(kY), c.y_after);
        EXPECT_EQ(m.r(kZ), c.z_after);
        EXPECT_EQ(m.speed_z(), c.speed_z_after);
        bool flap = c.input & 3;
        EXPECT_EQ(m.sounds(), flap ? V{0xA0} : V{});
        EXPECT_EQ(m.ticks(), flap ? 2u : 1u);
        EXPECT_EQ(m.field(kState), 3);
    }
}

// The rider's height fraction goes through the record's gravity and back.
TEST(FlyingCarrier, FlightCarriesHeightFraction) {
    Carrier m(0);
    m.in_state(3);
    m.set_f(0x32, {0x18});
    m.set_f(kAngle, {0x08});
    m.set_f(kSpeedZ, {0x40, 0x00});
    m.set_f(0x0E, {0x00, 0x00});
    m.rider(0x58, 0x40, 0xF0);
    m.ram(uint16_t(kRider + 0x0E), {0xC0});
    m.frame();
    EXPECT_EQ(m.r(kZ), 0xF1);
    EXPECT_EQ(m.r(0x0E), 0x00);
    EXPECT_EQ(m.speed_z(), 0x0060);
}

// Past the course's end: a drawn y up to the ceiling + 8 glides on; lower,
// a pause, and for sub_id 0 the drop relay at the screen's bottom edge.
TEST(FlyingCarrier, FinishHighOrLow) {
    struct Finish {
        uint8_t sub_id, drawn;
        bool high;
    };
    for (const Finish& c : {Finish{0, 0x20, true}, Finish{0, 0x21, false}, Finish{1, 0x10, true},
                            Finish{1, 0x11, false}, Finish{1, 0x12, false}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id) << " drawn " << int(c.drawn));
        Carrier m(c.sub_id);
        m.in_state(3);
        m.set_f(kAngle, {uint8_t(c.sub_id ? 0x01 : 0x08)});
        m.ram(kEdgeY, {0x78});
        uint8_t end = c.sub_id ? 0x48 : 0x68;
        m.rider(0x58, uint8_t(end + 1), uint8_t(c.drawn - 0x58));
        m.frame();
        if (c.high) {
            EXPECT_EQ(m.field(kState), 4);
            EXPECT_EQ(m.f(kAngle), 8);
            continue;
        }
        EXPECT_EQ(m.field(kState), 6);
        EXPECT_EQ(m.field(kCounter), 60);
        if (c.sub_id == 0) {
            EXPECT_EQ(m.r(kY), 0x78);
            EXPECT_EQ(m.r(kZ), uint8_t(c.drawn - 0x78));
            EXPECT_EQ(m.wram(1, 0xD240, 3), (V{0x03, 0x8C, 0x80}));
        } else {
            EXPECT_EQ(m.r(kY), 0x58);
            EXPECT_TRUE(m.record_free(0xD2));
        }
    }
    // No record free: no relay, and nothing through the search's end address
    // (0xE040, the echo of 0xC040); the pause comes all the same.
    Carrier m(0);
    m.in_state(3);
    m.fill_records({});
    m.set_field(kEnabled, {0x01, 0x8C});
    m.rider(0x58, 0x69, 0xE0);
    m.ram(0xC040, {0x00, 0x00, 0x00});
    m.frame();
    EXPECT_EQ(m.field(kState), 6);
    EXPECT_EQ(m.field(kCounter), 60);
    EXPECT_EQ(m.wram(0, 0xC040, 3), (V{0x00, 0x00, 0x00}));
}

// The pause: two ticks a frame, 60 frames, then the let-go.
TEST(FlyingCarrier, PauseThenLetGo) {
    Carrier m(1);
    m.in_state(6);
    m.set_field(kCounter, {60});
    m.ram(kFreezeFlags, {0x01});
    m.ram(kCutscene, {0x01});
    m.ram(kCarryState, {0x83, 0x08});
    m.ram(uint16_t(kRider + kAngle), {0x08});
    m.ram(uint16_t(kRider + 0x18), {0x40, kPage}); // the carried record: this one
    m.set_f(kLocal33, {0x03, 0x01});
    m.set_f(kAnimPointer, {0x00, 0x00});
    for (int i = 1; i < 60; i++) m.frame();
    EXPECT_EQ(m.ticks(), 2u);
    EXPECT_EQ(m.field(kState), 6);
    m.frame();
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.byte(kFreezeFlags), 0);
    EXPECT_EQ(m.byte(kCutscene), 0);
    EXPECT_EQ(m.r(kAngle), 0xFF);
    EXPECT_EQ(m.f(kLocal33), 8);
    EXPECT_EQ(m.f(kLocal33 + 1), 0);
    EXPECT_EQ(m.byte(kCarryState), 0);
    EXPECT_EQ(m.byte(kCarried), 0);
    EXPECT_EQ(m.f(kAnimPointer) | m.f(kAnimPointer + 1) << 8, 0x6307); // animation 0 started
}

// The glide re-bases the rider's shadow on each 16th x and lets go at the
// course's end + 0x20.
TEST(FlyingCarrier, GlideOut) {
    Carrier m(1);
    m.in_state(4);
    m.set_f(kAngle, {0x08});
    m.set_field(kDrawFlags, {0xC2});
    m.rider(0x50, 0x5F, 0xE0);
    m.frames(2);
    EXPECT_EQ(m.r(kX), 0x5F);
    m.frame();
    ASSERT_EQ(m.r(kX), 0x60);
    EXPECT_EQ(m.r(kY), 0x38);
    EXPECT_EQ(m.r(kZ), 0xF8);
    EXPECT_EQ(m.r(kDrawFlags) & 0x40, 0x40);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    while (m.r(kX) == 0x60) m.frame();
    m.ram(uint16_t(kRider + kZ), {0xF0});
    while (m.r(kX) < 0x62) m.frame();
    EXPECT_EQ(m.r(kY), 0x38); // only on a 16th x
    EXPECT_EQ(m.r(kZ), 0xF0);
    m.ram(kFreezeFlags, {0x01});
    m.ram(kCutscene, {0x01});
    m.rider(0x50, 0x67, 0xE0);
    while (m.r(kX) < 0x68) m.frame();
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.r(kY), 0x50);
    EXPECT_EQ(m.byte(kFreezeFlags), 0);
    EXPECT_EQ(m.byte(kCutscene), 0);
    EXPECT_EQ(m.r(kAngle), 0xFF);
}

// Home by bobbing 3 pixels up and down; only an exact arrival counts.
TEST(FlyingCarrier, ReturnBobsHome) {
    Carrier m(0);
    m.in_state(5);
    m.set_f(kLocal30, {0x40, 0x58});
    m.set_f(kLocal33, {0x08, 0x00});
    m.set_field(kAnimCounter, {0x05}); // its own step not on a turn of the bob
    m.set_field(kY, {0x40});
    m.set_field(kX, {0x18});
    m.set_field(kDrawFlags, {0x82});
    V z, angles;
    for (int i = 0; i < 32; i++) {
        m.frame();
        z.push_back(m.field(kZ));
        angles.push_back(m.f(kAngle));
    }
    EXPECT_EQ(z, (V{0x00, 0xFF, 0xFF, 0xFE, 0xFE, 0xFD, 0xFD, 0xFD, 0xFD, 0xFE, 0xFE, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                    0x00, 0xFF, 0xFF, 0xFE, 0xFE, 0xFD, 0xFD, 0xFD, 0xFD, 0xFE, 0xFE, 0xFF, 0xFF, 0x00, 0x00, 0x00}));
    EXPECT_EQ(angles, V(32, angles[0])); // always toward the perch
    m.set_f(kSpeed, {0x10});
    while (m.field(kState) == 5 && m.field(kX) < 0x68) m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kX), 0x58);
    EXPECT_EQ(m.field(kY), 0x40);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.f(kSpeed), 0x0F);
    // Animation 1 started: its sequence (6307, after animation 0's at 6304)
    // with its first entry current.
    EXPECT_EQ(m.f(kAnimPointer) | m.f(kAnimPointer + 1) << 8, 0x630A);
    // An x reached first does not count.
    m.in_state(5);
    m.set_f(kLocal30, {0x40, 0x58});
    m.set_field(kY, {0x38});
    m.set_field(kX, {0x58});
    int frames = 0;
    while (m.field(kState) == 5 && frames < 100) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kY), 0x40);
    EXPECT_GT(frames, 1);
}

// The relay: above, the landed rider steps over the bottom edge each frame;
// below, once the transition is over, it falls in from above.
TEST(FlyingCarrier, DropRelay) {
    Carrier m(0x80);
    m.set_field(kEnabled, {0x03});
    m.ram(kRoomIndex, {0x0F});
    m.rider(0x78, 0x40, 0xF0);
    m.frame();
    EXPECT_EQ(m.r(kY), 0x78);
    EXPECT_EQ(m.byte(kTransitionDirection), 0);
    m.ram(uint16_t(kRider + kZ), {0x00});
    m.frames(2);
    EXPECT_EQ(m.r(kY), 0x7A);
    EXPECT_EQ(m.byte(kAirborne), 0x80);
    EXPECT_EQ(m.byte(kTransitionDirection), 0x82);
    EXPECT_EQ(m.field(kState), 0);
    m.ram(kRoomIndex, {0x1A});
    m.ram(kScreenTransition, {0x02});
    m.frame();
    EXPECT_EQ(m.r(kY), 0x7A);
    m.ram(kScreenTransition, {0x01});
    m.frame();
    EXPECT_EQ(m.r(kY), 0x28);
    EXPECT_EQ(m.r(kZ), 0xE8);
    EXPECT_TRUE(m.record_free());
}

} // namespace
