// Id 0x72, the floor hiders: the defeat of one among several and of the
// last, hits that mark a strike, coming out of a random free cell, resting
// with its shot and going back in, the aim-freeze shots, being lifted, held,
// thrown and released, the claim of the nearest free cell and the hops
// round it with the carry into x, and the jump back in.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x49FD, kChoose = 0x4CB6, kMap = 0xCF00, kCarried = 0xCC76, kAimFreeze = 0xCCF0;
constexpr Field kSpeedZ = Field(0x14), kAnimParam = Field(0x21), kReactionRow = Field(0x25),
                kLocal32 = Field(0x32), kLocal33 = Field(0x33), kLocal34 = Field(0x34), kLocal35 = Field(0x35);
constexpr uint8_t kOther = 0xD0;

struct Hiders : RecordMachine {
    Hiders() : RecordMachine(gbx_test_image(), 0x72, 0) {
        controller(0x10, 0x10);  // far from every record
        set(kCollisionFlags, 0x72);
        set(kHealth, 8);
    }
    void cell(uint8_t c, uint8_t v) { write(uint16_t(kMap + c), {v}); }
    uint8_t cell(uint8_t c) const { return read(uint16_t(kMap + c)); }
    void state(uint8_t s, uint8_t sub = 0, uint8_t page = kPage) {
        set(kState, s, page);
        set(kSubState, sub, page);
    }
    // Animation 0 started, `left` frames of its entry to go.
    void animate(uint8_t left) {
        sp(kStack);
        map_game_bank(0x0E);
        regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(call(0x2772).ok);
        set(kAnimCounter, left);
    }
    void speed_z(uint16_t v, uint8_t page = kPage) { write(uint16_t(hittable(page) + kSpeedZ), {uint8_t(v), uint8_t(v >> 8)}); }
    uint16_t speed_z(uint8_t page = kPage) const { return word(uint16_t(hittable(page) + kSpeedZ)); }
    // Another record of the id resting in its opened cell.
    void resting(uint8_t page, uint8_t y, uint8_t x, uint8_t c) {
        write(hittable(page), {1, 0x72, 0});
        at(y, x, page);
        state(11, 0, page);
        set(kLocal30, c, page);
        set(kCollisionFlags, 0xF2, page);
        set(kDrawFlags, 0x82, page);
        cell(c, 0xFE);
    }
    // The pages of scripted records of id `id`.
    std::vector<uint8_t> scripted(uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD2; p < 0xE0; p++)
            if (read(uint16_t(p << 8 | 0x41)) == id) out.push_back(uint8_t(p));
        return out;
    }
    void expect_hidden(uint8_t page, uint8_t held) {
        EXPECT_EQ(field(kState, page), 9);
        EXPECT_EQ(field(kCounter, page), 0x78);
        EXPECT_EQ(field(kCollisionFlags, page) & 0x80, 0);
        EXPECT_EQ(field(kDrawFlags, page) & 0x80, 0);
        EXPECT_EQ(field(kLocal35, page), 0);
        EXPECT_EQ(cell(held), 0xFA);
    }
};

// A record of the id on another page (hidden ones too) makes this one an
// ordinary defeat; the last one runs the shared sequence, and goes straight
// back to it once its collision flags are cleared.
TEST(FloorHiders, Defeat) {
    struct Case { int other; uint8_t flags; bool ordinary; };
    for (const Case& c : {Case{-1, 0x72, false}, Case{0xD0, 0x72, true}, Case{0xDF, 0x72, true},
                          Case{0xD0, 0x00, false}, Case{0xD0, 0x80, true}, Case{0xD0, 0x02, true}}) {
        SCOPED_TRACE(testing::Message() << "other " << c.other << " flags " << int(c.flags));
        Hiders m;
        m.watch("func_27c6");
        m.write(hittable(0xD3), {1, 0x71});  // another id does not count
        if (c.other >= 0) m.write(hittable(uint8_t(c.other)), {1, 0x72});
        m.set(kCollisionFlags, c.flags);
        m.set(kCounter, 5);
        ASSERT_TRUE(m.frame(kHandler, kDefeated).ok);
        EXPECT_EQ(m.calls_of("func_27c6").size(), c.ordinary ? 1u : 0u);
        if (c.ordinary) {
            EXPECT_EQ(m.field(kId), 0);
        } else {
            EXPECT_EQ(m.field(kId), 0x72);
            EXPECT_EQ(m.field(kCollisionFlags), 0);
            EXPECT_EQ(m.field(kCounter), c.flags ? 0x77 : 4);
            EXPECT_EQ(m.sounds(), c.flags ? std::vector<uint8_t>{0x67} : std::vector<uint8_t>{});
        }
    }
}

// Hits by type 4 and above mark a strike, knocked back or not; the record
// never moves back, and a frozen one does nothing.
TEST(FloorHiders, StatusDispatch) {
    struct Case { uint8_t status, result, struck; };
    for (const Case& c : {Case{kHit, 0x83, 0}, Case{kHit, 0x84, 1}, Case{kKnockedBack, 0x9A, 1},
                          Case{kKnockedBack, 0x03, 0}, Case{kFrozen, 0x84, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.status) << " " << int(c.result));
        Hiders m;
        m.state(9);
        m.set(kCounter, 5);
        m.set(kCollisionResult, c.result);
        m.set(kKnockbackAngle, 8);
        m.set(kKnockbackCounter, 4);
        ASSERT_TRUE(m.frame(kHandler, c.status).ok);
        EXPECT_EQ(m.field(kLocal35), c.struck);
        EXPECT_EQ(m.field(kCounter), c.status == kFrozen ? 5 : 4);
        EXPECT_EQ(m.field(kY), 0x60);
        EXPECT_EQ(m.field(kX), 0x50);
    }
}

// The first frame starts the fight; the record waits for the hold to end,
// then the music and 90 frames hidden.
TEST(FloorHiders, StartAndWait) {
    Hiders m;
    m.write(kHoldCounter, {0});
    m.watch("func_04e7");
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_TRUE(m.calls_of("func_04e7").empty());
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.read(kGfxRequest), 0x72);
    EXPECT_EQ(m.read(kHoldCounter), 0x80);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kState), 8);
    m.write(kHoldCounter, {0x20});  // a count of holds without bit 7 holds too
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kState), 8);
    m.write(kHoldCounter, {0});
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCounter), 0x5A);
    EXPECT_EQ(m.read(kMusicPlaying), 0x2D);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xF0, 0x2D}));
}

// Hidden: once the count is out, one random cell of 0x10-0x8F a frame; only
// a free one lets the record out, at its centre.
TEST(FloorHiders, ComesOutOfARandomFreeCell) {
    struct Case { uint8_t counter, target, value; bool out; };
    for (const Case& c : {Case{1, 0x10, 0xFA, true}, Case{1, 0x8F, 0xFA, true}, Case{1, 0x37, 0xFB, false},
                          Case{1, 0x37, 0xFE, false}, Case{2, 0x37, 0xFA, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.target) << " " << int(c.value));
        Hiders m;
        m.state(9);
        m.set(kCounter, c.counter);
        m.set(kLocal30, 0x99);
        m.cell(c.target, c.value);
        m.rng(Rng::find([&](Rng& r) { return uint8_t((r.next() & 0x7F) + 0x10) == c.target; }));
        ASSERT_TRUE(m.frame(kHandler).ok);
        if (!c.out) {
            EXPECT_EQ(m.field(kCounter), c.counter == 1 ? 1 : c.counter - 1);
            EXPECT_EQ(m.field(kState), 9);
            EXPECT_EQ(m.cell(c.target), c.value);
            continue;
        }
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.cell(c.target), 0xFE);
        EXPECT_EQ(m.field(kLocal30), c.target);
        EXPECT_EQ(m.field(kY), (c.target & 0xF0) + 8);
        EXPECT_EQ(m.field(kX), ((c.target & 0x0F) << 4) + 8);
        EXPECT_EQ(m.field(kCounter), 0x5A);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    }
}

// Coming out for 90 frames, then open to hits in its cell.
TEST(FloorHiders, ComingOut) {
    for (uint8_t counter : {2, 1}) {
        Hiders m;
        m.state(10);
        m.set(kCounter, counter);
        m.set(kReactionRow, 0x42);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kState), counter == 1 ? 11 : 10);
        EXPECT_EQ(m.field(kCollisionFlags), counter == 1 ? 0xF2 : 0x72);
        EXPECT_EQ(m.field(kReactionRow), counter == 1 ? 0x59 : 0x42);
        EXPECT_EQ(m.animations(), counter == 1 ? std::vector<uint8_t>{1} : std::vector<uint8_t>{});
        EXPECT_EQ(m.ticks(), counter == 1 ? 0 : 1);
    }
}

// Resting (state 11) and aim-frozen (state 4): the marked frames fire a shot
// 4 pixels up (the mark is cleared); the end of the sequence, or the end of
// the freeze, sends the record into hiding with an effect where it stood.
// The frozen state also fires on the 0xFF mark.
TEST(FloorHiders, RestingShotsAndHiding) {
    struct Case { uint8_t state, param, freeze; bool shot, hides; uint8_t next; };
    for (const Case& c : {Case{11, 0x00, 0, false, false, 11}, Case{11, 0x01, 0, true, false, 11},
                          Case{11, 0xFF, 0, false, true, 9}, Case{11, 0x01, 1, false, false, 4},
                          Case{4, 0x01, 1, true, false, 4}, Case{4, 0xFF, 1, true, false, 4},
                          Case{4, 0x00, 1, false, false, 4}, Case{4, 0x01, 0, false, true, 9}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << int(c.param) << " " << int(c.freeze));
        Hiders m;
        m.state(c.state);
        m.at(0x58, 0x48);
        m.set(kLocal30, 0x44);
        m.cell(0x44, 0xFE);
        m.set(kCollisionFlags, 0xF2);
        m.set(kDrawFlags, 0x82);
        m.set(kAnimParam, c.param);
        m.set(kAngle, 0x0C);
        m.set(kLocal35, 1);
        m.write(kAimFreeze, {c.freeze});
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kState), c.next);
        const bool shot = m.sec(kId, 0xD0) == 0x31;
        EXPECT_EQ(shot, c.shot);
        if (shot) {
            EXPECT_EQ(m.sec(kSubId, 0xD0), 1);
            EXPECT_EQ(m.sec(kY, 0xD0), 0x54);
            EXPECT_EQ(m.sec(kX, 0xD0), 0x48);
            EXPECT_EQ(m.sec(kAngle, 0xD0), 0x0C);
            EXPECT_EQ(m.field(kAnimParam), 0);
        }
        EXPECT_EQ(m.scripted(3).size(), c.hides ? 1u : 0u);
        if (c.hides) {
            m.expect_hidden(kPage, 0x44);
            EXPECT_EQ(m.read(uint16_t(m.scripted(3)[0] << 8 | 0x4B)), 0x58);
            continue;
        }
        EXPECT_EQ(m.cell(0x44), 0xFE);
        if (c.next == 4 && c.state == 11) {
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{6});
            continue;
        }
        EXPECT_EQ(m.ticks(), 1);
        EXPECT_EQ(m.read(0xCC8F), kPage);  // a carry candidate
    }
}

// Lifted: the held cell is freed at once; held for 120 frames, twice as
// fast in the last 44; then let go, and the release starts a random hop.
TEST(FloorHiders, LiftedHeldReleased) {
    Hiders m;
    m.state(2, 0);
    m.set(kLocal30, 0x44);
    m.cell(0x44, 0xFE);
    m.set(kCollisionFlags, 0xF2);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.read(kCarried), 0x30);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.field(kCollisionFlags), 0x72);
    EXPECT_EQ(m.cell(0x44), 0xFA);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);

    for (const auto& [counter, ticks] : {std::pair{0x2E, 1}, std::pair{0x2D, 2}, std::pair{0x02, 2}}) {
        m.set(kCounter, uint8_t(counter));
        m.set(kAnimCounter, 0x7F);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.ticks(), ticks) << counter;
        EXPECT_EQ(m.field(kSubState), 1);
    }
    m.watch("func_2b8a");
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);

    m.rng(0x1234);
    m.speed_z(0x5678);
    const uint16_t s = m.rng();
    Rng r{s};
    const uint8_t angle = r.next() & 0x1F;
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCounter), 0x8C);
    EXPECT_EQ(m.field(kCollisionFlags), 0xF2);
    EXPECT_EQ(m.field(kReactionRow), 0x42);
    EXPECT_EQ(m.field(kAngle), angle);
    EXPECT_EQ(m.field(kSpeed), 0x1E);
    EXPECT_EQ(m.speed_z(), 0xFE00);
    EXPECT_TRUE(m.animations().empty());
}

// Thrown: in the air nothing; on the ground onto a free or claimed cell it
// hides at once (no animation tick); onto another of the id resting in its
// opened cell both hide with an effect each and that cell is freed; on any
// other cell it waits.
TEST(FloorHiders, ThrownLanding) {
    struct Case { uint8_t z, under; bool other; uint8_t other_cell; bool hides, other_hides; };
    const std::vector<Case> cases = {Case{0xF0, 0xFA, false, 0, false, false}, Case{0, 0xFA, false, 0, true, false},
                          Case{0, 0xFB, false, 0, true, false}, Case{0, 0x00, false, 0, false, false},
                          Case{0, 0xFE, true, 0x44, true, true}, Case{0, 0xFE, false, 0, false, false},
                          Case{0, 0xFE, true, 0x45, false, false}, Case{0, 0xFE, true, 0x44, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases.data());
        SCOPED_TRACE(testing::Message() << int(c.z) << " " << int(c.under) << " " << c.other << " " << int(c.other_cell));
        Hiders m;
        m.state(2, 2);
        m.at(0x4A, 0x4C);  // cell 0x44
        m.set(kZ, c.z);
        m.set(kLocal35, 1);
        m.set(kLocal30, 0x23);
        m.cell(0x23, 0xFB);
        m.cell(0x44, c.under);
        if (c.other) {
            const uint8_t y = uint8_t((c.other_cell & 0xF0) + 2), x = uint8_t((c.other_cell & 0x0F) << 4 | 3);
            m.resting(kOther, y, x, c.other_cell);
            if (c.other_cell != 0x44) m.cell(0x44, 0xFE);
        }
        const bool full = &c == &cases.back();  // no scripted record free: no effects
        if (full) m.fill(0x40);
        const std::vector<uint8_t> low = m.bytes(0xC040, 0x10);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.bytes(0xC040, 0x10), low);
        EXPECT_EQ(m.scripted(3).size(), full ? 0 : size_t(c.hides) + size_t(c.other_hides));
        if (c.hides) {
            m.expect_hidden(kPage, 0x23);
            EXPECT_EQ(m.ticks(), 0);
        } else {
            EXPECT_EQ(m.field(kState), 2);
            EXPECT_EQ(m.field(kSubState), 2);
            EXPECT_EQ(m.ticks(), 1);
        }
        if (c.other_hides) {
            m.expect_hidden(kOther, c.other_cell);
            if (full) continue;
            const uint8_t p = m.scripted(3)[0];  // the other's effect comes first
            EXPECT_EQ(m.read(uint16_t(p << 8 | 0x4B)), 0x42);
            EXPECT_EQ(m.read(uint16_t(p << 8 | 0x4D)), 0x43);
            EXPECT_EQ(m.read(uint16_t(p << 8 | 0x4F)), 0);
        } else if (c.other) {
            EXPECT_EQ(m.field(kState, kOther), 11);
        }
    }
}

// The claim: the free cell nearest by rows plus columns, the lower index on
// a tie, our own cell first; no free cell claims the index left in local_31,
// which past the map's 176 cells is held but not written (nor freed when the
// record hides), so the room variables after the map keep their bytes. The
// target is the neighbour on our side.
TEST(FloorHiders, ClaimsTheNearestFreeCell) {
    struct Case { std::vector<uint8_t> free; uint8_t y, x, old31, claimed, side, neighbour; };
    for (const Case& c : {Case{{0x57, 0x35, 0x75}, 0x58, 0x58, 0, 0x35, 2, 0x45},
                          Case{{0x57, 0x55, 0x00}, 0x52, 0x58, 0, 0x55, 0, 0x45},
                          Case{{0xAF, 0x00}, 0xA2, 0xF8, 0, 0xAF, 0, 0x9F},
                          Case{{0x12}, 0x18, 0x68, 0, 0x12, 1, 0x13},
                          Case{{0x12}, 0x18, 0x08, 0, 0x12, 3, 0x11},
                          Case{{}, 0x18, 0x28, 0x42, 0x42, 0, 0x32},
                          Case{{}, 0x58, 0x58, 0xB5, 0xB5, 0, 0xA5}, Case{{}, 0x58, 0x08, 0xB0, 0xB0, 0, 0xA0},
                          Case{{}, 0x58, 0xF8, 0xAF, 0xAF, 0, 0x9F},
                          Case{{0x15, 0x57}, 0x58, 0x58, 0, 0x57, 3, 0x56},
                          Case{{0x00, 0x03}, 0x08, 0x18, 0x40, 0x00, 1, 0x01},
                          Case{{0x58, 0x75}, 0x58, 0x58, 0, 0x75, 0, 0x65},
                          Case{{0x53, 0x56}, 0x58, 0x58, 0, 0x56, 3, 0x55},
                          Case{{0x80, 0xB0}, 0xA8, 0x08, 0, 0x80, 2, 0x90},
                          Case{{0x55}, 0x48, 0x68, 0, 0x55, 1, 0x56},
                          Case{{0x55}, 0x68, 0x68, 0, 0x55, 1, 0x56},
                          Case{{0x66}, 0x51, 0x51, 0, 0x66, 0, 0x56}}) {  // exactly diagonal: rounds on
        SCOPED_TRACE(testing::Message() << "claimed " << int(c.claimed));
        Hiders m;
        for (uint8_t f : c.free) m.cell(f, 0xFA);
        m.at(c.y, c.x);
        m.set(kLocal31, c.old31);
        const std::vector<uint8_t> after_map = m.bytes(kMap + 0xB0, 0x50);
        ASSERT_TRUE(m.frame(kChoose).ok);
        EXPECT_EQ(m.field(kLocal30), c.claimed);
        if (c.claimed < 0xB0) { EXPECT_EQ(m.cell(c.claimed), 0xFB); }
        EXPECT_EQ(m.bytes(kMap + 0xB0, 0x50), after_map);
        // Into hiding, the held cell is freed.
        m.sp(kStack);
        m.regs(0, 0, 0, kPage, 0, kPage, 0);
        ASSERT_TRUE(m.call(0x4C7F).ok);
        if (c.claimed < 0xB0) { EXPECT_EQ(m.cell(c.claimed), 0xFA); }
        EXPECT_EQ(m.bytes(kMap + 0xB0, 0x50), after_map);
        for (uint8_t f : c.free)
            if (f != c.claimed) { EXPECT_EQ(m.cell(f), 0xFA); }
        EXPECT_EQ(m.field(kLocal34), c.side);
        EXPECT_EQ(m.field(kLocal31), c.neighbour);
        EXPECT_EQ(m.field(kLocal32), (c.neighbour & 0xF0) + 8);
        EXPECT_EQ(m.field(kLocal33), ((c.neighbour & 0x0F) << 4) + 8);
    }
}

// At the neighbour the walk ends: circling (or, struck, straight to the jump
// in) with the first step round the cell. Each landing steps on clockwise;
// the upward steps carry into x, so after four landings the target lies two
// pixels right of the first neighbour, and the fourth landing (or any
// landing once struck) ends the circling.
TEST(FloorHiders, WalksThenCirclesTheClaimedCell) {
    for (uint8_t struck : {0, 1}) {
        SCOPED_TRACE(int(struck));
        Hiders m;
        m.state(14);
        m.at(0x58, 0x38);  // the left neighbour of cell 0x54
        m.write(uint16_t(hittable(kPage) + kLocal32), {0x58, 0x38, 3, struck});
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kState), struck ? 16 : 15);
        EXPECT_EQ(m.field(kSpeed), 0x19);
        EXPECT_EQ(m.speed_z(), 0xFE60);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{5});
        EXPECT_EQ(m.bytes(uint16_t(hittable(kPage) + kLocal32), 3), (std::vector<uint8_t>{0x48, 0x49, 0}));
        if (struck) continue;
        const std::vector<std::vector<uint8_t>> after = {{0x58, 0x59, 1}, {0x68, 0x49, 2}, {0x58, 0x3A, 3}, {0x48, 0x4B, 0}};
        for (size_t i = 0; i < after.size(); i++) {
            m.set(kAnimParam, 0xFF);
            m.set(kZ, 0);
            m.speed_z(0);
            ASSERT_TRUE(m.frame(kHandler).ok);
            EXPECT_EQ(m.bytes(uint16_t(hittable(kPage) + kLocal32), 3), after[i]) << i;
            EXPECT_EQ(m.field(kState), i < 3 ? 15 : 16) << i;
            EXPECT_EQ(m.speed_z(), 0xFE80);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{5});
        }
        EXPECT_EQ(m.field(kCounter), 3);
    }
}

// A strike during the circling ends it at the next landing; while the
// crouch runs nothing moves.
TEST(FloorHiders, CirclingEndsOnAStrike) {
    Hiders m;
    m.state(15);
    m.write(uint16_t(hittable(kPage) + kLocal32), {0x58, 0x38, 3, 1});
    m.set(kAnimParam, 0);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.ticks(), 1);
    EXPECT_EQ(m.field(kState), 15);
    m.set(kAnimParam, 0xFF);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kState), 16);
    EXPECT_EQ(m.field(kCounter), 0);
}

// In the air round the cell it heads for the point two above the target,
// and stops within a pixel of it.
TEST(FloorHiders, HopsTowardThePointAboveTheTarget) {
    struct Case { uint8_t y, x; bool moves; };
    for (const Case& c : {Case{0x56, 0x38, false}, Case{0x55, 0x37, false}, Case{0x57, 0x38, true},
                          Case{0x56, 0x39, true}, Case{0x54, 0x38, true}, Case{0x56, 0x36, true}, Case{0x20, 0x20, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << " " << int(c.x));
        Hiders m;
        m.state(15);
        m.at(c.y, c.x);
        m.write(uint16_t(hittable(kPage) + kLocal32), {0x58, 0x38, 3, 0});
        m.set(kAnimParam, 0xFF);
        m.set(kSpeed, 0x28);
        m.set(kZ, 0xF0);
        m.speed_z(0xFF00);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kState), 15);
        EXPECT_EQ(m.ticks(), 0);
        EXPECT_EQ(m.speed_z(), 0xFF10);
        EXPECT_EQ(m.field(kY) != c.y || m.field(kX) != c.x || m.word(hittable(kPage) + kYFraction) != uint16_t(c.y << 8), c.moves);
    }
}

// The jump in: facing the claimed cell from the neighbour, then in the air
// by angle and speed, hidden on landing.
TEST(FloorHiders, JumpsIntoTheCell) {
    for (uint8_t side : {0, 1, 2, 3}) {
        Hiders m;
        m.state(16);
        m.set(kLocal34, side);
        m.set(kCollisionFlags, 0xF2);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kState), 17);
        EXPECT_EQ(m.field(kAngle), 8 * ((side + 1) & 3));
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kCollisionFlags), 0x72);
    }
    Hiders m;
    m.state(17);
    m.set(kLocal30, 0x54);
    m.cell(0x54, 0xFB);
    m.set(kAnimParam, 0xFF);
    m.set(kSpeed, 0x28);
    m.set(kAngle, 8);
    m.set(kZ, 0xF8);
    m.speed_z(0xFF00);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kX), 0x51);
    EXPECT_EQ(m.speed_z(), 0xFF18);
    m.set(kZ, 0);
    m.speed_z(0);
    ASSERT_TRUE(m.frame(kHandler).ok);
    m.expect_hidden(kPage, 0x54);
    EXPECT_EQ(m.scripted(3).size(), 1u);
}

// Escaped: hops about for 140 frames, new hops on landing, then a high jump
// in place whose top starts the walking animation and whose landing claims
// the cell.
TEST(FloorHiders, EscapeHopsAndHighJump) {
    Hiders m;
    m.state(12);
    m.set(kCounter, 2);
    m.set(kSpeed, 0x28);
    m.set(kAngle, 8);
    m.rng(0x1234);
    ASSERT_TRUE(m.frame(kHandler).ok);  // landed: a new hop and a probed step
    EXPECT_EQ(m.sec(kId, 0xD0), 0);  // no shot
    EXPECT_NE((m.word(hittable(kPage) + kYFraction) ^ 0x6000) | (m.word(hittable(kPage) + kXFraction) ^ 0x5000), 0);
    EXPECT_EQ(m.speed_z(), 0xFE00);
    EXPECT_EQ(m.field(kSpeed), 0x1E);
    EXPECT_EQ(m.ticks(), 1);
    m.set(kCounter, 2);
    ASSERT_TRUE(m.frame(kHandler).ok);  // in the air: gravity 0x12
    EXPECT_EQ(m.speed_z(), 0xFE12);
    m.set(kZ, 0);
    m.speed_z(0);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_EQ(m.speed_z(), 0xFE80);
    m.cell(0x35, 0xFA);
    const uint16_t y16 = m.word(hittable(kPage) + kYFraction), x16 = m.word(hittable(kPage) + kXFraction);
    int frames = 0, top = 0;
    while (m.field(kState) == 13 && frames < 60) {
        ASSERT_TRUE(m.frame(kHandler).ok);
        frames++;
        if (!m.animations().empty()) {
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
            top = frames;
        }
    }
    EXPECT_EQ(top, 24);
    EXPECT_EQ(frames, 49);
    EXPECT_EQ(m.ticks(), 1);
    EXPECT_EQ(m.field(kState), 14);
    EXPECT_EQ(m.field(kSpeed), 0x28);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.cell(0x35), 0xFB);
    EXPECT_EQ(m.word(hittable(kPage) + kYFraction), y16);  // the high jump stays in place
    EXPECT_EQ(m.word(hittable(kPage) + kXFraction), x16);
}

// The walk ends only on the target itself, and ticks the animation every
// frame.
TEST(FloorHiders, WalkEndsOnTheTarget) {
    struct Case { uint8_t y, x; bool arrives, advance; };
    for (const Case& c : {Case{0x58, 0x38, true, false}, Case{0x58, 0x39, false, false}, Case{0x57, 0x38, false, false},
                          Case{0x58, 0x38, true, true}, Case{0x58, 0x39, false, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << " " << int(c.x) << " " << c.advance);
        Hiders m;
        m.state(14);
        m.at(c.y, c.x);
        if (c.advance) m.animate(1);  // the animation's next entry in this frame
        m.set(kSpeed, 0x28);
        m.write(uint16_t(hittable(kPage) + kLocal32), {0x58, 0x38, 3, 0});
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kState), c.arrives ? 15 : 14);
        if (!c.arrives) {
            EXPECT_EQ(m.ticks(), c.advance ? 0 : 1);  // or a new entry's first frame
            EXPECT_TRUE(m.field(kY) != c.y || m.field(kX) != c.x || m.word(hittable(kPage) + kYFraction) != uint16_t(c.y << 8) ||
                        m.word(hittable(kPage) + kXFraction) != uint16_t(c.x << 8));
        }
    }
}

// States 1, 3, 5, 6 and 7 are imposed from outside and do nothing here.
TEST(FloorHiders, ImposedStatesDoNothing) {
    for (uint8_t state : {1, 3, 5, 6, 7}) {
        SCOPED_TRACE(int(state));
        Hiders m;
        m.state(state);
        m.set(kCounter, 1);
        m.write(kHoldCounter, {0});
        const auto before = m.bytes(0xC000, 0x2000);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
    }
}

// The controlled character is pushed out of a record coming out of or
// resting in its cell.
TEST(FloorHiders, PushesTheCharacterOut) {
    for (uint8_t state : {10, 11, 4}) {
        SCOPED_TRACE(int(state));
        Hiders m;
        m.state(state);
        m.set(kCounter, 5);
        m.set(kAnimParam, 0);
        m.write(kAimFreeze, {uint8_t(state == 4)});
        m.set(Field(0x26), 6);
        m.set(Field(0x27), 6);
        m.write(uint16_t(kController + 0x26), {6, 6});
        m.controller(0x60, 0x54);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.field(kState), state);
        EXPECT_NE(m.read(uint16_t(kController + kX)), 0x54);
        EXPECT_EQ(m.field(kX), 0x50);
    }
}

// No free secondary record: no shot, and the mark is lost all the same.
TEST(FloorHiders, ShotWithoutAFreeRecord) {
    Hiders m;
    m.state(11);
    m.fill(0xC0);
    m.set(kAnimParam, 1);
    const auto before = m.bytes(0xC000, 0x2000);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kAnimParam), 0);
    auto after = m.bytes(0xC000, 0x2000);
    after[uint16_t(hittable(kPage) + kAnimParam) - 0xC000] = before[uint16_t(hittable(kPage) + kAnimParam) - 0xC000];
    after[uint16_t(hittable(kPage) + kAnimCounter) - 0xC000] = before[uint16_t(hittable(kPage) + kAnimCounter) - 0xC000];
    after[0xCC8F - 0xC000] = before[0xCC8F - 0xC000];  // the carry candidate
    after[0xCC8E - 0xC000] = before[0xCC8E - 0xC000];
    EXPECT_EQ(after, before);
    EXPECT_EQ(m.field(kRelated2Page), 0);
    EXPECT_EQ(m.field(kState), 11);
}

// The crouch before the jump in: only the animation runs.
TEST(FloorHiders, CrouchBeforeTheJumpIn) {
    Hiders m;
    m.state(17);
    m.set(kAnimParam, 0);
    m.set(kZ, 0xF8);
    m.speed_z(0xFF00);
    m.set(kSpeed, 0x28);
    m.set(kAngle, 8);
    const auto before = m.bytes(hittable(kPage) + kYFraction, 0x0C);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.ticks(), 1);
    EXPECT_EQ(m.bytes(hittable(kPage) + kYFraction, 0x0C), before);
    EXPECT_EQ(m.translated()->ram_bank, 0);
    EXPECT_EQ(m.interpreted()->ram_bank, 0);
}

// A record of another id standing in our opened cell is not one of ours.
TEST(FloorHiders, ThrownOntoAnotherId) {
    Hiders m;
    m.state(2, 2);
    m.at(0x4A, 0x4C);
    m.cell(0x44, 0xFE);
    m.write(hittable(kOther), {1, 0x71});
    m.at(0x42, 0x43, kOther);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_TRUE(m.scripted(3).empty());
}

// The search for the record thrown onto runs up to page 0xDF.
TEST(FloorHiders, ThrownOntoOneOnTheLastPage) {
    Hiders m;
    m.state(2, 2);
    m.at(0x4A, 0x4C);
    m.set(kLocal30, 0x23);
    m.resting(0xDF, 0x42, 0x43, 0x44);
    ASSERT_TRUE(m.frame(kHandler).ok);
    m.expect_hidden(0xDF, 0x44);
    m.expect_hidden(kPage, 0x23);
    EXPECT_EQ(m.scripted(3).size(), 2u);
}

// The scan for a record thrown onto starts at page 0xD0: the tile map on
// page 0xCF, whatever it holds, is no record.
TEST(FloorHiders, ThrownScanSkipsTheTileMap) {
    Hiders m;
    m.state(2, 2);
    m.at(0x4A, 0x4C);
    m.cell(0x44, 0xFE);
    m.cell(0x81, 0x72);  // as if an id
    m.cell(0x8B, 0x4A);  // and a y, x in our cell
    m.cell(0x8D, 0x4C);
    const std::vector<uint8_t> map = m.bytes(kMap, 0xB0);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.bytes(kMap, 0xB0), map);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_TRUE(m.scripted(3).empty());
}

// Thrown past the top edge (cell 0xFE by its position) onto nothing: the
// resting one elsewhere stays.
TEST(FloorHiders, ThrownPastTheTopEdge) {
    Hiders m;
    m.state(2, 2);
    m.at(0xF8, 0xE8);
    m.write(0xCFFE, {0});
    m.resting(kOther, 0x42, 0x43, 0x44);
    ASSERT_TRUE(m.frame(kHandler).ok);
    EXPECT_EQ(m.field(kState, kOther), 11);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_TRUE(m.scripted(3).empty());
}

// A shot from a record in the top row (y - 4 is 0, 3 or 4): the rest of
// the record is left as it was.
TEST(FloorHiders, ShotFromTheTopRow) {
    for (uint8_t y : {4, 7, 8}) {
        SCOPED_TRACE(int(y));
        Hiders m;
        m.state(11);
        m.at(y, 0x48);
        m.set(kLocal30, 0x04);
        m.cell(0x04, 0xFE);
        m.set(kCollisionFlags, 0xF2);
        m.set(kDrawFlags, 0x82);
        m.set(kAnimParam, 1);
        std::vector<uint8_t> before = m.bytes(hittable(kPage), 0x40);
        ASSERT_TRUE(m.frame(kHandler).ok);
        EXPECT_EQ(m.sec(kId, 0xD0), 0x31);
        EXPECT_EQ(m.sec(kY, 0xD0), uint8_t(y - 4));
        std::vector<uint8_t> after = m.bytes(hittable(kPage), 0x40);
        for (uint8_t f : {uint8_t(kAnimCounter), uint8_t(kAnimParam), uint8_t(kRelated2), uint8_t(kRelated2Page)})
            after[f] = before[f];
        EXPECT_EQ(after, before);
        EXPECT_EQ(m.field(kAnimParam), 0);
    }
}

} // namespace
