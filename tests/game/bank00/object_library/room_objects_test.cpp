// A room's objects set up through banks 0x10, 0x11 and 0x15, the placement
// lists of scenes, the room-load records (free slot, forget, write), and
// the six entries of the bank-0x10 room-object service with the carry
// carried across the bank restore.
#include <algorithm>
#include <functional>

#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

// Room 0 of map group 0, whose placement list is empty: its word of the
// group's table at 11:5B4B (data this image lacks) gives it one.
TEST(RoomObjects, SetUpInOrderThroughThreeBanks) {
    Machine m;
    m.put_rom(0x11, 0x5B4B, {0x20, 0x61});
    m.put_rom(0x11, 0x6120, {0xFF});
    m.allow_fallback(0x10, 0x5FBC, 0x5FC1); // the loader's room-object services, their dispatch interpreted
    for (const char* arrival : {"func_10_5ea0", "func_10_5ed0", "func_10_5f86", "func_15_4e35"})
        m.watch(arrival);
    m.ram(0xCC17, {0x01});
    m.ram(0xCC30, {0x05}); // enemy_count
    m.regs(0x0C, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
    ASSERT_TRUE(m.run(0x3017));
    EXPECT_EQ(m.calls_with_banks(),
              std::vector<std::string>({"func_3f_4154 3F", "func_10_5ea0 10", "func_10_5ed0 10", "func_10_5f86 10",
                                        "func_11_58b5 11", "func_15_4e35 15"}));
    for (const lib::Call& c : m.calls()) EXPECT_EQ(c.shadow, c.rom_bank);
    EXPECT_EQ(m.byte(0xCC17), 0) << "the graphics upkeep ran";
    EXPECT_EQ(m.byte(0xCC30), 0) << "the loader's count reset";
    EXPECT_EQ(m.cpu().a, lib::kCallerBank);
    EXPECT_TRUE(m.caller_bank_back());
}

// A list at HL (here an empty one) runs with DE = HL in bank 0x11; the
// caller's DE, bank and flags come back whatever the runner does with DE.
TEST(RoomObjects, PlacementListOfAScene) {
    for (bool flags : {false, true}) {
        Machine m;
        m.put_rom(0x11, 0x6120, {0xFF});
        m.regs(0x0C, 0x12, 0x34, 0xD6, 0x78, 0x61, 0x20);
        m.flags(flags, !flags, flags, !flags);
        m.watch("func_15_4ea4"); // the refill that follows the runner
        ASSERT_TRUE(m.run(0x3048));
        ASSERT_EQ(m.calls_with_banks(), std::vector<std::string>({"func_11_58df 11"}));
        EXPECT_EQ(m.calls()[0].de(), 0x6120);
        EXPECT_EQ(m.cpu().de, 0xD678);
        EXPECT_EQ(m.cpu().a, lib::kCallerBank);
        EXPECT_EQ(m.zf(), flags);
        EXPECT_EQ(m.cf(), !flags);
        EXPECT_TRUE(m.caller_bank_back());
    }
}

// A new section clears toggle_flags and refills the records; the refill
// alone leaves the flags.
TEST(RoomObjects, SectionRefill) {
    for (uint16_t entry : {0x2D17, 0x3060}) {
        SCOPED_TRACE(entry);
        Machine m;
        m.watch("func_15_4ea4");
        m.ram(0xCC30, {0x11, 0x22, 0x33, 0x44, 0x55});
        m.regs(0x0C, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
        m.flags(true, false, true, false);
        ASSERT_TRUE(m.run(entry));
        EXPECT_EQ(m.calls_with_banks(), std::vector<std::string>({"func_15_4ea4 15"}));
        EXPECT_EQ(m.bytes(0xCC30, 5),
                  entry == 0x2D17 ? Bytes({0x11, 0, 0, 0, 0x55}) : Bytes({0x11, 0x22, 0x33, 0x44, 0x55}));
        EXPECT_EQ(m.cpu().de, 0xD678);
        EXPECT_EQ(m.cpu().a, lib::kCallerBank);
        EXPECT_TRUE(m.caller_bank_back());
        if (entry == 0x3060) {
            EXPECT_TRUE(m.zf() && m.cpu().f_h && !m.cf()) << "flags as at entry";
        }
    }
}

TEST(RoomObjects, FirstFreeRecord) {
    struct Case {
        const char* what;
        uint16_t used; // bit n: slot n in use
        bool found;
        uint16_t hl;
    } cases[] = {
        {"all free", 0x0000, true, 0xCD80},
        {"slot 3 the first free", 0xFFF7, true, 0xCD98},
        {"only slot 15 free", 0x7FFF, true, 0xCDF8},
        {"none free", 0xFFFF, false, 0xCD00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        Bytes records(0x80, 0xEE);
        for (int n = 0; n < 16; n++) records[size_t(8 * n)] = (k.used >> n & 1) ? uint8_t(n == 7 ? 0x80 : 3) : 0;
        m.ram(0xCD80, records);
        m.regs(0x77, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
        ASSERT_TRUE(m.run(0x307E));
        EXPECT_EQ(m.zf(), k.found);
        EXPECT_EQ(m.cpu().hl, k.hl);
        EXPECT_EQ(m.cpu().a, k.found ? 0x00 : 0xCD);
        EXPECT_EQ(m.cpu().bc, 0x1234);
        EXPECT_EQ(m.cpu().de, 0xD678);
    }
}

// Forgetting the current record's room-load record, for the scripted and
// the hittable class: the link and exactly the 8 bytes it names.
TEST(RoomObjects, ForgetAndWriteARecord) {
    for (uint8_t cls : {0x40, 0x80}) {
        SCOPED_TRACE(int(cls));
        const uint16_t record = uint16_t(0xD600 | cls);
        for (bool linked : {true, false}) {
            Machine m;
            m.ram(0xCD80, Bytes(0x80, 0xEE));
            m.ram(record, Bytes(0x40, 0x33));
            m.ram(uint16_t(record + 0x16), linked ? Bytes{0x98, 0xCD} : Bytes{0x00, 0x00});
            m.write(0xFFAC, {cls});
            m.regs(0x77, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
            m.flags(false, false, false, true); // no carry reaches the field's offset
            ASSERT_TRUE(m.run(0x308C));
            Bytes want(0x80, 0xEE);
            if (linked) std::fill(want.begin() + 0x18, want.begin() + 0x20, 0);
            EXPECT_EQ(m.bytes(0xCD80, 0x80), want);
            Bytes fields(0x40, 0x33);
            fields[0x16] = fields[0x17] = 0;
            EXPECT_EQ(m.bytes(record, 0x40), fields);
            EXPECT_TRUE(m.zf());
            EXPECT_EQ(m.cpu().a, 0);
            EXPECT_EQ(m.cpu().bc, 0x1234);
            EXPECT_EQ(m.cpu().d, 0xD6);
            EXPECT_EQ(m.cpu().hl, linked ? 0xCDA0 : 0x0000) << "past the 8 bytes, or the empty link";
            EXPECT_EQ(m.cpu().e, linked ? 0x00 : cls + 0x17);
        }
        // Writing it: kind, room, id, sub_id, y, x; bytes 6 and 7 kept.
        Machine m;
        m.ram(0xCDA0, Bytes(8, 0xEE));
        m.ram(record, Bytes(0x40, 0x00));
        m.ram(uint16_t(record + 0x01), {0x16, 0x02});
        m.ram(uint16_t(record + 0x0B), {0x48});
        m.ram(uint16_t(record + 0x0D), {0x70});
        m.ram(0xCC4C, {0x2A});
        m.write(0xFFAC, {cls});
        m.regs(0x03, 0x12, 0x34, 0xD6, 0x78, 0xCD, 0xA0);
        m.flags(false, false, false, true);
        ASSERT_TRUE(m.run(0x30A3));
        EXPECT_EQ(m.bytes(0xCDA0, 8), Bytes({0x03, 0x2A, 0x16, 0x02, 0x48, 0x70, 0xEE, 0xEE}));
        EXPECT_EQ(m.word(uint16_t(record + 0x16)), 0xCDA0) << "related_object";
        EXPECT_EQ(m.cpu().hl, 0xCDA6);
        EXPECT_EQ(m.cpu().e, cls + 0x0D);
        EXPECT_EQ(m.cpu().a, 0x70);
        EXPECT_EQ(m.cpu().bc, 0x1234);
        EXPECT_EQ(m.cpu().d, 0xD6);
    }
}

// Service k of 10:5FBC (its dispatch interpreted) with L = A; its carry
// comes back through bit 0 of C, and C loses bit 7. Only service 5 has a
// carry of its own; the others return none whatever came in.
TEST(RoomObjects, ServiceEntriesCarryTheCarryBack) {
    const uint16_t entries[6] = {0x30D9, 0x30DE, 0x30E3, 0x30E8, 0x30ED, 0x30F2};
    const auto argument_kept = [](const Machine&, uint8_t argument) { return argument; };
    // Service 5 in a large room whose cell order gives cell 0x93 (bit 7
    // set) at every draw: far from where the player comes in it is free, on
    // the warp destination refused 63 times.
    const auto cell_93 = [](Machine& m, uint8_t warp) {
        m.ram(0xCC49, {0x04});       // map_group: a large room
        m.ram(0xCEC0, {0xFF, 0x00}); // placement_random_index, placed_cell_count
        m.put_wram(4, 0xD000, Bytes(0x100, 0x93));
        m.ram(0xCD00, {0x00});  // no screen transition
        m.ram(0xCC66, {warp});  // warp_dest_position
        m.ram(0xCE93, {0x00});  // its collision byte
        m.ram(0xCF93, {0x00});  // its tile, listed for no room type
        m.write(0xFF8B, {0x00}); // the floor is tested
    };
    struct Case {
        const char* what;
        uint8_t service;
        std::function<void(Machine&)> setup;
        bool carry;
        std::function<uint8_t(const Machine&, uint8_t)> c; // the service's C
        std::function<void(const Machine&)> check;
    } cases[] = {
        {"0 clears the list", 0,
         [](Machine& m) {
             m.ram(0xCC1F, Bytes(16, 0x55));
             m.ram(0xCC2F, {0x06});
         },
         false, argument_kept,
         [](const Machine& m) { EXPECT_EQ(m.bytes(0xCC1F, 17), Bytes(17, 0x00)); }},
        {"1 finds a listed room", 1,
         [](Machine& m) {
             m.ram(0xCC4C, {0x2A});
             m.ram(0xCC1F, Bytes(16, 0x00));
             m.ram(0xCC25, {0x2A, 0x5C});
         },
         false, argument_kept, [](const Machine& m) { EXPECT_EQ(m.byte(0xCEC9), 0x5C) << "its mask"; }},
        {"1 adds an unlisted room at the ring index", 1,
         [](Machine& m) {
             m.ram(0xCC4C, {0x2A});
             m.ram(0xCC1F, Bytes(16, 0x11));
             m.ram(0xCC2F, {0x0E});
             m.ram(0xCEC9, {0xEE});
         },
         false, [](const Machine&, uint8_t) { return uint8_t(0x0E); },
         [](const Machine& m) {
             EXPECT_EQ(m.bytes(0xCC2D, 3), (Bytes{0x2A, 0x00, 0x00})) << "the pair, the index wrapped";
             EXPECT_EQ(m.byte(0xCEC9), 0x00);
         }},
        {"2 marks placement 3 of page D6", 2,
         [](Machine& m) {
             m.ram(0xCC4C, {0x2A});
             m.ram(0xCC1F, Bytes(16, 0x00));
             m.ram(0xCC1F, {0x2A, 0x01});
             m.ram(0xD680, {0x31}); // enabled, placement 3
         },
         false, [](const Machine&, uint8_t) { return uint8_t(0xF8 + 3); }, // its bit mask's address
         [](const Machine& m) { EXPECT_EQ(m.byte(0xCC20), 0x09); }},
        {"3 does nothing", 3, [](Machine&) {}, false, argument_kept, [](const Machine&) {}},
        {"4 shuffles the cell order", 4, [](Machine& m) { m.write(0xFF94, {0x5A, 0x3C}); }, false,
         [](const Machine& m, uint8_t) { return m.wram(4, 0xD000, 1)[0]; }, // the last swap's
         [](const Machine& m) {
             Bytes order = m.wram(4, 0xD000, 0x100);
             std::sort(order.begin(), order.end());
             for (int i = 0; i < 0x100; i++) ASSERT_EQ(order[size_t(i)], i) << "each cell once";
             EXPECT_EQ(m.wram_bank(), 1);
         }},
        {"5 finds a free cell", 5, [&](Machine& m) { cell_93(m, 0x17); }, false,
         [](const Machine&, uint8_t) { return uint8_t(0x93); },
         [](const Machine& m) { EXPECT_EQ(m.byte(0xCEC2), 0x93); }},
        {"5 finds none", 5, [&](Machine& m) { cell_93(m, 0x93); }, true,
         [](const Machine&, uint8_t) { return uint8_t(0x93); },
         [](const Machine& m) { EXPECT_EQ(m.byte(0xCECF), 0x00) << "every try used"; }},
    };
    for (const Case& k : cases) {
        for (uint8_t argument : {0x00, 0x35, 0x80, 0xB5}) {
            SCOPED_TRACE(testing::Message() << k.what << ", argument " << int(argument));
            Machine m;
            m.allow_fallback(0x10, 0x5FBC, 0x5FC1);
            m.watch("room_object_service");
            k.setup(m);
            m.regs(argument, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
            m.flags(true, true, true, !k.carry);
            ASSERT_TRUE(m.run(entries[k.service]));
            ASSERT_EQ(m.calls_of("room_object_service").size(), 1u);
            const lib::Call& c = m.calls_of("room_object_service")[0];
            EXPECT_EQ(c.h, k.service);
            EXPECT_EQ(c.l, argument);
            EXPECT_EQ(c.d, 0xD6);
            EXPECT_EQ(c.rom_bank, 0x10);
            EXPECT_EQ(c.shadow, 0x10);
            EXPECT_EQ(m.cf(), k.carry);
            const uint8_t service_c = k.c(m, argument);
            EXPECT_EQ(m.cpu().c, service_c & 0x7F);
            EXPECT_EQ(m.zf(), (service_c & 0x7F) == 0);
            EXPECT_FALSE(m.cpu().f_n || m.cpu().f_h);
            EXPECT_EQ(m.cpu().a, lib::kCallerBank);
            EXPECT_TRUE(m.caller_bank_back());
            k.check(m);
        }
    }
}

} // namespace
