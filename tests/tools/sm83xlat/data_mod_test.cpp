// Data-mods on translated code: a mod that replaces bytes of translated
// instructions detaches the translations, so that the interpreter runs the
// replaced bytes; one that replaces only data keeps them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "xlat_data_mod_image.h"
#include "runtime/bus.h"
#include "runtime/data_mod.h"
#include "runtime/dispatch.h"
#include "runtime/sha256.h"
#include "runtime/switches.h"

namespace {

// Both checks compare the whole captured stderr with this text, newline included, so any extra
// output in a detaching case fails the test as well.
constexpr char kNotice[] = "[DATA-MOD] Entries patch translated code; the game runs in the interpreter\n";

using Entry = std::pair<uint32_t, std::vector<uint8_t>>; // ROM offset, replacement

// Least significant byte first: 0x0409 is appended as 09 04 00 00.
void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; i++) v.push_back(uint8_t(x >> (8 * i)));
}

// Builds the mod in memory: a header tied to the image by size and SHA-256, then the entry count
// and the entries. The caller removes the file.
std::string write_mod(const gbx::Image& image, const std::vector<Entry>& entries) {
    std::vector<uint8_t> f = {'G', 'B', 'D', 'M', 'O', 'D', '1', 0};
    put32(f, GB_DATA_MOD_VERSION);
    put32(f, GB_DATA_MOD_HEADER_SIZE);
    put32(f, uint32_t(image.size));
    put32(f, 0);
    uint8_t digest[32];
    zorv_sha256(image.rom, image.size, digest);
    f.insert(f.end(), digest, digest + 32);
    f.insert(f.end(), 32, 0);
    put32(f, uint32_t(entries.size()));
    for (const auto& [offset, bytes] : entries) {
        put32(f, offset);
        put32(f, uint32_t(bytes.size()));
        // Each entry carries the image's present bytes first and the replacement second, both of
        // the one length written above. The range must lie inside the image, as nothing here
        // checks it.
        f.insert(f.end(), image.rom + offset, image.rom + offset + bytes.size());
        f.insert(f.end(), bytes.begin(), bytes.end());
    }
    // The process id keeps test processes running at once from overwriting each other's file; the
    // cases of one process reuse the name in turn.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("xlat_data_mod_" + std::to_string(::getpid()) + ".gbdmod")).string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
    return path;
}

// Calls run_all from a sentinel return address through the dispatcher, as
// the run loop would, until the sentinel's STOP.
void run_all(GBContext* x) {
    // Start values that differ from the expected loads show which instruction ran: INC B in place
    // of LD B,A leaves 0x31, and losing the first load leaves A's 0x50 in B.
    x->a = 0x50;
    x->b = 0x30;
    x->c = x->d = 0;
    // Lays out the stack as CALL would, low byte at the lower address, so the routine's last RET
    // pops the sentinel.
    x->sp = uint16_t(x->sp - 2);
    gb_write8(x, x->sp, uint8_t(gbx::kSentinel));
    gb_write8(x, uint16_t(x->sp + 1), uint8_t(gbx::kSentinel >> 8));
    x->pc = 0x0500;
    // One dispatch may return before the routine is through, so it resumes at the current pc; the
    // limit ends a run that never reaches the STOP.
    for (int steps = 0; !x->stop_mode_active && steps < 1000; steps++) {
        x->stopped = 0;
        gb_dispatch(x, x->pc);
    }
}

// The routines' bytes are one span; the ROM data around them is in none.
TEST(XlatDataMod, CodeSpansCoverTheTranslatedInstructions) {
    const GBDispatchTable* t = gbx_test_image().table;
    ASSERT_GT(t->code_span_count, 0u);
    ASSERT_NE(t->code_spans, nullptr);
    bool routine = false;
    for (uint32_t i = 0; i < t->code_span_count; i++) {
        const GBRomSpan& s = t->code_spans[i];
        EXPECT_GT(s.length, 0u);
        // Strictly greater demands a gap: after a span at 0401 of length 8, the next may start at
        // 040A but not at 0409, which should have been merged.
        if (i) {
            EXPECT_GT(s.first, t->code_spans[i - 1].first + t->code_spans[i - 1].length) << "sorted and merged";
        }
        if (s.first == 0x0401) routine = s.length == 8;
        EXPECT_FALSE(s.first <= 0x4101 && 0x4101 < s.first + s.length) << "bank 1 holds data only";
    }
    EXPECT_TRUE(routine) << "get_values, 0401-0408, as one span";
}

TEST(XlatDataMod, CodePatchesRunInTheInterpreter) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        bool keeps;
        uint8_t b, c, d;
    } cases[] = {
        {"data right after the routine", {{0x0409, {0x99}}}, true, 0x11, 0x99, 0x55},
        {"data right before the routine", {{0x0400, {0x99}}}, true, 0x11, 0x22, 0x55},
        {"bank 1 data at bank 2's code address", {{0x4101, {0x99}}}, true, 0x11, 0x22, 0x55},
        {"an operand", {{0x0402, {0x77}}}, false, 0x77, 0x22, 0x55},
        {"an opcode: INC B for LD B,A", {{0x0403, {0x04}}}, false, 0x31, 0x22, 0x55},
        {"data and the first opcode: LD C,n", {{0x0400, {0x33, 0x0E}}}, false, 0x50, 0x22, 0x55},
        {"the last opcode and the data after it", {{0x0408, {0xC9, 0x99}}}, false, 0x11, 0x99, 0x55},
        {"bank 2's operand", {{0x8101, {0x66}}}, false, 0x11, 0x22, 0x66},
        {"data, then code", {{0x0409, {0x99}}, {0x4101, {0x98}}, {0x8101, {0x66}}}, false, 0x11, 0x99, 0x66},
    };
    const gbx::Image image = gbx_test_image();
    zorv_dispatch_fallback_tracking_enabled = 1; // counts the interpreter's steps
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GBContext* x = gbx::make_context(image, 1, true);
        // Starting attached is what makes a null table below the work of the load.
        ASSERT_EQ(x->dispatch, image.table);
        std::string path = write_mod(image, c.entries);
        testing::internal::CaptureStderr();
        GBDataModStatus status = zorv_data_mod_load_file(x, path.c_str());
        std::string err = testing::internal::GetCapturedStderr();
        // Removed before the assertion, which would leave the test on failure and the file behind.
        std::filesystem::remove(path);
        ASSERT_EQ(status, GB_DATA_MOD_OK);
        EXPECT_EQ(x->dispatch, c.keeps ? image.table : nullptr);
        EXPECT_EQ(err, c.keeps ? "" : kNotice);

        run_all(x);
        EXPECT_TRUE(x->stop_mode_active);
        EXPECT_EQ(x->b, c.b);
        EXPECT_EQ(x->c, c.c);
        EXPECT_EQ(x->d, c.d);
        // The registers alone cannot tell who ran the code; a fallback count of zero must go with
        // kept translations, and a nonzero one with detached ones.
        EXPECT_EQ(x->dispatch_fallbacks == 0, c.keeps) << "translated throughout, or interpreted";

        // Attaching again does not bring translations back over the mod.
        testing::internal::CaptureStderr();
        bool attached = xlat_data_mod_attach_translation(x);
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(attached, c.keeps);
        EXPECT_EQ(x->dispatch, c.keeps ? image.table : nullptr);
        EXPECT_EQ(err, c.keeps ? "" : kNotice);
        gb_context_destroy(x);
    }
}

} // namespace
