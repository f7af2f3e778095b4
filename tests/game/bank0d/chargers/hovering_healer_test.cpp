// Id 0x38, the hovering healer: the effect it waits for, the contact window
// below it, the healing timeline (sparks, item, the wait for the sparks,
// the pause's end and the blink) or the short text at full health, the bob
// and the draw priority.
#include "chargers.h"

namespace {

using hc::Scene;
constexpr uint16_t kEntry = 0x502A;
constexpr uint16_t kHealth = 0xC6A2, kHealthMax = 0xC6A3, kCutscene = 0xCC02, kFreeze = 0xCCA4,
                   kMusicPlaying = 0xCC51;

struct Healer : Scene {
    Healer() : Scene(kEntry, 0x38) {
        place(0x40, 0x60);
        write(0xD024, {0x80});  // the controlled character takes part: free to act
        character(0x10, 0x60);  // above it: out of reach
        write(kHealth, {0x20, 0x40});
        watch("func_0c74");
        watch("func_184b");
        watch("func_16eb");
    }
    void character(uint8_t y, uint8_t x) { write(hc::kPlayerY, {y, x}); }
    // As the first tail frames leave it, animation counted from here.
    void restart_ticks() { start_animation(f(hc::kAnimParam)); }
    int sounds(uint8_t id) const {
        int n = 0;
        for (const auto& c : calls_of("func_0c74")) n += c.a == id;
        return n;
    }
    // Up to state 3, the effect record made and its signal given.
    void up_to_waiting() {
        ASSERT_TRUE(frame().ok);
        ASSERT_TRUE(frame().ok);
        const uint16_t effect = word(hc::kRecord + hc::kRelated2);
        write(uint16_t(effect + 0x21), {0x80});
        ASSERT_TRUE(frame().ok);
        ASSERT_EQ(f(hc::kState), 3);
    }
    int sparks() const {
        int n = 0;
        for (int page = 0xD0; page < 0xE0; page++) n += read(uint16_t(page << 8 | 0xC1)) == 0x30;
        return n;
    }
};

TEST(HoveringHealer, ComesOutOfItsEffectRecord) {
    Healer m;
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 1);
    EXPECT_EQ(m.f(hc::kZ), 0xF0);
    EXPECT_EQ(m.f(hc::kDrawFlags), 0);
    for (int page = 0xD0; page < 0xE0; page++) m.write(uint16_t(page << 8 | 0x40), {1});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 1);  // no free record: again next frame
    m.write(0xD440, {0});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 2);
    EXPECT_EQ(m.word(hc::kRecord + hc::kRelated2), 0xD440);
    EXPECT_EQ(m.read(0xD441), 0x05);
    EXPECT_EQ(m.read(0xD442), 0x02);
    EXPECT_EQ(m.read(0xD44F), 0xF0);  // at its height
    EXPECT_EQ(m.read(kMusicPlaying), 0x0F);
    EXPECT_TRUE(m.calls_of("func_0c74").empty());
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), 2);
        EXPECT_EQ(m.f(hc::kDrawFlags), 0);
    }
    m.write(0xD461, {0x80});
    m.character(0x10, 0x60);  // out of reach, above it
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 3);
    EXPECT_EQ(m.f(hc::kDrawFlags), 0xC1);  // state 3 ran in the same frame
}

// 16-48 pixels below, up to 24 either side, measured without the height;
// nothing while the character is not free to act.
TEST(HoveringHealer, ContactWindowBelowIt) {
    struct Case { int dy, dx; bool ready, contact; int y = 0x40; };
    const Case cases[] = {{0x10, 0, true, true},   {0x30, 0, true, true},     {0x0F, 0, true, false},
                          {0x31, 0, true, false},  {0x20, 0x18, true, true},  {0x20, -0x18, true, true},
                          {0x20, 0x19, true, false}, {0x20, -0x19, true, false}, {0x20, 0, false, false},
                          // below it across the wrap of y: the borrow of the first subtraction is dropped
                          {0x10, 0, true, true, 0xF0}, {0x31, 0, true, false, 0xF0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dy " << c.dy << " dx " << c.dx << " ready " << c.ready << " y " << c.y);
        Healer m;
        m.up_to_waiting();
        m.f(hc::kZ, 0xE0);
        m.f(hc::kY, uint8_t(c.y));
        m.character(uint8_t(c.y + c.dy), uint8_t(0x60 + c.dx));
        if (!c.ready) m.write(0xD024, {0});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), c.contact ? 4 : 3);
        EXPECT_EQ(m.read(kCutscene), c.contact ? 0x80 : 0);
        EXPECT_EQ(m.read(kFreeze), c.contact ? 0x21 : 0);
        EXPECT_EQ(m.calls_of("func_184b").size(), c.contact ? 1u : 0u);
        if (c.contact) { EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x4100); }
    }
}

// Below full health: eight sparks on frames 12-96 of the healing, state 6
// on 108, the item on 138, then the wait for the sparks, 30 frames of pause,
// the pause's end and 60 frames of blinking.
TEST(HoveringHealer, HealingTimeline) {
    Healer m;
    m.up_to_waiting();
    m.character(0x60, 0x60);
    ASSERT_TRUE(m.frame().ok);  // the contact
    ASSERT_EQ(m.f(hc::kState), 4);
    m.f(hc::kCollisionResult, 0x80);  // never looked at
    int sound_8c = 0;
    const uint8_t bob = m.f(hc::kLocal30);
    for (int frame = 1; frame <= 138; frame++) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        m.write(hc::kFrameTick, {uint8_t(frame)});
        ASSERT_TRUE(m.frame().ok);
        sound_8c += m.sounds(0x8C);
        EXPECT_EQ(m.sparks(), std::min(frame / 12, 8));
        EXPECT_EQ(m.f(hc::kLocal31), std::min(frame / 12, 8));
        EXPECT_EQ(m.f(hc::kState), frame < 108 ? 5 : frame < 138 ? 6 : 7);
        EXPECT_EQ(m.calls_of("func_16eb").size(), frame == 138 ? 1u : 0u);
        EXPECT_TRUE(m.calls_of("func_184b").empty()) << "the only text is the contact's";
        EXPECT_EQ(m.f(hc::kLocal30), uint8_t(bob - frame)) << "the bob in every frame";
    }
    const auto give = m.calls_of("func_16eb")[0];
    EXPECT_EQ(give.a, 0x29);
    EXPECT_EQ(give.c, 0x40);
    EXPECT_EQ(sound_8c, 138 / 8 + (138 % 8 == 0));
    // Each spark linked to this record, the bytes beside the link untouched.
    int linked = 0;
    for (int page = 0xD0; page < 0xE0; page++) {
        const uint16_t at = uint16_t(page << 8 | 0xC0);
        if (m.read(uint16_t(at + 1)) != 0x30) continue;
        linked++;
        EXPECT_EQ(m.bytes(uint16_t(at + 0x15), 4), (std::vector<uint8_t>{0, 0x80, hc::kPage, 0})) << page;
    }
    EXPECT_EQ(linked, 8);
    int effects = 0;  // a spark makes no effect record
    for (int page = 0xD0; page < 0xE0; page++)
        effects += m.read(uint16_t(page << 8 | 0x41)) == 5 && m.read(uint16_t(page << 8 | 0x42)) == 2;
    EXPECT_EQ(effects, 1);
    // State 7 until the sparks are done: the sound, the bob and no text.
    for (int i = 0; i < 5; i++) {
        m.write(hc::kFrameTick, {uint8_t(i == 2 ? 0x10 : 0x11)});
        const uint8_t before = m.f(hc::kLocal30);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.sounds(0x8C), i == 2 ? 1 : 0) << i;
        EXPECT_EQ(m.f(hc::kLocal30), uint8_t(before - 1)) << i;
    }
    EXPECT_EQ(m.f(hc::kState), 7);
    m.f(hc::kLocal31, 0);  // the sparks are done
    m.write(hc::kFrameTick, {1});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 8);
    EXPECT_EQ(m.f(hc::kCounter), 0x1D);
    for (int i = 0; i < 28; i++) {
        const uint8_t before = m.f(hc::kLocal30);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kLocal30), uint8_t(before - 1)) << i;
        EXPECT_TRUE(m.calls_of("func_184b").empty()) << i;
    }
    EXPECT_EQ(m.read(kCutscene), 0x80);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 9);
    EXPECT_EQ(m.read(kCutscene), 0);
    EXPECT_EQ(m.read(kFreeze), 0);
    EXPECT_EQ(m.sounds(0x91), 1);
    EXPECT_EQ(m.f(hc::kCounter), 0x3B);
    EXPECT_TRUE(m.f(hc::kDrawFlags) & 0x80);  // odd counts show it
    int shown = 0, hidden = 0;
    for (int i = 0; i < 58; i++) {
        ASSERT_TRUE(m.frame().ok);
        (m.f(hc::kDrawFlags) & 0x80 ? shown : hidden)++;
    }
    EXPECT_EQ(shown + hidden, 58);
    EXPECT_EQ(hidden, 29);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.record(), std::vector<uint8_t>(0x40, 0));
}

// Full health: the other text, 30 frames and the blink; no spark, no item,
// no sound 0x8C.
TEST(HoveringHealer, FullHealthOnlyTalks) {
    Healer m;
    m.write(kHealth, {0x40, 0x40});
    m.up_to_waiting();
    m.character(0x60, 0x60);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 8);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x4105);
    int sound_8c = 0;
    for (int i = 0; i < 30; i++) {
        m.write(hc::kFrameTick, {uint8_t(i * 8)});
        ASSERT_TRUE(m.frame().ok);
        sound_8c += m.sounds(0x8C);
        EXPECT_TRUE(m.calls_of("func_16eb").empty());
        EXPECT_EQ(m.f(hc::kState), i < 29 ? 8 : 9) << i;  // 30 frames of pause
    }
    EXPECT_EQ(m.f(hc::kState), 9);
    EXPECT_EQ(sound_8c, 0);
    EXPECT_EQ(m.sparks(), 0);
}

// No free secondary record: that spark is skipped and not waited for.
TEST(HoveringHealer, SkippedSparksAreNotWaitedFor) {
    Healer m;
    m.up_to_waiting();
    m.character(0x60, 0x60);
    ASSERT_TRUE(m.frame().ok);
    for (int page = 0xD0; page < 0xE0; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
    for (int i = 0; i < 60; i++) ASSERT_TRUE(m.frame().ok);
    m.write(0xD9C0, {0});
    for (int i = 0; i < 48; i++) ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kLocal31), 1);
    EXPECT_EQ(m.f(hc::kState), 6);
}

// The bob from local_30 = 0: -16 for seven tail frames, then -15, -16, -17,
// -18, -17, -16, -15, -14 for eight frames each; the priority follows the
// character.
TEST(HoveringHealer, BobAndPriority) {
    Healer m;
    m.up_to_waiting();
    m.f(hc::kLocal30, 0);
    m.f(hc::kZ, 0xF0);
    m.restart_ticks();
    const int8_t steps[8] = {-15, -16, -17, -18, -17, -16, -15, -14};
    for (int i = 0; i < 7 + 64 * 2; i++) {
        m.character(uint8_t(i % 3 == 0 ? 0x3F : 0x40), 0xF0);
        ASSERT_TRUE(m.frame().ok);
        const int8_t z = i < 7 ? -16 : steps[(i - 7) / 8 % 8];
        ASSERT_EQ(int8_t(m.f(hc::kZ)), z) << i;
        ASSERT_EQ(m.f(hc::kDrawFlags), i % 3 == 0 ? 0xC1 : 0xC2);
        ASSERT_EQ(m.ticks(), (i + 1) % hc::kAnimTicks);
    }
}

} // namespace
