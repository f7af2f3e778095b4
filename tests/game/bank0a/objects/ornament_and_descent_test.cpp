// Id 0x93: the stage ornament (sub_id 0) and the descending object (1).
#include "bank0a_objects.h"

namespace {

using namespace b0a;

constexpr uint16_t kProgressStage = 0xC6DF;
constexpr Field kZFraction = Field(0x0E), kLocal38 = Field(0x38);

TEST(StageOrnament, StaysAtStagesSixAndSeven) {
    struct Case { uint8_t stage; bool stays; uint8_t below; };
    for (const Case& k : std::vector<Case>{{6, true, 4}, {7, true, 8}, {5, false, 0}, {8, false, 0}}) {
        SCOPED_TRACE(int(k.stage));
        Machine m;
        m.animations(0x93, {{0x10, 0x00, 0x00}, {0x20, 0x00, 0x00}});
        m.ram(kProgressStage, {k.stage});
        m.record(0x93, 0x00, 0xD2);
        m.set_field(kY, {0x30, 0x00, 0x40, 0x00, 0x00}, 0xD2);
        m.watch("func_04e7");
        m.watch("func_15e9");
        m.frame(0xD2);
        ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
        EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0xAB) << "the palette header";
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "the graphics set";
        if (!k.stays) {
            EXPECT_TRUE(m.record_free(0xD2));
            continue;
        }
        EXPECT_EQ(m.field(kDrawFlags, 0xD2), 0x80);
        EXPECT_EQ(m.field(kState, 0xD2), 1);
        if (k.stage == 7) { EXPECT_EQ(m.field(kAnimCounter, 0xD2), 0x20) << "animation 1"; }
        EXPECT_EQ(m.wram(1, 0xD341, 2), (std::vector<uint8_t>{0x84, 0x04}));
        EXPECT_EQ(m.field(kY, 0xD3), 0x30 + k.below);
        EXPECT_EQ(m.field(kX, 0xD3), 0x40);
        uint8_t counter = m.field(kAnimCounter, 0xD2);
        m.frames(3, 0xD2);
        EXPECT_EQ(m.field(kAnimCounter, 0xD2), counter) << "never ticked";
        EXPECT_EQ(m.field(kId, 0xD4), 0x00) << "made once";
    }
}

// With every record taken nothing is written through the search's echo
// address (0xE040 mirrors 0xC040).
TEST(StageOrnament, NoRecordFree) {
    for (uint8_t sub_id : {0, 1}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.animations(0x93, {{0x10, 0x00, 0x00}, {0x20, 0x00, 0x00}, {0x30, 0x00, 0x00}});
        m.ram(kProgressStage, {0x06});
        m.record(0x93, sub_id, 0xD2);
        m.fill_records({0xD2});
        std::vector<uint8_t> low = m.wram(1, 0xC040, 0x20);
        m.frame(0xD2);
        EXPECT_EQ(m.wram(1, 0xC040, 0x20), low);
        EXPECT_FALSE(m.record_free(0xD2));
    }
}

// Moved to its place, it sinks half a pixel a frame for 196 frames, with
// sparks every 16 and sound 0x83 every 64 frames, and goes in the 197th.
TEST(DescendingObject, SinksWithSparksAndSounds) {
    Machine m;
    m.animations(0x93, {{0x10, 0x00, 0x00}, {0x20, 0x00, 0x00}, {0x30, 0x00, 0x00}});
    m.ram(kFrameTick, {0x37});
    m.record(0x93, 0x01, 0xD2);
    m.set_field(kY, {0x11, 0x00, 0x22}, 0xD2);
    m.write(0xFF94, {0x05, 0x00});
    m.frame(0xD2);
    EXPECT_EQ(m.field(kY, 0xD2), 0x65);
    EXPECT_EQ(m.field(kX, 0xD2), 0x50);
    EXPECT_EQ(m.field(kZ, 0xD2), 0x8B);
    EXPECT_EQ(m.field(kZFraction, 0xD2), 0x80) << "the first step in the set-up frame";
    EXPECT_EQ(m.field(kAnimCounter, 0xD2), 0x30) << "animation 2";
    EXPECT_EQ(m.field(kLocal38, 0xD2), uint8_t(0 - 0x37));
    EXPECT_EQ(m.wram(1, 0xD341, 2), (std::vector<uint8_t>{0x84, 0x08})) << "the companion first";
    EXPECT_EQ(m.wram(1, 0xD356, 2), (std::vector<uint8_t>{0x40, 0xD2}));
    EXPECT_EQ(m.field(kY, 0xD3), 0x65);
    EXPECT_EQ(m.wram(1, 0xD441, 2), (std::vector<uint8_t>{0x84, 0x03})) << "a spark at once";
    EXPECT_EQ(m.field(kZ, 0xD4), 0x00);
    EXPECT_EQ(m.field(kDrawFlags, 0xD2) & 0xC0, 0xC0) << "its own draw flags after the spark";
    EXPECT_EQ(m.field(kDrawFlags, 0xD4), 0x00);
    EXPECT_EQ(m.wram(1, 0xD254, 2), (std::vector<uint8_t>{0x00, 0x00})) << "no fall of its own";
    std::vector<uint8_t> low = m.wram(1, 0xC040, 0x20);
    m.frame(0xD2);
    EXPECT_EQ(m.field(kId, 0xD5), 0x00) << "the next spark 16 frames on";
    int sparks = 1, frames = 2;
    while (!m.record_free(0xD2) && frames < 300) {
        m.frame(0xD2);
        frames++;
    }
    EXPECT_EQ(frames, 197);
    for (int page = 0xD5; page <= 0xDF; page++)
        if (m.field(kId, uint8_t(page)) == 0x84) sparks++;
    EXPECT_EQ(sparks, 12) << "13 are due; the pool holds 12 beside it and its companion";
    EXPECT_EQ(m.wram(1, 0xC040, 0x20), low) << "nothing through the echo address";
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x83, 0x83, 0x83, 0x83}));
}

// The spark's y is y + z (wrapping) plus its dy; the carry of that byte
// goes into its x_fraction with this record's speed.
TEST(DescendingObject, SparkOffsets) {
    const int8_t dy[8] = {16, 16, 8, 8, 12, 12, 6, 6}, dx[8] = {2, -2, 5, -5, 8, -8, 11, -11};
    // y + z, and the carry of that byte sum in x_fraction after speed 7.
    struct Height { uint8_t z, y, x_fraction; };
    for (const Height& h : {Height{0x8B, 0xF0, 0x07}, Height{0xC0, 0x25, 0x08}})
    for (uint8_t r = 0; r < 8; r++) {
        SCOPED_TRACE(testing::Message() << "z " << int(h.z) << " row " << int(r));
        Machine m;
        m.record(0x93, 0x01, 0xD2);
        m.set_field(kY, {0x65, 0x00, 0x50, 0x00, h.z, 0x07}, 0xD2); // y, x, z, speed
        m.set_field(kState, {0x01}, 0xD2);
        // A random state whose next byte has r in its low bits.
        uint16_t state = 0;
        for (;; state++) {
            uint16_t t = uint16_t(3 * state);
            uint8_t b = uint8_t((t >> 8) + (state & 0xFF));
            if ((b & 7) == r && b >= 8) break; // only the low bits pick
        }
        m.write(0xFF94, {uint8_t(state), uint8_t(state >> 8)});
        m.regs(0, 0, 0, 0xD2, 0, 0, 0);
        ASSERT_TRUE(m.call(m.address("func_0a_52f3")).ok);
        EXPECT_EQ(m.wram(1, 0xD341, 2), (std::vector<uint8_t>{0x84, 0x03}));
        EXPECT_EQ(m.field(kY, 0xD3), uint8_t(h.y + dy[r]));
        EXPECT_EQ(m.field(Field(0x0C), 0xD3), h.x_fraction) << "speed and the carry out of 0x65 + z";
        EXPECT_EQ(m.field(kX, 0xD3), uint8_t(0x50 + dx[r]));
    }
}

// A sub_id without a row of the variant jump (rows 0 and 1; RST 00 drops
// bit 7, no placement makes another) is deleted in its first frame, no
// other record touched. To the jump 0x81 is the descending object.
TEST(StageOrnament, SubIdPastTheVariants) {
    for (uint8_t sub_id : {2, 3, 0x7F, 0x82, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.animations(0x93, {{0x10, 0x00, 0x00}, {0x20, 0x00, 0x00}});
        m.ram(kProgressStage, {6});
        m.record(0x93, sub_id, 0xD2);
        const auto others = m.other_records(0xD2);
        m.frame(0xD2);
        EXPECT_TRUE(m.record_free(0xD2));
        EXPECT_EQ(m.other_records(0xD2), others);
    }
    Machine kept;
    kept.animations(0x93, {{0x10, 0x00, 0x00}, {0x20, 0x00, 0x00}});
    kept.record(0x93, 0x81, 0xD2);
    kept.frame(0xD2);
    EXPECT_FALSE(kept.record_free(0xD2));
    EXPECT_EQ(kept.field(kState, 0xD2), 1);
}

} // namespace
