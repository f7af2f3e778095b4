// The home-bank trampolines of 32BE-3662 and 3E3E: each target in its bank
// with the registers it is given, the caller's bank and flags coming back,
// results in B-L passed on and results in A lost; and the room variables
// with the loader of a tile animation channel.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;

struct Target {
    const char* name;
    uint8_t bank;
};

TEST(Trampolines, EachCallsItsTargetsInTheirBanksAndGivesTheBankBack) {
    struct Case {
        uint16_t entry;
        std::vector<Target> targets;
        std::vector<uint16_t> leaves = {}; // BC, DE, HL as the target leaves them, where pinned
    } cases[] = {
        {0x331B, {{"func_0f_6f75", 0x0F}}},
        {0x332F, {{"func_0f_704d", 0x0F}, {"func_0f_7182", 0x0F}}},
        {0x3346, {{"func_03_6dfd", 0x03}}},
        {0x335A, {{"func_03_6e05", 0x03}}},
        {0x336E, {{"func_03_6e0d", 0x03}}},
        {0x35B8, {{"func_03_72ff", 0x03}}},
        {0x35EC, {{"func_01_565d", 0x01}}},
        // the wall rows' copy leaves B-L after its last row: B counted out,
        // DE past the store's last row, HL past the last attribute row copied
        {0x364F, {{"func_09_53f0", 0x09}}, {0x0034, 0xD540, 0xDEC0}},
        {0x3E3E, {{"func_08_5874", 0x08}}, {0x0334, 0x5601, 0xC6CA}}, // B the tier, HL at the game flags
    };
    // What every run starts from, the trampoline's and the target's alone.
    auto prepare = [](Machine& m, const Case& c) {
        m.write(0xC6CD, {0xFF});                  // game flags 0x18-0x1F: progress tier 3 for 5874
        m.write(0xCFD0, {0});                     // the walls at their start: no exchange
        for (const Target& t : c.targets) m.watch(t.name);
    };
    for (const Case& c : cases) {
        for (uint8_t caller : {0x04, 0x07}) {
            SCOPED_TRACE(c.entry);
            Machine m;
            prepare(m, c);
            m.map_game_bank(caller);
            m.regs(0x99, 0x12, 0x34, 0x56, 0x01, 0xCB, 0xB8);
            m.flags(false, true, false, true);
            ASSERT_TRUE(m.run(c.entry));
            std::vector<gbx::Call> calls;
            for (const gbx::Call& k : m.calls())
                for (const Target& t : c.targets)
                    if (k.name == t.name) calls.push_back(k);
            ASSERT_EQ(calls.size(), c.targets.size());
            for (size_t i = 0; i < calls.size(); i++) {
                EXPECT_EQ(calls[i].name, c.targets[i].name);
                EXPECT_EQ(calls[i].rom_bank, c.targets[i].bank);
                EXPECT_EQ(calls[i].shadow, c.targets[i].bank);
                if (i > 0) continue; // a later target gets what the one before it left
                EXPECT_EQ(calls[i].a, c.targets[i].bank) << "A = the target's bank";
                EXPECT_EQ(calls[i].bc(), 0x1234);
                EXPECT_EQ(calls[i].de(), 0x5601) << "E = the sequence number for 72FF";
                EXPECT_EQ(calls[i].hl(), 0xCBB8) << "HL = the control byte for 565D";
            }
            EXPECT_EQ(m.shadow_bank(), caller);
            EXPECT_EQ(m.mapped_bank(), caller);
            EXPECT_EQ(m.t()->a, caller);
            EXPECT_FALSE(m.t()->f_z);
            EXPECT_TRUE(m.t()->f_n);
            EXPECT_TRUE(m.t()->f_c);
            if (c.targets.size() > 1) continue; // the display rebuild's own results come back
            // B-L come back as the target, called alone from the same state, leaves them.
            const gbx::Call& k = calls[0];
            Machine alone;
            prepare(alone, c);
            alone.map_game_bank(c.targets[0].bank);
            alone.regs(k.a, k.b, k.c, k.d, k.e, k.h, k.l);
            alone.flags(k.z, k.n, k.hc, k.cy);
            ASSERT_TRUE(alone.run(c.targets[0].name));
            EXPECT_EQ(m.bc(), alone.bc());
            EXPECT_EQ(m.de(), alone.de());
            EXPECT_EQ(m.hl(), alone.hl());
            if (!c.leaves.empty()) {
                EXPECT_EQ((std::vector<uint16_t>{m.bc(), m.de(), m.hl()}), c.leaves);
            }
        }
    }
}

// The caller's bank is neither target's, and the refresh leaves A = the
// map group (2), neither bank either.
TEST(Trampolines, WarpThenTheLastPlace) {
    Machine m;
    m.map_game_bank(0x07);
    m.write(0xFF96, {0x5A});
    m.write(0xFF98, {0xA5});
    m.write(0xCC49, {5});
    m.write(0xCC4C, {0x44});
    m.write(0xCC63, {0x82, 0x21, 0x00, 0x57}); // a direct warp to room 0x21 of group 2, cell 0x57
    m.write(0xCC56, {0x35, 0x01});             // grid position and floor
    m.put_rom(0x04, 0x483C + 4, {0x00, 0x60});
    m.put_rom(0x04, 0x6021, {0x0C});
    m.watch("func_32dc");
    m.watch("func_04_45d0");
    m.watch("func_01_578d");
    m.regs(0x99, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    m.flags(false, true, false, true);
    ASSERT_TRUE(m.run(0x32BE));
    std::vector<std::string> names = m.call_names();
    EXPECT_EQ(names, (std::vector<std::string>{"func_04_45d0", "func_32dc", "func_01_578d"}));
    const gbx::Call& warp = m.calls_of("func_04_45d0")[0];
    EXPECT_EQ(warp.rom_bank, 0x04);
    EXPECT_EQ(warp.shadow, 0x04);
    const gbx::Call& last = m.calls_of("func_01_578d")[0];
    EXPECT_EQ(last.rom_bank, 0x01);
    EXPECT_EQ(last.shadow, 0x01);
    EXPECT_EQ(last.a, 0x01);
    EXPECT_EQ(m.read(0xCC49), 0x02) << "the warp's group";
    EXPECT_EQ(m.read(0xCC4C), 0x21) << "the warp's room";
    EXPECT_EQ(m.read(0xCC6A), 0x0A) << "the warp state asked for";
    EXPECT_EQ(m.wram(1, 0xD00B, 3), (V{0x58, 0x00, 0x78})) << "the cell's centre";
    EXPECT_EQ(m.read(0xCC62), 0x0C) << "the warp's room refresh ran in bank 4";
    EXPECT_EQ(m.bytes(0xC63A, 4), (V{0x02, 0x21, 0x35, 0x01})) << "the last place kept in group 2";
    EXPECT_EQ(m.shadow_bank(), 0x07);
    EXPECT_EQ(m.mapped_bank(), 0x07);
    EXPECT_EQ(m.t()->a, 0x07);
    EXPECT_FALSE(m.t()->f_z);
    EXPECT_TRUE(m.t()->f_n);
    EXPECT_TRUE(m.t()->f_c);
    EXPECT_EQ(m.hram(0xFF96), 0x5A);
    EXPECT_EQ(m.hram(0xFF98), 0xA5);
}

// The second character is parked where the warp leaves it, but its parked
// position is always 0x38, 0x50.
TEST(Trampolines, SecondCharacterIsParkedAtAFixedPosition) {
    Machine m;
    m.map_game_bank(0x04);
    m.put_wram(1, 0xD101, {0x0B});
    m.put_wram(1, 0xD10B, {0x77, 0x00, 0x66});
    m.write(0xCC49, {2});
    m.write(0xCC4C, {0x45});
    m.write(0xFF96, {0x5A});
    m.write(0xFF98, {0xA5});
    m.write(0xFFAB, {0x3C});
    m.write(0xFFAC, {0x77, 0x66});
    m.regs(0x99, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC); // H differs from E's 0x00
    ASSERT_TRUE(m.run(0x32F1));
    // (the set-up's own look-up of the record's D006 between them)
    ASSERT_EQ(m.call_names(), (std::vector<std::string>{"func_05_45f5", "func_2a20", "func_05_4641"}));
    const gbx::Call& setup = m.calls()[0];
    EXPECT_EQ(setup.de(), 0xD100);
    EXPECT_EQ(setup.a, 0xD1);
    EXPECT_EQ(setup.high(0xFFAC), 0x00);
    EXPECT_EQ(setup.high(0xFFAD), 0xD1);
    EXPECT_EQ(setup.rom_bank, 0x05);
    EXPECT_EQ(setup.shadow, 0x05);
    EXPECT_EQ(m.bytes(0xCC40, 5), (V{0x0B, 0x02, 0x45, 0x38, 0x50}));
    EXPECT_EQ(m.hram(0xFFAB), 0x3C);
    EXPECT_EQ(m.hram(0xFFAC), 0x00);
    EXPECT_EQ(m.hram(0xFFAD), 0xD1);
    EXPECT_EQ(m.hram(0xFF96), 0x5A);
    EXPECT_EQ(m.hram(0xFF98), 0xA5);
    EXPECT_EQ(m.shadow_bank(), 0x04);
    EXPECT_EQ(m.mapped_bank(), 0x04);
}

// The look-up reads the music of the group's table (groups share tables)
// and, in group 0, the area byte; the refresh also sets the layout index
// and, in group 0, the current area.
TEST(RoomVariables, LookUpAndRefreshByMapGroup) {
    struct Case {
        uint8_t group, room;
        uint16_t table;
        uint8_t area;
        uint8_t a;
        bool z;
    } cases[] = {
        {0, 0x03, 0x484C, 0x1D, 0x1D, false},
        {0, 0x10, 0x484C, 0x00, 0x00, true},
        {3, 0x03, 0x494C, 0x55, 0x03, false},
        {7, 0xFF, 0x4B4C, 0x55, 0x07, false},
        {4, 0x03, 0x4A4C, 0x55, 0x04, false}, // a group sharing no bit with B
    };
    {
        // The music tables' words as the image holds them, which the cases write again.
        Machine m;
        const std::vector<uint8_t> words = {0x4C, 0x48, 0x4C, 0x49, 0x4C, 0x49, 0x4C, 0x49,
                                            0x4C, 0x4A, 0x4C, 0x4B, 0x4C, 0x4A, 0x4C, 0x4B};
        std::vector<uint8_t> image;
        for (uint16_t i = 0; i < words.size(); i++) image.push_back(m.rom(0x04, uint16_t(0x483C + i)));
        EXPECT_EQ(image, words);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group) << 8 | c.room);
        for (uint16_t entry : {0x328A, 0x32DC}) {
            Machine m;
            m.watch("rst_10");
            m.put_rom(0x04, 0x483C, {0x4C, 0x48, 0x4C, 0x49, 0x4C, 0x49, 0x4C, 0x49, 0x4C, 0x4A, 0x4C, 0x4B,
                                     0x4C, 0x4A, 0x4C, 0x4B});
            m.put_rom(0x04, uint16_t(c.table + c.room), {0x42});
            m.put_rom(0x04, uint16_t(0x473C + c.room), {c.area});
            m.write(0xCC49, {c.group});
            m.write(0xCC4B, {0x99, c.room, 0x55});
            m.write(0xCC61, {0x55, 0x00});
            m.map_game_bank(0x06);
            m.regs(0, 0x12, 0x34, 0x56, 0x78, 0, 0);
            m.flags(true, false, false, true);
            ASSERT_TRUE(m.run(entry));
            EXPECT_EQ(m.read(0xCC62), 0x42) << "room_music";
            ASSERT_FALSE(m.calls_of("rst_10").empty());
            for (const gbx::Call& k : m.calls_of("rst_10")) EXPECT_EQ(k.shadow, 0x04) << "the shadow names bank 4";
            EXPECT_EQ(m.read(0xCC61), c.group == 0 ? c.area : 0x55) << "room_area_byte";
            EXPECT_EQ(m.shadow_bank(), 0x06);
            EXPECT_EQ(m.bc(), 0x1234);
            EXPECT_EQ(m.de(), 0x5678);
            if (entry == 0x328A) {
                EXPECT_EQ(m.read(0xCC4B), 0x99) << "the look-up leaves the layout index";
                EXPECT_EQ(m.read(0xCC4D), 0x55);
                EXPECT_EQ(m.t()->a, 0x06);
                EXPECT_TRUE(m.t()->f_z);
                EXPECT_TRUE(m.t()->f_c);
                const uint16_t last = c.group == 0 ? uint16_t(0x473C + c.room) : uint16_t(c.table + c.room);
                EXPECT_EQ(m.hl(), last + 1) << "just past the last byte read";
            } else {
                EXPECT_EQ(m.read(0xCC4B), c.room);
                EXPECT_EQ(m.hl(), 0xCC4B) << "at room_layout_index";
                EXPECT_EQ(m.read(0xCC4D), c.group == 0 ? c.area : 0x55) << "current_area";
                EXPECT_EQ(m.t()->a, c.a);
                EXPECT_EQ(m.t()->f_z, c.z);
            }
        }
    }
}

// One channel from the word at HL; the kernel's tile animation set-up
// loads its four channels the same way.
TEST(RoomVariables, ChannelLoaderMatchesTheTileAnimationSetUp) {
    Machine m;
    m.map_game_bank(0x04);
    m.put_rom(0x04, 0x5100, {0x00, 0x62, 0x10, 0x63, 0x20, 0x64, 0x30, 0x65});
    m.put_rom(0x04, 0x6200, {0x07});
    m.put_rom(0x04, 0x6310, {0x09});
    m.regs(0, 0x12, 0x34, 0xCD, 0x31, 0x51, 0x00);
    m.flags(false, true, true, false);
    ASSERT_TRUE(m.run(0x363F));
    EXPECT_EQ(m.bytes(0xCD31, 3), (V{0x07, 0x01, 0x62}));
    EXPECT_EQ(m.hl(), 0x5102);
    EXPECT_EQ(m.de(), 0xCD33);
    EXPECT_EQ(m.t()->a, 0x62);
    EXPECT_EQ(m.bc(), 0x1234);
    EXPECT_FALSE(m.t()->f_z);
    EXPECT_TRUE(m.t()->f_n);
    EXPECT_TRUE(m.t()->f_h);

    // The set-up of set 2 (word 2 of 04:59B0): its mask, then four channels.
    Machine k;
    k.put_rom(0x04, 0x59B0 + 4, {0xFF, 0x50});
    k.put_rom(0x04, 0x50FF, {0x03, 0x00, 0x62, 0x10, 0x63, 0x20, 0x64, 0x30, 0x65});
    k.put_rom(0x04, 0x6200, {0x07});
    k.put_rom(0x04, 0x6310, {0x09});
    k.put_rom(0x04, 0x6420, {0x0A});
    k.put_rom(0x04, 0x6530, {0x0B});
    k.regs(2, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(k.run(0x3600));
    EXPECT_EQ(k.bytes(0xCD31, 12), (V{0x07, 0x01, 0x62, 0x09, 0x11, 0x63, 0x0A, 0x21, 0x64, 0x0B, 0x31, 0x65}));
}

} // namespace
