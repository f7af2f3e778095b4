// The tile line (two stages a cell, 8 frames apart, in one of four
// directions) and the regrowing tile (emptied by a hit, maybe dropping a
// pick-up, back after about 480 frames).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0, kLine = 0x48BB, kRegrowth = 0x49F5;
constexpr uint16_t kTileMap = 0xCF00, kCopy = 0xDF00, kRingIndices = 0xCCF5, kRing = 0xDAC0, kSoundIndex = 0xFFB3,
                   kFrameTick = 0xCC00, kRng = 0xFF94;

class Machine : public SecondaryMachine {
public:
    Machine() : SecondaryMachine(gbx_test_image(), kPage) {
        write(kRingIndices, {0x00, 0x00});
        field(kEnabled, 1);
    }
    void run(uint16_t entry, uint8_t status = 0) {
        regs(status, 0, 0, kPage, 0xC1, 0, 0);
        flags(status == 0, false, false, false);
        const uint8_t ring = read(kRingIndices + 1), sound = hram(kSoundIndex);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
        if (read(kRingIndices + 1) != ring) {
            const auto pair = wram(2, uint16_t(kRing + 2 * read(kRingIndices + 1)), 2);
            changes.push_back({pair[0], pair[1]});
        }
        if (hram(kSoundIndex) != sound) sounds.push_back(read(uint16_t(0xC000 | sound)));
    }
    uint8_t copy(uint8_t cell) const { return wram(3, uint16_t(kCopy + cell), 1)[0]; }
    std::vector<std::pair<uint8_t, uint8_t>> changes;  // (tile, cell) queued
};

// Lines by direction and count: the frames of the writes, each stage's
// tile, the cell steps (wrapping in 8 bits) and the copy of the map. A
// cell from 0xB0, past the maps, is refused by the ring and by the copy,
// whose rows there hold tracked_room_lists.
TEST(TileChangers, Lines) {
    struct Case {
        uint8_t angle, cell, count;
        std::vector<std::pair<uint8_t, uint8_t>> writes;
    } cases[] = {
        {1, 0x14, 6, {{0x6E, 0x14}, {0x6D, 0x14}, {0x6E, 0x15}, {0x6D, 0x15}, {0x6E, 0x16}, {0x6D, 0x16}}},
        // odd: the first cell gets only the second stage; then cell 0xF7
        {0, 0x07, 3, {{0x6A, 0x07}}},
        {1, 0xAF, 4, {{0x6E, 0xAF}, {0x6D, 0xAF}}},
        {0, 0x47, 3, {{0x6A, 0x47}, {0x6B, 0x37}, {0x6A, 0x37}}},
        {3, 0x30, 4, {{0x6F, 0x30}, {0x6D, 0x30}, {0x6F, 0x2F}, {0x6D, 0x2F}}},
        {2, 0x3C, 4, {{0x6C, 0x3C}, {0x6A, 0x3C}, {0x6C, 0x4C}, {0x6A, 0x4C}}},
    };
    for (const Case& k : cases) {
        Machine m;
        m.field(kId, 0x0C);
        m.field(kAngle, k.angle);
        m.field(kY, k.cell);
        m.field(kCounter2, k.count);
        const std::vector<uint8_t> lists(0x50, 0x5C);
        m.put_wram(3, uint16_t(kCopy + 0xB0), lists);
        std::vector<int> frames;
        for (int frame = 1; frame <= 8 * k.count + 4 && !m.gone(); frame++) {
            const size_t before = m.changes.size();
            m.run(kLine, frame == 3 ? 1 : 0);  // a status changes nothing
            if (m.changes.size() != before) frames.push_back(frame);
            if (!m.gone()) { EXPECT_EQ(m.field(kState), 1); }
        }
        const std::string at = "direction " + std::to_string(k.angle);
        EXPECT_TRUE(m.gone()) << at;
        EXPECT_EQ(m.changes, k.writes) << at;
        EXPECT_EQ(m.sounds, std::vector<uint8_t>(k.count, 0x70)) << at;
        for (size_t i = 0; i < frames.size(); i++) EXPECT_EQ(frames[i], int(8 * (i + 1))) << at;
        EXPECT_EQ(m.copy(k.writes.back().second), k.writes.back().first) << at;
        EXPECT_EQ(m.wram(3, uint16_t(kCopy + 0xB0), 0x50), lists) << at;
    }
}

// A count of 0 goes on through 0xFF; a full ring leaves the copy written.
TEST(TileChangers, LineEdges) {
    Machine m;
    m.field(kId, 0x0C);
    m.field(kAngle, 1);
    m.field(kY, 0x44);
    m.write(kRingIndices, {0x05, 0x04});
    for (int frame = 1; frame <= 8; frame++) m.run(kLine);
    EXPECT_FALSE(m.gone());
    EXPECT_EQ(m.field(kCounter2), 0xFF);
    EXPECT_EQ(m.field(kY), 0x44);
    EXPECT_TRUE(m.changes.empty());
    EXPECT_EQ(m.copy(0x44), 0x6E);
    EXPECT_EQ(m.sounds, std::vector<uint8_t>{0x70});
    for (int frame = 9; frame <= 16; frame++) m.run(kLine);
    EXPECT_EQ(m.field(kY), 0x45);  // 0xFE left: on to the next cell
    for (int frame = 17; frame <= 24; frame++) m.run(kLine);
    EXPECT_EQ(m.field(kY), 0x45);
    EXPECT_EQ(m.field(kCounter2), 0xFD);
}

// The regrowing tile: a hit empties the cell (tile 0x02), drops a pick-up
// when the random byte is odd and always makes the effect; 0xF0 odd-frame
// steps later tile 0x03, 12 frames later 0x04, 8 frames later hittable.
TEST(TileChangers, RegrowingTile) {
    struct Case {
        bool drop, room;
        uint8_t rng_low, rng_high;
    } cases[] = {{true, true, 0x01, 0x02}, {false, true, 0x01, 0x03}, {true, false, 0x01, 0x02},
                 {false, true, 0x01, 0x41}};  // the step leaves HL = 0xC303: nothing may go there
    for (const Case& k : cases) {
        const bool drop = k.drop && k.room;
        Machine m;
        if (!k.room)
            for (int page = 0xD0; page <= 0xDF; page++)
                if (page != kPage) m.write(uint16_t(page << 8 | 0xC0), {0x01});
        m.write(0xC0C0, std::vector<uint8_t>(0x10, 0x5C));
        m.write(0xC300, std::vector<uint8_t>(0x40, 0x5C));
        m.field(kId, 0x0F);
        m.field(kSubId, 0x05);
        m.field(kY, 0x58);
        m.field(kX, 0x38);
        m.field(kZ, 0x00);
        m.field(kCollisionFlags, 0x8F);
        auto set_up = m.bytes(kRecord, 0x40);
        set_up[4] = 1;
        m.run(kRegrowth);
        EXPECT_EQ(m.bytes(kRecord, 0x40), set_up) << "the first run only sets the state";
        EXPECT_EQ(m.read(0xD240), 0x00);  // no effect before the hit
        m.write(kRng, {k.rng_low, k.rng_high});
        m.write(kFrameTick, {0x01});
        m.run(kRegrowth, 1);
        const std::string at = std::string(k.drop ? "drop" : "no drop") + (k.room ? "" : ", no free record");
        EXPECT_EQ(m.bytes(0xC0C0, 0x10), std::vector<uint8_t>(0x10, 0x5C)) << at;
        EXPECT_EQ(m.bytes(0xC300, 0x40), std::vector<uint8_t>(0x40, 0x5C)) << at;
        EXPECT_EQ(m.field(kState), 2) << at;
        EXPECT_EQ(m.field(kCounter), 0xEF) << at;  // the hit frame is odd: the count already runs
        EXPECT_EQ(m.field(kCollisionFlags), 0x0F) << at;
        EXPECT_EQ(m.changes, (std::vector<std::pair<uint8_t, uint8_t>>{{0x02, 0x53}})) << at;
        // The pick-up on the first free secondary page, the effect on the first scripted one.
        if (k.room) { EXPECT_EQ(m.read(0xD0C1), drop ? 0x01 : 0x00) << at; }
        if (drop) {
            EXPECT_EQ(m.read(0xD0C2), 0x05) << at;
            EXPECT_EQ(m.read(0xD0CB), 0x58) << at;
            EXPECT_EQ(m.read(0xD0CD), 0x38) << at;
        }
        EXPECT_EQ(m.read(0xD240), 0x01) << at;
        EXPECT_EQ(m.read(0xD241), 0x00) << at;
        EXPECT_EQ(m.read(0xD24B), 0x58) << at;
        int frames = 1;
        for (uint8_t tick = 2; m.field(kState) == 2 && frames < 1000; tick++, frames++) {
            m.write(kFrameTick, {tick});
            m.run(kRegrowth);
        }
        EXPECT_EQ(frames, 1 + 0xEF * 2) << at;
        EXPECT_EQ(m.changes.back(), (std::pair<uint8_t, uint8_t>{0x03, 0x53})) << at;
        int shown = 0;
        while (m.field(kState) == 3 && shown < 100) {
            m.run(kRegrowth);
            shown++;
        }
        EXPECT_EQ(shown, 12) << at;
        EXPECT_EQ(m.changes.back(), (std::pair<uint8_t, uint8_t>{0x04, 0x53})) << at;
        EXPECT_EQ(m.field(kCollisionFlags), 0x0F) << at;
        shown = 0;
        while (m.field(kState) == 4 && shown < 100) {
            m.run(kRegrowth);
            shown++;
        }
        EXPECT_EQ(shown, 8) << at;
        EXPECT_EQ(m.field(kState), 1) << at;
        EXPECT_EQ(m.field(kCollisionFlags), 0x8F) << at;
        EXPECT_EQ(m.changes.size(), 3u) << at;
        const auto waiting = m.bytes(kRecord, 0x40);
        for (int frame = 0; frame < 3; frame++) m.run(kRegrowth);
        EXPECT_EQ(m.bytes(kRecord, 0x40), waiting) << at;  // waits for the next hit
        EXPECT_EQ(m.changes.size(), 3u) << at;
        EXPECT_EQ(m.copy(0x53), 0x00) << at;  // the copy of the map is not written
    }
}

}  // namespace
