// Id 0x86: the five flickering objects placed by a scene's position sets.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kAnimPointer = 0x22, kAnimParam = 0x21, kDrawFlags = 0x1A;
const uint8_t kSets[5][5][2] = {
    {{0x79, 0x42}, {0x7B, 0x4E}, {0x7E, 0x5B}, {0x80, 0x70}, {0x81, 0x8A}},
    {{0x00, 0x38}, {0x6C, 0x20}, {0x48, 0x40}, {0x3C, 0x91}, {0x34, 0x64}},
    {{0x2C, 0x7E}, {0x1E, 0x9E}, {0x50, 0x6E}, {0x28, 0x24}, {0x60, 0x20}},
    {{0x1C, 0x18}, {0x44, 0x64}, {0x00, 0x5C}, {0x68, 0x70}, {0x74, 0x34}},
    {{0xE0, 0xE0}, {0x7B, 0x4E}, {0x7E, 0x58}, {0x80, 0x68}, {0x81, 0x80}},
};

// The random generator as the game steps it from FF94/95.
struct Random {
    uint8_t low, high;
    uint8_t next() {
        uint16_t t = uint16_t(3 * (high << 8 | low));
        high = uint8_t(t >> 8);
        low = uint8_t(high + low);
        return low;
    }
};

bool near(uint8_t value, uint8_t base) {
    int d = int8_t(uint8_t(value - base));
    return d >= -2 && d <= 1;
}

uint16_t anim_pointer(const Machine& m) {
    return uint16_t(m.field(Field(kAnimPointer)) | m.field(Field(kAnimPointer + 1)) << 8);
}

// Animations of id 0x86: every number plays the entries at 14:7EF8, whose
// second entry is the last of its page.
void animations(Machine& m) {
    m.put_rom(0x14, 0x5325 + 2 * 0x86, {0x00, 0x7E});
    std::vector<uint8_t> words;
    for (int i = 0; i < 16; i++) words.insert(words.end(), {0xF8, 0x7E});
    m.put_rom(0x14, 0x7E00, words);
    m.put_rom(0x14, 0x7EF8, std::vector<uint8_t>(24, 0x08));
    m.put_rom(0x14, 0x54F5 + 2 * 0x86, {0x80, 0x7E});
}

// Each object at its place of the set (within -2..+1), its animation
// started 1 + sub_id entries in, across the page for the later ones.
TEST(FlickerSet, SetUp) {
    uint16_t first = 0;
    for (uint8_t sub = 0; sub < 5; sub++) {
        for (uint8_t set = 0; set < 5; set++) {
            SCOPED_TRACE(int(sub) * 16 + set);
            Machine m;
            animations(m);
            m.watch("func_15e9");
            m.ram(0xCFD3, {uint8_t(set | 0x80)});
            m.set_field(kId, {0x86, sub});
            m.write(0xFF94, {uint8_t(0x11 * (sub + 1)), 0x5A});
            Random random{uint8_t(0x11 * (sub + 1)), 0x5A};
            uint8_t dy = random.next() & 3, dx = random.next() & 3;
            m.frame("func_09_7c57");
            EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
            EXPECT_EQ(anim_pointer(m), uint16_t(0x7EFB + 3 * sub));
            EXPECT_EQ(m.field(kY), uint8_t(kSets[set][sub][0] + dy - 2));
            EXPECT_EQ(m.field(kX), uint8_t(kSets[set][sub][1] + dx - 2));
            EXPECT_EQ(m.field(kState), 0x01);
            EXPECT_EQ(m.field(Field(kDrawFlags)), 0x81);
            EXPECT_TRUE(near(m.field(kY), kSets[set][sub][0])) << int(m.field(kY));
            EXPECT_TRUE(near(m.field(kX), kSets[set][sub][1])) << int(m.field(kX));
            if (sub == 0 && set == 0) first = anim_pointer(m);
            EXPECT_EQ(anim_pointer(m), uint16_t(first + 3 * sub));
        }
    }
}

// A new set moves it in the next frame, a changed bit 7 does not; a marked
// entry moves it too; 0xFF ends it. Even sub_ids show on odd frames.
TEST(FlickerSet, Running) {
    Machine m;
    m.set_field(kEnabled, {0x01, 0x86, 0x02, 0x03, 0x01});
    m.set_field(kY, {0x11, 0x00, 0x22});
    m.set_field(Field(0x20), {0x50});
    m.ram(0xCFD3, {0x83});
    m.ram(0xCC00, {0x01});
    m.frame("func_09_7c57");
    EXPECT_EQ(m.field(kY), 0x11);
    EXPECT_EQ(m.field(Field(kDrawFlags)) >> 7, 1);
    EXPECT_EQ(m.field(Field(0x20)), 0x4F);
    m.ram(0xCFD3, {0x04});
    m.ram(0xCC00, {0x02});
    m.set_field(Field(kAnimParam), {0xFF}); // a marked entry too: still one move
    m.write(0xFF94, {0x21, 0x43});
    m.frame("func_09_7c57");
    Random random{0x21, 0x43};
    random.next();
    random.next();
    EXPECT_EQ(m.hram(0xFF94), random.low);
    EXPECT_EQ(m.hram(0xFF95), random.high);
    EXPECT_EQ(m.field(Field(0x20)), 0x4E); // animated in that frame too
    EXPECT_EQ(m.field(kParam), 0x04);
    EXPECT_TRUE(near(m.field(kY), 0x7E));
    EXPECT_TRUE(near(m.field(kX), 0x58));
    EXPECT_EQ(m.field(Field(kDrawFlags)) >> 7, 0);
    m.set_field(kY, {0x11, 0x00, 0x22});
    m.set_field(Field(kAnimParam), {0xFF});
    m.frame("func_09_7c57");
    EXPECT_TRUE(near(m.field(kY), 0x7E));
    m.ram(0xCFD3, {0xFF});
    m.frame("func_09_7c57");
    EXPECT_TRUE(m.deleted());
}

// Shown when bit 0 of sub_id and of frame_tick differ, whatever the
// animation's counter does.
TEST(FlickerSet, AlternateFrames) {
    for (uint8_t sub : {1, 2}) {
        Machine m;
        m.set_field(kEnabled, {0x01, 0x86, sub, 0x03, 0x01});
        m.set_field(Field(0x20), {0x50});
        m.ram(0xCFD3, {0x03});
        for (uint8_t tick : {0, 0, 1, 1, 2, 3, 3}) {
            SCOPED_TRACE(int(sub) * 16 + tick);
            m.ram(0xCC00, {tick});
            m.frame("func_09_7c57");
            EXPECT_EQ(m.field(Field(kDrawFlags)) >> 7, (sub ^ tick) & 1);
        }
    }
}

} // namespace
