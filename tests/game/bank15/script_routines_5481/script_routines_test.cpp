// The section event scripts' routines from 5481 to 5600: the waiting cell
// object, the tile pattern, the tile-row family, the objects made when
// another room is flagged, the other rooms' flag bits, the event selector,
// the neighbouring room's release, the room change, the random tile with its
// creature, the tiles under the caller and the linked room's item object.
// The caller is the class-0x40 record of page D3.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "bank15_image.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Changes = std::map<uint16_t, uint8_t>;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kCaller = 0xD340;
constexpr uint16_t kRoomEventBits = 0xCCBA, kRoomVars1 = 0xCFC1, kRoomVars16 = 0xCFD0;
constexpr uint16_t kFrameTick = 0xCC00, kEnemyCount = 0xCC30, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C;
constexpr uint16_t kSectionPage = 0xCC59, kExitDirection = 0xCCBF, kWarp = 0xCC63;
constexpr uint16_t kRingIndices = 0xCCF5, kTileMap = 0xCF00;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_game_bank(0x15);
        map_wram_bank(1);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(3, 0xD000, Bytes(0x1000, 0));
        write(0xFFAC, {0x40});      // active_object_class
        write(0xFFAD, {kPage});     // active_object_page
        write(0xFFB3, {0xA0});      // sound_queue_write_index at the ring's start
        write(uint16_t(kCaller), {1, 0x20});
        regs(0x5A, 0x3C, 0x7E, kPage, 0x41, 0x99, 0x66);   // nothing is taken from A-C, H, L
        watch("func_0c74");
    }
    void run(const std::string& entry) { run_at(address(entry)); }
    void run_interpreted(uint16_t entry, uint16_t first, uint16_t last) {
        allow_fallback(0x15, first, last);
        run_at(entry);
    }
    // The bytes of C000-DFFF (WRAM banks 0 and 1) the last run changed, the
    // sound request ring left out (the watched calls show the sounds).
    Changes changed() const {
        Changes out;
        const Bytes now = ram();
        for (size_t k = 0; k < now.size(); k++) {
            const uint16_t at = uint16_t(0xC000 + k);
            if (now[k] != before_[k] && (at < 0xC0A0 || at > 0xC0AF)) out[at] = now[k];
        }
        return out;
    }
    // Every record of a class in use, from its first page on.
    void fill_class(uint8_t offset, uint8_t first_page) {
        for (int page = first_page; page <= 0xDF; page++) write(uint16_t(page << 8 | offset), {1});
    }
    Bytes record(uint16_t at) const { return bytes(at, 0x40); }

private:
    Bytes ram() const {
        Bytes r = wram(0, 0xC000, 0x1000);
        const Bytes b1 = wram(1, 0xD000, 0x1000);
        r.insert(r.end(), b1.begin(), b1.end());
        return r;
    }
    void run_at(uint16_t entry) {
        before_ = ram();
        gbx::Result r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    Bytes before_;

public:
    int sounds_4d() const {
        int n = 0;
        for (const gbx::Call& c : calls_of("func_0c74")) n += c.a == 0x4D;
        return int(calls_of("func_0c74").size()) == n ? n : -1;
    }
};

// A record of 64 bytes with the given fields; enabled = 1.
Bytes made(std::initializer_list<std::pair<int, uint8_t>> fields) {
    Bytes r(0x40, 0);
    r[0] = 1;
    for (auto [k, v] : fields) r[size_t(k)] = v;
    return r;
}

constexpr int kId = 1, kSubId = 2, kParam = 3, kCounter2 = 7, kAngle = 9, kY = 0x0B, kX = 0x0D, kZ = 0x0F;

// The waiting cell object: id 0x0A, sub_id 0, cell 0x72 in y, nothing else;
// with every secondary record in use nothing at all.
TEST(ScriptRoutines, WaitingCellObject) {
    Machine m;
    m.write(0xD0C0, {1});
    m.run("func_15_5481");
    EXPECT_EQ(m.changed(), (Changes{{0xD1C0, 1}, {0xD1C1, 0x0A}, {0xD1CB, 0x72}}));

    // A free record that was not cleared keeps what it held.
    Machine dirty;
    dirty.put_wram(1, 0xD0C1, Bytes(0x3F, 0x55));
    dirty.run("func_15_5481");
    EXPECT_EQ(dirty.changed(), (Changes{{0xD0C0, 1}, {0xD0C1, 0x0A}, {0xD0C2, 0x00}, {0xD0CB, 0x72}}));

    Machine full;
    full.fill_class(0xC0, 0xD0);
    full.run("func_15_5481");
    EXPECT_EQ(full.changed(), Changes{});

    // The tail at 5500 takes sub_id and y from B and C as they come.
    Machine tail;
    tail.run("func_15_5500");
    EXPECT_EQ(tail.changed(), (Changes{{0xD0C0, 1}, {0xD0C1, 0x0A}, {0xD0C2, 0x3C}, {0xD0CB, 0x7E}}));
}

// exit_sequence_direction = 1 and nothing else, though the next routine's
// room is flagged.
TEST(ScriptRoutines, ReleaseWaitingObject) {
    Machine m;
    m.write(kSectionPage, {0xC9});
    m.write(0xC953, {0x80});
    m.run("func_15_550c");
    EXPECT_EQ(m.changed(), (Changes{{kExitDirection, 1}}));
}

// Row 8, columns 4-9 against 2C 2C 2C 2D 2D 2D: any cell that differs, the
// last too, gives 0 over whatever the byte held.
TEST(ScriptRoutines, TilePattern) {
    const Bytes pattern = {0x2C, 0x2C, 0x2C, 0x2D, 0x2D, 0x2D};
    for (int wrong = -1; wrong < 6; wrong++) {
        for (uint8_t before : {0x00, 0x01, 0x80}) {
            SCOPED_TRACE("cell " + std::to_string(wrong) + " before " + std::to_string(before));
            Machine m;
            Bytes cells = pattern;
            if (wrong >= 0) cells[size_t(wrong)] ^= 0x01;
            m.write(0xCF83, {0x2C});
            m.write(0xCF84, cells);
            m.write(kRoomEventBits, {before});
            m.run("func_15_5487");
            EXPECT_EQ(m.read(kRoomEventBits), wrong < 0 ? 1 : 0);
            EXPECT_EQ(m.bytes(0xCF84, 6), cells);
        }
    }
}

struct RowCase {
    const char* entry;
    bool flags_room;        // bit 7 of the room's flag byte, sound
    bool sound;
    uint8_t counter2, angle, y;
};

// The tile-row family: each member's row, the room bit and the sound; a
// full secondary class makes nothing, the flag and sound happen all the
// same.
TEST(ScriptRoutines, TileRows) {
    const RowCase cases[] = {
        {"func_15_54c7", true, true, 0x06, 0x01, 0x59},
        {"func_15_54d2", false, true, 0x08, 0x01, 0x77},
        {"func_15_54df", true, true, 0x0C, 0x02, 0x3C},
        {"func_15_54ea", true, true, 0x0E, 0x00, 0x7B},
        {"func_15_54f5", true, true, 0x0E, 0x03, 0x88},
    };
    for (const RowCase& c : cases) {
        for (bool full : {false, true}) {
            SCOPED_TRACE(std::string(c.entry) + (full ? " full" : ""));
            Machine m;
            m.write(kMapGroup, {4});            // page C9
            m.write(kRoomIndex, {0x61});
            m.write(0xC961, {0x21});
            if (full) m.fill_class(0xC0, 0xD0);
            m.run(c.entry);
            EXPECT_EQ(m.read(0xC961), c.flags_room ? 0xA1 : 0x21);
            EXPECT_EQ(m.sounds_4d(), c.sound ? 1 : 0);
            if (full) {
                EXPECT_EQ(m.changed(), (c.flags_room ? Changes{{0xC961, 0xA1}} : Changes{}));
            } else {
                EXPECT_EQ(m.record(0xD0C0),
                          made({{kId, 0x0C}, {kCounter2, c.counter2}, {kAngle, c.angle}, {kY, c.y}}));
                EXPECT_EQ(m.read(0xD1C0), 0);
            }
        }
    }
}

// 5551: a secondary id 0x0A, sub_id 4 first; with one record free the row
// is left out, with none both are.
TEST(ScriptRoutines, TileRowAfterSecondObject) {
    Machine m;
    m.run("func_15_5551");
    EXPECT_EQ(m.record(0xD0C0), made({{kId, 0x0A}, {kSubId, 4}}));
    EXPECT_EQ(m.record(0xD1C0), made({{kId, 0x0C}, {kCounter2, 0x06}, {kAngle, 0x03}, {kY, 0x14}}));
    EXPECT_EQ(m.sounds_4d(), 0);

    for (int free_records : {1, 0}) {
        SCOPED_TRACE(free_records);
        Machine f;
        f.fill_class(0xC0, 0xD0);
        if (free_records) f.write(0xD7C0, {0});
        f.run("func_15_5551");
        EXPECT_EQ(f.changed(), (free_records ? Changes{{0xD7C0, 1}, {0xD7C1, 0x0A}, {0xD7C2, 4}} : Changes{}));
    }
}

// 5512: an object id 0x1E once room 0x53 of the section's page has bit 7;
// with every class-0x40 record in use nothing is made and nothing written
// (not through the failure pointer's echo onto C040, C049, C04B).
TEST(ScriptRoutines, ObjectWhenRoomFlagged) {
    for (uint8_t section_page : {0xC9, 0xCA}) {
        SCOPED_TRACE(section_page);
        Machine clear;
        clear.write(kSectionPage, {section_page});
        clear.write(uint16_t(section_page << 8 | 0x53), {0x7F});
        clear.write(uint16_t((section_page ^ 3) << 8 | 0x53), {0x80});
        clear.run("func_15_5512");
        EXPECT_EQ(clear.changed(), Changes{});

        Machine set;
        set.write(kSectionPage, {section_page});
        set.write(uint16_t(section_page << 8 | 0x53), {0x80});
        set.run("func_15_5512");
        EXPECT_EQ(set.changed(), (Changes{{0xD240, 1}, {0xD241, 0x1E}, {0xD249, 0x10}, {0xD24B, 0x07}}));
    }

    Machine full;
    full.write(kSectionPage, {0xC9});
    full.write(0xC953, {0x80});
    full.fill_class(0x40, 0xD2);
    full.write(0xC040, Bytes(0x10, 0x55));
    full.run("func_15_5512");
    EXPECT_EQ(full.bytes(0xC040, 0x10), Bytes(0x10, 0x55));
    for (int page = 0xD2; page <= 0xDF; page++) {
        if (page != kPage) {
            EXPECT_EQ(full.record(uint16_t(page << 8 | 0x40)), made({})) << page;
        }
    }
}

// Bit 7 of another room of the section's page: the caller's angle, room
// 0xD4 (interpreted) and room 0xD3; nothing else of the page changes.
TEST(ScriptRoutines, FlagSectionRoom) {
    struct Case {
        const char* entry;
        uint16_t address;   // 0: by entry
        uint8_t room;
    };
    const Case cases[] = {{"func_15_552a", 0, 0xBE}, {nullptr, 0x5530, 0xD4}, {"func_15_5534", 0, 0xD3}};
    for (const Case& c : cases) {
        for (uint8_t section_page : {0xC9, 0xCA}) {
            SCOPED_TRACE(std::to_string(c.room) + " page " + std::to_string(section_page));
            Machine m;
            m.write(kSectionPage, {section_page});
            m.write(uint16_t(kCaller + kAngle), {0xBE});
            m.put_wram(0, 0xC900, Bytes(0x200, 0x11));
            m.write(kRoomVars1, {0x99});    // the next routine's answer stays unwritten
            if (c.entry) {
                m.run(c.entry);
            } else {
                m.run_interpreted(c.address, 0x5530, 0x5533);
            }
            EXPECT_EQ(m.changed(), (Changes{{uint16_t(section_page << 8 | c.room), 0x91}}));
        }
    }
}

// The event selector: 0 while room_event_bits is 0, then 1 on even and 2 on
// odd frame ticks.
TEST(ScriptRoutines, EventSelector) {
    struct Case {
        uint8_t bits, tick, want;
    };
    const Case cases[] = {{0x00, 0x00, 0}, {0x00, 0x01, 0}, {0x00, 0xFF, 0}, {0x01, 0x00, 1},
                          {0x01, 0x01, 2}, {0x80, 0xFE, 1}, {0x80, 0x03, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " " + std::to_string(c.tick));
        Machine m;
        m.write(kRoomVars1, {0x99});
        m.write(kRoomEventBits, {c.bits});
        m.write(kFrameTick, {c.tick});
        m.run("func_15_553d");
        EXPECT_EQ(m.changed(), (Changes{{kRoomVars1, c.want}}));
    }
}

// room_vars byte 16 = 0 and bit 5 cleared in the flag byte after the current
// room's, also across a page's end (room 0xFF of group 0: C800).
TEST(ScriptRoutines, ReleaseNextRoom) {
    struct Case {
        uint8_t group, room;
        uint16_t next;
    };
    for (const Case& c : {Case{4, 0xC4, 0xC9C5}, Case{0, 0xFF, 0xC800}}) {
        SCOPED_TRACE(c.next);
        Machine m;
        m.put_wram(0, 0xC700, Bytes(0x400, 0xFF));
        m.write(kRoomVars16, {0x42});
        m.write(kMapGroup, {c.group});
        m.write(kRoomIndex, {c.room});
        m.run("func_15_5562");
        EXPECT_EQ(m.changed(), (Changes{{kRoomVars16, 0}, {c.next, 0xDF}}));
    }
}

// The room change runs in the interpreter and hands back to the home bank's
// copy of the record.
TEST(ScriptRoutines, RoomChange) {
    Machine m;
    m.run_interpreted(0x556D, 0x556D, 0x5572);
    EXPECT_EQ(m.bytes(kWarp, 5), (Bytes{0x85, 0x5B, 0x00, 0x57, 0x03}));
}

// Tile 0x25 at the cell of 55A3 that the random byte's low three bits pick,
// in both maps; SVBK is left 0 (bank 1 mapped), not as found; the creature at y 0x27, x 0xA0 whatever the
// cell; with no hittable record free the tile is written all the same.
TEST(ScriptRoutines, RandomTileAndCreature) {
    const Bytes cells = {0x36, 0x38, 0x45, 0x49, 0x65, 0x69, 0x76, 0x78};
    std::vector<bool> seen(8, false);
    for (int seed = 0; seed < 40; seed++) {
        SCOPED_TRACE(seed);
        Machine m;
        m.write(0xFF94, {uint8_t(seed * 37), uint8_t(seed * 11 + 3)});
        m.put_wram(3, 0xDB25, {0x33});     // tile 0x25's collision byte
        const bool dirty = seed & 1;       // a free record that was not cleared
        if (dirty) m.put_wram(1, 0xD081, Bytes(0x3F, 0x55));
        m.map_wram_bank(2);
        m.write(kEnemyCount, {2});
        m.run("func_15_5578");
        const int pick = m.hram(0xFF94) & 7;
        seen[size_t(pick)] = true;
        const uint8_t cell = cells[size_t(pick)];
        Changes want = {{uint16_t(kTileMap + cell), 0x25}, {kEnemyCount, 3}, {0xD080, 1},
                        {0xD081, 0x1D}, {0xD08B, 0x27}, {0xD08D, 0xA0}};
        if (dirty) want[0xD082] = 0;
        EXPECT_EQ(m.changed(), want);       // no collision byte, nothing else
        Bytes copy(0xC0, 0);
        copy[cell] = 0x25;
        EXPECT_EQ(m.wram(3, 0xDF00, 0xC0), copy);
        EXPECT_EQ(m.wram_bank(), 1);        // SVBK 0, not the 2 found
    }
    for (int k = 0; k < 8; k++) EXPECT_TRUE(seen[size_t(k)]) << k;

    Machine full;
    full.fill_class(0x80, 0xD0);
    full.write(kEnemyCount, {16});
    full.run("func_15_5578");
    EXPECT_EQ(full.changed(), (Changes{{uint16_t(kTileMap + cells[size_t(full.hram(0xFF94) & 7)]), 0x25}}));
}

// The tiles under the caller (its cell 0x57): 55AB makes A3 unless it is
// there, 55B9 makes F1 unless F0 or F1 is there, with sound 0x4D; both then
// make an effect object at the caller. A full tile-change ring loses the
// tile, not the object.
TEST(ScriptRoutines, TileUnderCaller) {
    struct Case {
        const char* entry;
        uint8_t tile;
        bool ring_full;
        uint8_t want_tile;
        bool acts, sound;
    };
    const Case cases[] = {
        {"func_15_55ab", 0xA3, false, 0xA3, false, false}, {"func_15_55ab", 0xF1, false, 0xA3, true, false},
        {"func_15_55ab", 0x00, true, 0x00, true, false},   {"func_15_55b9", 0xF0, false, 0xF0, false, false},
        {"func_15_55b9", 0xF1, false, 0xF1, false, false}, {"func_15_55b9", 0xA3, false, 0xF1, true, true},
        {"func_15_55b9", 0xF2, true, 0xF2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.tile) + (c.ring_full ? " full" : ""));
        Machine m;
        m.write(uint16_t(kCaller + kY), {0x58, 0, 0x7A, 0, 0xF8});
        m.write(kTileMap + 0x57, {c.tile});
        m.write(kRingIndices, {uint8_t(c.ring_full ? 4 : 0), uint8_t(c.ring_full ? 3 : 0)});
        m.run(c.entry);
        EXPECT_EQ(m.read(kTileMap + 0x57), c.want_tile);
        EXPECT_EQ(m.sounds_4d(), c.sound ? 1 : 0);
        if (c.acts) {
            EXPECT_EQ(m.record(0xD240), made({{kId, 0x05}, {kY, 0x58}, {kX, 0x7A}, {kZ, 0xF8}}));
        } else {
            EXPECT_EQ(m.read(0xD240), 0);
            EXPECT_EQ(m.bytes(kRingIndices, 2), (Bytes{0, 0}));
        }
    }
}

// The linked room's item object at the caller, bit 6 of this room's flag
// byte, bit 7 of room 0x45's, sound 0x4D; with no record free none of it.
TEST(ScriptRoutines, LinkedRoomItem) {
    Machine m;
    m.write(uint16_t(kCaller + kY), {0x48, 0, 0x38, 0, 0x00});
    m.write(kMapGroup, {7});                // page CA
    m.write(kRoomIndex, {0x52});
    m.put_wram(0, 0xC900, Bytes(0x200, 0x01));
    m.run("func_15_55d0");
    EXPECT_EQ(m.record(0xD240), made({{kId, 0x60}, {kSubId, 0x30}, {kParam, 0x01}, {kY, 0x48}, {kX, 0x38}}));
    Bytes want(0x200, 0x01);
    want[0x152] = 0x41;
    want[0x145] = 0x81;
    EXPECT_EQ(m.bytes(0xC900, 0x200), want);
    EXPECT_EQ(m.sounds_4d(), 1);

    Machine full;
    full.write(kMapGroup, {7});
    full.write(kRoomIndex, {0x52});
    full.fill_class(0x40, 0xD2);
    full.run("func_15_55d0");
    EXPECT_EQ(full.changed(), Changes{});
    EXPECT_EQ(full.sounds_4d(), 0);
}

// Bit 6 of room 0x56 (55ED) or 0x4E (55FD, interpreted, then translated from
// 55EF on) of the current group as 0 or 1 in room_vars byte 1.
TEST(ScriptRoutines, OtherRoomBitSix) {
    for (bool interpreted : {false, true}) {
        const uint16_t room = interpreted ? 0xCA4E : 0xCA56;
        for (uint8_t flags : {0x40, 0xBF, 0xFF, 0x00}) {
            SCOPED_TRACE(std::to_string(room) + " " + std::to_string(flags));
            Machine m;
            m.write(kMapGroup, {5});        // page CA
            m.put_wram(0, 0xCA00, Bytes(0x100, 0x40));
            m.write(room, {flags});
            m.write(uint16_t(room - 0x300), {0x40});
            m.write(kRoomVars1, {0x77});
            if (interpreted) {
                m.run_interpreted(0x55FD, 0x55FD, 0x5600);
            } else {
                m.run("func_15_55ed");
            }
            EXPECT_EQ(m.read(kRoomVars1), (flags & 0x40) ? 1 : 0);
        }
    }
}

} // namespace
