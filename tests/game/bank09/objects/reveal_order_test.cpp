// Id 0x62, the reveal-order puzzle: the controller's wait and spots, a
// spot's rise, prizes for the right order, enemies for a wrong one.
#include "bank09_objects.h"

namespace {

using namespace b09;

// Drives the puzzle's controller and its spots by calling one handler for whichever record page a
// test names. The controller waits for the enemy count at 0xCC30 to reach zero, makes four spots
// from the cells at 0xCFD0 and deletes itself. The spots then cooperate through two bytes: 0xCFD8
// counts the correct uncoverings, and 0xCFD9 is set by a wrong one. A spot goes from state 0
// through rising (1) and standing (2) to uncovered (3), or to 4, the countdown to an enemy, once
// the error byte is set.
struct Puzzle : Machine {
    Puzzle() {
        room_flag_byte(0x00);
        set_field(kId, {0x62, 0x00});
    }
    // A spot of number `param` on cell `cell` in page `page`, state `state`.
    void spot(uint8_t page, uint8_t param, uint8_t cell, uint8_t state) {
        uint16_t r = uint16_t(page << 8 | 0x40);
        ram(r, {0x01, 0x62, 0x01, param, state});
        // The position is the centre of the cell: cell 0x45 gives y 0x48 and x 0x58.
        ram(uint16_t(r + 0x0B), {uint8_t((cell & 0xF0) | 8), 0x00, uint8_t((cell << 4) | 8)});
        ram(uint16_t(r + 0x26), {0x04, 0x06});
        ram(uint16_t(r + 0x30), {cell});
    }
    void run(uint8_t page, uint8_t b = 0x5B) {
        // The handler finds its record through this byte as well as through D, so both have to
        // name the same page.
        write(0xFFAD, {page});
        regs(0x5A, b, 0x5C, page, 0x41, 0x5D, 0x5E);
        gbx::Result r = call(address("func_09_4f4e"));
        EXPECT_TRUE(r.ok) << r.failure;
    }
    uint8_t at(uint8_t page, Field f) const { return byte(uint16_t(page << 8 | 0x40 | f)); }
};

TEST(RevealOrder, ControllerWaitsThenRaisesSpots) {
    Puzzle m;
    // The 0x9A sits one byte before the list and would turn up as a spot's cell if the list were
    // read from the wrong start.
    m.ram(0xCFCF, {0x9A, 0x12, 0x34, 0x56, 0x78});
    m.ram(0xCFD8, {0x07, 0x09});
    m.ram(0xCC30, {0x02});
    m.run(kPage);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(0xCCBB), 1);
    EXPECT_EQ(m.wram(1, 0xCFD8, 2), (std::vector<uint8_t>{0, 0}));
    // Values that differ from zero show that a second run in state 1 does not clear the counters
    // again.
    m.ram(0xCFD8, {0x03, 0x01});
    m.run(kPage, 0x09); // as the object loop enters it
    EXPECT_EQ(m.byte(0xD240), 0) << "enemies left: no spots";
    EXPECT_EQ(m.field(kState), 1) << "the start runs once";
    EXPECT_EQ(m.wram(1, 0xCFD8, 2), (std::vector<uint8_t>{0x03, 0x01}));
    m.ram(0xCC30, {0x00});
    m.run(kPage);
    EXPECT_TRUE(m.deleted());
    // Page 0xD3 is missing because the controller still occupies its own record while it looks for
    // free ones.
    const uint8_t pages[] = {0xD2, 0xD4, 0xD5, 0xD6};
    const uint8_t cells[] = {0x12, 0x34, 0x56, 0x78};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.wram(1, uint16_t(pages[i] << 8 | 0x40), 5),
                  (std::vector<uint8_t>{0x01, 0x62, 0x01, uint8_t(i), 0x00}));
        EXPECT_EQ(m.at(pages[i], kLocal30), cells[i]);
    }

    Puzzle done;
    done.room_flag_byte(0x20);
    done.run(kPage);
    EXPECT_TRUE(done.deleted());
    EXPECT_EQ(done.byte(0xCCBB), 0);
    EXPECT_EQ(done.byte(0xD240), 0);
}

// With every record taken no spot is made, and nothing is written through
// the search's end.
TEST(RevealOrder, NoFreeRecordForASpot) {
    Puzzle m;
    m.set_field(kState, {0x01});
    for (uint16_t at = 0xD240; at < 0xE000; at += 0x100)
        if (at != kRecord) m.ram(at, {0x01});
    m.ram(0xCFD0, {0x12, 0x34, 0x56, 0x78});
    // A search that runs past page 0xDF arrives at 0xE040, which on the Game Boy mirrors 0xC040. A
    // stray write there would change this pattern.
    const std::vector<uint8_t> low(0x40, 0x5C);
    m.put_wram(0, 0xC040, low);
    m.run(kPage);
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.wram(0, 0xC040, 0x40), low);
    for (uint16_t at = 0xD240; at < 0xE000; at += 0x100)
        if (at != kRecord) { EXPECT_EQ(m.wram(1, at, 3), (std::vector<uint8_t>{0x01, 0x00, 0x00})) << std::hex << at; }
}

TEST(RevealOrder, SpotRisesAfter30Frames) {
    Puzzle m;
    m.set_field(kSubId, {0x01, 0x02});
    m.set_field(kLocal30, {0x5A});
    m.run(kPage);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kY), 0x58);
    EXPECT_EQ(m.field(kX), 0xA8);
    EXPECT_EQ(m.wram(1, kRecord + kRadiusY, 2), (std::vector<uint8_t>{0x04, 0x06}));
    EXPECT_EQ(m.wram(1, 0xD240, 2), (std::vector<uint8_t>{0x01, 0x05})) << "a puff";
    // The count starts at 30 and drops in the set-up run as well. After 28 more runs it is at 1,
    // and the next one, the 30th in all, raises the spot.
    EXPECT_EQ(m.field(kCounter), 0x1D) << "the first run already counts";
    for (int i = 0; i < 28; i++) m.run(kPage);
    EXPECT_EQ(m.field(kState), 1);
    m.run(kPage);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(0xCF5A), 0xF1);
}

TEST(RevealOrder, RightOrderGivesPrizes) {
    Puzzle m;
    const uint8_t cells[] = {0x23, 0x45, 0x67, 0x29};
    for (uint8_t i = 0; i < 4; i++) m.spot(uint8_t(0xD3 + i), i, cells[i], 2);
    // The cell of spot 1 is uncovered while 0xCFD8 is still 0, so the number does not match and
    // the error byte is set.
    m.ram(0xCCBC, {0x45});
    m.run(0xD4);
    EXPECT_EQ(m.byte(0xCFD9), 1) << "spot 1 before spot 0";
    Puzzle ok;
    for (uint8_t i = 0; i < 4; i++) ok.spot(uint8_t(0xD3 + i), i, cells[i], 2);
    const std::vector<uint8_t> prizes[] = {{0x28, 0x09}, {0x03, 0x01}, {0x20, 0x00}, {0x30, 0x03}};
    for (uint8_t i = 0; i < 4; i++) {
        SCOPED_TRACE(int(i));
        // The bytes on both sides of the 64-byte record at 0xD040 are guards, and the 0xAA inside
        // it shows that old contents are wiped before the prize is written.
        ok.ram(0xD03F, {0x77});
        ok.ram(0xD050, {0xAA});
        ok.ram(0xD07F, {0x77, 0x77, 0x77, 0x77, 0x77, 0x77});
        ok.ram(0xCCBC, {cells[i]});
        ok.ram(0xCCA4, {0x00});
        // All four spots run, but one of them matches the cell. The others must ignore it, or the
        // count would rise by more than one or the error byte would be set.
        for (uint8_t p = 0xD3; p < 0xD7; p++) ok.run(p);
        std::vector<uint8_t> want{0x01, 0x60, prizes[i][0], prizes[i][1]};
        // The prize goes to 0xD040 each time, although the previous one still occupies that
        // record.
        EXPECT_EQ(ok.wram(1, 0xD040, 4), want);
        EXPECT_EQ(ok.byte(0xD04B), uint8_t((cells[i] & 0xF0) | 8) - 8);
        EXPECT_EQ(ok.byte(0xD04D), uint8_t(cells[i] << 4) | 8);
        EXPECT_EQ(ok.byte(0xD050), 0) << "the record is cleared first";
        EXPECT_EQ(ok.wram(1, 0xD07F, 6), (std::vector<uint8_t>{0x00, 0x77, 0x77, 0x77, 0x77, 0x77})) << "64 bytes";
        EXPECT_EQ(ok.byte(0xD03F), 0x77);
        EXPECT_EQ(ok.byte(0xCCA4), 0x81);
        EXPECT_EQ(ok.byte(0xCFD8), i + 1);
        EXPECT_EQ(ok.at(uint8_t(0xD3 + i), kState), 3);
    }
    EXPECT_EQ(ok.byte(0xCFD9), 0);
    for (uint8_t p = 0xD3; p < 0xD7; p++) ok.run(p, 0x09);
    for (uint8_t p = 0xD3; p < 0xD7; p++) EXPECT_EQ(ok.at(p, kState), 3) << "uncovered spots stay";
}

// A spot on cell 0 is not uncovered by an empty revealed cell; a standing
// spot is solid.
TEST(RevealOrder, StandingSpot) {
    Puzzle m;
    m.spot(0xD3, 0, 0x00, 2);
    m.ram(0xCCBC, {0x00});
    m.run(0xD3);
    EXPECT_EQ(m.at(0xD3, kState), 2);
    EXPECT_EQ(m.byte(0xCFD8), 0);
    EXPECT_EQ(m.byte(0xD040), 0);

    Puzzle solid;
    solid.spot(0xD3, 0, 0x45, 2);
    solid.ram(0xD00B, {0x48, 0x00, 0x52});
    solid.run(0xD3);
    // The character was 6 pixels left of the spot's centre and ends 12 left of it, 0x58 - 0x0C:
    // the spot's radius of 6 and another 6 for the character.
    EXPECT_EQ(solid.byte(0xD00D), 0x4C) << "pushed out";
}

// A wrong uncovering in the frame another spot finishes rising turns that
// one at once.
TEST(RevealOrder, RisingSpotTurnsInTheFrameItStands) {
    Puzzle m;
    m.spot(0xD3, 2, 0x45, 2);
    m.spot(0xD4, 1, 0x67, 1);
    // One frame of rising is left, so the next run makes the spot stand and sees the error byte
    // straight away.
    m.ram(0xD446, {0x01});
    m.ram(0xCCBC, {0x45});
    m.run(0xD3);
    ASSERT_EQ(m.byte(0xCFD9), 1);
    m.run(0xD4);
    EXPECT_EQ(m.at(0xD4, kState), 4);
    EXPECT_EQ(m.at(0xD4, kCounter), 0x3C);
    EXPECT_EQ(m.byte(0xCF67), 0xF1);
}

TEST(RevealOrder, WrongOrderTurnsSpotsIntoEnemies) {
    Puzzle m;
    m.spot(0xD3, 0, 0x23, 3);                // already uncovered
    m.spot(0xD4, 2, 0x45, 2);
    m.ram(0xCCBC, {0x45});
    m.write(0xFFB3, {0xA0});
    m.watch("func_0c74");
    m.run(0xD4);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x5A});
    EXPECT_EQ(m.byte(0xCFD9), 1);
    // The spot that detects the error does not turn in that run; it finds the byte set in its next
    // one.
    EXPECT_EQ(m.at(0xD4, kState), 2);
    m.ram(0xC700, std::vector<uint8_t>(0x400, 0x22)); // rooms with flags set
    std::vector<uint8_t> ram = m.wram(1, 0xC000, 0x2000);
    m.run(0xD4);
    // Offsets from 0xC000: these are 0xD444 and 0xD446, the state and the counter of the spot in
    // page 0xD4.
    ram[0x1444] = 4;
    ram[0x1446] = 0x3C;
    EXPECT_EQ(m.wram(1, 0xC000, 0x2000), ram) << "the turn changes the state and counter only";
    // A spot that was already uncovered correctly turns as well.
    m.run(0xD3);
    for (uint8_t p : {0xD3, 0xD4}) {
        EXPECT_EQ(m.at(p, kState), 4);
        EXPECT_EQ(m.at(p, kCounter), 0x3C);
    }
    // The counter was set to 0x3C, 60, so 59 runs leave it at 1 and the enemy comes on the next.
    for (int i = 0; i < 59; i++) m.run(0xD4);
    EXPECT_EQ(m.byte(0xD080), 0);
    m.run(0xD4);
    EXPECT_EQ(m.wram(1, 0xD080, 2), (std::vector<uint8_t>{0x01, 0x19}));
    EXPECT_EQ(m.byte(0xD08B), 0x48);
    EXPECT_EQ(m.byte(0xD08D), 0x58);
    EXPECT_EQ(m.byte(0xCC30), 1);
    EXPECT_EQ(m.byte(0xCF45), 0xA0);
    EXPECT_EQ(m.byte(0xD440), 0) << "the spot is gone";
    EXPECT_EQ(m.byte(0xD240), 0x01) << "after a puff";
}

TEST(RevealOrder, NoEnemyRecordTriesAgainLater) {
    Puzzle m;
    m.spot(0xD3, 1, 0x45, 4);
    m.set_field(kCounter, {0x01});
    for (uint16_t at = 0xD080; at <= 0xDF80; at += 0x100) m.ram(at, {0x01});
    m.run(0xD3);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kCounter), 0);
    m.run(0xD3);
    // The count wraps from 0 to 0xFF instead of trying every frame, so it reaches zero again 256
    // runs after the failed attempt.
    EXPECT_EQ(m.field(kCounter), 0xFF);
}

} // namespace
