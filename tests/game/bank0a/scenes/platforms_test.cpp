// The platforms of ids 0xA1-0xA3: standing on them, being pushed out of
// them or crushed against a wall, the legs of a path and the pushes of the
// conveyor, and the vanishing platform's cycle.
#include "bank0a_scenes.h"

#include <map>

namespace {

using namespace b0s;

constexpr uint8_t kPy = 0x50, kPx = 0x50;

// The path program's start and its next command.
void watch_path(Machine& m) {
    m.watch("func_0d_798f");
    m.watch("path_next_command");
}

// A path platform set up at (0x50, 0x50), 30 by 18, on a wait that does not
// end, and the character in its ordinary state at (y, x), 12 by 16.
void scene(Machine& m, uint8_t cy, uint8_t cx, uint8_t id = 0xA1) {
    watch_path(m);
    m.record(id, 0);
    // Where the path's start leaves the next command: sub_id 0's legs.
    const uint16_t legs = m.address(id == 0xA1 ? "path_table_a1.r00_legs" : "path_table_a2.r00_legs");
    m.set_field(kLocal30, {uint8_t(legs), uint8_t(legs >> 8)});
    m.set_field(kState, {0x0C, 0x00, 0x80});
    m.set_field(kYFraction, {0x80, kPy, 0x40, kPx});
    m.set_field(kSpeed, {0x14});
    m.set_field(kRadiusY, {0x09, 0x0F});
    m.set_character(kState, {0x01});
    m.set_character(kYFraction, {0x11, cy, 0x22, cx});
    m.set_character(kRadiusY, {0x06, 0x08});
}

uint16_t yy(const Machine& m) { return uint16_t(m.field(kY) << 8 | m.field(kYFraction)); }
uint16_t xx(const Machine& m) { return uint16_t(m.field(kX) << 8 | m.field(kXFraction)); }
uint16_t cyy(const Machine& m) { return uint16_t(m.character(kY) << 8 | m.character(kYFraction)); }
uint16_t cxx(const Machine& m) { return uint16_t(m.character(kX) << 8 | m.character(kXFraction)); }

// The 8.8 move of pushes along the four axes (angle 0 up, 8 right, 16
// down, 24 left) at speed 0x14 a half pixel, 0x28 a pixel: (dy, dx).
std::pair<int, int> pushed(const std::vector<std::pair<uint8_t, uint8_t>>& pushes) {
    int dy = 0, dx = 0;
    for (auto [angle, speed] : pushes) {
        int d = speed == 0x28 ? 0x100 : 0x80;
        if (angle == 0x00) dy -= d;
        if (angle == 0x08) dx += d;
        if (angle == 0x10) dy += d;
        if (angle == 0x18) dx -= d;
    }
    return {dy, dx};
}

TEST(PlatformContact, StandingOnTheTopFace) {
    struct Case { const char* name; uint8_t cy, cx, airborne, stood; bool z, stands; uint8_t py = kPy, ry = 0x09; };
    const std::vector<Case> cases = {
        {"well above the edge", 0x44, 0x50, 0, 0, true, true},
        {"at the top of the overlap", 0x41, 0x50, 0, 0, true, true},
        {"clear of the box", 0x40, 0x50, 0, 0, true, false},
        {"only 2 above the edge", 0x45, 0x50, 0, 0, true, false},
        {"stepping off", 0x45, 0x50, 0, 1, false, false},
        {"still standing", 0x44, 0x50, 0, 1, true, true},
        {"5 beyond the side", 0x44, 0x64, 0, 0, true, true},
        {"5 beyond the side in the air", 0x44, 0x64, 1, 0, true, false},
        {"5 beyond the side in the air, bit 7", 0x44, 0x64, 0x80, 0, true, false},
        {"4 beyond the side in the air", 0x44, 0x3D, 1, 0, true, true},
        {"6 beyond the left side", 0x44, 0x3B, 0, 0, true, false},
        // 2 above the top edge is then an even row, so that a test of it
        // against the flags stands out
        {"still standing, an even half height", 0x43, 0x50, 0, 1, true, true, kPy, 0x0A},
        {"5 beyond the side in the air, an even row", 0x45, 0x64, 1, 0, true, false, 0x51},
        {"on a platform above the top row", 0xF9, 0x50, 0, 0, true, true, 0x05},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Machine m;
        scene(m, k.cy, k.cx);
        m.set_field(kY, {k.py});
        m.set_field(kRadiusY, {k.ry});
        m.ram(kAirborne, {k.airborne});
        m.set_field(kLocal34, {k.stood});
        m.run("func_0a_6358");
        EXPECT_EQ(m.z(), k.z);
        EXPECT_EQ(m.field(kLocal34), k.stands ? 1 : 0);
        EXPECT_EQ(m.byte(kAttachedPage), k.stands ? kPage : 0xFF);
        bool synced = k.stands && !k.stood;
        EXPECT_EQ(m.character(kYFraction), synced ? 0x80 : 0x11) << "fractions only on the first frame";
        EXPECT_EQ(m.character(kXFraction), synced ? 0x40 : 0x22);
        EXPECT_EQ(m.character(kY), k.cy);
    }
}

TEST(PlatformContact, PushedOutOrCrushed) {
    using Points = std::vector<std::pair<uint8_t, uint8_t>>;
    using Pushes = std::vector<std::pair<uint8_t, uint8_t>>;
    struct Case {
        const char* name;
        uint8_t cy, cx;
        Points solid;
        bool standing;
        uint8_t state, angle, ey, ex;
        Pushes pushes;
        int request_args; // -1: no crush request
        uint8_t px = kPx;
    };
    const std::vector<Case> cases = {
        {"above, open: onto the top", 0x47, 0x50, {}, false, 1, 0, 0x41, 0x50, {}, -1},
        {"below, open: under the bottom", 0x59, 0x50, {}, false, 1, 0, 0x5F, 0x50, {}, -1},
        {"on it, right point solid", 0x46, 0x50, {{0x40, 0x52}}, true, 1, 0, 0x41, 0x50, {{0x18, 0x14}}, -1},
        {"on it, left point solid", 0x46, 0x50, {{0x40, 0x4D}}, true, 1, 0, 0x41, 0x50, {{0x08, 0x14}}, -1},
        {"on it, both solid: away from the centre", 0x46, 0x50, {{0x40, 0x4D}, {0x40, 0x52}}, true, 1, 0,
         0x46, 0x50, {{0x08, 0x14}}, -1},
        {"not on it, one solid, left of the centre", 0x46, 0x4E, {{0x40, 0x50}}, false, 1, 0, 0x46, 0x4E,
         {{0x18, 0x14}}, -1},
        {"crushed on a vertical leg", 0x48, 0x50, {{0x40, 0x4D}, {0x40, 0x52}}, false, 1, 0x10, 0x48, 0x50, {}, 1},
        {"crushed on a sideways leg", 0x48, 0x50, {{0x40, 0x4D}, {0x40, 0x52}}, false, 1, 0x18, 0x48, 0x50, {}, 0},
        {"right side, open", 0x50, 0x66, {}, false, 1, 0, 0x50, 0x67, {}, -1},
        {"left side, open", 0x50, 0x3A, {}, false, 1, 0, 0x50, 0x39, {}, -1},
        {"right side, lower point solid, level: up", 0x50, 0x66, {{0x54, 0x6A}}, false, 1, 0, 0x50, 0x66,
         {{0x00, 0x14}}, -1},
        {"right side, below the centre row: up", 0x58, 0x66, {{0x54, 0x6A}}, false, 1, 0, 0x58, 0x66,
         {{0x00, 0x14}}, -1},
        {"crushed at the side", 0x54, 0x50, {{0x50, 0x54}}, false, 1, 0, 0x54, 0x50, {}, 1},
        {"clear of the box above: nothing", 0x40, 0x50, {}, false, 1, 0, 0x40, 0x50, {}, -1},
        {"left side, upper point solid, above the centre row: down", 0x4E, 0x3A, {{0x4A, 0x35}}, false, 1, 0,
         0x4E, 0x3A, {{0x10, 0x14}}, -1},
        {"not in its ordinary state", 0x47, 0x50, {}, false, 2, 0, 0x47, 0x50, {}, -1},
        {"crushed from below", 0x59, 0x50, {{0x60, 0x4D}, {0x60, 0x52}}, false, 1, 0, 0x59, 0x50, {}, 1},
        {"below, one past the crush rows", 0x5A, 0x50, {{0x60, 0x4D}, {0x60, 0x52}}, false, 1, 0, 0x5A, 0x50,
         {{0x08, 0x14}}, -1},
        {"crushed at the widened edge", 0x48, 0x61, {{0x40, 0x5E}, {0x40, 0x63}}, false, 1, 0, 0x48, 0x61, {}, 1},
        {"one past the widened edge", 0x48, 0x62, {{0x40, 0x5F}, {0x40, 0x64}}, false, 1, 0, 0x48, 0x62,
         {{0x08, 0x14}}, -1},
        {"in the columns, 7 below the centre: beside, on the left", 0x57, 0x50, {}, false, 1, 0, 0x57, 0x39, {},
         -1},
        {"in the columns, 8 below the centre: under", 0x58, 0x50, {}, false, 1, 0, 0x5F, 0x50, {}, -1},
        {"right side, 3 above the centre: beside", 0x4D, 0x64, {}, false, 1, 0, 0x4D, 0x67, {}, -1},
        {"crushed left of the centre", 0x48, 0x48, {{0x40, 0x45}}, false, 1, 0x10, 0x48, 0x48, {}, 1},
        {"one past the widened left edge", 0x48, 0x3E, {{0x40, 0x3B}, {0x40, 0x40}}, false, 1, 0, 0x48, 0x3E,
         {{0x18, 0x14}}, -1},
        // the centre row and column differ, so that each push reads its own
        {"below, past the crush rows, right of a centre left of the row's", 0x5A, 0x4C, {{0x60, 0x49}}, false, 1,
         0, 0x5A, 0x4C, {{0x08, 0x14}}, -1, 0x48},
        {"right side, past the crush columns, level with the row above a column", 0x50, 0x76, {{0x54, 0x7A}},
         false, 1, 0, 0x50, 0x76, {{0x00, 0x14}}, -1, 0x60},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Machine m;
        scene(m, k.cy, k.cx);
        m.set_field(kX, {k.px});
        m.ram(kStateRequestArgs, {0x55});
        m.set_character(kState, {k.state});
        m.set_field(kAngle, {k.angle});
        for (auto [y, x] : k.solid) m.solid(y, x);
        if (k.standing) m.ram(kAttachedPage, {kPage});
        m.run("func_0a_624c");
        auto [dy, dx] = pushed(k.pushes);
        EXPECT_EQ(cyy(m), uint16_t((k.ey << 8 | 0x11) + dy)) << "only the pixel byte moves, and the push";
        EXPECT_EQ(cxx(m), uint16_t((k.ex << 8 | 0x22) + dx));
        EXPECT_EQ(m.pushes(), k.pushes);
        if (k.request_args < 0) {
            EXPECT_EQ(m.byte(kStateRequest), 0x00);
        } else {
            EXPECT_EQ(m.byte(kStateRequest), 0x11);
            EXPECT_EQ(m.byte(kStateRequestArgs), k.request_args);
        }
    }
}

// Level with the centre the snaps go to the top and to the left; probe
// rows past the map read the bytes behind it.
TEST(PlatformContact, SnapsAndProbesAtTheirEdges) {
    struct Case { const char* routine; uint8_t cy, cx, ey, ex; };
    for (const Case& k : std::vector<Case>{{"func_0a_63af", 0x50, 0x50, 0x41, 0x50},
                                           {"func_0a_63bd", 0x50, 0x50, 0x50, 0x39},
                                           {"func_0a_63af", 0x51, 0x50, 0x5F, 0x50},
                                           {"func_0a_63bd", 0x50, 0x51, 0x50, 0x67}}) {
        SCOPED_TRACE(testing::Message() << k.routine << " " << int(k.cy) << "," << int(k.cx));
        Machine m;
        scene(m, k.cy, k.cx);
        m.run(k.routine);
        EXPECT_EQ(m.character(kY), k.ey);
        EXPECT_EQ(m.character(kX), k.ex);
    }
    Machine m;
    m.record(0xA1, 0);
    m.set_field(kY, {0xC0, 0x00, 0x50});
    m.set_character(kY, {0xB8, 0x00, 0x50});
    m.ram(0xCEB5, {0x01}); // behind the 176 bytes of the map: the right point
    m.run("func_0a_632a");
    EXPECT_EQ(m.hram(0xFF8B), 0x01);
    EXPECT_EQ(m.hl(), 0xFF8B);
}

// The probe points at their cell edges: beside the character away from the
// box (upper point first) and above or below it (left and right point).
TEST(PlatformContact, ProbePoints) {
    struct Case {
        const char* name;
        const char* routine;
        uint8_t py, px, cy, cx;
        std::vector<std::pair<uint8_t, uint8_t>> solid;
        uint8_t result; // side probes: 1 = a point is solid; face probes: 0xFF8B
    };
    const std::vector<Case> cases = {
        {"right, upper point", "func_0a_630b", 0x10, 0x40, 0x53, 0x4C, {{0x4F, 0x50}}, 1},
        {"right, lower point", "func_0a_630b", 0x10, 0x40, 0x5B, 0x4C, {{0x5F, 0x50}}, 1},
        {"right, below the lower point", "func_0a_630b", 0x10, 0x40, 0x5B, 0x4C, {{0x60, 0x50}}, 0},
        {"left of the box", "func_0a_630b", 0x10, 0x60, 0x44, 0x54, {{0x40, 0x4F}}, 1},
        {"left of the box, the column right of it", "func_0a_630b", 0x10, 0x60, 0x44, 0x54, {{0x40, 0x50}}, 0},
        {"left of the box, at the column edge", "func_0a_630b", 0x10, 0x60, 0x44, 0x55, {{0x40, 0x50}}, 1},
        {"right, lower point at the row edge", "func_0a_630b", 0x10, 0x40, 0x5C, 0x4C, {{0x60, 0x50}}, 1},
        {"above, left point", "func_0a_632a", 0x60, 0x50, 0x4F, 0x52, {{0x49, 0x4F}}, 2},
        {"above, left point far right", "func_0a_632a", 0x60, 0x50, 0x4F, 0x62, {{0x49, 0x5F}}, 2},
        {"above, right point", "func_0a_632a", 0x60, 0x50, 0x56, 0x52, {{0x50, 0x54}}, 1},
        {"above, the row under the points", "func_0a_632a", 0x60, 0x50, 0x55, 0x52, {{0x50, 0x54}}, 0},
        {"below, both points", "func_0a_632a", 0x40, 0x50, 0x47, 0x52, {{0x50, 0x4F}, {0x50, 0x54}}, 3},
        {"below, the row above the points", "func_0a_632a", 0x40, 0x50, 0x46, 0x52, {{0x50, 0x4F}}, 0},
        {"above, the column right of the right point", "func_0a_632a", 0x60, 0x50, 0x56, 0x4D, {{0x50, 0x50}}, 0},
        // near the map's top and left edges the points wrap round
        {"left of the box at the left edge", "func_0a_630b", 0x10, 0x20, 0x44, 0x04, {{0x40, 0xFF}}, 1},
        {"left of the box at the left edge, lower point at the row edge", "func_0a_630b", 0x10, 0x20, 0x4C, 0x05,
         {{0x50, 0x00}}, 1},
        {"above at the top edge", "func_0a_632a", 0x60, 0x50, 0x05, 0x52, {{0xF0, 0x4F}}, 2},
        {"above near the top edge, the column left of the left point", "func_0a_632a", 0x60, 0x50, 0x08, 0x53,
         {{0x02, 0x4F}}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Machine m;
        m.record(0xA1, 0);
        m.set_field(kY, {k.py, 0x00, k.px});
        m.set_character(kY, {k.cy, 0x00, k.cx});
        for (auto [y, x] : k.solid) m.solid(y, x);
        m.run(k.routine);
        if (std::string(k.routine) == "func_0a_630b") EXPECT_EQ(!m.z(), k.result == 1);
        else EXPECT_EQ(m.hram(0xFF8B), k.result);
    }
}

TEST(PathPlatform, SetUpBySize) {
    const std::vector<std::pair<uint8_t, uint8_t>> sizes = {{9, 15}, {9, 23}, {25, 7}, {25, 15}, {9, 7}};
    for (uint8_t direction = 0; direction < 5; direction++) {
        SCOPED_TRACE(int(direction));
        Machine m;
        watch_path(m);
        m.record(0xA1, 7);
        m.put_rom(0x0D, uint16_t(m.address("path_table_a1.r07") + 1), {direction}); // the route's direction
        m.watch("func_25cb");
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "the graphics set";
        ASSERT_FALSE(m.calls_of("func_25cb").empty());
        EXPECT_EQ(m.calls_of("func_25cb").back().a, direction) << "the size is the animation";
        auto starts = m.calls_of("func_0d_798f");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].hl(), 0x7A3C);
        EXPECT_EQ(starts[0].rom_bank, 0x0D);
        EXPECT_EQ(m.field(kSpeed), m.rom(0x0D, m.address("path_table_a1.r07"))) << "the route's speed";
        EXPECT_EQ(m.field(kRadiusY), sizes[direction].first);
        EXPECT_EQ(m.field(kRadiusX), sizes[direction].second);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
    }
}

// Each leg moves half a pixel a frame until its target is reached or lies
// behind; a character standing on it goes along sideways and down, and on
// arrival the next leg starts and the character takes the fractions.
TEST(PathPlatform, LegsCarryAndArrive) {
    struct Case {
        const char* name;
        uint8_t state, angle, speed, target;
        bool standing;
        int dy, dx;             // the platform's 8.8 move; 0, 0 = arrived
        std::vector<std::pair<uint8_t, uint8_t>> pushes;
    };
    const std::vector<Case> cases = {
        {"up", 8, 0x00, 0x14, 0x40, true, -0x80, 0, {}},
        {"up, arrived", 8, 0x00, 0x14, 0x50, true, 0, 0, {}},
        {"up, target behind", 8, 0x00, 0x14, 0x58, true, 0, 0, {}},
        {"right", 9, 0x08, 0x14, 0x60, true, 0, 0x80, {{0x08, 0x14}}},
        {"right, the record's speed", 9, 0x08, 0x28, 0x60, true, 0, 0x100, {{0x08, 0x28}}},
        {"right, nobody on it", 9, 0x08, 0x14, 0x60, false, 0, 0x80, {}},
        {"right, target behind", 9, 0x08, 0x14, 0x48, true, 0, 0, {}},
        {"right, target behind, nobody on it", 9, 0x08, 0x14, 0x48, false, 0, 0, {}},
        {"down", 10, 0x10, 0x14, 0x60, true, 0x80, 0, {{0x10, 0x14}}},
        {"down, target behind", 10, 0x10, 0x14, 0x48, true, 0, 0, {}},
        {"left", 11, 0x18, 0x14, 0x40, true, 0, -0x80, {{0x18, 0x14}}},
        {"left, target behind", 11, 0x18, 0x14, 0x58, true, 0, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Machine m;
        scene(m, k.standing ? 0x44 : 0x10, 0x50);
        m.set_field(kState, {k.state});
        m.set_field(kAngle, {k.angle});
        m.set_field(kSpeed, {k.speed});
        bool vertical = k.state == 8 || k.state == 10;
        m.set_field(kLocal32, {vertical ? k.target : uint8_t(0xFF), vertical ? uint8_t(0xFF) : k.target});
        m.set_field(kYFraction, {0x30, kPy, 0x70, kPx});
        m.set_field(kLocal34, {uint8_t(k.standing ? 1 : 0)}); // no copy by the standing test
        m.frame();
        bool arrived = k.dy == 0 && k.dx == 0;
        EXPECT_EQ(m.byte(kAttachedPage), k.standing ? kPage : 0xFF);
        if (arrived) {
            EXPECT_EQ(vertical ? m.field(kY) : m.field(kX), k.target);
            EXPECT_EQ(m.field(kYFraction), 0x30) << "the fraction keeps its phase";
            EXPECT_EQ(m.field(kXFraction), 0x70);
            EXPECT_EQ(m.calls_of("path_next_command").size(), 1u);
            EXPECT_EQ(m.character(kXFraction), k.standing ? 0x70 : 0x22) << "the character takes the fractions";
        } else {
            EXPECT_EQ(yy(m), uint16_t(kPy << 8 | 0x30) + k.dy);
            EXPECT_EQ(xx(m), uint16_t(kPx << 8 | 0x70) + k.dx);
            EXPECT_TRUE(m.calls_of("path_next_command").empty());
            auto [dy, dx] = pushed(k.pushes);
            EXPECT_EQ(cxx(m), uint16_t(0x5022 + dx)) << "the character goes along";
            if (!k.pushes.empty()) { EXPECT_EQ(std::make_pair(dy, dx), std::make_pair(k.dy, k.dx)); }
        }
        EXPECT_EQ(m.pushes(), k.pushes);
    }
}

TEST(PathPlatform, WaitOfNFrames) {
    Machine m;
    scene(m, 0x10, 0x50);
    m.set_field(kCounter, {0x03});
    m.frames(2);
    EXPECT_TRUE(m.calls_of("path_next_command").empty());
    EXPECT_EQ(m.field(kCounter), 1);
    m.frame();
    EXPECT_EQ(m.calls_of("path_next_command").size(), 1u);
    EXPECT_EQ(yy(m), 0x5080) << "a wait does not move";
}

TEST(ConveyorPlatform, SetUp) {
    Machine m;
    watch_path(m);
    m.record(0xA2, 3);
    m.put_rom(0x0D, uint16_t(m.address("path_table_a2.r03") + 1), {1}); // the route's direction
    m.watch("func_25cb");
    m.watch("func_15e9");
    m.frame();
    EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "the graphics set";
    ASSERT_FALSE(m.calls_of("func_25cb").empty());
    EXPECT_EQ(m.calls_of("func_25cb").back().a, 1) << "the belt's direction is the animation";
    auto starts = m.calls_of("func_0d_798f");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].hl(), 0x7B2F);
    EXPECT_EQ(m.field(kSpeed), m.rom(0x0D, m.address("path_table_a2.r03"))) << "the route's speed";
    EXPECT_EQ(m.field(kRadiusY), 0x08);
    EXPECT_EQ(m.field(kRadiusX), 0x0C);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
}

// The belt's push by leg and direction, after the move; the down leg also
// carries first. Nothing on the arrival frame or while waiting.
TEST(ConveyorPlatform, BeltPushesByLegAndDirection) {
    using Pushes = std::vector<std::pair<uint8_t, uint8_t>>;
    struct Case { uint8_t state, angle, direction, target; Pushes pushes; };
    const std::vector<Case> cases = {
        {8, 0x00, 0, 0x40, {{0x08, 0x14}}},  {8, 0x00, 1, 0x40, {{0x18, 0x14}}},
        {9, 0x08, 0, 0x60, {{0x08, 0x28}}},  {9, 0x08, 1, 0x60, {{0x18, 0x0F}}},
        {10, 0x10, 0, 0x60, {{0x10, 0x14}, {0x08, 0x14}}}, {10, 0x10, 1, 0x60, {{0x10, 0x14}, {0x18, 0x14}}},
        {11, 0x18, 0, 0x40, {{0x08, 0x0F}}}, {11, 0x18, 1, 0x40, {{0x18, 0x28}}},
        {8, 0x00, 0, 0x58, {}},              {9, 0x08, 0, 0x48, {}},
        {10, 0x10, 1, 0x48, {}},             {11, 0x18, 1, 0x58, {}},
        {12, 0x08, 1, 0x00, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(k.state) << " direction " << int(k.direction)
                                        << " target " << int(k.target));
        Machine m;
        scene(m, 0x44, 0x50, 0xA2);
        m.set_field(kRadiusY, {0x08, 0x0C});
        m.set_field(kState, {k.state, 0x00, 0x10});
        m.set_field(kDirection, {k.direction, k.angle});
        m.set_field(kAnimCounter, {0x40});
        bool vertical = k.state == 8 || k.state == 10;
        m.set_field(kLocal32, {vertical ? k.target : uint8_t(0xFF), vertical ? uint8_t(0xFF) : k.target});
        m.watch("func_25b8");
        m.frame();
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "the belt runs every frame";
        EXPECT_EQ(m.byte(kAttachedPage), kPage);
        EXPECT_EQ(m.pushes(), k.pushes);
        if (k.state == 12) EXPECT_EQ(m.field(kCounter), 0x0F) << "the wait counts down";
        else if (!k.pushes.empty()) { EXPECT_TRUE(yy(m) != 0x5080 || xx(m) != 0x5040) << "moved"; }
        if (k.pushes.empty() && k.state != 12) {
            EXPECT_EQ(vertical ? m.field(kY) : m.field(kX), k.target) << "arrived";
            EXPECT_EQ(m.calls_of("path_next_command").size(), 1u);
        }
    }
}

TEST(ConveyorPlatform, NoPushWithoutARider) {
    for (uint8_t state : {8, 9, 11}) {
        SCOPED_TRACE(int(state));
        Machine m;
        scene(m, 0x10, 0x50, 0xA2);
        m.set_field(kRadiusY, {0x08, 0x0C});
        m.set_field(kState, {state, 0x00, 0x10});
        m.set_field(kDirection, {0, uint8_t((state - 8) * 8)});
        m.set_field(kAnimCounter, {0x40});
        m.set_field(kLocal32, {uint8_t(state == 8 ? 0x40 : 0xFF), uint8_t(state == 9 ? 0x60 : 0x40)});
        m.frame();
        EXPECT_TRUE(yy(m) != 0x5080 || xx(m) != 0x5040) << "moved";
        EXPECT_TRUE(m.pushes().empty());
    }
}

// Leaving the belt on a sideways leg (or waiting after one) flings the
// character the belt's way, once per departure.
TEST(ConveyorPlatform, FlingOnStepOff) {
    struct Case { uint8_t angle, direction; int knockback; };
    for (const Case& k : std::vector<Case>{{0x08, 0, 0x08}, {0x18, 0, 0x08}, {0x08, 1, 0x18}, {0x10, 1, -1},
                                           {0x00, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << "angle " << int(k.angle) << " direction " << int(k.direction));
        Machine m;
        scene(m, 0x44, 0x50, 0xA2);
        m.set_field(kRadiusY, {0x08, 0x0C});
        m.set_field(kDirection, {k.direction, k.angle});
        m.set_field(kAnimCounter, {0x40});
        m.frame();
        ASSERT_EQ(m.field(kLocal34), 1);
        m.set_character(kY, {0x10});
        m.frame();
        EXPECT_EQ(m.field(kLocal34), 0);
        if (k.knockback < 0) {
            EXPECT_EQ(m.character(kKnockbackCounter), 0x00);
        } else {
            EXPECT_EQ(m.character(kKnockbackAngle), k.knockback);
            EXPECT_EQ(m.character(kInvincible), 0xFC);
            EXPECT_EQ(m.character(kKnockbackCounter), 0x0C);
        }
        m.set_character(kInvincible, {0x00, 0x00, 0x00});
        m.frame();
        EXPECT_EQ(m.character(kKnockbackCounter), 0x00) << "no second fling";
    }
}

// From the set-up frame: the frames on which the state changes, and the
// sound at the end of each hidden phase.
TEST(VanishingPlatform, CycleBySubId) {
    struct Case { uint8_t sub_id, first_state; std::map<int, uint8_t> changes; std::vector<int> sounds; };
    const std::vector<Case> cases = {
        {0, 4, {{60, 1}, {180, 2}, {210, 3}, {360, 4}, {390, 1}}, {360}},
        {1, 3, {{120, 4}, {150, 1}, {270, 2}, {300, 3}}, {120}},
        {2, 1, {{60, 2}, {90, 3}, {240, 4}, {270, 1}, {390, 2}}, {240}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        m.record(0xA3, k.sub_id);
        m.set_field(kY, {kPy, 0x00, kPx});
        m.set_character(kY, {0x10});
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "the graphics set";
        EXPECT_EQ(m.field(kState), k.first_state);
        EXPECT_EQ(m.field(kRadiusY), 8);
        EXPECT_EQ(m.field(kRadiusX), 8);
        EXPECT_EQ(m.field(kDrawFlags), k.sub_id == 2 ? 0x83 : 0x00);
        std::map<int, uint8_t> changes;
        std::vector<int> sounds;
        uint8_t state = m.field(kState);
        for (int n = 1; n <= 400; n++) {
            size_t heard = m.sounds().size();
            uint8_t before = m.field(kDrawFlags);
            m.frame();
            if (m.sounds().size() != heard) sounds.push_back(n);
            uint8_t now = m.field(kState);
            if (now != state) changes[n] = now;
            else if (state == 2 || state == 4) ASSERT_EQ(m.field(kDrawFlags), before ^ 0x80) << "frame " << n;
            else ASSERT_EQ(m.field(kDrawFlags), before) << "frame " << n;
            if (now != state && now == 1) { EXPECT_EQ(m.field(kDrawFlags), 0x83); }
            if (now != state && now == 3) { EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0); }
            state = now;
        }
        EXPECT_EQ(changes, k.changes);
        EXPECT_EQ(sounds, k.sounds);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>(k.sounds.size(), 0x7B));
    }
}

// A phase whose count is already 0 ends at once.
TEST(VanishingPlatform, PhaseAtZeroEndsAtOnce) {
    Machine m;
    m.record(0xA3, 0);
    m.set_field(kState, {0x01, 0x00, 0x00});
    m.set_field(kY, {kPy, 0x00, kPx});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kCounter), 0x1E);
}

// Hidden, it is not solid, up to and including the frame that ends the
// hidden phase; blinking and visible, it is.
TEST(VanishingPlatform, SolidButWhileHidden) {
    Machine m;
    m.record(0xA3, 1);
    m.set_field(kY, {kPy, 0x00, kPx});
    m.set_character(kState, {0x01});
    m.set_character(kY, {0x44, 0x00, 0x50});
    m.set_character(kRadiusY, {0x06, 0x08});
    m.frame();
    ASSERT_EQ(m.field(kState), 3);
    m.set_field(kCounter, {0x02});
    for (int n = 0; n < 2; n++) {
        m.ram(kAttachedPage, {0xFF});
        m.frame();
        EXPECT_EQ(m.byte(kAttachedPage), 0xFF) << "hidden frame " << n;
        EXPECT_EQ(m.character(kY), 0x44) << "not pushed";
    }
    ASSERT_EQ(m.field(kState), 4);
    m.ram(kAttachedPage, {0xFF});
    m.frame();
    EXPECT_EQ(m.byte(kAttachedPage), kPage);
    EXPECT_EQ(m.character(kY), 0x42) << "onto the top";
}

// The first frame runs the standing test and the contact code before the
// set-up, on a box of radius 0: the face test's band of rows 2 short of the
// edges then has a half-height of -2, so only a character within a pixel of
// the centre row is at a face and snapped onto the top or the bottom; one 5
// above the centre is at a side and snapped to the left. None stands on it.
TEST(VanishingPlatform, FirstFrameOnAZeroBox) {
    struct Case { uint8_t cy, y, x; };
    for (const Case& k : {Case{0x4F, 0x4A, 0x50}, Case{0x51, 0x56, 0x50}, Case{0x4B, 0x4B, 0x48}}) {
        SCOPED_TRACE(int(k.cy));
        Machine m;
        m.record(0xA3, 2);
        m.set_field(kYFraction, {0x80, kPy, 0x40, kPx});
        m.set_character(kState, {0x01});
        m.set_character(kYFraction, {0x11, k.cy, 0x22, kPx});
        m.set_character(kRadiusY, {0x06, 0x08});
        m.frame();
        EXPECT_EQ(m.field(kRadiusY), 8) << "set up after the contact";
        EXPECT_EQ(m.character(kY), k.y);
        EXPECT_EQ(m.character(kX), k.x);
        EXPECT_TRUE(m.pushes().empty());
        EXPECT_EQ(m.byte(kAttachedPage), 0xFF);
        EXPECT_EQ(m.field(kLocal34), 0);
    }
}

// A sub_id past its id's table (the paths of 0xA1 and 0xA2, the phases of
// 0xA3) deletes the record in its first frame, before its set-up reads what
// follows the table, and no contact code runs on the cleared record (a
// character at its place, 0, is not pushed); the last sub_id of each table
// is set up. The path look-up doubles the sub_id in eight bits, so its bit 7
// drops there: 0x94 takes path 20 and 0x84 conveyor path 4, and only the low
// seven bits are bounded; the phase look-up reads the whole byte.
TEST(PlatformSetUp, SubIdPastItsTable) {
    struct Case { uint8_t id, sub_id; bool kept; };
    for (const Case& k : {Case{0xA1, 20, true}, Case{0xA1, 21, false}, Case{0xA1, 0xFF, false},
                          Case{0xA1, 0x94, true}, Case{0xA1, 0x95, false}, Case{0xA2, 4, true},
                          Case{0xA2, 5, false}, Case{0xA2, 0x84, true}, Case{0xA2, 0x85, false},
                          Case{0xA3, 2, true}, Case{0xA3, 3, false}, Case{0xA3, 0x82, false},
                          Case{0xA3, 0xFF, false}}) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " sub_id " << int(k.sub_id));
        Machine m;
        watch_path(m);
        m.watch("func_15e9");
        m.record(k.id, k.sub_id);
        m.set_field(kY, {kPy, 0x00, kPx});
        m.set_character(kState, {0x01});
        m.set_character(kYFraction, {0x00, 0x01, 0x00, 0x00});
        m.set_character(kRadiusY, {0x06, 0x08});
        m.frame();
        EXPECT_EQ(!m.record_free(), k.kept);
        EXPECT_EQ(m.character(kY), 0x01);
        EXPECT_EQ(m.character(kX), 0x00);
        EXPECT_EQ(m.calls_of("func_15e9").size(), k.kept ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_0d_798f").size(), k.kept && k.id != 0xA3 ? 1u : 0u);
        EXPECT_TRUE(m.pushes().empty());
    }
}

} // namespace
