// Machine context: post-boot state, configuration, titles, save names,
// callbacks and destruction.
#include <gtest/gtest.h>

#include <string>

#include "machine.h"
#include "runtime/run_loop.h"

namespace {

// Header bytes that go in, and the registers expected out of the boot state.
struct PostBootCase {
    const char* why;
    uint32_t model;
    bool compat;
    uint8_t licensee;   // header byte 0x14B
    uint8_t title_sum;  // sum of the title bytes 0x134-0x143
    const char* new_licensee;
    uint8_t a, f, b, c, d, e, h, l;
    // The whole 16-bit divider. The DIV register is its upper byte, so 0xABCC shows as 0xAB.
    uint16_t div;
    uint8_t sc, dma_io, svbk_io;
};

// In compatibility mode B takes the title sum if the licensee byte is 0x01, or if it is 0x33 and
// the two characters are "01". Otherwise B is 0, as in the "02" row. HL depends on the resulting
// B: the values 0x43 and 0x58 give 0x991A, the others here 0x007C.
const PostBootCase kPostBoot[] = {
    {"DMG", 0, false, 0x01, 0x58, "01", 0x01, 0xB0, 0x00, 0x13, 0x00, 0xD8, 0x01, 0x4D, 0xABCC, 0x7E, 0xFF, 0x00},
    {"CGB mode", 1, false, 0x01, 0x58, "01", 0x11, 0x80, 0x00, 0x00, 0xFF, 0x56, 0x00, 0x0D, 0x0000, 0x7F, 0x00, 0xF8},
    {"compat, own cartridge, sum 0x58", 1, true, 0x01, 0x58, "00", 0x11, 0x80, 0x58, 0x00, 0x00, 0x08, 0x99, 0x1A,
     0x0000, 0x7F, 0x00, 0xF8},
    {"compat, own cartridge, sum 0x12", 1, true, 0x01, 0x12, "00", 0x11, 0x80, 0x12, 0x00, 0x00, 0x08, 0x00, 0x7C,
     0x0000, 0x7F, 0x00, 0xF8},
    {"compat, licensee 0x33 with 02", 1, true, 0x33, 0x58, "02", 0x11, 0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x7C,
     0x0000, 0x7F, 0x00, 0xF8},
    {"compat, licensee 0x33 with 01", 1, true, 0x33, 0x43, "01", 0x11, 0x80, 0x43, 0x00, 0x00, 0x08, 0x99, 0x1A,
     0x0000, 0x7F, 0x00, 0xF8},
};

TEST(Context, PostBootRegistersPerModel) {
    for (const auto& t : kPostBoot) {
        SCOPED_TRACE(t.why);
        Machine m({}, t.model, t.compat);
        m.rom[0x14B] = t.licensee;
        m.rom[0x144] = (uint8_t)t.new_licensee[0];
        m.rom[0x145] = (uint8_t)t.new_licensee[1];
        // With all sixteen bytes cleared, a single byte can carry the wanted sum. The licensee
        // characters at 0x144 lie just outside the range and don't add to it.
        for (int i = 0x134; i <= 0x143; i++) m.rom[i] = 0;
        m.rom[0x134] = t.title_sum;
        // Must follow the header changes, because the start values are worked out from the loaded
        // image.
        m.load();
        GBContext* c = m.ctx;
        EXPECT_EQ(c->a, t.a);
        EXPECT_EQ(c->f, t.f);
        EXPECT_EQ(c->b, t.b);
        EXPECT_EQ(c->c, t.c);
        EXPECT_EQ(c->d, t.d);
        EXPECT_EQ(c->e, t.e);
        EXPECT_EQ(c->h, t.h);
        EXPECT_EQ(c->l, t.l);
        // The flags are also kept unpacked, one field each, and have to agree with F: 0xB0 means
        // Z, H and C set, 0x80 just Z.
        EXPECT_EQ(c->f_z, 1);
        EXPECT_EQ(c->f_n, 0);
        EXPECT_EQ(c->f_h, (t.f >> 5) & 1);
        EXPECT_EQ(c->f_c, (t.f >> 4) & 1);
        EXPECT_EQ(c->sp, 0xFFFE);
        EXPECT_EQ(c->pc, 0x0100);
        EXPECT_EQ(c->div_counter, t.div);
        EXPECT_EQ(c->io[GB_IO_DIV], t.div >> 8);
        EXPECT_EQ(c->io[GB_IO_SC], t.sc);
        EXPECT_EQ(c->io[GB_IO_DMA], t.dma_io);
        EXPECT_EQ(c->io[GB_IO_SVBK], t.svbk_io);
        EXPECT_EQ(c->io[GB_IO_IF], 0xE1);
        EXPECT_EQ(c->io[GB_IO_TAC], 0xF8);
        EXPECT_EQ(c->io[0x26], 0xF1);
        EXPECT_EQ(c->io[GB_IO_IE], 0x00);
        EXPECT_EQ(c->wram_bank, 1);
        EXPECT_EQ(c->rom_bank, 1);
        EXPECT_EQ(c->last_joypad, 0xFF);
    }
}

TEST(Context, NullConfigurationIsAnAudibleLinkedDmg) {
    // A null configuration stands for a complete set of defaults, and the machine comes up in the
    // DMG boot state before any image is loaded.
    GBContext* c = gb_context_create(nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->config.model, 0u);
    EXPECT_EQ(c->config.audio_enabled, 1);
    EXPECT_EQ(c->config.serial_link_enabled, 1);
    EXPECT_EQ(c->config.config_reserved_100, 100u);
    EXPECT_NE(c->apu, nullptr);
    EXPECT_EQ(c->a, 0x01);
    EXPECT_EQ(c->div_counter, 0xABCC);
    EXPECT_EQ(c->io[GB_IO_SC], 0x7E);
    EXPECT_EQ(c->io[GB_IO_DMA], 0xFF);
    EXPECT_TRUE(c->rtc.active);
    gb_context_destroy(c);
    // Destroying a null context must be accepted.
    gb_context_destroy(nullptr);
}

TEST(Context, CompatibilityModeNeedsTheCgbModel) {
    GBConfig config = Quenvale__USA__default_config();
    // The flag makes no sense on model 0, so creation clears it in the context's own configuration
    // and does not fail.
    config.model = 0;
    config.cgb_compatibility_mode = 1;
    GBContext* c = gb_context_create(&config);
    EXPECT_EQ(c->config.cgb_compatibility_mode, 0);
    gb_context_destroy(c);
}

TEST(Context, DefaultConfiguration) {
    GBConfig c = Quenvale__USA__default_config();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&c);
    EXPECT_EQ(c.model, 1u);
    EXPECT_EQ(c.cartridge_cgb_supported, 1);
    EXPECT_EQ(c.cartridge_cgb_only, 1);
    EXPECT_EQ(c.audio_enabled, 1);
    EXPECT_EQ(c.serial_link_enabled, 1);
    EXPECT_EQ(c.config_reserved_100, 100u);
    // Counting bytes catches a default that nobody listed above. All six values fit in one byte,
    // so each adds exactly one, and a new default other than zero has to be added here too.
    int nonzero = 0;
    for (size_t i = 0; i < sizeof c; i++) nonzero += bytes[i] != 0;
    EXPECT_EQ(nonzero, 6); // model, two cartridge flags, audio, serial, the 100
}

TEST(Context, RomTitle) {
    struct Case {
        const char* why;
        std::vector<uint8_t> title;
        // The title field ends at 0x143, so an image of 0x143 bytes lacks its last byte and must
        // yield the fallback name, even though 'A' and 'B' are there.
        size_t rom_size;
        const char* expected;
    } cases[] = {
        {"sixteen printable", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'}, 0x8000,
         "ABCDEFGHIJKLMNOP"},
        {"stops at the CGB flag", {'Q', 'V', 0x80, 'X'}, 0x8000, "QV"},
        {"all NUL", {}, 0x8000, "UNKNOWN_GAME"},
        {"ROM shorter than 0x144", {'A', 'B'}, 0x143, "UNKNOWN_GAME"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Machine m;
        std::vector<uint8_t> rom(t.rom_size, 0);
        // The bound on rom.size() keeps the copy inside the shortened image.
        for (size_t i = 0; i < t.title.size() && 0x134 + i < rom.size(); i++) rom[0x134 + i] = t.title[i];
        m.rom = rom;
        m.load();
        // Sixteen characters and the terminator, the longest title possible.
        char out[17];
        gb_context_get_rom_title(m.ctx, out);
        EXPECT_STREQ(out, t.expected);
    }
}

TEST(Context, SaveIdentifier) {
    Machine m;
    const char title[] = "SAVEGAME";
    std::memcpy(m.rom.data() + 0x134, title, 8);
    m.load();
    // Longer than an id can be: 63 characters survive, which with the terminator fill the 64-byte
    // buffer.
    std::string long_id(100, 'x');
    gb_context_set_save_id(m.ctx, long_id.c_str());
    char out[64];
    gb_context_get_save_id(m.ctx, out);
    EXPECT_EQ(std::string(out), std::string(63, 'x'));
    gb_context_set_save_id(m.ctx, "");
    gb_context_get_save_id(m.ctx, out);
    EXPECT_STREQ(out, "SAVEGAME");
    EXPECT_FALSE(gb_save_id_differs_from_legacy_title(m.ctx, "SAVEGAME"));
    EXPECT_TRUE(gb_save_id_differs_from_legacy_title(m.ctx, "Quenvale__USA_"));
}

// Globals, because the callbacks are plain function pointers and can't capture a counter. Each
// test sets its counter to zero before use.
int g_battery_loads = 0, g_battery_saves = 0;
bool count_load(GBContext*, const char*, void*, uint64_t) {
    g_battery_loads++;
    // Reports that no saved data was found, so the RAM is not expected to have been filled.
    return false;
}
bool count_save(GBContext*, const char*, const void*, uint64_t) {
    g_battery_saves++;
    return true;
}

TEST(Context, InstallingCallbacksLoadsSavedDataOnce) {
    // Type 0x03 has a battery, without which there would be nothing to load.
    Machine m({0x03, 0x8000, 0x02});
    GBPlatformCallbacks cb{};
    cb.load_battery_ram = count_load;
    g_battery_loads = 0;
    gb_set_platform_callbacks(m.ctx, &cb);
    int after_first = g_battery_loads;
    // Just a lower bound, as one installation may ask for more than one item. What counts is that
    // a second installation asks for nothing further.
    EXPECT_GE(after_first, 1);
    gb_set_platform_callbacks(m.ctx, &cb);
    EXPECT_EQ(g_battery_loads, after_first);
    // Null is accepted on either side, as a table and as a context.
    gb_set_platform_callbacks(m.ctx, nullptr);
    gb_set_platform_callbacks(nullptr, &cb);
}

// Only battery-backed cartridges write their RAM back at destruction.
TEST(Context, DestructionSavesOnlyBatteryRam) {
    // Types 0x03 and 0x1B have RAM with a battery, 0x01 and 0x1A have none. The last row has a
    // battery, but its saved data was rejected, so nothing may be written over it.
    struct Case {
        uint8_t type;
        bool rejected;
        int saves;
    } cases[] = {{0x03, false, 1}, {0x01, false, 0}, {0x1B, false, 1}, {0x1A, false, 0}, {0x03, true, 0}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.type);
        // On the heap, so that the destruction can be placed between the two capture calls.
        auto* m = new Machine({t.type, 0x8000, 0x02});
        GBPlatformCallbacks cb{};
        cb.save_battery_ram = count_save;
        // Set directly and not through the installing function, which would start a load of its
        // own.
        m->ctx->callbacks = cb;
        m->ctx->persistence_rejected = t.rejected;
        g_battery_saves = 0;
        testing::internal::CaptureStderr();
        delete m;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_battery_saves, t.saves);
        // The suppressed save must be reported on stderr, and the other rows must not print that
        // message.
        EXPECT_EQ(err.find("suppressed") != std::string::npos, t.rejected);
    }
}

// An image too short for a header must not keep the previous cartridge's
// mapper, multicart wiring or RAM.
TEST(Context, ShortRomDropsThePreviousCartridge) {
    Machine m({0x03, 0x80000, 0x03});
    // Set by hand, since this image is no multicart and a flag that was already 0 would prove
    // nothing.
    m->mbc1_multicart = 1;
    ASSERT_EQ(m->eram_size, 32768u);
    // 256 bytes end before the header at 0x100, so no cartridge type or RAM size can be read from
    // it.
    std::vector<uint8_t> tiny(0x100, 0x00);
    tiny[0] = 0x5A;
    ASSERT_TRUE(gb_context_load_rom(m.ctx, tiny.data(), tiny.size()));
    EXPECT_EQ(m->mbc_type, 0);
    EXPECT_EQ(m->mbc1_multicart, 0);
    EXPECT_EQ(m->eram, nullptr);
    EXPECT_EQ(m->eram_size, 0u);
    // The reset must not bring back anything of the old cartridge either.
    gb_context_reset(m.ctx, true);
    gb_write8(m.ctx, 0x0000, 0x0A); // would enable RAM on the old MBC1
    EXPECT_EQ(gb_read8(m.ctx, 0x0000), 0x5A);
    EXPECT_EQ(gb_read8(m.ctx, 0x4000), 0x5A); // no whole bank: bank 0 everywhere
    EXPECT_EQ(gb_read8(m.ctx, 0x0200), 0xFF); // beyond the image
    EXPECT_EQ(gb_read8(m.ctx, 0xA000), 0xFF);
}

TEST(Context, ResetKeepsMemoriesAndClearsStatistics) {
    Machine m;
    m->wram[5] = 0x77;
    m->interpreter_entries = 9;
    m->completed_frames = 3;
    // The cycle count is the exception among the numbers set here: it runs on through a reset,
    // while the statistics return to zero.
    m->cycles = 1234;
    m->hotspots[0].used = 1;
    gb_context_reset(m.ctx, true);
    EXPECT_EQ(m->wram[5], 0x77);
    EXPECT_EQ(m->interpreter_entries, 0u);
    EXPECT_EQ(m->completed_frames, 0u);
    EXPECT_EQ(m->hotspots[0].used, 0);
    EXPECT_EQ(m->cycles, 1234u);
}

} // namespace
