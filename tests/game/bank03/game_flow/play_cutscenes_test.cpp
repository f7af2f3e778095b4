// The cutscenes of play sub-states 0x18 and 0x19, one frame at a time from
// their step (which the interpreter runs into the translated states): the
// four states they share, variant 0's shake and room 0x9E, variant 1's
// secondary objects, flashes and clearing.
#include <set>

#include "flow.h"

namespace {

using gf::Machine;
using gf::V;
using gf::operator+;

constexpr uint16_t kStep = 0x4B0A;
constexpr uint16_t kState = 0xCC03, kSubstate = 0xC2EF, kCountdown = 0xCBB4, kFade = 0xC4AB, kTick = 0xCC00;
constexpr uint16_t kRoom = 0xCC4C, kTransition = 0xCD00, kShake = 0xCD18;

// The calls the states make themselves, not those of the room load within.
const std::set<std::string> kWatched = {"func_312f", "func_315c", "func_3168", "func_3048", "func_04e7",
                                        "func_02ea", "func_0c74", "func_1a5e", "func_3525", "func_32dc",
                                        "func_12dd", "func_128c", "func_2e08", "func_02c1", "func_381a",
                                        "func_3737", "func_1606"};

Machine& prepared(Machine& m) {
    m.small_graphics();
    m.allow_fallback(0x03, 0x4B0A, 0x4B0B); // the step has no translation
    for (const std::string& name : kWatched) m.watch(name);
    m.put_rom(0x11, 0x4022, {0xFF}); // the states' placement lists, empty
    m.put_rom(0x11, 0x402F, {0xFF});
    m.map_game_bank(3);
    m.write(kSubstate, {0x18});
    return m;
}

::testing::AssertionResult frame(Machine& m, uint8_t variant) {
    m.regs(0, 0, variant, 0, 0, 0, 0);
    return m.run(kStep);
}

std::vector<std::string> trace(const Machine& m) {
    std::vector<std::string> out;
    bool in_room_load = false;
    for (const gbx::Call& c : m.calls()) {
        if (!kWatched.count(c.name)) continue;
        // func_04e7 and func_128c of the room load itself
        if (c.name == "func_32dc") in_room_load = true;
        if (in_room_load && c.name != "func_12dd" && c.name != "func_32dc" && c.name != "func_381a" &&
            c.name != "func_3737")
            continue;
        if (c.name == "func_12dd") in_room_load = false;
        char buf[64];
        if (c.name == "func_3048")
            std::snprintf(buf, sizeof buf, "%s %04X", c.name.c_str(), c.hl());
        else if (c.name == "func_3525" || c.name == "func_32dc" || c.name == "func_12dd" || c.name == "func_128c" ||
                 c.name == "func_3168" || c.name == "func_2e08" || c.name == "func_02c1" || c.name == "func_381a" ||
                 c.name == "func_3737" || c.name == "func_1606")
            std::snprintf(buf, sizeof buf, "%s", c.name.c_str());
        else
            std::snprintf(buf, sizeof buf, "%s %02X", c.name.c_str(), c.a);
        out.push_back(buf);
    }
    return out;
}

using T = std::vector<std::string>;

// States 0-3 alike in both variants: the fade-out and cleared screen
// variables, room 0x9A after the fade, the countdown of 1, the figures of
// id 0xB0 changed in the frame after.
TEST(PlayCutscenes, BothVariantsShareTheirFirstFourStates) {
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Machine m;
        prepared(m);
        m.write(kState, {0});
        m.write(0xCBB3, V(17, 0x55));
        ASSERT_TRUE(frame(m, variant));
        EXPECT_EQ(m.read(kState), 1);
        EXPECT_EQ(m.bytes(0xCBB3, 17), V(16, 0) + V{0x55});
        EXPECT_EQ(trace(m), (T{"func_312f 04"}));

        // State 1 waits for the fade, then loads the room.
        m.write(kFade, {1});
        ASSERT_TRUE(frame(m, variant));
        EXPECT_EQ(m.read(kState), 1);
        EXPECT_TRUE(m.calls().empty());
        m.write(kFade, {0});
        m.put_wram(1, 0xD000, {0x07});
        ASSERT_TRUE(frame(m, variant));
        EXPECT_EQ(m.read(kState), 2);
        EXPECT_EQ(m.read(kRoom), 0x9A);
        EXPECT_EQ(m.wram(1, 0xD000, 1)[0], 0x00) << "cleared by the room load and not set again";
        EXPECT_EQ(m.wram(1, 0xD00B, 1)[0], 0x38);
        EXPECT_EQ(m.wram(1, 0xD00D, 1)[0], 0x78);
        EXPECT_EQ(m.read(kTransition), 1);
        // The status bar's set-up turns the LCD off itself.
        EXPECT_EQ(trace(m), (T{"func_02c1", "func_3525", "func_32dc", "func_381a", "func_3737", "func_12dd", "func_1606", "func_128c",
                               "func_3048 4022", "func_04e7 AC", "func_1a5e 01", "func_02c1", "func_315c 04",
                               "func_02ea 02"}));

        m.write(kFade, {1});
        ASSERT_TRUE(frame(m, variant));
        EXPECT_EQ(m.read(kState), 2);
        m.write(kFade, {0});
        ASSERT_TRUE(frame(m, variant));
        EXPECT_EQ(m.read(kState), 3);
        EXPECT_EQ(m.read(kCountdown), 1);
        // A longer countdown would hold state 3.
        m.write(kCountdown, {2});
        ASSERT_TRUE(frame(m, variant));
        EXPECT_EQ(m.read(kState), 3);
        EXPECT_TRUE(trace(m).empty());

        // Figures of id 0xB0 on pages D2 and DF, another id on D3, a free
        // record of id 0xB0 on D4.
        for (uint8_t page : {0xD2, 0xD3, 0xD4, 0xDF}) {
            V rec(0x40, 0x66);
            rec[0] = page == 0xD4 ? 0 : page == 0xDF ? 2 : 1; // any enabled value counts
            rec[1] = page == 0xD3 ? 0xB1 : 0xB0;
            m.put_wram(1, uint16_t(page << 8 | 0x40), rec);
            m.put_wram(1, uint16_t(page << 8 | 0x80), {0x01, 0x02});
        }
        // Alike at 0x40 of pages outside D2-DF: the fixed record of page D1
        // and RAM that the pages past DF would reach through the echo.
        for (uint16_t at : {0xD140, 0xC040, 0xC540}) m.write(at, {0x01, 0xB0, 0x66});
        ASSERT_TRUE(frame(m, variant));
        EXPECT_EQ(m.read(kState), 4);
        EXPECT_EQ(m.read(kCountdown), 0xB4);
        EXPECT_EQ(trace(m), (T{"func_04e7 AF", "func_3048 402F", "func_0c74 B0"}));
        for (uint8_t page : {0xD2, 0xDF}) {
            EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 0x42), V{uint8_t(page == 0xDF ? 2 : 1)} + V(0x3F, 0) + (V{0x01, 0x02}))
                << "cleared from the id byte to the record's end, the next record kept: page " << int(page);
        }
        for (uint16_t at : {0xD140, 0xC040, 0xC540}) EXPECT_EQ(m.bytes(at, 3), (V{0x01, 0xB0, 0x66})) << std::hex << at;
        EXPECT_EQ(m.wram(1, 0xD340, 3), (V{0x01, 0xB1, 0x66}));
        EXPECT_EQ(m.wram(1, 0xD440, 3), (V{0x00, 0xB0, 0x66}));
        EXPECT_EQ(m.wram(1, 0xD380, 1)[0], 0x01);
    }
}

// In a group of large rooms (4-7) the room loads of states 1 and 5 leave
// small_room_mode 0, and the states set screen_transition and nothing
// beside it.
TEST(PlayCutscenes, RoomLoadsInALargeRoomGroup) {
    for (uint8_t state : {1, 5}) {
        SCOPED_TRACE(int(state));
        Machine m;
        prepared(m);
        m.write(0xCC49, {4});
        m.write(0xCCFF, {0x5A});
        m.write(kState, {state});
        ASSERT_TRUE(frame(m, 0));
        EXPECT_EQ(m.read(kRoom), state == 1 ? 0x9A : 0x9E);
        EXPECT_EQ(m.bytes(0xCCFF, 3), (V{0x5A, 0x01, 0x00})) << "screen_transition and small_room_mode";
    }
}

// The states that wait for a fade wait whatever its kind, whichever bits it
// shares with what the registers hold.
TEST(PlayCutscenes, TheStatesWaitForAnyFade) {
    const struct {
        uint8_t variant, state;
    } cases[] = {{0, 1}, {1, 2}, {0, 5}, {1, 9}};
    for (const auto& c : cases) {
        for (uint8_t kind : {1, 2, 4, 8, 0x0B}) {
            SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " fade " << int(kind));
            Machine m;
            prepared(m);
            m.write(kState, {c.state});
            m.write(kFade, {kind});
            ASSERT_TRUE(frame(m, c.variant));
            EXPECT_EQ(m.read(kState), c.state);
            EXPECT_TRUE(trace(m).empty());
            EXPECT_EQ(m.read(kSubstate), 0x18);
        }
    }
}

// Variant 0: the shake in every frame with its sound when frame_tick is a
// multiple of 64, the fade-out at the countdown's end, then room 0x9E with a
// hittable object of id 3 (param bit 7) and the character placed.
TEST(PlayCutscenes, VariantZeroShakesThenGoesOnInAnotherRoom) {
    const struct {
        uint8_t tick, countdown;
        T calls;
        uint8_t state;
    } cases[] = {
        {0x40, 5, {"func_0c74 B0"}, 4},
        {0x41, 5, {}, 4},
        {0x13, 1, {"func_312f 04"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.tick));
        Machine m;
        prepared(m);
        m.write(kState, {4});
        m.write(kTick, {c.tick});
        m.write(kCountdown, {c.countdown});
        ASSERT_TRUE(frame(m, 0));
        EXPECT_EQ(m.bytes(kShake, 2), (V{0xFF, 0xFF}));
        EXPECT_EQ(trace(m), c.calls);
        EXPECT_EQ(m.read(kCountdown), c.countdown - 1);
        EXPECT_EQ(m.read(kState), c.state);
    }

    Machine m;
    prepared(m);
    m.write(kState, {5});
    m.write(kFade, {1});
    ASSERT_TRUE(frame(m, 0));
    EXPECT_EQ(m.bytes(kShake, 2), (V{0xFF, 0xFF})) << "the shake goes on while the fade runs";
    EXPECT_TRUE(trace(m).empty());
    m.write(kFade, {0});
    ASSERT_TRUE(frame(m, 0));
    EXPECT_EQ(m.read(kRoom), 0x9E);
    EXPECT_EQ(m.bytes(kShake, 2), (V{0, 0})) << "cleared by the room load";
    EXPECT_EQ(m.wram(1, 0xD080, 4), (V{0x01, 0x03, 0x00, 0x80}));
    EXPECT_EQ(m.wram(1, 0xD000, 1)[0], 0x03);
    EXPECT_EQ(m.wram(1, 0xD00B, 1)[0], 0x78);
    EXPECT_EQ(m.wram(1, 0xD00D, 1)[0], 0x78);
    EXPECT_EQ(m.read(kSubstate), 1);
    EXPECT_EQ(m.read(kTransition), 1);
    EXPECT_EQ(m.read(kState), 5) << "kept until the next request";
    EXPECT_EQ(trace(m), (T{"func_02c1", "func_3525", "func_32dc", "func_381a", "func_3737", "func_12dd", "func_2e08",
                           "func_128c", "func_1a5e 01", "func_02c1", "func_315c 02", "func_02ea 02"}));
}

// With no hittable record free after room 0x9E's load (its set-up, named in
// bank 0x04's tables, fills them), state 5 writes none: not through the
// allocator's pointer past the records (E080, the echo of C080) either. The
// rest of the state is as ever.
TEST(PlayCutscenes, VariantZeroWithNoHittableRecordFree) {
    Machine m;
    prepared(m);
    const uint16_t hook = m.address("every_hittable_in_use");
    m.put_rom(0x04, 0x672A, {0x9E, 0x00, 0x00}); // group 0: room 0x9E takes set-up 0
    m.put_rom(0x04, 0x66FA, {uint8_t(hook), uint8_t(hook >> 8)});
    m.write(0xC080, {0x5A, 0x5A, 0x5A, 0x5A});
    m.write(kState, {5});
    ASSERT_TRUE(frame(m, 0));
    EXPECT_EQ(m.read(kRoom), 0x9E);
    EXPECT_EQ(m.bytes(0xC080, 4), (V{0x5A, 0x5A, 0x5A, 0x5A}));
    for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x80), 4), (V{1, 0, 0, 0}));
    EXPECT_EQ(m.wram(1, 0xD000, 1)[0], 0x03);
    EXPECT_EQ(m.wram(1, 0xD00B, 1)[0], 0x78);
    EXPECT_EQ(m.wram(1, 0xD00D, 1)[0], 0x78);
    EXPECT_EQ(m.read(kSubstate), 1);
    EXPECT_EQ(m.read(kTransition), 1);
    EXPECT_EQ(trace(m), (T{"func_02c1", "func_3525", "func_32dc", "func_381a", "func_3737", "func_12dd", "func_2e08",
                           "func_128c", "func_1a5e 01", "func_02c1", "func_315c 02", "func_02ea 02"}));
}

// Variant 1: three secondary objects of id 0x27 and a sound at the ends of
// four countdowns (the next one stored first), a record short of room left
// out; then the shake with a flash every 8 frames, the fade-out, and every
// object cleared with a hittable object of id 4 made.
TEST(PlayCutscenes, VariantOneMakesItsObjectsThenFlashesAndClears) {
    const struct {
        uint8_t state, next;
        uint8_t y, x; // 0: no object
    } cases[] = {{4, 0x14, 0x18, 0x78}, {5, 0x14, 0x48, 0xA8}, {6, 0x28, 0x48, 0x48}, {7, 0x78, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        Machine m;
        prepared(m);
        m.write(kState, {c.state});
        m.write(kCountdown, {2});
        ASSERT_TRUE(frame(m, 1));
        EXPECT_EQ(m.read(kState), c.state);
        EXPECT_EQ(m.read(kCountdown), 1);
        m.put_wram(1, 0xD0C0, {0x01}); // the first secondary record in use
        ASSERT_TRUE(frame(m, 1));
        EXPECT_EQ(m.read(kState), c.state + 1);
        EXPECT_EQ(m.read(kCountdown), c.next);
        if (c.y) {
            EXPECT_EQ(m.wram(1, 0xD1C0, 3), (V{0x01, 0x27, 0x01}));
            EXPECT_EQ(m.wram(1, 0xD1CB, 1)[0], c.y);
            EXPECT_EQ(m.wram(1, 0xD1CD, 1)[0], c.x);
            EXPECT_TRUE(trace(m).empty());
        } else {
            EXPECT_EQ(m.wram(1, 0xD1C0, 1)[0], 0x00);
            EXPECT_EQ(trace(m), (T{"func_0c74 67"}));
        }
    }
    {
        // Every secondary record in use: none is made, the state moves on.
        Machine m;
        prepared(m);
        for (int page = 0xD0; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0xC0), {0x01, 0x55});
        m.sp(0xC0B0);
        m.write(0xC0C0, {0x5A, 0x5A}); // under E0C0, the record past the last, above the stack
        m.write(kState, {4});
        m.write(kCountdown, {1});
        ASSERT_TRUE(frame(m, 1));
        EXPECT_EQ(m.read(kState), 5);
        EXPECT_EQ(m.bytes(0xC0C0, 2), (V{0x5A, 0x5A}));
        for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0xC1), 1)[0], 0x55);
    }
    const struct {
        uint8_t tick, countdown;
        T calls;
        uint8_t state;
    } flashes[] = {
        {0x08, 5, {"func_3168"}, 8},
        {0x09, 5, {}, 8},
        {0x10, 1, {"func_3168", "func_312f 04", "func_0c74 B4"}, 9},
    };
    for (const auto& c : flashes) {
        SCOPED_TRACE(int(c.tick));
        Machine m;
        prepared(m);
        m.write(kState, {8});
        m.write(kTick, {c.tick});
        m.write(kCountdown, {c.countdown});
        ASSERT_TRUE(frame(m, 1));
        EXPECT_EQ(m.bytes(kShake, 2), (V{0xFF, 0xFF}));
        EXPECT_EQ(trace(m), c.calls);
        EXPECT_EQ(m.read(kState), c.state);
    }

    Machine m;
    prepared(m);
    m.write(kState, {9});
    m.put_wram(1, 0xD000, {0x01, 0x02});
    m.write(kFade, {1});
    ASSERT_TRUE(frame(m, 1));
    EXPECT_TRUE(trace(m).empty());
    EXPECT_EQ(m.bytes(kShake, 2), (V{0xFF, 0xFF}));
    EXPECT_EQ(m.read(kSubstate), 0x18);
    m.write(kFade, {0});
    ASSERT_TRUE(frame(m, 1));
    EXPECT_EQ(m.wram(1, 0xD000, 2), (V{0, 0})) << "the character cleared with the rest";
    EXPECT_EQ(m.wram(1, 0xD080, 3), (V{0x01, 0x04, 0x00}));
    EXPECT_EQ(m.bytes(kShake, 2), (V{0, 0}));
    EXPECT_EQ(m.read(kSubstate), 1);
    EXPECT_EQ(m.read(kTransition), 1);
    EXPECT_EQ(trace(m), (T{"func_3525", "func_2e08", "func_0c74 F0"}));
}

} // namespace
