// Id 0xE2, the watchers: the first frame of the drawn variants, the eight
// directions from the angle, the turning picture and the one-pixel shift,
// both spawners' tile scans, the exit choice, and the hint watcher's timer,
// wander and settling on any main direction but the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/game_fixture.h"
#include "tests/game/fixture/game_rng.h"
#include "bank15_image.h"

namespace {

using Bytes = std::vector<uint8_t>;
using gbx::Rng;

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kFrameTick = 0xCC00, kExitStep = 0xCC53, kExitDirection = 0xCCBF;
constexpr uint16_t kTransition = 0xCD00, kTileMap = 0xCF00;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kSubState = 0x05, kCounter = 0x06,
    kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C, kX = 0x0D, kDrawFlags = 0x1A, kAnimParam = 0x21,
};

// The low nibbles of y and x for each direction, up first and clockwise.
constexpr uint8_t kNibbles[8][2] = {{5, 8}, {5, 9}, {6, 9}, {7, 9}, {7, 8}, {7, 7}, {6, 7}, {5, 7}};

class Watchers : public gbx::Machine {
public:
    Watchers() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(0, kTileMap, Bytes(0xC0, 0));
        write(0xFFAC, {0x40});
        ram(0xCC48, {0xD0});            // controlled_object_page
        ram(kTransition, {0x01});
        ram(0xD000, {0x01, 0x00, 0x00, 0x00, 0x01});
        character(0x80, 0x80);
        // Graphics of id 0xE2: default animation 4; animation k one still
        // picture whose anim_param is 0x10 + k.
        put_rom(0x3F, 0x6424 + 3 * 0xE2, {0x00, 0x00, 0x04});
        const uint16_t base = 0x7C40;
        put_rom(0x14, 0x5325 + 2 * 0xE2, {uint8_t(base), uint8_t(base >> 8)});
        put_rom(0x14, 0x54F5 + 2 * 0xE2, {0x00, 0x70});
        for (uint16_t k = 0; k < 8; k++) {
            const uint16_t at = uint16_t(base + 16 + 5 * k);
            put_rom(0x14, uint16_t(base + 2 * k), {uint8_t(at), uint8_t(at >> 8)});
            put_rom(0x14, at, {0x7F, uint8_t(2 * k), uint8_t(0x10 + k), 0xFF, 0xFC});
        }
        watch("func_15e9");
        watch("func_25cb");
        watch("func_041a");
    }

    void ram(uint16_t address, const Bytes& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint8_t field(Field f, uint8_t page = kPage) const { return byte(uint16_t(page << 8 | (0x40 + f))); }
    void set_field(Field f, const Bytes& bytes, uint8_t page = kPage) {
        ram(uint16_t(page << 8 | (0x40 + f)), bytes);
    }
    Bytes record(uint8_t page) const { return wram(1, uint16_t(page << 8 | 0x40), 0x40); }
    bool deleted(uint8_t page = kPage) const { return record(page) == Bytes(0x40, 0); }
    void character(uint8_t y, uint8_t x) { ram(0xD00B, {y, 0x00, x}); }
    // A watcher of `sub_id` in `state` at y, x.
    void watcher(uint8_t sub_id, uint8_t state, uint8_t y, uint8_t x, uint8_t page = kPage) {
        set_field(kEnabled, {0x01, 0xE2, sub_id, 0x00, state}, page);
        set_field(kY, {y, 0x00, x}, page);
    }
    void rng(uint16_t s) { write(0xFF94, {uint8_t(s), uint8_t(s >> 8)}); }
    uint16_t rng() const { return uint16_t(read(0xFF94) | read(0xFF95) << 8); }
    void tile(uint8_t cell, uint8_t value) { put_wram(0, uint16_t(kTileMap + cell), {value}); }

    // One frame of the record on `page`, as the class-40 loop enters it, with
    // another bank mapped before.
    void frame(uint8_t page = kPage, bool tick = true) {
        sp(kStack);
        map_game_bank(0x01);
        write(0xFFAD, {page});
        regs(0x00, 0x00, 0x00, page, 0x00, 0x00, 0x00);
        gbx::Result r = call(0x3B36);
        ASSERT_TRUE(r.ok) << r.failure;
        if (tick) ram(kFrameTick, {uint8_t(byte(kFrameTick) + 1)});
    }
    // A routine of bank 0x15 with D = the watcher's page; A on return.
    uint8_t run(const std::string& entry) {
        sp(kStack);
        map_game_bank(0x15);
        write(0xFFAD, {kPage});
        regs(0x00, 0x00, 0x00, kPage, 0x41, 0x00, 0x00);
        gbx::Result r = call(address(entry));
        EXPECT_TRUE(r.ok) << r.failure;
        return translated()->a;
    }
};

uint8_t direction_of(uint8_t angle) {
    if (angle % 8 == 0 || angle % 8 == 1 || angle % 8 == 7) return uint8_t((angle >> 2) & 7);
    return uint8_t((((angle & 0xFC) | 4) >> 2) & 7);
}

// Around a circle, so that every angle of the angle routine is met: the
// main directions take two angles each (0-1, 8-9, ...), the diagonals six.
TEST(WatcherObjects, DirectionFromEveryAngle) {
    Watchers m;
    m.watcher(0, 1, 0x68, 0x68);
    std::set<int> angles;
    for (int i = 0; i < 256; i++) {
        const double t = 2 * M_PI * i / 256;
        m.character(uint8_t(0x68 - std::lround(0x40 * std::cos(t))), uint8_t(0x68 + std::lround(0x40 * std::sin(t))));
        const uint8_t angle = m.run("func_1e5a");
        SCOPED_TRACE(testing::Message() << "angle " << int(angle));
        angles.insert(angle);
        EXPECT_EQ(m.run("func_15_4cb9"), direction_of(angle));
    }
    EXPECT_EQ(angles.size(), 32u);
    // the borders, by the table
    const int expected[][2] = {{0, 0}, {1, 0}, {2, 1}, {7, 1}, {8, 2}, {9, 2}, {10, 3}, {15, 3},
                               {16, 4}, {17, 4}, {18, 5}, {23, 5}, {24, 6}, {25, 6}, {26, 7}, {31, 7}};
    for (const auto& k : expected) EXPECT_EQ(direction_of(uint8_t(k[0])), k[1]) << k[0];
}

// A sub_id past the five variants runs nothing, frame after frame: no
// graphics, no record, no draw.
TEST(WatcherObjects, SubIdPastTheVariants) {
    for (uint8_t sub_id : {uint8_t(5), uint8_t(0x40), uint8_t(0x85), uint8_t(0xFF)}) {
        SCOPED_TRACE(int(sub_id));
        Watchers m;
        m.watcher(sub_id, 0, 0x46, 0x58);
        const Bytes pages = m.wram(1, 0xD000, 0x1000);
        m.frame(kPage, false);
        m.frame(kPage, false);
        EXPECT_EQ(m.wram(1, 0xD000, 0x1000), pages);
        EXPECT_TRUE(m.calls_of("func_15e9").empty());
        EXPECT_TRUE(m.calls_of("func_25cb").empty());
    }
}

// State 0 of the drawn variants: set up, drawn at priority 3, whatever the
// screen is doing; the default animation started by the graphics set-up.
TEST(WatcherObjects, FirstFrame) {
    for (uint8_t sub_id : {0, 2, 4, 0x84}) { // 0x84 read as 4, as the RST reads it
        for (uint8_t transition : {0x00, 0x01}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " transition " << int(transition));
            Watchers m;
            m.ram(kTransition, {transition});
            m.watcher(sub_id, 0, 0x46, 0x58);
            m.character(0x20, 0x58);
            m.frame();
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kDrawFlags), 0x83);
            EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
            ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
            EXPECT_EQ(m.calls_of("func_25cb")[0].a, 4);
            EXPECT_EQ(m.field(kAnimParam), 0x14);
            EXPECT_EQ(m.field(kY), 0x46) << "no shift in the first frame";
            EXPECT_EQ(m.field(kX), 0x58);
            EXPECT_EQ(m.field(kSubState), 0);
        }
    }
}

// The eight compass points around the watcher's cell centre (0x48, 0x58).
struct Point {
    int8_t dy, dx;
};
constexpr Point kCompass[8] = {{-0x30, 0}, {-0x30, 0x30}, {0, 0x30}, {0x30, 0x30},
                               {0x30, 0}, {0x30, -0x30}, {0, -0x30}, {-0x30, -0x30}};

// The turning watcher starts the picture of the direction in every frame of
// ordinary play; while bit 0 of the screen state is clear it keeps it.
TEST(WatcherObjects, TurningWatcher) {
    for (uint8_t transition : {0x00, 0x01, 0x02, 0x03}) {
        for (uint8_t k = 0; k < 8; k++) {
            SCOPED_TRACE(testing::Message() << "transition " << int(transition) << " direction " << int(k));
            Watchers m;
            m.ram(kTransition, {transition});
            m.watcher(0, 1, 0x48, 0x58);
            m.set_field(kAnimParam, {0xAA});
            m.character(uint8_t(0x48 + kCompass[k].dy), uint8_t(0x58 + kCompass[k].dx));
            m.frame();
            const bool acts = transition & 1;
            ASSERT_EQ(m.calls_of("func_25cb").size(), acts ? 1u : 0u);
            EXPECT_EQ(m.field(kAnimParam), acts ? 0x10 + k : 0xAA);
            if (acts) {
                EXPECT_EQ(m.calls_of("func_25cb")[0].a, k);
            }
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kY), 0x48);
            EXPECT_EQ(m.field(kX), 0x58);
            EXPECT_TRUE(m.calls_of("func_15e9").empty());
        }
    }
}

// The shifting watcher snaps to its cell centre and stands one pixel off it
// towards the character; the cell never changes. Frozen while bit 0 of the
// screen state is clear.
TEST(WatcherObjects, ShiftingWatcher) {
    for (uint8_t transition : {0x00, 0x01, 0x02}) {
        for (uint8_t k = 0; k < 8; k++) {
            SCOPED_TRACE(testing::Message() << "transition " << int(transition) << " direction " << int(k));
            Watchers m;
            m.ram(kTransition, {transition});
            m.watcher(2, 1, 0x4D, 0x52);
            m.set_field(kYFraction, {0x80, 0x4D, 0x40, 0x52});
            m.character(uint8_t(0x48 + kCompass[k].dy), uint8_t(0x58 + kCompass[k].dx));
            m.frame();
            if (transition & 1) {
                EXPECT_EQ(m.field(kY), 0x40 | kNibbles[k][0]);
                EXPECT_EQ(m.field(kX), 0x50 | kNibbles[k][1]);
                EXPECT_EQ(m.field(kYFraction), 0);
                EXPECT_EQ(m.field(kXFraction), 0);
            } else {
                EXPECT_EQ(m.wram(1, 0xD34A, 4), (Bytes{0x80, 0x4D, 0x40, 0x52}));
            }
            EXPECT_TRUE(m.calls_of("func_25cb").empty());
            EXPECT_EQ(m.field(kState), 1);
        }
    }
}

// A watcher record as a spawner makes it on `cell`.
Bytes spawned(uint8_t sub_id, uint8_t cell) {
    Bytes r(0x40, 0);
    r[kEnabled] = 0x01;
    r[kId] = 0xE2;
    r[kSubId] = sub_id;
    r[kY] = uint8_t((cell & 0xF0) | 6);
    r[kX] = uint8_t((cell << 4) | 8);
    return r;
}

// Both spawners put a watcher on every cell of tile 0xEE from 0xAE down to
// 0x01, each in the first free record, and delete themselves in that frame.
// The exit spawner also chooses the exit.
TEST(WatcherObjects, SpawnersScanTheRoom) {
    struct Case {
        const char* what;
        uint8_t sub_id, given;
        std::vector<uint8_t> cells;   // of tile 0xEE
        std::vector<uint8_t> taken;   // class-40 pages in use besides the spawner's
        std::vector<std::pair<uint8_t, uint8_t>> made; // page, cell
    } cases[] = {
        {"no tile 0xEE", 1, 2, {}, {}, {}},
        {"cells 0x00 and 0xAF are never looked at", 1, 2, {0x00, 0x01, 0x45, 0xAE, 0xAF, 0xB0}, {},
         {{0xD3, 0xAE}, {0xD4, 0x45}, {0xD5, 0x01}}},
        {"full records: the cell goes without, the scan goes on", 1, 2, {0x12, 0x34, 0x56, 0x78},
         {0xD3, 0xD4, 0xD6, 0xD7, 0xD8, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF}, {{0xD5, 0x78}, {0xD9, 0x56}}},
        {"hint watchers", 3, 4, {0x21, 0x9C}, {0xD4}, {{0xD3, 0x9C}, {0xD5, 0x21}}},
        {"no tile 0xEE, the exit still chosen", 3, 4, {}, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Watchers m;
        m.ram(kTransition, {0x01});
        m.ram(kExitStep, {0x06});
        m.ram(kExitDirection, {0x77});
        m.watcher(k.sub_id, 0, 0x00, 0x00, 0xD2);
        for (uint8_t c : k.cells) m.tile(c, 0xEE);
        m.tile(0x50, 0xED);
        m.tile(0x51, 0xEF);
        for (uint8_t p : k.taken) m.ram(uint16_t(p << 8 | 0x40), {0x01, 0x33});
        // where a spawn into no record would write, through echo RAM
        const Bytes low(0x10, 0x5A);
        m.put_wram(0, 0xC040, low);
        m.frame(0xD2);
        EXPECT_EQ(m.wram(0, 0xC040, 0x10), low);
        EXPECT_TRUE(m.deleted(0xD2));
        std::set<uint8_t> pages;
        for (const auto& [page, cell] : k.made) {
            pages.insert(page);
            EXPECT_EQ(m.record(page), spawned(k.given, cell)) << "page " << int(page);
        }
        for (uint8_t p = 0xD3; p <= 0xDF; p++) {
            if (pages.count(p)) continue;
            const bool taken = std::find(k.taken.begin(), k.taken.end(), p) != k.taken.end();
            EXPECT_EQ(m.field(kId, p), taken ? 0x33 : 0x00) << "page " << int(p);
        }
        EXPECT_EQ(m.byte(kExitDirection), k.sub_id == 3 ? 0x00 : 0x77);
    }
}

// The first spawner acts in any screen state; the exit spawner waits for
// ordinary play.
TEST(WatcherObjects, SpawnersAndTheScreenState) {
    for (uint8_t sub_id : {1, 3}) {
        SCOPED_TRACE(int(sub_id));
        Watchers m;
        m.ram(kTransition, {0x02});
        m.ram(kExitStep, {0x06});
        m.ram(kExitDirection, {0x77});
        m.tile(0x33, 0xEE);
        m.watcher(sub_id, 0, 0x10, 0x20, 0xD2);
        m.frame(0xD2);
        if (sub_id == 1) {
            EXPECT_TRUE(m.deleted(0xD2));
            EXPECT_EQ(m.record(0xD3), spawned(2, 0x33));
        } else {
            EXPECT_EQ(m.field(kId, 0xD2), 0xE2);
            EXPECT_EQ(m.field(kState, 0xD2), 0);
            EXPECT_TRUE(m.deleted(0xD3));
            EXPECT_EQ(m.byte(kExitDirection), 0x77);
        }
    }
}

// The exit: up from step 6 on, without a draw; below it a draw of up,
// right or left, drawn again while it comes out as down.
TEST(WatcherObjects, ExitChoice) {
    const uint16_t down_then_right = Rng::find([](Rng& r) { return (r.next() & 3) == 2 && (r.next() & 3) == 1; });
    const uint16_t down_twice_then_left =
        Rng::find([](Rng& r) { return (r.next() & 3) == 2 && (r.next() & 3) == 2 && (r.next() & 3) == 3; });
    struct Case {
        uint8_t step;
        uint16_t seed;
        uint8_t direction;
        size_t draws;
    } cases[] = {
        {0x06, 0x1234, 0, 0}, {0x07, 0x1234, 0, 0}, {0xFF, 0x1234, 0, 0},
        {0x00, Rng::find([](Rng& r) { return (r.next() & 3) == 0; }, 0x100), 0, 1},
        {0x05, Rng::find([](Rng& r) { return (r.next() & 3) == 1; }, 0x100), 1, 1},
        {0x02, Rng::find([](Rng& r) { return (r.next() & 3) == 3; }, 0x100), 3, 1},
        {0x05, down_then_right, 1, 2},
        {0x00, down_twice_then_left, 3, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "step " << int(k.step) << " seed " << k.seed);
        Watchers m;
        m.ram(kExitStep, {k.step});
        m.rng(k.seed);
        m.watcher(3, 0, 0x00, 0x00, 0xD2);
        m.frame(0xD2);
        EXPECT_EQ(m.byte(kExitDirection), k.direction);
        EXPECT_EQ(m.calls_of("func_041a").size(), k.draws);
        Rng r{k.seed};
        for (size_t i = 0; i < k.draws; i++) r.next();
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_TRUE(m.deleted(0xD2));
    }
}

// A spawned watcher holds its place in its first frame and shifts from the
// second on, within its cell.
TEST(WatcherObjects, SpawnedWatcherShiftsAfterItsFirstFrame) {
    Watchers m;
    m.tile(0x45, 0xEE);
    m.watcher(1, 0, 0x00, 0x00, 0xD2);
    m.frame(0xD2);
    ASSERT_EQ(m.record(0xD3), spawned(2, 0x45));
    m.character(0x48, 0x10);   // to the left
    m.frame(0xD3);
    EXPECT_EQ(m.field(kState, 0xD3), 1);
    EXPECT_EQ(m.field(kY, 0xD3), 0x46);
    EXPECT_EQ(m.field(kX, 0xD3), 0x58);
    m.frame(0xD3);
    EXPECT_EQ(m.field(kY, 0xD3), 0x46);
    EXPECT_EQ(m.field(kX, 0xD3), 0x57);
}

// The hint watcher's state 1: the timer started, a random neighbour pixel
// on every fourth frame, nothing on the others.
TEST(WatcherObjects, HintWatcherWanders) {
    Watchers m;
    m.watcher(4, 1, 0x46, 0x58);
    m.rng(0x4321);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 0x3C);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kY), 0x46);
    EXPECT_EQ(m.field(kX), 0x58);
    EXPECT_TRUE(m.calls_of("func_041a").empty());

    // From a pixel off the rest point: every frame_tick, then every draw
    // on a fourth frame.
    struct Case {
        uint8_t tick, draw;
    };
    std::vector<Case> cases;
    for (uint8_t tick = 1; tick < 8; tick++) cases.push_back({tick, 0});
    for (uint8_t k = 0; k < 8; k++) cases.push_back({uint8_t(4 * (k & 1)), k});
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "tick " << int(k.tick) << " draw " << int(k.draw));
        Watchers w;
        w.watcher(4, 1, 0x47, 0x59);
        w.set_field(kSubState, {0x3C, 0x05});
        w.ram(kFrameTick, {uint8_t(0x40 + k.tick)});
        const uint16_t seed = Rng::find([&](Rng& r) { return (r.next() & 7) == k.draw; }, 0x100);
        w.rng(seed);
        w.frame(kPage, false);
        EXPECT_EQ(w.field(kCounter), 4);
        EXPECT_EQ(w.field(kState), 1);
        if (k.tick % 4 == 0) {
            Rng r{seed};
            r.next();
            EXPECT_EQ(w.field(kY), 0x40 | kNibbles[k.draw][0]);
            EXPECT_EQ(w.field(kX), 0x50 | kNibbles[k.draw][1]);
            EXPECT_EQ(w.rng(), r.s);
        } else {
            EXPECT_EQ(w.field(kY), 0x47);
            EXPECT_EQ(w.field(kX), 0x59);
            EXPECT_EQ(w.rng(), seed);
        }
        EXPECT_EQ(w.byte(kFrameTick), 0x40 + k.tick);
    }
}

// The last timer frame: state 2, frame_tick stepped past the exit, the
// offset of the main direction twice its low bits.
TEST(WatcherObjects, HintWatcherSettles) {
    for (uint8_t exit = 0; exit < 6; exit++) {
        for (uint8_t tick = 0; tick < 4; tick++) {
            SCOPED_TRACE(testing::Message() << "exit " << int(exit) << " tick " << int(tick));
            Watchers m;
            m.ram(kExitDirection, {exit});
            m.ram(kFrameTick, {uint8_t(0xFC + tick)});
            m.watcher(4, 1, 0x37, 0x79);   // jittered down-right
            m.set_field(kSubState, {0x3C, 0x01});
            m.frame(kPage, false);
            uint8_t t = uint8_t(0xFC + tick);
            do t++; while ((t & 3) == exit);
            const uint8_t k = uint8_t(2 * (t & 3));
            EXPECT_EQ(m.field(kState), 2);
            EXPECT_EQ(m.field(kCounter), 0);
            EXPECT_EQ(m.byte(kFrameTick), t);
            EXPECT_EQ(m.field(kY), 0x30 | kNibbles[k][0]);
            EXPECT_EQ(m.field(kX), 0x70 | kNibbles[k][1]);
            if (exit < 4) {
                EXPECT_NE(k / 2, exit);
            }
            EXPECT_TRUE(m.calls_of("func_041a").empty());
        }
    }
}

// Two that settle in one frame take successive frame_tick values; a
// settled one only keeps its draw flags.
TEST(WatcherObjects, SettledWatchers) {
    Watchers m;
    m.ram(kExitDirection, {1});
    m.ram(kFrameTick, {0x20});
    for (uint8_t p : {0xD3, 0xD4}) {
        m.watcher(4, 1, 0x46, 0x58, p);
        m.set_field(kSubState, {0x3C, 0x01}, p);
    }
    m.frame(0xD3, false);
    m.frame(0xD4, false);
    EXPECT_EQ(m.byte(kFrameTick), 0x23);
    EXPECT_EQ(m.field(kY, 0xD3), 0x47);   // tick 0x22: down
    EXPECT_EQ(m.field(kX, 0xD3), 0x58);
    EXPECT_EQ(m.field(kY, 0xD4), 0x46);   // tick 0x23: left
    EXPECT_EQ(m.field(kX, 0xD4), 0x57);

    const Bytes before = m.record(0xD3);
    m.set_field(kDrawFlags, {0x00});
    m.character(0x10, 0x10);
    m.frame(0xD3);
    Bytes after = m.record(0xD3);
    EXPECT_EQ(after[kDrawFlags], 0x83);
    after[kDrawFlags] = before[kDrawFlags];
    EXPECT_EQ(after, before);
}

// From its set-up: 60 timer frames of jitter inside the cell, then settled.
TEST(WatcherObjects, HintWatcherLife) {
    Watchers m;
    m.ram(kExitDirection, {0});
    m.ram(kFrameTick, {0x00});
    m.rng(0x2468);
    m.watcher(4, 0, 0x46, 0x58);
    m.frame();   // set-up
    m.frame();   // the timer starts
    ASSERT_EQ(m.field(kCounter), 0x3C);
    std::set<std::pair<int, int>> seen;
    for (int i = 1; i <= 0x3C; i++) {
        SCOPED_TRACE(i);
        m.frame();
        EXPECT_EQ(m.field(kState), i < 0x3C ? 1 : 2);
        EXPECT_EQ(m.field(kY) & 0xF0, 0x40);
        EXPECT_EQ(m.field(kX) & 0xF0, 0x50);
        seen.insert({m.field(kY) & 0x0F, m.field(kX) & 0x0F});
    }
    for (const auto& [y, x] : seen) {
        bool in_table = false;
        for (const auto& n : kNibbles) in_table |= n[0] == y && n[1] == x;
        EXPECT_TRUE(in_table || (y == 6 && x == 8)) << y << "," << x;
    }
    EXPECT_GT(seen.size(), 2u);
    EXPECT_NE(m.field(kY) & 0x0F, 5) << "never up, the exit";
}

} // namespace
