#include <gtest/gtest.h>

#include "machine_util.h"
#include "runtime/bus.h"
#include "runtime/data_mod.h"
#include "runtime/sha256.h"
#include "runtime/time_base.h"
#include "test_util.h"

using namespace persist_test;

namespace {

void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; i++) v.push_back(uint8_t(x >> (8 * i)));
}

// One entry replacing `length` bytes at `offset` with 0xE0, 0xE1, ...
std::vector<uint8_t> one_entry_mod(const std::vector<uint8_t>& rom, uint32_t offset, uint32_t length) {
    std::vector<uint8_t> f = {'G', 'B', 'D', 'M', 'O', 'D', '1', 0};
    put32(f, 1);
    put32(f, 92);
    put32(f, uint32_t(rom.size()));
    put32(f, 0);
    uint8_t digest[32];
    zorv_sha256(rom.data(), rom.size(), digest);
    f.insert(f.end(), digest, digest + 32);
    f.insert(f.end(), 32, 0);
    put32(f, 1);
    put32(f, offset);
    put32(f, length);
    f.insert(f.end(), rom.begin() + offset, rom.begin() + offset + length);
    for (uint32_t i = 0; i < length; i++) f.push_back(uint8_t(0xE0 + i));
    return f;
}

// The game sees the replaced bytes on every path that reads ROM: the bus,
// OAM DMA and HDMA, but only in the bank that holds them.
TEST(DataModBus, ReplacementSeenByBusAndBothDmas) {
    ScratchDir dir;
    auto rom = cartridge_rom(0x19, 0x00, "QUENTEST", 0x20000); // MBC5, eight banks
    GBConfig cfg = Quenvale__USA__default_config();
    cfg.audio_enabled = 0;
    testing::internal::CaptureStdout();
    GBContext* ctx = make_machine(rom, nullptr, false, &cfg);
    testing::internal::GetCapturedStdout();
    write_file(dir.file("m.gbdmod"), one_entry_mod(rom, 0x14000, 16));
    ASSERT_EQ(zorv_data_mod_load_file(ctx, dir.file("m.gbdmod").c_str()), GB_DATA_MOD_OK);

    zorv_write8_impl(ctx, 0x2000, 5, false);
    EXPECT_EQ(zorv_read8_impl(ctx, 0x4000, false), 0xE0);
    EXPECT_EQ(zorv_read8_impl(ctx, 0x400F, false), 0xEF);
    EXPECT_EQ(zorv_read8_impl(ctx, 0x4010, false), rom[0x14010]);
    zorv_write8_impl(ctx, 0x2000, 6, false);
    EXPECT_EQ(zorv_read8_impl(ctx, 0x4000, false), rom[0x18000]);

    zorv_write8_impl(ctx, 0x2000, 5, false);
    zorv_write8_impl(ctx, 0xFF46, 0x40, false); // OAM DMA from 0x4000
    gb_tick(ctx, 700);
    EXPECT_EQ(ctx->oam[0], 0xE0);
    EXPECT_EQ(ctx->oam[15], 0xEF);
    EXPECT_EQ(ctx->oam[16], rom[0x14010]);

    // General-purpose HDMA of one block from 0x4000 to VRAM 0x8000.
    zorv_write8_impl(ctx, 0xFF51, 0x40, false);
    zorv_write8_impl(ctx, 0xFF52, 0x00, false);
    zorv_write8_impl(ctx, 0xFF53, 0x00, false);
    zorv_write8_impl(ctx, 0xFF54, 0x00, false);
    zorv_write8_impl(ctx, 0xFF55, 0x00, false);
    EXPECT_EQ(ctx->vram[ctx->vram_bank * 8192 + 0], 0xE0);
    EXPECT_EQ(ctx->vram[ctx->vram_bank * 8192 + 15], 0xEF);

    // Loading another ROM drops the data-mod.
    gb_context_load_rom(ctx, rom.data(), rom.size());
    EXPECT_EQ(ctx->data_mod, nullptr);
    gb_context_destroy(ctx);
}

} // namespace
