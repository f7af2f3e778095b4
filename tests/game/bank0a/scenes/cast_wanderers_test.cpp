// The hop-and-wander sequence of the cast figures: the first frame by id
// and sub_id, the whole sequence through the scene's four steps, the moves
// of each sub_id's loop, and when each step number is seen.
#include "bank0a_scenes.h"

#include <functional>

namespace {

using namespace b0s;

constexpr uint16_t kStep = 0xCFD0, kRng = 0xFF94;
constexpr Field kZFraction = Field(0x0E), kSpeedZ = Field(0x14), kAttributes = Field(0x1C), kLocal37 = Field(0x37);

void wanderer(Machine& m, uint8_t id, uint8_t sub_id) {
    m.animations(id, {{0x04, 0x00, 0x00}, {0x04, 0x00, 0x01}, {0x04, 0x00, 0x02}, {0x04, 0x00, 0x03}});
    m.record(id, sub_id);
    m.set_field(kY, {0x48, 0x00, 0xD0});
}

// A figure past its first frame, put at a sub_state.
void running(Machine& m, uint8_t sub_id, uint8_t sub_state) {
    wanderer(m, sub_id == 3 ? 0xBC : 0xBB, sub_id);
    m.frame();
    m.set_field(kSubState, {sub_state});
}

// Frames run until the condition holds, at most a limit.
int until(Machine& m, const std::function<bool()>& done, int limit = 400) {
    int n = 0;
    while (!done() && n < limit) {
        m.frame();
        n++;
    }
    return n;
}

// The random number the game draws from the state it finds.
uint8_t next_random(uint8_t low, uint8_t high) {
    uint16_t t = uint16_t(3 * (high << 8 | low));
    return uint8_t((t >> 8) + low);
}
uint8_t randomised(Machine& m, uint8_t low, uint8_t high) {
    m.write(kRng, {low, high});
    return next_random(low, high);
}

// One or two pixels to the left, through 0 too.
bool walked_left(uint8_t before, uint8_t after) { return uint8_t(before - after) == 1 || uint8_t(before - after) == 2; }
uint16_t speed_z(const Machine& m) { return uint16_t(m.field(kSpeedZ) | m.field(Field(kSpeedZ + 1)) << 8); }
int last_animation(const Machine& m) {
    std::vector<gbx::Call> starts = m.calls_of("func_25cb");
    return starts.empty() ? -1 : starts.back().a;
}

TEST(CastWanderer, FirstFrame) {
    struct Case { uint8_t id, sub_id, attributes; };
    const Case cases[] = {{0xBB, 1, 0x00}, {0xBB, 2, 0x00}, {0xBC, 3, 0x02}, {0xBD, 3, 0x02}, {0xBE, 3, 0x02}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " sub_id " << int(k.sub_id));
        Machine m;
        wanderer(m, k.id, k.sub_id);
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kAttributes), k.attributes);
        EXPECT_EQ(m.field(kCounter), 0x78);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.script(), 0x0000) << "no script";
    }
}

// Sub_id 1 from creation to deletion, step 1 given from the start: every
// step's length, what it leaves for the next, the loop of four moves and
// the move that step 2 cuts off.
TEST(CastWanderer, WholeSequence) {
    Machine m;
    wanderer(m, 0xBB, 1);
    m.ram(kStep, {0x01});
    m.watch("func_25cb");
    m.watch("func_25b8");
    m.frame();
    EXPECT_EQ(until(m, [&] { return m.field(kSubState) != 0; }), 120);
    EXPECT_EQ(m.field(kX), 0xD0) << "stood";
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field(kSpeed), 0x32);
    EXPECT_EQ(last_animation(m), 3);

    // Walking in: 102 frames to the left, two animation ticks each.
    for (int n = 1; n < 102; n++) {
        uint8_t x = m.field(kX);
        m.frame();
        ASSERT_EQ(m.field(kSubState), 1) << n;
        ASSERT_TRUE(walked_left(x, m.field(kX))) << n;
        ASSERT_EQ(m.calls_of("func_25b8").size(), 2u) << n;
    }
    uint8_t r = randomised(m, 0x2A, 0x11);
    m.frame();
    ASSERT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.hram(kRng), r) << "a number drawn";
    EXPECT_EQ(m.field(kCounter), 0x1E + (r & 0x0F));
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(last_animation(m), 1);
    int stand = 0x1E + (r & 0x0F);
    EXPECT_EQ(until(m, [&] { return m.field(kSubState) != 2; }), stand);
    EXPECT_EQ(speed_z(m), 0xFF20) << "the first jump";
    EXPECT_EQ(m.field(kZ), 0x00);

    // Step 1 already there: one whole hop, 3.5 pixels high, 15 frames.
    uint8_t top = 0;
    for (int n = 1; n < 15; n++) {
        m.frame();
        if (n == 1) { EXPECT_EQ(speed_z(m), 0xFF40) << "gravity 0x20"; }
        ASSERT_EQ(m.field(kSubState), 3) << n;
        ASSERT_GE(m.field(kZ), 0xFC) << n;
        top = std::max(top, uint8_t(-m.field(kZ)));
        EXPECT_EQ(m.calls_of("func_25b8").size(), 0u) << "no ticks while hopping";
    }
    EXPECT_EQ(top, 4);
    m.frame();
    ASSERT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.field(kZ), 0x00);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(until(m, [&] { return m.field(kSubState) != 4; }), 30);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kCounter), 0x1A);
    EXPECT_EQ(m.field(kAngle), 0x09);
    EXPECT_EQ(m.field(kCounter2), 1);
    EXPECT_EQ(last_animation(m), 1);

    // The loop: moves 0, 1, 2, 3 and 0 again, each a walk, ten frames
    // facing toward x = 0x68 and exactly two hops.
    const uint8_t moves[5][2] = {{0x1A, 0x09}, {0x16, 0x1F}, {0x17, 0x17}, {0x0C, 0x0F}, {0x1A, 0x09}};
    for (int move = 0; move < 4; move++) {
        SCOPED_TRACE(move);
        EXPECT_EQ(until(m, [&] { return m.field(kLocal37) != 0; }), moves[move][0]);
        EXPECT_EQ(last_animation(m), m.field(kX) < 0x68 ? 1 : 3);
        EXPECT_EQ(m.field(kCounter), 0x0A);
        uint8_t x = m.field(kX), y = m.field(kY);
        EXPECT_EQ(until(m, [&] { return m.field(kLocal37) != 1; }), 10);
        EXPECT_EQ(speed_z(m), 0xFF20);
        int landings = 0;
        for (int n = 1; n <= 30; n++) {
            m.frame();
            if (m.field(kZ) == 0 && m.field(kZFraction) == 0) landings++;
            if (n < 30) { ASSERT_EQ(m.field(kLocal37), 2) << n; }
        }
        EXPECT_EQ(landings, 2) << "landings at 15 and 30";
        EXPECT_EQ(m.field(kX), x) << "in place";
        EXPECT_EQ(m.field(kY), y);
        EXPECT_EQ(m.field(kLocal37), 0);
        EXPECT_EQ(m.field(kCounter), moves[move + 1][0]);
        EXPECT_EQ(m.field(kAngle), moves[move + 1][1]);
        EXPECT_EQ(m.field(kCounter2), (move + 2) % 4);
        EXPECT_EQ(m.field(kSubState), 5);
    }

    // Step 2 in the middle of a walk: seen at once.
    m.frames(5);
    m.ram(kStep, {0x02});
    m.frame();
    ASSERT_EQ(m.field(kSubState), 6);
    EXPECT_EQ(m.field(kCounter), 0x0A);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(last_animation(m), 3);
    EXPECT_EQ(until(m, [&] { return m.field(kSubState) != 6; }), 10);
    EXPECT_EQ(m.field(kCounter), 0x20);
    EXPECT_EQ(m.field(kSpeed), 0x3C);
    for (int n = 1; n < 32; n++) {
        uint8_t x = m.field(kX);
        m.frame();
        ASSERT_EQ(m.field(kSubState), 7) << n;
        ASSERT_TRUE(walked_left(x, m.field(kX))) << n;
        ASSERT_EQ(m.calls_of("func_25b8").size(), 2u) << n;
    }
    r = randomised(m, 0x77, 0x05);
    m.frame();
    ASSERT_EQ(m.field(kSubState), 8);
    EXPECT_EQ(m.hram(kRng), r);
    EXPECT_EQ(m.field(kCounter), 1 + (r & 0x07));
    EXPECT_EQ(last_animation(m), 1);
    int delay = 1 + (r & 0x07);

    // Standing until step 3, then its delay; hops until a landing with step 4.
    m.frames(20);
    EXPECT_EQ(m.field(kSubState), 8);
    EXPECT_EQ(m.field(kCounter), delay);
    m.ram(kStep, {0x03});
    m.set_field(kSpeedZ, {0x00, 0x00});
    EXPECT_EQ(until(m, [&] { return m.field(kSubState) != 8; }), delay);
    EXPECT_EQ(speed_z(m), 0xFF20) << "a jump";
    m.frames(3);
    m.ram(kStep, {0x04});
    EXPECT_EQ(until(m, [&] { return m.field(kSubState) != 9; }), 12) << "the landing, 15 frames after the jump";
    EXPECT_EQ(m.field(kCounter), 0x0C);
    EXPECT_EQ(until(m, [&] { return m.field(kSubState) != 10; }), 12);
    EXPECT_EQ(m.field(kCounter), 0x50);
    EXPECT_EQ(m.field(kSpeed), 0x3C);
    EXPECT_EQ(last_animation(m), 3);
    for (int n = 1; n < 80; n++) {
        uint8_t x = m.field(kX);
        m.frame();
        ASSERT_FALSE(m.record_free()) << n;
        ASSERT_TRUE(walked_left(x, m.field(kX))) << n;
    }
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// Each sub_id's loop of moves: frames, heading, the next index (back to 0
// after move 3) and the facing animation of the heading.
TEST(CastWanderer, MovesOfEachLoop) {
    const uint8_t moves[3][4][2] = {{{0x1A, 0x09}, {0x16, 0x1F}, {0x17, 0x17}, {0x0C, 0x0F}},
                                    {{0x0C, 0x09}, {0x18, 0x0A}, {0x16, 0x18}, {0x12, 0x1F}},
                                    {{0x1D, 0x08}, {0x19, 0x16}, {0x18, 0x0A}, {0x06, 0x01}}};
    for (uint8_t sub_id = 1; sub_id <= 3; sub_id++) {
        for (uint8_t index = 0; index < 4; index++) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " move " << int(index));
            Machine m;
            wanderer(m, 0xBB, sub_id);
            m.set_field(kCounter2, {index});
            m.watch("func_25cb");
            m.run("func_0a_772e");
            uint8_t angle = moves[sub_id - 1][index][1];
            EXPECT_EQ(m.field(kCounter), moves[sub_id - 1][index][0]);
            EXPECT_EQ(m.field(kAngle), angle);
            EXPECT_EQ(m.field(kCounter2), (index + 1) % 4);
            EXPECT_EQ(last_animation(m), ((angle + 4) >> 3) & 3);
        }
    }
}

// Hopping in place goes on past landings until one with the step awaited.
TEST(CastWanderer, HopsUntilTheirStep) {
    struct Case { uint8_t sub_state, other, awaited; };
    for (const Case& k : {Case{3, 2, 1}, Case{3, 0, 1}, Case{9, 3, 4}}) {
        SCOPED_TRACE(testing::Message() << "sub_state " << int(k.sub_state) << " step " << int(k.other));
        Machine m;
        running(m, 1, k.sub_state);
        m.set_field(kSpeedZ, {0x20, 0xFF});
        m.ram(kStep, {k.other});
        m.frames(40);
        EXPECT_EQ(m.field(kSubState), k.sub_state);
        m.ram(kStep, {k.awaited});
        EXPECT_EQ(until(m, [&] { return m.field(kSubState) != k.sub_state; }), 5) << "the third landing";
    }
}

// Where the step number is read: during the hops of the loop only in a
// frame that starts on the ground; a skipped or withdrawn value leaves the
// figure where it is; the facing after a walk, 0x68 itself facing left; and
// sub_id 3's longer walk before step 3.
TEST(CastWanderer, StepsSeenAndFacing) {
    {
        Machine m;
        running(m, 1, 5);
        m.set_field(kLocal37, {0x01});
        m.set_field(kCounter, {0x01});
        m.frame();
        ASSERT_EQ(m.field(kLocal37), 2);
        m.frame();
        m.ram(kStep, {0x02});
        EXPECT_EQ(until(m, [&] { return m.field(kSubState) != 5; }), 15) << "the frame after the landing";
        EXPECT_EQ(m.field(kZ), 0x00);
    }
    {
        Machine m;
        running(m, 2, 5);
        m.set_field(kCounter, {0x30});
        m.ram(kStep, {0x03});
        m.frames(120);
        EXPECT_EQ(m.field(kSubState), 5) << "step 3 does not end the loop";
    }
    {
        Machine m;
        running(m, 1, 8);
        m.set_field(kCounter, {0x05});
        m.ram(kStep, {0x03});
        m.frames(2);
        m.ram(kStep, {0x04});
        m.frames(30);
        EXPECT_EQ(m.field(kSubState), 8);
        EXPECT_EQ(m.field(kCounter), 0x03);
    }
    struct Case { uint8_t x, facing; };
    for (const Case& k : {Case{0x65, 1}, Case{0x66, 3}}) {
        SCOPED_TRACE(int(k.x));
        Machine m;
        running(m, 1, 5);
        m.set_field(kCounter, {0x01});
        m.set_field(kAngle, {0x08});
        m.set_field(kSpeed, {0x50});
        m.set_field(kXFraction, {0x00, k.x});
        m.watch("func_25cb");
        m.frame();
        EXPECT_EQ(m.field(kX), k.x + 2);
        EXPECT_EQ(m.field(kLocal37), 1);
        EXPECT_EQ(last_animation(m), k.facing);
    }
    for (uint8_t sub_id : {1, 2, 3}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        running(m, sub_id, 6);
        m.set_field(kCounter, {0x01});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 7);
        EXPECT_EQ(until(m, [&] { return m.field(kSubState) != 7; }), sub_id == 3 ? 52 : 32);
    }
}

} // namespace

namespace {

using namespace b0s;

constexpr uint16_t kCue = 0xCFD0;
constexpr Field kZFrac = Field(0x0E), kSpeedZ2 = Field(0x14), kLocal37b = Field(0x37);

void wanderer_at(Machine& m, uint8_t sub_state) {
    m.animations(0xBB, {{0x04, 0x00, 0x00}, {0x04, 0x00, 0x01}, {0x04, 0x00, 0x02}, {0x04, 0x00, 0x03}});
    m.record(0xBB, 1);
    m.set_field(kY, {0x48, 0x00, 0xD0});
    m.frame();
    m.set_field(kSubState, {sub_state});
}

// Step 2 is taken only on the ground: in the air, with a z fraction of 0 or
// a height with no bit in common with B (the bank, 0x0A) or L (the state's
// address), the loop goes on.
TEST(CastWandererInTheAir, StepTwoWaitsForTheGround) {
    Machine probe;
    const uint8_t l = uint8_t(probe.address("wander_loop"));
    uint8_t z = 0x80;
    for (uint8_t c : {0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0x81, 0xA1, 0xC1, 0xE1, 0x84, 0xA4, 0xC4})
        if (!(c & 0x0A) && !(c & l)) { z = c; break; }
    for (uint8_t height : {uint8_t(0xF8), z}) {
        SCOPED_TRACE(int(height));
        Machine m;
        wanderer_at(m, 5);
        m.set_field(kLocal37b, {0x00});
        m.set_field(kZFrac, {0x00, height});
        m.set_field(kCounter, {0x05});
        m.ram(kCue, {0x02});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 5) << "not in the air";
    }
}

// The hops' end lands the figure wherever it is; the last stand sets the
// walk-off speed alone; a cue seen in the air waits for the landing.
TEST(CastWandererInTheAir, HopsEndStandLastAndCues) {
    {
        Machine m;
        wanderer_at(m, 5);
        m.set_field(kLocal37b, {0x02});
        m.set_field(kCounter, {0x01});
        m.set_field(kZFrac, {0x40, 0xF0});
        m.set_field(kSpeedZ2, {0x00, 0xFF});
        m.frame();
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x4E), 2), (std::vector<uint8_t>{0x00, 0x00}));
        EXPECT_EQ(m.field(kLocal37b), 0x00);
    }
    {
        Machine m;
        wanderer_at(m, 10);
        m.set_field(kCounter, {0x01});
        m.set_field(kZFrac, {0x11, 0x00, 0x28, 0x22});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 11);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x4E), 4), (std::vector<uint8_t>{0x11, 0x00, 0x3C, 0x22}));
    }
    for (uint8_t height : {0xF8, 0xAA}) {
        SCOPED_TRACE(int(height));
        Machine m;
        wanderer_at(m, 3);
        m.set_field(kZFrac, {0x00, height});
        m.set_field(kSpeedZ2, {0x00, 0x00});
        m.ram(kCue, {0x01});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 3) << "in the air";
    }
}

} // namespace
