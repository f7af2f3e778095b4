// The palette fades: the offset transform and the two-set blend of the
// colour arithmetic, and the fade step's kinds over whole fades as the fade
// thread steps them, with the fade phase.
#include "room_setup.h"

namespace {

using namespace rs;

uint16_t colour(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }
Bytes words(const std::vector<uint16_t>& v) {
    Bytes out;
    for (uint16_t w : v) out.push_back(uint8_t(w)), out.push_back(uint8_t(w >> 8));
    return out;
}
uint16_t word_at(const Machine& m, uint16_t address) {
    Bytes b = m.wram(2, address, 2);
    return uint16_t(b[0] | b[1] << 8);
}

// Every colour of palette_target the same.
void fill_target(Machine& m, uint16_t c) { m.put_wram(2, 0xDE80, words(std::vector<uint16_t>(64, c))); }

TEST(ColourArithmetic, OffsetTransform) {
    struct Case {
        uint8_t level, clamp;
        int in, out;
        const char* why;
    } cases[] = {
        {0x1E, 0x1F, 0x00, 0x1E, "brighter by 30"},
        {0x1E, 0x1F, 0x05, 0x1F, "0x23 has bit 5: the clamp"},
        {0xFF, 0x00, 0x00, 0x00, "below 0: the clamp"},
        {0xFF, 0x00, 0x1F, 0x1E, "darker by 1"},
        {0xE0, 0x00, 0x1F, 0x00, "-32: black"},
        {0x00, 0x1F, 0x13, 0x13, "level 0 copies"},
        {0x01, 0x1F, 0x1F, 0x1F, "white stays white"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The component in each of the three places, the others 0x10.
        for (int place = 0; place < 3; place++) {
            int in[3] = {0x10, 0x10, 0x10};
            in[place] = c.in;
            Machine m;
            fill_target(m, colour(in[0], in[1], in[2]));
            m.put_wram(2, 0xDE86, words({uint16_t(colour(0x1F, 0, 0x0A) | 0x8000)})); // bit 15, unused, drops out
            m.map_wram_bank(2);
            m.hram_set(0xFF8B, c.clamp);
            m.regs(0, 0, c.level, 0, 0, 0, 0);
            ASSERT_TRUE(m.run(0x5683));
            auto offset = [&](int x) {
                int s = (x + c.level) & 0xFF;
                return (s & 0x20) ? c.clamp : s;
            };
            int out[3] = {offset(in[0]), offset(in[1]), offset(in[2])};
            out[place] = c.out;
            for (uint16_t a : {0xDF80, 0xDF82, 0xDFBE, 0xDFC0, 0xDFFE})
                ASSERT_EQ(word_at(m, a), colour(out[0], out[1], out[2])) << std::hex << a << " place " << place;
            EXPECT_EQ(word_at(m, 0xDF86), colour(offset(0x1F), offset(0), offset(0x0A))) << "every colour on its own";
            EXPECT_EQ(m.wram_bank(), 2) << "SVBK untouched";
        }
    }
}

// The two unpacked sets: green, blue, red a byte each.
void sets(Machine& m, int from, int to) {
    Bytes f, t;
    for (int i = 0; i < 48; i++) f.insert(f.end(), {uint8_t(from), uint8_t(from), uint8_t(from)});
    for (int i = 0; i < 48; i++) t.insert(t.end(), {uint8_t(to), uint8_t(to), uint8_t(to)});
    m.put_wram(2, 0xDA00, f);
    m.put_wram(2, 0xDB00, t);
}

TEST(ColourArithmetic, Blend) {
    struct Case {
        uint8_t level;
        int from, to, out;
        bool even;
        const char* why;
    } cases[] = {
        {0x1E, 0x1F, 0x00, 0x1D, true, "15/16 of the from-set"},
        {0x1F, 0x1F, 0x00, 0x1D, false, "the odd level before it, the same ratio"},
        {0x02, 0x1F, 0x00, 0x01, true, "1/16"},
        {0x10, 0x10, 0x00, 0x08, true, "half"},
        {0x01, 0x1F, 0x1F, 0x01, false, "B = 0: the to-weight 0x01 makes every component 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        sets(m, c.from, c.to);
        m.put_wram(2, 0xDF80, Bytes(0x40, 0xEE));
        m.ram(0xCBB8, {c.level});
        m.hram_set(0xFFA4, 0x02);
        m.hram_set(0xFFA6, 0x03);
        m.map_wram_bank(2);
        m.regs(0, 0, 0, 0, 0, 0xCB, 0xB8);
        ASSERT_TRUE(m.run(0x565D));
        uint16_t mixed = colour(c.out, c.out, c.out);
        uint16_t written = c.even ? 0xDFA8 : 0xDF90, kept = c.even ? 0xDF90 : 0xDFA8;
        for (int i = 0; i < 12; i++) {
            ASSERT_EQ(word_at(m, uint16_t(written + 2 * i)), mixed) << i;
            ASSERT_EQ(word_at(m, uint16_t(kept + 2 * i)), 0xEEEE) << i;
        }
        EXPECT_EQ(word_at(m, 0xDF80), 0xEEEE) << "BG palettes 0 and 1 untouched";
        EXPECT_EQ(m.hram(0xFFA4), c.even ? 0xFE : 0x02) << "palettes 2-7 dirty";
        EXPECT_EQ(m.hram(0xFFA6), c.even ? 0xFC : 0x03) << "assigned at even levels";
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0 afterwards";
    }
}

// Each colour from its own three bytes of both sets: an odd level blends
// colours 0-11 into BG palettes 2-4, the even one colours 12-23 into 5-7.
TEST(ColourArithmetic, BlendByColour) {
    Bytes from, to;
    for (int i = 0; i < 48; i++) {
        Bytes f = {uint8_t((i + 1) & 0x1F), uint8_t((3 * i + 2) & 0x1F), uint8_t((5 * i + 7) & 0x1F)};
        from.insert(from.end(), f.begin(), f.end());
        for (uint8_t x : f) to.push_back(uint8_t(0x1F - x));
    }
    for (uint8_t level : {0x0D, 0x0C}) {
        SCOPED_TRACE(int(level));
        Machine m;
        m.put_wram(2, 0xDA00, from);
        m.put_wram(2, 0xDB00, to);
        m.put_wram(2, 0xDF80, Bytes(0x80, 0xEE));
        m.ram(0xCBB8, {level});
        m.map_wram_bank(1);         // the blend maps the sets' bank itself
        m.hram_set(0xFFA4, 0x45);
        m.regs(0, 0, 0, 0x66, 0x55, 0xCB, 0xB8); // the blend sets its own index E
        ASSERT_TRUE(m.run(0x565D));
        EXPECT_EQ(m.hram(0xFFA4), level & 1 ? 0x45 : 0xFD) << "palettes 2-7 dirty at even levels";
        EXPECT_EQ(m.hl(), level & 1 ? 0xDEA8 : 0xDEC0) << "past the twelve colours";
        const int weight = 6; // B = (level >> 1) AND 0x0F
        bool even = !(level & 1);
        EXPECT_EQ(word_at(m, even ? 0xDFC0 : 0xDFA8), 0xEEEE) << "twelve colours only";
        for (int k = 0; k < 12; k++) {
            int i = (even ? 12 : 0) + k;
            auto mix = [&](int n) { return (from[size_t(3 * i + n)] * weight + to[size_t(3 * i + n)] * (16 - weight)) >> 4; };
            EXPECT_EQ(word_at(m, uint16_t((even ? 0xDFA8 : 0xDF90) + 2 * k)), colour(mix(2), mix(0), mix(1))) << i;
        }
    }
}

// Steps of the fade thread: the fade step, then the phase step, with WRAM
// bank 2 selected. The levels the steps leave, and the step on which the
// fade ended (palette_fade_kind 0).
struct Fade {
    std::vector<uint8_t> levels;
    std::vector<uint16_t> shown; // the first colour of palette_alternate after each step
    Bytes masks;                 // FFA4-FFA7 after the first step
    int ended = 0;
};
Fade steps(Machine& m, int n) {
    Fade f;
    for (int i = 1; i <= n; i++) {
        m.map_wram_bank(2);
        EXPECT_TRUE(m.run(0x554F));
        m.map_wram_bank(2);
        EXPECT_TRUE(m.run(0x5766));
        if (i == 1) f.masks = {m.hram(0xFFA4), m.hram(0xFFA5), m.hram(0xFFA6), m.hram(0xFFA7)};
        if (m.byte(0xC4AB) == 0) {
            f.ended = i;
            break;
        }
        f.levels.push_back(m.byte(0xC2FF));
        f.shown.push_back(word_at(m, 0xDF80));
    }
    return f;
}
std::vector<uint8_t> cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<uint8_t> range(int from, int to, int step) {
    std::vector<uint8_t> out;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step) out.push_back(uint8_t(v));
    return out;
}

TEST(FadeStep, Kinds) {
    struct Case {
        uint8_t kind, step, level, target;
        std::vector<uint8_t> levels;
        int ended;
        const char* why;
    } cases[] = {
        {1, 3, 0x00, 0, range(0x03, 0x1E, 3), 11, "toward white at step 3"},
        {1, 1, 0x00, 0, range(0x01, 0x1F, 1), 32, "toward white"},
        {2, 1, 0x20, 0, range(0x1F, 0x00, -1), 33, "back from white"},
        {2, 3, 0x20, 0, range(0x1D, 0x02, -3), 11, "back from white at step 3"},
        {3, 1, 0x00, 0, range(0xFF, 0xE0, -1), 33, "toward black"},
        {4, 1, 0xE0, 0, range(0xE1, 0xFF, 1), 32, "back from black stops at -1"},
        {4, 3, 0xE0, 0, range(0xE3, 0xFE, 3), 11, "at step 3"},
        {5, 1, 0x00, 0xF7, range(0xFF, 0xF7, -1), 10, "down to the target, 9 levels"},
        {5, 3, 0x00, 0xF0, range(0xFF, 0xF0, -1), 17, "the step does not count"},
        {6, 1, 0xF0, 0x00, cat(range(0xF1, 0xFF, 1), {0x00}), 17, "up to the target, through 0xFF"},
        {5, 1, 0xF7, 0xF7, {}, 1, "at the target already"},
        {6, 1, 0xF3, 0xF8, range(0xF4, 0xF8, 1), 6, "up to a target that is not 0"},
        {0x81, 3, 0x00, 0, range(0x03, 0x1E, 3), 11, "bit 7 dropped, as the RST reads it: kind 1"},
        {0x85, 1, 0x00, 0xF7, range(0xFF, 0xF7, -1), 10, "bit 7 dropped: kind 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        fill_target(m, colour(0x00, 0x10, 0x1F));
        m.ram(0xC4AB, {c.kind, c.step});
        m.ram(0xC2FF, {c.level});
        m.ram(0xC4AE, {c.target});
        m.ram(0xC4B1, {0x3C, 0x5A, 0x66, 0x99});
        m.hram_set(0xFFA4, 0x81);
        m.hram_set(0xFFA5, 0x24);
        m.ram(0xC4AD, {0x40});      // the delay and the divider's count beside the target
        m.ram(0xC4AF, {0x50});
        Fade f = steps(m, 40);
        EXPECT_EQ(f.levels, c.levels);
        EXPECT_EQ(f.ended, c.ended);
        EXPECT_EQ(m.hram(0xFFA6), 0) << "the end clears the sources";
        // Every applied step ORs the masks in once; the end adds nothing.
        EXPECT_EQ(m.hram(0xFFA4), c.levels.empty() ? 0x81 : 0xBD);
        EXPECT_EQ(m.hram(0xFFA5), c.levels.empty() ? 0x24 : 0x7E);
        // Every level applied to (0, 0x10, 0x1F), clamped at white while
        // brightening kinds 1 and 2, at black else.
        const int clamp = (c.kind & 0x7F) <= 2 ? 0x1F : 0x00;
        std::vector<uint16_t> shown;
        for (uint8_t level : c.levels) {
            auto offset = [&](int x) {
                int sum = (x + level) & 0xFF;
                return (sum & 0x20) ? clamp : sum;
            };
            shown.push_back(colour(offset(0x00), offset(0x10), offset(0x1F)));
        }
        EXPECT_EQ(f.shown, shown);
        if (!c.levels.empty()) {
            EXPECT_EQ(f.masks, bytes({0xBD, 0x7E, 0x66, 0x99})) << "the masks ORed in, the sources set";
        }
    }
}

// Kind 1 at step 3 shows a component of 0 as 0x1E at its end, and kind 4 at
// step 1 leaves every component one lower (0 stays 0): the end uploads
// nothing more.
TEST(FadeStep, LastLevelStays) {
    struct Case {
        uint8_t kind, step, level;
        uint16_t shown;
    } cases[] = {{1, 3, 0x00, colour(0x1E, 0x1F, 0x1F)}, {4, 1, 0xE0, colour(0x00, 0x0F, 0x1E)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        Machine m;
        fill_target(m, colour(0x00, 0x10, 0x1F));
        m.ram(0xC4AB, {c.kind, c.step});
        m.ram(0xC2FF, {c.level});
        m.ram(0xC4B1, {0xFF, 0xFF, 0xFF, 0xFF});
        Fade f = steps(m, 40);
        ASSERT_GT(f.ended, 0);
        EXPECT_EQ(word_at(m, 0xDF80), c.shown);
        EXPECT_EQ(m.hram(0xFFA4), 0xFF) << "dirty from the last applied step";
    }
}

TEST(FadeStep, Kind7ThenTheRoomsDarkness) {
    for (uint8_t target : {0x00, 0xF0, 0xF7}) {
        SCOPED_TRACE(int(target));
        Machine m;
        fill_target(m, colour(1, 2, 3));
        m.ram(0xC4AB, {7, 3});
        m.ram(0xC2FF, {0x1E});
        m.ram(0xC4AE, {target});
        m.ram(0xC4B1, {0x00, 0x00, 0xFF, 0xFF});
        Fade f = steps(m, 10);
        EXPECT_EQ(f.levels, range(0x1B, 0x00, -3)) << "back from white";
        std::vector<uint16_t> shown;
        for (uint8_t level : f.levels) {
            auto offset = [&](int x) { return (x + level) & 0x20 ? 0x1F : x + level; };
            shown.push_back(colour(offset(1), offset(2), offset(3)));
        }
        EXPECT_EQ(f.shown, shown) << "each level applied";
        EXPECT_EQ(m.hram(0xFF8B), 0x1F) << "a brightening clamps at white";
        m.hram_set(0xFFA4, 0);
        m.hram_set(0xFFA5, 0);
        f = steps(m, 1); // below 0: the kind-7 end
        EXPECT_EQ(m.hram(0xFFA4), 0xFF) << "all palettes again";
        EXPECT_EQ(m.hram(0xFFA5), 0xFF);
        if (target == 0) {
            EXPECT_EQ(f.ended, 1) << "the end, with every palette uploaded";
            continue;
        }
        // Dark: kind 5 from level 0 to the target, on BG palettes 2-7.
        EXPECT_EQ(m.byte(0xC4AB), 5);
        EXPECT_EQ(m.byte(0xC2FF), 0) << "from level 0";
        EXPECT_EQ(m.byte(0xC4AE), target);
        EXPECT_EQ(m.bytes(0xC4B1, 4), bytes({0xFC, 0x00, 0xFC, 0x00}));
        EXPECT_EQ(m.hram(0xFFA6), 0xFF) << "this upload from the alternate palettes, at level 0";
        Fade dark = steps(m, 20);
        EXPECT_EQ(dark.levels, range(0xFF, target, -1));
    }
}

TEST(FadeStep, SlowedKinds) {
    struct Case {
        uint8_t kind, divider;
        std::vector<int> changes; // thread steps that changed the level
    } cases[] = {{9, 0x14, {1, 21, 41}}, {0x0A, 2, {1, 3, 5, 7}}, {0x0B, 1, {1, 2, 3, 4}},
                 {0x0B, 3, {1, 4, 7}},   {0x0C, 3, {1, 4, 7}},
                 {0x0C, 0, {1, 257}}}; // the count reloaded with 0 wraps: a divider of 256
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind) * 0x100 + c.divider);
        Machine m;
        m.ram(0xC4AB, {c.kind, 1});
        m.ram(0xC2FF, {uint8_t(c.kind == 0x0A ? 0x20 : c.kind == 0x0C ? 0xE0 : 0)});
        m.ram(0xC4AF, {1, c.divider});
        std::vector<int> changes;
        uint8_t level = m.byte(0xC2FF);
        int last = c.changes.back();
        for (int i = 1; i <= last; i++) {
            Fade f = steps(m, 1);
            if (m.byte(0xC2FF) != level) changes.push_back(i);
            level = m.byte(0xC2FF);
        }
        EXPECT_EQ(changes, c.changes);
        // Black below 0: the darkening kinds clamp at 0 after the divider too.
        if (c.kind >= 0x0B) {
            EXPECT_EQ(word_at(m, 0xDF80), 0);
        }
    }
}

// A fade ending on its first step: the end clears the kind and the delay
// and leaves the bytes beside them, the scratch clamp and the dirty masks
// (kind 7's end with no darkness marks every palette).
TEST(FadeStep, EndsLeaveTheRest) {
    struct Case {
        uint8_t kind, step, level, target, clamp, dirty_bg, dirty_obj;
    } cases[] = {
        {1, 1, 0x1F, 0x33, 0x1F, 0x81, 0x24}, {2, 1, 0x00, 0x33, 0x1F, 0x81, 0x24},
        {3, 1, 0xE0, 0x33, 0x00, 0x81, 0x24}, {4, 1, 0xFF, 0x33, 0x00, 0x81, 0x24},
        {5, 3, 0xF7, 0xF7, 0x00, 0x81, 0x24}, {6, 3, 0xF7, 0xF7, 0x00, 0x81, 0x24},
        {8, 3, 0x01, 0x33, 0x77, 0x81, 0x24}, {7, 3, 0x00, 0x00, 0x1F, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        Machine m;
        m.ram(0xC4AA, {0x5A, c.kind, c.step, 0x40, c.target, 0x50, 0x60});
        m.ram(0xC2FF, {c.level});
        m.hram_set(0xFF8A, 0x3C);
        m.hram_set(0xFF8B, 0x77);
        m.hram_set(0xFF8C, 0xC3);
        m.hram_set(0xFFA4, 0x81);
        m.hram_set(0xFFA5, 0x24);
        Fade f = steps(m, 1);
        EXPECT_EQ(f.ended, 1);
        EXPECT_EQ(m.bytes(0xC4AA, 7), bytes({0x5A, 0, c.step, 0, c.target, 0x50, 0x60}));
        EXPECT_EQ(m.hram(0xFF8B), c.clamp);
        EXPECT_EQ(m.hram(0xFF8A), 0x3C);
        EXPECT_EQ(m.hram(0xFF8C), 0xC3);
        EXPECT_EQ(m.hram(0xFFA4), c.dirty_bg);
        EXPECT_EQ(m.hram(0xFFA5), c.dirty_obj);
    }
    // Kind 0 does nothing, the divider's count included.
    Machine m;
    fill_target(m, colour(1, 2, 3));
    m.put_wram(2, 0xDF80, Bytes(0x80, 0xEE));
    m.ram(0xC4AA, {0x5A, 0, 1, 0x40, 0x33, 0x01, 0x01});
    m.ram(0xC2FF, {0x10});
    m.hram_set(0xFF8B, 0x77);
    m.hram_set(0xFFA4, 0x81);
    steps(m, 1);
    EXPECT_EQ(m.bytes(0xC4AA, 7), bytes({0x5A, 0, 1, 0x40, 0x33, 0x01, 0x01}));
    EXPECT_EQ(m.byte(0xC2FF), 0x10);
    EXPECT_EQ(m.hram(0xFF8B), 0x77);
    EXPECT_EQ(m.hram(0xFFA4), 0x81);
    EXPECT_EQ(m.wram(2, 0xDF80, 0x80), Bytes(0x80, 0xEE));
    m.map_wram_bank(2);
    ASSERT_TRUE(m.run(0x554F));
    EXPECT_EQ(m.hl(), 0x559E) << "straight to the RET";
    EXPECT_EQ(m.translated()->ram_bank, 0) << "nothing written to the mapper";
}

// The tables have words for kinds 0-0x0C and phases 0-1 alone: a kind past
// them ends the fade at its first step as every kind ends, with nothing
// applied; a phase past them holds no colour black.
TEST(FadeStep, KindsAndPhasesPastTheTables) {
    for (uint8_t kind : {0x0D, 0x8D, 0xFF}) {
        SCOPED_TRACE(int(kind));
        Machine m;
        fill_target(m, colour(1, 2, 3));
        m.put_wram(2, 0xDF80, Bytes(0x80, 0xEE));
        m.ram(0xC4AA, {0x5A, kind, 1, 0x40, 0x33, 0x50, 0x60});
        m.ram(0xC2FF, {0x10});
        m.hram_set(0xFFA4, 0x81);
        Fade f = steps(m, 1);
        EXPECT_EQ(f.ended, 1);
        EXPECT_EQ(m.bytes(0xC4AA, 7), bytes({0x5A, 0, 1, 0, 0x33, 0x50, 0x60}));
        EXPECT_EQ(m.byte(0xC2FF), 0) << "the fade state cleared";
        EXPECT_EQ(m.wram(2, 0xDF80, 0x80), Bytes(0x80, 0xEE)) << "nothing applied";
        EXPECT_EQ(m.hram(0xFFA4), 0x81);
    }
    for (uint8_t phase : {2, 0x82, 0xFF}) {
        SCOPED_TRACE(int(phase));
        Machine m;
        m.put_wram(2, 0xDF80, Bytes(0x80, 0xEE));
        m.ram(0xC4B5, {phase});
        m.map_wram_bank(2);
        ASSERT_TRUE(m.run(0x5766));
        EXPECT_EQ(m.wram(2, 0xDF80, 0x80), Bytes(0x80, 0xEE));
        EXPECT_EQ(m.byte(0xC4B5), phase);
    }
}

TEST(FadeStep, PhaseHoldsAColourBlack) {
    for (uint8_t phase : {0x01, 0x81}) { // bit 7 dropped, as the RST reads it
        SCOPED_TRACE(int(phase));
        Machine m;
        fill_target(m, colour(0x1F, 0x1F, 0x1F));
        m.ram(0xC4AB, {2, 1});
        m.ram(0xC2FF, {0x20});
        m.ram(0xC4B1, {0xFF, 0xFF, 0xFF, 0xFF});
        m.ram(0xC4B5, {phase});
        for (int i = 0; i < 3; i++) {
            steps(m, 1);
            EXPECT_EQ(word_at(m, 0xDFBE), 0) << "colour 3 of BG palette 7";
            EXPECT_EQ(word_at(m, 0xDFBC), colour(0x1F, 0x1F, 0x1F));
        }
    }
}

// Kind 8 counts its level down from 0x20 and blends at every level; it ends
// at 0.
TEST(FadeStep, Kind8Blends) {
    Machine m;
    sets(m, 0x1F, 0x00);
    m.ram(0xC4AB, {8});
    m.ram(0xC2FF, {0x20});
    Fade f = steps(m, 40);
    EXPECT_EQ(f.levels, range(0x1F, 0x01, -1));
    EXPECT_EQ(f.ended, 32);
    EXPECT_EQ(word_at(m, 0xDFA8), colour(1, 1, 1)) << "the last even level, 1/16 of the from-set";
}

} // namespace
