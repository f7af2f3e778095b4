// Ids 0x20-0x24, the small objects an item throws: the set-up, the flight
// of a spread and the hop of a placed one, the transitions by id, the
// endings, and the lying of ids 0x21 and 0x23. The image holds the game's
// animation tables, so the bursts and blinks run on the real sequences.
#include "side_objects.h"

namespace {

using namespace so;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xD8;
constexpr uint8_t kSubId = 0x02, kParam = 0x03, kSubState = 0x05, kCounter = 0x06, kCounter2 = 0x07,
                  kAngle = 0x09, kSpeed = 0x10, kSpeedZ = 0x14, kDrawFlags = 0x1A, kAnimCounter = 0x20,
                  kAnimParam = 0x21, kLocal31 = 0x31, kLocal3B = 0x3B;
constexpr uint16_t kSpreadCount = 0xCCF1, kRoomType = 0xCC4F, kRoomTiles = 0xCF00, kRoomCells = 0xCE00,
                   kRoomBounds = 0xCCA0, kFrameTick = 0xCC00, kRoomProperties = 0xCC50,
                   kSoundIndex = 0xFFB3;

// A record of id at (0x50, 0x60) facing right in an open room on screen.
void place(Machine& m, uint8_t id, uint8_t sub_id, uint8_t state) {
    m.field(kPage, 0x00, Bytes(0x40, 0x00));
    m.record(kPage, id, state);
    m.field(kPage, kSubId, {sub_id});
    m.field(kPage, kDirection, {0x01});
    m.field(kPage, kY, {0x50, 0x00, 0x60});
    m.put_wram(0, kRoomType, {0});
    m.put_wram(0, kRoomTiles, Bytes(0x100, 0x00));
    m.put_wram(0, kRoomCells, Bytes(0x100, 0x00));
    m.put_wram(0, kRoomBounds, {0xA0, 0xF8});
    m.put_wram(0, kRoomProperties, {0x00});
    m.put_rom(0, 0x246D, {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4,
                          4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 0, 0});
    m.set([](GBContext* c) {
        c->hram[0xFFA8 - 0xFF80] = 0x00;  // camera at the room's corner
        c->hram[0xFFAA - 0xFF80] = 0x00;
        c->hram[kSoundIndex - 0xFF80] = 0xA0;
    });
    m.write(0xFFAC, {0x00, kPage});
    m.watch("func_0c74");
    m.watch("func_2b36");
    m.allow_fallback(6, 0x4713, 0x4720);  // the tile reactions run interpreted
}

bool step(Machine& m) {
    m.regs(0, 0, 0, kPage, 0x01, 0, 0);
    return m.run("func_07_4cc3");
}

std::vector<uint8_t> sounds(const Machine& m) {
    std::vector<uint8_t> out;
    for (const auto& c : m.calls_of("func_0c74")) out.push_back(c.a);
    return out;
}

std::vector<uint8_t> tile_actions(const Machine& m) {
    std::vector<uint8_t> out;
    for (const auto& c : m.calls_of("func_2b36")) out.push_back(c.a);
    return out;
}

// Look n in force: attributes, tile base and counter.
void expect_look(const Machine& m, uint8_t attributes, uint8_t tile_base, uint8_t counter) {
    EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kAttributesBase), 3), (Bytes{attributes, attributes, tile_base}));
    EXPECT_EQ(m.field(kPage, kCounter), counter);
}

TEST(LaunchedObjects, SetUpBySubIdAndDirection) {
    struct Case {
        const char* what;
        uint8_t id, sub_id, direction;
        uint8_t angle, y, x, z, speed, count;
    } cases[] = {
        {"spread 1 right", 0x20, 1, 1, 0x08, 0x51, 0x64, 0xFE, 0x78, 1},
        {"spread 2 right", 0x21, 2, 1, 0x0A, 0x51, 0x64, 0xFE, 0x78, 1},
        {"spread 3 right", 0x22, 3, 1, 0x06, 0x51, 0x64, 0xFE, 0x78, 1},
        {"spread 3 up wraps", 0x20, 3, 0, 0x1E, 0x4C, 0x60, 0xFE, 0x78, 1},
        {"spread 2 up", 0x20, 2, 0, 0x02, 0x4C, 0x60, 0xFE, 0x78, 1},
        {"placed left", 0x21, 0, 3, 0x18, 0x51, 0x5B, 0xFE, 0x1E, 0},
        {"placed down", 0x22, 0, 2, 0x10, 0x55, 0x60, 0xFE, 0x1E, 0},
        {"placed 0x23 drops from above, no launch", 0x23, 0, 1, 0xFF, 0x50, 0x60, 0xF8, 0x33, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, c.id, c.sub_id, 0);
        m.field(kPage, kDirection, {c.direction});
        m.field(kPage, kSpeed, {0x33});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kState), 1);
        EXPECT_EQ(m.field(kPage, kAngle), c.angle);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kY), 5), (Bytes{c.y, 0, c.x, 0, c.z}));
        EXPECT_EQ(m.field(kPage, kSpeed), c.speed);
        EXPECT_EQ(m.read(kSpreadCount), c.count);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kSpeedZ), 2), (Bytes{0xE0, 0xFF}));
        EXPECT_EQ(m.field(kPage, kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), 0x7B + c.id);
        EXPECT_EQ(m.field(kPage, kParam), 0x00);
    }
}

// Id 0x24 draws its kind from the random step and collides as that kind.
TEST(LaunchedObjects, Id24DrawsItsKind) {
    // 3 x state: the new low byte is its high byte + the old low byte.
    struct Case {
        uint8_t low, high, kind;
    } cases[] = {{0x34, 0x12, 2}, {0x35, 0x12, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        Machine m;
        place(m, 0x24, 0, 0);
        m.write(0xFF94, {c.low, c.high});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kParam), c.kind);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), 0x9B + c.kind);
    }
}

// A spread member in flight: a contact first, then a wall at its spot
// before the move, then the screen's edge.
TEST(LaunchedObjects, SpreadFlight) {
    struct Case {
        const char* what;
        uint8_t id, hit, y, cell;  // cell: the collision byte at its spot
        uint8_t enabled, state, x, flags, draw_flags;
        Bytes sounds, actions, look;
        uint8_t count;
    } cases[] = {
        {"flies on, 3 pixels", 0x20, 0, 0x50, 0x00, 1, 1, 0x63, 0x9B, 0xC1, {}, {}, {}, 2},
        {"a cell solid only elsewhere", 0x20, 0, 0x50, 0x01, 1, 1, 0x63, 0x9B, 0xC1, {}, {}, {}, 2},
        {"the screen's edge ends it", 0x20, 0, 0x88, 0x00, 0, 0, 0x00, 0x00, 0x00, {}, {}, {}, 1},
        {"id 0x20 at a wall stays in the pass", 0x20, 0, 0x50, 0x0F, 1, 3, 0x60, 0x9B, 0x82, {0x72}, {}, {0x0A, 0x06, 0x3A}, 2},
        {"id 0x21 at a wall bursts", 0x21, 0, 0x50, 0x0F, 1, 3, 0x60, 0x00, 0xC1, {0xD0}, {}, {0x0B, 0x10, 0x3C}, 2},
        {"id 0x22 at a wall bursts", 0x22, 0, 0x50, 0x0F, 1, 3, 0x60, 0x00, 0xC1, {0x72}, {}, {0x09, 0x18, 0x00}, 2},
        {"id 0x23 at a wall marks the tile", 0x23, 0, 0x50, 0x0F, 1, 3, 0x60, 0x1E, 0x82, {0x90}, {0x0D}, {0x09, 0x28, 0x1E}, 2},
        {"id 0x24 at a wall ends as itself", 0x24, 0, 0x50, 0x0F, 1, 3, 0x60, 0x00, 0x82, {0x7B}, {}, {0x08, 0x18, 0x00}, 2},
        {"a contact wins over the wall", 0x21, 1, 0x50, 0x0F, 1, 3, 0x60, 0x00, 0xC1, {0xD0}, {}, {0x0B, 0x10, 0x3C}, 2},
        {"id 0x23 touched", 0x23, 1, 0x50, 0x00, 1, 3, 0x60, 0x00, 0x82, {0x90}, {}, {0x09, 0x28, 0x32}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, c.id, 1, 1);
        m.field(kPage, kY, {c.y});
        m.field(kPage, kAngle, {0x08});
        m.field(kPage, kSpeed, {0x78});
        m.field(kPage, kCollisionFlags, {uint8_t(0x7B + c.id)});
        m.field(kPage, kCollisionResult, {c.hit});
        m.field(kPage, 0x3C, {0xFF});
        m.field(kPage, kDrawFlags, {0xC1});
        m.put_wram(0, kSpreadCount, {0x02});
        m.put_wram(0, uint16_t(kRoomCells + (c.y & 0xF0) + 6), {c.cell});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kEnabled), c.enabled);
        EXPECT_EQ(m.field(kPage, kState), c.state);
        EXPECT_EQ(m.field(kPage, kX), c.x);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), c.flags);
        EXPECT_EQ(m.field(kPage, kDrawFlags), c.draw_flags);
        EXPECT_EQ(sounds(m), c.sounds);
        EXPECT_EQ(tile_actions(m), c.actions);
        EXPECT_EQ(m.read(kSpreadCount), c.count);
        if (!c.look.empty()) {
            expect_look(m, c.look[0], c.look[1], c.look[2]);
            EXPECT_EQ(m.field(kPage, kAnimCounter), 0xFF) << "one animation step on the way";
        }
    }
}

// A placed record hops and falls; what it does on landing goes by its id.
TEST(LaunchedObjects, PlacedLandingById) {
    struct Case {
        const char* what;
        uint8_t id;
        uint8_t enabled, state, flags, draw_flags, radius;
        Bytes sounds, actions;
    } cases[] = {
        {"id 0x20 ends still colliding", 0x20, 1, 3, 0x9B, 0x82, 4, {0x52, 0x72}, {}},
        {"id 0x21 lies", 0x21, 1, 2, 0x1C, 0x83, 4, {0x52, 0x85}, {}},
        {"id 0x22 is gone", 0x22, 0, 0, 0x00, 0x00, 0, {0x52}, {}},
        {"id 0x23 lies, marking its tile", 0x23, 1, 2, 0x00, 0x82, 2, {0x52, 0x90}, {0x0D}},
        {"id 0x24 bursts", 0x24, 1, 3, 0x00, 0x82, 4, {0x52, 0x7B}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, c.id, 0, 1);
        m.field(kPage, kAngle, {0x08});
        m.field(kPage, kSpeed, {0x28});
        m.field(kPage, kZ, {0xFF});
        m.field(kPage, kSpeedZ, {0x00, 0x02});
        m.field(kPage, kCollisionFlags, {uint8_t(0x7B + c.id)});
        m.field(kPage, kRadiusY, {4, 4});
        m.field(kPage, kDrawFlags, {0xC1});
        m.field(kPage, kSubState, {0x07});
        m.set([](GBContext* ctx) { ctx->ram_enabled = 1; });
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.cpu().ram_enabled, 1) << "no write to the cartridge's registers";
        if (c.id == 0x20) {
            EXPECT_EQ(m.field(kPage, kAnimCounter), 0xFF) << "the animation steps in the landing frame";
        }
        EXPECT_EQ(m.field(kPage, kEnabled), c.enabled);
        EXPECT_EQ(m.field(kPage, kState), c.state);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), c.flags);
        EXPECT_EQ(m.field(kPage, kDrawFlags), c.draw_flags);
        EXPECT_EQ(m.field(kPage, kRadiusY), c.radius);
        EXPECT_EQ(m.field(kPage, kRadiusX), c.radius);
        EXPECT_EQ(sounds(m), c.sounds);
        EXPECT_EQ(tile_actions(m), c.actions);
        if (c.state == 2) { EXPECT_EQ(m.field(kPage, kSubState), 0); }
        if (c.enabled) { EXPECT_EQ(m.field(kPage, kX), 0x61) << "one step of 1 pixel before the fall"; }
    }
    // Id 0x21's look and its second animation; id 0x23's look.
    {
        Machine m;
        place(m, 0x21, 0, 1);
        m.field(kPage, kZ, {0xFF});
        m.field(kPage, kSpeedZ, {0x00, 0x02});
        ASSERT_TRUE(step(m));
        expect_look(m, 0x0B, 0x3C, 0x96);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x1E), 6), (Bytes{0xAB, 0x0F, 0x08, 0x00, 0xD9, 0x65}))
            << "animation 1 of id 0x21: 08/08/00 at 65D6, frame 0x4FAB (high byte AND 0x3F)";
    }
    {
        Machine m;
        place(m, 0x23, 0, 1);
        m.field(kPage, kZ, {0xFF});
        m.field(kPage, kSpeedZ, {0x00, 0x02});
        ASSERT_TRUE(step(m));
        expect_look(m, 0x09, 0x28, 0xB4);
    }
}

// In the air nothing changes but the height; ground of kind bit 0 stops
// the hop; outside the room's bounds it is gone; a hazard makes its effect.
TEST(LaunchedObjects, PlacedFall) {
    struct Case {
        const char* what;
        uint8_t y, local_3b, tile;
        uint8_t enabled, state, x, effect;
    } cases[] = {
        {"in the air", 0x50, 0x00, 0x00, 1, 1, 0x61, 0x00},
        {"held by its ground", 0x50, 0x01, 0x00, 1, 1, 0x60, 0x00},
        {"outside the bounds", 0xA0, 0x00, 0x00, 0, 0, 0x00, 0x00},
        {"lands on a hazard", 0x50, 0x00, 0xFD, 0, 0, 0x00, 0x03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x20, 0, 1);
        m.field(kPage, kY, {c.y});
        m.field(kPage, kAngle, {0x08});
        m.field(kPage, kSpeed, {0x28});
        m.field(kPage, kLocal3B, {c.local_3b});
        m.field(kPage, kZ, {uint8_t(c.tile ? 0xFF : 0xF0)});
        m.field(kPage, kSpeedZ, {0x00, uint8_t(c.tile ? 0x02 : 0x00)});
        m.put_wram(0, uint16_t(kRoomTiles + 0x56), {c.tile});
        m.put_wram(0, kSpreadCount, {0x02});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kEnabled), c.enabled);
        EXPECT_EQ(m.field(kPage, kState), c.state);
        EXPECT_EQ(m.field(kPage, kX), c.x);
        EXPECT_EQ(m.field(0xD2, 0x41), c.effect);
        EXPECT_EQ(m.read(kSpreadCount), 0x02) << "a placed record is not counted";
        EXPECT_EQ(m.wram(0, kRoomBounds, 2), (Bytes{0xA0, 0xF8}));
        EXPECT_TRUE(sounds(m).empty());
        if (c.enabled) {
            EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kSpeedZ), 2), (Bytes{0x1C, 0x00})) << "gravity 0x1C";
        }
    }
}

// Id 0x24 touched turns into its kind, which then takes the contact; a
// contact on its weak side ends it as itself.
TEST(LaunchedObjects, Id24Touched) {
    struct Case {
        const char* what;
        uint8_t param, result;
        uint8_t id, health, draw_flags;
        Bytes sounds;
        uint8_t anim_counter;
        uint16_t anim_pointer;  // animation 0 of the new kind, one step on
    } cases[] = {
        {"kind 2 bursts as 0x22", 2, 0x01, 0x22, 0xFF, 0xC1, {0x72}, 0x03, 0x65CD},
        {"kind 0 ends as 0x20", 0, 0x01, 0x20, 0xFF, 0x82, {0x72}, 0x02, 0x65BC},
        {"kind 3 blinks out as 0x23", 3, 0x01, 0x23, 0xFF, 0x82, {0x90}, 0x03, 0x65E4},
        {"the weak side", 2, 0x40, 0x24, 0x00, 0x82, {0x7B}, 0xFF, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x24, 1, 1);
        m.field(kPage, kParam, {c.param});
        m.field(kPage, kCollisionFlags, {uint8_t(0x9B + c.param)});
        m.field(kPage, kCollisionResult, {c.result});
        m.field(kPage, kDrawFlags, {0xC1});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kId), c.id);
        EXPECT_EQ(m.field(kPage, kState), 3);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), 0x00);
        EXPECT_EQ(m.field(kPage, kHealth), c.health);
        EXPECT_EQ(m.field(kPage, kDrawFlags), c.draw_flags);
        EXPECT_EQ(m.field(kPage, kParam), c.param);
        EXPECT_EQ(m.field(kPage, kSubId), 1);
        EXPECT_EQ(sounds(m), c.sounds);
        if (c.id != 0x24) { EXPECT_EQ(m.field(kPage, kDamage), c.id < 0x22 ? 0xFE : 0xFF) << "the new kind's set-up"; }
        const Bytes anim = m.wram(1, uint16_t(kPage << 8 | kAnimCounter), 4);
        EXPECT_EQ(anim[0], c.anim_counter);
        EXPECT_EQ(anim[2] | anim[3] << 8, c.anim_pointer);
    }
}

// Runs the handler frame by frame until the record is gone; the frame it
// went in (1 = the first), 0 when it outlived the limit.
int frames_to_end(Machine& m, int limit, std::vector<uint8_t>* draw = nullptr) {
    for (int frame = 1; frame <= limit; frame++) {
        if (!step(m)) return -1;
        if (m.field(kPage, kEnabled) == 0) return frame;
        if (draw) draw->push_back(m.field(kPage, kDrawFlags));
    }
    return 0;
}

// The endings on the real animations: the bursts end in their ninth frame
// of state 3; id 0x20 touched goes when its animation reaches 0x80, or
// after its count with tile action 0x0C; id 0x23 blinks out on its count.
TEST(LaunchedObjects, Endings) {
    struct Case {
        const char* what;
        uint8_t id, first_hit, hit;
        bool wall;
        int frames;
        Bytes actions;
    } cases[] = {
        {"id 0x21's burst", 0x21, 0x01, 0, false, 9, {}},
        {"id 0x22's burst", 0x22, 0x01, 0, false, 9, {}},
        {"id 0x24's burst", 0x24, 0x40, 0, false, 9, {}},
        {"id 0x20 touched", 0x20, 0x01, 1, false, 4, {}},
        {"id 0x20 untouched: its count", 0x20, 0x01, 0, false, 58, {0x0C}},
        {"id 0x23 against a wall", 0x23, 0x00, 0, true, 30, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        // State 0 starts animation 0; state 1 meets the contact or the wall.
        place(m, c.id, 1, 0);
        m.field(kPage, kCollisionResult, {c.first_hit});
        ASSERT_TRUE(step(m));
        m.put_wram(0, kSpreadCount, {0x01});
        m.field(kPage, kY, {0x50, 0x00, 0x60, 0x00, 0x00});
        m.field(kPage, kAngle, {0x08});
        if (c.wall) m.put_wram(0, uint16_t(kRoomCells + 0x56), {0x0F});
        ASSERT_TRUE(step(m));
        ASSERT_EQ(m.field(kPage, kState), 3);
        m.field(kPage, kCollisionResult, {c.hit});
        // Back in the pass: a burst and a touched id 0x20 leave it at once.
        m.field(kPage, kCollisionFlags, {uint8_t(0x7B + c.id)});
        std::vector<uint8_t> draw;
        ASSERT_TRUE(step(m));
        const bool leaves = c.id != 0x23 && (c.id != 0x20 || c.hit);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), leaves ? 0x00 : 0x7B + c.id);
        draw.push_back(m.field(kPage, kDrawFlags));
        EXPECT_EQ(frames_to_end(m, 300, &draw), c.frames - 1);
        EXPECT_EQ(tile_actions(m), c.actions);
        EXPECT_EQ(m.read(kSpreadCount), 0x00) << "the spread member leaves the count";
        if (c.wall) {
            ASSERT_EQ(draw.size(), 29u);
            for (size_t i = 0; i < draw.size(); i++) {
                const int frame = int(i) + 1;
                const bool shown = frame < 11 || (frame - 11) % 2 == 1;
                EXPECT_EQ(draw[i] & 0x80, shown ? 0x80 : 0x00) << "frame " << frame;
            }
        }
    }
}

// Id 0x20 ending untouched: still above the ground it settles under
// gravity 0x1C; on the ground an entry with parameter bit 6 looks at the
// tile under it, and tiles 0xFA-0xFD take it.
TEST(LaunchedObjects, Id20Settles) {
    struct Case {
        const char* what;
        uint8_t z_fraction, z, tile;
        uint8_t enabled, speed_z;
    } cases[] = {
        {"in the air", 0x00, 0xF0, 0x00, 1, 0x1C},
        {"a fraction above", 0x80, 0x00, 0xFB, 1, 0x00},
        {"over tile 0xFB", 0x00, 0x00, 0xFB, 0, 0x00},
        {"over tile 0xF9", 0x00, 0x00, 0xF9, 1, 0x00},
        {"in the air, both height bytes alike", 0xF0, 0xF0, 0x00, 1, 0x1C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x20, 0, 3);
        m.field(kPage, kCounter, {0x20});
        m.field(kPage, kZFraction, {c.z_fraction, c.z});
        m.field(kPage, kAnimCounter, {0x01, 0x00, 0xC2, 0x65});  // next: 02/06/40
        m.put_wram(0, uint16_t(kRoomTiles + 0x56), {c.tile});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kEnabled), c.enabled);
        if (c.enabled) { EXPECT_EQ(m.field(kPage, kSpeedZ), c.speed_z); }
        EXPECT_TRUE(tile_actions(m).empty()) << "taken by the tile without a tile action";
    }
}

// Id 0x23 cycles its palette every fourth count, bit 3 kept, also in a
// frame whose animation step reads a new entry (its real animation 0).
TEST(LaunchedObjects, Id23ColourSteps) {
    Machine m;
    place(m, 0x23, 1, 3);
    m.field(kPage, kCounter, {0x08});
    m.field(kPage, kAttributesBase, {0x09, 0x09});
    m.field(kPage, kDrawFlags, {0x82});
    m.field(kPage, kAnimCounter, {0x01, 0x00, 0xE1, 0x65});
    std::vector<uint8_t> colours;
    for (int i = 0; i < 7; i++) {
        ASSERT_TRUE(step(m));
        colours.push_back(m.field(kPage, kAttributes));
    }
    EXPECT_EQ(colours, (Bytes{0x0A, 0x0A, 0x0A, 0x0A, 0x0B, 0x0B, 0x0B}));
    EXPECT_EQ(m.field(kPage, kAttributesBase), 0x0B);
    ASSERT_TRUE(step(m));
    EXPECT_EQ(m.field(kPage, kEnabled), 0) << "its count out";
}

// Id 0x21 lying: its count runs on even frames only; it blinks below 30,
// holds aim on itself, and looks at a point only when its animation turns.
TEST(LaunchedObjects, Id21Lying) {
    Machine m;
    place(m, 0x21, 0, 2);
    m.field(kPage, kCounter, {0x20});
    m.field(kPage, kDrawFlags, {0x83});
    m.field(kPage, kRadiusY, {4, 4});
    m.field(kPage, kAnimCounter, {0x02, 0x00, 0xD9, 0x65});  // animation 1, two frames into its entry
    m.field(kPage, kLocal31, {0x51, 0x62});                   // a point inside its box
    m.write(0xFFB0, {0x00, 0x00});
    m.put_wram(0, kFrameTick, {0x01});
    ASSERT_TRUE(step(m));
    EXPECT_EQ(m.field(kPage, kCounter), 0x20) << "odd frame: no count";
    EXPECT_EQ(m.read(0xFFB0), 0x50);
    EXPECT_EQ(m.read(0xFFB1), 0x60);
    EXPECT_EQ(m.read(0xCCF0), 0xFF);
    EXPECT_EQ(m.field(kPage, kDrawFlags), 0x83) << "no blink at 32";
    EXPECT_EQ(m.field(kPage, kLocal31), 0x51) << "the point waits for a new entry";
    m.put_wram(0, kFrameTick, {0x02});
    m.field(kPage, kCounter, {0x1E});
    ASSERT_TRUE(step(m));
    EXPECT_EQ(m.field(kPage, kEnabled), 0) << "the new entry looks at the point, inside the box";

    // A point farther away: a quarter-pixel step toward it, and it is used up.
    Machine far;
    place(far, 0x21, 0, 2);
    far.field(kPage, kCounter, {0x1E});
    far.field(kPage, kDrawFlags, {0x83});
    far.field(kPage, kRadiusY, {4, 4});
    far.field(kPage, kAnimCounter, {0x01, 0x00, 0xD9, 0x65});
    far.field(kPage, kLocal31, {0x70, 0x60});
    ASSERT_TRUE(step(far));
    EXPECT_EQ(far.wram(1, uint16_t(kPage << 8 | kYFraction), 2), (Bytes{0x40, 0x50}));
    EXPECT_EQ(far.field(kPage, kLocal31), 0x00);
    EXPECT_EQ(far.field(kPage, kEnabled), 1);
    EXPECT_EQ(far.field(kPage, kCounter), 0x1D);
    EXPECT_EQ(far.field(kPage, kDrawFlags), 0x03) << "blinks below 30";

    // At 30 after the count it does not blink yet.
    Machine edge;
    place(edge, 0x21, 0, 2);
    edge.field(kPage, kCounter, {0x1F});
    edge.field(kPage, kDrawFlags, {0x83});
    edge.field(kPage, kAnimCounter, {0x10, 0x00, 0xD9, 0x65});
    ASSERT_TRUE(step(edge));
    EXPECT_EQ(edge.field(kPage, kCounter), 0x1E);
    EXPECT_EQ(edge.field(kPage, kDrawFlags), 0x83);

    // The count running out on an even frame.
    Machine last;
    place(last, 0x21, 0, 2);
    last.field(kPage, kCounter, {0x01});
    last.put_wram(0, kFrameTick, {0x00});
    last.put_wram(0, 0xCCF0, {0x00});
    ASSERT_TRUE(step(last));
    EXPECT_EQ(last.field(kPage, kEnabled), 0);
    EXPECT_EQ(last.read(0xCCF0), 0x00) << "no aim in the frame it goes";
}

// Id 0x21 deleted by a hazard under it through its jump: the update pass
// ends with it, so the record above it waits for the next frame.
TEST(LaunchedObjects, Id21OnAHazardEndsThePass) {
    Machine m;
    place(m, 0x21, 0, 2);
    m.field(kPage, kCounter, {0x80});
    m.field(kPage, kAnimCounter, {0x10, 0x00, 0xD9, 0x65});
    m.put_wram(0, uint16_t(kRoomTiles + 0x56), {0xFD});
    m.record(0xDA, 0x01, 1);
    m.put_wram(0, 0xCCA5, {0x00});
    ASSERT_TRUE(m.run("func_07_485a"));
    EXPECT_EQ(m.field(kPage, kEnabled), 0);
    EXPECT_EQ(m.field(0xD2, 0x41), 0x03) << "its effect";
    EXPECT_EQ(m.field(0xDA, kEnabled), 1) << "the next page not run";
    ASSERT_TRUE(m.run("func_07_485a"));
    EXPECT_EQ(m.field(0xDA, kEnabled), 0) << "run in the next frame";
}

// Id 0x23 lying, in a room of the kind that lifts the character: it waits,
// takes the character when stepped on, holds 59 frames, rises 64 frames
// with it and hands over to the scene in the 65th.
TEST(LaunchedObjects, Id23LiftsTheCharacter) {
    Machine m;
    place(m, 0x23, 0, 2);
    m.field(kPage, kCounter, {0xB4});
    m.field(kPage, kRadiusY, {2, 2});
    m.field(kPage, kDrawFlags, {0x82});
    m.field(kPage, kAttributesBase, {0x09, 0x09});
    m.field(kPage, kAnimCounter, {0x03, 0x00, 0xE1, 0x65});
    m.put_wram(0, kRoomProperties, {0x01});
    m.put_wram(0, 0xCC48, {0xD0});
    m.put_wram(0, 0xCC49, {0x00});  // map group 0: it carries the character
    m.field(0xD0, kY, {0x50, 0x00, 0x70, 0x00, 0x00});
    m.field(0xD0, kId, {0x00});
    m.field(0xD0, kCollisionFlags, {0x80, 0x00, 0x04, 0x04});
    // Not touching: the ending's count runs too.
    ASSERT_TRUE(step(m));
    EXPECT_EQ(m.field(kPage, kSubState), 0);
    EXPECT_EQ(m.field(kPage, kCounter), 0xB3);
    // Stepped on.
    m.field(0xD0, kX, {0x61});
    ASSERT_TRUE(step(m));
    EXPECT_EQ(m.field(kPage, kSubState), 1);
    EXPECT_EQ(m.field(kPage, kCounter2), 0x3C);
    EXPECT_EQ(m.field(kPage, kX), 0x61) << "it takes the character's place";
    EXPECT_EQ(m.field(kPage, kDrawFlags), 0x80);
    EXPECT_EQ(m.read(0xCC02), 1);
    EXPECT_EQ(m.read(0xCCA6), 1);
    EXPECT_EQ(m.read(0xCCAB), 1);
    EXPECT_EQ(m.read(0xCC6A), 7);
    EXPECT_EQ(m.field(kPage, kCounter), 0xB3) << "no count once taken";
    m.put_wram(0, 0xCC78, {0x55});
    int hold = 0;
    uint8_t shown = 0x80;
    while (m.field(kPage, kSubState) == 1 && hold < 100) {
        m.field(0xD0, kX, {0x00});
        ASSERT_TRUE(step(m));
        hold++;
        shown ^= 0x80;
        if (m.field(kPage, kSubState) == 1) {
            EXPECT_EQ(m.field(0xD0, kX), 0x61) << "kept on the record";
            EXPECT_EQ(m.field(kPage, kDrawFlags), shown) << "blinking";
        }
    }
    EXPECT_EQ(hold, 60) << "59 frames of hold, the rise starts in the 60th";
    EXPECT_EQ(m.read(0xCC78), 0x00) << "the ground effects of the carried character off";
    EXPECT_EQ(m.field(kPage, kZ), 0xFE);
    int rise = 1;
    while (m.field(kPage, kEnabled) && rise < 100) {
        ASSERT_TRUE(step(m));
        rise++;
        if (m.field(kPage, kEnabled)) { EXPECT_EQ(m.field(0xD0, kZ), m.field(kPage, kZ)); }
    }
    EXPECT_EQ(rise, 65);
    EXPECT_EQ(m.field(0xD0, 0x05), 2);
    EXPECT_EQ(m.read(0xCC04), 0x16);
    EXPECT_EQ(m.read(0xCBCB), 0x05) << "screen service 6 with 5";
}

// Touched but not taken: mounted, the second character in control, an
// item of kind 4 carried, a character not free: the ending's count runs.
TEST(LaunchedObjects, Id23PickUpRefused) {
    struct Case {
        const char* what;
        uint16_t address;
        uint8_t value;
    } cases[] = {
        {"mounted", 0xCC88, 0x01},
        {"mounted, bit 1 alone", 0xCC88, 0x02},
        {"the second character in control", 0xCC48, 0xD1},
        {"carrying kind 4", 0xCC76, 0x43},
        {"the character is not id 0", 0xD001, 0x02},
        {"the character is busy", 0xD02A, 0x01},
        {"not touching", 0xD00D, 0x70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x23, 0, 2);
        m.field(kPage, kCounter, {0xB4});
        m.field(kPage, kRadiusY, {2, 2});
        m.field(kPage, kAnimCounter, {0x03, 0x00, 0xE1, 0x65});
        m.put_wram(0, kRoomProperties, {0x01});
        m.put_wram(0, 0xCC48, {0xD0});
        m.field(0xD0, kY, {0x50, 0x00, 0x61, 0x00, 0x00});
        m.field(0xD0, kCollisionFlags, {0x80, 0x00, 0x04, 0x04});
        m.field(0xD1, kY, {0x50, 0x00, 0x61, 0x00, 0x00});  // the second one stands on it too
        m.field(0xD1, kCollisionFlags, {0x80, 0x00, 0x04, 0x04});
        if (c.address >= 0xD000) {
            m.put_wram(1, c.address, {c.value});
        } else {
            m.put_wram(0, c.address, {c.value});
        }
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kSubState), 0);
        EXPECT_EQ(m.field(kPage, kCounter), 0xB3);
        EXPECT_EQ(m.field(kPage, kAnimCounter), 0x01) << "two animation steps";
        EXPECT_EQ(m.read(0xCC6A), 0x00);
    }
    // And taken when nothing stands in the way.
    Machine m;
    place(m, 0x23, 0, 2);
    m.field(kPage, kCounter, {0xB4});
    m.field(kPage, kRadiusY, {2, 2});
    m.field(kPage, kAnimCounter, {0x03, 0x00, 0xE1, 0x65});
    m.put_wram(0, kRoomProperties, {0x01});
    m.put_wram(0, 0xCC48, {0xD0});
    m.put_wram(0, 0xCC76, {0x33});
    m.field(0xD0, kY, {0x50, 0x00, 0x61, 0x00, 0x00});
    m.field(0xD0, kCollisionFlags, {0x80, 0x00, 0x04, 0x04});
    ASSERT_TRUE(step(m));
    EXPECT_EQ(m.field(kPage, kSubState), 1);
}

// Elsewhere it blinks out: in another kind of room at once, over a
// counter2 of 0 in 256 frames; defeat during the hold counts the rest down.
TEST(LaunchedObjects, Id23BlinksOut) {
    {
        Machine m;
        place(m, 0x23, 0, 2);
        m.field(kPage, kCounter, {0xB4});
        m.field(kPage, kDrawFlags, {0x82});
        m.field(kPage, kAnimCounter, {0x03, 0x00, 0xE1, 0x65});
        m.put_wram(0, kRoomProperties, {0x21});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kSubState), 3);
        EXPECT_EQ(m.field(kPage, kCounter), 0xB4) << "not counted: that frame ends there";
        EXPECT_EQ(frames_to_end(m, 300), 256);
    }
    for (uint8_t defeated : {uint8_t(0x01), uint8_t(0x02)}) {
        SCOPED_TRACE(int(defeated));
        Machine m;
        place(m, 0x23, 0, 2);
        m.field(kPage, kSubState, {1});
        m.field(kPage, kCounter2, {0x05});
        m.field(kPage, kDrawFlags, {0x80});
        m.field(kPage, kAnimCounter, {0x03, 0x00, 0xE1, 0x65});
        m.put_wram(0, 0xCC34, {defeated});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kSubState), 3);
        EXPECT_EQ(m.field(kPage, kCounter2), 0x05);
        std::vector<uint8_t> draw;
        EXPECT_EQ(frames_to_end(m, 10, &draw), 5);
        EXPECT_EQ(draw, (Bytes{0x00, 0x80, 0x00, 0x80}));
    }
    {
        // Outside map group 0 the hold neither blinks nor carries.
        Machine m;
        place(m, 0x23, 0, 2);
        m.field(kPage, kSubState, {1});
        m.field(kPage, kCounter2, {0x05});
        m.field(kPage, kDrawFlags, {0x80});
        m.field(kPage, kAnimCounter, {0x03, 0x00, 0xE1, 0x65});
        m.put_wram(0, 0xCC49, {0x08});
        m.field(0xD0, kX, {0x10});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kDrawFlags), 0x80);
        EXPECT_EQ(m.field(0xD0, kX), 0x10);
        EXPECT_EQ(m.field(kPage, kCounter2), 0x04);
    }
}

}  // namespace

namespace {

using namespace so;

// Where height lies in y, a placed record over ground of kind bit 0 falls a
// pixel in a frame whose parity the ground's sorting clears; its ground
// byte is not cleared first.
TEST(LaunchedObjects, PlacedFallWhereHeightLiesInY) {
    Machine m;
    place(m, 0x20, 0, 1);
    m.field(kPage, kAngle, {0x08});
    m.field(kPage, kSpeed, {0x28});
    m.field(kPage, kLocal3B, {0x80});
    m.field(kPage, kSpeedZ, {0x00, 0x01});
    m.put_wram(0, kRoomProperties, {0x20});
    m.put_wram(0, uint16_t(kRoomTiles + 0x56), {0xFD});
    ASSERT_TRUE(step(m));
    EXPECT_EQ(m.field(kPage, kY), 0x51);
    EXPECT_EQ(m.field(kPage, kEnabled), 1);
}

} // namespace

namespace {

using namespace so;

// Animation entries of the tests' own in work RAM, where the record's
// pointer leads: duration, frame 0, parameter.
void entries(Machine& m, const Bytes& bytes) {
    m.put_wram(0, 0xC700, bytes);
    m.field(kPage, kAnimCounter, {0x01, 0x00, 0x00, 0xC7});
}

TEST(LaunchedObjects, EndingsByTheParameter) {
    {
        SCOPED_TRACE("id 0x20 on tile 0xFB, bit 6 clear: it stays");
        Machine m;
        place(m, 0x20, 0, 3);
        m.field(kPage, kCounter, {0x20});
        entries(m, {0x10, 0x00, 0x00});
        m.put_wram(0, uint16_t(kRoomTiles + 0x56), {0xFB});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kEnabled), 1);
    }
    {
        SCOPED_TRACE("id 0x20 touched, bit 7: gone, though the entry after ends the burst otherwise");
        Machine m;
        place(m, 0x20, 0, 3);
        m.field(kPage, kCounter, {0x20});
        m.field(kPage, kCollisionResult, {0x01});
        entries(m, {0x01, 0x00, 0x80, 0x10, 0x00, 0x00});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kEnabled), 0);
    }
    {
        SCOPED_TRACE("a burst goes on while bit 7 is clear, bit 0 set");
        Machine m;
        place(m, 0x22, 0, 3);
        m.field(kPage, kCollisionFlags, {0x9D});
        entries(m, {0x10, 0x00, 0x01});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kEnabled), 1);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), 0x00);
    }
    {
        SCOPED_TRACE("id 0x23's last blinks: bit 7 alone toggles, the palette wraps to 8");
        Machine m;
        place(m, 0x23, 0, 3);
        m.field(kPage, kCounter, {0x10});
        m.field(kPage, kAttributesBase, {0x0B, 0x0B});
        m.field(kPage, kDrawFlags, {0x82});
        m.field(kPage, kAnimCounter, {0x05});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kDrawFlags), 0x02);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kAttributesBase), 2), (Bytes{0x08, 0x08}));
    }
    {
        SCOPED_TRACE("id 0x21 lying, an odd frame: the last 30 blink too");
        Machine m;
        place(m, 0x21, 0, 2);
        m.field(kPage, kCounter, {0x10});
        m.field(kPage, kDrawFlags, {0x83});
        m.field(kPage, kAnimCounter, {0x05});
        m.put_wram(0, kFrameTick, {0x01});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kDrawFlags), 0x03);
        EXPECT_EQ(m.field(kPage, kCounter), 0x10) << "counted on even frames only";
    }
    {
        SCOPED_TRACE("the last spread member with the count already 0");
        Machine m;
        place(m, 0x20, 1, 1);
        m.field(kPage, kY, {0x88});
        m.field(kPage, kAngle, {0x08});
        m.field(kPage, kSpeed, {0x78});
        m.put_wram(0, kSpreadCount, {0x00});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kEnabled), 0);
        EXPECT_EQ(m.read(kSpreadCount), 0x00);
    }
    {
        SCOPED_TRACE("id 0x23 lands on a tile its action changes: its look all the same");
        Machine m;
        place(m, 0x23, 0, 1);
        m.reacting_tile(0x33);
        m.put_rom(6, 0x76E4 + 5 * 0x01, {0x00, 0x20, 0x00, 0x1F, Machine::kReactedTile}); // act 0x0D
        m.put_wram(0, uint16_t(kRoomTiles + 0x56), {0x33});
        m.field(kPage, kZ, {0xFF});
        m.field(kPage, kSpeedZ, {0x00, 0x02});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(tile_actions(m), (Bytes{0x0D}));
        EXPECT_EQ(m.room_tile(0x56), Machine::kReactedTile);
        expect_look(m, 0x09, 0x28, 0xB4);
    }
    {
        SCOPED_TRACE("id 0x23 blinking out over a solid cell: no passage check");
        Machine m;
        place(m, 0x23, 0, 2);
        m.field(kPage, kSubState, {3});
        m.field(kPage, kCounter2, {0x05});
        m.field(kPage, kAnimCounter, {0x05});
        m.put_wram(0, uint16_t(kRoomCells + 0x56), {0x0F});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x3C), 3), (Bytes{0x00, 0x00, 0x00}));
    }
}

} // namespace
