// Id 0x73, the hovering trio: the starter making the core and three parts,
// the core's introduction, formations and host choice, the parts' cycle
// with its shot and pose phases, the exposure by room_object_counter, the
// harm shared from the host, and the defeat.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
using V = std::vector<uint8_t>;
constexpr uint16_t kHandler = 0x4D66, kHover = 0x5104, kPhase = 0x50F2, kRoomObjectCounter = 0xCCA9;
constexpr uint8_t kCore = 0xD2, kParts[3] = {0xD3, 0xD4, 0xD5};
constexpr Field kRow = Field(0x25), kRadiusX = Field(0x27), kInvincible = Field(0x2B), kLocal32 = Field(0x32),
                kLocal33 = Field(0x33), kLocal34 = Field(0x34), kLocal35 = Field(0x35);

struct Trio : RecordMachine {
    Trio() : RecordMachine(gbx_test_image(), 0x73, 1, kCore) { player(0x60, 0x50); }
    // The core in `core_state` and three linked parts in `part_state`; part
    // `host` (0-2, or -1 for none) hosts the core.
    void boss(uint8_t core_state, uint8_t part_state, int host = 0) {
        set(kState, core_state, kCore);
        set(kHealth, 14, kCore);
        for (int i = 0; i < 3; i++) {
            const uint8_t p = kParts[i];
            write(hittable(p), {1, 0x73, 2});
            set(kState, part_state, p);
            set(kHealth, 14, p);
            set(kRow, 0x5A, p);
            set(kAnimCounter, 0x7F, p);
            write(uint16_t(hittable(p) + kRelated), {0x80, kCore});
            set(Field(kLocal31 + i), p, kCore);
            set(kLocal30, uint8_t(i == host ? 0x80 : 0), p);
        }
    }
    void frames(int n, uint8_t page, uint16_t entry = kHandler) {
        for (int i = 0; i < n; i++) ASSERT_TRUE(frame(entry, kRun, page).ok);
    }
    // Cartridge RAM enabled, so that a stray write to 0000-1FFF shows.
    void enable_ram() { gbx::Machine::set([](GBContext* c) { c->ram_enabled = 1; }); }
    bool ram_enabled() const { return translated()->ram_enabled != 0; }
};

// The angle the home bank gives from (y, x) to (ty, tx).
uint8_t angle_to(uint8_t y, uint8_t x, uint8_t ty, uint8_t tx) {
    Trio m;
    m.at(y, x, kCore);
    m.sp(kStack);
    m.regs(0, ty, tx, kCore, 0, 0, 0);
    EXPECT_TRUE(m.call(0x1E62).ok);
    return m.translated()->a;
}

// The starter waits for four free records, then makes the core and three
// parts linked to it (no enemy counted) and deletes itself.
TEST(HoveringTrio, StarterMakesTheBoss) {
    Trio m;
    m.write(hittable(kCore), {1, 0x73, 0});
    for (uint8_t state = 2; state < 8; state++) {  // states 2-7 do nothing
        m.set(kState, state, kCore);
        m.set(kLocal30, 1, kCore);  // not even a go is taken
        const V ram = m.bytes(0xC000, 0x2000);
        ASSERT_TRUE(m.frame(kHandler, kRun, kCore).ok);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
        EXPECT_EQ(m.read(kGfxRequest), 0);
        EXPECT_EQ(m.read(hittable(0xD0)), 0);
        EXPECT_EQ(m.mapped_bank(), 0x0E);  // nor the bank mapped
        EXPECT_EQ(m.interpreted()->rom_bank, 0x0E);
    }
    m.set(kLocal30, 0, kCore);
    m.set(kState, 0, kCore);
    ASSERT_TRUE(m.frame(kHandler, kRun, kCore).ok);
    EXPECT_EQ(m.field(kState, kCore), 1);
    EXPECT_EQ(m.read(kGfxRequest), 0x73);
    EXPECT_EQ(m.read(kHoldCounter) & 0x80, 0x80);
    m.fill(0x80);
    for (uint8_t p : {0xD0, 0xD1, 0xD7}) m.write(hittable(p), {0});
    m.frames(2, kCore);
    EXPECT_EQ(m.field(kEnabled, kCore), 1);
    EXPECT_EQ(m.read(hittable(0xD0)), 0);
    m.write(hittable(0xDC), {0});
    ASSERT_TRUE(m.frame(kHandler, kRun, kCore).ok);
    EXPECT_EQ(m.bytes(hittable(0xD0), 3), (V{1, 0x73, 1}));
    EXPECT_EQ(m.bytes(hittable(0xD0) + kLocal31, 4), (V{0xD1, 0xD7, 0xDC, 0}));
    for (uint8_t p : {0xD1, 0xD7, 0xDC}) {
        EXPECT_EQ(m.bytes(hittable(p), 3), (V{1, 0x73, 2}));
        EXPECT_EQ(m.word(hittable(p) + kRelated), hittable(0xD0));
    }
    EXPECT_EQ(m.bytes(hittable(kCore), 0x40), V(0x40, 0));
    EXPECT_EQ(m.read(kEnemyCount), 0);
}

// The introduction: the hold, the shadow marker (retried while none is
// free), the text and music, then the three parts sent out one after the
// other, a host chosen and the go given to all.
TEST(HoveringTrio, CoreIntroduction) {
    Trio m;
    m.boss(8, 9, -1);
    m.write(kHoldCounter, {0x80});
    m.frames(1, kCore);
    EXPECT_EQ(m.field(kSubState, kCore), 0);
    m.write(kHoldCounter, {0});
    m.fill(0xC0);
    m.frames(1, kCore);
    EXPECT_EQ(m.field(kSubState, kCore), 0);
    m.write(0xD0C0, {0});
    m.watch("func_184b");
    ASSERT_TRUE(m.frame(kHandler, kRun, kCore).ok);
    EXPECT_EQ(m.bytes(secondary(0xD0), 4), (V{1, 7, 1, 0x0C}));
    EXPECT_EQ(m.word(secondary(0xD0) + kRelated), hittable(kCore));
    ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x2F02);
    EXPECT_EQ(m.field(kSubState, kCore), 1);
    m.frames(1, kCore);
    EXPECT_EQ(m.read(kMusicPlaying), 0x2D);
    EXPECT_EQ(m.sounds(), V{0x2D});
    EXPECT_EQ(m.field(kCounter, kCore), 0x3C);
    struct Sent { uint8_t y, x, ty, tx; };
    auto sent = [&](int i, Sent s) {
        const uint8_t p = kParts[i];
        EXPECT_EQ(m.field(kLocal30, p), 1);
        EXPECT_EQ(m.field(kY, p), s.y);
        EXPECT_EQ(m.field(kX, p), s.x);
        EXPECT_EQ(m.field(kLocal31, p), s.ty);
        EXPECT_EQ(m.field(kLocal32, p), s.tx);
    };
    sent(0, {0x38, 0x78, 0x38, 0x78});
    m.frames(0x3B, kCore);
    EXPECT_EQ(m.field(kLocal30, kParts[1]), 0);
    m.set(kLocal30, 1, kCore);
    m.frames(1, kCore);
    EXPECT_EQ(m.field(kLocal30, kCore), 0);
    sent(1, {0x38, 0x78, 0x78, 0x48});
    m.frames(3, kCore);
    EXPECT_EQ(m.field(kLocal30, kParts[2]), 0);  // waits for part 2
    m.set(kLocal30, 1, kCore);
    m.frames(1, kCore);
    sent(2, {0x78, 0x48, 0x78, 0xA8});
    m.frames(1, kCore);
    EXPECT_EQ(m.field(kSubState, kCore), 4);
    m.set(kLocal30, 1, kCore);
    m.frames(1, kCore);
    EXPECT_EQ(m.field(kSubState, kCore), 5);
    EXPECT_EQ(m.field(kLocal30, kCore), 0);
    int hosts = 0;
    for (uint8_t p : kParts) hosts += m.field(kLocal30, p) >> 7;
    EXPECT_EQ(hosts, 1);
    for (uint8_t p : kParts) m.set(kLocal30, uint8_t(m.field(kLocal30, p) & 0x80), p);
    m.frames(0x3B, kCore);
    EXPECT_EQ(m.field(kState, kCore), 8);
    m.frames(1, kCore);
    EXPECT_EQ(m.field(kState, kCore), 9);
    for (uint8_t p : kParts) EXPECT_EQ(m.field(kLocal30, p) & 0x7F, 1);
}

// A part's set-up and entrance: hidden with a random hover phase, then on
// the go it flickers in facing its entrance point (animation 8 when already
// there), walks to it, tells the core, and at the next go appears for good.
TEST(HoveringTrio, PartEntrance) {
    struct Case { uint8_t x; uint8_t animation; };
    for (const Case& c : {Case{0x47, 4}, Case{0x48, 8}}) {
        SCOPED_TRACE(int(c.x));
        Trio m;
        m.boss(9, 8, -1);
        const uint8_t p = kParts[1];
        m.set(kRow, 0x46, p);  // the row the set-up of bank 0x3F gives
        m.rng(0x1234);
        Rng r{0x1234};
        const uint8_t draw = r.next();
        ASSERT_TRUE(m.frame(kHandler, kRun, p).ok);
        EXPECT_EQ(m.field(kState, p), 9);
        EXPECT_EQ(m.field(kRow, p), 0x5A);
        EXPECT_EQ(m.field(kSpeed, p), 0x14);
        EXPECT_EQ(m.field(kZ, p), 0xFC);
        EXPECT_EQ(m.field(kLocal35, p), draw);
        EXPECT_EQ(m.field(kCounter2, p), uint8_t(r.s >> 8));
        EXPECT_EQ(m.field(kDrawFlags, p), 0x01);
        m.at(0x78, c.x, p);
        m.write(uint16_t(hittable(p) + kLocal31), {0x78, 0x48});
        m.frames(2, p);
        EXPECT_EQ(m.field(kSubState, p), 0);
        m.set(kLocal30, 1, p);
        ASSERT_TRUE(m.frame(kHandler, kRun, p).ok);
        EXPECT_EQ(m.field(kSubState, p), 1);
        EXPECT_EQ(m.field(kLocal33, p), c.animation);
        EXPECT_EQ(m.animations(), V{c.animation});
        int frames = 0;
        while (m.field(kSubState, p) == 1 && frames < 10) m.frames(1, p), frames++;
        EXPECT_EQ(frames, c.x == 0x48 ? 1 : 3);  // two half-pixel steps, then found there
        EXPECT_EQ(m.field(kX, p), 0x48);
        EXPECT_EQ(m.field(kLocal30, p), 0x02);
        EXPECT_EQ(m.field(kLocal30, kCore), 1);
        m.frames(3, p);
        EXPECT_EQ(m.field(kState, p), 9);
        m.set(kLocal30, 0x03, p);
        m.frames(1, p);
        EXPECT_EQ(m.field(kState, p), 12);
        EXPECT_EQ(m.field(kCounter, p), 0x14);
        EXPECT_EQ(m.field(kDrawFlags, p), 0x81);
        EXPECT_EQ(m.field(kLocal30, p), 0x01);
        EXPECT_EQ(m.field(kCollisionFlags, p) & 0x80, 0x80);
    }
}

// The core waits until no part's local_30 holds anything, then pauses 60
// frames before the next formation.
TEST(HoveringTrio, CoreWaitsForEveryPartToHide) {
    struct Case { uint8_t a, b, c; bool leaves; };
    for (const Case& c : {Case{0, 0, 0, true}, Case{0x80, 0, 0, false}, Case{0, 0x02, 0, false},
                          Case{0, 0, 0x01, false}, Case{0x02, 0, 0, false}, Case{0, 0x01, 0, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.a) << " " << int(c.b) << " " << int(c.c));
        Trio m;
        m.boss(9, 10, -1);
        m.set(kCounter, 7, kCore);
        m.set(kLocal30, c.a, kParts[0]);
        m.set(kLocal30, c.b, kParts[1]);
        m.set(kLocal30, c.c, kParts[2]);
        m.frames(1, kCore);
        EXPECT_EQ(m.field(kState, kCore), c.leaves ? 10 : 9);
        EXPECT_EQ(m.field(kCounter, kCore), c.leaves ? 0x3C : 7);
        if (!c.leaves) continue;
        m.frames(0x3B, kCore);
        EXPECT_EQ(m.field(kState, kCore), 10);
        m.frames(1, kCore);
        EXPECT_EQ(m.field(kState, kCore), 9);
    }
}

// After the pause the core draws a formation (four rows) and a host (a
// draw of 3 is drawn again); it stands on the host, shifted by its facing.
TEST(HoveringTrio, FormationAndHostByTheGenerator) {
    const uint8_t rows[4][6] = {{0x38, 0x78, 0x78, 0x48, 0x78, 0xA8}, {0x38, 0x48, 0x38, 0xA8, 0x78, 0x78},
                                {0x30, 0x40, 0x58, 0x40, 0x80, 0x40}, {0x30, 0xB0, 0x58, 0xB0, 0x80, 0xB0}};
    const int8_t offsets[4] = {0, -3, 0, 3};
    struct Case { int row, host; bool redraw; uint8_t angle; };
    for (const Case& c : {Case{0, 0, false, 0}, Case{1, 1, true, 8}, Case{2, 2, false, 16}, Case{3, 1, false, 24},
                          Case{0, 2, true, 8}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " host " << c.host);
        const uint16_t seed = Rng::find([&](Rng& r) {
            if ((r.next() & 3) != c.row) return false;
            uint8_t n = r.next() & 3;
            if ((n == 3) != c.redraw) return false;
            for (int i = 0; n == 3 && i < 4; i++) n = r.next() & 3;
            return n == c.host;
        });
        ASSERT_NE(seed, 0);
        Trio m;
        m.boss(10, 10, -1);
        m.set(kCounter, 1, kCore);
        for (uint8_t p : kParts) m.set(kAngle, c.angle, p);
        m.rng(seed);
        m.enable_ram();
        m.frames(1, kCore);
        EXPECT_EQ(m.field(kState, kCore), 9);
        EXPECT_TRUE(m.ram_enabled());  // three parts only, nothing on page 0
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(m.field(kY, kParts[i]), rows[c.row][2 * i]);
            EXPECT_EQ(m.field(kX, kParts[i]), rows[c.row][2 * i + 1]);
            EXPECT_EQ(m.field(kLocal30, kParts[i]), i == c.host ? 0x81 : 0x01);
        }
        EXPECT_EQ(m.field(kY, kCore), rows[c.row][2 * c.host]);
        EXPECT_EQ(m.field(kX, kCore), uint8_t(rows[c.row][2 * c.host + 1] + offsets[c.angle / 8]));
    }
}

// Only room_object_counter 2 opens the host (row 0x43) and raises the
// core; from state 11 on it is decided every frame, not before.
TEST(HoveringTrio, ExposureOnlyAtCounterTwo) {
    struct Case { uint8_t counter, state; bool open; uint8_t sub_state = 0; };
    for (const Case& c : {Case{0, 12, false}, Case{1, 12, false}, Case{2, 12, true}, Case{3, 11, false},
                          Case{2, 11, true}, Case{0xFF, 13, false}, Case{2, 10, false},
                          Case{2, 9, true, 2}}) {  // placed and waiting for the go: decided too
        SCOPED_TRACE(testing::Message() << "counter " << int(c.counter) << " state " << int(c.state));
        Trio m;
        m.boss(9, c.state, 1);
        for (uint8_t p : kParts) m.set(kSubState, c.sub_state, p);
        for (uint8_t p : kParts) m.set(kCounter, 0x30, p);
        m.set(kZ, 0x55, kCore);
        m.write(kRoomObjectCounter, {c.counter});
        m.write(kFrameTick, {1});  // no turn, which would carry the host's height
        for (uint8_t p : kParts) ASSERT_TRUE(m.frame(kHandler, kRun, p).ok);
        EXPECT_EQ(m.field(kRow, kParts[1]), c.open ? 0x43 : 0x5A);
        if (!c.sub_state) { EXPECT_EQ(m.field(kZ, kCore), c.state < 11 ? 0x55 : c.open ? 0xFC : 0); }
        EXPECT_EQ(m.field(kRow, kParts[0]), 0x5A);
    }
}

// A hit is shared only when it harms the open host: then every part takes
// the new health, state 0x0E with counter 1 and collisions off, the core
// the health, the host's last shot is told to go, and above 0 the host
// gets 75 frames of knock-back status.
TEST(HoveringTrio, HarmSharedFromTheHost) {
    // Health 1 and 8 share no bit with B (0x0E) or L (0xB4, 0xD7) there; a
    // frozen or knocked-back status is no hit.
    struct Case { int hit; uint8_t row, health; bool shared; uint8_t status = kHit; bool shot = true; };
    for (const Case& c : {Case{1, 0x43, 10, true}, Case{1, 0x43, 0, true}, Case{1, 0x5A, 10, false},
                          Case{1, 0x43, 14, false}, Case{0, 0x43, 10, false}, Case{1, 0x43, 1, true},
                          Case{1, 0x43, 8, true}, Case{1, 0x43, 10, true, kHit, false},
                          Case{1, 0x43, 1, true, kHit, false}, Case{1, 0x43, 10, false, kFrozen},
                          Case{1, 0x43, 10, false, kKnockedBack}}) {
        SCOPED_TRACE(testing::Message() << "part " << c.hit << " row " << int(c.row) << " health " << int(c.health)
                                        << " status " << int(c.status) << " shot " << c.shot);
        Trio m;
        m.boss(9, 12, 1);
        m.enable_ram();
        for (uint8_t p : kParts) {
            m.set(kCounter, 0x30, p);
            m.set(kCollisionFlags, 0xF3, p);
        }
        const uint8_t p = kParts[c.hit];
        m.set(kRow, c.row, p);
        m.set(kHealth, c.health, p);
        if (c.shot) m.write(uint16_t(hittable(kParts[1]) + kRelated2), {0xC0, 0xD8});
        m.write(secondary(0xD8), {1, 0x39});
        m.write(uint16_t(secondary(0xD8) + kRelated), {0x80, kParts[1]});
        m.write(kRoomObjectCounter, {c.row == 0x43 ? uint8_t(2) : uint8_t(0)});
        ASSERT_TRUE(m.frame(kHandler, c.status, p).ok);
        EXPECT_TRUE(m.ram_enabled());  // nothing written to page 0
        EXPECT_EQ(m.field(kLocal34, kCore), 0);
        EXPECT_EQ(m.field(kHealth, kCore), c.shared ? c.health : 14);
        for (uint8_t q : kParts) {
            EXPECT_EQ(m.field(kState, q), c.shared ? 0x0E : 12);
            if (c.shared) {
                EXPECT_EQ(m.field(kHealth, q), c.health);
                EXPECT_EQ(m.field(kCounter, q), 1);
                EXPECT_EQ(m.field(kCollisionFlags, q), 0x73);
            }
        }
        EXPECT_EQ(m.field(kCounter, p), c.shared ? 1 : c.status == kHit ? 0x2F : 0x30);  // else it ran on
        EXPECT_EQ(m.sec(kRelatedPage, 0xD8), c.shared && c.shot ? 0xFF : kParts[1]);
        const bool knocked = c.shared && c.health != 0;
        EXPECT_EQ(m.field(kInvincible, p), knocked ? 0x4B : 0);
        EXPECT_EQ(m.field(kKnockbackCounter, p), knocked ? 0x4B : 0);
    }
}

// The shot deletes itself at a wall and leaves the host's link as it was,
// so by the next hit its page may be free or hold another object: only a
// shot that still names the host is told to go; the hit is shared all the
// same.
TEST(HoveringTrio, HitCancelsOnlyTheHostsOwnShot) {
    struct Case { const char* what; uint8_t id, link, after; };
    for (const Case& c : {Case{"its shot", 0x39, kParts[1], 0xFF}, Case{"freed", 0x00, 0x00, 0x00},
                          Case{"a decoy's shot", 0x39, kParts[0], kParts[0]},
                          Case{"a shot cancelled before", 0x39, 0xFF, 0xFF}}) {
        SCOPED_TRACE(c.what);
        Trio m;
        m.boss(9, 12, 1);
        const uint8_t p = kParts[1];
        m.set(kRow, 0x43, p);
        m.set(kHealth, 10, p);
        m.write(uint16_t(hittable(p) + kRelated2), {0xC0, 0xD8});
        m.write(secondary(0xD8), {uint8_t(c.id != 0), c.id});
        m.write(uint16_t(secondary(0xD8) + kRelated), {uint8_t(c.link ? 0x80 : 0), c.link});
        m.write(kRoomObjectCounter, {2});
        const auto before = m.bytes(secondary(0xD8), 0x40);
        ASSERT_TRUE(m.frame(kHandler, kHit, p).ok);
        auto expected = before;
        expected[kRelatedPage] = c.after;
        EXPECT_EQ(m.bytes(secondary(0xD8), 0x40), expected);
        EXPECT_EQ(m.field(kHealth, kCore), 10);
        for (uint8_t q : kParts) EXPECT_EQ(m.field(kState, q), 0x0E);
        EXPECT_EQ(m.field(kInvincible, p), 0x4B);
        EXPECT_EQ(m.field(kKnockbackCounter, p), 0x4B);
    }
}

// At health 0 the records that do not host go at once; the host turns a
// quarter counter-clockwise on every 16th frame and runs the defeat.
TEST(HoveringTrio, DefeatTurnsTheHostAndDeletesTheRest) {
    Trio m;
    m.boss(9, 0x0E, 2);
    for (uint8_t p : {kCore, kParts[0]}) {
        ASSERT_TRUE(m.frame(kHandler, kDefeated, p).ok);
        EXPECT_EQ(m.bytes(hittable(p), 0x40), V(0x40, 0));
    }
    struct Case { uint8_t tick, before, after; };
    for (const Case& c : {Case{0x00, 0x00, 0x0C}, Case{0x10, 0x04, 0x00}, Case{0x20, 0x0E, 0x08},
                          Case{0x21, 0x08, 0x08}, Case{0x0F, 0x08, 0x08}, Case{0x30, 0x07, 0x00}}) {
        SCOPED_TRACE(int(c.tick));
        const uint8_t host = kParts[2];
        m.write(kFrameTick, {c.tick});
        m.set(kLocal33, c.before, host);
        m.set(kCollisionFlags, 0x80, host);
        ASSERT_TRUE(m.frame(kHandler, kDefeated, host).ok);
        EXPECT_EQ(m.field(kLocal33, host), c.after);
        EXPECT_EQ(m.animations(), c.before == c.after ? V{} : V{c.after});
        EXPECT_EQ(m.field(kCounter, host), 0x77);  // the defeat sequence started
    }
}

// One cycle of a part facing the controlled character on its right: 60
// frames flickering in, 8 to the shot, the attack pose with phases of 10,
// 10, 10 and 121 frames (phase 3 shifted 3 pixels out from a multiple of
// 8), 60 frames flickering out, then hidden until the next go.
TEST(HoveringTrio, PartCycleWithShotAndPose) {
    Trio m;
    m.boss(9, 10, 0);
    const uint8_t p = kParts[0];
    m.at(0x60, 0x36, p);
    m.player(0x60, 0x90);
    m.set(kDrawFlags, 0x01, p);
    m.frames(3, p);
    EXPECT_EQ(m.field(kState, p), 10);
    m.set(kLocal30, 0x81, p);
    m.frames(1, p);
    EXPECT_EQ(m.field(kState, p), 11);
    EXPECT_EQ(m.field(kLocal30, p), 0x83);  // flickering
    EXPECT_EQ(m.field(kLocal33, p), 4);
    EXPECT_EQ(m.field(kRadiusX, p), 5);
    EXPECT_EQ(m.field(kX, kCore), 0x36 - 3);
    int frames = 0;
    while (m.field(kState, p) == 11 && frames < 100) m.frames(1, p), frames++;
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(m.field(kDrawFlags, p), 0x81);
    EXPECT_EQ(m.field(kLocal30, p), 0x81);
    EXPECT_EQ(m.field(kCollisionFlags, p) & 0x80, 0x80);
    frames = 0;
    while (m.field(kState, p) == 12 && frames < 100) m.frames(1, p), frames++;
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(m.bytes(secondary(0xD0), 2), (V{1, 0x39}));
    EXPECT_EQ(m.word(hittable(p) + kRelated2), secondary(0xD0));
    std::vector<int> phases(4, 0);
    V started;
    while (m.field(kState, p) == 13 && frames < 400) {
        m.frames(1, p);
        frames++;
        for (uint8_t a : m.animations()) started.push_back(a);
        if (m.field(kState, p) == 13) {
            phases[m.field(kLocal34, p)]++;
            if (m.field(kLocal34, p) < 3) { EXPECT_EQ(m.field(kX, p), 0x36); }  // shifted in phase 3 only
        }
    }
    EXPECT_EQ(m.field(kLocal30, p), 0x83);  // flickering out
    EXPECT_EQ(started, (V{5, 6, 7}));  // a new animation only at a change
    EXPECT_EQ(phases, (std::vector<int>{10, 10, 10, 121}));
    EXPECT_NE(m.field(kZ, p), 0);  // the hover ran in every frame
    EXPECT_EQ(m.field(kLocal33, p), 7);
    EXPECT_EQ(m.field(kX, p), 0x38 + 3);
    EXPECT_EQ(m.field(kX, kCore), 0x38);  // the core keeps the unshifted x
    EXPECT_EQ(m.field(kCollisionFlags, p) & 0x80, 0);
    m.write(kRoomObjectCounter, {2});  // open while it flickers out, closed once hidden
    frames = 0;
    while (m.field(kState, p) == 14 && frames < 100) {
        if (frames == 30) { EXPECT_EQ(m.field(kRow, p), 0x43); }
        m.frames(1, p), frames++;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(m.field(kState, p), 10);
    EXPECT_EQ(m.field(kRow, p), 0x5A);
    EXPECT_EQ(m.field(kZ, kCore), 0);
    EXPECT_EQ(m.field(kLocal30, p), 0);
    EXPECT_EQ(m.field(kDrawFlags, p) & 0x80, 0);
}

// In the attack pose the part turns to the controlled character only when
// the low 3 bits of counter2 come to 0; the animation follows the facing.
TEST(HoveringTrio, AttackPoseTurnsEveryEighthCount) {
    struct Case { uint8_t counter2; bool turns; };
    for (const Case& c : {Case{0x09, true}, Case{0x01, true}, Case{0x0A, false}, Case{0x08, false}}) {
        SCOPED_TRACE(int(c.counter2));
        Trio m;
        m.boss(9, 13, -1);
        const uint8_t p = kParts[0];
        m.at(0x40, 0x50, p);
        m.player(0x90, 0x50);  // below
        m.set(kAngle, 8, p);
        m.set(kLocal33, 4, p);
        m.set(kCounter, 0x90, p);
        m.set(kCounter2, c.counter2, p);
        ASSERT_TRUE(m.frame(0x50CF, kRun, p).ok);
        EXPECT_EQ(m.field(kCounter2, p), uint8_t(c.counter2 - 1));
        EXPECT_EQ(m.field(kAngle, p), c.turns ? 16 : 8);
        EXPECT_EQ(m.field(kLocal33, p), c.turns ? 8 : 4);
        EXPECT_EQ(m.field(kRadiusX, p), c.turns ? 8 : 0);
    }
}

// The hover height every 16th frame by bits 4-6 of the count, and the
// pose phase by the attack counter.
TEST(HoveringTrio, HoverHeightsAndPosePhases) {
    Trio m;
    const uint8_t p = kParts[0];
    m.boss(9, 13, -1);
    struct Hover { uint8_t count, z; };
    for (const Hover& c : {Hover{0x01, 0xFC}, Hover{0x11, 0xFB}, Hover{0x21, 0xFA}, Hover{0x31, 0xFB},
                           Hover{0x41, 0xFC}, Hover{0x51, 0xFD}, Hover{0x61, 0xFE}, Hover{0xF1, 0xFD},
                           Hover{0x02, 0x99}, Hover{0x10, 0x99}}) {
        m.set(kZ, 0x99, p);
        m.set(kLocal35, c.count, p);
        ASSERT_TRUE(m.frame(kHover, kRun, p).ok);
        EXPECT_EQ(m.field(kZ, p), c.z) << int(c.count);
        EXPECT_EQ(m.field(kLocal35, p), uint8_t(c.count - 1));
    }
    struct Phase { uint8_t counter, phase; };
    for (const Phase& c : {Phase{0x97, 0}, Phase{0x8E, 0}, Phase{0x8D, 1}, Phase{0x84, 1}, Phase{0x83, 2},
                           Phase{0x7A, 2}, Phase{0x79, 3}, Phase{0x01, 3}}) {
        m.set(kCounter, c.counter, p);
        ASSERT_TRUE(m.frame(kPhase, kRun, p).ok);
        EXPECT_EQ(m.field(kLocal34, p), c.phase) << int(c.counter);
    }
}

// The core and the parts take state 8 with their sub_id for speed; only the
// placed record starts the fight.
TEST(HoveringTrio, CoreAndPartsStart) {
    for (uint8_t sub_id : {1, 2}) {
        SCOPED_TRACE(int(sub_id));
        Trio m;
        m.write(hittable(kCore), {1, 0x73, sub_id});
        ASSERT_TRUE(m.frame(kHandler, kRun, kCore).ok);
        EXPECT_EQ(m.field(kState, kCore), 8);
        EXPECT_EQ(m.field(kSpeed, kCore), sub_id);
        EXPECT_EQ(m.read(kGfxRequest), 0);
    }
}

// A part flickers every frame while local_30 bit 1 is set, the frames with
// a new height included.
TEST(HoveringTrio, PartFlickersOnBitOne) {
    struct Case { uint8_t local30, local31, count; bool toggles; };
    for (const Case& c : {Case{0x02, 0, 0x11, true}, Case{0x02, 0, 0x12, true}, Case{0x00, 0x02, 0x11, false},
                          Case{0x04, 0, 0x11, false}, Case{0x80, 0, 0x12, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.local30) << " " << int(c.count));
        Trio m;
        m.boss(9, 10, -1);
        const uint8_t p = kParts[0];
        m.set(kLocal30, c.local30, p);
        m.set(kLocal31, c.local31, p);
        m.set(Field(0x2F), 0, p);
        m.set(kLocal35, c.count, p);
        m.set(kDrawFlags, 0x01, p);
        ASSERT_TRUE(m.frame(kHandler, kRun, p).ok);
        EXPECT_EQ(m.field(kDrawFlags, p), c.toggles ? 0x81 : 0x01);
    }
}

// On the go a part faces its entrance point: the straight facing nearest
// the angle to it (animation angle + 4 AND 0x18, halved), 8 once there.
TEST(HoveringTrio, EntranceFacing) {
    struct Case { uint8_t angle; uint8_t animation; };
    for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{4, 4}, Case{5, 4}}) {
        SCOPED_TRACE(int(c.angle));
        // Below the point, to its left by as much as gives the angle (0x21
        // down, as a diagonal gives 4 only off a multiple of 8).
        int dx = 0;
        while (dx < 0x48 && angle_to(0x99, uint8_t(0x48 - dx), 0x78, 0x48) != c.angle) dx++;
        ASSERT_LT(dx, 0x48);
        Trio m;
        m.boss(9, 9, -1);
        const uint8_t p = kParts[1];
        m.at(0x99, uint8_t(0x48 - dx), p);
        m.write(uint16_t(hittable(p) + kLocal31), {0x78, 0x48});
        m.set(kLocal30, 1, p);
        ASSERT_TRUE(m.frame(kHandler, kRun, p).ok);
        EXPECT_EQ(m.field(kSubState, p), 1);
        EXPECT_EQ(m.field(kLocal33, p), c.animation);
        EXPECT_EQ(m.animations(), V{c.animation});
    }
}

// While flickering in or waiting to shoot, a part turns to the controlled
// character on every eighth frame, with a new animation only at a change;
// the host then carries the core, the others do not. A stale pose phase
// shifts nothing.
TEST(HoveringTrio, TurnsOnEveryEighthFrame) {
    struct Case { uint8_t state, tick, before, local30; bool turns; };
    for (const Case& c : {Case{11, 0, 0, 0x80, true}, Case{11, 8, 0, 0x80, true}, Case{11, 7, 0, 0x80, false},
                          Case{11, 1, 0, 0x80, false}, Case{11, 0, 4, 0x80, true}, Case{12, 0, 0, 0x01, true},
                          Case{12, 0x10, 0, 0x80, true}, Case{11, 0, 8, 0x80, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " tick " << int(c.tick) << " before " << int(c.before));
        Trio m;
        m.boss(9, c.state, -1);
        const uint8_t p = kParts[0];
        m.set(kLocal30, c.local30, p);
        m.set(kCounter, 30, p);
        m.set(kLocal33, c.before, p);
        m.set(kLocal34, 3, p);
        m.at(0x60, 0x36, p);
        m.player(0x60, 0x90);  // to the right: angle 8, animation 4
        m.at(0x11, 0x22, kCore);
        m.write(kFrameTick, {c.tick});
        ASSERT_TRUE(m.frame(kHandler, kRun, p).ok);
        const bool changes = c.turns && c.before != 4;
        if (c.before == 8) { EXPECT_EQ(m.field(kLocal33, p), 4); }
        EXPECT_EQ(m.field(kAngle, p), c.turns ? 8 : 0);
        EXPECT_EQ(m.field(kLocal33, p), c.turns ? 4 : c.before);
        EXPECT_EQ(m.animations(), changes ? V{4} : V{});
        EXPECT_EQ(m.field(kX, p), 0x36);
        const bool carries = changes && (c.local30 & 0x80);
        EXPECT_EQ(m.field(kY, kCore), carries ? 0x60 : 0x11);
        EXPECT_EQ(m.field(kX, kCore), carries ? 0x36 - 3 : 0x22);
    }
}

// Phase 3 of the pose stands the part on a multiple of 8 (x + 3 rounded
// down), 3 pixels out to the side it faces.
TEST(HoveringTrio, PoseShift) {
    struct Case { uint8_t x, angle, after; };
    for (const Case& c : {Case{0x35, 8, 0x3B}, Case{0x34, 8, 0x33}, Case{0x36, 8, 0x3B}, Case{0x35, 24, 0x35},
                          Case{0x35, 0, 0x38}}) {
        SCOPED_TRACE(testing::Message() << int(c.x) << " angle " << int(c.angle));
        Trio m;
        const uint8_t p = kParts[0];
        m.boss(9, 13, -1);
        m.set(kLocal33, 7, p);
        m.set(kAngle, c.angle, p);
        m.at(0x60, c.x, p);
        ASSERT_TRUE(m.frame(0x50AB, kRun, p).ok);
        EXPECT_EQ(m.field(kX, p), c.after);
    }
}

// A shot with no free record is tried again on the next frame.
TEST(HoveringTrio, ShotRetried) {
    Trio m;
    m.boss(9, 12, -1);
    const uint8_t p = kParts[0];
    m.set(kCounter, 1, p);
    m.fill(0xC0);
    m.write(kFrameTick, {1});
    ASSERT_TRUE(m.frame(kHandler, kRun, p).ok);
    EXPECT_EQ(m.field(kState, p), 12);
    EXPECT_EQ(m.field(kCounter, p), 1);
    m.write(0xD0C0, {0});
    ASSERT_TRUE(m.frame(kHandler, kRun, p).ok);
    EXPECT_EQ(m.field(kState, p), 13);
    EXPECT_EQ(m.field(kCounter, p), 0x98);
    EXPECT_EQ(m.bytes(secondary(0xD0), 2), (V{1, 0x39}));
}

// The end of the flicker-out of a closed part: hidden and back to state 10,
// its row and the core's height left alone.
TEST(HoveringTrio, ClosedPartHides) {
    Trio m;
    m.boss(9, 14, -1);
    const uint8_t p = kParts[0];
    m.set(kCounter, 1, p);
    m.set(kLocal30, 0x02, p);
    m.set(kDrawFlags, 0x01, p);  // shown by this frame's flicker, then hidden
    m.set(kZ, 0x55, kCore);
    ASSERT_TRUE(m.frame(kHandler, kRun, p).ok);
    EXPECT_EQ(m.field(kState, p), 10);
    EXPECT_EQ(m.field(kRow, p), 0x5A);
    EXPECT_EQ(m.field(kLocal30, p), 0);
    EXPECT_EQ(m.field(kDrawFlags, p) & 0x80, 0);
    EXPECT_EQ(m.field(kZ, kCore), 0x55);
}

// The core's go after the formation's pause reaches the three parts and
// nothing else.
TEST(HoveringTrio, GoToEveryPart) {
    Trio m;
    m.boss(8, 9, -1);
    m.set(kSubState, 5, kCore);
    m.set(kCounter, 1, kCore);
    m.enable_ram();
    ASSERT_TRUE(m.frame(kHandler, kRun, kCore).ok);
    EXPECT_EQ(m.field(kState, kCore), 9);
    for (uint8_t p : kParts) EXPECT_EQ(m.field(kLocal30, p), 1);
    EXPECT_TRUE(m.ram_enabled());
}

} // namespace
