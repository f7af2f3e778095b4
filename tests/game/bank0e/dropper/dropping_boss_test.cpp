// Id 0x7B, the dropping boss: the split into body, hitbox and grabber once
// three records are free; the body's marker, its wait above the view and
// its drop; the walk (direction, length, animation, walls, the bottom rule,
// footsteps); the posture and its collisions; the lunge with its aim; the
// second phase's spawns; the hitbox; the grabber's rest, pull-back, reach,
// catch and slams; hits and both kinds of defeat.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

#include <utility>

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x6CE3, kDirectionChoice = 0x71DB, kWalkLength = 0x7211, kWalkAnimation = 0x722C,
                   kWallStep = 0x70D4, kAim = 0x725A, kLungeStep = 0x7240, kSpawn = 0x727E, kPosture = 0x718F;
constexpr uint16_t kCollisionMap = 0xCE00, kItemReaction = 0xCC7A, kShake = 0xCD19, kCameraY = 0xFFA8;
constexpr uint8_t kSpawner = 0xD1, kBody = kPage, kHitbox = 0xD3, kGrabber = 0xD4;
constexpr Field kCrr = Field(0x25), kAnimParam = Field(0x21), kInvincible = Field(0x2B), kL32 = Field(0x32),
                kSpeedZ = Field(0x14);

// Id 0x7B's animations as the game has them (duration, param), each ending
// in a jump back to its entry `loop`.
struct Sequence {
    std::vector<std::pair<uint8_t, uint8_t>> entries;
    size_t loop;
};
const std::vector<Sequence>& sequences() {
    static const std::vector<Sequence> s = {
        {{{127, 0}}, 0},                                                                  // 0x00
        {{{12, 0}, {12, 0}, {12, 0x80}, {12, 0x80}, {12, 0x80}}, 2},                      // 0x01
        {{{12, 0x80}, {12, 0x80}, {12, 0x80}}, 0},                                        // 0x02
        {{{12, 0}, {12, 0}, {12, 0x80}, {12, 0x80}, {12, 0x80}}, 2},                      // 0x03
        {{{12, 0x80}, {12, 0x80}, {12, 0x80}}, 0},                                        // 0x04
        {{{12, 0x80}, {12, 0}, {12, 0}, {12, 0}, {12, 0}}, 2},                            // 0x05
        {{{12, 0}, {12, 0}, {12, 0}}, 0},                                                 // 0x06
        {{{12, 0x80}, {12, 0}, {12, 0}, {12, 0}, {12, 0}}, 2},                            // 0x07
        {{{12, 0}, {12, 0}, {12, 0}}, 0},                                                 // 0x08
        {{{12, 0x80}, {6, 0}, {24, 0x80}, {3, 0}, {10, 1}, {10, 2}, {10, 0x82}, {127, 0xFF}}, 7},  // 0x09
        {{{16, 0}, {8, 0}, {18, 0}, {8, 0}, {18, 0}, {8, 0}, {3, 0}, {127, 0xFF}}, 7},    // 0x0A
        {{{8, 0x80}, {12, 0}, {12, 0x80}, {10, 0x80}, {45, 1}, {10, 0x80}, {60, 0x80}, {127, 0xFF}}, 7},  // 0x0B
        {{{127, 0}, {127, 0}, {127, 0}, {24, 0}, {24, 0}}, 3},                            // 0x0C
        {{{16, 0}, {16, 0}}, 0},                                                          // 0x0D
        {{{127, 0}, {127, 0}, {127, 0}, {127, 0}, {127, 0}, {24, 0}, {24, 0}}, 5},        // 0x0E
        {{{7, 0}, {5, 2}, {6, 4}, {24, 6}, {3, 3}, {6, 8}, {15, 8}, {15, 8}, {127, 0xFF}}, 8},  // 0x0F
        {{{8, 0}, {8, 1}, {8, 2}, {2, 1}, {16, 0x13}, {8, 2}, {2, 1}, {16, 0x13}, {8, 2}, {2, 0x15}, {1, 4},
          {127, 0xFF}}, 11},                                                              // 0x10
        {{{6, 0}, {6, 0}, {6, 0}, {6, 0}, {6, 0}, {6, 0}, {6, 0}, {6, 0}, {127, 0x80}, {8, 0}, {8, 0}}, 9},  // 0x11
    };
    return s;
}

struct Dropper : RecordMachine {
    explicit Dropper(uint8_t sub_id = 1, uint8_t page = kBody) : RecordMachine(gbx_test_image(), 0x7B, sub_id, page) {
        const uint16_t list = 0x7000;
        put_rom(0x0C, uint16_t(0x6DF7 + 2 * 0x7B), {uint8_t(list), uint8_t(list >> 8)});
        uint16_t at = uint16_t(list + 2 * sequences().size());
        for (size_t n = 0; n < sequences().size(); n++) {
            const Sequence& s = sequences()[n];
            put_rom(0x0C, uint16_t(list + 2 * n), {uint8_t(at), uint8_t(at >> 8)});
            std::vector<uint8_t> bytes;
            for (auto [d, p] : s.entries) bytes.insert(bytes.end(), {d, 0, p});
            const size_t back = bytes.size() + 1 - 3 * s.loop;
            bytes.insert(bytes.end(), {0xFF, uint8_t(256 - back)});
            put_rom(0x0C, at, bytes);
            at = uint16_t(at + bytes.size());
        }
        controller(0x20, 0x80);
        player(0x20, 0x80);
        write(kCameraY, {0});
        watch("func_27ca");
        watch("func_0e_450f");
    }
    // The three parts as the split leaves them, each in `state`, the body
    // at (y, x) with the first-frame values of each part.
    void boss(uint8_t state, uint8_t y = 0x50, uint8_t x = 0x80) {
        const uint8_t health[] = {0, 30, 0x7F, 20};
        for (uint8_t sub = 1; sub <= 3; sub++) {
            const uint8_t p = uint8_t(kSpawner + sub);
            write(hittable(p), {1, 0x7B, sub});
            set(kState, state, p);
            set(kCollisionFlags, 0xFB, p);
            set(kCrr, 0x4B, p);
            set(kHealth, health[sub], p);
            set(kAnimCounter, 0x7F, p);
            if (sub != 1) write(uint16_t(hittable(p) + kRelated), {0x80, kBody});
        }
        write(uint16_t(hittable(kBody) + kRelated2), {0x80, kGrabber});
        at(y, x, kBody);
        set(kLocal31, 2, kBody);
    }
    gbx::Result step(uint8_t page = kBody, uint8_t status = kRun) { return frame(kHandler, status, page); }
    // A routine of the body entered on its own.
    gbx::Result run(uint16_t entry, uint8_t page = kBody) {
        sp(kStack);
        map_game_bank(0x0E);
        write(0xFFAD, {page});
        regs(0, 0x5A, 0xA5, page, 0, 0, 0);  // nothing is to come from B and C
        gbx::Result r = call(entry);
        if (!r.ok) ADD_FAILURE() << r.failure;
        return r;
    }
    void start_animation(uint8_t n, uint8_t page = kBody) {
        set(kDirection, n, page);
        sp(kStack);
        map_game_bank(0x0E);
        regs(n, 0, 0, page, 0, 0, 0);
        ASSERT_TRUE(call(0x2772).ok);
    }
    uint8_t character(Field f) const { return read(uint16_t(kController + f)); }
};

// A generator state whose next draw, masked, gives `v`.
uint16_t draw(uint8_t mask, uint8_t v, uint16_t from = 1) {
    return Rng::find([&](Rng& r) { return (r.next() & mask) == v; }, from);
}

// The placed record starts the fight on its first frame and splits once
// three hittable records are free: body, hitbox and grabber on rising
// pages, the body with the placed position and enabled byte, the parts
// linked to it and the grabber to the body; the placed record is gone.
TEST(DroppingBoss, SplitsOnceThreeRecordsAreFree) {
    for (int free_records : {2, 3}) {
        SCOPED_TRACE(free_records);
        Dropper m(0, kSpawner);
        m.write(hittable(kSpawner), {0x31});
        m.at(0x48, 0x78, kSpawner);
        m.set(kZ, 0xF0, kSpawner);
        m.write(hittable(0xD0), {1});
        for (int p = kSpawner + 1 + free_records; p < 0xE0; p++) m.write(uint16_t(p << 8 | 0x80), {1});
        ASSERT_TRUE(m.step(kSpawner).ok);
        EXPECT_EQ(m.read(kGfxRequest), 0x7B);
        EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
        EXPECT_TRUE(m.read(kHoldCounter) & 0x80);
        if (free_records == 2) {
            EXPECT_EQ(m.field(kState, kSpawner), 1);
            EXPECT_EQ(m.field(kEnabled, kBody), 0);
            m.write(hittable(0xDF), {0});  // a third one: the split comes from state 1 itself
            ASSERT_TRUE(m.step(kSpawner).ok);
            EXPECT_EQ(m.bytes(hittable(kBody), 3), (std::vector<uint8_t>{0x31, 0x7B, 1}));
            EXPECT_EQ(m.field(kEnabled, kSpawner), 0);
            continue;
        }
        EXPECT_EQ(m.bytes(hittable(kSpawner), 4), (std::vector<uint8_t>{0, 0, 0, 0}));
        for (uint8_t sub = 1; sub <= 3; sub++) {
            const uint8_t p = uint8_t(kSpawner + sub);
            EXPECT_EQ(m.bytes(hittable(p), 3), (std::vector<uint8_t>{uint8_t(sub == 1 ? 0x31 : 1), 0x7B, sub}));
            EXPECT_EQ(m.word(hittable(p) + kRelated), sub == 1 ? 0 : hittable(kBody));
        }
        EXPECT_EQ(m.word(hittable(kBody) + kRelated2), hittable(kGrabber));
        EXPECT_EQ(m.bytes(hittable(kBody) + kY, 5), (std::vector<uint8_t>{0x48, 0, 0x78, 0, 0xF0}));
        EXPECT_EQ(m.field(kY, kGrabber), 0);
    }
}

// A part's first frame: its speed byte takes its sub_id, then state 8.
TEST(DroppingBoss, PartsStartInStateEight) {
    for (uint8_t sub = 1; sub <= 3; sub++) {
        Dropper m(sub);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), sub);
    }
    // Frozen: nothing at all.
    {
        Dropper m(1);
        const std::vector<uint8_t> before = m.bytes(hittable(kBody), 0x40);
        ASSERT_TRUE(m.step(kBody, kFrozen).ok);
        EXPECT_EQ(m.bytes(hittable(kBody), 0x40), before);
    }
    // States 2-7 do nothing, on the whole page.
    for (uint8_t state = 2; state < 8; state++) {
        Dropper m(1);
        m.set(kState, state);
        m.write(uint16_t(kBody << 8 | 0x7B), {0x5A});
        const std::vector<uint8_t> before = m.bytes(uint16_t(kBody << 8), 0x100);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(uint16_t(kBody << 8), 0x100), before);
    }
}

// State 8 waits for a free secondary record for the shadow marker (sub_id
// 2, param 8: eight pixels below the body), then hides the body above the
// view.
TEST(DroppingBoss, BodyMakesItsMarkerAndHides) {
    Dropper m;
    m.boss(8, 0x60, 0x80);
    m.set(kLocal31, 6);
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 8);
    m.write(secondary(0xD7), {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.bytes(secondary(0xD7), 4), (std::vector<uint8_t>{1, 7, 2, 8}));
    EXPECT_EQ(m.word(secondary(0xD7) + kRelated), hittable(kBody));
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCrr), 0x5E);
    EXPECT_EQ(m.field(kCounter), 30);
    EXPECT_EQ(m.field(kLocal31), 2);
    EXPECT_EQ(m.field(kZ), 0x98);  // 0x60 + 8 pixels above a view at 0
}

// Hidden, the body follows the character's copy along the nearest straight
// angle (1.5 pixels a frame across, 0.5 up and down) within x 0x20-0xD0,
// and tests for the drop only when its 30-frame counter runs out.
TEST(DroppingBoss, HiddenBodyFollowsAndDropsWhenNear) {
    struct Case { uint8_t x, py, px, angle, speed, x_after; };
    for (const Case& c : {Case{0x80, 0x50, 0x10, 24, 0x3C, 0x7E}, Case{0x21, 0x50, 0x10, 24, 0x3C, 0x20},
                          Case{0xD0, 0x50, 0xF0, 8, 0x3C, 0xD0}, Case{0xCE, 0x50, 0xF0, 8, 0x3C, 0xCF}, Case{0x80, 0x90, 0x80, 16, 0x14, 0x80}}) {
        SCOPED_TRACE(int(c.px));
        Dropper m;
        m.boss(9, 0x50, c.x);
        m.set(kCounter, 5);
        m.player(c.py, c.px);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kSpeed), c.speed);
        EXPECT_EQ(m.field(kX), c.x_after);
        EXPECT_EQ(m.field(kCounter), 4);
        EXPECT_EQ(m.field(kZ), 0);
    }
    // Near, but the counter decides; then 30 again.
    Dropper m;
    m.boss(9, 0x50, 0x80);
    m.set(kDrawFlags, 0, kGrabber);
    m.set(kCounter, 2);
    m.controller(0x60, 0x90);  // 16 + 16 < 40
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter), 30);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kDrawFlags, kGrabber), 0x80);
    // At the test: 39 pixels is near (and the body goes up again to eight
    // pixels above the view), 40 far: hidden another 30 frames.
    for (uint8_t dx : {uint8_t(19), uint8_t(20)}) {
        Dropper t;
        t.boss(9, 0x50, 0x80);
        t.set(kZ, 0x10);
        t.set(kAngle, 8);
        t.set(kCounter, 1);
        t.controller(0x64, uint8_t(0x80 + dx));
        ASSERT_TRUE(t.step().ok);
        EXPECT_EQ(t.field(kState), dx == 19 ? 10 : 9);
        EXPECT_EQ(t.field(kCounter), 30);
        EXPECT_EQ(t.field(kZ), dx == 19 ? 0xA8 : 0x10);
        EXPECT_EQ(t.field(kAngle), 0);  // toward the copy straight above, either way
    }
}

// The drop: gravity 0x10 from rest; the landing pose restarts in every
// frame under eight pixels up; the landing shakes the screen, plays music
// 0x2E and sound 0x81; 60 frames later phase one starts with 45 walking
// frames of posture 2.
TEST(DroppingBoss, DropsLandsAndStartsPhaseOne) {
    Dropper m;
    m.boss(10, 0x50, 0x80);
    m.set(kZ, 0xD0);
    int frames = 0, poses = 0;
    while (m.field(kState) == 10 && frames < 100) {
        ASSERT_TRUE(m.step().ok);
        frames++;
        for (uint8_t a : m.animations()) poses += a == 2;
        if (m.field(kState) == 10 && m.field(kZ) < 0xF9) {
            EXPECT_TRUE(m.animations().empty());
        }
    }
    // 48 pixels at 1/16 pixel per frame per frame, from rest: 40 frames.
    EXPECT_EQ(frames, 40);
    EXPECT_GE(poses, 1);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kCounter), 60);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    EXPECT_EQ(m.read(kMusicPlaying), 0x2E);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x2E, 0x81}));
    EXPECT_EQ(m.bytes(kShake - 1, 2), (std::vector<uint8_t>{40, 40}));
    for (int i = 0; i < 59; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 11);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 12);
    // The pose from z 0xF9 on, not at 0xF8.
    for (uint8_t z : {uint8_t(0xF8), uint8_t(0xF9)}) {
        Dropper p;
        p.boss(10);
        p.set(kZ, z);
        ASSERT_TRUE(p.step().ok);
        EXPECT_EQ(p.animations(), z == 0xF9 ? std::vector<uint8_t>{2} : std::vector<uint8_t>{});
    }
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kLocal30), 45);
}

// Where a walk goes: up whenever the body is low in the room (no draw),
// one time in eight a random straight angle, else toward the character:
// down for 0x20-0x7F below, up for 0x80-0xDF, otherwise across.
TEST(DroppingBoss, WalkDirectionChoice) {
    struct Case { uint8_t y, cy, cx; bool random; uint8_t angle; };
    for (const Case& c : {Case{0x60, 0x90, 0x80, false, 0}, Case{0x40, 0x60, 0x80, false, 16},
                          Case{0x40, 0x5F, 0x70, false, 24}, Case{0x40, 0xBF, 0x80, false, 16},
                          Case{0x40, 0xC0, 0x80, false, 0}, Case{0x40, 0x1F, 0x80, false, 0},
                          Case{0x40, 0x20, 0x80, false, 8}, Case{0x40, 0x40, 0x7F, false, 24},
                          Case{0x40, 0x50, 0x90, false, 8}, Case{0x40, 0x30, 0x70, false, 24},
                          Case{0x5F, 0x7F, 0x80, false, 16},
                          Case{0x40, 0x90, 0x80, true, 0xFF}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << " " << int(c.cy) << " " << int(c.cx) << " " << c.random);
        Dropper m;
        m.boss(12, c.y, 0x80);
        m.controller(c.cy, c.cx);
        m.set(kCounter, 0x33);
        const uint16_t s = draw(7, 0, c.random ? 1 : 2);
        const uint16_t s2 = c.random ? s : draw(7, 3);
        m.rng(s2);
        ASSERT_TRUE(m.run(kDirectionChoice).ok);
        EXPECT_EQ(m.field(kCounter), 0x33);
        EXPECT_EQ(m.field(kY), c.y);
        Rng r{s2};
        if (c.y >= 0x60) {
            EXPECT_EQ(m.rng(), s2);
            EXPECT_EQ(m.field(kAngle), c.angle);
            continue;
        }
        r.next();
        if (c.random) {
            EXPECT_EQ(m.field(kAngle), r.next() & 0x18);
        } else {
            EXPECT_EQ(m.field(kAngle), c.angle);
        }
        EXPECT_EQ(m.rng(), r.s);
    }
}

// The walk's length by the draw, 32 frames less across the room; its
// animation from the posture and the half of the circle, started only when
// it changes.
TEST(DroppingBoss, WalkLengthAndAnimation) {
    const uint8_t lengths[] = {0x60, 0x70, 0x80, 0x50};
    for (uint8_t r = 0; r < 4; r++) {
        for (uint8_t angle : {uint8_t(0), uint8_t(8)}) {
            Dropper m;
            m.boss(12);
            m.set(kAngle, angle);
            m.rng(draw(3, r));
            ASSERT_TRUE(m.run(kWalkLength).ok);
            EXPECT_EQ(m.field(kCounter), lengths[r] - (angle ? 32 : 0));
        }
    }
    struct Case { uint8_t posture, angle, direction, started; };
    for (const Case& c : {Case{2, 0, 0, 2}, Case{2, 8, 0, 2}, Case{2, 16, 0, 4}, Case{6, 24, 0, 8},
                          Case{6, 0, 6, 0xFF}, Case{2, 31, 4, 0xFF}}) {
        SCOPED_TRACE(testing::Message() << int(c.posture) << " " << int(c.angle));
        Dropper m;
        m.boss(12);
        m.set(kLocal31, c.posture);
        m.set(kAngle, c.angle);
        m.set(kDirection, c.direction);
        ASSERT_TRUE(m.run(kWalkAnimation).ok);
        if (c.started == 0xFF) {
            EXPECT_TRUE(m.animations().empty());
            EXPECT_EQ(m.field(kDirection), c.direction);
        } else {
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{c.started});
            EXPECT_EQ(m.field(kDirection), c.started);
        }
    }
}

// A step of the walk: a wall at the probe point ahead turns it back before
// it moves; no step down from y 0x98 on; footsteps every 8 frames across,
// every 16 up and down.
TEST(DroppingBoss, WalkStepWallsBottomAndFootsteps) {
    struct Case { uint8_t angle, py, px, turned; };
    for (const Case& c : {Case{0, 0x50 - 9, 0x80, 16}, Case{8, 0x50, 0x80 + 24, 24}, Case{16, 0x50 + 8, 0x80, 0},
                          Case{24, 0x50, 0x80 - 25, 8}}) {
        SCOPED_TRACE(int(c.angle));
        Dropper m;
        m.boss(12);
        m.set(kAngle, c.angle);
        m.set(kSpeed, 0x28);
        m.write(uint16_t(kCollisionMap | (c.py & 0xF0) | (c.px >> 4)), {0x10});
        ASSERT_TRUE(m.run(kWallStep).ok);
        EXPECT_EQ(m.field(kAngle), c.turned);
        const int dy = c.turned == 0 ? -1 : c.turned == 16 ? 1 : 0, dx = c.turned == 8 ? 1 : c.turned == 24 ? -1 : 0;
        EXPECT_EQ(m.field(kY), 0x50 + dy);
        EXPECT_EQ(m.field(kX), 0x80 + dx);
    }
    // The probe point on the first and on the last pixel of the wall's cell.
    struct Edge { uint8_t angle, y, x; };
    for (const Edge& c : {Edge{0, 0x49, 0x80}, Edge{0, 0x58, 0x8F}, Edge{16, 0x58, 0x8F}, Edge{16, 0x67, 0x80},
                          Edge{8, 0x4F, 0x78}, Edge{8, 0x50, 0x87}, Edge{24, 0x4F, 0x79}, Edge{24, 0x50, 0x88}}) {
        SCOPED_TRACE(testing::Message() << int(c.angle) << " " << int(c.y) << " " << int(c.x));
        const int8_t dy[] = {-9, 0, 8, 0}, dx[] = {0, 24, 0, -25};
        const uint8_t py = uint8_t(c.y + dy[c.angle / 8]), px = uint8_t(c.x + dx[c.angle / 8]);
        Dropper m;
        m.boss(12, c.y, c.x);
        m.set(kAngle, c.angle);
        m.set(kSpeed, 0x28);
        m.write(uint16_t(kCollisionMap | (py & 0xF0) | (px >> 4)), {0x10});
        ASSERT_TRUE(m.run(kWallStep).ok);
        EXPECT_EQ(m.field(kAngle), c.angle ^ 16);
    }
    struct Bottom { uint8_t y, angle; bool moves; };
    for (const Bottom& c : {Bottom{0x98, 16, false}, Bottom{0x98, 9, false}, Bottom{0x98, 23, false},
                            Bottom{0x98, 8, true}, Bottom{0x98, 24, true}, Bottom{0x97, 16, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << " " << int(c.angle));
        Dropper m;
        m.boss(12, c.y);
        m.set(kAngle, c.angle);
        m.set(kSpeed, 0x28);
        ASSERT_TRUE(m.run(kWallStep).ok);
        EXPECT_EQ(m.word(hittable(kBody) + kYFraction) != 0x9700 + (c.y - 0x97) * 0x100 ||
                      m.word(hittable(kBody) + kXFraction) != 0x8000,
                  c.moves);
    }
    struct Tick { uint8_t tick, angle; bool sound; };
    for (const Tick& c : {Tick{8, 8, true}, Tick{8, 0, false}, Tick{16, 0, true}, Tick{4, 24, false},
                          Tick{1, 8, false}, Tick{1, 16, false}, Tick{8, 17, false}}) {
        Dropper m;
        m.boss(12, c.angle == 17 ? 0x98 : 0x50);  // 17: at the bottom, no step
        m.set(kAngle, c.angle);
        m.set(kSpeed, 0x28);
        m.write(kFrameTick, {c.tick});
        ASSERT_TRUE(m.run(kWallStep).ok);
        EXPECT_EQ(m.sounds(), c.sound ? std::vector<uint8_t>{0xA3} : std::vector<uint8_t>{});
    }
}

// A walk ends in a pause of 5-35 frames by the draw, in both phases; the
// pause's end starts a walk toward the character, its length, animation
// and speed.
TEST(DroppingBoss, WalkEndsInAPauseAndAPauseInAWalk) {
    const uint8_t pauses[] = {5, 15, 15, 25, 25, 25, 35, 35};
    for (uint8_t state : {uint8_t(12), uint8_t(13)}) {
        for (uint8_t r = 0; r < 8; r++) {
            SCOPED_TRACE(testing::Message() << int(state) << " " << int(r));
            Dropper m;
            m.boss(state, 0x40, 0x80);
            m.set(kSubState, 1);
            m.set(kCounter, 1);
            m.set(kCounter2, 5);
            m.set(kLocal30, 50);
            m.set(kAngle, 8);
            m.set(kSpeed, 0x28);
            m.rng(draw(7, r));
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kSubState), 0);
            EXPECT_EQ(m.field(kCounter), pauses[r]);
            EXPECT_EQ(m.field(kX), 0x81);
            EXPECT_EQ(m.field(kAnimCounter), 0x7E);
        }
    }
    Dropper m;
    m.boss(12, 0x40, 0x80);
    m.set(kCounter, 2);
    m.set(kDirection, 2);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kCounter), 1);
    m.controller(0x70, 0x80);
    const uint16_t s = Rng::find([](Rng& r) { return (r.next() & 7) != 0 && (r.next() & 3) == 1; });
    m.rng(s);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kAngle), 16);
    EXPECT_EQ(m.field(kCounter), 0x70);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kDirection), 4);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
}

// Holding the caught character lasts the 79 frames of its animation, then
// a pause of 60 in posture 2.
TEST(DroppingBoss, BodyHoldsThenPauses) {
    Dropper m;
    m.boss(12);
    m.set(kSubState, 4);
    m.set(kLocal31, 6);
    m.start_animation(0x0A);
    int frames = 0;
    while (m.field(kSubState) == 4 && frames < 200) {
        ASSERT_TRUE(m.step().ok);
        frames++;
    }
    EXPECT_EQ(frames, 79);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kCounter), 60);
    EXPECT_EQ(m.field(kLocal31), 2);
}

// In a walking frame the attack starts when the character is 0-39 pixels
// below and from 24 left to 12 right, and the cooldown has run out; the
// grabber is ordered to reach while it lives.
TEST(DroppingBoss, AttackStartsWhenTheCharacterIsJustBelow) {
    struct Case { uint8_t dy; int dx; uint8_t cooldown, grabber_health; bool attack; };
    for (const Case& c : {Case{0, 0, 0, 20, true}, Case{0x27, -24, 1, 20, true}, Case{0x28, 0, 0, 20, false},
                          Case{0xFF, 0, 0, 20, false}, Case{0x10, -25, 0, 20, false}, Case{0x10, 12, 0, 20, true},
                          Case{0x10, 13, 0, 20, false}, Case{0x10, 0, 2, 20, false}, Case{0x10, 0, 0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.dy) << " " << c.dx << " " << int(c.cooldown));
        Dropper m;
        m.boss(12, 0x40, 0x70);
        m.set(kSubState, 1);
        m.set(kCounter, 50);
        m.set(kCounter2, c.cooldown);
        m.set(kLocal30, 100);
        m.set(kAngle, 8);
        m.set(kSpeed, 0x3C);
        m.set(kHealth, c.grabber_health, kGrabber);
        m.set(kState, 10, kGrabber);
        m.set(kCollisionFlags, 0x7B, kGrabber);
        m.controller(uint8_t(0x40 + c.dy), uint8_t(0x70 + c.dx));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), c.attack ? 2 : 1);
        EXPECT_EQ(m.field(kLocal30), 99);              // a walking frame of the posture
        EXPECT_EQ(m.field(kCollisionFlags), 0x7B);     // entry without bit 7
        EXPECT_EQ(m.field(kHealth, kGrabber), c.grabber_health);
        if (!c.attack) {
            EXPECT_EQ(m.field(kCounter), 49);
            EXPECT_EQ(m.word(hittable(kBody) + kXFraction), 0x7180);  // a step at 1.5 pixels
            continue;
        }
        EXPECT_EQ(m.field(kCounter), 31);
        EXPECT_EQ(m.field(kSpeed), 0x78);
        EXPECT_EQ(m.field(kDirection), 9);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{9});
        EXPECT_EQ(m.field(kState, kGrabber), c.grabber_health ? 12 : 10);
        EXPECT_EQ(m.field(kCollisionFlags, kGrabber), c.grabber_health ? 0xFB : 0x7B);
    }
}

// The aim: straight down within six pixels of the grabber's x, slanted
// toward the character from seven on; 0x80 or more to the right counts as
// left.
TEST(DroppingBoss, LungeAim) {
    struct Case { uint8_t dx, angle; };
    for (const Case& c : {Case{0, 16}, Case{6, 16}, Case{0xFA, 16}, Case{7, 14}, Case{0xF9, 18}, Case{0x7F, 14},
                          Case{0x80, 18}}) {
        SCOPED_TRACE(int(c.dx));
        Dropper m;
        m.boss(12);
        m.at(0x58, 0x74, kGrabber);
        m.controller(0x70, uint8_t(0x74 + c.dx));
        ASSERT_TRUE(m.run(kAim).ok);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xBB});
    }
    // Aimed from the lunge's first step: the sound's cell alone is written
    // in the ring, and the body steps down.
    Dropper m;
    m.boss(12, 0x50, 0x80);
    m.at(0x58, 0x7A, kGrabber);
    m.controller(0x70, 0x7A);
    m.set(kCounter, 31);
    m.set(kSpeed, 0x78);
    m.write(kSoundRing + 0xA1, {0x5A});
    m.write(kFrameTick, {1});  // no footstep
    ASSERT_TRUE(m.run(kLungeStep).ok);
    EXPECT_EQ(m.field(kCounter), 30);
    EXPECT_EQ(m.field(kAngle), 16);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xBB});
    EXPECT_EQ(m.read(kSoundRing + 0xA1), 0x5A);
    EXPECT_EQ(m.word(hittable(kBody) + kYFraction), 0x5300);
}

// The lunge: 15 frames down at 3 pixels and 15 back up (none down from y
// 0x98 on), then holding a caught character or a pause of 20 frames, after
// which the cooldown is 40 and the posture 2.
TEST(DroppingBoss, LungeDownAndBack) {
    for (uint8_t y : {uint8_t(0x50), uint8_t(0x98)})
        for (bool caught : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(y) << " " << caught);
            Dropper m;
            m.boss(12, y, 0x80);
            m.at(0x58, 0x7A, kGrabber);
            m.controller(uint8_t(y + 0x10), 0x80);
            m.set(kSubState, 2);
            m.set(kCounter, 31);
            m.set(kSpeed, 0x78);
            m.set(kLocal31, 6);
            m.start_animation(9);
            int frames = 0, lowest = y;
            while (m.field(kSubState) == 2 && frames < 200) {
                if (frames == 60) m.write(uint16_t(kController + kState), {uint8_t(caught ? 0x0D : 0)});
                ASSERT_TRUE(m.step().ok);
                frames++;
                lowest = std::max<int>(lowest, m.field(kY));
            }
            EXPECT_EQ(frames, 12 + 6 + 24 + 3 + 30);
            EXPECT_EQ(lowest, y == 0x98 ? y : y + 45);
            EXPECT_EQ(m.field(kY), y == 0x98 ? y - 45 : y);
            EXPECT_EQ(m.field(kX), 0x80);
            EXPECT_EQ(m.field(kAngle), 0);  // straight down, then back
            if (caught) {
                EXPECT_EQ(m.field(kSubState), 4);
                EXPECT_EQ(m.field(kDirection), 0x0A);
                continue;
            }
            EXPECT_EQ(m.field(kSubState), 3);
            EXPECT_EQ(m.field(kCounter), 20);
            if (y == 0x98) {  // caught after the lunge: holding
                m.write(uint16_t(kController + kState), {0x0D});
                ASSERT_TRUE(m.step().ok);
                EXPECT_EQ(m.field(kSubState), 4);
                EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x0A});
                continue;
            }
            for (int i = 0; i < 20; i++) ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kSubState), 0);
            EXPECT_EQ(m.field(kCounter), 1);
            EXPECT_EQ(m.field(kCounter2), 40);
            EXPECT_EQ(m.field(kLocal31), 2);
        }
}

// The posture timer counts walking frames only; at its end the posture
// changes (2 to 6 for 160-208 frames, 6 to 2 for 0-48), the walk grows by
// 24 frames and the change-over animation starts. The body can be hit only
// in entries with bit 7 and not from near straight above.
TEST(DroppingBoss, PostureAndCollisions) {
    struct Case { uint8_t posture, angle, r, period, direction; };
    for (const Case& c : {Case{2, 16, 0x10, 0xB0, 8}, Case{2, 0, 0x30, 0xD0, 6}, Case{6, 0, 0x20, 0x20, 2},
                          Case{6, 24, 0x00, 0x00, 4}}) {
        SCOPED_TRACE(testing::Message() << int(c.posture) << " " << int(c.angle));
        Dropper m;
        m.boss(12);
        m.set(kSubState, 1);
        m.set(kLocal30, 1);
        m.set(kLocal31, c.posture);
        m.set(kAngle, c.angle);
        m.set(kCounter, 10);
        m.rng(draw(0x30, c.r));
        ASSERT_TRUE(m.run(kPosture).ok);
        EXPECT_EQ(m.field(kLocal30), c.period);
        EXPECT_EQ(m.field(kLocal31), c.posture ^ 4);
        EXPECT_EQ(m.field(kCounter), 34);
        EXPECT_EQ(m.field(kDirection), c.direction);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(c.direction - 1)});
    }
    Dropper paused;
    paused.boss(12);
    paused.set(kLocal30, 1);
    ASSERT_TRUE(paused.run(kPosture).ok);
    EXPECT_EQ(paused.field(kLocal30), 1);
    // Bearing to the player copy from the body at (0x50, 0x80).
    // The walking frames (sub_state 1) with the timer still running too.
    struct Hit { uint8_t param, py, px, health, flags, sub_state; };
    for (const Hit& c : {Hit{0x80, 0x20, 0x80, 30, 0x3B, 0}, Hit{0x80, 0x90, 0x80, 30, 0xBB, 0},
                         Hit{0x82, 0x50, 0xC0, 30, 0xBB, 0}, Hit{0xFF, 0x20, 0x60, 30, 0x3B, 0},
                         Hit{0x00, 0x90, 0x80, 30, 0x3B, 0}, Hit{0x80, 0x20, 0x80, 0, 0xBB, 0},
                         Hit{0x80, 0x90, 0x80, 30, 0xBB, 1}, Hit{0x00, 0x90, 0x80, 30, 0x3B, 1}}) {
        SCOPED_TRACE(testing::Message() << int(c.param) << " " << int(c.py) << " " << int(c.px) << " "
                                        << int(c.sub_state));
        Dropper m;
        m.boss(12);
        m.set(kSubState, c.sub_state);
        m.set(kLocal30, 50);
        m.set(kCollisionFlags, 0xBB);
        m.set(kHealth, c.health);
        m.set(kAnimParam, c.param);
        m.player(c.py, c.px);
        ASSERT_TRUE(m.run(kPosture).ok);
        EXPECT_EQ(m.field(kCollisionFlags), c.flags);
    }
}

// The body and the grabber take collisions unless the character's copy
// lies within six angle steps of straight above.
TEST(DroppingBoss, CollisionsByBearingAtTheirEdges) {
    Dropper probe;
    probe.boss(12);
    std::vector<std::pair<uint8_t, uint8_t>> found;  // (angle, px) first met
    for (int px = 0; px < 256; px++) {
        probe.player(0x40, uint8_t(px));
        ASSERT_TRUE(probe.run(0x1E52).ok);
        const uint8_t a = probe.translated()->a;
        bool seen = false;
        for (auto& f : found) seen |= f.first == a;
        if (!seen) found.push_back({a, uint8_t(px)});
    }
    int tried = 0;
    for (auto [angle, px] : found) {
        if (angle != 6 && angle != 7 && angle != 25 && angle != 26) continue;
        SCOPED_TRACE(int(angle));
        tried++;
        Dropper m;
        m.boss(12);
        m.set(kCollisionFlags, 0xBB);
        m.set(kAnimParam, 0x80);
        m.player(0x40, px);
        ASSERT_TRUE(m.run(kPosture).ok);
        EXPECT_EQ(m.field(kCollisionFlags), angle == 7 || angle == 25 ? 0xBB : 0x3B);
    }
    EXPECT_EQ(tried, 4);
}

// Phase two decides each time anew: one time in four, while fewer than
// five live, the spawning pose; else a random walk.
TEST(DroppingBoss, PhaseTwoDecides) {
    struct Case { uint8_t r, alive; bool spawn; };
    for (const Case& c : {Case{0, 4, true}, Case{0, 5, false}, Case{1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.r) << " " << int(c.alive));
        Dropper m;
        m.boss(13);
        m.set(kL32, c.alive);
        m.set(kDirection, 2);
        m.set(kAngle, 5);
        const uint16_t s = draw(3, c.r);
        m.rng(s);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), c.spawn ? 2 : 1);
        EXPECT_EQ(m.field(kCollisionFlags), 0x7B);
        if (c.spawn) {
            EXPECT_EQ(m.field(kCounter), 1);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x0B});
        } else {
            Rng r{s};
            r.next();
            const uint8_t angle = r.next() & 0x18;
            EXPECT_EQ(m.field(kAngle), angle);
            EXPECT_EQ(m.field(kSpeed), angle & 8 ? 0x3C : 0x14);
        }
    }
}

// A spawn try re-arms the 7-frame timer always. With five alive nothing is
// drawn; with no free record the sub_id is drawn all the same (the draw
// comes before the allocation); else an id-0x46 record at the body, linked
// to it, counted, with sound 0x62.
TEST(DroppingBoss, SpawnDrawsBeforeAllocating) {
    struct Case { uint8_t alive; bool full; };
    for (const Case& c : {Case{5, false}, Case{4, true}, Case{4, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.alive) << " " << c.full);
        Dropper m;
        m.boss(13, 0x44, 0x66);
        m.set(kZ, 0xFE);
        m.set(kL32, c.alive);
        if (c.full) m.fill(0x80);
        const uint16_t s = draw(3, 3, 0x1234);
        m.rng(s);
        m.sp(kStack);
        m.regs(0, 0, 0, kBody, 0, kBody, 0x86);
        m.write(0xFFAD, {kBody});
        ASSERT_TRUE(m.call(kSpawn).ok);
        EXPECT_EQ(m.field(kCounter), 7);
        Rng r{s};
        if (c.alive >= 5) {
            EXPECT_EQ(m.rng(), s);
            continue;
        }
        r.next();
        EXPECT_EQ(m.rng(), r.s);
        if (c.full) {
            EXPECT_EQ(m.field(kL32), 4);
            EXPECT_TRUE(m.sounds().empty());
            continue;
        }
        EXPECT_EQ(m.bytes(hittable(0xD0), 3), (std::vector<uint8_t>{1, 0x46, 3}));
        EXPECT_EQ(m.bytes(hittable(0xD0) + kY, 5), (std::vector<uint8_t>{0x44, 0, 0x66, 0, 0xFE}));
        EXPECT_EQ(m.word(hittable(0xD0) + kRelated), hittable(kBody));
        EXPECT_EQ(m.field(kL32), 5);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x62});
    }
}

// In the spawning pose the tries come at its 45-frame entry and every 7
// frames after; its hold entry starts a walk, whose animation then ticks.
TEST(DroppingBoss, SpawningPoseTimesItsTries) {
    Dropper m;
    m.boss(13);
    m.set(kSubState, 2);
    m.set(kCounter, 1);
    m.start_animation(0x0B);
    std::vector<int> at;
    for (int f = 0; f < 8 + 12 + 12 + 10 + 45 + 10 + 60 + 2 && m.field(kSubState) == 2; f++) {
        const uint8_t before = m.field(kL32);
        ASSERT_TRUE(m.step().ok);
        if (m.field(kL32) != before) at.push_back(f);
    }
    EXPECT_EQ(at, (std::vector<int>{42, 49, 56, 63, 70}));
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kAnimCounter), 12 - 1);  // the walk's animation ticks in the same frame
    const int length = m.field(kCounter) + (m.field(kAngle) & 8 ? 32 : 0);
    EXPECT_TRUE(length == 0x60 || length == 0x70 || length == 0x80 || length == 0x50) << length;
    // The hold entry's walk, up and down or across, tries no spawn.
    for (uint8_t angle : {uint8_t(0), uint8_t(8)}) {
        SCOPED_TRACE(int(angle));
        Dropper w;
        w.boss(13);
        w.set(kSubState, 2);
        w.set(kCounter, 3);
        w.set(kAnimParam, 0xFF);
        w.rng(draw(0x18, angle));
        ASSERT_TRUE(w.step().ok);
        EXPECT_EQ(w.field(kSubState), 1);
        EXPECT_EQ(w.field(kAngle), angle);
        EXPECT_EQ(w.field(kSpeed), angle ? 0x3C : 0x14);
        EXPECT_EQ(w.field(kL32), 0);
        EXPECT_EQ(w.field(kEnabled, 0xD0), 0);
    }
}

// The hitbox turns its collisions on, keeps the body's id and rides one
// pixel above it; it removes itself once the body's health is 0.
TEST(DroppingBoss, HitboxRidesAndEnds) {
    Dropper m;
    m.boss(8, 0x50, 0x80);
    m.set(kCollisionFlags, 0x7B, kHitbox);
    m.set(kZ, 0xF4, kBody);
    ASSERT_TRUE(m.step(kHitbox).ok);
    EXPECT_EQ(m.field(kState, kHitbox), 9);
    EXPECT_EQ(m.field(kCollisionFlags, kHitbox), 0xFB);
    EXPECT_EQ(m.field(kLocal30, kHitbox), 0x7B);
    EXPECT_EQ(m.bytes(hittable(kHitbox) + kY, 5), (std::vector<uint8_t>{0x4F, 0, 0x80, 0, 0xF4}));
    m.set(kCollisionFlags, 0x7B, kHitbox);
    m.set(kLocal30, 0, kHitbox);
    m.at(0x60, 0x70, kBody);
    ASSERT_TRUE(m.step(kHitbox).ok);
    EXPECT_EQ(m.field(kCollisionFlags, kHitbox), 0x7B);
    EXPECT_EQ(m.field(kLocal30, kHitbox), 0);
    EXPECT_EQ(m.bytes(hittable(kHitbox) + kY, 3), (std::vector<uint8_t>{0x5F, 0, 0x70}));
    m.set(kHealth, 0x14, kBody);  // any health keeps it
    ASSERT_TRUE(m.step(kHitbox).ok);
    EXPECT_EQ(m.field(kEnabled, kHitbox), 1);
    m.set(kHealth, 0, kBody);
    ASSERT_TRUE(m.step(kHitbox).ok);
    EXPECT_EQ(m.field(kEnabled, kHitbox), 0);
    EXPECT_TRUE(m.calls_of("func_27ca").empty());
}

// The grabber waits hidden, falls with the body, shows at rest beside it on
// landing and follows it there.
TEST(DroppingBoss, GrabberFallsWithTheBody) {
    Dropper m;
    m.boss(8, 0x50, 0x80);
    ASSERT_TRUE(m.step(kGrabber).ok);
    EXPECT_EQ(m.field(kState, kGrabber), 9);
    EXPECT_EQ(m.field(kDrawFlags, kGrabber), 0x01);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x0C});
    ASSERT_TRUE(m.step(kGrabber).ok);
    EXPECT_EQ(m.field(kY, kGrabber), 0);
    m.set(kState, 10, kBody);
    m.set(kZ, 0xE0, kBody);
    ASSERT_TRUE(m.step(kGrabber).ok);
    EXPECT_EQ(m.bytes(hittable(kGrabber) + kY, 5), (std::vector<uint8_t>{0x48, 0, 0x86, 0, 0xE0}));
    m.set(kZ, 0xF8, kBody);
    ASSERT_TRUE(m.step(kGrabber).ok);
    EXPECT_EQ(m.bytes(hittable(kGrabber) + kY, 5), (std::vector<uint8_t>{0x48, 0, 0x86, 0, 0xF8}));
    m.set(kZ, 0xF9, kBody);
    ASSERT_TRUE(m.step(kGrabber).ok);
    EXPECT_EQ(m.bytes(hittable(kGrabber) + kY, 5), (std::vector<uint8_t>{0x58, 0, 0x7A, 0, 0xF9}));
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x0D});
    m.set(kState, 11, kBody);
    m.set(kZ, 0, kBody);
    ASSERT_TRUE(m.step(kGrabber).ok);
    EXPECT_EQ(m.field(kState, kGrabber), 10);
    EXPECT_EQ(m.field(kCrr, kGrabber), 0x5F);
    EXPECT_EQ(m.field(kZ, kGrabber), 0);
    EXPECT_EQ(m.field(kDrawFlags, kGrabber), 0x82);
    m.at(0x60, 0x90, kBody);
    m.set(kCollisionFlags, 0xFB, kGrabber);
    m.player(0x10, 0x80);  // nearly straight above the grabber, now at (0x68, 0x8A)
    ASSERT_TRUE(m.step(kGrabber).ok);
    EXPECT_EQ(m.bytes(hittable(kGrabber) + kY, 3), (std::vector<uint8_t>{0x68, 0, 0x8A}));
    EXPECT_EQ(m.field(kCollisionFlags, kGrabber), 0x7B);
    m.player(0xA0, 0x80);
    ASSERT_TRUE(m.step(kGrabber).ok);
    EXPECT_EQ(m.field(kCollisionFlags, kGrabber), 0xFB);
}

// The pull-back needs, in one frame, a flagged item start, the character
// 0x2C or more below the body (modulo 256) and a player-side record of id
// 0x1A or more; 60 frames back, then at rest again.
TEST(DroppingBoss, GrabberPullsBack) {
    struct Case { uint8_t flags, cy, id; bool pulled; };
    for (const Case& c : {Case{0x10, 0x7C, 0x1A, true}, Case{0x0F, 0x7C, 0x1A, false}, Case{0x80, 0x7B, 0x1A, false},
                          Case{0x80, 0x20, 0x30, true}, Case{0x10, 0x7C, 0x19, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.flags) << " " << int(c.cy) << " " << int(c.id));
        Dropper m;
        m.boss(12, 0x50, 0x80);
        m.set(kState, 10, kGrabber);
        m.write(kItemReaction, {c.flags});
        m.controller(c.cy, 0x80);
        m.write(0xDB01, {c.id});
        ASSERT_TRUE(m.step(kGrabber).ok);
        EXPECT_EQ(m.field(kState, kGrabber), c.pulled ? 11 : 10);
        EXPECT_EQ(m.bytes(hittable(kGrabber) + kY, 3), (std::vector<uint8_t>{0x58, 0, 0x7A}));
        if (!c.pulled) continue;
        EXPECT_EQ(m.field(kCounter, kGrabber), 60);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x0E});
        m.write(kItemReaction, {0});
        m.set(kCrr, 0x60, kGrabber);
        ASSERT_TRUE(m.step(kGrabber).ok);
        EXPECT_EQ(m.bytes(hittable(kGrabber) + kY, 3), (std::vector<uint8_t>{0x57, 0, 0x7F}));
        EXPECT_TRUE(m.animations().empty());
        for (int i = 0; i < 59; i++) ASSERT_TRUE(m.step(kGrabber).ok);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x0D});
        EXPECT_EQ(m.field(kState, kGrabber), 10);
        EXPECT_EQ(m.field(kCrr, kGrabber), 0x5F);
        EXPECT_EQ(m.bytes(hittable(kGrabber) + kY, 3), (std::vector<uint8_t>{0x58, 0, 0x7A}));
    }
}

// A reach that catches nothing ends at rest after 81 frames, open to a
// catch from frame 42 on. A catch starts the hold at once; the slams wait
// for the body's hold; two slams (sound 0x6F, shake 20, six damage) and the
// release, then rest.
TEST(DroppingBoss, GrabberReachCatchAndSlams) {
    // The grabber's place during the reach, from the body at (0x50, 0x80).
    const std::vector<std::pair<int, std::pair<uint8_t, uint8_t>>> reach = {
        {0, {0x58, 0x7A}}, {7, {0x55, 0x73}}, {12, {0x4D, 0x73}}, {18, {0x3F, 0x78}}, {42, {0x55, 0x73}},
        {45, {0x59, 0x7B}}};
    for (int catch_at : {-1, 50, 81}) {
        SCOPED_TRACE(catch_at);
        Dropper m;
        m.boss(12, 0x50, 0x80);
        m.set(kState, 12, kGrabber);
        m.set(kCrr, 0x5F, kGrabber);
        m.set(kLocal30, 1, kGrabber);  // a catch from before does not count
        m.controller(0x60, 0x80);
        m.write(uint16_t(kController + kLocal30), {5});
        m.write(uint16_t(kController + kCollisionFlags), {0x81});
        int frames = 0, open = -1;
        while (m.field(kState, kGrabber) >= 12 && m.field(kState, kGrabber) <= 13 && frames < 200) {
            if (frames == catch_at) {
                m.set(kCollisionResult, 0x80, kGrabber);
                ASSERT_TRUE(m.step(kGrabber, kHit).ok);
            } else {
                ASSERT_TRUE(m.step(kGrabber).ok);
            }
            if (frames == 0) {
                EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x74});
            }
            if (open < 0 && m.field(kCrr, kGrabber) == 0x60) open = frames;
            for (const auto& [f, place] : reach) {
                if (f == frames && frames < catch_at) {
                    EXPECT_EQ(m.field(kY, kGrabber), place.first) << f;
                    EXPECT_EQ(m.field(kX, kGrabber), place.second) << f;
                }
            }
            frames++;
        }
        EXPECT_EQ(open, 42);
        if (catch_at < 0) {
            EXPECT_EQ(frames, 82);  // the last one, 81 frames after the start, at rest
            EXPECT_EQ(m.field(kState, kGrabber), 10);
            EXPECT_EQ(m.field(kCrr, kGrabber), 0x5F);
            continue;
        }
        EXPECT_EQ(frames, catch_at + 1);
        EXPECT_EQ(m.field(kState, kGrabber), 14);
        EXPECT_EQ(m.character(kLocal31), 0x0D);
        EXPECT_EQ(m.character(kLocal30), 0);
        EXPECT_EQ(m.character(kCollisionFlags), 0x01);
        EXPECT_EQ(m.animations().back(), 0x10);
        if (catch_at == 81) {  // caught at the hold entry: at the first place of the table
            EXPECT_EQ(m.bytes(hittable(kGrabber) + kY, 3), (std::vector<uint8_t>{0x58, 0, 0x7A}));
            EXPECT_EQ(m.bytes(kController + kY, 3), (std::vector<uint8_t>{0x58, 0, 0x7C}));
            continue;
        }
        // Held at the body + (9, -5) until the body holds too.
        m.at(0x50, 0x90, kBody);
        ASSERT_TRUE(m.step(kGrabber).ok);
        EXPECT_EQ(m.bytes(hittable(kGrabber) + kY, 3), (std::vector<uint8_t>{0x59, 0, 0x8B}));
        EXPECT_EQ(m.bytes(kController + kY, 3), (std::vector<uint8_t>{0x59, 0, 0x8D}));
        EXPECT_EQ(m.field(kZ, kBody), 0);
        m.at(0x50, 0x80, kBody);
        m.set(kSubState, 4, kBody);
        ASSERT_TRUE(m.step(kGrabber).ok);
        EXPECT_EQ(m.field(kState, kGrabber), 15);
        EXPECT_EQ(m.bytes(hittable(kGrabber) + kY, 3), (std::vector<uint8_t>{0x59, 0, 0x8B}));  // not moved
        std::vector<int> slams;
        int release = -1;
        frames = 0;
        // The held character's frame and the grabber's place at the steps
        // of the slam animation.
        const std::vector<std::pair<int, std::vector<uint8_t>>> held = {
            {1, {0x0D, 0x58, 0x7A}}, {8, {0x0E, 0x4D, 0x73}}, {16, {0x0F, 0x3F, 0x78}}, {26, {0x0E, 0x55, 0x73}}};
        while (m.field(kState, kGrabber) == 15 && frames < 200) {
            m.write(uint16_t(kController + kInvincible), {0});
            ASSERT_TRUE(m.step(kGrabber).ok);
            for (const auto& [f, v] : held) {
                if (f == frames + 1) {
                    EXPECT_EQ(m.character(kLocal31), v[0]) << f;
                    EXPECT_EQ(m.field(kY, kGrabber), v[1]) << f;
                    EXPECT_EQ(m.field(kX, kGrabber), v[2]) << f;
                    EXPECT_EQ(m.bytes(kController + kY, 3), (std::vector<uint8_t>{v[1], 0, uint8_t(v[2] + 2)})) << f;
                }
            }
            if (m.character(kInvincible) == 10) {
                slams.push_back(frames + 1);
                EXPECT_EQ(m.sounds().back(), 0x6F);
                EXPECT_EQ(m.character(Field(0x25)), 0xFA);
                EXPECT_EQ(m.read(kShake), 20);
            }
            if (release < 0 && m.character(kSubState) == 2) {
                release = frames + 1;
                m.write(uint16_t(kController + kSubState), {3});  // the held state takes it
                m.write(uint16_t(kController + kY), {0x30, 0, 0x30});
                EXPECT_EQ(m.bytes(hittable(kGrabber) + kY, 3), (std::vector<uint8_t>{0x4D, 0, 0x73}));
                EXPECT_EQ(m.character(kCollisionFlags), 0x81);
            }
            frames++;
        }
        EXPECT_EQ(m.character(kSubState), 3);
        EXPECT_EQ(m.bytes(kController + kY, 3), (std::vector<uint8_t>{0x30, 0, 0x30}));  // let go
        EXPECT_EQ(slams, (std::vector<int>{26, 52}));
        EXPECT_EQ(release, 76);
        EXPECT_EQ(frames, 79);
        EXPECT_EQ(m.field(kZ, kBody), 0);
        EXPECT_EQ(m.field(kState, kGrabber), 10);
    }
}

// Hits: the body shields and flashes its grabber while that record is
// still an id 0x7B; a touch of the grabber by a type below 4 is a catch
// only while its row is 0x60.
TEST(DroppingBoss, HitsReachAcrossTheLink) {
    for (uint8_t id : {uint8_t(0x7B), uint8_t(0x46)}) {
        Dropper m;
        m.boss(12);
        m.set(kId, id, kGrabber);
        m.set(kInvincible, 33);
        m.set(kCounter, 5);
        ASSERT_TRUE(m.step(kBody, kHit).ok);
        EXPECT_EQ(m.field(kInvincible, kGrabber), id == 0x7B ? 33 : 0);
        EXPECT_EQ(m.word(hittable(kBody) + kRelated2), hittable(kGrabber));
        EXPECT_EQ(m.field(kCounter), 4);  // and the pause goes on
    }
    {
        Dropper m;
        m.boss(9);
        ASSERT_TRUE(m.step(kHitbox, kKnockedBack).ok);
        EXPECT_EQ(m.field(kY, kHitbox), 0x4F);
    }
    struct Case { uint8_t result, row; bool caught; };
    for (const Case& c : {Case{0x83, 0x60, true}, Case{0x84, 0x60, false}, Case{0x80, 0x5F, false}}) {
        Dropper m;
        m.boss(12);
        m.set(kState, 11, kGrabber);
        m.set(kCounter, 50, kGrabber);
        m.set(kCrr, c.row, kGrabber);
        m.set(kCollisionResult, c.result, kGrabber);
        ASSERT_TRUE(m.step(kGrabber, kKnockedBack).ok);
        EXPECT_EQ(m.field(kLocal30, kGrabber), c.caught ? 1 : 0);
        EXPECT_EQ(m.field(kCollisionResult, kGrabber), c.result);
        EXPECT_EQ(m.field(kCounter, kGrabber), 49);  // and then runs
    }
    // The body and the hitbox never take the catch, whatever their row.
    for (uint8_t p : {kBody, kHitbox}) {
        SCOPED_TRACE(int(p));
        Dropper m;
        m.boss(12);
        m.set(kState, 9, kHitbox);
        m.set(kInvincible, 2, p);
        m.set(kCrr, 0x60, p);
        m.set(kCollisionResult, 0x83, p);
        m.set(kLocal30, 50, p);
        m.set(kCounter, 5);
        ASSERT_TRUE(m.step(p, kHit).ok);
        EXPECT_EQ(m.field(kLocal30, p), 50);
    }
}

// The body's defeat: on its first frame every id-0x46 record and the
// grabber lose their health and collisions, the grabber marked to go
// without a fall; then the shared sequence, every frame.
TEST(DroppingBoss, BodyDefeatTakesTheOthersWithIt) {
    Dropper m;
    m.boss(13);
    for (uint8_t p : {uint8_t(0xD0), uint8_t(0xD5), uint8_t(0xDF)}) {
        m.write(hittable(p), {1, 0x46, 0});
        m.set(kHealth, 3, p);
        m.set(kCollisionFlags, 0xC6, p);
    }
    m.write(hittable(0xD6), {1, 0x45, 0});
    m.set(kHealth, 3, 0xD6);
    m.set(kHealth, 0);
    m.set(kCollisionFlags, 0x10);  // any bit of the type marks the first frame
    ASSERT_TRUE(m.step(kBody, kDefeated).ok);
    for (uint8_t p : {uint8_t(0xD0), uint8_t(0xD5), uint8_t(0xDF)}) {
        EXPECT_EQ(m.field(kHealth, p), 0);
        EXPECT_EQ(m.field(kCollisionFlags, p), 0x46);
    }
    EXPECT_EQ(m.field(kHealth, 0xD6), 3);
    EXPECT_EQ(m.field(kHealth, kGrabber), 0);
    EXPECT_EQ(m.field(kCollisionFlags, kGrabber), 0x7B);
    EXPECT_EQ(m.field(kAnimParam, kGrabber), 0x80);
    EXPECT_EQ(m.calls_of("func_0e_450f").size(), 1u);
    EXPECT_EQ(m.field(kCounter), 119);
    m.set(kHealth, 5, 0xD5);
    ASSERT_TRUE(m.step(kBody, kDefeated).ok);
    EXPECT_EQ(m.field(kHealth, 0xD5), 5);
    EXPECT_EQ(m.calls_of("func_0e_450f").size(), 1u);
    // The grabber goes at its next run, with a defeat object and no fall.
    Dropper gone;
    gone.boss(13);
    gone.write(hittable(kGrabber), {1, 0x45, 3});
    gone.set(kHealth, 0);
    ASSERT_TRUE(gone.step(kBody, kDefeated).ok);
    EXPECT_EQ(gone.field(kId, kGrabber), 0x45);
    EXPECT_EQ(gone.field(kHealth, kGrabber), 20);
    EXPECT_EQ(gone.field(kAnimParam, kGrabber), 0);
    EXPECT_EQ(gone.calls_of("func_0e_450f").size(), 1u);
    EXPECT_EQ(gone.field(kCounter), 119);
    ASSERT_TRUE(m.step(kGrabber, kDefeated).ok);
    EXPECT_EQ(m.calls_of("func_27ca").size(), 1u);
    EXPECT_EQ(m.field(kEnabled, kGrabber), 0);
}

// A part at health 0 flies off left and up, falling, for the 48 frames of
// its animation, then goes; a living body takes health 10 and its next
// state, a dead one is left alone.
TEST(DroppingBoss, KnockedOffPartPutsTheBodyIntoPhaseTwo) {
    struct Case { uint8_t body_health, flags; };
    for (const Case& c : {Case{17, 0xFB}, Case{0, 0xFB}, Case{0x16, 0x10}}) {
        const uint8_t body_health = c.body_health;
        SCOPED_TRACE(int(body_health));
        Dropper m;
        m.boss(12, 0x50, 0x80);
        m.set(kSubState, 3);
        m.set(kHealth, body_health);
        m.at(0x58, 0x7A, kGrabber);
        m.set(kState, 10, kGrabber);
        m.set(kHealth, 0, kGrabber);
        m.set(kCollisionFlags, c.flags, kGrabber);
        ASSERT_TRUE(m.step(kGrabber, kDefeated).ok);
        EXPECT_EQ(m.field(kCollisionFlags, kGrabber), 0);
        EXPECT_EQ(m.field(kAngle, kGrabber), 24);
        EXPECT_EQ(m.field(kSpeed, kGrabber), 0x1E);
        EXPECT_EQ(m.word(hittable(kGrabber) + kSpeedZ), 0xFF2A);  // 0xFF20 and one frame of gravity
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x11});
        ASSERT_TRUE(m.step(kGrabber, kDefeated).ok);
        EXPECT_EQ(m.word(hittable(kGrabber) + kSpeedZ), 0xFF34);
        int frames = 2;
        uint8_t x = 0;
        while (m.field(kEnabled, kGrabber) && frames < 100) {
            x = m.field(kX, kGrabber);
            ASSERT_TRUE(m.step(kGrabber, kDefeated).ok);
            frames++;
        }
        EXPECT_EQ(frames, 49);
        EXPECT_EQ(x, 0x7A - 36);  // 48 frames at 0.75 pixels
        EXPECT_EQ(m.calls_of("func_27ca").size(), 1u);
        EXPECT_EQ(m.field(kHealth), body_health ? 10 : 0);
        EXPECT_EQ(m.field(kState), body_health ? 13 : 12);
        EXPECT_EQ(m.field(kSubState), body_health ? 0 : 3);
    }
}

// The image's own table word of the id: animation n is word n of the
// list at 0C:723B, which the test brings.
TEST(DroppingBoss, AnimationListOfTheImage) {
    gbx::Machine m(gbx_test_image());
    m.map_game_bank(0x0E);
    m.write(hittable(kPage), {1, 0x7B, 0});
    m.put_rom(0x0C, 0x723B, {0x00, 0x7E, 0x03, 0x7E});
    m.put_rom(0x0C, 0x7E00, {0x21, 0x00, 0x31, 0x33, 0x02, 0x41});
    m.sp(kStack);
    m.regs(1, 0, 0, kPage, 0, 0, 0);
    const gbx::Result r = m.call(m.address("func_2772"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.read(hittable(kPage) + 0x20), 0x33) << "the entry of word 1";
    EXPECT_EQ(m.read(hittable(kPage) + kAnimParam), 0x41);
}

}  // namespace
