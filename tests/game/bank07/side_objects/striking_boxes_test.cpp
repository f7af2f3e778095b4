// The striking boxes: object 0x05 and its states, objects 0x00 and 0x02,
// and the tile strike they make next to the controlled character.
#include "side_objects.h"

namespace {

using so::Machine;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t kLevel = 0xC6AC, kEquipped = 0xC6C5, kRoomType = 0xCC4F, kStruckTile = 0xCCC6;
constexpr uint8_t kSubId = 0x02, kCounter = 0x06, kLocal31 = 0x31, kDrawFlags = 0x1A;

class Boxes : public Machine {
public:
    Boxes() {
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(0, 0xC000, Bytes(0x1000, 0));
        allow_fallback(6, 0x4713, 0x4720);
        put_wram(1, 0xD008, {0x01});
        put_wram(1, 0xD00B, {0x50, 0x00, 0x60});
        for (const char* name : {"func_0c74", "func_2b3d", "func_165b"}) watch(name);
    }
    bool handler(const char* name, uint8_t page = 0xD6) {
        write(0xFFAC, {0x00, page});
        set([page](GBContext* x) {
            x->d = page;
            x->e = 0x01;
        });
        return run(name);
    }
    Bytes sounds() const {
        Bytes out;
        for (const gbx::Call& c : calls_of("func_0c74")) out.push_back(c.a);
        return out;
    }
    // The strike routine with action A at point C.
    bool strike(uint8_t action, uint8_t point) {
        write(0xFFAC, {0x00, 0xD6});
        set([=](GBContext* x) {
            x->d = 0xD6;
            x->a = action;
            x->c = point;
        });
        return run("func_07_5f1c");
    }
};

// Object 0x05's first frame: the graphics group, one start sound, the
// set-up by level (level 0 reads the jump's operand), state 1, priority 2.
TEST(StrikingBoxes, Object05SetUpByLevel) {
    struct Case {
        uint8_t level, flags, damage;
    } cases[] = {{1, 0x84, 0xFE}, {2, 0x85, 0xFD}, {3, 0x86, 0xFB}, {0, 0x27, 0x1E}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        Boxes m;
        m.record(0xD6, 0x05, 0);
        m.put_wram(0, kLevel, {c.level});
        m.put_wram(0, kEquipped, {0x3D});
        ASSERT_TRUE(m.handler("func_07_5c13"));
        EXPECT_EQ(m.field(0xD6, so::kState), 1);
        EXPECT_EQ(m.field(0xD6, so::kEnabled), 3);
        EXPECT_EQ(m.field(0xD6, so::kCollisionFlags), c.flags);
        EXPECT_EQ(m.field(0xD6, kLocal31), c.damage);
        EXPECT_EQ(m.field(0xD6, so::kLocal3A), c.damage);
        EXPECT_EQ(m.field(0xD6, kDrawFlags), 0x82);
        ASSERT_EQ(m.calls_of("func_165b").size(), 1u);
        EXPECT_EQ(m.calls_of("func_165b")[0].a, 0x1A);
        ASSERT_EQ(m.sounds().size(), 1u);
        const uint8_t s = m.sounds()[0];
        EXPECT_TRUE(s == 0x74 || s == 0x75 || s == 0x78) << int(s);
    }
}

// With item 0x3E equipped the first set-up gives one point, or twelve with
// sound 0xD2 on a random 0; a later set-up (local_31 set) keeps the level's.
TEST(StrikingBoxes, Object05EquippedItem) {
    // The generator's second byte from state s (the first picks the start
    // sound): a step is the high byte of 3 s plus the low byte of s, the
    // new state that high byte and the sum. 0x00F6 gives 0; the others
    // bytes with bit 7 clear and set.
    auto random_byte = [](uint16_t s) {
        uint8_t low = 0;
        for (int i = 0; i < 2; i++) {
            const uint16_t t = uint16_t(3u * s);
            low = uint8_t((t >> 8) + (s & 0xFF));
            s = uint16_t((t & 0xFF00) | low);
        }
        return low;
    };
    int ones = 0, twelves = 0;
    for (uint16_t state : {0x0003, 0x00F6, 0x0D20, 0x1A3D, 0x2761}) {
        SCOPED_TRACE(state);
        Boxes m;
        m.record(0xD6, 0x05, 0);
        m.put_wram(0, kLevel, {1});
        m.put_wram(0, kEquipped, {0x3E});
        m.field(0xD6, kLocal31, {0x77});       // cleared by state 0 before the set-up
        m.write(0xFF94, {uint8_t(state), uint8_t(state >> 8)});
        ASSERT_TRUE(m.handler("func_07_5c13"));
        const uint8_t b = m.field(0xD6, so::kLocal3A);
        EXPECT_EQ(b, random_byte(state) == 0 ? 0xF4 : 0xFF) << int(random_byte(state));
        EXPECT_EQ(m.field(0xD6, kLocal31), 0xFE) << "the level's value kept";
        const Bytes s = m.sounds();
        EXPECT_EQ(s.size(), b == 0xF4 ? 2u : 1u);
        if (b == 0xF4) { EXPECT_EQ(s.back(), 0xD2); }
        (b == 0xFF ? ones : twelves)++;
    }
    EXPECT_EQ(ones, 4);
    EXPECT_EQ(twelves, 1);
    Boxes m;
    m.record(0xD6, 0x05, 6);
    m.field(0xD6, kLocal31, {0xFE});
    m.put_wram(0, kLevel, {2});
    m.put_wram(0, kEquipped, {0x3E});
    ASSERT_TRUE(m.handler("func_07_5c13"));
    EXPECT_EQ(m.field(0xD6, so::kLocal3A), 0xFD) << "no test of the item from state 6";
    EXPECT_EQ(m.field(0xD6, so::kState), 1);
}

// The start sound by the generator's first byte AND 7, each of the eight
// entries; the sound queue's index is left where the call hands back a
// value with bits the clear of local_31 must not keep.
TEST(StrikingBoxes, Object05StartSounds) {
    const Bytes table = {0x74, 0x75, 0x78, 0x74, 0x74, 0x75, 0x74, 0x74};
    for (int k = 0; k < 8; k++) {
        uint16_t s = 0x0100;
        auto first = [](uint16_t v) { return uint8_t((uint16_t(3u * v) >> 8) + (v & 0xFF)); };
        while ((first(s) & 7) != k || first(s) < 0x10) s++;
        SCOPED_TRACE(testing::Message() << "entry " << k << " state " << std::hex << s);
        Boxes m;
        m.record(0xD6, 0x05, 0);
        m.put_wram(0, kLevel, {1});
        m.put_wram(0, kEquipped, {0x3E});
        m.field(0xD6, kLocal31, {0x77});
        m.write(0xFF94, {uint8_t(s), uint8_t(s >> 8)});
        m.write(0xFFB3, {0x0F});
        ASSERT_TRUE(m.handler("func_07_5c13"));
        ASSERT_FALSE(m.sounds().empty());
        EXPECT_EQ(m.sounds()[0], table[k]);
        EXPECT_NE(m.field(0xD6, so::kLocal3A), 0xFE) << "the item's first set-up taken";
    }
}

// State 6's test of local_31 against values whose AND with the level's
// pointer or damage is 0.
TEST(StrikingBoxes, Object05LaterSetUp) {
    struct Case {
        uint8_t local31, level, damage;
    } cases[] = {{0x1E, 2, 0xFD}, {0x01, 1, 0xFE}, {0x00, 1, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.local31));
        Boxes m;
        m.record(0xD6, 0x05, 6);
        m.field(0xD6, kLocal31, {c.local31});
        m.put_wram(0, kLevel, {c.level});
        m.put_wram(0, kEquipped, {0x3E});
        m.write(0xFF94, {0x03, 0x00});
        ASSERT_TRUE(m.handler("func_07_5c13"));
        EXPECT_EQ(m.field(0xD6, so::kLocal3A), c.damage);
        EXPECT_EQ(m.field(0xD6, so::kEnabled), 3);
        EXPECT_EQ(m.field(0xD6, so::kState), 1);
    }
}

// The maker's states: restore the palette, the base damage, flash, the
// type 0x88, the strike and deletion; the knock-back goes to D000 first.
TEST(StrikingBoxes, Object05States) {
    {
        Boxes m;
        m.record(0xD6, 0x05, 2);
        m.field(0xD6, kLocal31, {0xFD});
        m.field(0xD6, so::kLocal3A, {0xFA});
        m.field(0xD6, so::kKnockbackAngle, {0x0C, 0x05});
        m.put_wram(1, 0xD02C, {0x00, 0x09});
        m.field(0xD6, so::kAttributesBase, {0x09, 0x0D});
        m.field(0xD6, kCounter, {0x03});
        ASSERT_TRUE(m.handler("func_07_5c13"));
        EXPECT_EQ(m.field(0xD6, so::kLocal3A), 0xFD);
        EXPECT_EQ(m.field(0xD6, kCounter), 3) << "no flashing in state 2";
        EXPECT_EQ(m.field(0xD6, so::kAttributes), 0x0D);
        EXPECT_EQ(m.field(0xD6, so::kKnockbackCounter), 0);
        EXPECT_EQ(m.wram(1, 0xD02C, 2), (Bytes{0x0C, 0x09})) << "the larger counter stays";
    }
    {
        Boxes m;
        m.record(0xD6, 0x05, 3);
        m.field(0xD6, so::kAttributesBase, {0x09, 0x09});
        m.field(0xD6, kCounter, {0x02});
        Bytes seen;
        for (int i = 0; i < 8; i++) {
            ASSERT_TRUE(m.handler("func_07_5c13"));
            seen.push_back(m.field(0xD6, so::kAttributes));
        }
        EXPECT_EQ(seen, (Bytes{0x0D, 0x09, 0x09, 0x09, 0x09, 0x0D, 0x0D, 0x0D})) << "from counter 3 on";
    }
    for (uint8_t state : {1, 4}) {
        Boxes m;
        m.record(0xD6, 0x05, state);
        m.field(0xD6, so::kAttributesBase, {0x09, 0x0D});
        m.field(0xD6, so::kCollisionFlags, {0x00});
        m.field(0xD6, kLocal31, {0xFD});
        m.field(0xD6, so::kLocal3A, {0xFA});
        ASSERT_TRUE(m.handler("func_07_5c13"));
        EXPECT_EQ(m.field(0xD6, so::kLocal3A), 0xFA) << "the base damage only in state 2";
        EXPECT_EQ(m.field(0xD6, so::kAttributes), 0x09);
        EXPECT_EQ(m.field(0xD6, so::kCollisionFlags), state == 4 ? 0x88 : 0x00);
    }
    {
        Boxes m;
        m.record(0xD6, 0x05, 5);
        m.put_wram(0, kLevel, {1});
        ASSERT_TRUE(m.handler("func_07_5c13"));
        ASSERT_EQ(m.calls_of("func_2b3d").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2b3d")[0].a, 1);
        EXPECT_EQ(m.calls_of("func_2b3d")[0].bc(), 0x5060) << "at the character's own place";
        EXPECT_EQ(m.field(0xD6, so::kId), 0);
    }
    {
        Boxes m;
        m.record(0xD6, 0x05, 5);
        m.put_wram(1, 0xD00F, {0xF0});      // too high for the strike
        ASSERT_TRUE(m.handler("func_07_5c13"));
        EXPECT_TRUE(m.calls_of("func_2b3d").empty());
        EXPECT_EQ(m.wram(1, 0xD600, 0x40), Bytes(0x40, 0));
    }
}

// Ids 0x00 and 0x02: four frames, then gone; the variant of item 0x0B is
// larger, hits harder, strikes the tile ahead and has its own sound.
TEST(StrikingBoxes, Objects00And02) {
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Boxes m;
        m.record(0xD6, 0x02, 0);
        m.field(0xD6, kSubId, {variant});
        ASSERT_TRUE(m.handler("func_07_5cae"));
        EXPECT_EQ(m.field(0xD6, so::kState), 1);
        EXPECT_EQ(m.field(0xD6, kCounter), 4);
        EXPECT_EQ(m.sounds(), (Bytes{uint8_t(variant ? 0x6F : 0xA6)}));
        EXPECT_EQ(m.field(0xD6, so::kRadiusY), variant ? 6 : 5);
        EXPECT_EQ(m.field(0xD6, so::kRadiusX), variant ? 6 : 5);
        EXPECT_EQ(m.field(0xD6, so::kDamage), variant ? 0xFC : 0xFF);
        EXPECT_EQ(m.field(0xD6, so::kCollisionFlags), variant ? 0x8B : 0x8A);
        EXPECT_EQ(m.calls_of("func_2b3d").size(), variant ? 1u : 0u);
        if (variant) {
            EXPECT_EQ(m.calls_of("func_2b3d")[0].a, 3);
            EXPECT_EQ(m.calls_of("func_2b3d")[0].bc(), 0x506D) << "straight ahead";
        }
        int n = 0;
        while (m.field(0xD6, so::kId) == 0x02 && n < 10) {
            ASSERT_TRUE(m.handler("func_07_5cae"));
            n++;
        }
        EXPECT_EQ(n, 4);
    }
}

// The strike: the height test, the point, struck_tile whatever happens,
// the spark list with its sound, the solid-cell spark only with D202 set
// and outside the exclusion list.
TEST(StrikingBoxes, TileStrike) {
    struct Case {
        const char* why;
        uint8_t z, room_type, tile, collision, d202, reacts;
        bool struck;
        Bytes sounds;
        uint8_t spark; // 0: none
    } cases[] = {
        {"10 px up: nothing", 0xF6, 0, 0xC1, 0x00, 0, 0, false, {}, 0},
        {"9 px up still strikes", 0xF7, 0, 0xC1, 0x00, 0, 0, true, {0x58}, 0x80},
        {"the tile reacts: no spark", 0x00, 0, 0xC1, 0x0F, 1, 1, true, {}, 0},
        {"spark list of type 0", 0x00, 0, 0xCB, 0x00, 0, 0, true, {0x58}, 0x80},
        {"type 3 shares type 4's lists", 0x00, 4, 0x3B, 0x00, 0, 0, true, {0x58}, 0x80},
        {"type 5", 0x00, 5, 0x12, 0x00, 0, 0, true, {0x58}, 0x80},
        {"solid cell, D202 0", 0x00, 0, 0x44, 0x0F, 0, 0, true, {}, 0},
        {"solid cell, D202 set", 0x00, 0, 0x44, 0x0F, 1, 0, true, {}, 0x01},
        {"solid but excluded", 0x00, 0, 0xD9, 0x0F, 1, 0, true, {}, 0},
        {"type 1: FD sparks", 0x00, 1, 0xFD, 0x0F, 1, 0, true, {0x58}, 0x80},
        {"type 2: only the solid spark", 0x00, 2, 0xC1, 0x0F, 1, 0, true, {}, 0x01},
        {"type 3 excludes 0x0A", 0x00, 3, 0x0A, 0x0F, 1, 0, true, {}, 0},
        {"a cell not quite solid", 0x00, 0, 0x44, 0x0E, 1, 0, true, {}, 0},
        // Tiles just past each list's end, or first in what a neighbouring
        // list or word would name: the solid spark all the same.
        {"type 0: 0x01 not excluded", 0x00, 0, 0x01, 0x0F, 1, 0, true, {}, 0x01},
        {"type 1: 0x01 not listed", 0x00, 1, 0x01, 0x0F, 1, 0, true, {}, 0x01},
        {"type 1: 0x1E not listed", 0x00, 1, 0x1E, 0x0F, 1, 0, true, {}, 0x01},
        {"type 2: 0x01 not listed", 0x00, 2, 0x01, 0x0F, 1, 0, true, {}, 0x01},
        {"type 2: 0x12 not listed", 0x00, 2, 0x12, 0x0F, 1, 0, true, {}, 0x01},
        {"type 2: 0x30 not excluded", 0x00, 2, 0x30, 0x0F, 1, 0, true, {}, 0x01},
        {"type 3: 0x01 not excluded", 0x00, 3, 0x01, 0x0F, 1, 0, true, {}, 0x01},
        {"type 5: 0x01 neither", 0x00, 5, 0x01, 0x0F, 1, 0, true, {}, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Boxes m;
        m.put_wram(1, 0xD00F, {c.z});
        m.put_wram(1, 0xD202, {c.d202});
        m.put_wram(0, kRoomType, {c.room_type});
        m.put_wram(0, kStruckTile, {0xEE, 0xEE});
        if (c.reacts) m.reacting_tile(c.tile);
        m.put_wram(0, 0xCF56, {c.tile});  // the struck cell
        m.put_wram(0, 0xCE56, {c.collision});
        ASSERT_TRUE(m.strike(1, 2));
        EXPECT_EQ(m.wram(0, kStruckTile, 2), c.struck ? (Bytes{c.tile, 0x56}) : (Bytes{0xEE, 0xEE}));
        EXPECT_EQ(m.sounds(), c.sounds);
        EXPECT_EQ(m.wram(0, 0xCF56, 1)[0], c.reacts ? Machine::kReactedTile : c.tile) << "the struck tile";
        if (c.struck) {
            ASSERT_EQ(m.calls_of("func_2b3d").size(), 1u);
            EXPECT_EQ(m.calls_of("func_2b3d")[0].a, 1);
            EXPECT_EQ(m.calls_of("func_2b3d")[0].bc(), 0x506D) << "13 px right of the character";
        }
        EXPECT_EQ(m.wram(1, 0xD241, 1)[0], c.spark ? 0x07 : 0x00);
        if (c.spark) {
            EXPECT_EQ(m.wram(1, 0xD242, 1)[0], c.spark);
            EXPECT_EQ(m.wram(1, 0xD24B, 3), (Bytes{0x50, 0x00, 0x6D})) << "at the strike point";
        }
    }
}

// No free scripted record: no spark, and nothing written where the search
// ended.
TEST(StrikingBoxes, SparkWithoutRecord) {
    Boxes m;
    for (int page = 0xD2; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {0x01, 0x33});
    m.put_wram(1, 0xD202, {0x01});
    m.put_wram(0, 0xCF56, {0x44});
    m.put_wram(0, 0xCE56, {0x0F});
    ASSERT_TRUE(m.strike(1, 2));
    EXPECT_EQ(m.wram(1, 0xD240, 2), (Bytes{0x01, 0x33}));
    EXPECT_EQ(m.wram(1, 0xDF40, 2), (Bytes{0x01, 0x33}));
    EXPECT_EQ(m.wram(0, 0xC040, 0x10), Bytes(0x10, 0)) << "the echo of E040";
}

// The points of the strike, the action by level and the wrap at the edge.
TEST(StrikingBoxes, StrikePoints) {
    const int offsets[9][2] = {{-14, 0}, {-14, 13}, {0, 13}, {13, 13}, {13, 0}, {13, -14}, {0, -14}, {-14, -14}, {0, 0}};
    for (int point = 0; point < 9; point++) {
        Boxes m;
        m.put_wram(1, 0xD00B, {0x50, 0x00, 0x05});
        ASSERT_TRUE(m.strike(2, uint8_t(point)));
        ASSERT_EQ(m.calls_of("func_2b3d").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2b3d")[0].b, uint8_t(0x50 + offsets[point][0])) << point;
        EXPECT_EQ(m.calls_of("func_2b3d")[0].c, uint8_t(0x05 + offsets[point][1])) << point;
    }
    for (auto [level, action] : {std::pair{1, 1}, {2, 2}, {3, 2}, {0, 2}}) {
        Boxes m;
        m.put_wram(0, kLevel, {uint8_t(level)});
        m.write(0xFFAC, {0x00, 0xD6});
        m.set([](GBContext* x) { x->d = 0xD6; x->a = 4; });
        ASSERT_TRUE(m.run("func_07_5f12"));
        ASSERT_EQ(m.calls_of("func_2b3d").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2b3d")[0].a, action) << level;
        EXPECT_EQ(m.calls_of("func_2b3d")[0].bc(), 0x5D60);
    }
    Boxes m;
    m.put_wram(1, 0xD008, {0x03});
    m.write(0xFFAC, {0x00, 0xD6});
    m.set([](GBContext* x) { x->d = 0xD6; });
    ASSERT_TRUE(m.run("func_07_5f09"));
    ASSERT_EQ(m.calls_of("func_2b3d").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2b3d")[0].a, 3);
    EXPECT_EQ(m.calls_of("func_2b3d")[0].bc(), 0x5052) << "straight ahead to the left";
}

// The second pass of ids 0x00 and 0x02: the box by the character's
// direction, radii 5 whatever the first frame set, 2 px above its z.
TEST(StrikingBoxes, BoxInFront) {
    struct Case {
        uint8_t direction;
        int dy, dx;
    } cases[] = {{0, -12, -3}, {1, 0, 12}, {2, 12, 3}, {3, 0, -12}};
    for (const Case& c : cases) {
        Boxes m;
        m.record(0xD7, 0x00, 1);
        m.field(0xD7, so::kRadiusY, {6, 6});
        m.field(0xD7, so::kYFraction, {0x33, 0x00, 0x44});
        m.put_wram(1, 0xD008, {c.direction});
        m.put_wram(1, 0xD00B, {0x50, 0x00, 0x05, 0x00, 0x01});
        ASSERT_TRUE(m.handler("func_07_5e24", 0xD7));
        EXPECT_EQ(m.field(0xD7, so::kRadiusY), 5);
        EXPECT_EQ(m.field(0xD7, so::kRadiusX), 5);
        EXPECT_EQ(m.field(0xD7, so::kY), uint8_t(0x50 + c.dy)) << int(c.direction);
        EXPECT_EQ(m.field(0xD7, so::kX), uint8_t(0x05 + c.dx)) << int(c.direction);
        EXPECT_EQ(m.field(0xD7, so::kZ), 0xFF);
        EXPECT_EQ(m.field(0xD7, so::kYFraction), 0x33) << "fractions untouched";
        EXPECT_EQ(m.field(0xD7, so::kXFraction), 0x44);
    }
    // Any entry of either table through the first entry point.
    Boxes m;
    m.put_wram(1, 0xD00B, {0x40, 0x00, 0x40, 0x00, 0x00});
    const uint16_t table = m.address("side_box_table_0c");
    m.write(0xFFAC, {0x00, 0xD8});
    m.set([table](GBContext* x) { x->d = 0xD8; x->a = 3; x->h = uint8_t(table >> 8); x->l = uint8_t(table); });
    ASSERT_TRUE(m.run("func_07_5e58"));
    EXPECT_EQ(m.wram(1, 0xD826, 2), (Bytes{12, 9}));
    EXPECT_EQ(m.field(0xD8, so::kY), 0x40 + 18);
    EXPECT_EQ(m.field(0xD8, so::kX), 0x40 + 16);
}

// The damage rule: the item record's local_3a when it has one, else the
// equipped item's; a result of 0 or more is one point.
TEST(SideBoxes, DamageRule) {
    struct Case {
        uint8_t d23a, item, base, damage;
    } cases[] = {
        {0x00, 0x04, 0xFF, 0xFF}, {0x00, 0x05, 0xFF, 0xFF}, {0x00, 0x0A, 0xFF, 0xFF}, {0x00, 0x09, 0xFB, 0xF9},
        {0x00, 0x07, 0xFB, 0xF6}, {0x00, 0x0A, 0xFB, 0xFE}, {0x00, 0x01, 0xFB, 0xFA}, {0x00, 0x03, 0xFB, 0xF8},
        {0x00, 0x20, 0xFB, 0xFB}, {0x00, 0x09, 0xFF, 0xFF}, {0xFE, 0x07, 0xFB, 0xF9}, {0x05, 0x02, 0xFD, 0xFF},
        {0x00, 0x06, 0xFE, 0xFF}, {0x00, 0x02, 0xFB, 0xF9}, {0x00, 0x05, 0xFB, 0xFC}, {0x00, 0x09, 0xFA, 0xF7},
        {0x00, 0x0A, 0xFA, 0xFD}, {0x00, 0x07, 0x02, 0xFF}, {0x00, 0x09, 0x02, 0xFF}, {0x00, 0x0A, 0x02, 0xFF},
        {0x00, 0x20, 0xB0, 0xB0}, {0x00, 0x20, 0x40, 0xFF}, {0x00, 0x3A, 0xFB, 0xFB}, // the list ends at 0
    };
    for (const Case& c : cases) {
        Boxes m;
        m.put_wram(1, 0xD23A, {c.d23a});
        m.put_wram(0, kEquipped, {c.item});
        m.field(0xD6, so::kLocal3A, {c.base});
        ASSERT_TRUE(m.handler("func_07_5fb7"));
        EXPECT_EQ(m.field(0xD6, so::kDamage), c.damage)
            << std::hex << int(c.d23a) << " " << int(c.item) << " " << int(c.base);
    }
}

class Kept : public Boxes {
public:
    // A record of `id` on D6 kept by the maker on D2 with anim_param p.
    Kept(uint8_t id, uint8_t p, uint8_t direction) {
        record(0xD6, id, 1);
        field(0xD6, so::kRelated, {0x00, 0xD2});
        field(0xD6, so::kLocal3A, {0xFE});
        put_wram(1, 0xD200, {0x01, id});
        put_wram(1, 0xD221, {p});
        put_wram(1, 0xD008, {direction});
        animations();
    }
};

// Each animation n of every id gets an entry of its own whose counter is
// 0x10 + n, so the animation started can be read from the record.
void distinct_animations(Machine& m) {
    m.animations();
    Bytes list, entries;
    for (int n = 0; n < 16; n++) {
        const uint16_t at = uint16_t(0x6520 + 4 * n);
        list.push_back(uint8_t(at)), list.push_back(uint8_t(at >> 8));
        for (uint8_t b : {uint8_t(0x10 + n), uint8_t(0), uint8_t(0), uint8_t(0)}) entries.push_back(b);
    }
    m.put_rom(7, 0x6500, list);
    m.put_rom(7, 0x6520, entries);
}

// The pose table whole: the box entry in the high nibble (0x10 added for a
// turn), the animation in the low three bits; either half of the phase.
TEST(SideBoxes, PoseTable) {
    const Bytes table = {0x02, 0x41, 0x80, 0xC0, 0x10, 0x51, 0x92, 0xD2, 0x26, 0x65, 0xA4, 0xE4,
                         0x30, 0x77, 0xB6, 0xF6, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    for (int i = 0; i < 24; i++) {
        for (int odd = 0; odd < (i < 16 ? 2 : 1); odd++) {
            const uint8_t p = uint8_t(i < 16 ? (i % 4) * 2 + odd : i);
            const uint8_t direction = uint8_t(i < 16 ? i / 4 : 1);
            SCOPED_TRACE(testing::Message() << "index " << i << " p " << int(p));
            Kept m(0x04, p, direction);
            distinct_animations(m);
            ASSERT_TRUE(m.handler("func_07_5e43"));
            EXPECT_EQ(m.field(0xD6, so::kLocal30), (table[i] >> 4) + (i < 16 ? 0 : 0x10));
            EXPECT_EQ(m.field(0xD6, 0x20), 0x10 + (table[i] & 7)) << "the animation";
        }
    }
}

// The sweep of ids 0x04, 0x05 and 0x07: the box entry by direction and
// phase, or by the turn position; the strike on request (not for id 0x07).
TEST(SideBoxes, Sweep) {
    struct Case {
        uint8_t id, p, direction, entry;
        bool strike;
        uint8_t after;
    } cases[] = {
        {0x05, 0x00, 0, 0x00, false, 0x00}, {0x05, 0x03, 1, 0x05, false, 0x03}, {0x04, 0x12, 2, 0x12, false, 0x12},
        {0x05, 0x46, 3, 0x0F, true, 0x06},  {0x05, 0x55, 0, 0x15, true, 0x15},  {0x07, 0x46, 3, 0x0F, false, 0x46},
        {0x05, 0x0E, 3, 0x03, false, 0x0E}, // phase 7 of left reads a turn byte, without its 0x10
    };
    const int boxes[28][4] = {
        {9, 6, -2, 16}, {6, 9, -14, 0}, {9, 6, 0, -15}, {6, 9, -14, 0}, {7, 7, -11, 13}, {7, 7, -11, 13},
        {7, 7, 17, -13}, {7, 7, -11, -13}, {9, 6, -17, -4}, {6, 9, 2, 19}, {9, 6, 21, 3}, {6, 9, 2, -19},
        {9, 6, -10, -4}, {4, 9, 2, 12}, {9, 6, 16, 3}, {6, 9, 2, -12}, {9, 9, -17, -4}, {9, 9, -14, 16},
        {9, 9, 2, 19}, {9, 9, 18, 16}, {9, 9, 21, 3}, {9, 9, 17, -13}, {9, 9, 2, -19}, {9, 9, -11, -13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(c.id) << " p " << int(c.p) << " dir " << int(c.direction));
        Kept m(c.id, c.p, c.direction);
        ASSERT_TRUE(m.handler("func_07_5e43"));
        EXPECT_EQ(m.field(0xD6, so::kLocal30), c.entry);
        EXPECT_EQ(m.field(0xD2, 0x21), c.after);
        EXPECT_EQ(m.calls_of("func_2b3d").size(), c.strike ? 1u : 0u);
        const int* b = boxes[c.entry];
        EXPECT_EQ(m.field(0xD6, so::kRadiusY), b[0]);
        EXPECT_EQ(m.field(0xD6, so::kRadiusX), b[1]);
        EXPECT_EQ(m.field(0xD6, so::kY), uint8_t(0x50 + b[2]));
        EXPECT_EQ(m.field(0xD6, so::kX), uint8_t(0x60 + b[3]));
        EXPECT_EQ(m.field(0xD6, so::kDamage), 0xFE);
    }
    // The strike's point: straight ahead, or the turn position's direction.
    Kept ahead(0x05, 0x40, 1);
    ASSERT_TRUE(ahead.handler("func_07_5e43"));
    EXPECT_EQ(ahead.calls_of("func_2b3d")[0].bc(), 0x506D);
    // The maker gone: the record goes.
    Kept gone(0x05, 0x00, 0);
    gone.put_wram(1, 0xD201, {0x04});
    ASSERT_TRUE(gone.handler("func_07_5e43"));
    EXPECT_EQ(gone.wram(1, 0xD600, 0x40), Bytes(0x40, 0));
}

// The sweep of id 0x0C: the direction by phase and facing, its box.
TEST(SideBoxes, SweepOfId0C) {
    const uint8_t directions[4][4] = {{2, 1, 0, 7}, {0, 1, 2, 3}, {6, 5, 4, 3}, {0, 7, 6, 5}};
    const int boxes[8][2] = {{11, 11}, {9, 12}, {11, 11}, {12, 9}, {11, 11}, {9, 12}, {11, 11}, {12, 9}};
    for (uint8_t facing = 0; facing < 4; facing++) {
        for (uint8_t k = 0; k < 4; k++) {
            Kept m(0x0C, uint8_t(k << 1 | (k == 2 ? 0x41 : 0)), facing);
            distinct_animations(m);
            ASSERT_TRUE(m.handler("func_07_5e2e"));
            const uint8_t n = directions[facing][k];
            EXPECT_EQ(m.field(0xD6, so::kLocal30), n) << int(facing) << "," << int(k);
            EXPECT_EQ(m.field(0xD6, 0x20), 0x10 + n) << "the animation of its direction";
            EXPECT_EQ(m.field(0xD6, so::kRadiusY), boxes[n][0]);
            EXPECT_EQ(m.field(0xD6, so::kRadiusX), boxes[n][1]);
            EXPECT_EQ(m.calls_of("func_2b3d").size(), k == 2 ? 1u : 0u);
            if (k == 2) { EXPECT_EQ(m.calls_of("func_2b3d")[0].a, 2); }
            EXPECT_EQ(m.field(0xD2, 0x21) & 0x40, 0);
        }
    }
}

// The follow handlers and the box of id 0x1E.
TEST(SideBoxes, FollowersAndId1E) {
    for (uint8_t tick : {0x00, 0x02, 0x03}) {
        Kept m(0x08, 0x00, 2);
        distinct_animations(m);
        m.put_wram(0, 0xCC00, {tick});
        m.put_wram(1, 0xD00F, {0xFA});
        ASSERT_TRUE(m.handler("func_07_5ddb"));
        EXPECT_EQ(m.wram(1, 0xD60B, 5), (Bytes{0x50, 0x00, 0x60, 0x00, 0xFA}));
        EXPECT_EQ(m.field(0xD6, so::kLocal30), 4 + ((tick >> 1) & 1));
        EXPECT_EQ(m.field(0xD6, 0x20), 0x10 + 4 + ((tick >> 1) & 1));
    }
    Kept t(0x13, 0x00, 3);
    distinct_animations(t);
    ASSERT_TRUE(t.handler("func_07_5df6"));
    EXPECT_EQ(t.field(0xD6, so::kLocal30), 3);
    EXPECT_EQ(t.field(0xD6, 0x20), 0x10 + 3);
    EXPECT_EQ(t.field(0xD6, so::kX), 0x60);
    Kept e(0x1E, 0x03, 1);
    ASSERT_TRUE(e.handler("func_07_5e0b"));
    EXPECT_EQ(e.field(0xD6, so::kLocal30), 1 + 4) << "direction + 2 x (anim_param AND 6)";
    EXPECT_EQ(e.field(0xD6, so::kRadiusX), 7);
    EXPECT_EQ(e.field(0xD6, so::kX), 0x60 + 13);
    EXPECT_EQ(e.field(0xD6, so::kDamage), 0x00) << "no damage rule";
}

// Id 0x27: started at the character's side and flying 3 px a frame;
// flashing every fourth frame; gone off the screen, or with a spark at a
// collision.
TEST(SideBoxes, Object27) {
    Boxes m;
    m.allow_fallback(7, 0x5CE5, 0x5CE8);
    m.animations();
    m.write(0xFFA8, {0x00, 0x00, 0x00});
    m.record(0xD8, 0x27, 0);
    m.field(0xD8, so::kDirection, {1});
    m.field(0xD8, so::kY, {0x50, 0x00, 0x60, 0x00, 0x00});
    ASSERT_TRUE(m.handler("object27_update", 0xD8));
    EXPECT_EQ(m.field(0xD8, so::kState), 1);
    EXPECT_EQ(m.field(0xD8, so::kX), 0x60 + 12);
    EXPECT_EQ(m.field(0xD8, so::kY), 0x50);
    EXPECT_EQ(m.field(0xD8, so::kZ), 0x00);
    EXPECT_EQ(m.field(0xD8, 0x10), 0x78);
    EXPECT_EQ(m.field(0xD8, 0x09), 0x08);
    EXPECT_EQ(m.field(0xD8, kDrawFlags), 0x81);
    EXPECT_EQ(m.sounds(), Bytes{0x5D});
    m.field(0xD8, so::kAttributesBase, {0x05, 0x09, 0x33});
    m.put_wram(0, 0xCC00, {0x04});
    ASSERT_TRUE(m.handler("object27_update", 0xD8));
    EXPECT_EQ(m.field(0xD8, so::kX), 0x6C + 3);
    EXPECT_EQ(m.wram(1, 0xD81B, 3), (Bytes{0x04, 0x04, 0x33})) << "the base toggled, copied, the next byte kept";
    m.put_wram(0, 0xCC00, {0x05});
    const Bytes map = m.wram(0, 0xCE00, 0x100);
    ASSERT_TRUE(m.handler("object27_update", 0xD8));
    EXPECT_EQ(m.wram(1, 0xD81B, 3), (Bytes{0x04, 0x04, 0x33}));
    EXPECT_EQ(m.wram(0, 0xCE00, 0x100), map) << "nothing written on the frames between";
    int n = 0;
    while (m.field(0xD8, so::kId) == 0x27 && n < 60) {
        ASSERT_TRUE(m.handler("object27_update", 0xD8));
        n++;
    }
    EXPECT_LT(n, 60);
    EXPECT_EQ(m.wram(1, 0xD241, 1)[0], 0) << "no spark off the screen";
    const int starts[4][2] = {{-11, -4}, {0, 12}, {10, 3}, {0, -13}};
    for (uint8_t dir = 0; dir < 4; dir++) {
        Boxes d;
        d.allow_fallback(7, 0x5CE5, 0x5CE8);
        distinct_animations(d);
        d.record(0xD8, 0x27, 0);
        d.field(0xD8, so::kDirection, {dir});
        d.field(0xD8, so::kY, {0x50, 0x00, 0x60, 0x00, 0x20});
        ASSERT_TRUE(d.handler("object27_update", 0xD8));
        EXPECT_EQ(d.field(0xD8, so::kY), uint8_t(0x50 + starts[dir][0])) << int(dir);
        EXPECT_EQ(d.field(0xD8, so::kX), uint8_t(0x60 + starts[dir][1])) << int(dir);
        EXPECT_EQ(d.field(0xD8, so::kZ), 0x20) << int(dir);
        EXPECT_EQ(d.field(0xD8, 0x09), 8 * dir) << "the angle";
        EXPECT_EQ(d.field(0xD8, 0x20), 0x10 + dir) << "the pose by direction";
        EXPECT_EQ(d.field(0xD8, so::kLocal3C), 0xFF) << "the id's set-up ran";
    }
    // A solid cell whose tile the room does not pass: the spark, then gone.
    Boxes w;
    w.allow_fallback(7, 0x5CE5, 0x5CE8);
    w.animations();
    w.write(0xFFA8, {0x00, 0x00, 0x00});
    w.record(0xD8, 0x27, 1);
    w.field(0xD8, so::kDirection, {1});
    w.field(0xD8, so::kY, {0x50, 0x00, 0x60});
    w.put_wram(0, 0xCE56, {0x0F});
    w.put_wram(0, 0xCF56, {0x44});
    ASSERT_TRUE(w.handler("object27_update", 0xD8));
    EXPECT_EQ(w.wram(1, 0xD241, 2), (Bytes{0x07, 0x81}));
    EXPECT_EQ(w.field(0xD8, so::kId), 0);
    // A solid cell whose tile the room passes freely: on, the cell and tile
    // noted as passed.
    Boxes f;
    f.allow_fallback(7, 0x5CE5, 0x5CE8);
    f.animations();
    f.write(0xFFA8, {0x00, 0x00, 0x00});
    f.record(0xD8, 0x27, 1);
    f.field(0xD8, so::kDirection, {1});
    f.field(0xD8, so::kY, {0x50, 0x00, 0x60});
    f.put_wram(0, 0xCE56, {0x0F});
    f.put_wram(0, 0xCF56, {0xFD});
    ASSERT_TRUE(f.handler("object27_update", 0xD8));
    EXPECT_EQ(f.field(0xD8, so::kId), 0x27);
    EXPECT_EQ(f.wram(1, 0xD241, 1)[0], 0x00);
    EXPECT_EQ(f.wram(1, 0xD83C, 2), (Bytes{0x56, 0xFD}));
    Boxes k;
    k.allow_fallback(7, 0x5CE5, 0x5CE8);
    k.record(0xD8, 0x27, 1);
    k.field(0xD8, so::kY, {0x50, 0x00, 0x60});
    k.field(0xD8, so::kCollisionResult, {0x81});
    ASSERT_TRUE(k.handler("object27_update", 0xD8));
    EXPECT_EQ(k.wram(1, 0xD241, 2), (Bytes{0x07, 0x81}));
    EXPECT_EQ(k.wram(1, 0xD24B, 3), (Bytes{0x50, 0x00, 0x60}));
    EXPECT_EQ(k.field(0xD8, so::kId), 0);
}

// Every entry of both box tables through the first entry point, and every
// tile of the spark and exclusion lists.
TEST(SideBoxes, TablesEntryByEntry) {
    const int boxes[36][4] = {
        {9, 6, -2, 16}, {6, 9, -14, 0}, {9, 6, 0, -15}, {6, 9, -14, 0}, {7, 7, -11, 13}, {7, 7, -11, 13},
        {7, 7, 17, -13}, {7, 7, -11, -13}, {9, 6, -17, -4}, {6, 9, 2, 19}, {9, 6, 21, 3}, {6, 9, 2, -19},
        {9, 6, -10, -4}, {4, 9, 2, 12}, {9, 6, 16, 3}, {6, 9, 2, -12}, {9, 9, -17, -4}, {9, 9, -14, 16},
        {9, 9, 2, 19}, {9, 9, 18, 16}, {9, 9, 21, 3}, {9, 9, 17, -13}, {9, 9, 2, -19}, {9, 9, -11, -13},
        {5, 5, -12, -3}, {5, 5, 0, 12}, {5, 5, 12, 3}, {5, 5, 0, -12},
        {11, 11, -17, -2}, {9, 12, -14, 16}, {11, 11, 2, 19}, {12, 9, 18, 16},
        {11, 11, 21, 1}, {9, 12, 17, -13}, {11, 11, 2, -19}, {12, 9, -11, -13},
    };
    for (int i = 0; i < 36; i++) {
        Boxes m;
        const uint16_t table = m.address(i < 28 ? "side_box_table" : "side_box_table_0c");
        const uint8_t entry = uint8_t(i < 28 ? i : i - 28);
        m.write(0xFFAC, {0x00, 0xD8});
        m.set([=](GBContext* x) { x->d = 0xD8; x->a = entry; x->h = uint8_t(table >> 8); x->l = uint8_t(table); });
        ASSERT_TRUE(m.run("func_07_5e58"));
        EXPECT_EQ(m.wram(1, 0xD826, 2), (Bytes{uint8_t(boxes[i][0]), uint8_t(boxes[i][1])})) << i;
        EXPECT_EQ(m.field(0xD8, so::kY), uint8_t(0x50 + boxes[i][2])) << i;
        EXPECT_EQ(m.field(0xD8, so::kX), uint8_t(0x60 + boxes[i][3])) << i;
    }
    struct Lists {
        uint8_t room_type;
        Bytes spark, excluded;
    } lists[] = {
        {0, {0xC1, 0xC2, 0xE2, 0xCB}, {0xFD, 0xFE, 0xFF, 0xD9, 0xDA, 0x20, 0xD7}},
        {1, {0xFD}, {}},
        {3, {0x1F, 0x30, 0x31, 0x32, 0x33, 0x38, 0x39, 0x3A, 0x3B}, {0x0A, 0x0B}},
        {4, {0x1F, 0x30, 0x31, 0x32, 0x33, 0x38, 0x39, 0x3A, 0x3B}, {0x0A, 0x0B}},
        {5, {0x12}, {}},
    };
    for (const Lists& l : lists) {
        for (int excluded = 0; excluded < 2; excluded++) {
            for (uint8_t tile : excluded ? l.excluded : l.spark) {
                Boxes m;
                m.put_wram(0, kRoomType, {l.room_type});
                m.put_wram(1, 0xD202, {0x01});
                m.put_wram(0, 0xCF56, {tile});  // the struck cell
                m.put_wram(0, 0xCE56, {0x0F});
                ASSERT_TRUE(m.strike(1, 2));
                EXPECT_EQ(m.wram(1, 0xD242, 1)[0], excluded ? 0x00 : 0x80)
                    << "type " << int(l.room_type) << " tile " << std::hex << int(tile);
            }
        }
    }
}

} // namespace
