// The spawn controller of id 0x31 sub_id 2: its start while no unique
// record is registered, the random room and cell, the id-0x60 object on
// each entry of that room, and its end on another room.
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kId = 0x31;
constexpr uint16_t kUniquePage = 0xCC9E, kRoomIndex = 0xCC4C, kGlobalFlags = 0xC6CA;
constexpr uint8_t kFlag0E = 0x40; // in the flags' second byte

// Item 0x45 owned or not.
void item_45(Machine& m, bool owned) { gbx::own_item(m, 0x45, owned); }

// The random step the set-up takes once: state x 3, the high byte of the
// product added to the low byte.
uint8_t next_random(uint8_t low, uint8_t high) {
    unsigned t = 3u * unsigned(low | high << 8);
    return uint8_t((t >> 8) + low);
}

// A controller set up in a room, with the random state given.
void controller(Machine& m, uint8_t room, uint8_t low = 0x00, uint8_t high = 0x00) {
    m.ram(kRoomIndex, {room});
    m.write(0xFF94, {low, high});
    m.record(kId, 0x02);
    m.frame();
}

TEST(SpawnController, SetUp) {
    struct Case {
        const char* what;
        uint8_t unique, flags;
        bool stays;
    };
    for (const Case& k : std::vector<Case>{{"free", 0x00, 0x00, true},
                                          {"another registered", 0xD5, 0x00, false},
                                          {"flag 0x0E", 0x00, kFlag0E, false}}) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(kUniquePage, {k.unique});
        m.ram(kGlobalFlags + 1, {k.flags});
        controller(m, 0x70);
        EXPECT_EQ(m.record_free(), !k.stays);
        EXPECT_EQ(m.byte(kUniquePage), k.stays ? kPage : k.unique);
        if (k.stays) {
            EXPECT_EQ(m.field(kEnabled), 0x03);
            EXPECT_EQ(m.field(kLocal32), 0xFF);
            EXPECT_EQ(m.field(kDrawFlags), 0x00) << "never drawn";
        }
    }
    const uint8_t pairs[4][2] = {{0x65, 0x57}, {0x66, 0x56}, {0x75, 0x27}, {0x76, 0x24}};
    for (auto [low, high] : std::vector<std::pair<uint8_t, uint8_t>>{{0x00, 0x00}, {0x01, 0x00}, {0x12, 0x34}, {0xFF, 0x03}, {0x9A, 0x57}, {0x03, 0x00}}) {
        uint8_t n = next_random(low, high) & 3;
        SCOPED_TRACE(int(n));
        Machine m;
        controller(m, 0x70, low, high);
        EXPECT_EQ(m.field(kLocal30), pairs[n][0]);
        EXPECT_EQ(m.field(kLocal31), pairs[n][1]);
    }
}

// Entering rooms: the chosen one makes an object at the cell centre; any
// other deletes the controller when item 0x45 is owned (flag 0x0E set) or
// its index is below 0x60.
TEST(SpawnController, Rooms) {
    struct Case {
        const char* what;
        uint8_t room;
        bool owned, stays, made, flag;
    };
    for (const Case& k : std::vector<Case>{{"the chosen room", 0x65, false, true, true, false},
                                          {"chosen, item owned", 0x65, true, true, true, false},
                                          {"another, 0x60 up", 0x60, false, true, false, false},
                                          {"another, below 0x60", 0x5F, false, false, false, false},
                                          {"another, item owned", 0x80, true, false, false, true}}) {
        SCOPED_TRACE(k.what);
        Machine m;
        item_45(m, k.owned);
        controller(m, 0x70);
        ASSERT_EQ(m.field(kLocal30), 0x65);
        m.ram(kRoomIndex, {k.room});
        m.frame();
        EXPECT_EQ(m.record_free(), !k.stays);
        EXPECT_EQ(m.byte(kUniquePage), k.stays ? kPage : 0x00);
        EXPECT_EQ(bool(m.byte(kGlobalFlags + 1) & kFlag0E), k.flag);
        if (k.made) {
            EXPECT_EQ(m.field(kEnabled, 0xD2), 0x01);
            EXPECT_EQ(m.field(Field(0x01), 0xD2), 0x60);
            EXPECT_EQ(m.field(kSubId, 0xD2), 0x45);
            EXPECT_EQ(m.field(kState, 0xD2), 0x00);
            EXPECT_EQ(m.field(kY, 0xD2), 0x58);
            EXPECT_EQ(m.field(kX, 0xD2), 0x78);
        } else {
            EXPECT_TRUE(m.record_free(0xD2));
        }
    }
}

// Created in its chosen room it makes the object in its first running
// frame; staying makes no more, a new entry makes another, and a visit
// with no free record makes none, with no retry.
TEST(SpawnController, OneObjectPerEntry) {
    Machine m;
    controller(m, 0x65);
    m.frame();
    EXPECT_EQ(m.field(Field(0x01), 0xD2), 0x60);
    m.frames(3);
    EXPECT_TRUE(m.record_free(0xD4));
    m.ram(kRoomIndex, {0x70});
    m.frame();
    m.ram(kRoomIndex, {0x65});
    m.frame();
    EXPECT_EQ(m.field(Field(0x01), 0xD4), 0x60) << "another on the next entry";
    m.fill_records();
    m.ram(kRoomIndex, {0x70});
    m.frame();
    m.ram(kRoomIndex, {0x65});
    m.frame();
    EXPECT_EQ(m.bytes(0xE040, 0x10), (std::vector<uint8_t>(0x10, 0))) << "nothing written past the records";
    for (int page = 0xD2; page <= 0xDF; page++)
        m.ram(uint16_t(page << 8 | 0x40), std::vector<uint8_t>(page == kPage ? 0 : 0x40, 0));
    m.frames(2);
    EXPECT_TRUE(m.record_free(0xD2)) << "no retry in the same visit";
    EXPECT_EQ(m.field(kLocal32), 0x65);
}

// The entry runs in the interpreter up to its RST 00 every frame; the
// states run translated.
TEST(SpawnController, InterpretedEntry) {
    Machine m;
    m.allow_fallback(0x08, 0x629A, 0x629D);
    m.ram(kRoomIndex, {0x70});
    m.record(kId, 0x02);
    for (int i = 0; i < 2; i++) {
        m.regs(kId, 0x00, 0x00, kPage, 0x41, 0x00, 0x00);
        gbx::Result r = m.call(0x3B36);
        ASSERT_TRUE(r.ok) << r.failure;
        ASSERT_FALSE(r.fallbacks.empty());
        for (const GBFallbackSite& f : r.fallbacks) {
            if (!translations_attached()) break;
            EXPECT_EQ(f.bank, 0x08);
            EXPECT_GE(f.address, 0x629A);
            EXPECT_LE(f.address, 0x629D);
        }
    }
    EXPECT_EQ(m.field(kLocal32), 0x70);
}

} // namespace
