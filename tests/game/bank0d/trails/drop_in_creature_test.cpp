// The creature that drops in (id 0x51): the spawner, the drop, the
// approach, the hop, the wander legs, the flung and lifted states, the
// statuses and the ground check that counts a child off its parent.
#include "trails.h"

namespace {

using namespace trails;

constexpr uint16_t kEntry = 0x63C8;
constexpr uint8_t kCreature = 0x51, kParent = 0xD1;
const uint8_t kLegFrames[8] = {0x0F, 0x1E, 0x1E, 0x3C, 0x3C, 0x3C, 0x5A, 0x5A};

// The leg a wander start draws from state s: angle and counter.
std::pair<uint8_t, uint8_t> leg(uint16_t s) {
    Rng r{s};
    r.next();
    return {uint8_t(r.last_t & 0x1C), kLegFrames[(r.last_t >> 8) & 7]};
}

constexpr uint8_t kParentId = 0x71;

void child_of(Machine& m, uint8_t page, uint8_t count = 3) {
    m.field(kRelated, 0x80);
    m.field(Field(0x17), page);
    m.rec(page, kEnabled, 1);
    m.rec(page, kId, kParentId);
    m.rec(page, kLocal30, count);
}

TEST(DropInCreature, FirstFrame) {
    for (uint8_t sub : {1, 2, 3}) {
        Machine m(kCreature, sub);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 8) << int(sub);
        EXPECT_EQ(m.field(kSpeed), 0x14) << int(sub);
    }
    Machine m(kCreature, 0);   // the spawner acts in its first frame already
    m.character(0x60, 0x50);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.rec(0xD0, kSubId), 2);
}

// After its wait, an approacher at its place once the character is nearer
// than 32 pixels; the wait restarts also when no record is free.
TEST(DropInCreature, SpawnerMakesApproachers) {
    struct Case { uint8_t wait, dy, dx; int free; bool makes; uint8_t wait_after; };
    for (const Case c : {Case{0, 0x10, 0x0F, 16, true, 0x5A}, Case{0, 0x10, 0x10, 16, false, 0},
                         Case{1, 0, 0, 16, true, 0x5A}, Case{2, 0, 0, 16, false, 1},
                         Case{0, 0, 0, 0, false, 0x5A}}) {
        SCOPED_TRACE(testing::Message() << "wait " << int(c.wait) << " d " << int(c.dy) << "+" << int(c.dx));
        Machine m(kCreature, 0);
        m.field(kState, 1);
        m.field(kCounter2, c.wait);
        m.at(0x40, 0x50);
        m.field(kZ, 0);
        m.character(uint8_t(0x40 - c.dy), uint8_t(0x50 + c.dx));
        m.write(kEnemyCount, {1});
        if (c.free < 16) m.fill_pages(c.free);
        const auto echo = m.bytes(0xC080, 0x40);  // where a search with no free page points
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(0xC080, 0x40), echo);
        EXPECT_EQ(m.field(kCounter2), c.wait_after);
        EXPECT_EQ(m.read(kEnemyCount), c.makes ? 2 : 1);
        EXPECT_EQ(m.rec(0xD0, kEnabled), c.makes ? 1 : (c.free < 16 ? 1 : 0));
        if (!c.makes) continue;
        EXPECT_EQ(m.rec(0xD0, kId), kCreature);
        EXPECT_EQ(m.rec(0xD0, kSubId), 2);
        EXPECT_EQ(m.rec(0xD0, kY), 0x40);
        EXPECT_EQ(m.rec(0xD0, kX), 0x50);
        EXPECT_EQ(m.field(kState), 1);
    }
}

// Placed 8 pixels above the view with a sound, falls with gravity 0x0E,
// and lands with another sound into a wander leg.
TEST(DropInCreature, DroppedInFallsAndLands) {
    Machine m(kCreature, 1);
    m.field(kState, 8);
    m.rng(0x5A5A);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
    EXPECT_EQ(m.field(kZ), 0x98);   // y 0x60 + 8 above a view at 0
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x59});
    int expect = 0;
    for (uint32_t z = 0x9800, v = 0; ++expect < 1000;) {
        z = (z + v) & 0xFFFF;
        if (!(z & 0x8000)) break;
        v = (v + 0x0E) & 0xFFFF;
    }
    const int n = m.frames_until(kEntry, [&] { return m.field(kState) == 0x0A; }, 200);
    EXPECT_EQ(n, expect);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.speed_z(), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x59, 0x52}));
    const auto [angle, frames] = leg(0x5A5A);
    EXPECT_EQ(m.field(kAngle), angle);
    EXPECT_EQ(m.field(kCounter), frames);
}

// Landing on a hole: the landing frame ends in the wander, the hole takes
// the record in the next.
TEST(DropInCreature, LandingOnAHoleTakesItNextFrame) {
    Machine m(kCreature, 1);
    m.field(kState, 9);
    m.field(kZ, 0xFF);
    m.speed_z(0x0100);
    m.write(kTileMap + 0x64, {0xFD, 0xFD});  // under both feet
    m.write(kEnemyCount, {2});
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kEnabled), 1);
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.field(kZ), 0);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.read(kEnemyCount), 1);
}

// Straight at the player copy in one of four directions for 30 frames,
// hittable from the 8th; the 30th starts a wander leg at once.
TEST(DropInCreature, ApproachLastsThirtyFrames) {
    for (const auto& [py, px, angle] : {std::tuple{0x60, 0x90, 0x08}, std::tuple{0x90, 0x58, 0x10},
                                        std::tuple{0x58, 0x10, 0x18}, std::tuple{0x10, 0x48, 0x00}}) {
        SCOPED_TRACE(angle);
        Machine m(kCreature, 2);
        m.field(kState, 8);
        m.field(kSpeed, 0x14);
        m.player(uint8_t(py), uint8_t(px));
        m.rng(0x0BAD);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        for (int n = 1; n <= 29; n++) {
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.field(kCollisionFlags) & 0x80, n >= 8 ? 0x80 : 0) << n;
            EXPECT_EQ(m.field(kState), 9);
        }
        // Half a pixel a frame for 29 frames, the first step back counting at once.
        const int dy = m.field(kY) - 0x60, dx = m.field(kX) - 0x50;
        EXPECT_EQ(dy, angle == 0x10 ? 14 : angle == 0x00 ? -15 : 0);
        EXPECT_EQ(dx, angle == 0x08 ? 14 : angle == 0x18 ? -15 : 0);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 0x0A);
        const auto [a, frames] = leg(0x0BAD);
        EXPECT_EQ(m.field(kAngle), a);
        EXPECT_EQ(m.field(kCounter), frames);
    }
}

// Only an approacher breaks off when hit, and not for result 0x80.
TEST(DropInCreature, HitStopsOnlyTheApproach) {
    struct Case { uint8_t sub, result; bool stops; };
    for (const Case c : {Case{2, 0x81, true}, Case{2, 0x00, true}, Case{2, 0x80, false}, Case{1, 0x81, false},
                         Case{3, 0x81, false}}) {
        SCOPED_TRACE(testing::Message() << "sub " << int(c.sub) << " result " << int(c.result));
        Machine m(kCreature, c.sub);
        m.field(kState, 9);
        m.field(kCounter, 0x10);
        m.field(kCollisionResult, c.result);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry, kHit).ok);
        if (!c.stops) {
            EXPECT_EQ(m.bytes(kRecord, 0x40), before);
            continue;
        }
        EXPECT_EQ(m.field(kState), 0x0A);
        EXPECT_EQ(m.field(kCounter), 1);
    }
}

// Knocked back: two pixels along the knock-back angle, nothing else.
TEST(DropInCreature, KnockedBack) {
    for (uint8_t state : {9, 0x0A}) {
        Machine m(kCreature, 2);
        m.field(kState, state);
        m.field(kCounter, 0x10);
        m.field(kKnockbackAngle, 8);
        m.field(kKnockbackCounter, 4);
        ASSERT_TRUE(m.frame(kEntry, kKnockedBack).ok);
        EXPECT_EQ(m.field(kX), 0x52) << int(state);
        EXPECT_EQ(m.field(kY), 0x60);
        EXPECT_EQ(m.field(kState), state);
        EXPECT_EQ(m.field(kCounter), 0x10);
    }
}

// Up at 0xFEFE and away the way the character faces; a sound at every
// bounce, hittable once it falls; when the bounce dies out, a wander leg.
TEST(DropInCreature, HopBouncesOutIntoAWander) {
    for (uint8_t dir : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(dir));
        Machine m(kCreature, 3);
        m.field(kState, 8);
        m.write(kCharacterDirection, {dir});
        m.rng(0x3C3C);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.speed_z(), 0xFEFE);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        EXPECT_EQ(m.field(kAngle), dir * 8);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        // Hittable from the frame its speed_z turns down, before it lands.
        int frame = 0, first_on = 0, first_landing = 0, landings = 0;
        const int n = m.frames_until(kEntry, [&] {
            frame++;
            if (!first_on && (m.field(kCollisionFlags) & 0x80)) {
                first_on = frame;
                EXPECT_EQ(m.field(kSpeedZHigh), 0);
            }
            for (uint8_t id : m.sounds()) {
                EXPECT_EQ(id, 0x52);
                if (!landings++) first_landing = frame;
            }
            return m.field(kState) == 0x0A;
        }, 400);
        ASSERT_GT(n, 0);
        EXPECT_EQ(first_landing, air_frames(0xFEFE, 0x0E));
        EXPECT_GT(first_on, 1);
        EXPECT_LT(first_on, first_landing);
        EXPECT_GE(landings, 2);
        EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        const auto [a, frames] = leg(0x3C3C);
        EXPECT_EQ(m.field(kAngle), a);
        EXPECT_EQ(m.field(kCounter), frames);
    }
}

// A leg's counter runs out into a new random leg; the walk is probed.
TEST(DropInCreature, WanderLegs) {
    std::vector<std::pair<int, int>> seeds = {{0x0001, 1}, {0x1357, 2}, {0x8642, 3}, {0xFFFF, 1}, {0x2020, 3}};
    for (int i = 0; i < 8; i++)  // every entry of the frames table
        seeds.push_back({Rng::find([&](Rng& r) { return (r.next(), (r.last_t >> 8) & 7) == unsigned(i); }), 2});
    for (const auto& [seed, sub] : seeds) {
        SCOPED_TRACE(testing::Message() << seed << " sub " << sub);
        Machine m(kCreature, uint8_t(sub));
        m.field(kState, 0x0A);
        m.field(kSpeed, 0x14);
        m.field(kCounter, 2);
        m.field(kAngle, 0x08);
        m.rng(uint16_t(seed));
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kCounter), 1);
        EXPECT_EQ(m.rng(), seed);
        EXPECT_EQ(m.word(kRecord + 0x0C), 0x5080);   // a fraction only
        ASSERT_TRUE(m.frame(kEntry).ok);
        const auto [a, frames] = leg(uint16_t(seed));
        EXPECT_EQ(m.field(kAngle), a);
        EXPECT_EQ(m.field(kCounter), frames);
    }
}

// Flung: shaking, then flying until it lands, when it is removed and
// counted off enemy_count and off a parent on a non-zero page.
TEST(DropInCreature, FlungAwayCountsOff) {
    for (const auto& [page, shake] : {std::pair{kParent, 0}, std::pair{uint8_t(0), 0}, std::pair{kParent, 3}}) {
        SCOPED_TRACE(testing::Message() << "page " << int(page) << " shake " << shake);
        Machine m(kCreature, 2);
        child_of(m, kParent);
        m.field(Field(0x17), page);
        m.field(kState, 5);
        m.field(kCounter2, uint8_t(shake));
        m.write(kEnemyCount, {2});
        m.set([](GBContext* x) { x->ram_enabled = 1; });
        const uint8_t ram_bank = m.translated()->ram_bank;
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kEnabled), shake ? 1 : 0);
        EXPECT_EQ(m.read(kEnemyCount), shake ? 2 : 1);
        EXPECT_EQ(m.rec(kParent, kLocal30), page && !shake ? 2 : 3);
        EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
        EXPECT_EQ(m.translated()->ram_bank, ram_bank);
    }
    // Flying out below the view, with no parent: only the record goes.
    Machine m(kCreature, 2);
    m.field(kState, 5);
    m.field(kY, 0xD0);
    m.field(kZ, 0xF0);
    m.write(0xFFA8, {0x10, 0x00});  // the camera: 0xB0 below its top
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.bytes(0xFFA8, 2), (std::vector<uint8_t>{0x10, 0x00}));
    // The same with a parent: the view test's Z (exactly 0xB0 below) is
    // not the link's test, and the parent counts it off.
    Machine p(kCreature, 2);
    child_of(p, kParent);
    p.field(kState, 5);
    p.field(kY, 0xD0);
    p.field(kZ, 0xF0);
    p.write(0xFFA8, {0x10, 0x00});
    ASSERT_TRUE(p.frame(kEntry).ok);
    EXPECT_EQ(p.field(kEnabled), 0);
    EXPECT_EQ(p.rec(kParent, kLocal30), 2);
}

TEST(DropInCreature, FrozenAndIdleStatesDoNothing) {
    for (uint8_t sub : {0, 1, 2, 3}) {
        for (uint8_t state : {2, 4, 6, 7}) {
            Machine m(kCreature, sub);
            m.field(kState, state);
            const auto before = m.bytes(kRecord, 0x40);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(sub) << " state " << int(state);
        }
        for (uint8_t status : {uint8_t(1), uint8_t(kFrozen)}) {
            Machine m(kCreature, sub);
            m.field(kState, 0x0A);
            m.field(kCounter, 4);
            const auto before = m.bytes(kRecord, 0x40);
            ASSERT_TRUE(m.frame(kEntry, status).ok);
            EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(sub) << " status " << int(status);
        }
    }
}

TEST(DropInCreature, LiftedAndLetGo) {
    for (uint8_t sub_state : {0, 1, 2}) {
        Machine m(kCreature, 2);
        m.field(kState, 3);
        m.field(kSubState, sub_state);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kSubState), sub_state == 0 ? 1 : sub_state);
        EXPECT_EQ(m.field(kState), 3);
    }
    Machine m(kCreature, 2);
    m.field(kState, 3);
    m.field(kSubState, 3);
    m.field(kZ, 0xFC);
    const int n = m.frames_until(kEntry, [&] { return m.field(kState) != 3; }, 100);
    EXPECT_GT(n, 1);
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
}

// The defeat counts a dropped-in child off its parent before the common
// defeat path.
TEST(DropInCreature, DefeatCountsOffADroppedInChild) {
    struct Case { uint8_t sub, page, after, state; };
    for (const Case c : {Case{1, kParent, 2, 0x0A}, Case{1, 0, 3, 0x0A}, Case{2, kParent, 3, 0x0A},
                         Case{3, kParent, 3, 0x0A}, Case{1, 0xD0, 2, 0x0A}, Case{1, 0xD4, 2, 0x0A},
                         Case{1, 0xD8, 2, 0x0A}, Case{1, 0xD0, 2, 9}, Case{1, 0, 3, 9}}) {
        const auto [sub, page, after, state] = c;
        SCOPED_TRACE(testing::Message() << "sub " << int(sub) << " page " << int(page) << " state " << int(state));
        Machine m(kCreature, uint8_t(sub));
        child_of(m, kParent);
        if (page && page != kParent) child_of(m, page);
        m.field(Field(0x17), page);
        m.field(kState, state);
        m.set([](GBContext* x) { x->ram_enabled = 1; });
        const uint8_t ram_bank = m.translated()->ram_bank;
        m.watch("func_27ce");
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1); // the room-object service is interpreted
        const auto r = m.frame(kEntry, kDefeated);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.calls_of("func_27ce").size(), 1u);
        EXPECT_EQ(m.rec(page ? page : kParent, kLocal30), after);
        EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
        EXPECT_EQ(m.translated()->ram_bank, ram_bank);
    }
}

// From the wander on, the ground check; in the frame after a hole took the
// record (local_3f bit 1, counter 0x3B) the parent counts it off. A state
// below 0x0A checks nothing.
TEST(DropInCreature, GroundCheckAndTheHoleCountOff) {
    struct Case { uint8_t state, bits, counter, page; bool checks; uint8_t after; };
    for (const Case c : {Case{0x0A, 0x02, 0x3B, kParent, true, 2}, Case{0x0A, 0x02, 0x3A, kParent, true, 3},
                         Case{0x0A, 0x02, 0x2A, kParent, true, 3},
                         Case{0x0A, 0x02, 0x3B, 0, true, 3}, Case{0x0A, 0x00, 0x3B, kParent, true, 3},
                         Case{0x09, 0x02, 0x3B, kParent, false, 3}}) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " bits " << int(c.bits) << " counter "
                                        << int(c.counter) << " page " << int(c.page));
        Machine m(kCreature, 2);
        child_of(m, kParent);
        m.field(Field(0x17), c.page);
        m.field(kState, c.state);
        m.field(kLocal3f, c.bits);
        m.field(kCounter, c.counter);
        m.field(kCounter2, 1);
        m.write(kHramTemp5, {0x77});
        m.set([](GBContext* x) { x->ram_enabled = 1; });
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.read(kHramTemp5), c.checks ? 0 : 0x77);
        EXPECT_EQ(m.mapped_bank(), 0x0D);
        EXPECT_EQ(m.translated()->ram_enabled, 1);
        EXPECT_EQ(m.rec(kParent, kLocal30), c.after);
        if (c.bits && c.checks) {
            EXPECT_EQ(m.field(kCounter), c.counter - 1);   // the pull's count
        }
    }
    // The other kinds remove the record at once and leave the parent's count.
    Machine m(kCreature, 1);
    child_of(m, kParent);
    m.field(kState, 0x0A);
    m.field(kLocal3f, 0x01);
    m.field(kCounter, 0x3B);
    m.write(kEnemyCount, {2});
    const auto r = m.frame(kEntry);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.read(kEnemyCount), 1);
    EXPECT_EQ(m.rec(kParent, kLocal30), 3);
}

// Each way a child leaves its parent's count (defeat, the flung end, the
// hole) counts down only while the page it links to still holds an id-0x71
// record: the parent's defeat deletes it in the frame its children fall,
// and another record can take its page. The child's own end is the same.
TEST(DropInCreature, CountOffOnlyWhileThePageHoldsTheParent) {
    enum Way { kDefeat, kFlung, kHole };
    struct Page { const char* what; uint8_t enabled, id, count, after; };
    const Page pages[] = {{"the parent", 1, kParentId, 3, 2},
                          {"freed", 0, 0, 0, 0},
                          {"another record", 1, 0x46, 3, 3},
                          {"another creature", 1, kCreature, 3, 3}};
    for (const Way way : {kDefeat, kFlung, kHole}) {
        for (const Page& p : pages) {
            SCOPED_TRACE(testing::Message() << "way " << int(way) << ", " << p.what);
            Machine m(kCreature, 1);
            m.field(kRelated, 0x80);
            m.field(Field(0x17), kParent);
            m.rec(kParent, kEnabled, p.enabled);
            m.rec(kParent, kId, p.id);
            m.rec(kParent, kLocal30, p.count);
            m.write(kEnemyCount, {2});
            uint8_t status = kRun;
            if (way == kDefeat) {
                m.field(kState, 0x0A);
                status = kDefeated;
                m.allow_fallback(0x10, 0x5FBC, 0x5FC1);  // the room-object service is interpreted
            } else if (way == kFlung) {
                m.field(kState, 5);
            } else {
                m.field(kState, 0x0A);
                m.field(kLocal3f, 0x02);
                m.field(kCounter, 0x3B);
                m.field(kCounter2, 1);
            }
            auto expect = m.bytes(uint16_t(kParent << 8 | 0x80), 0x40);
            expect[kLocal30] = p.after;
            const auto r = m.frame(kEntry, status);
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_EQ(m.rec(kParent, kLocal30), p.after);
            EXPECT_EQ(m.bytes(uint16_t(kParent << 8 | 0x80), 0x40), expect);
            if (way == kHole) {
                EXPECT_EQ(m.field(kCounter), 0x3A) << "the pull goes on";
            }
            if (way == kFlung) {
                EXPECT_EQ(m.field(kEnabled), 0);
                EXPECT_EQ(m.read(kEnemyCount), 1);
            }
        }
    }
}

// From state 8 on a sub_id without a row of the sub_id jump (rows for 1-3,
// by sub_id - 1) runs nothing: work RAM stays as it was. RST 00 drops bit 7
// of the index, so 0x81-0x83 are sub_ids 1-3 to it and run as those.
TEST(DropInCreature, SubIdPastItsJumpRunsNothing) {
    const auto setup = [](Machine& m, uint8_t state) {
        m.field(kState, state);
        m.field(kCounter, 2);
        m.field(kSpeed, 0x14);  // a walk would move it
        m.at(0x40, 0x50);
        m.character(0x60, 0x50);
        m.rng(0x5A5A);
    };
    for (uint8_t sub_id : {0, 4, 0x7F, 0x80, 0x84, 0xFF}) {
        for (uint8_t state : {8, 9, 10}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " state " << int(state));
            Machine m(kCreature, sub_id);
            setup(m, state);
            const auto ram = m.bytes(0xC000, 0x2000);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
            EXPECT_EQ(m.de() >> 8, kPage);
        }
    }
    for (uint8_t sub_id : {0x81, 0x82, 0x83}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Machine high(kCreature, sub_id), low(kCreature, sub_id & 0x7F);
        setup(high, 8);
        setup(low, 8);
        const auto before = low.bytes(0xC000, 0x2000);
        ASSERT_TRUE(high.frame(kEntry).ok);
        ASSERT_TRUE(low.frame(kEntry).ok);
        auto ram = high.bytes(0xC000, 0x2000);
        ram[kRecord + kSubId - 0xC000] = uint8_t(sub_id & 0x7F);
        EXPECT_NE(low.bytes(0xC000, 0x2000), before);
        EXPECT_EQ(ram, low.bytes(0xC000, 0x2000));
    }
}

} // namespace
