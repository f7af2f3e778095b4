// The catchable hazard: its flight to where the player stood, 160 frames
// lying with a radius that grows and a fade of 7 frames; the catch; the
// carried object's sub-states and its hit on the maker; the maker's
// going, and the placed hazard that lies at once.
#include "hazard_machine.h"

namespace {

using namespace hazards;

constexpr uint16_t kHandler = 0x6D15;
constexpr uint8_t kMaker = 0xD5;  // a hittable record: its fields at 0x80 on
constexpr uint16_t kScripted = 0xD240, kCarriedObject = 0xCC76, kCandidates = 0xCC8E;

enum MakerField : uint8_t {
    kMakerId = 0x81, kMakerSubId = 0x82, kMakerY = 0x8B, kMakerX = 0x8D, kMakerFlags = 0xA4,
    kMakerRadiusY = 0xA6, kMakerRadiusX = 0xA7, kMakerHealth = 0xA9, kMakerInvincible = 0xAB,
    kMakerLocal32 = 0xB2,
};

class Hazard : public HazardMachine {
public:
    explicit Hazard(uint8_t param = 0)
        : HazardMachine(0x3E, {{{127, 0}},
                               {{3, 0}, {3, 1}, {127, 2}, {127, 2}},
                               {{3, 1}, {3, 0}, {127, 0xFF}},
                               {{127, 0}, {127, 0}}}) {
        field(kParam, param);
        field(kCollisionFlags, 0x3E);
        field(kRadiusY, 2);
        field(kRadiusX, 2);
        field(kRelated, 0x80);
        write(uint16_t(at(kPage, kRelated) + 1), {kMaker});
        maker(kMakerId, 0x77);
        maker(kMakerY, 0x20);
        maker(kMakerX, 0x20);
        maker(kMakerRadiusY, 6);
        maker(kMakerRadiusX, 6);
        maker(kMakerHealth, 10);
        maker(kMakerFlags, 0xF7);
        write(0xFFAE, {0x60});
        write(0xFFAF, {0x70});
        start_animation(0);
    }
    void maker(MakerField f, uint8_t v) { write(uint16_t(kMaker << 8 | f), {v}); }
    uint8_t maker(MakerField f) const { return read(uint16_t(kMaker << 8 | f)); }
    void run(uint8_t status = 0) { HazardMachine::run(kHandler, status); }
    void place(uint8_t y, uint8_t x) {
        field(kY, y);
        field(kX, x);
    }
    // Lying (state 3) as a flight leaves it.
    void lying(uint8_t sub_id = 0) {
        place(0x60, 0x70);
        field(kSubId, sub_id);
        field(kState, 3);
        field(kCounter, 0x50);
        field(kCollisionFlags, 0xBE);
        field(kLocal3F, 0x20);
        start_animation(sub_id ? 3 : 1);
    }
    // Carried in a given sub-state.
    void carried(uint8_t sub_state) {
        place(0x24, 0x22);
        field(kSubId, 1);
        field(kState, 2);
        field(kSubState, sub_state);
        field(kCollisionFlags, 0x3E);
        start_animation(3);
    }
    uint8_t scripted_id(int n = 0) const { return read(uint16_t(kScripted + 0x100 * n + 1)); }
};

// The target is the player's place in frame 0; the flight at 2 pixels a
// frame lies down within a pixel of it with sound 0xAB; the radius then
// follows the animation 2, 4, 6; after 160 frames it fades, 4 then 2,
// and is gone in the 7th frame of the fade.
TEST(CatchableHazard, FlightLyingAndFade) {
    Hazard m;
    m.place(0x40, 0x70);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kLocal30), 0x60);
    EXPECT_EQ(m.field(kLocal31), 0x70);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kLocal3F), 0x20);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    m.write(0xFFAE, {0x10});
    m.write(0xFFAF, {0x10});
    int frame = 1;
    for (; frame < 60 && m.field(kState) == 1; frame++) {
        m.run();
        EXPECT_EQ(m.field(kCollisionFlags), m.field(kState) == 1 ? 0x3E : 0xBE) << frame;
    }
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_LT(uint8_t(m.field(kY) - 0x60 + 1), 3);
    EXPECT_LT(uint8_t(m.field(kX) - 0x70 + 1), 3);
    EXPECT_GT(frame, 15);
    EXPECT_EQ(m.field(kCounter), 0xA0);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.word_field(kLayout), m.animation(1));
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xAB}));
    std::vector<uint8_t> radii;
    for (int n = 0; n < 8; n++) {
        m.run();
        radii.push_back(m.field(kRadiusY));
        EXPECT_EQ(m.field(kRadiusX), m.field(kRadiusY));
    }
    EXPECT_EQ(radii, (std::vector<uint8_t>{2, 2, 4, 4, 4, 6, 6, 6}));
    for (int n = 8; n < 159; n++) m.run();
    EXPECT_EQ(m.field(kState), 3);
    m.run();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.word_field(kLayout), m.animation(2));
    EXPECT_EQ(m.field(kRadiusY), 6);
    radii.clear();
    for (int n = 0; n < 6; n++) {
        m.run();
        radii.push_back(m.field(kRadiusY));
    }
    EXPECT_EQ(radii, (std::vector<uint8_t>{4, 4, 2, 2, 2, 2}));
    EXPECT_FALSE(m.gone());
    m.run();
    EXPECT_TRUE(m.gone());
}

// The flight ends within one pixel of the target on each axis, from
// either side.
TEST(CatchableHazard, FlightEndsWithinAPixel) {
    struct Case {
        int dy, dx;
        bool lies;
    } cases[] = {{-1, 0, true}, {1, 1, true}, {0, -1, true}, {-1, -1, true},
                 {2, 0, false}, {-2, 0, false}, {0, 2, false}, {1, -2, false}};
    for (const Case& k : cases) {
        Hazard m;
        m.place(uint8_t(0x60 + k.dy), uint8_t(0x70 + k.dx));
        m.field(kState, 1);
        m.field(kLocal30, 0x60);
        m.field(kLocal31, 0x70);
        m.field(kSpeed, 0x50);
        m.run();
        EXPECT_EQ(m.field(kState), k.lies ? 3 : 1) << k.dy << "," << k.dx;
    }
}

// A placed hazard lies at once for 30 frames and cannot be caught.
TEST(CatchableHazard, PlacedHazardLiesAtOnce) {
    Hazard m(1);
    m.place(0x30, 0x50);
    m.run();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kCollisionFlags), 0xBE);
    EXPECT_EQ(m.field(kLocal3F), 0);
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xAB}));
    for (int n = 0; n < 29; n++) m.run();
    EXPECT_EQ(m.field(kState), 3);
    m.run();
    EXPECT_EQ(m.field(kState), 4);
}

// Result 0x9A with a status makes the caught object, lying 150 frames,
// out of the collision pass and in the carry list in the same frame;
// other results, or no status, change nothing.
TEST(CatchableHazard, Catch) {
    struct Case {
        uint8_t state, status, result;
        bool caught;
    } cases[] = {{3, 1, 0x9A, true}, {4, 1, 0x9A, true}, {3, 2, 0x9A, true},
                 {3, 1, 0x9B, false}, {3, 1, 0x1A, false}, {3, 0, 0x9A, false}};
    for (const Case& k : cases) {
        Hazard m;
        m.lying();
        if (k.state == 4) {
            m.field(kState, 4);
            m.start_animation(2);
        }
        m.field(kCollisionResult, k.result);
        m.run(k.status);
        const int c = int(&k - cases);
        EXPECT_EQ(m.field(kSubId), k.caught ? 1 : 0) << c;
        if (!k.caught) {
            EXPECT_EQ(m.field(kCollisionFlags), 0xBE) << c;
            EXPECT_EQ(m.read(kCandidates + 1), 0) << c;
            // It lies on as before: its state, count and animation.
            EXPECT_EQ(m.field(kState), k.state) << c;
            EXPECT_EQ(m.field(kCounter), 0x4F) << c;
            EXPECT_EQ(m.word_field(kLayout), m.animation(1)) << c;
            continue;
        }
        EXPECT_EQ(m.field(kState), 3) << c;
        EXPECT_EQ(m.field(kCounter), 0x95) << c;
        EXPECT_EQ(m.field(kCollisionFlags), 0x3E) << c;
        EXPECT_EQ(m.word_field(kLayout), m.animation(3)) << c;
        EXPECT_EQ(m.bytes(kCandidates, 2), (std::vector<uint8_t>{0xC0, kPage})) << c;
    }
}

// Lifted: the carry mark cleared and held; held while the maker is there;
// the maker gone: the fading effect, the let-go and the record deleted.
TEST(CatchableHazard, LiftedAndHeld) {
    Hazard m;
    m.carried(0);
    m.write(kCarriedObject, {0x5A});
    m.run();
    EXPECT_EQ(m.read(kCarriedObject), 0);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    for (int n = 0; n < 3; n++) m.run();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.scripted_id(), 0);
    m.maker(kMakerId, 0x12);
    m.write(0xCC75, {0x02});
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.scripted_id(), 0x05);
    EXPECT_EQ(m.read(kScripted + 0x0B), 0x24);
    EXPECT_EQ(m.read(0xCC75), 0);
}

// Thrown onto the maker: a hit needs the overlap, the maker's sub_id 0 and
// no invincibility; it takes 6 health (0 at most, the collision flag
// cleared only on a borrow) and ends the object. Without a hit it flies on,
// and lands when z is 0.
TEST(CatchableHazard, ThrownOntoTheMaker) {
    struct Case {
        uint8_t y, sub_id, invincible, health, z;
        bool hit;
        uint8_t health_after, flags_after;
    } cases[] = {
        {0x24, 0, 0, 10, 0xC0, true, 4, 0xF7},   {0x24, 0, 0, 6, 0xC0, true, 0, 0xF7},
        {0x24, 0, 0, 3, 0xC0, true, 0, 0x77},    {0x24, 1, 0, 10, 0xC0, false, 10, 0xF7},
        {0x24, 0, 0x14, 10, 0xC0, false, 10, 0xF7}, {0x40, 0, 0, 10, 0xC0, false, 10, 0xF7},
        {0x40, 0, 0, 10, 0x00, false, 10, 0xF7},
    };
    for (const Case& k : cases) {
        Hazard m;
        m.carried(2);
        m.field(kY, k.y);
        m.field(kZ, k.z);
        m.maker(kMakerSubId, k.sub_id);
        m.maker(kMakerInvincible, k.invincible);
        m.maker(kMakerHealth, k.health);
        m.run();
        const int c = int(&k - cases);
        EXPECT_EQ(m.gone(), k.hit) << c;
        EXPECT_EQ(m.maker(kMakerHealth), k.health_after) << c;
        EXPECT_EQ(m.maker(kMakerFlags), k.flags_after) << c;
        if (k.hit) {
            EXPECT_EQ(m.maker(kMakerInvincible), 0x3C) << c;
            EXPECT_EQ(m.maker(kMakerLocal32), 0x1E) << c;
            EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x63, 0x83})) << c;
        } else {
            EXPECT_EQ(m.maker(kMakerInvincible), k.invincible) << c;
            EXPECT_EQ(m.field(kSubState), k.z ? 2 : 3) << c;
            EXPECT_TRUE(m.sounds.empty()) << c;
        }
    }
}

// Thrown onto a maker that has gone: its page freed (y 0, x 0), or taken by
// another hittable object. The hit is the game's, its sounds and the end of
// the object, but the record there is not written.
TEST(CatchableHazard, ThrownOntoAMakerThatHasGone) {
    struct Case {
        const char* what;
        std::vector<uint8_t> record;  // the page's hittable record from its id on
        uint8_t y, x;
    } cases[] = {
        {"freed", {}, 0x01, 0x02},
        {"taken", {0x12, 0x00, 0x00, 0x03}, 0x24, 0x22},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Hazard m;
        m.carried(2);
        m.field(kZ, 0xC0);
        m.write(uint16_t(kMaker << 8 | 0x80), std::vector<uint8_t>(0x40, 0));
        if (!k.record.empty()) {
            m.write(uint16_t(kMaker << 8 | 0x80), {1});
            m.write(uint16_t(kMaker << 8 | kMakerId), k.record);
            m.maker(kMakerY, 0x20);
            m.maker(kMakerX, 0x20);
            m.maker(kMakerRadiusY, 6);
            m.maker(kMakerRadiusX, 6);
            m.maker(kMakerHealth, 10);
            m.maker(kMakerFlags, 0xF7);
        }
        m.field(kY, k.y);
        m.field(kX, k.x);
        const auto before = m.bytes(uint16_t(kMaker << 8 | 0x80), 0x40);
        m.run();
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x63, 0x83}));
        EXPECT_EQ(m.maker(kMakerInvincible), 0);
        EXPECT_EQ(m.maker(kMakerHealth), k.record.empty() ? 0 : 10);
        EXPECT_EQ(m.bytes(uint16_t(kMaker << 8 | 0x80), 0x40), before);
    }
}

// Landed or dropped: the scripted record of id 0x09 in its place; with no
// scripted record free it waits a frame and tries again. The maker is not
// hurt.
TEST(CatchableHazard, LandedTurnsIntoItsRecord) {
    Hazard m;
    m.carried(3);
    for (int n = 0; n < 14; n++) m.write(uint16_t(kScripted + 0x100 * n), {1});
    m.run();
    EXPECT_FALSE(m.gone());
    EXPECT_EQ(m.field(kSubState), 3);
    m.write(uint16_t(kScripted + 0x100 * 5), {0});
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.scripted_id(5), 0x09);
    EXPECT_EQ(m.maker(kMakerHealth), 10);
}

// The maker gone: lying and held hazards leave the fading effect and go in
// their next frame, also with no scripted record free; flying, fading and
// thrown ones do not look.
TEST(CatchableHazard, MakerGone) {
    struct Case {
        uint8_t state, sub_state;
        bool free, ends;
    } cases[] = {{3, 0, true, true}, {3, 0, false, true}, {1, 0, true, false},
                 {4, 0, true, false}, {2, 1, true, true}, {2, 2, true, false}};
    for (const Case& k : cases) {
        Hazard m;
        m.lying();
        m.field(kState, k.state);
        m.field(kSubState, k.sub_state);
        m.field(kLocal30, 0x10);
        m.field(kLocal31, 0x10);
        m.field(kZ, 0xF0);
        m.maker(kMakerId, 0);
        if (!k.free)
            for (int n = 0; n < 14; n++) m.write(uint16_t(kScripted + 0x100 * n), {1});
        m.run();
        const int c = int(&k - cases);
        EXPECT_EQ(m.gone(), k.ends) << c;
        EXPECT_EQ(m.scripted_id(), k.ends && k.free ? 0x05 : 0) << c;
    }
}

// A placed hazard is any non-zero param.
TEST(CatchableHazard, PlacedByAnyParam) {
    Hazard m(0x3C);
    m.place(0x30, 0x50);
    m.run();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kCounter), 0x1E);
}

// In flight with one axis at the target and the other far: it flies on
// along the angle toward the target.
TEST(CatchableHazard, FlightOneAxisAtTheTarget) {
    struct Case {
        uint8_t y, x, angle;
    } cases[] = {{0x60, 0x40, 8}, {0x60, 0xA0, 24}, {0x20, 0x70, 16}};
    for (const Case& k : cases) {
        Hazard m;
        m.place(k.y, k.x);
        m.field(kState, 1);
        m.field(kLocal30, 0x60);
        m.field(kLocal31, 0x70);
        m.field(kSpeed, 0x50);
        m.run();
        EXPECT_EQ(m.field(kState), 1) << int(k.angle);
        EXPECT_EQ(m.field(kAngle), k.angle) << int(k.angle);
    }
}

// Thrown: it lands at z 0 alone, not at any height below the ground.
TEST(CatchableHazard, ThrownLandsAtZ0) {
    for (uint8_t z : {0x30, 0x00}) {
        Hazard m;
        m.carried(2);
        m.field(kY, 0x40);
        m.field(kZ, z);
        m.run();
        EXPECT_EQ(m.field(kSubState), z ? 2 : 3) << int(z);
    }
}

// Invincibility of any count protects the maker; a hit writes nothing
// past the two sounds it queues.
TEST(CatchableHazard, HitDetails) {
    {
        Hazard m;
        m.carried(2);
        m.field(kZ, 0xC0);
        m.maker(kMakerInvincible, 0x01);
        m.run();
        EXPECT_FALSE(m.gone());
        EXPECT_EQ(m.maker(kMakerHealth), 10);
    }
    Hazard m;
    m.carried(2);
    m.field(kZ, 0xC0);
    m.write(0xC0A2, {0x11, 0x22, 0x33});
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x63, 0x83}));
    EXPECT_EQ(m.bytes(0xC0A2, 3), (std::vector<uint8_t>{0x11, 0x22, 0x33}));
}

// Caught and lying, it goes to the push of the controlled character and
// neither steps its animation nor sets its radius.
TEST(CatchableHazard, CaughtGoesToThePush) {
    Hazard m;
    m.lying(1);
    m.field(kRadiusY, 5);
    m.field(kRadiusX, 5);
    const uint8_t ticks = m.read(at(kPage, 0x20));
    m.watch("func_22c9");
    m.run();
    EXPECT_EQ(m.calls_of("func_22c9").size(), 1u);
    EXPECT_EQ(m.read(at(kPage, 0x20)), ticks);
    EXPECT_EQ(m.field(kRadiusY), 5);
    EXPECT_EQ(m.field(kRadiusX), 5);
}

}  // namespace
