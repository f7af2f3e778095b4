// The temporary floor tile: the cell marked 0xF3 from frame 25 to frame
// 115 and the record gone at 145, only the tile map touched; the cells it
// refuses, also past the map; the restore of the saved byte over a later
// change.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0, kHandler = 0x6822, kSoundIndex = 0xFFB3;
constexpr uint16_t kTileMap = 0xCF00, kCollisionMap = 0xCE00, kRingIndices = 0xCCF5;
constexpr uint8_t kCell = 0x47;

class Machine : public SecondaryMachine {
public:
    Machine() : SecondaryMachine(gbx_test_image(), kPage) {
        // Animation 0 of id 0x2E: (8, A, 0) (8, B, 0) (8, C, 0) (90, D, 1)
        // (10, C, 2) (10, B, 0) (10, A, 0) (127, A, 0xFF).
        put_rom(0x15, uint16_t(0x718F + 2 * 0x2E), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C});
        put_rom(0x15, 0x7C10, {8, 0, 0, 8, 2, 0, 8, 4, 0, 90, 6, 1, 10, 4, 2, 10, 2, 0, 10, 0, 0, 127, 0, 0xFF});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x2E), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50, 0x20, 0x50, 0x30, 0x50});
        field(kEnabled, 1);
        field(kId, 0x2E);
        field(kY, uint8_t((kCell & 0xF0) | 8));
        field(kX, uint8_t((kCell & 0x0F) << 4 | 8));
        set_up_graphics();
        write(uint16_t(kTileMap + kCell), {0x21});
    }
    void run(uint8_t status = 0) { run_at(kHandler, status); }
    uint8_t tile() const { return read(uint16_t(kTileMap + kCell)); }
};

// Frame 0 sets up with sound 0x98 and priority 3; the cell is 0xF3 from
// frame 25 through 114 and has its byte back at 115; gone at 145. Hits
// change nothing; the collision map and the ring are left alone.
TEST(TemporaryFloor, Timeline) {
    Machine m;
    const std::vector<uint8_t> ring = m.bytes(kRingIndices, 2);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x98}));
    int marked = 0, restored = 0, frame = 1;
    for (; frame <= 150 && !m.gone(); frame++) {
        m.run(frame % 3);
        if (!marked && m.tile() == 0xF3) marked = frame;
        if (marked && !restored && m.tile() == 0x21) restored = frame;
        // An event is cleared in the run that acts on it.
        if (frame == 25 || frame == 115) { EXPECT_EQ(m.field(kAnimParam), 0) << frame; }
    }
    EXPECT_EQ(marked, 25);
    EXPECT_EQ(restored, 115);
    EXPECT_EQ(frame - 1, 145);
    EXPECT_EQ(m.read(uint16_t(kCollisionMap + kCell)), 0);
    EXPECT_EQ(m.bytes(kRingIndices, 2), ring);
    EXPECT_EQ(m.sounds.size(), 1u);
}

// A cell already 0xF3 or with a collision byte: gone in the first run,
// silently, and the cell untouched.
TEST(TemporaryFloor, RefusedCells) {
    struct Case {
        uint8_t tile, collision;
    } cases[] = {{0xF3, 0x00}, {0x21, 0x01}, {0x21, 0x80}};
    for (const Case& k : cases) {
        Machine m;
        m.write(uint16_t(kTileMap + kCell), {k.tile});
        m.write(uint16_t(kCollisionMap + kCell), {k.collision});
        m.run();
        EXPECT_TRUE(m.gone());
        EXPECT_TRUE(m.sounds.empty());
        EXPECT_EQ(m.tile(), k.tile);
    }
}

// A cell from 0xB0 (rows 11-15 hold other data) is neither marked nor
// restored; the record still opens, sounds, closes and goes on time. The
// last cell of the map is marked as any other.
TEST(TemporaryFloor, CellPastTheMapWritesNothing) {
    struct Case {
        uint8_t cell;
        bool marked;
    } cases[] = {{0xAF, true}, {0xB0, false}, {0xB4, false}, {0xC7, false}, {0xF0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.cell));
        Machine m;
        m.field(kY, uint8_t((k.cell & 0xF0) | 8));
        m.field(kX, uint8_t((k.cell & 0x0F) << 4 | 8));
        m.write(uint16_t(kTileMap + k.cell), {0x21});
        m.write(uint16_t(kCollisionMap + k.cell), {0x00});
        m.run();
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x98}));
        int frame = 1;
        for (; frame <= 150 && !m.gone(); frame++) {
            m.run();
            const bool open = k.marked && frame >= 25 && frame < 115;
            EXPECT_EQ(m.read(uint16_t(kTileMap + k.cell)), open ? 0xF3 : 0x21) << frame;
        }
        EXPECT_EQ(frame - 1, 145);
    }
}

// What the cell held before the mark comes back, whatever changed it in
// between.
TEST(TemporaryFloor, RestoresTheSavedByte) {
    Machine m;
    m.put_rom(0x15, 0x7C1E, {0x7F});  // the restore event the last below 0x80
    m.run();
    for (int frame = 1; frame <= 25; frame++) m.run();
    EXPECT_EQ(m.field(kLocal30), 0x21);
    m.write(uint16_t(kTileMap + kCell), {0x55});
    for (int frame = 26; frame <= 115; frame++) m.run();
    EXPECT_EQ(m.tile(), 0x21);
}

}  // namespace
