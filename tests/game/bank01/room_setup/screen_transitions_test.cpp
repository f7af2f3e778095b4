// The screen-transition step and the room entry: the step's WRAM bank, the
// room view set-up of both room sizes, and the column-by-column reveal with
// its fade wait, its column order and the VBlank jobs that draw it; beside
// them the scroll's row copy and its character test.
#include "room_setup.h"

namespace {

using namespace rs;

constexpr uint16_t kStep = 0x4000;

TEST(ScreenTransitions, StepWithoutTransition) {
    Machine m;
    m.map_wram_bank(3);
    m.ram(0xCD04, {1, 2, 3});
    ASSERT_TRUE(m.run(kStep));
    EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0 afterwards";
    EXPECT_EQ(m.bytes(0xCD04, 3), bytes({1, 2, 3}));
}

TEST(ScreenTransitions, RoomViewSetUp) {
    struct Case {
        uint8_t group;
        Bytes limits; // room_edge_limits, camera_limits
        uint8_t small, large;
        Bytes bounds;
    } cases[] = {
        {4, {0x1E, 0x16, 0xEA, 0xA9, 0x50, 0x30}, 0, 1, {0xC0, 0xF0}},
        {7, {0x1E, 0x16, 0xEA, 0xA9, 0x50, 0x30}, 0, 1, {0xC0, 0xF0}},
        {0, {0x14, 0x10, 0x9A, 0x79, 0x00, 0x00}, 1, 0, {0x80, 0xA0}},
        {3, {0x14, 0x10, 0x9A, 0x79, 0x00, 0x00}, 1, 0, {0x80, 0xA0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group));
        Machine m;
        m.ram(0xCC49, {c.group});
        m.ram(0xCC48, {0xD1});
        m.ram(0xCD16, {0x40, 0xD5});
        m.ram(0xCD00, {2});
        m.ram(0xC4AE, {0xF7});      // palette_fade_target
        m.ram(0xCC55, {0xFF});      // no section: no dark-room fade
        ASSERT_TRUE(m.run(kStep));  // state 0 and the view set-up
        EXPECT_EQ(m.bytes(0xCD0A, 6), c.limits);
        EXPECT_EQ(m.byte(0xCD01), c.small) << "small_room_mode";
        EXPECT_EQ(m.byte(0xCC4A), c.large) << "large_room_mode";
        EXPECT_EQ(m.bytes(0xCCA0, 2), c.bounds) << "room_bounds";
        EXPECT_EQ(m.bytes(0xCD16, 2), bytes({0x00, 0xD1})) << "camera_target";
        EXPECT_EQ(m.byte(0xC4AE), 0) << "palette_fade_target";
        EXPECT_EQ(m.byte(0xCD04), 1) << "state 1 next";
    }
}

// The room's BG-map image in WRAM bank 3: tile numbers row * 32 + column
// (low byte), attributes the column.
void room_image(Machine& m) {
    Bytes tiles(0x400), attrs(0x400);
    for (int i = 0; i < 0x400; i++) {
        tiles[i] = uint8_t(i);
        attrs[i] = uint8_t(i & 0x1F);
    }
    m.put_wram(3, 0xD800, tiles);
    m.put_wram(3, 0xDC00, attrs);
}

// The BG-map column of the column job at the head of the VBlank queue.
int queued_column(const Machine& m) {
    if (m.hram(0xFFA3) == 0) return -1;
    Bytes job = m.bytes(0xC405, 5); // the second job: tile numbers
    return (job[3] | job[4] << 8) - 0x4000 == 0 ? 0 : ((job[3] | job[4] << 8) - 0x4000) / 0x2E;
}

TEST(ScreenTransitions, RevealColumnByColumn) {
    for (uint8_t group : {1, 5}) {
        SCOPED_TRACE(int(group));
        Machine m;
        room_image(m);
        m.ram(0xCC49, {group});
        m.ram(0xCC55, {0xFF});
        m.ram(0xCC48, {0xD0});
        m.ram(0xD000, {3});
        m.ram(0xD00B, {0x40});      // camera snap: 0, 0
        m.ram(0xD00D, {0x50});
        m.ram(0xCD00, {2});
        m.ram(0xC4AB, {1});         // a fade still runs
        m.hram_set(0xFFA3, 0);
        ASSERT_TRUE(m.frames(kStep, 3)); // state 0; state 1 waits for the fade
        EXPECT_EQ(m.bytes(0xCD04, 2), bytes({1, 0}));
        EXPECT_EQ(m.byte(0xCD03), 2) << "the frame counter counts while it waits";
        m.ram(0xC4AB, {0});
        m.ram(0xCD00, {3});
        m.ram(0xCD06, {7});
        ASSERT_TRUE(m.frames(kStep, 1));
        EXPECT_EQ(m.bytes(0xCD04, 3), bytes({1, 1, 0}));
        EXPECT_EQ(m.byte(0xCD00), 2) << "screen_transition set again";
        EXPECT_EQ(m.byte(0xCD03), 0) << "restarted with the snap";
        EXPECT_EQ(m.byte(0xC48C), 0xF0) << "scroll registers from the snapped camera";
        m.ram(0xCD13, {0x1F});
        ASSERT_TRUE(m.frames(kStep, 1)); // the reveal's set-up
        EXPECT_EQ(m.bytes(0xCD10, 4), bytes({0x09, 0, 0x0A, 0})) << "next left, right, count";

        std::vector<int> order;
        for (int frame = 0; frame < 33; frame++) {
            ASSERT_TRUE(m.run(kStep));
            if (frame < 32) {
                ASSERT_EQ(m.hram(0xFFA3), 10) << "two column jobs a frame";
                order.push_back(queued_column(m));
                ASSERT_TRUE(m.run(0x0A4D));
                EXPECT_EQ(m.byte(0xCD00), 2);
            }
        }
        std::vector<int> expect;
        for (int k = 0; k < 16; k++) {
            expect.push_back((9 - k) & 0x1F);
            expect.push_back((10 + k) & 0x1F);
        }
        EXPECT_EQ(order, expect);
        EXPECT_EQ(m.byte(0xCD00), 1) << "in the room on the 33rd frame";
        EXPECT_EQ(m.bytes(0xCD04, 3), bytes({2, 0, 0}));
        EXPECT_EQ(m.byte(0xCC85), 8) << "item_use_delay";
        EXPECT_EQ(m.hram(0xFFA3), 0);
        // The entry into the room clears the sub-state and step whatever they were.
        m.ram(0xCD04, {7, 7, 7});
        ASSERT_TRUE(m.run(0x40F5));
        EXPECT_EQ(m.bytes(0xCD04, 3), bytes({2, 0, 0}));
        // Every column of the BG map came from the image.
        for (int row : {0, 1, 21, 31})
            for (int col : {0, 9, 10, 31}) {
                EXPECT_EQ(m.vram(0, uint16_t(0x9800 + row * 32 + col), 1)[0], uint8_t(row * 32 + col)) << row << "," << col;
                EXPECT_EQ(m.vram(1, uint16_t(0x9800 + row * 32 + col), 1)[0], uint8_t(col)) << row << "," << col;
            }
    }
}

// The reveal starts under the middle of the screen: with the room 0x30
// pixels into the BG map and the camera at 0x28, the middle is column 0x15
// ((0x30 + 0x28 + 0x50) / 8), and column 0x14 comes first.
TEST(ScreenTransitions, RevealStartsMidScreen) {
    Machine m;
    m.ram(0xCD09, {0x30});
    m.hram_set(0xFFAA, 0x28);
    m.ram(0xCD00, {2});
    m.ram(0xCD04, {1, 1, 0});
    ASSERT_TRUE(m.run(kStep));
    EXPECT_EQ(m.bytes(0xCD10, 4), bytes({0x14, 0, 0x15, 0}));
    EXPECT_EQ(m.byte(0xCD05), 2);
}

// The reveal's start column in other places: a sum of camera and room that
// carries past 0xFF, and a middle at column 0, whose left neighbour wraps.
TEST(ScreenTransitions, RevealStartWraps) {
    struct Case {
        uint8_t origin_x, camera_x, left, right; // the next left and right columns
    } cases[] = {
        {0x10, 0xF7, 0x09, 0x0A}, // (0x107 + 0x50) / 8, the carry dropped
        {0x00, 0xB0, 0x1F, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.camera_x));
        Machine m;
        m.ram(0xCD09, {c.origin_x});
        m.hram_set(0xFFAA, c.camera_x);
        m.ram(0xCD00, {2});
        m.ram(0xCD04, {1, 1, 0});
        ASSERT_TRUE(m.run(kStep));
        EXPECT_EQ(m.byte(0xCD10), c.left);
        EXPECT_EQ(m.byte(0xCD12), c.right);
    }
}

// The room's BG-map image with attributes that differ by row and by page:
// row r, column c holds r * 32 + c (low byte) and attribute (r * 32 + c) / 4.
void paged_image(Machine& m) {
    Bytes tiles(0x400), attrs(0x400);
    for (int i = 0; i < 0x400; i++) {
        tiles[i] = uint8_t(i);
        attrs[i] = uint8_t(i >> 2);
    }
    m.put_wram(3, 0xD800, tiles);
    m.put_wram(3, 0xDC00, attrs);
}

// The last column of the reveal, on the right at column 0x1F with the room
// two rows down the image (room_bg_origin y 0xF0): the count reaches 32, the
// right column wraps to 0, and the column is gathered from image row 2 on,
// through the wrap to rows 0 and 1, into exactly the two buffers; its job is
// column 0x1F's. The next frame enters the room.
TEST(ScreenTransitions, RevealLastColumn) {
    Machine m;
    paged_image(m);
    m.hram_set(0xFFA3, 0);
    m.ram(0xCD00, {2});
    m.ram(0xCD03, {0});             // counted to 1: the right column
    m.ram(0xCD04, {1, 2, 0});
    m.ram(0xCD08, {0xF0, 0x00});
    m.ram(0xCD10, {0x07, 0, 0x1F, 0x1F});
    m.ram(0xCD80, {0x5A});
    ASSERT_TRUE(m.run(kStep));
    EXPECT_EQ(m.bytes(0xCD10, 4), bytes({0x07, 0, 0x00, 0x20})) << "next left, right, count";
    EXPECT_EQ(m.byte(0xCD80), 0x5A) << "past the attribute buffer";
    ASSERT_EQ(m.hram(0xFFA3), 10);
    EXPECT_EQ(queued_column(m), 0x1F);
    ASSERT_TRUE(m.run(0x0A4D));
    for (int row = 0; row < 32; row++) {
        int i = ((row + 2) & 31) * 32 + 0x1F;
        EXPECT_EQ(m.vram(0, uint16_t(0x9800 + row * 32 + 0x1F), 1)[0], uint8_t(i)) << row;
        EXPECT_EQ(m.vram(1, uint16_t(0x9800 + row * 32 + 0x1F), 1)[0], uint8_t(i >> 2)) << row;
    }
    ASSERT_TRUE(m.run(kStep));
    EXPECT_EQ(m.bytes(0xCD04, 3), bytes({2, 0, 0}));
    EXPECT_EQ(m.hram(0xFFA3), 0) << "no further column";
}

// The row copy of the vertical scroll: image row CD10, rotated by the room's
// x, into BG-map row CD11 of both banks; then both rows on by the step
// (wrapping at 32) and one row fewer. With the LCD on the two transfers wait
// for VBlank as jobs.
TEST(ScrollLineCopies, RowCopy) {
    struct Case {
        uint8_t origin_x, from, to, step;
        bool lcd_on;
        Bytes after; // CD10-CD13
    } cases[] = {
        {0xE8, 0x1D, 0x05, 0x03, false, {0x00, 0x08, 0x03, 0x03}}, // BG-map column 0 shows image column 3
        {0xE8, 0x1D, 0x05, 0x03, true, {0x00, 0x08, 0x03, 0x03}},
        {0x00, 0x07, 0x1F, 0x1F, false, {0x06, 0x1E, 0x1F, 0x03}}, // the last row of a page, column 0 first
        {0xC0, 0x0A, 0x00, 0x01, false, {0x0B, 0x01, 0x01, 0x03}}, // an even row, from image column 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.from) * 0x100 + c.lcd_on);
        Machine m;
        paged_image(m);
        m.hram_set(0xFFA3, 0);
        m.ram(0xCD08, {0x00, c.origin_x});
        m.ram(0xCD10, {c.from, c.to, c.step, 0x04});
        m.ram(0xCD80, {0x5A});
        m.ram(0xCD22, {0x07});      // a palette header other than the one loaded: nothing loads it here
        m.ram(0xCD29, {0x06});
        if (c.lcd_on) m.write(0xFF40, {0x91});
        ASSERT_TRUE(m.run(0x4665));
        EXPECT_EQ(m.byte(0xCD29), 0x06);
        EXPECT_EQ(m.bytes(0xCD10, 4), c.after);
        EXPECT_EQ(m.byte(0xCD80), 0x5A);
        if (c.lcd_on) {
            EXPECT_EQ(m.hram(0xFFA3), 16) << "two transfer jobs";
            m.write(0xFF40, {0x11});
            ASSERT_TRUE(m.run(0x0A4D));
        }
        int first = (-c.origin_x & 0xFF) >> 3;
        uint16_t row = uint16_t(0x9800 + c.to * 32);
        for (int col = 0; col < 32; col++) {
            int i = c.from * 32 + ((first + col) & 31);
            EXPECT_EQ(m.vram(0, uint16_t(row + col), 1)[0], uint8_t(i)) << col;
            EXPECT_EQ(m.vram(1, uint16_t(row + col), 1)[0], uint8_t(i >> 2)) << col;
        }
        if (c.to > 0) {
            EXPECT_EQ(m.vram(0, uint16_t(row - 1), 1)[0], 0) << "the row before untouched";
        }
        if (c.to < 31) {
            EXPECT_EQ(m.vram(1, uint16_t(row + 32), 1)[0], 0) << "the row after untouched";
        }
    }
}

// The scroll leaves the character alone only when the first character is
// the controlled one and in state 0x0E.
TEST(ScrollLineCopies, CharacterTest) {
    struct Case {
        uint8_t page, state;
        bool z;
    } cases[] = {{0xD0, 0x0E, true}, {0xD0, 0x0D, false}, {0xD1, 0x0E, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.page) * 0x100 + c.state);
        Machine m;
        m.ram(0xCC48, {c.page});
        m.ram(0xD004, {c.state});
        ASSERT_TRUE(m.run(0x4742));
        EXPECT_EQ(bool(m.translated()->f_z), c.z);
    }
}

// The dispatchers reach state 0's fade, state 2's exit check and the
// reveal's sub-state 3.
TEST(ScreenTransitions, DispatchedStates) {
    {
        Machine m;
        m.watch("func_01_42cf");
        m.ram(0xCC55, {0xFF});
        m.ram(0xCD00, {2});
        ASSERT_TRUE(m.run(kStep));
        EXPECT_EQ(m.count("func_01_42cf"), 1u) << "the dark-room fade start";
        EXPECT_EQ(m.byte(0xCD04), 1);
    }
    // The first character held left against the left edge of a small room;
    // an air kind without its flag holds the gate from the check's start.
    for (uint8_t airborne : {0x00, 0x01}) {
        SCOPED_TRACE(int(airborne));
        Machine m;
        m.ram(0xCC48, {0xD0});
        m.ram(0xD000, {1});
        m.ram(0xD00B, {0x40, 0, 0x05});
        m.ram(0xCD0A, {0x14, 0x10, 0x9A, 0x79});
        m.ram(0xCC47, {0x18});
        m.ram(0xCC77, {airborne});
        m.ram(0xCD00, {2});
        m.ram(0xCD04, {2, 0, 0});
        ASSERT_TRUE(m.run(kStep));
        EXPECT_EQ(m.byte(0xD00D), 6);
        if (airborne == 0) {
            EXPECT_EQ(m.byte(0xCD00), 4) << "the exit requested";
            EXPECT_EQ(m.bytes(0xCD02, 3), bytes({3, 0, 3}));
        } else {
            EXPECT_EQ(m.byte(0xCD00), 2);
            EXPECT_EQ(m.byte(0xCD15), 3) << "the delay set to 4, one gate run";
        }
    }
    {
        Machine m;
        m.ram(0xCD00, {2});
        m.ram(0xCD03, {5});
        m.ram(0xCD04, {1, 3, 7});
        ASSERT_TRUE(m.run(kStep));
        EXPECT_EQ(m.bytes(0xCD04, 3), bytes({2, 0, 0}));
        EXPECT_EQ(m.byte(0xCD00), 1);
        EXPECT_EQ(m.byte(0xCC85), 8) << "item_use_delay";
        EXPECT_EQ(m.byte(0xCD03), 6);
    }
}

} // namespace
