// The ledge lists by room type, looked up as the ledge tests do, and the
// companions' inside-room test.
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

// Tile A of room type T through the home bank's list lookup: carry and the
// angle, or no carry.
TEST(LedgeLists, AngleOfEachLedgeTile) {
    struct Case {
        uint8_t type, tile;
        int angle; // -1: not a ledge
    } cases[] = {
        {0, 0x54, 0x10}, {0, 0x25, 0x18}, {0, 0x26, 0x08}, {0, 0x2A, 0x00}, {0, 0xFF, 0x10}, {0, 0xEA, -1},
        {1, 0xEA, 0x10}, {1, 0x54, 0x10}, {1, 0x25, -1},   {2, 0x54, -1},   {2, 0xDD, -1},   {3, 0xB1, 0x18},
        {4, 0xB3, 0x08}, {4, 0x06, 0x10}, {3, 0x05, 0x00}, {5, 0xB0, -1},   {5, 0x54, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.type) * 256 + k.tile);
        Machine m;
        m.map_game_bank(5);
        m.ram(0xCC4F, {k.type});
        m.set([&](GBContext* x) { x->a = k.tile, x->h = 0x7C, x->l = 0x9A; });
        m.run("func_1ddd");
        EXPECT_EQ(m.carry(), k.angle >= 0);
        if (k.angle >= 0) EXPECT_EQ(m.a(), k.angle);
    }
}

// Inside when 7 <= y < the largest y and 7 <= x < the largest x.
TEST(LedgeLists, InsideRoomTest) {
    struct Case {
        uint8_t y, x;
        bool inside;
    } cases[] = {
        {0x07, 0x07, true}, {0x06, 0x50, false}, {0x50, 0x06, false}, {0x7F, 0x50, false},
        {0x7E, 0x9E, true}, {0x50, 0x9F, false}, {0xF0, 0x50, false}, {0x50, 0xFF, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.y) * 256 + k.x);
        Machine m;
        m.map_game_bank(5);
        m.ram(0xCD0A, {0x00, 0x00, 0x9F, 0x7F});
        m.ram(0xD10B, {k.y, 0x00, k.x});
        m.set([](GBContext* x) { x->d = 0xD1; });
        m.run("func_05_72a5");
        EXPECT_EQ(m.zero(), k.inside);
        EXPECT_EQ(m.a(), k.inside ? 0x00 : 0xD1);
    }
}

} // namespace
