// The hit toggles: the switch that flips a bit of toggle byte 0 and shows
// it by its palette, and the unseen switch that flips bits of byte 1 and
// shows them by its cell's tile (or opens the cell for good in map group 0).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint16_t kSwitch = 0x44DE, kUnseen = 0x4558;
constexpr uint16_t kToggles = 0xCC31, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kCollisionMap = 0xCE00,
                   kTileMap = 0xCF00, kRingIndices = 0xCCF5, kRing = 0xDAC0, kSoundIndex = 0xFFB3,
                   kRoomFlagPages = 0x09A8;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kY = 0x0B, kX = 0x0D, kZ = 0x0F,
    kDrawFlags = 0x1A, kAttributesBase = 0x1B, kAttributes = 0x1C, kLocal30 = 0x30,
};

constexpr uint8_t kCell = 0x35;  // row 3, column 5: y 0x38, x 0x58

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(kMapGroup, {0x04});
        write(kRoomIndex, {0x6F});
        write(kRingIndices, {0x05, 0x05});
    }
    static uint16_t at(uint8_t page, Field f) { return uint16_t(page << 8 | 0xC0 | f); }
    void field(uint8_t page, Field f, uint8_t v) { write(at(page, f), {v}); }
    uint8_t field(uint8_t page, Field f) const { return read(at(page, f)); }
    void place(uint8_t page, uint8_t id, uint8_t sub_id) {
        field(page, kEnabled, 1);
        field(page, kId, id);
        field(page, kSubId, sub_id);
        field(page, kY, uint8_t((kCell & 0xF0) + 8));
        field(page, kX, uint8_t((kCell & 0x0F) * 16 + 8));
    }
    void run(uint16_t entry, uint8_t page, uint8_t status) {
        write(0xFFAD, {page});
        regs(status, 0, 0, page, 0xC1, 0, 0);
        flags(status == 0, false, false, false);  // as OR A leaves them
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // Tile changes queued by the last runs: (tile, cell) pairs.
    std::vector<uint8_t> queued() const {
        const uint8_t write_index = read(kRingIndices + 1);
        std::vector<uint8_t> pairs;
        for (uint8_t i = 0x06; i <= write_index && write_index != 0x05; i++) {
            const auto pair = wram(2, uint16_t(kRing + 2 * i), 2);
            pairs.insert(pairs.end(), pair.begin(), pair.end());
        }
        return pairs;
    }
    uint16_t room_flag() const { return uint16_t(read(uint16_t(kRoomFlagPages + read(kMapGroup))) << 8 | read(kRoomIndex)); }
};

// First run of the switch: the cell made solid and marked 0x0A without a
// tile change; the mask from sub_id AND 7; the palette from the bit as it is.
TEST(HitToggles, SwitchFirstRun) {
    struct Case {
        uint8_t sub_id, byte0, mask, palette;
    } cases[] = {
        {0x00, 0x00, 0x01, 1},
        {0x83, 0x08, 0x08, 2},  // bits 3-7 of sub_id have no effect; the bit was set before
        {0x07, 0x7F, 0x80, 1},  // other bits set: still clear
    };
    for (const Case& k : cases) {
        Machine m;
        m.place(0xD3, 0x03, k.sub_id);
        m.write(kToggles, {k.byte0});
        m.write(uint16_t(kCollisionMap + kCell), {0x00});
        const uint8_t sound = m.hram(kSoundIndex);
        m.run(kSwitch, 0xD3, 0);
        const std::string at = "sub_id " + std::to_string(k.sub_id);
        EXPECT_EQ(m.field(0xD3, kState), 1) << at;
        EXPECT_EQ(m.field(0xD3, kParam), k.mask) << at;
        EXPECT_EQ(m.field(0xD3, kAttributesBase), k.palette) << at;
        EXPECT_EQ(m.field(0xD3, kAttributes), k.palette) << at;
        EXPECT_EQ(m.field(0xD3, kDrawFlags), 0x82) << at;
        EXPECT_EQ(m.read(uint16_t(kCollisionMap + kCell)), 0x0F) << at;
        EXPECT_EQ(m.read(uint16_t(kTileMap + kCell)), 0x0A) << at;
        EXPECT_EQ(m.read(kToggles), k.byte0) << at;
        EXPECT_TRUE(m.queued().empty()) << at;
        EXPECT_EQ(m.hram(kSoundIndex), sound) << at;
        // Later runs without a hit do nothing, whatever changed meanwhile.
        const auto before = m.bytes(0xD3C0, 0x40);
        m.write(kToggles, {uint8_t(~k.byte0)});
        m.write(uint16_t(kTileMap + kCell), {0x33});
        m.run(kSwitch, 0xD3, 0);
        m.run(kSwitch, 0xD3, 2);
        EXPECT_EQ(m.bytes(0xD3C0, 0x40), before) << at;
        EXPECT_EQ(m.read(kToggles), uint8_t(~k.byte0)) << at;
        EXPECT_EQ(m.read(uint16_t(kTileMap + kCell)), 0x33) << at;
    }
}

// A switch on a cell from 0xB0 gets no tile byte, which would land in
// room_vars, and no other byte of the tile page changes; its collision
// byte is func_2070's (rows 12-14, loader_scratch and cell_claim_table,
// are left alone). The rest of the first run is alike.
TEST(HitToggles, SwitchOutsideTheMapsWritesNoCell) {
    struct Case {
        uint8_t cell;
        bool collision, tile;
    } cases[] = {{0xA3, false, true},  {0xAF, false, true},  {0xB0, true, false}, {0xBF, true, false},
                 {0xC0, false, false}, {0xD6, false, false}, {0xEF, false, false}, {0xF0, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.cell));
        Machine m;
        m.place(0xD3, 0x03, 0x02);
        m.field(0xD3, kY, uint8_t((k.cell & 0xF0) | 8));
        m.field(0xD3, kX, uint8_t((k.cell & 0x0F) << 4 | 8));
        m.write(kToggles, {0x04});
        m.write(uint16_t(kCollisionMap + 0xB0), std::vector<uint8_t>(0x50, 0xA5));
        m.write(kTileMap, std::vector<uint8_t>(0x100, 0xA5));
        m.run(kSwitch, 0xD3, 0);
        std::vector<uint8_t> collision(0x50, 0xA5), tiles(0x100, 0xA5);
        if (k.collision) collision[size_t(k.cell - 0xB0)] = 0x0F;
        if (k.tile) tiles[k.cell] = 0x0A;
        EXPECT_EQ(m.bytes(uint16_t(kCollisionMap + 0xB0), 0x50), collision);
        EXPECT_EQ(m.bytes(kTileMap, 0x100), tiles);
        EXPECT_EQ(m.field(0xD3, kState), 1);
        EXPECT_EQ(m.field(0xD3, kParam), 0x04);
        EXPECT_EQ(m.field(0xD3, kAttributesBase), 2);
        EXPECT_EQ(m.field(0xD3, kDrawFlags), 0x82);
    }
}

// Two switches on one bit: each hit flips the bit and only the struck
// switch's palette, with sound 0x7E.
TEST(HitToggles, SwitchHitsFlipTheSharedBit) {
    Machine m;
    m.place(0xD3, 0x03, 0x02);
    m.place(0xD4, 0x03, 0x0A);
    m.write(kToggles, {0x10});
    m.run(kSwitch, 0xD3, 0);
    m.run(kSwitch, 0xD4, 0);
    const uint8_t sound = m.hram(kSoundIndex);
    m.run(kSwitch, 0xD3, 1);
    EXPECT_EQ(m.read(kToggles), 0x14);
    EXPECT_EQ(m.field(0xD3, kAttributesBase), 2);
    EXPECT_EQ(m.field(0xD3, kAttributes), 2);
    EXPECT_EQ(m.field(0xD4, kAttributes), 1);
    EXPECT_EQ(m.hram(kSoundIndex), (sound + 1) & 0xAF);
    EXPECT_EQ(m.read(uint16_t(0xC000 | sound)), 0x7E);
    m.run(kSwitch, 0xD4, 1);
    EXPECT_EQ(m.read(kToggles), 0x10);
    EXPECT_EQ(m.field(0xD4, kAttributes), 2);  // shows "set" though the bit is clear now
    EXPECT_EQ(m.field(0xD3, kAttributes), 2);
    m.run(kSwitch, 0xD3, 1);
    EXPECT_EQ(m.read(kToggles), 0x14);
    EXPECT_EQ(m.field(0xD3, kAttributes), 1);
}

// The unseen switch: its first run, then hits (status 1 or 2) that flip
// byte 1 and redraw its cell by all of its bits.
TEST(HitToggles, UnseenSwitchRedrawsItsCell) {
    Machine m;
    m.place(0xD5, 0x05, 0x06);
    m.run(kUnseen, 0xD5, 0);
    EXPECT_EQ(m.field(0xD5, kState), 1);
    EXPECT_EQ(m.field(0xD5, kZ), 0xFA);
    EXPECT_EQ(m.field(0xD5, kLocal30), kCell);
    EXPECT_EQ(m.field(0xD5, kDrawFlags), 0x00);
    EXPECT_TRUE(m.queued().empty());
    // Its cell stays the one of the first run.
    m.field(0xD5, kY, 0x78);
    m.field(0xD5, kZ, 0x00);
    m.run(kUnseen, 0xD5, 0);
    EXPECT_EQ(m.field(0xD5, kLocal30), kCell);
    EXPECT_EQ(m.field(0xD5, kZ), 0x00);

    m.write(uint16_t(kToggles + 1), {0x02});  // bit 1 set by another record
    m.run(kUnseen, 0xD5, 1);
    EXPECT_EQ(m.read(uint16_t(kToggles + 1)), 0x04);
    EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x0B, kCell}));
    m.run(kUnseen, 0xD5, 2);
    EXPECT_EQ(m.read(uint16_t(kToggles + 1)), 0x02);
    EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x0B, kCell, 0x0B, kCell}));
    m.write(uint16_t(kToggles + 1), {0x06});
    m.run(kUnseen, 0xD5, 1);
    EXPECT_EQ(m.read(uint16_t(kToggles + 1)), 0x00);
    EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x0B, kCell, 0x0B, kCell, 0x0A, kCell}));
    EXPECT_EQ(m.field(0xD5, kId), 0x05);
}

// Map group 0: one hit queues tile 0xB0, leaves 0 in the room's map, marks
// the room and deletes the record before its sound. A full ring drops the
// redraw only.
TEST(HitToggles, UnseenSwitchOpensTheCellInGroupZero) {
    for (bool full : {false, true}) {
        for (uint8_t group : {0x00, 0x04}) {
            Machine m;
            m.write(kMapGroup, {group});
            m.place(0xD5, 0x05, 0x01);
            m.run(kUnseen, 0xD5, 0);
            if (full) m.write(kRingIndices, {0x05, 0x04});
            m.write(uint16_t(kTileMap + kCell), {0x0A});
            const uint8_t sound = m.hram(kSoundIndex);
            const uint8_t flag = m.read(m.room_flag());
            m.run(kUnseen, 0xD5, 1);
            const std::string at = std::string(full ? "full ring" : "ring free") + " group " + std::to_string(group);
            EXPECT_EQ(m.read(uint16_t(kToggles + 1)), 0x01) << at;
            EXPECT_EQ(m.read(uint16_t(0xC000 | sound)), 0x7E) << at;
            if (full) { EXPECT_EQ(m.read(kRingIndices + 1), 0x04) << at; }
            if (group == 0) {
                if (!full) { EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0xB0, kCell})) << at; }
                EXPECT_EQ(m.read(uint16_t(kTileMap + kCell)), 0x00) << at;
                EXPECT_EQ(m.read(m.room_flag()), flag | 0x40) << at;
                EXPECT_EQ(m.bytes(0xD5C0, 0x40), std::vector<uint8_t>(0x40, 0)) << at;
            } else {
                if (!full) { EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x0B, kCell})) << at; }
                if (full) { EXPECT_EQ(m.read(uint16_t(kTileMap + kCell)), 0x0A) << at; }
                EXPECT_EQ(m.read(m.room_flag()), flag) << at;
                EXPECT_EQ(m.field(0xD5, kId), 0x05) << at;
            }
        }
    }
}

// Map group 0 on a cell from 0xB0, which the tile change refuses: the
// room's map byte is written only for a cell of the map, never past it
// into room_vars; the room is marked and the record goes all the same.
TEST(HitToggles, UnseenSwitchPastTheMapWritesNoCell) {
    for (uint8_t cell : {0xAF, 0xB0, 0xC5, 0xFF}) {
        SCOPED_TRACE(int(cell));
        Machine m;
        m.write(kMapGroup, {0x00});
        m.place(0xD5, 0x05, 0x01);
        m.field(0xD5, kY, uint8_t((cell & 0xF0) | 8));
        m.field(0xD5, kX, uint8_t((cell & 0x0F) << 4 | 8));
        m.run(kUnseen, 0xD5, 0);
        EXPECT_EQ(m.field(0xD5, kLocal30), cell);
        m.write(uint16_t(kTileMap + 0xAF), std::vector<uint8_t>(0x51, 0xA5));
        const uint8_t sound = m.hram(kSoundIndex);
        const uint8_t flag = m.read(m.room_flag());
        m.run(kUnseen, 0xD5, 1);
        std::vector<uint8_t> want(0x51, 0xA5);
        if (cell < 0xB0) want[size_t(cell - 0xAF)] = 0x00;
        EXPECT_EQ(m.bytes(uint16_t(kTileMap + 0xAF), 0x51), want);
        EXPECT_EQ(m.read(m.room_flag()), flag | 0x40);
        EXPECT_EQ(m.bytes(0xD5C0, 0x40), std::vector<uint8_t>(0x40, 0));
        EXPECT_EQ(m.read(uint16_t(0xC000 | sound)), 0x7E);
    }
}

}  // namespace
