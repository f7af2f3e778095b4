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
#include "tests/game/fixture/game_fixture.h"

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
        write(0xFF40, {0x7F}); // the LCD off, every other bit set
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

// The slot primitives: finding a set marks its slot; the mark and the
// clearing of marks keep BC and HL; every regular in-use byte is cleared,
// the special slot's is not.
TEST(ObjectGraphicsSlots, FindMarkAndClear) {
    struct Case {
        uint8_t set;
        bool carry;
        uint8_t c;
        uint16_t hl;
        uint8_t in_use_6;
    };
    for (const Case& c : {Case{9, false, 0xC0, 0xCC13, 1}, Case{4, true, 0x01, 0xCC17, 0}, Case{0, false, 0x34, 0x9ABC, 0}}) {
        Machine m;
        m.slots({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 9, 0});
        m.regs(c.set, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
        ASSERT_TRUE(m.run("func_3f_4270").ok);
        EXPECT_EQ(m.translated()->f_c != 0, c.carry) << int(c.set);
        EXPECT_EQ(m.translated()->c, c.c) << int(c.set);
        EXPECT_EQ(m.hl(), c.hl) << int(c.set);
        EXPECT_EQ(m.slots()[13], c.in_use_6) << int(c.set);
        EXPECT_EQ(m.slots()[15], 0) << "only the first holder is marked";
        EXPECT_EQ(m.de(), 0x5678);
        if (c.carry) { EXPECT_EQ(m.translated()->b, 0); }

        m.regs(9, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
        ASSERT_TRUE(m.run("func_3f_430e").ok);
        EXPECT_EQ(m.slots()[13], 1);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.hl(), 0x9ABC);
    }
    Machine m;
    m.slots({1, 1, 2, 1, 3, 0, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1});
    m.write(kSpecial, {3, 1});
    m.regs(9, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    ASSERT_TRUE(m.run("func_3f_4327").ok);
    EXPECT_EQ(m.slots(), (std::vector<uint8_t>{1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0}));
    EXPECT_EQ(m.bytes(kSpecial, 2), (std::vector<uint8_t>{3, 1}));
    EXPECT_EQ(m.translated()->a, 0);
    EXPECT_EQ(m.bc(), 0x1234);
    EXPECT_EQ(m.hl(), 0x9ABC);
}

// A load empties every other slot holding the set (before or after it) and writes its 32 tiles
// to the slot's VRAM; the special slot takes entry 199 + n at 0x9200 and
// leaves the regular slots alone; a special set already held is not loaded.
TEST(ObjectGraphicsSlots, LoadsIntoRegularAndSpecialSlots) {
    Machine m;
    m.set_entry(5);
    m.slots({5, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 5, 1});
    m.write(0xCC17, {5});
    m.regs(0, 0x11, 0x22, 0x33, 0x05, 0xCC, 0x0B);
    ASSERT_TRUE(m.run("func_3f_42cf").ok);
    EXPECT_EQ(m.slots(), (std::vector<uint8_t>{0, 0, 0, 0, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.read(0xCC17), 5) << "the search stops after slot 7";
    EXPECT_EQ(m.loads(), (Loads{{0x84, 5}}));
    EXPECT_EQ(m.vram(0, 0x8400, 0x200), set_data());
    EXPECT_EQ(m.bc(), 0x1122);
    EXPECT_EQ(m.de(), 0x3305);
    EXPECT_EQ(m.hl(), 0xCC0B);

    Machine s;
    s.set_entry(199 + 3);
    s.slots({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    s.write(kSpecial, {1, 0});
    s.watch("func_0d7e");
    s.regs(0, 0, 0, 0, 3, 0, 0);
    ASSERT_TRUE(s.run("func_3f_41f5").ok);
    EXPECT_TRUE(s.calls_of("func_0d7e").empty()) << "no record is re-based";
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

// The set table's entries the image holds: each load hands the decoder the
// entry's mode and bank and its address without the group bit; the group
// of sets 1-3 goes on after set 1 and ends with set 3 (set 2's entry is
// the scenario's own, the image does not give it).
TEST(ObjectGraphicsSlots, SetTableOfTheImage) {
    struct Case {
        uint8_t set;
        uint16_t record;  // slot record: 0xCC18 the special slot
        uint8_t mode_bank;
        uint16_t data;
    };
    const std::vector<Case> cases = {
        {1, kSlots + 2 * 2, 0x6E, 0x6CA4},
        {3, kSlots + 2 * 5, 0x6E, 0x6F8B},
        {7, kSlots + 2 * 0, 0x1A, 0x6480},
        {1, kSpecial, 0x78, 0x7BAF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.set) * 0x10000 + c.record);
        Machine m;
        m.watch("func_064e");
        m.regs(0, 0, 0, 0, c.set, uint8_t(c.record >> 8), uint8_t(c.record));
        ASSERT_TRUE(m.run("func_3f_42cf").ok);
        const std::vector<gbx::Call> decodes = m.calls_of("func_064e");
        ASSERT_EQ(decodes.size(), 1u);
        EXPECT_EQ(decodes[0].c, c.mode_bank);
        EXPECT_EQ(decodes[0].hl(), c.data);
    }
    Machine m;
    m.set_entry(2);
    m.regs(0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_3f_41ec").ok);
    EXPECT_EQ(m.loads(), (Loads{{0x88, 1}, {0x8A, 2}, {0x8C, 3}}));
    EXPECT_EQ(m.read(kNextSlot), 7);
}

// Id 0 names set 0 in every class, so that a free record needs no slot
// (the scripted row's other bytes are the scenario's own: the image does
// not give them).
TEST(ObjectGraphicsSlots, IdZeroNamesNoSet) {
    for (const char* routine : {"func_3f_4337", "func_3f_4347", "func_3f_4355", "func_3f_435c"}) {
        SCOPED_TRACE(routine);
        Machine m;
        m.put_rom(0x3F, uint16_t(kTable40 + 1), {0x00, 0x00});
        m.write(0xD400, std::vector<uint8_t>(0x100, 0));
        m.regs(0x5A, 0x12, 0x34, 0xD4, 0, 0, 0);
        ASSERT_TRUE(m.run(routine).ok);
        EXPECT_EQ(m.translated()->a, 0);
    }
}

// The upkeep marks by the image's rows: hittable id 0x03's set 0x24 is in no
// slot, and the carry that miss leaves does not move the next lookup, id
// 0x01's, off its set 0xC2 onto its byte 2 (0x34).
TEST(ObjectGraphicsSlots, UpkeepMarksByTheImageRows) {
    Machine m;
    m.put_rom(0x3F, uint16_t(kTable40 + 1), {0x00, 0x00});  // free scripted records: set 0
    m.write(0xD000, std::vector<uint8_t>(0x1000, 0));
    m.write(0xD081, {0x03});
    m.write(0xD181, {0x01});
    m.slots({0, 0, 0, 0, 0xC2, 0, 0, 0, 0x34, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(m.run("func_3f_4154").ok);
    EXPECT_EQ(m.slots(), (std::vector<uint8_t>{0, 0, 0, 0, 0xC2, 1, 0, 0, 0x34, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(m.loads().empty());
}

struct Record {
    uint8_t page, cls, enabled, id, attributes, tile_base, tile_after;
};

// Class 0x80 and 0xC0 on every page, 0x40 from 0xD2, 0x00 from 0xD6; a
// free record or one with tiles in VRAM bank 1 keeps its tile base; a set
// in no slot gives base 1, set 0 leaves the record alone. The sprites are drawn once, registers kept.
TEST(ObjectGraphicsSlots, RebaseAllRecords) {
    const std::vector<Record> records = {
        {0xD3, 0x80, 1, 2, 0x00, 0x45, 0x85}, {0xDF, 0x80, 1, 3, 0x00, 0x3E, 0x1F},
        {0xD4, 0xC0, 1, 1, 0x08, 0x45, 0x45}, {0xD0, 0xC0, 1, 1, 0x00, 0x07, 0x87},
        {0xD1, 0x40, 1, 4, 0x00, 0x05, 0x05}, {0xD2, 0x40, 1, 4, 0x00, 0x05, 0xA5},
        {0xD5, 0x00, 1, 1, 0x00, 0x05, 0x05}, {0xD6, 0x00, 1, 1, 0x00, 0x25, 0xE5},
        {0xD7, 0x00, 0, 1, 0x00, 0x25, 0x25}, {0xD9, 0xC0, 1, 1, 0x00, 0x22, 0x82},
        {0xDF, 0x40, 1, 4, 0x00, 0x1F, 0xBF}, {0xDE, 0x00, 1, 1, 0x00, 0x00, 0xE0},
        {0xDA, 0x80, 1, 0x10, 0x00, 0x33, 0x33}, {0xD0, 0x80, 1, 2, 0x00, 0x46, 0x86},
        {0xCF, 0x80, 1, 2, 0x00, 0x45, 0x45}, {0xCF, 0xC0, 1, 1, 0x00, 0x45, 0x45},  // no record page
    };
    Machine m;
    m.put_rom(0x3F, uint16_t(kTable80 + 4 * 2), {7});
    m.put_rom(0x3F, uint16_t(kTable80 + 4 * 3), {9});
    m.put_rom(0x3F, uint16_t(kTableC0 + 8 * 1), {7});
    m.put_rom(0x3F, uint16_t(kTable40 + 3 * 4), {8, 0x00, 0});
    m.put_rom(0x3F, uint16_t(kTable00 + 3 * 1), {6});
    m.put_rom(0x3F, uint16_t(kTable80 + 4 * 0x10), {0});
    m.slots({0x85, 0, 0, 0, 0, 0, 0, 0, 7, 0, 8, 0, 0, 0, 6, 0});  // 0x85: a tile base, no set in use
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
    EXPECT_EQ(m.slots(), (std::vector<uint8_t>{0x85, 0, 0, 0, 0, 0, 0, 0, 7, 1, 8, 1, 0, 0, 6, 1}));
}

// Upkeep cases: a hittable request goes before a scripted one, which is
// lost with its sub-id byte kept; a group whose first set lies in slot 7
// goes on in slots 0 and 1; a displaced set that a live record needs moves
// to the first overwritable slot and the record's tile base follows it, as
// often as the group displaces it again; a set no record names is simply
// overwritten.
TEST(ObjectGraphicsSlots, UpkeepServesTheRequestedGroup) {
    struct Case {
        const char* what;
        uint8_t hittable, scripted, next;
        std::vector<uint8_t> slots;
        Loads loads;
        std::vector<uint8_t> slots_after;
        uint8_t next_after, tile_after;
    };
    // Hittable id 5 names set 0x30 (group 0x30-0x32), scripted id 0x10 set
    // 0x50 (group 0x50-0x51); the record on page D3 uses set 0x40.
    const std::vector<Case> cases = {
        {"both requests", 5, 0x10, 0, {0x30, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {{0x82, 0x31}, {0x84, 0x40}, {0x84, 0x32}, {0x86, 0x40}},
         {0x30, 1, 0x31, 1, 0x32, 1, 0x40, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 0x65},
        {"scripted request", 0, 0x10, 0, {0, 0, 0x40, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {{0x80, 0x50}, {0x82, 0x51}, {0x84, 0x40}}, {0x50, 1, 0x51, 1, 0x40, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 0x45},
        {"from slot 7", 5, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0x30, 0},
         {{0x80, 0x31}, {0x82, 0x32}}, {0x31, 1, 0x32, 1, 0, 0, 0, 0, 0x40, 1, 0, 0, 0, 0, 0x30, 1}, 2, 0x85},
        {"displaced to slot 5", 5, 0, 5, {0x30, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {{0x82, 0x31}, {0x8A, 0x40}, {0x84, 0x32}}, {0x30, 1, 0x31, 1, 0x32, 1, 0, 0, 0, 0, 0x40, 1, 0, 0, 0, 0}, 3, 0xA5},
        {"scripted variant request", 0, 0x21, 0, {0, 0, 0x40, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {{0x80, 0x50}, {0x82, 0x51}, {0x84, 0x40}}, {0x50, 1, 0x51, 1, 0x40, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 0x45},
        {"ends in slot 7", 5, 0, 0, {0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0x30, 0, 0, 0, 0, 0},
         {{0x8C, 0x31}, {0x8E, 0x32}}, {0, 0, 0x40, 1, 0, 0, 0, 0, 0, 0, 0x30, 1, 0x31, 1, 0x32, 1}, 0, 0x25},
        {"unneeded set overwritten", 5, 0, 0, {0x40, 0, 0x30, 0, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {{0x84, 0x31}, {0x86, 0x32}}, {0x40, 1, 0x30, 1, 0x31, 1, 0x32, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 4, 0x05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        for (int set : {0x30, 0x31, 0x50, 0x40, 7}) m.set_entry(uint16_t(set));
        for (int set : {0x32, 0x51}) m.set_entry(uint16_t(set), true);
        m.put_rom(0x3F, uint16_t(kTable80 + 4 * 5), {0x30});
        m.put_rom(0x3F, uint16_t(kTable80 + 4 * 6), {0x40});
        m.put_rom(0x3F, uint16_t(kTable40 + 3 * 0x10), {0x50, 0x00, 0});
        // Scripted id 0x21 (no bit of 0x1E): sub-id 4 takes the last of three variants, set 0x50.
        m.put_rom(0x3F, uint16_t(kTable40 + 3 * 0x21), {0x00, 0x80, 0x72});
        m.put_rom(0x3F, 0x7200, {0x60, 0x00, 0, 0x61, 0x00, 0, 0x50, 0x80, 0});
        m.write(0xD380, {1, 6});
        m.write(0xD39C, {0x00, 0x05});
        m.slots(c.slots);
        m.write(kNextSlot, {c.next});
        m.write(kRequestHittable, {c.hittable, c.scripted, 0x04});
        ASSERT_TRUE(m.run("func_3f_4154").ok);
        EXPECT_EQ(m.loads(), c.loads);
        EXPECT_EQ(m.slots(), c.slots_after);
        EXPECT_EQ(m.read(kNextSlot), c.next_after);
        EXPECT_EQ(m.read(0xD39D), c.tile_after);
        EXPECT_EQ(m.bytes(kRequestHittable, 3),
                  (std::vector<uint8_t>{0, 0, uint8_t(c.hittable || !c.scripted ? 0x04 : 0x00)}));
    }

    // No request: only the in-use bytes are recomputed, from the records of
    // classes 0x80, 0xC0 and 0x40 on every page (a scripted one through its
    // variant) and of class 0x00 from page 0xD6 on.
    Machine m;
    m.put_rom(0x3F, uint16_t(kTable80 + 4 * 6), {0x40});
    m.put_rom(0x3F, uint16_t(kTableC0 + 8 * 2), {0x41});
    m.put_rom(0x3F, uint16_t(kTable40 + 3 * 0x12), {0x00, 0x80, 0x71});
    m.put_rom(0x3F, 0x7100, {0x60, 0x00, 0, 0x42, 0x80, 0});
    m.put_rom(0x3F, uint16_t(kTable00 + 3 * 1), {7});
    m.put_rom(0x3F, uint16_t(kTable00 + 3 * 2), {0x43});
    m.put_rom(0x3F, uint16_t(kTableC0 + 8 * 4), {0x45});
    m.write(0xD080, {1, 6});
    m.write(0xDFC0, {1, 2});
    m.write(0xD0C0, {1, 4});
    m.write(0xD040, {1, 0x12, 1});
    m.put_rom(0x3F, uint16_t(kTable40 + 3 * 0x14), {9, 0x00, 0});
    m.write(0xDE40, {1, 0x14, 0});
    // Page 0xCF holds no records: ids there naming the held set 7 mark nothing.
    m.put_rom(0x3F, uint16_t(kTable80 + 4 * 7), {7});
    m.put_rom(0x3F, uint16_t(kTableC0 + 8 * 3), {7});
    m.put_rom(0x3F, uint16_t(kTable40 + 3 * 0x13), {7, 0x00, 0});
    m.write(0xCF41, {0x13, 0});
    m.write(0xCF81, {7});
    m.write(0xCFC1, {3});
    m.write(0xD600, {1, 2});
    m.write(0xD500, {1, 1});
    m.put_rom(0x3F, uint16_t(kTable00 + 3 * 3), {0x44});
    m.write(0xDF00, {1, 3});
    m.slots({7, 1, 0x40, 0, 9, 1, 0x41, 0, 0x42, 0, 0x43, 0, 0x44, 0, 0x45, 0});
    m.regs(0, 0, 0, 0xD5, 0, 0, 0);  // the walk starts at page 0xD0 whatever D holds
    ASSERT_TRUE(m.run("func_3f_4154").ok);
    EXPECT_TRUE(m.loads().empty());
    EXPECT_EQ(m.slots(), (std::vector<uint8_t>{7, 0, 0x40, 1, 9, 1, 0x41, 1, 0x42, 1, 0x43, 1, 0x44, 1, 0x45, 1}));
}

// A fixed group after set E goes into slots 4 onward, whatever the upkeep
// did, up to the first set that ends a group.
TEST(ObjectGraphicsSlots, FixedGroupIntoSlotsFourOnward) {
    Machine m;
    for (int set : {7, 8}) m.set_entry(uint16_t(set));
    m.set_entry(9, true);
    // Set 0x33 in slot 4 marked in use, though no record names it: the
    // upkeep's marks drop it, so the group overwrites it without moving it.
    m.slots({0, 0, 0, 0, 0, 0, 0, 0, 0x33, 1, 0, 0, 0, 0, 0, 0});
    m.regs(0, 0, 0, 0, 6, 0, 0);
    ASSERT_TRUE(m.run("func_3f_41ec").ok);
    EXPECT_EQ(m.loads(), (Loads{{0x88, 7}, {0x8A, 8}, {0x8C, 9}}));
    EXPECT_EQ(m.slots(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 7, 1, 8, 1, 9, 1, 0, 0}));
    EXPECT_EQ(m.read(kNextSlot), 7);
    EXPECT_EQ(m.vram(0, 0x8800, 0x200), set_data());
}

// Each extra copy group has the byte of its kind: below 0x1A 0xCC1B, else
// 0xCC1A; the group already there is not loaded again.
TEST(ObjectGraphicsSlots, ExtraCopyGroups) {
    Machine m;
    m.watch("func_05b6");
    for (uint8_t g : {0x18, 0x19, 0x1A, 0x1C})
        m.put_rom(1, uint16_t(0x66D0 + 2 * g), {0x00, 0x7F});
    m.put_rom(1, 0x7F00, {0x3F, 0x78, 0x00, 0x84, 0xE1, 0x00});
    struct Step {
        uint8_t group, cc1a, cc1b;
        size_t loads;
    };
    for (const Step& s : {Step{0x19, 0, 0x19, 1}, Step{0x1C, 0x1C, 0x19, 1}, Step{0x1C, 0x1C, 0x19, 0},
                          Step{0x18, 0x1C, 0x18, 1}, Step{0x18, 0x1C, 0x18, 0}, Step{0x1A, 0x1A, 0x18, 1}}) {
        m.regs(0, 0, 0, 0x55, s.group, 0, 0);
        ASSERT_TRUE(m.run("func_3f_445b").ok);
        EXPECT_EQ(m.bytes(kExtra, 2), (std::vector<uint8_t>{s.cc1a, s.cc1b})) << int(s.group);
        ASSERT_EQ(m.calls_of("func_05b6").size(), s.loads) << int(s.group);
        if (s.loads) { EXPECT_EQ(m.calls_of("func_05b6")[0].a, s.group); }
        EXPECT_EQ(m.de(), 0x5500 | s.group);
    }
    const std::vector<uint8_t> data = set_data();
    EXPECT_EQ(m.vram(1, 0x84E0, 16), std::vector<uint8_t>(data.begin(), data.begin() + 16));
}

// The reload: the copy groups, then every held set into its own slot with
// its in-use byte as it was and a wait after each, the special set last;
// with no special set held nothing more is loaded.
TEST(ObjectGraphicsSlots, ReloadKeepsEverySetInItsSlot) {
    for (uint8_t special : {3, 0}) {
        Machine m;
        m.watch("func_05b6");
        m.watch("func_3f_411d");
        for (uint8_t g : {0x19, 0x1C}) m.put_rom(1, uint16_t(0x66D0 + 2 * g), {0x00, 0x7F});
        m.put_rom(1, 0x7F00, {0x3F, 0x78, 0x00, 0x84, 0xE1, 0x00});
        for (int set : {5, 9, 199 + 3}) m.set_entry(uint16_t(set));
        const std::vector<uint8_t> slots = {0, 0, 5, 0, 0, 1, 0, 0, 9, 1, 0, 0, 0, 0, 0, 0};
        m.slots(slots);
        // Without a special set, without a group 0x1A or above too.
        const uint8_t upper = special ? 0x1C : 0x00;
        m.write(kSpecial, {special, 1, upper, 0x19});
        ASSERT_TRUE(m.run("func_3f_4125").ok);
        std::vector<uint8_t> groups;
        for (const gbx::Call& c : m.calls_of("func_05b6")) groups.push_back(c.a);
        EXPECT_EQ(groups, (special ? std::vector<uint8_t>{0x1C, 0x19} : std::vector<uint8_t>{0x19}));
        Loads want = {{0x82, 5}, {0x88, 9}};
        if (special) want.push_back({0x92, 202});
        EXPECT_EQ(m.loads(), want);
        EXPECT_EQ(m.calls_of("func_3f_411d").size(), special ? 3u : 2u);
        EXPECT_EQ(m.slots(), slots);
        EXPECT_EQ(m.bytes(kSpecial, 2), (std::vector<uint8_t>{special, 1}));
        EXPECT_EQ(m.vram(0, 0x8200, 0x200), set_data());
    }
}

}  // namespace

namespace {

// The frame wait: with the LCD on it goes to the home bank's one-frame
// wait (here patched to leave a mark), with it off it returns at once.
TEST(ObjectGraphicsSlots, WaitOnlyWhileTheLcdShows) {
    for (uint8_t lcdc : {0x80, 0x7F}) {
        Machine m;
        m.put_rom(0, 0x08C7, {0x3E, 0x01, 0xEA, 0x00, 0xC1, 0xC9});  // ld a, 1; ld [$C100], a; ret
        m.allow_fallback(0, 0x08C7, 0x08CC);
        m.write(0xC100, {0x00});
        m.write(0xFF3F, {0x00});
        m.write(0xFF40, {lcdc});
        m.regs(0, lcdc ^ 0x80, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run("func_3f_411d").ok);
        EXPECT_EQ(m.read(0xC100), lcdc >> 7) << int(lcdc);
    }
}

}  // namespace

namespace {

// A requested set that finds no slot, every slot being needed: the group
// goes on from slot 1, and a displaced set finds no slot either.
TEST(ObjectGraphicsSlots, UpkeepWithEverySlotNeeded) {
    Machine m;
    std::vector<uint8_t> slots;
    for (uint8_t k = 0; k < 8; k++) {
        m.put_rom(0x3F, uint16_t(kTable80 + 4 * (0x10 + k)), {uint8_t(0x60 + k)});
        m.write(uint16_t((0xD0 + k) << 8 | 0x80), {1, uint8_t(0x10 + k)});
        slots.insert(slots.end(), {uint8_t(0x60 + k), 0});
    }
    m.put_rom(0x3F, uint16_t(kTable80 + 4 * 5), {0x30});
    m.set_entry(0x31);
    m.set_entry(0x32, true);
    m.slots(slots);
    m.write(kRequestHittable, {5});
    ASSERT_TRUE(m.run("func_3f_4154").ok);
    EXPECT_EQ(m.loads(), (Loads{{0x82, 0x31}, {0x84, 0x32}}));
    slots[2] = 0x31, slots[4] = 0x32;
    for (int k = 0; k < 8; k++) slots[size_t(2 * k + 1)] = 1;
    EXPECT_EQ(m.slots(), slots);
    EXPECT_EQ(m.read(kNextSlot), 3);
}

}  // namespace

namespace {

// With the LCD on the upkeep waits a frame after making sure of the
// requested set and once after each set of the group (the wait patched to
// count).
TEST(ObjectGraphicsSlots, UpkeepWaitsWhileTheLcdShows) {
    Machine m;
    m.put_rom(0, 0x08C7, {0xE5, 0x21, 0x00, 0xC1, 0x34, 0xE1, 0xC9});  // push hl; inc [$C100]; pop hl; ret
    m.allow_fallback(0, 0x08C7, 0x08CD);
    m.write(0xC100, {0x00});
    m.put_rom(0x3F, uint16_t(kTable80 + 4 * 5), {0x30});
    m.set_entry(0x31);
    m.set_entry(0x32, true);
    m.slots({0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    m.write(kRequestHittable, {5});
    m.write(0xFF40, {0x80});
    ASSERT_TRUE(m.run("func_3f_4154").ok);
    EXPECT_EQ(m.read(0xC100), 3);
    EXPECT_EQ(m.loads(), (Loads{{0x82, 0x31}, {0x84, 0x32}}));
}

}  // namespace
