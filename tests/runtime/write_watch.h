// A machine held against its own memories of the step before: each byte a
// tracked memory changed in a step must lie inside its write span.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "lcd/ppu.h"
#include "runtime/gb_context.h"
#include "runtime/run_loop.h"
#include "runtime/time_base.h"

struct WatchedMemory {
    const char* name;
    GBWriteSpanKind kind;
    uint8_t* data;
    size_t size;
    size_t scale; // bytes to one offset of the span
};

inline std::vector<WatchedMemory> watched_memories(GBContext* c) {
    GBPpu* p = c->ppu;
    return {
        {"WRAM", GB_WRITE_WRAM, c->wram, 32768, 1},
        {"VRAM", GB_WRITE_VRAM, c->vram, 16384, 1},
        {"ERAM", GB_WRITE_ERAM, c->eram, (size_t)c->eram_size, 1},
        {"shades", GB_WRITE_PIXELS, p->framebuffer, sizeof p->framebuffer, 1},
        {"colours", GB_WRITE_PIXELS, reinterpret_cast<uint8_t*>(p->color_framebuffer), sizeof p->color_framebuffer, 2},
        {"ARGB", GB_WRITE_RGB, reinterpret_cast<uint8_t*>(p->rgb_framebuffer), sizeof p->rgb_framebuffer, 4},
    };
}

// One machine stepped as the runner steps each side, every memory held
// against its copy from the step before.
struct WriteWatch {
    GBContext* ctx;
    std::vector<WatchedMemory> memories;
    std::vector<std::vector<uint8_t>> before;
    std::vector<uint64_t> changed; // bytes seen changing, by memory
    uint64_t frames = 0;

    explicit WriteWatch(GBContext* c) : ctx(c), memories(watched_memories(c)), changed(memories.size()) {
        for (const WatchedMemory& m : memories) before.emplace_back(m.data, m.data + m.size);
        ctx->write_spans_on = 1;
    }
    ~WriteWatch() { ctx->write_spans_on = 0; }

    // False at the first byte changed outside its span. `between` runs
    // before each step, as the runner's input does.
    template <class Between = void (*)()> bool run(uint64_t steps, int use_interpreter, Between between = [] {}) {
        for (uint64_t n = 1; n <= steps; n++) {
            between();
            zorv_clear_write_spans(ctx);
            gb_debug_step(ctx, use_interpreter);
            gb_sync(ctx);
            zorv_audio_sync(ctx);
            if (ctx->frame_done) {
                gb_reset_frame(ctx);
                frames++;
            }
            for (size_t k = 0; k < memories.size(); k++) {
                const WatchedMemory& m = memories[k];
                uint8_t* old = before[k].data();
                if (std::memcmp(m.data, old, m.size) == 0) continue;
                const GBWriteSpan span = ctx->write_spans[m.kind];
                for (size_t i = 0; i < m.size; i++) {
                    if (m.data[i] == old[i]) continue;
                    changed[k]++;
                    if (i / m.scale < span.first || i / m.scale >= span.end) {
                        ADD_FAILURE() << m.name << " byte 0x" << std::hex << i << " changed outside its span ["
                                      << span.first << ", " << span.end << ") at step " << std::dec << n
                                      << ", pc " << std::hex << ctx->pc;
                        return false;
                    }
                }
                std::memcpy(old, m.data, m.size);
            }
        }
        return true;
    }

    uint64_t changed_in(const char* name) const {
        for (size_t k = 0; k < memories.size(); k++)
            if (!std::strcmp(memories[k].name, name)) return changed[k];
        return 0;
    }
};
