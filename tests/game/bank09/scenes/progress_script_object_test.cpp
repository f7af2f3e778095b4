// Id 0x87: the script object that branches on the game's progress.
#include "tests/game/bank09/scenes/bank09_scenes.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

uint16_t pointer(const Machine& m) { return uint16_t(m.field(Field(0x18)) | m.field(Field(0x19)) << 8); }

// Sub_id 0: the branch worked out, the dropped item put back when the room
// says it was dropped and not taken, and three script runs at once.
TEST(ProgressScriptObject, FirstFrame) {
    struct Case {
        uint8_t room;
        bool restored;
        uint8_t pieces, flags_c6cf, branch; // item 0x40's amount, game flags 0x28-0x2F
    } cases[] = {{0x80, true, 0, 0, 0}, {0xC0, false, 0, 0, 0}, {0x40, false, 0, 0, 0}, {0x00, false, 0, 0, 0},
                 {0x00, false, 0x01, 0, 1}, {0x00, false, 0, 0xFF, 0x0E}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.room) << " branch " << int(k.branch));
        Machine m;
        m.room_flag_byte(k.room);
        if (k.pieces) m.item(0x40, k.pieces);
        m.ram(0xC6CF, {k.flags_c6cf});
        m.ram(0xC6E0, {0x50});
        put_marked_row(m, 0x87);
        m.put_script(0x710B, {0x81, 0x01, 0x81, 0x02, 0x81, 0x03, 0x81, 0x04, 0xFC, 0x00}); // each 81 ends a run
        m.set_field(kId, {0x87, 0x00});
        m.watch("func_09_7d8b");
        m.frame("func_09_7d14");
        EXPECT_EQ(m.calls_of("func_09_7d8b").size(), 1u);
        EXPECT_EQ(m.byte(0xCC39), k.branch);
        EXPECT_EQ(m.field(kState), k.branch == 0 ? 1 : 2);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields) << "its graphics";
        EXPECT_EQ(m.field(kSubState), 0x03);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(Field(0x1A)), 0x83);
        if (k.restored) {
            EXPECT_EQ(m.wram(1, 0xD240, 4), (std::vector<uint8_t>{0x01, 0x60, 0x42, 0x01}));
            EXPECT_EQ(m.field_of(0xD240, kY), 0x58);
            EXPECT_EQ(m.field_of(0xD240, kX), 0x50);
        } else {
            EXPECT_TRUE(m.empty(0xD240));
        }
    }
}

// With every record taken the item is not put back, and nothing is written
// through the search's end.
TEST(ProgressScriptObject, NoRecordForTheItem) {
    Machine m;
    m.room_flag_byte(0x80);
    for (uint16_t at = 0xD240; at < 0xE000; at += 0x100)
        if (at != kRecord) m.ram(at, {0x01});
    const std::vector<uint8_t> low(0x40, 0x5C);
    m.put_wram(0, 0xC040, low);
    m.put_script(0x710B, {0x81, 0x01, 0x81, 0x02, 0x81, 0x03, 0xFC, 0x00});
    m.set_field(kId, {0x87, 0x00});
    m.frame("func_09_7d14");
    EXPECT_EQ(m.wram(0, 0xC040, 0x40), low);
    EXPECT_EQ(m.wram(1, 0xD240, 4), (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00}));
}

// State 1 marks the room once item 0x42 is owned (bit 5 has no say); state
// 2 only runs the script; state 3 only animates.
TEST(ProgressScriptObject, RoomBitFiveAside) {
    Machine m;
    m.room_flag_byte(0xA0);
    m.item(0x42, 0x01);
    m.set_field(kEnabled, {0x81, 0x87, 0x00, 0x00, 0x01});
    m.put_script(0x7F00, {0xF0, 0x81, 0x05, 0xF0, 0x00});
    m.set_field(Field(0x18), {0x00, 0x7F});
    m.frame("func_09_7d14");
    EXPECT_EQ(m.byte(m.room_flag_address(0, 0x21)), 0xE0);
}

TEST(ProgressScriptObject, Running) {
    for (uint8_t state : {1, 2, 3}) {
        for (bool owned : {false, true}) {
            SCOPED_TRACE(state * 2 + owned);
            Machine m;
            m.room_flag_byte(0x80);
            if (owned) m.item(0x42, 0x01);
            m.set_field(kEnabled, {0x81, 0x87, 0x00, 0x00, state});
            m.put_script(0x7F00, {0xF0, 0x81, 0x05, 0xF0, 0x00});
            m.set_field(Field(0x18), {0x00, 0x7F});
            m.set_field(Field(0x20), {0x50});
            m.watch("func_25b8");
            m.frame("func_09_7d14");
            m.frame("func_09_7d14");
            EXPECT_EQ(m.byte(m.room_flag_address(0, 0x21)), state == 1 && owned ? 0xC0 : 0x80);
            EXPECT_EQ(m.field(kSubState), state == 3 ? 0x00 : 0x05);
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
        }
    }
}

TEST(ProgressScriptObject, SceneVariants) {
    for (uint8_t sub : {1, 2}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        m.set_field(kId, {0x87, sub});
        m.put_script(sub == 1 ? 0x7255 : 0x7261, {0x81, 0x09, 0xFC, 0x00});
        put_marked_row(m, 0x87);
        m.frame("func_09_7d14");
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields) << "its graphics";
        EXPECT_EQ(m.field(Field(0x20)), 0x00) << "the default animation (a zero table) started, not ticked";
        EXPECT_EQ(m.field(kSubState), 0x09);
        EXPECT_EQ(m.field(kState), 0x02);
        EXPECT_EQ(pointer(m), (sub == 1 ? 0x7255 : 0x7261) + 2); // its first run
        EXPECT_EQ(m.field(kEnabled), sub == 2 ? 0x81 : 0x01);
        EXPECT_EQ(m.field(Field(0x1A)), 0x83);
    }
}

// The room mark in T-cycles, from the entry to its return: the object runs
// inside the frame, so the length of each path decides where the
// interrupts after it land.
TEST(ProgressScriptObject, PathsTakeTheGameCycles) {
    struct Case {
        const char* what;
        uint8_t flags;
        bool owned;
        uint32_t cycles;
    } cases[] = {
        {"marked already", 0x40, true, 248},
        {"marked now", 0x00, true, 912},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.room_flag_byte(k.flags);
        if (k.owned) m.item(0x42, 0x01);
        gbx::Result r = m.frame("func_09_7df6");
        EXPECT_EQ(m.byte(m.room_flag_address(0, 0x21)), 0x40);
        EXPECT_EQ(r.cycles, k.cycles);
    }
}

} // namespace
