// The growth spot of id 0xB6: its set-up by tile and sowing, the question
// and the sowing, the grown form's strike and leap, the reward draw by the
// spot's weights and the points, and the status wait and the clearing.
#include "bank0a_objects.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kSown = 0xC64A, kTally = 0xC64C, kRewardFlags = 0xC649, kPoints = 0xC65C,
                   kItem34 = 0xC6BA, kEquipped = 0xC6C5, kFreezeFlags = 0xCCA4, kCutscene = 0xCC02,
                   kBlockList = 0xCCCA, kTileMap = 0xCF00, kAnswer = 0xCBA5, kTextEntry = 0xCBA2,
                   kTextGroup = 0xCBA3, kPlayerDefeated = 0xCC34, kStateRequest = 0xCC6A,
                   kHealth = 0xC6A2, kMoney = 0xC6A5, kHudHealth = 0xCBE4, kHudMoney = 0xCBE6,
                   kSpecialSlot = 0xCC18, kRng = 0xFF94;
constexpr uint8_t kCollisionResult = 0x2A, kSpeed = 0x10, kAngle = 0x09, kSpeedZ = 0x14, kLocal37 = 0x37;

class Spot : public Machine {
public:
    // Spot p's record at its place (y 0x48, x 0x58: cell 0x45).
    explicit Spot(uint8_t spot) {
        animations(0xB6, {{0x10, 0x00, 0x00}});
        // Every load and copy group: one harmless record.
        V words;
        for (int i = 0; i < 256; i++) words.insert(words.end(), {0x10, 0x7F});
        put_rom(1, 0x66D0, words);
        put_rom(1, 0x6926, words);
        put_rom(1, 0x7F10, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00});
        // Item parameter list C holds 0x50 + C throughout.
        for (uint8_t c = 0; c < 5; c++) {
            put_rom(0x3F, uint16_t(0x47B1 + 2 * c), {uint8_t(0x00 + 8 * c), 0x7F});
            put_rom(0x3F, uint16_t(0x7F00 + 8 * c), V(8, uint8_t(0x50 + c)));
        }
        record(0xB6, spot);
        set_field(kY, {0x48});
        set_field(kX, {0x58});
        watch("func_3f_44c8");
        watch("func_0c74");
    }
    uint8_t f(uint8_t offset) const { return byte(uint16_t(kPage << 8 | (0x40 + offset))); }
    void set_f(uint8_t offset, const V& bytes) { ram(uint16_t(kPage << 8 | (0x40 + offset)), bytes); }
    std::vector<uint8_t> sound_calls() const {
        std::vector<uint8_t> s;
        for (const gbx::Call& c : calls_of("func_0c74")) s.push_back(c.a);
        return s;
    }
    uint16_t text() const { return uint16_t((byte(kTextGroup) - 4) << 8 | byte(kTextEntry)); }
    // The random state whose next step gives r.
    void next_random(uint8_t r) {
        for (uint32_t s = 0; s < 0x10000; s++) {
            uint32_t t = 3 * s;
            if (uint8_t((t >> 8) + (s & 0xFF)) == r) {
                write(kRng, {uint8_t(s), uint8_t(s >> 8)});
                return;
            }
        }
    }
    void sown(uint8_t spot, uint8_t tally) {
        ram(uint16_t(kSown + spot / 8), {uint8_t(1 << (spot & 7))});
        ram(uint16_t(kTally + spot), {tally});
    }
};

TEST(GrowthSpot, UnsownWaitsForItsTile) {
    for (bool hint : {false, true}) {
        SCOPED_TRACE(hint ? "item 0x28 equipped" : "no hint");
        Spot m(9);
        m.ram(kEquipped, {uint8_t(hint ? 0x28 : 0x27)});
        m.ram(uint16_t(kTileMap + 0x45), {0xE1});
        m.frame();
        EXPECT_EQ(m.field(kParam), 9);
        EXPECT_EQ(m.field(kState), 0);
        EXPECT_EQ(m.f(0x3C), hint ? 0xA2 : 0x00);
        EXPECT_EQ(m.sounds(), hint ? V{0xA2} : V{});
        m.ram(uint16_t(kTileMap + 0x45), {0xE0});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kRadiusY), 0x0A);
        EXPECT_EQ(m.field(kRadiusX), 0x0A);
        EXPECT_EQ(m.wram(1, kBlockList, 2), (V{kPage, 0x71}));
        EXPECT_EQ(m.sounds(), hint ? V{0xA2} : V{}); // once per record
    }
    // The hint also when the tile is there in the first frame.
    Spot m(3);
    m.ram(kEquipped, {0x28});
    m.ram(uint16_t(kTileMap + 0x45), {0xE0});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.sounds(), V{0xA2});
}

TEST(GrowthSpot, SownByTally) {
    // Spot 9: neither the entry's B (0x0A) nor the grown picture's sub_id.
    {
        Spot m(9);
        m.sown(9, 0x27);
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
    {
        Spot m(9);
        m.sown(9, 0x28);
        put_marked_row(m, 0xB6);
        for (int page = 0xD0; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0xC0), {0x01});
        m.frame();
        EXPECT_EQ(m.field(kState), 0); // no secondary record: tried again
        EXPECT_EQ(m.field(kY), 0x48);
        m.ram(0xD7C0, {0x00});
        m.frame();
        EXPECT_EQ(m.wram(1, 0xD7C0, 3), (V{0x01, 0x17, 0x01}));
        EXPECT_EQ(m.wram(1, 0xD7D6, 2), (V{0x40, kPage}));
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_EQ(m.field(kSubId), 0x0A);
        EXPECT_EQ(m.field(kParam), 9);
        EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields) << "the grown form's graphics";
        EXPECT_EQ(m.field(kY), 0x40);
        EXPECT_EQ(m.field(kX), 0x60);
        EXPECT_EQ(m.f(kLocal37), 0x48);
        EXPECT_EQ(m.f(kLocal37 + 1), 0x58);
        EXPECT_EQ(m.field(kRadiusY), 4);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
    }
    // A spot in the top row: 8 up wraps, 8 right is still 8.
    {
        Spot m(9);
        m.sown(9, 0x28);
        m.set_field(kY, {0x04});
        m.frame();
        EXPECT_EQ(m.field(kY), 0xFC);
        EXPECT_EQ(m.field(kX), 0x60);
    }
}

// Without item 0x34 only a text; with it the question, whose first choice
// sows the spot and any other asks again later.
TEST(GrowthSpot, QuestionAndSowing) {
    Spot m(12);
    m.sown(0, 0); // another spot's bit
    m.ram(uint16_t(kTally + 12), {0x33});
    m.ram(uint16_t(kTileMap + 0x45), {0xE0});
    m.frame();
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(kTextBoxOpen), 0x00) << "nothing until touched";
    m.set_f(0x31, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.text(), 0x3509);
    EXPECT_EQ(m.f(0x31), 0);
    m.ram(kTextBoxOpen, {0x00});
    m.ram(kItem34, {0x10});
    m.set_f(0x31, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.text(), 0x3500);
    m.ram(kTextBoxOpen, {0x00});
    m.ram(kAnswer, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    m.set_field(kState, {0x02});
    m.ram(kAnswer, {0x00});
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(uint16_t(kTileMap + 0x45)), 0xF5);
    EXPECT_EQ(m.wram(1, kSown, 2), (V{0x01, 0x10}));
    EXPECT_EQ(m.byte(uint16_t(kTally + 12)), 0);
    EXPECT_EQ(m.byte(kItem34), 0x09);
    EXPECT_EQ(m.sounds(), V{0x5E});
}

// The sowing ends the spot with its block-list pair left behind; the record
// next taken into its block is not the spot, and an A press in front of it
// sets nothing there.
TEST(GrowthSpot, TheBlockTakenAfterTheSowingIsNotListed) {
    Spot m(12);
    m.ram(uint16_t(kTileMap + 0x45), {0xE0});
    m.ram(kItem34, {0x10});
    m.frame();
    EXPECT_EQ(m.wram(1, kBlockList, 2), (V{kPage, 0x71}));
    m.set_f(0x31, {0x01});
    m.frame();
    m.ram(kTextBoxOpen, {0x00});
    m.ram(kAnswer, {0x00});
    m.frame();
    ASSERT_TRUE(m.record_free());
    EXPECT_EQ(m.wram(1, kBlockList, 2), (V{kPage, 0x71})) << "the sowing leaves its pair";
    m.ram(0xD240, {0x01});
    m.regs(0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.call(m.address("func_3ac6")).ok);
    EXPECT_EQ(m.hl(), uint16_t(kPage << 8 | 0x41));
    EXPECT_EQ(m.wram(1, kBlockList, 2), (V{0x00, 0x00}));
    // The character faces the new record, which holds a box.
    m.ram(0xCC46, {0x01});
    m.ram(0xD000, {0x01, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0x48, 0, 0x4E});
    m.ram(0xD026, {4, 4});
    m.set_field(kY, {0x48});
    m.set_field(kX, {0x58});
    m.set_field(kRadiusY, {6, 6});
    m.regs(0, 0, 0, 0xD0, 0, 0, 0);
    ASSERT_TRUE(m.call(m.address("func_1b23")).ok);
    EXPECT_FALSE(m.translated()->f_c);
    EXPECT_EQ(m.f(0x31), 0);
}

TEST(GrowthSpot, StrikeAndLeap) {
    Spot m(5);
    m.ram(0xD00B, {0x48});
    m.ram(0xD00D, {0x90});
    m.set_field(kState, {0x03});
    m.set_f(kCollisionResult, {0x80});
    m.frame();
    EXPECT_EQ(m.field(kState), 3);
    m.set_f(kCollisionResult, {0xFF});
    m.frame();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x80);
    EXPECT_EQ(m.byte(kCutscene), 0x80);
    EXPECT_EQ(m.field(kRadiusY), 6);
    EXPECT_EQ(m.f(kSpeedZ), 0xC0);
    EXPECT_EQ(m.f(kSpeedZ + 1), 0xFE);
    EXPECT_EQ(m.f(kSpeed), 0x28);
    EXPECT_EQ(m.f(kAngle), 8); // right
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    m.frame();
    EXPECT_EQ(m.field(kX), 0x59);
    EXPECT_EQ(m.field(kZ), 0xFE);
    EXPECT_EQ(m.f(kSpeedZ), 0xE0) << "gravity 0x20";
    EXPECT_EQ(m.f(kSpeedZ + 1), 0xFE);
    EXPECT_EQ(m.field(kState), 4);
    // The touch: hidden, and the text.
    m.ram(0xD00D, {0x59});
    m.ram(0xD00F, {0xFE});
    m.ram(0xD026, {0x04, 0x04});
    m.frame();
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
    EXPECT_EQ(m.text(), 0x3501);

    Spot d(5);
    d.set_field(kState, {0x04});
    d.ram(kPlayerDefeated, {0x40}); // any value; none in common with the entry B (0x0A) or L (0x97)
    d.ram(kFreezeFlags, {0x80});
    d.frame();
    EXPECT_TRUE(d.record_free());
    EXPECT_EQ(d.byte(kFreezeFlags), 0x80);
}

struct Draw {
    uint8_t spot;
    uint16_t points;
    uint8_t random, flags, reward, flags_after;
};

// The reward by the spot's block, the points' row and the random byte;
// the item given, the points taken, where it shows and its text.
TEST(GrowthSpot, RewardDraw) {
    static const uint8_t items[10][2] = {{0x2B, 0x01}, {0x2D, 0x50}, {0x2D, 0x51}, {0x2D, 0x52}, {0x2D, 0x53},
                                         {0x2D, 0x54}, {0x2F, 0x01}, {0x28, 0x0D}, {0x29, 0x18}, {0x29, 0x14}};
    static const uint8_t texts[10] = {0x03, 0x04, 0x04, 0x04, 0x04, 0x04, 0x05, 0x06, 0x08, 0x07};
    // What each reward's grant does itself: the sounds it queues (its item
    // table entry's; health at its cap of 0 gives the full bar's 0x57 first)
    // and the reward points it adds (item 0x2B 100, item 0x29 its parameter).
    static const V grant_sounds[10] = {{0x4C}, {0x5E}, {0x5E}, {0x5E}, {0x5E}, {0x5E}, {0x00}, {0x00},
                                       {0x57, 0x00}, {0x57, 0x00}};
    static const uint16_t grant_points[10] = {100, 0, 0, 0, 0, 0, 0, 0, 0x18, 0x14};
    const std::vector<Draw> cases = {
        // Block B, random 145: rows 0-4 give 2, 3, 6, 7, 8.
        {8, 0x12C, 145, 1, 2, 1}, {8, 0x12B, 145, 1, 3, 1}, {8, 0x0C8, 145, 1, 3, 1}, {8, 0x0C7, 145, 1, 6, 1},
        {8, 0x078, 145, 1, 6, 1}, {8, 0x077, 145, 1, 7, 1}, {0, 0x028, 145, 1, 7, 1}, {0, 0x027, 145, 1, 8, 1},
        {0, 0x1FF, 145, 1, 2, 1}, {0, 0x200, 145, 1, 2, 1}, {0, 0xFFFF, 145, 1, 2, 1}, {0, 0x000, 145, 1, 8, 1},
        {0, 0x2FF, 145, 1, 2, 1}, // a high byte of 2 or more is row 0 whatever the low byte
        // Blocks A (spots 1 and 2 alike), C, D, E.
        {1, 0x12C, 192, 1, 5, 1}, {2, 0x12C, 192, 1, 5, 1}, {2, 0x12C, 191, 1, 2, 1}, {4, 0, 0, 1, 2, 1},
        {4, 0, 255, 1, 9, 1}, {3, 100, 100, 1, 7, 1}, {7, 150, 63, 1, 4, 1}, {7, 150, 64, 1, 6, 1},
        // Reward 0 once; the first reward of all is 4.
        {1, 0x12C, 89, 1, 0, 3}, {1, 0x12C, 0, 3, 1, 3}, {11, 0x12C, 0, 0, 4, 1}, {11, 0x10, 0, 2, 4, 3},
    };
    for (const Draw& c : cases) {
        SCOPED_TRACE(testing::Message() << "spot " << int(c.spot) << " points " << c.points << " random "
                                        << int(c.random) << " flags " << int(c.flags));
        Spot m(c.spot);
        m.set_field(kParam, {c.spot, 0x05});
        m.ram(kRewardFlags, {c.flags});
        m.ram(kPoints, {uint8_t(c.points), uint8_t(c.points >> 8)});
        m.ram(0xD00B, {0x50});
        m.ram(0xD00D, {0x66});
        m.ram(0xD00F, {0xFD});
        m.next_random(c.random);
        put_marked_row(m, 0xB6);
        m.frame();
        uint8_t reward = c.reward;
        EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields) << "the reward's graphics";
        EXPECT_EQ(m.field(kSubId), reward);
        EXPECT_EQ(m.byte(kRewardFlags), c.flags_after);
        uint16_t left = !(c.flags & 1) ? c.points : uint16_t(c.points < 200 ? 0 : c.points - 200);
        left = uint16_t(left + grant_points[reward]);
        EXPECT_EQ(m.wram(1, kPoints, 2), (V{uint8_t(left), uint8_t(left >> 8)}));
        ASSERT_EQ(m.calls_of("func_3f_44c8").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3f_44c8")[0].b, items[reward][0]);
        EXPECT_EQ(m.calls_of("func_3f_44c8")[0].c, items[reward][1]);
        EXPECT_EQ(m.wram(1, kStateRequest, 2), (V{0x04, 0x01}));
        EXPECT_EQ(m.field(kY), 0x43);
        EXPECT_EQ(m.field(kX), 0x66);
        EXPECT_EQ(m.field(kZ), 0xFD);
        EXPECT_EQ(m.field(kState), 6);
        EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x80);
        V sounds = grant_sounds[reward];
        if (reward != 0) sounds.push_back(0x4C);
        EXPECT_EQ(m.sound_calls(), sounds);
        EXPECT_EQ(m.text(), 0x3500 | texts[reward]);
    }
}

// The weights of every block and points row, byte for byte, as the draw
// hands them to the weighted choice.
TEST(GrowthSpot, RewardWeightsOfEveryRow) {
    struct Block {
        uint8_t spot;
        uint8_t rows[5][10];
    } blocks[] = {
        {1, {{90, 64, 38, 0, 0, 26, 13, 13, 12, 0}, {64, 38, 38, 0, 0, 0, 64, 38, 14, 0},
             {38, 51, 51, 0, 0, 0, 64, 38, 14, 0}, {26, 38, 38, 0, 0, 0, 64, 52, 38, 0},
             {12, 26, 26, 0, 0, 0, 77, 51, 51, 13}}},
        {0, {{26, 38, 90, 51, 0, 0, 25, 13, 13, 0}, {13, 26, 51, 64, 0, 0, 38, 51, 13, 0},
             {8, 18, 51, 51, 0, 0, 38, 51, 26, 13}, {5, 13, 26, 59, 0, 0, 38, 51, 38, 26},
             {3, 8, 15, 25, 0, 0, 26, 64, 77, 38}}},
        {4, {{0, 0, 38, 77, 102, 0, 13, 13, 13, 0}, {0, 0, 26, 50, 77, 0, 51, 26, 26, 0},
             {0, 0, 13, 26, 38, 0, 64, 51, 51, 13}, {0, 0, 8, 18, 26, 0, 64, 51, 51, 38},
             {0, 0, 3, 13, 13, 0, 26, 75, 75, 51}}},
        {3, {{0, 0, 0, 90, 90, 0, 26, 26, 12, 12}, {0, 0, 0, 51, 51, 0, 51, 51, 26, 26},
             {0, 0, 0, 38, 38, 0, 38, 51, 52, 39}, {0, 0, 0, 26, 26, 0, 26, 77, 50, 51},
             {0, 0, 0, 13, 13, 0, 26, 64, 64, 76}}},
        {7, {{0, 0, 0, 64, 52, 0, 38, 38, 38, 26}, {0, 0, 0, 38, 38, 0, 38, 51, 52, 39},
             {0, 0, 0, 26, 38, 0, 38, 51, 52, 51}, {0, 0, 0, 18, 26, 0, 33, 51, 64, 64},
             {0, 0, 0, 13, 13, 0, 13, 64, 76, 77}}},
    };
    const uint16_t row_points[5] = {0x12C, 0xC8, 0x78, 0x28, 0x00};
    Spot m(0);
    m.watch("func_0440");
    for (const Block& b : blocks)
        for (int row = 0; row < 5; row++) {
            SCOPED_TRACE(testing::Message() << "spot " << int(b.spot) << " row " << row);
            m.set_field(kParam, {b.spot});
            m.ram(kRewardFlags, {0x01});
            m.ram(kPoints, {uint8_t(row_points[row]), uint8_t(row_points[row] >> 8)});
            m.sp(kStack);
            m.map_game_bank(0x0A);
            m.regs(0, 0, 0, kPage, 0, 0, 0);
            ASSERT_TRUE(m.call(m.address("growth_draw")).ok);
            ASSERT_EQ(m.calls_of("func_0440").size(), 1u);
            const uint16_t at = m.calls_of("func_0440")[0].hl();
            m.map_game_bank(0x0A);
            EXPECT_EQ(m.bytes(at, 10), V(b.rows[row], b.rows[row] + 10));
        }
}

// Reward 6 fills health when item 0x2F is owned already; whatever the
// maximum, reward 0's flag is left alone.
TEST(GrowthSpot, RewardSixFillsHealthWhenOwned) {
    struct Case {
        bool owned;
        uint8_t max;
    };
    for (const Case& k : {Case{false, 0x0C}, Case{true, 0x0C}, Case{true, 0x00}}) {
        SCOPED_TRACE(testing::Message() << "owned " << k.owned << " max " << int(k.max));
        Spot m(7);
        m.set_field(kParam, {7, 0x05});
        m.ram(kRewardFlags, {0x01});
        m.ram(kPoints, {0x2C, 0x01}); // 300: row 0, 100 left
        m.ram(kHealth, {0x03, k.max});
        if (k.owned) gbx::own_item(m, 0x2F);
        m.next_random(120);
        m.frame();
        EXPECT_EQ(m.field(kSubId), 6);
        EXPECT_EQ(m.byte(kHealth), k.owned ? k.max : 0x03);
        EXPECT_EQ(m.wram(1, kPoints, 2), (V{100, 0x00}));
        EXPECT_EQ(m.byte(kRewardFlags), 0x01) << "reward 0's flag untouched";
        EXPECT_EQ(m.translated()->ram_bank, 0);
    }
}

// The status bar first; then the ground's graphics, the spot's cells
// open and palette 4, and nine steps of tiles, the end 79 frames later.
TEST(GrowthSpot, StatusWaitThenClearing) {
    static const uint8_t steps[10][16] = {
        {},
        {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F},
        {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F},
        {0x20, 0x21, 0x20, 0x21, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x20, 0x2C, 0x2D, 0x2E},
        {0x20, 0x21, 0x20, 0x21, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x22, 0x2C, 0x2D, 0x23},
        {0x20, 0x21, 0x20, 0x21, 0x22, 0x24, 0x25, 0x23, 0x20, 0x26, 0x27, 0x21, 0x22, 0x28, 0x29, 0x23},
        {0x20, 0x21, 0x20, 0x21, 0x22, 0x23, 0x22, 0x23, 0x20, 0x24, 0x25, 0x21, 0x22, 0x26, 0x27, 0x23},
        {0x20, 0x21, 0x20, 0x21, 0x22, 0x23, 0x22, 0x23, 0x20, 0x24, 0x25, 0x21, 0x22, 0x26, 0x27, 0x23},
        {0x20, 0x21, 0x20, 0x21, 0x22, 0x23, 0x22, 0x23, 0x20, 0x21, 0x20, 0x21, 0x22, 0x24, 0x25, 0x23},
        {0x20, 0x21, 0x20, 0x21, 0x22, 0x23, 0x22, 0x23, 0x20, 0x21, 0x20, 0x21, 0x22, 0x23, 0x22, 0x23},
    };
    struct Ground {
        uint8_t spot, slot;
        V groups;
    };
    for (const Ground& g : {Ground{1, 4, {0x3D}}, Ground{4, 6, {0x3D, 0x3F}}, Ground{13, 5, {0x3D, 0x3E}}}) {
        SCOPED_TRACE(testing::Message() << "spot " << int(g.spot));
        Spot m(g.spot);
        m.watch("func_0602");
        m.watch("func_05b6");
        m.sown(g.spot, 0x30);
        m.set_field(kSubId, {0x03}); // the reward, apart from the spot
        m.set_field(kParam, {g.spot, 0x06});
        m.set_field(kY, {0x40});
        m.set_field(kX, {0x60});
        m.set_f(kLocal37, {0x48, 0x58});
        m.set_field(kDrawFlags, {0x80});
        m.ram(kFreezeFlags, {0x80});
        m.ram(kCutscene, {0x80});
        m.ram(kMoney, {0x12, 0x34});
        m.ram(kHealth, {0x05});
        m.ram(kHudMoney, {0x12, 0x33});
        m.ram(kHudHealth, {0x05});
        m.ram(0xCE34, {1, 1, 1, 1});
        m.ram(0xCE44, {1, 1, 1, 1});
        for (int r = 0; r < 4; r++) m.put_wram(3, uint16_t(0xDCCA + 0x20 * r), {0xA9, 0x2B, 0x07, 0xF0, 0x88});
        m.put_wram(3, 0xDD4A, {0xA9, 0x2B, 0x07, 0xF0}); // the row below the square
        m.put_wram(3, 0xD94A, {0x11, 0x12, 0x13, 0x14});
        for (int r = 0; r < 4; r++) m.put_wram(3, uint16_t(0xD8CE + 0x20 * r), {0x99});
        m.write(0xFF70, {0x01}); // as play keeps it
        const uint8_t svbk = m.read(0xFF70);
        m.ram(kHudMoney, {0x11, 0x34}); // the first byte differs
        m.frame();
        EXPECT_EQ(m.field(kState), 6);
        m.ram(kHudMoney, {0x12, 0x33});
        m.frame();
        EXPECT_EQ(m.field(kState), 6);
        m.ram(kHudMoney, {0x12, 0x34});
        m.ram(kHudHealth, {0x04});
        m.frame();
        EXPECT_EQ(m.field(kState), 6);
        m.ram(kHudHealth, {0x05});
        m.frame();
        EXPECT_EQ(m.field(kState), 7);
        EXPECT_EQ(m.field(kCounter), 7);
        EXPECT_EQ(m.sounds(), V{0x91});
        EXPECT_EQ(m.byte(kSpecialSlot), g.slot);
        V loaded;
        for (const gbx::Call& c : m.calls_of("func_0602")) loaded.push_back(c.a);
        EXPECT_EQ(loaded, g.groups);
        EXPECT_EQ(m.field(kY), 0x48);
        EXPECT_EQ(m.field(kX), 0x58);
        EXPECT_EQ(m.field(kDrawFlags), 0x00);
        EXPECT_EQ(m.wram(1, 0xCE34, 4), (V{1, 0, 0, 1}));
        EXPECT_EQ(m.wram(1, 0xCE44, 4), (V{1, 0, 0, 1}));
        EXPECT_EQ(m.f(0x3A), 0xCA);
        EXPECT_EQ(m.f(0x3B), 0xD8);
        for (int r = 0; r < 4; r++)
            EXPECT_EQ(m.wram(3, uint16_t(0xDCCA + 0x20 * r), 5), (V{0xA4, 0x24, 0x04, 0xF4, 0x88})) << "row " << r;
        EXPECT_EQ(m.wram(3, 0xDD4A, 4), (V{0xA9, 0x2B, 0x07, 0xF0})) << "four rows only";
        EXPECT_EQ(m.wram_bank(), 1);
        EXPECT_EQ(m.read(0xFF70), svbk);
        for (int step = 1; step <= 9; step++) {
            m.frames(step == 1 ? 6 : 7);
            EXPECT_EQ(m.field(kCounter2), step - 1);
            m.frame();
            ASSERT_EQ(m.field(kCounter2), step);
            for (int r = 0; r < 4; r++)
                EXPECT_EQ(m.wram(3, uint16_t(0xD8CA + 0x20 * r), 4), V(steps[step] + 4 * r, steps[step] + 4 * r + 4))
                    << "step " << step << " row " << r;
            EXPECT_EQ(m.read(0xFF70), svbk);
            V copied;
            for (const gbx::Call& c : m.calls_of("func_05b6")) copied.push_back(c.a);
            EXPECT_EQ(copied, (V{0x29, uint8_t(0x1F + step), 0x10})) << "step " << step;
        }
        EXPECT_EQ(m.wram(3, 0xD94A, 4), (V{0x11, 0x12, 0x13, 0x14})) << "four rows of tiles only";
        for (int r = 0; r < 4; r++) EXPECT_EQ(m.wram(3, uint16_t(0xD8CE + 0x20 * r), 1), V{0x99});
        m.frames(7);
        EXPECT_EQ(m.field(kState), 7);
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.byte(kFreezeFlags), 0);
        EXPECT_EQ(m.byte(kCutscene), 0);
        EXPECT_EQ(m.wram(1, kSown, 2), (V{0x00, 0x00}));
    }
}

} // namespace

namespace {

// The spots' block offsets and ground groups, as listed for all 16 spots.
TEST(GrowthSpot, SpotTables) {
    Spot m(0);
    m.map_game_bank(0x0A);
    EXPECT_EQ(m.bytes(0x4991, 16), (V{0x42, 0x0F, 0x0E, 0xA3, 0x70, 0xA1, 0x6E, 0xD1, 0x3A, 0x6B, 0xCE, 0x9B, 0x68,
                                      0x67, 0x98, 0xC9}));
    V ground(16, 0x3D);
    ground[4] = 0x3F;
    ground[13] = 0x3E;
    EXPECT_EQ(m.bytes(0x4B14, 16), ground);
}

} // namespace

namespace {

// A spot low in the room: its cell's tiles lie in 0xDA00-0xDBFF, and the
// work RAM bank the status and the clearing found is what they leave.
TEST(GrowthSpot, LowSpotKeepsTheWorkRamBank) {
    Spot m(2);
    m.sown(2, 0x30);
    m.set_field(kParam, {2, 0x06});
    m.set_f(kLocal37, {0x98, 0x58});
    m.ram(kMoney, {0x12, 0x34});
    m.ram(kHealth, {0x05});
    m.ram(kHudMoney, {0x12, 0x34});
    m.ram(kHudHealth, {0x05});
    m.write(0xFF70, {0x01});
    m.frame();
    ASSERT_EQ(m.field(kState), 7);
    EXPECT_EQ(m.f(0x3B), 0xDA);
    EXPECT_EQ(m.wram_bank(), 1);
    m.frames(8);
    EXPECT_EQ(m.field(kCounter2), 1);
    EXPECT_EQ(m.wram_bank(), 1);
}

} // namespace
