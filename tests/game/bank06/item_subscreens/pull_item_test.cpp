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
        EXPECT_EQ(m.t()->ram_bank, 0) << "no stray write into the mapper";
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
    EXPECT_EQ(m.t()->ram_bank, 0) << "no stray write into the mapper";
}

// The first run leaves the record's local_37 at 0xFF and links it to D600,
// and turns the character by the d-pad.
TEST(PullItem, FirstRun) {
    Machine m;
    m.watch("func_2aab");
    m.ram(0xD236, {0x5A, 0x5A, 0x5A});
    m.ram(0xD218, {0x5A, 0x5A});
    m.frame();
    EXPECT_EQ(m.ram_bytes(0xD236, 3), (Bytes{0x5A, 0xFF, 0x5A}));
    EXPECT_EQ(m.ram_bytes(0xD218, 2), (Bytes{0x00, 0xD6}));
    EXPECT_EQ(m.calls_of("func_2aab").size(), 1u);
}

// Held on, the pull goes on run after run; any bit of a ground effect ends
// it, with a flip only from state 1.
TEST(PullItem, GoesOnUntilAGroundEffect) {
    for (int run = 0; run < 3; run++) {
        SCOPED_TRACE(run);
        Machine m;
        m.ram(kLevel08, {0x01});
        m.ram(uint16_t(kTiles + 0x35), {0x3F});
        if (run == 2) m.ram(0xCC78, {0x04});
        m.frame();
        if (run == 2) {
            EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
            EXPECT_EQ(m.byte(kLevel08), 0x01);
            EXPECT_EQ(m.byte(0xD600), 0x00);
            continue;
        }
        m.ram(kRefresh, {0x00});
        if (run == 1) m.ram(0xCC78, {0x08});
        m.frame();
        if (run == 1) {
            EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
            EXPECT_EQ(m.byte(kLevel08), 0x00) << "the mode flips";
            EXPECT_EQ(m.byte(kRefresh), 0x01);
            continue;
        }
        EXPECT_EQ(m.field(0xD2, is::kState), 1);
        EXPECT_EQ(m.byte(kPull), 0x43);
        EXPECT_EQ(m.sounds(), Bytes{0xAF});
        EXPECT_EQ(m.calls_of("func_22d9").size(), 1u);
        EXPECT_EQ(m.byte(kLevel08), 0x01);
    }
}

// Straight up and straight down from the cell's centre column: toward is the
// angle to the target, away its opposite.
TEST(PullItem, ExactAngles) {
    const struct {
        uint8_t direction, cell, level, angle;
    } cases[] = {{0, 0x35, 1, 0x00}, {0, 0x35, 0, 0x10}, {2, 0x75, 1, 0x10}, {2, 0x75, 0, 0x00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << int(c.level));
        Machine m;
        m.ram(0xD008, {c.direction, 0x04, 0x00, 0x58, 0x00, 0x58});
        m.ram(kLevel08, {c.level});
        m.ram(uint16_t(kTiles + c.cell), {0x3F});
        m.frame();
        ASSERT_EQ(m.calls_of("func_22d9").size(), 1u);
        EXPECT_EQ(m.calls_of("func_22d9")[0].c, c.angle);
        EXPECT_EQ(m.field(0xD2, is::Field(0x09)), c.angle);
    }
}

// The probe points at cell edges: line 1's x - 3 in the column left of x,
// line 2's y + 4 in the row below, and y + 4 carried past 0xFF.
TEST(PullItem, ProbeEdges) {
    const struct {
        uint8_t direction, y, x;
        std::vector<std::pair<uint8_t, uint8_t>> tiles;
        uint8_t by, bx;
    } cases[] = {
        {0, 0x58, 0x52, {{0x34, 0x3F}}, 0x38, 0x48},
        {1, 0x5C, 0x58, {{0x55, 0x00}, {0x66, 0x3F}}, 0x68, 0x68},
        {1, 0xFC, 0x5F, {{0xF5, 0x00}, {0x05, 0x3F}}, 0x08, 0x58},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << std::hex << " " << int(c.y) << " " << int(c.x));
        Machine m;
        m.ram(0xD008, {c.direction, 0x04, 0x00, c.y, 0x00, c.x});
        m.ram(uint16_t(kTiles + 0xB0), Bytes(0x50, 0x00));
        for (const auto& [cell, tile] : c.tiles) m.ram(uint16_t(kTiles + cell), {tile});
        m.frame();
        ASSERT_EQ(m.calls_of("func_1e6f").size(), 1u);
        EXPECT_EQ(m.calls_of("func_1e6f")[0].b, c.by);
        EXPECT_EQ(m.calls_of("func_1e6f")[0].c, c.bx);
    }
}

// A line holds neither the target nor a tile 0 of page CF (the room map
// and the bytes after it): it ends once round to its first cell, and the
// second line is tried. A target reached only round the page is found,
// one behind a tile 0 is not.
TEST(PullItem, LinesRoundThePage) {
    const struct {
        const char* what;
        uint8_t direction;
        int target;  // its cell, -1 = none
        uint8_t by, bx;
        int zero = -1;  // a tile 0 before it on the first line
    } cases[] = {
        {"up: neither", 0, -1, 0, 0},
        {"right: neither", 1, -1, 0, 0},
        {"up: the row below, through the bytes after the map", 0, 0x65, 0x68, 0x58},
        {"right: the cell behind, 255 cells on", 1, 0x54, 0x58, 0x48},
        {"up: a tile 0 on the way", 0, 0x25, 0, 0, 0x45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.ram(0xD008, {c.direction});
        m.ram(kTiles, Bytes(0x100, 0x01));
        if (c.target >= 0) m.ram(uint16_t(kTiles + c.target), {0x3F});
        if (c.zero >= 0) m.ram(uint16_t(kTiles + c.zero), {0x00});
        m.frame();
        const bool found = c.target >= 0 && c.zero < 0;
        EXPECT_EQ(m.byte(kPull), found ? 0x41 : 0x01);
        ASSERT_EQ(m.calls_of("func_1e6f").size(), found ? 1u : 0u);
        if (!found) continue;
        EXPECT_EQ(m.calls_of("func_1e6f")[0].b, c.by);
        EXPECT_EQ(m.calls_of("func_1e6f")[0].c, c.bx);
    }
}

// Only the first character pulls; a group without a target tile or the
// second character controlled looks at no cell, even in a room with no
// tile 0 to end a probe line.
TEST(PullItem, WhoPulls) {
    for (int how = 0; how < 4; how++) {
        SCOPED_TRACE(how);
        Machine m;
        m.ram(kTiles, Bytes(0x100, 0x01));
        m.ram(uint16_t(kTiles + 0x35), {0x3F});
        m.ram(is::kControlled, {uint8_t(how == 1 ? 0xD1 : 0xD0)});
        if (how == 2) m.ram(kMapGroup, {0});
        if (how == 3) m.ram(kMapGroup, {2});
        m.watch("func_1435");
        m.frame();
        EXPECT_EQ(m.calls_of("func_1435").empty(), how != 0) << "a cell looked at";
        EXPECT_EQ(m.calls_of("func_22d9").size(), how == 0 ? 1u : 0u);
        EXPECT_EQ(m.byte(kPull), how == 0 ? 0x41 : 0x01);
    }
}

// The probe lines by direction and the target tile by map group, whole.
TEST(PullItem, Tables) {
    const Bytes want = {0xF0, 0x00, 0xFD, 0x00, 0x02, 0x01, 0x00, 0x00, 0x04, 0x00, 0x10, 0x00, 0xFD, 0x00,
                        0x02, 0xFF, 0x00, 0x00, 0x04, 0x00, 0x00, 0xE3, 0x00, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F};
    Machine m;
    Bytes got;
    for (size_t i = 0; i < want.size(); i++) got.push_back(m.rom(0x06, uint16_t(0x52A6 + i)));
    EXPECT_EQ(got, want);
}

} // namespace
