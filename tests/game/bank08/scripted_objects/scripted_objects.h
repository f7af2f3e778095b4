// Shared by the tests of bank 0x08's behaviours: a machine of the
// scripted_objects image with one scripted record on page 0xD3.
#pragma once

#include "scripted_objects_image.h"
#include "tests/game/fixture/bank08_record.h"

namespace sob {

using namespace gbx::bank08;

class Machine : public gbx::bank08::RecordMachine {
public:
    Machine() : gbx::bank08::RecordMachine(gbx_test_image()) {
        // The handlers without a translation run in the interpreter up to
        // their RST 00.
        allow_fallback(0x08, 0x42E1, 0x42E4);
        allow_fallback(0x08, 0x44E3, 0x44E6);
    }
};

} // namespace sob
