// Shared by the item-object tests: a machine of the item_objects image with
// bank 0x06 mapped, its stack in high RAM, and the class-0x00 records by
// field.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "item_objects_image.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/items.h"

namespace iob {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kStack = 0xFFF0;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kDirection = 0x08, kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZ = 0x0F,
    kRelated = 0x16, kLinked = 0x18, kAnimCounter = 0x20, kAnimParam = 0x21,
    kCollisionFlags = 0x24, kDamageTaken = 0x25, kRadiusY = 0x26, kRadiusX = 0x27, kHealth = 0x29,
    kCollisionResult = 0x2A, kKnockback = 0x2D, kFreeze = 0x2E, kRecordReaction = 0x2F,
    kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33, kLocal34 = 0x34,
    kLocal35 = 0x35, kLocal36 = 0x36, kLocal37 = 0x37, kLocal38 = 0x38, kLocal3F = 0x3F,
};

constexpr uint16_t kReactionFlags = 0xCC7A, kPoseOwners = 0xCC7B, kDirectionLock = 0xCC7C,
                   kForcedItem = 0xCC7E, kItemDirection = 0xCC7F, kBlockSignal = 0xCC82, kFaceUp = 0xCC83,
                   kFrameStatus = 0xCCAF, kBlockTimer = 0xCC74, kBlockFrame = 0xCCEF, kControlled = 0xCC48,
                   kInputHeld = 0xCC45, kInputPressed = 0xCC46, kInputAngle = 0xCC47, kCarryState = 0xCC75,
                   kCarried = 0xCC76, kAirborne = 0xCC77, kGroundEffect = 0xCC78, kPullState = 0xCC79,
                   kFrontAttack = 0xCC89, kEquipped = 0xC6C5, kGroundType = 0xCCB6, kItemsDisabled = 0xCCEA,
                   kRoomProperties = 0xCC50, kButtonB = 0xC680, kButtonA = 0xC681,
                   kHeldId = 0xCC38;  // the id of the record taken up

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(6);
        for (const char* name : {"func_0c74", "func_21a1", "func_06_4408", "func_06_49e7", "func_2b8a", "func_2aab"})
            watch(name);
    }

    void ram(uint16_t address, const Bytes& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    Bytes ram_bytes(uint16_t address, size_t n) const { return wram(1, address, n); }
    void field(uint8_t page, Field f, uint8_t value) { ram(uint16_t(page << 8 | f), {value}); }
    uint8_t field(uint8_t page, Field f) const { return byte(uint16_t(page << 8 | f)); }

    // Calls the routine with D = page, E = 0x01 (as the runner does) and
    // fails the test when the runs disagree or fall back.
    void run(uint16_t entry, uint8_t page = 0xD2) {
        set([page](GBContext* x) { x->d = page; x->e = 0x01; });
        gbx::Result r = call(entry);
        ASSERT_TRUE(r.ok) << std::hex << entry << ": " << r.failure;
    }
    void run(const std::string& name, uint8_t page = 0xD2) { run(address(name), page); }
    Bytes sounds() const {
        Bytes out;
        for (const gbx::Call& c : calls_of("func_0c74")) out.push_back(c.a);
        return out;
    }
    // The animations started in the last call.
    Bytes animations() const {
        Bytes out;
        for (const gbx::Call& c : calls_of("func_06_4408")) out.push_back(c.a);
        return out;
    }
    size_t ended() const { return calls_of("func_06_49e7").size(); }
};

} // namespace iob
