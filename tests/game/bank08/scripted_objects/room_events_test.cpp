// The scripted figure of id 0x10, the far behaviour of id 0x11, the room
// event objects of id 0x12 and the tile guard of id 0x13.
#include "scripted_objects.h"

namespace {

using namespace sob;

constexpr uint16_t kTextBoxState = 0xCBA1, kToggleFlags = 0xCC31, kRoomSection = 0xCC55,
                   kRespawn = 0xC62B, kGlobalFlags = 0xC6CA, kPlayerDefeated = 0xCC34,
                   kOrbitRadius = 0xCFD8;

// Set up in the first frame with the script's text group; from the second
// the box is written before the script runs, whose end changes nothing.
TEST(ScriptedFigure, SetupThenBoxScriptAndTick) {
    Machine m;
    m.write(0xCC07, {0x4B, 0x01});  // id 0x10's set held: its load would wait a frame while the LCD shows
    // Animation 2 is the id's default one.
    m.animations(0x10, {{0x40, 0x00, 0x00}, {0x40, 0x00, 0x00}, {0x40, 0x00, 0x00}});
    m.script(0x45DE, {0x8D, 0x03, 0x04, 0x00});
    m.ram(kGlobalFlags + 5, {0xFF});
    m.record(0x10, 0x00);
    m.set_field(kCounter, {0x09, 0x09});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kLocal33), 0x55);
    EXPECT_EQ(m.field(kLocal30), 0xD5);
    EXPECT_EQ(m.word_field(kPointer), 0x45DE);
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.field(kCounter2), 0);
    EXPECT_EQ(m.byte(kGlobalFlags + 5), 0xEF) << "flag 0x2C cleared";
    EXPECT_EQ(m.byte(0xCBAE), 0x08);
    EXPECT_EQ(m.byte(0xCBAC), 0x02);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.field(kRadiusY), 0);
    m.frame();
    EXPECT_EQ(m.field(kRadiusY), 0x03) << "the script's radii follow the handler's";
    EXPECT_EQ(m.field(kRadiusX), 0x04);
    EXPECT_EQ(m.field(kAnimCounter), 0x3F);
    for (int i = 0; i < 2; i++) {
        m.frame();
        EXPECT_FALSE(m.record_free());
        EXPECT_EQ(m.field(kRadiusY), 0x14);
        EXPECT_EQ(m.field(kRadiusX), 0x06);
        EXPECT_EQ(m.word_field(kPointer), 0x45E1) << "stays on the end byte";
    }
}

TEST(ScriptedFigure, DefeatedCharacterHoldsTheScriptOnly) {
    Machine m;
    m.write(0xCC07, {0x4B, 0x01});  // id 0x10's set held: its load would wait a frame while the LCD shows
    // Animation 2 is the id's default one.
    m.animations(0x10, {{0x40, 0x00, 0x00}, {0x40, 0x00, 0x00}, {0x40, 0x00, 0x00}});
    m.script(0x45DE, {0x8D, 0x03, 0x04, 0x00});
    m.record(0x10, 0x00);
    m.frame();
    m.ram(kPlayerDefeated, {1});
    m.frame();
    EXPECT_EQ(m.word_field(kPointer), 0x45DE);
    EXPECT_EQ(m.field(kRadiusY), 0x14);
    EXPECT_EQ(m.field(kAnimCounter), 0x3F);
}

TEST(FarBehaviour, RunsInBank3FAndReturnsToBank08) {
    Machine m;
    m.record(0x11, 0x00);
    m.ram(kOrbitRadius, {0x00, 0x01});
    m.watch("func_3f_59b7");
    m.frame();
    std::vector<gbx::Call> c = m.calls_of("func_3f_59b7");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].d, kPage);
    EXPECT_EQ(c[0].bank, 0x3F);
    EXPECT_EQ(m.mapped_bank(), 0x08);
    EXPECT_EQ(m.shadow_bank(), 0x08);
    // The scene's first state ran on this record: the circle and its wait set.
    EXPECT_EQ(m.wram(1, kOrbitRadius, 2), (std::vector<uint8_t>{0x30, 0x00}));
    EXPECT_EQ(m.field(kCounter), 0x5A);
    EXPECT_EQ(m.field(kState), 1);
}

TEST(RoomEvents, SectionMarkerSetup) {
    struct Case {
        const char* what;
        uint8_t transition, character_y, section;
        bool lives;
        std::vector<uint8_t> toggles;
    };
    const std::vector<Case> cases = {
        {"no transition of that kind", 0x01, 0x80, 0x02, false, {0xFF, 0xFF, 0xFF}},
        {"character too high", 0x02, 0x77, 0x02, false, {0xFF, 0xFF, 0xFF}},
        {"section 2", 0x02, 0x78, 0x02, true, {0, 0, 0}},
        {"section 7", 0x03, 0x80, 0x07, true, {5, 0, 0}},
        {"section 8", 0x02, 0x80, 0x08, true, {0, 0, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(kScreenTransition, {k.transition});
        m.ram(kRoomSection, {k.section});
        m.ram(kToggleFlags, {0xFF, 0xFF, 0xFF});
        m.character(k.character_y, 0x10);
        m.record(0x12, 0x00);
        m.set_field(kY, {0x80});
        m.set_field(kX, {0x80});
        m.frame();
        EXPECT_EQ(!m.record_free(), k.lives);
        EXPECT_EQ(m.wram(1, kToggleFlags, 3), k.toggles);
        if (k.lives) {
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kRadiusY), 8);
            EXPECT_EQ(m.field(kRadiusX), 8);
            m.ram(kToggleFlags, {0xFF, 0xFF, 0xFF});
            m.frame();
            EXPECT_EQ(m.wram(1, kToggleFlags, 3), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF})) << "set up once";
        }
    }
}

// A touch opens the section's text (group 0x02) and saves the respawn
// point; the table gives entry 0 past section 0x0A.
TEST(RoomEvents, SectionMarkerTouch) {
    for (uint8_t section = 0x00; section <= 0x0F; section++) {
        const uint8_t entry = section <= 0x0A ? section : 0x00;
        SCOPED_TRACE(int(section));
        Machine m;
        m.ram(kScreenTransition, {0x02});
        m.ram(kRoomSection, {section});
        m.ram(0xCC49, {0x03});
        m.character(0x80, 0x10);
        m.record(0x12, 0x00);
        m.set_field(kY, {0x80});
        m.set_field(kX, {0x80});
        m.frame();
        m.ram(kPlayerDefeated, {1});
        m.character(0x80, 0x82);
        m.frame();
        EXPECT_FALSE(m.record_free()) << "no contact while defeated";
        EXPECT_EQ(m.byte(0xCBA0), 0);
        m.ram(kPlayerDefeated, {0});
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.byte(kTextBoxState + 1), entry);
        EXPECT_EQ(m.byte(kTextBoxState + 2), 0x02 + 4) << "the engine numbers groups from 4";
        EXPECT_EQ(m.byte(kRespawn), 0x03) << "respawn record saved";
        EXPECT_EQ(m.byte(kRespawn + 4), 0x80);
    }
}

// Variants 1-3 carry scripts; variant 1 waits for normal play, even for
// its set-up; all end with their script.
TEST(RoomEvents, ScriptCarriers) {
    struct Case {
        uint8_t variant, transition;
        uint16_t script;
        bool ends_at_once;
    };
    const std::vector<Case> cases = {
        {1, 0x01, 0x466C, true}, {1, 0x00, 0x466C, false}, {2, 0x00, 0x4672, true}, {3, 0x02, 0x4680, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << int(k.variant) << " transition " << int(k.transition));
        Machine m;
        m.script(k.script, {0x00});
        m.ram(kScreenTransition, {k.transition});
        m.record(0x12, k.variant);
        m.frame();
        EXPECT_EQ(m.record_free(), k.ends_at_once);
        if (!k.ends_at_once) {
            EXPECT_EQ(m.field(kState), 0) << "not even set up";
            EXPECT_EQ(m.word_field(kPointer), 0);
        }
    }
    // A script that waits keeps its carrier and resumes where it stopped.
    for (auto [variant, at] : std::vector<std::pair<uint8_t, uint16_t>>{{1, 0x466C}, {2, 0x4672}, {3, 0x4680}}) {
        Machine w;
        w.script(at, {0xD7, 0x01, 0x00});
        w.record(0x12, variant);
        w.frame();
        EXPECT_EQ(w.word_field(kPointer), at + 2) << int(variant);
        w.frame();
        EXPECT_TRUE(w.record_free()) << int(variant);
    }
    // Variant 2 in state 2 is solid.
    Machine m;
    m.script(0x4672, {0xD7, 0x03, 0x00});
    m.record(0x12, 2);
    m.set_field(kY, {0x40});
    m.set_field(kX, {0x40});
    m.set_field(kRadiusY, {0x08, 0x08});
    m.character(0x42, 0x46);
    m.frame();
    EXPECT_EQ(m.byte(0xD00D), 0x46) << "not solid before state 2";
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.word_field(kPointer), 0x4674);
    m.set_field(kState, {2});
    m.character(0x42, 0x46);
    m.frame();
    EXPECT_NE(m.byte(0xD00D), 0x46) << "pushed out";
    m.frame();
    EXPECT_FALSE(m.record_free());
    m.frame();
    EXPECT_TRUE(m.record_free()) << "the third call after the wait ends the script";
}

// The room-clear watcher: once no creature is left, tiles 0x40-0x43 from
// cell 0xAF down to 0x01 change, each with an effect while records last.
TEST(RoomEvents, RoomClearWatcher) {
    for (bool few_records : {false, true}) {
        SCOPED_TRACE(few_records);
        Machine m;
        m.ram(0xCC4C, {0x21});
        m.ram(0xCC30, {2});
        std::vector<uint8_t> tiles(0xB0, 0x01);
        tiles[0x00] = 0x40;
        tiles[0x12] = 0x41;
        tiles[0x50] = 0x42;
        tiles[0xAF] = 0x43;
        tiles[0x13] = 0x44;
        tiles[0xAE] = 0x44; // just past a replaced cell
        tiles[0x4F] = 0x44;
        m.ram(kRoomTileMap, tiles);
        m.ram(uint16_t(kRoomTileMap + 0xB0), {0x42}); // past the last cell scanned
        m.ram(0xC040, std::vector<uint8_t>(0x40, 0x77));
        if (few_records) {
            m.fill_records();
            m.ram(0xDF40, {0x00});
        }
        m.record(0x12, 4);
        m.ram(m.room_flag_address(), {0x20});
        m.frame();
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{}) << "creatures left";
        m.ram(0xCC30, {0});
        m.ram(kScreenTransition, {0x00});
        m.frame();
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{}) << "not during a transition";
        m.ram(kScreenTransition, {0x01});
        m.frame();
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4D});
        EXPECT_EQ(m.byte(m.room_flag_address()), 0xA0) << "bit 7 beside the others";
        EXPECT_EQ(m.byte(uint16_t(kRoomTileMap + 0xB0)), 0x42);
        EXPECT_EQ(m.wram(1, 0xC040, 0x40), std::vector<uint8_t>(0x40, 0x77)) << "nothing made without a free record";
        std::vector<uint8_t> after = m.wram(1, kRoomTileMap, 0xB0);
        EXPECT_EQ(after[0x00], 0x40) << "cell 0 is not examined";
        EXPECT_EQ(after[0x12], 0x47);
        EXPECT_EQ(after[0x50], 0x44);
        EXPECT_EQ(after[0xAF], 0x45);
        EXPECT_EQ(after[0x13], 0x44);
        EXPECT_EQ(after[0xAE], 0x44);
        EXPECT_EQ(after[0x4F], 0x44);
        // Effects from cell 0xAF down; the one free record takes the first.
        std::vector<std::pair<uint8_t, uint8_t>> want = {{0xA8, 0xF8}, {0x58, 0x08}, {0x18, 0x28}};
        if (few_records) want.resize(1);
        size_t made = 0;
        for (int page = 0xD2; page <= 0xDF; page++) {
            uint16_t r = uint16_t(page << 8 | 0x40);
            if (m.byte(uint16_t(r + 1)) != 0x05) continue;
            ASSERT_LT(made, want.size());
            EXPECT_EQ(m.byte(uint16_t(r + 0x0B)), want[made].first);
            EXPECT_EQ(m.byte(uint16_t(r + 0x0D)), want[made].second);
            made++;
        }
        EXPECT_EQ(made, want.size());
        EXPECT_FALSE(m.record_free());
        m.frame();
        EXPECT_TRUE(m.record_free()) << "deleted once the room's bit is set";
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4D});
    }
}

TEST(RoomEvents, RelayWaitsForTheFixedRecord) {
    Machine m;
    m.animations(0x12, {{0x40, 0x00, 0x00}});
    m.default_animation(0);
    m.ram(0xDD00, {0x01, 0x33});
    m.ram(0xDD16, {0xAA, 0xBB});
    m.record(0x12, 5);
    m.set_field(kY, {0x31, 0x00, 0x42, 0x00, 0x05});
    m.set_field(kRelated, {0x88, 0xCD});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.byte(0xDD01), 0x33) << "in use: left alone";
    EXPECT_EQ(m.word_field(kAnimPointer), 0x6485) << "its default animation";
    m.frame();
    EXPECT_EQ(m.byte(0xDD01), 0x33) << "still in use";
    m.ram(0xDD00, {0x00});
    m.frame();
    EXPECT_EQ(m.wram(1, 0xDD00, 2), (std::vector<uint8_t>{0x01, 0x29}));
    EXPECT_EQ(m.byte(0xDD0B), 0x31);
    EXPECT_EQ(m.byte(0xDD0D), 0x42);
    EXPECT_EQ(m.byte(0xDD0F), 0x05);
    EXPECT_EQ(m.wram(1, 0xDD16, 2), (std::vector<uint8_t>{0x88, 0xCD}));
    EXPECT_EQ(m.field(kState), 2);
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// The guard hides its cell's tile behind 0x1D while counted, gives it
// back at its threshold, and after the tile's next change waits 30 frames,
// clears the count and goes.
TEST(TileGuard, Lifecycle) {
    Machine m;
    m.ram(kEnemyCount, {2});
    m.ram(uint16_t(kRoomTileMap + 0x45), {0x37});
    m.record(0x13, 0x01);
    m.set_field(kY, {0x48, 0x00, 0x58});
    m.frame();
    EXPECT_EQ(m.byte(kEnemyCount), 3);
    EXPECT_EQ(m.byte(kRoomTileMap + 0x45), 0x1D);
    EXPECT_EQ(m.field(kPointer), 0x45);
    EXPECT_EQ(m.field(Field(kPointer + 1)), 0x37);
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
    m.ram(kEnemyCount, {2});
    m.ram(uint16_t(kRoomTileMap + 0x45), {0x20}); // changed under the marker
    m.frames(3);
    EXPECT_EQ(m.field(kState), 1);
    m.ram(kEnemyCount, {1});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(kRoomTileMap + 0x45), 0x37) << "the saved tile comes back";
    m.frames(2);
    EXPECT_EQ(m.field(kState), 2);
    m.ram(uint16_t(kRoomTileMap + 0x45), {0x38});
    m.frame();
    EXPECT_EQ(m.field(kState), 3);
    m.ram(kScreenTransition, {0x00});
    m.frames(40);
    EXPECT_EQ(m.field(kCounter), 0x1E) << "no count during a transition";
    m.ram(kScreenTransition, {0x01});
    m.frames(29);
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.byte(kEnemyCount), 1);
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kEnemyCount), 0);
}

// The tile comes back once the count is down to sub_id, not before; a
// guard that counts itself to its own threshold still hides first.
TEST(TileGuard, Threshold) {
    struct Case { uint8_t sub_id, count_before, count_after; bool back; };
    for (Case k : {Case{2, 3, 2, true}, Case{2, 3, 1, true}, Case{2, 3, 3, false}, Case{1, 0, 1, true}}) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " " << int(k.count_before) << " " << int(k.count_after));
        Machine m;
        m.ram(kEnemyCount, {k.count_before});
        m.ram(uint16_t(kRoomTileMap + 0x45), {0x37});
        m.record(0x13, k.sub_id);
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(kRoomTileMap + 0x45), 0x1D);
        m.ram(kEnemyCount, {k.count_after});
        m.frame();
        EXPECT_EQ(m.field(kState), k.back ? 2 : 1);
        EXPECT_EQ(m.byte(kRoomTileMap + 0x45), k.back ? 0x37 : 0x1D);
    }
}

TEST(TileGuard, RemovedByItsEnabledBits) {
    Machine m;
    m.ram(kScreenTransition, {0x00});
    m.record(0x13, 0x01);
    m.set_field(kEnabled, {0x82});
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kEnemyCount), 0);
}

// A sub_id past the six variants runs nothing. The RST 00 drops bit 7:
// 0x80 is the section marker, which does not stay without its transition.
TEST(RoomEvents, SubIdPastTheVariantsRunsNothing) {
    for (uint8_t sub_id : {6, 7, 0x86, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.record(0x12, sub_id);
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.frame();
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    Machine m;
    m.record(0x12, 0x80);
    m.frame();
    EXPECT_TRUE(m.record_free());
}

} // namespace
