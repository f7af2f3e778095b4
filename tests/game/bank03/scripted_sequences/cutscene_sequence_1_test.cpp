// Sequence 1 of the five-sequence cutscene: the scrolled picture scene, the
// screen of objects 0x4F and its flash, the text over the white screen, and
// the hand-over to sequence 2.
#include "sequences.h"

namespace {

using namespace ss;

// Steps and scene objects signal each other through kSceneCue: a step writes one value, then holds
// until the value it expects has been written there, as 0x0A before 0x0B in step 3.
constexpr uint16_t kFrame = 0x760A, kSceneCue = 0xCFD0;

// Low byte first, {0x58, 0x01} is 0x158, or 344 frames. After the decrement the even non-zero
// values run from 342 down to 2, so SCY can move at most 171 times. From 0x70 it reaches 0 by
// itself after 112 moves. From 0xF0 it only gets down to 0x45, and the last frame forces it to 0.
TEST(CutsceneSequence1, ThePictureSceneScrollsUpEverySecondCountedFrame) {
    struct Case {
        const char* what;
        uint8_t scy;        // the preset's SCY as the test leaves it
    } cases[] = {{"from the preset's 0x70", 0x70}, {"from 0xF0, not reached 0", 0xF0}, {"from 0", 0x00}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.set8(kFadeKind, 1);
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kCutsceneState), 0) << "waits for the fade before it";
        m.set8(kFadeKind, 0);
        m.regs(0x5A, 0x5A, 0x5A, 0x5A, 0x01, 0x5A, 0x5A); // what the caller leaves
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kCutsceneState), 1);
        EXPECT_EQ(m.at(kSceneCue), 9);
        EXPECT_EQ(m.bytes(kScreenState, 2), (V{0x58, 0x01}));
        EXPECT_EQ(m.wram(1, 0xD240, 3), (V{1, 0x88, 0x00}));
        EXPECT_EQ(m.args("func_02ea"), V{0x09});
        EXPECT_EQ(m.hram(kCameraY), 0x70);
        EXPECT_EQ(m.sounds(), V{0x1C});
        EXPECT_EQ(m.at(kFadeKind), 2);
        // SCY is replaced only after the setup frame, since that frame loads the preset. The
        // camera byte is left at 0x70, which is why the model below starts its camera there and
        // not at k.scy.
        m.set8(0xC486, k.scy);
        ASSERT_TRUE(m.frames(kFrame, 3));
        EXPECT_EQ(m.at(0xC486), k.scy) << "nothing under the fade";
        m.set8(kFadeKind, 0);
        // The model: the counter counts down from 344; in a frame that does
        // not end it, an even low byte moves SCY up while it is above 0.
        uint16_t counter = 0x158;
        uint8_t scy = k.scy, camera = 0x70;
        int frames = 0;
        // The limit of 400 lies above the expected 344, so a step that never advances fails the
        // count instead of hanging the test.
        while (m.at(kCutsceneState) == 1 && frames < 400) {
            m.regs(0x5A, 0x5A, 0x5A, 0x5A, 0x01, 0x5A, 0x5A);
            ASSERT_TRUE(m.frame(kFrame));
            frames++;
            counter--;
            // The camera follows SCY only in frames that move it. Starting from 0 nothing moves,
            // so the camera still holds 0x70 at the end; starting from 0xF0 it ends at 0x45.
            if (counter != 0 && (counter & 1) == 0 && scy != 0) camera = --scy;
            // The frame that ends the count is left out, because SCY is forced to 0 there while
            // the model may still hold 0x45.
            if (counter != 0) {
                EXPECT_EQ(m.at(0xC486), scy);
            }
        }
        EXPECT_EQ(frames, 344);
        EXPECT_EQ(m.at(0xC486), 0) << "forced to 0 at the end";
        EXPECT_EQ(m.hram(kCameraY), camera) << "while the camera keeps its last value";
        EXPECT_EQ(m.at(kCutsceneState), 2);
        EXPECT_EQ(m.at(kFadeKind), 1);
    }
}

// Scripted records D240.. in use but `free` of them.
void leave_free(Machine& m, int free) {
    // Takes free from 0 to 14. With 3, pages 0xD5 to 0xDF are marked in use and D240, D340 and
    // D440 stay open. Only the enabled byte is written, so the id of a filled record remains 0 and
    // shows later that no object was put over it.
    for (int page = 0xD2 + free; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1});
}

// Records are handed out in order from D240 over two steps: step 2 makes sub_ids 0 and 1, step 3
// the formation. The formation's param counts down from 3, so with 4 free records just params 3
// and 2 find a place.
TEST(CutsceneSequence1, TheObjectsOfTheAnimatedScreenAsFarAsRecordsAreFree) {
    struct Case {
        int free;
        bool request;          // the graphics request made with the first object
        std::vector<V> made;   // id, sub_id, param of each record from D240
    } cases[] = {
        {14, true, {{0x4F, 0, 0}, {0x4F, 1, 0}, {0x4F, 2, 3}, {0x4F, 2, 2}, {0x4F, 2, 1}, {0x4F, 2, 0}}},
        {4, true, {{0x4F, 0, 0}, {0x4F, 1, 0}, {0x4F, 2, 3}, {0x4F, 2, 2}}},
        {3, true, {{0x4F, 0, 0}, {0x4F, 1, 0}, {0x4F, 2, 3}}}, // one formation object gives the cue
        {2, true, {{0x4F, 0, 0}, {0x4F, 1, 0}}},
        {1, true, {{0x4F, 0, 0}}},
        {0, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.free);
        Machine m;
        leave_free(m, k.free);
        // The table has three bytes per id, so the entry for 0x4F starts at 0x6424 + 0xED =
        // 0x6511. The set number put here is what the request slots must show afterwards.
        m.put_rom(0x3F, 0x6424 + 3 * 0x4F, {0x21, 0x00, 0x00}); // id 0x4F's graphics: set 0x21
        m.set8(kCutsceneState, 2);
        m.set8(kFadeKind, 1);
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kCutsceneState), 2) << "the fade toward white first";
        m.set8(kFadeKind, 0);
        // Only the middle two bytes may be cleared; 0x11 and 0x55 beside them reveal a write that
        // is too wide.
        m.write(0xCD07, {0x11, 0x12, 0x34, 0x55});
        m.write(0xFF40, {0x03}); // the LCD off, the background on
        ASSERT_TRUE(m.frame(kFrame));
        // Object 0x4F/01 gives cue 0x0B, and each formation object 0x0C:
        // the step gives the cue of an object it could not make.
        const bool speaker = k.made.size() >= 2, formation = k.made.size() > 2;
        EXPECT_EQ(m.at(kCutsceneState), 3);
        // Without sub_id 1 nobody would answer 0x0A, so step 2 writes 0x0B itself and step 3 runs
        // in the very next frame.
        EXPECT_EQ(m.at(kSceneCue), speaker ? 0x0A : 0x0B);
        EXPECT_EQ(m.bytes(0xCD07, 4), (V{0x11, 0, 0, 0x55})) << "room_bg_origin";
        EXPECT_EQ(m.count("func_02c1"), 1u);
        EXPECT_EQ(m.bytes(0xCC07, 4), k.request ? (V{0x21, 1, 0x22, 1}) : (V{0, 0, 0, 0}))
            << "the group of id 0x4F's graphics taken into the first slots";
        EXPECT_EQ(m.args("func_0602"), V{0x2E});
        EXPECT_EQ(m.args("func_04e7"), V{0x97});
        EXPECT_EQ(m.args("func_3600"), V{0x18});
        EXPECT_EQ(m.at(0xCD25), 0x18);
        EXPECT_EQ(m.at(0xCD00), 1);
        EXPECT_EQ(m.count("func_1606"), 1u);
        EXPECT_EQ(m.args("func_02ea"), V{0x0D});
        EXPECT_EQ(m.hram(kCameraY), 0x10);
        EXPECT_EQ(m.hram(kCameraX), 0x30);
        EXPECT_EQ(m.at(kFadeKind), 2) << "back from white";
        if (speaker) {
            const V before = m.wram(1, 0xD241 + 0x100 * k.made.size(), 3);
            ASSERT_TRUE(m.frame(kFrame));
            EXPECT_EQ(m.at(kCutsceneState), 3) << "until cue 0x0B";
            EXPECT_EQ(m.wram(1, 0xD241 + 0x100 * k.made.size(), 3), before);
            m.set8(kSceneCue, 0x0B);
        }
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kCutsceneState), 4) << "the step advances whatever was made";
        // One formation object is enough to leave the cue at 0x0B, since it will give 0x0C later.
        // With none made, step 3 writes 0x0C at once, or step 4 would wait forever.
        EXPECT_EQ(m.at(kSceneCue), formation ? 0x0B : 0x0C);
        for (size_t i = 0; i < k.made.size(); i++)
            EXPECT_EQ(m.wram(1, uint16_t((0xD2 + i) << 8 | 0x41), 3), k.made[i]) << i;
        // With 14 free there is no filled record to look at: page 0xD2 + 14 would be 0xE0, outside
        // the records.
        if (k.free < 14) {
            EXPECT_EQ(m.wram(1, uint16_t((0xD2 + k.free) << 8 | 0x41), 1), V{0});
        }
        EXPECT_EQ(m.wram(1, uint16_t((0xD2 + k.made.size()) << 8 | 0x41), 1), V{0}) << "four at most";
        // E040 is the echo of C040 on this hardware, so a search running past DF40 would leave its
        // object here.
        EXPECT_EQ(m.bytes(0xC040, 3), (V{0, 0, 0})) << "nothing written past the records";
    }
}

// The counter and its two neighbours get odd values first. The counter must be reset to 0 when the
// flash starts, and the neighbours must come through the whole flash unchanged.
TEST(CutsceneSequence1, TheFlashThenTheTextOverAWhiteScreen) {
    Machine m;
    m.set8(kCutsceneState, 4);
    m.set8(kSceneCue, 0x0B);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 4);
    m.set8(kSceneCue, 0x0C);
    m.set8(kScreenState, 0x55);
    m.write(0xCBB2, {0x5B});
    m.set8(kScreenSubstate, 0x5E);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 5);
    EXPECT_EQ(m.at(kScreenState), 0);
    EXPECT_EQ(m.at(kBlinkParity), 0xFF);
    // The flash with pattern 1: white in frames 1-2, 5-6, 9-12 and 15-16.
    const char* const shown = "WWNNWWNNWWWWNNWW";
    for (int f = 0; f < 16; f++) {
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kBlinkParity), shown[f] == 'W' ? 0 : 1) << "frame " << f + 1;
        EXPECT_EQ(m.at(kCutsceneState), 5);
    }
    EXPECT_EQ(m.bytes(0xCBB2, 3), (V{0x5B, 16, 0x5E})) << "the flash counts in screen_state";
    // Junk in the camera bytes ensures that the values compared below were really written in this
    // frame.
    m.write(kCameraY, {0x77, 0x77, 0x77});
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 6) << "the 17th frame goes on, still white";
    EXPECT_EQ(m.at(kBlinkParity), 0);
    // The two masks hold one bit per background palette: 0x01 picks palette 0, and 0xFE picks 1 to
    // 7.
    EXPECT_EQ(m.hram(0xFFA4), 0x01);
    EXPECT_EQ(m.hram(0xFFA6), 0xFE) << "BG palette 0 from its normal source, 1-7 white";
    // As a tile attribute 0x81 sets the priority bit and selects palette 1, one of the white ones.
    // The copy in work RAM bank 4 must agree with the map in video RAM.
    EXPECT_EQ(m.vram(1, 0x9800, 2), (V{0x81, 0x81}));
    EXPECT_EQ(m.wram(4, 0xD400, 1), V{0x81});
    EXPECT_EQ(m.at(0xCBCB), 0x81);
    ASSERT_EQ(m.count("func_184b"), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x1E05);
    EXPECT_EQ(m.at(kSceneCue), 0x0D);
    EXPECT_EQ(m.args("func_02ea"), V{0x0D});
    EXPECT_EQ((V{m.hram(kCameraY), m.hram(kCameraX)}), m.bytes(kDisplayNext + 1, 2)) << "the camera from the preset";
    // Step 6 waits for the box, step 7 for the fade, then 240 frames.
    m.set8(kTextBoxOpen, 1);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 6);
    m.set8(kTextBoxOpen, 0);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 7);
    EXPECT_EQ(m.count("func_02c1"), 1u);
    EXPECT_EQ(m.args("func_02ea"), V{0x0D});
    EXPECT_EQ(m.args("func_05b6"), V{0x0E});
    EXPECT_EQ(m.sounds(), V{0x50});
    EXPECT_EQ(m.at(0xCBCB), 0x00);
    // The fade is still running, so the count stays at 0xF0, or 240. Once it is cleared, 239
    // frames remain in step 7 and the 240th leaves it.
    ASSERT_TRUE(m.frames(kFrame, 2));
    EXPECT_EQ(m.at(kScreenState), 0xF0);
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(m.frames(kFrame, 239));
    EXPECT_EQ(m.at(kCutsceneState), 7);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 8);
}

TEST(CutsceneSequence1, ThePictureSceneAgainThenSequenceTwo) {
    Machine m;
    // Placing the speaker in the second record leaves D240 free for object 0x88/01, which step 8
    // makes.
    m.put_wram(1, 0xD340, {1, 0x4F, 0x01}); // the speaker, whose script gives cue 0x0F
    m.set8(kCutsceneState, 8);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 9);
    EXPECT_EQ(m.at(0xCD25), 0xFF);
    EXPECT_EQ(m.at(kSceneCue), 0x0E);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{1, 0x88, 0x01}));
    EXPECT_EQ(m.args("func_02ea"), V{0x07});
    // The two conditions are withheld in turn, first the fade with the cue present, then the cue
    // with the fade over, so neither can stand in for the other.
    m.set8(kSceneCue, 0x0F);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 9) << "waits for the fade";
    m.set8(kFadeKind, 0);
    m.set8(kSceneCue, 0x0E);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 9) << "and for cue 0x0F";
    m.set8(kSceneCue, 0x0F);
    m.write(kGameplayState, {2, 7});
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kGameplaySubstate), 0x08);
    EXPECT_EQ(m.at(kCutsceneState), 0);
    EXPECT_EQ(m.wram(1, 0xD240, 3) + m.wram(1, 0xD340, 3), (V{0, 0, 0, 0, 0, 0})) << "the scripted records cleared";
    EXPECT_EQ(m.at(kFadeKind), 1);
}

// Step 9 waits for cue 0x0F while the object that gives it, 0x4F/01, is in
// a record; without one the scene goes on.
TEST(CutsceneSequence1, TheLastCueIsAwaitedOnlyFromTheSpeaker) {
    struct Case {
        const char* what;
        uint16_t record;  // of bank 1, 0 for none
        V bytes;          // enabled, id, sub_id
        bool waits;
    } cases[] = {
        {"the speaker", 0xD240, {1, 0x4F, 0x01}, true},
        {"the speaker in the last record", 0xDF40, {0x80, 0x4F, 0x01}, true},
        {"no object", 0, {}, false},
        {"a freed speaker", 0xD540, {0, 0x4F, 0x01}, false},
        {"the figure", 0xD240, {1, 0x4F, 0x00}, false},
        {"a formation object", 0xD640, {1, 0x4F, 0x02}, false},
        {"another id", 0xD240, {1, 0x4E, 0x01}, false},
        {"a character record", 0xD200, {1, 0x4F, 0x01}, false},
        {"the fixed record before them", 0xD140, {1, 0x4F, 0x01}, false},
        {"past the last, under E040", 0xC040, {1, 0x4F, 0x01}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        // Addresses from D000 up go to bank 1, the one at C040 is written directly, and 0 plants
        // nothing.
        if (k.record >= 0xD000) m.put_wram(1, k.record, k.bytes);
        else if (k.record) m.write(k.record, k.bytes);
        m.set8(kCutsceneState, 9);
        m.set8(kSceneCue, 0x0E);
        m.write(kGameplayState, {2, 7});
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kCutsceneState), k.waits ? 9 : 0);
        EXPECT_EQ(m.at(kGameplaySubstate), k.waits ? 0x07 : 0x08);
        EXPECT_EQ(m.count("func_3554"), k.waits ? 0u : 1u);
        EXPECT_EQ(m.at(kFadeKind), k.waits ? 0 : 1);
        EXPECT_EQ(m.at(kSceneCue), 0x0E);
        // The C040 case is skipped because it puts its own bytes there.
        if (k.record != 0xC040) {
            EXPECT_EQ(m.bytes(0xC040, 3), (V{0, 0, 0})) << "nothing written past the records";
        }
    }
}

// Every step that waits for the fade holds while any kind runs: kinds of
// different bits, the counters and the scroll left alone.
TEST(CutsceneSequence1, EveryFadeWaitHolds) {
    // Steps 3 to 6 are absent: they wait for a cue, the flash or the text box.
    for (uint8_t step : {0, 1, 2, 7, 8, 9})
        for (uint8_t kind : {1, 2, 4, 8}) {
            SCOPED_TRACE(testing::Message() << "step " << int(step) << " fade " << int(kind));
            Machine m;
            m.set8(kCutsceneState, step);
            m.set8(kFadeKind, kind);
            // A count that ran would turn 0x0110 into 0x010F, so the low byte alone gives it away.
            m.write(kScreenState, {0x10, 0x01});
            // With cue 0x0F given and no speaker in a record, step 9 has nothing but the fade to
            // hold it.
            m.set8(kSceneCue, 0x0F);
            m.set8(0xC486, 0x40);
            ASSERT_TRUE(m.frame(kFrame));
            EXPECT_EQ(m.bytes(kCutsceneState, 1) + m.bytes(kScreenState, 2) + m.bytes(0xC486, 1),
                      (V{step, 0x10, 0x01, 0x40}));
            EXPECT_EQ(m.at(kSceneCue), 0x0F);
            // The counts are unsigned, so a sum of 0 proves that none of the three was called.
            EXPECT_EQ(m.count("func_02c1") + m.count("func_02ea") + m.count("func_3554"), 0u);
            EXPECT_EQ(m.at(kFadeKind), kind);
        }
}

} // namespace
