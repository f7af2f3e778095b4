// The spawning commands: the record each makes and the fields it gets, the
// creature count, and a full class, which changes nothing; all end the
// frame.
#include "script_interpreter.h"

namespace {

using namespace si;

// Runs each spawning command with a free record and again with its class full, then checks the new
// record's fields, the creature count and the script's own state. Creatures use the records at
// 0x80 of pages 0xD0 to 0xDF, the other objects those at 0x40 of pages 0xD2 to 0xDF. With a full
// class the test compares whole RAM dumps taken before and after the frame, so a stray write
// anywhere in them shows up. A last test ties the creature count to the D2 wait.
struct Case {
    const char* what;
    std::vector<uint8_t> command;
    bool full;          // every record of the class in use
    uint16_t record;    // where the new one goes
    std::vector<std::pair<uint8_t, uint8_t>> want; // its fields
    uint8_t counter;    // the own counter after the frame
};

TEST(SpawnCommands, NewRecords) {
    // A row lists just the fields to compare; a full row has no record, hence the 0 and the empty
    // list.
    const std::vector<Case> cases = {
        {"84 a scripted object", {0x84, 0x05, 0x01, 0x40, 0x50}, false, 0xD240,
         {{0x00, 1}, {0x01, 0x05}, {0x02, 0x01}, {0x03, 0}, {0x0A, 0}, {0x0B, 0x40}, {0x0C, 0}, {0x0D, 0x50}, {0x0F, 0}}, 0},
        {"85 a creature", {0x85, 0x21, 0x02, 0x30, 0x60}, false, 0xD080,
         {{0x00, 1}, {0x01, 0x21}, {0x02, 0x02}, {0x0B, 0x30}, {0x0D, 0x60}, {0x0E, 0}}, 0},
        {"E6 a creature here, fractions 0", {0xE6, 0x22, 0x03}, false, 0xD080,
         {{0x00, 1}, {0x01, 0x22}, {0x02, 0x03}, {0x0A, 0}, {0x0B, 0x48}, {0x0C, 0}, {0x0D, 0x58}, {0x0E, 0},
          {0x0F, 0}}, 0},
        {"DD object 0x60 here, z too", {0xDD, 0x04, 0x09}, false, 0xD240,
         {{0x00, 1}, {0x01, 0x60}, {0x02, 0x04}, {0x03, 0x09}, {0x0B, 0x48}, {0x0D, 0x58}, {0x0F, 0x10}}, 0},
        {"DE object 0x60 at the player, counter 3", {0xDE, 0x04, 0x09}, false, 0xD240,
         {{0x01, 0x60}, {0x02, 0x04}, {0x03, 0x09}, {0x0B, 0x70}, {0x0D, 0x80}, {0x0F, 0x02}}, 3},
        {"E2 the vanishing effect here", {0xE2}, false, 0xD240,
         {{0x00, 1}, {0x01, 0x05}, {0x02, 0x00}, {0x0B, 0x48}, {0x0D, 0x58}, {0x0F, 0x10}}, 0},
        {"84 with no free record", {0x84, 0x05, 0x01, 0x40, 0x50}, true, 0, {}, 0},
        {"85 with no free record", {0x85, 0x21, 0x02, 0x30, 0x60}, true, 0, {}, 0},
        {"E6 with no free record", {0xE6, 0x22, 0x03}, true, 0, {}, 0},
        {"DD with no free record", {0xDD, 0x04, 0x09}, true, 0, {}, 0},
        {"DE with no free record leaves the counter", {0xDE, 0x04, 0x09}, true, 0, {}, 0},
        {"E2 with no free record", {0xE2}, true, 0, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.set_field(kY, {0x48});
        m.set_field(kX, {0x58});
        m.set_field(kZ, {0x10});
        // A fraction other than 0 in the own y, so that E6 passes only if it clears the new
        // record's fraction and doesn't copy it.
        m.set_field(Field(0x0A), {0x77});
        // The player's y 0x70, x 0x80 and z 0x02, with the fractions between them; the DE row
        // wants these three.
        m.ram(0xD00B, {0x70, 0x00, 0x80, 0x00, 0x02});
        m.ram(0xCC30, {0x01});
        // These two commands make creatures, which take other records and raise the count at
        // 0xCC30.
        bool hittable = k.command[0] == 0x85 || k.command[0] == 0xE6;
        if (k.full)
            for (int page = hittable ? 0xD0 : 0xD2; page <= 0xDF; page++)
                m.ram(uint16_t(page << 8 | (hittable ? 0x80 : 0x40)), {0x01});
        else if (!hittable)
            m.set_field(Field(0x00), {0x01}); // the own record is in use
        // Taken after the class is filled and before the script is set up, so only the script's
        // own changes have to be excused below.
        std::vector<uint8_t> before = m.wram(1, 0xD000, 0x1000);
        std::vector<uint8_t> low_before = m.wram(0, 0xC000, 0x1000);
        std::vector<uint8_t> s = k.command;
        s.insert(s.end(), {0xD7, 0x05, 0x00});
        m.script(s);
        EXPECT_FALSE(m.frame());
        EXPECT_EQ(m.pointer(), kScript + k.command.size());
        // DE leaves 3 here; the 5 of the D7 behind each command must not appear, as all of them
        // end the frame.
        EXPECT_EQ(m.field(kCounter), k.counter);
        EXPECT_EQ(m.byte(0xCC30), hittable && !k.full ? 2 : 1) << "enemy_count";
        std::vector<uint8_t> after = m.wram(1, 0xD000, 0x1000);
        if (k.full) {
            // The counter and pointer may change and were checked above, so their old values are
            // put back before the dumps are compared. The dump starts at 0xD000, which makes the
            // counter's index 0x346.
            after[kRecord + kCounter - 0xD000] = before[kRecord + kCounter - 0xD000];
            after[kRecord + kPointer - 0xD000] = before[kRecord + kPointer - 0xD000];
            after[kRecord + kPointer + 1 - 0xD000] = before[kRecord + kPointer + 1 - 0xD000];
            EXPECT_EQ(after, before) << "no record changed";
            EXPECT_EQ(m.wram(0, 0xC000, 0x1000), low_before) << "nothing written through the echo of 0xC000";
            // A full row names no new record, so there are no fields to look at.
            continue;
        }
        for (auto [f, v] : k.want) EXPECT_EQ(m.byte(uint16_t(k.record + f)), v) << "field " << int(f);
    }
}

// A creature made by 85 holds a following D2 until it is gone.
TEST(SpawnCommands, CreatureHoldsTheEnemyWait) {
    Machine m;
    // Starts from no creatures, so the one made by 85 is all that D2 waits for.
    m.ram(0xCC30, {0x00});
    m.script({0x85, 0x21, 0x02, 0x30, 0x60, 0xD2, 0xD7, 0x05, 0x00});
    m.frame();
    // The first frame ended with 85; these two both run D2 and must leave the pointer on it.
    for (int n = 0; n < 2; n++) m.frame();
    EXPECT_EQ(m.pointer(), kScript + 5) << "D2 holds";
    // Clearing the count stands for the creature being gone.
    m.ram(0xCC30, {0x00});
    m.frame();
    // D2 takes one byte and ends the frame, so the pointer stops on D7.
    EXPECT_EQ(m.pointer(), kScript + 6);
}

} // namespace
