// Ledges: the check of the walking step, the speed by the measured drop,
// the landing, and the jump whose landing place lies in the room below.
#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint16_t kType = 0xCCB6, kAngle = 0xCC47, kRoomType = 0xCC4F, kAirborne = 0xCC77, kGroup = 0xCC49;
constexpr uint16_t kEdges = 0xCD0A, kExitLock = 0xCCAB, kTransition = 0xCD02, kView = 0xCD00;

class Machine : public pu::Machine {
public:
    // Walking down at (0x38, 0x48) against its lower side, in a room whose
    // tiles are all 0x01 (free in the collision map unless a row is made solid).
    Machine() {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        ram(kD000, {1, 0, 0, 0, 1, 0});
        ram(kD000 + pu::kYFraction, {0x00, 0x38, 0x00, 0x48});
        field(kD000, pu::kAngle, 0x10);
        field(kD000, pu::kDirection, 2);
        field(kD000, pu::kLocal33, 0x30);
        field(kD000, pu::kDrawFlags, 0xC1);
        ram(kAngle, {0x10});
        ram(0xCF00, std::vector<uint8_t>(0xB0, 0x01));
        ram(0xCF44, {0x54});                     // the ledge under both probes
        ram(kEdges, {0x10, 0x90, 0x08, 0x88});
        ram(0xCC48, {0xD0});
        ram(kGroup, {0x01});
        watch("probe");
        allow_fallback(6, 0x4713, 0x4723);      // the tile reactions run interpreted
    }
    void solid(uint8_t cell) { ram(uint16_t(0xCE00 + cell), {0x0F}); }
    // Room type 2's reaction list: tile 0x21 alone, its record reacting to
    // act 5 only, with sound 0x4D and no object.
    void reacting_tile() {
        put_rom(6, 0x75CC, {0x21, 0x00, 0x00});
        put_rom(6, 0x76E4, {rom(0, 0x00FD), 0x00, 0x00, 0x5F, 0x00});
        ram(kRoomType, {2});
    }
};

TEST(PlayerLedge, WhenTheCheckJumps) {
    struct Case {
        const char* what;
        uint8_t type, input, angle, local_33, tile, room_type;
        const char* result;   // "none", "jump", "hop"
    } cases[] = {
        {"ledge", 0, 0x10, 0x10, 0x30, 0x54, 0, "jump"},
        {"ground type 8", 8, 0x10, 0x10, 0x30, 0x54, 0, "none"},
        {"diagonal", 0, 0x14, 0x14, 0x30, 0x54, 0, "none"},
        {"other direction", 0, 0x08, 0x10, 0x30, 0x54, 0, "none"},
        {"one wall bit", 0, 0x10, 0x10, 0x10, 0x54, 0, "none"},
        {"other drop", 0, 0x10, 0x10, 0x30, 0x25, 0, "none"},
        {"room type 2", 0, 0x10, 0x10, 0x30, 0x54, 2, "none"},
        {"hop tile 6", 0, 0x10, 0x10, 0x30, 0x06, 3, "hop"},
        {"tile 5 drops up", 0, 0x10, 0x10, 0x30, 0x05, 4, "none"},
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(kType, {c.type});
        m.ram(kAngle, {c.input});
        m.field(kD000, pu::kAngle, c.angle);
        m.field(kD000, pu::kLocal33, c.local_33);
        m.ram(0xCF44, {c.tile});
        m.ram(kRoomType, {c.room_type});
        m.run("walks_to_ledge");
        std::string r = c.result;
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m.calls_of("probe").size(), r == "jump" ? 0u : 1u);
        EXPECT_EQ(m.field(kD000, pu::kState), r == "jump" ? 0x12 : 1);
        EXPECT_EQ(m.byte(kAirborne), r == "none" ? 0x00 : 0x81);
        if (r != "none") {
            EXPECT_EQ(m.word16(kD000 + 0x14), 0xFE40);
        }
        if (r == "hop") {
            EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x32);
        }
        if (r == "jump") {
            EXPECT_EQ(m.field(kD000, pu::kSubState), 1) << "its first step at once";
        }
    }
}

// The speed by the steps to the first free point or landing tile; a tile
// 0x20 in room type 0 lands even when solid.
TEST(PlayerLedge, SpeedByTheDrop) {
    struct Case {
        int solid_points;
        bool block_tile;
        uint8_t speed;
    } cases[] = {{0, false, 0x14}, {2, false, 0x23}, {6, false, 0x50}, {10, false, 0x78}, {12, false, 0x78},
                 {2, true, 0x14}};
    for (const Case& c : cases) {
        Machine m;
        // The feet at y 0x3D; the points looked at are 0x45, 0x4D, 0x55, ...
        for (int i = 0; i < c.solid_points; i++) {
            uint8_t y = uint8_t(0x45 + 8 * i);
            m.solid(uint8_t((y & 0xF0) | 0x04));
        }
        // Tile 0x20 at the first solid point (cell 0x44) lands there.
        if (c.block_tile) m.ram(0xCF44, {0x20});
        m.ram(kD000 + pu::kState, {0x12, 0});
        m.run("func_05_600a");
        EXPECT_EQ(m.field(kD000, pu::kSpeed), c.speed) << c.solid_points;
        EXPECT_EQ(m.field(kD000, pu::kSubState), 1);
        EXPECT_EQ(m.field(kD000, pu::kLocal30), 0x18);
    }
}

// The flight lands in state 1 with sound 0xA3; in group 0 on a tile 0x20 it
// stands on the block, 6 pixels above the cell's centre (a column whose
// centre differs from the row's).
TEST(PlayerLedge, Landing) {
    for (uint8_t group : {0x00, 0x01}) {
        Machine m;
        m.ram(kGroup, {group});
        m.ram(kD000 + pu::kX, {0x68});
        m.ram(0xCF46, {0x20});
        m.ram(kD000 + 0x14, {0x40, 0xFE});          // as the check leaves it
        m.ram(kD000 + pu::kState, {0x12, 0});
        m.run("func_05_600a");
        m.run("func_05_600a");
        EXPECT_EQ(m.word16(kD000 + 0x14), 0xFE60) << "gravity 0x20";
        EXPECT_EQ(m.field(kD000, pu::Field(0x20)), 0x0F) << "the animation ticks";
        int frames = 0;
        while (m.field(kD000, pu::kState) == 0x12 && frames++ < 100) m.run("func_05_600a");
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
        EXPECT_EQ(m.byte(kAirborne), 0);
        std::vector<uint8_t> sounds;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (m.hram(0xFFB3) - 0xA0); a++) sounds.push_back(m.read(a));
        EXPECT_EQ(sounds, (std::vector<uint8_t>{0x53, 0xA3}));
        uint8_t y = m.field(kD000, pu::kY);
        if (group == 0) EXPECT_EQ(y, 0x48 - 6) << "on the block";
        else EXPECT_NE(y, 0x48 - 6);
        EXPECT_EQ(m.field(kD000, pu::kX), 0x68);
    }
}

// No landing place in the room: the picture waits at the lower edge, the
// screen moves down, and the fall ends straight down in the next room,
// whose landing place becomes the respawn place.
TEST(PlayerLedge, IntoTheRoomBelow) {
    Machine m;
    m.ram(0xCF40, std::vector<uint8_t>(0x70, 0x00));
    m.ram(0xCF44, {0x54});
    m.solid(0x44);                                  // the ledge cell itself
    m.ram(kD000 + pu::kState, {0x12, 0});
    m.field(kD000, pu::kSpeed, 0x28);
    m.run("func_05_600a");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2);
    EXPECT_EQ(m.field(kD000, pu::kY), 0x88);
    EXPECT_EQ(m.field(kD000, pu::Field(0x0F)), uint8_t(0x38 - 0x88));
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kD000, pu::kSpeed), 0);
    EXPECT_EQ(m.word16(kD000 + 0x14), 0xFF00);
    EXPECT_EQ(m.byte(kExitLock), 1);
    EXPECT_EQ(m.field(kD000, pu::Field(0x2F)) & 1, 1);
    m.field(kD000, pu::Field(0x20), 0x05);
    m.run("func_05_600a");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2) << "still above the edge";
    EXPECT_EQ(m.byte(kTransition), 0x00);
    EXPECT_EQ(m.word16(kD000 + 0x14), 0xFF20) << "gravity 0x20";
    EXPECT_EQ(m.field(kD000, pu::Field(0x20)), 0x04) << "the animation ticks";
    int frames = 0;
    while (m.field(kD000, pu::kSubState) == 2 && frames++ < 200) m.run("func_05_600a");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 3);
    EXPECT_EQ(m.byte(kTransition), 0x82);
    m.ram(kView, {0x00});
    m.run("func_05_600a");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 3) << "waits for the screen transition";
    // The next room: y 0x08 at the top, its floor tiles from row 0x10 on.
    m.ram(0xCF00, std::vector<uint8_t>(0xB0, 0x01));
    m.ram(kD000 + pu::kY, {0x08});
    m.ram(kView, {0x01});
    m.run("func_05_600a");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 1);
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags) & 0x40, 0x40);
    // The first point looked at, 0x08 + 5 + 8, is free: the picture there,
    // the height the rest.
    EXPECT_EQ(m.field(kD000, pu::kY), 0x15);
    EXPECT_EQ(m.field(kD000, pu::Field(0x0F)), uint8_t(0x08 - 0x15));
    frames = 0;
    while (m.field(kD000, pu::kState) == 0x12 && frames++ < 200) m.run("func_05_600a");
    EXPECT_EQ(m.field(kD000, pu::kState), 1);
    EXPECT_EQ(m.field(kD000, pu::kX), 0x48) << "straight down";
    EXPECT_EQ(m.byte(0xCC3D), m.field(kD000, pu::kY));
    EXPECT_EQ(m.field(kD000, pu::Field(0x2F)) & 1, 0);
}

// The ledge tiles by room type and their drops, through the probe at the
// character's own cell.
TEST(PlayerLedge, LedgeTiles) {
    const std::vector<std::pair<uint8_t, uint8_t>> lists[6] = {
        {{0x54, 0x10}, {0x25, 0x18}, {0x26, 0x08}, {0x28, 0x08}, {0x27, 0x18}, {0x94, 0x10}, {0x95, 0x10},
         {0x2A, 0x00}, {0x9A, 0x10}, {0xCC, 0x10}, {0xCD, 0x10}, {0xCE, 0x10}, {0xCF, 0x10}, {0xFE, 0x10},
         {0xFF, 0x10}},
        {{0xEA, 0x10}, {0xEB, 0x10}, {0x54, 0x10}},
        {},
        {{0xB0, 0x10}, {0xB1, 0x18}, {0xB2, 0x00}, {0xB3, 0x08}, {0x05, 0x00}, {0x06, 0x10}},
        {{0xB0, 0x10}, {0xB1, 0x18}, {0xB2, 0x00}, {0xB3, 0x08}, {0x05, 0x00}, {0x06, 0x10}},
        {},
    };
    for (uint8_t room_type = 0; room_type < 6; room_type++) {
        for (uint8_t tile : {0x54, 0x25, 0x26, 0x28, 0x27, 0x94, 0x95, 0x2A, 0x9A, 0xCC, 0xCD, 0xCE, 0xCF, 0xFE,
                             0xFF, 0xEA, 0xEB, 0xB0, 0xB1, 0xB2, 0xB3, 0x05, 0x06, 0x20}) {
            int drop = -1;
            for (auto [t, a] : lists[room_type])
                if (t == tile) drop = a;
            for (uint8_t angle : {0x00, 0x08, 0x10, 0x18}) {
                Machine m;
                m.ram(kRoomType, {room_type});
                m.ram(0xCF34, {tile});
                m.field(kD000, pu::kAngle, angle);
                m.ram(0xD800, {0x00, 0x00});         // the probe (dy, dx)
                m.set([](GBContext* x) {
                    x->h = 0xD7;
                    x->l = 0xFF;
                });
                m.run("func_05_5fdb");
                EXPECT_EQ(m.t()->f_c, drop == angle) << int(room_type) << " " << std::hex << int(tile) << " "
                                                      << int(angle);
                EXPECT_EQ(m.hram(0xFF8B), tile);
                EXPECT_EQ(m.hl(), 0xD801);
            }
        }
    }
}

// The ledge tables byte for byte; the landing-place lists through their
// words: room type 0 has 0xEB and 0x20, the others none.
TEST(PlayerLedge, Tables) {
    Machine m;
    auto rom = [&](uint16_t at, size_t n) {
        std::vector<uint8_t> out;
        for (size_t i = 0; i < n; i++) out.push_back(m.rom(5, uint16_t(at + i)));
        return out;
    };
    EXPECT_EQ(rom(0x5FF6, 20), (std::vector<uint8_t>{0xC0, 0xFC, 0xFD, 0xFC, 0x02, 0x03, 0x00, 0x04, 0x05, 0x04,
                                                     0x30, 0x08, 0xFD, 0x08, 0x02, 0x0C, 0x00, 0xFB, 0x05, 0xFB}));
    EXPECT_EQ(rom(0x600E, 8), (std::vector<uint8_t>{0x16, 0x60, 0x6B, 0x60, 0xAE, 0x60, 0xC1, 0x60}));
    EXPECT_EQ(rom(0x6060, 11),
              (std::vector<uint8_t>{0x14, 0x19, 0x23, 0x2D, 0x37, 0x41, 0x50, 0x5A, 0x64, 0x6E, 0x78}));
    EXPECT_EQ(rom(0x612F, 8), (std::vector<uint8_t>{0xF8, 0x00, 0x00, 0x08, 0x08, 0x00, 0x00, 0xF8}));
    for (int type = 0; type < 6; type++) {
        uint16_t list = uint16_t(m.rom(5, uint16_t(0x6137 + 2 * type)) | m.rom(5, uint16_t(0x6138 + 2 * type)) << 8);
        std::vector<uint8_t> want = type == 0 ? std::vector<uint8_t>{0xEB, 0x20, 0x00} : std::vector<uint8_t>{0x00};
        EXPECT_EQ(rom(list, want.size()), want) << type;
    }
}

// More of the check: the side's wall bits may come with others, each probe
// must find its ledge, tile 5 hops as 6 does, and a knock-back ends. The
// guards return before any probe (its tile scratch stays as it was).
TEST(PlayerLedge, CheckCases) {
    struct Case {
        const char* what;
        uint8_t type, input, angle, local_33, x, room_type;
        std::vector<std::pair<uint8_t, uint8_t>> tiles;
        const char* result; // "none", "jump", "hop"
        bool probed;
    } cases[] = {
        {"right", 0, 0x08, 0x08, 0x03, 0x48, 0, {{0x34, 0x26}}, "jump", true},
        {"blocked on more sides", 0, 0x10, 0x10, 0x33, 0x48, 0, {}, "jump", true},
        {"first probe only", 0, 0x10, 0x10, 0x30, 0x4E, 0, {{0x45, 0x01}}, "none", true},
        {"second probe only", 0, 0x10, 0x10, 0x30, 0x4E, 0, {{0x44, 0x01}, {0x45, 0x54}}, "none", true},
        {"hop tile 5, up", 0, 0x00, 0x00, 0xC0, 0x48, 3, {{0x34, 0x05}}, "hop", true},
        {"ground type 8", 8, 0x10, 0x10, 0xFF, 0x48, 0, {}, "none", false},
        {"diagonal", 0, 0x14, 0x14, 0xFF, 0x48, 0, {}, "none", false},
        {"odd angle", 0, 0x11, 0x11, 0xFF, 0x48, 0, {}, "none", false},
        {"another direction", 0, 0x08, 0x10, 0xFF, 0x48, 0, {}, "none", false},
        {"one wall bit", 0, 0x10, 0x10, 0x10, 0x48, 0, {}, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.ram(kType, {c.type});
        m.ram(kAngle, {c.input});
        m.field(kD000, pu::kAngle, c.angle);
        m.field(kD000, pu::kLocal33, c.local_33);
        m.field(kD000, pu::kX, c.x);
        m.ram(kRoomType, {c.room_type});
        for (auto [cell, tile] : c.tiles) m.ram(uint16_t(0xCF00 + cell), {tile});
        m.field(kD000, pu::kKnockbackCounter, 5);
        m.write(0xFF8B, {0x77});
        m.run("walks_to_ledge");
        std::string r = c.result;
        EXPECT_EQ(m.field(kD000, pu::kState), r == "jump" ? 0x12 : 1);
        EXPECT_EQ(m.byte(kAirborne), r == "none" ? 0x00 : 0x81);
        EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), r == "none" ? 5 : 0);
        if (r == "hop") { EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x32); }
        if (!c.probed) { EXPECT_EQ(m.hram(0xFF8B), 0x77); }
    }
}

// The measure of the drop from the feet (y + 5), 8 pixels a step the way
// of the angle, over a room of tile 3; and the take-off's animation, held
// back by a carried object or a pose owner.
TEST(PlayerLedge, DropMeasure) {
    struct Case {
        const char* what;
        uint8_t y, x, angle, room_type;
        std::vector<uint8_t> solid;
        std::vector<std::pair<uint8_t, uint8_t>> tiles;
        uint8_t speed;
    } cases[] = {
        {"11 points: 12 steps", 0x38, 0x48, 0x10, 0, {0x44, 0x54, 0x64, 0x74, 0x84, 0x94}, {}, 0x78},
        {"the feet on a row's edge", 0x3B, 0x48, 0x10, 0, {0x44}, {}, 0x19},
        {"x on a column's edge", 0x38, 0x40, 0x10, 0, {0x44}, {}, 0x23},
        {"x at a column's end", 0x38, 0x4F, 0x10, 0, {0x44}, {}, 0x23},
        {"right", 0x38, 0x48, 0x08, 0, {0x35}, {}, 0x23},
        {"up", 0x38, 0x4F, 0x00, 0, {0x34}, {}, 0x19},
        {"left", 0x38, 0x48, 0x18, 0, {0x33, 0x34}, {}, 0x2D},
        {"0xEB lands in room type 0", 0x38, 0x48, 0x10, 0, {0x44, 0x54}, {{0x44, 0xEB}}, 0x14},
        {"but not in room type 1", 0x38, 0x48, 0x10, 1, {0x44, 0x54}, {{0x44, 0xEB}}, 0x37},
        {"x with bit 4 set", 0x38, 0x58, 0x10, 0, {0x45}, {}, 0x23},
        {"12 steps from y 0x30", 0x30, 0x48, 0x10, 0, {0x34, 0x44, 0x54, 0x64, 0x74, 0x84}, {}, 0x78},
        {"a tile that reacts to landing", 0x38, 0x48, 0x10, 2, {0x44, 0x54}, {{0x44, 0x21}}, 0x14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.ram(0xCF00, std::vector<uint8_t>(0xB0, 0x03));
        for (uint8_t cell : c.solid) m.solid(cell);
        for (auto [cell, tile] : c.tiles) m.ram(uint16_t(0xCF00 + cell), {tile});
        m.field(kD000, pu::kY, c.y);
        m.field(kD000, pu::kX, c.x);
        m.field(kD000, pu::kAngle, c.angle);
        m.ram(kRoomType, {c.room_type});
        if (c.room_type == 2) m.reacting_tile();
        m.ram(kD000 + pu::kState, {0x12, 0});
        m.run("func_05_600a");
        EXPECT_EQ(m.field(kD000, pu::kSpeed), c.speed);
        EXPECT_EQ(m.bytes(0xC0A0, 2), (std::vector<uint8_t>{0x53, 0x00})) << "the reaction only asked";
        EXPECT_EQ(m.field(kD000, pu::kSubState), 1);
    }
    for (int owners = 0; owners < 4; owners++) {
        Machine m;
        m.ram(0xCC75, {uint8_t(owners & 1)});
        m.ram(0xCC7B, {uint8_t(owners >> 1)});
        m.field(kD000, pu::kLocal30, 0x05);
        m.ram(kD000 + pu::kState, {0x12, 0});
        m.run("func_05_600a");
        EXPECT_EQ(m.field(kD000, pu::kLocal30), owners ? 0x05 : 0x18) << owners;
    }
}

// The landing, from a flight that lands at once: a block of group 0 under
// the feet (y + 5, the next row here) wherever in its column puts the
// character 6 above its own cell's centre; nothing of it in the other
// groups or on other tiles; the air flags cleared and the walls probed.
TEST(PlayerLedge, LandingCases) {
    struct Case {
        uint8_t group, y, x, tile, y_after, x_after;
    } cases[] = {
        {0, 0x3B, 0x60, 0x20, 0x32, 0x68}, {0, 0x3B, 0x6F, 0x20, 0x32, 0x68}, {0, 0x3B, 0x60, 0x03, 0x3B, 0x60},
        {2, 0x3B, 0x60, 0x20, 0x3B, 0x60}, {4, 0x3B, 0x60, 0x20, 0x3B, 0x60}, {6, 0x3B, 0x60, 0x20, 0x3B, 0x60},
        {0, 0x3B, 0x60, 0x21, 0x3B, 0x60}, {2, 0x3B, 0x60, 0x21, 0x3B, 0x60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.group) << " " << std::hex << int(c.x) << " " << int(c.tile));
        Machine m;
        m.ram(kGroup, {c.group});
        m.ram(0xCF46, {c.tile});
        m.field(kD000, pu::kY, c.y);
        m.field(kD000, pu::kX, c.x);
        m.ram(kD000 + 0x0E, {0x00, 0x00, 0x00, 0x00, 0x00, 0x01}); // z 0, speed_z 0x0100: down at once
        m.field(kD000, pu::kLocal33, 0xFF);
        m.ram(kAirborne, {0x81, 0x42});
        m.ram(kD000 + pu::kState, {0x12, 1});
        if (c.tile == 0x21) m.reacting_tile();
        m.ram(0xCCC5, {0x77}); // marked_cell: another cell's
        std::vector<uint8_t> map = m.bytes(0xCF00, 0xB0);
        m.run("func_05_600a");
        EXPECT_EQ(m.byte(0xCCC5), 0x77) << "the mark is left alone";
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
        EXPECT_EQ(m.field(kD000, pu::kY), c.y_after);
        std::vector<uint8_t> sounds;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (m.hram(0xFFB3) - 0xA0); a++) sounds.push_back(m.read(a));
        EXPECT_EQ(sounds, (c.tile == 0x21 ? std::vector<uint8_t>{0x4D, 0xA3} : std::vector<uint8_t>{0xA3}))
            << "the landing's act on the tile under the feet";
        EXPECT_EQ(m.bytes(0xCF00, 0xB0), map) << "no tile changed";
        EXPECT_EQ(m.field(kD000, pu::kX), c.x_after);
        EXPECT_EQ(m.bytes(kAirborne, 3), (std::vector<uint8_t>{0x00, 0x00, 0x00}));
        EXPECT_EQ(m.field(kD000, pu::kLocal33), 0x00) << "the walls probed again";
    }
}

} // namespace
