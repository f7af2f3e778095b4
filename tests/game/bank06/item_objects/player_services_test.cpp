// The far-called services of the character's code: the character the
// equipped item calls for, the equipped item's change to a damage, and the
// damage applied in half units with the defeat and the spare item.
#include "item_objects.h"

namespace {

using iob::Bytes;

// kHealth and kHealthMax are neighbouring bytes, so a two-byte write at kHealth such as {1, 0x18}
// sets the player's health to 1 and the maximum to 0x18 in one go.
constexpr uint16_t kHoldTimer = 0xCC71, kCutscene = 0xCC02, kHealth = 0xC6A2, kHealthMax = 0xC6A3,
                   kDefeated = 0xCC34, kFrameTick = 0xCC00;

// B comes back as 0 both for an item that is not listed and for a listed one that something
// blocks. Room bits 0x20 and 0x40 block on their own, while 0x9F, which is all the other bits
// together, still lets item 0x2A give 0x05.
TEST(PlayerServices, CharacterOfTheEquippedItem) {
    struct Case {
        const char* what;
        uint8_t equipped;
        // 0xC000 marks a case with no blocker: the loop then writes nothing besides the equipped
        // item.
        uint16_t address;
        uint8_t value;
        uint8_t b;
    } cases[] = {
        {"0x2A", 0x2A, 0xC000, 0, 0x05}, {"0x2B", 0x2B, 0xC000, 0, 0x06}, {"0x2C", 0x2C, 0xC000, 0, 0x07},
        {"0x2D", 0x2D, 0xC000, 0, 0x03}, {"0x2E", 0x2E, 0xC000, 0, 0x04}, {"not listed", 0x29, 0xC000, 0, 0},
        {"none", 0xFF, 0xC000, 0, 0},
        {"side view", 0x2A, iob::kRoomProperties, 0x20, 0}, {"special room", 0x2A, iob::kRoomProperties, 0x40, 0},
        {"other room bits", 0x2A, iob::kRoomProperties, 0x9F, 0x05}, {"cutscene", 0x2A, kCutscene, 1, 0},
        {"items off", 0x2A, iob::kItemsDisabled, 1, 0}, {"carrying", 0x2A, iob::kCarryState, 0x83, 0},
        {"a held pose", 0x2A, kHoldTimer, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        iob::Machine m;
        m.ram(iob::kEquipped, {c.equipped});
        if (c.address != 0xC000) m.ram(c.address, {c.value});
        // B starts at a value that no case expects, so a result of 0 has to come from the routine
        // and cannot be a leftover.
        m.set([](GBContext* x) { x->b = 0x80; });
        m.run("func_06_460c", 0xD0);
        EXPECT_EQ(m.translated()->b, c.b);
        // The hold timer blocks the change and is also counted down by the same call, here from 3
        // to 2.
        if (c.address == kHoldTimer) { EXPECT_EQ(m.byte(kHoldTimer), c.value - 1); }
    }
}

// The damage is a signed byte in which harm is negative. Item 0x01 turns 0xFF (-1) into 0xFD (-3),
// and item 0x08 halves 0xF8 (-8) to 0xFC (-4). An adjusted result that would be positive becomes
// 0xFF, the smallest harm: item 0x0A doubles 0xC0 to 0x80, but 0xBF would double to 0x7E and so
// gives 0xFF. A damage of 0 stays 0, and an unlisted item passes even a positive value through
// unchanged.
TEST(PlayerServices, DamageAdjustment) {
    struct Case {
        uint8_t equipped, damage, out;
    } cases[] = {
        {0x01, 0xFF, 0xFD}, {0x02, 0xFF, 0xFB}, {0x03, 0xFF, 0xF7}, {0x04, 0xFF, 0xFF}, {0x05, 0xFC, 0xFE},
        {0x06, 0xFE, 0xFF}, {0x06, 0xF0, 0xF3},
        {0x08, 0xFF, 0xFF}, {0x08, 0xFD, 0xFE}, {0x08, 0xF8, 0xFC},
        {0x09, 0xFF, 0xFF}, {0x09, 0xFC, 0xFD}, {0x09, 0xD6, 0xE1},  // -42 gives -31
        {0x09, 0xD5, 0xFF},                                       // -43 wraps to a positive
        {0x0A, 0xFD, 0xFA}, {0x0A, 0xC0, 0x80}, {0x0A, 0xBF, 0xFF},
        {0x3F, 0xFB, 0xFB}, {0xFF, 0xFB, 0xFB}, {0x07, 0x05, 0x05}, {0x01, 0x00, 0x00},
        // A positive damage with 0x08 is clamped; one past 0x2A with 0x09 comes
        // out negative, where a carry into the sums would change it.
        {0x08, 0x04, 0xFF}, {0x09, 0x2B, 0xE1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.equipped) << " " << int(c.damage));
        iob::Machine m;
        m.ram(iob::kEquipped, {c.equipped});
        m.field(0xD0, iob::kDamageTaken, c.damage);
        // The run enters at the adjusting step itself; the result replaces the damage in the same
        // field it was read from.
        m.run("func_06_4644.adjusted", 0xD0);
        EXPECT_EQ(m.field(0xD0, iob::kDamageTaken), c.out);
        // D must still hold the record's page afterwards.
        EXPECT_EQ(m.translated()->d, 0xD0);
    }
}

// The damage is added to the record's own health byte, which carries the remainder between hits,
// and every 2 below zero takes one unit from the player. With 0xFD (-3) and a remainder of 0, two
// units go (5 to 3) and 1 is left over; a later 0xFF (-1) uses up that 1 and takes nothing. With
// item 0x3F any hit counts as 8, so 9 drops to 5, but a damage of 0 stays 0.
TEST(PlayerServices, DamageApplied) {
    struct Case {
        const char* what;
        uint8_t damage, equipped, health, player, result, tick;
        uint8_t health_out, player_out;
        // Defeat follows when the player's health lands on 0, was 0 already, or wraps below it: 1
        // less 2 units is stored as 0, not 0xFF. A health of 0x80 is still alive, so the sign bit
        // alone must not decide.
        bool defeated;
    } cases[] = {
        {"one unit", 0xFE, 0xFF, 0x00, 5, 0, 0, 0x00, 4, false},
        {"a half unit kept", 0xFD, 0xFF, 0x00, 5, 0, 0, 0x01, 3, false},
        {"the half unit used", 0xFF, 0xFF, 0x01, 3, 0, 0, 0x00, 3, false},
        {"no damage, health still moved", 0x00, 0xFF, 0xFC, 5, 0, 0, 0x00, 3, false},
        {"every hit 8 with 0x3F", 0xFF, 0x3F, 0x00, 9, 0, 0, 0x00, 5, false},
        {"0x3F and no damage", 0x00, 0x3F, 0x00, 9, 0, 0, 0x00, 9, false},
        {"wrapped past 0", 0xFC, 0xFF, 0x00, 1, 0, 0, 0x00, 0, true},
        {"exactly 0", 0xFE, 0xFF, 0x00, 1, 0, 0, 0x00, 0, true},
        {"0x80 counts as alive", 0xFE, 0xFF, 0x00, 0x81, 0, 0, 0x00, 0x80, false},
        {"0 already", 0x00, 0xFF, 0x00, 0, 0, 0, 0x00, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        iob::Machine m;
        m.watch("func_2b57");
        m.ram(iob::kEquipped, {c.equipped});
        m.ram(kHealth, {c.player, 0x18});
        // A nonzero start makes the clearing visible; only the defeated cases may bring it to 0.
        m.ram(iob::kFrontAttack, {2});
        m.field(0xD0, iob::kDamageTaken, c.damage);
        m.field(0xD0, iob::kHealth, c.health);
        m.field(0xD0, iob::kCollisionResult, c.result);
        m.run("func_06_4691.applied", 0xD0);
        // The damage is used up by being applied, otherwise the next call would count the same hit
        // again.
        EXPECT_EQ(m.field(0xD0, iob::kDamageTaken), 0x00);
        EXPECT_EQ(m.field(0xD0, iob::kHealth), c.health_out);
        EXPECT_EQ(m.byte(kHealth), c.player_out);
        EXPECT_EQ(m.byte(kDefeated), c.defeated ? 0xFF : 0x00);
        EXPECT_EQ(m.calls_of("func_2b57").size(), c.defeated ? 1u : 0u);
        EXPECT_EQ(m.byte(iob::kFrontAttack), c.defeated ? 0 : 2);
    }
}

// Both blocks take the player from 1 by two units, so the health wraps, and differ in what stops
// the ordinary defeat.
TEST(PlayerServices, DefeatEdges) {
    {
        SCOPED_TRACE("the spare item");
        iob::Machine m;
        m.watch("func_2b57");
        m.watch("func_3f_44a1");
        // Owning item 0x2F turns the defeat into a refill: the health becomes the maximum 0x18,
        // the record's own health becomes 1, and the item's number is passed to func_3f_44a1 in B.
        gbx::own_item(m, 0x2F);
        m.ram(kHealth, {1, 0x18});
        m.field(0xD0, iob::kDamageTaken, 0xFC);
        m.run("func_06_4691.applied", 0xD0);
        EXPECT_EQ(m.byte(kHealth), 0x18);
        EXPECT_EQ(m.field(0xD0, iob::kHealth), 0x01);
        ASSERT_EQ(m.calls_of("func_3f_44a1").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3f_44a1")[0].b, 0x2F);
        EXPECT_EQ(m.byte(kDefeated), 0x00);
        EXPECT_EQ(m.calls_of("func_2b57").size(), 0u);
    }
    {
        SCOPED_TRACE("state 0x0D");
        iob::Machine m;
        m.watch("func_2b57");
        m.ram(kHealth, {1, 0x18});
        m.ram(iob::kFrontAttack, {2});
        // In state 0x0D the health still stops at 0 and the front attack is still cleared, but the
        // defeated flag stays 0 and func_2b57 is not called.
        m.field(0xD0, iob::kState, 0x0D);
        m.field(0xD0, iob::kDamageTaken, 0xFC);
        m.run("func_06_4691.applied", 0xD0);
        EXPECT_EQ(m.byte(kHealth), 0x00);
        EXPECT_EQ(m.byte(iob::kFrontAttack), 0x00);
        EXPECT_EQ(m.byte(kDefeated), 0x00);
        EXPECT_EQ(m.calls_of("func_2b57").size(), 0u);
    }
}

// The knockback is halved only with item 0x10 and a nonzero collision result: 0x09 becomes 0x04,
// the odd bit being dropped. The freeze count goes down on tick 1 but not on 0 or 2, and a count
// of 0 stays there instead of wrapping to 0xFF.
TEST(PlayerServices, KnockbackAndFreeze) {
    struct Case {
        uint8_t equipped, result, tick, freeze;
        uint8_t knockback_out, freeze_out;
    } cases[] = {
        {0x10, 1, 0, 3, 0x04, 3}, {0x10, 0, 0, 3, 0x09, 3}, {0x11, 1, 0, 3, 0x09, 3},
        {0xFF, 0, 1, 3, 0x09, 2}, {0xFF, 0, 1, 0, 0x09, 0}, {0xFF, 0, 2, 3, 0x09, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.equipped) << " " << int(c.result) << " "
                                        << int(c.tick) << " " << int(c.freeze));
        iob::Machine m;
        m.ram(iob::kEquipped, {c.equipped});
        // A health of 0 counts as a defeat even without damage, so a living player keeps that path
        // out of these cases.
        m.ram(kHealth, {5});
        m.ram(kFrameTick, {c.tick});
        m.field(0xD0, iob::kCollisionResult, c.result);
        m.field(0xD0, iob::kKnockback, 0x09);
        m.field(0xD0, iob::kFreeze, c.freeze);
        m.run("func_06_4691.applied", 0xD0);
        EXPECT_EQ(m.field(0xD0, iob::kKnockback), c.knockback_out);
        EXPECT_EQ(m.field(0xD0, iob::kFreeze), c.freeze_out);
    }
}

// Values whose bits miss the L the tests could be confused with (L = 0x71 of
// the hold timer, 0x2E of the freeze counter), and two blockers set alike.
TEST(PlayerServices, CharacterBlockersByValue) {
    // 0x0E shares no bit with 0x71, so masking it with that L would give 0 and miss the blocker.
    // In the last case 0x83 XOR 0x83 is 0, so both blockers must be tested without cancelling each
    // other.
    struct Case {
        const char* what;
        uint16_t address;
        uint8_t value;
        uint16_t address2;
        uint8_t value2;
    } cases[] = {
        {"a held pose of 0x0E", kHoldTimer, 0x0E, 0xC000, 0},
        {"a cutscene of 0x0E", kCutscene, 0x0E, 0xC000, 0},
        {"items off while carrying the same value", iob::kItemsDisabled, 0x83, iob::kCarryState, 0x83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        iob::Machine m;
        m.ram(iob::kEquipped, {0x2A});
        m.ram(c.address, {c.value});
        // The second blocker is written only where a case names one; 0xC000 again means none.
        if (c.address2 != 0xC000) m.ram(c.address2, {c.value2});
        m.set([](GBContext* x) { x->b = 0x80; });
        m.run("func_06_460c", 0xD0);
        EXPECT_EQ(m.translated()->b, 0);
        if (c.address == kHoldTimer) { EXPECT_EQ(m.byte(kHoldTimer), c.value - 1); }
    }
}

// What the damage leaves beside the health: a knockback halved unsigned,
// the carry of a CP $10 kept out of the unit count, no item removed on a
// plain hit, and the freeze count of the record even after the defeat.
TEST(PlayerServices, DamageAppliedBeside) {
    // An unsigned halving takes 0x88 to 0x44, where a signed one would give 0xC4. Equipped 0x01 is
    // below 0x10, so comparing the two sets the carry, yet 0xFE must still cost exactly one unit
    // (5 to 4). The freeze of 0x11 has no bit in common with 0x2E, and still has to count down to
    // 0x10.
    struct Case {
        const char* what;
        uint8_t damage, equipped, health, player, result, knockback, tick, freeze, state;
        uint8_t health_out, player_out, knockback_out, freeze_out;
    } cases[] = {
        {"a positive health stays", 0x00, 0xFF, 0x40, 5, 0, 0x09, 0, 3, 0, 0x40, 5, 0x09, 3},
        {"a knockback of 0x88 halved unsigned", 0x00, 0x10, 0x00, 5, 1, 0x88, 0, 3, 0, 0x00, 5, 0x44, 3},
        {"a hit that collides, equipped below 0x10", 0xFE, 0x01, 0x00, 5, 1, 0x09, 0, 3, 0, 0x00, 4, 0x09, 3},
        {"a freeze of 0x11", 0x00, 0xFF, 0x00, 5, 0, 0x09, 1, 0x11, 0, 0x00, 5, 0x09, 0x10},
        {"the freeze after a defeat", 0xFE, 0xFF, 0x00, 1, 0, 0x09, 1, 3, 1, 0x00, 0, 0x09, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        iob::Machine m;
        m.watch("func_1702");
        m.ram(iob::kEquipped, {c.equipped});
        m.ram(kHealth, {c.player, 0x18});
        m.ram(kFrameTick, {c.tick});
        m.field(0xD0, iob::kDamageTaken, c.damage);
        m.field(0xD0, iob::kHealth, c.health);
        m.field(0xD0, iob::kCollisionResult, c.result);
        m.field(0xD0, iob::kKnockback, c.knockback);
        m.field(0xD0, iob::kFreeze, c.freeze);
        // State 1 in the last case is not the exempt 0x0D, so the count from 3 to 2 is seen beside
        // an ordinary defeat.
        m.field(0xD0, iob::kState, c.state);
        m.run("func_06_4691.applied", 0xD0);
        EXPECT_EQ(m.field(0xD0, iob::kHealth), c.health_out);
        EXPECT_EQ(m.byte(kHealth), c.player_out);
        EXPECT_EQ(m.field(0xD0, iob::kKnockback), c.knockback_out);
        EXPECT_EQ(m.field(0xD0, iob::kFreeze), c.freeze_out);
        EXPECT_EQ(m.calls_of("func_1702").size(), 0u);
    }
}

} // namespace
