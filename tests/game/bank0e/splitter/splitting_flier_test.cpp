// Id 0x75, the splitting flier: the first frame, the hits and defeats of
// the body and its parts, the entrance, the attack drawn by health, the
// edge points, the circling ring, the hit texts, the split, the parts'
// flight, orbit, dive and climb, and both endings.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x55D3, kEnter = 0x5ABE, kCircle = 0x5B1D, kFire = 0x5B94, kRetreat = 0x5BB2,
                   kHover = 0x5BD2;
constexpr uint16_t kFreezeFlags = 0xCCA4, kPlayerDefeated = 0xCC34, kSaveVariant = 0xCC01,
                   kItemReaction = 0xCC7A, kCameraY = 0xFFA8, kCameraX = 0xFFAA;
constexpr uint8_t kBody = kPage;
constexpr uint16_t kScripted = 0xD240;  // the first scripted record the game hands out
constexpr Field kLocal32 = Field(0x32), kLocal33 = Field(0x33), kLocal34 = Field(0x34), kLocal35 = Field(0x35),
                kLocal36 = Field(0x36), kLocal37 = Field(0x37), kLocal38 = Field(0x38), kAnimParam = Field(0x21);
constexpr uint8_t kAttackTable[16] = {0x0A, 0x0A, 0x0B, 0x0D, 0x0A, 0x0A, 0x0A, 0x0A,
                                      0x0B, 0x0B, 0x0C, 0x0D, 0x0A, 0x0B, 0x0C, 0x0D};

struct Flier : RecordMachine {
    Flier(uint8_t sub_id = 0, uint8_t page = kBody) : RecordMachine(gbx_test_image(), 0x75, sub_id, page) {
        set(kCollisionFlags, 0x75, page);
        set(kHealth, 18, page);
        set(kSpeed, 30, page);
        set(kZ, 0xFC, page);
        write(kEnemyCount, {1});
        player(0xA0, 0x20);
        watch("func_184b");
    }
    void state(uint8_t state, uint8_t sub_state = 0, uint8_t counter = 0, uint8_t page = kBody) {
        set(kState, state, page);
        set(kSubState, sub_state, page);
        set(kCounter, counter, page);
    }
    void camera(uint8_t y, uint8_t x) {
        write(kCameraY, {y});
        write(kCameraX, {x});
    }
    // A part on `page` linked to the body.
    void part(uint8_t page, uint8_t state, uint8_t param = 0) {
        write(hittable(page), {1, 0x75, 1, param, state});
        write(uint16_t(hittable(page) + kRelated), {0x80, kBody});
        set(kLocal30, param ? 0x08 : 0xF8, page);
        set(kHealth, 1, page);
        set(kSpeed, 30, page);
        set(kAnimCounter, 0x7F, page);
    }
    std::vector<uint16_t> texts() {
        std::vector<uint16_t> out;
        for (const auto& c : calls_of("func_184b")) out.push_back(c.bc());
        return out;
    }
    uint16_t y16(uint8_t page = kBody) const { return word(hittable(page) + kYFraction); }
    uint16_t x16(uint8_t page = kBody) const { return word(hittable(page) + kXFraction); }
    uint16_t z16(uint8_t page = kBody) const { return word(hittable(page) + kZFraction); }
    // A generator state whose next draw, masked, is `value`.
    void draw(uint8_t mask, uint8_t value) {
        rng(Rng::find([&](Rng& r) { return (r.next() & mask) == value; }));
    }
};

// One move of a record at (y16, x16) along angle at speed, by the home bank.
std::pair<uint16_t, uint16_t> moved(uint16_t y16, uint16_t x16, uint8_t angle, uint8_t speed) {
    Flier m;
    m.write(hittable(kBody) + kYFraction, {uint8_t(y16), uint8_t(y16 >> 8), uint8_t(x16), uint8_t(x16 >> 8)});
    m.set(kAngle, angle);
    m.set(kSpeed, speed);
    m.frame(0x1FDB);
    return {m.y16(), m.x16()};
}

uint8_t angle_to(uint8_t y, uint8_t x, uint8_t ty, uint8_t tx) {
    Flier m;
    m.at(y, x);
    m.regs(0, ty, tx, kBody, 0, 0, 0);
    m.sp(kStack);
    EXPECT_TRUE(m.call(0x1E62).ok);
    return m.translated()->a;
}

// The first frame: both kinds speed 30 and state 8; the body alone takes
// height 0xFC and starts the fight (no graphics request, no palette).
TEST(SplittingFlier, FirstFrame) {
    for (uint8_t sub_id : {0, 1}) {
        SCOPED_TRACE(int(sub_id));
        Flier m(sub_id);
        m.set(kZ, 0);
        m.write(kGfxRequest, {0x33});
        m.watch("func_04e7");
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 30);
        EXPECT_EQ(m.field(kZ), sub_id ? 0 : 0xFC);
        EXPECT_EQ(m.sounds(), sub_id ? std::vector<uint8_t>{} : std::vector<uint8_t>{0xF0});
        EXPECT_EQ(m.read(kHoldCounter) & 0x80, sub_id ? 0 : 0x80);
        EXPECT_EQ(m.read(kGfxRequest), 0x33);
        EXPECT_TRUE(m.calls_of("func_04e7").empty());
    }
}

// Hits and defeats. The body reacts only to a change of health: a drop to
// a non-zero value starts the hit reaction without running the frame, a
// drop to 0 returns; a part runs on while it has health. A frozen record
// does nothing.
TEST(SplittingFlier, StatusStep) {
    struct Case { uint8_t sub_id, status, health, seen, state, sub_state, counter, seen_after; };
    const Case cases[] = {
        {0, kHit, 14, 14, 9, 0, 4, 14},          // no change: the frame runs
        {0, kKnockedBack, 12, 14, 0x0E, 0, 5, 12},
        {0, kHit, 12, 14, 0x0E, 0, 5, 12},
        {0, kHit, 0, 3, 9, 0, 5, 0},
        {0, kFrozen, 12, 14, 9, 0, 5, 14},
        {1, kHit, 1, 0, 0x0B, 0, 4, 0},          // a part in its wind-up runs
        {1, kHit, 0, 0, 0x0B, 0, 5, 0},
        {1, kFrozen, 1, 0, 0x0B, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sub_id) << " status " << int(c.status) << " health " << int(c.health));
        Flier m(c.sub_id);
        m.state(c.sub_id ? 0x0B : 9, 0, 5);
        m.set(kHealth, c.health);
        m.set(kLocal33, c.seen);
        if (c.sub_id) m.write(uint16_t(hittable(kBody) + kRelated), {0x80, 0xD5});
        ASSERT_TRUE(m.frame(kHandler, c.status).ok);
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.field(kSubState), c.sub_state);
        EXPECT_EQ(m.field(kCounter), c.counter);
        EXPECT_EQ(m.field(kLocal33), c.seen_after);
        EXPECT_EQ(m.field(kX), 0x50);
    }
}

// The first defeat of the body starts the split at once (health 1, 20
// frames to text 0x2F16); a defeat while it is in that state runs the
// shared defeat sequence instead, whatever the sub_state.
TEST(SplittingFlier, BodyDefeat) {
    Flier m;
    m.state(0x0A, 2, 7);
    m.set(kHealth, 0);
    m.set(kDirection, 1);
    ASSERT_TRUE(m.frame(kHandler, kDefeated).ok);
    EXPECT_EQ(m.field(kState), 0x0F);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kCounter), 19);
    EXPECT_EQ(m.field(kHealth), 1);
    EXPECT_EQ(m.field(kDirection), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    for (int i = 0; i < 18; i++) ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_TRUE(m.texts().empty());
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x2F16});
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.ticks(), 0);

    {
        // The run step follows whatever the animation start leaves in HL:
        // here a frame list at 0xC9C0 whose page would read as a part with
        // no health left.
        Flier f;
        f.put_rom(0x0C, uint16_t(0x6EF7 + 2 * 0x75), {0xC0, 0xC9});
        f.write(0xC9A9, {0});
        f.write(0xC9C0, {0x00, 0x01});
        f.state(0x0A, 2, 7);
        f.set(kHealth, 0);
        ASSERT_TRUE(f.frame(kHandler, kDefeated).ok);
        EXPECT_EQ(f.field(kCounter), 19);
    }
    for (uint8_t sub_state : {0, 2, 5}) {
        Flier d;
        d.state(0x0F, sub_state, 9);
        d.set(kHealth, 0);
        ASSERT_TRUE(d.frame(kHandler, kDefeated).ok);
        EXPECT_EQ(d.field(kCollisionFlags), 0);
        EXPECT_EQ(d.field(kCounter), 0x77);
        EXPECT_EQ(d.field(kSubState), sub_state);
        EXPECT_EQ(d.sounds(), std::vector<uint8_t>{0x67});
    }
}

// A beaten part leaves a puff and counts down the body's parts; the last
// hands the body its place.
TEST(SplittingFlier, PartDefeat) {
    Flier m;
    m.state(0x0F, 2);
    m.set(kLocal34, 2);
    m.part(0xD5, 0x0A, 0);
    m.part(0xD7, 0x0C, 1);
    m.write(hittable(0xD5) + kY, {0x30, 0, 0x40, 0, 0xF0});
    m.write(hittable(0xD7) + kY, {0x70, 0, 0x90, 0, 0xFA});
    ASSERT_TRUE(m.frame(kHandler, kDefeated, 0xD5).ok);
    EXPECT_EQ(m.field(kLocal34), 1);
    EXPECT_EQ(m.read(hittable(0xD5)), 0);
    EXPECT_EQ(m.bytes(kScripted, 3), (std::vector<uint8_t>{1, 0x05, 0}));
    EXPECT_EQ(m.bytes(kScripted + 0x0B, 5), (std::vector<uint8_t>{0x30, 0, 0x40, 0, 0xF0}));
    EXPECT_EQ(m.bytes(hittable(kBody) + kY, 5), (std::vector<uint8_t>{0x60, 0, 0x50, 0, 0xFC}));
    ASSERT_TRUE(m.frame(kHandler, kDefeated, 0xD7).ok);
    EXPECT_EQ(m.field(kLocal34), 0);
    EXPECT_EQ(m.read(hittable(0xD7)), 0);
    EXPECT_EQ(m.bytes(hittable(kBody) + kY, 5), (std::vector<uint8_t>{0x70, 0, 0x90, 0, 0xFA}));
}

// A hit on the hidden body while its parts are out can run its defeat
// sequence to its end, which deletes it with the parts still flying: its
// page is then free or another object's, and neither a part starting its
// orbit nor a part beaten writes there. The part's own frame is as ever.
TEST(SplittingFlier, PartsOutliveTheBody) {
    struct Case { const char* what; bool body; uint8_t enabled, id; };
    for (const Case& c : {Case{"the body", true, 1, 0x75}, Case{"freed", false, 0, 0},
                          Case{"another object", false, 1, 0x30}}) {
        SCOPED_TRACE(c.what);
        Flier m;
        m.state(0x0F, 2);
        m.set(kLocal34, 2);
        m.set(kCounter2, 7);
        m.part(0xD5, 8, 0);
        m.part(0xD7, 0x0A, 1);
        m.write(hittable(0xD7) + kY, {0x70, 0, 0x90, 0, 0xFA});
        if (!c.body) {
            m.write(hittable(kBody), std::vector<uint8_t>(0x40, 0));
            m.write(hittable(kBody), {c.enabled, c.id});
        }
        const auto before = m.bytes(hittable(kBody), 0x40);
        ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
        m.set(kCounter, 1, 0xD5);
        ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
        EXPECT_EQ(m.field(kState, 0xD5), 0x0A);
        EXPECT_EQ(m.field(kSpeed, 0xD5), 20);
        EXPECT_EQ(m.field(kCollisionFlags, 0xD5) & 0x80, 0x80);
        EXPECT_EQ(m.field(kCounter2), c.body ? 180 : before[kCounter2]);
        m.write(hittable(0xD5), {0});  // beaten and gone
        m.write(hittable(kBody) + kLocal34, {uint8_t(c.body ? 1 : before[kLocal34])});
        ASSERT_TRUE(m.frame(kHandler, kDefeated, 0xD7).ok);
        EXPECT_EQ(m.read(hittable(0xD7)), 0);
        EXPECT_EQ(m.bytes(kScripted, 3), (std::vector<uint8_t>{1, 0x05, 0}));
        EXPECT_EQ(m.bytes(kScripted + 0x0B, 5), (std::vector<uint8_t>{0x70, 0, 0x90, 0, 0xFA}));
        if (c.body) {
            EXPECT_EQ(m.field(kLocal34), 0);
            EXPECT_EQ(m.bytes(hittable(kBody) + kY, 5), (std::vector<uint8_t>{0x70, 0, 0x90, 0, 0xFA}));
        } else {
            EXPECT_EQ(m.bytes(hittable(kBody), 0x40), before);
        }
    }
}

// The entrance waits for the controlled character inside y 0x38-0x78,
// x 0x50-0xA0 (both ends in) while it is not defeated, and for a free
// scripted record.
TEST(SplittingFlier, EntranceTrigger) {
    struct Case { uint8_t y, x, defeated; bool full, starts; };
    const Case cases[] = {
        {0x38, 0x50, 0, false, true},  {0x78, 0xA0, 0, false, true}, {0x37, 0x60, 0, false, false},
        {0x79, 0x60, 0, false, false}, {0x60, 0x4F, 0, false, false}, {0x60, 0xA1, 0, false, false},
        {0x60, 0x60, 1, false, false}, {0x60, 0x60, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x) << " defeated " << int(c.defeated));
        Flier m;
        m.state(8);
        m.player(c.y, c.x);
        m.write(kPlayerDefeated, {c.defeated});
        if (c.full) m.fill(0x40);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kSubState), c.starts ? 1 : 0);
        EXPECT_EQ(m.read(kFreezeFlags), c.starts ? 1 : 0);
        EXPECT_EQ(m.read(kInteractionDisable), c.starts ? 1 : 0);
        if (c.starts) {
            EXPECT_EQ(m.bytes(kScripted, 3), (std::vector<uint8_t>{1, 0x05, 2}));
            EXPECT_EQ(m.word(hittable(kBody) + kRelated2), kScripted);
        }
    }
}

// After the effect: shown for 8 frames, animating on each (the last too),
// the text by save variant, then a puff, the music and the hidden wait.
TEST(SplittingFlier, EntranceSequence) {
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Flier m;
        m.write(kSaveVariant, {variant});
        m.write(kInteractionDisable, {1});
        m.write(kFreezeFlags, {1});
        m.state(8, 1);
        m.set(kHealth, 17);
        m.write(uint16_t(hittable(kBody) + kRelated2), {0x40, 0xD6});
        m.write(0xD661, {0x7F});
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kSubState), 1);
        m.write(0xD661, {0x80});
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        for (int i = 0; i < 7; i++) ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_TRUE(m.texts().empty());
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{uint16_t(variant ? 0x2F13 : 0x2F12)});
        EXPECT_EQ(m.ticks(), 8);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.bytes(kScripted, 3), (std::vector<uint8_t>{1, 0x05, 0}));
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kCounter), 90);
        EXPECT_EQ(m.field(kLocal33), 17);
        EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
        EXPECT_EQ(m.read(kFreezeFlags), 0);
        EXPECT_EQ(m.read(kInteractionDisable), 0);
        EXPECT_EQ(m.read(kMusicPlaying), 0x2D);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x2D});
    }
}

// The attack after the wait comes from the window of eight that the health
// picks: 0 from 16 up, 4 at 10-15, 8 below 10.
TEST(SplittingFlier, AttackByHealth) {
    struct Case { uint8_t health, window; };
    for (const Case& c : {Case{18, 0}, Case{16, 0}, Case{15, 4}, Case{10, 4}, Case{9, 8}, Case{1, 8}}) {
        for (uint8_t r = 0; r < 8; r++) {
            SCOPED_TRACE(testing::Message() << "health " << int(c.health) << " draw " << int(r));
            Flier m;
            m.state(9, 0, 1);
            m.set(kHealth, c.health);
            m.draw(7, r);
            ASSERT_TRUE(m.frame(kHandler).ok);
            EXPECT_EQ(m.field(kState), kAttackTable[c.window + r]);
            EXPECT_EQ(m.field(kSubState), 0);
        }
    }
    Flier m;
    m.state(9, 0, 2);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCounter), 1);
}

// Each attack starts at one of eight points about the camera, hittable
// and shown.
TEST(SplittingFlier, EdgePoints) {
    constexpr uint8_t points[8][3] = {{0xF8, 0x10, 0x10}, {0xF8, 0x90, 0x10}, {0x10, 0xF8, 0x08}, {0x10, 0xA8, 0x18},
                                      {0x70, 0xF8, 0x08}, {0x70, 0xA8, 0x18}, {0x88, 0x10, 0x00}, {0x88, 0x90, 0x00}};
    for (uint8_t row = 0; row < 8; row++) {
        SCOPED_TRACE(int(row));
        Flier m;
        m.camera(0x20, 0x18);
        m.state(0x0A);
        m.draw(7, row);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kY), uint8_t(0x20 + points[row][0]));
        EXPECT_EQ(m.field(kX), uint8_t(0x18 + points[row][1]));
        EXPECT_EQ(m.field(kAngle), points[row][2]);
        EXPECT_EQ(m.field(kCollisionFlags), 0xF5);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCounter), 20);
        EXPECT_EQ(m.field(kSpeed), 40);
    }
}

// Circling: off the ring (either axis 62 or more, or the sum outside
// 66-73) a quarter-pixel step toward or away from the centre comes first,
// then the step along the ring at a quarter turn.
TEST(SplittingFlier, CirclingRing) {
    struct Case { int dy, dx; int correction; };  // 1 toward, -1 away, 0 none
    const Case cases[] = {
        {33, 33, 0}, {-36, 37, 0}, {37, 37, 1}, {-32, -33, -1}, {0, 10, -1},
        {66, 0, 1}, {0, -62, 1}, {61, 5, 0}, {61, 4, -1},
        {-29, 37, 0}, {-37, 37, 1}, {5, 61, 0}, {62, 4, 1},
    };
    for (const Case& c : cases) {
        for (uint8_t sense : {0x08, 0xF8}) {
            SCOPED_TRACE(testing::Message() << c.dy << "," << c.dx << " sense " << int(sense));
            Flier m;
            m.camera(0x10, 0x08);
            const uint8_t cy = 0x54, cx = 0x58, y = uint8_t(cy + c.dy), x = uint8_t(cx + c.dx);
            m.write(hittable(kBody) + kYFraction, {0x40, y, 0x80, x});
            m.set(kLocal30, sense);
            m.watch("func_1fdb");
            ASSERT_TRUE(m.frame(kCircle).ok);
            const uint8_t h = angle_to(y, x, cy, cx);
            std::pair<uint16_t, uint16_t> p{uint16_t(y << 8 | 0x40), uint16_t(x << 8 | 0x80)};
            if (c.correction) p = moved(p.first, p.second, uint8_t(c.correction > 0 ? h : h ^ 16), 10);
            p = moved(p.first, p.second, uint8_t((h + sense) & 31), 35);
            EXPECT_EQ(m.calls_of("func_1fdb").size(), c.correction ? 2u : 1u);
            EXPECT_EQ(m.y16(), p.first);
            EXPECT_EQ(m.x16(), p.second);
            EXPECT_EQ(m.field(kAngle), (h + sense) & 31);
            EXPECT_EQ(m.field(kSpeed), 35);
            EXPECT_EQ(m.ticks(), 1);
        }
    }
}

// The ring's centre is taken in 8 bits: below a camera y of 0xBC it wraps,
// and the carry of y does not reach x.
TEST(SplittingFlier, CirclingRingCentreWraps) {
    Flier m;
    m.camera(0xD0, 0x08);
    const uint8_t cy = 0x14, cx = 0x58, y = uint8_t(cy + 33), x = uint8_t(cx + 33);
    m.write(hittable(kBody) + kYFraction, {0x40, y, 0x80, x});
    m.set(kLocal30, 0x08);
    m.watch("func_1fdb");
    ASSERT_TRUE(m.frame(kCircle).ok);
    EXPECT_EQ(m.calls_of("func_1fdb").size(), 1u);  // on the ring: no correction
    EXPECT_EQ(m.field(kAngle), (angle_to(y, x, cy, cx) + 8) & 31);
}

// Near means within 30 pixels of the character on both axes, each end in:
// the circling charges at once.
TEST(SplittingFlier, NearWindow) {
    struct Case { int dy, dx; bool near; };
    for (const Case& c : {Case{-30, 0, true}, Case{30, 0, true}, Case{-31, 0, false}, Case{31, 0, false},
                          Case{0, -30, true}, Case{0, 30, true}, Case{0, -31, false}, Case{0, 31, false}}) {
        SCOPED_TRACE(testing::Message() << c.dy << "," << c.dx);
        Flier m;
        m.camera(0, 0);
        m.state(0x0B, 1, 97);
        m.set(kLocal30, 0x08);
        m.at(0x60, 0x70);
        m.player(uint8_t(0x60 + c.dy), uint8_t(0x70 + c.dx));
        m.write(kFrameTick, {1});
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kSubState), c.near ? 2 : 1);
    }
}

// A shot: attack object 0x3A of the sub_id asked for at the body, sound
// 0x87 and the firing pose, which holds until local_32 has counted to 24
// from where it stood (a second shot does not restart it).
TEST(SplittingFlier, ShotAndPose) {
    Flier m;
    m.state(9, 0, 100);
    m.regs(0, 3, 0, kBody, 0, 0, 0);
    m.sp(kStack);
    ASSERT_TRUE(m.call(kFire).ok);
    EXPECT_EQ(m.bytes(0xD0C0, 3), (std::vector<uint8_t>{1, 0x3A, 3}));
    EXPECT_EQ(m.word(0xD0C0 + kRelated), hittable(kBody));
    EXPECT_EQ(m.bytes(0xD0C0 + kY, 5), (std::vector<uint8_t>{0x60, 0, 0x50, 0, 0xFC}));
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x87});
    EXPECT_EQ(m.field(kDirection), 1);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
    m.set(kLocal32, 10);
    for (int i = 0; i < 13; i++) ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kDirection), 1);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kDirection), 0);
    EXPECT_EQ(m.field(kLocal32), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});

    Flier full;
    full.fill(0xC0);
    full.regs(0, 1, 0, kBody, 0, 0, 0);
    full.sp(kStack);
    ASSERT_TRUE(full.call(kFire).ok);
    EXPECT_TRUE(full.sounds().empty());
    EXPECT_EQ(full.field(kDirection), 0);
}

// The hit reaction: 20 still frames, then the stage's text the first time
// a hit leaves health in it, and away at speed 120.
TEST(SplittingFlier, HitTexts) {
    struct Case { uint8_t health, shown; std::vector<uint16_t> texts; uint8_t shown_after; };
    const Case cases[] = {
        {16, 0, {}, 0},       {15, 0, {0x2F14}, 1}, {10, 1, {}, 1},
        {9, 1, {0x2F15}, 2},  {3, 0, {0x2F15}, 2},  {9, 2, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << int(c.health) << " shown " << int(c.shown));
        Flier m;
        m.state(0x0A, 2, 9);
        m.set(kLocal33, 18);
        m.set(kHealth, c.health);
        m.set(kLocal37, c.shown);
        m.set(kDirection, 1);
        m.set(kLocal32, 5);
        ASSERT_TRUE(m.frame(kHandler, kHit).ok);
        ASSERT_TRUE(m.frame(kHandler).ok);
        const uint8_t away = angle_to(0x60, 0x50, 0xA0, 0x20) ^ 16;
        EXPECT_EQ(m.field(kAngle), away);
        EXPECT_EQ(m.field(kSpeed), 120);
        EXPECT_EQ(m.field(kDirection), 0);
        EXPECT_EQ(m.field(kLocal32), 0);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
        for (int i = 0; i < 19; i++) ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_TRUE(m.texts().empty());
        EXPECT_EQ(m.x16(), 0x5000);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.texts(), c.texts);
        EXPECT_EQ(m.field(kLocal37), c.shown_after);
        EXPECT_EQ(m.field(kSubState), 2);
        ASSERT_TRUE(m.frame(kHandler).ok);  // then away, animated
        const auto p = moved(0x6000, 0x5000, away, 120);
        EXPECT_EQ(m.y16(), p.first);
        EXPECT_EQ(m.x16(), p.second);
        EXPECT_EQ(m.ticks(), 20);
    }
}

// The split waits for two free hittable records, then hides the body and
// makes the two parts beside a puff.
TEST(SplittingFlier, Split) {
    Flier m;
    m.state(0x0F, 1);
    m.set(kDrawFlags, 0xC1);
    m.write(hittable(kBody) + kY, {0x48, 0, 0x66, 0, 0xFC});
    m.fill(0x80, kBody);
    m.write(0xD980, {0});
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.ticks(), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    EXPECT_EQ(m.read(0xD981), 0);
    m.write(0xDB80, {0});
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kLocal34), 2);
    EXPECT_EQ(m.field(kDrawFlags), 0x41);
    EXPECT_EQ(m.bytes(kScripted, 3), (std::vector<uint8_t>{1, 0x05, 0}));
    EXPECT_EQ(m.read(kEnemyCount), 1);
    for (uint8_t param : {0, 1}) {
        const uint8_t page = param ? 0xDB : 0xD9;
        EXPECT_EQ(m.bytes(hittable(page), 5), (std::vector<uint8_t>{1, 0x75, 1, param, 0}));
        EXPECT_EQ(m.field(kLocal30, page), param ? 0x08 : 0xF8);
        EXPECT_EQ(m.word(hittable(page) + kRelated), hittable(kBody));
        EXPECT_EQ(m.bytes(hittable(page) + kY, 5), (std::vector<uint8_t>{0x48, 0, 0x66, 0, 0xFC}));
    }
}

// The puff may take another page: the body's own fields are set all the same.
TEST(SplittingFlier, SplitPuffElsewhere) {
    Flier m;
    m.state(0x0F, 1);
    m.write(kScripted, {1});
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kLocal34), 2);
    int puffs = 0;
    for (int p = 0xD0; p < 0xE0; p++)
        if (m.read(uint16_t(p << 8 | 0x40)) && m.read(uint16_t(p << 8 | 0x41)) == 0x05) {
            puffs++;
            EXPECT_NE(p, kBody);
            EXPECT_EQ(m.read(uint16_t(p << 8 | 0x40) + 0x34), 0);
        }
    EXPECT_EQ(puffs, 1);
}

// The entrance's puff waits for a free scripted record; it may take
// another page than the body's.
TEST(SplittingFlier, EntrancePuff) {
    for (bool full : {true, false}) {
        SCOPED_TRACE(full);
        Flier m;
        m.write(kFreezeFlags, {1});
        m.state(8, 3);
        m.set(kHealth, 17);
        if (full) m.fill(0x40);
        else m.write(kScripted, {1});
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kState), full ? 8 : 9);
        EXPECT_EQ(m.field(kSubState), full ? 3 : 0);
        EXPECT_EQ(m.field(kLocal33), full ? 0 : 17);
        EXPECT_EQ(m.read(kFreezeFlags), full ? 1 : 0);
        EXPECT_EQ(m.read(kMusicPlaying), full ? 0 : 0x2D);
    }
}

// A part flies out sideways for 16 frames, rising 0.75 a frame while 16 or
// fewer pixels up (not at all from the ground), then orbits with
// collisions on and the body's dive timer at 180.
TEST(SplittingFlier, PartFliesOut) {
    struct Case { uint8_t param, z; uint16_t z_after; uint8_t angle; };
    for (const Case& c : {Case{0, 0xFC, 0xF0C0, 0x18}, Case{1, 0xFC, 0xF0C0, 0x08}, Case{0, 0x00, 0x0000, 0x18},
                          Case{1, 0xEF, 0xEF00, 0x08}}) {
        SCOPED_TRACE(testing::Message() << "param " << int(c.param) << " z " << int(c.z));
        Flier m;
        m.part(0xD5, 8, c.param);
        m.set(kZ, c.z, 0xD5);
        m.set(kHealth, 18, 0xD5);
        m.at(0x60, 0x50, 0xD5);
        ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
        EXPECT_EQ(m.field(kState, 0xD5), 9);
        EXPECT_EQ(m.field(kAngle, 0xD5), c.angle);
        EXPECT_EQ(m.field(kCounter, 0xD5), 16);
        EXPECT_EQ(m.field(kHealth, 0xD5), 1);
        EXPECT_EQ(m.field(kDrawFlags, 0xD5), 0xC1);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        for (int i = 0; i < 15; i++) ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
        EXPECT_EQ(m.z16(0xD5), c.z_after);
        EXPECT_EQ(m.field(kState, 0xD5), 9);
        EXPECT_EQ(m.x16(0xD5), c.param ? 0x5000 + 15 * 0xC0 : 0x5000 - 15 * 0xC0);
        m.rng(0x1234);
        ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
        EXPECT_EQ(m.z16(0xD5), c.z_after);
        EXPECT_EQ(m.field(kState, 0xD5), 0x0A);
        EXPECT_EQ(m.field(kSpeed, 0xD5), 20);
        EXPECT_EQ(m.field(kCollisionFlags, 0xD5) & 0x80, 0x80);
        Rng r{0x1234};
        EXPECT_EQ(m.field(kCounter, 0xD5), r.next());
        EXPECT_EQ(m.field(kCounter2), 180);
    }
}

// The orbit: the hover height from the counter, a step at a quarter turn
// to the character while the body's timer runs; at 0 the wind-up (8 still
// frames), the dive at where the character stood, through walls until
// over it and low, the climb for 20 frames, and the orbit again.
TEST(SplittingFlier, OrbitDiveClimb) {
    Flier m;
    m.part(0xD5, 0x0A, 1);
    m.player(0x90, 0x50);
    m.at(0x30, 0x50, 0xD5);
    m.set(kCounter, 0x09, 0xD5);
    m.set(kSpeed, 20, 0xD5);
    m.set(kCounter2, 5);
    ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
    EXPECT_EQ(m.field(kZ, 0xD5), 0xF0);  // (8 AND 0x1C) / 4 = 2
    EXPECT_EQ(m.field(kAngle, 0xD5), (angle_to(0x30, 0x50, 0x90, 0x50) + 8) & 31);
    EXPECT_NE(m.x16(0xD5), 0x5000);
    EXPECT_EQ(m.ticks(0xD5), 1);
    m.set(kCounter2, 0);
    const uint16_t y = m.y16(0xD5), x = m.x16(0xD5);
    for (int i = 0; i < 8; i++) ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
    EXPECT_EQ(m.field(kState, 0xD5), 0x0B);
    EXPECT_EQ(m.field(kCounter, 0xD5), 1);
    m.player(0x40, 0x80);
    ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
    EXPECT_EQ(m.field(kState, 0xD5), 0x0C);
    EXPECT_EQ(m.field(kSpeed, 0xD5), 80);
    EXPECT_EQ(m.field(kLocal35, 0xD5), 0x40);
    EXPECT_EQ(m.field(kLocal36, 0xD5), 0x80);
    EXPECT_EQ(m.y16(0xD5), y);
    EXPECT_EQ(m.x16(0xD5), x);
    EXPECT_EQ(m.ticks(0xD5), 1);
    m.player(0x90, 0x10);
    int frames = 0;
    while (m.field(kState, 0xD5) == 0x0C && frames < 100) {
        ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
        frames++;
    }
    EXPECT_EQ(m.field(kState, 0xD5), 0x0D);
    EXPECT_LT(uint8_t(m.field(kY, 0xD5) - 0x40 + 8), 17);
    EXPECT_LT(uint8_t(m.field(kX, 0xD5) - 0x80 + 8), 17);
    EXPECT_EQ(m.field(kZ, 0xD5), 0xFE);
    EXPECT_EQ(m.field(kCounter, 0xD5), 20);
    for (int i = 0; i < 19; i++) ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
    EXPECT_EQ(m.field(kState, 0xD5), 0x0D);
    EXPECT_LT(m.field(kZ, 0xD5), 0xF0);
    EXPECT_GE(m.field(kZ, 0xD5), 0xEF);
    ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
    EXPECT_EQ(m.field(kState, 0xD5), 0x0A);
    EXPECT_EQ(m.field(kCounter2), 180);
}

// The dive ends over the target (within 8 pixels on both axes) and at most
// 6 pixels up; until then it sinks a pixel a frame down to 2 pixels up.
TEST(SplittingFlier, DiveArrival) {
    struct Case { int dy, dx; uint8_t z; bool arrives; uint8_t z_after; };
    const Case cases[] = {
        {8, 8, 0xFA, true, 0xFA},   {-8, -8, 0xFF, true, 0xFF}, {9, 0, 0xFC, false, 0xFD},
        {0, -9, 0xFC, false, 0xFD}, {0, 0, 0xF9, false, 0xFA},  {20, 0, 0xFE, false, 0xFE},
        {20, 0, 0x00, false, 0x01}, {0, 9, 0xFC, false, 0xFD}, {-9, 0, 0xFC, false, 0xFD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dy << "," << c.dx << " z " << int(c.z));
        Flier m;
        m.part(0xD5, 0x0C, 0);
        m.set(kSpeed, 80, 0xD5);
        m.write(hittable(0xD5) + kLocal35, {0x50, 0x60});
        m.at(uint8_t(0x50 + c.dy), uint8_t(0x60 + c.dx), 0xD5);
        m.set(kZ, c.z, 0xD5);
        ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
        EXPECT_EQ(m.field(kState, 0xD5), c.arrives ? 0x0D : 0x0C);
        EXPECT_EQ(m.field(kZ, 0xD5), c.z_after);
        EXPECT_EQ(m.y16(0xD5) == uint16_t((0x50 + c.dy) << 8), c.arrives || c.dy == 0 ? true : false);
        EXPECT_EQ(m.ticks(0xD5), 1);
    }
}

// The retreat acts within 12 pixels of the character on both axes only.
TEST(SplittingFlier, Retreat) {
    struct Case { int dy, dx; bool pushes; };
    for (const Case& c : {Case{12, 12, true}, Case{-12, -12, true}, Case{0, 0, true}, Case{13, 0, false},
                          Case{0, -13, false}, Case{-13, 0, false}, Case{0, 13, false}}) {
        SCOPED_TRACE(testing::Message() << c.dy << "," << c.dx);
        Flier m;
        m.part(0xD5, 0x0A);
        m.at(0x60, 0x70, 0xD5);
        m.player(uint8_t(0x60 + c.dy), uint8_t(0x70 + c.dx));
        m.set(kAngle, 3, 0xD5);
        ASSERT_TRUE(m.frame(kRetreat, kRun, 0xD5).ok);
        if (c.pushes) {
            // 2 pixels straight away from the character, in the open room.
            const auto p = moved(0x6000, 0x7000, angle_to(0x60, 0x70, uint8_t(0x60 + c.dy), uint8_t(0x70 + c.dx)) ^ 16, 80);
            EXPECT_EQ(m.y16(0xD5), p.first);
            EXPECT_EQ(m.x16(0xD5), p.second);
        } else {
            EXPECT_EQ(m.y16(0xD5), 0x6000);
            EXPECT_EQ(m.x16(0xD5), 0x7000);
        }
        EXPECT_EQ(m.field(kAngle, 0xD5), 3);
        EXPECT_EQ(m.field(kSpeed, 0xD5), 30);
    }
}

// The hover heights by the counter after its decrement.
TEST(SplittingFlier, HoverHeights) {
    constexpr uint8_t heights[8] = {0xF0, 0xF1, 0xF0, 0xEF, 0xEE, 0xED, 0xEE, 0xEF};
    for (int counter = 0; counter < 256; counter += 3) {
        Flier m;
        m.part(0xD5, 0x0A);
        m.set(kCounter, uint8_t(counter), 0xD5);
        m.set(kZFraction, 0x40, 0xD5);
        ASSERT_TRUE(m.frame(kHover, kRun, 0xD5).ok);
        const uint8_t after = uint8_t(counter - 1);
        EXPECT_EQ(m.field(kZ, 0xD5), heights[(after & 0x1C) / 4]) << counter;
        EXPECT_EQ(m.field(kZFraction, 0xD5), 0x40);
    }
}

// After the parts: the dive timer runs down to 0 and holds while they
// live; with none left 60 frames of flicker, 16 shown, the final text by
// save variant, and the ending: the defeat sequence, or the climb away
// that counts the boss beaten once off the room area.
TEST(SplittingFlier, Ending) {
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Flier m;
        m.write(kSaveVariant, {variant});
        m.write(kRoomMusic, {0x21});
        m.state(0x0F, 2);
        m.set(kLocal34, 1);
        m.set(kCounter2, 1);
        m.set(kDrawFlags, 0x41);
        for (int i = 0; i < 2; i++) ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kCounter2), 0);
        EXPECT_EQ(m.field(kSubState), 2);
        m.set(kLocal34, 0);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
        int shown = 0;
        for (int i = 0; i < 59; i++) {
            ASSERT_TRUE(m.frame(kHandler).ok);
            shown += m.field(kDrawFlags) >> 7;
        }
        EXPECT_EQ(shown, 30);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kSubState), 4);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        for (int i = 0; i < 16; i++) ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{uint16_t(variant ? 0x2F18 : 0x2F17)});
        EXPECT_EQ(m.ticks(), 15);
        EXPECT_EQ(m.field(kAngle), 6);
        EXPECT_EQ(m.field(kSpeed), 120);
        m.at(0x30, 0xE0);
        ASSERT_TRUE(m.frame(kHandler).ok);
        if (variant) {
            EXPECT_EQ(m.field(kHealth), 0);
            EXPECT_EQ(m.field(kSubState), 5);
            ASSERT_TRUE(m.frame(kHandler, kDefeated).ok);
            EXPECT_EQ(m.field(kCounter), 0x77);
            continue;
        }
        EXPECT_EQ(m.field(kLocal38), 1);
        EXPECT_EQ(m.bytes(0xD0C0, 2), (std::vector<uint8_t>{1, 0x01}));
        EXPECT_EQ(m.word(hittable(kBody) + kRelated2), 0xD0C0);
        EXPECT_EQ(m.z16(), 0xFB80);
        EXPECT_EQ(m.ticks(), 16);
        m.watch("func_30e3");
        int frames = 1;
        while (m.read(hittable(kBody)) && frames < 20) {
            ASSERT_TRUE(m.frame(kHandler).ok);
            frames++;
        }
        EXPECT_EQ(m.read(hittable(kBody)), 0);
        EXPECT_EQ(frames, 7);  // 2.77 a frame from x 0xE0: six moves to 0xF0, found outside on the seventh frame
        EXPECT_EQ(m.calls_of("func_30e3").size(), 1u);
        EXPECT_EQ(m.read(kEnemyCount), 0);
        EXPECT_EQ(m.read(kMusicPlaying), 0x21);
        EXPECT_EQ(m.read(0xD0C0), 1);  // the companion made once
        EXPECT_EQ(m.read(0xD1C0), 0);
    }
}

// The climb away in the save variant that does not run the defeat
// sequence: the companion once, z up half a pixel a frame, animated every
// frame; off the room area, the room's music again. The other variant
// only clears the health.
TEST(SplittingFlier, EndingClimb) {
    Flier v;
    v.write(kSaveVariant, {1});
    v.state(0x0F, 5);
    v.at(0x30, 0x80);
    ASSERT_TRUE(v.frame(kHandler).ok);
    EXPECT_EQ(v.field(kHealth), 0);
    EXPECT_EQ(v.field(kLocal38), 0);
    EXPECT_EQ(v.read(0xD0C0), 0);
    EXPECT_EQ(v.z16(), 0xFC00);

    Flier m;
    m.write(kRoomMusic, {0x21});
    m.state(0x0F, 5);
    m.set(kAngle, 6);
    m.set(kSpeed, 120);
    m.at(0x30, 0x80);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.z16(), 0xFB80);
    EXPECT_EQ(m.ticks(), 1);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.z16(), 0xFB00);
    EXPECT_EQ(m.ticks(), 2);
    m.set(kAnimCounter, 1);  // a new animation entry this frame
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.z16(), 0xFA80);
    m.at(0x30, 0xF0);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.read(hittable(kBody)), 0);
    ASSERT_FALSE(m.sounds().empty());
    EXPECT_EQ(m.sounds().back(), 0x21);
}

// The orbit's step: a quarter turn from the angle to the character, kept
// in 0-31, while the body's timer is not 0 (any value), with the retreat
// checked first. Only the room's boundary stops it: cells solid in every
// quarter do not.
constexpr uint16_t kCollisionMap = 0xCE00;
TEST(SplittingFlier, OrbitStep) {
    struct Case { uint8_t py, px; };
    for (const Case& c : {Case{0x90, 0x50}, Case{0x30, 0x90}, Case{0x30, 0x10}, Case{0x90, 0x70}, Case{0x40, 0x10}}) {
        SCOPED_TRACE(testing::Message() << int(c.py) << "," << int(c.px));
        Flier m;
        m.part(0xD5, 0x0A, 1);
        m.player(c.py, c.px);
        m.at(0x30, 0x50, 0xD5);
        m.set(kCounter, 0x40, 0xD5);
        m.set(kCounter2, 0x08);
        for (int i = 0; i < 0xB0; i++) m.write(uint16_t(kCollisionMap + i), {0x0F});
        m.watch("func_0e_5bb2");
        ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
        EXPECT_EQ(m.field(kState, 0xD5), 0x0A);
        EXPECT_TRUE(m.y16(0xD5) != 0x3000 || m.x16(0xD5) != 0x5000);
        EXPECT_EQ(m.field(kAngle, 0xD5), (angle_to(0x30, 0x50, c.py, c.px) + 8) & 31);
        EXPECT_EQ(m.calls_of("func_0e_5bb2").size(), 1u);
    }
}

// The climb moves on the dive's angle, stopped by the room's boundary only,
// and writes nothing but the record.
TEST(SplittingFlier, ClimbMoves) {
    for (uint8_t cell : {uint8_t(0x0F), uint8_t(0xFF)}) {
        SCOPED_TRACE(int(cell));
        Flier m;
        m.part(0xD5, 0x0D, 0);
        m.set(kSpeed, 80, 0xD5);
        m.set(kAngle, 0x08, 0xD5);
        m.set(kCounter, 20, 0xD5);
        m.set(kZFraction, 0xC0, 0xD5);
        m.set(kZ, 0xFE, 0xD5);
        m.at(0x60, 0x60, 0xD5);
        for (int i = 0; i < 0xB0; i++) m.write(uint16_t(kCollisionMap + i), {cell});
        const std::vector<uint8_t> scratch = m.bytes(0xCE80, 0x10);
        ASSERT_TRUE(m.frame(kHandler, kRun, 0xD5).ok);
        const auto p = cell == 0xFF ? std::pair<uint16_t, uint16_t>{0x6000, 0x6000} : moved(0x6000, 0x6000, 0x08, 80);
        EXPECT_EQ(m.y16(0xD5), p.first);
        EXPECT_EQ(m.x16(0xD5), p.second);
        EXPECT_EQ(m.z16(0xD5), 0xFE00);
        EXPECT_EQ(m.field(kState, 0xD5), 0x0D);
        EXPECT_EQ(m.bytes(0xCE80, 0x10), scratch);
        EXPECT_EQ(m.ticks(0xD5), 1);
    }
}

// The room area ends at y 0xB8 and x 0xF0.
TEST(SplittingFlier, RoomAreaEdge) {
    struct Case { uint8_t y, x; bool inside; };
    for (const Case& c : {Case{0xB7, 0xEF, true}, Case{0xB8, 0x50, false}, Case{0x50, 0xF0, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x));
        Flier m;
        m.state(0x0A, 2, 0x40);
        m.set(kSpeed, 0);
        m.at(c.y, c.x);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kState), c.inside ? 0x0A : 9);
    }
}

// The window by health comes after the pose's end in the same frame: the
// animation started then leaves its frame offset in C, which the pick
// sets again.
TEST(SplittingFlier, AttackAfterThePoseEnds) {
    for (uint8_t r = 0; r < 8; r++) {
        SCOPED_TRACE(int(r));
        Flier m;
        m.put_rom(0x0C, uint16_t(0x6DF7 + 2 * 0x75), {0x00, 0x7E});
        m.put_rom(0x0C, 0x7E00, {0x10, 0x7E});
        m.put_rom(0x0C, 0x7E10, {0x7F, 0x04, 0x00, 0xFF, 0xFC});
        m.state(9, 0, 1);
        m.set(kDirection, 1);
        m.set(kLocal32, 23);
        m.draw(7, r);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
        EXPECT_EQ(m.field(kState), kAttackTable[r]);
    }
}

// States 1-7 are imposed by other code: the handler leaves them alone.
TEST(SplittingFlier, ImposedStatesWait) {
    for (uint8_t state = 1; state < 8; state++) {
        SCOPED_TRACE(int(state));
        Flier m;
        m.state(state, 0, 5);
        m.set(kDirection, 1);  // not even the firing pose counts
        const std::vector<uint8_t> want = m.bytes(hittable(kBody), 0x40);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.bytes(hittable(kBody), 0x40), want);
    }
}

// The swoop: 20 frames in at 1 pixel a frame, then at the character (its
// angle give or take 2) at 2 pixels, a shot of sub_id 1 or 2 whenever the
// count passes a multiple of 32, and the end once off the room area.
TEST(SplittingFlier, Swoop) {
    Flier m;
    m.camera(0, 0);
    m.player(0x80, 0x80);
    m.state(0x0A);
    m.draw(7, 2);  // in from the left, heading right
    ASSERT_TRUE(m.frame(kHandler).ok);
    for (int i = 0; i < 19; i++) ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.x16(), 0xF800 + 19 * 0x100 - 0x10000);
    EXPECT_EQ(m.field(kSubState), 1);
    for (uint8_t py : {0x80, 0x00}) {  // the second straight up: the angle wraps below 0
        const uint8_t px = py ? 0x60 : 0x0B;
        for (uint8_t r = 0; r < 4; r++) {
            SCOPED_TRACE(testing::Message() << "player y " << int(py) << " draw " << int(r));
            Flier t;
            t.player(py, px);
            t.state(0x0A, 1, 1);
            t.set(kSpeed, 40);
            t.at(0x40, 0x0B);
            t.draw(3, r);
            ASSERT_TRUE(t.frame(kHandler).ok);
            EXPECT_EQ(t.field(kSubState), 2);
            EXPECT_EQ(t.field(kSpeed), 80);
            EXPECT_EQ(t.field(kAngle), (angle_to(0x40, 0x0B, py, px) + r - 2) & 31);
            EXPECT_EQ(t.field(kCounter), 0xFF);
            EXPECT_EQ(t.ticks(), 1);
        }
    }
    for (uint8_t r : {0, 1}) {
        Flier t;
        t.state(0x0A, 2, 0x22);
        t.set(kSpeed, 80);
        t.set(kAngle, 0x10);
        ASSERT_TRUE(t.frame(kHandler).ok);
        EXPECT_EQ(t.read(0xD0C0), 0);
        t.draw(1, r);
        ASSERT_TRUE(t.frame(kHandler).ok);
        EXPECT_EQ(t.bytes(0xD0C0, 3), (std::vector<uint8_t>{1, 0x3A, uint8_t(1 + r)}));
        EXPECT_EQ(t.sounds(), std::vector<uint8_t>{0x87});
        EXPECT_EQ(t.y16(), 0x6400);  // two frames at 2 pixels
        t.at(0xB7, 0x50);
        ASSERT_TRUE(t.frame(kHandler).ok);
        EXPECT_EQ(t.field(kState), 0x0A);
        t.set(kCollisionFlags, 0xF5);
        t.set(kDrawFlags, 0xC1);
        ASSERT_TRUE(t.frame(kHandler).ok);
        EXPECT_EQ(t.field(kState), 9);
        EXPECT_EQ(t.field(kSubState), 0);
        EXPECT_EQ(t.field(kCounter), 90);
        EXPECT_EQ(t.field(kCollisionFlags), 0x75);
        EXPECT_EQ(t.field(kDrawFlags), 0x41);
        EXPECT_EQ(t.y16(), 0xB900);
    }
}

// Circling: the circling sense from a second draw; the count on every
// fourth frame only, a shot of sub_id 1 at each multiple of 32, the charge
// at 0 or at once when the character comes within 30 pixels.
TEST(SplittingFlier, CirclingCount) {
    for (uint8_t state : {0x0B, 0x0D}) {
        SCOPED_TRACE(int(state));
        // the last two with bits 2 and 3 of the second draw apart
        const uint16_t bit2 = Rng::find([](Rng& r) { r.next(); return (r.next() & 0x0C) == 0x04; });
        const uint16_t bit3 = Rng::find([](Rng& r) { r.next(); return (r.next() & 0x0C) == 0x08; });
        for (uint16_t seed : {uint16_t(0x1234), uint16_t(0x0101), uint16_t(0xBEEF), uint16_t(0x7777), bit2, bit3}) {
            Flier m;
            m.state(state);
            m.rng(seed);
            ASSERT_TRUE(m.frame(kHandler).ok);
            Rng r{seed};
            r.next();
            EXPECT_EQ(m.field(kLocal30), (r.next() & 8) ? 0x08 : 0xF8);
            EXPECT_EQ(m.field(kCounter), 120);
            EXPECT_EQ(m.field(kSubState), 1);
        }
        struct Case { uint8_t tick, counter; bool near; uint8_t counter_after, sub_state; bool shot, circled; };
        const Case cases[] = {
            {1, 97, false, 97, 1, false, true},  {4, 97, false, 96, 1, true, true},
            {8, 98, false, 97, 1, false, true},  {0, 1, false, 0, 2, false, false},
            {2, 1, true, 1, 2, false, false},    {0, 33, true, 32, 2, true, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "tick " << int(c.tick) << " counter " << int(c.counter));
            Flier m;
            m.camera(0, 0);
            m.state(state, 1, c.counter);
            m.set(kLocal30, 0x08);
            m.set(kAngle, 3);
            m.at(0x10, 0x50);
            m.player(c.near ? 0x2E : 0x80, c.near ? 0x32 : 0x80);
            m.write(kFrameTick, {c.tick});
            m.watch("func_0e_5b1d");
            ASSERT_TRUE(m.frame(kHandler).ok);
            EXPECT_EQ(m.field(kCounter), c.counter_after);
            EXPECT_EQ(m.field(kSubState), c.sub_state);
            EXPECT_EQ(m.read(0xD0C0) != 0, c.shot);
            if (c.shot) { EXPECT_EQ(m.read(0xD0C2), 1); }
            EXPECT_EQ(m.calls_of("func_0e_5b1d").size(), c.circled ? 1u : 0u);
            EXPECT_EQ(m.ticks(), 1);
            if (!c.circled) {
                EXPECT_EQ(m.field(kSpeed), 80);
                EXPECT_EQ(m.field(kAngle), angle_to(0x10, 0x50, c.near ? 0x2E : 0x80, c.near ? 0x32 : 0x80));
                EXPECT_EQ(m.y16(), 0x1000);
            }
        }
    }
}

// After the charge: the circling run turns away when near or struck, then
// flies off firing; the charge run goes through until struck, then dashes
// away, drops an attack object and leaves at 1.75 pixels.
TEST(SplittingFlier, AfterTheCharge) {
    struct Case { uint8_t state; bool near, item; uint8_t sub_state; bool moved; };
    const Case cases[] = {
        {0x0B, false, false, 2, true}, {0x0B, true, false, 3, false}, {0x0B, false, true, 3, false},
        {0x0D, true, false, 2, true},  {0x0D, false, true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " near " << c.near << " item " << c.item);
        Flier m;
        m.state(c.state, 2, 7);
        m.set(kSpeed, 80);
        m.set(kAngle, 0x03);
        m.player(c.near ? 0x70 : 0x20, 0x50);
        // any bit is a strike: this one shares none with the low bytes that
        // could stand in L (0x8B, 0x8D, 0x4A)
        m.write(kItemReaction, {uint8_t(c.item ? 0x04 : 0)});
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kSubState), c.sub_state);
        EXPECT_EQ(m.y16() != 0x6000, c.moved);
        EXPECT_EQ(m.ticks(), 1);
        if (c.sub_state == 3) {
            EXPECT_EQ(m.field(kAngle), angle_to(0x60, 0x50, c.near ? 0x70 : 0x20, 0x50) ^ 16);
            EXPECT_EQ(m.field(kSpeed), c.state == 0x0D ? 120 : 80);
            EXPECT_EQ(m.field(kCounter), c.state == 0x0D ? 12 : 7);
        }
    }
    // The circling run's flight off: shots of sub_id 1 on the count.
    Flier b;
    b.state(0x0B, 3, 0x22);
    b.set(kSpeed, 80);
    b.set(kAngle, 0x10);
    ASSERT_TRUE(b.frame(kHandler).ok);
    EXPECT_EQ(b.read(0xD0C0), 0);  // 0x21: no shot
    ASSERT_TRUE(b.frame(kHandler).ok);
    EXPECT_EQ(b.bytes(0xD0C0, 3), (std::vector<uint8_t>{1, 0x3A, 1}));
    EXPECT_EQ(b.y16(), 0x6400);
    b.at(0xB8, 0x50);
    ASSERT_TRUE(b.frame(kHandler).ok);
    EXPECT_EQ(b.field(kState), 9);
    // The charge run's dash, drop and flight off.
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Flier d;
        d.state(0x0D, 3, 12);
        d.set(kSpeed, 120);
        d.set(kAngle, 0x08);
        d.player(0x60, 0x20);
        if (full) d.fill(0xC0);
        for (int i = 0; i < 11; i++) ASSERT_TRUE(d.frame(kHandler).ok);
        EXPECT_EQ(d.x16(), 0x5000 + 11 * 0x300);
        ASSERT_TRUE(d.frame(kHandler).ok);
        EXPECT_EQ(d.field(kSubState), 4);
        EXPECT_EQ(d.field(kCounter), 12);
        EXPECT_EQ(d.sounds(), std::vector<uint8_t>{0x87});
        if (!full) {
            EXPECT_EQ(d.bytes(0xD0C0, 3), (std::vector<uint8_t>{1, 0x3A, 0}));
            EXPECT_EQ(d.word(hittable(kBody) + kRelated2), 0xD0C0);
        }
        const uint16_t x = d.x16();
        d.player(0x20, uint8_t(x >> 8));  // turning away now would head down
        for (int i = 0; i < 11; i++) ASSERT_TRUE(d.frame(kHandler).ok);
        EXPECT_EQ(d.x16(), x);
        EXPECT_EQ(d.field(kAngle), 0x08);
        EXPECT_EQ(d.ticks(), 23);
        d.player(0x60, 0x20);
        d.set(kAngle, 0x03);
        ASSERT_TRUE(d.frame(kHandler).ok);
        EXPECT_EQ(d.field(kSubState), 5);
        EXPECT_EQ(d.field(kSpeed), 70);
        EXPECT_EQ(d.field(kAngle), angle_to(0x60, uint8_t(x >> 8), 0x60, 0x20) ^ 16);
        ASSERT_TRUE(d.frame(kHandler).ok);
        EXPECT_EQ(d.x16(), x + 0x1C0);
        d.at(0x60, 0xF0);
        ASSERT_TRUE(d.frame(kHandler).ok);
        EXPECT_EQ(d.field(kState), 9);
    }
}

// The way back is the way in reversed, from either half of the angles.
TEST(SplittingFlier, StopAndShootTurnsBack) {
    for (uint8_t angle : {uint8_t(0x10), uint8_t(0x00), uint8_t(0x18)}) {
        SCOPED_TRACE(int(angle));
        Flier m;
        m.state(0x0C, 2, 1);
        m.set(kAngle, angle);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.field(kAngle), angle ^ 0x10);
    }
}

// Stop and shoot: 28 frames in, a shot of sub_id 3 and 12 frames still,
// then back the way it came at 2 pixels until off the room area.
TEST(SplittingFlier, StopAndShoot) {
    Flier m;
    m.state(0x0C);
    m.draw(7, 6);  // in from the bottom, heading up
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kCounter), 28);
    EXPECT_EQ(m.field(kSpeed), 40);
    for (int i = 0; i < 27; i++) ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.y16(), 0x8800 - 27 * 0x100);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter), 12);
    EXPECT_EQ(m.bytes(0xD0C0, 3), (std::vector<uint8_t>{1, 0x3A, 3}));
    EXPECT_EQ(m.y16(), 0x8800 - 27 * 0x100);
    const auto ticks = m.ticks();
    for (int i = 0; i < 11; i++) ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.ticks(), ticks + 11);  // the pause ticks its animation
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.field(kSpeed), 80);
    EXPECT_EQ(m.y16(), 0x8800 - 27 * 0x100);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.y16(), 0x8800 - 25 * 0x100);
    for (int i = 0; i < 60 && m.field(kState) == 0x0C; i++) ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_GE(m.field(kY), 0xB8);
}

} // namespace
