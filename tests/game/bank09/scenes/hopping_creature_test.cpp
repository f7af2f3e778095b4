// Id 0x72: the creature that hops in place.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kLocal37 = 0x37, kRadiusY = 0x26, kAnimCounter = 0x20, kAnimParam = 0x21;
constexpr uint8_t kAnimPointer = 0x22, kDrawFlags = 0x1A;

int height(const Machine& m) { return int16_t(m.field(kZ) << 8 | m.field(Field(0x0E))); }

// Frames from the first motion frame to the landing, at most `limit`.
int frames_to_landing(Machine& m, const char* entry, int limit = 60) {
    for (int frame = 1; frame <= limit; frame++) {
        m.frame(entry);
        if (height(m) == 0) return frame;
    }
    return -1;
}

// The sequence's step decides once: still at step 1 (animation 1 frozen,
// no hop, no turn), otherwise hopping; either way solid.
TEST(HoppingCreature, StillOrActive) {
    for (uint8_t progress : {0x01, 0x00, 0x02, 0x03}) {
        SCOPED_TRACE(int(progress));
        Machine m;
        m.ram(0xCCED, {progress});
        m.set_field(kId, {0x72, 0x00});
        m.set_field(kY, {0x40, 0x00, 0x40});
        m.set_field(Field(kLocal37), {0x33, 0x5A, 0x39}); // local_38 written either way, its neighbours not
        m.watch("func_25cb");
        m.watch("func_25b8");
        m.watch("func_261d");
        m.watch("func_15e9");
        m.frame("func_09_6f8c");
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        bool still = progress == 1;
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.field(kLocal38), still ? 0 : 1);
        EXPECT_EQ(m.field(Field(kRadiusY)), still ? 0 : 6);
        EXPECT_EQ(m.field(Field(kRadiusY + 1)), still ? 0 : 6);
        EXPECT_EQ(m.field(Field(kLocal37)), still ? 0x33 : 2);
        EXPECT_EQ(m.field(Field(0x39)), 0x39);
        const std::vector<uint8_t> hop = still ? std::vector<uint8_t>{0, 0} : std::vector<uint8_t>{0x80, 0xFF};
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), hop);
        if (still) {
            ASSERT_FALSE(m.calls_of("func_25cb").empty());
            EXPECT_EQ(m.calls_of("func_25cb").back().a, 0x01);
            EXPECT_TRUE(m.calls_of("func_261d").empty());
        } else {
            EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
            EXPECT_EQ(frames_to_landing(m, "func_09_6f8c"), 20);
            EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0x80, 0xFF}));
            continue;
        }
        m.ram(0xCCED, {0x00});
        for (int i = 0; i < 8; i++) { // the watches count one frame each
            m.ram(0xCC00, {uint8_t(i)});
            m.frame("func_09_6f8c");
            EXPECT_TRUE(m.calls_of("func_25b8").empty());
            EXPECT_TRUE(m.calls_of("func_25cb").empty());
            EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
        }
        EXPECT_EQ(height(m), 0);
        EXPECT_EQ(m.field(Field(kDrawFlags)) & 0xC0, 0xC0);
    }
}

// Every eighth frame it takes the player's side; the animation starts
// only when the side changes.
TEST(HoppingCreature, TurnsToThePlayer) {
    Machine m;
    m.set_field(kEnabled, {0x01, 0x72, 0x00, 0x00, 0x01});
    m.set_field(kY, {0x40, 0x00, 0x40});
    m.set_field(kLocal38, {0x01});
    m.set_field(Field(kLocal37), {0x02});
    m.set_field(Field(kAnimCounter), {0x50});
    m.watch("func_25cb");
    const struct {
        uint8_t tick, py, px, side;
        bool started;
    } steps[] = {
        {0x01, 0x40, 0x60, 0x02, false}, // not an eighth frame
        {0x08, 0x40, 0x60, 0x01, true},  {0x10, 0x40, 0x70, 0x01, false},
        {0x18, 0x20, 0x40, 0x00, true},  {0x20, 0x40, 0x20, 0x03, true},
        {0x28, 0x60, 0x40, 0x02, true},
        {0x30, 0x1F, 0x67, 0x01, true}, // angle 4: right
        {0x38, 0x20, 0x5C, 0x00, true}, // angle 3: up
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(int(s.tick));
        m.ram(0xCC00, {s.tick});
        m.ram(0xD00B, {s.py, 0x00, s.px});
        m.frame("func_09_6f8c");
        EXPECT_EQ(m.field(Field(kLocal37)), s.side);
        ASSERT_EQ(m.calls_of("func_25cb").size(), s.started ? 1u : 0u);
        if (s.started) { EXPECT_EQ(m.calls_of("func_25cb").back().a, s.side); }
    }
    m.set_field(kState, {0x02}); // the sequence ends it
    m.frame("func_09_6f8c");
    EXPECT_TRUE(m.deleted());
}

// Any sub_id but 0 belongs to the scene.
TEST(HoppingCreature, SceneSubIds) {
    for (uint8_t sub : {0x04, 0x80}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        m.set_field(kId, {0x72, sub});
        m.watch("func_25cb");
        m.frame("func_09_6f8c");
        EXPECT_EQ(m.field(Field(kDrawFlags)), 0xC1);
        ASSERT_EQ(m.calls_of("func_25cb").size(), 2u);
        EXPECT_EQ(m.calls_of("func_25cb")[1].a, 0x04);
    }
}

// In the scene: it hops (13 frames a hop) until the cue, lands at once,
// plays up to the marked entry, and hops on showing that frame.
TEST(HoppingCreature, InTheScene) {
    Machine m;
    m.set_field(kId, {0x72, 0x01});
    m.watch("func_25cb");
    m.frame("func_09_6f8c");
    EXPECT_EQ(m.field(kState), 0x01);
    EXPECT_EQ(m.field(Field(kDrawFlags)), 0xC1);
    ASSERT_EQ(m.calls_of("func_25cb").size(), 2u); // the default, then 4
    EXPECT_EQ(m.calls_of("func_25cb")[1].a, 0x04);

    m.put_rom(0x14, 0x7F00, {0x05, 0x00, 0x00, 0x03, 0x00, 0x80, 0x09, 0x00, 0x00});
    m.set_field(Field(kAnimPointer), {0x00, 0x7F});
    m.set_field(Field(kAnimCounter), {0x50});
    m.set_field(Field(0x14), {0x40, 0xFF});
    int lowest = 0;
    for (int frame = 1; frame <= 13; frame++) {
        m.frame("func_09_6f8c");
        lowest = std::min(lowest, height(m));
        EXPECT_EQ(height(m) == 0, frame == 13) << frame;
    }
    EXPECT_EQ(lowest, -672); // -0.75 a frame, 0.125 of gravity: 2.625 pixels
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0x40, 0xFF}));
    EXPECT_EQ(m.field(Field(kAnimCounter)), 0x50); // no animation while it waits
    for (int i = 0; i < 5; i++) m.frame("func_09_6f8c");
    ASSERT_LT(height(m), 0);

    m.ram(0xCBB5, {0x80}); // any value but 0 is the cue
    m.frame("func_09_6f8c");
    EXPECT_EQ(m.field(kSubState), 0x01);
    EXPECT_EQ(height(m), 0);
    EXPECT_EQ(m.field(Field(kAnimCounter)), 0x05); // the next entry at once
    for (int i = 0; i < 8 && m.field(kSubState) == 1; i++) m.frame("func_09_6f8c");
    EXPECT_EQ(m.field(kSubState), 0x02);
    EXPECT_EQ(m.field(Field(kAnimParam)), 0x80);
    uint8_t counter = m.field(Field(kAnimCounter));
    // The cue cleared the height, not the speed: what was left of the hop
    // first, then full hops.
    EXPECT_EQ(frames_to_landing(m, "func_09_6f8c"), 3);
    EXPECT_EQ(frames_to_landing(m, "func_09_6f8c"), 13);
    EXPECT_EQ(m.field(Field(kAnimCounter)), counter);
}

} // namespace
