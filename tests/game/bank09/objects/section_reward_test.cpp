// Id 0x7F, the section reward: set-up with its pedestal and follower, the
// trigger from below on every 4th frame, the hold-up with text, room mark
// and item, the room change and its repeat, the pedestal's solid cells.
#include "bank09_objects.h"

#include <cstdlib>

namespace {

using namespace b09;

// Drives the id 0x7F object through its states by running func_09_49ad and comparing the work RAM
// it leaves behind. Sub_id 0 is the reward, 1 the pedestal and 2 the follower, and one entry
// routine serves all three. The reward's kState runs from 0 for the set-up through 1 waiting, 2
// homing, 3 dropping, 4 held up, 5 text and 6 script to 7 for the room change. Most tests write
// kState directly instead of playing the whole chain, so each must also supply the counter, kParam
// and radii that the earlier states would have left.
constexpr uint8_t kTileBase = 0x1D, kAttributes = 0x1C, kAnimParam = 0x21;

// Fixture with the object at y 0x48, x 0x58. Writes at kY take consecutive bytes, so the middle
// value is the fraction of x. The character's record at 0xD00B has the same order, with z two
// bytes after x.
struct Reward : Machine {
    explicit Reward(uint8_t sub_id = 0, uint8_t section = 6) {
        set_field(kId, {0x7F, sub_id});
        set_field(kY, {0x48, 0x00, 0x58});
        ram(0xCC55, {section});
        // Bit 0 stands for something already noted about the room. The reward adds bit 5, so a
        // kept bit 0 shows up later as 0x21 rather than 0x20.
        room_flag_byte(0x01);
    }
    void step() { frame("func_09_49ad"); }
};

TEST(SectionReward, SetUp) {
    Reward m(0, 6);
    // The fill covers 0xD13F to 0xD180, the follower's 0x40 bytes plus one byte on each side, so a
    // clear that starts early or runs one byte long is noticed.
    m.ram(0xD13F, std::vector<uint8_t>(0x42, 0x55));
    m.watch("func_25cb");
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    // The section in 0xCC55 counts from 1 and kParam from 0, so section 6 gives 5.
    EXPECT_EQ(m.field(kParam), 5);
    EXPECT_EQ(m.field(kZ), 0xF0);
    EXPECT_EQ(m.field(kRadiusY), 4);
    EXPECT_EQ(m.field(kRadiusX), 4);
    EXPECT_EQ(m.field(Field(kAttributes)), 0x04);
    EXPECT_EQ(m.calls_of("func_25cb").back().a, 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x7F, 0x01})) << "the pedestal";
    std::vector<uint8_t> follower = m.wram(1, 0xD140, 0x40);
    EXPECT_EQ(follower[0], 0x81);
    EXPECT_EQ(follower[1], 0x7F);
    EXPECT_EQ(follower[2], 0x02);
    EXPECT_EQ(follower[0x0B], 0x48);
    EXPECT_EQ(follower[0x0D], 0x58);
    // Bytes 0x16 and 0x17 hold the address of the reward's own record, low byte first. The
    // follower later reads its position through this pointer.
    EXPECT_EQ(follower[0x16], 0x40);
    EXPECT_EQ(follower[0x17], kPage);
    EXPECT_EQ(follower[0x30], 0x00) << "cleared first";
    EXPECT_EQ(follower[0x3F], 0x00) << "to its last byte";
    EXPECT_EQ(m.wram(1, 0xD13F, 1)[0], 0x55) << "the record below kept";
    EXPECT_EQ(m.wram(1, 0xD180, 1)[0], 0x55) << "the record above kept";
}

TEST(SectionReward, RoomDoneKeepsOnlyThePedestal) {
    Reward m;
    // Bit 5 is the mark the reward leaves when it is given. With it set the pedestal still
    // appears, but the reward deletes itself and the follower's slot keeps its 0x55 fill.
    m.room_flag_byte(0x21);
    m.ram(0xD140, std::vector<uint8_t>(0x40, 0x55));
    m.step();
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x7F, 0x01}));
    EXPECT_EQ(m.wram(1, 0xD140, 0x40), std::vector<uint8_t>(0x40, 0x55));
}

TEST(SectionReward, TriggerFromBelow) {
    // The reward sits at y 0x48, so y 0x54 is 12 below. The reach ends between 19 below (0x5B,
    // taken) and 20 below (0x5C, not taken). Four pixels aside is accepted at 12 below but not at
    // 16 below, so the two distances can't be tested independently. The last case gives both flags
    // the same value, which a comparison or exclusive OR of the two would mistake for neither
    // being set.
    struct Case {
        const char* what;
        uint8_t tick, y, x, airborne, carry;
        bool taken;
    } cases[] = {
        {"below", 0x04, 0x54, 0x58, 0, 0, true},
        {"below, an odd frame", 0x05, 0x54, 0x58, 0, 0, false},
        {"beside", 0x04, 0x48, 0x64, 0, 0, false},
        {"above", 0x04, 0x3C, 0x58, 0, 0, false},
        {"below, airborne", 0x04, 0x54, 0x58, 1, 0, false},
        {"below, carrying", 0x04, 0x54, 0x58, 0, 2, false},
        {"below but too far", 0x04, 0x5C, 0x58, 0, 0, false},
        {"below, just near enough", 0x04, 0x5B, 0x58, 0, 0, true},
        {"16 below, 4 aside", 0x04, 0x58, 0x5C, 0, 0, false},
        {"below, airborne and carrying alike", 0x04, 0x54, 0x58, 2, 2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Reward m;
        m.set_field(kState, {1});
        // The counter is also the index into the bob. From 4 it moves to 5 on a frame whose tick
        // is a multiple of 4, where the offset is -2 and z becomes 0xF0 - 2 = 0xEE. Tick 5 leaves
        // it at 4.
        m.set_field(kCounter, {0x04});
        m.ram(0xCC00, {k.tick});
        m.ram(0xD008, {0x02});
        m.ram(0xD00B, {k.y, 0x00, k.x});
        m.ram(0xCC77, {k.airborne});
        m.ram(0xCC75, {k.carry});
        m.ram(0xCC89, {0x03});             // a front attack under way
        m.ram(0xC4AB, {0x00, 0x00, 0x00, 0x00});
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.field(kCounter), k.tick & 3 ? 0x04 : 0x05);
        if (!(k.tick & 3)) { EXPECT_EQ(m.field(kZ), 0xEE) << "hover offset 5: -2"; }
        EXPECT_EQ(m.field(kState), k.taken ? 2 : 1);
        if (!k.taken) continue;
        EXPECT_EQ(m.byte(0xCCA4), 0x81);
        EXPECT_EQ(m.byte(0xCBCA), 0x81);
        EXPECT_EQ(m.byte(0xD008), 0x00);
        // Directions run clockwise from 0 for up, so 0x10 is straight down, toward the character
        // standing below.
        EXPECT_EQ(m.field(kAngle), 0x10);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x77, 0xFC}));
        EXPECT_EQ(m.byte(0xCC89), 0) << "item use ended";
        EXPECT_EQ(m.byte(0xC4AB), 0x05) << "fade kind";
        EXPECT_EQ(m.byte(0xC4AE), 0xF0) << "fade target";
    }
}

// Below means within 4 pixels of its column.
TEST(SectionReward, TriggerWithinFourPixelsAside) {
    // At 12 pixels below, both sides are tried on and just past the limit, so a one-sided or
    // off-by-one comparison fails in one of the four runs.
    for (int dx : {-5, -4, 4, 5}) {
        SCOPED_TRACE(dx);
        Reward m;
        m.set_field(kState, {1});
        m.ram(0xCC00, {0x04});
        m.ram(0xD008, {0x02});
        m.ram(0xD00B, {0x54, 0x00, uint8_t(0x58 + dx)});
        m.step();
        EXPECT_EQ(m.field(kState), std::abs(dx) <= 4 ? 2 : 1);
    }
}

TEST(SectionReward, DropEndsOnTheCharacter) {
    Reward m;
    m.set_field(kState, {3});
    m.set_field(kZ, {0xF0});
    m.set_field(kRadiusY, {4, 6});
    // The character shares the reward's y and x and has z 0xF4, 12 pixels up, against the reward's
    // 16. They touch before the reward reaches the floor, which is why z must not be 0 afterwards.
    m.ram(0xD00B, {0x48, 0x00, 0x58, 0x00, 0xF4});
    m.step();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_NE(m.field(kZ), 0) << "caught in the air";
}

TEST(SectionReward, HeldUpGivenAndLeading) {
    Reward w;
    // The three bytes are the state, the byte after it and kCounter. A count of 2 drops to 1 and
    // nothing is given yet. The second machine starts at 1 and so runs out in its first frame.
    w.set_field(kState, {4, 0, 2});
    w.step();
    EXPECT_EQ(w.field(kState), 4) << "held up one more frame";
    EXPECT_EQ(w.field(kCounter), 1);
    EXPECT_EQ(w.byte(0xCC6A), 0);

    Reward m;
    m.set_field(kState, {4, 0, 1});
    m.set_field(kParam, {5});
    m.set_field(kSpeed, {0x14});
    m.set_field(kZ, {0xF8});
    // The character is placed away from the reward, so the new position can only come from it: x
    // is copied and y is 0x50 - 14 = 0x42.
    m.ram(0xD00B, {0x50, 0x00, 0x60});
    m.watch("func_16eb");
    m.watch("func_184b");
    m.watch("func_1956");
    m.watch("func_3f_44c8");
    m.step();
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.wram(1, 0xCC6A, 2), (std::vector<uint8_t>{0x04, 0x01}));
    EXPECT_EQ(m.field(kY), 0x42);
    EXPECT_EQ(m.field(kX), 0x60);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kSpeed), 0);
    EXPECT_EQ(m.byte(0xCBA2), 0x13);
    EXPECT_EQ(m.byte(0xCBA3), 0x04) << "text group 0";
    EXPECT_EQ(m.byte(m.room_flag_address()), 0x21);
    ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_16eb")[0].a, 0x40);
    EXPECT_EQ(m.calls_of("func_16eb")[0].c, 5);
    // The order is checked as well as the calls themselves, so moving one of these steps past
    // another fails here even if the resulting RAM is the same.
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_184b", "func_1956", "func_16eb", "func_3f_44c8"}));

    m.step();
    EXPECT_EQ(m.field(kState), 5) << "while the box is open";
    // State 5 does nothing but wait for 0xCBA0 to read 0. The test clears it by hand, in place of
    // the player closing the box.
    m.ram(0xCBA0, {0x00});
    m.step();
    EXPECT_EQ(m.field(kState), 6);
    // This is the script's address, low byte first, so 0x49CC. State 6 runs it.
    EXPECT_EQ(m.wram(1, kRecord + 0x18, 2), (std::vector<uint8_t>{0xCC, 0x49}));

    m.set_field(kState, {7, 0, 1});
    m.step();
    EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{0x80, 0x00, 0x01, 0x34, 0x83}));
    EXPECT_EQ(m.field(kState), 7);
    m.ram(0xCC63, {0, 0, 0, 0, 0});
    // The request is cleared so that a repeat can be seen. The byte counter has run down to 0, and
    // from there it takes 255 frames to come round to 1 and one more to reach 0, which writes the
    // request again. The state stays 7 throughout.
    for (int i = 0; i < 255; i++) m.step();
    EXPECT_EQ(m.byte(0xCC67), 0);
    m.step();
    EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{0x80, 0x00, 0x01, 0x34, 0x83})) << "again after 256 frames";
}

TEST(SectionReward, ExitsBySection) {
    // The third and fourth bytes of each row are swapped when they reach RAM: {0x80, 0x00, 0x34,
    // 0x01} is expected at 0xCC63 as 0x80, 0x00, 0x01, 0x34, followed by 0x83.
    const uint8_t warps[8][4] = {{0x80, 0x96, 0x44, 0x01}, {0x80, 0x8D, 0x24, 0x01},
                                 {0x80, 0x60, 0x25, 0x01}, {0x80, 0x1D, 0x13, 0x01},
                                 {0x80, 0x8A, 0x25, 0x01}, {0x80, 0x00, 0x34, 0x01},
                                 {0x80, 0xD0, 0x34, 0x01}, {0x81, 0x00, 0x33, 0x01}};
    for (uint8_t p = 0; p < 8; p++) {
        SCOPED_TRACE(int(p));
        Reward m;
        m.set_field(kState, {7, 0, 1});
        m.set_field(kParam, {p});
        // A nonzero start value is needed to show that the room change clears this byte.
        m.ram(0xCC51, {0x05});
        m.step();
        EXPECT_EQ(m.wram(1, 0xCC63, 5),
                  (std::vector<uint8_t>{warps[p][0], warps[p][1], warps[p][3], warps[p][2], 0x83}));
        EXPECT_EQ(m.byte(0xCC51), 0);
    }
}

TEST(SectionReward, PedestalCells) {
    // Section 6 marks its two cells 0x05 and 0x0A. Section 3 stands for the other case, 0x00 and
    // 0x0F.
    for (uint8_t section : {uint8_t(6), uint8_t(3)}) {
        SCOPED_TRACE(int(section));
        Reward m(1, section);
        // y 0x2C lies in row 2, and x 0x50 is the border between columns 4 and 5. The pedestal
        // therefore covers cells 0x24 and 0x25, checked at 0xCE24.
        m.set_field(kY, {0x2C, 0x00, 0x50});
        m.set_field(kParam, {3});
        m.set_field(kCounter, {3});
        m.watch("func_25cb");
        m.step();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.calls_of("func_25cb").size(), 1u) << "its animation";
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 0x0A);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        if (section == 6) {
            EXPECT_EQ(m.wram(1, 0xCE24, 2), (std::vector<uint8_t>{0x05, 0x0A}));
        } else {
            EXPECT_EQ(m.wram(1, 0xCE24, 2), (std::vector<uint8_t>{0x00, 0x0F}));
        }
        // Once set up only solid: with B and L even, AND B or AND L would read 0.
        m.set_field(kRadiusY, {0, 0});
        m.regs(0x5A, 0x5A, 0x5C, kPage, 0x41, 0x5D, 0x5E);
        ASSERT_TRUE(m.call(m.address("func_09_49ad")).ok);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kRadiusY), 0) << "not set up again";
    }
}

TEST(SectionReward, FollowerBlinksAndDefeatStopsAll) {
    Reward m(2);
    m.set_field(kState, {1});
    // The parent is put at 0xD540, a record other than the usual one, so the follower must go
    // through its pointer to find y, x and z at 0xD54B.
    m.set_field(Field(0x16), {0x40, 0xD5});
    m.ram(0xD54B, {0x30, 0x00, 0x40, 0x00, 0xF2});
    // The animation has 0x10 ticks left and a mark of 1 waiting. One frame uses up the mark and
    // flips bit 7 of the draw flags, so 0x82 becomes 0x02.
    m.set_field(Field(0x20), {0x10, 0x01});
    m.set_field(kDrawFlags, {0x82});
    m.regs(0x5A, 0x5A, 0x5C, kPage, 0x41, 0x5D, 0x5E); // B even: AND B would read state 1 as 0
    ASSERT_TRUE(m.call(m.address("func_09_49ad")).ok);
    EXPECT_EQ(m.field(kY), 0x30);
    EXPECT_EQ(m.field(kX), 0x40);
    EXPECT_EQ(m.field(kZ), 0xF2);
    EXPECT_EQ(m.field(Field(kAnimParam)), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0x02);
    m.ram(0xCC34, {0x01});
    // The parent's y changes while 0xCC34 is set. A follower that still ran would copy 0x20, so
    // the old 0x30 shows that it stopped.
    m.ram(0xD54B, {0x20});
    m.regs(0x5A, 0x5A, 0x5C, kPage, 0x41, 0x5D, 0x5E); // B even: AND B would read 0
    ASSERT_TRUE(m.call(m.address("func_09_49ad")).ok);
    EXPECT_EQ(m.field(kY), 0x30) << "nothing while defeated";
}

} // namespace

namespace {

using namespace b09;

// Each section's look and text, and the bob over one cycle.
TEST(SectionReward, LooksTextsAndBob) {
    // Each row holds the tile offset, the attributes and the animation number, indexed by section
    // - 1.
    const uint8_t look[8][3] = {{0x14, 0x00, 2}, {0x10, 0x01, 2}, {0x06, 0x05, 1}, {0x0A, 0x04, 2},
                                {0x16, 0x05, 2}, {0x0C, 0x04, 1}, {0x02, 0x02, 1}, {0x00, 0x03, 2}};
    const uint8_t texts[8] = {0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15};
    // Section 8 has tile offset 0, so its result is the common base. The other sections are
    // checked relative to it, which keeps the absolute tile number out of the test.
    Reward base(0, 8);
    base.step();
    uint8_t tile_base = base.field(Field(kTileBase));
    for (uint8_t p = 0; p < 8; p++) {
        SCOPED_TRACE(int(p));
        Reward m(0, uint8_t(p + 1));
        m.set_field(Field(kTileBase), {0x37}); // stale: the set-up replaces it
        m.watch("func_25cb");
        m.step();
        EXPECT_EQ(m.field(Field(kTileBase)), uint8_t(tile_base + look[p][0]));
        EXPECT_EQ(m.field(Field(kAttributes)), look[p][1]);
        EXPECT_EQ(m.calls_of("func_25cb").back().a, look[p][2]);
        // This machine's section byte stays 6 while kParam takes every value, so the text and the
        // bit passed in C must come from kParam.
        Reward t;
        t.set_field(kState, {4, 0, 1});
        t.set_field(kParam, {p});
        t.watch("func_16eb");
        t.step();
        EXPECT_EQ(t.byte(0xCBA2), texts[p]);
        ASSERT_EQ(t.calls_of("func_16eb").size(), 1u);
        EXPECT_EQ(t.calls_of("func_16eb")[0].c, p) << "the section's bit";
    }
    const int8_t bob[16] = {0, 0, -1, -1, -1, -2, -2, -2, -2, -2, -2, -1, -1, -1, -1, 0};
    Reward m;
    // Starting at 0xFF makes the first frame wrap the counter to 0, so frame i reads entry i. The
    // tick stays at 0, a multiple of 4, and 32 frames cover two cycles to show that the index
    // wraps at 16.
    m.set_field(kState, {1, 0, 0xFF});
    m.ram(0xCC00, {0x00});
    for (int i = 0; i < 32; i++) {
        m.step();
        EXPECT_EQ(m.field(kZ), uint8_t(0xF0 + bob[i % 16])) << i;
    }
}

// Homing re-aims every frame; the drop lands when nobody is in the way.
TEST(SectionReward, HomingAndLanding) {
    Reward m;
    m.set_field(kState, {2});
    m.set_field(kSpeed, {0x14});
    m.set_field(kRadiusY, {4, 4});
    m.ram(0xD00B, {0x48, 0x00, 0x70});
    m.step();
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kY), 0x48);
    // One frame may move it by less than a pixel, so x is compared together with its fraction.
    EXPECT_GT(m.field(kX) << 8 | m.field(kXFraction), 0x5800) << "moved toward the character";
    // Two pixels apart is close enough to end the homing. The horizontal radius grows from 4 to 6
    // for the drop, which begins only on the next frame.
    m.ram(0xD00B, {0x48, 0x00, 0x5A});
    m.set_field(kCounter, {0x07});
    m.step();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kRadiusX), 6);
    EXPECT_EQ(m.field(kCounter), 0x07) << "no drop this frame";

    Reward d;
    d.set_field(kState, {3});
    d.set_field(kZ, {0xFC});
    d.set_field(kRadiusY, {4, 6});
    d.step();
    EXPECT_EQ(d.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x08, 0x00})) << "gravity 8";
    int frames = 1;
    // The limit of 100 frames ends the loop if the reward never lands, and the state check below
    // then reports it.
    while (d.field(kState) == 3 && frames < 100) {
        d.step();
        frames++;
    }
    EXPECT_EQ(d.field(kState), 4);
    EXPECT_EQ(d.field(kZ), 0);
    EXPECT_EQ(d.field(kCounter), 0x1E);
    EXPECT_GT(frames, 2);
}

} // namespace

namespace {

using namespace b09;

// The leading script waits on its counter; at its end the reward is held up again.
TEST(SectionReward, ScriptEndHoldsItUpAgain) {
    Reward m;
    m.put_rom(0x0B, 0x7FF0, {0x00});
    m.set_field(kState, {6, 0, 3});
    // The pointer 0x7FF0, low byte first, leads to the single 0x00 placed in bank 0x0B, which ends
    // the script.
    m.set_field(Field(0x18), {0xF0, 0x7F});
    m.step();
    EXPECT_EQ(m.field(kState), 6) << "waiting";
    EXPECT_EQ(m.field(kCounter), 2);
    m.set_field(kCounter, {0});
    m.step();
    EXPECT_EQ(m.field(kState), 7);
    // These 30 frames are the wait that state 7 counts down before it writes the room change.
    EXPECT_EQ(m.field(kCounter), 0x1E);
}

// The follower's own set-up, then a blink on each mark of its animation.
TEST(SectionReward, FollowerSetUpAndBlinkMarks) {
    Reward m(2);
    // Each entry is a duration, a frame and a mark. Both entries last one frame and only the
    // second is marked, so a mark comes up every other frame.
    const std::vector<uint8_t> marked = {1, 0x00, 0x00, 1, 0x00, 0x01};
    m.animations(0x7F, {marked, marked, marked, marked});
    m.set_field(Field(0x16), {0x40, 0xD5});
    m.watch("func_25cb");
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.calls_of("func_25cb").size(), 1u);
    // The set-up leaves 0x82 on the unmarked entry. The marks come on the first, third and fifth
    // steps and flip bit 7 each time, while the steps between keep it.
    const uint8_t flags[] = {0x02, 0x02, 0x82, 0x82, 0x02};
    for (uint8_t f : flags) {
        m.step();
        EXPECT_EQ(m.field(kDrawFlags), f);
        EXPECT_EQ(m.field(Field(kAnimParam)), 0);
    }
}

} // namespace
