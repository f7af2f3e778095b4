// Paths of the channel engine in T-cycles, from the entry to its last RET.
// The driver runs from the timer interrupt, so the length of each path
// decides where the interrupts after a sound tick land.
#include "tests/game/bank39/sound_channels/channel_fixture.h"

#include <functional>

namespace channels {
namespace {

// The helpers as the paths below count them, call included: the byte
// reader 464 (its far read in RAM 124, the pointer's store 92), the table
// lookup 96 and the indexed register write 92.
TEST(SoundEngine, PathsTakeTheGameCycles) {
    struct Case {
        const char* what;
        const char* entry;
        int ch;
        std::function<void(Driver&)> setup;
        uint32_t cycles;
    } cases[] = {
        // the index and its test 32, the effect wave's test 32, the refusal 24
        {"the music wave refused while the effect wave plays", "func_39_434b", 4,
         [](Driver& m) { m.set_at(kActive, 5, 1); }, 88},
        // the index and its test 32, the effect wave's test 28, the music-off
        // test 36, the refusal 24
        {"the music wave refused while the music is off", "func_39_434b", 4,
         [](Driver& m) {
             m.set_at(kActive, 5, 0);
             m.write(kMusicOff, {2});
         },
         120},
        // the channel and its tests 64, the pulse's choice 32, NRx3 and NRx4
        // 160, NRx1 with the timbre 128, the return 16
        {"the period write of an effect pulse channel", "func_39_42ea", 2, [](Driver&) {}, 400},
        // the channel and its test 48, NR10 off and the jump 60, NRx2 116,
        // the flags' byte for NRx4 and the return 76
        {"the envelope write of an effect pulse channel", "func_39_4714", 2, [](Driver&) {}, 300},
        // the channel and its test 44, the option's test 32, the byte
        // cleared and the return 36
        {"the envelope write skipped with the music off", "func_39_4714", 0, [](Driver& m) { m.option(0); },
         112},
        // the index and its test 36, the scaled volume's entry 64, option 3's
        // test and the return 36
        {"the effective volume of a music pulse channel", "func_39_4783", 0, [](Driver& m) { m.option(3); }, 136},
        // the index, its test and the jump 44, the unscaled volume 72
        {"the effective volume of an effect channel", "func_39_4783", 2, [](Driver&) {}, 116},
        // no slide 80, the vibrato's test 44, the phase's test 48, the phase
        // step with the shape's lookup and depth 2 (a product of 76) 300, the
        // output period 96, then the period write 400
        {"a running vibrato on an effect pulse channel", "func_39_41f3", 2,
         [](Driver& m) {
             m.set_at(kSlide, 2, 0);
             m.set_at(kVibratoOn, 2, 0x10);
             m.set_at(kVibratoCounter, 2, 1);
             m.set_at(kVibrato, 2, 0x02);
         },
         968},
        // NR43 and NR41 44, the trigger's test and the jump 52, the duration
        // 544 (the byte reader, the wait's store and the return)
        {"an effect noise note with no restart armed", "func_39_4909", 7,
         [](Driver& m) {
             m.start(7, 0x5000, {0x05});
             m.write(kNote, {0x40});
             m.write(kNoiseTrigger, {0});
         },
         640},
        // the command read and its handler's lookup 596, F1's jump 16, the
        // note read and its tests 556, the note handler's lookup 128, then
        // the noise note 640
        {"F1 before an effect noise note", "func_39_4396", 7,
         [](Driver& m) {
             m.start(7, 0x5000, {0xF1, 0x40, 0x05});
             m.write(kNoiseTrigger, {0});
         },
         1936},
        // as F1, through F2's own jump
        {"F2 before an effect noise note", "func_39_4396", 7,
         [](Driver& m) {
             m.start(7, 0x5000, {0xF2, 0x40, 0x05});
             m.write(kNoiseTrigger, {0});
         },
         1936},
        // the freeing 68, the silence's handler lookup 128, the music wave's
        // test and its pattern 60, the wave load's call and its test 116, the
        // wave channel off and its wait 44, the pattern's lookup 132, sixteen
        // bytes copied 700, on and restarted 68, the load's return 16, the
        // level and the return 44; B as a slide command leaves it, bit 7 set
        {"stopping the effect wave over a held music wave, the wave playing", "func_39_4923", 5,
         [](Driver& m) {
             m.set_at(kActive, 5, 1);
             m.set_at(kActive, 4, 1);
             m.set_at(kTimbre, 4, 0x16);
             m.write(0xFF1A, {0x80});
             m.write(0xFF1E, {0x87});
             m.regs(0x00, 0x9F, 0x00, 0x00, 0x00, 0x00, 0x00);
         },
         1376},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver m;
        // DE = the channel, as the slide step, the period and envelope
        // writes and the effective volume find it from all their callers
        m.regs(0x00, 0x00, 0x00, 0x00, uint8_t(c.ch), 0x00, 0x00);
        c.setup(m);
        gbx::Result r = m.run(c.entry, c.ch);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(r.cycles, c.cycles);
    }
}

} // namespace
} // namespace channels
