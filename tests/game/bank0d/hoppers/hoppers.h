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

// The follow step of bank 0x06, as the game-play frame runs it after the
// objects: it leaves the character's record the current one, so bank 0x0D
// and the record's page come back for the record's next frame.
inline gbx::Result follow_step(Machine& m) {
    m.map_game_bank(0x06);
    m.sp(kStack);
    gbx::Result r = m.call(m.address("func_06_5429"));
    m.map_game_bank(0x0D);
    m.write(0xFFAC, {0x80, kPage});
    return r;
}

constexpr uint16_t kCarryState = 0xCC75, kHeldId = 0xCC38, kLink = 0xD018;

// Held with carry_state `carry` by a character at (y, x) facing
// `direction`: the follow step places the record; when that is past the
// room's edge the record ends itself in its next frame, held all the same.
struct HeldEdge {
    const char* why;
    uint8_t carry, direction, y, x;
    bool gone;
};

// The follow steps after such an end write nothing into the freed block
// and do not drag a record made there; the character goes on holding.
inline void held_past_the_edge(uint8_t id, uint16_t entry, const HeldEdge& c) {
    SCOPED_TRACE(c.why);
    Machine m(id);
    m.field(kState, 2);
    m.field(kSubState, 1);
    m.field(kDirection, uint8_t((c.direction >> 1) ^ 1)); // as it faces while held: no turn
    m.field(kLocal32, 9);
    m.write(kController + 0x08, {c.direction});
    m.write(kController + kY, {c.y, 0, c.x, 0, 0});
    m.write(kLink, {0x80, kPage});
    m.write(kCarryState, {c.carry, 0x00});
    m.write(kHeldId, {id});
    ASSERT_TRUE(follow_step(m).ok);
    const int dx = c.direction == 1 ? 7 : c.direction == 3 ? -8 : 0;
    const uint8_t dz = c.direction == 0 ? 0xF8 : 0; // kind 0, phase 0
    ASSERT_EQ(m.field(kY), c.y);
    ASSERT_EQ(m.field(kX), uint8_t(c.x + dx));
    ASSERT_EQ(m.field(kZ), dz);
    ASSERT_TRUE(m.frame(entry).ok);
    EXPECT_EQ(m.field(kId) == 0, c.gone);
    if (!c.gone) {
        m.write(kController + kY, {uint8_t(c.y - 1)});
        ASSERT_TRUE(follow_step(m).ok);
        EXPECT_EQ(m.field(kY), uint8_t(c.y - 1)) << "still held: still placed";
        return;
    }
    const std::vector<uint8_t> freed(0x40, 0);
    EXPECT_EQ(m.bytes(kRecord, 0x40), freed);
    ASSERT_TRUE(follow_step(m).ok);
    EXPECT_EQ(m.bytes(kRecord, 0x40), freed) << "nothing written into the freed block";
    EXPECT_EQ(m.read(kHeldId), 0xFF) << "the id forgotten";
    // A hittable record made there later, even one of its id, is not
    // dragged along.
    m.write(kRecord, {0x01, id, 0x00, 0x00, 0x08});
    m.at(0x30, 0x30);
    const std::vector<uint8_t> made = m.bytes(kRecord, 0x40);
    ASSERT_TRUE(follow_step(m).ok);
    EXPECT_EQ(m.bytes(kRecord, 0x40), made) << "a record made there stays where it is";
    EXPECT_EQ(m.bytes(kCarryState, 2), (std::vector<uint8_t>{c.carry, 0x00})) << "still carrying";
    EXPECT_EQ(m.bytes(kLink, 2), (std::vector<uint8_t>{0x80, kPage}));
}

} // namespace hop
