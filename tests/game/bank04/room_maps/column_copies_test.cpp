// The VBlank column copies: each of the 32 copies writes its column of the
// map at 9800 and nothing else; a column's two jobs in one VBlank through
// the handler, which gives VBK, SVBK and the ROM bank back; and the job
// after a copy running with bank 4 and the copy's VBK.
#include "room_maps.h"

#include "runtime/dispatch.h"
#include "runtime/gb_context.h"

namespace {

using rm::Machine;

using Bytes = std::vector<uint8_t>;

Bytes column(uint8_t base) {
    Bytes b(32);
    for (int i = 0; i < 32; i++) b[i] = uint8_t(base + 3 * i);
    return b;
}

// The entry of the copy for column k, as the home bank's table gives it.
uint16_t copy_of(const Machine& m, int k) {
    const uint16_t table = m.address("bg_column_routine_table");
    return uint16_t(m.read(uint16_t(table + 2 * k)) | m.read(uint16_t(table + 2 * k + 1)) << 8);
}

// Every column through the job loop, one job each: only that column of the
// chosen VRAM bank changes, top row first, and the loop ends with the queue.
TEST(ColumnCopies, EveryColumnWritesItsColumnOnly) {
    for (int k = 0; k < 32; k++) {
        for (uint8_t bank : {0, 1}) {
            SCOPED_TRACE(k);
            Machine m;
            m.write(0xFF40, {0x11}); // LCD off: VRAM takes every write
            m.ram(0xCD40, column(0x10));
            m.ram(0xCD60, column(0x80));
            const uint16_t copy = copy_of(m, k);
            EXPECT_EQ(copy, 0x4000 + 0x2E * k);
            const uint8_t source = bank ? 0x60 : 0x40;
            // A call job after it: the copy goes on at the next record.
            const uint16_t probe = m.address("test_call_job");
            m.ram(0xC400, {0x12, bank, source, uint8_t(copy), uint8_t(copy >> 8), 0x1A, uint8_t(probe), uint8_t(probe >> 8)});
            m.write(0xFFA3, {0x08});
            m.write(0xFF4F, {uint8_t(bank ^ 1)});
            m.map_rom_bank(4);
            ASSERT_TRUE(m.run(0x0A4D));
            const Bytes want = column(bank ? 0x80 : 0x10);
            for (uint8_t vbank : {0, 1}) {
                const Bytes got = m.vram(vbank, 0x8000, 0x2000);
                for (int a = 0; a < 0x2000; a++) {
                    const int offset = a - 0x1800;
                    const bool in_column = vbank == bank && offset >= 0 && offset < 0x400 && (offset & 0x1F) == k;
                    ASSERT_EQ(got[a], in_column ? want[offset >> 5] : 0) << std::hex << 0x8000 + a << " bank " << int(vbank);
                }
            }
            EXPECT_EQ(m.read(0xFFA3), 0) << "the queue is empty";
            EXPECT_EQ(m.io(0xFF4F) & 1, bank) << "VBK as the record set it";
            ASSERT_EQ(m.calls_of("test_call_job").size(), 1u) << "the next job";
            EXPECT_EQ(m.calls_of("test_call_job")[0].rom_bank, 4);
        }
    }
}

// Both jobs of column 31 (attributes first, as they are posted) and of
// column 0, then a call job, in the VBlank after a finished frame.
TEST(ColumnCopies, ColumnJobsInTheVblank) {
    Machine m;
    m.write(0xFF40, {0x11});
    m.write(0xC49D, {0xFF});    // a finished frame
    m.write(0xFF97, {6});       // the game's bank
    m.map_rom_bank(2);
    m.write(0xFF4F, {1});
    m.map_wram_bank(5);
    m.ram(0xCD40, column(0x10));
    m.ram(0xCD60, column(0x80));
    const uint16_t c31 = copy_of(m, 31), c0 = copy_of(m, 0), probe = m.address("test_call_job");
    m.ram(0xC400, {0x12, 0x01, 0x60, uint8_t(c31), uint8_t(c31 >> 8), 0x12, 0x00, 0x40, uint8_t(c31),
                   uint8_t(c31 >> 8), 0x12, 0x00, 0x40, uint8_t(c0), uint8_t(c0 >> 8), 0x1A, uint8_t(probe),
                   uint8_t(probe >> 8)});
    m.write(0xFFA3, {18});
    m.write(0xFF80, std::vector<uint8_t>(GB_CANONICAL_OAM_DMA_ROUTINE,
                                         GB_CANONICAL_OAM_DMA_ROUTINE + sizeof GB_CANONICAL_OAM_DMA_ROUTINE));
    ASSERT_TRUE(m.run(0x0040));
    const Bytes tiles = column(0x10), attributes = column(0x80);
    for (int row = 0; row < 32; row++) {
        EXPECT_EQ(m.vram(1, uint16_t(0x981F + 0x20 * row), 1)[0], attributes[row]) << row;
        EXPECT_EQ(m.vram(0, uint16_t(0x981F + 0x20 * row), 1)[0], tiles[row]) << row;
        EXPECT_EQ(m.vram(0, uint16_t(0x9800 + 0x20 * row), 1)[0], tiles[row]) << row;
        EXPECT_EQ(m.vram(1, uint16_t(0x9800 + 0x20 * row), 1)[0], 0) << row;
    }
    EXPECT_EQ(m.vram(0, 0x9C00, 0x400), Bytes(0x400, 0)) << "the map at 9C00 is never written";
    const gbx::Call job = m.calls_of("test_call_job").at(0);
    EXPECT_EQ(job.rom_bank, 4) << "the bank the column jobs left";
    EXPECT_EQ(job.shadow, 6);
    EXPECT_EQ(job.vram_bank, 0) << "VBK as the last copy left it";
    EXPECT_EQ(m.read(0xFFA3), 0);
    EXPECT_EQ(m.io(0xFF4F) & 1, 1) << "VBK back";
    EXPECT_EQ(m.wram_bank(), 5) << "SVBK back";
    EXPECT_EQ(m.mapped_bank(), 6) << "the game's bank back";
}

} // namespace
