// Id 0x06, the two-handed foe: the statuses and the defeat of each kind of
// record, a hand knocked loose, the spawner building the foe in one frame
// and waiting for nine free records, the first frame's places, the sub_id
// dispatch, and the body's wait, guard, freeing, flashing, pause, jump,
// landing, charge and hop.
#include "bank0f_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x66D5, kCollisionMap = 0xCE00, kShake = 0xCD18, kStateArgs = 0xCC6B;
constexpr uint8_t kLeft = 0xD4, kRight = 0xD5;
constexpr Field kSpeedZ = Field(0x14), kRadiusY = Field(0x26), kRadiusX = Field(0x27), kReactionRow = Field(0x25),
                kL38 = Field(0x38);
constexpr uint16_t kBodyCells[] = {0xCE16, 0xCE17, 0xCE18, 0xCE26, 0xCE27, 0xCE28};

using Sounds = std::vector<uint8_t>;

struct Foe : RecordMachine {
    explicit Foe(uint8_t sub_id = 1) : RecordMachine(gbx_test_image(), 0x06, sub_id, kPage, 0x0F) {
        watch("func_04e7");
        put_rom(0x01, uint16_t(0x6290 + 2 * 0x87), {0x00, 0x7F});
        put_rom(0x01, 0x7F00, {0x00, 0x00, 0x40});
        watch("func_24a7");
        watch("func_27c2");
        for (const char* name : {"func_0f_67aa", "func_0f_68ce", "func_0f_6b55", "func_0f_6b7a", "func_0f_6be8",
                                 "func_0f_6c2b"})
            watch(name);
    }
    gbx::Result step(uint8_t status = kRun, uint8_t page = kPage) {
        write(kFrameTick, {++tick_});
        return frame(kHandler, status, page);
    }
    // The body on kPage with its two hands, as the spawner links them.
    void with_hands() {
        for (uint8_t p : {kLeft, kRight}) {
            write(hittable(p), {1, 0x06, uint8_t(p == kLeft ? 2 : 3)});
            write(uint16_t(hittable(p) + kRelated), {0x80, kPage});
            set(kCollisionFlags, 0x86, p);
            set(kHealth, 0x19, p);
        }
        set(kLocal30, kLeft);
        set(kLocal31, kRight);
    }
    uint16_t speed_z() const { return word(uint16_t(hittable(kPage) + kSpeedZ)); }
    std::vector<uint8_t> records(uint8_t cls) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++)
            if (read(uint16_t(p << 8 | cls))) out.push_back(uint8_t(p));
        return out;
    }
    uint8_t tick_ = 0;
};

// Frozen returns, hit and knock-back run the state as a plain frame does;
// states 2-7 return for every sub_id.
TEST(TwoHandedFoe, StatusesAndIdleStates) {
    for (uint8_t status : {uint8_t(kRun), uint8_t(1), uint8_t(kFrozen), uint8_t(kHit), uint8_t(kKnockedBack)}) {
        SCOPED_TRACE(int(status));
        Foe m;
        m.set(kState, 8);
        ASSERT_TRUE(m.step(status).ok);
        const bool runs = status == kRun || status >= kHit;
        EXPECT_EQ(m.field(kState), runs ? 9 : 8);
        EXPECT_EQ(m.read(kMusicPlaying), runs ? 0x2E : 0);
        EXPECT_EQ(m.sounds(), runs ? Sounds{0x2E} : Sounds{});
    }
    for (uint8_t sub_id : {uint8_t(0), uint8_t(1), uint8_t(5)})
        for (uint8_t state = 2; state < 8; state++) {
            SCOPED_TRACE(testing::Message() << int(sub_id) << " " << int(state));
            Foe m(sub_id);
            m.set(kState, state);
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kState), state);
            EXPECT_EQ(m.ticks(), 0);
            EXPECT_TRUE(m.sounds().empty());
            EXPECT_TRUE(m.calls_of("func_0f_67aa").empty());
        }
}

// From state 8 every sub_id runs its own state machine, the body's by its
// state and the hands' and links' through the shared tables.
TEST(TwoHandedFoe, SubIdDispatch) {
    const char* routines[] = {"func_0f_67aa", "func_0f_68ce", "func_0f_6b55", "func_0f_6b7a", "func_0f_6b7a",
                              "func_0f_6be8", "func_0f_6be8", "func_0f_6c2b", "func_0f_6c2b"};
    for (uint8_t sub_id = 1; sub_id <= 9; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Foe m(sub_id);
        m.set(kState, 0x0A);
        ASSERT_TRUE(m.step().ok);
        ASSERT_EQ(m.calls_of(routines[sub_id - 1]).size(), 1u);
        const gbx::Call& c = m.calls_of(routines[sub_id - 1])[0];
        EXPECT_EQ(c.de(), hittable(kPage) + kState);
    }
}

// The spawner's first frame starts the fight and, with nine records free,
// builds the whole foe and goes; with eight it waits in state 1, starting
// nothing again, until a ninth is free.
TEST(TwoHandedFoe, Spawner) {
    Foe m(0);
    m.write(hittable(kPage), {0x35});
    const uint8_t taken[] = {0xD0, 0xD1, 0xD3, 0xD7, 0xDA, 0xDC, 0xDF};
    for (uint8_t p : taken) m.write(hittable(p), {1, 0x30});
    m.write(kTransitionDirection, {2});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.read(kGfxRequest), 6);
    ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
    EXPECT_EQ(m.calls_of("func_04e7")[0].b, 0x87);
    EXPECT_EQ(m.sounds(), Sounds{0xF0});
    EXPECT_EQ(m.read(kStateRequest), 0x0B);
    EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
    EXPECT_EQ(m.read(kHoldCounter) & 0x80, 0x80);
    EXPECT_EQ(m.records(0x80).size(), 8u);

    // A ninth: the body takes the first free page, the rest follow by page.
    m.write(hittable(0xDF), {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.sounds(), Sounds{0xF0});
    EXPECT_EQ(m.read(hittable(kPage)), 0);
    const std::vector<uint8_t> pages = {0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDB, 0xDD, 0xDE, 0xDF};
    for (size_t k = 0; k < pages.size(); k++) {
        SCOPED_TRACE(k);
        const uint8_t p = pages[k];
        EXPECT_EQ(m.field(kEnabled, p), k == 0 ? 0x35 : 1);
        EXPECT_EQ(m.field(kId, p), 0x06);
        EXPECT_EQ(m.field(kSubId, p), k + 1);
        EXPECT_EQ(m.field(kState, p), 0);
        EXPECT_EQ(m.word(uint16_t(hittable(p) + kRelated)), k == 0 ? 0 : (pages[0] << 8 | 0x80)) << k;
        if (k) {
            EXPECT_EQ(m.field(Field(kLocal30 + k - 1), pages[0]), p);
        }
    }
    EXPECT_EQ(m.field(kL38, pages[0]), 0);
    EXPECT_EQ(m.read(kEnemyCount), 0);
}

// With nine free from the start the spawner is gone after its first frame.
TEST(TwoHandedFoe, SpawnerInOneFrame) {
    for (bool in_transition : {false, true}) {
        SCOPED_TRACE(in_transition);
        Foe m(0);
        m.write(kScreenTransition, {uint8_t(in_transition)});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.records(0x80).size(), 9u);
        EXPECT_EQ(m.read(hittable(kPage)), 0);
        EXPECT_EQ(m.field(kSubId, 0xD0), 1);
        EXPECT_EQ(m.field(kEnabled, 0xD0), 1);
        EXPECT_EQ(m.field(Field(0x37), 0xD0), 0xD9);
        EXPECT_EQ(m.read(kStateRequest), in_transition ? 0 : 0x0B);
    }
}

// The first frame of the body, the hands and the links: state 8 and their
// places; the body makes its six cells solid and leaves the collision pass.
TEST(TwoHandedFoe, FirstFramePlaces) {
    struct Case { uint8_t sub_id, y, x, draw, collision; std::vector<uint8_t> animations; };
    for (const Case& c : {Case{1, 0x20, 0x78, 0x83, 0x06, {3}}, Case{2, 0x24, 0x76, 0xC2, 0x86, {}},
                          Case{3, 0x24, 0x7A, 0xC2, 0x86, {}}, Case{4, 0x24, 0x76, 0xC2, 0x86, {2}},
                          Case{7, 0x24, 0x7A, 0xC2, 0x86, {2}}, Case{9, 0x24, 0x7A, 0xC2, 0x86, {2}}}) {
        SCOPED_TRACE(int(c.sub_id));
        Foe m(c.sub_id);
        m.set(kCollisionFlags, 0x86);
        m.set(kRadiusY, 6);
        m.set(kRadiusX, 3);
        m.write(0xCE15, {0x0A});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kY), c.y);
        EXPECT_EQ(m.field(kX), c.x);
        EXPECT_EQ(m.field(kDrawFlags), c.draw);
        EXPECT_EQ(m.field(kCollisionFlags), c.collision);
        EXPECT_EQ(m.field(kSpeed), c.sub_id);
        EXPECT_EQ(m.animations(), c.animations);
        const bool body = c.sub_id == 1;
        EXPECT_EQ(m.field(kRadiusY), body ? 0x0C : 6);
        EXPECT_EQ(m.field(kRadiusX), body ? 0x0E : 3);
        for (uint16_t cell : kBodyCells) EXPECT_EQ(m.read(cell), body ? 0x0F : 0) << std::hex << cell;
        EXPECT_EQ(m.read(0xCE15), 0x0A);
        EXPECT_EQ(m.read(0xCE19), 0);
    }
}

// Health 0: the body starts its defeat flicker, a hand the body has ended
// takes the ordinary defeat, and any other record is knocked loose.
TEST(TwoHandedFoe, Defeats) {
    {
        Foe m(1);
        m.set(kState, 0x0E);
        m.set(kCollisionFlags, 0x86);
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.field(kCollisionFlags), 0);
        EXPECT_EQ(m.field(kCounter), 0x77);
        EXPECT_EQ(m.read(kInteractionDisable), 1);
        EXPECT_EQ(m.sounds(), Sounds{0x67});
        EXPECT_EQ(m.field(kState), 0x0E);
        EXPECT_TRUE(m.calls_of("func_27c2").empty());
    }
    {
        Foe m(3);
        m.with_hands();
        m.set(kState, 0x0D);
        m.set(kCollisionFlags, 0);
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.calls_of("func_27c2").size(), 1u);
        EXPECT_EQ(m.read(hittable(kPage)), 0);
        EXPECT_EQ(m.field(kL38), 0);
    }
}

// A hand knocked loose sets its bit in the body, flies off along its
// knock-back angle with its health back, and moves a sibling that waits for
// its attack on; the attack token stays.
TEST(TwoHandedFoe, HandKnockedLoose) {
    struct Case { uint8_t sub_id, state, param, sibling_state, l38, l38_after, sibling_after; };
    for (const Case& c : {Case{2, 0x0B, 0, 0x0B, 1, 0x03, 0x0C}, Case{3, 0x0B, 2, 0x0B, 1, 0x05, 0x0C},
                          Case{2, 0x0B, 3, 0x0B, 1, 0x03, 0x0B}, Case{3, 0x0B, 1, 0x0A, 1, 0x05, 0x0A},
                          Case{2, 0x0D, 0, 0x0B, 6, 0x06, 0x0B}, Case{3, 0x09, 0, 0x0B, 0, 0x04, 0x0B}}) {
        SCOPED_TRACE(testing::Message() << int(c.sub_id) << " " << int(c.state) << " " << int(c.param));
        Foe m(1);
        m.with_hands();
        m.set(kL38, c.l38);
        const uint8_t page = c.sub_id == 3 ? kRight : kLeft, sibling = c.sub_id == 3 ? kLeft : kRight;
        m.set(kSubId, c.sub_id, page);
        m.set(kState, c.state, page);
        m.set(kParam, c.param, page);
        m.set(kState, c.sibling_state, sibling);
        m.set(kCollisionFlags, 0x06, page);
        m.set(kHealth, 0, page);
        m.set(kKnockbackAngle, 0x13, page);
        m.set(kAnimCounter, 0x10, page);
        ASSERT_TRUE(m.step(kDefeated, page).ok);
        EXPECT_EQ(m.field(kL38), c.l38_after);
        EXPECT_EQ(m.field(kState, sibling), c.sibling_after);
        EXPECT_EQ(m.field(kState, page), 0x0E);
        EXPECT_EQ(m.field(kCollisionFlags, page), 0x86);
        EXPECT_EQ(m.field(kReactionRow, page), 0x04);
        EXPECT_EQ(m.field(kHealth, page), 0x19);
        EXPECT_EQ(m.field(kAngle, page), 0x13);
        EXPECT_EQ(m.field(kSpeed, page), 0x50);
        EXPECT_EQ(m.field(kCounter, page), 0x96);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
        EXPECT_TRUE(m.calls_of("func_27c2").empty());
    }
}

// The body waits for the holds of the fight's start, then starts its music.
TEST(TwoHandedFoe, BodyWaitsForTheHolds) {
    Foe m;
    m.set(kState, 8);
    m.write(kHoldCounter, {0x01});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_TRUE(m.sounds().empty());
    m.write(kHoldCounter, {0x02});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 8);
    m.write(kHoldCounter, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.sounds(), Sounds{0x2E});
}

// The body only animates while a hand is attached; both loose at once end
// both hands in one frame and free the cells.
TEST(TwoHandedFoe, BodyGuardedUntilBothHandsLoose) {
    for (uint8_t bits : {uint8_t(0), uint8_t(2), uint8_t(4), uint8_t(7), uint8_t(6)}) {
        SCOPED_TRACE(int(bits));
        Foe m;
        m.with_hands();
        m.set(kState, 9);
        m.set(kL38, bits);
        for (uint16_t cell : kBodyCells) m.write(cell, {0x0F});
        ASSERT_TRUE(m.step().ok);
        const bool freed = (bits & 6) == 6;
        EXPECT_EQ(m.field(kState), freed ? 0x0A : 9);
        EXPECT_EQ(m.ticks(), freed ? 0 : 1);
        EXPECT_EQ(m.field(kCounter2), freed ? 0x3C : 0);
        for (uint8_t p : {kLeft, kRight}) {
            EXPECT_EQ(m.field(kHealth, p), freed ? 0 : 0x19);
            EXPECT_EQ(m.field(kCollisionFlags, p), freed ? 0 : 0x86);
        }
        for (uint16_t cell : kBodyCells) EXPECT_EQ(m.read(cell), freed ? 0 : 0x0F);
        EXPECT_EQ(m.sounds(), freed ? (Sounds{0x67, 0xF0}) : Sounds{});
    }
}

// 60 frames of flicker, the marker (retried while none is free), 30 more
// frames of flicker, and in the last of them hittable with the jump begun.
TEST(TwoHandedFoe, BodyFreedToJump) {
    Foe m;
    m.set(kState, 0x0A);
    m.set(kCounter2, 0x3C);
    m.set(kDrawFlags, 0x83);
    m.set(kCollisionFlags, 0x06);
    int frames = 0;
    for (; m.field(kCounter2) > 1 && frames < 100; frames++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(frames, 0x3B);
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.field(kDrawFlags), 0x03);
    // The 60th frame makes the marker; with none free it flickers on and
    // tries again.
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.field(kCounter2), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    for (int p = 0xD0; p < 0xE0; p++) m.write(secondary(uint8_t(p)), {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 0x0B);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
    ASSERT_EQ(m.sec(kEnabled, 0xD0), 1);
    EXPECT_EQ(m.sec(kId, 0xD0), 0x07);
    EXPECT_EQ(m.sec(kSubId, 0xD0), 0x02);
    EXPECT_EQ(m.sec(kParam, 0xD0), 0x0C);
    EXPECT_EQ(m.word(uint16_t(secondary(0xD0) + kRelated)), kPage << 8 | 0x80);
    for (frames = 0; m.field(kState) == 0x0B && frames < 100; frames++) {
        ASSERT_TRUE(m.step().ok);
        if (m.field(kState) == 0x0B) {
            EXPECT_EQ(m.field(kCollisionFlags), 0x06);
        }
    }
    EXPECT_EQ(frames, 0x1E);
    EXPECT_EQ(m.field(kState), 0x0D);
    EXPECT_EQ(m.field(kCollisionFlags), 0x86);
    EXPECT_EQ(m.speed_z(), 0xFDC0);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.read(kMusicPlaying), 0x2E);
    EXPECT_EQ(m.sounds(), Sounds{0x2E});
    EXPECT_EQ(m.field(kZ), 0);
}

// The pause: animated while counter is 0x0A or more after its step, still
// for the last nine frames.
TEST(TwoHandedFoe, BodyPause) {
    Foe m;
    m.set(kState, 0x0C);
    m.set(kCounter, 0x3C);
    int frames = 0;
    for (; m.field(kState) == 0x0C && frames < 100; frames++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(frames, 0x3C);
    EXPECT_EQ(m.ticks(), 0x3C - 0x0A);
    EXPECT_EQ(m.field(kState), 0x0D);
    EXPECT_EQ(m.speed_z(), 0xFDC0);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
}

// The jump under gravity 0x20 from -2.25 pixels a frame; the landing
// shakes the room for 120 frames.
TEST(TwoHandedFoe, BodyJumpAndLanding) {
    Foe m;
    m.set(kState, 0x0D);
    m.write(uint16_t(hittable(kPage) + kSpeedZ), {0xC0, 0xFD});
    m.set(kDrawFlags, 0x81);
    int frames = 0;
    for (; m.field(kState) == 0x0D && frames < 100; frames++) {
        ASSERT_TRUE(m.step().ok);
        if (m.field(kState) == 0x0D) {
            EXPECT_TRUE(m.sounds().empty());
        }
    }
    int z = 0, speed = -0x240, expected = 1;
    for (z += speed; z < 0; z += speed) {
        speed += 0x20;
        expected++;
    }
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(m.speed_z(), uint16_t(speed));
    EXPECT_EQ(m.field(kState), 0x0E);
    EXPECT_EQ(m.field(kCounter), 0x96);
    EXPECT_EQ(m.read(kShake), 0x78);
    EXPECT_EQ(m.read(kShake + 1), 0x78);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.sounds(), Sounds{0x81});
    EXPECT_EQ(m.ticks(), 0);
}

// After the landing: 15 frames still, asking for the stunned state of a
// character on the ground in each; then animated until the charge, aimed at
// the character.
TEST(TwoHandedFoe, BodyAfterLanding) {
    Foe m;
    m.set(kState, 0x0E);
    m.set(kCounter, 0x96);
    m.at(0x20, 0x78);
    m.player(0x80, 0x78);
    for (int frame = 1; frame <= 0x96; frame++) {
        SCOPED_TRACE(frame);
        const bool airborne = frame == 3 || frame == 20;
        m.write(uint16_t(kController + kZ), {uint8_t(airborne ? 0xF8 : frame == 4 ? 0x02 : 0x00)});
        m.write(kStateRequest, {0});
        m.write(kStateArgs, {0x55});
        if (frame == 0x96) m.set(kAnimCounter, 0x7F);
        ASSERT_TRUE(m.step().ok);
        const bool request = frame <= 15 && !airborne;
        EXPECT_EQ(m.read(kStateRequest), request ? 0x14 : 0);
        EXPECT_EQ(m.read(kStateArgs), request ? 0 : 0x55);
        if (frame < 100 || frame == 0x96) {
            EXPECT_EQ(m.ticks(), frame <= 15 ? 0 : frame == 0x96 ? 1 : frame - 15);
        }
        EXPECT_EQ(m.field(kState), frame < 0x96 ? 0x0E : 0x0F);
    }
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kAngle), 0x10);
    // The frame that starts the charge only aims: no move yet, nothing
    // written anywhere else.
    Foe c;
    c.set(kState, 0x0E);
    c.set(kCounter, 1);
    c.set(kSpeed, 0x10);
    c.at(0x20, 0x78);
    c.player(0x80, 0x78);
    c.write(0x0000, {0x0A});
    c.write(0xA000, {0x5A});
    ASSERT_TRUE(c.step().ok);
    EXPECT_EQ(c.field(kState), 0x0F);
    EXPECT_EQ(c.bytes(hittable(kPage) + kYFraction, 4), (std::vector<uint8_t>{0, 0x20, 0, 0x78}));
    EXPECT_EQ(c.read(0xA000), 0x5A);
}

// The charge runs straight on at its angle until the probe ahead finds a
// wall; then a shake, and a hop back from it that ends in the 60-frame
// pause. Both landings keep the speed_z of the last frame in the air. The
// probe is the hittable support code's: cells of collision byte 0x10 stop
// it too.
TEST(TwoHandedFoe, BodyChargeAndHop) {
    struct Case { uint8_t angle, x, back; int first_wall_col, last_wall_col; uint8_t wall; };
    for (const Case& c : {Case{0x08, 0x40, 0x18, 9, 15, 0x0F}, Case{0x18, 0x60, 0x08, 0, 2, 0x0F},
                          Case{0x08, 0x40, 0x18, 9, 15, 0x10}}) {
        SCOPED_TRACE(testing::Message() << int(c.angle) << " " << int(c.wall));
        Foe m;
        m.set(kState, 0x0F);
        m.set(kSpeed, 0x50);
        m.set(kAngle, c.angle);
        m.at(0x58, c.x);
        m.player(0x20, c.x); // never steered toward
        for (int col = c.first_wall_col; col <= c.last_wall_col; col++)
            for (int row = 0; row < 11; row++) m.write(uint16_t(kCollisionMap + row * 16 + col), {c.wall});
        int frames = 0;
        for (; m.field(kState) == 0x0F && frames < 100; frames++) {
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kY), 0x58);
            EXPECT_EQ(m.field(kAngle), m.field(kState) == 0x0F ? c.angle : c.back);
        }
        EXPECT_GT(frames, 10);
        EXPECT_EQ(m.ticks(), frames);
        const uint8_t x_at_wall = m.field(kX);
        EXPECT_NE(x_at_wall, c.x);
        EXPECT_EQ(m.field(kState), 0x10);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.speed_z(), 0xFE80);
        EXPECT_EQ(m.read(kShake), 0x28);
        // The hop: back away from the wall, animated in every frame, until it
        // lands.
        const int ticks_before = m.ticks();
        for (frames = 0; m.field(kState) == 0x10 && frames < 100; frames++) ASSERT_TRUE(m.step().ok);
        int z = 0, speed = -0x180, expected = 1;
        for (z += speed; z < 0; z += speed) {
            speed += 0x20;
            expected++;
        }
        EXPECT_EQ(frames, expected);
        EXPECT_EQ(m.ticks() - ticks_before, frames);
        EXPECT_EQ(m.speed_z(), uint16_t(speed));
        EXPECT_EQ(c.angle == 0x08 ? m.field(kX) < x_at_wall : m.field(kX) > x_at_wall, true);
        EXPECT_EQ(m.field(kState), 0x0C);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.field(kZ), 0);
    }
}

// A link or the spawner brought to health 0 with its collisions on takes
// the ordinary defeat: neither has a loose state in its table. The body's
// flags and both hands are left as they were.
TEST(TwoHandedFoe, LinkDefeat) {
    struct Case { uint8_t sub_id, state, body; };
    for (const Case& c : {Case{4, 0x09, kPage}, Case{5, 0x0A, kPage}, Case{8, 0x0D, kPage}, Case{9, 0x09, kPage},
                          Case{0, 0x01, 0x00}}) {
        SCOPED_TRACE(int(c.sub_id));
        constexpr uint8_t kLink = 0xD6;
        Foe m(1);
        m.with_hands();
        m.set(kL38, 1);
        m.set(kState, 0x0B, kLeft);
        m.set(kState, 0x0B, kRight);
        m.write(hittable(kLink), {1, 0x06, c.sub_id, 0, c.state});
        m.write(uint16_t(hittable(kLink) + kRelated), {uint8_t(c.body ? 0x80 : 0), c.body});
        m.set(kCollisionFlags, 0x86, kLink);
        m.set(kReactionRow, 0x0D, kLink);
        m.set(kHealth, 0, kLink);
        ASSERT_TRUE(m.step(kDefeated, kLink).ok);
        EXPECT_EQ(m.calls_of("func_27c2").size(), 1u);
        EXPECT_EQ(m.read(hittable(kLink)), 0) << "deleted";
        EXPECT_EQ(m.field(kState, kLink), 0);
        EXPECT_EQ(m.field(kL38), 1);
        EXPECT_EQ(m.field(kState, kLeft), 0x0B);
        EXPECT_EQ(m.field(kState, kRight), 0x0B);
        EXPECT_TRUE(m.animations().empty());
    }
}

} // namespace
