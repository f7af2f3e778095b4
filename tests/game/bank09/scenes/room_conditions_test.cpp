// Id 0x6B's watchers of the room's counters and bits (sub-ids 0x1D, 0x23,
// 0x24, 0x25) and its script runner (0x26), entered through the sub-id table.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

// One frame as the $40 loop enters it: B = the bank, A = L = the handler's
// low byte, C a cell none of these acts on.
void loop_frame(Machine& m) {
    m.regs(0xEE, 0x09, 0x00, kPage, 0x40, 0xD3, 0xEE);
    gbx::Result r = m.call(m.address("func_09_60ee"));
    EXPECT_TRUE(r.ok) << r.failure;
}

uint16_t pointer(const Machine& m) {
    return uint16_t(m.field(kPointer) | m.field(Field(kPointer + 1)) << 8);
}

TEST(RoomConditions, CountedTilesSetTheRoomBit) {
    {
        Machine m;
        m.room_flag_byte(0x80);
        m.set_field(kId, {0x6B, 0x1D});
        m.watch("func_3048");
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
        EXPECT_TRUE(m.calls_of("func_3048").empty());
    }
    Machine m;
    m.room_flag_byte(0x7F);
    m.ram(0xCCA9, {0x02});
    m.set_field(kId, {0x6B, 0x1D});
    m.watch("func_3048");
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    ASSERT_EQ(m.calls_of("func_3048").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x7E96);
    EXPECT_EQ(m.byte(m.room_flag_address(0, 0x21)), 0x7F); // not on the set-up frame
    for (uint8_t count : {0, 1, 3}) {
        m.ram(0xCCA9, {count});
        m.frame("func_09_60ee");
        EXPECT_FALSE(m.deleted()) << int(count);
    }
    m.ram(0xCCA9, {0x02});
    m.frame("func_09_60ee");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(m.room_flag_address(0, 0x21)), 0xFF);
}

// Sub-id 0x23: bits of room_event_bits set by others between its frames;
// after all three, 30 frames, then the result by the order seen.
TEST(RoomConditions, OrderOfThreeBits) {
    struct Case {
        const char* what;
        std::vector<uint8_t> sets; // bits ORed in before each frame
        std::vector<uint8_t> seen; // room_event_bits after each of those frames
        bool right, bit7_meanwhile = false; // the room's bit 7 set by another record in the wait
    } cases[] = {
        {"bit 2, bit 0, bit 1", {0x04, 0x01, 0x02}, {0x84, 0xC5, 0xC7}, true},
        {"right, bit 7 set meanwhile", {0x04, 0x01, 0x02}, {0x84, 0xC5, 0xC7}, true, true},
        {"bit 0 first", {0x01, 0x04, 0x02}, {0x01, 0x05, 0x07}, false},
        {"bit 1 before bit 0", {0x04, 0x02, 0x01}, {0x84, 0x86, 0x87}, false},
        {"two bits at once", {0x04, 0x03}, {0x84, 0x87}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.room_flag_byte(0x02);
        m.set_field(kId, {0x6B, 0x23});
        m.set_field(kY, {0x58, 0x00, 0xC8, 0x00, 0x00});
        m.ram(0xCF5C, {0x33});
        for (size_t i = 0; i < k.sets.size(); i++) {
            m.ram(0xCCBA, {uint8_t(m.byte(0xCCBA) | k.sets[i])});
            m.frame("func_09_60ee");
            EXPECT_EQ(m.byte(0xCCBA), k.seen[i]) << i;
        }
        EXPECT_EQ(m.field(kState), 1);
        if (k.bit7_meanwhile) m.room_flag_byte(0x82);
        int frames = 0;
        uint8_t index = m.hram(0xFFB3);
        while (!m.deleted() && frames < 40) {
            loop_frame(m);
            frames++;
        }
        EXPECT_EQ(frames, 30);
        EXPECT_EQ(m.sounds_since(index), std::vector<uint8_t>{uint8_t(k.right ? 0x4D : 0x5A)});
        EXPECT_EQ(m.byte(m.room_flag_address(0, 0x21)), k.right || k.bit7_meanwhile ? 0x82 : 0x02);
        EXPECT_EQ(m.byte(0xCF5C), k.right ? 0x05 : 0x33);
        EXPECT_EQ(m.field_of(0xD240, 0x01), k.right ? 0x05 : 0x00);
    }
    Machine done;
    done.room_flag_byte(0x80);
    done.ram(0xCCBA, {0x04});
    done.set_field(kId, {0x6B, 0x23});
    done.frame("func_09_60ee");
    EXPECT_TRUE(done.deleted());
    EXPECT_EQ(done.byte(0xCCBA), 0x04);
}

TEST(RoomConditions, TogglePatternMirrored) {
    struct Case {
        uint8_t toggles, bits;
    } cases[] = {{0x0E, 1}, {0x1E, 1}, {0xFE, 1}, {0x0F, 0}, {0x0C, 0}, {0x00, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.toggles));
        Machine m;
        m.ram(0xCC31, {k.toggles});
        m.ram(0xCCBA, {0x55});
        m.set_field(kId, {0x6B, 0x24});
        m.frame("func_09_60ee");
        EXPECT_EQ(m.byte(0xCCBA), k.bits);
        EXPECT_FALSE(m.deleted());
        EXPECT_EQ(m.field(kState), 0) << "nothing else runs";
        EXPECT_EQ(m.field(kCounter), 0);
    }
}

// Sub-id 0x25: waits for no creature left, then 60 frames counting that
// one, then the effect and tile 0x44 in its cell.
TEST(RoomConditions, NoCreatureLeft) {
    Machine m;
    m.ram(0xCBCA, {0x01});
    m.set_field(kId, {0x6B, 0x25});
    m.set_field(kY, {0x48, 0x00, 0x68, 0x00, 0x00});
    // Counts with no bit of B (0x09) or of L (0x4E), as the $40 loop leaves them.
    for (uint8_t count : {0x02, 0x01}) {
        m.ram(0xCC30, {count});
        loop_frame(m);
        EXPECT_EQ(m.field(kState), 0) << int(count);
    }
    m.ram(0xCC30, {0x00});
    int frames = 0;
    while (!m.deleted() && frames < 70) {
        m.frame("func_09_60ee");
        frames++;
        if (!m.deleted()) { EXPECT_EQ(m.byte(0xCF46), 0x00); }
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(m.byte(0xCF46), 0x44);
    EXPECT_EQ(m.byte(0xCBCA), 0x00);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x05, 0x00}));
    EXPECT_EQ(m.field_of(0xD240, kY), 0x48);
}

// Sub-id 0x26: the script set on the first frame, run from the next, kept
// past its end.
TEST(RoomConditions, ScriptRunnerNeverEnds) {
    Machine m;
    m.put_script(0x6662, {0xF1, 0x00});
    m.set_field(kId, {0x6B, 0x26});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(pointer(m), 0x6662);
    m.frame("func_09_60ee");
    EXPECT_EQ(pointer(m), 0x6663);
    for (int i = 0; i < 8; i++) m.frame("func_09_60ee");
    EXPECT_EQ(pointer(m), 0x6663);
    EXPECT_FALSE(m.deleted());
}

} // namespace
