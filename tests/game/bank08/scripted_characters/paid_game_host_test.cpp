// The paid game host of id 0x5A: the offer that starts the game when its
// script ends, the check of every game frame (busy item or filled button
// slot, the linked record or the character off the field) and the end:
// sound stopped, the character's record reset, the end script at once.
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kId = 0x5A;
constexpr uint16_t kResult = 0xCCEC, kProgress = 0xCCED, kOverride = 0xCCC9, kBusy = 0xCCA7,
                   kItemList = 0xC680, kSoundChannels = 0xC06D;
constexpr uint8_t kLinked = 0xD5;

// A host whose offer script ends after two waits, then its game running
// with the linked record (hittable block of page 0xD5) and the character
// in the middle of the field.
void game(Machine& m) {
    m.script(0x6425, {0xD7, 0x02, 0x00});
    m.script(0x649A, {0xD7, 0x10, 0x00});
    m.record(kId, 0x00);
    m.set_field(kRelated, {0x80, kLinked});
    m.ram(uint16_t(kLinked << 8 | 0x8B), {0x40, 0x00, 0x50});
    m.character(0x40, 0x60);
    m.frames(3);
}

TEST(PaidGameHost, OfferStartsTheGame) {
    Machine m;
    m.script(0x6425, {0xD7, 0x02, 0x00});
    m.record(kId, 0x00);
    m.ram(kResult, {0x05});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kEnabled), 0x81);
    EXPECT_EQ(m.field(kLocal33), 0x23);
    EXPECT_EQ(m.field(kLocal30), 0xA3);
    EXPECT_EQ(m.word_field(kPointer), 0x6427) << "the offer's first step in the set-up frame";
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kEnabled), 0x01);
    EXPECT_EQ(m.byte(kProgress), 0x02);
    EXPECT_EQ(m.byte(kResult), 0x00);
    EXPECT_EQ(m.byte(kOverride), 0x01);
    EXPECT_EQ(m.field(kDrawFlags), 0x00) << "never drawn";
}

// The result by the order of the tests and the field's bounds.
TEST(PaidGameHost, GameCheck) {
    struct Case {
        const char* what;
        uint8_t busy, slot0, slot1, ly, lx, cy, cx, result;
    };
    const std::vector<Case> cases = {
        {"all in", 0, 0, 0, 0x40, 0x50, 0x40, 0x60, 0},
        {"low bounds in", 0, 0, 0, 0x16, 0x22, 0x61, 0x7D, 0},
        {"busy item", 1, 0, 0, 0x40, 0x50, 0x40, 0x60, 3},
        {"slot 0 over both outside", 0, 2, 0, 0x00, 0x00, 0x00, 0x00, 3},
        {"slot 1", 0, 0, 4, 0x40, 0x50, 0x40, 0x60, 3},
        {"busy and slot 0 alike", 1, 1, 0, 0x40, 0x50, 0x40, 0x60, 3},
        {"both slots alike", 0, 4, 4, 0x40, 0x50, 0x40, 0x60, 3},
        {"linked above", 0, 0, 0, 0x15, 0x50, 0x40, 0x60, 1},
        {"linked below", 0, 0, 0, 0x62, 0x50, 0x40, 0x60, 1},
        {"linked left", 0, 0, 0, 0x40, 0x21, 0x40, 0x60, 1},
        {"linked right, over the character", 0, 0, 0, 0x40, 0x7E, 0x00, 0x60, 1},
        {"linked cleared", 0, 0, 0, 0x00, 0x00, 0x40, 0x60, 1},
        {"character below", 0, 0, 0, 0x40, 0x50, 0x62, 0x60, 2},
        {"character right", 0, 0, 0, 0x40, 0x50, 0x40, 0x7E, 2},
        {"character left", 0, 0, 0, 0x40, 0x50, 0x40, 0x21, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        game(m);
        ASSERT_EQ(m.field(kState), 2);
        m.ram(kBusy, {k.busy});
        m.ram(kItemList, {k.slot0, k.slot1});
        m.ram(uint16_t(kLinked << 8 | 0x8B), {k.ly, 0x00, k.lx});
        m.character(k.cy, k.cx);
        m.ram(kResult, {0x07});
        m.frame();
        EXPECT_EQ(m.byte(kResult), k.result);
        EXPECT_EQ(m.field(kState), k.result ? 3 : 2);
    }
}

// The end: all sound stopped, the character's record reset, the host
// running restricted again and its end script's first step at once.
TEST(PaidGameHost, GameEnds) {
    Machine m;
    m.watch("func_0c8e");
    game(m);
    m.ram(kBusy, {0x01});
    m.ram(0xD01B, {0x25, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x33});
    m.ram(0xD02B, {0x09, 0x08, 0x07, 0x06});
    m.ram(kSoundChannels, std::vector<uint8_t>(8, 0x05)); // music and effects on every channel
    m.frame();
    EXPECT_EQ(m.calls_of("func_0c8e").size(), 1u);
    EXPECT_EQ(m.wram(1, kSoundChannels, 8), std::vector<uint8_t>(8, 0x00)) << "every channel freed";
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kEnabled), 0x81);
    EXPECT_EQ(m.byte(kProgress), 0x03);
    EXPECT_EQ(m.byte(kBusy), 0x00);
    EXPECT_EQ(m.byte(kOverride), 0x00);
    EXPECT_EQ(m.byte(0xD01C), 0x25) << "attributes from their base";
    EXPECT_EQ(m.byte(0xD02A), 0x00);
    EXPECT_EQ(m.byte(0xD02B), 0x00);
    EXPECT_EQ(m.byte(0xD02E), 0x00);
    EXPECT_EQ(m.word_field(kPointer), 0x649C) << "the end script's first step ran";
    EXPECT_EQ(m.io(0xFF07), 0x04) << "the sound timer runs again";
    m.frames(3);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
    // State 3 is the script step alone: with the player defeated it holds,
    // and the bank stays mapped.
    const uint16_t at = m.word_field(kPointer);
    const uint8_t wait = m.field(kCounter);
    m.ram(0xCC34, {0x01});
    m.frame();
    EXPECT_EQ(m.word_field(kPointer), at);
    EXPECT_EQ(m.field(kCounter), wait);
    EXPECT_EQ(m.mapped_bank(), 0x08);
}

// The end script goes on by price_check_result through its table: 0 and 1
// to one branch, 2 and 3 to their own. The jump command before the table
// is the test's.
TEST(PaidGameHost, EndScriptBranchesByResult) {
    const uint16_t targets[4] = {0x64C5, 0x64C5, 0x64DC, 0x64E4};
    for (uint8_t result = 0; result < 4; result++) {
        SCOPED_TRACE(int(result));
        Machine m;
        m.script(0x64BA, {0x87, uint8_t(kResult), uint8_t(kResult >> 8)});
        m.record(kId, 0x00);
        m.set_field(kState, {0x03});
        m.set_field(kPointer, {0xBA, 0x64});
        m.ram(kResult, {result});
        m.frame();
        EXPECT_EQ(m.word_field(kPointer), targets[result]);
    }
}

} // namespace
