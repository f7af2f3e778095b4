// Id 0x6B's shaking scenes (sub-ids 0x02, 0x03), entered through the
// sub-id table, their scripts and lists stood in by small ones.
#include "tests/game/bank09/scenes/bank09_scenes.h"
#include "tests/game/fixture/room_patches.h"

namespace {

using namespace b09;

uint16_t pointer(const Machine& m) {
    return uint16_t(m.field(kPointer) | m.field(Field(kPointer + 1)) << 8);
}

TEST(ShakingScenes, PlayedOnce) {
    for (uint8_t sub : {0x02, 0x03}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        m.room_flag_byte(0x80);
        m.set_field(kId, {0x6B, sub});
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
    }
}

// Sub-id 0x02: its script, then a 4-frame shake renewed every frame until
// the tiles are done; then the room's music and the scene's end.
TEST(ShakingScenes, ShakeUntilTheTilesAreDone) {
    Machine m;
    m.room_flag_byte(0x00);
    m.put_script(0x66CA, {0xF1, 0xF1});
    m.set_field(kId, {0x6B, 0x02});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(pointer(m), 0x66CA);
    m.watch("func_250c");
    m.frame("func_09_60ee");
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u);

    m.set_field(kState, {0x02});
    m.ram(0xCC62, {0x23});
    m.ram(0xCC51, {0x00});
    m.ram(0xCFC0, {0x7F});
    m.ram(0xCC02, {0x80});
    m.ram(0xCCA4, {0x81});
    m.ram(0xD540, {0x01, 0x6B, 0x14});       // the record the script made to change the tiles
    for (int i = 0; i < 3; i++) {
        m.ram(0xCD18, {0x00, 0x00});
        m.frame("func_09_60ee");
        EXPECT_EQ(m.wram(1, 0xCD18, 2), (std::vector<uint8_t>{0x04, 0x04}));
        EXPECT_FALSE(m.deleted());
    }
    EXPECT_TRUE(m.sounds_since(0xA0).empty());
    m.ram(0xCFC0, {0x80});
    m.frame("func_09_60ee");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCC51), 0x23);
    EXPECT_EQ(m.byte(0xCC02), 0x00);
    EXPECT_EQ(m.byte(0xCCA4), 0x00);
    EXPECT_EQ(m.sounds_since(0xA0), (std::vector<uint8_t>{0x23, 0xF1, 0x4D}));
}

// Sub-id 0x02 waits for bit 7 of room_vars only while the record that
// sets it (id 0x6B, sub_id 0x14) is there: when none was free for it, the
// scene ends at once rather than hold the player frozen for ever.
TEST(ShakingScenes, NoTileChangerEndsTheScene) {
    struct Case {
        const char* what;
        uint16_t at;
        std::vector<uint8_t> record; // enabled, id, sub_id
        bool waits;
    } cases[] = {
        {"none", 0, {}, false},
        {"another sub_id", 0xD440, {0x01, 0x6B, 0x13}, false},
        {"another id", 0xD440, {0x01, 0x6C, 0x14}, false},
        {"there, first page", 0xD240, {0x01, 0x6B, 0x14}, true},
        {"there, last page", 0xDF40, {0x01, 0x6B, 0x14}, true},
        {"there, after another 0x6B", 0xDE40, {0x01, 0x6B, 0x14}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.room_flag_byte(0x00);
        m.set_field(kId, {0x6B, 0x02, 0x00, 0x02});
        m.ram(0xCC62, {0x23});
        m.ram(0xCFC0, {0x01});
        m.ram(0xCC02, {0x80});
        m.ram(0xCCA4, {0x81});
        m.ram(0xD840, {0x01, 0x6B, 0x11});
        if (k.at) m.ram(k.at, k.record);
        m.frame("func_09_60ee");
        EXPECT_EQ(m.wram(1, 0xCD18, 2), (std::vector<uint8_t>{0x04, 0x04}));
        EXPECT_EQ(m.deleted(), !k.waits);
        EXPECT_EQ(m.byte(0xCCA4), k.waits ? 0x81 : 0x00);
        EXPECT_EQ(m.byte(0xCC02), k.waits ? 0x80 : 0x00);
        const std::vector<uint8_t> ended = {0x23, 0xF1, 0x4D};
        EXPECT_EQ(m.sounds_since(0xA0), k.waits ? std::vector<uint8_t>() : ended);
    }
}

// Sub-id 0x03's first frames: kept through room changes, its script, gone
// when the room is no longer 0x0D, list 14:4D80 once the script ends.
TEST(ShakingScenes, RoomSceneSetUpAndScript) {
    Machine m;
    m.room_flag_byte(0x00);
    m.ram(0xCC4C, {0x0D});
    m.ram(m.room_flag_address(0, 0x0D), {0x00});
    m.put_script(0x66E0, {0xF0, 0x00}); // a turn, then the end
    m.set_field(kId, {0x6B, 0x03});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kEnabled), 0x03);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(0xCCAE), 0x01);
    EXPECT_EQ(pointer(m), 0x66E0);
    int frames = 0;
    while (m.field(kState) == 1 && frames < 10) {
        m.frame("func_09_60ee");
        frames++;
    }
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(frames, 2) << "the list waits for the script's end";
    EXPECT_EQ(pointer(m), 0x4D80);

    Machine left;
    left.ram(0xCC4C, {0x0E});
    left.set_field(kId, {0x6B, 0x03, 0x00, 0x01});
    left.frame("func_09_60ee");
    EXPECT_TRUE(left.deleted());
}

// State 2: list 14:4D80 to its end, then room 0x1D at once (going down)
// and the player held through bank 0x15.
TEST(ShakingScenes, ImmediateRoomChange) {
    Machine m;
    m.ram(0xCC49, {0x00});
    m.ram(0xCC4C, {0x0D});
    gbx::no_room_patches(m);
    m.put_rom(0x14, 0x4D80, {0x01, 0x01, 0x00});
    m.put_rom(0x15, 0x5D79, {0xC9});
    m.allow_fallback(0x15, 0x5D79);
    m.watch("func_1324");
    m.watch("func_008a");
    m.set_field(kId, {0x6B, 0x03, 0x00, 0x02, 0x00, 0x02}); // a wait of 2 left
    m.set_field(kPointer, {0x80, 0x4D});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(pointer(m), 0x4D80) << "the list waits";
    m.set_field(kCounter, {0x00});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 2);
    // In T-cycles to its return: the frame's length decides where the
    // interrupts after it land.
    EXPECT_EQ(m.frame("func_09_60ee").cycles, 487080u) << "the list's end and the room change";
    EXPECT_EQ(m.field(kState), 3);
    ASSERT_EQ(m.calls_of("func_1324").size(), 1u);
    EXPECT_EQ(m.calls_of("func_1324")[0].a, 0x1D);
    EXPECT_EQ(m.calls_of("func_1324")[0].b, 0x02);
    // The room load makes far calls of its own; the last one is the hold.
    ASSERT_FALSE(m.calls_of("func_008a").empty());
    EXPECT_EQ(m.calls_of("func_008a").back().e, 0x15);
    EXPECT_EQ(m.calls_of("func_008a").back().hl(), 0x5D79);
}

// States 3 and 4: the wait for the room in play, list 14:4DBD under a
// 60-frame shake renewed every frame, the way back to room 0x0D.
TEST(ShakingScenes, SecondRoomAndTheWayBack) {
    Machine m;
    m.ram(0xCC49, {0x00});
    m.ram(0xCC4C, {0x1D});
    m.ram(m.room_flag_address(0, 0x1D), {0x01});
    m.put_rom(0x14, 0x4DBD, {0x01, 0x02, 0x00});
    m.set_field(kId, {0x6B, 0x03, 0x00, 0x03});
    m.ram(0xCD00, {0x08});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 3);
    m.ram(0xCD00, {0x01});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.byte(m.room_flag_address(0, 0x1D)), 0x81);
    EXPECT_EQ(pointer(m), 0x4DBD);
    m.ram(0xCC51, {0x00});
    int frames = 0;
    while (!m.deleted() && frames < 10) {
        m.ram(0xCD18, {0x00, 0x00});
        m.frame("func_09_60ee");
        frames++;
        EXPECT_EQ(m.wram(1, 0xCD18, 2), (std::vector<uint8_t>{0x3C, 0x3C}));
    }
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{0xC0, 0x0D, 0x01, 0x23, 0x03}));
    EXPECT_EQ(m.byte(0xCC51), 0xFF);
    EXPECT_EQ(m.sounds_since(0xA0), (std::vector<uint8_t>{0xF1, 0x4D}));
}

} // namespace
