// The tile runner: the chain along equal neighbours and its order of
// preference, the map walk of the scan, the scripted list with its shake,
// and what a full change ring or no free effect record leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0, kHandler = 0x62CF;
constexpr uint16_t kTileMap = 0xCF00, kRingIndices = 0xCCF5, kSoundIndex = 0xFFB3, kExit = 0xCCBF,
                   kShake = 0xCD18;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kCounter = 0x06, kCounter2 = 0x07, kY = 0x0B,
    kLocal30 = 0x30,
};

class Machine : public gbx::Machine {
public:
    Machine(uint8_t sub_id, uint8_t cell, uint8_t ground = 0x10) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        allow_fallback(0x10, 0x62CF, 0x62D1);  // the RST has a translation of its own
        allow_fallback(0x10, 0x62DD, 0x62E0);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
        write(kRingIndices, {0x00, 0x00});
        write(kTileMap, std::vector<uint8_t>(0xB0, ground));
        field(kEnabled, 1);
        field(kId, 0x0A);
        field(kSubId, sub_id);
        field(kY, cell);
    }
    void field(Field f, uint8_t v) { write(uint16_t(kRecord + f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(kRecord + f)); }
    void tile(uint8_t cell, uint8_t t) { write(uint16_t(kTileMap + cell), {t}); }
    uint8_t tile(uint8_t cell) const { return read(uint16_t(kTileMap + cell)); }
    // One frame; the status is 2 from the second frame on (health 0).
    // Changes are read off the ring, which is then emptied unless kept full.
    void run() {
        const uint8_t status = frame == 0 ? 0 : 2;
        regs(status, 0, status, kPage, 0xC1, 0x62, 0xCF);
        flags(status == 0, false, false, false);
        const uint8_t ring = read(kRingIndices + 1), sound = hram(kSoundIndex);
        const auto r = call(kHandler);
        ASSERT_TRUE(r.ok) << r.failure;
        if (read(kRingIndices + 1) != ring) {
            const auto pair = wram(2, uint16_t(0xDAC0 + 2 * read(kRingIndices + 1)), 2);
            changes.push_back({frame, pair[1]});
            tiles.push_back(pair[0]);
            if (!keep_full) write(kRingIndices, {read(kRingIndices + 1)});
        }
        if (hram(kSoundIndex) != sound) sounds.push_back({frame, read(uint16_t(0xC000 | sound))});
        frame++;
    }
    bool gone() const { return bytes(kRecord, 0x40) == std::vector<uint8_t>(0x40, 0); }
    void fill_ring() { write(kRingIndices, {0x01, 0x00}); }
    int frame = 0;
    bool keep_full = false;
    std::vector<std::pair<int, uint8_t>> changes;  // (frame, cell)
    std::vector<uint8_t> tiles;
    std::vector<std::pair<int, uint8_t>> sounds;
};

std::vector<uint8_t> cells_of(const std::vector<std::pair<int, uint8_t>>& changes) {
    std::vector<uint8_t> cells;
    for (const auto& c : changes) cells.push_back(c.second);
    return cells;
}

// From 0x72: above beats below, left and right; left beats right; below
// beats left. The first change is the 8th frame with the exit sequence
// on, then one every 8; 0x4D becomes 0xF3; with no equal neighbour left
// the runner goes in the frame of its last change.
TEST(TileRunner, ChainFollowsEqualNeighbours) {
    for (uint8_t t : {0x4D, 0x33}) {
        Machine m(0, 0x72);
        for (uint8_t c : {0x72, 0x62, 0x82, 0x71, 0x73, 0x61, 0x63, 0x60}) m.tile(c, t);
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal30), t);
        EXPECT_EQ(m.field(kCounter), 8);
        for (int i = 0; i < 5; i++) m.run();  // no exit sequence: standing still
        EXPECT_EQ(m.field(kCounter), 8);
        m.write(kExit, {1});
        while (!m.gone() && m.frame < 100) m.run();
        EXPECT_EQ(cells_of(m.changes), (std::vector<uint8_t>{0x72, 0x62, 0x61, 0x71})) << int(t);
        EXPECT_EQ(m.changes.front().first, 13);
        EXPECT_EQ(m.changes.back().first, 13 + 24);
        EXPECT_EQ(m.frame, 13 + 24 + 1);  // gone in the frame of the last change
        for (uint8_t tile : m.tiles) EXPECT_EQ(tile, t == 0x4D ? 0xF3 : 0xF4);
        EXPECT_EQ(m.tile(0x72), t == 0x4D ? 0xF3 : 0xF4);
        EXPECT_EQ(m.tile(0x82), t);
        EXPECT_EQ(m.sounds.size(), 4u);
        for (const auto& s : m.sounds) EXPECT_EQ(s.second, 0xB3);
    }
}

// The effect left at a changed cell, and a change with no free effect
// record: tile and sound as ever, the runner goes on.
TEST(TileRunner, EffectAtTheCell) {
    for (bool full : {false, true}) {
        Machine m(0, 0x72);
        m.tile(0x72, 0x33);
        m.tile(0x73, 0x33);
        if (full)
            for (int p = 0xD2; p <= 0xDF; p++) m.write(uint16_t(p << 8 | 0x40), {1});
        m.write(kExit, {1});
        for (int i = 0; i < 9; i++) m.run();
        ASSERT_EQ(m.changes.size(), 1u);
        EXPECT_EQ(m.sounds.size(), 1u);
        EXPECT_EQ(m.field(kY), 0x73);
        EXPECT_FALSE(m.gone());
        if (full) continue;
        EXPECT_EQ(m.bytes(0xD240, 3), (std::vector<uint8_t>{1, 0x0F, 0x80}));
        EXPECT_EQ(m.read(0xD24B), 0x78);
        EXPECT_EQ(m.read(0xD24D), 0x28);
    }
}

// Horizontal neighbours are index -1 and +1, across the rows' ends; the
// vertical ones wrap in 8 bits too.
TEST(TileRunner, NeighboursWrapInEightBits) {
    struct Case {
        uint8_t from, to;
    } cases[] = {{0x70, 0x6F}, {0x7F, 0x80}, {0x05, 0xF5}, {0xA5, 0xB5}};
    for (const Case& k : cases) {
        Machine m(0, k.from);
        m.tile(k.from, 0x33);
        m.write(uint16_t(kTileMap + k.to), {0x33});
        m.write(kExit, {1});
        for (int i = 0; i < 9; i++) m.run();
        EXPECT_EQ(m.field(kY), k.to) << std::hex << int(k.from);
    }
}

// Tile 0xF4 writes what the cell holds: the chain walks to and fro
// between two such cells and never ends.
TEST(TileRunner, ChainOnReplacementTileNeverEnds) {
    Machine m(0, 0x72, 0x10);
    m.tile(0x72, 0xF4);
    m.tile(0x73, 0xF4);
    m.write(kExit, {1});
    for (int i = 0; i < 1 + 8 * 6; i++) m.run();
    EXPECT_FALSE(m.gone());
    EXPECT_EQ(cells_of(m.changes), (std::vector<uint8_t>{0x72, 0x73, 0x72, 0x73, 0x72, 0x73}));
}

// A stop of the exit sequence freezes the count where it is.
TEST(TileRunner, ChainFreezesWithTheExitSequence) {
    Machine m(0, 0x72);
    m.tile(0x72, 0x33);
    m.run();
    m.write(kExit, {1});
    for (int i = 0; i < 5; i++) m.run();
    m.write(kExit, {0});
    for (int i = 0; i < 20; i++) m.run();
    EXPECT_EQ(m.field(kCounter), 3);
    m.write(kExit, {2});
    for (int i = 0; i < 3; i++) m.run();
    EXPECT_EQ(m.changes.size(), 1u);
    EXPECT_TRUE(m.gone());
}

// A full ring leaves the cell as it was; the chain moves on and comes back
// to it from its neighbour.
TEST(TileRunner, FullRingLeavesTheCell) {
    Machine m(0, 0x72);
    m.tile(0x72, 0x33);
    m.tile(0x62, 0x33);
    m.write(kExit, {1});
    m.fill_ring();
    for (int i = 0; i < 9; i++) m.run();
    EXPECT_TRUE(m.changes.empty());
    EXPECT_EQ(m.sounds.size(), 1u);  // the sound all the same
    EXPECT_EQ(m.read(0xD241), 0x0F);  // and the effect
    EXPECT_EQ(m.tile(0x72), 0x33);
    EXPECT_EQ(m.field(kY), 0x62);
    m.write(kRingIndices, {0x00, 0x00});
    for (int i = 0; i < 8; i++) m.run();
    EXPECT_EQ(m.field(kY), 0x72);  // back below
    for (int i = 0; i < 8; i++) m.run();
    EXPECT_EQ(cells_of(m.changes), (std::vector<uint8_t>{0x62, 0x72}));
    EXPECT_TRUE(m.gone());
}

// The walk of the scan over a map all of one tile: after the start cell,
// column 0 down, 1 up from row 9, 2 down from row 1, ... to 0xAE, each
// change 8 frames after the last, the first after 32; then nothing is
// left in the walk and the runner goes. Sub_ids 2 and 3 are the same.
TEST(TileRunner, ScanWalksTheMap) {
    std::vector<uint8_t> walk{0xAF};
    for (int row = 0; row <= 10; row++) walk.push_back(uint8_t(row << 4));
    for (int col = 1; col <= 14; col++)
        for (int i = 0; i < 10; i++) walk.push_back(uint8_t((col & 1 ? 9 - i : 1 + i) << 4 | col));
    ASSERT_EQ(walk.size(), 152u);
    for (uint8_t sub_id : {2, 3}) {
        Machine m(sub_id, 0xAF, 0x33);
        m.run();
        // Only state, counter and the followed tile are written.
        std::vector<uint8_t> record(0x40, 0);
        record[kEnabled] = 1, record[kId] = 0x0A, record[kSubId] = sub_id, record[kState] = 1;
        record[kCounter] = 0x20, record[kY] = 0xAF, record[kLocal30] = 0x33;
        EXPECT_EQ(m.bytes(kRecord, 0x40), record);
        for (int i = 0; i < 40; i++) m.run();  // no exit sequence: standing still
        EXPECT_EQ(m.field(kCounter), 0x20);
        m.frame = 1;
        m.write(kExit, {1});
        while (!m.gone() && m.frame < 1400) m.run();
        EXPECT_EQ(cells_of(m.changes), walk);
        EXPECT_EQ(m.changes.front().first, 32);
        EXPECT_EQ(m.changes[1].first, 40);
        EXPECT_EQ(m.frame, 32 + 8 * 151 + 1);
        for (uint8_t c : {0xA1, 0x02, 0xA3, 0x0E, 0x5F}) EXPECT_EQ(m.tile(c), 0x33) << std::hex << int(c);
    }
}

// With tile 0xF4 the scan keeps coming back to the first such cell.
TEST(TileRunner, ScanOnReplacementTileNeverEnds) {
    Machine m(2, 0x55);
    m.tile(0x55, 0xF4);
    m.tile(0x30, 0xF4);
    m.write(kExit, {1});
    for (int i = 0; i < 1 + 32 + 8 * 3; i++) m.run();
    EXPECT_FALSE(m.gone());
    EXPECT_EQ(m.changes.front().first, 32);  // the first frame does not count
    EXPECT_EQ(cells_of(m.changes), (std::vector<uint8_t>{0x55, 0x30, 0x30, 0x30}));
}

// A sub_id above 4, or a state above 1 of the chain or the scan, has no
// table entry: the frame does nothing, with the exit sequence on and the
// count at its last frame. Both are counted without bit 7, which the jumps
// drop: 0x85 and 0x82 are past their tables as 5 and 2 are.
TEST(TileRunner, PastTheTablesNothingRuns) {
    const uint8_t cases[][2] = {{5, 0}, {5, 1}, {0xFF, 1}, {0x85, 0}, {0, 2}, {0, 0xFF}, {2, 2}, {3, 0x82}};
    for (const auto& c : cases) {
        Machine m(c[0], 0x72);
        m.field(kState, c[1]);
        m.field(kCounter, 1);
        m.field(kLocal30, 0x10);
        m.write(kExit, {1});
        const std::vector<uint8_t> record = m.bytes(kRecord, 0x40), map = m.bytes(kTileMap, 0xB0);
        m.frame = 1;
        m.run();
        EXPECT_EQ(m.bytes(kRecord, 0x40), record) << int(c[0]) << " " << int(c[1]);
        EXPECT_EQ(m.bytes(kTileMap, 0xB0), map);
        EXPECT_TRUE(m.changes.empty());
        EXPECT_TRUE(m.sounds.empty());
    }
}

// A sub_id or state with bit 7 runs the entry of its low bits, as the
// game's jumps do: the same frames, the bit aside.
TEST(TileRunner, BitSevenRunsTheEntryOfTheLowBits) {
    const uint8_t cases[][2] = {{0x80, 0}, {0x80, 1}, {0x81, 0}, {0x82, 0}, {0x84, 0},
                                {0, 0x80}, {0, 0x81}, {2, 0x80}, {3, 0x81}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c[0]) + " " + std::to_string(c[1]));
        Machine plain(uint8_t(c[0] & 0x7F), 0x72), marked(c[0], 0x72);
        plain.field(kState, uint8_t(c[1] & 0x7F));
        marked.field(kState, c[1]);
        for (Machine* m : {&plain, &marked}) {
            m->field(kCounter, 1);
            m->field(kLocal30, 0x10);
            m->write(kExit, {1});
            m->tile(0x62, 0x10);
            m->tile(0x72, 0x22);
            m->tile(0x82, 0x22);
        }
        for (int frame = 0; frame < 10; frame++) {
            plain.run();
            marked.run();
            auto record = marked.bytes(kRecord, 0x40);
            if (!marked.gone()) {
                record[kSubId] &= 0x7F;
                record[kState] &= 0x7F;
            }
            EXPECT_EQ(record, plain.bytes(kRecord, 0x40)) << frame;
        }
        EXPECT_EQ(marked.changes, plain.changes);
        EXPECT_EQ(marked.sounds, plain.sounds);
        EXPECT_EQ(marked.bytes(kTileMap, 0xB0), plain.bytes(kTileMap, 0xB0));
    }
}

// The scripted run: its 33 cells on their frames, all 0xF4 whatever was
// there, the shake renewed each frame, gone in the frame of the last.
// Sub_id 1 goes at once.
TEST(TileRunner, ScriptAndDelete) {
    const uint8_t list[][2] = {
        {0x1E, 0x91}, {0x1E, 0x81}, {0x01, 0x82}, {0x1D, 0x71}, {0x01, 0x61}, {0x1D, 0x83}, {0x01, 0x51},
        {0x1D, 0x84}, {0x01, 0x52}, {0x1D, 0x85}, {0x01, 0x53}, {0x1D, 0x86}, {0x01, 0x63}, {0x1D, 0x87},
        {0x01, 0x64}, {0x1D, 0x88}, {0x01, 0x65}, {0x1D, 0x89}, {0x01, 0x55}, {0x1D, 0x79}, {0x01, 0x45},
        {0x1D, 0x69}, {0x01, 0x35}, {0x01, 0x68}, {0x1C, 0x6A}, {0x01, 0x25}, {0x01, 0x58}, {0x1C, 0x6B},
        {0x01, 0x48}, {0x1D, 0x5B}, {0x1E, 0x38}, {0x1E, 0x37}, {0x1E, 0x36},
    };
    std::vector<std::pair<int, uint8_t>> want;
    int at = -1;
    for (const auto& e : list) want.push_back({at += e[0], e[1]});
    EXPECT_EQ(want.front().first, 29);
    EXPECT_EQ(want.back().first, 539);
    Machine m(4, 0, 0x4D);
    m.field(kCounter2, 0x05); // left by the page's last record: the run starts at entry 0
    while (!m.gone() && m.frame < 600) {
        m.write(kShake, {0, 0});
        m.run();
        if (m.frame == 1) {
            std::vector<uint8_t> record(0x40, 0);
            record[kEnabled] = 1, record[kId] = 0x0A, record[kSubId] = 4, record[kState] = 1;
            record[kCounter] = 0x1D, record[kCounter2] = 1, record[kY] = 0x91;
            EXPECT_EQ(m.bytes(kRecord, 0x40), record);
        }
        if (!m.gone()) {
            ASSERT_EQ(m.bytes(kShake, 2), (std::vector<uint8_t>{0x3C, 0x3C})) << m.frame;
        }
    }
    EXPECT_EQ(m.changes, want);
    EXPECT_EQ(m.frame, 540);
    EXPECT_EQ(m.bytes(kShake, 2), (std::vector<uint8_t>{0x3C, 0x3C}));
    for (uint8_t t : m.tiles) EXPECT_EQ(t, 0xF4);
    Machine n(1, 0x72);
    n.run();
    EXPECT_TRUE(n.gone());
}

}  // namespace
