// Height, landing and the ground's hazards, and the pull toward a point.
#include "side_objects.h"

namespace {

using namespace so;

constexpr uint8_t kSpeedZ = 0x14;
constexpr uint16_t kRoomType = 0xCC4F, kRoomTiles = 0xCF00;

// A record standing (y, x) = (0x2B, 0x45): its feet are on cell 0x34.
void stand(Machine& m, uint8_t page, uint8_t tile) {
    // Y 0x2B itself lies in row 2, and only a look at least 5 pixels lower reaches row 3 (0x2B + 5
    // = 0x30), so the tile goes to cell 0x34, not 0x24.
    m.field(page, kY, {0x2B, 0x00, 0x45});
    m.put_wram(0, kRoomType, {0});
    m.put_wram(0, kRoomTiles + 0x34, {tile});
}

// Height is a signed byte, 0 on the ground and negative above it; the speed is signed too, in
// 1/256 pixel a frame, positive downward.
struct HeightCase {
    const char* what;
    uint8_t z;
    uint16_t speed;
    bool z_flag;
    uint8_t a, z_out;
    uint16_t speed_out;
};

// In the air the whole speed is added to z first: 0xF0 + 1 gives 0xF1, still negative, so the
// speed gains C, 0x0100 + 0x20 = 0x0120. When the sum reaches or passes 0 the record lands: 0xFF +
// 2 wraps to 0x01, z is set to 0, and the speed stays 0x0200 with no gravity added, so a caller
// can still read the landing speed.
TEST(Height, LandsOnceAndKeepsTheSpeed) {
    const HeightCase cases[] = {
        {"lands", 0xFF, 0x0200, true, 0x00, 0x00, 0x0200},
        {"on the ground already", 0x00, 0x0000, false, 0x1E, 0x00, 0x0000},
        {"still in the air gains gravity", 0xF0, 0x0100, false, 0xF1, 0xF1, 0x0120},
        {"on the ground a rising speed is not applied", 0x00, 0xFE00, false, 0x1E, 0x00, 0xFE00},
        {"lands from high up", 0xA0, 0x6000, true, 0x00, 0x00, 0x6000},
    };
    for (const HeightCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        stand(m, 0xD7, 0x00);
        m.record(0xD7, 0x28, 1);
        m.field(0xD7, kZ, {k.z});
        m.field(0xD7, kSpeedZ, {uint8_t(k.speed), uint8_t(k.speed >> 8)});
        // C is the gravity and D the record's page.
        m.regs(0, 0, 0x20, 0xD7, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_4a4a"));
        EXPECT_EQ(m.cpu().f_z, k.z_flag);
        EXPECT_FALSE(m.cpu().f_c);
        EXPECT_EQ(m.field(0xD7, kZ), k.z_out);
        EXPECT_EQ(m.wram(1, 0xD714, 2), (std::vector<uint8_t>{uint8_t(k.speed_out), uint8_t(k.speed_out >> 8)}));
        // A is compared only on the ground or at a landing, so the 0xF1 in the airborne row goes
        // unchecked.
        if (k.z_flag || k.z == 0) {
            EXPECT_EQ(m.cpu().a, k.a);
        }
        EXPECT_EQ(m.field(0xD7, kEnabled), 1);
    }
}

struct HazardCase {
    const char* what;
    uint8_t tile;
    bool jumps;          // the handler jumps to the routine instead of calling it
    bool record_kept, handler_went_on, next_ran;
    uint8_t effect;      // id of the effect record made, 0 = none
};

// The results fit a routine that drops one return address on a hazard. After a call that is the
// handler's own, so the pass goes on with the next record; after a jump it is the pass's, so page
// D9 does not run.
TEST(Height, AHazardEndsTheHandlerOrThePass) {
    const HazardCase cases[] = {
        {"ordinary ground", 0x00, false, true, true, true, 0x00},
        {"a hazard ends the handler", 0xFD, false, false, false, true, 0x03},
        {"a hazard of the other kind", 0xF3, false, false, false, true, 0x0F},
        {"reached by a jump it ends the pass", 0xFD, true, false, false, false, 0x03},
    };
    for (const HazardCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        // ld c, $20 / call or jp func_07_4a4a / ld h, d / ld l, $30 / ld [hl], $A5 / ret
        const std::vector<uint8_t> handler = {0x0E, 0x20, uint8_t(k.jumps ? 0xC3 : 0xCD), 0x4A, 0x4A,
                                              0x62, 0x2E, 0x30, 0x36, 0xA5, 0xC9};
        // Id 0x1E's handler has no translation: it jumps to this one, in
        // free room.
        m.put_rom(7, 0x5BE4, {0xC3, 0x00, 0x7F});
        m.put_rom(7, 0x7F00, handler);
        // Both ranges include their last byte: three bytes of jump, and eleven of handler up to
        // 0x7F0A. A longer handler needs a wider range.
        m.allow_fallback(7, 0x5BE4, 0x5BE6);
        m.allow_fallback(7, 0x7F00, 0x7F0A);
        stand(m, 0xD8, k.tile);
        m.record(0xD8, 0x1E, 1);
        m.record(0xD9, 0x01, 1);
        m.record(0xD2, 0x01, 1);  // an item-use page, below the pass's own
        ASSERT_TRUE(m.run("func_07_485a"));
        EXPECT_EQ(m.field(0xD2, kEnabled), 1) << "the pass went on with page D + 1 alone";
        EXPECT_EQ(m.field(0xD8, kEnabled), k.record_kept ? 1 : 0);
        // The handler writes 0xA5 after its call, so the mark shows whether control came back to
        // it.
        EXPECT_EQ(m.field(0xD8, kLocal30), k.handler_went_on ? 0xA5 : 0x00);
        // The record of id 0x01 frees itself when it runs, so a cleared enabled byte means the
        // pass reached it.
        EXPECT_EQ(m.field(0xD9, kEnabled), k.next_ran ? 0 : 1);
        EXPECT_EQ(m.field(0xD2, 0x41), k.effect);
    }
}

struct PullCase {
    const char* what;
    uint8_t a, point_y, point_x;
    bool carry;
    uint8_t y_out, y_fraction_out; // the record starts at y 0x40 (fraction 0), x 0x40
    uint8_t point_y_out, point_x_out;
};

// A point y of 0 means no point. Otherwise the point is cleared whether it was reached or only
// approached, so it has to be set again for the next pull. A step is 0x40 in 1/256 pixel: 0x4000 -
// 0x40 = 0x3FC0, hence y 0x3F with fraction 0xC0.
TEST(Pull, TowardThePointItUsesUp) {
    const PullCase cases[] = {
        {"A bit 7: nothing", 0xFF, 0x60, 0x40, false, 0x40, 0x00, 0x60, 0x40},
        {"no point: only x cleared", 0x00, 0x00, 0x55, false, 0x40, 0x00, 0x00, 0x00},
        {"inside the box: reached", 0x00, 0x42, 0x3E, true, 0x40, 0x00, 0x00, 0x00},
        {"below: a quarter pixel down", 0x00, 0x60, 0x40, false, 0x40, 0x40, 0x00, 0x00},
        {"above: a quarter pixel up", 0x00, 0x20, 0x40, false, 0x3F, 0xC0, 0x00, 0x00},
    };
    for (const PullCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0xDA, 0x20, 1);
        m.field(0xDA, kYFraction, {0x00, 0x40, 0x00, 0x40});
        m.field(0xDA, kRadiusY, {4, 4});
        m.field(0xDA, 0x31, {k.point_y, k.point_x});
        m.regs(k.a, 0x14, 0x08, 0xDA, 0x01, 0, 0);
        // Taken after the set-up, this covers the point's bytes too, which the early exit must
        // leave in place.
        const std::vector<uint8_t> before = m.wram(1, 0xDA00, 0x40);
        ASSERT_TRUE(m.run("func_07_4a6b"));
        if (k.a & 0x80) {
            EXPECT_EQ(m.wram(1, 0xDA00, 0x40), before) << "nothing at all changes";
        }
        EXPECT_EQ(m.cpu().f_c, k.carry);
        if (!k.carry) {
            EXPECT_TRUE(m.cpu().f_z);
            EXPECT_EQ(m.cpu().a, 0);
        }
        EXPECT_EQ(m.wram(1, 0xDA0A, 2), (std::vector<uint8_t>{k.y_fraction_out, k.y_out}));
        // The moving cases have their point straight above or below, and a reached point does not
        // pull the record onto it, so x stays put in every row.
        EXPECT_EQ(m.field(0xDA, kX), 0x40);
        EXPECT_EQ(m.wram(1, 0xDA31, 2), (std::vector<uint8_t>{k.point_y_out, k.point_x_out}));
    }
}

} // namespace

namespace {

using namespace so;

TEST(Height, FoldsIntoYWhereRoomsHaveNoHeight) {
    // Bit 5 alone decides: 0xDF has every other bit set and does not fold, 0x20 has just that one
    // and does.
    for (uint8_t properties : {0x00, 0xDF, 0x20, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "room_properties " << int(properties));
        const bool folds = properties & 0x20;
        Machine m;
        m.put_wram(0, 0xCC50, {properties});
        m.field(0xDC, kYFraction, {0x11, 0x50, 0x22, 0x60, 0x80, 0xF6});
        m.regs(0x33, 0x77, 0x77, 0xDC, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_4a37"));
        EXPECT_EQ(m.cpu().f_z, !folds);
        EXPECT_EQ(m.cpu().a, folds ? 0xDC : 0x00);
        // Folding adds the whole part of z to y, 0x50 + 0xF6 = 0x46 in a byte, ten pixels up. The
        // z fraction 0x80 is dropped, not carried into y's 0x11, and both z bytes end at 0.
        const std::vector<uint8_t> folded = {0x11, 0x46, 0x22, 0x60, 0x00, 0x00};
        const std::vector<uint8_t> kept = {0x11, 0x50, 0x22, 0x60, 0x80, 0xF6};
        EXPECT_EQ(m.wram(1, 0xDC0A, 6), folds ? folded : kept);
        EXPECT_EQ(m.cpu().d, 0xDC);
    }
}

} // namespace
