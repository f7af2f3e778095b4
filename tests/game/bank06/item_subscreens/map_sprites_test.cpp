// The map subscreens' sprites, part by part: the section tests that keep HL,
// the player's room in the floor buffer, the large mark at each cell, the
// blink step alone, the marks that take the offsets of earlier parts, and
// the world maps' templates, origin mark and place picture.
#include "item_subscreens.h"

#include <algorithm>
#include <array>

namespace {

using is::Bytes;
using is::Sprite;

constexpr uint16_t kScreenState = 0xCBB3, kOrigin = 0xCBB5, kViewFloor = 0xCBB7, kBlink = 0xCBB9,
                   kShown = 0xCBBA, kPlayerCell = 0xCBBB, kPlayerFloor = 0xCBBC, kMode = 0xCBC1,
                   kScrollState = 0xCBCE, kSection = 0xCC55, kRecord = 0xCC59, kTick = 0xCC00, kSecond = 0xC67C,
                   kThird = 0xC67E, kScratch = 0xCEC0;

class Sprites : public is::MapScreen {
public:
    // Section 3 with the given floors, as the floor map's set-up leaves it.
    explicit Sprites(uint8_t screen_state = 2, uint8_t floors = 4) {
        ram(kScreenState, {screen_state});
        floor_section(floors, 3);
        write(0xFF9D, {0x00});
        watch("func_02_6251");
    }
    bool shows(const Sprite& s) const {
        const auto all = sprites();
        return std::find(all.begin(), all.end(), s) != all.end();
    }
};

// The second and third flag's tests give the section's bit and keep HL.
TEST(MapSprites, FlagTestsKeepHl) {
    for (const char* name : {"func_02_6456", "func_02_6462"}) {
        for (bool set : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << " " << set);
            Sprites m;
            m.ram(std::string(name) == "func_02_6456" ? kSecond : kThird, {uint8_t(set ? 0x08 : 0xF7)});
            m.set([](GBContext* x) { x->h = 0x12, x->l = 0x34; });
            m.go(name);
            EXPECT_EQ(m.t()->f_z != 0, !set);
            EXPECT_EQ(m.t()->h << 8 | m.t()->l, 0x1234);
        }
    }
}

// The player's room: B = (floors - 1 - floor) * 10 + 5 + row, C = column,
// whatever HL points at.
TEST(MapSprites, PlayerRoomRow) {
    struct Case {
        uint8_t floors, floor, cell, b, c;
    } cases[] = {{4, 1, 0x2B, 0x1E, 3}, {8, 0, 0x3F, 0x52, 7}, {1, 0, 0x00, 0x05, 0}, {5, 4, 0x38, 0x0C, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.floors) << 8 | k.cell);
        Sprites m(2, k.floors);
        m.ram(kPlayerCell, {k.cell, k.floor});
        m.ram(0xC000, {0x05});
        m.set([](GBContext* x) { x->h = 0xC0, x->l = 0x00; });
        m.go("func_02_66bb");
        EXPECT_EQ(m.t()->b, k.b);
        EXPECT_EQ(m.t()->c, k.c);
    }
}

// The large mark stands at 8 x row, 8 x column of the player's cell; the
// list has two sprites, no third.
TEST(MapSprites, LargeMarkAtEachCell) {
    for (uint8_t cell : {0x2A, 0x0F, 0x00, 0x3F}) {
        SCOPED_TRACE(int(cell));
        Sprites m;
        m.ram(kPlayerCell, {cell});
        m.ram(kBlink, {0x00});
        m.ram(kScrollState, {0x00});
        m.go("func_02_64f9");
        const uint8_t y = uint8_t(0x34 + (cell & 0xF8)), x = uint8_t(0x54 + 8 * (cell & 7));
        EXPECT_EQ(m.sprites(), (std::vector<Sprite>{{y, x, 0x88, 0x04}, {y, uint8_t(x + 8), 0x88, 0x24}}));
    }
}

// The blink step only turns the phase: it draws nothing.
TEST(MapSprites, BlinkDrawsNothing) {
    Sprites m;
    m.ram(kTick, {0x20});
    m.ram(kBlink, {0x01});
    m.ram(kScrollState, {0x00});
    m.go("func_02_64eb");
    EXPECT_EQ(m.byte(kBlink), 0x00);
    EXPECT_EQ(m.hram(0xFF9D), 0x00);
}

// The floor map's marks that follow other parts: the second flag's mark at
// x 0 after the large mark of a room off column 0; the room mark after the
// third flag's icon.
TEST(MapSprites, FloorMapMarksAfterOtherParts) {
    {
        Sprites m(2, 1);
        m.ram(kViewFloor, {0x00, 0x00, 0x00, 0x01});
        m.ram(kPlayerCell, {0x2B, 0x00});
        m.ram(kScrollState, {0x00});
        m.ram(kSecond, {0x08});
        m.go("func_02_63d2");
        EXPECT_TRUE(m.shows({0x34 + 0x28, 0x54 + 0x18, 0x88, 0x04})) << "the large mark";
        EXPECT_TRUE(m.shows({0x50, 0x38, 0x82, 0x05})) << "the second flag's mark";
    }
    {
        Sprites m;
        m.ram(kViewFloor, {0x01, 0x03, 0x01, 0x0F});
        m.ram(kPlayerCell, {0x2B, 0x02});
        m.ram(kScrollState, {0x01});
        m.ram(kThird, {0x08});
        m.go("func_02_63d2");
        EXPECT_TRUE(m.shows({0x7E, 0x10, 0x00, 0x03})) << "the third flag's icon";
        EXPECT_TRUE(m.shows({0x90, 0x70, 0x80, 0x00})) << "the room mark";
    }
}

// The world maps: the origin mark whatever the tick's low bits, one sprite
// even far right; the animated templates copied whole, nothing past them,
// also with the OAM full; the place picture every frame.
TEST(MapSprites, WorldMapParts) {
    for (uint8_t tick : {0x00, 0x01, 0x1F}) {
        Sprites m(0);
        m.ram(kTick, {tick});
        m.ram(kOrigin, {0x58});
        m.go("func_02_657d");
        EXPECT_EQ(m.sprites(), (std::vector<Sprite>{{0x36, 0x58, 0x0E, 0x47}})) << int(tick);
    }
    struct Case {
        uint8_t mode, fill;
        bool item_4b;
        Bytes scratch;
    } cases[] = {{1, 0x00, false, {0x01, 0x0C, 0x08, 0x10, 0x07}}, {1, 0xA0, false, {0x01, 0x0C, 0x08, 0x10, 0x07}},
                 {0, 0x00, true, {0x01, 0x0C, 0x08, 0x18, 0x07}}, {0, 0xA0, true, {0x01, 0x0C, 0x08, 0x18, 0x07}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.mode) << 8 | k.fill);
        Sprites m(0);
        m.ram(kTick, {0x01});
        m.ram(kMode, {k.mode});
        m.ram(kScratch, Bytes(0x20, 0x5A));
        if (k.item_4b) gbx::own_item(m, 0x4B);
        m.write(0xFF9D, {k.fill});
        m.go("func_02_63d2");
        Bytes want = k.scratch;
        want.resize(0x20, 0x5A);
        EXPECT_EQ(m.ram_bytes(kScratch, 0x20), want);
        EXPECT_EQ(m.calls_of("func_02_6251").size(), 1u);
    }
}

// An owned item has no mark, also the first of the four.
TEST(MapSprites, FirstItemOwned) {
    Sprites m(0);
    m.ram(kOrigin, {0x23, 0x45});
    m.ram(kTick, {0x20});
    gbx::own_item(m, 0x4B);
    gbx::own_item(m, 0x4C);
    m.go("func_02_63d2");
    EXPECT_FALSE(m.shows({0x6C, 0x40, 0x18, 0x07})) << "item 0x4C's mark";
    EXPECT_TRUE(m.shows({0x1C, 0x80, 0x18, 0x07})) << "item 0x4D's mark";
}

// Kind 5 with every room visited: a mark for each of the six destinations
// and no more, beside the origin mark and the cursor.
TEST(MapSprites, EveryDestinationVisited) {
    Sprites m(0);
    m.ram(kOrigin, {0x23, 0x45});
    m.ram(kMode, {0x01});
    m.ram(kTick, {0x00});
    m.ram(0xC700, Bytes(0x200, 0x10));
    m.go("func_02_63d2");
    const auto all = m.sprites();
    EXPECT_EQ(all.size(), 9u);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Sprite& s) { return s[2] == 0x10; }), 6);
}

} // namespace
