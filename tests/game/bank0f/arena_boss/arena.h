// Shared by the tests of id 0x04, the arena boss: its record on page 0xD0
// of the bank0f image, run frame by frame with the runner's registers, and
// every graphics load small enough that its room reloads run without the
// game's data.
#pragma once

#include <vector>

#include "bank0f_image.h"
#include "tests/game/fixture/bank0e_record.h"
#include "tests/game/fixture/room_patches.h"

namespace arena {

using namespace gbx::bank0e;

constexpr uint8_t kBoss = 0xD0;
constexpr uint16_t kEntry = 0x506B;
constexpr uint16_t kGfxVariant = 0xCCC4, kRestorePalette = 0xCBE3, kFadeKind = 0xC4AB, kShake = 0xCD18;
constexpr uint16_t kCollisionMap = 0xCE00;

class ArenaMachine : public RecordMachine {
public:
    ArenaMachine() : RecordMachine(gbx_test_image(), 0x04, 0, kBoss, 0x0F) {
        set(kHealth, 0x64, kBoss);
        watch("func_0c74");
        small_graphics();
        gbx::no_room_patches(*this);
    }
    // Every graphics load group, copy group and palette header one small
    // record.
    void small_graphics() {
        std::vector<uint8_t> loads, copies, palettes;
        for (int i = 0; i < 0xBB; i++) loads.insert(loads.end(), {0xE0, 0x7F});
        for (int i = 0; i < 0x38; i++) copies.insert(copies.end(), {0xE6, 0x7F});
        for (int i = 0; i < 0xBE; i++) palettes.insert(palettes.end(), {0xEC, 0x7F});
        put_rom(0x01, 0x6926, loads);
        put_rom(0x01, 0x66D0, copies);
        put_rom(0x01, 0x6290, palettes);
        put_rom(0x01, 0x7FE0, {0x20, 0x40, 0x00, 0x80, 0x00, 0x00, 0x20, 0x40, 0x00, 0x80, 0x00, 0x00,
                               0x00, 0x00, 0x40});
    }
    // One frame of the boss with the runner's registers; the room loads
    // take more steps than a plain frame.
    gbx::Result step(uint8_t status = kRun) {
        sp(kStack);
        map_game_bank(0x0F);
        write(0xFFAD, {kBoss});
        regs(status, 0x0F, status, kBoss, 0x04, 0x50, 0x6B);
        flags(status == 0, false, false, false);
        gbx::Result r = call(kEntry, 8'000'000);
        if (!r.ok) ADD_FAILURE() << r.failure;
        if (r.ok) {
            EXPECT_EQ(mapped_bank(), 0x0F);
            EXPECT_EQ(de() >> 8, kBoss) << "the runner goes on with D";
        }
        return r;
    }
    uint8_t f(Field x) const { return field(x, kBoss); }
    void put(Field x, uint8_t v) { set(x, v, kBoss); }
    // The sounds and music requested, in order.
    std::vector<uint8_t> queued() {
        std::vector<uint8_t> out;
        for (const auto& c : calls_of("func_0c74")) out.push_back(c.a);
        return out;
    }
};

} // namespace arena
