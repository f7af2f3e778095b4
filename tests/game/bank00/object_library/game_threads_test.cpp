// The game's threads under the scheduler (the main thread of slot E0, the
// game-play thread of slot E8) and the frame routines they reach: the
// scripted-screen frame, the special-mode world update, the tile-map step
// and the scene step.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

std::vector<std::string> names_of(const Machine& m, std::initializer_list<const char*> wanted) {
    std::vector<std::string> out;
    for (const gbx::Call& c : m.calls())
        for (const char* w : wanted)
            if (c.name == w) out.push_back(c.name);
    return out;
}

// Each pass runs one step of the game-state machine with bank 3 mapped,
// after counting the screen's frame byte; the yield resumes the loop. The
// machine is in the first screen's wait (state 1, sub-state 1), whose step
// counts screen_state down.
TEST(GameThreads, MainThreadStepsTheGameStateMachineEveryFrame) {
    Machine m;
    m.watch("func_03_4cc9");
    m.write(0xCBB7, {0xFE});
    m.prepare_frames(0x2C4E, 0, 3);
    m.write(0xC2E6, {1, 1});       // game_state, game_substate
    m.write(0xCBB3, {0x00, 0x10}); // screen_state
    ASSERT_TRUE(m.run_loop());
    const std::vector<gbx::Call> steps = m.calls_of("func_03_4cc9");
    ASSERT_EQ(steps.size(), 3u);
    for (const gbx::Call& c : steps) {
        EXPECT_EQ(c.shadow, 0x03);
        EXPECT_EQ(c.rom_bank, 0x03);
        EXPECT_EQ(c.top, 0x2C5C) << "the step returns into the loop";
    }
    EXPECT_EQ(m.read(0xCBB7), 0x01) << "counted once a pass, wrapping";
    EXPECT_EQ(m.bytes(0xCBB3, 2), (Bytes{0xFD, 0x0F})) << "a step of the wait a pass";
    EXPECT_EQ(m.bytes(0xC2E6, 2), (Bytes{1, 1}));
    EXPECT_EQ(m.read(0xC2E0), 0x01) << "the thread waits for the next frame";
}

// The play-time count is 32 bits, frame_tick its low byte; the thread
// stops all sound and closes the text box once, then each pass
// steps the play state machine in bank 1, draws and refreshes the status
// bar. The machine idles in play (state 2, sub-state 2).
TEST(GameThreads, GamePlayThreadCountsPlayTimeAndStepsThePlayStates) {
    struct Case {
        uint32_t before, after;
    } cases[] = {{0x00000010, 0x00000013}, {0x000005FE, 0x00000601}, {0x0000FFFE, 0x00010001},
                 {0x00FFFFFF, 0x01000002}, {0xFFFFFFFF, 0x00000002}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.before);
        Machine m;
        for (const char* n : {"func_0c8e", "func_1826", "func_01_57b1", "func_01_59e6", "func_0d76", "func_1a37"})
            m.watch(n);
        m.write(0xC622, {uint8_t(k.before), uint8_t(k.before >> 8), uint8_t(k.before >> 16), uint8_t(k.before >> 24)});
        m.write(0xCBA0, {1});
        m.write(0xC06D, Bytes(8, 0x01)); // every sound channel held
        m.write(0xCC34, {0x00, 0x00});   // player_defeated, defeat_sequence_done
        m.prepare_frames(0, 0x3248, 3);
        m.write(0xC2EE, {2, 2});         // gameplay_state, gameplay_substate
        m.write(0xC2F0, {1});            // a text-box thread
        ASSERT_TRUE(m.run_loop());
        EXPECT_EQ(m.bytes(0xC06D, 8), Bytes(8, 0x00)) << "all sound stopped";
        const Bytes count = m.bytes(0xC622, 4);
        EXPECT_EQ(uint32_t(count[0] | count[1] << 8 | count[2] << 16 | uint32_t(count[3]) << 24), k.after);
        EXPECT_EQ(m.read(0xCC00), uint8_t(k.after)) << "frame_tick";
        EXPECT_EQ(m.read(0xCBA0), 0);
        EXPECT_EQ(m.read(0xC2F0), 0) << "the text-box thread stopped";
        std::vector<std::string> want = {"func_0c8e", "func_1826"};
        for (int i = 0; i < 3; i++) want.insert(want.end(), {"func_01_57b1", "func_01_59e6", "func_0d76", "func_1a37"});
        EXPECT_EQ(names_of(m, {"func_0c8e", "func_1826", "func_01_57b1", "func_01_59e6", "func_0d76", "func_1a37"}),
                  want);
        for (const gbx::Call& c : m.calls_of("func_01_57b1")) {
            EXPECT_EQ(c.rom_bank, 0x01);
            EXPECT_EQ(c.shadow, 0x01);
        }
        EXPECT_EQ(m.bytes(0xC2EE, 2), (Bytes{2, 2}));
    }
}

// The intro's first screen in its last view of the move up (game_substate
// 4): a step counts screen_vars + 1 down and draws the screen's sprite
// list (here one sprite, at 0x40, 0x30) moved up by the main SCY (8), from
// the first shadow-OAM entry.
void last_move_up(Machine& m) {
    m.write(0xCBB5, {0x00, 0x20}); // screen_vars: the first screen, the count
    m.write(0xC2E7, {0x04});
    m.write(0xC486, {0x08});
    m.write(0xFF9D, {0x10});       // shadow_oam_fill
    m.put_at("intro_sprites_a", {0x01, 0x40, 0x30, 0x12, 0x05});
}

// The scripted screens' frame: its state machine, the characters, their
// graphics, the tile-map step and the scripted objects, each with its bank;
// the caller's bank 3 comes back.
TEST(GameThreads, ScriptedScreenFrameRunsItsStepsInTheirBanks) {
    // Its caller is bank 3's; from another bank it maps 3 all the same.
    for (uint8_t caller : {uint8_t(0x03), lib::kCallerBank}) {
        SCOPED_TRACE(int(caller));
        Machine m;
        m.watch("func_03_4e8e");
        m.map_game_bank(caller);
        last_move_up(m);
        m.write(0xC4B6, {0xFF});
        ASSERT_TRUE(m.run(0x2C61));
        EXPECT_EQ(m.calls_with_banks(),
                  (std::vector<std::string>{"func_03_4e8e 03", "func_05_4000 05", "func_06_44bf 06", "func_04_575e 04",
                                            "func_3445 04", "func_3b0a 00"}));
        EXPECT_EQ(m.read(0xCBB6), 0x1F) << "the screen's step";
        EXPECT_EQ(m.calls_of("func_05_4000").at(0).high(0xFF9D), 0x04) << "drawn from the first entry";
        EXPECT_EQ(m.bytes(0xCB00, 4), (Bytes{0x38, 0x30, 0x12, 0x05}));
        EXPECT_EQ(m.shadow_bank(), caller);
        EXPECT_EQ(m.mapped_bank(), caller);
        EXPECT_EQ(m.read(0xC4B6), 0x00) << "by the scripted-object step";
    }
}

// The special screen mode's world update, with and without the carried
// object's step; bank 6 is mapped for the characters' graphics either way.
TEST(GameThreads, SpecialModeUpdateRunsTheWorldWithTheModesOwnSteps) {
    for (uint8_t carry : {0x00, 0x7F, 0x80}) {
        SCOPED_TRACE(testing::Message() << "carry_state " << int(carry));
        Machine m;
        m.watch("func_2e86");
        m.watch("func_06_5429"); // a real listing
        // These have their listings: watched like any real routine.
        m.watch("func_07_485a");
        m.watch("func_07_4902");
        m.watch("func_10_61dc");
        m.watch("func_04_6b25");
        m.write(0xCC75, {carry});
        m.write(0xC4B6, {0xFF});
        ASSERT_TRUE(m.run(0x34A0));
        std::vector<std::string> want = {"func_05_4000 05", "func_07_485a 07", "func_2e86 00", "func_10_61dc 10",
                                         "func_3b0a 00",    "func_0f_7159 0F"};
        if (carry & 0x80) want.push_back("func_06_5429 06");
        for (const char* s : {"func_06_44bf 06", "func_07_4902 07", "func_0f_7182 0F", "func_04_6b25 04"})
            want.push_back(s);
        EXPECT_EQ(m.calls_with_banks(), want);
        EXPECT_EQ(m.read(0xC4B6), 0x00);
        EXPECT_TRUE(m.caller_bank_back());
    }
}

// The tile-map step maps bank 4 around its call and gives back the caller's
// bank and flags.
TEST(GameThreads, TileMapStepKeepsTheCallersBank) {
    Machine m;
    m.flags(true, false, false, true);
    ASSERT_TRUE(m.run(0x3276));
    EXPECT_EQ(m.calls_with_banks(), (std::vector<std::string>{"func_04_575e 04"}));
    EXPECT_TRUE(m.caller_bank_back());
    EXPECT_EQ(m.cpu().a, lib::kCallerBank);
    EXPECT_TRUE(m.zf() && m.cf());
}

// The frames end at their own RETs: the scripted-screen frame leaves B and
// HL as its last step left them, the tile-map step no room music or area
// byte written, and the special-mode update no record cleared.
TEST(GameThreads, FramesTouchNothingPastTheirEnds) {
    {
        Machine m;
        last_move_up(m);
        m.write(0xC4B6, {0xFF});
        m.regs(0x11, 0x06, 0x33, 0x44, 0x55, 0x66, 0x77);
        ASSERT_TRUE(m.run(0x2C61));
        const std::vector<gbx::Call> last = m.calls_of("func_3445");
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(m.cpu().b, last[0].b);
        EXPECT_EQ(m.cpu().hl, 0xC4B6) << "where the skipped drawing of the last step left it";
    }
    {
        Machine m;
        m.write(0xCC49, {0x00});       // map_group
        m.write(0xCC4C, {0x00});       // room_index
        m.write(0xCC61, {0xA5, 0x5A}); // room_area_byte, room_music
        ASSERT_TRUE(m.run(0x3276));
        EXPECT_EQ(m.bytes(0xCC61, 2), (Bytes{0xA5, 0x5A}));
        EXPECT_TRUE(m.caller_bank_back());
    }
    // In a room change the tile changes return at once with A = 8, and the
    // latch is still cleared.
    Machine m;
    m.write(0xCD00, {0x08});
    m.write(0xC4B6, {0xFF});
    m.ram(0xD3FF, {0x77});
    ASSERT_TRUE(m.run(0x34A0));
    EXPECT_EQ(m.read(0xC4B6), 0x00);
    EXPECT_EQ(m.byte(0xD3FF), 0x77) << "the records kept";
    EXPECT_TRUE(m.caller_bank_back());
}

TEST(GameThreads, SceneStepWraps) {
    for (uint8_t step : {0x05, 0xFF}) {
        Machine m;
        m.write(0xCBC2, {step});
        ASSERT_TRUE(m.run(0x2DAC));
        EXPECT_EQ(m.read(0xCBC2), uint8_t(step + 1));
        EXPECT_EQ(m.zf(), step == 0xFF);
        EXPECT_EQ(m.cpu().hl, 0xCBC2);
    }
}

} // namespace
