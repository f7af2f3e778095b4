// The pick-up: the collection and its boosted amounts, the first frame and
// the turn of sub_id 0x0F into a hittable object, the hop into the resting
// state, the resting timer and its blinking, the carried state, and the
// pull toward the player by distance band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint16_t kStack = 0xFFF0, kEntry = 0x4113, kRng = 0xFF94, kEquipped = 0xC6C5, kDefeated = 0xCC34,
                   kRoomProperties = 0xCC50, kTransformOff = 0xCCF4, kPull = 0xCC79, kFrameTick = 0xCC00,
                   kPlayer = 0xD000, kControlledPage = 0xCC48, kCarrier = 0xD680;
constexpr uint8_t kPage = 0xD3, kCarrierPage = 0xD6;
constexpr uint16_t kPickup = 0xD3C0;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t sub_id, uint16_t seed = 0x1234) : SecondaryMachine(gbx_test_image(), kPage) {
        write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        put_rom(0x15, uint16_t(0x718F + 2 * 0x01), {0x00, 0x7C});
        std::vector<uint8_t> anims;
        for (int i = 0; i < 16; i++) anims.push_back(0x40), anims.push_back(0x7C);
        put_rom(0x15, 0x7C00, anims);
        put_rom(0x15, 0x7C40, {0x7F, 0x00, 0x00, 0xFF, 0xFD});
        field(kEnabled, 1);
        field(kId, 0x01);
        field(kSubId, sub_id);
        field(kY, 0x40);
        field(kX, 0x50);
        field(kRadiusY, 4);
        field(kRadiusX, 4);
        field(kTileBase, 0x40);
        write(kEquipped, {0xFF});
        write(kControlledPage, {0xD0});
        write(uint16_t(kPlayer + kY), {0x10});
        write(uint16_t(kPlayer + kX), {0x10});
        write(uint16_t(kPlayer + kRadiusY), {4, 4});
        write(0xCE00, std::vector<uint8_t>(0xB0, 0));
        watch("func_3f_44c8");
    }
    uint16_t speed_z() const { return uint16_t(field(kSpeedZHigh) << 8 | field(kSpeedZ)); }
    void run(uint8_t status = 0) {
        regs(status, 0x77, 0x66, kPage, 0xC1, 0x55, 0x44);
        flags(status == 0, false, false, false);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        for (const auto& c : calls_of("func_3f_44c8")) gifts.push_back(uint16_t(c.b << 8 | c.c));
    }
    uint8_t next_random() const {
        const uint16_t s = uint16_t(hram(kRng) | hram(kRng + 1) << 8), t = uint16_t(s * 3);
        return uint8_t((t >> 8) + uint8_t(s));
    }
    std::vector<uint16_t> gifts;
};

void write_point(Machine& m, uint8_t y, uint8_t x) { m.write(0xD3F1, {y, x}); }

// A run with B as the object loop leaves it (the handler's bank) and C =
// the status.
void run_from_loop(Machine& m, uint8_t status = 0) {
    m.regs(status, 0x10, status, kPage, 0xC1, 0x55, 0x44);
    m.flags(status == 0, false, false, false);
    const auto r = m.call(kEntry);
    ASSERT_TRUE(r.ok) << r.failure;
    for (const auto& g : m.calls_of("func_3f_44c8")) m.gifts.push_back(uint16_t(g.b << 8 | g.c));
}

// Cartridge RAM enabled with a mark in it; still readable when neither RAM
// enable nor the RAM bank was written.
void mark_cart_ram(Machine& m) {
    m.write(0x0000, {0x0A});
    m.write(0xA000, {0x5A});
}
bool cart_ram_intact(const Machine& m) { return m.read(0xA000) == 0x5A; }

// Status 2 collects in any state: the plain amount, the boosted one with
// 0x26 or the row's own boost item; nothing while the player is defeated or
// for the empty rows.
TEST(Pickup, Collect) {
    struct Case {
        uint8_t sub_id, equipped, defeated;
        uint16_t gift;
    } cases[] = {
        {0x00, 0xFF, 0, 0x2918}, {0x00, 0x26, 0, 0x2930}, {0x01, 0x25, 0, 0x2908}, {0x02, 0x25, 0, 0x2801},
        {0x03, 0x24, 0, 0x2804}, {0x04, 0x26, 0, 0x0308}, {0x04, 0x00, 0, 0x0304}, {0x09, 0x24, 0, 0x2405},
        {0x0E, 0x27, 0, 0x370C}, {0x0F, 0x24, 0, 0x280D}, {0x0D, 0x00, 0, 0x3704}, {0x0A, 0x26, 0, 0},
        {0x0B, 0xFF, 0, 0},      {0x00, 0x26, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.sub_id) << 8 | c.equipped);
        Machine m(c.sub_id);
        m.write(kEquipped, {c.equipped});
        m.write(kDefeated, {c.defeated});
        m.field(kState, 2);
        m.run(2);
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.gifts, c.gift ? std::vector<uint16_t>{c.gift} : std::vector<uint16_t>{});
    }
}

// The touch test collects only once the record is collectable.
TEST(Pickup, Touch) {
    for (bool collectable : {false, true}) {
        Machine m(0x05);
        m.field(kState, 2);
        m.field(kCounter, 0x80);
        m.field(kCollisionFlags, collectable ? 0x81 : 0x01);
        m.write(uint16_t(kPlayer + kY), {0x44});
        m.write(uint16_t(kPlayer + kX), {0x4A});
        m.run();
        EXPECT_EQ(m.gone(), collectable);
        EXPECT_EQ(m.gifts.size(), collectable ? 1u : 0u);
    }
}

// The first frame: the look, the hop's start speed and, with param bit 0,
// the flight speed; side view rests at once.
TEST(Pickup, FirstFrame) {
    struct Case {
        uint8_t sub_id, param, properties, state, speed, tile, attributes, collision;
    } cases[] = {
        {0x03, 0x01, 0x00, 1, 0x19, 0x46, 0x05, 0x01},
        {0x0C, 0x00, 0x00, 1, 0x00, 0x4C, 0x01, 0x01},
        {0x04, 0x01, 0x20, 2, 0x19, 0x50, 0x04, 0x81},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.sub_id));
        Machine m(c.sub_id);
        m.field(kParam, c.param);
        m.field(kCollisionFlags, 0x01);
        m.write(kRoomProperties, {c.properties});
        m.run();
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.field(kSpeed), c.speed);
        EXPECT_EQ(m.speed_z(), 0xFEA0);
        EXPECT_EQ(m.field(kTileBase), c.tile);
        EXPECT_EQ(m.field(kAttributes), c.attributes);
        EXPECT_EQ(m.field(kAttributesBase), c.attributes);
        EXPECT_EQ(m.field(kCollisionFlags), c.collision);
        EXPECT_EQ(m.field(kCounter), c.state == 2 ? 0xF0 : 0);
    }
}

// sub_id 0x0F: below 0xE0 a hittable object by r AND 7 (0x2D where
// room_properties is exactly 0x81) with the pick-up's param as sub_id;
// disabled, it is just deleted; from 0xE0 on an ordinary pick-up, except in
// those rooms.
TEST(Pickup, Transform) {
    struct Case {
        uint8_t properties, disabled;
    } cases[] = {{0x00, 0}, {0x81, 0}, {0xA1, 0}, {0x00, 1}};
    for (const auto& c : cases) {
        for (uint16_t seed = 1; seed < 0x4000; seed += 0x1F3) {
            Machine m(0x0F, seed);
            const uint8_t r = m.next_random();
            SCOPED_TRACE(int(c.properties) << 16 | seed);
            m.field(kParam, 0x06);
            m.write(kRoomProperties, {c.properties});
            m.write(kTransformOff, {c.disabled});
            m.run();
            const bool made = r < 0xE0 && !c.disabled;
            if (r >= 0xE0) {
                EXPECT_EQ(m.gone(), c.properties == 0x81);
            } else {
                EXPECT_TRUE(m.gone());
            }
            if (made) {
                static const uint8_t ids[] = {0x10, 0x10, 0x10, 0x51, 0x51, 0x51, 0x51, 0x51};
                const uint8_t id = c.properties == 0x81 ? 0x2D : ids[r & 7];
                EXPECT_EQ(m.bytes(0xD080, 4), (std::vector<uint8_t>{1, id, 0x06, 0}));
                EXPECT_EQ(m.read(0xD08B), 0x40);
                EXPECT_EQ(m.read(0xD08D), 0x50);
            } else {
                EXPECT_EQ(m.read(0xD080), 0);
            }
        }
    }
}

// A straight-up hop: collectable past its top, resting once the bounce has
// died out, then 240 ticks on every other frame, blinking on the last 59.
TEST(Pickup, HopRestAndTimer) {
    Machine m(0x02);
    m.field(kCollisionFlags, 0x01);
    m.run();
    int frame = 0, collectable = -1;
    while (m.field(kState) == 1 && frame < 400) {
        m.write(kFrameTick, {uint8_t(frame)});
        m.run();
        frame++;
        if (collectable < 0 && (m.field(kCollisionFlags) & 0x80)) {
            collectable = frame;
            EXPECT_LT(m.speed_z(), 0x8000);
        }
    }
    ASSERT_EQ(m.field(kState), 2);
    EXPECT_GT(collectable, 0);
    EXPECT_EQ(m.field(kCounter), 0xF0);
    EXPECT_EQ(m.field(kY), 0x40);
    EXPECT_EQ(m.field(kX), 0x50);
    int ticks = 0, blinks = 0;
    for (int f = 0; f < 600 && !m.gone(); f++) {
        const uint8_t before = m.field(kCounter), draw = m.field(kDrawFlags);
        m.write(kFrameTick, {uint8_t(f)});
        m.run();
        if (m.gone()) break;
        const bool ticked = m.field(kCounter) != before;
        EXPECT_EQ(ticked, ((f ^ kPage) & 1) != 0) << f;
        ticks += ticked;
        if ((m.field(kDrawFlags) ^ draw) == 0x80) {
            blinks++;
            EXPECT_LT(m.field(kCounter), 0x3C);
        }
    }
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(ticks, 239);
    EXPECT_EQ(blinks, 59);
}

// Carried: it takes the carrier's place while the carrier keeps its id;
// the character's box collects it; a freed or reused carrier ends it.
TEST(Pickup, Carried) {
    for (int ending = 0; ending < 3; ending++) {
        Machine m(0x01);
        m.field(kState, 2);
        m.write(kCarrier, {1, 0x24});
        m.write(uint16_t(kCarrier + kY), {0x60, 0, 0x30, 0, 0xF4});
        m.write(uint16_t(kPickup + kRelated), {0x80, kCarrierPage});
        m.run(1);
        ASSERT_FALSE(m.gone());
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kLocal30), 0x24);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.bytes(uint16_t(kPickup + kY), 5), (std::vector<uint8_t>{0x60, 0, 0x30, 0, 0xF4}));
        if (ending == 0) {
            m.write(uint16_t(kPlayer + kY), {0x62});
            m.write(uint16_t(kPlayer + kX), {0x2E});
            m.write(uint16_t(kPlayer + kZ), {0x00});
        } else if (ending == 1) {
            m.write(kCarrier, {0});
        } else {
            m.write(uint16_t(kCarrier + kId), {0x25});
        }
        m.run();
        EXPECT_TRUE(m.gone()) << ending;
        EXPECT_EQ(m.gifts.size(), ending == 0 ? 1u : 0u);
    }
}

// The coin kinds fly to the player while the pull is on, faster when
// nearer: the larger axis distance in bands of 16 picks the speed.
TEST(Pickup, Pull) {
    struct Case {
        uint8_t sub_id, pull, player_y, player_x;
        int moved;
    } cases[] = {
        {0x0C, 1, 0x40, 0x60, 0x64}, {0x0E, 1, 0x40, 0x78, 0x50}, {0x0D, 1, 0x10, 0x50, 0x3C},
        {0x0D, 1, 0x44, 0x31, 0x64}, {0x0E, 1, 0xC0, 0x50, 0x0A}, {0x0C, 1, 0x30, 0xAF, 0x1E},
        {0x0C, 0, 0x40, 0x60, 0},    {0x0B, 1, 0x40, 0x60, 0},    {0x0F, 1, 0x40, 0x60, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.sub_id) << 16 | c.player_y << 8 | c.player_x);
        Machine m(c.sub_id);
        m.field(kState, 2);
        m.field(kCounter, 0x80);
        m.write(kPull, {c.pull});
        m.write(uint16_t(kPlayer + kY), {c.player_y});
        m.write(uint16_t(kPlayer + kX), {c.player_x});
        const auto before = m.bytes(uint16_t(kPickup + 0x0A), 4);
        m.run();
        const auto after = m.bytes(uint16_t(kPickup + 0x0A), 4);
        const int y0 = before[1] << 8 | before[0], x0 = before[3] << 8 | before[2];
        const int y1 = after[1] << 8 | after[0], x1 = after[3] << 8 | after[2];
        const int step = std::max(std::abs(y1 - y0), std::abs(x1 - x0));
        // One frame at speed s moves s/40 pixels along the main axis.
        EXPECT_NEAR(step, c.moved * 256 / 40, c.moved ? 12 : 0);
    }
}

}  // namespace

namespace {

// sub_id 0 made in the air is put on the ground under it, rises to 6
// pixels, and becomes collectable on its fifth tick of rest.
TEST(Pickup, FloatingRise) {
    Machine m(0x00);
    m.field(kZ, 0xF0);
    m.field(kCollisionFlags, 0x01);
    m.run();
    EXPECT_EQ(m.field(kY), 0x30);
    EXPECT_EQ(m.field(kState), 1);
    int frame = 0;
    while (m.field(kState) == 1 && frame < 100) {
        m.write(kFrameTick, {0});
        m.run();
        frame++;
    }
    ASSERT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kZ), 0xFA);
    EXPECT_EQ(m.field(kLocal33), 5);
    EXPECT_EQ(m.field(kCollisionFlags), 0x01);
    int ticks = 0;
    for (int f = 1; !(m.field(kCollisionFlags) & 0x80) && f < 40; f++) {
        m.write(kFrameTick, {uint8_t(f)});
        m.run();
        ticks += ((f ^ kPage) & 1) != 0;
    }
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(m.field(kCounter), 0xEF);
}

// The attraction point: inside the box it deletes the record without a
// gift; outside it draws the record in at speed 0x0A; y 0 is no point;
// every read clears it.
TEST(Pickup, Attraction) {
    struct Case {
        uint8_t y, x;
        bool reached, moves;
    } cases[] = {{0x42, 0x4D, true, false}, {0x40, 0x70, false, true}, {0x00, 0x52, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.y) << 8 | c.x);
        Machine m(0x05);
        m.field(kState, 2);
        m.field(kCounter, 0x80);
        write_point(m, c.y, c.x);
        const uint8_t x_fraction = m.read(0xD3CC);
        m.run();
        EXPECT_EQ(m.gone(), c.reached);
        EXPECT_TRUE(m.gifts.empty());
        if (c.reached) continue;
        EXPECT_EQ(m.bytes(0xD3F1, 2), (std::vector<uint8_t>{0, 0}));
        EXPECT_EQ(m.read(0xD3CC) != x_fraction || m.field(kX) != 0x50, c.moves);
        if (c.moves) { EXPECT_EQ(m.read(0xD3CC), uint8_t(x_fraction + 0x0A * 256 / 40)); }
    }
}

}  // namespace

namespace {

// Each wander leg from three random bytes: counter2 (r1 AND 0x3E) + 8, the
// speed by r2 AND 3, the angle r3 AND 0x1E; the sprite faces the leg, up
// and down leave it as it was.
TEST(Pickup, WanderLegs) {
    static const uint8_t speeds[] = {0x0A, 0x14, 0x1E, 0x28};
    for (uint16_t seed : {0x1234, 0x0BAD, 0x7777, 0xC0DE, 0x0001, 0x4321, 0x9999, 0x2468, 0x0004}) {
        SCOPED_TRACE(seed);
        Machine m(0x00, seed);
        m.field(kAttributesBase, 0x20);
        std::vector<uint8_t> r;
        for (uint16_t s = seed; r.size() < 3;) {
            const uint8_t hi = uint8_t(uint16_t(s * 3) >> 8), lo = uint8_t(hi + uint8_t(s));
            s = uint16_t(hi << 8 | lo);
            r.push_back(lo);
        }
        m.watch("func_28cf");
        m.run();
        // The animation is the sub_id's, whatever the leg left in A.
        const auto started = m.calls_of("func_28cf");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].a, 0x00);
        EXPECT_EQ(m.field(kCounter2), uint8_t((r[0] & 0x3E) + 8));
        EXPECT_EQ(m.field(kSpeed), speeds[r[1] & 3]);
        const uint8_t angle = r[2] & 0x1E;
        EXPECT_EQ(m.field(kAngle), angle);
        uint8_t want = 0x02;
        if (angle > 0 && angle < 16) want |= 0x20;
        EXPECT_EQ(m.field(kAttributes), want);
        EXPECT_EQ(m.field(kAttributesBase), want);
    }
}

// Side view: a resting pick-up falls under gravity 0x20 through free
// cells, held to one pixel a frame in water, and goes at y 0xB0.
TEST(Pickup, SideViewFall) {
    for (bool water : {false, true}) {
        SCOPED_TRACE(water);
        Machine m(0x05);
        m.write(kRoomProperties, {0x20});
        m.field(kState, 2);
        m.field(kCounter, 0xF0);
        uint16_t speed = 0;
        int frames = 0;
        while (!m.gone() && frames < 400) {
            const uint8_t y = m.field(kY);
            // Out of a listed water tile the tail clears the mark each frame.
            m.field(kLocal34, water ? 1 : 0);
            m.run();
            frames++;
            if (m.gone()) {
                EXPECT_GE(y + (speed >> 8) + 1, 0xB0);
                break;
            }
            speed = uint16_t(speed + 0x20);
            if (water && (speed >> 8) >= 1 && (speed >> 8) <= 0x7F) speed = 0x0100;
            EXPECT_EQ(m.speed_z(), speed) << frames;
        }
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(frames > 100, water);
    }
}

}  // namespace

namespace {

// The effect records the reaction made: ids of the scripted class in use.
std::vector<uint8_t> effects(const Machine& m) {
    std::vector<uint8_t> ids;
    for (int p = 0xD0; p <= 0xDF; p++)
        if (m.read(uint16_t(p << 8 | 0x40))) ids.push_back(m.read(uint16_t(p << 8 | 0x41)));
    return ids;
}

// The ground under a resting pick-up: a sink tile or a hazard replaces it
// by its effect; water splashes and, in side view, only marks it; leaving
// the water splashes again. Arrow tiles of room type 4 make it drift.
TEST(Pickup, GroundTiles) {
    struct Case {
        uint8_t room_type, properties, tile, water;
        bool stays;
        uint8_t effect, water_after;
        int dx;
    } cases[] = {
        {0, 0x00, 0xF3, 0, false, 0x0F, 0, 0}, {0, 0x00, 0xFD, 0, false, 0x03, 0, 0},
        {0, 0x00, 0x7B, 0, false, 0x04, 0, 0}, {0, 0x20, 0xFD, 0, true, 0x03, 1, 0},
        {0, 0x20, 0xFD, 1, true, 0, 1, 0},     {0, 0x00, 0x01, 1, true, 0x03, 0, 0},
        {4, 0x00, 0x55, 0, true, 0, 0, 0x80},  {4, 0x00, 0x57, 0, true, 0, 0, -0x80},
        {0, 0x00, 0x55, 0, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.room_type) << 16 | c.properties << 8 | c.tile);
        Machine m(0x05);
        m.write(0xCC4F, {c.room_type});
        m.write(kRoomProperties, {c.properties});
        m.write(0xCF00, std::vector<uint8_t>(0xB0, c.tile));
        m.field(kState, 2);
        m.field(kCounter, 0x80);
        m.field(kLocal34, c.water);
        const int x0 = m.read(0xD3CD) << 8 | m.read(0xD3CC);
        m.run();
        EXPECT_EQ(!m.gone(), c.stays);
        const auto made = effects(m);
        EXPECT_EQ(made, c.effect ? std::vector<uint8_t>{c.effect} : std::vector<uint8_t>{});
        if (!c.stays) continue;
        EXPECT_EQ(m.field(kLocal34), c.water_after);
        EXPECT_EQ((m.read(0xD3CD) << 8 | m.read(0xD3CC)) - x0, c.dx);
    }
}

}  // namespace

namespace {

// With the second character out no pick-up survives its first frame; a
// resting sub_id 0 goes on along its leg, and a new leg starts when the
// leg's count runs out, without moving that frame.
TEST(Pickup, SecondCharacterAndRestingWander) {
    {
        Machine m(0x03);
        m.write(0xCC3A, {1});
        m.run();
        EXPECT_TRUE(m.gone());
    }
    for (uint8_t count : {3, 1}) {
        SCOPED_TRACE(count);
        Machine m(0x00);
        m.field(kState, 2);
        m.field(kCounter, 0x80);
        m.field(kZ, 0xFA);
        m.field(kCounter2, count);
        m.field(kAngle, 0x08);
        m.field(kSpeed, 0x28);
        m.run();
        EXPECT_EQ(m.field(kX), count > 1 ? 0x51 : 0x50);
        EXPECT_EQ(m.field(kY), 0x40);
        if (count == 1) EXPECT_GE(m.field(kCounter2), 8);
        else EXPECT_EQ(m.field(kCounter2), 2);
    }
}

}  // namespace

namespace {

// Each row by sub_id: item, boost item, amount, boosted amount, tile
// offset, attributes.
struct Row {
    uint8_t item, boost, amount, boosted, tile, attributes;
};
constexpr Row kRows[16] = {
    {0x29, 0x25, 0x18, 0x30, 0x00, 0x02}, {0x29, 0x25, 0x04, 0x08, 0x02, 0x05}, {0x28, 0x24, 0x01, 0x02, 0x04, 0x00},
    {0x28, 0x24, 0x03, 0x04, 0x06, 0x05}, {0x03, 0x00, 0x04, 0x08, 0x10, 0x04}, {0x20, 0x00, 0x05, 0x0A, 0x12, 0x02},
    {0x21, 0x00, 0x05, 0x0A, 0x14, 0x03}, {0x22, 0x00, 0x05, 0x0A, 0x16, 0x01}, {0x23, 0x00, 0x05, 0x0A, 0x18, 0x01},
    {0x24, 0x00, 0x05, 0x0A, 0x1A, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x1C, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x1E, 0x00},
    {0x37, 0x27, 0x01, 0x02, 0x0C, 0x01}, {0x37, 0x27, 0x04, 0x05, 0x0C, 0x02}, {0x37, 0x27, 0x0B, 0x0C, 0x0C, 0x03},
    {0x28, 0x24, 0x0C, 0x0D, 0x08, 0x04},
};

// The random bytes a seed gives, in order.
std::vector<uint8_t> randoms(uint16_t seed, int n) {
    std::vector<uint8_t> r;
    for (uint16_t s = seed; int(r.size()) < n;) {
        const uint8_t hi = uint8_t(uint16_t(s * 3) >> 8), lo = uint8_t(hi + uint8_t(s));
        s = uint16_t(hi << 8 | lo);
        r.push_back(lo);
    }
    return r;
}

// Every row collected under every boost item: the boosted amount with 0x26
// or the row's own boost item, the plain one otherwise; only sub_id 0x0E
// marks the room.
TEST(Pickup, CollectEveryRow) {
    for (uint8_t sub_id = 0; sub_id < 16; sub_id++) {
        const Row& row = kRows[sub_id];
        for (uint8_t equipped : {0xFF, 0x01, 0x24, 0x25, 0x26, 0x27}) {
            SCOPED_TRACE(int(sub_id) << 8 | equipped);
            Machine m(sub_id);
            m.regs(0, 0, 0, 0, 0, 0, 0);
            ASSERT_TRUE(m.call(m.address("func_1956")).ok);
            const uint16_t flags = m.hl();
            m.write(flags, {0x00});
            m.write(kEquipped, {equipped});
            m.field(kState, 2);
            mark_cart_ram(m);
            m.run(2);
            EXPECT_TRUE(m.gone());
            EXPECT_TRUE(cart_ram_intact(m));
            const bool boosted = equipped == 0x26 || (row.boost && equipped == row.boost);
            const uint16_t gift = uint16_t(row.item << 8 | (boosted ? row.boosted : row.amount));
            EXPECT_EQ(m.gifts, row.item ? std::vector<uint16_t>{gift} : std::vector<uint16_t>{});
            EXPECT_EQ(m.read(flags), sub_id == 0x0E ? 0x20 : 0x00);
        }
    }
}

// The first frame's look for every row, on a tile base of its own: the
// seeds keep sub_id 0x0F a pick-up and sub_id 0's first leg unmirrored.
TEST(Pickup, LookEveryRow) {
    for (uint8_t sub_id = 0; sub_id < 16; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        uint16_t seed = 1;
        while (sub_id == 0x0F ? randoms(seed, 1)[0] < 0xE0 : (randoms(seed, 3)[2] & 0x0E) != 0) seed++;
        Machine m(sub_id, seed);
        m.field(kTileBase, 0x41);
        m.field(kAttributesBase, 0xF8);
        m.field(kAttributes, 0xF8);
        m.watch("func_28cf");
        m.run();
        const auto started = m.calls_of("func_28cf");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].a, sub_id);  // the animation of its own number
        EXPECT_EQ(m.field(kTileBase), uint8_t(0x41 + kRows[sub_id].tile));
        EXPECT_EQ(m.field(kAttributesBase), kRows[sub_id].attributes);
        EXPECT_EQ(m.field(kAttributes), kRows[sub_id].attributes);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    }
}

// A new leg while resting with an angle of 18-30 turns the mirroring off
// in both attribute bytes, and nothing beside them.
TEST(Pickup, LegToTheLeftUnmirrors) {
    uint16_t seed = 1;
    while ((randoms(seed, 3)[2] & 0x1E) < 18) seed++;
    Machine m(0x00, seed);
    m.field(kState, 2);
    m.field(kCounter, 0x80);
    m.field(kZ, 0xFA);
    m.field(kCounter2, 1);
    m.field(kDrawFlags, 0xE3);
    m.field(kAttributesBase, 0x23);
    m.field(kAttributes, 0x27);
    m.field(kTileBase, 0x60);
    m.run();
    EXPECT_EQ(m.field(kAngle), randoms(seed, 3)[2] & 0x1E);
    EXPECT_EQ(m.field(kAttributesBase), 0x03);
    EXPECT_EQ(m.field(kAttributes), 0x07);
    EXPECT_EQ(m.field(kDrawFlags), 0xE3);
    EXPECT_EQ(m.field(kTileBase), 0x60);
}

// The pull's speed by the band of the larger axis distance, at the band
// edges on either side of the player; its angle is the one toward the
// player.
TEST(Pickup, PullBands) {
    static const uint8_t speeds[] = {0x64, 0x64, 0x50, 0x3C, 0x28, 0x1E, 0x14, 0x0A};
    struct Case {
        int dy, dx;
    } cases[] = {
        {0, 0x0F},  {0, -0x10}, {0x1F, 0},  {-0x20, 5}, {3, 0x2F},   {0, -0x30}, {0x30, -2}, {-0x2F, 0},
        {0, 0x40},  {0x50, 0},  {0, -0x5F}, {0x60, 0},  {-0x70, 1}, {0, 0x7F},  {0, -0x80}, {0x90, 0x10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dy * 1000 + c.dx);
        Machine m(0x0D);
        m.field(kState, 2);
        m.field(kCounter, 0x80);
        m.field(kY, 0x80);
        m.field(kX, 0x80);
        m.write(kPull, {1});
        const uint8_t py = uint8_t(0x80 + c.dy), px = uint8_t(0x80 + c.dx);
        const uint8_t angle = m.angle_to(py, px);
        m.write(uint16_t(kPlayer + kY), {py});
        m.write(uint16_t(kPlayer + kX), {px});
        m.watch("func_1fe7");
        m.run();
        const int far = std::max(std::abs(c.dy), std::abs(c.dx)) / 16;
        const auto steps = m.calls_of("func_1fe7");
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].b, speeds[std::min(far, 7)]);
        EXPECT_EQ(steps[0].c, angle);
    }
}

// The drift lists by room type: only type 4 lists the arrows, each with its
// angle, and only for the cell 5 pixels below the record, on the ground.
TEST(Pickup, DriftByRoomType) {
    static const uint8_t angles[] = {0x00, 0x08, 0x10, 0x18};
    for (uint8_t type = 0; type < 6; type++) {
        for (uint8_t tile = 0x54; tile <= 0x57; tile++) {
            for (uint8_t z : {0x00, 0xF0}) {
                SCOPED_TRACE(int(type) << 16 | tile << 8 | z);
                Machine m(0x05);
                m.write(0xCC4F, {type});
                std::vector<uint8_t> map(0xB0, 0x01);
                map[0x44] = tile;  // under y 0x3B + 5, x 0x4F
                m.write(0xCF00, map);
                // The page's bytes at the arrows' numbers read as airborne.
                m.write(0xD354, {0x80, 0x80, 0x80, 0x80});
                m.field(kState, 2);
                m.field(kCounter, 0x80);
                m.field(kY, 0x3B);
                m.field(kX, 0x4F);
                m.field(kZ, z);
                m.watch("func_1fe7");
                m.run();
                const auto steps = m.calls_of("func_1fe7");
                if (type == 4 && z == 0) {
                    ASSERT_EQ(steps.size(), 1u);
                    EXPECT_EQ(steps[0].b, 0x14);
                    EXPECT_EQ(steps[0].c, angles[tile - 0x54]);
                } else {
                    EXPECT_TRUE(steps.empty());
                }
            }
        }
    }
}

}  // namespace

namespace {

// Machines of a launched (state 1) pick-up after its first frame.
void launch(Machine& m) {
    m.field(kCollisionFlags, 0x01);
    m.run();
    ASSERT_EQ(m.field(kState), 1);
}

// The other room types list nothing: no tile drifts there.
TEST(Pickup, NoDriftOutsideRoomType4) {
    for (uint8_t type : {0, 1, 2, 3, 5}) {
        for (int tile = 1; tile < 0x100; tile++) {
            Machine m(0x05);
            m.write(0xCC4F, {type});
            m.write(0xCF00, std::vector<uint8_t>(0xB0, uint8_t(tile)));
            m.field(kState, 2);
            m.field(kCounter, 0x80);
            m.watch("func_1fe7");
            m.run();
            EXPECT_TRUE(m.calls_of("func_1fe7").empty()) << int(type) << " " << tile;
        }
    }
}

// sub_id 0x0F at the edge: 0xDF still transforms, 0xE0 stays a pick-up.
TEST(Pickup, TransformEdge) {
    for (uint8_t r : {0xDF, 0xE0}) {
        uint16_t seed = 1;
        while (randoms(seed, 1)[0] != r) seed++;
        Machine m(0x0F, seed);
        m.field(kParam, 0x06);
        m.run();
        EXPECT_EQ(m.gone(), r == 0xDF) << int(r);
        EXPECT_EQ(m.read(0xD080), r == 0xDF ? 1 : 0) << int(r);
    }
}

// With the second character out, B as the loop leaves it plays no part.
TEST(Pickup, SecondCharacterWhateverB) {
    for (uint8_t b : {0x00, 0xFE}) {
        Machine m(0x03);
        m.write(0xCC3A, {1});
        m.regs(0, b, 0, kPage, 0xC1, 0x41, 0x13);
        m.flags(true, false, false, false);
        ASSERT_TRUE(m.call(kEntry).ok);
        EXPECT_TRUE(m.gone()) << int(b);
    }
}

// A side-view pick-up made on a water tile is marked in the water; on a
// sink tile, an unlisted one or in the air it is not, and the mark's
// neighbours and the height stay as they were.
TEST(Pickup, SideViewStartInWater) {
    struct Case {
        uint8_t tile, z, mark;
    } cases[] = {{0xFD, 0x00, 1}, {0xF3, 0x00, 0}, {0x01, 0x00, 0}, {0xFD, 0xF0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.tile) << 8 | c.z);
        Machine m(0x04);
        m.write(kRoomProperties, {0x20});
        m.write(0xCF00, std::vector<uint8_t>(0xB0, c.tile));
        m.field(kZ, c.z);
        m.field(kCollisionFlags, 0x01);
        m.run();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.bytes(uint16_t(kPickup + kLocal33), 3), (std::vector<uint8_t>{0, c.mark, 0}));
        EXPECT_EQ(m.field(kZ), c.z);
        EXPECT_EQ(m.field(kCounter), 0xF0);
        EXPECT_EQ(m.field(kCounter2), 0);  // no wander leg: not taken for sub_id 0
    }
}

// A flying hop (param bit 0) moves along its angle in the open and stays
// put with a wall ahead.
TEST(Pickup, FlyingHopAndWall) {
    for (bool wall : {false, true}) {
        Machine m(0x04);
        m.field(kParam, 0x01);
        m.field(kAngle, 0x08);
        m.field(kX, 0x4C);
        if (wall) m.write(0xCE45, {0xFF});
        launch(m);
        const auto before = m.bytes(uint16_t(kPickup + kXFraction), 2);
        m.run();
        EXPECT_EQ(m.bytes(uint16_t(kPickup + kXFraction), 2) != before, !wall) << wall;
        EXPECT_EQ(m.field(kY), 0x40);
    }
}

// Every airborne frame of the hop adds gravity 0x20 to speed_z; the hop is
// drawn with 0xC1, the rest with 0xC3.
TEST(Pickup, HopGravityAndDrawFlags) {
    Machine m(0x02);
    launch(m);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    for (int frame = 0; frame < 100 && m.field(kState) == 1; frame++) {
        const uint16_t speed = m.speed_z();
        m.write(kFrameTick, {uint8_t(frame)});
        m.run();
        if (m.field(kState) != 1) break;
        if (m.field(kZ) != 0) { EXPECT_EQ(m.speed_z(), uint16_t(speed + 0x20)) << frame; }
        EXPECT_EQ(m.field(kDrawFlags) & 0x7F, 0x41) << frame;
    }
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kDrawFlags), 0xC3);
}

// The pull works during the hop too, and a pulled pick-up skips the
// ground-tile reaction but still drifts, unless its height says airborne.
TEST(Pickup, PullHopAndGround) {
    {
        Machine m(0x0C);
        launch(m);
        m.write(kPull, {1});
        m.watch("func_1fe7");
        m.run();
        const auto steps = m.calls_of("func_1fe7");
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].b, 0x28);  // 0x40 away on x
    }
    struct Case {
        uint8_t type, tile, x;
        bool stays;
        size_t steps;
    } cases[] = {{0, 0xF3, 0x50, true, 1}, {4, 0x55, 0x50, true, 2}, {4, 0x55, 0x90, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type) << 8 | c.x);
        Machine m(0x0C);
        m.write(0xCC4F, {c.type});
        m.write(0xCF00, std::vector<uint8_t>(0xB0, c.tile));
        m.field(kState, 2);
        m.field(kCounter, 0x80);
        m.field(kX, c.x);
        m.write(kPull, {1});
        m.watch("func_1fe7");
        m.run();
        EXPECT_EQ(!m.gone(), c.stays);
        const auto steps = m.calls_of("func_1fe7");
        ASSERT_EQ(steps.size(), c.steps);
        if (c.steps == 2) {
            EXPECT_EQ(steps[1].b, 0x14);
            EXPECT_EQ(steps[1].c, 0x08);
        }
    }
}

}  // namespace

namespace {

// Resting, away from everything.
void rest(Machine& m) {
    m.field(kState, 2);
    m.field(kCounter, 0x80);
}

std::vector<uint8_t> position(const Machine& m) { return m.bytes(uint16_t(kPickup + kYFraction), 4); }

// A hazard that replaces the record ends its frame: the freed record does
// not drift on, even over an arrow at the cell a zeroed record reads.
TEST(Pickup, HazardEndsTheFrame) {
    Machine m(0x05);
    rest(m);
    m.write(0xCC4F, {4});
    std::vector<uint8_t> map(0xB0, 0xF3);
    map[0] = 0x55;
    m.write(0xCF00, map);
    m.run();
    EXPECT_TRUE(m.gone());
}

// Only sub_id 0 wanders; the others rest in place on either frame.
TEST(Pickup, OnlySubId0Wanders) {
    for (uint8_t sub_id = 1; sub_id < 16; sub_id++) {
        for (uint8_t tick : {0, 1}) {
            Machine m(sub_id);
            rest(m);
            m.field(kCounter2, 3);
            m.field(kAngle, 0x08);
            m.field(kSpeed, 0x28);
            m.write(kFrameTick, {tick});
            const auto before = position(m);
            m.run();
            EXPECT_EQ(position(m), before) << int(sub_id) << " " << int(tick);
            EXPECT_EQ(m.field(kCounter2), 3) << int(sub_id) << " " << int(tick);
        }
    }
}

// Carried with B and C as the loop leaves them: the first frame zeroes
// only the height (the fractions and speed stay, and no stray write hits
// the cartridge); then a carrier with a new id ends it, while one whose
// enabled byte is any non-zero value keeps it.
TEST(Pickup, CarriedFromTheLoop) {
    for (int ending = 0; ending < 2; ending++) {
        SCOPED_TRACE(ending);
        Machine m(0x01);
        m.field(kState, 2);
        m.field(kZFraction, 0x5A);
        m.field(kSpeed, 0x19);
        m.write(kCarrier, {1, 0x24});
        m.write(uint16_t(kCarrier + kY), {0x60, 0, 0x30, 0, 0xF4});
        m.write(uint16_t(kPickup + kRelated), {0x80, kCarrierPage});
        mark_cart_ram(m);
        run_from_loop(m, 1);
        ASSERT_FALSE(m.gone());
        EXPECT_EQ(m.field(kZFraction), 0x5A);
        EXPECT_EQ(m.field(kSpeed), 0x19);
        EXPECT_EQ(m.field(kZ), 0xF4);
        EXPECT_TRUE(cart_ram_intact(m));
        if (ending == 0) {
            m.write(uint16_t(kCarrier + kId), {0x25});
        } else {
            m.write(kCarrier, {0x02});
            m.write(uint16_t(kCarrier + kX), {0x34});
        }
        run_from_loop(m);
        EXPECT_EQ(m.gone(), ending == 0);
        if (ending == 1) { EXPECT_EQ(m.field(kX), 0x34); }
    }
}

// A defeated player collects nothing, touched or given status 2, with B
// as the loop leaves it; nothing is written to the cartridge.
TEST(Pickup, DefeatedFromTheLoop) {
    for (bool touched : {false, true}) {
        SCOPED_TRACE(touched);
        Machine m(0x00);
        rest(m);
        m.write(kDefeated, {1});
        m.field(kCollisionFlags, 0x81);
        if (touched) {
            m.write(uint16_t(kPlayer + kY), {0x44});
            m.write(uint16_t(kPlayer + kX), {0x4A});
        }
        mark_cart_ram(m);
        run_from_loop(m, touched ? 0 : 2);
        EXPECT_TRUE(m.gone());
        EXPECT_TRUE(m.gifts.empty());
        EXPECT_TRUE(cart_ram_intact(m));
    }
}

// A pause (local_33) on a frame after a pull toward the point counts
// down before the timer does.
TEST(Pickup, PauseAfterAttraction) {
    Machine m(0x05);
    rest(m);
    m.field(kLocal33, 2);
    write_point(m, 0x40, 0x70);
    m.write(kFrameTick, {0});
    const auto before = position(m);
    m.run();
    EXPECT_EQ(m.field(kLocal33), 1);
    EXPECT_EQ(m.field(kCounter), 0x80);
    EXPECT_NE(position(m), before);
}

// sub_id 0's first frame puts it on the ground; its first hop frame is
// still rising; it rests from 7 pixels up, not at 6.
TEST(Pickup, FloatingRiseSteps) {
    {
        Machine m(0x00);
        m.field(kZ, 0xF0);
        m.field(kCollisionFlags, 0x01);
        m.run();
        EXPECT_EQ(m.field(kZ), 0x00);
        m.write(kFrameTick, {0});
        m.run();
        EXPECT_EQ(m.field(kState), 1);
    }
    for (uint8_t z : {0xFA, 0xF9}) {
        Machine m(0x00);
        m.field(kState, 1);
        m.field(kZ, z);
        m.run();
        EXPECT_EQ(m.field(kState), z == 0xF9 ? 2 : 1) << int(z);
        EXPECT_EQ(m.field(kZ), 0xFA) << int(z);
    }
}

// The flight speed of param bit 0 is set on the first frame without a
// step; later a solid cell under the record stops it too.
TEST(Pickup, FlightStartAndOwnCell) {
    for (uint8_t angle : {0x00, 0x08}) {
        Machine m(0x03);
        m.field(kParam, 0x01);
        m.field(kAngle, angle);
        m.field(kCollisionFlags, 0x01);
        const auto before = position(m);
        m.run();
        EXPECT_EQ(m.field(kSpeed), 0x19);
        EXPECT_EQ(position(m), before) << int(angle);
    }
    Machine m(0x04);
    m.field(kParam, 0x01);
    m.field(kAngle, 0x08);
    m.field(kX, 0x4C);
    launch(m);
    m.write(0xCE44, {0x0F});
    const auto before = m.bytes(uint16_t(kPickup + kXFraction), 2);
    m.run();
    EXPECT_EQ(m.bytes(uint16_t(kPickup + kXFraction), 2), before);
}

// sub_id 0x0F's hittable object: disabled, nothing is written through the
// table's address; with every hittable record in use, nothing through the
// echo of the one past the last.
TEST(Pickup, TransformWritesNothingStray) {
    uint16_t seed = 1;
    while (randoms(seed, 1)[0] >= 0xE0) seed++;
    {
        Machine m(0x0F, seed);
        m.write(kTransformOff, {1});
        m.field(kZ, 0xF5);
        m.field(kY, 0x43);
        mark_cart_ram(m);
        m.run();
        EXPECT_TRUE(m.gone());
        EXPECT_TRUE(cart_ram_intact(m));
    }
    Machine m(0x0F, seed);
    for (int p = 0xD0; p <= 0xDF; p++) m.write(uint16_t(p << 8 | 0x80), {0x01});
    std::vector<uint8_t> echo(0x10);
    for (int i = 0; i < 0x10; i++) echo[i] = uint8_t(0xA0 + i);
    m.write(0xC080, echo);
    m.field(kParam, 0x06);
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.bytes(0xC080, 0x10), echo);
}

// Side view from the loop: every sub_id but 0 falls while resting.
TEST(Pickup, SideViewWhoFalls) {
    for (uint8_t sub_id : {0x00, 0x02, 0x04, 0x05}) {
        Machine m(sub_id);
        rest(m);
        m.write(kRoomProperties, {0x20});
        m.field(kAngle, 0x80);
        m.field(kCounter2, 10);
        m.field(kZ, sub_id ? 0x00 : 0xFA);
        run_from_loop(m);
        EXPECT_EQ(m.speed_z(), sub_id ? 0x0020 : 0x0000) << int(sub_id);
    }
}

// Side view, standing on a solid cell: nothing changes, in water too; below
// the room's bottom it still goes.
TEST(Pickup, SideViewStanding) {
    for (uint8_t y : {0x40, 0xB2}) {
        SCOPED_TRACE(int(y));
        Machine m(0x05);
        rest(m);
        m.write(kRoomProperties, {0x20});
        m.field(kY, y);
        m.field(kLocal34, 1);
        const uint16_t cells = uint16_t(0xCE00 | ((y + 6) & 0xF0) | 4);
        m.write(cells, {0x0F, 0x0F});
        m.run();
        EXPECT_EQ(m.bytes(cells, 2), (std::vector<uint8_t>{0x0F, 0x0F}));
        EXPECT_EQ(m.gone(), y >= 0xB0);
        if (y < 0xB0) {
            EXPECT_EQ(m.speed_z(), 0);
            EXPECT_EQ(m.field(kY), y);
        }
    }
}

// Side view in water: a fall faster than a pixel a frame is cut to one,
// a rise to one (a high byte of 0xFF stays as it is).
TEST(Pickup, SideViewWaterSpeeds) {
    struct Case {
        uint16_t start;
        uint8_t y;
        uint16_t after;
    } cases[] = {
        {0x00E0, 0x40, 0x0100}, {0x0200, 0x40, 0x0100}, {0x7EE0, 0x10, 0x0100},
        {0xFE00, 0x40, 0xFF00}, {0xFF60, 0x40, 0xFF80},
    };
    for (const auto& c : cases) {
        Machine m(0x05);
        rest(m);
        m.write(kRoomProperties, {0x20});
        m.field(kY, c.y);
        m.field(kLocal34, 1);
        m.field(kSpeedZ, uint8_t(c.start));
        m.field(kSpeedZHigh, uint8_t(c.start >> 8));
        m.run();
        ASSERT_FALSE(m.gone()) << c.start;
        EXPECT_EQ(m.speed_z(), c.after) << c.start;
    }
}

// Side view: y 0xAF stays, 0xB0 goes, on either frame.
TEST(Pickup, SideViewBottomEdge) {
    for (uint8_t y : {0xAF, 0xB0}) {
        for (uint8_t tick : {0, 1}) {
            Machine m(0x05);
            rest(m);
            m.write(kRoomProperties, {0x20});
            m.field(kY, y);
            m.write(kFrameTick, {tick});
            m.run();
            EXPECT_EQ(m.gone(), y == 0xB0) << int(y) << " " << int(tick);
        }
    }
}

// A floating record drawn toward the point still counts its leg, also on
// a frame its timer skips.
TEST(Pickup, FloatingAttracted) {
    Machine m(0x00);
    rest(m);
    m.field(kZ, 0xFA);
    m.field(kCounter2, 5);
    m.field(kAngle, 0x80);
    write_point(m, 0x40, 0x70);
    m.write(kFrameTick, {1});
    m.run();
    EXPECT_EQ(m.field(kCounter2), 4);
}

// A new leg while resting: counter2, speed and angle from the next three
// random bytes; the mirroring follows the leg, up and down keep it.
TEST(Pickup, RestingNewLeg) {
    static const uint8_t speeds[] = {0x0A, 0x14, 0x1E, 0x28};
    std::vector<uint16_t> seeds;
    for (uint8_t want : {0x00, 0x10, 0x08, 0x18}) {
        uint16_t seed = 1;
        while ((randoms(seed, 3)[2] & 0x1E) != want) seed++;
        seeds.push_back(seed);
    }
    for (uint16_t seed : seeds) {
        const auto r = randoms(seed, 3);
        Machine m(0x00, seed);
        rest(m);
        m.field(kZ, 0xFA);
        m.field(kCounter2, 1);
        m.field(kAttributesBase, 0x22);
        m.field(kAttributes, 0x22);
        m.run();
        const uint8_t angle = r[2] & 0x1E;
        SCOPED_TRACE(angle);
        EXPECT_EQ(m.field(kCounter2), uint8_t((r[0] & 0x3E) + 8));
        EXPECT_EQ(m.field(kSpeed), speeds[r[1] & 3]);
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kAttributes), angle > 16 ? 0x02 : 0x22);
    }
}

// A floating record does not wander into the border.
TEST(Pickup, FloatingBorder) {
    Machine m(0x00);
    rest(m);
    m.field(kZ, 0xFA);
    m.field(kCounter2, 3);
    m.field(kAngle, 0x08);
    m.field(kSpeed, 0x28);
    m.write(0xCE45, {0xFF});
    const auto before = position(m);
    m.run();
    EXPECT_EQ(position(m), before);
}

// The point: y 0 is none, whatever x; toward the left it moves and stays;
// a coin both attracted and pulled stays too.
TEST(Pickup, AttractionMore) {
    {
        Machine m(0x05);
        rest(m);
        write_point(m, 0x00, 0xA0);
        const auto before = position(m);
        m.run();
        EXPECT_EQ(position(m), before);
        EXPECT_EQ(m.bytes(0xD3F1, 2), (std::vector<uint8_t>{0, 0}));
    }
    {
        Machine m(0x05);
        rest(m);
        write_point(m, 0x40, 0x20);
        m.run();
        ASSERT_FALSE(m.gone());
        EXPECT_EQ(m.field(kX), 0x4F);
    }
    Machine m(0x0C);
    rest(m);
    write_point(m, 0x40, 0x70);
    m.write(kPull, {1});
    m.run();
    EXPECT_FALSE(m.gone());
}

// A pull into a wall does not move; a pull to the right over a sink tile
// skips the tile.
TEST(Pickup, PullWallAndSink) {
    {
        Machine m(0x0C);
        rest(m);
        m.write(kPull, {1});
        m.field(kX, 0x4C);
        m.write(uint16_t(kPlayer + kY), {0x40});
        m.write(uint16_t(kPlayer + kX), {0x6C});
        m.write(0xCE45, {0xFF});  // east of it, not below
        const auto before = position(m);
        m.run();
        EXPECT_EQ(position(m), before);
    }
    Machine m(0x0C);
    rest(m);
    m.write(kPull, {1});
    m.write(uint16_t(kPlayer + kY), {0x40});
    m.write(uint16_t(kPlayer + kX), {0x90});
    m.write(0xCF00, std::vector<uint8_t>(0xB0, 0xF3));
    m.run();
    EXPECT_FALSE(m.gone());
}

}  // namespace
