// The second character's attack objects: the shot (id 0x2A) and the hit
// box beside the controlled character (id 0x28).
#include "side_objects.h"

namespace {

using namespace so;

constexpr uint8_t kPage = 0xD7, kCounter = 0x06, kAngle = 0x09, kSpeed = 0x10, kDrawFlags = 0x1A;
using Bytes = std::vector<uint8_t>;

// Animation 0 of an id: one entry of 8 frames.
void animation(Machine& m, uint8_t id) {
    m.put_rom(7, uint16_t(0x6401 + 2 * id), {0x00, 0x65});
    m.put_rom(7, 0x6500, {0x10, 0x65});
    m.put_rom(7, 0x6510, {0x08, 0x00, 0x00, 0xFF, 0xFC});
    m.put_rom(7, uint16_t(0x6461 + 2 * id), {0x00, 0x66});
    m.put_rom(7, 0x6600, {0x00, 0x50});
}

struct TileAction {
    uint8_t action, y, x;
};
std::vector<TileAction> tile_actions(const Machine& m) {
    std::vector<TileAction> t;
    // The action is in hram_temp + 5 when the bank-6 tile reactions start.
    for (const gbx::Call& c : m.calls_of("apply_tile_action")) t.push_back({c.high(0xFF8F), c.b, c.c});
    return t;
}

// The shot starts beside the second character, 16 up, 12 to the sides or
// 8 down, two pixels higher, and moves from the next frame on.
TEST(Shot, StartsBesideTheSecondCharacter) {
    struct Case {
        uint8_t direction, y, x;
    } cases[] = {{0, 0x40, 0x60}, {1, 0x50, 0x6C}, {2, 0x58, 0x60}, {3, 0x50, 0x54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        Machine m;
        animation(m, 0x2A);
        m.record(kPage, 0x2A, 0);
        m.field(0xD1, kDirection, {c.direction});
        m.field(0xD1, kY, {0x50, 0, 0x60, 0, 0x04});
        m.write(0xFFAC, {0x00, kPage});
        m.regs(0, 0, 0, kPage, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_5655"));
        EXPECT_EQ(m.field(kPage, kState), 1);
        EXPECT_EQ(m.field(kPage, kSpeed), 0x78);
        EXPECT_EQ(m.field(kPage, kAngle), c.direction * 8);
        EXPECT_EQ(m.field(kPage, kY), c.y);
        EXPECT_EQ(m.field(kPage, kX), c.x);
        EXPECT_EQ(m.field(kPage, kZ), 0x02);
        EXPECT_EQ(m.field(kPage, kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(kPage, 0x20), 0x08) << "animation 0 started";
        EXPECT_EQ(m.field(kPage, kLocal3C), 0xFF) << "set up from its id's row";
    }
}

// In flight it moves 3 pixels, works the tile under its new place, and
// ends on a cell whose low nibble is 0x0F, the tile worked all the same.
TEST(Shot, FliesUntilAFullySolidCell) {
    struct Case {
        uint8_t cell;
        bool deleted;
    } cases[] = {{0x00, false}, {0x0E, false}, {0x07, false}, {0x0F, true}, {0x1F, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cell));
        Machine m;
        animation(m, 0x2A);
        m.record(kPage, 0x2A, 1);
        m.field(kPage, kAngle, {0x08});
        m.field(kPage, kSpeed, {0x78});
        m.field(kPage, kY, {0x48, 0x00, 0x5D});
        m.field(kPage, 0x20, {0x02});
        m.put_wram(0, 0xCE00, Bytes(0x100, 0x00));
        m.put_wram(0, 0xCE46, {c.cell});     // x 0x5D + 3 = 0x60: cell 0x46
        m.write(0xFFAC, {0x00, kPage});
        m.allow_fallback(6, 0x4713, 0x4720); // the tile reactions run interpreted
        m.regs(0, 0, 0, kPage, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_5655"));
        std::vector<TileAction> t = tile_actions(m);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].action, 1);
        EXPECT_EQ(t[0].y, 0x48);
        EXPECT_EQ(t[0].x, 0x60);
        if (c.deleted) {
            EXPECT_EQ(m.wram(1, kPage << 8, 0x40), Bytes(0x40, 0));
        } else {
            EXPECT_EQ(m.field(kPage, kX), 0x60);
            EXPECT_EQ(m.field(kPage, 0x20), 0x01) << "the animation advanced";
        }
    }
}

// The update pass enters id 0x28 with HL = the handler and the flags of
// rst_00's last add (2 x 0x28 + 0xAA: NZ, no carry).
void enter_box(Machine& m) {
    m.regs(0, 0, 0, 0xD6, 0x01, 0x5A, 0x8C);
    m.flags(false, false, false, false);
}

// The hit box: placed in the set-up frame without tile actions, then for
// 20 frames placed and working the tiles around it, then deleted.
TEST(AttackBox, TwentyFramesOfBoxAndTileActions) {
    struct Case {
        const char* what;
        uint8_t second_id, direction;
        uint8_t ry, rx;
        int8_t dy, dx;
        uint8_t action;
        Bytes points;  // dy, dx pairs around the box
    } cases[] = {
        {"the second character with id 0x0B facing up", 0x0B, 0, 0x10, 0x0C, -12, 0, 0x0F,
         {0xF8, 0x08, 0xF8, 0xF8, 0x08, 0x08, 0x08, 0xF8}},
        {"facing left", 0x0B, 3, 0x0C, 0x12, -2, -8, 0x0F, {0xF8, 0x08, 0xF8, 0xF8, 0x08, 0x08, 0x08, 0xF8}},
        {"facing right", 0x0B, 1, 0x0C, 0x12, -2, 8, 0x0F, {0xF8, 0x08, 0xF8, 0xF8, 0x08, 0x08, 0x08, 0xF8}},
        {"facing down", 0x0B, 2, 0x10, 0x0C, 8, 0, 0x0F, {0xF8, 0x08, 0xF8, 0xF8, 0x08, 0x08, 0x08, 0xF8}},
        {"another second character", 0x0A, 3, 0x18, 0x18, 16, 0, 0x11,
         {0x00, 0x00, 0xF0, 0xF0, 0xF0, 0x00, 0xF0, 0x10, 0x00, 0xF0, 0x00, 0x10, 0x10, 0xF0, 0x10, 0x00, 0x10,
          0x10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.record(0xD6, 0x28, 0);
        m.field(0xD6, kDamage, {0xF9});  // as its maker leaves it
        m.field(0xD1, kId, {c.second_id});
        m.field(0xD1, kDirection, {c.direction});
        m.field(0xD0, kY, {0x60, 0, 0x70, 0, 0x00});
        m.write(0xFFAC, {0x00, 0xD6});
        m.allow_fallback(6, 0x4713, 0x4720); // the tile reactions run interpreted
        enter_box(m);
        ASSERT_TRUE(m.run("func_07_5a8c"));
        EXPECT_EQ(m.field(0xD6, kState), 1);
        EXPECT_EQ(m.field(0xD6, kCounter), 0x14);
        EXPECT_TRUE(tile_actions(m).empty());
        EXPECT_EQ(m.field(0xD6, kCollisionFlags), 0x99) << "set up from its id's row";
        EXPECT_EQ(m.field(0xD6, kDamage), 0xFC);
        EXPECT_EQ(m.field(0xD6, kLocal3A), 0xFC);
        EXPECT_EQ(m.field(0xD6, kLocal3C), 0xFF);
        uint8_t y = uint8_t(0x60 + c.dy), x = uint8_t(0x70 + c.dx);
        EXPECT_EQ(m.field(0xD6, kRadiusY), c.ry);
        EXPECT_EQ(m.field(0xD6, kRadiusX), c.rx);
        EXPECT_EQ(m.field(0xD6, kY), y);
        EXPECT_EQ(m.field(0xD6, kX), x);
        EXPECT_EQ(m.field(0xD6, kZ), 0xFE);
        for (int frame = 1; frame <= 20; frame++) {
            // the controlled character moves on; the box follows it each frame
            m.field(0xD0, kY, {uint8_t(0x60 + frame), 0, uint8_t(0x70 - frame)});
            y = uint8_t(0x60 + frame + c.dy), x = uint8_t(0x70 - frame + c.dx);
            enter_box(m);
            ASSERT_TRUE(m.run("func_07_5a8c"));
            std::vector<TileAction> t = tile_actions(m);
            ASSERT_EQ(t.size(), c.points.size() / 2) << frame;
            for (size_t i = 0; i < t.size(); i++) {
                EXPECT_EQ(t[i].action, c.action);
                EXPECT_EQ(t[i].y, uint8_t(y + c.points[2 * i])) << i;
                EXPECT_EQ(t[i].x, uint8_t(x + c.points[2 * i + 1])) << i;
            }
            if (frame < 20) {
                ASSERT_EQ(m.field(0xD6, kCounter), 20 - frame);
                EXPECT_EQ(m.field(0xD6, kY), y) << frame;
                EXPECT_EQ(m.field(0xD6, kX), x) << frame;
            }
        }
        EXPECT_EQ(m.wram(1, 0xD600, 0x40), Bytes(0x40, 0)) << "deleted in its twentieth frame";
    }
}

// The unseen box in front of the second character: 12 runs, each placed
// anew; a hit (bit 1 of its result) or a tile that reacts to action 0x12
// ends it and tells the second character; time running out does not.
TEST(StrikeBox, TwelveRunsUnlessItStrikes) {
    struct Case {
        const char* what;
        uint8_t result;
        bool tile_reacts;
        int runs;       // the run that deletes it
        bool told;
        size_t tile_actions;  // in the last run
    } cases[] = {
        {"runs out", 0x00, false, 12, false, 1},
        {"bit 7 of the result is no hit", 0x80, false, 12, false, 1},
        {"a hit ends it before the tile action", 0x02, false, 1, true, 0},
        {"a tile that reacts", 0x00, true, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.record(0xD6, 0x2B, 0);
        m.field(0xD6, kCollisionResult, {c.result});
        m.field(0xD1, kDirection, {1});
        m.field(0xD1, kY, {0x50, 0, 0x60, 0, 0x03});
        m.field(0xD1, 0x35, {0x00});
        if (c.tile_reacts) {
            m.reacting_tile(0x21);
            m.room_tiles(0x21);
        }
        m.allow_fallback(6, 0x4713, 0x4720);
        m.write(0xFFAC, {0x00, 0xD6});
        const uint8_t ram_bank = m.cpu().ram_bank;
        for (int run = 1; run <= c.runs; run++) {
            if (run == 5) m.field(0xD1, kDirection, {3});  // it follows the turn at once
            // as the update pass enters id 0x2B: HL = the handler, the flags
            // of rst_00's 2 x 0x2B + 0xAA (zero, half and full carry)
            m.regs(0, 0, 0, 0xD6, 0x01, 0x4F, 0xEA);
            m.flags(true, false, true, true);
            ASSERT_TRUE(m.run("func_07_4fea"));
            if (run < c.runs) {
                ASSERT_EQ(m.field(0xD6, kState), 1) << run;
                ASSERT_EQ(m.field(0xD6, kCounter), 0x0C - run) << run;
                EXPECT_EQ(m.field(0xD6, kY), 0x4E);
                EXPECT_EQ(m.field(0xD6, kX), run < 5 ? 0x6A : 0x56);
                EXPECT_EQ(m.field(0xD6, kZ), 0x03);
                EXPECT_EQ(m.field(0xD6, kCollisionFlags), 0x8F);
            }
        }
        EXPECT_EQ(m.wram(1, 0xD600, 0x40), Bytes(0x40, 0));
        EXPECT_EQ(m.cpu().ram_bank, ram_bank) << "nothing written through the handler's address";
        EXPECT_EQ(m.field(0xD1, 0x35), c.told ? 1 : 0);
        EXPECT_EQ(m.calls_of("apply_tile_action").size(), c.tile_actions);
        for (const TileAction& t : tile_actions(m)) {
            EXPECT_EQ(t.action, 0x12);
            EXPECT_EQ(m.room_tile(uint8_t((t.y & 0xF0) | t.x >> 4)), c.tile_reacts ? Machine::kReactedTile : 0x00)
                << "the tile at the box";
        }
    }
}

} // namespace

