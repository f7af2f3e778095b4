// The item-stealing flyer (record D100, id 0x0E), states 0-5: set-up by
// encounter count, the start and its cutscene removal, the path flight, the
// low flight's start and end, the catch, the bounces, the rise and text.
// The path tables are brought by the tests, in the shape the game has.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::kD100;

constexpr uint16_t kEvents = 0xC641, kVariant = 0xCC01, kCutscene = 0xCC02, kMusic = 0xCC51, kRoomMusic = 0xCC62;
constexpr uint16_t kSpawned = 0xCC3A, kFreeze = 0xCCA4, kTextBox = 0xCBA0, kExitLock = 0xCCAB;

// High 0 at 6BA2, high 1 on the next page at 6CB8.
const std::vector<uint8_t> kHighPaths = {0xA2, 0x6B, 0xB8, 0x6C,
                                         0x02, 0x18, 0x64, 0x10, 0x02, 0x08, 0x1E, 0x10, 0x02, 0x18, 0x7A, 0xFF, 0xFF};
const std::vector<uint8_t> kHighPath1 = {0x04, 0x18, 0x64, 0x10, 0x04, 0x08, 0x64, 0xFF, 0xFF};
// The radii by strength, each byte apart.
const std::vector<uint8_t> kRadii = {0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
const std::vector<uint8_t> kPick = {0, 1, 2, 0, 3, 4, 5, 3, 6, 7, 1, 2, 4, 5, 6, 7};

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t state = 0) {
        ram(kD100, {1, 0x0E, 0, 0, state, 0});
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x50);
        field(kD000, pu::kX, 0x50);
        field(kD000, pu::kCollisionFlags, 0x80);
        field(kD000, pu::kRadiusY, 6);
        field(kD000, pu::kRadiusX, 6);
        ram(0xCC48, {0xD0});
        write(0xFFAC, {0x00, 0xD1});
        put_rom(0x05, 0x6B9E, kHighPaths);
        put_rom(0x05, 0x6CB8, kHighPath1);
        put_rom(0x05, 0x6BB8, kPick);
        // Low paths k at 6C70 + 8k: y 0x18 + k, x 0x20 + k, period k + 1,
        // one pair (angle 4k, 5 frames), the end pair.
        std::vector<uint8_t> words, paths;
        for (int k = 0; k < 8; k++) {
            uint16_t at = uint16_t(0x6C70 + 8 * k);
            words.insert(words.end(), {uint8_t(at), uint8_t(at >> 8)});
            paths.insert(paths.end(), {uint8_t(0x18 + k), uint8_t(0x20 + k), uint8_t(k + 1), uint8_t(4 * k), 5,
                                       0xFF, 0xFF, 0x00});
        }
        put_rom(0x05, 0x6BC8, words);
        put_rom(0x05, 0x6C70, paths);
        put_rom(0x05, 0x6595, {1, 2, 3, 4});
        put_rom(0x05, 0x6599, kRadii);
        for (const char* name : {"func_184b", "func_0c74", "func_05_6836", "func_05_68df", "func_05_6ad0", "probe",
                                 "func_05_65d2", "func_05_6ab7"})
            watch(name);
    }
    uint16_t pointer() const { return word16(kD100 + 0x18); }
    // The next random byte from the generator state the scenario set.
    uint8_t random(uint16_t state = 0) const {
        pu::Machine r;
        if (state) {
            r.write(0xFF94, {uint8_t(state), uint8_t(state >> 8)});
        }
        r.run("func_041a");
        return r.t()->a;
    }
    // A generator state whose next byte passes `fits`, set up.
    template <typename F> uint8_t seed_where(F fits) {
        uint16_t state = 1;
        while (!fits(random(state))) state++;
        write(0xFF94, {uint8_t(state), uint8_t(state >> 8)});
        return random(state);
    }
};

// The next pair of a path: the wanted angle, its frames, the pointer past
// it, and once catchable the flight animation, whatever the pointer's low
// byte; Z at the end pair, with nothing started.
TEST(PlayerItemFlyer, NextPair) {
    struct Case {
        uint16_t pair;
        uint8_t catchable;
        bool end;
        uint8_t wanted, frames;
    } cases[] = {
        {0x6CC2, 1, false, 0x10, 0x05}, // the pointer goes on to 6CC4, an even low byte
        {0x6BA3, 1, false, 0x18, 0x64}, // to 6BA5
        {0x6CC2, 0, false, 0x10, 0x05},
        {0x6CC4, 1, true, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        Machine m;
        m.put_rom(0x05, 0x6CC2, {0x10, 0x05, 0xFF, 0xFF});
        m.ram(kD100 + 0x3E, {c.catchable});
        m.ram(kD100 + 0x18, {uint8_t(c.pair), uint8_t(c.pair >> 8)});
        m.run("func_05_6425", 0xD1);
        EXPECT_EQ(m.t()->f_z != 0, c.end);
        EXPECT_EQ(m.byte(kD100 + 0x3D), c.wanted);
        EXPECT_EQ(m.field(kD100, pu::Field(0x06)), c.frames);
        EXPECT_EQ(m.pointer(), c.pair + 2);
        EXPECT_EQ(m.calls_of("func_2a51").size(), c.catchable && !c.end ? 1u : 0u);
    }
}

// Level and strength from the encounter count (strength 2 needs the save
// variant); the high crossing of param 0 or 1 with its first pair read.
TEST(PlayerItemFlyer, SetUp) {
    struct Case {
        uint8_t count, variant, level, strength;
        uint8_t random_low; // the next random byte's low 4 bits: 8 and 0 make path 0, 1 and 6 path 1
    } cases[] = {{0, 1, 0, 0, 8}, {7, 1, 0, 0, 1}, {8, 0, 1, 1, 6}, {8, 1, 1, 2, 0}, {14, 1, 1, 2, 1},
                 {15, 0, 2, 1, 8}, {0x1F, 1, 2, 2, 6}, {0x13, 1, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.count) << " " << int(c.variant) << " " << int(c.random_low));
        Machine m;
        m.ram(kEvents, {c.count});
        m.ram(kVariant, {c.variant});
        m.ram(0xCC9F, {1});
        m.field(kD100, pu::Field(0x28), 0x77);
        m.set([](GBContext* x) { x->b = 0x55; });
        uint8_t param = (m.seed_where([&](uint8_t r) { return (r & 0x0F) == c.random_low; }) & 7) ? 1 : 0;
        m.run("func_05_62e4", 0xD1);
        EXPECT_EQ(m.byte(0xCC9F), 0);
        EXPECT_EQ(m.byte(kD100 + 0x3F), c.level);
        EXPECT_EQ(m.field(kD100, pu::Field(0x28)), c.strength);
        EXPECT_EQ(m.field(kD100, pu::kState), 1);
        EXPECT_EQ(m.field(kD100, pu::kParam), param);
        EXPECT_EQ(m.field(kD100, pu::kY), 0x10);
        EXPECT_EQ(m.field(kD100, pu::kX), 0xB8);
        EXPECT_EQ(m.field(kD100, pu::kZ), 0x88);
        EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x32);
        EXPECT_EQ(m.field(kD100, pu::kRadiusY), 8);
        EXPECT_EQ(m.field(kD100, pu::kRadiusX), 8);
        EXPECT_EQ(m.field(kD100, pu::kKnockbackCounter), 3);
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags), 0xC0);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x19);
        // The graphics bytes of id 0x0E, and the next frame's tiles asked for.
        EXPECT_EQ(m.field(kD100, pu::kTileBase), 0x60);
        EXPECT_EQ(m.field(kD100, pu::kAttributes), 0x08);
        EXPECT_EQ(m.field(kD100, pu::kAttributesBase), 0x08);
        EXPECT_EQ(m.field(kD100, pu::kLocal32), 0xFF);
        EXPECT_EQ(m.field(kD100, pu::kSubId), 0);
        uint8_t period = param ? 4 : 2;
        EXPECT_EQ(m.byte(kD100 + 0x3A), period);
        EXPECT_EQ(m.byte(kD100 + 0x3B), period);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 0x18);
        EXPECT_EQ(m.byte(kD100 + 0x3D), 0x18);
        EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 0x64);
        EXPECT_EQ(m.pointer(), param ? 0x6CBB : 0x6BA5);
    }
}

// A freeze of the kinds that stop the player's records ends the handler
// before its state runs.
TEST(PlayerItemFlyer, Paused) {
    Machine m;
    m.ram(0xCCA4, {0x20});
    m.run("runs_the_flyer", 0xD1);
    EXPECT_EQ(m.field(kD100, pu::kState), 0);
    EXPECT_EQ(m.field(kD100, pu::kY), 0);
}

// Three frames, then the music; made during a cutscene it removes itself
// in its third frame and ends the frame update.
TEST(PlayerItemFlyer, Start) {
    for (uint8_t scene : {0, 1}) {
        Machine m(1);
        m.field(kD100, pu::kKnockbackCounter, 3);
        m.ram(kCutscene, {scene});
        m.ram(kRoomMusic, {0x12});
        m.ram(kSpawned, {1});
        for (int frame = 1; frame <= 3; frame++) {
            m.run("runs_the_flyer", 0xD1);
            bool removed = scene && frame == 3;
            EXPECT_EQ(m.calls_of("probe").size(), removed ? 0u : 1u) << frame;
        }
        if (scene) {
            EXPECT_EQ(m.wram(1, kD100, 0x40), pu::zeros(0x40));
            EXPECT_EQ(m.byte(kMusic), 0x12);
            EXPECT_EQ(m.byte(kSpawned), 0);
        } else {
            EXPECT_EQ(m.field(kD100, pu::kState), 2);
            EXPECT_EQ(m.byte(kMusic), 0x2B);
            ASSERT_EQ(m.calls_of("func_0c74").size(), 1u);
            EXPECT_EQ(m.calls_of("func_0c74")[0].a, 0x2B);
        }
    }
}

// The wait counts its own frames down, then state 5 with A = 0, nothing
// else done in that frame.
TEST(PlayerItemFlyer, Wait) {
    Machine m(4);
    m.field(kD100, pu::kKnockbackCounter, 2);
    m.field(kD100, pu::Field(0x07), 5);
    m.field(kD100, pu::kX, 0x40);
    m.run("runs_the_flyer", 0xD1);
    EXPECT_EQ(m.field(kD100, pu::kState), 4);
    EXPECT_EQ(m.field(kD100, pu::kKnockbackCounter), 1);
    m.run("runs_the_flyer", 0xD1);
    EXPECT_EQ(m.field(kD100, pu::kState), 5);
    EXPECT_EQ(m.field(kD100, pu::kKnockbackCounter), 0);
    EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 5);
    ASSERT_EQ(m.calls_of("probe").size(), 1u);
    EXPECT_EQ(m.calls_of("probe")[0].a, 0);
}

// With a text box open the flyer only bobs and animates: no hover count,
// no turn, no move.
TEST(PlayerItemFlyer, BobsUnderText) {
    Machine m(2);
    m.ram(0xCB9F, {0, 1, 0});
    m.set([](GBContext* x) { x->b = 0; });
    m.field(kD100, pu::Field(0x07), 3);
    m.field(kD100, pu::kAngle, 0x18);
    m.ram(kD100 + 0x3D, {0x10});
    m.field(kD100, pu::kSpeed, 0x32);
    m.field(kD100, pu::kX, 0x40);
    m.field(kD100, pu::Field(0x20), 5);
    m.run("func_05_62e4", 0xD1);
    EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 3);
    EXPECT_EQ(m.field(kD100, pu::kAngle), 0x18);
    EXPECT_EQ(m.field(kD100, pu::kX), 0x40);
    EXPECT_EQ(m.byte(kD100 + 0x3C), 0xFF) << "the bob";
    EXPECT_EQ(m.field(kD100, pu::Field(0x20)), 4);
}

// The path flight: the hover first, a turn every period frames while the
// angle differs, the next pair when a segment's frames run out.
TEST(PlayerItemFlyer, PathFlight) {
    struct Case {
        const char* what;
        uint8_t hover, angle, target, counter, turn;
        uint8_t angle_after, counter_after, hover_after;
        bool moved, next_pair;
        uint16_t at = 0x6BA5; // high 0's second pair (0x10, 2)
    } cases[] = {
        {"hovers", 3, 0x18, 0x18, 5, 1, 0x18, 5, 2, false, false},
        {"hovers, a count of 8", 8, 0x18, 0x18, 5, 1, 0x18, 5, 7, false, false},
        {"turns to angle 0 (up: x kept)", 0, 0x1F, 0x04, 5, 1, 0x00, 5, 0, false, false},
        {"flies on", 0, 0x18, 0x18, 5, 1, 0x18, 4, 0, true, false},
        {"turns", 0, 0x18, 0x10, 5, 1, 0x17, 5, 0, true, false},
        {"waits to turn", 0, 0x18, 0x10, 5, 2, 0x18, 5, 0, true, false},
        {"next pair", 0, 0x18, 0x18, 1, 1, 0x18, 0x02, 0, true, true},
        {"next pair on the next page", 0, 0x18, 0x18, 1, 1, 0x18, 0x02, 0, true, true, 0x6BFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(2);
        m.field(kD100, pu::Field(0x07), c.hover);
        m.field(kD100, pu::kAngle, c.angle);
        m.ram(kD100 + 0x3D, {c.target});
        m.field(kD100, pu::Field(0x06), c.counter);
        m.ram(kD100 + 0x3A, {2, c.turn});
        m.put_rom(0x05, c.at, {0x10, 0x02});
        m.ram(kD100 + 0x18, {uint8_t(c.at), uint8_t(c.at >> 8)});
        m.field(kD100, pu::kY, 0x10);
        m.field(kD100, pu::kX, 0xB8);
        m.field(kD100, pu::kSpeed, 0x32);
        m.run("func_05_62e4", 0xD1);
        EXPECT_EQ(m.field(kD100, pu::kAngle), c.angle_after);
        EXPECT_EQ(m.field(kD100, pu::Field(0x06)), c.counter_after);
        EXPECT_EQ(m.field(kD100, pu::Field(0x07)), c.hover_after);
        EXPECT_EQ(m.field(kD100, pu::kX) != 0xB8, c.moved);
        EXPECT_EQ(m.byte(kD100 + 0x3D), c.next_pair ? 0x10 : c.target);
        EXPECT_EQ(m.pointer(), c.next_pair ? c.at + 2 : c.at);
    }
}

// The high crossing's end starts the low flight on a path picked from 4, 8
// or 16 entries by level; the low path's end untouched removes the flyer.
TEST(PlayerItemFlyer, PathEnds) {
    // Random bytes 0x0F tell each mask from the masks one bit narrower; 1
    // tells level 0's pick from entry 0.
    struct Case {
        uint8_t level, random_low;
    } cases[] = {{0, 0x0F}, {1, 0x0F}, {2, 0x0F}, {0, 0x01}};
    for (const Case& c : cases) {
        const uint8_t level = c.level;
        SCOPED_TRACE(testing::Message() << int(level) << " " << int(c.random_low));
        Machine m(2);
        uint8_t r = m.seed_where([&](uint8_t x) { return (x & 0x0F) == c.random_low; });
        m.ram(kD100 + 0x3D, {0x18});
        m.field(kD100, pu::kAngle, 0x18);
        m.field(kD100, pu::Field(0x06), 1);
        m.ram(kD100 + 0x18, {0xAD, 0x6B}); // high 0's end pair
        m.ram(kD100 + 0x3F, {level});
        uint8_t mask = level == 0 ? 3 : level == 1 ? 7 : 0x0F;
        int path = kPick[r & mask];
        m.run("runs_the_flyer", 0xD1);
        EXPECT_EQ(m.byte(kD100 + 0x3E), 1);
        EXPECT_EQ(m.field(kD100, pu::kZ), 0xF8);
        EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x50);
        EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0x3C);
        EXPECT_EQ(m.field(kD100, pu::kY), 0x18 + path);
        EXPECT_EQ(m.field(kD100, pu::kX), 0x20 + path);
        EXPECT_EQ(m.byte(kD100 + 0x3A), path + 1);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 4 * path);
        EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 5);
        EXPECT_EQ(m.pointer(), 0x6C70 + 8 * path + 5);
        EXPECT_EQ(m.calls_of("probe").size(), 1u);
    }
    Machine m(2);
    m.ram(kD100 + 0x3E, {1});
    m.ram(kD100 + 0x3D, {0x08});
    m.field(kD100, pu::kAngle, 0x08);
    m.field(kD100, pu::Field(0x06), 1);
    // An end pair at an even address: the pointer left after it has bit 0
    // clear.
    m.put_rom(0x05, 0x6CB0, {0xFF, 0xFF});
    m.ram(kD100 + 0x18, {0xB0, 0x6C});
    m.ram(kEvents, {3});
    m.run("runs_the_flyer", 0xD1);
    EXPECT_EQ(m.wram(1, kD100, 0x40), pu::zeros(0x40));
    EXPECT_TRUE(m.calls_of("probe").empty()) << "the frame update ends";
    EXPECT_EQ(m.byte(kEvents), 3) << "no encounter counted";
}

// The catch needs the low flight and a free controlled character in id 0
// touching the flyer; it knocks the character back and bounces away by
// strength.
TEST(PlayerItemFlyer, Catch) {
    struct Case {
        const char* what;
        uint8_t phase, id, knockback, strength;
        bool caught;
        uint8_t x = 0x58;
    } cases[] = {
        {"strength 0", 1, 0, 0, 0, true},  {"strength 1", 1, 0, 0, 1, true}, {"strength 2", 1, 0, 0, 2, true},
        {"high crossing", 0, 0, 0, 0, false}, {"a form", 1, 3, 0, 0, false},
        {"knocked back", 1, 0, 2, 0, false}, {"ready, not touching", 1, 0, 0, 0, false, 0x80},
        {"ready, apart by the radii", 1, 0, 0, 0, false, 0x48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(2);
        m.ram(kD100 + 0x3E, {c.phase});
        m.ram(kD100 + 0x3D, {0x18});
        m.field(kD100, pu::kAngle, 0x18);
        m.field(kD100, pu::Field(0x06), 9);
        m.field(kD100, pu::kY, 0x58);
        m.field(kD100, pu::kX, c.x);
        m.field(kD100, pu::kRadiusY, 2);
        m.field(kD100, pu::kRadiusX, 2);
        m.field(kD100, pu::Field(0x28), c.strength);
        m.field(kD000, pu::kId, c.id);
        m.field(kD000, pu::kKnockbackCounter, c.knockback);
        // The catch draws drops until five are given: the draws need a
        // seeded random state and the item that kinds 0-4 and 11-13 ask for.
        m.write(0xFF94, {0x5A, 0xA5});
        gbx::own_item(m, 0x02);
        m.run("func_05_62e4", 0xD1);
        // Pickups made: five at the visitor (special kinds 0x15, ordinary
        // 0x14), and at the character one health toll (kind 0x0B) for each
        // four taken off the player's health.
        int at_visitor = 0, tolls = 0;
        for (int page = 0xD0; page < 0xE0; page++) {
            const auto r = m.wram(1, uint16_t(page << 8 | 0xC0), 0x0E);
            if (!r[0]) continue;
            if (r[0x0B] == 0x58 && r[0x0D] == 0x58 && (r[1] == 0x14 || r[1] == 0x15)) at_visitor++;
            if (r[0x0B] == 0x50 && r[0x0D] == 0x50 && r[1] == 0x14 && r[2] == 0x0B) tolls++;
        }
        EXPECT_EQ(at_visitor, c.caught ? 5 : 0);
        EXPECT_EQ(4 * tolls, 0x10 - m.byte(pu::kPlayerHealth));
        if (c.caught) { EXPECT_GT(tolls, 0) << "the toll"; }
        EXPECT_EQ(m.calls_of("func_05_68df").size(), c.caught ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_2b8a").size(), c.caught ? 1u : 0u) << "a carried object let go";
        if (!c.caught) {
            EXPECT_EQ(m.field(kD100, pu::kState), 2);
            EXPECT_EQ(m.byte(kD100 + 0x3C), c.phase ? 0xFF : 0x00) << "the low flight bobs";
            EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 8) << "one step of the segment";
            continue;
        }
        // The character is up and to the left: angle 0x18 AND 0x18.
        uint8_t angle = 0x18;
        EXPECT_EQ(m.field(kD100, pu::kState), 3);
        EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), 0x18);
        EXPECT_EQ(m.field(kD000, pu::kKnockbackAngle), angle);
        EXPECT_EQ(m.field(kD100, pu::kAngle), angle ^ 0x10);
        EXPECT_EQ(m.field(kD100, pu::kSpeed), (std::vector<uint8_t>{0x28, 0x32, 0x3C})[c.strength]);
        EXPECT_EQ(m.byte(kD100 + 0x3A), 0xFC);
        EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 0);
        EXPECT_EQ(m.byte(0xCD19), 0x0F);
        EXPECT_EQ(m.byte(kExitLock), 1);
        EXPECT_EQ(m.byte(kCutscene), 1);
        EXPECT_EQ(m.byte(0xCC85), 0x3C);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x10 + 2 * c.strength);
        ASSERT_FALSE(m.calls_of("func_0c74").empty());
        EXPECT_EQ(m.calls_of("func_0c74").back().a, 0x85);
    }
}

// Bounces: each landing counts local_3a up and gives speed_z's high byte;
// a wall pushes 4 pixels against the direction; once the bounces and the
// knock-back are over, the animation runs to its end mark, then the wait.
TEST(PlayerItemFlyer, Bounces) {
    Machine m(3);
    m.ram(kD100 + 0x3A, {0xFC});
    m.field(kD100, pu::kAngle, 0x08);
    m.field(kD100, pu::kSpeed, 0x28);
    m.field(kD100, pu::kY, 0x50);
    m.field(kD100, pu::kX, 0x40);
    m.field(kD000, pu::kKnockbackCounter, 5);
    m.run("func_05_62e4", 0xD1);
    EXPECT_EQ(m.byte(kD100 + 0x3A), 0xFD);
    EXPECT_EQ(m.field(kD100, pu::kZ), 0xFD);
    EXPECT_EQ(m.bytes(kD100 + 0x14, 2), (std::vector<uint8_t>{0x40, 0xFD})) << "gravity 0x40";
    EXPECT_EQ(m.byte(kFreeze), 0);
    // Moved right by under a pixel's few, no wall to push it back.
    EXPECT_EQ(m.field(kD100, pu::kY), 0x50);
    EXPECT_GT(m.field(kD100, pu::kX), 0x40);
    EXPECT_LT(m.field(kD100, pu::kX), 0x44);

    // In the air (z 0xF0, its fraction 0): no count; a wall tile pushes;
    // the clamp keeps y at 0x20 and above.
    struct Wall {
        uint8_t angle, speed, y0, y, x;
        bool wall;
    } walls[] = {{0x00, 0, 0x50, 0x54, 0x40, true}, {0x08, 0, 0x50, 0x50, 0x3C, true},
                 {0x10, 0, 0x50, 0x4C, 0x40, true}, {0x18, 0, 0x50, 0x50, 0x44, true},
                 {0x00, 0, 0x10, 0x20, 0x40, false}};
    for (const Wall& w : walls) {
        SCOPED_TRACE(int(w.angle));
        Machine b(3);
        b.ram(kD100 + 0x3A, {0xFE});
        b.field(kD100, pu::kZ, 0xF0);
        b.field(kD100, pu::kAngle, w.angle);
        b.field(kD100, pu::kY, w.y0);
        b.field(kD100, pu::kX, 0x40);
        if (w.wall) b.ram(0xCE54, {0x0F});
        b.set([](GBContext* x) { x->c = 0x11; });
        b.run("func_05_62e4", 0xD1);
        EXPECT_EQ(b.word16(kD100 + 0x14), 0x0040) << "gravity 0x40";
        EXPECT_EQ(b.field(kD100, pu::kY), w.y);
        EXPECT_EQ(b.field(kD100, pu::kX), w.x);
        EXPECT_EQ(b.byte(kD100 + 0x3A), 0xFE);
        EXPECT_EQ(b.byte(kFreeze), 1) << "the character's knock-back is over";
        EXPECT_TRUE(b.calls_of("func_2a36").empty()) << "no animation while bouncing";
    }
    // Moving down into a wall: pushed back up by the angle, not by the
    // record's other bytes.
    Machine d(3);
    d.ram(kD100 + 0x3A, {0xFE});
    d.field(kD100, pu::kZ, 0xF0);
    d.field(kD100, pu::kAngle, 0x10);
    d.field(kD100, pu::kSpeed, 0x28);
    d.field(kD100, pu::kY, 0x50);
    d.field(kD100, pu::kX, 0x40);
    d.ram(0xCE54, {0x0F});
    d.run("func_05_62e4", 0xD1);
    EXPECT_EQ(d.field(kD100, pu::kX), 0x40);
    EXPECT_GT(d.field(kD100, pu::kY), 0x4C);
    EXPECT_LT(d.field(kD100, pu::kY), 0x50);

    struct End {
        uint8_t freeze, mark, state;
    } ends[] = {{1, 0x00, 3}, {1, 0xFF, 4}, {0, 0xFF, 3}};
    for (const End& c : ends) {
        Machine e(3);
        e.ram(kFreeze, {c.freeze});
        // Still knocked back: the freeze is left as it is.
        e.field(kD000, pu::kKnockbackCounter, 5);
        e.field(kD100, pu::kAnimParam, c.mark);
        e.run("func_05_62e4", 0xD1);
        EXPECT_EQ(e.field(kD100, pu::kState), c.state) << int(c.freeze) << " " << int(c.mark);
        EXPECT_EQ(e.field(kD100, pu::kKnockbackCounter), c.state == 4 ? 0x78 : 0);
    }
}

// The rise: 7 pixels at strength 0, 23 at 1 and 2; then the text by the
// encounter count and the chase, or the item-0x41 case.
TEST(PlayerItemFlyer, RiseAndText) {
    // The first frame: z from 0xFF, local_3a and 3b 1, the angle turned
    // about, the flight animation and the lift-off.
    static constexpr uint8_t kAngles[3][2] = {{0x08, 0x18}, {0x18, 0x08}, {0x1C, 0x0C}};
    for (uint8_t strength : {0, 1, 2}) {
        SCOPED_TRACE(int(strength));
        Machine m(5);
        m.field(kD100, pu::Field(0x28), strength);
        m.field(kD100, pu::kAngle, kAngles[strength][0]);
        m.field(kD100, pu::kZ, 0x05);
        m.ram(kD100 + 0x39, {0x77, 0x77, 0x77, 0x77});
        m.run("runs_the_flyer", 0xD1);
        // E comes back as the flight animation left it, at local_3e.
        ASSERT_EQ(m.calls_of("probe").size(), 1u);
        EXPECT_EQ(m.calls_of("probe")[0].e, 0x3E);
        EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 1);
        EXPECT_EQ(m.field(kD100, pu::kZ), 0xFE);
        EXPECT_EQ(m.bytes(kD100 + 0x39, 3), (std::vector<uint8_t>{0x77, 1, 1}));
        EXPECT_EQ(m.field(kD100, pu::kAngle), kAngles[strength][1]);
        EXPECT_EQ(m.calls_of("func_05_65d2").size(), 1u);
        EXPECT_EQ(m.calls_of("func_05_6ab7").size(), 1u);
        int frames = 1;
        while (m.field(kD100, pu::kState) == 5 && frames < 40) {
            m.run("func_05_62e4", 0xD1);
            frames++;
        }
        EXPECT_EQ(frames, strength ? 23 : 7);
        EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 1);
        EXPECT_EQ(m.field(kD100, pu::kAngle), kAngles[strength][1]);
        EXPECT_EQ(m.field(kD100, pu::kState), 9) << "no drop selected";
        EXPECT_EQ(m.field(kD100, pu::kRadiusY), kRadii[2 * strength]);
        EXPECT_EQ(m.field(kD100, pu::kRadiusX), kRadii[2 * strength + 1]);
        EXPECT_EQ(m.field(kD100, pu::kDamageTaken), 0);
        EXPECT_EQ(m.byte(kD100 + 0x3A), 1);
    }
    struct Case {
        uint8_t events;
        int entry;       // -1: one of 1-4
        bool pickup;     // a special pickup in D6 for the chase
        int random_low = -1; // the next random byte's low 3 bits, where set
    } cases[] = {{0x00, 0, false}, {0x03, -1, false}, {0x05, 5, false}, {0x0F, 5, false}, {0x10, 9, false},
                 {0x00, 0, true}, {0xE0, 0, false}, {0x02, -1, false, 5}, {0x04, -1, false, 3}};
    for (const Case& c : cases) {
        Machine m(5);
        m.set([](GBContext* x) { x->c = 0x33; });

        if (c.pickup) m.ram(0xD6C0, {1, 0x15, 0});
        m.field(kD100, pu::Field(0x06), 1);
        m.field(kD100, pu::kZ, 0xF9);
        m.ram(kEvents, {c.events});
        m.ram(kFreeze, {1});
        m.ram(kCutscene, {1});
        uint8_t random = c.random_low < 0 ? m.random() : m.seed_where([&](uint8_t r) { return (r & 7) == c.random_low; });
        m.run("func_05_62e4", 0xD1);
        SCOPED_TRACE(testing::Message() << int(c.events) << (c.pickup ? " pickup" : "") << " " << c.random_low);
        ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
        const gbx::Call& text = m.calls_of("func_184b")[0];
        EXPECT_EQ(text.b, 0x07);
        EXPECT_EQ(text.c, c.entry < 0 ? 1 + (random & 3) : c.entry);
        EXPECT_EQ(m.bytes(kD100, 4), (std::vector<uint8_t>{1, 0x0E, 0, 0})) << "enabled, id, sub_id and param kept";
        EXPECT_EQ(m.bytes(kD100 + 0x40, 0xC0), std::vector<uint8_t>(0xC0, 0)) << "nothing past the record's fields";
        if (c.entry == 9) {
            EXPECT_EQ(m.field(kD100, pu::kState), 0x0B);
            EXPECT_EQ(m.field(kD100, pu::kDirection), 0x0B);
            EXPECT_EQ(m.field(kD100, pu::kAngle), 0xFF);
            EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x28);
            EXPECT_TRUE(m.calls_of("func_05_6ad0").empty());
        } else {
            EXPECT_EQ(m.calls_of("func_05_6ad0").size(), 1u);
            // Without a target the chase's start sets state 9 and sub-state 0 itself.
            EXPECT_EQ(m.field(kD100, pu::kState), c.pickup ? 6 : 9);
            EXPECT_EQ(m.field(kD100, pu::kSubState), 0);
            EXPECT_EQ(m.byte(kFreeze), 0);
            EXPECT_EQ(m.byte(kCutscene), 0);
        }
    }
}

} // namespace
