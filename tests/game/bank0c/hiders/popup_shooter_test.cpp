// Id 0x27, the pop-up shooter, entered with the runner's registers: the
// statuses, the shot angle of every way to the character, the marks that
// fire once, the duck's length, the stun and the talk.
#include <cmath>

#include "hiders.h"

namespace {

using namespace h0c;

constexpr uint16_t kPopup = 0x5FE6;

struct Popup : Machine {
    explicit Popup(uint8_t sub_id = 0) {
        // Shooting animations 1-5: a first entry marked 0x10 + n, a firing
        // mark that lasts 4 frames, then the end; 6 ducks in 3 frames.
        auto shooting = [](uint8_t n) { return std::vector<uint8_t>{2, 0, uint8_t(0x10 + n), 4, 0, 1, 2, 0, 2, 1, 0, 0xFF}; };
        animations(0x58);
        animations(0x27, {{}, shooting(1), shooting(2), shooting(3), shooting(4), shooting(5), {2, 0, 0x16, 1, 0, 0xFF}});
        field(kSubId, sub_id);
        field(kParam, 4);
        field(kCollisionFlags, 0x27);
        place(0x58, 0x58);
        watch("func_184b");
    }
    void character(uint8_t y, uint8_t x) {
        write(kCharacter + kY, {y, 0, x});
        write(kPlayerY, {y, x});
    }
    bool run(uint8_t status = 0) {
        sp(kStack);
        regs(status, 0x0C, status, kPage, 0x27, 0x5F, 0xE6);
        flags(status == 0, false, false, false);
        return call(kPopup).ok;
    }
    // Set up, then up with one frame left.
    void up() {
        ASSERT_TRUE(run());
        field(kState, 9);
        field(kCounter, 1);
        field(kParam, 2);
    }
    int secondaries() const { return int(pages_of(0xC0).size()); }
};

// Frozen nothing happens, even with no hits left before a stun.
TEST(PopupShooter, FrozenDoesNothing) {
    Popup m;
    ASSERT_TRUE(m.run());
    m.field(kLocal30, 0);
    m.character(0x58, 0x98);
    const auto before = m.bytes(kRecord, 0x40);
    ASSERT_TRUE(m.run(2));
    EXPECT_EQ(m.bytes(kRecord, 0x40), before);
}

// The companion takes our sub_id, a link to us and our height.
TEST(PopupShooter, CompanionRidesOnUs) {
    Popup m(0);
    m.field(kZ, 0xF8);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.at(0xD0, kId), 0x58);
    EXPECT_EQ(m.at(0xD0, kSubId), 0);
    EXPECT_EQ(m.at(0xD0, kRelated), 0x80);
    EXPECT_EQ(m.at(0xD0, kRelated + 1), kPage);
    EXPECT_EQ(m.at(0xD0, kZ), 0xF8);
    EXPECT_EQ(m.pages_of(0x80), std::vector<uint8_t>{0xD0});
}

// The set-up makes our cell solid and clears its tile, and keeps what the
// cell held as speed. Rows 12-14 of the collision page are not the map:
// there neither byte is written, and the tile page holds room_vars.
TEST(PopupShooter, SetUpMarksItsCellOnTheMapAlone) {
    struct Case {
        uint8_t y, x;
        bool map;
    } cases[] = {{0x58, 0x58, true}, {0xBF, 0xF8, true}, {0xC0, 0x00, false}, {0xC8, 0x48, false},
                 {0xEF, 0xF8, false}, {0xF0, 0x00, true}, {0xF8, 0x48, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.y) << "," << int(k.x));
        const uint8_t cell = uint8_t((k.y & 0xF0) | k.x >> 4);
        Popup m;
        m.place(k.y, k.x);
        m.write(uint16_t(kCollisionMap + cell), {0x25});
        m.write(uint16_t(kTileMap + cell), {0x5A});
        ASSERT_TRUE(m.run());
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 0x25);
        EXPECT_EQ(m.read(uint16_t(kCollisionMap + cell)), k.map ? 0x0F : 0x25);
        EXPECT_EQ(m.read(uint16_t(kTileMap + cell)), k.map ? 0x00 : 0x5A);
        EXPECT_EQ(m.field(kLocal33), 4) << "the set-up goes on";
        EXPECT_EQ(m.field(kLocal30), 2);
    }
}

// Coming up starts animation 0; near while up, it ducks at once.
TEST(PopupShooter, UpAndNear) {
    Popup m;
    ASSERT_TRUE(m.run());
    m.field(kAnimParam, 0x33);
    m.character(0x58, 0x98);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kAnimParam), 0x40);
    m.field(kCounter, 0x30);
    m.character(0x58, 0x60);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.field(kParam), 2);
    EXPECT_EQ(m.field(kAnimParam), 0x16);
    EXPECT_EQ(m.field(kCollisionFlags), 0x27);
    // The duck lasts its animation: two ticks to the end mark.
    for (int i = 0; i < 2; i++) {
        ASSERT_TRUE(m.run());
        EXPECT_EQ(m.field(kState), 11) << i;
    }
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.field(kState), 8);
}

// Every angle to the character: the shot angle of the table, the
// animation by it, and a duck where the table has 0.
TEST(PopupShooter, ShotAngleOfEveryWay) {
    const uint8_t shot[32] = {0, 0, 0, 0, 0, 0, 0, 0x08, 0x08, 0x08, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x10,
                              0x10, 0x10, 0x14, 0x14, 0x14, 0x14, 0x14, 0x18, 0x18, 0x18, 0, 0, 0, 0, 0, 0};
    bool seen[32] = {};
    std::vector<std::pair<uint8_t, uint8_t>> places;
    for (int sy : {-1, 1})                   // next to the diagonals, the last grade
        for (int sx : {-1, 1})
            for (auto [dy, dx] : {std::pair{0x26, 0x27}, std::pair{0x27, 0x26}})
                places.push_back({uint8_t(0x58 + sy * dy), uint8_t(0x58 + sx * dx)});
    for (int k = 0; k < 128; k++) {
        const double a = k * 3.14159265358979 / 64;
        places.push_back({uint8_t(0x58 - 0x38 * std::cos(a)), uint8_t(0x58 + 0x38 * std::sin(a))});
    }
    for (const auto& [y, x] : places) {
        Popup m;
        m.up();
        m.character(y, x);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(m.address("func_1e52")).ok);
        const uint8_t angle = m.a();
        ASSERT_LT(angle, 32);
        seen[angle] = true;
        ASSERT_TRUE(m.run());
        SCOPED_TRACE(testing::Message() << "angle " << int(angle));
        if (shot[angle] == 0) {
            EXPECT_EQ(m.field(kState), 11);
            EXPECT_EQ(m.field(kAnimParam), 0x16);
            continue;
        }
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kAngle), shot[angle]);
        EXPECT_EQ(m.field(kAnimParam), 0x10 + (7 - shot[angle] / 4)) << "animations 5 to 1 for 0x08 to 0x18";
        EXPECT_EQ(m.field(kCollisionFlags), 0xA7);
        EXPECT_EQ(m.field(kParam), 3);
    }
    for (int a = 0; a < 32; a++) EXPECT_TRUE(seen[a]) << a;
}

// A mark fires once however long it lasts, and nothing fires between.
TEST(PopupShooter, MarkFiresOnce) {
    Popup m;
    m.up();
    m.character(0x58, 0x98);
    ASSERT_TRUE(m.run());
    ASSERT_EQ(m.field(kState), 10);
    for (int i = 0; i < 12 && m.field(kState) == 10; i++) ASSERT_TRUE(m.run());
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.secondaries(), 1);
}

// The stun clears its companion only while the companion's page still
// holds it: a cover (id 0x58) riding on this record. The companion can be
// beaten on its own, and then its page is free or another record's, which
// the stun leaves as it is; the stun itself goes on. Before the companion
// is made the link is still 0, and nothing goes through it either.
TEST(PopupShooter, StunLeavesAPageTheCompanionLeft) {
    struct Case {
        const char* what;
        bool ours;
        uint8_t enabled, id, related_page;
        bool linked = true;
    };
    const Case cases[] = {{"the companion", true, 1, 0x58, kPage},
                          {"free", false, 0, 0x00, 0x00},
                          {"another creature", false, 1, 0x10, 0x00},
                          {"another carrier's cover", false, 1, 0x58, 0xD7},
                          {"another record linked to us", false, 1, 0x29, kPage},
                          {"no companion made yet", false, 0, 0x00, 0x00, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Popup m;
        ASSERT_TRUE(m.run());
        const uint8_t page = m.field(kLocal31);
        ASSERT_EQ(m.at(page, kId), 0x58);
        if (!k.linked) m.field(kLocal31, 0);
        const uint8_t ram_enabled = m.translated()->ram_enabled;
        if (!k.ours) {
            m.write(uint16_t(page << 8 | 0x80), std::vector<uint8_t>(0x40, 0));
            if (k.enabled) {
                m.at(page, kEnabled, {k.enabled, k.id});
                m.at(page, kRelated, {0x80, k.related_page});
            }
        }
        if (k.enabled) {
            m.at(page, kCollisionFlags, {0xD8});
            m.at(page, kHealth, {0x10});
        }
        auto expect = m.bytes(uint16_t(page << 8 | 0x80), 0x40);
        if (k.ours) {
            expect[kHealth] = 0;
            expect[kCollisionFlags] = 0x58;
        }
        m.field(kLocal30, 0);
        m.field(kState, 10);
        ASSERT_TRUE(m.run(4));
        EXPECT_EQ(m.field(kState), 0x0C);
        EXPECT_EQ(m.at(page, kHealth), expect[kHealth]);
        EXPECT_EQ(m.at(page, kCollisionFlags), expect[kCollisionFlags]);
        EXPECT_EQ(m.bytes(uint16_t(page << 8 | 0x80), 0x40), expect);
        EXPECT_EQ(m.translated()->ram_enabled, ram_enabled);   // page 0 is the cartridge's
        EXPECT_EQ(m.mapped_bank(), 0x0C);
    }
}

// Stunned: out of the collisions for good; talked to only when the talk
// byte says so, the text box then, with the byte cleared.
TEST(PopupShooter, StunnedAndTalkedTo) {
    Popup m;
    ASSERT_TRUE(m.run());
    m.field(kCollisionFlags, 0xA7);
    m.field(kState, 0x0C);
    m.character(0x58, 0x98);                 // level with it: drawn with priority 2
    m.write(0xCC48, {0xD0});                 // the controlled character's page
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.field(kState), 0x0D);
    EXPECT_EQ(m.field(kCollisionFlags), 0x27);
    EXPECT_TRUE(m.calls_of("func_184b").empty());
    m.field(kDrawFlags, 0);
    m.field(kAnimCounter, 5);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(kAnimCounter), 4);
    EXPECT_TRUE(m.calls_of("func_184b").empty());
    m.field(kLocal32, 0x01);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.field(kLocal32), 0);
    ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x4504);
    EXPECT_EQ(m.field(kAnimCounter), 4);
}

} // namespace
