// The ledge lists by room type, looked up as the ledge tests do, and the
// companions' inside-room test.
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

// Tile A of room type T through the home bank's list lookup: carry and the
// angle, or no carry.
TEST(LedgeLists, AngleOfEachLedgeTile) {
    const Bytes type0 = {0x54, 0x10, 0x25, 0x18, 0x26, 0x08, 0x28, 0x08, 0x27, 0x18, 0x94, 0x10, 0x95, 0x10, 0x2A,
                         0x00, 0x9A, 0x10, 0xCC, 0x10, 0xCD, 0x10, 0xCE, 0x10, 0xCF, 0x10, 0xFE, 0x10, 0xFF, 0x10};
    const Bytes type1 = {0xEA, 0x10, 0xEB, 0x10, 0x54, 0x10};
    const Bytes type3 = {0xB0, 0x10, 0xB1, 0x18, 0xB2, 0x00, 0xB3, 0x08, 0x05, 0x00, 0x06, 0x10};
    const Bytes* lists[6] = {&type0, &type1, nullptr, &type3, &type3, nullptr};
    for (uint8_t type = 0; type < 6; type++) {
        // Every listed tile with its angle, and every other tile of any list
        // not found, nor tiles that look like angles or ends.
        const Bytes others = {0x01, 0x10, 0x18, 0xDD, 0x00, 0x00};
        for (const Bytes* tiles : {&type0, &type1, &type3, &others})
            for (size_t i = 0; i < tiles->size(); i += 2) {
                const uint8_t tile = (*tiles)[i];
                int angle = -1;
                if (lists[type])
                    for (size_t j = 0; j < lists[type]->size() && angle < 0; j += 2)
                        if ((*lists[type])[j] == tile) angle = (*lists[type])[j + 1];
                SCOPED_TRACE(int(type) * 256 + tile);
                Machine m;
                m.map_game_bank(5);
                m.ram(0xCC4F, {type});
                m.set([&](GBContext* x) { x->a = tile, x->h = 0x7C, x->l = 0x9A; });
                m.run("func_1ddd");
                EXPECT_EQ(m.carry(), angle >= 0);
                if (angle >= 0) {
                    EXPECT_EQ(m.a(), angle);
                }
            }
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
