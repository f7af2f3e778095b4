// Id 0x6D: the controller of the walk along seven rooms and its two leaders.
#include "tests/game/bank09/scenes/bank09_scenes.h"

#include <functional>

namespace {

using namespace b09;

constexpr uint16_t kFirst = 0xD240, kSecond = 0xD440; // the free records after the own one
constexpr uint8_t kLocal3a = 0x3A, kLocal3b = 0x3B, kAngle = 0x09, kAnimCounter = 0x20;
constexpr uint16_t kSeen = 0xCFD1, kPath = 0xCFD0, kReleased = 0xCFC0;

uint8_t next_random(uint8_t low, uint8_t high) {
    uint16_t state = uint16_t(high << 8 | low);
    return uint8_t(uint8_t((3 * state) >> 8) + low);
}

void controller(Machine& m, uint8_t state, uint8_t seen, uint8_t released, uint8_t step) {
    m.set_field(kEnabled, {0x83, 0x6D, 0x00, 0x00, state, 0x00, step});
    m.set_field(Field(kLocal3a), {released});
    m.ram(kSeen, {seen});
    m.ram(0xCC4C, {seen});
    m.ram(0xCCAB, {0x01});
    m.ram(0xCC51, {0x27}); // music_playing
    m.ram(0xCC9E, {0x02});
    m.flag(0x10);
}

// A second walk cannot start while flag 0x10 says one ran; otherwise both
// leaders of step 0 and the path choice: 1, or a coin toss with item 0x17.
TEST(RouteWalkPair, FirstFrame) {
    struct Case {
        const char* what;
        bool ran, item;
        uint8_t seed;
    } cases[] = {
        {"starts", false, false, 0x13}, {"item 0x17, seed 0x13", false, true, 0x13},
        {"item 0x17, seed 0x5C", false, true, 0x5C}, {"item 0x17, seed 0x00", false, true, 0x00},
        {"ran before", true, false, 0x00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xCC4C, {0x51});
        m.write(0xFF94, {k.seed, 0x47});
        if (k.ran) m.flag(0x10);
        if (k.item) m.item(0x17, 0x01);
        m.set_field(kId, {0x6D, 0x00});
        m.frame("func_09_678d");
        if (k.ran) {
            EXPECT_TRUE(m.deleted());
            EXPECT_TRUE(m.empty(kFirst));
            continue;
        }
        EXPECT_EQ(m.field(kEnabled), 0x83);
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.byte(kSeen), 0x51);
        EXPECT_TRUE(m.flag_set(0x10));
        EXPECT_EQ(m.byte(0xCCAB), 0x01);
        EXPECT_EQ(m.wram(1, kFirst, 5), (std::vector<uint8_t>{0x81, 0x6D, 0x01, 0x00, 0x00}));
        EXPECT_EQ(m.wram(1, kSecond, 5), (std::vector<uint8_t>{0x81, 0x6D, 0x02, 0x00, 0x00}));
        EXPECT_EQ(m.byte(kPath), k.item ? next_random(k.seed, 0x47) & 1 : 1);
        if (!k.item) { EXPECT_EQ(m.hram(0xFF94), k.seed); } // no coin tossed
    }
}

// Without two records for a step's leaders the walk ends at once, as a
// wrong room change ends it, with the screen's exits open again: a single
// leader is given up, since alone it would hold the player when it flees.
// Nothing is written through a missing record.
TEST(RouteWalkPair, NoRecordsForTheLeaders) {
    struct Case {
        const char* what;
        bool at_start; // the first frame, else a later step
        uint8_t free_page;
    } cases[] = {
        {"none free at the start", true, 0},
        {"one free at the start", true, 0xD8},
        {"one free at a later step", false, 0xD2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        if (k.at_start) {
            m.ram(0xCC4C, {0x51});
            m.ram(0xCC51, {0x27});
            m.set_field(kId, {0x6D, 0x00});
        } else {
            controller(m, 2, 0x51, 3, 0);
            m.ram(kReleased, {0x00});
            m.ram(0xCC4C, {0x61});
        }
        m.fill_records(k.free_page);
        m.ram(0xC040, std::vector<uint8_t>(0x10, 0x55));
        std::vector<uint8_t> taken = m.wram(1, 0xD000, 0x1000);
        if (k.free_page) taken[(k.free_page << 8 | 0x40) - 0xD000] = 0; // still free after
        uint8_t before = m.hram(0xFFB3);
        m.frame("func_09_678d");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.sounds_since(before), std::vector<uint8_t>{0x27});
        EXPECT_EQ(m.byte(0xCC9E), 0x00);
        EXPECT_EQ(m.byte(0xCCAB), 0x00);
        EXPECT_TRUE(m.flag_set(0x10));
        EXPECT_EQ(m.wram(1, 0xC040, 0x10), std::vector<uint8_t>(0x10, 0x55));
        std::vector<uint8_t> now = m.wram(1, 0xD000, 0x1000);
        for (size_t i = 0x340; i < 0x380; i++) now[i] = taken[i] = 0; // the own record
        EXPECT_EQ(now, taken) << "no leader left";
    }
}

// Before the start the controller heeds neither room changes nor the
// leaders' bits; it starts once a room is in play and the leaders' first
// scripts gave the word.
TEST(RouteWalkPair, WaitsForTheStart) {
    Machine m;
    controller(m, 1, 0x51, 0, 0);
    m.flag(0x11);
    m.ram(kReleased, {0x03});
    m.ram(0xCC4C, {0x61});
    const uint8_t waits[][2] = {{0x01, 0x00}, {0x08, 0x02}, {0x02, 0x02}}; // CD00, CC9E
    for (const auto& w : waits) {
        m.ram(0xCD00, {w[0]});
        m.ram(0xCC9E, {w[1]});
        m.frame("func_09_678d");
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.byte(kReleased), 0x03);
    }
    m.ram(0xCD00, {0x01});
    uint8_t before = m.hram(0xFFB3);
    m.frame("func_09_678d");
    EXPECT_EQ(m.field(kState), 0x02);
    EXPECT_EQ(m.byte(kReleased), 0x00);
    EXPECT_FALSE(m.flag_set(0x11));
    EXPECT_TRUE(m.flag_set(0x10));
    EXPECT_EQ(m.sounds_since(before), (std::vector<uint8_t>{0x0B}));
}

// Both leaders' bits release a room; each right room change makes the next
// pair; at step 6 the controller goes and leaves the lock and flag 0x10.
TEST(RouteWalkPair, FollowsTheRoute) {
    Machine m;
    controller(m, 2, 0x51, 0, 0);
    uint8_t step = 0;
    for (uint8_t room : {0x61, 0x71, 0x70, 0x60, 0x50, 0x60}) {
        SCOPED_TRACE(int(room));
        m.ram(kFirst, std::vector<uint8_t>(0x40, 0));
        m.ram(kSecond, std::vector<uint8_t>(0x40, 0));
        m.ram(kReleased, {0x05}); // bit 1 missing, whatever else is set
        m.frame("func_09_678d");
        EXPECT_EQ(m.field_of(kRecord, kLocal3a), 0x00);
        EXPECT_EQ(m.byte(0xCCAB), 0x01);
        EXPECT_EQ(m.byte(kReleased), 0x05);
        m.ram(kReleased, {uint8_t(room == 0x61 ? 0x07 : 0x03)}); // bits 0 and 1 count alone
        m.frame("func_09_678d");
        EXPECT_EQ(m.field_of(kRecord, kLocal3a), 0x03);
        EXPECT_EQ(m.byte(0xCCAB), 0x00);
        EXPECT_EQ(m.byte(kReleased), 0x00);
        m.ram(0xCC4C, {room});
        uint8_t before = m.hram(0xFFB3);
        m.frame("func_09_678d");
        EXPECT_TRUE(m.sounds_since(before).empty());
        step++;
        EXPECT_EQ(m.wram(1, kFirst, 4), (std::vector<uint8_t>{0x81, 0x6D, 0x01, step}));
        EXPECT_EQ(m.wram(1, kSecond, 4), (std::vector<uint8_t>{0x81, 0x6D, 0x02, step}));
        EXPECT_EQ(m.byte(0xCCAB), 0x01);
        if (step < 6) {
            EXPECT_EQ(m.field(kCounter), step);
            EXPECT_EQ(m.field_of(kRecord, kLocal3a), 0x00);
            EXPECT_EQ(m.byte(kSeen), room);
        } else {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.byte(0xCC9E), 0x00);
            EXPECT_TRUE(m.flag_set(0x10));
        }
    }
}

// A wrong room change ends the walk: the music again, the walk's page byte
// cleared, flag 0x10 kept.
TEST(RouteWalkPair, WrongRoomChanges) {
    struct Case {
        const char* what;
        uint8_t seen, released, step, room;
        bool ends;
    } cases[] = {
        {"one leader released", 0x61, 0, 1, 0x71, true},
        {"back to the start", 0x61, 3, 1, 0x51, true},
        {"back to the start, where a count of 0xFF would look", 0x61, 3, 0xFF, 0x51, true},
        {"off the route", 0x61, 3, 1, 0x62, true},
        {"no change", 0x61, 0, 1, 0x61, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        controller(m, 2, k.seen, k.released, k.step);
        m.ram(kReleased, {0x01});
        m.ram(0xCC4C, {k.room});
        uint8_t before = m.hram(0xFFB3);
        m.frame("func_09_678d");
        EXPECT_TRUE(m.empty(kFirst));
        EXPECT_EQ(m.deleted(), k.ends);
        EXPECT_EQ(m.sounds_since(before), k.ends ? std::vector<uint8_t>{0x27} : std::vector<uint8_t>{});
        EXPECT_EQ(m.byte(0xCC9E), k.ends ? 0x00 : 0x02);
        EXPECT_TRUE(m.flag_set(0x10));
    }
}

// A flight: the text opens, and once the leader that fled is off the screen
// the player goes back to room 0x51 of group 1; the walk may start again.
TEST(RouteWalkPair, FlightSendsThePlayerBack) {
    Machine m;
    controller(m, 2, 0x61, 0, 1);
    m.ram(kReleased, {0xFF});
    m.frame("func_09_678d");
    EXPECT_EQ(m.field(kState), 0x03);
    EXPECT_EQ(m.byte(0xCC02), 0x01);
    EXPECT_EQ(m.byte(0xCBA0), 0x01);
    EXPECT_EQ(m.byte(0xCBA2), 0x04);
    EXPECT_EQ(m.byte(0xCBA4), 0x28 + 4);
    m.frame("func_09_678d");
    EXPECT_FALSE(m.deleted());
    m.ram(kReleased, {0x00});
    m.frame("func_09_678d");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{0x81, 0x51, 0x00, 0x28, 0x03}));
    EXPECT_TRUE(m.flag_set(0x11));
    EXPECT_FALSE(m.flag_set(0x10));
    EXPECT_EQ(m.byte(0xCCAB), 0x00);
    EXPECT_EQ(m.byte(0xCC9E), 0x02);
}

void leader(Machine& m, uint8_t sub, uint8_t state, uint8_t step = 0) {
    m.set_field(kEnabled, {0x81, 0x6D, sub, step, state});
    m.set_field(kY, {0x48, 0x00, 0x50});
    m.set_field(kSpeed, {0x28});
    m.ram(uint16_t(kRecord + kAnimCounter), {0x50});
    m.put_script(0x7F00, {0xFC, 0xFC, 0xFC, 0xFC, 0x00});
    m.ram(uint16_t(kRecord + 0x18), {0x00, 0x7F});
    m.ram(0xD00B, {0x48, 0x00, 0x50}); // the player where the leader stands
}

// Each leader's script by its sub_id and step, run twice in the first frame.
TEST(RouteWalkPair, LeaderScripts) {
    const uint16_t scripts[2][7] = {{0x67A1, 0x67FD, 0x6851, 0x689A, 0x68DC, 0x6926, 0x696E},
                                    {0x6990, 0x69AF, 0x69BE, 0x69CD, 0x69DC, 0x69EB, 0x69FA}};
    for (uint8_t sub = 1; sub <= 2; sub++) {
        for (uint8_t step = 0; step < 7; step++) {
            SCOPED_TRACE(sub * 16 + step);
            Machine m;
            leader(m, sub, 0, step);
            m.set_field(kSpeed, {0x00});
            m.put_script(scripts[sub - 1][step], {0xF0, 0x81, 0x07, 0xF0, 0x00});
            m.watch("func_15e9");
            m.frame("func_09_678d");
            EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
            EXPECT_EQ(m.field(kState), 0x01);
            EXPECT_EQ(m.field(kSpeed), 0x28);
            EXPECT_EQ(m.field(Field(0x1C)), 3 - sub);
            EXPECT_EQ(m.field(Field(0x1A)), 0xC2);
            EXPECT_EQ(m.field(kSubState), 0x07);
            EXPECT_EQ(m.field(Field(0x18)) | m.field(Field(0x19)) << 8, scripts[sub - 1][step] + 3);
        }
    }
}

// What makes a walking leader flee, and the flight away from the player.
TEST(RouteWalkPair, LeaderFlees) {
    struct Case {
        const char* what;
        uint8_t busy, mark, released;
        bool flees;
    } cases[] = {
        {"item in use", 0x01, 0x00, 0x00, true},
        {"item in use, bit 2", 0x04, 0x00, 0x00, true},
        {"probe's touch", 0x00, 0x01, 0x00, true},
        {"probe's touch, bit 2", 0x00, 0x04, 0x00, true},
        {"the other fled", 0x00, 0x00, 0xFF, true},
        {"bits of a release", 0x00, 0x00, 0x03, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        leader(m, 1, 1);
        m.ram(0xD00B, {0x68, 0x00, 0x50}); // below the leader
        m.set_field(Field(kAngle), {0x05});
        m.ram(0xCCA7, {k.busy});
        m.set_field(Field(kLocal3b), {k.mark});
        m.ram(kReleased, {k.released});
        m.frame("func_09_678d");
        if (!k.flees) {
            EXPECT_EQ(m.field(Field(kAnimCounter)), 0x4E); // two ticks a frame
            EXPECT_EQ(m.field(Field(kAngle)), 0x05);
            EXPECT_EQ(m.field(kState), 0x01);
            EXPECT_EQ(m.byte(kReleased), k.released);
            continue;
        }
        EXPECT_EQ(m.field(kState), 0x02);
        EXPECT_EQ(m.byte(kReleased), 0xFF);
        EXPECT_EQ(m.byte(0xCCA4), 0x01);
        EXPECT_EQ(m.field(kSpeed), 0x64);
        EXPECT_EQ(m.field(Field(kAngle)), 0x00);
    }
}

// The flight points away from the player, with the walk of its nearest
// direction started and no step yet in that frame.
TEST(RouteWalkPair, FleesAwayFromThePlayer) {
    struct Case {
        uint8_t py, px, angle, direction;
    } cases[] = {
        {0x68, 0x50, 0x00, 0}, // straight below: up
        {0x54, 0x70, 0x19, 3}, // below right, angle 9: 0x19, left
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.angle));
        Machine m;
        leader(m, 1, 1);
        m.ram(0xD00B, {k.py, 0x00, k.px});
        m.ram(0xCCA7, {0x01});
        m.watch("func_25cb");
        m.frame("func_09_678d");
        EXPECT_EQ(m.field(Field(kAngle)), k.angle);
        EXPECT_EQ(m.field(kY), 0x48);
        EXPECT_EQ(m.field(kX), 0x50);
        ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, k.direction);
    }
}

// A walking leader goes when its script ends.
TEST(RouteWalkPair, LeaderGoesAtItsScriptEnd) {
    Machine m;
    leader(m, 1, 1);
    m.put_script(0x7F00, {0xF0, 0x00});
    m.frame("func_09_678d");
    EXPECT_FALSE(m.deleted());
    m.frame("func_09_678d");
    EXPECT_TRUE(m.deleted());
}

// Fleeing leaders hop on the spot while the text is open, then run off; the
// first one off the screen clears the leaders' byte and goes.
TEST(RouteWalkPair, FlightOffTheScreen) {
    Machine m;
    leader(m, 2, 2);
    m.set_field(Field(kAngle), {0x00});
    m.set_field(kSpeed, {0x64});
    m.ram(kReleased, {0xFF});
    m.ram(0xCBA0, {0x01});
    m.frame("func_09_678d");
    EXPECT_EQ(m.field(kY), 0x48);
    EXPECT_EQ(m.field(Field(kAnimCounter)), 0x4E); // two ticks a frame
    EXPECT_EQ(m.wram(1, kRecord + 0x14, 2), (std::vector<uint8_t>{0x00, 0xFE})); // the hop off the ground
    m.ram(0xCBA0, {0x00});
    int frames = 0;
    while (!m.deleted() && frames < 100) {
        m.frame("func_09_678d");
        frames++;
    }
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(kReleased), 0x00);
    EXPECT_EQ(frames, 32); // 2.5 pixels a frame from y 0x48 past y 0xF8
}

// The hop: 12 frames from landing to landing, 6.375 pixels high.
TEST(RouteWalkPair, Hop) {
    Machine m;
    leader(m, 1, 1);
    std::vector<int> landings;
    int lowest = 0;
    for (int frame = 0; frame < 30; frame++) {
        m.frame("func_09_678d");
        int height = int16_t(m.field(kZ) << 8 | m.field(Field(0x0E)));
        lowest = std::min(lowest, height);
        if (height == 0) landings.push_back(frame);
    }
    ASSERT_EQ(landings.size(), 3u);
    EXPECT_EQ(landings[1] - landings[0], 12);
    EXPECT_EQ(landings[2] - landings[1], 12);
    EXPECT_EQ(lowest, -1632);
}

// Paths in T-cycles, from the entry to its return: the walk and its leaders
// run inside the frame, so the length of each path decides where the
// interrupts after it land.
TEST(RouteWalkPair, PathsTakeTheGameCycles) {
    struct Case {
        const char* what;
        std::function<void(Machine&)> setup;
        uint32_t cycles;
    } cases[] = {
        // Its two records taken: 1508 each to free the lists' pairs that
        // name their blocks.
        {"the first frame, without item 0x17",
         [](Machine& m) {
             m.ram(0xCC4C, {0x51});
             m.set_field(kId, {0x6D, 0x00});
         },
         2272 + 2 * 1508},
        {"a leader's first frame",
         [](Machine& m) {
             leader(m, 1, 0, 0);
             m.put_script(0x67A1, {0xF0, 0x81, 0x07, 0xF0, 0x00});
         },
         3616},
        {"a leader flees after the other",
         [](Machine& m) {
             leader(m, 1, 1);
             m.ram(kReleased, {0xFF});
         },
         1676},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        k.setup(m);
        gbx::Result r = m.frame("func_09_678d");
        EXPECT_EQ(r.cycles, k.cycles);
    }
    // The last frame of a flight, off the screen.
    Machine m;
    leader(m, 2, 2);
    m.set_field(Field(kAngle), {0x00});
    m.set_field(kSpeed, {0x64});
    m.ram(kReleased, {0xFF});
    uint32_t last = 0;
    for (int frames = 0; !m.deleted() && frames < 100; frames++) last = m.frame("func_09_678d").cycles;
    EXPECT_EQ(last, 3236u);
}

} // namespace
