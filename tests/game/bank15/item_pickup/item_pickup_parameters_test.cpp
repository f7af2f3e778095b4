// The item pickup's set-up row: an item id (and for some items its variant
// by param) spread over the item object's record, reached by the far call
// the object's own set-up makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/gb_context.h"
#include "bank15_image.h"

namespace {

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD340;
constexpr uint16_t kTable = 0x5129;

enum Field : uint8_t {
    kId = 0x01, kSubId = 0x02, kParam = 0x03,
    kLocal30 = 0x30, kLocal31, kLocal32, kLocal33, kLocal34, kLocal35, kLocal36,
};

struct Item : gbx::Machine {
    Item(uint8_t id, uint8_t param) : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_game_bank(0x09);
        put_wram(1, kRecord, {0x01, 0x60, id, param});
        put_wram(1, uint16_t(kRecord + kLocal30), std::vector<uint8_t>(8, 0xEE));
    }
    uint8_t field(Field f) const { return wram(1, uint16_t(kRecord + f), 1)[0]; }
    // As the item object's set-up calls it: far call with E = the bank.
    void set_up() {
        regs(0x5A, 0x5B, 0x5C, kPage, 0x15, 0x46, 0x3F);
        gbx::Result r = call(0x008A);
        ASSERT_TRUE(r.ok) << r.failure;
    }
};

TEST(ItemPickupParameters, SpreadsTheRowOverTheRecord) {
    struct Case {
        const char* what;
        uint8_t id, param;
        uint16_t at;                   // rows a test brings (0: none)
        std::vector<uint8_t> rows;
        uint8_t kind, style, mark, parameter, text, sub_id;
    } cases[] = {
        {"a plain row, param ignored", 0x00, 0x03, 0, {}, 0, 0, 0, 0x00, 0xFF, 0x00},
        {"a direct row, param ignored", 0x0E, 0x05, 0, {}, 0, 2, 8, 0x0C, 0x3B, 0x23},
        {"kind 3 with the mark", 0x08, 0x00, 0, {}, 3, 0, 8, 0x00, 0x30, 0x18},
        {"kind 5, style 2", 0x45, 0x00, 0, {}, 5, 2, 8, 0x00, 0x40, 0x57},
        {"style 4", 0x60, 0x00, 0, {}, 0, 4, 8, 0x00, 0x72, 0x57},
        {"no mark", 0x37, 0x00, 0, {}, 0, 2, 0, 0x0B, 0x6B, 0x2F},
        {"variant 2 of item 1", 0x01, 0x02, 0, {}, 0, 2, 8, 0x03, 0x21, 0x15},
        {"variant 0 of item 1", 0x01, 0x00, 0, {}, 0, 2, 8, 0x01, 0x1F, 0x13},
        {"the last variant of item 0x41", 0x41, 0x0B, 0, {}, 0, 2, 8, 0x0B, 0x65, 0x7B},
        {"kind 6 with the mark and no style", 0x32, 0x02, 0x5425, {0x68, 0x07, 0x50, 0x44},
         6, 0, 8, 0x07, 0x50, 0x44},
        {"all of byte 0's bits", 0x32, 0x01, 0x5421, {0x7F, 0xFE, 0x01, 0x80}, 7, 7, 8, 0xFE, 0x01, 0x80},
        // A variant row naming another list is followed again, by the same param.
        {"a list of lists", 0x19, 0x01, 0, {}, 1, 5, 8, 0x22, 0x33, 0x44},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Item m(k.id, k.param);
        if (k.id == 0x19) {
            // the list's first row at 52B9; the row it names at 7C00 + 4
            m.put_rom(0x15, 0x52B9, {0x80, 0x00, 0x7C, 0x00});
            m.put_rom(0x15, 0x7C04, {0x1D, 0x22, 0x33, 0x44});
        } else if (k.at) {
            m.put_rom(0x15, k.at, k.rows);
        }
        m.set_up();
        EXPECT_EQ(m.field(kLocal30), k.id);
        EXPECT_EQ(m.field(kLocal31), k.kind);
        EXPECT_EQ(m.field(kLocal32), k.style);
        EXPECT_EQ(m.field(kLocal33), k.mark);
        EXPECT_EQ(m.field(kLocal34), k.parameter);
        EXPECT_EQ(m.field(kLocal35), k.text);
        EXPECT_EQ(m.field(kSubId), k.sub_id);
        EXPECT_EQ(m.field(kParam), k.param);
        EXPECT_EQ(m.field(kId), 0x60);
        EXPECT_EQ(m.field(kLocal36), 0xEE);
        EXPECT_EQ(m.mapped_bank(), 0x09);
    }
}

// The rows the game gives, as presentation, style, mark, parameter, text
// and sub_id: every direct row that is not plain, and the variants of
// items 0x01 and 0x41 (0x41's twelve follow a formula).
TEST(ItemPickupParameters, TheGameRows) {
    struct Row {
        uint8_t id, param, kind, style, mark, parameter, text, sub_id;
    };
    std::vector<Row> rows = {
        {0x08, 0, 3, 0, 8, 0x00, 0x30, 0x18}, {0x0E, 0, 0, 2, 8, 0x0C, 0x3B, 0x23},
        {0x15, 0, 0, 2, 8, 0x00, 0x25, 0x1B}, {0x16, 0, 3, 0, 8, 0x00, 0x26, 0x19},
        {0x2E, 0, 0, 2, 0, 0x00, 0x31, 0x31}, {0x36, 0, 0, 2, 0, 0x00, 0x33, 0x47},
        {0x37, 0, 0, 2, 0, 0x0B, 0x6B, 0x2F}, {0x43, 0, 0, 1, 8, 0x00, 0x43, 0x45},
        {0x44, 0, 0, 1, 8, 0x00, 0x44, 0x46}, {0x45, 0, 5, 2, 8, 0x00, 0x40, 0x57},
        {0x47, 0, 0, 2, 8, 0x00, 0x66, 0x54}, {0x48, 0, 0, 1, 8, 0x01, 0x67, 0x55},
        {0x49, 0, 0, 2, 8, 0x00, 0x3C, 0x56}, {0x4C, 0, 0, 2, 8, 0x00, 0x47, 0x36},
        {0x4E, 0, 3, 0, 8, 0x00, 0x48, 0x38}, {0x4F, 0, 3, 0, 8, 0x00, 0x49, 0x39},
        {0x50, 0, 3, 0, 8, 0x00, 0x3F, 0x59}, {0x51, 0, 3, 0, 8, 0x00, 0x3E, 0x58},
        {0x52, 0, 0, 2, 8, 0x00, 0x3D, 0x5A}, {0x54, 0, 3, 0, 8, 0x00, 0x70, 0x26},
        {0x60, 0, 0, 4, 8, 0x00, 0x72, 0x57}, {0x61, 0, 0, 2, 0, 0x00, 0x6E, 0x05},
        {0x62, 0, 0, 2, 0, 0x00, 0x46, 0x20},
        {0x01, 0, 0, 2, 8, 0x01, 0x1F, 0x13}, {0x01, 1, 0, 2, 8, 0x02, 0x20, 0x14},
        {0x01, 2, 0, 2, 8, 0x03, 0x21, 0x15},
    };
    for (uint8_t n = 0; n < 12; n++)
        rows.push_back({0x41, n, 0, 2, 8, n, uint8_t(0x5A + n), uint8_t(0x70 + n)});
    for (const Row& k : rows) {
        SCOPED_TRACE(testing::Message() << "item " << int(k.id) << " variant " << int(k.param));
        Item m(k.id, k.param);
        m.set_up();
        EXPECT_EQ(m.field(kLocal31), k.kind);
        EXPECT_EQ(m.field(kLocal32), k.style);
        EXPECT_EQ(m.field(kLocal33), k.mark);
        EXPECT_EQ(m.field(kLocal34), k.parameter);
        EXPECT_EQ(m.field(kLocal35), k.text);
        EXPECT_EQ(m.field(kSubId), k.sub_id);
    }
}

// Item 0x40's row names no variant list (0000): whatever its param, the
// item takes the plain row, and its id and param stay.
TEST(ItemPickupParameters, ItemFortyTakesThePlainRow) {
    for (uint8_t param : {0x00, 0x01, 0x05, 0x80, 0xFF}) {
        SCOPED_TRACE(int(param));
        Item m(0x40, param);
        m.set_up();
        EXPECT_EQ(m.field(kLocal30), 0x40);
        EXPECT_EQ(m.field(kLocal31), 0);
        EXPECT_EQ(m.field(kLocal32), 0);
        EXPECT_EQ(m.field(kLocal33), 0);
        EXPECT_EQ(m.field(kLocal34), 0x00);
        EXPECT_EQ(m.field(kLocal35), 0xFF);
        EXPECT_EQ(m.field(kSubId), 0x00);
        EXPECT_EQ(m.field(kParam), param);
        EXPECT_EQ(m.field(kLocal36), 0xEE);
        EXPECT_EQ(m.mapped_bank(), 0x09);
    }
}

// The table's shape: the fifty plain rows, the variant lists in the order they
// lie, item 0x40's row naming 0000.
TEST(ItemPickupParameters, TableShape) {
    Item m(0, 0);
    m.map_game_bank(0x15);
    std::vector<int> plain;
    std::vector<uint16_t> lists;
    for (int id = 0; id <= 0x62; id++) {
        uint16_t at = uint16_t(kTable + 4 * id);
        uint8_t b0 = m.read(at), b1 = m.read(uint16_t(at + 1)), b2 = m.read(uint16_t(at + 2));
        uint8_t b3 = m.read(uint16_t(at + 3));
        if (b0 == 0 && b1 == 0 && b2 == 0xFF && b3 == 0) plain.push_back(id);
        if (b0 & 0x80) {
            EXPECT_EQ(b0, 0x80) << id;
            EXPECT_EQ(b3, 0x00) << id;
            if (id != 0x40) lists.push_back(uint16_t(b2 << 8 | b1));
            else EXPECT_EQ(b2 << 8 | b1, 0) << "item 0x40";
        }
    }
    std::vector<int> expected_plain = {0x00, 0x02, 0x04, 0x09, 0x0A, 0x0B, 0x0F, 0x10, 0x11, 0x12,
                                       0x14, 0x18, 0x29, 0x2F, 0x35, 0x46, 0x4B, 0x53};
    for (int id = 0x1A; id <= 0x1F; id++) expected_plain.push_back(id);
    for (int id = 0x21; id <= 0x27; id++) expected_plain.push_back(id);
    for (int id = 0x38; id <= 0x3F; id++) expected_plain.push_back(id);
    for (int id = 0x55; id <= 0x5F; id++) expected_plain.push_back(id);
    std::sort(expected_plain.begin(), expected_plain.end());
    EXPECT_EQ(plain, expected_plain);
    // Each item's list and its length: the lists lie end to end.
    const std::vector<std::pair<uint8_t, int>> order = {
        {0x19, 2}, {0x01, 3}, {0x03, 4}, {0x05, 6}, {0x06, 2}, {0x07, 7}, {0x0C, 2},
        {0x0D, 2}, {0x13, 2}, {0x17, 3}, {0x20, 1}, {0x34, 6}, {0x28, 14}, {0x2B, 3},
        {0x2A, 3}, {0x2C, 5}, {0x2D, 17}, {0x30, 4}, {0x31, 4}, {0x32, 3}, {0x33, 3},
        {0x41, 12}, {0x42, 2}, {0x4A, 3}, {0x4D, 2}};
    EXPECT_EQ(lists.size(), order.size());
    uint16_t list = 0x52B5;
    for (const auto& [item, length] : order) {
        uint16_t at = uint16_t(kTable + 4 * item);
        EXPECT_EQ(uint16_t(m.read(uint16_t(at + 2)) << 8 | m.read(uint16_t(at + 1))), list)
            << "item " << int(item);
        list = uint16_t(list + 4 * length);
    }
    EXPECT_EQ(list, 0x5481);
}

} // namespace
