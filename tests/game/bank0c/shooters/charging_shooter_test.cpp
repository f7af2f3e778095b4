// Id 0x0D, the charging shooter: how often it aims and shoots by sub_id,
// the charge that needs a line-up and the right way, the shot, the lure's
// pace, blocked walks and the one of a kind.
#include <cmath>

#include "shooters.h"
#include "tests/game/fixture/game_rng.h"

namespace {

using sh::Scene;

constexpr uint16_t kChoice = 0x4B80;

uint16_t rng_next(uint16_t s) {
    const uint16_t t = uint16_t(3 * s);
    const uint8_t high = uint8_t(t >> 8);
    return uint16_t(high << 8 | uint8_t(high + (s & 0xFF)));
}

struct Charger : Scene {
    explicit Charger(uint8_t sub_id = 0) : Scene(0x0D, sub_id) {
        std::vector<sh::Animation> list;
        for (uint8_t i = 0; i < 8; i++) list.push_back({{8, uint8_t(2 * i), 0}});
        animations(0x0D, list);
        at(0x58, 0x48);
        field(sh::kCollisionFlags, 0x8D);
        field(sh::kSpeed, 0x14);
        field(sh::kDrawFlags, 0xC2);
        field(sh::kLocal3f, 0x10);
        field(sh::kLocal30, uint8_t(sub_id == 0 ? 7 : sub_id == 1 ? 3 : 1));
        field(sh::kAnimCounter, 8);
        character(0x20, 0xA0);
    }
    void rng(uint16_t s) { write(sh::kRng, {uint8_t(s), uint8_t(s >> 8)}); }
    // The character's record and its copy.
    void character(uint8_t y, uint8_t x) {
        write(0xD00B, {y});
        write(0xD00D, {x});
        write(sh::kPlayerY, {y});
        write(sh::kPlayerX, {x});
    }
};

// The decision's draw: the high byte of the step AND the mask gives the
// shot, the low byte of three times the old state AND 0x30 the walk time.
TEST(ChargingShooter, DecisionsBySubId) {
    for (uint8_t sub_id : {0, 1, 2}) {
        SCOPED_TRACE(int(sub_id));
        const uint8_t mask = uint8_t(sub_id == 0 ? 7 : sub_id == 1 ? 3 : 1);
        int shots = 0, walks = 0;
        for (uint16_t s = 0x0107; s < 0x8000; s += 0x0B3D) {
            Charger m(sub_id);
            m.field(sh::kState, 8);
            m.rng(s);
            ASSERT_TRUE(m.frame().ok);
            const uint16_t t = uint16_t(3 * s);
            const bool shoot = ((rng_next(s) >> 8) & mask) == 0;
            if (shoot) {
                shots++;
                EXPECT_EQ(m.field(sh::kState), 10);
                EXPECT_EQ(m.field(sh::kCounter), 8);
                EXPECT_EQ(m.field(sh::kAngle), 0x08) << "faces the character";
                EXPECT_EQ(m.field(sh::kDirection), 1);
            } else {
                walks++;
                EXPECT_EQ(m.field(sh::kState), 9);
                EXPECT_EQ(m.field(sh::kCounter), 0x30 + (t & 0x30));
            }
        }
        EXPECT_GT(shots, 0);
        EXPECT_GT(walks, 0);
    }
}

TEST(ChargingShooter, ChargeNeedsLineUpAndTheWayToTheCharacter) {
    struct Case {
        const char* what;
        uint8_t mask, record_y, record_x;
        bool charge;
    } cases[] = {
        {"lined up in the row, aimed", 0, 0x5A, 0x10, true},
        {"within 14 pixels in x, aimed", 0, 0x10, 0x55, true},
        {"15 pixels off on both axes", 0, 0x67, 0x57, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Charger m;
        m.field(sh::kLocal30, k.mask);
        m.write(0xD00B, {k.record_y});
        m.write(0xD00D, {k.record_x});
        m.write(sh::kPlayerY, {0x58});
        m.write(sh::kPlayerX, {0x90});
        m.rng(0x1234);
        m.regs(0, 0, 0, sh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kChoice).ok);
        EXPECT_EQ(m.field(sh::kAngle), 0x08);
        EXPECT_EQ(m.field(sh::kSpeed), k.charge ? 0x28 : 0x14);
        EXPECT_EQ(m.field(sh::kDirection), k.charge ? 5 : 1);
    }
    // Lined up, random ways: the charge exactly when the way is right.
    int charges = 0, others = 0;
    for (uint16_t s = 0x0101; s < 0x6000; s += 0x0461) {
        Charger m;
        m.field(sh::kLocal30, 0xFF);
        m.write(0xD00B, {0x58});
        m.write(0xD00D, {0x90});
        m.write(sh::kPlayerY, {0x58});
        m.write(sh::kPlayerX, {0x90});
        m.rng(s);
        m.regs(0, 0, 0, sh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kChoice).ok);
        const bool right = m.field(sh::kAngle) == 0x08;
        (right ? charges : others)++;
        EXPECT_EQ(m.field(sh::kSpeed), right ? 0x28 : 0x14);
        EXPECT_EQ(m.field(sh::kDirection), m.field(sh::kAngle) / 8 + (right ? 4 : 0));
    }
    EXPECT_GT(charges, 0);
    EXPECT_GT(others, 0);
}

TEST(ChargingShooter, AimsStandingThenShoots) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "no secondary record free" : "free");
        Charger m;
        m.field(sh::kState, 10);
        m.field(sh::kCounter, 3);
        m.field(sh::kAngle, 0x10);
        m.field(sh::kDirection, 6);
        m.field(sh::kSpeed, 0x28);
        if (full)
            for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
        for (int i = 0; i < 2; i++) ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kAnimCounter), 6) << "ticks while aiming";
        EXPECT_EQ(m.field(sh::kY), 0x58);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.secondaries(0x1B), full ? 0 : 1);
        EXPECT_EQ(m.field(sh::kState), full ? 8 : 9);
        EXPECT_EQ(m.field(sh::kAnimCounter), 5);
        if (!full) {
            EXPECT_EQ(m.field(sh::kSpeed), 0x14);
            EXPECT_EQ(m.field(sh::kAngle), 0x10);
            EXPECT_EQ(m.field(sh::kDirection), 6) << "animation kept";
            EXPECT_EQ(m.field(sh::kCounter) & 0xCF, 0);
            EXPECT_GE(m.field(sh::kCounter), 0x30);
            EXPECT_EQ(m.read(uint16_t(m.page_of_secondary(0x1B) << 8 | 0xC9)), 0x10);
        }
    }
}

TEST(ChargingShooter, BlockedWalkChoosesAgainWithoutATick) {
    Charger m;
    m.field(sh::kState, 9);
    m.field(sh::kCounter, 0x20);
    m.field(sh::kAngle, 0x08);
    m.at(0x58, 0x4A);
    m.write(uint16_t(sh::kCollisionMap + 0x55), {0x0F});
    m.field(sh::kLocal30, 0);
    m.character(0x10, 0x4A);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 9);
    EXPECT_EQ(m.field(sh::kCounter), 0x1F) << "the walk time goes on";
    EXPECT_EQ(m.field(sh::kAnimCounter), 8);
    EXPECT_EQ(m.field(sh::kAngle), 0x00) << "now toward the character, above";
}

// The lure: pace 0x28 set as it takes over, the charging animations, and a
// decision once it is gone.
TEST(ChargingShooter, LureCharges) {
    Charger m;
    m.field(sh::kState, 9);
    m.field(sh::kCounter, 0x20);
    m.field(sh::kAngle, 0x00);
    m.field(sh::kLocal3d, 0x01);
    m.write(sh::kAimFreeze, {0xFF});
    m.write(sh::kAimY, {0x58});
    m.write(sh::kAimX, {0x90});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 4);
    EXPECT_EQ(m.field(sh::kSpeed), 0x28);
    EXPECT_EQ(m.field(sh::kAngle), 0x08);
    EXPECT_EQ(m.field(sh::kDirection), 5);
    EXPECT_EQ(m.field(sh::kX), 0x49) << "a pixel a frame";
    m.field(sh::kSpeed, 0x14);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kSpeed), 0x14) << "set only in the frame of the change";
    EXPECT_EQ(m.field(sh::kXFraction), 0x80);
    m.write(sh::kAimFreeze, {0});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 8);
}

TEST(ChargingShooter, OneOfAKind) {
    for (uint8_t sub_id : {1, 2}) {
        SCOPED_TRACE(int(sub_id));
        {
            Charger m(sub_id);
            m.field(sh::kState, 9);
            m.field(sh::kCounter, 0x20);
            m.field(sh::kHealth, 0);
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kEnabled), 0);
            EXPECT_EQ(m.read(sh::kUniqueDefeated), sub_id == 2 ? 0x08 : 0x00);
        }
        Charger m(sub_id);
        m.field(sh::kLocal30, 0);
        m.field(sh::kDrawFlags, 0);
        m.write(sh::kUniqueDefeated, {0x08});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kEnabled), sub_id == 2 ? 0 : 1);
        if (sub_id != 2) {
            EXPECT_EQ(m.field(sh::kState), 9);
            EXPECT_EQ(m.field(sh::kLocal30), 0x03);
            EXPECT_EQ(m.field(sh::kDrawFlags), 0xC2);
            EXPECT_EQ(m.field(sh::kLocal3f), 0x10);
            EXPECT_GE(m.field(sh::kCounter), 0x30);
        }
    }
}

// Frozen it does nothing, knocked back it moves; a hazard found before
// takes it away whatever its state.
TEST(ChargingShooter, StatusesAndHazards) {
    auto enter = [](Charger& m, uint8_t status) {
        m.sp(sh::kStack);
        m.regs(status, 0x0C, status, sh::kPage, 0x0D, 0x4A, 0x96);
        m.flags(status == 0, false, false, false);
        return m.call(0x4A96).ok;
    };
    {
        Charger m;
        m.field(sh::kState, 9);
        m.field(sh::kCounter, 0x20);
        m.field(sh::kKnockbackAngle, 0x08);
        m.field(sh::kKnockbackCounter, 4);
        const auto before = m.bytes(sh::kRecord, 0x40);
        ASSERT_TRUE(enter(m, 2));
        EXPECT_EQ(m.bytes(sh::kRecord, 0x40), before);
        ASSERT_TRUE(enter(m, 5));
        EXPECT_EQ(m.field(sh::kX), 0x4A);
        EXPECT_EQ(m.field(sh::kY), 0x58);
        EXPECT_EQ(m.field(sh::kCounter), 0x20);
    }
    Charger m;
    m.field(sh::kState, 9);
    m.field(sh::kCounter, 0x20);
    m.field(sh::kLocal3f, 0x11);
    m.write(sh::kEnemyCount, {1});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kEnabled), 0);
    EXPECT_EQ(m.read(sh::kEnemyCount), 0);
}

// The defeat of the others marks nothing and leaves the mapper alone.
TEST(ChargingShooter, OthersDefeatedMarkNothing) {
    for (uint8_t sub_id : {0, 1}) {
        Charger m(sub_id);
        m.field(sh::kState, 9);
        m.field(sh::kCounter, 0x20);
        m.field(sh::kHealth, 0);
        const uint8_t ram_bank = m.translated()->ram_bank;
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kEnabled), 0) << int(sub_id);
        EXPECT_EQ(m.translated()->ram_bank, ram_bank);
        EXPECT_EQ(m.read(sh::kUniqueDefeated), 0);
    }
}

// The first frame: the aim mask by sub_id, shown, lure-minded, and a first
// walk of 0x30 + the second draw AND 0x30 (the runner's set-up makes one).
TEST(ChargingShooter, SetUpBySubId) {
    const uint8_t masks[] = {7, 3, 1};
    for (uint8_t sub_id : {0, 1, 2})
        for (uint8_t defeated : {0x00, 0x01, 0xF7}) {
            SCOPED_TRACE(testing::Message() << int(sub_id) << " " << int(defeated));
            const uint16_t seed = uint16_t(0x2345 + 0x111 * sub_id + defeated);
            gbx::Rng r{seed};
            r.next();
            const uint8_t draw = r.next();
            Charger m(sub_id);
            m.field(sh::kLocal30, 0);
            m.field(sh::kLocal3f, 0);
            m.field(sh::kDrawFlags, 0);
            m.write(sh::kUniqueDefeated, {defeated});
            m.rng(seed);
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kEnabled), 1);
            EXPECT_EQ(m.field(sh::kState), 9);
            EXPECT_EQ(m.field(sh::kLocal30), masks[sub_id]);
            EXPECT_EQ(m.field(sh::kLocal3f), 0x10);
            EXPECT_EQ(m.field(sh::kDrawFlags), 0xC2);
            EXPECT_EQ(m.field(sh::kCounter), 0x30 + (draw & 0x30));
        }
}

// At the lure the angle is rounded to the nearest main direction, wherever
// it stands; a re-aim only every sixteenth frame.
TEST(ChargingShooter, LureRoundsTheAngle) {
    const struct {
        uint8_t y, angle, rounded;
    } cases[] = {{0x58, 0x03, 0x00}, {0x58, 0x04, 0x08}, {0x58, 0x1B, 0x18}, {0x58, 0x1C, 0x00}, {0xFB, 0x0C, 0x10}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.y) << " " << int(k.angle));
        Charger m;
        m.at(k.y, 0x48);
        m.field(sh::kState, 4);
        m.field(sh::kAngle, k.angle);
        m.field(sh::kLocal3d, 0x05);
        m.write(sh::kAimFreeze, {0xFF});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 4);
        EXPECT_EQ(m.field(sh::kAngle), k.rounded);
        EXPECT_EQ(m.field(sh::kLocal3d), 0x04);
    }
}

// A free step keeps the way and ticks; the walk's end is a new decision.
TEST(ChargingShooter, WalkStepsAndEnds) {
    Charger m;
    m.field(sh::kState, 9);
    m.field(sh::kCounter, 2);
    m.field(sh::kAngle, 0x08);
    m.field(sh::kDirection, 1);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 9);
    EXPECT_EQ(m.field(sh::kCounter), 1);
    EXPECT_EQ(m.field(sh::kAngle), 0x08);
    EXPECT_EQ(m.field(sh::kAnimCounter), 7);
    EXPECT_GT(m.x16(), 0x4800);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 8);
    EXPECT_EQ(m.field(sh::kCounter), 0);
}

// After the shot the walk time is 0x30 + the shot frame's last draw AND 0x30.
TEST(ChargingShooter, WalkTimeAfterTheShot) {
    for (uint16_t s : {0x0010, 0x1357, 0x2468, 0x7001}) {
        Charger m;
        m.field(sh::kState, 10);
        m.field(sh::kCounter, 1);
        m.rng(s);
        ASSERT_TRUE(m.frame().ok);
        ASSERT_EQ(m.field(sh::kState), 9);
        EXPECT_EQ(m.field(sh::kCounter), 0x30 + (m.read(sh::kRng) & 0x30)) << s;
    }
}

// A walk's choice: the way toward the character one time in mask + 1 by
// the draw, else a random one from a second draw; a new pace either way.
TEST(ChargingShooter, ChoiceOfTheWay) {
    for (uint16_t s = 0x0123; s < 0xF000; s += 0x0871) {
        SCOPED_TRACE(s);
        gbx::Rng r{s};
        const bool toward = (r.next() & 3) == 0;
        if (!toward) r.next();
        Charger m;
        m.field(sh::kLocal30, 3);
        m.field(sh::kAngle, 0x05);
        m.field(sh::kSpeed, 0x33);
        m.write(sh::kPlayerY, {0x58});
        m.write(sh::kPlayerX, {0x90});
        m.rng(s);
        m.regs(0, 0, 0, sh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kChoice).ok);
        EXPECT_EQ(m.word(sh::kRng), r.s);
        if (toward) { EXPECT_EQ(m.field(sh::kAngle), 0x08); }
        EXPECT_EQ(m.field(sh::kAngle) & 0xE7, 0);
        EXPECT_EQ(m.field(sh::kSpeed), 0x14);   // the record is not lined up
    }
    // The decision of a walk sets a straight way and a pace.
    Charger m;
    m.field(sh::kState, 8);
    m.field(sh::kAngle, 0x05);
    m.field(sh::kSpeed, 0x33);
    m.rng(gbx::Rng::find([](gbx::Rng& r) { return (r.next() & 7) != 0; }, 0x0200));
    ASSERT_TRUE(m.frame().ok);
    ASSERT_EQ(m.field(sh::kState), 9);
    EXPECT_EQ(m.field(sh::kAngle) & 0xE7, 0);
    EXPECT_EQ(m.field(sh::kSpeed), 0x14);
}

// Lined up, any way toward the character charges: its angle is rounded
// the same way as the way chosen; 14 pixels off still counts as lined up.
TEST(ChargingShooter, ChargeOnEveryWayToTheCharacter) {
    for (int k = 0; k < 64; k++) {
        const double a = k * 3.14159265358979 / 32;
        const uint8_t y = uint8_t(0x58 - 0x30 * std::cos(a)), x = uint8_t(0x48 + 0x30 * std::sin(a));
        SCOPED_TRACE(testing::Message() << k << ": " << int(y) << ", " << int(x));
        Charger m;
        m.field(sh::kLocal30, 0);
        m.write(0xD00B, {0x66});                 // 14 pixels below, far off in x
        m.write(0xD00D, {0x10});
        m.write(sh::kPlayerY, {y});
        m.write(sh::kPlayerX, {x});
        m.regs(0, 0, 0, sh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kChoice).ok);
        EXPECT_EQ(m.field(sh::kSpeed), 0x28);
        EXPECT_EQ(m.field(sh::kDirection), m.field(sh::kAngle) / 8 + 4);
    }
}

} // namespace
