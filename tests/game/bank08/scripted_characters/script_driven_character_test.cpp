// The script-driven character of id 0x30: its set-up by sub_id, standing,
// the two hopping states, settling and the reactions that room_vars
// triggers, each with the script that the record runs.
#include "scripted_characters.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace sch;

constexpr uint8_t kId = 0x30;
constexpr uint16_t kMapGroup = 0xCC49, kRoomVars = 0xCFC0, kSaveVariant = 0xCC01,
                   kGlobalFlags = 0xC6CA, kCarryState = 0xCC75, kPlayerDefeated = 0xCC34;

// The script address of each sub_id, as the set-up picks it.
uint16_t script_of(Machine& m, uint8_t sub_id) {
    return m.word(uint16_t(m.address("script_character_scripts") + 2 * sub_id));
}

// A character of a sub_id whose script waits long, set up in one frame.
void standing(Machine& m, uint8_t sub_id = 0x00, uint8_t state = 1) {
    m.animations(kId, {{0x40, 0x00, 0x00}, {0x40, 0x00, 0x01}, {0x40, 0x00, 0x02}, {0x40, 0x00, 0x03},
                       {0x40, 0x00, 0x04}, {0x40, 0x00, 0x05}, {0x40, 0x00, 0x06}});
    m.script(script_of(m, sub_id), {0xD7, 0xF0, 0xD7, 0xF0, 0x00});
    m.record(kId, sub_id);
    m.set_field(kY, {0x50, 0x00, 0x50});
    m.character(0x20, 0x90);
    m.frame();
    ASSERT_EQ(m.field(kState), 1);
    m.set_field(kState, {state});
}

// The bytes before the entry are the end of id 0x2E's script table: its
// sub_ids 2, 3 and 4 take 0x55EA, 0x55F5 and 0x55EA at their tiers.
TEST(ScriptDrivenCharacter, TheBytesBeforeTheEntryAreTheThrowersScripts) {
    struct Case {
        uint8_t sub_id;
        uint16_t script;
    } cases[] = {{2, 0x55EA}, {3, 0x55F5}, {4, 0x55EA}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        m.animations(0x2E, {{0x05, 0x00, 0x00}, {0x05, 0x00, 0x00}});
        m.record(0x2E, k.sub_id);
        if (k.sub_id == 2) gbx::give_item(m, 0x40, 0x80);
        if (k.sub_id == 3) m.ram(0xC6CD, {0x80}); // game flag 0x1F
        if (k.sub_id == 4) m.ram(0xC6CF, {0x01}); // game flag 0x28
        m.ram(0xCC4C, {0x10});
        m.frame();
        ASSERT_FALSE(m.record_free());
        EXPECT_EQ(m.word_field(kPointer), k.script);
    }
}

TEST(ScriptDrivenCharacter, SetUpPicksTheScriptBySubId) {
    Machine m;
    const std::vector<uint16_t> expected = {
        0x55F8, 0x55FF, 0x55FF, 0x5609, 0x560C, 0x5612, 0x5618, 0x562B, 0x563E, 0x564C, 0x565A, 0x5668, 0x567F,
        0x5699, 0x56A3, 0x56AD, 0x56B0, 0x56E7, 0x56F8, 0x56FC, 0x5716, 0x571C, 0x5723, 0x572D, 0x5730, 0x5733,
        0x573D, 0x5740, 0x5743, 0x5749, 0x574F, 0x5755, 0x5758, 0x575E, 0x576D, 0x5770, 0x5773, 0x5776, 0x57BD};
    for (uint8_t s = 0; s < expected.size(); s++) EXPECT_EQ(script_of(m, s), expected[s]) << int(s);
    for (uint8_t sub_id : {0x00, 0x02, 0x13, 0x26}) {
        SCOPED_TRACE(int(sub_id));
        Machine k;
        put_marked_row(k, kId);
        k.set_field(Field(0x2A), {0x11, 0x1D, 0x22}); // the invincible counter and its neighbours
        standing(k, sub_id);
        EXPECT_EQ(appearance_fields(k, kRecord), gbx::kMarkedFields);
        EXPECT_EQ(k.wram(1, kRecord + 0x2A, 3), (std::vector<uint8_t>{0x11, 0x00, 0x22}));
        EXPECT_EQ(k.field(kDrawFlags), 0x82);
        EXPECT_EQ(k.field(kAngle), 0xFF);
        EXPECT_EQ(k.field(kLocal3E), 0x00);
        EXPECT_EQ(k.word_field(kPointer), uint16_t(script_of(k, sub_id) + 2)) << "the first wait began";
    }
}

// Sub_id 0x25 needs the save variant and game flag 0x0D (bit 5 of the
// flags' second byte); else it is gone before its script starts.
TEST(ScriptDrivenCharacter, SubId25Conditions) {
    struct Case {
        uint8_t variant, flags;
        bool stays;
    };
    for (const Case& k : std::vector<Case>{{0, 0x20, false}, {1, 0x00, false}, {1, 0xDF, false}, {1, 0x20, true}}) {
        SCOPED_TRACE(testing::Message() << int(k.variant) << " " << int(k.flags));
        Machine m;
        m.ram(kSaveVariant, {k.variant});
        m.ram(kGlobalFlags + 1, {k.flags});
        m.animations(kId, {{0x40, 0x00, 0x00}});
        m.script(0x5776, {0xD7, 0x10, 0x00});
        m.record(kId, 0x25);
        m.frame();
        EXPECT_EQ(m.record_free(), !k.stays);
        if (k.stays) {
            EXPECT_EQ(m.field(kLocal3E), 3);
            EXPECT_EQ(m.word_field(kPointer), 0x5778);
        }
    }
}

// Only the second of the two set-up runs may end the record; the first
// report is not looked at.
TEST(ScriptDrivenCharacter, SetUpEndsWithTheScript) {
    struct Case {
        std::vector<uint8_t> script;
        bool stays;
    };
    for (const Case& k : std::vector<Case>{{{0x00}, false}, {{0xD7, 0x01, 0x00}, false},
                                          {{0xD7, 0x02, 0x00}, true}, {{0x80, 0x03, 0x00}, false}}) {
        Machine m;
        m.animations(kId, {{0x40, 0x00, 0x00}});
        m.script(0x55F8, k.script);
        m.record(kId, 0x00);
        m.frame();
        EXPECT_EQ(m.record_free(), !k.stays) << int(k.script[0]) << " " << int(k.script.size());
        if (k.stays) {
            EXPECT_EQ(m.field(kDrawFlags), 0x82);
        }
    }
}

// Standing: the cell under the record is cleared in map group 1 only, in
// every frame and wherever the record stands; it falls to the ground and
// turns toward a near character; the script's end deletes it.
TEST(ScriptDrivenCharacter, Standing) {
    for (uint8_t group : {0, 1, 2}) {
        SCOPED_TRACE(int(group));
        Machine m;
        m.ram(kMapGroup, {group});
        std::vector<uint8_t> tiles(0xB0, 0x07);
        m.ram(kRoomTileMap, tiles);
        standing(m);
        m.set_field(kZ, {0xF8});
        m.character(0x50, 0x60);
        m.frame();
        EXPECT_EQ(m.byte(kRoomTileMap + 0x55), group == 1 ? 0x00 : 0x07);
        m.set_field(kX, {0x70});
        m.frame();
        EXPECT_EQ(m.byte(kRoomTileMap + 0x57), group == 1 ? 0x00 : 0x07) << "after a move";
        EXPECT_EQ(m.field(kAngle), 0x08) << "faces right";
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
        EXPECT_EQ(m.word_field(kSpeedZ), 0x0040) << "falls with gravity 0x20";
        EXPECT_EQ(m.translated()->ram_bank, 0) << "no write into the cartridge";
    }
    Machine m;
    standing(m);
    m.set_field(kCounter, {0x01, 0x00});
    m.set_field(kPointer, {uint8_t(script_of(m, 0) + 4), uint8_t((script_of(m, 0) + 4) >> 8)});
    m.frame();
    EXPECT_TRUE(m.record_free()) << "its script ended";
}

// Hopping in place: a touch sets bit 1 of room_vars unless the character
// carries or is defeated; each landing starts a hop of 2 pixels a frame;
// the script's end leaves the record.
TEST(ScriptDrivenCharacter, HopsInPlace) {
    struct Case {
        const char* what;
        uint16_t blocker;
        uint8_t value;
        uint8_t vars;
    };
    for (const Case& k : std::vector<Case>{{"touch", 0, 0, 0x12},
                                          {"carrying", kCarryState, 0x02, 0x10},
                                          {"carry state 0x41 does not block", kCarryState, 0x41, 0x12},
                                          {"defeated", kPlayerDefeated, 0x01, 0x10}}) {
        SCOPED_TRACE(k.what);
        Machine m;
        standing(m, 0x00, 2);
        m.ram(kRoomVars, {0x10});
        m.character(0x50, 0x52);
        if (k.blocker) m.ram(k.blocker, {k.value});
        m.frame();
        EXPECT_EQ(m.byte(kRoomVars), k.vars);
        EXPECT_EQ(m.word_field(kSpeedZ), 0xFE00) << "on the ground: the next hop";
        EXPECT_EQ(m.field(kY), 0x50);
        EXPECT_EQ(m.field(kX), 0x50);
    }
    // In the air: gravity 0x60, two animation ticks and one script step a frame.
    {
        Machine m;
        standing(m, 0x00, 2);
        m.set_field(kZ, {0xF0});
        m.set_field(kSpeedZ, {0x00, 0xFE});
        const uint8_t anim = m.field(kAnimCounter), wait = m.field(kCounter);
        m.frame();
        EXPECT_EQ(m.word_field(kSpeedZ), 0xFE60);
        EXPECT_EQ(m.field(kAnimCounter), uint8_t(anim - 2));
        EXPECT_EQ(m.field(kCounter), uint8_t(wait - 1));
    }
    Machine m;
    standing(m, 0x00, 2);
    m.set_field(kCounter, {0x00, 0x00});
    m.set_field(kPointer, {uint8_t(script_of(m, 0) + 4), uint8_t((script_of(m, 0) + 4) >> 8)});
    m.frames(3);
    EXPECT_FALSE(m.record_free()) << "an ended script does not delete while hopping";
    EXPECT_NE(m.field(kZ), 0x00);
    m.set_field(kState, {4});
    m.frame();
    EXPECT_TRUE(m.record_free()) << "settling deletes at once";
}

// Hopping toward the character: the angle follows it every frame; speed 0
// turns without moving.
TEST(ScriptDrivenCharacter, HopsTowardTheCharacter) {
    for (uint8_t speed : {0x00, 0x28}) {
        Machine m;
        standing(m, 0x00, 3);
        m.set_field(kSpeed, {speed});
        m.character(0x50, 0x80);
        m.ram(kRoomVars, {0x10});
        const uint8_t anim = m.field(kAnimCounter);
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), uint8_t(anim - 2)) << "two ticks";
        EXPECT_EQ(m.byte(kRoomVars), 0x10) << "no touch is asked for";
        EXPECT_EQ(m.field(kAngle), 0x08);
        EXPECT_EQ(m.field(kX), speed ? 0x51 : 0x50);
        m.character(0x80, 0x50);
        m.frame();
        EXPECT_EQ(m.field(kAngle), 0x10);
        EXPECT_EQ(m.field(kY), speed ? 0x51 : 0x50);
        EXPECT_NE(m.field(kZ), 0x00) << "in the air";
        // Leftward the move ends with the carry of x + 0xFF: still no touch asked for.
        m.character(0x51, 0x20);
        m.frame();
        EXPECT_EQ(m.field(kAngle), 0x18);
        EXPECT_EQ(m.byte(kRoomVars), 0x10);
    }
}

// Settling: falls with the light gravity, no animation tick.
TEST(ScriptDrivenCharacter, Settles) {
    Machine m;
    standing(m, 0x00, 4);
    m.set_field(kZ, {0xF0});
    uint8_t anim = m.field(kAnimCounter);
    uint16_t draw = m.field(kDrawFlags);
    m.ram(kRoomVars, {0x01}); // a trigger is not a settling record's business
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), anim);
    EXPECT_EQ(m.field(kDrawFlags), draw);
    EXPECT_EQ(m.word_field(kSpeedZ), 0x0020);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kSubState), 0);
}

// Reactions: the highest set bit of room_vars picks the animation, bit 3
// settles; a trigger still set restarts the reaction every frame; the x
// steps of reactions 1 and 2 are used once each.
TEST(ScriptDrivenCharacter, Reactions) {
    struct Case {
        uint8_t vars, state, sub_state, anim;
    };
    for (const Case& k : std::vector<Case>{{0x00, 5, 0, 0}, {0x01, 5, 1, 4}, {0x03, 5, 2, 5},
                                          {0x06, 5, 3, 6}, {0x09, 4, 0, 0}, {0x08, 4, 0, 0}}) {
        SCOPED_TRACE(int(k.vars));
        Machine m;
        standing(m, 0x00, 5);
        m.ram(kRoomVars, {k.vars});
        m.frame();
        EXPECT_EQ(m.field(kState), k.state);
        EXPECT_EQ(m.field(kSubState), k.sub_state);
        EXPECT_EQ(m.field(kAnimParam), k.anim) << "each animation carries its number";
    }
    // A trigger during a reaction starts over from sub_state 0; the counter
    // after it only runs on.
    for (const Case& k : std::vector<Case>{{0x02, 5, 2, 5}, {0x08, 4, 0, 4}, {0x0C, 4, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << "during a reaction " << int(k.vars));
        Machine m;
        standing(m, 0x00, 5);
        m.set_field(kSubState, {0x01, 0x37});
        m.ram(kRoomVars, {k.vars});
        m.frame();
        EXPECT_EQ(m.field(kState), k.state);
        EXPECT_EQ(m.field(kSubState), k.sub_state);
        EXPECT_EQ(m.field(Field(kSubState + 1)), 0x36);
        if (k.state == 4) { EXPECT_EQ(m.field(kAnimCounter), 0x3F) << "ticked once"; }
    }
    // Reactions 1 and 3 later: one tick, the step, and the trigger's restart.
    for (uint8_t sub_state : {1, 2, 3}) for (uint8_t vars : {0x00, 0x01}) {
        SCOPED_TRACE(testing::Message() << "sub_state " << int(sub_state) << " vars " << int(vars));
        Machine m;
        standing(m, 0x00, 5);
        m.set_field(kSubState, {sub_state});
        m.set_field(kAnimCounter, {0x20, 0x00});
        m.ram(kRoomVars, {vars});
        m.frame();
        EXPECT_EQ(m.field(kSubState), vars ? 1 : sub_state);
        if (!vars) { EXPECT_EQ(m.field(kAnimCounter), 0x1F) << "one tick"; }
        EXPECT_EQ(m.field(kX), 0x50);
    }
    Machine m;
    m.animations(kId, {{0x40, 0x00, 0x00}, {}, {}, {}, {}, {0x02, 0x00, 0x03, 0x02, 0x00, 0xFE, 0x40, 0x00, 0x00}});
    m.script(0x55F8, {0xD7, 0xF0, 0xD7, 0xF0, 0x00});
    m.record(kId, 0x00);
    m.set_field(kY, {0x50, 0x00, 0x50});
    m.character(0x20, 0x90);
    m.frame();
    m.set_field(kState, {5});
    m.ram(kRoomVars, {0x02});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    m.frame();
    EXPECT_EQ(m.field(kX), 0x53);
    EXPECT_EQ(m.field(kAnimParam), 0x03) << "restarted while the trigger stands";
    m.ram(kRoomVars, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x01) << "the step's frame ticks once";
    m.frames(2);
    EXPECT_EQ(m.field(kX), 0x53 + 3 - 2);
    EXPECT_EQ(m.field(kAnimParam), 0x00);
    EXPECT_EQ(m.field(kSubState), 2);
}

} // namespace

namespace {

using namespace sch;

// The entry runs in the interpreter up to its RST 00, and the state
// routines run translated. A stop after its first or second instruction
// resumes in translated code: the bytes before the entry decode across it.
TEST(ScriptDrivenCharacter, InterpretedEntryAndItsResumption) {
    {
        Machine m;
        m.animations(kId, {{0x40, 0x00, 0x00}});
        m.script(0x55F8, {0xD7, 0x10, 0x00});
        m.record(kId, 0x00);
        m.regs(kId, 0x00, 0x00, kPage, 0x41, 0x00, 0x00);
        gbx::Result r = m.call(0x3B36);
        ASSERT_TRUE(r.ok) << r.failure;
        ASSERT_FALSE(r.fallbacks.empty());
        for (const GBFallbackSite& f : r.fallbacks) {
            if (!translations_attached()) break;
            EXPECT_EQ(f.bank, 0x08);
            EXPECT_GE(f.address, 0x5F88);
            EXPECT_LE(f.address, 0x5F8B);
        }
        EXPECT_EQ(m.field(kState), 1);
    }
    struct Case {
        uint16_t at;
        uint8_t a, e;
    };
    for (const Case& k : std::vector<Case>{{0x5F8A, 0x30, 0x44}, {0x5F8B, 0x00, 0x44}}) {
        SCOPED_TRACE(k.at);
        Machine m(false);
        m.animations(kId, {{0x40, 0x00, 0x00}});
        m.script(0x55F8, {0xD7, 0x10, 0x00});
        m.record(kId, 0x00);
        m.regs(k.a, 0x00, 0x00, kPage, k.e, 0x00, 0x00);
        gbx::Result r = m.call(k.at);
        ASSERT_TRUE(r.ok) << r.failure;
        if (translations_attached()) {
            EXPECT_TRUE(r.fallbacks.empty());
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.word_field(kPointer), uint16_t(script_of(m, 0) + 2));
    }
}

// A sub_id past the 39 scripts stays in state 0 and does nothing; a
// reaction past the four (a room_vars bit from 4 on) holds its sub_state
// and runs no step. The script is read with the sub_id doubled in eight
// bits: 0x80 and 0x8B take the scripts of 0 and 0x0B, and their records
// end as those do but for the sub_id.
TEST(ScriptDrivenCharacter, PastTheTablesRunsNothing) {
    for (uint8_t sub_id : {0x27, 0x28, 0xA7, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Machine m;
        m.record(kId, sub_id);
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.frame();
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    for (uint8_t sub_id : {0x80, 0x8B}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        std::vector<uint8_t> after[2];
        for (uint8_t bit7 : {0x00, 0x80}) {
            Machine m;
            m.animations(kId, {{0x40, 0x00, 0x00}});
            m.script(script_of(m, uint8_t(sub_id & 0x7F)), {0xD7, 0xF0, 0xD7, 0xF0, 0x00});
            m.record(kId, uint8_t((sub_id & 0x7F) | bit7));
            m.set_field(kY, {0x50, 0x00, 0x50});
            m.character(0x20, 0x90);
            m.frame();
            after[bit7 >> 7] = m.wram(1, kRecord, 0x40);
            after[bit7 >> 7][kSubId] &= 0x7F;
        }
        EXPECT_EQ(after[0][kState], 1) << "set up";
        EXPECT_EQ(after[1], after[0]);
    }
    for (uint8_t vars : {0x10, 0x20, 0x40, 0x80}) {
        SCOPED_TRACE(testing::Message() << "room_vars " << int(vars));
        Machine m;
        standing(m, 0x00, 5);
        m.ram(kRoomVars, {vars});
        m.frame();
        const uint8_t sub_state = m.field(kSubState);
        ASSERT_GE(sub_state, 5);
        m.ram(kRoomVars, {0x00});
        m.frame();
        EXPECT_EQ(m.field(kState), 5);
        EXPECT_EQ(m.field(kSubState), sub_state);
        EXPECT_EQ(m.wram(1, kRecord + kY, 3), (std::vector<uint8_t>{0x50, 0x00, 0x50}));
    }
}

} // namespace
