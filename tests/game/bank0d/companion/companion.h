// The bank-0x0D record machine on the hittables_0d_companion image, with the
// leader's record on page 0xD3 linked both ways.
#pragma once

#include "hittables_0d_companion_image.h"
#include "tests/game/fixture/bank0d_record.h"

namespace comp {

using namespace gbx::bank0d;

constexpr uint16_t kEntry = 0x7671;
constexpr uint8_t kLeaderPage = 0xD3;
constexpr uint16_t kLeader = 0xD380;
constexpr Field kRow = Field(0x25), kInvincible = Field(0x2B), kFreeze = Field(0x2E), kLocal34 = Field(0x34);
constexpr Field kRelatedPage = Field(0x17), kRelated2 = Field(0x18);

class Machine : public RecordMachine {
public:
    // A companion past its first frame, at rest, whose leader faces `facing`
    // and has just started its pattern `mode` - 1 (0: none).
    explicit Machine(uint8_t mode = 0, uint8_t facing = 2) : RecordMachine(gbx_test_image(), 0x5F, 0) {
        field(kRelated, 0x80);
        field(kRelatedPage, kLeaderPage);
        field(kRow, 0x40);
        field(kCollisionFlags, 0xDF);
        field(kState, 1);
        write(kLeader, {1, 0x54});
        leader(kRelated2, 0x80);
        leader(Field(kRelated2 + 1), kPage);
        leader(kY, 0x50);
        leader(kX, 0x60);
        leader(kLocal30, facing);
        leader(kLocal31, mode);
    }
    using RecordMachine::field;
    void leader(Field f, uint8_t v) { write(uint16_t(kLeader + f), {v}); }
    uint8_t leader(Field f) const { return read(uint16_t(kLeader + f)); }
    gbx::Result step(uint8_t status = kRun) { return frame(kEntry, status); }
    int dy() const { return int8_t(field(kY) - leader(kY)); }
    int dx() const { return int8_t(field(kX) - leader(kX)); }
};

} // namespace comp
