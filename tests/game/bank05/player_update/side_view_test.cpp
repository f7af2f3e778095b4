// The side-view mode of state 1: the air step (falls, jumps, landings and
// the failures of the fall) and the frame (water, sliding, the horizontal
// walk, climbing and the step-up snap).
#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint16_t kAirborne = 0xCC77, kType = 0xCCB6, kTypeBelow = 0xCCB7, kTile = 0xCCB4, kAttached = 0xCCB0;
constexpr uint16_t kHeld = 0xCC45, kAngle = 0xCC47, kEffect = 0xCC78, kRequest = 0xCC6A, kArgs = 0xCC6B;
constexpr uint16_t kLatch = 0xCC73, kFaceUp = 0xCC83, kTransition = 0xCD02, kEquipped = 0xC6C5, kCarry = 0xCC75;
constexpr uint16_t kBusy = 0xCCA7, kBlockTimer = 0xCC74, kPullItem = 0xCC79, kPoseOwner = 0xCC7B, kLock = 0xCC7C;
constexpr uint8_t kSpeedZ = 0x14, kLocal36 = 0x36, kAnimCounter = 0x20;

class Machine : public pu::Machine {
public:
    // A side-view room (room type 5) with the character at (y, 0x48).
    explicit Machine(uint8_t y = 0x38) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        ram(0xCC4F, {5});
        ram(0xCC50, {0x20});
        ram(kD000, {1, 0, 0, 0, 1, 0});
        ram(kD000 + pu::kYFraction, {0x00, y, 0x00, 0x48});
        field(kD000, pu::kAngle, 0xFF);
        field(kD000, pu::kDirection, 1);
        ram(kAngle, {0xFF});
        ram(kEquipped, {0xFF});
        gbx::own_item(*this, 0x2E);
        watch("func_2bc5");
        watch("func_05_57a9");
    }
    void solid_row(uint8_t row) { ram(uint16_t(0xCE00 + row), std::vector<uint8_t>(16, 0x0F)); }
    void air(uint8_t airborne, int16_t speed_z) {
        ram(kAirborne, {airborne});
        ram(kD000 + kSpeedZ, {uint8_t(speed_z), uint8_t(speed_z >> 8)});
    }
    int16_t speed_z() const { return int16_t(word16(kD000 + kSpeedZ)); }
    uint8_t y() const { return field(kD000, pu::kY); }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
};

// Off a ledge: speed_z 0, gravity 0x24 a frame up to 3 pixels a frame, and
// the landing on the floor with the snap to (y AND 0xF8) + 1.
TEST(PlayerSideView, FallAndLand) {
    Machine m;
    m.solid_row(0x90);
    m.air(0x00, 0x0123);
    m.run("func_05_5a7f");
    EXPECT_TRUE(m.t()->f_z);
    EXPECT_EQ(m.byte(kAirborne), 2);
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 0x18);
    EXPECT_EQ(m.speed_z(), 0x24);
    EXPECT_EQ(m.y(), 0x38);
    int16_t last = m.speed_z();
    for (int i = 0; i < 60 && m.byte(kAirborne) == 2; i++) {
        uint8_t y = m.y();
        m.run("func_05_5a7f");
        EXPECT_TRUE(m.t()->f_z);
        if (m.byte(kAirborne) != 2) break;
        EXPECT_LE(m.y() - y, 3);
        EXPECT_EQ(m.speed_z(), std::min<int>(last + 0x24, 0x300));
        last = m.speed_z();
    }
    EXPECT_EQ(last, 0x300);
    EXPECT_EQ(m.byte(kAirborne), 0);
    EXPECT_EQ(m.y(), 0x89);
    EXPECT_EQ(m.speed_z(), 0);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xA3});
    // Standing now: the walking part follows.
    m.run("func_05_5a7f");
    EXPECT_FALSE(m.t()->f_z);
}

// The steps of the air kind 2, one frame each.
TEST(PlayerSideView, AirCases) {
    struct Case {
        const char* what;
        uint8_t airborne, y, type, below, local_33, held, attached;
        int16_t speed_z;
        uint8_t y_after;
        int16_t speed_z_after;
        uint8_t airborne_after;
        bool done;
    } cases[] = {
        {"rising", 0x02, 0x38, 0, 0, 0x00, 0, 0, -0x100, 0x37, -0xDC, 2, true},
        {"ceiling", 0x02, 0x38, 0, 0, 0xC0, 0, 0, -0x100, 0x38, -0xDC, 2, true},
        {"slow fall", 0x22, 0x38, 0, 0, 0x00, 0, 0, 0x0010, 0x38, 0x001E, 0x22, true},
        {"carrier", 0x02, 0x3C, 0, 0, 0x00, 0, 0xD5, 0x0100, 0x3C, 0, 0, true},
        {"climb caught", 0x02, 0x3C, 0x10, 0, 0x00, 0x40, 0, 0x0100, 0x3C, 0, 0, true},
        {"climb not held", 0x02, 0x34, 0x10, 0, 0x00, 0x80, 0, 0x0100, 0x35, 0x0124, 2, true},
        {"0x90 below", 0x02, 0x3C, 0, 0x90, 0x00, 0, 0, 0x0100, 0x39, 0, 0, true},
        {"0x90 not yet", 0x02, 0x34, 0, 0x90, 0x00, 0, 0, 0x0100, 0x35, 0x0124, 2, true},
        {"type 1 over 0x10", 0x02, 0x34, 1, 0x10, 0x00, 0, 0, 0x0100, 0x35, 0x0124, 2, true},
        {"speed limit", 0x02, 0x34, 0, 0, 0x00, 0, 0, 0x02F0, 0x36, 0x0300, 2, true},
        {"barely rising", 0x02, 0x34, 0, 0, 0x00, 0, 0, -0x0010, 0x33, 0x0014, 2, true},
    };
    for (const Case& c : cases) {
        Machine m(c.y);
        m.air(c.airborne, c.speed_z);
        m.ram(kType, {c.type, c.below});
        m.field(kD000, pu::kLocal33, c.local_33);
        m.ram(kHeld, {c.held});
        m.ram(kAttached, {c.attached});
        m.run("func_05_5a7f");
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m.y(), c.y_after);
        EXPECT_EQ(m.speed_z(), c.speed_z_after);
        EXPECT_EQ(m.byte(kAirborne), c.airborne_after);
        EXPECT_EQ(m.t()->f_z, c.done);
        if (c.attached) {
            EXPECT_EQ(m.field(kD000, pu::Field(0x12)), 0xFF);
            EXPECT_EQ(m.field(kD000, pu::kAngle), 0xFF);
        }
        EXPECT_EQ(m.sounds(), c.airborne_after ? std::vector<uint8_t>{} : std::vector<uint8_t>{0xA3});
    }
}

// Falls that fail: deep ground (type 4) through the swimming failure, a
// type-1 tile over type 0 with state 2 and argument 2; past y 0xA9 in a
// type-0x10 tile the room change's direction.
TEST(PlayerSideView, FallFailures) {
    for (uint8_t xz : {0, 1, 2}) {
        // At the left edge, or off the ground: the result is NZ all the same.
        Machine m(0x34);
        if (xz == 1) m.field(kD000, pu::kX, 0x00);
        if (xz == 2) m.field(kD000, pu::kZ, 0x01);
        m.air(0x02, 0x0100);
        m.ram(kType, {0x04, 0x00});
        m.run("func_05_5a7f");
        EXPECT_FALSE(m.t()->f_z);
        EXPECT_EQ(m.byte(kEffect), 0x42);
        EXPECT_EQ(m.field(kD000, pu::kInvincible), 0x78);
        EXPECT_EQ(m.byte(kRequest), 2);
        EXPECT_EQ(m.y(), 0x34) << "no fall in that frame";
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x5F});
        EXPECT_EQ(m.byte(kArgs + 1), 4);
    }
    {
        Machine m(0x34);
        m.air(0x02, 0x0100);
        m.ram(kType, {0x01, 0x00});
        m.run("func_05_5a7f");
        EXPECT_FALSE(m.t()->f_z);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x5F});
        EXPECT_EQ(m.byte(kRequest), 2);
        EXPECT_EQ(m.byte(kArgs + 1), 2);
    }
    for (uint8_t type : {0x10, 0x20}) {
        for (uint8_t y : {0xA8, 0xA9, 0xB0}) {
            SCOPED_TRACE(testing::Message() << int(type) << " " << int(y));
            Machine m(y);
            m.air(0x02, 0x0000);
            m.ram(kType, {type, 0x00});
            m.run("func_05_5a7f");
            EXPECT_EQ(m.byte(kTransition), y >= 0xA9 && type == 0x10 ? 0x82 : 0x00);
            EXPECT_TRUE(m.t()->f_z) << "the air step ends the frame's control";
        }
    }
}

// The jump kind: sound 0x53, the jumping animation unless something is
// carried, then the air at once.
TEST(PlayerSideView, JumpAsked) {
    for (int owners : {0, 1, 2, 3}) {
        uint8_t carry = owners & 1, pose = owners >> 1;
        SCOPED_TRACE(owners);
        Machine m;
        m.air(0x01, -0x200);
        m.field(kD000, pu::kLocal30, 0x05);
        m.ram(kCarry, {carry});
        m.ram(kPoseOwner, {pose});
        m.run("func_05_5a7f");
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x53});
        EXPECT_EQ(m.field(kD000, pu::kLocal30), carry || pose ? 0x05 : 0x18);
        EXPECT_EQ(m.byte(kAirborne), 2);
        EXPECT_EQ(m.y(), 0x36);
    }
    {
        // Into a ceiling at once: y stays, and nothing else is written.
        Machine m;
        m.air(0x01, -0x200);
        m.field(kD000, pu::kLocal33, 0xC0);
        m.write(0x4000, {0x03});
        m.run("func_05_5a7f");
        EXPECT_EQ(m.y(), 0x38);
        EXPECT_EQ(m.speed_z(), -0x1DC);
        EXPECT_EQ(m.t()->ram_bank, 3);
    }
    // On the ground the feet, a carrier or a climbable tile hold it.
    struct Hold {
        bool feet;
        uint8_t attached, type, below;
    } holds[] = {{true, 0, 0, 0}, {false, 0xD5, 0, 0}, {false, 0, 0x10, 0}, {false, 0, 0, 0x90}};
    for (const Hold& h : holds) {
        Machine m(0x39);
        if (h.feet) m.solid_row(0x40);
        m.field(kD000, pu::kLocal33, h.feet ? 0x30 : 0x00);
        m.ram(kAttached, {h.attached});
        m.ram(kType, {h.type, h.below});
        m.air(0x00, 0x0055);
        m.run("func_05_5a7f");
        EXPECT_FALSE(m.t()->f_z);
        EXPECT_EQ(m.speed_z(), 0x0055);
        EXPECT_EQ(m.byte(kAirborne), 0);
    }
}

// The frame: into and out of the water.
TEST(PlayerSideView, Water) {
    {
        Machine m(0x39);
        m.solid_row(0x40);
        m.ram(0xCF34, {0x1B});
        m.run("func_05_58b2");
        EXPECT_EQ(m.calls_of("func_2bc5").size(), 1u);
        EXPECT_EQ(m.calls_of("func_05_57a9").size(), 1u);
        EXPECT_EQ(m.byte(kEffect), 0x02) << "the swimming entry in the same frame";
    }
    {
        // Swimming on (kind 2): no second effect record.
        Machine m(0x39);
        m.solid_row(0x40);
        m.ram(0xCF34, {0x1B});
        m.ram(kEffect, {0x02});
        m.watch("func_05_57e3");
        m.run("func_05_58b2");
        EXPECT_TRUE(m.calls_of("func_2bc5").empty());
        EXPECT_EQ(m.calls_of("func_05_57e3").size(), 1u);
    }
    for (uint8_t below : {0x00, 0x1A}) {
        Machine m(0x39);
        m.ram(kEffect, {0x02});
        m.ram(0xCF44, {below});
        m.ram(kAngle, {0x18});
        m.run("func_05_58b2");
        EXPECT_EQ(m.byte(kEffect), 0x00);
        EXPECT_TRUE(m.calls_of("func_05_57a9").empty());
        if (below == 0x1A) {
            EXPECT_TRUE(m.calls_of("func_2bc5").empty());
            EXPECT_EQ(m.speed_z(), 0) << "no hop: type 0x30 below holds it";
            EXPECT_EQ(m.byte(kAirborne), 0);
        } else {
            EXPECT_EQ(m.calls_of("func_2bc5").size(), 1u);
            EXPECT_EQ(m.speed_z(), int16_t(0xFE60 + 0x24));
            EXPECT_EQ(m.byte(kAirborne), 2);
            EXPECT_EQ(m.y(), 0x37);
        }
    }
}

// Standing on the floor: sliding on type 0x40 (not with item 0x21) and on
// while the latch holds; plain floor moves only sideways; a climbable tile
// in all directions, facing up without floor under the feet.
TEST(PlayerSideView, Walking) {
    struct Case {
        uint8_t tile, below_tile, latch, equipped, input;
        bool feet;
        uint8_t latch_after, angle_after, face_up, direction, x_after;
    } cases[] = {
        {0x00, 0x20, 0, 0xFF, 0xFF, true, 6, 0xFF, 0, 1, 0x48},  {0x00, 0x20, 0, 0x21, 0xFF, true, 0, 0xFF, 0, 1, 0x48},
        {0x00, 0x00, 6, 0xFF, 0xFF, true, 6, 0xFF, 0, 1, 0x48},  {0x00, 0x00, 0, 0xFF, 0x04, true, 0, 0x08, 0, 1, 0x49},
        {0x00, 0x00, 0, 0xFF, 0x1C, true, 0, 0x18, 0, 3, 0x47},  {0x00, 0x00, 0, 0xFF, 0x00, true, 0, 0xFF, 0, 0, 0x48},
        {0x16, 0x00, 0, 0xFF, 0x00, false, 0, 0x00, 1, 0, 0x48}, {0x16, 0x00, 0, 0xFF, 0x1C, true, 0, 0x1C, 0, 3, 0x47},
    };
    for (const Case& c : cases) {
        Machine m(0x39);
        if (c.feet) m.solid_row(0x40);
        m.ram(0xCF34, {c.tile});
        m.ram(0xCF44, {c.below_tile});
        m.ram(kLatch, {c.latch});
        m.ram(kEquipped, {c.equipped});
        m.ram(kAngle, {c.input});
        m.field(kD000, pu::kLocal30, 0x10); // animation 0x10 running, 5 frames left
        m.ram(kD000 + 0x20, {0x05});
        m.run("func_05_58b2");
        SCOPED_TRACE(testing::Message() << std::hex << int(c.tile) << " " << int(c.below_tile) << " " << int(c.input));
        EXPECT_EQ(m.byte(kAirborne), 0);
        EXPECT_EQ(m.byte(kLatch), c.latch_after);
        EXPECT_EQ(m.field(kD000, pu::Field(kLocal36)), c.latch_after ? 0x88 : 0x00);
        if (!c.latch_after) {
            EXPECT_EQ(m.field(kD000, pu::kAngle), c.angle_after);
        }
        EXPECT_EQ(m.byte(kFaceUp), c.face_up);
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.direction) << "turned toward the input";
        EXPECT_EQ(m.field(kD000, pu::kX), c.x_after) << "a step along the input, none without";
        EXPECT_EQ(m.byte(kD000 + 0x20), c.input == 0xFF ? 0x10 : 0x04) << "standing starts it afresh, a step moves it on";
    }
    // A pull item's hold (bit 6) ends the air and hands over to the ordinary walk.
    {
        Machine m(0x39);
        m.air(0x02, 0x0100); // falling, no floor under the feet
        m.ram(0xCC79, {0x40});
        m.watch("func_05_5bae");
        m.run("func_05_58b2");
        EXPECT_EQ(m.byte(kAirborne), 0);
        EXPECT_EQ(m.speed_z(), 0x0100) << "no fall step";
        EXPECT_EQ(m.y(), 0x39);
        EXPECT_EQ(m.calls_of("func_05_5bae").size(), 1u);
    }
    // A pose owner keeps the facing.
    Machine m(0x39);
    m.solid_row(0x40);
    m.ram(kAngle, {0x18});
    m.ram(0xCC7B, {0x01});
    m.run("func_05_58b2");
    EXPECT_EQ(m.field(kD000, pu::kDirection), 1);
}

// Above a 0x90 floor the feet go onto its top.
TEST(PlayerSideView, StepUpSnap) {
    for (uint8_t y : {0x38, 0x39}) {
        Machine m(y);
        m.ram(kAttached, {0xD5});
        m.ram(0xCF44, {0x17});
        m.run("func_05_58b2");
        EXPECT_EQ(m.y(), 0x39);
    }
    Machine m(0x38);
    m.ram(kAttached, {0xD5});
    m.ram(0xCF44, {0x17});
    m.ram(kAngle, {0x08});
    m.ram(0xCC7C, {1});     // in place: the angle stays 0x08
    m.run("func_05_58b2");
    EXPECT_EQ(m.y(), 0x38) << "a sideways angle does not snap";
}

// Item upkeep runs every frame; a busy item ends it there, after the
// water's entry and the hop out of it but before the wall probe.
TEST(PlayerSideView, ItemBusyEndsFrame) {
    struct Case {
        const char* what;
        uint8_t tile, below, effect, effect_after;
        bool record, hop;
    } cases[] = {
        {"dry", 0x00, 0x00, 0, 0, false, false},
        {"into the water", 0x1B, 0x00, 0, 1, true, false},
        {"swimming", 0x1B, 0x00, 2, 2, false, false},
        {"out, over type 0x30", 0x00, 0x1A, 2, 0, false, false},
        {"out with a hop", 0x00, 0x00, 2, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(0x39);
        m.ram(0xCF34, {c.tile});
        m.ram(0xCF44, {c.below});
        m.ram(kEffect, {c.effect});
        m.ram(kBusy, {1});
        m.ram(kBlockTimer, {5});
        m.ram(kAngle, {0x18});
        m.field(kD000, pu::kAngle, 0x0B);
        m.field(kD000, pu::kYFraction, 0x77);
        m.field(kD000, pu::kLocal33, 0x0C);
        m.air(0x00, 0x0123);
        m.run("func_05_58b2");
        EXPECT_EQ(m.byte(kBlockTimer), 4) << "the item upkeep ran";
        EXPECT_EQ(m.byte(kEffect), c.effect_after);
        EXPECT_EQ(m.calls_of("func_2bc5").size(), c.record ? 1u : 0u);
        EXPECT_EQ(m.byte(kAirborne), c.hop ? 2 : 0);
        EXPECT_EQ(m.speed_z(), c.hop ? int16_t(0xFE60) : 0x0123);
        EXPECT_EQ(m.field(kD000, pu::kAngle), c.hop ? 0x18 : 0x0B);
        EXPECT_EQ(m.field(kD000, pu::kDirection), 1);
        EXPECT_EQ(m.field(kD000, pu::kYFraction), 0x77);
        EXPECT_EQ(m.field(kD000, pu::kLocal33), 0x0C) << "no wall probe";
        EXPECT_EQ(m.y(), 0x39);
        EXPECT_TRUE(m.calls_of("func_05_57a9").empty());
        EXPECT_TRUE(m.sounds().empty());
    }
}

// What ends the frame after the air step: a knock-back still counting (its
// move done, no walking) and the hop's own air frame; a damaging tile is
// felt on the floor and where the fall lands.
TEST(PlayerSideView, FrameEndsAndDamage) {
    {
        Machine m(0x39);
        m.solid_row(0x40);
        m.field(kD000, pu::kKnockbackAngle, 0x08);
        m.field(kD000, pu::kKnockbackCounter, 5);
        m.ram(kAngle, {0x18});
        m.field(kD000, pu::kAngle, 0x0B);
        m.run("func_05_58b2");
        EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), 4);
        EXPECT_EQ(m.field(kD000, pu::kX), 0x49) << "the knock-back's step";
        EXPECT_EQ(m.field(kD000, pu::kXFraction), 0x40);
        EXPECT_EQ(m.field(kD000, pu::kAngle), 0x0B) << "no walking";
        EXPECT_EQ(m.field(kD000, pu::kDirection), 1) << "no turn";
    }
    {
        // Out of the water: the hop's first frame in the air.
        Machine m(0x39);
        m.ram(kEffect, {0x02});
        m.ram(kAngle, {0x18});
        m.field(kD000, pu::kAngle, 0x0B);
        m.run("func_05_58b2");
        EXPECT_EQ(m.byte(kAirborne), 2);
        EXPECT_TRUE(m.sounds().empty()) << "no jump sound";
        EXPECT_EQ(m.field(kD000, pu::kAngle), 0x18);
        EXPECT_EQ(m.field(kD000, pu::kDirection), 1);
        EXPECT_EQ(m.field(kD000, pu::kYFraction), 0x60);
        EXPECT_EQ(m.y(), 0x37);
    }
    for (bool landing : {false, true}) {
        SCOPED_TRACE(landing ? "landing" : "standing");
        Machine m(landing ? 0x38 : 0x39);
        m.solid_row(0x40);
        m.ram(0xCF34, {0x02});
        if (landing) m.air(0x02, 0x0100);
        m.ram(kLatch, {6});
        m.field(kD000, pu::Field(kLocal36), 0x88);
        m.run("func_05_58b2");
        EXPECT_EQ(m.byte(kLatch), 6) << "the slide goes on";
        EXPECT_EQ(m.field(kD000, pu::kInvincible), 0x28);
        EXPECT_EQ(m.byte(pu::kPlayerHealth), 0x0E) << "damage 4 taken";
        EXPECT_EQ(m.sounds(), landing ? (std::vector<uint8_t>{0x5F, 0xA3}) : std::vector<uint8_t>{0x5F});
    }
}

// The frame's walk and slide: how a slide is kept or ended, which ground
// keeps the angle as given, and the pose on a climbable tile. The feet
// points are 7 pixels below at x - 3 and x + 2, the low wall points 4 to
// the right: x 0x4E puts one foot over cell column 5, x 0x4C the right
// wall points in it.
TEST(PlayerSideView, WalkAndSlide) {
    struct Case {
        const char* what;
        uint8_t x, tile, below_tile, latch, equipped, input, lock, attached;
        int solid; // -1 the whole row under the feet, else one cell
        uint8_t latch_after, angle_after, face_up, direction;
        bool moves;
        uint8_t anim = 0x04, angle = 0xFF; // the standing animation afresh (0x10) or the running one's next frame
    } cases[] = {
        {"slide steered", 0x48, 0x00, 0x20, 0, 0xFF, 0x04, 0, 0, -1, 6, 0x08, 0, 1, true},
        {"item 0x21 ends the slide", 0x48, 0x00, 0x20, 6, 0x21, 0x04, 0, 0, -1, 0, 0x08, 0, 1, true},
        {"latch, no feet", 0x48, 0x00, 0x00, 6, 0xFF, 0xFF, 0, 0xD5, 0, 0, 0xFF, 0, 1, false, 0x10},
        {"latch, one foot", 0x4E, 0x00, 0x00, 6, 0xFF, 0xFF, 0, 0, 0x45, 6, 0xFF, 0, 1, false, 0x10},
        {"latch, a wall only", 0x4C, 0x00, 0x00, 6, 0xFF, 0xFF, 0, 0xD5, 0x35, 0, 0xFF, 0, 1, false, 0x10},
        {"sliding on, no input", 0x48, 0x00, 0x20, 6, 0xFF, 0xFF, 0, 0, -1, 6, 0x08, 0, 1, true, 0x10, 0x08},
        {"sliding on, input", 0x48, 0x00, 0x20, 6, 0xFF, 0x08, 0, 0, -1, 6, 0x08, 0, 1, true, 0x04, 0x08},
        {"standing at x 0x49", 0x49, 0x00, 0x00, 0, 0xFF, 0xFF, 0, 0, -1, 0, 0xFF, 0, 1, false, 0x10},
        {"direction lock", 0x48, 0x00, 0x00, 0, 0xFF, 0x1C, 1, 0, -1, 0, 0x18, 0, 3, false},
        {"lock bit 1", 0x48, 0x00, 0x00, 0, 0xFF, 0x1C, 2, 0, -1, 0, 0x18, 0, 3, false},
        {"lock bit 2", 0x48, 0x00, 0x00, 0, 0xFF, 0x1C, 4, 0, -1, 0, 0x18, 0, 3, false},
        {"lock bit 3 on a ladder", 0x48, 0x16, 0x16, 0, 0xFF, 0x04, 8, 0, 0, 0, 0x04, 1, 1, false},
        {"sliding on, a diagonal to the side", 0x48, 0x00, 0x00, 6, 0xFF, 0xFF, 0, 0, -1, 6, 0x08, 0, 1, true, 0x10, 0x04},
        {"ladder keeps the angle", 0x48, 0x16, 0x16, 0, 0xFF, 0x04, 1, 0, 0, 0, 0x04, 1, 1, false},
        {"type 1 below keeps it", 0x48, 0x00, 0x0F, 0, 0xFF, 0x04, 1, 0, -1, 0, 0x04, 0, 1, false},
        {"carrier over 0x90 keeps it", 0x48, 0x00, 0x17, 0, 0xFF, 0x1C, 1, 0xD5, 0, 0, 0x1C, 0, 3, false},
        {"ladder, feet on the floor", 0x48, 0x16, 0x00, 0, 0xFF, 0x08, 1, 0, -1, 0, 0x08, 0, 1, false},
        {"ladder, one foot", 0x4E, 0x16, 0x00, 0, 0xFF, 0xFF, 0, 0, 0x45, 0, 0xFF, 0, 1, false, 0x10},
        {"ladder, a wall only", 0x4C, 0x16, 0x00, 0, 0xFF, 0xFF, 0, 0, 0x35, 0, 0xFF, 1, 1, false, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(0x39);
        m.field(kD000, pu::kX, c.x);
        if (c.solid < 0) m.solid_row(0x40);
        else if (c.solid) m.ram(uint16_t(0xCE00 + c.solid), {0x0F});
        m.ram(0xCF34, {c.tile});
        m.ram(0xCF44, {c.below_tile});
        m.ram(kLatch, {c.latch});
        m.ram(kEquipped, {c.equipped});
        m.ram(kAngle, {c.input});
        m.ram(kLock, {c.lock});
        m.ram(kAttached, {c.attached});
        if (c.latch) m.field(kD000, pu::Field(kLocal36), 0x88);
        m.field(kD000, pu::kAngle, c.angle);
        m.field(kD000, pu::kSpeed, 0x28);
        m.ram(kD000 + 0x12, {0x00, 0x05}); // the steer timer and period
        m.field(kD000, pu::kKnockbackAngle, 0x08); // left from a knock-back over
        m.field(kD000, pu::kLocal30, 0x10);
        m.field(kD000, pu::Field(kAnimCounter), 5);
        m.run("func_05_58b2");
        EXPECT_EQ(m.byte(kAirborne), 0);
        EXPECT_EQ(m.field(kD000, pu::kInvincible), 0) << "no damaging tile";
        EXPECT_EQ(m.field(kD000, pu::Field(kAnimCounter)), c.anim);
        EXPECT_EQ(m.field(kD000, pu::kSpeed) != 0, c.moves);
        EXPECT_EQ(m.byte(kLatch), c.latch_after);
        // The walking profile comes with a step; standing keeps the slide's.
        bool stepped = c.input != 0xFF && !c.lock;
        EXPECT_EQ(m.field(kD000, pu::Field(kLocal36)), c.latch_after || (c.latch && !stepped) ? 0x88 : 0x00);
        EXPECT_EQ(m.field(kD000, pu::kAngle), c.angle_after);
        EXPECT_EQ(m.byte(kFaceUp), c.face_up);
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.direction);
        uint16_t x = uint16_t(m.field(kD000, pu::kX) << 8 | m.field(kD000, pu::kXFraction));
        if (c.moves) {
            EXPECT_GT(x, c.x << 8);
        } else if (c.tile != 0x16) {
            EXPECT_EQ(x, c.x << 8);
        }
    }
}

// The step-up snap: angles (angle + 4) AND 0x1F below 9, no type at the
// position, 0x90 below and y AND 0x0F below 9. In place on a carrier.
TEST(PlayerSideView, StepUpSnapCases) {
    struct Case {
        uint8_t y, tile, below_tile, input, y_after, face_up, direction, lock = 1;
    } cases[] = {
        {0x38, 0x00, 0x17, 0x04, 0x39, 0, 1, 0}, {0x38, 0x00, 0x17, 0x1C, 0x39, 0, 3, 0},
        {0x38, 0x00, 0x17, 0x1B, 0x38, 0, 3}, {0x38, 0x00, 0x17, 0x1C, 0x39, 0, 3},
        {0x38, 0x00, 0x17, 0x04, 0x39, 0, 1}, {0x38, 0x00, 0x17, 0x05, 0x38, 0, 1},
        {0x3B, 0x00, 0x17, 0xFF, 0x3B, 0, 1}, {0x38, 0x00, 0x00, 0xFF, 0x38, 0, 1},
        {0x38, 0x16, 0x17, 0xFF, 0x38, 1, 1}, {0x38, 0x20, 0x17, 0x1C, 0x38, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.y) << " " << int(c.tile) << " " << int(c.below_tile) << " "
                                        << int(c.input));
        Machine m(c.y);
        m.ram(kAttached, {0xD5});
        m.ram(kLock, {c.lock});
        m.ram(0xCF34, {c.tile});
        m.ram(0xCF44, {c.below_tile});
        m.ram(kAngle, {c.input});
        m.run("func_05_58b2");
        EXPECT_EQ(m.y(), c.y_after);
        EXPECT_EQ(m.byte(kFaceUp), c.face_up);
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.direction);
        EXPECT_EQ(m.byte(kTypeBelow), c.below_tile == 0x17 ? 0x90 : 0x00);
    }
}

// More of the air kind 2, one frame each, with the fraction, the angle and
// the animation tick in view: 0x10 frames of standing after a landing,
// one frame off the running animation in the air.
TEST(PlayerSideView, AirSteps) {
    struct Case {
        const char* what;
        uint8_t x, y, y_fraction, type, below, local_33, held, attached;
        int solid;
        int16_t speed_z;
        uint8_t angle, input;
        uint8_t y_after, y_fraction_after;
        int16_t speed_z_after;
        uint8_t angle_after;
        bool landed;
    } cases[] = {
        {"rising, no steering", 0x48, 0x38, 0x00, 0, 0, 0x00, 0, 0, 0, -0x100, 0xFF, 0x08, 0x37, 0x00, -0xDC, 0xFF, false},
        {"one head point", 0x48, 0x38, 0x00, 0, 0, 0x40, 0, 0, 0, -0x100, 0xFF, 0xFF, 0x38, 0x00, -0xDC, 0xFF, false},
        {"rising by walls", 0x48, 0x38, 0x00, 0, 0, 0x3F, 0, 0, 0, -0x100, 0xFF, 0xFF, 0x37, 0x00, -0xDC, 0xFF, false},
        {"angle to the side", 0x48, 0x38, 0x00, 0, 0, 0x00, 0, 0, 0, -0x100, 0x04, 0xFF, 0x37, 0x00, -0xDC, 0x08, false},
        {"carrier", 0x48, 0x3C, 0x55, 0, 0, 0x00, 0, 0xD5, 0, 0x0123, 0x08, 0xFF, 0x3C, 0x55, 0, 0xFF, true},
        {"feet", 0x48, 0x3C, 0x55, 0, 0, 0x30, 0, 0, 0, 0x0123, 0xFF, 0xFF, 0x39, 0x55, 0, 0xFF, true},
        {"one foot", 0x48, 0x3C, 0x55, 0, 0, 0x10, 0, 0, 0, 0x0123, 0xFF, 0xFF, 0x39, 0x55, 0, 0xFF, true},
        {"walls only", 0x48, 0x34, 0x00, 0, 0, 0x0F, 0, 0, 0, 0x0100, 0xFF, 0xFF, 0x35, 0x00, 0x0124, 0xFF, false},
        {"up held, nothing to climb", 0x48, 0x34, 0x00, 0, 0, 0x00, 0x40, 0, 0, 0x0100, 0xFF, 0xFF, 0x35, 0x00, 0x0124, 0xFF, false},
        {"down held over type 1", 0x48, 0x34, 0x00, 1, 1, 0x00, 0x04, 0, 0, 0x0100, 0xFF, 0xFF, 0x35, 0x00, 0x0124, 0xFF, false},
        {"up held in a 0x90 tile", 0x48, 0x3C, 0x00, 0x90, 0, 0x00, 0x40, 0, 0, 0x0100, 0xFF, 0xFF, 0x3C, 0x00, 0, 0xFF, true},
        {"type 2 over type 1", 0x48, 0x34, 0x00, 2, 1, 0x00, 0, 0, 0, 0x0100, 0xFF, 0xFF, 0x35, 0x00, 0x0124, 0xFF, false},
        {"the fraction carries", 0x48, 0x34, 0xC0, 0, 0, 0x00, 0, 0, 0, 0x0150, 0xFF, 0xFF, 0x36, 0x10, 0x0174, 0xFF, false},
        {"limit from 0x0424", 0x48, 0x34, 0x00, 0, 0, 0x00, 0, 0, 0, 0x0400, 0xFF, 0xFF, 0x38, 0x00, 0x0300, 0xFF, false},
        {"limit from 0x7F24", 0x48, 0x14, 0x00, 0, 0, 0x00, 0, 0, 0, 0x7F00, 0xFF, 0xFF, 0x93, 0x00, 0x0300, 0xFF, false},
        {"no limit rising", 0x48, 0x94, 0x00, 0, 0, 0x00, 0, 0, 0, -0x8000, 0xFF, 0xFF, 0x14, 0x00, -0x7FDC, 0xFF, false},
        {"onto the floor", 0x48, 0x38, 0x00, 0, 0, 0x00, 0, 0, -1, 0x0100, 0xFF, 0xFF, 0x39, 0x00, 0, 0xFF, true},
        {"onto one foot", 0x4E, 0x38, 0x00, 0, 0, 0x00, 0, 0, 0x45, 0x0100, 0xFF, 0xFF, 0x39, 0x00, 0, 0xFF, true},
        {"past a wall", 0x4C, 0x38, 0x00, 0, 0, 0x00, 0, 0, 0x35, 0x0100, 0xFF, 0xFF, 0x39, 0x00, 0x0124, 0xFF, false},
        {"type 8: blocked all round", 0x48, 0x3C, 0x00, 8, 0, 0x00, 0, 0, 0, 0x0100, 0xFF, 0xFF, 0x39, 0x00, 0, 0xFF, true},
        {"steered, no carry in", 0x48, 0x34, 0x10, 0, 0, 0x00, 0, 0, 0, 0x0150, 0x08, 0x08, 0x35, 0x60, 0x0174, 0x08, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(c.y);
        m.field(kD000, pu::kX, c.x);
        m.field(kD000, pu::kYFraction, c.y_fraction);
        if (c.solid < 0) m.solid_row(0x40);
        else if (c.solid) m.ram(uint16_t(0xCE00 + c.solid), {0x0F});
        m.air(0x02, c.speed_z);
        m.ram(kType, {c.type, c.below});
        m.field(kD000, pu::kLocal33, c.local_33);
        m.ram(kHeld, {c.held});
        m.ram(kAttached, {c.attached});
        m.field(kD000, pu::kAngle, c.angle);
        m.ram(kAngle, {c.input});
        m.field(kD000, pu::kLocal30, 0x10);
        m.field(kD000, pu::Field(kAnimCounter), 5);
        m.ram(kD000 + 0x12, {0x00, 0x05});
        m.write(0x4000, {0x03});
        m.run("func_05_5a7f");
        EXPECT_TRUE(m.t()->f_z);
        EXPECT_EQ(m.t()->ram_bank, 3) << "no write to the mapper";
        EXPECT_EQ(m.y(), c.y_after);
        EXPECT_EQ(m.field(kD000, pu::kYFraction), c.y_fraction_after);
        EXPECT_EQ(m.speed_z(), c.speed_z_after);
        EXPECT_EQ(m.field(kD000, pu::kAngle), c.angle_after);
        EXPECT_EQ(m.field(kD000, pu::kX), c.x);
        EXPECT_EQ(m.field(kD000, pu::kDirection), 1);
        EXPECT_EQ(m.byte(kAirborne), c.landed ? 0 : 2);
        EXPECT_EQ(m.sounds(), c.landed ? std::vector<uint8_t>{0xA3} : std::vector<uint8_t>{});
        EXPECT_EQ(m.field(kD000, pu::Field(kAnimCounter)), c.landed ? 0x10 : 0x04);
        EXPECT_EQ(m.bytes(kType, 2), (std::vector<uint8_t>{c.type, c.below}));
        EXPECT_EQ(m.field(kD000, pu::Field(0x12)), c.attached ? 0xFF : c.angle_after == 0x08 && c.angle == 0x08 ? 1 : 0)
            << "the steer timer";
    }
}

// On the ground (kind 0): what holds the character, and the fall's start.
TEST(PlayerSideView, GroundHolds) {
    struct Case {
        uint8_t local_33, type, below;
        bool falls;
    } cases[] = {{0x10, 0, 0, false}, {0x03, 0, 0, true}, {0x00, 0x10, 0x10, false}, {0x00, 0, 0x01, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.local_33) << " " << int(c.type) << " " << int(c.below));
        Machine m(0x34);
        m.air(0x00, 0x0055);
        m.field(kD000, pu::kLocal33, c.local_33);
        m.ram(kType, {c.type, c.below});
        m.run("func_05_5a7f");
        EXPECT_EQ(m.byte(kAirborne), c.falls ? 2 : 0);
        EXPECT_EQ(m.speed_z(), c.falls ? 0x24 : 0x55);
        EXPECT_EQ(m.t()->f_z, c.falls);
    }
    // Off a ledge in the frame: speed_z starts from 0 whatever it was.
    Machine m(0x39);
    m.air(0x00, 0x0123);
    m.run("func_05_58b2");
    EXPECT_EQ(m.byte(kAirborne), 2);
    EXPECT_EQ(m.speed_z(), 0x24);
    EXPECT_EQ(m.y(), 0x39);
}

} // namespace
