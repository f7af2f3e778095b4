// The script-driven figure of id 0xAA, the room event of id 0xAB with its
// entry checks, and the scene set-up behind 0x3E52.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

constexpr uint16_t kFlag16 = 0xC6CC, // global_flags + 2, bit 6
    kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kRoomFlag = 0xC821, kRespawn = 0xC62B;

TEST(SceneScriptActor, ScriptBySubIdAndItsFrames) {
    const uint16_t scripts[4] = {0x769F, 0x76AD, 0x76B7, 0x76DC};
    for (uint8_t sub_id = 0; sub_id < 4; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.put_rom(0x0B, scripts[sub_id], {0xF0, 0x00});
        m.record(0xAA, sub_id);
        m.watch("func_250c");
        m.watch("func_25b8");
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "the graphics set";
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.script(), scripts[sub_id]);
        EXPECT_TRUE(m.calls_of("func_250c").empty()) << "no script step in the first frame";
        for (int n = 0; n < 4; n++) {
            m.frame();
            std::vector<std::string> order;
            for (const std::string& c : m.call_names())
                if (c == "func_250c" || c == "func_25b8") order.push_back(c);
            EXPECT_EQ(order, (std::vector<std::string>{"func_25b8", "func_250c"}));
        }
        EXPECT_FALSE(m.record_free()) << "stays after its script's end";
        EXPECT_EQ(m.script(), scripts[sub_id] + 1);
    }
}

TEST(RoomScriptEvent, EntryChecks) {
    struct Case {
        const char* name;
        uint8_t sub_id;
        bool flag16;
        uint8_t room_flag, controlled, x0, x1;
        bool stays, figure, respawn;
    };
    const std::vector<Case> cases = {
        {"0: flag 0x16 set", 0, true, 0x00, 0xD0, 0x80, 0x80, false, false, false},
        {"0: character at x 0x3C", 0, false, 0x00, 0xD0, 0x3C, 0x80, false, false, false},
        {"0: character at x 0x3D", 0, false, 0x00, 0xD0, 0x3D, 0x00, true, true, false},
        {"0: the second character controlled, left of 0x3D", 0, false, 0x00, 0xD1, 0x80, 0x3C, false, false, false},
        {"0: the second character controlled, at 0x3D", 0, false, 0x00, 0xD1, 0x00, 0x3D, true, true, false},
        {"1: no checks", 1, false, 0xFF, 0xD0, 0x00, 0x00, true, false, false},
        {"2: flag 0x16 clear", 2, false, 0x00, 0xD0, 0x80, 0x80, false, false, false},
        {"2: room marked", 2, true, 0x40, 0xD0, 0x80, 0x80, false, false, false},
        {"2: flag set, room not marked", 2, true, 0xBF, 0xD0, 0x80, 0x80, true, false, true},
    };
    const uint16_t scripts[3] = {0x7705, 0x7733, 0x7790};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Machine m;
        for (uint16_t s : scripts) m.put_rom(0x0B, s, {0xF1, 0x00}); // a wait of 4 frames, then the end
        if (k.flag16) m.ram(kFlag16, {0x40});
        m.ram(kMapGroup, {0x01});
        m.ram(kRoomIndex, {0x21});
        m.ram(kRoomFlag, {k.room_flag});
        m.ram(kRespawn, {0xEE});
        m.ram(kControlledPage, {k.controlled});
        m.set_character(kX, {k.x0});
        m.ram(0xD10D, {k.x1});
        m.record(0xAB, k.sub_id);
        m.frame();
        ASSERT_EQ(!m.record_free(), k.stays);
        EXPECT_EQ(m.byte(kRespawn), k.respawn ? 0x01 : 0xEE) << "the respawn point saved";
        if (k.figure) {
            EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x95, 0x03}));
            EXPECT_EQ(m.field(kY, 0xD2), 0x60);
            EXPECT_EQ(m.field(kX, 0xD2), 0x24);
        } else {
            EXPECT_TRUE(m.record_free(0xD2));
        }
        if (!k.stays) continue;
        EXPECT_EQ(m.field(kLocal30), 0xBF);
        EXPECT_EQ(m.field(kLocal33), 0x3F);
        EXPECT_EQ(m.script(), scripts[k.sub_id] + 1) << "its first step ran";
        m.frames(3);
        EXPECT_FALSE(m.record_free());
        m.frame();
        EXPECT_TRUE(m.record_free()) << "gone at the script's end";
    }
}

// A sub_id past the id's scripts (0xAA: 4, 0xAB: 3) deletes the record in
// its first frame, before a script is started from the bytes after the
// table or a jump past 0xAB's guards.
TEST(SceneScriptObjects, SubIdPastTheScripts) {
    struct Case { uint8_t id, sub_id; };
    for (const Case& k : {Case{0xAA, 4}, Case{0xAA, 0xFF}, Case{0xAB, 3}, Case{0xAB, 0x80}}) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " sub_id " << int(k.sub_id));
        Machine m;
        m.watch("func_24fe");
        m.record(k.id, k.sub_id);
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_TRUE(m.calls_of("func_24fe").empty()) << "no script started";
        EXPECT_TRUE(m.record_free(0xD2));
    }
}

// Sub_id 2's own first step: on past the room's bit 7 (its bit 6 ends the
// script), the freeze, the scene set-up through 0x3E52, and on in the same
// step to what follows (a wait here). Bit 6 set by the time the script
// first runs ends it there, and the record goes.
TEST(RoomScriptEvent, SceneScriptsFirstStep) {
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "bit 6 set after the set-up" : "bit 7 set");
        Machine m;
        m.put_rom(0x0B, 0x7795, {0xF1, 0x00});
        m.ram(kFlag16, {0x40});
        m.ram(kMapGroup, {0x01});
        m.ram(kRoomIndex, {0x21});
        m.ram(kRoomFlag, {0x80});
        m.record(0xAB, 2);
        m.watch("func_3e52");
        if (marked) {
            m.ram(kTextBoxOpen, {0x01}); // the script waits in the set-up frame
            m.frame();
            ASSERT_FALSE(m.record_free());
            m.ram(kTextBoxOpen, {0x00});
            m.ram(kRoomFlag, {0x40});
        }
        m.frame();
        EXPECT_EQ(m.record_free(), marked);
        EXPECT_EQ(m.byte(0xCCA4), marked ? 0x00 : 0x81) << "freeze_flags";
        EXPECT_EQ(m.byte(0xCC02), marked ? 0x00 : 0x80) << "cutscene_active";
        EXPECT_EQ(m.byte(kStateRequest), marked ? 0 : 8);
        if (marked) {
            EXPECT_TRUE(m.calls_of("func_3e52").empty());
            continue;
        }
        const std::vector<gbx::Call> setup = m.calls_of("func_3e52");
        ASSERT_EQ(setup.size(), 1u);
        EXPECT_EQ(setup[0].rom_bank, 0x15) << "as command E0 calls";
        EXPECT_EQ(setup[0].d, kPage);
        EXPECT_EQ(m.wram(1, 0xD240, 2), (std::vector<uint8_t>{0x01, 0x95})) << "the scene's figure";
        EXPECT_EQ(m.script(), 0x7796);
    }
}

// The scene set-up by way of the script's command 0xE0, with 0 to 3 free
// records: the character always placed, then id 0x95 (entry 1) and up to
// two of id 0x96.
TEST(SceneSetUp, ThroughTheScriptWithFreeRecords) {
    for (int free = 0; free <= 3; free++) {
        SCOPED_TRACE(free);
        Machine m;
        m.put_rom(0x0B, 0x7790, {0xE0, 0x52, 0x3E, 0xF1, 0x00});
        m.ram(kFlag16, {0x40});
        m.ram(kMapGroup, {0x01});
        m.ram(kRoomIndex, {0x21});
        m.set_character(kDirection, {0x00});
        m.set_character(kYFraction, {0x12, 0x90, 0x34, 0x90});
        std::vector<uint8_t> spare = {kPage};
        for (int p = 0; p < free; p++) spare.push_back(uint8_t(0xDD + p));
        m.fill_records(spare);
        m.record(0xAB, 2);
        std::vector<uint8_t> low = m.wram(1, 0xC040, 0x10);
        m.frame();
        EXPECT_EQ(m.wram(1, 0xC040, 0x10), low) << "nothing through the search's echo address";
        EXPECT_EQ(m.byte(kStateRequest), 8);
        EXPECT_EQ(m.wram(1, kCharacter + kDirection, 6), (std::vector<uint8_t>{0x02, 0x00, 0x12, 0x18, 0x34, 0x48}));
        EXPECT_EQ(m.shadow_bank(), 0x0A);
        EXPECT_EQ(m.script(), 0x7794) << "on in the same step";
        const std::vector<std::vector<uint8_t>> made = {
            {0x01, 0x95, 0x04, 0x00}, {0x01, 0x96, 0x04, 0x00}, {0x01, 0x96, 0x04, 0x01}};
        const std::vector<std::pair<uint8_t, uint8_t>> at = {{0x50, 0x48}, {0x56, 0x28}, {0x56, 0x68}};
        for (int p = 0; p < 3; p++) {
            uint8_t page = uint8_t(0xDD + p);
            if (p < free) {
                EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 4), made[p]) << "page " << int(page);
                EXPECT_EQ(m.field(kY, page), at[p].first);
                EXPECT_EQ(m.field(kX, page), at[p].second);
            } else {
                EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 4), (std::vector<uint8_t>{0x01, 0x0D, 0x00, 0x00}))
                    << "page " << int(page) << " kept";
            }
        }
    }
}

// Called with carry set and E not 2: still entry 1, and two objects of id
// 0x96 when more records are free.
TEST(SceneSetUp, EntryAndCountWhateverTheRegisters) {
    Machine m;
    m.fill_records({0xDB, 0xDC, 0xDD, 0xDE});
    m.write(0xFFAD, {kPage});
    m.regs(0x00, 0x00, 0x00, kPage, 0x05, 0x00, 0x00);
    m.flags(false, false, false, true);
    gbx::Result r = m.call(0x3E52);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.wram(1, 0xDB40, 4), (std::vector<uint8_t>{0x01, 0x95, 0x04, 0x00}));
    EXPECT_EQ(m.field(kY, 0xDB), 0x50);
    EXPECT_EQ(m.wram(1, 0xDC40, 4), (std::vector<uint8_t>{0x01, 0x96, 0x04, 0x00}));
    EXPECT_EQ(m.wram(1, 0xDD40, 4), (std::vector<uint8_t>{0x01, 0x96, 0x04, 0x01}));
    EXPECT_TRUE(m.record_free(0xDE)) << "two of id 0x96 only";
}

} // namespace
