// Id 0x02, the chain-ball boss: the statuses, the defeat start and the phase
// change; the set-up and the entrance; the first phase's pause, chase,
// wind-up, throw, choice and jump; the second phase's landing, interlude,
// choice and shots; and the special screen's floating figure. Id 0x00 is a
// single return.
#include "bank0f_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x5835, kIdZero = 0x5834;
constexpr uint8_t kBall = 0xD6;
constexpr uint16_t kCutsceneActive = 0xCC02, kSaveVariant = 0xCC01, kPlayerDefeated = 0xCC34;
constexpr uint16_t kPlayerAirborne = 0xCC77, kFreezeFlags = 0xCCA4, kShake = 0xCD18, kGfxLoad = 0xCC17;
constexpr uint16_t kCameraHold = 0xCFCF, kScreenPhase = 0xCFC8, kFadeKind = 0xC4AB, kCameraY = 0xFFA8;
constexpr uint16_t kBgOrigin = 0xCD08, kTextPosition = 0xCBAC, kTextFlags = 0xCBAE;
constexpr Field kSpeedZ = Field(0x14), kAnimParam = Field(0x21), kDamage = Field(0x28), kInvincible = Field(0x2B),
                kLocal32 = Field(0x32);

struct Boss : RecordMachine {
    explicit Boss(uint8_t sub_id) : RecordMachine(gbx_test_image(), 0x02, sub_id, kPage, 0x0F) {
        watch("func_184b");
        watch("func_04e7");
        put_rom(0x01, uint16_t(0x6290 + 2 * 0x89), {0x00, 0x7F});
        put_rom(0x01, 0x7F00, {0x00, 0x00, 0x40});
        watch("func_24a7");
        player(0xA0, 0x30);
    }
    gbx::Result step(uint8_t status = kRun) {
        write(kFrameTick, {++tick_});
        return frame(kHandler, status);
    }
    // The ball: a secondary record linked both ways.
    void ball(uint8_t state, uint8_t sub_state = 0) {
        write(secondary(kBall), {1, 0x47, 1, 0, state, sub_state});
        write(uint16_t(secondary(kBall) + kRelated), {0x80, kPage});
        write(uint16_t(hittable(kPage) + kRelated2), {0xC0, kBall});
    }
    uint8_t ball_field(Field f) const { return sec(f, kBall); }
    void put_ball(Field f, uint8_t v) { write(uint16_t(secondary(kBall) + f), {v}); }
    void fighting(uint8_t sub_id, uint8_t state, uint8_t sub_state, uint8_t counter) {
        set(kSubId, sub_id);
        set(kState, state);
        set(kSubState, sub_state);
        set(kCounter, counter);
        set(kCollisionFlags, 0x82);
        set(kHealth, 0x50);
        set(kSpeed, 0x0F);
        set(kDrawFlags, 0x83);
    }
    std::vector<uint16_t> texts() {
        std::vector<uint16_t> out;
        for (const auto& c : calls_of("func_184b")) out.push_back(uint16_t(c.b << 8 | c.c));
        return out;
    }
    std::vector<uint8_t> secondaries(uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++)
            if (read(secondary(uint8_t(p))) && sec(kId, uint8_t(p)) == id) out.push_back(uint8_t(p));
        return out;
    }
    uint8_t tick_ = 0;
};

using Sounds = std::vector<uint8_t>;

TEST(ChainBallBoss, IdZeroDoesNothing) {
    Boss m(0);
    m.write(hittable(kPage) + 1, {0x00});
    ASSERT_TRUE(m.frame(kIdZero).ok);
    EXPECT_EQ(m.field(kState), 0);
    EXPECT_TRUE(m.sounds().empty());
}

// States 1-7 return at once, in every variant.
TEST(ChainBallBoss, StatesBelowEightReturn) {
    // With a ball linked too, and 3 in every byte a stray read could take.
    for (bool ball : {false, true})
    for (uint8_t sub_id : {uint8_t(0), uint8_t(2)})
        for (uint8_t state = 1; state < 8; state++) {
            SCOPED_TRACE(testing::Message() << int(sub_id) << " " << int(state) << " " << ball);
            Boss m(sub_id);
            m.set(kState, state);
            m.set(kCounter, 5);
            if (ball) {
                m.ball(5);
                m.put_ball(kAngle, 3);
                m.write(uint16_t(hittable(kBall) + kSubState), {3});
            }
            ASSERT_TRUE(m.step().ok);
            if (ball) {
                EXPECT_EQ(m.ball_field(kState), 5);
            }
            EXPECT_EQ(m.field(kState), state);
            EXPECT_EQ(m.field(kCounter), 5);
            EXPECT_EQ(m.ticks(), 0);
            EXPECT_TRUE(m.sounds().empty());
        }
}

// Frozen returns; hit or knocked back runs the state (a pause counting
// down) and, in the first phase below 0x28 health, changes the phase first.
TEST(ChainBallBoss, StatusesAndPhaseChange) {
    struct Case { uint8_t status, sub_id, health; uint8_t counter, sub_id_after, state_after; Sounds sounds; };
    for (const Case& c : {Case{kFrozen, 0, 0x20, 5, 0, 10, {}}, Case{1, 0, 0x20, 5, 0, 10, {}},
                          Case{kRun, 0, 0x20, 4, 0, 10, {}}, Case{kKnockedBack, 0, 0x28, 4, 0, 10, {}},
                          Case{kHit, 1, 0x10, 4, 1, 10, {}}, Case{kHit, 0, 0x27, 5, 1, 9, {0x67}},
                          Case{kKnockedBack, 0, 0x00, 5, 1, 9, {0x67}}}) {
        SCOPED_TRACE(testing::Message() << int(c.status) << " " << int(c.sub_id) << " " << int(c.health));
        Boss m(c.sub_id);
        m.fighting(c.sub_id, 10, 0, 5);
        m.set(kHealth, c.health);
        m.ball(5);
        m.put_ball(kCollisionFlags, 0x81);
        m.put_ball(kDrawFlags, 0x82);
        m.write(kShake, {9, 9});
        ASSERT_TRUE(m.step(c.status).ok);
        EXPECT_EQ(m.field(kSubId), c.sub_id_after);
        EXPECT_EQ(m.field(kState), c.state_after);
        EXPECT_EQ(m.sounds(), c.sounds);
        if (c.state_after == 9) {
            // The change and the landing of the second phase in one frame.
            EXPECT_EQ(m.field(kCollisionFlags), 0x02);
            EXPECT_EQ(m.ball_field(kState), 8);
            EXPECT_EQ(m.ball_field(kCollisionFlags), 0x01);
            EXPECT_EQ(m.ball_field(kDrawFlags), 0x02);
            EXPECT_EQ(m.field(kLocal30), 0xFF);
            EXPECT_EQ(m.field(kLocal31), 0xFF);
            EXPECT_EQ(m.read(kShake), 0);
            EXPECT_EQ(m.read(kShake + 1), 0);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
        } else {
            EXPECT_EQ(m.field(kCounter), c.counter);
            EXPECT_EQ(m.ball_field(kState), 5);
        }
    }
}

// A hit below 0x28 while state 0 or 8 still waits for a free record, so
// no chain set and no ball exist yet: the phase changes as ever, and no
// ball is stowed through the link that is still 0 (page 0, the cartridge's
// registers). A ball on the lowest page, where the set puts it when the
// records are free, is stowed. The second phase makes no set, so the link
// stays 0: on through the interlude, the pause and a whole chase with the
// character in front (the wind-up reads the byte at 0x0009, RST 00's, and
// never starts), whose end stows no ball either and makes the choice.
TEST(ChainBallBoss, PhaseChangeBeforeTheChainSet) {
    for (uint8_t state : {0, 8, 10}) {
        SCOPED_TRACE(int(state));
        Boss m(0);
        m.set(kState, state);
        m.set(kHealth, 0x20);
        m.set(kCollisionFlags, 0x82);
        if (state == 10) {
            m.write(secondary(0xD0), {1, 0x47, 1, 0, 5, 0});
            m.write(uint16_t(secondary(0xD0) + kCollisionFlags), {0x81});
            m.write(uint16_t(secondary(0xD0) + kDrawFlags), {0x82});
            m.write(uint16_t(hittable(kPage) + kRelated2), {0xC0, 0xD0});
        } else {
            m.fill(0xC0);
        }
        m.gbx::Machine::set([](GBContext* x) { x->ram_enabled = 1; });
        const uint8_t ram_bank = m.translated()->ram_bank;
        ASSERT_TRUE(m.step(kHit).ok);
        EXPECT_EQ(m.field(kSubId), 1);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCollisionFlags), 0x02);
        EXPECT_EQ(m.sounds(), Sounds{0x67});
        if (state == 10) {
            EXPECT_EQ(m.sec(kState, 0xD0), 8);
            EXPECT_EQ(m.sec(kCollisionFlags, 0xD0), 0x01);
            EXPECT_EQ(m.sec(kDrawFlags, 0xD0), 0x02);
        }
        EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
        EXPECT_EQ(m.translated()->ram_bank, ram_bank);
        if (state == 10) continue;
        m.write(secondary(0xD4), {1, 0x4F, 0, 0, 2});  // the maker
        m.write(uint16_t(hittable(kPage) + kRelated), {0xC0, 0xD4});
        m.player(0x70, 0x50);  // in front of the record, which stands still
        for (int frames = 0; m.field(kState) != 11 || m.field(kCounter) != 1; frames++) {
            ASSERT_LT(frames, 400);
            ASSERT_TRUE(m.step().ok);
            ASSERT_EQ(m.translated()->ram_enabled, 1) << "frame " << frames << " state " << int(m.field(kState));
            ASSERT_EQ(m.translated()->ram_bank, ram_bank);
            if (m.field(kState) == 11) {
                ASSERT_EQ(m.field(kSubState), 0);
            }
        }
        EXPECT_EQ(m.field(kCounter2), 0);  // in front all the while
        ASSERT_TRUE(m.step().ok);          // the chase's end
        EXPECT_EQ(m.translated()->ram_enabled, 1) << "the chase's end writes no cartridge register";
        EXPECT_EQ(m.translated()->ram_bank, ram_bank);
        EXPECT_NE(m.field(kState), 11);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kSubId), 1);
    }
}

// The phase change in the air: the second phase's first state lets the
// record fall with gravity 0x20 and lands without shake or debris.
TEST(ChainBallBoss, PhaseChangeInTheAir) {
    Boss m(0);
    m.fighting(0, 12, 1, 0);
    m.set(kHealth, 0x20);
    m.ball(3);
    m.set(kZ, 0xF0);
    m.write(hittable(kPage) + kSpeedZ, {0x00, 0xFF});
    ASSERT_TRUE(m.step(kHit).ok);
    EXPECT_EQ(m.field(kState), 8);
    int frames = 1;
    while (m.field(kState) == 8 && frames < 100) {
        ASSERT_TRUE(m.step().ok);
        frames++;
    }
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kSubState), 0);
    // The fall under gravity 0x20 from z -16 at -1 pixel a frame.
    int z = 0xF000, speed = -0x100, expected = 1;
    for (z += speed; z >= 0x8000 && z < 0x10000; z += speed) {
        speed += 0x20;
        expected++;
        z &= 0xFFFF;
    }
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_TRUE(m.secondaries(0x48).empty());
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
}

// The defeat start: sound 0xF0 while collisions are on, and with the
// character free the record takes the cutscene itself; otherwise the shared
// defeat step starts the flicker on its own.
TEST(ChainBallBoss, DefeatStart) {
    struct Case { bool free; uint8_t collision; uint8_t local_32; Sounds sounds; uint8_t disable, cutscene, local_32_after; };
    for (const Case& c : {Case{true, 0x82, 0, {0xF0, 0x67}, 0xFF, 0xFF, 1},
                          Case{false, 0x82, 0, {0xF0, 0x67}, 1, 0, 0},
                          Case{true, 0x00, 1, {}, 0, 0, 1}, Case{true, 0x02, 0, {0xF0, 0x67}, 0xFF, 0xFF, 1},
                          Case{true, 0x80, 0, {0xF0, 0x67}, 0xFF, 0xFF, 1}}) {
        SCOPED_TRACE(testing::Message() << c.free << " " << int(c.collision) << " " << int(c.local_32));
        Boss m(0);
        m.fighting(0, 11, 0, 0x40);
        m.set(kCollisionFlags, c.collision);
        m.set(kLocal32, c.local_32);
        m.write(kController + kCollisionFlags, {uint8_t(c.free ? 0x80 : 0x00)});
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.sounds(), c.sounds);
        EXPECT_EQ(m.read(kInteractionDisable), c.disable);
        EXPECT_EQ(m.read(kCutsceneActive), c.cutscene);
        EXPECT_EQ(m.field(kLocal32), c.local_32_after);
        EXPECT_EQ(m.field(kCollisionFlags), 0);
        EXPECT_EQ(m.field(kCounter), c.collision ? 0x77 : 0x3F);
        EXPECT_EQ(m.field(kState), 11);
    }
}

// The set-up: a shadow, the boss start with palette header 0x89, the slow
// speed; no free secondary record leaves it at state 0.
TEST(ChainBallBoss, SetUp) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Boss m(0);
        if (full) m.fill(0xC0);
        ASSERT_TRUE(m.step().ok);
        if (full) {
            EXPECT_EQ(m.field(kState), 0);
            EXPECT_TRUE(m.calls_of("func_04e7").empty());
            continue;
        }
        const auto shadows = m.secondaries(7);
        ASSERT_EQ(shadows.size(), 1u);
        EXPECT_EQ(m.sec(kSubId, shadows[0]), 2);
        EXPECT_EQ(m.sec(kParam, shadows[0]), 0x10);
        EXPECT_EQ(m.sec(kRelatedPage, shadows[0]), kPage);
        // The boss start: graphics 2, palette header 0x89, the hold and
        // sound 0xF0.
        ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
        EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x89);
        EXPECT_EQ(m.read(kGfxRequest), 2);
        EXPECT_EQ(m.read(kHoldCounter) & 0x80, 0x80);
        EXPECT_EQ(m.sounds(), Sounds{0xF0});
        EXPECT_EQ(m.read(kGfxLoad), 1);
        EXPECT_EQ(m.field(kSpeed), 0x0A);
        EXPECT_EQ(m.field(kState), 8);
    }
}

// The start after set-ups tried again for want of a free record: once the
// room's last shutter has ended the hold (0, or a bit 7 that no shutter
// counts), it leaves the hold at 0; while a shutter counts it holds as
// ever, and so does a set-up that found its record at once.
TEST(ChainBallBoss, StartAfterARetry) {
    struct Case { int tries; uint8_t hold, after; };
    for (const Case& c : {Case{0, 0x00, 0x80}, Case{1, 0x00, 0x00}, Case{2, 0x80, 0x00}, Case{1, 0x01, 0x81}}) {
        SCOPED_TRACE(testing::Message() << c.tries << " tries, hold " << int(c.hold));
        Boss m(0);
        m.fill(0xC0);
        for (int i = 0; i < c.tries; i++) {
            ASSERT_TRUE(m.step().ok);
            ASSERT_EQ(m.field(kState), 0);
        }
        m.write(secondary(0xD5), {0});
        m.write(kHoldCounter, {c.hold});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.read(kHoldCounter), c.after);
        EXPECT_EQ(m.read(kGfxRequest), 2);
        EXPECT_EQ(m.sounds(), Sounds{0xF0});
        EXPECT_EQ(m.secondaries(7), std::vector<uint8_t>{0xD5});
    }
}

// State 8 makes the chain-ball set (retried while no record is free) and
// puts the record at the top of the room facing down.
TEST(ChainBallBoss, ChainSetAndPlace) {
    Boss m(0);
    m.set(kState, 8);
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 8);
    m.write(secondary(0xD9), {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.sec(kId, 0xD9), 0x47);
    EXPECT_EQ(m.sec(kY, 0xD9), 0x60);  // the position before the move
    EXPECT_EQ(m.field(kRelated2Page), 0xD9);
    EXPECT_EQ(m.sec(kRelatedPage, 0xD9), kPage);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.field(kY), 0x18);
    EXPECT_EQ(m.field(kX), 0x78);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
}

// The entrance: wait for the ball, 30 frames, 192 steps down to 0x48 with a
// step sound on frame_tick multiples of 32, 7 frames, the text box; after
// it the fight music, the ball's swing and the pause.
TEST(ChainBallBoss, Entrance) {
    for (uint8_t variant : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(variant));
        Boss m(0);
        m.write(kSaveVariant, {variant});
        m.set(kState, 9);
        m.set(kSpeed, 0x0A);
        m.set(kAngle, 0x10);
        m.at(0x18, 0x78);
        m.ball(0, 3);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 0);
        m.put_ball(kSubState, 4);
        int frames = 0, steps = 0, hums = 0;
        while (m.texts().empty() && frames < 400) {
            const uint16_t y = m.word(hittable(kPage) + kYFraction);
            ASSERT_TRUE(m.step().ok);
            frames++;
            if (m.word(hittable(kPage) + kYFraction) != y) steps++;
            const Sounds s = m.sounds();
            if (!s.empty()) {
                hums++;
                EXPECT_EQ(s.back(), 0x70);
                EXPECT_EQ(m.read(kFrameTick) & 0x1F, 0);
                m.write(kSoundIndex, {0xA0});
            }
        }
        // The 30th frame of the wait is the first step; the box comes 7
        // frames after the arrival.
        EXPECT_EQ(frames, 29 + 192 + 7);
        EXPECT_EQ(steps, 192);
        EXPECT_EQ(hums, 6);
        EXPECT_EQ(m.field(kY), 0x48);
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{uint16_t(variant ? 0x5020 : 0x501C)});
        EXPECT_EQ(m.field(kSubState), 3);
        m.write(0xCBA0, {0});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSpeed), 0x0F);
        EXPECT_EQ(m.read(kMusicPlaying), 0x2E);
        EXPECT_EQ(m.sounds(), Sounds{0x2E});
        EXPECT_EQ(m.ball_field(kState), 1);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kCounter), 0x2D);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
    }
}

// The pause: 45 frames without a tick, then the chase with one tick.
TEST(ChainBallBoss, Pause) {
    Boss m(0);
    m.fighting(0, 10, 0, 0x2D);
    m.ball(1);
    for (int i = 0; i < 44; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.ticks(), 0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kCounter), 0xB4);
    EXPECT_EQ(m.field(kCounter2), 0x0A);
    EXPECT_EQ(m.ticks(), 1);
}

TEST(ChainBallBoss, InFrontTest) {
    struct Case { uint8_t py, px; bool in_front; };
    for (const Case& c : {Case{0x40, 0x50, true}, Case{0x6F, 0x50, true}, Case{0x70, 0x50, false},
                          Case{0x3F, 0x50, false}, Case{0x50, 0x40, true}, Case{0x50, 0x60, true},
                          Case{0x50, 0x3F, false}, Case{0x50, 0x61, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.py) << " " << int(c.px));
        Boss m(0);
        m.at(0x40, 0x50);
        m.player(c.py, c.px);
        m.sp(kStack);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(0x5C3B).ok);
        EXPECT_EQ(m.translated()->f_c, c.in_front);
    }
}

// The chase's aim: 24 pixels above the character, 0x10 when that leaves
// the room's top band.
TEST(ChainBallBoss, ChaseAim) {
    struct Case { uint8_t py, aim_y; };
    for (const Case& c : {Case{0x60, 0x48}, Case{0x18, 0x00}, Case{0x17, 0x10}, Case{0xAF, 0x97}, Case{0xB0, 0x10}}) {
        SCOPED_TRACE(int(c.py));
        Boss m(0);
        m.at(0x50, 0x50);
        m.player(c.py, 0x90);
        m.sp(kStack);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        m.set(kCounter, 0x33);
        m.rng(0x1234);
        ASSERT_TRUE(m.call(0x5C4E).ok);
        EXPECT_EQ(m.field(kCounter), 0x33);
        EXPECT_EQ(m.rng(), 0x1234);
        Boss r(0);
        r.at(0x50, 0x50);
        r.sp(kStack);
        r.regs(0, c.aim_y, 0x90, kPage, 0, 0, 0);
        ASSERT_TRUE(r.call(0x1E62).ok);
        EXPECT_EQ(m.field(kAngle), r.translated()->a);
    }
}

// The chase with the character in front: standing, two ticks a frame, the
// wind-up on the 10th frame when the ball is at angles 0x0E-0x14; outside
// the front counter2 starts again and the record walks.
TEST(ChainBallBoss, ChaseAndWindUp) {
    struct Case { uint8_t ball_angle; bool winds_up; };
    for (const Case& c : {Case{0x0E, true}, Case{0x14, true}, Case{0x0D, false}, Case{0x15, false}}) {
        SCOPED_TRACE(int(c.ball_angle));
        Boss m(0);
        m.fighting(0, 11, 0, 0xB4);
        m.set(kCounter2, 0x0A);
        m.ball(3);
        m.put_ball(kAngle, c.ball_angle);
        m.at(0x40, 0x50);
        m.player(0x60, 0x50);
        for (int i = 0; i < 9; i++) ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.ticks(), 18);
        EXPECT_EQ(m.field(kY), 0x40);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.ball_field(kState), c.winds_up ? 4 : 3);
        EXPECT_EQ(m.field(kSubState), c.winds_up ? 1 : 0);
        EXPECT_EQ(m.animations(), c.winds_up ? std::vector<uint8_t>{5} : std::vector<uint8_t>{});
        EXPECT_EQ(m.ticks(), c.winds_up ? 0 : 20);  // the wind-up starts animation 5 afresh
    }
    // Out of the front: counter2 back to 10, a walk toward the aim.
    Boss m(0);
    m.fighting(0, 11, 0, 0xB4);
    m.set(kCounter2, 3);
    m.ball(3);
    m.at(0x40, 0x50);
    m.player(0x20, 0x50);
    m.set(kAngle, 0x00);
    m.write(kFrameTick, {7});
    m.tick_ = 7;
    ASSERT_TRUE(m.step().ok);  // frame_tick 8: a new aim
    EXPECT_EQ(m.field(kCounter2), 0x0A);
    EXPECT_EQ(m.field(kAngle), 0x00);
    EXPECT_LT(m.field(kY), 0x40);
    EXPECT_EQ(m.ticks(), 1);
    // Between the aims the angle stays.
    m.player(0x20, 0x90);
    ASSERT_TRUE(m.step().ok);  // frame_tick 9
    EXPECT_EQ(m.field(kAngle), 0x00);
    for (int i = 0; i < 7; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_NE(m.field(kAngle), 0x00);
}

// The chase's time out: the ball stowed wherever it is, then the choice.
TEST(ChainBallBoss, ChaseEndsAndChoice) {
    struct Case { uint8_t random; uint8_t state, counter; uint8_t animation; };
    for (const Case& c : {Case{0x8B, 10, 0x2D, 2}, Case{0x8C, 12, 0x10, 4}, Case{0x00, 10, 0x2D, 2},
                          Case{0xFF, 12, 0x10, 4}}) {
        SCOPED_TRACE(int(c.random));
        Boss m(0);
        m.fighting(0, 11, 0, 1);
        m.ball(5);
        m.put_ball(kCollisionFlags, 0x81);
        m.put_ball(kDrawFlags, 0x82);
        const uint16_t s = Rng::find([&](Rng& r) { return r.next() == c.random; });
        m.rng(s);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.ball_field(kState), 8);
        EXPECT_EQ(m.ball_field(kCollisionFlags), 0x01);
        EXPECT_EQ(m.ball_field(kDrawFlags), 0x02);
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kCounter), c.counter);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{c.animation});
    }
}

// The throw at ball angle 3, and the wait for the ball to come back.
TEST(ChainBallBoss, Throw) {
    Boss m(0);
    m.fighting(0, 11, 1, 0x50);
    m.ball(4);
    m.put_ball(kAngle, 2);
    m.at(0xF0, 0xFC);  // both sums wrap
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.ball_field(kState), 4);
    m.put_ball(kAngle, 3);
    m.put_ball(kCounter, 9);
    m.put_ball(kCollisionFlags, 0x81);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.ball_field(kState), 5);
    EXPECT_EQ(m.ball_field(kDamage), 0xF8);
    EXPECT_EQ(m.ball_field(kAngle), 0x0E);
    EXPECT_EQ(m.ball_field(kCounter), 0);
    EXPECT_EQ(m.ball_field(kY), 0xE0);
    EXPECT_EQ(m.ball_field(kLocal30), 0x01);
    EXPECT_EQ(m.ball_field(kX), 0x04);
    EXPECT_EQ(m.ball_field(kLocal31), 0xFD);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 11);
    m.put_ball(kCollisionFlags, 0x01);
    m.rng(Rng::find([](Rng& r) { return r.next() < 0x8C; }));
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.ball_field(kState), 5);  // only a timed-out chase stows it
}

// The jump: 16 frames of crouch, the take-off, the landing on the 37th
// frame of flight with a shake, debris and the rest; then the pause.
TEST(ChainBallBoss, Jump) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Boss m(0);
        m.fighting(0, 12, 0, 0x10);
        m.ball(8);
        for (int i = 0; i < 15; i++) ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.word(hittable(kPage) + kSpeedZ), 0xFDC0);
        EXPECT_EQ(m.sounds(), Sounds{0x81});
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        if (full) {
            m.fill(0xC0);
            m.write(0xC0C0, std::vector<uint8_t>(0x10, 0x5A));
        }
        int flight = 0;
        while (m.field(kSubState) == 1 && flight < 100) {
            ASSERT_TRUE(m.step().ok);
            flight++;
        }
        EXPECT_EQ(flight, 37);
        EXPECT_EQ(m.field(kCounter), 0xB4);
        EXPECT_EQ(m.read(kShake), 0xB4);
        EXPECT_EQ(m.read(kShake + 1), 0xB4);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.secondaries(0x48).size(), full ? 0u : 1u);
        if (full) {
            EXPECT_EQ(m.bytes(0xC0C0, 0x10), std::vector<uint8_t>(0x10, 0x5A));
        }
        EXPECT_EQ(m.ticks(), 0);
        for (int i = 0; i < 0xB3; i++) ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 12);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kCounter), 0x2D);
    }
}

// The second phase's interlude: it waits for the flashing and for a live
// character, opens its box, brings the maker down beside it, and after 100
// frames is hittable again with the character free.
TEST(ChainBallBoss, Interlude) {
    Boss m(1);
    m.fighting(1, 9, 0, 0);
    m.set(kCollisionFlags, 0x02);
    m.at(0x48, 0x78);
    m.set(kZ, 0);
    m.set(kLocal30, 0xFF);
    m.set(kLocal31, 0xFF);
    m.set(kInvincible, 3);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 0);
    m.set(kInvincible, 0);
    m.write(kPlayerDefeated, {1});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 0);
    m.write(kPlayerDefeated, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x501D});
    EXPECT_EQ(m.read(kFreezeFlags), 1);
    EXPECT_EQ(m.read(kInteractionDisable), 1);
    EXPECT_EQ(m.field(kSubState), 1);
    // The maker on another page, linked by related_object.
    m.write(secondary(0xD4), {1, 0x4F, 0, 0, 2});
    m.write(uint16_t(hittable(kPage) + kRelated), {0xC0, 0xD4});
    m.write(kCameraY, {0x10});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter), 0x64);
    EXPECT_EQ(m.sec(kY, 0xD4), 0x60);
    EXPECT_EQ(m.sec(kX, 0xD4), 0x70);
    EXPECT_EQ(m.sec(kZ, 0xD4), 0xA0);  // 0x10 - 0x60 - 0x10
    EXPECT_EQ(m.sec(kDrawFlags, 0xD4), 0x81);
    EXPECT_EQ(m.sec(kState, 0xD4), 3);
    for (int i = 0; i < 99; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags), 0x02);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCollisionFlags), 0x82);
    EXPECT_EQ(m.read(kFreezeFlags), 0);
    EXPECT_EQ(m.read(kInteractionDisable), 0);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter), 0x2D);
    EXPECT_EQ(m.field(kLocal30), 0xFF);  // the history after the landing
    EXPECT_EQ(m.field(kLocal31), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
}

// The second phase's choice: equal kinds force the jump; else a random bit
// picks the pause (kind 0) or the walk with shots (kind 2, its walking time
// from a second number; a time of 1 starts no animation).
TEST(ChainBallBoss, SecondPhaseChoice) {
    struct Case { uint8_t l30, l31; int bit, walk; uint8_t state, counter, h30, h31; std::vector<uint8_t> anims; };
    for (const Case& c : {Case{0, 0, -1, 0, 12, 0x10, 0, 1, {4}}, Case{2, 2, -1, 0, 12, 0x10, 2, 1, {4}},
                          Case{0xFF, 0, 1, 0, 10, 0x2D, 0, 0, {2}}, Case{1, 0, 0, 2, 13, 0x3C, 0, 2, {0}},
                          Case{0, 2, 0, 0, 13, 0x01, 2, 2, {}}, Case{2, 0, 0, 3, 13, 0x5A, 0, 2, {0}}}) {
        SCOPED_TRACE(testing::Message() << int(c.l30) << " " << int(c.l31) << " " << c.bit << " " << c.walk);
        Boss m(1);
        m.fighting(1, 13, 2, 0);
        m.set(kLocal30, c.l30);
        m.set(kLocal31, c.l31);
        if (c.bit >= 0)
            m.rng(Rng::find([&](Rng& r) { return (r.next() & 1) == c.bit && (r.next() & 3) == c.walk; }));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kCounter), c.counter);
        EXPECT_EQ(m.field(kLocal30), c.h30);
        EXPECT_EQ(m.field(kLocal31), c.h31);
        EXPECT_EQ(m.animations(), c.anims);
    }
}

// The second phase's chase by sub_state: its time out stows the ball and
// makes the choice at once; the wind-up is the first phase's; the wait for
// the ball ends in the choice too.
TEST(ChainBallBoss, SecondPhaseChase) {
    struct Case { uint8_t sub_state, counter, ball_state, ball_collision; uint8_t state, ball_state_after; };
    for (const Case& c : {Case{0, 1, 5, 0x81, 12, 8}, Case{0, 9, 1, 0x81, 11, 1}, Case{1, 9, 4, 0x81, 11, 5},
                          Case{2, 9, 7, 0x81, 11, 7}, Case{2, 9, 8, 0x01, 12, 8}}) {
        SCOPED_TRACE(testing::Message() << int(c.sub_state) << " " << int(c.counter));
        Boss m(1);
        m.fighting(1, 11, c.sub_state, c.counter);
        m.ball(c.ball_state);
        m.put_ball(kAngle, 3);
        m.put_ball(kCollisionFlags, c.ball_collision);
        m.put_ball(kDrawFlags, 0x82);
        m.at(0x40, 0x50);
        m.player(0x20, 0x50);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.ball_field(kState), c.ball_state_after);
        if (c.state == 12) {
            EXPECT_EQ(m.field(kSubState), 0);
            EXPECT_EQ(m.field(kCounter), 0x10);
            EXPECT_EQ(m.field(kLocal31), 1);
            EXPECT_EQ(m.ball_field(kCollisionFlags), 0x01);
            if (c.sub_state == 0) { EXPECT_EQ(m.ball_field(kDrawFlags), 0x02); }
        } else if (c.sub_state == 0) {
            EXPECT_EQ(m.field(kCounter), c.counter - 1);
            EXPECT_EQ(m.field(kCounter2), 0x0A);
        } else if (c.sub_state == 1) {
            EXPECT_EQ(m.field(kSubState), 2);
            EXPECT_EQ(m.ball_field(kAngle), 0x0E);
        }
    }
}

// The rest after a jump of the second phase ends in kind 0.
TEST(ChainBallBoss, SecondPhaseRest) {
    Boss m(1);
    m.fighting(1, 12, 2, 2);
    m.set(kLocal30, 2);
    m.set(kLocal31, 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCounter), 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter), 0x2D);
    EXPECT_EQ(m.field(kLocal30), 1);
    EXPECT_EQ(m.field(kLocal31), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
}

// Kind 2: the walk straight at the character, then three shots 45 frames
// apart (a shot without a free record is lost), then the choice.
TEST(ChainBallBoss, WalkAndShots) {
    Boss m(1);
    m.fighting(1, 13, 0, 3);
    m.at(0x40, 0x50);
    m.player(0x80, 0x50);
    m.set(kAngle, 0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.word(hittable(kPage) + kYFraction), 0x4060);  // 0.375 pixel down
    EXPECT_EQ(m.ticks(), 1);
    ASSERT_TRUE(m.step().ok);
    ASSERT_TRUE(m.step().ok);  // the walking time is out
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kCounter2), 4);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
    const uint8_t y = m.field(kY);
    ASSERT_TRUE(m.step().ok);
    auto shots = m.secondaries(0x49);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(m.sec(kY, shots[0]), uint8_t(y + 0x19));
    EXPECT_EQ(m.sec(kX, shots[0]), 0x49);
    EXPECT_EQ(m.field(kCounter), 0x2D);
    EXPECT_EQ(m.field(kCounter2), 3);
    m.fill(0xC0);
    m.write(0xC0C0, std::vector<uint8_t>(0x10, 0x5A));
    for (int i = 0; i < 45; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter2), 2);  // the second shot lost
    EXPECT_EQ(m.bytes(0xC0C0, 0x10), std::vector<uint8_t>(0x10, 0x5A));
    EXPECT_EQ(m.secondaries(0x49).size(), 1u);
    EXPECT_EQ(m.ticks(), 0);  // no tick between the shots
    for (int p = 0xD0; p < 0xE0; p++)
        if (m.sec(kId, uint8_t(p)) == 0) m.write(secondary(uint8_t(p)), {0});
    for (int i = 0; i < 45; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.secondaries(0x49).size(), 2u);
    EXPECT_EQ(m.field(kSubState), 1);
    for (int i = 0; i < 45; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.secondaries(0x49).size(), 2u);
    ASSERT_TRUE(m.step().ok);
    EXPECT_NE(m.field(kState), 13);  // the choice
}

// The special screen's figure: hidden until the character lands, the
// appearance effect (retried while no record is free), visible when its
// animation ends, floating for 90 frames, the box, the fade, and gone.
TEST(ChainBallBoss, SpecialScreenFigure) {
    Boss m(2);
    m.watch("func_3144");
    m.write(0xD200, {1, 0x22});
    ASSERT_TRUE(m.step().ok);
    ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
    EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x89);
    EXPECT_EQ(m.read(kCameraHold), 1);
    EXPECT_EQ(m.read(kInteractionDisable), 1);
    EXPECT_EQ(m.field(kSpeed), 1);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.sounds(), Sounds{0x53});
    m.write(kPlayerAirborne, {1});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.read(kCameraHold), 1);
    m.write(kPlayerAirborne, {0});
    m.fill(0x40);
    m.at(0x20, 0x20);
    m.write(uint16_t(hittable(kPage) + kXFraction), {0x33});
    m.write(uint16_t(hittable(kPage) + kX + 1), {0x44});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.field(kXFraction), 0x33);
    EXPECT_EQ(m.read(uint16_t(hittable(kPage) + kX + 1)), 0x44);
    EXPECT_EQ(m.read(0xD200), 1);
    EXPECT_EQ(m.read(kCameraHold), 0);
    EXPECT_EQ(m.read(kFreezeFlags), 1);
    m.write(0xDB40, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.read(0xD200), 0);  // the items taken away
    EXPECT_EQ(m.read(0xDB41), 0x0B);
    EXPECT_EQ(m.read(0xDB42), 2);
    EXPECT_EQ(m.read(0xDB4B), 0x50);
    EXPECT_EQ(m.read(0xDB4D), 0x50);
    EXPECT_EQ(m.word(hittable(kPage) + kRelated2), 0xDB40);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    m.write(0xDB40 + kAnimParam, {0x80});
    std::vector<uint8_t> ys;
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    ys.push_back(m.field(kY));
    while (m.field(kState) == 10 && ys.size() < 200) {
        ASSERT_TRUE(m.step().ok);
        ys.push_back(m.field(kY));
    }
    ASSERT_EQ(ys.size(), 0x5Au);
    const uint8_t heights[8] = {0x50, 0x51, 0x52, 0x53, 0x52, 0x51, 0x50, 0x4F};
    for (int i = 0; i + 1 < int(ys.size()); i++) EXPECT_EQ(ys[i], heights[((0x59 - i) & 0x1C) / 4]) << i;
    EXPECT_EQ(ys.back(), 0x50);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kCounter), 0x5A);
    EXPECT_EQ(m.read(kBgOrigin), 0x30);
    EXPECT_EQ(m.read(kTextFlags), 0x08);
    EXPECT_EQ(m.read(kTextPosition), 0x06);
    EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x5022});
    m.write(0xCBA0, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.calls_of("func_3144").size(), 1u);
    m.write(kScreenPhase, {1});
    m.write(kFadeKind, {1});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.read(hittable(kPage)), 1);
    m.write(kFadeKind, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.read(kScreenPhase), 2);
    EXPECT_EQ(m.read(hittable(kPage)), 0);
    EXPECT_EQ(m.read(kFreezeFlags), 1);
    EXPECT_EQ(m.read(kInteractionDisable), 1);
}

// The floating figure is never hit into the second phase.
TEST(ChainBallBoss, FigureHitKeepsItsSubId) {
    Boss m(2);
    m.set(kState, 10);
    m.set(kCounter, 0x20);
    m.set(kHealth, 0x10);
    ASSERT_TRUE(m.step(kHit).ok);
    EXPECT_EQ(m.field(kSubId), 2);
    EXPECT_EQ(m.field(kState), 10);
}

// Away from the character the chase aims on every eighth frame only, and
// walks along its heading on the others.
TEST(ChainBallBoss, ChaseAimsEveryEighthFrame) {
    for (uint8_t tick : {1, 8}) {
        SCOPED_TRACE(int(tick));
        Boss m(0);
        m.fighting(0, 11, 0, 0x40);
        m.ball(3);
        m.at(0x40, 0x50);
        m.set(kAngle, 0x10);
        m.player(0x40, 0xA0);
        m.tick_ = uint8_t(tick - 1);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAngle), tick == 8 ? 0x07 : 0x10);
        if (tick == 1) {
            EXPECT_EQ(m.field(kX), 0x50);
            EXPECT_EQ(m.word(hittable(kPage) + kYFraction), 0x4060);
        }
    }
    // The aim's floor of 0x10: one pixel lower is another angle here.
    Boss a(0);
    a.at(0x20, 0x4D);
    a.player(0x10, 0x50);
    a.sp(kStack);
    a.regs(0, 0, 0, kPage, 0, 0, 0);
    ASSERT_TRUE(a.call(0x5C4E).ok);
    EXPECT_EQ(a.field(kAngle), 0);
}

// The wind-up's count out with the ball out of reach: it stands.
TEST(ChainBallBoss, WindUpCountOutStands) {
    Boss m(0);
    m.fighting(0, 11, 0, 0x40);
    m.set(kCounter2, 1);
    m.ball(3);
    m.put_ball(kAngle, 0x0D);
    m.at(0x40, 0x50);
    m.player(0x60, 0x50);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kY), 0x40);
    EXPECT_EQ(m.word(hittable(kPage) + kYFraction), 0x4000);
    EXPECT_EQ(m.field(kSubState), 0);
}

// Thrown from the room's top line: the way back noted 0x11 lower.
TEST(ChainBallBoss, ThrowFromTheTop) {
    Boss m(0);
    m.fighting(0, 11, 1, 0x50);
    m.ball(4);
    m.put_ball(kAngle, 3);
    m.at(0x0F, 0x50);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.ball_field(kY), 0xFF);
    EXPECT_EQ(m.ball_field(kLocal30), 0x20);
}

// The ball back and a roll of 0x8C or more: the crouch from sub_state 0.
TEST(ChainBallBoss, BallBackIntoTheCrouch) {
    Boss m(0);
    m.fighting(0, 11, 2, 0x50);
    m.ball(8);
    m.put_ball(kCollisionFlags, 0x01);
    m.rng(Rng::find([](Rng& r) { return r.next() >= 0x8C; }));
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kCounter), 0x10);
}

// The second phase's fall gains 0x20 a frame.
TEST(ChainBallBoss, SecondPhaseFallGravity) {
    Boss m(1);
    m.fighting(1, 8, 0, 0);
    m.set(kZ, 0xE0);
    m.write(uint16_t(hittable(kPage) + kSpeedZ), {0x00, 0xFF});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.word(hittable(kPage) + kSpeedZ), 0xFF20);
    EXPECT_EQ(m.field(kState), 8);
}

// The interlude: a flashing and a down character both at 0xE7 still wait;
// the maker's step leaves the state; the end goes to the pause from
// sub_state 2.
TEST(ChainBallBoss, InterludeSteps) {
    {
        Boss m(1);
        m.fighting(1, 9, 0, 0);
        m.set(kInvincible, 0xE7);
        m.write(kPlayerDefeated, {0xE7});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_TRUE(m.texts().empty());
    }
    {
        Boss m(1);
        m.fighting(1, 9, 1, 0);
        m.ball(8);
        m.at(0x48, 0x78);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kCounter), 0x64);
        EXPECT_EQ(m.ticks(), 0);
        EXPECT_EQ(m.read(uint16_t(hittable(kBall) + kState)), 0);
    }
    Boss m(1);
    m.fighting(1, 9, 2, 1);
    m.set(kCollisionFlags, 0x02);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kCollisionFlags), 0x82);
}

// The choice after the ball is back: kind 2 by bit 0 of the roll (not its
// bit 7), the walk's time from its table, the phase kept below 0x28 health.
TEST(ChainBallBoss, ChoiceIntoTheWalk) {
    Boss m(1);
    m.fighting(1, 11, 2, 9);
    m.set(kHealth, 0x20);
    m.set(kLocal30, 0);
    m.set(kLocal31, 2);
    m.ball(8);
    m.put_ball(kCollisionFlags, 0x01);
    m.rng(Rng::find([](Rng& r) {
        const uint8_t v = r.next();
        return !(v & 1) && (v & 0x80) && (r.next() & 3) == 1;
    }));
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kSubId), 1);
    EXPECT_EQ(m.field(kLocal30), 2);
    EXPECT_EQ(m.field(kLocal31), 2);
}

// The second phase's jump: the crouch's end takes off, the flight lands.
TEST(ChainBallBoss, SecondPhaseJump) {
    Boss m(1);
    m.fighting(1, 12, 0, 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.word(hittable(kPage) + kSpeedZ), 0xFDC0);
    m.set(kZ, 0xFF);
    m.write(uint16_t(hittable(kPage) + kSpeedZ), {0x00, 0x02});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter), 0xB4);
}

// The figure's end waits for any fade.
TEST(ChainBallBoss, FigureEndWaitsForTheFade) {
    Boss m(2);
    m.set(kState, 12);
    m.write(kFadeKind, {2});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.read(hittable(kPage)), 1);
    EXPECT_EQ(m.field(kState), 12);
}

} // namespace
