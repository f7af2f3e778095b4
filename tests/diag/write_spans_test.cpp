// The write spans the differential comparison reads instead of whole
// memories: after every step, each byte a tracked memory changed lies inside
// its span, whatever wrote it (the CPU, either DMA, the LCD unit), on a
// program that writes every memory every way, on a game's frame and on
// translated code; and what rewrites memories wholesale marks them whole.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "diag_special_xlat.h"
#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/run_loop.h"
#include "runtime/savestate.h"
#include "runtime/time_base.h"
#include "tests/runtime/machine.h"

namespace {

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Memory {
    const char* name;
    GBWriteSpanKind kind;
    uint8_t* data;
    size_t size;
    size_t scale; // bytes to one offset of the span
};

std::vector<Memory> memories_of(GBContext* c) {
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
struct Watch {
    GBContext* ctx;
    std::vector<Memory> memories;
    std::vector<std::vector<uint8_t>> before;
    std::vector<uint64_t> changed; // bytes seen changing, by memory

    explicit Watch(GBContext* c) : ctx(c), memories(memories_of(c)), changed(memories.size()) {
        for (const Memory& m : memories) before.emplace_back(m.data, m.data + m.size);
        ctx->write_spans_on = 1;
    }
    ~Watch() { ctx->write_spans_on = 0; }

    // False at the first byte changed outside its span.
    bool run(uint64_t steps, int use_interpreter) {
        for (uint64_t n = 1; n <= steps; n++) {
            zorv_clear_write_spans(ctx);
            gb_debug_step(ctx, use_interpreter);
            gb_sync(ctx);
            zorv_audio_sync(ctx);
            if (ctx->frame_done) gb_reset_frame(ctx);
            for (size_t k = 0; k < memories.size(); k++) {
                const Memory& m = memories[k];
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

struct RomMachine {
    std::vector<uint8_t> rom;
    GBContext* ctx = nullptr;
    RomMachine(const std::string& path, uint32_t model) : rom(read_file(path)) {
        GBConfig config = Quenvale__USA__default_config();
        config.model = model;
        config.cgb_compatibility_mode = 0;
        config.audio_enabled = 1;
        ctx = gb_context_create(&config);
        gb_context_load_rom(ctx, rom.data(), rom.size());
        ctx->mbc_type = rom.at(0x147);
        gb_context_reset(ctx, true);
    }
    ~RomMachine() { gb_context_destroy(ctx); }
};

TEST(WriteSpans, EveryChangedByteLiesInItsSpan) {
    struct Case {
        const char* why;
        std::string rom;
        uint32_t model;
        bool translated;
        uint64_t steps;
        std::vector<const char*> written; // memories the run must change
    } cases[] = {
        {"every memory every way, CGB", DIAG_WRITERS_ROM, 1, false, 120000,
         {"WRAM", "VRAM", "ERAM", "shades", "colours", "ARGB"}},
        {"a game's frame, CGB in double speed", DIAG_FRAME_ROM, 1, false, 100000, {"WRAM", "shades", "colours"}},
        {"a game's frame, DMG", DIAG_FRAME_ROM, 0, false, 60000, {"WRAM", "shades", "colours", "ARGB"}},
        {"translated code", QUENVALE_TESTROM_DIR "/blargg/cpu_instrs/individual/01-special.gb", 1, true, 60000,
         {"WRAM", "VRAM"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.why);
        RomMachine m(t.rom, t.model);
        ASSERT_GT(m.rom.size(), 0x150u) << t.rom;
        if (t.translated) m.ctx->dispatch = &diag_special_dispatch_table;
        Watch w(m.ctx);
        EXPECT_TRUE(w.run(t.steps, t.translated ? 0 : 1));
        for (const char* name : t.written) EXPECT_GT(w.changed_in(name), 0u) << name;
    }
}

TEST(WriteSpans, WholesaleChangesMarkEverything) {
    // A reset and a loaded state rewrite memories without the paths that
    // note writes: every span becomes the whole memory.
    Machine m({.type = 0x03, .size = 0x8000, .ram_code = 0x02}, 1);
    GBContext* c = m.ctx;
    c->write_spans_on = 1;
    auto all_whole = [&] {
        for (const GBWriteSpan& s : c->write_spans)
            if (s.first != 0 || s.end != UINT32_MAX) return false;
        return true;
    };
    zorv_clear_write_spans(c);
    EXPECT_FALSE(all_whole());
    gb_context_reset(c, true);
    EXPECT_TRUE(all_whole());

    const std::string path = testing::TempDir() + "write_spans_state.bin";
    ASSERT_TRUE(gb_context_save_state_file(c, path.c_str()));
    zorv_clear_write_spans(c);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(gb_context_load_state_file(c, path.c_str()));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(all_whole());
    std::remove(path.c_str());

    // Off, a write notes nothing; on, it widens only its own memory's span.
    zorv_clear_write_spans(c);
    c->write_spans_on = 0;
    gb_write8(c, 0xC010, 1);
    EXPECT_EQ(c->write_spans[GB_WRITE_WRAM].end, 0u);
    c->write_spans_on = 1;
    gb_write8(c, 0xC010, 1);
    gb_write8(c, 0xC004, 1);
    EXPECT_EQ(c->write_spans[GB_WRITE_WRAM].first, 0x004u);
    EXPECT_EQ(c->write_spans[GB_WRITE_WRAM].end, 0x011u);
    EXPECT_EQ(c->write_spans[GB_WRITE_VRAM].end, 0u);
    c->write_spans_on = 0;
}

} // namespace
