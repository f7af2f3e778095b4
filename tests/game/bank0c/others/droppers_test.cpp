// Ids 0x2E and 0x2F: the trigger across, the fall with its speed limit and
// floor test, the wait, the rise back; the crusher's facing and platform.
#include "hittables_0c_rest.h"

namespace {

using namespace h0c;

constexpr uint16_t kDropper = 0x6699, kCrusher = 0x6726;
constexpr uint16_t kCharY = 0xD00B, kCharX = 0xD00D, kCharRadiusY = 0xD026, kAttached = 0xCCB0, kShake = 0xCD18;

// A room whose cells of rows from `floor` down are solid.
void floor_from(Machine& m, uint8_t floor) {
    std::vector<uint8_t> cells(0x100, 0);
    for (int i = floor & 0xF0; i < 0x100; i++) cells[i] = 0x0F;
    m.write(kCollisionMap, cells);
}

// The fall as the record's y and speed_z go: the floor test first (at y +
// probe, x - 4 and x + 3), then the move and gravity, then the limit.
struct Fall {
    uint16_t y16, speed = 0;
    bool step(uint8_t floor, uint8_t probe, uint8_t gravity) {
        if (uint8_t((y16 >> 8) + probe) >= floor) return true;
        y16 = uint16_t(y16 + speed);
        speed = uint16_t(speed + gravity);
        if ((speed >> 8) >= 3) speed = uint16_t(0x0200 | (speed & 0xFF));
        return false;
    }
};

// Half-pixel steps up from y16 until the whole-pixel y is 0x30.
int rise_frames(uint16_t y16) {
    int n = 0;
    while ((y16 >> 8) != 0x30) y16 = uint16_t(y16 - 0x80), n++;
    return n;
}

struct Dropper : Machine {
    Dropper() : Machine(0x2E) {
        word_of(kYFraction, 0x3000);
        field(kX, 0x70);
        animations({{{1, 0, 0}}, {{1, 2, 0}}});
        showing(0);
        floor_from(*this, 0x70);
        write(kPlayerX, {0x20});
    }
};

TEST(AlignedDropper, TriggerAcross) {
    const struct {
        int dx;
        bool drops;
    } cases[] = {{-10, true}, {10, true}, {0, true}, {-11, false}, {11, false}, {-128, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        Dropper m;
        m.frames(kDropper, 2);
        EXPECT_EQ(m.field(kState), 9);        // the first rest lasts one frame
        m.write(kPlayerX, {uint8_t(0x70 + c.dx)});
        m.write(kPlayerY, {0xF0});
        m.frames(kDropper, 1);
        EXPECT_EQ(m.field(kState), c.drops ? 10 : 9);
    }
}

TEST(AlignedDropper, DropsWaitsAndRises) {
    Dropper m;
    m.field(kSpeedZ, 0x55);
    m.field(kSpeedZHigh, 0x01);
    m.frames(kDropper, 1);
    EXPECT_EQ(m.field(kLocal30), 0x30);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.field(kSpeed), 0x30);         // the speed got the y
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    m.frames(kDropper, 1);
    m.write(kPlayerX, {0x74});
    m.frames(kDropper, 1);
    ASSERT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.word_of(kSpeedZ), 0);
    EXPECT_EQ(m.animation(), 1);
    Fall fall{0x3000};
    int frames = 0;
    bool limited = false;
    for (;;) {
        const bool landed = fall.step(0x70, 6, 0x40);
        m.frames(kDropper, 1, frames % 3 == 1 ? 4 : frames % 3 == 2 ? 5 : 0);   // hits do not stop it
        frames++;
        ASSERT_EQ(m.word_of(kYFraction), fall.y16) << frames;
        ASSERT_EQ(m.word_of(kSpeedZ), fall.speed) << frames;
        limited |= (fall.speed >> 8) == 2 && frames > 12;
        if (landed) break;
        ASSERT_LT(frames, 100);
    }
    EXPECT_TRUE(limited);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kCounter), 0x2D);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x50});
    m.frames(kDropper, 44);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.animation(), 1) << "the drop's picture through the wait";
    m.frames(kDropper, 1);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.animation(), 0);
    // The rise moves first and compares after: it stops on reaching y 0x30
    // with the fall's fraction left.
    const uint16_t low = m.word_of(kYFraction);
    const int rise = rise_frames(low);
    m.frames(kDropper, rise - 1);
    EXPECT_EQ(m.field(kState), 12);
    m.frames(kDropper, 1);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kY), 0x30);
    EXPECT_EQ(m.field(kYFraction), uint8_t(low - rise * 0x80));
    EXPECT_EQ(m.field(kCounter), 0x18);
    EXPECT_EQ(m.sounds().size(), 1u);
    // Frozen: nothing moves or counts.
    m.frames(kDropper, 1, 2);
    EXPECT_EQ(m.field(kCounter), 0x18);
}

// States 1-7 leave it alone; a defeated status (health 0) runs its states
// like any other.
TEST(AlignedDropper, IdleStatesAndTheDefeatedStatus) {
    for (uint8_t state = 1; state <= 7; state++) {
        SCOPED_TRACE(int(state));
        Dropper m;
        m.field(kState, state);
        m.field(kCounter, 5);
        const std::vector<uint8_t> before = m.bytes(kRecord, 0x40);
        m.frames(kDropper, 1);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
        EXPECT_EQ(m.mapped_bank(), 0x0C);
    }
    Dropper d;
    d.frames(kDropper, 2);
    d.write(kPlayerX, {0x70});
    d.frames(kDropper, 1, 3);
    EXPECT_EQ(d.field(kState), 10);
}

struct Crusher : Machine {
    Crusher() : Machine(0x2F) {
        word_of(kYFraction, 0x3000);
        field(kX, 0x70);
        word_of(kSpeedZ, 0x0155);
        field(kRadiusY, 15);
        std::vector<Anim> anims;
        for (uint8_t i = 0; i < 9; i++) anims.push_back({{1, uint8_t(2 * i), 0}});
        animations(anims);
        floor_from(*this, 0x90);
        write(kCharX, {0x10});
        write(kCharY, {0x30});
        write(kCharRadiusY, {6});
    }
};

TEST(DroppingCrusher, FacesDropsShakesAndRises) {
    Crusher m;
    m.frames(kCrusher, 1);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.animation(), 4);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    // Facing: the angle to the character rounded to eight directions.
    const struct {
        uint8_t y, x, angle;
        int anim;
    } faces[] = {{0x30, 0x10, 0x18, 6}, {0x30, 0xF0, 0x08, 2}, {0x90, 0x20, 0x14, 5}, {0x00, 0xA0, 0x04, 1}};
    for (const auto& f : faces) {
        SCOPED_TRACE(int(f.x));
        m.write(kCharY, {f.y});
        m.write(kCharX, {f.x});
        m.frames(kCrusher, 1);
        EXPECT_EQ(m.field(kAngle), f.angle);
        EXPECT_EQ(m.animation(), f.anim);
        EXPECT_EQ(m.field(kState), 8);
    }
    m.write(kCharX, {0x70 - 21});
    m.frames(kCrusher, 1);
    EXPECT_EQ(m.field(kState), 8);
    m.write(kCharX, {0x70 + 21});
    m.frames(kCrusher, 1);
    EXPECT_EQ(m.field(kState), 8);
    m.write(kCharX, {0x70 + 20});
    m.write(kCharY, {0xA0});
    m.frames(kCrusher, 1);
    ASSERT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.animation(), 8);
    const uint8_t facing = m.field(kAngle);
    Fall fall{0x3000};
    for (int frames = 1;; frames++) {
        const bool landed = fall.step(0x90, 0x10, 0x30);
        m.frames(kCrusher, 1, frames & 1 ? 3 : 0);   // the defeated status changes nothing
        ASSERT_EQ(m.word_of(kYFraction), fall.y16) << frames;
        ASSERT_EQ(m.word_of(kSpeedZ), fall.speed) << frames;
        if (landed) break;
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter2), 0x3C);
    EXPECT_EQ(m.read(kShake), 0x2D);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x70});
    EXPECT_EQ(m.field(kAngle), facing);
    const uint16_t low = m.word_of(kYFraction);
    const uint8_t counter = m.field(kCounter);
    m.frames(kCrusher, 59);
    EXPECT_EQ(m.word_of(kYFraction), low);     // the first rise step comes on the 60th frame
    m.frames(kCrusher, 1);
    EXPECT_EQ(m.word_of(kYFraction), low - 0x80);
    const int rise = rise_frames(low);
    m.frames(kCrusher, rise - 1);
    EXPECT_EQ(m.field(kY), 0x30);
    EXPECT_EQ(m.field(kState), 10);            // the comparison comes first
    EXPECT_EQ(m.field(kCounter), counter) << "the rise leaves the counter alone";
    const uint16_t top = m.word_of(kYFraction);
    m.frames(kCrusher, 1);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kCounter), 0x20);
    EXPECT_EQ(m.word_of(kYFraction), top) << "no step up in the frame it arrives";
    m.frames(kCrusher, 31);
    EXPECT_EQ(m.field(kState), 11);
    m.frames(kCrusher, 1);
    EXPECT_EQ(m.field(kState), 8);
}

// Probe points already solid: it lands in its first drop frame, unmoved.
TEST(DroppingCrusher, LandsAtOnceOnAFloorRightBelow) {
    for (uint8_t y : {0x80, 0x7F}) {
        SCOPED_TRACE(int(y));
        Crusher m;
        m.field(kY, y);
        m.frames(kCrusher, 1);
        m.write(kCharX, {0x70});
        m.frames(kCrusher, 2);
        EXPECT_EQ(m.field(kState), y == 0x80 ? 10 : 9);
        EXPECT_EQ(m.field(kY), y == 0x80 ? 0x80 : 0x7F);
        EXPECT_EQ(m.sounds().size(), y == 0x80 ? 1u : 0u);
    }
}

// The platform: 19 px to either side, 3 px above or below the contact
// height y - radius_y - the character's radius_y.
TEST(DroppingCrusher, Platform) {
    const struct {
        uint8_t x, y, attached_before;
        uint8_t y_after, attached_after;
    } cases[] = {
        {0x70 - 19, 0x30 - 21 + 3, 0x00, 0x30 - 24, 0xD2}, {0x70 + 19, 0x30 - 21 - 3, 0x00, 0x30 - 24, 0xD2},
        {0x70 - 20, 0x30 - 21, 0xD2, 0x30 - 21, 0x00},     {0x70 + 20, 0x30 - 21, 0xD2, 0x30 - 21, 0x00},
        {0x70, 0x30 - 21 + 4, 0xD2, 0x30 - 21 + 4, 0x00},  {0x70, 0x30 - 21 - 4, 0xD5, 0x30 - 21 - 4, 0xD5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.x) << " " << int(c.y));
        Crusher m;
        m.frames(kCrusher, 1);
        m.write(kCharX, {c.x});
        m.write(kCharY, {c.y});
        m.write(kAttached, {c.attached_before});
        m.frames(kCrusher, 1);
        EXPECT_EQ(m.read(kCharY), c.y_after);
        EXPECT_EQ(m.read(kAttached), c.attached_after);
    }
    // Below the top of the view the contact height borrows: y - radius_y
    // (0x08 - 15) and then the character's radius (0x12 - 15 - 6).
    const struct {
        uint8_t y, char_y, y_after;
    } low[] = {{0x08, 0xF3, 0xF0}, {0x12, 0xFA, 0xFA}};
    for (const auto& c : low) {
        SCOPED_TRACE(int(c.y));
        Crusher m;
        m.frames(kCrusher, 1);
        m.field(kY, c.y);
        m.write(kCharX, {0x70});
        m.write(kCharY, {c.char_y});
        m.frames(kCrusher, 1);
        EXPECT_EQ(m.read(kCharY), c.y_after);
        EXPECT_EQ(m.read(kAttached), 0xD2);
    }
    // In a drop frame the same 19 px either side.
    for (int dx : {20, -19}) {
        SCOPED_TRACE(dx);
        Crusher m;
        m.frames(kCrusher, 1);
        m.write(kCharX, {uint8_t(0x70 + dx)});
        m.write(kCharY, {0x30 - 21});
        m.frames(kCrusher, 2);
        ASSERT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.read(kAttached), dx < 0 ? 0xD2 : 0x00);
    }
    // Frozen: no platform test, the attachment stays.
    Crusher m;
    m.frames(kCrusher, 1);
    m.write(kAttached, {0xD2});
    m.frames(kCrusher, 1, 2);
    EXPECT_EQ(m.read(kAttached), 0xD2);
}

// The facing's rounding to eight directions at its edges (angle 2 rounds
// up, 0 stays), and a facing kept restarts no picture.
TEST(DroppingCrusher, FacingEdges) {
    Crusher m;
    m.field(kY, 0x70);
    m.frames(kCrusher, 1);
    ASSERT_EQ(m.field(kAngle), 0x10);
    const struct {
        uint8_t y, x, angle;
        int anim;
    } faces[] = {{0x10, 0x85, 0x00, 0}, {0x30, 0x98, 0x04, 1}};
    for (const auto& f : faces) {
        SCOPED_TRACE(int(f.y));
        m.write(kCharY, {f.y});
        m.write(kCharX, {f.x});
        m.frames(kCrusher, 1);
        EXPECT_EQ(m.field(kAngle), f.angle);
        EXPECT_EQ(m.animation(), f.anim);
        EXPECT_EQ(m.field(kState), 8);
    }
    m.field(kAnimCounter, 0x33);
    m.frames(kCrusher, 1);
    EXPECT_EQ(m.field(kAnimCounter), 0x33);
}

} // namespace
