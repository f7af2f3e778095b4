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
    for (uint16_t seed : {0x1234, 0x0BAD, 0x7777, 0xC0DE, 0x0001, 0x4321, 0x9999, 0x2468}) {
        SCOPED_TRACE(seed);
        Machine m(0x00, seed);
        m.field(kAttributesBase, 0x20);
        std::vector<uint8_t> r;
        for (uint16_t s = seed; r.size() < 3;) {
            const uint8_t hi = uint8_t(uint16_t(s * 3) >> 8), lo = uint8_t(hi + uint8_t(s));
            s = uint16_t(hi << 8 | lo);
            r.push_back(lo);
        }
        m.run();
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
