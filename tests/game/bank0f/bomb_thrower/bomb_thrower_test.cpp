// Id 0x07, the bomb thrower: the statuses and its own bombs' hits, the
// set-up and the start signal, the choice of places and the walk, the bomb
// made, lifted and thrown, and the defeat: a comeback, or the held bomb set
// off and six explosions along the top row.
#include "bank0f_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x6D54, kRoomVars = 0xCFC0, kCutscene = 0xCC02, kFreezeFlags = 0xCCA4;
constexpr uint16_t kControllerFlags = 0xD024, kTileMap = 0xCF00, kRingIndices = 0xCCF5;
constexpr uint8_t kBombPage = 0xD0;  // the first free secondary record
constexpr Field kAnimParam = Field(0x21), kL33 = Field(0x33), kL34 = Field(0x34);
constexpr uint8_t kTargets[7] = {0x50, 0x20, 0x30, 0x40, 0x60, 0x70, 0x80};
constexpr uint8_t kPauses[5] = {0x14, 0x1E, 0x28, 0x32, 0x3C};  // by health 1-5

struct Thrower : RecordMachine {
    Thrower() : RecordMachine(gbx_test_image(), 0x07, 0, kPage, 0x0F) {
        watch("func_184b");
        watch("func_04e7");
        // Animation 4, the lift and throw: events 0, 1, 2, 3, then 0xFF held.
        put_rom(0x0C, 0x7F08, {0x40, 0x7F});
        put_rom(0x0C, 0x7F40, {0x18, 0, 0, 0x08, 0, 1, 0x04, 0, 2, 0x1E, 0, 3, 0x7F, 0, 0xFF, 0xFF, 0xFD});
    }
    gbx::Result step(uint8_t status = kRun) { return frame(kHandler, status); }
    void fighting(uint8_t state, uint8_t health = 5) {
        set(kState, state);
        set(kCollisionFlags, 0x87);
        set(kHealth, health);
    }
    // A bomb record as the foe made it: id 0x3F in state `state`.
    void bomb(uint8_t state, uint8_t id = 0x3F) {
        write(secondary(kBombPage), {1, id, 0, 0, state});
        set(kRelated2, 0xC0);
        set(kRelated2Page, kBombPage);
    }
    void ready(bool yes) { write(kControllerFlags, {uint8_t(yes ? 0x80 : 0)}); }
    uint16_t text() { return calls_of("func_184b").empty() ? 0 : calls_of("func_184b")[0].bc(); }
    std::vector<uint8_t> scripted_pages(uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD2; p < 0xE0; p++)
            if (read(uint16_t(p << 8 | 0x40)) && read(uint16_t(p << 8 | 0x41)) == id) out.push_back(uint8_t(p));
        return out;
    }
};

// What each status does; the pause after a throw (its counter) tells
// whether the state machine ran. Only a hit by its own bomb (0x97) counts:
// a new speed from the health left, with sound 0x63, and nothing else that
// frame; at health 0 the sound alone.
TEST(BombThrower, StatusesAndBombHits) {
    struct Case { uint8_t status, result, health; bool ran; uint8_t speed; bool sound; };
    const Case cases[] = {
        {kRun, 0, 3, true, 0x11, false},         {kFrozen, 0, 3, false, 0x11, false},
        {kKnockedBack, 0, 3, false, 0x11, false}, {1, 0, 3, false, 0x11, false},
        {kHit, 0x9A, 3, true, 0x11, false},      {kHit, 0x87, 3, true, 0x11, false},
        {kHit, 0x97, 4, false, 0x1E, true},      {kHit, 0x97, 3, false, 0x28, true},
        {kHit, 0x97, 2, false, 0x3C, true},      {kHit, 0x97, 1, false, 0x50, true},
        {kHit, 0x97, 0, false, 0x11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.status) << " " << std::hex << int(c.result) << " " << int(c.health));
        Thrower m;
        m.fighting(0x0D, c.health);
        m.set(kCounter, 5);
        m.set(kSpeed, 0x11);
        m.set(kCollisionResult, c.result);
        ASSERT_TRUE(m.step(c.status).ok);
        EXPECT_EQ(m.field(kCounter), c.ran ? 4 : 5);
        EXPECT_EQ(m.field(kSpeed), c.speed);
        EXPECT_EQ(m.field(kHealth), c.health);
        EXPECT_EQ(m.field(kState), 0x0D);
        EXPECT_EQ(m.sounds(), c.sound ? std::vector<uint8_t>{0x63} : std::vector<uint8_t>{});
        EXPECT_EQ(m.translated()->d, kPage);  // the runner goes on with D
    }
}

// The first frame, then the wait: only bit 0 of room_vars starts it, and
// the whole byte is cleared; the first place is chosen in the same frame.
TEST(BombThrower, SetUpAndStartSignal) {
    Thrower m;
    m.put_rom(0x01, uint16_t(0x6290 + 2 * 0x8C), {0x00, 0x7F});
    m.put_rom(0x01, 0x7F00, {0x00, 0x00, 0x40});
    m.set(kState, 0);
    m.write(kRoomVars, {0x01});  // not looked at before the wait
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.read(kGfxRequest), 0x07);
    ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
    EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x8C);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kDirection), 2);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
    EXPECT_EQ(m.field(kDrawFlags), 0x83);

    m.write(kRoomVars, {0xFE});
    m.set(kSpeed, 0x33);
    m.set(kAnimCounter, 0x7F);
    for (int i = 0; i < 3; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.ticks(), 3);
    EXPECT_EQ(m.read(kRoomVars), 0xFE);

    m.write(kRoomVars, {0x81});
    m.rng(0x1234);
    m.write(0x0000, {0x0A});
    m.write(0xA000, {0x5A});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.read(0xA000), 0x5A);  // the cartridge RAM still on
    EXPECT_EQ(m.read(kRoomVars), 0);
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_NE(m.field(kLocal30), 0);  // index 0 is the one it "had"
    EXPECT_EQ(m.field(kLocal31), kTargets[m.field(kLocal30)]);
}

// States 1-7 do nothing, the start signal there included.
TEST(BombThrower, StatesOneToSevenDoNothing) {
    for (uint8_t state = 1; state <= 7; state++) {
        SCOPED_TRACE(int(state));
        Thrower m;
        m.fighting(state);
        m.write(kRoomVars, {0x01});
        m.rng(0x1234);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), state);
        EXPECT_EQ(m.read(kRoomVars), 0x01);
        EXPECT_EQ(m.rng(), 0x1234);
        EXPECT_EQ(m.ticks(), 0);
        EXPECT_EQ(m.text(), 0);
    }
}

// The choice against a model of the generator: never index 7, never the
// last index, never the place it stands on; the facing and angle by side.
TEST(BombThrower, ChoosesANewPlace) {
    struct Case { uint8_t last, x; };
    const Case cases[] = {{0, 0x50}, {0, 0x20}, {3, 0x40}, {4, 0x90}, {6, 0x10}, {1, 0x60}};
    int rejected = 0;
    for (const Case& c : cases)
        for (uint16_t seed : {uint16_t(0x1234), uint16_t(0x0F0F), uint16_t(0xBEEF), uint16_t(0x7A31)}) {
            SCOPED_TRACE(testing::Message() << std::hex << int(c.last) << " " << int(c.x) << " " << seed);
            Thrower m;
            m.fighting(9);
            m.set(kLocal30, c.last);
            m.at(0x30, c.x);
            m.rng(seed);
            gbx::Rng r{seed};
            uint8_t last = c.last, index;
            for (;;) {
                index = r.next() & 7;
                if (index == 7 || index == last) { rejected++; continue; }
                last = index;
                if (kTargets[index] == c.x) { rejected++; continue; }
                break;
            }
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.rng(), r.s);
            EXPECT_EQ(m.field(kLocal30), index);
            EXPECT_EQ(m.field(kLocal31), kTargets[index]);
            EXPECT_EQ(m.field(kState), 0x0A);
            const bool left = c.x >= kTargets[index];
            EXPECT_EQ(m.field(kDirection), left ? 3 : 1);
            EXPECT_EQ(m.field(kAngle), left ? 0x18 : 0x08);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(left ? 3 : 1)});
        }
    EXPECT_GT(rejected, 0);  // the draws again were exercised
    // The place it stands on, with every other index ruled out first.
    Thrower m;
    m.fighting(9);
    const uint16_t seed = gbx::Rng::find([](gbx::Rng& r) {
        const uint8_t a = r.next() & 7;
        const uint8_t b = r.next() & 7;
        return a == 0 && b == 3;
    });
    ASSERT_NE(seed, 0);
    m.rng(seed);
    m.set(kLocal30, 5);
    m.at(0x30, 0x50);  // index 0's place: drawn, stored, then rejected
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kLocal30), 3);
    EXPECT_EQ(m.field(kLocal31), 0x40);
}

// Each index's place, and every kind of draw again in one choice: 7, the
// last index, then the place it stands on.
TEST(BombThrower, EveryPlaceAndEveryRedraw) {
    for (uint8_t index = 0; index < 7; index++) {
        SCOPED_TRACE(int(index));
        const uint16_t seed = gbx::Rng::find([&](gbx::Rng& r) { return (r.next() & 7) == index; });
        Thrower m;
        m.fighting(9);
        m.set(kLocal30, uint8_t(index ^ 1));
        m.at(0x30, 0x90);
        m.rng(seed);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kLocal30), index);
        EXPECT_EQ(m.field(kLocal31), kTargets[index]);
    }
    // A seed whose draws are 7, the last index L, the index X of the place
    // it stands on, then one taken.
    uint16_t seed = 0;
    uint8_t last = 0, here = 0, taken = 0;
    for (uint8_t l = 0; l < 7 && !seed; l++)
        for (uint8_t x = 0; x < 7 && !seed; x++) {
            if (x == l) continue;
            seed = gbx::Rng::find([&](gbx::Rng& r) {
                const uint8_t a = r.next() & 7, b = r.next() & 7, c = r.next() & 7, d = r.next() & 7;
                taken = d;
                return a == 7 && b == l && c == x && d != 7 && d != x;
            });
            last = l;
            here = x;
        }
    ASSERT_NE(seed, 0);
    Thrower m;
    m.fighting(9);
    m.set(kLocal30, last);
    m.at(0x30, kTargets[here]);
    m.rng(seed);
    ASSERT_TRUE(m.step().ok);
    gbx::Rng r{seed};
    for (int i = 0; i < 4; i++) r.next();
    EXPECT_EQ(m.rng(), r.s);
    EXPECT_EQ(m.field(kLocal30), taken);
    EXPECT_EQ(m.field(kLocal31), kTargets[taken]);
    // The last index drawn twice running is refused both times.
    uint16_t twice = 0;
    uint8_t again = 0, next = 0;
    for (uint8_t l = 0; l < 7 && !twice; l++) {
        twice = gbx::Rng::find([&](gbx::Rng& g) {
            const uint8_t a = g.next() & 7, b = g.next() & 7, c = g.next() & 7;
            next = c;
            return a == l && b == l && c != 7 && c != l;
        });
        again = l;
    }
    ASSERT_NE(twice, 0);
    Thrower t;
    t.fighting(9);
    t.set(kLocal30, again);
    t.at(0x30, 0x90);
    t.rng(twice);
    ASSERT_TRUE(t.step().ok);
    EXPECT_EQ(t.field(kLocal30), next);
}

// Arrival within a pixel of the target, then the pause of the health left;
// elsewhere the walk goes on along the angle.
TEST(BombThrower, WalkArrivesWithinAPixel) {
    for (int dx = -2; dx <= 2; dx++)
        for (uint8_t health : {uint8_t(5), uint8_t(4), uint8_t(3), uint8_t(2), uint8_t(1)}) {
            SCOPED_TRACE(testing::Message() << dx << " " << int(health));
            Thrower m;
            m.fighting(0x0A, health);
            m.set(kLocal31, 0x40);
            m.at(0x30, uint8_t(0x40 + dx));
            m.set(kSpeed, 0);
            m.set(kAngle, 0x08);
            m.set(kDirection, 1);
            ASSERT_TRUE(m.step().ok);
            const bool there = dx >= -1 && dx <= 1;
            EXPECT_EQ(m.field(kState), there ? 0x0B : 0x0A);
            if (there) {
                EXPECT_EQ(m.field(kCounter), kPauses[health - 1]);
                EXPECT_EQ(m.field(kDirection), 0);
                EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
            } else {
                EXPECT_EQ(m.ticks(), 1);
            }
        }
    // Two pixels a frame to the right at speed 0x50.
    Thrower m;
    m.fighting(0x0A);
    m.set(kLocal31, 0x80);
    m.at(0x30, 0x20);
    m.set(kSpeed, 0x50);
    m.set(kAngle, 0x08);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kX), 0x22);
    EXPECT_EQ(m.field(kY), 0x30);
    // Arrival is judged after the frame's move, both ways.
    struct Move { uint8_t x, angle; bool there; };
    for (const Move& v : {Move{0x3D, 0x08, true}, Move{0x3C, 0x08, false}, Move{0x43, 0x18, true},
                          Move{0x44, 0x18, false}}) {
        SCOPED_TRACE(int(v.x));
        Thrower w;
        w.fighting(0x0A);
        w.set(kLocal31, 0x40);
        w.at(0x30, v.x);
        w.set(kSpeed, 0x50);
        w.set(kAngle, v.angle);
        ASSERT_TRUE(w.step().ok);
        EXPECT_EQ(w.field(kState), v.there ? 0x0B : 0x0A);
    }
}

// The pause ends in a bomb linked both ways; with no record free it is
// tried again on every frame.
TEST(BombThrower, PauseMakesABomb) {
    Thrower m;
    m.fighting(0x0B);
    m.set(kCounter, 2);
    m.set(kAngle, 0x18);
    m.at(0x30, 0x60);
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.ticks(), 1);
    for (int i = 0; i < 2; i++) {
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 0x0B);
        EXPECT_EQ(m.field(kCounter), 1);
    }
    m.write(secondary(0xD5), {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 0x0C);
    EXPECT_EQ(m.field(kDirection), 4);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
    EXPECT_EQ(m.sec(kId, 0xD5), 0x3F);
    EXPECT_EQ(m.sec(kRelated, 0xD5), 0x80);
    EXPECT_EQ(m.sec(kRelatedPage, 0xD5), kPage);
    EXPECT_EQ(m.field(kRelated2), 0xC0);
    EXPECT_EQ(m.field(kRelated2Page), 0xD5);
    EXPECT_EQ(m.sec(kAngle, 0xD5), 0x18);
    EXPECT_EQ(m.sec(kY, 0xD5), 0x30);
    EXPECT_EQ(m.sec(kX, 0xD5), 0x60);
}

// The lift frame by frame: the bomb held 8 below, then 10 and 18 above, at
// the foe's height; thrown at the fourth entry (once); the pause of the
// health left when the animation ends.
TEST(BombThrower, LiftAndThrow) {
    for (uint8_t health : {uint8_t(5), uint8_t(2)}) {
        SCOPED_TRACE(int(health));
        Thrower m;
        m.fighting(0x0B, health);
        m.set(kCounter, 1);
        m.at(0x40, 0x30);
        m.set(kZ, health == 5 ? 0xFC : 0xFF);
        ASSERT_TRUE(m.step().ok);
        ASSERT_EQ(m.field(kState), 0x0C);
        struct Hold { int frames; uint8_t y; };
        int frame = 0;
        for (const Hold& h : {Hold{0x17, 0x48}, Hold{8, 0x36}, Hold{4, 0x2E}}) {
            for (int i = 0; i < h.frames; i++, frame++) {
                SCOPED_TRACE(frame);
                m.write(secondary(kBombPage) + kY, {0, 0, 0, 0, 0});
                ASSERT_TRUE(m.step().ok);
                EXPECT_EQ(m.sec(kY, kBombPage), h.y);
                EXPECT_EQ(m.sec(kX, kBombPage), 0x30);
                EXPECT_EQ(m.sec(kZ, kBombPage), m.field(kZ));
                EXPECT_EQ(m.sec(kState, kBombPage), 0);
            }
        }
        m.write(secondary(kBombPage) + kY, {0, 0, 0, 0, 0});
        ASSERT_TRUE(m.step().ok);  // the throw
        EXPECT_EQ(m.field(kAnimParam), 0x80);
        EXPECT_EQ(m.sec(kState, kBombPage), 3);
        EXPECT_EQ(m.sec(kCollisionFlags, kBombPage), 0x80);
        EXPECT_EQ(m.sec(kY, kBombPage), 0);  // no longer placed
        m.write(secondary(kBombPage) + kState, {0x02});
        for (int i = 0; i < 0x1D; i++) ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.sec(kState, kBombPage), 2);  // thrown once only
        EXPECT_EQ(m.field(kState), 0x0C);
        ASSERT_TRUE(m.step().ok);  // the last entry
        EXPECT_EQ(m.field(kState), 0x0D);
        EXPECT_EQ(m.field(kCounter), kPauses[health - 1]);
        EXPECT_EQ(m.field(kDirection), 2);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        // The pause after it, ticked on every frame, back to a choice.
        m.set(kCounter, 2);
        m.set(kAnimCounter, 0x7F);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 0x0D);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.ticks(), 2);
    }
}

// Health 0 takes it out of the pass into the defeat from any state; while
// the controlled character cannot be touched nothing more happens.
TEST(BombThrower, DefeatWaitsForTheControlledCharacter) {
    for (uint8_t state : {uint8_t(0x0A), uint8_t(0x0C), uint8_t(0x0E)}) {
        Thrower m;
        m.fighting(state, 0);
        m.set(kSubState, 2);
        m.bomb(1);
        m.ready(false);
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.field(kState), 0x0E);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kCollisionFlags), 0x07);
        EXPECT_EQ(m.field(kHealth), 0);
        EXPECT_TRUE(m.animations().empty());
        EXPECT_EQ(m.sec(kState, kBombPage), 1);
    }
}

// Step 0 once it can: health 1 and the pose; only a held bomb (id 0x3F,
// state 1) is set off, which makes the defeat final.
TEST(BombThrower, DefeatSetsOffOnlyAHeldBomb) {
    struct Case { uint8_t id, state; bool final; };
    for (const Case& c : {Case{0x3F, 1, true}, Case{0x3F, 3, false}, Case{0x3F, 2, false},
                          Case{0x3F, 5, false}, Case{0x3E, 1, false}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.id) << " " << int(c.state));
        Thrower m;
        m.fighting(0x0C, 0);
        m.at(0x50, 0x44);
        m.bomb(c.state, c.id);
        m.write(secondary(kBombPage) + kY, {0x77});
        m.ready(true);
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCounter2), 0x3C);
        EXPECT_EQ(m.field(kHealth), 1);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{5});
        EXPECT_EQ(m.sec(kState, kBombPage), c.final ? 6 : c.state);
        EXPECT_EQ(m.sec(kY, kBombPage), c.final ? 0x40 : 0x77);
        EXPECT_EQ(m.field(kL33), c.final ? 1 : 0);
        EXPECT_EQ(m.read(kCutscene), c.final ? 1 : 0);
        EXPECT_EQ(m.read(kFreezeFlags), c.final ? 1 : 0);
    }
}

// After the second of the pose: a comeback (the text on the first only),
// or the wait for the set-off bomb's explosion.
TEST(BombThrower, ComebackOrFinalWait) {
    struct Case { uint8_t l33, l34; uint16_t text; };
    for (const Case& c : {Case{0, 0, 0x3F06}, Case{0, 1, 0}, Case{0, 2, 0x3F06}, Case{1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.l33) << " " << int(c.l34));
        Thrower m;
        m.fighting(0x0E, 1);
        m.set(kCollisionFlags, 0x07);
        m.set(kSubState, 1);
        m.set(kCounter2, 2);
        m.set(kL33, c.l33);
        m.set(kL34, c.l34);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kCounter2), 1);
        EXPECT_EQ(m.field(kState), 0x0E);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.text(), c.text);
        if (c.l33) {
            EXPECT_EQ(m.field(kState), 0x0E);
            EXPECT_EQ(m.field(kSubState), 2);
            EXPECT_EQ(m.field(kCollisionFlags), 0x07);
            continue;
        }
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCollisionFlags), 0x87);
        EXPECT_EQ(m.field(kL34), c.text ? c.l34 + 1 : c.l34);
    }
    // Step 2 waits for state 5 of the bomb.
    Thrower m;
    m.fighting(0x0E, 1);
    m.set(kSubState, 2);
    m.bomb(8);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 2);
    m.bomb(5);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kCounter2), 6);
}

// The six explosions, 15 frames apart from the first frame on, from the
// table's last entry down, each turning its top-row cell into tile 0xAC;
// then the end signal, and nothing more. A full scripted table holds the
// sequence; a full tile ring only loses the cell.
TEST(BombThrower, SixExplosionsAlongTheTopRow) {
    const uint8_t ys[6] = {0x06, 0x04, 0x08, 0x0A, 0x0C, 0x08};
    const uint8_t xs[6] = {0x5A, 0x24, 0x48, 0x60, 0x38, 0x78};
    Thrower m;
    m.fighting(0x0E, 1);
    m.set(kSubState, 3);
    m.set(kCounter, 1);
    m.set(kCounter2, 6);
    m.fill(0x40);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kCounter2), 6);
    for (int p = 0xD2; p < 0xE0; p++) m.write(uint16_t(p << 8 | 0x40), {0});
    m.write(kRingIndices, {0x05, 0x04});  // full: the first cell is lost
    std::vector<uint8_t> made;
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(i);
        if (i == 1) m.write(kRingIndices, {0, 0});
        ASSERT_TRUE(m.step().ok);
        const auto pages = m.scripted_pages(0x56);
        ASSERT_EQ(pages.size(), size_t(i + 1));
        const uint8_t p = pages.back();
        EXPECT_EQ(m.read(uint16_t(p << 8 | 0x4B)), ys[i]);
        EXPECT_EQ(m.read(uint16_t(p << 8 | 0x4D)), xs[i]);
        EXPECT_EQ(m.read(uint16_t(p << 8 | 0x42)), 0);
        EXPECT_EQ(m.read(uint16_t(kTileMap + (xs[i] >> 4))), i == 0 ? 0 : 0xAC);
        EXPECT_EQ(m.field(kCounter2), 5 - i);
        if (i < 5) {
            EXPECT_EQ(m.field(kCounter), 0x0F);
            EXPECT_EQ(m.read(kRoomVars), 0);
            for (int f = 0; f < 14; f++) ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.scripted_pages(0x56).size(), size_t(i + 1));
        }
    }
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.read(kRoomVars), 1);
    m.set(kAnimCounter, 0x7F);
    for (int f = 0; f < 20; f++) {
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.text(), 0);
    }
    EXPECT_EQ(m.scripted_pages(0x56).size(), 6u);
    EXPECT_EQ(m.ticks(), 0);
    EXPECT_EQ(m.field(kState), 0x0E);
}

// The runner reaches the handler in bank 0x0F with the status in A and C,
// Z for 0, the bank in B, the id in E and its address in HL.
TEST(BombThrower, RunnerDispatchesId7InBank0F) {
    for (uint8_t hit : {uint8_t(0x00), uint8_t(0x80)}) {
        Thrower m;
        m.fighting(1);
        m.set(kCollisionResult, hit);
        m.watch("func_0f_6d54");
        m.write(0xFFAD, {kPage});
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        m.sp(kStack);
        ASSERT_TRUE(m.call(0x2EE8).ok);
        const auto runs = m.calls_of("func_0f_6d54");
        ASSERT_EQ(runs.size(), 1u);
        const uint8_t status = hit ? 4 : 0;
        EXPECT_EQ(runs[0].a, status);
        EXPECT_EQ(runs[0].c, status);
        EXPECT_EQ(runs[0].z, status == 0);
        EXPECT_EQ(runs[0].b, 0x0F);
        EXPECT_EQ(runs[0].e, 0x07);
        EXPECT_EQ(runs[0].hl(), 0x6D54);
        EXPECT_EQ(runs[0].d, kPage);
        EXPECT_EQ(runs[0].rom_bank, 0x0F);
    }
}

// A draw of 7 is drawn again at once: nothing is written on the way, where
// the last draw left HL pointing.
TEST(BombThrower, DrawOfSevenWritesNothing) {
    const uint16_t seed = gbx::Rng::find([](gbx::Rng& r) {
        const uint16_t hl = uint16_t(3 * r.s);
        return (r.next() & 7) == 7 && hl >= 0xC800 && hl < 0xC900;
    });
    ASSERT_NE(seed, 0);
    Thrower m;
    m.fighting(9);
    m.set(kLocal30, 0);
    m.at(0x30, 0x50);
    m.write(0xC800, std::vector<uint8_t>(0x100, 0x5A));
    m.rng(seed);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.bytes(0xC800, 0x100), std::vector<uint8_t>(0x100, 0x5A));
}

// The held bomb's place does not depend on what the frame began with in C
// (a touch gives the status there).
TEST(BombThrower, HoldWithATouchFrame) {
    Thrower m;
    m.fighting(0x0C);
    m.at(0x40, 0x30);
    m.bomb(0);
    m.set(kCollisionResult, 0x10);
    ASSERT_TRUE(m.step(kHit).ok);
    EXPECT_EQ(m.sec(kY, kBombPage), 0x48);
    EXPECT_EQ(m.sec(kX, kBombPage), 0x30);
}

} // namespace
