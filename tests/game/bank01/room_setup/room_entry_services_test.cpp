// The small services of the room loads: the room-entry object of group 0,
// the room music request, the ground overlay and the respawn presets.
#include "room_setup.h"

namespace {

using namespace rs;

// Game flags 0x0A and 0x0B are bits 2 and 3 of 0xC6CB; 0x2F is bit 7 of 0xC6CF.
constexpr uint16_t kFlags0A = 0xC6CB, kFlags2F = 0xC6CF;

TEST(RoomEntryObject, MadeOnceTheSkipIsUsed) {
    Machine m;
    m.ram(kFlags2F, {0xFF});
    m.ram(0xCC49, {0});
    m.ram(0xD240, {1});
    m.ram(0xD340, {1});
    m.ram(0xC2EF, {1}); // the play sub-state and fade the code after the routine would set
    ASSERT_TRUE(m.run(0x5C65));
    EXPECT_EQ(m.byte(kFlags2F), 0x7F) << "flag 0x2F cleared, its neighbours kept";
    EXPECT_EQ(m.byte(0xD440), 0) << "skipped this once";
    ASSERT_TRUE(m.run(0x5C65));
    EXPECT_EQ(m.bytes(0xD440, 2), bytes({0x01, 0xE0})) << "the first free scripted record, id 0xE0";
    EXPECT_EQ(m.bytes(0xD240, 2), bytes({0x01, 0x00}));
    EXPECT_EQ(m.byte(kFlags2F), 0x7F);
    EXPECT_EQ(m.byte(0xC2EF), 1);
    EXPECT_EQ(m.byte(0xC4AB), 0);
}

TEST(RoomEntryObject, OnlyGroupZeroAndAFreeRecord) {
    Machine m;
    m.ram(0xCC49, {1});
    ASSERT_TRUE(m.run(0x5C65));
    EXPECT_EQ(m.count("func_3ac6"), 0u);
    EXPECT_EQ(m.byte(0xD240), 0);
    // Every record in use: nothing changes.
    Machine full;
    for (int page = 0xD2; page <= 0xDF; page++) full.ram(uint16_t(page << 8 | 0x40), {1, 0x33});
    full.ram(0xC040, {0x33}); // the echo of E040, where the search ends
    ASSERT_TRUE(full.run(0x5C65));
    EXPECT_EQ(full.byte(0xC040), 0x33);
    for (int page = 0xD2; page <= 0xDF; page++) EXPECT_EQ(full.byte(uint16_t(page << 8 | 0x41)), 0x33);
    EXPECT_EQ(full.byte(kFlags2F), 0);
}

TEST(RoomMusic, Requests) {
    struct Case {
        const char* why;
        uint8_t flags, music, playing;
        int queued; // -1 none
        uint8_t playing_after;
    } cases[] = {
        {"a new room's music", 0x04, 0x12, 0xFF, 0x12, 0x12},
        {"the same music goes on", 0x04, 0x12, 0x12, -1, 0x12},
        {"room music off", 0x04, 0x12, 0x00, -1, 0x00},
        {"flag 0x0A clear", 0x08, 0x12, 0xFF, -1, 0xFF},
        {"0x28 as 0x27 under flag 0x0B, even while off", 0x0C, 0x28, 0x00, 0x27, 0x27},
        {"0x28 as 0x27, already playing", 0x0C, 0x28, 0x27, -1, 0x27},
        {"0x28 without flag 0x0B", 0x04, 0x28, 0x00, -1, 0x00},
        {"0x28 without flag 0x0B, on", 0x04, 0x28, 0x05, 0x28, 0x28},
        {"music 0 turns the requests off", 0x04, 0x00, 0x05, -1, 0x00},
        {"flag 0x0B changes music 0x28 alone", 0x0C, 0x12, 0xFF, 0x12, 0x12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.hram_set(0xFFB3, 0xA0);
        m.ram(kFlags0A, {c.flags});
        m.ram(0xCC62, {c.music});
        m.ram(0xCC51, {c.playing});
        ASSERT_TRUE(m.run(0x5CC4));
        EXPECT_EQ(m.byte(0xCC51), c.playing_after);
        EXPECT_EQ(m.hram(0xFFB3), c.queued < 0 ? 0xA0 : 0xA1);
        if (c.queued >= 0) {
            EXPECT_EQ(m.byte(0xC0A0), c.queued);
        }
    }
}

TEST(GroundOverlay, ByVariant) {
    struct Case {
        uint8_t group, area, variant, overlay;
    } cases[] = {
        {0, 0x12, 0, 0x00}, {0, 0x12, 1, 0x00}, {0, 0x12, 2, 0x1B}, {0, 0x00, 3, 0x09},
        {0, 0xFF, 2, 0x00}, {1, 0x12, 2, 0x00}, {7, 0x12, 3, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group * 0x10000 + c.area * 0x100 + c.variant);
        Machine m;
        m.ram(0xCC49, {c.group});
        m.ram(0xCC61, {c.area});
        m.ram(0xCC4E, {c.variant});
        m.ram(0xCC52, {0x77});
        m.regs(0x55, 0x12, 0x34, 0, 0, 0x99, 0xFE); // B, C and L are no part of the look-up
        ASSERT_TRUE(m.run(0x5CEC));
        EXPECT_EQ(m.byte(0xCC52), c.overlay);
        EXPECT_EQ(m.de(), 0x0000) << "nothing after the look-up";
    }
}

TEST(RespawnPresets, MaskedBytes) {
    const Bytes before = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    struct Case {
        uint8_t preset;
        Bytes after;
    } cases[] = {
        {0, {0x00, 0xB6, 0x03, 0x02, 0x48, 0x78, 0x00, 0x88}},
        {1, {0x02, 0x5D, 0x00, 0x02, 0x68, 0x50, 0x00, 0x88}},
        {2, {0x00, 0x6F, 0x33, 0x02, 0x58, 0x78, 0x77, 0x88}},
        {3, {0x00, 0xC5, 0x33, 0x02, 0x28, 0x48, 0x77, 0x88}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.preset));
        Machine m;
        m.ram(0xC62B, before);
        m.regs(0x99, 0x12, c.preset, 0xAB, 0xCD, 0, 0);
        ASSERT_TRUE(m.run(0x5D0D));
        EXPECT_EQ(m.bytes(0xC62B, 8), c.after);
        EXPECT_EQ(m.de(), 0xABCD) << "DE kept";
    }
}

// The four presets, byte for byte: the masks leave some bytes unread in any
// one scenario.
TEST(RespawnPresets, Table) {
    Machine m;
    EXPECT_EQ(m.rom01(0x5D26, 32), bytes({0xFE, 0x00, 0xB6, 0x03, 0x02, 0x48, 0x78, 0x00,
                                          0xFE, 0x02, 0x5D, 0x00, 0x02, 0x68, 0x50, 0x00,
                                          0xDC, 0x00, 0x6F, 0xFF, 0x02, 0x58, 0x78, 0xFF,
                                          0xDC, 0x00, 0xC5, 0xFF, 0x02, 0x28, 0x48, 0xFF}));
}

} // namespace
