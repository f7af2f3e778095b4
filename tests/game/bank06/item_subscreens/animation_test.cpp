// The animation of the class-0x00 records: the two starts, the tick and the
// entry reader, with its one jump per load, and the list of every id.
#include "item_subscreens.h"

namespace {

using is::Bytes;
using is::Machine;

// An entry at 06:7000 named by word 3 of a list at 06:7800; the next entry
// after it, then a jump back to the first.
void bring_sequence(Machine& m) {
    m.put_rom(0x06, 0x7800, {0, 0, 0, 0, 0, 0, 0x00, 0x70});
    m.put_rom(0x06, 0x7000, {0x05, 0xB0, 0x06, 0x08, 0xB1, 0x86, 0xFF, 0xF9});
}

TEST(CharacterAnimation, StartFromTheFirstCharactersList) {
    // The item record poses the character: the list is D000's id's, and a
    // number from 0x80 takes the word at twice it in 8 bits.
    for (uint8_t number : {0x03, 0x83}) {
        SCOPED_TRACE(int(number));
        Machine m;
        m.put_rom(0x06, 0x446F + 2 * 0x0E, {0x00, 0x78});
        bring_sequence(m);
        m.field(0xD0, is::kId, 0x0E);
        m.field(0xD2, is::kId, 0x05);
        m.set([number](GBContext* x) { x->a = number; });
        m.run("func_06_4408");
        EXPECT_EQ(m.field(0xD2, is::kLocal30), number);
        EXPECT_EQ(m.ram_bytes(0xD220, 4), (Bytes{0x05, 0x06, 0x03, 0x70}));
        EXPECT_EQ(m.field(0xD2, is::kLocal31), 0xB0);
        EXPECT_EQ(m.t()->e, 0x31) << "DE at local_31 for the callers";
        EXPECT_EQ(m.t()->a, 0xB0);
        EXPECT_EQ(m.t()->c, 0xB0);
        EXPECT_EQ(m.hl(), 0x7003);
    }
}

TEST(CharacterAnimation, EveryIdHasItsList) {
    // The table's words, read through the start of the record's own id.
    const uint16_t lists[20] = {0x5A21, 0x5A91, 0x5E16, 0x5E9B, 0x5E9B, 0x5E9B, 0x5E9B, 0x5E9B, 0x5A97, 0x5A21,
                                0x5EB4, 0x6258, 0x653B, 0x67EC, 0x6016, 0x6258, 0x653B, 0x67EC, 0x6016, 0x5ED2};
    for (uint8_t id = 0; id < 20; id++) {
        SCOPED_TRACE(int(id));
        Machine m;
        m.put_rom(0x06, uint16_t(lists[id] + 4), {0x00, 0x70});
        m.put_rom(0x06, 0x7000, {0x09, id, 0x40});
        m.field(0xD1, is::kId, id);
        m.set([](GBContext* x) { x->b = 0; x->c = 4; });
        m.run("func_06_441d", 0xD1);
        EXPECT_EQ(m.ram_bytes(0xD120, 4), (Bytes{0x09, 0x40, 0x03, 0x70}));
        EXPECT_EQ(m.field(0xD1, is::kLocal31), id);
    }
}

TEST(CharacterAnimation, TickLoadsWhenTheTimeRunsOut) {
    struct Case {
        uint8_t counter;
        uint16_t pointer;
        Bytes after;  // anim_counter, anim_param, anim_pointer
        uint8_t frame;
    } cases[] = {
        {0x03, 0x7003, {0x02, 0x00, 0x03, 0x70}, 0x00},  // nothing loaded
        {0x00, 0x7003, {0xFF, 0x00, 0x03, 0x70}, 0x00},  // 256 ticks
        {0x01, 0x7003, {0x08, 0x86, 0x06, 0x70}, 0xB1},  // the next entry
        {0x01, 0x7006, {0x05, 0x06, 0x03, 0x70}, 0xB0},  // FF F9: two entries back
        {0x01, 0x7103, {0xFF, 0x34, 0x03, 0x71}, 0x12},  // a jump onto FF: no second jump
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.counter) << " " << c.pointer);
        Machine m;
        bring_sequence(m);
        m.put_rom(0x06, 0x7100, {0xFF, 0x12, 0x34, 0xFF, 0xFC});
        m.ram(0xD220, {c.counter, 0x00, uint8_t(c.pointer), uint8_t(c.pointer >> 8)});
        m.run("func_06_4414");
        EXPECT_EQ(m.ram_bytes(0xD220, 4), c.after);
        EXPECT_EQ(m.field(0xD2, is::kLocal31), c.frame);
        EXPECT_EQ(m.t()->e, c.counter == 1 ? 0x31 : 0x01) << "E kept when nothing loads";
        EXPECT_EQ(m.calls_of("func_06_4428").size(), c.counter == 1 ? 1u : 0u);
    }
}

// The list of ids 0 and 9 as the image has it: animations 0x30-0x33 start
// at 06:5D9E, the sprite data of those ids, whose bytes read as an entry.
TEST(CharacterAnimation, AnimationsIntoTheSpriteData) {
    for (uint8_t id : {0x00, 0x09}) {
        for (uint8_t number = 0x30; number <= 0x33; number++) {
            SCOPED_TRACE(testing::Message() << int(id) << " " << int(number));
            Machine m;
            m.put_rom(0x06, 0x5D9E, {0x07, 0x55, 0x66});
            m.field(0xD0, is::kId, id);
            m.set([number](GBContext* x) { x->a = number; });
            m.run("func_06_4408");
            EXPECT_EQ(m.ram_bytes(0xD220, 4), (Bytes{0x07, 0x66, 0xA1, 0x5D}));
            EXPECT_EQ(m.field(0xD2, is::kLocal31), 0x55);
        }
    }
}

} // namespace
