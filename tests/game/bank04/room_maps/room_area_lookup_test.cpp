// The room area lookup: the table path with the list-skip mark and the
// variant records, the block and companion overrides under their game
// flags, the room-0x96 exception, and the two room tests on their own.
#include "room_maps.h"

namespace {

using rm::Machine;

using Record = std::vector<uint8_t>;

void area(Machine& m, uint8_t number, const Record& r) { m.rom(uint16_t(0x4C84 + 8 * number), r); }

struct Outputs {
    uint8_t type, section, properties;
    Record gfx;
    uint8_t mark;
};

void expect(const Machine& m, const Outputs& o) {
    EXPECT_EQ(m.ram_byte(0xCC4F), o.type) << "room_type";
    EXPECT_EQ(m.ram_byte(0xCC55), o.section) << "room_section";
    EXPECT_EQ(m.ram_byte(0xCC50), o.properties) << "room_properties";
    EXPECT_EQ(m.ram_bytes(0xCD20, 6), o.gfx) << "room_gfx_sets";
    EXPECT_EQ(m.hram(0xFF8B), o.mark) << "the list-skip mark";
}

const Record kArea5 = {0x36, 0x28, 0x07, 0x11, 0x22, 0x33, 0x04, 0x09};
const Record kBlock3 = {0x23, 0x01, 0x00, 0x41, 0x42, 0x43, 0x04, 0x08};
const Record kCompanion2 = {0x5F, 0x81, 0x15, 0x51, 0x52, 0x53, 0x03, 0xFF};
// The other companion records, each unlike the rest.
const Record kCompanions[4] = {{0x4F, 0x83, 0x16, 0x54, 0x55, 0x56, 0x05, 0xFE},
                               {0x61, 0x85, 0x17, 0x57, 0x58, 0x59, 0x06, 0xFD},
                               kCompanion2,
                               {0x72, 0x86, 0x18, 0x5A, 0x5B, 0x5C, 0x07, 0xFC}};

struct Case {
    const char* what;
    uint8_t group, room, variant, companion, flags; // flags: bit 0 game flag 0x15, bit 1 flag 0x16
    Outputs out;
};

TEST(RoomAreaLookup, RecordsByPath) {
    const Case cases[] = {
        {"table path, the mark in bit 7", 0, 0x01, 0, 0, 0, {3, 6, 0x28, {0x87, 0x11, 0x22, 0x33, 0x04, 0x09}, 0x80}},
        {"no mark", 0, 0x02, 0, 0, 0, {3, 6, 0x28, {0x07, 0x11, 0x22, 0x33, 0x04, 0x09}, 0x00}},
        {"section 0x0F is none", 0, 0x03, 0, 0, 0, {0, 0xFF, 0x02, {0x00, 1, 2, 3, 4, 0xFF}, 0x00}},
        {"a pointer record: variant 2", 0, 0x04, 2, 0, 0, {1, 2, 0x10, {0x05, 0x61, 0x62, 0x63, 0x02, 0x07}, 0x00}},
        {"map group 6 shares the table of group 4", 6, 0x01, 0, 0, 0, {0, 0xFF, 0x02, {0x00, 1, 2, 3, 4, 0xFF}, 0x00}},
        {"block room under flag 0x15, variant 3", 0, 0x24, 3, 0, 1, {2, 3, 0x01, {0x00, 0x41, 0x42, 0x43, 0x04, 0x08}, 0}},
        {"block room 0x17", 0, 0x17, 3, 0, 1, {2, 3, 0x01, {0x00, 0x41, 0x42, 0x43, 0x04, 0x08}, 0}},
        {"0x28 is no block room", 0, 0x28, 3, 0, 1, {3, 6, 0x28, {0x87, 0x11, 0x22, 0x33, 0x04, 0x09}, 0x80}},
        {"block room, flag clear", 0, 0x24, 3, 0, 2, {3, 6, 0x28, {0x87, 0x11, 0x22, 0x33, 0x04, 0x09}, 0x80}},
        {"companion 0x0C under flag 0x16", 0, 0x6C, 0, 0x0C, 2, {5, 0xFF, 0x81, {0x15, 0x51, 0x52, 0x53, 0x03, 0xFF}, 0}},
        {"companion 0x12 takes record 0 AND 3 = 0", 0, 0x7B, 0, 0x12, 2, {4, 0xFF, 0x83, {0x16, 0x54, 0x55, 0x56, 0x05, 0xFE}, 0}},
        {"companion 0x0D takes record 3", 0, 0x5C, 0, 0x0D, 2, {7, 2, 0x86, {0x18, 0x5A, 0x5B, 0x5C, 0x07, 0xFC}, 0}},
        {"the mark kept with a graphics byte of bit 7", 0, 0x05, 0, 0, 0, {3, 6, 0x28, {0x93, 0x11, 0x22, 0x33, 0x04, 0x09}, 0x80}},
        {"companion room, both flags", 0, 0x5B, 0, 0x0C, 3, {5, 0xFF, 0x81, {0x15, 0x51, 0x52, 0x53, 0x03, 0xFF}, 0}},
        {"companion room, flag clear", 0, 0x6C, 0, 0x0C, 1, {3, 6, 0x28, {0x87, 0x11, 0x22, 0x33, 0x04, 0x09}, 0x80}},
        {"companion room of group 4", 4, 0x6C, 0, 0x0C, 3, {0, 0xFF, 0x02, {0x00, 1, 2, 3, 4, 0xFF}, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        // The image's room table words and area 0x01's pointer record (to 4FBC).
        // Group 0: rooms 1, 0x24, 0x17, 0x28, 0x5B, 0x5C, 0x6C, 0x7B take area 5 with the mark, room 2 area 5,
        // room 3 area 0x20, room 4 the pointer area 0x01, room 5 area 7 with the mark. Group 4/6: every room area 0x20.
        m.rom(0x534C + 0x01, {0x85, 0x05, 0x20, 0x01});
        for (uint8_t room : {0x24, 0x17, 0x28, 0x5B, 0x5C, 0x6C, 0x7B}) m.rom(uint16_t(0x534C + room), {0x85});
        m.rom(0x534C + 0x05, {0x87});
        m.rom(0x554C + 0x01, {0x20});
        m.rom(0x554C + 0x6C, {0x20});
        area(m, 0x05, kArea5);
        area(m, 0x07, {0x36, 0x28, 0x93, 0x11, 0x22, 0x33, 0x04, 0x09});
        area(m, 0x20, {0x0F, 0x02, 0x00, 1, 2, 3, 4, 0xFF});
        m.rom(0x4FBC + 16, {0x12, 0x10, 0x05, 0x61, 0x62, 0x63, 0x02, 0x07});
        m.rom(0x52FC + 24, kBlock3);
        for (int i = 0; i < 4; i++) m.rom(uint16_t(0x531C + 8 * i), kCompanions[i]);
        m.ram(0xCC49, {c.group});
        m.ram(0xCC4C, {c.room});
        m.ram(0xCC4E, {c.variant});
        m.ram(0xC60F, {0x0B, c.companion, 0x0B}); // neighbours of another record
        m.write(0xFF8B, {0x80});                    // an override clears the mark
        m.ram(0xC6CC, {uint8_t(((c.flags & 1) << 5) | ((c.flags & 2) << 5))});
        m.ram(0xCC4F, {0xEE, 0xEE});
        m.ram(0xCD26, std::vector<uint8_t>(10, 0xEE));
        ASSERT_TRUE(m.run(m.address("func_04_6c6d")));
        expect(m, c.out);
        EXPECT_EQ(m.ram_bytes(0xCD26, 10), std::vector<uint8_t>(10, 0xEE)) << "six graphics bytes, no more";
        EXPECT_EQ(m.mapped_bank(), 4);
        EXPECT_EQ(m.wram_bank(), 1);
    }
}

// What the image holds of the tables: the room table of each map group,
// the pointer records of areas 0x00-0x1A (the block of area a at 4F9C +
// 0x20 a), and the bytes the override records share; the rest of each
// record is the scenario's.
TEST(RoomAreaLookup, TablesAsGiven) {
    auto lookup = [](Machine& m, uint8_t group, uint8_t room, uint8_t variant) {
        m.ram(0xCC49, {group});
        m.ram(0xCC4C, {room});
        m.ram(0xCC4E, {variant});
        return m.run(m.address("func_04_6c6d"));
    };
    const uint16_t tables[8] = {0x534C, 0x544C, 0x544C, 0x544C, 0x554C, 0x564C, 0x554C, 0x564C};
    for (uint8_t g = 0; g < 8; g++) {
        SCOPED_TRACE(int(g));
        Machine m;
        for (uint8_t t = 0; t < 4; t++) {
            m.rom(uint16_t(0x534C + 0x100 * t + 0x42), {uint8_t(0x30 + t)});
            area(m, uint8_t(0x30 + t), {0x12, 0x01, 0x02, uint8_t(0x30 + t), 0x04, 0x05, 0x06, 0x07});
        }
        ASSERT_TRUE(lookup(m, g, 0x42, 0));
        EXPECT_EQ(m.ram_byte(0xCD21), 0x30 + (tables[g] - 0x534C) / 0x100) << "the area of the group's table";
    }
    for (uint8_t a = 0; a <= 0x1A; a++) {
        SCOPED_TRACE(int(a));
        const uint8_t v = a & 3;
        Machine m;
        m.rom(0x534C + 0x42, {a});
        const Record r = {0x25, 0x08, a, uint8_t(0x40 + v), 0x11, 0x22, v, 0x33};
        m.rom(uint16_t(0x4F9C + 0x20 * a + 8 * v), r);
        ASSERT_TRUE(lookup(m, 0, 0x42, v));
        expect(m, {2, 5, 0x08, Record(r.begin() + 2, r.end()), 0x00});
    }
    for (uint8_t v = 0; v < 4; v++) {
        SCOPED_TRACE(int(v));
        Machine m;
        const uint16_t block = uint16_t(0x52FC + 8 * v);
        m.rom(block, {0x23, 0x01});
        m.rom(uint16_t(block + 3), {0x41, 0x42, uint8_t(0x43 + v)});
        m.ram(0xC6CC, {0x20}); // game flag 0x15
        ASSERT_TRUE(lookup(m, 0, 0x24, v));
        expect(m, {2, 3, 0x01, {0x00, 0x41, 0x42, uint8_t(0x43 + v), 0x04, 0x08}, 0});
    }
    for (uint8_t k = 0; k < 4; k++) {
        SCOPED_TRACE(int(k));
        Machine m;
        const uint16_t record = uint16_t(0x531C + 8 * k);
        m.rom(record, {0x5F, 0x81, 0x15, 0x51, 0x52, uint8_t(0x53 + k)});
        m.rom(uint16_t(record + 7), {0xFF});
        m.ram(0xC610, {uint8_t(0x0A + k)});
        m.ram(0xC6CC, {0x40}); // game flag 0x16
        ASSERT_TRUE(lookup(m, 0, 0x5B, 0));
        expect(m, {5, 0xFF, 0x81, {0x15, 0x51, 0x52, uint8_t(0x53 + k), 0x03, 0xFF}, 0});
    }
}

// Room 0x96 of map group 0 shows list 0x20 until bit 7 of its flag byte is
// set; every path ends with the test, an override's too.
TEST(RoomAreaLookup, Room96SwapsItsList) {
    for (bool event : {false, true}) {
        SCOPED_TRACE(event);
        Machine m;
        m.rom(0x534C + 0x96, {0x85});
        area(m, 0x05, kArea5);
        m.ram(0xCC49, {0});
        m.ram(0xCC4C, {0x96});
        m.ram(0xC796, {uint8_t(event ? 0x80 : 0x7F)});
        ASSERT_TRUE(m.run(m.address("func_04_6c6d")));
        EXPECT_EQ(m.ram_byte(0xCD20), event ? 0x87 : 0x20);
        EXPECT_EQ(m.ram_bytes(0xCD21, 5), (Record{0x11, 0x22, 0x33, 0x04, 0x09}));
    }
    // In map group 4 room 0x96 is a room like any other.
    Machine m;
    m.rom(0x554C + 0x96, {0x05});
    area(m, 0x05, kArea5);
    m.ram(0xCC49, {4});
    m.ram(0xCC4C, {0x96});
    ASSERT_TRUE(m.run(m.address("func_04_6c6d")));
    EXPECT_EQ(m.ram_byte(0xCD20), 0x07);
}

TEST(RoomAreaLookup, BlockRoomTest) {
    struct Room {
        uint8_t group, room;
        bool carry;
    } rooms[] = {{0, 0x13, false}, {0, 0x14, true}, {0, 0x17, true}, {0, 0x18, false}, {0, 0x23, false},
                 {0, 0x24, true},  {0, 0x27, true}, {0, 0x28, false}, {0, 0x33, false}, {0, 0x34, false},
                 {0, 0x37, false}, {0, 0x00, false}, {0, 0xF4, false}, {1, 0x14, false}, {7, 0x24, false}};
    for (const Room& r : rooms) {
        Machine m;
        m.ram(0xCC49, {r.group});
        m.ram(0xCC4C, {r.room});
        m.flags(false, false, false, !r.carry);
        ASSERT_TRUE(m.run(m.address("func_04_6cff")));
        EXPECT_EQ(m.cpu().f_c, r.carry) << int(r.group) << " " << std::hex << int(r.room);
        if (r.room < 0x14 && r.group == 0) {
            EXPECT_EQ(m.cpu().a, 0) << "A = 0 below room 0x14";
        }
    }
}

TEST(RoomAreaLookup, CompanionRoomTest) {
    for (int room = 0; room < 0x100; room++) {
        const uint8_t listed[] = {0x5B, 0x5C, 0x6B, 0x6C, 0x7B};
        int at = -1;
        for (int i = 0; i < 5; i++)
            if (listed[i] == room) at = i;
        if (at < 0 && room % 0x11 != 0) continue; // the listed rooms and a few others
        Machine m;
        m.ram(0xCC4C, {uint8_t(room)});
        m.regs(0x99, 0x11, 0x22, 0x33, 0x44, 0, 0);
        ASSERT_TRUE(m.run(m.address("func_04_6d36")));
        SCOPED_TRACE(room);
        EXPECT_EQ(m.cpu().f_c, at >= 0);
        if (at >= 0) {
            EXPECT_EQ(m.cpu().a, room);
            EXPECT_EQ(m.hl(), 0x6D49 + at);
        } else {
            EXPECT_EQ(m.cpu().a, 0);
            EXPECT_TRUE(m.cpu().f_z);
        }
        EXPECT_EQ(m.de(), 0x3344);
    }
}

} // namespace
