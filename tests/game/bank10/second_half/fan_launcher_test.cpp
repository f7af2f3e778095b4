// The fan-shot launcher: its two volleys on the 30th and 59th runs around
// the way from the firing point to the player, the waits for free records,
// the maker's state, health and freeze; its shots: start below the maker,
// seven moves blind, then the end over a solid quarter-cell.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD6;
constexpr uint16_t kMaker = 0xD680, kHandler = 0x7452, kSoundIndex = 0xFFB3, kPlayerY = 0xFFAE;
constexpr uint16_t kCollisionMap = 0xCE00;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kCounter = 0x06, kAngle = 0x09, kY = 0x0B,
    kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kRelated = 0x16, kRelatedPage = 0x17, kDrawFlags = 0x1A,
    kCollisionFlags = 0x24, kHealth = 0x29, kFreeze = 0x2E,
};

uint16_t at(uint8_t page, Field f) { return uint16_t(page << 8 | (0xC0 + f)); }

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        make(kPage, 0, 0);
        maker(kState, 0x0A);
        maker(kHealth, 6);      // no bit in common with its field's address (0xA9)
        maker(kY, 0x50);
        maker(kX, 0x48);
        maker(kZ, 0xF0);
        // The player straight up from the firing point (0x5A, 0x48).
        write(kPlayerY, {0x1A, 0x48});
    }
    void make(uint8_t page, uint8_t sub_id, uint8_t angle) {
        write(at(page, kEnabled), {1, 0x46, sub_id});
        write(at(page, kAngle), {angle});
        write(at(page, kCollisionFlags), {0x46});
        write(at(page, kRelated), {0x80, kMakerPage});
    }
    void maker(Field f, uint8_t v) { write(uint16_t(kMaker + f), {v}); }
    uint8_t get(uint8_t page, Field f) const { return read(at(page, f)); }
    void run(uint8_t page, uint8_t status = 0) {
        write(0xFFAD, {page});
        regs(status, 0, status, page, 0xC1, 0x74, 0x52);
        flags(status == 0, false, false, false);
        const uint8_t sound = hram(kSoundIndex);
        const auto r = call(kHandler);
        ASSERT_TRUE(r.ok) << r.failure;
        if (hram(kSoundIndex) != sound) sounds.push_back(read(uint16_t(0xC000 | sound)));
    }
    bool gone(uint8_t page) const { return bytes(at(page, kEnabled), 0x40) == std::vector<uint8_t>(0x40, 0); }
    // The angles of the shots made, by page.
    std::vector<uint8_t> shots(std::initializer_list<uint8_t> pages) const {
        std::vector<uint8_t> out;
        for (uint8_t p : pages) {
            EXPECT_EQ(bytes(at(p, kEnabled), 3), (std::vector<uint8_t>{1, 0x46, 1})) << int(p);
            EXPECT_EQ(word(at(p, kRelated)), kMaker);
            EXPECT_EQ(get(p, kState), 0);
            out.push_back(get(p, kAngle));
        }
        return out;
    }
    std::vector<uint8_t> sounds;
};

// Run 30: d - 4, d, d + 4; run 59: d - 2, d + 2 from a fresh firing point
// and way; then gone. With the player straight up the angles wrap.
TEST(FanLauncher, TwoVolleys) {
    Machine m;
    std::vector<int> volleys;
    for (int run = 1; run <= 70 && !m.gone(kPage); run++) {
        if (run == 40) {
            // The maker moves; the second volley aims from its new place.
            m.maker(kY, 0x20);
            m.maker(kX, 0x80);
            m.write(kPlayerY, {0x2A, 0xC0});
        }
        const size_t before = m.sounds.size();
        m.run(kPage);
        if (m.sounds.size() != before) volleys.push_back(run);
        if (run == 30) {
            EXPECT_EQ(m.shots({0xD0, 0xD1, 0xD2}), (std::vector<uint8_t>{0x1C, 0x00, 0x04}));
            EXPECT_EQ(m.get(kPage, kY), 0x5A);
            EXPECT_EQ(m.get(kPage, kX), 0x48);
            EXPECT_EQ(m.get(kPage, kZ), 0);
            EXPECT_EQ(m.get(kPage, kState), 3);
        }
        EXPECT_EQ(m.get(kPage, kDrawFlags), 0);
    }
    EXPECT_EQ(volleys, (std::vector<int>{30, 59}));
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xBA, 0xBA}));
    // Way 8 (right) from (0x2A, 0x80): 6 and 10.
    EXPECT_EQ(m.shots({0xD4, 0xD5}), (std::vector<uint8_t>{0x06, 0x0A}));
    EXPECT_TRUE(m.gone(kPage));
    EXPECT_EQ(m.read(0xD6C0), 0);
}

// Each shot turns four steps on from the last, kept to 0-31.
TEST(FanLauncher, ShotWays) {
    for (uint8_t way : {0x1F, 0x1B, 0x02}) {
        Machine m;
        m.write(0xFFAD, {kPage});
        m.regs(0, way, 0, kPage, 0, 0, 0);
        const auto r = m.call(m.address("fan_shot_make"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.shots({0xD0}), (std::vector<uint8_t>{uint8_t((way + 4) & 0x1F)}));
        EXPECT_EQ(m.translated()->b, uint8_t((way + 4) & 0x1F));
    }
}

// Fewer free records than a volley needs: it waits, tries every frame, and
// fires once they are free; the second volley's count stays at 0 meanwhile.
TEST(FanLauncher, WaitsForFreeRecords) {
    Machine m;
    for (int page = 0xD0; page <= 0xDF; page++)
        if (page != kPage && page != 0xD0 && page != 0xD1) m.write(uint16_t(page << 8 | 0xC0), {1});
    for (int run = 1; run <= 40; run++) m.run(kPage);
    EXPECT_EQ(m.get(kPage, kState), 2);
    EXPECT_TRUE(m.sounds.empty());
    m.write(0xDFC0, {0});
    m.run(kPage);
    EXPECT_EQ(m.sounds.size(), 1u);
    EXPECT_EQ(m.get(kPage, kState), 3);
    for (int run = 1; run <= 29; run++) m.run(kPage);
    EXPECT_EQ(m.get(kPage, kState), 4);
    EXPECT_EQ(m.get(kPage, kCounter), 0);
    EXPECT_EQ(m.sounds.size(), 1u);
    m.write(0xD0C0, std::vector<uint8_t>(0x40, 0));
    m.write(0xD1C0, std::vector<uint8_t>(0x40, 0));
    m.run(kPage);
    EXPECT_EQ(m.sounds.size(), 2u);
    EXPECT_TRUE(m.gone(kPage));
}

// Gone once the maker has no health or leaves its state 0x0A, also while a
// volley waits; paused (nothing counts) while the maker is frozen; any
// touch ends it.
TEST(FanLauncher, Maker) {
    struct Case {
        Field field;
        uint8_t value;
        bool gone;
    } cases[] = {{kHealth, 0, true}, {kState, 0x0B, true}, {kState, 0x09, true}, {kFreeze, 3, false},
                 {kFreeze, 1, false}};
    for (const Case& k : cases) {
        Machine m;
        for (int run = 1; run <= 10; run++) m.run(kPage);
        const uint8_t count = m.get(kPage, kCounter);
        m.maker(k.field, k.value);
        m.run(kPage);
        EXPECT_EQ(m.gone(kPage), k.gone);
        EXPECT_TRUE(m.sounds.empty());
        if (!k.gone) {
            for (int run = 1; run <= 40; run++) m.run(kPage);
            EXPECT_EQ(m.get(kPage, kCounter), count);
            EXPECT_EQ(m.get(kPage, kState), 1);
            m.maker(kFreeze, 0);
            m.run(kPage);
            EXPECT_EQ(m.get(kPage, kCounter), count - 1);
        }
    }
    for (uint8_t status : {1, 2}) {
        Machine m;
        m.run(kPage);
        m.run(kPage, status);
        EXPECT_TRUE(m.gone(kPage));
    }
}

// A shot starts 10 below the maker on the ground, shown and in the
// collision pass, 2.5 pixels a run; solid ground under it does not stop
// its first seven moves, it ends before the next move over a solid
// quarter, and on any touch; the maker's later moves do not matter.
TEST(FanShot, Flight) {
    Machine m;
    m.make(0xD5, 1, 0x10);
    m.run(0xD5);
    EXPECT_EQ(m.get(0xD5, kState), 1);
    EXPECT_EQ(m.get(0xD5, kCollisionFlags), 0xC6);
    EXPECT_EQ(m.get(0xD5, kSpeed), 0x64);
    EXPECT_EQ(m.get(0xD5, kDrawFlags), 0x82);
    EXPECT_EQ(m.get(0xD5, kX), 0x48);
    EXPECT_EQ(m.get(0xD5, kZ), 0);
    const uint8_t y0 = m.get(0xD5, kY);
    EXPECT_GE(y0, 0x5C);
    EXPECT_LE(y0, 0x5D);
    m.maker(kY, 0x10);
    // Every cell below solid from row 6 on.
    for (int cell = 0x60; cell < 0xB0; cell++) m.write(uint16_t(kCollisionMap + cell), {0x0F});
    int runs = 1;
    while (!m.gone(0xD5) && runs < 40) {
        m.run(0xD5);
        runs++;
    }
    // Seven moves blind (0x5A + 17.5 = 0x6B, over the solid rows), then gone
    // without a sound.
    EXPECT_EQ(runs, 8);
    EXPECT_TRUE(m.sounds.empty());
    // Later runs of the ground state: a move over open ground, the end over
    // a solid quarter.
    Machine g;
    g.make(0xD5, 1, 0x08);
    g.write(at(0xD5, kState), {2});
    g.write(at(0xD5, kSpeed), {0x64});
    g.write(at(0xD5, kY), {0x28});
    g.write(at(0xD5, kX), {0x28});
    g.run(0xD5);
    EXPECT_EQ(g.get(0xD5, kX), 0x2A);
    EXPECT_EQ(g.read(0xD0C0), 0);  // a flying shot makes nothing
    g.write(uint16_t(kCollisionMap + 0x22), {0x08});
    g.run(0xD5);
    EXPECT_FALSE(g.gone(0xD5));
    g.write(uint16_t(kCollisionMap + 0x22), {0x0F});
    g.run(0xD5);
    EXPECT_TRUE(g.gone(0xD5));
    for (uint8_t status : {1, 2}) {
        Machine s;
        s.make(0xD5, 1, 0x08);
        s.run(0xD5);
        s.run(0xD5, status);
        EXPECT_TRUE(s.gone(0xD5));
    }
}

// An odd way to the player: the first volley spreads around it as well.
TEST(FanLauncher, OddWay) {
    Machine m;
    m.write(at(kPage, kY), {0x5A, 0, 0x48});
    int px = -1;
    for (int x = 0x48; x < 0x60 && px < 0; x++) {
        m.write(kPlayerY, {0x1A, uint8_t(x)});
        m.write(0xFFAD, {kPage});
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(0x1E52).ok);
        if (m.translated()->a == 0x01) px = x;
    }
    ASSERT_GE(px, 0);
    m.write(kPlayerY, {0x1A, uint8_t(px)});
    for (int run = 1; run <= 30; run++) m.run(kPage);
    EXPECT_EQ(m.shots({0xD0, 0xD1, 0xD2}), (std::vector<uint8_t>{0x1D, 0x01, 0x05}));
}

// The second volley needs two free records: with one it waits.
TEST(FanLauncher, SecondVolleyNeedsTwo) {
    Machine m;
    for (int run = 1; run <= 30; run++) m.run(kPage);
    for (int page = 0xD3 + 1; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
    for (int run = 1; run <= 29; run++) m.run(kPage);
    ASSERT_EQ(m.get(kPage, kState), 4);
    m.write(0xD0C0, std::vector<uint8_t>(0x40, 0));
    m.run(kPage);
    EXPECT_FALSE(m.gone(kPage));
    EXPECT_EQ(m.read(0xD0C0), 0);
    EXPECT_EQ(m.sounds.size(), 1u);
}

// After its seven blind moves a shot is in its ground state.
TEST(FanShot, GroundStateAfterSevenMoves) {
    Machine m;
    m.make(0xD5, 1, 0x10);
    for (int run = 1; run <= 9; run++) m.run(0xD5);
    EXPECT_EQ(m.get(0xD5, kState), 2);
}

}  // namespace
