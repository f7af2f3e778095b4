// The cutscene of 03:5E7F and the pair that puts the player's health and
// items aside for it: the opening counts, the four episodes of each variant,
// the scrolling screens with the sprite overlay, the waiting picture, the
// screens after the code screen and the soft reset.
#include <algorithm>
#include <functional>

#include "sequences.h"

namespace {

using namespace ss;

// Entry of the whole routine. It lies six bytes before kPhase, and a call here also makes the
// world update func_3460, which a call at kPhase leaves out. Tests that set up no scene objects
// can use it.
constexpr uint16_t kFrame = 0x5E7F;
// The phase alone, without the world update: once the scene's objects stand
// in the records, that update would run their behaviours, which are tested
// with their banks.
constexpr uint16_t kPhase = 0x5E85;
// Steps enough for a frame to reach the boot initialisation, which never
// returns: the run goes on into the scheduler until the limit.
constexpr uint64_t kToBoot = 200'000;
// kHealth is a pair: the health now, then the full health. kSaved receives the first two bytes of
// kItems, and bit 6 of kEquipped marks the time in which they are put aside.
constexpr uint16_t kHealth = 0xC6A2, kItems = 0xC680, kSaved = 0xCC3B, kEquipped = 0xC6C5;

// 66DC puts health and items aside, 66ED gives them back. The health before the scene is not
// remembered: 0x0B becomes 4 for the scene and comes back as 0x0C, the full health in the second
// byte.
TEST(HealthItemSave, PutAsideAndGivenBack) {
    struct Case {
        // Putting aside sets bit 6, so 0x05 becomes 0x45, and giving back clears it. A value that
        // already had the bit loses it on the way: 0x45 returns as 0x05. 0xFF is left alone in
        // both directions, where a plain clearing of the bit would give 0xBF.
        uint8_t equipped, marked;
    } cases[] = {{0x05, 0x45}, {0x45, 0x45}, {0xFF, 0xFF}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.equipped));
        Machine m;
        m.write(kHealth, {0x0B, 0x0C});
        m.write(kItems, {0x21, 0x22, 0x23});
        // Old values in the save bytes, so that a copy which did not happen would show.
        m.write(kSaved, {0x99, 0x98});
        m.set8(kEquipped, k.equipped);
        ASSERT_TRUE(m.frame(0x66DC));
        EXPECT_EQ(m.bytes(kHealth, 2), (V{0x04, 0x0C}));
        EXPECT_EQ(m.bytes(kSaved, 2), (V{0x21, 0x22}));
        EXPECT_EQ(m.at(kEquipped), k.marked);
        // All three items change while the first two are put aside. Giving back overwrites those
        // two and leaves the third, so 0x33 stays.
        m.write(kItems, {0x31, 0x32, 0x33});
        ASSERT_TRUE(m.frame(0x66ED));
        EXPECT_EQ(m.bytes(kHealth, 2), (V{0x0C, 0x0C}));
        EXPECT_EQ(m.bytes(kItems, 3), (V{0x21, 0x22, 0x33}));
        EXPECT_EQ(m.at(kEquipped), k.equipped == 0xFF ? 0xFF : k.equipped & 0xBF);
    }
    // Given back without being put aside: whatever the two bytes hold.
    Machine m;
    // The save bytes were not written on this machine and read 0, so both items are replaced by 0
    // and not kept.
    m.write(kItems, {0x31, 0x32});
    ASSERT_TRUE(m.frame(0x66ED));
    EXPECT_EQ(m.bytes(kItems, 2), (V{0x00, 0x00}));
}

// Calls of `entry` until `done`, with fades ending after `fade` frames;
// `each` runs before every call. Returns the calls made.
int run_until(Machine& m, uint16_t entry, const std::function<bool()>& done,
              const std::function<void(int)>& each = nullptr, int fade = 3, int limit = 5000) {
    // The age counts calls made under a running fade, across the whole run, and restarts at 0 when
    // the helper ends a fade. Since `done` is asked before the first call too, a condition that
    // already holds gives 0 calls. Reaching `limit` just ends the loop, so callers learn of it
    // from the count returned.
    int frames = 0, fade_age = 0;
    while (!done() && frames < limit) {
        frames++;
        // The fade is ended before the call that follows the allowed number. With fade = 3, three
        // calls see it running and the fourth sees kFadeKind at 0, which is why a step that waits
        // for a fade takes 4 calls in the counts below.
        if (m.at(kFadeKind) && ++fade_age > fade) {
            m.set8(kFadeKind, 0);
            fade_age = 0;
        }
        // Runs after the fade has been dealt with, so the callback sees the memory the coming call
        // will see and can change it just before.
        if (each) each(frames);
        // The ASSERT macros return without a value and cannot stand in a function that returns
        // int, hence EXPECT here and the separate test for a fatal failure.
        EXPECT_TRUE(m.frame(entry)) << "frame " << frames;
        if (::testing::Test::HasFatalFailure()) break;
    }
    return frames;
}

// Step 0 counts down a single byte and holds it while a fade runs; steps 1 and 2 count a 16-bit
// value in kScreenState and kScreenSubstate, low byte first, and step 2 goes on counting under its
// fade.
TEST(EndingCutscene, TheOpeningCountsInFadeFreeFramesThenUnderTheFade) {
    // The byte is lowered before it is compared with 0: 0x3C gives 60 frames, while 0x00 wraps to
    // 0xFF and gives 256.
    for (uint8_t start : {0x3C, 0x00}) {
        SCOPED_TRACE(int(start));
        Machine m;
        m.set8(kScreenState, start);
        // A leftover in the high byte of the next counter. Step 0 has to write both bytes, or the
        // 180 frames of step 1 would start from 0x55B4.
        m.set8(kScreenSubstate, 0x55);
        m.set8(kFadeKind, 2);
        m.write(kHealth, {0x0A, 0x0C});
        m.set8(kDisplayNext, 0xC3);
        m.write(kShadowOamFill, {0x20});
        ASSERT_TRUE(m.frames(kFrame, 7));
        EXPECT_EQ(m.at(kScreenState), start) << "nothing counted under the fade";
        // Seven frames ran and the count is 1, because the call log holds the calls of the last
        // frame. The checks of counts and arguments further down rely on this.
        EXPECT_EQ(m.count("func_3460"), 1u) << "the world update every frame";
        m.set8(kFadeKind, 0);
        const int frames = run_until(m, kFrame, [&] { return m.at(kSceneStep) != 0; });
        EXPECT_EQ(frames, start ? start : 256);
        EXPECT_EQ(m.at(kHealth), 4) << "put aside";
        EXPECT_EQ(m.bytes(kScreenState, 2), (V{180, 0}));
        // 0xC3 with bit 3 set is 0xCB. In the LCD control register that bit selects the map at
        // 9C00; the other bits have to stay as they were.
        EXPECT_EQ(m.at(kDisplayNext), 0xCB) << "background map at 9C00";
        EXPECT_EQ(m.sounds(), V{0x2A});
        EXPECT_EQ(m.hram(kShadowOamFill), 0) << "the shadow OAM emptied";
    }
    // Step 1: 180 frames; step 2: 840, fade or not.
    Machine m;
    m.set8(kSceneStep, 1);
    m.write(kScreenState, {180, 0});
    // One frame short of the count, then the frame that completes it, so that a count off by one
    // in either direction fails.
    ASSERT_TRUE(m.frames(kFrame, 179));
    EXPECT_EQ(m.at(kSceneStep), 1);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kSceneStep), 2);
    EXPECT_EQ(m.args("func_04e7"), V{0x04});
    EXPECT_EQ(m.at(kFadeKind), 0x0C);
    EXPECT_EQ(m.at(0xC4B0), 6);
    // 0x0348 is 840, the length of step 2.
    EXPECT_EQ(m.bytes(kScreenState, 2), (V{0x48, 0x03}));
    // 7 stands beside 0 to show that the variant is tested for being non-zero, not for being 1.
    for (uint8_t variant : {0, 7}) {
        Machine v;
        v.set8(kVariant, variant);
        v.set8(kSceneStep, 2);
        v.write(kScreenState, {0x48, 0x03});
        // The fade is left running through all 840 frames: a step that waited for it would still
        // be at its first count here.
        v.set8(kFadeKind, 0x0C);
        ASSERT_TRUE(v.frames(kFrame, 839));
        EXPECT_EQ(v.at(kScenePhase), 0);
        ASSERT_TRUE(v.frame(kFrame));
        EXPECT_EQ(v.bytes(kScenePhase, 2), (V{1, 0}));
        // The high byte of the finished counter is used again as the episode number: 4 to 7 are
        // the episodes of variant 0, and 8 to 11 those of the other variant.
        EXPECT_EQ(v.at(kScreenSubstate), variant ? 8 : 4);
        EXPECT_EQ(v.at(kFadeKind), 1);
    }
    // A counter already 0 counts as reached: the step ends in its first call.
    for (uint8_t step : {1, 2}) {
        SCOPED_TRACE(int(step));
        Machine z;
        z.set8(kSceneStep, step);
        // Unlike the byte of step 0, where 0 means 256 frames, a 16-bit 0 does not wrap round to
        // 65536.
        z.write(kScreenState, {0, 0});
        ASSERT_TRUE(z.frame(kFrame));
        EXPECT_EQ(z.bytes(kScenePhase, 2), step == 1 ? (V{0, 2}) : (V{1, 0}));
        EXPECT_EQ(z.bytes(kScreenState, 2), step == 1 ? (V{0x48, 0x03}) : (V{0x00, 4}));
    }
}

// What one episode is expected to load. The group and room reach func_369b together in BC, and a
// room of 0 means that neither that call nor the copy of func_05b6 is made.
struct Episode {
    uint8_t group, room;    // room 0: none
    uint8_t copy_group;     // 0: none
    // An animation of 0xFF is stored at CD25 but not passed to func_3600. 0 is not such a marker:
    // it is passed on like 0x0E.
    uint8_t palette, anim;  // P and T
};

// Runs phase 1 from its first call to its last. `each` plays the part of the scene's objects
// before a call, and `done` looks at the call log after it, so the checks of an episode sit inside
// the stop condition.
TEST(EndingCutscene, TheFourEpisodesOfEachVariant) {
    const Episode variant0[] = {{0x00, 0xC6, 0x0F, 0x10, 0x00},
                                {0x01, 0x2B, 0x2D, 0x50, 0x0E},
                                {0x00, 0xB6, 0x2D, 0x10, 0x00},
                                {0x00, 0xD6, 0x2D, 0x10, 0x00}};
    const Episode variant1[] = {{0x00, 0x00, 0x00, 0x10, 0x00},
                                {0x01, 0x2B, 0x2D, 0x10, 0x00},
                                {0x00, 0x00, 0x00, 0x10, 0x00},
                                {0x00, 0x00, 0x00, 0xAE, 0xFF}};
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Machine m;
        m.set8(kVariant, variant);
        m.set8(kScenePhase, 1);
        m.set8(kScreenSubstate, variant ? 8 : 4);
        // The values the end of the phase has to replace: the health goes to the full 0x0E, the
        // two items to 0 and the equipped byte to 0xFF. This is not the giving back of 66ED, which
        // comes in phase 3.
        m.write(kHealth, {0x04, 0x0E});
        m.write(kItems, {0x21, 0x22});
        m.set8(kEquipped, 0x47);
        m.write(kCameraX, {0x33});
        const Episode* episodes = variant ? variant1 : variant0;
        int episode = 0, in_step = 0;
        uint8_t last_step = 0;
        std::vector<std::pair<int, int>> lengths;
        auto each = [&](int) {
            const uint8_t step = m.at(kSceneStep);
            // Builds a list of pairs, a step and the calls spent in it. A new pair starts when the
            // step changes, so a step that comes round again in the next episode gets its own
            // entry.
            if (lengths.empty() || lengths.back().first != step) lengths.push_back({step, 0});
            lengths.back().second++;
            // Counts calls within the current stay in a step, starting at 1. A signal set at 10 is
            // therefore there for the tenth call, and that call ends the step.
            in_step = step == last_step ? in_step + 1 : 1;
            last_step = step;
            // The episode's objects signal the end of the scene and of the picture.
            if (step == 1 && in_step == 10) m.set8(kRoomVars + 31, 1);
            // A mark in the object records, written before the calls of step 2. It has to be gone
            // when the step that loads the picture is over.
            if (step == 2) m.put_wram(1, 0xD0F0, {0x5A});
            // Fills the 32 bytes of kRoomVars and one byte on either side before the step that
            // clears them, so that clearing too few or too many bytes shows.
            if (step == 0) {
                m.set8(kRoomVars - 1, 0x5A);
                m.set8(kRoomVars + 32, 0x5A);
                m.write(kRoomVars, repeat(32, 0x5A));
            }
            if (step == 4 && in_step == 10) m.set8(kRoomVars + 30, 1);
        };
        auto done = [&] {
            // Leaving phase 1 ends the run. The checks below are then skipped for that last call;
            // its results are tested after the loop.
            if (m.at(kScenePhase) != 1) return true;
            // Look at what the step just run did.
            const uint8_t r = m.at(kScreenSubstate);
            // The episode number counted from 0 over both variants: 0 to 3 in variant 0 and 4 to 7
            // in variant 1. The graphics and the picture object are derived from it.
            const int k = r - 4;
            // The step has already moved on when this runs, so the loading of an episode is
            // recognised by its call and not by the step number.
            if (m.count("func_03_6405")) {
                SCOPED_TRACE(testing::Message() << "episode " << int(r));
                const Episode& e = episodes[episode];
                EXPECT_EQ(m.calls_of("func_03_6405")[0].b, r);
                EXPECT_EQ(m.count("func_369b"), e.room ? 1u : 0u);
                if (e.room) {
                    EXPECT_EQ(m.calls_of("func_369b")[0].bc(), uint16_t(e.group << 8 | e.room));
                    EXPECT_EQ(m.calls_of("func_369b")[0].a, 0) << "area variant";
                }
                EXPECT_EQ(m.args("func_05b6"), e.room ? V{e.copy_group} : V{});
                EXPECT_EQ((V{uint8_t(m.count("func_02c1")), uint8_t(m.count("func_3554")), uint8_t(m.count("func_047b"))}),
                          (V{1, 1, 1}))
                    << "LCD off, scripted records and shadow OAM cleared";
                // A room's layout fills the room map up to CFBF.
                EXPECT_EQ(m.bytes(kRoomVars - 1, 34), (V{uint8_t(e.room ? 0x00 : 0x5A)} + repeat(32, 0) + V{0x5A}))
                    << "room_vars cleared, no more";
                EXPECT_EQ(m.hram(kCameraX), 0);
                EXPECT_EQ(m.at(kScreenState), 0xF0);
                const V room_graphics = e.room ? V{kRoomGraphics} : V{}, room_palettes = e.room ? V{kRoomPalettes} : V{};
                // Scene and picture graphics alternate: episode 4 (k = 0) takes 0x85 here and 0x86
                // for its picture, episode 5 takes 0x87 and 0x88, and so on up to 0x93 and 0x94.
                EXPECT_EQ(m.args("func_0602"), room_graphics + V{uint8_t(0x85 + 2 * k)}) << "the room's, then the episode's";
                EXPECT_EQ(m.args("func_04e7"), room_palettes + (V{0x0F, e.palette}));
                EXPECT_EQ(m.at(0xCD25), e.anim);
                EXPECT_EQ(m.args("func_3600"), e.anim == 0xFF ? V{} : V{e.anim});
                EXPECT_EQ(m.count("func_161e"), r >= 5 && r <= 7 ? 2u : 1u) << "and with the slots of 5-7";
                EXPECT_EQ(m.at(kRoomVars + 31), 0) << "room_vars cleared";
                EXPECT_EQ(m.hram(kShadowOamFill), 0x10);
                EXPECT_EQ(m.at(0xCD00), 1);
                EXPECT_EQ(m.args("func_02ea"), V{0x04});
                episode++;
            }
            if (m.at(kSceneStep) == 2 && m.count("func_3144")) {
                EXPECT_EQ(m.at(0xCD25), 0xFF) << "tile animation off at the end of the scene";
            }
            // Either call is enough to enter the checks, so that a load with one of the two
            // missing fails below and is not passed over.
            if (m.at(kSceneStep) == 3 && (m.count("func_0602") || m.count("func_3519"))) {
                EXPECT_EQ(m.count("func_3519"), 1u);
                EXPECT_EQ(m.count("func_02c1"), 1u);
                EXPECT_EQ(m.wram(1, 0xD0F0, 1), V{0}) << "every object record cleared";
                EXPECT_EQ(m.args("func_0602"), V{uint8_t(0x86 + 2 * k)});
                // Here the palettes go by the episode number itself: 0xA1 for episode 4 up to 0xA8
                // for episode 11.
                EXPECT_EQ(m.args("func_04e7"), V{uint8_t(0x9D + r)});
                EXPECT_EQ(m.at(0xC487), k & 1 ? 0xD0 : 0x00);
                EXPECT_EQ(m.hram(kCameraX), 0x10);
                EXPECT_EQ(m.args("func_02ea"), V{0x04});
            }
            // The picture's object is made in the call that ends step 3, so it is looked for once
            // the step is 4. Its third byte is the episode counted from 0.
            if (m.at(kSceneStep) == 4 && m.count("func_3ac6")) {
                EXPECT_EQ(m.wram(1, 0xD240, 4), (V{1, 0xAE, uint8_t(k), 0})) << "object 0xAE of the picture";
            }
            return false;
        };
        run_until(m, kPhase, done, each);
        // Without this, a run in which no episode was loaded would pass, since the checks above
        // would not have been reached.
        EXPECT_EQ(episode, 4);
        // The scene waits for its fade and its objects' signal, the picture
        // for the fade, then 90 fade-free frames, then its object.
        std::vector<std::pair<int, int>> want = {{0, 1}};
        // With fades of 3 calls, step 0 takes 4 calls except in the first episode, which starts
        // without a fade. Step 3 takes 93: 3 under the fade, and the call in which it has ended is
        // the first of the 90. Steps 1 and 4 take 10 because their signal comes later than the end
        // of any fade.
        for (int i = 0; i < 4; i++) {
            if (i) want.push_back({0, 4});
            want.insert(want.end(), {{1, 10}, {2, 4}, {3, 3 + 90}, {4, 10}});
        }
        EXPECT_EQ(lengths, want);
        EXPECT_EQ(m.at(kScenePhase), 2);
        EXPECT_EQ(m.bytes(kScreenState, 2), (V{0, 0}));
        EXPECT_EQ(m.at(kHealth), 0x0E) << "full health back";
        EXPECT_EQ(m.bytes(kItems, 2), (V{0, 0}));
        EXPECT_EQ(m.at(kEquipped), 0xFF);
        EXPECT_EQ(m.at(kFadeKind), 1);
    }
}

// Calls the overlay at 616F directly. Each sprite list is replaced by one of a single sprite with
// its own tile number, so the tiles found in the shadow OAM tell which lists were drawn and in
// which order.
TEST(EndingCutscene, TheSpriteOverlayFollowsTheScroll) {
    struct Case {
        uint8_t s, tick;
        // Below 0x60 the lists are 6641 and 668A, and the first is missing at tick 3 but there at
        // ticks 0 and 2. From 0x60 on they are 668A and 66BF, at an even tick as well as at an odd
        // one.
        V lists;   // which of 6641, 668A, 66BF are drawn, by their first tile
    } cases[] = {{0x5F, 2, {0x01, 0x02}}, {0x5F, 3, {0x02}}, {0x60, 2, {0x02, 0x03}}, {0x00, 0, {0x01, 0x02}},
                 {0x98, 1, {0x02, 0x03}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "s " << int(k.s) << " tick " << int(k.tick));
        Machine m;
        // The format is a count, then four bytes for a sprite: y, x, tile and attributes.
        m.put_rom(0x03, 0x6641, {1, 0x70, 0x10, 0x01, 0x00});
        m.put_rom(0x03, 0x668A, {1, 0x08, 0x08, 0x02, 0x00});
        m.put_rom(0x03, 0x66BF, {1, 0x00, 0x10, 0x03, 0x00});
        m.set8(0xC486, k.s);
        m.set8(kFrameTick, k.tick);
        // Ten sprites' worth of old fill. The overlay has to start again at 0: had it added to
        // this, the loop below would also collect those ten entries.
        m.set8(kShadowOamFill, 0x28);
        // Arbitrary register values, to show that the result depends on memory alone.
        m.regs(0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77);
        ASSERT_TRUE(m.frame(0x616F));
        V tiles;
        const uint8_t fill = m.hram(kShadowOamFill);
        for (uint8_t i = 0; i < fill; i += 4)
            tiles.insert(tiles.end(), {m.at(uint16_t(kShadowOam + i + 2)), m.at(uint16_t(kShadowOam + i)),
                                       m.at(uint16_t(kShadowOam + i + 1))});
        // A sprite that lands at y >= 0xA0 is dropped; the lower lists sit 0x38 to the right.
        V want;
        for (uint8_t t : k.lists) {
            // At s = 0x5F the first list lands at 0x70 - 0x5F = 0x11 and the second at 0xC7 - 0x5F
            // + 8 = 0x70. At s = 0 the second comes to 0xCF, beyond 0xA0, so it is selected but
            // leaves no sprite.
            const uint8_t y = t == 1 ? uint8_t(0x70 - k.s) : t == 2 ? uint8_t(0xC7 - k.s + 0x08) : uint8_t(0xC7 - k.s);
            const uint8_t x = t == 1 ? 0x10 : t == 2 ? 0x08 + 0x38 : 0x10 + 0x38;
            if (y < 0xA0) want.insert(want.end(), {t, y, x});
        }
        EXPECT_EQ(tiles, want) << "tile, y and x of each sprite";
    }
}

TEST(EndingCutscene, PhaseTwoWithoutTheVariantWaitsForTheObjectThen480Frames) {
    Machine m;
    m.set8(kScenePhase, 2);
    m.set8(kFadeKind, 1);
    // An object left over from the episodes, in the second record. The phase may not clear it
    // before the fade is over.
    m.put_wram(1, 0xD340, {1, 0x77});
    m.set8(kShadowOamFill, 0x20);
    ASSERT_TRUE(m.frame(kPhase));
    EXPECT_EQ(m.at(kSceneStep), 0) << "the fade of the last episode first";
    {
        // Each frame of the phase starts from an empty shadow OAM.
        Machine e;
        e.set8(kScenePhase, 2);
        e.set8(kFadeKind, 1);
        e.put_wram(1, 0xD340, {1, 0x77});
        // The same frame from a fill of 0 instead of 0x20. Equal results show that the old fill
        // has no part in them.
        e.set8(kShadowOamFill, 0x00);
        ASSERT_TRUE(e.frame(kPhase));
        EXPECT_EQ(m.hram(kShadowOamFill), e.hram(kShadowOamFill));
        EXPECT_EQ(m.hram(0xFF9C), e.hram(0xFF9C)) << "current_thread_slot left alone";
    }
    m.set8(kFadeKind, 0);
    // An old signal at the place that step 1 waits on. Step 0 must clear it, or step 1 would end
    // in its first call.
    m.set8(kRoomVars + 30, 0x55);
    ASSERT_TRUE(m.frame(kPhase));
    EXPECT_EQ(m.at(kSceneStep), 1);
    EXPECT_EQ(m.wram(1, 0xD340, 2), (V{0, 0})) << "the episodes' objects gone";
    EXPECT_EQ(m.at(kRoomVars + 30), 0);
    EXPECT_EQ(m.at(kFadeKind), 2);
    EXPECT_EQ((V{uint8_t(m.count("func_02c1")), uint8_t(m.count("func_047b"))}), (V{1, 1}));
    EXPECT_EQ(m.args("func_0602"), V{0x95});
    EXPECT_EQ(m.args("func_04e7"), V{0xA0});
    EXPECT_EQ(m.args("func_02ea"), V{0x09});
    const V r = m.wram(1, 0xD240, 14);
    EXPECT_EQ((V{r[1], r[2], r[3], r[11], r[13]}), (V{0xAF, 0, 0, 0xE8, 0x50}));
    // The signal is still 0, so the step stays for these calls.
    ASSERT_TRUE(m.frames(kPhase, 5));
    EXPECT_EQ(m.at(kSceneStep), 1);
    m.set8(kRoomVars + 30, 1); // the fade still runs: it is not waited for
    ASSERT_TRUE(m.frame(kPhase));
    EXPECT_EQ(m.at(kSceneStep), 2);
    // 479 frames leave the phase unchanged and the next one ends it, with the fade of step 0 still
    // set.
    ASSERT_TRUE(m.frames(kPhase, 479));
    EXPECT_EQ(m.at(kScenePhase), 2);
    ASSERT_TRUE(m.frame(kPhase));
    EXPECT_EQ(m.bytes(kScenePhase, 2), (V{3, 0}));
    EXPECT_EQ(m.at(kFadeKind), 9);
    EXPECT_EQ(m.at(0xC4B0), 4);
}

// Follows steps 2 to 8 on one machine. The steps depend on what the ones before left behind: the
// scroll position at C486, the counter and the fade, so the order of the blocks below matters.
TEST(EndingCutscene, PhaseTwoOfTheVariantScrollsUpBlinksAndScrollsDown) {
    Machine m;
    m.set8(kVariant, 1);
    m.set8(kScenePhase, 2);
    m.set8(kSceneStep, 2);
    // A counter of 1, so that step 2 ends in the first call and its long wait is skipped.
    m.write(kScreenState, {1, 0});
    m.set8(0xC486, 0x70);
    for (uint16_t list : {0x6641, 0x668A, 0x66BF}) m.put_rom(0x03, list, {1, 0x10, 0x10, 0x00, 0x00});
    ASSERT_TRUE(m.frame(kPhase));
    EXPECT_EQ(m.at(kSceneStep), 3);
    EXPECT_EQ(m.hram(kCameraY), 0x70);
    EXPECT_EQ(m.args("func_05b6"), V{0x01});
    EXPECT_EQ(m.args("func_04e7"), V{0x0B});
    // The new objects lie in records one page apart, from D240 on, and are numbered downwards: 2,
    // 1, 0.
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(m.wram(1, uint16_t((0xD2 + i) << 8 | 0x41), 3), (V{0x4A, 0x09, uint8_t(2 - i)})) << i;
    EXPECT_EQ(m.wram(1, 0xD540, 2), (V{0, 0})) << "three objects, no more";
    // Up a pixel every four frames: 448 frames from 0x70, then the pause.
    int frames = run_until(m, kPhase, [&] { return m.at(kSceneStep) != 3; });
    // 0x70 is 112 pixels at four frames each, which makes 448, and one more call changes the step.
    EXPECT_EQ(frames, 448 + 1);
    EXPECT_EQ(m.at(0xC486), 0);
    EXPECT_EQ(m.hram(kCameraY), 0);
    frames = run_until(m, kPhase, [&] { return m.at(kSceneStep) != 4; });
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(m.at(kBlinkParity), 0xFF) << "so that the blink's first phase applies";
    ASSERT_TRUE(m.frame(kPhase));
    EXPECT_EQ(m.bytes(kScreenState, 2), (V{1, 0})) << "the blink counts in screen_state";
    frames = run_until(m, kPhase, [&] { return m.at(kSceneStep) != 5; });
    // The single call above was the first of the 17, so 16 are left. The picture after the blink
    // is loaded in the last of them, which is why its calls are in the log here.
    EXPECT_EQ(frames, 16) << "the blink of pattern 1, 17 frames";
    EXPECT_EQ(m.count("func_02c1"), 1u);
    EXPECT_EQ(m.args("func_0602"), V{0x9A});
    EXPECT_EQ(m.args("func_04e7"), V{0x9F});
    for (int i = 0; i < 3; i++) EXPECT_EQ(m.wram(1, uint16_t((0xD2 + i) << 8 | 0x41), 2), (V{0xCF, uint8_t(2 - i)}));
    EXPECT_EQ((V{m.at(kFadeKind), m.at(0xC4B0)}), (V{0x0A, 4}));
    EXPECT_EQ(m.count("func_0d3d"), 2u) << "the overlay in the same call";
    EXPECT_EQ(m.args("func_02ea"), V{0x04});
    // Steps 6 to 8 draw the overlay in every call.
    bool started = false;
    // Makes a stop condition that also checks the overlay of the call just made. `started` skips
    // the check the first time, when the log still holds the call that ended the previous step.
    // The flag is shared by all conditions made here and reset when one is made, so make a new one
    // just before the run that uses it.
    auto overlay_until = [&](uint8_t step) {
        started = false;
        return [&, step] {
            // At least one and not two: below 0x60 the overlay leaves out its first list in some
            // ticks.
            if (started) { EXPECT_GE(m.count("func_0d3d"), 1u) << "the overlay in step " << int(step); }
            started = true;
            return m.at(kSceneStep) != step;
        };
    };
    frames = run_until(m, kPhase, overlay_until(6));
    // The blink left a fade running. Three calls pass under it, and the 240 begin with the call
    // that finds it ended.
    EXPECT_EQ(frames, 3 + 240) << "240 fade-free frames";
    // Down to 0x98: 152 moves of four frames; at 0x60 the objects go once.
    int cleared = 0, copies = 0;
    auto step7 = overlay_until(7);
    frames = run_until(m, kPhase, [&] {
        // The log covers one call, so the totals for the whole step are added up here, after each
        // call.
        cleared += int(m.count("func_3554"));
        copies += int(m.count("func_05b6"));
        if (m.count("func_05b6")) {
            // The copy happens at the very position where the overlay changes to its lower lists.
            EXPECT_EQ(m.at(0xC486), 0x60);
            EXPECT_EQ(m.args("func_05b6"), V{0x2C});
        }
        return step7();
    });
    EXPECT_EQ(frames, 608 + 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(m.at(0xC486), 0x98);
    EXPECT_EQ(m.hram(kCameraY), 0x98);
    // A mark inside the screen block, so that the clearing at the end of the phase can be seen.
    m.set8(kScreenVars, 0x77);
    auto step8 = overlay_until(8);
    // step8() has to come first: && would otherwise skip it while the phase is 2, and the overlay
    // would go unchecked in those calls.
    frames = run_until(m, kPhase, [&] { return step8() && m.at(kScenePhase) != 2; });
    EXPECT_EQ(frames, 240);
    EXPECT_EQ((V{m.at(kScenePhase), m.at(kFadeKind), m.at(0xC4B0)}), (V{3, 9, 4}));
    // The 14 bytes before the phase and step are 0, and the last two hold the new phase 3 and its
    // step 0.
    EXPECT_EQ(m.bytes(kScreenState, 16), (repeat(14, 0) + V{3, 0})) << "the screen block cleared";
}

TEST(EndingCutscene, TheWaitingPictureAndItsRandomSound) {
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Machine m;
        m.set8(kVariant, variant);
        m.set8(kScenePhase, 3);
        m.write(0xC612, {0x00, 0x00});
        m.write(kCameraY, {0x11, 0x12, 0x13, 0x14});
        // A leftover that may not shorten step 2, which has to last its full 256 frames further
        // down.
        m.set8(kScreenState, 0x33);
        m.write(kHealth, {0x03, 0x0C});
        m.write(kSaved, {0x21, 0x22});
        m.set8(kFadeKind, 9);
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kSceneStep), 0) << "the fade of phase 2 first";
        EXPECT_EQ(m.count("func_0d3d"), variant ? 2u : 0u) << "the overlay while it waits, in variant 1";
        m.set8(kFadeKind, 0);
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kSceneStep), 1);
        EXPECT_EQ(m.at(kHealth), 0x0C) << "health and items given back";
        EXPECT_EQ(m.bytes(kItems, 2), (V{0x21, 0x22}));
        EXPECT_EQ((V{uint8_t(m.count("func_02c1")), uint8_t(m.count("func_3554")), uint8_t(m.count("func_047b"))}),
                  (V{1, 1, 1}));
        EXPECT_EQ(m.args("func_02ea"), V{0x04});
        EXPECT_EQ(m.args("func_0602"), variant ? V{0x99} : V{0x98});
        EXPECT_EQ(m.args("func_04e7"), variant ? V{0xAA} : V{0xA9});
        EXPECT_EQ(m.count("func_3048"), variant ? 1u : 0u);
        if (variant) {
            EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x5887);
        }
        EXPECT_EQ(m.sounds(), V{0xFB});
        EXPECT_EQ((V{m.at(kFadeKind), m.at(0xC4B0)}), (V{0x0A, 0x04}));
        EXPECT_EQ(m.bytes(kCameraY, 4), repeat(4, 0)) << "both cameras with their high bytes";
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kSceneStep), 1) << "step 1 waits for the picture's fade";
        EXPECT_EQ(m.sounds(), V{});
        // The state of the random numbers, low byte first: 0x1237, the same value the model below
        // starts from.
        m.write(0xFF94, {0x37, 0x12});
        uint16_t rng = 0x1237;
        // The two low bits of the random number choose one of these four delays.
        const uint8_t delays[] = {0xA0, 0xC8, 0x10, 0xF0};
        m.set8(kFadeKind, 0);
        // Steps 1 and 2, then step 3 for a while; the sound plays at once
        // and again after delay + 1 calls; both run in step 2's last frame.
        std::vector<int> plays;
        int calls = 0;
        // Frame 1 ends step 1, frames 2 to 257 are the 256 of step 2, and the rest belong to step
        // 3.
        for (int f = 1; f <= 900; f++) {
            m.set8(kJoypadPressed, 0x04); // Select does nothing
            ASSERT_TRUE(m.frame(kFrame));
            if (f == 1) {
                EXPECT_EQ(m.at(kSceneStep), 2);
            }
            if (f == 257) {
                EXPECT_EQ(m.at(kSceneStep), 3) << "256 frames of step 2";
            }
            const V s = m.sounds();
            // Time is measured in calls of the sound routine, not in frames. In frame 257 step 2
            // ends and step 3 runs as well, so that frame counts twice and the 900 frames make 901
            // calls.
            calls += f == 257 ? 2 : 1;
            for (uint8_t id : s) {
                EXPECT_EQ(id, 0xAA);
                plays.push_back(calls);
            }
        }
        EXPECT_EQ(m.at(kSceneStep), 3);
        if (!variant) {
            EXPECT_TRUE(plays.empty());
            continue;
        }
        std::vector<int> want = {1};
        while (true) {
            // The generator worked out again: from 0x1237, three times the state is 0x36A5, so the
            // high byte is 0x36 and the low byte 0x36 + 0x37 = 0x6D. Its low bits are 1, the delay
            // is 0xC8, and the second sound comes at call 1 + 200 + 1 = 202. The next state gives
            // 0x10, delay 0xA0 and call 363.
            const uint16_t t = uint16_t(3 * rng);
            const uint8_t h = uint8_t(t >> 8), l = uint8_t(h + (rng & 0xFF));
            rng = uint16_t(h << 8 | l);
            const int next = want.back() + delays[l & 3] + 1;
            if (next > calls) break;
            want.push_back(next);
        }
        EXPECT_EQ(plays, want);
    }
}

// Only step 3 looks at the buttons: A pressed in every frame of steps 0-2
// is not kept for it, but a press in the frame in which step 2 ends counts,
// since step 3 runs in that call.
TEST(EndingCutscene, APressBeforeStepThreeIsNotKept) {
    for (bool in_last_frame : {false, true}) {
        SCOPED_TRACE(in_last_frame);
        Machine m;
        m.set8(kScenePhase, 3);
        m.write(0xC612, {0x00, 0x00});
        int frame = 0;
        // The bound of 300 ends the loop if step 3 is not reached; the exact frame is checked
        // afterwards.
        while (m.at(kSceneStep) < 3 && frame < 300) {
            frame++;
            m.set8(kFadeKind, 0);
            // A is down in all frames, except that in the first case it is up in frame 258, the
            // one that also runs step 3. The two cases differ in that single frame.
            m.set8(kJoypadPressed, frame == 258 && !in_last_frame ? 0x00 : 0x01);
            ASSERT_TRUE(m.frame(kFrame));
        }
        EXPECT_EQ(frame, 258) << "a frame each for steps 0 and 1, 256 for step 2";
        EXPECT_EQ(m.at(kSceneStep), in_last_frame ? 4 : 3);
        if (in_last_frame) continue;
        m.set8(kJoypadPressed, 0x00);
        // Frames without a press: an A remembered from the earlier steps would leave the picture
        // here.
        ASSERT_TRUE(m.frames(kFrame, 5));
        EXPECT_EQ(m.at(kSceneStep), 3);
        m.set8(kJoypadPressed, 0x01);
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kSceneStep), 4);
    }
}

TEST(EndingCutscene, OnlyANewPressOfABOrStartLeavesThePicture) {
    struct Case {
        // The two bytes at C612 are one 16-bit value that can hold the press back. With 0 or 1 the
        // press counts, with 2 it does not, and 0x0101 shows that the high byte is looked at as
        // well.
        uint8_t pressed, low, high;
        bool leaves;
    } cases[] = {{0x01, 0, 0, true}, {0x02, 0, 0, true}, {0x08, 0, 0, true}, {0x04, 0, 0, false}, {0xF0, 0, 0, false},
                 {0x01, 1, 1, false}, {0x0B, 2, 0, false}, {0x01, 0xFF, 3, false}, {0x01, 1, 0, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.pressed) << " " << int(k.low) << "+" << int(k.high));
        Machine m;
        m.set8(kScenePhase, 3);
        m.set8(kSceneStep, 3);
        m.write(0xC612, {k.low, k.high});
        m.set8(kJoypadPressed, k.pressed);
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kSceneStep), k.leaves ? 4 : 3);
        EXPECT_EQ(m.at(kFadeKind), k.leaves ? 1 : 0);
    }
}

// Follows steps 4 to 11 in both variants. They part after step 8: variant 1 resets there, while
// variant 0 goes on to a closing picture and resets after step 11.
TEST(EndingCutscene, AfterTheCodeScreenTheGameResets) {
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Machine m;
        // Step 4 is the code screen's: it moves on to step 5 itself, with
        // display preset 4 and the fade-in.
        m.watch("func_03_62bd");
        m.set8(kVariant, variant);
        m.set8(kScenePhase, 3);
        m.set8(kSceneStep, 4);
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.count("func_03_62bd"), 1u);
        EXPECT_EQ(m.at(kSceneStep), 5);
        EXPECT_EQ(m.args("func_02ea"), V{0x04});
        m.set8(kFadeKind, 0);
        m.set8(kVariant, variant);
        m.set8(kScenePhase, 3);
        m.set8(kSceneStep, 5);
        // Two counts and three calls: the first runs under a fade and leaves the 2, the second
        // makes it 1, the third makes it 0 and moves on.
        m.set8(kScreenState, 2);
        m.set8(kFadeKind, 2);
        ASSERT_TRUE(m.frame(kPhase));
        m.set8(kFadeKind, 0);
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.at(kSceneStep), 5) << "counted only without a fade";
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.count("func_2dde"), 1u) << "the corner decoration in every call";
        EXPECT_EQ(m.at(kSceneStep), 6);
        EXPECT_EQ(m.at(kScreenState), variant ? 0xB4 : 0x3C);
        m.set8(kRoomVars + 30, 0x55); // cleared when the object is made
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.count("func_2dde"), 1u) << "the corner decoration while step 6 counts";
        // The 1 is the call already made above, so the sum covers the whole of step 6: 60 or 180
        // frames, as loaded into the counter.
        int frames = 1 + run_until(m, kPhase, [&] { return m.at(kSceneStep) != 6; });
        EXPECT_EQ(frames, variant ? 180 : 60);
        if (!variant) {
            EXPECT_EQ(m.wram(1, 0xD240, 2), (V{1, 0xD1}));
            EXPECT_EQ(m.at(kRoomVars + 30), 0);
        } else {
            EXPECT_EQ(m.wram(1, 0xD240, 2), (V{0, 0})) << "no object in variant 1";
            EXPECT_EQ(m.at(kRoomVars + 30), 0x55) << "nor its signal cleared";
        }
        // Step 7: A in variant 1, the object's signal in variant 0.
        ASSERT_TRUE(m.frames(kPhase, 3));
        EXPECT_EQ(m.at(kSceneStep), 7);
        EXPECT_EQ(m.count("func_2dde"), 1u) << "the corner decoration while step 7 waits";
        if (variant) {
            m.set8(kJoypadPressed, 0x0A);
            ASSERT_TRUE(m.frame(kPhase));
            EXPECT_EQ(m.at(kSceneStep), 7) << "B and Start do nothing here";
            m.set8(kJoypadPressed, 0x01);
            m.set8(kRoomVars + 30, 0); // only A counts here
        } else {
            m.set8(kRoomVars + 30, 0x1A); // any value but 0
        }
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.at(kSceneStep), 8);
        EXPECT_EQ(m.sounds(), V{0xFA});
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.at(kSceneStep), 8) << "the fade first";
        EXPECT_EQ(m.count("func_2dde"), 1u) << "the corner decoration while step 8 waits";
        m.set8(kFadeKind, 0);
        if (variant) {
            // The soft reset: the boot initialisation never returns.
            EXPECT_FALSE(m.frame(kPhase, kToBoot));
            // A call that does not come back looks like any other failure to frame(). This tells
            // the expected end at the step limit from a real fault in the run.
            EXPECT_TRUE(m.last.out_of_steps) << m.last.failure;
            EXPECT_EQ(m.count("func_03_4000"), 1u) << "the soft reset";
            continue;
        }
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.count("func_03_4000"), 0u);
        EXPECT_EQ(m.at(kSceneStep), 9);
        EXPECT_EQ(m.count("func_02c1"), 1u) << "the closing picture loaded with the LCD off";
        // The corner decoration of step 8 empties the shadow OAM too, from bank 0x02.
        const std::vector<Call> clears = m.calls_of("func_047b");
        EXPECT_EQ(std::count_if(clears.begin(), clears.end(), [](const Call& c) { return c.shadow == 0x03; }), 1);
        EXPECT_EQ(m.args("func_0602"), V{0x82});
        EXPECT_EQ(m.args("func_04e7"), V{0x8F});
        EXPECT_EQ(m.args("func_02ea"), V{0x04});
        // Step 9: the closing picture, drawn from the start of the shadow
        // OAM; step 10 ignores A for 180 frames.
        m.put_rom(0x15, 0x4E0C, {1, 0x10, 0x20, 0x42, 0x00});
        m.write(kShadowOam, {0, 0, 0, 0});
        m.write(kShadowOamFill, {0x20});
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.hram(kShadowOamFill), 4);
        // The sprite's own y and x are moved by BC = 0x3038: 0x10 + 0x30 = 0x40 and 0x20 + 0x38 =
        // 0x58.
        EXPECT_EQ(m.bytes(kShadowOam, 4), (V{0x40, 0x58, 0x42, 0x00}));
        ASSERT_EQ(m.count("func_2df5"), 1u);
        const Call c = m.calls_of("func_2df5")[0];
        EXPECT_EQ((std::vector<uint16_t>{c.e, c.hl(), c.bc()}), (std::vector<uint16_t>{0x15, 0x4E0C, 0x3038}));
        m.set8(kFadeKind, 0);
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.at(kSceneStep), 10);
        m.set8(kJoypadPressed, 0x01);
        // A is down throughout. The counter reaches 0 in the last of these frames, and even that
        // frame does not take the press yet.
        ASSERT_TRUE(m.frames(kPhase, 180));
        EXPECT_EQ(m.at(kSceneStep), 10);
        EXPECT_EQ(m.at(kScreenState), 0);
        // B, Select and Start together, now that the count is over.
        m.set8(kJoypadPressed, 0x0E);
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.at(kSceneStep), 10) << "only A";
        m.set8(kJoypadPressed, 0x01);
        // The fill is raised again before each check, so that a 4 afterwards must come from a new
        // drawing and not from the previous frame.
        m.write(kShadowOamFill, {0x20});
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.at(kSceneStep), 11);
        EXPECT_EQ(m.hram(kShadowOamFill), 4) << "the closing picture in step 10";
        m.write(kShadowOamFill, {0x20});
        ASSERT_TRUE(m.frame(kPhase));
        EXPECT_EQ(m.hram(kShadowOamFill), 4) << "and in step 11";
        EXPECT_EQ(m.count("func_03_4000"), 0u) << "the fade first";
        m.set8(kFadeKind, 0);
        EXPECT_FALSE(m.frame(kPhase, kToBoot));
        EXPECT_TRUE(m.last.out_of_steps) << m.last.failure;
        EXPECT_EQ(m.count("func_03_4000"), 1u);
    }
}

// Every step that waits for a fade holds while any fade kind runs: the step
// and phase stay, and nothing is loaded or reset.
TEST(EndingCutscene, EveryFadeWaitHoldsItsStep) {
    struct Case {
        uint8_t phase, step, variant;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {2, 0, 0}, {2, 6, 1},
                 {3, 0, 0}, {3, 0, 1}, {3, 1, 0}, {3, 5, 0}, {3, 8, 0}, {3, 8, 1}, {3, 9, 0}, {3, 11, 0}};
    for (const Case& k : cases) {
        // Each bit alone, so that a wait which compared the fade with certain kinds, or looked at
        // some of the bits, would let one through.
        for (int bit = 0; bit < 8; bit++) {
            SCOPED_TRACE(testing::Message() << "phase " << int(k.phase) << " step " << int(k.step) << " variant "
                                            << int(k.variant) << " fade " << (1 << bit));
            Machine m;
            m.set8(kVariant, k.variant);
            m.write(kScenePhase, {k.phase, k.step});
            // One count from the end: a step that counted even once under the fade would change
            // this byte or move on.
            m.write(kScreenState, {1, 0});
            // Has to follow the write above, which also covers this byte. In phase 1 it is the
            // episode number, elsewhere the high byte of the counter.
            m.set8(kScreenSubstate, k.phase == 1 ? 4 : 0);
            // Both object signals are already given, so the fade is the one thing left to hold the
            // steps that wait for them.
            m.set8(kRoomVars + 30, 1);
            m.set8(kRoomVars + 31, 1);
            m.set8(kFadeKind, uint8_t(1 << bit));
            ASSERT_TRUE(m.frame(0x5E85));
            EXPECT_EQ(m.bytes(kScenePhase, 2), (V{k.phase, k.step}));
            EXPECT_EQ(m.at(kScreenState), 1);
            EXPECT_EQ(m.at(kFadeKind), uint8_t(1 << bit));
            EXPECT_EQ(m.count("func_02c1") + m.count("func_3ac6") + m.count("func_03_4000"), 0u);
        }
    }
}

// The shadow OAM of the episodes and of phase 2 is emptied at the start of
// their calls; step 4 empties it only once the fade is over.
TEST(EndingCutscene, TheShadowOamIsEmptiedWhereTheStepsSaySo) {
    struct Case {
        // The two cases of step 4 differ in the fade alone: without it the fill becomes 0, with it
        // the 0x20 stays.
        uint8_t phase, step, fade, fill;
    } cases[] = {{1, 0, 1, 0}, {1, 4, 0, 0}, {1, 4, 1, 0x20}, {2, 0, 1, 0}, {2, 1, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << int(k.phase) << " step " << int(k.step) << " fade "
                                        << int(k.fade));
        Machine m;
        m.write(kScenePhase, {k.phase, k.step});
        m.set8(kScreenSubstate, 4);
        m.set8(kFadeKind, k.fade);
        m.set8(kShadowOamFill, 0x20);
        m.regs(0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77);
        ASSERT_TRUE(m.frame(0x5E85));
        EXPECT_EQ(m.hram(kShadowOamFill), k.fill);
        // No signal is given and phase 2 step 1 has no other end, so none of the cases moves on.
        // The emptying seen is therefore the step's own and not that of a following one.
        EXPECT_EQ(m.bytes(kScenePhase, 2), (V{k.phase, k.step}));
    }
    // The closing picture's sprites start the shadow OAM whatever A and L hold.
    Machine m;
    m.put_rom(0x15, 0x4E0C, {1, 0x10, 0x20, 0x42, 0x00});
    m.set8(kShadowOamFill, 0x20);
    m.regs(0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77);
    ASSERT_TRUE(m.frame(0x63A1));
    EXPECT_EQ(m.hram(kShadowOamFill), 4);
}

// Step 3 of an episode makes its object 0xAE in a free record whatever the
// record held, and leaves the rest alone.
TEST(EndingCutscene, ThePictureObjectOfEachEpisode) {
    for (uint8_t r : {4, 9}) {
        SCOPED_TRACE(int(r));
        Machine m;
        m.write(kScenePhase, {1, 3});
        // The counter is at its last frame and no fade runs, so this call ends step 3. The byte
        // after it is the episode, of which 4 and 9 give the objects 0 and 5.
        m.write(kScreenState, {1, r});
        // The first byte is 0 and marks the record as free; the others are remains. Four bytes are
        // written, so the 0x44 in the fifth has to survive.
        m.put_wram(1, 0xD240, {0x00, 0x11, 0x22, 0x33, 0x44});
        m.set8(kShadowOamFill, 0x20);
        ASSERT_TRUE(m.frame(0x5E85));
        EXPECT_EQ(m.at(kSceneStep), 4);
        EXPECT_EQ(m.wram(1, 0xD240, 5), (V{1, 0xAE, uint8_t(r - 4), 0, 0x44}));
        EXPECT_EQ(m.hram(kShadowOamFill), 0x20);
        EXPECT_EQ(m.wram(1, 0xD340, 1), V{0});
    }
}

// The objects' signals count whatever non-zero value they write.
TEST(EndingCutscene, AnyNonZeroSignalEndsItsWait) {
    struct Case {
        uint8_t phase, step;
    } cases[] = {{1, 4}, {2, 1}};
    for (const Case& k : cases) {
        // None of the values is 1, so a comparison with 1 or a test of bit 0 would keep waiting.
        for (uint8_t signal : {0x02, 0x40, 0x80}) {
            SCOPED_TRACE(testing::Message() << "phase " << int(k.phase) << " signal " << int(signal));
            Machine m;
            m.write(kScenePhase, {k.phase, k.step});
            m.set8(kScreenSubstate, 4);
            m.set8(kRoomVars + 30, signal);
            ASSERT_TRUE(m.frame(0x5E85));
            // An episode's step 4 goes back to step 0 for the next episode, while phase 2 goes on
            // from step 1 to step 2.
            EXPECT_EQ(m.at(kSceneStep), k.phase == 1 ? 0 : 2);
        }
    }
}

// The objects of the scroll stop at the first record that is not free, and
// nothing is written past them.
TEST(EndingCutscene, TheScrollsObjectsStopAtTheFirstFullRecord) {
    Machine m;
    m.set8(kVariant, 1);
    m.write(kScenePhase, {2, 2});
    m.write(kScreenState, {1, 0});
    // Leaves D240 and D340 as the free records and fills those from D440 to DF40. Of the three
    // objects numbered 2, 1 and 0, the first two find a place and the last is not made.
    for (int page = 0xD4; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {0x01, 0x77, 0x66, 0x55});
    // One page past DF40 is E040, which the Game Boy maps onto C040. A search that ran off the end
    // of the records would write here.
    const V echo = m.bytes(0xC040, 4);
    ASSERT_TRUE(m.frame(0x5E85));
    EXPECT_EQ(m.at(kSceneStep), 3);
    EXPECT_EQ(m.wram(1, 0xD240, 4), (V{0x01, 0x4A, 0x09, 2}));
    EXPECT_EQ(m.wram(1, 0xD340, 4), (V{0x01, 0x4A, 0x09, 1}));
    for (int page = 0xD4; page <= 0xDF; page++)
        EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 4), (V{0x01, 0x77, 0x66, 0x55}));
    EXPECT_EQ(m.bytes(0xC040, 4), echo);
}

// Step 3 of the scroll moves by the scroll position alone, whatever B holds.
TEST(EndingCutscene, TheScrollUpLooksAtTheWholePosition) {
    for (uint8_t b : {0x00, 0x01, 0x0F}) {
        SCOPED_TRACE(int(b));
        Machine m;
        m.set8(kVariant, 1);
        m.write(kScenePhase, {2, 3});
        // The counter is due in this call, so a move must happen: one pixel, 0x70 to 0x6F, with
        // the camera following in the same call.
        m.write(kScreenState, {1, 0});
        m.set8(0xC486, 0x70);
        m.regs(0x00, b, 0x00, 0x00, 0x00, 0x00, 0x00);
        ASSERT_TRUE(m.frame(0x5E85));
        EXPECT_EQ(m.at(kSceneStep), 3);
        EXPECT_EQ(m.at(0xC486), 0x6F);
        EXPECT_EQ(m.hram(kCameraY), 0x6F);
    }
}

} // namespace
