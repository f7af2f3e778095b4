// Sequence 0 of the five-sequence cutscene: the picture with its sprites,
// scrolled and left early with A; the objects released from the spawn table;
// the cell redraws the objects ask for; the texts by variant; the hand-over
// to sequence 1.
#include "sequences.h"

namespace {

using namespace ss;

constexpr uint16_t kFrame = 0x730B, kSceneCue = 0xCFD0, kCueBits = 0xCFD2;
// The step alone, without the game-play frame: where the scene's objects
// stand in the records, that frame would run their behaviours, which are
// tested with their banks.
constexpr uint16_t kStep = 0x731B;

// Three sprites stand for the picture's 36; the second leaves the picture
// to the left once the scroll passes 4.
const V kPicture = {3, 0x10, 0x48, 0x02, 0x00, 0x20, 0x04, 0x04, 0x01, 0x30, 0xA0, 0x06, 0x02};

TEST(CutsceneSequence0, TheFirstFramePutsThePictureUpAndRunsNoObjects) {
    for (uint8_t start : {0, 1}) {
        SCOPED_TRACE(int(start));
        Machine m;
        m.put_rom(0x03, 0x7397, kPicture);
        m.put_wram(1, 0xD01A, {0xC3});
        m.set8(kCutsceneState, start);
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kCutsceneState), 2) << "steps 0 and 1 in one frame";
        EXPECT_EQ(m.sounds(), start ? V{} : V{0x55}) << "step 1 alone puts the picture up without the sound";
        EXPECT_EQ(m.at(0xCD25), 0xFF);
        EXPECT_EQ(m.at(kSceneCue), 1);
        EXPECT_EQ(m.at(kCutsceneActive), 1);
        EXPECT_EQ(m.wram(1, 0xD01A, 1), V{0x43}) << "the controlled character hidden";
        EXPECT_EQ(m.count("func_1a6e"), 1u);
        EXPECT_EQ(m.args("func_0602"), V{0x0C});
        EXPECT_EQ(m.args("func_04e7"), V{0x95});
        EXPECT_EQ(m.args("func_02ea"), V{0x04});
        EXPECT_EQ(m.bytes(kScreenState, 4), (V{0x58, 0x02, 0x02, 0x28}));
        EXPECT_EQ(m.at(kFadeKind), 2);
        EXPECT_EQ(m.count("func_3382"), 0u);
        // Preset 4 scrolls 0: the sprites as the list gives them.
        EXPECT_EQ(m.bytes(kShadowOam, 13), V(kPicture.begin() + 1, kPicture.end()) + V{0xE0});
        EXPECT_EQ(m.hram(kShadowOamFill), 12);
    }
}

// The picture step from its first frame: the fade runs for `fade` frames,
// then A is newly pressed in the frame `press` of the counted ones (0: never).
struct Picture {
    int fade, press;
    int finished_in;   // counted frames until the fade-out starts
};

TEST(CutsceneSequence0, ThePictureCountsSixHundredFramesOrEndsOnAInTheLastTwoHundredForty) {
    // A press at 120 finds the count at 0x1E0, its low byte below 0xF0.
    const Picture cases[] = {{3, 0, 600}, {0, 360, 600}, {0, 361, 361}, {5, 500, 500}, {0, 120, 600}};
    for (const Picture& k : cases) {
        SCOPED_TRACE(testing::Message() << "press " << k.press);
        Machine m;
        m.put_rom(0x03, 0x7397, kPicture);
        ASSERT_TRUE(m.frame(kFrame));
        for (int i = 0; i < k.fade; i++) {
            m.set8(kFrameTick, 0);
            m.regs(0, 0x20, 0x30, 0, 0, 0, 0); // the sprites take no offset from B or C
            ASSERT_TRUE(m.frame(kFrame));
            EXPECT_EQ(m.bytes(kShadowOam, 12), V(kPicture.begin() + 1, kPicture.end()));
            EXPECT_EQ(m.bytes(kScreenState, 2), (V{0x58, 0x02})) << "no count under the fade";
            EXPECT_EQ(m.at(0xC487), 0) << "and no scroll";
            EXPECT_EQ(m.hram(kShadowOamFill), 12) << "the picture drawn";
        }
        m.set8(kFadeKind, 0);
        int counted = 0;
        while (m.at(kCutsceneState) == 2 && counted < 700) {
            counted++;
            m.set8(kFrameTick, uint8_t(counted));
            m.set8(kJoypadPressed, counted == k.press ? 0x01 : 0x08);
            ASSERT_TRUE(m.frame(kFrame));
            EXPECT_EQ(m.count("func_3382"), 0u);
            if (counted == 81) {
                EXPECT_EQ(m.at(0xC487), 10) << "on the eighth frames only";
            }
        }
        EXPECT_EQ(counted, k.finished_in);
        EXPECT_EQ(m.at(kCutsceneState), 3);
        EXPECT_EQ(m.at(kFadeKind), 1);
        EXPECT_EQ(m.sounds(), (V{0x55, 0x55}));
        const int steps = counted / 8 < 0x28 ? counted / 8 : 0x28;
        EXPECT_EQ(m.at(0xC487), steps) << "one pixel every eight frames, 40 at most";
        EXPECT_EQ(m.at(kScreenVars + 1), 0x28 - steps);
        // The sprites stay on the background: x less SCX, and one that lands
        // at 0xA8 or more takes no entry.
        EXPECT_EQ(m.at(kShadowOam + 1), uint8_t(0x48 - steps));
        EXPECT_EQ(m.hram(kShadowOamFill), steps > 4 ? 8 : 12);
        EXPECT_EQ(m.at(kShadowOam + 5), steps > 4 ? uint8_t(0xA0 - steps) : uint8_t(0x04 - steps));
    }
}

TEST(CutsceneSequence0, RestoringThePlayScreenRunsTheGamePlayFrameAgain) {
    Machine m;
    m.put_rom(0x03, 0x7397, kPicture);
    m.set8(kCutsceneState, 3);
    m.set8(kFadeKind, 1);
    m.put_wram(1, 0xD01A, {0x00});
    m.set8(0xCD25, 0xFF);
    m.set8(0xCD26, 0x5A); // past the room's graphics sets
    m.set8(kSceneCue, 1);
    m.room_tile_animation(0x07);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 3);
    EXPECT_EQ(m.count("func_3382"), 0u);
    m.set8(kFadeKind, 0);
    m.regs(0, 0x77, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 4);
    EXPECT_EQ(m.count("func_1a72"), 1u);
    EXPECT_EQ(m.count("func_3382"), 1u);
    EXPECT_EQ(m.at(0xCD25), 0x07) << "the room's tile animation back with its graphics sets";
    EXPECT_EQ(m.at(0xCD26), 0x5A);
    EXPECT_EQ(m.last.cycles, 64844u) << "the step's time";
    EXPECT_EQ(m.wram(1, 0xD01A, 1), V{0x80});
    EXPECT_EQ(m.at(kSceneCue), 0);
}

struct Spawned {
    uint8_t param, y, x;
};
const Spawned kSpawns[] = {{0x00, 0x50, 0x20}, {0x01, 0x70, 0x58}, {0x00, 0x40, 0x80}, {0x00, 0x18, 0x30},
                           {0x02, 0x10, 0x80}, {0x00, 0x40, 0x48}, {0x00, 0x20, 0x70}, {0x04, 0x78, 0x88},
                           {0x08, 0x70, 0x70}, {0x00, 0x40, 0x40}};
const int kGaps[] = {0x3C, 0x3C, 0x28, 0x28, 0x1E, 0x1E, 0x14, 0x14, 0x14, 0x14};

TEST(CutsceneSequence0, TheSpawnTableReleasesItsObjectsOnTime) {
    for (int free_records : {16, 4}) {
        SCOPED_TRACE(free_records);
        Machine m;
        for (int page = 0xD0 + free_records; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0xC0), {1});
        m.sp(0xC0B0);
        m.write(0xC0C0, {0x5A, 0x5A}); // under E0C0, the record past the last, above the stack
        m.set8(kCutsceneState, 4);
        m.set8(kSceneCue, 1);
        ASSERT_TRUE(m.frames(kStep, 3));
        EXPECT_EQ(m.at(kCutsceneState), 4) << "waits for cue 2";
        m.set8(kScreenSubstate, 0x33); // the table is read from entry 0 whatever it held
        m.set8(kSceneCue, 2);
        m.regs(0, 0x66, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.frame(kStep));
        EXPECT_EQ(m.at(kCutsceneState), 5);
        EXPECT_EQ(m.bytes(kScreenState, 2), (V{0x3C, 0x00}));
        ASSERT_EQ(m.count("func_13b4"), 1u);
        EXPECT_EQ(m.calls_of("func_13b4")[0].hl(), 0xDE90);
        EXPECT_EQ(m.calls_of("func_13b4")[0].bc(), 0x44E8);
        EXPECT_EQ(m.sounds(), V{0xF0});
        m.set8(kFadeKind, 2);
        m.set8(kSceneCue, 7);
        ASSERT_TRUE(m.frame(kStep));
        EXPECT_EQ(m.at(kSceneCue), 7) << "step 5 waits for the colour fade";
        EXPECT_EQ(m.bytes(kScreenState, 2), (V{0x3C, 0x00}));
        m.set8(kFadeKind, 0); // the colour fade is over
        // Every later entry comes when the count of the one before runs out.
        int frame = 0, next = 1, elapsed = 0;
        while (m.at(kCutsceneState) == 5 && frame < 400) {
            m.set8(kSceneCue, 7);
            ASSERT_TRUE(m.frame(kStep));
            frame++;
            EXPECT_EQ(m.at(kSceneCue), 3) << "written in every frame";
            if (next < 10 && frame == elapsed + kGaps[next - 1]) {
                elapsed = frame;
                EXPECT_EQ(m.at(kScreenSubstate), next);
                next++;
            }
        }
        EXPECT_EQ(next, 10);
        EXPECT_EQ(frame, 340) << "the end mark comes after the last entry's count";
        EXPECT_EQ(m.at(kCutsceneState), 6);
        EXPECT_EQ(m.at(kScreenState), 0x3C);
        EXPECT_EQ(m.bytes(0xC0C0, 2), (V{0x5A, 0x5A})) << "nothing written past the last record";
        for (int i = 0; i < 10; i++) {
            SCOPED_TRACE(i);
            const V record = m.wram(1, uint16_t((0xD0 + i) << 8 | 0xC0), 14);
            if (i < free_records) {
                EXPECT_EQ((V{record[0], record[1], record[2], record[3], record[11], record[13]}),
                          (V{1, 0x27, 1, kSpawns[i].param, kSpawns[i].y, kSpawns[i].x}));
            } else {
                EXPECT_EQ(record[1], 0) << "no record, no object";
            }
        }
    }
}

TEST(CutsceneSequence0, RequestedCellGroupsAreRedrawnFromTheRoomMapHighestFirst) {
    Machine m;
    m.set8(kCutsceneState, 5);
    m.set8(kScreenState, 9);
    std::vector<uint8_t> map(0xB0);
    for (size_t i = 0; i < map.size(); i++) map[i] = uint8_t(0x80 ^ i);
    m.write(0xCF00, map);
    m.set8(kCueBits, 0x19); // groups 3 and 0, and bit 4
    ASSERT_TRUE(m.frame(kFrame));
    const uint8_t cells[] = {0x66, 0x67, 0x76, 0x77, 0x65, 0x75};
    std::vector<Call> changes = m.calls_of("func_3a52");
    ASSERT_EQ(changes.size(), 6u);
    for (size_t i = 0; i < 6; i++) {
        EXPECT_EQ(changes[i].c, cells[i]);
        EXPECT_EQ(changes[i].a, map[cells[i]]);
    }
    EXPECT_EQ(m.at(kCueBits), 0x10) << "the served bits cleared, bit 4 kept";
    m.set8(kCueBits, 0x06);
    ASSERT_TRUE(m.frame(kFrame));
    changes = m.calls_of("func_3a52");
    ASSERT_EQ(changes.size(), 4u);
    const uint8_t next[] = {0x78, 0x07, 0x08, 0x18};
    for (size_t i = 0; i < 4; i++) EXPECT_EQ(changes[i].c, next[i]);
}

TEST(CutsceneSequence0, TheTextsFollowTheCuesAndTheVariant) {
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Machine m;
        m.set8(kVariant, variant);
        m.set8(kCutsceneState, 6);
        m.set8(kScreenState, 2);
        std::vector<uint16_t> texts;
        auto step = [&](uint8_t cue, uint8_t open = 0) {
            m.set8(kSceneCue, cue);
            m.set8(kTextBoxOpen, open); // each box closes at once
            EXPECT_TRUE(m.frame(kStep));
            for (const Call& c : m.calls_of("func_184b")) texts.push_back(c.bc());
        };
        step(0);        // 6 counts
        EXPECT_EQ(m.at(kCutsceneState), 6);
        EXPECT_TRUE(texts.empty());
        step(0);        // 6: the first text
        step(0, 1);     // 7 waits for the box
        EXPECT_EQ(m.at(kCutsceneState), 7);
        step(0);        // 7: the box closed, one object
        const V lone = m.wram(1, 0xD0C0, 14);
        EXPECT_EQ((V{lone[0], lone[1], lone[2], lone[3], lone[11], lone[13]}), (V{1, 0x27, 1, 0x10, 0x70, 0x18}));
        step(0);        // 8 waits for bit 4
        EXPECT_EQ(m.at(kCutsceneState), 8);
        m.set8(kCueBits, 0x10);
        step(0);        // 8: object 0x4E/07
        EXPECT_EQ(m.wram(1, 0xD240, 3), (V{1, 0x4E, 0x07}));
        step(4);        // 9 waits for cue 5
        step(5);        // 9: the second text
        step(4, 1);     // 10 waits for the box
        EXPECT_EQ((V{m.at(kCutsceneState), m.at(kSceneCue)}), (V{10, 4}));
        step(5);        // 10: cue 6
        EXPECT_EQ(m.at(kSceneCue), 6);
        step(8);        // 11: the third text
        EXPECT_EQ(m.at(kCutsceneState), 12);
        const std::vector<uint16_t> want =
            variant ? std::vector<uint16_t>{0x0C12, 0x0C13, 0x0C14} : std::vector<uint16_t>{0x0C08, 0x0C09, 0x0C14};
        EXPECT_EQ(texts, want);
    }
}

// Step 8 with every scripted record in use: no object, the step goes on.
TEST(CutsceneSequence0, TheLastObjectNeedsAFreeScriptedRecord) {
    Machine m;
    for (int page = 0xD2; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1, 0x66});
    m.write(0xC040, {0x5A, 0x5A}); // under E040, the record past the last
    m.set8(kCutsceneState, 8);
    m.set8(kCueBits, 0x10);
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ(m.at(kCutsceneState), 9);
    EXPECT_EQ(m.bytes(0xC040, 2), (V{0x5A, 0x5A}));
    for (int page = 0xD2; page <= 0xDF; page++) EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x41), 1), V{0x66});
}

// Step 7's object 0x27 sets bit 4 of the cue bits as it lands; with every
// secondary record in use it is not made, and the step sets the bit itself,
// so that step 8 goes on at the next frame.
TEST(CutsceneSequence0, WithoutTheLandingObjectStepEightGoesOn) {
    Machine m;
    for (int page = 0xD0; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0xC0), {1, 0x66});
    m.write(0xC0C0, {0x5A, 0x5A, 0x5A, 0x5A}); // under E0C0, the record past the last
    m.set8(kCutsceneState, 7);
    m.set8(kCueBits, 0x05);
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ(m.at(kCutsceneState), 8);
    EXPECT_EQ(m.at(kCueBits), 0x15) << "bit 4 beside the redraw requests";
    EXPECT_EQ(m.bytes(0xC0C0, 4), (V{0x5A, 0x5A, 0x5A, 0x5A}));
    for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0xC1), 1), V{0x66});
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ(m.at(kCutsceneState), 9);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{1, 0x4E, 0x07}));
}

// Object 0x4E/07, made in step 8, gives cue 0x0B and leads to the 8 of
// 0x4E/06; without it in a record, the steps that wait for cues go on.
TEST(CutsceneSequence0, WithoutObject4E07TheCuesDoNotHoldTheScene) {
    Machine m;
    for (int page = 0xD2; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1, 0x4E, 0x06});
    m.set8(kCutsceneState, 8);
    m.set8(kCueBits, 0x10);
    std::vector<uint16_t> texts;
    for (int f = 0; f < 5; f++) { // steps 8 to 12, the boxes closed at once
        m.set8(kTextBoxOpen, 0);
        ASSERT_TRUE(m.frame(kStep));
        for (const Call& c : m.calls_of("func_184b")) texts.push_back(c.bc());
    }
    EXPECT_EQ(m.at(kCutsceneState), 13);
    EXPECT_EQ(texts, (std::vector<uint16_t>{0x0C09, 0x0C14})) << "the texts of cues 5 and 8";
    EXPECT_EQ(m.at(kSceneCue), 6);
    EXPECT_EQ(m.bytes(0xC040, 3), (V{0, 0, 0})) << "nothing written past the records";
    m.set8(kCutsceneState, 14);
    m.set8(kSceneCue, 9);
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ((V{m.at(kCutsceneState), m.at(kScreenState)}), (V{15, 0x3C})) << "without cue 0x0B";
}

// Which records hold the object the cue steps wait for.
TEST(CutsceneSequence0, TheCueStepsLookForObject4E07InEveryScriptedRecord) {
    const V figure = {1, 0x4E, 0x07};
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, V>> records; // enabled, id, sub_id; below D000 in bank 0
        bool waits;
    } cases[] = {
        {"the first record", {{0xD240, figure}}, true},
        {"the last record", {{0xDF40, {0x80, 0x4E, 0x07}}}, true},
        {"after another id", {{0xD240, {1, 0x4F, 0x07}}, {0xD340, figure}}, true},
        {"after another sub_id", {{0xD240, {1, 0x4E, 0x08}}, {0xD340, figure}}, true},
        {"a freed record", {{0xD740, {0, 0x4E, 0x07}}}, false},
        {"another sub_id", {{0xD240, {1, 0x4E, 0x08}}}, false},
        {"another id", {{0xD240, {1, 0x4F, 0x07}}}, false},
        {"a character record", {{0xD300, figure}}, false},
        {"the fixed record before them", {{0xD140, figure}}, false},
        {"past the last, under E040", {{0xC040, figure}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const auto& [step, cue] : {std::pair<uint8_t, uint8_t>{9, 5}, {11, 8}, {14, 0x0B}})
            for (bool given : {false, true}) {
                SCOPED_TRACE(testing::Message() << int(step) << (given ? " with its cue" : ""));
                Machine m;
                for (const auto& [at, bytes] : k.records)
                    if (at >= 0xD000) m.put_wram(1, at, bytes);
                    else m.write(at, bytes);
                m.set8(kCutsceneState, step);
                m.set8(kSceneCue, given ? cue : 0x0A);
                ASSERT_TRUE(m.frame(kStep));
                const bool waits = k.waits && !given;
                EXPECT_EQ(m.at(kCutsceneState), waits ? step : step + 1);
                EXPECT_EQ(m.count("func_184b"), !waits && step != 14 ? 1u : 0u);
            }
    }
    // Step 13 ends its count and leaves step 14 to the next frame.
    Machine m;
    m.put_wram(1, 0xD240, figure);
    m.set8(kCutsceneState, 13);
    m.set8(kScreenState, 1);
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ((V{m.at(kCutsceneState), m.at(kScreenState), m.at(kSceneCue)}), (V{14, 0, 9}));
}

TEST(CutsceneSequence0, TheLastStepsHandOverToSequenceOne) {
    Machine m;
    m.set8(kCutsceneState, 12);
    m.set8(kCutsceneActive, 1);
    m.set8(0xC6CA + 6, 0xFF); // game flag 0x30
    m.set8(kTextBoxOpen, 1);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 12);
    m.set8(kTextBoxOpen, 0);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 13);
    ASSERT_TRUE(m.frames(kFrame, 29));
    EXPECT_EQ((V{m.at(kCutsceneState), m.at(kSceneCue)}), (V{13, 0})) << "30 frames";
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kSceneCue), 9);
    EXPECT_EQ(m.at(kCutsceneState), 14);
    m.put_wram(1, 0xD240, {1, 0x4E, 0x07}); // the object whose script gives it
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ(m.at(kCutsceneState), 14) << "until the objects give cue 0x0B";
    m.put_wram(1, 0xD240, {0, 0, 0}); // gone with it, as its script ends
    m.set8(kSceneCue, 0x0B);
    ASSERT_TRUE(m.frame(kFrame));
    ASSERT_TRUE(m.frames(kFrame, 59));
    EXPECT_EQ(m.at(kCutsceneState), 15);
    m.write(kGameplayState, {2, 6});
    m.write(kShadowOam, {0x30, 0x40, 0x01, 0x00});
    m.write(kShadowOam + 39 * 4, {0x30});
    m.write(kShadowOamFill, {0x04});
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ((V{m.at(kShadowOam), m.at(kShadowOam + 39 * 4), m.hram(kShadowOamFill)}), (V{0xE0, 0xE0, 0}))
        << "the sprites hidden";
    EXPECT_EQ(m.at(kGameplaySubstate), 0x07);
    EXPECT_EQ(m.at(kCutsceneState), 0);
    EXPECT_EQ(m.at(kCutsceneActive), 0);
    EXPECT_EQ(m.at(0xC6CA + 6), 0xFE);
    EXPECT_EQ(m.count("func_03_539c"), 1u);
    EXPECT_EQ(m.at(kFadeKind), 1);
    EXPECT_EQ(m.count("func_3382"), 1u) << "the last frame runs the game-play frame too";
}

} // namespace
