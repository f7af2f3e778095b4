// Records and their helpers: the object block list, the screen and room
// tests, the ground tile of the controlled character, position copies and
// searches by id, deletion, change in place and the effect records, the
// field and equipped-item helpers, and the draw flags.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

constexpr uint16_t kList = 0xCCCA;

TEST(BlockList, AddUsesTheFirstFreePairAndZeroesTheFlagByte) {
    struct Case {
        const char* what;
        Bytes before; // the list's first pairs
        uint16_t pair; // 0: full
    } cases[] = {
        {"empty", {}, 0xCCCA},
        {"a freed first pair is reused", {0, 0, 0xD4, 0x40}, 0xCCCA},
        {"a page byte alone makes a pair used", {0xD2, 0x00, 0x00, 0x71}, 0xCCCE},
        {"full", Bytes(32, 0xD5), 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(kList, k.before);
        m.ram(0xD371, {0x5A});
        m.regs(0, 0x12, 0x34, 0xD3, 0x71, 0, 0);
        ASSERT_TRUE(m.run(0x1AF2));
        EXPECT_EQ(m.byte(0xD371), 0) << "the flag byte, listed or not";
        EXPECT_EQ(m.cf(), k.pair != 0);
        if (k.pair) {
            EXPECT_EQ(m.bytes(k.pair, 2), (Bytes{0xD3, 0x71}));
            EXPECT_EQ(m.cpu().hl, k.pair);
            EXPECT_EQ(m.cpu().a, 0x71);
        } else {
            EXPECT_EQ(m.bytes(kList, 32), Bytes(32, 0xD5));
            EXPECT_EQ(m.cpu().hl, 0xCCEA);
            EXPECT_EQ(m.cpu().a, 0xEA);
            EXPECT_TRUE(m.zf()) << "the last compare was equal";
        }
        EXPECT_EQ(m.cpu().bc, 0x1234);
        EXPECT_EQ(m.cpu().de, 0xD371);
    }
}

TEST(BlockList, RemoveFreesEveryPairOfTheRecord) {
    Machine m;
    // The last pairs would match if read one byte on: D4 D3, 7F 40.
    m.ram(kList, {0xD3, 0x71, 0xD3, 0x40, 0xD3, 0xB1, 0xD4, 0x71, 0xD3, 0x71, 0, 0, 0xD3, 0x7F, 0xD4, 0xD3, 0x7F, 0x40});
    m.regs(0, 0x12, 0x34, 0xD3, 0x7F, 0, 0);
    ASSERT_TRUE(m.run(0x1B07));
    EXPECT_EQ(m.bytes(kList, 18),
              (Bytes{0, 0, 0, 0, 0xD3, 0xB1, 0xD4, 0x71, 0, 0, 0, 0, 0, 0, 0xD4, 0xD3, 0x7F, 0x40}));
    EXPECT_EQ(m.cpu().hl, 0xCCEA);
    EXPECT_EQ(m.cpu().a, 0xEA);
    EXPECT_FALSE(m.cf());
    EXPECT_TRUE(m.zf()) << "the last compare was equal";
    EXPECT_EQ(m.cpu().bc, 0x1234);
    EXPECT_EQ(m.cpu().de, 0xD37F);
}

// The current record for these tests: class 0x80 of page D5.
constexpr uint16_t kRecord = 0xD580;
void current(Machine& m, uint8_t y, uint8_t x, uint8_t z = 0) {
    m.write(0xFFAC, {0x80});
    m.ram(uint16_t(kRecord + 0x0B), {y, 0x77, x, 0x77, z});
}

TEST(Positions, OnScreenAndInsideTheRoom) {
    struct Case {
        uint8_t y, x;
        bool on_screen;
    } cases[] = {{0x09, 0x40, true}, {0x08, 0x40, false}, {0x97, 0x40, true}, {0x98, 0x40, false},
                 {0x50, 0x19, true}, {0x50, 0x18, false}, {0x50, 0xC7, true}, {0x50, 0xC8, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.y) << "," << int(k.x));
        Machine m;
        current(m, k.y, k.x);
        m.write(0xFFA8, {0x10, 0, 0x20});
        m.regs(0, 0, 0, 0xD5, 0, 0x12, 0x34);
        ASSERT_TRUE(m.run(0x2142));
        EXPECT_EQ(m.cf(), k.on_screen);
        EXPECT_EQ(m.cpu().bc, 0x1020);
        EXPECT_EQ(m.cpu().hl, 0x1234);
    }
    struct Bounds {
        uint8_t y, x;
        bool inside;
        uint16_t hl;
    } bounds[] = {{0x7F, 0x9F, true, 0xCCA1}, {0x80, 0x00, false, 0xCCA0}, {0x00, 0xA0, false, 0xCCA1}};
    for (const Bounds& k : bounds) {
        Machine m;
        current(m, k.y, k.x);
        m.write(0xCCA0, {0x80, 0xA0});
        m.regs(0, 0, 0, 0xD5, 0, 0, 0);
        ASSERT_TRUE(m.run(0x215D));
        EXPECT_EQ(m.cf(), k.inside);
        EXPECT_EQ(m.cpu().hl, k.hl);
    }
}

// The controlled character becomes the current record and its ground tile
// (5 pixels below it) is looked up; id 0x0C has none.
TEST(Positions, GroundTileOfTheControlledCharacter) {
    struct Case {
        uint8_t page, id, tile;
        bool listed;
        uint8_t value;
    } cases[] = {{0xD0, 0x00, 0xF3, true, 0x02}, {0xD1, 0x02, 0x7C, true, 0x04}, {0xD0, 0x00, 0x20, false, 0},
                 {0xD1, 0x0C, 0xF3, false, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "page " << int(k.page) << " id " << int(k.id));
        Machine m;
        m.write(0xCC48, {k.page});
        m.write(0xCC4F, {0x00});
        m.write(0xFFAC, {0x40});
        m.ram(uint16_t(k.page << 8), {0x01, k.id});
        m.ram(uint16_t(k.page << 8 | 0x0B), {0x4B, 0, 0x36});
        m.ram(0xCF53, {k.tile});
        m.regs(0, 0x12, 0x34, 0, 0, 0x56, 0x78);
        ASSERT_TRUE(m.run(0x21B4));
        EXPECT_EQ(m.read(0xFFAD), k.page);
        EXPECT_EQ(m.read(0xFFAC), 0x00);
        EXPECT_EQ(m.cpu().d, k.page);
        EXPECT_EQ(m.cf(), k.listed);
        if (k.listed) {
            EXPECT_EQ(m.cpu().a, k.value);
        }
        if (k.id == 0x0C) {
            EXPECT_TRUE(m.zf());
            EXPECT_EQ(m.cpu().a, 0);
            EXPECT_EQ(m.cpu().e, 0x01);
        }
        EXPECT_EQ(m.cpu().bc, 0x1234);
        EXPECT_EQ(m.cpu().hl, 0x5678);
    }
}

// Pixel bytes only, into or out of the record HL lies in, with offsets.
TEST(Positions, CopiesBetweenRecords) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t b, c;
        uint16_t hl, de;
        Bytes target_after; // y, fraction, x, fraction, z at the changed record
        bool into_current;
    } cases[] = {
        {"current to the record at HL", 0x21FD, 0, 0, 0xD7C5, 0, {0xF8, 0x11, 0x30, 0x11, 0xFE}, false},
        {"bytes at DE to the record at HL", 0x2202, 0, 0, 0xD7C0, 0xD8F0, {0x01, 0x11, 0x02, 0x11, 0x03}, false},
        {"with offsets, wrapping", 0x2215, 0x10, 0xF0, 0xD7FF, 0, {0x08, 0x11, 0x20, 0x11, 0xFE}, false},
        {"the record at HL to the current", 0x222F, 0x55, 0x55, 0xD7C3, 0, {0x44, 0x77, 0x66, 0x77, 0x88}, true},
        {"with offsets", 0x2232, 0x04, 0xFC, 0xD7C3, 0, {0x48, 0x77, 0x62, 0x77, 0x88}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        current(m, 0xF8, 0x30, 0xFE);
        m.ram(0xD7CB, {0x44, 0x11, 0x66, 0x11, 0x88});
        m.ram(0xD8F0, {0x01, 0, 0x02, 0, 0x03});
        m.regs(0, k.b, k.c, uint8_t(k.de ? k.de >> 8 : 0xD5), uint8_t(k.de), uint8_t(k.hl >> 8), uint8_t(k.hl));
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.bytes(k.into_current ? uint16_t(kRecord + 0x0B) : 0xD7CB, 5), k.target_after);
        if (!k.into_current) {
            EXPECT_EQ(m.cpu().hl, 0xD7D0);
            EXPECT_EQ(m.cpu().bc, uint16_t(k.b << 8 | k.c));
        } else {
            EXPECT_EQ(m.cpu().hl, 0xD7CF);
            EXPECT_EQ(m.cpu().e, 0x8F);
        }
    }
}

TEST(Positions, TilesFaToFdUnderARecord) {
    for (uint8_t tile : {0xF9, 0xFA, 0xFC, 0xFD, 0xFE}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(tile));
        Machine m;
        current(m, 0x35, 0x47);
        m.ram(0xCF34, {tile});
        m.regs(0, 0, 0, 0xD5, 0, 0, 0);
        ASSERT_TRUE(m.run(0x2264));
        const bool listed = tile >= 0xFA && tile <= 0xFD;
        EXPECT_EQ(m.cf(), listed);
        EXPECT_EQ(m.cpu().a, uint8_t(tile - 0xFA));
        EXPECT_EQ(m.cpu().hl, 0xCF34);
        m.regs(0, 0x35, 0x47, 0xD5, 0, 0, 0);
        ASSERT_TRUE(m.run(0x226C));
        EXPECT_EQ(m.cf(), listed);
        EXPECT_EQ(m.cpu().a, uint8_t(tile - 0xFA));
    }
}

// Searches by id: the class-0x00 records of pages D6-DF, then the records
// of the current class from page D0; enabled is not looked at.
TEST(Positions, SearchesById) {
    Machine m;
    m.ram(0xD701, {0x05});
    m.ram(0xDB01, {0x05});
    m.ram(0xD401, {0x05}); // below D6: not searched by the class-0x00 search
    struct Case {
        uint16_t entry;
        uint8_t id, h;
        bool found;
        uint16_t hl;
    } cases[] = {{0x2274, 0x05, 0, true, 0xD701}, {0x227B, 0x05, 0xD7, true, 0xDB01},
                 {0x227B, 0x05, 0xDB, false, 0xE001}, {0x2274, 0x00, 0, true, 0xD601}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry << " from " << int(k.h));
        m.regs(0, 0x15, k.id, 0, 0, k.h, 0); // B's bits lie outside 0xE0
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.zf(), k.found);
        EXPECT_EQ(m.cpu().hl, k.hl);
        if (!k.found) {
            EXPECT_EQ(m.cpu().a, 0xE0);
        }
    }
    // The current class from page D0, the caller itself included.
    m.ram(0xD281, {0x23});
    m.ram(0xD581, {0x23});
    m.ram(0xD241, {0x23}); // another class
    m.ram(0xC981, {0x23}); // below the pages: found by a search that starts short of D0
    m.write(0xFFAC, {0x80});
    m.write(0xFFAD, {0xD5, 0xE5}); // active_object_page, then a byte past the pages
    m.regs(0, 0x15, 0x23, 0, 0, 0, 0);
    ASSERT_TRUE(m.run(0x2283));
    EXPECT_TRUE(m.zf());
    EXPECT_EQ(m.cpu().hl, 0xD281);
    ASSERT_TRUE(m.run(0x228F));
    EXPECT_EQ(m.cpu().hl, 0xD581) << "the caller itself";
    ASSERT_TRUE(m.run(0x228F));
    EXPECT_FALSE(m.zf());
    EXPECT_EQ(m.cpu().a, 0xE0);
    // Page D0 itself, from an odd current page.
    m.ram(0xD081, {0x23});
    ASSERT_TRUE(m.run(0x2283));
    EXPECT_EQ(m.cpu().hl, 0xD081);
}

// A record turned into another kind in place keeps its place (pixel bytes)
// and bits 0-1 of enabled; everything else, its block-list pairs included,
// goes.
TEST(Deletion, ChangeInPlace) {
    for (uint8_t enabled : {0x81, 0x03}) {
        Machine m;
        Bytes record(0x40);
        for (size_t i = 0; i < record.size(); i++) record[i] = uint8_t(0x90 + i);
        record[0] = enabled;
        record[0x0A] = 0x80;
        m.ram(0xD640, record);
        m.write(0xFFAC, {0x40});
        m.ram(kList, {0xD6, 0x71, 0xD6, 0x4F, 0xD6, 0xB1});
        m.regs(0, 0x9F, 0x02, 0xD6, 0, 0, 0);
        ASSERT_TRUE(m.run(0x216E));
        Bytes want(0x40);
        want[0] = uint8_t(enabled & 3);
        want[1] = 0x9F;
        want[2] = 0x02;
        want[0x0B] = record[0x0B];
        want[0x0D] = record[0x0D];
        want[0x0F] = record[0x0F];
        EXPECT_EQ(m.bytes(0xD640, 0x40), want);
        EXPECT_EQ(m.bytes(kList, 6), (Bytes{0, 0, 0, 0, 0xD6, 0xB1}));
        EXPECT_EQ(m.cpu().a, uint8_t(enabled & 3));
        EXPECT_EQ(m.cpu().hl, 0xD642);
        EXPECT_EQ(m.cpu().bc, 0x9F02);
        EXPECT_EQ(m.cpu().de, 0xD640);
    }
}

TEST(Deletion, DeleteRecords) {
    struct Case {
        uint16_t entry;
        uint8_t class_offset, e;
        uint16_t cleared;
    } cases[] = {{0x219E, 0xC0, 0x00, 0xD6C0}, {0x21A1, 0x40, 0x93, 0xD680}};
    for (const Case& k : cases) {
        Machine m;
        m.ram(0xD600, Bytes(0x100, 0x44));
        m.write(0xFFAC, {k.class_offset});
        m.ram(kList, {0xD6, uint8_t(k.cleared + 0x31), 0xD6, 0x31});
        m.regs(0, 0x12, 0x34, 0xD6, k.e, 0, 0);
        ASSERT_TRUE(m.run(k.entry));
        for (uint16_t a = 0xD600; a < 0xD700; a += 0x40)
            EXPECT_EQ(m.bytes(a, 0x40), Bytes(0x40, a == k.cleared ? 0 : 0x44)) << std::hex << a;
        EXPECT_EQ(m.bytes(kList, 4), (Bytes{0, 0, 0xD6, 0x31}));
        EXPECT_EQ(m.cpu().e, uint8_t(k.cleared));
        EXPECT_EQ(m.cpu().c, 0x34);
    }
    // The scripted record of page D alone; its pairs stay.
    Machine m;
    m.ram(0xD600, Bytes(0x100, 0x44));
    m.ram(kList, {0xD6, 0x71});
    m.regs(0, 0x12, 0x34, 0xD6, 0x56, 0, 0);
    gbx::Result r = m.call(0x3AD9);
    ASSERT_TRUE(r.ok) << r.failure;
    // 20 T-cycles in, 24 a byte (the last 4 fewer), 16 for the return: the
    // clear is timed inside the object loop's frame.
    EXPECT_EQ(r.cycles, 20u + 64 * 24 - 4 + 16);
    EXPECT_EQ(m.bytes(0xD640, 0x40), Bytes(0x40, 0));
    EXPECT_EQ(m.byte(0xD63F), 0x44);
    EXPECT_EQ(m.byte(0xD680), 0x44);
    EXPECT_EQ(m.bytes(kList, 2), (Bytes{0xD6, 0x71}));
    EXPECT_EQ(m.cpu().hl, 0xD680);
    EXPECT_TRUE(m.zf());
    EXPECT_EQ(m.cpu().c, 0x34);
    EXPECT_EQ(m.cpu().e, 0x56);
}

// Effect records at the current record: the first free scripted record
// from page D2 gets the id, sub_id and the current y, x, z; the tagged one
// its creator's class and id.
TEST(Deletion, EffectRecordsAtTheCurrentRecord) {
    struct Case {
        uint16_t entry;
        uint8_t b, c;
        Bytes made; // enabled, id, sub_id
    } cases[] = {{0x24AD, 0, 0x77, {1, 0x05, 0}}, {0x24AF, 0x2A, 0x77, {1, 0x2A, 0}}, {0x24B1, 0x2A, 0x03, {1, 0x2A, 3}},
                 {0x24BD, 0x2A, 0x03, {1, 0x0F, 0}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry);
        Machine m;
        for (int p = 0xD2; p < 0xD7; p++) m.ram(uint16_t(p << 8 | 0x40), {0x01});
        current(m, 0x40, 0x50, 0xFC);
        m.ram(uint16_t(kRecord + 1), {0x23});
        m.regs(0, k.b, k.c, 0xD5, 0, 0, 0);
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_TRUE(m.zf());
        EXPECT_EQ(m.cpu().a, 0);
        EXPECT_EQ(m.bytes(0xD740, 3), k.made);
        EXPECT_EQ(m.bytes(0xD74B, 5), (Bytes{0x40, 0, 0x50, 0, 0xFC}));
        if (k.entry == 0x24BD) {
            EXPECT_EQ(m.bytes(0xD746, 2), (Bytes{0x80, 0x23})) << "the creator's class and id";
        } else {
            EXPECT_EQ(m.cpu().hl, 0xD750);
            EXPECT_EQ(m.cpu().e, 0x8F);
        }
        EXPECT_EQ(m.cpu().d, 0xD5);
        if (k.entry != 0x24AD) {
            EXPECT_EQ(m.cpu().b, k.b);
        }
    }
    // None free: NZ and nothing written.
    Machine m;
    for (int p = 0xD2; p < 0xE0; p++) m.ram(uint16_t(p << 8 | 0x40), {0x01});
    current(m, 0x40, 0x50);
    m.regs(0, 0x2A, 0x03, 0xD5, 0, 0, 0);
    ASSERT_TRUE(m.run(0x24B1));
    EXPECT_FALSE(m.zf());
    EXPECT_EQ(m.cpu().a, 0xE0);
}

// Over a listed ground tile on the ground, an effect record by the tile's
// value, then the record is deleted (carry), also when no record is free.
TEST(Deletion, GroundEffects) {
    struct Case {
        const char* what;
        uint8_t room_type, tile, z;
        bool full;
        uint8_t effect; // 0: none made
        bool deleted;
    } cases[] = {
        {"value 1", 0, 0xFD, 0, false, 0x03, true},
        {"value 2", 0, 0xF3, 0, false, 0x0F, true},
        {"value 4", 0, 0x7B, 0, false, 0x04, true},
        {"value 0x42", 3, 0xD0, 0, false, 0x0F, true},
        {"above the ground", 0, 0xFD, 0xF8, false, 0, false},
        {"not listed", 0, 0x20, 0, false, 0, false},
        {"no record free", 0, 0xFD, 0, true, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        for (int p = 0xD2; p < (k.full ? 0xE0 : 0xD6); p++) m.ram(uint16_t(p << 8 | 0x40), {0x01});
        current(m, 0x4B, 0x36, k.z);
        m.ram(kRecord, {0x01, 0x33});
        m.write(0xCC4F, {k.room_type});
        m.ram(0xCF53, {k.tile});
        m.regs(0, 0, 0, 0xD5, 0, 0, 0);
        ASSERT_TRUE(m.run(0x21E0));
        EXPECT_EQ(m.cf(), k.deleted);
        EXPECT_EQ(m.byte(kRecord), k.deleted ? 0 : 1);
        EXPECT_EQ(m.byte(0xD641), k.effect);
        if (k.effect) {
            EXPECT_EQ(m.bytes(0xD64B, 3), (Bytes{0x4B, 0, 0x36}));
        }
    }
    for (auto [entry, id] : {std::pair<uint16_t, uint8_t>{0x21EE, 0x0F}, {0x21F3, 0x03}}) {
        Machine m;
        current(m, 0x4B, 0x36);
        m.ram(kRecord, {0x01, 0x33});
        m.regs(0, 0, 0, 0xD5, 0, 0, 0);
        ASSERT_TRUE(m.run(entry));
        EXPECT_TRUE(m.cf());
        EXPECT_EQ(m.byte(0xD241), id);
        EXPECT_EQ(m.byte(kRecord), 0);
    }
}

// The tagged effect is the deletion's only one: the next free record stays
// free. With none free nothing is written, not even past the records.
TEST(Deletion, TaggedEffectAlone) {
    {
        Machine m;
        current(m, 0x4B, 0x36);
        m.ram(kRecord, {0x01, 0x33});
        m.regs(0, 0, 0, 0xD5, 0, 0, 0);
        ASSERT_TRUE(m.run(0x21EE));
        EXPECT_TRUE(m.cf());
        EXPECT_EQ(m.bytes(0xD240, 2), (Bytes{0x01, 0x0F}));
        EXPECT_EQ(m.bytes(0xD340, 2), (Bytes{0x00, 0x00})) << "no second effect";
        EXPECT_EQ(m.byte(kRecord), 0);
    }
    Machine m;
    for (int p = 0xD2; p < 0xE0; p++) m.ram(uint16_t(p << 8 | 0x40), {0x01});
    const Bytes past = Bytes(0x40, 0xCC);
    m.put_wram(0, 0xC040, past);
    current(m, 0x40, 0x50);
    m.regs(0, 0x2A, 0x03, 0xD5, 0, 0, 0);
    ASSERT_TRUE(m.run(0x24BD));
    EXPECT_FALSE(m.zf());
    EXPECT_EQ(m.cpu().a, 0xE0);
    EXPECT_EQ(m.wram(0, 0xC040, 0x40), past) << "E040 on, the echo of C040";
}

// The fixed-offset helpers work on page D's class-0x00 or scripted record
// whatever the current class is.
TEST(Counters, FieldHelpers) {
    struct Case {
        uint16_t entry, field;
        uint8_t before, a, after;
        bool z, c;
    } cases[] = {
        {0x2387, 0xD446, 0x01, 0, 0x00, true, false},  {0x2387, 0xD446, 0x00, 0, 0xFF, false, false},
        {0x238C, 0xD447, 0x05, 0, 0x04, false, false}, {0x2391, 0xD406, 0x01, 0, 0x00, true, false},
        {0x2396, 0xD407, 0x00, 0, 0xFF, false, false}, {0x239B, 0xD444, 0xFF, 0, 0x00, true, false},
        {0x23A0, 0xD445, 0x02, 0, 0x03, false, false}, {0x23A5, 0xD404, 0x07, 0, 0x08, false, false},
        {0x23AA, 0xD405, 0xFF, 0, 0x00, true, false},  {0x23AF, 0xD444, 0x05, 3, 0x05, false, true},
        {0x23AF, 0xD444, 0x05, 5, 0x05, true, false},  {0x23B4, 0xD445, 0x02, 7, 0x02, false, false},
        {0x23B4, 0xD445, 0x02, 2, 0x02, true, false},  {0x23B4, 0xD445, 0x02, 1, 0x02, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry << " at " << int(k.before));
        Machine m;
        m.write(0xFFAC, {0x80});
        m.ram(k.field, {k.before});
        m.regs(k.a, 0x12, 0x34, 0xD4, 0x56, 0, 0);
        m.flags(false, false, false, k.entry != 0x23AF && k.entry != 0x23B4);
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.byte(k.field), k.after);
        EXPECT_EQ(m.zf(), k.z);
        EXPECT_EQ(m.cf(), k.entry == 0x23AF || k.entry == 0x23B4 ? k.c : true) << "kept by INC and DEC";
        EXPECT_EQ(m.cpu().hl, k.field);
        EXPECT_EQ(m.cpu().a, k.a) << "a compare leaves A";
        EXPECT_EQ(m.cpu().bc, 0x1234);
        EXPECT_EQ(m.cpu().de, 0xD456);
    }
    for (auto [entry, field] : {std::pair<uint16_t, uint16_t>{0x23B9, 0xD444}, {0x23BE, 0xD445}})
        for (uint8_t v : {0x00, 0x06}) {
            Machine m;
            m.ram(field, {v});
            m.regs(0x99, 0, 0, 0xD4, 0, 0x12, 0x34);
            m.flags(false, false, false, true);
            ASSERT_TRUE(m.run(entry));
            EXPECT_EQ(m.cpu().a, v);
            EXPECT_EQ(m.zf(), v == 0);
            EXPECT_FALSE(m.cf());
            EXPECT_EQ(m.cpu().e, uint8_t(field));
            EXPECT_EQ(m.cpu().hl, 0x1234);
        }
}

// The suspension mark of equipped_item: a suspended item no longer
// compares equal; lifting it restores the id; 0xFF (none) stays 0xFF.
TEST(Counters, EquippedItemSuspension) {
    for (uint8_t item : {0x11, 0xFF}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(item));
        Machine m;
        m.write(0xC6C5, {item});
        m.regs(item, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
        ASSERT_TRUE(m.run(0x236B));
        EXPECT_TRUE(m.zf());
        m.flags(true, false, false, true);
        ASSERT_TRUE(m.run(0x2372));
        EXPECT_EQ(m.read(0xC6C5), uint8_t(item | 0x40));
        EXPECT_TRUE(m.zf() && m.cf()) << "flags kept";
        EXPECT_EQ(m.cpu().a, item);
        EXPECT_EQ((std::vector<int>{m.cpu().bc, m.cpu().de, m.cpu().hl}), (std::vector<int>{0x1234, 0x5678, 0x9ABC}));
        ASSERT_TRUE(m.run(0x236B));
        EXPECT_EQ(m.zf(), item == 0xFF) << "a suspended item compares unequal";
        ASSERT_TRUE(m.run(0x237A));
        EXPECT_EQ(m.read(0xC6C5), item);
        EXPECT_EQ(m.cpu().a, uint8_t(item | 0x40));
        EXPECT_EQ(m.zf(), item == 0xFF);
        m.regs(item, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
        ASSERT_TRUE(m.run(0x236B));
        EXPECT_TRUE(m.zf());
        EXPECT_EQ((std::vector<int>{m.cpu().b, m.cpu().c, m.cpu().d, m.cpu().e, m.cpu().h, m.cpu().l}),
                  (std::vector<int>{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));
    }
    Machine m;
    m.write(0xC6C5, {0x20});
    m.regs(0x10, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run(0x236B));
    EXPECT_TRUE(m.cf()) << "A below the item";
}

TEST(DrawFlags, SettersOfTheCurrentRecord) {
    struct Case {
        uint16_t entry;
        uint8_t before, after;
    } cases[] = {
        {0x1DF1, 0x7F, 0xC0}, {0x1DFA, 0x7F, 0xC1}, {0x1E03, 0x00, 0xC2}, {0x1E0C, 0x3C, 0xC3},
        {0x1E15, 0x7F, 0x80}, {0x1E1E, 0xFF, 0x81}, {0x1E27, 0x7F, 0x82}, {0x1E30, 0x7C, 0x83},
        {0x1E39, 0xC3, 0x43}, {0x1E42, 0x43, 0xC3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry);
        Machine m;
        m.write(0xFFAC, {0xC0});
        m.write(0xFFAD, {0xD1}); // not the page used: D is
        m.ram(0xD4DA, {k.before});
        m.regs(0, 0x12, 0x34, 0xD4, 0x56, 0x78, 0x9A);
        m.flags(false, false, false, k.entry < 0x1E39); // a carry from before adds nothing to the field's offset
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.byte(0xD4DA), k.after);
        EXPECT_FALSE(m.zf() || m.cf());
        EXPECT_EQ(m.cpu().bc, 0x1234);
        if (k.entry < 0x1E39) {
            EXPECT_EQ(m.cpu().a, k.after);
            EXPECT_EQ(m.cpu().de, 0xD4DA);
            EXPECT_EQ(m.cpu().hl, 0x789A);
        } else {
            EXPECT_EQ(m.cpu().hl, 0xD4DA);
            EXPECT_EQ(m.cpu().a, 0xDA);
            EXPECT_EQ(m.cpu().de, 0xD456);
        }
    }
    for (uint8_t enabled : {0x01, 0x81}) {
        Machine m;
        m.write(0xFFAC, {0xC0});
        m.ram(0xD4C0, {enabled});
        m.regs(0, 0x12, 0x34, 0xD4, 0x56, 0, 0);
        m.flags(true, false, false, true);
        ASSERT_TRUE(m.run(0x1E4B));
        EXPECT_EQ(m.byte(0xD4C0), uint8_t(enabled | 2));
        EXPECT_EQ(m.cpu().hl, 0xD4C0);
        EXPECT_EQ(m.cpu().a, 0xC0);
        EXPECT_TRUE(m.zf() && m.cf());
    }
}

} // namespace
