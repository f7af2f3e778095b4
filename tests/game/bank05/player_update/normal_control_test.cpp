// State 1, normal control: the frame's early exits in their order, the
// hand-overs, the top-down walk (walking, in place, standing, sliding, the
// form check), the air movement, the walk step's modes and the
// walking-distance count.
#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint16_t kPoseRequest = 0xCC81, kFade = 0xC4AB, kTransition = 0xCD00, kTextBox = 0xCBA0;
constexpr uint16_t kFreeze = 0xCCA4, kDefeated = 0xCC34, kRequest = 0xCC6A;
constexpr uint16_t kAirborne = 0xCC77, kCarry = 0xCC75, kLock = 0xCC7C, kFrameStatus = 0xCCAF;
constexpr uint16_t kPoseOwner = 0xCC7B, kControlled = 0xCC48, kRegen = 0xCC6E, kEquipped = 0xC6C5;

// The character in state 1 at (0x58, 0x48) on plain ground of room type 0,
// the d-pad held right (the frame update samples it).
class Machine : public pu::Machine {
public:
    Machine() {
        write(0xFFAC, {0x00});
        ram(kD000, {1, 0, 0, 0, 1, 0});
        ram(kD000 + pu::kYFraction, {0x00, 0x58, 0x00, 0x48});
        field(kD000, pu::kHealth, 0x20);
        field(kD000, pu::kAngle, 0xFF);
        ram(0xC481, {0x10});             // joypad_held: Right
        ram(kControlled, {0xD0});
        ram(kFrameStatus, {0x7F});
        field(kD000, pu::kLocal33, 0x5A);  // walls until the probe of the frame
        watch("func_05_59e2");
    }
    uint16_t x16() const { return word16(kD000 + pu::kXFraction); }
    uint16_t y16() const { return word16(kD000 + pu::kYFraction); }
    bool called(const char* name) const { return !calls_of(name).empty(); }
};

// Each early exit ends the frame before the walk: fades and screen
// transitions before the damage step, text and freezes after it.
TEST(PlayerNormalControl, EarlyExits) {
    struct Case {
        uint16_t address;
        uint8_t value;
        bool walks, damaged;
    } cases[] = {
        {kFade, 0x01, false, false},     {kTransition, 0x02, false, false}, {kTransition, 0x08, false, false},
        {kTransition, 0x81, true, true}, {kTextBox, 0x01, false, true},     {kFreeze, 0x80, false, true},
        {kFreeze, 0x01, false, true},    {kFreeze, 0x7E, true, true},     {kFade, 0x02, false, false},
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(c.address, {c.value});
        m.field(kD000, pu::kDamageTaken, 0xFF);
        m.run("func_05_4000");
        EXPECT_EQ(m.x16(), c.walks ? 0x4900 : 0x4800) << std::hex << c.address << " " << int(c.value);
        EXPECT_EQ(m.field(kD000, pu::kHealth), c.damaged ? 0x1F : 0x20);
        EXPECT_EQ(m.byte(kPoseRequest), c.walks ? 0x00 : 0x80);
        EXPECT_EQ(m.field(kD000, pu::kAngle), c.walks ? 0x08 : 0xFF);
    }
}

// Defeat comes before a pending request; a request is taken even while a
// text box is open.
TEST(PlayerNormalControl, DefeatAndRequests) {
    struct Case {
        uint8_t defeated, request, text;
        bool defeat;
        uint8_t state, request_after;
    } cases[] = {{1, 0x04, 0, true, 3, 0x04}, {0, 0x04, 1, false, 4, 0x00}, {0, 0x0B, 0, false, 0x0B, 0x00},
                 {2, 0x00, 0, true, 3, 0x00}, {0xFF, 0x00, 0, true, 3, 0x00}};
    for (const Case& c : cases) {
        Machine m;
        m.watch("func_05_4e8f");
        m.ram(kDefeated, {c.defeated});
        m.ram(kRequest, {c.request});
        m.ram(kTextBox, {c.text});
        m.run("func_05_4000");
        EXPECT_EQ(m.called("func_05_4e8f"), c.defeat);
        EXPECT_EQ(m.field(kD000, pu::kState), c.state);
        EXPECT_EQ(m.byte(kRequest), c.request_after);
        EXPECT_EQ(m.x16(), 0x4800);
        EXPECT_FALSE(m.called("func_2b04"));
    }
}

// While the second character is controlled the rider does nothing after
// the countdown; on the ride (id 0x0A) it runs its ground steps and only
// turns.
TEST(PlayerNormalControl, SecondCharacterControlled) {
    for (uint8_t id : {0x0B, 0x0C, 0x0A}) {
        Machine m;
        m.ram(kControlled, {0xD1});
        m.ram(0xD100, {0, id});          // not run: only its id counts here
        m.run("func_05_4000");
        EXPECT_TRUE(m.called("func_2b04"));
        EXPECT_EQ(m.called("func_1423"), id == 0x0A) << "the ground-type step";
        EXPECT_EQ(m.called("func_2aab"), id == 0x0A);
        EXPECT_EQ(m.x16(), 0x4800);
        EXPECT_EQ(m.byte(kPoseRequest), id == 0x0A ? 0x00 : 0x80);
    }
}

// The front actions are asked for only with free hands and feet; a tile in
// front that takes the frame ends it: room type 0's hint tile 0x96, pushed
// on in the last frame of the push count, opens hint 4's text once.
TEST(PlayerNormalControl, FrontActionsEndTheFrame) {
    constexpr uint16_t kPushCount = 0xCC84, kOnceFlags = 0xCCEE;
    struct Case {
        uint8_t acted, busy_before, knockback;
        bool asked, walks;
    } cases[] = {{1, 0, 0, true, false}, {0, 0, 0, true, true}, {1, 1, 0, false, true}, {1, 0, 1, false, true}};
    for (const Case& c : cases) {
        Machine m;
        m.ram(0xCF54, {uint8_t(c.acted ? 0x96 : 0x00)});  // the cell in front
        m.ram(kPushCount, {0x01});
        m.ram(0xCCA7, {c.busy_before});
        m.field(kD000, pu::kKnockbackCounter, c.knockback);
        m.run("func_05_4000");
        EXPECT_EQ(m.called("func_1b23"), c.asked);
        EXPECT_EQ(m.called("func_123e"), c.asked);
        EXPECT_EQ(m.x16(), c.walks ? 0x4900 : 0x4800) << int(c.acted) << " " << int(c.busy_before) << " " << int(c.knockback);
        EXPECT_EQ(m.byte(0xCCA7), 0);
        EXPECT_EQ(m.byte(kOnceFlags), c.acted && c.asked ? 0x20 : 0x00) << "hint 4's text";
        EXPECT_EQ(m.byte(kPushCount), c.asked ? 0x14 : 0x01) << "the count starts again";
    }
    // Airborne or knocked back, nothing else of the kind counts.
    struct Other {
        uint16_t address;
        uint8_t value;
        uint16_t address2;
        uint8_t value2;
        bool asked;
    } others[] = {
        {kAirborne, 0x02, 0, 0, false}, {kAirborne, 0x01, 0xCCA7, 0x01, false}, {kAirborne, 0x02, 0xD02D, 0x02, false},
        {0xCC76, 0x01, 0, 0, true},     {0xCC78, 0x01, 0, 0, true},
    };
    for (const Other& o : others) {
        Machine m;
        m.ram(o.address, {o.value});
        if (o.address2) m.ram(o.address2, {o.value2});
        m.run("func_05_4000");
        EXPECT_EQ(m.called("func_1b23"), o.asked) << std::hex << o.address << " " << o.address2;
    }
    // A pressed against a listed record 10 pixels in front ends the frame there.
    Machine m;
    m.ram(0xC481, {0x11});              // Right held, A pressed
    m.ram(0xD140, {0x00});
    m.ram(0xD14B, {0x4E, 0x00, 0x48});
    m.ram(0xD166, {0x04, 0x04});
    m.ram(0xCCCA, {0xD1, 0x40});        // object_block_list
    m.run("func_05_4000");
    EXPECT_EQ(m.byte(0xD140), 0x01) << "the record got it";
    EXPECT_FALSE(m.called("func_123e"));
    EXPECT_EQ(m.x16(), 0x4800);
}

TEST(PlayerNormalControl, SpecialPushesOnFreeFeetOnly) {
    struct Case {
        uint16_t address;
        uint8_t value, tile;
        bool pushes;
        uint16_t address2 = 0;
        uint8_t value2 = 0;
    } cases[] = {{0xCC78, 0x41, 0x7B, false}, {0xCC79, 0x40, 0x00, false}, {kCarry, 0x01, 0x00, false},
                 {kLock, 0x01, 0x00, false},  {kAirborne, 0x02, 0x00, false}, {0xCC78, 0x01, 0xFD, true},
                 {0xCC79, 0x80, 0x00, true},  {0x0000, 0, 0x00, true},
                 {0xCC78, 0x41, 0xFD, false, 0xCC79, 0x40}, {kCarry, 0x01, 0x00, false, kLock, 0x01},
                 {kAirborne, 0x01, 0x00, false, kCarry, 0x01}, {0xCC78, 0x02, 0xFD, true}};
    for (const Case& c : cases) {
        Machine m;
        if (c.address) m.ram(c.address, {c.value});
        if (c.address2) m.ram(c.address2, {c.value2});
        m.ram(uint16_t(0xCF00 + 0x54), {c.tile}); // the ground effect 0x41 or 0x01 floor keeps its effect
        m.watch("func_05_5627");
        m.watch("func_05_5f89");
        m.run("func_05_4000");
        bool effects = (c.tile == 0xFD || c.tile == 0x7B) && c.address2 != 0xCC79;
        EXPECT_EQ(m.calls_of("func_05_5627").size(), effects ? 1u : 0u) << "the ground effects";
        EXPECT_EQ(m.called("func_05_5e3d"), c.pushes) << std::hex << c.address;
        EXPECT_EQ(m.called("func_05_5e74"), c.pushes);
        EXPECT_EQ(m.called("func_05_5f89"), c.pushes);
        EXPECT_TRUE(m.called("func_05_59e2"));
    }
}

// The top-down walk by the walking conditions.
TEST(PlayerNormalControl, TopDownWalk) {
    struct Case {
        uint8_t input, lock, status, owner, carry;
        uint8_t tile; // DC: the knock-back floor, slippery
        int dx, dy;
        uint8_t angle, speed;
        bool walking_animation, turned;
    } cases[] = {
        {0x08, 0, 0x7F, 0, 0, 0x00, 256, 0, 0x08, 0x28, true, true},   // walks
        {0xFF, 0, 0x7F, 0, 0, 0x00, 0, 0, 0xFF, 0x00, false, true},    // stands
        {0x08, 1, 0x7F, 0, 0, 0x00, 0, 0, 0x08, 0x00, true, true},     // in place
        {0x08, 0x10, 0x7F, 0, 0, 0x00, 0, 0, 0x08, 0x00, true, true},
        {0x08, 0x02, 0x7F, 0, 0, 0x00, 0, 0, 0x08, 0x00, true, true},
        {0x08, 0, 0xFF, 0, 0, 0x00, 0, 0, 0x08, 0x00, false, true},    // held: stands
        {0x08, 0, 0x7F, 1, 0, 0x00, 256, 0, 0x08, 0x28, true, false},  // not turned
        {0x08, 0, 0x7F, 0, 0, 0xDC, 0, 128, 0x10, 0x14, true, true},   // slides on its own angle
        {0xFF, 0, 0x7F, 0, 0, 0xDC, 0, 128, 0x10, 0x14, false, true},  // slides on without input
        {0x08, 0, 0x7F, 0, 2, 0xDC, 256, 0, 0x08, 0x28, true, true},   // carrying walks on
        {0x08, 0, 0x7F, 0, 3, 0xDC, 0, 128, 0x10, 0x14, true, true},
        {0x08, 0, 0x7F, 0, 0x82, 0xDC, 256, 0, 0x08, 0x28, true, true}, // only the low nibble counts
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(0xC481, {uint8_t(c.input == 0xFF ? 0x00 : 0x10)});
        m.ram(kLock, {c.lock});
        m.ram(kFrameStatus, {c.status});
        m.ram(kPoseOwner, {c.owner});
        m.ram(kCarry, {c.carry});
        m.ram(uint16_t(0xCF00 + 0x54), {c.tile}); // under y + 5
        m.field(kD000, pu::kAngle, 0x10);
        m.field(kD000, pu::kSpeed, 0x14);   // sliding keeps it
        m.field(kD000, pu::kKnockbackAngle, 0x18); // no knock-back runs
        m.field(kD000, pu::kLocal30, 0x10);
        m.run("func_05_4000");
        EXPECT_EQ(int16_t(m.x16() - 0x4800), c.dx) << std::hex << int(c.input) << " " << int(c.lock) << " "
                                                    << int(c.status) << " " << int(c.tile) << " " << int(c.carry);
        EXPECT_EQ(int16_t(m.y16() - 0x5800), c.dy);
        EXPECT_EQ(m.field(kD000, pu::kAngle), c.angle);
        EXPECT_EQ(m.field(kD000, pu::kSpeed), c.speed);
        // The standing step restarts animation 0x10; the walking one advances it.
        EXPECT_EQ(m.called("func_2a36"), c.walking_animation);
        EXPECT_EQ(m.called("func_2aab"), c.turned);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags) & 0x80, 0x80);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1);
    }
    // Sliding, the steering step snaps an angle one step off the d-pad's.
    Machine m;
    m.ram(uint16_t(0xCF00 + 0x54), {0xDC});
    m.field(kD000, pu::kAngle, 0x09);
    m.field(kD000, pu::kSpeed, 0x14);
    m.field(kD000, pu::kKnockbackAngle, 0x18);
    m.run("func_05_4000");
    EXPECT_EQ(m.field(kD000, pu::kAngle), 0x08);
    EXPECT_EQ(int16_t(m.x16() - 0x4800), 128);
    EXPECT_EQ(m.y16(), 0x5800);
}

// The ground steps of the frame: the cleared collision cell, the item
// upkeep, and a hold of the pull item or of an item-use record.
TEST(PlayerNormalControl, GroundAndItemSteps) {
    {
        Machine m;
        m.ram(0xCCB9, {0x33});              // a cell cleared under the feet before
        m.ram(0xCE33, {0x0F});
        m.ram(0xCC89, {0x01});              // front_attack_type
        m.run("func_05_4000");
        EXPECT_EQ(m.byte(0xCCB9), 0x00) << "left: its collision back";
        EXPECT_EQ(m.byte(0xCE33), 0x00);
        EXPECT_EQ(m.byte(0xCC89), 0x00) << "the item upkeep ran";
        EXPECT_EQ(m.x16(), 0x4900);
    }
    for (uint8_t pull : {0x40, 0xBF}) {
        Machine m;
        m.ram(0xCC79, {pull});
        m.ram(0xCC7A, {0x40});
        m.run("func_05_4000");
        EXPECT_EQ(m.x16(), pull == 0x40 ? 0x4800 : 0x4900) << std::hex << int(pull);
        EXPECT_EQ(m.called("func_2aab"), pull != 0x40);
    }
    for (uint16_t beside : {0xCCA6, 0xCCA8}) {
        Machine m;
        m.ram(beside, {0x01});
        m.run("func_05_4000");
        EXPECT_EQ(m.x16(), 0x4900) << std::hex << beside;
    }
    // The long pose (id 0x0E) holds the frame in its last run too, when it
    // ends its own record (and leaves B = 0).
    for (uint8_t end : {0x00, 0x40}) {
        Machine m;
        m.ram(0xD500, {0x01, 0x0E, 0x00, 0x00, 0x01, 0x00, 0x02});  // state 1, counter 2
        m.ram(0xD520, {0x02, end});                                 // anim_counter, anim_param
        m.watch("func_05_5d53");
        m.run("func_05_4000");
        EXPECT_EQ(m.byte(0xD500), end ? 0x00 : 0x01) << int(end);
        EXPECT_EQ(m.byte(0xCCA7), 0xFF);
        EXPECT_EQ(m.x16(), 0x4800);
        EXPECT_FALSE(m.called("func_05_5d53")) << "no wall probe, no knock-back";
    }
}

// A knock-back on slippery ground leaves its angle to slide on.
TEST(PlayerNormalControl, KnockBackOnSlipperyGround) {
    for (uint8_t tile : {0x00, 0xDC})
    for (uint8_t counter : {5, 2}) {
        Machine m;
        m.ram(uint16_t(0xCF00 + 0x54), {tile});
        m.field(kD000, pu::kKnockbackCounter, counter);
        m.field(kD000, pu::kKnockbackAngle, 0x18);
        m.field(kD000, pu::kAngle, 0x04);
        m.ram(kRegen, {0x01, 0x02, 0x00});
        m.run("func_05_4000");
        EXPECT_EQ(m.bytes(kRegen, 3), (std::vector<uint8_t>{0x01, 0x02, 0x00})) << "no walking count";
        EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), counter - 1);
        EXPECT_EQ(m.field(kD000, pu::kAngle), tile ? 0x18 : 0x04);
        EXPECT_EQ(int16_t(m.x16() - 0x4800), -320) << "the knock-back moved it";
        EXPECT_FALSE(m.called("func_2aab"));
    }
}

// Rooms of the second control mode hand the rest of the frame over to it.
TEST(PlayerNormalControl, SideViewRooms) {
    for (uint8_t rooms : {0x20, 0xDF}) {
        Machine m;
        m.ram(0xCC50, {rooms});
        m.watch("func_05_58b2");
        m.watch("func_05_4275");
        m.run("func_05_4000");
        EXPECT_EQ(m.calls_of("func_05_58b2").size(), rooms == 0x20 ? 1u : 0u);
        EXPECT_EQ(m.called("func_05_4275"), rooms != 0x20) << "the top-down ground step";
        // Both modes move the character right: walking, or falling with air control.
        EXPECT_EQ(m.x16(), 0x4900);
    }
}

TEST(PlayerNormalControl, FormOfTheEquippedItem) {
    Machine m;
    m.form(0x05);
    m.run("func_05_4000");
    EXPECT_EQ(m.byte(0xCC72), 0x85);
    EXPECT_EQ(m.x16(), 0x4800);
    EXPECT_FALSE(m.called("func_2aab"));
}

TEST(PlayerNormalControl, AirMovement) {
    struct Case {
        uint8_t airborne, speed_z_high;
        bool steered;
    } cases[] = {{0x02, 0x00, true}, {0x02, 0xFF, false}, {0x82, 0x00, false}, {0x22, 0x01, true}, {0x82, 0xFF, false}};
    for (const Case& c : cases) {
        Machine m;
        m.watch("func_05_5828");
        m.ram(kAirborne, {c.airborne});
        m.ram(kFrameStatus, {0xFF});
        m.field(kD000, pu::Field(0x0F), 0xF0);  // 16 pixels up
        m.field(kD000, pu::Field(0x15), c.speed_z_high);
        m.field(kD000, pu::kAngle, 0x08);  // with the d-pad, at the top speed
        m.field(kD000, pu::kSpeed, 0x28);
        m.field(kD000, pu::Field(0x11), 0x28);
        m.run("func_05_4000");
        EXPECT_EQ(m.called("func_05_5828"), c.steered) << std::hex << int(c.airborne) << " " << int(c.speed_z_high);
        EXPECT_TRUE(m.called("func_05_5f48"));
        EXPECT_TRUE(m.called("func_2a36"));
        EXPECT_EQ(int16_t(m.x16() - 0x4800), 256);
        EXPECT_EQ(m.byte(kFrameStatus), 0xEF);
        EXPECT_FALSE(m.called("func_2aab"));
    }
    // Marked airborne on the ground, kind 0: still the air movement.
    Machine m;
    m.ram(kAirborne, {0x80});
    m.ram(kFrameStatus, {0xFF});
    m.field(kD000, pu::kAngle, 0x08);
    m.field(kD000, pu::kSpeed, 0x28);
    m.run("func_05_4000");
    EXPECT_TRUE(m.called("func_05_5f48"));
    EXPECT_FALSE(m.called("func_2aab"));
    EXPECT_EQ(int16_t(m.x16() - 0x4800), 256);
}

// Every 512 pixels walked with item 0x13 give 2 health, every 768 with item
// 0x14 give 4, if any is missing; a walk into a wall counts nothing.
TEST(PlayerNormalControl, WalkingDistance) {
    struct Case {
        uint8_t item;
        uint32_t before;
        uint8_t axes;
        int16_t dy, dx;
        uint8_t health;
        uint32_t after;
        int given; // the parameter, or -1
    } cases[] = {
        {0x13, 0x01FF00, 1, -0x80, 0, 0x10, 0x01FF80, -1},
        {0x13, 0x01FFC0, 1, -0x80, 0, 0x10, 0x000000, 2},
        {0x13, 0x01FFC0, 1, -0x80, 0, 0x18, 0x000000, -1}, // full health: counted over all the same
        {0x14, 0x02FFFF, 2, 0, 0x100, 0x10, 0x000000, 4},
        {0x14, 0x02FF00, 3, -0x5A, 0x5A, 0x10, 0x02FFB4, -1},
        {0x14, 0x01FFFF, 2, -0x80, 0x10, 0x10, 0x02000F, -1}, // the y delta is not counted
        {0x14, 0x01FF00, 1, -0x100, 0x40, 0x10, 0x020000, -1},
        {0x14, 0x023456, 0, -0x80, 0x80, 0x10, 0x023456, -1},
        {0x00, 0x123456, 3, -0x80, 0x80, 0x10, 0x000000, -1},
        {0x13, 0x01FFC0, 3, -0x80, 0x80, 0x18, 0x000000, -1}, // full health, both axes
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(kEquipped, {c.item});
        m.ram(kRegen, {uint8_t(c.before), uint8_t(c.before >> 8), uint8_t(c.before >> 16)});
        m.ram(0xCEC0, {uint8_t(c.dy), uint8_t(c.dy >> 8), uint8_t(c.dx), uint8_t(c.dx >> 8)});
        m.ram(0xC6A2, {c.health, 0x18});
        m.ram(kFrameStatus, {0xFF});
        m.set([&](GBContext* x) { x->a = x->c = c.axes; });
        m.run("func_05_55cd");
        EXPECT_EQ(m.byte(kFrameStatus), 0xFF) << "nothing past the count";
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
        uint32_t after = m.byte(kRegen) | m.byte(kRegen + 1) << 8 | m.byte(kRegen + 2) << 16;
        EXPECT_EQ(after, c.after) << std::hex << int(c.item) << " " << c.before << " " << int(c.axes);
        auto given = m.calls_of("func_16eb");
        ASSERT_EQ(given.size(), c.given < 0 ? 0u : 1u);
        if (c.given >= 0) {
            EXPECT_EQ(given[0].a, 0x29);
            EXPECT_EQ(given[0].c, c.given);
        }
    }
}

// The walk step's modes: animation, move, count.
TEST(PlayerNormalControl, WalkStepModes) {
    struct Case {
        uint8_t mode, walls;
        bool walking_animation;
        int dx;
        uint8_t speed;
        bool counted;
    } cases[] = {
        {0, 0x00, false, 0, 0x00, false},   {1, 0x00, true, 0, 0x00, false}, {2, 0x00, false, 256, 0x28, false},
        {7, 0x00, true, 256, 0x28, true},   {7, 0x03, true, 0, 0x00, false}, // into a wall: stops, counts nothing
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(kEquipped, {0x13});
        m.field(kD000, pu::kAngle, 0x08);
        m.field(kD000, pu::kSpeed, 0x28);
        m.field(kD000, pu::kLocal30, 0x10);
        m.field(kD000, pu::kLocal33, c.walls);
        m.field(kD000, pu::kKnockbackAngle, 0x18);
        m.ram(0xCCB8, {0x40});              // slippery: a stop keeps the angle all the same
        m.set([&](GBContext* x) {
            x->c = c.mode;
            x->e = c.mode ^ 0x04;
        });
        m.run("func_05_59bf");
        EXPECT_EQ(m.field(kD000, pu::kAngle), 0x08);
        EXPECT_EQ(m.called("func_2a36"), c.walking_animation) << int(c.mode);
        EXPECT_EQ(int16_t(m.x16() - 0x4800), c.dx);
        EXPECT_EQ(m.field(kD000, pu::kSpeed), c.speed);
        EXPECT_EQ(m.byte(kRegen + 1), c.counted ? 1 : 0);
    }
}

} // namespace
