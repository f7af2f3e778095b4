// Id 0x6B: the sub-id table and the tails its members share (the room's
// item, the record's script to its end, the wait count-down, the scene end).
#include "tests/game/bank09/scenes/bank09_scenes.h"

#include <algorithm>
#include <map>

namespace {

using namespace b09;

constexpr uint16_t kTargets[39] = {
    0x6140, 0x6161, 0x6196, 0x61E0, 0x626E, 0x62A2, 0x62A8, 0x62CF,
    0x6333, 0x6345, 0x6381, 0x639E, 0x63DF, 0x640D, 0x6427, 0x648B,
    0x6491, 0x64BC, 0x6518, 0x6545, 0x6559, 0x657C, 0x658C, 0x65AF,
    0x65F5, 0x6608, 0x660E, 0x6614, 0x6644, 0x6653, 0x6677, 0x66AA,
    0x66B0, 0x66B6, 0x66E1, 0x66EF, 0x673E, 0x674E, 0x6776,
};

// The table is 39 words, ends where sub-id 0's code starts, and every word
// leads where the dispatch lands: a stub at each target (but the real item
// maker of sub-id 0x0A) reports its sub-id in A and DE as it found it.
TEST(RoomMechanisms, SubIdTableReachesEveryMember) {
    {
        Machine m;
        EXPECT_EQ(m.address("room_mechanism_table"), 0x60F2);
        for (int i = 0; i < 39; i++)
            EXPECT_EQ(m.word(uint16_t(0x60F2 + 2 * i)), kTargets[i]) << "sub_id " << i;
        EXPECT_EQ(0x60F2 + 2 * 39, 0x6140);
    }
    const std::map<uint16_t, std::string> built = {
        {0x6140, "func_09_6140"}, {0x6161, "func_09_6161"}, {0x626E, "func_09_626e"},
        {0x62A2, "func_09_62a2"}, {0x6381, "func_09_6381"}, {0x63DF, "func_09_63df"},
        {0x640D, "func_09_640d"}, {0x62A8, "func_09_62a8"}, {0x62CF, "func_09_62cf"},
        {0x6333, "func_09_6333"}, {0x6345, "func_09_6345"}, {0x639E, "func_09_639e"},
        {0x648B, "func_09_648b"}, {0x65F5, "func_09_65f5"}, {0x6608, "func_09_6608"},
        {0x660E, "func_09_660e"}, {0x66AA, "func_09_66aa"}, {0x66B0, "func_09_66b0"},
        {0x66E1, "func_09_66e1"}, {0x6427, "func_09_6427"}, {0x66B6, "func_09_66b6"},
        {0x6491, "func_09_6491"}, {0x658C, "func_09_658c"}, {0x6614, "func_09_6614"},
        {0x6644, "func_09_6644"}, {0x6518, "func_09_6518"}, {0x6545, "func_09_6545"},
        {0x657C, "func_09_657c"}, {0x6677, "func_09_6677"}, {0x6653, "func_09_6653"},
        {0x66EF, "func_09_66ef"}, {0x673E, "func_09_673e"}, {0x674E, "func_09_674e"},
        {0x6776, "func_09_6776"}, {0x64BC, "func_09_64bc"}, {0x6559, "func_09_6559"},
        {0x65AF, "func_09_65af"}, {0x6196, "func_09_6196"}, {0x61E0, "func_09_61e0"},
    };
    for (const auto& [target, name] : built) {
        Machine m;
        for (uint16_t script : {0x6665, 0x66AA, 0x66A5}) m.put_script(script, {0x00});
        m.watch(name);
        m.set_field(kId, {0x6B, uint8_t(std::find(kTargets, kTargets + 39, target) - kTargets)});
        m.frame("func_09_60ee");
        ASSERT_FALSE(m.calls_of(name).empty()) << name;
        EXPECT_EQ(m.calls_of(name)[0].e, 0x42) << name;
    }
    for (int sub = 0; sub < 39; sub++) {
        if (built.count(kTargets[sub])) continue;
        Machine m;
        m.put_rom(0x09, kTargets[sub], {0x3E, uint8_t(0x80 | sub), 0xC9}); // ld a, n; ret
        m.allow_fallback(0x09, kTargets[sub], uint16_t(kTargets[sub] + 2));
        m.set_field(kId, {0x6B, uint8_t(sub)});
        m.frame("func_09_60ee");
        EXPECT_EQ(m.translated()->a, 0x80 | sub) << "sub_id " << sub;
        EXPECT_EQ(m.de(), kRecord + kSubId) << "sub_id " << sub;
        EXPECT_EQ(m.shadow_bank(), 0x09);
    }
}

// A sub_id past the end of its handler's jump table (none is ever placed)
// does nothing: no word after a table is jumped through, and the handler
// returns at once, from its dispatch, with no byte of work RAM changed (a
// jump into RAM may come back unchanged too, but only after running it).
TEST(RoomMechanisms, SubIdsPastTheTablesDoNothing) {
    struct Case {
        const char* entry;
        uint8_t id, entries;
    } cases[] = {
        {"func_09_60ee", 0x6B, 0x27},
        {"func_09_6785", 0x6C, 2},
        {"func_09_678d", 0x6D, 3},
        {"func_09_7d14", 0x87, 3},
    };
    for (const Case& k : cases) {
        for (int sub : {int(k.entries), k.entries + 1, 0x7F, 0x80 + k.entries, 0xFF}) {
            SCOPED_TRACE(testing::Message() << k.entry << " " << sub);
            Machine m;
            m.room_flag_byte(0x00);
            m.set_field(kId, {k.id, uint8_t(sub)});
            const std::vector<uint8_t> before = m.wram(1, 0xC000, 0x2000);
            const gbx::Result r = m.frame(k.entry);
            EXPECT_LT(r.steps, 40u) << "back from the dispatch at once";
            EXPECT_EQ(m.wram(1, 0xC000, 0x2000), before);
        }
    }
}

// The RST 00 drops bit 7: a sub_id from 0x80 on reaches the row of its low
// seven bits.
TEST(RoomMechanisms, SubIdsWithBitSevenReachTheRowOfTheirLowBits) {
    struct Case {
        const char* entry;
        uint8_t id, sub_id;
        const char* row;
    } cases[] = {
        {"func_09_60ee", 0x6B, 0x80, "func_09_6140"},
        {"func_09_60ee", 0x6B, 0xA6, "func_09_6776"},
        {"func_09_6785", 0x6C, 0x81, "func_09_6871"},
        {"func_09_678d", 0x6D, 0x80, "func_09_693d"},
        {"func_09_7d14", 0x87, 0x82, "progress_start_2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.entry << " " << int(k.sub_id));
        Machine m;
        m.room_flag_byte(0x00);
        m.watch(k.row);
        m.set_field(kId, {k.id, k.sub_id});
        m.frame(k.entry);
        EXPECT_FALSE(m.calls_of(k.row).empty());
    }
}

// Sub-id 0x0A puts item 0x2B down once: not when the room says it was
// taken, not when no record is free; the record goes in every case.
TEST(RoomMechanisms, RoomItemMadeOnceOrLost) {
    struct Case {
        const char* what;
        uint8_t room_flags;
        bool all_full;
        bool made;
    } cases[] = {
        {"item still there", 0x00, false, true},
        {"other room bits", 0xDF, false, true},
        {"item taken", 0x20, false, false},
        {"no record free", 0x00, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.room_flag_byte(k.room_flags);
        m.fill_records(k.all_full ? 0 : 0xD7);
        m.set_field(kId, {0x6B, 0x0A, 0x05});
        m.set_field(kY, {0x38, 0x00, 0x58, 0x00, 0xFC});
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
        for (int page = 0xD2; page <= 0xDF; page++)
            if (page != kPage && page != 0xD7) {
                EXPECT_EQ(m.field_of(uint16_t(page << 8 | 0x40), 0x01), 0x77) << page;
            }
        if (k.made) {
            EXPECT_EQ(m.wram(1, 0xD740, 4), (std::vector<uint8_t>{0x01, 0x60, 0x2B, 0x00}));
            EXPECT_EQ(m.field_of(0xD740, kY), 0x38);
            EXPECT_EQ(m.field_of(0xD740, kX), 0x58);
            EXPECT_EQ(m.field_of(0xD740, kZ), 0xFC);
        } else if (!k.all_full) {
            EXPECT_TRUE(m.empty(0xD740));
        }
    }
}

// The maker alone: NZ either way, HL = the new record's speed field or
// 0xE040, BC kept; the lowest free page is taken.
TEST(RoomMechanisms, ItemMakerResults) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "all in use" : "D2 free");
        Machine m;
        m.fill_records(full ? 0 : 0xD2);
        m.set_field(kY, {0x44, 0x00, 0x66, 0x00, 0x00});
        m.regs(0x00, 0x31, 0x07, kPage, 0x41, 0x00, 0x00);
        m.call(m.address("func_09_6391"));
        EXPECT_FALSE(m.translated()->f_z);
        EXPECT_EQ(m.bc(), 0x3107);
        EXPECT_FALSE(m.deleted());
        if (full) {
            EXPECT_EQ(m.hl(), 0xE040);
        } else {
            EXPECT_EQ(m.hl(), 0xD250);
            EXPECT_EQ(m.wram(1, 0xD240, 4), (std::vector<uint8_t>{0x01, 0x60, 0x31, 0x07}));
            EXPECT_EQ(m.field_of(0xD240, kY), 0x44);
            EXPECT_EQ(m.field_of(0xD240, kX), 0x66);
        }
    }
}

// The sub-id-0x2D maker keeps its record while none is free and goes the
// frame one is.
TEST(RoomMechanisms, MarkedItemMakerRetriesUntilARecordIsFree) {
    Machine m;
    m.fill_records();
    m.set_field(kY, {0x50, 0x00, 0x30, 0x00, 0x00});
    m.regs(0x00, 0x81, 0x02, kPage, 0x41, 0x00, 0x00);
    m.call(m.address("func_09_641d"));
    EXPECT_FALSE(m.translated()->f_z);
    EXPECT_FALSE(m.deleted());

    m.ram(0xDC40, std::vector<uint8_t>(0x40, 0));
    m.regs(0x00, 0x81, 0x02, kPage, 0x41, 0x00, 0x00);
    m.call(m.address("func_09_641d"));
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.wram(1, 0xDC40, 4), (std::vector<uint8_t>{0x01, 0x60, 0x2D, 0x02}));
    EXPECT_EQ(m.field_of(0xDC40, kLocal38), 0xC1);
    EXPECT_EQ(m.field_of(0xDC40, kY), 0x50);
    EXPECT_EQ(m.field_of(0xDC40, kX), 0x30);
}

// The wait: Z when the counter was 0 (left at 0) or reaches 0 now; HL is
// the counter, A its value before.
TEST(RoomMechanisms, WaitCountDown) {
    struct Case {
        uint8_t before, after;
        bool z;
    } cases[] = {{0x00, 0x00, true}, {0x01, 0x00, true}, {0x02, 0x01, false}, {0xFF, 0xFE, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.before));
        Machine m;
        m.set_field(kCounter, {k.before});
        m.regs(0x00, 0x00, 0x00, kPage, 0x41, 0x00, 0x00);
        m.call(m.address("func_09_621c"));
        EXPECT_EQ(m.field(kCounter), k.after);
        EXPECT_EQ(bool(m.translated()->f_z), k.z);
        EXPECT_EQ(m.translated()->a, k.before);
        EXPECT_EQ(m.hl(), kRecord + kCounter);
    }
}

// The script to its end: kept while it waits, gone the frame its end byte
// is reached.
TEST(RoomMechanisms, ScriptRunsToItsEnd) {
    Machine m;
    m.put_script(0x7000, {0xF0, 0x00}); // wait 1 frame, end
    m.set_field(kPointer, {0x00, 0x70});
    m.regs(0x00, 0x00, 0x00, kPage, 0x41, 0x00, 0x00);
    int frames = 0;
    while (!m.deleted() && frames < 6) {
        m.frame("func_09_618f");
        frames++;
    }
    EXPECT_TRUE(m.deleted());
    EXPECT_GT(frames, 1);

    Machine ended;
    ended.put_script(0x7000, {0x00});
    ended.set_field(kPointer, {0x00, 0x70});
    ended.frame("func_09_618f");
    EXPECT_TRUE(ended.deleted());
}

// The scene ends: at 61C7 the music is asked back, at 61CC not; both free
// the player, queue 0xF1 then 0x4D, and delete the record. 633D is the
// sound alone.
TEST(RoomMechanisms, SceneEnds) {
    struct Case {
        const char* entry;
        bool music;
        std::vector<uint8_t> sounds;
        bool frees;
    } cases[] = {
        {"func_09_61c7", true, {0xF1, 0x4D}, true},
        {"func_09_61c7.quiet", false, {0xF1, 0x4D}, true},
        {"func_09_633d", false, {0x4D}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        Machine m;
        m.ram(0xCC51, {0x12});
        m.ram(0xCC02, {0x01});
        m.ram(0xCCA4, {0xFF});
        m.frame(k.entry);
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCC51), k.music ? 0xFF : 0x12);
        EXPECT_EQ(m.byte(0xCC02), k.frees ? 0x00 : 0x01);
        EXPECT_EQ(m.byte(0xCCA4), k.frees ? 0x00 : 0xFF);
        EXPECT_EQ(m.sounds_since(0xA0), k.sounds);
    }
}

} // namespace
