// The helpers the handlers of the player-side records share: the first-frame
// set-up from the id's table row, damage taken, the knock-back handed to the
// controlled character, the step by direction, the effect object and the
// check of the record that made a companion.
#include "side_objects.h"

#include <utility>

namespace {

using namespace so;

struct SetUpCase {
    const char* what;
    const char* entry;
    uint8_t id;
    uint8_t flags, radius_y, radius_x, damage, health;
};

TEST(SetUp, CopiesTheIdsRowAndLoadsItsGraphics) {
    const SetUpCase cases[] = {
        {"id 0x1D, counting the state", "func_07_4974", 0x1D, 0x84, 6, 6, 0xF8, 0x7E},
        {"id 0x00", "func_07_497b", 0x00, 0x80, 1, 1, 0xFF, 0x03},
        {"id 0x1E, counting the state", "func_07_4974", 0x1E, 0x84, 9, 9, 0xF4, 0x7E},
        {"id 0x18, radii differ from nothing", "func_07_497b", 0x18, 0x13, 7, 7, 0xFC, 0x09},
        {"id 0x2B, the last row", "func_07_497b", 0x2B, 0x8F, 8, 8, 0xFC, 0x00},
        {"id 0x15", "func_07_497b", 0x15, 0x8D, 3, 3, 0xFF, 0x00},
    };
    for (const SetUpCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        // The id's appearance row: no graphics set, tile offset 0x40, attributes 0x0B.
        m.put_rom(0x3F, uint16_t(0x63A3 + 3 * k.id), {0x00, 0x40, 0x0B});
        m.watch("func_3f_4422");
        m.record(0xD9, k.id, 0, 1);
        m.field(0xD9, kLocal3C, {0x12});
        m.regs(0, 0, 0, 0xD9, 0x01, 0, 0);
        ASSERT_TRUE(m.run(k.entry));
        const bool counts = std::string(k.entry) == "func_07_4974";
        EXPECT_EQ(m.field(0xD9, kState), counts ? 1 : 0);
        EXPECT_EQ(m.field(0xD9, kEnabled), counts ? 3 : 1);
        EXPECT_EQ(m.wram(1, 0xD924, 6),
                  (std::vector<uint8_t>{k.flags, 0x00, k.radius_y, k.radius_x, k.damage, k.health}))
            << "collision flags, damage taken, radii, damage, health";
        EXPECT_EQ(m.field(0xD9, kLocal3A), k.damage);
        EXPECT_EQ(m.field(0xD9, kLocal3C), 0xFF);
        EXPECT_EQ(m.wram(1, 0xD91B, 3), (std::vector<uint8_t>{0x0B, 0x0B, 0x40}));
        const auto graphics = m.calls_of("func_3f_4422");
        ASSERT_EQ(graphics.size(), 1u);
        EXPECT_EQ(graphics[0].d, 0xD9);
        EXPECT_EQ(graphics[0].rom_bank, 0x3F);
        EXPECT_EQ(m.cpu().d, 0xD9);
        EXPECT_EQ(m.cpu().a, 0x07) << "the far call's A: the caller's bank";
        EXPECT_EQ(m.mapped_bank(), 7) << "the far call maps the bank back";
        EXPECT_EQ(m.shadow_bank(), 7);
    }
}

struct DamageCase {
    uint8_t health, taken, result;
    uint8_t health_out;
    bool carry, z;
};

TEST(DamageTaken, AddsToHealthAndReportsTheCollision) {
    const DamageCase cases[] = {
        {0x02, 0xFC, 0x00, 0xFE, true, true},   // below zero
        {0x04, 0xFC, 0x00, 0x00, false, true},  // exactly used up
        {0x7E, 0x00, 0x04, 0x7E, false, false}, // a collision without damage
        {0x7F, 0x01, 0x80, 0x80, true, false},  // wraps into the negative
        {0xF0, 0x20, 0x01, 0x10, false, false}, // back above zero
    };
    for (const DamageCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "health " << int(k.health) << " taken " << int(k.taken));
        Machine m;
        m.field(0xDA, kDamageTaken, {k.taken});
        m.field(0xDA, kHealth, {k.health, k.result});
        m.regs(0, 0, 0, 0xDA, 0x01, 0, 0);
        m.flags(false, false, false, true); // a carry in is not added
        ASSERT_TRUE(m.run("func_07_49b0"));
        EXPECT_EQ(m.field(0xDA, kHealth), k.health_out);
        EXPECT_EQ(m.field(0xDA, kDamageTaken), 0);
        EXPECT_EQ(m.cpu().f_c, k.carry);
        EXPECT_EQ(m.cpu().f_z, k.z);
        EXPECT_EQ(m.cpu().a, k.result);
        EXPECT_EQ(m.hl(), 0xDA2A);
    }
}

struct KnockbackCase {
    const char* what;
    uint8_t angle, counter, their_angle, their_counter;
    uint8_t their_angle_out, their_counter_out;
};

TEST(Knockback, IsHandedToTheControlledCharacter) {
    const KnockbackCase cases[] = {
        {"theirs is longer: only the angle", 0x0C, 0x08, 0x02, 0x10, 0x0C, 0x10},
        {"ours is longer", 0x14, 0x20, 0x02, 0x10, 0x14, 0x20},
        {"equal", 0x1F, 0x10, 0x02, 0x10, 0x1F, 0x10},
        {"none: nothing changes", 0x0C, 0x00, 0x02, 0x10, 0x02, 0x10},
    };
    for (const KnockbackCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.field(0xDC, kKnockbackAngle, {k.angle, k.counter});
        m.field(0xDC, kYFraction, {1, 2, 3, 4, 5, 6});
        m.field(0xDC, kDirection, {2});
        m.field(0xD0, kKnockbackAngle, {k.their_angle, k.their_counter});
        m.field(0xD0, 0x2E, std::vector<uint8_t>(12, 0x11)); // a row a step would add
        m.regs(0, 0, 0, 0xDC, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_4a0a"));
        EXPECT_EQ(m.wram(1, 0xD02C, 2), (std::vector<uint8_t>{k.their_angle_out, k.their_counter_out}));
        EXPECT_EQ(m.wram(1, 0xDC2C, 2), (std::vector<uint8_t>{k.angle, 0x00})) << "our angle is kept";
        EXPECT_EQ(m.wram(1, 0xDC0A, 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6})) << "nothing else moves";
        EXPECT_EQ(m.cpu().d, 0xDC);
    }
}

TEST(StepByDirection, AddsTheDirectionsRowWrapping) {
    const std::vector<uint8_t> table = {1, 2, 3, 4, 5, 6, 0x10, 0xF0, 0x80, 7, 8, 9};
    for (uint8_t direction = 0; direction < 4; ++direction) {
        SCOPED_TRACE(testing::Message() << "direction " << int(direction));
        Machine m;
        m.put_wram(0, 0xC700, table);
        m.field(0xD7, kDirection, {direction});
        m.field(0xD7, kYFraction, {0xAA, 0xF8, 0xBB, 0x05, 0xCC, 0x90});
        m.put_wram(0, 0xCC50, {0x20}); // height folded into y elsewhere: not here
        m.regs(0, 0, 0, 0xD7, 0x01, 0xC7, 0x00);
        ASSERT_TRUE(m.run("func_07_4a1e"));
        const uint8_t* row = &table[3 * direction];
        EXPECT_EQ(m.wram(1, 0xD70A, 6),
                  (std::vector<uint8_t>{0xAA, uint8_t(0xF8 + row[0]), 0xBB, uint8_t(0x05 + row[1]), 0xCC,
                                        uint8_t(0x90 + row[2])}));
        EXPECT_EQ(m.cpu().e, 0x0F);
        EXPECT_EQ(m.hl(), 0xC700 + 3 * direction + 2);
        EXPECT_EQ(m.cpu().d, 0xD7);
    }
}

struct LinkCase {
    const char* what;
    uint8_t own, linked;
    bool z, carry;
};

TEST(LinkedRecord, StillCarriesOurId) {
    const LinkCase cases[] = {
        {"maker unchanged", 0x05, 0x05, true, false},
        {"maker deleted", 0x05, 0x00, false, false},
        {"maker deleted, our id is 0", 0x00, 0x00, true, false},
        {"maker changed to a higher id", 0x02, 0x05, false, true},
    };
    for (const LinkCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0xD6, k.own, 1);
        m.field(0xD6, kRelated, {0x00, 0xD3});
        m.field(0xD3, kId, {k.linked});
        m.regs(0, 0x55, 0x66, 0xD6, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_4b6e"));
        EXPECT_EQ(m.cpu().f_z, k.z);
        EXPECT_EQ(m.cpu().f_c, k.carry);
        EXPECT_EQ(m.cpu().a, k.own);
        EXPECT_EQ(m.cpu().e, 0x01);
        EXPECT_EQ(m.hl(), 0xD301);
    }
}

TEST(EffectObject, IsId7AtTheRecordOrNothing) {
    for (bool free_record : {true, false}) {
        SCOPED_TRACE(free_record ? "a record free" : "none free");
        Machine m;
        if (!free_record)
            for (int page = 0xD2; page <= 0xDF; ++page) m.put_wram(1, uint16_t(page << 8 | 0x40), {1});
        m.set([](GBContext* c) { c->hram[kActiveClass - 0xFF80] = 0x00; });
        m.record(0xD8, 0x06, 2);
        m.field(0xD8, kY, {0x48, 0x00, 0x60, 0x00, 0xF4});
        m.regs(0, 0, 0, 0xD8, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_4b69"));
        EXPECT_EQ(m.cpu().f_z, free_record);
        if (free_record) {
            EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{1, 0x07, 0x00}));
            EXPECT_EQ(m.cpu().a, 0);
        } else {
            EXPECT_EQ(m.field(0xD2, 0x41), 0);
        }
    }
}

TEST(SetUp, RadiiAreTheHighAndLowNibble) {
    // Every row of the game's table has equal nibbles: a row of the test's.
    Machine m;
    m.put_at("object_d6_setup_table", {0x81, 0x3C, 0xF0, 0x05});
    m.record(0xD9, 0x00, 0, 1);
    m.regs(0, 0, 0, 0xD9, 0x01, 0, 0);
    ASSERT_TRUE(m.run("func_07_497b"));
    EXPECT_EQ(m.wram(1, 0xD924, 6), (std::vector<uint8_t>{0x81, 0x00, 0x03, 0x0C, 0xF0, 0x05}));
}

// The row of every id whose update handler does not delete it at once, as
// the game gives them; entered with carry set and damage pending, which the
// set-up neither adds in nor clears.
TEST(SetUp, EveryLiveIdsRow) {
    struct Row {
        uint8_t id, flags, radii, damage, health;
    } rows[] = {
        {0x00, 0x80, 0x11, 0xFF, 0x03}, {0x02, 0x8A, 0x55, 0xFF, 0x00}, {0x03, 0x17, 0x44, 0xFC, 0x00},
        {0x05, 0x84, 0x00, 0xFE, 0x7E}, {0x06, 0x95, 0x66, 0xFE, 0x00}, {0x07, 0x8C, 0x00, 0xFF, 0x7E},
        {0x08, 0x12, 0x00, 0x00, 0x00}, {0x0C, 0x87, 0x55, 0xFB, 0x00}, {0x0D, 0x17, 0x00, 0xFC, 0x00},
        {0x13, 0x12, 0x00, 0x00, 0x00}, {0x15, 0x8D, 0x33, 0xFF, 0x00}, {0x16, 0x14, 0x00, 0xFD, 0x00},
        {0x1A, 0x12, 0x00, 0x00, 0x00}, {0x1D, 0x84, 0x66, 0xF8, 0x7E}, {0x1E, 0x84, 0x99, 0xF4, 0x7E},
        {0x20, 0x9B, 0x44, 0xFE, 0x00}, {0x21, 0x9C, 0x44, 0xFE, 0x00}, {0x22, 0x9D, 0x44, 0xFF, 0x00},
        {0x23, 0x9E, 0x44, 0xFF, 0x00}, {0x24, 0x9A, 0x44, 0xFE, 0x00}, {0x27, 0x99, 0x22, 0xFE, 0x00},
        {0x28, 0x99, 0xAA, 0xFC, 0x00}, {0x29, 0x98, 0x66, 0xFC, 0x7E}, {0x2A, 0x99, 0x66, 0xFC, 0x00},
        {0x2B, 0x8F, 0x88, 0xFC, 0x00},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "id " << std::hex << int(r.id));
        Machine m;
        m.write(0xCC07, {0x5C, 0x01});  // id 3's set held: its load would wait a frame while the LCD shows
        m.record(0xD9, r.id, 0, 1);
        m.field(0xD9, kDamageTaken, {0x05});
        m.regs(0, 0, 0, 0xD9, 0x01, 0, 0);
        m.flags(false, false, false, true);
        ASSERT_TRUE(m.run("func_07_497b"));
        EXPECT_EQ(m.wram(1, 0xD924, 6),
                  (std::vector<uint8_t>{r.flags, 0x05, uint8_t(r.radii >> 4), uint8_t(r.radii & 0x0F), r.damage,
                                        r.health}));
        EXPECT_EQ(m.field(0xD9, kLocal3A), r.damage);
    }
}

// The rows of the ids the update pass deletes before any set-up runs: no
// routine reads them, so they are read here from the image, as the game
// has them.
TEST(SetUp, RowsOfTheIdsDeletedAtOnce) {
    using Row = std::vector<uint8_t>;
    const Row plain = {0x12, 0x00, 0x00, 0x00};
    const std::pair<uint8_t, Row> rows[] = {
        {0x01, {0x01, 0x00, 0x00, 0x00}}, {0x04, {0x92, 0x44, 0xFC, 0x00}}, {0x09, plain},
        {0x0A, {0x92, 0x66, 0xFE, 0x7E}}, {0x0B, {0x12, 0x00, 0x00, 0x7E}}, {0x0E, plain}, {0x0F, plain},
        {0x10, plain}, {0x11, plain}, {0x12, plain}, {0x14, plain}, {0x17, plain}, {0x19, plain},
        {0x1B, plain}, {0x1C, plain}, {0x1F, plain}, {0x25, {0x92, 0x00, 0x00, 0x00}},
        {0x26, {0x92, 0x00, 0x00, 0x00}},
    };
    Machine m;
    m.map_rom_bank(7);
    for (const auto& [id, row] : rows)
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(m.read(uint16_t(0x6351 + 4 * id + i)), row[i]) << "id " << std::hex << int(id) << " byte " << i;
}

// Words of the bank's tables that no record in play reads, as the game has
// them: the push tiles and the tile passage of the room types without
// entries of their own (the empty list 4C37, the header 4C7D whose five
// offsets all reach the empty list 4C82), and the lying state of ids 0x20,
// 0x22 and 0x24, which never lie: it names their state-3 routines.
TEST(Tables, WordsNoRecordInPlayReads) {
    const std::pair<uint16_t, uint16_t> words[] = {
        {0x4C23, 0x4C37}, {0x4C25, 0x4C37}, {0x4C27, 0x4C37}, {0x4C29, 0x4C37}, {0x4C2B, 0x4C2F}, {0x4C2D, 0x4C37},
        {0x4C38, 0x4C44}, {0x4C3A, 0x4C7D}, {0x4C3C, 0x4C7D}, {0x4C3E, 0x4C7D}, {0x4C40, 0x4C83}, {0x4C42, 0x4C7D},
        {0x4ED3, 0x4E8B}, {0x4ED5, 0x4EDD}, {0x4ED7, 0x4EBE}, {0x4ED9, 0x4F36}, {0x4EDB, 0x4EBE},
    };
    Machine m;
    m.map_rom_bank(7);
    for (const auto& [at, word] : words)
        EXPECT_EQ(m.read(at) | m.read(uint16_t(at + 1)) << 8, word) << std::hex << at;
    EXPECT_EQ(m.read(0x4C37), 0x00) << "the empty push-tile list";
    for (uint16_t at = 0x4C7D; at < 0x4C82; at++)
        EXPECT_EQ(at + m.read(at), 0x4C82) << std::hex << at;
    EXPECT_EQ(m.read(0x4C82), 0x00) << "the empty passage list";
}

} // namespace
