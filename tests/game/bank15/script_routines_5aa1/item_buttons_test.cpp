// The lending of the two item buttons (5CB0) and their return (5CF7): the
// button items go to free entries of item_list and come back from the
// entries the two room bytes name; item 0x0C stands on both buttons.
#include <algorithm>

#include "routines_fixture.h"

namespace {

using namespace routines;

constexpr uint16_t kFirstEntry = 0xCFDF, kSecondEntry = 0xCFDE, kEquipped = 0xC6C5;

struct Lend {
    const char* what;
    uint8_t param;
    Bytes list;          // C680 on, 18 entries and what follows
    uint8_t second_entry_before;
    Bytes list_after;
    uint8_t first_entry, second_entry;
};

Bytes list_of(std::initializer_list<uint8_t> head, size_t n = 20) {
    Bytes b(n, 0);
    std::copy_n(head.begin(), std::min(n, head.size()), b.begin());
    return b;
}

// Buttons a and b, then the other 16 entries taken, but for entry `free`
// (2-17, or none); item_flags after them clear.
Bytes full_list(uint8_t a, uint8_t b, size_t free = 0) {
    Bytes l(20, 0x21);
    l[0] = a, l[1] = b, l[18] = 0, l[19] = 0;
    if (free) l[free] = 0;
    return l;
}

Bytes with(Bytes b, size_t at, uint8_t v) {
    b[at] = v;
    return b;
}

// Where the lend and the give-back may write in C000-DFFF: the list, the
// two record bytes, the status-bar flag and equipped_item.
void expect_written_only_the_list(const Bytes& before, const Bytes& after) {
    for (size_t i = 0; i < before.size(); i++) {
        const uint16_t at = uint16_t(0xC000 + i);
        const bool free = (at >= kItemList && at < kItemList + 18) || at == kFirstEntry || at == kSecondEntry ||
                          at == kHudRefresh || at == kEquipped;
        if (!free) {
            EXPECT_EQ(after[i], before[i]) << std::hex << "at " << at;
        }
    }
}

TEST(ItemButtons, Lend) {
    // No free entry after the buttons: they keep their items, the record
    // bytes name nothing, and nothing past the list is written.
    const Bytes full = full_list(0x03, 0x05), full_0c = full_list(0x0C, 0x0C), empty_first = full_list(0, 0x05);
    const Bytes last_free = full_list(0x03, 0x05, 17);
    const std::vector<Lend> cases = {
        {"two items to the first free entries", 0x06, list_of({3, 5, 7, 0, 0, 9}), 0x55,
         list_of({6, 0, 7, 3, 5, 9}), 0x83, 0x84},
        {"both nibbles", 0x5E, list_of({3, 4}), 0x55, list_of({0x0E, 0x05, 3, 4}), 0x82, 0x83},
        {"odd nibbles", 0x91, list_of({3, 4}), 0x55, list_of({0x01, 0x09, 3, 4}), 0x82, 0x83},
        {"item 0x0C is saved once, from the first button", 0x00, list_of({0x0C, 0x0C, 1}), 0x55,
         list_of({0, 0, 1, 0x0C}), 0x83, 0x55},
        {"0x0C on the second button alone is not saved", 0x00, list_of({2, 0x0C}), 0x55,
         list_of({0, 0, 2}), 0x82, 0x55},
        {"an empty first button: both saves take one entry", 0x00, list_of({0, 9, 4}), 0x55,
         list_of({0, 0, 4, 9}), 0x83, 0x83},
        {"both empty: both bytes name the first free entry", 0x00, list_of({0, 0}), 0x55,
         list_of({0, 0}), 0x82, 0x82},
        {"a full list", 0x06, full, 0x55, full, 0, 0},
        {"a full list keeps 0x0C on both buttons", 0x06, full_0c, 0x55, full_0c, 0, 0},
        {"a full list lends nothing to an empty first button", 0x06, empty_first, 0x55, empty_first, 0, 0},
        {"the last entry free: the second button keeps its item", 0x06, last_free, 0x55,
         with(with(last_free, 0, 0x06), 17, 0x03), 0x91, 0},
    };
    for (const Lend& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(kItemList, k.list);
        m.write(kSecondEntry, {k.second_entry_before});
        m.write(kFirstEntry, {0x66});
        m.write(kEquipped, {0x01});
        m.write(kHudRefresh, {0x02});
        m.run("func_15_5cb0", k.param);
        EXPECT_EQ(m.bytes(kItemList, 20), k.list_after);
        EXPECT_EQ(m.read(kFirstEntry), k.first_entry);
        EXPECT_EQ(m.read(kSecondEntry), k.second_entry);
        EXPECT_EQ(m.read(kEquipped), 0x41);
        EXPECT_EQ(m.read(kHudRefresh), 0xFF);
        EXPECT_EQ(m.read(0xFF8B), k.param);
    }
}

struct GiveBack {
    const char* what;
    Bytes list;
    uint8_t first_entry, second_entry;
    uint8_t equipped;
    Bytes list_after;
    uint8_t equipped_after;
};

TEST(ItemButtons, GiveBack) {
    const std::vector<GiveBack> cases = {
        {"both back, their entries freed", list_of({6, 0, 7, 3, 5, 9}), 0x83, 0x84, 0x41,
         list_of({3, 5, 7, 0, 0, 9}), 0x01},
        {"0x0C fills both buttons", list_of({6, 0, 0x0C}), 0x82, 0x00, 0x40, list_of({0x0C, 0x0C}), 0x00},
        {"0x0C from the second entry runs into the list", list_of({6, 8, 1, 0x0C, 7}), 0x82, 0x83, 0x40,
         list_of({1, 0x0C, 0x0C, 0, 7}), 0x00},
        {"one entry named twice: the second button gets the emptied entry", list_of({0, 0, 9}), 0x82, 0x82,
         0xC0, list_of({9, 0}), 0x80},
        {"0 names nothing: the buttons keep their items", list_of({6, 2, 4}), 0x00, 0x00, 0x40,
         list_of({6, 2, 4}), 0x00},
        {"equipped_item 0xFF stays", list_of({6, 0, 3}), 0x82, 0x00, 0xFF, list_of({3, 0}), 0xFF},
        {"the last entry, 0x91, is given back", with(list_of({6, 2}), 17, 7), 0x91, 0x00, 0x40, list_of({7, 2}),
         0x00},
        {"0x81 and 0x92 name no entry after the buttons", with(list_of({6, 2, 4}), 18, 0x33), 0x81, 0x92, 0x40,
         with(list_of({6, 2, 4}), 18, 0x33), 0x00},
    };
    for (const GiveBack& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(kItemList, k.list);
        m.write(kFirstEntry, {k.first_entry});
        m.write(kSecondEntry, {k.second_entry});
        m.write(kEquipped, {k.equipped});
        m.run(0x5CF7);
        EXPECT_EQ(m.bytes(kItemList, 20), k.list_after);
        EXPECT_EQ(m.read(kEquipped), k.equipped_after);
        EXPECT_EQ(m.read(kHudRefresh), 0xFF);
        EXPECT_EQ(m.read(kFirstEntry), k.first_entry);
        EXPECT_EQ(m.read(kSecondEntry), k.second_entry);
    }
}

// A lend on a full list and its give-back leave the list as it was, also
// with a record byte of an earlier user of room_vars that names an entry:
// the lend clears it, so the second button keeps its own item.
TEST(ItemButtons, FullListLendAndGiveBack) {
    for (const Bytes& list : {full_list(0x03, 0x05), full_list(0x0C, 0x0C)}) {
        SCOPED_TRACE(int(list[0]));
        Machine m;
        m.write(kItemList, list);
        m.write(kSecondEntry, {0x85});
        m.write(kEquipped, {0x01});
        const Bytes before = m.bytes(0xC000, 0x2000);
        m.run("func_15_5cb0", 0x06);
        expect_written_only_the_list(before, m.bytes(0xC000, 0x2000));
        m.run(0x5CF7);
        EXPECT_EQ(m.bytes(kItemList, 20), list);
        EXPECT_EQ(m.read(kEquipped), 0x01);
        expect_written_only_the_list(before, m.bytes(0xC000, 0x2000));
    }
}

// When the second button held 0x0C the lend leaves its record byte alone,
// and the give-back finds whatever an earlier user of room_vars left there:
// here 0x95, past the list, which names nothing, so the second button
// keeps the 0x0C the first record gave back.
TEST(ItemButtons, StaleSecondRecordByte) {
    Machine m;
    m.write(kItemList, list_of({0x0C, 0x0C, 4}, 0x18));
    m.write(0xC695, {0x37});
    m.write(kSecondEntry, {0x95});
    const Bytes before = m.bytes(0xC000, 0x2000);
    m.run("func_15_5cb0", 0x00);
    EXPECT_EQ(m.read(kFirstEntry), 0x83);
    EXPECT_EQ(m.read(kSecondEntry), 0x95);
    m.run(0x5CF7);
    EXPECT_EQ(m.bytes(kItemList, 4), (Bytes{0x0C, 0x0C, 4, 0}));
    expect_written_only_the_list(before, m.bytes(0xC000, 0x2000));
}

// From a script, as the minigame room uses them: E1 lends item 6 on the
// first button, E0 gives the buttons back, in one run of the script. The
// 0x0C that stood on the second button alone was not saved and is gone.
TEST(ItemButtons, LendAndGiveBackFromAScript) {
    Machine m;
    m.write(kItemList, list_of({3, 0x0C, 7}));
    m.write(kEquipped, {0x02});
    m.put_rom(0x0B, 0x7F00, {0xE1, 0xB0, 0x5C, 0x06, 0xE0, 0xF7, 0x5C, 0x00});
    m.map_game_bank(0x08);
    m.sp(0xFFF0);
    m.watch("func_15_5cdf");
    m.regs(0, 0, 0, kPage, 0x41, 0x7F, 0x00);
    gbx::Result r = m.call(0x24D2);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.calls_of("func_15_5cdf").size(), 1u);
    EXPECT_EQ(m.bytes(kItemList, 4), (Bytes{3, 0, 7, 0}));
    EXPECT_EQ(m.hl(), 0x7F07);  // on the end byte
    EXPECT_EQ(m.read(kEquipped), 0x02);
    EXPECT_EQ(m.shadow_bank(), 0x08);
}

}  // namespace
