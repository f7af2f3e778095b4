// What arrives on a room entry: the parked object, the companion with its
// room sets and defeat threshold, and the follower object of game flag 0x0B.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_image.h"

namespace {

// Runs three room-entry routines of bank 0x10 on an emulated machine and checks the memory they
// leave behind. Each case builds a fresh machine, writes the inputs straight into work RAM, calls
// one routine by address and reads back the result. The room-set test instead keeps one machine
// for 256 rooms and resets what a successful run changes. Refused cases also compare the bytes the
// routine could have written, so a partial write fails as well.
constexpr uint16_t kRestoreParked = 0x5EA0, kBringCompanion = 0x5ED0, kFollower = 0x5F86;
constexpr uint16_t kParked = 0xCC40, kSavedPosition = 0xC638, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C,
                   kSpawned = 0xCC3A, kSecondState = 0xCC9F, kCompanionId = 0xC610, kEquipped = 0xC6C5,
                   kDefeats = 0xC63E, kFlagByte = 0xC6CB, kRecord = 0xD100;

class Machine : public gbx::Machine {
public:
    // The entry addresses lie in the switchable ROM window 0x4000-0x7FFF, so bank 0x10 has to be
    // mapped before any call. The stack sits in high RAM, away from the records under test.
    // Equipped starts as 0xFF, which leaves the higher defeat threshold in force unless a case
    // overwrites it.
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_game_bank(0x10);
        write(kEquipped, {0xFF});
    }
    // Loads nonzero register values, so a routine that relies on a cleared register shows up. A
    // failed ASSERT returns from this method only; the calling test goes on to its own checks.
    void run(uint16_t entry) {
        regs(0x11, 0x22, 0x33, 0xD5, 0xC1, 0x44, 0x55);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
};

TEST(RoomEntry, ParkedObject) {
    // Parked group and room stay 2 and 0x35. Each refused case breaks one condition: no id,
    // another group, another room, or a record already in use.
    struct Case {
        uint8_t id, group, room, enabled;
        bool restored;
    } cases[] = {
        {0x21, 2, 0x35, 0, true},  {0x00, 2, 0x35, 0, false}, {0x21, 1, 0x35, 0, false},
        {0x21, 2, 0x36, 0, false}, {0x21, 2, 0x35, 1, false},
    };
    for (const Case& k : cases) {
        Machine m;
        m.write(kParked, {k.id, 2, 0x35, 0x48, 0x9C});
        m.write(kMapGroup, {k.group});
        m.write(kRoomIndex, {k.room});
        m.write(kRecord, {k.enabled, 0x07, 0x66});
        // The middle byte, 0x77, lies between the two coordinates at +0x0B and +0x0D and has to
        // survive the restore.
        m.write(kRecord + 0x0B, {0x10, 0x77, 0x20});
        m.run(kRestoreParked);
        const std::string at = "id " + std::to_string(k.id) + " group " + std::to_string(k.group) + " room " +
                               std::to_string(k.room) + " enabled " + std::to_string(k.enabled);
        if (k.restored) {
            EXPECT_EQ(m.bytes(kRecord, 3), (std::vector<uint8_t>{1, 0x21, 0x66})) << at;
            EXPECT_EQ(m.bytes(kRecord + 0x0B, 3), (std::vector<uint8_t>{0x48, 0x77, 0x9C})) << at;
            EXPECT_EQ(m.bytes(kSavedPosition, 2), (std::vector<uint8_t>{0x48, 0x9C})) << at;
        } else {
            EXPECT_EQ(m.bytes(kRecord, 3), (std::vector<uint8_t>{k.enabled, 0x07, 0x66})) << at;
            EXPECT_EQ(m.bytes(kSavedPosition, 2), (std::vector<uint8_t>{0, 0})) << at;
        }
        // The parked bytes stay as they were even after a restore, so the routine does not use
        // them up.
        EXPECT_EQ(m.bytes(kParked, 5), (std::vector<uint8_t>{k.id, 2, 0x35, 0x48, 0x9C})) << at;
    }
}

// The companion's room sets over all of group 0, room by room: 67, 63 and
// 66 open rooms, differing in four bytes.
TEST(RoomEntry, CompanionRoomSets) {
    // One bit per room, and a set bit means closed: byte room >> 3, bit room & 7. Bytes 8, 9, 11
    // and 13 are placeholders, filled in per companion below. The other 28 bytes hold 57 open
    // rooms; the differing ones add 10, 6 and 9.
    const uint8_t common[32] = {0xFF, 0xFF, 0xFB, 0xFE, 0xF9, 0xF8, 0x3D, 0xFC, 0x00, 0x00, 0x1C, 0x00, 0x8F, 0x00, 0x67, 0xDE,
                                0x6F, 0x6D, 0x6F, 0xFF, 0xE7, 0xE7, 0xBF, 0xE7, 0x70, 0xFA, 0x17, 0xFF, 0x0F, 0xF8, 0xFF, 0xFF};
    const uint8_t differing[3][4] = {{0x4D, 0xF0, 0xFB, 0xFE}, {0xCD, 0xFE, 0xFE, 0xFE}, {0x0D, 0xFE, 0xFE, 0xEE}};
    for (uint8_t companion : {0x0B, 0x0C, 0x0D}) {
        Machine m;
        m.write(kCompanionId, {companion});
        int open = 0;
        std::vector<int> open_of_interest;
        for (int room = 0; room < 256; room++) {
            m.write(kRoomIndex, {uint8_t(room)});
            // A successful run sets the record and the second state and zeroes the defeats.
            // Without this reset, the first open room would block all later ones.
            m.write(kRecord, {0});
            m.write(kSecondState, {0});
            m.write(kDefeats, {0x1E});
            m.run(kBringCompanion);
            uint8_t set[32];
            std::copy(common, common + 32, set);
            set[8] = differing[companion - 0x0B][0];
            set[9] = differing[companion - 0x0B][1];
            set[11] = differing[companion - 0x0B][2];
            set[13] = differing[companion - 0x0B][3];
            // Room 0x47 with companion 0x0B: byte 8 is 0x4D, bit 7 is clear, so the room is open.
            EXPECT_EQ(m.read(kRecord) == 1, !(set[room >> 3] >> (room & 7) & 1)) << int(companion) << " room " << room;
            if (m.read(kRecord) == 1) {
                open++;
                // Rooms where the three sets disagree. 0x4B differs too, and is covered by the bit
                // check above.
                if (room == 0x46 || room == 0x47 || room == 0x49 || room == 0x4A || room == 0x58 || room == 0x5A || room == 0x6C)
                    open_of_interest.push_back(room);
            }
        }
        const int want = companion == 0x0B ? 67 : companion == 0x0C ? 63 : 66;
        EXPECT_EQ(open, want) << int(companion);
        const std::vector<int> want_rooms = companion == 0x0B   ? std::vector<int>{0x47, 0x49, 0x4A, 0x5A}
                                            : companion == 0x0C ? std::vector<int>{0x58}
                                                                : std::vector<int>{0x46, 0x47, 0x58, 0x6C};
        EXPECT_EQ(open_of_interest, want_rooms) << int(companion);
    }
}

// The conditions and the threshold; the spawned mark is cleared on every
// entry, whatever follows.
TEST(RoomEntry, CompanionConditions) {
    // The threshold is 0x1E defeats, or 0x0F with item 0x0F; item 0x0E does not lower it. Reaching
    // it exactly is enough, and 0xFF still counts as above it. The last three cases have plenty of
    // defeats but fail on state, group or a record in use.
    struct Case {
        uint8_t state, group, enabled, item, defeats;
        bool brought;
    } cases[] = {
        {0, 0, 0, 0xFF, 0x1E, true},  {0, 0, 0, 0xFF, 0x1D, false}, {0, 0, 0, 0x0F, 0x0F, true},
        {0, 0, 0, 0x0F, 0x0E, false}, {0, 0, 0, 0x0E, 0x1D, false}, {0, 0, 0, 0xFF, 0xFF, true},
        {1, 0, 0, 0xFF, 0x40, false}, {0, 1, 0, 0xFF, 0x40, false}, {0, 0, 2, 0xFF, 0x40, false},
    };
    for (const Case& k : cases) {
        Machine m;
        m.write(kCompanionId, {0x0C});
        // Room 0x12 is byte 2, bit 2 of the sets; 0xFB has that bit clear, so the room itself
        // never causes a refusal here.
        m.write(kRoomIndex, {0x12});
        m.write(kSpawned, {1});
        m.write(kSecondState, {k.state});
        m.write(kMapGroup, {k.group});
        m.write(kRecord, {k.enabled, 0x05});
        m.write(kRecord + 0x0B, {0x01, 0x02, 0x03});
        m.write(kEquipped, {k.item});
        m.write(kDefeats, {k.defeats});
        m.run(kBringCompanion);
        const std::string at = "state " + std::to_string(k.state) + " group " + std::to_string(k.group) +
                               " enabled " + std::to_string(k.enabled) + " item " + std::to_string(k.item) +
                               " defeats " + std::to_string(k.defeats);
        EXPECT_EQ(m.read(kSpawned), k.brought ? 1 : 0) << at;
        if (k.brought) {
            EXPECT_EQ(m.bytes(kRecord, 2), (std::vector<uint8_t>{1, 0x0E})) << at;
            EXPECT_EQ(m.bytes(kRecord + 0x0B, 3), (std::vector<uint8_t>{0x18, 0x02, 0xB8})) << at;
            EXPECT_EQ(m.read(kDefeats), 0) << at;
            EXPECT_EQ(m.read(kSecondState), 1) << at;
        } else {
            EXPECT_EQ(m.bytes(kRecord, 2), (std::vector<uint8_t>{k.enabled, 0x05})) << at;
            // A refused entry keeps the count, so it still stands at the next entry; only a
            // success resets it.
            EXPECT_EQ(m.read(kDefeats), k.defeats) << at;
            EXPECT_EQ(m.read(kSecondState), k.state) << at;
        }
    }
}

// The follower object 0x31: where it is made, where the flag ends, and what
// stops a second one.
TEST(RoomEntry, Follower) {
    // A made_at of 0 with flag_after true means the follower is only skipped and may come on a
    // later entry; with flag_after false the flag was spent or never set.
    struct Case {
        const char* name;
        bool flag;
        uint8_t group, room;
        uint16_t id31_at;  // a scripted id byte 0x31 there, 0 for none
        bool fill;         // every scripted record D240-DF40 in use
        bool flag_after;
        uint16_t made_at;  // 0 for none
    } cases[] = {
        {"flag clear", false, 2, 0x10, 0, false, false, 0},
        {"made", true, 2, 0x10, 0, false, true, 0xD240},
        {"group 3 elsewhere", true, 3, 0x96, 0, false, true, 0xD240},
        {"group 0 ends it", true, 0, 0x10, 0, false, false, 0},
        {"room 0x95 skips", true, 3, 0x95, 0, false, true, 0},
        {"room 0xAB ends it", true, 3, 0xAB, 0, false, false, 0},
        {"one on page D1", true, 2, 0x10, 0xD141, false, true, 0},
        {"one on page DF", true, 2, 0x10, 0xDF41, false, true, 0},
        {"page D0 not searched", true, 2, 0x10, 0xD041, false, true, 0xD240},
        {"no free record", true, 2, 0x10, 0, true, true, 0},
        {"room 0xAB of another group", true, 2, 0xAB, 0, false, true, 0xD240},
        {"group 3 elsewhere, one on page D1", true, 3, 0x96, 0xD141, false, true, 0},
        {"past the last page not searched", true, 2, 0x10, 0xC041, false, true, 0xD240},
    };
    for (const Case& k : cases) {
        Machine m;
        // Flag 0x0B is bit 3 of this byte. The 0x41 bits belong to other flags and must survive,
        // hence 0x49 or 0x41 afterwards.
        m.write(kFlagByte, {uint8_t(k.flag ? 0x08 | 0x41 : 0x41)});
        m.write(kMapGroup, {k.group});
        m.write(kRoomIndex, {k.room});
        // The search goes by the id byte alone, so a record that is not enabled still prevents a
        // second follower.
        if (k.id31_at) m.write(k.id31_at, {0x31});  // enabled stays 0
        if (k.fill)
            for (int page = 0xD2; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x40), {1});
        // Page 0xE0 echoes 0xC0, so a search running past page 0xDF would write its record here.
        if (k.fill) m.write(0xC040, {0x11, 0x22, 0x33, 0x44});  // past the last record, through the echo
        m.run(kFollower);
        if (k.fill) { EXPECT_EQ(m.bytes(0xC040, 4), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44})) << k.name; }
        EXPECT_EQ(m.read(kFlagByte), k.flag_after ? 0x49 : 0x41) << k.name;
        for (int page = 0xD2; page <= 0xDF; page++) {
            const uint16_t at = uint16_t(page << 8 | 0x40);
            // A made_at of 0 equals no page address, so in those cases every page takes the other
            // branch.
            if (at == k.made_at) {
                EXPECT_EQ(m.bytes(at, 4), (std::vector<uint8_t>{1, 0x31, 1, 0})) << k.name;
            } else if (!k.fill && at != (k.id31_at & 0xFFC0)) {
                EXPECT_EQ(m.bytes(at, 3), (std::vector<uint8_t>{0, 0, 0})) << k.name << " " << page;
            }
        }
    }
}

} // namespace
