// The character placer of id 0xA8: the second character's kinds, the
// controlled character's forms, and the two recorded input lists played
// frame by frame.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

// The mode byte drives these tests: it holds 0x01 once a recorded list has been started and 0xFF
// when the end of that list has been read.
constexpr uint16_t kSecond = 0xD100, kFreeze = 0xCCA4, kEquipped = 0xC6C5, kItemList = 0xC680,
                   kPlayback = 0xCBC3; // mode, timer (2), bank, address (2)

// The five bytes from kY on are y 0xE8, x fraction, x 0x58, z fraction and z 0xFE. The tests look
// for these three pixel values in the character that was placed.
void placer(Machine& m, uint8_t sub_id, uint8_t page = kPage) {
    m.record(0xA8, sub_id, page);
    m.set_field(kY, {0xE8, 0x00, 0x58, 0x00, 0xFE}, page);
}

TEST(CharacterPlacer, SecondCharacterKinds) {
    struct Case { uint8_t sub_id, id, kind; };
    // The low nibble picks the id, counted up from 0x0F, and the high nibble is the kind: 0x13
    // gives id 0x0F + 3 = 0x12 with kind 1.
    for (const Case& k : std::vector<Case>{{0x00, 0x0F, 0}, {0x01, 0x10, 0}, {0x03, 0x12, 0}, {0x13, 0x12, 1}, {0x02, 0x11, 0}}) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        // Marks in bytes the placer must keep: 0x07 at offset 4, and 0x33 and 0x44 at offsets 0x0A
        // and 0x0C, the fractions in front of y and x.
        m.ram(kSecond, {0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x33, 0x00, 0x44});
        placer(m, k.sub_id);
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.wram(1, kSecond, 5), (std::vector<uint8_t>{0x01, k.id, k.kind, 0x00, 0x07}));
        EXPECT_EQ(m.wram(1, kSecond + 0x0A, 6), (std::vector<uint8_t>{0x33, 0xE8, 0x44, 0x58, 0x00, 0xFE}))
            << "pixel bytes only";
        EXPECT_EQ(m.byte(kCharacter), 0x00) << "the controlled one untouched";
    }
}

// Forms 1-4: the scripted sequence 3-6, input and freeze left alone.
TEST(CharacterPlacer, ControlledSequences) {
    for (uint8_t form = 1; form <= 4; form++) {
        SCOPED_TRACE(int(form));
        Machine m;
        // Freeze and playback start out nonzero, so that a form clearing or restarting them would
        // show.
        m.ram(kFreeze, {0x55});
        m.ram(kPlayback, {0x02, 0x11, 0x22});
        // Form in the high nibble, action 4 in the low one: form 2 is sub_id 0x24 and must give
        // sequence 4.
        placer(m, uint8_t(form << 4 | 4));
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.wram(1, kCharacter, 3), (std::vector<uint8_t>{0x03, 0x08, uint8_t(form + 2)}));
        EXPECT_EQ(m.character(kY), 0xE8);
        EXPECT_EQ(m.character(kX), 0x58);
        EXPECT_EQ(m.character(kZ), 0xFE);
        EXPECT_EQ(m.byte(kFreeze), 0x55);
        EXPECT_EQ(m.wram(1, kPlayback, 3), (std::vector<uint8_t>{0x02, 0x11, 0x22}));
    }
}

// An action past 4, or action 4 with a form past 5, places no character:
// the record goes in its frame instead of jumping past a table. Action 3 of
// any kind and form 5 still place theirs.
TEST(CharacterPlacer, ActionOrFormPastItsTable) {
    struct Case { uint8_t sub_id; bool second, controlled; uint32_t cycles; };
    // 0x05 and 0x0F fail on the action, 0x64 and 0xF4 on the form, which costs 12 cycles more.
    // 0xF3 passes because action 3 takes any high nibble.
    for (const Case& k : {Case{0x05, false, false, 1928}, Case{0x0F, false, false, 1928},
                          Case{0x64, false, false, 1940}, Case{0xF4, false, false, 1940},
                          Case{0xF3, true, false, 2260}, Case{0x54, false, true, 2700}}) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        m.ram(kFreeze, {0x55});
        placer(m, k.sub_id);
        m.write(0xFFAD, {kPage});
        m.regs(0x00, 0x00, 0x00, kPage, 0x00, 0x00, 0x00);
        // A direct call returns the Result that carries the cycle count; the record's page has to
        // be in both 0xFFAD and D beforehand.
        gbx::Result r = m.call(0x3B36);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(r.cycles, k.cycles) << "the frame's time";
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.byte(kSecond), k.second ? 0x01 : 0x00);
        EXPECT_EQ(m.byte(kCharacter), k.controlled ? 0x03 : 0x00);
        // Of these cases only form 5 starts a playback, and with it the freeze byte is cleared.
        EXPECT_EQ(m.byte(kFreeze), k.controlled ? 0x00 : 0x55);
        EXPECT_EQ(m.byte(kPlayback), k.controlled ? 0x01 : 0x00);
    }
}

// The buttons each playback frame gives, as (frames, buttons) runs, until
// the list's end has been read.
std::vector<std::pair<int, uint8_t>> played(Machine& m) {
    std::vector<std::pair<int, uint8_t>> runs;
    // The cap stops a list that never ends; the longest one here plays 1196 frames.
    for (int n = 0; n < 1300 && m.byte(kPlayback) != 0xFF; n++) {
        m.regs(0, 0, 0, 0, 0, 0, 0);
        gbx::Result r = m.call(m.address("func_297a"));
        EXPECT_TRUE(r.ok) << r.failure;
        // The call that reads the end gives no buttons to count, so it must not lengthen the last
        // run.
        if (m.byte(kPlayback) == 0xFF) break;
        uint8_t a = m.translated()->a;
        // A new run starts only when the buttons change, so neighbouring list entries with equal
        // buttons come out as one run.
        if (runs.empty() || runs.back().second != a) runs.push_back({0, a});
        runs.back().first++;
    }
    return runs;
}

TEST(CharacterPlacer, WalkDownPlayback) {
    Machine m;
    m.ram(kFreeze, {0x80});
    // A leftover id of 8 must be back at 0 after the placement.
    m.set_character(kId, {0x08});
    placer(m, 0x04);
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.wram(1, kCharacter, 2), (std::vector<uint8_t>{0x03, 0x00}));
    EXPECT_EQ(m.character(kY), 0xE8);
    EXPECT_EQ(m.byte(kFreeze), 0x00);
    EXPECT_EQ(m.byte(kControlledPage), 0xD0);
    EXPECT_EQ(m.wram(1, kPlayback, 6), (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x0A, 0x69, 0x68}));
    EXPECT_EQ(played(m), (std::vector<std::pair<int, uint8_t>>{{60, 0x00}, {32, 0x80}, {48, 0x00}}));
}

TEST(CharacterPlacer, TurnsPlaybackWithItemsChanged) {
    Machine m;
    m.ram(kItemList, {0x12, 0x34, 0x56});
    m.ram(kEquipped, {0x07});
    // With the record at page 0xD2, the controlled page checked below differs from the 0xD0 that
    // form 0 leaves.
    placer(m, 0x54, 0xD2);
    m.frame(0xD2);
    EXPECT_TRUE(m.record_free(0xD2));
    EXPECT_EQ(m.byte(kControlledPage), 0xD2);
    EXPECT_EQ(m.byte(kEquipped), 0x3D);
    // Only the first two list entries are cleared; 0x56 shows that the third is kept.
    EXPECT_EQ(m.wram(1, kItemList, 3), (std::vector<uint8_t>{0x00, 0x00, 0x56}));
    EXPECT_EQ(m.character(kId), 0x00);
    EXPECT_EQ(m.wram(1, kPlayback + 3, 3), (std::vector<uint8_t>{0x0A, 0x74, 0x68}));
    const std::vector<std::pair<int, uint8_t>> runs = {
        {124, 0x00}, {1, 0x20}, {46, 0x00}, {1, 0x80}, {46, 0x00}, {1, 0x10}, {46, 0x00}, {1, 0x40},
        {46, 0x00},  {1, 0x20}, {46, 0x00}, {1, 0x80}, {104, 0x00}, {1, 0x40}, {56, 0x00}, {1, 0x10},
        {464, 0x00}, {1, 0x20}, {160, 0x00}, {1, 0x01}, {48, 0x00},
    };
    EXPECT_EQ(played(m), runs);
}

} // namespace
