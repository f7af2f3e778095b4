// The objects across a room change and the character's trail: the resets at
// a room's start, the marking sweep and the deleting sweep, the room-entry
// chime, the fall to the floor below, the trail ring with its follower, and
// the trail's line-up at the arrival.
#include "room_setup.h"

namespace {

using namespace rs;

TEST(RoomStart, Resets) {
    for (uint8_t page : {0x00, 0xD0, 0xD1, 0xD7}) {
        SCOPED_TRACE(int(page));
        Machine m;
        m.ram(0xCC75, {0x66, 0x66});
        m.ram(0xCC77, Bytes(0x88, 0x55));
        m.ram(0xCCFF, {0x66});
        m.ram(0xD040, {0x01}); // a live record: the reset marks nothing
        m.ram(0xCC48, {page});
        m.ram(0xD600, Bytes(0x40, 0x77));
        m.ram(0xDF00, Bytes(0x40, 0x77));
        m.ram(0xD500, {0x77});
        ASSERT_TRUE(m.run(0x493C));
        Bytes block = m.bytes(0xCC77, 0x88);
        block[size_t(0xCCC5 - 0xCC77)] = 0;
        EXPECT_EQ(block, Bytes(0x88, 0));
        EXPECT_EQ(m.byte(0xCCC5), 0xFF) << "marked_cell";
        EXPECT_EQ(m.bytes(0xCC75, 2), bytes({0x66, 0x66})) << "just below the block";
        EXPECT_EQ(m.byte(0xCCFF), 0x66) << "just above it";
        EXPECT_EQ(m.byte(0xD040), 0x01);
        uint8_t kept = page == 0xD1 ? 0xD1 : 0xD0;
        EXPECT_EQ(m.byte(0xCC48), kept);
        EXPECT_EQ(m.bytes(0xCD16, 2), bytes({0x00, kept})) << "camera_target";
        EXPECT_EQ(m.bytes(0xD600, 0x40), Bytes(0x40, 0));
        EXPECT_EQ(m.bytes(0xDF00, 0x40), Bytes(0x40, 0));
        EXPECT_EQ(m.byte(0xD500), 0x77) << "item-use records stay";
    }
    Machine m;
    m.ram(0xCC77, Bytes(0x88, 0x55));
    ASSERT_TRUE(m.run(0x4956));
    EXPECT_EQ(m.bytes(0xCCA4, 0x21), Bytes(0x21, 0)) << "freeze_flags ...";
    EXPECT_EQ(m.byte(0xCCC5), 0xFF);
    EXPECT_EQ(m.bytes(0xCCC6, 0x31), Bytes(0x31, 0)) << "... up to tile_change_ring_indices";
    EXPECT_EQ(m.bytes(0xCCF7, 8), Bytes(8, 0x55)) << "the event timer, ring indices and trail stay";
    EXPECT_EQ(m.bytes(0xCC77, 0x2D), Bytes(0x2D, 0x55));
}

// Records by page and class with the given enabled byte.
struct Record {
    uint16_t address;
    uint8_t enabled;
};

TEST(RoomStart, MarkAndSweep) {
    struct Case {
        uint8_t enabled, marked, swept;
    } cases[] = {{0x00, 0x00, 0x00}, {0x01, 0x02, 0x00}, {0x02, 0x02, 0x00}, {0x03, 0x03, 0x03},
                 {0x81, 0x82, 0x00}, {0x05, 0x06, 0x00}, {0x82, 0x82, 0x00}};
    const uint16_t records[] = {0xD000, 0xD100, 0xD040, 0xDF40, 0xD080, 0xD5C0, 0xD600, 0xDF00, 0xD300, 0xDF80, 0xDFC0};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.enabled));
        Machine m;
        for (uint16_t r : records) m.ram(r, {c.enabled, 0x33}), m.ram(uint16_t(r + 0x3F), {0x33});
        m.ram(0xD200, {0x01});
        // What the room-entry chime would answer to: the sweep must not reach it.
        m.hram_set(0xFFB3, 0xA0);
        m.ram(0xCC55, {3});
        m.ram(0xC67C, {0x08});
        m.ram(0xCC58, {0x10});
        // Past page DF lies the echo of page C0: the sweeps end before it.
        const uint16_t echoes[] = {0xC000, 0xC040, 0xC080, 0xC0C0};
        for (uint16_t r : echoes) m.ram(r, {c.enabled});
        m.regs(0, 0x56, 0, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run(0x4964));
        EXPECT_EQ(m.translated()->b, 0x56) << "B kept";
        EXPECT_EQ(m.de(), 0x1234) << "DE kept";
        for (uint16_t r : records) {
            bool item = r == 0xD300;
            EXPECT_EQ(m.byte(r), item ? c.enabled : c.marked) << std::hex << r;
        }
        EXPECT_EQ(m.byte(0xD200), 0x01) << "item-use records are not swept";
        m.ram(0xD200, {0x02, 0x44});
        m.regs(0, 0, 0, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run(0x49A4));
        for (uint16_t r : records) {
            bool item = r == 0xD300;
            uint8_t expect = item ? c.enabled : c.swept;
            EXPECT_EQ(m.byte(r), expect) << std::hex << r;
            if (!item && expect == 0 && c.marked != 0) {
                EXPECT_EQ(m.byte(uint16_t(r + 1)), 0) << "64 bytes cleared";
                EXPECT_EQ(m.byte(uint16_t(r + 0x3F)), 0) << "64 bytes cleared";
            }
        }
        EXPECT_EQ(m.bytes(0xD200, 2), bytes({0x02, 0x44})) << "nor deleted";
        EXPECT_EQ(m.hram(0xFFB3), 0xA0) << "no sound";
        EXPECT_EQ(m.de(), 0x1234) << "DE kept";
        for (uint16_t r : echoes) EXPECT_EQ(m.byte(r), c.enabled) << std::hex << r;
    }
}

TEST(RoomStart, Chime) {
    struct Case {
        uint8_t active, section, bits_lo, bits_hi, flag, group, room, byte;
        bool chime;
        const char* why;
    } cases[] = {
        {0, 3, 0x08, 0, 0x00, 4, 0x21, 0x10, true, "section 3: bit 3 of 0xC67C, kind 1"},
        {0, 9, 0, 0x02, 0x00, 5, 0x21, 0x30, true, "section 9: bit 1 of 0xC67D, kind 3"},
        {0, 0, 0x01, 0, 0x00, 4, 0x21, 0x10, true, "section 0: bit 0 of 0xC67C"},
        {0, 3, 0x08, 0, 0x00, 4, 0x21, 0xB5, true, "bits 6-4 read 011"},
        {0, 3, 0x08, 0, 0x00, 4, 0x21, 0x20, false, "kind 2"},
        {0, 3, 0x08, 0, 0x00, 4, 0x21, 0x70, false, "kind 7"},
        {1, 3, 0x08, 0, 0x00, 4, 0x21, 0x10, false, "a cutscene"},
        {0, 0xFF, 0xFF, 0xFF, 0x00, 4, 0x21, 0x10, false, "no section, though its bit is set"},
        {0, 0xFE, 0x00, 0x00, 0x00, 4, 0x21, 0x10, true, "section 0xFE: bit 6 of 0xC69B"},
        {0, 3, 0xF7, 0, 0x00, 4, 0x21, 0x10, false, "the section's bit clear"},
        {0, 3, 0x08, 0, 0x20, 4, 0x21, 0x10, false, "room flag bit 5"},
        {0, 3, 0x08, 0, 0x00, 6, 0x8B, 0x00, true, "group 6, room 0x8B whatever its byte"},
        {0, 3, 0x08, 0, 0x00, 4, 0x8B, 0x00, false, "room 0x8B of another group by its byte"},
        {0, 3, 0x08, 0, 0x00, 6, 0x8C, 0x00, false, "another room of group 6 by its byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.hram_set(0xFFB3, 0xA0);
        m.ram(0xCC02, {c.active});
        m.ram(0xCC55, {c.section});
        m.ram(0xC67C, {c.bits_lo, c.bits_hi});
        if (c.section >= 0x10) m.ram(uint16_t(0xC67C + c.section / 8), {uint8_t(1 << (c.section & 7))});
        m.ram(0xCC49, {c.group});
        m.ram(0xCC4C, {c.room});
        m.ram(uint16_t((c.group == 6 ? 0xC900 : 0xC900) + c.room), {c.flag});
        m.ram(0xCC58, {c.byte});
        m.regs(0, 0x12, 0x34, 0x56, 0x78, 0, 0);
        ASSERT_TRUE(m.run(0x49E5));
        EXPECT_EQ(m.hram(0xFFB3), c.chime ? 0xA1 : 0xA0);
        if (c.chime) {
            EXPECT_EQ(m.byte(0xC0A0), 0xA2);
        }
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0x5678);
    }
}

// A fall from floor 2 at position 0x1B of map group `group`, onto room 0x6D
// of the floor below.
void fall_from_floor_two(Machine& m, uint8_t group, uint8_t c) {
    Bytes grids(0x200, 0);
    grids[0x40 + 0x1B] = 0x6D;
    m.put_wram(2, 0xDC00, grids);
    m.ram(0xCC57, {2});
    m.ram(0xCC56, {0x1B});
    m.ram(0xCC49, {group});
    m.hram_set(0xFFAC, 0x00);
    m.ram(0xD00B, {0x58, 0, 0x3F});
    m.regs(0, 0, c, 0xD0, 0, 0, 0);
}

TEST(RoomStart, FallToTheFloorBelow) {
    Machine m;
    fall_from_floor_two(m, 5, 0x77);
    ASSERT_TRUE(m.run(0x4A6D));
    EXPECT_EQ(m.byte(0xCC57), 1) << "section_floor";
    EXPECT_EQ(m.bytes(0xCC63, 5), bytes({0x85, 0x6D, 0x05, 0x53, 0x03}));
    EXPECT_EQ(m.translated()->c, 0x77);
    EXPECT_EQ(m.translated()->d, 0xD0);
    EXPECT_EQ(m.wram_bank(), 1);
}

// A fall in group 4: bit 7 is added to the group's number, no other bit.
TEST(RoomStart, FallInAnEvenGroup) {
    Machine m;
    fall_from_floor_two(m, 4, 0);
    ASSERT_TRUE(m.run(0x4A6D));
    EXPECT_EQ(m.bytes(0xCC63, 5), bytes({0x84, 0x6D, 0x05, 0x53, 0x03}));
}

// The first character's place, the ring in WRAM bank 2.
void place(Machine& m, uint8_t direction, uint8_t y, uint8_t x) {
    m.ram(0xD008, {direction});
    m.ram(0xD00B, {y, 0, x});
}
Bytes entry(const Machine& m, int k) { return m.wram(2, uint16_t(0xDA90 + 3 * k), 3); }
// The companion (id 0x31, sub_id 1), the one record that makes itself the
// follower, in the block at `record`.
void companion(Machine& m, uint16_t record) { m.ram(record, {0x83, 0x31, 0x01}); }

TEST(Trail, FollowerSixteenStepsBehind) {
    Machine m;
    place(m, 1, 0x40, 0x20);
    m.hram_set(0xFFAC, 0x40);
    m.hram_set(0xFFAD, 0xD7);
    companion(m, 0xD740);
    m.ram(0xD748, {3});
    m.regs(0, 0x12, 0, 0x34, 0x56, 0, 0);
    ASSERT_TRUE(m.run(0x489D));
    EXPECT_EQ(m.bytes(0xCCFD, 2), bytes({0x40, 0xD7}));
    EXPECT_EQ(m.byte(0xCCFC), 0);
    for (int k = 0; k < 16; k++) EXPECT_EQ(entry(m, k), bytes({1, 0x40, 0x20})) << k;
    EXPECT_EQ(m.bytes(0xD748, 6), bytes({3, 0, 0, 0x40, 0, 0x20})) << "placed, its direction kept";
    EXPECT_EQ(m.translated()->b, 0x12);
    EXPECT_EQ(m.de(), 0x3456);
    EXPECT_EQ(m.wram_bank(), 1);
    // Sixteen steps (down and right) keep the follower at the refill; then it trails.
    for (int step = 1; step <= 18; step++) {
        place(m, 1, uint8_t(0x40 + step), uint8_t(0x20 + step));
        ASSERT_TRUE(m.run(0x48DA));
        uint8_t x = step <= 16 ? 0x20 : uint8_t(0x20 + step - 16);
        EXPECT_EQ(m.byte(0xD74D), x) << step;
        EXPECT_EQ(m.byte(0xD74B), uint8_t(x + 0x20)) << step;
    }
    // Not moved: nothing changes.
    uint8_t index = m.byte(0xCCFC);
    ASSERT_TRUE(m.run(0x48DA));
    EXPECT_EQ(m.byte(0xCCFC), index);
    EXPECT_EQ(m.byte(0xD74D), 0x22);
    // A turn alone is a step, and gives the follower that entry's direction.
    place(m, 2, 0x52, 0x32);
    ASSERT_TRUE(m.run(0x48DA));
    EXPECT_EQ(m.byte(0xD74D), 0x23);
    EXPECT_EQ(m.byte(0xD74B), 0x43);
    EXPECT_EQ(m.byte(0xD748), 1);
    EXPECT_EQ(m.byte(0xCCFC), (index + 1) & 0x0F);
    EXPECT_EQ(m.wram_bank(), 1);
}

TEST(Trail, NoFollowerAndRefillRequest) {
    Machine m;
    m.put_wram(2, 0xDA90, Bytes(48, 0x99));
    place(m, 0, 0x10, 0x10);
    ASSERT_TRUE(m.run(0x48DA));
    EXPECT_EQ(entry(m, 0), bytes({0x99, 0x99, 0x99})) << "without a follower the ring is kept";
    m.ram(0xCCFD, {0x80, 0xD4});
    companion(m, 0xD480);
    m.ram(0xCCFC, {0xFF});
    ASSERT_TRUE(m.run(0x48DA));
    for (int k = 0; k < 16; k++) EXPECT_EQ(entry(m, k), bytes({0, 0x10, 0x10})) << k;
    EXPECT_EQ(m.byte(0xCCFC), 0);
    EXPECT_EQ(m.bytes(0xD48B, 3), bytes({0x10, 0, 0x10}));
}

// The ring's page beside it is left alone, a class without a page is no
// follower, and bit 7 alone asks for the refill.
TEST(Trail, RingPageAndRequests) {
    Machine m;
    m.put_wram(2, 0xDA00, Bytes(0x100, 0x99));
    m.ram(0xCCFC, {5, 0x40, 0x00});
    place(m, 0, 0x10, 0x10);
    ASSERT_TRUE(m.run(0x48DA));
    EXPECT_EQ(m.byte(0xCCFC), 5) << "no follower: no step";
    EXPECT_EQ(m.wram(2, 0xDA00, 0x100), Bytes(0x100, 0x99));
    m.ram(0xCCFC, {0x80, 0x80, 0xD4});
    ASSERT_TRUE(m.run(0x48DA));
    EXPECT_EQ(m.byte(0xCCFC), 0);
    for (int k = 0; k < 16; k++) EXPECT_EQ(entry(m, k), bytes({0, 0x10, 0x10})) << k;
    EXPECT_EQ(m.wram(2, 0xDA00, 0x90), Bytes(0x90, 0x99));
    EXPECT_EQ(m.wram(2, 0xDAC0, 0x40), Bytes(0x40, 0x99));
}

// Steps that change y alone, then a turn alone, from index 5: the new place
// takes the oldest slot whole, and a place not changed leaves the ring, the
// index and WRAM bank 1 as they are.
TEST(Trail, StepsByOneField) {
    Machine m;
    Bytes ring;
    for (int k = 0; k < 16; k++) ring.insert(ring.end(), {uint8_t(k & 3), uint8_t(0x20 + 3 * k), uint8_t(0x70 - k)});
    m.put_wram(2, 0xDA90, ring);
    m.ram(0xCCFC, {5, 0x00, 0xD4});
    companion(m, 0xD400);
    place(m, 1, 0x30, 0x6B);        // entry 5's place but y one down
    ASSERT_TRUE(m.run(0x48DA));
    EXPECT_EQ(m.byte(0xCCFC), 6);
    EXPECT_EQ(entry(m, 6), bytes({1, 0x30, 0x6B}));
    EXPECT_EQ(m.bytes(0xD408, 6), bytes({2, 0, 0, 0x32, 0, 0x6A})) << "entry 6 as it was";
    place(m, 3, 0x30, 0x6B);
    ASSERT_TRUE(m.run(0x48DA));
    EXPECT_EQ(m.byte(0xCCFC), 7);
    EXPECT_EQ(entry(m, 7), bytes({3, 0x30, 0x6B}));
    EXPECT_EQ(m.byte(0xD408), 3);
    ASSERT_TRUE(m.run(0x48DA));
    EXPECT_EQ(m.byte(0xCCFC), 7);
    EXPECT_EQ(entry(m, 8), bytes({0, 0x38, 0x68}));
    EXPECT_EQ(m.wram_bank(), 1);
}

// A scene that clears the records keeps trail_follower, and another record
// can be made in the block: the step, the refill and the line-up go on with
// the ring and the index, and write into the block only while it holds the
// companion.
TEST(Trail, FollowerWritesOnlyWhileTheBlockHoldsTheCompanion) {
    struct Case {
        const char* what;
        Bytes head; // enabled, id, sub_id
        bool follower;
    } cases[] = {
        {"the companion", {0x83, 0x31, 0x01}, true},
        {"the companion in its set-up frame", {0x01, 0x31, 0x01}, true},
        {"freed", {0x00, 0x00, 0x00}, false},
        {"a record of the scene", {0x01, 0xB0, 0x03}, false},
        {"the standing form", {0x01, 0x31, 0x00}, false},
        {"the spawn controller", {0x83, 0x31, 0x02}, false},
        {"another id with sub_id 1", {0x83, 0x30, 0x01}, false},
        {"id 1", {0x01, 0x01, 0x01}, false},
    };
    Bytes ring;
    for (int k = 0; k < 16; k++) ring.insert(ring.end(), {uint8_t(k & 3), uint8_t(0x20 + 3 * k), uint8_t(0x70 - k)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The page whole: nothing is written beside the block either.
        Bytes page(0x100, 0);
        std::fill(page.begin() + 0x40, page.begin() + 0x80, c.head[0] == 0 ? 0x00 : 0x5A);
        std::copy(c.head.begin(), c.head.end(), page.begin() + 0x40);
        auto machine = [&](Machine& m) {
            m.put_wram(2, 0xDA90, ring);
            m.ram(0xCCFC, {5, 0x40, 0xD7});
            m.ram(0xD700, page);
        };
        auto placed = [&](std::initializer_list<std::pair<int, uint8_t>> fields) {
            Bytes out = page;
            if (c.follower) for (auto [at, value] : fields) out[size_t(0x40 + at)] = value;
            return out;
        };
        {
            Machine m;
            machine(m);
            place(m, 1, 0x30, 0x6B);
            ASSERT_TRUE(m.run(0x48DA));
            EXPECT_EQ(m.byte(0xCCFC), 6) << "the step";
            EXPECT_EQ(entry(m, 6), bytes({1, 0x30, 0x6B}));
            EXPECT_EQ(m.bytes(0xD700, 0x100), placed({{0x08, 2}, {0x0B, 0x32}, {0x0D, 0x6A}})) << "entry 6 as it was";
        }
        {
            Machine m;
            machine(m);
            m.ram(0xCCFC, {0xFF});
            place(m, 3, 0x44, 0x55);
            m.regs(0, 0, 0, 0x34, 0x56, 0, 0);
            ASSERT_TRUE(m.run(0x48DA));
            EXPECT_EQ(m.byte(0xCCFC), 0) << "the refill";
            EXPECT_EQ(m.de(), 0x3456) << "kept by the refill";
            for (int k = 0; k < 16; k++) EXPECT_EQ(entry(m, k), bytes({3, 0x44, 0x55})) << k;
            EXPECT_EQ(m.bytes(0xD700, 0x100), placed({{0x0B, 0x44}, {0x0D, 0x55}}));
            EXPECT_EQ(m.wram_bank(), 1);
        }
        {
            Machine m;
            machine(m);
            m.ram(0xCD02, {1});
            place(m, 0, 0x50, 0x60);
            ASSERT_TRUE(m.run(0x4477));
            EXPECT_EQ(m.byte(0xCCFC), 0x0F) << "the line-up";
            for (int k = 15; k >= 0; k--) EXPECT_EQ(entry(m, k), bytes({1, 0x50, uint8_t(0x60 - (16 - k))})) << k;
            EXPECT_EQ(m.bytes(0xD700, 0x100), placed({{0x0B, 0x50}, {0x0D, 0x50}}));
            EXPECT_EQ(m.wram_bank(), 1);
        }
    }
}

TEST(Trail, LineUpAtTheArrival) {
    struct Case {
        uint8_t direction;
        int dy, dx;
    } cases[] = {{0, 1, 0}, {1, 0, -1}, {2, -1, 0}, {7, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        Machine m;
        m.ram(0xCD02, {c.direction});
        m.ram(0xCCFD, {0xC0, 0xD9});
        companion(m, 0xD9C0);
        m.ram(0xCC48, {0xD1});
        m.map_wram_bank(6); // the first character's place read in the caller's bank
        m.put_wram(6, 0xD00B, {0x50, 0, 0x60});
        ASSERT_TRUE(m.run(0x4477));
        for (int k = 15; k >= 0; k--) {
            int n = 16 - k;
            EXPECT_EQ(entry(m, k), bytes({c.direction & 3, 0x50 + n * c.dy, 0x60 + n * c.dx})) << k;
        }
        EXPECT_EQ(m.byte(0xCCFC), 0x0F);
        EXPECT_EQ(m.bytes(0xD9CB, 3), bytes({0x50 + 16 * c.dy, 0, 0x60 + 16 * c.dx}));
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0, not the caller's";
    }
    Machine m;
    m.put_wram(2, 0xDA90, Bytes(48, 0x99));
    m.ram(0xCCFC, {7});
    ASSERT_TRUE(m.run(0x4477));
    EXPECT_EQ(entry(m, 15), bytes({0x99, 0x99, 0x99})) << "no follower: nothing";
    EXPECT_EQ(m.byte(0xCCFC), 7);
}

TEST(Trail, ArrivalPlaces) {
    struct Case {
        uint16_t entry;
        uint8_t page, small, direction, y, x, y_after, x_after;
        bool saved;
    } cases[] = {
        {0x43FB, 0xD0, 0, 1, 0x40, 0xF9, 0x40, 0x09, false},
        {0x43FB, 0xD1, 1, 0, 0xF6, 0x50, 0x76, 0x50, true},
        {0x4464, 0xD0, 0, 2, 0x95, 0x50, 0x25, 0x50, false},
        {0x4464, 0xD1, 0, 3, 0x40, 0x95, 0x40, 0x25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry + c.direction);
        Machine m;
        m.ram(0xCC48, {c.page});
        m.ram(0xCD01, {c.small});
        m.ram(0xCD02, {c.direction});
        m.ram(uint16_t(c.page << 8 | 0x08), {2});
        m.ram(uint16_t(c.page << 8 | 0x0B), {c.y, 0, c.x});
        m.ram(0xC638, {0x77, 0x77});
        m.ram(0xCD0E, {0x50, 0x30});
        m.hram_set(0xFFA9, 0x12);
        ASSERT_TRUE(m.run(c.entry));
        EXPECT_EQ(m.byte(uint16_t(c.page << 8 | 0x0B)), c.y_after);
        EXPECT_EQ(m.byte(uint16_t(c.page << 8 | 0x0D)), c.x_after);
        EXPECT_EQ(m.bytes(0xCC3D, 3), bytes({c.y_after, c.x_after, 2}));
        EXPECT_EQ(m.bytes(0xC638, 2), c.saved ? bytes({c.y_after, c.x_after}) : bytes({0x77, 0x77}));
        EXPECT_EQ(m.hram(0xFFA9), 0) << "camera_y_high";
        EXPECT_EQ(m.byte(0xCC17), 1) << "object_gfx_load_request";
    }
}

// The whole arrival with a follower whose record starts its page and a
// record the old room left marked: the trail lines up, the record goes, and
// the high-RAM byte below the camera stays. A first character in a state
// above 0x0E arrives as any other.
TEST(Trail, ArrivalWithAFollowerAndTheOldRoomsRecord) {
    Machine m;
    m.ram(0xCC48, {0xD0});
    m.ram(0xCD01, {0, 1});
    m.ram(0xD004, {0x10});
    m.ram(0xD008, {1});
    m.ram(0xD00B, {0x40, 0, 0xF9});
    m.ram(0xCD0E, {0x50, 0x30});
    m.ram(0xCCFD, {0x00, 0xD4});
    companion(m, 0xD400);
    m.ram(0xD600, {0x02, 0x33});
    m.ram(0xD63F, {0x33});
    m.hram_set(0xFFA7, 0x5A);
    ASSERT_TRUE(m.run(0x43FB));
    EXPECT_EQ(m.bytes(0xD00B, 3), bytes({0x40, 0, 0x09}));
    for (int k = 15; k >= 0; k--) EXPECT_EQ(entry(m, k), bytes({1, 0x40, uint8_t(0x09 - (16 - k))})) << k;
    EXPECT_EQ(m.bytes(0xD40B, 3), bytes({0x40, 0, 0xF9})) << "the follower at the far end";
    EXPECT_EQ(m.bytes(0xD600, 2), bytes({0, 0}));
    EXPECT_EQ(m.byte(0xD63F), 0);
    EXPECT_EQ(m.hram(0xFFA7), 0x5A);
}

// The arrival's addends whole: by room size and direction after a scroll,
// by direction after a reload, and the trail's steps back by direction.
TEST(Trail, ArrivalTables) {
    Machine m;
    EXPECT_EQ(m.rom_bytes(0x4454, 16), bytes({0xB0, 0x00, 0x00, 0x10, 0x50, 0x00, 0x00, 0xF0,
                                              0x80, 0x00, 0x00, 0x60, 0x80, 0x00, 0x00, 0xA0}));
    EXPECT_EQ(m.rom_bytes(0x446F, 8), bytes({0x70, 0x00, 0x00, 0x70, 0x90, 0x00, 0x00, 0x90}));
    EXPECT_EQ(m.rom_bytes(0x44C3, 8), bytes({1, 0, 0, 0xFF, 0xFF, 0, 0, 1}));
}

} // namespace
