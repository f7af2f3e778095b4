// The room cutscene: reached by the far call of the play state machine, its
// dispatchers run in the interpreter and hand over to translated steps; the
// spawn countdowns, the scroll into the next room and the three rooms of map
// group 0 up to the room change.
#include <map>
#include <set>
#include <string>

#include "sequences.h"

namespace {

using namespace ss;

constexpr uint16_t kFarCall = 0x008A, kSequence = 0x6B89;
constexpr uint16_t kTransition = 0xCD00, kDirection = 0xCD02, kShake = 0xCD18;

inline uint8_t high(uint16_t v) { return uint8_t(v >> 8); }
inline uint8_t low(uint16_t v) { return uint8_t(v); }

// The play state machine's far call with E = 3, HL = 6B89; the dispatchers
// are the code the interpreter may run.
void allow_dispatchers(Machine& m) {
    for (uint16_t a : {0x6B89, 0x6C89, 0x6D10, 0x6D43}) m.allow_fallback(0x03, a, uint16_t(a + 3));
}
::testing::AssertionResult far_frame(Machine& m) {
    m.map_game_bank(0x01);
    m.regs(0x00, 0x00, 0x00, 0x00, 0x03, 0x6B, 0x89);
    gbx::Result r = m.call(kFarCall, 4'000'000);
    m.write(0xFFA3, {0x00});
    m.last = r;
    if (!r.ok) return ::testing::AssertionFailure() << r.failure;
    if (m.shadow_bank() != 0x01) return ::testing::AssertionFailure() << "the caller's bank is not back";
    return ::testing::AssertionSuccess();
}

// Under a replacement image nothing is translated and every instruction is a
// fallback: there is nothing then to tell the dispatchers apart from.
bool translated(const Machine& m) { return m.translated()->dispatch != nullptr; }

std::set<uint16_t> fallback_addresses(const Machine& m) {
    std::set<uint16_t> out;
    for (const GBFallbackSite& s : m.last.fallbacks) out.insert(s.address);
    return out;
}

// The room-building calls of the last frame, in order.
std::vector<std::string> room_calls(const Machine& m) {
    static const std::set<std::string> kRoom = {"func_01_4964", "func_02c1", "func_3525", "func_30cd",
                                                "func_30d3",    "func_32dc", "func_381a", "func_3836",
                                                "func_3737",    "func_12dd", "func_3a06"};
    std::vector<std::string> out;
    for (const std::string& n : m.call_names())
        if (kRoom.count(n)) out.push_back(n);
    return out;
}

// Every step that waits for a fade waits whatever its kind, whichever bits
// the kind shares with what the dispatch leaves in the registers.
TEST(RoomCutscene, TheRoomStepsWaitForAnyFade) {
    for (uint8_t phase : {0, 3, 4, 5}) {
        for (uint8_t kind : {1, 2, 4, 8, 0x0B}) {
            SCOPED_TRACE(testing::Message() << "phase " << int(phase) << " fade " << int(kind));
            Machine m;
            allow_dispatchers(m);
            m.set8(kCutsceneState, phase);
            m.set8(kFadeKind, kind);
            ASSERT_TRUE(far_frame(m));
            EXPECT_EQ(m.count("func_02c1"), 0u);
            EXPECT_EQ((V{m.at(kCutsceneState), m.at(kScreenState)}), (V{phase, 0}));
        }
    }
}

TEST(RoomCutscene, TheDispatchersRunInTheInterpreterAndOnlyThey) {
    Machine m;
    allow_dispatchers(m);
    m.set8(kScreenState, 3);
    m.set8(0xCCFF, 0x5A);
    ASSERT_TRUE(far_frame(m)); // phase 0
    EXPECT_EQ(m.at(kScreenState), 0) << "phase 1 begins at its step 0";
    EXPECT_EQ(m.at(0xCCFF), 0x5A) << "the byte before screen_transition left alone";
    if (translated(m)) {
        EXPECT_EQ(fallback_addresses(m), (std::set<uint16_t>{0x6B89, 0x6B8C}));
    }
    EXPECT_EQ(m.at(kCutsceneState), 1);
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1) + m.bytes(0xCC4E, 1), (V{0x01, 0x03, 0x03}));
    EXPECT_EQ(m.at(kScreenSubstate), 0x78);
    EXPECT_EQ(m.at(0xCC51), 0x21);
    EXPECT_EQ(m.sounds(), (V{0x21, 0xB0}));
    EXPECT_EQ(m.at(kTransition), 1);
    EXPECT_EQ(m.at(kFadeKind), 2);
    EXPECT_EQ(m.count("func_1a5e"), 1u);
    EXPECT_EQ(m.args("func_02ea"), V{0x02});
    // A phase of its own dispatcher: the step it chooses is translated.
    m.set8(kCutsceneState, 4);
    m.set8(kScreenState, 1);
    m.set8(kScreenSubstate, 5);
    ASSERT_TRUE(far_frame(m));
    if (translated(m)) {
        EXPECT_EQ(fallback_addresses(m), (std::set<uint16_t>{0x6B89, 0x6B8C, 0x6D10, 0x6D13}));
    }
    EXPECT_EQ(m.at(kScreenSubstate), 4) << "step 1 of phase 4 counted";
}

TEST(RoomCutscene, ASpawnPointReloadsItsCountdownWithEightToTwentyThreeFrames) {
    struct Case {
        uint16_t entry;
        bool free;
    } cases[] = {{0x6DB1, true}, {0x6DB1, false}, {0x6DCB, true}, {0x6DCB, false}};
    for (const Case& k : cases) {
        const bool free = k.free;
        const bool placed = k.entry == 0x6DB1; // 6DCB: object 0x11/02 where the record leaves it
        SCOPED_TRACE(testing::Message() << std::hex << k.entry << (free ? " free" : " full"));
        Machine m;
        if (!free) {
            for (int page = 0xD0; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0xC0), {1});
            m.write(0xC0C0, {0x5A, 0x5A}); // under E0C0, the record past the last
        }
        m.write(0xFF94, {0x5A, 0xA5});
        uint16_t rng = 0xA55A;
        m.set8(kScreenVars, 1);
        int made = 0;
        for (int round = 0; round < 6; round++) {
            m.regs(0, 0x14, 0x78, 0, 0, high(kScreenVars), low(kScreenVars));
            ASSERT_TRUE(m.frame(k.entry));
            const uint16_t t = uint16_t(3 * rng);
            const uint8_t h = uint8_t(t >> 8), l = uint8_t(h + (rng & 0xFF));
            rng = uint16_t(h << 8 | l);
            const uint8_t wait = uint8_t(8 + (l & 0x0F));
            EXPECT_EQ(m.at(kScreenVars), wait) << "reloaded even without a record";
            if (free) {
                const V r = m.wram(1, uint16_t((0xD0 + made) << 8 | 0xC0), 14);
                EXPECT_EQ((V{r[0], r[1], r[2], r[11], r[13]}),
                          (placed ? V{1, 0x11, 0x01, 0x14, 0x78} : V{1, 0x11, 0x02, 0x00, 0x00}));
                made++;
            }
            for (int f = 1; f < wait; f++) {
                m.regs(0, 0x14, 0x78, 0, 0, high(kScreenVars), low(kScreenVars));
                ASSERT_TRUE(m.frame(k.entry));
            }
            EXPECT_EQ(m.at(kScreenVars), 1);
        }
        if (!free) {
            EXPECT_EQ(m.wram(1, 0xD0C1, 1), V{0});
            EXPECT_EQ(m.bytes(0xC0C0, 2), (V{0x5A, 0x5A})) << "nothing written past the last record";
        }
    }
}

// The reload has just cleared every record, so only a room set-up that
// fills them all leaves step 3 without one: entered past the reload, the
// step then writes nothing and goes on.
TEST(RoomCutscene, TheReloadsObjectNeedsAFreeScriptedRecord) {
    Machine m;
    m.allow_fallback(0x03, 0x6CE8, 0x6CFD);
    for (int page = 0xD2; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1, 0x66});
    m.write(0xC040, {0x5A, 0x5A}); // under E040, the record past the last
    m.set8(kScreenState, 3);
    m.set8(kScreenVars, 9);
    ASSERT_TRUE(m.frame(0x6CE8));
    EXPECT_EQ(m.bytes(0xC040, 2), (V{0x5A, 0x5A}));
    for (int page = 0xD2; page <= 0xDF; page++) EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x41), 1), V{0x66});
    EXPECT_EQ(m.bytes(kScreenState, 3), (V{4, 0x77, 8})) << "on into step 4, which counts";
    EXPECT_EQ(m.bytes(kShake, 2), (V{0xFF, 0xFF}));
}

// Entered through the dispatcher the spawning step points HL at its own
// countdown: whatever HL held is left alone.
TEST(RoomCutscene, TheSpawningStepCountsItsOwnCountdown) {
    Machine m;
    m.write(0xFF94, {0x5A, 0xA5});
    m.set8(kScreenVars, 1);
    m.set8(kScreenSubstate, 0x50);
    m.set8(0xC0F0, 0x01);
    m.regs(0, 0, 0, 0, 0, 0xC0, 0xF0);
    ASSERT_TRUE(m.frame(0x6C03));
    EXPECT_GE(m.at(kScreenVars), 8);
    EXPECT_EQ(m.at(0xC0F0), 0x01);
    const V r = m.wram(1, 0xD0C0, 14);
    EXPECT_EQ((V{r[0], r[1], r[2], r[11], r[13]}), (V{1, 0x11, 0x01, 0x14, 0x78}));
}

// The whole cutscene, as the fade thread and the screen transition of the
// game-play frame answer it: a fade ends after four frames, a scroll begins
// in the frame after it is asked for and lasts 20 frames.
TEST(RoomCutscene, FromTheFirstRoomToTheRoomChange) {
    Machine m;
    allow_dispatchers(m);
    m.set8(0xC6CC, 0x20); // game flag 0x15 set before
    m.set8(kFadeKind, 1);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.at(kCutsceneState), 0) << "the requesting object's fade first";
    m.set8(kFadeKind, 0);
    std::vector<int> phase_starts;
    std::vector<V> rooms;
    std::vector<int> flag_at_load;
    int frame = 0, fade_age = 0, scroll_age = 0, old_room_calls = 0, marked_calls = 0;
    uint8_t phase = 0xFF;
    // The secondary objects made, taken away again so that records stay
    // free: (phase, sub_id, y, x), and the frame of each phase's first.
    std::set<std::vector<int>> spawns;
    std::map<std::pair<int, int>, int> step_start;
    std::map<std::pair<int, int>, int> first_spawn; // by phase and x
    V sounds;
    std::vector<int> fade_parameters;
    int phase1_room_loads = 0;
    std::vector<std::vector<std::string>> load_calls;
    V presets;
    int counted_frames = 0;
    while (!m.at(kWarp + 4) && frame < 3000) {
        frame++;
        if (m.at(kFadeKind) && ++fade_age > 4) {
            m.set8(kFadeKind, 0);
            fade_age = 0;
        }
        if ((m.at(kDirection) & 0x80) && m.at(kTransition) == 1) {
            EXPECT_EQ(m.at(kDirection), 0x81) << "a scroll to the right";
            m.set8(kDirection, 0x01);
            m.set8(kTransition, 0x14); // bit 2 and another: the room index is not taken from it
        }
        if (m.at(kTransition) == 8 && ++scroll_age > 20) m.set8(kTransition, 1);
        const std::pair<int, int> step{m.at(kCutsceneState), m.at(kScreenState)};
        step_start.insert({step, frame});
        // The game-play frame counts the shake down; here it is left at 0x33.
        m.write(kShake, {0x33, 0x33});
        const bool fading = m.at(kFadeKind) != 0;
        const uint8_t count0 = m.at(kScreenVars), count1 = m.at(kScreenVars + 1);
        m.set8(0xCCFF, 0x5A);
        ASSERT_TRUE(far_frame(m)) << "frame " << frame;
        const std::pair<int, int> after{m.at(kCutsceneState), m.at(kScreenState)};
        SCOPED_TRACE(testing::Message() << "frame " << frame << ", phase " << step.first << " step " << step.second);
        {
            V shake{0x33, 0x33};
            if (step.first == 1 || step.first == 2) shake = {0xFF, 0xFF};
            else if (step.first == 0 || step.second == 0) shake = fading ? V{0x33, 0x33} : V{0, 0};
            else if (step.second <= 3 && after != step) shake = {0xFF, 0xFF};
            EXPECT_EQ(m.bytes(kShake, 2), shake) << "the shake";
        }
        if (step.first == 1) phase1_room_loads += int(m.count("func_381a"));
        if (step == std::pair<int, int>{1, 2} && after.second == 3) {
            EXPECT_EQ(m.at(0xCC4C), 0x04) << "the maps of the room to the right";
            EXPECT_EQ(m.at(kFadeKind), 0) << "and no fade: the scroll shows it";
            EXPECT_EQ(room_calls(m), (std::vector<std::string>{"func_01_4964", "func_32dc", "func_381a",
                                                               "func_3836", "func_3a06"}));
        }
        if (m.count("func_12dd")) {
            load_calls.push_back(room_calls(m));
            if (step.first >= 3) {
                EXPECT_EQ(m.at(kTransition), 1);
                EXPECT_EQ(m.at(0xCCFF), 0x5A) << "the byte before screen_transition left alone";
                EXPECT_EQ((V{m.at(kFadeKind), m.at(0xC4B0)}), (V{0x0A, 0x02})) << "back from white";
                EXPECT_EQ(m.count("func_1a5e"), 1u);
            }
        }
        std::multiset<int> made; // by x
        for (int page = 0xD0; page <= 0xDF; page++) {
            const uint16_t record = uint16_t(page << 8 | 0xC0);
            const V r = m.wram(1, record, 14);
            if (!r[0]) continue;
            spawns.insert({step.first, r[1], r[2], r[11], r[13]});
            first_spawn.insert({{step.first, r[13]}, frame});
            made.insert(r[13]);
            m.put_wram(1, record, V(0x40, 0));
        }
        // A spawning step counts its countdowns in every frame; at 0 each is
        // reloaded with 8-23 and makes its object.
        auto counts = [&](uint8_t before, uint16_t at, int x) {
            const uint8_t now = m.at(at);
            if (before == 1) {
                EXPECT_TRUE(now >= 8 && now <= 23) << "reloaded with " << int(now);
                EXPECT_EQ(made.count(x), 1u) << "an object at x " << x;
            } else {
                EXPECT_EQ(now, uint8_t(before - 1));
                EXPECT_EQ(made.count(x), 0u);
            }
            counted_frames++;
        };
        if (step == std::pair<int, int>{1, 1}) counts(count0, kScreenVars, 0x78);
        if (step.first == 2) {
            counts(count0, kScreenVars, 0x30);
            counts(count1, kScreenVars + 1, 0x88);
        }
        if (step.first >= 3 && (step.second == 2 || step.second == 4)) counts(count0, kScreenVars, 0x00);
        for (uint8_t a : m.args("func_02ea")) presets.push_back(a);
        for (uint8_t s : m.sounds()) sounds.push_back(s);
        for (const Call& c : m.calls_of("func_312f")) fade_parameters.push_back(c.a);
        if (m.at(kCutsceneState) != phase) {
            phase = m.at(kCutsceneState);
            phase_starts.push_back(frame);
        }
        if (m.count("func_12dd")) {
            rooms.push_back(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1));
            flag_at_load.push_back(m.at(0xC6CC) & 0x20 ? 1 : 0);
        }
        marked_calls += int(m.count("func_01_4964"));
        old_room_calls += int(m.count("func_01_49a4"));
    }
    EXPECT_EQ(frame, 1280);
    EXPECT_EQ(phase_starts, (std::vector<int>{1, 296, 446, 724, 1002}));
    EXPECT_EQ(m.bytes(kWarp, 5), (V{0x84, 0xEF, 0x00, 0x69, 0x03}));
    EXPECT_EQ(m.at(kCutsceneState), 5);
    EXPECT_EQ(rooms, (std::vector<V>{{0x01, 0x03}, {0x00, 0x15}, {0x00, 0x15}, {0x00, 0x27}, {0x00, 0x27}, {0x00, 0x17},
                                     {0x00, 0x17}}))
        << "each room of map group 0 as it is, then reloaded";
    EXPECT_EQ(flag_at_load, (std::vector<int>{1, 1, 1, 0, 1, 0, 1}))
        << "phase 3 leaves game flag 0x15 alone, phases 4 and 5 clear it, every reload sets it";
    EXPECT_EQ(marked_calls, 1);
    EXPECT_EQ(old_room_calls, 1);
    EXPECT_EQ(m.at(0xCC4E), 3) << "area_variant";
    EXPECT_EQ(m.wram(1, 0xD241, 2), (V{0xDC, 0x0E})) << "the object of the last reload";
    EXPECT_EQ(spawns, (std::set<std::vector<int>>{{1, 0x11, 0x01, 0x14, 0x78},
                                                  {2, 0x11, 0x01, 0x14, 0x30},
                                                  {2, 0x11, 0x01, 0x14, 0x88},
                                                  {3, 0x11, 0x02, 0x00, 0x00},
                                                  {4, 0x11, 0x02, 0x00, 0x00},
                                                  {5, 0x11, 0x02, 0x00, 0x00}}));
    // The step that arms a countdown at 1 goes on into the spawning step in
    // the same frame; phase 2's two points fire in its first frame.
    EXPECT_EQ(first_spawn, (std::map<std::pair<int, int>, int>{{{1, 0x78}, step_start[{1, 1}] - 1},
                                                               {{2, 0x30}, step_start[{2, 0}]},
                                                               {{2, 0x88}, step_start[{2, 0}]},
                                                               {{3, 0x00}, step_start[{3, 2}] - 1},
                                                               {{4, 0x00}, step_start[{4, 2}] - 1},
                                                               {{5, 0x00}, step_start[{5, 2}] - 1}}));
    EXPECT_EQ(sounds, (V{0x21, 0xB0, 0xB0, 0xB0})) << "the rumble with each room of group 1 and with phase 2";
    EXPECT_EQ(fade_parameters, std::vector<int>(fade_parameters.size(), 2)) << "every fade toward white of parameter 2";
    EXPECT_GE(fade_parameters.size(), 3u);
    EXPECT_EQ(presets, V(7, 0x02)) << "each room shown with display preset 2";
    EXPECT_EQ(phase1_room_loads, 1) << "the room properties of 0x01:0x04 before the scroll";
    // Each load ends in the status bar's set-up, which turns the LCD off again.
    const std::vector<std::string> load = {"func_32dc", "func_381a", "func_3737", "func_12dd", "func_3836",
                                           "func_3a06", "func_02c1"};
    const std::vector<std::string> reload = {"func_02c1", "func_3525", "func_30cd", "func_381a", "func_3737",
                                             "func_12dd", "func_3836", "func_3a06", "func_02c1"};
    const std::vector<std::string> first = std::vector<std::string>{"func_02c1", "func_3525"};
    const std::vector<std::string> cleared = std::vector<std::string>{"func_02c1", "func_3525", "func_30d3"};
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    EXPECT_EQ(load_calls, (std::vector<std::vector<std::string>>{join(first, load), join(first, load), reload,
                                                                  join(cleared, load), reload, join(cleared, load),
                                                                  reload}));
    // each spawning step's frames but the one it is entered in from the step before
    EXPECT_EQ(counted_frames, 149 + 2 * 150 + 3 * (119 + 119));
}

} // namespace
