// The starters of the palette fades: each writes the fade state and
// nothing else, from a state in which every byte holds 0x5A (the target
// 0x33), and keeps C, D and E.
#include "library.h"

#include <map>

namespace {

using lib::Bytes;
using lib::Machine;

// The fade state as the tests read it: C4AB-C4B5, then the level C2FF,
// then FFA4-FFA7.
enum : uint16_t {
    Kind = 0xC4AB, Step = 0xC4AC, Delay = 0xC4AD, Target = 0xC4AE, SlowCounter = 0xC4AF, SlowPeriod = 0xC4B0,
    // Masks is the first of four bytes, C4B1 to C4B4, which is why Phase comes next at C4B5.
    Masks = 0xC4B1, Phase = 0xC4B5, Level = 0xC2FF, DirtyBg = 0xFFA4, DirtyObj = 0xFFA5, AltBg = 0xFFA6,
    AltObj = 0xFFA7,
};

using State = std::map<uint16_t, uint8_t>;

State all_masks(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return {{Masks, a}, {Masks + 1, b}, {Masks + 2, c}, {Masks + 3, d}};
}

// Builds only the bytes that must change. Without slow, SlowPeriod and SlowCounter stay out of the
// map, so the test then demands that they keep 0x5A.
State fade(uint8_t kind, uint8_t step, uint8_t level, bool slow) {
    State s = all_masks(0xFF, 0xFF, 0xFF, 0xFF);
    s[Kind] = kind;
    s[Step] = step;
    s[Level] = level;
    if (slow) {
        // Must match the first argument of m.regs in the test below.
        s[SlowPeriod] = 0x04; // the caller's A
        s[SlowCounter] = 1;
    }
    return s;
}

State darken(uint8_t kind, uint8_t target) {
    State s = all_masks(0xFC, 0x00, 0xFC, 0x00);
    s[Kind] = kind;
    s[Step] = 1;
    // The value the test puts in Target before the run: the starter has to copy it to Level before
    // it stores the new target.
    s[Level] = 0x33; // the old target
    s[Target] = target;
    return s;
}

State cleared(bool dirty) {
    State s = all_masks(0, 0, 0, 0);
    for (uint16_t a : {Kind, Level, AltBg, AltObj, Delay, Phase}) s[a] = 0;
    // When dirty is false both flags are left out, which asserts that they are not written.
    if (dirty) s[DirtyBg] = s[DirtyObj] = 0xFF;
    return s;
}

// The fade state spans work RAM and high RAM, which the machine reads through separate calls.
uint8_t read_state(Machine& m, uint16_t address) { return address >= 0xFF00 ? m.hram(address) : m.byte(address); }

TEST(FadeStarters, EachWritesItsStateAndNothingElse) {
    const struct Case {
        uint16_t entry;
        State changes;
    } cases[] = {
        {0x3110, cleared(true)},
        {0x3116, cleared(false)},
        {0x312F, fade(0x09, 1, 0x00, true)},
        {0x313B, fade(0x01, 3, 0x00, false)},
        {0x3144, fade(0x01, 1, 0x00, false)},
        {0x315C, fade(0x0A, 1, 0x20, true)},
        {0x3168, fade(0x02, 3, 0x20, false)},
        {0x3171, fade(0x02, 1, 0x20, false)},
        {0x3183, fade(0x0B, 1, 0x00, true)},
        {0x318F, fade(0x03, 3, 0x00, false)},
        {0x3198, fade(0x03, 1, 0x00, false)},
        {0x31A9, fade(0x0C, 1, 0xE0, true)},
        {0x31B5, fade(0x04, 3, 0xE0, false)},
        {0x31BE, fade(0x04, 1, 0xE0, false)},
        {0x31D0, darken(0x05, 0xF7)},
        {0x31D4, darken(0x05, 0xF0)},
        {0x31F7, darken(0x06, 0xF7)},
        {0x31FB, darken(0x06, 0x00)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry);
        Machine m;
        // Covers C4A8 to C4B7, three bytes before Kind and two after Phase, so a write just
        // outside the state shows up too.
        m.ram(0xC4A8, Bytes(0x10, 0x5A));
        // Has to follow the fill, which also covers C4AE.
        m.ram(Target, {0x33});
        m.ram(Level, {0x5A});
        m.write(DirtyBg, {0x5A, 0x5A, 0x5A, 0x5A});
        m.regs(0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
        ASSERT_TRUE(m.run(k.entry));
        std::vector<uint16_t> addresses = {Level, DirtyBg, DirtyObj, AltBg, AltObj};
        for (uint16_t a = 0xC4A8; a < 0xC4B8; a++) addresses.push_back(a);
        for (uint16_t a : addresses) {
            auto it = k.changes.find(a);
            // A byte missing from changes must still hold its seed. For entry 3144 Target is not
            // listed, so 0x33 is expected; for 31D4 it is listed as 0xF0.
            const uint8_t want = it == k.changes.end() ? (a == Target ? 0x33 : 0x5A) : it->second;
            EXPECT_EQ(read_state(m, a), want) << std::hex << a;
        }
        // B and HL are not checked, so a starter may change them.
        EXPECT_EQ(m.cpu().c, 0x22);
        EXPECT_EQ(m.cpu().de, 0x3344);
    }
}

// Two darkenings in a row: the second starts where the first aims.
TEST(FadeStarters, DarkeningStartsAtTheOldTarget) {
    Machine m;
    m.ram(Target, {0x00});
    ASSERT_TRUE(m.run(0x31D4));
    EXPECT_EQ(m.byte(Level), 0x00);
    // Runs on the same machine, so Target still holds the 0xF0 of the first run and becomes the
    // new Level.
    ASSERT_TRUE(m.run(0x31D4));
    EXPECT_EQ(m.byte(Level), 0xF0);
    EXPECT_EQ(m.byte(Target), 0xF0);
    // The other darkening kind also takes its start from the target left in memory, here 0xF0.
    ASSERT_TRUE(m.run(0x31FB));
    EXPECT_EQ(m.byte(Kind), 0x06);
    EXPECT_EQ(m.byte(Level), 0xF0);
    EXPECT_EQ(m.byte(Target), 0x00);
}

} // namespace
