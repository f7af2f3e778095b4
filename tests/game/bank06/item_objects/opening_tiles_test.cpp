// The opening and sign tiles: the A-button gate and the wall-contact test,
// the fixed texts from the sides, the reveal with its object from the room's
// record or the override, and the sign texts by map group, room and cell.
#include "item_objects.h"

namespace {

using iob::Bytes;

constexpr uint16_t kDirection = 0xD008, kContact = 0xD033, kPressed = 0xCC46, kMapGroup = 0xCC49,
                   kRoomIndex = 0xCC4C, kSuppress = 0xCCBB, kRevealed = 0xCCBC, kOverride = 0xCCBD,
                   kItemsDisabled = 0xCCEA, kFreeze = 0xCCA4, kInteraction = 0xCBCA, kRoomFlags = 0xC700,
                   kRecord = 0xD040;
constexpr uint8_t kCell = 0x37;

class Machine : public iob::Machine {
public:
    // Facing `direction` with contact bits `contact`, A newly pressed.
    Machine(uint8_t direction = 0, uint8_t contact = 0xC0) {
        ram(kDirection, {direction});
        ram(kContact, {contact});
        ram(kPressed, {0x01});
        ram(kRoomIndex, {0x21});
        watch("func_184b");
        watch("func_3a52");
        // Group 0's room records: room 0x21 names sub_id 0x12, param 0x34;
        // room 0x20 no object.
        put_rom(0x15, 0x4F6C, {0x80, 0x7E});
        put_rom(0x15, 0x7E80, {0x11, 0x20, 0x00, 0x66, 0x30, 0x21, 0x12, 0x34, 0xFF});
    }
    // Runs the kind with the cell in C and in hram_temp + 3, and the tile's
    // action byte in B as func_06_4000 leaves it.
    void act(const char* kind) {
        set([](GBContext* x) { x->b = 0x04; x->c = kCell; });
        write(0xFF8D, {kCell});
        run(kind, 0xD0);
    }
    bool carry() const { return translated()->f_c != 0; }
    std::vector<uint16_t> texts() const {
        std::vector<uint16_t> out;
        for (const gbx::Call& c : calls_of("func_184b")) out.push_back(uint16_t(c.b << 8 | c.c));
        return out;
    }
};

// Both tiles act only on a new press of A while pressed against the wall on
// the facing side; from below they act, from the other sides they open
// their fixed text each time.
TEST(OpeningTiles, GateAndContact) {
    struct Case {
        const char* what;
        uint8_t pressed, direction, contact;
        bool acts, up;
    } cases[] = {
        {"up", 0x01, 0, 0xC0, true, true},
        {"up, other bits too", 0x03, 0, 0xFF, true, true},
        {"right", 0x01, 1, 0x03, true, false},
        {"down", 0x01, 2, 0x30, true, false},
        {"left", 0x01, 3, 0x0C, true, false},
        {"no new press", 0x02, 0, 0xC0, false, false},
        {"one bit of the side", 0x01, 0, 0x80, false, false},
        {"the other bit", 0x01, 0, 0x40, false, false},
        {"against another side", 0x01, 1, 0xC0, false, false},
        {"left, right's bits", 0x01, 3, 0x03, false, false},
    };
    for (const char* kind : {"func_06_402d", "func_06_40b4"}) {
        const bool sign = std::string(kind) == "func_06_40b4";
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << kind << " " << k.what);
            Machine m(k.direction, k.contact);
            m.ram(kPressed, {k.pressed});
            m.act(kind);
            EXPECT_EQ(m.carry(), k.acts);
            if (!k.acts) {
                EXPECT_EQ(m.translated()->a, 0x00);
                // The end leaves the page and the cell to the walking state.
                EXPECT_EQ(m.translated()->b, 0x04);
                EXPECT_EQ(m.translated()->c, kCell);
                EXPECT_EQ(m.translated()->d, 0xD0);
                EXPECT_EQ(m.translated()->e, 0x01);
                EXPECT_NE(m.translated()->f_z, 0);
                EXPECT_TRUE(m.texts().empty());
                EXPECT_TRUE(m.calls_of("func_3a52").empty());
                continue;
            }
            if (!k.up) {
                EXPECT_EQ(m.texts(), std::vector<uint16_t>{uint16_t(sign ? 0x510E : 0x510D)});
                EXPECT_TRUE(m.calls_of("func_3a52").empty());
            } else if (sign) {
                EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x0901}) << "no sign at this cell";
            } else {
                EXPECT_TRUE(m.texts().empty());
                EXPECT_EQ(m.calls_of("func_3a52").size(), 1u);
            }
        }
    }
}

// The wall-contact test alone: Z only facing up, never a carry.
TEST(OpeningTiles, WallContact) {
    for (uint8_t direction = 0; direction < 4; direction++) {
        SCOPED_TRACE(int(direction));
        Machine m(direction, Bytes{0xC0, 0x03, 0x30, 0x0C}[direction]);
        m.set([](GBContext* x) { x->c = 0x5A; x->f_c = 1; });
        m.run("func_06_40f6", 0xD0);
        EXPECT_EQ(m.translated()->f_z != 0, direction == 0);
        EXPECT_EQ(m.carry(), false);
        EXPECT_EQ(m.translated()->c, 0x5A);
    }
}

// The reveal by items_disabled, suppression, the cell revealed last and the
// override: the tile, the sound, the object and the room's flag bit 5.
TEST(OpeningTiles, Reveal) {
    struct Case {
        const char* what;
        uint8_t disabled, suppress, revealed, override_id, override_param, room;
        bool opens, carry, cleared, object;
        uint8_t sub_id, param;
    } cases[] = {
        {"the room's record", 0, 0, 0x00, 0x00, 0x00, 0x21, true, true, true, true, 0x12, 0x34},
        {"the override", 0, 0, 0x44, 0x22, 0x05, 0x21, true, true, true, true, 0x22, 0x05},
        {"no record", 0, 0, 0x00, 0x00, 0x99, 0x40, true, true, true, true, 0x28, 0x00},
        {"a record of no object", 0, 0, 0x00, 0x00, 0x00, 0x20, true, true, true, false, 0, 0},
        {"suppressed", 0, 1, 0x00, 0x22, 0x05, 0x21, true, true, false, false, 0, 0},
        {"items disabled, first", 1, 0, 0x00, 0x22, 0x05, 0x21, true, false, false, false, 0, 0},
        {"items disabled, later", 1, 0, 0x44, 0x22, 0x05, 0x21, false, false, false, false, 0, 0},
        {"items disabled, suppressed", 1, 1, 0x44, 0x22, 0x05, 0x21, true, false, false, false, 0, 0},
        // Any bit of each flag counts, and any cell revealed: bit 3 and cell
        // 0x48, whose low bits are clear.
        {"items disabled (bit 3), first", 0x08, 0, 0x00, 0x22, 0x05, 0x21, true, false, false, false, 0, 0},
        {"items disabled (bit 3), later", 0x08, 0, 0x48, 0x22, 0x05, 0x21, false, false, false, false, 0, 0},
        {"items disabled, suppressed (bit 3)", 1, 0x08, 0x48, 0x22, 0x05, 0x21, true, false, false, false, 0, 0},
        {"suppressed (bit 3)", 0, 0x08, 0x00, 0x22, 0x05, 0x21, true, true, false, false, 0, 0},
        {"the override 0x41", 0, 0, 0x00, 0x41, 0x05, 0x21, true, true, true, true, 0x41, 0x05},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(kItemsDisabled, {k.disabled});
        m.ram(kSuppress, {k.suppress, k.revealed, k.override_id, k.override_param});
        m.ram(kRoomIndex, {k.room});
        m.ram(uint16_t(kRoomFlags + k.room), {0x81});
        m.ram(kRecord, Bytes(0x80, 0x5A));
        m.act("func_06_402d");
        EXPECT_EQ(m.carry(), k.carry);
        EXPECT_EQ(m.byte(kRevealed), k.opens ? kCell : k.revealed);
        const auto changes = m.calls_of("func_3a52");
        ASSERT_EQ(changes.size(), k.opens ? 1u : 0u);
        if (k.opens) {
            EXPECT_EQ(changes[0].a, 0xF0);
            EXPECT_EQ(changes[0].c, kCell);
        }
        EXPECT_EQ(m.sounds(), k.opens ? Bytes{0x6C} : Bytes{});
        EXPECT_EQ(m.byte(uint16_t(kRoomFlags + k.room)), k.cleared ? 0xA1 : 0x81);
        EXPECT_EQ(m.ram_bytes(kOverride, 2), (k.cleared ? Bytes{0x00, 0x00} : Bytes{k.override_id, k.override_param}));
        Bytes record(0x40, k.cleared ? 0x00 : 0x5A);
        if (k.object) {
            record[0x00] = 0x81;
            record[0x01] = 0x60;
            record[0x02] = k.sub_id;
            record[0x03] = k.param;
            record[0x0B] = 0x30;
            record[0x0D] = 0x78;
        }
        EXPECT_EQ(m.ram_bytes(kRecord, 0x40), record);
        EXPECT_EQ(m.ram_bytes(kRecord + 0x40, 0x40), Bytes(0x40, 0x5A)) << "the next record stays";
        EXPECT_EQ(m.byte(kFreeze), k.object ? 0x83 : 0x00);
        EXPECT_EQ(m.byte(kInteraction), k.object ? 0x83 : 0x00);
        EXPECT_TRUE(m.texts().empty());
    }
}

// Every sign of every list by its group, and each list's end: a record of
// the list after it is not found.
TEST(OpeningTiles, EverySign) {
    const std::vector<std::vector<Bytes>> lists = {
        {{0x43, 0xD9, 0x00}, {0x52, 0x4D, 0x01}, {0x17, 0x0B, 0x03}, {0x53, 0x1F, 0x04}, {0x27, 0x97, 0x05},
         {0x45, 0x73, 0x0A}, {0x27, 0xFC, 0x0B}, {0x28, 0x35, 0x0C}, {0x45, 0x7F, 0x0D}, {0x13, 0xB4, 0x0E},
         {0x55, 0x82, 0x0F}, {0x17, 0x82, 0x10}, {0x26, 0x9B, 0x11}, {0x41, 0x63, 0x12}, {0x22, 0x7B, 0x13},
         {0x34, 0x54, 0x14}, {0x56, 0xD7, 0x15}, {0x12, 0xC4, 0x16}, {0x23, 0x2C, 0x17}, {0x38, 0xBB, 0x18},
         {0x27, 0x55, 0x19}, {0x25, 0xF4, 0x1A}, {0x23, 0xB9, 0x1B}, {0x33, 0xF6, 0x1D}, {0x23, 0x68, 0x1E}},
        {{0x27, 0x45, 0x07}, {0x42, 0x59, 0x08}, {0x46, 0x14, 0x09}},
        {{0x17, 0x04, 0x02}},
        {{0x82, 0x12, 0x1C}},
    };
    const uint8_t group_of_list[] = {0, 1, 2, 5};
    for (size_t l = 0; l < lists.size(); l++) {
        std::vector<std::pair<Bytes, uint16_t>> asks;
        for (const Bytes& r : lists[l]) asks.push_back({r, uint16_t(0x2E00 | r[2])});
        if (l + 1 < lists.size()) asks.push_back({lists[l + 1][0], 0x0901});
        for (const auto& [r, text] : asks) {
            SCOPED_TRACE(testing::Message() << int(group_of_list[l]) << std::hex << " " << int(r[0]) << " " << int(r[1]));
            Machine m;
            m.ram(kMapGroup, {group_of_list[l]});
            m.ram(kRoomIndex, {r[1]});
            m.write(0xFF8D, {r[0]});
            m.run("func_06_40b4", 0xD0);
            EXPECT_EQ(m.texts(), std::vector<uint16_t>{text});
        }
    }
}

// The sign's text: the first record of the group's list with the cell and
// the room, text 0x09/0x01 when none; groups 0 and 3, 2 and 4 share lists,
// 6 and 7 have none.
TEST(OpeningTiles, SignTexts) {
    struct Case {
        uint8_t group, room, cell;
        uint16_t text;
    } cases[] = {
        {0, 0xD9, 0x43, 0x2E00}, {3, 0x68, 0x23, 0x2E1E}, {0, 0x55, 0x27, 0x2E19}, {0, 0xFC, 0x27, 0x2E0B},
        {0, 0x82, 0x17, 0x2E10}, {0, 0x82, 0x55, 0x2E0F}, {0, 0xF6, 0x33, 0x2E1D}, {0, 0x55, 0x28, 0x0901},
        {1, 0x45, 0x27, 0x2E07}, {1, 0x14, 0x46, 0x2E09}, {1, 0xD9, 0x43, 0x0901}, {2, 0x04, 0x17, 0x2E02},
        {4, 0x04, 0x17, 0x2E02}, {5, 0x12, 0x82, 0x2E1C}, {5, 0x04, 0x17, 0x0901}, {6, 0x12, 0x82, 0x0901},
        {7, 0xD9, 0x43, 0x0901},
        // Each end byte read as a cell of 1 would make a record of the bytes
        // after it (for groups 6 and 7 the table that follows the lists).
        {0, 0x27, 0x01, 0x0901}, {1, 0x17, 0x01, 0x0901}, {2, 0x82, 0x01, 0x0901}, {6, 0xCC, 0x01, 0x0901},
        {6, 0x75, 0xCC, 0x0901}, {7, 0x75, 0xCC, 0x0901},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.group) << std::hex << " " << int(k.room) << " " << int(k.cell));
        Machine m;
        m.ram(kMapGroup, {k.group});
        m.ram(kRoomIndex, {k.room});
        m.write(0xFF8D, {k.cell});
        m.run("func_06_40b4", 0xD0);
        EXPECT_TRUE(m.carry());
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{k.text});
    }
}

// The sign lists by map group, word for word.
TEST(OpeningTiles, SignListTable) {
    Machine m;
    const uint16_t lists[] = {0x7562, 0x75AE, 0x75B8, 0x7562, 0x75B8, 0x75BC, 0x75BF, 0x75BF};
    for (int g = 0; g < 8; g++) {
        SCOPED_TRACE(g);
        EXPECT_EQ(m.rom(0x06, uint16_t(0x7552 + 2 * g)) | m.rom(0x06, uint16_t(0x7553 + 2 * g)) << 8, lists[g]);
    }
}

} // namespace
