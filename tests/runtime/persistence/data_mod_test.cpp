/*
 * Builds data-mod files byte by byte, loads them with `zorv_data_mod_load_file` and checks both
 * the returned status and what the context holds afterwards. `build` produces a file that matches
 * the given ROM. Failure cases either pass it bad entries or spoil the finished bytes, so that the
 * expected status can be traced to one rule. Fixture tests reuse one path and one context, so a
 * load may start with an earlier data-mod still active, and several checks rely on that. Reads
 * through `zorv_data_mod_read_rom` then show where replacements apply.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "runtime/data_mod.h"
#include "runtime/sha256.h"
#include "test_util.h"

using namespace persist_test;

namespace {

struct Entry {
    uint32_t offset;
    uint32_t length;
    uint8_t fill; // replacement bytes are fill, fill+1, ...
};

// Appends in little-endian order whatever the host uses: 92 becomes 5C 00 00 00.
void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; i++) v.push_back(uint8_t(x >> (8 * i)));
}

// A data-mod for `rom` whose expected bytes are the ROM's own.
std::vector<uint8_t> build(const std::vector<uint8_t>& rom, const std::vector<Entry>& entries) {
    // Resulting layout: magic at 0x00, version 0x08, header size 0x0C, ROM size 0x10 (low) and
    // 0x14 (high), SHA-256 of the ROM 0x18, 32 further bytes 0x38, entry count 0x58. Entries start
    // at 92, each holding offset, length, expected bytes and replacement bytes. The tests patch
    // these positions by number, so a change here must be carried over to them.
    std::vector<uint8_t> f = {'G', 'B', 'D', 'M', 'O', 'D', '1', 0};
    put32(f, 1);
    put32(f, 92);
    put32(f, uint32_t(rom.size()));
    // Widened first because shifting a 32-bit `size_t` by 32 would be undefined.
    put32(f, uint32_t(uint64_t(rom.size()) >> 32));
    uint8_t digest[32];
    zorv_sha256(rom.data(), rom.size(), digest);
    f.insert(f.end(), digest, digest + 32);
    for (int i = 0; i < 32; i++) f.push_back(uint8_t(0xC0 + i));
    put32(f, uint32_t(entries.size()));
    for (const Entry& e : entries) {
        put32(f, e.offset);
        put32(f, e.length);
        // Positions beyond the ROM get 0 instead of being read, so entries that run past the end
        // can be built as test input. The sum is 64-bit so that it cannot wrap back into range.
        for (uint32_t i = 0; i < e.length; i++) f.push_back(uint64_t(e.offset) + i < rom.size() ? rom[e.offset + i] : 0);
        for (uint32_t i = 0; i < e.length; i++) f.push_back(uint8_t(e.fill + i));
    }
    return f;
}

// Overwrites four bytes in place without growing the file, so `at + 3` must already exist.
void set32(std::vector<uint8_t>& f, size_t at, uint32_t x) {
    for (int i = 0; i < 4; i++) f[at + i] = uint8_t(x >> (8 * i));
}

// Members are initialised in declaration order, and `path` is made from `dir`, so `dir` has to
// stay above it.
class DataModTest : public ::testing::Test {
protected:
    ScratchDir dir;
    HandContext ctx{pattern_rom(0x20000)};
    std::string path = dir.file("mod.gbdmod");

    GBDataModStatus load(const std::vector<uint8_t>& file) {
        write_file(path, file);
        return zorv_data_mod_load_file(ctx.get(), path.c_str());
    }
    // Runs before the members are destroyed, while the context still exists; it is also reached
    // when the last load failed and nothing is active.
    void TearDown() override { zorv_data_mod_unload(ctx.get()); }
};

// The two accepted files come first, so the overlapping case runs with a data-mod still loaded and
// its null check also covers dropping that one.
TEST_F(DataModTest, HeaderAndEntryChecks) {
    const auto& rom = ctx.rom;
    const std::vector<Entry> one = {{0x100, 4, 0x50}};
    const struct {
        const char* why;
        std::function<std::vector<uint8_t>()> file;
        GBDataModStatus status;
    } cases[] = {
        {"adjacent entries", [&] { return build(rom, {{0x100, 4, 1}, {0x104, 2, 9}}); }, GB_DATA_MOD_OK},
        {"entry reaching the last ROM byte", [&] { return build(rom, {{0x1FFFE, 2, 1}}); }, GB_DATA_MOD_OK},
        {"overlapping entries", [&] { return build(rom, {{0x100, 4, 1}, {0x103, 2, 9}}); },
         GB_DATA_MOD_INVALID_ARTIFACT},
        {"descending entries", [&] { return build(rom, {{0x200, 4, 1}, {0x100, 2, 9}}); },
         GB_DATA_MOD_INVALID_ARTIFACT},
        {"91-byte header", [&] { auto f = build(rom, one); f.resize(91); return f; }, GB_DATA_MOD_INVALID_ARTIFACT},
        {"wrong magic", [&] { auto f = build(rom, one); f[6] = '2'; return f; }, GB_DATA_MOD_INVALID_ARTIFACT},
        {"version 2", [&] { auto f = build(rom, one); set32(f, 0x08, 2); return f; }, GB_DATA_MOD_ABI_MISMATCH},
        {"header size 96", [&] { auto f = build(rom, one); set32(f, 0x0C, 96); return f; },
         GB_DATA_MOD_INVALID_ARTIFACT},
        {"ROM size differs", [&] { auto f = build(rom, one); set32(f, 0x10, 0x20001); return f; },
         GB_DATA_MOD_ROM_MISMATCH},
        {"ROM size differs in the high word", [&] { auto f = build(rom, one); set32(f, 0x14, 1); return f; },
         GB_DATA_MOD_ROM_MISMATCH},
        {"same size, other ROM", [&] { auto other = rom; other[0x7777] ^= 1; return build(other, one); },
         GB_DATA_MOD_ROM_MISMATCH},
        {"no entries", [&] { auto f = build(rom, {}); return f; }, GB_DATA_MOD_INVALID_ARTIFACT},
        {"4,097 entries", [&] { auto f = build(rom, one); set32(f, 0x58, 4097); return f; },
         GB_DATA_MOD_INVALID_ARTIFACT},
        {"count above the entries present", [&] { auto f = build(rom, one); set32(f, 0x58, 4096); return f; },
         GB_DATA_MOD_INVALID_ARTIFACT},
        {"entry head cut short", [&] { auto f = build(rom, one); f.resize(92 + 5); return f; },
         GB_DATA_MOD_INVALID_ARTIFACT},
        {"length 0", [&] { return build(rom, {{0x100, 0, 1}}); }, GB_DATA_MOD_INVALID_ARTIFACT},
        {"offset at the ROM size", [&] { return build(rom, {{0x20000, 1, 1}}); }, GB_DATA_MOD_INVALID_ARTIFACT},
        {"one byte past the ROM", [&] { return build(rom, {{0x1FFFF, 2, 1}}); }, GB_DATA_MOD_INVALID_ARTIFACT},
        // A 32-bit sum would wrap to 0x7FFE and pass; the check is 64-bit and before any read.
        {"offset + length wraps 32 bits",
         [&] { auto f = build(rom, one); set32(f, 92, 0xFFFFFFFF); set32(f, 96, 0x7FFF); return f; },
         GB_DATA_MOD_INVALID_ARTIFACT},
        {"length 4 GiB - 1",
         [&] { auto f = build(rom, one); set32(f, 96, 0xFFFFFFFF); return f; }, GB_DATA_MOD_INVALID_ARTIFACT},
        {"replacement bytes cut short", [&] { auto f = build(rom, one); f.pop_back(); return f; },
         GB_DATA_MOD_INVALID_ARTIFACT},
        {"expected bytes differ", [&] { auto f = build(rom, one); f[92 + 8] ^= 0xFF; return f; },
         GB_DATA_MOD_SOURCE_MISMATCH},
        {"one trailing byte", [&] { auto f = build(rom, one); f.push_back(0); return f; },
         GB_DATA_MOD_INVALID_ARTIFACT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(c.file()), c.status) << c.why;
        // The pointer must agree with the status: set after success, null after any refusal.
        EXPECT_EQ(ctx->data_mod != nullptr, c.status == GB_DATA_MOD_OK) << c.why;
    }
}

// The ROM is 1.5 MiB, so both entries of the second file lie inside it and do not overlap. Only
// the sum of lengths is wrong: 0x100000 passes, 0x100001 does not.
TEST(DataModLimits, TotalLengthAboveOneMiB) {
    ScratchDir dir;
    HandContext ctx(pattern_rom(0x180000));
    std::string path = dir.file("big.gbdmod");
    write_file(path, build(ctx.rom, {{0, 0x100000, 0}}));
    EXPECT_EQ(zorv_data_mod_load_file(ctx.get(), path.c_str()), GB_DATA_MOD_OK);
    write_file(path, build(ctx.rom, {{0, 0x100000, 0}, {0x100000, 1, 0}}));
    EXPECT_EQ(zorv_data_mod_load_file(ctx.get(), path.c_str()), GB_DATA_MOD_INVALID_ARTIFACT);
    EXPECT_EQ(ctx->data_mod, nullptr);
}

TEST_F(DataModTest, FailureDropsTheActiveDataMod) {
    ASSERT_EQ(load(build(ctx.rom, {{0x100, 4, 1}})), GB_DATA_MOD_OK);
    EXPECT_EQ(zorv_data_mod_entry_count(ctx.get()), 1u);
    auto bad = build(ctx.rom, {{0x100, 4, 1}});
    // 92 + 8 skips the header and the entry's offset and length, landing on the first expected
    // byte. The header and ROM digest stay valid, so the refusal comes from the byte comparison.
    bad[92 + 8] ^= 1;
    EXPECT_EQ(load(bad), GB_DATA_MOD_SOURCE_MISMATCH);
    EXPECT_EQ(ctx->data_mod, nullptr);
    EXPECT_EQ(zorv_data_mod_entry_count(ctx.get()), 0u);
}

TEST_F(DataModTest, Arguments) {
    // No file has been written to `path` yet, so an attempt to open it would give an I/O error;
    // the argument has to be refused first.
    EXPECT_EQ(zorv_data_mod_load_file(nullptr, path.c_str()), GB_DATA_MOD_INVALID_ARGUMENT);
    EXPECT_EQ(zorv_data_mod_load_file(ctx.get(), nullptr), GB_DATA_MOD_INVALID_ARGUMENT);
    EXPECT_EQ(zorv_data_mod_load_file(ctx.get(), ""), GB_DATA_MOD_INVALID_ARGUMENT);
    EXPECT_EQ(zorv_data_mod_load_file(ctx.get(), dir.file("missing").c_str()), GB_DATA_MOD_IO_ERROR);
    // The file itself is valid for the fixture's ROM, which leaves the empty ROM as the reason for
    // refusal.
    HandContext no_rom({});
    write_file(path, build(ctx.rom, {{0x100, 4, 1}}));
    EXPECT_EQ(zorv_data_mod_load_file(no_rom.get(), path.c_str()), GB_DATA_MOD_INVALID_ARGUMENT);
    zorv_data_mod_unload(nullptr);
}

// The first two entries touch: 0x103 is the last byte of one (0xA0 + 3 = 0xA3) and 0x104 the first
// of the next (0xB0). Their outer neighbours 0x0FF and 0x106 must show the ROM. With `bypass` set,
// 0x100 gives the ROM byte despite its entry, and offsets from the ROM size upwards read 0xFF.
TEST_F(DataModTest, ReadsSeeReplacementsOnlyInsideEntries) {
    ASSERT_EQ(load(build(ctx.rom, {{0x100, 4, 0xA0}, {0x104, 2, 0xB0}, {0x14000, 1, 0xEE}})), GB_DATA_MOD_OK);
    EXPECT_EQ(zorv_data_mod_entry_count(ctx.get()), 3u);
    const auto& rom = ctx.rom;
    const struct {
        uint64_t offset;
        bool bypass;
        int expected;
    } cases[] = {
        {0x0FF, false, rom[0x0FF]}, {0x100, false, 0xA0}, {0x103, false, 0xA3}, {0x104, false, 0xB0},
        {0x105, false, 0xB1},       {0x106, false, rom[0x106]}, {0x13FFF, false, rom[0x13FFF]},
        {0x14000, false, 0xEE},     {0x14001, false, rom[0x14001]}, {0x100, true, rom[0x100]},
        {0x20000, false, 0xFF},     {~0ull, false, 0xFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zorv_data_mod_read_rom(ctx.get(), c.offset, c.bypass), c.expected) << std::hex << c.offset;
    EXPECT_EQ(zorv_data_mod_read_rom(nullptr, 0, false), 0xFF);
    // The ROM copy itself is never changed.
    EXPECT_EQ(ctx.rom, pattern_rom(0x20000));
}

// Ties each text to its numeric status. Values 0 to 7 have their own text; 8 is the first that
// falls back to "unknown".
TEST(DataModStatus, Texts) {
    const char* texts[] = {"ok", "invalid argument", "I/O error", "invalid artifact", "ABI mismatch",
                           "ROM mismatch", "source byte mismatch", "out of memory", "unknown"};
    for (uint32_t i = 0; i < 9; i++) EXPECT_STREQ(zorv_data_mod_status_string(i), texts[i]);
    EXPECT_STREQ(zorv_data_mod_status_string(0xFFFFFFFF), "unknown");
}

} // namespace
