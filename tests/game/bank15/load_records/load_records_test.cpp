// The room-load records: the fill from the sections' lists (the lists
// themselves, bytes 6-7, the clear of what was there), and the spawn of the
// current room's slots (the pass-over tests, the three classes, the held
// slot, kinds past the table, the id's bit 7, a full class, the end of the
// pass at slot 15, and a second entry), the fill's end at the last slot,
// and the fill through the home bank's section entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "bank15_image.h"

namespace {

constexpr uint16_t kSlots = 0xCD80, kRoomIndex = 0xCC4C, kSection = 0xCC55, kEnemyCount = 0xCC30;

using Bytes = std::vector<uint8_t>;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_game_bank(0x15);
        map_wram_bank(1);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
    }
    void slot(int k, const Bytes& bytes) { put_wram(0, uint16_t(kSlots + 8 * k), bytes); }
    Bytes slot(int k) const { return wram(0, uint16_t(kSlots + 8 * k), 8); }
    void run(const std::string& entry) {
        gbx::Result r = call(address(entry));
        ASSERT_TRUE(r.ok) << r.failure;
    }
};

// The lists as the game has them: kind, room, id, sub_id, y, x per entry.
const std::vector<Bytes> kLists[12] = {
    {},
    {{3, 0x15, 0x16, 0, 0x28, 0x78}},
    {},
    {},
    {{3, 0x65, 0x16, 0, 0x88, 0x38}, {3, 0x6F, 0x16, 1, 0x28, 0x58}, {3, 0x7C, 0x16, 2, 0x38, 0x38},
     {3, 0x7F, 0x16, 0, 0x68, 0x28}},
    {{3, 0xA5, 0x16, 0, 0x38, 0x48}, {3, 0xA5, 0x16, 0, 0x48, 0x78}, {3, 0xA1, 0x16, 0, 0x78, 0x38},
     {3, 0x89, 0x12, 5, 0x28, 0x88}, {3, 0x94, 0x12, 5, 0x18, 0xC8}, {3, 0x97, 0x12, 5, 0x78, 0x78},
     {3, 0x9A, 0x64, 0, 0x38, 0x48}},
    {{3, 0xAB, 0x12, 5, 0x98, 0x28}, {3, 0xAC, 0x12, 5, 0x48, 0x98}, {3, 0xB6, 0x12, 5, 0x18, 0x18},
     {3, 0xD2, 0x12, 5, 0x28, 0xC8}},
    {{3, 0x47, 0x12, 5, 0x48, 0x78}},
    {{3, 0x84, 0x16, 0, 0x58, 0x28}, {3, 0x88, 0x16, 0, 0x38, 0x38}, {3, 0x75, 0x12, 5, 0x18, 0x38},
     {3, 0x8E, 0x12, 5, 0x38, 0x48}},
    {},
    {},
    {{3, 0x24, 0x12, 5, 0x18, 0x18}},
};

// Every section over slots full of leftovers: its entries from slot 0 on,
// bytes 6-7 zero, every later slot cleared.
TEST(LoadRecords, FillEverySection) {
    for (int section = 0; section < 12; section++) {
        SCOPED_TRACE("section " + std::to_string(section));
        Machine m;
        m.put_wram(0, kSlots, Bytes(0x80, 0xA5));
        m.write(kSection, {uint8_t(section)});
        m.run("func_15_4ea4");
        const std::vector<Bytes>& list = kLists[section];
        for (int k = 0; k < 16; k++) {
            Bytes want(8, 0);
            if (k < int(list.size())) std::copy(list[k].begin(), list[k].end(), want.begin());
            EXPECT_EQ(m.slot(k), want) << "slot " << k;
        }
    }
}

// The sections' lists: 2 and 3 share theirs, and so do 9 and 10.
TEST(LoadRecords, SectionTable) {
    Machine m;
    const uint16_t lists[12] = {0x4EDE, 0x4EDF, 0x4EE6, 0x4EE6, 0x4EE7, 0x4F00,
                                0x4F2B, 0x4F44, 0x4F4B, 0x4F64, 0x4F64, 0x4F65};
    const uint16_t table = m.address("room_load_record_list");
    ASSERT_EQ(table, 0x4EC6);
    for (int s = 0; s < 12; s++) EXPECT_EQ(m.word(uint16_t(table + 2 * s)), lists[s]) << "section " << s;
}

// A list of the test's own through the section table: any kind is copied
// (a held one too), and only the 0xFF ends the list.
TEST(LoadRecords, FillCopiesAnyKind) {
    Machine m;
    const uint16_t table = m.address("room_load_record_list");
    m.put_rom(0x15, uint16_t(table + 2 * 3), {0x00, 0x7F});
    m.put_rom(0x15, 0x7F00, {0x83, 1, 0x96, 7, 8, 9, 0x00, 2, 3, 4, 5, 6, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    m.write(kSection, {3});
    m.run("func_15_4ea4");
    EXPECT_EQ(m.slot(0), (Bytes{0x83, 1, 0x96, 7, 8, 9, 0, 0}));
    EXPECT_EQ(m.slot(1), (Bytes{0x00, 2, 3, 4, 5, 6, 0, 0}));
    EXPECT_EQ(m.slot(2), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
    EXPECT_EQ(m.slot(3), Bytes(8, 0));
}

// A list of more than 16 entries fills the 16 slots and stops there: nothing
// is written past the last slot, into 0xCD00 on.
TEST(LoadRecords, FillStopsAtTheLastSlot) {
    Machine m;
    const uint16_t table = m.address("room_load_record_list");
    m.put_rom(0x15, uint16_t(table + 2 * 3), {0x00, 0x7A});
    Bytes list;
    for (int k = 0; k < 17; k++) list.insert(list.end(), {3, uint8_t(0x40 + k), 0x16, 0, 8, 8});
    list.push_back(0xFF);
    m.put_rom(0x15, 0x7A00, list);
    m.put_wram(0, 0xCD00, Bytes(0x10, 0xA5));
    m.write(kSection, {3});
    m.run("func_15_4ea4");
    for (int k = 0; k < 16; k++) EXPECT_EQ(m.slot(k), (Bytes{3, uint8_t(0x40 + k), 0x16, 0, 8, 8, 0, 0})) << k;
    EXPECT_EQ(m.wram(0, 0xCD00, 0x10), Bytes(0x10, 0xA5));
}

// Section entry from the home bank: toggle_flags cleared, the slots filled
// in bank 0x15, D and the caller's bank kept.
TEST(LoadRecords, SectionEntryThroughHomeBank) {
    Machine m;
    m.map_game_bank(0x08);
    m.write(0xCC31, {1, 2, 3});
    m.write(kSection, {7});
    m.regs(0, 0, 0, 0xD3, 0x41, 0, 0);
    m.run("func_2d17");
    EXPECT_EQ(m.bytes(0xCC31, 3), (Bytes{0, 0, 0}));
    EXPECT_EQ(m.slot(0), (Bytes{3, 0x47, 0x12, 5, 0x48, 0x78, 0, 0}));
    EXPECT_EQ(m.de(), 0xD341);
    EXPECT_EQ(m.shadow_bank(), 0x08);
    EXPECT_EQ(m.mapped_bank(), 0x08);
}

struct Made {
    uint16_t record;    // its enabled byte
    uint8_t enabled, id, sub_id, y, x;
    uint16_t slot;
};

struct SpawnCase {
    const char* what;
    std::vector<Bytes> slots;   // from slot 0 on
    std::vector<Made> made;
    uint8_t enemies = 0;        // enemy_count afterwards (from 0)
};

// What one pass makes over slots of room 0x42, and what it leaves alone: the
// slots themselves never change.
TEST(LoadRecords, SpawnOnePass) {
    const std::vector<SpawnCase> cases = {
        {"a class-40 object with the slot as its link",
         {{3, 0x42, 0x16, 1, 0x38, 0x48}},
         {{0xD240, 1, 0x16, 1, 0x38, 0x48, 0xCD80}}},
        {"two of one room: the lower slot gets the lower page",
         {{3, 0x42, 0x16, 0, 0x38, 0x48}, {3, 0x42, 0x16, 0, 0x48, 0x78}},
         {{0xD240, 1, 0x16, 0, 0x38, 0x48, 0xCD80}, {0xD340, 1, 0x16, 0, 0x48, 0x78, 0xCD88}}},
        {"id bit 7: enabled 3, id without it",
         {{3, 0x42, 0x96, 2, 0x18, 0x28}},
         {{0xD240, 3, 0x16, 2, 0x18, 0x28, 0xCD80}}},
        {"a class-80 object counts an enemy",
         {{4, 0x42, 0x05, 3, 0x58, 0x68}, {4, 0x42, 0x85, 4, 0x68, 0x78}},
         {{0xD080, 1, 0x05, 3, 0x58, 0x68, 0xCD80}, {0xD180, 3, 0x05, 4, 0x68, 0x78, 0xCD88}},
         2},
        {"a class-C0 object",
         {{5, 0x42, 0x21, 0, 0x28, 0x98}},
         {{0xD0C0, 1, 0x21, 0, 0x28, 0x98, 0xCD80}}},
        {"held, kinds 1 and 2, another room and free slots make nothing",
         {{0x83, 0x42, 0x16, 0, 8, 8}, {1, 0x42, 0x16, 0, 8, 8}, {2, 0x42, 0x16, 0, 8, 8},
          {3, 0x43, 0x16, 0, 8, 8}, {0, 0x42, 0x16, 0, 8, 8}, {3, 0x42, 0x12, 5, 0x18, 0x18}},
         {{0xD240, 1, 0x12, 5, 0x18, 0x18, 0xCDA8}}},
        {"kinds past the table (6-127) are passed over as kinds 0-2",
         {{6, 0x42, 0x16, 0, 8, 8}, {0x7F, 0x42, 0x16, 0, 8, 8}, {3, 0x42, 0x12, 5, 0x18, 0x18}},
         {{0xD240, 1, 0x12, 5, 0x18, 0x18, 0xCD90}}},
        {"a slot after kinds 0-2 and made objects is still reached",
         {{2, 0x42, 0, 0, 0, 0}, {5, 0x42, 0x21, 0, 0x10, 0x20}, {3, 0x42, 0x16, 0, 0x30, 0x40}},
         {{0xD0C0, 1, 0x21, 0, 0x10, 0x20, 0xCD88}, {0xD240, 1, 0x16, 0, 0x30, 0x40, 0xCD90}}},
    };
    for (const SpawnCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(kRoomIndex, {0x42});
        for (size_t i = 0; i < k.slots.size(); i++) m.slot(int(i), k.slots[i]);
        Bytes before = m.wram(0, kSlots, 0x80);
        m.run("func_15_4e35");
        EXPECT_EQ(m.wram(0, kSlots, 0x80), before) << "the slots";
        EXPECT_EQ(m.read(kEnemyCount), k.enemies);
        size_t in_use = 0;
        for (int page = 0xD0; page <= 0xDF; page++)
            for (int c = 0; c < 4; c++) in_use += m.wram(1, uint16_t(page << 8 | c << 6), 1)[0] != 0;
        EXPECT_EQ(in_use, k.made.size()) << "records in use";
        for (const Made& o : k.made) {
            SCOPED_TRACE("record " + std::to_string(o.record));
            Bytes r = m.wram(1, o.record, 0x40);
            EXPECT_EQ(r[0x00], o.enabled);
            EXPECT_EQ(r[0x01], o.id);
            EXPECT_EQ(r[0x02], o.sub_id);
            EXPECT_EQ(r[0x0B], o.y);
            EXPECT_EQ(r[0x0D], o.x);
            EXPECT_EQ(r[0x16] | r[0x17] << 8, o.slot);
            int written = 0;
            for (int f = 0; f < 0x40; f++) written += r[f] != 0;
            EXPECT_EQ(written, 3 + (o.id != 0) + (o.sub_id != 0) + (o.y != 0) + (o.x != 0)) << "other fields";
        }
    }
}

// A made record keeps what the free record held; a class with no free record
// leaves the slot for the next entry, and enemy_count alone.
TEST(LoadRecords, SpawnIntoFullOrUsedClasses) {
    Machine m;
    m.write(kRoomIndex, {0x42});
    m.slot(0, {4, 0x42, 0x05, 0, 0x50, 0x60});
    m.slot(1, {3, 0x42, 0x16, 0, 0x38, 0x48});
    for (int page = 0xD0; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x80), {1, 0x77});
    m.put_wram(1, 0xD244, {0x05, 0x06});        // state, sub_state of a free record
    m.write(kEnemyCount, {4});
    m.run("func_15_4e35");
    EXPECT_EQ(m.read(kEnemyCount), 4);
    for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x81), 1)[0], 0x77);
    Bytes r = m.wram(1, 0xD240, 0x18);
    EXPECT_EQ(r[0x01], 0x16);
    EXPECT_EQ(r[0x04], 0x05);
    EXPECT_EQ(r[0x05], 0x06);
    EXPECT_EQ(r[0x16] | r[0x17] << 8, 0xCD88);
}

// Each class full in turn: its slot makes nothing and the pass goes on to the
// next slot, of another class, with the stack as it was and nothing written.
TEST(LoadRecords, SpawnPastAFullClass) {
    struct Case {
        uint8_t kind, offset, first_page;
        uint16_t other;   // where the next slot's object goes
    };
    const Case cases[] = {{3, 0x40, 0xD2, 0xD080}, {4, 0x80, 0xD0, 0xD240}, {5, 0xC0, 0xD0, 0xD240}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.kind));
        Machine m;
        m.write(kRoomIndex, {0x42});
        for (int page = k.first_page; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | k.offset), {1, 0x77});
        m.slot(0, {k.kind, 0x42, 0x21, 0, 0x50, 0x60});
        m.slot(1, {uint8_t(k.kind == 3 ? 4 : 3), 0x42, 0x22, 0, 0x50, 0x60});
        const Bytes low_ram = m.wram(0, 0xC000, 0x100); // what E000 mirrors, past the last page
        m.run("func_15_4e35");
        EXPECT_EQ(m.wram(0, 0xC000, 0x100), low_ram) << "nothing written past the class";
        EXPECT_EQ(m.wram(1, uint16_t(k.other + 1), 1)[0], 0x22);
        EXPECT_EQ(m.read(kEnemyCount), k.kind == 3 ? 1 : 0);
        for (int page = k.first_page; page <= 0xDF; page++)
            EXPECT_EQ(m.wram(1, uint16_t(page << 8 | k.offset), 2), (Bytes{1, 0x77}));
    }
}

// Slot 15 handled ends the pass as well: after a kind of 0-2 or an object
// made, nothing wraps into 0xCD00-0xCD7F and the pass does not begin again.
TEST(LoadRecords, SpawnEndsAfterAHandledSlot15) {
    for (uint8_t kind : {uint8_t(1), uint8_t(3)}) {
        SCOPED_TRACE(int(kind));
        Machine m;
        m.write(kRoomIndex, {0x42});
        m.put_wram(0, 0xCD00, Bytes(0x80, 0));
        m.write(0xCD00, {3, 0x42, 0x55, 0, 8, 8});   // would be made if the pass went on
        m.slot(14, {3, 0x42, 0x12, 5, 0x18, 0x18});
        m.slot(15, {kind, 0x42, 0x16, 0, 0x28, 0x38});
        m.run("func_15_4e35");
        EXPECT_EQ(m.wram(1, 0xD241, 1)[0], 0x12);
        EXPECT_EQ(m.wram(1, 0xD341, 1)[0], kind == 3 ? 0x16 : 0x00);
        EXPECT_EQ(m.wram(1, 0xD440, 1)[0], 0) << "nothing from 0xCD00, no second pass";
    }
}

// Slot 15 passed over ends the pass (nothing wraps into 0xCD00-0xCD7F); a
// room entered twice is peopled twice; the room byte alone decides.
TEST(LoadRecords, SpawnEndsAfterSlot15AndRepeats) {
    const Bytes passed_over[] = {{0, 0x42, 0x16, 0, 8, 8}, {3, 0x41, 0x16, 0, 8, 8}, {0x83, 0x42, 0x16, 0, 8, 8}};
    for (const Bytes& last : passed_over) {
        Machine m;
        m.write(kRoomIndex, {0x42});
        m.put_wram(0, 0xCD00, Bytes(0x80, 0));
        m.write(0xCD00, {3, 0x42, 0x55, 0, 8, 8});   // would be made if the pass went on
        m.slot(14, {3, 0x42, 0x12, 5, 0x18, 0x18});
        m.slot(15, last);
        m.run("func_15_4e35");
        EXPECT_EQ(m.wram(1, 0xD241, 1)[0], 0x12);
        EXPECT_EQ(m.wram(1, 0xD340, 1)[0], 0) << "one object only";
        m.run("func_15_4e35");
        EXPECT_EQ(m.wram(1, 0xD341, 1)[0], 0x12) << "again at the next entry";
        EXPECT_EQ(m.wram(1, 0xD340 + 0x16, 2), (Bytes{0xF0, 0xCD}));
    }
}

// The section's fill then the entry of room 0xA5: two objects id 0x16,
// the one at y 0x38, x 0x48 in the lower page.
TEST(LoadRecords, FillThenEnterRoom) {
    Machine m;
    m.write(kSection, {5});
    m.run("func_15_4ea4");
    m.write(kRoomIndex, {0xA5});
    m.write(0xCC49, {3});                 // any map group
    m.run("func_15_4e35");
    EXPECT_EQ(m.wram(1, 0xD240, 0x0E), (Bytes{1, 0x16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x38, 0, 0x48}));
    EXPECT_EQ(m.wram(1, 0xD340, 0x0E), (Bytes{1, 0x16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x48, 0, 0x78}));
    EXPECT_EQ(m.wram(1, 0xD440, 1)[0], 0);
}

// The two sprite lists beside the records, drawn the way the bank-0x03
// screens draw them: their counts are the image's, the sprites are brought
// here, all on screen. One sprite too many would take the bytes after the
// list, which also land on screen.
TEST(LoadRecords, SpriteListCounts) {
    struct Case {
        uint16_t list;
        int sprites;
    } cases[] = {{0x4DA3, 26}, {0x4E0C, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Machine m;
        Bytes sprites;
        for (int i = 0; i < c.sprites; i++) sprites.insert(sprites.end(), {0x10, uint8_t(2 * i), uint8_t(2 * i), 0x01});
        m.put_rom(0x15, uint16_t(c.list + 1), sprites);
        m.put_wram(0, 0xCB00, Bytes(0xA0, 0x00));
        m.write(0xFF9D, {0x00});   // shadow_oam_fill
        m.set([&c](GBContext* x) {
            x->e = 0x15, x->h = uint8_t(c.list >> 8), x->l = uint8_t(c.list);
            x->b = 0x30, x->c = 0x38;
        });
        m.run("func_2df5");
        EXPECT_EQ(m.read(0xFF9D), 4 * c.sprites);
        EXPECT_EQ(m.wram(0, uint16_t(0xCB00 + 4 * (c.sprites - 1)), 4),
                  (Bytes{0x40, uint8_t(0x38 + 2 * (c.sprites - 1)), uint8_t(2 * (c.sprites - 1)), 0x01}));
    }
}

} // namespace
