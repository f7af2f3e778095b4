// Id 0x79, the boss that is stunned, carried and thrown: the status
// dispatch, the first frame and the wait, the choice of a way on the floor
// tiles, walking and charging with their footsteps, the test for the
// character in front at the end of a walk, the attack pattern, the attack's
// catch window and shots, the stun, being lifted, held, thrown and dropped,
// the falls into the hole with the four lives, and the climb out.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x6725, kMap = 0xCF00, kCarried = 0xCC76, kLock = 0xCC7C, kCandidates = 0xCC8E;
constexpr uint16_t kControlledPage = 0xCC48, kCarryState = 0xCC75;
constexpr Field kSpeedZ = Field(0x14), kAnimParam = Field(0x21), kRadiusY = Field(0x26), kRadiusX = Field(0x27),
                kInvincible = Field(0x2B), kL32 = Field(0x32), kL33 = Field(0x33);
constexpr uint8_t kBy = 0x60, kBx = 0x50;
constexpr uint8_t kWalks[8] = {160, 160, 120, 160, 120, 120, 120, 120};
// The cell probed ahead by angle / 8 from (kBy, kBx), and the one under it.
constexpr uint8_t kAhead[4] = {0x55, 0x66, 0x65, 0x63};
constexpr uint8_t kUnder = 0x65;

struct Boss : RecordMachine {
    Boss() : RecordMachine(gbx_test_image(), 0x79, 0) {
        write(kMap, std::vector<uint8_t>(0xC0, 0x02));
        write(kControlledPage, {0xD0});
        write(kFrameTick, {1});
        far_away();
        set(kCollisionFlags, 0xF9);
        set(kHealth, 0x7F);
        set(kL33, 4);
        set(kDrawFlags, 0x82);
        watch("func_2b8a");
    }
    gbx::Result step(uint8_t status = kRun) { return frame(kHandler, status); }
    void far_away() {
        controller(0x08, 0xE8);
        player(0x08, 0xE8);
    }
    // The character (its record and the player copy) at an offset.
    void character(int dy, int dx) {
        controller(uint8_t(kBy + dy), uint8_t(kBx + dx));
        player(uint8_t(kBy + dy), uint8_t(kBx + dx));
    }
    void state(uint8_t s, uint8_t sub = 0) {
        set(kState, s);
        set(kSubState, sub);
    }
    void cell(uint8_t c, uint8_t v) { write(uint16_t(kMap + c), {v}); }
    // A walk or charge in progress along `angle`.
    void walking(uint8_t angle, uint8_t speed, uint8_t counter, uint8_t counter2 = 0) {
        state(10);
        set(kAngle, angle);
        set(kDirection, uint8_t(angle / 2));
        set(kSpeed, speed);
        set(kCounter, counter);
        set(kCounter2, counter2);
    }
    uint16_t y16() const { return word(hittable(kPage) + kYFraction); }
    uint16_t x16() const { return word(hittable(kPage) + kXFraction); }
    // A player-side record on `page` with `id`.
    void side(uint8_t page, uint8_t id, uint8_t flags, uint8_t sub_state, uint8_t y, uint8_t x) {
        write(uint16_t(page << 8), {1, id, 0, 0, 0, sub_state});
        write(uint16_t(page << 8 | 0x0B), {y});
        write(uint16_t(page << 8 | 0x0D), {x});
        write(uint16_t(page << 8 | 0x2F), {flags});
    }
    // Expect the way back to choosing: state 9, collisions on, counters 0,
    // the walking animation.
    void expect_back_to_choosing() {
        EXPECT_EQ(field(kState), 9);
        EXPECT_EQ(field(kCollisionFlags) & 0x80, 0x80);
        EXPECT_EQ(field(kCounter), 0);
        EXPECT_EQ(field(kCounter2), 0);
        EXPECT_EQ(animations(), std::vector<uint8_t>{field(kDirection)});
    }
};

// Statuses 0, 4 and 5 run the state machine alike; 1 and 2 return at once;
// 3 is the shared defeat sequence.
TEST(CarriedBoss, StatusDispatch) {
    for (uint8_t status : {uint8_t(kRun), uint8_t(kHit), uint8_t(kKnockedBack), uint8_t(1), uint8_t(kFrozen)}) {
        SCOPED_TRACE(int(status));
        Boss m;
        m.state(9);
        m.rng(0x1234);
        const auto before = m.bytes(0xC000, 0x2000);
        ASSERT_TRUE(m.step(status).ok);
        const bool runs = status == kRun || status == kHit || status == kKnockedBack;
        EXPECT_EQ(m.field(kState), runs ? 10 : 9);
        if (!runs) { EXPECT_EQ(m.bytes(0xC000, 0x2000), before); }
    }
    Boss m;
    m.state(10);
    ASSERT_TRUE(m.step(kDefeated).ok);
    EXPECT_EQ(m.field(kCollisionFlags), 0);
    EXPECT_EQ(m.field(kCounter), 0x77);
    EXPECT_EQ(m.read(kInteractionDisable), 1);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x67});
}

// The states that other code imposes (1, 3-7) do nothing of their own.
TEST(CarriedBoss, ImposedStatesDoNothing) {
    for (uint8_t state : {1, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(int(state));
        Boss m;
        m.state(state);
        m.set(kCounter, 5);
        m.set(kCounter2, 5);
        const auto before = m.bytes(0xC000, 0x2000);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
    }
}

// The first frame: the shadow marker, the fight's start with palette header
// 0x81, four lives, animation 4, state 8. Without a free secondary record
// nothing happens and the frame is tried again.
TEST(CarriedBoss, FirstFrame) {
    Boss m;
    m.set(kL33, 0);
    m.set(kDrawFlags, 0);
    m.watch("func_04e7");
    m.write(kHoldCounter, {1});  // a shutter still counts
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 0);
    EXPECT_EQ(m.field(kL33), 0);
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_TRUE(m.calls_of("func_04e7").empty());
    EXPECT_EQ(m.read(kHoldCounter), 1);

    m.write(0xD5C0, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.bytes(0xD5C0, 4), (std::vector<uint8_t>{1, 7, 2, 8}));
    EXPECT_EQ(m.word(0xD5C0 + kRelated), hittable(kPage));
    const auto palettes = m.calls_of("func_04e7");
    ASSERT_EQ(palettes.size(), 1u);
    EXPECT_EQ(palettes[0].a, 0x81);
    EXPECT_EQ(m.read(kGfxRequest), 0x79);
    EXPECT_EQ(m.read(kHoldCounter), 0x81);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
    EXPECT_EQ(m.field(kL33), 4);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
}

// The fight's start after first frames tried again for want of a free
// record: once the room's last shutter has ended the hold (0, or a bit 7
// that no shutter counts), it leaves the hold at 0 and the wait ends in the
// next frame with music 0x2E. While a shutter counts it holds as ever, and
// so does a first frame that found its record at once.
TEST(CarriedBoss, StartAfterARetry) {
    struct Case { int tries; uint8_t hold, after; };
    for (const Case& c : {Case{0, 0x00, 0x80}, Case{1, 0x00, 0x00}, Case{2, 0x80, 0x00}, Case{1, 0x02, 0x82}}) {
        SCOPED_TRACE(testing::Message() << c.tries << " tries, hold " << int(c.hold));
        Boss m;
        m.fill(0xC0);
        for (int i = 0; i < c.tries; i++) {
            ASSERT_TRUE(m.step().ok);
            ASSERT_EQ(m.field(kState), 0);
        }
        m.write(0xD5C0, {0});
        m.write(kHoldCounter, {c.hold});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.read(kHoldCounter), c.after);
        EXPECT_EQ(m.read(kGfxRequest), 0x79);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState) > 8, c.after == 0);
        EXPECT_EQ(m.read(kMusicPlaying), c.after ? 0xFF : 0x2E);
    }
}

// Held while the introduction runs; then music 0x2E and the first walk in
// the same frame.
TEST(CarriedBoss, WaitsForTheIntroduction) {
    Boss m;
    m.state(8);
    m.write(kHoldCounter, {1});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_TRUE(m.sounds().empty());
    m.write(kHoldCounter, {0});
    m.character(0, 0x40);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.read(kMusicPlaying), 0x2E);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x2E});
    // Released with no way open: the music, and state 9 to try again.
    Boss b;
    b.state(8);
    b.write(kMap, std::vector<uint8_t>(0xC0, 0x01));
    ASSERT_TRUE(b.step().ok);
    EXPECT_EQ(b.field(kState), 9);
    EXPECT_EQ(b.sounds(), std::vector<uint8_t>{0x2E});
}

// The way: toward the character's quarter when the tile ahead is floor
// (0xA4, 0x02-0x04), else a random quarter; with both blocked it waits in
// state 9. A walk sets speed, duration by random AND 7, facing, animation
// and the radii of its axis.
TEST(CarriedBoss, ChoosesAWay) {
    struct Case { int dy, dx; uint8_t toward_tile; uint8_t quarter; uint8_t random_tile; uint8_t angle; };
    const std::vector<Case> cases = {
        {-0x40, 0, 0xA4, 0, 0, 0},        {0, 0x40, 0x02, 0, 0, 8},          {0x40, 5, 0x03, 0, 0, 16},
        {-3, -0x40, 0x04, 0, 0, 24},      {0, 0x40, 0x01, 0x00, 0x02, 0},    {0, 0x40, 0x05, 0x10, 0xA4, 16},
        {0, 0x40, 0x60, 0x18, 0x03, 24},  {0, 0x40, 0xA3, 0x08, 0x01, 0xFF}, {0x40, 0, 0xA5, 0x00, 0x00, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dy << "," << c.dx << " tile " << int(c.toward_tile));
        Boss m;
        m.state(9);
        m.character(c.dy, c.dx);
        const uint8_t toward = uint8_t(((c.dx > 0x20 ? 8 : c.dx < -0x20 ? 24 : c.dy < 0 ? 0 : 16)));
        const bool blocked = !(c.toward_tile == 0xA4 || (c.toward_tile >= 2 && c.toward_tile <= 4));
        const uint16_t s = Rng::find([&](Rng& r) { return !blocked || (r.next() & 0x18) == c.quarter; });
        m.rng(s);
        Rng r{s};
        if (blocked) r.next();
        const uint8_t walk = kWalks[r.next() & 7];
        m.cell(kAhead[toward / 8], c.toward_tile);
        if (blocked && c.quarter != toward) m.cell(kAhead[c.quarter / 8], c.random_tile);
        ASSERT_TRUE(m.step().ok);
        if (c.angle == 0xFF) {
            EXPECT_EQ(m.field(kState), 9);
            EXPECT_EQ(m.field(kAngle), c.quarter);
            EXPECT_TRUE(m.animations().empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kSpeed), 0x0A);
        EXPECT_EQ(m.field(kCounter), walk);
        EXPECT_EQ(m.field(kDirection), c.angle / 2);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(c.angle / 2)});
        const bool upright = c.angle == 0 || c.angle == 16;
        EXPECT_EQ(m.field(kRadiusY), upright ? 12 : 8);
        EXPECT_EQ(m.field(kRadiusX), upright ? 8 : 16);
    }
}

// Every entry of the walk durations, and the probe points ahead at the
// edges of their cells: (-13, 0), (+4, +17), (+13, 0), (+4, -17).
TEST(CarriedBoss, WalkDurationsAndProbePoints) {
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        Boss m;
        m.state(9);
        m.character(0, 0x40);
        const uint16_t s = Rng::find([&](Rng& r) { return (r.next() & 7) == i; });
        m.rng(s);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kCounter), kWalks[i]);
    }
    constexpr int kProbe[4][2] = {{-13, 0}, {4, 17}, {13, 0}, {4, -17}};
    for (int q = 0; q < 4; q++) {
        for (int edge : {0, 15}) {
            SCOPED_TRACE(testing::Message() << "angle " << q * 8 << " edge " << edge);
            // The boss placed so that the probe point is the first or the last
            // pixel of cell 0x66 in both axes.
            const uint8_t y = uint8_t(0x60 + edge - kProbe[q][0]), x = uint8_t(0x60 + edge - kProbe[q][1]);
            for (bool open : {false, true}) {
                Boss m;
                m.walking(uint8_t(q * 8), 0x0A, 50);
                m.at(y, x);
                m.write(kMap, std::vector<uint8_t>(0xC0, open ? 0x01 : 0x02));
                m.cell(0x66, open ? 0x02 : 0x01);
                ASSERT_TRUE(m.step().ok);
                EXPECT_EQ(m.field(kState), open ? 10 : 9) << open;
            }
        }
    }
}

// A frame of the walk: a footstep every 32 frames walking, every 16
// charging; a move by the speed with one animation tick walking, two
// charging; non-floor ahead ends the walk. The charge's wind-up only ticks.
TEST(CarriedBoss, WalksAndCharges) {
    struct Case { uint8_t speed, counter2, tick, ahead; bool sound; int moved; int ticks; uint8_t counter2_after; };
    for (const Case& c : {Case{0x0A, 0, 0x20, 0x02, true, 0x40, 1, 0}, Case{0x0A, 0, 0x10, 0x02, false, 0x40, 1, 0},
                          Case{0x32, 0, 0x10, 0x04, true, 0x140, 2, 0}, Case{0x32, 0, 0x08, 0x02, false, 0x140, 2, 0},
                          Case{0x32, 45, 0x00, 0x02, true, 0, 2, 44}, Case{0x32, 1, 0x01, 0x02, false, 0x140, 2, 0},
                          Case{0x0A, 0, 0x01, 0x00, false, -1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.speed) << " c2 " << int(c.counter2) << " tick " << int(c.tick));
        Boss m;
        m.walking(8, c.speed, 50, c.counter2);
        m.write(kFrameTick, {c.tick});
        m.cell(kAhead[1], c.ahead);
        const uint16_t x = m.x16();
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.sounds(), c.sound ? std::vector<uint8_t>{0x85} : std::vector<uint8_t>{});
        EXPECT_EQ(m.field(kCounter), c.moved < 0 ? 0 : 49);
        if (c.moved < 0) {
            m.expect_back_to_choosing();
            EXPECT_EQ(m.x16(), x);
            continue;
        }
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.x16(), uint16_t(x + c.moved));
        EXPECT_EQ(m.field(kY), kBy);
        EXPECT_EQ(m.ticks(), c.ticks);
        EXPECT_EQ(m.field(kCounter2), c.counter2_after);
    }
}

// The angle the home bank gives from the boss to the player copy.
uint8_t angle_to(int dy, int dx) {
    Boss m;
    m.character(dy, dx);
    m.sp(kStack);
    m.regs(0, 0, 0, kPage, 0, 0, 0);
    EXPECT_TRUE(m.call(0x1E52).ok);
    return m.translated()->a;
}

// The end of a walk: the character within 31 pixels of the boss's row or
// column (15 at the end of a charge; the 0x0C loaded first plays no part)
// and no more than 4 angle steps off its facing makes the attack choice;
// otherwise back to choosing a way.
TEST(CarriedBoss, CharacterInFrontAtTheEndOfAWalk) {
    // Offsets whose angle from the boss is 12 and 13 (facing 8: 4 and 5 steps).
    int four = -1, five = -1, back_four = 0, back_five = 0;
    for (int dy = 1; dy < 0x60 && (four < 0 || five < 0 || !back_four || !back_five); dy++) {
        const uint8_t a = angle_to(dy, 20), b = angle_to(-dy, 20);
        if (a == 12 && four < 0) four = dy;
        if (a == 13 && five < 0) five = dy;
        if (b == 4 && !back_four) back_four = -dy;
        if (b == 3 && !back_five) back_five = -dy;
    }
    ASSERT_GT(four, 0);
    ASSERT_GT(five, 0);
    ASSERT_LT(back_four, 0);
    ASSERT_LT(back_five, 0);
    struct Case { uint8_t speed; int dy, dx; bool chooses; };
    for (const Case& c : {Case{0x0A, 31, 0x40, true}, Case{0x0A, -31, 0x40, true}, Case{0x0A, 32, 0x40, false},
                          Case{0x0A, -32, 0x40, false}, Case{0x32, 15, 0x40, true}, Case{0x32, 16, 0x40, false},
                          Case{0x32, -15, 0x60, true}, Case{0x0A, four, 20, true}, Case{0x0A, five, 20, false},
                          Case{0x0A, back_four, 20, true}, Case{0x0A, back_five, 20, false},
                          Case{0x0A, 0, -0x40, false}, Case{0x0A, 12, 0x40, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.speed) << " " << c.dy << "," << c.dx);
        Boss m;
        m.walking(8, c.speed, 1);
        m.character(c.dy, c.dx);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kL32), c.chooses ? 1 : 0);
        if (c.chooses)
            EXPECT_EQ(m.field(kState), 11);  // the first step of the pattern
        else
            m.expect_back_to_choosing();
    }
}

// The pattern's sixteen steps from the start; an attack starts animation
// direction + 1 with sound 0x7F, a charge winds up 45 frames for a run of
// 128 at speed 0x32 along the same line.
TEST(CarriedBoss, AttackPattern) {
    const std::string expected = "AACACAACCCACAACC";
    std::string seen;
    Boss m;
    for (int i = 0; i < 16; i++) {
        m.walking(16, 0x0A, 1);
        m.character(0x30, 0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kL32), (i + 1) & 0x0F);
        EXPECT_EQ(m.field(kAngle), 16);
        if (m.field(kState) == 11) {
            seen += 'A';
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{9});
            EXPECT_EQ(m.sounds().back(), 0x7F);
            m.write(kSoundIndex, {0xA0});
        } else {
            seen += 'C';
            EXPECT_EQ(m.field(kState), 10);
            EXPECT_EQ(m.field(kSpeed), 0x32);
            EXPECT_EQ(m.field(kCounter), 0x80);
            EXPECT_EQ(m.field(kCounter2), 45);
            EXPECT_TRUE(m.animations().empty());
        }
    }
    EXPECT_EQ(seen, expected);
}

// The attack's signals: 2 a shot (also without a free record the sound
// plays), 0xFF the end, anything but 1 an animation tick.
TEST(CarriedBoss, AttackShotsAndEnd) {
    struct Case { uint8_t param; bool full; };
    for (const Case& c : {Case{2, false}, Case{2, true}, Case{0xFF, false}, Case{0, false}, Case{3, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.param) << (c.full ? " full" : ""));
        Boss m;
        m.state(11);
        m.set(kAngle, 24);
        m.set(kDirection, 12);
        m.set(kAnimParam, c.param);
        m.set(kCounter, 5);
        m.set(kCounter2, 7);
        if (c.full) m.fill(0xC0);
        ASSERT_TRUE(m.step().ok);
        if (c.param == 0xFF) {
            m.expect_back_to_choosing();
            continue;
        }
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.ticks(), 1);
        if (c.param != 2) {
            EXPECT_TRUE(m.sounds().empty());
            EXPECT_EQ(m.field(kAnimParam), c.param);
            continue;
        }
        EXPECT_EQ(m.field(kAnimParam), 0);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xBB});
        if (c.full) {
            EXPECT_EQ(m.field(kRelated2Page), 0);
            continue;
        }
        EXPECT_EQ(m.bytes(0xD0C0, 2), (std::vector<uint8_t>{1, 0x41}));
        EXPECT_EQ(m.sec(kAngle, 0xD0), 24);
        EXPECT_EQ(m.sec(kY, 0xD0), kBy);
        EXPECT_EQ(m.word(0xD0C0 + kRelated), hittable(kPage));
        EXPECT_EQ(m.word(hittable(kPage) + kRelated2), 0xD0C0);
    }
}

// The catch window: a player-side record of id 3 that is ready (reaction
// flag bit 6, not bits 7, 5, 4), in sub_state 2 or more, within 12 by 8
// pixels of the point in front is caught; otherwise a tick of the window.
TEST(CarriedBoss, CatchWindow) {
    constexpr int kPoint[4][2] = {{-6, 0}, {0, 12}, {12, 0}, {0, -12}};
    struct Case { uint8_t angle, flags, sub_state; int oy, ox; bool caught; };
    std::vector<Case> cases;
    for (uint8_t a : {0, 8, 16, 24}) {
        cases.push_back({a, 0x40, 2, 0, 0, true});
        cases.push_back({a, 0x40, 2, 12, -8, true});
        cases.push_back({a, 0x40, 2, 13, 0, false});
        cases.push_back({a, 0x40, 2, 0, 9, false});
    }
    for (const Case& c : {Case{24, 0x40, 2, 0, 8, true}, Case{24, 0x40, 2, 0, -9, false}, Case{8, 0x40, 2, -12, 8, true}, Case{8, 0x40, 2, -13, 0, false}, Case{8, 0x40, 2, 0, -9, false},
                          Case{8, 0x40, 1, 0, 0, false}, Case{8, 0x40, 3, 0, 0, true}, Case{8, 0x4F, 2, 0, 0, true},
                          Case{8, 0x50, 2, 0, 0, false}, Case{8, 0x60, 2, 0, 0, false}, Case{8, 0xC0, 2, 0, 0, false},
                          Case{8, 0x00, 2, 0, 0, false}})
        cases.push_back(c);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.angle) << " flags " << int(c.flags) << " sub " << int(c.sub_state)
                                        << " at " << c.oy << "," << c.ox);
        Boss m;
        m.state(11);
        m.set(kAngle, c.angle);
        m.set(kDirection, uint8_t(c.angle / 2));
        m.set(kAnimParam, 1);
        m.set(kLocal30, 9);
        m.set(kCounter, 33);
        const int* p = kPoint[c.angle / 8];
        m.side(0xD6, 3, c.flags, c.sub_state, uint8_t(kBy + p[0] + c.oy), uint8_t(kBx + p[1] + c.ox));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.read(0xD62F), c.caught ? (c.flags | 0x20) : c.flags);
        if (!c.caught) {
            EXPECT_EQ(m.field(kState), 11);
            EXPECT_EQ(m.ticks(), 1);
            EXPECT_TRUE(m.sounds().empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), 13);
        EXPECT_EQ(m.field(kCounter2), 120);  // the stun's count, not counter
        EXPECT_EQ(m.field(kCounter), 33);
        EXPECT_EQ(m.field(kLocal30), 0);
        EXPECT_EQ(m.field(kCollisionFlags), 0x79);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(c.angle / 2 + 2)});
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x94});
        EXPECT_EQ(m.ticks(), 0);
    }
}

// Only the first two records of id 3 in page order are tried in a frame;
// records of other ids are passed over.
TEST(CarriedBoss, CatchTriesTwoRecords) {
    struct Case { uint8_t catchable; bool caught; };
    for (const Case& c : {Case{0xD6, true}, Case{0xD8, true}, Case{0xDA, false}, Case{0, false}}) {
        SCOPED_TRACE(int(c.catchable));
        Boss m;
        m.state(11);
        m.set(kAngle, 8);
        m.set(kAnimParam, 1);
        m.side(0xD7, 5, 0x40, 2, kBy, kBx + 12);
        // Those not to be caught fail on the distance, after the flags.
        for (uint8_t page : {0xD6, 0xD8, 0xDA})
            m.side(page, 3, 0x40, 2, uint8_t(kBy + (page == c.catchable || page == 0xD8 ? 0 : 0x20)),
                   uint8_t(kBx + 12 + (page == c.catchable || page != 0xD8 ? 0 : 9)));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), c.caught ? 13 : 11);
        EXPECT_EQ(m.read(0xD72F), 0x40);
        if (c.catchable) { EXPECT_EQ(m.read(uint16_t(c.catchable << 8 | 0x2F)), c.caught ? 0x60 : 0x40); }
    }
    // A single record of id 3: the search for a second one ends at the
    // last page, and no more is tried (not even what lies past it).
    Boss m;
    m.state(11);
    m.set(kAngle, 8);
    m.set(kAnimParam, 1);
    m.side(0xD6, 3, 0x40, 2, kBy + 0x20, kBx + 12);
    m.write(0xC005, {2});
    m.write(0xC00B, {kBy});
    m.write(0xC00D, {kBx + 12});
    m.write(0xC02F, {0x40});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.ticks(), 1);
    EXPECT_EQ(m.read(0xC02F), 0x40);
    // None at all: only the tick.
    m.write(0xD601, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.read(0xC02F), 0x40);
}

// Stunned: liftable and pushing the character out every frame; beats of
// 120 (from the catch), 20, 20, 16, 16, 10, 10 and then 8 frames, with the
// two stunned frames in turn; after the sixteenth beat it walks again, 292
// frames after the catch.
TEST(CarriedBoss, StunLasts292Frames) {
    Boss m;
    m.state(13);
    m.set(kDirection, 8);
    m.set(kCounter2, 120);
    m.set(kLocal30, 0);
    m.set(kCollisionFlags, 0x79);
    m.set(kRadiusY, 12);
    m.set(kRadiusX, 12);
    m.write(uint16_t(kController + 0x26), {6, 6});
    m.character(0, 4);
    m.watch("func_05_5c90");
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.calls_of("func_05_5c90").size(), 1u);  // the push
    // Straight away from the boss, to the right: one pixel at the push's
    // speed, the y axis untouched.
    EXPECT_EQ(m.word(uint16_t(kController + kYFraction)), kBy << 8);
    EXPECT_EQ(m.word(uint16_t(kController + kXFraction)), (kBx + 5) << 8);
    EXPECT_EQ(m.bytes(kCandidates, 2), (std::vector<uint8_t>{0x80, kPage}));
    EXPECT_EQ(m.field(kX), kBx);
    m.far_away();
    std::vector<std::pair<int, uint8_t>> starts;
    int frame = 1;
    while (m.field(kState) == 13 && frame < 400) {
        m.write(kCandidates, std::vector<uint8_t>(16, 0));
        ASSERT_TRUE(m.step().ok);
        frame++;
        for (uint8_t a : m.animations()) starts.push_back({frame, a});
    }
    EXPECT_EQ(frame, 292);
    m.expect_back_to_choosing();
    std::vector<std::pair<int, uint8_t>> expected;
    int at = 120;
    for (int beat = 1; beat <= 16; beat++) {
        expected.push_back({at, uint8_t(8 + 2 + (beat & 1))});
        constexpr int kBeats[7] = {180, 20, 20, 16, 16, 10, 10};
        at += beat < 7 ? kBeats[beat] : 8;
    }
    expected.push_back({292, 8});
    EXPECT_EQ(starts, expected);
}

// Picked up: sub_state 1, carried_object 0x20, the carrier's facing kept,
// collisions off, drawn at priority 1, and the stun started over.
TEST(CarriedBoss, PickedUp) {
    Boss m;
    m.state(2, 0);
    m.set(kDirection, 4);
    m.set(kCounter2, 50);
    m.set(kLocal30, 7);
    m.write(uint16_t(kController + kDirection), {3});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.read(kCarried), 0x20);
    EXPECT_EQ(m.field(kLocal31), 12);
    EXPECT_EQ(m.field(kCollisionFlags), 0x79);
    EXPECT_EQ(m.field(kCounter2), 1);
    EXPECT_EQ(m.field(kLocal30), 0xFF);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kState), 2);
}

// Held: every turn of the carrier turns the boss the same way, its facing
// staying one of 0, 4, 8, 12; its stunned frame restarts every frame; the
// carrier's facing is locked when frame_tick AND 3 is not 0.
TEST(CarriedBoss, HeldTurnsWithTheCarrier) {
    Boss m;
    m.state(2, 1);
    m.set(kDirection, 8);
    m.set(kLocal31, 12);
    m.set(kLocal30, 3);
    m.set(kCounter2, 100);
    struct Step { uint8_t carrier, tick, direction; };
    for (const Step& s : {Step{3, 1, 8}, Step{0, 2, 12}, Step{1, 3, 0}, Step{1, 4, 0}, Step{3, 5, 8}, Step{2, 8, 4}}) {
        SCOPED_TRACE(testing::Message() << int(s.carrier) << " tick " << int(s.tick));
        m.write(uint16_t(kController + kDirection), {s.carrier});
        m.write(kFrameTick, {s.tick});
        m.write(kLock, {0x01});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kDirection), s.direction);
        EXPECT_EQ(m.field(kLocal31), s.carrier * 4);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(s.direction + 3)});
        EXPECT_EQ(m.read(kLock), (s.tick & 3) ? 0x21 : 0x01);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCollisionFlags), 0xF9);
        EXPECT_EQ(m.read(kInteractionDisable), 0);
        EXPECT_TRUE(m.sounds().empty());
    }
    EXPECT_EQ(m.field(kCounter2), 94);
    // On the frame a beat ends it turns all the same, in the next beat's frame.
    m.set(kCounter2, 1);
    m.write(uint16_t(kController + kDirection), {1});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kLocal30), 4);
    EXPECT_EQ(m.field(kCounter2), 16);
    EXPECT_EQ(m.field(kDirection), 0);
    EXPECT_EQ(m.field(kLocal31), 4);
    EXPECT_EQ(m.animations().back(), 2);
}

// Lifted, it breaks free on the 353rd held frame: let go (the carrier's
// link names it, so its angle becomes 0xFF), sub_state 3, collisions on,
// the walking animation.
TEST(CarriedBoss, BreaksFreeAfter353Frames) {
    Boss m;
    m.state(2, 0);
    m.set(kDirection, 4);
    m.set(kAngle, 8);
    ASSERT_TRUE(m.step().ok);
    m.write(kCarryState, {2});
    m.write(uint16_t(kController + kRelated2), {0x80, kPage});
    m.write(0xCC38, {0x79}); // its id, kept at the pick-up
    int held = 0;
    while (m.field(kSubState) == 1 && held < 400) {
        ASSERT_TRUE(m.step().ok);
        held++;
        if (m.field(kSubState) == 1) {
            ASSERT_TRUE(m.calls_of("func_2b8a").empty());
            ASSERT_EQ(m.animations().back(), 4 + 2 + (m.field(kLocal30) & 1));
        }
    }
    EXPECT_EQ(held, 353);
    EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kAngle), 0xFF);
    EXPECT_EQ(m.read(kCarryState), 0);
    EXPECT_EQ(m.field(kCollisionFlags), 0xF9);
    EXPECT_EQ(m.animations().back(), 4);
    EXPECT_EQ(m.field(kState), 2);
    // Not the carrier's: the let-go leaves it alone, it still goes to 3.
    Boss b;
    b.state(2, 1);
    b.set(kCounter2, 1);
    b.set(kLocal30, 16);
    b.set(kAngle, 8);
    b.set(kCollisionFlags, 0x79);
    ASSERT_TRUE(b.step().ok);
    EXPECT_EQ(b.field(kSubState), 3);
    EXPECT_EQ(b.field(kAngle), 8);
    EXPECT_EQ(b.field(kCollisionFlags), 0xF9);
}

// Thrown: the first frame of the flight turns collisions on with the first
// stunned frame; in the air over the hole nothing more; on the ground over
// tile 0x60 it falls in.
TEST(CarriedBoss, Thrown) {
    Boss m;
    m.state(2, 2);
    m.set(kDirection, 12);
    m.set(kAngle, 16);
    m.set(kCollisionFlags, 0x79);
    m.set(kZ, 0xA0);
    m.cell(kUnder, 0x60);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCollisionFlags), 0xF9);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{14});
    EXPECT_EQ(m.field(kState), 2);
    ASSERT_TRUE(m.step().ok);
    EXPECT_TRUE(m.animations().empty());
    EXPECT_EQ(m.field(kState), 2);
    m.set(kZ, 0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kAngle), 16);  // thrown: the angle stays
    EXPECT_EQ(m.field(kL33), 3);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x63});
    // On the ground over the hole on its first frame: in at once. The tile
    // looked at is 5 pixels below y.
    for (uint8_t y : {0x5B, 0x5A}) {
        SCOPED_TRACE(int(y));
        Boss b;
        b.state(2, 2);
        b.at(y, kBx);
        b.set(kCollisionFlags, 0x79);
        b.cell(kUnder, 0x60);
        ASSERT_TRUE(b.step().ok);
        EXPECT_EQ(b.field(kState), y == 0x5B ? 12 : 2);
    }
}

// Dropped: falling with gravity 0x20; landed elsewhere it walks again with
// no life lost; landed in the hole it falls in: flashing 0x30 frames, sound
// 0x63, a life less, state 12 with its counters, priority 2, and when it
// was let go the angle it faces. The fourth fall takes its health.
TEST(CarriedBoss, DroppedAndFallsIn) {
    struct Case { uint8_t z, tile, lives, angle; bool lands, falls; uint8_t angle_after; uint8_t direction = 4; };
    for (const Case& c : {Case{0xF0, 0x60, 4, 0xFF, false, false, 0xFF}, Case{0, 0x02, 4, 0xFF, true, false, 0xFF},
                          Case{0, 0x61, 2, 8, true, false, 8}, Case{0, 0x60, 4, 0xFF, true, true, 24},
                          Case{0, 0x60, 2, 16, true, true, 16}, Case{0, 0x60, 1, 0xFF, true, true, 24},
                          Case{0, 0x60, 3, 0xFF, true, true, 0, 8}, Case{0, 0x60, 3, 0xFF, true, true, 8, 12}}) {
        SCOPED_TRACE(testing::Message() << int(c.z) << " tile " << int(c.tile) << " lives " << int(c.lives));
        Boss m;
        m.state(2, 3);
        m.set(kDirection, c.direction);
        m.set(kAngle, c.angle);
        m.set(kL33, c.lives);
        m.set(kZ, c.z);
        m.set(kDrawFlags, 0x81);
        m.cell(kUnder, c.tile);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAngle), c.angle_after);
        EXPECT_EQ(m.field(kDirection), c.direction);
        if (!c.lands) {
            EXPECT_EQ(m.field(kState), 2);
            EXPECT_EQ(m.word(hittable(kPage) + kSpeedZ), 0x0020);
            EXPECT_EQ(m.field(kInvincible), 0);
            continue;
        }
        if (!c.falls) {
            m.expect_back_to_choosing();
            EXPECT_EQ(m.field(kL33), c.lives);
            EXPECT_TRUE(m.sounds().empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.field(kCounter), 30);
        EXPECT_EQ(m.field(kCounter2), 4);
        EXPECT_EQ(m.field(kInvincible), 0x30);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x63});
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kL33), c.lives - 1);
        EXPECT_EQ(m.field(kHealth), c.lives == 1 ? 0 : 0x7F);
        EXPECT_EQ(m.field(kCollisionFlags), c.lives == 1 ? 0x79 : 0xF9);
    }
}

// Out of the hole: nothing while it flashes, then 3 frames of pause; on the
// fourth it turns about at speed 0x32 and climbs with footsteps and two
// animation ticks a frame, with no floor test; at the end of the count it
// walks again off the hole, or goes on 10 frames more while still over it.
TEST(CarriedBoss, ClimbsOut) {
    Boss m;
    m.state(12);
    m.set(kDirection, 12);
    m.set(kAngle, 24);
    m.set(kCounter, 30);
    m.set(kCounter2, 4);
    m.set(kInvincible, 0x30);
    m.cell(kUnder, 0x60);
    m.cell(kAhead[1], 0x00);  // not floor: the climb does not look
    const uint16_t x = m.x16();
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter2), 4);
    m.set(kInvincible, 0x20);  // still flashing
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter2), 4);
    m.set(kInvincible, 0);
    for (int i = 0; i < 3; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter2), 1);
    EXPECT_EQ(m.field(kCounter), 30);
    EXPECT_EQ(m.x16(), x);
    m.write(kFrameTick, {0x10});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSpeed), 0x32);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.field(kDirection), 4);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x85});
    EXPECT_EQ(m.field(kCounter), 29);
    EXPECT_EQ(m.x16(), uint16_t(x + 0x140));
    EXPECT_EQ(m.ticks(), 2);
    m.write(kFrameTick, {0x20});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x85, 0x85}));
    EXPECT_EQ(m.field(kCounter), 28);
    m.write(kFrameTick, {1});
    m.set(kCounter, 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCounter), 10);
    EXPECT_EQ(m.x16(), uint16_t(x + 0x3C0));
    m.set(kCounter, 1);
    m.cell(kUnder, 0x02);
    m.cell(0x66, 0x02);
    ASSERT_TRUE(m.step().ok);
    m.expect_back_to_choosing();
    EXPECT_EQ(m.x16(), uint16_t(x + 0x3C0));
}

// A climbing step that ends on x 0 (the sum's Z) still ticks the
// animation twice.
TEST(CarriedBoss, ClimbStepOntoXZero) {
    Boss m;
    m.state(12);
    m.set(kDirection, 12);
    m.set(kAngle, 24);
    m.set(kSpeed, 0x32);
    m.set(kCounter, 20);
    m.set(kCounter2, 1);
    m.at(kBy, 0x01);
    m.set(kXFraction, 0x40);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.x16(), 0x0000);
    EXPECT_EQ(m.ticks(), 2);
    EXPECT_EQ(m.field(kCounter), 19);
}

// Falling in while the sound ring's last cell takes the sound, and far down
// the room: the fall and its angle are as anywhere.
TEST(CarriedBoss, FallsInAtTheRingsEndAndLowDown) {
    struct Case { uint8_t y, index; };
    for (const Case& c : {Case{kBy, 0xAF}, Case{0xF0, 0xA0}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << " " << int(c.index));
        Boss m;
        m.state(2, 3);
        m.at(c.y, kBx);
        m.set(kDirection, 4);
        m.set(kAngle, 16);
        m.write(uint16_t(kMap + (uint8_t(c.y + 5) & 0xF0) + (kBx >> 4)), {0x60});
        m.write(kSoundIndex, {c.index});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.field(kAngle), 16);
        EXPECT_EQ(m.field(kL33), 3);
        EXPECT_EQ(m.read(uint16_t(kSoundRing + c.index)), 0x63);
    }
}

} // namespace
