// The motion and placement routines: the delta lookup in velocity_table,
// scaled deltas and velocities, cell centres, the free-record check, the
// tile break, the collision radii and the item-use objects' flag.
#include <cmath>

#include "kernel_objects.h"
#include "tests/game/fixture/sound_tick.h"

namespace {

using ko::Machine;

// The lookup reads its table in bank 0x03, so the caller needs a different bank for the restore to
// show.
constexpr uint8_t kCallerBank = 0x09;

// Word i of the row of speed 5k, as the table is defined.
int16_t velocity(int k, int i) { return int16_t(std::trunc(-32.0 * k * std::cos(2 * M_PI * i / 32))); }

TEST(KernelObjectsMotion, VelocityTableMatchesItsDefinition) {
    gbx::Image image = gbx_test_image();
    // Bank 3 starts at 3 * 0x4000 in the image and is seen at 0x4000 when mapped, so 0x409B is
    // 0x9B bytes into it.
    const uint8_t* row = image.rom + 3 * 0x4000 + (0x409B - 0x4000);
    // A row is 40 words, or 80 bytes: the 32 angles and then the first eight again, so x can be
    // read eight words after y without wrapping, even at angle 0x1F.
    for (int k = 1; k <= 24; k++, row += 80)
        for (int i = 0; i < 40; i++)
            ASSERT_EQ(int16_t(row[2 * i] | row[2 * i + 1] << 8), velocity(k, i)) << "speed " << 5 * k << " word " << i;
}

TEST(KernelObjectsMotion, DeltaLookup) {
    // Y is word [angle] and x word [angle + 8] of row speed / 5. Speed 0x14 is row 4: at angle
    // 0x08, word 8 gives 0 and word 16 gives 128. Speed 0, or an angle of 0x80 or 0xFF, means no
    // move.
    struct Case {
        uint8_t angle, speed;
        int16_t y, x;
        bool moves;
    } cases[] = {
        {0x80, 0x05, 0, 0, false}, {0xFF, 0x28, 0, 0, false}, {0x00, 0x00, 0, 0, false},
        {0x00, 0x05, -32, 0, true}, {0x08, 0x14, 0, 128, true}, {0x04, 0x05, -22, 22, true},
        {0x1F, 0x78, velocity(24, 31), velocity(24, 39), true}, // the last word of the last row
    };
    for (const Case& c : cases) {
        Machine m;
        m.map_game_bank(kCallerBank);
        // These bytes are non-zero beforehand, so the cases without a move pass only if both words
        // are really cleared.
        m.write(0xCEC0, {0x11, 0x22, 0x33, 0x44});
        m.write(0xFF96, {0x01}); // hardware_type
        m.write(0xFF98, {0x02}); // save_slot
        m.regs(0x99, c.speed, c.angle, 0xD4, 0x80, 0, 0);
        m.run(0x1FFF);
        EXPECT_EQ(int16_t(m.word(0xCEC0)), c.y) << std::hex << int(c.angle) << " " << int(c.speed);
        EXPECT_EQ(int16_t(m.word(0xCEC2)), c.x) << std::hex << int(c.angle) << " " << int(c.speed);
        EXPECT_EQ(m.t()->f_z, !c.moves);
        if (!c.moves) {
            EXPECT_EQ(m.t()->a, 0);
        }
        EXPECT_EQ(m.hl(), 0xCEC0);
        EXPECT_EQ(m.de(), 0xD480);
        EXPECT_EQ(m.read(0xFF97), kCallerBank);
        EXPECT_EQ(m.t()->rom_bank, kCallerBank);
        EXPECT_EQ(m.read(0xFF96), 0x01) << "the bytes beside the shadow";
        EXPECT_EQ(m.read(0xFF98), 0x02);
    }
}

// The table is read in bank 0x03 named in the shadow too: a sound tick
// landing while the words are read maps it back.
TEST(KernelObjectsMotion, DeltaLookupUnderASoundTick) {
    Machine m;
    m.map_game_bank(kCallerBank);
    // 0xF4 times the tick to fall inside the table read. The value depends on the routine's
    // timing: the shadow check below fails if the tick lands outside that read.
    gbx::sound_tick_in(m, 0xF4);
    m.regs(0x99, 0x14, 0x08, 0xD4, 0x80, 0, 0);
    m.run(0x1FFF);
    const std::vector<gbx::Call> ticks = m.calls_of("func_0ce3");
    // Without a tick the delta checks would still pass and prove nothing about the bank, and
    // ticks[0] would not exist.
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks[0].shadow, 0x03);
    EXPECT_EQ(ticks[0].rom_bank, 0x03);
    EXPECT_EQ(int16_t(m.word(0xCEC0)), 0);
    EXPECT_EQ(int16_t(m.word(0xCEC2)), 128);
    EXPECT_EQ(m.read(0xFF97), kCallerBank);
    EXPECT_EQ(m.t()->rom_bank, kCallerBank);
}

TEST(KernelObjectsMotion, ScaledDeltasAndVelocity) {
    // The factor goes in A and 16 bits of the product are kept. Angle 0x04 at speed 0x28 has
    // deltas -181 and 181, so factor 20 gives y -3620, stored as 0xF1DC. In the last case -768 *
    // 255 is -195840, of which 0x0300 remains.
    struct Case {
        uint8_t angle, speed, factor;
        uint16_t y, x;
    } cases[] = {
        {0x04, 0x28, 0, 0x0000, 0x0000},
        {0x10, 0x28, 3, 0x0300, 0x0000},
        {0x04, 0x28, 20, uint16_t(-181 * 20), uint16_t(181 * 20)}, // the low 16 bits of a negative product
        {0x80, 0x28, 9, 0x0000, 0x0000},
        {0x18, 0x78, 0xFF, 0x0000, uint16_t(-768 * 0xFF)}, // left at the top speed
    };
    for (const Case& c : cases) {
        for (uint16_t entry : {0x20E8, 0x210A}) {
            Machine m;
            // The record's page comes from D and its low byte from here, giving 0xD380 with the
            // velocity at +0x10. The 0xAA filling shows which entry writes there: 0x210A must,
            // 0x20E8 must not.
            m.write(0xFFAC, {0x80});
            m.write(0xD390, {0xAA, 0xAA, 0xAA, 0xAA});
            m.regs(c.factor, c.speed, c.angle, 0xD3, 0x00, 0, 0);
            m.run(entry);
            EXPECT_EQ(m.word(0xCEC0), c.y) << std::hex << entry << " " << int(c.angle) << " x" << int(c.factor);
            EXPECT_EQ(m.word(0xCEC2), c.x) << std::hex << entry << " " << int(c.angle) << " x" << int(c.factor);
            EXPECT_EQ(m.read(0xFF8B), c.factor);
            EXPECT_EQ(m.t()->d, 0xD3);
            if (entry == 0x20E8) {
                EXPECT_EQ(m.hl(), 0xCEC3);
                EXPECT_EQ(m.word(0xD390), 0xAAAA);
            } else {
                EXPECT_EQ(m.hl(), 0xCEC0);
                EXPECT_EQ(m.word(0xD390), c.y) << "the record's velocity";
                EXPECT_EQ(m.word(0xD392), c.x);
            }
        }
    }
}

TEST(KernelObjectsMotion, CellCentres) {
    Machine m;
    // The cell's high nibble is its row and the low one its column; a centre is 16 * nibble + 8.
    // Cell 0x5A gives y 0x58 and x 0xA8, stored two bytes apart.
    m.regs(0x00, 0x12, 0x5A, 0, 0, 0xC3, 0x00);
    m.run(0x2077);
    EXPECT_EQ(m.bytes(0xC300, 3), (std::vector<uint8_t>{0x58, 0x00, 0xA8}));
    EXPECT_EQ(m.hl(), 0xC302);
    EXPECT_EQ(m.bc(), 0x125A);

    m.regs(0xF0, 0x12, 0x34, 0, 0, 0xC3, 0x10);
    // Entering one byte earlier takes the cell from A: 0xF0 replaces the 0x34 in C and is still
    // there on return.
    m.run(0x2076);
    EXPECT_EQ(m.bytes(0xC310, 3), (std::vector<uint8_t>{0xF8, 0x00, 0x08}));
    EXPECT_EQ(m.bc(), 0x12F0);

    // This entry writes into the object's record, here 0xD4C0, with y at +0x0B and x at +0x0D.
    m.write(0xFFAC, {0xC0});
    m.regs(0, 0x12, 0x37, 0xD4, 0, 0, 0);
    m.run(0x2081);
    EXPECT_EQ(m.read(0xD4CB), 0x38);
    EXPECT_EQ(m.read(0xD4CD), 0x78);
}

TEST(KernelObjectsMotion, FreeRecordCheck) {
    struct Case {
        // The start matters to 0x20B8 alone; the other two entries are given HL 0 and must set
        // their own.
        uint16_t entry, start;
        uint8_t count;
        std::vector<uint8_t> free_pages;
        bool enough;
    } cases[] = {
        {0x20B5, 0, 2, {0xDF}, false}, // the one free record on the last page is not two
        {0x20B5, 0, 2, {0xD3, 0xDF}, true},
        {0x20B5, 0, 1, {0xD0}, true},
        {0x20B0, 0, 1, {}, false},
        {0x20B0, 0, 3, {0xD0, 0xD5, 0xD9}, true},
        {0x20B0, 0, 4, {0xD0, 0xD5, 0xD9}, false},
        {0x20B8, 0xD840, 1, {0xD7}, false}, // the scan starts at HL
        {0x20B8, 0xD840, 1, {0xDE}, true},
    };
    for (const Case& c : cases) {
        Machine m;
        // The low byte tells the kinds of record in a page apart, and a zero first byte marks a
        // record free. The 0x20B8 cases start at 0xD840, hence 0x40.
        uint8_t cls = c.entry == 0x20B0 ? 0xC0 : c.entry == 0x20B5 ? 0x80 : 0x40;
        for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | cls), {0x01});
        for (uint8_t page : c.free_pages) m.write(uint16_t(page << 8 | cls), {0x00});
        // A scan past page DF would find these echoes of work RAM free.
        m.write(uint16_t(0xC000 | cls), {0x00});
        m.write(uint16_t(0xC100 | cls), {0x00});
        m.regs(0, c.count, 0, 0, 0, uint8_t(c.start >> 8), uint8_t(c.start));
        m.run(c.entry);
        EXPECT_EQ(m.t()->f_z, c.enough) << std::hex << c.entry << " count " << int(c.count);
    }
}

TEST(KernelObjectsMotion, TileBreak) {
    // With no record free, the tile change and the sound must still happen; just the effect is
    // left out.
    for (bool room : {true, false}) {
        Machine m;
        for (int page = 0xD2; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x40), {0x01});
        if (room) m.write(0xD540, {0x00});
        m.write(0xFFB2, {0xA0, 0xA0}); // an empty sound request ring
        m.watch("func_0c74");
        m.watch("func_208a");
        m.regs(0x2F, 0x12, 0x5A, 0, 0, 0, 0);
        m.run(0x224C);
        // The tile change (with its write of the maps), then sound 0xB3,
        // then the effect record.
        std::vector<std::string> names = {"func_3a52", "func_140a", "func_0c74", "func_3ac6"};
        if (room) names.push_back("func_208a"); // its place: the cell's centre
        // This has to be an ASSERT, as the checks below index the first three calls.
        ASSERT_EQ(m.call_names(), names);
        EXPECT_EQ(m.calls()[0].a, 0x2F);
        EXPECT_EQ(m.calls()[0].c, 0x5A);
        EXPECT_EQ(m.calls()[1].a, 0x2F);
        EXPECT_EQ(m.calls()[1].c, 0x5A);
        EXPECT_EQ(m.calls()[2].a, 0xB3);
        EXPECT_EQ(m.read(0xCF5A), 0x2F) << "the cell's new tile";
        EXPECT_EQ(m.read(0xC0A0), 0xB3) << "the sound queued";
        EXPECT_EQ(m.bc(), 0x125A) << "BC kept, though the tile change does not keep B";
        if (room) {
            EXPECT_EQ(m.bytes(0xD540, 3), (std::vector<uint8_t>{0x01, 0x0F, 0x80}));
            EXPECT_EQ(m.read(0xD54B), 0x58);
            EXPECT_EQ(m.read(0xD54D), 0xA8);
        } else {
            EXPECT_FALSE(m.t()->f_z);
            // A placed effect has 0x0F in its second byte, so 0x00 here shows that the taken
            // record on page 0xD2 was not overwritten.
            EXPECT_EQ(m.read(0xD241), 0x00) << "no record touched";
        }
    }
}

TEST(KernelObjectsMotion, RadiiAndItemUseFlags) {
    Machine m;
    m.write(0xFFAC, {0x40});
    m.regs(0x0C, 0x12, 0x34, 0xD6, 0, 0, 0);
    // The one value in A fills both radius bytes, +0x26 and +0x27 of the record at 0xD640.
    m.run(0x248D);
    EXPECT_EQ(m.bytes(0xD666, 2), (std::vector<uint8_t>{0x0C, 0x0C}));
    EXPECT_EQ(m.bc(), 0x1234);

    // Pages on both sides of 0xD2 to 0xD5 are filled too, so a clear that starts early or runs on
    // is caught.
    for (int page = 0xD0; page <= 0xD7; page++) m.write(uint16_t(page << 8 | 0x3F), {0xFF});
    m.run(0x2BB9);
    for (int page = 0xD0; page <= 0xD7; page++)
        EXPECT_EQ(m.read(uint16_t(page << 8 | 0x3F)), page >= 0xD2 && page <= 0xD5 ? 0x00 : 0xFF) << std::hex << page;
}

} // namespace
