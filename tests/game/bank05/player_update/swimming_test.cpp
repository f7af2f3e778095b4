// The ground effects of state 1: into the water (swim or fail), the glide,
// diving, the stroke and sinking; the side view's entry and swimming.
#include "player_update.h"
#include "tests/game/fixture/game_rng.h"

namespace {

using pu::kD000;

constexpr uint16_t kEffect = 0xCC78, kRequest = 0xCC6A, kArgs = 0xCC6B, kExitMode = 0xCCAC, kEquipped = 0xC6C5;
constexpr uint16_t kPressed = 0xCC46, kAngle = 0xCC47, kLock = 0xCC7C, kFrameStatus = 0xCCAF;
constexpr uint8_t kCounter = 0x06, kCounter2 = 0x07, kTopSpeed = 0x11, kSteerPeriod = 0x13, kAnimParam = 0x21;

class Machine : public pu::Machine {
public:
    Machine(uint8_t effect, bool can_swim, uint8_t equipped = 0xFF) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        ram(kD000, {1, 0, 0, 0, 1, 0});
        ram(kD000 + pu::kYFraction, {0x00, 0x48, 0x00, 0x48});
        field(kD000, pu::kDirection, 1);
        field(kD000, pu::kAngle, 0x08);
        field(kD000, pu::kCollisionFlags, 0x80);
        field(kD000, pu::kDrawFlags, 0xC1);
        ram(kEffect, {effect});
        ram(kEquipped, {equipped});
        ram(kAngle, {0xFF});
        ram(kFrameStatus, {0x7F});
        // Item 0x2E: owned or not.
        gbx::own_item(*this, 0x2E, can_swim);
        watch("func_05_5c88");
        watch("func_2bc5");
        watch("func_24af");
    }
    void frame(const char* entry = "func_05_5627") { run(entry); }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
    uint8_t f(uint8_t offset) const { return byte(uint16_t(kD000 + offset)); }
};

// The entry frame: swimming with the item, the failure (state 2 asked for
// with argument 4) without it or on ground that bit 6 marks; the effect
// record in every case; the faster swim with item 0x15.
TEST(PlayerSwimming, IntoTheWater) {
    struct Case {
        uint8_t effect;
        bool can_swim;
        uint8_t equipped;
        bool fails;
        uint8_t invincible, speed;
    } cases[] = {
        {0x01, true, 0xFF, false, 0, 0x14},   {0x01, true, 0x15, false, 0, 0x23},
        {0x01, false, 0xFF, true, 0x88, 0x14}, {0x41, true, 0xFF, true, 0x78, 0x14},
        {0x41, false, 0x15, true, 0x78, 0x23},
    };
    for (const Case& c : cases) {
        Machine m(c.effect, c.can_swim, c.equipped);
        m.field(kD000, pu::kLocal35, 2);
        m.ram(0xCC75, {0x02});              // carrying
        m.frame();
        EXPECT_EQ(m.byte(0xCC75), 0) << "let go";
        SCOPED_TRACE(testing::Message() << std::hex << int(c.effect) << " " << c.can_swim);
        EXPECT_EQ(m.byte(kFrameStatus), 0x6F);
        EXPECT_EQ(m.byte(kEffect), (c.effect & 0xF0) | 2);
        EXPECT_EQ(m.f(pu::kSpeed), c.speed);
        EXPECT_EQ(m.f(kTopSpeed), c.speed);
        EXPECT_EQ(m.f(kSteerPeriod), 3);
        EXPECT_EQ(m.f(pu::kLocal35), 0);
        EXPECT_EQ(m.f(kCounter), 0x0A);
        EXPECT_EQ(m.calls_of("func_2bc5").size(), 1u);
        EXPECT_EQ(m.f(pu::kLocal30), c.fails ? 0x0A : 0x0B);
        EXPECT_EQ(m.byte(kRequest), c.fails ? 2 : 0);
        EXPECT_EQ(m.byte(kArgs + 1), c.fails ? 4 : 0);
        EXPECT_EQ(m.byte(kExitMode), c.fails ? 0x80 : 0);
        EXPECT_EQ(m.field(kD000, pu::kInvincible), c.invincible);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), c.fails ? 0x00 : 0x80);
        EXPECT_EQ(m.sounds(), c.fails ? std::vector<uint8_t>{0x5F} : std::vector<uint8_t>{});
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
    }
    // The side view's deep fall: bit 6 set and the short invincibility.
    Machine m(0x00, true);
    m.frame("func_05_568a");
    EXPECT_EQ(m.byte(kEffect), 0x42);
    EXPECT_EQ(m.field(kD000, pu::kInvincible), 0x78);
    EXPECT_EQ(m.byte(kRequest), 2);
}

// Kind 0: back to state 1.
TEST(PlayerSwimming, KindZero) {
    Machine m(0x00, true);
    m.ram(kD000 + pu::kState, {0x01, 0x04});
    m.field(kD000, pu::kLocal35, 5);
    m.frame();
    EXPECT_EQ(m.field(kD000, pu::kState), 1);
    EXPECT_EQ(m.field(kD000, pu::kSubState), 0);
    EXPECT_EQ(m.f(pu::kLocal35), 0);
}

// A swimming frame: the animation ticks, the facing follows the d-pad, the
// stroke's angle is steered toward, then the walk.
TEST(PlayerSwimming, SwimmingFrame) {
    for (uint8_t pressed : {0x00, 0x01}) {
        Machine m(0x03, true);
        m.ram(kAngle, {0x11});
        m.ram(kPressed, {pressed});
        m.field(kD000, pu::kAngle, 0x10);
        m.field(kD000, pu::kSpeed, 0x14);
        m.field(kD000, pu::Field(kTopSpeed), 0x14);
        m.field(kD000, pu::Field(kSteerPeriod), 3);
        m.field(kD000, pu::Field(kCounter2), 0x10);
        m.field(kD000, pu::Field(0x20), 5);
        m.frame();
        EXPECT_EQ(m.f(0x20), 4) << "the animation ticked";
        EXPECT_EQ(m.field(kD000, pu::kDirection), 2) << "turned to the d-pad";
        EXPECT_EQ(m.f(pu::kLocal35), pressed ? 1 : 0);
        EXPECT_EQ(m.sounds(), pressed ? std::vector<uint8_t>{0x88} : std::vector<uint8_t>{});
        if (!pressed) {
            EXPECT_EQ(m.field(kD000, pu::kAngle), 0x11) << "snapped to the d-pad's";
        }
        EXPECT_EQ(m.calls_of("func_05_5c88").size(), 1u);
    }
}

// Nine frames of glide, then swimming in the tenth.
TEST(PlayerSwimming, GlideThenSwim) {
    Machine m(0x01, true);
    m.frame();
    for (int i = 0; i < 9; i++) {
        m.frame();
        EXPECT_EQ(m.calls_of("func_05_5c88").size(), 1u);
        EXPECT_EQ(m.byte(kEffect), 0x02);
    }
    m.field(kD000, pu::Field(kCounter2), 0x10);
    m.frame();
    EXPECT_EQ(m.byte(kEffect), 0x03);
    EXPECT_EQ(m.f(kCounter2), 0x0F) << "swimming ran in the same frame";
    EXPECT_EQ(m.calls_of("func_05_5c88").size(), 1u);
}

// B dives for 120 frames (unlimited with item 0x3C) or until B again; a
// diver is drawn 0xC3 and out of collisions; the count runs surfaced too.
TEST(PlayerSwimming, Diving) {
    for (uint8_t equipped : {0xFF, 0x3C}) {
        Machine m(0x03, true, equipped);
        m.field(kD000, pu::Field(kCounter2), 0x05);
        m.ram(kPressed, {0x02});
        m.frame();
        EXPECT_EQ(m.byte(kEffect), 0x83);
        EXPECT_EQ(m.f(kCounter2), 0x78);
        EXPECT_EQ(m.f(pu::kLocal30), 0x0C);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC3);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0x00);
        EXPECT_EQ(m.calls_of("func_2bc5").size(), 1u);
        m.ram(kPressed, {0x00});
        for (int i = 0; i < 0x77; i++) m.frame();
        EXPECT_EQ(m.byte(kEffect), 0x83);
        m.frame();
        EXPECT_EQ(m.byte(kEffect), equipped == 0x3C ? 0x83 : 0x03);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), equipped == 0x3C ? 0xC3 : 0xC1);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), equipped == 0x3C ? 0x00 : 0x80);
        m.ram(kPressed, {0x02});
        m.frame();
        EXPECT_EQ(m.byte(kEffect), equipped == 0x3C ? 0x03 : 0x83) << "B toggles";
    }
    // Surfaced, the count still runs out and restarts the swimming animation.
    Machine m(0x03, true);
    m.field(kD000, pu::Field(kCounter2), 0x01);
    m.field(kD000, pu::kLocal30, 0x05);
    m.frame();
    EXPECT_EQ(m.f(pu::kLocal30), 0x0B);
    EXPECT_EQ(m.byte(kEffect), 0x03);
}

// A stroke: top speed up by 20 over 13 frames, down by 10 over 12, then
// reset; A does nothing until it is over; no input swims the facing way.
TEST(PlayerSwimming, Stroke) {
    Machine m(0x03, true);
    m.run("func_05_56dc");
    m.field(kD000, pu::kDirection, 2);
    m.ram(kPressed, {0x01});
    m.watch("func_05_582b");
    std::vector<int> tops, expected;
    for (int i = 0; i < 26; i++) {
        m.set([](GBContext* x) { x->c = 0; });  // nothing of the caller's in the step
        m.run("func_05_5704");
        if (i == 0) {
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x88});
            EXPECT_EQ(m.f(pu::kLocal35), 1);
            std::vector<gbx::Call> steps = m.calls_of("func_05_582b");
            ASSERT_EQ(steps.size(), 8u) << "eight steering steps toward the facing way";
            for (const gbx::Call& s : steps) EXPECT_EQ(s.a, 0x10);
        }
        EXPECT_EQ(m.t()->a, 0x10) << "the facing way";
        tops.push_back(m.f(kTopSpeed));
    }
    expected = {0x19, 0x19, 0x19, 0x19, 0x1E, 0x1E, 0x1E, 0x1E, 0x23, 0x23, 0x23, 0x23, 0x28,
                0x28, 0x28, 0x28, 0x23, 0x23, 0x23, 0x23, 0x1E, 0x1E, 0x1E, 0x1E, 0x14, 0x19};
    EXPECT_EQ(tops, expected);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x88, 0x88})) << "the next stroke only after 25 frames";
    // Ready, with input: the plain top speed and the input's angle.
    Machine r(0x03, true, 0x15);
    r.ram(kAngle, {0x1D});
    r.run("func_05_5704");
    EXPECT_EQ(r.t()->a, 0x1D);
    EXPECT_EQ(r.f(kTopSpeed), 0x23);
    // Phase 2 never goes below 0.
    Machine p(0x03, true);
    p.ram(kD000 + kCounter, {0x05});
    p.field(kD000, pu::kLocal35, 2);
    p.field(kD000, pu::Field(kTopSpeed), 0x03);
    p.ram(kAngle, {0x04});
    p.run("func_05_5704");
    EXPECT_EQ(p.f(kTopSpeed), 0x00);
    EXPECT_EQ(p.t()->a, 0x04);
}

// Sinking, in both modes: no collisions until the marked entry, then state
// 2 at once with argument 2.
TEST(PlayerSwimming, Sinking) {
    for (auto [entry, kind] : {std::pair<const char*, uint8_t>{"func_05_5627", 0x04}, {"func_05_57a9", 0x03}}) {
        Machine m(kind, false);
        m.field(kD000, pu::Field(0x20), 5);
        m.frame(entry);
        EXPECT_EQ(m.f(0x20), 4) << "the animation ticked";
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0);
        EXPECT_EQ(m.byte(kExitMode), 0x80);
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
        m.field(kD000, pu::Field(kAnimParam), 0x82);  // marked, among other bits
        m.frame(entry);
        EXPECT_EQ(m.field(kD000, pu::kState), 2) << entry;
        EXPECT_EQ(m.field(kD000, pu::kSubState), 0);
        EXPECT_EQ(m.byte(kEffect), 0);
        EXPECT_EQ(m.byte(kArgs + 1), 2);
    }
}

// Side view: the entry; kind 0 back to state 1 without touching the frame
// status; the facing only left or right; the lock stops the swimming but
// not the bubbles.
TEST(PlayerSwimming, SideView) {
    for (bool can_swim : {true, false}) {
        Machine m(0x01, can_swim);
        m.field(kD000, pu::kDrawFlags, 0x80);
        m.ram(0xCC75, {0x02});
        m.frame("func_05_57a9");
        EXPECT_EQ(m.byte(0xCC75), 0) << "let go";
        EXPECT_EQ(m.byte(kEffect), can_swim ? 0x02 : 0x03);
        EXPECT_EQ(m.f(pu::kLocal30), can_swim ? 0x17 : 0x0A);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1);
        EXPECT_EQ(m.f(kSteerPeriod), 3);
        EXPECT_EQ(m.byte(kFrameStatus), 0x6F);
    }
    {
        Machine m(0x00, true);
        m.ram(kD000 + pu::kState, {0x01, 0x04});
        m.frame("func_05_57a9");
        EXPECT_EQ(m.byte(kFrameStatus), 0x7F);
        EXPECT_EQ(m.field(kD000, pu::kSubState), 0);
    }
    struct Case {
        uint8_t angle, before, after;
    } cases[] = {
        {0x04, 3, 1}, {0x08, 3, 1}, {0x0C, 0, 1}, {0x14, 1, 3}, {0x18, 0, 3}, {0x1C, 2, 3},
        {0x00, 0, 1}, {0x10, 2, 3}, {0x00, 2, 3}, {0x10, 0, 1}, {0xFF, 0, 1}, {0xFF, 3, 3},
        {0x01, 2, 1},
    };
    for (const Case& c : cases) {
        Machine m(0x02, true);
        m.ram(0xCC77, {0x02});
        m.field(kD000, pu::kCollisionFlags, 0x00);
        m.field(kD000, pu::kDirection, c.before);
        m.field(kD000, pu::Field(kCounter2), 0x46);
        m.ram(kAngle, {c.angle});
        m.frame("func_05_57a9");
        EXPECT_TRUE(m.calls_of("func_24af").empty()) << "no bubble yet";
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.after) << std::hex << int(c.angle) << " " << int(c.before);
        EXPECT_EQ(m.byte(0xCC77), 0);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0x80);
        EXPECT_EQ(m.calls_of("func_05_5c88").size(), 1u);
        EXPECT_EQ(m.f(kCounter2), 0x45);
    }
    Machine m(0x02, true);
    m.ram(kLock, {0x01});
    m.ram(kAngle, {0x18});
    m.field(kD000, pu::Field(kCounter2), 0x00);
    // A draw with bit 5 set and 5 in its low bits: 5 bits of it count.
    uint16_t seed = gbx::Rng::find([](gbx::Rng& r) { return (r.next() & 0x3F) == 0x25; });
    gbx::Rng rng{seed};
    uint8_t draw = rng.next();
    m.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
    m.frame("func_05_57a9");
    EXPECT_EQ(m.field(kD000, pu::kDirection), 1);
    EXPECT_TRUE(m.calls_of("func_05_5c88").empty());
    ASSERT_EQ(m.calls_of("func_24af").size(), 1u);
    EXPECT_EQ(m.calls_of("func_24af")[0].b, 0x91);
    EXPECT_EQ(m.f(kCounter2), 0x32 + (draw & 0x1F));
}

} // namespace
