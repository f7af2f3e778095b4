// The scene figures of id 0x4F: the set-up by sub_id, the standing figure
// that jumps and hovers at phase 0x0D and goes at 0x0E, the speaking
// figure's main and closing scripts, and the sound that animation entries
// with parameter 0x70 give.
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kId = 0x4F;
constexpr uint16_t kPhase = 0xCFD0;

// Animation n carries n as its parameter; 0x0F sounds every 24 frames.
void animations(Machine& m) {
    std::vector<std::vector<uint8_t>> seqs;
    for (uint8_t n = 0; n < 0x0F; n++) seqs.push_back({0x40, 0x00, n});
    seqs.push_back({0x18, 0x00, 0x70, 0x18, 0x00, 0x70});
    m.animations(kId, seqs);
}

void figure(Machine& m, uint8_t sub_id, uint8_t phase = 0x0A) {
    animations(m);
    m.allow_fallback(0x08, 0x77C4, 0x77C7);
    m.ram(kPhase, {phase});
    m.record(kId, sub_id);
    m.frame();
}

TEST(SceneFigures, SetUpBySubId) {
    struct Case {
        uint8_t sub_id;
        uint16_t script;
        uint8_t draw;
    };
    for (const Case& k : std::vector<Case>{{0, 0x6160, 0xC2}, {1, 0x6164, 0x82}, {2, 0x0000, 0x81}, {5, 0x6172, 0x82}}) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        figure(m, k.sub_id);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), k.draw);
        EXPECT_EQ(m.word_field(kPointer), k.script) << "no command in the set-up frame";
    }
}

// The standing figure: its script places it; phase 0x0D makes it jump once
// to (0x4A, 0x81) with animation 0x0E and hover; phase 0x0E deletes it.
TEST(SceneFigures, StandingFigureFollowsThePhase) {
    Machine m;
    figure(m, 0);
    m.frame();
    EXPECT_EQ(m.field(kY), 0x53);
    EXPECT_EQ(m.field(kX), 0x82);
    // Another phase on a hover frame: only the tick.
    m.ram(kFrameTick, {0x08});
    const uint8_t anim = m.field(kAnimCounter);
    m.frame();
    EXPECT_EQ(m.field(kZ), 0x00) << "no hover before phase 0x0D";
    EXPECT_EQ(m.field(kAnimCounter), uint8_t(anim - 1));
    EXPECT_EQ(m.word_field(kPointer), 0x6163) << "the script held at its end byte";
    m.ram(kPhase, {0x0D});
    m.ram(kFrameTick, {0x07});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kY), 0x4A);
    EXPECT_EQ(m.field(kX), 0x81);
    EXPECT_EQ(m.field(kAnimParam), 0x0E);
    EXPECT_EQ(m.field(kZ), 0x00) << "frame_tick 7: no hover step";
    m.set_field(kY, {0x30});
    m.frame();
    EXPECT_EQ(m.field(kY), 0x30) << "the jump is made once";
    EXPECT_EQ(m.field(kZ), 0xFE) << "frame_tick 8: entry 1";
    EXPECT_EQ(m.field(kAnimParam), 0x0E) << "its animation runs on";
    m.ram(kPhase, {0x0E});
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// Phase 0x0D on the first running frame: the jump, then the script's
// position in the same frame.
TEST(SceneFigures, JumpBeforeTheFirstScriptStep) {
    Machine m;
    figure(m, 0, 0x0D);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kY), 0x53);
    EXPECT_EQ(m.field(kX), 0x82);
}

// The speaking figure: the frame its main script ends it only moves on;
// then it waits, not animating, for phase 0x0E, hides and runs the
// closing script, and stays once that has ended.
TEST(SceneFigures, SpeakingFigure) {
    Machine m;
    m.script(0x6164, {0xD7, 0x02, 0x00});
    m.script(0x6168, {0xD7, 0x02, 0x00});
    figure(m, 1);
    uint8_t anim = m.field(kAnimCounter);
    m.frames(2);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kAnimCounter), uint8_t(anim - 2)) << "a tick a running frame";
    anim = m.field(kAnimCounter);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kAnimCounter), anim) << "no tick on the ending frame";
    m.frames(3);
    EXPECT_EQ(m.field(kAnimCounter), anim);
    EXPECT_EQ(m.field(kSubState), 1);
    m.ram(kPhase, {0x0E});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x00);
    EXPECT_EQ(m.word_field(kPointer), 0x6168);
    m.frames(6);
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.word_field(kPointer), 0x616A) << "on the end byte";
    // The closing state is the script step alone: defeated, it holds, the bank kept.
    m.script(0x616A, {0xD7, 0x02, 0x00});
    m.ram(0xCC34, {0x01});
    m.frame();
    EXPECT_EQ(m.word_field(kPointer), 0x616A);
    EXPECT_EQ(m.mapped_bank(), 0x08);
}

// A tick that loads a new entry: its parameter is read on the record's
// page; 0x70 sounds, another parameter does not.
TEST(SceneFigures, SpeakingFigureSoundOnANewEntry) {
    for (uint8_t param : {0x70, 0x33}) {
        SCOPED_TRACE(int(param));
        Machine m;
        m.script(0x6164, {0xD7, 0x10, 0x00});
        figure(m, 1);
        m.frame();
        m.set_field(kAnimCounter, {0x01, 0x00, 0x00, 0x7F});
        m.put_rom(0x14, 0x7F00, {0x10, 0x00, param});
        m.frame();
        EXPECT_EQ(m.sounds(), param == 0x70 ? std::vector<uint8_t>{0x70} : std::vector<uint8_t>{});
        EXPECT_EQ(m.field(kAnimParam), 0x00);
    }
}

// Sub_id 5 starts with animation 0x0F: sound 0x70 on its first running
// frame and at each new entry after, anim_param cleared every frame.
TEST(SceneFigures, SoundOfTheAnimation) {
    Machine m;
    m.default_animation(0x0F);
    m.script(0x6172, {0xD7, 0xF0, 0x00});
    figure(m, 5);
    EXPECT_EQ(m.field(kAnimParam), 0x70);
    m.frame();
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x70});
    EXPECT_EQ(m.field(kAnimParam), 0x00);
    m.frames(0x16);
    EXPECT_EQ(m.sounds().size(), 1u);
    m.frame();
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x70, 0x70}));
}

// The main scripts of sub_ids 1 and 5 are copied from bank 0x14 to RAM and
// go on there in the same frame.
TEST(SceneFigures, MainScriptsRunFromACopy) {
    struct Case { uint8_t sub_id; uint16_t source; };
    for (const Case& k : {Case{1, 0x4A6D}, Case{5, 0x4A91}}) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        m.put_rom(0x14, k.source, {0x88, 0x11, 0x22, 0x00});
        figure(m, k.sub_id);
        m.frame();
        EXPECT_EQ(m.wram(1, 0xC300, 4), (std::vector<uint8_t>{0x88, 0x11, 0x22, 0x00}));
        EXPECT_EQ(m.word_field(kPointer), 0xC303);
        EXPECT_EQ(m.field(kY), 0x11);
        EXPECT_EQ(m.field(kX), 0x22);
    }
}

// The closing script: 60 frames, text 0x1E06, 60 frames once the box is
// closed, then the scene phase 0x0F stored over whatever it holds, and the
// end byte, where it stays.
TEST(SceneFigures, ClosingScript) {
    Machine m;
    m.script(0x6164, {0x00});
    m.watch("func_184b");
    figure(m, 1);
    m.frame();
    ASSERT_EQ(m.field(kSubState), 1);
    m.ram(kPhase, {0x0E});
    m.frame();
    ASSERT_EQ(m.field(kSubState), 2);
    m.ram(kPhase, {0x30});
    int text = 0, phase = 0;
    for (int n = 1; n <= 200 && !phase; n++) {
        m.frame();
        if (!m.calls_of("func_184b").empty()) {
            EXPECT_EQ(text, 0) << "one text";
            EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x1E06);
            text = n;
            m.ram(0xCBA0, {0x00}); // closed at once
        }
        if (m.byte(kPhase) != 0x30) phase = n;
    }
    EXPECT_EQ(text, 61);
    EXPECT_EQ(phase, 122);
    EXPECT_EQ(m.byte(kPhase), 0x0F);
    m.frames(3);
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.word_field(kPointer), 0x6171) << "on the end byte";
}

} // namespace
