// Shared by the tests of the scripted sequences of bank 3: a machine of the
// image with its stack in work RAM bank 0 and bank 3 mapped, as the callers
// of the sequences map it; graphics, palette and tile animation tables of
// one harmless record each and one plain area for every room, since the
// image holds no game data; and calls of a sequence frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "scripted_sequences_image.h"
#include "tests/game/fixture/room_patches.h"

namespace ss {

using V = std::vector<uint8_t>;
using gbx::Call;

constexpr uint16_t kStack = 0xC0D0;

// Game RAM the sequences share.
constexpr uint16_t kFadeKind = 0xC4AB, kFadeMasks = 0xC4B1, kJoypadPressed = 0xC482, kDisplayNext = 0xC485;
constexpr uint16_t kTextBoxOpen = 0xCBA0, kScreenState = 0xCBB3, kScreenSubstate = 0xCBB4, kScreenVars = 0xCBB5;
constexpr uint16_t kBlinkParity = 0xCBBA, kScenePhase = 0xCBC1, kSceneStep = 0xCBC2;
constexpr uint16_t kFrameTick = 0xCC00, kVariant = 0xCC01, kCutsceneActive = 0xCC02, kCutsceneState = 0xCC03;
constexpr uint16_t kGameplayState = 0xC2EE, kGameplaySubstate = 0xC2EF, kWarp = 0xCC63;
constexpr uint16_t kRoomVars = 0xCFC0, kShadowOam = 0xCB00, kShadowOamFill = 0xFF9D;
constexpr uint16_t kCameraY = 0xFFA8, kCameraX = 0xFFAA;
// What the scene rooms' area record names (Machine::plain_rooms).
constexpr uint8_t kRoomGraphics = 0x3A, kRoomPalettes = 0x3B;
// The graphics groups the status bar's set-up loads, with the LCD off: its
// tiles and icons, then its narrow layout, which the full redraw of the
// item slots loads again.
inline const std::vector<uint8_t> kStatusBarGraphics = {0x20, 0x83, 0x21, 0x21};
// An object placement list of bank 0x11 that places nothing.
constexpr uint16_t kEmptyPlacement = 0x7F00;

// Routines whose calls the tests look at.
inline const char* const kWatched[] = {
    "func_02c1", "func_02ea", "func_0602", "func_04e7", "func_05b6", "func_0566", "func_184b",
    "func_3600", "func_13b4", "func_0d3d", "func_3212", "func_35cc", "func_0c8e", "func_12dd",
    "func_381a", "func_3836", "func_30cd", "func_30d3", "func_047b", "func_04a9", "func_3519",
    "func_353c", "func_0237", "func_008a", "func_3382", "func_3445", "func_3460", "func_35ec",
    "func_369b", "func_3737", "func_32dc", "func_3a52", "func_3ac6", "func_3ea7", "func_3525",
    "func_03_539c", "func_03_5504", "func_03_6405", "func_03_642e", "func_03_7d44", "func_03_4000",
    // The object library and the other home-bank services the scenes call.
    "func_13d7", "func_1423", "func_155c", "func_1569", "func_1601", "func_1606", "func_161e",
    "func_1632", "func_16eb", "func_1717", "func_175a", "func_17fa", "func_18d6", "func_1956",
    "func_196b", "func_1970", "func_1a5e", "func_1a62", "func_1a66", "func_1a6a", "func_1a6e",
    "func_1a72", "func_1b07", "func_1fdb", "func_208a", "func_21fd", "func_232b", "func_2372",
    "func_237a", "func_2495", "func_24a7", "func_24d2", "func_291f", "func_2934", "func_2c4e",
    "func_2ca6", "func_2cba", "func_2d65", "func_2d68", "func_2da2", "func_2da7", "func_2dac",
    "func_2dc5", "func_2dde", "func_2df5", "func_3048", "func_30e3", "func_3110", "func_3116",
    "func_312f", "func_313b", "func_3144", "func_315c", "func_3168", "func_3171", "func_3183",
    "func_318f", "func_3198", "func_31a9", "func_31b5", "func_31be", "func_31fb", "func_3276",
    "func_3525", "func_3528", "func_3554",
    "func_32be", "func_331b", "func_332f", "func_3346", "func_335a", "func_336e", "func_35b8", "func_3716",
    "func_32f1", "func_364f", "func_328a", "func_3eba", "func_3663", "func_3a06", "func_376c",
    "func_3a4a", "func_01_4956", "func_01_4964", "func_01_49a4",
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint32_t model = 1) : gbx::Machine(gbx_test_image(), model) {
        sp(kStack);
        for (const char* name : kWatched) watch(name);
        // The sound queue as the start-up leaves it, empty.
        write(0xFFB2, {0xA0, 0xA0});
        write(0xFFA3, {0x00});
        // One harmless record for every group of the load, copy, palette
        // header and tile animation tables.
        table(0x01, 0x6926, 0x7F00, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00}); // 16 raw bytes to 8000
        table(0x01, 0x66D0, 0x7F10, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00}); // 16 bytes to 8000
        table(0x01, 0x6290, 0x7F20, {0x00, 0x00, 0x40});                   // BG palette 0
        table(0x04, 0x59B0, 0x7F00, {0x00, 0x10, 0x7F, 0x10, 0x7F, 0x10, 0x7F, 0x10, 0x7F});
        put_rom(0x04, 0x7F10, {0x00});
        plain_rooms();
        map_game_bank(0x03);
    }

    // The tables of bank 0x04 and the layouts the scene rooms' loads read:
    // every room of every map group in area 0x30, and the block and
    // companion rooms' records alike: in no section, no area graphics list,
    // graphics group kRoomGraphics, palette header kRoomPalettes, tileset 0,
    // layout group 0 (small rooms) and no tile animation; every layout of
    // that group raw, its cells 0; no room-specific set-up and no room map
    // patch in any group; and no object placed by a scene: every scene
    // placement list one empty list.
    void plain_rooms() {
        const V record = {0x0F, 0x00, 0x00, kRoomGraphics, kRoomPalettes, 0x00, 0x00, 0xFF};
        for (int g = 0; g < 8; g++) put_rom(0x04, uint16_t(0x533C + 2 * g), {0x4C, 0x53});
        put_rom(0x04, 0x534C, V(0x100, 0x30));
        put_rom(0x04, 0x4C84 + 8 * 0x30, record);
        for (int r = 0; r < 8; r++) put_rom(0x04, uint16_t(0x52FC + 8 * r), record);
        put_rom(0x16, 0x7006, V(0x200, 0x00));
        put_rom(0x21, 0x4E04, V(0xB0, 0x00));
        for (uint16_t list : {0x672A, 0x6765, 0x6770}) put_rom(0x04, list, {0x00});
        gbx::no_room_patches(*this);
        V lists;
        for (int i = 0; i < 0x80; i++) lists.insert(lists.end(), {uint8_t(kEmptyPlacement), uint8_t(kEmptyPlacement >> 8)});
        put_rom(0x11, 0x5744, lists);
        put_rom(0x11, kEmptyPlacement, {0xFF});
    }

    // The scene rooms' tile animation set (plain_rooms gives them none).
    void room_tile_animation(uint8_t set) { put_rom(0x04, 0x4C84 + 8 * 0x30 + 7, {set}); }

    // Every word of the table at bank:address points at one record.
    void table(uint16_t bank, uint16_t address, uint16_t record, const V& bytes) {
        V words;
        for (int i = 0; i < 256; i++) words.insert(words.end(), {uint8_t(record), uint8_t(record >> 8)});
        put_rom(bank, address, words);
        put_rom(bank, record, bytes);
    }

    // One call of an entry with bank 3 mapped, as once a frame. The VBlank
    // of the frame takes the jobs the call queued.
    ::testing::AssertionResult frame(uint16_t entry, uint64_t max_steps = 4'000'000) {
        map_game_bank(0x03);
        gbx::Result r = call(entry, max_steps);
        last = r;
        write(0xFFA3, {0x00});
        if (count("func_0c8e")) cursor_ = 0xA0; // the queue was emptied
        if (r.ok) return ::testing::AssertionSuccess();
        char where[16];
        std::snprintf(where, sizeof where, "%04X", entry);
        return ::testing::AssertionFailure() << "entry " << where << ": " << r.failure;
    }
    ::testing::AssertionResult frame(const std::string& entry) { return frame(address(entry)); }
    // n frames; stops at the first failure.
    ::testing::AssertionResult frames(uint16_t entry, int n) {
        for (int i = 0; i < n; i++) {
            ::testing::AssertionResult r = frame(entry);
            if (!r) return r << " (frame " << i + 1 << ")";
        }
        return ::testing::AssertionSuccess();
    }

    uint8_t at(uint16_t address) const { return read(address); }
    void set8(uint16_t address, uint8_t value) { write(address, {value}); }

    // The sound ids queued since the last look.
    V sounds() {
        V out;
        const uint8_t end = hram(0xFFB3);
        while (cursor_ != end) {
            out.push_back(wram(0, uint16_t(0xC000 | cursor_), 1)[0]);
            cursor_ = uint8_t(((cursor_ + 1) & 0xAF) | 0xA0);
        }
        return out;
    }

    // A of every call of a watched routine, in order.
    V args(const std::string& routine) const {
        V out;
        for (const Call& c : calls_of(routine)) out.push_back(c.a);
        return out;
    }
    size_t count(const std::string& routine) const { return calls_of(routine).size(); }

    const GBContext& cpu() const { return *translated(); }

    gbx::Result last; // of the last frame: its steps and fallback sites

private:
    uint8_t cursor_ = 0xA0;
};

// n copies of a byte, and byte strings joined, for expected outputs.
inline V repeat(size_t n, uint8_t byte) { return V(n, byte); }
inline V operator+(V a, const V& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace ss
