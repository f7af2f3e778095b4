// The placement lists the image holds, read from its own bytes: the lists
// that scenes and behaviours run through 3048, a room's list found by the
// room entry with the sub-list it calls, and sub-lists known only in part.
// Each case names the records made and where the runner read.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <ostream>
#include <vector>

#include "placement.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kEnemyCount = 0xCC30, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kAreaVariant = 0xCC4E;

// A record in use: its class offset, enabled byte, id, sub_id, y and x.
struct Object {
    uint8_t cls, enabled, id, sub_id, y, x;
    bool operator==(const Object&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Object& o) {
    return out << std::hex << "{" << int(o.cls) << " " << int(o.enabled) << " " << int(o.id) << "/"
               << int(o.sub_id) << " " << int(o.y) << "," << int(o.x) << "}";
}

class Machine : public placement::Machine {
public:
    Machine() {
        map_wram_bank(1);
        for (int page = 0xD0; page <= 0xDF; ++page) write(uint16_t(page << 8), Bytes(0x100, 0));
        write(0xCEC0, Bytes(0x20, 0));  // loader_scratch
        write(0xCE00, Bytes(0xC0, 0));  // free floor everywhere
        write(0xCD00, {0x00});          // screen_transition
        write(0xCC66, {0xF0});          // no arrival cell
        write(kMapGroup, {0x00});
        // The random cell order 0x00, 0x01, ...: the cells drawn are known.
        Bytes order(256);
        std::iota(order.begin(), order.end(), 0);
        put_wram(4, 0xD000, order);
        watch("func_11_58df");
    }
    // Scripted records in page order, then hittable and secondary ones.
    std::vector<Object> objects() const {
        std::vector<Object> out;
        auto add = [&](uint8_t cls, int first) {
            for (int page = first; page <= 0xDF; ++page) {
                const uint16_t r = uint16_t(page << 8 | cls);
                if (read(r))
                    out.push_back({cls, read(r), read(uint16_t(r + 1)), read(uint16_t(r + 2)),
                                   read(uint16_t(r + 0x0B)), read(uint16_t(r + 0x0D))});
            }
        };
        add(0x40, 0xD2);
        add(0x80, 0xD0);
        add(0xC0, 0xD0);
        return out;
    }
    // The positions the runner was entered at, in order (the room entry's
    // first one runs into it).
    std::vector<uint16_t> reads() const {
        std::vector<uint16_t> out;
        for (const gbx::Call& c : calls_of("func_11_58df")) out.push_back(c.de());
        return out;
    }
    // The runner's first entry at a position.
    gbx::Call entry(uint16_t at) const {
        for (const gbx::Call& c : calls_of("func_11_58df"))
            if (c.de() == at) return c;
        ADD_FAILURE() << "no entry at " << std::hex << at;
        return {};
    }
};

Object scripted(uint8_t id, uint8_t sub_id, uint8_t y = 0, uint8_t x = 0) { return {0x40, 1, id, sub_id, y, x}; }

// Every list a caller runs by address: the records in the list's order, and
// the run ending at the list's own end byte.
TEST(PlacementLists, ListsRunByTheirCallers) {
    struct Case {
        const char* what;
        uint16_t list, end;
        std::vector<Object> made;
    };
    std::vector<Object> satellites, talkers, copy_game = {scripted(0x6A, 0x01, 0x38, 0x88)};
    for (uint8_t k = 0; k < 8; k++) satellites.push_back(scripted(0x11, uint8_t(0x01 + 0x10 * k), 0x78, 0x58));
    const uint8_t talker_at[7][2] = {{0x29, 0x18}, {0x59, 0x52}, {0x49, 0x74}, {0x59, 0x74},
                                     {0x68, 0x38}, {0x45, 0x58}, {0x10, 0x48}};
    for (uint8_t s = 0; s < 7; s++) talkers.push_back(scripted(0x4E, s, talker_at[s][0], talker_at[s][1]));
    const uint8_t cells[9] = {0x21, 0x41, 0x61, 0x63, 0x65, 0x56, 0x16, 0x14, 0x12};
    for (uint8_t n = 0; n < 9; n++) copy_game.push_back(scripted(0x6A, 0x02, cells[n], n));
    const std::vector<Case> cases = {
        {"the orbit's satellites", 0x4000, 0x4021, satellites},
        {"the play cutscene's figures", 0x4022, 0x402E,
         {scripted(0x44, 0x00, 0x42, 0x78), scripted(0xB0, 0x08), scripted(0xB0, 0x09), scripted(0xB0, 0x0A)}},
        {"its later figures", 0x402F, 0x4036, {scripted(0xB0, 0x0B), scripted(0xB0, 0x0C), scripted(0xB0, 0x0D)}},
        {"the shop", 0x7047, 0x7060,
         {scripted(0x30, 0x0C, 0x28, 0x50), scripted(0x81, 0x00, 0x28, 0x28), scripted(0x81, 0x04, 0x38, 0x28),
          scripted(0x81, 0x0A, 0x48, 0x28), scripted(0x81, 0x0C, 0x58, 0x28), scripted(0x81, 0x0D, 0x68, 0x28)}},
        // Tracked (respawn indices 1-5), not counted.
        {"the window picture's creatures", 0x7DD9, 0x7DEF,
         {{0x80, 0x11, 0x5B, 0x00, 0x34, 0x44}, {0x80, 0x21, 0x5B, 0x00, 0x30, 0x56},
          {0x80, 0x31, 0x5B, 0x00, 0x30, 0x68}, {0x80, 0x41, 0x5B, 0x00, 0x30, 0x7A},
          {0x80, 0x51, 0x5B, 0x00, 0x34, 0x8C}}},
        {"its state 3", 0x7DF0, 0x7DF9, {scripted(0x74, 0x00, 0x28, 0x78), scripted(0xB1, 0x07, 0xF8, 0xF8)}},
        {"its state 5", 0x7DFA, 0x7E13,
         {scripted(0x74, 0x01, 0xF8, 0x68), scripted(0x74, 0x03, 0x78, 0x68), scripted(0x74, 0x08, 0xA8, 0x50),
          scripted(0x74, 0x09, 0xA8, 0x80), scripted(0x74, 0x05, 0xF8, 0x68), scripted(0x74, 0x06, 0x18, 0x98)}},
        {"its state 2", 0x7E14, 0x7E2D,
         {scripted(0xB1, 0x01, 0x00, 0x00), scripted(0xB2, 0x00, 0x58, 0x60), scripted(0xB1, 0x03, 0x48, 0x88),
          scripted(0xB1, 0x03, 0x38, 0x58), scripted(0xB1, 0x03, 0x28, 0x78), scripted(0xB1, 0x03, 0x28, 0x88)}},
        {"its state 4", 0x7E2E, 0x7E3F,
         {scripted(0xB1, 0x08, 0xF8, 0x00), scripted(0xB1, 0x09, 0xF8, 0x00), scripted(0xB1, 0x0D, 0x28, 0x78),
          scripted(0xB1, 0x0E, 0x28, 0x88)}},
        {"the wave scene's item end", 0x7E40, 0x7E49,
         {scripted(0xB3, 0x01, 0x48, 0x50), scripted(0xB3, 0x03, 0x48, 0x50)}},
        {"the talkable group", 0x7E4E, 0x7E6B, talkers},
        {"the copy game", 0x7E6C, 0x7E95, copy_game},
        // The secondary object at the centre of cell 0x00.
        {"the counted tiles", 0x7E96, 0x7E9F, {scripted(0x1E, 0x14, 0x07, 0x00), {0xC0, 1, 0x08, 0x00, 0x08, 0x08}}},
        {"the empty room list", 0x634B, 0x634B, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.run_list(k.list);
        EXPECT_EQ(m.objects(), k.made);
        EXPECT_EQ(m.read(kEnemyCount), 0);
        ASSERT_FALSE(m.reads().empty());
        EXPECT_EQ(m.reads().front(), k.list);
        EXPECT_EQ(m.reads().back(), k.end) << "where the run ended";
    }
}

// Group 0's room 0x5A through the room entry: its gate opens in area
// variant 2 alone, which also closes both gates of the creatures' sub-list;
// in the other variants the skip runs into the list's end, and the runner
// ends the run there. The room's flag
// byte has bit 7 set, which the sub-list's call does not look at. Room 0xAA
// of groups 1-3 is found at 6669, whose list (not in the image) is the
// test's.
TEST(PlacementLists, RoomListsFoundByTheRoomEntry) {
    for (uint8_t variant = 0; variant < 4; variant++) {
        SCOPED_TRACE(int(variant));
        Machine m;
        m.write(0xC75A, {0x80});
        m.write(kRoomIndex, {0x5A});
        m.write(kAreaVariant, {variant});
        m.map_game_bank(0x11);
        const auto r = m.call(0x58B5);
        ASSERT_TRUE(r.ok) << r.failure;
        if (variant == 2) {
            EXPECT_EQ(m.objects(), (std::vector<Object>{scripted(0x1F, 0x04, 0x48, 0x48)}));
            // Past the gate, past the record, into the sub-list and past its
            // two gates to its end.
            EXPECT_EQ(m.reads(), (std::vector<uint16_t>{0x64F7, 0x64FC, 0x43A9, 0x43AF, 0x43B5}));
        } else {
            EXPECT_TRUE(m.objects().empty());
            EXPECT_EQ(m.reads(), std::vector<uint16_t>{0x64FF}) << "the gate's skip stops at the list's end, "
                                                                      "which ends the run";
        }
    }
    for (uint8_t group : {1, 2, 3}) {
        SCOPED_TRACE(int(group));
        Machine m;
        m.put_rom(0x11, 0x6669, {0xF2, 0x95, 0x00, 0x28, 0x78, 0xFF});
        m.write(kMapGroup, {group});
        m.write(kRoomIndex, {0xAA});
        m.map_game_bank(0x11);
        const auto r = m.call(0x58B5);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.objects(), (std::vector<Object>{scripted(0x95, 0x00, 0x28, 0x78)}));
    }
}

// The sub-lists called one after another from a list of the test's, in
// every area variant: the creatures of room 0x5A (copies at the first free
// cells, tracked and counted), the gate of 43B6 ahead of a tail of the
// test's, the kind-7 command without records at 4550, the records-less
// kind-8 bytes 58 88 at the end of 4C2B, and 545C's kind 8 with no records
// ahead of a kind 7 whose flags and end are the test's. The record after
// them shows that every sub-list came back. A kind-8 command that ends at
// once hands the runner BC as it found it (a kind 9 would not), and the
// kind 7 without records keeps its flags in the scratch all the same.
TEST(PlacementLists, SubListsKnownWholeOrInPart) {
    const struct {
        uint8_t variant;
        std::vector<Object> made;
        uint8_t counted;
    } cases[] = {
        {0, {scripted(0x77, 0x00)}, 0},
        {1,
         {scripted(0x61, 0x00), scripted(0x77, 0x00), {0x80, 0x11, 0x18, 0x00, 0x08, 0x18},
          {0x80, 0x21, 0x18, 0x00, 0x08, 0x28}, {0x80, 0x31, 0x18, 0x00, 0x08, 0x38}},
         3},
        {2, {scripted(0x77, 0x00)}, 0},
        {3, {scripted(0x77, 0x00), {0x80, 0x11, 0x0B, 0x01, 0x08, 0x18}, {0x80, 0x21, 0x0B, 0x01, 0x08, 0x28}}, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.variant));
        Machine m;
        m.put_rom(0x11, 0x4100, {0xF3, 0xA9, 0x43, 0xF3, 0xB6, 0x43, 0xF3, 0x50, 0x45, 0xF3, 0x33, 0x4C,
                                 0xF3, 0x5C, 0x54, 0xF1, 0x77, 0x00, 0xFF});
        m.put_rom(0x11, 0x43B8, {0xF1, 0x61, 0x00, 0xFE});
        m.put_rom(0x11, 0x545E, {0x00, 0xFE});
        m.write(kAreaVariant, {k.variant});
        m.run_list(0x4100);
        EXPECT_EQ(m.objects(), k.made);
        EXPECT_EQ(m.read(kEnemyCount), k.counted);
        EXPECT_EQ(m.reads().back(), 0x4112) << "the run ends at the test's list's end";
        EXPECT_EQ(m.entry(0x4C34).bc(), m.entry(0x4C33).bc());
        EXPECT_EQ(m.entry(0x4C35).bc(), m.entry(0x4C34).bc());
        EXPECT_EQ(m.entry(0x545D).bc(), m.entry(0x545C).bc());
        EXPECT_EQ(m.entry(0x4552).high(0xFF8B), 0x00) << "4550's flags";
    }
}

} // namespace
