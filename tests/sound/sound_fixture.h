// A hand-built machine around one sound unit: the context record is plain, so
// the unit can be driven without the runtime's creation and time base.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/gb_context.h"
#include "sound/apu.h"

struct SoundMachine;
// Which machine a context belongs to, for the sample callback.
inline std::map<const GBContext*, SoundMachine*> g_sound_machines;

struct SoundMachine {
    std::unique_ptr<GBContext> ctx = std::make_unique<GBContext>();
    std::vector<std::pair<int16_t, int16_t>> samples;
    std::vector<uint32_t> sample_cycles; // the cycle each sample fell on
    uint16_t div = 0;

    SoundMachine() {
        ctx->apu = gb_audio_create();
        gb_audio_reset(ctx->apu);
        g_sound_machines[ctx.get()] = this;
        ctx->callbacks.audio_sample = [](GBContext* c, int16_t l, int16_t r) {
            SoundMachine* m = g_sound_machines.at(c);
            m->samples.emplace_back(l, r);
            m->sample_cycles.push_back(c->audio_clock);
        };
    }
    ~SoundMachine() {
        g_sound_machines.erase(ctx.get());
        gb_audio_destroy(ctx->apu);
    }
    SoundMachine(const SoundMachine&) = delete;
    SoundMachine& operator=(const SoundMachine&) = delete;

    GBApu* apu() { return ctx->apu; }
    void write(uint16_t address, uint8_t value) { gb_audio_write(ctx.get(), address, value); }
    uint8_t read(uint16_t address) { return gb_audio_read(ctx.get(), address); }

    // Eager stepping in `chunk`-cycle ticks at normal speed, DIV running along.
    void run(uint32_t cycles, uint32_t chunk = 4) {
        while (cycles) {
            uint32_t n = cycles < chunk ? cycles : chunk;
            gb_audio_step_timed(ctx.get(), div, n, false, 0);
            div = uint16_t(div + n);
            ctx->cycles += n;
            cycles -= n;
        }
    }
};
