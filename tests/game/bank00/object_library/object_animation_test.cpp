// Object animation by class: the scripted records' pair with the tables of
// bank 0x14, the secondary records' pair with bank 0x15 (leaving bank 0x10
// mapped), and the characters' pair and frame graphics done by bank 0x06.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

// The tables of one class for id 3: animation 0 a one-shot, 1 a loop of
// four entries; frame words with bits 15-14 of 10, which the routines
// replace.
void tables(Machine& m, uint8_t bank, uint16_t animation_table, uint16_t frame_table) {
    m.put_rom(bank, uint16_t(animation_table + 6), {0x00, 0x58});
    m.put_rom(bank, 0x5800, {0x3F, 0x5B, 0x2C, 0x5C});
    Bytes one_shot;
    for (uint8_t f = 0; f < 16; f += 2) one_shot.insert(one_shot.end(), {0x04, f, 0x00});
    one_shot.insert(one_shot.end(), {0x7F, 0x0E, 0xFF, 0x05, 0x10, 0x33}); // and the next animation
    m.put_rom(bank, 0x5B3F, one_shot);
    m.put_rom(bank, 0x5C2C, {0x0C, 0x08, 0x00, 0x0C, 0x0A, 0x01, 0x0C, 0x0C, 0x02, 0x0C, 0x0E, 0x03, 0xFF, 0xF3});
    m.put_rom(bank, uint16_t(frame_table + 6), {0x04, 0x60}); // both bytes of the word count
    Bytes frames;
    for (int i = 0; i < 9; i++) frames.insert(frames.end(), {uint8_t(0x10 + i), uint8_t(0x80 | i)});
    m.put_rom(bank, 0x6004, frames);
}

struct Class {
    const char* what;
    uint8_t base, table_bank;
    uint16_t start, tick, animation_table, frame_table;
    uint8_t bank_after; // 0: the caller's
};
const Class kClasses[] = {
    {"scripted", 0x40, 0x14, 0x25CB, 0x25B8, 0x5325, 0x54F5, 0},
    {"secondary", 0xC0, 0x15, 0x28CF, 0x28BF, 0x718F, 0x7237, 0x10},
};

void with_record(Machine& m, const Class& k) {
    tables(m, k.table_bank, k.animation_table, k.frame_table);
    m.ram(uint16_t(0xD500 | k.base), {0x01, 0x03});
    m.watch("rst_18");
}

// The frame table is read through RST 18 with the table bank mapped and
// named in the shadow, where an interrupt would map it back from.
void tables_read_in_their_bank(const Machine& m, const Class& k) {
    const std::vector<gbx::Call> reads = m.calls_of("rst_18");
    ASSERT_FALSE(reads.empty());
    for (const gbx::Call& c : reads) {
        EXPECT_EQ(c.rom_bank, k.table_bank);
        EXPECT_EQ(c.shadow, k.table_bank);
    }
}

// A start makes the animation's first entry current at once; numbers are
// doubled in 8 bits, so 0x81 is animation 1.
TEST(ObjectAnimation, StartMakesTheFirstEntryCurrent) {
    for (const Class& k : kClasses)
        for (uint8_t number : {0x01, 0x81}) {
            SCOPED_TRACE(testing::Message() << k.what << " " << int(number));
            Machine m;
            with_record(m, k);
            m.regs(number, 0, 0, 0xD5, 0, 0, 0);
            ASSERT_TRUE(m.run(k.start));
            tables_read_in_their_bank(m, k);
            const uint16_t f = uint16_t(0xD500 | k.base);
            EXPECT_EQ(m.bytes(uint16_t(f + 0x1E), 6), (Bytes{0x14, 0x44, 0x0C, 0x00, 0x2F, 0x5C}))
                << "layout of frame 4 with bits 15-14 of 01, counter, parameter, next entry";
            // Left at the frame word's second byte: a hopper's stop (08:5D41) writes through it.
            EXPECT_EQ(m.cpu().h << 8 | m.cpu().l, 0x600D);
            if (k.bank_after) {
                EXPECT_EQ(m.shadow_bank(), k.bank_after);
                EXPECT_EQ(m.mapped_bank(), k.bank_after);
            } else {
                EXPECT_TRUE(m.caller_bank_back());
            }
            EXPECT_EQ(m.cpu().d, 0xD5);
        }
}

// A tick counts the entry's time down and reads the next entry when it runs
// out: a jump leads back to an entry used as it is, a last entry runs on
// into what follows, and a counter of 0 wraps to 0xFF without a read.
TEST(ObjectAnimation, TickReadsTheNextEntryWhenTheTimeIsUp) {
    struct Case {
        const char* what;
        uint8_t counter;
        uint16_t pointer;
        Bytes after; // layout pointer, counter, parameter, next entry
        bool read;
    } cases[] = {
        {"time left", 0x03, 0x5C2F, {0xAA, 0xAA, 0x02, 0x77, 0x2F, 0x5C}, false},
        {"next entry", 0x01, 0x5C2F, {0x15, 0x45, 0x0C, 0x01, 0x32, 0x5C}, true},
        {"jump back", 0x01, 0x5C38, {0x14, 0x44, 0x0C, 0x00, 0x2F, 0x5C}, true},
        {"past a one-shot", 0x01, 0x5B5A, {0x18, 0x48, 0x05, 0x33, 0x5D, 0x5B}, true},
        {"counter 0", 0x00, 0x5C2F, {0xAA, 0xAA, 0xFF, 0x77, 0x2F, 0x5C}, false},
    };
    for (const Class& k : kClasses)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << k.what << ", " << c.what);
            Machine m;
            with_record(m, k);
            const uint16_t f = uint16_t(0xD500 | k.base);
            m.ram(uint16_t(f + 0x1E), {0xAA, 0xAA, c.counter, 0x77, uint8_t(c.pointer), uint8_t(c.pointer >> 8)});
            m.regs(0, 0, 0, 0xD5, 0, 0, 0);
            ASSERT_TRUE(m.run(k.tick));
            EXPECT_EQ(m.bytes(uint16_t(f + 0x1E), 6), c.after);
            if (c.read) tables_read_in_their_bank(m, k);
            if (c.read && k.bank_after) EXPECT_EQ(m.mapped_bank(), k.bank_after);
            else EXPECT_TRUE(m.caller_bank_back()) << "no bank touched";
        }
}

// The characters' start keeps the number in local_30 and has bank 0x06 read
// the entry with BC = twice the number; the tick calls the reader only when
// the entry's time runs out, with HL at anim_pointer.
TEST(ObjectAnimation, CharacterPairWorksThroughBankSix) {
    Machine m;
    m.watch("func_06_441d");
    m.watch("func_06_4428");
    m.put_rom(0x06, 0x446F + 2 * 0x0A, {0x00, 0x58});
    m.put_rom(0x06, 0x5800, {0, 0, 0, 0, 0x00, 0x59});
    m.put_rom(0x06, 0x5900, {0x06, 0x21, 0x44, 0x02, 0x22, 0x55});
    m.ram(0xD100, {0x01, 0x0A});
    m.regs(0x02, 0, 0, 0xD1, 0, 0, 0);
    ASSERT_TRUE(m.run(0x2A51));
    std::vector<gbx::Call> starts = m.calls_of("func_06_441d");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].bc(), 0x0004);
    EXPECT_EQ(starts[0].rom_bank, 0x06);
    EXPECT_EQ(starts[0].shadow, 0x06);
    EXPECT_EQ(m.byte(0xD130), 0x02);
    EXPECT_EQ(m.byte(0xD131), 0x21) << "the frame";
    EXPECT_EQ(m.bytes(0xD120, 4), (Bytes{0x06, 0x44, 0x03, 0x59}));
    EXPECT_TRUE(m.caller_bank_back());

    for (uint8_t counter : {0x03, 0x01}) {
        SCOPED_TRACE(testing::Message() << "counter " << int(counter));
        m.ram(0xD120, {counter});
        ASSERT_TRUE(m.run(0x2A36));
        const std::vector<gbx::Call> reads = m.calls_of("func_06_4428");
        ASSERT_EQ(reads.size(), counter == 1 ? 1u : 0u);
        if (counter == 1) {
            EXPECT_EQ(reads[0].hl(), 0xD122);
            EXPECT_EQ(reads[0].rom_bank, 0x06);
            EXPECT_EQ(reads[0].shadow, 0x06);
            EXPECT_EQ(m.byte(0xD131), 0x22);
            EXPECT_EQ(m.bytes(0xD120, 4), (Bytes{0x02, 0x55, 0x06, 0x59}));
        } else {
            EXPECT_EQ(m.byte(0xD120), 0x02);
        }
        EXPECT_TRUE(m.caller_bank_back());
    }
}

TEST(ObjectAnimation, CharacterFrameGraphicsAreMadeInBankSix) {
    Machine m;
    m.flags(false, true, true, true);
    ASSERT_TRUE(m.run(0x2A6C));
    EXPECT_EQ(m.calls_with_banks(), (std::vector<std::string>{"func_06_44bf 06"}));
    EXPECT_TRUE(m.caller_bank_back());
    EXPECT_TRUE(m.cf());
}

} // namespace
