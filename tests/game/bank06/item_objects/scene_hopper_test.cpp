// The second character's scene dispatch by the id at D101, and the hopping
// companion: its cue rhythm on the spot (variant 0) and its fetching of the
// controlled character (variant 1), with the arrival and edge tests.
#include "item_objects.h"

namespace {

using iob::Bytes;

constexpr uint16_t kCue = 0xCBB5, kDone = 0xCFDF, kFreeze = 0xCCA4;

class Machine : public iob::Machine {
public:
    explicit Machine(uint8_t sub_id = 0) {
        for (const char* name : {"func_2a51", "func_1f04", "func_3ac6", "func_2a36"}) watch(name);
        // Id 0x0F's animations: each a word at 06:6258 to an entry list.
        Bytes words;
        for (int i = 0; i < 0x20; i++) words.insert(words.end(), {0x00, 0x70});
        words[0x1E * 2] = 0x10;  // 0x1E: 0x78 frames, the cue, 7, the second param, the marker
        put_rom(0x06, 0x6258, words);
        put_rom(0x06, 0x7000, {0xF0, 0, 0x00, 0xFF, 0xFC});
        put_rom(0x06, 0x7010, {0x78, 0, 0x00, 0x07, 0, 0x05, 0x07, 2, 0x00, 0x09, 3, 0x01, 0x10, 4, 0xFF, 0xFF, 0xF0});
        ram(0xD100, {0x01, 0x0F, sub_id});
        ram(0xD10B, {0x48, 0x00, sub_id ? uint8_t(0xD8) : uint8_t(0x40)});
        ram(0xD00D, {0x50});
    }
    void frame() { run("func_06_69c9", 0xD1); }
    uint8_t sub_state() const { return field(0xD1, iob::kSubState); }
    uint8_t z() const { return field(0xD1, iob::kZ); }
    // The effect objects made so far: scripted records with id 7.
    int effects() const {
        int n = 0;
        for (int page = 0xD2; page <= 0xDF; page++)
            n += byte(uint16_t(page << 8 | 0x40)) && byte(uint16_t(page << 8 | 0x41)) == 0x07;
        return n;
    }
};

TEST(SecondCharacterDispatch, ByTheIdAtD101) {
    const struct {
        uint8_t id;
        const char* entry;
        uint8_t speed;  // what its first frame writes
    } cases[] = {{0x0F, "func_06_69d8", 0x50}, {0x10, "func_06_6c0a", 0x28},
                 {0x11, "func_06_6b64", 0x37}, {0x12, "func_06_6cf4", 0x32}};
    for (const auto& c : cases) {
        for (uint8_t page : {uint8_t(0xD1), uint8_t(0xD0)}) {
            SCOPED_TRACE(testing::Message() << std::hex << int(c.id) << " page " << int(page));
            Machine m;
            m.watch(c.entry);
            m.ram(0xD100, {0x01, c.id, 0x01});
            if (page == 0xD0) m.ram(0xD000, {0x01, 0x00, 0x01});
            if (c.id == 0x12) m.allow_fallback(0x06, 0x6CF4, 0x6CFC);
            m.run("func_06_69c9", page);
            ASSERT_EQ(m.calls_of(c.entry).size(), 1u);
            // The behaviour of D101's id runs on the page being run.
            EXPECT_EQ(m.field(page, iob::kState), 1);
            EXPECT_EQ(m.field(page, iob::Field(0x10)), c.speed);
            if (page == 0xD0) { EXPECT_EQ(m.field(0xD1, iob::kState), 0); }
        }
    }
}

// A carry left set on entry picks the same behaviour.
TEST(SecondCharacterDispatch, CarrySetOnEntry) {
    Machine m;
    m.watch("func_06_6c0a");
    m.watch("func_06_69d8");
    m.ram(0xD100, {0x01, 0x10, 0x01});
    m.set([](GBContext* x) { x->f_c = 1; });
    m.run("func_06_69c9", 0xD1);
    EXPECT_EQ(m.calls_of("func_06_6c0a").size(), 1u);
    EXPECT_EQ(m.calls_of("func_06_69d8").size(), 0u);
}

TEST(SceneHopper, OnTheSpotCuesInTheRhythmOfItsAnimation) {
    Machine m(0);
    m.ram(kCue, {0x55});
    m.frame();
    EXPECT_EQ(m.field(0xD1, iob::kState), 1);
    EXPECT_EQ(m.byte(kCue), 0);
    ASSERT_EQ(m.calls_of("func_2a51").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x1E);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x1A)), 0xC0);
    m.frame();
    EXPECT_EQ(m.ram_bytes(0xD114, 2), (Bytes{0x20, 0xFF})) << "a small hop from the ground";
    // Two cycles, by frame: the cue, the effects, the reset.
    std::vector<int> cues, resets, effects;
    int made = 0, peak = 0;
    uint8_t cue = 0;
    for (int f = 2; f <= 2 * (0x78 + 23) + 5; f++) {
        const uint8_t before = m.sub_state(), z_before = m.z();
        m.frame();
        if (m.byte(kCue) != cue) {
            (m.byte(kCue) ? cues : resets).push_back(f);
            if (m.byte(kCue)) { EXPECT_EQ(m.byte(kCue), 1); }
            if (m.byte(kCue)) { EXPECT_EQ(m.sub_state(), 1); }
        }
        cue = m.byte(kCue);
        if (m.effects() != made) effects.push_back(f);
        made = m.effects();
        if (before == 1) {
            EXPECT_TRUE(m.calls_of("func_1f04").empty()) << f;
            EXPECT_EQ(m.z(), z_before) << "the height is held after the cue";
        } else {
            ASSERT_EQ(m.calls_of("func_1f04").size(), 1u);
            EXPECT_EQ(m.calls_of("func_1f04")[0].c, 0x20);
            peak = std::max<int>(peak, m.z());
            // A new hop only from the ground.
            if (m.z() != 0) { EXPECT_NE(m.ram_bytes(0xD114, 2), (Bytes{0x20, 0xFF})) << f; }
        }
    }
    EXPECT_GT(peak, 0) << "it hops between cues";
    ASSERT_EQ(cues, (std::vector<int>{0x78, 0x78 + 23 + 0x78}));
    EXPECT_EQ(resets, (std::vector<int>{0x78 + 23, 0x78 + 23 + 0x78 + 23}));
    const int c0 = cues[0], c1 = cues[1];
    EXPECT_EQ(effects, (std::vector<int>{c0 + 1, c0 + 14, c1 + 1, c1 + 14}));
    EXPECT_EQ(m.sub_state(), 0);
    // The effect object: y - 8, x + 0x12, the same height.
    EXPECT_EQ(m.ram_bytes(0xD240, 2), (Bytes{0x01, 0x07}));
    EXPECT_EQ(m.byte(0xD24B), 0x40);
    EXPECT_EQ(m.byte(0xD24D), 0x52);
}

TEST(SceneHopper, NoFreeRecordSkipsTheEffect) {
    Machine m(0);
    for (int page = 0xD2; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {0x01, 0x33});
    m.ram(0xD100, {0x01, 0x0F, 0x00, 0x00, 0x01, 0x01});
    m.ram(0xD121, {0x01});
    m.put_wram(0, 0xC040, Bytes(0x10, 0x5A));
    m.frame();
    EXPECT_EQ(m.wram(0, 0xC040, 0x10), Bytes(0x10, 0x5A)) << "nothing written past the last page";
    EXPECT_EQ(m.calls_of("func_3ac6").size(), 1u);
    EXPECT_EQ(m.byte(0xD121), 0);
    EXPECT_EQ(m.sub_state(), 1);
    EXPECT_EQ(m.effects(), 0);
    EXPECT_EQ(m.byte(0xDF41), 0x33);
}

TEST(SceneHopper, FetchesTheControlledCharacter) {
    Machine m(1);
    m.frame();
    EXPECT_EQ(m.field(0xD1, iob::Field(0x10)), 0x50);
    EXPECT_EQ(m.field(0xD1, iob::kAngle), 8);
    EXPECT_EQ(m.ram_bytes(0xD114, 2), (Bytes{0x00, 0xFE}));
    EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x02);
    m.frame();
    EXPECT_EQ(m.sub_state(), 1);
    m.ram(0xD01A, {0xC0});
    m.ram(0xD014, {0x55, 0x55});
    // Hops in over the left edge until it is near D000's x.
    int frames = 0, hops = 0;
    while (m.sub_state() < 3 && frames < 2000) {
        m.frame();
        frames++;
        if (m.sub_state() == 2 && m.field(0xD1, iob::Field(0x06)) == 8) hops++;
    }
    ASSERT_EQ(m.sub_state(), 3);
    EXPECT_GT(hops, 1);
    const uint8_t x = m.field(0xD1, iob::kX);
    EXPECT_LT(x, 0x80);
    EXPECT_GE(x + 0x18, 0x50);
    EXPECT_EQ(m.ram_bytes(0xD10E, 2), (Bytes{0, 0}));
    // The timed steps: frames each, the animation started at its end.
    const struct {
        uint8_t state;
        int frames;
        int animation;
    } steps[] = {{3, 0x3C, 0x14}, {4, 0x5A, 0x1F}, {5, 0x0C, 0x1E}, {6, 0x3C, -1}, {7, 0x1E, -1}, {8, 0x14, 0x1C}};
    for (const auto& s : steps) {
        SCOPED_TRACE(int(s.state));
        int n = 0, ticks = 0;
        while (m.sub_state() == s.state && n < 600) {
            m.frame();
            n++;
            ticks += int(m.calls_of("func_2a36").size());
        }
        EXPECT_EQ(n, s.frames);
        EXPECT_EQ(ticks, s.state == 4 ? n : 0);
        EXPECT_EQ(m.sub_state(), s.state + 1);
        if (s.animation >= 0) {
            ASSERT_EQ(m.calls_of("func_2a51").size(), 1u);
            EXPECT_EQ(m.calls_of("func_2a51")[0].a, s.animation);
        } else {
            EXPECT_TRUE(m.calls_of("func_2a51").empty());
        }
        if (s.state == 4) { EXPECT_EQ(m.effects(), 1); }
        if (s.state == 6) {
            EXPECT_EQ(m.byte(iob::kEquipped), 0xFF);
            EXPECT_EQ(m.byte(iob::kAirborne), 0x81);
            EXPECT_EQ(m.byte(0xD010), 0x14);
            EXPECT_EQ(m.ram_bytes(0xD014, 2), (Bytes{0x00, 0xFE}));
            EXPECT_EQ(m.byte(0xD009), 0x18);
            EXPECT_EQ(m.sounds(), (Bytes{0x53}));
        }
        if (s.state == 7) {
            EXPECT_EQ(m.byte(0xD01A), 0);
            EXPECT_EQ(m.byte(kFreeze), 1);
        }
    }
    EXPECT_EQ(m.field(0xD1, iob::kAngle), 0x18);
    EXPECT_EQ(m.ram_bytes(0xD114, 2), (Bytes{0x00, 0xFE}));
    // Hops out to the left; past the edge it reports its part done.
    frames = 0;
    while (m.byte(kDone) == 0 && frames < 2000) {
        m.frame();
        frames++;
    }
    ASSERT_EQ(m.byte(kDone), 1);
    EXPECT_LT(m.field(0xD1, iob::kX), 0x10);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x10)), 0x50);
}

TEST(SceneHopper, ArrivalAndEdgeTests) {
    // The arrival test of the hop in, speed 0 so x stays put: mid-air it
    // lands at once.
    const struct {
        uint8_t x, target;
        bool arrives;
    } arrivals[] = {{0x30, 0x48, true}, {0x20, 0x48, false}, {0xA0, 0x10, false}, {0x80, 0x10, false},
                     {0x7F, 0x10, true}, {0x00, 0x18, true}, {0x00, 0x19, false}};
    for (const auto& c : arrivals) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.x) << " " << int(c.target));
        Machine m(1);
        m.ram(0xD104, {0x01, 0x01});
        m.ram(0xD10D, {c.x, 0x80, 0xFB});
        m.ram(0xD114, {0x00, 0xFF});
        m.ram(0xD00D, {c.target});
        m.frame();
        if (c.arrives) {
            EXPECT_EQ(m.sub_state(), 3);
            EXPECT_EQ(m.field(0xD1, iob::Field(0x06)), 0x3C);
            EXPECT_EQ(m.ram_bytes(0xD10E, 2), (Bytes{0, 0}));
            EXPECT_TRUE(m.calls_of("func_1f04").empty());
        } else {
            EXPECT_EQ(m.sub_state(), 1);
            ASSERT_EQ(m.calls_of("func_1f04").size(), 1u);
            EXPECT_EQ(m.calls_of("func_1f04")[0].c, 0x40);
            EXPECT_NE(m.z(), 0xFB);
        }
    }
    // Landing without arrival, then the pause between hops. The same for
    // the hop out.
    const struct {
        uint8_t hop, pause, animation;
    } landings[] = {{1, 2, 0x02}, {9, 10, 0x1C}};
    for (const auto& c : landings) {
        SCOPED_TRACE(int(c.hop));
        Machine m(1);
        m.ram(0xD104, {0x01, c.hop});
        m.ram(0xD10D, {0x40, 0x00, 0x00});
        m.ram(0xD00D, {0xF0});
        m.frame();
        ASSERT_EQ(m.sub_state(), c.pause);
        EXPECT_EQ(m.field(0xD1, iob::Field(0x06)), 8);
        EXPECT_EQ(m.calls_of("func_2a36").size(), 1u);
        EXPECT_EQ(m.byte(kDone), 0);
        for (int f = 1; f < 8; f++) m.frame();
        EXPECT_EQ(m.sub_state(), c.pause);
        m.ram(0xD114, {0x00, 0x00});
        m.frame();
        EXPECT_EQ(m.sub_state(), c.hop);
        ASSERT_EQ(m.calls_of("func_2a51").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2a51")[0].a, c.animation);
        EXPECT_EQ(m.ram_bytes(0xD114, 2), (Bytes{0x00, 0xFE}));
    }
    // The edge test of the hop out: bit 7 of x - 0x10.
    const struct {
        uint8_t x;
        bool past;
    } edges[] = {{0x0F, true}, {0x10, false}, {0x8F, false}, {0x90, true}, {0xFF, true}};
    for (const auto& c : edges) {
        SCOPED_TRACE(int(c.x));
        Machine m(1);
        m.ram(0xD104, {0x01, 0x09});
        m.ram(0xD10D, {c.x, 0x80, 0xFB});
        m.ram(0xD114, {0x00, 0xFF});
        m.frame();
        EXPECT_EQ(m.byte(kDone), c.past ? 1 : 0);
        ASSERT_EQ(m.calls_of("func_1f04").size(), c.past ? 0u : 1u);
        if (!c.past) { EXPECT_EQ(m.calls_of("func_1f04")[0].c, 0x40); }
        if (c.past) { EXPECT_EQ(m.z(), 0xFB) << "the height is kept"; }
        EXPECT_EQ(m.sub_state(), 9);
    }
}

// The cue goes by the animation's param alone: here param 1 with the
// entry after it at 7044 and B clear at the call.
TEST(SceneHopper, CueByTheParamAlone) {
    Machine m(0);
    m.put_rom(0x06, 0x7041, {0x10, 0x00, 0x01});
    m.ram(0xD104, {0x01, 0x00});
    m.ram(0xD120, {0x01, 0x00, 0x41, 0x70});
    m.set([](GBContext* x) { x->b = 0x00; });
    m.frame();
    EXPECT_EQ(m.field(0xD1, iob::Field(0x21)), 0x01);
    EXPECT_EQ(m.byte(kCue), 1);
    EXPECT_EQ(m.sub_state(), 1);
}

} // namespace
