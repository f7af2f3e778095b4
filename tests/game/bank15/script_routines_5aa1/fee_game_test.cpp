// The paid game's routines, called by its host (the record of page D3):
// the fee and the money test, the fee as the text's number, paying, the
// field cleared, the character placed, the game's objects made and
// removed, and the prize.
#include "routines_fixture.h"

namespace {

using namespace routines;

constexpr uint16_t kLocal31 = kLocal + 1, kLocal37 = kLocal + 7, kLocal38 = kLocal + 8, kLocal39 = kLocal + 9;
constexpr uint16_t kFlag1A = 0xC6CD;  // game flag 0x1A: bit 2
constexpr uint16_t kProgress = 0xCCED, kTextNumber = 0xCBA8, kEnemyCount = 0xCC30;

// The fee is 10, or 20 once flag 0x1A is set; money equal to it is enough.
// Each call also resets the game's progress, the talk byte and the state.
TEST(FeeGame, FeeAndMoney) {
    struct Case {
        bool flag;
        uint16_t money;
        uint8_t index, short_of;
    };
    const std::vector<Case> cases = {
        {false, 0x0010, 4, 0}, {false, 0x0009, 4, 1}, {false, 0x0999, 4, 0},
        {true, 0x0019, 5, 1},  {true, 0x0020, 5, 0},  {true, 0x0100, 5, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.flag << " " << std::hex << k.money);
        Machine m;
        m.write(kFlag1A, {uint8_t(k.flag ? 0x04 : 0xFB)});
        m.write(kMoney, {uint8_t(k.money), uint8_t(k.money >> 8)});
        m.write(kProgress, {0x03});
        m.put_caller(kState, {0x02});
        m.put_caller(kLocal31, {0x01});
        m.put_caller(kLocal37, {0x55, 0x55});
        m.run("func_15_5c00");
        EXPECT_EQ(m.caller(kLocal38), k.index);
        EXPECT_EQ(m.caller(kLocal37), k.short_of);
        EXPECT_EQ(m.caller(kState), 1);
        EXPECT_EQ(m.caller(kLocal31), 0);
        EXPECT_EQ(m.read(kProgress), 0);
        EXPECT_EQ(m.bytes(kMoney, 2), (Bytes{uint8_t(k.money), uint8_t(k.money >> 8)}));
    }
}

// The fee as the text's number (5C29); paying it (5C23, interpreted),
// clamped at 0.
TEST(FeeGame, FeeTextAndPayment) {
    for (uint8_t index : {4, 5}) {
        SCOPED_TRACE(int(index));
        Machine m;
        m.watch("func_3f_44c8");
        m.put_caller(kLocal38, {index});
        m.write(kTextNumber, {0x55, 0x55, 0x55});
        m.run(0x5C29);
        EXPECT_TRUE(m.calls_of("func_3f_44c8").empty());
        EXPECT_EQ(m.bytes(kTextNumber, 3), (Bytes{uint8_t(index == 4 ? 0x10 : 0x20), 0x00, 0x55}));
    }
    struct Pay {
        uint8_t index;
        uint16_t money, after;
    };
    for (const Pay& k : std::vector<Pay>{{4, 0x0125, 0x0115}, {5, 0x0125, 0x0105}, {4, 0x0005, 0x0000}}) {
        SCOPED_TRACE(testing::Message() << int(k.index) << " " << std::hex << k.money);
        Machine m;
        m.put_caller(kLocal38, {k.index});
        m.write(kMoney, {uint8_t(k.money), uint8_t(k.money >> 8)});
        m.run_interpreted(0x5C23, 0x5C28);
        EXPECT_EQ(m.word(kMoney), k.after);
    }
}

// The field cleared (interpreted): the countdown, the item-use records (by
// their service 0), the carried record and the player-side records of
// D600-DF00; the characters stay.
TEST(FeeGame, FieldCleared) {
    Machine m;
    m.allow_fallback(0x15, 0x5C3D, 0x5C48);
    m.watch("func_06_4822");
    m.write(0xCC86, {0x34, 0x12});
    m.write(0xCC75, {0x02, 0xD7});
    m.put_wram(1, 0xD000, {1, 0, 0, 0, 0, 0, 0, 0, 2});
    m.put_wram(1, 0xD300, {1, 0x05, 2, 3});
    m.put_wram(1, 0xD600, {1, 0x11, 2, 3});
    m.put_wram(1, 0xDF3F, {0x77});
    m.run(0x5C3D);
    EXPECT_EQ(m.word(0xCC86), 0);
    ASSERT_EQ(m.calls_of("func_06_4822").size(), 1u);
    EXPECT_EQ(m.calls_of("func_06_4822")[0].c, 0);
    EXPECT_EQ(m.bytes(0xCC75, 2), (Bytes{0, 0}));
    EXPECT_EQ(m.record(0xD300, 4), Bytes(4, 0));
    EXPECT_EQ(m.record(0xD600, 4), Bytes(4, 0));
    EXPECT_EQ(m.record(0xDF3F, 1), Bytes{0});
    EXPECT_EQ(m.record(0xD000, 9), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 2}));
}

// The character at y 0x40, x 0x60 facing left, put down on the ground even
// from the air, with player state 8 asked for.
TEST(FeeGame, CharacterPlaced) {
    Machine m;
    m.put_wram(1, 0xD008, {0x01, 0x09, 0x33, 0x21, 0x44, 0x31, 0x55, 0xF0});
    m.write(0xCC77, {0x01});
    m.write(0xCC6A, {0x00, 0x07});
    m.put_caller(kLocal39, {0xD5});
    m.run("func_15_5c49");
    EXPECT_EQ(m.record(0xD544, 1), Bytes{0});
    EXPECT_EQ(m.record(0xD080, 2), (Bytes{0, 0}));
    EXPECT_EQ(m.record(0xD008, 8), (Bytes{0x03, 0x09, 0x33, 0x40, 0x44, 0x60, 0x55, 0x00}));
    EXPECT_EQ(m.read(0xCC77), 0);
    EXPECT_EQ(m.bytes(0xCC6A, 2), (Bytes{0x08, 0x00}));
}

// The object 0x72 at y 0x40, x 0x50 (5C9B), its page in local_39; with no
// record free nothing is made and local_39 stays.
TEST(FeeGame, PlayfieldObject) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        if (full) m.fill_class(0x40);
        m.put_caller(kLocal39, {0x99});
        m.run("func_15_5c9b");
        EXPECT_EQ(m.caller(kLocal39), full ? 0x99 : 0xD2);
        EXPECT_EQ(m.echoed(), Bytes(0x30, 0));
        if (!full) { EXPECT_EQ(m.record(0xD240), (Bytes{1, 0x72, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0x50, 0, 0})); }
    }
}

// The start: the object of local_39 to state 2, the target 0x54 made at
// y 0x40, x 0x40, counted, and kept in related_object. Without a free
// record only the state changes.
TEST(FeeGame, GameStart) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        if (full) m.fill_class(0x80);
        m.put_caller(kLocal39, {0xD5});
        m.put_caller(0x16, {0x11, 0x22});
        m.put_wram(1, 0xD540, {0x01, 0x72, 0x00, 0x00, 0x01});
        m.write(kEnemyCount, {0x03});
        m.run("func_15_5c61");
        EXPECT_EQ(m.record(0xD544, 1), Bytes{0x02});
        EXPECT_EQ(m.read(kEnemyCount), full ? 3 : 4);
        EXPECT_EQ(m.echoed(), Bytes(0x30, 0));
        EXPECT_EQ(m.record(kCaller + 0x16, 2), full ? (Bytes{0x11, 0x22}) : (Bytes{0x80, 0xD0}));
        if (!full) { EXPECT_EQ(m.record(0xD080), (Bytes{1, 0x54, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0x40, 0, 0})); }
    }
}

// The state goes only to the object 0x72: with no record free when it was
// to be made, local_39 still holds 0, the cartridge's registers, or the page
// of the one the last game deleted, which another object may hold now. The
// target is made all the same.
TEST(FeeGame, GameStartWithoutTheHopper) {
    for (uint8_t page : {0x00, 0xD5}) {
        SCOPED_TRACE(int(page));
        Machine m;
        m.put_caller(kLocal39, {page});
        m.put_wram(1, 0xD540, {0x01, 0x60, 0x00, 0x00, 0x01});
        m.write(kEnemyCount, {0x03});
        m.set([](GBContext* x) { x->ram_enabled = 1; });
        m.run("func_15_5c61");
        EXPECT_EQ(m.record(0xD544, 1), Bytes{0x01}) << "another object's state stays";
        EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
        EXPECT_EQ(m.read(kEnemyCount), 4);
        EXPECT_EQ(m.record(0xD080), (Bytes{1, 0x54, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0x40, 0, 0}));
    }
}

// The end: the class-80 records cleared, the object 0x72 again at y 0x40,
// x 0x40 and the host moved there; with no free record the host stays.
TEST(FeeGame, GameEnd) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        if (full) m.fill_class(0x40);
        m.put_wram(1, 0xD480, {1, 0x54, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x30});
        m.put_wram(1, 0xDFBF, {0x66});
        m.put_caller(kLocal39, {0x99});
        m.run("func_15_5c80");
        EXPECT_EQ(m.record(0xD480), Bytes(0x10, 0));
        EXPECT_EQ(m.record(0xDFBF, 1), Bytes{0});
        EXPECT_EQ(m.caller(kLocal39), full ? 0x99 : 0xD2);
        EXPECT_EQ(m.caller(kY), full ? 0x58 : 0x40);
        EXPECT_EQ(m.caller(kX), full ? 0x68 : 0x40);
        EXPECT_EQ(m.caller(kZ), 0xFC);
        if (!full) { EXPECT_EQ(m.record(0xD240), (Bytes{1, 0x72, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0x40, 0, 0})); }
    }
}

// The prize: item 0x28 with parameter 7.
TEST(FeeGame, Prize) {
    Machine m;
    m.watch("func_3f_44c8");
    m.run("func_15_5c36");
    ASSERT_EQ(m.calls_of("func_3f_44c8").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3f_44c8")[0].b, 0x28);
    EXPECT_EQ(m.calls_of("func_3f_44c8")[0].c, 0x07);
}

}  // namespace
