// The pressure plates: pressed by the character on the ground, by the
// record at DD00 at any height, or by a cover on the cell; one-shot plates
// go with their first press, momentary ones come up when nothing presses
// them (after 28 runs when a cover has left).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kPlate = 0xD3C0, kCharacter = 0xD000, kHelper = 0xDD00;
constexpr uint16_t kEntry = 0x477C;
constexpr uint16_t kEventBits = 0xCCBA, kPending = 0xCCC8, kTileMap = 0xCF00, kCopy = 0xDF00,
                   kRingIndices = 0xCCF5, kRing = 0xDAC0, kSoundIndex = 0xFFB3;
constexpr uint8_t kCell = 0x35, kPlateY = 0x38, kPlateX = 0x58;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kCounter = 0x06, kY = 0x0B,
    kX = 0x0D, kZ = 0x0F, kRadiusY = 0x26, kRadiusX = 0x27, kLocal30 = 0x30,
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t sub_id) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
        write(kRingIndices, {0x05, 0x05});
        write(uint16_t(kPlate + kEnabled), {1});
        write(uint16_t(kPlate + kId), {0x09});
        write(uint16_t(kPlate + kSubId), {sub_id});
        write(uint16_t(kPlate + kY), {kPlateY});
        write(uint16_t(kPlate + kX), {kPlateX});
        write(uint16_t(kPlate + kRadiusY), {2, 2});
        write(uint16_t(kTileMap + kCell), {0x0C});
        put_wram(3, uint16_t(kCopy + kCell), {0x0C});
        for (uint16_t r : {kCharacter, kHelper}) {
            write(uint16_t(r + kY), {0x90});
            write(uint16_t(r + kX), {0x10});
            write(uint16_t(r + kRadiusY), {4, 4});
        }
    }
    uint8_t plate(Field f) const { return read(uint16_t(kPlate + f)); }
    void at(uint16_t record, uint8_t y, uint8_t x, uint8_t z = 0) {
        write(uint16_t(record + kY), {y});
        write(uint16_t(record + kX), {x});
        write(uint16_t(record + kZ), {z});
    }
    void away(uint16_t record) { at(record, 0x90, 0x10); }
    void tile(uint8_t t) { write(uint16_t(kTileMap + kCell), {t}); }
    uint8_t tile() const { return read(uint16_t(kTileMap + kCell)); }
    uint8_t copy() const { return wram(3, uint16_t(kCopy + kCell), 1)[0]; }
    void run() {
        regs(0, 0, 0, kPage, 0xC1, 0, 0);
        flags(true, false, false, false);
        sounds_before_ = hram(kSoundIndex);
        ring_before_ = read(kRingIndices + 1);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // What the last run queued.
    bool sounded() const { return hram(kSoundIndex) != sounds_before_ && read(uint16_t(0xC000 | sounds_before_)) == 0x87; }
    int tile_queued() const {
        if (read(kRingIndices + 1) == ring_before_) return -1;
        const auto pair = wram(2, uint16_t(kRing + 2 * read(kRingIndices + 1)), 2);
        return pair[1] == kCell ? pair[0] : -2;
    }
    bool deleted() const { return bytes(kPlate, 0x40) == std::vector<uint8_t>(0x40, 0); }

private:
    uint8_t sounds_before_ = 0, ring_before_ = 0;
};

// A momentary plate under the character: down with tile 0x0D, then up
// again with 0x0C in the first run without a press; the bit follows it.
TEST(PressurePlates, MomentaryPressAndRelease) {
    Machine m(0x83);
    m.write(kEventBits, {0x01});
    m.run();  // nothing presses it
    EXPECT_EQ(m.plate(kState), 1);
    EXPECT_EQ(m.plate(kParam), 3);
    EXPECT_EQ(m.tile_queued(), -1);
    EXPECT_FALSE(m.sounded());

    m.at(kCharacter, kPlateY, kPlateX);
    m.run();
    EXPECT_EQ(m.tile_queued(), 0x0D);
    EXPECT_EQ(m.tile(), 0x0D);
    EXPECT_EQ(m.read(kEventBits), 0x09);
    EXPECT_EQ(m.plate(kLocal30), 1);
    EXPECT_TRUE(m.sounded());
    m.run();  // held down: nothing new
    EXPECT_EQ(m.tile_queued(), -1);
    EXPECT_FALSE(m.sounded());

    m.away(kCharacter);
    m.run();
    EXPECT_EQ(m.tile_queued(), 0x0C);
    EXPECT_EQ(m.read(kEventBits), 0x01);
    EXPECT_EQ(m.plate(kLocal30), 0);
    EXPECT_TRUE(m.sounded());
    m.run();
    EXPECT_EQ(m.tile_queued(), -1);
    EXPECT_FALSE(m.sounded());
    m.at(kCharacter, kPlateY, kPlateX);  // the same bit again
    m.run();
    EXPECT_EQ(m.read(kEventBits), 0x09);
}

// Above the plate in the air the character freezes it: no press, no test
// of the DD00 record, no release count. The DD00 record presses at any height.
TEST(PressurePlates, HeightDecides) {
    {
        Machine m(0x80);
        m.run();
        m.write(uint16_t(kPlate + kCounter), {5});
        m.at(kCharacter, kPlateY, kPlateX, 0xF0);
        m.at(kHelper, kPlateY, kPlateX);
        m.run();
        EXPECT_EQ(m.plate(kCounter), 5);
        EXPECT_EQ(m.plate(kLocal30), 0);
        EXPECT_EQ(m.read(kEventBits), 0x00);
        m.away(kCharacter);
        m.run();
        EXPECT_EQ(m.plate(kLocal30), 1);
        EXPECT_EQ(m.tile_queued(), 0x0D);
        EXPECT_EQ(m.read(kEventBits), 0x01);
    }
    {
        Machine m(0x85);
        m.run();
        m.at(kHelper, kPlateY, kPlateX, 0xC0);
        m.run();
        EXPECT_EQ(m.plate(kLocal30), 1);
        EXPECT_EQ(m.read(kEventBits), 0x20);
    }
}

// The overlap is one-sided at its edges: s = 2 + 4 below, s - 1 above.
TEST(PressurePlates, OverlapEdges) {
    struct Case {
        int dy, dx;
        bool pressed;
    } cases[] = {{-6, 0, true}, {5, 0, true}, {6, 0, false}, {-7, 0, false},
                 {0, -6, true}, {0, 5, true}, {0, 6, false}, {0, -7, false}};
    for (const Case& k : cases) {
        Machine m(0x80);
        m.at(kCharacter, uint8_t(kPlateY + k.dy), uint8_t(kPlateX + k.dx));
        m.run();
        EXPECT_EQ(m.plate(kLocal30), k.pressed ? 1 : 0) << "dy " << k.dy << " dx " << k.dx;
    }
}

// A cover on a momentary plate: down without a tile change, the copy
// holds 0x0D; after the cover leaves (the cell restored to 0x0D) the plate
// comes up in the 28th run; a cell left showing another tile keeps it down.
TEST(PressurePlates, CoveredMomentaryPlate) {
    for (uint8_t shown : {0x0D, 0x0C, 0x51}) {
        const bool restored = shown != 0x51;
        Machine m(0x86);
        m.tile(0x44);
        m.run();
        EXPECT_EQ(m.plate(kLocal30), 1);
        EXPECT_EQ(m.plate(kCounter), 0x1C);
        EXPECT_EQ(m.copy(), 0x0D);
        EXPECT_EQ(m.tile_queued(), -1);
        EXPECT_EQ(m.read(kEventBits), 0x40);
        EXPECT_TRUE(m.sounded());
        m.run();  // still covered: nothing
        EXPECT_FALSE(m.sounded());
        EXPECT_EQ(m.plate(kCounter), 0x1C);
        m.tile(shown);
        int runs = 0;
        while (m.plate(kLocal30) == 1 && runs < 60) {
            m.run();
            runs++;
        }
        if (restored) {
            EXPECT_EQ(runs, 28);
            EXPECT_EQ(m.tile_queued(), 0x0C);
            EXPECT_EQ(m.read(kEventBits), 0x00);
        } else {
            EXPECT_EQ(runs, 60);
            EXPECT_EQ(m.read(kEventBits), 0x40);
        }
    }
}

// One-shot plates go with their first press: the copy holds 0x0D, the
// shown tile changes only when it showed 0x0C.
TEST(PressurePlates, OneShotPress) {
    struct Case {
        const char* what;
        uint8_t tile, bits;
        bool character, queued;
    } cases[] = {
        {"character", 0x0C, 0x10, true, true},  // the bit already set: set again
        {"covered", 0x44, 0x00, false, false},
        {"character on 0x0D", 0x0D, 0x00, true, false},
    };
    for (const Case& k : cases) {
        Machine m(0x04);
        m.write(kEventBits, {k.bits});
        m.tile(k.tile);
        if (k.character) m.at(kCharacter, kPlateY, kPlateX);
        m.run();
        EXPECT_TRUE(m.deleted()) << k.what;
        EXPECT_EQ(m.read(kEventBits), 0x10) << k.what;
        EXPECT_EQ(m.copy(), 0x0D) << k.what;
        EXPECT_EQ(m.tile(), k.queued ? 0x0D : k.tile) << k.what;
        EXPECT_EQ(m.tile_queued(), k.queued ? 0x0D : -1) << k.what;
        EXPECT_TRUE(m.sounded()) << k.what;
    }
}

// While an event is pending nothing changes; a full ring drops only the tile.
TEST(PressurePlates, PendingEventAndFullRing) {
    Machine m(0x81);
    m.run();
    m.write(kPending, {0x03});
    m.at(kCharacter, kPlateY, kPlateX);
    m.run();
    EXPECT_EQ(m.plate(kLocal30), 0);
    EXPECT_EQ(m.read(kEventBits), 0x00);
    m.write(kPending, {0x00});
    m.write(kRingIndices, {0x05, 0x04});
    m.run();
    EXPECT_EQ(m.read(kRingIndices + 1), 0x04);
    EXPECT_EQ(m.tile(), 0x0C);
    EXPECT_EQ(m.plate(kLocal30), 1);
    EXPECT_EQ(m.read(kEventBits), 0x02);
    EXPECT_TRUE(m.sounded());
}

// High above the plate (z 0xC0) the character presses nothing; the
// first frame sets the plate up whatever status it comes with.
TEST(PressurePlates, HighCharacterAndFirstFrameStatus) {
    {
        Machine m(0x80);
        m.run();
        m.at(kCharacter, kPlateY, kPlateX, 0xC0);
        m.run();
        EXPECT_EQ(m.plate(kLocal30), 0);
        EXPECT_EQ(m.read(kEventBits), 0x00);
    }
    Machine m(0x85);
    m.regs(2, 0x10, 2, kPage, 0xC1, 0x47, 0x7C);
    m.flags(false, false, false, false);
    ASSERT_TRUE(m.call(kEntry).ok);
    EXPECT_EQ(m.plate(kState), 1);
    EXPECT_EQ(m.plate(kParam), 0x05);
}

}  // namespace
