// The object graphics slots: finding, choosing and loading a slot, the
// special slot and the extra copy groups, the appearance lookups, the
// re-basing of records onto their sets' slots, the upkeep with its group
// loads and the reload of every slot. The LCD is off, so every copy is done
// at once and no wait yields.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "bank3f_services_image.h"
#include "runtime/gb_context.h"
#include "tests/game_fixture/game_fixture.h"

namespace {

constexpr uint16_t kNextSlot = 0xCC05, kSlots = 0xCC07, kSpecial = 0xCC18, kExtra = 0xCC1A;
constexpr uint16_t kRequestHittable = 0xCC1C, kRequestScripted = 0xCC1D;
constexpr uint16_t kSetTable = 0x5AFB, kTable80 = 0x5D71, kTableC0 = 0x6103, kTable00 = 0x63A3, kTable40 = 0x6424;
constexpr uint16_t kSetData = 0x7800;

std::vector<uint8_t> set_data() {
    std::vector<uint8_t> d(0x200);
    for (size_t i = 0; i < d.size(); i++) d[i] = uint8_t(i * 7 + (i >> 8) * 3 + 1);
    return d;
}

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        write(0xFF40, {0x00});
        map_game_bank(0x3F);
        map_wram_bank(1);
        put_rom(0x3F, kSetData, set_data());
        watch("func_1670");
    }
    // Set n: raw data at kSetData; `last` ends its group.
    void set_entry(uint16_t entry, bool last = false) {
        put_rom(0x3F, uint16_t(kSetTable + 3 * entry), {0x3F, uint8_t(high(kSetData) | (last ? 0x80 : 0)), 0x00});
    }
    static uint8_t high(uint16_t v) { return uint8_t(v >> 8); }
    void slots(const std::vector<uint8_t>& records) { write(kSlots, records); }
    std::vector<uint8_t> slots() const { return bytes(kSlots, 16); }
    // Each load as (VRAM page, set table entry).
    std::vector<std::pair<uint8_t, uint16_t>> loads() const {
        std::vector<std::pair<uint8_t, uint16_t>> out;
        for (const gbx::Call& c : calls_of("func_1670")) out.emplace_back(c.b, uint16_t((c.hl() - kSetTable) / 3));
        return out;
    }
    gbx::Result run(const char* routine) { return call(address(routine)); }
};

using Loads = std::vector<std::pair<uint8_t, uint16_t>>;

// Making sure of a set: held already (marked, no load), set 0, every slot
// in use, and the first overwritable slot from object_gfx_next_slot on.
TEST(ObjectGraphicsSlots, MakeSureOfASet) {
    struct Case {
        std::vector<uint8_t> slots;
        uint8_t next, set, a;
        bool carry;
        Loads loads;
        uint8_t next_after;
        std::vector<uint8_t> slots_after;
    };
    const std::vector<uint8_t> full = {1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1};
    const std::vector<Case> cases = {
        {std::vector<uint8_t>(16, 0), 0, 0x00, 0x00, false, {}, 0, std::vector<uint8_t>(16, 0)},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0}, 2, 0x09, 0xA0, false, {}, 2,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 1, 0, 0, 0, 0}},
        {full, 3, 0x20, 0x01, true, {}, 3, full},
        {{1, 1, 2, 1, 3, 1, 4, 0, 5, 1, 6, 1, 7, 0, 8, 1}, 4, 0x20, 0xC0, false, {{0x8C, 0x20}}, 6,
         {1, 1, 2, 1, 3, 1, 4, 0, 5, 1, 6, 1, 0x20, 1, 8, 1}},
        {{1, 1, 2, 1, 3, 1, 4, 0, 5, 1, 6, 1, 7, 1, 8, 1}, 5, 0x20, 0x60, false, {{0x86, 0x20}}, 3,
         {1, 1, 2, 1, 3, 1, 0x20, 1, 5, 1, 6, 1, 7, 1, 8, 1}},
    };
    for (const Case& c : cases) {
        Machine m;
        m.set_entry(c.set);
        m.slots(c.slots);
        m.write(kNextSlot, {c.next});
        m.regs(c.set, 0x12, 0x34, 0xD5, 0x77, 0x9A, 0xBC);
        const gbx::Result r = m.run("func_3f_42bb");
        ASSERT_TRUE(r.ok) << r.failure;
        SCOPED_TRACE(int(c.set) * 100 + c.next);
        EXPECT_EQ(m.translated()->a, c.a);
        EXPECT_EQ(m.translated()->f_c != 0, c.carry);
        EXPECT_EQ(m.loads(), c.loads);
        EXPECT_EQ(m.read(kNextSlot), c.next_after);
        EXPECT_EQ(m.slots(), c.slots_after);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.hl(), 0x9ABC);
        EXPECT_EQ(m.de(), c.set ? 0xD500 | c.set : 0xD577);
    }
}

// A load empties every other slot holding the set and writes its 32 tiles
// to the slot's VRAM; the special slot takes entry 199 + n at 0x9200 and
// leaves the regular slots alone; a special set already held is not loaded.
TEST(ObjectGraphicsSlots, LoadsIntoRegularAndSpecialSlots) {
    Machine m;
    m.set_entry(5);
    m.slots({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, 0});
    m.regs(0, 0x11, 0x22, 0x33, 0x05, 0xCC, 0x0B);
    ASSERT_TRUE(m.run("func_3f_42cf").ok);
    EXPECT_EQ(m.slots(), (std::vector<uint8_t>{0, 0, 0, 0, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.loads(), (Loads{{0x84, 5}}));
    EXPECT_EQ(m.vram(0, 0x8400, 0x200), set_data());
    EXPECT_EQ(m.bc(), 0x1122);
    EXPECT_EQ(m.de(), 0x3305);
    EXPECT_EQ(m.hl(), 0xCC0B);

    Machine s;
    s.set_entry(199 + 3);
    s.slots({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    s.write(kSpecial, {1, 0});
    s.regs(0, 0, 0, 0, 3, 0, 0);
    ASSERT_TRUE(s.run("func_3f_41f5").ok);
    EXPECT_EQ(s.bytes(kSpecial, 2), (std::vector<uint8_t>{3, 1}));
    EXPECT_EQ(s.loads(), (Loads{{0x92, 202}}));
    EXPECT_EQ(s.vram(0, 0x9200, 0x200), set_data());
    EXPECT_EQ(s.slots()[0], 3);
    s.regs(0, 0, 0, 0, 3, 0, 0);
    ASSERT_TRUE(s.run("func_3f_41f5").ok);
    EXPECT_TRUE(s.loads().empty());
}

// The appearance lookups: the hittable id doubled in 8 bits, the secondary
// id times 8, the player-side product in 8 bits, the scripted entry or its
// variant (a sub-id past the list takes the last variant).
TEST(ObjectGraphicsSlots, AppearanceLookups) {
    struct Case {
        const char* routine;
        uint8_t offset, id, sub_id;
        uint16_t hl;
        uint8_t a;
    };
    const std::vector<Case> cases = {
        {"func_3f_4337", 0x81, 0x83, 0, kTable80 + 4 * 3 + 1, 0x83},
        {"func_3f_4347", 0xC1, 0x21, 0, kTableC0 + 8 * 0x21 + 1, 0xC1},
        {"func_3f_435c", 0x01, 0x56, 0, kTable00 + 2 + 1, 0x02},
        {"func_3f_4355", 0x41, 0x10, 9, kTable40 + 3 * 0x10 + 1, 0x40},
        {"func_3f_4355", 0x41, 0x11, 0, 0x7001, 0x50},
        {"func_3f_4355", 0x41, 0x11, 1, 0x7004, 0x51},
        {"func_3f_4355", 0x41, 0x11, 2, 0x7007, 0x52},
        {"func_3f_4355", 0x41, 0x11, 7, 0x7007, 0x52},
    };
    for (const Case& c : cases) {
        Machine m;
        m.put_rom(0x3F, uint16_t(kTable80 + 4 * 3), {0x83});
        m.put_rom(0x3F, uint16_t(kTableC0 + 8 * 0x21), {0xC1});
        m.put_rom(0x3F, uint16_t(kTable00 + 2), {0x02});
        m.put_rom(0x3F, uint16_t(kTable40 + 3 * 0x10), {0x40, 0x7F, 0x00});
        m.put_rom(0x3F, uint16_t(kTable40 + 3 * 0x11), {0x00, 0x80, 0x70});
        m.put_rom(0x3F, 0x7000, {0x50, 0x00, 0, 0x51, 0x00, 0, 0x52, 0x80, 0, 0x53, 0x80, 0});
        m.write(uint16_t(0xD400 + c.offset), {c.id, c.sub_id});
        m.regs(0, 0x12, 0x34, 0xD4, 0, 0, 0);
        ASSERT_TRUE(m.run(c.routine).ok);
        SCOPED_TRACE(std::string(c.routine) + " id " + std::to_string(c.id) + " sub " + std::to_string(c.sub_id));
        EXPECT_EQ(m.hl(), c.hl);
        EXPECT_EQ(m.translated()->a, c.a);
        EXPECT_EQ(m.bc(), 0x1234);
    }
}

struct Record {
    uint8_t page, cls, enabled, id, attributes, tile_base, tile_after;
};

// Class 0x80 and 0xC0 on every page, 0x40 from 0xD2, 0x00 from 0xD6; a
// free record or one with tiles in VRAM bank 1 keeps its tile base; a set
// in no slot gives base 1. The sprites are drawn once, registers kept.
TEST(ObjectGraphicsSlots, RebaseAllRecords) {
    const std::vector<Record> records = {
        {0xD3, 0x80, 1, 2, 0x00, 0x45, 0x85}, {0xDF, 0x80, 1, 3, 0x00, 0x3E, 0x1F},
        {0xD4, 0xC0, 1, 1, 0x08, 0x45, 0x45}, {0xD0, 0xC0, 1, 1, 0x00, 0x07, 0x87},
        {0xD1, 0x40, 1, 4, 0x00, 0x05, 0x05}, {0xD2, 0x40, 1, 4, 0x00, 0x05, 0xA5},
        {0xD5, 0x00, 1, 1, 0x00, 0x05, 0x05}, {0xD6, 0x00, 1, 1, 0x00, 0x25, 0xE5},
        {0xD7, 0x00, 0, 1, 0x00, 0x25, 0x25},
    };
    Machine m;
    m.put_rom(0x3F, uint16_t(kTable80 + 4 * 2), {7});
    m.put_rom(0x3F, uint16_t(kTable80 + 4 * 3), {9});
    m.put_rom(0x3F, uint16_t(kTableC0 + 8 * 1), {7});
    m.put_rom(0x3F, uint16_t(kTable40 + 3 * 4), {8, 0x00, 0});
    m.put_rom(0x3F, uint16_t(kTable00 + 3 * 1), {6});
    m.slots({0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 8, 0, 0, 0, 6, 0});
    for (const Record& r : records) {
        const uint16_t at = uint16_t(r.page << 8 | r.cls);
        m.write(at, {r.enabled, r.id});
        m.write(uint16_t(at + 0x1C), {r.attributes, r.tile_base});
    }
    m.watch("func_0d7e");
    m.regs(0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    ASSERT_TRUE(m.run("func_3f_4201").ok);
    for (const Record& r : records)
        EXPECT_EQ(m.read(uint16_t((r.page << 8 | r.cls) + 0x1D)), r.tile_after) << std::hex << int(r.page) << " " << int(r.cls);
    EXPECT_EQ(m.calls_of("func_0d7e").size(), 1u);
    EXPECT_EQ(m.hram(0xFFAC), 0x00);
    EXPECT_EQ(m.bc(), 0x1234);
    EXPECT_EQ(m.de(), 0x5678);
    EXPECT_EQ(m.hl(), 0x9ABC);
    EXPECT_EQ(m.slots(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 7, 1, 8, 1, 0, 0, 6, 1}));
}

}  // namespace
