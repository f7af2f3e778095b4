// Id 0x7C: the push block that slides when pushed and answers a landing.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kDirection = 0x08, kAngle = 0x09, kLocal30 = 0x30, kLocal31 = 0x31, kAnimParam = 0x21;

// A block at rest on cell 0x44 (y 0x40, x 0x40) that took tile 0x2A, and
// the player at (y, x, z) standing still with a direction held.
void block(Machine& m, uint8_t y, uint8_t x, uint8_t z) {
    m.set_field(kEnabled, {0x01, 0x7C, 0x00, 0x00, 0x02, 0x00, 0x1E});
    m.set_field(kY, {0x40, 0x00, 0x40});
    m.set_field(kSpeed, {0x14});
    m.set_field(Field(0x26), {0x07, 0x07});
    m.set_field(Field(kLocal31), {0x2A});
    m.ram(0xCF44, {0x07});
    m.ram(0xCE44, {0x14});
    m.ram(0xD00B, {y, 0x00, x, 0x00, z});
    m.ram(0xD026, {0x06, 0x06});
    m.ram(0xCC47, {0x08});
    m.ram(0xCC45, {0x00});
    m.ram(0xCD00, {0x01});
}

// The cell is taken once the room is in play.
TEST(PushBlock, TakesItsCell) {
    Machine m;
    m.set_field(kId, {0x7C, 0x00});
    m.set_field(kY, {0x48, 0x00, 0x68});
    m.ram(0xCF46, {0x33});
    m.watch("func_15e9");
    m.frame("func_09_75fa");
    EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x26), 2), (std::vector<uint8_t>{7, 7}));
    EXPECT_EQ(m.field(kState), 0x01);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(Field(0x1A)), 0x82);
    m.ram(0xCD00, {0x08});
    m.frame("func_09_75fa");
    EXPECT_EQ(m.field(kState), 0x01);
    EXPECT_EQ(m.byte(0xCF46), 0x33);
    m.ram(0xCD00, {0x01});
    m.frame("func_09_75fa");
    EXPECT_EQ(m.field(kState), 0x02);
    EXPECT_EQ(m.field(Field(kLocal31)), 0x33);
    EXPECT_EQ(m.byte(0xCF46), 0x07);
    EXPECT_EQ(m.byte(0xCE46), 0x14);
    EXPECT_EQ(m.field(Field(0x1A)) & 0xC0, 0x80);
}

// Thirty frames of pushing from the left slide it one cell right in 32
// frames; the old cell gets its tile back, the new one is taken.
TEST(PushBlock, SlidesWhenPushed) {
    Machine m;
    block(m, 0x40, 0x35, 0x00);
    m.ram(0xCF45, {0x11});
    for (int frame = 1; frame < 30; frame++) {
        m.frame("func_09_75fa");
        ASSERT_EQ(m.field(kState), 0x02) << frame;
        EXPECT_EQ(m.byte(0xCC81), 0x01);
    }
    uint8_t before = m.hram(0xFFB3);
    m.frame("func_09_75fa");
    EXPECT_EQ(m.field(kState), 0x03);
    EXPECT_EQ(m.field(Field(kDirection)), 0x02);
    EXPECT_EQ(m.field(Field(kAngle)), 0x08);
    EXPECT_EQ(m.field(kCounter), 0x20);
    EXPECT_EQ(m.sounds_since(before), (std::vector<uint8_t>{0x71}));
    EXPECT_EQ(m.byte(0xCF44), 0x2A);
    EXPECT_EQ(m.byte(0xCE44), 0x00);
    m.ram(0xD00B, {0x40, 0x00, 0x4C}); // in its way: pushed out while it slides
    m.frame("func_09_75fa");
    EXPECT_EQ(m.byte(0xD00D), 0x4D);
    m.ram(0xD00B, {0x10, 0x00, 0x10});
    for (int frame = 2; frame <= 32; frame++) {
        m.frame("func_09_75fa");
        ASSERT_EQ(m.field(kState), frame < 32 ? 3 : 2) << frame;
    }
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(Field(kLocal31)), 0x11);
    EXPECT_EQ(m.byte(0xCF45), 0x07);
    EXPECT_EQ(m.byte(0xCE45), 0x14);
}

// Against a blocked cell the count runs out and wraps: the next try is
// 256 frames later; letting go resets it to 30.
TEST(PushBlock, BlockedPushWraps) {
    Machine m;
    block(m, 0x35, 0x40, 0x00); // above: pushes it down
    m.ram(0xCE54, {0x01});
    for (int frame = 0; frame < 30; frame++) m.frame("func_09_75fa");
    EXPECT_EQ(m.field(kState), 0x02);
    EXPECT_EQ(m.field(kCounter), 0x00);
    EXPECT_EQ(m.field(Field(kDirection)), 0x04);
    m.frame("func_09_75fa");
    EXPECT_EQ(m.field(kCounter), 0xFF);
    m.ram(0xCE54, {0x00});
    for (int frame = 0; frame < 254; frame++) m.frame("func_09_75fa");
    EXPECT_EQ(m.field(kState), 0x02);
    m.frame("func_09_75fa");
    EXPECT_EQ(m.field(kState), 0x03);

    Machine r;
    block(r, 0x35, 0x40, 0x00);
    for (int frame = 0; frame < 10; frame++) r.frame("func_09_75fa");
    r.ram(0xCC47, {0xFF}); // nothing held
    r.frame("func_09_75fa");
    EXPECT_EQ(r.field(kCounter), 0x1E);
}

// Out of contact the count is reset and nothing else happens, also while a
// direction in line is held.
TEST(PushBlock, OutOfContact) {
    Machine m;
    block(m, 0x40, 0x20, 0x00);
    m.set_field(kCounter, {0x05});
    m.ram(0xCC81, {0x00});
    std::vector<uint8_t> before_record = m.wram(1, kRecord, 0x40);
    uint8_t before = m.hram(0xFFB3);
    m.frame("func_09_75fa");
    before_record[kCounter] = 0x1E;
    before_record[0x1A] = m.field(Field(0x1A));
    EXPECT_EQ(m.wram(1, kRecord, 0x40), before_record);
    EXPECT_EQ(m.byte(0xCC81), 0x00);
    EXPECT_TRUE(m.sounds_since(before).empty());
}

// A landing inside the box: sound 0x53 and animation 0; after a low jump
// also the request to stand on it. Outside the box nothing happens.
TEST(PushBlock, Landing) {
    struct Case {
        const char* what;
        std::vector<uint8_t> heights;
        uint8_t x;
        bool lands, asks;
    } cases[] = {
        {"low jump", {0xF0, 0xF6, 0xFB, 0xFE}, 0x40, true, true},
        {"low jump, landing at 4 pixels", {0xF0, 0xFC}, 0x40, true, true},
        {"24 pixels high", {0xE8, 0xF0, 0xFD}, 0x40, true, true},
        {"25 pixels high", {0xE7, 0xF0, 0xFD}, 0x40, true, false},
        {"high jump", {0xE0, 0xF0, 0xFD}, 0x40, true, false},
        {"high jump from 0x98", {0x98, 0xF0, 0xFD}, 0x40, true, false},
        {"beside the box", {0xF0, 0xFE}, 0x4A, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        block(m, 0x40, k.x, 0x00);
        uint8_t before = m.hram(0xFFB3);
        m.watch("func_25cb");
        m.watch("func_008a");
        for (size_t i = 0; i < k.heights.size(); i++) {
            m.ram(0xD00F, {k.heights[i]});
            m.frame("func_09_75fa");
            EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x26), 2), (std::vector<uint8_t>{10, 10}));
            bool last = i + 1 == k.heights.size();
            EXPECT_EQ(m.field(kState), last && k.lands ? 4 : 2) << i; // only the last height lands
            if (last && k.lands) {
                ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
                EXPECT_EQ(m.calls_of("func_25cb")[0].a, 0x00);
            }
        }
        EXPECT_EQ(m.field(kState), k.lands ? 4 : 2);
        EXPECT_EQ(m.sounds_since(before), k.lands ? std::vector<uint8_t>{0x53} : std::vector<uint8_t>{});
        // The request is the far call into 15:5EFB.
        const auto far = m.calls_of("func_008a");
        ASSERT_EQ(far.size(), k.asks ? 1u : 0u);
        if (k.asks) {
            EXPECT_EQ(far[0].e, 0x15);
            EXPECT_EQ(far[0].hl(), 0x5EFB);
        }
        EXPECT_EQ(m.byte(0xCC6A), k.asks ? 9 : 0);
        // Asked to stand on it: put at the block's place, in a room without
        // drop maps.
        EXPECT_EQ(m.byte(0xCC6B), k.asks ? 3 : 0);
        EXPECT_EQ(m.byte(0xD00F), k.asks ? 0x00 : k.heights.back());
        m.ram(0xD00F, {0x00});
        m.set_field(kState, {0x02});
        m.frame("func_09_75fa");
        EXPECT_EQ(m.field(Field(kLocal30)), 0x00);
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x26), 2), (std::vector<uint8_t>{7, 7}));
    }
}

// The landing animation runs to its marked entry, then the block rests.
TEST(PushBlock, LandingAnimation) {
    Machine m;
    block(m, 0x10, 0x10, 0x00);
    m.set_field(kState, {0x04});
    m.put_rom(0x14, 0x7E00, {0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x02, 0x00, 0xFF});
    m.set_field(Field(0x22), {0x00, 0x7E});
    m.set_field(Field(0x20), {0x01});
    for (int frame = 0; frame < 3; frame++) {
        m.set_field(Field(0x1A), {0x00});
        m.frame("func_09_75fa");
        EXPECT_EQ(m.field(Field(0x1A)), 0x81); // shown every frame, in front of a player above it
        EXPECT_EQ(m.field(kState), frame < 2 ? 4 : 2);
    }
    EXPECT_EQ(m.field(Field(kAnimParam)), 0xFF);
}

} // namespace
