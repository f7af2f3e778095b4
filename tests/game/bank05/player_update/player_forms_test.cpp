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
        m.ram(0xD200, {1});
        m.ram(0xD500, {1});
        m.run("func_05_6146");
        EXPECT_EQ(m.bytes(0xCC75, 2), (std::vector<uint8_t>{0, 0})) << "whatever was carried let go";
        EXPECT_EQ(m.byte(0xD200), 0) << "item records removed";
        EXPECT_EQ(m.byte(0xD500), 0);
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
        uint8_t tile = 0; // under the feet
        uint8_t room_type = 0, effect_state = 0;
    } cases[] = {
        {"a ground effect running", 3, 3, 0, 0, 0, kNow, false, false, 0x7B, 0, 0x02},
        {"pushed by the ground", 3, 3, 0, 0, 0, kGoesOn, false, false, 0x54, 3},
        {"damaging ground", 3, 3, 0, 0, 0, kGoesOn, false, false, 0x60, 3},
        {"item, defeated 0x80", 3, 3, 0, 0x80, 0, kNextFrame, false, false},
        {"ground effect 0x41", 3, 3, 0, 0, 0, kNow, false, false, 0x7B},
        {"footstep ground", 3, 3, 0, 0, 0, kGoesOn, false, false, 0xFA},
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
        m.ram(0xCF45, {c.tile}); // 5 pixels below (0x48, 0x58)
        m.ram(0xCC4F, {c.room_type});
        m.ram(0xCC78, {c.effect_state});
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
        ASSERT_EQ(m.calls_of("func_24af").size(), c.effect ? 1u : 0u);
        if (c.effect) {
            EXPECT_EQ(m.calls_of("func_24af")[0].b, 2);
        }
    }
}

// The damage step runs in a form's frame and in the rider's.
TEST(PlayerForms, DamageStep) {
    for (uint8_t id : {2, 9}) {
        Machine m(id);
        m.ram(kD000 + 0x06, {0x00, 0x01});
        m.field(kD000, pu::kDamageTaken, 0xFC);
        m.field(kD000, pu::kHealth, 0x06);
        m.run(id == 9 ? "func_05_628b" : "func_05_6146");
        EXPECT_EQ(m.field(kD000, pu::kDamageTaken), 0) << int(id);
        EXPECT_EQ(m.field(kD000, pu::kHealth), 0x02) << int(id);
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
        uint8_t status = 0, local30 = 0;
    } cases[] = {
        {"direction lock, high bit", 0x08, 0, 0x10, 0, 0, false, true, false, 0},
        {"knocked back longer", 0x08, 0, 0, 0, 6, false, false, true, 0},
        {"walking blocked", 0x08, 0, 0, 0, 0, false, false, true, 0, 0x80},
        {"no input, blocked", 0xFF, 0, 0, 0, 0, false, false, true, 0, 0x80},
        {"frame status bit 0", 0x08, 0, 0, 0, 0, true, true, false, 1, 0x01},
        {"another animation running", 0x08, 0, 0, 0, 0, true, true, true, 1, 0, 0x01},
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
        m.field(kD000, pu::kLocal30, c.local30);
        m.ram(kD000 + 0x2F, {0x05});
        m.field(kD000, pu::kLocal31, 0x05);
        m.field(kD000, pu::kLocal33, 0x77);
        m.ram(0xCCAF, {c.status});
        m.ram(kAirborne, {0x02}); // on the ground all the same
        m.run("func_05_6146");
        EXPECT_EQ(m.field(kD000, pu::kLocal33), c.ground == 8 ? 0xFF : 0) << "the wall probe of an empty room";
        EXPECT_EQ(m.byte(kAirborne), 0x02);
        EXPECT_TRUE(m.sounds().empty());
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
        if (c.restarts) {
            EXPECT_EQ(m.field(kD000, pu::kLocal30), 0) << "animation 0";
        }
        if (c.knockback) {
            EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), c.knockback - 2) << "the knock-back step, 2 while airborne";
        }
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
        m.field(kD000, pu::kDirection, 0);
        m.field(kD000, pu::kAnimParam, 0x82);
        m.field(kD000, pu::kZ, 0xFF);
        m.ram(kD000 + 0x14, {0x00, 0x02});
        m.ram(kAirborne, {0x02});
        m.run("func_05_6146");
        EXPECT_EQ(m.field(kD000, pu::kSpeed), id == 2 ? 0x14 : 0x28) << int(id);
        auto sounds = m.sounds();
        EXPECT_EQ(sounds, id == 2 ? std::vector<uint8_t>{0x87} : std::vector<uint8_t>{});
        EXPECT_EQ(m.field(kD000, pu::kDirection), 2) << "turned to the input";
        EXPECT_EQ(m.field(kD000, pu::kAnimParam) & 0x80, id == 2 ? 0 : 0x80);
        EXPECT_EQ(m.field(kD000, pu::kZ), 0);
        EXPECT_EQ(m.byte(kAirborne), 0);
        // Higher up it falls on with gravity 0x20.
        for (uint8_t z : {0xF0, 0xB0}) {
            Machine f(id);
            f.ram(kD000 + 0x06, {0x00, 0x01});
            f.ram(kInputAngle, {0x10});
            f.field(kD000, pu::kZ, z);
            f.ram(kD000 + 0x14, {0x00, 0x01});
            f.ram(kAirborne, {0x02});
            f.run("func_05_6146");
            EXPECT_EQ(f.field(kD000, pu::kZ), z + 1);
            EXPECT_EQ(f.bytes(kD000 + 0x14, 2), (std::vector<uint8_t>{0x20, 0x01}));
            EXPECT_EQ(f.byte(kAirborne), 2);
            EXPECT_EQ(f.field(kD000, pu::kAngle), 0x10);
        }
    }
}

// While the event countdown runs, every tick makes a record id 0x0F (sub_id
// 1) 5 pixels below the character, walking or standing.
TEST(PlayerForms, CountdownRecord) {
    struct Case {
        uint16_t countdown;
        uint8_t angle;
        bool made;
        uint8_t ground = 0, lock = 0;
        bool none_free = false;
    } cases[] = {{0x0011, 0xFF, true}, {0x0011, 0x08, true}, {0x0014, 0xFF, false}, {0x0000, 0x08, false},
                 {0x0011, 0x08, true, 8}, {0x0011, 0x08, true, 0, 1}, {0x0011, 0x08, false, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.countdown << " " << int(c.angle) << " " << int(c.ground)
                                        << " " << int(c.lock) << " " << c.none_free);
        Machine m(4);
        m.ram(kCountdown, {uint8_t(c.countdown), uint8_t(c.countdown >> 8)});
        m.ram(kInputAngle, {c.angle});
        m.ram(kGroundType, {c.ground});
        if (c.ground == 8) m.ram(0xCF45, {0x20}); // the tile of ground type 8 under the feet
        m.ram(kLock, {c.lock});
        if (c.none_free)
            for (int page = 0xD2; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {1});
        m.ram(0xCC8B, {0x5A, 0x5A, 0x5A, 0x5A, 0x5A});
        m.ram(0xC040, {0x5A, 0x5A});
        m.ram(0xC04B, {0x5A});
        m.run("func_05_6146");
        EXPECT_EQ(m.bytes(0xCC8B, 5), std::vector<uint8_t>(5, 0x5A));
        EXPECT_EQ(m.bytes(0xC040, 2), std::vector<uint8_t>(2, 0x5A));
        EXPECT_EQ(m.byte(0xC04B), 0x5A);
        EXPECT_EQ(m.calls_of("func_2a36").size(), c.angle == 0xFF && !c.countdown ? 0u : 1u);
        ASSERT_EQ(m.calls_of("func_3ac6").size(), c.made || c.none_free ? 1u : 0u);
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
    m.ram(0xCC75, {0x41, 0x77});
    m.ram(0xD200, {1});
    m.ram(kD000 + 0x28, {0x33});
    m.run("func_05_628b");
    EXPECT_EQ(m.bytes(0xCC75, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(m.byte(0xD200), 0);
    EXPECT_EQ(m.field(kD000, pu::kTileBase), 0x70);
    EXPECT_EQ(m.field(kD000, pu::kAttributes), 0x08);
    EXPECT_EQ(m.field(kD000, pu::kRadiusY), 6);
    EXPECT_EQ(m.byte(kD000 + 0x28), 0x33);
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
                 {kTextBox, 1, false}, {kTransition, 0x08, false}, {kFade, 2, false}, {kTransition, 0x02, false},
                 {kTransition, 0x01, true}};
    for (const Case& c : cases) {
        Machine r(9, 1);
        r.field(kD100, pu::kAnimParam, 0x3A);
        r.field(kD000, pu::kLocal31, 0x77);
        r.ram(c.address, {c.value});
        r.run("func_05_628b");
        EXPECT_EQ(r.field(kD000, pu::kLocal31), c.shown ? 0x3A : 0x77) << std::hex << c.address;
    }
    // The knock-back step counts on.
    Machine k(9, 1);
    k.field(kD000, pu::kKnockbackCounter, 4);
    k.run("func_05_628b");
    EXPECT_EQ(k.field(kD000, pu::kKnockbackCounter), 3);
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
