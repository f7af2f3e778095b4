// The scripted-object loops: the choice of the restricted loop, which
// records each loop runs, the bank of each id and its handler from the
// table (translated code handing over to handlers the interpreter runs and
// back), the deleter ids, and the walk taking its next page from
// active_object_page after every handler.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;

constexpr uint16_t kRun = 0x3B0A;

// A handler that reports its registers to `probe` and returns.
const V kProbeHandler = {0xCD, 0x70, 0x3F, 0xC9};

void handler(Machine& m, uint8_t bank, uint16_t address, const V& code = kProbeHandler) {
    m.put_rom(bank, address, code);
    m.allow_fallback(bank, address, uint16_t(address + code.size() - 1));
}

void record(Machine& m, uint8_t page, uint8_t enabled, uint8_t id, uint8_t state) {
    m.put_wram(1, uint16_t(page << 8 | 0x40), {enabled, id, 0, 0, state});
}

std::vector<uint8_t> pages_run(const Machine& m) {
    std::vector<uint8_t> out;
    for (const gbx::Call& c : m.calls_of("probe")) out.push_back(c.d);
    return out;
}

TEST(ScriptedObjects, FreezesRunOnlyRecordsThatMayRunDuringThem) {
    struct Case {
        const char* what;
        uint8_t transition, freeze, text;
        V pages;
    } cases[] = {
        {"nothing frozen", 0, 0, 0, {0xD0, 0xD1, 0xD2, 0xD5, 0xDF}},
        {"transition kind 4", 4, 0, 0, {0xD0, 0xD1, 0xD2, 0xD5, 0xDF}},
        {"transition kind 9", 9, 0, 0, {0xD0, 0xD1, 0xD2, 0xD5, 0xDF}},
        {"transition kind 8", 8, 0, 0, {0xD1, 0xD2, 0xD5}},
        {"freeze bit 1", 0, 0x02, 0, {0xD1, 0xD2, 0xD5}},
        {"other freeze bits", 0, 0xFD, 0, {0xD0, 0xD1, 0xD2, 0xD5, 0xDF}},
        {"a text box", 0, 0, 0x80, {0xD1, 0xD2, 0xD5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        handler(m, 0x08, 0x4000);
        record(m, 0xD0, 0x01, 0x00, 3);    // set up already: not during a freeze
        record(m, 0xD1, 0x81, 0x00, 3);    // bit 7: always
        record(m, 0xD2, 0x01, 0x00, 0);    // not set up yet: always
        record(m, 0xD3, 0x00, 0x00, 0);    // free
        record(m, 0xD5, 0x80, 0x00, 5);    // bit 7 alone is live
        record(m, 0xDF, 0x02, 0x00, 1);
        m.write(0xCD00, {c.transition});
        m.write(0xCCA4, {c.freeze});
        m.write(0xCBA0, {c.text});
        m.map_game_bank(0x00);
        ASSERT_TRUE(m.run(kRun));
        EXPECT_EQ(pages_run(m), c.pages);
        for (const gbx::Call& p : m.calls_of("probe")) {
            EXPECT_EQ(p.e, 0x41);
            EXPECT_EQ(p.hl(), 0x4000);
            EXPECT_EQ(p.b, 0x08);
            EXPECT_EQ(p.high(0xFFAD), p.d) << "active_object_page";
            EXPECT_EQ(p.high(0xFFAC), 0x40) << "active_object_class";
        }
        EXPECT_EQ(m.hram(0xFFAD), 0xDF);
        EXPECT_EQ(m.hram(0xFFAC), 0x40);
    }
}

// Each id maps its bank (shadow first) and runs the handler its table word
// names; 0xD8 is one of the handlers the interpreter runs.
TEST(ScriptedObjects, EveryIdRunsItsHandlerInTheBankOfItsRange) {
    struct Case {
        uint8_t id, bank;
        uint16_t address;
    } cases[] = {{0x00, 0x08, 0x4000}, {0x5D, 0x08, 0x7F9B}, {0x5E, 0x09, 0x4BCE}, {0x88, 0x09, 0x7E26},
                 {0x89, 0x0A, 0x4000}, {0xC7, 0x0A, 0x4B89}, {0xC8, 0x0F, 0x7884}, {0xD7, 0x0F, 0x7F9A},
                 {0xD8, 0x15, 0x65D2}, {0xE7, 0x15, 0x7166}, {0x14, 0x08, 0x42E1}, {0xB0, 0x0A, 0x6DF3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        Machine m;
        handler(m, c.bank, c.address);
        record(m, 0xD6, 0x01, c.id, 1);
        m.map_game_bank(0x00);
        ASSERT_TRUE(m.run(kRun));
        const std::vector<gbx::Call> p = m.calls_of("probe");
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].rom_bank, c.bank);
        EXPECT_EQ(p[0].shadow, c.bank);
        EXPECT_EQ(p[0].b, c.bank);
        EXPECT_EQ(p[0].hl(), c.address);
        EXPECT_EQ(p[0].d, 0xD6);
        EXPECT_EQ(m.shadow_bank(), c.bank) << "the last handler's bank stays";
        EXPECT_EQ(m.mapped_bank(), c.bank);
    }
}

TEST(ScriptedObjects, DeleterIdsFreeTheirRecordOnTheirFirstRun) {
    for (auto [id, bank] : std::vector<std::pair<uint8_t, uint8_t>>{{0x0D, 0x08}, {0x1B, 0x08}, {0x61, 0x09}}) {
        SCOPED_TRACE(int(id));
        Machine m;
        m.put_wram(1, 0xD340, V(0x40, 0x11));
        m.put_wram(1, 0xD341, {id});
        m.map_game_bank(0x00);
        ASSERT_TRUE(m.run(kRun));
        ASSERT_EQ(m.calls_of("func_3ad9").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3ad9")[0].rom_bank, bank);
        EXPECT_EQ(m.wram(1, 0xD340, 0x40), V(0x40, 0));
    }
}

TEST(ScriptedObjects, NoLiveRecordLeavesTheBank) {
    Machine m;
    m.map_game_bank(0x00);
    ASSERT_TRUE(m.run(kRun));
    EXPECT_TRUE(m.calls().empty());
    EXPECT_EQ(m.hram(0xFFAD), 0xDF);
    EXPECT_EQ(m.hram(0xFFAC), 0x40);
    EXPECT_EQ(m.shadow_bank(), 0x00);
    EXPECT_EQ(m.mapped_bank(), 0x00);
}

// The handler of page D2 moves the walk on to page DD and makes a record on
// page D8 (run later in this frame, since the walk has not reached it) and
// one on page D1 (behind the walk: next frame).
TEST(ScriptedObjects, WalkGoesOnFromTheActivePageAHandlerLeaves) {
    Machine m;
    handler(m, 0x09, 0x4BCE);
    handler(m, 0x08, 0x4000,
            {0x3E, 0xDD, 0xE0, 0xAD,          // active_object_page = DD
             0x21, 0x40, 0xD8, 0x36, 0x01,    // D840 enabled
             0x2C, 0x36, 0x5E,                // id 0x5E
             0x21, 0x40, 0xD1, 0x36, 0x01,    // D140 enabled
             0x2C, 0x36, 0x5E, 0xC9});
    record(m, 0xD2, 0x01, 0x00, 1);
    record(m, 0xD3, 0x01, 0x5E, 1); // skipped by the move
    record(m, 0xDE, 0x01, 0x5E, 1);
    m.map_game_bank(0x00);
    ASSERT_TRUE(m.run(kRun));
    EXPECT_EQ(pages_run(m), (V{0xDE})) << "D3 and D8 lie between D2 and DD";

    Machine n;
    handler(n, 0x09, 0x4BCE);
    handler(n, 0x08, 0x4000, {0x21, 0x40, 0xD8, 0x36, 0x01, 0x2C, 0x36, 0x5E,
                              0x21, 0x40, 0xD1, 0x36, 0x01, 0x2C, 0x36, 0x5E, 0xC9});
    record(n, 0xD2, 0x01, 0x00, 1);
    n.map_game_bank(0x00);
    ASSERT_TRUE(n.run(kRun));
    EXPECT_EQ(pages_run(n), (V{0xD8})) << "made ahead of the walk: this frame; behind it: the next";
}

} // namespace
