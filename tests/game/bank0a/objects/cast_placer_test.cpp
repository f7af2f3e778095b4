// The cast placer of id 0xAC (one frame: adoption, placement, gone) and
// the new-game cast adjustment with its branch search.
#include "bank0a_objects.h"

namespace {

using namespace b0a;

constexpr uint16_t kCastStage = 0xC6DA, kCastStageNext = 0xC6DB, kCastBranch = 0xC6DE,
                   kProfilePoints = 0xC60F, kTracked = 0xCC69, kFlag28 = 0xC6CF;

struct Cast {
    uint8_t stage, next, branch, points, bits;
    bool tracked;
};

// A placer record on page 0xD2 in room 0x92 or 0x93, run once; item 0x40
// owned with the value given (0 = not owned): the value's bits count.
void setup(Machine& m, const Cast& c, uint8_t sub_id) {
    m.ram(kCastStage, {c.stage, c.next});
    m.ram(kCastBranch, {c.branch});
    m.ram(kProfilePoints, {c.points});
    m.ram(kTracked, {uint8_t(c.tracked ? 0x81 : 0x80)});
    if (c.bits) { // owned, with the value
        gbx::give_item(m, 0x40, c.bits);
    }
    m.record(0xAC, sub_id, 0xD2);
}

// The records placed from page 0xD3 on: id, sub_id, param, y, x.
std::vector<std::vector<uint8_t>> placed(const Machine& m) {
    std::vector<std::vector<uint8_t>> out;
    for (int page = 0xD3; page <= 0xDF; page++) {
        uint16_t r = uint16_t(page << 8 | 0x40);
        if (!m.byte(r)) break;
        out.push_back({m.byte(r + 1), m.byte(r + 2), m.byte(r + 3), m.byte(r + 0x0B), m.byte(r + 0x0D)});
    }
    return out;
}

struct AdoptCase {
    Cast cast;
    uint8_t stage, branch;
};

// The bits needed per requested stage, and the branch chosen on adopting
// 4 (by points) or 7 (by points within the group of the branch in force).
TEST(CastPlacer, AdoptionAndBranch) {
    const std::vector<AdoptCase> cases = {
        {{0, 1, 0, 0, 0x01, true}, 0, 0},     // one bit: stage 1 needs 2
        {{0, 1, 0, 0, 0x11, true}, 1, 0},
        {{1, 2, 0, 0, 0x00, true}, 2, 0},     // not owned: stage 2 needs none
        {{2, 3, 0, 0, 0x07, true}, 2, 0},
        {{2, 3, 0, 0, 0x0F, true}, 3, 0},
        {{3, 4, 0, 11, 0x3F, true}, 4, 0},
        {{3, 4, 0, 10, 0x3F, true}, 4, 1},
        {{3, 4, 0, 5, 0x3F, true}, 4, 2},
        {{3, 4, 0, 5, 0x1F, true}, 3, 0},     // five bits: stage 4 needs 6
        {{4, 4, 2, 11, 0xFF, true}, 4, 0},    // adopted again: the branch anew
        {{4, 5, 1, 0, 0x00, true}, 5, 1},
        {{5, 6, 2, 30, 0x00, true}, 6, 2},
        {{6, 7, 1, 99, 0x01, true}, 6, 1},    // stage 7 needs 2
        {{6, 7, 0, 26, 0x03, true}, 7, 2},
        {{6, 7, 0, 21, 0x03, true}, 7, 1},
        {{6, 7, 0, 20, 0x03, true}, 7, 0},
        {{6, 7, 1, 19, 0x03, true}, 7, 2},
        {{6, 7, 1, 15, 0x03, true}, 7, 0},
        {{6, 7, 1, 14, 0x03, true}, 7, 3},
        {{6, 7, 2, 14, 0x03, true}, 7, 1},
        {{6, 7, 2, 10, 0x03, true}, 7, 0},
        {{6, 7, 2, 9, 0x03, true}, 7, 3},
        {{7, 8, 3, 0, 0x07, true}, 7, 3},
        {{7, 8, 3, 0, 0x0F, true}, 8, 3},
        {{8, 9, 3, 0, 0x3F, true}, 9, 3},
        {{3, 4, 0, 5, 0x3F, false}, 3, 0},    // the tracked bit clear: no adoption
        {{3, 0, 2, 0, 0x00, true}, 0, 2},     // back to stage 0, which needs none
        {{0, 1, 0, 0, 0x00, true}, 0, 0},     // not owned: no bits, whatever the item look-up leaves in A
        {{8, 9, 3, 0, 0x1F, true}, 8, 3},     // five bits: stage 9 needs 6
        // Stage 7 with a branch that has no group keeps the branch, where the
        // group index 6 x 0xAF would wrap to 0x1A, into the bit count's code
        // (pairs 0x62/0x2E, 0x78/0x36, 0x00/0x87).
        {{7, 7, 0xAF, 0xFF, 0x03, true}, 7, 0xAF},
        {{7, 7, 0xAF, 0x40, 0x03, true}, 7, 0xAF},
    };
    for (const AdoptCase& k : cases) {
        const Cast& c = k.cast;
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " next " << int(c.next) << " branch "
                                        << int(c.branch) << " points " << int(c.points) << " bits " << int(c.bits)
                                        << (c.tracked ? " tracked" : ""));
        Machine m;
        setup(m, c, 0);
        m.frame(0xD2);
        EXPECT_EQ(m.byte(kCastStage), k.stage);
        EXPECT_EQ(m.byte(kCastStageNext), c.next);
        EXPECT_EQ(m.byte(kCastBranch), k.branch);
        EXPECT_EQ(m.byte(kTracked), 0x80) << "only bit 0 cleared";
        EXPECT_TRUE(m.record_free(0xD2));
    }
}

// Stage 7 adopted again with branch 3, whose group the table lacks, keeps
// branch 3 whatever the points, where the search would read the bit count's
// code behind the table as pairs (0x3E/0x40, 0xCD/0x17, 0x17/0x38,
// 0x01/0xAF ...) and take a branch of 0x40, 0x38 or 0xAF. The cast is then
// stage 7's branch 3.
TEST(CastPlacer, StageSevenFromBranchThreeKeepsTheBranch) {
    for (uint8_t points : {0x00, 0x05, 0x20, 0x3E, 0xFF}) {
        SCOPED_TRACE(int(points));
        Machine m;
        setup(m, {7, 7, 3, points, 0x03, true}, 0);
        m.map_game_bank(0x0A);
        m.frame(0xD2);
        EXPECT_EQ(m.byte(kCastStage), 7);
        EXPECT_EQ(m.byte(kCastBranch), 3);
        EXPECT_EQ(placed(m), (std::vector<std::vector<uint8_t>>{{0x2B, 0x07, 0x03, 0x58, 0x88},
                                                                 {0x35, 0x06, 0x0D, 0x38, 0x76}}));
        EXPECT_TRUE(m.record_free(0xD2));
    }
}

struct PlaceCase {
    uint8_t sub_id, stage, branch;
    std::vector<std::vector<uint8_t>> cast;
};

TEST(CastPlacer, PlacesTheListOfStageAndBranch) {
    const std::vector<PlaceCase> cases = {
        {0, 0, 0, {{0x28, 0x00, 0x00, 0x48, 0x48}, {0x2B, 0x00, 0x00, 0x38, 0x78}}},
        {1, 0, 0, {}},
        {0, 2, 3, {{0x2B, 0x02, 0x00, 0x18, 0x48}, {0x35, 0x07, 0x00, 0x10, 0x38}}},
        {0, 4, 1, {{0x2B, 0x04, 0x00, 0x38, 0x78}, {0x35, 0x01, 0x02, 0x38, 0x18}}},
        {1, 4, 2, {{0x28, 0x04, 0x00, 0x38, 0x58}}},
        {1, 5, 0, {}},
        {0, 6, 1, {}},
        {0, 6, 2, {{0x35, 0x02, 0x09, 0x20, 0x38}}},
        {0, 7, 2, {}},
        {0, 7, 3, {{0x2B, 0x07, 0x03, 0x58, 0x88}, {0x35, 0x06, 0x0D, 0x38, 0x76}}},
        {1, 8, 3, {{0x28, 0x08, 0x00, 0x38, 0x58}, {0x2B, 0x08, 0x03, 0x48, 0x28}}},
        {7, 9, 2, {{0x28, 0x09, 0x00, 0x32, 0x58}, {0x35, 0x05, 0x14, 0x48, 0x58}}}, // any sub_id but 0: room 0x93
        {2, 9, 2, {{0x28, 0x09, 0x00, 0x32, 0x58}, {0x35, 0x05, 0x14, 0x48, 0x58}}},
        {0, 9, 3, {{0x2B, 0x09, 0x03, 0x58, 0x78}, {0x35, 0x06, 0x15, 0x36, 0x68}}},
    };
    for (const PlaceCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " stage " << int(k.stage) << " branch "
                                        << int(k.branch));
        Machine m;
        setup(m, {k.stage, uint8_t(k.stage ^ 1), k.branch, 0, 0x00, false}, k.sub_id); // next unread: no adoption
        m.frame(0xD2);
        EXPECT_EQ(placed(m), k.cast);
        for (int page = 0xD3; page < 0xD3 + int(k.cast.size()); page++) {
            EXPECT_EQ(m.field(kState, uint8_t(page)), 0);
            EXPECT_EQ(m.field(kDrawFlags, uint8_t(page)), 0);
        }
        EXPECT_TRUE(m.record_free(0xD2));
    }
}

// Every stage and branch of both rooms, as the game's cast lists have them.
TEST(CastPlacer, EveryCast) {
    struct Row {
        uint8_t stage, branch;
        std::vector<std::vector<uint8_t>> room_92, room_93;
    };
    const std::vector<Row> rows = {
        {0, 0, {{0x28, 0x00, 0x00, 0x48, 0x48}, {0x2B, 0x00, 0x00, 0x38, 0x78}}, {}},
        {1, 0, {{0x2B, 0x01, 0x00, 0x18, 0x48}}, {{0x28, 0x01, 0x00, 0x38, 0x58}}},
        {2, 0, {{0x2B, 0x02, 0x00, 0x18, 0x48}, {0x35, 0x07, 0x00, 0x10, 0x38}}, {{0x28, 0x02, 0x00, 0x38, 0x58}}},
        {3, 0, {{0x2B, 0x03, 0x00, 0x38, 0x78}}, {{0x28, 0x03, 0x00, 0x38, 0x58}}},
        {4, 0, {{0x2B, 0x04, 0x00, 0x38, 0x78}, {0x35, 0x00, 0x01, 0x38, 0x68}}, {{0x28, 0x04, 0x00, 0x38, 0x58}}},
        {4, 1, {{0x2B, 0x04, 0x00, 0x38, 0x78}, {0x35, 0x01, 0x02, 0x38, 0x18}}, {{0x28, 0x04, 0x00, 0x38, 0x58}}},
        {4, 2, {{0x2B, 0x04, 0x00, 0x38, 0x78}, {0x35, 0x02, 0x03, 0x20, 0x38}}, {{0x28, 0x04, 0x00, 0x38, 0x58}}},
        {5, 0, {{0x2B, 0x05, 0x00, 0x38, 0x78}, {0x28, 0x05, 0x00, 0x58, 0x88}, {0x35, 0x00, 0x04, 0x38, 0x68}}, {}},
        {5, 1, {{0x2B, 0x05, 0x00, 0x38, 0x78}, {0x28, 0x05, 0x00, 0x58, 0x88}, {0x35, 0x01, 0x05, 0x38, 0x18}}, {}},
        {5, 2, {{0x2B, 0x05, 0x00, 0x38, 0x78}, {0x28, 0x05, 0x00, 0x58, 0x88}, {0x35, 0x02, 0x06, 0x20, 0x38}}, {}},
        {6, 0, {}, {{0x2B, 0x06, 0x00, 0x22, 0x58}, {0x28, 0x06, 0x00, 0x38, 0x58}, {0x35, 0x00, 0x07, 0x38, 0x48}}},
        {6, 1, {}, {{0x2B, 0x06, 0x01, 0x22, 0x58}, {0x28, 0x06, 0x00, 0x38, 0x58}, {0x35, 0x01, 0x08, 0x18, 0x48}}},
        {6, 2, {{0x35, 0x02, 0x09, 0x20, 0x38}}, {{0x2B, 0x06, 0x02, 0x22, 0x58}, {0x28, 0x06, 0x00, 0x38, 0x58}}},
        {7, 0, {{0x35, 0x03, 0x0A, 0x24, 0x38}}, {{0x2B, 0x07, 0x00, 0x22, 0x58}, {0x28, 0x07, 0x00, 0x38, 0x58}}},
        {7, 1, {{0x35, 0x04, 0x0B, 0x48, 0x40}}, {{0x2B, 0x07, 0x01, 0x22, 0x58}, {0x28, 0x07, 0x00, 0x38, 0x58}}},
        {7, 2, {}, {{0x2B, 0x07, 0x02, 0x48, 0x30}, {0x28, 0x07, 0x00, 0x38, 0x58}, {0x35, 0x05, 0x0C, 0x22, 0x58}}},
        {7, 3, {{0x2B, 0x07, 0x03, 0x58, 0x88}, {0x35, 0x06, 0x0D, 0x38, 0x76}}, {{0x28, 0x07, 0x00, 0x38, 0x58}}},
        {8, 0, {{0x2B, 0x08, 0x00, 0x58, 0x88}, {0x35, 0x03, 0x0E, 0x44, 0x78}}, {{0x28, 0x08, 0x00, 0x38, 0x58}}},
        {8, 1, {{0x2B, 0x08, 0x01, 0x38, 0x78}}, {{0x28, 0x08, 0x00, 0x38, 0x58}, {0x35, 0x04, 0x0F, 0x18, 0x48}}},
        {8, 2, {{0x2B, 0x08, 0x02, 0x38, 0x78}}, {{0x28, 0x08, 0x00, 0x32, 0x58}, {0x35, 0x05, 0x10, 0x48, 0x58}}},
        {8, 3, {{0x35, 0x06, 0x11, 0x14, 0x26}}, {{0x28, 0x08, 0x00, 0x38, 0x58}, {0x2B, 0x08, 0x03, 0x48, 0x28}}},
        {9, 0, {{0x2B, 0x09, 0x00, 0x58, 0x88}, {0x35, 0x03, 0x12, 0x44, 0x78}}, {{0x28, 0x09, 0x00, 0x38, 0x58}}},
        {9, 1, {{0x2B, 0x09, 0x01, 0x38, 0x78}, {0x35, 0x04, 0x13, 0x48, 0x40}}, {{0x28, 0x09, 0x00, 0x38, 0x58}}},
        {9, 2, {{0x2B, 0x09, 0x02, 0x38, 0x78}}, {{0x28, 0x09, 0x00, 0x32, 0x58}, {0x35, 0x05, 0x14, 0x48, 0x58}}},
        {9, 3, {{0x2B, 0x09, 0x03, 0x58, 0x78}, {0x35, 0x06, 0x15, 0x36, 0x68}}, {{0x28, 0x09, 0x00, 0x38, 0x58}}},
    };
    for (const Row& r : rows) {
        for (uint8_t sub_id : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "stage " << int(r.stage) << " branch " << int(r.branch) << " sub_id "
                                            << int(sub_id));
            Machine m;
            setup(m, {r.stage, uint8_t(r.stage ^ 1), r.branch, 0, 0x00, false}, sub_id);
            m.frame(0xD2);
            EXPECT_EQ(placed(m), sub_id ? r.room_93 : r.room_92);
        }
    }
}

// Placement stops at the first record that cannot be had; the tracked bit
// is cleared all the same. Game flag 0x28 leaves everything, the bit too.
TEST(CastPlacer, FullPoolAndFlag28) {
    Machine full;
    setup(full, {5, 5, 0, 0, 0x00, true}, 0);
    full.fill_records({0xD2, 0xD7});
    full.frame(0xD2);
    EXPECT_EQ(full.field(kId, 0xD7), 0x2B) << "the first of three";
    EXPECT_EQ(full.bytes(0xE040, 0x10), std::vector<uint8_t>(0x10, 0x00)) << "nothing written past the records";
    EXPECT_EQ(full.byte(kTracked), 0x80);
    EXPECT_TRUE(full.record_free(0xD2));

    Machine flagged;
    setup(flagged, {0, 1, 0, 0, 0x03, true}, 0);
    flagged.ram(kFlag28, {0x01});
    flagged.frame(0xD2);
    EXPECT_EQ(flagged.byte(kCastStage), 0);
    EXPECT_EQ(flagged.byte(kTracked), 0x81);
    EXPECT_TRUE(placed(flagged).empty());
    EXPECT_TRUE(flagged.record_free(0xD2));
}

// The new-game adjustment through the far call, from another bank.
TEST(CastPlacer, NewGameAdjustment) {
    struct Case { uint8_t points, stage, next, branch; };
    for (const Case& k : std::vector<Case>{{0, 2, 3, 1}, {11, 5, 5, 0}, {0xFF, 5, 5, 0}, {10, 5, 5, 1},
                                           {6, 5, 5, 1}, {5, 5, 5, 2}, {1, 5, 5, 2}}) {
        SCOPED_TRACE(int(k.points));
        Machine m;
        m.map_game_bank(0x07);
        m.ram(kCastStage, {2, 3});
        m.ram(kCastBranch, {1});
        m.ram(kProfilePoints, {k.points});
        m.ram(kTracked, {0x81}); // the placer's end is not this routine's
        m.regs(0x00, 0x00, 0x00, 0x00, 0x0A, 0x44, 0x04);
        ASSERT_TRUE(m.call(0x008A).ok);
        EXPECT_EQ(m.byte(kCastStage), k.stage);
        EXPECT_EQ(m.byte(kCastStageNext), k.next);
        EXPECT_EQ(m.byte(kCastBranch), k.branch);
        EXPECT_EQ(m.shadow_bank(), 0x07);
        EXPECT_EQ(m.byte(kTracked), 0x81);
    }
}

// A stage adopted through the branch search still places the cast of the
// record's own room; the bit count starts from 0 whatever local_38 held.
TEST(CastPlacer, AdoptionThenTheRoomsOwnCast) {
    Machine m;
    setup(m, {3, 4, 0, 11, 0x3F, true}, 1);
    m.frame(0xD2);
    EXPECT_EQ(m.byte(kCastStage), 4);
    EXPECT_EQ(placed(m), (std::vector<std::vector<uint8_t>>{{0x28, 0x04, 0x00, 0x38, 0x58}}));

    Machine stale;
    setup(stale, {0, 1, 0, 0, 0x01, true}, 0);
    stale.set_field(Field(0x38), {0x05}, 0xD2);
    stale.frame(0xD2);
    EXPECT_EQ(stale.byte(kCastStage), 0) << "one bit: stage 1 needs 2";
}

TEST(CastPlacer, ThresholdTable) {
    Machine m;
    EXPECT_EQ(m.bytes(m.address("cast_branch_thresholds"), 24),
              (std::vector<uint8_t>{0x0B, 0x00, 0x06, 0x01, 0x00, 0x02, 0x1A, 0x02, 0x15, 0x01, 0x00, 0x00,
                                    0x13, 0x02, 0x0F, 0x00, 0x00, 0x03, 0x0E, 0x01, 0x0A, 0x00, 0x00, 0x03}));
}

} // namespace
