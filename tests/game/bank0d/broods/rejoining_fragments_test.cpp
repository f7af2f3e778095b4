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
    for (n = 1; n <= 40 && m.calls_of("func_27ca").empty(); n++) {
        ASSERT_TRUE(m.frame(kEntry, kDefeated).ok);
        EXPECT_TRUE(m.animations().empty());
    }
    EXPECT_EQ(n - 1, 29);
    EXPECT_EQ(m.maker(kLocal31), 2);
    EXPECT_EQ(m.maker(kLocal32), 1);
    for (uint8_t s : m.sounds()) EXPECT_NE(s, 0x69);
}

// Frozen or in an imposed state other than 0, nothing happens.
TEST(RejoiningFragment, FrozenAndImposedStatesIdle) {
    const struct {
        uint8_t status, state;
    } cases[] = {{kFrozen, 10}, {kFrozen, 8}, {kRun, 1}, {kRun, 2}, {kRun, 3}, {kRun, 4}, {kRun, 5}, {kRun, 6}, {kRun, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << int(c.status) << " state " << int(c.state));
        Fragment m(c.state);
        m.field(kSpeed, 0x28);
        m.field(kAngle, 8);
        m.speed_z(0xFF00);
        const auto before = m.bytes(0xC000, 0x2000);
        ASSERT_TRUE(m.frame(kEntry, c.status).ok);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
    }
}

// One draw: the angle from three times the old state, the sliding speed
// from the new high byte.
TEST(RejoiningFragment, FirstFrame) {
    const struct {
        uint8_t angle, facing;
    } facings[] = {{0x03, 0}, {0x04, 1}, {0x0B, 1}, {0x0C, 2}, {0x1B, 3}, {0x1C, 0}};
    for (const auto& f : facings) {
        SCOPED_TRACE(testing::Message() << "angle " << int(f.angle));
        const uint16_t seed = Rng::find([&](Rng r) { r.next(); return (r.last_t & 0x1F) == f.angle; }, 0x1234);
        Fragment m(0);
        m.rng(seed);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), f.angle);
        EXPECT_EQ(m.field(kLocal30), f.facing);
        EXPECT_EQ(m.animations(), f.facing ? std::vector<uint8_t>{f.facing} : std::vector<uint8_t>{});
    }
    for (uint8_t bit : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "bit " << int(bit));
        const uint16_t seed = Rng::find([&](Rng r) {
            r.next();
            return (r.s >> 8 & 1) == bit && (r.last_t & 0x1F) == 0x0D;
        }, 0x1234);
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

// Both hops bounce off walls.
TEST(RejoiningFragment, HopsBounceOffWalls) {
    for (uint8_t state : {8, 9}) {
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        Fragment m(state);
        m.write(kPartner + kY, {0xA0});
        m.speed_z(0xFF00);
        m.field(kSpeed, 0x28);
        m.field(kAngle, 8);
        m.field(kLocal30, 1);
        for (uint8_t row = 0; row < 0xB0; row += 0x10) m.wall(uint8_t(row | 0x06));
        int max_x = 0;
        m.frames_until(kEntry, [&] { max_x = std::max<int>(max_x, m.field(kX)); return m.field(kState) != state; }, 100);
        EXPECT_EQ(m.field(kAngle), 0x18);
        EXPECT_EQ(m.field(kLocal30), 3);
        EXPECT_LT(max_x, 0x60);
    }
}

// The slide: a sound every eighth frame, off the walls, the animation on.
TEST(RejoiningFragment, SlideSoundsAndBounces) {
    Fragment m(10);
    m.field(kSpeed, 0x50);
    m.field(kAngle, 8);
    m.field(kLocal30, 1);
    for (uint8_t row = 0; row < 0xB0; row += 0x10) m.wall(uint8_t(row | 0x07));
    std::vector<int> sounded;
    for (int f = 0; f < 16; f++) {
        m.write(kFrameTick, {uint8_t(f + 1)});
        ASSERT_TRUE(m.frame(kEntry).ok);
        for (uint8_t s : m.sounds()) {
            EXPECT_EQ(s, 0xA3);
            sounded.push_back(f + 1);
        }
        m.write(kSoundIndex, {0xA0});
    }
    EXPECT_EQ(sounded, (std::vector<int>{8, 16}));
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
        if (!dived && m.field(kSpeed) == 0x6E) {
            dived = true;
            EXPECT_EQ(m.speed_z(), 0x0200);
        }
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

// Within 2 pixels of the maker it stops steering; in the air it drops
// straight down and merges in the landing frame.
TEST(RejoiningFragment, MergesOnceDown) {
    const struct {
        int dy, dx;
        bool arrived;
    } cases[] = {{0, 0, true}, {2, -2, true}, {-2, 2, true}, {3, 0, false}, {-3, 0, false}, {0, 3, false}, {0, -3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.dy << "," << c.dx);
        Fragment m(11, 3, 2);
        m.at(uint8_t(0x30 + c.dy), uint8_t(0x90 + c.dx));
        m.field(kSpeed, 0x6E);
        m.field(kAngle, 0x05);
        m.field(kZ, 0xF8);
        m.speed_z(0x0200);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_FALSE(m.deleted());
        if (c.arrived) {
            EXPECT_EQ(m.field(kY), 0x30 + c.dy);
            EXPECT_EQ(m.field(kX), 0x90 + c.dx);
            EXPECT_EQ(m.field(kAngle), 0x05);
            const int n = m.frames_until(kEntry, [&] { return m.deleted() || m.field(kZ) == 0; }, 20);
            EXPECT_EQ(n, 3);
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.maker(kLocal32), 1);
        } else {
            EXPECT_NE(m.field(kAngle), 0x05);
        }
    }
    {   // Still in the air above the maker: only the height counts, whatever
        // it shares with the maker's y.
        Fragment m(11, 3, 2);
        m.write(kMaker + kY, {0x04});
        m.at(0x04, 0x90);
        m.field(kSpeed, 0x6E);
        m.field(kZ, 0xF8);
        m.speed_z(0x0200);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_FALSE(m.deleted());
        EXPECT_EQ(m.field(kZ), 0xFA);
    }
    // Far off, it steers straight at the maker.
    for (const auto& [y, x, angle] : {std::tuple{0x60, 0x90, 0}, std::tuple{0x30, 0x50, 8}, std::tuple{0x30, 0xD0, 24}}) {
        SCOPED_TRACE(testing::Message() << "from " << y << "," << x);
        Fragment m(11);
        m.at(uint8_t(y), uint8_t(x));
        m.field(kLocal30, 2);
        m.field(kSpeed, 0x28);
        m.speed_z(0xFCC0);
        m.write(0xFF8E, {0x00, 0x00});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kLocal30), angle >> 3);
    }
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
        {10, 11, 0, 0x14, false},  {10, 0, -11, 0x14, false}, {10, 0, 11, 0x14, false},
        {10, -11, 0, 0x14, false}, {10, 0, 0, 0x13, false},
        {9, 3, 3, 0x20, true},     {8, 0, 0, 0x20, false},    {11, 0, 0, 0x20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " d " << c.dy << "," << c.dx << " speed "
                                        << int(c.speed));
        Fragment m(c.state);
        m.write(kFrameTick, {0});   // the slide's sound is due: queued once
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
        EXPECT_EQ(m.sounds(), c.state == 10 ? std::vector<uint8_t>{0xA3} : std::vector<uint8_t>{});
        if (c.destroyed) {
            EXPECT_EQ(m.field(kX), 0x50);
            EXPECT_EQ(m.speed_z(), 0xFF00);
        } else {
            EXPECT_TRUE(m.field(kX) != 0x50 || m.speed_z() != (c.state == 11 ? 0xFCC0 : 0xFF00));
        }
    }
}

} // namespace
