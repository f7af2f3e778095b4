// The bank-0x0D record machine on the hittables_0d_leader image, for the
// tests of the hopping leader (id 0x54) and the peeking companion (id 0x56).
#pragma once

#include <cstdlib>
#include <vector>

#include "hittables_0d_leader_image.h"
#include "tests/game/fixture/bank0d_record.h"

namespace leader {

using namespace gbx::bank0d;

class Machine : public RecordMachine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), id, sub_id) {}
};

constexpr uint16_t kEntry = 0x7099;
constexpr uint16_t kSequenceProgress = 0xCCED, kFrameTick = 0xCC00;
constexpr uint16_t kCompanion = 0xD080;
constexpr Field kParam = Field(0x03), kRelated2 = Field(0x18), kReactionRow = Field(0x25),
                kInvincible = Field(0x2B);

// A leader past its first frame, its companion on page 0xD0, the
// sequence at step 2, the character far off to the right.
class Leader : public Machine {
public:
    Leader() : Machine(0x54) {
        allow_fallback(0x0D, 0x7175, 0x717A);   // the attack and pattern-1 dispatches
        allow_fallback(0x0D, 0x71E6, 0x71E7);
        write(kSequenceProgress, {2});
        write(kCompanion, {1, 0x5F});
        write(kCompanion + 0x16, {0x80, kPage});
        field(kRelated2, 0x80);
        write(kRecord + kRelated2 + 1, {0xD0});
        field(kState, 8);
        field(kSpeed, 0x0F);
        field(kLocal30, 1);
        field(kCollisionFlags, 0xD4);
        field(kAnimCounter, 0x70);
        character(0x40, 0xA0);
        player(0x40, 0xA0);
        write(kFrameTick, {1});
    }
    void character(uint8_t y, uint8_t x) { write(kController + kY, {y, 0, x}); }
    uint8_t companion(Field f) const { return read(uint16_t(kCompanion + f)); }
    void companion(Field f, uint8_t v) { write(uint16_t(kCompanion + f), {v}); }
    // The game's own angle from the record to the character (or to a point).
    uint8_t angle_to_character() { return angle_of("func_1e5a", 0); }
    uint8_t angle_to(uint8_t y, uint8_t x) { return angle_of("func_1e62", uint16_t(y << 8 | x)); }
    // Puts the character close by (within 8 pixels on an axis, closer than
    // 0x1C) at the given angle from the record; false when no spot has it.
    bool near_at_angle(uint8_t angle) {
        const uint8_t y = field(kY), x = field(kX);
        for (int dy = -13; dy <= 13; dy++) {
            for (int dx = -13; dx <= 13; dx++) {
                if ((std::abs(dy) > 8 && std::abs(dx) > 8) || std::abs(dy) + std::abs(dx) >= 0x1C) continue;
                if (std::abs(dy) + std::abs(dx) < 6) continue;
                character(uint8_t(y + dy), uint8_t(x + dx));
                if (angle_to_character() == angle) return true;
            }
        }
        return false;
    }

private:
    uint8_t angle_of(const char* routine, uint16_t bc) {
        sp(kStack);
        regs(0, uint8_t(bc >> 8), uint8_t(bc), kPage, 0, 0, 0);
        EXPECT_TRUE(call(address(routine)).ok);
        const uint8_t a = translated()->a;
        return a;
    }
};

// Frames of a hop in place: the start frame lifts z to -1 with speed_z
// 0xFF80, gravity 0x0E; the landing frame counted.
inline int hop_frames() {
    uint16_t h = 0xFF00, v = 0xFF80;
    for (int n = 2; n < 100; n++) {
        h = uint16_t(h + v);
        if (!(h & 0x8000)) return n;
        v = uint16_t(v + 0x0E);
    }
    return 0;
}

} // namespace leader
