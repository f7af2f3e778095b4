// Id 0x6B's makers of one room item (sub-ids 0x0F, 0x18, 0x19, 0x1A, 0x1F,
// 0x20, 0x22), entered through the sub-id table.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

const std::vector<uint8_t> kList2 = {0x0F, 0x12, 0x1D, 0x39, 0x3C, 0x3D, 0x23, 0x22};

// The random generator's next number, as func_041a makes it, from FF94/95.
uint8_t next_random(uint8_t low, uint8_t high) {
    uint16_t state = uint16_t(high << 8 | low);
    uint8_t h = uint8_t((3 * state) >> 8);
    return uint8_t(h + low);
}

// One frame as the $40 loop enters it: B = the bank, A = L = the handler's
// low byte.
void loop_frame(Machine& m) {
    m.regs(0xEE, 0x09, 0x00, kPage, 0x40, 0xD3, 0xEE);
    gbx::Result r = m.call(m.address("func_09_60ee"));
    EXPECT_TRUE(r.ok) << r.failure;
}

void put_list2(Machine& m) {
    std::vector<uint8_t> words;
    for (int list = 0; list < 5; list++) // the other lists hold zeros
        words.insert(words.end(), {uint8_t(list == 2 ? 0xCB : 0xE0), 0x47});
    m.put_rom(0x3F, 0x47B1, words);
    m.put_rom(0x3F, 0x47CB, kList2);
    m.put_rom(0x3F, 0x47E0, std::vector<uint8_t>(8, 0x00));
}

TEST(ItemMakers, EachMakesItsItemOnce) {
    struct Case {
        uint8_t sub, flags;
        std::vector<uint8_t> made; // sub_id, param; empty: nothing
    } cases[] = {
        {0x0F, 0x00, {0x4A, 0x00}}, {0x0F, 0x20, {}},
        {0x19, 0xDF, {0x34, 0x04}}, {0x19, 0x20, {}},
        {0x1A, 0x00, {0x34, 0x05}}, {0x1A, 0x20, {}},
        {0x1F, 0x00, {0x34, 0x04}}, {0x1F, 0x20, {}},
        {0x20, 0x00, {0x19, 0x00}}, {0x20, 0x20, {}},
        {0x22, 0x40, {0x52, 0x00}}, {0x22, 0x60, {}}, {0x22, 0x00, {}}, {0x22, 0x20, {}},
        {0x22, 0xBF, {}},
        {0x18, 0x20, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub) * 256 + k.flags);
        Machine m;
        m.room_flag_byte(k.flags);
        m.set_field(kId, {0x6B, k.sub});
        m.set_field(kY, {0x1C, 0x00, 0x70, 0x00, 0xF8});
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
        if (k.made.empty()) {
            EXPECT_TRUE(m.empty(0xD240));
        } else {
            EXPECT_EQ(m.wram(1, 0xD240, 4),
                      (std::vector<uint8_t>{0x01, 0x60, k.made[0], k.made[1]}));
            EXPECT_EQ(m.field_of(0xD240, kY), 0x1C);
            EXPECT_EQ(m.field_of(0xD240, kX), 0x70);
            EXPECT_EQ(m.field_of(0xD240, kZ), 0xF8);
        }
    }
}

// Sub-id 0x18: one of list 2 by the next random number, as local_38 with
// bit 6 set; with no record free it stays and draws again.
TEST(ItemMakers, RandomItemRetriesWithANewDraw) {
    const uint8_t seeds[][2] = {{0x00, 0x00}, {0x13, 0x57}, {0xFE, 0x81}, {0x7A, 0x3C}};
    for (const auto& seed : seeds) {
        SCOPED_TRACE(int(seed[0]) * 256 + seed[1]);
        Machine m;
        put_list2(m);
        m.room_flag_byte(0x00);
        m.write(0xFF94, {seed[0], seed[1]});
        m.fill_records();
        m.set_field(kId, {0x6B, 0x18});
        m.set_field(kY, {0x68, 0x00, 0x18});
        m.frame("func_09_60ee");
        EXPECT_FALSE(m.deleted());
        uint8_t first = next_random(seed[0], seed[1]);
        EXPECT_EQ(m.hram(0xFF94), first);

        m.ram(0xDE40, std::vector<uint8_t>(0x40, 0));
        uint8_t low = m.hram(0xFF94), high = m.hram(0xFF95);
        uint8_t second = next_random(low, high);
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.wram(1, 0xDE40, 4), (std::vector<uint8_t>{0x01, 0x60, 0x2D, 0x03}));
        EXPECT_EQ(m.field_of(0xDE40, kLocal38), kList2[second & 7] | 0x40);
        EXPECT_EQ(m.field_of(0xDE40, kY), 0x68);
        EXPECT_EQ(m.field_of(0xDE40, kX), 0x18);
    }
}

// Sub-id 0x21: its item (0x47) moves with velocity 6 and gets a class-C0
// partner, id 0x17, linked to it; every failure on the way just ends it.
// Variant 2 has no bit of B (0x09); a z of 0xE0 is the high byte of the
// record that is not made.
TEST(ItemMakers, ItemWithItsPartner) {
    struct Case {
        const char* what;
        uint8_t variant, flags;
        bool no_record, no_partner;
        bool item, partner;
    } cases[] = {
        {"made", 0, 0x00, false, false, true, true},
        {"other variant", 2, 0x00, false, false, false, false},
        {"variant 1", 1, 0xDF, false, false, false, false},
        {"taken", 0, 0x20, false, false, false, false},
        {"no record", 0, 0x00, true, false, false, false},
        {"no partner", 0, 0x00, false, true, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.room_flag_byte(k.flags);
        m.ram(0xCC4E, {k.variant});
        if (k.no_record) m.fill_records();
        if (k.no_partner)
            for (int page = 0xD0; page <= 0xDF; page++)
                m.ram(uint16_t(page << 8 | 0xC0), {0x01, 0x55});
        m.ram(0xC0C0, std::vector<uint8_t>(0x40, 0x66)); // what E0C0, past the last page, echoes
        m.ram(0xD00B, {0x80, 0x00, 0x80});
        m.set_field(kId, {0x6B, 0x21});
        m.set_field(kY, {0x1C, 0x00, 0x70, 0x00, 0xE0});
        loop_frame(m);
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.wram(0, 0xC0C0, 0x40), std::vector<uint8_t>(0x40, 0x66));
        EXPECT_EQ(m.wram(1, 0xD00B, 3), (std::vector<uint8_t>{0x80, 0x00, 0x80})) << "the player stays";
        EXPECT_EQ(m.byte(0xCC6B), 0x00);
        if (!k.item) {
            if (!k.no_record) {
                EXPECT_TRUE(m.empty(0xD240));
            }
        } else {
            EXPECT_EQ(m.wram(1, 0xD240, 4), (std::vector<uint8_t>{0x01, 0x60, 0x47, 0x00}));
            EXPECT_EQ(m.wram(1, 0xD24B, 5), (std::vector<uint8_t>{0x1C, 0x00, 0x70, 0x00, 0xE0}));
            EXPECT_EQ(m.wram(1, 0xD250, 2), (std::vector<uint8_t>{0x06, 0x06}));
        }
        if (k.partner) {
            std::vector<uint8_t> want(0x40, 0);
            want[0x00] = 0x01;
            want[0x01] = 0x17;
            want[0x16] = 0x40;
            want[0x17] = 0xD2;
            EXPECT_EQ(m.wram(1, 0xD0C0, 0x40), want);
        } else if (!k.no_partner) {
            EXPECT_TRUE(m.empty(0xD0C0));
        } else {
            EXPECT_EQ(m.field_of(0xD0C0, 0x16), 0x00);
        }
    }
}

} // namespace
