// Id 0x5F, the second character's spawner: each placement case by the
// companion and the event bits, and the call: its refusals, the order of
// the edge places tried and the spawn.
#include "bank09_objects.h"

namespace {

using namespace b09;

// Checks an object that acts once and deletes itself, whatever the outcome. Sub ids 0 to 5 put a
// character at a fixed place in the record at 0xD100 if the companion id and the event bytes allow
// it, and sub id 6 just records an event bit. Sub id 0x80 is a call: it passes a chain of
// refusals, some silent and some with a text, then searches the room's edges for a free place from
// which the companion can walk in. The constructor sets up a call that passes the checks, so a
// test changes just the byte it is about.
struct Spawner : Machine {
    explicit Spawner(uint8_t sub_id) {
        set_field(kId, {0x5F, sub_id});
        ram(0xC610, {0x0C});             // companion_id
        ram(0xC6AF, {0x01});
        ram(0xCC50, {0x01});
        ram(0xCC4C, {0x70});             // a room the call may enter
        // A marker: a placement sets this byte to zero, while a refusal or a call leaves it at
        // 0x33.
        ram(0xCC40, {0x33});
    }
    void step() { frame("func_09_4d04"); }
    // B and L even, as the $40 loop may leave them: AND B or AND L in place
    // of AND A would read a flag of 1 as 0.
    void step_even() {
        regs(0x5A, 0x5A, 0x5C, kPage, 0x41, 0x5D, 0x5E);
        gbx::Result r = call(address("func_09_4d04"));
        EXPECT_TRUE(r.ok) << r.failure;
    }
    void step(bool even) { even ? step_even() : step(); }
};

TEST(SecondCharacterSpawner, Placements) {
    struct Case {
        // The bits that refuse a placement depend on the companion. For sub id 1, bit 0x80 of C643
        // stops companion 0x0B but not 0x0C, which bit 0x40 stops; that is the bit sub id 6 sets.
        // Sub id 4 needs bit 0x20 of C644 and bit 0x04 of C6BB, and owning item 0x2E turns 0x20
        // into 0x60, which refuses later visits too. Sub id 5 sets bit 0x40 of C645 when C6BB has
        // 0x08, and refuses from then on.
        uint8_t sub_id, companion, c643, c644, c645, c6bb, c6af;
        bool owned_2e;
        uint8_t d100;
        int row;                         // -1: nothing placed
        uint8_t c643_after, c644_after, c645_after;
    } cases[] = {
        {0, 0x0C, 0, 0, 0, 0, 1, false, 0, 0, 0, 0, 0},
        {0, 0x0C, 0, 0, 0, 0, 1, false, 1, -1, 0, 0, 0},
        {1, 0x0B, 0x00, 0, 0, 0x00, 1, false, 0, -1, 0x00, 0, 0},
        {1, 0x0B, 0x80, 0, 0, 0x02, 1, false, 0, -1, 0x80, 0, 0},
        {1, 0x0B, 0x00, 0, 0, 0x02, 1, false, 0, 1, 0x00, 0, 0},
        {1, 0x0C, 0x80, 0, 0, 0x02, 1, false, 0, 1, 0x80, 0, 0},
        {1, 0x0C, 0x40, 0, 0, 0x02, 1, false, 0, -1, 0x40, 0, 0},
        {1, 0x0A, 0x00, 0, 0, 0x02, 1, false, 0, 1, 0x00, 0, 0},
        {2, 0x0B, 0, 0x00, 0, 0, 1, false, 0, -1, 0, 0x00, 0},
        {2, 0x0C, 0, 0x80, 0, 0, 1, false, 0, -1, 0, 0x80, 0},
        {2, 0x0C, 0, 0x40, 0, 0, 1, false, 0, -1, 0, 0x40, 0},
        {2, 0x0C, 0, 0x20, 0, 0, 1, false, 0, 2, 0, 0x20, 0},
        {3, 0x0C, 0, 0, 0x00, 0, 1, false, 0, -1, 0, 0, 0x00},
        {3, 0x0D, 0, 0, 0x20, 0, 1, false, 0, -1, 0, 0, 0x20},
        {3, 0x0D, 0, 0, 0x80, 0, 1, false, 0, -1, 0, 0, 0x80},
        {3, 0x0D, 0, 0, 0x40, 0, 1, false, 0, -1, 0, 0, 0x40},
        {3, 0x0D, 0, 0, 0x10, 0, 1, false, 0, 3, 0, 0, 0x10},
        {3, 0x0D, 0, 0, 0x01, 0, 1, false, 0, 3, 0, 0, 0x01},
        {4, 0x0B, 0, 0x20, 0, 0x00, 1, false, 0, -1, 0, 0x20, 0},
        {4, 0x0B, 0, 0x00, 0, 0x04, 1, false, 0, -1, 0, 0x00, 0},
        {4, 0x0C, 0, 0x20, 0, 0x04, 1, false, 0, -1, 0, 0x20, 0},
        {4, 0x0B, 0, 0x20, 0, 0x04, 1, true, 0, -1, 0, 0x60, 0},
        {4, 0x0B, 0, 0x60, 0, 0x04, 1, false, 0, -1, 0, 0x60, 0},
        {4, 0x0D, 0, 0x20, 0, 0x04, 1, false, 0, 4, 0, 0x20, 0},
        {4, 0x0D, 0, 0x20, 0, 0x04, 1, true, 0, -1, 0, 0x60, 0},
        {4, 0x0B, 0, 0x20, 0, 0x04, 1, false, 0, 4, 0, 0x20, 0},
        {5, 0x0C, 0, 0, 0x00, 0x08, 1, false, 0, -1, 0, 0, 0x40},
        {5, 0x0C, 0, 0, 0x40, 0x00, 1, false, 0, -1, 0, 0, 0x40},
        {5, 0x0C, 0, 0, 0x80, 0x00, 1, false, 0, 5, 0, 0, 0x80},
        {6, 0x0B, 0, 0, 0, 0, 1, false, 0, -1, 0x00, 0, 0},
        {6, 0x0C, 0, 0, 0, 0, 0, false, 0, -1, 0x00, 0, 0},
        {6, 0x0C, 0, 0, 0, 0, 1, false, 1, -1, 0x40, 0, 0},
        {6, 0x0D, 0, 0, 0, 0, 1, false, 0, -1, 0x40, 0, 0},
    };
    // Character id, y and x, indexed by the sub id.
    const uint8_t rows[6][3] = {{0x0E, 0x18, 0xB8}, {0x0B, 0x38, 0x50}, {0x0C, 0x18, 0x5F},
                                {0x0D, 0x18, 0x30}, {0x0C, 0x28, 0x60}, {0x0D, 0x58, 0x40}};
    for (bool even : {false, true}) {
    int i = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << i++ << (even ? " even" : ""));
        Spawner m(k.sub_id);
        m.ram(0xC610, {k.companion});
        m.ram(0xC643, {k.c643, k.c644, k.c645});
        m.ram(0xC6BB, {k.c6bb});
        m.ram(0xC6AF, {k.c6af});
        m.ram(0xD100, {k.d100});
        gbx::own_item(m, 0x2E, k.owned_2e);
        m.step(even);
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.wram(1, 0xC643, 3), (std::vector<uint8_t>{k.c643_after, k.c644_after, k.c645_after}));
        if (k.row < 0) {
            // A refusal must leave an occupied record as it was and must not write an id into a
            // free one.
            EXPECT_EQ(m.byte(0xD100), k.d100);
            EXPECT_EQ(m.byte(0xD101), 0);
            EXPECT_EQ(m.byte(0xCC40), 0x33);
            continue;
        }
        const uint8_t* r = rows[k.row];
        EXPECT_EQ(m.wram(1, 0xD100, 2), (std::vector<uint8_t>{0x01, r[0]}));
        EXPECT_EQ(m.byte(0xD10B), r[1]);
        EXPECT_EQ(m.byte(0xD10D), r[2]);
        // A placed character is already where it belongs, so the stored position equals its own; a
        // call stores the place to walk to instead.
        EXPECT_EQ(m.wram(1, 0xC638, 2), (std::vector<uint8_t>{r[1], r[2]}));
        EXPECT_EQ(m.byte(0xCC40), 0);
    }
    }
}

TEST(SecondCharacterSpawner, CallRefusals) {
    struct Case {
        // Bit 7 of the properties refuses silently, and so does a clear bit 0, while bit 1 makes
        // no difference. Ids 0x05 and 0x0D in a live record count as the character being present
        // and suppress the text. With 0x0A, 0x0E or 0x0F there the checks go on, but the occupied
        // record still prevents a spawn.
        uint8_t properties, variant, room, open, d100, d101;
        uint16_t text;                   // 0: none
    } cases[] = {
        {0x81, 1, 0x70, 0, 0, 0, 0},
        {0x00, 1, 0x70, 0, 0, 0, 0},
        {0x01, 0, 0x70, 0, 0, 0, 0x510F},
        {0x01, 0, 0x70, 1, 0, 0, 0},       // a box is open
        {0x01, 1, 0x81, 0, 0, 0, 0x510C},
        {0x01, 1, 0x70, 0, 1, 0x05, 0},    // the character is here
        {0x01, 1, 0x81, 0, 1, 0x0E, 0x510C},
        {0x01, 0, 0x70, 0, 1, 0x0A, 0x510F},
        {0x01, 1, 0x70, 0, 1, 0x0A, 0},    // passes the checks, still no spawn
        {0x01, 0, 0x70, 0, 1, 0x05, 0},
        {0x01, 0, 0x70, 0, 1, 0x0D, 0},
        {0x01, 0, 0x70, 0, 1, 0x0F, 0x510F},
        {0x01, 0, 0x70, 0, 0, 0x05, 0x510F}, // an id left in a free record
        {0x03, 0, 0x70, 0, 0, 0, 0x510F},    // other property bits
    };
    for (bool even : {false, true})
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.properties) << " " << int(k.variant) << " " << int(k.room) << " "
                                        << int(k.d100) << " " << int(k.d101) << (even ? " even" : ""));
        // The room and the other bytes are passable by default, so the reason for a refusal is in
        // the columns of the row.
        Spawner m(0x80);
        m.ram(0xCC50, {k.properties});
        m.ram(0xC6AF, {k.variant});
        m.ram(0xCC4C, {k.room});
        m.ram(0xCBA0, {k.open});
        m.ram(0xD100, {k.d100, k.d101});
        m.watch("func_184b");
        m.step(even);
        EXPECT_TRUE(m.deleted());
        auto texts = m.calls_of("func_184b");
        ASSERT_EQ(texts.size(), k.text ? 1u : 0u);
        if (k.text) {
            EXPECT_EQ(texts[0].bc(), k.text);
        }
        EXPECT_EQ(m.byte(0xD101), k.d101);
        // The state stays 0 in the case that passes the checks too, where a successful call would
        // have written 0x0C.
        EXPECT_EQ(m.byte(0xD104), 0);
    }
}

TEST(SecondCharacterSpawner, CallRooms) {
    // Both ends of a range are included. Room 0x81 falls between two of them, which is why the
    // refusal cases use it, and the default room 0x70 is inside one.
    const std::pair<int, int> ranges[] = {{0x45, 0x4C}, {0x54, 0x55}, {0x57, 0x5A}, {0x60, 0x62}, {0x64, 0x65},
                                          {0x67, 0x6A}, {0x70, 0x7A}, {0x7C, 0x80}, {0x82, 0xBC}, {0xC0, 0xC8},
                                          {0xCA, 0xCC}, {0xD3, 0xDB}, {0xE3, 0xEB}, {0xF3, 0xF9}};
    std::vector<uint8_t> want(32, 0);
    // One bit per room, lowest bit first: room 0x70 is bit 0 of byte 14.
    for (auto [a, b] : ranges)
        for (int r = a; r <= b; r++) want[r >> 3] |= uint8_t(1 << (r & 7));
    Spawner m(0x80);
    EXPECT_EQ(m.bytes(m.address("companion_call_room_bits"), 32), want);
}

TEST(SecondCharacterSpawner, CallFindsAnEdge) {
    using Cells = std::vector<std::pair<int, int>>;
    // A place needs both the cell at the edge and the one inside it. In the fifth row, columns 3
    // and 4 have one free cell each, so column 5 is taken, ahead of the equally free column 6. The
    // second to fourth rows free two edges at once and show the precedence: bottom before right,
    // right before left, and left before a top place off the character's column.
    struct Case {
        uint8_t y, x;
        Cells free;
        // Directions 0 to 3 are up, right, down and left, so a companion facing up enters from the
        // bottom edge. The start is outside the screen and the target 24 pixels further in: 0x88
        // to 0x70 from below, or 0xF8, which is -8, to 0x10 from the left or the top.
        uint8_t direction, start_y, start_x, target_y, target_x;
    } cases[] = {
        {0x38, 0x08, {{0, 0}, {1, 0}}, 2, 0xF8, 0x08, 0x10, 0x08},
        {0x38, 0x48, {{6, 4}, {7, 4}, {3, 8}, {3, 9}}, 0, 0x88, 0x48, 0x70, 0x48},
        {0x3F, 0x48, {{3, 8}, {3, 9}, {3, 0}, {3, 1}}, 3, 0x38, 0xA8, 0x38, 0x90},
        {0x38, 0x48, {{3, 0}, {3, 1}, {0, 3}, {1, 3}}, 1, 0x38, 0xF8, 0x38, 0x10},
        {0x38, 0x48, {{0, 3}, {1, 4}, {0, 5}, {1, 5}, {0, 6}, {1, 6}}, 2, 0xF8, 0x58, 0x10, 0x58},
        {0x38, 0x48, {{6, 3}, {7, 4}, {6, 6}, {7, 6}}, 0, 0x88, 0x68, 0x70, 0x68},
        {0x38, 0x48, {{2, 8}, {3, 9}, {4, 8}, {4, 9}, {5, 8}, {5, 9}}, 3, 0x48, 0xA8, 0x48, 0x90},
        {0x38, 0x48, {{5, 0}, {5, 1}, {6, 0}}, 1, 0x58, 0xF8, 0x58, 0x10},
        {0x38, 0x58, {{0, 5}, {1, 5}}, 2, 0xF8, 0x58, 0x10, 0x58},
        {0x38, 0x48, {{0, 3}, {1, 3}}, 2, 0xF8, 0x38, 0x10, 0x38},
        {0x38, 0x48, {{0, 6}, {1, 6}}, 2, 0xF8, 0x68, 0x10, 0x68},
        {0x38, 0x48, {{6, 3}, {7, 3}}, 0, 0x88, 0x38, 0x70, 0x38},
        {0x38, 0x98, {{0, 9}, {1, 9}}, 2, 0xF8, 0x98, 0x10, 0x98},
        {0x6F, 0x48, {{6, 8}, {6, 9}}, 3, 0x68, 0xA8, 0x68, 0x90},
    };
    // 0x30 shares no bit with the cell indexes and counts the search holds.
    for (uint8_t blocked : {uint8_t(0x0F), uint8_t(0x30)})
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.x) << " " << k.free.size() << " " << int(k.start_x) << " "
                                        << int(blocked));
        Spawner m(0x80);
        m.ram(0xC610, {0x0D});
        // The low digit of the position is dropped when its cell is found: y 0x3F is row 3, and
        // the companion comes in at that row's centre, 0x38.
        m.ram(0xD00B, {k.y, 0x00, k.x});
        m.ram(0xD100, {0x00, 0x05});     // an id left in the free record
        // An old direction, which the call has to replace along with the old id.
        m.ram(0xD108, {0x05});
        std::vector<uint8_t> map(0xB0, blocked);
        // The collision map has 16 bytes to a row, so row 7, column 4 is 0xCE74.
        for (auto [r, c] : k.free) map[r * 16 + c] = 0;
        m.ram(0xCE00, map);
        m.watch("func_184b");
        m.step();
        EXPECT_TRUE(m.deleted());
        EXPECT_TRUE(m.calls_of("func_184b").empty());
        EXPECT_EQ(m.wram(1, 0xD100, 2), (std::vector<uint8_t>{0x01, 0x0D}));
        EXPECT_EQ(m.byte(0xD104), 0x0C);
        // The angle is the direction times eight, a quarter turn being 8 of 32 steps.
        EXPECT_EQ(m.wram(1, 0xD108, 2), (std::vector<uint8_t>{k.direction, uint8_t(k.direction * 8)}));
        EXPECT_EQ(m.byte(0xD10B), k.start_y);
        EXPECT_EQ(m.byte(0xD10D), k.start_x);
        EXPECT_EQ(m.wram(1, 0xC638, 2), (std::vector<uint8_t>{k.target_y, k.target_x}));
        EXPECT_EQ(m.byte(0xCC40), 0x33);
    }

    // A scene that wipes the records without a room load can leave the pair
    // a companion registered: the call frees every pair naming D100 before
    // it puts the new one there, and leaves the others.
    {
        Spawner m(0x80);
        m.ram(0xC610, {0x0D});
        m.ram(0xD00B, {0x38, 0x00, 0x08});
        std::vector<uint8_t> map(0xB0, 0x0F);
        map[0] = map[16] = 0;
        m.ram(0xCE00, map);
        // These pairs are addresses with the high byte first. 0xD13D lies in the 64 bytes from
        // 0xD100 and is freed; 0xD171 shares the page but belongs to the record at 0xD140, so
        // comparing the page alone would free too much.
        m.ram(0xCCCA, {0xD3, 0x71, 0xD1, 0x3D, 0xD1, 0x71});
        // Here the low byte comes first: 0xD100 is freed, while 0xD340 and 0xD140 stay.
        m.ram(0xCC8E, {0x00, 0xD1, 0x40, 0xD3, 0x40, 0xD1});
        m.step();
        EXPECT_EQ(m.wram(1, 0xD100, 2), (std::vector<uint8_t>{0x01, 0x0D}));
        EXPECT_EQ(m.wram(1, 0xCCCA, 6), (std::vector<uint8_t>{0xD3, 0x71, 0x00, 0x00, 0xD1, 0x71}));
        EXPECT_EQ(m.wram(1, 0xCC8E, 6), (std::vector<uint8_t>{0x00, 0x00, 0x40, 0xD3, 0x40, 0xD1}));
    }

    Spawner none(0x80);
    // With no free cell the search fails on all four edges, and the call answers with the same
    // text as in a room it may not enter.
    none.ram(0xCE00, std::vector<uint8_t>(0xB0, 0x01));
    none.ram(0xD00B, {0x38, 0x00, 0x48});
    none.watch("func_184b");
    none.step();
    ASSERT_EQ(none.calls_of("func_184b").size(), 1u);
    EXPECT_EQ(none.calls_of("func_184b")[0].bc(), 0x510C);
    EXPECT_EQ(none.byte(0xD100), 0);

    // Four places along each edge, no fifth.
    Spawner fifth(0x80);
    std::vector<uint8_t> map(0xB0, 0x01);
    // The character is in column 4 and the places tried along the top end at column 6, so a free
    // column 7 is not found.
    map[0x07] = map[0x17] = 0;
    fifth.ram(0xCE00, map);
    fifth.ram(0xD00B, {0x38, 0x00, 0x48});
    fifth.watch("func_184b");
    fifth.step();
    ASSERT_EQ(fifth.calls_of("func_184b").size(), 1u);
    EXPECT_EQ(fifth.byte(0xD100), 0);
}

} // namespace
