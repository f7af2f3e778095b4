// Item-use ids 0x03 and 0x16: what is taken up, the lift's phases, the hold
// and the throw with its carrier, the wall grip and the pulled tile.
#include "item_objects.h"

namespace {

using iob::Bytes;

constexpr uint16_t kItem03Count = 0xC6AA;

// Animations of the character's list (id 0): the lifts 0x12 and 0x15 go
// through the phases 0, 4, 8 and end; the throws 0x16 and 0x25 end in their
// second entry; the pull 0x14 in its second; 0x13 never ends.
class Machine : public iob::Machine {
public:
    Machine() {
        allow_fallback(0x06, 0x4F26, 0x4F28);  // id 0x16's first instructions
        allow_fallback(0x06, 0x4713, 0x4723);  // the tile action's first instructions
        Bytes words;
        for (int i = 0; i < 0x38; i++) {
            uint16_t to = 0x7000;
            if (i == 0x12 || i == 0x15) to = 0x7010;
            if (i == 0x16 || i == 0x25) to = 0x7020;
            if (i == 0x14) to = 0x7030;
            words.insert(words.end(), {uint8_t(to), uint8_t(to >> 8)});
        }
        put_rom(0x06, 0x5A21, words);
        put_rom(0x06, 0x7000, {5, 0, 0x00, 5, 0, 0x00});
        put_rom(0x06, 0x7010, {2, 1, 0x00, 1, 2, 0x04, 1, 3, 0x08, 1, 4, 0x80});
        put_rom(0x06, 0x7020, {1, 5, 0x00, 1, 6, 0x80});
        put_rom(0x06, 0x7030, {2, 7, 0x00, 1, 7, 0xFF});
        ram(0xD000, {0x01, 0x00});
        ram(0xD008, {0x00, 0x00, 0x00, 0x50, 0x00, 0x50, 0x00, 0x00});
        field(0xD0, iob::kCollisionFlags, 0x80);
        field(0xD0, iob::kRadiusY, 4);
        field(0xD0, iob::kRadiusX, 4);
        ram(iob::kInputHeld, {0x01});
        ram(iob::kInputAngle, {0xFF});
        ram(kItem03Count, {1});
        watch("func_2b3d");
    }
    void item(uint8_t id) { ram(0xD200, {0x21, id, 0x00, 0x01, 0x00}); }
    // A class-0x00 record of id 0x03 on page p, in front of the character
    // facing up (its pick-up point is 6 above it) or far from it.
    void put_down(uint8_t page, bool in_front, uint8_t reaction = 0) {
        ram(uint16_t(page << 8), {0x01, 0x03});
        ram(uint16_t(page << 8 | 0x0B), {uint8_t(in_front ? 0x4A : 0x20), 0, 0x50, 0, 0});
        field(page, iob::kRadiusY, 4);
        field(page, iob::kRadiusX, 4);
        field(page, iob::kRecordReaction, reaction);
    }
    void run03() { run("func_06_4ea7"); }
    void run16() { run("func_06_4f26"); }
    uint16_t held() const { return uint16_t(byte(0xD019) << 8 | byte(0xD018)); }
};

TEST(LiftThrow, Item03Start) {
    struct Case {
        const char* what;
        uint8_t count, equipped;
        std::vector<std::pair<uint8_t, bool>> down;  // page, in front
        uint8_t reaction;                            // of the first one put down
        uint8_t taken;                               // page taken up, 0 = ended
        uint8_t animation;
    } cases[] = {
        {"a new one", 1, 0xFF, {}, 0, 0xD7, 0x12},
        {"none to make", 0, 0xFF, {}, 0, 0, 0},
        {"one in front, count 0", 0, 0xFF, {{0xD8, true}}, 0, 0xD8, 0x15},
        {"one elsewhere: the limit", 1, 0xFF, {{0xD8, false}}, 0, 0, 0},
        {"one elsewhere, two allowed", 1, 0x19, {{0xD8, false}}, 0, 0xD7, 0x12},
        {"the first reacts", 0, 0xFF, {{0xD8, true}, {0xD9, true}}, 0x10, 0xD9, 0x15},
        {"the first explodes", 0, 0xFF, {{0xD8, true}, {0xD9, true}}, 0x20, 0xD9, 0x15},
        {"the first is held at its fuse", 0, 0xFF, {{0xD8, true}, {0xD9, true}}, 0x80, 0xD9, 0x15},
        {"the first may be taken", 0, 0xFF, {{0xD8, true}, {0xD9, true}}, 0x4F, 0xD8, 0x15},
        {"the first out of reach", 0, 0xFF, {{0xD8, false}, {0xD9, true}}, 0, 0xD9, 0x15},
        {"only two are looked at", 0, 0xFF, {{0xD7, false}, {0xD8, false}, {0xD9, true}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.item(0x03);
        m.ram(kItem03Count, {c.count});
        m.ram(iob::kEquipped, {c.equipped});
        for (size_t i = 0; i < c.down.size(); i++)
            m.put_down(c.down[i].first, c.down[i].second, i == 0 ? c.reaction : 0);
        m.run03();
        if (!c.taken) {
            EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00);
            EXPECT_EQ(m.byte(iob::kCarryState), 0x00);
            EXPECT_EQ(m.sounds(), Bytes{});
            EXPECT_EQ(m.held(), 0x0000);
            continue;
        }
        EXPECT_EQ(m.held(), c.taken << 8);
        EXPECT_EQ(m.ram_bytes(uint16_t(c.taken << 8), 6), (Bytes{0x03, 0x03, 0x00, 0x00, 0x02, 0x00}));
        EXPECT_EQ(m.byte(iob::kHeldId), 0x03) << "its id kept";
        EXPECT_EQ(m.animations(), Bytes{c.animation});
        EXPECT_EQ(m.field(0xD2, iob::kState), 2);
        EXPECT_EQ(m.field(0xD2, iob::kLocal3F), 0x0F);
        EXPECT_EQ(m.byte(iob::kCarryState), 0xC2);
        EXPECT_EQ(m.byte(iob::kCarried), 0x00);
        EXPECT_EQ(m.field(0xD0, iob::kCollisionFlags), 0x00);
        EXPECT_EQ(m.byte(iob::kDirectionLock) & 1, 1);
        EXPECT_EQ(m.byte(iob::kPoseOwners) & 1, 1);
        EXPECT_EQ(m.sounds(), Bytes{0x9C});
        EXPECT_EQ(m.byte(kItem03Count), c.count) << "the count is not charged here";
    }
}

TEST(LiftThrow, Item03Refusals) {
    for (int how = 0; how < 4; how++) {
        SCOPED_TRACE(how);
        Machine m;
        m.item(0x03);
        m.put_down(0xD8, true);
        if (how == 0) m.ram(iob::kControlled, {0xD1});
        if (how == 1) m.ram(iob::kAirborne, {0x01});
        if (how == 2) m.ram(iob::kGroundEffect, {0x01});
        if (how == 3) m.ram(iob::kReactionFlags, {0x01});
        m.ram(iob::kEquipped, {0x19});
        m.run03();
        EXPECT_EQ(m.field(0xD8, iob::kState), 0) << "nothing is taken up";
        // With a reaction bit set a second one is made all the same.
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), how == 3 ? 0x21 : 0x00);
        EXPECT_EQ(m.field(0xD7, iob::kId), how == 3 ? 0x03 : 0x00);
    }
}

// The lift keeps the held record's kind in the high nibble and gives the
// phase in the low one; done, the character holds it and walks freely.
TEST(LiftThrow, LiftPhases) {
    Machine m;
    m.item(0x03);
    m.run03();
    m.ram(iob::kCarried, {0x30});
    Bytes phases;
    for (int i = 0; i < 3; i++) {
        m.run03();
        phases.push_back(m.byte(iob::kCarried));
        EXPECT_EQ(m.field(0xD2, iob::kState), 2);
    }
    EXPECT_EQ(phases, (Bytes{0x30, 0x34, 0x38}));
    m.run03();
    EXPECT_EQ(m.field(0xD2, iob::kState), 3);
    EXPECT_EQ(m.byte(iob::kCarryState), 0x83);
    EXPECT_EQ(m.byte(iob::kCarried), 0x38);
    EXPECT_EQ(m.field(0xD2, iob::kLocal3F), 0x00);
    EXPECT_EQ(m.field(0xD0, iob::kCollisionFlags), 0x80);
    EXPECT_EQ(m.byte(iob::kDirectionLock) & 1, 0);
    EXPECT_EQ(m.byte(iob::kPoseOwners) & 1, 0);
}

TEST(LiftThrow, LiftStuckOrDropped) {
    {
        SCOPED_TRACE("the held record keeps itself");
        Machine m;
        m.item(0x03);
        m.run03();
        m.ram(iob::kCarried, {0x80});
        m.run03();
        EXPECT_EQ(m.field(0xD2, iob::kState), 5);
        EXPECT_EQ(m.byte(iob::kCarryState), 0x83);
        EXPECT_EQ(m.animations(), Bytes{0x13});
        EXPECT_EQ(m.byte(iob::kCarried), 0x80);
        // Id 0x03 has no state 5 of its own: it runs id 0x16's, the let-go
        // checks, with animation 0x13 started again while nothing pulls back.
        m.run03();
        EXPECT_EQ(m.field(0xD2, iob::kState), 5);
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x21);
        EXPECT_EQ(m.animations(), Bytes{0x13});
        m.ram(iob::kInputHeld, {0x00});
        m.run03();
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00) << "the button let go of: ended";
        EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);
        EXPECT_EQ(m.byte(iob::kCarryState), 0x00);
    }
    for (int how = 0; how < 2; how++) {
        SCOPED_TRACE(how ? "carry ended elsewhere" : "ground effect");
        Machine m;
        m.item(0x03);
        m.run03();
        if (how) m.ram(iob::kCarryState, {0x00});
        else m.ram(iob::kGroundEffect, {0x01});
        m.run03();
        EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);
        EXPECT_EQ(m.ended(), 1u);
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00);
        EXPECT_EQ(m.byte(iob::kCarryState), 0x00);
        EXPECT_EQ(m.field(0xD0, iob::kCollisionFlags), 0x00) << "only a finished lift gives it back";
    }
}

TEST(LiftThrow, HoldWaits) {
    for (int how = 0; how < 3; how++) {
        SCOPED_TRACE(how);
        Machine m;
        m.item(0x03);
        m.field(0xD2, iob::kState, 3);
        m.ram(iob::kCarryState, {0x83});
        m.ram(0xD018, {0x00, 0xD8});
        m.ram(iob::kInputPressed, {0x01});
        if (how == 0) m.ram(iob::kInputPressed, {0x00});
        if (how == 1) m.ram(iob::kAirborne, {0x80});
        if (how == 2) m.ram(iob::kBlockSignal, {0x01});
        m.run03();
        EXPECT_EQ(m.field(0xD2, iob::kState), 3);
        EXPECT_EQ(m.held(), 0xD800);
        EXPECT_EQ(m.sounds(), Bytes{});
    }
}

// Id 0x03's state is read without bit 7, as the RST reads it: 0x83 holds as
// state 3 does, where the state-5 let-go checks would start animation 0x13.
TEST(LiftThrow, StateWithBitSevenRunsItsRow) {
    Bytes record[2], animations[2];
    for (int high = 0; high < 2; high++) {
        Machine m;
        m.item(0x03);
        m.field(0xD2, iob::kState, uint8_t(high ? 0x83 : 0x03));
        m.ram(iob::kCarryState, {0x83});
        m.ram(0xD018, {0x00, 0xD8});
        m.run03();
        EXPECT_EQ(m.held(), 0xD800);
        record[high] = m.ram_bytes(0xD200, 0x40);
        record[high][4] = 0; // the state itself
        animations[high] = m.animations();
    }
    EXPECT_EQ(record[1], record[0]);
    EXPECT_EQ(animations[1], animations[0]);
}

TEST(LiftThrow, Throw) {
    struct Case {
        const char* what;
        uint16_t held;
        uint8_t local37, pressed, hit, angle, direction, controlled;
        uint8_t thrown_page;  // the record given the angle
        uint8_t angle_out, animation;
        bool turned;
    } cases[] = {
        // With no d-pad held the angle is 0xFF whatever the facing, on every
        // way to the thrown record; a d-pad gives the facing x 8.
        {"own record, no d-pad", 0xD800, 0, 0x01, 0, 0xFF, 1, 0xD0, 0xD8, 0xFF, 0x16, true},
        {"own record, d-pad", 0xD800, 0, 0x02, 0, 0x0C, 1, 0xD0, 0xD8, 0x08, 0x16, true},
        {"facing left", 0xDB00, 0, 0x01, 0, 0x18, 3, 0xD0, 0xDB, 0x18, 0x16, true},
        {"hit: thrown unturned", 0xD800, 0, 0x00, 0x01, 0x00, 2, 0xD0, 0xD8, 0x10, 0x16, false},
        {"second character", 0xD800, 0, 0x01, 0, 0x00, 0, 0xD1, 0xD8, 0x00, 0x25, true},
        {"a record of D6: the carrier flies", 0xD600, 0, 0x01, 0, 0x10, 2, 0xD0, 0xDC, 0x10, 0x16, true},
        {"another class", 0xD840, 0, 0x01, 0, 0xFF, 2, 0xD0, 0xDC, 0xFF, 0x16, true},
        {"a pulled tile", 0xDC00, 0x21, 0x01, 0, 0x00, 0, 0xD0, 0xDC, 0x00, 0x16, true},
        {"own record, an odd angle", 0xD800, 0, 0x02, 0, 0x11, 1, 0xD0, 0xD8, 0x10, 0x16, true},
        {"a record of D7 flies itself", 0xD700, 0, 0x01, 0, 0x10, 2, 0xD0, 0xD7, 0x10, 0x16, true},
        {"hit facing left, no d-pad", 0xD800, 0, 0x00, 0x01, 0xFF, 3, 0xD0, 0xD8, 0xFF, 0x16, false},
        {"a pulled tile facing right, no d-pad", 0xDC00, 0x21, 0x01, 0, 0xFF, 1, 0xD0, 0xDC, 0xFF, 0x16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.item(0x03);
        m.field(0xD2, iob::kState, 3);
        m.field(0xD2, iob::kLocal37, c.local37);
        m.ram(iob::kCarryState, {0x83});
        m.ram(iob::kCarried, {0x28});
        m.ram(0xD018, {uint8_t(c.held), uint8_t(c.held >> 8)});
        const uint8_t page = uint8_t(c.held >> 8), cls = uint8_t(c.held);
        m.ram(c.held, {0x03, 0x05, 0, 0, 0x02, 0});
        m.ram(uint16_t(c.held + 0x0B), {0x33, 0, 0x44, 0, 0xFE});
        if (c.local37) m.ram(0xDC00, {0x03, 0x16, c.local37});
        m.ram(iob::kHeldId, {uint8_t(c.local37 ? 0x16 : 0x05)});
        m.ram(iob::kInputPressed, {c.pressed});
        m.ram(iob::kInputAngle, {c.angle});
        m.field(0xD0, iob::kDirection, c.direction);
        m.field(0xD0, iob::kCollisionResult, c.hit);
        m.ram(iob::kControlled, {c.controlled});
        m.run03();
        EXPECT_EQ(m.calls_of("func_2aab").size(), c.turned ? 1u : 0u);
        EXPECT_EQ(m.held(), 0x0000);
        EXPECT_EQ(m.byte(uint16_t(c.held + iob::kSubState)), 2);
        const bool carrier = c.thrown_page == 0xDC && page != 0xDC;
        if (carrier) {
            EXPECT_EQ(m.ram_bytes(0xDC00, 2), (Bytes{0x01, 0x16}));
            EXPECT_EQ(m.ram_bytes(0xDC18, 2), (Bytes{cls, page}));
            EXPECT_EQ(m.field(0xDC, iob::kY), 0x33);
            EXPECT_EQ(m.field(0xDC, iob::kX), 0x44);
            EXPECT_EQ(m.field(0xDC, iob::kZ), 0xFE);
        } else {
            EXPECT_EQ(m.field(0xDC, iob::kEnabled), c.local37 ? 0x03 : 0x00);
        }
        EXPECT_EQ(m.field(c.thrown_page, iob::kAngle), c.angle_out);
        EXPECT_EQ(m.field(c.thrown_page, iob::kLocal38), 0x28);
        EXPECT_EQ(m.byte(iob::kCarryState), 0x00);
        EXPECT_EQ(m.byte(iob::kCarried), 0x00);
        EXPECT_EQ(m.field(0xD2, iob::kState), 4);
        EXPECT_EQ(m.field(0xD2, iob::kLocal3F), 0x0F);
        EXPECT_EQ(m.animations(), Bytes{c.animation});
        EXPECT_EQ(m.byte(iob::kDirectionLock) & 1, 1);
        EXPECT_EQ(m.byte(iob::kPoseOwners) & 1, 1);
        EXPECT_EQ(m.sounds(), Bytes{0x51});
        // The pose to its end, then let go and ended.
        m.run03();
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x21);
        m.run03();
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00);
        EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);
    }
}

// With the held record gone from its block (freed, another record made
// there, or its id forgotten once the follow step found it gone) the throw
// writes nothing there and makes no carrier for it; the character's throw
// goes on: the link and the carry cleared, the pose and its sound.
TEST(LiftThrow, ThrowWithTheHeldRecordGone) {
    struct Case {
        const char* what;
        uint16_t held;
        Bytes block;  // enabled, id, sub_id, param, state, sub_state
        uint8_t kept;
    } cases[] = {
        {"own record freed", 0xD800, Bytes(6, 0), 0x05},
        {"own record's block taken", 0xD800, {0x01, 0x12, 0, 0, 0x02, 0x01}, 0x05},
        {"own record's id, found gone", 0xD800, {0x01, 0x05, 0, 0, 0x02, 0x01}, 0x00},
        {"another class freed: no carrier", 0xD580, Bytes(6, 0), 0x05},
        {"another class's block taken", 0xD580, {0x01, 0x12, 0, 0, 0x02, 0x01}, 0x05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.item(0x03);
        m.field(0xD2, iob::kState, 3);
        m.ram(iob::kCarryState, {0x83});
        m.ram(iob::kCarried, {0x28});
        m.ram(iob::kHeldId, {c.kept});
        m.ram(0xD018, {uint8_t(c.held), uint8_t(c.held >> 8)});
        m.ram(c.held, c.block);
        m.ram(uint16_t(c.held + 0x09), {0x5A, 0, 0x33, 0, 0x44, 0, 0xFE});
        m.ram(uint16_t(c.held + 0x38), {0x5A});
        const Bytes before = m.ram_bytes(c.held, 0x40);
        m.ram(iob::kInputPressed, {0x01});
        m.ram(iob::kInputAngle, {0xFF});
        m.field(0xD0, iob::kDirection, 1);
        m.run03();
        EXPECT_EQ(m.ram_bytes(c.held, 0x40), before);
        EXPECT_EQ(m.ram_bytes(0xDC00, 0x40), Bytes(0x40, 0)) << "no carrier";
        EXPECT_EQ(m.held(), 0x0000);
        EXPECT_EQ(m.byte(iob::kCarryState), 0x00);
        EXPECT_EQ(m.byte(iob::kCarried), 0x00);
        EXPECT_EQ(m.field(0xD2, iob::kState), 4);
        EXPECT_EQ(m.field(0xD2, iob::kLocal3F), 0x0F);
        EXPECT_EQ(m.animations(), Bytes{0x16});
        EXPECT_EQ(m.calls_of("func_2aab").size(), 1u);
        EXPECT_EQ(m.byte(iob::kDirectionLock) & 1, 1);
        EXPECT_EQ(m.byte(iob::kPoseOwners) & 1, 1);
        EXPECT_EQ(m.sounds(), Bytes{0x51});
    }
}

TEST(LiftThrow, Item16Waits) {
    struct Case {
        const char* what;
        int how;
        bool ended, let_go;
        uint8_t direction_out;  // item_use_direction
    } cases[] = {
        {"second character", 0, true, false, 0},
        {"ground type 8", 1, true, false, 0},
        {"DC00 in use", 2, true, false, 0},
        {"button released", 3, true, true, 0},
        {"a reaction bit", 4, false, false, 0x82},
        {"nothing in front", 5, false, false, 0x82},
        {"a ground effect", 6, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.item(0x16);
        m.field(0xD0, iob::kDirection, 2);
        m.field(0xD0, iob::kLocal33, 0x30);  // against a wall below
        if (c.how == 5) m.field(0xD0, iob::kLocal33, 0x10);
        if (c.how == 0) m.ram(iob::kControlled, {0xD1});
        if (c.how == 1) m.ram(iob::kGroundType, {8});
        if (c.how == 2) m.ram(0xDC00, {0x01});
        if (c.how == 3) m.ram(iob::kInputHeld, {0x02});
        if (c.how == 4) m.ram(iob::kReactionFlags, {0x10});
        if (c.how == 6) m.ram(iob::kGroundEffect, {0x01});
        m.run16();
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), c.ended ? 0x00 : 0x21);
        EXPECT_EQ(m.calls_of("func_2b8a").size(), c.let_go ? 1u : 0u);
        EXPECT_EQ(m.byte(iob::kItemDirection), c.direction_out);
        EXPECT_EQ(m.byte(iob::kCarryState), 0x00);
    }
}

TEST(LiftThrow, Item16TakesUp) {
    {
        SCOPED_TRACE("a candidate in front");
        Machine m;
        m.item(0x16);
        m.put_down(0xD9, true);
        m.ram(0xCC8E, {0x00, 0xD9});  // the candidate list: class, page (bit 7 set)
        m.run16();
        EXPECT_EQ(m.held(), 0xD900);
        EXPECT_EQ(m.byte(iob::kHeldId), 0x03);
        EXPECT_EQ(m.animations(), Bytes{0x15});
        EXPECT_EQ(m.byte(iob::kCarryState), 0xC2);
        EXPECT_EQ(m.field(0xD2, iob::kState), 2);
    }
    {
        SCOPED_TRACE("one put down by id 0x03");
        Machine m;
        m.item(0x16);
        m.put_down(0xD8, true);
        m.run16();
        EXPECT_EQ(m.held(), 0xD800);
        EXPECT_EQ(m.field(0xD8, iob::kState), 2);
        EXPECT_EQ(m.animations(), Bytes{0x15});
        EXPECT_EQ(m.sounds(), Bytes{0x9C});
    }
}

// The grip on a wall, by direction: the point just past the facing side is
// where the tile is acted on once the pull back has lasted.
TEST(LiftThrow, Item16PullsATile) {
    struct Case {
        uint8_t direction, mask, back;  // local_33 bits, the d-pad bit pulling back
        uint8_t b, c;
    } cases[] = {
        {0, 0xC0, 0x80, 0x4B, 0x50},
        {1, 0x03, 0x20, 0x50, 0x57},
        {2, 0x30, 0x40, 0x57, 0x50},
        {3, 0x0C, 0x10, 0x50, 0x48},
    };
    for (const Case& c : cases)
    for (bool reacts : {false, true}) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << reacts);
        Machine m;
        m.item(0x16);
        m.field(0xD0, iob::kDirection, c.direction);
        m.field(0xD0, iob::kLocal33, c.mask);
        // Room type 0: tile 0x3A has record 0, which reacts to act 0 or only to act 1.
        const uint8_t cell = uint8_t((c.b & 0xF0) | c.c >> 4);
        m.put_rom(0x06, 0x75CC, {0x3A, 0x00, 0x00});
        m.put_rom(0x06, 0x76E4, {uint8_t(reacts ? 0x01 : 0x02), 0x00, 0x00, 0x1F, 0x04});
        m.ram(uint16_t(0xCF00 + cell), {0x3A});
        m.run16();
        EXPECT_EQ(m.field(0xD2, iob::kState), 1);
        EXPECT_EQ(m.byte(iob::kCarryState), 0x41);
        EXPECT_EQ(m.animations(), Bytes{0x14});
        // Pulling toward the wall holds the pull at its start.
        m.run16();
        EXPECT_EQ(m.animations(), Bytes{0x14});
        m.ram(iob::kInputHeld, {uint8_t(0x01 | c.back)});
        m.run16();
        EXPECT_EQ(m.calls_of("func_2b3d").size(), 0u) << "not yet";
        m.run16();
        ASSERT_EQ(m.calls_of("func_2b3d").size(), 1u);
        const gbx::Call& act = m.calls_of("func_2b3d")[0];
        EXPECT_EQ(act.a, 0x00);
        EXPECT_EQ(act.b, c.b);
        EXPECT_EQ(act.c, c.c);
        if (!reacts) {
            EXPECT_EQ(m.field(0xD2, iob::kState), 1);
            EXPECT_EQ(m.field(0xDC, iob::kEnabled), 0x00);
            continue;
        }
        EXPECT_EQ(m.ram_bytes(0xDC00, 4), (Bytes{0x03, 0x16, 0x3A, 0x1F}));
        EXPECT_EQ(m.field(0xD2, iob::kLocal37), 0x3A);
        EXPECT_EQ(m.held(), 0xDC00);
        EXPECT_EQ(m.byte(iob::kHeldId), 0x16);
        EXPECT_EQ(m.field(0xD2, iob::kState), 2);
        EXPECT_EQ(m.animations(), Bytes{0x15});
    }
}

TEST(LiftThrow, Item16LetsGoOfTheWall) {
    for (int how = 0; how < 5; how++) {
        SCOPED_TRACE(how);
        Machine m;
        m.item(0x16);
        m.field(0xD0, iob::kLocal33, 0xC0);
        m.run16();
        ASSERT_EQ(m.field(0xD2, iob::kState), 1);
        if (how == 0) m.ram(iob::kInputHeld, {0x80});
        if (how == 1) m.ram(iob::kAirborne, {0x04});  // any bit counts
        if (how == 2) m.field(0xD0, iob::kKnockback, 0x04);
        if (how == 3) m.field(0xD0, iob::kLocal33, 0x40);
        if (how == 4) m.ram(iob::kCarryState, {0x00});
        m.run16();
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00);
        EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);
    }
}

// State 5, id 0x16's own (id 0x03 takes it too): the let-go checks, and
// the pull back keeps animation 0x13 going.
TEST(LiftThrow, Item16Stuck) {
    for (int how = 0; how < 5; how++) {
        SCOPED_TRACE(how);
        Machine m;
        m.item(0x16);
        m.field(0xD2, iob::kState, 5);
        m.field(0xD2, iob::kAnimCounter, 3);
        m.ram(iob::kCarryState, {0x83});
        m.ram(iob::kInputHeld, {0x41});  // up is away from a character facing down
        m.field(0xD0, iob::kDirection, 2);
        if (how == 1) m.ram(iob::kInputHeld, {0x40});
        if (how == 2) m.field(0xD0, iob::kKnockback, 0x01);
        if (how == 3) m.ram(iob::kGroundEffect, {0x01});
        if (how == 4) m.ram(iob::kInputHeld, {0x81});
        m.run16();
        const bool ends = how == 1 || how == 2 || how == 3;
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), ends ? 0x00 : 0x21);
        EXPECT_EQ(m.animations(), how == 4 ? Bytes{0x13} : Bytes{});
        if (how == 0) { EXPECT_EQ(m.field(0xD2, iob::kAnimCounter), 2); }
    }
}

// Through id 0x16's own lift: a held record that keeps itself (bit 7 of
// carried_object) puts the item in state 5 at carry_state 0x83 under
// animation 0x13; no button or hit throws from there and the lift does not
// go on, and only a let-go ends it, letting the record go.
TEST(LiftThrow, Item16StuckFromItsLift) {
    Machine m;
    m.item(0x16);
    m.put_down(0xD8, true);
    m.run16();
    ASSERT_EQ(m.field(0xD2, iob::kState), 2);
    ASSERT_EQ(m.held(), 0xD800);
    m.ram(iob::kCarried, {0xA0});
    m.run16();
    EXPECT_EQ(m.field(0xD2, iob::kState), 5);
    EXPECT_EQ(m.byte(iob::kCarryState), 0x83);
    EXPECT_EQ(m.animations(), Bytes{0x13});
    EXPECT_EQ(m.byte(iob::kCarried), 0xA0) << "no phase";
    EXPECT_EQ(m.field(0xD0, iob::kCollisionFlags), 0x00) << "only a finished lift gives it back";
    EXPECT_EQ(m.byte(iob::kDirectionLock) & 1, 1);
    EXPECT_EQ(m.byte(iob::kPoseOwners) & 1, 1);
    m.ram(iob::kInputPressed, {0x03});
    m.field(0xD0, iob::kCollisionResult, 0x01);
    for (int frame = 0; frame < 3; frame++) {
        SCOPED_TRACE(frame);
        m.run16();
        EXPECT_EQ(m.field(0xD2, iob::kState), 5);
        EXPECT_EQ(m.byte(iob::kCarryState), 0x83);
        EXPECT_EQ(m.held(), 0xD800);
        EXPECT_EQ(m.field(0xD8, iob::kSubState), 0);
        EXPECT_EQ(m.animations(), Bytes{0x13}) << "not pulled back: from its start";
        EXPECT_EQ(m.sounds(), Bytes{});
    }
    m.ram(iob::kInputHeld, {0x81});  // pulled back from a character facing up
    m.run16();
    EXPECT_EQ(m.field(0xD2, iob::kState), 5);
    EXPECT_EQ(m.animations(), Bytes{});
    m.ram(iob::kInputHeld, {0x80});
    m.run16();
    EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00);
    EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);
    EXPECT_EQ(m.field(0xD8, iob::kSubState), 3);
    EXPECT_EQ(m.field(0xD8, iob::kAngle), 0xFF);
    EXPECT_EQ(m.byte(iob::kCarryState), 0x00);
    EXPECT_EQ(m.byte(iob::kCarried), 0x00);
}

} // namespace

namespace {

// Id 0x16 shares the hold and the throw's pose through its own table.
TEST(LiftThrow, Item16ThrowsToo) {
    Machine m;
    m.item(0x16);
    m.field(0xD2, iob::kState, 3);
    m.ram(iob::kCarryState, {0x83});
    m.ram(0xD018, {0x00, 0xD8});
    m.ram(0xD800, {0x03, 0x03, 0, 0, 0x02, 0});
    m.ram(iob::kHeldId, {0x03});
    m.ram(iob::kInputPressed, {0x01});
    m.run16();
    EXPECT_EQ(m.field(0xD2, iob::kState), 4);
    EXPECT_EQ(m.field(0xD8, iob::kSubState), 2);
    m.run16();
    m.run16();
    EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00);
    EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);
}

} // namespace

namespace {

// Taking up leaves the record's param and the words around the link and
// the carry state as they were.
TEST(LiftThrow, TakenUpLeavesTheRest) {
    Machine m;
    m.item(0x03);
    m.ram(kItem03Count, {0});
    m.ram(iob::kControlled, {0xD0});
    m.put_down(0xD8, true);
    m.ram(0xD803, {0x77});
    m.ram(0xD805, {0x66});
    m.ram(0xD018, {0x5A, 0x00, 0x5A});
    m.ram(iob::kBlockTimer, {0x5A});
    m.ram(iob::kCarried, {0x5A});
    m.ram(0xCD76, {0x5A});
    m.run03();
    EXPECT_EQ(m.held(), 0xD800);
    EXPECT_EQ(m.ram_bytes(0xD803, 3), (Bytes{0x77, 0x02, 0x00}));
    EXPECT_EQ(m.byte(0xD01A), 0x5A);
    EXPECT_EQ(m.byte(iob::kBlockTimer), 0x5A);
    EXPECT_EQ(m.byte(iob::kCarried), 0x00);
    EXPECT_EQ(m.byte(0xCD76), 0x5A);
    EXPECT_EQ(m.field(0xD2, iob::kState), 2);
}

TEST(LiftThrow, Item03Limits) {
    {
        SCOPED_TRACE("in the air on a ground effect");
        Machine m;
        m.item(0x03);
        m.ram(iob::kAirborne, {0x01, 0x01});
        m.run03();
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00);
        EXPECT_EQ(m.field(0xD7, iob::kId), 0x00);
    }
    {
        SCOPED_TRACE("two elsewhere, two allowed");
        Machine m;
        m.item(0x03);
        m.ram(iob::kEquipped, {0x19});
        m.put_down(0xD8, false);
        m.put_down(0xD9, false);
        m.run03();
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00);
        EXPECT_EQ(m.field(0xD7, iob::kId), 0x00);
    }
}

// The lift gives the phase in the low nibble whatever that held.
TEST(LiftThrow, LiftKeepsTheKind) {
    Machine m;
    m.item(0x03);
    m.run03();
    m.ram(iob::kCarried, {0x3F});
    Bytes phases;
    for (int i = 0; i < 3; i++) {
        m.run03();
        phases.push_back(m.byte(iob::kCarried));
    }
    EXPECT_EQ(phases, (Bytes{0x30, 0x34, 0x38}));
}

// A ground effect ends the lift and the hold there and then: the run goes
// no further into the ended record.
TEST(LiftThrow, DropEndsTheRun) {
    for (uint8_t state : {2, 3}) {
        SCOPED_TRACE(int(state));
        Machine m;
        m.item(0x03);
        m.run03();
        m.field(0xD2, iob::kState, state);
        if (state == 3) m.ram(iob::kCarryState, {0x83});
        m.ram(iob::kGroundEffect, {0x01});
        m.ram(iob::kInputPressed, {0x01});
        m.run03();
        EXPECT_EQ(m.ram_bytes(0xD200, 0x40), Bytes(0x40, 0x00));
        EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);
        EXPECT_EQ(m.ended(), 1u);
        EXPECT_EQ(m.sounds(), Bytes{});
    }
}

// Any bit of the block signal holds the throw; any bit of a hit throws.
TEST(LiftThrow, HoldBits) {
    for (int hit = 0; hit < 2; hit++) {
        SCOPED_TRACE(hit);
        Machine m;
        m.item(0x03);
        m.field(0xD2, iob::kState, 3);
        m.ram(iob::kCarryState, {0x83});
        m.ram(0xD018, {0x00, 0xD8});
        if (hit) m.field(0xD0, iob::kCollisionResult, 0x40);
        else {
            m.ram(iob::kBlockSignal, {0x40});
            m.ram(iob::kInputPressed, {0x01});
        }
        m.run03();
        EXPECT_EQ(m.field(0xD2, iob::kState), hit ? 4 : 3);
        EXPECT_EQ(m.sounds(), hit ? Bytes{0x51} : Bytes{});
    }
}

// Any bit of the knock-back counter lets go, in the grip and when stuck.
TEST(LiftThrow, Item16KnockbackBits) {
    for (uint8_t bit : {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80})
    for (uint8_t state : {1, 5}) {
        SCOPED_TRACE(testing::Message() << int(bit) << " " << int(state));
        Machine m;
        m.item(0x16);
        m.field(0xD2, iob::kState, state);
        m.ram(iob::kCarryState, {uint8_t(state == 1 ? 0x41 : 0x83)});
        m.field(0xD0, iob::kLocal33, 0xC0);
        m.field(0xD0, iob::kKnockback, bit);
        m.run16();
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00);
        EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);
    }
}

// The wall test takes the side's two bits whatever else local_33 holds.
TEST(LiftThrow, Item16GripsWithOtherBits) {
    Machine m;
    m.item(0x16);
    m.field(0xD0, iob::kDirection, 2);
    m.field(0xD0, iob::kLocal33, 0x3C);
    m.run16();
    EXPECT_EQ(m.field(0xD2, iob::kState), 1);
    EXPECT_EQ(m.byte(iob::kCarryState), 0x41);
}

// The pull acts on bit 7 of the param alone, not on a new entry: here
// 0x01, 0x01 again, then 0x80; the link it makes leaves the words around it.
TEST(LiftThrow, Item16PullParamBit7) {
    Machine m;
    m.item(0x16);
    m.put_rom(0x06, 0x7030, {1, 7, 0x01, 1, 7, 0x01, 1, 7, 0x80});
    m.field(0xD0, iob::kLocal33, 0xC0);
    m.put_rom(0x06, 0x75CC, {0x3A, 0x00, 0x00});
    m.put_rom(0x06, 0x76E4, {0x01, 0x00, 0x00, 0x1F, 0x04});
    m.ram(0xCF45, {0x3A});
    m.ram(0xD018, {0x5A, 0x00, 0x5A});
    m.run16();
    ASSERT_EQ(m.field(0xD2, iob::kState), 1);
    m.ram(iob::kInputHeld, {0x81});
    m.run16();
    EXPECT_EQ(m.calls_of("func_2b3d").size(), 0u) << "not yet";
    m.run16();
    ASSERT_EQ(m.calls_of("func_2b3d").size(), 1u);
    EXPECT_EQ(m.held(), 0xDC00);
    EXPECT_EQ(m.byte(0xD01A), 0x5A);
    EXPECT_EQ(m.field(0xD2, iob::kState), 2);
}

// Id 0x16 takes a candidate of any id and class, and lifts it.
TEST(LiftThrow, Item16TakesACandidate) {
    Machine m;
    m.item(0x16);
    m.ram(0xD940, {0x01, 0x05});
    m.ram(0xD94B, {0x4A, 0, 0x50, 0, 0});
    m.ram(0xD966, {4, 4});
    m.ram(0xCC8E, {0x40, 0xD9});
    m.run16();
    EXPECT_EQ(m.held(), 0xD940);
    EXPECT_EQ(m.byte(iob::kHeldId), 0x05);
    EXPECT_EQ(m.animations(), Bytes{0x15});
    EXPECT_EQ(m.field(0xD2, iob::kState), 2);
    m.ram(iob::kCarried, {0x30});
    m.run16();
    m.run16();
    EXPECT_EQ(m.field(0xD2, iob::kState), 2);
    EXPECT_EQ(m.byte(iob::kCarried), 0x34) << "the lift's phases";
}

} // namespace

namespace {

// The search for records of id 0x03 ends at the last page: work RAM seen
// past it (E000, the echo of C000) is never taken, even shaped as a record
// in reach.
TEST(LiftThrow, Item03SearchEnds) {
    for (bool one_far : {false, true}) {
        SCOPED_TRACE(one_far);
        Machine m;
        m.item(0x03);
        m.ram(kItem03Count, {0});
        if (one_far) m.put_down(0xD8, false);
        m.ram(0xC000, {0x01, 0x03});
        m.ram(0xC00B, {0x4A, 0, 0x50, 0, 0});
        m.ram(0xC026, {4, 4});
        m.run03();
        EXPECT_EQ(m.held(), 0x0000);
        EXPECT_EQ(m.byte(0xC004), 0x00);
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00);
    }
}

} // namespace
