// The scene steps several scripts share: the prize object at the controlled
// character, the character changed to id 8 and turned, the cutscene figure
// from its spawn record, and the test of the five counted items being full.
// The prize, the turn and the figure run in the interpreter and hand over
// to translated code at their first jump.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank15_image.h"
#include "tests/game/fixture/bank0f_scripted.h"

namespace {

using namespace gbx::bank0f;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t kStateRequest = 0xCC6A, kIdRequest = 0xCC72, kCapacity = 0xC6AE, kCounts = 0xC6B5;

class Machine : public ScriptedMachine {
public:
    Machine() : ScriptedMachine(gbx_test_image()) {
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        ram(0xD000, {0x01, 0x00, 0x05, 0x06, 0x07, 0x09, 0x00, 0x00, 0x01});
        ram(0xD00B, {0x64, 0x00, 0x3C, 0x00, 0xFB});
        set_field(kEnabled, {0x01, 0xD6});
        allow_fallback(0x15, 0x63C1, 0x63C6);
        allow_fallback(0x15, 0x63D1, 0x63DC);
    }
    void step(uint16_t at, uint8_t a = 0x5A) {
        sp(kStack);
        map_game_bank(0x15);
        write(0xFFAD, {kPage});
        regs(a, uint8_t(at >> 8), uint8_t(at), kPage, 0x41, uint8_t(at >> 8), uint8_t(at));
        gbx::Result r = call(at);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    void fill_scripted() {
        for (int page = 0xD2; page <= 0xDF; page++) ram(uint16_t(page << 8 | 0x40), {0x01});
    }
    // Items 0x20-0x24 owned by the bits of `owned` (bit 0 item 0x20).
    void owned(uint8_t bits) {
        for (int i = 0; i < 5; i++) gbx::own_item(*this, uint8_t(0x20 + i), bits >> i & 1);
    }
};

// The prize object 0x60/0x2D at the controlled character, param 0 and
// local_38 = A OR 0x40; nothing with every scripted record taken.
TEST(SharedSceneSteps, PrizeAtTheCharacter) {
    struct Case {
        uint8_t a, value;
        bool full;
    } cases[] = {{0x25, 0x65, false}, {0x13, 0x53, false}, {0x15, 0x55, true}};
    for (const Case& k : cases) {
        Machine m;
        if (k.full) m.fill_scripted();
        m.step(0x63C1, k.a);
        if (k.full) {
            EXPECT_EQ(m.field(kId, 0xD2), 0);
            continue;
        }
        const Bytes r = m.wram(1, 0xD240, 0x40);
        EXPECT_EQ(Bytes(r.begin(), r.begin() + 4), (Bytes{0x01, 0x60, 0x2D, 0x00}));
        EXPECT_EQ(r[kY], 0x64);
        EXPECT_EQ(r[kX], 0x3C);
        EXPECT_EQ(r[kZ], 0xFB);
        EXPECT_EQ(r[kLocal38], k.value);
    }
}

// Id 8 requested: the sub_id is 8 at once and param, state and sub_state
// cleared, while the id itself waits for the player update.
TEST(SharedSceneSteps, CharacterBecomesId8) {
    Machine m;
    m.step(0x63C7);
    EXPECT_EQ(m.byte(kIdRequest), 0x88);
    EXPECT_EQ(m.wram(1, 0xD001, 5), (Bytes{0x00, 0x08, 0x00, 0x00, 0x00}));
    EXPECT_EQ(m.byte(0xD006), 0x00);
    EXPECT_EQ(m.byte(0xD008), 0x01);
}

// Turned to direction A and made to stand.
TEST(SharedSceneSteps, CharacterFacesADirection) {
    for (uint8_t a : {0, 1, 2, 3}) {
        Machine m;
        m.ram(kStateRequest, {0x00, 0x55});
        m.step(0x63D1, a);
        EXPECT_EQ(m.byte(0xD008), a);
        EXPECT_EQ(m.bytes(kStateRequest, 2), (Bytes{0x08, 0x00}));
    }
}

// The figure of the spawn record at 6417 through the record step; nothing
// made with every scripted record taken.
TEST(SharedSceneSteps, FigureFromItsSpawnRecord) {
    for (bool full : {false, true}) {
        Machine m;
        m.watch("func_15_63f5");
        if (full) m.fill_scripted();
        m.step(0x63D8);
        const auto calls = m.calls_of("func_15_63f5");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].bc(), 0x6417);
        if (full) {
            EXPECT_EQ(m.field(kId, 0xD2), 0);
            continue;
        }
        const Bytes r = m.wram(1, 0xD240, 0x10);
        EXPECT_EQ(Bytes(r.begin(), r.begin() + 4), (Bytes{0x01, 0xBA, 0x03, 0x00}));
        EXPECT_EQ(r[kY], 0x88);
        EXPECT_EQ(r[kX], 0x40);
    }
}

// local_38 = 1 only with all five items owned and every count at the cap of
// the level (0x20, 0x50, 0x99); anything else writes nothing, and an item
// not owned ends the test before the counts are read.
TEST(SharedSceneSteps, FullCounts) {
    struct Case {
        const char* what;
        uint8_t level, owned;
        Bytes counts;
        uint8_t after;
    } cases[] = {
        {"level 3, all at 0x99", 3, 0x1F, {0x99, 0x99, 0x99, 0x99, 0x99}, 0x01},
        {"level 1, all at 0x20", 1, 0x1F, {0x20, 0x20, 0x20, 0x20, 0x20}, 0x01},
        {"level 2, all at 0x50", 2, 0x1F, {0x50, 0x50, 0x50, 0x50, 0x50}, 0x01},
        {"level 3, one at 0x98", 3, 0x1F, {0x99, 0x99, 0x99, 0x99, 0x98}, 0x00},
        {"level 3, the first at 0x98", 3, 0x1F, {0x98, 0x99, 0x99, 0x99, 0x99}, 0x00},
        {"level 2, at the cap of level 3", 2, 0x1F, {0x99, 0x99, 0x99, 0x99, 0x99}, 0x00},
        {"item 0x22 not owned", 3, 0x1B, {0x99, 0x99, 0x99, 0x99, 0x99}, 0x00},
        {"item 0x24 not owned", 1, 0x0F, {0x20, 0x20, 0x20, 0x20, 0x20}, 0x00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_1717");
        m.owned(k.owned);
        m.ram(kCapacity, {k.level});
        m.ram(kCounts, k.counts);
        m.ram(0xC6BA, {0x99});
        m.step(0x65A8);
        EXPECT_EQ(m.field(kLocal38), k.after);
        EXPECT_EQ(m.de(), uint16_t(kPage << 8 | 0x41)) << "DE as the script step left it";
        // Items queried in order up to the first one not owned.
        std::vector<uint8_t> asked;
        for (const auto& c : m.calls_of("func_1717")) asked.push_back(c.a);
        std::vector<uint8_t> want;
        for (uint8_t i = 0; i < 5; i++) {
            want.push_back(uint8_t(0x20 + i));
            if (!(k.owned >> i & 1)) break;
        }
        EXPECT_EQ(asked, want);
    }
}

// A result already there stays when the test fails: it only ever writes 1.
TEST(SharedSceneSteps, FullCountsWritesOnlyOne) {
    Machine m;
    m.owned(0x1F);
    m.ram(kCapacity, {1});
    m.ram(kCounts, {0x20, 0x20, 0x19, 0x20, 0x20});
    m.set_field(kLocal38, {0x07});
    m.step(0x65A8);
    EXPECT_EQ(m.field(kLocal38), 0x07);
}

// From the cutscene's script as the game runs it: E0 and E1 into the steps,
// the interpreted ones included, and the script goes on with its next
// command in the same run, its own bank mapped again.
TEST(SharedSceneSteps, CalledFromAScript) {
    Machine m;
    m.put_rom(0x0B, 0x7F00, {0xE0, 0xC7, 0x63, 0xE1, 0xD1, 0x63, 0x03, 0xE1, 0xC1, 0x63, 0x25, 0x00});
    m.map_game_bank(0x08);
    m.sp(kStack);
    m.write(0xFFAD, {kPage});
    m.regs(0, 0, 0, kPage, 0x41, 0x7F, 0x00);
    gbx::Result r = m.call(0x24D2);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.byte(kIdRequest), 0x88);
    EXPECT_EQ(m.byte(0xD002), 0x08);
    EXPECT_EQ(m.byte(0xD008), 0x03);
    EXPECT_EQ(m.wram(1, 0xD241, 2), (Bytes{0x60, 0x2D}));
    EXPECT_EQ(m.byte(0xD278), 0x65);
    EXPECT_EQ(m.shadow_bank(), 0x08);
}

}  // namespace
