// The circling flier: its first frame, the loop's turn rates and facing,
// and the second variant's drop on the scene's cue.
#include "item_objects.h"

namespace {

using iob::Bytes;

constexpr uint16_t kCue = 0xCFC0;

class Machine : public iob::Machine {
public:
    explicit Machine(uint8_t variant) {
        allow_fallback(0x06, 0x6CF4, 0x6CF7);  // the state dispatch
        for (const char* name : {"func_2a51", "func_1fdb", "func_232b", "func_2a36"}) watch(name);
        Bytes words;
        for (int i = 0; i < 0x20; i++) words.insert(words.end(), {0x00, 0x70});
        put_rom(0x06, 0x6016, words);  // id 0x12's animations, each one long entry
        put_rom(0x06, 0x7000, {0xF0, 0, 0x00, 0xF0, 1, 0x00});
        // A param past the two rows: the loop's row goes by the variant alone.
        ram(0xD100, {0x01, 0x12, variant, uint8_t(variant + 2)});
        ram(0xD10B, {0x50, 0x00, 0x48});
    }
    void frame() {
        set([](GBContext* x) { x->b = 0x00; x->c = 0x00; });
        run("func_06_6cf4", 0xD1);
    }
};

TEST(CirclingFlier, FirstFrame) {
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Machine m(variant);
        m.frame();
        EXPECT_EQ(m.field(0xD1, iob::kState), 1);
        EXPECT_EQ(m.field(0xD1, iob::Field(0x10)), 0x32);
        EXPECT_EQ(m.field(0xD1, iob::kLocal36), 4);
        EXPECT_EQ(m.field(0xD1, iob::kZ), variant ? 0xD0 : 0xF0);
        EXPECT_EQ(m.byte(iob::kControlled), variant ? 0xD1 : 0x00);
        EXPECT_EQ(m.field(0xD1, iob::kAngle), 0x17);
        EXPECT_EQ(m.field(0xD1, iob::Field(0x06)), 10);
        EXPECT_EQ(m.calls_of("func_2a51").size(), 0u) << "no facing yet";
        EXPECT_EQ(m.field(0xD1, iob::Field(0x1A)), 0xC0);
    }
}

// The first facing animation (6, down) starts when the angle reaches 20:
// after 10 + 9 + 8 frames on row 0, 10 + 8 + 6 on row 1; the height stays.
TEST(CirclingFlier, Loop) {
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Machine m(variant);
        m.frame();
        const uint8_t z = m.field(0xD1, iob::kZ);
        int frames = 0;
        for (; frames < 40; frames++) {
            m.frame();
            ASSERT_EQ(m.calls_of("func_1fdb").size(), 1u);
            if (!m.calls_of("func_2a51").empty()) break;
        }
        EXPECT_EQ(frames + 1, variant ? 24 : 27);
        EXPECT_EQ(m.calls_of("func_2a51")[0].a, 6);
        EXPECT_EQ(m.field(0xD1, iob::kAngle), 20);
        EXPECT_EQ(m.field(0xD1, iob::kDirection), 2);
        EXPECT_EQ(m.field(0xD1, iob::kZ), z);
        EXPECT_EQ(m.field(0xD1, iob::kSubState), 0);
    }
}

TEST(CirclingFlier, VariantZeroIgnoresTheCue) {
    Machine m(0);
    m.frame();
    m.ram(kCue, {1});
    m.frame();
    EXPECT_EQ(m.field(0xD1, iob::kSubState), 0);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x10)), 0x32);
}

TEST(CirclingFlier, DropOnTheCue) {
    Machine m(1);
    m.frame();
    m.ram(kCue, {0x80});
    m.frame();
    EXPECT_EQ(m.field(0xD1, iob::kSubState), 1);
    EXPECT_EQ(m.ram_bytes(0xD114, 2), (Bytes{0x00, 0xFF}));
    EXPECT_EQ(m.field(0xD1, iob::kAngle), 0x0E);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x10)), 0x14);
    ASSERT_EQ(m.calls_of("func_2a51").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x1B);
    m.ram(kCue, {0});  // no effect any more
    int frames = 0;
    for (; frames < 400 && m.field(0xD1, iob::kSubState) == 1; frames++) {
        m.frame();
        ASSERT_EQ(m.calls_of("func_232b").size(), 1u);
        EXPECT_EQ(m.calls_of("func_232b")[0].c, 0x20);
        EXPECT_EQ(m.calls_of("func_1fdb").size(), 1u) << "it moves while it drops";
        EXPECT_EQ(m.calls_of("func_2a36").size(), 1u);
    }
    ASSERT_EQ(m.field(0xD1, iob::kSubState), 2);
    EXPECT_EQ(m.field(0xD1, iob::kZ), 0x00) << "on the ground";
    EXPECT_EQ(m.field(0xD1, iob::kLocal31), 1) << "the next entry at once";
    // At rest: nothing moves any more.
    const Bytes before = m.ram_bytes(0xD100, 0x40);
    m.frame();
    EXPECT_EQ(m.ram_bytes(0xD100, 0x40), before);
    EXPECT_EQ(m.calls_of("func_1fdb").size(), 0u);
}

} // namespace
