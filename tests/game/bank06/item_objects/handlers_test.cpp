// The one-shot and line-pull handlers as the runner meets them: which of
// them a block cancels, the second character's refusals, and an effect
// record that cannot be made twice.
#include "item_objects.h"

namespace {

using iob::Bytes;

// Every animation of the character's list at 06:7000: param 0, then 1
// (item 0x15's moment), then the last entry.
class Machine : public iob::Machine {
public:
    Machine() {
        Bytes words;
        for (int i = 0; i < 0x38; i++) words.insert(words.end(), {0x00, 0x70});
        put_rom(0x06, 0x5A21, words);
        put_rom(0x06, 0x7000, {1, 0, 0x00, 1, 1, 0x01, 1, 2, 0x80});
        ram(0xD000, {0x01, 0x00});
        ram(0xD008, {0x01, 0x08, 0x00, 0x50, 0x00, 0x60});
        ram(iob::kInputHeld, {0x01});
        ram(iob::kInputAngle, {0xFF});
    }
    void item(uint8_t id) { ram(0xD200, {0x31, id, 0x00, 0x01, 0x00}); }
};

TEST(Handlers, WhichABlockCancels) {
    struct Case {
        uint8_t id;
        uint16_t handler;
        bool cancelled;
    } cases[] = {{0x07, 0x4A40, true}, {0x0C, 0x4A4B, true}, {0x1E, 0x4A4E, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.id));
        Machine m;
        m.item(c.id);
        m.ram(iob::kBlockTimer, {3});
        m.run(c.handler);
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), c.cancelled ? 0x00 : 0xFF);
        EXPECT_EQ(m.sounds(), c.cancelled ? Bytes{0x5A} : Bytes{});
        EXPECT_EQ(m.field(0xD6, iob::kId), c.cancelled ? 0x00 : c.id) << "the effect record on D6";
    }
}

TEST(Handlers, Item07KeepsItsPriorityOffGround8) {
    for (uint8_t ground : {0, 8}) {
        Machine m;
        m.item(0x07);
        m.ram(iob::kGroundType, {ground});
        m.run(0x4A40);
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), ground == 8 ? 0xFF : 0x31);
        EXPECT_EQ(m.field(0xD2, iob::kState), 1);
    }
}

TEST(Handlers, Item15) {
    {
        SCOPED_TRACE("refused while the second character is controlled");
        Machine m;
        m.item(0x15);
        m.ram(iob::kControlled, {0xD1});
        m.run(0x4DD1);
        EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00);
        EXPECT_EQ(m.animations(), Bytes{});
    }
    for (bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "one already lives" : "none yet");
        Machine m;
        m.item(0x15);
        if (earlier) m.ram(0xD900, {0x01, 0x15, 0x00});
        m.run(0x4DD1);
        EXPECT_EQ(m.animations(), Bytes{0x1A});
        m.run(0x4DD1);  // param 1: the moment
        if (!earlier) {
            EXPECT_EQ(m.ram_bytes(0xD700, 3), (Bytes{0x01, 0x15, 0x00}));
            EXPECT_EQ(m.field(0xD7, iob::kY), 0x54) << "in front: +4, +6 facing right";
            EXPECT_EQ(m.field(0xD7, iob::kX), 0x66);
            EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x31);
        } else {
            EXPECT_EQ(m.field(0xD7, iob::kEnabled), 0x00) << "no second one";
            EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0x00) << "this one ends";
        }
    }
}

// With the second character controlled the line search finds nothing: the
// sound and the state, no pull.
TEST(Handlers, LinePullOfTheSecondCharacter) {
    Machine m;
    m.allow_fallback(0x06, 0x51CD, 0x51D6);
    m.watch("func_22d9");
    m.item(0x08);
    m.ram(0xCC49, {3});
    m.ram(0xCF00, Bytes(0xB0, 0x3F));
    m.ram(iob::kControlled, {0xD1});
    m.run(0x51CD);
    EXPECT_EQ(m.field(0xD2, iob::kState), 1);
    EXPECT_EQ(m.sounds(), Bytes{0xAF});
    EXPECT_EQ(m.byte(iob::kPullState), 0x01);
    EXPECT_EQ(m.calls_of("func_22d9").size(), 0u);
}

} // namespace
