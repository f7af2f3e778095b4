// Shared by the tests of the player-side records: a machine of the
// side_objects image with bank 0x07 mapped, its stack in high RAM, and the
// records of pages D6-DF by field.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "side_objects_image.h"
#include "tests/game/fixture/game_fixture.h"

namespace so {

constexpr uint16_t kStack = 0xFFF0;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kState = 0x04, kDirection = 0x08,
    kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C, kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F,
    kRelated = 0x16, kAttributesBase = 0x1B, kAttributes = 0x1C, kTileBase = 0x1D,
    kCollisionFlags = 0x24, kDamageTaken = 0x25, kRadiusY = 0x26, kRadiusX = 0x27,
    kDamage = 0x28, kHealth = 0x29, kCollisionResult = 0x2A,
    kKnockbackAngle = 0x2C, kKnockbackCounter = 0x2D,
    kLocal30 = 0x30, kLocal3A = 0x3A, kLocal3C = 0x3C,
};

// Game RAM the passes read and write.
constexpr uint16_t kScreenTransition = 0xCD00, kFreezeFlags = 0xCCA4, kFadeKind = 0xC4AB,
                   kTextBoxOpen = 0xCBA0, kSidePause = 0xCCA5, kAimFreeze = 0xCCF0;
constexpr uint16_t kActiveClass = 0xFFAC, kActivePage = 0xFFAD;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(7);
        reacting_tile(0x00);
        watch("apply_tile_action");
    }
    // The tile reactions of every room type: only room type 0 (and 2, which
    // shares its list) lists a tile, `tile`, whose record reacts to acts 1,
    // 6, 7 and 0x12 by becoming kReactedTile and leaves no drop, object or
    // sound. Tile 0 is never listed, and room type 5's one pair names a
    // record that reacts to nothing.
    static constexpr uint8_t kReactedTile = 0x04;
    void reacting_tile(uint8_t tile) {
        if (tile) put_rom(6, 0x75CC, {tile, 0x01, 0x00});
        else put_rom(6, 0x75CC, {0x00});
        put_rom(6, 0x7643, {0x00});
        put_rom(6, 0x76B2, {0x00});
        put_rom(6, 0x76E4 + 5 * 0x01, {0xC2, 0x00, 0x04, 0x1F, kReactedTile});
        put_rom(6, 0x76E4 + 5 * 0x2F, {0x00, 0x00, 0x00, 0x1F, 0x00});
    }
    // The room tile map, every cell one tile.
    void room_tiles(uint8_t tile) { put_wram(0, 0xCF00, std::vector<uint8_t>(0xB0, tile)); }
    uint8_t room_tile(uint8_t cell) const { return wram(0, uint16_t(0xCF00 + cell), 1)[0]; }
    // A field of the record of a page.
    void field(uint8_t page, uint8_t offset, std::vector<uint8_t> bytes) {
        put_wram(1, uint16_t(page << 8 | offset), bytes);
    }
    uint8_t field(uint8_t page, uint8_t offset) const {
        return wram(1, uint16_t(page << 8 | offset), 1)[0];
    }
    // A new record: enabled, id and state.
    void record(uint8_t page, uint8_t id, uint8_t state, uint8_t enabled = 1) {
        field(page, kEnabled, {enabled, id});
        field(page, kState, {state});
    }
    bool run(const std::string& entry) {
        gbx::Result r = call(address(entry));
        EXPECT_TRUE(r.ok) << entry << ": " << r.failure;
        return r.ok;
    }
    const GBContext& cpu() const { return *translated(); }
    // Animation data for every id: each animation one entry of 0x10 frames,
    // each picture at 0x1200; for scenarios whose records start animations
    // they do not look at.
    void animations() {
        std::vector<uint8_t> ids, list, frames;
        for (int id = 0; id < 48; id++) ids.push_back(0x00), ids.push_back(0x65);
        for (int n = 0; n < 16; n++) list.push_back(0x20), list.push_back(0x65);
        for (int id = 0; id < 48; id++) frames.push_back(0x00), frames.push_back(0x66);
        put_rom(7, 0x6401, ids);
        put_rom(7, 0x6500, list);
        put_rom(7, 0x6520, {0x10, 0x00, 0x00});
        put_rom(7, 0x6461, frames);
        put_rom(7, 0x6600, std::vector<uint8_t>(0x40, 0x00));
    }
};

} // namespace so
