// The code reward giver, run one frame at a time as the class-0x40 loop's
// dispatch enters it: the number given once, the hidden reward left for the
// next reveal, the reward at once with its show, and what happens when no
// record is free.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/gb_context.h"
#include "bank15_image.h"

namespace {

constexpr uint8_t kPage = 0xD2;
constexpr uint16_t kGlobalFlags = 0xC6CA, kRoomVars = 0xCFC0, kRevealedCell = 0xCCBC;
constexpr uint16_t kOverride = 0xCCBD, kFadeKind = 0xC4AB, kTextBoxOpen = 0xCBA0;
constexpr uint16_t kLevel01 = 0xC6A9, kCount03 = 0xC6AA, kCapacity03 = 0xC6AB, kLevel05 = 0xC6AC;
constexpr uint16_t kLevel2C = 0xC6C6, kHudFlags = 0xCBEA, kGfxRequest = 0xCC17;
constexpr uint8_t kWaitingFlag = 0x2C;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kLocal38 = 0x38,
};

struct Giver : gbx::Machine {
    explicit Giver(uint8_t number) : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        write(0xFFAC, {0x40});
        write(0xFFB3, {0xA0});             // sound_queue_write_index
        ram(0xCC48, {0xD0});               // controlled_object_page
        ram(0xCD00, {0x01});
        ram(0xD000, {0x01});
        ram(0xD00B, {0x48, 0x00, 0x30, 0x00, 0x02}); // the character: y, x, z
        ram(uint16_t(kPage << 8 | 0x40), {0x01, 0xD9, number});
        ram(uint16_t(kPage << 8 | 0x4B), {0x78, 0x00, 0x58});
        watch("func_184b");
        watch("func_17e5");
    }
    void ram(uint16_t at, const std::vector<uint8_t>& bytes) { put_wram(1, at, bytes); }
    uint8_t byte(uint16_t at) const { return wram(1, at, 1)[0]; }
    uint8_t field(Field f, uint8_t page = kPage) const { return byte(uint16_t(page << 8 | (0x40 + f))); }
    void set_field(Field f, uint8_t v) { ram(uint16_t(kPage << 8 | (0x40 + f)), {v}); }
    bool deleted() const {
        for (uint8_t b : wram(1, uint16_t(kPage << 8 | 0x40), 0x40))
            if (b) return false;
        return true;
    }
    void flag(uint8_t n, bool set = true) {
        const uint16_t at = uint16_t(kGlobalFlags + n / 8);
        const uint8_t bit = uint8_t(1 << (n & 7));
        ram(at, {uint8_t(set ? byte(at) | bit : byte(at) & ~bit)});
    }
    bool flag_set(uint8_t n) const { return byte(uint16_t(kGlobalFlags + n / 8)) >> (n & 7) & 1; }

    // One frame of the record; the texts it opened are collected.
    void frame() {
        sp(0xFFF0);
        map_game_bank(0x01);
        write(0xFFAD, {kPage});
        regs(0x00, 0x00, 0x00, kPage, 0x00, 0x00, 0x00);
        gbx::Result r = call(0x3B36);
        ASSERT_TRUE(r.ok) << r.failure;
        for (const gbx::Call& c : calls_of("func_184b")) texts.push_back(c.bc());
        refills += int(calls_of("func_17e5").size());
    }
    void frames(int n) {
        for (int i = 0; i < n && !deleted(); i++) frame();
    }
    // Class-0x40 records of an id other than this one's, as (page, sub_id, param).
    std::vector<std::pair<uint8_t, uint8_t>> objects(uint8_t id) const {
        std::vector<std::pair<uint8_t, uint8_t>> found;
        for (int page = 0xD2; page <= 0xDF; page++)
            if (page != kPage && field(kEnabled, uint8_t(page)) && field(kId, uint8_t(page)) == id)
                found.push_back({field(kSubId, uint8_t(page)), field(kParam, uint8_t(page))});
        return found;
    }
    int ring() const {
        int n = 0;
        for (int page = 0xD0; page <= 0xDF; page++)
            if (byte(uint16_t(page << 8 | 0xC0)) && byte(uint16_t(page << 8 | 0xC1)) == 0x53) n++;
        return n;
    }
    // Every class-0x40 record from D340 on taken.
    void fill_records() {
        for (int page = 0xD3; page <= 0xDF; page++) ram(uint16_t(page << 8 | 0x40), {0x01, 0x7E});
    }

    std::vector<uint16_t> texts;
    int refills = 0;
};

using Items = std::vector<std::pair<uint8_t, uint8_t>>;

// Already given: a text and the signal, and gone. Else the mode bit picks
// the hidden reward (state 1) or the one at once (state 2).
TEST(CodeRewardGiver, FirstFrame) {
    const uint8_t states[10] = {2, 1, 1, 1, 2, 2, 1, 2, 1, 2};
    for (uint8_t n = 0; n < 10; n++) {
        SCOPED_TRACE(testing::Message() << "number " << int(n));
        {
            Giver m(n);
            m.set([](GBContext* x) { x->ram_enabled = 1; });
            m.frame();
            EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
            EXPECT_EQ(m.field(kState), states[n]);
            EXPECT_EQ(m.field(kSubState), 0);
            EXPECT_EQ(m.byte(kGfxRequest), 1);
            EXPECT_EQ(m.byte(kRoomVars), 0);
            EXPECT_TRUE(m.texts.empty());
        }
        Giver m(n);
        m.flag(uint8_t(0x6E + n));
        m.ram(kRoomVars, {0x01});
        const std::vector<uint8_t> flags_before = m.wram(0, kGlobalFlags, 16);
        m.frame();
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.texts, std::vector<uint16_t>{0x550C});
        EXPECT_EQ(m.byte(kRoomVars), 2);
        EXPECT_EQ(m.byte(kGfxRequest), 1);
        EXPECT_EQ(m.wram(0, kGlobalFlags, 16), flags_before);
        EXPECT_TRUE(m.objects(0x60).empty());
    }
}

// A number past the ten of the tables (the code's number is a nibble)
// counts as given: the text, the signal and gone in the first frame, no
// reward left for a reveal and no flag set after the reward flags.
TEST(CodeRewardGiver, NumberPastTheTables) {
    for (uint8_t n = 10; n < 16; n++) {
        SCOPED_TRACE(testing::Message() << "number " << int(n));
        Giver m(n);
        m.ram(kRoomVars, {0x01});
        const std::vector<uint8_t> flags_before = m.wram(0, kGlobalFlags, 32);
        m.frame();
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.texts, std::vector<uint16_t>{0x550C});
        EXPECT_EQ(m.byte(kRoomVars), 2);
        EXPECT_EQ(m.wram(0, kGlobalFlags, 32), flags_before);
        EXPECT_EQ(m.wram(0, kOverride, 2), (std::vector<uint8_t>{0, 0}));
    }
}

// The hidden rewards, each number's item and param left for the reveal.
TEST(CodeRewardGiver, HiddenRewardStored) {
    const std::pair<uint8_t, Items> cases[] = {
        {1, {{0x2A, 0x01}}}, {2, {{0x0D, 0x01}}}, {3, {{0x2D, 0x0C}}}, {6, {{0x2D, 0x0D}}}, {8, {{0x0C, 0x01}}},
    };
    for (const auto& [n, reward] : cases) {
        SCOPED_TRACE(testing::Message() << "number " << int(n));
        Giver m(n);
        m.ram(kRevealedCell, {0x33});
        m.frames(2);
        EXPECT_EQ(m.byte(kRevealedCell), 0);
        EXPECT_EQ(Items({{m.byte(kOverride), m.byte(kOverride + 1)}}), reward);
        EXPECT_EQ(m.field(kSubState), 1);
        // the appearance object, here
        ASSERT_EQ(m.objects(0x11), Items({{0x00, 0x00}}));
        EXPECT_EQ(m.field(kY, 0xD3), 0x78);
        EXPECT_EQ(m.field(kX, 0xD3), 0x58);
    }
}

// Number 3 through to its end: the waits for the appearance's signal and
// for the reveal, the waiting flag's life, the mark, the effect and the
// own cell's tile.
TEST(CodeRewardGiver, HiddenRewardToTheReveal) {
    Giver m(3);
    m.frames(2);
    m.frames(20);
    EXPECT_EQ(m.field(kSubState), 1);
    m.ram(kRoomVars, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter), 60);
    m.frames(59);
    EXPECT_FALSE(m.flag_set(kWaitingFlag));
    EXPECT_TRUE(m.texts.empty());
    m.frame();
    EXPECT_TRUE(m.flag_set(kWaitingFlag));
    EXPECT_EQ(m.byte(kRoomVars), 2);
    EXPECT_EQ(m.texts, std::vector<uint16_t>{0x5509});
    EXPECT_EQ(m.field(kSubState), 3);
    m.frames(40);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_TRUE(m.flag_set(kWaitingFlag));
    EXPECT_FALSE(m.flag_set(0x6E + 3));
    m.ram(kRevealedCell, {0x88});
    m.frame();
    EXPECT_TRUE(m.flag_set(0x6E + 3));
    EXPECT_FALSE(m.flag_set(kWaitingFlag));
    EXPECT_EQ(m.field(kSubState), 4);
    // the override stays for the reveal to clear
    EXPECT_EQ(m.byte(kOverride), 0x2D);
    EXPECT_EQ(m.byte(kOverride + 1), 0x0C);
    m.frames(29);
    EXPECT_FALSE(m.deleted());
    EXPECT_TRUE(m.objects(0x05).empty());
    m.frame();
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.objects(0x05).size(), 1u);
    EXPECT_EQ(m.byte(0xCF75), 0xAC);     // room_tile_map at cell 0x75
    EXPECT_TRUE(m.flag_set(0x6E + 3));
    EXPECT_FALSE(m.flag_set(0x6E + 2));
    EXPECT_FALSE(m.flag_set(0x6E + 4));

    // Any value but 0 is the signal.
    Giver g(3);
    g.set_field(kState, 1);
    g.set_field(kSubState, 1);
    g.ram(kRoomVars, {0x02});
    g.frame();
    EXPECT_EQ(g.field(kSubState), 2);
}

// With no record free for the appearance's object the giver gives its end
// signal itself: the hidden reward still waits for the reveal, and the
// code's script, which waits with the play frozen, gets the giver's own
// signal after the usual 60 frames. Records taken before are left alone.
TEST(CodeRewardGiver, HiddenRewardWithoutTheAppearance) {
    Giver m(3);
    m.fill_records();
    m.frames(2);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_TRUE(m.objects(0x11).empty());
    EXPECT_EQ(m.byte(kRoomVars), 1) << "the appearance's signal";
    EXPECT_EQ(Items({{m.byte(kOverride), m.byte(kOverride + 1)}}), Items({{0x2D, 0x0C}}));
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    m.frames(60);
    EXPECT_EQ(m.byte(kRoomVars), 2) << "the giver's signal to the script";
    EXPECT_TRUE(m.flag_set(kWaitingFlag));
    EXPECT_EQ(m.texts, std::vector<uint16_t>{0x5509});
    EXPECT_EQ(m.field(kSubState), 3);
    for (int page = 0xD3; page <= 0xDF; page++) EXPECT_EQ(m.field(kId, uint8_t(page)), 0x7E) << page;
}

// The rewards at once, from the start: the show's objects and fades, the
// items where the character stood at the first step, the side effects of
// each kind, the second item of number 0 and the end.
TEST(CodeRewardGiver, RewardAtOnce) {
    struct Case {
        uint8_t n;
        Items items;
        int refills;
    } cases[] = {
        {0, {{0x05, 0x02}, {0x05, 0x05}}, 0},  // level 2: param 2, then level 3 + 2
        {4, {{0x01, 0x01}}, 0},                // level 1
        {5, {{0x61, 0x00}}, 0},
        {7, {{0x19, 0x01}}, 1},
        {9, {{0x2C, 0x04}}, 0},                // level 6 AND 3 = 2
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "number " << int(k.n));
        Giver m(k.n);
        m.ram(kLevel05, {0x02});
        m.ram(kLevel01, {0x01});
        m.ram(kLevel2C, {0x06});
        m.ram(kCapacity03, {0x10});
        m.frames(2);
        EXPECT_EQ(m.field(kY), 0x48);
        EXPECT_EQ(m.field(kX), 0x30);
        EXPECT_EQ(m.field(kZ), 0x02);
        m.ram(0xD00B, {0x18, 0x00, 0x90});   // the character walks off
        m.frames(29);
        EXPECT_TRUE(m.objects(0x84).empty());
        m.frame();
        ASSERT_EQ(m.objects(0x84).size(), 1u);
        EXPECT_EQ(m.field(kY, 0xD3), 0x28);
        EXPECT_EQ(m.field(kX, 0xD3), 0x58);
        m.frames(59);
        EXPECT_EQ(m.ring(), 0);
        m.frame();
        EXPECT_EQ(m.ring(), 8);
        EXPECT_EQ(m.byte(0xD0C0 + 0x30), 0x18);  // round the character as it is now
        EXPECT_EQ(m.byte(0xD0C0 + 0x31), 0x90);
        EXPECT_EQ(m.byte(0xD0C0 + 0x06), 0x78);
        m.frames(19);
        EXPECT_EQ(m.byte(kFadeKind), 0);
        m.frame();
        EXPECT_EQ(m.byte(kFadeKind), 0x02);
        m.frames(19);
        EXPECT_EQ(m.byte(kFadeKind), 0x02);
        m.frame();
        EXPECT_EQ(m.byte(kFadeKind), 0x0A);
        EXPECT_EQ(m.byte(0xC4B0), 0x02);
        EXPECT_EQ(m.field(kSubState), 5);
        // the ring's sound, then one with each fade
        EXPECT_EQ(m.wram(0, 0xC0A0, 4), (std::vector<uint8_t>{0x5C, 0xB4, 0xB4, 0x00}));
        EXPECT_EQ(m.hram(0xFFB3), 0xA3);
        m.frames(5);
        EXPECT_TRUE(m.objects(0x60).empty());
        m.ram(kFadeKind, {0x00});
        m.frame();
        ASSERT_EQ(m.objects(0x60).size(), 1u);
        EXPECT_EQ(m.objects(0x60)[0], k.items[0]);
        EXPECT_EQ(m.field(kY, 0xD4), 0x48);
        EXPECT_EQ(m.field(kX, 0xD4), 0x30);
        EXPECT_EQ(m.field(kZ, 0xD4), 0x02);
        m.ram(kLevel05, {0x03});
        m.frames(29);
        EXPECT_FALSE(m.deleted());
        EXPECT_FALSE(m.flag_set(uint8_t(0x6E + k.n)));
        m.frame();
        if (k.n == 0) {
            EXPECT_FALSE(m.deleted());
            EXPECT_EQ(m.field(kSubState), 7);
            m.frames(89);
            EXPECT_FALSE(m.deleted());
            m.frame();
        }
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.objects(0x60), k.items);
        EXPECT_EQ(m.refills, k.refills);
        EXPECT_EQ(m.texts, std::vector<uint16_t>{0x5509});
        EXPECT_EQ(m.byte(kRoomVars), 2);
        EXPECT_TRUE(m.flag_set(uint8_t(0x6E + k.n)));
        const bool capacity = k.n == 5;
        EXPECT_EQ(m.byte(kCapacity03), capacity ? 0x30 : 0x10);
        EXPECT_EQ(m.byte(kCount03), capacity ? 0x30 : 0x00);
        EXPECT_EQ(m.byte(kHudFlags) >> 1 & 1, capacity ? 1 : 0);
    }
}

// The reward step alone: the params by level for kinds 0, 1 and 4.
TEST(CodeRewardGiver, ParamsByLevel) {
    struct Case {
        uint8_t n;
        uint16_t level_at;
        uint8_t level, item, param;
    } cases[] = {
        {0, kLevel05, 0, 0x05, 1}, {0, kLevel05, 1, 0x05, 1}, {0, kLevel05, 2, 0x05, 2}, {0, kLevel05, 3, 0x05, 2},
        {4, kLevel01, 0, 0x01, 1}, {4, kLevel01, 3, 0x01, 2},
        {9, kLevel2C, 0, 0x2C, 3}, {9, kLevel2C, 1, 0x2C, 3}, {9, kLevel2C, 2, 0x2C, 4}, {9, kLevel2C, 3, 0x2C, 4},
        {9, kLevel2C, 0xFD, 0x2C, 3},
        // no bound: level 4 reads the byte after the table (AC, of the code
        // that follows), AND 3
        {0, kLevel05, 4, 0x05, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "number " << int(k.n) << " level " << int(k.level));
        Giver m(k.n);
        m.set_field(kState, 2);
        m.set_field(kSubState, 5);
        m.ram(k.level_at, {k.level});
        m.frame();
        EXPECT_EQ(m.objects(0x60), Items({{k.item, k.param}}));
        EXPECT_EQ(m.field(kSubState), 6);
        EXPECT_EQ(m.field(kCounter), 30);
    }
}

// No record free: the picture is tried again 60 frames on; the items are
// not made, yet the capacity goes up and the number is marked.
TEST(CodeRewardGiver, NoRecordFree) {
    Giver m(5);
    m.set_field(kState, 2);
    m.set_field(kSubState, 1);
    m.set_field(kCounter, 1);
    m.fill_records();
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 60);
    m.frames(60);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 60);
    m.ram(0xD340, {0x00, 0x00});
    m.frames(60);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.objects(0x84).size(), 1u);

    Giver g(5);
    g.set_field(kState, 2);
    g.set_field(kSubState, 5);
    g.ram(kCapacity03, {0xF0});
    g.fill_records();
    g.ram(0xC04B, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    g.frame();
    // nothing placed through the failed allocation's pointer (E040)
    EXPECT_EQ(g.wram(0, 0xC04B, 5), std::vector<uint8_t>(5, 0xEE));
    EXPECT_EQ(g.byte(kCapacity03), 0x10);   // a plain 8-bit add
    EXPECT_EQ(g.byte(kCount03), 0x10);
    EXPECT_EQ(g.field(kSubState), 6);
    g.frames(30);
    EXPECT_TRUE(g.deleted());
    EXPECT_TRUE(g.flag_set(0x6E + 5));
    EXPECT_TRUE(g.objects(0x60).empty());
}

// An open text box holds the last wait: its frames do not count.
TEST(CodeRewardGiver, TextBoxHoldsTheWait) {
    Giver m(4);
    m.set_field(kState, 2);
    m.set_field(kSubState, 6);
    m.set_field(kCounter, 2);
    m.ram(kTextBoxOpen, {0x01});
    m.frames(10);
    EXPECT_EQ(m.field(kCounter), 2);
    m.ram(kTextBoxOpen, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kCounter), 1);
    m.frame();
    EXPECT_TRUE(m.deleted());
    EXPECT_TRUE(m.flag_set(0x6E + 4));
}

} // namespace
