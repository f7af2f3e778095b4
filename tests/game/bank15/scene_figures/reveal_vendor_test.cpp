// Id 0xE4, the paid reveal vendor: its set-up and running frames, the
// payment of 60 and the reveal of its eight cells.
#include "tests/game/bank15/scene_figures/scene_figures.h"

namespace {

using namespace scene_figures;

constexpr uint16_t kMoney = 0xC6A5, kSuppress = 0xCCBB, kRevealed = 0xCCBC, kRingIndices = 0xCCF5,
                   kTileMap = 0xCF00;
// In the order the reveal takes them.
constexpr uint8_t kCells[8] = {0x73, 0x66, 0x5B, 0x59, 0x43, 0x3B, 0x35, 0x23};

struct Vendor : Machine {
    Vendor() {
        animations(0xE4, 4);
        place(0xE4, 0x00, 0x98, 0x78);
        script(0x7F33, 5);
    }
    uint16_t money() const { return uint16_t(byte(kMoney) | byte(kMoney + 1) << 8); }
};

TEST(RevealVendor, SetUpOrGoneByRoomBit6) {
    for (uint8_t flags : {0x00, 0xBF, 0x40, 0xFF}) {
        Vendor m;
        m.ram(m.room_flag_address(), {flags});
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), flags & 0x40 ? 0u : 1u);
        if (flags & 0x40) {
            EXPECT_TRUE(m.deleted()) << int(flags);
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kLocal33), 0x33);
        EXPECT_EQ(m.field(kLocal30), 0xB3);
        EXPECT_EQ(m.word_field(kPointer), 0x7F33);
        EXPECT_EQ(m.field(kCounter), 0x00) << "no script in the set-up frame";
    }
}

// Running: the script's frame, then the turn to the player and the
// per-frame service; the script's end deletes the vendor.
TEST(RevealVendor, RunsItsScriptAndFacesThePlayer) {
    Vendor m;
    m.frame();
    m.character(0x88, 0x78);  // 16 above it: near
    m.frame();
    EXPECT_EQ(m.field(kCounter), 5);
    EXPECT_EQ(m.field(kAngle), 0x00) << "facing up to the player";
    EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
    m.frames(4);
    EXPECT_FALSE(m.deleted());
    m.frame();
    EXPECT_TRUE(m.deleted());
}

TEST(RevealVendor, PaymentOfSixty) {
    struct Case {
        uint16_t money, left;
        uint8_t result;
    } cases[] = {{0x0060, 0x0000, 1}, {0x0059, 0x0059, 0}, {0x0000, 0x0000, 0},
                 {0x0100, 0x0040, 1}, {0x9999, 0x9939, 1}};
    for (const Case& c : cases) {
        Vendor m;
        m.ram(kMoney, {uint8_t(c.money), uint8_t(c.money >> 8)});
        m.ram(kProgress, {0x55});
        m.run15(0x6F49, 0x77);  // A: what the script command leaves
        EXPECT_EQ(m.field(kState), 0) << "returns to the script: no other routine ran";
        EXPECT_EQ(m.money(), c.left) << std::hex << c.money;
        EXPECT_EQ(m.byte(kProgress), c.result) << std::hex << c.money;
    }
}

// Every cell changes to 0xF1; an id 5 stands on each while records last,
// taken from the table's end.
TEST(RevealVendor, RevealsTheEightCells) {
    for (int free : {8, 3, 0}) {
        Vendor m;
        m.ram(kSuppress, {0x00});
        m.ram(kRevealed, {0x57});
        std::vector<uint8_t> free_pages;
        for (int i = 0; i < free; i++) free_pages.push_back(uint8_t(0xD5 + i));
        m.fill_records(free_pages);
        m.ram(0xC040, {0x5A, 0x5A, 0x5A});  // where a failed allocation leaves HL, echoed
        m.run15(m.address("func_15_6f14"));
        EXPECT_EQ(m.wram(0, 0xC040, 3), (std::vector<uint8_t>{0x5A, 0x5A, 0x5A})) << "nothing placed without a record";
        EXPECT_EQ(m.byte(kSuppress), 1);
        EXPECT_EQ(m.byte(kRevealed), 0);
        for (uint8_t cell : kCells) EXPECT_EQ(m.byte(uint16_t(kTileMap + cell)), 0xF1) << int(cell);
        const std::vector<uint8_t> made = m.pages_of(0x05);
        ASSERT_EQ(made.size(), size_t(free));
        for (int i = 0; i < free; i++) {
            EXPECT_EQ(made[size_t(i)], 0xD5 + i);
            EXPECT_EQ(m.field(kY, made[size_t(i)]), (kCells[i] & 0xF0) | 8) << i;
            EXPECT_EQ(m.field(kX, made[size_t(i)]), uint8_t(kCells[i] << 4 | 8)) << i;
            EXPECT_EQ(m.field(kSubId, made[size_t(i)]), 0);
        }
    }
}

// A full tile-change ring leaves the cells as they were; the objects are
// made all the same.
TEST(RevealVendor, AFullChangeRingKeepsTheTiles) {
    Vendor m;
    m.ram(kRingIndices, {0x05, 0x04});
    m.run15(m.address("func_15_6f14"));
    for (uint8_t cell : kCells) EXPECT_EQ(m.byte(uint16_t(kTileMap + cell)), 0x00) << int(cell);
    EXPECT_EQ(m.pages_of(0x05).size(), 8u);
}

} // namespace
