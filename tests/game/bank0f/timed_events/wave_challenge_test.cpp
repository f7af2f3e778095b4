// Id 0xCA, the timed wave-fight host: its set-up by game flags and item
// 0x05, the talk state while hidden, the waves with their kinds, corners
// and escorts, full tables, and the two ends of the fight.
#include "timed_events.h"

namespace {

using namespace timed;

struct Host : Machine {
    Host() {
        set_field(kEnabled, {0x01, 0xCA, 0x00});
        set_field(kY, {0x48, 0x00, 0x78});
        animations(0xCA, 3);
        game_flag(0x28);
        watch("func_15e9");
        watch("func_25cb");
        watch("func_2646");
        watch("func_2686");
        watch("func_15_6430");
    }
    void item5(bool owned, uint8_t value) {
        gbx::own_item(*this, 0x05, owned);
        gbx::set_item_value(*this, 0x05, value);
    }
    // The fight under way, the next wave `counter` frames off.
    void fight(uint8_t counter, uint8_t slots, Time t) {
        set_field(kState, {0x02, 0x00, counter});
        set_field(kLocal38, {slots});
        timer(t);
    }
    uint8_t hittable(uint8_t page, uint8_t offset) const { return byte(uint16_t(page << 8 | (0x80 + offset))); }
    uint8_t scripted(uint8_t page, uint8_t offset) const { return byte(uint16_t(page << 8 | (0x40 + offset))); }
    int hittables() const {
        int n = 0;
        for (int p = 0xD0; p < 0xE0; p++) n += hittable(uint8_t(p), 0) != 0;
        return n;
    }
};

TEST(WaveHost, SetUpWithoutTheStoryFlagDeletesIt) {
    Host m;
    m.ram(kGlobalFlags + 5, {0x00});
    m.frame();
    EXPECT_TRUE(m.deleted());
    EXPECT_TRUE(m.calls_of("func_25cb").empty());
}

TEST(WaveHost, SetUpPicksTheScriptByFlags) {
    struct Case {
        std::vector<uint8_t> flags;
        uint16_t script;
    } cases[] = {
        {{}, 0x7B06}, {{0x50}, 0x7B30}, {{0x5A}, 0x7BFC}, {{0x50, 0x5A}, 0x7BFC},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        Host m;
        for (uint8_t f : k.flags) m.game_flag(f);
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.word_field(kPointer), k.script);
        EXPECT_EQ(m.field(kLocal33), 0x4C);
        EXPECT_EQ(m.field(kLocal30), 0xCC);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        ASSERT_FALSE(m.calls_of("func_25cb").empty());
        EXPECT_EQ(m.calls_of("func_25cb").back().a, 2);
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
        EXPECT_EQ(m.field(kEnabled) & 0x80, 0) << "it pauses with the restricted loop";
    }
}

TEST(WaveHost, RewardSetFromItem5) {
    struct Case {
        bool owned;
        uint8_t value, param;
    } cases[] = {
        {false, 2, 0x01}, {true, 1, 0x00}, {true, 2, 0x01}, {true, 3, 0x01}, {true, 9, 0x01},
        {true, 0, 0x01}, // the result script has sets 0 and 1 only: an owned 0 takes 1
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.owned << " " << int(k.value));
        Host m;
        m.item5(k.owned, k.value);
        m.frame();
        EXPECT_EQ(m.field(kParam), k.param);
    }
}

TEST(WaveHost, TalkTurnsOnlyWhileShown) {
    for (uint8_t hidden : {0, 1, 0x40}) { // any value hides it
        SCOPED_TRACE(int(hidden));
        Host m;
        m.set_field(kState, {0x01, 0x00, 0x05});
        m.set_field(kLocal3B, {hidden});
        m.frame();
        EXPECT_EQ(m.field(kCounter), 4) << "one frame of the script's wait";
        EXPECT_EQ(m.calls_of("func_2646").size(), hidden ? 0u : 1u);
        EXPECT_EQ(m.field(kState), 1);
    }
}

// The first fight frame: the timer moves, the first wave of four id 0x10
// comes from the corners after the drawn one, and no escorts.
TEST(WaveHost, FirstWave) {
    for (uint8_t drawn = 0; drawn < 4; drawn++) {
        SCOPED_TRACE(int(drawn));
        Host m;
        const uint16_t seed = gbx::Rng::find([&](gbx::Rng& r) { return (r.next() & 3) == drawn; }, 0x1234);
        m.rng(seed);
        m.fight(1, 0, {0, 0, 0});
        m.frame();
        EXPECT_EQ(m.timer(), (Time{0, 0, 1}));
        EXPECT_EQ(m.field(kCounter), 0xB4);
        EXPECT_EQ(m.field(kLocal38), 4);
        EXPECT_EQ(m.byte(kEnemyCount), 4);
        const uint8_t ys[] = {0x30, 0x30, 0x80, 0x80}, xs[] = {0x40, 0xB0, 0x40, 0xB0};
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(i);
            const uint8_t page = uint8_t(0xD0 + i), c = uint8_t((drawn + 1 + i) & 3);
            EXPECT_EQ(m.hittable(page, kId), 0x10);
            EXPECT_EQ(m.hittable(page, kSubId), 0x01);
            EXPECT_EQ(m.hittable(page, kY), ys[c]);
            EXPECT_EQ(m.hittable(page, kX), xs[c]);
        }
        EXPECT_EQ(m.field(kLocal39), drawn);
        EXPECT_EQ(m.hittables(), 4);
        for (int p = 0xD2; p < 0xE0; p++)
            if (p != kPage) {
                EXPECT_EQ(m.scripted(uint8_t(p), 0), 0) << "no escort for id 0x10";
            }
        EXPECT_EQ(m.field(kState), 2);
    }
}

// Later waves come every 180 frames and fill up to four alive; every kind
// but the first brings a scripted id 0x05 at its corner.
TEST(WaveHost, LaterWaveWithEscorts) {
    Host m;
    m.fight(2, 4, {0, 5, 0});
    m.ram(kEnemyCount, {2});
    m.ram(0xD080, {0x01, 0x10});
    m.ram(0xD180, {0x01, 0x10});
    m.frame();
    EXPECT_EQ(m.hittables(), 2) << "not yet";
    m.frame();
    EXPECT_EQ(m.field(kLocal38), 6);
    EXPECT_EQ(m.byte(kEnemyCount), 4);
    for (uint8_t page : {0xD2, 0xD3}) {
        SCOPED_TRACE(int(page));
        EXPECT_EQ(m.hittable(page, kId), 0x20);
        EXPECT_EQ(m.hittable(page, kSubId), 0x00);
    }
    int escorts = 0;
    for (int p = 0xD2; p < 0xE0; p++) {
        if (p == kPage || m.scripted(uint8_t(p), 0) == 0) continue;
        escorts++;
        EXPECT_EQ(m.scripted(uint8_t(p), kId), 0x05);
        EXPECT_EQ(m.scripted(uint8_t(p), kSubId), 0x00);
        const uint8_t enemy = uint8_t(0xD2 + (escorts - 1));
        EXPECT_EQ(m.scripted(uint8_t(p), kY), m.hittable(enemy, kY));
        EXPECT_EQ(m.scripted(uint8_t(p), kX), m.hittable(enemy, kX));
    }
    EXPECT_EQ(escorts, 2);
    for (int i = 0; i < 180; i++) m.frame();
    EXPECT_EQ(m.field(kLocal38), 6) << "four alive: the next wave is empty";
    EXPECT_EQ(m.field(kCounter), 0xB4);
}

// Slots, kinds and the wave size: 4 minus the count alive, modulo 256.
TEST(WaveHost, WaveSizes) {
    struct Case {
        uint8_t alive, slots_before, slots_after;
        std::vector<uint16_t> ids; // id << 8 | sub_id
    } cases[] = {
        {0, 0, 4, {0x1001, 0x1001, 0x1001, 0x1001}},
        {3, 3, 4, {0x1001}},
        {4, 2, 2, {}},
        {1, 4, 7, {0x2000, 0x2000, 0x4800}},
        {1, 6, 9, {0x4800, 0x4801, 0x4001}},
        {2, 11, 12, {0x0D01}},
        {0, 12, 12, {}},
        {5, 8, 12, {0x4001, 0x4002, 0x0D00, 0x0D01}}, // more than four alive: runs to the last slot
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.alive) << " " << int(k.slots_before));
        Host m;
        m.rng(0x4321);
        m.ram(kEnemyCount, {k.alive});
        m.set_field(kLocal38, {k.slots_before});
        m.set_field(kLocal39, {0x07});
        m.run("func_0f_7a0d");
        EXPECT_EQ(m.field(kLocal38), k.slots_after);
        EXPECT_EQ(m.byte(kEnemyCount), uint8_t(k.alive + k.ids.size()));
        std::vector<uint16_t> ids;
        for (int p = 0xD0; p < 0xE0; p++)
            if (m.hittable(uint8_t(p), 0))
                ids.push_back(uint16_t(m.hittable(uint8_t(p), kId) << 8 | m.hittable(uint8_t(p), kSubId)));
        EXPECT_EQ(ids, k.ids);
        if (k.alive == 4) {
            EXPECT_EQ(m.field(kLocal39), 0x07) << "nothing drawn";
            EXPECT_EQ(m.read(0xFF94) | m.read(0xFF95) << 8, 0x4321);
        }
    }
    const std::vector<uint8_t> sub_ids = {0x01, 0x00, 0x00, 0x01, 0x01, 0x02, 0x00, 0x01};
    for (uint8_t kind = 0; kind < 8; kind++) {
        SCOPED_TRACE(int(kind));
        Host m;
        m.run("func_0f_7a49", kind);
        EXPECT_EQ(m.hittable(0xD0, kSubId), sub_ids[kind]);
    }
}

// A full table loses the enemy but uses up its slot and keeps the corner; a
// full scripted table loses only the escort.
TEST(WaveHost, FullTables) {
    Host m;
    for (int p = 0xD0; p < 0xE0; p++) m.ram(uint16_t(p << 8 | 0x80), {0x01, 0x33});
    m.rng(0x1111);
    // A full search hands back HL in echo RAM: nothing may be written there.
    const std::vector<uint8_t> beside(0x40, 0xA5);
    m.ram(0xC080, beside);
    m.run("func_0f_7a0d");
    EXPECT_EQ(m.wram(1, 0xC080, 0x40), beside);
    EXPECT_EQ(m.field(kLocal38), 4);
    EXPECT_EQ(m.byte(kEnemyCount), 0);
    const uint8_t drawn = m.field(kLocal39);
    EXPECT_EQ(drawn, gbx::Rng{0x1111}.next() & 3) << "the corner stays where it was drawn";

    Host s;
    for (int p = 0xD2; p < 0xE0; p++)
        if (p != kPage) s.ram(uint16_t(p << 8 | 0x40), {0x01, 0x33});
    s.set_field(kLocal39, {drawn});
    s.ram(0xC040, beside);
    s.run("func_0f_7a49", 5);
    EXPECT_EQ(s.wram(1, 0xC040, 0x40), beside);
    EXPECT_EQ(s.hittable(0xD0, kId), 0x40);
    EXPECT_EQ(s.hittable(0xD0, kSubId), 0x02);
    EXPECT_EQ(s.field(kLocal39), (drawn + 1) & 3);
    for (int p = 0xD2; p < 0xE0; p++)
        if (p != kPage) {
            EXPECT_EQ(s.scripted(uint8_t(p), kId), 0x33);
        }
}

TEST(WaveHost, EndsOfTheFight) {
    struct Case {
        uint8_t slots, alive;
        Time before;
        int outcome; // -1: the fight goes on
    } cases[] = {
        {5, 2, {0x00, 0x29, 0x59}, 1},  // time up at 00:30.00
        {12, 0, {0x00, 0x29, 0x59}, 1}, // both at once: time up
        {12, 0, {0x00, 0x10, 0x00}, 0}, // all sent and none left
        {12, 1, {0x00, 0x10, 0x00}, -1},
        {11, 0, {0x00, 0x10, 0x00}, -1},
        {5, 2, {0x00, 0x30, 0x00}, 1},  // any frame of second 30
        {5, 2, {0x00, 0x30, 0x59}, -1}, // the test is for equality
        {5, 2, {0x01, 0x29, 0x59}, -1}, // and for minutes 0
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.slots) << " " << int(k.alive) << " " << k.before);
        Host m;
        m.fight(0x50, k.slots, k.before);
        m.ram(kEnemyCount, {k.alive});
        m.set_field(kLocal3A, {0x77});
        m.set_field(kPointer, {0x48, 0x7B});
        m.frame();
        if (k.outcome < 0) {
            EXPECT_EQ(m.field(kState), 2);
            EXPECT_EQ(m.field(kLocal3A), 0x77);
            EXPECT_TRUE(m.calls_of("func_15_6430").empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal3A), k.outcome);
        EXPECT_EQ(m.word_field(kPointer), 0x7B64);
        EXPECT_EQ(m.field(kCounter), 0);
        ASSERT_EQ(m.calls_of("func_15_6430").size(), 1u);
        EXPECT_EQ(m.calls_of("func_15_6430")[0].d, kPage);
        const Time t = m.timer();
        EXPECT_EQ(m.byte(0xCBAA), t.seconds);
        EXPECT_EQ(m.byte(0xCBA8), t.minutes);
        EXPECT_EQ(m.mapped_bank(), 0x0F);
    }
}

} // namespace
