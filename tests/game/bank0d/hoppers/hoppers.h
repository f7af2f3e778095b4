// The bank-0x0D record machine on the hittable_0d_hoppers image, for the tests of
// bank 0x0D's hoppers and walkers.
#pragma once

#include "hittable_0d_hoppers_image.h"
#include "tests/game/fixture/bank0d_record.h"

#include <ostream>
#include <vector>

namespace hop {

using namespace gbx::bank0d;

class Machine : public RecordMachine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), id, sub_id) {}
};

// One entry of an animation as the player loads it.
struct Step {
    uint8_t frames, frame, event;
    bool operator==(const Step& o) const { return frames == o.frames && frame == o.frame && event == o.event; }
};
inline std::ostream& operator<<(std::ostream& os, const Step& s) {
    return os << int(s.frames) << "/" << int(s.frame) << "/" << int(s.event);
}
// Entries that run on into more.
inline std::vector<Step> join(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first `count` entries of animation n of the id, from the image's own
// table, list and sequences: started with func_2772, then each entry cut
// short to one frame so that func_275f loads the next. The id's frame list
// is the test's: frame byte f gives the layout word 0x4000 + f. A sequence
// the image leaves open the test may bring at `at`.
inline std::vector<Step> image_animation(uint8_t id, uint8_t n, size_t count, uint16_t at = 0,
                                         const std::vector<uint8_t>& brought = {}) {
    gbx::Machine m(gbx_test_image());
    if (at) m.put_rom(0x0C, at, brought);
    m.map_game_bank(0x0D);
    m.write(kRecord, {1, id, 0});
    m.put_rom(0x0C, uint16_t(0x6EF7 + 2 * id), {0x00, 0x7E});
    std::vector<uint8_t> frames;
    for (int f = 0; f < 0x40; f += 2) frames.insert(frames.end(), {uint8_t(f), 0x40});
    m.put_rom(0x0C, 0x7E00, frames);
    std::vector<Step> out;
    for (size_t i = 0; i < count; i++) {
        m.sp(kStack);
        m.regs(n, 0, 0, kPage, 0, 0, 0);
        if (i > 0) m.write(kRecord + kAnimCounter, {1});
        gbx::Result r = m.call(m.address(i == 0 ? "func_2772" : "func_275f"));
        EXPECT_TRUE(r.ok) << r.failure;
        out.push_back({m.read(kRecord + kAnimCounter), m.read(kRecord + 0x1E), m.read(kRecord + kAnimParam)});
    }
    return out;
}

} // namespace hop
