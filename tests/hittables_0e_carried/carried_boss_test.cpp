// Id 0x79, the boss that is stunned, carried and thrown: the status
// dispatch, the first frame and the wait, the choice of a way on the floor
// tiles, walking and charging with their footsteps, the test for the
// character in front at the end of a walk, the attack pattern, the attack's
// catch window and shots, the stun, being lifted, held, thrown and dropped,
// the falls into the hole with the four lives, and the climb out.
#include "hittables_0e_image.h"
#include "tests/game_fixture/bank0e_record.h"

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
        if (!runs) EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
    }
    Boss m;
    m.state(10);
    ASSERT_TRUE(m.step(kDefeated).ok);
    EXPECT_EQ(m.field(kCollisionFlags), 0);
    EXPECT_EQ(m.field(kCounter), 0x77);
    EXPECT_EQ(m.read(kInteractionDisable), 1);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x67});
}

// The first frame: the shadow marker, the fight's start with palette header
// 0x81, four lives, animation 4, state 8. Without a free secondary record
// nothing happens and the frame is tried again.
TEST(CarriedBoss, FirstFrame) {
    Boss m;
    m.set(kL33, 0);
    m.set(kDrawFlags, 0);
    m.watch("func_04e7");
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 0);
    EXPECT_EQ(m.field(kL33), 0);
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_TRUE(m.calls_of("func_04e7").empty());
    EXPECT_EQ(m.read(kHoldCounter), 0);

    m.write(0xD5C0, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.bytes(0xD5C0, 4), (std::vector<uint8_t>{1, 7, 2, 8}));
    EXPECT_EQ(m.word(0xD5C0 + kRelated), hittable(kPage));
    const auto palettes = m.calls_of("func_04e7");
    ASSERT_EQ(palettes.size(), 1u);
    EXPECT_EQ(palettes[0].a, 0x81);
    EXPECT_EQ(m.read(kGfxRequest), 0x79);
    EXPECT_EQ(m.read(kHoldCounter), 0x80);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
    EXPECT_EQ(m.field(kL33), 4);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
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
    int four = -1, five = -1;
    for (int dy = 1; dy < 0x60 && (four < 0 || five < 0); dy++) {
        const uint8_t a = angle_to(dy, 20);
        if (a == 12 && four < 0) four = dy;
        if (a == 13 && five < 0) five = dy;
    }
    ASSERT_GT(four, 0);
    ASSERT_GT(five, 0);
    struct Case { uint8_t speed; int dy, dx; bool chooses; };
    for (const Case& c : {Case{0x0A, 31, 0x40, true}, Case{0x0A, -31, 0x40, true}, Case{0x0A, 32, 0x40, false},
                          Case{0x0A, -32, 0x40, false}, Case{0x32, 15, 0x40, true}, Case{0x32, 16, 0x40, false},
                          Case{0x32, -15, 0x60, true}, Case{0x0A, four, 20, true}, Case{0x0A, five, 20, false},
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

} // namespace
