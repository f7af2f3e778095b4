// The floor map of a section: the scroll between the floors drawn, the
// tile of each room, the column of floor grids, the window shown, the floor
// labels, and the floor map's sprites.
#include "item_subscreens.h"

#include <array>
#include <functional>

namespace {

using is::Bytes;
using is::Sprite;

constexpr uint16_t kScrollFrames = 0xCBB4, kDirection = 0xCBB5, kViewFloor = 0xCBB7, kViewRow = 0xCBB8,
                   kBlink = 0xCBB9, kShown = 0xCBBA, kPlayerCell = 0xCBBB, kPlayerFloor = 0xCBBC,
                   kScrollState = 0xCBCE, kSection = 0xCC55, kRecord = 0xCC59, kCounts = 0xC66E, kFirst = 0xC67A,
                   kSecond = 0xC67C, kThird = 0xC67E;
constexpr uint8_t kA = 0x01, kStart = 0x08, kRight = 0x10, kLeft = 0x20, kUp = 0x40, kDown = 0x80;

class Floors : public is::MapScreen {
public:
    // Section 3 with the given floors; room flags on page C9; the room bytes
    // of map group 0 at 01:7C00.
    explicit Floors(uint8_t floors = 4, uint8_t section = 3) {
        ram(0xCBB3, {2});
        floor_section(floors, section);
        // Every copy group: one harmless record.
        Bytes words;
        for (int i = 0; i < 256; i++) words.insert(words.end(), {0x10, 0x7F});
        put_rom(1, 0x66D0, words);
        put_rom(1, 0x7F10, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00});
        for (const char* n : {"func_02_6791", "func_05b6"}) watch(n);
    }
    void section_bit(uint16_t set, uint8_t section) { ram(uint16_t(set + section / 8), {uint8_t(1 << (section & 7))}); }
    void keys(uint8_t pressed) { ram(0xC481, {pressed, pressed, 0x00, 0x00}); }
};

// Down before Up, each to the nearest floor drawn that way (every floor
// with the third flag); nothing at the ends or in a one-floor section.
TEST(FloorScroll, Start) {
    struct Case {
        uint8_t floors, view, shown, third, keys, distance, direction;
    } cases[] = {
        {4, 0, 0x09, 0, kDown, 3, 1},       {4, 3, 0x09, 0, kUp, 3, 0},   {4, 0, 0x0F, 0, kUp, 0, 0},
        {4, 3, 0x0F, 0, kDown, 0, 0},       {4, 1, 0x00, 1, kDown, 1, 1}, {4, 1, 0x00, 1, kUp, 1, 0},
        {4, 1, 0x08, 0, kDown | kUp, 0, 0}, {4, 1, 0x08, 0, kUp, 1, 0},   {4, 2, 0x08, 0, kUp, 2, 0},
        {4, 1, 0x0B, 0, kDown | kUp, 1, 1}, {1, 0, 0x01, 0, kDown, 0, 0}, {1, 0, 0x01, 1, kUp, 0, 0},
        {4, 1, 0x0F, 0, kA | kStart | kLeft | kRight, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.floors) << " " << int(c.view) << " " << std::hex << int(c.shown)
                                        << " " << int(c.third) << " " << int(c.keys));
        Floors m(c.floors);
        m.ram(kViewFloor, {c.view});
        m.ram(kShown, {c.shown});
        m.ram(kScrollFrames, {0x77, 0x55});
        if (c.third) m.section_bit(kThird, 3);
        m.keys(c.keys);
        m.go("func_02_62f6");
        if (c.distance) {
            EXPECT_EQ(m.byte(kViewFloor), c.direction ? c.view + c.distance : c.view - c.distance);
            EXPECT_EQ(m.byte(kDirection), c.direction);
            EXPECT_EQ(m.byte(kScrollFrames), 10 * c.distance + 1);
            EXPECT_EQ(m.byte(kScrollState), 1);
            EXPECT_EQ(m.sounds(), Bytes{0x84});
        } else {
            EXPECT_EQ(m.byte(kViewFloor), c.view);
            EXPECT_EQ(m.ram_bytes(kScrollFrames, 2), (Bytes{0x77, 0x55}));
            EXPECT_EQ(m.byte(kScrollState), 0);
            EXPECT_TRUE(m.sounds().empty());
        }
    }
}

// Down held on a column of drawn floors: after the press the auto-repeat
// reports Down again on its 40th call and then every 4th, and it is called
// in the idle frames alone, so each scroll's 11 frames come on top.
TEST(FloorScroll, HeldDown) {
    Floors m(8);
    m.ram(kViewFloor, {0});
    m.ram(kShown, {0xFF});
    m.ram(0xC481, {kDown, kDown, 0x00, 0x55});
    std::vector<int> starts;
    for (int frame = 1; frame <= 100; frame++) {
        m.go("func_02_62f6");
        if (!m.sounds().empty()) starts.push_back(frame);
        m.ram(0xC482, {0x00});     // held, no longer newly pressed
        m.write(0xFFA3, {0x00});   // the VBlank's job runner empties the queue
    }
    EXPECT_EQ(starts, (std::vector<int>{1, 1 + 11 + 40, 52 + 11 + 4, 67 + 11 + 4, 82 + 11 + 4}));
    EXPECT_EQ(m.byte(kViewFloor), 5);
}

// The searches the scroll and the arrows share: A = floors to the next one
// drawn below (B = 1) or above (B = 0), Z when there is none.
TEST(FloorScroll, Searches) {
    struct Case {
        uint8_t floors, view, shown, third, below, above;
    } cases[] = {
        {4, 1, 0x0F, 0, 1, 1}, {4, 0, 0x09, 0, 3, 0}, {4, 3, 0x09, 0, 0, 3}, {4, 1, 0x00, 1, 1, 1},
        {4, 1, 0x04, 0, 0, 0}, {1, 0, 0x01, 1, 0, 0}, {8, 4, 0x81, 0, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.floors) << " " << int(c.view) << " " << std::hex << int(c.shown));
        for (bool below : {true, false}) {
            Floors m(c.floors);
            m.ram(kViewFloor, {c.view});
            m.ram(kShown, {c.shown});
            if (c.third) m.section_bit(kThird, 3);
            m.set([](GBContext* x) { x->d = 0x56, x->e = 0x78; });
            m.go(below ? "func_02_633f" : "func_02_6378");
            GBContext* x = m.t();
            uint8_t want = below ? c.below : c.above;
            EXPECT_EQ(x->a, want) << below;
            EXPECT_EQ(x->b, below ? 1 : 0);
            EXPECT_EQ(bool(x->f_z), want == 0);
            EXPECT_EQ(x->d << 8 | x->e, 0x5678);
        }
    }
}

// What a caller leaves in the flags and B does not reach the result: the
// count below subtracts without the carry, and the search above sets B = 0
// even at the top floor.
TEST(FloorScroll, SearchesFromAnyEntry) {
    struct Case {
        uint8_t view, below, above;
    } cases[] = {{0, 3, 0}, {3, 0, 3}};
    for (const Case& c : cases) {
        for (bool below : {true, false}) {
            SCOPED_TRACE(testing::Message() << int(c.view) << " " << below);
            Floors m(4);
            m.ram(kViewFloor, {c.view});
            m.ram(kShown, {0x09});
            m.set([](GBContext* x) { x->b = 0x5A, x->c = 0xC3, x->f_c = 1; });
            m.go(below ? "func_02_633f" : "func_02_6378");
            GBContext* x = m.t();
            EXPECT_EQ(x->a, below ? c.below : c.above);
            EXPECT_EQ(x->b, below ? 1 : 0);
        }
    }
}

// A row a frame, the window drawn and copied each time; one frame more ends
// the scroll without drawing.
TEST(FloorScroll, Frames) {
    struct Case {
        uint8_t distance, direction, row;
    } cases[] = {{1, 1, 10}, {2, 0, 30}, {3, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.distance) << " " << int(c.direction));
        Floors m;
        m.ram(kScrollFrames, {uint8_t(10 * c.distance + 1), c.direction});
        m.ram(kViewRow, {c.row});
        m.ram(kScrollState, {1});
        m.ram(0xCBEA, {0xFF});
        std::vector<int> rows, want;
        int drawn = 0, copied = 0;
        for (int frame = 1; frame <= 10 * c.distance + 1; frame++) {
            m.go("func_02_62f6");
            rows.push_back(m.byte(kViewRow));
            int step = frame <= 10 * c.distance ? frame : 10 * c.distance;
            want.push_back(c.direction ? c.row + step : c.row - step);
            drawn += int(m.calls_of("func_02_6791").size());
            for (const gbx::Call& call : m.calls_of("func_05b6")) copied += call.a == 0x0A;
            EXPECT_EQ(m.byte(kScrollState), frame <= 10 * c.distance ? 1 : 0);
        }
        EXPECT_EQ(rows, want);
        EXPECT_EQ(drawn, 10 * c.distance);
        EXPECT_EQ(copied, 10 * c.distance);
        EXPECT_EQ(m.byte(0xCBEA), 0);
    }
}

// The tile of a room from its flag byte (visited, bit 5), its room byte
// (not shown, special kinds, low bits) and the second and third flags.
TEST(SectionMap, RoomTiles) {
    struct Case {
        uint8_t room, flags, room_byte, second, third, tile;
    } cases[] = {
        {0x00, 0xFF, 0x40, 1, 1, 0xAC}, {0x05, 0x10, 0x60, 0, 1, 0xAC}, {0x05, 0x10, 0x70, 1, 0, 0xAC},
        {0x05, 0x13, 0x61, 0, 0, 0xB3}, {0x05, 0x1C, 0x01, 0, 0, 0xBD}, {0x05, 0x00, 0x01, 0, 0, 0xAC},
        {0x05, 0x00, 0x01, 0, 1, 0xAF}, {0x05, 0x00, 0x40, 1, 0, 0x83}, {0x05, 0x10, 0x45, 1, 0, 0x83},
        {0x05, 0x10, 0x45, 0, 0, 0xB5}, {0x05, 0x10, 0x22, 1, 0, 0xAE}, {0x05, 0x30, 0x22, 1, 0, 0xB2},
        {0x05, 0x00, 0x3A, 1, 0, 0xAE}, {0x05, 0x20, 0x3A, 1, 1, 0xAF}, {0x05, 0x10, 0x52, 1, 1, 0xB2},
        {0x05, 0x10, 0x12, 1, 0, 0xB2}, {0xFE, 0x14, 0x03, 0, 0, 0xB7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.room) << " " << int(c.flags) << " " << int(c.room_byte)
                                        << " " << int(c.second) << int(c.third));
        Floors m;
        m.ram(uint16_t(0xC900 + c.room), {c.flags});
        m.put_rom(1, uint16_t(0x7C00 + c.room), {c.room_byte});
        if (c.second) m.section_bit(kSecond, 3);
        if (c.third) m.section_bit(kThird, 3);
        m.set([&c](GBContext* x) {
            x->a = c.room;
            x->b = 0x12, x->c = 0x34, x->d = 0x56, x->e = 0x78, x->h = 0x9A, x->l = 0xBC;
        });
        m.go("func_02_67da");
        GBContext* x = m.t();
        EXPECT_EQ(x->a, c.tile);
        EXPECT_EQ((Bytes{x->b, x->c, x->d, x->e, x->h, x->l}), (Bytes{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));
    }
}

// The column: 5 blank rows, then 10 rows a floor from the top (its grid
// and 2 blank, or 10 blank), then 3 blank; the grids read from bank 2.
TEST(SectionMap, Column) {
    struct Case {
        uint8_t shown, third;
    } cases[] = {{0x05, 0}, {0x00, 1}, {0x02, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.shown) << " " << int(c.third));
        Floors m(3);
        m.ram(kShown, {c.shown});
        if (c.third) m.section_bit(kThird, 3);
        Bytes grids(3 * 64, 0x00);
        grids[2 * 64 + 0] = 0x05;   // visited, low bits 3
        grids[1 * 64 + 9] = 0x06;   // not visited
        grids[0 * 64 + 63] = 0x06;
        m.put_wram(2, 0xDC00, grids);
        m.ram(0xC905, {0x12});
        m.put_rom(1, 0x7C05, {0x01});
        m.put_wram(4, 0xDC00, Bytes(0x200, 0x55));
        m.map_wram_bank(4);
        m.go("func_02_6743");
        Bytes want(40, 0xAD);
        for (int floor = 2; floor >= 0; floor--) {
            if (c.third || (c.shown >> floor & 1)) {
                for (int cell = 0; cell < 64; cell++) {
                    uint8_t room = grids[64 * floor + cell];
                    want.push_back(room == 5 ? 0xB3 : room == 6 && c.third ? 0xAF : 0xAC);
                }
                want.insert(want.end(), 16, 0xAD);
            } else {
                want.insert(want.end(), 80, 0xAD);
            }
        }
        want.insert(want.end(), 24, 0xAD);
        want.push_back(0x55);
        EXPECT_EQ(m.wram(4, 0xDC00, want.size()), want);
        EXPECT_EQ(m.wram_bank(), 4);
        EXPECT_EQ(m.hram(0xFF8D), 0);
    }
}

// 18 rows of the column from map_view_row into columns 10-17, each tile's
// palette by its kind; the caller's WRAM bank comes back.
TEST(SectionMap, Window) {
    for (uint8_t view_row : {0, 30}) {
        SCOPED_TRACE(int(view_row));
        Floors m;
        Bytes column(48 * 8);
        const uint8_t special[] = {0x83, 0xAD, 0xAE, 0xAF, 0xAC, 0xB7, 0x00, 0x55};
        for (size_t i = 0; i < column.size(); i++) column[i] = i % 3 ? special[i % 8] : uint8_t(i);
        m.put_wram(4, 0xDC00, column);
        m.put_wram(4, 0xDC00 + column.size(), Bytes(8, 0x99));
        m.put_wram(4, 0xD000, Bytes(0x280, 0x11));
        m.put_wram(4, 0xD400, Bytes(0x280, 0x22));
        m.ram(kViewRow, {view_row});
        m.map_wram_bank(1);
        m.go("func_02_6791");
        EXPECT_EQ(m.wram_bank(), 1);
        for (int row = 0; row < 18; row++) {
            Bytes tiles = m.wram(4, uint16_t(0xD000 + 32 * row + 9), 10);
            Bytes attrs = m.wram(4, uint16_t(0xD400 + 32 * row + 9), 10);
            Bytes want_tiles = {0x11}, want_attrs = {0x22};
            for (int c = 0; c < 8; c++) {
                uint8_t t = column[8 * (view_row + row) + c];
                want_tiles.push_back(t);
                want_attrs.push_back(t == 0x83 || t == 0xAD ? 0 : t == 0xAE ? 2 : t == 0xAF ? 4 : 5);
            }
            want_tiles.push_back(0x11);
            want_attrs.push_back(0x22);
            EXPECT_EQ(tiles, want_tiles) << row;
            EXPECT_EQ(attrs, want_attrs) << row;
        }
        EXPECT_EQ(m.wram(4, 0xD000 + 32 * 18 + 10, 8), Bytes(8, 0x11));
    }
}

// A label row a floor from the section's first row: the floor's two tiles
// and 0x9C in palette 2, column 3 kept, 0xAA 0xAB in palette 4; a floor not
// drawn keeps its row.
TEST(SectionMap, Labels) {
    struct Case {
        uint8_t section, floors, base, shown, third;
        std::vector<std::pair<int, Bytes>> rows;  // row, its two label tiles
    } cases[] = {
        {6, 3, 2, 0x05, 0, {{7, {0x80, 0x92}}, {9, {0x9B, 0x91}}}},
        {4, 2, 0, 0x00, 1, {{8, {0x9B, 0x92}}, {9, {0x9B, 0x93}}}},
        {0, 4, 7, 0x08, 0, {{9, {0x80, 0x98}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.section));
        Floors m(c.floors, c.section);
        m.ram(0xCC5D, {c.base});
        m.ram(kShown, {c.shown});
        if (c.third) m.section_bit(kThird, c.section);
        m.put_wram(4, 0xD000, Bytes(0x240, 0x11));
        m.put_wram(4, 0xD400, Bytes(0x240, 0x22));
        m.map_wram_bank(1);
        m.go("func_02_66e1");
        EXPECT_EQ(m.wram_bank(), 4);
        for (int row = 0; row < 18; row++) {
            Bytes tiles = {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11}, attrs(7, 0x22);
            for (const auto& [r, label] : c.rows) {
                if (r != row) continue;
                tiles = {label[0], label[1], 0x9C, 0x11, 0xAA, 0xAB, 0x11};
                attrs = {0x02, 0x02, 0x02, 0x22, 0x04, 0x04, 0x22};
            }
            EXPECT_EQ(m.wram(4, uint16_t(0xD000 + 32 * row), 7), tiles) << row;
            EXPECT_EQ(m.wram(4, uint16_t(0xD400 + 32 * row), 7), attrs) << row;
        }
    }
}

// The floor map's sprites in their order: icons, the player's room and
// floor marks, the large mark, the arrows, the second flag's mark and the
// floor cursor.
TEST(MapSprites, FloorMap) {
    struct Case {
        uint8_t section, view_row, blink, scroll;
        std::function<void(Floors&)> state;
        std::vector<Sprite> want;
    } cases[] = {
        {3, 10, 0, 0,
         [](Floors& m) {
             m.ram(kCounts + 3, {2});
             m.ram(kShown, {0x0F});
             m.section_bit(kFirst, 3);
             m.section_bit(kSecond, 3);
             m.section_bit(kThird, 3);
         },
         {{0x90, 0x28, 0x0C, 0x05}, {0x90, 0x10, 0x08, 0x05}, {0x90, 0x18, 0x0A, 0x05}, {0x7E, 0x28, 0x04, 0x01},
          {0x7E, 0x30, 0x06, 0x01}, {0x7E, 0x10, 0x00, 0x03}, {0x7E, 0x18, 0x02, 0x03}, {0x58, 0x2C, 0x80, 0x00},
          {0x5C, 0x6C, 0x88, 0x04}, {0x5C, 0x74, 0x88, 0x24}, {0x24, 0x74, 0x86, 0x05}, {0x7C, 0x74, 0x86, 0x45},
          {0x50, 0x38, 0x82, 0x05}, {0x58, 0x1E, 0x84, 0x04}}},
        {3, 3, 1, 1, [](Floors& m) { m.ram(kShown, {0x0F}); },  // the room 17 rows down: the last row shown
         {{0x90, 0x70, 0x80, 0x00}, {0x58, 0x2C, 0x80, 0x00}, {0x58, 0x1E, 0x84, 0x04}}},
        {3, 10, 0, 1, [](Floors& m) { m.ram(kShown, {0x0F}); }, {{0x58, 0x2C, 0x80, 0x00}, {0x58, 0x1E, 0x84, 0x04}}},
        {0, 2, 1, 0,  // the room 18 rows down: just out of the window
         [](Floors& m) {
             m.ram(kShown, {0x02});
             m.section_bit(kSecond, 0);
         },
         {{0x7E, 0x28, 0x04, 0x01}, {0x7E, 0x30, 0x06, 0x01}, {0x58, 0x2C, 0x80, 0x00}, {0x7C, 0x74, 0x86, 0x45},
          {0x00, 0x38, 0x82, 0x05}, {0x58, 0x1E, 0x84, 0x04}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.section) << " " << int(c.view_row) << " " << int(c.blink));
        Floors m(4, c.section);
        m.ram(kViewFloor, {1, c.view_row, c.blink});
        m.ram(kPlayerCell, {0x2B, 0x02});
        m.ram(kScrollState, {c.scroll});
        c.state(m);
        m.write(0xFF9D, {0x00});
        m.go("func_02_63d2");
        EXPECT_EQ(m.sprites(), c.want);
    }
}

// A blank run leaves BC and HL as they were and DE just past it.
TEST(SectionMap, BlankRun) {
    Floors m;
    m.put_wram(4, 0xDC10, Bytes(5, 0x55));
    m.map_wram_bank(4);
    m.set([](GBContext* x) {
        x->a = 3;
        x->b = 0x12, x->c = 0x34, x->d = 0xDC, x->e = 0x10, x->h = 0x9A, x->l = 0xBC;
    });
    m.go("func_02_6786");
    GBContext* x = m.t();
    EXPECT_EQ(m.wram(4, 0xDC10, 5), (Bytes{0xAD, 0xAD, 0xAD, 0x55, 0x55}));
    EXPECT_EQ((Bytes{x->b, x->c, x->d, x->e, x->h, x->l}), (Bytes{0x12, 0x34, 0xDC, 0x13, 0x9A, 0xBC}));
}

// The window from the caller's registers as they come: HL is built from
// the row alone and the bank the caller had mapped comes back.
TEST(SectionMap, WindowFromAnyRegisters) {
    Floors m;
    Bytes column(24 * 8);
    for (size_t i = 0; i < column.size(); i++) column[i] = uint8_t(0x40 + i);
    m.put_wram(4, 0xDC00, column);
    m.ram(kViewRow, {2});
    m.map_wram_bank(3);
    m.set([](GBContext* x) { x->a = 0x5A, x->b = 0x6D, x->h = 0x7C, x->l = 0x00; });
    m.go("func_02_6791");
    EXPECT_EQ(m.wram_bank(), 3);
    EXPECT_EQ(m.wram(4, 0xD000 + 10, 8), Bytes(column.begin() + 16, column.begin() + 24));
    EXPECT_EQ(m.wram(4, 0xD000 + 32 * 17 + 10, 8), Bytes(column.begin() + 8 * 19, column.begin() + 8 * 20));
}

// A floor is drawn with the third flag or when it is among those shown;
// the registers but A and F come back.
TEST(SectionMap, FloorDrawn) {
    struct Case {
        uint8_t floor, shown, third, drawn;
    } cases[] = {{1, 0x01, 0, 1}, {2, 0x01, 0, 0}, {3, 0x00, 1, 1}, {4, 0x08, 0, 1}, {4, 0x07, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.floor) << " " << int(c.shown) << " " << int(c.third));
        Floors m;
        m.ram(kShown, {c.shown});
        if (c.third) m.section_bit(kThird, 3);
        m.write(0xFF8D, {c.floor});
        m.set([](GBContext* x) { x->b = 0x12, x->c = 0x34, x->d = 0x56, x->e = 0x78, x->h = 0x9A, x->l = 0xBC; });
        m.go("func_02_6820");
        GBContext* x = m.t();
        EXPECT_EQ(!x->f_z, bool(c.drawn));
        EXPECT_EQ((Bytes{x->b, x->c, x->d, x->e, x->h, x->l}), (Bytes{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));
    }
}

// The floor labels, the label rows and the sprite rows of each section.
TEST(SectionMap, Tables) {
    Floors m;
    Bytes labels, rows, marks;
    for (int i = 0; i < 22; i++) labels.push_back(m.read(uint16_t(0x685F + i)));
    for (int i = 0; i < 12; i++) rows.push_back(m.read(uint16_t(0x6875 + i)));
    for (int i = 0; i < 24; i++) marks.push_back(m.read(uint16_t(0x6881 + i)));
    EXPECT_EQ(labels, (Bytes{0x9B, 0x93, 0x9B, 0x92, 0x9B, 0x91, 0x80, 0x91, 0x80, 0x92, 0x80, 0x93, 0x80, 0x94,
                             0x80, 0x95, 0x80, 0x96, 0x80, 0x97, 0x80, 0x98}));
    EXPECT_EQ(rows, (Bytes{0x80, 0x80, 0x80, 0x80, 0x60, 0x80, 0x40, 0x60, 0x60, 0x60, 0x60, 0x60}));
    EXPECT_EQ(marks, (Bytes{0x50, 0x00, 0x50, 0x50, 0x50, 0x50, 0x50, 0x50, 0x48, 0x58, 0x50, 0x50,
                            0x40, 0x40, 0x48, 0x50, 0x48, 0x50, 0x48, 0x48, 0x48, 0x48, 0x48, 0x48}));
}

// The blink phase turns every 32 frames.
TEST(MapSprites, BlinkPhase) {
    struct Case {
        uint8_t tick, before, after;
    } cases[] = {{0x00, 0, 1}, {0x40, 1, 0}, {0x1F, 0, 0}, {0x21, 1, 1}};
    for (const Case& c : cases) {
        Floors m;
        m.ram(0xCC00, {c.tick});
        m.ram(kBlink, {c.before});
        m.go("func_02_64eb");
        EXPECT_EQ(m.byte(kBlink), c.after) << int(c.tick);
    }
}

} // namespace
