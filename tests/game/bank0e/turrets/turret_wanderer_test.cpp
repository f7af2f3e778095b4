// Id 0x7D, the wandering body: the spawn of all six records (the last
// satellite's offsets read past the table), the first frames by sub_id,
// the hold, roaming and resting with their aim, the pause after a touch,
// the satellites lost one by one, the way home and the figure of eight, the
// stun levels and the open phase, the core shown and shaken, the satellites'
// wait, opening test and shot, their placement, and the defeats.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x77A9;
constexpr uint8_t kBody = 0xD3;  // the central body, below its followers
constexpr Field kCrr = Field(0x25), kAnimParam = Field(0x21), kSpeedZ = Field(0x14), kL32 = Field(0x32),
                kL35 = Field(0x35), kL36 = Field(0x36), kL37 = Field(0x37), kL39 = Field(0x39),
                kL3a = Field(0x3A);
constexpr uint8_t kFirstAnimation[7] = {0, 0x00, 0x05, 0x09, 0x0D, 0x0B, 0x07};
// The follower offset table and the two bytes after it.
constexpr int8_t kOffsets[32] = {10, 0, 10, 0, 10, 0, -16, 10, -14, 10, -15, 10, 0, 11, 2, 11, 1, 11,
                                 0, -11, 1, -11, 2, -11, -16, -10, -15, -10, -14, -10, -0x33, 0x52};

struct Turrets : RecordMachine {
    explicit Turrets(uint8_t sub_id, uint8_t page = kPage) : RecordMachine(gbx_test_image(), 0x7D, sub_id, page) {
        write(kEnemyCount, {1});
        controller(0x90, 0x78);
        player(0x90, 0x78);
        watch("func_0e_450f");
        allow_fallback(0x0E, 0x79DD, 0x79E0); // the satellites' state dispatch is interpreted
    }
    gbx::Result step(uint8_t status = kRun, uint8_t page = kPage) { return frame(kHandler, status, page); }
    // The central body on kBody in `state`, with satellites left.
    void body(uint8_t state, uint8_t counter, uint8_t satellites = 4) {
        write(hittable(kBody), {1, 0x7D, 1});
        set(kState, state, kBody);
        set(kCounter, counter, kBody);
        set(kSpeed, 0x0A, kBody);
        set(kCollisionFlags, 0xFD, kBody);
        set(kHealth, 0x40, kBody);
        set(kL36, satellites, kBody);
        write(uint16_t(hittable(kBody) + kL37), {0x58, 0x78, 0xFF});
        set(kAnimCounter, 0x7F, kBody);
        at(0x58, 0x78, kBody);
    }
    // A follower on `page` linked to the body.
    void follower(uint8_t page, uint8_t sub_id, uint8_t state) {
        write(hittable(page), {1, 0x7D, sub_id});
        set(kState, state, page);
        write(uint16_t(hittable(page) + kRelated), {0x80, kBody});
        set(kAnimCounter, 0x7F, page);
        set(kLocal30, kFirstAnimation[sub_id], page);
    }
    // Push tiles heading right under every cell, in a room of type 4.
    void push_tiles() {
        write(0xCC4F, {4});
        write(0xCF00, std::vector<uint8_t>(0xB0, 0x55));
    }
    // Walls everywhere: any probe meets one.
    void walls() { write(0xCE00, std::vector<uint8_t>(0xB0, 0x0F)); }
    uint16_t x16(uint8_t page = kPage) const { return word(uint16_t(hittable(page) + kXFraction)); }
    std::vector<uint8_t> secondaries(uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++)
            if (read(uint16_t(p << 8 | 0xC0)) && read(uint16_t(p << 8 | 0xC1)) == id) out.push_back(uint8_t(p));
        return out;
    }
    // The home bank's angle from the record on `page` to (ty, tx), and Z.
    std::pair<uint8_t, bool> angle_to(uint8_t ty, uint8_t tx, uint8_t page = kPage) {
        sp(kStack);
        write(0xFFAD, {page});
        regs(0, ty, tx, page, 0, 0, 0);
        EXPECT_TRUE(call(0x1E62).ok);
        return {translated()->a, translated()->f_z != 0};
    }
};

// The placed record starts the fight and makes the six records in its
// first frame: the body with its enabled byte and place, the core at its
// place and linked, the satellites 3-6 at their offsets (the last from the
// code after the table), z 0; their pages in hram_temp and the body's
// local_31-35; nothing counted as an enemy; the placed record deleted.
TEST(TurretWanderer, SpawnsAllSix) {
    Turrets m(0, 0xD2);
    m.watch("func_04e7");
    m.set(kEnabled, 0x31);
    m.at(0x58, 0x78);
    m.set(kZ, 0xFE);
    m.write(0xFF89, {0x5A});  // the byte below the pages is left alone
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.read(kGfxRequest), 0x7D);
    ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
    EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x85);
    EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
    EXPECT_EQ(m.read(kHoldCounter) & 0x80, 0x80);
    EXPECT_EQ(m.read(kEnemyCount), 1);
    EXPECT_EQ(m.bytes(hittable(0xD2), 0x40), std::vector<uint8_t>(0x40, 0));
    const uint8_t pages[6] = {0xD0, 0xD1, 0xD3, 0xD4, 0xD5, 0xD6};
    for (int i = 0; i < 6; i++) {
        const uint8_t p = pages[i], sub = uint8_t(i + 1);
        SCOPED_TRACE(int(sub));
        EXPECT_EQ(m.field(kId, p), 0x7D);
        EXPECT_EQ(m.field(kSubId, p), sub);
        EXPECT_EQ(m.field(kState, p), 0);
        EXPECT_EQ(m.field(kEnabled, p), sub == 1 ? 0x31 : 1);
        if (sub > 1) {
            EXPECT_EQ(m.word(uint16_t(hittable(p) + kRelated)), hittable(0xD0));
        }
        const int k = 7 * sub - 12;
        EXPECT_EQ(m.field(kY, p), sub < 3 ? 0x58 : uint8_t(0x58 + kOffsets[k]));
        EXPECT_EQ(m.field(kX, p), sub < 3 ? 0x78 : uint8_t(0x78 + kOffsets[k + 1]));
        EXPECT_EQ(m.field(kZ, p), sub < 3 ? 0xFE : 0);
    }
    EXPECT_EQ(m.bytes(uint16_t(hittable(0xD0) + kLocal31), 5), (std::vector<uint8_t>{0xD1, 0xD3, 0xD4, 0xD5, 0xD6}));
    EXPECT_EQ(m.bytes(0xFF8A, 6), (std::vector<uint8_t>{0xD1, 0xD3, 0xD4, 0xD5, 0xD6, 0}));
    EXPECT_EQ(m.field(kLocal30, 0xD0), 0);
}

// Five free records are not enough: the boss start runs again and nothing
// is made; six are. State 1 set from outside spawns without the start.
TEST(TurretWanderer, SpawnWaitsForSixRecords) {
    for (int free : {5, 6}) {
        SCOPED_TRACE(free);
        Turrets m(0, 0xD0);
        m.fill(0x80, 0xD0);
        for (int p = 0xD1; p < 0xD1 + free; p++) m.write(hittable(uint8_t(p)), {0});
        ASSERT_TRUE(m.step(kRun, 0xD0).ok);
        EXPECT_EQ(m.read(kGfxRequest), 0x7D);
        EXPECT_EQ(m.field(kId, 0xD0), free == 6 ? 0 : 0x7D);  // deleted once it spawned
        EXPECT_EQ(m.field(kId, 0xD1), free == 6 ? 0x7D : 0);
        EXPECT_EQ(m.field(kSubId, 0xD6), free == 6 ? 6 : 0);
    }
    Turrets m(3, 0xD2);
    m.set(kState, 1);
    m.write(kGfxRequest, {0});
    ASSERT_TRUE(m.step(kRun, 0xD2).ok);
    EXPECT_EQ(m.read(kGfxRequest), 0);
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_EQ(m.field(kSubId, 0xD0), 1);
    EXPECT_EQ(m.field(kId, 0xD2), 0);
    EXPECT_EQ(m.field(kSubId, 0xD6), 6);
}

// The start made again while the spawner waits for six records: once the
// room's last shutter has ended the hold (0, or a bit 7 that no shutter
// counts) it leaves the hold at 0, and the body it then makes goes past
// its wait with the music; while a shutter counts it holds as ever.
TEST(TurretWanderer, StartMadeAgainAfterTheShutters) {
    struct Case { uint8_t first, between, after; };
    for (const Case& c : {Case{0x01, 0x00, 0x00}, Case{0x00, 0x80, 0x00}, Case{0x01, 0x81, 0x81}}) {
        SCOPED_TRACE(testing::Message() << int(c.first) << " " << int(c.between));
        Turrets m(0, 0xD0);
        m.fill(0x80, 0xD0);
        // Five free, the last page among them: the count ends on a free record (A = 0).
        for (uint8_t p : {0xD1, 0xD2, 0xD3, 0xD4, 0xDF}) m.write(hittable(p), {0});
        m.write(kHoldCounter, {c.first});
        ASSERT_TRUE(m.step(kRun, 0xD0).ok);
        EXPECT_EQ(m.field(kId, 0xD0), 0x7D);
        EXPECT_EQ(m.read(kHoldCounter), c.first | 0x80);
        for (int p = 0xD1; p < 0xD7; p++) m.write(hittable(uint8_t(p)), {0});
        m.write(kHoldCounter, {c.between});
        m.write(kGfxRequest, {0});
        ASSERT_TRUE(m.step(kRun, 0xD0).ok);
        EXPECT_EQ(m.read(kGfxRequest), 0x7D);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xF0, 0xF0}));
        EXPECT_EQ(m.read(kHoldCounter), c.after);
        EXPECT_EQ(m.field(kId, 0xD0), 0);
        ASSERT_EQ(m.field(kSubId, 0xD1), 1);
        for (int f = 0; f < 2; f++) ASSERT_TRUE(m.step(kRun, 0xD1).ok);  // its first frame, then the wait
        EXPECT_EQ(m.field(kState, 0xD1), c.after ? 8 : 9);
        EXPECT_EQ(m.read(kMusicPlaying), c.after ? 0xFF : 0x2E);
    }
}

// The placed record in states 2-7, set by no code of its own, does nothing
// at all, nor counts down the body's pause (local_3a).
TEST(TurretWanderer, PlacedRecordWaitsInOtherStates) {
    for (uint8_t state = 2; state < 8; state++) {
        SCOPED_TRACE(int(state));
        Turrets m(0);
        m.set(kState, state);
        m.set(kL3a, 2);
        const std::vector<uint8_t> ram = m.bytes(0xC000, 0x2000);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
    }
}

// The first frame of each part: local_30 and its animation from the table,
// speed 0x0E (the bank number the animation start hands back), state 8, and
// by sub_id the body shown, the core hidden, a satellite waiting a random
// 90-170 frames, placed on the body, shown at its priority.
TEST(TurretWanderer, FirstFrameOfEachPart) {
    constexpr uint8_t draw[7] = {0, 0x83, 0x00, 0x83, 0x82, 0x82, 0x83};
    for (uint8_t sub = 1; sub <= 6; sub++) {
        SCOPED_TRACE(int(sub));
        Turrets m(sub, 0xD5);
        m.body(8, 0);
        m.write(uint16_t(hittable(0xD5) + kRelated), {0x80, kBody});
        m.set(kAnimParam, 2, kBody);
        m.rng(0x4321);
        Rng r{0x4321};
        ASSERT_TRUE(m.step(kRun, 0xD5).ok);
        EXPECT_EQ(m.field(kLocal30, 0xD5), kFirstAnimation[sub]);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{kFirstAnimation[sub]});
        EXPECT_EQ(m.field(kSpeed, 0xD5), 0x0E);
        EXPECT_EQ(m.field(kState, 0xD5), 8);
        EXPECT_EQ(m.field(kDrawFlags, 0xD5), draw[sub]);
        if (sub >= 3) {
            EXPECT_EQ(m.field(kCounter, 0xD5), uint8_t((r.next() & 0x50) + 0x5A));
            EXPECT_EQ(m.field(kCrr, 0xD5), 0x0A);
            EXPECT_EQ(m.field(kLocal31, 0xD5), 3);
            const int k = 6 * (sub - 2) + 2;
            EXPECT_EQ(m.field(kY, 0xD5), uint8_t(0x58 + kOffsets[k]));
            EXPECT_EQ(m.field(kX, 0xD5), uint8_t(0x78 + kOffsets[k + 1]));
        } else {
            EXPECT_EQ(m.rng(), 0x4321);
        }
    }
}

// Held with no animation tick while the hold counts; then speed, reaction
// row, four satellites, home and turn sense, music 0x2E, and the first
// roaming step: its length from the table by the first random number, a
// second one drawn for nothing, and the aim two steps anticlockwise of
// (0x50, 0x78), or the angle unturned when the angle routine gives Z.
TEST(TurretWanderer, HoldThenRoamingStart) {
    struct Case { uint8_t y, x; };
    for (const Case& c : {Case{0x80, 0x40}, Case{0x20, 0x30}, Case{0x50, 0xB0}, Case{0x60, 0xB8}, Case{0x58, 0x90}, Case{0x90, 0x78}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x));
        Turrets m(1);
        m.set(kState, 8);
        m.set(kAnimCounter, 0x7F);
        m.at(c.y, c.x);
        m.write(kHoldCounter, {0x80});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.ticks(), 0);
        m.write(kHoldCounter, {0x41});  // any count holds it
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 8);
        auto [aim, z] = m.angle_to(0x50, 0x78);
        m.write(kHoldCounter, {0});
        m.rng(0x2468);
        Rng r{0x2468};
        constexpr uint8_t lengths[8] = {0xA0, 0xB0, 0xC0, 0xD0, 0xD0, 0xE0, 0xF0, 0x00};
        const uint8_t length = lengths[r.next() & 7];
        r.next();
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kSpeed), 0x0A);
        EXPECT_EQ(m.field(kCrr), 0x61);
        EXPECT_EQ(m.bytes(uint16_t(hittable(kPage) + kL36), 4), (std::vector<uint8_t>{4, 0x58, 0x78, 0xFF}));
        EXPECT_EQ(m.field(kCounter), length);
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_EQ(m.field(kAngle), z ? 24 : uint8_t((aim - 2) & 0x1F));
        EXPECT_EQ(m.field(kY), c.y);  // no move in this frame
        EXPECT_EQ(m.ticks(), 1);
        EXPECT_EQ(m.read(kMusicPlaying), 0x2E);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x2E});
        if (c.y == 0x60 && c.x == 0xB8) {  // the minor distance is the grade step: Z
            EXPECT_TRUE(z);
        }
    }
}

// Every entry of the roaming lengths, drawn by the random number AND 7.
TEST(TurretWanderer, RoamingLengths) {
    constexpr uint8_t lengths[8] = {0xA0, 0xB0, 0xC0, 0xD0, 0xD0, 0xE0, 0xF0, 0x00};
    for (int k = 0; k < 8; k++) {
        SCOPED_TRACE(k);
        Turrets m(1);
        m.set(kState, 10);
        m.set(kCounter, 1);
        m.rng(Rng::find([&](Rng& r) { return (r.next() & 7) == k; }));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), lengths[k]);
    }
}

// Roaming moves and ticks every frame, bouncing; its last frame starts the
// rest (animation 0, 120 frames) and still moves. Resting does nothing for
// 119 frames and starts roaming on the 120th. A length of 0 is 256 frames.
TEST(TurretWanderer, RoamingAndResting) {
    Turrets m(1);
    m.set(kState, 9);
    m.set(kCounter, 2);
    m.set(kSpeed, 0x28);
    m.set(kAngle, 16);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kY), 0x61);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    EXPECT_EQ(m.field(kY), 0x62);
    m.set(kAnimCounter, 0x7F);
    for (int i = 0; i < 119; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kY), 0x62);
    EXPECT_EQ(m.ticks(), 0);
    m.rng(Rng::find([](Rng& r) { return (r.next() & 7) == 7; }));
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCounter), 0);
    for (int i = 0; i < 255; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
}

// Touching the character pauses the body for 60 frames: the hit frame
// counts the first, its state step is skipped on all 60, and the last one
// turns its collisions back on. Health is refilled on every hit.
TEST(TurretWanderer, ContactPause) {
    Turrets m(1);
    m.set(kState, 9);
    m.set(kCounter, 50);
    m.set(kSpeed, 0x28);
    m.set(kAngle, 8);
    m.set(kL36, 2);
    m.set(kHealth, 0x10);
    m.set(kCollisionFlags, 0x7D);
    m.set(kCollisionResult, 0xA0);
    ASSERT_TRUE(m.step(kHit).ok);
    EXPECT_EQ(m.field(kL3a), 0x3B);
    EXPECT_EQ(m.field(kHealth), 0x40);
    m.set(kCollisionResult, 0);
    for (int i = 0; i < 58; i++) {
        ASSERT_TRUE(m.step().ok);
        ASSERT_EQ(m.translated()->d, kPage);  // the runner goes on with D
    }
    EXPECT_EQ(m.field(kCollisionFlags), 0x7D);
    EXPECT_EQ(m.field(kL3a), 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCollisionFlags), 0xFD);
    EXPECT_EQ(m.field(kCounter), 50);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.ticks(), 0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter), 49);
    EXPECT_EQ(m.field(kX), 0x51);
}

// Hits on the body: while a satellite is left only health (and the pause
// for a touch); once none is, a 0x96 hit raises the stun level: 1-2 stun
// for 60 frames, 3 and above expose it for 180 with level 3 (a hit late in
// the open phase, at level 4, sets it back to 3 and restarts the 180).
TEST(TurretWanderer, HitsOnTheBody) {
    struct Case { uint8_t result, satellites, level, state; uint8_t level_after, state_after, counter_after, flags_after, draw_after; int anim; bool pause; };
    for (const Case& c : {
             Case{0x96, 1, 0, 9, 0, 9, 49, 0xFD, 0x83, -1, false},
             Case{0xA0, 0, 0, 12, 0, 12, 4, 0xFD, 0x83, -1, true},
             Case{0x95, 0, 0, 12, 0, 12, 3, 0xFD, 0x83, -1, false},
             Case{0x96, 0, 0, 12, 1, 13, 0x3B, 0xFD, 0x81, 1, false},
             Case{0x96, 0, 1, 13, 2, 13, 0x3B, 0xFD, 0x81, 2, false},
             Case{0x96, 0, 2, 13, 3, 14, 0xB3, 0xA9, 0x83, 3, false},
             Case{0x96, 0, 4, 14, 3, 14, 0xB3, 0xA9, 0x83, 3, false},
         }) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.result) << " level " << int(c.level) << " left " << int(c.satellites));
        Turrets m(1);
        m.set(kState, c.state);
        m.set(kCounter, c.state == 12 ? 4 : 50);
        m.set(kSpeed, 0x28);
        m.set(kDrawFlags, 0x83);
        m.set(kCollisionFlags, 0xFD);
        m.set(kL36, c.satellites);
        m.set(kLocal30, c.level);
        m.set(kHealth, 0x20);
        m.set(kCollisionResult, c.result);
        ASSERT_TRUE(m.step(kHit).ok);
        EXPECT_EQ(m.field(kHealth), 0x40);
        EXPECT_EQ(m.field(kLocal30), c.level_after);
        EXPECT_EQ(m.field(kState), c.state_after);
        EXPECT_EQ(m.field(kCounter), c.counter_after);
        EXPECT_EQ(m.field(kCollisionFlags), c.flags_after);
        EXPECT_EQ(m.field(kDrawFlags), c.draw_after);
        EXPECT_EQ(m.field(kL3a), c.pause ? 0x3B : 0);
        const std::vector<uint8_t> anims = m.animations();
        if (c.anim < 0) EXPECT_TRUE(anims.empty());
        else EXPECT_EQ(anims, std::vector<uint8_t>{uint8_t(c.anim)});
    }
}

// A destroyed satellite counts down the body's satellites and speeds it
// up; the last sends it home at 2 px a frame with reaction row 0x4C, from
// any state. One lost while the body is still held wraps the count to
// 0xFF. A satellite still standing and the core change nothing.
TEST(TurretWanderer, SatellitesLost) {
    struct Case { uint8_t sub, health, left, body_state; uint8_t left_after, state_after, speed_after, crr_after; };
    for (const Case& c : {Case{3, 0, 4, 9, 3, 9, 0x1E, 0x61}, Case{6, 0, 2, 10, 1, 10, 0x1E, 0x61},
                          Case{4, 0, 1, 10, 0, 11, 0x50, 0x4C}, Case{5, 0, 1, 9, 0, 11, 0x50, 0x4C},
                          Case{3, 0, 0, 8, 0xFF, 8, 0x1E, 0x61}, Case{3, 1, 4, 9, 4, 9, 0x0A, 0x61}, Case{4, 2, 4, 9, 4, 9, 0x0A, 0x61},
                          Case{2, 0, 1, 9, 1, 9, 0x0A, 0x61}}) {
        SCOPED_TRACE(testing::Message() << "sub " << int(c.sub) << " left " << int(c.left));
        Turrets m(c.sub, 0xD6);
        m.body(c.body_state, 20, c.left);
        m.set(kCrr, 0x61, kBody);
        m.follower(0xD6, c.sub, c.sub == 2 ? 9 : 8);
        m.set(kCounter, 20, 0xD6);
        m.set(kHealth, c.health, 0xD6);
        ASSERT_TRUE(m.step(kHit, 0xD6).ok);
        EXPECT_EQ(m.field(kL36, kBody), c.left_after);
        EXPECT_EQ(m.field(kState, kBody), c.state_after);
        EXPECT_EQ(m.field(kSpeed, kBody), c.speed_after);
        EXPECT_EQ(m.field(kCrr, kBody), c.crr_after);
        EXPECT_EQ(m.field(kState, 0xD6), c.sub == 2 ? 9 : 8);  // its own step still ran
        EXPECT_EQ(m.field(kHealth, 0xD6), c.health);
        if (c.sub > 2) {
            EXPECT_EQ(m.field(kCounter, 0xD6), 19);
        }
    }
}

// Home within 4 pixels on both axes: then circling from angle 0 at 2.125 px
// a frame. Farther away it heads for home and moves.
TEST(TurretWanderer, ReturnsHome) {
    struct Case { uint8_t y, x; bool home; };
    for (const Case& c : {Case{0x54, 0x7C, true}, Case{0x5C, 0x74, true}, Case{0x53, 0x78, false},
                          Case{0x58, 0x7D, false}, Case{0x58, 0x73, false}, Case{0x5D, 0x78, false},
                          Case{0x90, 0x30, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x));
        Turrets m(1);
        m.set(kState, 11);
        m.set(kCounter, 9);
        m.set(kSpeed, 0x50);
        m.set(kAngle, 3);
        m.write(uint16_t(hittable(kPage) + kL37), {0x58, 0x78});
        m.at(c.y, c.x);
        const uint8_t aim = m.angle_to(0x58, 0x78).first;
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.ticks(), 1);
        if (c.home) {
            EXPECT_EQ(m.field(kState), 12);
            EXPECT_EQ(m.field(kAngle), 0);
            EXPECT_EQ(m.field(kCounter), 4);
            EXPECT_EQ(m.field(kSpeed), 0x55);
            EXPECT_EQ(m.field(kY), c.y);
        } else {
            EXPECT_EQ(m.field(kState), 11);
            EXPECT_EQ(m.field(kAngle), aim);
            EXPECT_EQ(m.field(kCounter), 9);
            EXPECT_NE(m.bytes(uint16_t(hittable(kPage) + kY), 3), (std::vector<uint8_t>{c.y, 0, c.x}));
        }
    }
}

// The figure of eight: a turn every 4 frames, first to 31; after a full
// circle of 32 turns the angle is 0 again and the sense flips.
TEST(TurretWanderer, FigureOfEight) {
    Turrets m(1);
    m.set(kState, 12);
    m.set(kCounter, 4);
    m.set(kSpeed, 0x55);
    m.set(kAngle, 0);
    m.set(kL39, 0xFF);
    m.at(0x58, 0xC0);  // the circle stays clear of the room's edges
    for (int i = 0; i < 4; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kAngle), 31);
    EXPECT_EQ(m.field(kCounter), 4);
    for (int i = 0; i < 4 * 30; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kAngle), 1);
    EXPECT_EQ(m.field(kL39), 0xFF);
    for (int i = 0; i < 4; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kAngle), 0);
    EXPECT_EQ(m.field(kL39), 0x01);
    EXPECT_EQ(m.field(kCounter), 4);  // the flip frame moves on as any other
    EXPECT_TRUE(m.animations().empty());
    for (int i = 0; i < 4; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kAngle), 1);
    EXPECT_TRUE(m.animations().empty());
    for (int i = 0; i < 4 * 31; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kAngle), 0);
    EXPECT_EQ(m.field(kL39), 0xFF);
}

// Roaming, returning and circling turn off walls before they move; resting
// and the stun do not.
TEST(TurretWanderer, WallsTurnTheMovingStates) {
    struct Case { uint8_t state, counter; bool turns; uint8_t angle = 20; };
    for (const Case& c : {Case{9, 20, true}, Case{11, 20, true}, Case{12, 1, true}, Case{12, 3, true},
                          Case{12, 1, true, 31}, Case{10, 20, false}, Case{13, 20, false}}) {
        SCOPED_TRACE(int(c.state));
        uint8_t angle[2];
        for (bool walled : {false, true}) {
            Turrets m(1);
            m.set(kState, c.state);
            m.set(kCounter, c.counter);
            m.set(kSpeed, 0x28);
            m.set(kAngle, c.angle);
            m.set(kL39, 1);
            m.set(kLocal30, 2);
            m.write(uint16_t(hittable(kPage) + kL37), {0x90, 0x78});
            if (walled) m.walls();
            ASSERT_TRUE(m.step().ok);
            angle[walled] = m.field(kAngle);
        }
        if (c.turns) {
            EXPECT_NE(angle[0], angle[1]);
        } else {
            EXPECT_EQ(angle[0], angle[1]);
        }
    }
}

// The stun decays a level every 60 frames, drifting on push tiles between;
// at 0 the body goes home. The open phase shows the next animation with 120
// frames left (no tick or drift that frame) and closes into the stun with
// counter 1, so the level falls again on the very next frame.
TEST(TurretWanderer, StunAndOpenPhase) {
    Turrets m(1);
    m.push_tiles();
    m.set(kState, 13);
    m.set(kCounter, 2);
    m.set(kLocal30, 2);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.x16(), 0x5080);
    EXPECT_EQ(m.ticks(), 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.x16(), 0x5080);
    EXPECT_EQ(m.field(kLocal30), 1);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
    for (int i = 0; i < 59; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 13);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kLocal30), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});

    Turrets o(1);
    o.push_tiles();
    o.set(kState, 14);
    o.set(kCounter, 0x79);
    o.set(kLocal30, 3);
    o.set(kCollisionFlags, 0xA9);
    o.set(kDrawFlags, 0x81);
    ASSERT_TRUE(o.step().ok);
    EXPECT_EQ(o.field(kLocal30), 4);
    EXPECT_EQ(o.animations(), std::vector<uint8_t>{4});
    EXPECT_EQ(o.x16(), 0x5000);
    o.set(kAnimCounter, 0x7F);
    ASSERT_TRUE(o.step().ok);
    EXPECT_EQ(o.x16(), 0x5080);
    EXPECT_EQ(o.ticks(), 1);
    o.set(kCounter, 1);
    ASSERT_TRUE(o.step().ok);
    EXPECT_EQ(o.field(kState), 13);
    EXPECT_EQ(o.field(kCounter), 1);
    EXPECT_EQ(o.field(kCollisionFlags), 0xFD);
    EXPECT_EQ(o.field(kLocal30), 3);
    EXPECT_EQ(o.field(kDrawFlags), 0x82);
    EXPECT_EQ(o.animations(), std::vector<uint8_t>{3});
    ASSERT_TRUE(o.step().ok);
    EXPECT_EQ(o.field(kLocal30), 2);
    EXPECT_EQ(o.field(kCounter), 0x3C);
    EXPECT_EQ(o.animations(), std::vector<uint8_t>{2});
}

// The core: set up hidden and out of the collision pass, shown 7 px up
// while the body is open (state 14), shaken by the body's counter in the
// last 120 frames, hidden again (keeping its z) when the body closes.
TEST(TurretWanderer, CoreShownWhileOpen) {
    Turrets m(2, 0xD6);
    m.body(14, 0x80);  // open already: the set-up frame does not show it
    m.follower(0xD6, 2, 8);
    m.set(kCollisionFlags, 0xFD, 0xD6);
    ASSERT_TRUE(m.step(kRun, 0xD6).ok);
    EXPECT_EQ(m.field(kDrawFlags, 0xD6), 0);
    EXPECT_EQ(m.field(kState, 0xD6), 9);
    EXPECT_EQ(m.field(kCollisionFlags, 0xD6), 0x7D);
    EXPECT_EQ(m.field(kCrr, 0xD6), 0x63);
    EXPECT_EQ(m.field(kY, 0xD6), 0x62);
    EXPECT_EQ(m.field(kX, 0xD6), 0x78);
    m.set(kState, 9, kBody);
    ASSERT_TRUE(m.step(kRun, 0xD6).ok);
    EXPECT_EQ(m.field(kState, 0xD6), 9);
    m.set(kState, 14, kBody);
    m.write(uint16_t(hittable(0xD6) + kSpeedZ), {0x12, 0x34});
    ASSERT_TRUE(m.step(kRun, 0xD6).ok);
    EXPECT_EQ(m.field(kState, 0xD6), 10);
    EXPECT_EQ(m.field(kCollisionFlags, 0xD6), 0xFD);
    EXPECT_EQ(m.field(kZ, 0xD6), 0xF9);
    EXPECT_EQ(m.word(uint16_t(hittable(0xD6) + kSpeedZ)), 0);
    EXPECT_EQ(m.field(kDrawFlags, 0xD6), 0x81);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{5});
    struct Shake { uint8_t counter; int8_t dx; };
    for (const Shake& s : {Shake{0x82, 0}, Shake{0x9A, 0}, Shake{0x80, 0}, Shake{0x78, 0}, Shake{0x77, 0}, Shake{0x75, 0}, Shake{0x74, 2},
                           Shake{0x71, 2}, Shake{0x70, 0}, Shake{0x6C, -2}, Shake{0x69, -2}, Shake{0x68, 0}, Shake{0x64, 2}}) {
        SCOPED_TRACE(int(s.counter));
        m.set(kCounter, s.counter, kBody);
        ASSERT_TRUE(m.step(kRun, 0xD6).ok);
        EXPECT_EQ(m.field(kX, 0xD6), uint8_t(0x78 + s.dx));
        EXPECT_EQ(m.field(kState, 0xD6), 10);
    }
    m.set(kState, 13, kBody);
    ASSERT_TRUE(m.step(kRun, 0xD6).ok);
    EXPECT_EQ(m.field(kState, 0xD6), 9);
    EXPECT_EQ(m.field(kCollisionFlags, 0xD6), 0x7D);
    EXPECT_EQ(m.field(kDrawFlags, 0xD6), 0x01);
    EXPECT_EQ(m.field(kZ, 0xD6), 0xF9);
}

// Placement: the body's place plus the follower's pair for the body's
// animation parameter, every frame.
TEST(TurretWanderer, FollowersRideOnTheBody) {
    for (uint8_t sub = 2; sub <= 6; sub++)
        for (uint8_t p : {0, 2, 4}) {
            SCOPED_TRACE(testing::Message() << int(sub) << " param " << int(p));
            Turrets m(sub, 0xD6);
            m.body(9, 0x80);
            m.at(0x30, 0xF8, kBody);
            m.set(kAnimParam, p, kBody);
            m.follower(0xD6, sub, sub == 2 ? 9 : 8);
            m.set(kCounter, 20, 0xD6);
            ASSERT_TRUE(m.step(kRun, 0xD6).ok);
            const int k = 6 * (sub - 2) + p;
            EXPECT_EQ(m.field(kY, 0xD6), uint8_t(0x30 + kOffsets[k]));
            EXPECT_EQ(m.field(kX, 0xD6), uint8_t(0xF8 + kOffsets[k + 1]));
        }
}

// A satellite's wait ends in the opening test: it stays shut while the
// character lies 1-8 steps clockwise of its facing (no wrap past 31) and
// draws a new wait; otherwise it opens for 120 frames with the next
// animation and reaction row 0x62.
TEST(TurretWanderer, OpeningTest) {
    // Character places around a satellite at (0x60, 0x80) and the angle each gives.
    Turrets probe(3);
    probe.at(0x60, 0x80);
    std::vector<std::pair<std::pair<uint8_t, uint8_t>, uint8_t>> places;
    bool seen[32] = {};
    for (int t = 0; t < 64; t++)
        for (int r : {0x30}) {
            const double a = t * 3.14159265 / 32;
            const uint8_t y = uint8_t(0x60 - r * std::cos(a)), x = uint8_t(0x80 + r * std::sin(a));
            probe.player(y, x);
            probe.sp(kStack);
            probe.regs(0, 0, 0, kPage, 0, 0, 0);
            ASSERT_TRUE(probe.call(0x1E52).ok);
            const uint8_t angle = probe.translated()->a;
            if (!seen[angle]) places.push_back({{y, x}, angle});
            seen[angle] = true;
        }
    for (uint8_t sub = 3; sub <= 6; sub++)
        for (const auto& [place, angle] : places) {
            const int f = (sub - 3) * 8;
            const bool shut = angle > f && angle <= f + 8;
            SCOPED_TRACE(testing::Message() << "sub " << int(sub) << " angle " << int(angle));
            Turrets m(sub);
            m.body(9, 0x80);
            m.follower(kPage, sub, 8);
            m.at(0x60, 0x80);
            m.set(kCounter, 1);
            m.set(kCrr, 0x0A);
            m.player(place.first, place.second);
            m.put_rom(0x0C, 0x7F40, {0x34, 0x12});  // the frame list's sprite layout
            m.rng(0x1357);
            Rng r{0x1357};
            std::vector<uint8_t> before = m.bytes(hittable(kPage), 0x40);
            ASSERT_TRUE(m.step().ok);
            std::vector<uint8_t> after = m.bytes(hittable(kPage), 0x40);
            for (uint8_t f : {kState, kCounter, kY, kX, kCrr, kLocal30}) before[f] = after[f];
            for (int f = 0x1E; f < 0x24; f++) before[f] = after[f];  // the animation's own fields
            EXPECT_EQ(after, before);
            EXPECT_EQ(m.field(kState), shut ? 8 : 9);
            EXPECT_EQ(m.field(kCrr), shut ? 0x0A : 0x62);
            EXPECT_EQ(m.field(kCounter), shut ? uint8_t((r.next() & 0x50) + 0x5A) : 0x78);
            EXPECT_EQ(m.field(kLocal30), uint8_t(kFirstAnimation[sub] + (shut ? 0 : 1)));
            if (shut) EXPECT_TRUE(m.animations().empty());
            else EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(kFirstAnimation[sub] + 1)});
            if (!shut) { EXPECT_EQ(m.word(uint16_t(hittable(kPage) + 0x1E)), 0x1234); }
        }
    EXPECT_GE(places.size(), 24u);
}

// Open: the shot on the 30th frame, linked both ways with the satellite's
// angle, at the place of the frame before; none without a free record;
// closing after 120 frames with the waiting animation and a new wait.
TEST(TurretWanderer, SatelliteFires) {
    for (bool room : {true, false}) {
        SCOPED_TRACE(room);
        Turrets m(4);
        m.body(9, 0x80);
        m.follower(kPage, 4, 9);
        m.set(kLocal30, 0x0E);
        m.set(kCrr, 0x62);
        m.set(kCounter, 0x5C);
        m.at(0x20, 0x30);
        if (!room) m.fill(0xC0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_TRUE(m.secondaries(0x31).empty());
        EXPECT_EQ(m.field(kCounter), 0x5B);
        EXPECT_EQ(m.field(kState), 9);
        m.at(0x20, 0x30);
        ASSERT_TRUE(m.step().ok);
        const std::vector<uint8_t> shots = m.secondaries(0x31);
        if (room) {
            ASSERT_EQ(shots, std::vector<uint8_t>{0xD0});
            EXPECT_EQ(m.word(0xD0C0 + kRelated), hittable(kPage));
            EXPECT_EQ(m.word(hittable(kPage) + kRelated2), 0xD0C0);
            EXPECT_EQ(m.sec(kAngle, 0xD0), 0);
            EXPECT_EQ(m.sec(kY, 0xD0), 0x20);
            EXPECT_EQ(m.sec(kX, 0xD0), 0x30);
        } else {
            EXPECT_TRUE(shots.empty());
        }
        EXPECT_EQ(m.field(kY), 0x58);  // placed after the shot
        EXPECT_EQ(m.field(kX), 0x83);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), 0x5A);
        m.set(kCounter, 1);
        m.rng(0x0101);
        Rng r{0x0101};
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kCrr), 0x0A);
        EXPECT_EQ(m.field(kLocal30), 0x0D);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x0D});
        EXPECT_EQ(m.field(kCounter), uint8_t((r.next() & 0x50) + 0x5A));
    }
}

// The satellites' state dispatch (79DD) has no translation, as in the game:
// the interpreter runs it once per frame and the state it picks runs
// translated.
TEST(TurretWanderer, SatelliteDispatchInterpreted) {
    Turrets m(3);
    m.body(9, 0x80);
    m.follower(kPage, 3, 8);
    m.set(kCounter, 20);
    const gbx::Result r = m.step(kRun);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(m.field(kCounter), 19);
    std::vector<uint16_t> sites;
    for (const auto& f : r.fallbacks)
        if (f.bank == 0x0E) sites.push_back(f.address);
    if (std::getenv("QUENVALE_TEST_IMAGE")) return; // a replaced image runs all interpreted
    EXPECT_EQ(sites, (std::vector<uint16_t>{0x79DD, 0x79DE, 0x79E0})) << "its three instructions alone";
}

// Status by status: frozen returns at once; a knock-back frame runs the
// states; defeat runs the boss sequence for the body, takes the body with
// the core (health 0, collisions off) and leaves a plain defeat object for
// any other part.
TEST(TurretWanderer, StatusAndDefeats) {
    {
        Turrets m(3);
        m.body(9, 0x80);
        m.follower(kPage, 3, 8);
        m.set(kCounter, 20);
        ASSERT_TRUE(m.step(kFrozen).ok);
        EXPECT_EQ(m.field(kCounter), 20);
        ASSERT_TRUE(m.step(kKnockedBack).ok);
        EXPECT_EQ(m.field(kCounter), 19);
    }
    {
        // A frame that is no hit leaves health and the pause alone.
        Turrets m(1);
        m.set(kState, 12);
        m.set(kCounter, 9);
        m.set(kHealth, 0x20);
        m.set(kCollisionResult, 0xA0);
        ASSERT_TRUE(m.step(kRun).ok);
        EXPECT_EQ(m.field(kHealth), 0x20);
        EXPECT_EQ(m.field(kL3a), 0);
        EXPECT_EQ(m.field(kCounter), 8);
    }
    for (uint8_t state = 2; state < 8; state++) {
        // States 2-7, set from outside, do nothing (hits are still handled).
        SCOPED_TRACE(int(state));
        Turrets m(1);
        m.set(kState, state);
        m.set(kHealth, 0x20);
        m.set(kL36, 4);
        m.set(kCollisionResult, 0x96);
        std::vector<uint8_t> before = m.bytes(hittable(kPage), 0x40);
        before[kHealth] = 0x40;
        ASSERT_TRUE(m.step(kHit).ok);
        EXPECT_EQ(m.bytes(hittable(kPage), 0x40), before);
    }
    {
        Turrets m(1);
        m.set(kState, 9);
        m.set(kCollisionFlags, 0x7D);
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.calls_of("func_0e_450f").size(), 1u);
        EXPECT_EQ(m.field(kId), 0x7D);
    }
    for (uint8_t sub : {0, 2, 3, 6}) {
        SCOPED_TRACE(int(sub));
        Turrets m(sub, 0xD6);
        m.body(12, 4);
        m.follower(0xD6, sub, 9);
        ASSERT_TRUE(m.step(kDefeated, 0xD6).ok);
        EXPECT_TRUE(m.calls_of("func_0e_450f").empty());
        EXPECT_EQ(m.field(kId, 0xD6), 0);
        EXPECT_EQ(m.secondaries(0x02).size(), 1u);
        EXPECT_EQ(m.field(kHealth, kBody), sub == 2 ? 0 : 0x40);
        EXPECT_EQ(m.field(kCollisionFlags, kBody), sub == 2 ? 0x7D : 0xFD);
    }
}

} // namespace
