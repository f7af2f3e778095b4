// The one-time room events of ids 0xC5 and 0xC6: the tile sweep's cells
// and pace, and the reward reveal from the uncovered tile to the room
// change.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

constexpr uint16_t kRoomEventBits = 0xCCBA, kRevealSuppress = 0xCCBB, kRevealedCell = 0xCCBC,
                   kInteractionDisable = 0xCBCA, kFreezeFlags = 0xCCA4, kRoomTileMap = 0xCF00,
                   kRingIndices = 0xCCF5, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kRoomFlag = 0xC721,
                   kWarp = 0xCC63;

const std::vector<uint8_t> kSweepCells = {
    0x9D, 0x8D, 0x8C, 0x9B, 0x7B, 0x8A, 0x89, 0x98, 0x77, 0x76, 0x86, 0x96, 0x74, 0x83, 0x72, 0x81, 0x61, 0x21,
    0x11, 0x22, 0x52, 0x33, 0x14, 0x44, 0x35, 0x15, 0x16, 0x47, 0x37, 0x27, 0x17, 0x18, 0x48, 0x49, 0x39, 0x19,
};

void room(Machine& m, uint8_t flags) {
    m.ram(kMapGroup, {0x00});
    m.ram(kRoomIndex, {0x21});
    m.ram(kRoomFlag, {flags});
}

// The effect objects made on other pages, by id.
std::vector<uint8_t> made(const Machine& m) {
    std::vector<uint8_t> ids;
    for (int page = 0xD2; page <= 0xDF; page++)
        if (page != kPage && m.field(kEnabled, uint8_t(page))) ids.push_back(m.field(kId, uint8_t(page)));
    return ids;
}

TEST(TileSweep, GoneInARoomMarkedDone) {
    Machine m;
    room(m, 0x20);
    m.ram(kRoomEventBits, {0x01});
    m.record(0xC5, 0);
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_EQ(m.byte(kRoomFlag), 0x20);
}

// Already signalled when made: set up in the first frame, the trigger in
// the second; then a cell every 16, 32, 16 and then 8 even frames, and the
// end 8 steps after the last cell.
TEST(TileSweep, CellsAndPace) {
    Machine m;
    room(m, 0xDF);
    m.ram(kRoomEventBits, {0x10}); // any bit: 0x10 has none in common with L = 0xCF there
    m.record(0xC5, 0);
    m.set_field(kY, {0x40, 0x00, 0x60});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.script(), m.address("sweep_cell_list"));
    EXPECT_EQ(m.byte(kRoomTileMap + 0x2C), 0x00);
    EXPECT_TRUE(m.sounds().empty());
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(kRoomTileMap + 0x2C), 0xF1);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4D});
    ASSERT_EQ(made(m), std::vector<uint8_t>{0x05});
    EXPECT_EQ(m.field(kY, 0xD2), 0x40) << "the effect is at the record";
    EXPECT_EQ(m.field(kX, 0xD2), 0x60);
    EXPECT_EQ(m.field(kCounter), 0x10);
    EXPECT_EQ(m.field(kCounter2), 0x20);
    m.ram(kRoomEventBits, {0x00}); // read only while waiting

    m.write(0x0000, {0x0A}); // cartridge RAM on: a store to the mapper would turn it off
    m.write(0xA000, {0x5A});
    std::vector<uint8_t> cells;
    std::vector<int> at;
    int steps = 0, end = -1;
    for (int n = 0; n < 800 && end < 0; n++) {
        m.write(0xFFB3, {0xA0});
        std::vector<uint8_t> ring = m.wram(1, kRingIndices, 2);
        m.ram(kRingIndices, {ring[1]}); // the ring drained
        if ((m.byte(0xCC00) & 1) == 0) steps++;
        uint16_t before = m.script();
        m.frame();
        if (m.record_free()) {
            end = steps;
        } else if (m.script() != before) {
            uint8_t cell = m.read(uint16_t(before));
            cells.push_back(cell);
            at.push_back(steps);
            EXPECT_EQ(m.byte(uint16_t(kRoomTileMap + cell)), 0xF4);
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xB3});
            EXPECT_EQ(m.field(Field(0x17)), 0x00) << "only the pointer's two bytes";
        } else {
            EXPECT_TRUE(m.sounds().empty());
        }
    }
    EXPECT_EQ(cells, kSweepCells);
    EXPECT_EQ(m.read(0xA000), 0x5A) << "cartridge RAM still on";
    ASSERT_EQ(at.size(), 36u);
    EXPECT_EQ(at[0], 16);
    EXPECT_EQ(at[1], 48);
    EXPECT_EQ(at[2], 64);
    EXPECT_EQ(at[3], 72);
    EXPECT_EQ(at[35], 328);
    EXPECT_EQ(end, 336);
    EXPECT_EQ(made(m).size(), 13u) << "effects while records were free";
}

// A full tile ring loses the change, but the sound, the effect and the
// sweep go on; a full record pool loses only the effect.
TEST(TileSweep, FullRingOrPool) {
    for (bool ring_full : {true, false}) {
        SCOPED_TRACE(ring_full ? "ring full" : "no free record");
        Machine m;
        room(m, 0x00);
        m.record(0xC5, 0);
        m.frames(3);
        EXPECT_EQ(m.field(kState), 1) << "waiting for the room event";
        EXPECT_TRUE(m.sounds().empty());
        if (ring_full) m.ram(kRingIndices, {0x05, 0x04});
        else m.fill_records({kPage});
        m.ram(kRoomEventBits, {0x01});
        m.frame();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.byte(kRoomTileMap + 0x2C), ring_full ? 0x00 : 0xF1);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4D});
        m.set_field(kCounter, {0x01});
        if (m.byte(0xCC00) & 1) m.frame();
        m.frame();
        EXPECT_EQ(m.script(), m.address("sweep_cell_list") + 1);
        EXPECT_EQ(m.byte(kRoomTileMap + 0x9D), ring_full ? 0x00 : 0xF4);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x4D, 0xB3}));
        if (ring_full) { EXPECT_EQ(made(m), (std::vector<uint8_t>{0x05, 0x0F})); }
        EXPECT_EQ(m.field(kCounter), 0x20);
        EXPECT_EQ(m.field(kCounter2), 0x10);
    }
}

// Hidden until a tile is uncovered; then the character is held, the record
// drifts 31 frames, gives item 0x05 with text 0x001C, waits for the box,
// hides, makes id 0x60 at the record of page 0xD0, and 90 frames later
// marks the room and sends the character away.
TEST(RewardReveal, WholeSequence) {
    Machine m;
    room(m, 0x01);
    m.ram(kControlledPage, {0xD1}); // the new object still goes to 0xD000's place
    m.set_character(kY, {0x66, 0x00, 0x77});
    m.record(0xC6, 0);
    m.set_field(kYFraction, {0x00, 0x50, 0x00, 0x40});
    gbx::defer_grant_sound(m, 0x05, 0x4B); // the give hands back 0x4B: the sound is still 0x4C
    m.watch("func_3f_44c8");
    m.frames(3);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(kRevealSuppress), 0x01);
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
    m.ram(kRevealedCell, {0x12}); // no bit in common with L = 0x69 there
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(kInteractionDisable), 0x81);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x81);
    EXPECT_EQ(m.field(kEnabled), 0x81);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    m.frames(31);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(uint16_t(m.field(kY) << 8 | m.field(kYFraction)), 0x5000 - 0x07C0) << "31 moves of a quarter pixel";
    EXPECT_EQ(m.field(kX), 0x40);
    m.frame();
    EXPECT_EQ(m.field(kState), 3);
    auto gifts = m.calls_of("func_3f_44c8");
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].b, 0x05);
    EXPECT_EQ(gifts[0].c, 0x01);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4C});
    EXPECT_EQ(m.byte(kTextBoxOpen), 0x01);
    EXPECT_EQ(m.byte(0xCBA2), 0x1C);
    EXPECT_EQ(m.byte(0xCBA3), 0x04);
    m.frames(5);
    EXPECT_EQ(m.field(kState), 3) << "reading";
    m.ram(kTextBoxOpen, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x4C, 0xFB}));
    EXPECT_EQ(m.wram(1, 0xD240, 6), (std::vector<uint8_t>{0x01, 0x60, 0x05, 0x03, 0x00, 0x00}));
    EXPECT_EQ(m.field(kY, 0xD2), 0x66);
    EXPECT_EQ(m.field(kX, 0xD2), 0x77);
    m.frames(89);
    EXPECT_EQ(m.byte(kRoomFlag), 0x01);
    EXPECT_EQ(m.byte(kWarp + 4), 0x00);
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kRoomFlag), 0x21);
    EXPECT_EQ(m.wram(1, kWarp, 5), (std::vector<uint8_t>{0x80, 0xD4, 0x00, 0x54, 0x83}));
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x4C, 0xFB, 0xB4}));
    EXPECT_EQ(m.byte(kFreezeFlags), 0x81) << "never let go";
}

TEST(RewardReveal, AlreadyUncoveredAndNoFreeRecord) {
    Machine m;
    room(m, 0x00);
    m.ram(kRevealedCell, {0x01});
    m.record(0xC6, 0);
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    m.frames(32);
    ASSERT_EQ(m.field(kState), 3);
    m.ram(kTextBoxOpen, {0x00});
    m.fill_records({kPage});
    m.frame();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kCounter), 0x5A);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4C}) << "no object, no sound";
    m.frames(90);
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kRoomFlag), 0x20);
}

} // namespace
