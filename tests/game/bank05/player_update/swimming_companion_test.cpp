// The swimming companion (id 0x0C on D100): set-up with and without its
// event, water and land while waiting and ridden, the fall into a kind-2
// hazard, the mount distance and the pick-up offer, the dismount's wait,
// the blocked-cell test, the ledge jump's end, the event wait, the arrival,
// the resume, and the drift on water.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::kD100;

constexpr uint16_t kControlled = 0xCC48, kInputAngle = 0xCC47, kPressed = 0xCC46, kButtonLock = 0xCCB1;
constexpr uint16_t kEvent = 0xC644, kCarryList = 0xCC2A;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t state = 1) {
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        ram(kD100, {1, 0x0C, 0, 0, state, 0});
        field(kD100, pu::kY, 0x58);
        field(kD100, pu::kX, 0x58);
        field(kD100, pu::kDirection, 1);
        field(kD100, pu::kAngle, 0x08);
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x20);
        field(kD000, pu::kX, 0x20);
        field(kD000, pu::kCollisionFlags, 0x80);
        ram(kControlled, {0xD0});
        ram(kInputAngle, {0xFF});
        ram(0xCC4F, {0});
        ram(kEvent, {0x80});
        allow_fallback(6, 0x4713, 0x4723);
        for (const char* name : {"func_2b75", "func_05_4552", "func_05_4948"}) watch(name);
    }
    void frame() { run("func_05_72ce", 0xD1); }
    void ridden() {
        ram(kD100, {3});
        ram(kD100 + 0x3C, {0xFF});
        field(kD100, pu::kState, 5);
        ram(kControlled, {0xD1});
        field(kD000, pu::kId, 9);
    }
};

TEST(PlayerSwimmingCompanion, SetUp) {
    for (uint8_t event : {0x80, 0x00}) {
        Machine m(0);
        m.ram(kEvent, {event});
        m.frame();
        SCOPED_TRACE(int(event));
        EXPECT_EQ(m.field(kD100, pu::kState), event ? 1 : 0x0A);
        EXPECT_EQ(m.field(kD100, pu::kDirection), 2);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 2);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), event ? 0x1C + 2 : 0x24);
        EXPECT_EQ(m.byte(kD100 + 0x3F), event ? 0 : 0x24);
        EXPECT_EQ(m.field(kD100, pu::kRadiusY), event ? 0 : 4);
        EXPECT_EQ(m.field(kD100, pu::kRadiusX), event ? 0 : 8);
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags) & 0xBF, 0x81);
        EXPECT_EQ(m.wram(1, 0xCCCA, 2), event ? pu::zeros(2) : (std::vector<uint8_t>{0xD1, 0x3D}));
    }
}

// Waiting: water (kinds 1 and 4) gives offset 4 and restarts the standing
// animation; kind 2 falls in; within 9 pixels the mount, else the pick-up
// offer.
TEST(PlayerSwimmingCompanion, Waiting) {
    struct Case {
        uint8_t tile;
        uint8_t dy;
        uint8_t state, offset;
        bool mount, offer;
    } cases[] = {
        {0x00, 4, 3, 0, true, false}, {0x00, 9, 1, 0, false, true}, {0xFD, 40, 1, 4, false, true},
        {0x7B, 40, 1, 4, false, true}, {0xF3, 40, 4, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.tile) << " " << int(c.dy));
        Machine m(1);
        m.field(kD000, pu::kY, uint8_t(0x58 + c.dy));
        m.field(kD000, pu::kX, 0x58);
        m.ram(0xCF55, {c.tile}); // 5 pixels below (0x58, 0x58)
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), c.state);
        EXPECT_EQ(m.byte(kD100 + 0x38), c.offset);
        EXPECT_EQ(m.calls_of("func_05_4552").size(), c.mount ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_2b75").size(), c.offer ? 1u : 0u);
        if (c.offset) {
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x1C + 1 + 4);
        }
    }
}

// No offer while the character faces up, toward a blocked cell, or stands
// on a blocking collision byte; after a dismount no mount until the
// character has been 9 pixels away.
TEST(PlayerSwimmingCompanion, PickUpOffer) {
    struct Case {
        uint8_t face_up, cell_tile, under;
        bool offer;
    } cases[] = {{0, 0x00, 0x00, true}, {1, 0x00, 0x00, false}, {0, 0xDE, 0x00, false}, {0, 0x00, 0x11, false},
                 {0, 0x00, 0x0E, true}};
    for (const Case& c : cases) {
        Machine m(1);
        m.ram(0xCC83, {c.face_up});
        m.field(kD000, pu::kDirection, 1);
        m.ram(0xCF56, {c.cell_tile}); // right of (0x58, 0x58): (0x58, 0x60)
        m.ram(0xCE22, {c.under});     // under the character at (0x20, 0x20)
        m.field(kD000, pu::kY, 0x20);
        m.frame();
        EXPECT_EQ(m.calls_of("func_2b75").size(), c.offer ? 1u : 0u)
            << int(c.face_up) << " " << std::hex << int(c.cell_tile) << " " << int(c.under);
    }
    Machine m(1);
    m.ram(kD100 + 0x3B, {1});
    m.field(kD000, pu::kY, 0x5C);
    m.field(kD000, pu::kX, 0x58);
    m.frame();
    EXPECT_TRUE(m.calls_of("func_05_4552").empty());
    EXPECT_EQ(m.byte(kD100 + 0x3B), 1);
    m.field(kD000, pu::kY, 0x70);
    m.frame();
    EXPECT_EQ(m.byte(kD100 + 0x3B), 0);
    EXPECT_EQ(m.field(kD100, pu::kState), 1);
}

// Ridden: on land 0x1E, in water 0x28 with animations 4 higher; in water B
// and the lock only clear the lock; a new steering angle only turns.
TEST(PlayerSwimmingCompanion, Ridden) {
    struct Case {
        uint8_t tile, input, pressed, lock;
        uint8_t state, speed, offset, lock_after;
        bool moved;
    } cases[] = {
        {0x00, 0x08, 0, 0, 5, 0x1E, 0, 0, true},  {0xFD, 0x08, 0, 0, 5, 0x28, 4, 0, true},
        {0x00, 0x10, 0, 0, 5, 0x00, 0, 0, false}, {0x00, 0xFF, 0x02, 0, 6, 0x00, 0, 0, false},
        {0xFD, 0xFF, 0, 1, 5, 0x00, 4, 0, false}, {0x00, 0xFF, 0, 1, 6, 0x00, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.tile) << " " << int(c.input) << " " << int(c.lock));
        Machine m;
        m.ridden();
        m.ram(kInputAngle, {c.input});
        m.ram(kPressed, {c.pressed});
        m.ram(kButtonLock, {c.lock});
        m.ram(kD100 + 0x38, {c.offset});
        m.ram(0xCF55, {c.tile});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), c.state);
        EXPECT_EQ(m.byte(kD100 + 0x38), c.offset);
        EXPECT_EQ(m.byte(kButtonLock), c.lock_after);
        if (c.speed) {
            EXPECT_EQ(m.field(kD100, pu::kSpeed), c.speed);
        }
        EXPECT_EQ(m.word16(kD100 + 0x0C) != 0x5800, c.moved);
        if (c.input == 0x10) {
            EXPECT_EQ(m.field(kD100, pu::kAngle), 0x10);
            EXPECT_EQ(m.field(kD100, pu::kDirection), 2);
        }
    }
}

// The blocked-cell test by direction, and for the character's diagonal the
// other direction of the diagonal.
TEST(PlayerSwimmingCompanion, BlockedCell) {
    struct Case {
        uint8_t direction, angle;
        uint16_t cell;
        uint8_t tile, collision;
        bool blocked;
    } cases[] = {
        {1, 0xFF, 0x56, 0xDD, 0, true}, {1, 0xFF, 0x56, 0xDF, 0, true}, {1, 0xFF, 0x56, 0xE0, 0, false},
        {1, 0xFF, 0x56, 0x00, 0x19, true}, {0, 0xFF, 0x55, 0x00, 0x0C, true}, {2, 0xFF, 0x65, 0xDE, 0, true},
        {3, 0xFF, 0x55, 0x00, 0x11, true}, {1, 0x0C, 0x65, 0xDD, 0, true}, {1, 0x08, 0x65, 0xDD, 0, false},
        {2, 0x0C, 0x56, 0xDD, 0, true},
    };
    for (const Case& c : cases) {
        Machine m(1);
        m.field(kD000, pu::kAngle, c.angle);
        m.ram(uint16_t(0xCF00 + c.cell), {c.tile});
        m.ram(uint16_t(0xCE00 + c.cell), {c.collision});
        m.set([&](GBContext* x) { x->a = c.direction; });
        m.run("func_05_76c6", 0xD1);
        EXPECT_EQ(m.t()->f_z, c.blocked) << int(c.direction) << " " << std::hex << int(c.angle) << " " << c.cell;
    }
}

// Waiting for its event: solid with animation 0x24; once the event is done
// the mount is tried at any distance.
TEST(PlayerSwimmingCompanion, EventWait) {
    for (uint8_t event : {0x00, 0x80}) {
        Machine m(0x0A);
        m.ram(kEvent, {event});
        m.ram(kD100 + 0x3F, {0x24});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags) & 0xBF, event ? 0x81 : 0x87);
        EXPECT_EQ(m.calls_of("func_05_4948").size(), event ? 1u : 0u);
        EXPECT_EQ(m.field(kD100, pu::kState), event ? 3 : 0x0A) << "the mount from 56 pixels";
        EXPECT_EQ(m.byte(0xCBEA), event ? 0xFF : 0);
    }
}

// The arrival walks in until the cell ahead is blocked, then sets up.
TEST(PlayerSwimmingCompanion, Arrival) {
    Machine m(0x0C);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kParam), 1);
    EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0x3C);
    int frames = 0;
    m.ram(0xCE57, {0x19}); // a cell further right
    while (m.field(kD100, pu::kState) == 0x0C && frames < 80) {
        m.frame();
        frames++;
    }
    EXPECT_GT(frames, 1) << "it walks in state 0x0C";
    EXPECT_LT(frames, 0x3C);
    EXPECT_EQ(m.field(kD100, pu::kState), 1);
    EXPECT_EQ(m.field(kD100, pu::kParam), 0);
}

// Resume: without a rider waiting (no mount until 9 pixels away), with one
// back to the ride.
TEST(PlayerSwimmingCompanion, Resume) {
    for (uint8_t rider : {0x00, 0xFF}) {
        Machine m(0x0D);
        m.ram(kD100, {3});
        m.ram(kD100 + 0x3C, {rider});
        m.ram(0xCC77, {0x81});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), rider ? 5 : 1);
        EXPECT_EQ(m.byte(kD100 + 0x3B), rider ? 0 : 1);
        EXPECT_EQ(m.field(kD100, pu::kEnabled), rider ? 3 : 1);
        EXPECT_EQ(m.byte(0xCC77), rider ? 0 : 0x81);
    }
}

// On tiles 0xFE and 0xFF the water carries the companion down 0.75 pixel a
// frame; past the room's bottom edge the transition starts.
TEST(PlayerSwimmingCompanion, Drift) {
    struct Case {
        uint8_t tile, y, edge;
        uint16_t y_after;
        uint8_t transition;
    } cases[] = {{0xFE, 0x58, 0x80, 0x58C0, 0}, {0xFD, 0x58, 0x80, 0x5800, 0}, {0xFF, 0x80, 0x80, 0x80C0, 0},
                 {0xFF, 0x81, 0x80, 0x81C0, 0x82}};
    for (const Case& c : cases) {
        Machine m(1);
        m.field(kD100, pu::kY, c.y);
        m.ram(uint16_t(0xCF00 + ((c.y & 0xF0) | 5)), {c.tile});
        m.ram(0xCD0D, {c.edge});
        m.run("func_05_7703", 0xD1);
        EXPECT_EQ(m.word16(kD100 + 0x0A), c.y_after);
        EXPECT_EQ(m.byte(0xCD02), c.transition);
    }
}

} // namespace
