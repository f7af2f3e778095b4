// The cast figures of ids 0xBA-0xBE: sub_id 0's exit on the scene's cue,
// frame by frame for each id, with its interpreted jump on state and
// second wait; and the scripted, talking and item-gated figures.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

constexpr uint16_t kCue = 0xCFC0, kVariant = 0xCC01;
constexpr Field kLocal38 = Field(0x38), kLocal3B = Field(0x3B), kLocal3C = Field(0x3C), kLocal3D = Field(0x3D),
                kLocal3E = Field(0x3E);

// A cast figure on page 0xD3 at y 0x50, x 0x60, z -4; the interpreted
// addresses of sub_id 0.
void cast(Machine& m, uint8_t id, uint8_t sub_id, uint8_t param = 0) {
    m.animations(id, {{0x04, 0x00, 0x00}, {0x04, 0x00, 0x01}, {0x04, 0x00, 0x02}, {0x04, 0x00, 0x03}});
    m.allow_fallback(0x0A, 0x75C3, 0x75C6);
    m.allow_fallback(0x0A, 0x7600, 0x7602);
    m.record(id, sub_id);
    m.set_field(kParam, {param});
    m.set_field(kY, {0x50, 0x00, 0x60, 0x00, 0xFC});
}

std::vector<uint8_t> secondary(const Machine& m, uint8_t page) { return m.wram(1, uint16_t(page << 8 | 0xC0), 0x40); }
std::vector<uint8_t> scripted(const Machine& m, uint8_t page) { return m.wram(1, uint16_t(page << 8 | 0x40), 0x40); }
std::vector<uint8_t> place(const Machine& m) { return {m.field(kY), m.field(kX), m.field(kZ)}; }
// y and x with their fractions.
std::vector<uint8_t> position(const Machine& m) { return m.wram(1, uint16_t(kPage << 8 | (0x40 + kYFraction)), 4); }

// Each id's wait and heading: the effect object w frames after the cue,
// the id-0x4B object and sound 0xD2 ten frames later, 87 frames of
// walking, and the record gone in the 98th frame after the wait; the
// script and one animation tick in every frame of it.
TEST(CastExit, TimelineById) {
    struct Case { uint8_t id, wait, angle, facing; };
    const Case cases[] = {{0xBA, 0x50, 0x1E, 0}, {0xBB, 0x01, 0x02, 0}, {0xBC, 0x3C, 0x16, 3},
                          {0xBD, 0x28, 0x1C, 0}, {0xBE, 0x78, 0x18, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id));
        Machine m;
        cast(m, k.id, 0, 2);
        m.watch("func_25cb");
        m.watch("func_25b8");
        m.watch("func_250c");
        auto frame = [&] {
            m.frame();
            EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "state " << int(m.field(kState));
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "state " << int(m.field(kState));
        };
        frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.script(), 0x7A91);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        EXPECT_EQ(m.calls_of("func_25cb").back().a, 2) << "the creator's facing";
        m.ram(kCue, {0x7F});
        for (int n = 0; n < 4; n++) frame();
        EXPECT_EQ(m.field(kState), 1) << "bit 7 alone is the cue";
        m.ram(kCue, {0x80});
        frame();
        ASSERT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kLocal3C), k.wait);
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.calls_of("func_25cb").back().a, k.facing);
        m.ram(kCue, {0x00});
        for (int n = 1; n < k.wait; n++) frame();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(secondary(m, 0xD0)[0], 0x00);
        m.set_field(kY, {0x51, 0x00, 0x61, 0x00, 0xFD});
        frame();
        EXPECT_EQ(m.field(kState), 3);
        std::vector<uint8_t> effect = secondary(m, 0xD0);
        EXPECT_EQ(std::vector<uint8_t>(effect.begin(), effect.begin() + 3), (std::vector<uint8_t>{0x01, 0x27, 0x01}));
        EXPECT_EQ((std::vector<uint8_t>{effect[kY], effect[kX], effect[kZ]}), place(m));
        for (int n = 0; n < 9; n++) frame();
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_TRUE(m.record_free(0xD2));
        EXPECT_TRUE(m.sounds().empty());
        m.set_field(kY, {0x52, 0x00, 0x62, 0x00, 0xFE});
        frame();
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        std::vector<uint8_t> left = scripted(m, 0xD2);
        EXPECT_EQ(std::vector<uint8_t>(left.begin(), left.begin() + 3), (std::vector<uint8_t>{0x01, 0x4B, 0x02}));
        EXPECT_EQ(left[kCounter], 0x78);
        EXPECT_EQ((std::vector<uint8_t>{left[kY], left[kX], left[kZ]}), place(m));
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xD2}));
        for (int n = 0; n < 87; n++) {
            std::vector<uint8_t> before = position(m);
            frame();
            ASSERT_FALSE(m.record_free()) << "frame " << n;
            ASSERT_NE(position(m), before) << "frame " << n;
        }
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
}

// Cued before its first frame: set up, the creator's facing and at once
// the heading's. With local_3d holding the frame and no record free: never
// an animation tick, no objects, the sound all the same, and the same end.
TEST(CastExit, CuedAtOnceHeldAndCrowded) {
    {
        Machine m;
        cast(m, 0xBC, 0, 1);
        m.ram(kCue, {0x80});
        m.watch("func_25cb");
        m.frame();
        EXPECT_EQ(m.field(kState), 2);
        std::vector<gbx::Call> starts = m.calls_of("func_25cb");
        ASSERT_GE(starts.size(), 2u);
        EXPECT_EQ(starts[starts.size() - 2].a, 1);
        EXPECT_EQ(starts.back().a, 3);
    }
    // Any non-zero hold, whatever the registers hold.
    for (uint8_t hold : {0x02, 0x01}) {
    SCOPED_TRACE(int(hold));
    Machine m;
    cast(m, 0xBB, 0);
    m.set_field(kLocal3D, {hold});
    m.fill_records({kPage});
    for (int page = 0xD0; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0xC0), {0x01, 0x0D});
    const std::vector<uint8_t> low = m.wram(0, 0xC000, 0x100);
    m.watch("func_25b8");
    m.frames(3);
    m.ram(kCue, {0xFF});
    int frames = 0;
    while (!m.record_free() && frames < 200) {
        m.frame();
        frames++;
        ASSERT_TRUE(m.calls_of("func_25b8").empty()) << "frame " << frames;
    }
    EXPECT_EQ(frames, 1 + 1 + 98) << "the cue, the wait of 1, then 98";
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xD2}));
    for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(secondary(m, uint8_t(page))[1], 0x0D) << page;
    std::vector<uint8_t> after = m.wram(0, 0xC000, 0x100);
    for (int i = 0xA0; i < 0xB0; i++) after[i] = low[i]; // the sound queue
    EXPECT_EQ(after, low) << "nothing written past the pools";
    }
}

// Id 0xBA: sub_ids 1 and 2 stay after their scripts end, animating; sub_id 3
// is gone in the frame its script ends.
TEST(CastScripted, FiguresAndWalker) {
    struct Case { uint8_t sub_id; uint16_t script; bool gone; };
    const Case cases[] = {{1, 0x7A92, false}, {2, 0x7A91, false}, {3, 0x7AB7, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        cast(m, 0xBA, k.sub_id, 3);
        m.put_rom(0x0B, 0x7A92, {0xF3, 0x00}); // ten frames, then the end
        m.put_rom(0x0B, 0x7AB7, {0xF3, 0x00});
        m.watch("func_25cb");
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        EXPECT_EQ(m.calls_of("func_25cb").back().a, k.sub_id == 3 ? 0 : 3) << "param's animation";
        EXPECT_EQ(m.script(), k.sub_id == 2 ? 0x7A91 : uint16_t(k.script + 1));
        m.frames(9);
        ASSERT_FALSE(m.record_free());
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kCounter), k.sub_id == 2 ? 0 : 1) << "the script's wait ran";
        EXPECT_TRUE(m.calls_of("func_15e9").empty()) << "set up once";
        m.watch("func_25b8");
        m.frame();
        EXPECT_EQ(m.record_free(), k.gone);
        if (!k.gone) {
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
            m.frames(5);
            EXPECT_FALSE(m.record_free());
        }
    }
}

// Ids 0xBC-0xBE sub_ids 1 and 2: their scripts, the idle animation kept in
// local_3b, and the standing upkeep that makes them solid every frame.
TEST(CastScripted, TalkingFigures) {
    struct Case { uint8_t id, sub_id; uint16_t script; uint8_t idle; bool starts; };
    const Case cases[] = {{0xBC, 1, 0x7AC6, 0, false}, {0xBD, 1, 0x7ADA, 1, true}, {0xBE, 1, 0x7AE4, 0, false},
                          {0xBC, 2, 0x7AD5, 2, true},  {0xBD, 2, 0x7ADF, 2, true}, {0xBE, 2, 0x7AE9, 2, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " sub_id " << int(k.sub_id));
        Machine m;
        cast(m, k.id, k.sub_id);
        for (uint16_t s : {0x7AC6, 0x7AD5, 0x7ADA, 0x7ADF, 0x7AE4, 0x7AE9}) m.put_rom(0x0B, s, {0xA0});
        m.watch("func_25cb");
        m.watch("func_2686");
        m.watch("func_250c");
        m.frame();
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.script(), k.script) << "waiting at its first command";
        EXPECT_EQ(m.field(kLocal3B), k.idle);
        std::vector<gbx::Call> starts = m.calls_of("func_25cb");
        EXPECT_EQ(starts.size(), k.starts ? 2u : 1u) << "the set's default, then the idle one";
        EXPECT_EQ(starts.back().a, k.starts ? k.idle : 0);
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
        m.frame();
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25cb").size(), 0u);
    }
}

// Sub_id 4 stays only with the late save and item 0x40 owned at 7 or more,
// looked at in the first frame alone.
TEST(CastScripted, ItemGatedFigure) {
    struct Case { uint8_t variant; bool owned; uint8_t value; bool stays; };
    const Case cases[] = {{1, true, 7, true},   {1, true, 0xFF, true}, {1, true, 6, false},
                          {1, false, 9, false}, {1, false, 0xFF, false}, {0, true, 9, false},
                          {1, true, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << int(k.variant) << " owned " << k.owned << " value "
                                        << int(k.value));
        Machine m;
        cast(m, 0xBC, 4);
        m.put_rom(0x0B, 0x5779, {0xA0});
        m.ram(kVariant, {k.variant});
        gbx::own_item(m, 0x40, k.owned);
        gbx::set_item_value(m, 0x40, k.value);
        m.watch("func_2646");
        m.watch("func_250c");
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.record_free(), !k.stays);
        if (!k.stays) continue;
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal38), 1);
        EXPECT_EQ(m.field(kLocal3E), 2);
        EXPECT_EQ(m.script(), 0x5779);
        EXPECT_EQ(m.calls_of("func_2646").size(), 1u);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        m.ram(kVariant, {0x00});
        gbx::own_item(m, 0x40, false);
        m.frames(3);
        EXPECT_FALSE(m.record_free()) << "not looked at again";
        EXPECT_EQ(m.calls_of("func_2646").size(), 1u);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    }
}

// A sub_id past its id's jump deletes the record in its first frame, before
// any set-up; the last sub_id of each jump still runs. The jump drops bit 7,
// so only the low seven bits count there: 0x81 of id 0xBB is its wanderer
// and 0x84 of id 0xBC its item-gated figure. The script look-up of the
// shared set-up reads the whole byte, so a row that reaches it with bit 7
// set (graphics set up) is deleted there with no script started.
TEST(CastFigure, SubIdPastItsTable) {
    struct Case { uint8_t id, sub_id; bool kept, set_up; };
    const Case cases[] = {{0xBA, 3, true, true},     {0xBA, 4, false, false},   {0xBB, 2, true, true},
                          {0xBB, 3, false, false},   {0xBC, 4, true, true},     {0xBC, 5, false, false},
                          {0xBD, 5, false, false},   {0xBE, 5, false, false},   {0xBE, 0xFF, false, false},
                          {0xBA, 0x84, false, false}, {0xBB, 0x81, true, true}, {0xBC, 0x84, true, true},
                          {0xBA, 0x80, false, true}, {0xBA, 0x83, false, true}, {0xBD, 0x82, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " sub_id " << int(k.sub_id));
        Machine m;
        m.put_rom(0x0B, 0x7AB7, {0xD7, 0x10, 0x00});
        m.put_rom(0x0B, 0x5779, {0xD7, 0x10, 0x00});
        m.ram(kVariant, {0x01});
        gbx::give_item(m, 0x40, 7);
        m.watch("func_15e9");
        m.watch("func_24fe");
        cast(m, k.id, k.sub_id);
        const auto others = m.other_records();
        m.frame();
        EXPECT_EQ(!m.record_free(), k.kept);
        EXPECT_EQ(m.calls_of("func_15e9").size(), k.set_up ? 1u : 0u);
        if (k.kept) continue;
        EXPECT_TRUE(m.calls_of("func_24fe").empty());
        EXPECT_EQ(m.other_records(), others);
    }
}

} // namespace
