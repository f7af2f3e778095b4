// The thread scheduler over whole frames with the real VBlank handler: the
// scheduler start, the thread pass and its order, waits, starts, restarts,
// suspension, the banked wait, the reset combination, the fade thread, and
// the frame loop's hand-over; and the small slot routines called directly.
#include <cstdio>
#include <string>

#include "kernel_core.h"

namespace {

using kc::Machine;

// A call of the run as a word: a probe as its A in hex (with `slots`, its B
// and A: the slot and the frame), the fade step with the WRAM bank and the
// shadow bank it found, the fade phase, the palette preparation with its
// shadow bank, the main thread's game-state step and the boot initialisation.
std::string word(const gbx::Call& c, bool slots) {
    char buf[32];
    if (c.name == "probe") {
        if (slots) std::snprintf(buf, sizeof buf, "%02X:%02X", c.b, c.a);
        else std::snprintf(buf, sizeof buf, "%02X", c.a);
    } else if (c.name == "func_01_554f") {
        std::snprintf(buf, sizeof buf, "fade %d %X", c.wram_bank, c.shadow);
    } else if (c.name == "func_01_5766") {
        return "phase";
    } else if (c.name == "func_3f_4016") {
        std::snprintf(buf, sizeof buf, "palettes %X", c.shadow);
    } else if (c.name == "func_03_4cc9") {
        std::snprintf(buf, sizeof buf, "main %X", c.rom_bank);
    } else if (c.name == "func_03_4000") {
        return "boot";
    } else {
        return "";
    }
    return buf;
}

std::vector<std::string> trace(const Machine& m, bool slots = false) {
    std::vector<std::string> out;
    for (const gbx::Call& c : m.calls())
        if (std::string w = word(c, slots); !w.empty()) out.push_back(w);
    return out;
}

// What one pass leaves after the threads of slots E0-F0: the fade thread
// (step with WRAM bank 2 and bank 1 mapped, phase) and the palette
// preparation in bank 3F.
const std::vector<std::string> kFadeAndPalettes = {"fade 2 1", "phase", "palettes 3F"};

std::vector<std::string> cat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The frame loop for `frames` passes from frame_counter `first`, the slots
// as the scheduler start leaves them but for slot E0, which runs `thread`
// of kernel_test.asm, and slot `end`, which ends the run as the next pass
// reaches it. The threads run in bank 3F, which the frame loop leaves mapped
// after every pass.
void prepare_frames(Machine& m, const std::string& thread, uint8_t frames, uint8_t first = 0, uint8_t end = 0xF0) {
    const uint16_t start = m.address(thread);
    m.running_display();
    m.write(0xC2E0, {0x02, 0x00, 0x80, 0xC1, uint8_t(start), uint8_t(start >> 8), 0, 0,
                     0x02, 0x00, 0x20, 0xC2, 0xBE, 0x08, 0, 0,
                     0x02, 0x00, 0x70, 0xC2, 0xBE, 0x08, 0, 0,
                     0x02, 0x00, 0xC0, 0xC2, 0x2B, 0x32, 0, 0});
    m.write(0xC49E, {first});
    kc::end_in_pass(m, end, uint8_t(frames + 1));
    m.map_game_bank(0x3F);
}

gbx::Result run_frames(Machine& m, const std::string& thread, uint8_t frames, uint8_t first = 0) {
    prepare_frames(m, thread, frames, first);
    return m.call(0x090F, 20'000'000);
}

// The start rewrites every thread record from its template; frame 1 runs
// the main thread and the fade thread, and slots E8 and F0 stop themselves.
// The main thread's first state step keeps the link cable listening and
// sets up the first screen: all sound stopped, graphics group 1 and palette
// header 1 loaded with the LCD off, display preset 0, the fade from white
// begun, 208 frames to wait. The loop counts the frame, reserves four OAM
// entries, hands the display registers over and halts until the VBlank
// handler frees it; that VBlank's one queued job, a call of the sentinel,
// ends the run.
TEST(KernelScheduler, StartRunsTheMainAndFadeThreads) {
    Machine m;
    m.running_display();
    m.write(0xC49E, {0x40});
    // The current set, every byte but the LCD's unlike the preset's main set.
    m.write(0xC497, {0x91, 0x11, 0x22, 0x33, 0x44, 0x55});
    // Whatever the records held before, and the bytes below them.
    m.write(0xC2E0, std::vector<uint8_t>(32, 0xAA));
    m.write(0xC200, std::vector<uint8_t>(16, 0x55));
    // The thread stacks below the records look like waiting slots, so a pass
    // that started below the table would be seen.
    m.write(0xC210, std::vector<uint8_t>(0xD0, 0x01));
    // Group 1: one raw unit of bank 0x30 into 9000; header 1: background
    // palette 0 from 16:4000.
    const std::vector<uint8_t> tiles = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    m.put_rom(0x01, 0x6926 + 2, {0x00, 0x6B});
    m.put_rom(0x01, 0x6B00, {0x30, 0x50, 0x00, 0x90, 0x00, 0x00});
    m.put_rom(0x30, 0x5000, tiles);
    m.put_rom(0x01, 0x6290 + 2, {0x0C, 0x64});
    m.put_rom(0x01, 0x640C, {0x00, 0x00, 0x40});
    m.put_rom(0x16, 0x4000, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28});
    m.write(0xC400, {0x1A, uint8_t(gbx::kSentinel), uint8_t(gbx::kSentinel >> 8)}); // a call job
    m.write(0xFFA3, {0x03});
    m.write(0xCBB3, {0x55, 0x55});
    m.write(0xFFB2, {0xA4, 0xA6}); // two sounds waiting in the ring
    m.write(0xFFBC, {0x05, 0x05}); // link_mode, link_step_index
    m.watch("func_026d");
    m.watch("func_39_4009");
    m.watch("func_15_44ac");
    gbx::Result r = m.call(0x08FE, 20'000'000);
    m.expect_ok(r);
    EXPECT_EQ(trace(m), cat({{"main 3"}, kFadeAndPalettes}));
    EXPECT_EQ(m.read(0xCBB7), 1) << "the main thread's step";
    EXPECT_EQ(m.read(0xC49E), 0x41);
    EXPECT_EQ(m.calls_of("func_03_4cc9").at(0).high(0xFF9D), 0x10) << "four OAM entries reserved for the threads";
    EXPECT_EQ(m.read(0xFF9D), 0x00) << "and the shadow OAM emptied by the set-up";
    EXPECT_EQ(m.bytes(0xC497, 6), kc::bytes({0xC3, 0x00, 0x00, 0xC7, 0xC7, 0xC7})) << "display_regs_current";
    EXPECT_EQ(m.read(0xC49D), 0x00) << "the frame freed";
    EXPECT_EQ(m.bytes(0xC200, 16), std::vector<uint8_t>(16, 0x55));
    EXPECT_EQ(m.bytes(0xCBB3, 2), kc::bytes({0xD0, 0x00})) << "the first screen's wait";
    EXPECT_EQ(m.vram(0, 0x9000, 16), tiles);
    EXPECT_EQ(m.wram(2, 0xDE80, 8), kc::bytes({0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28})) << "palette_target";
    EXPECT_EQ(m.calls_of("func_39_4009").size(), 1u) << "all sound stopped";
    EXPECT_EQ(m.bytes(0xFFB2, 2), kc::bytes({0xA0, 0xA0})) << "the ring emptied";
    EXPECT_EQ(m.calls_of("func_15_44ac").size(), 1u) << "the link's idle step";
    EXPECT_EQ(m.bytes(0xFFBC, 2), kc::bytes({0x03, 0x00})) << "link_mode, link_step_index";
    // The loop runs on the scheduler's own stack, and the pass and its first
    // thread find WRAM bank 1, though the palette preparation leaves 2.
    const std::vector<gbx::Call> joypad = m.calls_of("func_026d");
    ASSERT_EQ(joypad.size(), 1u);
    EXPECT_EQ(joypad[0].sp, 0xC110 - 2);
    EXPECT_EQ(joypad[0].hl(), 0x0988 + 32) << "the copy took all 32 template bytes";
    ASSERT_EQ(m.calls_of("func_3f_4016").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3f_4016")[0].sp, 0xC110 - 2);
    EXPECT_EQ(m.calls_of("func_03_4cc9").at(0).wram_bank, 1);
    // Slots after frame 1: main waiting a frame in game state 1, sub-state 1,
    // E8 and F0 stopped, the fade thread waiting with the fade one step from
    // white.
    const uint8_t expected[32] = {
        0x01, 0x01, 0x78, 0xC1, 0x4E, 0x2C, 1, 1, // saved SP: the return and three pairs below C180
        0x00, 0x00, 0x20, 0xC2, 0xBE, 0x08, 0, 0,
        0x00, 0x00, 0x70, 0xC2, 0xBE, 0x08, 0, 0,
        0x01, 0x01, 0xB8, 0xC2, 0x2B, 0x32, 0, 0x1F,
    };
    for (int i = 0; i < 32; i++) EXPECT_EQ(m.read(uint16_t(0xC2E0 + i)), expected[i]) << "thread_table +" << i;
    EXPECT_EQ(m.t()->rom_bank, 0x3F);
}

// A wait of N frames resumes the thread N passes later; 0 means 256, so
// such a thread still waits in the third pass, its count down to FE.
TEST(KernelScheduler, WaitCountsPasses) {
    struct Case {
        uint8_t frames, passes;
        std::vector<uint8_t> seen;
    } cases[] = {
        {1, 2, {0, 1}},
        {3, 4, {0, 3}},
        {0, 2, {0}},
    };
    for (const Case& c : cases) {
        Machine m;
        m.put_at("thread_wait_n.frames", {c.frames});
        gbx::Result r = run_frames(m, "thread_wait_n", c.passes);
        ASSERT_TRUE(r.ok) << int(c.frames) << ": " << r.failure;
        EXPECT_EQ(m.probed(), c.seen) << int(c.frames);
        EXPECT_EQ(m.calls_of("func_3f_4016").size(), c.passes) << int(c.frames);
        if (c.frames == 0) {
            EXPECT_EQ(m.read(0xC2E0), 1);
            EXPECT_EQ(m.read(0xC2E1), 0xFE);
        }
    }
}

TEST(KernelScheduler, WaitKeepsBcDeHl) {
    Machine m;
    gbx::Result r = run_frames(m, "thread_keeps_registers", 2);
    m.expect_ok(r);
    ASSERT_EQ(m.call_names(), (std::vector<std::string>{"func_01_554f", "func_01_5766", "func_3f_4016", "probe",
                                                        "func_01_554f", "func_01_5766", "func_3f_4016"}))
        << "the thread goes on in the next pass";
    const gbx::Call& after = m.probes()[0];
    EXPECT_EQ(after.bc(), 0x1122);
    EXPECT_EQ(after.de(), 0x3344);
    EXPECT_EQ(after.hl(), 0x5566);
}

// The wait keeps both bytes of the thread's stack pointer: slot E8's stack
// runs down from C220 into page C1.
TEST(KernelScheduler, WaitKeepsTheStackPointer) {
    Machine m;
    gbx::Result r = run_frames(m, "thread_starts_deep", 2);
    m.expect_ok(r);
    ASSERT_EQ(m.probes().size(), 1u);
    EXPECT_EQ(m.probes()[0].sp, 0xC220 - 0x30 - 2);
}

// A thread's record holds 3 while it runs: after its start and after a wait.
TEST(KernelScheduler, RunningThreadIsInState3) {
    Machine m;
    gbx::Result r = run_frames(m, "thread_reports_state", 2);
    m.expect_ok(r);
    EXPECT_EQ(m.probed(), (std::vector<uint8_t>{3, 3}));
}

// Whatever WRAM bank a thread mapped, the next thread finds bank 1 (SVBK 1
// after a thread hands back, SVBK 0 after the pass). With slot F8 only
// waiting to end the run, slot F0's stop is the last hand-back of the pass:
// the palettes are still prepared on the scheduler's stack.
TEST(KernelScheduler, ThreadsFindWramBank1) {
    Machine m;
    prepare_frames(m, "thread_wram_e0", 2, 0, 0xF8);
    gbx::Result r = m.call(0x090F, 20'000'000);
    m.expect_ok(r);
    const std::vector<gbx::Call> passes = m.calls_of("func_3f_4016");
    ASSERT_EQ(passes.size(), 2u);
    for (const gbx::Call& c : passes) EXPECT_EQ(c.sp, 0xC110 - 2);
    const std::vector<gbx::Call> seen = m.probes();
    ASSERT_EQ(seen.size(), 3u);
    const uint8_t slots[] = {0xE8, 0xF0, 0xE0};
    for (size_t i = 0; i < seen.size(); i++) {
        EXPECT_EQ(seen[i].b, slots[i]);
        EXPECT_EQ(seen[i].wram_bank, 1) << "slot " << std::hex << int(slots[i]);
    }
}

// The loop halts until the VBlank handler has freed the frame; other
// interrupts (a STAT line interrupt on every line here) wake it in between
// without ending the frame.
TEST(KernelScheduler, EachFrameWaitsForItsVBlank) {
    Machine m;
    m.watch("vblank_handler");
    m.watch("func_026d");
    m.watch("func_0b22");
    prepare_frames(m, "thread_log_frames", 2); // and slot E0 of the third pass
    m.write(0xFF41, {0x40}); // LY = LYC interrupts
    m.write(0xFFFF, {0x03});
    m.write(0xC48A, {0x10}); // LYC of both sets
    m.write(0xC49C, {0x10});
    gbx::Result r = m.call(0x090F, 20'000'000);
    m.expect_ok(r);
    EXPECT_EQ(m.probed(), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(m.calls_of("vblank_handler").size(), 2u) << "one VBlank between frames";
    EXPECT_GE(m.calls_of("func_0b22").size(), 2u) << "the STAT interrupts that woke the loop";
    // The joypad is read as each frame begins, after the first on the
    // scheduler's own stack.
    const std::vector<gbx::Call> joypad = m.calls_of("func_026d");
    ASSERT_EQ(joypad.size(), 3u);
    EXPECT_EQ(joypad[1].sp, 0xC110 - 2);
    EXPECT_EQ(joypad[2].sp, 0xC110 - 2);
}

// A slot started from an earlier slot runs in the same pass; one started
// from a later slot waits for the next pass.
TEST(KernelScheduler, StartedSlotsRunInPassOrder) {
    struct Case {
        const char* what;
        const char* thread;
        std::vector<std::string> seen; // slot:frame
    } cases[] = {
        {"E0 starts E8", "thread_starts_e8", cat({{"E0:00", "E8:00"}, kFadeAndPalettes, kFadeAndPalettes})},
        {"F0 starts E8", "thread_starts_f0", cat({{"F0:00"}, kFadeAndPalettes, {"E8:01"}, kFadeAndPalettes})},
    };
    for (const Case& c : cases) {
        Machine m;
        gbx::Result r = run_frames(m, c.thread, 2);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        EXPECT_EQ(trace(m, true), c.seen) << c.what;
    }
}

// A restart drops the thread's locals and starts it at the new address in
// the next pass.
TEST(KernelScheduler, RestartClearsTheLocals) {
    Machine m;
    gbx::Result r = run_frames(m, "thread_restarts", 2);
    m.expect_ok(r);
    ASSERT_EQ(trace(m), cat({{"00"}, kFadeAndPalettes, {"01"}, kFadeAndPalettes}));
    EXPECT_EQ(m.probes()[1].b, 0) << "game_state, set to 0x55 before the restart";
    EXPECT_EQ(m.probes()[1].c, 0) << "game_substate";
}

// A suspended slot keeps its count while it is suspended, and goes on with
// it once resumed.
TEST(KernelScheduler, SuspendedSlotKeepsItsWait) {
    Machine m;
    gbx::Result r = run_frames(m, "thread_suspends_e8", 6);
    m.expect_ok(r);
    // E8 waits 2 in pass 1, is suspended in passes 2-4 with 2 left, is
    // resumed in pass 5 and wakes in pass 6.
    const std::vector<gbx::Call> seen = m.probes();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].a, 0xE8) << "slot E8 before its wait";
    EXPECT_EQ(seen[1].b, 0x81) << "its state, suspended";
    EXPECT_EQ(seen[1].c, 0x02) << "its count, untouched";
    EXPECT_EQ(seen[2].a, 0x05) << "the frame it woke in";
}

// A thread waiting through the banked wait finds its own bank again, though
// the fade thread and the palette preparation mapped theirs meanwhile.
TEST(KernelScheduler, BankedWaitMapsTheBankAgain) {
    Machine m;
    gbx::Result r = run_frames(m, "thread_keeps_bank", 2);
    m.expect_ok(r);
    ASSERT_EQ(m.call_names(), (std::vector<std::string>{"func_01_554f", "func_01_5766", "func_3f_4016", "probe",
                                                        "func_01_554f", "func_01_5766", "func_3f_4016"}));
    const gbx::Call& after = m.probes()[0];
    EXPECT_EQ(after.shadow, 5);
    EXPECT_EQ(after.rom_bank, 5);
    EXPECT_EQ(after.bc(), 0xBEEF);
}

// A, B, Select and Start held alone reset the game when bits 0-6 of
// soft_reset_enable are not all clear.
TEST(KernelScheduler, ResetCombination) {
    struct Case {
        uint8_t enable, dpad, buttons; // joypad lines, active low
        bool reset;
        uint8_t held_before = 0;       // joypad_held of the last frame: held, not pressed now
    } cases[] = {
        {0x01, 0xFF, 0xF0, true},  {0x81, 0xFF, 0xF0, true},  {0x40, 0xFF, 0xF0, true},  {0x00, 0xFF, 0xF0, false},
        {0x80, 0xFF, 0xF0, false}, {0x01, 0xFE, 0xF0, false}, {0x01, 0xF7, 0xF0, false}, {0x01, 0xFF, 0xF1, false},
        {0x01, 0xFF, 0xF0, true, 0x0F},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(0xFFB7, {c.enable});
        m.write(0xC481, {c.held_before});
        m.write(0xFF94, {0x5A, 0x5B, 0x5C}); // rng_state, hardware_type
        g_joypad_dpad = c.dpad;
        g_joypad_buttons = c.buttons;
        prepare_frames(m, "thread_log_frames", 1);
        gbx::Result r = m.call(0x090F, c.reset ? kc::kToBoot : 20'000'000);
        g_joypad_dpad = 0xFF;
        g_joypad_buttons = 0xFF;
        if (!c.reset) {
            ASSERT_TRUE(r.ok) << std::hex << int(c.enable) << "/" << int(c.buttons) << ": " << r.failure;
            EXPECT_EQ(trace(m), cat({{"00"}, kFadeAndPalettes, {"01"}}))
                << std::hex << int(c.enable) << "/" << int(c.dpad) << "/" << int(c.buttons);
            continue;
        }
        const gbx::Call* boot = m.boot(r);
        ASSERT_TRUE(boot) << std::hex << int(c.enable) << "/" << int(c.buttons);
        EXPECT_EQ(trace(m).front(), "boot") << "before any thread";
        EXPECT_EQ(boot->sp, 0xC110);
        // The soft reset, not the power-on entry: what power-on set stays.
        EXPECT_EQ(boot->high(0xFF94), 0x5A);
        EXPECT_EQ(boot->high(0xFF95), 0x5B);
        EXPECT_EQ(boot->high(0xFF96), 0x5C);
    }
}

// The fade thread steps every palette_fade_delay passes; 0 counts as 1.
TEST(KernelScheduler, FadeThreadDelay) {
    struct Case {
        uint8_t delay, steps;
    } cases[] = {{0, 6}, {1, 6}, {3, 2}, {5, 2}};
    for (const Case& c : cases) {
        Machine m;
        m.write(0xC4AD, {c.delay});
        gbx::Result r = run_frames(m, "thread_log_frames", 6);
        ASSERT_TRUE(r.ok) << int(c.delay) << ": " << r.failure;
        EXPECT_EQ(m.calls_of("func_01_554f").size(), c.steps) << int(c.delay);
    }
}

// The slot routines called from a thread's point of view.
TEST(KernelScheduler, SlotRoutines) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t a, before, after;
    } cases[] = {
        {"suspend", 0x0867, 0xE8, 0x01, 0x81},
        {"suspend a suspended slot", 0x0867, 0xF0, 0x81, 0x81},
        {"resume", 0x086F, 0xE8, 0x81, 0x01},
        {"resume a slot that runs", 0x086F, 0xF8, 0x03, 0x03},
        {"stop", 0x0877, 0xF0, 0x81, 0x00},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(uint16_t(0xC200 + c.a), {c.before, 0x07});
        m.regs(c.a, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
        gbx::Result r = m.call(c.entry);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        EXPECT_EQ(m.read(uint16_t(0xC200 + c.a)), c.after) << c.what;
        EXPECT_EQ(m.read(uint16_t(0xC201 + c.a)), 0x07) << c.what;
        EXPECT_EQ(m.hl(), 0x5566) << c.what;
        EXPECT_EQ(m.bc(), 0x1122) << c.what;
    }
}

// Starting a slot rewrites its record from the slot's template with the new
// start address; BC, DE and HL are kept.
TEST(KernelScheduler, StartRewritesTheRecord) {
    const uint8_t templates[4][8] = {
        {0x02, 0x00, 0x80, 0xC1, 0x00, 0x00, 0, 0},
        {0x02, 0x00, 0x20, 0xC2, 0x00, 0x00, 0, 0},
        {0x02, 0x00, 0x70, 0xC2, 0x00, 0x00, 0, 0},
        {0x02, 0x00, 0xC0, 0xC2, 0x00, 0x00, 0, 0},
    };
    for (int s = 0; s < 4; s++) {
        uint8_t slot = uint8_t(0xE0 + 8 * s);
        Machine m;
        m.write(0xC2E0, std::vector<uint8_t>(32, 0xAA));
        m.regs(slot, 0x45, 0x67, 0x33, 0x44, 0x55, 0x66);
        gbx::Result r = m.call(0x087F);
        ASSERT_TRUE(r.ok) << int(slot) << ": " << r.failure;
        for (int i = 0; i < 32; i++) {
            uint8_t want = 0xAA;
            if (i / 8 == s) want = i % 8 == 4 ? 0x67 : i % 8 == 5 ? 0x45 : templates[s][i % 8];
            EXPECT_EQ(m.read(uint16_t(0xC2E0 + i)), want) << int(slot) << " +" << i;
        }
        EXPECT_EQ(m.bc(), 0x4567);
        EXPECT_EQ(m.de(), 0x3344);
        EXPECT_EQ(m.hl(), 0x5566);
    }
}

TEST(KernelScheduler, ResetButtonArming) {
    struct Case {
        uint8_t before, after;
    } cases[] = {{0x00, 0x01}, {0x05, 0x01}, {0x80, 0x80}, {0x81, 0x81}};
    for (const Case& c : cases) {
        Machine m;
        m.write(0xFFB7, {c.before});
        m.write(0xC200, std::vector<uint8_t>(4, 0));
        gbx::Result r = m.call(0x085D);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.read(0xFFB7), c.after) << std::hex << int(c.before);
        EXPECT_EQ(m.bytes(0xC200, 4), std::vector<uint8_t>(4, 0)) << "nothing else";
    }
}

// The fade starters beside the fade thread (3204-3222), over the fade state
// that the other starters (3110-31FB) write.
TEST(KernelScheduler, FadeStarters) {
    struct Case {
        uint16_t entry;
        uint8_t kind, step, level, interval, countdown, mask;
    } cases[] = {
        {0x3204, 7, 3, 0x1E, 0x00, 0x00, 0xFF},
        {0x3212, 7, 1, 0x20, 0x00, 0x00, 0xFF},
        {0x3217, 8, 9, 0x20, 0x00, 0x00, 0x00},
        {0x3222, 0, 9, 0x00, 0x04, 0x01, 0x00},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(0xC4AB, {0, 9, 0, 0, 0, 0, 0, 0, 0, 0});
        m.write(0xC2FF, {0});
        m.regs(0x04, 0, 0, 0, 0, 0, 0);
        gbx::Result r = m.call(c.entry);
        ASSERT_TRUE(r.ok) << std::hex << c.entry << ": " << r.failure;
        EXPECT_EQ(m.read(0xC4AB), c.kind) << std::hex << c.entry;
        EXPECT_EQ(m.read(0xC4AC), c.step) << std::hex << c.entry;
        EXPECT_EQ(m.read(0xC2FF), c.level) << std::hex << c.entry;
        EXPECT_EQ(m.read(0xC4B0), c.interval) << std::hex << c.entry;
        EXPECT_EQ(m.read(0xC4AF), c.countdown) << std::hex << c.entry;
        EXPECT_EQ(m.read(0xC4B4), c.mask) << std::hex << c.entry;
    }
}

} // namespace
