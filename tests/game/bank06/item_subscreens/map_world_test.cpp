// The world maps while they run: the cursor and its wrap, the buttons, the
// place texts and their rules, the pictures of a cell and the popup that
// shows them, and the world maps' sprites.
#include "item_subscreens.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

using is::Bytes;
using is::Sprite;

constexpr uint16_t kType = 0xCBB3, kOrigin = 0xCBB5, kCursor = 0xCBB6, kPopupState = 0xCBB9, kPopupY = 0xCBBB,
                   kPopupX = 0xCBBC, kPopupSize = 0xCBBD, kPictures = 0xCBBE, kPhase = 0xCBC0, kMode = 0xCBC1,
                   kFlags = 0xC6CA, kPlaceTexts = 0x6A19, kPlaceTexts1 = 0x6B19;
constexpr uint8_t kA = 0x01, kB = 0x02, kSelect = 0x04, kStart = 0x08, kRight = 0x10, kLeft = 0x20, kUp = 0x40,
                  kDown = 0x80;

class Map : public is::MapScreen {
public:
    explicit Map(uint8_t type = 0) {
        ram(kType, {type});
        for (const char* n : {"func_184b", "func_02_4f7b", "func_02_612d", "func_02_63d2", "func_02_64eb",
                              "func_02_62f6"})
            watch(n);
    }
    void set_bits(uint16_t address, uint8_t bits) { ram(address, {uint8_t(byte(address) | bits)}); }
    void flag(int n) { set_bits(uint16_t(kFlags + n / 8), uint8_t(1 << (n & 7))); }
    void keys(uint8_t pressed) { ram(0xC481, {pressed, pressed, 0x00, 0x00}); }
    // BC as the routine left it.
    int bc() const { return t()->b << 8 | t()->c; }
};

// Every direction wraps at the grid's edge; the second map is 11 columns
// wide and 8 rows high. A with a direction only moves.
TEST(MapRunning, CursorSteps) {
    struct Case {
        uint8_t type, cell, keys, after;
    } cases[] = {
        {0, 0x0F, kRight, 0x00}, {0, 0x00, kLeft, 0x0F}, {0, 0xF3, kDown, 0x03}, {0, 0x03, kUp, 0xF3},
        {0, 0x45, kRight, 0x46}, {1, 0x3A, kRight, 0x30}, {1, 0x30, kLeft, 0x3A}, {1, 0x75, kDown, 0x05},
        {1, 0x05, kUp, 0x75},    {1, 0x33, kRight | kA, 0x34}, {0, 0x33, kDown | kUp | kLeft, 0x32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << std::hex << int(c.cell) << " " << int(c.keys));
        Map m(c.type);
        m.ram(kCursor, {c.cell});
        m.ram(uint16_t(0xC700 + 0x100 * c.type + c.cell), {0x10});
        m.keys(c.keys);
        m.go("func_02_6016");
        EXPECT_EQ(m.byte(kCursor), c.after);
        EXPECT_EQ(m.sounds(), Bytes{0x84});
        EXPECT_EQ(m.calls_of("func_02_612d").size(), 1u);
        EXPECT_TRUE(m.calls_of("func_184b").empty());
        EXPECT_EQ(m.calls_of("func_02_63d2").size(), 1u);
    }
}

// A opens the cell's text in the half away from the cursor, B and Select
// close; a fade or an open box takes no input; the floor map only closes,
// else blinks and scrolls.
TEST(MapRunning, Buttons) {
    struct Case {
        uint8_t type, cell, visited, fade, box, keys;
        int text, position;
        bool closes, floor_step;
    } cases[] = {
        {0, 0x23, 1, 0, 0, kA, 0x0315, 3, false, false}, {0, 0x93, 1, 0, 0, kA, 0x0315, 0, false, false},
        {0, 0x7F, 1, 0, 0, kA, 0x0315, 3, false, false}, {1, 0x3F, 1, 0, 0, kA, 0x0315, 3, false, false},
        {1, 0x40, 1, 0, 0, kA, 0x0315, 0, false, false}, {0, 0x23, 0, 0, 0, kA, -1, -1, false, false},
        {0, 0x23, 1, 0, 0, kA | kB, 0x0315, 3, false, false}, {0, 0x23, 1, 0, 0, kB, -1, -1, true, false},
        {0, 0x23, 1, 0, 0, kSelect, -1, -1, true, false}, {0, 0x23, 1, 0, 0, kStart, -1, -1, false, false},
        {0, 0x23, 1, 2, 0, kA | kRight, -1, -1, false, false}, {0, 0x23, 1, 0, 1, kB | kRight, -1, -1, false, false},
        {2, 0x23, 1, 0, 0, kA | kStart, -1, -1, false, true}, {2, 0x23, 1, 0, 0, kB, -1, -1, true, false},
        {2, 0x23, 1, 0, 0, kSelect | kDown, -1, -1, true, false}, {2, 0x23, 1, 1, 0, kB, -1, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << std::hex << int(c.cell) << " " << int(c.keys) << " "
                                        << int(c.fade) << int(c.box));
        Map m(c.type);
        m.ram(kCursor, {c.cell});
        if (c.visited) m.ram(uint16_t(0xC700 + 0x100 * (c.type & 1) + c.cell), {0x10});
        m.put_rom(2, uint16_t(kPlaceTexts + c.cell), {0x15});
        m.put_rom(2, uint16_t(kPlaceTexts1 + (c.cell >> 4) * 11 + (c.cell & 15)), {0x15});
        m.ram(0xC4AB, {c.fade});
        m.ram(0xCBA0, {c.box});
        m.ram(0xCBAC, {0x77});
        m.ram(0xCBCE, {1});  // mid-scroll on the floor map
        m.ram(0xCBB4, {5});
        m.keys(c.keys);
        m.go("func_02_6016");
        ASSERT_EQ(m.calls_of("func_184b").size(), c.text < 0 ? 0u : 1u);
        if (c.text >= 0) {
            EXPECT_EQ(m.calls_of("func_184b")[0].bc(), c.text);
            EXPECT_EQ(m.byte(0xCBAC), c.position);
            EXPECT_EQ(m.byte(0xCBAE), 9);
        } else {
            EXPECT_EQ(m.byte(0xCBAC), 0x77);
        }
        EXPECT_EQ(m.calls_of("func_02_4f7b").size(), c.closes ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_02_62f6").size(), c.floor_step ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_02_64eb").size(), c.floor_step ? 1u : 0u);
        EXPECT_EQ(m.byte(kCursor), c.cell);
        Bytes sounds = m.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x84), 0) << "no cursor sound";
        EXPECT_EQ(m.calls_of("func_02_63d2").size(), 1u);
    }
}

// The codes of the place-text tables: plain entries of group 3, or rules
// on flags, visited rooms of the room table and the companion.
TEST(MapRunning, PlaceTextRules) {
    struct Case {
        uint8_t type, cell, code;
        std::function<void(Map&)> state;
        int text;
    } cases[] = {
        {0, 0x23, 0x15, nullptr, 0x0315},
        {0, 0xC9, 0x80, nullptr, 0x0317},
        {0, 0xC9, 0x80, [](Map& m) { m.flag(0x18); m.ram(0xC6E5, {0x42}); }, 0x1742},
        {0, 0xD4, 0x81, nullptr, 0x0313},
        {0, 0xD4, 0x81, [](Map& m) { m.ram(0xC904, {0x10}); }, 0x0200},
        {0, 0xD4, 0x81, [](Map& m) { m.ram(0xC904, {0xEF}); m.ram(0xCA04, {0x10}); }, 0x0313},
        {0, 0x1D, 0xA1, [](Map& m) { m.ram(0xC981, {0x10}); }, 0x0204},
        {0, 0xD0, 0xB9, nullptr, 0x0312},
        {0, 0xD0, 0xB9, [](Map& m) { m.ram(0xC95B, {0x10}); }, 0x0312},
        {0, 0xD0, 0xB9, [](Map& m) { m.ram(0xCA5B, {0x10}); }, 0x0207},
        {0, 0x03, 0xC9, [](Map& m) { m.ram(0xCA97, {0x10}); }, 0x0209},
        {0, 0x5B, 0x82, nullptr, 0x030C},
        {0, 0x5B, 0x82, [](Map& m) { m.flag(0x16); }, 0x030B},
        {0, 0x46, 0x83, [](Map& m) { m.ram(0xC610, {0x0D}); }, 0x030A},
        {0, 0x46, 0x83, [](Map& m) { m.ram(0xC610, {0x0B}); }, 0x0308},
        {0, 0xC5, 0x84, nullptr, 0x0321},
        {0, 0xC5, 0x84, [](Map& m) { m.ram(0xC8AF, {0x10}); }, 0x032C},
        {1, 0x00, 0xC1, nullptr, 0x0330},
        {1, 0x00, 0xC1, [](Map& m) { m.ram(0xCA87, {0x10}); }, 0x0208},
        {1, 0x23, 0x31, nullptr, 0x0331},
        {1, 0x7A, 0x43, nullptr, 0x0343},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << std::hex << int(c.cell));
        Map m(c.type);
        m.ram(kCursor, {c.cell});
        // The other table holds another code: the map type picks the table.
        if (c.type == 0) {
            m.put_rom(2, uint16_t(kPlaceTexts + c.cell), {c.code});
            m.put_rom(2, uint16_t(kPlaceTexts1 + (c.cell >> 4) * 11 + (c.cell & 15)), {0x7E});
        } else {
            m.put_rom(2, uint16_t(kPlaceTexts1 + (c.cell >> 4) * 11 + (c.cell & 15)), {c.code});
            m.put_rom(2, uint16_t(kPlaceTexts + c.cell), {0x7E});
        }
        if (c.state) c.state(m);
        m.set([](GBContext* x) { x->d = 0x12; x->e = 0x34; });
        m.go("func_02_60bd");
        EXPECT_EQ(m.bc(), c.text);
        EXPECT_EQ(m.t()->d << 8 | m.t()->e, 0x1234);
    }
}

// The pictures of a visited cell by its two codes: a code that gives none
// takes the other's picture.
TEST(MapPictures, CellPictures) {
    struct Case {
        uint8_t type, cell;
        std::function<void(Map&)> state;
        uint8_t low, high;
    } cases[] = {
        {0, 0x1D, [](Map& m) { m.ram(0xC71D, {0x00}); m.ram(0xC981, {0x10}); }, 0x00, 0x00},
        {0, 0x1D, nullptr, 0x03, 0x03},
        {0, 0x1D, [](Map& m) { m.ram(0xC981, {0x10}); }, 0x08, 0x03},
        {0, 0xD4, nullptr, 0x00, 0x00},
        {0, 0xD4, [](Map& m) { m.ram(0xC904, {0x10}); m.put_rom(2, kPlaceTexts + 0xD4, {0x81}); }, 0x08, 0x08},
        // Code 2 without the flag gives nothing: one description of the pop-up
        // gives picture 2 there, the description of the routine whole none,
        // and that one holds.
        {0, 0xC5, nullptr, 0x01, 0x01},
        {0, 0xC5, [](Map& m) { m.ram(0xC8AF, {0x10}); }, 0x01, 0x0E},
        {0, 0x10, nullptr, 0x18, 0x18},
        {0, 0x67, nullptr, 0x16, 0x16},
        {0, 0xF8, nullptr, 0x15, 0x15},
        {0, 0x1F, nullptr, 0x00, 0x00},
        {0, 0x1F, [](Map& m) { m.ram(0xC64A, {0x01}); }, 0x09, 0x09},
        {0, 0xC8, [](Map& m) { m.ram(0xC64A, {0xFF, 0x7F}); }, 0x01, 0x01},
        {0, 0xC8, [](Map& m) { m.ram(0xC64B, {0x80}); }, 0x01, 0x09},
        {0, 0x04, nullptr, 0x00, 0x00},
        {0, 0x04, [](Map& m) { m.ram(0xC704, {0x18}); }, 0x0A, 0x0A},
        {0, 0x04, [](Map& m) { m.ram(0xC804, {0x08}); }, 0x00, 0x00},
        {0, 0x5E, nullptr, 0x0C, 0x0C},
        {0, 0xE8, nullptr, 0x0D, 0x0D},
        {0, 0xE6, nullptr, 0x0E, 0x0E},
        {0, 0x5B, nullptr, 0x0F, 0x0F},
        {0, 0x5B, [](Map& m) { m.flag(0x16); }, 0x10, 0x10},
        {0, 0xE2, nullptr, 0x00, 0x00},
        {0, 0xE2, [](Map& m) { m.flag(0x17); }, 0x0B, 0x0B},
        {0, 0xEE, nullptr, 0x0B, 0x0B},
        {0, 0xEE, [](Map& m) { m.flag(0x17); }, 0x00, 0x00},
        {0, 0x08, nullptr, 0x07, 0x07},
        {0, 0x01, nullptr, 0x00, 0x00},
        {0, 0xF7, nullptr, 0x03, 0x03},  // A3: code 10 without bit 3 gives none
        {1, 0x08, nullptr, 0x12, 0x12},
        {1, 0x28, nullptr, 0x11, 0x11},
        {1, 0x0A, nullptr, 0x13, 0x13},
        {1, 0x2A, nullptr, 0x14, 0x14},
        {1, 0x64, nullptr, 0x0B, 0x0B},
        {1, 0x64, [](Map& m) { m.flag(0x17); }, 0x00, 0x00},
        {1, 0x72, [](Map& m) { m.ram(0xC872, {0x18}); }, 0x05, 0x0A},
        {1, 0x45, nullptr, 0x06, 0x06},
        {1, 0x1D, nullptr, 0x00, 0x00},
        // not visited, whatever else its room byte holds; and a cell of the
        // second map missing from its list though the destinations name it
        {0, 0x10, [](Map& m) { m.ram(0xC710, {0x41}); }, 0x00, 0x00},
        {1, 0x10, nullptr, 0x00, 0x00},
        {0, 0xF2, [](Map& m) { m.flag(0x17); }, 0x0B, 0x0B},
        {1, 0x74, nullptr, 0x0B, 0x0B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << std::hex << int(c.cell));
        Map m(c.type);
        m.ram(kCursor, {c.cell});
        m.ram(uint16_t(0xC700 + 0x100 * c.type + c.cell), {0x10});
        m.put_rom(2, uint16_t(kPlaceTexts + c.cell), {0xA1});  // code 8's cell 1D: room table record 4
        // Bank 0x04's cells of the place bits are the image's spot room list.
        if (c.state) c.state(m);
        m.go("func_02_612d");
        EXPECT_EQ(m.ram_bytes(kPictures, 2), (Bytes{c.low, c.high}));
    }
    Map c9;  // cell 0xC9 of the first map counts as visited by room 0x0B of page C8
    c9.ram(kCursor, {0xC9});
    c9.ram(0xC80B, {0x10});
    c9.go("func_02_612d");
    EXPECT_EQ(c9.ram_bytes(kPictures, 2), (Bytes{0x04, 0x04}));
}

// The popup stands in the cursor's half vertically and the other half
// across; a new place restarts it, the same place keeps its state.
TEST(MapPictures, PopupPlace) {
    struct Case {
        uint8_t type, cell, y, x, old_y, old_x, state;
    } cases[] = {
        {0, 0x12, 0x20, 0x80, 0x20, 0x80, 2}, {0, 0x9C, 0x70, 0x20, 0x20, 0x20, 0}, {0, 0x7F, 0x20, 0x20, 0x20, 0x80, 0},
        {0, 0x87, 0x70, 0x80, 0x70, 0x80, 2}, {1, 0x34, 0x20, 0x80, 0x20, 0x80, 2}, {1, 0x45, 0x70, 0x20, 0x20, 0x20, 0},
        {1, 0x3F, 0x20, 0x20, 0x70, 0x20, 0},
        {0, 0x7F, 0x20, 0x20, 0x00, 0x00, 0},  // both moved by the same bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << std::hex << int(c.cell));
        Map m(c.type);
        m.ram(kCursor, {c.cell});
        m.ram(kPopupState, {2});
        m.ram(kPopupY, {c.old_y, c.old_x});
        m.go("func_02_612d");
        EXPECT_EQ(m.byte(kPopupY), c.y);
        EXPECT_EQ(m.byte(kPopupX), c.x);
        EXPECT_EQ(m.byte(kPopupState), c.state);
    }
}

// A picture's own bit 0 does not choose the map's limits; column 8 is the
// first of the right half.
TEST(MapPictures, PopupPlaceOfAPicture) {
    Map m;
    m.ram(kCursor, {0x78});
    m.ram(0xC778, {0x10});
    m.go("func_02_612d");
    EXPECT_EQ(m.ram_bytes(kPictures, 2), (Bytes{0x01, 0x01}));
    EXPECT_EQ(m.ram_bytes(kPopupY, 2), (Bytes{0x20, 0x20}));
}

// Restarted at a place without pictures while open: all of the popup's
// state goes but its place.
TEST(MapPictures, PopupClearedAfterMove) {
    Map m;
    m.ram(kPopupState, {0x00, 0x10, 0x70, 0x55, 0x04, 0x00, 0x00, 0x01});
    m.go("func_02_6282");
    EXPECT_EQ(m.ram_bytes(kPopupState, 8), (Bytes{0x00, 0x00, 0x70, 0x55, 0x00, 0x00, 0x00, 0x00}));
}

// Two equal pictures keep the popup open.
TEST(MapPictures, PopupSamePictures) {
    Map m;
    m.ram(kPictures, {0x08, 0x08});
    m.ram(kPopupY, {0x20, 0x80});
    for (int frame = 1; frame <= 12; frame++) m.go("func_02_6251");
    EXPECT_EQ(m.byte(kPopupSize), 4);
    EXPECT_EQ(m.byte(kPopupState), 2);
}

// Opening two frames a size, a picture change 23 frames after full size and
// then every 24, closing two frames a size; the picture drawn before the
// frame, both at the popup's place.
TEST(MapPictures, PopupLifecycle) {
    Map m;
    m.ram(kPictures, {0x03, 0x08});
    m.ram(kPopupY, {0x20, 0x80});
    std::vector<int> sizes, phases;
    std::vector<std::vector<Sprite>> drawn;
    for (int frame = 1; frame <= 64; frame++) {
        if (frame == 56) m.ram(kPictures, {0x00, 0x00});
        m.write(0xFF9D, {0x00});
        m.go("func_02_6251");
        sizes.push_back(m.byte(kPopupSize));
        phases.push_back(m.byte(kPhase));
        drawn.push_back(m.sprites());
    }
    std::vector<int> want_sizes, want_phases;
    for (int frame = 1; frame <= 64; frame++) {
        int size = frame < 7 ? (frame + 1) / 2 : frame < 56 ? 4 : frame < 62 ? 3 - (frame - 56) / 2 : 0;
        want_sizes.push_back(size);
        want_phases.push_back(frame >= 30 && frame < 54);
    }
    EXPECT_EQ(sizes, want_sizes);
    EXPECT_EQ(phases, want_phases);
    EXPECT_EQ(m.ram_bytes(kPopupState, 2), (Bytes{0, 0})) << "state and timer cleared";
    EXPECT_EQ(drawn[0], (std::vector<Sprite>{{0x28, 0x84, 0x00, 0x06}}));
    EXPECT_EQ(drawn[2], (std::vector<Sprite>{{0x28, 0x80, 0x02, 0x06}, {0x28, 0x88, 0x02, 0x26}}));
    const std::vector<Sprite> frame4 = {{0x20, 0x78, 0x08, 0x06}, {0x20, 0x80, 0x0A, 0x06}, {0x20, 0x88, 0x0A, 0x26},
                                        {0x20, 0x90, 0x08, 0x26}, {0x30, 0x78, 0x08, 0x46}, {0x30, 0x80, 0x0A, 0x46},
                                        {0x30, 0x88, 0x0A, 0x66}, {0x30, 0x90, 0x08, 0x66}};
    const std::vector<Sprite> frame3 = {{0x20, 0x78, 0x04, 0x06}, {0x20, 0x80, 0x06, 0x06}, {0x20, 0x88, 0x06, 0x26},
                                        {0x20, 0x90, 0x04, 0x26}, {0x30, 0x78, 0x04, 0x46}, {0x30, 0x80, 0x06, 0x46},
                                        {0x30, 0x88, 0x06, 0x66}, {0x30, 0x90, 0x04, 0x66}};
    std::vector<Sprite> low = {{0x28, 0x80, 0x2C, 0x03}, {0x28, 0x88, 0x2E, 0x03}};
    low.insert(low.end(), frame4.begin(), frame4.end());
    std::vector<Sprite> high = {{0x28, 0x80, 0x20, 0x03}, {0x28, 0x88, 0x20, 0x23}};
    high.insert(high.end(), frame4.begin(), frame4.end());
    EXPECT_EQ(drawn[6], low);
    EXPECT_EQ(drawn[29], high);
    EXPECT_EQ(drawn[4], frame3) << "size 3: the frame alone";
    EXPECT_EQ(drawn[56], frame3) << "closing from size 4 at once";
    EXPECT_TRUE(drawn[63].empty());
}

// The pictures going while the popup opens, or while the second shows:
// it closes from the size it has.
TEST(MapPictures, PopupClosesEarly) {
    struct Case {
        int gone;
        std::vector<int> sizes;  // from the frame the pictures go
    } cases[] = {{4, {1, 1, 0, 0}}, {40, {3, 3, 2, 2, 1, 1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gone);
        Map m;
        m.ram(kPictures, {0x03, 0x08});
        m.ram(kPopupY, {0x20, 0x80});
        std::vector<int> sizes;
        for (int frame = 1; frame < c.gone + int(c.sizes.size()); frame++) {
            if (frame == c.gone) m.ram(kPictures, {0x00, 0x00});
            m.go("func_02_6251");
            if (frame >= c.gone) sizes.push_back(m.byte(kPopupSize));
            if (frame == c.gone) { EXPECT_EQ(m.byte(kPopupState), 3); }
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(m.ram_bytes(kPopupState, 2), (Bytes{0, 0}));
        EXPECT_EQ(m.byte(kPhase), 0);
    }
}

// Every picture's list and every frame size through their offset tables.
TEST(MapPictures, PictureAndFrameLists) {
    const uint8_t pictures[26][4] = {
        {0, 0, 0, 0},          {0x22, 0x05, 0x22, 0x25}, {0, 0, 0, 0},          {0x2C, 0x03, 0x2E, 0x03},
        {0x28, 0x03, 0x2A, 0x03}, {0x32, 0x05, 0x34, 0x05}, {0x36, 0x05, 0x36, 0x25}, {0x44, 0x03, 0x46, 0x03},
        {0x20, 0x03, 0x20, 0x23}, {0x26, 0x04, 0x26, 0x24}, {0x30, 0x02, 0x30, 0x62}, {0x48, 0x03, 0x4A, 0x03},
        {0x24, 0x03, 0x24, 0x23}, {0x40, 0x00, 0x42, 0x00}, {0x54, 0x06, 0x56, 0x06}, {0x4C, 0x01, 0x4E, 0x01},
        {0x50, 0x01, 0x52, 0x01}, {0x38, 0x00, 0x38, 0x20}, {0x3A, 0x05, 0x3A, 0x25}, {0x3C, 0x04, 0x3C, 0x24},
        {0x3E, 0x02, 0x3E, 0x22}, {0x58, 0x04, 0x5A, 0x04}, {0x5C, 0x04, 0x5E, 0x04}, {0x60, 0x04, 0x62, 0x04},
        {0x64, 0x04, 0x66, 0x04}, {0x68, 0x04, 0x6A, 0x04},
    };
    Map m;
    for (int n = 0; n < 26; n++) {
        SCOPED_TRACE(n);
        uint16_t list = uint16_t(0x68EF + n + m.read(uint16_t(0x68EF + n)));
        if (n == 0 || n == 2) {
            EXPECT_EQ(m.read(list), 0);
            continue;
        }
        Bytes want = {2, 8, 0, pictures[n][0], pictures[n][1], 8, 8, pictures[n][2], pictures[n][3]};
        Bytes got;
        for (int i = 0; i < 9; i++) got.push_back(m.read(uint16_t(list + i)));
        EXPECT_EQ(got, want);
    }
    const uint8_t counts[5] = {0, 1, 2, 8, 8};
    for (int s = 0; s < 5; s++) EXPECT_EQ(m.read(uint16_t(0x6899 + s + m.read(uint16_t(0x6899 + s)))), counts[s]);
}

// The cells of each map with their two codes, as the search finds them.
TEST(MapPictures, CellLists) {
    const std::vector<std::pair<uint16_t, Bytes>> lists = {
        {0x6B71, {0xD4, 0x88, 0x96, 0x88, 0x8D, 0x88, 0x60, 0x88, 0x1D, 0x38, 0x8A, 0x88, 0x00, 0x88, 0xD0, 0x88, 0x03,
                  0x88, 0x10, 0xFF, 0x5F, 0xFF, 0x67, 0xFF, 0x72, 0xFF, 0x9E, 0xFF, 0xF8, 0xFF, 0x04, 0xAA, 0x08, 0x77,
                  0x11, 0x33, 0x1E, 0xAA, 0x1F, 0x99, 0x22, 0x99, 0x24, 0x33, 0x25, 0xAA, 0x26, 0x33, 0x2E, 0x33, 0x32,
                  0x33, 0x38, 0x99, 0x3B, 0x99, 0x3F, 0x99, 0x42, 0x33, 0x44, 0x99, 0x4D, 0x11, 0x4E, 0x33, 0x53, 0x33,
                  0x5B, 0xDD, 0x5E, 0xCC, 0x62, 0x11, 0x70, 0x33, 0x75, 0x99, 0x78, 0x11, 0x7C, 0x33, 0x7E, 0x33, 0x7F,
                  0x11, 0x80, 0x99, 0x88, 0x11, 0x89, 0x99, 0x8E, 0x33, 0x93, 0x33, 0x95, 0x99, 0x98, 0x33, 0x99, 0x33,
                  0x9A, 0xAA, 0x9B, 0x33, 0xA3, 0x11, 0xA6, 0x99, 0xAA, 0xAA, 0xAC, 0x99, 0xAE, 0x33, 0xB0, 0xAA, 0xB6,
                  0x11, 0xB9, 0xAA, 0xC5, 0x21, 0xC8, 0x91, 0xC9, 0x44, 0xC0, 0x99, 0xD2, 0x33, 0xD7, 0x11, 0xDA, 0x11,
                  0xE2, 0xBB, 0xE6, 0xCC, 0xE8, 0xCC, 0xEB, 0x33, 0xEE, 0xBB, 0xEF, 0x99, 0xF0, 0x99, 0xF2, 0xBB, 0xF6,
                  0x11, 0xF7, 0xA3, 0xF9, 0x11, 0xFF}},
        {0x6C10, {0x00, 0x88, 0x05, 0xAA, 0x08, 0xEE, 0x0A, 0xEE, 0x13, 0xAA, 0x20, 0xAA, 0x22, 0x55, 0x24, 0x55,
                  0x28, 0xEE, 0x2A, 0xEE, 0x33, 0x55, 0x45, 0x66, 0x49, 0x55, 0x4A, 0xAA, 0x52, 0x11, 0x53, 0xAA,
                  0x57, 0xAA, 0x5A, 0x11, 0x64, 0xBB, 0x72, 0xA5, 0x74, 0xBB, 0xFF}},
    };
    Map m;
    for (const auto& [address, want] : lists) {
        Bytes got;
        for (size_t i = 0; i < want.size(); i++) got.push_back(m.read(uint16_t(address + i)));
        EXPECT_EQ(got, want) << std::hex << address;
    }
    Bytes frame3;
    const uint16_t size3 = uint16_t(0x6899 + 3 + m.read(0x689C));
    for (int i = 0; i < 33; i++) frame3.push_back(m.read(uint16_t(size3 + i)));
    EXPECT_EQ(frame3, (Bytes{8,    0x00, 0xF8, 0x04, 0x06, 0x00, 0x00, 0x06, 0x06, 0x00, 0x08, 0x06, 0x26,
                             0x00, 0x10, 0x04, 0x26, 0x10, 0xF8, 0x04, 0x46, 0x10, 0x00, 0x06, 0x46, 0x10,
                             0x08, 0x06, 0x66, 0x10, 0x10, 0x04, 0x66}));
}

// The world maps' sprites: the popup, the origin mark every other 32
// frames, the cursor, then the destinations of kind 5 or the item marks.
TEST(MapSprites, WorldMaps) {
    struct Case {
        uint8_t type, mode, tick;
        std::function<void(Map&)> state;
        std::vector<Sprite> want;
    } cases[] = {
        {0, 0, 0x00, nullptr, {{0x1E, 0x30, 0x0E, 0x47}, {0x34, 0x3C, 0x88, 0x06}, {0x34, 0x44, 0x88, 0x26}}},
        {0, 0, 0x20, nullptr, {{0x34, 0x3C, 0x88, 0x06}, {0x34, 0x44, 0x88, 0x26}}},
        {1, 0, 0x40, nullptr, {{0x3E, 0x40, 0x0E, 0x47}, {0x54, 0x4C, 0x88, 0x06}, {0x54, 0x54, 0x88, 0x26}}},
        {0, 1, 0x38,
         [](Map& m) { m.ram(0xC75F, {0x10}); m.ram(0xC7F8, {0x10}); m.ram(0xC710, {0x00}); },
         {{0x34, 0x3C, 0x88, 0x06}, {0x34, 0x44, 0x88, 0x26}, {0x3C, 0x90, 0x16, 0x07}, {0x8C, 0x58, 0x16, 0x07}}},
        {0, 0, 0x28, [](Map& m) { gbx::own_item(m, 0x4B); },
         {{0x34, 0x3C, 0x88, 0x06}, {0x34, 0x44, 0x88, 0x26}, {0x6C, 0x40, 0x1A, 0x07}, {0x1C, 0x80, 0x1A, 0x07},
          {0x74, 0x28, 0x1A, 0x07}, {0x8C, 0x38, 0x1A, 0x07}}},
        {0, 0, 0x30,
         [](Map& m) {
             gbx::own_item(m, 0x4B);
             gbx::own_item(m, 0x4D);
             m.ram(0xC6E1, {0x04});
         },
         {{0x34, 0x3C, 0x88, 0x06}, {0x34, 0x44, 0x88, 0x26}, {0x6C, 0x40, 0x1C, 0x07}, {0x8C, 0x38, 0x1C, 0x07}}},
        {0, 0, 0x20,
         [](Map& m) {
             gbx::own_item(m, 0x4B);
             m.ram(0xCC01, {0x01});
         },
         {{0x34, 0x3C, 0x88, 0x06}, {0x34, 0x44, 0x88, 0x26}, {0x6C, 0x40, 0x18, 0x07}, {0x4C, 0x88, 0x18, 0x07},
          {0x64, 0x50, 0x18, 0x07}, {0x8C, 0x38, 0x18, 0x07}}},
        {1, 0, 0x20, [](Map& m) { gbx::own_item(m, 0x4B); },
         {{0x54, 0x4C, 0x88, 0x06}, {0x54, 0x54, 0x88, 0x26}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << int(c.mode) << " " << std::hex << int(c.tick));
        Map m(c.type);
        m.ram(kOrigin, {0x23, 0x45});
        m.ram(kMode, {c.mode});
        m.ram(0xCC00, {c.tick});
        if (c.state) c.state(m);
        m.write(0xFF9D, {0x00});
        m.go("func_02_63d2");
        EXPECT_EQ(m.sprites(), c.want);
    }
}

// Held buttons that were not pressed now do nothing; on the first map row
// 0x80 is the lower half already.
TEST(MapRunning, PressedNotHeld) {
    struct Case {
        uint8_t type, cell, held;
        bool closes;
        int position;
    } cases[] = {
        {2, 0x23, kB, false, -1}, {0, 0x23, kB | kSelect, false, -1}, {0, 0x23, kA, false, -1},
        {0, 0x80, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << std::hex << int(c.cell) << " " << int(c.held));
        Map m(c.type);
        m.ram(kCursor, {c.cell});
        m.ram(uint16_t(0xC700 + 0x100 * (c.type & 1) + c.cell), {0x10});
        m.put_rom(2, uint16_t(kPlaceTexts + c.cell), {0x15});
        m.ram(0xC4AB, {0});
        m.ram(0xCBA0, {0});
        m.ram(0xCBAC, {0x77});
        m.ram(0xCBCE, {1});
        m.ram(0xCBB4, {5});
        m.ram(0xC481, {c.held, uint8_t(c.position < 0 ? 0 : kA), 0x00, 0x00});
        m.go("func_02_6016");
        EXPECT_EQ(m.calls_of("func_02_4f7b").size(), c.closes ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_02_62f6").size(), c.type == 2 ? 1u : 0u);
        ASSERT_EQ(m.calls_of("func_184b").size(), c.position < 0 ? 0u : 1u);
        EXPECT_EQ(m.byte(0xCBAC), c.position < 0 ? 0x77 : c.position);
    }
}

// Every record of the room table: its room on its own page gives group 2
// and the record, on the other page or not at all its own text of group 3.
TEST(MapRunning, PlaceRoomTable) {
    const uint8_t records[][2] = {{0x04, 0x93}, {0x1C, 0x8F}, {0x39, 0x91}, {0x4B, 0x8E}, {0x81, 0x85},
                                  {0xA7, 0x90}, {0xBA, 0xAB}, {0x5B, 0x12}, {0x87, 0x30}, {0x97, 0x02}};
    for (uint8_t i = 0; i < 10; i++) {
        const uint8_t room = records[i][0], page = records[i][1] & 0x80 ? 0xC9 : 0xCA;
        for (int visit : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << int(i) << " " << visit);
            Map m(0);
            m.ram(kCursor, {0x23});
            m.put_rom(2, uint16_t(kPlaceTexts + 0x23), {uint8_t(0x81 | i << 3)});
            if (visit == 1) m.ram(uint16_t(page << 8 | room), {0x10});
            if (visit == 2) m.ram(uint16_t((page ^ 0x03) << 8 | room), {0x10});
            m.go("func_02_60bd");
            EXPECT_EQ(m.bc(), visit == 1 ? 0x0200 | i : 0x0300 | (records[i][1] & 0x7F));
        }
    }
}

} // namespace
