// Id 0xDC, the room-logic objects: the sub_id dispatch (in the interpreter,
// handing over to the translated routines), the tile toggle, the timed row,
// the warp cells, the bit test, the exit, the long row, the item, the waves,
// the reveal-order puzzle and its reward, and the one-frame setters.
#include "tests/game/bank15/room_logic/room_fixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace {

using namespace room_logic;

constexpr uint8_t kLogic = 0xDC;
constexpr uint16_t kWarp = 0xCC63;   // group, room, transition, position, pending
constexpr uint16_t kWarpCheckDisable = 0xCCAA, kGuardCell = 0xCCA8, kPlayerTilePos = 0xCCB3, kPlayerTile = 0xCCB4;
constexpr uint16_t kAirborne = 0xCC77, kStateRequest = 0xCC6A, kToggleFlags = 0xCC31, kFreeze = 0xCCA4;
constexpr uint16_t kCutscene = 0xCC02, kFade = 0xC4AB, kBest = 0xC647, kWaveActive = 0xCCC8;
constexpr uint16_t kEnemyCount = 0xCC30, kGfxRequest = 0xCC17, kRevealed = 0xCCBC, kTextBoxOpen = 0xCBA0;
constexpr uint16_t kRingIndices = 0xCCF5;

uint8_t centre_y(uint8_t cell) { return uint8_t((cell & 0xF0) | 8); }
uint8_t centre_x(uint8_t cell) { return uint8_t((cell << 4) | 8); }

// A record another routine made, as the test finds it.
struct Other {
    uint8_t page, id, sub_id, param, y, x, z;
    bool operator==(const Other&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Other& o) {
    return os << std::hex << "{page " << int(o.page) << " id " << int(o.id) << " sub_id " << int(o.sub_id)
              << " param " << int(o.param) << " y " << int(o.y) << " x " << int(o.x) << " z " << int(o.z) << "}";
}

// The scripted records of pages D2-DF besides the one under test (class
// offset 0x40), or the hittable ones (0x80).
std::vector<Other> others(const Room& m, uint8_t cls = 0x40) {
    std::vector<Other> out;
    for (int p = cls == 0x40 ? 0xD2 : 0xD0; p <= 0xDF; p++) {
        if (cls == 0x40 && p == kPage) continue;
        const Bytes r = m.wram(1, uint16_t(p << 8 | cls), 0x10);
        if (r[0] == 0) continue;
        out.push_back({uint8_t(p), r[1], r[2], r[3], r[0x0B], r[0x0D], r[0x0F]});
    }
    return out;
}
void clear_others(Room& m) {
    for (int p = 0xD2; p <= 0xDF; p++)
        if (p != kPage) m.set_field(kEnabled, Bytes(0x40, 0), uint8_t(p));
}
// What the allocator's address after a failed search (E040, the echo of
// C040) would take; a routine that ignores the failure writes there.
constexpr uint16_t kEcho = 0xC040;
void canary(Room& m) { m.put_wram(0, kEcho, Bytes(0x10, 0xA5)); }
bool canary_intact(const Room& m) { return m.wram(0, kEcho, 0x10) == Bytes(0x10, 0xA5); }

Other puff(uint8_t page, uint8_t cell) { return {page, 0x05, 0x00, 0x00, centre_y(cell), centre_x(cell), 0x00}; }

// Each sub_id reaches its routine through the table, the dispatch running in
// the interpreter and the routine translated.
TEST(RoomLogic, DispatchBySubId) {
    const char* routines[16] = {"room_logic_objects_timed_row", "func_15_675d", "func_15_67a6", "func_15_67db",
                                "room_logic_objects_exit", "func_15_6857", "func_15_68b3",
                                "room_logic_objects_waves", "func_15_6986", "func_15_6a0a", "func_15_6a28",
                                "func_15_6a30", "func_15_6a37", "func_15_6a69", "func_15_6a7a", "func_15_668d"};
    for (uint8_t sub_id = 0; sub_id < 16; sub_id++) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Room m;
        m.watch("room_logic_objects_handler");
        for (const char* r : routines) m.watch(r);
        m.object(kLogic, sub_id, 1);
        m.frame();
        const std::vector<std::string> names = m.call_names();
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[0], "room_logic_objects_handler");
        EXPECT_EQ(names[1], routines[sub_id]);
    }
}

// A sub_id past the table's sixteen runs nothing: the record stays as it
// is, and nothing else changes, frame after frame.
TEST(RoomLogic, SubIdPastTheTable) {
    for (uint8_t sub_id : {uint8_t(0x10), uint8_t(0x7F), uint8_t(0xFF)}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Room m;
        m.object(kLogic, sub_id, 1);
        const Bytes before = m.wram(1, 0xD000, 0x1000), low = m.wram(0, 0xC000, 0x1000);
        m.frames(2);
        EXPECT_EQ(m.wram(1, 0xD000, 0x1000), before);
        EXPECT_EQ(m.wram(0, 0xC000, 0x1000), low);
    }
}

// Sub_id 0x0F: tile 0xF1 on cell y exactly while room_event_bits equals x;
// the tile the room was built with otherwise. Each change gets its puff, the
// change to 0xF1 also sound 0x4D; the caller's own fields stay.
TEST(RoomLogic, TileToggle) {
    struct Case {
        const char* what;
        uint8_t bits, x, tile, flag, enabled;
        bool full_ring;
        uint8_t after;
        bool puff, sound, gone;
        bool no_records = false;
        uint8_t sub_id = 0x0F;
    } cases[] = {
        {"on", 0x05, 0x05, 0x20, 0x00, 0x01, false, 0xF1, true, true, false},
        {"on, both zero", 0x00, 0x00, 0x20, 0x00, 0x01, false, 0xF1, true, true, false},
        {"on, already 0xF1", 0x05, 0x05, 0xF1, 0x00, 0x01, false, 0xF1, false, false, false},
        {"off: the built tile", 0x04, 0x05, 0xF1, 0x00, 0x01, false, 0x32, true, false, false},
        {"on without a record for the puff", 0x05, 0x05, 0x20, 0x00, 0x01, false, 0xF1, false, true, false, true},
        {"off without a record for the puff", 0x04, 0x05, 0xF1, 0x00, 0x01, false, 0x32, false, false, false, true},
        {"off, not 0xF1", 0x04, 0x05, 0x20, 0x00, 0x01, false, 0x20, false, false, false},
        {"on, ring full: no change, the puff all the same", 0x05, 0x05, 0x20, 0x00, 0x01, true, 0x20, true, true,
         false},
        {"room flag bit 5", 0x05, 0x05, 0x20, 0x20, 0x01, false, 0x20, false, false, true},
        {"let go", 0x05, 0x05, 0x20, 0x00, 0x02, false, 0x20, false, false, true},
        {"held, bit 7 too", 0x05, 0x05, 0x20, 0x00, 0x83, false, 0xF1, true, true, false},
        {"sub_id 0x8F, read as 0x0F as the RST reads it", 0x05, 0x05, 0x20, 0x00, 0x01, false, 0xF1, true, true,
         false, false, 0x8F},
    };
    const uint8_t cell = 0x47;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Room m;
        m.room_flag(k.flag);
        m.ram(kRoomEventBits, {k.bits});
        m.tile(cell, k.tile);
        m.put_wram(3, uint16_t(kTileMapBase + cell), {0x32});
        if (k.full_ring) m.ram(kRingIndices, {0x05, 0x04});
        if (k.no_records) m.fill_pages();
        canary(m);
        m.object(kLogic, k.sub_id);
        m.set_field(kEnabled, {k.enabled});
        m.set_field(kCounter, {0x33});
        m.set_field(kY, {cell, 0x00, k.x});
        m.frame();
        EXPECT_EQ(m.tile(cell), k.after);
        EXPECT_EQ(m.deleted(), k.gone);
        if (!k.gone) {
            EXPECT_EQ(m.field(kCounter), 0x33);
            EXPECT_EQ(m.field(kY), cell);
        }
        if (!k.no_records) {
            EXPECT_EQ(others(m), k.puff ? std::vector<Other>{puff(0xD2, cell)} : std::vector<Other>{});
        }
        EXPECT_TRUE(canary_intact(m));
        EXPECT_EQ(m.sounds(), k.sound ? Bytes{0x4D} : Bytes{});
        EXPECT_EQ(m.wram_bank(), 1) << "WRAM bank 1 mapped again";
    }
}

// The changes of a run: frame number, cell, tile.
using Change = std::tuple<int, uint8_t, uint8_t>;

// Watches the cells of a row over `n` frames, the markers removed as they come;
// `before` runs ahead of each frame.
std::vector<Change> run_row(Room& m, int n, const std::vector<uint8_t>& cells,
                            const std::function<void(int)>& before = {}, int* puffs = nullptr) {
    std::vector<Change> out;
    std::map<uint8_t, uint8_t> last;
    for (uint8_t c : cells) last[c] = m.tile(c);
    for (int f = 1; f <= n; f++) {
        if (before) before(f);
        m.frame();
        const std::vector<Other> made = others(m);
        if (puffs) *puffs += int(made.size());
        clear_others(m);
        for (uint8_t c : cells) {
            if (m.tile(c) != last[c]) {
                out.emplace_back(f, c, m.tile(c));
                EXPECT_EQ(made, std::vector<Other>{puff(0xD2, c)}) << "frame " << f;
            }
            last[c] = m.tile(c);
        }
    }
    return out;
}

// Sub_id 0x00: set off by room_event_bits, cells 0x65, 0x64, 0x63 laid 15
// frames apart from the next frame on, then 82 frames after the third the
// first one goes, 30 frames apart in the reverse order. Bits that go back to
// 0 meanwhile change nothing; bits that stay keep it from coming again.
TEST(RoomLogic, TimedRow) {
    Room m;
    m.object(kLogic, 0x00);
    const std::vector<uint8_t> cells = {0x63, 0x64, 0x65};
    int puffs = 0;
    const auto changes = run_row(m, 400, cells, [&](int f) {
        if (f == 5) m.ram(kRoomEventBits, {0x01});
        if (f == 40) m.ram(kRoomEventBits, {0x00});
        if (f == 300) m.ram(kRoomEventBits, {0x02});
    }, &puffs);
    const std::vector<Change> expected = {{6, 0x65, 0x6D},   {21, 0x64, 0x6D},  {36, 0x63, 0x6D},
                                          {118, 0x63, 0xFD}, {148, 0x64, 0xFD}, {178, 0x65, 0xFD},
                                          {301, 0x65, 0x6D}, {316, 0x64, 0x6D}, {331, 0x63, 0x6D}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(puffs, 9);
    EXPECT_TRUE(m.sounds().empty());

    // bits that stay set after a round keep the row up: state 5 waits for 0
    Room n;
    n.object(kLogic, 0x00);
    n.ram(kRoomEventBits, {0x80});
    const auto held = run_row(n, 600, cells);
    ASSERT_EQ(held.size(), 6u);
    EXPECT_EQ(n.field(kState), 5);
    n.ram(kRoomEventBits, {0x00});
    n.frame();
    EXPECT_EQ(n.field(kState), 1);
}

// Without a record for the puff the counter stays 0: the next cell comes 256
// frames later. The tile changes all the same.
TEST(RoomLogic, TimedRowWithoutRecords) {
    Room m;
    m.object(kLogic, 0x00, 1);
    m.ram(kRoomEventBits, {0x01});
    m.fill_pages();
    std::vector<Change> out;
    for (int f = 1; f <= 300; f++) {
        m.frame();
        for (uint8_t c : {0x64, 0x65})
            if (m.tile(c) == 0x6D && std::none_of(out.begin(), out.end(), [&](const Change& x) {
                    return std::get<1>(x) == c;
                }))
                out.emplace_back(f, c, 0x6D);
    }
    EXPECT_EQ(out, (std::vector<Change>{{2, 0x65, 0x6D}, {258, 0x64, 0x6D}}));
    EXPECT_EQ(m.field(kSubState), 2);

    // taking up: the counter is set whether or not the puff was made
    Room n;
    n.object(kLogic, 0x00, 4);
    n.set_field(kSubState, {0x03, 0x01});
    n.fill_pages();
    canary(n);
    n.frame();
    EXPECT_EQ(n.tile(0x63), 0xFD);
    EXPECT_EQ(n.field(kCounter), 0x1E);
    EXPECT_EQ(n.field(kSubState), 2);
    EXPECT_TRUE(canary_intact(n));
}

// Sub_ids 0x01 and 0x02, first frame: only in the variant game, where the
// room's own warp check is switched off by the flag's value.
TEST(RoomLogic, WarpCellsFirstFrame) {
    for (uint8_t sub_id : {0x01, 0x02}) {
        for (uint8_t variant : {0x00, 0x01, 0x03}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " variant " << int(variant));
            Room m;
            m.ram(kVariant, {variant});
            m.ram(kWarpCheckDisable, {0x77});
            m.ram(kTransition, {0x01});
            m.ram(kGuardCell, {0x34});
            m.ram(kPlayerTilePos, {0x12, 0x00});
            m.object(kLogic, sub_id);
            m.frame();
            EXPECT_EQ(m.deleted(), variant == 0);
            EXPECT_EQ(m.byte(kWarpCheckDisable), variant ? variant : 0x77);
            if (variant) {
                EXPECT_EQ(m.field(kState), 1);
            }
        }
    }
}

// Sub_id 0x01: armed once play has begun and the character has left the cell
// it arrived on; then it fires when the character, free to act, stands on
// any cell of the record's tile.
TEST(RoomLogic, WarpCell) {
    struct Step {
        const char* what;
        uint8_t state, transition, position, player_tile, character_id;
        uint8_t state_after;
        bool fires;
    } steps[] = {
        {"before play", 1, 0x00, 0x12, 0x3C, 0, 1, false},
        {"still on the arrival cell", 1, 0x01, 0x34, 0x3C, 0, 1, false},
        {"stepped off", 1, 0x03, 0x12, 0x3C, 0, 2, false},
        {"another tile", 2, 0x01, 0x12, 0x3D, 0, 2, false},
        {"not free to act", 2, 0x01, 0x12, 0x3C, 1, 2, false},
        {"the tile of the cell, elsewhere", 2, 0x01, 0x12, 0x3C, 0, 0, true},
    };
    for (const Step& k : steps) {
        SCOPED_TRACE(k.what);
        Room m;
        m.ram(kGuardCell, {0x34});
        m.ram(kPlayerTilePos, {k.position, k.player_tile});
        m.ram(0xD001, {k.character_id});
        m.ram(kWarp, {0x11, 0x22, 0x33, 0x44, 0x00});
        m.ram(kVariant, {0x01});
        m.tile(0x45, 0x3C);
        m.object(kLogic, 0x01, k.state);
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.ram(kTransition, {k.transition});
        m.frame();
        EXPECT_EQ(m.wram(1, kWarp, 5), k.fires ? (Bytes{0x85, 0x30, 0x93, 0xFF, 0x01}) : (Bytes{0x11, 0x22, 0x33, 0x44, 0x00}));
        EXPECT_EQ(m.deleted(), k.fires);
        EXPECT_EQ(m.field(kState), k.state_after);
    }
}

// Sub_id 0x02: the warp check kept off; standing (not jumping) on a cell of
// the record's tile changes the room to bank 0x04's room, group 5, transition
// 9, without warp_pending.
TEST(RoomLogic, RoomChangeOnTile) {
    struct Case {
        const char* what;
        uint8_t player_tile, airborne;
        bool fires;
    } cases[] = {{"standing", 0x3C, 0x00, true}, {"in the air", 0x3C, 0x01, false}, {"high in the air", 0x3C, 0x80, false},
                 {"another tile", 0x3D, 0x00, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Room m;
        m.put_rom(0x04, 0x7655, {0x52});
        m.ram(kWarpCheckDisable, {0x00});
        m.ram(kPlayerTilePos, {0x77, k.player_tile});
        m.ram(kAirborne, {k.airborne});
        m.ram(kWarp, {0x11, 0x22, 0x33, 0x44, 0x66});
        m.ram(kTransition, {0x01});
        m.ram(kStateRequest, {0x00});
        m.ram(kVariant, {0x01});
        m.ram(kRoomEventBits, {0x00});
        m.tile(0x45, 0x3C);
        m.object(kLogic, 0x02, 1);
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.frame();
        EXPECT_EQ(m.byte(kWarpCheckDisable), 1);
        EXPECT_EQ(m.wram(1, kWarp, 5), k.fires ? (Bytes{0x05, 0x52, 0x09, 0x44, 0x66}) : (Bytes{0x11, 0x22, 0x33, 0x44, 0x66}));
        EXPECT_EQ(m.byte(kTransition), k.fires ? 0x00 : 0x01);
        EXPECT_EQ(m.byte(kStateRequest), k.fires ? 0x0A : 0x00);
        EXPECT_EQ(m.deleted(), k.fires);
        EXPECT_EQ(m.shadow_bank(), 0x15);
        EXPECT_EQ(m.byte(kRoomEventBits), 0x00);
    }
}

// Sub_id 0x03: bit 7 of room_event_bits = all bits of the mask in y set.
TEST(RoomLogic, AllBitsTest) {
    const uint8_t cases[][3] = {// mask, bits, bits after
                                {0x03, 0x03, 0x83}, {0x03, 0x01, 0x01}, {0x03, 0x83, 0x83}, {0x03, 0x82, 0x02},
                                {0x0F, 0x1F, 0x9F}, {0x0F, 0xF7, 0x77}, {0x00, 0x00, 0x80}, {0x00, 0x42, 0xC2},
                                {0x81, 0x01, 0x01}, {0x81, 0x81, 0x81}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "mask " << int(k[0]) << " bits " << int(k[1]));
        Room m;
        m.ram(kRoomEventBits, {k[1]});
        m.object(kLogic, 0x03);
        m.set_field(kY, {k[0]});
        m.frame();
        EXPECT_EQ(m.byte(kRoomEventBits), k[2]);
        EXPECT_EQ(m.field(kY), k[0]);
        EXPECT_EQ(m.field(kState), 0);
        EXPECT_EQ(m.field(kLocal30), 0);
        EXPECT_FALSE(m.deleted());
    }
}

// Sub_id 0x04 in a room cleared before: the level into best_result when it is
// not lower, and gone after one frame with nothing made.
TEST(RoomLogic, ExitOfAClearedRoom) {
    const uint8_t cases[][2] = {{0x00, 0x03}, {0x02, 0x03}, {0x03, 0x03}, {0x04, 0x04}, {0xFF, 0xFF}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "best " << int(k[0]));
        Room m;
        m.room_flag(0x20);
        m.put_wram(0, kBest, {k[0]});
        m.object(kLogic, 0x04);
        m.set_field(kY, {0x57, 0x00, 0x03});
        m.frame();
        EXPECT_EQ(m.wram(0, kBest, 1)[0], k[1]);
        EXPECT_TRUE(m.deleted());
        EXPECT_TRUE(others(m).empty());
    }
}

// Sub_id 0x04: on the exit cell; once the room is cleared, 40 frames (held
// while a text box is open), a puff, 30 frames, sound 0x4D and the exit.
TEST(RoomLogic, ExitOnceCleared) {
    Room m;
    m.room_flag(0x00);
    m.put_wram(0, kBest, {0x01});
    m.object(kLogic, 0x04);
    m.set_field(kY, {0x57, 0x00, 0x05});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kY), 0x58);
    EXPECT_EQ(m.field(kX), 0x78);
    EXPECT_EQ(m.field(kLocal30), 0x05);
    m.frames(10);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.wram(0, kBest, 1)[0], 0x01);

    m.room_flag(0x20);
    m.frame();
    EXPECT_EQ(m.wram(0, kBest, 1)[0], 0x05);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kCounter), 39) << "the first step in the same frame";
    m.put_wram(0, kTextBoxOpen, {0x01});
    m.frames(20);
    EXPECT_EQ(m.field(kCounter), 39);
    m.put_wram(0, kTextBoxOpen, {0x00});
    m.frames(38);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_TRUE(others(m).empty());
    m.frame();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(others(m), (std::vector<Other>{{0xD2, 0x05, 0x00, 0x00, 0x58, 0x78, 0x00}}));
    clear_others(m);
    m.frames(29);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_TRUE(m.sounds().empty());
    m.frame();
    EXPECT_EQ(m.sounds(), Bytes{0x4D});
    EXPECT_EQ(others(m), (std::vector<Other>{{0xD2, 0x7E, 0x02, 0x00, 0x58, 0x78, 0x00}}));
    EXPECT_TRUE(m.deleted());
}

// Sub_id 0x04 without a free record for the exit: the sound, no exit, and
// the next try 256 frames later.
TEST(RoomLogic, ExitWithoutARecord) {
    Room m;
    m.object(kLogic, 0x04, 3);
    m.set_field(kCounter, {0x01});
    m.fill_pages();
    m.frame();
    EXPECT_EQ(m.sounds(), Bytes{0x4D});
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.field(kCounter), 0x00);
    m.frames(255);
    EXPECT_EQ(m.sounds(), Bytes{0x4D});
    m.frame();
    EXPECT_EQ(m.sounds(), (Bytes{0x4D, 0x4D}));
}

// Sub_id 0x05: while room_event_bits reads 0x1F, cells 0x73-0x7D become tile
// 0x6D left to right, 15 frames apart; when it no longer does they become
// 0xF4 right to left. A change during a pass waits for its end.
TEST(RoomLogic, LongRow) {
    Room m;
    m.ram(kRoomEventBits, {0x1F});
    m.object(kLogic, 0x05);
    std::vector<uint8_t> cells;
    for (uint8_t c = 0x72; c <= 0x7E; c++) cells.push_back(c);
    const auto changes = run_row(m, 400, cells, [&](int f) {
        if (f == 40) m.ram(kRoomEventBits, {0x1E});
        if (f == 380) m.ram(kRoomEventBits, {0x1F});
    });
    std::vector<Change> expected;
    for (int i = 0; i < 11; i++) expected.emplace_back(16 + 15 * i, uint8_t(0x73 + i), 0x6D);
    // state 3 sees the change in the frame after the last cell, then 15 frames
    for (int i = 0; i < 11; i++) expected.emplace_back(167 + 15 + 15 * i, uint8_t(0x7D - i), 0xF4);
    expected.emplace_back(380 + 15, 0x73, 0x6D);
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_TRUE(m.sounds().empty());

    // the row stays while the bits read 0x1F; taken back, it waits in state 1
    Room n;
    n.ram(kRoomEventBits, {0x1F});
    n.object(kLogic, 0x05);
    EXPECT_EQ(run_row(n, 300, cells).size(), 11u);
    EXPECT_EQ(n.field(kState), 3);
    n.ram(kRoomEventBits, {0x00});
    EXPECT_EQ(run_row(n, 166, cells).size(), 11u);
    EXPECT_EQ(n.field(kState), 1) << "in the frame of the last cell";
    EXPECT_EQ(n.field(kCounter2), 0x73);
}

// Sub_id 0x06: once toggle flag 6 is set, the item (0x60, 0x30, param 1) in
// the record's place; without a free record it waits; never in a room whose
// flag has bit 5.
TEST(RoomLogic, ItemOnToggleFlag) {
    Room m;
    m.room_flag(0x00);
    m.object(kLogic, 0x06);
    m.set_field(kY, {0x38, 0x00, 0x64, 0x00, 0xFC});
    m.frames(3);
    EXPECT_EQ(m.field(kState), 1);
    m.ram(kToggleFlags, {0x40});
    m.fill_pages();
    m.frames(2);
    EXPECT_FALSE(m.deleted());
    clear_others(m);
    m.frame();
    EXPECT_EQ(others(m), (std::vector<Other>{{0xD2, 0x60, 0x30, 0x01, 0x38, 0x64, 0xFC}}));
    EXPECT_TRUE(m.deleted());

    Room n;
    n.room_flag(0x20);
    n.ram(kToggleFlags, {0x40});
    n.object(kLogic, 0x06);
    n.frame();
    EXPECT_TRUE(n.deleted());
    EXPECT_TRUE(others(n).empty());
}

const uint8_t kCorners[4] = {0x8C, 0x82, 0x2C, 0x22};   // in the order they are made
const uint8_t kWaveEnemies[8][2] = {{0x14, 0x00}, {0x12, 0x00}, {0x21, 0x01}, {0x3C, 0x00},
                                    {0x0D, 0x01}, {0x1C, 0x00}, {0x23, 0x00}, {0x31, 0x02}};

std::vector<Other> wave(uint8_t w) {
    std::vector<Other> out;
    for (int i = 0; i < 4; i++)
        out.push_back({uint8_t(0xD0 + i), kWaveEnemies[w][0], kWaveEnemies[w][1], 0, centre_y(kCorners[i]),
                       centre_x(kCorners[i]), 0});
    return out;
}

// Sub_id 0x07, a whole round: bits set when the room loads start a wave at
// once: four puffs in the corners, 30 frames later four enemies there; then
// the wait for them, and the next change of the bits. A bit that only went
// off starts wave 0; all eight bits end it after the wave.
TEST(RoomLogic, Waves) {
    Room m;
    m.ram(kRoomEventBits, {0x01});
    m.object(kLogic, 0x07);
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kLocal30), 0x01);
    EXPECT_EQ(m.field(kLocal31), 0x00);
    EXPECT_EQ(m.byte(kWaveActive), 0x01);
    m.frame();
    EXPECT_EQ(others(m), (std::vector<Other>{puff(0xD2, 0x8C), puff(0xD4, 0x82), puff(0xD5, 0x2C), puff(0xD6, 0x22)}));
    EXPECT_EQ(m.field(kState), 3);
    clear_others(m);
    m.frames(29);
    EXPECT_TRUE(others(m, 0x80).empty());
    m.frame();
    EXPECT_EQ(others(m, 0x80), wave(0));
    EXPECT_EQ(m.byte(kEnemyCount), 4);
    EXPECT_EQ(m.byte(kGfxRequest), 1);
    EXPECT_EQ(m.field(kState), 4);
    m.ram(kEnemyCount, {0x02});
    m.frames(5);
    EXPECT_EQ(m.field(kState), 4);
    m.ram(kEnemyCount, {0x00});
    m.ram(kRevealed, {0x66});
    m.frame();
    EXPECT_EQ(m.byte(kRevealed), 0x66);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(kWaveActive), 0x00);
    m.frames(3);
    EXPECT_EQ(m.field(kState), 1);

    // a bit that goes off: wave 0 all the same
    m.ram(kRoomEventBits, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kLocal31), 0x00);
    EXPECT_EQ(m.byte(kWaveActive), 0x00);

    // the last wave: gone once its enemies are, wave_active left as it was
    m.set_field(kState, {0x04});
    m.ram(kRoomEventBits, {0xFF});
    m.ram(kWaveActive, {0xFF});
    m.frame();
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(kWaveActive), 0xFF);
}

// The wave's kind is the highest bit that came on; each kind's enemies.
TEST(RoomLogic, WaveKinds) {
    const uint8_t cases[][3] = {// old, new, wave
                                {0x00, 0x01, 0}, {0x01, 0x03, 1}, {0x00, 0x04, 2}, {0x00, 0x0C, 3}, {0x0F, 0x1F, 4},
                                {0x10, 0x31, 5}, {0x7F, 0x40, 0}, {0x00, 0x7E, 6}, {0x7F, 0xFF, 7}, {0x80, 0x81, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "old " << int(k[0]) << " new " << int(k[1]));
        Room m;
        m.object(kLogic, 0x07, 1);
        m.set_field(kLocal30, {k[0]});
        m.ram(kRoomEventBits, {k[1]});
        m.frame();
        EXPECT_EQ(m.field(kLocal31), k[2]);
        EXPECT_EQ(m.field(kLocal30), k[1]);
        m.set_field(kState, {0x03, 0x00, 0x01});
        m.frame();
        EXPECT_EQ(others(m, 0x80), wave(k[2]));
    }
}

// Sub_id 0x07 short of records: puffs made stay and the whole step comes
// again next frame; enemies made stay, counted, and the step comes again
// 256 frames later from the first corner.
TEST(RoomLogic, WavesShortOfRecords) {
    Room m;
    m.object(kLogic, 0x07, 2);
    m.fill_pages({0xD8, 0xDA});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(others(m).size(), 13u);
    EXPECT_EQ(m.wram(1, 0xD841, 1)[0], 0x05);
    clear_others(m);
    m.frame();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(others(m).size(), 4u);

    Room n;
    n.object(kLogic, 0x07, 3);
    n.set_field(kCounter, {0x01});
    n.set_field(kLocal31, {0x03});
    for (int p = 0xD2; p <= 0xDF; p++) n.ram(uint16_t(p << 8 | 0x80), {0x01});
    n.frame();
    EXPECT_EQ(n.field(kState), 3);
    EXPECT_EQ(n.byte(kEnemyCount), 2);
    EXPECT_EQ(others(n, 0x80).size(), 16u);
    EXPECT_EQ(n.field(kCounter), 0x00);
    n.frames(255);
    EXPECT_EQ(n.byte(kEnemyCount), 2);
    for (int p = 0xD0; p <= 0xDF; p++) n.ram(uint16_t(p << 8 | 0x80), {0x00});
    n.frame();
    EXPECT_EQ(n.byte(kEnemyCount), 6);
    EXPECT_EQ(others(n, 0x80), wave(3));
    EXPECT_EQ(n.field(kState), 4);
}

const uint8_t kOrder[8] = {0x66, 0x5B, 0x43, 0x3B, 0x59, 0x23, 0x73, 0x35};

Other mark(uint8_t cell, uint8_t param) {
    return {0xD2, 0x60, 0x28, param, uint8_t(cell & 0xF0), uint8_t((cell << 4) | 8), 0x00};
}

// One reveal handled: the records it made and the sounds it queued.
struct Reveal {
    std::vector<Other> made;
    Bytes sounds;
};
Reveal reveal(Room& m, uint8_t cell) {
    const size_t before = m.sounds().size();
    m.ram(kRevealed, {cell});
    m.ram(kFreeze, {0x00});
    m.frame();
    EXPECT_EQ(m.byte(kRevealed), 0x00);
    EXPECT_EQ(m.byte(kFreeze), 0x81);
    const Bytes sounds = m.sounds();
    Reveal r{others(m), Bytes(sounds.begin() + long(before), sounds.end())};
    clear_others(m);
    return r;
}

// Sub_id 0x08: the eight cells in order, with nothing wrong before and the
// room not cleared, give the reward on the eighth: sound 0x4D, flag bit 7,
// tile 0x4F on cell 0x57 and id 0xE1 there. After the eighth every reveal
// is wrong.
TEST(RoomLogic, RevealOrder) {
    Room m;
    m.room_flag(0x01);
    m.object(kLogic, 0x08);
    m.frames(2);
    EXPECT_EQ(m.field(kState), 1);
    for (int i = 0; i < 7; i++) {
        SCOPED_TRACE(i);
        const Reveal r = reveal(m, kOrder[i]);
        EXPECT_EQ(r.made, std::vector<Other>{mark(kOrder[i], 0x0D)});
        EXPECT_TRUE(r.sounds.empty());
        EXPECT_EQ(m.field(kCounter2), i + 1);
    }
    EXPECT_EQ(m.byte(0xC710), 0x01);
    const Reveal last = reveal(m, kOrder[7]);
    EXPECT_EQ(last.made, (std::vector<Other>{{0xD2, 0xE1, 0x01, 0x00, 0x58, 0x78, 0x00},
                                             {0xD4, 0x60, 0x28, 0x0D, 0x30, 0x58, 0x00}}));
    EXPECT_EQ(last.sounds, Bytes{0x4D});
    EXPECT_EQ(m.byte(0xC710), 0x81);
    EXPECT_EQ(m.tile(0x57), 0x4F);
    const Reveal after = reveal(m, kOrder[0]);
    EXPECT_EQ(after.made, std::vector<Other>{mark(kOrder[0], 0x09)});
    EXPECT_EQ(after.sounds, Bytes{0x5A});
    EXPECT_EQ(m.field(kLocal30), 1);
    EXPECT_FALSE(m.deleted());
}

// A wrong reveal spoils the visit: every later one is wrong, the right ones
// too (they still count); a cleared room gives no reward; no reveal, nothing.
TEST(RoomLogic, RevealOrderSpoiltOrCleared) {
    Room m;
    m.object(kLogic, 0x08, 1);
    m.frames(3);
    EXPECT_TRUE(others(m).empty());
    EXPECT_TRUE(m.sounds().empty());
    const Reveal wrong = reveal(m, kOrder[1]);
    EXPECT_EQ(wrong.made, std::vector<Other>{mark(kOrder[1], 0x09)});
    EXPECT_EQ(wrong.sounds, Bytes{0x5A});
    EXPECT_EQ(m.field(kCounter2), 0);
    for (int i = 0; i < 8; i++) {
        const Reveal r = reveal(m, kOrder[i]);
        EXPECT_EQ(r.made, std::vector<Other>{mark(kOrder[i], 0x09)}) << i;
        EXPECT_EQ(r.sounds, Bytes{0x5A});
    }
    EXPECT_EQ(m.field(kCounter2), 8);
    EXPECT_EQ(m.tile(0x57), 0x00);

    Room n;
    n.room_flag(0x20);
    n.object(kLogic, 0x08, 1);
    for (int i = 0; i < 8; i++) {
        const Reveal r = reveal(n, kOrder[i]);
        EXPECT_EQ(r.made, std::vector<Other>{mark(kOrder[i], 0x0D)}) << i;
        EXPECT_TRUE(r.sounds.empty());
    }
    EXPECT_EQ(n.byte(0xC710), 0x20);
    EXPECT_EQ(n.tile(0x57), 0x00);
}

// Without a record for the mark the reveal stays and is handled again next
// frame: a cell that matched is then compared with the next entry.
TEST(RoomLogic, RevealWithoutARecord) {
    Room m;
    m.object(kLogic, 0x08, 1);
    m.fill_pages();
    m.ram(kRevealed, {kOrder[0]});
    m.frame();
    EXPECT_EQ(m.byte(kRevealed), kOrder[0]);
    EXPECT_EQ(m.byte(kFreeze), 0x00);
    EXPECT_EQ(m.field(kCounter2), 1);
    EXPECT_EQ(m.field(kLocal30), 0);
    clear_others(m);
    m.frame();
    EXPECT_EQ(others(m), std::vector<Other>{mark(kOrder[0], 0x09)});
    EXPECT_EQ(m.sounds(), Bytes{0x5A});
    EXPECT_EQ(m.field(kLocal30), 1);
}

// The eighth reveal with every record in use: no reward and no mark, but the
// flag bit, the tile and the sound.
TEST(RoomLogic, RewardWithoutRecords) {
    Room m;
    m.room_flag(0x00);
    m.object(kLogic, 0x08, 1);
    m.set_field(kCounter2, {0x07});
    m.fill_pages();
    canary(m);
    m.ram(kRevealed, {kOrder[7]});
    m.frame();
    EXPECT_EQ(m.byte(0xC710), 0x80);
    EXPECT_EQ(m.tile(0x57), 0x4F);
    EXPECT_EQ(m.tile(kOrder[7]), 0x00);
    EXPECT_EQ(m.sounds(), Bytes{0x4D});
    EXPECT_EQ(m.byte(kRevealed), kOrder[7]);
    EXPECT_TRUE(canary_intact(m));
}

// Sub_id 0x09: the reward again when the room's flag has bit 7; the cell
// keeps its tile.
TEST(RoomLogic, RewardAgain) {
    for (uint8_t flag : {0x00, 0x7F, 0x80, 0xA0}) {
        SCOPED_TRACE(int(flag));
        Room m;
        m.room_flag(flag);
        m.tile(0x57, 0x12);
        m.object(kLogic, 0x09);
        m.frame();
        EXPECT_TRUE(m.deleted());
        const std::vector<Other> reward = {{0xD2, 0xE1, 0x01, 0x00, 0x58, 0x78, 0x00}};
        EXPECT_EQ(others(m), (flag & 0x80) ? reward : std::vector<Other>{});
        EXPECT_EQ(m.tile(0x57), 0x12);
    }
}

// Sub_ids 0x0A, 0x0B and 0x0D: one frame each.
TEST(RoomLogic, OneFrameSetters) {
    {
        Room m;
        m.ram(0xC903, {0x00, 0x05, 0x00});
        m.ram(kToggleFlags, {0xFF});
        m.object(kLogic, 0x0A);
        m.frame();
        EXPECT_EQ(m.wram(1, 0xC903, 3), (Bytes{0x00, 0x15, 0x00}));
        EXPECT_EQ(m.byte(kToggleFlags), 0xFF);
        EXPECT_TRUE(m.deleted());
    }
    {
        Room m;
        m.ram(kToggleFlags, {0xFF, 0xFE, 0xFD});
        m.object(kLogic, 0x0B);
        m.frame();
        EXPECT_EQ(m.wram(1, kToggleFlags, 3), (Bytes{0x00, 0xFE, 0xFD}));
        EXPECT_EQ(m.wram(0, kTextBoxOpen, 1)[0], 0x00);
        EXPECT_TRUE(m.deleted());
    }
    for (uint8_t position : {0x22, 0x23, 0x12}) {
        SCOPED_TRACE(int(position));
        Room m;
        m.watch("func_2d17");
        m.ram(kToggleFlags, {0xFF, 0xFE, 0xFD});
        m.ram(0xCC66, {position});
        m.object(kLogic, 0x0D);
        m.frame();
        const bool afresh = position == 0x22;
        EXPECT_EQ(m.byte(0xCC66), afresh ? 0x00 : position);
        EXPECT_EQ(m.calls_of("func_2d17").size(), afresh ? 1u : 0u);
        EXPECT_EQ(m.wram(1, kToggleFlags, 3), afresh ? Bytes(3, 0) : (Bytes{0xFF, 0xFE, 0xFD}));
        EXPECT_TRUE(m.deleted());
    }
}

// Sub_id 0x0C: a character that arrived on the record's cell is held still
// (the record running while the loop is restricted) until the fade is over,
// then text 2:2 opens and the hold ends; one that arrived elsewhere sees
// nothing.
TEST(RoomLogic, MessageOnArrival) {
    struct Case {
        const char* what;
        uint8_t guard;
        int fade_frames;
    } cases[] = {{"elsewhere", 0x46, 0}, {"no fade", 0x45, 0}, {"a fade of three frames", 0x45, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Room m;
        m.watch("func_184b");
        m.watch("func_2d17");
        m.ram(0xCC66, {0x22});  // the position that starts a section afresh
        m.ram(kGuardCell, {k.guard});
        m.ram(kFade, {uint8_t(k.fade_frames ? 0x05 : 0x00)});
        m.object(kLogic, 0x0C);
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.frame();
        if (k.guard != 0x45) {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.byte(kFreeze), 0x00);
            EXPECT_EQ(m.byte(kCutscene), 0x00);
            EXPECT_TRUE(m.calls_of("func_184b").empty());
            continue;
        }
        for (int f = 0; f < k.fade_frames; f++) {
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kEnabled), 0x81);
            EXPECT_EQ(m.byte(kFreeze), 0x81);
            EXPECT_EQ(m.byte(kCutscene), 0x81);
            EXPECT_TRUE(m.calls_of("func_184b").empty());
            if (f == k.fade_frames - 1) m.ram(kFade, {0x00});
            m.frame();
        }
        ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
        EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x0202);
        EXPECT_EQ(m.wram(0, kTextBoxOpen, 1)[0], 0x01);
        EXPECT_EQ(m.byte(kFreeze), 0x00);
        EXPECT_EQ(m.byte(kCutscene), 0x00);
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCC66), 0x22);
        EXPECT_TRUE(m.calls_of("func_2d17").empty());
    }
}

// Sub_id 0x0E: in the first frame of play, tiles 0xFE and 0xFF of cells
// 0x79 down to 0x01 become 0x7B, written into the map alone; cell 0x00 and
// cells from 0x7A on are left.
TEST(RoomLogic, TileReplacement) {
    Room m;
    Bytes map(0xB0);
    for (int c = 0; c < 0xB0; c++) map[c] = uint8_t(c % 3 == 0 ? 0xFE : c % 3 == 1 ? 0xFF : 0xFD);
    m.put_wram(0, kTileMap, map);
    m.ram(kRingIndices, {0x00, 0x00});
    m.object(kLogic, 0x0E);
    m.ram(kTransition, {0x02});
    m.frames(3);
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.wram(0, kTileMap, 0xB0), map);
    m.ram(kTransition, {0x01});
    m.frame();
    EXPECT_TRUE(m.deleted());
    Bytes expected = map;
    for (int c = 0x01; c <= 0x79; c++)
        if (map[c] >= 0xFE) expected[c] = 0x7B;
    EXPECT_EQ(m.wram(0, kTileMap, 0xB0), expected);
    EXPECT_EQ(m.wram(1, kRingIndices, 2), (Bytes{0x00, 0x00})) << "no change queued";
}

}  // namespace
