// The character's forms (ids 2-7), the rider (id 9) and the ride (id 0x0A):
// the set-up, the gates of a form's frame, the ways a form ends, walking,
// standing and the countdown record, and the rider's frame.
#include "player_update.h"

#include <algorithm>

namespace {

using pu::kD000;
using pu::kD100;

constexpr uint16_t kRequest = 0xCC6A, kIdRequest = 0xCC72, kHoldTimer = 0xCC71, kDefeated = 0xCC34;
constexpr uint16_t kFade = 0xC4AB, kTransition = 0xCD00, kFreeze = 0xCCA4, kTextBox = 0xCBA0;
constexpr uint16_t kCountdown = 0xCC86, kInputAngle = 0xCC47, kGroundType = 0xCCB6, kLock = 0xCC7C;
constexpr uint16_t kPoseOwner = 0xCC7B, kAirborne = 0xCC77;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t id, uint8_t state = 1) {
        ram(kD000, {1, id, 0, 0, state, 0});
        field(kD000, pu::kY, 0x48);
        field(kD000, pu::kX, 0x58);
        ram(kInputAngle, {0xFF});
        ram(0xCC48, {0xD0});
        form(id);
        for (const char* name : {"func_2a20", "func_24af", "func_0c74", "func_05_496f", "func_05_5c88", "func_3ac6"})
            watch(name);
    }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (const gbx::Call& c : calls_of("func_0c74")) out.push_back(c.a);
        return out;
    }
};

// The timed form starts its 480 frames, sound 0x9A and an effect record; an
// item form only its animation; a pending request makes id 0 at once.
TEST(PlayerForms, SetUp) {
    struct Case {
        uint8_t id, request;
    } cases[] = {{2, 0}, {5, 0}, {2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.id) << " " << int(c.request));
        Machine m(c.id, 0);
        m.ram(kRequest, {c.request});
        m.field(kD000, pu::kLocal30, 0x33);
        m.ram(0xCC75, {0x41, 0x77}); // carry_state and carried_object
        m.run("func_05_6146");
        EXPECT_EQ(m.bytes(0xCC75, 2), (std::vector<uint8_t>{0, 0})) << "whatever was carried let go";
        if (c.request) {
            EXPECT_EQ(m.field(kD000, pu::kId), 0);
            EXPECT_EQ(m.byte(kHoldTimer), 1);
            EXPECT_EQ(m.calls_of("func_05_496f").size(), 1u);
            continue;
        }
        EXPECT_EQ(m.field(kD000, pu::kId), c.id);
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0x80);
        EXPECT_EQ(m.field(kD000, pu::kRadiusY), 6);
        EXPECT_EQ(m.field(kD000, pu::kRadiusX), 6);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(kD000, pu::kLocal30), 0);
        EXPECT_EQ(m.field(kD000, pu::kTileBase), 0x70);
        bool timed = c.id == 2;
        EXPECT_EQ(m.word16(kD000 + 0x06), timed ? 0x01E0 : 0);
        EXPECT_EQ(m.sounds(), timed ? std::vector<uint8_t>{0x9A} : std::vector<uint8_t>{});
        ASSERT_EQ(m.calls_of("func_24af").size(), timed ? 1u : 0u);
        if (timed) {
            EXPECT_EQ(m.calls_of("func_24af")[0].b, 2);
        }
        EXPECT_TRUE(m.calls_of("func_05_496f").empty());
    }
}

// The timed form counts only the frames that pass every gate.
TEST(PlayerForms, TimedFormCountsUngatedFrames) {
    struct Case {
        uint16_t address;
        uint8_t value;
        bool counted;
    } cases[] = {{kFade, 1, false},   {kTransition, 0x02, false}, {kTransition, 0x01, true},
                 {kTextBox, 1, false}, {kFreeze, 0x01, false},    {kFreeze, 0x80, false},
                 {kFreeze, 0x20, true}, {kRequest, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << " " << int(c.value));
        Machine m(2);
        m.ram(kD000 + 0x06, {0x05, 0x01});
        m.ram(c.address, {c.value});
        m.run("func_05_6146");
        EXPECT_EQ(m.word16(kD000 + 0x06), c.counted ? 0x0104 : 0x0105);
        EXPECT_EQ(m.field(kD000, pu::kId), 2);
    }
}

// How a form ends: a request or a changed form check at once (id 0 and its
// set-up now), the count's end or defeat in the next frame (the effect
// record only for the timed form; sound 0x83 only when the count ran out).
TEST(PlayerForms, Ends) {
    enum How { kNow, kNextFrame, kGoesOn };
    struct Case {
        const char* what;
        uint8_t id, form, request, defeated;
        uint16_t count;
        How how;
        bool sound_83, effect;
    } cases[] = {
        {"count runs out", 2, 0, 0, 0, 0x0001, kNextFrame, true, true},
        {"count at 0", 2, 0, 0, 0, 0x0000, kNextFrame, true, true},
        {"timed, defeated", 2, 0, 0, 1, 0x0100, kNextFrame, false, true},
        {"item, defeated", 3, 3, 0, 1, 0, kNextFrame, false, false},
        {"request", 4, 4, 5, 0, 0, kNow, false, false},
        {"form check changed", 6, 7, 0, 0, 0, kNow, false, false},
        {"form check gives 0", 7, 0, 0, 0, 0, kNow, false, false},
        {"form check agrees", 7, 7, 0, 0, 0, kGoesOn, false, false},
        {"timed ignores the check", 2, 0, 0, 0, 0x0100, kGoesOn, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(c.id);
        m.form(c.form);
        m.ram(kRequest, {c.request});
        m.ram(kDefeated, {c.defeated});
        m.ram(kD000 + 0x06, {uint8_t(c.count), uint8_t(c.count >> 8)});
        m.run("func_05_6146");
        EXPECT_EQ(m.calls_of("func_05_496f").size(), c.how == kNow ? 1u : 0u);
        EXPECT_EQ(m.field(kD000, pu::kId), c.how == kNow ? 0 : c.id);
        EXPECT_EQ(m.byte(kIdRequest), c.how == kNextFrame ? 0x80 : 0);
        EXPECT_EQ(m.byte(kHoldTimer), c.how == kGoesOn ? 0 : 1);
        if (c.how == kNextFrame) {
            EXPECT_EQ(m.field(kD000, pu::kState), 0);
        }
        auto sounds = m.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x83), c.sound_83 ? 1 : 0);
        EXPECT_EQ(m.calls_of("func_24af").size(), c.effect ? 1u : 0u);
    }
}

// A form walks along the input unless the ground (type 8), the direction
// lock or the knock-back stops it; it turns to the d-pad unless a pose owns
// it; without input and without a countdown it shows animation 0's first
// frame.
TEST(PlayerForms, Walking) {
    struct Case {
        const char* what;
        uint8_t angle, ground, lock, owner, knockback;
        bool walks, turns, restarts;
        size_t walk_calls; // the knock-back step pushes with the same walk
    } cases[] = {
        {"walks right", 0x08, 0, 0, 0, 0, true, true, false, 1},
        {"ground type 8", 0x08, 8, 0, 0, 0, false, true, false, 0},
        {"direction lock", 0x08, 0, 1, 0, 0, false, true, false, 0},
        {"pose owner", 0x08, 0, 0, 0x80, 0, true, false, false, 1},
        {"no input", 0xFF, 0, 0, 0, 0, false, false, true, 0},
        {"knocked back", 0x08, 0, 0, 0, 4, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The timed form: it takes no ground-type step that would set the
        // ground type anew.
        Machine m(2);
        m.ram(kD000 + 0x06, {0x00, 0x01});
        m.ram(kInputAngle, {c.angle});
        m.ram(kGroundType, {c.ground});
        m.ram(kLock, {c.lock});
        m.ram(kPoseOwner, {c.owner});
        m.field(kD000, pu::kKnockbackCounter, c.knockback);
        m.field(kD000, pu::kDirection, 2);
        m.field(kD000, pu::kLocal30, 0);
        m.run("func_05_6146");
        EXPECT_EQ(m.calls_of("func_05_5c88").size(), c.walk_calls);
        if (!c.knockback) {
            EXPECT_EQ(m.word16(kD000 + 0x0C) != 0x5800, c.walks);
        }
        EXPECT_EQ(m.calls_of("func_2aab").size(), c.turns ? 1u : 0u);
        if (c.turns) {
            EXPECT_EQ(m.field(kD000, pu::kDirection), 1);
        }
        if (!c.knockback) {
            EXPECT_EQ(m.field(kD000, pu::kAngle), c.angle);
        }
        EXPECT_EQ(m.calls_of("func_2a51").size(), c.restarts ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_2a36").size(), c.restarts ? 0u : 1u);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags) & 0x80, c.knockback ? 0 : 0x80);
    }
}

// The timed form walks at half speed and plays a footstep when its
// animation marks one; a falling form lands.
TEST(PlayerForms, TimedFormStepsAndLanding) {
    for (uint8_t id : {2, 3}) {
        Machine m(id);
        m.ram(kD000 + 0x06, {0x00, 0x01});
        m.ram(kInputAngle, {0x10});
        m.field(kD000, pu::kAnimParam, 0x81);
        m.field(kD000, pu::kZ, 0xFF);
        m.ram(kD000 + 0x14, {0x00, 0x02});
        m.ram(kAirborne, {0x02});
        m.run("func_05_6146");
        EXPECT_EQ(m.field(kD000, pu::kSpeed), id == 2 ? 0x14 : 0x28) << int(id);
        auto sounds = m.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x87), id == 2 ? 1 : 0);
        EXPECT_EQ(m.field(kD000, pu::kAnimParam) & 0x80, id == 2 ? 0 : 0x80);
        EXPECT_EQ(m.field(kD000, pu::kZ), 0);
        EXPECT_EQ(m.byte(kAirborne), 0);
        // Higher up it falls on with gravity 0x20.
        Machine f(id);
        f.ram(kD000 + 0x06, {0x00, 0x01});
        f.ram(kInputAngle, {0x10});
        f.field(kD000, pu::kZ, 0xF0);
        f.ram(kD000 + 0x14, {0x00, 0x01});
        f.ram(kAirborne, {0x02});
        f.run("func_05_6146");
        EXPECT_EQ(f.field(kD000, pu::kZ), 0xF1);
        EXPECT_EQ(f.bytes(kD000 + 0x14, 2), (std::vector<uint8_t>{0x20, 0x01}));
        EXPECT_EQ(f.byte(kAirborne), 2);
    }
}

// While the event countdown runs, every tick makes a record id 0x0F (sub_id
// 1) 5 pixels below the character, walking or standing.
TEST(PlayerForms, CountdownRecord) {
    struct Case {
        uint16_t countdown;
        uint8_t angle;
        bool made;
    } cases[] = {{0x0011, 0xFF, true}, {0x0011, 0x08, true}, {0x0014, 0xFF, false}, {0x0000, 0x08, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.countdown << " " << int(c.angle));
        Machine m(4);
        m.ram(kCountdown, {uint8_t(c.countdown), uint8_t(c.countdown >> 8)});
        m.ram(kInputAngle, {c.angle});
        m.run("func_05_6146");
        ASSERT_EQ(m.calls_of("func_3ac6").size(), c.made ? 1u : 0u);
        if (c.made) {
            EXPECT_EQ(m.byte(0xD241), 0x0F);
            EXPECT_EQ(m.byte(0xD242), 0x01);
            EXPECT_EQ(m.byte(0xD24B), 0x48 + 5);
            EXPECT_EQ(m.byte(0xD24D), m.field(kD000, pu::kX));
        }
    }
}

// The rider shows the frame the companion's animation entry names, bits
// 6-7 left out; its set-up makes it state 1.
TEST(PlayerForms, Rider) {
    Machine m(9, 0);
    m.field(kD100, pu::kAnimParam, 0xC5);
    m.run("func_05_628b");
    EXPECT_EQ(m.field(kD000, pu::kState), 1);
    EXPECT_EQ(m.field(kD000, pu::kLocal31), 0x05);
    EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0x80);
    EXPECT_EQ(m.field(kD000, pu::kRadiusX), 6);
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1);
    struct Case {
        uint16_t address;
        uint8_t value;
        bool shown;
    } cases[] = {{kFade, 0, true}, {kFade, 1, false}, {kFreeze, 0x80, false}, {kFreeze, 0x01, true},
                 {kTextBox, 1, false}, {kTransition, 0x08, false}};
    for (const Case& c : cases) {
        Machine r(9, 1);
        r.field(kD100, pu::kAnimParam, 0x3A);
        r.field(kD000, pu::kLocal31, 0x77);
        r.ram(c.address, {c.value});
        r.run("func_05_628b");
        EXPECT_EQ(r.field(kD000, pu::kLocal31), c.shown ? 0x3A : 0x77) << std::hex << c.address;
    }
}

// The ride is bank 0x06's routine at 5588, called with the record's page.
TEST(PlayerForms, RideFarCall) {
    Machine m(0x0A);
    m.ram(kD100, {1, 0x0A});
    // ld a, d; ld [$DFF0], a; ldh a, [$FF97]; ld [$DFF1], a; ret
    m.put_rom(0x06, 0x5588, {0x7A, 0xEA, 0xF0, 0xDF, 0xF0, 0x97, 0xEA, 0xF1, 0xDF, 0xC9});
    m.allow_fallback(0x06, 0x5588, 0x5591);
    m.run("func_05_62dc", 0xD1);
    EXPECT_EQ(m.byte(0xDFF0), 0xD1);
    EXPECT_EQ(m.byte(0xDFF1), 0x06);
    EXPECT_EQ(m.shadow_bank(), 0x05);
}

} // namespace
