// The bank-0x0D record machine on the hittables_0d_fliers image, for the tests of
// bank 0x0D's fliers and chaser.
#pragma once

#include "hittables_0d_fliers_image.h"
#include "tests/game/fixture/bank0d_record.h"

namespace fly {

using namespace gbx::bank0d;

class Machine : public RecordMachine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), id, sub_id) {}
};

} // namespace fly
