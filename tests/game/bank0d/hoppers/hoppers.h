// The bank-0x0D record machine on the hittable_0d_hoppers image, for the tests of
// bank 0x0D's hoppers and walkers.
#pragma once

#include "hittable_0d_hoppers_image.h"
#include "tests/game/fixture/bank0d_record.h"

namespace hop {

using namespace gbx::bank0d;

class Machine : public RecordMachine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), id, sub_id) {}
};

} // namespace hop
