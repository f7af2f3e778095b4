/*
 * Checks the 40-byte clock record by itself, without a machine. A record laid out by hand serves
 * both directions: decoding must return its fields, and encoding those fields must give back the
 * same bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/persistence.h"

namespace {

// A record laid out by hand: every field at its offset, little-endian.
std::vector<uint8_t> hand_record(uint32_t magic, uint32_t version) {
    std::vector<uint8_t> r(40, 0);
    // Writes the low byte first: 0x0123456789 over 8 bytes becomes 89 67 45 23 01 00 00 00.
    auto put = [&](size_t at, uint64_t v, int n) {
        for (int i = 0; i < n; i++) r[at + i] = uint8_t(v >> (8 * i));
    };
    put(0x00, magic, 4);
    put(0x04, version, 4);
    put(0x08, 0x0000000123456789ull, 8);
    put(0x10, 0x3FFFFFull, 8);
    // The values 0x11 to 0xBB all differ, so two swapped fields show. They end at 0x22, leaving
    // five zero bytes.
    for (int i = 0; i < 11; i++) r[0x18 + i] = uint8_t(0x11 * (i + 1));
    return r;
}

TEST(ClockRecord, DecodeAcceptsVersionsOneAndTwoOnly) {
    const struct {
        uint32_t magic, version;
        bool accepted;
    } cases[] = {
        {0x47525443, 2, true}, {0x47525443, 1, true},  {0x47525443, 3, false},
        {0x47525443, 0, false}, {0x43544247, 2, false}, {0, 0, false},
    };
    for (const auto& c : cases) {
        auto bytes = hand_record(c.magic, c.version);
        GBClockRecordView view = {};
        // No case uses 99, so a match below proves the decoder wrote the version.
        uint32_t version = 99;
        EXPECT_EQ(zorv_decode_rtc_persistence(bytes.data(), &view, &version), c.accepted) << c.version;
        if (!c.accepted) continue;
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(view.saved_unix_time, 0x0000000123456789ull);
        EXPECT_EQ(view.cycle_remainder, 0x3FFFFFull);
        const uint8_t got[11] = {view.s, view.m, view.h, view.dl, view.dh, view.latched_s, view.latched_m,
                                 view.latched_h, view.latched_dl, view.latched_dh, view.latch_state};
        for (int i = 0; i < 11; i++) EXPECT_EQ(got[i], 0x11 * (i + 1)) << i;
    }
    EXPECT_FALSE(zorv_decode_rtc_persistence(nullptr, nullptr, nullptr));
}

TEST(ClockRecord, EncodeWritesVersionTwoLayout) {
    auto expected = hand_record(0x47525443, 2);
    GBClockRecordView view = {};
    ASSERT_TRUE(zorv_decode_rtc_persistence(expected.data(), &view, nullptr));
    uint8_t out[40];
    // A nonzero fill exposes any byte the encoder leaves unwritten.
    std::memset(out, 0xEE, sizeof out);
    zorv_encode_rtc_persistence(&view, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 40), expected); // five trailing zero bytes included
}

} // namespace
