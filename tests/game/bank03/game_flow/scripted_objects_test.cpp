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
// names; 0xD8 is one of the handlers the interpreter runs. Id 0xB0's
// handler is in the image: the call of the real one is watched instead.
TEST(ScriptedObjects, EveryIdRunsItsHandlerInTheBankOfItsRange) {
    struct Case {
        uint8_t id, bank;
        uint16_t address;
        const char* real = nullptr;
    } cases[] = {{0x00, 0x08, 0x4000}, {0x5D, 0x08, 0x7F9B}, {0x5E, 0x09, 0x4BCE}, {0x88, 0x09, 0x7E26},
                 {0x89, 0x0A, 0x4000}, {0xC7, 0x0A, 0x4B89}, {0xC8, 0x0F, 0x7884}, {0xD7, 0x0F, 0x7F9A},
                 {0xD8, 0x15, 0x65D2}, {0xE7, 0x15, 0x7166}, {0x14, 0x08, 0x42E1},
                 {0xB0, 0x0A, 0x6DF3, "fixed_animated_prop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        Machine m;
        if (c.real) m.watch(c.real);
        else handler(m, c.bank, c.address);
        record(m, 0xD6, 0x01, c.id, 1);
        m.map_game_bank(0x00);
        ASSERT_TRUE(m.run(kRun));
        const std::vector<gbx::Call> p = m.calls_of(c.real ? c.real : "probe");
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

// Ids past the table's last entry (0xE8-0xFF) run nothing, in either loop,
// as if their record were free: no bank is mapped for them, the record is
// left as it is and the walk goes on to the next page.
TEST(ScriptedObjects, IdsPastTheTableRunNothing) {
    for (uint8_t id : {0xE8, 0xF1, 0xFF}) {
        for (uint8_t freeze : {0x00, 0x02}) {
            SCOPED_TRACE(testing::Message() << std::hex << int(id) << " freeze_flags " << int(freeze));
            Machine m;
            handler(m, 0x09, 0x4BCE);
            record(m, 0xD3, 0x81, id, 1);
            record(m, 0xD4, 0x01, id, 0);
            record(m, 0xD9, 0x81, 0x5E, 1);
            m.write(0xCCA4, {freeze});
            m.map_game_bank(0x00);
            ASSERT_TRUE(m.run(kRun));
            EXPECT_EQ(pages_run(m), (V{0xD9}));
            const std::vector<gbx::Call> p = m.calls_of("probe");
            ASSERT_EQ(p.size(), 1u);
            EXPECT_EQ(p[0].shadow, 0x09);
            EXPECT_EQ(m.wram(1, 0xD340, 5), (V{0x81, id, 0, 0, 1}));
            EXPECT_EQ(m.wram(1, 0xD440, 5), (V{0x01, id, 0, 0, 0}));

            Machine alone;
            record(alone, 0xD3, 0x81, id, 0);
            alone.write(0xCCA4, {freeze});
            alone.map_game_bank(0x00);
            ASSERT_TRUE(alone.run(kRun));
            EXPECT_TRUE(alone.calls().empty());
            EXPECT_EQ(alone.shadow_bank(), 0x00) << "no bank mapped";
            EXPECT_EQ(alone.mapped_bank(), 0x00);
            EXPECT_EQ(alone.hram(0xFFAD), 0xDF);
        }
    }
}

// The handler table whole: every id's word, 0x3AD9 the home bank's deleter.
TEST(ScriptedObjects, HandlerTableGivesEveryIdsHandler) {
    const uint16_t handlers[0xE8] = {
        0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, // 00
        0x4000, 0x3AD9, 0x3AD9, 0x40A0, 0x4110, 0x4147, 0x414F, 0x427E, 0x42E1, 0x5138, 0x443B, 0x44E3, // 0C
        0x4548, 0x3AD9, 0x3AD9, 0x3AD9, 0x457E, 0x45A0, 0x4627, 0x516C, 0x52D4, 0x53C3, 0x54E8, 0x5665, // 18
        0x56B5, 0x5A0E, 0x5A0E, 0x5AFC, 0x5BEB, 0x56B5, 0x5C9B, 0x5E2F, 0x56B5, 0x56B5, 0x5E9A, 0x56B5, // 24
        0x5F88, 0x60CD, 0x6316, 0x56B5, 0x6379, 0x6392, 0x56B5, 0x56B5, 0x56B5, 0x56B5, 0x56B5, 0x66FE, // 30
        0x56B5, 0x56B5, 0x6828, 0x56B5, 0x6B1D, 0x6B1D, 0x6CDD, 0x6D18, 0x6DEC, 0x6EB7, 0x47B0, 0x4AC1, // 3C
        0x6F59, 0x7075, 0x4D5A, 0x71CB, 0x7280, 0x736E, 0x7518, 0x7720, 0x4F64, 0x7A3D, 0x7B05, 0x7B2A, // 48
        0x7BDC, 0x7C2B, 0x5115, 0x7D22, 0x7D9F, 0x7E4B, 0x7E90, 0x7F25, 0x7F6E, 0x7F9B, 0x4BCE, 0x4D04, // 54
        0x4000, 0x3AD9, 0x4F4E, 0x5081, 0x50EB, 0x5160, 0x556C, 0x56CC, 0x5804, 0x591D, 0x5BE6, 0x60EE, // 60
        0x6785, 0x678D, 0x6B22, 0x4340, 0x6C3A, 0x6C8E, 0x6F8C, 0x705F, 0x71E5, 0x7299, 0x7326, 0x7498, // 6C
        0x4416, 0x4478, 0x4528, 0x74F2, 0x75FA, 0x46BF, 0x4865, 0x49AD, 0x76EB, 0x772D, 0x79B2, 0x7ABA, // 78
        0x7B61, 0x7C1F, 0x7C57, 0x7D14, 0x7E26, 0x4000, 0x4BDA, 0x4BDA, 0x4C6A, 0x4BDA, 0x4F29, 0x4F58, // 84
        0x4F91, 0x41E7, 0x523F, 0x525F, 0x5346, 0x5421, 0x55C5, 0x57E4, 0x42A8, 0x5850, 0x588B, 0x5B12, // 90
        0x5BEC, 0x5D2E, 0x5EE2, 0x42F0, 0x433D, 0x6075, 0x6129, 0x61D6, 0x63EA, 0x6440, 0x671D, 0x676F, // 9C
        0x67E7, 0x68B5, 0x6943, 0x696F, 0x43A0, 0x6A39, 0x6AF3, 0x6D5A, 0x6DF3, 0x6E6C, 0x6E7E, 0x6F89, // A8
        0x702A, 0x7329, 0x469D, 0x4B24, 0x73A6, 0x743C, 0x7582, 0x75B9, 0x77F1, 0x77F1, 0x77F1, 0x7907, // B4
        0x4B35, 0x7962, 0x79DE, 0x79FB, 0x7A32, 0x7AB4, 0x7B51, 0x4B89, 0x7884, 0x78EA, 0x7945, 0x7ABD, // C0
        0x7D1D, 0x7DCF, 0x7400, 0x75CF, 0x75F8, 0x76DD, 0x76F7, 0x776C, 0x7821, 0x7E89, 0x7F27, 0x7F9A, // CC
        0x65D2, 0x49C4, 0x4BAC, 0x65FE, 0x6669, 0x6A94, 0x6ADF, 0x6CEA, 0x4C06, 0x6DDC, 0x4C5C, 0x6E28, // D8
        0x6EEA, 0x4D56, 0x6F5E, 0x7166, // E4
    };
    Machine m;
    const uint16_t table = m.address("object40_handler_table");
    EXPECT_EQ(table, 0x3B60);
    for (int id = 0; id < 0xE8; id++)
        EXPECT_EQ(m.word(uint16_t(table + 2 * id)), handlers[id]) << "id " << std::hex << id;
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

// Both loops walk the pages D0-DF alone: a tile map byte below them that
// looks like a live record is none. The frozen loop maps the bank of a
// bit-7 record's id as the other loop does.
TEST(ScriptedObjects, BothLoopsWalkOnlyTheObjectPages) {
    for (uint8_t freeze : {0x00, 0x02}) {
        SCOPED_TRACE(testing::Message() << "freeze_flags " << int(freeze));
        Machine m;
        handler(m, 0x08, 0x4000);
        handler(m, 0x09, 0x4BCE);
        m.write(0xCF40, {0x81, 0x00, 0, 0, 0});
        record(m, 0xD0, 0x81, 0x5E, 3);
        record(m, 0xDF, 0x81, 0x00, 3);
        m.write(0xCCA4, {freeze});
        m.map_game_bank(0x00);
        ASSERT_TRUE(m.run(kRun));
        EXPECT_EQ(pages_run(m), (V{0xD0, 0xDF}));
        const std::vector<gbx::Call> p = m.calls_of("probe");
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].rom_bank, 0x09) << "id 0x5E";
        EXPECT_EQ(p[0].hl(), 0x4BCE);
        EXPECT_EQ(p[1].rom_bank, 0x08);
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
