// Shared by the game-flow tests: a machine of the game-flow image with its
// stack in work RAM bank 0, the calls every scenario makes, and the ROM data
// that the kernel's loaders need before a screen can be set up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game_flow_image.h"
#include "runtime/bus.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/room_patches.h"
#include "tests/game/fixture/scripted_animations.h"

namespace gf {

using V = std::vector<uint8_t>;

constexpr uint16_t kStack = 0xC0F0;

// Real routines the scenarios' call lists name.
inline constexpr const char* kTraced[] = {
    "func_140a", "func_1423", "func_155c", "func_1569", "func_1435", "func_15ba",
    "func_1606", "func_161e", "func_16eb", "func_1717", "func_175a",
    "func_17fa", "func_18d6", "func_19a5",
    "func_1956", "func_1970", "func_197b", "func_196b",
    "func_09_7d8b",
    "func_2d65", "func_2d68", "func_2cfd", "func_2d24", "func_2d2a", "func_2db1", "func_2dc5", "func_2c8f",
    "func_2ca6", "func_2cba", "func_2da2", "func_2dac", "func_2dde", "func_2df5",
    "func_3168", "func_3171", "func_3110", "func_3116", "func_312f", "func_3144", "func_315c", "func_31d0",
    "func_31d4", "func_31fb", "func_313b", "func_3183", "func_31b5", "func_31be",
    "func_2c4e", "func_3276", "func_2c61",
    "func_3017", "func_3048", "func_1da5", "func_3554", "func_2e08", "func_2e86", "func_3525",
    "func_3ad9", "func_2a6c", "func_2a16", "func_2a20", "func_2949", "func_2964",
    "func_39_4000", "func_39_4003", "func_39_4006", "func_39_4009", "func_39_4010",
    "func_04_6ae4", "func_04_6b25", "func_04_6ba6", "func_01_4000", "func_01_4027", "func_01_40f5",
    "func_03_63d2", "func_03_6434", "func_03_644c", "func_03_645a", "func_03_6462", "func_03_646a",
    "func_1a5e", "func_1a62", "func_1a66", "func_1a6a", "func_1a6e", "func_1a72", "func_19dd",
    "func_2b57", "func_2b8a",
    "func_05_4000", "func_05_40f1", "func_05_45f5", "func_05_4641",
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint32_t model = 1) : gbx::Machine(gbx_test_image(), model) {
        sp(kStack);
        for (const char* name : kTraced) watch(name);
        // The scenes' placement lists, which the image lacks: every entry of
        // scene_placement_table an empty list, at 11:4000.
        V words;
        for (int i = 0; i < 13; i++) words.insert(words.end(), {0x00, 0x40});
        put_rom(0x11, 0x5744, words);
        put_rom(0x11, 0x4000, {0xFF});
        // The rooms' tables, which the image lacks too: every map group's
        // room table one table of area 0, whose record gives no section,
        // graphics list 0, layout group 0 and no tile animation; each layout
        // of that group 80 raw cells of tile 0.
        words.clear();
        for (int i = 0; i < 8; i++) words.insert(words.end(), {0x00, 0x78});
        put_rom(0x04, 0x533C, words);
        put_rom(0x04, 0x7800, V(0x100, 0x00));
        put_rom(0x04, 0x4C84, {0x0F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF});
        gbx::no_room_patches(*this);
        put_rom(0x16, 0x7006, V(0x200, 0x00));
        put_rom(0x21, 0x4E04, V(0x50, 0x00));
        // The ring records' (id 0x53) appearance and animations, which the
        // image lacks: graphics set 0, so that none waits for a frame, and
        // every animation one still frame of layout 0x5000.
        put_rom(0x3F, 0x6103 + 8 * 0x53, V(8, 0x00));
        put_rom(0x15, 0x718F + 2 * 0x53, {0x00, 0x7C});
        words.clear();
        for (int i = 0; i < 16; i++) words.insert(words.end(), {0x20, 0x7C});
        put_rom(0x15, 0x7C00, words);
        put_rom(0x15, 0x7C20, {0x08, 0x00, 0x00, 0xFF, 0xFC});
        put_rom(0x15, 0x7237 + 2 * 0x53, {0x40, 0x7C});
        put_rom(0x15, 0x7C40, {0x00, 0x50});
        // The status bar as its set-up leaves it for the layout of no health
        // and no key (0x10): its upkeep loads no template.
        write(0xCBE9, {0x10});
    }

    GBContext* t() const { return translated(); }

    // Calls the entry; the runs must agree translated, interpreted and free.
    // The machine may be called again: the sentinel's STOP is let go first.
    ::testing::AssertionResult run(uint16_t entry, uint64_t max_steps = 4'000'000) {
        set([](GBContext* x) { x->stop_mode_active = 0; });
        gbx::Result r = call(entry, max_steps);
        if (r.ok) return ::testing::AssertionSuccess();
        char where[16];
        std::snprintf(where, sizeof where, "%04X", entry);
        return ::testing::AssertionFailure() << "entry " << where << ": " << r.failure;
    }
    ::testing::AssertionResult run(const std::string& name, uint64_t max_steps = 4'000'000) {
        return run(address(name), max_steps);
    }
    // A routine of a switchable bank, called with that bank mapped.
    ::testing::AssertionResult run_in(uint8_t bank, uint16_t entry, uint64_t max_steps = 4'000'000) {
        map_game_bank(bank);
        return run(entry, max_steps);
    }

    // Slot `slot` waits until pass `pass` of the frame loop and then returns
    // into the sentinel: a run of the loop, which never returns, ends as that
    // slot's turn comes. Its stack is the eight bytes below the slot's stack
    // top: BC, DE and HL as a wait leaves them, and the sentinel.
    void end_in_pass(uint8_t slot, uint8_t pass) {
        const uint16_t tops[] = {0xC180, 0xC220, 0xC270, 0xC2C0};
        const uint16_t at = uint16_t(tops[(slot - 0xE0) / 8] - 8);
        write(at, {0, 0, 0, 0, 0, 0, uint8_t(gbx::kSentinel), uint8_t(gbx::kSentinel >> 8)});
        write(uint16_t(0xC200 + slot), {0x01, pass, uint8_t(at), uint8_t(at >> 8)});
    }

    // Every graphics load group, copy group and palette header one small
    // record: a tile from bank 0x20 to VRAM 8000, a palette from bank 0x16,
    // so that the screens' loads run without the game's data.
    void small_graphics() {
        V loads, copies, palettes;
        for (int i = 0; i < 0xBB; i++) loads.insert(loads.end(), {0xE0, 0x7F});
        for (int i = 0; i < 0x38; i++) copies.insert(copies.end(), {0xE6, 0x7F});
        for (int i = 0; i < 0xBE; i++) palettes.insert(palettes.end(), {0xEC, 0x7F});
        put_rom(0x01, 0x6926, loads);
        put_rom(0x01, 0x66D0, copies);
        put_rom(0x01, 0x6290, palettes);
        put_rom(0x01, 0x7FE0, {0x20, 0x40, 0x00, 0x80, 0x00, 0x00,   // raw, one tile, the last record
                               0x20, 0x40, 0x00, 0x80, 0x00, 0x00,   // one tile from bank 0x20
                               0x00, 0x00, 0x40});                   // background palette 0
    }

    // Bytes of a WRAM bank, past the bus.
    uint8_t wram_byte(uint8_t bank, uint16_t address) const { return wram(bank, address, 1)[0]; }
};

inline V operator+(V a, const V& b) {
    for (uint8_t x : b) a.push_back(x);
    return a;
}
inline V repeat(size_t n, uint8_t byte) { return V(n, byte); }

// The scene objects the cutscenes make (ids 0xA5, 0xB0, 0x9F) run their
// handlers in the world frame: their animations eight sequences of one step
// each.
inline void scene_objects(Machine& m) {
    for (uint8_t id : {0xA5, 0xB0, 0x9F}) gbx::scripted_animations(m, id, std::vector<V>(8, V{0x10, 0x00, 0x00}));
    m.allow_fallback(0x0A, 0x6440, 0x6443); // id 0xA5's entry and frame jumps run interpreted
    m.allow_fallback(0x0A, 0x64D3, 0x64D6);
}

} // namespace gf
