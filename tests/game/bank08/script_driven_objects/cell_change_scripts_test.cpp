// Id 0x22: who stays, which script, the companion situation, and the timed
// change of four cells; id 0x23: the script by the nibbles of sub_id.
#include "script_driven_objects.h"

#include <functional>

namespace {

using namespace sdo;

// The script is a loop: three bytes add one to local_3f, 0xD7 0x00 ends the run, and the last two
// bytes lead back to the start, high byte first. Each run leaves the pointer five bytes in, so for
// 0x4DF7 it stands at 0x4DFC after one run or three, and local_3f tells how many there were.
std::vector<uint8_t> counting(uint16_t at) {
    return {0x94, 0x7F, 0x01, 0xD7, 0x00, uint8_t(at >> 8), uint8_t(at)};
}

TEST(Object22, FirstFrame) {
    struct Case {
        const char* what;
        uint8_t sub_id;
        std::function<void(Machine&)> setup;
        // 0xFFFF marks a third outcome: the record stays, but in state 0 and with no script run.
        uint16_t script;        // 0: deleted
        int runs;               // script frames run in the first frame
        bool situation;         // func_3e20 called
        // The stage is the number of set bits in item 0x40's value: 0x09 gives 2, 0x07 gives 3,
        // 0x80 gives 1 and 0xFF gives 8. 0x99 is what the byte held before the frame, so it means
        // the stage was not written.
        uint8_t stage;          // progress_stage after
    } cases[] = {
        {"sub_id 3, value 0x09: bit 3 set", 3, [](Machine& m) { m.item(0x40, 0x09); }, 0x4DF7, 3, true, 2},
        {"sub_id 3, value 0x07: gone, the stage still set", 3, [](Machine& m) { m.item(0x40, 0x07); }, 0, 0, false, 3},
        {"sub_id 7 sets the hint entry instead", 7, [](Machine& m) { m.item(0x40, 0x80); }, 0x4DF7, 3, false, 1},
        {"sub_id 0 without the item", 0, [](Machine&) {}, 0, 0, false, 0x99},
        {"sub_id 2 with room flag bit 6", 2, [](Machine& m) { m.item(0x40, 0xFF); m.room_flag_byte(0x40); }, 0, 0, false, 0x99},
        {"sub_id 2 before play begins: waits", 2,
         [](Machine& m) { m.item(0x40, 0xFF); m.ram(0xCD00, {0x00}); }, 0xFFFF, 0, false, 8},
        {"sub_id 8 with item 0x07 and a variant", 8,
         [](Machine& m) { m.item(0x07, 0); m.ram(0xC6B0, {0x02}); }, 0x4DF7, 3, true, 0x99},
        {"sub_id 8 with variants bit 7 only", 8, [](Machine& m) { m.item(0x07, 0); m.ram(0xC6B0, {0x80}); }, 0, 0, false, 0x99},
        {"sub_id 8 before play begins: no wait", 8,
         [](Machine& m) { m.item(0x07, 0); m.ram(0xC6B0, {0x02}); m.ram(0xCD00, {0x00}); }, 0x4DF7, 3, true, 0x99},
        {"sub_id 5 without the item, every other room flag set", 5,
         [](Machine& m) {
             m.room_flag_byte(0x3F);
             const uint16_t page = uint16_t(m.read(0x09A8) << 8);
             std::vector<uint8_t> all(0x100, 0xFF);
             // Room 0x21 is the record's own. Filling the page overwrites the byte set above, so
             // 0x3F has to be repeated here; with bit 6 set, the deletion could come from the room
             // flag and would prove nothing about the item.
             all[0x21] = 0x3F;
             m.ram(page, all);
         },
         0, 0, false, 0x99},
        {"sub_id 8 without item 0x07", 8, [](Machine& m) { m.ram(0xC6B0, {0x02}); }, 0, 0, false, 0x99},
        {"sub_id 9 always", 9, [](Machine& m) { m.room_flag_byte(0xFF); }, 0x4DFA, 3, true, 0x99},
        {"sub_id 9 before play begins: no wait", 9, [](Machine& m) { m.ram(0xCD00, {0x00}); }, 0x4DFA, 3, true, 0x99},
        {"sub_id 0x0A", 0x0A, [](Machine& m) { m.room_flag_byte(0x40); }, 0x4E87, 1, false, 0x99},
        {"sub_id 0x0A with room flag bit 7", 0x0A, [](Machine& m) { m.room_flag_byte(0x80); }, 0, 0, false, 0x99},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x22, k.sub_id);
        // These defaults (no room flags, play begun, a mark in the stage byte) must be written
        // before setup, which overrides some of them.
        m.room_flag_byte(0x00);
        m.ram(0xCD00, {0x01});
        m.ram(0xC6DF, {0x99});
        m.ram(0xC6E5, {0x00});
        k.setup(m);
        if (k.script && k.script != 0xFFFF) m.put_script(k.script, counting(k.script));
        m.watch("func_3e20");
        m.frame("func_08_54e8");
        // Compared before the branches because the stage can be written even when the record is
        // then deleted or made to wait.
        EXPECT_EQ(m.byte(0xC6DF), k.stage);
        if (!k.script) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        if (k.script == 0xFFFF) {
            EXPECT_FALSE(m.deleted());
            EXPECT_EQ(m.field(kState), 0);
            EXPECT_EQ(m.field(kLocal3F), 0);
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal3F), k.runs);
        EXPECT_EQ(m.pointer(), k.script + 5);
        EXPECT_EQ(m.calls_of("func_3e20").size(), k.situation ? 1u : 0u);
        if (k.sub_id == 7) { EXPECT_EQ(m.byte(0xC6E5), 0x16); }
        // Below sub_id 8, local_3e takes the item's value, not the stage: 0x09 for sub_id 3, where
        // the stage is 2.
        if (k.sub_id < 8) { EXPECT_EQ(m.field(kLocal3E), k.sub_id == 3 ? 0x09 : 0x80); }
    }
}

TEST(Object22, LaterFramesEndWithTheScript) {
    for (bool ended : {false, true}) {
        Machine m;
        m.record(0x22, 9);
        m.set_field(kState, {1});
        // Pointers in the record are stored low byte first, so this is 0x4DFA, whereas the
        // addresses inside a script are high byte first.
        m.set_field(kPointer, {0xFA, 0x4D});
        m.put_script(0x4DFA, ended ? std::vector<uint8_t>{0x00} : std::vector<uint8_t>{0xD7, 0x00, 0x00});
        m.frame("func_08_54e8");
        EXPECT_EQ(m.deleted(), ended);
        if (ended) continue;
        EXPECT_EQ(m.field(kSubState), 0) << "no cell change without state 2";
        // 0xD241 is the id byte of the first slot an effect would take, so 0 shows that none was
        // made.
        EXPECT_EQ(m.byte(0xD241), 0x00);
    }
}

// The cell change: the mixtures and the first effects at once, the final
// metatiles and the second effects 30 frames later.
TEST(Object22, FourCellChange) {
    Machine m;
    m.record(0x22, 9);
    m.set_field(kState, {2, 0});
    m.watch("func_3a7c");
    m.watch("func_3a52");
    m.watch("func_0c74");
    m.watch("func_24a7");
    m.frame("func_08_54e8");
    std::vector<std::vector<int>> mixed;
    for (const gbx::Call& c : m.calls_of("func_3a7c"))
        mixed.push_back({c.a, c.high(0xFF8C), c.high(0xFF8F), c.high(0xFF8E)});
    // The four cells form a two by two block. 0xFF8C holds the cell and 0xFF8F the metatile it
    // will end as, the same values func_3a52 gets after the wait; A is 3 in the left column and 1
    // in the right.
    EXPECT_EQ(mixed, (std::vector<std::vector<int>>{
                         {3, 0x14, 0xBF, 0xA0}, {1, 0x15, 0xBF, 0xA0}, {3, 0x24, 0xA9, 0xA1}, {1, 0x25, 0xAA, 0xA1}}));
    // Collects y and x from the slots that hold an object of id 0x05, in slot order. A slot
    // without one adds nothing, so a lost effect shortens the list and fails the comparison.
    auto effects = [&m](std::vector<int> want) {
        std::vector<int> got;
        for (uint16_t r : {0xD240, 0xD440, 0xD540, 0xD640})
            if (m.byte(uint16_t(r + 1)) == 0x05) got.insert(got.end(), {m.byte(uint16_t(r + 0x0B)), m.byte(uint16_t(r + 0x0D))});
        EXPECT_EQ(got, want);
    };
    // The first effects sit on the cells' centres. Cell 0x14 is row 1, column 4, so y is 1 * 16 +
    // 8 = 0x18 and x is 4 * 16 + 8 = 0x48.
    effects({0x18, 0x48, 0x18, 0x58, 0x28, 0x48, 0x28, 0x58});
    EXPECT_EQ(m.byte(0xD740), 0) << "four and no more";
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 30);
    // The watched calls are those of the latest frame alone, which lets the same check serve both
    // halves of the change. The ASSERT returns from the lambda, not from the test, and guards the
    // index after it.
    auto sounds_and_shake = [&m]() {
        std::vector<uint8_t> s;
        for (const gbx::Call& c : m.calls_of("func_0c74")) s.push_back(c.a);
        EXPECT_EQ(s, (std::vector<uint8_t>{0x73, 0x70}));
        ASSERT_EQ(m.calls_of("func_24a7").size(), 1u);
        EXPECT_EQ(m.calls_of("func_24a7")[0].a, 6);
    };
    sounds_and_shake();
    // The slots are emptied so that the second effects land in the same four and the first ones
    // are not counted again.
    for (uint16_t r : {0xD240, 0xD440, 0xD540, 0xD640}) m.ram(r, std::vector<uint8_t>(0x40, 0));
    // The counter goes from 30 to 2 in 28 frames. The next two bring it to 1 and then 0, and the
    // cells change in the frame that reaches 0.
    for (int f = 0; f < 28; f++) m.frame("func_08_54e8");
    EXPECT_EQ(m.field(kCounter), 2);
    EXPECT_TRUE(m.calls_of("func_3a52").empty());
    m.frame("func_08_54e8");
    m.frame("func_08_54e8");
    std::vector<std::vector<int>> changed;
    for (const gbx::Call& c : m.calls_of("func_3a52")) changed.push_back({c.c, c.a});
    EXPECT_EQ(changed, (std::vector<std::vector<int>>{{0x14, 0xBF}, {0x15, 0xBF}, {0x24, 0xA9}, {0x25, 0xAA}}));
    // The second effects lie 8 pixels further out on each side: x 0x48 becomes 0x40 and x 0x58
    // becomes 0x60, with y unchanged.
    effects({0x18, 0x40, 0x18, 0x60, 0x28, 0x40, 0x28, 0x60});
    sounds_and_shake();
    // Back in state 1 the record runs its script again, and sub_state 0 leaves it ready for
    // another change.
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSubState), 0);
}

TEST(Object22, EffectsStopAtTheFirstFullAllocation) {
    Machine m;
    m.record(0x22, 9);
    m.set_field(kState, {2, 0});
    // A nonzero first byte marks a slot as taken. With pages 0xD5 to 0xDF full, 0xD2 and 0xD4 are
    // left, enough for two of the four effects; 0xE040 is where a search running past the last
    // page would write.
    for (int page = 0xD5; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {0x01});
    m.frame("func_08_54e8");
    EXPECT_EQ(m.byte(0xD241), 0x05);
    EXPECT_EQ(m.byte(0xD441), 0x05);
    EXPECT_EQ(m.bytes(0xE040, 3), (std::vector<uint8_t>(3, 0))) << "nothing written past the records";
    EXPECT_EQ(m.field(kSubState), 1) << "the change goes on";
}

// The high nibble goes to param. local_3e tells whether the stage has reached 9: stage 8 gives 0,
// 9 and 0xFF give 1. Two sub_ids may share a script, as 0x40 and 0x02 do.
TEST(Object23, ScriptByNibbles) {
    struct Case {
        uint8_t sub_id, stage;
        uint16_t script;
        uint8_t param, local_3e;
    } cases[] = {
        {0x21, 0, 0x4EAD, 2, 0}, {0x40, 9, 0x4EA5, 4, 1}, {0x02, 8, 0x4EA5, 0, 0}, {0x30, 0xFF, 0x4EA9, 3, 1},
        {0x11, 0, 0x4EAD, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("sub_id " + std::to_string(k.sub_id));
        Machine m;
        m.record(0x23, k.sub_id);
        m.ram(0xC6DF, {k.stage});
        m.put_script(k.script, counting(k.script));
        m.frame("func_08_5665");
        // This object counts its first frame in sub_state and leaves state at 0, unlike id 0x22.
        EXPECT_EQ(m.field(kState), 0);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kParam), k.param);
        EXPECT_EQ(m.field(kLocal30), 0x88);
        EXPECT_EQ(m.field(kLocal33), 0x08);
        EXPECT_EQ(m.field(kLocal3E), k.local_3e);
        EXPECT_EQ(m.field(kLocal3F), 1) << "the script's first frame ran";
    }
    // Later frames run the script where it stands, not the sub_id's.
    Machine m;
    m.record(0x23, 0);
    m.set_field(kSubState, {1});
    m.set_field(kPointer, {0xAD, 0x4E});
    m.put_script(0x4EAD, {0x00});
    // A script that would keep the record stands at 0x4EA9, so the deletion can only come from
    // following the stored pointer to 0x4EAD.
    m.put_script(0x4EA9, counting(0x4EA9));
    m.frame("func_08_5665");
    EXPECT_TRUE(m.deleted());
    // A script that waits keeps it.
    Machine w;
    w.record(0x23, 0);
    w.set_field(kSubState, {1});
    w.set_field(kPointer, {0xAD, 0x4E});
    // The count 0x10 keeps the script from reaching its closing 0x00 in this frame.
    w.put_script(0x4EAD, {0xD7, 0x10, 0x00});
    // The lists follow the frame's return: the next handler's first call
    // would show a run into them.
    w.watch("state_below_2");
    w.frame("func_08_5665");
    EXPECT_TRUE(w.calls_of("state_below_2").empty());
    EXPECT_EQ(w.field(kSubState), 1);
    EXPECT_EQ(w.field(kId), 0x23);
    EXPECT_EQ(w.wram(1, 0xD440, 4), (std::vector<uint8_t>(4, 0))) << "nothing written past the record";
}

// Sub_ids with no script in the lists (a high nibble past 4, a low one
// past 2, or past 0 with nibble 4) run nothing, first frame or later.
TEST(Object23, SubIdsWithoutAScriptRunNothing) {
    for (uint8_t sub_state : {0, 1}) {
        for (uint8_t sub_id : {0x03, 0x0F, 0x13, 0x33, 0x41, 0x4F, 0x50, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " sub_state " << int(sub_state));
            Machine m;
            m.record(0x23, sub_id);
            m.set_field(kSubState, {sub_state});
            // The copy is taken after the set-up, so any byte the frame changes in the 0x40 bytes
            // of the record shows, whichever field it belongs to.
            std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
            m.frame("func_08_5665");
            EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
        }
    }
}

} // namespace
