// Warps: the warp-tile and screen-edge look-ups in warp source lists the
// test brings, and the resolution of table and direct requests with the
// refresh calls that follow it.
#include "room_maps.h"

namespace {

using rm::Machine;

using Bytes = std::vector<uint8_t>;

// Warp source lists of bank 0x04: group 0's main list at 7508, with
// sub-lists at 7708 for room 0x20 and 7748 for room 0x21; group 4's at
// 7608, group 5's at 767C (its second record's flags at 7680: a stop bit
// read from the address would end the list there). Records:
// [flags][key][destination][group << 4 | kind].
void sources(Machine& m) {
    for (int g = 0; g < 8; g++) m.word(uint16_t(0x7457 + 2 * g), g == 4 ? 0x7608 : g == 5 ? 0x767C : 0x7508);
    m.rom(0x7508, {
                      0x40, 0x05, 0x48, 0x77, // room 0x05: a sub-list, passed over for other rooms
                      0x01, 0x10, 0x31, 0x12, // room 0x10: top edge, left part
                      0x02, 0x10, 0x32, 0x13, //            top edge, right part
                      0x04, 0x10, 0x33, 0x14, //            bottom, left
                      0x08, 0x10, 0x34, 0x35, //            bottom, right
                      0x00, 0x10, 0x35, 0x26, //            a warp tile
                      0x00, 0x10, 0x00, 0x30, //            a second one, never used
                      0x00, 0x12, 0x01, 0x30, // room 0x12: bytes 2-3 look like an edge record of 0x30
                      0x40, 0x20, 0x08, 0x77, // room 0x20: its sub-list (another page)
                      0x04, 0x20, 0x37, 0x18, //            an edge record after it
                      0x40, 0x21, 0x48, 0x77, // room 0x21: a sub-list with an edge record
                      0x00, 0x30, 0x38, 0x09, // room 0x30
                      0x80, 0x99, 0x7B, 0x04, // last: index 0x7B of group 0, kind 4
                  });
    m.rom(0x7708, {
                      0x00, 0x45, 0x41, 0x51, // cell 0x45
                      0x00, 0x20, 0x42, 0x52, // cell 0x20 (the room's own number)
                      0x80, 0x46, 0x43, 0x53, // last: every other cell, whatever its key
                  });
    m.rom(0x7748, {
                      0x01, 0x21, 0x44, 0x15, // keyed by the room: the edge look-up takes it
                      0x80, 0x00, 0x45, 0x16,
                  });
    m.rom(0x7608, {
                      0x01, 0x10, 0x61, 0x01, // top, left part (x below 0x80)
                      0x02, 0x10, 0x62, 0x02, // top, right part
                      0x80, 0x00, 0x66, 0x27,
                  });
    m.rom(0x767C, {
                      0x01, 0x11, 0x64, 0x04, // another room
                      0x01, 0x10, 0x63, 0x03, // top, left part
                      0x80, 0x00, 0x67, 0x27,
                  });
}

void request(Machine& m, uint8_t room, uint8_t group, uint8_t transition) {
    EXPECT_EQ(m.ram_byte(0xCC64), room) << "warp_dest_room";
    EXPECT_EQ(m.ram_byte(0xCC63), group) << "warp_dest_group";
    EXPECT_EQ(m.ram_byte(0xCC65), transition) << "warp_transition";
}

TEST(WarpLookup, WarpTile) {
    struct Case {
        const char* what;
        uint8_t room, cell;
        uint8_t dest, group, kind;
        uint8_t map_group = 0;
    } cases[] = {
        {"the first point record; edge records passed over", 0x10, 0x00, 0x35, 2, 6},
        {"a room without a record: the last record", 0x11, 0x00, 0x7B, 0, 4},
        {"a room listed last", 0x30, 0x00, 0x38, 0, 9},
        {"the sub-list's record of the cell", 0x20, 0x45, 0x41, 5, 1},
        {"a cell equal to the room number", 0x20, 0x20, 0x42, 5, 2},
        {"another cell: the sub-list's last record", 0x20, 0x46 + 1, 0x43, 5, 3},
        {"map group 4's list", 0x99, 0x00, 0x66, 2, 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        sources(m);
        m.ram(0xCC49, {c.map_group});
        m.ram(0xCC4C, {c.room});
        m.write(0xFF8D, {c.cell});
        m.ram(0xCD00, {0x04}); // an edge look-up after it would find room 0x10's
        m.ram(0xCC63, {0xEE, 0xEE, 0xEE});
        ASSERT_TRUE(m.run(m.address("func_04_4662")));
        request(m, c.dest, c.group, c.kind);
    }
}

// The record at 7653 that no list names, as the image gives its key and
// destination: a sub-list without a last record of its own, just before it,
// runs on into it (its flag byte, which the image leaves open, a point
// record's here).
TEST(WarpLookup, RunningOnIntoTheDetachedRecord) {
    for (uint8_t cell : {0x57, 0x56}) {
        SCOPED_TRACE(int(cell));
        Machine m;
        sources(m);
        m.rom(0x750A, {0x4F, 0x76}); // room 0x05's sub-list
        m.rom(0x764F, {0x00, 0x56, 0x21, 0x32, 0x00});
        m.ram(0xCC49, {0});
        m.ram(0xCC4C, {0x05});
        m.write(0xFF8D, {cell});
        ASSERT_TRUE(m.run(m.address("func_04_4662")));
        if (cell == 0x57) {
            request(m, 0x52, 5, 9);
        } else {
            request(m, 0x21, 3, 2);
        }
    }
}

struct EdgeCase {
    const char* what;
    uint8_t group, room, transition, direction, x, page;
    bool found;
    uint8_t dest, dest_group, kind;
};

TEST(WarpLookup, ScreenEdge) {
    const EdgeCase cases[] = {
        {"top, x 0x5F: left part", 0, 0x10, 0x04, 0, 0x5F, 0xD0, true, 0x31, 1, 0x02},
        {"top, x 0x60: right part", 0, 0x10, 0x04, 0, 0x60, 0xD0, true, 0x32, 1, 0x03},
        {"bottom, x 0x5F: kind + 0x40", 0, 0x10, 0x04, 2, 0x5F, 0xD0, true, 0x33, 1, 0x44},
        {"bottom, x 0x60", 0, 0x10, 0x0C, 2, 0x60, 0xD0, true, 0x34, 3, 0x45},
        {"map group 4: x 0x7F is the left part", 4, 0x10, 0x04, 0, 0x7F, 0xD0, true, 0x61, 0, 0x01},
        {"map group 4: x 0x80 the right", 4, 0x10, 0x04, 0, 0x80, 0xD0, true, 0x62, 0, 0x02},
        {"map group 3: x 0x70 is the right part", 3, 0x10, 0x04, 0, 0x70, 0xD0, true, 0x32, 1, 0x03},
        {"map group 5: the record at 7680", 5, 0x10, 0x04, 0, 0x10, 0xD0, true, 0x63, 0, 0x03},
        {"the right edge: nothing", 0, 0x10, 0x04, 1, 0x5F, 0xD0, false, 0, 0, 0},
        {"the left edge: nothing", 0, 0x10, 0x04, 3, 0x5F, 0xD0, false, 0, 0, 0},
        {"bit 2 clear: nothing", 0, 0x10, 0x0B, 0, 0x5F, 0xD0, false, 0, 0, 0},
        {"point records never match", 0, 0x30, 0x04, 0, 0x5F, 0xD0, false, 0, 0, 0},
        {"the sub-list first: keyed by the room there, no result", 0, 0x20, 0x04, 2, 0x10, 0xD0, false, 0, 0, 0},
        {"no record at all", 0, 0x44, 0x04, 2, 0x10, 0xD0, false, 0, 0, 0},
        {"an edge record in a sub-list keyed by the room", 0, 0x21, 0x04, 0, 0x10, 0xD0, true, 0x44, 1, 0x05},
        {"page D1 controlled: D000 again, and a load at once", 0, 0x10, 0x04, 2, 0x60, 0xD1, true, 0x34, 3, 0x01},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        sources(m);
        m.ram(0xCC49, {c.group});
        m.ram(0xCC4C, {c.room});
        m.ram(0xCD00, {c.transition});
        m.ram(0xCD02, {c.direction});
        m.ram(0xD00D, {c.x});
        m.ram(0xCC48, {c.page});
        m.ram(0xCEC0, {0xFF});
        m.ram(0xCC63, {0xEE, 0xEE, 0xEE, 0xEE, 0x00});
        ASSERT_TRUE(m.run(m.address("func_04_46a8")));
        if (c.found) {
            request(m, c.dest, c.dest_group, c.kind);
            EXPECT_EQ(m.ram_byte(0xCEC0), 0);
        } else {
            EXPECT_EQ(m.ram_bytes(0xCC63, 5), (Bytes{0xEE, 0xEE, 0xEE, 0xEE, 0x00}));
            EXPECT_EQ(m.ram_byte(0xCEC0), 0xFF);
        }
        const bool switched = c.found && c.page != 0xD0;
        EXPECT_EQ(m.calls_of("func_32f1").size(), switched ? 1u : 0u);
        EXPECT_EQ(m.ram_byte(0xCC67), switched ? 1 : 0) << "warp_pending";
        EXPECT_EQ(m.ram_byte(0xCC48), switched ? 0xD0 : c.page);
        EXPECT_EQ(m.mapped_bank(), 4);
    }
}

// Destination runs of bank 0x04: group 0 at 6D5E, group 2 at 6E00, group 5 at 6F00.
void destinations(Machine& m) {
    for (int g = 0; g < 8; g++) m.word(uint16_t(0x6D4E + 2 * g), g == 2 ? 0x6E00 : g == 5 ? 0x6F00 : 0x6D5E);
    m.rom(uint16_t(0x6D5E + 3 * 0x7B), {0xB6, 0x55, 0x04});
    m.rom(uint16_t(0x6D5E + 3 * 0x10), {0x33, 0x21, 0x85});
    m.rom(uint16_t(0x6E00 + 3 * 0x03), {0x21, 0x9A, 0x13});
    m.rom(uint16_t(0x6E00 + 3 * 0xFA), {0xEE, 0xEE, 0xEE}); // the index before the stage is added
    m.rom(uint16_t(0x6F00 + 3 * 0x02), {0x05, 0x00, 0x7F});
}

struct ResolveCase {
    const char* what;
    Bytes request; // CC63-CC66: group, room, transition, position
    uint8_t stage, old_group, section;
    Bytes result; // CC64-CC66 afterwards
    uint8_t group, y, x;
    std::vector<std::string> refresh;
};

TEST(WarpLookup, Resolution) {
    const std::vector<std::string> both = {"func_32dc", "func_3ab2"}, room_only = {"func_32dc"};
    const ResolveCase cases[] = {
        {"group 0 index 0x7B", {0x00, 0x7B, 0x55, 0x66}, 0, 1, 0xFF, {0xB6, 0x84, 0x55}, 0, 0x58, 0x58, both},
        {"a transition with bit 7 already set, the stage left out", {0x00, 0x10, 0, 0}, 5, 1, 0xFF, {0x33, 0x85, 0x21}, 0, 0x28, 0x18,
         both},
        {"group 2: index 0xFA + stage 9 wraps to 3", {0x02, 0xFA, 0, 0}, 9, 0, 0xFF, {0x21, 0x93, 0x9A}, 2, 0x98, 0xA8,
         room_only},
        {"group 5 index 2, cell 0x00", {0x05, 0x02, 0, 0}, 0, 5, 0x02, {0x05, 0xFF, 0x00}, 5, 0x08, 0x08, room_only},
        {"direct: nothing read, cell 0xFF", {0x83, 0x17, 0x2C, 0xFF}, 9, 3, 0xFF, {0x17, 0x2C, 0xFF}, 3, 0xF8, 0xF8,
         room_only},
        {"direct into group 0 from group 3", {0x80, 0x17, 0x2C, 0x00}, 0, 3, 0xFF, {0x17, 0x2C, 0x00}, 0, 0x08, 0x08,
         room_only},
        {"from group 3 in a section", {0x80, 0x17, 0x2C, 0x00}, 0, 3, 0x03, {0x17, 0x2C, 0x00}, 0, 0x08, 0x08,
         room_only},
        {"into group 0 from group 2", {0x80, 0x17, 0x2C, 0x12}, 0, 2, 0xFF, {0x17, 0x2C, 0x12}, 0, 0x18, 0x28, both},
        {"from group 5 outside a section", {0x80, 0x17, 0x2C, 0x12}, 0, 5, 0xFF, {0x17, 0x2C, 0x12}, 0, 0x18, 0x28,
         room_only},
        {"from group 5 in a section", {0x80, 0x17, 0x2C, 0x12}, 0, 5, 0x03, {0x17, 0x2C, 0x12}, 0, 0x18, 0x28, both},
        {"bit 6: the room only, whatever the groups", {0xC0, 0x17, 0x2C, 0x12}, 0, 1, 0xFF, {0x17, 0x2C, 0x12}, 0,
         0x18, 0x28, room_only},
        {"bit 6 on a table request", {0x40, 0x7B, 0, 0}, 0, 1, 0xFF, {0xB6, 0x84, 0x55}, 0, 0x58, 0x58, room_only},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        destinations(m);
        m.ram(0xCC63, c.request);
        m.ram(0xC6DF, {c.stage});
        m.ram(0xCC49, {c.old_group});
        m.ram(0xCC55, {c.section});
        m.ram(0xD000, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF});
        m.ram(0xCC6A, {0});
        // Every room of group 0 in area 0x16, whose variant is 3 while game
        // flag 0x30 is clear.
        m.rom(0x473C, Bytes(0x100, 0x16));
        ASSERT_TRUE(m.run(m.address("func_04_45d0")));
        EXPECT_EQ(m.ram_bytes(0xCC64, 3), c.result);
        EXPECT_EQ(m.ram_byte(0xCC63), c.request[0]) << "the request's group byte stays";
        EXPECT_EQ(m.ram_byte(0xCC6A), 0x0A) << "player_state_request";
        EXPECT_EQ(m.hram(0xFF8B), c.old_group);
        EXPECT_EQ(m.ram_byte(0xCC49), c.group);
        EXPECT_EQ(m.ram_byte(0xCC4C), c.result[0]);
        Bytes record = {0x03, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, c.y, 0xCC, c.x, 0xEE, 0xFF};
        EXPECT_EQ(m.ram_bytes(0xD000, 16), record) << "enabled 3 and the cell's centre; the fractions stay";
        std::vector<std::string> refresh;
        for (const gbx::Call& k : m.calls())
            if (k.name == "func_32dc" || k.name == "func_3ab2") refresh.push_back(k.name);
        EXPECT_EQ(refresh, c.refresh);
        EXPECT_EQ(m.ram_byte(0xCC4E), c.refresh.size() == 2 ? 0x03 : 0x00) << "area_variant";
        EXPECT_EQ(m.ram_byte(0xCC4B), c.result[0]) << "the room's variables refreshed";
        EXPECT_EQ(m.shadow_bank(), 4) << "bank 0x04 back after the far calls";
        EXPECT_EQ(m.mapped_bank(), 4);
    }
}

} // namespace
