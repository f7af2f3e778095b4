// The hittable records: allocation with and without the count, the change
// of a record in place, the runner's choice of loop, the restricted loop,
// the unrestricted loop's collision mark, invincibility and flash, the
// dispatch by id into the behaviour banks, and the clears.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

constexpr uint16_t rec(uint8_t page, uint8_t field) { return uint16_t(page << 8 | 0x80 | field); }

// A hittable record of id `id` on `page` with some health; in state 1 the
// status routine only reads it, in state 0 it sets the record up.
void enemy(Machine& m, uint8_t page, uint8_t id, uint8_t state = 1) {
    m.ram(rec(page, 0), {0x01, id, 0, 0, state});
    m.ram(rec(page, 0x29), {0x01});
}

TEST(HittableRunner, AllocationTakesTheFirstFreePageAndCountsOnRequest) {
    struct Case {
        const char* what;
        std::vector<uint8_t> used; // pages in use
        bool found;
        uint16_t hl;
    } cases[] = {
        {"all free", {}, true, 0xD081},
        {"first two used", {0xD0, 0xD1}, true, 0xD281},
        {"only the last free", {0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE},
         true, 0xDF81},
        {"all used", {0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF},
         false, 0xE080},
    };
    for (const Case& k : cases)
        for (uint16_t entry : {0x2E15, 0x2E08}) {
            SCOPED_TRACE(testing::Message() << k.what << (entry == 0x2E08 ? ", counted" : ""));
            Machine m;
            for (uint8_t p : k.used) m.ram(rec(p, 0), {0x80});
            m.write(0xCC30, {0xFF});
            m.regs(0x55, 0x12, 0x34, 0x56, 0x78, 0, 0);
            ASSERT_TRUE(m.run(entry));
            EXPECT_EQ(m.zf(), k.found);
            EXPECT_EQ(m.cpu().a, k.found ? 0x00 : 0xE0);
            EXPECT_EQ(m.cpu().hl, k.hl);
            if (k.found) {
                EXPECT_EQ(m.byte(uint16_t(k.hl - 1)), 1) << "enabled";
            }
            EXPECT_EQ(m.read(0xCC30), entry == 0x2E08 && k.found ? 0x00 : 0xFF) << "enemy_count, wrapping";
            EXPECT_EQ(m.cpu().bc, 0x1234);
            EXPECT_EQ(m.cpu().de, 0x5678);
        }
}

// The record starts over as the new id at its old place: enabled keeps
// bits 0, 1 and 4-6, every other field is cleared, and its block-list
// entries go.
TEST(HittableRunner, ChangeInPlaceKeepsThePlaceAndSomeEnabledBits) {
    for (uint8_t enabled : {0x81, 0x03, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "enabled " << int(enabled));
        Machine m;
        Bytes record(0x40);
        for (size_t i = 0; i < record.size(); i++) record[i] = uint8_t(0xA0 + i);
        record[0] = enabled;
        m.ram(0xD580, record);
        m.ram(0xD540, {0x11});                        // the scripted record of the page stays
        m.ram(0xCCCA, {0xD5, 0xB1, 0xD4, 0xB1, 0xD5, 0x71}); // its entry, another page's, another class's
        m.regs(0, 0x45, 0x02, 0xD5, 0, 0, 0);
        ASSERT_TRUE(m.run(0x2E3A));
        Bytes want(0x40);
        want[0] = uint8_t(enabled & 0x73);
        want[1] = 0x45;
        want[2] = 0x02;
        want[0x0B] = record[0x0B];
        want[0x0D] = record[0x0D];
        want[0x0F] = record[0x0F];
        EXPECT_EQ(m.bytes(0xD580, 0x40), want);
        EXPECT_EQ(m.byte(0xD540), 0x11);
        EXPECT_EQ(m.bytes(0xCCCA, 6), (Bytes{0, 0, 0xD4, 0xB1, 0xD5, 0x71}));
        EXPECT_EQ(m.cpu().hl, 0xD582);
        EXPECT_EQ(m.cpu().e, 0x80);
        EXPECT_EQ(m.cpu().bc, 0x4502);
        EXPECT_EQ(m.cpu().d, 0xD5);
    }
}

// The runner takes the restricted loop in a room change or scroll, under a
// text box, while the hittable kind is frozen or a palette fades; there
// only records not yet set up run, and every record shows its own
// attributes.
TEST(HittableRunner, RestrictedLoopRunsOnlyRecordsNotYetSetUp) {
    struct Case {
        const char* what;
        uint16_t address;
        uint8_t value;
        bool restricted;
    } cases[] = {
        {"nothing", 0xCD00, 0x00, false},     {"transition 1", 0xCD00, 0x01, false},
        {"transition 2", 0xCD00, 0x02, true}, {"transition 8", 0xCD00, 0x08, true},
        {"text box", 0xCBA0, 0x80, true},     {"text box 01", 0xCBA0, 0x01, true},
        {"freeze 0x04", 0xCCA4, 0x04, true},  {"freeze 0x80", 0xCCA4, 0x80, true},
        {"freeze 0x7B", 0xCCA4, 0x7B, false}, {"fade", 0xC4AB, 0x01, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        Bytes below(0x40); // page CF, just below the records
        for (size_t i = 0; i < below.size(); i++) below[i] = uint8_t(i + 1);
        m.ram(0xCF80, below);
        enemy(m, 0xD0, 0x08, 0);             // not yet set up, on the first page
        m.ram(rec(0xD0, 0x1B), {0x07, 0x06});
        m.put_rom(0x3F, 0x5D71 + 4 * 0x08, {0x00, 0x00, 0x00, 0x40}); // id 0x08's row: no set, attributes 4
        enemy(m, 0xD3, 0x08);                // running, in sub-state 1
        m.ram(rec(0xD3, 0x05), {0x01});
        m.ram(rec(0xD3, 0x1B), {0x03, 0x05}); // flashing
        m.ram(rec(0xD3, 0x2B), {0x00});
        enemy(m, 0xD5, 0x08, 0);             // state 0 again, but past sub-state 0
        m.ram(rec(0xD5, 0x05), {0x01});
        enemy(m, 0xD7, 0x08);                // running, in sub-state 0
        m.ram(rec(0xD6, 0), {0x00, 0x08});   // a free record that keeps its id
        m.write(0xFFAD, {0x00});
        m.write(k.address, {k.value});
        m.regs(0, 0, 0, 0, 0, 0, 0x10); // L shares no bit with a fade kind of 1
        m.set([](GBContext* x) { x->ram_bank = 3; });
        ASSERT_TRUE(m.run(0x2E86));
        std::vector<uint8_t> pages;
        for (const gbx::Call& c : m.calls_of("func_0c_450f")) {
            pages.push_back(c.d);
            EXPECT_EQ(c.high(0xFFAD), c.d) << "active_object_page";
        }
        EXPECT_EQ(pages, (k.restricted ? std::vector<uint8_t>{0xD0} : std::vector<uint8_t>{0xD0, 0xD3, 0xD5, 0xD7}));
        EXPECT_EQ(m.bytes(rec(0xD0, 0x1B), 2), (Bytes{0x04, 0x04})) << "its row's attributes, set up in either loop";
        EXPECT_EQ(m.byte(rec(0xD3, 0x1C)), 0x03) << "its own attributes in either loop";
        EXPECT_EQ(m.bytes(0xCF80, 0x40), below);
        // The attributes go back on each record's own page: id 0x08's first
        // frame returns with H on its own code, and nothing is written to
        // the cartridge's mapper.
        EXPECT_EQ(m.cpu().ram_bank, 3) << "the cartridge RAM bank";
        EXPECT_EQ(m.cpu().d, 0xE0);
        EXPECT_EQ(m.read(0xFFAC), 0x80);
        EXPECT_EQ(m.read(0xFFAD), 0xDF);
    }
}

// After its behaviour a record loses this frame's collision mark and counts
// its invincibility: positive values down with a flash four frames in
// eight, negative ones up without one.
TEST(HittableRunner, UnrestrictedLoopCountsInvincibilityAndFlashes) {
    struct Case {
        uint8_t counter, tick, base, attributes;
        uint8_t counter_after, attributes_after;
    } cases[] = {
        {0x00, 0x00, 0x23, 0x50, 0x00, 0x23}, // none: own attributes
        {0x01, 0x00, 0x23, 0x50, 0x00, 0x23}, // ends now: own attributes
        {0x05, 0x00, 0x23, 0x50, 0x04, 0x55}, // flash: palette 5, the other bits kept
        {0x05, 0x03, 0x23, 0xFA, 0x04, 0xFD},
        {0x05, 0x04, 0x23, 0x50, 0x04, 0x23}, // the other four frames
        {0x04, 0x00, 0x23, 0x50, 0x03, 0x55}, // a count of 4: down, flashing
        {0x05, 0x08, 0x2D, 0x51, 0x04, 0x52}, // own palette 5 flashes with 2, bit 0 cleared
        {0xFF, 0x00, 0x23, 0x50, 0x00, 0x23}, // negative: up, no flash
        {0x80, 0x00, 0x23, 0x50, 0x81, 0x23},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << int(k.counter) << " tick " << int(k.tick));
        Machine m;
        enemy(m, 0xD4, 0x08);
        m.ram(rec(0xD4, 0x1B), {k.base, k.attributes});
        m.ram(rec(0xD4, 0x2A), {0x00, k.counter});
        m.write(0xCC00, {k.tick});
        ASSERT_TRUE(m.run(0x2E86));
        EXPECT_EQ(m.byte(rec(0xD4, 0x2B)), k.counter_after);
        EXPECT_EQ(m.byte(rec(0xD4, 0x1C)), k.attributes_after);
    }
    // The collision mark of this frame goes after the behaviour has seen it
    // (status 4).
    Machine m;
    enemy(m, 0xD6, 0x08);
    m.ram(rec(0xD6, 0x2A), {0xC1});
    ASSERT_TRUE(m.run(0x2E86));
    ASSERT_EQ(m.calls_of("func_0c_450f").size(), 1u);
    EXPECT_EQ(m.calls_of("func_0c_450f")[0].c, 4);
    EXPECT_EQ(m.byte(rec(0xD6, 0x2A)), 0x41);
}

// Each id's behaviour runs in the bank its id selects, with the status in A
// and C (Z for 0), the bank in B, the id in E and its own address in HL;
// its bank stays mapped. An id from 0x80 runs the behaviour of its low
// seven bits, in their bank, with the whole id in E. (Id 0x07, the last of
// bank 0x0F, is run by its own listing's tests.)
TEST(HittableRunner, DispatchRunsTheBehaviourOfTheIdInItsBank) {
    struct Case {
        uint8_t id;
        const char* behaviour;
        uint8_t bank;
        uint16_t address;
    } cases[] = {
        {0x00, "func_0f_5834", 0x0F, 0x5834},
        {0x08, "func_0c_450f", 0x0C, 0x450F}, {0x2F, "func_0c_6726", 0x0C, 0x6726},
        {0x30, "func_0d_450f", 0x0D, 0x450F}, {0x45, "func_0d_5e80", 0x0D, 0x5E80},
        {0x6F, "func_3016", 0x0D, 0x3016},    {0x70, "func_0e_45a2", 0x0E, 0x45A2},
        {0x7F, "func_0e_7b41", 0x0E, 0x7B41},
        {0x80, "func_0f_5834", 0x0F, 0x5834}, {0xAF, "func_0c_6726", 0x0C, 0x6726},
        {0xB0, "func_0d_450f", 0x0D, 0x450F}, {0xEF, "func_3016", 0x0D, 0x3016},
        {0xF0, "func_0e_45a2", 0x0E, 0x45A2}, {0xFF, "func_0e_7b41", 0x0E, 0x7B41},
    };
    for (const Case& k : cases)
        for (uint8_t hit : {0x00, 0x80}) {
            SCOPED_TRACE(testing::Message() << "id " << std::hex << int(k.id) << (hit ? " hit" : ""));
            Machine m;
            m.watch(k.behaviour);
            enemy(m, 0xD2, k.id);
            m.ram(rec(0xD2, 0x2A), {hit});
            m.write(0xFFAC, {0x80});
            m.write(0xFFAD, {0xD2});
            m.regs(0, 0, 0, 0xD2, 0, 0, 0);
            ASSERT_TRUE(m.run(0x2EE8));
            const std::vector<gbx::Call> runs = m.calls_of(k.behaviour);
            ASSERT_EQ(runs.size(), 1u);
            const gbx::Call& c = runs[0];
            const uint8_t status = hit ? 4 : 0;
            EXPECT_EQ(c.a, status);
            EXPECT_EQ(c.c, status);
            EXPECT_EQ(c.z, status == 0);
            EXPECT_FALSE(c.cy);
            EXPECT_EQ(c.b, k.bank);
            EXPECT_EQ(c.e, k.id);
            EXPECT_EQ(c.hl(), k.address);
            EXPECT_EQ(c.d, 0xD2);
            EXPECT_EQ(c.rom_bank, k.bank);
            EXPECT_EQ(c.shadow, k.bank);
            EXPECT_EQ(m.mapped_bank(), k.bank) << "left mapped";
        }
}

// The empty behaviour and the shared routines as the handler table gives
// them, and the bank rule by id range that the dispatch applies to it.
TEST(HittableRunner, HandlerTableNamesTheEmptyAndSharedBehaviours) {
    Machine m;
    auto entry = [&](uint8_t id) { return uint16_t(m.read(uint16_t(0x2F16 + 2 * id)) | m.read(uint16_t(0x2F17 + 2 * id)) << 8); };
    for (uint8_t id = 0; id < 0x80; id++) {
        const bool empty = id == 0x1F || id == 0x26 || id == 0x3F || id == 0x42 || id == 0x44 || id == 0x57 || (id >= 0x61 && id <= 0x6F);
        EXPECT_EQ(entry(id) == 0x3016, empty) << std::hex << int(id);
    }
    EXPECT_EQ(m.read(0x3016), 0xC9) << "a RET";
    const std::pair<uint8_t, uint8_t> shared[] = {{0x0C, 0x20}, {0x0C, 0x22}, {0x0E, 0x2B},
                                                  {0x3D, 0x49}, {0x3D, 0x4A}, {0x41, 0x4C}};
    for (auto [a, b] : shared) EXPECT_EQ(entry(a), entry(b)) << std::hex << int(a) << " " << int(b);
    // The whole table, in id order.
    const uint16_t table[128] = {
        0x5834, 0x45A2, 0x5835, 0x4A65, 0x506B, 0x5C9B, 0x66D5, 0x6D54, // 00-07
        0x450F, 0x45AB, 0x46E6, 0x47AB, 0x498A, 0x4A96, 0x4BBD, 0x681C, // 08-0F
        0x4E2A, 0x6A14, 0x5021, 0x50A2, 0x51F3, 0x5354, 0x53BA, 0x545C, // 10-17
        0x565A, 0x511B, 0x5734, 0x57C9, 0x6C61, 0x58CB, 0x5A8B, 0x3016, // 18-1F
        0x498A, 0x4A21, 0x498A, 0x5C14, 0x5CB8, 0x5F6A, 0x3016, 0x5FE6, // 20-27
        0x6139, 0x62A4, 0x639E, 0x4BBD, 0x6517, 0x65A4, 0x6699, 0x6726, // 28-2F
        0x450F, 0x45E4, 0x473B, 0x488D, 0x494C, 0x4B26, 0x4DC3, 0x4FF8, // 30-37
        0x502A, 0x5175, 0x549C, 0x4ECB, 0x6BBD, 0x5586, 0x57CD, 0x3016, // 38-3F
        0x58D8, 0x5B5A, 0x3016, 0x5D6A, 0x3016, 0x5E80, 0x6D8A, 0x6FA5, // 40-47
        0x5665, 0x5586, 0x5586, 0x6008, 0x5B5A, 0x60CF, 0x6104, 0x616C, // 48-4F
        0x6320, 0x63C8, 0x6562, 0x669D, 0x7099, 0x73E9, 0x7552, 0x3016, // 50-57
        0x6777, 0x6866, 0x689A, 0x761E, 0x7642, 0x691D, 0x69E7, 0x7671, // 58-5F
        0x6A5F, 0x3016, 0x3016, 0x3016, 0x3016, 0x3016, 0x3016, 0x3016, // 60-67
        0x3016, 0x3016, 0x3016, 0x3016, 0x3016, 0x3016, 0x3016, 0x3016, // 68-6F
        0x45A2, 0x4834, 0x49FD, 0x4D66, 0x5150, 0x55D3, 0x5BEB, 0x6084, // 70-77
        0x634E, 0x6725, 0x6A73, 0x6CE3, 0x732C, 0x77A9, 0x5D6F, 0x7B41, // 78-7F
    };
    std::vector<uint16_t> got(128);
    for (uint8_t id = 0; id < 0x80; id++) got[id] = entry(id);
    EXPECT_EQ(got, std::vector<uint16_t>(table, table + 128));
}

TEST(HittableRunner, ClearsOfRoomsAndScenes) {
    // All object records and the room block, SVBK left 0.
    {
        Machine m;
        m.map_wram_bank(3);
        m.ram(0xD000, lib::repeat(0x1000, 0x77));
        m.write(0xCD00, lib::repeat(0x31, 0x66));
        ASSERT_TRUE(m.run(0x3525));
        EXPECT_EQ(m.bytes(0xD000, 0x1000), lib::repeat(0x1000, 0));
        Bytes block(0x30);
        block[0x28] = block[0x2A] = block[0x2B] = 0xFF;
        EXPECT_EQ(m.bytes(0xCD00, 0x30), block);
        EXPECT_EQ(m.read(0xCD30), 0x66);
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
        EXPECT_EQ(m.cpu().a, 0xFF);
    }
    // The block alone.
    {
        Machine m;
        m.ram(0xD000, {0x77});
        m.write(0xCD00, lib::repeat(0x31, 0x66));
        ASSERT_TRUE(m.run(0x3528));
        Bytes block(0x30);
        block[0x28] = block[0x2A] = block[0x2B] = 0xFF;
        EXPECT_EQ(m.bytes(0xCD00, 0x30), block);
        EXPECT_EQ(m.byte(0xD000), 0x77);
        EXPECT_EQ(m.cpu().hl, 0xCD30);
        EXPECT_EQ(m.cpu().b, 0);
    }
    // The scripted records of pages D2-DF; D040 and D140 stay.
    {
        Machine m;
        m.ram(0xD000, lib::repeat(0x1000, 0x77));
        ASSERT_TRUE(m.run(0x3554));
        for (int page = 0xD0; page < 0xE0; page++) {
            SCOPED_TRACE(testing::Message() << std::hex << page);
            const uint16_t base = uint16_t(page << 8);
            EXPECT_EQ(m.bytes(base, 0x40), lib::repeat(0x40, 0x77));
            EXPECT_EQ(m.bytes(uint16_t(base + 0x40), 0x40), lib::repeat(0x40, page < 0xD2 ? 0x77 : 0));
            EXPECT_EQ(m.bytes(uint16_t(base + 0x80), 0x80), lib::repeat(0x80, 0x77));
        }
        EXPECT_EQ(m.cpu().d, 0xE0);
        EXPECT_EQ(m.cpu().a, 0xE0);
        EXPECT_EQ(m.cpu().b, 0);
        EXPECT_EQ(m.cpu().c, 0) << "C was the pair's low byte, never the fill";
        EXPECT_TRUE(m.zf());
    }
}

} // namespace
