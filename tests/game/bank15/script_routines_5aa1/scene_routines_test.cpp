// The single routines of talkers and scenes: texts and state tests, the
// scene of tile changes and script hand-overs, jumps, walking orders,
// freezes and exit locks, and the objects they make.
#include "routines_fixture.h"
#include "tests/game/fixture/items.h"

namespace {

using namespace routines;

constexpr uint16_t kRoomFlag = kRoomFlags + 0x42;  // group 0, room 0x42
constexpr uint16_t kStateRequest = 0xCC6A, kFreeze = 0xCCA4, kCutscene = 0xCC02, kSidePause = 0xCCA5,
                   kExitLock = 0xCCAB, kItemsDisabled = 0xCCEA, kLocal3f = kLocal + 0xF;
constexpr uint16_t kNew = 0xD240;  // the first free class-40 record

Bytes at(uint8_t id, uint8_t sub_id, uint8_t y, uint8_t x, uint8_t z = 0) {
    return {1, id, sub_id, 0, 0, 0, 0, 0, 0, 0, 0, y, 0, x, 0, z};
}

// The talkers' text: entry A of group 0x0C, ten further on in the variant
// save.
TEST(TalkerRoutines, TextOfTalker) {
    for (uint8_t variant : {0, 1})
        for (uint8_t a : {0, 3, 7}) {
            SCOPED_TRACE(testing::Message() << int(variant) << " " << int(a));
            Machine m;
            m.write(0xCC01, {variant});
            m.put_caller(kLocal + 2, {0x55, 0x55, 0x55});
            m.run("func_15_5ae2", a);
            EXPECT_EQ(m.record(kCaller + kLocal + 2, 3), (Bytes{uint8_t(variant ? a + 10 : a), 0x0C, 0x55}));
        }
}

// The talker turns to face the controlled character: animation 9 + the
// opposite direction.
TEST(TalkerRoutines, FacesTheCharacter) {
    const uint8_t want[4] = {11, 12, 9, 10};
    for (uint8_t d = 0; d < 4; d++) {
        SCOPED_TRACE(int(d));
        Machine m;
        m.watch("func_25cb");
        m.put_wram(1, 0xD008, {d});
        m.run("func_15_5ad7");
        ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, want[d]);
        EXPECT_EQ(m.calls_of("func_25cb")[0].d, kPage);
    }
}

// local_3f = 1 at full health; below or above the maximum it keeps its
// value.
TEST(TalkerRoutines, FullHealth) {
    struct Case {
        uint8_t health, max, before, after;
    };
    for (const Case& k : std::vector<Case>{{0x0C, 0x0C, 0x00, 1}, {0x0B, 0x0C, 0x07, 0x07}, {0x0D, 0x0C, 0x07, 0x07}}) {
        SCOPED_TRACE(int(k.health));
        Machine m;
        m.write(0xC6A2, {k.health, k.max});
        m.put_caller(kLocal3f, {k.before});
        m.run("func_15_5aac");
        EXPECT_EQ(m.caller(kLocal3f), k.after);
    }
}

// How far the event has come, the first match winning: bit 7 of this
// room's byte, bit 7 of room 0x81's, bit 5 of this room's.
TEST(TalkerRoutines, EventProgress) {
    struct Case {
        uint8_t room, room_81, result;
    };
    const std::vector<Case> cases = {
        {0xA0, 0x80, 3}, {0x80, 0x00, 3}, {0x20, 0x80, 2}, {0x7F, 0x80, 2},
        {0x20, 0x7F, 1}, {0x5F, 0x7F, 0}, {0x00, 0x00, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.room) << " " << int(k.room_81));
        Machine m;
        m.write(kRoomFlag, {k.room});
        m.write(kRoomFlags + 0x81, {k.room_81});
        m.write(kRoomVars + 1, {0x55});
        m.run("func_15_5d54");
        EXPECT_EQ(m.read(kRoomVars + 1), k.result);
    }
}

// The capacity of item 3 raised by a plain 0x20, the count filled to it,
// the status bar asked to redraw.
TEST(TalkerRoutines, CapacityRaised) {
    for (const auto& [before, after] : std::vector<std::pair<uint8_t, uint8_t>>{{0x30, 0x50}, {0x90, 0xB0}, {0xF0, 0x10}}) {
        SCOPED_TRACE(int(before));
        Machine m;
        m.write(0xC6AA, {0x12, before, 0x77});
        m.write(kHudRefresh, {0x01});
        m.run("func_15_5aa1");
        EXPECT_EQ(m.bytes(0xC6AA, 3), (Bytes{after, after, 0x77}));
        EXPECT_EQ(m.read(kHudRefresh), 0x03);
    }
}

// Tile animation set A (interpreted), as the dialogue asks around its texts.
TEST(TileScene, AnimationSet) {
    Machine m;
    m.watch("func_3600");
    m.run_interpreted(0x5AF5, 0x5AF7, 0x0D);
    ASSERT_EQ(m.calls_of("func_3600").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3600")[0].a, 0x0D);
}

// local_3f = 1 only for item 0x41 owned with a value of 5 or more
// (interpreted); a value without ownership counts for nothing.
TEST(TileScene, ItemValueTest) {
    struct Case {
        bool owned;
        uint8_t value, result;
    };
    for (const Case& k : std::vector<Case>{{false, 9, 0}, {true, 4, 0}, {true, 5, 1}, {true, 0xFF, 1}}) {
        SCOPED_TRACE(testing::Message() << k.owned << " " << int(k.value));
        Machine m;
        m.watch("func_3f_446d");
        gbx::own_item(m, 0x41, k.owned);
        gbx::set_item_value(m, 0x41, k.value);
        m.put_caller(kLocal3f, {0x55});
        m.run_interpreted(0x5AF8, 0x5B09);
        EXPECT_EQ(m.caller(kLocal3f), k.result);
        ASSERT_EQ(m.calls_of("func_3f_446d").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3f_446d")[0].l, 0x41);
    }
}

// Locking and unlocking (interpreted) the exits and the item buttons.
TEST(TileScene, LockAndUnlock) {
    Machine m;
    m.write(kExitLock, {0});
    m.write(kItemsDisabled, {0});
    m.run("func_15_5bcc");
    EXPECT_EQ(m.read(kExitLock), 1);
    EXPECT_EQ(m.read(kItemsDisabled), 1);
    m.run_interpreted(0x5BD5, 0x5BD7);
    EXPECT_EQ(m.read(kExitLock), 0);
    EXPECT_EQ(m.read(kItemsDisabled), 0);
}

// The objects of the scene, each nothing when no class-40 (or class-C0)
// record is free: 0x84 at the controlled character's pixel bytes, 0x4C/4
// and 0x4C/5 at the caller, 0x04 (class C0) at y 0x1C, x 0x70, the walkers
// 0x30/0x10 and 0x30/0x11, 0x6E at the character's y and x only.
TEST(TileScene, ObjectsMade) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint16_t record;
        Bytes want;
    };
    const std::vector<Case> cases = {
        {"0x84", 0x5B0C, kNew, at(0x84, 0, 0x30, 0x48, 0xF8)},
        {"0x4C/4", 0x5B59, kNew, at(0x4C, 4, 0x58, 0x68, 0xFC)},
        {"0x4C/5", 0x5B5D, kNew, at(0x4C, 5, 0x58, 0x68, 0xFC)},
        {"0x04", 0x5B64, 0xD0C0, at(0x04, 0, 0x1C, 0x70)},
        {"0x6E", 0x5E5D, kNew, at(0x6E, 0, 0x30, 0x48)},
    };
    for (const Case& k : cases) {
        for (bool full : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.what << " " << full);
            Machine m;
            m.watch("func_3f_44a1");
            m.put_wram(1, 0xD00A, {0x11, 0x30, 0x22, 0x48, 0x33, 0xF8});
            m.put_caller(kYf, {0x44});
            const uint16_t offset = k.record & 0xC0;
            if (full) m.fill_class(offset);
            m.run(k.entry);
            if (!full) EXPECT_EQ(m.record(k.record), k.want);
            else EXPECT_EQ(m.record(k.record, 2), (Bytes{1, 0}));
            if (!full) { EXPECT_EQ(m.record(0xD440, 2), (Bytes{0, 0})); }  // one object only
            EXPECT_EQ(m.echoed(), Bytes(0x30, 0));
            EXPECT_TRUE(m.calls_of("func_3f_44a1").empty());
            EXPECT_EQ(m.record(0xD00A, 6), (Bytes{0x11, 0x30, 0x22, 0x48, 0x33, 0xF8}));
        }
    }
}

// The two walkers are made one by one: with one record free only the
// first appears.
TEST(TileScene, Walkers) {
    for (int free : {2, 1, 0}) {
        SCOPED_TRACE(free);
        Machine m;
        m.fill_class(0x40, free);
        m.run(0x5E75);
        if (free >= 1) { EXPECT_EQ(m.record(0xD240), at(0x30, 0x10, 0x30, 0xA8)); }
        if (free == 2) { EXPECT_EQ(m.record(0xD440), at(0x30, 0x11, 0x34, 0xB8)); }
        if (free == 1) { EXPECT_EQ(m.record(0xD440, 2), (Bytes{1, 0})); }
        EXPECT_EQ(m.echoed(), Bytes(0x30, 0));
        EXPECT_EQ(m.record(0xD100, 0x40), Bytes(0x40, 0));
    }
}

// The block of four cells to tiles 0xE8-0xEB with sound 0x70 last, or to
// 0xE4-0xE7 silently, one change at a time in the order of the cells; a
// full change ring drops a change and the rest go on.
TEST(TileScene, BlockChanges) {
    struct Case {
        const char* entry;
        uint8_t first_tile;
        Bytes sounds;
    };
    for (const Case& k : std::vector<Case>{{"func_15_5b8f", 0xE8, {0x70}}, {"func_15_5bb0", 0xE4, {}}}) {
        SCOPED_TRACE(k.entry);
        Machine m;
        m.watch("func_3a52");
        m.watch("func_0c74");
        m.run(k.entry);
        const std::vector<gbx::Call> changes = m.calls_of("func_3a52");
        ASSERT_EQ(changes.size(), 4u);
        const uint8_t cells[4] = {0x06, 0x07, 0x16, 0x17};
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(changes[i].a, k.first_tile + i);
            EXPECT_EQ(changes[i].c, cells[i]);
            EXPECT_EQ(m.read(uint16_t(0xCF00 + cells[i])), k.first_tile + i);
        }
        EXPECT_EQ(m.sounds(), k.sounds);
        if (!k.sounds.empty()) { EXPECT_EQ(m.call_names().back(), "func_0c74"); }
    }
    // With room for two more changes in the ring the last two are skipped,
    // the sound is not.
    Machine m;
    m.write(0xCCF5, {0x05, 0x02});  // read 5, write 2: 29 pending
    m.write(0xCF16, {0x00, 0x00});
    m.run("func_15_5b8f");
    EXPECT_EQ(m.bytes(0xCF06, 2), (Bytes{0xE8, 0xE9}));
    EXPECT_EQ(m.bytes(0xCF16, 2), (Bytes{0x00, 0x00}));
    EXPECT_EQ(m.read(0xCCF6), 0x04);
    EXPECT_EQ(m.sounds(), Bytes{0x70});
}

// Items taken in their order (the removal service sees B): 0x58 and 0x49;
// 0x50 and 0x51 before the prize 0x60/0x52 at y 0x1C, x 0x70, which is not
// made when no record is free, the items gone all the same.
TEST(TileScene, ItemsTaken) {
    struct Case {
        const char* entry;
        bool full;
        Bytes items;
        bool prize;
    };
    const std::vector<Case> cases = {
        {"func_15_5b1b", false, {0x58, 0x49}, false},
        {"func_15_5b73", false, {0x50, 0x51}, true},
        {"func_15_5b73", true, {0x50, 0x51}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.entry << " " << k.full);
        Machine m;
        m.watch("func_3f_44a1");
        m.watch("func_3a52");
        if (k.full) m.fill_class(0x40);
        m.run(k.entry);
        EXPECT_EQ(m.echoed(), Bytes(0x30, 0));
        EXPECT_TRUE(m.calls_of("func_3a52").empty());
        EXPECT_TRUE(m.sounds().empty());
        Bytes seen;
        for (const gbx::Call& c : m.calls_of("func_3f_44a1")) seen.push_back(c.b);
        EXPECT_EQ(seen, k.items);
        if (!k.full) { EXPECT_EQ(m.record(kNew), k.prize ? at(0x60, 0x52, 0x1C, 0x70) : Bytes(16, 0)); }
    }
}

// The hand-over: the controlled character sent to row 0x68 (the difference
// kept to 8 bits) facing down, and both registered objects' script
// pointers set, their wait counters left; 5B25 (interpreted) hands the
// first one script 0B:627B.
TEST(TileScene, ScriptHandOver) {
    for (uint8_t y : {0x40, 0x70}) {
        SCOPED_TRACE(int(y));
        Machine m;
        m.write(0xCFDC, {0xD6, 0x58, 0xD5, 0x58});
        m.put_wram(1, 0xD540, {0x01, 0x30});
        m.put_wram(1, 0xD640, {0x01, 0x30});
        m.put_wram(1, 0xD546, {0x07, 0x08});
        m.put_wram(1, 0xD000, {1, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x08, 0, y});
        m.write(kStateRequest, {0x00, 0x66, 0x55});
        m.run(0x5B2D);
        EXPECT_EQ(m.bytes(kStateRequest, 3), (Bytes{0x0B, 0x66, uint8_t(0x68 - y)}));
        EXPECT_EQ(m.record(0xD008, 4), (Bytes{0x02, 0x10, 0x00, y}));
        EXPECT_EQ(m.record(0xD558, 2), (Bytes{0xC9, 0x62}));
        EXPECT_EQ(m.record(0xD658, 2), (Bytes{0xDB, 0x62}));
        EXPECT_EQ(m.record(0xD546, 2), (Bytes{0x07, 0x08}));
        EXPECT_EQ(m.record(kNew, 2), (Bytes{0, 0}));
    }
    Machine m;
    m.write(0xCFDC, {0xD6, 0x58, 0xD5, 0x58});
    m.put_wram(1, 0xD540, {0x01, 0x30});
    m.put_wram(1, 0xD640, {0x01, 0x30});
    m.run_interpreted(0x5B25, 0x5B2C);
    EXPECT_EQ(m.record(0xD558, 2), (Bytes{0x7B, 0x62}));
    EXPECT_EQ(m.record(0xD658, 2), (Bytes{0x00, 0x00}));
}

// A registration names the object 0x30 that made it only until that object
// deletes itself at its script's end; one never made holds what the bytes
// held (0, or another room's values). The hand-over writes a script pointer
// only into a block of the object pages that still holds an object 0x30;
// the other registration and the character's request go on.
TEST(TileScene, HandOverOnlyToARegisteredObject) {
    struct Case {
        const char* what;
        Bytes registration;                   // script_redirect_a
        uint16_t block;                       // where it points
        Bytes record;                         // the enabled and id bytes there
        bool written;
    } cases[] = {
        {"registered", {0xD5, 0x58}, 0xD540, {0x01, 0x30}, true},
        {"the first page", {0xD0, 0x58}, 0xD040, {0x01, 0x30}, true},
        {"the last page", {0xDF, 0x58}, 0xDF40, {0x01, 0x30}, true},
        {"never made", {0x00, 0x00}, 0, {}, false},
        {"another room's bytes", {0x85, 0x84}, 0, {}, false},
        {"work RAM below the pages", {0xCF, 0x58}, 0xCF40, {0x00, 0x30}, false},
        {"just past the pages", {0xE0, 0x58}, 0xC040, {0x00, 0x30}, false}, // echo RAM of C040
        {"freed", {0xD5, 0x58}, 0xD540, {}, false},
        {"another object there", {0xD5, 0x58}, 0xD540, {0x01, 0x52}, false},
        {"not a script pointer", {0xD5, 0x59}, 0xD541, {0x30}, false}, // the id at D541, D559 would take it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.write(0xCFDC, {0xD6, 0x58});
        m.write(0xCFDE, c.registration);
        m.put_wram(1, 0xD640, {0x01, 0x30});
        m.put_wram(1, 0xD000, {1, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x08, 0, 0x70}); // y past 0x68: carry at the first
        const uint8_t bank = c.block >= 0xD000 ? 1 : 0;
        if (c.block) {
            m.put_wram(bank, c.block, c.record);
            m.put_wram(bank, uint16_t(c.block + 0x18), {0x11, 0x22});
        }
        m.put_vram(0, 0x8584, {0x55, 0x66});
        m.set([](GBContext* x) { x->ram_enabled = 1; });
        m.run(0x5B2D);
        EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
        if (c.block) {
            EXPECT_EQ(m.wram(bank, uint16_t(c.block + 0x18), 2), c.written ? (Bytes{0xC9, 0x62}) : (Bytes{0x11, 0x22}));
        }
        EXPECT_EQ(m.vram(0, 0x8584, 2), (Bytes{0x55, 0x66})) << "nor VRAM";
        EXPECT_EQ(m.record(0xD658, 2), (Bytes{0xDB, 0x62})) << "the other registration";
        EXPECT_EQ(m.read(kStateRequest), 0x0B);
    }
}

// After the graphics upkeep (interpreted), D comes again from
// active_object_page: the object 0x54 stands at that record, not at the
// page the routine was entered with.
TEST(TileScene, ObjectAfterGraphicsUpkeep) {
    Machine m;
    m.allow_fallback(0x15, 0x5BD8, 0x5BE2);
    m.watch("func_1606");
    m.put_wram(1, 0xD540, {1, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0x20, 0, 0x00});
    m.sp(0xFFF0);
    m.regs(0, 0x5B, 0xD8, 0xD5, 0x41, 0x5B, 0xD8);
    gbx::Result r = m.call(0x5BD8);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.calls_of("func_1606").size(), 1u);
    EXPECT_EQ(m.record(kNew), at(0x54, 0, 0x58, 0x68, 0xFC));
}

// A jump: speed 0x28 and speed_z -2.0 with sound 0x53; then frame by frame
// under gravity 0x30, local_3d = 1 once down (never cleared here).
TEST(JumpRoutines, JumpStartAndFrame) {
    Machine m;
    m.put_caller(kSpeed, {0, 0x11, 0, 0, 0x22, 0x33});
    m.run("func_15_5be3");
    EXPECT_EQ(m.record(kCaller + kSpeed, 6), (Bytes{0x28, 0x11, 0, 0, 0x00, 0xFE}));
    EXPECT_EQ(m.sounds(), Bytes{0x53});

    struct Case {
        const char* what;
        uint8_t zf, z;
        uint16_t speed_z;
        uint8_t local_3d;
        uint8_t zf_after, z_after;
        uint16_t speed_after;
        uint8_t local_3d_after;
    };
    const std::vector<Case> cases = {
        {"on the ground, still", 0, 0, 0x0000, 0, 0, 0, 0x0000, 1},
        {"rising", 0x00, 0xF0, 0xFE00, 0, 0x00, 0xEE, 0xFE30, 0},
        {"falling, still above", 0x80, 0xFE, 0x0100, 0, 0x80, 0xFF, 0x0130, 0},
        {"landing: speed_z kept", 0x80, 0xFF, 0x0100, 0, 0, 0, 0x0100, 1},
        {"in the air, an old 1 stays", 0x00, 0xF0, 0x0000, 1, 0x00, 0xF0, 0x0030, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine j;
        j.put_caller(kZf, {k.zf, k.z});
        j.put_caller(kSpeedZ, {uint8_t(k.speed_z), uint8_t(k.speed_z >> 8)});
        j.put_caller(kLocal + 0xD, {k.local_3d});
        j.run("func_15_5bf4");
        EXPECT_EQ(j.caller(kState), 0);
        EXPECT_EQ(j.record(kCaller + kZf, 2), (Bytes{k.zf_after, k.z_after}));
        EXPECT_EQ(j.word(kCaller + kSpeedZ), k.speed_after);
        EXPECT_EQ(j.caller(kLocal + 0xD), k.local_3d_after);
    }
}

// The small jump: speed_z = -1.5 and z_fraction 1.
TEST(JumpRoutines, SmallJump) {
    Machine m;
    m.put_caller(kZf, {0x00, 0xF8, 0x10, 0x11, 0x22, 0x33});
    m.run("func_15_5d45");
    EXPECT_EQ(m.record(kCaller + kZf, 8), (Bytes{0x01, 0xF8, 0x10, 0x11, 0x22, 0x33, 0x80, 0xFE}));
}

// The timed effect 0x9F (counter 0x28) 8 up and 16 right of the caller,
// with sound 0x50; and the room flag's bit 5 cleared alone.
TEST(JumpRoutines, EffectAndRoomBit) {
    Machine m;
    m.run("func_15_5ac8");
    Bytes want = at(0x9F, 0, 0x50, 0x78, 0xFC);
    want[6] = 0x28;
    EXPECT_EQ(m.record(kNew), want);
    EXPECT_EQ(m.sounds(), Bytes{0x50});
    m.write(kRoomFlag, {0xFF});
    m.watch("func_25cb");
    m.run(0x5AD1);
    EXPECT_EQ(m.read(kRoomFlag), 0xDF);
    EXPECT_TRUE(m.calls_of("func_25cb").empty());
}

// The walking orders, one after the other: sense and state, the frame
// count 9 and a new order number each time; the state-5 order
// (interpreted) leaves the sense as it was.
TEST(OrderRoutines, Orders) {
    Machine m;
    m.allow_fallback(0x15, 0x5D32, 0x5D40);
    m.write(0xCFD1, {0x03, 0x00, 0x00, 0x00});
    m.write(0xCFDA, {0xFE});
    struct Step {
        uint16_t entry;
        uint8_t sense, state, number;
    };
    for (const Step& k : std::vector<Step>{{0x5D29, 0xFF, 4, 0xFF}, {0x5D32, 0xFF, 5, 0x00}, {0x5D20, 0x01, 4, 0x01}}) {
        SCOPED_TRACE(k.entry);
        m.write(0xCFD1, {0x03});
        m.run(k.entry);
        EXPECT_EQ(m.bytes(0xCFD1, 4), (Bytes{0x09, k.sense, 0x00, k.state}));
        EXPECT_EQ(m.read(0xCFDA), k.number);
    }
}

// Player state 8 and the character set down (interpreted): all of it while
// the first character is the controlled one, only the request while the
// second is.
TEST(OrderRoutines, CharacterSetDown) {
    for (uint8_t page : {0xD0, 0xD1}) {
        SCOPED_TRACE(int(page));
        Machine m;
        m.allow_fallback(0x15, 0x5E6F, 0x5E74);
        m.watch("func_2a51");
        m.write(0xCC48, {page});
        m.write(0xCC77, {0x01});
        m.write(kStateRequest, {0x00, 0x05});
        const Bytes before = {0x80, 0xF0, 0x11, 0x22, 0x33, 0x44, 0x40, 0xFF};  // D00E-D015
        m.put_wram(1, 0xD00E, before);
        m.run(0x5E6F);
        EXPECT_EQ(m.bytes(kStateRequest, 2), (Bytes{0x08, 0x00}));
        const bool down = page == 0xD0;
        EXPECT_EQ(m.read(0xCC77), down ? 0 : 1);
        EXPECT_EQ(m.record(0xD00E, 8), down ? (Bytes{0, 0, 0x11, 0x22, 0x33, 0x44, 0, 0}) : before);
        ASSERT_EQ(m.calls_of("func_2a51").size(), down ? 1u : 0u);
        if (down) { EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x10); }
    }
}

// The second character's jump.
TEST(OrderRoutines, SecondCharacterJump) {
    Machine m;
    m.put_wram(1, 0xD100, Bytes(0x40, 0x55));
    m.run("func_15_5e91");
    Bytes want(0x40, 0x55);
    want[kParam] = 0x03, want[kAttributes] = 0x09, want[kSpeedZ] = 0xC0, want[kSpeedZ + 1] = 0xFE, want[0x3F] = 0x0B;
    EXPECT_EQ(m.record(0xD100, 0x40), want);
}

// The freeze: player state 0x0E first from the script (5D74), not from the
// far call (5D79); then cutscene, side-object pause and every freeze bit,
// and the caller keeps running. The lock pair: exits and freeze 0x11, then
// the exits and the second toggle byte cleared, the freeze left.
TEST(FreezeRoutines, FreezeAndLocks) {
    for (uint16_t entry : {0x5D74, 0x5D79}) {
        SCOPED_TRACE(entry);
        Machine m;
        m.write(kStateRequest, {0x03});
        m.put_caller(kEnabled, {0x01});
        m.run(entry);
        EXPECT_EQ(m.read(kStateRequest), entry == 0x5D74 ? 0x0E : 0x03);
        EXPECT_EQ(m.read(kCutscene), 1);
        EXPECT_EQ(m.read(kSidePause), 1);
        EXPECT_EQ(m.read(kFreeze), 0xFF);
        EXPECT_EQ(m.caller(kEnabled), 0x81);
    }
    Machine m;
    m.write(kCutscene, {0x80});
    m.write(0xCC31, {0x05, 0x01, 0x06});
    m.put_wram(1, 0xD700, {1, 3});
    m.put_wram(1, 0xD71A, {0xC2});
    m.run("func_15_5d89");
    EXPECT_EQ(m.read(kExitLock), 0x11);
    EXPECT_EQ(m.read(kFreeze), 0x11);
    EXPECT_EQ(m.read(kCutscene), 0x80);
    m.run("func_15_5d92");
    EXPECT_EQ(m.read(kExitLock), 0x00);
    EXPECT_EQ(m.read(kFreeze), 0x11);
    EXPECT_EQ(m.bytes(0xCC31, 3), (Bytes{0x05, 0x00, 0x06}));
    EXPECT_EQ(m.record(0xD71A, 1), Bytes{0xC2});
}

}  // namespace
