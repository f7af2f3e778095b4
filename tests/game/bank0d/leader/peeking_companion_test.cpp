// The peeking companion (id 0x56): glued to its scripted host at the row
// its animation picks, the sound before it peeks out, the break by status
// or by the room's bit, the fall and the end.
#include "leader.h"

namespace {

using namespace leader;

constexpr uint16_t kPeeker = 0x7552;
constexpr uint16_t kHost = 0xD340, kRoomVars = 0xCFC0;
constexpr Field kAttributesBase = Field(0x1B), kAttributes = Field(0x1C), kRadiusY = Field(0x26),
                kRadiusX = Field(0x27);

class Peeker : public Machine {
public:
    explicit Peeker(uint8_t sub_id = 0) : Machine(0x56, sub_id) {
        host(0x50, 0x60);
        field(Field(0x18), 0x40);
        write(kRecord + 0x19, {0xD3});
        field(kAnimCounter, 0x50);
    }
    void host(uint8_t y, uint8_t x) { write(kHost + kY, {y, 0, x}); }
};

// The first frame: state 1, visible, at row 0: 40 above and 32 left of the
// host, 8 up, radius 0. Each row of the table from the animation's param.
TEST(PeekingCompanion, FollowsTheHostByRow) {
    {
        Peeker m;
        m.field(kAnimParam, 0);
        ASSERT_TRUE(m.frame(kPeeker).ok);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.field(kY), 0x50 - 40);
        EXPECT_EQ(m.field(kX), 0x60 - 32);
        EXPECT_EQ(m.field(kZ), 0xF8);
        EXPECT_EQ(m.field(kAnimCounter), 0x50);
    }
    const int rows[6][3] = {{-40, -32, 0}, {6, -10, 0}, {8, -16, 6}, {4, -20, 8}, {7, -16, 6}, {5, -10, 0}};
    for (uint8_t sub_id : {0, 3}) {
        for (int r = 0; r < 6; r++) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " row " << r);
            Peeker m(sub_id);
            m.field(kState, 1);
            m.field(kAnimParam, uint8_t(r));
            m.field(kRadiusY, 0x33);
            m.host(0x10, 0x08);  // the offsets wrap
            ASSERT_TRUE(m.frame(kPeeker).ok);
            EXPECT_EQ(m.field(kY), uint8_t(0x10 + rows[r][0]));
            EXPECT_EQ(m.field(kX), uint8_t(0x08 + rows[r][1]));
            EXPECT_EQ(m.field(kRadiusY), rows[r][2]);
            EXPECT_EQ(m.field(kRadiusX), rows[r][2]);
            EXPECT_EQ(m.field(kAnimCounter), 0x4F);
            EXPECT_EQ(m.field(kState), 1);
        }
    }
}

// Sound 0x92 in state 1 at row 0 when anim_counter is 1 after the tick;
// the first frame counts as state 1 already; not once the room's bit was
// seen.
TEST(PeekingCompanion, SoundBeforePeekingOut) {
    struct Case { uint8_t state, param, counter, room; bool sound; };
    for (const Case& k : {Case{1, 0, 2, 0, true}, Case{1, 0, 3, 0, false}, Case{1, 0, 1, 0, false},
                          Case{1, 2, 2, 0, false}, Case{0, 0, 1, 0, true}, Case{1, 0, 2, 0x80, false}}) {
        SCOPED_TRACE(testing::Message() << int(k.state) << " " << int(k.param) << " " << int(k.counter));
        Peeker m;
        m.field(kState, k.state);
        m.field(kAnimParam, k.param);
        m.field(kAnimCounter, k.counter);
        m.write(kRoomVars, {k.room});
        ASSERT_TRUE(m.frame(kPeeker).ok);
        EXPECT_EQ(m.sounds(), k.sound ? std::vector<uint8_t>{0x92} : std::vector<uint8_t>{});
    }
}

// Any status breaks away in the same frame; the room's bit only sets state
// 2, and the set-up follows a frame later. The set-up clears collisions up
// to the freeze count, gives health 1 and palette 1, starts the break
// animation and sets the bit for the others.
TEST(PeekingCompanion, Break) {
    for (uint8_t status : {kFrozen, kDefeated, kHit, kKnockedBack}) {
        SCOPED_TRACE(int(status));
        Peeker m;
        m.field(kState, 1);
        m.field(kAnimParam, 3);
        m.write(kRecord + 0x24, std::vector<uint8_t>(12, 0x5A));
        m.write(kRoomVars, {0x01});
        ASSERT_TRUE(m.frame(kPeeker, status).ok);
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kSubState), 1);
        std::vector<uint8_t> cleared(11, 0);
        cleared[5] = 1;  // health
        cleared.push_back(0x5A);
        EXPECT_EQ(m.bytes(kRecord + 0x24, 12), cleared);
        EXPECT_EQ(m.field(kAttributesBase), 1);
        EXPECT_EQ(m.field(kAttributes), 1);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
        EXPECT_EQ(m.read(kRoomVars), 0x81);
        // Row 0 of the animation's first param, the fixture's 0.
        EXPECT_EQ(m.field(kY), 0x50 - 40);
        EXPECT_EQ(m.field(kRadiusY), 0);
    }
    // The bit reaches companions of every sub_id, 0 included.
    for (uint8_t sub_id : {0, 1}) {
        SCOPED_TRACE(int(sub_id));
        Peeker m(sub_id);
        m.field(kState, 1);
        m.field(kAnimParam, 3);
        m.write(kRoomVars, {0x80});
        ASSERT_TRUE(m.frame(kPeeker).ok);
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kY), 0x50 + 4);
        EXPECT_TRUE(m.animations().empty());
        ASSERT_TRUE(m.frame(kPeeker).ok);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
    }
}

// After the set-up it stays put, whatever the host does, until the
// param's bit 7; then row 0 at the host's place, no tick; then it falls a
// pixel a frame while the param is neither 0 nor bit 7, and goes at bit 7.
TEST(PeekingCompanion, StaysThenFalls) {
    Peeker m;
    m.field(kState, 2);
    m.field(kSubState, 1);
    m.at(0x30, 0x40);
    m.field(kAnimParam, 0x03);
    m.host(0x70, 0x80);
    ASSERT_TRUE(m.frame(kPeeker).ok);
    EXPECT_EQ(m.field(kY), 0x30);
    EXPECT_EQ(m.field(kX), 0x40);
    EXPECT_EQ(m.field(kAnimCounter), 0x4F);
    m.field(kAnimParam, 0x80);
    ASSERT_TRUE(m.frame(kPeeker).ok);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kAnimParam), 0);
    EXPECT_EQ(m.field(kY), 0x70 - 40);
    EXPECT_EQ(m.field(kX), 0x80 - 32);
    EXPECT_EQ(m.field(kAnimCounter), 0x4F);

    m.host(0x10, 0x10);
    ASSERT_TRUE(m.frame(kPeeker).ok);   // param 0: nothing
    EXPECT_EQ(m.field(kY), 0x70 - 40);
    EXPECT_EQ(m.field(kAnimCounter), 0x4E);
    m.field(kAnimParam, 0x7F);
    for (int i = 1; i <= 3; i++) {
        ASSERT_TRUE(m.frame(kPeeker).ok);
        EXPECT_EQ(m.field(kY), 0x70 - 40 + i);
        EXPECT_EQ(m.field(kX), 0x80 - 32);
    }
    m.field(kAnimParam, 0xFF);
    ASSERT_TRUE(m.frame(kPeeker).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
}

// The frame whose tick starts the falling entry falls too, whatever the
// frame lookup leaves in HL (here 0x7F80: L without a bit of 0x7F).
TEST(PeekingCompanion, FallsOnTheFrameItsEntryStarts) {
    Peeker m;
    m.field(kState, 3);
    m.at(0x30, 0x40);
    m.field(kAnimParam, 0);
    m.field(kAnimCounter, 1);
    m.write(kRecord + 0x22, {0x60, 0x7F});  // anim_pointer: the next entry
    m.put_rom(0x0C, 0x7F60, {0x05, 0x00, 0x7F, 0xFF, 0xFB});
    m.put_rom(0x0C, uint16_t(0x6EF7 + 2 * 0x56), {0x7F, 0x7F});
    m.put_rom(0x0C, 0x7F7F, {0x00, 0x40});
    ASSERT_TRUE(m.frame(kPeeker).ok);
    EXPECT_EQ(m.field(kAnimParam), 0x7F);
    EXPECT_EQ(m.field(kAnimCounter), 0x05);
    EXPECT_EQ(m.field(kY), 0x31);
    EXPECT_EQ(m.field(kX), 0x40);
}

} // namespace
