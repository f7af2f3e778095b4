// Id 0xE1, the hidden marker, and id 0xE7, the offer talker.
#include "tests/game/bank15/scene_figures/scene_figures.h"

namespace {

using namespace scene_figures;

constexpr uint16_t kTileMap = 0xCF00;

struct Marker : Machine {
    Marker(uint8_t group, uint8_t room, uint8_t sub_id) {
        ram(0xCC49, {group});
        ram(0xCC4C, {room});
        animations(0xE1, std::vector<uint8_t>{0x31});
        place(0xE1, sub_id, 0x58, 0x78);  // cell 0x57
    }
    void tile(uint8_t t) { ram(kTileMap + 0x57, {t}); }
};

// Which byte of room_flags gets bit 3 when the marker shows.
TEST(HiddenMarker, ShowsByGroupAndTileAndMarksItsRoom) {
    struct Case {
        uint8_t group, room, sub_id, tile;
        bool shown;
        uint16_t marked;  // 0: none
    } cases[] = {
        {0, 0x21, 0, 0x00, false, 0},      {0, 0x21, 0, 0xE5, false, 0},
        {0, 0x21, 0, 0xE6, true, 0xC721},  {0, 0x21, 1, 0xE6, true, 0},
        {1, 0x40, 0, 0x00, true, 0xC840},  {2, 0x40, 0, 0x00, true, 0},
        {3, 0xA8, 0, 0x00, true, 0xC704},  {3, 0xA7, 0, 0x00, true, 0xC7F7},
        {3, 0x10, 0x80, 0x00, true, 0},    {4, 0x10, 0, 0x00, true, 0},
        {7, 0x10, 0, 0x00, true, 0},
    };
    for (const Case& c : cases) {
        Marker m(c.group, c.room, c.sub_id);
        m.tile(c.tile);
        const std::vector<uint16_t> bytes = {0xC721, 0xC840, 0xC704, 0xC7F7, 0xC8A8, 0xC8A7, 0xC810,
                                             m.room_flag_address(c.group, c.room)};
        for (uint16_t b : bytes) m.ram(b, {0x00});
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "its graphics";
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(kState), c.shown ? 2 : 1) << int(c.group) << " " << int(c.tile);
        EXPECT_EQ(m.field(kDrawFlags), c.shown ? 0x83 : 0x00) << int(c.group);
        for (uint16_t b : bytes)
            EXPECT_EQ(m.byte(b), b == c.marked ? 0x08 : 0x00)
                << int(c.group) << " " << int(c.room) << " " << std::hex << b;
    }
}

// Hidden, it looks again every frame; shown, it only animates and marks no
// more.
TEST(HiddenMarker, WaitsForTheTileThenOnlyAnimates) {
    Marker m(0, 0x21, 0);
    m.frames(3);
    EXPECT_EQ(m.field(kState), 1);
    m.tile(0xE6);
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(0xC721), 0x08);
    m.ram(0xC721, {0x00});
    const uint8_t left = m.field(kAnimCounter);
    m.tile(0x00);
    m.set_field(kDrawFlags, {0x03});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), uint8_t(left - 1));
    EXPECT_EQ(m.byte(0xC721), 0x00);
    EXPECT_EQ(m.field(kDrawFlags), 0x03);
    EXPECT_EQ(m.field(kState), 2);
}

struct Talker : Machine {
    Talker() {
        animations(0xE7, std::vector<uint8_t>{0x40, 0x41, 0x42, 0x43});
        place(0xE7, 0x00, 0x18, 0x88);
        script(0x5779, 3);
        set_field(kLocal3E, {0x09});
    }
};

// Set up and first script frame in one: offer 0, text group 0x36, the
// shared offer script, animation 2.
TEST(OfferTalker, SetUpRunsOnIntoItsScript) {
    Talker m;
    m.watch("func_15e9");
    m.frame();
    EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "its graphics";
    EXPECT_EQ(m.field(kAnimParam), 0x42) << "animation 2";
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kLocal33), 0x36);
    EXPECT_EQ(m.field(kLocal30), 0xB6);
    EXPECT_EQ(m.field(kLocal3E), 0x00);
    EXPECT_EQ(m.word_field(kPointer), 0x577B) << "0B:5779, past its first command";
    EXPECT_EQ(m.field(kCounter), 3) << "its script ran in the set-up frame";
    EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0) << "the per-frame service too";
    EXPECT_EQ(m.field(kAngle), 0x10) << "facing down, the player being far";
    m.frame();
    EXPECT_EQ(m.field(kCounter), 2) << "the running state runs the script";
    EXPECT_EQ(m.calls_of("func_15e9").size(), 0u) << "set up once";
}

// Its own animation 2 stands when the per-frame service is not due to turn
// it (a re-check delay left in the record).
TEST(OfferTalker, StartsAnimation2ItselfAtSetUp) {
    Talker m;
    m.set_field(kRecheck, {0x05});
    m.frame();
    EXPECT_EQ(m.field(kAnimParam), 0x42);
    EXPECT_EQ(m.field(kRecheck), 0x04) << "no turn this frame";
}

// The script's end changes nothing: the talker stays and keeps turning to
// the player.
TEST(OfferTalker, OutlivesItsScript) {
    Talker m;
    m.frames(6);
    m.character(0x18, 0x70);  // 24 to its left
    m.set_field(kRecheck, {0x00});
    m.frame();
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kAngle), 0x18);
}

// The routines of the shared offer script, run for this talker as the
// script's commands E0 and E1 run them: offer 0, so flag 0x64, texts 0x53:k
// and the code service for item_scratch 0.
TEST(OfferTalker, TheSharedScriptsRoutinesForOfferZero) {
    constexpr uint16_t kItemScratch = 0xC6E6;
    for (bool was_set : {false, true}) {
        Talker m;
        m.frame();
        m.allow_fallback(0x15, 0x58F0, 0x58F8);
        m.game_flag(0x64, was_set);
        m.set_field(kLocal3F, {0x00});
        m.run15(0x58F0);
        EXPECT_EQ(m.field(kLocal3F), was_set ? 1 : 0) << "the flag test";
    }
    Talker m;
    m.frame();
    m.ram(kItemScratch, {0x55});
    m.watch("func_19f4");
    m.run15(0x5900);
    EXPECT_TRUE(m.game_flag_set(0x64));
    EXPECT_FALSE(m.game_flag_set(0x65));
    EXPECT_EQ(m.byte(kItemScratch), 0x00);
    ASSERT_EQ(m.calls_of("func_19f4").size(), 1u);
    EXPECT_EQ(m.calls_of("func_19f4")[0].bc(), 0x0003) << "service 0 with argument 3";
    for (uint8_t k : {0, 1, 5}) {
        m.run15(0x5916, k);
        EXPECT_EQ(m.field(kLocal33), 0x53);
        EXPECT_EQ(m.field(kLocal30), 0xD3);
        EXPECT_EQ(m.field(Field(0x32)), k) << "entry 6 x 0 + k";
    }
}

} // namespace
