// The bank-0x0D record machine on the hittables_0d_covers image, for the
// tests of bank 0x0D's rising shots, darting flyer, tile-look cover and
// hidden drop.
#pragma once

#include "hittables_0d_covers_image.h"
#include "tests/game/fixture/bank0d_record.h"

namespace covers {

using namespace gbx::bank0d;

// Fields the shared list lacks.
constexpr Field kParam = Field(0x03), kRelated2 = Field(0x18), kAttributesBase = Field(0x1B),
                kAttributes = Field(0x1C), kCollisionReactionRow = Field(0x25);

class Machine : public RecordMachine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), id, sub_id) {}
};

} // namespace covers
