// Item-use id 0x08: the target search along the facing, the pull toward it
// or the push away, and the ends that flip the mode or keep it.
#include "item_subscreens.h"

namespace {

using is::Bytes;

constexpr uint16_t kLevel08 = 0xC6B2, kPull = 0xCC79, kMapGroup = 0xCC49, kTiles = 0xCF00, kRefresh = 0xCBEA;

class Machine : public is::Machine {
public:
    Machine() {
        // The handler's state dispatch has no translation.
        allow_fallback(0x06, 0x51CD, 0x51D6);
        Bytes words;
        for (int i = 0; i < 0x38; i++) words.insert(words.end(), {0x00, 0x70});
        put_rom(0x06, 0x5A21, words);
        put_rom(0x06, 0x7000, {0x08, 0x30, 0x06});
        ram(0xD000, {0x01, 0x00});
        ram(0xD008, {0x00, 0x04, 0x00, 0x58, 0x00, 0x5E});
        ram(kTiles, Bytes(0xB0, 0x01));
        ram(kMapGroup, {3});
        ram(0xCC47, {0xFF});
        ram(0xD200, {0x61, 0x08, 0, 0x02, 0});
        ram(is::kInputHeld, {0x02});
        watch("func_22d9");
        watch("func_1e6f");
    }
    void frame() { run("func_06_51cd"); }
};

TEST(PullItem, TowardAndAway) {
    struct Case {
        uint8_t level, direction;
        std::vector<std::pair<uint8_t, uint8_t>> tiles;  // cell, tile
        bool target;
        uint8_t y, x;  // the target cell's centre
    } cases[] = {
        {1, 0, {{0x35, 0x3F}}, true, 0x38, 0x58},                 // up, line 1 (column 5)
        {0, 0, {{0x35, 0x3F}}, true, 0x38, 0x58},
        {1, 0, {{0x45, 0x00}, {0x26, 0x3F}}, true, 0x28, 0x68},   // a tile 0 first: line 2 (column 6)
        {1, 0, {{0x45, 0x00}, {0x46, 0x00}}, false, 0, 0},
        {1, 1, {{0x5A, 0x3F}}, true, 0x58, 0xA8},                 // right along the row
        {1, 3, {{0x51, 0x3F}}, true, 0x58, 0x18},
    };
    for (const Case& c : cases)
    for (uint8_t group : {3, 6}) {
        SCOPED_TRACE(testing::Message() << int(c.level) << " " << int(c.direction) << " " << c.tiles.size() << " "
                                        << int(group));
        Machine m;
        m.ram(kMapGroup, {group});
        m.ram(kLevel08, {c.level});
        m.ram(0xD008, {c.direction});
        for (const auto& [cell, tile] : c.tiles) m.ram(uint16_t(kTiles + cell), {tile});
        m.frame();
        EXPECT_EQ(m.field(0xD2, is::kState), 1);
        EXPECT_EQ(m.ram_bytes(0xD600, 3), (Bytes{0x01, 0x08, 0x00}));
        EXPECT_EQ(m.sounds(), Bytes{0xAF});
        EXPECT_EQ(m.byte(is::kPoseOwners) & 0x01, 0x01);
        EXPECT_EQ(m.byte(kRefresh) & 0x02, 0x02);
        const uint8_t mode = uint8_t(c.level << 1 | 1);
        EXPECT_EQ(m.byte(kPull), c.target ? uint8_t(mode | 0x40) : mode);
        ASSERT_EQ(m.calls_of("func_22d9").size(), c.target ? 1u : 0u);
        if (!c.target) continue;
        const gbx::Call& angle = m.calls_of("func_1e6f")[0];
        EXPECT_EQ(angle.b, c.y);
        EXPECT_EQ(angle.c, c.x);
        EXPECT_EQ(angle.high(0xFF8F), 0x58);
        EXPECT_EQ(angle.high(0xFF8E), 0x5E);
        const gbx::Call& push = m.calls_of("func_22d9")[0];
        const uint8_t toward = uint8_t(push.c ^ (c.level & 1 ? 0x00 : 0x10));
        EXPECT_EQ(push.b, 0x3C);
        EXPECT_EQ(m.field(0xD2, is::Field(0x09)), push.c);
        EXPECT_EQ(m.byte(0xD009), 0xFF);
        EXPECT_LT(toward, 0x20);
    }
}

TEST(PullItem, NoTargetInTheGroup) {
    for (uint8_t group : {0, 2}) {
        Machine m;
        m.ram(kMapGroup, {group});
        m.ram(uint16_t(kTiles + 0x35), {0x3F});
        m.frame();
        EXPECT_EQ(m.calls_of("func_22d9").size(), 0u);
        EXPECT_EQ(m.sounds(), Bytes{0xAF}) << "it acts all the same";
        EXPECT_EQ(m.byte(kPull), 0x01);
    }
}

TEST(PullItem, Ends) {
    struct Case {
        int how;  // 0 released, 1 airborne, 2 ground effect, 3 face up
        bool flips;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Machine m;
        m.ram(kLevel08, {0x02});
        m.frame();
        m.ram(kRefresh, {0x00});
        if (c.how == 0) m.ram(is::kInputHeld, {0x01});
        if (c.how == 1) m.ram(0xCC77, {0x80});
        if (c.how == 2) m.ram(0xCC78, {0x01});
        if (c.how == 3) m.ram(is::kFaceUp, {0xFF});
        m.frame();
        EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
        EXPECT_EQ(m.byte(kPull), 0x00);
        EXPECT_EQ(m.byte(kLevel08), c.flips ? 0x03 : 0x02);
        EXPECT_EQ(m.byte(kRefresh), c.flips ? 0x01 : 0x00);
    }
    // A ground effect in the first run ends it without a flip or a record.
    Machine m;
    m.ram(0xCC78, {0x01});
    m.ram(kPull, {0x41});
    m.frame();
    EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
    EXPECT_EQ(m.byte(kPull), 0x00);
    EXPECT_EQ(m.byte(kLevel08), 0x00);
    EXPECT_EQ(m.byte(0xD600), 0x00);
}

} // namespace
