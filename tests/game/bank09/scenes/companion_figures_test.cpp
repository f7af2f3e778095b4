// Id 0x73: the figures of the companion's scene.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kLocal31 = 0x31, kLocal37 = 0x37, kLocal39 = 0x39, kLocal3a = 0x3A, kLocal3b = 0x3B;
constexpr uint16_t kScript = 0x7F00;

uint16_t pointer(const Machine& m) { return uint16_t(m.field(Field(0x18)) | m.field(Field(0x19)) << 8); }

// One frame as the $40 runner enters a bank-0x09 handler: B = the bank, A
// and HL = the handler's address.
void run(Machine& m) {
    uint16_t at = m.address("func_09_705f");
    m.regs(uint8_t(at), 0x09, 0x5C, kPage, 0x41, uint8_t(at >> 8), uint8_t(at));
    gbx::Result r = m.call(at);
    EXPECT_TRUE(r.ok) << r.failure;
}

void figure(Machine& m, uint8_t companion, uint8_t sub, uint8_t state) {
    m.ram(0xC610, {companion});
    m.ram(0xD101, {companion});
    m.ram(0xCD00, {0x01});
    m.set_field(kEnabled, {0x81, 0x73, sub, 0x00, state});
    m.set_field(kY, {0x40, 0x00, 0x40});
    m.set_field(Field(0x20), {0x50});
    m.put_script(kScript, {0xFC, 0xFC, 0x00});
    m.set_field(Field(0x18), {uint8_t(kScript), uint8_t(kScript >> 8)});
}

// Set-up: the group exists only with its companion riding along and its
// event byte still open; the script by companion and sub_id.
TEST(CompanionFigures, SetUp) {
    struct Case {
        const char* what;
        uint8_t companion, rider, c644, c645, sub;
        uint16_t script; // 0: deleted
        uint8_t y, x;
    } cases[] = {
        {"0x0C, figure 0", 0x0C, 0x0C, 0x77, 0x00, 0, 0x6CE3, 0x40, 0x40},
        {"0x0C, figure 1", 0x0C, 0x0C, 0x00, 0x00, 1, 0x6D56, 0x40, 0x40},
        {"0x0C, figure 2", 0x0C, 0x0C, 0x00, 0x00, 2, 0x6D7C, 0x40, 0x40},
        {"0x0B, rider 0x0C", 0x0B, 0x0C, 0x00, 0x00, 0, 0, 0, 0},
        {"0x0B, rider 0x0D", 0x0B, 0x0D, 0x00, 0x00, 0, 0, 0, 0},
        {"0x0C, not riding", 0x0C, 0x0D, 0x00, 0x00, 0, 0, 0, 0},
        {"0x0C, sent away", 0x0C, 0x0C, 0x08, 0x00, 1, 0, 0, 0},
        {"0x0C, done", 0x0C, 0x0C, 0x80, 0x00, 1, 0, 0, 0},
        {"0x0D, figure 0", 0x0D, 0x0D, 0x00, 0x00, 0, 0x6E00, 0x40, 0x40},
        {"0x0D, figure 0 again", 0x0D, 0x0D, 0x00, 0x02, 0, 0x6E00, 0x28, 0xA8},
        {"0x0D, figure 5 again", 0x0D, 0x0D, 0x00, 0x01, 5, 0x6F3D, 0x40, 0x40},
        {"0x0D, figure 0, bit 0", 0x0D, 0x0D, 0x00, 0x01, 0, 0x6E00, 0x28, 0xA8},
        {"0x0D, figure 1", 0x0D, 0x0D, 0x00, 0x00, 1, 0x6EAD, 0x40, 0x40},
        {"0x0D, figure 2", 0x0D, 0x0D, 0x00, 0x00, 2, 0x6EF6, 0x40, 0x40},
        {"0x0D, figure 3", 0x0D, 0x0D, 0x00, 0x00, 3, 0x6F23, 0x40, 0x40},
        {"0x0D, figure 4", 0x0D, 0x0D, 0x00, 0x00, 4, 0x6F37, 0x40, 0x40},
        {"0x0D, not riding", 0x0D, 0x0C, 0x00, 0x00, 0, 0, 0, 0},
        {"0x0D, bit 2", 0x0D, 0x0D, 0x00, 0x04, 0, 0, 0, 0},
        {"0x0D, bit 5", 0x0D, 0x0D, 0x00, 0x20, 3, 0, 0, 0},
        {"0x0D, bit 7", 0x0D, 0x0D, 0x00, 0x80, 4, 0, 0, 0},
        {"companion 0x0B", 0x0B, 0x0B, 0x00, 0x00, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        figure(m, k.companion, k.sub, 0);
        m.set_field(kEnabled, {0x01});
        m.ram(0xD101, {k.rider});
        m.ram(0xC644, {k.c644, k.c645});
        m.watch("func_15e9");
        m.frame("func_09_705f");
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        if (!k.script) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        EXPECT_EQ(pointer(m), k.script);
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x26), 2), (std::vector<uint8_t>{6, 6}));
        EXPECT_EQ(m.field(kSpeed), 0x32);
        EXPECT_EQ(m.field(kY), k.y);
        EXPECT_EQ(m.field(kX), k.x);
        EXPECT_EQ(m.field(Field(0x1A)) & 0xC0, k.x < 0xA0 ? 0xC0 : 0x40); // drawn, hidden off the screen
    }
    for (uint8_t y : {0x40, 0xC0}) { // off the screen it starts hidden
        Machine m;
        figure(m, 0x0C, 1, 0);
        m.set_field(kY, {y});
        m.frame("func_09_705f");
        EXPECT_EQ(m.field(Field(0x1A)) & 0xC0, y == 0x40 ? 0xC0 : 0x40);
    }
    for (uint8_t state : {0, 1, 2}) { // no companion: gone in any state
        Machine m;
        figure(m, 0x00, 1, state);
        m.watch("func_15e9");
        m.frame("func_09_705f");
        EXPECT_TRUE(m.deleted());
        EXPECT_TRUE(m.calls_of("func_15e9").empty());
    }
}

// The set-up of companion 0x0D's figures writes nothing but the record:
// with the figure's first frame read from 14:4F00 (so that the animation
// start leaves HL on a mapper register), the cartridge RAM keeps its bank.
TEST(CompanionFigures, SetUpLeavesTheMapper) {
    for (uint8_t c645 : {0x00, 0x01}) {
        SCOPED_TRACE(int(c645));
        Machine m;
        m.put_rom(0x3F, 0x6424 + 3 * 0x73, {0x00, 0x15, 0x70});   // animation 0
        m.put_rom(0x14, 0x5325 + 2 * 0x73, {0x00, 0x7E});         // its animations
        m.put_rom(0x14, 0x7E00, {0x10, 0x7E});
        m.put_rom(0x14, 0x7E10, {0x20, 0x00, 0x00, 0xFF, 0xFC}); // one entry, frame 0
        m.put_rom(0x14, 0x54F5 + 2 * 0x73, {0x00, 0x4F});         // its frames
        m.put_rom(0x14, 0x4F00, {0x00, 0x40});
        figure(m, 0x0D, 1, 0);
        m.set_field(kEnabled, {0x01});
        m.ram(0xC645, {c645});
        m.write(0x0000, {0x0A});
        m.write(0x4000, {0x00});
        m.write(0xA000, {0x5A});
        m.frame("func_09_705f");
        EXPECT_EQ(pointer(m), 0x6EAD);
        EXPECT_EQ(m.read(0xA000), 0x5A);
    }
}

// Sub_id 0 tells its script what the player can pay and charges what the
// script asked for, clamped at 0; the other figures do no money step.
TEST(CompanionFigures, MoneyStep) {
    struct Case {
        uint8_t sub;
        uint16_t money;
        uint8_t charge;
        uint8_t can_30, can_50;
        uint16_t money_after;
    } cases[] = {
        {0, 0x0029, 0, 0, 0, 0x0029}, {0, 0x0030, 0, 1, 0, 0x0030}, {0, 0x0050, 0, 1, 1, 0x0050},
        {0, 0x0120, 0x0B, 1, 1, 0x0070}, {0, 0x0020, 0x07, 0, 0, 0x0000}, {1, 0x0120, 0x07, 0, 0, 0x0120},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub) * 0x10000 + k.money);
        Machine m;
        figure(m, 0x0C, k.sub, 1);
        m.ram(0xC6A5, {uint8_t(k.money), uint8_t(k.money >> 8)});
        m.set_field(kLocal38, {0x55, 0x55, k.charge});
        m.frame("func_09_705f");
        EXPECT_EQ(m.wram(1, 0xC6A5, 2), (std::vector<uint8_t>{uint8_t(k.money_after), uint8_t(k.money_after >> 8)}));
        EXPECT_EQ(m.field(kSubId), k.sub);
        if (k.sub) {
            EXPECT_EQ(m.field(Field(kLocal3a)), k.charge);
            continue;
        }
        EXPECT_EQ(m.field(kLocal38), k.can_30);
        EXPECT_EQ(m.field(Field(kLocal39)), k.can_50);
        EXPECT_EQ(m.field(Field(kLocal3a)), 0x00);
    }
}

// Companion 0x0C: the figure faces the player while touched and runs its
// script; bit 3 of the group's byte sends it away on its leave script.
TEST(CompanionFigures, GroupSentAway) {
    for (uint8_t sub : {0, 1, 2}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        figure(m, 0x0C, sub, 1);
        m.ram(0xC6A5, {0x50, 0x00}); // sub_id 0's money step: local_38 and local_39 become 1
        m.ram(0xC644, {0x07});
        m.watch("func_25cb");
        m.frame("func_09_705f"); // untouched: no facing
        EXPECT_TRUE(m.calls_of("func_25cb").empty());
        EXPECT_EQ(m.field(Field(0x20)), 0x4F);
        EXPECT_EQ(pointer(m), kScript + 1);
        m.set_field(Field(kLocal37), {0x09});
        for (uint8_t fade : {0x01, 0x04}) { // a fade holds gravity and script
            m.ram(0xC4AA, {0x00, fade, 0x00});
            run(m);
            EXPECT_EQ(m.field(Field(kLocal37)), 0x09);
            EXPECT_EQ(pointer(m), kScript + 1);
        }
        m.ram(0xC4AB, {0x00});
        m.set_field(Field(0x18), {uint8_t(kScript), uint8_t(kScript >> 8)});
        m.set_field(kCounter, {0x00, 0x00});
        m.set_field(Field(kLocal31), {0x01});
        m.ram(0xD00B, {0x40, 0x00, 0x70});
        m.frame("func_09_705f");
        ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, 0x01);
        EXPECT_EQ(m.field(Field(0x09)), 0x08);
        EXPECT_EQ(m.field(Field(0x08)), 0x01);
        EXPECT_EQ(pointer(m), kScript + 1); // past the first wait
        m.ram(0xC644, {0x0F});
        m.frame("func_09_705f");
        const uint16_t leave[] = {0x6DA3, 0x6DB5, 0x6DDB};
        EXPECT_EQ(m.field(kState), 0x02);
        EXPECT_EQ(m.byte(0xCCA4), 0x01);
        EXPECT_EQ(pointer(m), leave[sub]);
        m.put_script(leave[sub], {0xF0, 0x00});
        m.set_field(Field(0x20), {0x50});
        m.set_field(Field(0x1A), {0x00});
        m.set_field(Field(0x14), {0x00, 0xFD});
        m.frame("func_09_705f");
        EXPECT_FALSE(m.deleted());
        EXPECT_EQ(m.field(Field(0x20)), 0x4F);
        EXPECT_EQ(m.field(Field(0x1A)) & 0xC0, 0xC0);
        EXPECT_EQ(m.field(Field(kLocal37)), 0x01);
        m.ram(0xC4AB, {0x01}); // a fade does not hold the leaving
        m.frame("func_09_705f");
        EXPECT_TRUE(m.deleted());
    }
}

// Companion 0x0D: whether creatures are left, shown only on the screen,
// gone at its script's end; a palette fade holds it.
TEST(CompanionFigures, Companion0d) {
    Machine m;
    figure(m, 0x0D, 3, 1);
    for (uint8_t enemies : {0x00, 0x03, 0x01}) {
        m.ram(0xCC30, {enemies});
        m.set_field(Field(0x20), {0x50});
        m.set_field(Field(0x1A), {0x00});
        m.frame("func_09_705f");
        EXPECT_EQ(m.field(Field(kLocal3b)), enemies ? 1 : 0);
        EXPECT_EQ(m.field(Field(0x1A)) & 0xC0, 0xC0);
        EXPECT_EQ(m.field(Field(0x20)), 0x4F);
    }
    EXPECT_NE(pointer(m), kScript); // the script runs
    m.set_field(kY, {0xC0});
    m.frame("func_09_705f");
    EXPECT_EQ(m.field(Field(0x1A)) >> 7, 0);
    for (uint8_t fade : {0x01, 0x04}) {
        m.ram(0xC4AB, {fade});
        m.set_field(Field(kLocal3b), {0x09});
        run(m);
        EXPECT_EQ(m.field(Field(kLocal3b)), 0x09);
    }
    m.ram(0xC4AB, {0x00});
    m.put_script(0x7F10, {0x00});
    m.set_field(Field(0x18), {0x10, 0x7F});
    m.set_field(kCounter, {0x00, 0x00});
    m.frame("func_09_705f");
    EXPECT_TRUE(m.deleted());
}

// A scroll or room change holds an already set-up sub_id 0 only: the item
// delay is kept up and nothing else runs.
TEST(CompanionFigures, TransitionHold) {
    struct Case {
        uint8_t sub, state, transition;
        bool held;
    } cases[] = {{0, 1, 0x02, true}, {0, 2, 0x08, true}, {0, 1, 0x01, false}, {1, 1, 0x04, false},
                 {2, 1, 0x04, false}, {4, 1, 0x02, false}, {0, 0, 0x04, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub) * 256 + k.state * 16 + k.transition);
        Machine m;
        figure(m, 0x0C, k.sub, k.state);
        m.ram(0xC610, {0x00}); // would delete it when not held
        m.ram(0xCD00, {k.transition});
        run(m);
        EXPECT_EQ(m.byte(0xCC85), k.held ? 0x3C : 0x00);
        EXPECT_EQ(m.deleted(), !k.held);
    }
}

// The gravity step marks the figure in the air for its scripts.
TEST(CompanionFigures, InTheAir) {
  for (uint8_t companion : {0x0C, 0x0D}) {
    SCOPED_TRACE(int(companion));
    Machine m;
    figure(m, companion, 1, 1);
    m.set_field(Field(0x14), {0x00, 0xFD});
    m.frame("func_09_705f");
    EXPECT_EQ(m.field(Field(kLocal37)), 1);
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0x40, 0xFD})); // gravity 0x40
    int frames = 1;
    while (m.field(Field(kLocal37)) && frames < 40) {
        m.frame("func_09_705f");
        frames++;
    }
    EXPECT_EQ(m.field(Field(kLocal37)), 0);
    EXPECT_EQ(frames, 25);
  }
}

} // namespace
