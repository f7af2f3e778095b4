// Routines the room-event scripts call, entered as a script does, with D the
// calling record's page: the countdown and its object, the move to tile
// 0xD0, the creatures 0x39 and their count, the three-cell test, the six
// creatures on random free cells, the mask test, the class-40 object by
// angle, the room flags of rooms 0x93-0x95, the objects on tile 0x08 (the
// search running on below cell 0, and ending at a page's cell 0), and the
// fades with fixed masks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/gb_context.h"
#include "bank15_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kCaller = 0xD340;
constexpr uint16_t kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kCounter2 = 0x07, kDirection = 0x08,
                   kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZ = 0x0F;
constexpr uint16_t kFrameTick = 0xCC00, kEnemyCount = 0xCC30, kToggleFlags = 0xCC31, kMapGroup = 0xCC49,
                   kRoomIndex = 0xCC4C, kReactionFlags = 0xCC7A, kFreezeFlags = 0xCCA4,
                   kEventBits = 0xCCBA, kRevealedCell = 0xCCBC, kCollision = 0xCE00, kTiles = 0xCF00,
                   kTestResult = 0xCFC1, kRng = 0xFF94;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        map_game_bank(0x15);
        map_wram_bank(1);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(0, kCollision, Bytes(0x200, 0));
        write(0xFFAC, {0x40});  // the class-40 runner's class
        write(kMapGroup, {5});
        write(kRoomIndex, {0x42});
        put_caller(kEnabled, {1, 0x20});
        put_caller(kY, {0x58, 0, 0x68, 0, 0xFC});
        put_wram(0, 0xC080, Bytes(0x10, 0));
        put_wram(0, 0xC0C0, Bytes(0x10, 0));
    }
    // What a record written through a failed allocation's HL (E080, E0C0)
    // would leave in echo RAM.
    Bytes echoed() const {
        Bytes b = bytes(0xC080, 0x10), c = bytes(0xC0C0, 0x10);
        b.insert(b.end(), c.begin(), c.end());
        return b;
    }
    void put_caller(uint16_t field, const Bytes& bytes) { put_wram(1, uint16_t(kCaller + field), bytes); }
    uint8_t caller(uint16_t field) const { return wram(1, uint16_t(kCaller + field), 1)[0]; }
    Bytes record(uint16_t at, size_t n = 0x10) const { return wram(1, at, n); }
    // Class-80 records of pages D0 up: enabled with the given ids (0 = free).
    void hittables(const Bytes& ids, uint8_t enabled = 1) {
        for (size_t k = 0; k < ids.size(); k++)
            if (ids[k]) put_wram(1, uint16_t(0xD080 + 0x100 * k), {enabled, ids[k]});
    }
    void fill_class(uint16_t offset) {
        for (int page = 0xD0; page <= 0xDF; page++) put_wram(1, uint16_t(page << 8 | offset), {1});
    }
    // As a script enters it: JP (HL), D = the page; B and C hold leftovers.
    void run(const std::string& entry, uint8_t a = 0, uint8_t e = 0) {
        const uint16_t at = address(entry);
        sp(0xFFF0);
        regs(a, 0x5A, 0x5A, kPage, e, uint8_t(at >> 8), uint8_t(at));
        gbx::Result r = call(address(entry));
        ASSERT_TRUE(r.ok) << r.failure;
    }
};

// The game's random byte: s = FF95:FF94, t = 3 s; FF95 = t >> 8, FF94 += t >> 8.
struct Rng {
    uint8_t lo, hi;
    uint8_t next() {
        uint16_t t = uint16_t(3 * (hi << 8 | lo));
        hi = uint8_t(t >> 8);
        lo = uint8_t(lo + hi);
        return lo;
    }
};

// A seed whose first draw is the given byte.
Rng seed_drawing(uint8_t first) {
    for (int s = 1;; s++) {
        Rng r{uint8_t(s), uint8_t(s >> 8)}, probe = r;
        if (probe.next() == first) return r;
    }
}

uint16_t centre(uint8_t cell) { return uint16_t(((cell & 0xF0) | 8) << 8 | ((cell & 0x0F) << 4 | 8)); }
uint16_t position(const Bytes& rec) { return uint16_t(rec[kY] << 8 | rec[kX]); }

// The countdown steps only on frames with frame_tick bit 0 clear; a reaction
// ends it at once whatever direction holds; at 0 the object 0x1D appears,
// the room remembers it and the script is told; with no record free the
// script is told all the same and nothing else happens.
TEST(RoomEventRoutines, Countdown) {
    struct Case {
        const char* what;
        uint8_t reaction, tick, direction;
        bool full;
        uint8_t direction_after, angle_after;
        bool made;
    };
    const std::vector<Case> cases = {
        {"a reaction ends it, also on the last step", 0x04, 0, 1, false, 1, 1, false},
        {"odd frame: untouched", 0, 1, 1, false, 1, 0, false},
        {"one step", 0, 2, 2, false, 1, 0, false},
        {"the last step makes the object", 0, 0, 1, false, 0, 1, true},
        {"the last step with every record taken", 0, 0, 1, true, 0, 1, false},
        {"0 wraps round and counts on", 0, 0, 0, false, 0xFF, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(kReactionFlags, {k.reaction});
        m.write(kFrameTick, {k.tick});
        m.put_caller(kDirection, {k.direction});
        m.write(0xFFB3, {0xA0});
        m.write(0xFFB5, {0});
        if (k.full) m.fill_class(0x80);
        m.write(0xCA42, {0x01});
        const uint8_t ram_bank = m.translated()->ram_bank;
        m.run("func_15_5601");
        EXPECT_EQ(m.translated()->ram_bank, ram_bank) << "no write reaches the cartridge's registers";
        EXPECT_EQ(m.caller(kDirection), k.direction_after);
        EXPECT_EQ(m.caller(kAngle), k.angle_after);
        EXPECT_EQ(m.read(0xCA42), k.made ? 0x81 : 0x01);
        EXPECT_EQ(m.read(kEnemyCount), k.made ? 1 : 0);
        EXPECT_EQ(m.read(kRevealedCell), k.made ? 0x45 : 0);
        EXPECT_EQ(m.read(0xFFB3), k.made ? 0xA1 : 0xA0);
        EXPECT_EQ(m.read(0xC0A0), k.made ? 0x4D : 0);
        EXPECT_EQ(position(m.record(kCaller)), 0x5868);
        EXPECT_EQ(m.echoed(), Bytes(0x20, 0));
        Bytes want(0x10, 0);
        if (k.made) want[kEnabled] = 1, want[kId] = 0x1D, want[kY] = 0x27, want[kX] = 0xA0;
        if (!k.full) { EXPECT_EQ(m.record(0xD080), want); }
    }
}

// The highest cell with tile 0xD0, the 16 bytes after the map included; with
// none the caller goes to cell 0's centre.
TEST(RoomEventRoutines, MoveToMarkedTile) {
    struct Case {
        const char* what;
        Bytes cells;
        uint16_t at;
    };
    const std::vector<Case> cases = {
        {"two marks: the higher cell", {0x25, 0x37}, centre(0x37)},
        {"a mark after the map", {0x25, 0xB4}, centre(0xB4)},
        {"no mark", {}, 0x0808},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        for (uint8_t c : k.cells) m.write(uint16_t(kTiles + c), {0xD0});
        m.run("func_15_5635");
        EXPECT_EQ(position(m.record(kCaller)), k.at);
        EXPECT_EQ(m.caller(kZ), 0xFC);
    }
}

// A fourth creature 0x39 at the caller while three are about and the draw is
// 0x40 or more; none with four (no draw then), with a low draw (drawn), or
// while frozen (no draw). Disabled records are not counted.
TEST(RoomEventRoutines, CreaturesWhileFew) {
    struct Case {
        const char* what;
        Bytes ids;          // class-80 records from page D0, enabled
        std::vector<std::pair<uint16_t, Bytes>> more;   // other bytes
        uint8_t freeze, draw;
        bool draws, made;
        uint16_t first_free;
    };
    const Bytes four(4, 0x39);
    const std::vector<Case> cases = {
        {"three and a high draw", {0x39, 0x11, 0x39, 0x39}, {}, 0, 0xC3, true, true, 0xD480},
        {"three, a disabled fourth", {0x39, 0x39, 0x39}, {{0xD880, {0, 0x39}}}, 0, 0x40, true, true, 0xD380},
        {"enabled 2 counts", four, {{0xD180, {0x02}}}, 0, 0xC3, false, false, 0},
        {"four", four, {}, 0, 0xC3, false, false, 0},
        {"four after a free record", {0, 0x39, 0x39, 0x39, 0x39}, {{0xD081, {0x39}}}, 0, 0xC3, false, false, 0},
        {"four after another id", {0x11, 0x39, 0x39, 0x39, 0x39}, {}, 0, 0xC3, false, false, 0},
        {"four, the last on page DF", {0x39, 0x39, 0x39}, {{0xDF80, {1, 0x39}}}, 0, 0xC3, false, false, 0},
        {"three and 0x39 in other bytes", {0x39, 0x39, 0x11, 0x39},
         {{0xD282, {0x39}}, {0xC080, {1, 0x39}}, {0xD240, {1, 0x39}}}, 0, 0xC3, true, true, 0xD480},
        {"every record taken", {0x39, 0x39, 0x39, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                0x11, 0x11, 0x11}, {}, 0, 0xC3, true, false, 0},
        {"a low draw", {}, {}, 0, 0x3F, true, false, 0xD080},
        {"frozen", {}, {}, 0x04, 0xC3, false, false, 0xD080},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.hittables(k.ids);
        for (const auto& [at, b] : k.more) m.write(at, b);
        const Bytes echo_before = m.echoed();
        std::vector<Bytes> records_before;
        for (int j = 0; j < 16; j++) records_before.push_back(m.wram(1, uint16_t(0xD080 + 0x100 * j), 0x10));
        m.write(kFreezeFlags, {k.freeze});
        Rng rng = seed_drawing(k.draw), after = rng;
        if (k.draws) after.next();
        m.write(kRng, {rng.lo, rng.hi});
        m.run("func_15_5641");
        EXPECT_EQ(m.bytes(kRng, 2), (Bytes{after.lo, after.hi}));
        Bytes want(0x10, 0);
        if (k.made) want[kEnabled] = 1, want[kId] = 0x39, want[kSubId] = 1, want[kY] = 0x58, want[kX] = 0x68,
                    want[kZ] = 0xFC;
        for (int j = 0; j < 16; j++) {
            const uint16_t at = uint16_t(0xD080 + 0x100 * j);
            EXPECT_EQ(m.record(at), at == k.first_free ? want : records_before[j]) << std::hex << at;
        }
        EXPECT_EQ(m.echoed(), echo_before);
        EXPECT_EQ(m.read(kEnemyCount), 0);
    }
}

// room_vars byte 1: 1 only when cells 0x4D, 0x5D and 0x6D all hold 0x2F.
TEST(RoomEventRoutines, ThreeCellTest) {
    struct Case {
        uint8_t a, b, c, result;
    };
    const std::vector<Case> cases = {
        {0x2F, 0x2F, 0x2F, 1}, {0x2F, 0x2F, 0x2E, 0}, {0x2F, 0x30, 0x2F, 0}, {0x00, 0x2F, 0x2F, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.c));
        Machine m;
        m.write(kTestResult, {0x77});
        m.write(kTiles + 0x4D, {k.a});
        m.write(kTiles + 0x5D, {k.b});
        m.write(kTiles + 0x6D, {k.c});
        m.run("func_15_5678");
        EXPECT_EQ(m.read(kTestResult), k.result);
        EXPECT_EQ(m.record(0xD080), Bytes(0x10, 0));
    }
}

// Where the game's draws put the six creatures: row (r & 7) + 1 drawn again
// at 8, column (r & 7) + 3, the pair drawn again while the cell is taken.
std::vector<uint16_t> expected_cells(Rng rng, const Bytes& collision, int count) {
    std::vector<uint16_t> at;
    while (int(at.size()) < count) {
        uint8_t row;
        do row = uint8_t((rng.next() & 7) + 1); while (row == 8);
        uint8_t cell = uint8_t(row << 4 | ((rng.next() & 7) + 3));
        if (collision[cell] == 0) at.push_back(centre(cell));
    }
    return at;
}

// Six creatures 0x10 on the cells the draws give, counted as enemies; on a
// room with one free cell of the area all six stand on it; with two records
// free only two are made.
TEST(RoomEventRoutines, SixCreaturesOnFreeCells) {
    struct Case {
        const char* what;
        uint16_t seed;
        int free_cell;      // the only free cell of the area, or -1
        Bytes taken;        // class-80 records in use, from page D0
    };
    const std::vector<Case> cases = {
        {"an empty room", 0x1234, -1, {}},
        {"another seed", 0xBEEF, -1, {}},
        {"one free cell", 0x0777, 0x57, {}},
        {"the area's first cell alone free", 0x0777, 0x13, {}},
        {"the area's last cell alone free", 0x2468, 0x7A, {}},
        {"two records free", 0x4321, -1, Bytes(14, 0x22)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        Bytes collision(0x100, 0);
        if (k.free_cell >= 0) {
            for (int c = 0; c < 0x100; c++) collision[c] = c == k.free_cell ? 0 : 0x01;
            m.put_wram(0, kCollision, collision);
        }
        m.hittables(k.taken);
        m.write(kEnemyCount, {3});
        Rng rng{uint8_t(k.seed), uint8_t(k.seed >> 8)};
        m.write(kRng, {rng.lo, rng.hi});
        m.run("func_15_5692");
        const int made = 16 - int(k.taken.size()) < 6 ? 16 - int(k.taken.size()) : 6;
        const std::vector<uint16_t> want = expected_cells(rng, collision, made);
        EXPECT_EQ(m.read(kEnemyCount), 3 + made);
        EXPECT_EQ(m.echoed(), Bytes(0x20, 0));
        for (int j = 0; j < 16; j++) {
            SCOPED_TRACE(j);
            const Bytes rec = m.record(uint16_t(0xD080 + 0x100 * j));
            const int n = j - int(k.taken.size());
            if (n < 0) continue;
            if (n >= made) {
                EXPECT_EQ(rec, Bytes(0x10, 0));
                continue;
            }
            EXPECT_EQ((Bytes{rec[kEnabled], rec[kId], rec[kSubId]}), (Bytes{1, 0x10, 1}));
            EXPECT_EQ(position(rec), want[n]);
            const uint8_t row = rec[kY] >> 4, column = rec[kX] >> 4;
            EXPECT_TRUE(row >= 1 && row <= 7 && column >= 3 && column <= 10) << std::hex << position(rec);
        }
    }
}

// With no free cell in rows 1-7, columns 3-10 nothing is drawn (the draws
// would never end), and a creature with nowhere to stand is let go again:
// no record stays in use and none is counted, so a script waiting for
// enemy_count to fall is not held. Records taken before are left alone.
TEST(RoomEventRoutines, SixCreaturesWithNoFreeCell) {
    Bytes collision(0x100, 0);
    for (int row = 1; row <= 7; row++)
        for (int column = 3; column <= 10; column++) collision[size_t(row * 16 + column)] = 0x01;
    for (uint8_t count : {0, 3}) {
        SCOPED_TRACE(int(count));
        Machine m;
        m.put_wram(0, kCollision, collision);
        m.hittables({0x22, 0x22});
        m.write(kEnemyCount, {count});
        m.write(kRng, {0x34, 0x12});
        const Bytes before = m.bytes(0xC000, 0x2000);
        m.run("func_15_5692");
        EXPECT_EQ(m.read(kEnemyCount), count) << "none counted";
        EXPECT_EQ(m.record(0xD280, 3), Bytes(3, 0)) << "the first free record still free";
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before) << "every record and count as it was";
        EXPECT_EQ(m.bytes(kRng, 2), (Bytes{0x34, 0x12})) << "no draw";
    }
    // Called alone for a creature just made, it lets that one go.
    Machine n;
    n.put_wram(0, kCollision, collision);
    n.write(0xD580, {0x01, 0x10, 0x01});
    n.write(kEnemyCount, {4});
    n.sp(0xFFF0);
    n.regs(0, 0, 0, kPage, 0, 0xD5, 0x82);
    ASSERT_TRUE(n.call(n.address("func_15_56a4")).ok);
    EXPECT_EQ(n.record(0xD580), Bytes(0x10, 0));
    EXPECT_EQ(n.read(kEnemyCount), 3);
}

// room_event_bits = 1 when the caller's angle is all set in toggle_flags.
TEST(RoomEventRoutines, MaskTest) {
    struct Case {
        uint8_t angle, toggles, result;
    };
    const std::vector<Case> cases = {
        {0x38, 0x78, 1}, {0x38, 0x30, 0}, {0x00, 0x00, 1}, {0x3F, 0x3F, 1}, {0x02, 0xFD, 0}, {0x02, 0x02, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.angle) * 256 + k.toggles);
        Machine m;
        m.put_caller(kAngle, {k.angle});
        m.write(kToggleFlags, {k.toggles, 0xFF, 0xFF});
        m.write(kEventBits, {0x55});
        m.run("func_15_56c5");
        EXPECT_EQ(m.read(kEventBits), k.result);
        EXPECT_EQ(m.record(0xD240), Bytes(0x10, 0));
    }
}

// A class-40 object 0x7C with the caller's angle as sub_id, at the caller;
// none when the class is full.
TEST(RoomEventRoutines, ObjectByAngle) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        m.put_caller(kAngle, {0x03});
        if (full) m.fill_class(0x40);
        m.run("func_15_56d7");
        Bytes want(0x10, 0);
        if (full) {
            want[kEnabled] = 1;
        } else {
            want[kEnabled] = 1, want[kId] = 0x7C, want[kSubId] = 3, want[kY] = 0x58, want[kX] = 0x68,
            want[kZ] = 0xFC;
        }
        EXPECT_EQ(m.record(0xD240), want);
    }
}

// Bit 6 of rooms 0x93-0x95 of the current page cleared, nothing else.
TEST(RoomEventRoutines, ClearRoomFlags) {
    Machine m;
    m.write(0xC700, Bytes(0x400, 0xFF));
    m.write(kTiles + 0x33, {0x08});
    m.run("func_15_56e0");
    EXPECT_EQ(m.record(0xD0C0), Bytes(0x10, 0));
    Bytes want(0x400, 0xFF);
    for (int r : {0x93, 0x94, 0x95}) want[0x300 + r] = 0xBF;
    EXPECT_EQ(m.bytes(0xC700, 0x400), want);
}

// One class-C0 object per cell with tile 0x08, the highest cell first. A
// match in cell 0 takes the search on through CEFF-CE00, where a byte 0x08
// of the collision map counts as a cell too. With no record free the cells
// are passed over. The E1 parameter changes nothing.
TEST(RoomEventRoutines, ObjectsOnTile08) {
    struct Case {
        const char* what;
        Bytes tiles;            // cells with tile 0x08
        Bytes collision;        // collision-map bytes 0x08
        Bytes made;             // cells, in the order of the records
        bool full = false;
    };
    const std::vector<Case> cases = {
        {"two cells", {0x23, 0x25}, {}, {0x25, 0x23}},
        {"none", {}, {0x37}, {}},
        {"a tile after the map", {0xB9, 0x02}, {}, {0xB9, 0x02}},
        {"cell 0 runs on into the collision map", {0x23, 0x25, 0x00}, {0x37, 0x14}, {0x25, 0x23, 0x00, 0x37, 0x14}},
        // from cell 0 the search would wrap to the page's top and meet the
        // cell just handled again: only cell 0 is looked at, and it ends
        {"cell 1 ends the search after cell 0", {0x23, 0x01}, {0x37}, {0x23, 0x01}},
        {"cell 1, then cell 0 into the collision map", {0x01, 0x00}, {0x37}, {0x01, 0x00, 0x37}},
        {"the collision map's byte 1 ends it too", {0x00}, {0x01, 0x37}, {0x00, 0x37, 0x01}},
        {"no record free", {0x23, 0x25}, {}, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        for (uint8_t c : k.tiles) m.write(uint16_t(kTiles + c), {0x08});
        for (uint8_t c : k.collision) m.write(uint16_t(kCollision + c), {0x08});
        if (k.full) m.fill_class(0xC0);
        m.run("func_15_56ee", 0xA0, 0xA0);
        for (int j = 0; j < 16; j++) {
            SCOPED_TRACE(j);
            const Bytes rec = m.record(uint16_t(0xD0C0 + 0x100 * j));
            Bytes want(0x10, 0);
            if (k.full) {
                want[kEnabled] = 1;
            } else if (j < int(k.made.size())) {
                const uint16_t at = centre(k.made[j]);
                want[kEnabled] = 1, want[kId] = 0x06, want[kSubId] = 1, want[kCounter2] = 0x30,
                want[kY] = uint8_t(at >> 8), want[kX] = uint8_t(at);
            }
            EXPECT_EQ(rec, want);
        }
        EXPECT_EQ(m.echoed(), Bytes(0x20, 0));
    }
}

// The two fades with fixed masks: kind 0x0B from 571A, whose call and return
// point run in the interpreter and hand over to the translated masks, and
// kind 0x0C from 571F.
TEST(RoomEventRoutines, FadesWithFixedMasks) {
    struct Case {
        uint16_t entry;
        uint8_t kind, level;
    };
    for (const Case& k : std::vector<Case>{{0x571A, 0x0B, 0x00}, {0x571F, 0x0C, 0xE0}}) {
        SCOPED_TRACE(k.entry);
        Machine m;
        m.allow_fallback(0x15, 0x571A, 0x571E);
        m.watch("func_184b");
        m.write(0xC2FF, {0x55});
        m.write(0xC4AB, Bytes(10, 0x55));
        m.sp(0xFFF0);
        m.regs(0x02, 0, 0, kPage, 0x02, 0, 0);
        gbx::Result r = m.call(k.entry);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.read(0xC4AB), k.kind);
        EXPECT_EQ(m.read(0xC4AC), 1);
        EXPECT_EQ(m.read(0xC2FF), k.level);
        EXPECT_EQ(m.bytes(0xC4AF, 6), (Bytes{0x01, 0x02, 0xFF, 0x01, 0xFF, 0xFE}));
        EXPECT_TRUE(m.calls_of("func_184b").empty()) << "no text after the masks";
    }
}

// From a script as the game calls them: E1 with its byte (ignored by the
// objects on tile 0x08; the fade's parameter), E0 with the mask in angle;
// the script goes on in the same run, through the interpreted fade too, and
// its own bank is mapped again.
TEST(RoomEventRoutines, CalledFromAScript) {
    Machine m;
    m.allow_fallback(0x15, 0x571A, 0x571E);
    m.write(kTiles + 0x23, {0x08});
    m.put_caller(kAngle, {0x02});
    m.write(kToggleFlags, {0x03});
    m.put_rom(0x0B, 0x7F00, {0xE1, 0xEE, 0x56, 0xA0, 0xE0, 0xC5, 0x56, 0xE1, 0x1A, 0x57, 0x02, 0x00});
    m.map_game_bank(0x08);
    m.sp(0xFFF0);
    m.write(0xFFAD, {kPage});
    m.regs(0, 0, 0, kPage, 0x41, 0x7F, 0x00);
    gbx::Result r = m.call(0x24D2);
    ASSERT_TRUE(r.ok) << r.failure;
    const uint16_t at = centre(0x23);
    EXPECT_EQ(m.record(0xD0C0), (Bytes{1, 0x06, 1, 0, 0, 0, 0, 0x30, 0, 0, 0, uint8_t(at >> 8), 0, uint8_t(at), 0, 0}));
    EXPECT_EQ(m.record(0xD1C0), Bytes(0x10, 0));
    EXPECT_EQ(m.read(kEventBits), 1);
    EXPECT_EQ(m.read(0xC4AB), 0x0B);
    EXPECT_EQ(m.bytes(0xC4AF, 6), (Bytes{0x01, 0x02, 0xFF, 0x01, 0xFF, 0xFE}));
    EXPECT_EQ(m.hl(), 0x7F0B);  // on the end byte
    EXPECT_EQ(m.shadow_bank(), 0x08);
}

}  // namespace
