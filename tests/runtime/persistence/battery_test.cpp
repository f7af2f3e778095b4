/*
 * Runs whole machines against an in-memory store to check how battery RAM and the cartridge clock
 * are loaded, caught up and saved. The fixture pins the wall clock at 1090, so elapsed time is
 * exact: a record saved at 1000 is 90 seconds old. A test usually seeds the store, builds a
 * machine (which loads), checks its registers and printed lines, then destroys it (which saves)
 * and looks at the store again. Output is captured around these steps because the messages are
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "machine_util.h"
#include "runtime/persistence.h"
#include "runtime/wall_clock.h"

using namespace persist_test;

namespace {

// Header type bytes: the first cartridge has a clock beside its battery RAM, the second has
// battery RAM alone, so it asks the store for one item instead of two.
constexpr uint8_t kMbc3TimerRamBattery = 0x10;
constexpr uint8_t kMbc1RamBattery = 0x03;
constexpr uint8_t kRam8k = 0x02;

// Five single bytes without padding, in the order the record holds them from offset 0x18. The
// tests compare this struct with memcmp, both against another one and against raw record bytes, so
// the order and the types must stay as they are.
struct ClockFields {
    uint8_t s, m, h, dl, dh;
};

// Builds a stored clock record through the real encoder. The remainder counts cycles not yet
// turned into a second, where a second is 0x400000 cycles.
std::vector<uint8_t> record(uint32_t version, uint64_t saved_time, ClockFields live, uint64_t remainder = 0,
                            uint32_t magic = GB_CLOCK_RECORD_MAGIC) {
    GBClockRecordView v = {};
    v.saved_unix_time = saved_time;
    v.cycle_remainder = remainder;
    v.s = live.s; v.m = live.m; v.h = live.h; v.dl = live.dl; v.dh = live.dh;
    // Latched values differ from the live ones the cases use, so a test can tell whether loading
    // rewrote them.
    v.latched_s = 1; v.latched_m = 2; v.latched_h = 3; v.latched_dl = 4; v.latched_dh = 5;
    v.latch_state = 1;
    std::vector<uint8_t> r(40);
    zorv_encode_rtc_persistence(&v, r.data());
    // The encoder writes its own magic and version, so both are patched in afterwards, low byte
    // first. Version 3 becomes 03 00 00 00 at offset 4, which makes records the loader must
    // refuse.
    for (int i = 0; i < 4; i++) r[i] = uint8_t(magic >> (8 * i));
    for (int i = 0; i < 4; i++) r[4 + i] = uint8_t(version >> (8 * i));
    return r;
}

// Gives each test an empty store of its own and a fixed time. The clock has to be pinned before a
// machine is made, because loading already measures the time passed since the record was saved.
class BatteryTest : public ::testing::Test {
protected:
    MemoryStore store;
    void SetUp() override {
        g_store = &store;
        zorv_wall_clock_pin(true, 1090);
    }
    // Lifts the pin and drops the pointer to the store, which dies with the fixture. Machines save
    // when destroyed, so a test destroys its own before it gets here.
    void TearDown() override {
        zorv_wall_clock_pin(false, 0);
        g_store = nullptr;
    }
};

// Loading adds the pinned time minus the saved time to a running clock: 90 seconds from zero gives
// 1 minute 30. Nothing is added when the halt bit 0x40 is set, the saved time is 0, or it lies
// after 1090. A remainder of 0x500000 is cut to 0x100000 without advancing the seconds. In the
// last case DL 0xFF with bit 0 of DH is day 511; one second after 23:59:59 the day wraps to 0 and
// sets carry bit 0x80.
TEST_F(BatteryTest, ClockRecordLoadAndCatchUp) {
    const struct {
        const char* why;
        std::vector<uint8_t> rec;
        ClockFields expect;
        uint64_t expect_remainder;
    } cases[] = {
        {"90 s passed", record(2, 1000, {0, 0, 0, 0, 0}), {30, 1, 0, 0, 0}, 0},
        {"version 1 reads the same", record(1, 1000, {0, 0, 0, 0, 0}), {30, 1, 0, 0, 0}, 0},
        {"halted clock stays", record(2, 1000, {5, 6, 7, 8, 0x40}), {5, 6, 7, 8, 0x40}, 0},
        {"unknown saved time", record(2, 0, {5, 6, 7, 8, 0}), {5, 6, 7, 8, 0}, 0},
        {"saved in the future", record(2, 5000, {5, 6, 7, 8, 0}), {5, 6, 7, 8, 0}, 0},
        {"remainder kept below a second", record(2, 1090, {0, 0, 0, 0, 0}, 0x500000), {0, 0, 0, 0, 0}, 0x100000},
        {"day 511 rolls into the carry", record(2, 1089, {59, 59, 23, 0xFF, 0x01}), {0, 0, 0, 0, 0x80}, 0},
    };
    for (const auto& c : cases) {
        store.rtc["QUENTEST"] = c.rec;
        testing::internal::CaptureStdout();
        GBContext* ctx = make_machine(cartridge_rom(kMbc3TimerRamBattery, kRam8k));
        std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ctx);
        const ClockFields got = {ctx->rtc.s, ctx->rtc.m, ctx->rtc.h, ctx->rtc.dl, ctx->rtc.dh};
        EXPECT_EQ(std::memcmp(&got, &c.expect, sizeof got), 0)
            << c.why << ": " << int(got.s) << ":" << int(got.m) << ":" << int(got.h) << " d" << int(got.dl)
            << " dh" << int(got.dh);
        EXPECT_EQ(ctx->rtc.last_time, c.expect_remainder) << c.why;
        EXPECT_EQ(ctx->rtc.active, (c.expect.dh & 0x40) ? 0 : 1) << c.why;
        EXPECT_EQ(ctx->persistence_rejected, 0) << c.why;
        // Compares with the live registers as stored at offset 0x18. A clock that did not move
        // must keep the latched seconds from the record, which is 1.
        bool advanced = std::memcmp(&got, c.rec.data() + 0x18, 5) != 0;
        if (advanced) { // a catch-up leaves the latched registers on the new time
            EXPECT_EQ(ctx->rtc.latched_s, got.s) << c.why;
            EXPECT_EQ(ctx->rtc.latched_m, got.m) << c.why;
        } else {
            EXPECT_EQ(ctx->rtc.latched_s, 1) << c.why;
        }
        // Byte 4 is the low byte of the record's version, so the line must name the version that
        // was read, 1 or 2.
        std::string line = "[ZORV] Loaded RTC data for 'QUENTEST' (serialization v" +
                           std::to_string(c.rec[4]) + ")\n";
        EXPECT_NE(out.find(line), std::string::npos) << c.why << "\n" << out;
        testing::internal::CaptureStdout();
        gb_context_destroy(ctx);
        testing::internal::GetCapturedStdout();
    }
}

// One record has a good magic with unknown version 3, the other a known version with a wrong
// magic. Either one must block the explicit save and the one at destruction, for battery RAM as
// well as the clock, so the stored bytes stay as they were.
TEST_F(BatteryTest, RejectedRecordSuppressesEverySave) {
    for (auto bad : {record(3, 1000, {}), record(2, 1000, {}, 0, 0x12345678)}) {
        store.sav.clear();
        store.rtc.clear();
        store.rtc["QUENTEST"] = bad;
        testing::internal::CaptureStderr();
        GBContext* ctx = make_machine(cartridge_rom(kMbc3TimerRamBattery, kRam8k));
        EXPECT_EQ(ctx->persistence_rejected, 1);
        // Even a direct full save leaves the rejected record alone.
        EXPECT_FALSE(gb_context_save_ram(ctx));
        gb_context_destroy(ctx);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("[ZORV] Rejected RTC data for 'QUENTEST': unsupported magic or version; automatic "
                           "persistence overwrite suppressed\n"),
                  std::string::npos);
        EXPECT_NE(err.find("[ZORV] Refusing to overwrite persistence after a rejected load\n"), std::string::npos);
        EXPECT_NE(err.find("[ZORV] Automatic persistence save suppressed because persisted data was rejected "
                           "during load\n"),
                  std::string::npos);
        EXPECT_TRUE(store.sav.empty());
        EXPECT_EQ(store.rtc["QUENTEST"], bad);
    }
}

// Data is looked up under the save id first and under the ROM title only if that finds nothing.
// Saving always uses the save id, so the second start no longer needs the title.
TEST_F(BatteryTest, BatteryRamSurvivesRestartAndLegacyTitleIsTriedOnce) {
    // Stored under the ROM title by an older build; the save id names it now.
    std::vector<uint8_t> ram(8192);
    for (size_t i = 0; i < ram.size(); i++) ram[i] = uint8_t(i * 3);
    store.sav["QUENTEST"] = ram;
    store.rtc["QUENTEST"] = record(2, 1000, {0, 0, 0, 0, 0});
    testing::internal::CaptureStdout();
    GBContext* ctx = make_machine(cartridge_rom(kMbc3TimerRamBattery, kRam8k), "Quenvale__USA_");
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ctx);
    EXPECT_EQ(std::vector<uint8_t>(ctx->eram, ctx->eram + ctx->eram_size), ram);
    EXPECT_NE(out.find("[ZORV] Loaded battery RAM for 'QUENTEST' via legacy title fallback\n"), std::string::npos);
    EXPECT_NE(out.find("[ZORV] Loaded RTC data for 'QUENTEST' via legacy title fallback\n"), std::string::npos);
    EXPECT_EQ(ctx->rtc.m, 1);
    // Two lookups, battery RAM and clock, each trying the new name and then the title.
    const std::vector<std::string> asked = {"Quenvale__USA_", "QUENTEST", "Quenvale__USA_", "QUENTEST"};
    EXPECT_EQ(store.loads, asked);

    ctx->eram[0] = 0xAB;
    testing::internal::CaptureStdout();
    gb_context_destroy(ctx);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[ZORV] Saved battery RAM for 'Quenvale__USA_'\n"), std::string::npos);
    EXPECT_NE(out.find("[ZORV] Saved RTC data for 'Quenvale__USA_' (serialization v2)\n"), std::string::npos);
    // Stops here if nothing was stored, since the next line indexes into the vector.
    ASSERT_EQ(store.sav["Quenvale__USA_"].size(), 8192u);
    EXPECT_EQ(store.sav["Quenvale__USA_"][0], 0xAB);
    // The written clock record carries the current time and the live clock.
    GBClockRecordView view;
    uint32_t version;
    ASSERT_TRUE(zorv_decode_rtc_persistence(store.rtc["Quenvale__USA_"].data(), &view, &version));
    EXPECT_EQ(version, 2u);
    EXPECT_EQ(view.saved_unix_time, 1090u);
    EXPECT_EQ(view.m, 1);
    EXPECT_EQ(view.s, 30);

    // Restart: the new name is found first, no legacy lookup.
    store.loads.clear();
    testing::internal::CaptureStdout();
    ctx = make_machine(cartridge_rom(kMbc3TimerRamBattery, kRam8k), "Quenvale__USA_");
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ctx->eram[0], 0xAB);
    EXPECT_NE(out.find("[ZORV] Loaded battery RAM for 'Quenvale__USA_'\n"), std::string::npos);
    EXPECT_EQ(store.loads, std::vector<std::string>({"Quenvale__USA_", "Quenvale__USA_"}));
    testing::internal::CaptureStdout();
    gb_context_destroy(ctx);
    testing::internal::GetCapturedStdout();

    // A save id equal to the title has nothing older to fall back to.
    store.loads.clear();
    store.sav.clear();
    store.rtc.clear();
    testing::internal::CaptureStdout();
    ctx = make_machine(cartridge_rom(kMbc1RamBattery, kRam8k), "QUENTEST");
    gb_context_destroy(ctx);
    testing::internal::GetCapturedStdout();
    // This cartridge has no clock, so a single request is left, and the title is not asked for a
    // second time.
    EXPECT_EQ(store.loads, std::vector<std::string>({"QUENTEST"}));
}

// The override replaces the pinned time both for catching up and for the saved time written back.
// Had 1090 been used, the seconds would read 30. Ignoring persistence skips the load alone: the
// clock starts from zero and destruction then overwrites the stored 9:09:09.
TEST_F(BatteryTest, OverrideAndIgnoreSwitches) {
    GBConfig cfg = Quenvale__USA__default_config();
    cfg.audio_enabled = 0;
    cfg.rtc_time_override = 1;
    cfg.rtc_override_unix_time = 0;
    store.rtc["QUENTEST"] = record(2, 1000, {0, 0, 0, 0, 0});
    testing::internal::CaptureStdout();
    GBContext* ctx = make_machine(cartridge_rom(kMbc3TimerRamBattery, kRam8k), nullptr, true, &cfg);
    EXPECT_EQ(ctx->rtc.s, 0); // an override of 0 is "unknown": no catch-up
    gb_context_destroy(ctx);
    testing::internal::GetCapturedStdout();
    GBClockRecordView view;
    ASSERT_TRUE(zorv_decode_rtc_persistence(store.rtc["QUENTEST"].data(), &view, nullptr));
    EXPECT_EQ(view.saved_unix_time, 0u);

    cfg.rtc_time_override = 0;
    cfg.ignore_rtc_persistence = 1;
    store.rtc["QUENTEST"] = record(2, 1000, {9, 9, 9, 0, 0});
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ctx = make_machine(cartridge_rom(kMbc3TimerRamBattery, kRam8k), nullptr, true, &cfg);
    EXPECT_EQ(ctx->rtc.s, 0);
    EXPECT_EQ(ctx->rtc.h, 0);
    gb_context_destroy(ctx);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[ZORV] RTC persistence load explicitly ignored\n"),
              std::string::npos);
    EXPECT_NE(out.find("Saved RTC data for 'QUENTEST'"), std::string::npos); // destruction still saves
    ASSERT_TRUE(zorv_decode_rtc_persistence(store.rtc["QUENTEST"].data(), &view, nullptr));
    EXPECT_EQ(view.h, 0);
}

// A snapshot must match the cartridge's RAM size exactly, so 8191 bytes are refused for 8192, and
// a refused one never reaches the store.
TEST_F(BatteryTest, SnapshotPreconditionsAndFailures) {
    testing::internal::CaptureStdout();
    GBContext* ctx = make_machine(cartridge_rom(kMbc1RamBattery, kRam8k));
    std::vector<uint8_t> data(8192, 7);
    EXPECT_FALSE(gb_context_save_battery_snapshot(ctx, data.data(), 8191)); // wrong size
    EXPECT_FALSE(gb_context_save_battery_snapshot(ctx, nullptr, 8192));
    EXPECT_TRUE(store.sav.empty());
    EXPECT_TRUE(gb_context_save_battery_snapshot(ctx, data.data(), 8192));
    EXPECT_EQ(store.sav["QUENTEST"], data);
    store.fail_saves = true;
    EXPECT_FALSE(gb_context_save_ram(ctx));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[ZORV] Failed to save battery RAM for 'QUENTEST'\n"), std::string::npos);
    // Saves work again, so the next refusal can come only from the missing callback.
    store.fail_saves = false;
    ctx->callbacks.save_battery_ram = nullptr;
    EXPECT_FALSE(gb_context_save_battery_snapshot(ctx, data.data(), 8192));
    testing::internal::CaptureStdout();
    gb_context_destroy(ctx);
    testing::internal::GetCapturedStdout();

    // A clock cartridge whose clock cannot be saved fails the full save.
    testing::internal::CaptureStdout();
    ctx = make_machine(cartridge_rom(kMbc3TimerRamBattery, kRam8k));
    ctx->callbacks.save_rtc = nullptr;
    EXPECT_FALSE(gb_context_save_ram(ctx));
    ctx->callbacks.save_battery_ram = nullptr;
    gb_context_destroy(ctx);
    testing::internal::GetCapturedStdout();

    // No external RAM: nothing loads or saves.
    store.loads.clear();
    // RAM code 0 leaves the battery type with no memory to keep, so the store is not even asked.
    ctx = make_machine(cartridge_rom(kMbc1RamBattery, 0));
    EXPECT_FALSE(gb_context_save_ram(ctx));
    gb_context_destroy(ctx);
    EXPECT_TRUE(store.loads.empty());
}

} // namespace
