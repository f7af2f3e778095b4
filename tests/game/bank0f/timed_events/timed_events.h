// Shared by the tests of the timed events: bank 0x0F's scripted-record
// machine on the bank0f image, with the event timer read and set as
// minutes, seconds, frames.
#pragma once

#include <cstdio>
#include <ostream>

#include "bank0f_image.h"
#include "tests/game/fixture/bank0f_scripted.h"

namespace timed {

using namespace gbx::bank0f;

constexpr uint16_t kTimer = 0xCCF7;

// Minutes, seconds, frames as the BCD bytes hold them (0x59 is 59).
struct Time {
    uint8_t minutes, seconds, frames;
    bool operator==(const Time&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Time& t) {
    char s[16];
    snprintf(s, sizeof s, "%02X:%02X.%02X", t.minutes, t.seconds, t.frames);
    return o << s;
}

class Machine : public ScriptedMachine {
public:
    Machine() : ScriptedMachine(gbx_test_image()) {}
    void timer(Time t) { ram(kTimer, {t.frames, t.seconds, t.minutes}); }
    Time timer() const { return {byte(kTimer + 2), byte(kTimer + 1), byte(kTimer)}; }
};

} // namespace timed
