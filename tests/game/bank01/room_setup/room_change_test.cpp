// A room change across a screen edge, frame by frame through the play state
// machine: the exit request, the new room, the preparation, the scroll with
// its line copies (the step dispatchers in the interpreter) and the arrival;
// then the preparation states, the dark-room fades, the cross-fades and the
// line copies on their own.
#include "room_setup.h"

namespace {

using namespace rs;

constexpr uint16_t kStateMachine = 0x57B1;

// The new room's BG-map image in WRAM bank 3: tile row * 32 + column,
// attribute 0x40 + column.
void room_image(Machine& m) {
    Bytes tiles(0x400), attrs(0x400);
    for (int i = 0; i < 0x400; i++) tiles[i] = uint8_t(i), attrs[i] = uint8_t(0x40 + (i & 0x1F));
    m.put_wram(3, 0xD800, tiles);
    m.put_wram(3, 0xDC00, attrs);
}

// An area graphics list of n entries, each palette header 0, bit 7 of each
// but the last saying that another follows.
Bytes palette_entries(int n) {
    Bytes list;
    for (int i = 0; i < n; i++) list.push_back(0x00), list.push_back(i + 1 < n ? 0x80 : 0x00);
    return list;
}

// Play in room 0x15 of group 4 (a large room outside sections), in the room
// after its reveal, with the first character at y, x and input angle `angle`.
void large_room_play(Machine& m, uint8_t y, uint8_t x, uint8_t angle) {
    room_image(m);
    m.ram(0xC2EE, {2, 1});
    m.ram(0xCC49, {4});
    m.ram(0xCC4A, {1});
    m.ram(0xCC4C, {0x15});
    m.ram(0xCC55, {0xFF});
    m.ram(0xCC48, {0xD0});
    m.ram(0xCD00, {1, 0, 0, 0, 2, 0, 0});
    m.ram(0xCD0A, {0x1E, 0x16, 0xEA, 0xA9, 0x50, 0x30});
    m.ram(0xCD16, {0x00, 0xD0});
    m.ram(0xD000, {3});
    m.ram(0xD00A, {0, y, 0, x});
    // The d-pad held for the angle, which the characters' update turns into it.
    const uint8_t pad = angle == 0x08 ? 0x10 : angle == 0x18 ? 0x20 : angle == 0x00 ? 0x40 : 0x80;
    m.ram(0xC481, {pad});
    m.hram_set(0xFFA3, 0);
    m.allow_fallback(1, 0x44CB, 0x44CE); // the two step dispatchers of the scroll
    m.allow_fallback(1, 0x45BE, 0x45C1);
}

// One frame of play: the state machine, then the VBlank jobs.
::testing::AssertionResult frame(Machine& m, int* columns = nullptr) {
    auto r = m.run(kStateMachine);
    if (!r) return r;
    if (m.hram(0xFFA3) != 0) {
        if (columns) *columns += m.hram(0xFFA3) / 10;
        return m.run(0x0A4D);
    }
    return r;
}

TEST(RoomChange, RightExitFromALargeRoom) {
    Machine m;
    large_room_play(m, 0x40, 0xEB, 0x08);
    m.ram(0xCC58, {0x77}); // section_room_byte: no section, never looked up
    // Frame 1: the exit check holds the character at 0xEA and asks for the
    // exit; the play frame finds room 0x16 and builds it.
    ASSERT_TRUE(frame(m));
    room_image(m); // the image the load built from the new room's layout, recognisable
    EXPECT_EQ(m.byte(0xD00D), 0xEA);
    EXPECT_EQ(m.byte(0xCC4C), 0x16);
    EXPECT_EQ(m.byte(0xCD00), 8);
    EXPECT_EQ(m.byte(0xCD02), 1);
    EXPECT_EQ(m.byte(0xC2EF), 0);
    // Frame 2: state 3, straight to the scroll (no list, no dark room).
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.bytes(0xCD04, 3), bytes({5, 0, 0}));
    // Frame 3: the set-up: the camera snapped to 0x50, twenty columns.
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.hram(0xFFAA), 0x50);
    EXPECT_EQ(m.bytes(0xCD10, 5), bytes({0x00, 0x1E, 0x01, 0x14, 0x04}));
    EXPECT_EQ(m.bytes(0xCD04, 3), bytes({5, 2, 0}));
    // Frames on: the scroll 4 pixels a frame and its columns.
    int scroll_frames = 0, columns = 0, frames = 3;
    while (m.byte(0xCD04) == 5 && frames < 80) {
        uint8_t scx = m.byte(0xC48D);
        ASSERT_TRUE(frame(m, &columns)) << "frame " << frames + 1;
        frames++;
        if (m.byte(0xCD04) == 5 && uint8_t(m.byte(0xC48D) - scx) == 4) scroll_frames++;
    }
    EXPECT_EQ(scroll_frames, 40);
    EXPECT_EQ(columns, 30) << "20 during the scroll, 10 after";
    EXPECT_EQ(m.byte(0xCD09), 0xF0) << "room_bg_origin x: one large room on";
    EXPECT_EQ(m.byte(0xD00D), 0x09) << "0xEA, 15 pixels of drift, then 0xF9 + 0x10";
    EXPECT_EQ(m.hram(0xFFAA), 0x00) << "the camera in the new room";
    EXPECT_EQ(m.byte(0xC48D), 0xF0) << "SCX where the scroll left it";
    EXPECT_EQ(m.bytes(0xCC3D, 2), bytes({0x40, 0x09})) << "player_position_copy";
    // The new room's columns k went to BG-map columns (0x1E + k) AND 0x1F.
    for (int k : {0, 1, 19, 20, 29})
        for (int row : {0, 21}) {
            uint16_t a = uint16_t(0x9800 + row * 32 + ((0x1E + k) & 0x1F));
            EXPECT_EQ(m.vram(0, a, 1)[0], uint8_t(row * 32 + k)) << k << "," << row;
            EXPECT_EQ(m.vram(1, a, 1)[0], uint8_t(0x40 + k)) << k << "," << row;
        }
    // The room is entered in the same frame as the arrival.
    EXPECT_EQ(m.byte(0xCD00), 1);
    EXPECT_EQ(m.bytes(0xCD04, 3), bytes({2, 0, 0}));
    EXPECT_EQ(m.byte(0xC2EF), 1) << "normal play again";
    EXPECT_EQ(frames, 57) << "the exit, state 3, the set-up, steps 0 and 1, 40 scroll frames, 10 columns, the decision, the end";
    EXPECT_EQ(m.byte(0xCC58), 0x77);
}

TEST(RoomChange, UpExitFromALargeRoom) {
    Machine m;
    large_room_play(m, 0x05, 0x80, 0x00);
    int frames = 0, rows = 0;
    std::vector<int> row_order;
    while (frames < 60 && !(frames > 3 && m.byte(0xCD04) == 2)) {
        uint8_t before = m.byte(0xCD10);
        bool scrolling = m.byte(0xCD04) == 5 && m.byte(0xCD05) == 1;
        ASSERT_TRUE(frame(m)) << frames + 1;
        if (frames++ == 0) room_image(m); // the image the load built, recognisable
        if (scrolling && m.byte(0xCD04) == 5 && m.byte(0xCD10) != before) { // a row went
            rows++;
            row_order.push_back(before);
        }
    }
    ASSERT_GE(row_order.size(), 1u);
    EXPECT_EQ(row_order.front(), 0x15) << "row 21 first, then 20 ...";
    EXPECT_EQ(row_order.back(), 0x00);
    EXPECT_EQ(rows, 22);
    EXPECT_EQ(m.hram(0xFFA8), 0x30) << "camera_y of the new room's bottom";
    EXPECT_EQ(m.byte(0xCD08), 0x50) << "room_bg_origin y + 0x50";
    EXPECT_EQ(m.byte(0xD00B), 0xA6) << "6, 16 pixels of drift up (0xF6), then + 0xB0";
    EXPECT_EQ(m.byte(0xCC4C), 0x05);
    // Row 21 of the new room lies in BG-map row 0x1F (the row above row 0).
    EXPECT_EQ(m.vram(0, 0x9BE0, 4), bytes({0xA0, 0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(m.vram(1, 0x9BE0, 1), bytes({0x40}));
}

TEST(RoomChange, SmallRoomExits) {
    struct Case {
        uint8_t direction, y, x, angle;
        uint8_t origin_y, origin_x, y_after, x_after;
    } cases[] = {
        {1, 0x40, 0x9B, 0x08, 0x00, 0xA0, 0x40, 0x09}, // 0x9A + 15 - 0xA0
        {3, 0x40, 0x05, 0x18, 0x00, 0x60, 0x40, 0x97}, // 6 - 15 + 0xA0
        {0, 0x05, 0x50, 0x00, 0x80, 0x00, 0x76, 0x50}, // 6 - 16 + 0x80
        {2, 0x7A, 0x50, 0x10, 0x80, 0x00, 0x09, 0x50}, // 0x79 + 16 - 0x80
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        Machine m;
        large_room_play(m, c.y, c.x, c.angle);
        m.ram(0xCC49, {1});
        m.ram(0xCC4A, {0});
        m.ram(0xCD01, {1});
        m.ram(0xCD0A, {0x14, 0x10, 0x9A, 0x79, 0, 0});
        m.hram_set(0xFFA9, 0x01); // high camera bytes the arrival clears
        m.hram_set(0xFFAB, 0x01);
        int frames = 0, copies_after = 0;
        while (frames < 60 && !(frames > 3 && m.byte(0xCD04) == 2)) {
            ASSERT_TRUE(frame(m)) << frames + 1;
            frames++;
            if (m.byte(0xCD04) == 5 && m.byte(0xCD06) == 3 && m.byte(0xCD13) != 0) copies_after++;
        }
        EXPECT_EQ(copies_after, 0) << "no lines after the scroll";
        EXPECT_EQ(m.bytes(0xCD08, 2), bytes({c.origin_y, c.origin_x}));
        EXPECT_EQ(m.byte(0xD00B), c.y_after);
        EXPECT_EQ(m.byte(0xD00D), c.x_after);
        EXPECT_EQ(m.hram(0xFFA8), 0) << "small rooms keep camera 0";
        EXPECT_EQ(m.hram(0xFFAA), 0);
        EXPECT_EQ(m.hram(0xFFA9), 0);
        EXPECT_EQ(m.hram(0xFFAB), 0);
    }
}

// The scroll's set-up by room size and direction: the first source and
// destination lines, the line step, the count and the speed, every row of
// its table.
TEST(RoomChange, ScrollSetUpByRoomAndDirection) {
    const Bytes rows[2][4] = {
        {{0x15, 0xFF, 0xFF, 0x10, 0xFC}, {0x00, 0x1E, 0x01, 0x14, 0x04},
         {0x00, 0x16, 0x01, 0x10, 0x04}, {0x1D, 0xFF, 0xFF, 0x14, 0xFC}},
        {{0x0F, 0xFF, 0xFF, 0x10, 0xFC}, {0x00, 0x14, 0x01, 0x14, 0x04},
         {0x00, 0x10, 0x01, 0x10, 0x04}, {0x13, 0xFF, 0xFF, 0x14, 0xFC}},
    };
    for (uint8_t small : {0, 1})
        for (uint8_t direction = 0; direction < 4; direction++) {
            SCOPED_TRACE(testing::Message() << "small " << int(small) << " direction " << int(direction));
            Machine m;
            large_room_play(m, 0x40, 0x80, 0x00);
            m.ram(0xCD01, {small, direction});
            m.ram(0xCD04, {5, 0, 0});
            m.ram(0xCD10, Bytes(5, 0x77));
            ASSERT_TRUE(m.run(0x4336));
            EXPECT_EQ(m.bytes(0xCD10, 5), rows[small][direction]);
            EXPECT_EQ(m.byte(0xCD05), direction & 1 ? 2 : 1);
        }
}

// One scroll frame on either axis: the scroll register and the 16-bit
// camera move by the signed speed, the other axis stays, and the character
// drifts by its direction's 8.8 steps unless it is in state 0x0E.
TEST(RoomChange, ScrollFrame) {
    struct Case {
        bool x_axis;
        uint8_t speed, reg, lo, hi, direction, state;
    } cases[] = {
        {true, 0x04, 0x1C, 0xFE, 0x00, 1, 0x00}, {true, 0xFC, 0x02, 0x01, 0x00, 3, 0x10},
        {false, 0x04, 0x06, 0xFE, 0x01, 2, 0x00}, {false, 0xFC, 0x00, 0x01, 0x00, 0, 0x10},
        {true, 0x04, 0x1C, 0x10, 0x00, 1, 0x0E},
        {true, 0x04, 0x7E, 0x10, 0x00, 1, 0x00}, // the register's sign after the move is not the speed's
    };
    const uint16_t steps[4][2] = {{0xFF80, 0}, {0, 0x0060}, {0x0080, 0}, {0, 0xFFA0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x_axis << " " << int(c.speed) << " " << int(c.direction));
        Machine m;
        m.ram(0xCC48, {0xD0});
        m.ram(0xD004, {c.state});
        m.ram(0xCD02, {c.direction});
        m.ram(0xCD14, {c.speed});
        m.ram(0xC48C, {uint8_t(c.x_axis ? 0x33 : c.reg), uint8_t(c.x_axis ? c.reg : 0x44)});
        Bytes camera = {0x5A, 0x21, 0x43, 0x65, 0x87};
        camera[c.x_axis ? 3 : 1] = c.lo;
        camera[c.x_axis ? 4 : 2] = c.hi;
        for (int i = 0; i < 5; i++) m.hram_set(uint16_t(0xFFA7 + i), camera[size_t(i)]);
        m.ram(0xD009, {0x77, 0xB0, 0x40, 0xC0, 0x50, 0x77, 0x77});
        m.regs(0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99);
        m.flags(false, false, false, c.x_axis);
        ASSERT_TRUE(m.run(0x43A9));
        uint8_t reg = uint8_t(c.reg + c.speed);
        EXPECT_EQ(m.bytes(0xC48C, 2), c.x_axis ? bytes({0x33, reg}) : bytes({reg, 0x44}));
        uint16_t moved = uint16_t((c.hi << 8 | c.lo) + int8_t(c.speed));
        camera[c.x_axis ? 3 : 1] = uint8_t(moved);
        camera[c.x_axis ? 4 : 2] = uint8_t(moved >> 8);
        for (int i = 0; i < 5; i++) EXPECT_EQ(m.hram(uint16_t(0xFFA7 + i)), camera[size_t(i)]) << i;
        uint16_t y = 0x40B0, x = 0x50C0;
        if (c.state != 0x0E) y = uint16_t(y + steps[c.direction][0]), x = uint16_t(x + steps[c.direction][1]);
        EXPECT_EQ(m.bytes(0xD009, 7), bytes({0x77, y & 0xFF, y >> 8, x & 0xFF, x >> 8, 0x77, 0x77}));
    }
}

// The set-up waits for a fade whatever L holds, and clears the step and
// the shake timers.
TEST(RoomChange, ScrollSetUpClearsTheStepAndTheShake) {
    Machine m;
    large_room_play(m, 0x40, 0x80, 0x00);
    m.ram(0xCD01, {0, 1});
    m.ram(0xCD04, {5, 0, 7});
    m.ram(0xCD10, Bytes(5, 0x77));
    m.ram(0xCD18, {3, 4});
    m.ram(0xC4AB, {5});
    m.regs(0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run(0x4336));
    EXPECT_EQ(m.bytes(0xCD04, 3), bytes({5, 0, 7}));
    EXPECT_EQ(m.bytes(0xCD10, 5), Bytes(5, 0x77));
    m.ram(0xC4AB, {0});
    ASSERT_TRUE(m.run(0x4336));
    EXPECT_EQ(m.bytes(0xCD04, 3), bytes({5, 2, 0}));
    EXPECT_EQ(m.bytes(0xCD18, 2), bytes({0, 0}));
}

// Step 0 of either scroll: the destination line moved by the origin in
// lines, within the 32 of the BG map.
TEST(RoomChange, ScrollDestinationLine) {
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        Machine m;
        m.ram(0xCD08, {0x2C, 0xF4});
        m.ram(0xCD10, {0x66, uint8_t(vertical ? 0x13 : 0x05), 0x77});
        m.ram(0xCD04, {5, uint8_t(vertical ? 1 : 2), 0});
        m.regs(0, 0, 0x09, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(vertical ? 0x45CE : 0x44DB));
        EXPECT_EQ(m.bytes(0xCD10, 3), bytes({0x66, vertical ? 0x18 : 0x03, 0x77}));
        EXPECT_EQ(m.bytes(0xCD04, 3), bytes({5, vertical ? 1 : 2, 1}));
    }
}

// Step 2 of either scroll: on at the eighth pixel alone; then a line while
// any are left, else step 3 with the lines beyond the screen.
TEST(RoomChange, ScrollStepTwo) {
    struct Case {
        bool vertical;
        uint8_t reg, count, step_after, count_after;
    } cases[] = {
        {false, 0x04, 0, 3, 0x0A}, {false, 0xFD, 0, 2, 0}, {true, 0x04, 0, 3, 0x06}, {true, 0xFD, 0, 2, 0},
        {true, 0x04, 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertical << " " << int(c.reg) << " " << int(c.count));
        Machine m;
        large_room_play(m, 0x40, 0x80, 0x00);
        room_image(m);
        m.ram(0xCD04, {5, uint8_t(c.vertical ? 1 : 2), 2});
        m.ram(0xCD08, {0, 0});
        m.ram(0xCD10, {0x05, 0x1F, 0x01, c.count, 0x04});
        m.ram(uint16_t(c.vertical ? 0xC48C : 0xC48D), {c.reg});
        ASSERT_TRUE(m.run(c.vertical ? 0x45EC : 0x44F9));
        EXPECT_EQ(m.byte(0xCD06), c.step_after);
        EXPECT_EQ(m.byte(0xCD13), c.count_after);
        if (c.count) {
            EXPECT_EQ(m.vram(0, 0x9BE0, 3), bytes({0xA0, 0xA1, 0xA2})) << "row 5 into BG-map row 0x1F";
        }
    }
}

// Step 3 of either scroll: a line while any are left; then with no list
// the end is the next step.
TEST(RoomChange, ScrollStepThree) {
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        Machine m;
        large_room_play(m, 0x40, 0x80, 0x00);
        room_image(m);
        uint8_t axis = vertical ? 1 : 2;
        m.ram(0xCD04, {5, axis, 3});
        m.ram(0xCD08, {0, 0});
        m.ram(0xCD10, {0x05, 0x1F, 0x01, 0});
        ASSERT_TRUE(m.run(vertical ? 0x460A : 0x4517));
        EXPECT_EQ(m.bytes(0xCD04, 3), bytes({5, axis, 5}));
        EXPECT_EQ(m.bytes(0xCD10, 4), bytes({0x05, 0x1F, 0x01, 0}));
        if (vertical) {
            m.ram(0xCD04, {5, axis, 3});
            m.ram(0xCD13, {2});
            ASSERT_TRUE(m.run(0x460A));
            EXPECT_EQ(m.vram(0, 0x9BE0, 3), bytes({0xA0, 0xA1, 0xA2})) << "row 5 into BG-map row 0x1F";
            EXPECT_EQ(m.byte(0xCD13), 1);
        }
    }
}

// The end of either scroll through its dispatcher, with the first character
// in state 0x0E (the arrival leaves the camera): the dark-room fade back,
// the palette header, in-room play, and the camera and origin of the new
// room.
TEST(RoomChange, ScrollEnd) {
    struct Case {
        uint8_t direction;
        uint8_t camera_y, origin_y, origin_x;
    } cases[] = {{0, 0x30, 0x60, 0x20}, {2, 0x00, 0xC0, 0x20}, {1, 0x21, 0x10, 0x10}, {3, 0x21, 0x10, 0x30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        Machine m;
        large_room_play(m, 0x40, 0x80, 0x00);
        m.watch("func_04e7");
        m.ram(0xD004, {0x0E});
        m.ram(0xCD00, {8});
        m.ram(0xCD02, {c.direction, 0x02});
        bool vertical = (c.direction & 1) == 0;
        m.ram(0xCD04, {5, uint8_t(vertical ? 1 : 2), 5});
        m.ram(0xCD07, {0x33, 0x10, 0x20});
        m.ram(0xCC55, {0x02});
        m.ram(0xCC56, {0xFF});
        m.rom(1, uint16_t(0x4D41 + 0x15), {0x00});
        m.ram(0xC4AE, {0xF0});
        m.ram(0xCD22, {0x12});
        m.ram(0xCD29, {0x33});
        m.hram_set(0xFFA7, 0x5A);
        m.hram_set(0xFFA8, 0x21);
        m.hram_set(0xFFA9, 0x43);
        ASSERT_TRUE(m.run(vertical ? 0x45BE : 0x44CB));
        EXPECT_EQ(m.bytes(0xCD04, 3), bytes({2, 0, 0}));
        EXPECT_EQ(m.byte(0xCD00), 1);
        EXPECT_EQ(m.byte(0xCC85), 8) << "item_use_delay";
        EXPECT_EQ(m.byte(0xC4AB), 6) << "the dark room left for a lit one";
        EXPECT_EQ(m.count("func_04e7"), 1u);
        EXPECT_EQ(m.byte(0xCD29), 0x12);
        EXPECT_EQ(m.hram(0xFFA7), 0x5A);
        EXPECT_EQ(m.hram(0xFFA8), c.camera_y);
        EXPECT_EQ(m.hram(0xFFA9), 0x43);
        EXPECT_EQ(m.bytes(0xCD07, 3), bytes({0x33, c.origin_y, c.origin_x}));
    }
}

// In state 0x0E the first character stays where it is and the arrival does
// nothing; the scroll still moves the view.
TEST(RoomChange, CharacterInStateFourteen) {
    Machine m;
    large_room_play(m, 0x40, 0xEB, 0x08);
    ASSERT_TRUE(frame(m));
    m.ram(0xD004, {0x0E});
    int frames = 1;
    while (frames < 80 && m.byte(0xCD04) != 2) {
        ASSERT_TRUE(frame(m));
        frames++;
    }
    EXPECT_EQ(m.byte(0xD00D), 0xEA) << "no drift, no arrival";
    EXPECT_EQ(m.byte(0xCD09), 0xF0);
    EXPECT_EQ(m.hram(0xFFAA), 0xEF) << "the scrolled camera_x left in place, then the follow's first pixel back";
}

// State 3 and state 4: the area graphics list before or after the scroll.
TEST(RoomChange, PreparationStates) {
    struct Case {
        uint8_t sets, loaded, entries;
        std::vector<uint8_t> states; // transition state after each frame
        uint8_t loaded_after;
    } cases[] = {
        {0x00, 0x00, 0, {5}, 0x00},
        {0x85, 0x00, 0, {5}, 0x00},              // after the scroll
        {0x05, 0x00, 3, {4, 4, 4, 5}, 0x05},     // three entries, a frame each, then on
        {0x05, 0x05, 0, {4, 5}, 0x05},           // loaded already: done in the first frame
        {0x80, 0x00, 0, {5}, 0x00},              // bit 7 alone: after the scroll too
        {0x7F, 0x7F, 0, {4, 5}, 0x7F},           // the highest list before the scroll
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sets) * 0x100 + c.loaded);
        Machine m;
        m.watch("func_1315");
        m.watch("func_01_42cf");
        m.ram(0xC4AE, {0x5A}); // the fade target: no fade from level 0 here
        m.ram(0xCD00, {8});
        m.ram(0xCD04, {3, 7, 7});
        m.ram(0xCC55, {0xFF});
        m.ram(0xCC49, {4});
        m.ram(0xCD20, {c.sets, 0, 0x22});
        m.ram(0xCD28, {c.loaded, 0x22});
        m.rom(4, 0x595E + 2 * 5, {0x00, 0x70});
        m.rom(4, 0x7000, palette_entries(c.entries));
        std::vector<uint8_t> states;
        for (size_t i = 0; i < c.states.size(); i++) {
            m.regs(0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00); // the hold is bit 7 of the state, not of the caller's B
            ASSERT_TRUE(m.run(0x4000));
            states.push_back(m.byte(0xCD04));
            EXPECT_EQ(m.bytes(0xCD05, 2), bytes({0, 0}));
            if (i == 0) {
                EXPECT_EQ(m.count("func_1315"), 1u) << "the tile animation";
                EXPECT_EQ(m.count("func_01_42cf"), 1u) << "the dark-room fade";
            }
        }
        EXPECT_EQ(m.byte(0xC4AE), 0x5A);
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(m.byte(0xCD28), c.loaded_after);
    }
    // State 4 entered with the scroll's steps left over: it clears them, moves
    // the sets to loaded_gfx_sets and, with no cross-fade, refreshes the
    // palette headers.
    {
        Machine m;
        m.watch("func_01_47cd");
        m.watch("func_01_4733");
        m.ram(0xCD00, {8});
        m.ram(0xCD04, {4, 7, 7});
        m.ram(0xCC55, {0xFF});
        m.ram(0xCC49, {4});
        m.ram(0xCD1F, {0x33, 0x05, 0x44, 0x22});
        m.ram(0xCD28, {0x05, 0x22});
        m.rom(4, 0x595E + 2 * 5, {0x00, 0x70});
        ASSERT_TRUE(m.run(0x4000));
        EXPECT_EQ(m.bytes(0xCD04, 3), bytes({5, 0, 0}));
        EXPECT_EQ(m.bytes(0xCD1F, 4), bytes({0x33, 0x00, 0x44, 0x22})) << "room_gfx_sets cleared alone";
        EXPECT_EQ(m.bytes(0xCD28, 2), bytes({0x05, 0x22}));
        EXPECT_EQ(m.count("func_01_47cd"), 1u);
        EXPECT_EQ(m.count("func_01_4733"), 1u);
    }
    // Bit 7 of screen_transition holds state 3, and so does any value but 8.
    Machine m;
    m.ram(0xCD00, {0x88});
    m.ram(0xCD04, {3, 0, 0});
    ASSERT_TRUE(m.run(0x4000));
    EXPECT_EQ(m.byte(0xCD04), 3);
    m.ram(0xCD00, {0x0C});
    ASSERT_TRUE(m.run(0x4000));
    EXPECT_EQ(m.byte(0xCD04), 3);
    // The scroll's set-up waits while a fade runs.
    m.ram(0xCD00, {8});
    m.ram(0xCD04, {5, 0, 0});
    m.ram(0xCD10, Bytes(5, 0x77));
    m.ram(0xC4AB, {5});
    ASSERT_TRUE(m.run(0x4000));
    EXPECT_EQ(m.bytes(0xCD04, 3), bytes({5, 0, 0}));
    EXPECT_EQ(m.bytes(0xCD10, 5), Bytes(5, 0x77));
}

// Steps 3 and 4 of either scroll: the area graphics list left for after the
// scroll, an entry a frame, its last frame the end of the scroll.
TEST(RoomChange, AreaGraphicsListEndsEitherScroll) {
    for (uint8_t axis : {1, 2}) {
        SCOPED_TRACE(axis == 1 ? "vertical" : "horizontal");
        Machine m;
        large_room_play(m, 0x40, 0x80, 0x08);
        m.ram(0xCD00, {8});
        m.ram(0xCD04, {5, axis, 3});
        m.ram(0xCD13, {0});
        m.ram(0xCD20, {0x05, 0, 0x22});
        m.ram(0xCD28, {0x00, 0x22});
        m.rom(4, 0x595E + 2 * 5, {0x00, 0x70});
        m.rom(4, 0x7000, palette_entries(3));
        std::vector<Bytes> states;
        for (int i = 0; i < 4; i++) {
            ASSERT_TRUE(m.run(0x4000)) << i;
            states.push_back(m.bytes(0xCD04, 3));
        }
        EXPECT_EQ(states, (std::vector<Bytes>{{5, axis, 4}, {5, axis, 4}, {5, axis, 4}, {2, 0, 0}}));
        EXPECT_EQ(m.bytes(0xCD28, 2), bytes({0x05, 0x22}));
        EXPECT_EQ(m.bytes(0xCD20, 3), bytes({0x00, 0x00, 0x22}));
    }
}

TEST(RoomChange, DarkRoomFades) {
    struct Case {
        uint8_t section, group, room, flag, section_byte, target;
        uint8_t start_kind, start_level, end_kind;
    } cases[] = {
        {0xFF, 4, 0x21, 0x00, 0x80, 0x00, 0, 0, 0},   // no section: nothing
        {0x02, 4, 0x21, 0x00, 0x80, 0x00, 5, 0, 0},   // dark: kind 5 from 0; stays dark after
        {0x02, 4, 0x21, 0x80, 0x80, 0x00, 5, 0, 0},   // the flag counts in room 0x39 alone
        {0x02, 4, 0x21, 0x00, 0x00, 0xF0, 0, 0, 6},   // lit, left dark: kind 6 at the end
        {0x02, 4, 0x21, 0x00, 0x00, 0x00, 0, 0, 0},   // lit and not darkened
        {0x02, 4, 0x39, 0x80, 0x80, 0xF0, 0, 0, 0},   // room 0x39 with its flag: lit start; dark byte: no end
        {0x02, 6, 0x39, 0x80, 0x80, 0xF0, 5, 0xF0, 0}, // another group's room 0x39: dark from dark
        {0x02, 4, 0x39, 0x7F, 0x80, 0x00, 5, 0, 0},   // room 0x39 without its flag's bit 7: dark
        {0x02, 4, 0xC0, 0x00, 0x00, 0xF0, 0, 0, 6},   // its byte at 0x4E01: L shares no bit with the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group) * 0x1000 + c.room * 0x10 + c.section_byte);
        for (bool start : {true, false}) {
            Machine m;
            m.ram(0xCC55, {c.section});
            m.ram(0xCC56, {uint8_t(c.section == 0xFF ? 0x02 : 0xFF)}); // section_grid_position
            m.ram(0xCC49, {c.group});
            m.ram(0xCC4C, {c.room});
            m.ram(uint16_t(0xC900 + c.room), {c.flag});
            m.rom(1, uint16_t((c.group == 5 || c.group == 7 ? 0x4E41 : 0x4D41) + c.room), {c.section_byte});
            m.ram(0xC4AE, {c.target});
            ASSERT_TRUE(m.run(start ? 0x42CF : 0x42F5));
            uint8_t kind = start ? c.start_kind : c.end_kind;
            EXPECT_EQ(m.byte(0xC4AB), kind) << (start ? "start" : "end");
            if (kind == 5) {
                EXPECT_EQ(m.byte(0xC2FF), c.start_level);
                EXPECT_EQ(m.byte(0xC4AE), 0xF0);
            }
            if (kind == 6) {
                EXPECT_EQ(m.byte(0xC4AE), 0x00);
            }
            if (c.section != 0xFF && !(start && c.room == 0x39 && c.group == 4)) {
                EXPECT_EQ(m.byte(0xCC58), c.section_byte) << "section_room_byte";
            }
        }
    }
}

// The fade from level 0 after a reload: the target cleared first, so a lit
// room is left at 0 and a dark one fades from 0.
TEST(RoomChange, DarkRoomFadeFromLevelZero) {
    for (uint8_t section_byte : {0x00, 0x80}) {
        SCOPED_TRACE(int(section_byte));
        Machine m;
        m.ram(0xCC55, {0x02});
        m.ram(0xCC56, {0xFF});
        m.ram(0xCC49, {4});
        m.ram(0xCC4C, {0x21});
        m.rom(1, uint16_t(0x4D41 + 0x21), {section_byte});
        m.ram(0xC4AD, {0x5A, 0xF0, 0x5B});
        m.ram(0xC2FF, {0x66});
        m.regs(0x77, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
        ASSERT_TRUE(m.run(0x42CB));
        if (section_byte) {
            EXPECT_EQ(m.byte(0xC4AB), 5);
            EXPECT_EQ(m.byte(0xC2FF), 0x00) << "from level 0";
            EXPECT_EQ(m.bytes(0xC4AD, 3), bytes({0x5A, 0xF0, 0x5B}));
        } else {
            EXPECT_EQ(m.byte(0xC4AB), 0);
            EXPECT_EQ(m.byte(0xC2FF), 0x66);
            EXPECT_EQ(m.bytes(0xC4AD, 3), bytes({0x5A, 0x00, 0x5B}));
        }
    }
}

TEST(RoomChange, CrossFades) {
    struct Case {
        uint8_t group, room, direction, variant;
        bool match;
        uint16_t from, to;
    } cases[] = {
        {0, 0xE0, 0, 0, true, 0x49B0, 0x4F20}, {0, 0xE0, 2, 0, false, 0, 0},
        {0, 0x33, 2, 3, true, 0x51F0, 0x5130}, {0, 0x23, 0, 3, true, 0x5130, 0x51F0},
        {1, 0xE0, 0, 0, false, 0, 0}, {2, 0xE0, 0, 0, false, 0, 0}, {0, 0x93, 2, 1, true, 0x4AA0, 0x49E0},
        // Pairs that a walk out of step, past a list's end or into group 4's
        // pointer (0x02F0 of bank 0) would take for entries.
        {0, 0x03, 0, 0, false, 0, 0}, {1, 0x3E, 2, 0, false, 0, 0}, {4, 0x06, 3, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group) * 0x1000 + c.room * 0x10 + c.direction);
        Machine m;
        m.ram(0xCC49, {c.group});
        m.ram(0xCC4C, {c.room});
        m.ram(0xCD02, {c.direction});
        m.ram(0xCC4E, {c.variant});
        m.ram(0xCD29, {0x33});
        ASSERT_TRUE(m.run(0x47CD));
        EXPECT_EQ(m.translated()->f_c, c.match);
        if (!c.match) {
            EXPECT_TRUE(m.translated()->f_z && m.translated()->a == 0);
        }
        ASSERT_TRUE(m.run(0x47D6));
        auto unpacks = m.calls_of("func_13d7");
        if (!c.match) {
            EXPECT_TRUE(unpacks.empty());
            EXPECT_EQ(m.byte(0xCD29), 0x33);
            continue;
        }
        ASSERT_EQ(unpacks.size(), 2u);
        EXPECT_EQ(unpacks[0].hl(), c.from);
        EXPECT_EQ(unpacks[0].de(), 0xDA00);
        EXPECT_EQ(unpacks[1].hl(), c.to);
        EXPECT_EQ(unpacks[1].de(), 0xDB00);
        EXPECT_EQ(unpacks[0].wram_bank, 2);
        EXPECT_EQ(m.wram_bank(), 1);
        EXPECT_EQ(m.byte(0xCD29), 0xFF) << "the header is loaded again at the end";
        EXPECT_EQ(m.byte(0xC4AB), 8);
        EXPECT_EQ(m.byte(0xC2FF), 0x20);
    }
}

// The scroll's set-up starts the cross-fade of a group-0 change itself.
TEST(RoomChange, CrossFadeFromTheScrollSetUp) {
    Machine m;
    large_room_play(m, 0x40, 0x80, 0x00);
    m.ram(0xCC49, {0});
    m.ram(0xCC4C, {0xE0});
    m.ram(0xCD02, {0});
    m.ram(0xCC4E, {0});
    m.ram(0xCD04, {5, 0, 0});
    ASSERT_TRUE(m.run(0x4336));
    auto unpacks = m.calls_of("func_13d7");
    ASSERT_EQ(unpacks.size(), 2u);
    EXPECT_EQ(unpacks[0].hl(), 0x49B0);
    EXPECT_EQ(unpacks[1].hl(), 0x4F20);
    EXPECT_EQ(m.byte(0xC4AB), 8);
}

TEST(RoomChange, PaletteHeaderRefresh) {
    for (uint8_t loaded : {0x12, 0x13}) {
        Machine m;
        m.watch("func_04e7");
        m.ram(0xCD22, {0x12});
        m.ram(0xCD29, {loaded});
        ASSERT_TRUE(m.run(0x4733));
        EXPECT_EQ(m.count("func_04e7"), loaded == 0x12 ? 0u : 1u);
        EXPECT_EQ(m.byte(0xCD29), 0x12);
    }
}

TEST(LineCopies, Gathers) {
    Machine m;
    room_image(m);
    // A column from the image row of BG-map row 0: with origin y 0x50 that
    // is row 22, and rows 22-31 then 0-21 follow; column 0x1F wraps too.
    m.ram(0xCD08, {0x50, 0});
    m.regs(0, 0, 0, 0, 0x1F, 0, 0);
    m.map_wram_bank(5);
    ASSERT_TRUE(m.run(0x469B));
    Bytes col = m.bytes(0xCD40, 32);
    for (int j = 0; j < 32; j++) ASSERT_EQ(col[size_t(j)], uint8_t(((22 + j) & 31) * 32 + 0x1F)) << j;
    EXPECT_EQ(m.bytes(0xCD60, 2), bytes({0x5F, 0x5F}));
    EXPECT_EQ(m.wram_bank(), 5) << "the caller's bank";
    // A row from the image column of BG-map column 0: with x 0x50, column 22.
    m.ram(0xCD09, {0x50});
    m.ram(0xCD10, {3});
    m.ram(0xCD80, Bytes(0x20, 0x5A));
    ASSERT_TRUE(m.run(0x46E3));
    Bytes row = m.bytes(0xCD40, 32);
    for (int j = 0; j < 32; j++) ASSERT_EQ(row[size_t(j)], uint8_t(3 * 32 + ((22 + j) & 31))) << j;
    EXPECT_EQ(m.bytes(0xCD80, 0x20), Bytes(0x20, 0x5A)) << "32 attributes only";
    EXPECT_EQ(m.wram_bank(), 5);
    m.ram(0xCD09, {0});
    ASSERT_TRUE(m.run(0x46E3));
    EXPECT_EQ(m.bytes(0xCD40, 2), bytes({0x60, 0x61}));
}

TEST(LineCopies, AdvanceAndJobs) {
    Machine m;
    m.ram(0xCD10, {0x00, 0x1F, 0xFF, 3});
    ASSERT_TRUE(m.run(0x4576));
    EXPECT_EQ(m.bytes(0xCD10, 4), bytes({0x1F, 0x1E, 0xFF, 2}));
    m.hram_set(0xFFA3, 0x20);
    m.regs(0x1F, 0, 0, 0, 0, 0, 0);
    m.map_game_bank(1);
    const gbx::Result jobs = m.call(0x4595);
    ASSERT_TRUE(jobs.ok) << jobs.failure;
    EXPECT_EQ(jobs.cycles, 664u) << "the two jobs' time";
    EXPECT_EQ(m.bytes(0xC420, 10), bytes({0x12, 1, 0x60, 0x92, 0x45, 0x12, 0, 0x40, 0x92, 0x45})) << "column 0x1F: 0x4592";
    EXPECT_EQ(m.hram(0xFFA3), 0x2A);
    // The last BG-map row by HDMA at once with the LCD off.
    room_image(m);
    m.ram(0xCD40, Bytes(32, 0x5A));
    m.ram(0xCD60, Bytes(32, 0xA5));
    m.ram(0xCD10, {0x05, 0x1F, 0x01, 1});
    m.ram(0xCD08, {0, 0});
    ASSERT_TRUE(m.run(0x4665));
    EXPECT_EQ(m.vram(0, 0x9BE0, 3), bytes({0xA0, 0xA1, 0xA2}));
    EXPECT_EQ(m.vram(1, 0x9BFF, 1), bytes({0x5F}));
    EXPECT_EQ(m.bytes(0xCD10, 4), bytes({0x06, 0x00, 0x01, 0}));
}

// A column's two jobs take 10 bytes: with fewer left of the queue's 128
// neither is sent, and nothing past the queue is written.
TEST(LineCopies, ColumnJobsNeedTheRoomOfBoth) {
    for (uint8_t end : {0x76, 0x77, 0x7C, 0x80}) {
        SCOPED_TRACE(int(end));
        Machine m;
        m.ram(0xC400, Bytes(0x90, 0xEE));
        m.hram_set(0xFFA3, end);
        m.regs(0x05, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(0x4595));
        const bool room = end <= 0x76;
        EXPECT_EQ(m.hram(0xFFA3), room ? end + 10 : end);
        Bytes want(0x90, 0xEE);
        if (room) {
            const Bytes jobs = {0x12, 1, 0x60, 0xE6, 0x40, 0x12, 0, 0x40, 0xE6, 0x40};
            std::copy(jobs.begin(), jobs.end(), want.begin() + end);
        }
        EXPECT_EQ(m.bytes(0xC400, 0x90), want);
    }
}

// With the LCD on a row goes by two HDMA jobs of 8 bytes: with fewer than 16
// left of the queue's 128 neither is queued, and nothing past the queue (the
// joypad bytes from C480) is written; the copy goes on to the next line.
// With the LCD off the row is copied at once, whatever the queue holds.
TEST(LineCopies, RowJobsNeedTheRoomOfBoth) {
    struct Case { uint8_t end; bool lcd; uint8_t row = 5; };
    for (const Case& c : {Case{0x00, true}, Case{0x70, true}, Case{0x71, true}, Case{0x78, true}, Case{0x79, true},
                          Case{0x7F, true}, Case{0x80, true}, Case{0x78, true, 0}, Case{0x78, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.end) << (c.lcd ? " LCD on" : " LCD off") << " row " << int(c.row));
        const uint8_t end = c.end;
        Machine m;
        room_image(m);
        if (c.lcd) m.write(0xFF40, {0x91});
        m.ram(0xC400, Bytes(0x90, 0xEE));
        m.hram_set(0xFFA3, end);
        m.ram(0xCD10, {c.row, 0x1F, 0x01, 3});
        m.ram(0xCD08, {0, 0});
        ASSERT_TRUE(m.run(0x4665));
        EXPECT_EQ(m.bytes(0xCD10, 4), bytes({uint8_t(c.row + 1), 0x00, 0x01, 2}));
        EXPECT_EQ(m.bytes(0xC480, 8), Bytes(8, 0xEE)) << "the joypad bytes";
        if (!c.lcd) {
            EXPECT_EQ(m.hram(0xFFA3), end);
            EXPECT_EQ(m.bytes(0xC400, 0x90), Bytes(0x90, 0xEE));
            EXPECT_EQ(m.vram(0, 0x9BE0, 2), bytes({0xA0, 0xA1}));
            EXPECT_EQ(m.vram(1, 0x9BFF, 1), bytes({0x5F}));
            continue;
        }
        const bool room = end <= 0x70;
        EXPECT_EQ(m.hram(0xFFA3), room ? end + 16 : end);
        Bytes want(0x90, 0xEE);
        if (room) {
            const uint8_t code = m.gbx::Machine::rom(0, 0x0A69);   // the HDMA job's code
            const Bytes jobs = {code, 0, 0xCD, 0x60, 0xE1, 0x9B, 0xE1, 1, code, 0, 0xCD, 0x40, 0xE0, 0x9B, 0xE0, 1};
            std::copy(jobs.begin(), jobs.end(), want.begin() + end);
        }
        EXPECT_EQ(m.bytes(0xC400, 0x90), want);
        EXPECT_EQ(m.vram(0, 0x9BE0, 1), bytes({0x00})) << "nothing copied at once";
    }
}

// The drift steps and the vertical arrival, byte for byte: the scenarios
// scroll in some directions and room sizes only.
TEST(RoomChange, ScrollTables) {
    Machine m;
    EXPECT_EQ(m.rom01(0x43EB, 16), bytes({0x80, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x60, 0x00,
                                          0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0xFF}))
        << "y then x step by direction";
    EXPECT_EQ(m.rom01(0x465D, 8), bytes({0x30, 0x50, 0x00, 0xB0, 0x00, 0x80, 0x00, 0x80}))
        << "camera_y and origin addend by rooms and direction";
}

// The cross-fade tables whole: the colour sets by set and area variant, the
// lists of groups 0 and 1 (room, direction, from and to sets).
TEST(RoomChange, CrossFadeTables) {
    const uint16_t kSets[24] = {0x49B0, 0x49E0, 0x4A10, 0x4A40, 0x4A70, 0x4AA0, 0x4AD0, 0x4B00, 0x4DA0, 0x4DD0, 0x4E00, 0x4E30, 0x4F20, 0x4F50, 0x4F80, 0x4FB0, 0x50A0, 0x50D0, 0x5100, 0x5130, 0x5160, 0x5190, 0x51C0, 0x51F0};
    Machine m;
    Bytes sets = m.rom_bytes(0x4845, 48);
    for (int i = 0; i < 24; i++) EXPECT_EQ(sets[size_t(2 * i)] | sets[size_t(2 * i + 1)] << 8, kSets[i]) << i;
    EXPECT_EQ(m.rom_bytes(0x4875, 4), bytes({0x79, 0x48, 0x9B, 0x48}));
    EXPECT_EQ(m.rom_bytes(0x4879, 36),
              bytes({0xE0, 0, 0, 3, 0xF0, 2, 3, 0, 0x63, 0, 1, 2, 0x73, 2, 2, 1, 0x83, 0, 0, 1, 0x93, 2, 1, 0,
                     0x23, 0, 4, 5, 0x33, 2, 5, 4, 0x00, 0xFF, 0x00, 0xFF}));
}

} // namespace
