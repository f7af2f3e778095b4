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
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/savestate.h"
#include "tests/runtime/machine.h"
#include "tests/runtime/write_watch.h"

namespace {

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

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
        WriteWatch w(m.ctx);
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
