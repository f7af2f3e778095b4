// The ring object circling the player until full health is shown, and the
// hitbox that hittable object 0x04 carries: its animation's places and
// sizes, the mirroring, its wait below the maker and its deletions.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_arms_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kMakerPage = 0xD2, kPage = 0xD3;
constexpr uint16_t kRing = 0x5959, kHitbox = 0x5B46;
constexpr uint16_t kPlayerY = 0xFFAE, kPlayerX = 0xFFAF;
constexpr uint16_t kHealthMax = 0xC6A3, kHealthShown = 0xCBE4;
constexpr uint16_t kSoundQueue = 0xC0A0, kSoundWrite = 0xFFB3;
constexpr uint8_t kMakerY = 0x60, kMakerX = 0x70, kMakerZ = 0xFE;

enum Field : uint8_t {
    kEnabled = 0xC0, kId = 0xC1, kState = 0xC4, kCounter = 0xC6, kAngle = 0xC9, kY = 0xCB, kX = 0xCD,
    kZ = 0xCF, kRelated = 0xD6, kRelatedPage = 0xD7, kDrawFlags = 0xDA, kLayout = 0xDE, kAnimParam = 0xE1,
    kRadiusY = 0xE6, kRadiusX = 0xE7,
    kMakerState = 0x84, kMakerSubState = 0x85, kMakerYField = 0x8B, kMakerXField = 0x8D, kMakerZField = 0x8F,
    kMakerCount = 0xB1, kMakerMirrored = 0xB2,
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t id) : gbx::Machine(gbx_test_image()), entry_(id == 0x30 ? kRing : kHitbox) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
        write(kSoundWrite, {0xA0});
        // Id 0x50: both animations hidden 2 frames, shown 5 with the second
        // box (5, not its box index 4), 8 with the third, then the end;
        // animation 1 on frame byte 2.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x50), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x20, 0x7C});
        put_rom(0x15, 0x7C10, {2, 0, 0x00, 5, 0, 0x84, 8, 0, 0x08, 1, 0, 0xFF});
        put_rom(0x15, 0x7C20, {2, 2, 0x00, 5, 2, 0x84, 8, 2, 0x08, 1, 2, 0xFF});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x50), {0x30, 0x7C});
        put_rom(0x15, 0x7C30, {0x34, 0x12, 0x56, 0x12});
        // The maker's record in use: id 0x38 makes the ring, 0x04 the hitbox.
        write(uint16_t(kMakerPage << 8 | 0x80), {1, uint8_t(id == 0x30 ? 0x38 : 0x04)});
        maker(kMakerState, 3);
        maker(kMakerSubState, 1);
        maker(kMakerYField, kMakerY);
        maker(kMakerXField, kMakerX);
        maker(kMakerZField, kMakerZ);
        field(kEnabled, 1);
        field(kId, id);
        field(kRelated, 0x80);
        field(kRelatedPage, kMakerPage);
        if (id == 0x50) {  // the first-frame set-up's sizes
            field(kRadiusY, 6);
            field(kRadiusX, 12);
        }
    }
    void field(Field f, uint8_t v) { write(uint16_t(kPage << 8 | f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(kPage << 8 | f)); }
    void maker(Field f, uint8_t v) { write(uint16_t(kMakerPage << 8 | f), {v}); }
    uint8_t maker(Field f) const { return read(uint16_t(kMakerPage << 8 | f)); }
    void run() {
        regs(0x5A, 0, 0, kPage, 0xC1, 0, 0);  // a status, never read
        flags(false, false, false, false);
        const auto r = call(entry_);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    bool gone() const { return bytes(uint16_t(kPage << 8 | 0xC0), 0x40) == std::vector<uint8_t>(0x40, 0); }

private:
    uint16_t entry_;
};

// 32 pixels from the player, one step anticlockwise every 3 frames, the
// first on its third frame; the position lags the step by one frame and
// follows the player.
TEST(PlayerRing, Circles) {
    Machine m(0x30);
    m.write(kPlayerY, {0x60});
    m.write(kPlayerX, {0x70});
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kY), 0x40);
    EXPECT_EQ(m.field(kX), 0x70);
    EXPECT_EQ(m.field(kCounter), 2);
    m.field(kDrawFlags, 0x80);  // set only on the first frame
    m.run();
    EXPECT_EQ(m.field(kAngle), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    m.run();
    EXPECT_EQ(m.field(kAngle), 31);
    EXPECT_EQ(m.field(kCounter), 3);
    for (int frame = 4; frame <= 24; frame++) m.run();
    EXPECT_EQ(m.field(kAngle), 24);
    m.write(kPlayerY, {0x20});
    m.write(kPlayerX, {0x10});
    m.run();
    EXPECT_EQ(m.field(kY), 0x20);
    EXPECT_EQ(m.field(kX), 0xF0);  // wraps round
}

// At the top after a whole turn (frame 96) it leaves when the shown health
// equals the maximum, telling its maker; otherwise it goes on circling.
TEST(PlayerRing, LeavesAtTheTopWithFullHealth) {
    struct Case {
        uint8_t shown, max;
        bool leaves;
    } cases[] = {{12, 12, true}, {11, 12, false}, {13, 12, false}, {0, 0, true}};
    for (const Case& k : cases) {
        Machine m(0x30);
        m.write(kHealthShown, {k.shown});
        m.write(kHealthMax, {k.max});
        m.maker(kMakerCount, 8);
        for (int frame = 1; frame <= 95; frame++) {
            m.run();
            ASSERT_FALSE(m.gone()) << "frame " << frame;
        }
        EXPECT_EQ(m.field(kAngle), 1);
        m.run();
        EXPECT_EQ(m.gone(), k.leaves) << int(k.shown) << "/" << int(k.max);
        EXPECT_EQ(m.maker(kMakerCount), k.leaves ? 7 : 8) << int(k.shown) << "/" << int(k.max);
        if (!k.leaves) {
            EXPECT_EQ(m.field(kAngle), 0);
            m.write(kHealthShown, {k.max});  // full only now: it waits for the next turn
            m.run();
            EXPECT_FALSE(m.gone());
        }
    }
}

// A maker whose record was freed meanwhile is not written when the ring
// leaves, where its zeroed count was taken down to 0xFF.
TEST(PlayerRing, LeavesAFreedMakerAlone) {
    Machine m(0x30);
    m.write(kHealthShown, {12});
    m.write(kHealthMax, {12});
    for (int frame = 1; frame <= 95; frame++) m.run();
    m.write(uint16_t(kMakerPage << 8 | 0x80), std::vector<uint8_t>(0x40, 0));
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.bytes(uint16_t(kMakerPage << 8 | 0x80), 0x40), std::vector<uint8_t>(0x40, 0));
}

// Nor is a record of another id that took the maker's page.
TEST(PlayerRing, LeavesAnotherRecordOnTheMakersPageAlone) {
    Machine m(0x30);
    m.write(kHealthShown, {12});
    m.write(kHealthMax, {12});
    for (int frame = 1; frame <= 95; frame++) m.run();
    m.write(uint16_t(kMakerPage << 8 | 0x80), {1, 0x39});
    m.maker(kMakerCount, 8);
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.maker(kMakerCount), 8);
}

// Frame by frame, plain and mirrored: hidden at the maker on the first
// frame, hidden with the first box on the second, shown with a sound from
// the third, at rest below the maker from the 16th.
TEST(AttachedHitbox, Animation) {
    for (uint8_t mirrored : {0, 1}) {
        const int sign = mirrored ? -1 : 1;
        Machine m(0x50);
        m.maker(kMakerMirrored, mirrored);
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), kMakerY);
        EXPECT_EQ(m.field(kX), kMakerX);
        EXPECT_EQ(m.field(kZ), kMakerZ);
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 12);
        EXPECT_EQ(m.field(kDrawFlags), 0);
        EXPECT_EQ(m.field(kLayout), mirrored ? 0x56 : 0x34);
        struct Frame {
            int frame;
            uint8_t radius_y, radius_x;
            int dy, dx;
            uint8_t draw_flags;
        } frames[] = {
            {2, 7, 7, -40, -15, 0x00}, {3, 11, 7, -25, 26, 0x82}, {7, 11, 7, -25, 26, 0x82},
            {8, 32, 12, -9, 25, 0x82}, {15, 32, 12, -9, 25, 0x82},
        };
        int frame = 1;
        for (const Frame& f : frames) {
            while (frame < f.frame) {
                m.run();
                frame++;
            }
            EXPECT_EQ(m.field(kState), 1) << "frame " << frame;
            EXPECT_EQ(m.field(kRadiusY), f.radius_y) << "frame " << frame;
            EXPECT_EQ(m.field(kRadiusX), f.radius_x) << "frame " << frame;
            EXPECT_EQ(m.field(kY), uint8_t(kMakerY + f.dy)) << "frame " << frame;
            EXPECT_EQ(m.field(kX), uint8_t(kMakerX + sign * f.dx)) << "frame " << frame << " mirrored " << int(mirrored);
            EXPECT_EQ(m.field(kZ), kMakerZ) << "frame " << frame;
            EXPECT_EQ(m.field(kDrawFlags), f.draw_flags) << "frame " << frame;
            EXPECT_EQ(m.field(kAnimParam) & 0x80, 0) << "frame " << frame;
            EXPECT_EQ(m.read(kSoundWrite), frame >= 3 ? 0xA1 : 0xA0) << "frame " << frame;
        }
        EXPECT_EQ(m.read(kSoundQueue), 0xB1);
        m.run();  // frame 16: the end, straight to the place below
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kAnimParam), 0xFF);
        EXPECT_EQ(m.field(kRadiusY), 7);
        EXPECT_EQ(m.field(kRadiusX), 7);
        EXPECT_EQ(m.field(kDrawFlags), 0x02);
        EXPECT_EQ(m.field(kY), uint8_t(kMakerY + 0x20));
        EXPECT_EQ(m.field(kX), kMakerX);
        EXPECT_EQ(m.read(kSoundWrite), 0xA1);
    }
}

// The flag is read every frame for the offsets, but the animation chosen on
// the first frame stays.
TEST(AttachedHitbox, MirroringReadEveryFrame) {
    Machine m(0x50);
    m.maker(kMakerMirrored, 0x40);
    m.run();
    EXPECT_EQ(m.field(kLayout), 0x56);
    m.maker(kMakerMirrored, 0);
    m.run();
    EXPECT_EQ(m.field(kX), uint8_t(kMakerX - 15));
    m.maker(kMakerMirrored, 0x80);
    m.run();
    EXPECT_EQ(m.field(kX), uint8_t(kMakerX - 26));
    EXPECT_EQ(m.field(kLayout), 0x56);
}

// Below the maker it follows it until the maker's sub_state is 0; the
// maker's defeat state deletes it in any state; a maker gone to zeroes
// keeps a new hitbox but ends a waiting one.
TEST(AttachedHitbox, WaitsAndGoes) {
    struct Case {
        const char* what;
        uint8_t state, maker_state, maker_sub_state;
        bool gone;
    } cases[] = {
        {"waiting", 2, 3, 1, false},
        {"waiting, sub_state 2", 2, 3, 2, false},
        {"sub_state back to 0", 2, 3, 0, true},
        {"defeat while waiting", 2, 0x0E, 1, true},
        {"defeat on the first frame", 0, 0x0E, 1, true},
        {"defeat while animating", 1, 0x0E, 1, true},
        {"maker zeroed, first frame", 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        Machine m(0x50);
        if (k.state == 1) m.run();
        if (k.state == 2) m.field(kState, 2);
        m.maker(kMakerState, k.maker_state);
        m.maker(kMakerSubState, k.maker_sub_state);
        m.maker(kMakerYField, 0x30);
        m.maker(kMakerXField, 0x44);
        m.run();
        EXPECT_EQ(m.gone(), k.gone) << k.what;
        if (!k.gone && k.state == 2) {
            EXPECT_EQ(m.field(kY), 0x50) << k.what;
            EXPECT_EQ(m.field(kX), 0x44) << k.what;
            EXPECT_EQ(m.field(kZ), kMakerZ) << k.what;
        }
    }
}

}  // namespace
