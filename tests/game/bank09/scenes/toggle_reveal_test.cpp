// Room 0xB5's talking character, hidden figure and item 0x43 (id 0x6B
// sub-ids 0x00, 0x01, 0x04).
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kDrawFlags = 0x1A;

uint16_t pointer(const Machine& m) {
    return uint16_t(m.field(kPointer) | m.field(Field(kPointer + 1)) << 8);
}

// The set-up frame loads, shows and starts the script, and the script's
// first command runs in it; later frames only animate, push and script.
TEST(ToggleReveal, TalkingCharacterSetsUpAndScriptsAtOnce) {
    Machine m;
    m.put_script(0x6665, {0xF1, 0xF1, 0xF1, 0xF1}); // waits of 4 frames
    m.ram(0xCFC1, {0x55});
    m.set_field(kId, {0x6B, 0x00});
    m.watch("func_15e9");
    m.watch("func_261d");
    m.watch("func_25b8");
    m.frame("func_09_6140");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(Field(kDrawFlags)), 0x82);
    EXPECT_EQ(m.byte(0xCFC1), 0x00);
    EXPECT_EQ(pointer(m), 0x6666);
    EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
    EXPECT_EQ(m.calls_of("func_261d").size(), 1u);

    m.ram(0xCFC1, {0x03});
    m.frame("func_09_6140");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(0xCFC1), 0x03);
    EXPECT_TRUE(m.calls_of("func_15e9").empty());
    EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
    EXPECT_FALSE(m.deleted());
}

// Once the scene has played the figure only restores the toggle's tile in
// the map and goes, without graphics; before, it hides, clears the toggle
// and starts its script, and goes the frame that script ends.
TEST(ToggleReveal, HiddenFigureByTheRoomFlag) {
    {
        Machine m;
        m.room_flag_byte(0x40);
        m.ram(0xCF68, {0x0A});
        m.ram(0xCE68, {0x00});
        m.set_field(kId, {0x6B, 0x01});
        m.watch("func_15e9");
        m.frame("func_09_6161");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCF68), 0x0B);
        EXPECT_EQ(m.byte(0xCE68), 0x00);
        EXPECT_TRUE(m.calls_of("func_15e9").empty());
    }
    {
        Machine m;
        m.room_flag_byte(0xBF);
        m.ram(0xCF68, {0x0A});
        m.ram(0xCC32, {0x01});
        m.put_script(0x66AA, {0xF0, 0x00}); // wait 1 frame, end
        m.set_field(kId, {0x6B, 0x01});
        m.watch("func_15e9");
        m.frame("func_09_6161");
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(Field(kDrawFlags)), 0x03);
        EXPECT_EQ(m.byte(0xCC32), 0x00);
        EXPECT_EQ(m.byte(0xCF68), 0x0A);
        EXPECT_EQ(pointer(m), 0x66AA);
        m.set_field(Field(0x20), {0x50}); // the animation's frame counter
        m.frame("func_09_6161");
        EXPECT_EQ(m.field(Field(0x20)), 0x4F) << "the animation ticks";
        int frames = 1;
        while (!m.deleted() && frames < 6) {
            m.frame("func_09_6161");
            frames++;
        }
        EXPECT_TRUE(m.deleted());
        EXPECT_GT(frames, 1);
    }
}

// The item waits for bit 6 with bit 5 clear; the state goes on with or
// without a free record.
TEST(ToggleReveal, ItemAfterTheScene) {
    struct Case {
        const char* what;
        uint8_t room_flags;
        bool all_full;
        bool made;
        uint8_t state;
    } cases[] = {
        {"scene not played", 0x80, false, false, 0},
        {"item taken", 0x60, false, false, 0},
        {"taken, not played", 0x20, false, false, 0},
        {"scene played", 0xC1, false, true, 1},
        {"played, no record free", 0x40, true, false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.room_flag_byte(k.room_flags);
        m.fill_records(k.all_full ? 0 : 0xD2);
        m.set_field(kId, {0x6B, 0x04});
        m.set_field(kY, {0x38, 0x00, 0x78});
        m.frame("func_09_626e");
        EXPECT_EQ(m.field(kState), k.state);
        EXPECT_FALSE(m.deleted());
        if (k.made) {
            EXPECT_EQ(m.wram(1, 0xD240, 4), (std::vector<uint8_t>{0x01, 0x60, 0x43, 0x00}));
            EXPECT_EQ(m.field_of(0xD240, kY), 0x38);
            EXPECT_EQ(m.field_of(0xD240, kX), 0x78);
        } else if (!k.all_full) {
            EXPECT_TRUE(m.empty(0xD240));
        }
    }
}

// State 1 waits for item 0x43, then freezes the player and starts the
// text's script; state 2 runs it.
TEST(ToggleReveal, TextOnceTheItemIsOwned) {
    Machine m;
    m.set_field(kId, {0x6B, 0x04, 0x00, 0x01});
    m.ram(0xCCA4, {0x01});
    m.ram(0xCC02, {0x00});
    m.frame("func_09_626e");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(0xCCA4), 0x01);

    m.item(0x43, 0x00);
    m.frame("func_09_626e");
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(0xCCA4), 0x81);
    EXPECT_EQ(m.byte(0xCC02), 0x01);
    EXPECT_EQ(pointer(m), 0x66A5);

    m.put_script(0x66A5, {0x00});
    m.watch("func_250c");
    m.frame("func_09_626e");
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    EXPECT_FALSE(m.deleted());
}

} // namespace
