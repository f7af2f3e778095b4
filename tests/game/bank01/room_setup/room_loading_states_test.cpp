// The play states that build a room: the start of a game from the respawn
// record with its correction and health, the three ways state 0 goes on, the
// reloads after a fade-out, the arrival tail, and the second character's
// place after an area-variant change.
#include "room_setup.h"

namespace {

using namespace rs;

constexpr uint16_t kStateMachine = 0x57B1;

void respawn(Machine& m, std::initializer_list<int> record) { m.ram(0xC62B, Machine::to_bytes(record)); }
void flag(Machine& m, int n) {
    uint16_t a = uint16_t(0xC6CA + n / 8);
    m.ram(a, {m.byte(a) | 1 << (n & 7)});
}

TEST(RoomLoadingStates, RespawnCorrection) {
    struct Case {
        uint8_t hardware, group, room, x;
        bool corrected;
    } cases[] = {
        {0x01, 3, 0xAF, 0x10, true}, {0x01, 0, 0xC5, 0x40, true}, {0x01, 0, 0xC5, 0x3F, false},
        {0xFF, 3, 0xAF, 0x10, false}, {0x01, 1, 0xAF, 0x10, false},
        {0x80, 3, 0xAF, 0x10, false}, {0x41, 3, 0xAF, 0x10, true}, // bit 7 alone decides
        {0x01, 3, 0xB0, 0x10, false}, {0x01, 0, 0xC6, 0x40, false}, {0x01, 0, 0xC4, 0x40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group) * 0x1000 + c.room * 0x10 + c.hardware);
        Machine m;
        m.hram_set(0xFF96, c.hardware);
        respawn(m, {c.group, c.room, 2, 1, 0x30, c.x, 0x11, 0x22, 0x33, 0, 0, 0x44, 0x55});
        flag(m, 0x2A);              // the arrival sequence next: no room load this frame
        m.ram(0xC612, {0x5D});      // profile_variant_low
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.byte(0xCC01), 0x5D) << "save_variant_flag";
        if (c.corrected) {
            EXPECT_EQ(m.bytes(0xC62B, 7), bytes({0, 0xC5, 2, 2, 0x28, 0x48, 0x11})) << "preset 3";
            EXPECT_EQ(m.bytes(0xCC49, 1), bytes({0}));
        } else {
            EXPECT_EQ(m.bytes(0xC62B, 6), bytes({c.group, c.room, 2, 1, 0x30, c.x}));
        }
        EXPECT_EQ(m.byte(0xC2EE), 3);
        EXPECT_EQ(m.byte(0xD000), 0) << "the arrival sequence enables it";
    }
}

TEST(RoomLoadingStates, StartOfAGame) {
    Machine m;
    respawn(m, {4, 0x21, 3, 2, 0x38, 0x57, 0x11, 0x22, 0x33, 0x99, 0x99, 0x44, 0x55});
    m.ram(0xC612, {1});
    m.ram(0xC6A2, {0, 0x20});
    m.ram(0xCBA0, Bytes(0x40, 0x5A));
    flag(m, 0x2A);
    m.watch("func_04e7");
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.calls_of("func_04e7").at(0).a, 0x0F) << "palette header 0x0F";
    EXPECT_EQ(m.byte(0xCC01), 1) << "save_variant_flag";
    EXPECT_EQ(m.bytes(0xCC49, 1), bytes({4}));
    EXPECT_EQ(m.byte(0xCC4C), 0x21);
    EXPECT_EQ(m.byte(0xCC4E), 3);
    EXPECT_EQ(m.bytes(0xD008, 6), bytes({2, 0, 0, 0x38, 0, 0x57})) << "direction, y, x";
    EXPECT_EQ(m.bytes(0xCC3D, 3), bytes({0x38, 0x57, 2})) << "player_position_copy";
    EXPECT_EQ(m.bytes(0xCC40, 5), bytes({0x11, 0x22, 0x33, 0x44, 0x55})) << "parked_object";
    EXPECT_EQ(m.byte(0xD02B), 0x88) << "invincible_counter";
    EXPECT_EQ(m.byte(0xCC66), 0x35) << "warp_dest_position";
    EXPECT_EQ(m.byte(0xCC51), 0xFF) << "music_playing";
    EXPECT_EQ(m.bytes(0xCBA0, 0x40), Bytes(0x40, 0)) << "CBA0-CFFF cleared";
    EXPECT_EQ(m.byte(0xC4AB), 0) << "no fade";
    EXPECT_EQ(m.byte(0xCC69), 0xFC) << "the tracked rooms reset";
}

TEST(RoomLoadingStates, Health) {
    struct Case {
        uint8_t health, max, result;
    } cases[] = {{0x00, 0x20, 0x10}, {0x80, 0x20, 0x10}, {0xFF, 0x20, 0x10},
                 {0x00, 0x10, 0x0C}, {0x05, 0x20, 0x05}, {0x00, 0x2E, 0x14},
                 {0x00, 0x90, 0x48}}; // the halving shifts a 0 in
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.health) * 0x100 + c.max);
        Machine m;
        m.ram(0xC6A2, {c.health, c.max});
        flag(m, 0x2A);
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.byte(0xC6A2), c.result);
        EXPECT_EQ(m.byte(0xCBE4), c.result) << "hud_health_shown";
    }
}

TEST(RoomLoadingStates, StateZeroGoesOn) {
    // Neither flag: the opening cutscene at once.
    {
        Machine m;
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.bytes(0xC2EE, 2), bytes({2, 0x0D}));
        ASSERT_EQ(m.calls_of("func_35b8").size(), 1u);
        EXPECT_EQ(m.calls_of("func_35b8")[0].e, 3) << "sequence 3";
        // Enabled: the frame the sequence runs sets the character up rather
        // than skipping a free record.
        EXPECT_NE(m.byte(0xD000), 0);
    }
    // Both flags: the common room load in the same frame, without state 1's
    // first steps.
    {
        Machine m;
        flag(m, 0x21);
        flag(m, 0x2A);
        respawn(m, {1, 0x21, 0, 2, 0x38, 0x57});
        m.ram(0xCC67, {3});
        m.watch("func_01_493c");
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.count("func_01_493c"), 1u) << "the character state reset";
        EXPECT_EQ(m.bytes(0xC2EE, 2), bytes({2, 0}));
        EXPECT_EQ(m.byte(0xCD00), 2) << "the reveal next";
        EXPECT_EQ(m.byte(0xCC67), 0) << "warp_pending";
        EXPECT_EQ(m.byte(0xCCA8), 0x35) << "warp_guard_cell";
        EXPECT_EQ(m.byte(0xD000), 3) << "enabled, shown";
        EXPECT_EQ(m.count("func_32be"), 0u);
        EXPECT_EQ(m.count("func_3076"), 0u);
        EXPECT_EQ(m.count("func_1826"), 0u);
        std::vector<std::string> names = m.names();
        EXPECT_EQ(names.back(), "func_1a5e") << "the status bar last, then display preset 2";
    }
}

// A warp's destination in group 4, room 0x2A, cell 0x35, out of sections.
void warp(Machine& m) {
    m.ram(0xCC63, {0x04, 0x2A, 0x02, 0x35, 0});
    m.warp_destination(0x2A, 0x2A, 0x35, 0x02);
    m.ram(0xCC55, {0xFF});
}

// The defeat memory of a few rooms, the last pair too, with its ring index
// (CC1F-CC2F).
const Bytes kDefeats = {0x2A, 0x05, 0x11, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x33, 0x40, 0x04};
// The memory forgotten, then the warp's room added by its placements.
const Bytes kRoomAloneDefeats = {0x2A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02};

TEST(RoomLoadingStates, FullReload) {
    Machine m;
    m.ram(0xC2EE, {2, 3});
    warp(m);
    m.ram(0xCC1F, kDefeats);
    m.room_areas({0x2F, 0, 0, 0, 0, 0, 0, 0}); // type 2, out of sections
    m.ram(0xC4AB, {1});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xC2EF), 3) << "waits for the fade-out";
    EXPECT_TRUE(m.names().empty());
    m.ram(0xC4AB, {0});
    m.watch("func_1826");
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.count("func_1826"), 1u) << "the text box closed";
    EXPECT_EQ(m.byte(0xC2EF), 0);
    EXPECT_EQ(m.byte(0xCC49), 4);
    EXPECT_EQ(m.byte(0xCC4C), 0x2A);
    EXPECT_EQ(m.bytes(0xD00B, 3), bytes({0x38, 0, 0x58})) << "the cell's centre";
    EXPECT_EQ(m.byte(0xCC6A), 0x0A) << "player_state_request";
    EXPECT_EQ(m.byte(0xCC65), 0x82) << "warp_transition bit 7";
    EXPECT_EQ(m.byte(0xCD00), 1) << "in the room";
    EXPECT_EQ(m.byte(0xCCA8), 0x35) << "warp_guard_cell";
    EXPECT_EQ(m.bytes(0xCCA0, 2), bytes({0xC0, 0xF0})) << "room_bounds of a large room";
    EXPECT_EQ(m.byte(0xC4AB), 7) << "back from white, then the room's darkness";
    EXPECT_EQ(m.count("func_30d9"), 1u) << "outside sections the defeats are forgotten";
    EXPECT_EQ(m.bytes(0xCC1F, 17), kRoomAloneDefeats) << "the list and its ring index, then the room entered";
    EXPECT_EQ(m.bytes(0xCC4F, 1), bytes({2})) << "room_type from the area record";
    std::vector<std::string> names = m.names();
    EXPECT_EQ(names.back(), "func_1a5e");

    // In a section they are kept.
    Machine in_section;
    in_section.ram(0xC2EE, {2, 3});
    warp(in_section);
    in_section.room_areas({0x03, 0, 0, 0, 0, 0, 0, 0});
    in_section.ram(0xCC1F, kDefeats);
    ASSERT_TRUE(in_section.run(kStateMachine));
    EXPECT_EQ(in_section.byte(0xCC55), 3);
    EXPECT_EQ(in_section.count("func_30d9"), 0u);
    EXPECT_EQ(in_section.bytes(0xCC1F, 17), kDefeats);
    EXPECT_EQ(in_section.byte(0xCEC9), 0x05) << "the room's defeats found again";
}

TEST(RoomLoadingStates, ReloadKeepingTheCharacters) {
    Machine m;
    m.ram(0xC2EE, {2, 4});
    warp(m);
    m.ram(0xCC62, {0x0B});      // the byte before warp_dest_group
    m.ram(0xC4AB, {1});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xC2EF), 4) << "waits for the fade-out";
    m.ram(0xC4AB, {0});
    m.ram(0xCC48, {0xD1});
    m.ram(0xD000, {3});
    m.ram(0xD00B, {0x18, 0, 0x27});
    m.ram(0xD100, {3});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xC2EF), 0);
    EXPECT_EQ(m.bytes(0xD10B, 3), bytes({0x38, 0, 0x58})) << "the controlled record moves";
    EXPECT_EQ(m.bytes(0xD00B, 3), bytes({0x18, 0, 0x27})) << "the first character stays";
    EXPECT_EQ(m.byte(0xCC66), 0x12) << "warp_dest_position: the first character's cell";
    EXPECT_EQ(m.byte(0xCD00), 1);
    EXPECT_EQ(m.byte(0xCC49), 4);
    EXPECT_EQ(m.byte(0xCC4C), 0x2A);
}

// The partial reload of sub-states 4 (a warp keeping the characters) and 5
// (a new area variant): the old room's scripted records go, the other
// classes are cleared, the room is built again and the arrival tail follows.
const char* const kPartialSteps[] = {"func_01_497e", "func_01_49a4", "func_3566", "func_3578", "func_358a",
                                     "func_3544",    "func_3528",    "func_01_493c", "func_32dc", "func_381a",
                                     "func_3737",    "func_12dd",    "func_2059",    "func_01_5a27"};

TEST(RoomLoadingStates, PartialReloads) {
    for (uint8_t substate : {4, 5}) {
        SCOPED_TRACE(int(substate));
        Machine m;
        m.ram(0xC2EE, {2, substate});
        warp(m);
        m.ram(0xCC49, {4});
        m.ram(0xCC4C, {0x2A});
        m.ram(0xD000, {3});
        m.ram(0xD00B, {0x38, 0, 0x58});
        m.ram(0xD240, {1, 0x33});
        m.ram(0xD340, {3, 0x34});
        m.ram(0xCB10, {0x10});          // after the status bar's four icon sprites
        for (const char* name : kPartialSteps) m.watch(name);
        m.watch("func_01_5adb");
        m.ram(0xC4AB, {2});
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.byte(0xC2EF), substate) << "waits for the fade-out";
        EXPECT_TRUE(m.names().empty());
        m.ram(0xC4AB, {0});
        ASSERT_TRUE(m.run(kStateMachine));
        // From the mark on (the second character's placement sweeps too),
        // each step's first call.
        std::vector<std::string> steps;
        for (const std::string& name : m.names()) {
            if (steps.empty() && name != kPartialSteps[0]) continue;
            if (std::count(std::begin(kPartialSteps), std::end(kPartialSteps), name) && !std::count(steps.begin(), steps.end(), name))
                steps.push_back(name);
        }
        EXPECT_EQ(steps, std::vector<std::string>(std::begin(kPartialSteps), std::end(kPartialSteps)));
        EXPECT_EQ(m.count("func_01_5adb"), substate == 5 ? 1u : 0u) << "the second character of a new variant";
        EXPECT_EQ(m.byte(0xD240), 0) << "the old room's scripted record deleted";
        EXPECT_EQ(m.byte(0xD340), 3) << "a kept one stays";
        EXPECT_EQ(m.byte(0xCC66), 0x35) << "warp_dest_position: the character's cell";
        EXPECT_EQ(m.byte(0xC2EF), 0);
        EXPECT_EQ(m.byte(0xCD00), 1);
        EXPECT_EQ(m.byte(0xCB10), substate == 5 ? 0xE0 : 0x10) << "the shadow OAM cleared by sub-state 5";
    }
}

// Sub-state 5's second character, by the door tile 0x20.
TEST(RoomLoadingStates, SecondCharacterByTheDoor) {
    struct Case {
        const char* why;
        int door;                 // cell of tile 0x20, -1 none
        std::vector<int> blocked; // cells with a collision byte
        uint8_t id, enabled;
        int cell;                 // where it goes; -1 nowhere
        bool parked;              // parked_object id kept
    } cases[] = {
        {"no door", -1, {}, 0x01, 3, -1, false},
        {"the cell before", 0x45, {}, 0x01, 3, 0x44, true},
        {"the cell after", 0x45, {0x44}, 0x01, 3, 0x46, true},
        {"the cell below", 0x45, {0x44, 0x46}, 0x01, 3, 0x55, true},
        {"the cell above, whatever it holds", 0x45, {0x44, 0x46, 0x55, 0x35}, 0x01, 3, 0x35, true},
        {"a free record: only the place", 0x45, {}, 0x01, 0, 0x44, false},
        {"id 0x0A: only the place", 0x45, {}, 0x0A, 3, 0x44, false},
        {"id 0x0E: only the place", 0x45, {}, 0x0E, 3, 0x44, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.ram(0xCC68, {1});
        m.ram(0xCC40, {0x77});
        m.ram(0xCF00, Bytes(0xC0, 0x01));
        m.ram(0xCE00, Bytes(0xB0, 0x00));
        if (c.door >= 0) m.ram(uint16_t(0xCF00 + c.door), {0x20}), m.ram(0xCF10, {0x20});
        for (int b : c.blocked) m.ram(uint16_t(0xCE00 + b), {0x0C});
        m.ram(0xD100, {c.enabled, c.id, 0, 5, 6});
        m.ram(0xD10B, {0x11, 0, 0x22, 0, 0x33});
        m.watch("func_01_4464");
        ASSERT_TRUE(m.run(0x5ADB));
        EXPECT_EQ(m.count("func_01_4464"), 0u) << "no re-entry placement";
        EXPECT_EQ(m.byte(0xCC68), 0);
        EXPECT_EQ(m.byte(0xCC40), c.parked ? 0x77 : 0);
        if (c.cell < 0) {
            EXPECT_EQ(m.bytes(0xD10B, 1), bytes({0x11}));
            continue;
        }
        uint8_t y = uint8_t((c.cell & 0xF0) | 8), x = uint8_t((c.cell << 4 & 0xF0) | 8);
        EXPECT_EQ(m.bytes(0xCC43, 2), bytes({y, x})) << "parked_object_position (the highest door)";
        if (c.parked) {
            EXPECT_EQ(m.bytes(0xD103, 2), bytes({0, 0})) << "param, state";
            EXPECT_EQ(m.bytes(0xD10B, 5), bytes({y, 0, x, 0, 0}));
        } else {
            EXPECT_EQ(m.bytes(0xD10B, 1), bytes({0x11})) << "not moved";
        }
    }
}

TEST(RoomLoadingStates, ReEntryKeepsOrParks) {
    struct Case {
        uint8_t carried, page, parked;
    } cases[] = {{0x00, 0xD0, 0}, {0x41, 0xD0, 0x77}, {0x00, 0xD1, 0x77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.carried) + c.page);
        Machine m;
        m.watch("func_01_4464");
        m.ram(0xCC40, {0x77});
        m.ram(0xCC76, {c.carried});
        m.ram(0xCC48, {c.page});
        m.ram(0xCD02, {1});
        ASSERT_TRUE(m.run(0x5ADB));
        EXPECT_EQ(m.count("func_01_4464"), 1u);
        EXPECT_EQ(m.byte(0xCC40), c.parked);
    }
}

// A carried record of kind 4 stays across the arrival tail.
TEST(RoomLoadingStates, ArrivalTailCarried) {
    for (uint8_t carried : {0x00, 0x42, 0x41}) {
        Machine m;
        m.ram(0xCC75, {1, carried});
        m.ram(0xD500, {1, 0x05}); // an item-use record
        ASSERT_TRUE(m.run(0x5A27));
        bool kept = carried >> 4 == 4;
        EXPECT_EQ(m.count("func_2b8a"), kept ? 0u : 1u);
        EXPECT_EQ(m.count("func_2b57"), kept ? 0u : 1u);
        EXPECT_EQ(m.bytes(0xCC75, 2), kept ? bytes({1, carried}) : bytes({0, 0})) << "carry_state, carried_object";
        EXPECT_EQ(m.bytes(0xD500, 2), kept ? bytes({1, 0x05}) : bytes({0, 0})) << "the item-use records";
        EXPECT_EQ(m.byte(0xC2EF), 0);
        EXPECT_EQ(m.byte(0xCD00), 1);
        EXPECT_EQ(m.byte(0xC4AB), 7);
    }
}

// The calls of a run among the steps named, in order, each time it is made.
std::vector<std::string> steps_of(const Machine& m, std::initializer_list<const char*> steps) {
    std::vector<std::string> out;
    for (const std::string& name : m.names())
        for (const char* s : steps)
            if (name == s) out.push_back(name);
    return out;
}

// The correction reads the room after map group 3 and the group's own byte
// for group 0: a room 0xC5 of group 1, or a variant 0xC5 of group 3's room
// 0, is no place to correct.
TEST(RoomLoadingStates, RespawnCorrectionBytes) {
    struct Case {
        uint8_t group, room, variant;
    } cases[] = {{1, 0xC5, 2}, {3, 0x00, 0xC5}, {2, 0xC5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group) * 0x100 + c.room);
        Machine m;
        m.hram_set(0xFF96, 0x01);
        respawn(m, {c.group, c.room, c.variant, 1, 0x30, 0x40, 0x11, 0x22, 0x33, 0, 0, 0x44, 0x55});
        flag(m, 0x2A);
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.bytes(0xC62B, 6), bytes({c.group, c.room, c.variant, 1, 0x30, 0x40}));
        EXPECT_EQ(m.byte(0xCC49), c.group);
    }
}

// State 0 clears CBA0-CFFF and every object record, and works out the room
// variables, on the way to the arrival sequence too.
TEST(RoomLoadingStates, StartOfAGameClears) {
    Machine m;
    respawn(m, {1, 0x21, 0, 2, 0x38, 0x57});
    flag(m, 0x2A);
    m.ram(0xCB9F, {0x5A});
    m.ram(0xCFFF, {0x5A});
    m.ram(0xD240, {0x01, 0x5A});
    m.ram(0xCC4B, {0x77});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xCB9F), 0x5A) << "just below the clear";
    EXPECT_EQ(m.byte(0xCFFF), 0) << "its last byte";
    EXPECT_EQ(m.bytes(0xD240, 2), bytes({0, 0})) << "the object records";
    EXPECT_EQ(m.byte(0xCC4B), 0x21) << "room_layout_index";
    EXPECT_EQ(m.bytes(0xC2EE, 2), bytes({3, 0})) << "the arrival sequence";
}

// State 1: the pending warp's room at once, through the common room load.
TEST(RoomLoadingStates, WarpLoadAtOnce) {
    Machine m;
    m.ram(0xC2EE, {1, 0});
    warp(m);
    m.ram(0xCBA0, {1});                         // a text box open
    m.ram(0xCC30, {0x77, 0x55, 0x66, 0x77});    // toggle_flags between enemy_count and a byte kept
    m.ram(0xCC51, {0x12});                      // music_playing
    m.ram(0xCC67, {3, 0x44});                   // warp_pending
    m.ram(0xCD80, Bytes(0x80, 0x5A));
    m.ram(0xD240, {0x01, 0x5A});
    m.ram(0xCC1F, kDefeats);
    for (const char* name : {"func_3525", "func_3076", "func_1826", "func_047b", "func_04a9", "func_01_493c",
                             "func_3528", "func_30d9", "func_32dc", "func_381a", "func_3836", "func_3017",
                             "func_01_5a6f", "func_01_5c65", "func_01_5cec", "func_01_5cc4", "func_01_578d",
                             "func_01_5782"})
        m.watch(name);
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(steps_of(m, {"func_3525", "func_3076", "func_1826", "func_32be", "func_047b", "func_04a9",
                           "func_01_493c", "func_3528", "func_30d9", "func_2b57", "func_2b8a", "func_32dc",
                           "func_381a", "func_3737", "func_2cfd", "func_3836", "func_1569", "func_3a06",
                           "func_01_5a6f", "func_3017", "func_01_5c65", "func_01_5cec", "func_01_5cc4",
                           "func_01_578d", "func_01_5782"}),
              (std::vector<std::string>{"func_3525", "func_3076", "func_1826", "func_32be",
                                        "func_32dc",    // the resolution's room variables
                                        "func_01_578d", // and the place it remembers
                                        "func_047b", "func_04a9", "func_01_493c", "func_3528", "func_30d9",
                                        "func_2b57", "func_2b8a", "func_32dc", "func_381a", "func_3737",
                                        "func_2cfd", "func_3836", "func_1569", "func_3a06", "func_01_5a6f",
                                        "func_3017", "func_01_5c65", "func_01_5cec", "func_01_5cc4",
                                        "func_01_578d", "func_01_5782"}));
    EXPECT_EQ(m.bytes(0xC2EE, 2), bytes({2, 0}));
    EXPECT_EQ(m.byte(0xCBA0), 0) << "the text box closed";
    EXPECT_EQ(m.bytes(0xCC30, 4), bytes({0, 0, 0, 0x77})) << "toggle_flags; enemy_count before them restarted by the placements";
    EXPECT_EQ(m.byte(0xCC51), 0xFF) << "music_playing";
    EXPECT_EQ(m.bytes(0xCC67, 2), bytes({0, 0x44})) << "warp_pending";
    EXPECT_EQ(m.bytes(0xCD80, 0x80), Bytes(0x80, 0));
    EXPECT_EQ(m.bytes(0xD240, 2), bytes({0, 0}));
    EXPECT_EQ(m.bytes(0xCC1F, 17), kRoomAloneDefeats) << "the defeats forgotten";
    EXPECT_EQ(m.byte(0xCC49), 4);
    EXPECT_EQ(m.byte(0xCC4C), 0x2A);
}

// The free cell beside the door: collision bytes that share no bit with
// their cell's index still block, an enabled byte 2 is a record, and the
// reload flag counts whatever L the shadow OAM clear left (0xFC).
TEST(RoomLoadingStates, SecondCharacterDoorCells) {
    struct Case {
        const char* why;
        std::vector<std::pair<int, int>> blocked; // cell, collision byte
        uint8_t enabled;
        int cell;
    } cases[] = {
        {"before: 0x03 blocks cell 0x44", {{0x44, 0x03}}, 3, 0x46},
        {"after: 0x01 blocks cell 0x46", {{0x44, 0x0C}, {0x46, 0x01}}, 3, 0x55},
        {"below: 0x0A blocks cell 0x55", {{0x44, 0x0C}, {0x46, 0x0C}, {0x55, 0x0A}}, 3, 0x35},
        {"enabled 2", {}, 2, 0x44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.ram(0xCC68, {1});
        m.ram(0xCC40, {0x77});
        m.ram(0xCF00, Bytes(0xC0, 0x01));
        m.ram(0xCE00, Bytes(0xB0, 0x00));
        m.ram(0xCF45, {0x20});
        for (const auto& b : c.blocked) m.ram(uint16_t(0xCE00 + b.first), {b.second});
        m.ram(0xD100, {c.enabled, 0x01, 0, 5, 6});
        m.ram(0xD10B, {0x11, 0, 0x22, 0, 0x33});
        m.regs(0, 0, 0, 0, 0, 0xCB, 0xFC);
        m.watch("func_01_4464");
        ASSERT_TRUE(m.run(0x5ADB));
        EXPECT_EQ(m.count("func_01_4464"), 0u);
        uint8_t y = uint8_t((c.cell & 0xF0) | 8), x = uint8_t((c.cell << 4 & 0xF0) | 8);
        EXPECT_EQ(m.bytes(0xCC43, 2), bytes({y, x}));
        EXPECT_EQ(m.bytes(0xD10B, 5), bytes({y, 0, x, 0, 0}));
        EXPECT_EQ(m.byte(0xCC40), 0x77);
        EXPECT_EQ(m.byte(0xCC68), 0);
    }
}

// The re-entry placement's ways out all clear the reload flag, and the
// routine ends there.
TEST(RoomLoadingStates, ReEntryLeavesTheFlagClear) {
    struct Case {
        uint8_t carried, page;
    } cases[] = {{0x41, 0xD0}, {0x00, 0xD1}, {0x00, 0xD0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.carried) + c.page);
        Machine m;
        m.watch("func_01_4464");
        m.ram(0xCC76, {c.carried});
        m.ram(0xCC48, {c.page});
        m.ram(0xCD02, {1});
        m.ram(0xCC03, {0});
        ASSERT_TRUE(m.run(0x5ADB));
        EXPECT_EQ(m.byte(0xCC68), 0);
        EXPECT_EQ(m.names(), (std::vector<std::string>{"func_01_4464"}));
        EXPECT_EQ(m.byte(0xCC03), 0);
    }
}

// A warp given whole (warp_dest_group bit 7) takes no table request, so the
// reload marks its transition itself; the bytes beside it stay.
TEST(RoomLoadingStates, FullReloadOfAWarpGivenWhole) {
    Machine m;
    m.ram(0xC2EE, {2, 3});
    warp(m);
    m.ram(0xCC63, {0x84});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xC2EF), 0);
    EXPECT_EQ(m.byte(0xCC4C), 0x2A);
    EXPECT_EQ(m.bytes(0xCC64, 3), bytes({0x2A, 0x82, 0x35})) << "warp_transition bit 7";
}

// Sub-state 3 from the screen on, with a fade kind that shares no bit with
// the state's address: the steps of the full reload and its arrival tail.
TEST(RoomLoadingStates, FullReloadSteps) {
    Machine m;
    m.ram(0xC2EE, {2, 3});
    warp(m);
    m.ram(0xCC65, {0x82});                      // warp_transition bit 7 already
    m.ram(0xCC69, {0x44});
    m.ram(0xCC6B, {0x55, 0x66});
    m.ram(0xC4AB, {0x08});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xC2EF), 3) << "waits for fade kind 8 too";
    m.ram(0xC4AB, {0});
    m.write(0xFF40, {0x91});
    for (const char* name : {"func_02c1", "func_047b", "func_3525", "func_01_493c", "func_1826", "func_04e7",
                             "func_381a", "func_12dd", "func_161e", "func_197b", "func_01_5a6f", "func_01_5d46",
                             "func_3017", "func_01_5c65", "func_01_42cb", "func_3212", "func_01_5cc4", "func_01_5782",
                             "func_128c"})
        m.watch(name);
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(steps_of(m, {"func_02c1", "func_047b", "func_3525", "func_01_493c", "func_1826", "func_04e7",
                           "func_32be", "func_381a", "func_3737", "func_2cfd", "func_12dd", "func_161e",
                           "func_30d9", "func_2b8a", "func_2b57", "func_197b", "func_01_5a6f", "func_01_5d46",
                           "func_3017", "func_01_5c65", "func_01_42cb", "func_3212", "func_01_5cc4",
                           "func_01_5782", "func_1a5e", "func_128c"}),
              (std::vector<std::string>{"func_02c1", "func_047b", "func_3525", "func_01_493c", "func_1826",
                                        "func_04e7", "func_32be", "func_381a", "func_3737",
                                        "func_04e7", // the room's palettes
                                        "func_2cfd", "func_12dd", "func_01_5d46", "func_197b", // the full load's own
                                        "func_161e", "func_30d9", "func_2b8a", "func_2b57", "func_197b",
                                        "func_01_5a6f", "func_01_5d46", "func_3017", "func_01_5c65",
                                        "func_01_42cb", "func_3212", "func_01_5cc4", "func_01_5782",
                                        "func_1a5e", "func_02c1", // the status bar's set-up, LCD off
                                        "func_128c"}));
    EXPECT_EQ(m.calls_of("func_04e7").at(0).a, 0x0F) << "palette header 0x0F";
    EXPECT_EQ(m.byte(0xCC69), 0x44) << "beside player_state_request";
    EXPECT_EQ(m.bytes(0xCC6B, 2), bytes({0x55, 0x66}));
    EXPECT_EQ(m.byte(0xCC65), 0x82) << "bit 7 stays set";
    EXPECT_EQ(m.byte(0xCC6A), 0x0A);
}

// The sub-state ends whatever the room music leaves in A: here the music
// playing already, 5, which its routine returns.
TEST(RoomLoadingStates, ArrivalTailEndsTheSubState) {
    Machine m;
    m.ram(0xC2EF, {3});
    flag(m, 0x0A);
    m.ram(0xCC62, {0x05});
    m.ram(0xCC51, {0x05});
    ASSERT_TRUE(m.run(0x5A27));
    EXPECT_EQ(m.byte(0xC2EF), 0);
    EXPECT_EQ(m.byte(0xCC51), 0x05);
}

// The wave scene's set-up after its own reload.
TEST(RoomLoadingStates, WaveSceneSetUp) {
    Machine m;
    for (const char* name : {"func_01_5a6f", "func_01_5d46", "func_3017", "func_01_5c65", "func_01_42cb",
                             "func_128c"})
        m.watch(name);
    m.ram(0xCCA8, {0x77});
    m.ram(0xD00B, {0x38, 0, 0x58});
    ASSERT_TRUE(m.run(0x5A58));
    EXPECT_EQ(steps_of(m, {"func_01_5a6f", "func_01_5d46", "func_3017", "func_01_5c65", "func_01_42cb",
                           "func_315c", "func_128c"}),
              (std::vector<std::string>{"func_01_5a6f", "func_01_5d46", "func_3017", "func_01_5c65",
                                        "func_01_42cb", "func_315c", "func_128c"}));
    EXPECT_EQ(m.calls_of("func_315c").at(0).a, 2) << "fade parameter 2";
    EXPECT_EQ(m.byte(0xCCA8), 0x35) << "warp_guard_cell";
}

// Sub-states 4 and 5 turn the LCD off first; sub-state 4 takes the map
// group from the low three bits of the destination's group byte.
TEST(RoomLoadingStates, PartialReloadsFromTheScreenOn) {
    for (uint8_t substate : {4, 5}) {
        SCOPED_TRACE(int(substate));
        Machine m;
        m.ram(0xC2EE, {2, substate});
        warp(m);
        m.ram(0xCC63, {0x0D});
        m.write(0xFF40, {0x91});
        m.watch("func_02c1");
        m.watch("func_047b");
        ASSERT_TRUE(m.run(kStateMachine));
        std::vector<std::string> names = m.names();
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names[0], "func_02c1");
        if (substate == 4) {
            EXPECT_EQ(m.byte(0xCC49), 5) << "0x0D & 7";
        }
    }
}

// The words of the home-bank loaders' header tables that this bank holds,
// the dictionary table with its two headers, the tile sets past the runs,
// and the filler that ends the bank around the tails of routines placed in it.
TEST(HeaderTables, Words) {
    struct Case {
        uint16_t address;
        Bytes bytes;
    } cases[] = {
        {0x6290, bytes({0x0C, 0x64})},                   // palette header 0x00
        {0x640A, bytes({0xCD, 0x66})},                   // palette header 0xBD
        {0x66D0, bytes({0x40, 0x67})},                   // copy group 0x00
        {0x66D6, bytes({0x4C, 0x67})},                   // copy group 0x03
        {0x673C, bytes({0x26, 0x69, 0x26, 0x69})},       // copy groups 0x36, 0x37
        {0x6926, bytes({0x9C, 0x6A})},                   // graphics group 0x00
        {0x6A98, bytes({0x48, 0x79})},                   // graphics group 0xB9
        {0x794E, bytes({0x5E, 0x79, 0x61, 0x79, 0x64, 0x79, 0x64, 0x79, 0x64, 0x79, 0x64, 0x79, 0x64, 0x79, 0x64, 0x79})},
        {0x795E, bytes({0x99, 0x40, 0x00, 0x16, 0x5E, 0x58})}, // dictionaries 0 and 1
        {0x7964, bytes({0xE4, 0x79})},                   // tile set 0x00
        {0x79CE, bytes({0x04, 0x7D, 0x14, 0x7D, 0x14, 0x7D, 0x14, 0x7D, 0x14, 0x7D, 0x14, 0x7D, 0x14, 0x7D, 0x14, 0x7D, 0x14, 0x7D, 0x14, 0x7D, 0x14, 0x7D})}, // tile sets 0x35-0x3F
        {0x7E89, Bytes(0x7E9D - 0x7E89, 0x01)},         // the filler: the bank's number
        {0x7EC4, Bytes(0x7ECD - 0x7EC4, 0x01)},         // between the tails
        {0x7F30, Bytes(0x7F50 - 0x7F30, 0x01)},
        {0x7F63, Bytes(0x7F7E - 0x7F63, 0x01)},
        {0x7F9D, Bytes(0x8000 - 0x7F9D, 0x01)},         // to its end
    };
    Machine m;
    for (const Case& c : cases) EXPECT_EQ(m.rom_bytes(c.address, c.bytes.size()), c.bytes) << std::hex << c.address;
}

// Palette header 0x8D as the loader reads it from the image: one record, the
// eight background palettes from 16:48E8.
TEST(HeaderTables, PaletteHeader8D) {
    Machine m;
    Bytes colours;
    for (int i = 0; i < 0x40; i++) colours.push_back(uint8_t(0x80 + i));
    m.rom(0x16, 0x48E8, colours);
    m.put_wram(2, 0xDE80, Bytes(0x80, 0x00));
    m.write(0xFFA4, {0x00, 0x00});
    m.set([](GBContext* x) { x->a = 0x8D; });
    ASSERT_TRUE(m.run(0x04E7));
    EXPECT_EQ(m.wram(2, 0xDE80, 0x40), colours);
    EXPECT_EQ(m.wram(2, 0xDEC0, 0x40), Bytes(0x40, 0x00)) << "no object palette";
    EXPECT_EQ(m.hram(0xFFA4), 0xFF);
    EXPECT_EQ(m.hram(0xFFA5), 0x00);
}

struct Record {
    uint8_t c;
    uint16_t hl, de;
    uint8_t b;
};
// The records a loader handed on, by the registers of each call.
std::vector<Record> records(const Machine& m, const char* loader) {
    std::vector<Record> out;
    for (const Call& c : m.calls_of(loader)) out.push_back({c.c, c.hl(), c.de(), c.b});
    return out;
}
void expect_records(const std::vector<Record>& got, const std::vector<Record>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].c, want[i].c);
        EXPECT_EQ(got[i].hl, want[i].hl);
        EXPECT_EQ(got[i].de, want[i].de);
        EXPECT_EQ(got[i].b, want[i].b);
    }
}

// Load group 0x96 from the image: six streams of bank 0x38 into VRAM bank 1
// and WRAM bank 6, the last record the end of the run.
TEST(HeaderTables, LoadGroup96) {
    Machine m;
    m.watch("func_064e");
    m.set([](GBContext* x) { x->a = 0x96; });
    ASSERT_TRUE(m.run(0x0602, 4'000'000));
    expect_records(records(m, "func_064e"), {{0xF8, 0x69A9, 0x8801, 0x7F},
                                             {0xF8, 0x710A, 0x9001, 0x7F},
                                             {0xF8, 0x7828, 0xD006, 0x3F},
                                             {0xF8, 0x79DC, 0xD406, 0x3F},
                                             {0x78, 0x7AA5, 0xD806, 0x27},
                                             {0x78, 0x7B39, 0xDB06, 0x27}});
}

// Copy groups 0x11 and 0x2E-0x30 from the image; group 0x11 puts row 3 of
// the WRAM-3 map buffer, attributes and tile numbers, on the BG map.
TEST(HeaderTables, CopyGroups) {
    struct Case {
        uint8_t group;
        std::vector<Record> records;
    } cases[] = {
        {0x11, {{0x03, 0xDC60, 0x9861, 0x01}, {0x03, 0xD860, 0x9860, 0x01}}},
        {0x2E, {{0x03, 0xD800, 0x98C0, 0x13}, {0x03, 0xDC00, 0x98C1, 0x13}}},
        {0x2F, {{0x03, 0xD940, 0x9A00, 0x0D}, {0x03, 0xDD40, 0x9A01, 0x0D}}},
        {0x30, {{0x06, 0xD3C0, 0x9F60, 0x03}, {0x06, 0xD7C0, 0x9F61, 0x03}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group));
        Machine m;
        m.watch("func_0566");
        Bytes tiles, attributes;
        for (int i = 0; i < 0x20; i++) tiles.push_back(uint8_t(0x40 + i)), attributes.push_back(uint8_t(0xA0 + i));
        m.put_wram(3, 0xD860, tiles);
        m.put_wram(3, 0xDC60, attributes);
        m.put_vram(0, 0x9860, Bytes(0x40, 0xEE));
        m.put_vram(1, 0x9860, Bytes(0x40, 0xEE));
        m.set([&c](GBContext* x) { x->a = c.group; });
        ASSERT_TRUE(m.run(0x05B6));
        expect_records(records(m, "func_0566"), c.records);
        if (c.group == 0x11) {
            EXPECT_EQ(m.vram(0, 0x9860, 0x20), tiles);
            EXPECT_EQ(m.vram(1, 0x9860, 0x20), attributes);
            EXPECT_EQ(m.vram(0, 0x9880, 0x20), Bytes(0x20, 0xEE)) << "row 3 alone";
            EXPECT_EQ(m.vram(1, 0x9880, 0x20), Bytes(0x20, 0xEE));
        }
    }
}

} // namespace
