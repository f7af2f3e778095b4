// The hand-over of item 0x41 (id 0x94): the wait for the knock-back, the
// leap toward y 0x38, x 0x50, the second character steered onto it, and
// the hand-over, whose first instructions run in the interpreter.
#include "bank0a_objects.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kCutscene = 0xCC02, kFreezeFlags = 0xCCA4, kEventFlags = 0xC641, kStateRequest = 0xCC6A,
                   kTextEntry = 0xCBA2, kTextGroup = 0xCBA3;
constexpr uint8_t kAngle = 0x09, kSpeed = 0x10, kSpeedZ = 0x14, kAttributesBase = 0x1B, kTileBase = 0x1D;

class Handover : public Machine {
public:
    Handover() {
        animations(0x94, {{0x10, 0x00, 0x00}, {0x10, 0x00, 0x00}, {0x10, 0x00, 0x00}, {0x10, 0x00, 0x00}});
        record(0x94, 0);
        rider(0x38, 0x20);
        ram(0xD01A, {0xC2});
        watch("func_1fdb");
    }
    void rider(uint8_t y, uint8_t x) {
        ram(0xD00B, {y});
        ram(0xD00D, {x});
    }
    uint8_t f(uint8_t offset) const { return byte(uint16_t(kPage << 8 | (0x40 + offset))); }
    void set_f(uint8_t offset, const V& bytes) { ram(uint16_t(kPage << 8 | (0x40 + offset)), bytes); }
};

// The leap starts only once the knock-back is over, at the controlled
// character, in one of eight directions toward y 0x38, x 0x50.
TEST(Item41Handover, WaitsThenLeaps) {
    struct Start {
        uint8_t y, x, angle;
    };
    // y 0x48, x 0x55 lies just left of the boundary between 0x1C and 0x00 that
    // a target one pixel further right would cross.
    for (const Start& s : {Start{0x38, 0x20, 0x08}, Start{0x78, 0x50, 0x00}, Start{0x68, 0x20, 0x04},
                           Start{0x08, 0x58, 0x10}, Start{0x48, 0x55, 0x1C}}) {
        SCOPED_TRACE(testing::Message() << "from y " << int(s.y) << " x " << int(s.x));
        Handover m;
        m.rider(s.y, s.x);
        put_marked_row(m, 0x94);
        // 0x10 has no bit in common with the bank in B or the low byte in L.
        for (uint8_t knockback : {0x03, 0x10, 0x01}) {
            m.ram(0xD02D, {knockback});
            m.ram(kCutscene, {0x00});
            m.frame();
            EXPECT_EQ(m.byte(kCutscene), 1);
            EXPECT_EQ(m.field(kState), 0);
            EXPECT_EQ(m.field(kY), 0);
        }
        m.ram(0xD02D, {0x00});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), s.y);
        EXPECT_EQ(m.field(kX), s.x);
        EXPECT_EQ(m.f(kAngle), s.angle);
        EXPECT_EQ(m.f(kSpeedZ), 0x00);
        EXPECT_EQ(m.f(kSpeedZ + 1), 0xFF);
        EXPECT_EQ(m.f(kSpeed), 0x28);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.f(kAttributesBase), 0x05);
        EXPECT_EQ(m.f(kAttributesBase + 1), 0x05);
        EXPECT_EQ(m.f(kTileBase), 0x15);
        EXPECT_EQ(m.sounds(), V{0x57});
    }
}

// From the ground: 16 frames in the air with a step each, 4.5 pixels up
// at the top, the landing in the 17th without a step.
TEST(Item41Handover, LeapArc) {
    Handover m;
    m.frame();
    int steps = 0, peak = 0, frames = 0;
    while (m.field(kState) == 1 && frames < 40) {
        m.frame();
        frames++;
        if (frames == 1) { // gravity 0x20 on 0xFF00
            EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | (0x40 + kSpeedZ)), 2), (V{0x20, 0xFF}));
        }
        steps += int(m.calls_of("func_1fdb").size());
        int up = -int(int8_t(m.field(kZ)));
        if (up > peak) peak = up;
    }
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(steps, 16);
    EXPECT_EQ(peak, 5); // z 0xFB.80: 4.5 pixels
    EXPECT_EQ(m.field(kX), 0x30);
    EXPECT_EQ(m.field(kState), 2);
}

// The second character is steered onto the object; only with bit 5 of the
// event flags and an exact match does the scene go on.
TEST(Item41Handover, SecondCharacterFetches) {
    Handover m;
    m.frame();
    m.set_field(kState, {0x02});
    m.set_field(kY, {0x40});
    m.set_field(kX, {0x50});
    m.ram(0xD10B, {0x40});
    m.ram(0xD10D, {0x30});
    m.frame();
    EXPECT_EQ(m.byte(0xD109), 0x08); // right, toward the object
    m.ram(0xD10D, {0x50});
    m.frame();
    EXPECT_EQ(m.field(kState), 2); // bit 5 clear
    m.ram(kEventFlags, {0x20});
    m.ram(0xD10D, {0x51});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(0xD109), 0x18);
    // x matching is not enough: one pixel below, it is steered up.
    m.ram(0xD10D, {0x50});
    m.ram(0xD10B, {0x41});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(0xD109), 0x00);
    EXPECT_EQ(m.byte(kTextEntry), 0x00);
    m.ram(0xD10B, {0x40});
    m.set_field(kDrawFlags, {0xC2});
    m.frame();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.byte(0xD109), 0xFF);
    EXPECT_EQ(m.field(kDrawFlags), 0x42);
    EXPECT_EQ(m.sounds().back(), 0x5E);
    EXPECT_EQ(m.byte(kTextEntry), 0x0A);
    EXPECT_EQ(m.byte(kTextGroup), 0x0B);
}

// The hand-over (its start interpreted), then 64 frames and the end.
TEST(Item41Handover, HandOverAndEnd) {
    Handover m;
    m.allow_fallback(0x0A, 0x53CC, 0x53DC);
    m.watch("func_3f_44c8");
    m.watch("func_25cb");
    m.frame();
    m.set_field(kState, {0x03});
    m.set_f(kAttributesBase, {0x37, 0x35, 0x40});
    // Its own sound, queued by the grant, comes before the hand-over's.
    m.put_rom(0x3F, uint16_t(m.address("item_table") + 3 * 0x41), {0xBC, 0x05, 0x3A});
    m.rider(0x50, 0x66);
    m.ram(0xD00F, {0xFE});
    m.ram(0xD01A, {0x83});
    m.frame();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kCounter), 0x40);
    EXPECT_EQ(m.wram(1, kStateRequest, 2), (V{0x04, 0x01}));
    EXPECT_EQ(m.field(kY), 0x42);
    EXPECT_EQ(m.field(kX), 0x66);
    EXPECT_EQ(m.field(kZ), 0xFE);
    EXPECT_EQ(m.f(kAttributesBase), 0x30);
    EXPECT_EQ(m.f(kAttributesBase + 1), 0x30);
    EXPECT_EQ(m.f(kTileBase), 0x42);
    EXPECT_EQ(m.calls_of("func_25cb").back().a, 3);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    EXPECT_EQ(m.byte(kTextEntry), 0x5C);
    EXPECT_EQ(m.byte(kTextGroup), 0x04);
    ASSERT_EQ(m.calls_of("func_3f_44c8").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3f_44c8")[0].b, 0x41);
    EXPECT_EQ(m.calls_of("func_3f_44c8")[0].c, 0x02);
    EXPECT_EQ(m.sounds(), (V{0x57, 0x3A, 0x4C}));
    EXPECT_EQ(m.byte(0xC6BC), 0x02);
    m.ram(kFreezeFlags, {0x93});
    m.frames(63);
    EXPECT_FALSE(m.record_free());
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kTextBoxOpen), 0);
    EXPECT_EQ(m.byte(kFreezeFlags), 0);
    EXPECT_EQ(m.byte(0xD105), 2);
}

} // namespace
