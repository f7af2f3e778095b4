// The progress level and tier from flags, the save variant and item 0x40,
// and the presence lists read at every level.
#include "script_driven_objects.h"

#include <algorithm>
#include <functional>

namespace {

using namespace sdo;

// A default Progress means variant 0, no flags and item 0x40 not owned. The value counts only when
// owned is true, so an owned item of value 0x00 is a different case from no item: the first gives
// level 2, the second level 0.
struct Progress {
    uint8_t variant = 0;
    std::vector<uint8_t> flags;
    bool owned = false;
    uint8_t value = 0;
};

// Flags are only added here and never cleared, so each case needs a fresh Machine; on a used one
// the flags of an earlier case would still decide the level.
void set_progress(Machine& m, const Progress& p) {
    m.ram(0xCC01, {p.variant});
    for (uint8_t f : p.flags) m.flag(f);
    if (p.owned) m.item(0x40, p.value);
    else gbx::set_item_value(m, 0x40, 0x55); // a value the query of an item not owned does not give
}

// A way to every level 0-10.
Progress reach(int level) {
    // Levels 6 to 9 share variant 1 and item value 0x06, and only the flag tells them apart: 0x1E,
    // 0x19, 0x1F or none. Any number outside 0-9 falls to the default and sets up level 10, so
    // callers must stay within 0-10.
    switch (level) {
    case 0: return {};
    case 1: return {0, {0x18}};
    case 2: return {0, {}, true, 0x01};
    case 3: return {0, {}, true, 0x02};
    case 4: return {0, {}, true, 0x1F};
    case 5: return {0, {}, true, 0x80};
    case 6: return {1, {0x1E}, true, 0x06};
    case 7: return {1, {0x19}, true, 0x06};
    case 8: return {1, {0x1F}, true, 0x06};
    case 9: return {1, {}, true, 0x06};
    default: return {0, {0x28}};
    }
}

TEST(Progress, LevelByFlagsVariantAndItem) {
    // The rows pin the order of the rules. By the item alone bit 7 comes before the bit count:
    // 0xF8 has five bits, as 0x1F has, yet gives 5 and not 4. In variant 1 the flags 0x1F, 0x19
    // and 0x1E are tried in that order, so the row with all three set gives 8.
    struct Case {
        const char* what;
        Progress p;
        uint8_t level;
    } cases[] = {
        {"flag 0x28 wins over everything", {1, {0x28, 0x1F, 0x18}, true, 0x80}, 10},
        {"no item", {}, 0},
        {"no item, flag 0x18", {0, {0x18}}, 1},
        {"value 0x01: one bit, none above bit 0", {0, {}, true, 0x01}, 2},
        {"value 0x02: highest bit 1", {0, {}, true, 0x02}, 3},
        {"value 0x1F: five bits", {0, {}, true, 0x1F}, 4},
        {"value 0x80: highest bit 7", {0, {}, true, 0x80}, 5},
        {"value 0x00 owned", {0, {}, true, 0x00}, 2},
        {"value 0x06: two bits, highest bit 2", {0, {}, true, 0x06}, 3},
        {"variant, flag 0x1F", {1, {0x1F, 0x19, 0x1E}, true, 0x06}, 8},
        {"variant, flag 0x19", {1, {0x19, 0x1E}, true, 0x06}, 7},
        {"variant, flag 0x1E", {1, {0x1E}, true, 0x06}, 6},
        {"variant, value 0x06, flag 0x23 clear", {1, {}, true, 0x06}, 9},
        {"variant, value 0x06, flag 0x23 set", {1, {0x23}, true, 0x06}, 3},
        {"variant, value 0x01 goes by the item alone", {1, {0x23}, true, 0x01}, 2},
        {"variant, value 0x1F goes by the item alone", {1, {}, true, 0x1F}, 4},
        {"variant, value 0xC0: bit 7 does not count there", {1, {0x23}, true, 0xC0}, 3},
        {"variant without the item", {1, {0x1F}}, 0},
        // Each value below is told apart by one bound or bit of the rules.
        {"variant, value 0x02: highest bit 1, flag 0x23 clear", {1, {}, true, 0x02}, 9},
        {"variant, value 0x0F: four bits", {1, {}, true, 0x0F}, 9},
        {"variant, value 0xF8: five bits, then bit 7 by the item alone", {1, {}, true, 0xF8}, 5},
        {"value 0x40: highest bit 6", {0, {}, true, 0x40}, 3},
        {"value 0x0F: four bits", {0, {}, true, 0x0F}, 3},
        {"value 0x10: highest bit 4", {0, {}, true, 0x10}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        set_progress(m, k.p);
        m.frame("func_08_57f8");
        EXPECT_EQ(m.translated()->b, k.level);
        // The callers go on using D as the page of the record, so the routine must hand it back
        // unchanged along with the level in B.
        EXPECT_EQ(m.translated()->d, kPage);
    }
}

TEST(Progress, TierByFlagsAndItemBits) {
    // The value 0x88 has both tested bits and 0x77 has every bit but those two, so the last row
    // shows that no other bit gives a tier. A is 7 only where bit 7 decides and 0 in the other
    // rows.
    struct Case {
        const char* what;
        Progress p;
        uint8_t tier, a;
    } cases[] = {
        {"flag 0x28", {0, {0x28, 0x1F}, true, 0x88}, 4, 0},
        {"flag 0x1F", {0, {0x1F}, true, 0x88}, 3, 0},
        {"no item", {}, 0, 0},
        {"bit 7 wins over bit 3", {0, {}, true, 0x88}, 2, 7},
        {"bit 3", {0, {}, true, 0x08}, 1, 0},
        {"neither", {0, {}, true, 0x77}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        set_progress(m, k.p);
        m.frame("func_08_5874");
        EXPECT_EQ(m.translated()->b, k.tier);
        EXPECT_EQ(m.translated()->a, k.a);
        EXPECT_TRUE(m.translated()->f_z);
    }
}

// Every list, every listed sub_id, every level: present exactly at the
// levels the list holds.
TEST(Progress, PresenceListsAtEveryLevel) {
    using Levels = std::vector<std::vector<int>>;
    const Levels every = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    // The outer index is the list number, the next one the sub_id, and the numbers are levels.
    // Within each list every level 0-10 stands under exactly one sub_id, so one of its objects is
    // present at any time. At level 9 in list 1, for example, that is sub_id 3. A changed row must
    // keep this split.
    const std::vector<Levels> lists = {
        {{0}, {1, 2, 3, 9}, {4}, {5}, {6, 7}, {8}, {10}},
        {{0, 1, 10}, {2}, {3}, {9}, {4}, {5, 6, 7, 8}},
        every,
        every,
        {{0, 1, 2}, {3}, {9}, {4, 5, 10}, {6, 7, 8}},
        {{0, 1}, {2, 3, 9, 4, 5, 10}, {6, 7}, {8}},
        every,
        {{0, 1, 2, 3, 9}, {4}, {5, 6, 7, 8}, {10}},
    };
    for (int level = 0; level <= 10; level++) {
        for (size_t list = 0; list < lists.size(); list++) {
            for (size_t sub = 0; sub < lists[list].size(); sub++) {
                SCOPED_TRACE("level " + std::to_string(level) + " list " + std::to_string(list) + " sub_id " +
                             std::to_string(sub));
                const std::vector<int>& at = lists[list][sub];
                bool want = std::find(at.begin(), at.end(), level) != at.end();
                Machine m;
                set_progress(m, reach(level));
                m.set_field(kSubId, {uint8_t(sub)});
                // The list number goes in B and the level comes back in B, while the sub_id is
                // read from the record at D.
                m.regs(0, uint8_t(list), 0, kPage, 0x41, 0, 0);
                gbx::Result r = m.call(m.address("func_08_57db"));
                ASSERT_TRUE(r.ok) << r.failure;
                // Carry is the answer and Z is set either way, so a caller can't tell present from
                // absent by Z.
                EXPECT_EQ(m.translated()->f_c, want);
                EXPECT_TRUE(m.translated()->f_z);
                EXPECT_EQ(m.translated()->b, level);
            }
        }
    }
}

TEST(Progress, SharedHandlerTests) {
    // Z tells whether the id is one the handler tests, and c has a meaning only then. Sub_id 6 of
    // id 0x37 lies past the six sub_ids of list 1 and gives B = 11, a number no real level has. In
    // the tier rows b is the tier: level 5 is reached with value 0x80, whose bit 7 gives tier 2.
    struct Case {
        const char* what;
        const char* entry;
        uint8_t id, sub_id;
        int level;          // reached before the test
        bool z, c;
        uint8_t b;
    } cases[] = {
        {"id 0x2D, list 0: sub_id 1 at level 1", "func_08_57b9", 0x2D, 1, 1, true, true, 1},
        {"id 0x2D: sub_id 0 not at level 1", "func_08_57b9", 0x2D, 0, 1, true, false, 1},
        {"id 0x37, list 1: sub_id 3 at level 9", "func_08_57b9", 0x37, 3, 9, true, true, 9},
        {"id 0x37 sub_id 6: level 11 without a test", "func_08_57b9", 0x37, 6, 0, true, true, 11},
        {"id 0x3C, list 2, at level 7", "func_08_57b9", 0x3C, 0, 7, true, true, 7},
        {"id 0x3D, list 3, at level 10", "func_08_57b9", 0x3D, 0, 10, true, true, 10},
        {"id 0x24 is not tested", "func_08_57b9", 0x24, 0, 3, false, false, 0},
        {"id 0x36: the tier", "func_08_5866", 0x36, 0, 5, true, false, 2},
        {"id 0x39: the tier", "func_08_5866", 0x39, 0, 10, true, false, 4},
        {"id 0x36: flag 0x28", "func_08_5866", 0x36, 0, 10, true, false, 4},
        {"id 0x2D: no tier", "func_08_5866", 0x2D, 0, 10, false, false, 0x77},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        set_progress(m, reach(k.level));
        m.record(k.id, k.sub_id);
        // The 0x77 in B is a marker. The row of id 0x2D without a tier expects it back, which
        // shows that B was left alone.
        m.regs(0, 0x77, 0, kPage, 0x5A, 0, 0); // E off the id: each test points it there itself
        gbx::Result r = m.call(m.address(k.entry));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.translated()->f_z, k.z);
        if (k.z) { EXPECT_EQ(m.translated()->f_c, k.c); }
        bool tier = std::string(k.entry) == "func_08_5866";
        // For an id that func_08_57b9 does not test, B is not compared, so the 0 in the row of id
        // 0x24 is only a filler.
        if (k.z || tier) { EXPECT_EQ(m.translated()->b, k.b); }
        if (!k.z && tier) { EXPECT_EQ(m.translated()->a, 0xFF); }
    }
}

// Ids 0x3C and 0x3D take lists 2 and 3, which hold every level.
TEST(Progress, SharedHandlerListsOfEveryLevel) {
    for (uint8_t id : {0x3C, 0x3D}) {
        for (int level = 0; level <= 10; level++) {
            SCOPED_TRACE(testing::Message() << "id " << int(id) << " level " << level);
            Machine m;
            set_progress(m, reach(level));
            m.record(id, 0);
            m.regs(0, 0x77, 0, kPage, 0x5A, 0, 0);
            gbx::Result r = m.call(m.address("func_08_57b9"));
            ASSERT_TRUE(r.ok) << r.failure;
            // Carry alone would also pass if the handler skipped the lists, so B is compared with
            // the level as well.
            EXPECT_TRUE(m.translated()->f_z);
            EXPECT_TRUE(m.translated()->f_c);
            EXPECT_EQ(m.translated()->b, level);
        }
    }
}

} // namespace
