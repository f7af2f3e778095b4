// The rejoining fragments (id 0x55): the defeat sequence and the maker's
// counts, the two hops and the slide, the call back into the maker, the
// partner's contact.
#include "broods.h"

namespace {

using namespace brood;

constexpr uint16_t kEntry = 0x73E9;
constexpr uint8_t kPartnerPage = 0xD6;
constexpr uint16_t kPartner = 0xD680;

struct Fragment : Machine {
    explicit Fragment(uint8_t state, uint8_t alive = 3, uint8_t apart = 3) : Machine(0x55, 1) {
        maker(0x7C, alive, apart);
        write(kMaker + kY, {0x30});
        write(kMaker + kX, {0x90});
        write(kMaker + kHealth, {0x20});
        write(kPartner, {1, 0x7D});
        write(kPartner + kY, {0x20});
        write(kPartner + kX, {0x20});
        field(kLocal31, kPartnerPage);
        field(kState, state);
        field(kAnimCounter, 0xC0);
        field(kHealth, 8);
    }
};

// The last one alive hands its place to the maker and leaves no defeat
// object; the others show animation 4 and leave one 30 frames later.
TEST(RejoiningFragment, DefeatSequence) {
    Fragment last(10, 1, 1);
    last.watch("func_27ca");
    last.at(0x58, 0x66);
    last.field(kZ, 0xFC);
    ASSERT_TRUE(last.frame(kEntry, kDefeated).ok);
    EXPECT_TRUE(last.deleted());
    EXPECT_EQ(last.maker(kHealth), 0);
    EXPECT_EQ(last.maker(kY), 0x58);
    EXPECT_EQ(last.maker(kX), 0x66);
    EXPECT_EQ(last.maker(kZ), 0xFC);
    EXPECT_EQ(last.maker(kLocal31), 0);
    EXPECT_EQ(last.maker(kLocal32), 0);
    EXPECT_EQ(last.sounds(), std::vector<uint8_t>{0x69});
    EXPECT_TRUE(last.calls_of("func_27ca").empty());

    Fragment m(10, 3, 2);
    m.watch("func_27ca");
    m.field(kSpeed, 0x28);
    m.field(kAngle, 8);
    ASSERT_TRUE(m.frame(kEntry, kDefeated).ok);
    EXPECT_EQ(m.field(kLocal32), 1);
    EXPECT_EQ(m.field(kCounter), 0x1D);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
    EXPECT_EQ(m.maker(kLocal31), 2);
    EXPECT_EQ(m.maker(kLocal32), 1);
    EXPECT_EQ(m.maker(kHealth), 0x20);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x69});
    // A hit in the delay runs the state (the slide moves on) and the count
    // goes on in the next status-3 frame; the counts fall only once.
    m.write(kFrameTick, {1});
    ASSERT_TRUE(m.frame(kEntry, kHit).ok);
    m.write(kSoundIndex, {0xA0});
    EXPECT_EQ(m.field(kX), 0x51);
    EXPECT_EQ(m.field(kCounter), 0x1D);
    int n = 0;
    for (n = 1; n <= 40 && m.calls_of("func_27ca").empty(); n++) ASSERT_TRUE(m.frame(kEntry, kDefeated).ok);
    EXPECT_EQ(n - 1, 29);
    EXPECT_EQ(m.maker(kLocal31), 2);
    EXPECT_EQ(m.maker(kLocal32), 1);
    for (uint8_t s : m.sounds()) EXPECT_NE(s, 0x69);
}

// One draw: the angle from three times the old state, the sliding speed
// from the new high byte.
TEST(RejoiningFragment, FirstFrame) {
    for (uint8_t bit : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "bit " << int(bit));
        const uint16_t seed = Rng::find([&](Rng r) {
            r.next();
            return (r.s >> 8 & 1) == bit && (r.last_t & 0x1F) == 0x0D;
        });
        Fragment m(0);
        m.rng(seed);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), 0x0D);
        EXPECT_EQ(m.field(kCounter2), bit ? 0x50 : 0x3C);
        EXPECT_EQ(m.field(kLocal30), 2);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        EXPECT_EQ(m.speed_z(), 0xFE80);
        EXPECT_EQ(m.field(kSpeed), 0x32);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    }
}

// Two hops, then the slide at the chosen speed.
TEST(RejoiningFragment, HopsThenSlide) {
    Fragment m(8);
    m.speed_z(0xFE80);
    m.field(kSpeed, 0x28);
    m.field(kAngle, 8);
    m.field(kLocal30, 1);
    m.field(kCounter2, 0x50);
    const int first = air_frames(0xFE80, 0x0E);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 9; }, 100), first);
    EXPECT_EQ(m.speed_z(), 0xFF00);
    EXPECT_EQ(m.field(kX), 0x50 + first - 1);
    const int second = air_frames(0xFF00, 0x0F);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 10; }, 100), second);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kX), 0x50 + first - 1 + second - 1);
    EXPECT_EQ(m.field(kAnimCounter), 0xC0);
    EXPECT_TRUE(m.animations().empty());
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kAnimCounter), 0xBF);
}

// The slide: a sound every eighth frame, off the walls, the animation on.
TEST(RejoiningFragment, SlideSoundsAndBounces) {
    Fragment m(10);
    m.field(kSpeed, 0x50);
    m.field(kAngle, 8);
    m.field(kLocal30, 1);
    for (uint8_t row = 0; row < 0xB0; row += 0x10) m.wall(uint8_t(row | 0x07));
    int sounds = 0;
    for (int f = 0; f < 16; f++) {
        m.write(kFrameTick, {uint8_t(f)});
        ASSERT_TRUE(m.frame(kEntry).ok);
        sounds += int(m.sounds().size());
        m.write(kSoundIndex, {0xA0});
    }
    EXPECT_EQ(sounds, 2);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field(kLocal30), 3);
    EXPECT_LT(m.field(kX), 0x70);
}

// The call back: the picked one vanishes, the others jump.
TEST(RejoiningFragment, CallBack) {
    const struct {
        uint8_t page;
        uint8_t state;
    } cases[] = {{0x00, 10}, {0xD9, 11}, {kPage, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "related_object2 page " << int(c.page));
        Fragment m(10);
        m.write(kFrameTick, {1});
        m.field(kSpeed, 0x3C);
        m.field(kAngle, 8);
        m.field(kLocal30, 1);
        m.write(kRecord + 0x18, {0x80, c.page});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), c.state);
        if (c.page) {
            EXPECT_EQ(m.field(kSpeed), 0x28);
            EXPECT_EQ(m.speed_z(), 0xFCC0);
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x59});
            EXPECT_EQ(m.field(kX), 0x51);   // the move of the frame at the new speed
        } else {
            EXPECT_EQ(m.field(kSpeed), 0x3C);
            EXPECT_TRUE(m.sounds().empty());
        }
    }
    Fragment v(12, 3, 2);
    ASSERT_TRUE(v.frame(kEntry).ok);
    EXPECT_TRUE(v.deleted());
    EXPECT_EQ(v.maker(kLocal32), 1);
    EXPECT_EQ(v.maker(kLocal31), 3);
}

// The jump back flies over walls, dives from its top at 0x6E and merges
// only once it is down on the maker.
TEST(RejoiningFragment, JumpsBackIntoTheMaker) {
    Fragment m(11, 3, 2);
    m.at(0x30, 0x50);
    m.field(kSpeed, 0x28);
    m.speed_z(0xFCC0);
    m.field(kLocal30, 1);
    for (uint8_t row = 0; row < 0xB0; row += 0x10) m.wall(uint8_t(row | 0x07));
    bool dived = false;
    int arrived_in_air = 0;
    int n = m.frames_until(kEntry, [&] {
        if (m.deleted()) return true;
        if (m.speed_z() == 0x0200 && m.field(kSpeed) == 0x6E) dived = true;
        const uint8_t dx = uint8_t(m.field(kX) - 0x90 + 2);
        if (dx < 5 && m.field(kZ) != 0) arrived_in_air++;
        return false;
    }, 300);
    EXPECT_GT(n, 0);
    EXPECT_TRUE(dived);
    EXPECT_GT(arrived_in_air, 0);
    EXPECT_EQ(m.maker(kLocal32), 1);
    EXPECT_EQ(m.maker(kLocal31), 3);
}

// The partner destroys a fragment within 10 pixels on both axes while it
// moves at 0x14 or more, in the second hop and the slide only.
TEST(RejoiningFragment, PartnerContact) {
    const struct {
        uint8_t state;
        int dy, dx;
        uint8_t speed;
        bool destroyed;
    } cases[] = {
        {10, 0, 0, 0x14, true},    {10, 10, -10, 0x14, true}, {10, -10, 10, 0x50, true},
        {10, 11, 0, 0x14, false},  {10, 0, -11, 0x14, false}, {10, 0, 0, 0x13, false},
        {9, 3, 3, 0x20, true},     {8, 0, 0, 0x20, false},    {11, 0, 0, 0x20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " d " << c.dy << "," << c.dx << " speed "
                                        << int(c.speed));
        Fragment m(c.state);
        m.write(kFrameTick, {1});
        m.at(0x60, 0x50);
        m.field(kSpeed, 0x28);
        m.field(kAngle, 8);
        m.field(kLocal30, 1);
        m.speed_z(c.state == 11 ? 0xFCC0 : 0xFF00);
        m.write(kPartner + kY, {uint8_t(0x60 - c.dy)});
        m.write(kPartner + kX, {uint8_t(0x50 - c.dx)});
        m.write(kPartner + kSpeed, {c.speed});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kHealth), c.destroyed ? 0 : 8);
        // A destroyed fragment's state ends there: no fall, no move.
        if (c.destroyed) {
            EXPECT_EQ(m.field(kX), 0x50);
            EXPECT_EQ(m.speed_z(), 0xFF00);
        } else {
            EXPECT_TRUE(m.field(kX) != 0x50 || m.speed_z() != (c.state == 11 ? 0xFCC0 : 0xFF00));
        }
    }
}

} // namespace
