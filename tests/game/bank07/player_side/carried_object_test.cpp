// The carried object's follow step: where the held record goes by the
// character's facing, the held kind, the lift phase and, while held, the
// walking animation.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "player_side_image.h"
#include "runtime/gb_context.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kHeldId = 0xCC38; // the id of the record taken up

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xCFF0);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
    }
};

TEST(CarriedObject, FollowsTheCharacter) {
    struct Case {
        const char* why;
        uint8_t state, kind, direction, anim;
        int dz, dx;
    } cases[] = {
        {"lifting kind 0, up", 0xC2, 0x00, 0, 0x0F, -8, 0},
        {"lifting kind 0 phase 4, right", 0xC2, 0x04, 1, 0x00, -8, 3},
        {"lifting kind 0 phase 8, left", 0xC2, 0x08, 3, 0x00, -14, 0},
        {"kind 0x10 facing right on the ground", 0xC2, 0x10, 1, 0x00, 0, 20},
        {"kind 0x10 facing down", 0xC2, 0x10, 2, 0x00, 12, 0},
        {"kind 0x20 as kind 0x10", 0xC2, 0x24, 3, 0x00, -14, -16},
        {"kind 0x30 phase 12", 0xC2, 0x3C, 0, 0x00, -16, 0},
        {"kind 0x40 phase 4, left", 0xC2, 0x44, 3, 0x00, -12, -14},
        {"kind 0x40 phase 8, right", 0xC2, 0x48, 1, 0x00, -15, 0},
        {"held: the animation's low nibble shifts the row", 0x83, 0x08, 1, 0xF4, -13, 0},
        {"held kind 0x40 from phase 0 by the animation", 0x83, 0x40, 1, 0x34, -12, 14},
        {"held: an odd animation phase", 0x83, 0x40, 0, 0x35, -12, 14},
        {"bit 7 below 0x83: the carry of the state's compare stays out of the row", 0x81, 0x04, 1, 0x0F, -8, 3},
    };
    for (const Case& c : cases) {
        Machine m;
        m.put_wram(1, 0xD000 + 0x08, {c.direction});
        m.put_wram(1, 0xD00B, {0x40, 0x11, 0x60, 0x22, 0x30});
        m.put_wram(1, 0xD018, {0x80, 0xD9});                    // held: the class-80 record of D9
        m.put_wram(1, 0xD000 + 0x21, {c.anim});
        m.put_wram(1, 0xD980, {0x01, 0x33});
        m.put_wram(1, 0xD98A, {0xAA, 0x00, 0xBB, 0x00, 0xCC, 0x00, 0xDD, 0xEE});
        m.put_wram(0, 0xCC75, {c.state, c.kind});
        m.put_wram(0, kHeldId, {0x33});
        m.write(0xFFAC, {0x80, 0xD5});
        m.map_game_bank(6);
        gbx::Result r = m.call(m.address("func_06_5429"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.wram(1, 0xD98A, 8),
                  (Bytes{0xAA, 0x40, 0xBB, uint8_t(0x60 + c.dx), 0xCC, uint8_t(0x30 + c.dz), 0xDD, 0xEE}))
            << c.why;
        EXPECT_EQ(m.hram(0xFFAC), 0x00) << c.why;
        EXPECT_EQ(m.hram(0xFFAD), 0xD0) << c.why;
        EXPECT_EQ(m.de(), 0xD00F) << c.why;
        EXPECT_EQ(m.hl(), 0xD990) << c.why;
    }
}

// Every row of the offsets, by lifts of each kind, phase and facing.
TEST(CarriedObject, EveryRowOfTheOffsets) {
    // (dz, dx) by kind 0x00-0x40, phase, direction.
    const int offsets[20][4][2] = {
        {{-8, 0}, {0, 7}, {6, 0}, {0, -8}},
        {{-6, 0}, {-8, 3}, {4, 0}, {-8, -4}},
        {{-13, 0}, {-14, 0}, {-13, 0}, {-14, 0}},
        {{-13, 0}, {-13, 0}, {-13, 0}, {-13, 0}},
        {{-12, 0}, {0, 20}, {12, 0}, {0, -20}},
        {{-14, 0}, {-14, 16}, {-14, 0}, {-14, -16}},
        {{-17, 0}, {-17, 0}, {-17, 0}, {-17, 0}},
        {{-16, 0}, {-16, 0}, {-16, 0}, {-16, 0}},
        {{-12, 0}, {0, 20}, {12, 0}, {0, -20}},
        {{-14, 0}, {-14, 16}, {-14, 0}, {-14, -16}},
        {{-17, 0}, {-17, 0}, {-17, 0}, {-17, 0}},
        {{-16, 0}, {-16, 0}, {-16, 0}, {-16, 0}},
        {{-12, 0}, {0, 20}, {12, 0}, {0, -20}},
        {{-14, 0}, {-14, 16}, {-14, 0}, {-14, -16}},
        {{-17, 0}, {-17, 0}, {-17, 0}, {-17, 0}},
        {{-16, 0}, {-16, 0}, {-16, 0}, {-16, 0}},
        {{-10, 0}, {0, 10}, {10, 0}, {0, -10}},
        {{-12, 0}, {-12, 14}, {-12, 0}, {-12, -14}},
        {{-14, 0}, {-15, 0}, {-14, 0}, {-15, 0}},
        {{-14, 0}, {-14, 0}, {-14, 0}, {-14, 0}}};
    for (int row = 0; row < 80; row++) {
        Machine m;
        m.put_wram(1, 0xD008, {uint8_t(row & 3)});
        m.put_wram(1, 0xD00B, {0x40, 0, 0x60, 0, 0x30});
        m.put_wram(1, 0xD018, {0xC0, 0xDB});
        m.put_wram(1, 0xDBC0, {0x01, 0x3F});
        m.put_wram(0, 0xCC75, {0xC2, uint8_t(row & 0xFC)});
        m.put_wram(0, kHeldId, {0x3F});
        m.map_game_bank(6);
        gbx::Result r = m.call(m.address("func_06_5429"));
        ASSERT_TRUE(r.ok) << r.failure;
        const int* o = offsets[row / 4][row & 3];
        EXPECT_EQ(m.wram(1, 0xDBCB, 5), (Bytes{0x40, 0, uint8_t(0x60 + o[1]), 0, uint8_t(0x30 + o[0])})) << row;
    }
}

// Only the record taken up is placed: a block freed since, another record
// made there, or one of its id once the block was found without it, is
// left as it is, and the id is forgotten. Through a link of 0 (the
// character's record cleared) nothing reaches the cartridge's registers.
TEST(CarriedObject, PlacesOnlyTheRecordTaken) {
    struct Case {
        const char* why;
        uint8_t page, enabled, id, kept;
        bool placed;
    } cases[] = {
        {"the record taken", 0xD9, 0x01, 0x33, 0x33, true},
        {"its block freed", 0xD9, 0x00, 0x00, 0x33, false},
        {"another record made there", 0xD9, 0x01, 0x12, 0x33, false},
        {"a record of its id, once found gone", 0xD9, 0x01, 0x33, 0xFF, false},
        {"a record of id 0, once found gone", 0xD9, 0x01, 0x00, 0xFF, false},
        {"its block still free, once found gone", 0xD9, 0x00, 0x00, 0xFF, false},
        {"kept across a room change (bits 1-0 3)", 0xD9, 0x03, 0x33, 0x33, true},
        {"a link of 0", 0x00, 0x00, 0x00, 0x33, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.set([](GBContext* x) { x->ram_enabled = 0; });
        m.put_wram(1, 0xD008, {1});
        m.put_wram(1, 0xD00B, {0x4A, 0x00, 0x43, 0x00, 0x0A}); // x + 7: each 0x?A would enable the RAM
        m.put_wram(1, 0xD018, {uint8_t(c.page ? 0x80 : 0x00), c.page});
        const uint16_t block = uint16_t(c.page << 8 | 0x80);
        const Bytes before = {0xAA, 0x00, 0xBB, 0x00, 0xCC, 0x00, 0xDD};
        if (c.page) {
            m.put_wram(1, block, {c.enabled, c.id});
            m.put_wram(1, uint16_t(block + 0x0A), before);
        }
        m.put_wram(0, 0xCC75, {0x83, 0x00});
        m.put_wram(0, kHeldId, {c.kept});
        m.map_game_bank(6);
        gbx::Result r = m.call(m.address("func_06_5429"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.translated()->ram_enabled, 0) << "no write reaches the cartridge's registers";
        if (c.page) {
            EXPECT_EQ(m.wram(1, uint16_t(block + 0x0A), 7),
                      c.placed ? (Bytes{0xAA, 0x4A, 0xBB, 0x4A, 0xCC, 0x0A, 0xDD}) : before);
        }
        EXPECT_EQ(m.wram(0, kHeldId, 1)[0], c.placed ? c.kept : 0xFF);
        EXPECT_EQ(m.wram(0, 0xCC75, 2), (Bytes{0x83, 0x00})) << "the character still carries";
        EXPECT_EQ(m.wram(1, 0xD019, 1)[0], c.page);
    }
}

// Once the block is found freed, a record made there afterwards is not
// taken for the one held, whatever its id: 0 is an id too.
TEST(CarriedObject, ForgetsTheRecordOnceItsBlockIsFreed) {
    for (uint8_t id : {uint8_t(0x00), uint8_t(0x33)}) {
        SCOPED_TRACE(int(id));
        Machine m;
        m.put_wram(1, 0xD008, {1});
        m.put_wram(1, 0xD00B, {0x4A, 0x00, 0x43, 0x00, 0x0A});
        m.put_wram(1, 0xD018, {0x80, 0xD9});
        m.put_wram(0, 0xCC75, {0x83, 0x00});
        m.put_wram(0, kHeldId, {0x33});
        m.map_game_bank(6);
        gbx::Result r = m.call(m.address("func_06_5429"));
        ASSERT_TRUE(r.ok) << r.failure;
        const Bytes before = {0xAA, 0x00, 0xBB, 0x00, 0xCC, 0x00, 0xDD};
        m.put_wram(1, 0xD980, {0x01, id});
        m.put_wram(1, 0xD98A, before);
        r = m.call(m.address("func_06_5429"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.wram(1, 0xD98A, 7), before);
    }
}

// A kind with bit 7 leaves the held record and the current record alone.
TEST(CarriedObject, KindBit7PlacesNothing) {
    Machine m;
    m.put_wram(1, 0xD00B, {0x40, 0, 0x60, 0, 0x30});
    m.put_wram(1, 0xD018, {0x80, 0xD9});
    m.put_wram(1, 0xD98B, {0x01, 0, 0x02, 0, 0x03});
    m.put_wram(0, 0xCC75, {0x83, 0x90});
    m.write(0xFFAC, {0x80, 0xD5});
    m.map_game_bank(6);
    gbx::Result r = m.call(m.address("func_06_5429"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.wram(1, 0xD98B, 5), (Bytes{0x01, 0, 0x02, 0, 0x03}));
    EXPECT_EQ(m.hram(0xFFAC), 0x80);
    EXPECT_EQ(m.hram(0xFFAD), 0xD5);
}

} // namespace
