// Shared by the tests of bank 0x01: a machine of the room-setup image with
// its stack at the top of high RAM and bank 0x01 mapped, the RAM forms the
// tests write, and runs of one or more frames that must agree translated,
// interpreted and free.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "room_setup_image.h"
#include "runtime/gb_context.h"

namespace rs {

constexpr uint16_t kStack = 0xFFFE;
using gbx::Call;
using Bytes = std::vector<uint8_t>;

// Real home-bank services the scenarios' call lists name.
inline constexpr const char* kTraced[] = {
    "func_140a", "func_1423", "func_155c", "func_1569", "func_1435", "func_15ba",
    "func_13d7",
    "func_1601", "func_1606",
    "func_16eb", "func_1717", "func_175a",
    "func_1a17", "func_1a5e", "func_1a62", "func_1a7a", "func_1a7e",
    "func_1956", "func_1970", "func_197b", "func_196b",
    "func_208a", "func_2054", "func_2059",
    "func_21fd", "func_21b4",
    "func_2af0", "func_2b57", "func_2b8a",
    "func_3017", "func_3048", "func_30d9",
    "func_3168", "func_3171", "func_3110", "func_3116", "func_312f", "func_3144", "func_315c", "func_31d0",
    "func_31d4", "func_31fb", "func_313b", "func_3183", "func_31b5", "func_31be",
    // the play frames, the room loading chain and the far calls of the game flow
    "func_3382", "func_3420", "func_3445", "func_3525", "func_3528", "func_3566", "func_3578", "func_358a",
    "func_32be", "func_32f1", "func_331b", "func_332f", "func_3346", "func_335a", "func_336e", "func_35b8",
    "func_35ec", "func_364f", "func_3716", "func_3ab2", "func_3a06", "func_369b", "func_3737", "func_376c",
    "func_36b7", "func_2cfd", "func_2d24", "func_2d2a", "func_2db1", "func_2d65", "func_2d68", "func_2ca6",
    "func_2cba", "func_2da2", "func_2da7", "func_2dc5", "func_2dde", "func_2df5", "func_2c4e", "func_2dac",
    "func_3276", "func_34a0", "room_cutscene_sequence",
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(1);
        write(0xFF40, {0x11}); // LCD off: VRAM is open to the VBlank jobs a test runs
        // The home bank's table of every second BG-map row (0x9800 + 0x40 x i),
        // which the column gather reads; its listing is another group's.
        Bytes rows;
        for (int i = 0; i < 16; i++) rows.push_back(uint8_t(0x40 * i)), rows.push_back(uint8_t(0x98 + i / 4));
        put_rom(0, 0x367B, rows);
        watch("func_1da5"); // the collision pass, a real listing
        watch("func_07_41b9"); // and the pass it maps bank 0x07 for, a real listing too
        for (const char* name : kTraced) watch(name);
        allow_fallback(0x10, 0x5FBC, 0x5FBE); // the room-object services' dispatch has no translation
        // The tables of bank 0x04 the room loads read, which the image lacks:
        // every room in one plain area, no map changes, no warp records.
        room_areas({0x0F, 0, 0, 0, 0, 0, 0, 0});
        no_map_changes();
        for (uint8_t g = 0; g < 8; g++) warp_list(g, {});
        no_placements();
        plain_layouts();
        plain_graphics();
        // The rooms' own set-ups of bank 0x04 (groups 0, 1-3 and 4), which
        // the image lacks: none.
        for (uint16_t list : {0x672A, 0x6765, 0x6770}) rom(0x04, list, {0x00});
        for (int g = 0; g < 8; g++) rom(0x04, uint16_t(0x6D4E + 2 * g), {0x60, 0x6D});
        ram(0xC610, {0x0B}); // companion_id: a saved game's, whose rooms the companion's arrival looks up
    }

    // Every room of every map group in area 0x30 of the given record (room
    // table, then the 8 bytes of section and type, properties, graphics sets).
    void room_areas(const Bytes& record) {
        for (int g = 0; g < 8; g++) rom(0x04, uint16_t(0x533C + 2 * g), {0x4C, 0x53});
        rom(0x04, 0x534C, Bytes(0x100, 0x30));
        rom(0x04, 0x4C84 + 8 * 0x30, record);
    }

    // The layouts of layout group 0 (bank 0x16's index, bank 0x21's data),
    // which the image lacks: every room raw, its 80 cells tile 0.
    void plain_layouts() {
        Bytes index;
        for (int i = 0; i < 0x100; i++) index.push_back(0x00), index.push_back(0x00);
        rom(0x16, 0x7006, index);
        rom(0x21, 0x4E04, Bytes(0xB0, 0x00));
    }

    // The graphics of the sets 0 the rooms name, which the image lacks: load
    // group 0 one raw unit, palette header 0 one background palette, tileset
    // 0 one literal byte (all to places no scenario reads), and bank 0x17's
    // metatile dictionary an entry 0 of tile and attribute block 0.
    void plain_graphics() {
        rom(0x01, 0x6A9C, {0x20, 0x70, 0x00, 0x80, 0x00, 0x00});
        rom(0x01, 0x640C, {0x00, 0x00, 0x70});
        rom(0x01, 0x79E4, {0x00, 0x20, 0x70, 0x10, 0x80, 0x00, 0x00, 0x01});
        rom(0x20, 0x7000, Bytes(0x12, 0x00));
        rom(0x16, 0x7000, Bytes(8, 0x00));
        rom(0x17, 0x4000, {0x00, 0x50, 0x00, 0x50, 0x00, 0x00, 0x00});
        rom(0x17, 0x5000, Bytes(4, 0x00));
    }

    // Record `index` of the warp destinations (04:6D4E, every group's words
    // naming one table at 04:6D60), which the image lacks: room, position,
    // transition.
    void warp_destination(uint8_t index, uint8_t room, uint8_t position, uint8_t transition) {
        rom(0x04, uint16_t(0x6D60 + 3 * index), {room, position, transition});
    }

    // The first character enabled and kept in place (state 0x0E, shown):
    // the play frame's character update leaves it where the scenario put it
    // and takes no state request.
    void kept_character() { ram(0xD000, {3}), ram(0xD004, {0x0E, 0x01}); }

    // Group 0's area byte of every room (04:473C), which the image lacks.
    void group0_areas(uint8_t area) { rom(0x04, 0x473C, Bytes(0x100, area)); }

    // The map rebuild's lists all empty: the swap lists of the flag bits, the
    // flag cells, the toggle cells of groups 4 and 5 and the patch keys.
    void no_map_changes() {
        Bytes words;
        for (int i = 0; i < 8; i++) words.push_back(0x76), words.push_back(0x5E);
        for (int t = 0; t < 5; t++) rom(0x04, uint16_t(0x5E26 + 0x10 * t), words);
        rom(0x04, 0x5E76, {0});
        words.clear();
        for (int i = 0; i < 8; i++) words.push_back(0x15), words.push_back(0x60);
        rom(0x04, 0x6005, words);
        rom(0x04, 0x6015, {0, 0});
        rom(0x04, 0x5F90, {0});
        rom(0x04, 0x5FD1, {0});
        words.clear();
        for (int i = 0; i < 8; i++) words.push_back(0x24), words.push_back(0x61);
        rom(0x04, 0x6114, words);
        rom(0x04, 0x6124, {0});
    }

    // Bank 0x11's tables of the rooms' placement lists, which the image lacks:
    // every room of the four tables (by map group) an empty list, at 11:4000.
    void no_placements() {
        Bytes words;
        for (int i = 0; i < 4 * 0x100; i++) words.push_back(0x00), words.push_back(0x40);
        rom(0x11, 0x5B4B, words);
        rom(0x11, 0x4000, {0xFF});
    }

    // The warp source list of map group g: the 4-byte records given, then
    // the list's last record (destination 0x7B of group 0, kind 4), at
    // 0x7467 + 0x100 x g.
    void warp_list(uint8_t g, const Bytes& records) {
        uint16_t at = uint16_t(0x7467 + 0x100 * g);
        rom(0x04, uint16_t(0x7457 + 2 * g), {uint8_t(at), uint8_t(at >> 8)});
        Bytes list = records;
        for (int b : {0x80, 0x00, 0x7B, 0x04}) list.push_back(uint8_t(b));
        rom(0x04, at, list);
    }

    // C000-DFFF with WRAM bank 1 at D000, and the other forms.
    void ram(uint16_t address, const Bytes& bytes) { put_wram(1, address, bytes); }
    void ram(uint16_t address, std::initializer_list<int> bytes) { ram(address, to_bytes(bytes)); }
    Bytes bytes(uint16_t address, size_t n) const { return wram(1, address, n); }
    uint8_t byte(uint16_t address) const { return bytes(address, 1)[0]; }
    void hram_set(uint16_t address, uint8_t value) { write(address, {value}); }
    void rom(uint16_t bank, uint16_t address, const Bytes& bytes) { put_rom(bank, address, bytes); }
    // n bytes of bank 0x01 as the image holds them.
    Bytes rom01(uint16_t address, size_t n) const {
        Bytes out;
        for (size_t i = 0; i < n; i++) out.push_back(gbx::Machine::rom(1, uint16_t(address + i)));
        return out;
    }
    // Bytes of the image as bank 0x01 is mapped.
    Bytes rom_bytes(uint16_t address, size_t n) const { return gbx::Machine::bytes(address, n); }

    // One call of the entry with bank 0x01 mapped; it must agree translated,
    // interpreted and free.
    ::testing::AssertionResult run(uint16_t entry, uint64_t max_steps = 2'000'000) {
        map_game_bank(1);
        gbx::Result r = call(entry, max_steps);
        if (r.ok) return ::testing::AssertionSuccess();
        char buf[24];
        std::snprintf(buf, sizeof buf, "01:%04X: ", entry);
        return ::testing::AssertionFailure() << buf << r.failure;
    }
    ::testing::AssertionResult run(const std::string& label) { return run(address(label)); }

    // n frames of the entry, each followed by the VBlank job runner when a
    // job is queued (as the VBlank after a finished frame runs it).
    ::testing::AssertionResult frames(uint16_t entry, int n) {
        for (int i = 0; i < n; i++) {
            ::testing::AssertionResult r = run(entry);
            if (!r) return r << " (frame " << i + 1 << ")";
            if (hram(0xFFA3) != 0) {
                r = run(0x0A4D);
                if (!r) return r << " (jobs of frame " << i + 1 << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The names of the watched routines the last run called.
    std::vector<std::string> names() const { return call_names(); }
    size_t count(const std::string& name) const { return calls_of(name).size(); }

    static Bytes to_bytes(std::initializer_list<int> v) {
        Bytes out;
        for (int b : v) out.push_back(uint8_t(b));
        return out;
    }
};

inline Bytes bytes(std::initializer_list<int> v) { return Machine::to_bytes(v); }

// Copy group 0x10 of the room graphics refresh, in the shape of the game's
// (its table entry and records are data the listing does not hold): the BG
// map image of WRAM bank 3 to VRAM 9800, one unit.
inline void copy_group_10(Machine& m) {
    m.rom(0x01, 0x66D0 + 2 * 0x10, {0x00, 0x68});
    m.rom(0x01, 0x6800, {0x03, 0xD8, 0x00, 0x98, 0x00, 0x00});
}

} // namespace rs
