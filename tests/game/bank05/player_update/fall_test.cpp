// State 2, lost footing: the entry modes, the fall into a hole (the floor
// below, the scene of section 9, or the saved place), the wait for the
// view, the penalty and the frames out of reach, the vanish and the sink.
#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint16_t kArgs = 0xCC6B, kRequest = 0xCC6A, kHeld = 0xCC45, kPose = 0xCC81, kType = 0xCCB6;
constexpr uint16_t kSection = 0xCC55, kCutscene = 0xCC04, kCopy = 0xCC3D, kGuard = 0xCCA8, kView = 0xCD00;
constexpr uint16_t kEquipped = 0xC6C5, kPending = 0xCC67;
constexpr uint8_t kCounter = 0x06, kAnimParam = 0x21;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t mode) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        ram(kD000, {1, 0, 0, 0, 2, 0});
        ram(kD000 + pu::kYFraction, {0x40, 0x3B, 0x40, 0x45});
        field(kD000, pu::kCollisionFlags, 0x80);
        field(kD000, pu::kDrawFlags, 0xC1);
        field(kD000, pu::kHealth, 0x20);
        ram(kArgs, {0x00, mode});
        ram(kCopy, {0x68, 0x78, 0x03});         // y, x, direction of the saved place
        ram(kEquipped, {0xFF});
        allow_fallback(6, 0x4713, 0x4723);      // the tile reactions run interpreted
    }
    void frame() { run("func_05_4edc"); }
    uint8_t sub() const { return field(kD000, pu::kSubState); }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
};

TEST(PlayerFall, EntryModes) {
    struct Case {
        uint8_t mode, sub, animation;
        bool snapped, collisions_off, sound;
    } cases[] = {
        {0, 1, 0x0D, true, true, true}, {1, 1, 0x0D, false, true, true}, {3, 4, 0x0D, false, true, true},
        {4, 5, 0x0A, false, false, false},
    };
    for (const Case& c : cases) {
        Machine m(c.mode);
        m.ram(0xCC75, {0x02});          // carrying
        m.frame();
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(m.byte(0xCC75), 0) << "let go";
        EXPECT_EQ(m.byte(kHeld), 0xFF);
        EXPECT_EQ(m.byte(kPose), 0x80);
        EXPECT_EQ(m.sub(), c.sub);
        EXPECT_EQ(m.field(kD000, pu::kLocal30), c.animation);
        EXPECT_EQ(m.field(kD000, pu::kY), c.snapped ? 0x38 : 0x3B);
        EXPECT_EQ(m.field(kD000, pu::kX), c.snapped ? 0x48 : 0x45);
        EXPECT_EQ(m.field(kD000, pu::kYFraction), c.snapped ? 0 : 0x40);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), c.collisions_off ? 0x00 : 0x80);
        EXPECT_EQ(m.sounds(), c.sound ? std::vector<uint8_t>{0x65} : std::vector<uint8_t>{});
    }
}

// A mode past the table asks for no fall: the character is back in normal
// control, in sight and standing, in the same frame.
TEST(PlayerFall, ModePastTheTable) {
    for (uint8_t mode : {0x05, 0x06, 0x85, 0xFF}) {
        SCOPED_TRACE(int(mode));
        Machine m(mode);
        m.field(kD000, pu::kDrawFlags, 0x41);
        m.frame();
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
        EXPECT_EQ(m.sub(), 0);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(kD000, pu::kLocal30), 0x10);
        EXPECT_EQ(m.field(kD000, pu::kY), 0x3B);
        EXPECT_EQ(m.field(kD000, pu::kX), 0x45);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0x80);
        EXPECT_EQ(m.field(kD000, pu::kHealth), 0x20);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{});
    }
    // The standing animation going on under the timed effect loads no BC on
    // the way back: the caller gets it as the item service left it.
    Machine m(0x05);
    m.ram(0xCC86, {0x01, 0x00});        // event_countdown
    m.field(kD000, pu::kLocal30, 0x10);
    m.field(kD000, pu::Field(0x20), 5);
    m.frame();
    EXPECT_EQ(m.field(kD000, pu::Field(0x20)), 4) << "the animation goes on";
    EXPECT_EQ(m.bc(), 0x0000);
}

// The mode is read without bit 7, as the RST reads it: with it the fall
// runs the mode of its low seven bits.
TEST(PlayerFall, ModeWithBitSevenRunsItsRow) {
    for (uint8_t mode : {0x00, 0x01, 0x02, 0x03, 0x04}) {
        SCOPED_TRACE(int(mode));
        Machine plain(mode), high(uint8_t(mode | 0x80));
        for (Machine* m : {&plain, &high}) m->frame();
        EXPECT_EQ(high.wram(1, kD000, 0x40), plain.wram(1, kD000, 0x40));
        EXPECT_EQ(high.sounds(), plain.sounds());
        EXPECT_EQ(high.field(kD000, pu::kState), plain.field(kD000, pu::kState));
    }
}

// Mode 2: hidden at the saved place at once, back in sight 2 frames later
// (4 after the view stops scrolling) with the penalty, 16 frames out of the
// collisions, then state 1.
TEST(PlayerFall, RespawnAtTheSavedPlace) {
    for (uint8_t equipped : {0xFF, 0x1C}) {
        Machine m(2);
        m.field(kD000, pu::kCollisionFlags, 0x00);     // as the water check leaves it
        m.ram(kEquipped, {equipped});
        m.ram(0xCC77, {0x02, 0x03});
        m.frame();
        EXPECT_EQ(m.sub(), 2);
        EXPECT_EQ(m.field(kD000, pu::Field(kCounter)), 2);
        EXPECT_EQ(m.field(kD000, pu::kY), 0x68);
        EXPECT_EQ(m.field(kD000, pu::kX), 0x78);
        EXPECT_EQ(m.field(kD000, pu::kDirection), 3);
        EXPECT_EQ(m.field(kD000, pu::kAngle), 0xFF);
        EXPECT_EQ(m.byte(kGuard), 0x67);
        EXPECT_EQ(m.hram(0xFF8F), 0x05) << "tile action 5 asked for under the feet";
        EXPECT_EQ(m.hram(0xFF93), 0x67);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0x41);
        m.ram(kView, {0x80});
        for (int i = 0; i < 3; i++) m.frame();
        EXPECT_EQ(m.field(kD000, pu::Field(kCounter)), 4) << "held while the view scrolls";
        m.ram(kView, {0x00});
        for (int i = 0; i < 3; i++) m.frame();
        EXPECT_EQ(m.sub(), 2);
        m.ram(kView, {0x01});            // the view settled, no transition
        m.field(kD000, pu::kLocal33, 0x5A);
        m.frame();
        EXPECT_EQ(m.field(kD000, pu::kLocal33), 0x00) << "the walls probed at the saved place";
        EXPECT_EQ(m.sub(), 3);
        EXPECT_EQ(m.field(kD000, pu::kHealth), equipped == 0x1C ? 0x1E : 0x1C);
        EXPECT_EQ(m.field(kD000, pu::kDamageTaken), 0);
        EXPECT_EQ(m.field(kD000, pu::kInvincible), 0x3C);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1);
        EXPECT_EQ(m.byte(0xCC77), 0);
        EXPECT_EQ(m.byte(0xCC78), 0);
        for (int i = 0; i < 15; i++) m.frame();
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0x00);
        EXPECT_EQ(m.field(kD000, pu::kState), 2);
        m.frame();
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0x80);
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
    }
}

// The end of the fall: the floor below through a hole, scene 0x13 in
// section 9, or the saved place.
TEST(PlayerFall, EndOfTheFall) {
    struct Case {
        uint8_t type, section;
        const char* end;
    } cases[] = {{2, 0, "below"}, {2, 9, "scene"}, {1, 9, "saved"}, {0, 0, "saved"}};
    for (const Case& c : cases) {
        Machine m(1);
        m.frame();
        m.ram(kType, {c.type});
        m.ram(kSection, {c.section});
        m.ram(0xCC57, {3});             // section_floor
        m.watch("func_2a36");
        m.frame();
        EXPECT_EQ(m.calls_of("func_2a36").size(), 1u) << "plays while the animation runs";
        EXPECT_EQ(m.sub(), 1);
        m.field(kD000, pu::Field(kAnimParam), 0x80);
        m.frame();
        std::string end = c.end;
        SCOPED_TRACE(end);
        EXPECT_EQ(m.byte(kPending), end == "below" ? 3 : 0);
        EXPECT_EQ(m.byte(0xCC65), end == "below" ? 5 : 0) << "the change's kind";
        EXPECT_EQ(m.byte(0xCC57), end == "below" ? 2 : 3) << "the floor below";
        EXPECT_EQ(m.byte(kCutscene), end == "scene" ? 0x13 : 0);
        EXPECT_EQ(m.sub(), end == "saved" ? 2 : 1);
        EXPECT_EQ(m.field(kD000, pu::kY), end == "saved" ? 0x68 : 0x3B);
        EXPECT_EQ(m.field(kD000, pu::kState), 2);
    }
}

// Vanished: hidden until a request, taken in its first frame. Sinking:
// the animation, then the saved place.
TEST(PlayerFall, VanishAndSink) {
    Machine m(3);
    m.frame();
    m.field(kD000, pu::Field(0x20), 0x40);
    m.frame();
    EXPECT_EQ(m.field(kD000, pu::Field(0x20)), 0x3F) << "the vanish plays";
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1) << "not hidden before its mark";
    m.field(kD000, pu::Field(kAnimParam), 0x80);
    for (int i = 0; i < 3; i++) {
        m.frame();
        EXPECT_EQ(m.sub(), 4);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0x41);
    }
    m.watch("probe");
    m.run("runs_state_step");
    EXPECT_EQ(m.calls_of("probe").size(), 1u);
    m.ram(kRequest, {0x08});
    m.run("runs_state_step");
    EXPECT_EQ(m.field(kD000, pu::kState), 8);
    EXPECT_EQ(m.sub(), 0);
    EXPECT_TRUE(m.calls_of("probe").empty()) << "the caller's frame ends too";

    Machine s(4);
    s.frame();
    s.frame();
    EXPECT_EQ(s.sub(), 5);
    s.field(kD000, pu::Field(kAnimParam), 0x80);
    s.frame();
    EXPECT_EQ(s.sub(), 2);
    EXPECT_EQ(s.field(kD000, pu::kY), 0x68);
}

} // namespace
