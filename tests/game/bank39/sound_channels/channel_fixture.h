// A sound driver with its channel engine, initialised, whose channels play
// sequences a scenario places in bank 0x3A.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "sound/apu.h"
#include "tests/game/fixture/game_fixture.h"
#include "bank39_image.h"

namespace channels {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kStack = 0xDFF0;
constexpr uint8_t kDataBank = 0x3A;
constexpr uint16_t kIndex = 0xC01A, kNoiseTrigger = 0xC01C, kNote = 0xC01D, kEnvelopeByte = 0xC01E,
                   kOutputPeriod = 0xC01F, kWaveIndex = 0xC021, kOption = 0xC022, kMusicOff = 0xC023;
constexpr uint16_t kWaveLevel = 0xC025, kWaveRest = 0xC02D, kFineTune = 0xC033, kFlags = 0xC039,
                   kSlide = 0xC03F, kVibratoOn = 0xC045, kVibrato = 0xC04B, kVibratoCounter = 0xC051,
                   kTimbre = 0xC057, kEnvelopeState = 0xC05D, kAttackTimer = 0xC061, kAttack = 0xC065,
                   kDecay = 0xC069, kActive = 0xC06D, kWait = 0xC075, kVolume = 0xC07D;
constexpr uint16_t kChannelBank = 0xFFDA, kPointer = 0xFFE2, kPeriod = 0xFFF2;

class Driver : public gbx::Machine {
public:
    explicit Driver(bool sound_unit = true) : gbx::Machine(gbx_test_image()) {
        if (!sound_unit) set([](GBContext* c) {
            gb_audio_destroy(c->apu);
            c->apu = nullptr;
        });
        // The far read runs from RAM, partly interpreted.
        for (uint16_t bank : {0, 1}) allow_fallback(bank, 0xC000, 0xC013);
        sp(kStack);
        map_game_bank(0x39);
        regs(0x39, 0, 0, 0, 0, 0, 0);
        gbx::Result r = call(address("func_39_4015"));
        EXPECT_TRUE(r.ok) << r.failure;
    }

    uint8_t byte(uint16_t address) const { return read(address); }
    uint8_t at(uint16_t array, int ch) const { return read(uint16_t(array + ch)); }
    void set_at(uint16_t array, int ch, uint8_t v) { write(uint16_t(array + ch), {v}); }
    uint16_t period(int ch) const { return word(uint16_t(kPeriod + 2 * ch)); }
    uint16_t output_period() const { return word(kOutputPeriod); }
    uint16_t pointer(int ch) const { return word(uint16_t(kPointer + 2 * ch)); }
    GBApu* apu() const { return translated()->apu; }

    // The channel holds a sequence at `address` of the data bank, as a sound
    // start leaves it.
    void start(int ch, uint16_t address, const Bytes& sequence, uint8_t priority = 1) {
        put_rom(kDataBank, address, sequence);
        start(ch, address, priority);
    }
    // The same with the sequence the image holds there.
    void start(int ch, uint16_t address, uint8_t priority) {
        set_at(kActive, ch, priority);
        set_at(kVolume, ch, 8);
        set_at(kWait, ch, 0);
        if (ch < 6) {
            for (uint16_t a : {kVibrato, kSlide, kFineTune, kFlags}) set_at(a, ch, 0);
        }
        if (ch < 4) {
            for (uint16_t a : {kAttack, kDecay, kTimbre}) set_at(a, ch, 0);
        }
        write(uint16_t(kChannelBank + ch), {kDataBank});
        write(uint16_t(kPointer + 2 * ch), {uint8_t(address), uint8_t(address >> 8)});
    }
    // One sound tick of the driver.
    void tick() {
        sp(kStack);
        map_game_bank(0x39);
        gbx::Result r = call(address("func_39_4127"));
        ASSERT_TRUE(r.ok) << r.failure;
    }
    void ticks(int n) {
        for (int i = 0; i < n; i++) {
            tick();
            if (testing::Test::HasFatalFailure()) return;
        }
    }
    // One routine of the engine for channel `ch`.
    gbx::Result run(const std::string& entry, int ch) {
        write(kIndex, {uint8_t(ch)});
        sp(kStack);
        map_game_bank(0x39);
        gbx::Result r = call(address(entry));
        EXPECT_TRUE(r.ok) << r.failure;
        return r;
    }
    // Past the bus, in every copy: a sound register's stored byte, to see
    // whether the driver wrote it.
    void poison(uint8_t GBApu::*reg, uint8_t v) {
        set([&](GBContext* c) { c->apu->*reg = v; });
    }
    void option(uint8_t v) { write(kOption, {v}); }
};

} // namespace channels
