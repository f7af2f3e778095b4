// The link-exchange characters of id 0x89: their first frame by variant,
// waiting near the controlled character, the script by variant and by what
// the player owns, and the exchange over the cable with its time-out and
// its results.
#include "bank0a_objects.h"

namespace {

using namespace b0a;

constexpr uint16_t kCutsceneActive = 0xCC02, kFreezeFlags = 0xCCA4, kBlockList = 0xCCCA,
                   kTextBoxPosition = 0xCBAC, kTextBoxFlags = 0xCBAE, kTextEntry = 0xCBA2,
                   kTextGroup = 0xCBA3, kItem2dValue = 0xC6C7, kExchangeFlags = 0xC616,
                   kProfile18 = 0xC612, kFlag28 = 0xC6CF, kScreenResult = 0xCBC2,
                   kLinkActive = 0xFFB8, kLinkState = 0xFFBB, kLinkTimeout = 0xD989;
constexpr uint8_t kScriptPointer = 0x18, kLocal31 = 0x31, kLocal36 = 0x36, kLocal3a = 0x3A;

class Exchange : public Machine {
public:
    explicit Exchange(uint8_t sub_id) {
        animations(0x89, std::vector<std::vector<uint8_t>>(10, {0x10, 0x00, 0x00}));
        watch("func_25cb");
        watch("func_25b8");
        record(0x89, sub_id);
        set_field(kY, {0x38});
        set_field(kX, {0x38});
        ram(0xD00B, {0x38}); // the controlled character on the record
        ram(0xD00D, {0x38});
        // Every result script ends at once.
        for (uint16_t s : {0x49E2, 0x4ACA, 0x4AC2, 0x4AE2, 0x4AA0, 0x4AD9, 0x4B0A, 0x4B14, 0x4AD6,
                           0x4ADF, 0x4ADC})
            put_rom(0x0B, s, {0x00});
    }
    uint8_t f(uint8_t offset) const { return byte(uint16_t(kPage << 8 | (0x40 + offset))); }
    void set_f(uint8_t offset, const std::vector<uint8_t>& bytes) {
        ram(uint16_t(kPage << 8 | (0x40 + offset)), bytes);
    }
    uint16_t script() const { return uint16_t(f(kScriptPointer) | f(kScriptPointer + 1) << 8); }
    // The animations started in the last frame.
    std::vector<uint8_t> started() const {
        std::vector<uint8_t> a;
        for (const gbx::Call& c : calls_of("func_25cb")) a.push_back(c.a);
        return a;
    }
    bool ticked() const { return !calls_of("func_25b8").empty(); }
    // In state 5 at a sub-state, as the exchange question leaves it.
    void exchange(uint8_t sub_state) {
        frame();
        set_field(kState, {0x05, sub_state});
        ram(kFreezeFlags, {0x11});
    }
};

TEST(LinkExchange, FirstFrameByVariant) {
    for (uint8_t sub_id : {0x00, 0x01, 0x06}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Exchange m(sub_id);
        m.default_animation(7);
        m.frame();
        EXPECT_EQ(m.started().front(), 7); // the default animation first
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.f(0x30), 0xB0);
        EXPECT_EQ(m.f(0x33), 0x30);
        EXPECT_EQ(m.byte(kTextBoxPosition), 2);
        EXPECT_EQ(m.byte(kTextBoxFlags), 8);
        uint8_t cell = uint8_t((0x38 & 0xF0) | (0x38 >> 4));
        if (sub_id == 0) {
            EXPECT_EQ(m.field(kState), 4);
            EXPECT_EQ(m.script(), 0x49E2);
            EXPECT_EQ(m.field(kRadiusY), 0);
            EXPECT_EQ(m.byte(uint16_t(kRoomCollisionMap + cell)), 0);
            EXPECT_EQ(m.byte(kBlockList), 0);
        } else {
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kRadiusY), 6);
            EXPECT_EQ(m.field(kRadiusX), 6);
            EXPECT_EQ(m.byte(uint16_t(kRoomCollisionMap + cell)), 0x0F);
            EXPECT_EQ(m.byte(kBlockList), kPage);
            EXPECT_EQ(m.byte(kBlockList + 1), 0x71);
            EXPECT_EQ(m.started().back(), sub_id);
        }
    }
}

// Only sub_id 0 is solid: the controlled character is pushed out of it.
TEST(LinkExchange, OnlySubId0IsSolid) {
    for (uint8_t sub_id : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Exchange m(sub_id);
        m.set_field(kParam, {0x00});
        m.frame();
        m.set_field(kRadiusY, {0x06, 0x06});
        m.ram(0xD00B, {0x3A});
        m.ram(0xD00D, {0x3B});
        m.ram(kTextBoxOpen, {0x01});
        m.frame();
        EXPECT_EQ(m.byte(0xD00B), 0x3A);
        EXPECT_EQ(m.byte(0xD00D), sub_id == 0 ? 0x3E : 0x3B); // out to the right
    }
}

// With a text box open the box's place and mode are left alone.
TEST(LinkExchange, OpenBoxKeepsItsPlace) {
    Exchange m(1);
    m.ram(kTextBoxOpen, {0x01});
    m.ram(kTextBoxPosition, {0x00, 0x00, 0x00});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(kTextBoxPosition), 0);
    EXPECT_EQ(m.byte(kTextBoxFlags), 0);
}

// 24 pixels away (summed) it holds its first frame; nearer it animates and
// only then does the talk byte count.
TEST(LinkExchange, WaitsUntilSpokenToNearby) {
    Exchange m(6);
    m.frame();
    m.ram(0xD00B, {0x44}); // 12 + 12 pixels away
    m.ram(0xD00D, {0x2C});
    m.set_f(kLocal31, {0x01});
    m.frame();
    EXPECT_EQ(m.started(), std::vector<uint8_t>{6});
    EXPECT_FALSE(m.ticked());
    EXPECT_EQ(m.field(kState), 1);

    m.ram(0xD00D, {0x2D});
    m.set_f(kLocal31, {0x00});
    m.frame();
    EXPECT_TRUE(m.ticked());
    EXPECT_TRUE(m.started().empty());
    EXPECT_EQ(m.field(kState), 1);

    m.set_f(kLocal31, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.f(kLocal31), 0);
    EXPECT_EQ(m.byte(kCutsceneActive), 1);
    EXPECT_EQ(m.byte(kFreezeFlags), 1);
    EXPECT_EQ(m.byte(kBlockList), 0);
    EXPECT_EQ(m.started(), std::vector<uint8_t>{7});
}

struct Choice {
    uint8_t sub_id;
    bool owned, flag28;
    uint8_t profile18, profile19;
    uint16_t script;
};

// Ready: item 0x2C owned, and game flag 0x28 or either profile byte.
TEST(LinkExchange, ScriptByVariantAndReadiness) {
    const std::vector<Choice> cases = {
        {1, true, true, 0, 0, 0x4ACA},   {1, true, false, 1, 0, 0x4ACA}, {1, true, false, 0, 1, 0x4ACA},
        {1, true, false, 0, 0, 0x4AC2},  {1, false, true, 1, 1, 0x4AC2}, {6, true, true, 0, 0, 0x4AE2},
        {6, true, false, 0, 0x80, 0x4AE2}, {6, true, false, 0, 0, 0x4AA0}, {6, false, true, 0, 0, 0x4AA0},
        {5, true, true, 0, 0, 0x4AE2},   {3, false, false, 0, 0, 0x4AC2},
        {1, true, false, 0x33, 0x33, 0x4ACA}, // either byte set, however alike
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id) << " owned " << c.owned << " flag "
                                        << c.flag28 << " profile " << int(c.profile18) << "," << int(c.profile19));
        Exchange m(c.sub_id);
        if (c.owned) gbx::own_item(m, 0x2C);
        m.ram(kFlag28, {uint8_t(c.flag28 ? 0x01 : 0x00)});
        m.ram(kProfile18, {c.profile18, c.profile19});
        m.ram(kItem2dValue, {0x5A});
        // Flags 0-7 count, alike bits too; the byte after them not.
        m.ram(kExchangeFlags, {0x80, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x06, 0x01});
        m.frame();
        m.set_f(kLocal31, {0x01});
        m.frame();
        m.frame();
        EXPECT_TRUE(m.ticked());
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.script(), c.script);
        EXPECT_EQ(m.f(kLocal36), c.owned ? 1 : 0);
        EXPECT_EQ(m.f(kLocal36 + 1), 0x5A);
        EXPECT_EQ(m.f(kLocal36 + 2), 0x86);
    }
}

// The results read from WRAM bank 4 hand the caller's bank back.
TEST(LinkExchange, ResultsKeepTheBank) {
    Exchange m(1);
    m.write(0xFF70, {0x02});
    m.regs(0x00, 0x00, 0x00, kPage, 0x00, 0x00, 0x00);
    ASSERT_TRUE(m.call(m.address("link_exchange_results")).ok);
    EXPECT_EQ(m.wram_bank(), 2);
}

// The script's end frees the game and closes; the closing animation's
// cue sends it back to waiting, to be spoken to again. Sub_id 0's
// script is all it does.
TEST(LinkExchange, ScriptEndThenClosing) {
    for (uint8_t sub_id : {1, 6}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Exchange m(sub_id);
        m.frame();
        m.set_f(kLocal31, {0x01});
        m.frame();
        m.ram(kTextBoxOpen, {0x01}); // the script holds
        m.frame();
        ASSERT_EQ(m.field(kState), 4);
        m.frame();
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_TRUE(m.ticked());
        m.ram(kTextBoxOpen, {0x00});
        m.ram(kItem2dValue, {0x77});
        m.frame();
        EXPECT_EQ(m.f(kLocal36 + 1), 0x77); // what the player owns, every frame
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_EQ(m.byte(kCutsceneActive), 0);
        EXPECT_EQ(m.byte(kFreezeFlags), 0);
        EXPECT_EQ(m.started(), std::vector<uint8_t>{uint8_t(sub_id + 2)});
        m.ram(kCutsceneActive, {0x01});
        m.frame();
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_TRUE(m.ticked());
        m.set_field(kAnimCounter, {0x05, 0x01});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(kCutsceneActive), 0);
        EXPECT_EQ(m.started(), std::vector<uint8_t>{sub_id});
        EXPECT_EQ(m.byte(kBlockList), kPage);
        EXPECT_EQ(m.byte(kBlockList + 1), 0x71);
    }

    Exchange z(0);
    z.frame();
    z.ram(kFreezeFlags, {0x01});
    z.frame();
    EXPECT_EQ(z.field(kState), 4);
    EXPECT_EQ(z.byte(kFreezeFlags), 0);
    EXPECT_TRUE(z.started().empty());
}

// No partner: a transfer of 0xE0 is offered every frame until the 512th,
// which times out even when the partner answers in it.
TEST(LinkExchange, NoPartnerTimesOut) {
    Exchange m(1);
    m.exchange(0);
    m.set_field(kCounter, {0x07, 0x09});
    m.ram(kTextBoxOpen, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_TRUE(m.ticked());
    m.ram(kTextBoxOpen, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.field(kCounter2), 2);
    EXPECT_EQ(m.started().back(), 4);
    m.watch("func_0c4f");
    for (int i = 1; i < 512; i++) {
        m.frame();
        ASSERT_EQ(m.field(kSubState), 1) << "frame " << i;
        ASSERT_EQ(m.calls_of("func_0c4f").size(), 1u) << "frame " << i;
    }
    m.write(0xFF02, {0x00}); // no transfer running while SB is cleared
    m.write(kLinkActive, {0xE0});
    m.frame();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.script(), 0x4AD9);
    EXPECT_EQ(m.io(0xFF01), 0x00);
    EXPECT_EQ(m.byte(kFreezeFlags), 0);
    EXPECT_EQ(m.started().back(), 2);
}

struct Outcome {
    uint8_t protocol, code;
    uint16_t script;
};

// A partner answers: the protocol runs while link_active holds; then the
// protocol's and the screen's results choose the script, a success 180
// frames after the protocol ended, with the partner's last byte kept.
TEST(LinkExchange, DirectExchangeResults) {
    const std::vector<Outcome> cases = {
        {0, 0, 0x4B0A}, {0, 0x8F, 0x4AD6}, {0, 0x85, 0x4ADF}, {0, 0x12, 0x4ADC}, {3, 0, 0x4ADC}, {3, 0x8F, 0x4AD6},
        {2, 0x85, 0x4ADF}, {0x85, 0x85, 0x4ADF}, // by the code alone
    };
    for (const Outcome& r : cases) {
        SCOPED_TRACE(testing::Message() << "protocol " << int(r.protocol) << " code " << int(r.code));
        Exchange m(1);
        m.exchange(1);
        m.set_field(kCounter, {0x20, 0x01});
        m.put_wram(4, kLinkTimeout, {0xB4, 0x00}); // as the idle reset leaves it
        m.write(kLinkActive, {0xE1});
        m.frame();
        ASSERT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.hram(kLinkState + 1), 2);
        EXPECT_EQ(m.field(kCounter), 180);
        EXPECT_EQ(m.byte(kTextBoxOpen), 1);
        EXPECT_EQ(m.byte(kTextEntry), 0x30);
        EXPECT_EQ(m.byte(kTextGroup), 0x34);
        m.ram(kTextBoxOpen, {0x00});
        m.watch("func_0c69");
        m.frames(3);
        EXPECT_EQ(m.field(kCounter), 180);
        EXPECT_EQ(m.calls_of("func_0c69").size(), 1u); // the protocol runs each frame
        EXPECT_EQ(m.hram(kLinkActive), 0xE1); // still waiting for the partner's block
        m.write(kLinkActive, {0x00});
        m.write(kLinkState, {r.protocol});
        m.ram(kScreenResult, {r.code});
        m.put_wram(4, 0xD98D, {0x33});
        m.frame();
        if (r.script != 0x4B0A) {
            EXPECT_EQ(m.field(kState), 4);
            EXPECT_EQ(m.script(), r.script);
            EXPECT_EQ(m.byte(kFreezeFlags), 0);
            EXPECT_EQ(m.f(kLocal3a), 0);
            continue;
        }
        EXPECT_EQ(m.f(kLocal3a), 0x33);
        m.put_wram(4, 0xD98D, {0x34});
        m.frames(178);
        EXPECT_EQ(m.field(kState), 5);
        EXPECT_EQ(m.field(kCounter), 1);
        EXPECT_EQ(m.wram_bank(), 1);
        m.frame();
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.script(), 0x4B0A);
        EXPECT_EQ(m.f(kLocal3a), 0x34);
        EXPECT_EQ(m.byte(kFreezeFlags), 0);
    }
}

// Through the subscreen: kind 8 opens once no box is open; afterwards the
// results as before, success with its own script.
TEST(LinkExchange, SubscreenExchangeResults) {
    const std::vector<Outcome> cases = {{0, 0, 0x4B14},    {0, 0x8F, 0x4AD6},    {0, 0x85, 0x4ADF},
                                        {1, 0, 0x4ADC},    {2, 0x85, 0x4ADF},    {0x85, 0x85, 0x4ADF}};
    for (const Outcome& r : cases) {
        SCOPED_TRACE(testing::Message() << "protocol " << int(r.protocol) << " code " << int(r.code));
        Exchange m(1);
        m.watch("func_1a76");
        m.exchange(3);
        m.ram(kTextBoxOpen, {0x01});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 3);
        m.ram(kTextBoxOpen, {0x00});
        m.frame();
        ASSERT_EQ(m.calls_of("func_1a76").size(), 1u);
        EXPECT_EQ(m.calls_of("func_1a76")[0].a, 8);
        EXPECT_EQ(m.field(kSubState), 4);
        m.write(kLinkState, {r.protocol});
        m.ram(kScreenResult, {r.code});
        m.frame();
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.script(), r.script);
        EXPECT_EQ(m.byte(kFreezeFlags), 0);
    }
}

} // namespace
