// The five-sequence cutscene's dispatcher and the routines its sequences
// share.
#include "sequences.h"

namespace {

using namespace ss;

// Runs the dispatcher and the routines the sequences share by their entry addresses, and checks
// which frame routine is reached, which registers survive and where each write stops. Fills run
// one byte or more past the area a routine should touch, so an overrun shows. Register results are
// compared as well as memory, since the jitter routine is used twice running with the same table.
constexpr uint16_t kDispatch = 0x72FF;

TEST(CutsceneSequences, DispatcherRunsTheFrameRoutineOfSequenceE) {
    const char* const frames[] = {"func_03_730b", "func_03_760a", "func_03_779c", "func_03_7ad7", "func_03_7bfb"};
    for (uint8_t e = 0; e < 5; e++) {
        SCOPED_TRACE(int(e));
        Machine m;
        for (const char* f : frames) m.watch(f);
        m.set8(kFadeKind, 1); // the first steps wait for it
        m.set8(kCutsceneState, e == 3 ? 1 : 0);
        m.set8(kScreenState, 5);
        m.regs(0, 0, 0, 0, e, 0, 0);
        ASSERT_TRUE(m.frame(kDispatch));
        // All five counts are compared, so running a second routine after the chosen one fails as
        // surely as running the wrong one.
        for (uint8_t other = 0; other < 5; other++) EXPECT_EQ(m.count(frames[other]), other == e ? 1u : 0u) << frames[other];
    }
}

TEST(CutsceneSequences, StepAdvanceKeepsTheOtherRegistersAndWraps) {
    // Two calls add 2 in one byte: 0x07 becomes 0x09, and 0xFF passes through 0x00 to 0x01.
    for (uint8_t state : {0x00, 0x07, 0xFF}) {
        Machine m;
        m.set8(kCutsceneState, state);
        m.regs(0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE);
        ASSERT_TRUE(m.frame(0x7A66));
        ASSERT_TRUE(m.frame(0x7A66));
        EXPECT_EQ(m.at(kCutsceneState), uint8_t(state + 2));
        // A to E come back as they were; HL is the exception and returns as 0xCC03.
        const GBContext& x = m.cpu();
        EXPECT_EQ((std::vector<int>{x.a, x.b, x.c, x.d, x.e, x.h, x.l}),
                  (std::vector<int>{0x12, 0x34, 0x56, 0x78, 0x9A, 0xCC, 0x03}));
    }
}

TEST(CutsceneSequences, RandomJitterAddsTheTableEntryOfTheNextRandomNumber) {
    // The offsets lie in free room of bank 3, as the callers' tables do.
    const V offsets = {0x00, 0x01, 0x02, 0x03, 0xFC, 0xFD, 0xFE, 0xFF};
    for (uint16_t seed : {0x0000, 0x1234, 0xBEEF}) {
        SCOPED_TRACE(seed);
        Machine m;
        m.put_rom(0x03, 0x7F00, offsets);
        m.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
        m.write(0xC486, {0x00, 0x40});
        // Two calls with the same table for two bytes, as the callers do.
        uint16_t state = seed;
        V want(2);
        // Follows the random generator in step with the routine. From seed 0x1234, three times the
        // state is 0x369C, so high is 0x36 and low is 0x36 + 0x34 = 0x6A. The low three bits give
        // entry 2, and 0x00 + 0x02 is 0x02. From state 0x366A the second draw has low 0x0D, hence
        // entry 5, and 0x40 + 0xFD wraps to 0x3D.
        for (int i = 0; i < 2; i++) {
            const uint16_t t = uint16_t(3 * state);
            const uint8_t high = uint8_t(t >> 8), low = uint8_t(high + (state & 0xFF));
            state = uint16_t(high << 8 | low);
            want[i] = uint8_t((i == 0 ? 0x00 : 0x40) + offsets[low & 7]);
        }
        for (uint16_t de : {0xC486, 0xC487}) {
            m.regs(0x00, 0x00, 0x5C, uint8_t(de >> 8), uint8_t(de), 0x7F, 0x00);
            ASSERT_TRUE(m.frame(0x79CD));
            // HL must still point at the table and DE at the byte just changed, so that a second
            // call needs only DE moved on. A returns the new byte.
            EXPECT_EQ(m.hl(), 0x7F00);
            EXPECT_EQ(m.de(), de);
            EXPECT_EQ(m.cpu().c, 0x5C);
            EXPECT_EQ(m.cpu().a, m.at(de));
        }
        EXPECT_EQ(m.bytes(0xC486, 2), want);
    }
}

TEST(CutsceneSequences, BackgroundMapAndMapImageClears) {
    Machine m;
    m.write(0xFF40, {0x11}); // LCD off, as the callers leave it
    m.put_vram(0, 0x9800, repeat(0x800, 0x77));
    m.put_vram(1, 0x9800, repeat(0x800, 0x77));
    m.put_wram(4, 0xD000, repeat(0x800, 0x77));
    m.put_wram(3, 0xD800, repeat(0x800, 0x77));
    // Bank 2 is neither of the banks cleared below, so a routine that left its own bank mapped
    // would be seen.
    m.map_wram_bank(2);
    m.regs(0x81, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.frame(0x7A6B));
    // A goes to VRAM bank 1 and 0 to bank 0, for the 0x400 bytes of one background map; the 0x77
    // after them belongs to the next map.
    EXPECT_EQ(m.vram(1, 0x9800, 0x401), repeat(0x400, 0x81) + V{0x77});
    EXPECT_EQ(m.vram(0, 0x9800, 0x401), repeat(0x400, 0x00) + V{0x77});
    EXPECT_EQ(m.io(0xFF4F) & 1, 0) << "VBK 0 afterwards";
    EXPECT_EQ(m.hram(0xFF8B), 0x81);

    m.regs(0x02, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.frame(0x7A88));
    // 0x240 bytes are 18 rows of 32. The block at D000 gets 0 and the one 0x400 further on gets A.
    EXPECT_EQ(m.wram(4, 0xD000, 0x241), repeat(0x240, 0) + V{0x77});
    EXPECT_EQ(m.wram(4, 0xD400, 0x241), repeat(0x240, 0x02) + V{0x77});
    EXPECT_EQ(m.wram_bank(), 2) << "SVBK as it was";

    m.regs(0x99, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.frame(0x7DB8));
    EXPECT_EQ(m.wram(3, 0xD800, 0x241), repeat(0x240, 0) + V{0x77});
    EXPECT_EQ(m.wram(3, 0xDC00, 0x241), repeat(0x240, 0x02) + V{0x77}) << "2 whatever A holds";
    EXPECT_EQ(m.wram_bank(), 2);
}

TEST(CutsceneSequences, PictureSceneSetsUpItsObjectAndTheCameraFromThePreset) {
    struct Case {
        uint8_t preset, sub_id;
        bool record_free;
        uint8_t camera_y, camera_x;
    } cases[] = {{0x09, 0, true, 0x70, 0x00}, {0x07, 1, true, 0x00, 0x00}, {0x0D, 3, false, 0x10, 0x30}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.preset));
        Machine m;
        // A nonzero first byte marks a record as taken, so this leaves no free one from page D2 to
        // DF.
        if (!k.record_free)
            for (int page = 0xD2; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1});
        m.regs(k.preset, k.sub_id, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.frame(0x7AA9));
        EXPECT_EQ(m.args("func_0602"), V{0x2F});
        EXPECT_EQ(m.args("func_04e7"), (V{0x0F, 0x3B}));
        EXPECT_EQ(m.args("func_02ea"), V{k.preset});
        EXPECT_EQ(m.count("func_02c1"), 1u);
        // With no record free, D240 keeps its 1, 0, 0, yet the calls above and the camera below
        // are expected just the same.
        EXPECT_EQ(m.wram(1, 0xD240, 3), k.record_free ? (V{1, 0x88, k.sub_id}) : (V{1, 0, 0}));
        EXPECT_EQ(m.hram(kCameraY), k.camera_y);
        EXPECT_EQ(m.hram(kCameraX), k.camera_x);
    }
}

} // namespace
