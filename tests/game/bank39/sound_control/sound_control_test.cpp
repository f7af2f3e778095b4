// The sound driver's frame: start-up, the far read in RAM (also with a
// VBlank landing inside it), the music volume option, the tick with pause
// and fades, sound starts by priority, the driver commands, and the stops
// and silences of the eight logical channels with the registers they write.
// Sequences are kept to what any channel engine reads alike: an end byte,
// a held note (61 d) on the pulse channels, and 60 d on the noise channels
// (no drum on the music one); the tests check only what the driver's frame
// owns of the channel state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bank39_image.h"
#include "runtime/gb_context.h"
#include "sound/apu.h"
#include "tests/game/fixture/game_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kDriverBank = 0x39;
constexpr uint16_t kIdRows = 0x57CF;
constexpr uint16_t kFadeCounter = 0xC014, kFadeMode = 0xC015, kFadeMask = 0xC016, kCurrentBank = 0xC017,
                   kStartChannel = 0xC018, kStartPriority = 0xC019, kIndex = 0xC01A, kPaused = 0xC01B,
                   kEnvelopeByte = 0xC01E, kOutputPeriod = 0xC01F, kWaveIndex = 0xC021, kOption = 0xC022,
                   kMusicOff = 0xC023, kMaster = 0xC024, kWaveLevel = 0xC029, kFineTune = 0xC033,
                   kFlags = 0xC039, kSlide = 0xC03F, kVibrato = 0xC04B, kTimbre = 0xC057, kEnvState = 0xC05D,
                   kAttack = 0xC065, kDecay = 0xC069, kActive = 0xC06D, kWait = 0xC075, kVolume = 0xC07D;
constexpr uint16_t kChannelBank = 0xFFDA, kPointer = 0xFFE2;
// The sequences the tests use, in bank 0x3A (bank offset 1), beside the
// image's own end byte at 3A:4000.
constexpr uint16_t kHeld = 0x4010, kLong = 0x4020;

// n bytes of the image at bank:address (address in 4000-7FFF).
Bytes image_bytes(uint16_t bank, uint16_t address, size_t n) {
    const uint8_t* at = gbx_test_image().rom + size_t(bank) * 0x4000 + (address - 0x4000);
    return Bytes(at, at + n);
}

struct Entry {
    uint8_t channel, priority;
    uint16_t sequence;
};

class Driver : public gbx::Machine {
public:
    Driver() : gbx::Machine(gbx_test_image()) {
        sp(0xD000);
        allow_fallback(0, 0xC000, 0xC00F); // the far read has no translation
        put_rom(0x3A, kHeld, {0x61, 0x05, 0x61, 0x05});
        put_rom(0x3A, kLong, {0x60, 0x00, 0x60, 0x00});
        start_up();
    }

    GBContext* t() const { return translated(); }
    GBApu& apu() const { return *translated()->apu; }

    gbx::Result slot(uint16_t entry, uint8_t a = 0) {
        map_game_bank(kDriverBank);
        regs(a, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
        return call(entry);
    }
    void expect_slot(uint16_t entry, uint8_t a = 0) {
        gbx::Result r = slot(entry, a);
        ASSERT_TRUE(r.ok) << std::hex << entry << ": " << r.failure;
    }
    void start_up() { expect_slot(0x4000, kDriverBank); }
    void request(uint8_t id) { expect_slot(0x4006, id); }
    void tick() { expect_slot(0x4003); }

    // Sound `id` of bank offset 1 with its header at `header`.
    void sound(uint8_t id, uint16_t header, const std::vector<Entry>& entries, uint8_t offset = 1) {
        put_rom(kDriverBank, uint16_t(kIdRows + 3 * id), {offset, uint8_t(header), uint8_t(header >> 8)});
        Bytes h;
        for (const Entry& e : entries)
            h.insert(h.end(), {uint8_t((e.priority - 1) << 4 | e.channel), uint8_t(e.sequence),
                               uint8_t(e.sequence >> 8)});
        h.push_back(0xFF);
        put_rom(kDriverBank, header, h);
    }
    // Channel ch held at `priority` on bank 3A's `sequence`, waiting `wait`.
    void hold(uint8_t ch, uint8_t priority, uint16_t sequence = kHeld, uint8_t wait = 0) {
        write(uint16_t(kActive + ch), {priority});
        write(uint16_t(kWait + ch), {wait});
        write(uint16_t(kChannelBank + ch), {0x3A});
        write(uint16_t(kPointer + 2 * ch), {uint8_t(sequence), uint8_t(sequence >> 8)});
    }
    uint16_t pointer(uint8_t ch) const { return word(uint16_t(kPointer + 2 * ch)); }
    // The sound unit's raw register bytes, NR10-NR51, as last written.
    Bytes nr() const {
        const GBApu& a = apu();
        return {a.nr10, a.nr11, a.nr12, a.nr13, a.nr14, a.nr21, a.nr22, a.nr23, a.nr24, a.nr30,
                a.nr31, a.nr32, a.nr33, a.nr34, a.nr41, a.nr42, a.nr43, a.nr44, a.nr50, a.nr51};
    }
    // Every raw register set to a byte no driver writes.
    void mark_registers() {
        set([](GBContext* x) {
            GBApu& a = *x->apu;
            for (uint8_t* r : {&a.nr10, &a.nr11, &a.nr12, &a.nr13, &a.nr14, &a.nr21, &a.nr22, &a.nr23, &a.nr24,
                               &a.nr30, &a.nr31, &a.nr32, &a.nr33, &a.nr34, &a.nr41, &a.nr42, &a.nr43, &a.nr44,
                               &a.nr50, &a.nr51})
                *r = 0x5A;
        });
    }
};

// The ids whose every channel ends at once (music 24-4B with D6-DD's
// header; effects on channel 2).
constexpr uint8_t kMusicThatStops[] = {0x24, 0x30, 0x37, 0x3A, 0x3B, 0x41, 0x42, 0x43, 0x44, 0x45, 0x47, 0x48, 0x49, 0x4B,
                                       0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD};
constexpr uint8_t kEffectsThatStop[] = {0x97, 0xA1, 0xAD, 0xB6, 0xD4, 0xD5};

enum Nr { k10, k11, k12, k13, k14, k21, k22, k23, k24, k30, k31, k32, k33, k34, k41, k42, k43, k44, k50, k51 };

// Start-up through the home bank's service: the far read copied to C000
// with the four bytes behind it, every channel free, full volume, option 3,
// no fade, pause or music-off state, the sound unit on.
TEST(SoundControl, StartUp) {
    Driver m;
    m.write(kActive, Bytes(8, 3));
    m.write(kFadeCounter, {9, 1, 7});
    m.write(kPaused, {1});
    m.write(kOption, {0, 2, 0x33});
    m.write(0xC000, Bytes(20, 0));
    m.write(0xFF24, {0x00, 0x00, 0x00}); // NR50, NR51, and the sound unit off
    m.map_game_bank(6);
    gbx::Result r = m.call(0x0C93);
    ASSERT_TRUE(r.ok) << r.failure;
    const gbx::Label& source = m.label("sound_control_far_read");
    EXPECT_EQ(source.address, 0x404B);
    EXPECT_EQ(m.bytes(0xC000, 20), image_bytes(source.bank, source.address, 20));
    EXPECT_EQ(m.bytes(kActive, 8), Bytes(8, 0));
    EXPECT_EQ(m.read(kOption), 3);
    EXPECT_EQ(m.bytes(kFadeCounter, 2), Bytes({0, 0}));
    EXPECT_EQ(m.read(kFadeMask), 7); // untouched
    EXPECT_EQ(m.read(kPaused), 0);
    EXPECT_EQ(m.read(kMusicOff), 0);
    EXPECT_EQ(m.read(kMaster), 0x77);
    EXPECT_EQ(m.apu().nr50, 0x77);
    EXPECT_EQ(m.apu().nr51, 0xFF);
    EXPECT_EQ(m.apu().nr52 & 0x80, 0x80);
    EXPECT_EQ(m.read(0xFFD9), kDriverBank);
    EXPECT_EQ(m.read(kIndex), 7); // the stop loop's last channel
    EXPECT_EQ(m.mapped_bank(), 6);
}

// The far read from RAM: A = C = the byte of the given bank, HL one on, the
// flags kept, the driver's bank mapped and recorded again, the shadow left.
TEST(SoundControl, FarRead) {
    for (bool carry : {false, true}) {
        Driver m;
        m.put_rom(0x3C, 0x5432, {0xA7});
        m.map_game_bank(0x06);
        m.map_rom_bank(kDriverBank);
        m.regs(0x3C, 0x11, 0x22, 0x33, 0x44, 0x54, 0x32);
        m.flags(!carry, carry, !carry, carry);
        gbx::Result r = m.call(0xC000);
        ASSERT_TRUE(r.ok) << r.failure;
        const GBContext* x = m.t();
        EXPECT_EQ(x->a, 0xA7);
        EXPECT_EQ(m.bc(), 0x11A7);
        EXPECT_EQ(m.de(), 0x3344);
        EXPECT_EQ(m.hl(), 0x5433);
        EXPECT_TRUE(x->f_z == !carry && x->f_n == carry && x->f_h == !carry && x->f_c == carry);
        EXPECT_EQ(m.mapped_bank(), kDriverBank);
        EXPECT_EQ(m.read(0xFFD8), kDriverBank);
        EXPECT_EQ(m.shadow_bank(), 0x06);
    }
}

// A VBlank that lands inside the far read maps sound_bank at its end while a
// sound tick runs (irq_status bit 0), so the read and the return to the
// driver's bank hold wherever it lands. Without bit 0 it maps the shadow
// back, which shows that the sweep lands between the far read's writes.
TEST(SoundControl, VBlankInsideTheFarRead) {
    int landed_inside = 0;
    for (bool in_tick : {true, false}) {
        for (int delay = 64; delay < 96; delay++) { // around the first line of the VBlank
            Driver m;
            m.put_rom(0x3A, 0x4000, {0xA3});
            m.put_rom(0x3B, 0x4000, {0xB3});
            const uint16_t sled = m.address("sound_control_test_far_read.sled");
            m.allow_fallback(0, sled, uint16_t(sled + 0x20)); // entered by a computed jump
            m.write(0xC485, {0x91, 0, 0, 0, 7, 0xC7});
            m.write(0xC497, {0x91, 0, 0, 0, 7, 0xC7, 0x00}); // and frame_ready: no frame finished
            m.write(0xFFB5, {uint8_t(in_tick ? 0x01 : 0x00)});
            m.write(0xFFD8, {kDriverBank});
            m.map_game_bank(0x3B);
            m.map_rom_bank(kDriverBank);
            m.write(0xFF0F, {0});
            m.write(0xFFFF, {0x01});
            m.set([](GBContext* x) { x->ime = 1; });
            m.regs(0, uint8_t(delay / 4), uint8_t(delay % 4), 0, 0, 0, 0);
            gbx::Result r = m.call(m.address("sound_control_test_far_read"));
            ASSERT_TRUE(r.ok) << delay << ": " << r.failure;
            const uint8_t got = m.t()->a;
            if (in_tick) {
                EXPECT_EQ(got, 0xA3) << delay;
                EXPECT_EQ(m.mapped_bank(), kDriverBank) << delay;
                EXPECT_EQ(m.read(0xFFD8), kDriverBank) << delay;
            } else if (got == 0xB3) {
                landed_inside++;
            }
        }
    }
    EXPECT_GT(landed_inside, 0);
}

// The option: the held music pulses are silenced under the old option (an
// effect partner keeps its pulse, a free channel is left alone, option 0
// writes no envelope), the new option is stored with the music-off state;
// A, BC, DE and HL come back.
TEST(SoundControl, Option) {
    struct Case {
        const char* what;
        uint8_t old_option, option;
        bool hold0, hold1, hold2;
        uint8_t nr12, nr22, music_off;
        uint8_t held_at = 1;  // channel 0's priority
    } cases[] = {
        {"both music pulses", 3, 2, true, true, false, 0x08, 0x08, 0},
        {"off", 3, 0, true, true, false, 0x08, 0x08, 1},
        {"on again after off", 0, 1, true, true, false, 0x5A, 0x5A, 0},
        {"an effect on pulse 1", 2, 3, true, true, true, 0x5A, 0x08, 0},
        // the silence takes its handler by channel, not by priority
        {"an effect on pulse 1, channel 0 held at 7", 2, 3, true, true, true, 0x5A, 0x08, 0, 7},
        {"pulse 2 free", 1, 0, true, false, false, 0x08, 0x5A, 1},
        {"pulse 1 free", 2, 3, false, true, false, 0x5A, 0x08, 0},
    };
    for (const Case& c : cases) {
        Driver m;
        if (c.hold0) m.hold(0, c.held_at);
        if (c.hold1) m.hold(1, 1);
        if (c.hold2) m.hold(2, 4);
        m.write(kOption, {c.old_option, uint8_t(c.option ? 1 : 2)});
        m.mark_registers();
        m.map_game_bank(kDriverBank);
        m.regs(c.option, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
        gbx::Result r = m.call(0x4010);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        EXPECT_EQ(m.apu().nr12, c.nr12) << c.what;
        EXPECT_EQ(m.apu().nr22, c.nr22) << c.what;
        EXPECT_EQ(m.apu().nr30, 0x5A) << c.what;
        EXPECT_EQ(m.apu().nr42, 0x5A) << c.what;
        EXPECT_EQ(m.read(kOption), c.option) << c.what;
        EXPECT_EQ(m.read(kMusicOff), c.music_off) << c.what;
        EXPECT_EQ(m.bytes(kActive, 3),
                  Bytes({uint8_t(c.hold0 ? c.held_at : 0), uint8_t(c.hold1), uint8_t(c.hold2 ? 4 : 0)}))
            << c.what;
        EXPECT_EQ(m.t()->a, c.option) << c.what;
        EXPECT_EQ(m.bc(), 0x1234) << c.what;
        EXPECT_EQ(m.de(), 0x5678) << c.what;
        EXPECT_EQ(m.hl(), 0x9ABC) << c.what;
    }
}

// A tick: NR50 from the master volume, then channels 0-7: a free one is
// left as it is, a waiting one counts down, one at wait 0 reads its next
// step; the music-off state moves from 1 to 2. Paused, nothing of it.
TEST(SoundControl, Tick) {
    for (bool paused : {false, true}) {
        Driver m;
        m.hold(0, 1, kHeld, 0);
        m.hold(1, 1, kHeld, 3);
        m.hold(6, 1, kLong, 0);
        m.hold(3, 4, kHeld, 1);
        m.write(uint16_t(kWait + 2), {9}); // free, with a stale wait
        m.write(kMaster, {0x55});
        m.write(kMusicOff, {1});
        m.write(kFadeCounter, {4, 1, 7});
        m.write(kPaused, {uint8_t(paused)});
        m.mark_registers();
        m.tick();
        SCOPED_TRACE(paused ? "paused" : "running");
        if (paused) {
            EXPECT_EQ(m.apu().nr50, 0x5A);
            EXPECT_EQ(m.bytes(kWait, 8), Bytes({0, 3, 9, 1, 0, 0, 0, 0}));
            EXPECT_EQ(m.pointer(0), kHeld);
            EXPECT_EQ(m.read(kMusicOff), 1);
            EXPECT_EQ(m.read(kFadeCounter), 4);
            continue;
        }
        EXPECT_EQ(m.apu().nr50, 0x55);
        EXPECT_EQ(m.bytes(kWait, 8), Bytes({4, 2, 9, 0, 0, 0, 0xFF, 0}));
        EXPECT_EQ(m.pointer(0), kHeld + 2);
        EXPECT_EQ(m.pointer(1), kHeld);
        EXPECT_EQ(m.pointer(6), kLong + 2);
        EXPECT_EQ(m.bytes(kActive, 8), Bytes({1, 1, 0, 4, 0, 0, 1, 0}));
        EXPECT_EQ(m.read(kMusicOff), 2);
        EXPECT_EQ(m.read(kFadeCounter), 5);
        EXPECT_EQ(m.read(kIndex), 7);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0x5678);
        EXPECT_EQ(m.hl(), 0x9ABC);
    }
}

// Fades from their commands, counting the tick of the same sound tick as
// tick 1: a step on every tick whose counter has all the mask's bits, the
// volume reaching NR50 on the next tick; a fade out ends by stopping every
// channel, a fade in by clearing the mode once the volume is full.
TEST(SoundControl, FadeTicks) {
    struct Case {
        uint8_t command, mask;
        bool in;
        int full_or_silent, end;
    } cases[] = {
        {0xFA, 0x07, false, 55, 63}, {0xFB, 0x0F, false, 111, 127}, {0xFC, 0x1F, false, 223, 255},
        {0xF7, 0x03, true, 27, 31},  {0xF8, 0x07, true, 55, 63},    {0xF9, 0x0F, true, 111, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Driver m;
        m.hold(6, 1, kLong, 0xFF);
        m.hold(2, 16, kLong, 0xFF);
        m.write(0xC0B0, Bytes(0xD0, 0x01)); // beyond the arrays: no channel reaches here
        m.request(c.command);
        EXPECT_EQ(m.read(kMaster), c.in ? 0x00 : 0x77);
        EXPECT_EQ(m.read(kFadeMask), c.mask);
        uint8_t volume = c.in ? 0x00 : 0x77;
        for (int t = 1; t <= c.end; t++) {
            m.tick();
            ASSERT_EQ(m.apu().nr50, volume) << "tick " << t;
            if ((t & c.mask) == c.mask && t < c.end) volume = uint8_t(c.in ? volume + 0x11 : volume - 0x11);
            ASSERT_EQ(m.read(kMaster), volume) << "tick " << t;
            if (t == c.full_or_silent) {
                EXPECT_EQ(volume, c.in ? 0x77 : 0x00);
            }
            ASSERT_EQ(m.read(kFadeMode), t < c.end ? (c.in ? 0x0A : 0x01) : 0x00) << "tick " << t;
            ASSERT_EQ(m.read(kActive + 6) != 0, c.in || t < c.end) << "tick " << t;
        }
        EXPECT_EQ(m.read(kFadeCounter), 0);
        EXPECT_EQ(m.read(kActive + 2) != 0, c.in);
        EXPECT_EQ(m.bytes(0xC0B0, 0xD0), Bytes(0xD0, 0x01));
    }
}

// One entry against the channel's holder: a free channel or one held at a
// lower or equal priority is taken (equal restarts the sequence), a higher
// holder keeps it untouched. The work bytes keep the entry's bank, channel
// and priority; every start ends a fade at full volume, and the request
// keeps BC, DE and HL.
TEST(SoundControl, Priorities) {
    struct Case {
        const char* what;
        uint8_t held, priority;
        bool taken;
    } cases[] = {
        {"a free channel", 0, 1, true},
        {"a lower holder", 12, 16, true},
        {"an equal holder restarts", 12, 12, true},
        {"a higher holder", 12, 11, false},
        {"the lowest against the highest", 16, 1, false},
    };
    for (const Case& c : cases) {
        Driver m;
        m.sound(0x4D, 0x5505, {{2, c.priority, kHeld}});
        if (c.held) m.hold(2, c.held, kLong, 5);
        m.write(0xFFDC, {0x3C});
        m.write(uint16_t(kVolume + 2), {3});
        m.write(kFadeCounter, {6, 1, 7});
        m.write(kMaster, {0x22});
        m.request(0x4D);
        EXPECT_EQ(m.read(kActive + 2), c.taken ? c.priority : c.held) << c.what;
        EXPECT_EQ(m.pointer(2), c.taken ? kHeld : c.held ? kLong : 0xFFFF) << c.what;
        EXPECT_EQ(m.read(0xFFDC), c.taken ? 0x3A : 0x3C) << c.what;
        EXPECT_EQ(m.read(kWait + 2), c.taken ? 0 : c.held ? 5 : 0) << c.what;
        EXPECT_EQ(m.read(kVolume + 2), c.taken ? 8 : 3) << c.what;
        EXPECT_EQ(m.bytes(kCurrentBank, 3), Bytes({0x3A, 2, c.priority})) << c.what;
        EXPECT_EQ(m.read(kFadeMode), 0) << c.what;
        EXPECT_EQ(m.read(kFadeCounter), 6) << c.what;
        EXPECT_EQ(m.read(kMaster), 0x77) << c.what;
        EXPECT_EQ(m.bc(), 0x1234) << c.what;
        EXPECT_EQ(m.de(), 0x5678) << c.what;
        EXPECT_EQ(m.hl(), 0x9ABC) << c.what;
    }
}

// The entries of one sound are judged one by one: the one that loses is
// skipped and the rest still start, in the sound's own bank.
TEST(SoundControl, EntriesJudgedOneByOne) {
    Driver m;
    m.sound(0x9D, 0x57A8, {{3, 16, 0x4100}, {2, 16, 0x4200}, {5, 8, 0x4300}, {7, 8, 0x4400}}, 2);
    m.hold(5, 9, kLong, 7);
    m.hold(3, 16, kLong, 7);
    m.request(0x9D);
    EXPECT_EQ(m.bytes(kActive, 8), Bytes({0, 0, 16, 16, 0, 9, 0, 8}));
    EXPECT_EQ(m.pointer(3), 0x4100);
    EXPECT_EQ(m.pointer(2), 0x4200);
    EXPECT_EQ(m.pointer(5), kLong);
    EXPECT_EQ(m.pointer(7), 0x4400);
    EXPECT_EQ(m.bytes(kChannelBank + 2, 6), Bytes({0x3B, 0x3B, 0x00, 0x3A, 0x00, 0x3B}));
    EXPECT_EQ(m.bytes(kCurrentBank, 3), Bytes({0x3B, 7, 8}));
}

// What a start resets: pulse channels their whole instrument, wave channels
// all but their wave pattern, noise channels nothing beyond the channel's
// priority, volume, wait, bank and pointer (the arrays of the others run on
// into these bytes). No other driver byte changes and no register is
// written.
TEST(SoundControl, StartResetsTheChannel) {
    Driver m;
    m.sound(0x01, 0x511C,
            {{0, 1, 0x4674}, {1, 1, 0x4438}, {4, 1, 0x4869}, {6, 1, 0x4000}, {3, 5, 0x4100}, {5, 6, 0x4200},
             {2, 2, 0x4300}, {7, 3, 0x4400}});
    m.write(0xC025, Bytes(0x60, 0xAA));
    m.write(kActive, Bytes(8, 0));
    m.mark_registers();
    const Bytes before = m.nr();
    m.request(0x01);
    Bytes want(0x60, 0xAA);
    auto at = [&](uint16_t base, uint8_t ch) -> uint8_t& { return want[base + ch - 0xC025]; };
    for (uint8_t ch = 0; ch < 8; ch++) at(kActive, ch) = 0;
    const uint8_t priority[8] = {1, 1, 2, 5, 1, 6, 1, 3};
    for (uint8_t ch = 0; ch < 8; ch++) {
        at(kActive, ch) = priority[ch];
        at(kVolume, ch) = 8;
        at(kWait, ch) = 0;
    }
    for (uint8_t ch = 0; ch < 6; ch++)
        for (uint16_t base : {kVibrato, kSlide, kFineTune, kFlags}) at(base, ch) = 0;
    for (uint8_t ch = 0; ch < 4; ch++)
        for (uint16_t base : {kAttack, kDecay, kTimbre}) at(base, ch) = 0;
    EXPECT_EQ(m.bytes(0xC025, 0x60), want);
    EXPECT_EQ(m.nr(), before);
    EXPECT_EQ(m.pointer(0), 0x4674);
    EXPECT_EQ(m.pointer(1), 0x4438);
    EXPECT_EQ(m.pointer(4), 0x4869);
    EXPECT_EQ(m.pointer(6), 0x4000);
    EXPECT_EQ(m.read(0xFFDA + 4), 0x3A);
}

// The game's own sounds, as the image's id table and headers give them:
// each id's bank and the channels it takes, at their priorities, in its
// header's order, with the sequence pointers the data gives (headers
// 39:515D and 39:57A8 stand on their banks' end bytes). The music ids and
// effects that end every channel lead to end bytes. Ids DF-E2 read the
// entries of header DE as their rows, which lead to the empty header at
// 39:5A86 (E2 in bank 3F). Id 0, which no request starts, has the bytes of
// id 1. Every other row is the image's stand-in, DF's: bank offset 0 and
// the empty header.
TEST(SoundControl, GameSoundsFromTheImage) {
    struct Case {
        uint8_t id, bank;
        std::vector<Entry> entries; // sequence 0: not given
    };
    std::vector<Case> cases = {
        {0x01, 0x3A, {{0, 1, 0x4674}, {1, 1, 0x4438}, {4, 1, 0x4869}, {6, 1, 0x4000}}},
        {0x06, 0x39, {{0, 1, 0x7EF9}, {1, 1, 0x7E1A}, {4, 1, 0x7FC8}, {6, 1, 0x5A87}}},
        {0x4C, 0x3A, {{2, 8, 0x5538}, {3, 8, 0x5544}, {5, 8, 0x5550}, {7, 8, 0x555B}}},
        {0x4D, 0x3A, {{2, 12, 0x5520}}},
        {0x5F, 0x3A, {{5, 1, 0x5685}}},
        {0x6A, 0x3A, {{7, 1, 0x5717}}},
        {0x86, 0x3A, {{2, 16, 0x631C}}},
        {0x9D, 0x3A, {{3, 16, 0x4000}, {2, 16, 0x4000}, {5, 16, 0x4000}, {7, 16, 0x4000}}},
        {0xDE, 0x39, {{0, 1, 0x5A86}, {1, 1, 0x5A86}, {4, 1, 0x5A86}, {6, 1, 0x5A86}}},
        {0xDF, 0x39, {}},
        {0xE0, 0x3A, {}},
        {0xE1, 0x3D, {}},
        {0xE2, 0x3F, {}},
        {0x02, 0x39, {}}, // stand-ins
        {0x56, 0x39, {}},
        {0x87, 0x39, {}},
    };
    for (uint8_t id : kMusicThatStops)
        cases.push_back({id, 0x3E, {{0, 1, 0x4000}, {1, 1, 0x4000}, {4, 1, 0x4000}, {6, 1, 0x4000}}});
    for (uint8_t id : kEffectsThatStop) cases.push_back({id, 0x39, {{2, 1, 0x5A87}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << std::hex << int(c.id));
        Driver m;
        m.write(kChannelBank, Bytes(8, 0x00));
        m.write(kStartPriority, {0x55});
        m.request(c.id);
        Bytes active(8, 0), banks(8, 0);
        for (const Entry& e : c.entries) {
            active[e.channel] = e.priority;
            banks[e.channel] = c.bank;
            if (e.sequence) {
                EXPECT_EQ(m.pointer(e.channel), e.sequence) << int(e.channel);
            }
        }
        EXPECT_EQ(m.bytes(kActive, 8), active);
        EXPECT_EQ(m.bytes(kChannelBank, 8), banks);
        EXPECT_EQ(m.read(kCurrentBank), c.bank);
        // the work bytes of the header's last entry
        EXPECT_EQ(m.read(kStartChannel), c.entries.empty() ? c.id : c.entries.back().channel);
        EXPECT_EQ(m.read(kStartPriority), c.entries.empty() ? 0x55 : c.entries.back().priority);
    }
    EXPECT_EQ(image_bytes(kDriverBank, kIdRows, 3), image_bytes(kDriverBank, kIdRows + 3, 3));
    std::vector<int> known = {0x00, 0x01, 0x06, 0x4C, 0x4D, 0x5F, 0x6A, 0x86, 0x9D};
    known.insert(known.end(), std::begin(kMusicThatStops), std::end(kMusicThatStops));
    known.insert(known.end(), std::begin(kEffectsThatStop), std::end(kEffectsThatStop));
    for (int id = 0x02; id < 0xD6; id++)
        if (std::find(known.begin(), known.end(), id) == known.end()) {
            EXPECT_EQ(image_bytes(kDriverBank, uint16_t(kIdRows + 3 * id), 3), Bytes({0x00, 0x86, 0x5A}))
                << "the stand-in row of id " << std::hex << id;
        }
}

// Music that gives its four channels end bytes stops the music playing as
// command F0 does, from the same tick on, and leaves the effects alone; an
// effect that gives channel 2 an end byte at priority 1 stops an effect of
// priority 1 there, not one above it.
TEST(SoundControl, SoundsThatEndTheirChannels) {
    auto playing = [](Driver& m) {
        for (uint8_t ch : {0, 1, 4, 6}) m.hold(ch, 1, kLong, 3);
        m.hold(3, 5, kHeld, 2);
        m.mark_registers();
    };
    Driver stopped;
    playing(stopped);
    stopped.request(0xF0);
    stopped.tick();
    for (uint8_t id : kMusicThatStops) {
        SCOPED_TRACE(testing::Message() << "music " << std::hex << int(id));
        Driver m;
        playing(m);
        m.request(id);
        EXPECT_EQ(m.bytes(kActive, 8), Bytes({1, 1, 0, 5, 1, 0, 1, 0}));
        m.tick();
        EXPECT_EQ(m.bytes(kActive, 8), Bytes({0, 0, 0, 5, 0, 0, 0, 0}));
        EXPECT_EQ(m.bytes(kActive, 8), stopped.bytes(kActive, 8));
        EXPECT_EQ(m.bytes(kWait, 8), stopped.bytes(kWait, 8));
        EXPECT_EQ(m.nr(), stopped.nr()) << "the registers as after F0";
        EXPECT_EQ(m.pointer(3), stopped.pointer(3)) << "the effect plays on";
    }
    struct Case {
        uint8_t held;
        bool stops;
    } cases[] = {{1, true}, {2, false}, {0, true}};
    for (uint8_t id : kEffectsThatStop)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "effect " << std::hex << int(id) << " over priority " << int(c.held));
            Driver m;
            if (c.held) m.hold(2, c.held, kLong, 3);
            m.request(id);
            EXPECT_EQ(m.read(kActive + 2), c.stops ? 1 : c.held);
            EXPECT_EQ(m.pointer(2), c.stops ? 0x5A87 : kLong);
            m.tick();
            EXPECT_EQ(m.read(kActive + 2), c.stops ? 0 : c.held);
        }
}

// The ids a whole game asks for that have no row the image knows (0x56 at
// the arrival) run the stand-in: no channel is taken or changed, the work
// bytes of the last entry stay, and nothing past the channel arrays is
// written (the banks, pointers and periods up to FFFF, the joypad and
// serial bytes). The start still ends the fade and sets the master volume.
TEST(SoundControl, AStandInRowTakesNoChannel) {
    for (uint8_t id : {0x0D, 0x11, 0x53, 0x56, 0x5A, 0x66, 0x6E, 0x84, 0x91, 0x95}) {
        SCOPED_TRACE(testing::Message() << "id " << std::hex << int(id));
        Driver m;
        m.hold(0, 1, kLong, 3);
        m.hold(3, 5, kHeld, 2);
        m.write(kStartPriority, {0x55});
        m.write(kFadeCounter, {6, 0x01, 0x07});
        m.write(kMaster, {0x22});
        m.write(0xFF00, {0x30});
        m.write(0xFF01, {0x5A});
        m.write(0xFFFF, {0x0F}); // IE as the start-up leaves it
        m.mark_registers();
        const Bytes channels = m.bytes(0xC025, 0x60), high = m.bytes(0xFFDA, 0x26), nr = m.nr();
        const uint8_t p1 = m.io(0xFF00), sb = m.io(0xFF01);
        m.request(id);
        EXPECT_EQ(m.bytes(0xC025, 0x60), channels) << "the channels' arrays";
        EXPECT_EQ(m.bytes(0xFFDA, 0x26), high) << "the banks, pointers and periods, and IE";
        EXPECT_EQ(m.io(0xFF00), p1) << "the joypad select";
        EXPECT_EQ(m.io(0xFF01), sb) << "the serial data";
        EXPECT_EQ(m.nr(), nr);
        EXPECT_EQ(m.bytes(kCurrentBank, 3), Bytes({kDriverBank, id, 0x55}));
        EXPECT_EQ(m.bytes(kFadeCounter, 3), Bytes({6, 0x00, 0x07}));
        EXPECT_EQ(m.read(kMaster), 0x77);
    }
}

// The music the image gives plays the end byte on the channels a piece
// leaves out: its first tick frees them, while the parts it plays (brought
// here as held notes) go on.
TEST(SoundControl, GameMusicEndsItsSilentChannels) {
    struct Case {
        uint8_t id, bank;
        uint16_t pulse1, pulse2, wave;
    } cases[] = {{0x01, 0x3A, 0x4674, 0x4438, 0x4869}, {0x06, 0x39, 0x7EF9, 0x7E1A, 0x7FC8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        Driver m;
        m.put_rom(c.bank, c.pulse1, {0x61, 0x05});
        m.put_rom(c.bank, c.pulse2, {0x61, 0x05});
        m.put_rom(c.bank, c.wave, {0x60, 0x05}); // a rest
        m.request(c.id);
        m.tick();
        EXPECT_EQ(m.bytes(kActive, 8), Bytes({1, 1, 0, 0, 1, 0, 0, 0}));
        EXPECT_EQ(m.bytes(kWait, 8), Bytes({4, 4, 0, 0, 4, 0, 0, 0}));
    }
}

// Each sound bank begins with the image's own end byte: the four music
// channels started on it are held after the start and all free after the
// first tick.
TEST(SoundControl, EachSoundBankBeginsWithAnEndByte) {
    struct Case {
        uint8_t bank;
        const char* label;
    } cases[] = {{0x3A, "sequence_end_3a"},
                 {0x3B, "sequence_end_3b"},
                 {0x3C, "sequence_end_3c"},
                 {0x3D, "sequence_end_3d"},
                 {0x3E, "sequence_end_3e"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Driver m;
        const gbx::Label& end = m.label(c.label);
        EXPECT_EQ(end.bank, c.bank);
        EXPECT_EQ(end.address, 0x4000);
        m.sound(0x24, 0x5505, {{0, 1, end.address}, {1, 1, end.address}, {4, 1, end.address}, {6, 1, end.address}},
                uint8_t(c.bank - kDriverBank));
        m.write(kChannelBank, Bytes(8, 0x00));
        m.request(0x24);
        EXPECT_EQ(m.bytes(kActive, 8), Bytes({1, 1, 0, 0, 1, 0, 1, 0}));
        const uint8_t b = c.bank;
        EXPECT_EQ(m.bytes(kChannelBank, 8), Bytes({b, b, 0, 0, b, 0, b, 0}));
        m.tick();
        EXPECT_EQ(m.bytes(kActive, 8), Bytes(8, 0));
    }
}

// The commands that set state: pause off, the fades with their masks and
// the volume they begin from; a sound without channels (E2 among them, a
// row of header DE) and a sound after a fade command end the fade; request
// 0 does nothing at all, and the bytes past the rows that are no command
// (E3-EF, F2-F4, FD-FF) end the fade as a start does but start nothing.
TEST(SoundControl, StateCommands) {
    struct Case {
        const char* what;
        std::vector<uint8_t> requests;
        uint8_t counter, mode, mask, paused, master;
    } cases[] = {
        {"nothing", {0x00}, 9, 0x01, 0x1F, 1, 0x33},
        {"E2, a sound without channels", {0xE2}, 9, 0x00, 0x1F, 1, 0x77},
        {"E3, past the rows", {0xE3}, 9, 0x00, 0x1F, 1, 0x33},
        {"EF", {0xEF}, 9, 0x00, 0x1F, 1, 0x33},
        {"F3", {0xF3}, 9, 0x00, 0x1F, 1, 0x33},
        {"FD", {0xFD}, 9, 0x00, 0x1F, 1, 0x33},
        {"FF", {0xFF}, 9, 0x00, 0x1F, 1, 0x33},
        {"resume", {0xF6}, 9, 0x01, 0x1F, 0, 0x77},
        {"fade in, mask 03", {0xF7}, 0, 0x0A, 0x03, 1, 0x00},
        {"fade in, mask 07", {0xF8}, 0, 0x0A, 0x07, 1, 0x00},
        {"fade in, mask 0F", {0xF9}, 0, 0x0A, 0x0F, 1, 0x00},
        {"fade out, mask 07", {0xFA}, 0, 0x01, 0x07, 1, 0x77},
        {"fade out, mask 0F", {0xFB}, 0, 0x01, 0x0F, 1, 0x77},
        {"fade out, mask 1F", {0xFC}, 0, 0x01, 0x1F, 1, 0x77},
        {"a sound without channels", {0xDF}, 9, 0x00, 0x1F, 1, 0x77},
        {"a fade out and a sound", {0xFA, 0xDF}, 0, 0x00, 0x07, 1, 0x77},
        {"a fade in and a sound", {0xF9, 0xE1}, 0, 0x00, 0x0F, 1, 0x77},
    };
    for (const Case& c : cases) {
        Driver m;
        m.write(kFadeCounter, {9, 0x01, 0x1F});
        m.write(kPaused, {1});
        m.write(kMaster, {0x33});
        for (uint8_t r : c.requests) m.request(r);
        EXPECT_EQ(m.bytes(kFadeCounter, 3), Bytes({c.counter, c.mode, c.mask})) << c.what;
        EXPECT_EQ(m.read(kPaused), c.paused) << c.what;
        EXPECT_EQ(m.read(kMaster), c.master) << c.what;
        EXPECT_EQ(m.bytes(kActive, 8), Bytes(8, 0)) << c.what;
        EXPECT_EQ(m.read(kStartChannel), c.requests.back()) << c.what;
        EXPECT_EQ(m.bc(), 0x1234) << c.what;
        EXPECT_EQ(m.de(), 0x5678) << c.what;
        EXPECT_EQ(m.hl(), 0x9ABC) << c.what;
    }
}

// A wave pattern of the given index, brought by the test.
Bytes wave_pattern(Driver& m, uint8_t index) {
    const Bytes pattern = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                           0xED, 0xCB, 0xA9, 0x87, 0x65, 0x43, 0x21, 0x00};
    m.put_rom(kDriverBank, uint16_t(0x4D60 + 2 * index), {0x00, 0x6F});
    m.put_rom(kDriverBank, 0x6F00, pattern);
    return pattern;
}

// Stopping one channel frees it and then quiets what it may touch: a music
// pulse nothing while its effect partner is held, else (and an effect pulse
// always) a restart at volume 0 unless the note is dying away on the
// hardware envelope; with the music off its envelope write is left out, so
// the period goes without a restart. The music wave turns the wave channel
// off only where it may use it; the effect wave gives a held music wave its
// pattern and level back, else turns it off; either noise channel silences
// the noise.
TEST(SoundControl, StopChannel) {
    struct Case {
        const char* what;
        uint8_t ch;
        std::vector<uint8_t> held;
        uint8_t option, music_off, envelope_state;
        std::vector<std::pair<Nr, uint8_t>> writes;
    } cases[] = {
        {"music pulse 1 under an effect", 0, {2}, 3, 0, 0, {}},
        {"music pulse 2 under an effect", 1, {3}, 3, 0, 0, {}},
        {"music pulse 1", 0, {}, 3, 0, 0, {{k10, 0x08}, {k12, 0x08}, {k13, 0x05}, {k14, 0x87}, {k11, 0x40}}},
        {"effect pulse 1 over the music", 2, {0}, 3, 0, 0,
         {{k10, 0x08}, {k12, 0x08}, {k13, 0x05}, {k14, 0x87}, {k11, 0x80}}},
        {"a note dying away", 2, {0}, 3, 0, 3, {}},
        {"effect pulse 2", 3, {1}, 0, 0, 0, {{k22, 0x08}, {k23, 0x05}, {k24, 0x87}, {k21, 0xC0}}},
        {"music pulse 2 with the music off", 1, {}, 0, 2, 0, {{k23, 0x05}, {k24, 0x07}, {k21, 0x00}}},
        {"music wave", 4, {}, 3, 0, 0, {{k30, 0x00}}},
        {"music wave under an effect", 4, {5}, 3, 0, 0, {}},
        {"music wave with the music off", 4, {}, 0, 2, 0, {}},
        {"effect wave alone", 5, {}, 3, 0, 0, {{k30, 0x00}}},
        {"effect wave over the music", 5, {4}, 3, 0, 0, {{k30, 0x80}, {k32, 0x40}, {k34, 0x80}}},
        {"music noise under an effect", 6, {7}, 3, 0, 0, {{k42, 0x08}, {k44, 0x80}}},
        {"effect noise", 7, {6}, 3, 0, 0, {{k42, 0x08}, {k44, 0x80}}},
    };
    for (const Case& c : cases) {
        Driver m;
        const Bytes pattern = wave_pattern(m, 0x0B);
        m.hold(c.ch, 3);
        auto priority = [](uint8_t h) { return uint8_t(h == 2 ? 16 : 1); };
        for (uint8_t h : c.held) m.hold(h, priority(h));
        m.write(kTimbre, {0x40, 0x00, 0x80, 0xC0, 0x0B, 0x07});
        m.write(kWaveLevel, {0x40, 0x20});
        Bytes states(4, 3); // the other channels' notes are dying away
        if (c.ch < 4) states[c.ch] = c.envelope_state;
        m.write(kEnvState, states);
        m.write(kOutputPeriod, {0x05, 0x07});
        m.write(kOption, {c.option, c.music_off});
        m.write(kIndex, {c.ch});
        m.write(kEnvelopeByte, {0x77});
        m.mark_registers();
        m.expect_slot(0x4923);
        if (c.ch < 4 && c.writes.empty()) {
            EXPECT_EQ(m.read(kEnvelopeByte), 0x77) << c.what;
        }
        Bytes want(20, 0x5A);
        for (auto [r, v] : c.writes) want[r] = v;
        EXPECT_EQ(m.nr(), want) << c.what;
        EXPECT_EQ(m.read(kActive + c.ch), 0) << c.what;
        for (uint8_t h : c.held) {
            EXPECT_EQ(m.read(kActive + h), priority(h)) << c.what;
        }
        if (c.ch == 5 && !c.held.empty()) {
            EXPECT_EQ(Bytes(m.apu().wave_ram, m.apu().wave_ram + 16), pattern) << c.what;
            EXPECT_EQ(m.read(kWaveIndex), 0x0B) << c.what;
        }
    }
}

// A stop is the game's own length: freeing the channel (17 M-cycles, its
// jump included) and then the whole silence, which loads the channel again
// itself. The sound tick's length decides where the next interrupts land.
TEST(SoundControl, StopTakesTheFreeingAndTheSilence) {
    for (uint8_t ch : {0, 5, 7}) {
        SCOPED_TRACE(int(ch));
        uint32_t cycles[2] = {};
        for (int stop = 0; stop < 2; stop++) {
            Driver m;
            m.hold(ch, 3);
            m.hold(2, 16);
            m.write(kIndex, {ch});
            gbx::Result r = m.slot(stop ? 0x4923 : 0x4932);
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_EQ(m.read(kActive + ch), stop ? 0 : 3);
            cycles[stop] = r.cycles;
        }
        EXPECT_EQ(cycles[1] - cycles[0], 17u * 4);
    }
}

// Paths of the driver in T-cycles, from the entry (a slot's jump, 16, where
// it goes through one) to its last RET: their length decides where the
// interrupts after a sound tick land.
TEST(SoundControl, PathsTakeTheGameCycles) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t a;
        std::function<void(Driver&)> setup;
        uint32_t cycles;
    } cases[] = {
        // 152 to the fade test, XOR A 4, seven free channels 112 and the
        // last 108, the music-off test and the return 92
        {"a tick without a fade or a held channel", 0x4003, 0, [](Driver&) {}, 1140},
        // the counter step, its mask test and the jump back: 64 more
        {"a tick whose fade step is not due", 0x4003, 0,
         [](Driver& m) { m.write(kFadeCounter, {0, 0x01, 0x07}); }, 1204},
        // the freeing 68, the silence's handler lookup 128, channel 4's
        // test and the wave channel off 64
        {"stopping the effect wave with the music wave free", 0x4923, 0,
         [](Driver& m) {
             m.hold(5, 3);
             m.write(kIndex, {5});
         },
         260},
        // the commands up to F7 184, the fade set 104, the volume and
        // the return 84
        {"fade in", 0x4006, 0xF7, [](Driver&) {}, 372},
    };
    for (const Case& c : cases) {
        Driver m;
        c.setup(m);
        gbx::Result r = m.slot(c.entry, c.a);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        EXPECT_EQ(r.cycles, c.cycles) << c.what;
    }
}

// Stop all frees every channel and leaves the hardware quiet, the wave
// channel off; silence all (the pause) writes the same but keeps every
// channel held, so the effect wave hands the wave channel to the music.
TEST(SoundControl, StopAllAndSilenceAll) {
    for (uint16_t entry : {0x4009, 0x40B9}) {
        const bool stop = entry == 0x4009;
        SCOPED_TRACE(stop ? "stop all" : "silence all");
        Driver m;
        const Bytes pattern = wave_pattern(m, 0x03);
        for (uint8_t ch = 0; ch < 8; ch++) m.hold(ch, uint8_t(ch + 1));
        m.write(kTimbre, {0x40, 0x00, 0x80, 0xC0, 0x03, 0x07});
        m.write(kEnvState, {0, 0, 0, 0});
        m.write(kWaveLevel, {0x60});
        m.write(kOutputPeriod, {0x05, 0x07});
        m.mark_registers();
        m.expect_slot(entry);
        Bytes want(20, 0x5A);
        for (auto [r, v] : std::vector<std::pair<Nr, uint8_t>>{
                 {k10, 0x08}, {k12, 0x08}, {k13, 0x05}, {k14, 0x87}, {k11, 0x80}, {k22, 0x08}, {k23, 0x05},
                 {k24, 0x87}, {k21, 0xC0}, {k30, uint8_t(stop ? 0x00 : 0x80)}, {k42, 0x08}, {k44, 0x80}})
            want[r] = v;
        if (!stop) {
            want[k32] = 0x60;
            want[k34] = 0x80;
        }
        EXPECT_EQ(m.nr(), want);
        EXPECT_EQ(m.bytes(kActive, 8), stop ? Bytes(8, 0) : Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(m.read(kIndex), 7);
        if (!stop) {
            EXPECT_EQ(Bytes(m.apu().wave_ram, m.apu().wave_ram + 16), pattern);
        }
    }
}

// F1 stops the held effect channels and leaves the music; with no effect
// held it writes nothing.
TEST(SoundControl, StopEffects) {
    for (bool effects : {true, false}) {
        Driver m;
        for (uint8_t ch : {0, 1, 4, 6}) m.hold(ch, 1);
        if (effects)
            for (uint8_t ch : {2, 3, 5, 7}) m.hold(ch, 9);
        m.write(kMaster, {0x44});
        m.mark_registers();
        m.request(0xF1);
        EXPECT_EQ(m.bytes(kActive, 8), Bytes({1, 1, 0, 0, 1, 0, 1, 0})) << effects;
        if (!effects) {
            EXPECT_EQ(m.nr(), Bytes(20, 0x5A));
        }
        EXPECT_EQ(m.read(kMaster), 0x44) << effects;
        EXPECT_EQ(m.bc(), 0x1234) << effects;
        EXPECT_EQ(m.hl(), 0x9ABC) << effects;
    }
}

// F0 starts sound DE, whose end bytes stop the four music channels in the
// tick of the same sound tick; an effect keeps playing.
TEST(SoundControl, StopMusic) {
    Driver m;
    for (uint8_t ch : {0, 1, 4, 6}) m.hold(ch, 1, kHeld, 3);
    m.hold(3, 8, kHeld, 3);
    m.write(kFadeMode, {0x01});
    m.write(kMaster, {0x33});
    m.request(0xF0);
    EXPECT_EQ(m.bytes(kActive, 8), Bytes({1, 1, 0, 8, 1, 0, 1, 0}));
    EXPECT_EQ(m.pointer(4), 0x5A86);
    EXPECT_EQ(m.read(0xFFDA + 6), kDriverBank);
    EXPECT_EQ(m.read(kFadeMode), 0);
    EXPECT_EQ(m.read(kMaster), 0x77);
    m.tick();
    EXPECT_EQ(m.bytes(kActive, 8), Bytes({0, 0, 0, 8, 0, 0, 0, 0}));
    EXPECT_EQ(m.read(kWait + 3), 2);
}

// F5 silences every channel and pauses: the ticks between do nothing, the
// channels stay held, and after F6 each goes on where it stood.
TEST(SoundControl, PauseAndResume) {
    Driver m;
    m.hold(0, 1, kHeld, 0);
    m.hold(1, 1, kHeld, 2);
    m.write(kEnvState, {0, 0, 0, 0});
    m.mark_registers();
    m.request(0xF5);
    EXPECT_EQ(m.read(kPaused), 1);
    EXPECT_EQ(m.read(kMaster), 0x77);
    EXPECT_EQ(m.apu().nr12, 0x08);
    EXPECT_EQ(m.apu().nr22, 0x08);
    EXPECT_EQ(m.apu().nr42, 0x08);
    m.tick();
    m.tick();
    EXPECT_EQ(m.bytes(kActive, 2), Bytes({1, 1}));
    EXPECT_EQ(m.bytes(kWait, 2), Bytes({0, 2}));
    EXPECT_EQ(m.pointer(0), kHeld);
    m.request(0xF6);
    EXPECT_EQ(m.read(kPaused), 0);
    m.tick();
    EXPECT_EQ(m.bytes(kWait, 2), Bytes({4, 1}));
    EXPECT_EQ(m.pointer(0), kHeld + 2);
}

// A tick with no channel held writes NR50 and no other register; without a
// fade mode the fade counter stands, and a music-off state other than 1
// stays as it is. BC, DE and HL come back.
TEST(SoundControl, IdleTick) {
    for (uint8_t music_off : {0, 2}) {
        Driver m;
        m.write(kMaster, {0x31});
        m.write(kFadeCounter, {6, 0, 7});
        m.write(kMusicOff, {music_off});
        m.mark_registers();
        m.tick();
        Bytes want(20, 0x5A);
        want[k50] = 0x31;
        EXPECT_EQ(m.nr(), want);
        EXPECT_EQ(m.read(kFadeCounter), 6);
        EXPECT_EQ(m.read(kMusicOff), music_off);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0x5678);
        EXPECT_EQ(m.hl(), 0x9ABC);
    }
}

// The timer's sound tick drives the slots: the pending option first, then
// the queued requests in order, then one tick, in which the new effect
// reads its first step and the music-off state that option 0 set moves on;
// the interrupted code's bank comes back.
TEST(SoundControl, ThroughTheSoundTick) {
    Driver m;
    m.sound(0x4D, 0x5505, {{2, 12, kHeld}});
    m.sound(0x4E, 0x5510, {{2, 11, kLong}, {7, 2, kLong}});
    m.hold(0, 1, kHeld, 6);
    m.write(0xC0A4, {0x4D, 0x4E});
    m.write(0xFFB2, {0xA4, 0xA6, 0x80, 0x00, 0x05}); // read, write, option 0, irq_status, divider
    m.map_game_bank(0x06);
    m.regs(0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE);
    gbx::Result r = m.call(0x0050);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.read(kOption), 0);
    EXPECT_EQ(m.read(kMusicOff), 2);
    EXPECT_EQ(m.bytes(kActive, 8), Bytes({1, 0, 12, 0, 0, 0, 0, 2}));
    EXPECT_EQ(m.pointer(2), kHeld + 2);
    EXPECT_EQ(m.pointer(7), kLong + 2);
    EXPECT_EQ(m.bytes(kWait, 8), Bytes({5, 0, 4, 0, 0, 0, 0, 0xFF}));
    EXPECT_EQ(m.read(0xFFB2), 0xA6);
    EXPECT_EQ(m.mapped_bank(), 0x06);
    EXPECT_EQ(m.bc(), 0x3456);
    EXPECT_EQ(m.hl(), 0xBCDE);
}

} // namespace
