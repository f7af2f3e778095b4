// Id 0x88: palette flashes with sound, played once or at random.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kDrawFlags = 0x1A, kAnimParam = 0x21, kLocal30 = 0x30;
constexpr uint16_t kFadeKind = 0xC4AB, kRoomPalette = 0xCD29, kScyNext = 0xC486;

// The home bank's random numbers, to choose seeds: the next value from
// FF94 (low) / FF95 (high).
uint8_t next_random(uint8_t& low, uint8_t& high) {
    unsigned t = 3u * unsigned(high << 8 | low) & 0xFFFF;
    high = uint8_t(t >> 8);
    low = uint8_t(high + low);
    return low;
}
// A seed whose next random numbers have the given low bits (two bits
// where a value is above 1).
std::pair<uint8_t, uint8_t> seed_for(std::initializer_list<int> bits) {
    for (unsigned s = 1; s < 0x10000; s++) {
        uint8_t lo = uint8_t(s), hi = uint8_t(s >> 8);
        bool fits = true;
        for (int b : bits) fits = fits && (next_random(lo, hi) & (b > 1 ? 3 : 1)) == (b > 1 ? b - 2 : b);
        if (fits) return {uint8_t(s), uint8_t(s >> 8)};
    }
    return {0, 0};
}
void seed(Machine& m, std::pair<uint8_t, uint8_t> s) { m.write(0xFF94, {s.first, s.second}); }

// Animations of id 0x88: 0 shows param 0x00 for two frames then reaches
// the marked entry; 1 shows 0x33 for a frame, then holds 0x11.
void animations(Machine& m) {
    m.put_rom(0x14, 0x5325 + 2 * 0x88, {0x00, 0x7E});
    m.put_rom(0x14, 0x7E00, {0x04, 0x7E, 0x0A, 0x7E});
    m.put_rom(0x14, 0x7E04, {0x02, 0x00, 0x00, 0x50, 0x00, 0xFF});
    m.put_rom(0x14, 0x7E0A, {0x01, 0x00, 0x33, 0x50, 0x00, 0x11});
    m.put_rom(0x14, 0x54F5 + 2 * 0x88, {0x00, 0x7E});
}

void flasher(Machine& m, uint8_t sub) {
    m.set_field(kId, {0x88, sub});
    animations(m);
    m.watch("func_04e7");
}

TEST(PaletteFlashes, SetUp) {
    struct Case {
        const char* what;
        uint8_t sub, fade, scy;
        bool flag30;
        uint8_t state, y, counter, sub_state;
        bool gone;
    } cases[] = {
        {"fade running: waits", 0, 0x01, 0x00, false, 0, 0x00, 0x00, 0, false},
        {"another fade kind: waits", 1, 0x04, 0x00, false, 0, 0x00, 0x00, 0, false},
        {"once: first step loaded", 0, 0x00, 0x10, false, 1, 0x28, 0x3D, 1, false},
        {"repeating: a wait", 1, 0x00, 0x10, false, 1, 0x18, 0x3C, 0, false},
        {"repeating, above the screen", 1, 0x00, 0x30, false, 1, 0xF8, 0x3C, 0, false},
        {"sub-id 4 at y 0", 4, 0x00, 0x28, false, 1, 0x00, 0x3C, 0, false},
        {"repeating, flag 0x30 set", 1, 0x00, 0x00, true, 0, 0, 0, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        flasher(m, k.sub);
        m.ram(kFadeKind, {k.fade});
        m.ram(kScyNext, {k.scy});
        if (k.flag30) m.flag(0x30);
        m.watch("func_15e9");
        m.frame("func_09_7e26");
        EXPECT_EQ(m.deleted(), k.gone);
        EXPECT_EQ(m.calls_of("func_15e9").size(), k.fade ? 0u : 1u);
        if (k.gone) continue;
        EXPECT_EQ(m.field(kState), k.state);
        if (!k.state) {
            EXPECT_EQ(m.field(kEnabled), 0x01);
            EXPECT_EQ(m.field(Field(kDrawFlags)), 0x00);
            continue;
        }
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(Field(kDrawFlags)), 0x02);
        EXPECT_EQ(m.field(kY), k.y);
        EXPECT_EQ(m.field(kCounter), k.counter);
        EXPECT_EQ(m.field(kSubState), k.sub_state);
        if (k.sub == 0) {
            EXPECT_EQ(m.bytes(kRecord + kPointer, 2), (std::vector<uint8_t>{0x7F, 0x33}));
            EXPECT_EQ(m.field(kCounter2), 0x00);
        }
        EXPECT_TRUE(m.calls_of("func_04e7").empty());
    }
}

// Sub-id 0 plays the list once: each step starts (palette, sound, sprite)
// one frame after the previous one ran out, and the record goes in the
// frame the list ends.
TEST(PaletteFlashes, OnceThrough) {
    Machine m;
    flasher(m, 0);
    m.frame("func_09_7e26");
    struct Start {
        int frame;
        uint8_t palette;
    };
    std::vector<Start> starts;
    std::vector<int> sound_frames;
    int frame = 0;
    while (!m.deleted() && frame < 400) {
        frame++;
        seed(m, {uint8_t(frame), uint8_t(frame * 7)});
        uint8_t before = m.hram(0xFFB3);
        m.ram(kRoomPalette, {0x00});
        m.frame("func_09_7e26");
        const std::vector<gbx::Call> loads = m.calls_of("func_04e7");
        ASSERT_LE(loads.size(), 1u);
        if (loads.empty()) continue;
        starts.push_back({frame, loads[0].a});
        EXPECT_EQ(m.byte(kRoomPalette), 0xFF);
        std::vector<uint8_t> sounds = m.sounds_since(before);
        if (!sounds.empty()) {
            EXPECT_EQ(sounds, std::vector<uint8_t>{0xD2});
            sound_frames.push_back(frame);
        }
        if (!m.deleted()) {
            bool shown = loads[0].a == 0x9A;
            EXPECT_EQ(m.field(Field(kDrawFlags)) >> 7, shown ? 1 : 0) << frame;
            if (shown) { EXPECT_TRUE(m.field(kX) == 0x13 || m.field(kX) == 0x8D); }
        }
    }
    EXPECT_EQ(frame, 285);
    EXPECT_TRUE(m.deleted());
    const Start want[] = {{1, 0x3B}, {62, 0x99}, {65, 0x3B}, {70, 0x9A}, {73, 0x3B}, {194, 0x99}, {197, 0x3B},
                          {200, 0x99}, {203, 0x3B}, {206, 0x99}, {210, 0x3B}, {212, 0x9A}, {225, 0x3B}};
    ASSERT_EQ(starts.size(), std::size(want));
    for (size_t i = 0; i < starts.size(); i++) {
        EXPECT_EQ(starts[i].frame, want[i].frame) << i;
        EXPECT_EQ(starts[i].palette, want[i].palette) << i;
    }
    EXPECT_EQ(sound_frames, (std::vector<int>{62, 70, 194, 200, 206, 212}));
}

// A fade ends a running record, waiting or flashing, unless flag 0x0A is set.
TEST(PaletteFlashes, FadeEndsIt) {
    struct Case {
        uint8_t sub_state;
        bool flag0a;
        uint8_t fade;
        bool gone;
    } cases[] = {
        {0, false, 0x01, true}, {1, false, 0x02, true}, {0, true, 0x01, false},
        {1, true, 0x01, false}, {1, false, 0x00, false}, {0, false, 0x04, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub_state) * 100 + int(k.flag0a) * 10 + k.fade);
        Machine m;
        flasher(m, 1);
        m.set_field(kEnabled, {0x81, 0x88, 0x01, 0x00, 0x01, k.sub_state, 0x05, 0x00});
        m.set_field(kPointer, {0x7F, 0x33});
        m.set_field(Field(kLocal30), {k.sub_state}); // a flash step already started
        if (k.flag0a) m.flag(0x0A);
        m.ram(kFadeKind, {k.fade});
        m.frame("func_09_7e26");
        EXPECT_EQ(m.deleted(), k.gone);
        if (!k.gone) { EXPECT_EQ(m.field(kCounter), 0x04); }
        EXPECT_TRUE(m.calls_of("func_04e7").empty());
    }
}

// The repeating ones toss a coin every 60 frames, and wait again after the list.
TEST(PaletteFlashes, RepeatsAtRandom) {
    for (uint8_t sub : {1, 4}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        flasher(m, sub);
        m.frame("func_09_7e26");
        for (int f = 1; f < 0x3C; f++) {
            m.frame("func_09_7e26");
            ASSERT_EQ(m.field(kSubState), 0);
        }
        EXPECT_EQ(m.field(kCounter), 0x01);
        seed(m, seed_for({0}));
        m.frame("func_09_7e26");
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        m.set_field(kCounter, {0x01});
        seed(m, seed_for({1}));
        m.frame("func_09_7e26");
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.bytes(kRecord + kPointer, 2), (std::vector<uint8_t>{0x7F, 0x33}));
        EXPECT_EQ(m.field(kCounter), 0x3D);
        int frames = 0;
        while (m.field(kSubState) == 1 && frames < 400) {
            m.frame("func_09_7e26");
            frames++;
        }
        EXPECT_EQ(frames, 285);
        EXPECT_FALSE(m.deleted());
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.bytes(kRecord + kPointer, 2), (std::vector<uint8_t>{0x7F, 0x4D}));
    }
}

// Every word of the list table leads to the one list.
TEST(PaletteFlashes, EveryListWord) {
    for (int word = 0; word < 4; word++) {
        SCOPED_TRACE(word);
        Machine m;
        flasher(m, 1);
        m.set_field(kEnabled, {0x81, 0x88, 0x01, 0x00, 0x01, 0x00, 0x01});
        // The coin, then the word: values 2-5 stand for the word's two bits.
        std::pair<uint8_t, uint8_t> s = seed_for({1, word + 2});
        seed(m, s);
        m.frame("func_09_7e26");
        next_random(s.first, s.second); // the coin and the word: two draws
        next_random(s.first, s.second);
        EXPECT_EQ(m.hram(0xFF94), s.first);
        EXPECT_EQ(m.hram(0xFF95), s.second);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.bytes(kRecord + kPointer, 2), (std::vector<uint8_t>{0x7F, 0x33}));
    }
}

// Palette-only steps hide a shown sprite and leave its animation alone.
TEST(PaletteFlashes, PaletteStepsHide) {
    for (uint8_t kind : {0, 1}) {
        SCOPED_TRACE(int(kind));
        Machine m;
        flasher(m, 0);
        m.set_field(kEnabled, {0x81, 0x88, 0x00, 0x00, 0x01, 0x01, 0x05, kind});
        m.set_field(kPointer, {0x7F, uint8_t(kind ? 0x35 : 0x37)});
        m.set_field(Field(kDrawFlags), {0x82});
        m.set_field(Field(0x20), {0x01, 0xFF, 0x04, 0x7E});
        m.frame("func_09_7e26");
        EXPECT_EQ(m.field(Field(kDrawFlags)), 0x02);
        EXPECT_EQ(m.field(Field(0x20)), 0x01);
        EXPECT_EQ(m.field(kCounter), 0x04);
    }
}

// A sprite step picks its side by a random bit, and hides when its
// animation reaches the marked entry; the next step hides it anyway.
TEST(PaletteFlashes, SpriteStep) {
    struct Case {
        int bit;
        uint8_t x, param;
        bool hides;
    } cases[] = {{0, 0x13, 0x00, true}, {1, 0x8D, 0x11, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bit);
        Machine m;
        flasher(m, 0);
        m.set_field(kEnabled, {0x81, 0x88, 0x00, 0x00, 0x01, 0x01, 0x05, 0x02});
        m.set_field(kPointer, {0x7F, 0x39});
        m.set_field(Field(kDrawFlags), {0x02});
        seed(m, seed_for({k.bit}));
        m.frame("func_09_7e26");
        EXPECT_EQ(m.field(kX), k.x);
        EXPECT_EQ(m.field(Field(kAnimParam)), k.param);
        EXPECT_EQ(m.field(Field(kDrawFlags)), 0x82);
        m.frame("func_09_7e26");
        EXPECT_EQ(m.field(Field(kDrawFlags)), k.hides ? 0x02 : 0x82);
        m.frame("func_09_7e26");
        EXPECT_EQ(m.field(Field(kDrawFlags)), k.hides ? 0x02 : 0x82);
        m.set_field(kCounter, {0x01});
        m.frame("func_09_7e26"); // runs out: the next step (kind 0) loaded
        EXPECT_EQ(m.bytes(kRecord + kPointer, 2), (std::vector<uint8_t>{0x7F, 0x3B}));
        m.frame("func_09_7e26");
        EXPECT_EQ(m.field(Field(kDrawFlags)), 0x02);
    }
}

} // namespace
