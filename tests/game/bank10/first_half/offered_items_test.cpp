// The offered item of a hittable keeper: its looks by sub_id, the one text
// box a room visit without item 0x19 and the inert item after it, the hop
// toward the controlled character with it, the giving (with a text box and
// its wait the first time) and the word to the maker.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_image.h"
#include "tests/game/fixture/items.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3, kOtherPage = 0xD4, kMakerPage = 0xD6;
constexpr uint16_t kEntry = 0x4A64, kRoomVars = 0xCFC0, kTextBoxOpen = 0xCBA0, kPlayer = 0xD000,
                   kMaker = 0xD680,
                   kControlledPage = 0xCC48;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05, kCounter = 0x06,
    kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14, kRelated2 = 0x18,
    kDrawFlags = 0x1A, kAttributesBase = 0x1B, kAttributes = 0x1C, kTileBase = 0x1D, kAnimParam = 0x21,
    kCollisionFlags = 0x24, kRadiusY = 0x26, kRadiusX = 0x27, kHealth = 0x29,
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t sub_id) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        // Animations 0 and 1 of id 0x10, told apart by their params.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x10), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x13, 0x7C});
        put_rom(0x15, 0x7C10, {0x40, 0x00, 0x50, 0x40, 0x02, 0x51});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x10), {0x40, 0x7C});
        put_rom(0x15, 0x7C40, std::vector<uint8_t>(0x10, 0x12));
        for (uint8_t page : {kPage, kOtherPage}) {
            const uint16_t at = uint16_t(page << 8 | 0xC0);
            write(uint16_t(at + kEnabled), {1});
            write(uint16_t(at + kId), {0x10});
            write(uint16_t(at + kSubId), {sub_id});
            write(uint16_t(at + kParam), {0x07});
            write(uint16_t(at + kY), {0x40});
            write(uint16_t(at + kX), {0x50});
            write(uint16_t(at + kTileBase), {0x40});
            write(uint16_t(at + kCollisionFlags), {0x80});
            write(uint16_t(at + kRadiusY), {3, 3});
            write(uint16_t(at + kHealth), {1});
            write(uint16_t(at + kRelated2), {0x80, kMakerPage});
        }
        write(kMaker, {1, 0x5A});
        // The controlled character, far to the right, can be touched.
        write(uint16_t(kPlayer + kY), {0x40});
        write(uint16_t(kPlayer + kX), {0xA0});
        write(uint16_t(kPlayer + kRadiusY), {6, 6});
        write(uint16_t(kPlayer + kCollisionFlags), {0x80});
        write(kControlledPage, {0xD0});
        watch("func_184b");
        watch("func_3f_44c8");
        watch("func_3f_446d");
    }
    static uint16_t at(uint8_t page, Field f) { return uint16_t(page << 8 | (0xC0 + f)); }
    void field(Field f, uint8_t v) { write(at(kPage, f), {v}); }
    uint8_t field(Field f) const { return read(at(kPage, f)); }
    uint8_t field_of(uint8_t page, Field f) const { return read(at(page, f)); }
    void own(std::initializer_list<uint8_t> items) {
        for (uint8_t item : items) gbx::own_item(*this, item);
    }
    bool gone() const { return field(kId) == 0; }
    void run(uint8_t status = 0, uint8_t page = kPage) {
        write(0xFFAD, {page});
        // B as the last handler left it (no bit of the pages or of 1), C,
        // H, L as the loop leaves them
        regs(status, 0x28, 0x66, page, 0xC1, 0x55, 0x44);
        const uint8_t enabled = translated()->ram_enabled;
        flags(status == 0, false, false, false);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        ASSERT_EQ(translated()->ram_bank, 0) << "no stray write to the RAM bank register";
        ASSERT_EQ(translated()->ram_enabled, enabled) << "no stray write to the RAM enable register";
        for (const auto& c : calls_of("func_184b")) texts.push_back(uint16_t(c.b << 8 | c.c));
        for (const auto& c : calls_of("func_3f_44c8")) gifts.push_back(uint16_t(c.b << 8 | c.c));
        for (const auto& c : calls_of("func_3f_446d")) queries.push_back(c.l);
    }
    std::vector<uint16_t> texts, gifts;
    std::vector<uint8_t> queries;
};

// Tile offset and palette by sub_id, visible at priority 3, animation 1.
TEST(OfferedItems, LooksBySubId) {
    const uint8_t looks[5][2] = {{0x12, 2}, {0x14, 3}, {0x16, 1}, {0x18, 1}, {0x1A, 0}};
    for (uint8_t sub_id = 0; sub_id < 5; sub_id++) {
        Machine m(sub_id);
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kTileBase), 0x40 + looks[sub_id][0]) << int(sub_id);
        EXPECT_EQ(m.field(kAttributesBase), looks[sub_id][1]) << int(sub_id);
        EXPECT_EQ(m.field(kAttributes), looks[sub_id][1]) << int(sub_id);
        EXPECT_EQ(m.field(kDrawFlags), 0xC3);
        EXPECT_EQ(m.field(kAnimParam), 0x51);
    }
}

// Lying and touched by type 21/22, a plain frame does nothing; room_vars
// set by any other code keeps the item inert even with item 0x19.
TEST(OfferedItems, RestAndRoomVarsTakenElsewhere) {
    Machine m(0);
    m.own({0x19});
    m.run();
    m.field(kZ, 0xF0);  // held up in the air, it stays there
    for (uint8_t state : {1, 2}) {
        m.field(kState, state);
        const auto before = m.bytes(Machine::at(kPage, kEnabled), 0x40);
        m.run();
        EXPECT_EQ(m.bytes(Machine::at(kPage, kEnabled), 0x40), before) << int(state);
    }
    m.write(kRoomVars, {0x01});
    m.run(2);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kCollisionFlags), 0x00);
    EXPECT_TRUE(m.texts.empty());
    EXPECT_TRUE(m.queries.empty());
}

// Without item 0x19 the first touch opens text 0x0035 once a visit (a
// second item finds room_vars set); the items stay inert where they are.
TEST(OfferedItems, WithoutTheNeededItem) {
    Machine m(0);
    m.own({});
    m.run(0, kPage);
    m.run(0, kOtherPage);
    m.run(2, kPage);
    EXPECT_EQ(m.field(kCollisionFlags), 0x00);
    EXPECT_EQ(m.read(kRoomVars), kPage);
    EXPECT_EQ(m.texts, std::vector<uint16_t>{0x0035});
    m.run(2, kOtherPage);
    m.run(2, kPage);
    EXPECT_EQ(m.texts.size(), 1u);
    EXPECT_EQ(m.field_of(kOtherPage, kCollisionFlags), 0x00);
    for (uint8_t page : {kPage, kOtherPage}) {
        EXPECT_EQ(m.field_of(page, kState), 1);
        EXPECT_EQ(m.field_of(page, kY), 0x40);
        EXPECT_EQ(m.field_of(page, kHealth), 1);  // the pass sets it to 0; the routine leaves it
    }
    EXPECT_TRUE(m.gifts.empty());
    EXPECT_EQ(m.read(uint16_t(kMaker + kParam)), 0);
}

// A touch by type 21/22 only sets state 2; a taking touch from there starts
// the hop, which lands in its 21st frame and dies out in its 32nd; then the
// first-time text, the gift with parameter 6, the wait, the maker's param.
TEST(OfferedItems, HopGiftAndWaitTheFirstTime) {
    Machine m(2);
    m.own({0x19});
    m.write(Machine::at(kOtherPage, kState), {0x01, 0x33});
    m.run();
    m.run(1);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kCollisionFlags), 0x80);
    m.run(2);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kCounter), 2);
    EXPECT_EQ(m.field(kHealth), 3);
    EXPECT_EQ(m.field(kSpeed), 0x28);
    EXPECT_EQ(m.field(kAngle), 0x08);  // toward the character on the right
    EXPECT_EQ(m.field(kSpeedZ), 0xC0);
    EXPECT_EQ(m.field(Field(kSpeedZ + 1)), 0xFE);
    EXPECT_EQ(m.field(kCollisionFlags), 0x00);
    EXPECT_TRUE(m.texts.empty());
    int frame = 0, landings = 0;
    while (m.field(kState) == 3 && frame < 100) {
        const uint8_t z = m.field(kZ);
        m.run();
        frame++;
        if (z != 0 && m.field(kZ) == 0) landings++;
    }
    EXPECT_EQ(frame, 32);
    EXPECT_EQ(landings, 2);
    EXPECT_EQ(m.field(kX), 0x50 + 32);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kParam), 0x07);
    EXPECT_EQ(m.bytes(Machine::at(kOtherPage, kEnabled), 8),
              (std::vector<uint8_t>{1, 0x10, 2, 0x07, 0x01, 0x33, 0, 0}));  // the next page untouched
    EXPECT_TRUE(m.gifts.empty());
    m.run();
    EXPECT_EQ(m.texts, std::vector<uint16_t>{0x002B});
    EXPECT_EQ(m.gifts, std::vector<uint16_t>{0x2206});
    EXPECT_EQ(m.field(kSubState), 1);
    m.write(kTextBoxOpen, {1});
    for (int i = 0; i < 3; i++) m.run();
    EXPECT_FALSE(m.gone());
    m.write(kTextBoxOpen, {0});
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.read(uint16_t(kMaker + kParam)), 1);
    EXPECT_EQ(m.gifts.size(), 1u);
}

// Owned already: given again and gone in the same frame, no text. Touched
// at the hop's start it is taken at once. A maker that is gone gets nothing.
TEST(OfferedItems, OwnedAlreadyAndMakerGone) {
    Machine m(4);
    m.own({0x19, 0x24});
    m.write(uint16_t(kPlayer + kX), {0x52});
    m.write(kMaker, {0});
    m.run();
    m.run(2);
    m.run();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kX), 0x50);  // the touch comes before any move
    m.write(kTextBoxOpen, {1});  // another box open: no wait for it
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_TRUE(m.texts.empty());
    EXPECT_EQ(m.gifts, std::vector<uint16_t>{0x2406});
    EXPECT_EQ(m.queries, (std::vector<uint8_t>{0x19, 0x24}));
    EXPECT_EQ(m.bytes(kMaker, 6), (std::vector<uint8_t>{0, 0x5A, 0, 0, 0, 0}));
}

// The give's result does not change which byte of the maker is written.
TEST(OfferedItems, MakerParamWhateverTheGiveGives) {
    Machine m(3);
    m.own({0x23});
    gbx::defer_grant_sound(m, 0x23, 0x01); // the give then answers 1
    m.field(kState, 4);
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.bytes(kMaker, 6), (std::vector<uint8_t>{1, 0x5A, 0, 1, 0, 0}));
}

// A record of another id that took the maker's page is not told either;
// the item is given and goes all the same.
TEST(OfferedItems, AnotherRecordOnTheMakersPage) {
    for (uint8_t enabled : {1, 0}) {
        SCOPED_TRACE(int(enabled));
        Machine m(3);
        m.own({0x23});
        m.write(kMaker, {enabled, uint8_t(enabled ? 0x30 : 0x5A)});
        m.field(kState, 4);
        const std::vector<uint8_t> next = m.bytes(uint16_t(kOtherPage << 8), 0x100);
        m.run();
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.gifts, std::vector<uint16_t>{0x2306});
        EXPECT_EQ(m.bytes(kMaker, 6), (std::vector<uint8_t>{enabled, uint8_t(enabled ? 0x30 : 0x5A), 0, 0, 0, 0}));
        EXPECT_EQ(m.bytes(uint16_t(kOtherPage << 8), 0x100), next);
    }
}

// The text of each item the first time it is obtained.
TEST(OfferedItems, FirstTimeTexts) {
    const uint8_t texts[5] = {0x29, 0x29, 0x2B, 0x2C, 0x2A};
    for (uint8_t sub_id = 0; sub_id < 5; sub_id++) {
        Machine m(sub_id);
        m.own({});
        m.field(kState, 4);
        m.run();
        EXPECT_EQ(m.texts, std::vector<uint16_t>{texts[sub_id]}) << int(sub_id);
        EXPECT_EQ(m.gifts, std::vector<uint16_t>{uint16_t((0x20 + sub_id) << 8 | 6)}) << int(sub_id);
    }
}

}  // namespace
