// The companions' frame head and tail, the set-up, and the ride: mount
// start, approach, control passing, dismount, parking, the defeat's forced
// dismount.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::kD100;

constexpr uint16_t kGroundType = 0xCCB6, kCarry = 0xCC75, kGroundEffect = 0xCC78, kAirborne = 0xCC77;
constexpr uint16_t kWarpDisable = 0xCCAA, kMountState = 0xCC88, kExitLock = 0xCCAB, kInputAngle = 0xCC47;
constexpr uint16_t kControlled = 0xCC48, kSaved = 0xC638, kCamera = 0xCD16, kParked = 0xCC40;
constexpr uint16_t kPositionCopy = 0xCC3D, kCompanionId = 0xC610, kDefeated = 0xCC34, kButtonLock = 0xCCB1;
constexpr uint16_t kRequest = 0xCC6A;

class Machine : public pu::Machine {
public:
    // A companion of the given id in the given state, the character on foot
    // in normal control and free to act.
    explicit Machine(uint8_t id = 0x0B, uint8_t state = 1) {
        ram(kD100, {1, id, 0, 0, state, 0});
        field(kD100, pu::kY, 0x50);
        field(kD100, pu::kX, 0x60);
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x58);
        field(kD000, pu::kX, 0x5C);
        field(kD000, pu::kCollisionFlags, 0x80);
        ram(kControlled, {0xD0});
        ram(0xC481, {0});
        write(0xFFAC, {0x00, 0xD1});
    }
    bool z() const { return t()->f_z; }
};

// The head returns from the handler under a text box (but in state 0), a
// screen transition (bits 1-3), a fade or a freeze (bits 5, 7); the flyer's
// entry skips the text box test.
TEST(PlayerCompanionControl, FrameHead) {
    struct Case {
        uint8_t state;
        uint16_t address;
        uint8_t value;
        bool goes_on, goes_on_4845;
    } cases[] = {
        {1, 0xCBA0, 1, false, true},    {0, 0xCBA0, 1, true, true},    {0, 0xC4AB, 1, true, false},
        {1, 0xCD00, 0x01, true, true},  {1, 0xCD00, 0x08, false, false}, {1, 0xC4AB, 2, false, false},
        {1, 0xCCA4, 0x80, false, false}, {1, 0xCCA4, 0x20, false, false}, {1, 0xCCA4, 0x41, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << std::hex << c.address << " " << int(c.value));
        // L of no use to a test of the state or the text box; an animation
        // waiting in local_3f that nothing of the head may start.
        Machine m(0x0B, c.state);
        m.ram(c.address, {c.value});
        m.ram(kD100 + 0x3F, {0x07});
        m.set([](GBContext* x) { x->l = 0x00; });
        m.watch("probe");
        m.run("heads_a_frame", 0xD1);
        EXPECT_EQ(m.calls_of("probe").size(), c.goes_on ? 1u : 0u);
        EXPECT_TRUE(m.calls_of("func_2a51").empty());
        if (c.state) {
            Machine f(0x0E, c.state);
            f.ram(c.address, {c.value});
            f.ram(kD100 + 0x3F, {0x07});
            f.watch("probe");
            f.run("heads_a_flyer_frame", 0xD1);
            EXPECT_EQ(f.calls_of("probe").size(), c.goes_on_4845 ? 1u : 0u);
            EXPECT_TRUE(f.calls_of("func_2a51").empty());
        }
    }
}

// The mount starts only on foot, in normal control, free to act, not on
// ground type 1, not on a ground effect, not carrying, not in the air.
TEST(PlayerCompanionControl, MountStart) {
    struct Case {
        const char* what;
        uint16_t address;
        uint8_t value;
        bool starts;
        uint16_t address2 = kGroundType;
        uint8_t value2 = 0;
    } cases[] = {
        {"free", kGroundType, 0, true},
        {"ground effect and carrying", kGroundEffect, 1, false, kCarry, 1},
        {"carrying in the air", kCarry, 1, false, kAirborne, 1},
        {"ground type 1", kGroundType, 1, false},
        {"ground type 2", kGroundType, 2, true},
        {"not free to act", kD000 + pu::kKnockbackCounter, 3, false},
        {"another state", kD000 + pu::kState, 2, false},
        {"ground effect", kGroundEffect, 1, false},
        {"carrying", kCarry, 1, false},
        {"airborne", kAirborne, 1, false},
        {"a form", kD000 + pu::kId, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.ram(c.address2, {c.value2});
        m.ram(c.address, {c.value});
        m.ram(kInputAngle, {0x08});
        m.field(kD100, pu::kZ, 0xF0); // a hopping companion: no hazard test of it
        m.run("func_05_4552", 0xD1);
        EXPECT_EQ(m.z(), c.starts);
        EXPECT_EQ(m.field(kD100, pu::kState), c.starts ? 3 : 1);
        EXPECT_EQ(m.byte(kWarpDisable), c.starts ? 1 : 0);
        EXPECT_EQ(m.byte(kMountState), c.starts ? 1 : 0);
        EXPECT_EQ(m.byte(kInputAngle), c.starts ? 0xFF : 0x08);
        EXPECT_EQ(m.byte(kAirborne), c.starts ? 0x81 : c.address == kAirborne || c.address2 == kAirborne ? 1 : 0);
        if (c.starts) {
            EXPECT_EQ(m.byte(kExitLock), 0x81);
            EXPECT_EQ(m.field(kD000, pu::kAngle), 0x81);
            EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x14);
            EXPECT_EQ(m.word16(kD000 + 0x14), 0xFE40);
        }
    }
}

// The approach draws the rider one pixel per axis toward the companion and
// is done once the rider falls 1-4 pixels above it; leaving normal control
// or carrying abandons the mount.
TEST(PlayerCompanionControl, Approach) {
    struct Case {
        uint8_t z;
        uint16_t speed_z;
        uint8_t state, carry;
        bool done, aborted;
    } cases[] = {
        {0xFC, 0x0000, 1, 0, true, false},  {0xFF, 0x0100, 1, 0, true, false}, {0xFB, 0x0000, 1, 0, false, false},
        {0x00, 0x0000, 1, 0, false, false}, {0xFD, 0xFF00, 1, 0, false, false}, {0xFD, 0x0000, 2, 0, false, true},
        {0xFD, 0x0000, 1, 2, false, true},  {0xFD, 0x4000, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.z) << " " << c.speed_z << " " << int(c.state));
        Machine m(0x0C, 3);
        m.field(kD000, pu::kState, c.state);
        m.ram(kCarry, {c.carry});
        m.field(kD000, pu::kZ, c.z);
        m.ram(kD000 + 0x14, {uint8_t(c.speed_z), uint8_t(c.speed_z >> 8)});
        m.ram(kWarpDisable, {1, 0x81});
        m.ram(kMountState, {1});
        m.run("func_05_4878", 0xD1);
        EXPECT_EQ(m.z(), c.done);
        if (c.aborted) {
            EXPECT_EQ(m.field(kD100, pu::kState), 1);
            EXPECT_EQ(m.byte(kWarpDisable), 0);
            EXPECT_EQ(m.byte(kExitLock), 0);
            EXPECT_EQ(m.byte(kMountState), 0);
            EXPECT_EQ(m.field(kD000, pu::kY), 0x58);
        } else {
            EXPECT_EQ(m.field(kD100, pu::kState), 3);
            EXPECT_EQ(m.field(kD000, pu::kY), 0x57);
            EXPECT_EQ(m.field(kD000, pu::kX), 0x5D);
        }
    }
    // Level on both axes: nothing moves.
    Machine m(0x0C, 3);
    m.field(kD000, pu::kY, 0x50);
    m.field(kD000, pu::kX, 0x60);
    m.run("func_05_4878", 0xD1);
    EXPECT_EQ(m.field(kD000, pu::kY), 0x50);
    EXPECT_EQ(m.field(kD000, pu::kX), 0x60);
}

// Control passes to the companion, the rider becomes id 9; then back: the
// character jumps off in the companion's facing, the companion is parked.
TEST(PlayerCompanionControl, MountAndDismount) {
    Machine m(0x0B, 3);
    m.field(kD100, pu::kDrawFlags, 0xC3);
    m.ram(kD100 + 0x3D, {0x44});
    m.ram(kAirborne, {0x81});
    m.ram(kExitLock, {0x81});
    m.set([](GBContext* x) { x->b = 0x5A; });
    m.run("func_05_4779", 0xD1);
    EXPECT_TRUE(m.z());
    EXPECT_EQ(m.field(kD100, pu::kEnabled), 3);
    EXPECT_EQ(m.field(kD100, pu::kState), 5);
    EXPECT_EQ(m.field(kD100, pu::kAngle), 0xFF);
    EXPECT_EQ(m.byte(kD100 + 0x3C), 0xFF);
    EXPECT_EQ(m.byte(kD100 + 0x3D), 0);
    EXPECT_EQ(m.field(kD100, pu::kDrawFlags), 0xC1);
    EXPECT_EQ(m.byte(kAirborne), 0);
    EXPECT_EQ(m.byte(kExitLock), 0);
    EXPECT_EQ(m.wram(1, kSaved, 2), (std::vector<uint8_t>{0x50, 0x60}));
    EXPECT_EQ(m.byte(kControlled), 0xD1);
    EXPECT_EQ(m.wram(1, kCamera, 2), (std::vector<uint8_t>{0x00, 0xD1}));
    EXPECT_EQ(m.field(kD000, pu::kId), 9);
    EXPECT_EQ(m.field(kD000, pu::kState), 0);

    for (uint8_t direction = 0; direction < 4; direction++) {
        Machine d(0x0B, 5);
        d.ram(kD100, {3});
        d.field(kD100, pu::kDirection, direction);
        d.ram(kD100 + 0x3C, {0xFF});
        d.field(kD100, pu::kZ, 0xFE);
        d.field(kD100, pu::kAttributesBase, 0x0A);
        d.field(kD100, pu::kKnockbackCounter, 5);
        d.field(kD100, pu::kDamageTaken, 0xF0);
        d.field(kD000, pu::kId, 9);
        d.field(kD000, pu::kAttributesBase, 0x09);
        d.ram(kControlled, {0xD1});
        d.ram(kRequest, {4, 1});
        d.ram(kWarpDisable, {1, 0x81});
        d.ram(kMountState, {0xFF});
        d.ram(kButtonLock, {1});
        d.ram(kCompanionId, {0x0B});
        d.field(kD100, pu::kInvincible, 0x20);
        d.ram(kD100 + 0x2E, {0x33});
        d.ram(kD100 + 0x0A, {0x80});
        d.ram(kD100 + 0x0C, {0x80});
        d.set([](GBContext* x) { x->b = 0x5A; });
        d.run("func_05_45bf", 0xD1);
        SCOPED_TRACE(int(direction));
        EXPECT_EQ(d.field(kD000, pu::kId), 0);
        EXPECT_EQ(d.field(kD000, pu::kState), 0);
        EXPECT_EQ(d.field(kD000, pu::kAttributes), 0x09);
        EXPECT_EQ(d.byte(kInputAngle), direction * 8) << "the companion's facing, not the input";
        EXPECT_EQ(d.field(kD100, pu::kAngle), direction * 8);
        EXPECT_EQ(d.field(kD000, pu::kAngle), 0xFF);
        EXPECT_EQ(d.field(kD000, pu::kSpeed), 0x14);
        EXPECT_EQ(d.word16(kD000 + 0x14), 0xFE40);
        EXPECT_EQ(d.byte(kAirborne), 0x81);
        EXPECT_EQ(d.field(kD000, pu::kY), 0x50);
        EXPECT_EQ(d.field(kD000, pu::kX), 0x60);
        EXPECT_EQ(d.field(kD000, pu::kZ), 0xF8);
        EXPECT_EQ(d.field(kD100, pu::kEnabled), 1);
        EXPECT_EQ(d.field(kD100, pu::kAttributes), 0x0A);
        EXPECT_EQ(d.field(kD100, pu::kKnockbackCounter), 0);
        EXPECT_EQ(d.field(kD100, pu::kInvincible), 0);
        EXPECT_EQ(d.byte(kD100 + 0x2E), 0x33);
        EXPECT_EQ(d.wram(1, kD100 + 0x0A, 4), (std::vector<uint8_t>{0x80, 0x50, 0x80, 0x60})) << "not pulled to a cell";
        EXPECT_EQ(d.field(kD100, pu::kDamageTaken), 0);
        EXPECT_EQ(d.byte(kD100 + 0x3C), 0);
        EXPECT_EQ(d.wram(1, kRequest, 2), (std::vector<uint8_t>{0, 0}));
        EXPECT_EQ(d.byte(kControlled), 0xD0);
        EXPECT_EQ(d.wram(1, kCamera, 2), (std::vector<uint8_t>{0x00, 0xD0}));
        EXPECT_EQ(d.byte(kWarpDisable), 0);
        EXPECT_EQ(d.byte(kExitLock), 0);
        EXPECT_EQ(d.byte(kMountState), 0);
        EXPECT_EQ(d.byte(kButtonLock), 0);
        EXPECT_EQ(d.wram(1, kPositionCopy, 8),
                  (std::vector<uint8_t>{0x50, 0x60, direction, 0x0B, 0x00, 0x00, 0x50, 0x60}));
    }
}

// Another companion than the save's is forgotten when its kind's condition
// holds; its place is written all the same.
TEST(PlayerCompanionControl, ParkOrForget) {
    struct Case {
        uint8_t id, companion;
        uint8_t variant, bits;
        bool owns_2e, parked;
    } cases[] = {
        {0x0B, 0x0B, 1, 0x10, true, true},   {0x0B, 0x0D, 0, 0, false, true},    {0x0B, 0x0D, 1, 0, false, false}, {0x0B, 0x0D, 2, 0, false, false},
        {0x0C, 0x0B, 0, 0, false, true},     {0x0C, 0x0B, 0, 0, true, false},    {0x0D, 0x0B, 0, 0x08, false, true},
        {0x0D, 0x0B, 0, 0x10, false, false}, {0x0D, 0x0D, 0, 0x10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.id) << " " << int(c.companion) << " "
                                        << int(c.variant) << " " << int(c.bits) << " " << c.owns_2e);
        Machine m(c.id, 6);
        m.ram(kCompanionId, {c.companion});
        m.ram(0xC6AF, {c.variant});
        m.ram(0xC6BB, {c.bits});
        m.ram(0xCC49, {0x03});
        m.ram(0xCC4C, {0x21});
        // Item 0x2E by its low three bits.
        gbx::own_item(m, 0x2E, c.owns_2e);
        m.run("func_05_45bf", 0xD1);
        EXPECT_EQ(m.wram(1, kParked, 5),
                  (std::vector<uint8_t>{uint8_t(c.parked ? c.id : 0), 0x03, 0x21, 0x50, 0x60}));
    }
}

// At defeat the rider is thrown off where the companion stands; the
// companion hides in state 9. Without a rider or a defeat nothing happens.
TEST(PlayerCompanionControl, ForcedDismount) {
    struct Case {
        uint8_t ridden, defeated;
        bool dismounts;
    } cases[] = {{0xFF, 1, true}, {0x40, 1, true}, {0x00, 1, false}, {0xFF, 0, false}};
    for (const Case& c : cases) {
        Machine m(0x0D, 5);
        m.ram(kD100 + 0x3C, {c.ridden});
        m.ram(kDefeated, {c.defeated});
        m.ram(kD100 + 0x0E, {0x80, 0xF0});
        m.field(kD100, pu::kAttributesBase, 0x0C);
        m.field(kD100, pu::kDrawFlags, 0xC1);
        m.field(kD000, pu::kId, 9);
        m.ram(kControlled, {0xD1});
        m.set([](GBContext* x) { x->b = 0x5A; });
        m.run("func_05_47b3", 0xD1);
        SCOPED_TRACE(testing::Message() << int(c.ridden) << " " << int(c.defeated));
        EXPECT_EQ(!m.z(), c.dismounts);
        EXPECT_EQ(m.field(kD100, pu::kState), c.dismounts ? 9 : 5);
        EXPECT_EQ(m.field(kD000, pu::kId), c.dismounts ? 0 : 9);
        if (c.dismounts) {
            EXPECT_EQ(m.field(kD100, pu::kDrawFlags), 0);
            EXPECT_EQ(m.field(kD100, pu::kAttributes), 0x0C);
            EXPECT_EQ(m.wram(1, kD100 + 0x0E, 2), (std::vector<uint8_t>{0, 0}));
            EXPECT_EQ(m.byte(kD100 + 0x3C), 0);
            EXPECT_EQ(m.field(kD000, pu::kY), 0x50);
            EXPECT_EQ(m.field(kD000, pu::kZ), 0) << "the height is cleared before the copy";
            EXPECT_EQ(m.byte(kControlled), 0xD0);
            EXPECT_EQ(m.wram(1, kCamera, 2), (std::vector<uint8_t>{0x00, 0xD0}));
            EXPECT_EQ(m.wram(1, kParked, 1)[0], 0) << "not parked";
        }
    }
}

// B while ridden asks for the dismount unless an animation offset holds (it
// then only clears the button lock); ridden movement starts its animation.
TEST(PlayerCompanionControl, ButtonAndRiddenMovement) {
    for (uint8_t offset : {0, 4}) {
        Machine m(0x0B, 5);
        m.field(kD100, pu::kSubState, 2);
        m.ram(kD100 + 0x38, {offset});
        m.ram(kButtonLock, {1});
        m.set([](GBContext* x) { x->l = 0x00; });
        m.run("func_05_47e2", 0xD1);
        EXPECT_EQ(m.field(kD100, pu::kState), offset ? 5 : 6);
        EXPECT_EQ(m.field(kD100, pu::kSubState), offset ? 2 : 0);
        EXPECT_EQ(m.byte(kButtonLock), offset ? 0 : 1);
    }
    Machine m(0x0C, 1);
    m.field(kD100, pu::kSubState, 3);
    m.field(kD100, pu::kDirection, 2);
    m.ram(kD100 + 0x38, {4});
    m.set([](GBContext* x) { x->c = 0x13; });
    m.run("func_05_47f1", 0xD1);
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x13 + 2 + 4);
    EXPECT_EQ(m.field(kD100, pu::kState), 5);
    EXPECT_EQ(m.field(kD100, pu::kSubState), 0);
}

// The tail copies the ridden flag to mount_state; on the ground the height
// becomes 0 with ground effects, over tiles FA-FC the height stays and the
// ground effects go; a deleted record is left alone.
TEST(PlayerCompanionControl, FrameTail) {
    struct Case {
        uint8_t enabled, z, tile, draw;
        uint8_t z_after, draw_after, mount_after;
    } cases[] = {
        {1, 0x03, 0x10, 0x01, 0x00, 0x41, 0x7F}, {1, 0x03, 0xFA, 0xE1, 0x03, 0xA1, 0x7F},
        {1, 0x03, 0xFC, 0xE1, 0x03, 0xA1, 0x7F}, {1, 0x03, 0xFD, 0x01, 0x00, 0x41, 0x7F},
        {1, 0x03, 0xF9, 0x01, 0x00, 0x41, 0x7F}, {1, 0xF0, 0xFA, 0x01, 0xF0, 0x41, 0x7F},
        {1, 0x40, 0x10, 0x01, 0x00, 0x41, 0x7F}, {0, 0x03, 0x10, 0x01, 0x03, 0x01, 0x55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.enabled) << " " << std::hex << int(c.z) << " " << int(c.tile));
        Machine m(0x0B, 1);
        m.field(kD100, pu::kEnabled, c.enabled);
        m.field(kD100, pu::kZ, c.z);
        m.field(kD100, pu::kY, 0x4B); // a pixel higher is the row above
        m.field(kD100, pu::kX, 0x6F); // a pixel right is the next cell
        m.field(kD100, pu::kDrawFlags, c.draw);
        m.ram(kD100 + 0x3C, {0x7F});
        m.ram(kMountState, {0x55});
        m.ram(uint16_t(0xCF00 + 0x56), {c.tile}); // 5 pixels below (0x4B, 0x6F)
        m.set([](GBContext* x) { x->b = x->c = 0x20; });
        m.run("func_05_48bb", 0xD1);
        EXPECT_EQ(m.field(kD100, pu::kZ), c.z_after);
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags), c.draw_after);
        EXPECT_EQ(m.byte(kMountState), c.mount_after);
    }
}

// The set-up: state param + 1; a companion inside a wall goes to the saved
// place, and is deleted (its caller's step ends) when that is solid too.
// The special action's entry leaves state 0x0C and HL at counter2.
TEST(PlayerCompanionControl, SetUp) {
    struct Case {
        uint8_t state, below, at_saved;
        bool moved, deleted;
        uint8_t y = 0x50, text_box = 0;
    } cases[] = {
        {0, 0x00, 0x00, false, false}, {0, 0x0F, 0x00, true, false}, {0, 0x10, 0x00, true, false},
        {0, 0x11, 0x00, false, false}, {0, 0x10, 0x01, true, true},  {2, 0x10, 0x01, false, false},
        // The cell 5 pixels below, at the edges of its row; a text box does
        // not hold the set-up.
        {0, 0x10, 0x00, true, false, 0x4B}, {0, 0x10, 0x00, true, false, 0x5A}, {0, 0x10, 0x00, true, false, 0x50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << std::hex << int(c.below) << " " << int(c.at_saved)
                                        << " " << int(c.y) << " " << int(c.text_box));
        Machine m(0x0C, c.state);
        m.field(kD100, pu::kY, c.y);
        m.ram(0xCBA0, {c.text_box});
        m.field(kD100, pu::kParam, 4);
        m.ram(kSaved, {0x28, 0x38});
        m.ram(uint16_t(0xCE00 + 0x56), {c.below});
        m.ram(uint16_t(0xCE00 + 0x23), {c.at_saved});
        m.watch("probe");
        m.run("sets_up_a_companion", 0xD1);
        EXPECT_EQ(m.calls_of("probe").size(), c.deleted ? 0u : 1u);
        if (c.deleted) {
            EXPECT_EQ(m.wram(1, kD100, 0x40), pu::zeros(0x40));
            continue;
        }
        EXPECT_EQ(m.field(kD100, pu::kY), c.moved ? 0x28 : c.y);
        EXPECT_EQ(m.field(kD100, pu::kX), c.moved ? 0x38 : 0x60);
        EXPECT_EQ(m.field(kD100, pu::kState), 5);
        EXPECT_EQ(m.field(kD100, pu::kCollisionFlags), 0x80);
        EXPECT_EQ(m.field(kD100, pu::kTileBase), 0x60) << "graphics bytes of id 0x0C";
    }
    Machine m(0x0D, 3);
    m.field(kD100, pu::kParam, 0);
    m.run("func_05_492c", 0xD1);
    EXPECT_EQ(m.field(kD100, pu::kState), 0x0C);
    EXPECT_EQ(m.field(kD100, pu::kParam), 1);
    EXPECT_EQ(m.field(kD100, pu::kDrawFlags), 0xC1);
    EXPECT_EQ(m.field(kD100, pu::kCollisionFlags), 0x80);
    EXPECT_EQ(m.hl(), kD100 + 0x07);
}

} // namespace
