// The bank-0x0D record machine on the hittables_0d_broods image, with the
// maker whose count the brood keeps, for the tests of the brood hoppers,
// the shot bursts and the rejoining fragments.
#pragma once

#include "hittables_0d_broods_image.h"
#include "tests/game/fixture/bank0d_record.h"

namespace brood {

using namespace gbx::bank0d;

constexpr uint8_t kMakerPage = 0xD5;
constexpr uint16_t kMaker = 0xD580;
constexpr uint16_t kFrameTick = 0xCC00, kPressed = 0xCC46, kDirectionLock = 0xCC7C;

class Machine : public RecordMachine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), id, sub_id) {}
    // A maker on page 0xD5 that this record is linked to.
    void maker(uint8_t id, uint8_t local_31, uint8_t local_32) {
        write(kMaker, {1, id});
        write(kMaker + kLocal31, {local_31, local_32});
        write(kRecord + kRelated, {0x80, kMakerPage});
    }
    uint8_t maker(Field f) const { return read(uint16_t(kMaker + f)); }
    bool deleted() const { return read(kRecord) == 0 && read(kRecord + 1) == 0; }
    void controller(uint8_t y, uint8_t x, uint8_t angle) {
        write(kController + kY, {y});
        write(kController + kX, {x});
        write(kController + kAngle, {angle});
    }
};

} // namespace brood
