// The appearance set-up of new records by class: the set made sure of in a
// slot, tile_base inside it, the attribute bytes and, for hittable and
// secondary records, the collision fields and animation 0. The LCD is off,
// so a load is done at once; the frame wait follows only a set that found
// no slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bank3f_appearance_image.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/game_fixture.h"

namespace {

constexpr uint16_t kSlots = 0xCC07, kNextSlot = 0xCC05;
constexpr uint16_t kSetTable = 0x5AFB, kTable80 = 0x5D71, kCollision80 = 0x5FF3, kTableC0 = 0x6103;
constexpr uint16_t kTable00 = 0x63A3, kTable40 = 0x6424;
constexpr uint8_t kPage = 0xD4;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        write(0xFF40, {0x7F}); // the LCD off
        map_game_bank(0x3F);
        map_wram_bank(1);
        watch("func_3f_411d");
        watch("func_1670");
        watch("func_2772");
        watch("func_28cf");
    }
    // Set n loads 32 tiles from 3F:7800.
    void set_entry(uint8_t n) { put_rom(0x3F, uint16_t(kSetTable + 3 * n), {0x3F, 0x78, 0x00}); }
    void slots(const std::vector<uint8_t>& records) { write(kSlots, records); }
    void record(uint8_t cls, uint8_t id, uint8_t sub_id) {
        write(uint16_t(kPage << 8 | cls), std::vector<uint8_t>(0x40, 0));
        write(uint16_t(kPage << 8 | (cls + 1)), {id, sub_id});
    }
    uint8_t field(uint8_t cls, uint8_t offset) const { return read(uint16_t(kPage << 8 | (cls + offset))); }
    // tile_base, attributes, attributes_base.
    std::vector<uint8_t> look(uint8_t cls) const {
        return {field(cls, 0x1D), field(cls, 0x1C), field(cls, 0x1B)};
    }
    std::vector<uint8_t> collision(uint8_t cls) const { return bytes(uint16_t(kPage << 8 | (cls + 0x24)), 6); }
    gbx::Result run(const char* routine) {
        regs(0x5A, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        return call(address(routine));
    }
    bool waited() const { return !calls_of("func_3f_411d").empty(); }
    size_t loads() const { return calls_of("func_1670").size(); }
};

// Slots: set 0x24 in slot 2, set 0x74 in slot 5; all eight in use when `full`.
std::vector<uint8_t> held(bool full) {
    std::vector<uint8_t> s = {0, 0, 0, 0, 0x24, 0, 0, 0, 0, 0, 0x74, 0, 0, 0, 0, 0};
    if (full)
        for (int k = 0; k < 8; k++) {
            if (!s[2 * k]) s[2 * k] = uint8_t(0x60 + k);
            s[2 * k + 1] = 1;
        }
    return s;
}

// Hittable records: direct variants ignore sub_id; a list gives variant
// sub_id and its last variant for any larger one; a list whose first
// variant ends it serves every sub_id; set 0 uses no slot; no free slot
// gives base 1 and a frame wait.
TEST(ObjectAppearance, HittableRecords) {
    struct Case {
        const char* what;
        uint8_t id, sub_id;
        bool full;
        uint8_t record;           // collision record expected
        std::vector<uint8_t> look; // tile_base, attributes, attributes_base
        uint8_t flags, row;
        bool waited;
    };
    const std::vector<Case> cases = {
        {"direct, set in slot 2", 0x03, 0x00, false, 0x33, {0x40, 0, 0}, 0x83, 0x0A, false},
        {"direct ignores sub_id", 0x03, 0x05, false, 0x33, {0x40, 0, 0}, 0x83, 0x0A, false},
        {"list, sub_id 1", 0x09, 0x01, false, 0x08, {0xA0, 2, 2}, 0x89, 0x10, false},
        {"list, sub_id 2", 0x09, 0x02, false, 0x0C, {0xA0, 1, 1}, 0x89, 0x10, false},
        {"list, sub_id 4 is the last", 0x09, 0x04, false, 0x3F, {0xA0, 3, 3}, 0x89, 0x10, false},
        {"list, sub_id 9 past the last", 0x09, 0x09, false, 0x3F, {0xA0, 3, 3}, 0x89, 0x10, false},
        {"one-variant list", 0x0A, 0x03, false, 0x06, {0xA6, 0x0F, 0x0F}, 0x0A, 0x7F, false},
        {"set 0", 0x2B, 0x02, true, 0x03, {0x0A, 0x0A, 0x0A}, 0xAB, 0x04, false},
        {"no free slot", 0x05, 0x00, true, 0x42, {0x0B, 0x0A, 0x0A}, 0x85, 0x01, true},
        {"list, sub_id 0", 0x0C, 0x00, false, 0x01, {0xA2, 1, 1}, 0x0C, 0x00, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.put_rom(0x3F, uint16_t(kTable80 + 4 * 0x03), {0x24, 0x8A, 0x33, 0x00});
        m.put_rom(0x3F, uint16_t(kTable80 + 4 * 0x09), {0x74, 0x90, 0xDF, 0x71});
        m.put_rom(0x3F, 0x5F71, {0x88, 0x20, 0x88, 0x20, 0x8C, 0x10, 0x8C, 0x10, 0x3F, 0x30});
        m.put_rom(0x3F, uint16_t(kTable80 + 4 * 0x0A), {0x74, 0x7F, 0xDF, 0x7B});
        m.put_rom(0x3F, 0x5F7B, {0x06, 0xF3, 0x88, 0x20});
        m.put_rom(0x3F, uint16_t(kTable80 + 4 * 0x2B), {0x00, 0x84, 0x03, 0xA5});
        m.put_rom(0x3F, uint16_t(kTable80 + 4 * 0x05), {0x30, 0x81, 0x42, 0xA5});
        m.put_rom(0x3F, uint16_t(kTable80 + 4 * 0x0C), {0x74, 0x00, 0xDF, 0x7D});
        m.put_rom(0x3F, 0x5F7D, {0x81, 0x11, 0x06, 0x20});
        for (uint8_t r : {0x01, 0x03, 0x06, 0x08, 0x0C, 0x33, 0x3F, 0x42})
            m.put_rom(0x3F, uint16_t(kCollision80 + 4 * r), {r, uint8_t(r + 1), uint8_t(0xF0 | (r & 0x0F)), uint8_t(r + 3)});
        m.set_entry(0x30);
        m.slots(held(c.full));
        m.record(0x80, c.id, c.sub_id);
        const gbx::Result r = m.run("func_3f_4368");
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.look(0x80), c.look);
        const uint8_t rec = c.record;
        EXPECT_EQ(m.collision(0x80), (std::vector<uint8_t>{c.flags, c.row, rec, uint8_t(rec + 1),
                                                             uint8_t(0xF0 | (rec & 0x0F)), uint8_t(rec + 3)}));
        EXPECT_EQ(m.field(0x80, 0x2A), 0) << "four bytes of the record only";
        EXPECT_EQ(m.waited(), c.waited);
        EXPECT_EQ(m.loads(), 0u);
        ASSERT_EQ(m.calls_of("func_2772").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2772")[0].a, 0);
        EXPECT_EQ(m.calls_of("func_2772")[0].d, kPage);
    }
}

// Secondary records: every field from the 8-byte entry, the radii from one
// byte's nibbles; a set not yet held is loaded into the next slot.
TEST(ObjectAppearance, SecondaryRecords) {
    struct Case {
        uint8_t id;
        std::vector<uint8_t> entry;
        std::vector<uint8_t> look, collision;
        size_t loads;
        bool full = false;
    };
    const std::vector<Case> cases = {
        {0x03, {0x53, 0x83, 0x44, 0x00, 0x40, 0x1E, 0x00, 0x00}, {0x7E, 0, 0}, {0x83, 0x03, 4, 4, 0x00, 0x40}, 0},
        {0x21, {0x22, 0x15, 0xCA, 0xFC, 0x07, 0x04, 0x2B, 0x00}, {0xC4, 0x2B, 0x2B}, {0x21, 0x15, 12, 10, 0xFC, 0x07}, 1},
        {0x08, {0x00, 0x01, 0x13, 0x01, 0x02, 0x3C, 0x09, 0x00}, {0x3C, 0x09, 0x09}, {0x08, 0x01, 1, 3, 0x01, 0x02}, 0},
        {0x21, {0x22, 0x15, 0xCA, 0xFC, 0x07, 0x04, 0x2B, 0x00}, {0x05, 0x2B, 0x2B}, {0x21, 0x15, 12, 10, 0xFC, 0x07}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        Machine m;
        m.put_rom(0x3F, uint16_t(kTableC0 + 8 * c.id), c.entry);
        m.set_entry(c.entry[0]);
        std::vector<uint8_t> s(16, 0);
        s[6] = 0x53;                 // slot 3
        s[1] = s[3] = s[5] = s[7] = s[9] = s[11] = 1;
        s[0] = 0x61, s[2] = 0x62, s[4] = 0x63, s[8] = 0x65, s[10] = 0x66;
        if (c.full) s[12] = 0x67, s[13] = 1, s[14] = 0x68, s[15] = 1;
        m.slots(s);
        m.write(kNextSlot, {5}); // slot 6 is the next overwritable one
        m.record(0xC0, c.id, 0x07);
        const gbx::Result r = m.run("func_3f_43c9");
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.look(0xC0), c.look);
        EXPECT_EQ(m.collision(0xC0), c.collision);
        EXPECT_EQ(m.loads(), c.loads);
        EXPECT_EQ(m.waited(), c.full);
        ASSERT_EQ(m.calls_of("func_28cf").size(), 1u);
        EXPECT_EQ(m.calls_of("func_28cf")[0].a, 0);
    }
}

// Scripted records: the entry or the variant sub_id chooses, A = the
// default animation; player-side records: whole bytes, the tile sum in 8
// bits. Neither writes a collision field.
TEST(ObjectAppearance, ScriptedAndPlayerSideRecords) {
    struct Case {
        const char* routine;
        uint8_t cls, id, sub_id;
        std::vector<uint8_t> look;
        uint8_t a;  // 0xFF: no result
        bool waited;
    };
    const std::vector<Case> cases = {
        {"func_3f_4404", 0x40, 0x10, 0x00, {0x60, 0, 0}, 2, false},
        {"func_3f_4404", 0x40, 0x0B, 0x00, {0xE8, 4, 4}, 0, false},
        {"func_3f_4404", 0x40, 0x0B, 0x01, {0xE8, 4, 4}, 1, false},
        {"func_3f_4404", 0x40, 0x0B, 0x05, {0xE8, 4, 4}, 1, false},
        {"func_3f_4404", 0x40, 0x0C, 0x00, {0x0C, 0x0F, 0x0F}, 0x0E, true},
        {"func_3f_4422", 0x00, 0x03, 0x00, {0xD0, 4, 4}, 0xFF, false},
        {"func_3f_4422", 0x00, 0x04, 0x00, {0x50, 0xA3, 0xA3}, 0xFF, false},
        {"func_3f_4422", 0x00, 0x05, 0x00, {0x31, 0x08, 0x08}, 0xFF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.routine) + " id " + std::to_string(c.id) + "/" + std::to_string(c.sub_id));
        Machine m;
        m.put_rom(0x3F, uint16_t(kTable40 + 3 * 0x10), {0x4B, 0x00, 0x02});
        m.put_rom(0x3F, uint16_t(kTable40 + 3 * 0x0B), {0x71, 0x80, 0x68});
        m.put_rom(0x3F, 0x6871, {0x6B, 0x08, 0x40, 0x6B, 0x88, 0x41});
        m.put_rom(0x3F, uint16_t(kTable40 + 3 * 0x0C), {0x31, 0x0B, 0xFE});
        m.put_rom(0x3F, uint16_t(kTable00 + 3 * 0x03), {0x5C, 0x10, 0x04});
        m.put_rom(0x3F, uint16_t(kTable00 + 3 * 0x04), {0x4B, 0xF0, 0xA3});
        m.put_rom(0x3F, uint16_t(kTable00 + 3 * 0x05), {0x31, 0x30, 0x08});
        // Sets 0x4B, 0x5C, 0x6B held in slots 3, 6 and 7; all slots in use.
        m.slots({0x61, 1, 0x62, 1, 0x63, 1, 0x4B, 1, 0x65, 1, 0x66, 1, 0x5C, 1, 0x6B, 1});
        m.record(c.cls, c.id, c.sub_id);
        const std::vector<uint8_t> untouched = m.collision(c.cls);
        const gbx::Result r = m.run(c.routine);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.look(c.cls), c.look);
        if (c.a != 0xFF) { EXPECT_EQ(m.translated()->a, c.a); }
        EXPECT_EQ(m.waited(), c.waited);
        EXPECT_EQ(m.loads(), 0u);
        EXPECT_EQ(m.collision(c.cls), untouched);
        EXPECT_EQ(m.translated()->d, kPage);
    }
}

}  // namespace
