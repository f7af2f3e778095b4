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

const std::vector<uint8_t> kHighPaths = {0xA2, 0x6B, 0xAF, 0x6B,
                                         // high 0 at 6BA2, high 1 at 6BAF
                                         0x02, 0x18, 0x64, 0x10, 0x02, 0x08, 0x1E, 0x10, 0x02, 0x18, 0x7A, 0xFF, 0xFF,
                                         0x04, 0x18, 0x64, 0x10, 0x04, 0x08, 0x64, 0xFF, 0xFF};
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
        put_rom(0x05, 0x6595, {1, 2, 3, 4, 2, 2, 2, 2, 4, 4});
        for (const char* name : {"func_184b", "func_0c74", "func_05_6836", "func_05_68df", "func_05_6ad0", "probe"})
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
};

// Level and strength from the encounter count (strength 2 needs the save
// variant); the high crossing of param 0 or 1 with its first pair read.
TEST(PlayerItemFlyer, SetUp) {
    struct Case {
        uint8_t count, variant, level, strength;
    } cases[] = {{0, 1, 0, 0}, {7, 1, 0, 0}, {8, 0, 1, 1}, {8, 1, 1, 2}, {14, 1, 1, 2}, {15, 0, 2, 1}, {0x1F, 1, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.count) << " " << int(c.variant));
        Machine m;
        m.ram(kEvents, {c.count});
        m.ram(kVariant, {c.variant});
        m.ram(0xCC9F, {1});
        uint8_t param = (m.random() & 7) ? 1 : 0;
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
        uint8_t period = param ? 4 : 2;
        EXPECT_EQ(m.byte(kD100 + 0x3A), period);
        EXPECT_EQ(m.byte(kD100 + 0x3B), period);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 0x18);
        EXPECT_EQ(m.byte(kD100 + 0x3D), 0x18);
        EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 0x64);
        EXPECT_EQ(m.pointer(), param ? 0x6BB2 : 0x6BA5);
    }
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
    for (uint8_t level : {0, 1, 2}) {
        SCOPED_TRACE(int(level));
        Machine m(2);
        // A generator state whose byte tells the three masks apart (bits 2
        // and 3 set).
        uint16_t state = 1;
        while ((m.random(state) & 0x0C) != 0x0C) state++;
        m.write(0xFF94, {uint8_t(state), uint8_t(state >> 8)});
        m.ram(kD100 + 0x3D, {0x18});
        m.field(kD100, pu::kAngle, 0x18);
        m.field(kD100, pu::Field(0x06), 1);
        m.ram(kD100 + 0x18, {0xAD, 0x6B}); // high 0's end pair
        m.ram(kD100 + 0x3F, {level});
        uint8_t mask = level == 0 ? 3 : level == 1 ? 7 : 0x0F;
        int path = kPick[m.random(state) & mask];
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
    m.ram(kD100 + 0x18, {0x75, 0x6C});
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
        {"strength 0", 1, 0, 0, 0, true},  {"strength 2", 1, 0, 0, 2, true},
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
        if (c.caught) EXPECT_GT(tolls, 0) << "the toll";
        EXPECT_EQ(m.calls_of("func_05_68df").size(), c.caught ? 1u : 0u);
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
    EXPECT_EQ(m.byte(kFreeze), 0);

    struct Wall {
        uint8_t angle, y, x;
    } walls[] = {{0x00, 0x54, 0x40}, {0x08, 0x50, 0x3C}, {0x10, 0x4C, 0x40}, {0x18, 0x50, 0x44}};
    for (const Wall& w : walls) {
        Machine b(3);
        b.ram(kD100 + 0x3A, {0xFE});
        b.field(kD100, pu::kZ, 0xF0);
        b.field(kD100, pu::kAngle, w.angle);
        b.field(kD100, pu::kY, 0x50);
        b.field(kD100, pu::kX, 0x40);
        b.ram(0xCE54, {0x0F});
        b.run("func_05_62e4", 0xD1);
        EXPECT_EQ(b.field(kD100, pu::kY), w.y) << int(w.angle);
        EXPECT_EQ(b.field(kD100, pu::kX), w.x) << int(w.angle);
        EXPECT_EQ(b.byte(kFreeze), 1) << "the character's knock-back is over";
    }

    for (uint8_t mark : {0x00, 0xFF}) {
        Machine e(3);
        e.ram(kFreeze, {1});
        e.field(kD100, pu::kAnimParam, mark);
        e.run("func_05_62e4", 0xD1);
        EXPECT_EQ(e.field(kD100, pu::kState), mark ? 4 : 3);
        EXPECT_EQ(e.field(kD100, pu::kKnockbackCounter), mark ? 0x78 : 0);
    }
}

// The rise: 7 pixels at strength 0, 23 at 1 and 2; then the text by the
// encounter count and the chase, or the item-0x41 case.
TEST(PlayerItemFlyer, RiseAndText) {
    for (uint8_t strength : {0, 1, 2}) {
        Machine m(5);
        m.field(kD100, pu::Field(0x28), strength);
        m.field(kD100, pu::kAngle, 0x08);
        int frames = 0;
        while (m.field(kD100, pu::kState) == 5 && frames < 40) {
            m.run("func_05_62e4", 0xD1);
            frames++;
        }
        EXPECT_EQ(frames, strength ? 23 : 7) << int(strength);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 0x18);
        EXPECT_EQ(m.field(kD100, pu::kState), 9) << "no drop: the stand-in's selection";
        EXPECT_EQ(m.field(kD100, pu::kRadiusY), strength == 2 ? 4 : 2);
        EXPECT_EQ(m.byte(kD100 + 0x3A), 1);
    }
    struct Case {
        uint8_t events;
        int entry;   // -1: one of 1-4
        bool pickup; // a special pickup in D6 for the chase
    } cases[] = {{0x00, 0, false}, {0x03, -1, false}, {0x05, 5, false}, {0x0F, 5, false}, {0x10, 9, false}, {0x00, 0, true}};
    for (const Case& c : cases) {
        Machine m(5);
        if (c.pickup) m.ram(0xD6C0, {1, 0x15, 0});
        m.field(kD100, pu::Field(0x06), 1);
        m.field(kD100, pu::kZ, 0xF9);
        m.ram(kEvents, {c.events});
        m.ram(kFreeze, {1});
        m.ram(kCutscene, {1});
        uint8_t random = m.random();
        m.run("func_05_62e4", 0xD1);
        SCOPED_TRACE(testing::Message() << int(c.events) << (c.pickup ? " pickup" : ""));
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
