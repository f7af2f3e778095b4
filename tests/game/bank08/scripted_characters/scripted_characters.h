// Shared by the tests of the script-driven characters: a machine of the
// scripted_characters image with one scripted record on page 0xD3.
#pragma once

#include <cstdlib>

#include "scripted_characters_image.h"
#include "tests/game/fixture/bank08_record.h"

namespace sch {

using namespace gbx::bank08;

// False when the image is replaced (QUENVALE_TEST_IMAGE, a mutant): then
// everything runs in the interpreter and the fallback sites say nothing.
inline bool translations_attached() { return std::getenv("QUENVALE_TEST_IMAGE") == nullptr; }

class Machine : public gbx::bank08::RecordMachine {
public:
    // interpreted_entries: the handlers without a translation may run in
    // the interpreter.
    explicit Machine(bool interpreted_entries = true) : gbx::bank08::RecordMachine(gbx_test_image()) {
        // The handlers without a translation run in the interpreter up to
        // their RST 00.
        if (interpreted_entries) {
            allow_fallback(0x08, 0x5F88, 0x5F8B);
            allow_fallback(0x08, 0x629A, 0x629D);
            allow_fallback(0x08, 0x6DEC, 0x6DEF);
            allow_fallback(0x08, 0x71CB, 0x71CF);
        }
    }
};

} // namespace sch
