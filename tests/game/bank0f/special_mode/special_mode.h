// The arena's machine: bank 0x0F mapped, its routines called as the world
// update and scene 0x13 call them.
#pragma once

#include <gtest/gtest.h>

#include "bank0f_image.h"
#include "tests/game/fixture/game_fixture.h"
#include "tests/game/fixture/game_rng.h"

namespace special_mode {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint16_t kStateMachine = 0x6F75, kCameraStep = 0x7159, kDisplayStep = 0x7182;
constexpr uint16_t kCameraY = 0xFFA8, kCameraX = 0xFFAA, kRng = 0xFF94, kEffectNext = 0xFF9B;
constexpr uint16_t kModeState = 0xCFC8, kPoseRequest = 0xCFC9, kPose = 0xCFCA, kCycleFrame = 0xCFCB,
                   kGiantY = 0xCFCC, kGiantX = 0xCFCD, kFloorLine = 0xCFCE, kCameraHold = 0xCFCF;
// The vertical shake count; the horizontal one is the byte after it.
constexpr uint16_t kShake = 0xCD18, kCharacterY = 0xD00B;
// Bases of register sets: kNext + 7 and + 8 hold the middle band's SCY and SCX, + 11 the strip's
// line; kSplit2Next + 1 holds the strip's SCY.
constexpr uint16_t kNext = 0xC485, kSplit2Next = 0xC49F;
constexpr uint16_t kFadeKind = 0xC4AB, kTextOpen = 0xCBA0, kPressed = 0xC482, kCutscene = 0xCC04;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) { map_game_bank(0x0F); }
    gbx::Result run(uint16_t entry, uint64_t max_steps = 2'000'000) {
        sp(kStack);
        // Mapped again on each run, since a test may have left another bank in.
        map_game_bank(0x0F);
        gbx::Result r = call(entry, max_steps);
        // Non-fatal: the test is marked failed even if the caller drops the result, but goes on.
        if (!r.ok) ADD_FAILURE() << r.failure;
        return r;
    }
    // Low byte first: 0x1234 is stored as 0x34, 0x12.
    void rng(uint16_t s) { write(kRng, {uint8_t(s), uint8_t(s >> 8)}); }
};

} // namespace special_mode
