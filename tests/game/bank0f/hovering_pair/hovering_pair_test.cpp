// Id 0x03, the hovering pair: the statuses and the defeat trigger, the
// pairing and who leads, the entrance set-up, the facings and the hover
// bob; then the waypoint paths with the attack pattern, the wait for both
// after the defeat, the spiral back and the merge into the next stage.
#include "bank0f_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x4A65, kFacing = 0x4F05, kTextOpen = 0xCBA0, kFreeze = 0xCCA4,
                   kCutscene = 0xCC02, kGfxLoad = 0xCC17;
constexpr uint8_t kLeader = 0xD2, kPartner = 0xD4;
constexpr Field kAttrBase = Field(0x1B), kAnimParam = Field(0x21), kL32 = Field(0x32), kL33 = Field(0x33),
                kL34 = Field(0x34), kL35 = Field(0x35), kL36 = Field(0x36), kL37 = Field(0x37),
                kL38 = Field(0x38), kL39 = Field(0x39), kSpeedZ = Field(0x14);

struct Pair : RecordMachine {
    Pair() : RecordMachine(gbx_test_image(), 0x03, 0, kLeader, 0x0F) {
        watch("func_184b");
        player(0x80, 0x78);
        controller(0x80, 0x78);
    }
    // The partner on its page, the two linked both ways.
    void partner(uint8_t page = kPartner) {
        write(hittable(page), {1, 0x03, 1, 1});
        set(kAnimCounter, 0x7F, page);
        set(kRelated, 0x80, kLeader);
        set(kRelatedPage, page, kLeader);
        set(kRelated, 0x80, page);
        set(kRelatedPage, kLeader, page);
    }
    gbx::Result step(uint8_t page = kLeader, uint8_t status = kRun) { return frame(kHandler, status, page); }
    size_t texts() { return calls_of("func_184b").size(); }
};

TEST(HoveringPair, FrozenStatusesDoNothingAndHitsRunTheFrame) {
    for (uint8_t status : {uint8_t(1), uint8_t(kFrozen), uint8_t(kHit), uint8_t(kKnockedBack), uint8_t(kDefeated)}) {
        Pair m;
        m.partner();
        m.set(kState, 0x0C);
        m.set(kCounter, 5);
        m.step(kLeader, status);
        const bool runs = status >= kDefeated; // health 0 without the mark: as if nothing happened
        EXPECT_EQ(m.field(kCounter), runs ? 4 : 5) << int(status);
        EXPECT_EQ(m.field(kState), 0x0C) << int(status);
    }
}

TEST(HoveringPair, MarkedDefeatSendsThisOneToItsReactionAndThePartnerToWait) {
    Pair m;
    m.partner();
    m.set(kState, 0x0B);
    m.set(kL32, 0x40);
    m.set(kZ, 0xFC);
    m.set(kAngle, 0x12);
    m.set(kCollisionFlags, 0x83);
    m.set(kCollisionFlags, 0x83, kPartner);
    m.step(kLeader, kDefeated);
    EXPECT_EQ(m.field(kHealth), 0x7F);
    EXPECT_EQ(m.field(kCollisionFlags), 0x03);
    EXPECT_EQ(m.field(kState), 0x0E); // and state 0x0D already ran
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x0B});
    EXPECT_EQ(m.field(kHealth, kPartner), 0x7F);
    EXPECT_EQ(m.field(kCollisionFlags, kPartner), 0x03);
    EXPECT_EQ(m.field(kState, kPartner), 0x0F);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
}

// The placed record makes its partner on the first free page; whoever lies
// lower leads.
TEST(HoveringPair, PairingLinksBothWaysAndTheLowerPageLeads) {
    {
        Pair m;
        m.fill(0x80, 0);
        m.write(hittable(0xD3), {0});
        m.write(uint16_t(kController + kDirection), {3});
        m.step();
        EXPECT_EQ(m.read(kGfxRequest), 3);
        EXPECT_EQ(m.read(kGfxLoad), 1);
        EXPECT_EQ(m.read(kFreeze), 1);
        EXPECT_EQ(m.read(kCutscene), 1);
        EXPECT_EQ(m.read(kController + kDirection), 0);
        EXPECT_EQ(m.field(kId, 0xD3), 3);
        EXPECT_EQ(m.field(kSubId, 0xD3), 1);
        EXPECT_EQ(m.field(kParam, 0xD3), 1);
        EXPECT_EQ(m.field(kRelatedPage), 0xD3);
        EXPECT_EQ(m.field(kRelated), 0x80);
        EXPECT_EQ(m.field(kRelatedPage, 0xD3), kLeader);
        EXPECT_EQ(m.field(kState), 8); // the entrance is next
        EXPECT_EQ(m.field(kSpeed), 0x28);
    }
    {
        Pair m;
        m.write(hittable(kLeader), {0x31});
        m.step();
        EXPECT_EQ(m.read(hittable(0xD0)), 0x31);
        EXPECT_EQ(m.field(kSubId, 0xD0), 0);
        EXPECT_EQ(m.field(kParam, 0xD0), 1);
        EXPECT_EQ(m.field(kSubId), 1);
        EXPECT_EQ(m.field(kParam), 1);
        EXPECT_EQ(m.field(kState), 0);
        EXPECT_EQ(m.field(kRelatedPage), 0xD0);
        // The new leader, its param odd, starts its entrance without a
        // partner of its own.
        m.set(kAnimCounter, 0x7F, 0xD0);
        m.step(0xD0);
        EXPECT_EQ(m.field(kState, 0xD0), 8);
        EXPECT_EQ(m.field(kSpeed, 0xD0), 0x28);
        for (uint8_t p = 0xD1; p < 0xE0; p++)
            if (p != kLeader) { EXPECT_EQ(m.read(hittable(p)), 0) << int(p); }
    }
    {
        Pair m; // with param bit 7 the leader goes straight to the fight
        m.fill(0x80, 0);
        m.write(hittable(0xD3), {0});
        m.set(kParam, 0x80);
        m.step();
        EXPECT_EQ(m.field(kParam, 0xD3), 0x81);
        EXPECT_EQ(m.field(kState), 0x0A);
    }
    {
        Pair m; // nowhere to make it: state 1 waits
        m.fill(0x80, kLeader);
        m.step();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.read(kFreeze), 1);
    }
}

TEST(HoveringPair, FightStartPlacesEachAndFacesTheControlledCharacter) {
    for (uint8_t sub : {0, 1}) {
        Pair m;
        const uint8_t page = sub ? kPartner : kLeader;
        m.write(hittable(page), {1, 3, sub, uint8_t(0x80 | sub)});
        m.set(kAnimCounter, 0x7F, page);
        m.fill(0x80, 0);
        m.write(hittable(0xD3), {0}); // the leader's partner goes here
        m.write(kFreeze, {1});
        m.write(kCutscene, {1});
        m.set(kL32, 0x08, page);
        m.set(kDirection, 3, page);
        m.step(page);
        EXPECT_EQ(m.read(kFreeze), 0);
        EXPECT_EQ(m.read(kCutscene), 0);
        EXPECT_EQ(m.field(Field(kAttrBase + 1), page), sub ? 1 : 2);
        EXPECT_EQ(m.field(kY, page), 0x56);
        EXPECT_EQ(m.field(kX, page), sub ? 0x90 : 0x60);
        EXPECT_EQ(m.field(kAttrBase, page), sub ? 1 : 2);
        EXPECT_EQ(m.field(kState, page), 0x0A);
        EXPECT_EQ(m.field(kSpeed, page), 0x32);
        EXPECT_EQ(m.field(kL32, page), 0x88);
        EXPECT_EQ(m.field(kDirection, page), 6); // down, fight animations
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{6});
    }
}

TEST(HoveringPair, EntranceSetUpByRowAndOnlyTheLeaderTalks) {
    for (uint8_t sub : {0, 1}) {
        Pair m;
        const uint8_t page = sub ? kPartner : kLeader;
        m.write(hittable(page), {1, 3, sub, 0});
        m.set(kState, 8, page);
        m.set(kAnimCounter, 0x7F, page);
        m.set(kL32, 0x28, page);
        m.rng(0x5A5A);
        Rng r(0x5A5A);
        m.step(page);
        EXPECT_EQ(m.field(kLocal31, page), r.next());
        EXPECT_EQ(m.field(kState, page), 9);
        EXPECT_EQ(m.field(kCounter, page), 0x6A);
        EXPECT_EQ(m.field(kY, page), 8);
        EXPECT_EQ(m.field(kX, page), sub ? 0x30 : 0xC0);
        EXPECT_EQ(m.field(kAttrBase, page), sub ? 1 : 2);
        EXPECT_EQ(m.field(kAngle, page), sub ? 0x0F : 0x11);
        EXPECT_EQ(m.field(kLocal30, page), sub ? 0xFF : 0x01);
        EXPECT_EQ(m.field(kDirection, page), 2);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        EXPECT_EQ(m.field(Field(kAttrBase + 1), page), sub ? 1 : 2);
        EXPECT_EQ(m.field(kL32, page), 0xA8);
        EXPECT_EQ(m.field(kL33, page), 0);
        EXPECT_EQ(m.texts(), sub ? 0u : 1u);
        if (!sub) {
            EXPECT_EQ(m.calls_of("func_184b")[0].b, 0x2F);
            EXPECT_EQ(m.calls_of("func_184b")[0].c, 0x04);
        }
    }
}

// Facing of an angle: Z on an exact diagonal or on the current facing; a
// carry coming in changes nothing.
TEST(HoveringPair, FacingOfAnAngle) {
    struct Case { uint8_t angle, direction, facing; bool z; bool carry = false; };
    for (const Case c : {Case{0, 1, 0, false}, Case{3, 1, 0, false}, Case{4, 0, 1, true}, Case{5, 0, 1, false},
                         Case{11, 2, 1, false}, Case{12, 0, 2, true}, Case{19, 2, 2, true},
                         Case{20, 0, 3, true}, Case{27, 0, 3, false}, Case{28, 1, 0, true}, Case{31, 1, 0, false},
                         Case{3, 1, 0, false, true}}) {
        Pair m;
        m.set(kDirection, c.direction);
        m.map_game_bank(0x0F);
        m.sp(kStack);
        m.regs(c.angle, 0, 0, kLeader, 0, 0, 0);
        m.flags(false, false, false, c.carry);
        ASSERT_TRUE(m.call(kFacing).ok);
        EXPECT_EQ(m.translated()->a, c.facing) << int(c.angle);
        EXPECT_EQ(bool(m.translated()->f_z), c.z) << int(c.angle);
    }
}

TEST(HoveringPair, HoverBobsEveryEightFramesAndTheCooldownRunsDown) {
    Pair m;
    m.partner();
    m.set(kState, 0x0C);
    m.set(kCounter, 0x40);
    m.set(kL32, 0x08);
    m.set(kL37, 0x10);
    m.set(kLocal31, 0x02);
    m.set(kZ, 0);
    std::vector<uint8_t> z;
    for (int i = 0; i < 26; i++) {
        ASSERT_TRUE(m.step().ok);
        z.push_back(m.field(kZ));
    }
    EXPECT_EQ(m.field(kL37), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0); // not drawn: left alone
    // local_31 runs 1, 0, FF, ...: heights at 0 (row 0), F8 (row 3), F0 (row 2)...
    EXPECT_EQ(z[0], 0);
    EXPECT_EQ(z[1], 0xFD);
    EXPECT_EQ(z[8], 0xFD);
    EXPECT_EQ(z[9], 0xFC);
    EXPECT_EQ(z[17], 0xFB);
    EXPECT_EQ(z[25], 0xFC);
}

// At the path's end: 30 frames, then a random path from its start, drawn
// every frame while local_32 bit 7 is set.
TEST(HoveringPair, PathEndPicksARandomPath) {
    for (uint16_t seed : {0x0000, 0x1234, 0x8001, 0xBEEF, 0x4242}) {
        Pair m;
        m.partner();
        m.set(kState, 0x0C);
        m.set(kCounter, 1);
        m.set(kL32, 0x80);
        m.set(kL34, 7);
        m.set(kSpeed, 0x32);
        m.set(kParam, 0x80);
        m.at(0x70, 0x70);
        m.rng(seed);
        Rng r(seed);
        const uint8_t path = r.next() & 3;
        m.step();
        EXPECT_EQ(m.field(kState), 0x0B);
        EXPECT_EQ(m.field(kL33), path);
        EXPECT_EQ(m.field(kL34), 1);
        EXPECT_EQ(m.field(kL35), 0x50);
        EXPECT_EQ(m.field(kL36), 0x58);
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
    }
}

// The eight paths: each starts at its side's point, the partner's first
// three mirror the leader's about x = 0x78, and each ends with a 0.
TEST(HoveringPair, PathTables) {
    Pair m;
    m.map_game_bank(0x0F);
    const size_t lengths[4] = {11, 13, 8, 12};
    auto path = [&](uint16_t table, int i) {
        std::vector<std::pair<uint8_t, uint8_t>> out;
        uint16_t at = m.word(uint16_t(table + 2 * i));
        while (m.read(at) != 0 && out.size() < 20) {
            out.push_back({m.read(at), m.read(uint16_t(at + 1))});
            at = uint16_t(at + 2);
        }
        return out;
    };
    for (int i = 0; i < 4; i++) {
        const auto l = path(0x4FA3, i), p = path(0x5007, i);
        ASSERT_EQ(l.size(), lengths[i]);
        ASSERT_EQ(p.size(), lengths[i]);
        EXPECT_EQ(l[0], std::make_pair(uint8_t(0x50), uint8_t(0x58)));
        EXPECT_EQ(p[0], std::make_pair(uint8_t(0x50), uint8_t(0x98)));
        if (i == 1 || i == 2) {
            for (size_t k = 0; k < l.size(); k++) {
                EXPECT_EQ(p[k].first, l[k].first) << i << " " << k;
                EXPECT_EQ(p[k].second, uint8_t(0xF0 - l[k].second)) << i << " " << k;
            }
        }
    }
    const std::vector<std::pair<uint8_t, uint8_t>> leader3 = {
        {0x50, 0x58}, {0x60, 0x70}, {0x80, 0x70}, {0x90, 0x40}, {0x60, 0x28}, {0x50, 0x58},
        {0x50, 0x98}, {0x60, 0xC8}, {0x88, 0xB8}, {0x88, 0xA0}, {0x20, 0x80}, {0x20, 0x70}};
    const std::vector<std::pair<uint8_t, uint8_t>> partner3 = {
        {0x50, 0x98}, {0x50, 0x58}, {0x78, 0x48}, {0x90, 0x78}, {0x78, 0xA8}, {0x50, 0x20},
        {0x30, 0x20}, {0x28, 0x40}, {0x60, 0xA0}, {0x50, 0xD0}, {0x30, 0xD0}, {0x28, 0xB0}};
    EXPECT_EQ(path(0x4FA3, 3), leader3);
    EXPECT_EQ(path(0x5007, 3), partner3);
    const std::vector<std::pair<uint8_t, uint8_t>> leader0 = {
        {0x50, 0x58}, {0x90, 0xA0}, {0x90, 0xB8}, {0x58, 0xD0}, {0x20, 0xB8}, {0x20, 0xA0},
        {0x90, 0x40}, {0x90, 0x28}, {0x58, 0x18}, {0x20, 0x28}, {0x20, 0x40}};
    const std::vector<std::pair<uint8_t, uint8_t>> leader1 = {
        {0x50, 0x58}, {0x70, 0xC0}, {0x80, 0xC0}, {0x90, 0x90}, {0x90, 0x60}, {0x80, 0x30}, {0x70, 0x30},
        {0x40, 0xC0}, {0x30, 0xC0}, {0x20, 0x90}, {0x20, 0x60}, {0x30, 0x30}, {0x40, 0x30}};
    const std::vector<std::pair<uint8_t, uint8_t>> leader2 = {
        {0x50, 0x58}, {0x80, 0x80}, {0x80, 0xA0}, {0x68, 0xC0}, {0x38, 0xC0}, {0x20, 0xA0}, {0x20, 0x50}, {0x30, 0x40}};
    const std::vector<std::pair<uint8_t, uint8_t>> partner0 = {
        {0x50, 0x98}, {0x90, 0x50}, {0x90, 0x38}, {0x58, 0x20}, {0x20, 0x38}, {0x20, 0x50},
        {0x90, 0xB8}, {0x90, 0xC8}, {0x58, 0xD8}, {0x20, 0xC8}, {0x20, 0xB8}};
    EXPECT_EQ(path(0x4FA3, 0), leader0);
    EXPECT_EQ(path(0x5007, 0), partner0); // not quite the mirror of the leader's
    EXPECT_EQ(path(0x4FA3, 1), leader1);
    EXPECT_EQ(path(0x4FA3, 2), leader2);
}

// A facing change: at most once in 30 frames and never while attacking.
TEST(HoveringPair, FacingChangeWaitsForTheCooldownAndTheAttack) {
    struct Case { uint8_t cooldown, direction; bool changes; };
    for (const Case c : {Case{0, 6, true}, Case{3, 6, false}, Case{0, 0xFF, false}, Case{4, 6, false}, Case{0, 1, false},
                         Case{0, 3, true}}) {
        Pair m;
        m.set(kL37, c.cooldown);
        m.set(kDirection, c.direction);
        m.map_game_bank(0x0F);
        m.sp(kStack);
        m.regs(0x08, 0, 0, kLeader, 0, 0, 0);
        ASSERT_TRUE(m.call(0x4EEE).ok);
        EXPECT_EQ(m.field(kDirection), c.changes ? 1 : c.direction);
        EXPECT_EQ(m.field(kL37), c.changes ? 0x1E : c.cooldown);
        EXPECT_EQ(m.animations(), c.changes ? std::vector<uint8_t>{5} : std::vector<uint8_t>{});
    }
    // The entry at 4EEB reads the record's angle itself, not the byte after it.
    Pair m;
    m.set(kAngle, 0x08);
    m.set(kYFraction, 0x18);
    m.set(kDirection, 6);
    m.map_game_bank(0x0F);
    m.sp(kStack);
    m.regs(0x00, 0, 0, kLeader, 0, 0, 0);
    ASSERT_TRUE(m.call(0x4EEB).ok);
    EXPECT_EQ(m.field(kDirection), 1);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{5});
}

TEST(HoveringPair, ReactionEndsClimbingAndTalking) {
    Pair m;
    m.partner();
    m.set(kState, 0x0E);
    m.set(kDirection, 2);
    m.set(kZ, 0);
    m.set(Field(kAnimParam), 0);
    m.step();
    EXPECT_EQ(m.field(kState), 0x0E);
    m.set(Field(kAnimParam), 0xFF);
    m.step();
    EXPECT_EQ(m.field(kState), 0x0F);
    EXPECT_EQ(m.field(kZ), 0xFF);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{6});
    ASSERT_EQ(m.texts(), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].c, 0x09);
}

// The leader's waypoints: one within a pixel takes a frame and no move;
// finished attacks are ended there, else the pattern may hand one out.
TEST(HoveringPair, WaypointsAndTheAttackPattern) {
    Pair m;
    m.partner();
    m.write(kMusicPlaying, {0});
    m.set(kState, 0x0A);
    m.set(kSpeed, 0x32);
    m.at(0x50, 0x58);
    m.step();
    EXPECT_EQ(m.read(kMusicPlaying), 0x33);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x33});
    EXPECT_EQ(m.field(kState), 0x0B);
    EXPECT_EQ(m.field(kL34), 1);
    EXPECT_EQ(m.field(kL35), 0x50);
    EXPECT_EQ(m.field(kL36), 0x58);
    EXPECT_EQ(m.field(kY), 0x50); // already there: no move
    m.write(kFrameTick, {0x80});
    m.set(kL37, 0x10);
    m.step(); // reached: the next waypoint, moved toward in the same frame
    EXPECT_EQ(m.field(kL37), 0x1E) << "a new waypoint ends the cooldown: the facing turns at once";
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x33, 0x91}));
    EXPECT_EQ(m.field(kL34), 2);
    EXPECT_EQ(m.field(kL35), 0x90);
    EXPECT_EQ(m.field(kL36), 0xA0);
    EXPECT_NE(m.field(kX) << 8 | m.field(kXFraction), 0x5800);
    EXPECT_EQ(m.field(kL38), 1); // position 1: no attack
    EXPECT_EQ(m.field(kL32) & 5, 0);
    EXPECT_EQ(m.field(kL32, kPartner) & 5, 0);

    // Position 2 attacks: the random byte's bit 0 picks who.
    for (uint16_t seed = 0; seed < 8; seed++) {
        Pair a;
        a.partner();
        a.set(kState, 0x0B);
        a.set(kSpeed, 0x32);
        a.set(kL38, 1);
        a.set(kL35, 0x50);
        a.set(kL36, 0x58);
        a.set(kL34, 1);
        a.at(0x50, 0x58);
        a.write(kFrameTick, {1});
        a.rng(uint16_t(seed * 0x1357));
        Rng r(a.rng());
        const uint8_t pick = r.next();
        a.step();
        EXPECT_EQ(a.field(kL38), 2);
        const uint8_t who = (pick & 1) ? kPartner : kLeader;
        EXPECT_EQ(a.field(kL32, who) & 5, 5) << seed;
        EXPECT_EQ(a.field(kL32, who == kLeader ? kPartner : kLeader) & 5, 0) << seed;
    }
}

TEST(HoveringPair, AWaypointEndsAFinishedAttackAndChoosesNone) {
    for (bool running : {false, true}) {
        Pair m;
        m.partner();
        m.set(kState, 0x0B);
        m.set(kSpeed, 0x32);
        m.set(kL38, 1);
        m.set(kL34, 1);
        m.set(kL35, 0x50);
        m.set(kL36, 0x58);
        m.at(0x50, 0x58);
        m.write(kFrameTick, {1});
        m.set(kL32, 0x01, kPartner);
        m.set(kDirection, running ? 0xFF : 2, kPartner);
        m.step();
        EXPECT_EQ(m.field(kL38), 1); // no pattern step
        EXPECT_EQ(m.field(kL32, kPartner) & 1, running ? 1 : 0);
        EXPECT_EQ(m.field(kL32) & 5, 0);
    }
}

TEST(HoveringPair, AttackStepThrowsThenEndsWhenTheAnimationDoes) {
    Pair m;
    m.partner();
    m.set(kState, 0x0C);
    m.set(kCounter, 0x40);
    m.set(kCollisionFlags, 0x83);
    m.set(kAngle, 0x08);
    m.set(kL32, 0x05);
    m.step();
    EXPECT_EQ(m.field(kL32), 0x01);
    EXPECT_EQ(m.field(kDirection), 0xFF);
    EXPECT_EQ(m.field(kL39), 0xF0);
    const uint8_t shot = m.field(kRelated2Page);
    EXPECT_EQ(m.sec(kId, shot), 0x4B);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{8}); // the controlled character lies at an angle below 0x10
    m.step();
    EXPECT_EQ(m.field(kL39), 0xEF);
    m.set(kAnimParam, 0xFF);
    m.step();
    EXPECT_EQ(m.field(kDirection), 1); // facing of angle 8, written
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{5});
}

TEST(HoveringPair, WaitLeavesWhenBothAreReady) {
    Pair m;
    m.partner();
    m.set(kState, 0x0F);
    m.set(kState, 0x0F, kPartner);
    m.set(kSubState, 5);
    m.set(kSubState, 5, kPartner);
    m.set(kZ, 0xFF);
    m.set(kL32, 0x40);
    m.step();
    EXPECT_EQ(m.field(kZ), 0xFE);
    EXPECT_EQ(m.field(kL32), 0x40);
    m.step();
    EXPECT_EQ(m.field(kZ), 0xFD);
    m.step(); // ready, the partner not yet
    EXPECT_EQ(m.field(kL32), 0x58);
    EXPECT_EQ(m.field(kState), 0x0F);
    m.set(kZ, 0xFC, kPartner);
    m.step(kPartner); // the partner finds the leader ready and goes
    EXPECT_EQ(m.field(kState, kPartner), 0x10);
    EXPECT_EQ(m.field(kL32, kPartner), 0x10);
    m.step();
    EXPECT_EQ(m.field(kState), 0x10);
    EXPECT_EQ(m.field(kSubState), 0);
}

TEST(HoveringPair, TakeOffLeaveAndComeBackSpiralling) {
    Pair m;
    m.partner();
    m.set(kState, 0x10);
    m.set(kState, 0x10, kPartner);
    m.set(kL32, 0x93);
    m.set(kDirection, 3);
    m.set(kParam, 0x80);
    m.set(kDrawFlags, 0xC2);
    m.step();
    EXPECT_EQ(m.field(kDirection), 0);
    EXPECT_EQ(m.field(kL32), 0x90);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kSpeedZ) | m.field(Field(kSpeedZ + 1)) << 8, 0xFC20);
    ASSERT_EQ(m.texts(), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].c, 0x0A);
    m.write(0xFFA8, {0});
    m.step(); // the climb gains 8 a frame
    EXPECT_EQ(m.field(kSpeedZ) | m.field(Field(kSpeedZ + 1)) << 8, 0xFC28);
    int frames = 1;
    while (m.field(kSubState) == 1 && frames < 40) {
        m.step();
        frames++;
    }
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kL32) & 0x82, 0x02);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
    // The leader moves both on once the partner is gone too.
    m.step();
    EXPECT_EQ(m.field(kSubState), 2);
    m.set(kSubState, 2, kPartner);
    m.set(kL32, 0x02, kPartner);
    m.step();
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kSubState, kPartner), 3);
    m.set(kCounter, 1);
    m.step(); // back: 48 pixels right of the middle, then one step in
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.field(kZ), 0xA1);
    EXPECT_EQ(m.field(kCounter), 0x30);
    EXPECT_EQ(m.field(kY), 0x58);
    EXPECT_EQ(m.field(kX), 0xA8);
    EXPECT_EQ(m.field(kDirection), 2); // along the circle, clockwise: down on the right
    EXPECT_EQ(m.sounds().back(), 0xD3);
    for (int i = 0; i < 95; i++) m.step();
    EXPECT_EQ(m.field(kSubState), 5);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kCounter), 0);
}

TEST(HoveringPair, MergeTakesTheFirstFreeRecordAboveTheLeader) {
    Pair m;
    m.set(kState, 0x10);
    m.set(kSubState, 7);
    m.write(hittable(kLeader), {0x25});
    m.write(hittable(kLeader) + kY, {0x57, 0, 0x79, 0, 0x00});
    m.fill(0x80);
    m.write(hittable(0xD1), {0});
    m.step(); // nothing free above: it waits
    EXPECT_EQ(m.field(kState), 0x10);
    EXPECT_EQ(m.read(hittable(0xD1)), 0);
    m.write(hittable(0xD5), {0});
    m.write(hittable(0xD7), {0});
    m.step();
    EXPECT_EQ(m.read(hittable(0xD5)), 0x25);
    EXPECT_EQ(m.field(kId, 0xD5), 0x01);
    EXPECT_EQ(m.field(kY, 0xD5), 0x57);
    EXPECT_EQ(m.field(kX, 0xD5), 0x79);
    EXPECT_EQ(m.field(kState, 0xD5), 0);
    EXPECT_EQ(m.read(hittable(0xD7)), 0);
    EXPECT_EQ(m.read(hittable(kLeader)), 0); // deleted
    EXPECT_EQ(m.read(kGfxLoad), 1);
}

// The entrance loop: a turn every 8 frames, then facing the controlled
// character; the vanishing into an effect and the reappearance with it.
TEST(HoveringPair, EntranceLoopTurnsThenVanishesAndReturnsWithTheScene) {
    Pair m;
    m.set(kState, 9);
    m.set(kSubState, 1);
    m.set(kSpeed, 0x28);
    m.set(kCounter, 1);
    m.set(kCounter2, 2);
    m.set(kAngle, 0x00);
    m.set(kYFraction, 0x47);
    m.set(kLocal30, 0xFF);
    m.set(kDirection, 2);
    const int y0 = m.field(kY) << 8 | m.field(kYFraction);
    m.step();
    EXPECT_EQ(m.field(kAngle), 0x1F); // counter-clockwise, wrapped
    EXPECT_EQ(m.field(kDirection), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    EXPECT_EQ(m.field(kCounter), 8);
    EXPECT_EQ(m.field(kCounter2), 1);
    EXPECT_NE(m.field(kY) << 8 | m.field(kYFraction), y0); // moved
    m.set(kCounter, 1);
    m.step();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    const uint8_t facing = uint8_t(((m.field(kAngle) + 4) & 0x18) >> 3); // written even on a diagonal
    EXPECT_EQ(m.field(kDirection), facing);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{facing});

    m.set(kSubState, 3);
    m.set(kL32, 0x88);
    m.set(kDrawFlags, 0xC2);
    m.fill(0x40);
    m.step(); // no effect record free: stays
    EXPECT_EQ(m.field(kSubState), 3);
    m.write(0xD540, {0});
    m.step();
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.field(kRelated2), 0x40);
    EXPECT_EQ(m.field(kRelated2Page), 0xD5);
    EXPECT_EQ(m.read(0xD541), 0x05);
    EXPECT_EQ(m.read(0xD542), 0x02);
    EXPECT_EQ(m.read(0xD54B), m.field(kY));
    EXPECT_EQ(m.field(kL32), 0x08);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);

    m.write(kFreeze, {1});
    m.write(kCutscene, {1});
    m.step(); // the effect has not marked its step yet
    EXPECT_EQ(m.read(0xCC04), 0);
    m.write(0xD561, {0x80});
    m.step();
    EXPECT_EQ(m.field(kL32), 0x88);
    EXPECT_EQ(m.read(kFreeze), 0);
    EXPECT_EQ(m.read(kCutscene), 0);
    EXPECT_EQ(m.read(0xCC04), 0x18);
    EXPECT_EQ(m.field(kDirection), uint8_t((((m.field(kAngle) + 4) & 0x18) >> 3) + 4));
    EXPECT_EQ(m.field(kSubState), 4);
}

// On the ground: the partner goes; the leader waits for a defeated
// controlled character, then fades and asks for the next stage's graphics.
TEST(HoveringPair, LandingFadesAndThePartnerGoes) {
    Pair m;
    m.partner();
    m.set(kState, 0x10, kPartner);
    m.set(kSubState, 5, kPartner);
    m.step(kPartner);
    EXPECT_EQ(m.read(hittable(kPartner)), 0);

    m.set(kState, 0x10);
    m.set(kSubState, 5);
    m.set(kL32, 0x99);
    m.set(kAttrBase, 2);
    m.set(Field(kAttrBase + 1), 2);
    m.write(0xCC34, {1});
    m.step();
    EXPECT_EQ(m.field(kSubState), 5);
    EXPECT_EQ(m.read(kFreeze), 0);
    m.write(0xCC34, {0});
    m.step();
    EXPECT_EQ(m.field(kSubState), 6);
    EXPECT_EQ(m.read(kFreeze), 1);
    EXPECT_EQ(m.read(kInteractionDisable), 1);
    EXPECT_EQ(m.field(kAttrBase), 0);
    EXPECT_EQ(m.field(Field(kAttrBase + 1)), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x0C});
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xC0});
    EXPECT_EQ(m.read(0xC4AB), 0x0A);
    m.step(); // the fade still runs
    EXPECT_EQ(m.field(kSubState), 6);
    m.write(0xC4AB, {0});
    m.step();
    EXPECT_EQ(m.field(kSubState), 7);
    EXPECT_EQ(m.field(kL32), 0x98);
    EXPECT_EQ(m.read(kGfxLoad), 1);
}

// Reached means within a pixel on both axes.
TEST(HoveringPair, WaypointReachedWithinOnePixel) {
    struct Case { int dy, dx; bool reached; };
    for (const Case c : {Case{0, 0, true}, Case{-1, 1, true}, Case{1, -1, true}, Case{2, 0, false},
                         Case{-2, 0, false}, Case{0, 2, false}, Case{0, -2, false}}) {
        Pair m;
        m.partner();
        m.set(kState, 0x0B);
        m.set(kSpeed, 0x32);
        m.set(kL34, 3);
        m.set(kL35, 0x50);
        m.set(kL36, 0x58);
        m.at(uint8_t(0x50 + c.dy), uint8_t(0x58 + c.dx));
        m.write(kFrameTick, {1});
        m.step();
        EXPECT_EQ(m.field(kL34), c.reached ? 4 : 3) << c.dy << "," << c.dx;
        EXPECT_TRUE(m.sounds().empty());
        EXPECT_EQ(m.ticks(), 1);
    }
}

// Gone once drawn no lower than 16 pixels above the view, or on the ground.
TEST(HoveringPair, RiseLeavesAboveTheView) {
    struct Case { uint8_t y, camera, z; bool left; };
    for (const Case c : {Case{0x60, 0x40, 0xD0, true}, Case{0x60, 0x40, 0xCF, false}, Case{0x60, 0x40, 0xDF, true},
                         Case{0x30, 0x40, 0xC0, true}, Case{0x30, 0x40, 0xBF, false}, Case{0x60, 0x40, 0x10, true}}) {
        Pair m;
        m.partner();
        m.set(kState, 0x10);
        m.set(kSubState, 1);
        m.set(kY, c.y);
        m.set(kZ, c.z);
        m.write(0xFFA8, {c.camera});
        m.step();
        EXPECT_EQ(m.field(kSubState), c.left ? 2 : 1) << int(c.y) << " " << int(c.z);
    }
}

// The partner's own table: its fight start, path and path end; the shared
// reaction; and states 2-7, which do nothing.
TEST(HoveringPair, PartnerStatesAndIdleStates) {
    Pair m;
    m.partner();
    m.set(kState, 0x0A, kPartner);
    m.set(kSpeed, 0x32, kPartner);
    m.at(0x40, 0x40, kPartner);
    m.step(kPartner);
    EXPECT_EQ(m.field(kState, kPartner), 0x0B);
    EXPECT_EQ(m.field(kL34, kPartner), 1);
    EXPECT_EQ(m.field(kL35, kPartner), 0x50);
    EXPECT_EQ(m.field(kL36, kPartner), 0x98);
    EXPECT_TRUE(m.sounds().empty());
    m.set(kL34, 11, kPartner); // the end of path 0
    m.at(0x50, 0x98, kPartner);
    m.step(kPartner);
    EXPECT_EQ(m.field(kState, kPartner), 0x0C);
    EXPECT_EQ(m.field(kCounter, kPartner), 0x1E);
    m.set(kCounter, 1, kPartner);
    m.set(kL33, 2, kPartner);
    m.at(0x70, 0x70, kPartner);
    m.rng(0x0001);
    Rng r(0x0001);
    const uint8_t path = r.next() & 3;
    m.step(kPartner);
    EXPECT_EQ(m.field(kL33, kPartner), path);
    EXPECT_EQ(m.field(kL36, kPartner), 0x98); // from the partner's own table
    EXPECT_EQ(m.field(kState, kPartner), 0x0B);
    EXPECT_EQ(m.field(kL34, kPartner), 1);
    m.set(kState, 0x0D, kPartner);
    m.set(kAngle, 0x04, kPartner);
    m.set(kL32, 0x18, kPartner);
    m.step(kPartner);
    EXPECT_EQ(m.field(kState, kPartner), 0x0E);
    EXPECT_EQ(m.field(kL32, kPartner), 0x10);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x0A});

    for (uint8_t state = 2; state < 8; state++) {
        Pair idle;
        idle.set(kState, state);
        idle.set(kCounter, 9);
        idle.step();
        EXPECT_EQ(idle.field(kState), state);
        EXPECT_EQ(idle.field(kCounter), 9);
        EXPECT_EQ(idle.field(kAnimCounter), 0x7F);
        EXPECT_EQ(idle.field(kSubState), 0);
        EXPECT_EQ(idle.texts(), 0u);
    }
}

// A running attack waits while collision_flags bit 7 is clear.
TEST(HoveringPair, AttackStepWaitsWhileNotHittable) {
    Pair m;
    m.partner();
    m.set(kState, 0x0C);
    m.set(kCounter, 0x40);
    m.set(kCollisionFlags, 0x03);
    m.set(kL32, 0x01);
    m.set(kL39, 0x05);
    m.set(kDirection, 0xFF);
    m.step();
    EXPECT_EQ(m.field(kL39), 0x05);
    EXPECT_EQ(m.field(kDirection), 0xFF);
}

// State 1 tries the pairing again each frame until a record is free.
TEST(HoveringPair, PairingRetriedInState1) {
    Pair m;
    m.set(kState, 1);
    m.fill(0x80, 0);
    m.write(hittable(0xD3), {0});
    m.step();
    EXPECT_EQ(m.field(kId, 0xD3), 3);
    EXPECT_EQ(m.field(kSubId, 0xD3), 1);
    EXPECT_EQ(m.field(kRelatedPage), 0xD3);
    EXPECT_EQ(m.field(kState), 8);
}

// Flying in: down its heading until the count is out, then the loop of
// 0x12 turns every 8 frames; the face-down wait, then the leader's text.
TEST(HoveringPair, EntranceFlyInAndFace) {
    for (uint8_t page : {kLeader, kPartner}) {
        SCOPED_TRACE(int(page));
        Pair m;
        m.partner();
        m.set(kState, 9, page);
        m.set(kSubState, 0, page);
        m.set(kSpeed, 0x28, page);
        m.set(kAngle, 0x10, page);
        m.set(kCounter, 2, page);
        m.set(kCounter2, 0x30, page);
        m.at(0x20, 0x40, page);
        m.step(page);
        EXPECT_EQ(m.field(kY, page), 0x21);
        EXPECT_EQ(m.field(kCounter, page), 1);
        EXPECT_EQ(m.field(kSubState, page), 0);
        EXPECT_EQ(m.ticks(page), 1);
        m.step(page);
        EXPECT_EQ(m.field(kY, page), 0x21);
        EXPECT_EQ(m.field(kCounter, page), 8);
        EXPECT_EQ(m.field(kCounter2, page), 0x12);
        EXPECT_EQ(m.field(kSubState, page), 1);
        EXPECT_EQ(m.ticks(page), 2);

        m.set(kSubState, 2, page);
        m.set(kCounter, 2, page);
        m.step(page);
        EXPECT_EQ(m.field(kSubState, page), 2);
        EXPECT_EQ(m.field(kCounter, page), 1);
        EXPECT_EQ(m.ticks(page), 3);
        m.fill(0x40);
        m.step(page);
        EXPECT_EQ(m.field(kSubState, page), 3);
        EXPECT_EQ(m.field(kCounter, page), 0);
        ASSERT_EQ(m.texts(), page == kLeader ? 1u : 0u);
        if (page == kLeader) {
            EXPECT_EQ(m.calls_of("func_184b")[0].b, 0x2F);
            EXPECT_EQ(m.calls_of("func_184b")[0].c, 0x05);
        }
    }
}

// The leader's last waypoint: the hover at the path's end.
TEST(HoveringPair, LeaderPathEnd) {
    Pair m;
    m.partner();
    m.set(kState, 0x0B);
    m.set(kSpeed, 0x32);
    m.set(kL33, 0);
    m.set(kL34, 11);
    m.set(kL35, 0x50);
    m.set(kL36, 0x58);
    m.at(0x50, 0x58);
    m.write(kFrameTick, {1});
    m.step();
    EXPECT_EQ(m.field(kState), 0x0C);
    EXPECT_EQ(m.field(kCounter), 0x1E);
}

// Each path's second waypoint by its index, for both.
TEST(HoveringPair, NextWaypointByPath) {
    const uint8_t leader[4][2] = {{0x90, 0xA0}, {0x70, 0xC0}, {0x80, 0x80}, {0x60, 0x70}};
    const uint8_t partner[4][2] = {{0x90, 0x50}, {0x70, 0x30}, {0x80, 0x70}, {0x50, 0x58}};
    for (uint8_t page : {kLeader, kPartner}) {
        for (uint8_t path = 0; path < 4; path++) {
            SCOPED_TRACE(testing::Message() << int(page) << " " << int(path));
            Pair m;
            m.partner();
            m.set(kState, 0x0B, page);
            m.set(kSpeed, 0x32, page);
            m.set(kL33, path, page);
            m.set(kL34, 1, page);
            m.set(kL38, 0, page);
            m.set(kL35, 0x50, page);
            m.set(kL36, 0x58, page);
            m.at(0x50, 0x58, page);
            m.write(kFrameTick, {1});
            m.step(page);
            const auto& w = page == kLeader ? leader[path] : partner[path];
            EXPECT_EQ(m.field(kL35, page), w[0]);
            EXPECT_EQ(m.field(kL36, page), w[1]);
            EXPECT_EQ(m.field(kL34, page), 2);
            EXPECT_EQ(m.field(kState, page), 0x0B);
        }
    }
    // Between waypoints the partner only moves.
    Pair m;
    m.partner();
    m.set(kState, 0x0B, kPartner);
    m.set(kSpeed, 0x32, kPartner);
    m.set(kL34, 3, kPartner);
    m.set(kL35, 0x50, kPartner);
    m.set(kL36, 0x58, kPartner);
    m.at(0x60, 0x58, kPartner);
    m.step(kPartner);
    EXPECT_EQ(m.field(kL34, kPartner), 3);
    EXPECT_EQ(m.field(kState, kPartner), 0x0B);
}

// Every position of the attack pattern 0x75, wrapping at 8; the pick by
// bit 0 of the draw, the mark added to what the record holds.
TEST(HoveringPair, AttackPatternWhole) {
    for (uint8_t pos = 0; pos < 8; pos++) {
        SCOPED_TRACE(int(pos));
        Pair m;
        m.partner();
        m.set(kState, 0x0B);
        m.set(kSpeed, 0x32);
        m.set(kL38, uint8_t((pos + 7) & 7));
        m.set(kL32, 0x88);
        m.set(kL32, 0x88, kPartner);
        m.set(kL34, 1);
        m.set(kL35, 0x50);
        m.set(kL36, 0x58);
        m.at(0x50, 0x58);
        m.write(kFrameTick, {1});
        const uint16_t seed = Rng::find([](Rng& r) { const uint8_t v = r.next(); return (v & 1) && !(v & 0x80); });
        m.rng(seed);
        m.step();
        EXPECT_EQ(m.field(kL38), pos);
        const bool attack = (0x75 >> pos) & 1;
        EXPECT_EQ(m.field(kL32, kPartner), attack ? 0x8D : 0x88);
        EXPECT_EQ(m.field(kL32), 0x88);
    }
    for (bool odd : {false, true}) {
        SCOPED_TRACE(odd);
        Pair m;
        m.partner();
        m.set(kState, 0x0B);
        m.set(kSpeed, 0x32);
        m.set(kL38, 1);
        m.set(kL34, 1);
        m.set(kL35, 0x50);
        m.set(kL36, 0x58);
        m.at(0x50, 0x58);
        m.write(kFrameTick, {1});
        m.rng(Rng::find([&](Rng& r) { const uint8_t v = r.next(); return (v & 1) == odd && bool(v & 0x80) != odd; }));
        m.step();
        EXPECT_EQ(m.field(kL32, odd ? kPartner : kLeader), 0x05);
        EXPECT_EQ(m.field(kL32, odd ? kLeader : kPartner), 0x00);
    }
}

// Our own attack: running (heading 0xFF) it holds the pattern back; over
// (any facing, odd ones too) it is ended and no other starts.
TEST(HoveringPair, OwnAttackAtAWaypoint) {
    // The last case steps the animation on the way there.
    struct Case { uint8_t direction; bool running; uint8_t ticks = 0x7F; };
    for (const Case c : {Case{0xFF, true}, Case{5, false}, Case{2, false}, Case{0xFF, true, 1}}) {
        SCOPED_TRACE(int(c.direction));
        Pair m;
        m.partner();
        m.set(kAnimCounter, c.ticks);
        m.set(kState, 0x0B);
        m.set(kSpeed, 0x32);
        m.set(kL38, 1);
        m.set(kL34, 1);
        m.set(kL35, 0x50);
        m.set(kL36, 0x58);
        m.set(kL32, 0x89);
        m.set(kDirection, c.direction);
        m.at(0x50, 0x58);
        m.write(kFrameTick, {1});
        m.step();
        EXPECT_EQ(m.field(kL38), 1);
        EXPECT_EQ(m.field(kL32), c.running ? 0x89 : 0x88);
        EXPECT_EQ(m.field(kL32, kPartner), 0);
    }
}

// A waypoint reached while attacking: the move toward it does not count as
// arriving.
TEST(HoveringPair, MovingWhileAttackingIsNotArriving) {
    for (uint8_t page : {kLeader, kPartner}) {
        SCOPED_TRACE(int(page));
        Pair m;
        m.partner();
        m.set(kState, 0x0B, page);
        m.set(kSpeed, 0x32, page);
        m.set(kL34, 3, page);
        m.set(kL35, 0x50, page);
        m.set(kL36, 0x58, page);
        m.set(kDirection, 0xFF, page);
        m.set(kAngle, 0x08, page);
        m.at(0x50, 0x70, page);
        m.write(kFrameTick, {1});
        m.step(page);
        EXPECT_EQ(m.field(kL34, page), 3);
        EXPECT_EQ(m.field(kState, page), 0x0B);
    }
}

// The hover's end picks the path table by sub_id, whatever the param or
// the low byte the draw leaves.
TEST(HoveringPair, HoverEndTableBySubId) {
    for (uint16_t seed : {0x0002, 0x0004}) {
        SCOPED_TRACE(seed);
        Pair m;
        m.partner();
        m.set(kState, 0x0C, kPartner);
        m.set(kCounter, 1, kPartner);
        m.set(kParam, 0x81, kPartner);
        m.at(0x70, 0x70, kPartner);
        m.rng(seed);
        m.step(kPartner);
        EXPECT_EQ(m.field(kState, kPartner), 0x0B);
        EXPECT_EQ(m.field(kL35, kPartner), 0x50);
        EXPECT_EQ(m.field(kL36, kPartner), 0x98);
    }
}

// While we still climb the partner's readiness does not count, also when
// the animation's step reads a new frame and leaves H on its frame list: the
// list on page 0x7E, where bank 0x0F's byte B2 has bit 4 set.
TEST(HoveringPair, WaitNeedsOurOwnReadiness) {
    struct Case {
        uint8_t ticks, list_page;
    } cases[] = {{0x7F, 0}, {0x01, 0}, {0x01, 0x7E}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.ticks) << 8 | c.list_page);
        Pair m;
        m.partner();
        m.set(kState, 0x0F);
        m.set(kZ, 0xFF);
        m.set(kL32, 0x48);
        m.set(kAnimCounter, c.ticks);
        if (c.list_page) {
            const uint16_t list = uint16_t(c.list_page << 8);
            m.put_rom(0x0C, uint16_t(0x6EF7 + 2 * 0x03), {uint8_t(list), uint8_t(list >> 8)});
            m.put_rom(0x0C, list, {0x20, 0x7F});
            m.write(uint16_t(hittable(kLeader) + 0x22), {0x20, 0x7F}); // the fixture's entry: frame 0
            ASSERT_TRUE(m.rom(0x0F, uint16_t(list | 0xB2)) & 0x10);
        }
        m.set(kL32, 0x18, kPartner);
        m.step();
        EXPECT_EQ(m.field(kState), 0x0F);
        EXPECT_EQ(m.field(kZ), 0xFE);
        EXPECT_EQ(m.field(kL32), 0x48);
        if (c.list_page) { // the frame read: the list's word without its bank bits
            EXPECT_EQ(m.bytes(uint16_t(hittable(kLeader) + 0x1E), 2), (std::vector<uint8_t>{0x20, 0x3F}));
        }
    }
    // Ready with the partner not: turned toward the controlled character.
    Pair m;
    m.partner();
    m.set(kState, 0x0F);
    m.set(kZ, 0xFC);
    m.set(kDirection, 0);
    m.at(0x50, 0x50);
    m.player(0x80, 0x80);
    m.step();
    EXPECT_EQ(m.field(kState), 0x0F);
    EXPECT_EQ(m.field(kAngle), 0x0B);
    EXPECT_EQ(m.field(kDirection), 1);
    EXPECT_EQ(m.ticks(), 1);
}

// The throw's animation by the side the controlled character is on (below
// or left of straight down); the shot's id by sub_id, whatever the param.
TEST(HoveringPair, ThrowBySideAndShotBySubId) {
    struct Case { uint8_t page, py, px, animation, shot; };
    for (const Case c : {Case{kLeader, 0x80, 0x78, 9, 0x4B}, Case{kLeader, 0x80, 0x88, 8, 0x4B},
                         Case{kPartner, 0x50, 0x40, 9, 0x4D}}) {
        SCOPED_TRACE(testing::Message() << int(c.page) << " " << int(c.px));
        Pair m;
        m.partner();
        m.set(kState, 0x0C, c.page);
        m.set(kCounter, 0x40, c.page);
        m.set(kCollisionFlags, 0x83, c.page);
        m.set(kParam, 0x80, c.page);
        m.set(kL32, 0x05, c.page);
        m.at(0x50, 0x78, c.page);
        m.player(c.py, c.px);
        m.step(c.page);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{c.animation});
        const uint8_t shot = m.field(kRelated2Page, c.page);
        EXPECT_EQ(m.sec(kId, shot), c.shot);
    }
}

// The attack's wait: the shot's count first, then the animation's end; a
// count at 0 goes straight to the end. Without an attack nothing of it runs.
TEST(HoveringPair, AttackWaitAndEnd) {
    struct Case { uint8_t left, param; bool over; };
    for (const Case c : {Case{0x46, 0x00, false}, Case{0x00, 0x00, true}}) {
        SCOPED_TRACE(int(c.left));
        Pair m;
        m.partner();
        m.set(kState, 0x0C);
        m.set(kCounter, 0x40);
        m.set(kCollisionFlags, 0x83);
        m.set(kL32, 0x01);
        m.set(kL39, c.left);
        m.set(kDirection, 0xFF);
        m.set(kAngle, 0x08);
        m.set(kAnimParam, c.param);
        m.step();
        EXPECT_EQ(m.field(kL39), c.over ? 0 : c.left - 1);
        EXPECT_EQ(m.field(kDirection), c.over ? 1 : 0xFF);
        EXPECT_EQ(m.animations(), c.over ? std::vector<uint8_t>{5} : std::vector<uint8_t>{});
    }
    Pair m;
    m.partner();
    m.set(kState, 0x0C);
    m.set(kCounter, 0x40);
    m.set(kCollisionFlags, 0x83);
    m.set(kL32, 0x00);
    m.set(kL39, 0);
    m.set(kDirection, 2);
    m.set(kAngle, 0x08);
    m.set(kAnimParam, 0x10);
    m.step();
    EXPECT_EQ(m.field(kAnimParam), 0x10);
    EXPECT_EQ(m.field(kDirection), 2);
    EXPECT_TRUE(m.animations().empty());
    // The first frame of an attack on a bob frame still throws.
    Pair b;
    b.partner();
    b.set(kState, 0x0C);
    b.set(kCounter, 0x40);
    b.set(kCollisionFlags, 0x83);
    b.set(kL32, 0x0D);
    b.set(kLocal31, 0x01);
    b.set(kAngle, 0x08);
    b.step();
    EXPECT_EQ(b.field(kZ), 0xFD);
    EXPECT_EQ(b.field(kDirection), 0xFF);
    EXPECT_EQ(b.field(kL32), 0x09);
}

// The departure's other steps: the partner leaves the moving on to the
// leader; the return's count; the spiral keeps the radius of its count.
TEST(HoveringPair, DepartureSteps) {
    {
        Pair m;
        m.partner();
        m.set(kState, 0x10, kPartner);
        m.set(kSubState, 2, kPartner);
        m.set(kL32, 0x02);
        m.step(kPartner);
        EXPECT_EQ(m.field(kSubState, kPartner), 2);
        EXPECT_EQ(m.field(kSubState), 0);
    }
    {
        Pair m;
        m.partner();
        m.set(kState, 0x10);
        m.set(kSubState, 3);
        m.set(kCounter, 5);
        m.step();
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.field(kCounter), 4);
    }
    for (uint8_t page : {kLeader, kPartner}) {
        SCOPED_TRACE(int(page));
        Pair m;
        m.partner();
        m.set(kState, 0x10, page);
        m.set(kSubState, 3, page);
        m.set(kCounter, 1, page);
        m.set(kParam, 0x80, page);
        m.set(kL32, 0x02, page);
        m.set(kDrawFlags, 0, page);
        m.step(page);
        const bool lead = page == kLeader;
        EXPECT_EQ(m.field(kAngle, page), lead ? 0x08 : 0x18);
        EXPECT_EQ(m.field(kL32, page), 0x82);
        EXPECT_EQ(m.field(kDrawFlags, page) & 0xC0, 0xC0);
        EXPECT_EQ(m.field(kY, page), 0x58);
        EXPECT_EQ(m.field(kX, page), lead ? 0xA8 : 0x48);
        m.step(page); // from the table now: the same place, then a step on
        EXPECT_EQ(m.field(kY, page), 0x58);
        EXPECT_EQ(m.field(kX, page), lead ? 0xA8 : 0x48);
        EXPECT_EQ(m.field(kAngle, page), lead ? 0x09 : 0x19);
        EXPECT_EQ(m.field(kCounter, page), 0x2F);
        EXPECT_EQ(m.field(kZ, page), 0xA2);
    }
}

// Along the circle the facing follows the tangent, angle + 8: one angle
// each side of a diagonal.
TEST(HoveringPair, SpiralFacesAlongTheCircle) {
    struct Case { uint8_t angle, direction; bool changes; };
    for (const Case c : {Case{0x0B, 2, true}, Case{0x0C, 2, false}, Case{0x0D, 3, true}, Case{0x1D, 1, true},
                         Case{0x1B, 0, true}}) {
        SCOPED_TRACE(int(c.angle));
        Pair m;
        m.partner();
        m.set(kState, 0x10);
        m.set(kSubState, 4);
        m.set(kCounter, 0x20);
        m.set(kZ, 0xB0);
        m.set(kAngle, c.angle);
        m.set(kDirection, 0x07);
        m.set(kL32, 0x80);
        m.step();
        EXPECT_EQ(m.field(kDirection), c.changes ? c.direction : 0x07);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kCounter), 0x20);
    }
}

// The fade waits for whatever fade runs; the merge looks up to page DF.
TEST(HoveringPair, FadeWaitAndTheLastPage) {
    {
        Pair m;
        m.set(kState, 0x10);
        m.set(kSubState, 6);
        m.write(0xC4AB, {2});
        m.step();
        EXPECT_EQ(m.field(kSubState), 6);
    }
    Pair m;
    m.set(kState, 0x10);
    m.set(kSubState, 7);
    m.fill(0x80);
    m.write(hittable(0xDF), {0});
    m.step();
    EXPECT_EQ(m.field(kId, 0xDF), 0x01);
    EXPECT_EQ(m.read(hittable(kLeader)), 0);
}

// The landing's fade starts at step 2; a leader with its param set lands
// too, the partner alone goes.
TEST(HoveringPair, LandingFadeStep) {
    Pair m;
    m.partner();
    m.set(kState, 0x10);
    m.set(kSubState, 5);
    m.set(kParam, 0x80);
    m.write(0xCC34, {0});
    m.step();
    EXPECT_EQ(m.field(kSubState), 6);
    EXPECT_EQ(m.read(0xC4B0), 2);
    EXPECT_NE(m.read(hittable(kLeader)), 0);
}

// The spiral's angle wraps from 0x1F to 0 on the frames it steps.
TEST(HoveringPair, SpiralAngleWraps) {
    Pair m;
    m.partner();
    m.set(kState, 0x10);
    m.set(kSubState, 4);
    m.set(kCounter, 0x20);
    m.set(kZ, 0xB1);
    m.set(kAngle, 0x1F);
    m.set(kL32, 0x80);
    m.step();
    EXPECT_EQ(m.field(kAngle), 0x00);
    EXPECT_EQ(m.field(kCounter), 0x1F);
}

// The partner's reaction talks too (its own text call) and climbs.
TEST(HoveringPair, PartnerReaction) {
    Pair m;
    m.partner();
    m.set(kState, 0x0E, kPartner);
    m.set(kDirection, 2, kPartner);
    m.set(kZ, 0, kPartner);
    m.set(kAnimParam, 0xFF, kPartner);
    m.step(kPartner);
    EXPECT_EQ(m.field(kState, kPartner), 0x0F);
    EXPECT_EQ(m.field(kZ, kPartner), 0xFF);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{6});
    EXPECT_EQ(m.texts(), 1u);
}

// A bob frame runs the attack's step once.
TEST(HoveringPair, BobFrameCountsTheAttackOnce) {
    Pair m;
    m.partner();
    m.set(kState, 0x0C);
    m.set(kCounter, 0x40);
    m.set(kCollisionFlags, 0x83);
    m.set(kL32, 0x09);
    m.set(kLocal31, 0x01);
    m.set(kL39, 0x46);
    m.set(kDirection, 0xFF);
    m.step();
    EXPECT_EQ(m.field(kZ), 0xFD);
    EXPECT_EQ(m.field(kL39), 0x45);
}

// Set up already facing its heading: no animation restart.
TEST(HoveringPair, EntranceSetUpFacingAlready) {
    Pair m;
    m.set(kState, 8);
    m.set(kDirection, 2);
    m.step();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_TRUE(m.animations().empty());
}

// Moving on from a reached waypoint already facing the way to the next,
// straight right or straight up: still mid-path; so is an attack of ours
// ended there.
TEST(HoveringPair, OnToTheNextWaypointFacingIt) {
    struct Case { uint8_t path, index, y, x, direction, l32; };
    for (const Case c : {Case{3, 6, 0x50, 0x58, 1, 0x88}, Case{1, 8, 0x40, 0xC0, 0, 0x88}, Case{3, 6, 0x50, 0x58, 1, 0x89}}) {
        SCOPED_TRACE(testing::Message() << int(c.path) << " " << int(c.index) << " " << int(c.l32));
        Pair m;
        m.partner();
        m.set(kState, 0x0B);
        m.set(kSpeed, 0x32);
        m.set(kL33, c.path);
        m.set(kL34, c.index);
        m.set(kL38, 1);
        m.set(kL32, c.l32);
        m.set(kL35, c.y);
        m.set(kL36, c.x);
        m.set(kDirection, c.direction);
        m.at(c.y, c.x);
        m.write(kFrameTick, {1});
        m.step();
        EXPECT_EQ(m.field(kState), 0x0B);
        EXPECT_EQ(m.field(kL34), c.index + 1);
        EXPECT_EQ(m.field(kL38), c.l32 & 1 ? 1 : 2);
        if (c.l32 & 1) {
            EXPECT_EQ(m.field(kL32), 0x88);
            EXPECT_EQ(m.field(kL32, kPartner), 0);
        }
    }
}

} // namespace
