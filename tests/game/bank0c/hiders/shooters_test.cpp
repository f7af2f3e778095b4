// Ids 0x25 (the stationary shooter) and 0x27 (the pop-up shooter that can
// be stunned and talked to).
#include "hiders.h"
#include "model.h"

namespace {

using namespace h0c;

constexpr uint16_t kStationary = 0x5F6A, kPopup = 0x5FE6;

struct Stationary : Machine {
    explicit Stationary(uint8_t sub_id) {
        animations(0x25);
        field(kSubId, sub_id);
        field(kTileBase, 0x30);
        field(kReactionRow, 0x23);
        field(kHealth, 2);
        place(0x40, 0x40);
    }
    int shots() const {
        int n = 0;
        for (uint8_t p : pages_of(0xC0)) n += read(uint16_t(p << 8 | 0xC1)) == 0x31;
        return n;
    }
};

// Sub_id 1 has another picture and reaction row; both stay closed 90
// frames, open 60 and shoot on the 20th open frame (sub_id 0 one time in
// four, by a random step that sub_id 1 never takes), then rest 120 or 180.
TEST(StationaryShooter, Cycle) {
    for (uint8_t sub_id : {0, 1}) {
        for (uint16_t s : {0x0004, 0x0001}) {
            SCOPED_TRACE(testing::Message() << int(sub_id) << " " << s);
            Stationary m(sub_id);
            ASSERT_TRUE(m.frame(kStationary).ok);
            EXPECT_EQ(m.field(kState), 8);
            EXPECT_EQ(m.field(kCounter), 0x5A);
            EXPECT_EQ(m.field(kDrawFlags), 0x83);
            EXPECT_EQ(m.field(kTileBase), sub_id ? 0x34 : 0x30);
            EXPECT_EQ(m.field(kReactionRow), sub_id ? 0x54 : 0x23);
            EXPECT_EQ(m.field(kSpeed), sub_id ? 0x34 : 0x00);
            const int closed = m.frames_until(kStationary, [&] { return m.field(kState) == 9; }, 200);
            EXPECT_EQ(closed, 0x5A);
            EXPECT_EQ(m.field(kCounter), 0x3C);
            EXPECT_EQ(m.field(kAnimParam), 0x41);
            m.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
            for (int f = 0; f < 19; f++) ASSERT_TRUE(m.frame(kStationary).ok);
            EXPECT_EQ(m.shots(), 0);
            ASSERT_TRUE(m.frame(kStationary).ok);
            Random r{s};
            const bool fires = sub_id == 1 || (r.step() & 3) == 0;
            EXPECT_EQ(m.shots(), fires ? 1 : 0);
            EXPECT_EQ(m.word(kRng), sub_id == 1 ? s : r.s);
            if (fires) {
                const uint8_t p = m.pages_of(0xC0)[0];
                EXPECT_EQ(m.field16(kRelated2), p << 8 | 0xC0);
                EXPECT_EQ(m.read(uint16_t(p << 8 | 0xCB)), 0x40);
            }
            const int open = m.frames_until(kStationary, [&] { return m.field(kState) == 8; }, 100);
            EXPECT_EQ(open, 0x3C - 20);
            EXPECT_EQ(m.shots(), fires ? 1 : 0) << "one shot an opening";
            EXPECT_EQ(m.field(kCounter), sub_id ? 0xB4 : 0x78);
            EXPECT_EQ(m.field(kAnimParam), 0x40);
        }
    }
}

// A hit or knock-back pushes it only once its health is gone; otherwise the
// cycle runs on. Frozen, the phase timer stops.
TEST(StationaryShooter, Statuses) {
    for (uint8_t status : {4, 5}) {
        Stationary m(0);
        m.field(kState, 8);
        m.field(kCounter, 0x20);
        m.field(kKnockbackAngle, 0x10);
        ASSERT_TRUE(m.frame(kStationary, status).ok);
        EXPECT_EQ(m.field(kCounter), 0x1F);
        EXPECT_EQ(m.field(kY), 0x40);
        m.field(kHealth, 0);
        ASSERT_TRUE(m.frame(kStationary, status).ok);
        EXPECT_EQ(m.field(kCounter), 0x1F);
        EXPECT_EQ(m.field(kY), 0x42);
    }
    Stationary f(0);
    f.field(kState, 8);
    f.field(kCounter, 0x20);
    ASSERT_TRUE(f.frame(kStationary, 2).ok);
    EXPECT_EQ(f.field(kCounter), 0x20);
    for (uint8_t state = 1; state < 8; state++) {
        Stationary s(0);
        s.field(kState, state);
        s.field(kCounter, 0x20);
        const auto before = s.bytes(kRecord, 0x40);
        ASSERT_TRUE(s.frame(kStationary).ok);
        EXPECT_EQ(s.bytes(kRecord, 0x40), before) << int(state);
    }
    Stationary d(0);  // health 0: the defeat path
    d.field(kState, 8);
    d.field(kCounter, 0x20);
    d.field(kHealth, 0);
    d.write(kEnemyCount, {3});
    ASSERT_TRUE(d.frame(kStationary, 3).ok);
    EXPECT_EQ(d.field(kEnabled), 0);
}

// --- id 0x27 -------------------------------------------------------------

struct Popup : Machine {
    explicit Popup(uint8_t sub_id = 0) {
        // Animations 1-5: a first entry marked 0x10 + n, two firing marks,
        // then the end; 6 ends after 2 frames; 0 and 7 loop.
        auto shooting = [](uint8_t n) {
            return std::vector<uint8_t>{2, 0, uint8_t(0x10 + n), 1, 0, 1, 2, 0, 2, 1, 0, 1, 1, 0, 0xFF};
        };
        animations(0x58);
        animations(0x27, {{}, shooting(1), shooting(2), shooting(3), shooting(4), shooting(5),
                          {2, 0, 0x16, 1, 0, 0xFF}});
        field(kSubId, sub_id);
        field(kParam, 4);
        field(kCollisionFlags, 0xA7);
        place(0x58, 0x58);
        watch("func_184b");
    }
    void character(uint8_t y, uint8_t x) {
        write(kCharacter + kY, {y, 0, x});
        write(kPlayerY, {y, x});
    }
    int shots() const {
        int n = 0;
        for (uint8_t p : pages_of(0xC0)) n += read(uint16_t(p << 8 | 0xC1)) == 0x1E;
        return n;
    }
};

TEST(PopupShooter, SetUp) {
    Popup m(1);
    m.write(kCollisionMap + 0x55, {0x03});
    m.write(kTileMap + 0x55, {0x77});
    m.write(0xD080, {1});
    ASSERT_TRUE(m.frame(kPopup).ok);
    EXPECT_EQ(m.at(0xD1, kId), 0x58);
    EXPECT_EQ(m.at(0xD1, kSubId), 1);
    EXPECT_EQ(m.at(0xD1, kRelated + 1), kPage);
    EXPECT_EQ(m.at(0xD1, kY), 0x58);
    EXPECT_EQ(m.field(kLocal31), 0xD1);
    EXPECT_EQ(m.read(kCollisionMap + 0x55), 0x0F);
    EXPECT_EQ(m.read(kTileMap + 0x55), 0x00);
    EXPECT_EQ(m.field(kSpeed), 0x03) << "the cell's old collision byte";
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kLocal30), 2);
    EXPECT_EQ(m.field(kLocal33), 4);
    EXPECT_EQ(m.field(kParam), 0);

    // States 1-7 do nothing, a count of 1 and the character far or near.
    for (uint8_t state = 1; state <= 7; state++)
        for (uint8_t cx : {0x98, 0x60}) {
            SCOPED_TRACE(testing::Message() << "state " << int(state) << " x " << int(cx));
            m.field(kState, state);
            m.field(kCounter, 1);
            m.field(kDrawFlags, 0x83);
            m.character(0x58, cx);
            ASSERT_TRUE(m.frame(kPopup).ok);
            EXPECT_EQ(m.field(kState), state);
            EXPECT_EQ(m.field(kCounter), 1);
            EXPECT_EQ(m.field(kDrawFlags), 0x83);
        }

    Popup full;
    for (int p = 0xD0; p <= 0xDF; p++) full.write(uint16_t(p << 8 | 0x80), {1});
    ASSERT_TRUE(full.frame(kPopup).ok);
    EXPECT_EQ(full.field(kState), 0);
    EXPECT_EQ(full.field(kParam), 4);
}

// Down while the character is near (44 pixels, both axes summed, is not
// near); up for 90 frames; then a shot angle by the character's side, or a
// duck when the character is above.
TEST(PopupShooter, ComesUpAndAims) {
    struct Case {
        const char* what;
        uint8_t cy, cx;
        bool shoots;
        uint8_t angle, anim;
    };
    const Case cases[] = {
        {"right", 0x58, 0x98, true, 0x08, 5},
        {"below", 0x98, 0x58, true, 0x10, 3},
        {"below left", 0x98, 0x18, true, 0x14, 2},
        {"left", 0x58, 0x18, true, 0x18, 1},
        {"above", 0x18, 0x58, false, 0, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Popup m;
        ASSERT_TRUE(m.frame(kPopup).ok);
        m.character(0x58, 0x58 + 0x2B);
        ASSERT_TRUE(m.frame(kPopup).ok);
        EXPECT_EQ(m.field(kState), 8) << "near";
        m.character(0x58 + 0x16, 0x58 + 0x16);
        ASSERT_TRUE(m.frame(kPopup).ok);
        EXPECT_EQ(m.field(kState), 9) << "44 away is not near";
        EXPECT_EQ(m.field(kParam), 2);
        EXPECT_EQ(m.field(kDrawFlags), 0xC3);
        EXPECT_EQ(m.field(kAnimParam), 0x40);
        m.character(k.cy, k.cx);
        const int up = m.frames_until(kPopup, [&] { return m.field(kState) != 9; }, 120);
        EXPECT_EQ(up, 0x5A);
        EXPECT_EQ(m.field(kState), k.shoots ? 10 : 11);
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.field(kCollisionFlags) & 0x80, k.shoots ? 0x80 : 0x00);
        EXPECT_EQ(m.field(kParam), k.shoots ? 3 : 2);
        EXPECT_EQ(m.field(kAnimParam), 0x10 + k.anim);
    }
}

// Each firing mark fires once; the end of the animation ducks; the duck
// hides it again in state 8, where 0x78 frames count while not near.
TEST(PopupShooter, ShootsAndDucks) {
    Popup m;
    ASSERT_TRUE(m.frame(kPopup).ok);
    m.field(kState, 9);
    m.field(kCounter, 1);
    m.character(0x58, 0x98);
    ASSERT_TRUE(m.frame(kPopup).ok);
    ASSERT_EQ(m.field(kState), 10);
    int frames = m.frames_until(kPopup, [&] { return m.field(kState) == 11; }, 40);
    EXPECT_EQ(m.shots(), 2);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.field(kParam), 2);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0);
    frames = m.frames_until(kPopup, [&] { return m.field(kState) == 8; }, 40);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(m.field(kParam), 0);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
    m.character(0x58, 0x60);  // near: the count stops
    ASSERT_TRUE(m.frame(kPopup).ok);
    EXPECT_EQ(m.field(kCounter), 0x78);
    m.character(0x58, 0x98);
    ASSERT_TRUE(m.frame(kPopup).ok);
    EXPECT_EQ(m.field(kCounter), 0x77);

    Popup n;  // the character coming near while it shoots
    ASSERT_TRUE(n.frame(kPopup).ok);
    n.field(kState, 10);
    n.character(0x58, 0x60);
    ASSERT_TRUE(n.frame(kPopup).ok);
    EXPECT_EQ(n.field(kState), 11);
}

// A hit stuns once local_30 is 0 (else the frame does nothing); the
// companion's page is cleared of health and collisions; then the record
// can be talked to, which opens text local_33 of group 0x45.
TEST(PopupShooter, StunAndTalk) {
    Popup m;
    ASSERT_TRUE(m.frame(kPopup).ok);
    const uint8_t companion = m.field(kLocal31);
    m.at(companion, kCollisionFlags, {0xD8});
    m.at(companion, kHealth, {0x10});
    m.field(kState, 10);
    ASSERT_TRUE(m.frame(kPopup, 4).ok);
    EXPECT_EQ(m.field(kState), 10) << "two hits left";
    m.field(kLocal30, 0);
    ASSERT_TRUE(m.frame(kPopup, 4).ok);
    EXPECT_EQ(m.field(kState), 0x0C);
    EXPECT_EQ(m.at(companion, kHealth), 0);
    EXPECT_EQ(m.at(companion, kCollisionFlags), 0x58);
    m.field(kLocal32, 0x55);
    ASSERT_TRUE(m.frame(kPopup).ok);
    EXPECT_EQ(m.field(kState), 0x0D);
    EXPECT_EQ(m.field(kLocal32), 0) << "registered and cleared";
    EXPECT_EQ(m.bytes(0xCCCA, 2), (std::vector<uint8_t>{kPage, 0xB2}));
    EXPECT_EQ(m.field(kAnimParam), 0x47);
    EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
    m.field(kLocal32, 0x01);  // talked to
    ASSERT_TRUE(m.frame(kPopup).ok);
    EXPECT_EQ(m.field(kLocal32), 0);
    const auto boxes = m.calls_of("func_184b");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].bc(), 0x4504);
    // Knock-back never moves it and runs the states; sub_id 1 ignores
    // defeat, 0 does not.
    m.field(kKnockbackAngle, 0x08);
    ASSERT_TRUE(m.frame(kPopup, 5).ok);
    EXPECT_EQ(m.field(kX), 0x58);
    Popup k;
    k.field(kState, 8);
    k.field(kCounter, 9);
    k.character(0x98, 0x98);
    ASSERT_TRUE(k.frame(kPopup, 5).ok);
    EXPECT_EQ(k.field(kCounter), 8);
    Popup one(1);
    one.field(kState, 8);
    one.field(kCounter, 9);
    one.character(0x98, 0x98);
    ASSERT_TRUE(one.frame(kPopup, 3).ok);
    EXPECT_EQ(one.field(kCounter), 8);
    ASSERT_TRUE(m.frame(kPopup, 3).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
}

} // namespace
