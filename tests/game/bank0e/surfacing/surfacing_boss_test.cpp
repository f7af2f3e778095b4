// Id 0x71, the surfacing boss: its set-up by variant, the boss's wait for
// the controlled character, surfacing with the attack drawn, the rumbles
// while surfaced, the three attacks (summons capped over the record's life
// and run through the untranslated step dispatch, drops by the character
// with their 8-bit wrap, throws on the animation's signal), sinking, the
// frames a status takes away, and the defeat that takes every id-0x51
// creature with it.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x4834, kShake = 0xCD18;
constexpr Field kAnimParam = Field(0x21);

struct Boss : RecordMachine {
    explicit Boss(uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), 0x71, sub_id) {
        set(kCollisionFlags, 0x71);  // as the first-frame set-up leaves it
        set(kHealth, 20);
        write(kEnemyCount, {0});
        player(0x70, 0x90);
        allow_fallback(0x0E, 0x48EC, 0x48EF);  // the summon's step dispatch
    }
    // The boss surfaced and attacking with `attack` at its first step.
    void attacking(uint8_t attack) {
        set(kState, 11);
        set(kParam, attack);
        set(kCollisionFlags, 0xF1);
        set(kDrawFlags, 0x83);
        at(0x58, 0x78);
    }
    gbx::Result step(uint8_t status = kRun) { return frame(kHandler, status); }
    // Frames until the state leaves `state`, at most `limit`.
    int until_not(uint8_t state, int limit) {
        int n = 0;
        while (field(kState) == state && n < limit) {
            if (!step().ok) return -1;
            n++;
        }
        return n;
    }
    // The secondary records of id `id`, by page.
    std::vector<uint8_t> secondaries(uint8_t id) const {
        std::vector<uint8_t> out;
        for (uint8_t p = 0xD0; p < 0xE0; p++)
            if (read(secondary(p)) && sec(kId, p) == id) out.push_back(p);
        return out;
    }
};

bool interpreted_dispatch(const gbx::Result& r) {
    for (const auto& f : r.fallbacks)
        if (f.bank == 0x0E && f.address == 0x48EC) return true;
    return false;
}

// The set-up, reached through the state table: the speed is the low byte of
// its address. The boss starts the fight and waits in state 8 (no graphics
// request, no palette); any other sub_id goes hidden for 60 frames.
TEST(SurfacingBoss, SetUpByVariant) {
    for (uint8_t sub_id : {0, 1, 0x80}) {
        SCOPED_TRACE(int(sub_id));
        Boss m(sub_id);
        m.write(kGfxRequest, {0x33});
        m.watch("func_04e7");
        ASSERT_TRUE(m.step().ok);
        const bool boss = sub_id == 0;
        EXPECT_EQ(m.field(kSpeed), 0x69);
        EXPECT_EQ(m.field(kY), 0x58);
        EXPECT_EQ(m.field(kX), 0x78);
        EXPECT_EQ(m.field(kState), boss ? 8 : 9);
        EXPECT_EQ(m.field(kCounter), boss ? 0 : 0x3C);
        EXPECT_EQ(m.sounds(), boss ? std::vector<uint8_t>{0xF0} : std::vector<uint8_t>{});
        EXPECT_EQ(m.read(kHoldCounter), boss ? 0x80 : 0);
        EXPECT_EQ(m.read(kMusicPlaying), boss ? 0xFF : 0);
        EXPECT_EQ(m.read(kGfxRequest), 0x33);
        EXPECT_TRUE(m.calls_of("func_04e7").empty());
        EXPECT_EQ(m.field(kDrawFlags), 0);
    }
}

// The plain variant surfaces on the 60th frame after its set-up frame.
TEST(SurfacingBoss, PlainVariantSurfacesAfterSixtyFrames) {
    Boss m(1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.until_not(9, 100), 60);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_TRUE(m.read(kMusicPlaying) == 0);
}

// The boss waits while the character's y copy is below 0x58; then music
// 0x2D, and it surfaces on the next frame.
TEST(SurfacingBoss, BossWaitsForTheCharacter) {
    for (uint8_t y : {0x00, 0x57, 0x58, 0xA0}) {
        SCOPED_TRACE(int(y));
        Boss m;
        m.set(kState, 8);
        m.player(y, 0x78);
        ASSERT_TRUE(m.step().ok);
        const bool down = y >= 0x58;
        EXPECT_EQ(m.field(kState), down ? 9 : 8);
        EXPECT_EQ(m.field(kCounter), down ? 1 : 0);
        EXPECT_EQ(m.read(kMusicPlaying), down ? 0x2D : 0);
        EXPECT_EQ(m.sounds(), down ? std::vector<uint8_t>{0x2D} : std::vector<uint8_t>{});
        if (!down) continue;
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 10);
    }
}

// Surfacing: 120 frames of shaking both ways, collisions on, the attack
// drawn from 0, 1, 2, 2 by random AND 3, sound 0xB8, animation 0, drawn at
// priority 3.
TEST(SurfacingBoss, SurfacesWithARandomAttack) {
    for (int draw = 0; draw < 4; draw++) {
        SCOPED_TRACE(draw);
        Boss m;
        m.set(kState, 9);
        m.set(kCounter, 1);
        const uint16_t seed = Rng::find([&](Rng& r) { return (r.next() & 3) == draw; }, 0x100);
        m.rng(seed);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kParam), draw == 3 ? 2 : draw);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kCounter), 0x78);
        EXPECT_EQ(m.field(kCollisionFlags), 0xF1);
        EXPECT_EQ(m.bytes(kShake, 2), (std::vector<uint8_t>{0x78, 0x78}));
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xB8});
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
    }
    // The rumble in the ring's last cell: the animation is 0 all the same.
    Boss w;
    w.set(kState, 9);
    w.set(kCounter, 1);
    w.write(kSoundIndex, {0xAF});
    ASSERT_TRUE(w.step().ok);
    EXPECT_EQ(w.read(uint16_t(kSoundRing + 0xAF)), 0xB8);
    EXPECT_EQ(w.animations(), std::vector<uint8_t>{0});
    Boss m;
    m.set(kState, 9);
    m.set(kCounter, 2);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kCollisionFlags), 0x71);
    EXPECT_TRUE(m.sounds().empty());
}

// Surfaced: a rumble at 0x60, 0x40 and 0x20 left, an animation tick every
// frame, and the attack's first step after 120 frames.
TEST(SurfacingBoss, RumblesWhileSurfaced) {
    Boss m;
    m.set(kState, 10);
    m.set(kCounter, 0x78);
    m.set(kSubState, 7);
    EXPECT_EQ(m.until_not(10, 200), 120);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xB8, 0xB8, 0xB8}));
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.ticks(), 120);
}

// Frozen, hit or knocked back, the frame is lost: no count, no tick, no
// push. States 1-7 do nothing.
TEST(SurfacingBoss, StatusesAndImposedStatesStopTheFrame) {
    struct Case { uint8_t status, state; bool runs; };
    std::vector<Case> cases = {Case{kFrozen, 10, false}, Case{kHit, 10, false}, Case{kKnockedBack, 10, false},
                               Case{kRun, 10, true}};
    for (uint8_t state = 1; state <= 7; state++) cases.push_back(Case{kRun, state, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << int(c.status) << " state " << int(c.state));
        Boss m;
        m.set(kState, c.state);
        m.set(kCounter, 0x50);
        m.set(kKnockbackCounter, 4);
        m.set(kKnockbackAngle, 8);
        m.set(kDrawFlags, 0x83);
        m.at(0x58, 0x78);
        ASSERT_TRUE(m.step(c.status).ok);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.field(kCounter), c.runs ? 0x4F : 0x50);
        EXPECT_EQ(m.ticks(), c.runs ? 1 : 0);
        EXPECT_EQ(m.word(hittable(kPage) + kXFraction), 0x7800);
        EXPECT_EQ(m.field(kState), c.state);
    }
}

// The summon: 20 frames, then 70 with a creature tried at 0x40, 0x30, 0x20
// and 0x10 left while fewer than five were made in the record's life; each
// counted, linked to the boss, on the grid y 0x20 + (r AND 0x70), x 0x40 +
// 16 (r AND 7). No free record: none made and none counted. Every frame the
// step dispatch runs interpreted and hands back to the steps.
TEST(SurfacingBoss, SummonsUpToFiveCreaturesInItsLife) {
    struct Case { uint8_t made_before; bool room; int made; };
    for (const Case& c : {Case{0, true, 4}, Case{3, true, 2}, Case{4, true, 1}, Case{5, true, 0},
                          Case{0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "made before " << int(c.made_before) << " room " << c.room);
        Boss m;
        m.attacking(0);
        m.set(kLocal30, c.made_before);
        if (!c.room) m.fill(0x80, kPage);
        const uint16_t seed = 0x5A3C;
        m.rng(seed);
        int frames = 0;
        while (m.field(kState) == 11 && frames < 200) {
            const gbx::Result r = m.step();
            ASSERT_TRUE(r.ok);
            ASSERT_TRUE(interpreted_dispatch(r)) << "frame " << frames;
            frames++;
            if (frames == 1) {
                EXPECT_EQ(m.field(kSubState), 1);
                EXPECT_EQ(m.field(kCounter), 0x14);
            }
        }
        EXPECT_EQ(frames, 1 + 20 + 70);
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        EXPECT_EQ(m.field(kLocal30), c.made_before + c.made);
        EXPECT_EQ(m.read(kEnemyCount), c.made);
        if (!c.room) continue;
        Rng r{seed};
        int found = 0;
        for (uint8_t p = 0xD0; p < 0xE0 && found < c.made; p++) {
            if (p == kPage) continue;
            SCOPED_TRACE(int(p));
            const uint8_t v = r.next();
            EXPECT_EQ(m.bytes(hittable(p), 3), (std::vector<uint8_t>{1, 0x51, 1}));
            EXPECT_EQ(m.word(hittable(p) + kRelated), hittable(kPage));
            EXPECT_EQ(m.field(kY, p), (v & 0x70) + 0x20);
            EXPECT_EQ(m.field(kX, p), ((v & 7) << 4) + 0x40);
            found++;
        }
        int creatures = 0;
        for (uint8_t p = 0xD0; p < 0xE0; p++) creatures += m.field(kId, p) == 0x51;
        EXPECT_EQ(creatures, c.made);
        EXPECT_EQ(m.rng(), r.s);
    }
}

// The drop: it sinks at two ticks a frame until the animation's end marker,
// then hides out of the collision pass and for 180 frames drops an object
// at 0xA0, 0x80, 0x60, 0x40 and 0x20 left; it ends still hidden.
TEST(SurfacingBoss, DropAttackSinksAndDrops) {
    Boss m;
    m.attacking(1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
    for (int i = 0; i < 3; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.ticks(), 6);
    EXPECT_EQ(m.field(kSubState), 1);
    m.set(kAnimParam, 0x80);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.ticks(), 7);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter), 0xB4);
    EXPECT_EQ(m.field(kCollisionFlags), 0x71);
    EXPECT_EQ(m.field(kDrawFlags), 0x03);
    int frames = 0;
    std::vector<int> drops;
    while (m.field(kState) == 11 && frames < 300) {
        const size_t before = m.secondaries(0x2E).size();
        ASSERT_TRUE(m.step().ok);
        frames++;
        if (m.secondaries(0x2E).size() != before) drops.push_back(m.field(kCounter));
    }
    EXPECT_EQ(frames, 180);
    EXPECT_EQ(drops, (std::vector<int>{0xA0, 0x80, 0x60, 0x40, 0x20}));
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kDrawFlags), 0x03);
}

// Where a dropped object lands: the centre of the 16-pixel cell of the
// character's copy + (0-31) - 16 on each axis, in 8 bits; linked both ways.
TEST(SurfacingBoss, DropPlacesByTheCharacter) {
    struct Case { uint8_t py, px, rb, rc, y, x; };
    const Case cases[] = {
        {0x70, 0x08, 0x05, 0x00, 0x68, 0xF8},  // x wraps below 0
        {0x70, 0x90, 0x1F, 0x1F, 0x78, 0x98},
        {0x00, 0xFF, 0x00, 0x1F, 0xF8, 0x08},  // y wraps below 0, x past 0xFF
        {0x57, 0x18, 0x10, 0x08, 0x58, 0x18},
        {0x8F, 0x8F, 0x01, 0x01, 0x88, 0x88},  // the random values' low bits count
        {0xF8, 0xF8, 0x18, 0x18, 0x08, 0x08},  // the sum's carry is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.py) << "," << int(c.px) << " rb " << int(c.rb) << " rc " << int(c.rc));
        Boss m;
        m.attacking(1);
        m.set(kSubState, 2);
        m.set(kCounter, 0x21);
        m.write(0xD0C0, {1});
        m.player(c.py, c.px);
        const uint16_t seed = Rng::find([&](Rng& r) {
            r.next();
            return (r.last_t >> 8 & 0x1F) == c.rb && (r.last_t & 0x1F) == c.rc;
        });
        ASSERT_NE(seed, 0);
        m.rng(seed);
        ASSERT_TRUE(m.step().ok);
        ASSERT_EQ(m.secondaries(0x2E), std::vector<uint8_t>{0xD1});
        EXPECT_EQ(m.sec(kY, 0xD1), c.y);
        EXPECT_EQ(m.sec(kX, 0xD1), c.x);
        EXPECT_EQ(m.word(secondary(0xD1) + kRelated), hittable(kPage));
        EXPECT_EQ(m.word(hittable(kPage) + kRelated2), secondary(0xD1));
    }
}

// No free secondary record for a drop or a throw: nothing is made or
// written (the failed search ends past the last page), and the count goes on.
TEST(SurfacingBoss, DropAndThrowWithoutAFreeRecord) {
    for (uint8_t attack : {1, 2}) {
        SCOPED_TRACE(int(attack));
        Boss m;
        m.attacking(attack);
        m.set(kSubState, attack == 1 ? 2 : 1);
        m.set(kCounter, 0x21);
        m.set(kAnimParam, 1);
        m.fill(0xC0);
        const std::vector<uint8_t> past(16, 0x5C);
        m.write(0xC0C0, past);
        const std::vector<uint8_t> sounds = attack == 1 ? std::vector<uint8_t>{} : std::vector<uint8_t>{0x51};
        for (int i = 0; i < 16; i++) ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kCounter), 0x11);
        EXPECT_EQ(m.field(kRelated2Page), 0);
        EXPECT_EQ(m.bytes(0xC0C0, 16), past);
        EXPECT_EQ(m.sounds(), sounds);
    }
}

// The throw: 240 frames of animation 1; on each frame 16 apart (0xE0 down
// to 0x10 left) whose animation parameter is 1, sound 0x51 and an object of
// id 0x11, sub_id 1, at the boss.
TEST(SurfacingBoss, ThrowsOnTheAnimationsSignal) {
    for (uint8_t signal : {1, 0, 2, 0x81}) {
        SCOPED_TRACE(int(signal));
        Boss m;
        m.attacking(2);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCounter), 0xF0);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
        int frames = 0;
        while (m.field(kState) == 11 && frames < 300) {
            m.set(kAnimParam, signal);  // the test's one-entry animation would clear it
            ASSERT_TRUE(m.step().ok);
            frames++;
        }
        EXPECT_EQ(frames, 240);
        const size_t n = signal == 1 ? 14 : 0;
        const auto thrown = m.secondaries(0x11);
        ASSERT_EQ(thrown.size(), n);
        for (uint8_t p : thrown) {
            EXPECT_EQ(m.sec(kSubId, p), 1);
            EXPECT_EQ(m.sec(kY, p), 0x58);
            EXPECT_EQ(m.sec(kX, p), 0x78);
        }
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>(n, 0x51));
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
    }
}

// Sinking ticks until the end marker; then hidden, out of the collision
// pass, for 120 frames.
TEST(SurfacingBoss, SinksAtTheEndMarker) {
    for (uint8_t param : {0x00, 0x7F, 0x80, 0xFF}) {
        SCOPED_TRACE(int(param));
        Boss m;
        m.attacking(0);
        m.set(kState, 12);
        m.set(kCounter, 9);
        m.set(kAnimParam, param);
        ASSERT_TRUE(m.step().ok);
        const bool end = param & 0x80;
        EXPECT_EQ(m.field(kState), end ? 9 : 12);
        EXPECT_EQ(m.field(kCounter), end ? 0x78 : 9);
        EXPECT_EQ(m.field(kCollisionFlags), end ? 0x71 : 0xF1);
        EXPECT_EQ(m.field(kDrawFlags), end ? 0x03 : 0x83);
        EXPECT_EQ(m.ticks(), end ? 0 : 1);
    }
}

// The first defeat frame takes every id-0x51 hittable record with it, its
// own or not (health 0, collisions off), and nothing else; the boss then
// runs the bosses' defeat sequence (which clears collision_flags, so the
// sweep happens once), the plain variant the ordinary defeat.
TEST(SurfacingBoss, DefeatTakesTheCreaturesWithIt) {
    for (uint8_t sub_id : {0, 1, 0x80}) {
        SCOPED_TRACE(int(sub_id));
        Boss m(sub_id);
        m.attacking(0);
        m.set(kHealth, 0);
        m.watch("func_27ce");
        m.watch("func_0e_450f");
        for (uint8_t p : {0xD0, 0xD5, 0xDF}) {
            m.write(hittable(p), {1, 0x51, uint8_t(p == 0xD5 ? 0 : 1)});
            m.set(kCollisionFlags, 0xD1, p);
            m.set(kHealth, 4, p);
        }
        m.write(hittable(0xD6), {1, 0x52});
        m.set(kCollisionFlags, 0xD2, 0xD6);
        m.set(kHealth, 4, 0xD6);
        m.write(secondary(0xD7), {1, 0x51});
        m.write(uint16_t(secondary(0xD7) + kHealth), {4});
        // Offset 0x81 of the pages around the scan holds 0x51 too.
        for (uint16_t page : {0xCF00, 0xC000}) {
            m.write(uint16_t(page + 0x81), {0x51});
            m.write(uint16_t(page + 0xA4), {0x91, 0, 0, 0, 0, 4});
        }
        ASSERT_TRUE(m.step(kDefeated).ok);
        for (uint8_t p : {0xD0, 0xD5, 0xDF}) {
            EXPECT_EQ(m.field(kHealth, p), 0) << int(p);
            EXPECT_EQ(m.field(kCollisionFlags, p), 0x51) << int(p);
        }
        EXPECT_EQ(m.field(kHealth, 0xD6), 4);
        EXPECT_EQ(m.field(kCollisionFlags, 0xD6), 0xD2);
        EXPECT_EQ(m.read(uint16_t(secondary(0xD7) + kHealth)), 4);
        for (uint16_t page : {0xCF00, 0xC000})
            EXPECT_EQ(m.bytes(uint16_t(page + 0xA4), 6), (std::vector<uint8_t>{0x91, 0, 0, 0, 0, 4})) << page;
        EXPECT_EQ(m.calls_of("func_27ce").size(), sub_id ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_0e_450f").size(), sub_id ? 0u : 1u);
        if (sub_id) {
            EXPECT_EQ(m.read(hittable(kPage)), 0);  // deleted in this frame
            continue;
        }
        EXPECT_EQ(m.field(kCollisionFlags), 0);
        EXPECT_EQ(m.field(kCounter), 0x77);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x67});
        m.set(kHealth, 4, 0xD0);
        m.set(kCollisionFlags, 0xD1, 0xD0);
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.field(kHealth, 0xD0), 4);
        EXPECT_EQ(m.field(kCollisionFlags, 0xD0), 0xD1);
        EXPECT_EQ(m.field(kCounter), 0x76);
    }
}

} // namespace
