// The room-object services through their home-bank trampolines, the
// dispatch run by the interpreter and the services translated: the list of
// defeated creatures per room, its ring of eight, the defeat marks, and the
// random order of the cells in WRAM bank 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_image.h"

namespace {

constexpr uint16_t kClear = 0x30D9, kFindOrAdd = 0x30DE, kMarkDefeat = 0x30E3, kNothing = 0x30E8, kShuffle = 0x30ED;
constexpr uint16_t kList = 0xCC1F, kRingIndex = 0xCC2F, kRoomIndex = 0xCC4C, kMask = 0xCEC9, kRng = 0xFF94;
constexpr uint8_t kPage = 0xD6;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_game_bank(0x05);
        allow_fallback(0x10, 0x5FBC, 0x5FBE);  // the dispatch of the services has no translation
    }
    void service(uint16_t trampoline, uint8_t room, uint8_t argument = 0) {
        write(kRoomIndex, {room});
        regs(argument, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        const auto r = call(trampoline);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(mapped_bank(), 0x05);
    }
    std::vector<uint8_t> list() const { return bytes(kList, 16); }
};

// Eight new rooms fill the pairs in order, the ninth replaces the first one
// added; a listed room gives its mask and moves nothing.
TEST(RoomServices, RingOfEightRooms) {
    Machine m;
    m.write(kList, std::vector<uint8_t>(16, 0x5A));
    m.write(kRingIndex, {0x06});
    m.service(kClear, 0x10);
    EXPECT_EQ(m.list(), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(m.read(kRingIndex), 0);
    std::vector<uint8_t> want(16, 0);
    for (uint8_t i = 0; i < 8; i++) {
        m.write(kMask, {0xEE});
        m.service(kFindOrAdd, uint8_t(0x10 + i));
        EXPECT_EQ(m.de(), kPage << 8 | 0x33) << int(i);
        want[2 * i] = uint8_t(0x10 + i);
        EXPECT_EQ(m.read(kMask), 0) << int(i);
        EXPECT_EQ(m.read(kRingIndex), (2 * i + 2) & 0x0F) << int(i);
    }
    EXPECT_EQ(m.list(), want);
    m.write(uint16_t(kList + 5), {0x24});  // room 0x12's mask
    m.write(uint16_t(kList + 15), {0x42});  // the last pair's, room 0x17
    want[5] = 0x24;
    want[15] = 0x42;
    m.service(kFindOrAdd, 0x17);
    EXPECT_EQ(m.read(kMask), 0x42);
    m.service(kFindOrAdd, 0x12);
    EXPECT_EQ(m.read(kMask), 0x24);
    EXPECT_EQ(m.list(), want);
    EXPECT_EQ(m.read(kRingIndex), 0);
    m.write(uint16_t(kList + 1), {0x06});
    m.write(0xCC31, {0x18});  // past the list: not searched
    m.service(kFindOrAdd, 0x18);  // the ninth replaces room 0x10 and its mask
    want[0] = 0x18;
    EXPECT_EQ(m.list(), want);
    EXPECT_EQ(m.read(kRingIndex), 2);
    EXPECT_EQ(m.read(kMask), 0);
    m.write(0xCC30, {0x5A});
    m.service(kFindOrAdd, 0x02);  // the ring index after the list is no room
    want[2] = 0x02;
    EXPECT_EQ(m.list(), want);
    EXPECT_EQ(m.read(kRingIndex), 4);
    EXPECT_EQ(m.read(kMask), 0);
}

// The search steps by pairs: a mask byte equal to the room is no match.
TEST(RoomServices, MaskBytesAreNotRooms) {
    Machine m;
    m.write(kList, {0x10, 0x41, 0x41, 0x07});
    m.service(kFindOrAdd, 0x41);
    EXPECT_EQ(m.read(kMask), 0x07);
    m.write(uint16_t(kPage << 8 | 0x80), {0x21});
    m.service(kMarkDefeat, 0x41);
    EXPECT_EQ(m.bytes(kList, 4), (std::vector<uint8_t>{0x10, 0x41, 0x41, 0x07 | 0x04}));
}

// Room 0 matches a pair never used, and takes none while one is free.
TEST(RoomServices, RoomZeroMatchesAnUnusedPair) {
    Machine m;
    m.service(kClear, 0);
    m.service(kFindOrAdd, 0x33);
    m.write(kMask, {0xEE});
    m.service(kFindOrAdd, 0x00);
    EXPECT_EQ(m.read(kMask), 0);
    EXPECT_EQ(m.read(kRingIndex), 2);
    EXPECT_EQ(m.list()[0], 0x33);
}

// The numbers in bits 4-6 of the hittable record's enabled byte become bits
// of its room's mask; a room not listed records nothing; service 3 does
// nothing either.
TEST(RoomServices, DefeatMarks) {
    Machine m;
    m.service(kClear, 0);
    m.service(kFindOrAdd, 0x40);
    m.service(kFindOrAdd, 0x41);
    for (uint8_t enabled : {0x11, 0x31}) {
        m.write(uint16_t(kPage << 8 | 0x80), {enabled});
        m.service(kMarkDefeat, 0x41);
        EXPECT_EQ(m.de(), kPage << 8 | 0x80);
        EXPECT_EQ(m.translated()->b, 0);
        EXPECT_EQ(m.translated()->c, uint8_t(0xF8 + (enabled >> 4)) & 0x7F);  // bit 7 lost in the trampoline
    }
    EXPECT_EQ(m.list()[3], 0x0A);
    m.write(uint16_t(kPage << 8 | 0x80), {0x01});  // not numbered: bit 0
    m.service(kMarkDefeat, 0x40);
    EXPECT_EQ(m.list()[1], 0x01);
    const auto before = m.list();
    m.write(uint16_t(kPage << 8 | 0x80), {0x71});
    m.service(kMarkDefeat, 0x42);
    m.service(kNothing, 0x41, 0x35);
    EXPECT_EQ(m.translated()->c, 0x35);  // the argument, untouched
    EXPECT_EQ(m.list(), before);
    m.service(kFindOrAdd, 0x41);
    EXPECT_EQ(m.read(kMask), 0x0A);
    // The last pair is searched, nothing past it.
    for (uint8_t room = 0x42; room < 0x48; room++) m.service(kFindOrAdd, room);
    m.write(0xCC31, {0x50});
    m.write(uint16_t(kPage << 8 | 0x80), {0x21});
    m.service(kMarkDefeat, 0x47);
    m.service(kMarkDefeat, 0x50);
    EXPECT_EQ(m.list()[15], 0x04);
    EXPECT_EQ(m.bytes(0xCC30, 3), (std::vector<uint8_t>{0x00, 0x50, 0x00}));
}

// The random order: the exact shuffle of the random steps, a permutation
// always, and SVBK 1 afterwards whatever it was.
TEST(RoomServices, RandomCellOrder) {
    for (uint16_t seed : {0x0000, 0x1234, 0xBEEF}) {
        for (uint8_t svbk : {0, 4, 7}) {
            Machine m;
            m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
            m.map_wram_bank(svbk);
            m.put_wram(1, 0xD000, std::vector<uint8_t>(0x100, 0x77));
            m.put_wram(4, 0xD000, std::vector<uint8_t>(0x100, 0x77));  // the order starts from nothing left here
            m.service(kShuffle, 0);
            // The model: the random step of the home bank and the swaps.
            uint8_t lo = uint8_t(seed), hi = uint8_t(seed >> 8);
            auto step = [&]() {
                const uint16_t t = uint16_t(3 * (hi << 8 | lo));
                hi = uint8_t(t >> 8);
                lo = uint8_t(hi + lo);
                return lo;
            };
            std::array<uint8_t, 256> order;
            for (int i = 0; i < 256; i++) order[i] = uint8_t(i);
            std::swap(order[step()], order[0xFF]);
            for (int l = 0xFF; l >= 1; l--) {
                const uint8_t j = uint8_t(step() * l >> 8);
                std::swap(order[j], order[l]);
            }
            const std::string at = "seed " + std::to_string(seed) + " svbk " + std::to_string(svbk);
            EXPECT_EQ(m.wram(4, 0xD000, 256), std::vector<uint8_t>(order.begin(), order.end())) << at;
            std::vector<uint8_t> seen = m.wram(4, 0xD000, 256);
            std::sort(seen.begin(), seen.end());
            for (int i = 0; i < 256; i++) ASSERT_EQ(seen[i], i) << at;
            EXPECT_EQ(m.io(0xFF70) & 7, 1) << at;
            EXPECT_EQ(m.wram(1, 0xD000, 256), std::vector<uint8_t>(0x100, 0x77)) << at;
            EXPECT_EQ(m.bytes(kRng, 2), (std::vector<uint8_t>{lo, hi})) << at;
            EXPECT_EQ(m.translated()->d, kPage) << at;
            EXPECT_EQ(m.translated()->e, 0x33) << at;
        }
    }
}

// The clear takes the sixteen list bytes and the ring index, whatever B
// the caller leaves; a defeat in a room not listed records nothing, even
// when the room equals the ring index.
TEST(RoomServices, ClearAndUnlistedRoomBounds) {
    Machine m;
    m.write(0xCC30, std::vector<uint8_t>(0x10, 0x5A));
    m.write(kRoomIndex, {0});
    m.regs(0, 0x00, 0x22, kPage, 0x33, 0x44, 0x55);
    ASSERT_TRUE(m.call(kClear).ok);
    EXPECT_EQ(m.list(), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(m.bytes(0xCC30, 0x10), std::vector<uint8_t>(0x10, 0x5A));
    m.service(kFindOrAdd, 0x40);
    m.service(kFindOrAdd, 0x41);
    ASSERT_EQ(m.read(kRingIndex), 4);
    m.write(0xCC30, {0x00});
    m.write(uint16_t(kPage << 8 | 0x80), {0x21});
    m.service(kMarkDefeat, 0x04);
    EXPECT_EQ(m.read(0xCC30), 0x00);
}

} // namespace
