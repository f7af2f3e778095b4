// The map subscreens: the frames, the set-up, the map type and start cell,
// the floor map's values and item count, and the overlay blocks.
#include "item_subscreens.h"

namespace {

using is::Bytes;

constexpr uint16_t kLastMap = 0xC63A, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kType = 0xCBB3, kOrigin = 0xCBB5,
                   kSection = 0xCC55, kShownFloors = 0xCBBA, kPlayerCell = 0xCBBB, kPlayerFloor = 0xCBBC;

class Machine : public is::Machine {
public:
    Machine() {
        map_game_bank(2);
        map_wram_bank(4);
        // Every load group, copy group and palette header: one harmless record.
        table(0x6926, 0x7F00, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00});
        table(0x66D0, 0x7F10, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00});
        table(0x6290, 0x7F20, {0x00, 0x00, 0x40});
        for (const char* name : {"func_0602", "func_04e7", "func_02_5dc2", "func_02_6670", "func_3168", "func_02ea",
                                 "func_02_5ee3", "func_02_5fe3", "func_02_5fd5", "func_02_6016", "func_02_612d",
                                 "func_02_63d2", "func_02_63c9", "func_02_6743", "func_02_66e1", "func_02_6791"})
            watch(name);
    }
    void table(uint16_t address, uint16_t record, const Bytes& bytes) {
        Bytes words;
        for (int i = 0; i < 256; i++) words.insert(words.end(), {uint8_t(record), uint8_t(record >> 8)});
        put_rom(1, address, words);
        put_rom(1, record, bytes);
    }
    Bytes args(const std::string& name) const {
        Bytes out;
        for (const gbx::Call& c : calls_of(name)) out.push_back(c.a);
        return out;
    }
    // The calls of the names given, in order.
    std::vector<std::string> order(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const std::string& n : call_names()) {
            for (const char* w : names) {
                if (n == w) out.push_back(n);
            }
        }
        return out;
    }
    void go(const std::string& name) {
        gbx::Result r = call(address(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.failure;
    }
};

// The world maps' set-up: graphics by type, the overlays that apply, then
// the shading, the cursor on the start cell and its pictures.
TEST(MapScreen, WorldMapSetUp) {
    struct Case {
        uint8_t group, companion, room_81, flags;
        Bytes overlays;
    } cases[] = {
        {0, 0x0D, 0x80, 0x80, {1, 5, 6}}, {0, 0x0C, 0x00, 0x00, {0}}, {0, 0x0B, 0x7F, 0x7F, {}},
        {1, 0x0D, 0x80, 0x80, {7}},       {1, 0x00, 0x00, 0x00, {}},
        {0, 0x00, 0x00, 0x80, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.group) << " " << std::hex << int(c.companion) << " "
                                        << int(c.room_81) << " " << int(c.flags));
        Machine m;
        m.ram(kLastMap, {c.group, 0x23});
        m.ram(0xC610, {c.companion});
        m.ram(0xC781, {c.room_81});
        m.ram(0xC6CC, {c.flags});
        m.ram(0xCBCD, {0x00});
        m.write(0xFFA8, {0x12, 0x00, 0x34});
        m.ram(0xCD08, {0x56, 0x78});
        m.map_wram_bank(1);
        m.go("func_02_5ed8");
        EXPECT_EQ(m.byte(kType), c.group);
        EXPECT_EQ(m.args("func_02_5dc2"), c.overlays);
        for (const gbx::Call& call : m.calls_of("func_02_5dc2")) EXPECT_EQ(call.wram_bank, 4) << "the page image";
        EXPECT_EQ(m.args("func_0602"), Bytes{uint8_t(0x0D + c.group)});
        EXPECT_EQ(m.args("func_04e7"), Bytes{uint8_t(7 + c.group)});
        std::vector<std::string> shading_last(c.overlays.size(), "func_02_5dc2");
        shading_last.push_back("func_02_6670");
        shading_last.push_back("func_02_612d");
        EXPECT_EQ(m.order({"func_02_5dc2", "func_02_6670", "func_02_612d"}), shading_last);
        EXPECT_EQ(m.byte(0xCBB6), 0x23) << "the cursor on the start cell";
        EXPECT_EQ(m.byte(0xCBCD), 1);
        EXPECT_EQ(m.calls_of("func_02_63d2").size(), 1u);
        EXPECT_EQ(m.calls_of("func_02_63d2")[0].wram_bank, 1) << "SVBK 0 for the sprites";
        EXPECT_EQ(m.hram(0xFFA8), 0);
        EXPECT_EQ(m.hram(0xFFAA), 0);
        EXPECT_EQ(m.ram_bytes(0xCD08, 2), (Bytes{0, 0}));
        EXPECT_EQ(m.calls_of("func_02_63c9").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3168").size(), 1u);
        EXPECT_EQ(m.args("func_02ea"), Bytes{7});
        EXPECT_TRUE(m.calls_of("func_02_5fe3").empty());
        EXPECT_EQ(m.wram_bank(), 1);
    }
}

// The floor map: the view centred on the recorded floor in a room with bit
// 5 of its properties, else on the section's floor; the section's tiles.
TEST(MapScreen, FloorMapSetUp) {
    struct Case {
        uint8_t properties, view_floor, view_row;
    } cases[] = {{0x20, 2, 20}, {0x00, 0, 0}, {0x1F, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.properties));
        Machine m;
        m.ram(kLastMap, {4, 0x23, 0x11, 0x01});
        m.ram(0xCC50, {c.properties});
        m.ram(0xCC57, {0x03});
        m.ram(0xCC5C, {0x04});
        m.ram(kSection, {0x06});
        m.ram(0xC674, {0x02});  // the section's item count
        m.table(0x6290, 0x7F25, {0x00, 0x00, 0x40});  // the palette load ends with L = 0x28, unlike the map type
        // Every room byte of the grids 0x60: a room tile is 0xAC, whose low bits name no WRAM bank 0 or 1.
        m.put_rom(1, 0x4D3D, {0x00, 0x7D, 0x00, 0x7D});
        m.put_rom(1, 0x7D00, Bytes(0x100, 0x60));
        m.map_wram_bank(1);
        m.go("func_02_5ee3");
        EXPECT_EQ(m.wram_bank(), 1);
        EXPECT_EQ(m.wram(4, 0xD225, 2), (Bytes{0x9A, 0x92}));
        EXPECT_EQ(m.byte(kType), 2);
        EXPECT_EQ(m.byte(0xCBB7), c.view_floor);
        EXPECT_EQ(m.byte(0xCBB8), c.view_row);
        EXPECT_EQ(m.args("func_0602"), (Bytes{0x0F, 0x16}));
        EXPECT_EQ(m.args("func_04e7"), Bytes{9});
        EXPECT_EQ(m.order({"func_02_5fe3", "func_0602", "func_02_5fd5", "func_02_6743", "func_02_66e1",
                           "func_02_6791"}),
                  (std::vector<std::string>{"func_0602", "func_02_5fe3", "func_0602", "func_02_5fd5", "func_02_6743",
                                            "func_02_66e1", "func_02_6791"}));
        EXPECT_TRUE(m.calls_of("func_02_6670").empty());
        EXPECT_TRUE(m.calls_of("func_02_612d").empty());
        EXPECT_EQ(m.byte(0xCBCD), 1);
        // The window's copy runs on into the room-tile look-up, which leaves a tile in A.
        ASSERT_EQ(m.calls_of("func_02_63d2").size(), 1u);
        EXPECT_EQ(m.calls_of("func_02_63d2")[0].wram_bank, 1) << "SVBK 0 for the sprites";
    }
}

// The frames: the shadow OAM cleared, then kind 2's state or kind 5's state
// and its sprites.
TEST(MapScreen, Frames) {
    Machine m;
    m.write(0xCB10, {0x50});
    m.ram(0xCBCD, {0x01});
    m.go("func_02_5ed8");
    EXPECT_EQ(m.calls_of("func_02_6016").size(), 1u);
    EXPECT_TRUE(m.calls_of("func_02_5ee3").empty());
    EXPECT_EQ(m.read(0xCB10), 0xE0);
    Machine k5;
    k5.watch("func_02_5e0c");
    k5.write(0xCB10, {0x50});
    k5.ram(0xCBCD, {0x01});
    k5.ram(0xC4AB, {0x02});  // fading in: only the pictures
    k5.go("func_02_5e03");
    EXPECT_EQ(k5.order({"func_02_5e0c", "func_02_63d2"}), (std::vector<std::string>{"func_02_5e0c", "func_02_63d2"}));
    EXPECT_EQ(k5.read(0xCB10), 0xE0);
}

TEST(MapScreen, MapTypeAndStartCell) {
    struct Case {
        uint8_t group, room, map_group, room_index, type, cell;
    } cases[] = {
        {0, 0x35, 0, 0, 0, 0x35}, {0, 0xC9, 0, 0, 0, 0x40}, {1, 0xC9, 0, 0, 1, 0xC9}, {2, 0x17, 2, 0x17, 0, 0xC9},
        {3, 0x44, 0, 0, 0, 0x44}, {4, 0x12, 3, 0x98, 0, 0x00}, {4, 0x12, 3, 0x97, 2, 0x12}, {4, 0x12, 2, 0x98, 2, 0x12},
        {5, 0x20, 3, 0x98, 2, 0x20}, {6, 0x21, 0, 0, 2, 0x21}, {7, 0x22, 0, 0, 2, 0x22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.group) << " " << std::hex << int(c.room) << " " << int(c.map_group)
                                        << " " << int(c.room_index));
        Machine m;
        m.ram(kLastMap, {c.group, c.room});
        m.ram(kMapGroup, {c.map_group});
        m.ram(kRoomIndex, {c.room_index});
        m.go("func_02_5f8d");
        EXPECT_EQ(m.byte(kType), c.type);
        EXPECT_EQ(m.byte(kOrigin), c.cell);
    }
}

// The floors shown (with the section's extra floors when its second item
// flag is set), the player's room and floor, and the item count's tiles.
TEST(MapScreen, FloorMapValues) {
    struct Case {
        uint8_t section, flags, map_group, room_index, count;
        uint8_t shown, cell;
    } cases[] = {
        {3, 0x00, 4, 0x10, 0, 0x15, 0x2A}, {3, 0x08, 4, 0x10, 3, 0x35, 0x2A}, {10, 0x04, 5, 0x9E, 9, 0x15, 0x13},
        {10, 0x00, 5, 0x9D, 1, 0x15, 0x2A}, {2, 0x04, 4, 0x9E, 0, 0x35, 0x2A}, {3, 0x00, 4, 0x9E, 0, 0x15, 0x2A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.section) << " " << std::hex << int(c.flags));
        Machine m;
        m.ram(kSection, {c.section});
        m.ram(uint16_t(0xC662 + c.section), {0x15});
        m.ram(uint16_t(0xC66E + c.section), {c.count});
        m.ram(0xC67C, {c.flags, 0x00});
        m.ram(0xCC5E, {0x30});
        m.ram(kLastMap, {4, 0x77, 0x2A, 0x02});
        m.ram(kMapGroup, {c.map_group});
        m.ram(kRoomIndex, {c.room_index});
        m.put_wram(4, 0xD225, {0x55, 0x66});
        m.go("func_02_5fe3");
        EXPECT_EQ(m.byte(kShownFloors), c.shown);
        EXPECT_EQ(m.byte(kPlayerCell), c.cell);
        EXPECT_EQ(m.byte(kPlayerFloor), 0x02);
        m.go("func_02_5fd5");
        EXPECT_EQ(m.wram(4, 0xD225, 2), c.count ? (Bytes{0x9A, uint8_t(0x90 + c.count)}) : (Bytes{0x55, 0x66}));
    }
}

// Each overlay copies its blocks, tiles and attributes, row by row.
TEST(MapScreen, Overlays) {
    struct Block {
        uint16_t to, from;
        int rows, columns;
    };
    const std::vector<Block> entries[8] = {
        {{0xD0A8, 0xD0B6, 4, 5}}, {{0xD0A8, 0xD0BB, 4, 5}}, {{0xD207, 0xD213, 2, 13}}, {{0xD20D, 0xD213, 2, 13}},
        {},                       {{0xD0E2, 0xD0F4, 2, 2}}, {{0xD1E4, 0xD1FE, 2, 1}, {0xD1F0, 0xD1FF, 1, 1}},
        {{0xD168, 0xD178, 2, 1}},
    };
    for (uint8_t entry = 0; entry < 8; entry++) {
        SCOPED_TRACE(int(entry));
        Machine m;
        Bytes tiles(0x240), attrs(0x240);
        // Each page unlike the next, so that a source a page off shows.
        for (size_t i = 0; i < tiles.size(); i++) tiles[i] = uint8_t(i + i / 256 * 0x47), attrs[i] = tiles[i] ^ 0xA5;
        m.put_wram(4, 0xD000, tiles);
        m.put_wram(4, 0xD400, attrs);
        m.set([entry](GBContext* x) { x->a = entry; });
        m.go("func_02_5dc2");
        Bytes want_tiles = tiles, want_attrs = attrs;
        for (const Block& b : entries[entry]) {
            for (int r = 0; r < b.rows; r++) {
                for (int c = 0; c < b.columns; c++) {
                    want_tiles[b.to - 0xD000 + 32 * r + c] = tiles[b.from - 0xD000 + 32 * r + c];
                    want_attrs[b.to - 0xD000 + 32 * r + c] = attrs[b.from - 0xD000 + 32 * r + c];
                }
            }
        }
        EXPECT_EQ(m.wram(4, 0xD000, 0x240), want_tiles);
        EXPECT_EQ(m.wram(4, 0xD400, 0x240), want_attrs);
    }
}

// The destination choice: the cursor jumps between the visited places.
class Destinations : public Machine {
public:
    Destinations(std::initializer_list<uint8_t> visited_rooms) {
        for (uint8_t room : visited_rooms) ram(uint16_t(0xC700 + room), {0x10});
        for (const char* name : {"func_184b", "func_02_4f7b"}) watch(name);
    }
    void frame(uint8_t keys, int held = -1) {
        ram(0xC481, {uint8_t(held < 0 ? keys : held), keys, 0x00, 0x00});
        go("func_02_5e0c");
    }
};

TEST(DestinationChoice, Opening) {
    struct Case {
        std::initializer_list<uint8_t> visited;
        uint8_t slot, cell;
    } cases[] = {{{0x5F, 0x9E}, 1, 0x5F}, {{0x10}, 0, 0x10}, {{0xF8, 0x72}, 3, 0x72}, {{0x10, 0x5F}, 0, 0x10}};
    for (const Case& c : cases) {
        Destinations m(c.visited);
        m.ram(kLastMap, {0, 0x23});
        m.frame(0x00);
        EXPECT_EQ(m.byte(0xCBB7), c.slot);
        EXPECT_EQ(m.byte(0xCBB6), c.cell);
        EXPECT_EQ(m.byte(0xCBC1), 1);
        EXPECT_EQ(m.byte(0xCBCD), 1);
    }
}

// With no visited place in the table the search stops once round the
// eight records and the screen closes in its first frame, as after the
// second answer to B's question: the room change is dropped, the cursor
// stays on the start cell. A visited room 0 is no place: its records are
// empty.
TEST(DestinationChoice, NoVisitedPlaceClosesTheScreen) {
    for (const Bytes& visited : {Bytes{}, Bytes{0x00, 0x23, 0xF7}}) {
        SCOPED_TRACE(visited.size());
        Destinations m({});
        for (uint8_t room : visited) m.ram(uint16_t(0xC700 + room), {0x10});
        m.ram(kLastMap, {0, 0x23});
        m.ram(0xCBCB, {5, 1});
        m.frame(0x00);
        EXPECT_EQ(m.calls_of("func_02_4f7b").size(), 1u);
        EXPECT_EQ(m.byte(0xCBCC), 2) << "the framework's closing step";
        EXPECT_EQ(m.byte(0xCC67), 0xFF);
        EXPECT_EQ(m.byte(0xCBB7), 0xFF) << "no slot taken";
        EXPECT_EQ(m.byte(0xCBB6), 0x23);
        EXPECT_EQ(m.byte(0xCBCD), 1);
        EXPECT_EQ(m.sounds(), Bytes{0x55});
    }
}

// Right and Down to the next visited place, Left and Up back, wrapping
// over the empty and unvisited slots; a sound only when the slot changes.
TEST(DestinationChoice, Steps) {
    struct Case {
        std::initializer_list<uint8_t> visited;
        uint8_t slot, keys, after;
        bool sound;
    } cases[] = {
        {{0x5F, 0x9E}, 1, 0x10, 4, true}, {{0x5F, 0x9E}, 4, 0x10, 1, true}, {{0x5F, 0x9E}, 1, 0x20, 4, true},
        {{0x5F, 0x9E}, 1, 0x40, 4, true}, {{0x5F, 0x9E}, 4, 0x80, 1, true}, {{0x67}, 2, 0x10, 2, false},
        {{0x67}, 2, 0x00, 2, false},      {{0x5F, 0x67, 0x9E}, 1, 0x10, 2, true},
        {{0x5F, 0x67, 0x9E}, 1, 0x20, 4, true}, {{0x00, 0x5F, 0x67}, 2, 0x10, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.slot) << " " << std::hex << int(c.keys));
        Destinations m(c.visited);
        m.ram(0xCBCD, {1});
        m.ram(0xCBB7, {c.slot});
        m.frame(c.keys);
        EXPECT_EQ(m.byte(0xCBB7), c.after);
        EXPECT_EQ(m.byte(0xCBB6), c.keys ? m.read(uint16_t(0x6C4F + 3 * c.after)) : 0x00);
        EXPECT_EQ(m.sounds(), c.sound ? Bytes{0x84} : Bytes{});
        EXPECT_EQ(m.calls_of("func_02_612d").size(), 1u);
    }
}

// B asks whether to go on (also with A), A or Start whether to travel; a
// running fade leaves only the pictures.
TEST(DestinationChoice, Questions) {
    struct Case {
        uint8_t fade, keys, state;
        int text;
    } cases[] = {{0, 0x02, 3, 0x0301}, {0, 0x03, 3, 0x0301}, {0, 0x01, 2, 0x0300}, {0, 0x08, 2, 0x0300},
                 {1, 0x01, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.fade) << " " << std::hex << int(c.keys));
        Destinations m({0x5F});
        m.put_rom(2, 0x6A19 + 0x5F, {0x2C});  // the place text of slot 1's cell
        m.ram(0xC4AB, {c.fade});
        m.ram(0xCBCD, {1});
        m.ram(0xCBB6, {0x5F, 1});
        m.frame(c.keys);
        EXPECT_EQ(m.byte(0xCBCD), c.state);
        ASSERT_EQ(m.calls_of("func_184b").size(), c.text < 0 ? 0u : 1u);
        if (c.text >= 0) {
            EXPECT_EQ(m.calls_of("func_184b")[0].bc(), c.text);
        }
        EXPECT_EQ(m.byte(0xCBB1), c.state == 2 ? 0x2C : 0x00);
        EXPECT_EQ(m.calls_of("func_02_612d").size(), c.fade ? 1u : 0u);
        EXPECT_TRUE(m.sounds().empty());
    }
    Destinations held({0x5F});  // held, not newly pressed: no question
    held.ram(0xCBCD, {1});
    held.ram(0xCBB7, {1});
    held.frame(0x00, 0x0B);
    EXPECT_TRUE(held.calls_of("func_184b").empty());
    EXPECT_EQ(held.byte(0xCBCD), 1);
}

// The answers: travel (the subscreen ends at once), go on choosing, or
// close dropping the room change; nothing while the box is open.
TEST(DestinationChoice, Answers) {
    struct Case {
        uint8_t state, open, answer, state_after, kind_after, pending;
        bool closes;
    } cases[] = {
        {2, 1, 0x00, 2, 5, 0x00, false}, {2, 0, 0x00, 2, 0, 0x03, false}, {2, 0, 0x01, 1, 5, 0x00, false},
        {2, 0, 0xFF, 1, 5, 0x00, false}, {3, 1, 0x01, 3, 5, 0x00, false}, {3, 0, 0x00, 1, 5, 0x00, false},
        {3, 0, 0x01, 3, 5, 0xFF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << int(c.open) << " " << int(c.answer));
        Destinations m({0x72});
        m.ram(0xCBCB, {5, 1});
        m.ram(0xCBCD, {c.state});
        m.ram(0xCBB7, {3});
        m.ram(0xCBA0, {c.open});
        m.ram(0xCBA5, {c.answer});
        m.ram(0xCC49, {0x02});
        m.write(0xFFB5, {0x00});
        m.go("func_02_5e0c");
        EXPECT_EQ(m.byte(0xCBCD), c.state_after);
        EXPECT_EQ(m.byte(0xCBCB), c.kind_after);
        EXPECT_EQ(m.byte(0xCC67), c.pending);
        EXPECT_EQ(m.calls_of("func_02_4f7b").size(), c.closes ? 1u : 0u);
        if (c.pending == 0x03) {
            EXPECT_EQ(m.ram_bytes(0xCC63, 4), (Bytes{0x82, 0x72, 0x05, 0x44}));
            EXPECT_EQ(m.hram(0xFFB4), 0x83) << "sound option 3";
            EXPECT_EQ(m.byte(0xC4AB), 0x01) << "fading out";
        }
    }
}

// The places byte for byte: the room and cell, the arrival, the picture;
// the last two records empty.
TEST(DestinationChoice, PlaceTable) {
    Machine m;
    const Bytes table = {0x10, 0x34, 0x18, 0x5F, 0x43, 0x18, 0x67, 0x23, 0x16, 0x72, 0x44, 0x17,
                         0x9E, 0x45, 0x19, 0xF8, 0x33, 0x15, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    Bytes got;
    for (uint16_t i = 0; i < table.size(); i++) got.push_back(m.read(uint16_t(0x6C4F + i)));
    EXPECT_EQ(got, table);
}

// With every room visited the step still wraps within the eight records,
// over the two empty ones.
TEST(DestinationChoice, EveryRoomVisited) {
    struct Case {
        uint8_t slot, keys, after;
    } cases[] = {{5, 0x10, 0}, {0, 0x20, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.slot));
        Destinations m({});
        m.ram(0xC700, Bytes(0x100, 0x10));
        m.ram(0xCBCD, {1});
        m.ram(0xCBB7, {c.slot});
        m.frame(c.keys);
        EXPECT_EQ(m.byte(0xCBB7), c.after);
        EXPECT_EQ(m.byte(0xCBB6), m.read(uint16_t(0x6C4F + 3 * c.after)));
    }
}

// The questions place their box below a cell of the upper half; a place
// text of a rule gives the rule's text; B only held asks nothing.
TEST(DestinationChoice, QuestionBoxes) {
    struct Case {
        uint8_t held, keys, text, state, entry;
    } cases[] = {{0x02, 0x02, 0x2C, 3, 0x00}, {0x01, 0x01, 0x80, 2, 0x17}, {0x02, 0x00, 0x2C, 1, 0x00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.keys) << " " << int(c.text));
        Destinations m({0x5F});
        m.put_rom(2, 0x6A19 + 0x5F, {c.text});
        m.ram(0xCBCD, {1});
        m.ram(0xCBB6, {0x5F, 1});
        m.ram(0xCBAC, {0x55, 0x55, 0x55});
        m.frame(c.keys, c.held);
        EXPECT_EQ(m.byte(0xCBCD), c.state);
        EXPECT_EQ(m.byte(0xCBB1), c.entry);
        const bool asked = c.state != 1;
        EXPECT_EQ(m.calls_of("func_184b").size(), asked ? 1u : 0u);
        EXPECT_EQ(m.byte(0xCBAC), asked ? 0x03 : 0x55);
        EXPECT_EQ(m.byte(0xCBAE), asked ? 0x09 : 0x55);
    }
}

} // namespace
