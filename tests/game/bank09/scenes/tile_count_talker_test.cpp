// Id 0x70: the talker and the watcher that sets flag 0x25 unless exactly
// four cells show tile 0xD9.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

TEST(TileCountWatcher, FlagByTheCount) {
    struct Case {
        const char* what;
        std::vector<uint8_t> cells;
        bool flag;
    } cases[] = {
        {"none", {}, true},
        {"three", {0x10, 0x55, 0xBF}, true},
        {"four", {0x10, 0x55, 0x56, 0xBF}, false},
        {"four with cell 0", {0x00, 0x01, 0x80, 0xAF}, false},
        {"five", {0x00, 0x01, 0x02, 0x80, 0xAF}, true},
        {"three and one past the map", {0x00, 0x40, 0x41}, true},
        // Cell 0 ends the search also when it holds no 0xD9.
        {"one at cell 1", {0x01}, true},
        {"four, the lowest at cell 1", {0x01, 0x30, 0x50, 0x70}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xCD00, {0x01});
        m.ram(0xCF00, std::vector<uint8_t>(0xC0, 0x07));
        m.ram(0xCFC0, {0xD9}); // not a cell of the map
        for (uint8_t cell : k.cells) m.ram(uint16_t(0xCF00 + cell), {0xD9});
        if (!k.flag) m.flag(0x25);
        m.set_field(kId, {0x70, 0x01});
        m.frame("func_09_6c3a");
        EXPECT_EQ(m.flag_set(0x25), k.flag);
        EXPECT_FALSE(m.deleted());
    }
}

// Any sub-id but 0 watches; 2 has no bit of B (0x09), as the $40 loop
// leaves it.
TEST(TileCountWatcher, AnyOtherSubIdWatches) {
    Machine m;
    m.ram(0xCD00, {0x01});
    m.ram(0xCF00, std::vector<uint8_t>(0xC0, 0x07));
    m.set_field(kId, {0x70, 0x02});
    m.regs(0x3A, 0x09, 0x00, kPage, 0x40, 0xD3, 0x3A);
    ASSERT_TRUE(m.call(m.address("func_09_6c3a")).ok);
    EXPECT_TRUE(m.flag_set(0x25));
    EXPECT_EQ(m.field(kState), 0x00);
    EXPECT_EQ(m.field(Field(0x1A)), 0x00);
}

// Out of play nothing happens, not even the deletion; in play a record
// picked up by a room change goes.
TEST(TileCountWatcher, OnlyWhileTheRoomIsInPlay) {
    for (uint8_t transition : {0x08, 0x01}) {
        SCOPED_TRACE(int(transition));
        Machine m;
        m.ram(0xCD00, {transition});
        m.set_field(kEnabled, {0x02, 0x70, 0x01});
        m.frame("func_09_6c3a");
        EXPECT_EQ(m.deleted(), transition == 0x01);
        EXPECT_FALSE(m.flag_set(0x25));
    }
}

// The talker's script by where the player came in, chosen once.
TEST(Talker, ScriptByTheArrival) {
    for (uint8_t arrival : {0x04, 0x03, 0x00}) {
        SCOPED_TRACE(int(arrival));
        Machine m;
        m.ram(0xCC66, {arrival});
        m.set_field(kId, {0x70, 0x00});
        uint16_t script = arrival == 4 ? 0x6A56 : 0x6A61;
        m.put_script(script, {0xF0, 0xF0, 0x00});
        m.watch("func_15e9");
        m.watch("func_250c");
        m.frame("func_09_6c3a");
        EXPECT_EQ(m.field(kState), 0x01);
        // The set-up frame only sets the script: no step of it yet.
        EXPECT_EQ(m.field(Field(0x18)) | m.field(Field(0x19)) << 8, script);
        EXPECT_TRUE(m.calls_of("func_250c").empty());
        EXPECT_EQ(m.field(Field(0x1A)), 0xC2);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        m.ram(0xCC66, {uint8_t(arrival ^ 4)});
        m.frame("func_09_6c3a");
        EXPECT_EQ(m.field(Field(0x18)) | m.field(Field(0x19)) << 8, script + 1);
    }
}

// Later frames: the hop its script starts falls with gravity 0x0E, and the
// talker faces a player close by, down otherwise.
TEST(Talker, HopsAndFacesThePlayer) {
    struct Case {
        uint8_t py, px, angle;
    } cases[] = {{0x38, 0x68, 0x08}, {0x38, 0x48, 0x18}, {0x20, 0x58, 0x00}, {0x38, 0x88, 0x10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.px) * 256 + k.py);
        Machine m;
        m.set_field(kEnabled, {0x01, 0x70, 0x00, 0x00, 0x01});
        m.set_field(kY, {0x38, 0x00, 0x58, 0x00, 0x00});
        m.set_field(Field(0x14), {0x00, 0xFF});
        m.set_field(Field(0x09), {0x10});
        m.set_field(Field(0x20), {0x50});
        m.put_script(0x7F00, {0xFC, 0x00});
        m.set_field(Field(0x18), {0x00, 0x7F});
        m.ram(0xD00B, {k.py, 0x00, k.px});
        m.frame("func_09_6c3a");
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x0E), 2), (std::vector<uint8_t>{0x00, 0xFF}));
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0x0E, 0xFF}));
        EXPECT_EQ(m.field(Field(0x09)), k.angle);
    }
}

} // namespace
