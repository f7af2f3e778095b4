// The scene set-up routines of bank 3: placing a scene's objects with the
// slot presets of three scenes, the preset itself, clearing a scene's
// objects, the black-out through the alternate palettes and the blink timer.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;

constexpr uint16_t kPlacement = 0x6405, kPreset = 0x642E, kClear = 0x539C, kBlackOut = 0x5504, kBlink = 0x5380;

TEST(SceneSetup, PlacementRunsTheListThenPresetsTheSlotsOfThreeScenes) {
    struct Case {
        uint8_t substate;
        V slots; // object_gfx_slots after the call, from CC07
        bool reload;
    } cases[] = {
        {1, {0xA0, 0, 0xA1, 0, 0xA2, 0, 0xA3, 0, 0xA4, 0, 0xA5, 0}, false},
        {4, {0xA0, 0, 0xA1, 0, 0xA2, 0, 0xA3, 0, 0xA4, 0, 0xA5, 0}, false},
        {5, {0x04, 1, 0x05, 1, 0x06, 1, 0xA3, 0, 0xA4, 0, 0xA5, 0}, true},
        {6, {0x0F, 1, 0x10, 1, 0x11, 1, 0x12, 1, 0x13, 1, 0x14, 1}, true},
        {7, {0x13, 1, 0x14, 1, 0xA2, 0, 0xA3, 0, 0xA4, 0, 0xA5, 0}, true},
        {8, {0xA0, 0, 0xA1, 0, 0xA2, 0, 0xA3, 0, 0xA4, 0, 0xA5, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.substate));
        Machine m;
        m.write(0xFF40, {0x00}); // LCD off: the reload's set copies run at once
        m.put_rom(0x11, 0x5744 + 2 * 5, {0x34, 0x62}); // list 5 at 11:6234: not bank 3's number
        m.put_rom(0x11, 0x6234, {0xFF});               // an empty one
        V slots; // sets the reload takes as they are, none held twice
        for (int i = 0; i < 8; i++) slots.insert(slots.end(), {uint8_t(0xA0 + i), 0x00});
        m.write(0xCC07, slots);
        m.write(0xCC17, {0x77});
        m.write(0xCFC0, {0x99});
        m.write(0xCBB4, {c.substate});
        m.regs(0, 5, 0x21, 0, 0, 0, 0);
        ASSERT_TRUE(m.run_in(3, kPlacement));
        std::vector<std::string> expected = {"func_1606", "func_2dc5", "func_3048"};
        if (c.reload) expected.insert(expected.end(), {"func_03_6434", "func_161e"});
        EXPECT_EQ(m.call_names(), expected);
        EXPECT_EQ(m.calls_of("func_2dc5")[0].b, 5) << "B survives the upkeep";
        EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x6234);
        EXPECT_EQ(m.read(0xCFC0), 0);
        EXPECT_EQ(m.bytes(0xCC07, 12), c.slots);
        EXPECT_EQ(m.read(0xCC07 + 12), 0xA6) << "slots past the preset's stay";
    }
}

// A group request pending: the upkeep loads sets 0x30 and 0x31 into slots 0
// and 1 and leaves B on the last slot; the placement list is still list 5.
TEST(SceneSetup, PlacementListSurvivesAnUpkeepThatLoadsAGroup) {
    Machine m;
    m.write(0xFF40, {0x00});
    m.put_rom(0x11, 0x5744 + 2 * 5, {0x34, 0x62});
    m.put_rom(0x11, 0x6234, {0xFF});
    m.put_rom(0x3F, 0x5D71 + 4 * 0x10, {0x30});                  // hittable id 0x10: set 0x30
    m.put_rom(0x3F, 0x5AFB + 3 * 0x30, {0x00, 0x00, 0x00, 0x00, 0x80, 0x00}); // 0x31 ends the group
    m.write(0xCC05, {0});
    m.write(0xCC07, V(16, 0));
    m.write(0xCC1C, {0x10});
    m.write(0xCBB4, {1});
    m.regs(0, 5, 0x21, 0, 0, 0, 0);
    ASSERT_TRUE(m.run_in(3, kPlacement));
    EXPECT_EQ(m.bytes(0xCC07, 4), (V{0x30, 1, 0x31, 1})) << "the group loaded";
    EXPECT_EQ(m.read(0xCC1C), 0);
    ASSERT_EQ(m.calls_of("func_2dc5").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2dc5")[0].b, 5);
    EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x6234);
}

TEST(SceneSetup, PlacementOfNoListChangesNothing) {
    Machine m;
    m.write(0xCFC0, {0x99});
    m.write(0xCBB4, {5});
    m.regs(0, 0xFF, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run_in(3, kPlacement));
    EXPECT_TRUE(m.call_names().empty());
    EXPECT_EQ(m.read(0xCFC0), 0x99);
    EXPECT_EQ(m.read(0xCC07), 0);
}

TEST(SceneSetup, PresetFillsTheFirstSlotsAndReloads) {
    Machine m;
    m.write(0xFF40, {0x00});
    m.write(0xCC07, V(16, 0xEE));
    m.regs(0x04, 2, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run_in(3, kPreset));
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_03_6434", "func_161e"}));
    EXPECT_EQ(m.bytes(0xCC07, 6), (V{0x04, 1, 0x05, 1, 0xEE, 0xEE}));
}

TEST(SceneSetup, ClearTakesTheScriptedRecordsAndTheCharacter) {
    Machine m;
    for (uint16_t page = 0xD0; page <= 0xDF; page++)
        for (uint16_t cls : {0x00, 0x40, 0x80, 0xC0}) m.put_wram(1, uint16_t(page << 8 | cls), V(0x40, 0x11));
    ASSERT_TRUE(m.run_in(3, kClear));
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_3554", "func_1606"}));
    EXPECT_EQ(m.wram(1, 0xD000, 0x40), V(0x40, 0));
    EXPECT_EQ(m.wram(1, 0xD040, 0x40), V(0x40, 0x11)) << "D040 is not the allocator's";
    EXPECT_EQ(m.wram(1, 0xD100, 0x40), V(0x40, 0x11));
    EXPECT_EQ(m.wram(1, 0xDF40, 0x40), V(0x40, 0));
    EXPECT_EQ(m.wram(1, 0xD280, 0x40), V(0x40, 0x11));
}

TEST(SceneSetup, BlackOutStoresItsMasksAndLeavesWramBankZero) {
    Machine m;
    m.put_wram(2, 0xDF80, V(0x80, 0x7F));
    m.put_wram(2, 0xDF00, V(0x80, 0x33)); // palette_current stays
    m.write(0xFFA4, {0x02, 0x00, 0x00, 0x00});
    m.write(0xC000, {0x5A});
    m.map_wram_bank(5);
    m.regs(0x77, 0x10, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    ASSERT_TRUE(m.run_in(3, kBlackOut));
    EXPECT_EQ(m.wram(2, 0xDF80, 0x80), V(0x80, 0));
    EXPECT_EQ(m.read(0xC000), 0x5A) << "nothing past the buffer";
    EXPECT_EQ(m.wram(2, 0xDF00, 0x80), V(0x80, 0x33));
    EXPECT_EQ(m.bytes(0xFFA4, 4), (V{0xFD, 0xFF, 0xFD, 0xFF})) << "BG palette 1's pending upload dropped";
    EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0, not the caller's 5";
}

TEST(SceneSetup, BlinkTimerChangesPhaseWhenItsCountRunsOut) {
    struct Case {
        uint8_t count, phase, count_after, phase_after;
    } cases[] = {
        {0x10, 1, 0x0F, 1}, {0x03, 0, 0x02, 0},                    // counting
        {0x01, 1, 0x05, 0}, {0x01, 0, 0x22, 1},                    // a phase ends: its successor's length
        {0x00, 1, 0xFF, 1},                                        // 0 runs 256 frames
        {0x01, 0xFF, 0x22, 0xFE},                                  // only bit 0 flips
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.count) << 8 | c.phase);
        Machine m;
        m.write(0xCBB6, {c.count});
        m.write(0xCBBA, {c.phase});
        ASSERT_TRUE(m.run_in(3, kBlink));
        EXPECT_EQ(m.read(0xCBB6), c.count_after);
        EXPECT_EQ(m.read(0xCBBA), c.phase_after);
        EXPECT_EQ(m.t()->a, c.phase_after);
        EXPECT_EQ(m.t()->f_z, c.phase_after == 0);
    }
}

// Every scene's wait as the other banks read it through 2C8F, the whole
// table in one: a wait one frame off is a scene that ends a frame late.
TEST(SceneSetup, SceneWaitsReadThroughTheBankZeroReader) {
    const V waits = {0x3C, 0xB4, 0x3C, 0x50, 0x78, 0xB4, 0x3C, 0x3C, 0x3C, 0x70, 0x78, 0x78};
    for (uint8_t b = 0; b < waits.size(); b++) {
        SCOPED_TRACE(int(b));
        Machine m;
        m.map_game_bank(1);
        m.regs(0, b, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(0x2C8F));
        EXPECT_EQ(m.t()->b, waits[b]);
    }
}

} // namespace
