// The placement loader: the room's list found by group and room, the area
// gates and the skip that steps over commands by their lengths alone, the
// sub-list calls with their condition on the second character, and the
// room-flag kinds. Kinds 1 and 2 leave class-0x40 records that show which
// commands ran, in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "placement.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kEnemyCount = 0xCC30, kRoomVars = 0xCFC0, kScratch = 0xCEC0, kMapGroup = 0xCC49,
                   kRoomIndex = 0xCC4C, kAreaVariant = 0xCC4E, kSecondState = 0xCC9F, kDirection = 0xCD02;
// Sub-lists in another page than the list, so that a sub-list's address is
// its own and not the caller's page.
constexpr uint16_t kList = 0x4100, kSubA = 0x4080, kSubB = 0x40C0;

class Machine : public placement::Machine {
public:
    Machine() {
        for (uint16_t page = 0xD0; page <= 0xDF; ++page) write(uint16_t(page << 8 | 0x40), Bytes(0x40, 0));
    }
    void list(uint16_t address, const Bytes& bytes) { put_rom(0x11, address, bytes); }
    // The ids of the class-0x40 records made, in the order they were made.
    Bytes made() const {
        Bytes ids;
        for (uint16_t page = 0xD2; page <= 0xDF; ++page)
            if (read(uint16_t(page << 8 | 0x40))) ids.push_back(read(uint16_t(page << 8 | 0x41)));
        return ids;
    }
};

uint8_t lo(uint16_t a) { return uint8_t(a); }
uint8_t hi(uint16_t a) { return uint8_t(a >> 8); }

// The room's list by map group (groups sharing room flags share a table)
// and by room index, doubled beyond eight bits; the entry's resets.
TEST(PlacementLoader, RoomEntryFindsTheRoomsList) {
    const uint16_t tables[4] = {0x5B4B, 0x5D4B, 0x5F4B, 0x614B};
    const int table_of_group[8] = {0, 1, 1, 1, 2, 3, 2, 3};
    for (uint8_t room : {uint8_t(0x00), uint8_t(0x9A)}) {
        for (int group = 0; group < 8; ++group) {
            SCOPED_TRACE(testing::Message() << "group " << group << " room " << int(room));
            Machine m;
            for (int t = 0; t < 4; ++t) {
                const uint16_t l = uint16_t(kList + 0x10 * t);
                m.list(l, {0xF2, uint8_t(0x10 + t), 0x04, 0x48, 0x58, 0xFF});
                m.list(uint16_t(tables[t] + 2 * room), {lo(l), hi(l)});
                m.list(uint16_t(tables[t] + 2 * (room ^ 1)), {lo(kSubA), hi(kSubA)});
            }
            m.list(kSubA, {0xF1, 0x77, 0x00, 0xFF});
            m.write(kMapGroup, {uint8_t(group)});
            m.write(kRoomIndex, {room});
            m.write(kEnemyCount, {5});
            m.write(kRoomVars, {9, 8});
            m.write(kScratch, Bytes(0x21, 0xA5));
            m.watch("func_30de");
            m.watch("func_30ed");
            m.map_game_bank(0x11);
            const auto r = m.call(0x58B5);
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_EQ(m.made(), Bytes({uint8_t(0x10 + table_of_group[group])}));
            EXPECT_EQ(m.read(0xD24B), 0x48);
            EXPECT_EQ(m.read(0xD24D), 0x58);
            EXPECT_EQ(m.read(kEnemyCount), 0);
            EXPECT_EQ(m.bytes(kRoomVars, 2), Bytes({0, 8}));
            EXPECT_EQ(m.bytes(kScratch, 0x20), Bytes(0x20, 0));
            EXPECT_EQ(m.read(kScratch + 0x20), 0xA5);
            EXPECT_EQ(m.calls_of("func_30de").size(), 1u);
            EXPECT_EQ(m.calls_of("func_30ed").size(), 1u);
            EXPECT_EQ(m.translated()->a, 0xFF);
            EXPECT_TRUE(m.translated()->f_z);
        }
    }
}

// Gates per area variant: a failing gate steps over kinds 1, 3, 7 and 8 by
// their lengths, stopping at the next gate, at a sub-list's end, or at the
// list's end, which ends the whole run at once.
TEST(PlacementLoader, AreaGates) {
    const struct {
        uint8_t variant;
        Bytes made;
    } cases[] = {
        {0, {0x1F, 0x31, 0x2F}},
        {1, {0x1F, 0x30, 0x2F}},
        {2, {0x1F, 0x31, 0x2F}},
        {3, {0x3F}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.variant));
        Machine m;
        m.list(kList, {0xF0, 0x07, 0xF1, 0x1F, 0x04, 0xF3, lo(kSubA), hi(kSubA), 0xF1, 0x2F, 0x00,
                       0xF0, 0x08, 0xF1, 0x3F, 0x00, 0xFF});
        m.list(kSubA, {0xF0, 0x02, 0xF1, 0x30, 0x00, 0xF8, 0x10, 0x00, 0x46, 0xF0, 0x05, 0xF1, 0x31, 0x00,
                       0xF7, 0x00, 0x05, 0x00, 0x38, 0x58, 0xFE});
        m.write(kAreaVariant, {k.variant});
        m.run_list(kList);
        EXPECT_EQ(m.made(), k.made);
    }
}

// The skip steps over one record of a kind without looking at it: a kind-7
// command with no records swallows the four bytes after it, here a kind-1
// command and half of a gate open to every variant.
TEST(PlacementLoader, SkipTakesOneRecordUnseen) {
    for (uint8_t variant : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(variant));
        Machine m;
        m.list(kList, {0xF0, 0x01, 0xF7, 0x00, 0xF1, 0x44, 0x00, 0xF0, 0x0F, 0xF1, 0x45, 0x00, 0xFF});
        m.write(kAreaVariant, {variant});
        m.run_list(kList);
        EXPECT_EQ(m.made(), variant == 0 ? Bytes({0x44, 0x45}) : Bytes());
    }
}

// Every kind's header and records are stepped over by their lengths; a
// record's later bytes may have bit 7 set, and a further record is known
// by bit 7 of its first byte alone (0x4C has bit 6 set).
TEST(PlacementLoader, SkipOverEveryKind) {
    Machine m;
    constexpr uint16_t kSub = 0x4041;
    m.list(kList, {0xF0, 0x02, 0xF4, lo(kSub), hi(kSub), 0xF5, 0x81, 0x40, 0xF6, 0x20, 0x18, 0x00,
                   0xF9, 0x01, 0x2C, 0x00, 0x40, 0xC8, 0x58, 0xF2, 0x1F, 0x84, 0x88, 0x98, 0x4C, 0x02, 0x30, 0x40,
                   0xF8, 0x10, 0x80, 0x86, 0xF0, 0x0F, 0xF1, 0x60, 0x00, 0xFF});
    m.list(kSub, {0xF1, 0x41, 0x00, 0xFE});
    m.list(0x4081, {0xF1, 0x42, 0x00, 0xFE});
    m.run_list(kList);
    EXPECT_EQ(m.made(), Bytes({0x60}));
}

// Only the low nibble names the kind: after a sub-list returns, 58 88 are
// two kind-8 commands with no records, and the list goes on behind them.
// The sub-list ends right behind an open gate, which leaves A its bit.
TEST(PlacementLoader, SubListReturnAndLowNibbleKinds) {
    Machine m;
    m.list(kList, {0xF3, lo(kSubA), hi(kSubA), 0x58, 0x88, 0xF1, 0x51, 0x00, 0xFF});
    m.list(kSubA, {0xF1, 0x50, 0x00, 0xF0, 0x0F, 0xFE});
    m.run_list(kList);
    EXPECT_EQ(m.made(), Bytes({0x50, 0x51}));
}

// The sub-list condition: a second character just brought in skips every
// sub-list and stays; one that came along skips the first sub-list only
// when it came from the edge it left by, and is forgotten either way. The
// first call's word lies at 0x4400: an even page and a low byte of 0, and
// C is 0, so a result taken from any of them instead of a set page shows.
TEST(PlacementLoader, SubListsAndTheSecondCharacter) {
    constexpr uint16_t kAtPage = 0x43FF;
    const struct {
        uint8_t state, direction;
        Bytes made;
        uint8_t state_after;
    } cases[] = {
        {0x00, 0, {0x41, 0x42, 0x40}, 0x00},
        {0x81, 0, {0x41, 0x42, 0x40}, 0x00},
        {0x01, 0, {0x40}, 0x01},
        {0x02, 3, {0x40}, 0x02},
        {0x80, 0, {0x42, 0x40}, 0x00},
        {0x80, 2, {0x41, 0x42, 0x40}, 0x00},
        {0x86, 2, {0x42, 0x40}, 0x00},
        {0x83, 1, {0x41, 0x42, 0x40}, 0x00},
        {0x81, 1, {0x42, 0x40}, 0x00},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.state) << " " << int(k.direction));
        Machine m;
        m.list(kAtPage, {0xF3, lo(kSubA), hi(kSubA), 0xF3, lo(kSubB), hi(kSubB), 0xF1, 0x40, 0x00, 0xFF});
        m.list(kSubA, {0xF1, 0x41, 0x00, 0xFE});
        m.list(kSubB, {0xF1, 0x42, 0x00, 0xFE});
        m.write(kSecondState, {k.state});
        m.write(kDirection, {k.direction});
        m.run_list(kAtPage);
        EXPECT_EQ(m.made(), k.made);
        EXPECT_EQ(m.read(kSecondState), k.state_after);
    }
}

// Kind 4 calls while bit 7 of the room's flag byte is clear, kind 5 while
// it is set; neither reads the flag once the condition has said skip. Kind
// 3 calls whatever the flag.
TEST(PlacementLoader, RoomFlagKinds) {
    constexpr uint16_t kSubC = 0x4060;
    const struct {
        uint8_t flags, state;
        Bytes made;
        size_t flag_reads;
    } cases[] = {
        {0x00, 0, {0x43, 0x41, 0x40}, 2},
        {0x7F, 0, {0x43, 0x41, 0x40}, 2},
        {0x80, 0, {0x43, 0x42, 0x40}, 2},
        {0xFF, 1, {0x40}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.flags) << " " << int(k.state));
        Machine m;
        m.watch("func_1956");
        m.list(kList, {0xF3, lo(kSubC), hi(kSubC), 0xF4, lo(kSubA), hi(kSubA), 0xF5, lo(kSubB), hi(kSubB),
                       0xF1, 0x40, 0x00, 0xFF});
        m.list(kSubA, {0xF1, 0x41, 0x00, 0xFE});
        m.list(kSubB, {0xF1, 0x42, 0x00, 0xFE});
        m.list(kSubC, {0xF1, 0x43, 0x00, 0xFE});
        m.write(0xC700, Bytes(0x400, k.flags));
        m.write(kSecondState, {k.state});
        m.run_list(kList);
        EXPECT_EQ(m.made(), k.made);
        EXPECT_EQ(m.calls_of("func_1956").size(), k.flag_reads);
    }
}

// Lists outside the format: kinds 10-15 (also an FE where a sub-list
// returns) are one byte that makes nothing, in a run as in a skip; an FF
// inside a sub-list, read or met by a skip, ends the whole run; an FE in
// the top-level list ends it too. In a skip, the byte after a kind without
// records is the next command whatever its bit 7. None of them jumps past the kind table
// or returns into the list's bytes. A list in page 0x40 leaves return
// positions there, still above every return address of the home bank.
TEST(PlacementLoader, ListsOutsideTheFormat) {
    const struct {
        const char* what;
        uint16_t at;
        Bytes list;
        uint16_t sub_at;
        Bytes sub;
        uint8_t variant;
        Bytes made;
    } cases[] = {
        {"kind 10", kList, {0xF1, 0x10, 0x00, 0xFA, 0xF1, 0x11, 0x00, 0xFF}, 0, {}, 0, {0x10, 0x11}},
        {"kind 15 with a clear high nibble", kList, {0x0F, 0xF1, 0x11, 0x00, 0xFF}, 0, {}, 0, {0x11}},
        {"FE where the sub-list returns", kList, {0xF3, lo(kSubA), hi(kSubA), 0xFE, 0xF1, 0x12, 0x00, 0xFF},
         kSubA, {0xF1, 0x11, 0x00, 0xFE}, 0, {0x11, 0x12}},
        {"FF inside a sub-list", kList, {0xF3, lo(kSubA), hi(kSubA), 0xF1, 0x12, 0x00, 0xFF},
         kSubA, {0xF1, 0x11, 0x00, 0xFF}, 0, {0x11}},
        {"FF met by a skip inside a sub-list", kList, {0xF3, lo(kSubA), hi(kSubA), 0xF1, 0x12, 0x00, 0xFF},
         kSubA, {0xF1, 0x11, 0x00, 0xF0, 0x02, 0xF1, 0x13, 0x00, 0xFF}, 0, {0x11}},
        {"FE in the top-level list", kList, {0xF1, 0x11, 0x00, 0xFE, 0xF1, 0x12, 0x00, 0xFF}, 0, {}, 0, {0x11}},
        {"a sub-list's FE back into page 0x40", kSubB, {0xF3, lo(kList), hi(kList), 0xF1, 0x12, 0x00, 0xFF},
         kList, {0xF1, 0x11, 0x00, 0xFE}, 0, {0x11, 0x12}},
        {"FF inside a sub-list called from page 0x40", kSubB, {0xF3, lo(kList), hi(kList), 0xF1, 0x12, 0x00, 0xFF},
         kList, {0xF1, 0x11, 0x00, 0xFF, 0xF1, 0x13, 0x00, 0xFE}, 0, {0x11}},
        {"kind 11 in a skipped stretch", kList, {0xF0, 0x01, 0xFB, 0xF1, 0x14, 0x00, 0xF0, 0x0F, 0xF1, 0x15, 0x00, 0xFF},
         0, {}, 1, {0x15}},
        {"kind 13 in a skipped stretch", kList, {0xF0, 0x01, 0xFD, 0xF1, 0x14, 0x00, 0xF0, 0x0F, 0xF1, 0x15, 0x00, 0xFF},
         0, {}, 1, {0x15}},
        {"a second record in a skipped run", kList, {0xF0, 0x01, 0xF1, 0x10, 0x00, 0x11, 0x00, 0xF0, 0x0F, 0xF1, 0x15, 0x00, 0xFF},
         0, {}, 1, {0x15}},
        // A kind without records followed by a byte with bit 7 clear: that
        // byte is the skip's next command.
        {"kind 15 before a clear bit 7 in a skipped stretch", kList, {0xF0, 0x01, 0x0F, 0x0F, 0xF0, 0x0F, 0xF1, 0x15, 0x00, 0xFF},
         0, {}, 1, {0x15}},
        {"kind 11 before kind 5 in a skipped stretch", kList,
         {0xF0, 0x01, 0xFB, 0x05, 0x11, 0x22, 0xF0, 0x0F, 0xF1, 0x15, 0x00, 0xFF}, 0, {}, 1, {0x15}},
        {"kind 10 before kind 10 in a skipped stretch", kList, {0xF0, 0x01, 0xFA, 0x3A, 0xF0, 0x0F, 0xF1, 0x15, 0x00, 0xFF},
         0, {}, 1, {0x15}},
        {"kind 3 before a clear bit 7 in a skipped stretch", kList,
         {0xF0, 0x01, 0xF3, lo(kSubA), hi(kSubA), 0x0A, 0xF0, 0x0F, 0xF1, 0x15, 0x00, 0xFF}, 0, {}, 1, {0x15}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.list(k.at, k.list);
        if (!k.sub.empty()) m.list(k.sub_at, k.sub);
        m.write(kAreaVariant, {k.variant});
        m.run_list(k.at);
        EXPECT_EQ(m.made(), k.made);
        EXPECT_EQ(m.translated()->sp, 0xFFF0);
    }
    // The runner called directly: an FE in the top-level list takes the
    // caller's return address back and returns with A = 0xFF and Z, as FF.
    Machine m;
    m.list(kList, {0xF1, 0x11, 0x00, 0xFE, 0xF1, 0x12, 0x00, 0xFF});
    m.map_game_bank(0x11);
    m.regs(0, 0, 0, hi(kList), lo(kList), 0, 0);
    const auto r = m.call(0x58DF);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.made(), Bytes({0x11}));
    EXPECT_EQ(m.translated()->a, 0xFF);
    EXPECT_TRUE(m.translated()->f_z);
}

// The kind table and the per-kind skip lengths whole, header length then
// record length for each of the 16 kinds. Kinds 10-15 are one byte, as the
// runner takes them.
TEST(PlacementLoader, KindAndSkipTables) {
    const uint16_t handlers[10] = {0x5927, 0x595C, 0x5974, 0x59BD, 0x59C4,
                                   0x59D2, 0x59E0, 0x5A37, 0x5A7D, 0x5A9E};
    const Bytes skip = {2, 0, 1, 2, 1, 4, 3, 0, 3, 0, 3, 0, 2, 2, 2, 4,
                        1, 3, 1, 6, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    Machine m;
    m.map_game_bank(0x11);
    for (int kind = 0; kind < 10; ++kind)
        EXPECT_EQ(m.word(uint16_t(0x58ED + 2 * kind)), handlers[kind]) << "kind " << kind;
    EXPECT_EQ(m.bytes(0x5907, skip.size()), skip);
}

} // namespace
