// The rising particle of id 0x91 (sub_id 0) and its emitter (any other
// sub_id).
#include "bank0a_objects.h"
#include "tests/game/fixture/game_rng.h"

#include <set>

namespace {

using namespace b0a;

constexpr Field kAngle = Field(0x09), kSpeed = Field(0x10), kRelated = Field(0x16),
                kCollisionFlags = Field(0x24), kLocal30 = Field(0x30), kLocal31 = Field(0x31);
constexpr uint16_t kRoomType = 0xCC4F, kRoomTileMap = 0xCF00; // room_properties follows room_type

Machine& particle(Machine& m, uint8_t y = 0x80, uint8_t x = 0x50) {
    m.animations(0x91, {{0x40, 0x00, 0x00}});
    m.record(0x91, 0x00);
    m.set_field(kY, {y, 0x00, x});
    return m;
}

TEST(RisingParticle, SetUpInAnOpenRoom) {
    for (uint8_t seed : {0x00, 0x01, 0x5A, 0xC3}) {
        SCOPED_TRACE(int(seed));
        Machine m;
        m.write(0xFF94, {seed, uint8_t(seed ^ 0x37)});
        particle(m);
        m.default_animation(1);
        m.animations(0x91, {{0x40, 0x00, 0x00}, {0x2A, 0x00, 0x00}});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kAnimCounter), 0x2A) << "default animation started";
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kCounter), 4);
        EXPECT_EQ(m.field(kCounter2), 180);
        EXPECT_EQ(m.field(kLocal31), 5);
        EXPECT_TRUE(m.field(kLocal30) == 0x01 || m.field(kLocal30) == 0xFF);
        uint8_t a = m.field(kAngle);
        EXPECT_TRUE(a == 30 || a == 31 || a <= 2) << int(a);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
    }
}

// Over many random states the start angle takes each of 30, 31, 0, 1 and
// 2, and the turn step each of +1 and -1, and nothing else. Each is the
// one the draws give: the step from the first (odd +1), the angle from the
// next draw whose low three bits are below 5, less 2.
TEST(RisingParticle, StartAnglesAndSteps) {
    std::set<uint8_t> angles, steps;
    int by_low_bits = 0; // draws taken by their low bits though 5 or more
    for (int seed = 0; seed < 48; seed++) {
        SCOPED_TRACE(seed);
        const uint8_t lo = uint8_t(seed * 37), hi = uint8_t(seed * 11);
        gbx::Rng rng{uint16_t(hi << 8 | lo)};
        const uint8_t step = (rng.next() & 1) ? 0x01 : 0xFF;
        uint8_t pick = rng.next();
        while ((pick & 7) >= 5) pick = rng.next();
        by_low_bits += pick >= 5;
        Machine m;
        m.write(0xFF94, {lo, hi});
        particle(m);
        m.frame();
        EXPECT_EQ(m.field(kLocal30), step);
        EXPECT_EQ(m.field(kAngle), uint8_t(((pick & 7) - 2) & 0x1F));
        EXPECT_EQ(m.hram(0xFF94) | m.hram(0xFF95) << 8, rng.s) << "the draws taken";
        angles.insert(m.field(kAngle));
        steps.insert(m.field(kLocal30));
    }
    EXPECT_GT(by_low_bits, 0);
    EXPECT_EQ(angles, (std::set<uint8_t>{0, 1, 2, 30, 31}));
    EXPECT_EQ(steps, (std::set<uint8_t>{0x01, 0xFF}));
}

// One turn every 4 frames: four one way, then eight the other, and so on.
TEST(RisingParticle, SwaysFourStepsEitherSide) {
    Machine m;
    particle(m);
    m.frame();
    m.set_field(kAngle, {0x00});
    m.set_field(kLocal30, {0x01});
    const std::vector<uint8_t> turns = {1, 2, 3, 4, 3, 2, 1, 0, 31, 30, 29, 28, 29};
    for (size_t t = 0; t < turns.size(); t++) {
        m.frames(3);
        EXPECT_EQ(m.field(kAngle), t == 0 ? 0 : turns[t - 1]) << "between turns " << t;
        m.frame();
        EXPECT_EQ(m.field(kAngle), turns[t]) << "turn " << t + 1;
    }
}

// 180 frames of life after the set-up, blinking through the last 59; or
// gone once it has risen past the top and wrapped.
TEST(RisingParticle, LifeAndTop) {
    Machine m;
    particle(m);
    m.frame();
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x81) << "no blink at 179";
    m.frames(119);
    EXPECT_EQ(m.field(kCounter2), 60);
    EXPECT_EQ(m.field(kDrawFlags), 0x81) << "no blink at 60";
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x01);
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    m.frames(57);
    ASSERT_FALSE(m.record_free());
    EXPECT_EQ(m.field(kCounter2), 1);
    m.frame();
    EXPECT_TRUE(m.record_free());

    Machine top;
    particle(top, 0x01);
    top.frame();
    top.set_field(kAngle, {0x00});
    int frames = 0;
    while (!top.record_free() && frames < 10) {
        top.frame();
        frames++;
    }
    EXPECT_EQ(frames, 3) << "y 1 at half a pixel a frame: past the top in the third frame";
}

// Gone in the frame whose move leaves y at 0xF0 or more: half a pixel up
// from 0xF0.80 is 0xF0, from 0xF0.00 it is 0xEF.80.
TEST(RisingParticle, TopEdge) {
    struct Case { uint8_t y, fraction; bool gone; };
    for (const Case& k : std::vector<Case>{{0xF0, 0x80, true}, {0xF1, 0x00, true}, {0xF0, 0x00, false},
                                           {0xEF, 0x80, false}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.y) << "." << int(k.fraction));
        Machine m;
        particle(m);
        m.frame();
        m.set_field(kAngle, {0x00});
        m.set_field(Field(kY - 1), {k.fraction, k.y});
        m.frame();
        EXPECT_EQ(m.record_free(), k.gone);
    }
}

// In a room of property bit 5 it rises straight, never blinks, and lives
// while the tile under it is on the room type's list; type 2's list is empty.
TEST(RisingParticle, TileBoundRooms) {
    struct Case { uint8_t type; bool listed_tile; bool lives; };
    for (const Case& k : std::vector<Case>{{0x02, true, false}, {0x00, true, true}, {0x00, false, false}}) {
        SCOPED_TRACE(testing::Message() << "type " << int(k.type) << (k.listed_tile ? " listed" : ""));
        Machine m;
        m.ram(kRoomType, {k.type, 0x20});
        uint16_t list = m.word(uint16_t(0x23C3 + 2 * k.type));
        uint8_t tile = k.listed_tile ? m.read(list) : 0x20;
        m.ram(kRoomTileMap + 0x85, {tile});
        particle(m, 0x8F, 0x58); // rising within the row of cell 0x85 for a while
        m.frame();
        if (!k.lives) {
            EXPECT_TRUE(m.record_free()) << "gone before any set-up";
            continue;
        }
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.field(kAngle), 0x00) << "straight up, as made";
        m.frames(4);
        EXPECT_EQ(m.field(kCounter2), 180) << "no time limit";
        m.ram(kRoomTileMap + 0x85, {0x20});
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
}

// The emitter rides its record and lets particles go 30 frames after its
// first frame, then every 90, until the record leaves the collision pass.
// A sub_id of bits 3-4 alone (0x18) is an emitter too. Its first frame
// sets state and counter and nothing else of the record.
TEST(RisingParticle, Emitter) {
    for (uint8_t sub_id : {0x01, 0x18}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.animations(0x91, {{0x40, 0x00, 0x00}});
        m.record(0x91, sub_id, 0xD2);
        m.set_field(kRelated, {0x80, 0xD5}, 0xD2);
        m.ram(0xD5A4, {0x80});                 // the linked record's collision_flags
        m.ram(0xD58B, {0x44, 0x00, 0x66, 0x00, 0x02});
        std::vector<uint8_t> made_as = m.wram(1, 0xD240, 0x40);
        m.frame(0xD2);
        made_as[kState] = 1;
        made_as[kCounter] = 30;
        EXPECT_EQ(m.wram(1, 0xD240, 0x40), made_as) << "never drawn, no life counted";
        std::vector<int> made;
        for (int f = 1; f <= 215 && made.size() < 3; f++) {
            m.frame(0xD2);
            for (int page = 0xD3; page <= 0xDF; page++)
                if (m.field(kId, uint8_t(page)) == 0x91 && m.field(kState, uint8_t(page)) == 0) {
                    made.push_back(f);
                    EXPECT_EQ(m.field(kSubId, uint8_t(page)), 0x00);
                    EXPECT_EQ(m.field(kY, uint8_t(page)), 0x44);
                    EXPECT_EQ(m.field(kX, uint8_t(page)), 0x66);
                    m.set_field(kState, {0x01}, uint8_t(page));
                }
        }
        EXPECT_EQ(made, (std::vector<int>{30, 120, 210}));
        EXPECT_EQ(m.field(kY, 0xD2), 0x44);
        EXPECT_EQ(m.field(kZ, 0xD2), 0x02);
        m.ram(0xD5A4, {0x7F});
        m.frame(0xD2);
        EXPECT_TRUE(m.record_free(0xD2));
    }
}

} // namespace
