// The room cutscene: reached by the far call of the play state machine, its
// dispatchers run in the interpreter and hand over to translated steps; the
// spawn countdowns, the scroll into the next room and the three rooms of map
// group 0 up to the room change.
#include <set>

#include <map>
#include <set>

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

TEST(RoomCutscene, TheDispatchersRunInTheInterpreterAndOnlyThey) {
    Machine m;
    allow_dispatchers(m);
    ASSERT_TRUE(far_frame(m)); // phase 0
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
        if (!free)
            for (int page = 0xD0; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0xC0), {1});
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
        }
    }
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
    std::vector<std::vector<int>> load_calls; // LCD off and records cleared in a room load's frame
    V presets;
    while (!m.at(kWarp + 4) && frame < 3000) {
        frame++;
        if (m.at(kFadeKind) && ++fade_age > 4) {
            m.set8(kFadeKind, 0);
            fade_age = 0;
        }
        if ((m.at(kDirection) & 0x80) && m.at(kTransition) == 1) {
            EXPECT_EQ(m.at(kDirection), 0x81) << "a scroll to the right";
            m.set8(kDirection, 0x01);
            m.set8(kTransition, 0x04);
        }
        if (m.at(kTransition) == 8 && ++scroll_age > 20) m.set8(kTransition, 1);
        const uint8_t ran = phase;
        const std::pair<int, int> step{m.at(kCutsceneState), m.at(kScreenState)};
        step_start.insert({step, frame});
        if (step.first >= 3 && step.second == 2) m.write(kShake, {0, 0});
        ASSERT_TRUE(far_frame(m)) << "frame " << frame;
        if (step.first == 1) phase1_room_loads += int(m.count("func_381a"));
        if (step.first == 1 && m.count("func_3836")) {
            EXPECT_EQ(m.at(0xCC4C), 0x04) << "the maps of the room to the right";
        }
        if (m.count("func_12dd")) {
            load_calls.push_back({int(m.count("func_02c1")), int(m.count("func_3525"))});
        }
        for (int page = 0xD0; page <= 0xDF; page++) {
            const uint16_t record = uint16_t(page << 8 | 0xC0);
            const V r = m.wram(1, record, 14);
            if (!r[0]) continue;
            spawns.insert({step.first, r[1], r[2], r[11], r[13]});
            first_spawn.insert({{step.first, r[13]}, frame});
            m.put_wram(1, record, V(0x40, 0));
        }
        for (uint8_t a : m.args("func_02ea")) presets.push_back(a);
        for (uint8_t s : m.sounds()) sounds.push_back(s);
        for (const Call& c : m.calls_of("func_312f")) fade_parameters.push_back(c.a);
        if (step.first >= 3 && step.second == 2 && m.at(kScreenState) > 2) {
            EXPECT_EQ(m.bytes(kShake, 2), (V{0xFF, 0xFF})) << "the shake of step 2, phase " << step.first;
        }
        if (ran == 1 || ran == 2) {
            EXPECT_EQ(m.bytes(kShake, 2), (V{0xFF, 0xFF})) << "re-armed every frame";
        }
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
    EXPECT_EQ(load_calls, (std::vector<std::vector<int>>(7, {1, 1})));
}

} // namespace
