// The cell shutter of id 0x1E, driven by scripts that set its states, and
// the background row refresh the shopkeepers run first in each frame.
#include "scripted_objects.h"

namespace {

using namespace sob;

constexpr uint16_t kHoldCounter = 0xCCAD, kFadeKind = 0xC4AB, kExitDelay = 0xCD15, kItemsDisabled = 0xCCEA;

// A shutter on cell 0x34, closed (collision 0x0F) or open.
void shutter(Machine& m, uint8_t sub_id, uint8_t angle, bool closed, const std::vector<uint8_t>& script) {
    uint16_t table = uint16_t(m.address("shutter_script_table") + 2 * sub_id);
    m.script(m.word(table), script);
    m.ram(uint16_t(kRoomCollisionMap + 0x34), {uint8_t(closed ? 0x0F : 0x00)});
    m.ram(uint16_t(kRoomTileMap + 0x34), {0x11});
    m.record(0x1E, sub_id);
    m.set_field(kAngle, {angle});
    m.set_field(kY, {0x34, 0x00, 0x05});
}

TEST(CellShutter, SetupAndScriptEnd) {
    Machine m;
    m.ram(kHoldCounter, {0x02});
    shutter(m, 3, 0x00, false, {});
    m.frame();
    EXPECT_TRUE(m.record_free()) << "scripts of sub_id 1-3 begin with the end byte";
    EXPECT_EQ(m.byte(kHoldCounter), 0x02) << "below 4: not counted";

    Machine k;
    shutter(k, 4, 0x00, true, {0xD7, 0x10, 0x00});
    k.set_field(kSubState, {0x05});
    k.frame();
    EXPECT_EQ(k.field(kSubState), 0);
    EXPECT_EQ(k.field(kLocal3E), 0x34);
    EXPECT_EQ(k.field(kLocal3F), 0x05);
    EXPECT_EQ(k.field(kLocal3D), 0x20);
    EXPECT_EQ(k.field(kY), 0x38);
    EXPECT_EQ(k.field(kX), 0x48);
    EXPECT_EQ(k.field(kDrawFlags), 0x00);
    EXPECT_EQ(k.byte(kHoldCounter), 0x00) << "closed at set-up";
    k.frames(15);
    EXPECT_FALSE(k.record_free());
    k.frame();
    EXPECT_TRUE(k.record_free()) << "the script runs on in state 1";

    // Only the low three bits of x pick the mask; any closed collision
    // byte is closed; a script held by a text box still clears sub_state.
    Machine x;
    shutter(x, 4, 0x00, true, {0xD7, 0x10, 0x00});
    x.set_field(kX, {0x0D});
    x.ram(uint16_t(kRoomCollisionMap + 0x34), {0x03});
    x.frame();
    EXPECT_EQ(x.field(kLocal3F), 0x0D);
    EXPECT_EQ(x.field(kLocal3D), 0x20);
    EXPECT_EQ(x.byte(kHoldCounter), 0x00);
    x.set_field(kSubState, {0x05});
    x.ram(kTextBoxOpen, {0x01});
    x.frame();
    EXPECT_EQ(x.field(kSubState), 0);
}

// The shutter that the room-tile code makes on closed tile 0x7E opens its
// cell once: the in-between picture for six frames, then tile 0x5E.
TEST(CellShutter, OpensThroughTheInBetweenPicture) {
    Machine m;
    m.watch("func_3a7c");
    m.watch("func_3a52");
    shutter(m, 0, 0x1C, true, {0x80, 0x02, 0x00});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    m.ram(kFadeKind, {1});
    m.frames(3);
    EXPECT_EQ(m.field(kSubState), 0) << "a fade holds the opening";
    m.ram(kFadeKind, {0});
    m.frame();
    ASSERT_EQ(m.calls_of("func_3a7c").size(), 1u);
    const gbx::Call& c = m.calls_of("func_3a7c")[0];
    EXPECT_EQ(c.a, 2) << "the closed tile's half from the bottom";
    EXPECT_EQ(c.hram[0x8C - 0x80], 0x34);
    EXPECT_EQ(c.hram[0x8F - 0x80], 0x5E);
    EXPECT_EQ(c.hram[0x8E - 0x80], 0x7E);
    EXPECT_EQ(m.byte(kRoomTileMap + 0x34), 0x5E);
    EXPECT_EQ(m.byte(kRoomCollisionMap + 0x34), 0x0F) << "collision kept until the final tile";
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x70});
    m.frames(5);
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x70});
    m.frame();
    EXPECT_TRUE(m.record_free()) << "the script ends in the frame of the final tile";
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x70, 0x70}));
    EXPECT_EQ(m.byte(kRoomCollisionMap + 0x34), 0x00) << "the open tile's collision";
    ASSERT_FALSE(m.calls_of("func_3a52").empty());
    EXPECT_EQ(m.calls_of("func_3a52").back().a, 0x5E) << "the final tile is the open one";
}

TEST(CellShutter, ClosingCountsAndPushesTheCharacterOut) {
    struct Case {
        uint8_t sub_id, counter_before, counter_after_setup, counter_after;
        bool character_in;
        uint8_t character_x = 0x44, character_y = 0x3A;
    };
    const std::vector<Case> cases = {
        {5, 0x00, 0x01, 0x00, true},
        {5, 0x00, 0x01, 0x00, true, 0x45, 0x3B}, // the cell by the high nibbles alone
        {3, 0x05, 0x05, 0x05, false},
        {5, 0x81, 0x82, 0x81, false},
        {5, 0x80, 0x81, 0x00, false},
        {4, 0x05, 0x06, 0x05, false},
        {0, 0x05, 0x05, 0x05, false},
        {5, 0x00, 0x01, 0x00, false, 0x58}, // the cell to the right: not pushed
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " counter " << int(k.counter_before));
        Machine m;
        m.watch("func_3a7c");
        m.ram(kHoldCounter, {k.counter_before});
        shutter(m, k.sub_id, 0x02, false, {0x80, 0x03, 0x00});
        if (k.character_in || k.character_x != 0x44) m.ram(0xD00B, {k.character_y, 0x00, k.character_x});
        m.frame();
        EXPECT_EQ(m.byte(kHoldCounter), k.counter_after_setup);
        m.ram(kFadeKind, {1}); // closing does not wait for a fade
        m.frame();
        EXPECT_EQ(m.byte(kRoomTileMap + 0x34), 0xA0) << "the open tile during the picture";
        ASSERT_EQ(m.calls_of("func_3a7c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3a7c")[0].a, 1) << "tile 0x71 slides in from its side 1";
        m.frames(5);
        EXPECT_FALSE(m.record_free()) << "six frames of the picture";
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.byte(kRoomTileMap + 0x34), 0x71);
        EXPECT_EQ(m.byte(kHoldCounter), k.counter_after);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x70, 0x70}));
        EXPECT_EQ(m.byte(kExitDelay), k.character_in ? 2 : 0);
        EXPECT_EQ(m.byte(0xCC6A), k.character_in ? 2 : 0);
        EXPECT_EQ(m.byte(0xCC6C), k.character_in ? 2 : 0);
    }
    Machine zero;
    shutter(zero, 6, 0x02, false, {0x80, 0x03, 0x00});
    zero.frame();
    zero.ram(kHoldCounter, {0x00});
    zero.frames(7);
    EXPECT_TRUE(zero.record_free());
    EXPECT_EQ(zero.byte(kHoldCounter), 0x00) << "never below 0";
}

// Nothing to change: back to the script in the same frame.
TEST(CellShutter, NothingToChange) {
    Machine m;
    shutter(m, 4, 0x00, false, {0x80, 0x02, 0x00});
    // Solid in a quarter away from the record's point: open there.
    m.ram(uint16_t(kRoomCollisionMap + 0x34), {0x02});
    m.ram(uint16_t(kRoomCollisionMap + 0x44), {0x5A, 0x5A});
    m.frame();
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{});
    EXPECT_EQ(m.wram(1, kRoomCollisionMap + 0x44, 2), (std::vector<uint8_t>{0x5A, 0x5A}));
    Machine c;
    c.watch("func_3a7c");
    shutter(c, 4, 0x02, true, {0x80, 0x03, 0x00});
    c.ram(uint16_t(kRoomCollisionMap + 0x44), {0x5A, 0x5A});
    c.frame();
    c.frame();
    EXPECT_EQ(c.wram(1, kRoomCollisionMap + 0x44, 2), (std::vector<uint8_t>{0x5A, 0x5A}));
    EXPECT_TRUE(c.record_free()) << "closing a closed cell";
    EXPECT_EQ(c.sounds(), std::vector<uint8_t>{});
    EXPECT_TRUE(c.calls_of("func_3a7c").empty());
    EXPECT_EQ(c.byte(kRoomTileMap + 0x34), 0x11);
}

// After the final tile the script goes on in state 1; an opened shutter of
// sub_id 4 or more is counted; off the screen it changes without a sound.
TEST(CellShutter, OpenAndGoOn) {
    for (bool on_screen : {true, false}) {
        SCOPED_TRACE(on_screen);
        Machine m;
        m.watch("func_3a7c");
        shutter(m, 5, 0x18, true, {0x80, 0x02, 0xD7, 0x05, 0x00});
        m.set_field(kParam, {0x77});
        m.record(0x18, 0x00, 0xD4);
        m.set_field(kState, {0x55, 0x55}, 0xD4);
        if (!on_screen) m.write(0xFFAA, {0x80});
        m.frames(2);
        ASSERT_EQ(m.calls_of("func_3a7c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3a7c")[0].a, 0) << "tile 0x7C slides in from its side 0";
        m.frames(6);
        EXPECT_EQ(m.byte(kRoomTileMap + 0x34), 0x5E);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kParam), 0x77);
        EXPECT_EQ(m.word_field(kState, 0xD4), 0x5555) << "the next page left alone";
        EXPECT_EQ(m.byte(kHoldCounter), 0x01);
        EXPECT_EQ(m.byte(kRoomCollisionMap + 0x44), 0x00);
        EXPECT_EQ(m.sounds(), on_screen ? (std::vector<uint8_t>{0x70, 0x70}) : std::vector<uint8_t>{});
        EXPECT_FALSE(m.record_free());
    }
    // The script sees sub_state 0 at once: a wait for it passes in the
    // frame of the final tile, and the end follows in the next.
    Machine w;
    shutter(w, 5, 0x18, true, {0x80, 0x02, 0xD4, 0x45, 0x00, 0x00});
    w.frames(8);
    EXPECT_FALSE(w.record_free());
    w.frame();
    EXPECT_TRUE(w.record_free());
}

TEST(CellShutter, IdleWithoutNormalPlayOrWhenRemoved) {
    Machine m;
    shutter(m, 2, 0x00, true, {});
    m.ram(kScreenTransition, {0x02});
    m.frames(3);
    EXPECT_EQ(m.field(kState), 0);
    m.set_field(kEnabled, {0x02});
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// The refresh copies row 3 of the map buffer through copy group 0x11; a
// transition of kind 2 defers it, other bits of items_disabled stay.
TEST(BackgroundRowRefresh, OnRequest) {
    struct Case { uint8_t transition, items_before, items_after; bool copied; };
    const std::vector<Case> cases = {
        {0x01, 0x06, 0x02, true}, {0x04, 0x04, 0x00, true}, {0x08, 0x04, 0x00, true},
        {0x02, 0x06, 0x06, false}, {0x01, 0x02, 0x02, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "transition " << int(k.transition) << " items " << int(k.items_before));
        Machine m;
        m.watch("func_05b6");
        m.put_rom(0x01, 0x66D0 + 2 * 0x11, {0xDC, 0x67});
        m.put_rom(0x01, 0x67DC, {0x03, 0xD8, 0x60, 0x98, 0x60, 0x02, 0x00});
        m.ram(kScreenTransition, {k.transition});
        m.ram(kItemsDisabled, {k.items_before});
        m.regs(0, 0, 0, kPage, 0x44, 0, 0);
        gbx::Result r = m.call(m.address("func_08_479a"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.de(), uint16_t(kPage << 8 | 0x44));
        EXPECT_EQ(m.byte(kItemsDisabled), k.items_after);
        EXPECT_EQ(m.calls_of("func_05b6").size(), k.copied ? 1u : 0u);
        if (k.copied) {
            EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x11);
        }
    }
}

} // namespace
