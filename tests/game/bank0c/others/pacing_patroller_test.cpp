// Id 0x2C: legs of twice param frames at half a pixel, 60-frame stands,
// the doubled param kept, and the statuses.
#include "hittables_0c_rest.h"

namespace {

using namespace h0c;

constexpr uint16_t kEntry = 0x6517;

struct Patroller : Machine {
    explicit Patroller(uint8_t sub_id, uint8_t param) : Machine(0x2C, sub_id) {
        field(kParam, param);
        word_of(kYFraction, 0x5000);
        word_of(kXFraction, 0x6000);
        animations({{{8, 0, 0}, {8, 2, 0}}, {{8, 4, 0}, {8, 6, 0}}});
        showing(0);
    }
};

TEST(PacingPatroller, WalksItsLegsAndStandsAtTheEnds) {
    struct Case {
        uint8_t sub_id, param;
        int legs_frames;       // frames of one leg
        uint8_t first_angle;
        Field axis;
    } cases[] = {{0, 0x10, 0x20, 0x18, kXFraction}, {1, 0x18, 0x30, 0x10, kYFraction}, {0, 0x80, 0x100, 0x18, kXFraction}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        Patroller m(c.sub_id, c.param);
        H0C_FRAME(m, kEntry);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        H0C_FRAME(m, kEntry);    // the second frame turns and does not move
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kAngle), c.first_angle);
        EXPECT_EQ(m.field(kParam), uint8_t(c.param * 2));
        EXPECT_EQ(m.word_of(kYFraction), 0x5000);
        EXPECT_EQ(m.word_of(kXFraction), 0x6000);
        const uint16_t start = m.word_of(c.axis);
        m.frames(kEntry, c.legs_frames - 1);
        EXPECT_EQ(m.field(kState), 9);
        m.frames(kEntry, 1);                 // the last frame of the leg still moves
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        const int moved = uint16_t(c.axis == kXFraction ? start - m.word_of(c.axis) : m.word_of(c.axis) - start);
        EXPECT_EQ(moved, (c.legs_frames * 0x80) & 0xFFFF);
        EXPECT_EQ(m.animation(), 0);
        const uint16_t stood = m.word_of(c.axis);
        m.frames(kEntry, 59);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.word_of(c.axis), stood);
        m.frames(kEntry, 1);                 // the turn: no move, animation 1
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kAngle), c.first_angle ^ 0x10);
        EXPECT_EQ(m.field(kDirection), 1);
        EXPECT_EQ(m.field(kCounter), uint8_t(c.param * 2));
        EXPECT_EQ(m.animation(), 1);
        EXPECT_EQ(m.word_of(c.axis), stood);
        m.frames(kEntry, 1);
        EXPECT_EQ(m.word_of(c.axis), c.axis == kXFraction ? stood + 0x80 : stood - 0x80);
        // The next end turns it back: direction 0 and animation 0 again.
        m.frames(kEntry, c.legs_frames - 1 + 60);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kAngle), c.first_angle);
        EXPECT_EQ(m.field(kDirection), 0);
        EXPECT_EQ(m.animation(), 0);
    }
}

// The walk ignores walls; a hit still walks; a frozen or knocked-back
// record keeps its leg timer; a defeated one is gone.
TEST(PacingPatroller, Statuses) {
    struct Case {
        uint8_t status;
        bool walks;
    } cases[] = {{4, true}, {2, false}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        Patroller m(0, 0x20);
        std::vector<uint8_t> walls(0xB0, 0x0F);
        m.write(kCollisionMap, walls);
        m.frames(kEntry, 3);
        ASSERT_EQ(m.field(kCounter), 0x3F);
        const uint16_t x = m.word_of(kXFraction);
        m.field(kKnockbackAngle, 8);
        m.field(kKnockbackCounter, 3);
        H0C_FRAME(m, kEntry, c.status);
        EXPECT_EQ(m.field(kCounter), c.walks ? 0x3E : 0x3F);
        if (c.walks) EXPECT_EQ(m.word_of(kXFraction), x - 0x80);
        else EXPECT_EQ(m.word_of(kXFraction), x);   // knock-back into a wall does not move
    }
    Patroller m(0, 0x20);
    m.write(0xD0C0, std::vector<uint8_t>(0x40, 0));
    m.frames(kEntry, 2);
    m.allow_fallback(0x10, 0x5FBC, 0x5FC1);   // the room-object services' dispatch is interpreted
    H0C_FRAME(m, kEntry, 3);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.field(kId), 0);
}

// States 1-4, 6 and 7 leave it alone; state 5 shakes the launched record.
TEST(PacingPatroller, IdleStatesAndLaunch) {
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        SCOPED_TRACE(int(state));
        Patroller m(0, 0x20);
        m.field(kState, state);
        m.field(kCounter, 5);
        const std::vector<uint8_t> before = m.bytes(kRecord, 0x40);
        m.frames(kEntry, 1);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
        EXPECT_EQ(m.mapped_bank(), 0x0C);
    }
    Patroller l(0, 0x20);
    l.field(kState, 5);
    l.field(kCounter2, 3);
    l.frames(kEntry, 1);
    EXPECT_EQ(l.field(kCounter2), 2);
    EXPECT_EQ(l.field(kX), 0x62) << "the shake's third offset";
    EXPECT_EQ(l.field(kState), 5);
}

} // namespace
