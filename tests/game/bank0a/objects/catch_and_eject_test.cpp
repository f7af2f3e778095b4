// The catch-and-eject object of id 0x9C: waiting and the partner's claim,
// the catch at the wobble's end or the return to rest, the sinking by the
// animation's cues and the ejection, and the pressing of the partner.
#include "bank0a_objects.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kPairState = 0xCCC3, kMountState = 0xCC88, kAreaVariant = 0xCC4E, kFreezeFlags = 0xCCA4,
                   kStateRequest = 0xCC6A;

// Animation 2 sinks by the cues given, 2 frames each, then ejects.
class Catcher : public Machine {
public:
    explicit Catcher(const V& cues = {0x01, 0x02, 0x03, 0x04}) {
        V sinking;
        for (uint8_t cue : cues) sinking.insert(sinking.end(), {0x02, 0x00, cue});
        sinking.insert(sinking.end(), {0x02, 0x00, 0xFF, 0x02, 0x00, 0x00, 0x02, 0x00, 0xFF, 0x10, 0x00, 0x00});
        animations(0x9C, {{0x10, 0x00, 0x00}, {0x02, 0x00, 0x00, 0x02, 0x00, 0xFF, 0x10, 0x00, 0x00}, sinking});
        // The frame list one byte lower, so that the tick loading a cue's entry
        // leaves L = 0.
        put_rom(0x14, uint16_t(0x54F5 + 2 * 0x9C), {0xFF, 0x7E});
        watch("func_25cb");
        record(0x9C, 0);
        set_field(kY, {0x50});
        set_field(kX, {0x60});
        ram(0xD024, {0x80});  // free to act
        ram(0xD026, {0x04, 0x04});
        away();
    }
    void on() {
        ram(0xD00B, {0x50});
        ram(0xD00D, {0x60});
    }
    void away() { ram(0xD00B, {0x10}); }
    uint8_t f(uint8_t offset) const { return byte(uint16_t(kPage << 8 | (0x40 + offset))); }
    uint8_t started() const { return calls_of("func_25cb").empty() ? 0xEE : calls_of("func_25cb").back().a; }
};

TEST(CatchAndEject, SetUpAndWaiting) {
    for (uint8_t variant : {0x01, 0x02, 0x04}) {
        Catcher m;
        m.ram(kAreaVariant, {variant});
        m.frame();
        EXPECT_TRUE(m.record_free()) << int(variant);
    }
    Catcher m;
    put_marked_row(m, 0x9C);
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields) << "the graphics set-up";
    EXPECT_EQ(m.field(kRadiusY), 6);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    m.on();
    for (uint8_t mounted : {0x01, 0x02}) {
        m.ram(kMountState, {mounted});
        m.frame();
        EXPECT_EQ(m.field(kState), 1) << int(mounted);
    }
    m.ram(kMountState, {0x00});
    m.ram(kControlledPage, {0xD1});
    m.ram(0xCC47, {0x00, 0xD1, 0x00}); // the bytes beside the page, even
    m.ram(0xD100, {0x01});
    m.ram(0xD10B, {0x50, 0x00, 0x60, 0x00, 0x00});
    m.ram(0xD124, {0x80, 0x00, 0x04, 0x04}); // the record at 0xD100 on it too
    m.frame();
    EXPECT_EQ(m.field(kState), 1) << "only the character at 0xD000";
    m.ram(0xCC47, {0x00, 0x00, 0x00});
    m.ram(kControlledPage, {0xD0});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(kPairState), 2);
    EXPECT_EQ(m.started(), 1);
    // A claim by the partner comes first, of any value, already on the
    // set-up frame.
    for (uint8_t claim : {0x01, 0x02}) for (bool setup : {false, true}) {
        SCOPED_TRACE(testing::Message() << int(claim) << " " << setup);
        Catcher c;
        if (!setup) c.frame();
        c.on();
        c.ram(kPairState, {claim});
        c.frame();
        EXPECT_EQ(c.field(kState), 5);
        EXPECT_EQ(c.byte(kPairState), claim);
        EXPECT_EQ(c.started(), 1);
        EXPECT_EQ(c.field(kDrawFlags), 0x83);
    }
}

// At the wobble's end the character is caught only while it is the one
// at 0xD000, free to act and still on the object.
TEST(CatchAndEject, CatchOrRest) {
    for (int why = 0; why < 4; why++) {
        SCOPED_TRACE(testing::Message() << "case " << why);
        Catcher m;
        m.frame();
        m.on();
        m.frame();
        ASSERT_EQ(m.field(kState), 2);
        if (why == 1) {
            m.ram(kControlledPage, {0xD1});
            m.ram(0xD100, {0x01});
            m.ram(0xD10B, {0x50, 0x00, 0x60, 0x00, 0x00});
            m.ram(0xD124, {0x80, 0x00, 0x04, 0x04});
        }
        if (why == 2) m.ram(0xD024, {0x00});
        if (why == 3) m.away();
        m.frame();
        EXPECT_EQ(m.field(kState), 2);
        if (!why) {
            // On the object but not quite at its x or height.
            m.ram(0xD00C, {0x11, 0x5E, 0x22, 0xFE, 0x33});
            m.ram(0xD01B, {0x25, 0x00});
            for (const char* service : {"func_2b57", "func_2b8a"}) m.watch(service);
        }
        m.set_field(kDrawFlags, {0x81});
        m.frame();
        if (why) {
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.byte(kPairState), 0);
            EXPECT_EQ(m.started(), 0);
            EXPECT_EQ(m.field(kDrawFlags), 0x83);
            EXPECT_EQ(m.field(kEnabled), 0x01) << "only bit 7 cleared";
            continue;
        }
        EXPECT_EQ(m.wram(1, 0xD00C, 5), (V{0x11, 0x60, 0x22, 0x00, 0x33})) << "x and height set, their neighbours kept";
        EXPECT_EQ(m.calls_of("func_2b57").size(), 1u) << "item uses ended";
        EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u) << "let go of what it carries";
        EXPECT_EQ(m.byte(0xD01C), 0x25) << "its own attributes again";
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x66), 2), (V{0x06, 0x06})) << "the radii kept";
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_EQ(m.byte(kFreezeFlags), 0x83);
        EXPECT_EQ(m.byte(kMountState), 0x83);
        EXPECT_EQ(m.byte(kStateRequest), 8);
        EXPECT_EQ(m.field(kEnabled) & 0x80, 0x80);
        EXPECT_EQ(m.byte(0xD00B), 0x49);
        EXPECT_EQ(m.byte(0xD00D), 0x60);
        EXPECT_EQ(m.byte(0xD00F), 0x00);
        EXPECT_EQ(m.field(kDrawFlags) & 0x0F, 3);
        EXPECT_EQ(m.sounds(), V{0x52});
        EXPECT_EQ(m.started(), 2);
        // The cues 1-4: y - 8, -7, -6, -1; then 0xFF ejects it 16 above.
        const uint8_t ys[4] = {0x48, 0x49, 0x4A, 0x4F}, prios[4] = {3, 1, 1, 1};
        for (int cue = 0; cue < 4; cue++) {
            if (cue) m.frame();
            m.frame();
            EXPECT_EQ(m.byte(0xD00B), ys[cue]) << cue;
            EXPECT_EQ(m.field(kDrawFlags), 0x80 | prios[cue]) << cue;
            EXPECT_EQ(m.field(kAnimParam), 0);
            EXPECT_EQ(m.byte(0xCC6B), 0x10);
        }
        m.frame();
        m.frame();
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.byte(0xD00B), 0x40);
        EXPECT_EQ(m.byte(kFreezeFlags), 0);
        EXPECT_EQ(m.byte(kStateRequest), 6);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.byte(kPairState), 2);
        int frames = 0;
        while (m.field(kState) == 4 && frames < 10) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(frames, 3); // at the animation's next 0xFF
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(kPairState), 0);
        EXPECT_EQ(m.field(kEnabled) & 0x80, 0);
        EXPECT_EQ(m.started(), 0);
    }
}

// The cues 5 and 6, which the game's own sinking does not give, place the
// character 16 above and level, both at priority 1, and release nothing.
TEST(CatchAndEject, HoldAtCuesFiveAndSix) {
    Catcher m({0x05, 0x06});
    m.frame();
    m.on();
    m.frames(3);
    ASSERT_EQ(m.field(kState), 3);
    m.frame();
    EXPECT_EQ(m.byte(0xD00B), 0x40);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    m.frames(2);
    EXPECT_EQ(m.byte(0xD00B), 0x50);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x83) << "still held";
}

// Claimed: the depth 1-4 in object_pair_state, priority 2 from depth 2,
// then the partner let go.
TEST(CatchAndEject, PressingThePartner) {
    Catcher m;
    m.frame();
    m.ram(kPairState, {0x01});
    m.frame();
    m.frames(2);
    EXPECT_EQ(m.field(kState), 6);
    EXPECT_EQ(m.sounds(), V{0x52});
    V depth, flags;
    m.ram(0xD00B, {0x33});
    for (int i = 0; i < 10; i++) {
        m.frame();
        depth.push_back(m.byte(kPairState));
        flags.push_back(m.field(kDrawFlags));
        EXPECT_EQ(m.byte(0xD00B), 0x33) << "the character is not placed";
    }
    EXPECT_EQ(depth, (V{1, 2, 2, 3, 3, 4, 4, 0, 0, 0}));
    EXPECT_EQ(flags, (V{0x83, 0x82, 0x82, 0x82, 0x82, 0x82, 0x82, 0x83, 0x83, 0x83}));
    EXPECT_EQ(m.field(kState), 7);
    m.frames(4);
    EXPECT_EQ(m.field(kState), 1);
}

} // namespace
