// Ids 0xCC and 0xCD: the watcher's script choice, its count of appearances,
// verdict and hop; the character's script choice; the timed run's latch,
// flag and timer; the one-shot script.
#include "trials.h"

namespace {

using namespace trials;

// Held by the timed run, sub_id 1: its first frame sets the byte to 1, and another run that finds
// it set deletes itself.
constexpr uint16_t kLatch = 0xCFD1;

// The id 0xCC machine. Bits of the room's flag byte choose its script, so they must be in place
// before the first frame.
struct Watcher : Machine {
    explicit Watcher(uint8_t room_flags = 0) {
        set_field(kEnabled, {0x01, 0xCC, 0x00});
        set_field(kY, {0x48, 0x00, 0x78});
        animations(0xCC, 3);
        game_flag(0x28);
        room_flag_byte(room_flags);
        for (uint16_t s : {0x7CC2, 0x7D00, 0x7D87, 0x7DAC, 0x7DB2}) script(s, 0x40);
        watch("func_2686");
        watch("func_250c");
    }
    // A single cell is enough: the watch goes on while one tile 0xF8 is left.
    void tile_f8(bool present) { ram(0xCF40, {uint8_t(present ? 0xF8 : 0x00)}); }
    // Writes the id byte of the record at 0xD700; id 0x06 there is what the watcher takes for an
    // appearance.
    void appearance(bool present) { ram(0xD701, {uint8_t(present ? 0x06 : 0x00)}); }
};

TEST(Watcher, SetUpPicksTheScript) {
    // Bit 0 of the room flags comes first, over both bit 1 and flag 0x5C. Flag 0x5C comes before
    // bit 7, and 0x7CC2 is left when none applies. The 0x7C row shows that bits 2 to 6 have no
    // say.
    struct Case {
        uint8_t room_flags;
        bool flag5c;
        uint16_t script;
    } cases[] = {
        {0x01, false, 0x7D00}, {0x03, true, 0x7D00}, {0x02, false, 0x7D87},
        {0x00, true, 0x7DAC}, {0x80, true, 0x7DAC}, {0x80, false, 0x7DB2}, {0x00, false, 0x7CC2},
        {0x7C, false, 0x7CC2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.room_flags) << " " << k.flag5c);
        Watcher m(k.room_flags);
        m.game_flag(0x5C, k.flag5c);
        // A tile left in the room holds the verdict off, which keeps the sub-state at 0.
        m.tile_f8(true);
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "its graphics set up";
        EXPECT_EQ(m.field(kCounter), 0x40) << "the script's first frame ran";
        EXPECT_EQ(m.word_field(kPointer), k.script + 2);
        EXPECT_EQ(m.field(kLocal33), 0x4C);
        EXPECT_EQ(m.field(kLocal30), 0xCC);
        // A speed of -0xC0, upwards: the start of a hop, stored ready even for a watcher that will
        // not hop.
        EXPECT_EQ(m.word_field(kSpeedZ), 0xFF40);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u) << "state 1 in the same frame";
        EXPECT_EQ(m.field(kSubState), 0);
        m.frame();
        EXPECT_EQ(m.field(kCounter), 0x3F) << "no second set-up";
        EXPECT_EQ(m.word_field(kPointer), k.script + 2);
    }
    Watcher gone;
    gone.game_flag(0x28, false);
    gone.frame();
    EXPECT_TRUE(gone.deleted());
    EXPECT_TRUE(gone.calls_of("func_250c").empty());
}

// An appearance counts when it starts; the verdict comes once the last
// tile 0xF8 is gone and ends the watch.
TEST(Watcher, CountsAppearancesUntilTheVerdict) {
    Watcher m;
    m.tile_f8(true);
    m.frame();
    // Four separate runs of true: three frames, one, two and one. Only the change from absent to
    // present counts, so the seven frames with an appearance add up to 4.
    const bool pattern[] = {true, true, true, false, true, false, false, true, true, false, true};
    for (bool present : pattern) {
        m.appearance(present);
        m.frame();
        // kLocal37 remembers whether the appearance was there in the last frame, which is how a
        // start is told from a stay.
        EXPECT_EQ(m.field(kLocal37), present ? 1 : 0);
    }
    EXPECT_EQ(m.field(kLocal38), 4);
    EXPECT_EQ(m.field(kSubState), 0);
    m.tile_f8(false);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal39), 2) << "four appearances";
    // Absent, then present again: before the verdict this would have made a fifth count.
    m.appearance(false);
    m.frame();
    m.appearance(true);
    m.frame();
    EXPECT_EQ(m.field(kLocal38), 4) << "no count after the verdict";
    EXPECT_EQ(m.field(kLocal37), 1) << "left as it was";
}

TEST(Watcher, Verdicts) {
    struct Case {
        // Fewer than four gives verdict 3, four or more gives 2. The count is compared unsigned,
        // so 0xFF is many and not -1.
        uint8_t seen, verdict;
    } cases[] = {{0, 3}, {3, 3}, {4, 2}, {0xFF, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.seen));
        Watcher m;
        m.tile_f8(false);
        // The set-up leaves kLocal38 alone, so a count put there beforehand reaches the verdict.
        m.set_field(kLocal38, {k.seen});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1) << "the first frame decides";
        EXPECT_EQ(m.field(kLocal39), k.verdict);
    }
}

TEST(Watcher, HopsOnlyWithBit0AndVerdict3) {
    for (uint8_t bit0 : {0, 1})
        for (uint8_t verdict : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << int(bit0) << " " << int(verdict));
            Watcher m(bit0);
            m.set_field(kSpeedZ, {0x40, 0xFF});
            m.set_field(kLocal39, {verdict});
            m.run("func_0f_7dac");
            const bool hops = bit0 && verdict == 3;
            // The height takes the old speed first, 0 + 0xFF40, and then the speed gains 0x20 and
            // becomes 0xFF60. In the other order the height would be 0xFF60.
            EXPECT_EQ(m.word_field(kSpeedZ), hops ? 0xFF60 : 0xFF40);
            EXPECT_EQ(m.word_field(kZFraction), hops ? 0xFF40 : 0x0000);
        }
    // In the watcher's frames, after the verdict too.
    Watcher f(1);
    // With no tile and nothing seen, the first frame gives verdict 3 but does not hop yet; the
    // speed after two frames shows a single step.
    f.frame();
    EXPECT_EQ(f.field(kLocal39), 3);
    f.frame();
    EXPECT_EQ(f.word_field(kSpeedZ), 0xFF60);
    EXPECT_EQ(f.word_field(kZFraction), 0xFF40);
    // Rising, falling, landing: the next hop starts on the landing frame.
    Watcher m(1);
    m.set_field(kSpeedZ, {0x40, 0xFF});
    m.set_field(kLocal39, {3});
    int frames = 0;
    // The speeds run from -192 in steps of 32 up to +192 in the 13th frame, and their sum is then
    // exactly 0, the floor. Landing puts the speed back to 0xFF40. The limit of 100 only keeps a
    // hop that never lands from looping for ever.
    do {
        m.run("func_0f_7dac");
        frames++;
    } while (m.word_field(kZFraction) != 0 && frames < 100);
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(m.word_field(kSpeedZ), 0xFF40);
}

// The id 0xCD machine: sub_id 0 is the person, 1 the timed run, 2 the one-shot script. Its scripts
// wait 3 frames, so one that starts in the first frame ends in the fourth.
struct Character : Machine {
    explicit Character(uint8_t sub_id) {
        set_field(kEnabled, {0x01, 0xCD, sub_id});
        set_field(kY, {0x38, 0x00, 0x50});
        animations(0xCD, 3);
        game_flag(0x28);
        for (uint16_t s : {0x7DB8, 0x7DE2, 0x7E48, 0x7E6C, 0x7E0F, 0x7E6F}) script(s, 3);
        watch("func_2686");
        watch("func_25cb");
        watch("func_0f_79df");
    }
    uint16_t caea() const { return room_flag_address(7, 0xEA); }
};

TEST(RunCharacter, PersonPicksTheScript) {
    // Flag 0x5D is looked at first and leaves bit 6 as it was. Next comes bit 6, which is used up
    // by choosing 0x7E48, and then flag 0x53; 0x7DB8 is what remains.
    struct Case {
        bool flag5d, bit6, flag53;
        uint16_t script;
        bool bit6_after;
    } cases[] = {
        {true, true, true, 0x7E6C, true}, {false, true, true, 0x7E48, false},
        {false, false, true, 0x7DE2, false}, {false, false, false, 0x7DB8, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.flag5d << k.bit6 << k.flag53);
        Character m(0);
        EXPECT_EQ(m.caea(), 0xCAEA);
        // Bit 0 is set as well, to show that only bit 6 is cleared.
        m.ram(m.caea(), {uint8_t(k.bit6 ? 0x41 : 0x01)});
        m.game_flag(0x5D, k.flag5d);
        m.game_flag(0x53, k.flag53);
        // The set-up clears three bytes from 0xCFD0 on, kLatch among them, so meeting the person
        // frees the timed run. The fourth byte, 0x44, marks where the clearing must stop.
        m.ram(0xCFD0, {0x11, 0x22, 0x33, 0x44});
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "its graphics set up";
        EXPECT_EQ(m.field(kState), 1);
        // The pointer is still at the start: unlike the watcher, the person does not run its
        // script in the set-up frame.
        EXPECT_EQ(m.word_field(kPointer), k.script);
        EXPECT_EQ(m.field(kLocal33), 0x4C);
        EXPECT_EQ(m.byte(m.caea()), k.bit6_after ? 0x41 : 0x01);
        EXPECT_EQ(m.wram(1, 0xCFD0, 4), (std::vector<uint8_t>{0, 0, 0, 0x44}));
        ASSERT_FALSE(m.calls_of("func_25cb").empty());
        EXPECT_EQ(m.calls_of("func_25cb").back().a, 2) << "after the default one";
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
        EXPECT_TRUE(m.calls_of("func_0f_79df").empty());
    }
    Character gone(0);
    gone.game_flag(0x28, false);
    gone.frame();
    EXPECT_TRUE(gone.deleted());
}

TEST(RunCharacter, PersonServiceHeldByLocal3f) {
    for (uint8_t hold : {0, 1, 0x80}) { // any value holds it
        Character m(0);
        m.frame();
        // Set after the set-up frame, so it bears on the second one, where the script runs for the
        // first time.
        m.set_field(kLocal3F, {hold});
        m.frame();
        EXPECT_EQ(m.calls_of("func_2686").size(), hold ? 0u : 1u);
        EXPECT_EQ(m.field(kCounter), 3) << "the script runs either way";
    }
}

// The run: the timer from its first frame, once a frame, until the script
// ends; the latch stays for the script to free.
TEST(RunCharacter, TimedRun) {
    Character m(1);
    m.game_flag(0x2E);
    // Frames, seconds, minutes in BCD: 00:59.58. The first frame makes it 59.59, the second
    // carries through both places to 01:00.00, and the third gives 01:00.01.
    m.ram(kTimer, {0x58, 0x59, 0x00});
    m.frame();
    EXPECT_EQ(m.byte(kLatch), 1);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_FALSE(m.game_flag_set(0x2E));
    EXPECT_EQ(m.field(kEnabled), 0x03);
    // Two past 0x7E0F: the script has started in the same frame as the run.
    EXPECT_EQ(m.word_field(kPointer), 0x7E11);
    EXPECT_EQ(m.field(kLocal33), 0x4C);
    EXPECT_EQ(m.field(kLocal30), 0xCC);
    EXPECT_EQ(m.wram(1, kTimer, 3), (std::vector<uint8_t>{0x59, 0x59, 0x00}));
    EXPECT_EQ(m.mapped_bank(), 0x0F);
    m.frame();
    m.frame();
    EXPECT_EQ(m.wram(1, kTimer, 3), (std::vector<uint8_t>{0x01, 0x00, 0x01}));
    EXPECT_FALSE(m.deleted());
    m.frame();
    EXPECT_TRUE(m.deleted()) << "the script's end";
    EXPECT_EQ(m.calls_of("func_0f_79df").size(), 1u);
    EXPECT_EQ(m.byte(kLatch), 1);

    // A run that comes while the latch is taken goes at once and must leave flag 0x2E and the
    // timer to the run that holds it.
    Character second(1);
    second.game_flag(0x2E);
    second.ram(kLatch, {1});
    second.ram(kTimer, {0x10, 0x20, 0x00});
    second.frame();
    EXPECT_TRUE(second.deleted());
    EXPECT_TRUE(second.game_flag_set(0x2E));
    EXPECT_EQ(second.wram(1, kTimer, 3), (std::vector<uint8_t>{0x10, 0x20, 0x00}));
}

TEST(RunCharacter, OneShotScript) {
    Character m(2);
    m.ram(kTimer, {0x10, 0x20, 0x00});
    m.game_flag(0x2E);
    // Frames one to three are the script's wait; the fourth finds its end and deletes the
    // character.
    for (int i = 0; i < 3; i++) {
        m.frame();
        ASSERT_FALSE(m.deleted()) << i;
        EXPECT_EQ(m.field(kState), 2);
    }
    EXPECT_EQ(m.word_field(kPointer), 0x7E71);
    EXPECT_EQ(m.field(kLocal33), 0x4C);
    EXPECT_EQ(m.field(kLocal30), 0xCC);
    m.frame();
    EXPECT_TRUE(m.deleted());
    EXPECT_TRUE(m.calls_of("func_0f_79df").empty());
    // The one-shot script shares the id with the timed run but touches neither its timer, its flag
    // nor its latch.
    EXPECT_EQ(m.wram(1, kTimer, 3), (std::vector<uint8_t>{0x10, 0x20, 0x00}));
    EXPECT_TRUE(m.game_flag_set(0x2E));
    EXPECT_EQ(m.byte(kLatch), 0);
}

} // namespace
