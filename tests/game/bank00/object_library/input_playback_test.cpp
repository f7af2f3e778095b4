// Recorded input: the lists played frame by frame from another bank, the
// end record, a palette fade that holds the playback; the d-pad bits of the
// input angle and the small setters beside them.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

constexpr uint8_t kListBank = 0x07;
constexpr uint16_t kList = 0x6010;

struct Playback {
    const char* what;
    Bytes list;
    std::vector<uint8_t> held; // A of each call
    size_t ends_at;            // the call that reads the end record (1-based)
    uint16_t at = kList;
};

TEST(InputPlayback, ListsFrameByFrame) {
    const std::vector<Playback> cases = {
        {"the end record first: the value held before", {0xFF, 0xFF}, {0x07, 0x07, 0x07}, 1},
        {"five frames, then the end", {5, 0, 0x40, 0xFF, 0xFF}, {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40}, 6},
        {"a count of 0 lasts a frame", {0, 0, 0x10, 3, 0, 0x80, 0xFF, 0xFF}, {0x10, 0x80, 0x80, 0x80, 0x80, 0x80}, 5},
        {"a high count byte", {0x01, 0x01, 0x20, 0x00, 0x80}, std::vector<uint8_t>(0x103, 0x20), 0x102},
        {"records across a page", {2, 0, 0x40, 0xFF, 0xFF}, {0x40, 0x40, 0x40, 0x40}, 3, 0x60FE},
    };
    for (const Playback& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_rom(kListBank, k.at, k.list);
        m.put_rom(lib::kCallerBank, k.at, Bytes(k.list.size(), 0x33)); // what the caller's bank holds there
        m.ram(0xCBC4, {0x55, 0x66});                                   // the timer before
        m.ram(0xCBC9, {0x07});                                         // input_playback_value before
        m.ram(0xCC86, {0x12, 0x34});
        m.ram(0xCB05, {0x5A, 0x5A}); // D:05 with D as left, which the next routine would write
        m.regs(kListBank, 0x11, 0x22, 0xD1, 0x44, uint8_t(k.at >> 8), uint8_t(k.at));
        ASSERT_TRUE(m.run(0x2964));
        EXPECT_EQ(m.bytes(0xCBC3, 7), Bytes({0x01, 0x00, 0x00, kListBank, uint8_t(k.at), uint8_t(k.at >> 8), 0x07}));
        EXPECT_EQ(m.bytes(0xCC86, 2), Bytes({0, 0})) << "event_countdown";
        EXPECT_EQ(m.cpu().a, 0);
        EXPECT_TRUE(m.zf());
        EXPECT_EQ(m.cpu().hl, 0xCC87);
        EXPECT_EQ(m.cpu().de, 0xCBC3);
        for (size_t n = 1; n <= k.held.size(); n++) {
            SCOPED_TRACE("call " + std::to_string(n));
            ASSERT_TRUE(m.run(0x297A));
            ASSERT_EQ(m.cpu().a, k.held[n - 1]);
            ASSERT_EQ(m.byte(0xCBC3), n >= k.ends_at ? 0xFF : 0x01) << "input_playback_mode";
            ASSERT_TRUE(m.caller_bank_back());
        }
        // The pointer stands after the end record's two bytes, and the timer
        // at the end record's count: nothing counts after the end.
        EXPECT_EQ(m.word(0xCBC7), k.at + k.list.size());
        EXPECT_EQ(m.word(0xCBC4), k.list[k.list.size() - 2] | k.list[k.list.size() - 1] << 8);
        EXPECT_EQ(m.bytes(0xCB05, 2), Bytes({0x5A, 0x5A}));
    }
}

// A fade holds the playback: A = palette_fade_kind, nothing counts.
TEST(InputPlayback, FadeHoldsIt) {
    Machine m;
    m.put_rom(kListBank, kList, {2, 0, 0x40, 1, 0, 0x80, 0xFF, 0xFF});
    m.regs(kListBank, 0, 0, 0, 0, uint8_t(kList >> 8), uint8_t(kList));
    ASSERT_TRUE(m.run(0x2964));
    ASSERT_TRUE(m.run(0x297A));
    EXPECT_EQ(m.cpu().a, 0x40);
    for (uint8_t kind : {0x03, 0x08, 0x40}) { // bits L (0x87) has and lacks
        m.ram(0xC4AB, {kind});
        ASSERT_TRUE(m.run(0x297A));
        EXPECT_EQ(m.cpu().a, kind);
        EXPECT_EQ(m.word(0xCBC4), 2) << "the timer stands";
        EXPECT_EQ(m.word(0xCBC7), kList + 3) << "no record read";
    }
    m.ram(0xC4AB, {0x00});
    const uint8_t after[] = {0x40, 0x80, 0x80};
    for (uint8_t want : after) {
        ASSERT_TRUE(m.run(0x297A));
        EXPECT_EQ(m.cpu().a, want);
    }
}

TEST(InputPlayback, AngleToDpad) {
    const uint8_t bits[8] = {0x40, 0x50, 0x10, 0x90, 0x80, 0xA0, 0x20, 0x60};
    std::vector<std::pair<uint8_t, uint8_t>> cases = {{0xFF, 0}, {0x80, 0}, {0x9C, 0}};
    for (uint8_t i = 0; i < 8; i++) cases.push_back({uint8_t(i * 4), bits[i]});
    for (const auto& [angle, want] : cases) {
        SCOPED_TRACE(int(angle));
        Machine m;
        m.ram(0xCC47, {angle});
        m.regs(0x77, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
        m.flags(false, false, false, true); // a carry from before adds nothing
        ASSERT_TRUE(m.run(0x2949));
        EXPECT_EQ(m.cpu().a, want);
        if (want == 0) {
            EXPECT_TRUE(m.zf());
        }
        EXPECT_EQ(m.cpu().hl, 0x5566);
    }
}

TEST(InputPlayback, Setters) {
    Machine m;
    m.ram(0xD104, {0x11, 0x22, 0x33});
    m.regs(0x09, 0x11, 0x22, 0xD1, 0x44, 0x55, 0x66);
    ASSERT_TRUE(m.run(0x29C5));
    EXPECT_EQ(m.bytes(0xD104, 3), Bytes({0x09, 0x00, 0x33}));
    EXPECT_EQ(m.cpu().hl, 0xD105);
    EXPECT_EQ(m.cpu().a, 0x09);

    m.ram(0xCC85, {0x55, 0x12, 0x34, 0x55});
    m.flags(false, true, true, true);
    ASSERT_TRUE(m.run(0x29CC));
    EXPECT_EQ(m.bytes(0xCC85, 4), Bytes({0x55, 0, 0, 0x55}));
    EXPECT_EQ(m.cpu().a, 0);
    EXPECT_TRUE(m.zf() && !m.cf());
    EXPECT_EQ(m.cpu().hl, 0xCC87);
}

} // namespace
