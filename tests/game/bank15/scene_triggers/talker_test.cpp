// Id 0xE5, the talker: its set-up by sub_id, its entry in the block list,
// its place for every text box of the room, and its script.
#include "tests/game/bank15/scene_triggers/scene_objects.h"

namespace {

using namespace scene_objects;

// Gives the talker all that its set-up and script read, in map group 1 in place of the base's 5.
// The animations carry different parameters, 0x11 and 0x22, and the two scripts different waits,
// 0x30 and 0x50, so a field's value tells which one was started.
struct Talker : Machine {
    explicit Talker(uint8_t sub_id) {
        ram(0xCC49, {0x01});
        animations(0xE5, std::vector<uint8_t>{0x11, 0x22});
        set_field(kEnabled, {0x01, 0xE5, sub_id});
        set_field(kY, {0x48, 0x00, 0x28});
        put_rom(0x3F, 0x6424 + 3 * 0xE5, {0x00, 0x00, 0x30}); // its appearance row: palette 3, animation 0
        script(0x4B48, 0x30);
        script(0x4B39, 0x50);
    }
    // Sixteen pairs of two bytes: a record's page, then 0x71, which is offset 0x31 of a record
    // based at 0x40.
    std::vector<uint8_t> blocks() const { return wram(1, kBlockList, 32); }
};

TEST(Talker, SetUpChoosesItsScriptAndPaletteBySubId) {
    struct Case {
        uint8_t sub_id;
        uint16_t script;
        // Sub_id 0 keeps palette 3 of the appearance row; 0x01 and 0x80 both get 4 and the other
        // script, so the choice is between zero and nonzero.
        uint8_t attributes;
    } cases[] = {{0x00, 0x4B48, 0x03}, {0x01, 0x4B39, 0x04}, {0x80, 0x4B39, 0x04}};
    for (const Case& c : cases) {
        Talker m(c.sub_id);
        // The counters and the touch byte start dirty, so the zeros expected below have to be
        // written by the set-up.
        m.set_field(kCounter, {0x55, 0x66});
        m.set_field(kLocal31, {0x01});
        // A hole between two taken pairs: the entry must go into bytes 2 and 3, not after the last
        // taken pair at 6.
        m.ram(kBlockList, {0xD4, 0x71, 0x00, 0x00, 0xD5, 0x71});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.word_field(kPointer), c.script) << int(c.sub_id);
        EXPECT_EQ(m.field(kCounter), 0x00);
        EXPECT_EQ(m.field(kCounter2), 0x00);
        EXPECT_EQ(m.field(kAttributes), c.attributes) << int(c.sub_id);
        EXPECT_EQ(m.field(kAnimParam), 0x11) << "its default animation started";
        EXPECT_EQ(m.field(kLocal30), 0xB0);
        EXPECT_EQ(m.field(kLocal33), 0x30);
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.field(kLocal31), 0x00) << "the touch byte starts clear";
        const std::vector<uint8_t> blocks = m.blocks();
        EXPECT_EQ(blocks[2], kPage) << "the first free pair";
        EXPECT_EQ(blocks[3], 0x71);
        EXPECT_EQ(blocks[6], 0x00) << "entered once";
    }
}

TEST(Talker, AFullBlockListLeavesItUnreachableButRunning) {
    Talker m(0);
    std::vector<uint8_t> full;
    // Sixteen pairs fill all 32 bytes, so one entry too many would have to overwrite a pair and
    // show in the comparison.
    for (int i = 0; i < 16; i++) full.insert(full.end(), {uint8_t(0xD4 + i % 8), 0x71});
    m.ram(kBlockList, full);
    m.frame();
    EXPECT_EQ(m.blocks(), full);
    EXPECT_EQ(m.field(kLocal31), 0x00);
    // The set-up frame leaves the counter at 0; the script takes its first step in this one.
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0x30) << "its script runs: a wait begins";
}

TEST(Talker, PlacesEveryTextBoxOfTheRoomWhileNoneIsOpen) {
    struct Case {
        uint8_t open;
        bool written;
        uint8_t counter;  // after the script's first frame: its wait begun, or not run
    } cases[] = {{0x00, true, 0x30}, {0x01, false, 0x00}, {0x80, false, 0x30}, {0x81, false, 0x30}};
    // The place is written only when the open byte is 0 as a whole. The script is held by 0x01 but
    // runs with 0x80 and 0x81, so bit 7 lets it go on although the box's place is left alone.
    for (const Case& c : cases) {
        Talker m(0);
        m.frame();
        // The box bytes are seeded again in the second pass, which shows that the place is written
        // anew and not just once. The counter is checked in the first pass alone, where the wait
        // has just begun.
        for (int i = 0; i < 2; i++) {
            m.ram(kTextBoxOpen, {c.open});
            m.ram(kTextBoxPosition, {0x05});
            m.ram(kTextBoxFlags, {0x21});
            m.frame();
            EXPECT_EQ(m.byte(kTextBoxPosition), c.written ? 0x02 : 0x05) << int(c.open);
            EXPECT_EQ(m.byte(kTextBoxFlags), c.written ? 0x08 : 0x21) << int(c.open);
            if (i == 0) { EXPECT_EQ(m.field(kCounter), c.counter) << int(c.open); }
        }
    }
}

TEST(Talker, DrawsItselfInFrontOfOrBehindTheCharacterEveryFrame) {
    struct Case {
        // The change comes 11 pixels above the talker's y of 0x48: a character at 0x3C, 12 above,
        // gives 0xC1 and one at 0x3D gives 0xC2.
        uint8_t character_y, draw_flags;
    } cases[] = {{0x30, 0xC1}, {0x3C, 0xC1}, {0x3D, 0xC2}, {0x48, 0xC2}, {0x70, 0xC2}};
    for (const Case& c : cases) {
        Talker m(1);
        // Placed before the set-up frame, which already chooses the draw flags. At x 0x80 against
        // the talker's 0x28 the two are far apart, so the choice doesn't wait for them to be
        // close.
        m.character(c.character_y, 0x80);
        m.frame();
        EXPECT_EQ(m.field(kDrawFlags), c.draw_flags) << int(c.character_y);
        // Cleared so that the next frame has to work the flags out again; a value kept from the
        // set-up would not pass.
        m.set_field(kDrawFlags, {0x00});
        m.frame();
        EXPECT_EQ(m.field(kDrawFlags), c.draw_flags) << int(c.character_y);
    }
}

} // namespace
