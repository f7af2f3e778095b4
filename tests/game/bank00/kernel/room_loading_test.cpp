// The bank-service wrappers: which routines each calls, in which order, with
// which bank mapped and which arguments; what they write themselves; and that
// the caller's ROM bank (and, where promised, WRAM bank and DE) come back.
#include <functional>

#include "kernel_rooms.h"
#include "tests/game/fixture/room_patches.h"

namespace {

using namespace kr;

// A call expected of a wrapper: the routine, and what it must have seen.
struct Expect {
    std::string name;
    std::function<void(const Call&)> check = nullptr;
};

struct WrapperCase {
    const char* what;
    uint16_t entry;
    std::function<void(Machine&)> before;
    std::vector<Expect> calls;
    std::function<void(const Machine&)> after;
    uint8_t svbk = 1; // SVBK before and, for the wrappers that keep it, after
};

void run(const std::vector<WrapperCase>& cases) {
    for (const WrapperCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        kernel_listed::small_room_layouts(m);
        gbx::no_room_patches(m);
        m.map_wram_bank(k.svbk);
        m.regs(0x77, 0x11, 0x22, 0xD4, 0x33, 0x44, 0x55);
        if (k.before) k.before(m);
        ASSERT_TRUE(m.run(k.entry));
        std::vector<std::string> names;
        for (const Expect& e : k.calls) names.push_back(e.name);
        ASSERT_EQ(m.call_names(), names);
        std::vector<Call> calls = m.calls();
        for (size_t i = 0; i < calls.size(); i++) {
            SCOPED_TRACE(names[i]);
            // A banked routine runs with its bank in the shadow too.
            if (calls[i].bank != 0) {
                EXPECT_EQ(calls[i].shadow, calls[i].bank);
            }
            if (k.calls[i].check) k.calls[i].check(calls[i]);
        }
        if (k.after) k.after(m);
        EXPECT_EQ(m.shadow_bank(), kCallerBank);
        EXPECT_EQ(m.mapped_bank(), kCallerBank);
        EXPECT_EQ(m.cpu().sp, kStack);
    }
}

auto shadow_is(uint8_t bank) {
    return [bank](const Call& c) { EXPECT_EQ(c.shadow, bank) << "rom_bank_shadow"; };
}
auto ram_is(uint16_t address, std::vector<uint8_t> bytes) {
    return [address, bytes](const Machine& m) { EXPECT_EQ(m.bytes(address, bytes.size()), bytes) << std::hex << address; };
}
auto both(std::function<void(const Machine&)> a, std::function<void(const Machine&)> b) {
    return [a, b](const Machine& m) { a(m), b(m); };
}

// The tile in front of the record on page D4 (facing up from y A8, x 58) is
// cell A5, which holds hint tile C0 of room type 0 with the push count
// running out this frame: with item 0x16 owned nothing is shown and there
// is no carry, else hint 3 opens its text.
void hint_tile_in_front(Machine& m, bool item_16) {
    m.watch("func_06_4000");
    m.watch("func_06_42e6");
    m.ram(0xD408, {0x00});             // obj_direction: up
    m.ram(0xD40B, {0xA8}), m.ram(0xD40D, {0x58});
    m.ram(0xCFA5, {0xC0});             // room_tile_map
    m.ram(0xCC84, {0x01});             // tile_push_counter
    if (item_16) m.ram(0xC692 + 0x16 / 8, {0x40}); // item_flags
}

TEST(RoomLoading, TileInFrontAndHint) {
    for (uint8_t carry : {0, 1}) {
        SCOPED_TRACE(int(carry));
        std::vector<Expect> calls = {{"06:4000", [](const Call& c) { EXPECT_EQ(c.d, 0xD4); }}};
        if (carry) calls.push_back({"06:42E6", [](const Call& c) { EXPECT_EQ(c.a, 3) << "hint 3"; }});
        run({
            {"06:4000's carry and C come back", 0x123E,
             [carry](Machine& m) {
                 hint_tile_in_front(m, !carry);
                 m.flags(false, false, false, !carry);
             },
             calls,
             both(ram_is(0xCC84, {0x14}), [carry](const Machine& m) {
                 EXPECT_EQ(m.cpu().f_c, carry);
                 // C and E as 06:4000 leaves them, C less its bit 7: the cell A5 and the tile, or after the
                 // hint's text opening the low byte of the text thread's start (1879) and 0.
                 EXPECT_EQ(m.cpu().c, carry ? 0x79 : 0x25);
                 EXPECT_EQ(m.cpu().de, carry ? 0xD400 : 0xD4C0) << "D the page";
             })},
        });
    }
    // The hints a tile's action byte picks by its high nibble; each opens its
    // text, and C comes back as the opening leaves it.
    struct Hint {
        uint8_t room_type, tile, hint;
    };
    for (const Hint& h : {Hint{3, 0x1F, 5}, Hint{3, 0x30, 6}, Hint{3, 0x08, 7}, Hint{0, 0x96, 4}}) {
        SCOPED_TRACE(int(h.hint));
        run({
            {"a hint tile's own hint", 0x123E,
             [h](Machine& m) {
                 hint_tile_in_front(m, false);
                 m.ram(0xD40B, {0x58});       // y 58: the cell in front is 55
                 m.ram(0xCF55, {h.tile});
                 m.ram(0xCC4F, {h.room_type}); // room_type
                 m.flags(false, false, false, false);
             },
             // Hint 4's jump is to the next instruction, which no watch sees as a call.
             h.hint == 4 ? std::vector<Expect>{{"06:4000"}}
                         : std::vector<Expect>{{"06:4000"}, {"06:42E6", [h](const Call& c) { EXPECT_EQ(c.a, h.hint); }}},
             [](const Machine& m) {
                 EXPECT_EQ(m.cpu().f_c, 1) << "the hint's carry";
                 EXPECT_EQ(m.cpu().c, 0x79);
             }},
        });
    }
    run({
        {"hint 9, whose result is not passed on", 0x1256,
         [](Machine& m) {
             m.watch("func_06_42e6");
             m.flags(true, false, false, false);
         },
         {{"06:42E6", [](const Call& c) { EXPECT_EQ(c.a, 9); }}},
         [](const Machine& m) { EXPECT_TRUE(m.cpu().f_z && !m.cpu().f_c) << "the caller's flags"; }},
    });
}

TEST(RoomLoading, Camera) {
    std::vector<WrapperCase> cases;
    for (uint8_t transition : {0, 2, 8, 0xFA})
        cases.push_back({"no camera step without bit 0 or 2", 0x126C,
                         [transition](Machine& m) { m.ram(0xCD00, {transition}); }, {}, nullptr});
    for (uint8_t transition : {1, 4, 5})
        cases.push_back({"the camera steps", 0x126C, [transition](Machine& m) { m.ram(0xCD00, {transition}); },
                         {{"01:41BF"}, {"01:4289"}, {"01:423B"}}, nullptr});
    cases.push_back({"the camera snaps", 0x128C, nullptr, {{"01:4214"}, {"01:4289"}}, nullptr});
    cases.push_back({"camera_target = the record being run", 0x12A3,
                     [](Machine& m) { m.write(0xFFAC, {0x40}), m.write(0xFFAD, {0xD5}); }, {},
                     ram_is(0xCD16, {0x40, 0xD5})});
    cases.push_back({"camera_target = the controlled character", 0x12AE,
                     [](Machine& m) { m.ram(0xCD16, {0x80, 0x00}), m.ram(0xCC48, {0xD1}); }, {},
                     ram_is(0xCD16, {0x00, 0xD1})});
    run(cases);
}

// Copy group 0x10: one unit from WRAM bank 2 D000 to VRAM 8000, which with
// the LCD on is queued as a VBlank job.
void copy_group_10(Machine& m) {
    m.rom(0x01, 0x66D0 + 2 * 0x10, {0x00, 0x68});
    m.rom(0x01, 0x6800, {0x02, 0xD0, 0x00, 0x80, 0x00, 0x00});
}
// What the real in-room entry of bank 0x01 leaves: the exit check's state,
// with its home-bank half (item_use_delay, screen_transition) done.
void in_room(const Machine& m) {
    EXPECT_EQ(m.bytes(0xCD04, 3), (std::vector<uint8_t>{2, 0, 0})) << "transition_states";
    EXPECT_EQ(m.byte(0xCD00), 1) << "screen_transition";
    EXPECT_EQ(m.byte(0xCC85), 8) << "item_use_delay";
}
// The real view set-up in group 0 (the test's RAM): a small room.
void small_room_view(const Machine& m) {
    EXPECT_EQ(m.bytes(0xCD0A, 6), (std::vector<uint8_t>{0x14, 0x10, 0x9A, 0x79, 0, 0})) << "room size and limits";
    EXPECT_EQ(m.bytes(0xCCA0, 2), (std::vector<uint8_t>{0x80, 0xA0})) << "room_bounds";
}
void copy_queued(const Machine& m) {
    EXPECT_EQ(m.hram(0xFFA3), 8) << "one VBlank job";
    EXPECT_EQ(m.bytes(0xC400, 8), (std::vector<uint8_t>{0x5D, 0x02, 0xD0, 0x00, 0x00, 0x80, 0x00, 0x00}))
        << "the copy of group 0x10";
}

TEST(RoomLoading, RoomLoads) {
    auto group_10 = [](const Call& c) {
        EXPECT_EQ(c.a, 0x10) << "copy group";
        EXPECT_EQ(c.shadow, kCallerBank) << "bank 0x01 is mapped only after it";
    };
    auto group_10_late = [](const Call& c) { EXPECT_EQ(c.a, 0x10) << "copy group"; };
    run({
        {"the room graphics refresh", 0x12BA,
         [](Machine& m) {
             m.ram(0xCD08, {0x12, 0x34});
             copy_group_10(m);
         },
         {{"00:05B6", group_10}, {"01:40F5"}, {"00:197B"}, {"01:4289"}},
         both(both(ram_is(0xCD08, {0, 0}), copy_queued), in_room)},
        // The map rebuild loads the changed tileset and notes it in loaded_gfx_sets
        // byte 2; the view set-up has started the room's tile animation (byte 3).
        {"the full room load", 0x12DD,
         [](Machine& m) {
             m.ram(0xCD08, {0x12, 0x34});
             m.ram(0xCD20, {0xA0, 0xA1, 0xA2, 0xA3, 0x00, 0xA5}); // layout group 0
             m.ram(0xCD28, {0, 0, 0xEA, 0xEB});
             copy_group_10(m);
         },
         {{"01:4027"}, {"01:40F5"}, {"00:197B"}, {"00:3836", shadow_is(1)}, {"00:36B7"}, {"00:3894"}, {"04:5D94"},
          {"00:1569"}, {"00:3A06"}, {"04:6AE4"}, {"04:66EF"},
          {"00:05B6", group_10_late}},
         both(both(both(ram_is(0xCD08, {0, 0}), ram_is(0xCD28, {0xA0, 0xA2, 0xA3, 0xA5})), copy_queued),
              both(in_room, small_room_view))},
        // The real picture builder leaves BC at the end of the tile map: the
        // banks come back from the pair the steps saved.
        {"the bank-0x04 map steps", 0x3A06, nullptr, {{"04:6AE4"}, {"04:66EF"}},
         [](const Machine& m) { EXPECT_EQ(m.wram_bank(), 5) << "SVBK"; }, 5},
        {"the immediate room change", 0x1324,
         [](Machine& m) {
             m.regs(0x2A, 0x02, 0x22, 0x12, 0x34, 0x44, 0x55);
             m.ram(0xCD04, {9, 9, 9});
             // The room's area record names the tileset already loaded.
             m.rom(4, 0x533C, {0x4C, 0x53});
             m.rom(4, 0x534C + 0x2A, {0x01});
             m.rom(4, 0x4C84 + 8, {0x0F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF});
         },
         {{"01:4956"}, {"01:4964"}, {"00:328A", shadow_is(1)}, {"00:381A"}, {"04:6C6D"}, {"02:403E"}, {"00:3836"},
          {"00:3894"}, {"04:5D94"}, {"00:1569"}, {"00:3A06"}, {"04:6AE4"}, {"04:66EF"}},
         [](const Machine& m) {
             EXPECT_EQ(m.byte(0xCC4C), 0x2A) << "room_index";
             EXPECT_EQ(m.byte(0xCC4B), 0x2A) << "room_layout_index";
             EXPECT_EQ(m.byte(0xCD02), 0x02) << "transition_direction";
             EXPECT_EQ(m.byte(0xCD00), 0x08) << "screen_transition";
             EXPECT_EQ(m.bytes(0xCD04, 3), (std::vector<uint8_t>{3, 0, 0})) << "transition_states";
             EXPECT_EQ(m.cpu().de, 0x1234);
             EXPECT_EQ(m.wram_bank(), 3);
         },
         3},
    });
}

// Tile animation set 2 at 04:6000 names two sequences; the two channels it
// does not use take the next set's bytes as their words.
void tile_animation_data(Machine& m) {
    m.rom(0x04, 0x59B0 + 2 * 2, {0x00, 0x60});
    m.rom(0x04, 0x6000, {0x83, 0x00, 0x61, 0x10, 0x61, 0x40, 0x61, 0x50, 0x61});
    m.rom(0x04, 0x6100, {0x05});
    m.rom(0x04, 0x6110, {0x07});
    m.rom(0x04, 0x6140, {0x09});
    m.rom(0x04, 0x6150, {0x0B});
}

TEST(RoomLoading, TileAnimation) {
    const std::vector<uint8_t> channels = {0x05, 0x01, 0x61, 0x07, 0x11, 0x61, 0x09, 0x41, 0x61, 0x0B, 0x51, 0x61};
    Machine m;
    tile_animation_data(m);
    m.ram(0xCCFA, {5, 9});
    m.ram(0xCD25, {2});
    m.ram(0xCD2B, {0x0E});
    m.regs(0x77, 0x11, 0x22, 0xD4, 0x33, 0x44, 0x55);
    ASSERT_TRUE(m.run(0x1315));
    EXPECT_EQ(m.byte(0xCD2B), 2) << "loaded_gfx_sets byte 3";
    EXPECT_EQ(m.byte(0xCD30), 0x83) << "tile_map_update_flags";
    EXPECT_EQ(m.bytes(0xCD31, 12), channels);
    EXPECT_EQ(m.bytes(0xCCFA, 2), (std::vector<uint8_t>{0, 0})) << "tile_update_ring_indices";
    EXPECT_EQ(m.cpu().de, 0xD433);
    EXPECT_EQ(m.shadow_bank(), kCallerBank);
    EXPECT_EQ(m.mapped_bank(), kCallerBank);

    // The same set again sets nothing up.
    m.ram(0xCD30, {0x55});
    m.ram(0xCCFA, {5, 9});
    ASSERT_TRUE(m.run(0x1315));
    EXPECT_EQ(m.byte(0xCD30), 0x55);
    EXPECT_EQ(m.bytes(0xCCFA, 2), (std::vector<uint8_t>{5, 9}));

    // Called directly it restarts the set whatever was loaded.
    m.regs(2, 0x11, 0x22, 0xD4, 0x33, 0x44, 0x55);
    ASSERT_TRUE(m.run(0x3600));
    EXPECT_EQ(m.byte(0xCD30), 0x83);
    EXPECT_EQ(m.bytes(0xCD31, 12), channels);
    EXPECT_EQ(m.bytes(0xCCFA, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(m.cpu().de, 0xD433);
}

TEST(RoomLoading, RasterAndPalettes) {
    run({
        {"the wave table from amplitude A", 0x1372, [](Machine& m) { m.regs(0x18, 0x11, 0x22, 0xD4, 0x33, 0x44, 0x55); },
         {{"01:474F", [](const Call& c) { EXPECT_EQ(c.c, 0x18); }}},
         [](const Machine& m) {
             EXPECT_EQ(m.wram_bank(), 3);
             EXPECT_EQ(m.hram(0xFF93), 0x18);
         },
         3},
        // A step other than the WRAM bank, so that a bank restored from the step shows.
        {"the raster table at line step A", 0x1393, [](Machine& m) { m.regs(0x02, 0x11, 0x22, 0xD4, 0x33, 0x44, 0x55); },
         {{"01:47AB", [](const Call& c) { EXPECT_EQ(c.b, 0x02); }}}, [](const Machine& m) { EXPECT_EQ(m.wram_bank(), 3); },
         3},
        {"a cross-fade between two colour sets", 0x13B4,
         [](Machine& m) {
             m.watch("func_13d7");
             m.regs(0x77, 0x44, 0x60, 0x56, 0x78, 0x44, 0x00);
         },
         {{"00:13D7",
           [](const Call& c) {
               EXPECT_EQ(c.h << 8 | c.l, 0x4400);
               EXPECT_EQ(c.d << 8 | c.e, 0xDA00);
               EXPECT_EQ(c.wram_bank, 2);
           }},
          {"00:13D7",
           [](const Call& c) {
               EXPECT_EQ(c.h << 8 | c.l, 0x4460);
               EXPECT_EQ(c.d << 8 | c.e, 0xDB00);
               EXPECT_EQ(c.wram_bank, 2);
           }},
          {"00:3217",
           [](const Call& c) {
               EXPECT_EQ(c.wram_bank, 1) << "SVBK 0, which maps bank 1";
               EXPECT_EQ(c.shadow, kCallerBank);
           }}},
         [](const Machine& m) {
             EXPECT_EQ(m.cpu().de, 0x5678);
             EXPECT_EQ(m.cpu().wram_bank, 1) << "WRAM bank 1 at D000 again";
             EXPECT_EQ(m.byte(0xC4AB), 8) << "palette_fade_kind";
             EXPECT_EQ(m.byte(0xC2FF), 0x20) << "palette_fade_level";
         },
         3},
        {"palette_target shifted by C", 0x35CC, [](Machine& m) { m.regs(0x77, 0x11, 0xF0, 0xD4, 0x33, 0x44, 0x55); },
         {{"01:5683",
           [](const Call& c) {
               EXPECT_EQ(c.c, 0xF0);
               EXPECT_EQ(c.wram_bank, 2);
           }}},
         [](const Machine& m) { EXPECT_EQ(m.wram_bank(), 3); }, 3},
    });
}

} // namespace

namespace {

// Each wrapper ends with its own return: A, the flags and what lies after
// it in ROM are as the caller left them.
TEST(RoomLoading, WrappersEndTheirOwnWay) {
    run({
        {"hint 9, with a camera step due", 0x1256,
         [](Machine& m) {
             m.watch("func_06_42e6");
             m.ram(0xCD00, {0x05});
             m.flags(false, false, false, true);
         },
         {{"06:42E6"}},
         [](const Machine& m) {
             EXPECT_EQ(m.cpu().a, kCallerBank);
             EXPECT_TRUE(!m.cpu().f_z && m.cpu().f_c) << "the caller's flags";
         }},
        {"the camera snaps, camera_target kept", 0x128C,
         [](Machine& m) {
             m.write(0xFFAC, {0x40}), m.write(0xFFAD, {0xD5});
             m.ram(0xCD16, {0x80, 0xD1});
         },
         {{"01:4214"}, {"01:4289"}}, ram_is(0xCD16, {0x80, 0xD1})},
        {"the full room load, with the caller's A and flags", 0x12DD,
         [](Machine& m) {
             m.ram(0xCD20, {0xA0, 0xA1, 0xA2, 0xA3, 0x00, 0xA5});
             copy_group_10(m);
             m.flags(false, false, false, true);
         },
         {{"01:4027"}, {"01:40F5"}, {"00:197B"}, {"00:3836"}, {"00:36B7"}, {"00:3894"}, {"04:5D94"},
          {"00:1569"}, {"00:3A06"}, {"04:6AE4"}, {"04:66EF"}, {"00:05B6"}},
         [](const Machine& m) {
             EXPECT_EQ(m.cpu().a, kCallerBank);
             EXPECT_TRUE(!m.cpu().f_z && m.cpu().f_c) << "the caller's flags";
         }},
        // The second set's address is not where the first one's unpacking ends.
        {"a cross-fade from a set after the other", 0x13B4,
         [](Machine& m) {
             m.watch("func_13d7");
             m.regs(0x77, 0x43, 0x00, 0x56, 0x78, 0x44, 0x00);
             m.flags(true, true, true, true);
             m.write(0xFF96, {0x5C}), m.write(0xFF98, {0x02}); // hardware_type, save_slot beside the shadow
         },
         {{"00:13D7", [](const Call& c) { EXPECT_EQ(c.h << 8 | c.l, 0x4400); }},
          {"00:13D7", [](const Call& c) { EXPECT_EQ(c.h << 8 | c.l, 0x4300); }},
          {"00:3217"}},
         [](const Machine& m) {
             EXPECT_EQ(m.cpu().de, 0x5678);
             EXPECT_EQ(m.hram(0xFF96), 0x5C);
             EXPECT_EQ(m.hram(0xFF98), 0x02);
         },
         3},
    });
}

// The set-up maps bank 4 with its shadow (the table look-up finds both), writes
// four channels and no more, and leaves HL at the ring's second index.
TEST(RoomLoading, TileAnimationSetUpBounds) {
    Machine m;
    tile_animation_data(m);
    m.watch("rst_18");
    m.ram(0xCD3D, {0x5A, 0x5B, 0x5C});
    m.regs(2, 0x11, 0x22, 0xD4, 0x33, 0x44, 0x55);
    ASSERT_TRUE(m.run(0x3600));
    const std::vector<Call> lookups = m.calls_of("rst_18");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].shadow, 4);
    EXPECT_EQ(lookups[0].rom_bank, 4);
    EXPECT_EQ(m.bytes(0xCD3D, 3), (std::vector<uint8_t>{0x5A, 0x5B, 0x5C}));
    EXPECT_EQ(m.cpu().h << 8 | m.cpu().l, 0xCCFB);
}

} // namespace
