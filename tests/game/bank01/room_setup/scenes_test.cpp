// The scenes of bank 0x01 that play sub-states run: the flicker, wave and
// warp scene (0x17), the wave scene with its room reload (0x15), the item
// wave scene (0x14) and the two bank-0x03 scene runners (0x18, 0x19).
#include "room_setup.h"

namespace {

using namespace rs;
using Names = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Sub-state 0x17.

constexpr uint16_t kFlicker = 0x4A93;

Machine& flicker_scene(Machine& m) {
    copy_group_10(m);
    for (const char* name : {"func_12ba", "func_1372", "func_1393"}) m.watch(name);
    m.hram_set(0xFFB3, 0xA0);
    m.hram_set(0xFFAA, 0x34); // camera_x
    m.ram(0xCC02, {0x17});
    return m;
}

TEST(FlickerScene, SetUpFindsTheRecord) {
    struct Case {
        const char* why;
        std::vector<std::pair<uint16_t, Bytes>> records;
        uint8_t page;
    } cases[] = {
        {"the first live 0x44", {{0xD240, {0, 0x44}}, {0xD340, {1, 0x43}}, {0xD540, {1, 0x44}}, {0xD640, {1, 0x44}}}, 0xD5},
        {"class 0x40 only", {{0xD200, {1, 0x44}}, {0xD280, {1, 0x44}}, {0xDF40, {1, 0x44}}}, 0xDF},
        {"pages below D2 are not searched", {{0xD040, {1, 0x44}}, {0xD140, {1, 0x44}}}, 0xE0},
        {"none: the search ends at page E0", {}, 0xE0},
        {"page D2 itself", {{0xD240, {1, 0x44}}}, 0xD2},
        {"any value marks a record live", {{0xD340, {0x02, 0x44}}}, 0xD3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        flicker_scene(m);
        for (const auto& [address, b] : c.records) m.ram(address, b);
        m.put_wram(2, 0xD800, Bytes(0x300, 0x99));
        m.ram(0xCBB6, {0x66, 0x55, 0x66});
        ASSERT_TRUE(m.run(kFlicker));
        EXPECT_EQ(m.byte(0xCBB5), c.page);
        EXPECT_EQ(m.bytes(0xCBB6, 3), bytes({0x66, 0, 0x66})) << "the wave's counter cleared";
        EXPECT_EQ(m.wram(2, 0xD900, 0x200), Bytes(0x200, 0x99)) << "0x80 pairs, not more";
        EXPECT_EQ(m.byte(0xCC03), 1);
        EXPECT_EQ(m.byte(0xC490), 0x10) << "the split line";
        EXPECT_EQ(m.hram(0xFF9B), 2) << "lcd_effect_mode_next";
        EXPECT_EQ(m.byte(0xCBB7), 0);
        EXPECT_EQ(m.names(), (Names{"func_12ba", "func_197b", "func_1372"}));
        EXPECT_EQ(m.calls_of("func_1372")[0].a, 0);
        Bytes w = m.wram(2, 0xD800, 0x100);
        for (int i = 0; i < 0x100; i++) EXPECT_EQ(w[size_t(i)], i % 2 ? (i < 0x80 ? 0 : 0x99) : 0x34) << i;
        EXPECT_EQ(m.byte(0xC0A0), 0xB9);
        EXPECT_EQ(m.wram_bank(), 1);
    }
}

// The record found can go while it blinks (its script's end deletes it)
// and another can be made on its page: from the third toggle on the block
// is left alone, and the thirty toggles count down to the flashes as before.
TEST(FlickerScene, BlinkingRecordGoneWhileItBlinks) {
    struct Case {
        const char* what;
        Bytes record; // D740 from the third toggle on
        uint8_t draw_flags;
    } cases[] = {
        {"freed", {}, 0x00},
        {"another record", {0x01, 0xFF, 0, 0, 1}, 0x81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        flicker_scene(m);
        m.ram(0xD740, {1, 0x44});
        m.ram(0xD744, {1, 0, 0xFF});
        m.allow_fallback(0x08, 0x6DEC, 0x6DEF);
        m.ram(0xD75A, {0x81});
        m.ram(0xCC03, {2});
        m.ram(0xCBB3, {0x1E, 2, 0xD7});
        Bytes block = c.record;
        block.resize(0x40, 0);
        block[0x1A] = c.draw_flags;
        int frame = 0;
        while (m.byte(0xCC03) == 2) {
            frame++;
            ASSERT_LT(frame, 200);
            if (frame == 7) m.ram(0xD740, block);
            ASSERT_TRUE(m.run(kFlicker));
            if (frame == 6) {
                EXPECT_EQ(m.byte(0xD75A), 0x81) << "two toggles";
            }
            if (frame >= 7) {
                EXPECT_EQ(m.bytes(0xD740, 0x40), block) << frame;
            }
        }
        EXPECT_EQ(frame, 2 + 4 * 29);
        EXPECT_EQ(m.byte(0xCC03), 3);
        EXPECT_EQ(m.byte(0xCBB3), 5);
        EXPECT_EQ(m.byte(0xCBB5), 0xD7) << "the page kept";
    }
}

// With no record found (page 0xE0) the toggles read nothing of the echo of
// work RAM that page would give, and write nothing there.
TEST(FlickerScene, NoRecordTogglesNothing) {
    Machine m;
    flicker_scene(m);
    m.ram(0xCC03, {2});
    m.ram(0xCBB3, {0x1E, 3, 0xE0});
    m.ram(0xC041, {0x44});
    m.ram(0xC05A, {0x81});
    ASSERT_TRUE(m.run(kFlicker));
    EXPECT_EQ(m.byte(0xCBB3), 0x1D) << "the toggle counted";
    EXPECT_EQ(m.byte(0xC05A), 0x81);
}

TEST(FlickerScene, WholeScene) {
    Machine m;
    flicker_scene(m);
    m.ram(0xD740, {1, 0x44});
    // past its first frame, its script (bank 0x0B, which the image does not
    // hold) waiting out the scene
    m.ram(0xD744, {1, 0, 0xFF});
    m.allow_fallback(0x08, 0x6DEC, 0x6DEF); // its entry's jump through its table
    m.ram(0xD75A, {0x81});
    m.ram(0xCBB4, {2}); // screen_substate as it was left: the first toggle two frames in
    ASSERT_TRUE(m.run(kFlicker));

    // The growing wave: amplitudes 1, 2, ... (the middle skipped) ... 255,
    // then state 2 on the 256th frame.
    for (int frame = 1; frame <= 256; frame++) {
        if (frame == 6) {
            m.ram(0xCBB7, {0xF9});
            frame = 0xFA;
        }
        m.ram(0xCC00, {uint8_t(frame)});
        ASSERT_TRUE(m.run(kFlicker)) << frame;
        ASSERT_EQ(m.calls_of("func_1393").size(), 1u);
        EXPECT_EQ(m.calls_of("func_1393")[0].a, 2);
        if (frame < 256) {
            ASSERT_EQ(m.names(), (Names{"func_1393", "func_1372"})) << frame;
            EXPECT_EQ(m.calls_of("func_1372")[0].a, frame);
            EXPECT_EQ(m.byte(0xCC03), 1);
        }
    }
    EXPECT_EQ(m.names(), Names{"func_1393"});
    EXPECT_EQ(m.byte(0xCC03), 2);
    EXPECT_EQ(m.byte(0xCBB3), 0x1E);
    EXPECT_EQ(m.hl(), 0xCBB7) << "left on the counter";
    // Odd entries the sine of amplitude 255, even ones camera_x.
    Bytes w = m.wram(2, 0xD800, 0x80);
    EXPECT_EQ(w[30], 0x34);
    EXPECT_EQ(w[31], 0xFE);
    EXPECT_EQ(w[95], 0x02);

    // The blinking object: 30 toggles, the first two frames in, then every
    // fourth frame; the last one is undone at once (hidden for good), and
    // its frame runs the flashes' first step too.
    int toggles = 0, frame = 0;
    uint8_t shown = 0x81;
    while (m.byte(0xCC03) == 2) {
        frame++;
        ASSERT_LT(frame, 200);
        ASSERT_TRUE(m.run(kFlicker));
        uint8_t now = m.byte(0xD75A);
        if (now != shown) {
            toggles++;
            EXPECT_EQ(frame, 2 + 4 * (toggles - 1)) << toggles;
            shown = now;
        }
        if (m.byte(0xCC03) == 2) {
            EXPECT_EQ(m.names(), (Names{"func_3445", "func_1393"}));
        }
        EXPECT_EQ(m.calls_of("func_1393").at(0).a, 2);
    }
    EXPECT_EQ(frame, 2 + 4 * 29);
    EXPECT_EQ(toggles, 29);
    EXPECT_EQ(m.byte(0xD75A), 0x01) << "hidden for good, the other bits kept";
    EXPECT_EQ(m.names(), (Names{"func_3445", "func_1393", "func_3445", "func_1393"}));
    EXPECT_EQ(m.byte(0xCC03), 3);
    EXPECT_EQ(m.byte(0xCBB4), 0x13);
    EXPECT_EQ(m.byte(0xCBB3), 5);

    // Five fades toward white, 20 frames apart.
    std::vector<int> fades;
    frame = 0;
    while (m.byte(0xCC03) == 3) {
        frame++;
        ASSERT_LT(frame, 200);
        ASSERT_TRUE(m.run(kFlicker));
        if (m.count("func_3144")) fades.push_back(frame);
        EXPECT_EQ(m.count("func_3445"), 1u) << frame;
        ASSERT_EQ(m.count("func_1393"), 1u) << frame;
        EXPECT_EQ(m.calls_of("func_1393")[0].a, 2);
    }
    EXPECT_EQ(fades, (std::vector<int>{19, 39, 59, 79, 99}));
    EXPECT_EQ(m.byte(0xC4AB), 1) << "the fifth fade runs";

    // The room change waits for the fade's end; nothing else runs meanwhile.
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(m.run(kFlicker));
        EXPECT_EQ(m.names(), Names{"func_1393"});
        EXPECT_EQ(m.calls_of("func_1393")[0].a, 2);
        EXPECT_EQ(m.byte(0xC2EF), 0);
    }
    m.ram(0xC4AB, {0});
    m.ram(0xCC6B, {0x55});
    m.ram(0xCCFF, {0x66, 0x77, 0x66});
    m.hram_set(0xFFB3, 0xA0);
    ASSERT_TRUE(m.run(kFlicker));
    EXPECT_EQ(m.names(), (Names{"func_1393", "func_1970"}));
    EXPECT_EQ(m.bytes(0xCC63, 5), bytes({0x85, 0x9E, 0x05, 0x77, 0x00}));
    EXPECT_EQ(m.byte(0xCC6B), 0);
    EXPECT_EQ(m.byte(0xCC02), 0) << "cutscene_active";
    EXPECT_EQ(m.byte(0xC2EF), 3);
    EXPECT_EQ(m.hram(0xFF9B), 3);
    EXPECT_EQ(m.bytes(0xCCFF, 3), bytes({0x66, 1, 0x66})) << "screen_transition";
    EXPECT_EQ(m.bytes(0xC0A0, 2), bytes({0xF1, 0xB4}));
    EXPECT_EQ(m.hram(0xFFB3), 0xA2);
    EXPECT_EQ(m.byte(0xCC03), 4);
}

TEST(FlickerScene, NoRecordBlinksNothing) {
    // Page E0 names no record: the toggles and the last hiding write
    // nothing at E05A (the echo of C05A), and the count goes on to state 3.
    Machine m;
    flicker_scene(m);
    m.ram(0xCC03, {2});
    m.ram(0xCBB5, {0xE0});
    m.ram(0xCBB3, {2});
    m.ram(0xCBB4, {3});
    m.ram(0xC05A, {0x11});
    ASSERT_TRUE(m.run(kFlicker));
    EXPECT_EQ(m.byte(0xC05A), 0x11);
    EXPECT_EQ(m.byte(0xCBB3), 1);
    EXPECT_EQ(m.byte(0xCC03), 2);
    m.ram(0xCBB4, {3});
    ASSERT_TRUE(m.run(kFlicker));
    EXPECT_EQ(m.byte(0xC05A), 0x11) << "nor the last toggle and its hiding";
    EXPECT_EQ(m.byte(0xCC03), 3);
    EXPECT_EQ(m.bytes(0xCBB3, 2), bytes({5, 0x13})) << "the flashes' first frame in the same one";
}

// The last record page blinks as any other: its toggles and the last
// hiding write its own record's draw flags.
TEST(FlickerScene, LastPageBlinks) {
    Machine m;
    flicker_scene(m);
    m.ram(0xCC03, {2});
    m.ram(0xCBB5, {0xDF});
    m.ram(0xCBB3, {2});
    m.ram(0xCBB4, {3});
    m.ram(0xDF40, {1, 0x44, 0, 0, 1, 0, 0xFF}); // past its set-up, its script waiting
    m.allow_fallback(0x08, 0x6DEC, 0x6DEF);
    m.ram(0xDF5A, {0x11});
    ASSERT_TRUE(m.run(kFlicker));
    EXPECT_EQ(m.byte(0xDF5A), 0x91);
    EXPECT_EQ(m.byte(0xCBB3), 1);
    m.ram(0xCBB4, {3});
    ASSERT_TRUE(m.run(kFlicker));
    EXPECT_EQ(m.byte(0xDF5A), 0x11) << "the last toggle, hidden for good";
    EXPECT_EQ(m.byte(0xCC03), 3);
}

TEST(FlickerScene, ThroughThePlayStateMachine) {
    Machine m;
    flicker_scene(m);
    m.ram(0xC2EE, {2, 0x17});
    m.ram(0xCC03, {1});
    m.ram(0xCBB7, {0x10});
    ASSERT_TRUE(m.run(0x57B1));
    EXPECT_EQ(m.names(), (Names{"func_1393", "func_1372"})) << "no game-play frame";
    EXPECT_EQ(m.byte(0xCBB7), 0x11);
}

// ---------------------------------------------------------------------------
// Sub-state 0x15.

constexpr uint16_t kWaveReload = 0x4B8B;

const Bytes kSine = {0x00, 0x0D, 0x19, 0x26, 0x32, 0x3E, 0x4A, 0x56, 0x62, 0x6D, 0x79, 0x84, 0x8E, 0x98, 0xA2, 0xAC,
                     0xB5, 0xBE, 0xC6, 0xCE, 0xD5, 0xDC, 0xE2, 0xE7, 0xED, 0xF1, 0xF5, 0xF8, 0xFB, 0xFD, 0xFF, 0xFF};

// The wave the build gives for an amplitude: a sine period from the quarter table.
Bytes wave(uint8_t amplitude) {
    Bytes w(128);
    for (int i = 0; i < 32; i++) w[size_t(i)] = uint8_t((kSine[size_t(i)] * amplitude) >> 8);
    for (int k = 0; k < 32; k++) w[size_t(32 + k)] = w[size_t(31 - k)];
    for (int k = 0; k < 64; k++) w[size_t(64 + k)] = uint8_t(-w[size_t(63 - k)]);
    return w;
}

Machine& wave_reload_scene(Machine& m, uint8_t state, uint8_t step) {
    copy_group_10(m);
    for (const char* name : {"func_1372", "func_1393"}) m.watch(name);
    m.hram_set(0xFFB3, 0xA0);
    m.ram(0xCC02, {0x80});
    m.ram(0xCC03, {state});
    m.ram(0xCBB3, {step});
    return m;
}

TEST(WaveReloadScene, SetUpThenAFlatWave) {
    Machine m;
    wave_reload_scene(m, 0, 0x33);
    m.ram(0xCBB4, {0x44, 0x55, 0x66});
    m.ram(0xCBBB, {0x77, 0x88, 0x99});
    m.put_wram(2, 0xD800, Bytes(0x200, 0x99));
    ASSERT_TRUE(m.run(kWaveReload));
    EXPECT_EQ(m.names(), (Names{"func_197b", "func_1a62", "func_3420"}));
    EXPECT_EQ(m.byte(0xCC03), 1);
    EXPECT_EQ(m.bytes(0xCBB3, 4), bytes({0, 0, 0, 0}));
    EXPECT_EQ(m.bytes(0xCBBB, 3), bytes({0x77, 0x88, 0x99})) << "the wave bytes are the next step's";

    // The wave starts flat and mirrored; the first raster fill is next frame's.
    ASSERT_TRUE(m.run(kWaveReload));
    EXPECT_EQ(m.names(), (Names{"func_1372", "func_1a62", "func_3420"}));
    EXPECT_EQ(m.calls_of("func_1372")[0].a, 0);
    EXPECT_EQ(m.bytes(0xCBBB, 2), bytes({4, 0}));
    EXPECT_EQ(m.byte(0xCBB3), 1);
    EXPECT_EQ(m.byte(0xC490), 0x10) << "the split line";
    EXPECT_EQ(m.hram(0xFF9B), 2);
    Bytes w = m.wram(2, 0xD800, 0x100);
    for (int i = 0; i < 0x80; i++) EXPECT_EQ(w[size_t(i)], 0) << i;
    for (int i = 0x80; i < 0x100; i++) EXPECT_EQ(w[size_t(i)], i % 2 ? 0x99 : 0x67) << "negated past the table too: " << i;
    EXPECT_EQ(m.wram(2, 0xD900, 0x100), Bytes(0x100, 0x99)) << "128 pairs only";
    EXPECT_EQ(m.wram_bank(), 1);
}

TEST(WaveReloadScene, WaveStep) {
    struct Case {
        uint8_t state, amplitude, built, tick;
        bool rebuild;
    } cases[] = {
        {1, 0x40, 0x00, 0x10, true},
        {1, 0x40, 0x40, 0x11, false},
        {2, 0xFF, 0xFE, 0x23, true},
        {2, 0x00, 0x01, 0x00, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 0x10000 + c.amplitude * 0x100 + c.built);
        Machine m;
        wave_reload_scene(m, c.state, c.state == 1 ? 1 : 0);
        m.ram(0xCBBB, {4, c.amplitude, c.built});
        m.ram(0xCC00, {c.tick});
        Bytes before(0x80);
        for (int i = 0; i < 0x80; i++) before[size_t(i)] = uint8_t(i * 7);
        m.put_wram(2, 0xD800, before);
        ASSERT_TRUE(m.run(kWaveReload));
        EXPECT_EQ(m.count("func_1372"), c.rebuild ? 1u : 0u);
        ASSERT_EQ(m.count("func_1393"), 1u) << "the raster fill every frame";
        EXPECT_EQ(m.calls_of("func_1393")[0].a, 4);
        EXPECT_EQ(m.byte(0xCBBD), c.amplitude);
        Bytes shown = before;
        if (c.rebuild) {
            shown = wave(c.amplitude);
            for (int i = 0; i < 0x80; i += 2) shown[size_t(i)] = uint8_t(-shown[size_t(i)]);
        }
        EXPECT_EQ(m.wram(2, 0xD800, 0x80), shown);
        // Every line of a frame from entries of the frame_tick's parity.
        Bytes raster = m.bytes(0xC300, 0x100);
        for (int line = 0; line < 0x100; line++) {
            EXPECT_EQ(raster[size_t(line)], shown[size_t((c.tick + 4 * line) & 0x7F)]) << line;
        }
        EXPECT_EQ(m.byte(0xCC03), c.state);
    }
}

// The reload frame, in map groups 3 and 1; the pending room change takes
// the character to the room.
const char* const kReloadSteps[] = {"func_3528", "func_01_493c", "func_1826", "func_32be", "func_381a",
                                    "func_3737",  "func_2cfd",    "func_12dd", "func_30d9", "func_01_5a58",
                                    "func_1a5e",  "func_3b0a",    "func_1a62", "func_3420"};

TEST(WaveReloadScene, Reload) {
    struct Case {
        uint8_t group, room;
        Bytes place; // last_map_position 0-1
    } cases[] = {
        {3, 0xAB, {0x00, 0xF7}},
        {3, 0xAC, {0x00, 0x04}},
        {1, 0xAB, {0x01, 0xAB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group * 0x100 + c.room);
        Machine m;
        wave_reload_scene(m, 1, 2);
        for (const char* name : kReloadSteps) m.watch(name);
        Bytes character(0x40), others(0xFC0, 0x5A);
        for (int i = 0; i < 0x40; i++) character[size_t(i)] = uint8_t(0x80 + i);
        m.ram(0xD000, character);
        m.ram(0xD040, others);
        m.ram(0xCD00, Bytes(0x30, 0x42));
        // a direct destination (bit 7): the room itself, not a warp table entry
        m.ram(0xCC63, {uint8_t(c.group | 0x80), c.room, 0x48, 0x35, 0x01});
        m.ram(0xCCA4, {0xFF});
        m.ram(0xC63A, {0x11, 0x22, 0x33, 0x44});
        m.put_wram(3, 0xD040, Bytes(0x40, 0x5A));
        m.ram(0xC000, {0x5A});      // echoed at E000, just past the last record
        m.map_wram_bank(3);         // the records are cleared in bank 1 whatever is mapped
        ASSERT_TRUE(m.run(kWaveReload));
        EXPECT_EQ(m.byte(0xC000), 0x5A) << "the clear ends at the last record";
        // The steps in their order, among what the kernel's routines call,
        // up to the frame's tail (what func_3420 runs is its own).
        Names steps;
        for (const std::string& name : m.names()) {
            if (std::count(std::begin(kReloadSteps), std::end(kReloadSteps), name)) steps.push_back(name);
            if (name == "func_3420") break;
        }
        EXPECT_EQ(steps, Names(std::begin(kReloadSteps), std::end(kReloadSteps)));
        EXPECT_EQ(m.calls_of("func_3b0a")[0].e, 0) << "through the far call";
        EXPECT_EQ(m.mapped_bank(), 1);
        EXPECT_EQ(m.bytes(0xC63A, 2), c.place);
        EXPECT_EQ(m.byte(0xCC03), 2);
        EXPECT_EQ(m.byte(0xCBB3), 0);
        EXPECT_EQ(m.byte(0xCC6A), 0) << "the resolution's request dropped";
        EXPECT_EQ(m.byte(0xCC65), 8);
        EXPECT_EQ(m.byte(0xCCA4), 0x81);
        EXPECT_EQ(m.byte(0xC490), 0x10);
        EXPECT_EQ(m.byte(0xC48C), 0xF0) << "split SCY";
        EXPECT_EQ(m.hram(0xFF9B), 2);
        EXPECT_EQ(m.read(0xFF40), 0xEF) << "preset 2 turns the LCD on";
        Bytes after = m.bytes(0xD040, 0xFC0);
        EXPECT_EQ(size_t(std::count(after.begin(), after.end(), 0x5A)), 0u) << "every other record cleared";
        // The character's record is not cleared: what the arrival does not
        // set in it stays.
        for (int i = 0x10; i < 0x40; i++) {
            if (i == 0x1C || i == 0x1E || i == 0x1F || i == 0x20 || i == 0x2A || i == 0x2B || i == 0x32) continue;
            EXPECT_EQ(m.byte(uint16_t(0xD000 + i)), character[size_t(i)]) << i;
        }
    }
}

TEST(WaveReloadScene, End) {
    Machine m;
    wave_reload_scene(m, 2, 1);
    m.ram(0xC2EE, {2, 0x15});
    m.ram(0xCCA4, {0x81});
    m.ram(0xC490, {0x10});
    m.hram_set(0xFF9B, 2);
    ASSERT_TRUE(m.run(0x57B1));
    EXPECT_EQ(m.names(), (Names{"func_1a62", "func_3420"}));
    EXPECT_EQ(m.hram(0xFF9B), 3);
    EXPECT_EQ(m.byte(0xC490), 0xC7);
    EXPECT_EQ(m.byte(0xC2EF), 0);
    EXPECT_EQ(m.byte(0xCCA4), 0);
    EXPECT_EQ(m.byte(0xCC02), 0);
    EXPECT_EQ(m.byte(0xCD00), 1);
    EXPECT_EQ(m.byte(0xC0A0), 0xF1);
    EXPECT_EQ(m.byte(0xCC03), 2) << "left as it was";
}

// The reload frame with the LCD on: the screen goes off and the shadow OAM
// is emptied before anything else, display preset 2 (not its neighbour 3)
// is what comes back, and the frame ends there, without a wave step.
TEST(WaveReloadScene, ReloadFrameFromTheScreenOn) {
    Machine m;
    wave_reload_scene(m, 1, 2);
    m.watch("func_02c1");
    m.watch("func_047b");
    m.watch("func_3528");
    m.ram(0xCC63, {1, 0x21, 0x48, 0x35, 0x01});
    m.write(0xFF40, {0x91});
    ASSERT_TRUE(m.run(kWaveReload));
    Names names = m.names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(Names(names.begin(), names.begin() + 3), (Names{"func_02c1", "func_047b", "func_3528"}));
    EXPECT_EQ(m.bytes(0xC485, 7), bytes({0xEF, 0xF0, 0x00, 0x8F, 0x8F, 0x0F, 0xE7})) << "preset 2";
    EXPECT_EQ(m.count("func_1393"), 0u) << "no raster fill this frame";
    EXPECT_EQ(m.count("func_1372"), 0u);
    EXPECT_EQ(m.byte(0xCC03), 2);
    EXPECT_EQ(m.byte(0xCBB3), 0);
}

// The scene as the controlled character's kind 8 drives it, frame by frame
// from the request to the end: each step of the two tables in turn, the
// reload once, and cutscene_state and screen_state never past the table
// they index. Nothing else moves them: the reload clears the other records.
TEST(WaveReloadScene, DrivenByTheRisingCharacterStaysInItsTables) {
    Machine m;
    wave_reload_scene(m, 0, 0);
    m.hram_set(0xFFAC, 0x00);
    m.ram(0xCC48, {0xD0});
    m.ram(0xD000, {1, 0, 0, 0, 0x0A, 0});   // the room-change state, before its first step
    m.ram(0xD00B, {0x38, 0x00, 0x48});
    m.ram(0xCC63, {0x81, 0x21, 0x08, 0x35, 0x00}); // to room 0x21 of group 1, kind 8
    m.ram(0xC2EE, {2, 1});
    m.ram(0xCC03, {0x33});
    // The play frame in which the character asks for the scene takes it.
    ASSERT_TRUE(m.run(0x57B1));
    ASSERT_EQ(m.byte(0xC2EF), 0x15);
    EXPECT_EQ(m.byte(0xCC03), 0);
    using Step = std::pair<uint8_t, uint8_t>;
    std::vector<Step> steps;
    uint8_t tick = 0;
    int frames = 0;
    while (m.byte(0xC2EF) == 0x15 && frames++ < 2000) {
        m.ram(0xCC00, {tick++});
        ASSERT_TRUE(m.run(0x57B1)) << "frame " << frames;
        const Step now{m.byte(0xCC03), m.byte(0xCBB3)};
        ASSERT_LE(now.first, 2) << "frame " << frames;
        ASSERT_LE(now.second, now.first == 2 ? 1 : 2) << "frame " << frames;
        if (steps.empty() || steps.back() != now) steps.push_back(now);
    }
    EXPECT_EQ(m.byte(0xC2EF), 0) << "the scene ended";
    EXPECT_EQ(steps, (std::vector<Step>{{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}}));
    EXPECT_EQ(m.byte(0xD005), 7) << "the character waits for the freeze to end";
}

// The tables have words for cutscene_state 0-2, and for screen_state 0-2
// in state 1 and 0-1 in state 2 alone: a state past its table runs nothing
// (the time of the checks alone).
TEST(WaveReloadScene, StatesPastTheTablesRunNothing) {
    struct Case {
        uint8_t state, step;
        uint32_t cycles;
    } cases[] = {{3, 0, 68}, {0x83, 0, 68}, {0xFF, 1, 68}, {1, 3, 216}, {1, 0x83, 216}, {2, 2, 216}, {2, 0xFF, 216}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state) * 0x100 + c.step);
        Machine m;
        wave_reload_scene(m, c.state, c.step);
        m.ram(0xCBB4, {0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC});
        m.ram(0xC300, Bytes(0x100, 0x5A));
        m.put_wram(2, 0xD800, Bytes(0x100, 0x99));
        m.hram_set(0xFF94, 0x5A); // rng_state
        m.hram_set(0xFF95, 0xA5);
        const Bytes ram = m.bytes(0xC000, 0x2000);
        Bytes high;
        for (uint16_t a = 0xFF80; a < 0xFFF0; a++) high.push_back(m.hram(a));
        m.map_game_bank(1);
        const gbx::Result r = m.call(0x4B94);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(r.cycles, c.cycles);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), ram) << "no write to work RAM";
        for (uint16_t a = 0xFF80; a < 0xFFF0; a++) EXPECT_EQ(m.hram(a), high[a - 0xFF80u]) << std::hex << a;
        EXPECT_EQ(m.byte(0xCC03), c.state);
        EXPECT_EQ(m.byte(0xCBB3), c.step);
        EXPECT_EQ(m.bytes(0xCBB4, 9), bytes({0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC}));
        EXPECT_EQ(m.bytes(0xC300, 0x100), Bytes(0x100, 0x5A)) << "no raster fill";
        EXPECT_EQ(m.wram(2, 0xD800, 0x100), Bytes(0x100, 0x99)) << "no wave";
        EXPECT_EQ(m.names(), Names{});
    }
}

// The states are read without bit 7, as the RST reads them: with it each
// runs the state of its low seven bits.
TEST(WaveReloadScene, StatesWithBitSevenRunTheirRows) {
    for (auto [state, step] : {std::pair<uint8_t, uint8_t>{0, 0x33}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}) {
        SCOPED_TRACE(int(state) * 0x100 + step);
        Names plain, high;
        for (Names* names : {&plain, &high}) {
            const uint8_t bit = names == &high ? 0x80 : 0;
            Machine m;
            wave_reload_scene(m, uint8_t(state | bit), uint8_t(state ? step | bit : step));
            m.ram(0xCBBB, {4, 0x40, 0x00});
            ASSERT_TRUE(m.run(kWaveReload));
            *names = m.names();
        }
        EXPECT_EQ(high, plain);
        EXPECT_NE(plain, (Names{"func_3420"})) << "the state ran";
    }
}

// ---------------------------------------------------------------------------
// Sub-states 0x18 and 0x19: the variant in C is all that differs.

TEST(ScenePairRunners, VariantInC) {
    for (uint8_t substate : {0x18, 0x19}) {
        SCOPED_TRACE(int(substate));
        Machine m;
        m.ram(0xC2EE, {2, substate});
        m.ram(0xCC17, {1});
        m.allow_fallback(3, 0x4B0A, 0x4B0B); // the step's jump through its table
        m.watch("func_03_4b0a");
        m.regs(0, 0, 0x55, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(0x57B1));
        // state 0 of either variant starts its fade-out
        EXPECT_EQ(m.names(), (Names{"func_03_4b0a", "func_312f", "func_1601", "func_3382"}));
        const gbx::Call& step = m.calls_of("func_03_4b0a")[0];
        EXPECT_EQ(step.c, substate - 0x18);
        EXPECT_EQ(step.rom_bank, 3);
        EXPECT_EQ(m.byte(0xCC17), 0) << "the graphics upkeep ran";
        EXPECT_EQ(m.mapped_bank(), 1);
    }
}

// ---------------------------------------------------------------------------
// Sub-state 0x14.

constexpr uint16_t kItemWave = 0x613A;

Machine& item_wave_scene(Machine& m, uint8_t state, uint8_t step, uint8_t amplitude = 0) {
    copy_group_10(m);
    for (const char* name : {"func_1372", "func_1393", "func_04e7"}) m.watch(name);
    m.hram_set(0xFFB3, 0xA0);
    m.ram(0xC2EE, {2, 0x14});
    m.ram(0xCC03, {state});
    m.ram(0xCBB3, {step});
    m.ram(0xCBB7, {amplitude});
    return m;
}

// The wave shown: the build's with every even entry 0.
Bytes flickering_wave(uint8_t amplitude) {
    Bytes w = wave(amplitude);
    for (int i = 0; i < 0x80; i += 2) w[size_t(i)] = 0;
    return w;
}

TEST(ItemWaveScene, SetUpChoosesTheBranch) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        Machine m;
        item_wave_scene(m, 0, 7);
        m.ram(0xC698, {uint8_t(owned ? 0x40 : 0)}); // item_flags bit 0x36
        m.ram(0xCD00, {1});
        m.watch("func_12ba");
        ASSERT_TRUE(m.run(0x57B1));
        EXPECT_EQ(m.count("func_12ba"), 1u) << "the room graphics refresh";
        EXPECT_EQ(m.byte(0xCC03), owned ? 2 : 1);
        EXPECT_EQ(m.byte(0xCBB3), 0);
        EXPECT_EQ(m.byte(0xCD00), 0) << "the refresh's room entry dropped";
        EXPECT_EQ(m.byte(0xCBB4), 0x28);
        EXPECT_EQ(m.calls_of("func_1717")[0].a, 0x36);
        EXPECT_EQ(m.count("func_1393"), 0u);
        EXPECT_EQ(m.names().back(), "func_3382") << "then the game-play frame";
    }
}

// The first step of either branch: the wave at 0, no raster fill yet, the
// sound 0xB9; with the item the character faces up in state 0x0B.
TEST(ItemWaveScene, WaveStart) {
    for (uint8_t state : {1, 2}) {
        SCOPED_TRACE(int(state));
        Machine m;
        item_wave_scene(m, state, 0, 0x55);
        m.put_wram(2, 0xD800, Bytes(0x200, 0x99));
        m.ram(0xD008, {3, 0x18});
        ASSERT_TRUE(m.run(kItemWave));
        EXPECT_EQ(m.byte(0xCBB3), 1);
        EXPECT_EQ(m.byte(0xCBB7), 0);
        EXPECT_EQ(m.byte(0xC490), 0x10);
        EXPECT_EQ(m.hram(0xFF9B), 2);
        EXPECT_EQ(m.count("func_1393"), 0u);
        ASSERT_EQ(m.count("func_1372"), 1u);
        EXPECT_EQ(m.calls_of("func_1372")[0].a, 0);
        Bytes w = m.wram(2, 0xD800, 0x100);
        for (int i = 0; i < 0x100; i++) EXPECT_EQ(w[size_t(i)], i % 2 && i >= 0x80 ? 0x99 : 0) << "zeroed past the table too: " << i;
        EXPECT_EQ(m.wram(2, 0xD900, 0x100), Bytes(0x100, 0x99)) << "128 pairs only";
        EXPECT_EQ(m.byte(0xC0A0), 0xB9);
        EXPECT_EQ(m.wram_bank(), 1);
        if (state == 1) {
            EXPECT_EQ(m.byte(0xCC6A), 0x10);
            EXPECT_EQ(m.count("func_04e7"), 0u);
            EXPECT_EQ(m.bytes(0xD008, 2), bytes({3, 0x18}));
        } else {
            EXPECT_EQ(m.byte(0xCC6A), 0x0B) << "0x10 replaced at once";
            EXPECT_EQ(m.byte(0xCC6C), 0x20);
            EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0xAB);
            EXPECT_EQ(m.count("func_2af0"), 1u);
            EXPECT_EQ(m.bytes(0xD008, 2), bytes({0, 0})) << "facing up";
        }
    }
}

// Growth by 1 (without the item) and by 2 (with it), decay by 1: a new
// wave for every amplitude but 0, where the step ends and the last wave stays.
TEST(ItemWaveScene, Amplitudes) {
    struct Case {
        uint8_t state, step, before, after;
        uint8_t next_step;
    } cases[] = {
        {1, 1, 0x00, 0x01, 1}, {1, 1, 0xFE, 0xFF, 1}, {1, 1, 0xFF, 0x00, 2},
        {2, 1, 0x00, 0x02, 1}, {2, 1, 0xFC, 0xFE, 1}, {2, 1, 0xFE, 0x00, 2},
        {2, 3, 0x00, 0xFF, 3}, {2, 3, 0x02, 0x01, 3},
    };
    for (const Case& c : cases) {
        for (uint8_t tick : {0x20, 0x4B}) {
            SCOPED_TRACE(c.state * 0x1000000 + c.step * 0x10000 + c.before * 0x100 + tick);
            Machine m;
            item_wave_scene(m, c.state, c.step, c.before);
            m.ram(0xCC00, {tick});
            m.ram(0xD240, {1});
            Bytes before(0x80);
            for (int i = 0; i < 0x80; i++) before[size_t(i)] = uint8_t(i * 5 + 3);
            m.put_wram(2, 0xD800, before);
            ASSERT_TRUE(m.run(kItemWave));
            EXPECT_EQ(m.byte(0xCBB7), c.after);
            EXPECT_EQ(m.byte(0xCBB3), c.next_step);
            ASSERT_EQ(m.count("func_1393"), 1u);
            EXPECT_EQ(m.calls_of("func_1393")[0].a, 2);
            Bytes shown = c.after ? flickering_wave(c.after) : before;
            EXPECT_EQ(m.count("func_1372"), c.after ? 1u : 0u);
            EXPECT_EQ(m.wram(2, 0xD800, 0x80), shown);
            // The fill comes first: the lines show last frame's wave.
            Bytes raster = m.bytes(0xC300, 0x100);
            for (int line = 0; line < 0x100; line++) {
                EXPECT_EQ(raster[size_t(line)], before[size_t((tick + 2 * line) & 0x7F)]) << line;
            }
            EXPECT_EQ(m.byte(0xC2EF), 0x14);
        }
    }
}

// The end of the growth with the item: object 0xDE in the first free
// scripted record, which moves the scene on from step 2; with none free
// there is no object to wait for, and the decay starts in the next frame.
TEST(ItemWaveScene, SceneObject) {
    for (bool free : {true, false}) {
        SCOPED_TRACE(free);
        Machine m;
        item_wave_scene(m, 2, 1, 0xFE);
        m.watch("func_3ac6");
        for (int page = 0xD2; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {1, 0x11});
        if (free) m.ram(0xD540, {0, 0x11});
        m.ram(0xC040, {0x11}); // the echo of E040, where the search ends
        ASSERT_TRUE(m.run(kItemWave));
        EXPECT_EQ(m.byte(0xC040), 0x11);
        EXPECT_EQ(m.byte(0xCBB3), free ? 2 : 3);
        // the scene's own search (the new object's first frame makes its own)
        std::vector<gbx::Call> searches = m.calls_of("func_3ac6");
        EXPECT_EQ(std::count_if(searches.begin(), searches.end(), [](const gbx::Call& c) { return c.rom_bank == 1; }), 1);
        EXPECT_EQ(m.bytes(0xD540, 2), free ? bytes({1, 0xDE}) : bytes({1, 0x11}));
        EXPECT_EQ(m.bytes(0xD640, 2), bytes({1, 0x11}));
        if (!free) {
            ASSERT_TRUE(m.run(kItemWave));
            EXPECT_EQ(m.byte(0xCBB7), 0xFF) << "the wave dies away";
        }
    }
}

TEST(ItemWaveScene, WaitsAtStepTwo) {
    for (uint8_t state : {1, 2}) {
        Machine m;
        item_wave_scene(m, state, 2, 0x40);
        for (int frame = 0; frame < 3; frame++) {
            ASSERT_TRUE(m.run(kItemWave));
            ASSERT_EQ(m.count("func_1393"), 1u);
            EXPECT_EQ(m.calls_of("func_1393")[0].a, 2) << "line step 2";
            EXPECT_EQ(m.count("func_1372"), 0u);
            EXPECT_EQ(m.byte(0xCBB3), 2);
            EXPECT_EQ(m.byte(0xC2EF), 0x14) << "no warp: the fade's wait is step 3's";
        }
    }
}

// Without the item: once the fade is over, the warp to row 1 of the
// character's column in group 0, room 0x33.
TEST(ItemWaveScene, WarpAtTheEnd) {
    struct Case {
        uint8_t x, position;
    } cases[] = {{0x00, 0x10}, {0x0F, 0x10}, {0x47, 0x14}, {0xF0, 0x1F}, {0xFF, 0x1F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.x));
        Machine m;
        item_wave_scene(m, 1, 3, 0xFF);
        m.ram(0xD00D, {c.x});
        m.ram(0xC4AB, {9});
        m.ram(0xCC6B, {0x77});
        m.ram(0xC490, {0x10});
        m.hram_set(0xFF9B, 2);
        ASSERT_TRUE(m.run(0x57B1));
        EXPECT_EQ(m.count("func_1393"), 1u);
        EXPECT_EQ(m.byte(0xC2EF), 0x14) << "waits for the fade";
        EXPECT_EQ(m.byte(0xCC66), 0);
        m.ram(0xC4AB, {0});
        ASSERT_TRUE(m.run(0x57B1));
        EXPECT_EQ(m.count("func_1393"), 1u);
        EXPECT_EQ(m.calls_of("func_1393")[0].a, 2) << "line step 2";
        EXPECT_EQ(m.bytes(0xCC63, 4), bytes({0x80, 0x33, 0x0C, c.position}));
        EXPECT_EQ(m.byte(0xCC6B), 0);
        EXPECT_EQ(m.byte(0xC2EF), 3);
        EXPECT_EQ(m.hram(0xFF9B), 3);
        EXPECT_EQ(m.byte(0xC490), 0x10) << "left as it was";
        EXPECT_EQ(m.byte(0xC6CA + 0x24 / 8), 1 << (0x24 % 8)) << "game flag 0x24";
        EXPECT_EQ(m.byte(0xC0A0), 0xF1);
        ASSERT_TRUE(m.run(0x57B1));
        EXPECT_EQ(m.count("func_1393"), 0u) << "the scene is over";
    }
}

// With the item: the decay's last frame ends in normal play, with the two
// objects of the placement list at 11:7E40 (here an empty list).
TEST(ItemWaveScene, BackToPlayAtTheEnd) {
    Machine m;
    item_wave_scene(m, 2, 3, 0x01);
    m.rom(0x11, 0x7E40, {0xFF});
    m.ram(0xCC17, {1});
    m.ram(0xCD00, {0});
    ASSERT_TRUE(m.run(kItemWave));
    EXPECT_EQ(m.byte(0xCBB7), 0);
    EXPECT_EQ(m.count("func_1372"), 0u);
    EXPECT_EQ(m.count("func_1606"), 1u);
    ASSERT_EQ(m.count("func_3048"), 1u);
    EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x7E40);
    EXPECT_EQ(m.byte(0xCC6A), 1);
    EXPECT_EQ(m.byte(0xC2EF), 1);
    EXPECT_EQ(m.hram(0xFF9B), 3);
    EXPECT_EQ(m.byte(0xC0A0), 0xF1);
    EXPECT_EQ(m.byte(0xCD00), 1) << "in-room play";
    Names names = m.names();
    EXPECT_GT(std::find(names.begin(), names.end(), "func_3382"), std::find(names.begin(), names.end(), "func_3048"))
        << "then the game-play frame";
}

} // namespace

