// Id 0x0B, the surfacing charger: the cells its variants may surface on,
// the cycle of variants 0 and 1 with a charge that a wall ends, variant 2
// that surfaces in place and slides along walls, and its replacement.
#include "shooters.h"
#include "tests/game/fixture/game_rng.h"

namespace {

using sh::Scene;

constexpr uint16_t kChooseCell = 0x4912;

struct Charger : Scene {
    explicit Charger(uint8_t sub_id) : Scene(0x0B, sub_id) {
        // Surfacing: a 0xFF that means nothing, then the mark 1; going
        // under: the mark 1 after one entry.
        animations(0x0B, {{{4, 0, 0xFF}, {4, 2, 1}, {4, 4, 0}}, {{4, 0, 0}}, {{4, 6, 0}, {4, 8, 1}}});
        at(0x48, 0x58);
        write(sh::kPlayerY, {0x48});
        write(sh::kPlayerX, {0x18}); // to the left
        write(sh::kEnemyCount, {1});
        write(sh::kRng, {0x35, 0x79});
        allow_fallback(0x0C, 0x4896, 0x4899); // variant 2's state dispatch has no translation
    }
    void character(uint8_t y, uint8_t x, uint8_t direction) {
        write(0xD00B, {y});
        write(0xD00D, {x});
        write(0xD008, {direction});
    }
    int run_until_state(uint8_t state, int limit) {
        int n = 0;
        while (field(sh::kState) != state && n < limit) {
            if (!frame().ok) return -1;
            n++;
        }
        return n;
    }
};

TEST(SurfacingCharger, CellsAheadOfTheCharacter) {
    struct Case {
        const char* what;
        uint8_t y, x, direction, tick, blocked;
        bool usable;
        uint8_t cell;
    } cases[] = {
        {"three up", 0x68, 0x48, 0, 0, 0, true, 0x34},
        {"five up", 0x68, 0x48, 0, 3, 0, true, 0x14},
        {"three down", 0x18, 0x48, 2, 0, 0, true, 0x44},
        {"five right", 0x28, 0x18, 1, 3, 0, true, 0x26},
        {"four down", 0x18, 0x48, 2, 1, 0, true, 0x54},
        {"row 8 is refused", 0x48, 0x48, 2, 1, 0, false, 0x84},
        {"column 0x0A is refused", 0x28, 0x78, 1, 0, 0, false, 0x2A},
        {"a solid cell is refused", 0x68, 0x48, 0, 0, 0x34, false, 0x34},
        {"left of column 1 wraps out", 0x28, 0x18, 3, 2, 0, false, 0x1C},
        {"row 8, column 0 is refused", 0x58, 0x08, 2, 0, 0, false, 0x80},
        {"column 9 may be used", 0x28, 0x68, 1, 0, 0, true, 0x29},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Charger m(0);
        m.character(k.y, k.x, k.direction);
        m.write(sh::kFrameTick, {k.tick});
        if (k.blocked) m.write(uint16_t(sh::kCollisionMap + k.blocked), {0x04});
        m.sp(sh::kStack);
        m.regs(0, 0, 0, sh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kChooseCell).ok);
        EXPECT_EQ(m.translated()->c, k.cell);
        EXPECT_EQ(bool(m.translated()->f_z), k.usable);
        EXPECT_EQ(m.translated()->d, sh::kPage);
    }
    // The offset of every facing and tick, from cell 0x44.
    const uint8_t offsets[4][4] = {
        {0xD0, 0xC0, 0xB0, 0xB0}, {0x03, 0x04, 0x05, 0x05}, {0x30, 0x40, 0x50, 0x50}, {0xFD, 0xFC, 0xFB, 0xFB}};
    for (uint8_t direction = 0; direction < 4; direction++)
        for (uint8_t tick = 0; tick < 4; tick++) {
            SCOPED_TRACE(testing::Message() << int(direction) << " " << int(tick));
            Charger m(0);
            m.character(0x48, 0x48, direction);
            m.write(sh::kFrameTick, {uint8_t(tick + 4)});
            m.regs(0, 0, 0, sh::kPage, 0, 0, 0);
            ASSERT_TRUE(m.call(kChooseCell).ok);
            EXPECT_EQ(m.translated()->c, uint8_t(0x44 + offsets[direction][tick]));
        }
    // Every tick: column 1 facing left never gives a cell.
    for (uint8_t tick = 0; tick < 4; tick++) {
        Charger m(0);
        m.character(0x28, 0x18, 3);
        m.write(sh::kFrameTick, {tick});
        m.regs(0, 0, 0, sh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kChooseCell).ok);
        EXPECT_FALSE(m.translated()->f_z) << int(tick);
    }
}

TEST(SurfacingCharger, RandomCellsStayInRowsAndColumnsZeroToSeven) {
    std::vector<uint16_t> seeds = {0x0001, 0x0037};   // odd cells too
    for (uint16_t s = 0x0101; s < 0x3000; s += 0x0259) seeds.push_back(s);
    for (uint16_t s : seeds) {
        SCOPED_TRACE(s);
        const uint8_t cell = uint8_t(gbx::Rng{s}.next() & 0x77);
        for (bool solid : {false, true}) {
            Charger m(1);
            m.write(sh::kRng, {uint8_t(s), uint8_t(s >> 8)});
            if (solid) m.write(uint16_t(sh::kCollisionMap + cell), {0x08});   // no bit in common with the cell
            m.regs(0, 1, 0, sh::kPage, 0, 0, 0);
            ASSERT_TRUE(m.call(kChooseCell).ok);
            EXPECT_EQ(m.translated()->c, cell);
            EXPECT_EQ(bool(m.translated()->f_z), !solid);
        }
    }
}

// The first hidden time by the low two bits of the frame's second draw
// (one is made before the handler runs).
TEST(SurfacingCharger, HiddenTimesByDraw) {
    const uint8_t times[] = {0x10, 0x30, 0x50, 0x70};
    for (uint8_t k = 0; k < 4; k++) {
        SCOPED_TRACE(int(k));
        const uint16_t seed = gbx::Rng::find([k](gbx::Rng& r) { r.next(); return (r.next() & 3) == k; }, 0x1234);
        Charger m(1);
        m.write(sh::kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kCounter), times[k]);
        EXPECT_EQ(m.field(sh::kSpeed), times[k]);
    }
}

TEST(SurfacingCharger, CycleOfTheFirstVariants) {
    for (uint8_t sub_id : {0, 1}) {
        SCOPED_TRACE(int(sub_id));
        Charger m(sub_id);
        m.character(0x48, 0x18, 1);
        ASSERT_TRUE(m.frame().ok);
        const uint8_t hidden = m.field(sh::kCounter);
        EXPECT_TRUE(hidden == 0x10 || hidden == 0x30 || hidden == 0x50 || hidden == 0x70) << int(hidden);
        EXPECT_EQ(m.field(sh::kSpeed), hidden) << "the first hidden time is also the speed";
        EXPECT_EQ(m.field(sh::kState), 8);
        EXPECT_EQ(m.field(sh::kDrawFlags), 0);
        EXPECT_EQ(m.run_until_state(9, hidden), hidden);
        EXPECT_EQ(m.field(sh::kDrawFlags), 0xC2);
        EXPECT_EQ(m.field(sh::kCollisionFlags) & 0x80, 0);
        if (sub_id == 0) {
            EXPECT_EQ(m.field(sh::kY), 0x48);
            EXPECT_GE(m.field(sh::kX), 0x48);
            EXPECT_LE(m.field(sh::kX), 0x68);
        }
        // The 0xFF of the first entry changes nothing; the mark 1 starts the charge.
        for (int i = 0; i < 4; i++) ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 9);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 0x0A);
        EXPECT_EQ(m.field(sh::kCollisionFlags) & 0x80, 0x80);
        EXPECT_EQ(m.field(sh::kSpeed), 0x14);
        const uint8_t charge = m.field(sh::kCounter);
        EXPECT_EQ((charge - 0x70) & 0xC7, 0) << int(charge);
        EXPECT_LE(charge, 0xA8);
        if (sub_id == 1) {
            EXPECT_EQ(m.field(sh::kAngle) & 0xE7, 0);
            // A random number below 0x14 turns it toward the character, now
            // straight above or below it; any other keeps its line.
            const uint8_t line = m.field(sh::kAngle);
            const uint8_t y = uint8_t(line != 0 ? m.field(sh::kY) - 0x30 : m.field(sh::kY) + 0x30);
            m.character(y, m.field(sh::kX), 1);
            m.write(sh::kPlayerY, {y});
            m.write(sh::kPlayerX, {m.field(sh::kX)});
            m.write(sh::kRng, {0x7F, 0x00});    // draws 0x80
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kAngle), line);
            m.write(sh::kRng, {0x14, 0x00});    // draws 0x14, not below
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kAngle), line);
            m.write(sh::kRng, {0x13, 0x00});    // draws 0x13
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kState), 0x0A);
            EXPECT_EQ(m.field(sh::kAngle), line != 0 ? 0x00 : 0x10);
            continue;
        }
        EXPECT_EQ(m.field(sh::kAngle), 0x18) << "toward the character, on the left";
        // A wall two cells to the left ends the charge when the probes meet it.
        // (solid for hittables only: the charge probes with that test)
        m.write(uint16_t(sh::kCollisionMap + (m.field(sh::kY) & 0xF0) + (m.field(sh::kX) >> 4) - 2), {0x10});
        const int frames = m.run_until_state(0x0B, 40);
        EXPECT_GT(frames, 0);
        EXPECT_LT(frames, 40);
        EXPECT_EQ(m.field(sh::kSpeed), 5);
        EXPECT_EQ(m.field(sh::kCollisionFlags) & 0x80, 0);
        EXPECT_EQ(m.run_until_state(8, 20), 5);
        EXPECT_EQ(m.field(sh::kDrawFlags) & 0x80, 0);
    }
}

TEST(SurfacingCharger, VariantTwoSurfacesInPlaceAndSlides) {
    Charger m(2);
    m.field(sh::kState, 8);
    m.field(sh::kCounter, 0x5F);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 9);
    EXPECT_EQ(m.field(sh::kCounter), 0x70);
    EXPECT_EQ(m.field(sh::kLocal30), 0x48);
    EXPECT_EQ(m.field(sh::kLocal31), 0x58);
    EXPECT_EQ(m.run_until_state(0x0A, 0x80), 0x70);
    EXPECT_EQ(m.field(sh::kY), 0x48);
    EXPECT_EQ(m.field(sh::kX), 0x58);
    EXPECT_EQ(m.field(sh::kCounter2), 6);
    EXPECT_EQ(m.field(sh::kDrawFlags), 0xC2);
    EXPECT_EQ(m.run_until_state(0x0B, 20), 5);
    EXPECT_EQ(m.field(sh::kSpeed), 0x19);
    EXPECT_EQ(m.field(sh::kAngle), 0x18);
    // Walled in on the left: it slides and turns, and charges its whole time.
    m.write(uint16_t(sh::kCollisionMap + 0x44), {0x0F});
    m.write(sh::kPlayerY, {0x20});
    const int charge = m.field(sh::kCounter);
    int turns = 0;
    uint8_t angle = m.field(sh::kAngle), timer = m.field(sh::kCounter2);
    for (int i = 1; i < charge; i++) {
        ASSERT_TRUE(m.frame().ok);
        ASSERT_EQ(m.field(sh::kState), 0x0B) << i;
        timer = timer <= 1 ? 6 : uint8_t(timer - 1);   // a turn on every sixth frame
        ASSERT_EQ(m.field(sh::kCounter2), timer) << i;
        if (m.field(sh::kAngle) != angle) {
            turns++;
            EXPECT_EQ(m.field(sh::kCounter2), 6) << "turns only as its turn timer restarts";
            EXPECT_EQ(uint8_t(m.field(sh::kAngle) - angle + 1) & 0xFD, 0) << "one step at a time";
            angle = m.field(sh::kAngle);
        }
    }
    EXPECT_GT(turns, 0);
    EXPECT_NE(m.field(sh::kX), 0x58);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 0x0C);
    EXPECT_EQ(m.run_until_state(9, 20), 5);
}

TEST(SurfacingCharger, DefeatedVariantTwoIsReplacedAtHome) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "no record free" : "free");
        Charger m(2);
        m.field(sh::kState, 0x0B);
        m.field(sh::kCounter, 0x40);
        m.field(sh::kLocal30, 0x28);
        m.field(sh::kLocal31, 0x38);
        m.field(sh::kHealth, 0);
        if (full)
            for (int page = 0xD0; page <= 0xDF; page++)
                if (page != sh::kPage) m.write(uint16_t(page << 8 | 0x80), {1, 0x1F, 0, 0, 1});
        ASSERT_TRUE(m.frame().ok);
        if (full) {
            EXPECT_EQ(m.field(sh::kEnabled), 1) << "the defeat waits";
            EXPECT_EQ(m.read(sh::kEnemyCount), 1);
            continue;
        }
        EXPECT_EQ(m.field(sh::kEnabled), 0);
        EXPECT_EQ(m.read(sh::kEnemyCount), 2) << "one more for the replacement";
        EXPECT_EQ(m.bytes(0xD080, 5), (std::vector<uint8_t>{1, 0x0B, 2, 0, 0}));
        EXPECT_EQ(m.read(0xD08B), 0x28);
        EXPECT_EQ(m.read(0xD08D), 0x38);
    }
}

// Defeated, variants 0 and 1 leave nothing behind.
TEST(SurfacingCharger, DefeatedFirstVariantsLeaveNoReplacement) {
    for (uint8_t sub_id : {0, 1}) {
        SCOPED_TRACE(int(sub_id));
        Charger m(sub_id);
        m.field(sh::kState, 0x0A);
        m.field(sh::kCounter, 0x40);
        m.field(sh::kHealth, 0);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.read(sh::kEnemyCount), 1);
        for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(m.read(uint16_t(page << 8 | 0x80)), 0) << page;
    }
}

// Frozen it does nothing, knocked back it moves; a hazard found before
// takes the record away whatever its state.
TEST(SurfacingCharger, StatusesAndHazards) {
    auto enter = [](Charger& m, uint8_t status) {
        m.sp(sh::kStack);
        m.regs(status, 0x0C, status, sh::kPage, 0x0B, 0x47, 0xAB);
        m.flags(status == 0, false, false, false);
        return m.call(0x47AB).ok;
    };
    {
        Charger m(0);
        m.field(sh::kState, 0x0A);
        m.field(sh::kKnockbackAngle, 0x08);
        m.field(sh::kKnockbackCounter, 0x04);
        const auto before = m.bytes(sh::kRecord, 0x40);
        ASSERT_TRUE(enter(m, 2));
        EXPECT_EQ(m.bytes(sh::kRecord, 0x40), before);
        ASSERT_TRUE(enter(m, 5));
        EXPECT_EQ(m.field(sh::kX), 0x5A);          // to the right, knockback_angle's way
        EXPECT_EQ(m.field(sh::kY), 0x48);
    }
    Charger m(0);
    m.field(sh::kState, 0x0A);
    m.field(sh::kCounter, 0x20);
    m.field(sh::kLocal3f, 0x01);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kEnabled), 0);
    EXPECT_EQ(m.read(sh::kEnemyCount), 0);
}

// Held: sub_states 1 and 2 wait, and every variant lands in state 0x0A,
// whatever its param. Launched: it shakes first.
TEST(SurfacingCharger, HeldAndLaunched) {
    for (uint8_t sub_state : {1, 2}) {
        Charger m(0);
        m.field(sh::kState, 3);
        m.field(sh::kSubState, sub_state);
        m.field(sh::kAnimCounter, 5);
        m.field(sh::kSpeed, 0x14);
        const auto before = m.bytes(sh::kRecord, 0x40);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.bytes(sh::kRecord, 0x40), before) << int(sub_state);
    }
    const struct {
        uint8_t sub_id, param;
    } landings[] = {{1, 0}, {2, 0}, {0, 3}};
    for (const auto& k : landings) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " " << int(k.param));
        Charger m(k.sub_id);
        m.field(sh::kParam, k.param);
        m.field(sh::kState, 3);
        m.field(sh::kSubState, 3);
        m.field(sh::kZ, 0xFA);
        int frames = 0;
        while (m.field(sh::kState) == 3 && frames++ < 40) ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 0x0A);
        EXPECT_EQ(m.field(sh::kZ), 0);
        EXPECT_EQ(m.field(sh::kCollisionFlags) & 0x80, 0x80);
    }
    Charger m(0);
    m.field(sh::kState, 5);
    m.field(sh::kCounter2, 2);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kCounter2), 1);
    EXPECT_EQ(m.field(sh::kX), 0x5A);
    EXPECT_EQ(m.field(sh::kEnabled), 1);
    ASSERT_TRUE(m.frame().ok);                // then it flies, lands at once and is gone
    EXPECT_EQ(m.field(sh::kEnabled), 0);
    EXPECT_EQ(m.read(sh::kEnemyCount), 0);
}

// A refused try comes again on the next frame; the sub_id picks the way to
// choose; surfacing starts animation 0 again.
TEST(SurfacingCharger, SurfacingTries) {
    Charger m(0);
    m.character(0x28, 0x18, 3);               // column 1 facing left: no cell
    m.field(sh::kState, 8);
    m.field(sh::kCounter, 1);
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 8) << i;
        EXPECT_EQ(m.field(sh::kCounter), 1) << i;
        EXPECT_EQ(m.field(sh::kDrawFlags), 0) << i;
    }
    m.character(0x28, 0x18, 1);               // facing right now
    m.field(sh::kAnimParam, 1);               // as going under left it
    m.field(sh::kAnimCounter, 9);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 9);
    EXPECT_EQ(m.field(sh::kY), 0x28);
    EXPECT_EQ(m.field(sh::kAnimParam), 0xFF);
    EXPECT_EQ(m.field(sh::kAnimCounter), 4);
    Charger r(1);                             // param 0: a random cell all the same
    r.character(0x28, 0x18, 3);
    r.field(sh::kState, 8);
    r.field(sh::kCounter, 1);
    ASSERT_TRUE(r.frame().ok);
    EXPECT_EQ(r.field(sh::kState), 9);
}

// The hidden time after going under and the charge time, by the draw.
TEST(SurfacingCharger, HiddenAndChargeTimesByDraw) {
    const uint8_t times[] = {0x10, 0x30, 0x50, 0x70};
    for (uint16_t s : {0x0001, 0x0042, 0x0003, 0x003C, 0x1234}) {
        SCOPED_TRACE(s);
        const uint8_t draw = gbx::Rng{s}.next();
        Charger m(0);
        m.field(sh::kState, 0x0B);
        m.field(sh::kAnimParam, 1);
        m.field(sh::kCounter, 0x33);
        m.write(sh::kRng, {uint8_t(s), uint8_t(s >> 8)});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 8);
        EXPECT_EQ(m.field(sh::kCounter), times[draw & 3]);
        Charger c(0);
        c.field(sh::kState, 9);
        c.field(sh::kAnimParam, 1);
        c.write(sh::kRng, {uint8_t(s), uint8_t(s >> 8)});
        ASSERT_TRUE(c.frame().ok);
        EXPECT_EQ(c.field(sh::kState), 0x0A);
        EXPECT_EQ(c.field(sh::kCounter), 0x70 + (draw & 0x38));
    }
}

// Variant 0 charges on its line without a draw, ticking its animation, and
// goes under when its time is out.
TEST(SurfacingCharger, ChargeRunsItsTime) {
    Charger m(0);
    m.field(sh::kState, 0x0A);
    m.field(sh::kCounter, 3);
    m.field(sh::kSpeed, 0x14);
    m.field(sh::kAngle, 0x08);                // right, away from the character
    m.field(sh::kCollisionFlags, 0x80);
    m.field(sh::kAnimCounter, 9);
    m.write(sh::kRng, {0x01, 0x00});          // a draw would give 0x01
    for (int i = 1; i <= 2; i++) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 0x0A);
        EXPECT_EQ(m.field(sh::kCounter), 3 - i);
        EXPECT_EQ(m.field(sh::kAnimCounter), 9 - i);
        EXPECT_EQ(m.field(sh::kAngle), 0x08);
        EXPECT_EQ(m.word(sh::kRng), 0x0001);
    }
    EXPECT_GT(m.x16(), 0x5800);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 0x0B);
    EXPECT_EQ(m.field(sh::kSpeed), 5);
    EXPECT_EQ(m.field(sh::kCollisionFlags) & 0x80, 0);
}

} // namespace
