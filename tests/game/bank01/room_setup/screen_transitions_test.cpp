// The screen-transition step and the room entry: the step's WRAM bank, the
// room view set-up of both room sizes, and the column-by-column reveal with
// its fade wait, its column order and the VBlank jobs that draw it.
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

} // namespace
