// The sound request queue, the sound tick entered through the timer vector,
// the driver calls from game code, a few ticks of the real timer, and a
// VBlank landing in a tick while the driver reads its data bank. The driver
// is the game's (bank 0x39); the sounds it starts are the tests' own.
#include "kernel_core.h"

namespace {

using kc::Machine;

// The driver's entry points as the calls reached them: init and stop with
// what they found of the tick guard (irq_status bit 0) and the timer (TAC
// AND 7), play and option with A, and the tick.
constexpr uint8_t kInit = 0x40, kTick = 0x43, kPlay = 0x46, kStop = 0x49, kOption = 0x4A;

const char* const kEntries[] = {"func_39_4000", "func_39_4003", "func_39_4006", "func_39_4009", "func_39_4010"};

std::vector<uint8_t> driver_log(const Machine& m) {
    std::vector<uint8_t> out;
    for (const gbx::Call& c : m.calls()) {
        if (c.name == "func_39_4000" || c.name == "func_39_4009")
            out.insert(out.end(), {c.name == "func_39_4000" ? kInit : kStop, uint8_t(c.high(0xFFB5) & 1),
                                   uint8_t(c.high(0xFF07) & 7)});
        else if (c.name == "func_39_4003") out.push_back(kTick);
        else if (c.name == "func_39_4006") out.insert(out.end(), {kPlay, c.a});
        else if (c.name == "func_39_4010") out.insert(out.end(), {kOption, c.a});
    }
    return out;
}

// The driver's entries watched; its far read, which it copies to C000 and
// runs there, may run in the interpreter; and the sounds 0x10-0x30 that the
// scenarios queue: id rows (39:57CF) that name one header in the driver's
// bank, which starts no channel.
constexpr uint16_t kEmptyHeader = 0x7000;

void driver(Machine& m) {
    for (const char* name : kEntries) m.watch(name);
    for (uint16_t bank : {0, 1}) m.allow_fallback(bank, 0xC000, 0xC013);
    m.put_rom(0x39, kEmptyHeader, {0xFF});
    for (uint8_t id = 0x10; id <= 0x30; id++)
        m.put_rom(0x39, uint16_t(0x57CF + 3 * id), {0x00, uint8_t(kEmptyHeader), uint8_t(kEmptyHeader >> 8)});
}

// The driver as its start-up (0C93) leaves it, with the timer stopped again.
void started_driver(Machine& m) {
    driver(m);
    m.expect_ok(m.call(0x0C93));
    m.write(0xFF07, {0x00});
}

TEST(KernelSoundQueue, QueueingASound) {
    struct Case {
        const char* what;
        uint8_t id, irq_status, write_index;
        uint16_t cell;
        uint8_t index_out;
    } cases[] = {
        {"into the ring", 0x21, 0x00, 0xA5, 0xC0A5, 0xA6},
        {"the last cell wraps the index", 0x21, 0x00, 0xAF, 0xC0AF, 0xA0},
        {"sound 0 is no sound", 0x00, 0x00, 0xA5, 0, 0xA5},
        {"requests ignored", 0x21, 0x08, 0xA5, 0, 0xA5},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(0xC0A0, std::vector<uint8_t>(16, 0));
        m.write(0xFFB2, {0xA0, c.write_index});
        m.write(0xFFB5, {c.irq_status});
        m.regs(c.id, 0x11, 0x22, 0x33, 0x44, 0, 0);
        gbx::Result r = m.call(0x0C74);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        for (uint16_t a = 0xC0A0; a <= 0xC0AF; a++)
            EXPECT_EQ(m.read(a), a == c.cell ? c.id : 0) << c.what << " " << std::hex << a;
        EXPECT_EQ(m.read(0xFFB3), c.index_out) << c.what;
        EXPECT_EQ(m.bc(), 0x1122) << c.what;
        EXPECT_EQ(m.de(), 0x3344) << c.what;
        if (c.id == 0) {
            EXPECT_TRUE(m.t()->f_z) << c.what;
        }
    }
}

TEST(KernelSoundQueue, OptionRequest) {
    Machine m;
    driver(m);
    m.regs(0x02, 0, 0, 0, 0, 0, 0);
    gbx::Result r = m.call(0x0C89);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.read(0xFFB4), 0x82);
    EXPECT_TRUE(driver_log(m).empty()) << "the driver is left to the next tick";
}

// One tick through the timer vector: it hands the queued ids over in order,
// passes a pending option, advances the driver and counts the divider; a
// tick that finds the guard or the VBlank bit set does nothing at all.
TEST(KernelSoundQueue, SoundTick) {
    struct Case {
        const char* what;
        uint8_t irq_status, divider, option;
        std::vector<uint8_t> queued; // from the read index A2 on
        std::vector<uint8_t> logged;
        uint8_t divider_out, option_out;
        bool reload;
    } cases[] = {
        {"three ids", 0x00, 0x05, 0x00, {0x10, 0x20, 0x30}, {kPlay, 0x10, kPlay, 0x20, kPlay, 0x30, kTick}, 0x04, 0x00,
         false},
        {"an empty ring", 0x00, 0x05, 0x00, {}, {kTick}, 0x04, 0x00, false},
        {"an option first", 0x00, 0x05, 0x82, {0x10}, {kOption, 0x02, kPlay, 0x10, kTick}, 0x04, 0x02, false},
        {"an odd option", 0x00, 0x05, 0x83, {}, {kOption, 0x03, kTick}, 0x04, 0x03, false},
        {"the seventh tick lengthens the next", 0x00, 0x01, 0x00, {}, {kTick}, 0x07, 0x00, true},
        {"the first tick after the boot", 0x00, 0x00, 0x00, {}, {kTick}, 0xFF, 0x00, false},
        {"a tick is running", 0x01, 0x05, 0x82, {0x10}, {}, 0x05, 0x82, false},
        {"in the VBlank handler", 0x80, 0x05, 0x82, {0x10}, {}, 0x05, 0x82, false},
    };
    for (const Case& c : cases) {
        Machine m;
        started_driver(m);
        m.map_game_bank(6);
        m.write(0xFF05, {0x40, 0xBB}); // TIMA, TMA
        m.write(0xC0A2, c.queued);
        uint8_t write_index = uint8_t(0xA2 + c.queued.size());
        m.write(0xFFB2, {0xA2, write_index, c.option, c.irq_status, c.divider});
        m.regs(0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE);
        gbx::Result r = m.call(0x0050);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        const bool skipped = c.irq_status != 0;
        EXPECT_EQ(driver_log(m), c.logged) << c.what;
        EXPECT_EQ(m.read(0xFFB2), skipped ? 0xA2 : write_index) << c.what;
        EXPECT_EQ(m.read(0xFFB3), write_index) << c.what;
        EXPECT_EQ(m.read(0xFFB4), c.option_out) << c.what;
        EXPECT_EQ(m.read(0xFFB5), c.irq_status) << c.what;
        EXPECT_EQ(m.read(0xFFB6), c.divider_out) << c.what;
        EXPECT_EQ(m.t()->io[0x05] == 0xBA, c.reload) << c.what;
        EXPECT_EQ(m.t()->rom_bank, 6) << c.what;
        EXPECT_EQ(m.read(0xFF97), 6) << c.what;
        EXPECT_EQ(m.t()->a, 0x12) << c.what;
        EXPECT_EQ(m.bc(), 0x3456) << c.what;
        EXPECT_EQ(m.de(), 0x789A) << c.what;
        EXPECT_EQ(m.hl(), 0xBCDE) << c.what;
        EXPECT_EQ(m.t()->ime, 1) << c.what;
    }
}

// The read index runs past AF and wraps to A0.
TEST(KernelSoundQueue, SoundTickWrapsTheRing) {
    Machine m;
    started_driver(m);
    m.write(0xC0AE, {0x21, 0x22});
    m.write(0xC0A0, {0x23});
    m.write(0xFFB2, {0xAE, 0xA1, 0, 0, 5});
    gbx::Result r = m.call(0x0050);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(driver_log(m), kc::bytes({kPlay, 0x21, kPlay, 0x22, kPlay, 0x23, kTick}));
    EXPECT_EQ(m.read(0xFFB2), 0xA1);
}

// Sixteen ids between two ticks bring the write index round to the read
// index: the ring looks empty and none is handed over.
TEST(KernelSoundQueue, SixteenIdsAreLost) {
    Machine m;
    started_driver(m);
    m.write(0xFFB2, {0xA0, 0xA0, 0, 0, 5});
    for (int i = 0; i < 16; i++) {
        m.regs(uint8_t(0x10 + i), 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.call(0x0C74).ok);
    }
    EXPECT_EQ(m.read(0xFFB3), 0xA0);
    EXPECT_EQ(m.read(0xC0AF), 0x1F);
    gbx::Result r = m.call(0x0050);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(driver_log(m), kc::bytes({kTick}));
}

// Driver calls from game code run with the tick held off and the timer
// stopped, then restart the timer for the CPU speed on an empty ring; the
// caller's bank, DE, A and flags come back.
TEST(KernelSoundQueue, DriverCallsFromGameCode) {
    struct Case {
        const char* what;
        uint16_t entry;
        bool double_speed;
        uint8_t marker, timer;
        uint16_t bc; // as the driver left it
    } cases[] = {
        {"start the driver", 0x0C93, false, kInit, 0xBB, 0x0017},
        {"stop all sound", 0x0C8E, false, kStop, 0xBB, 0x0517},
        {"stop all sound in double speed", 0x0C8E, true, kStop, 0x77, 0x0517},
    };
    for (const Case& c : cases) {
        Machine m;
        driver(m);
        if (c.double_speed) m.expect_ok(m.call_test("switch_speed"));
        m.map_game_bank(6);
        m.write(0xFF07, {0x05});
        m.write(0xC0A4, {0x10, 0x20});
        m.write(0xFFB2, {0xA4, 0xA6, 0, 0x08, 3}); // two ids waiting
        m.regs(0x00, 0, 0, 0x12, 0x34, 0, 0);
        m.flags(true, true, false, false);
        gbx::Result r = m.call(c.entry);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        const GBContext* x = m.t();
        EXPECT_EQ(driver_log(m), kc::bytes({c.marker, 1, 0})) << c.what;
        EXPECT_EQ(m.read(0xFFB2), 0xA0) << c.what;
        EXPECT_EQ(m.read(0xFFB3), 0xA0) << c.what;
        EXPECT_EQ(m.read(0xFFB5), 0x08) << c.what;
        EXPECT_LE(x->io[0x05] - c.timer, 1) << c.what; // TIMA has started counting
        EXPECT_EQ(x->io[0x06], c.timer) << c.what;
        EXPECT_EQ(x->io[0x07] & 7, 4) << c.what;
        EXPECT_EQ(m.read(0xFFD8), 0x39) << c.what;
        EXPECT_EQ(m.read(0xFFD9), 0x39) << c.what;
        EXPECT_EQ(m.read(0xFF97), 6) << c.what;
        EXPECT_EQ(x->rom_bank, 6) << c.what;
        EXPECT_EQ(x->a, 6) << c.what;
        EXPECT_TRUE(x->f_z && x->f_n && !x->f_h && !x->f_c) << c.what;
        EXPECT_EQ(m.de(), 0x1234) << c.what;
        // BC as the driver left it, not the caller's; HL on irq_status from
        // the restart.
        EXPECT_EQ(m.bc(), c.bc) << c.what;
        EXPECT_EQ(m.hl(), 0xFFB5) << c.what;
        const std::vector<gbx::Call> driver = m.calls_of(c.marker == kInit ? "func_39_4000" : "func_39_4009");
        ASSERT_EQ(driver.size(), 1u) << c.what;
        EXPECT_EQ(driver[0].shadow, 0x39) << c.what;
    }
}

// The real timer: the driver starts, three ids queued before the first tick
// reach it in order, and ticks follow about a frame apart.
TEST(KernelSoundQueue, TicksOnTheTimer) {
    Machine m;
    driver(m);
    m.running_display(0x00);
    m.write(0xC49D, {0});
    m.write(0xFFB2, {0, 0, 0, 0, 0});
    gbx::Result r = m.call_test("queue_three_and_wait", 20'000'000);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(driver_log(m), kc::bytes({kInit, 1, 0, kPlay, 0x10, kPlay, 0x20, kPlay, 0x30, kTick, kTick, kTick}));
    EXPECT_EQ(m.t()->rom_bank, kc::kCallerBank);
    EXPECT_EQ(m.read(0xFFB6), 0xFD);
    EXPECT_EQ(m.read(0xFFB5), 0);
    // Three ticks of 69 counts of 1,024 T-cycles from the timer's start.
    EXPECT_GT(r.cycles, 2u * 69 * 1024);
    EXPECT_LT(r.cycles, 3u * 69 * 1024 + 20000);
}

// A VBlank that lands in a tick maps the driver's bank back, and while the
// driver reads a sequence byte, the data bank it reads: the read goes on
// where it was. Channel 2 reads sixteen commands that do nothing and a held
// note from bank 5, in ticks that start at 48 points 16 T-cycles apart, more
// than one command's time, so that the VBlank lands on every instruction of
// a read at one of them; the bytes of bank 0x20 or 0x39 there would end the
// step elsewhere.
TEST(KernelSoundQueue, VBlankInATick) {
    std::vector<uint8_t> sequence(16, 0xF1);
    sequence.insert(sequence.end(), {0x61, 0x01}); // hold, for one tick
    int in_reads = 0;
    for (uint8_t delay = 1; delay <= 48; delay++) {
        SCOPED_TRACE(testing::Message() << "delay " << int(delay));
        Machine m;
        started_driver(m);
        m.running_display(0x00);
        m.write(0xC49D, {0});
        m.put_rom(5, 0x4000, sequence);
        m.write(0xC06F, {0x01});       // channel 2 held,
        m.write(0xC077, {0x00});       // its wait over,
        m.write(0xFFDC, {0x05});       // its sequence in bank 5
        m.write(0xFFE6, {0x00, 0x40}); // at 4000
        m.put_at("tick_across_vblank.delay", {delay});
        m.watch("vblank_handler");
        gbx::Result r = m.call_test("tick_across_vblank", 200'000);
        ASSERT_TRUE(r.ok) << r.failure;
        const std::vector<gbx::Call> vblanks = m.calls_of("vblank_handler");
        ASSERT_EQ(vblanks.size(), 1u);
        ASSERT_EQ(vblanks[0].high(0xFFB5) & 1, 1) << "the VBlank lands in the tick";
        const uint8_t bank = vblanks[0].high(0xFFD8); // sound_bank
        if (bank == 0x05) in_reads++;
        else EXPECT_EQ(bank, 0x39);
        EXPECT_EQ(m.word(0xFFE6), 0x4000 + sequence.size()) << "the whole step read from bank 5";
        EXPECT_EQ(m.read(0xC06F), 0x01);
        EXPECT_EQ(m.read(0xC077), 0x00) << "the held note's tick";
        EXPECT_EQ(m.t()->rom_bank, kc::kCallerBank);
    }
    EXPECT_GT(in_reads, 0) << "no VBlank landed in a read";
}

} // namespace
