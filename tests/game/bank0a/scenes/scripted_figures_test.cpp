// The script-driven figures of ids 0xB1 and 0xB2: their interpreted
// entries, the first frames, and the per-frame behaviour of each state,
// the interpreted return after state 3's shake among them.
#include "bank0a_scenes.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b0s;

constexpr uint16_t kShake = 0xCD18, kCue = 0xCFC0;
constexpr Field kInvincibleCounter = Field(0x2B);

// The interpreted addresses: the two entries and the return point of the
// shake, each up to its first taken transfer.
void interpreted(Machine& m) {
    m.allow_fallback(0x0A, 0x6E6C, 0x6E6F);
    m.allow_fallback(0x0A, 0x6E7E, 0x6E81);
    m.allow_fallback(0x0A, 0x6F00, 0x6F02);
    m.allow_fallback(0x0A, m.address("figure_state"), uint16_t(m.address("figure_sub_id_b1") - 1));
}

// A script that waits a frame and starts again, at 0B:7000.
void looping(Machine& m) { m.put_rom(0x0B, 0x7000, {0xF0, 0x70, 0x00}); }

TEST(ScriptedFigure, FirstFrames) {
    // held: the end byte at 0x45D8 replaced by a wait, so that the text
    // group of a sub_id using it can be seen.
    struct Case { uint8_t id, sub_id; uint16_t script; uint8_t group; bool gone, held = false; };
    const std::vector<Case> cases = {
        {0xB1, 0x00, 0x45D8, 0x4E, true},  {0xB1, 0x0F, 0x45D8, 0x4E, true}, {0xB1, 0x17, 0x45D8, 0x4E, true},
        {0xB1, 0x16, 0x7915, 0x4E, false}, {0xB1, 0x18, 0x7917, 0x4D, false}, {0xB1, 0x1A, 0x794D, 0x4D, false},
        {0xB2, 0x00, 0x7955, 0x4E, false}, {0xB2, 0x03, 0x79A0, 0x4E, false},
        {0xB1, 0x17, 0x45D8, 0x4E, false, true}, // the last sub_id of group 0x4E
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " sub_id " << int(k.sub_id));
        Machine m;
        interpreted(m);
        if (k.held) m.put_rom(0x0B, 0x45D8, {0xF1, 0x00});
        else m.put_rom(0x0B, 0x45D8, {0x00});
        for (uint16_t s : {0x7915, 0x7917, 0x794D, 0x7955, 0x79A0}) m.put_rom(0x0B, s, {0xF1, 0x00});
        put_marked_row(m, k.id);
        m.record(k.id, k.sub_id);
        m.set_field(kInvincibleCounter, {0x33});
        m.watch("func_250c");
        m.frame();
        ASSERT_EQ(m.record_free(), k.gone);
        EXPECT_EQ(m.calls_of("func_250c").size(), 2u) << "two script steps";
        if (k.gone) continue;
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal33), k.group);
        EXPECT_EQ(m.field(kLocal30), k.group | 0x80);
        EXPECT_EQ(m.script(), k.script + 1);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields)
            << "graphics set up from the appearance row";
        if (k.id == 0xB1) {
            EXPECT_EQ(m.field(kAngle), 0xFF);
            EXPECT_EQ(m.field(kInvincibleCounter), 0x00);
        }
    }
}

// A sub_id past the id's scripts deletes the record in its first frame
// before a script starts from the bytes after the table; a state past the
// id's table, which no script sets, does nothing at all. The state's jump
// drops bit 7, so only the low seven bits count: state 0x80 is the first
// frame to it (the script starts; state + 1 keeps the bit) and 0x81 falls
// as state 1 does.
TEST(ScriptedFigure, SubIdOrStatePastItsTable) {
    struct Case { uint8_t id, sub_id, state; };
    for (const Case& k : {Case{0xB1, 27, 0}, Case{0xB1, 0xFF, 0}, Case{0xB2, 4, 0}, Case{0xB2, 0x80, 0},
                          Case{0xB1, 0, 7}, Case{0xB1, 0, 0x87}, Case{0xB1, 0, 0xFF}, Case{0xB2, 0, 3},
                          Case{0xB2, 0, 0x83}, Case{0xB2, 0x80, 3}}) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " sub_id " << int(k.sub_id) << " state "
                                        << int(k.state));
        Machine m;
        interpreted(m);
        m.record(k.id, k.sub_id);
        m.set_field(kState, {k.state});
        m.set_field(kY, {0x50, 0x00, 0x60});
        m.watch("func_24fe");
        m.watch("func_250c");
        const std::vector<uint8_t> before = m.wram(1, uint16_t(kPage << 8 | 0x40), 0x40);
        m.frame();
        EXPECT_TRUE(m.calls_of("func_24fe").empty()) << "no script started";
        EXPECT_TRUE(m.calls_of("func_250c").empty()) << "no script step";
        if (k.state == 0) {
            EXPECT_TRUE(m.record_free());
        } else {
            EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x40), 0x40), before) << "the state's check comes first";
        }
    }
    for (uint8_t id : {0xB1, 0xB2}) {
        SCOPED_TRACE(testing::Message() << "id " << int(id) << ", state 0x80");
        Machine m;
        interpreted(m);
        looping(m);
        m.put_rom(0x0B, id == 0xB1 ? 0x45D8 : 0x7955, {0xF0, 0x70, 0x00});
        m.record(id, 0);
        m.set_field(kState, {0x80});
        m.watch("func_24fe");
        m.frame();
        EXPECT_EQ(m.calls_of("func_24fe").size(), 1u);
        EXPECT_EQ(m.field(kState), 0x81);
        m.set_field(kZ, {0xF0});
        m.watch("func_250c");
        m.frame();
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.field(Field(0x14)), 0x20) << "falling: speed_z gains the gravity";
        EXPECT_EQ(m.field(kState), 0x81);
    }
}

// 0xB2 whose script ends in its first frame goes on its next one.
TEST(ScriptedFigure, AltEndsOnItsSecondFrame) {
    Machine m;
    interpreted(m);
    m.put_rom(0x0B, 0x7974, {0x00});
    m.record(0xB2, 1);
    m.frame();
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.field(kState), 1);
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// Each state's frame: which services it runs, by id.
TEST(ScriptedFigure, StatesByScript) {
    struct Case { uint8_t id, state; bool faces, ticks; };
    for (const Case& k : std::vector<Case>{{0xB1, 1, true, false}, {0xB1, 2, false, true},
                                           {0xB2, 1, false, true}, {0xB2, 2, true, false}}) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " state " << int(k.state));
        Machine m;
        interpreted(m);
        looping(m);
        m.record(k.id, 0);
        m.put_rom(0x0B, k.id == 0xB1 ? 0x45D8 : 0x7955, {0xF0, 0x70, 0x00});
        m.frame();
        m.set_field(kState, {k.state});
        m.set_field(kZ, {0xF0});
        m.watch("func_2646");
        m.watch("func_25b8");
        m.watch("func_250c");
        m.frame();
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2646").size(), k.faces ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "directly or through the facing service";
        EXPECT_EQ(m.field(Field(0x14)), 0x20) << "falling: speed_z gains the gravity";
    }
}

// State 3 shakes every frame and returns through the interpreter; state 4
// turns every 8th frame; state 5 shows on even frames; state 6 goes on the
// cue before its script runs.
TEST(ScriptedFigure, ShakeTurnBlinkAndUnseen) {
    Machine m;
    interpreted(m);
    looping(m);
    m.put_rom(0x0B, 0x45D8, {0xF0, 0x70, 0x00});
    m.record(0xB1, 0);
    m.frame();
    m.set_field(kState, {0x03});
    for (int n = 0; n < 3; n++) {
        m.ram(kShake, {0x00, 0x00});
        m.watch("func_250c");
        m.frame();
        EXPECT_EQ(m.wram(1, kShake, 2), (std::vector<uint8_t>{0x10, 0x10}));
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "the script step after the return";
    }
    m.set_field(kState, {0x04});
    m.set_field(kDirection, {0x03});
    m.ram(kFrameTick, {0x07});
    m.frame();
    EXPECT_EQ(m.field(kDirection), 0x03);
    m.frame();
    EXPECT_EQ(m.field(kDirection), 0x00) << "left, then up";
    m.frames(7);
    EXPECT_EQ(m.field(kDirection), 0x00);
    m.frame();
    EXPECT_EQ(m.field(kDirection), 0x01);
    m.set_field(kState, {0x05});
    for (int n = 0; n < 4; n++) {
        uint8_t tick = m.byte(kFrameTick);
        m.frame();
        EXPECT_EQ(m.field(kDrawFlags) & 0x80, (tick & 1) ? 0x00 : 0x80) << "tick " << int(tick);
    }
    m.set_field(kState, {0x06});
    m.set_field(kDrawFlags, {0xC2});
    m.watch("func_250c");
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x00);
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "its script step";
    m.ram(kCue, {0x10}); // any cue bit; none in common with the entry B (0x0A) or L (0x2D)
    m.watch("func_250c");
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_TRUE(m.calls_of("func_250c").empty()) << "no script step";
}

} // namespace

namespace {

// What turning and blinking run every frame: the fall (gravity 0x20), the
// animation tick and the script step; a turn starts the animation of the
// new direction. Blinking also holds the character off.
TEST(ScriptedFigure, TurningAndBlinkingServices) {
    Machine m;
    interpreted(m);
    looping(m);
    m.put_rom(0x0B, 0x45D8, {0xF0, 0x70, 0x00});
    m.animations(0xB1, {{0x11, 0x00, 0x00}, {0x12, 0x00, 0x00}, {0x13, 0x00, 0x00}, {0x14, 0x00, 0x00}});
    m.record(0xB1, 0);
    m.frame();
    m.set_field(kState, {0x04});
    m.set_field(kDirection, {0x01});
    m.set_field(kZ, {0xF0});
    m.set_field(Field(0x14), {0x00});
    m.set_field(kAnimCounter, {0x05});
    m.ram(kFrameTick, {0x01});
    m.watch("func_250c");
    m.frame();
    EXPECT_EQ(m.field(Field(0x14)), 0x20) << "speed_z gains the gravity";
    EXPECT_EQ(m.field(kAnimCounter), 0x04);
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    EXPECT_EQ(m.field(kDirection), 0x01);
    m.ram(kFrameTick, {0x08});
    m.frame();
    EXPECT_EQ(m.field(kDirection), 0x02);
    EXPECT_EQ(m.field(kAnimCounter), 0x13) << "the animation of direction 2 begun";

    m.set_field(kState, {0x05});
    m.set_field(kAnimCounter, {0x05});
    m.watch("func_250c");
    m.watch("func_261d");
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x04);
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
}

// Both script tables whole, as the variants' scripts are listed.
TEST(ScriptedFigure, ScriptTables) {
    Machine m;
    const std::vector<uint16_t> b1 = {0x45D8, 0x77A9, 0x77C4, 0x7811, 0x7811, 0x7811, 0x7811, 0x7822, 0x782B,
                                      0x783E, 0x7856, 0x7897, 0x78D3, 0x78F7, 0x78F7, 0x45D8, 0x78FF, 0x7906,
                                      0x790D, 0x790F, 0x7911, 0x7913, 0x7915, 0x45D8, 0x7917, 0x793C, 0x794D};
    const std::vector<uint16_t> b2 = {0x7955, 0x7974, 0x7985, 0x79A0};
    auto words = [&](uint16_t at, size_t n) {
        std::vector<uint16_t> out;
        for (size_t i = 0; i < n; i++) out.push_back(uint16_t(m.read(uint16_t(at + 2 * i)) | m.read(uint16_t(at + 2 * i + 1)) << 8));
        return out;
    };
    m.map_game_bank(0x0A);
    EXPECT_EQ(words(0x6F4B, b1.size()), b1);
    EXPECT_EQ(words(0x6F81, b2.size()), b2);
}

} // namespace
