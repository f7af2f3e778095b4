// Ids 0x76 and 0x7E, the vanishing hover bosses: the single and paired
// starts (with the partner search over the record pages), the introduction,
// the showing places near the controlled character and at the marker
// cells, the arc pass, the flight and the conversion of a cell, the hit
// check, the room change once no cell is left, the guard's arc and the
// shake of 0x7E, and both defeats.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

#include <cmath>

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler76 = 0x5BEB, kHandler7E = 0x5D6F, kGuardArc = 0x5FEC;
constexpr uint16_t kGfxLoad = 0xCC17, kFreeze = 0xCCA4, kCells = 0xCCA9, kTileMap = 0xCF00, kTextOpen = 0xCBA0;
constexpr uint16_t kPlayerDefeated = 0xCC34, kWarp = 0xCC63, kScripted = 0x40;
constexpr Field kCrr = Field(0x25), kAnimParam = Field(0x21), kCounterField = kCounter;
constexpr Field kL31 = Field(0x31), kL32 = Field(0x32), kL33 = Field(0x33), kL34 = Field(0x34), kL35 = Field(0x35),
                kL36 = Field(0x36), kL37 = Field(0x37), kL38 = Field(0x38), kL39 = Field(0x39), kL3a = Field(0x3A);
constexpr uint8_t kMarkers[4] = {0x3A, 0x7A, 0x74, 0x34};

struct Vanish : RecordMachine {
    Vanish(uint8_t id, uint8_t sub_id) : RecordMachine(gbx_test_image(), id, sub_id), id_(id) {
        write(kEnemyCount, {1});
        controller(0x80, 0x80);
        player(0x80, 0x80);
        write(kCells, {4});
        watch("func_184b");
        watch("func_27c6");
        watch("func_0e_450f");
        watch("func_04e7");
    }
    uint16_t handler() const { return id_ == 0x76 ? kHandler76 : kHandler7E; }
    gbx::Result step(uint8_t status = kRun) { return frame(handler(), status); }
    // A record already running in `state`, shown, health 12.
    void running(uint8_t state, uint8_t counter) {
        set(kState, state);
        set(kCounter, counter);
        set(kDrawFlags, 0x82);
        set(kCollisionFlags, id_);
        set(kHealth, 12);
        set(kL36, 12);
        set(kSpeed, id_ == 0x76 ? 0x46 : 0x3C);
    }
    std::vector<uint16_t> texts() const {
        std::vector<uint16_t> out;
        for (const auto& c : calls_of("func_184b")) out.push_back(c.bc());
        return out;
    }
    // Pages whose secondary record has id `id`.
    std::vector<uint8_t> secondaries(uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++)
            if (read(uint16_t(p << 8 | 0xC0)) && read(uint16_t(p << 8 | 0xC1)) == id) out.push_back(uint8_t(p));
        return out;
    }
    uint8_t id_;
};

// The angle the home bank gives from the record to (ty, tx), and to the
// player copy.
uint8_t angle_between(uint8_t y, uint8_t x, uint8_t ty, uint8_t tx) {
    Vanish m(0x76, 0);
    m.at(y, x);
    m.sp(kStack);
    m.regs(0, ty, tx, kPage, 0, 0, 0);
    EXPECT_TRUE(m.call(0x1E62).ok);
    return m.translated()->a;
}

// Alone: one frame of set-up, then a first flicker out for 60 frames where
// it was placed. 0x7E also makes its guard first, and waits for a free
// record for it.
TEST(VanishingBosses, SingleStart) {
    for (uint8_t id : {uint8_t(0x76), uint8_t(0x7E)}) {
        SCOPED_TRACE(int(id));
        Vanish m(id, 0);
        if (id == 0x7E) {
            m.fill(0xC0);
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kState), 0);
            m.write(0xD7C0, {0});
        }
        m.rng(0x1234);
        Rng r{0x1234};
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.field(kCounter), 60);
        EXPECT_EQ(m.field(kCrr), 0x5C);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kSpeed), id == 0x76 ? 0x46 : 0x3C);
        EXPECT_EQ(m.field(kDirection), 0xFF);
        EXPECT_EQ(m.field(kL38), r.next());
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        EXPECT_EQ(m.read(kGfxRequest), id);
        EXPECT_EQ(m.read(kGfxLoad), 1);
        EXPECT_EQ(m.read(kCells), 4);  // a single one leaves the cells alone
        if (id == 0x7E) {
            EXPECT_EQ(m.secondaries(0x3B), std::vector<uint8_t>{0xD7});
            EXPECT_EQ(m.word(hittable(kPage) + kRelated2), 0xD7C0);
            EXPECT_EQ(m.word(0xD7C0 + kRelated), hittable(kPage));
        }
    }
}

// A pair: the 0x76 makes the cells' keeper (id 8), sets the count of cells
// to 4, and links itself with the first 0x7E it finds at offset 0x81 of the
// pages 0xD0-0xDF, whatever its enabled byte. With none there the pair is
// not linked and starts all the same: a 0x7E only in work RAM bank 0 (which
// the search went on to find in its echo at page 0xE5) is not taken.
TEST(VanishingBosses, PairLinksAndStarts) {
    struct Case { uint16_t partner; uint8_t enabled; bool linked; };
    for (const Case& c : {Case{0xD580, 1, true}, Case{0xD180, 0, true}, Case{0xDF80, 1, true}, Case{0xC580, 1, false}}) {
        SCOPED_TRACE(c.partner);
        Vanish m(0x76, 1);
        m.write(kCells, {0});
        m.write(c.partner, {c.enabled, 0x7E, 1});
        if (c.partner == 0xDF80) m.write(0xD481, {0x7D});  // another id on the way
        m.set(kHealth, 12);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.secondaries(0x08), std::vector<uint8_t>{0xD0});
        EXPECT_EQ(m.bytes(0xD0C0 + kCounter, 2), (std::vector<uint8_t>{4, 4}));
        EXPECT_EQ(m.read(kCells), 4);
        EXPECT_EQ(m.word(hittable(kPage) + kRelated), c.linked ? c.partner : 0);
        EXPECT_EQ(m.word(uint16_t(c.partner + kRelated)), c.linked ? hittable(kPage) : 0);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kHealth), 18);
        EXPECT_EQ(m.field(kL36), 18);
        EXPECT_EQ(m.read(kGfxRequest), 0x76);
        EXPECT_EQ(m.read(kHoldCounter) & 0x80, 0x80);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
        EXPECT_EQ(m.field(kDrawFlags), 0);
        EXPECT_TRUE(m.calls_of("func_04e7").empty());  // no palette header
    }
    {
        // 0x7E of a pair starts the same way with its guard; B left by the
        // random step has bit 0 clear, so only the sub_id itself says "pair".
        Vanish m(0x7E, 1);
        m.rng(Rng::find([](Rng& r) { return (r.s >> 8 & 1) == 0; }, 0x1200));
        m.set(kHealth, 12);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kHealth), 18);
        EXPECT_EQ(m.field(kL36), 18);
        EXPECT_EQ(m.secondaries(0x3B), std::vector<uint8_t>{0xD0});
        EXPECT_EQ(m.read(kGfxRequest), 0x76);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
        EXPECT_TRUE(m.calls_of("func_04e7").empty());
    }
    // No free secondary record: nothing, and the next frame tries again.
    Vanish m(0x76, 1);
    m.write(0xD580, {1, 0x7E, 1});
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 0);
    EXPECT_EQ(m.field(kRelatedPage), 0);
}

// One of a pair whose first frame waited for a free record starts after
// its partner. While the partner's hold is on, the start sets it again and
// waits with it, as a first start does. Once the room's last shutter has
// ended it, the hold stays off (nothing would end it again) and the record
// goes past the wait at once, with no freeze of its own: the 0x76 gives the
// pair's and ends it. A count of shutters opened again since stays as it
// is. When both waited, the first of them to start (it tried before, and
// no shutter counts) leaves the hold at 0 and goes on with its own wait and
// freeze in the next frame; while a shutter counts it holds as ever. The
// rest of the fight's start is as ever.
TEST(VanishingBosses, PairStartAfterThePartners) {
    struct Case { uint8_t id, partner_state, hold; bool linked, retried; uint8_t state, hold_after, state_next, freeze_next; };
    for (const Case& c : {Case{0x7E, 11, 0x00, true, false, 9, 0x00, 9, 0}, Case{0x7E, 11, 0x05, true, false, 9, 0x05, 9, 0},
                          Case{0x7E, 9, 0x00, true, false, 9, 0x00, 9, 0},
                          Case{0x7E, 8, 0x00, true, false, 9, 0x00, 9, 0}, Case{0x7E, 8, 0x81, true, false, 8, 0x81, 8, 0},
                          Case{0x7E, 0, 0x00, false, false, 8, 0x80, 8, 0}, Case{0x76, 11, 0x00, true, false, 9, 0x00, 9, 0},
                          Case{0x76, 8, 0x82, true, false, 8, 0x82, 8, 0},
                          // both late: the first to start, after its tries
                          Case{0x76, 0, 0x00, true, true, 8, 0x00, 9, 1}, Case{0x7E, 0, 0x00, false, true, 8, 0x00, 9, 1},
                          Case{0x7E, 0, 0x01, false, true, 8, 0x81, 8, 0}, Case{0x76, 0, 0x80, true, true, 8, 0x00, 9, 1},
                          // and the second, after its own
                          Case{0x7E, 9, 0x00, true, true, 9, 0x00, 9, 0}, Case{0x76, 8, 0x82, true, true, 8, 0x82, 8, 0}}) {
        SCOPED_TRACE(testing::Message() << "id " << int(c.id) << " partner state " << int(c.partner_state)
                                        << " hold " << int(c.hold) << (c.retried ? " retried" : ""));
        constexpr uint8_t kPartner = 0xD5;
        Vanish m(c.id, 1);
        m.set(kHealth, 12);
        m.write(hittable(kPartner), {1, uint8_t(c.id == 0x76 ? 0x7E : 0x76), 1});
        m.write(uint16_t(hittable(kPartner) + kState), {c.partner_state});
        if (c.linked && c.id == 0x7E) {  // the 0x76 links both at its start
            m.write(uint16_t(hittable(kPage) + kRelated), {0x80, kPartner});
            m.write(uint16_t(hittable(kPartner) + kRelated), {0x80, kPage});
        }
        if (c.retried) {  // first frames without a free record
            m.fill(0xC0);
            for (int i = 0; i < 2; i++) {
                ASSERT_TRUE(m.step().ok);
                ASSERT_EQ(m.field(kState), 0);
            }
            m.write(secondary(0xD7), {0});
        }
        m.write(kHoldCounter, {c.hold});
        m.write(kScreenTransition, {1});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), c.state);
        if (c.state == 9) {
            EXPECT_EQ(m.field(kCounter), 45);
        }
        EXPECT_EQ(m.read(kHoldCounter), c.hold_after);
        EXPECT_EQ(m.read(kFreeze), 0);
        EXPECT_EQ(m.field(kHealth), 18);
        EXPECT_EQ(m.read(kGfxRequest), 0x76);
        EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
        ASSERT_TRUE(m.step().ok);  // the next frame: flickering in, or still held
        EXPECT_EQ(m.field(kState), c.state_next);
        EXPECT_EQ(m.read(kFreeze), c.freeze_next);
    }
}

// The introduction: held while object_hold_counter counts, then the
// character frozen, 45 frames of flicker, shown 31 frames with the text at
// the last but one and the music at the end.
TEST(VanishingBosses, Introduction) {
    Vanish m(0x76, 1);
    m.running(8, 0);
    m.set(kDrawFlags, 0);
    m.write(kHoldCounter, {1});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 8);
    m.write(kHoldCounter, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCounter), 45);
    EXPECT_EQ(m.read(kFreeze), 1);
    int shown = 0;
    for (int i = 0; i < 44; i++) {
        ASSERT_TRUE(m.step().ok);
        shown += m.field(kDrawFlags) >> 7;
    }
    EXPECT_EQ(shown, 22);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter), 31);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    for (int i = 0; i < 29; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.read(kFreeze), 1);
    EXPECT_EQ(m.ticks(), 29);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.read(kFreeze), 0);
    EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x0A05});
    EXPECT_EQ(m.ticks(), 29);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kCounter), 45);
    EXPECT_EQ(m.read(kMusicPlaying), 0x2D);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x2D});
}

// Near the character: a corner 0x20 away drawn by random AND 6, drawn again
// while it would leave the room (y 0xB0 and on, x 0xF0 and on, or an x that
// wrapped); the first angle of the arc and its turn follow the character's
// half of the room.
TEST(VanishingBosses, ShowsNearTheCharacter) {
    constexpr int8_t dy[4] = {-0x20, 0x20, 0x20, -0x20}, dx[4] = {0x20, 0x20, -0x20, -0x20};
    constexpr uint8_t first[8] = {0x18, 0x10, 0x00, 0x18, 0x08, 0x00, 0x10, 0x08};
    struct Case { uint8_t py, px; int k, redraw_k; };
    for (const Case& c : {Case{0x40, 0x80, 0, -1}, Case{0x40, 0x80, 2, -1}, Case{0x40, 0x80, 4, -1},
                          Case{0x40, 0x80, 6, -1}, Case{0x80, 0x80, 0, -1}, Case{0x80, 0x80, 2, -1},
                          Case{0x80, 0x80, 4, -1}, Case{0x80, 0x80, 6, -1}, Case{0x98, 0x80, 2, 6}, Case{0x80, 0xE8, 0, 4},
                          Case{0x80, 0xD0, 2, 6}, Case{0x80, 0x10, 4, 0},
                          // the half's edge, the last rows and columns kept, and an x
                          // that wrapped below 0xF0
                          Case{0x57, 0x80, 0, -1}, Case{0x58, 0x80, 0, -1}, Case{0x90, 0x80, 2, 6},
                          Case{0x8F, 0x80, 2, -1}, Case{0x80, 0xCF, 0, -1}, Case{0x80, 0x08, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.py) << "," << int(c.px) << " k " << c.k);
        Vanish m(0x76, 0);
        m.running(12, 1);
        m.player(c.py, c.px);
        const uint16_t s = Rng::find([&](Rng& r) {
            if ((r.next() & 6) != c.k) return false;
            return c.redraw_k < 0 || (r.next() & 6) == c.redraw_k;
        });
        ASSERT_NE(s, 0);
        m.rng(s);
        ASSERT_TRUE(m.step().ok);
        const int k = c.redraw_k < 0 ? c.k : c.redraw_k;
        EXPECT_EQ(m.field(kState), 13);
        EXPECT_EQ(m.field(kCounter), 24);
        EXPECT_EQ(m.field(kY), uint8_t(c.py + dy[k / 2]));
        EXPECT_EQ(m.field(kX), uint8_t(c.px + dx[k / 2]));
        const bool upper = c.py < 0x58;
        EXPECT_EQ(m.field(kL31), upper ? 0xFE : 0x02);
        EXPECT_EQ(m.field(kAngle), first[k + (upper ? 0 : 1)]);
    }
}

// A pass: 48 frames of arc, a turn and a dropped object every 8, then out of
// the collision pass and flickering out.
TEST(VanishingBosses, ArcPass) {
    Vanish m(0x76, 0);
    m.running(12, 1);
    m.rng(Rng::find([](Rng& r) { return (r.next() & 6) == 4; }));
    ASSERT_TRUE(m.step().ok);
    for (int i = 0; i < 24; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 14);
    EXPECT_EQ(m.field(kCollisionFlags), 0xF6);
    EXPECT_EQ(m.field(kCounter), 48);
    EXPECT_EQ(m.field(kAngle), 0x00);
    for (int i = 0; i < 47; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.secondaries(0x3C).size(), 5u);
    EXPECT_EQ(m.field(kAngle), 0x0A);  // five turns of +2
    EXPECT_NE(m.field(kX), 0x60);      // it started 0x20 left of the character
    EXPECT_EQ(m.field(kState), 14);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kCounter), 24);
    EXPECT_EQ(m.field(kCollisionFlags), 0x76);
    EXPECT_EQ(m.secondaries(0x3C).size(), 5u);
}

// The arc's turn, on the frames whose counter is a multiple of 8 only: the
// angle kept in 0-31, the facing set again after the turn and not between.
TEST(VanishingBosses, ArcTurn) {
    struct Case { uint8_t counter, angle, turn, direction; uint8_t angle_after, direction_after; bool animated; };
    for (const Case& c : {Case{9, 0x00, 0xFE, 0, 0x1E, 0, false}, Case{9, 0x1E, 0x02, 0, 0x00, 0, false},
                          Case{9, 0x04, 0x02, 0, 0x06, 1, true}, Case{6, 0x08, 0x02, 0, 0x08, 0, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.counter) << " " << int(c.angle));
        Vanish m(0x76, 0);
        m.running(14, c.counter);
        m.at(0x80, 0x40);
        m.set(kAngle, c.angle);
        m.set(kL31, c.turn);
        m.set(kDirection, c.direction);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAngle), c.angle_after);
        EXPECT_EQ(m.field(kDirection), c.direction_after);
        EXPECT_EQ(m.animations(), c.animated ? std::vector<uint8_t>{c.direction_after} : std::vector<uint8_t>{});
        EXPECT_EQ(m.secondaries(0x3C).size(), (c.counter - 1) % 8 ? 0u : 1u);
    }
}

// A pair looks for a marker cell on the appearances whose count (modulo 16)
// is in the bit set; it claims the first of the cells after a random one
// that still has tile 0x09 in the map, and shows itself at the cell's own
// offset pair from its centre, heading for it.
TEST(VanishingBosses, ClaimsAMarkerCell) {
    struct Case { uint8_t count; uint8_t free_cell; bool claims; int start = -1; uint8_t also_free = 0; };
    for (const Case& c : {Case{0, 0x3A, true}, Case{1, 0x3A, false}, Case{4, 0x74, true}, Case{5, 0x3A, true},
                          Case{6, 0x3A, false}, Case{12, 0x7A, true}, Case{14, 0x34, true}, Case{15, 0x3A, false},
                          Case{0, 0x00, false}, Case{0, 0x74, true, 0, 0x3A}, Case{0, 0x3A, true, 3, 0x74},
                          Case{0, 0x34, true, 2, 0x3A}, Case{0, 0x74, true, 1, 0x7A}}) {
        SCOPED_TRACE(testing::Message() << int(c.count) << " cell " << int(c.free_cell) << " start " << c.start);
        Vanish m(0x76, 1);
        m.running(12, 1);
        m.set(kL32, c.count);
        // The random step leaves the old state in BC: its low bits differ
        // from the start drawn, and its high byte is 1, fewer than the tries.
        if (c.start >= 0)
            m.rng(Rng::find([&](Rng& r) { return r.s >> 8 == 1 && (r.s & 3) != c.start && (r.next() & 3) == c.start; }, 0x100));
        for (uint8_t cell : kMarkers)
            m.write(uint16_t(kTileMap + cell), {uint8_t(cell == c.free_cell || cell == c.also_free ? 0x09 : 0x08)});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kL32), (c.count + 1) & 15);
        EXPECT_EQ(m.field(kState), c.claims ? 15 : 13);
        if (!c.claims) {
            // a corner 0x20 away from the character at 0x80, 0x80, with the
            // arc of the lower half
            const uint8_t y = m.field(kY), x = m.field(kX);
            EXPECT_TRUE(y == 0x60 || y == 0xA0) << int(y);
            EXPECT_TRUE(x == 0x60 || x == 0xA0) << int(x);
            const int k = y == 0x60 ? (x == 0xA0 ? 0 : 6) : (x == 0xA0 ? 2 : 4);
            constexpr uint8_t first[8] = {0x18, 0x10, 0x00, 0x18, 0x08, 0x00, 0x10, 0x08};
            EXPECT_EQ(m.field(kAngle), first[k + 1]);
            EXPECT_EQ(m.field(kL31), 0x02);
            continue;
        }
        const uint8_t cy = uint8_t((c.free_cell & 0xF0) + 8), cx = uint8_t((c.free_cell & 0x0F) * 16 + 8);
        const int8_t off[4][2] = {{-0x20, 0x20}, {0x20, 0x20}, {0x20, -0x20}, {-0x20, -0x20}};
        const int k = (c.free_cell & 6) / 2;
        EXPECT_EQ(m.read(uint16_t(kTileMap + c.free_cell)), 0x08);
        EXPECT_EQ(m.field(kL33), c.free_cell);
        EXPECT_EQ(m.field(kL34), cy);
        EXPECT_EQ(m.field(kL35), cx);
        const uint8_t y = uint8_t(cy + off[k][0]), x = uint8_t(cx + off[k][1]);
        EXPECT_EQ(m.field(kY), y);
        EXPECT_EQ(m.field(kX), x);
        EXPECT_EQ(m.field(kAngle), angle_between(y, x, cy, cx));
        EXPECT_EQ(m.read(kCells), 4);  // the count falls only with the conversion
        // It flickers in there, then flies with collisions on.
        for (int i = 0; i < 24; i++) ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 16);
        EXPECT_EQ(m.field(kCollisionFlags), 0xF6);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
    }
}

// The claim pattern whole: the appearances (modulo 16) that look for a
// cell are the bits of 0x6A, 0xB5.
TEST(VanishingBosses, ClaimPattern) {
    constexpr uint8_t pattern[2] = {0x6A, 0xB5};
    for (int count = 0; count < 16; count++) {
        const int step = (count + 1) & 15;
        SCOPED_TRACE(step);
        Vanish m(0x76, 1);
        m.running(12, 1);
        m.set(kL32, uint8_t(count));
        for (uint8_t cell : kMarkers) m.write(uint16_t(kTileMap + cell), {0x09});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), (pattern[step / 8] >> (step & 7) & 1) ? 15 : 13);
    }
}

// The flight ends within 12 pixels across and 7 down of the centre; the
// conversion leaves a keeper on the cell, counts the cell off (never below
// 0) and ends when the animation says so.
TEST(VanishingBosses, FlightAndConversion) {
    // On arrival the facing is 4 below angle 16, else 5. A flight frame
    // moves, ticks the animation and ends nothing, whatever anim_param says.
    struct Near { int8_t dy, dx; bool arrives; uint8_t angle = 0x14, direction = 5; };
    for (const Near& n : {Near{7, 12, true}, Near{-7, -12, true}, Near{8, 0, false}, Near{-8, 0, false},
                          Near{0, 13, false}, Near{0, -13, false}, Near{0, 0, true, 0x0F, 4},
                          Near{0, 0, true, 0x10, 5}, Near{0, 0, true, 0x00, 4}}) {
        SCOPED_TRACE(testing::Message() << int(n.dy) << "," << int(n.dx) << " angle " << int(n.angle));
        Vanish m(0x76, 1);
        m.running(16, 0);
        m.write(hittable(kPage) + kL33, {0x7A, 0x78, 0xA8});
        const uint8_t y = uint8_t(0x78 + n.dy), x = uint8_t(0xA8 + n.dx);
        m.at(y, x);
        m.set(kAngle, n.angle);
        m.set(kAnimParam, 0xFF);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), n.arrives ? 17 : 16);
        if (n.arrives) {
            EXPECT_EQ(m.field(kDirection), n.direction);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{n.direction});
        } else {
            EXPECT_TRUE(m.animations().empty());
            EXPECT_EQ(m.ticks(), 1);
            EXPECT_TRUE(m.field(kY) != y || m.field(kX) != x);
        }
    }
    {
        Vanish m(0x76, 1);
        m.running(17, 0);
        m.write(hittable(kPage) + kL33, {0x74, 0x78, 0x48});
        m.set(kAnimParam, 1);
        m.set(kAnimCounter, 2);
        m.fill(0xC0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAnimParam), 1);  // tried again next frame
        EXPECT_EQ(m.read(kCells), 4);
        EXPECT_EQ(m.field(kState), 17);
    }
    for (uint8_t param : {uint8_t(0), uint8_t(2)}) {
        // Only anim_param 1 converts; the animation ticks every frame.
        SCOPED_TRACE(int(param));
        Vanish m(0x76, 1);
        m.running(17, 0);
        m.write(hittable(kPage) + kL33, {0x74, 0x78, 0x48});
        m.write(uint16_t(kTileMap + 0x74), {0x09});
        m.set(kAnimParam, param);
        m.set(kAnimCounter, 2);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAnimCounter), 1);
        EXPECT_EQ(m.field(kAnimParam), param);
        EXPECT_TRUE(m.secondaries(0x06).empty());
        EXPECT_EQ(m.read(kCells), 4);
        EXPECT_EQ(m.read(uint16_t(kTileMap + 0x74)), 0x09);
        EXPECT_EQ(m.field(kState), 17);
    }
    for (uint8_t cells : {uint8_t(4), uint8_t(0)}) {
        Vanish m(0x76, 1);
        m.running(17, 0);
        m.write(kCells, {cells});
        m.write(hittable(kPage) + kL33, {0x74, 0x78, 0x48});
        m.set(kAnimParam, 1);
        m.set(kAnimCounter, 2);  // the tick does not reach a new entry
        ASSERT_TRUE(m.step().ok);
        ASSERT_EQ(m.secondaries(0x06), std::vector<uint8_t>{0xD0});
        EXPECT_EQ(m.sec(kY, 0xD0), 0x78);
        EXPECT_EQ(m.sec(kX, 0xD0), 0x48);
        EXPECT_EQ(m.read(kCells), cells ? cells - 1 : 0);
        EXPECT_EQ(m.field(kAnimParam), 2);
        EXPECT_EQ(m.read(uint16_t(kTileMap + 0x74)), 0x08);
        m.set(kAnimParam, 0xFF);
        m.set(kAnimCounter, 2);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.field(kCounter), 24);
        EXPECT_EQ(m.secondaries(0x06).size(), 1u);
    }
}

// A hit that took no health skips the whole frame; one that did is noted
// for a longer hide; in a flight or conversion it ends the pass and gives
// the cell back unless its tile already changed.
TEST(VanishingBosses, HitCheck) {
    struct Case { uint8_t state, anim_param, health; bool skipped; uint8_t state_after, cell_after; };
    for (uint8_t id : {uint8_t(0x76), uint8_t(0x7E)})
    for (const Case& c : {Case{14, 0, 12, true, 14, 0x08}, Case{14, 0, 10, false, 14, 0x08},
                          Case{16, 0, 10, false, 11, 0x09}, Case{17, 1, 10, false, 11, 0x09},
                          Case{17, 2, 10, false, 11, 0x08}, Case{16, 0, 0, true, 11, 0x09},
                          Case{15, 0, 10, false, 11, 0x09}, Case{16, 0, 1, false, 11, 0x09},
                          Case{16, 0, 4, false, 11, 0x09}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(id) << " " << int(c.state) << " " << int(c.anim_param)
                                        << " " << int(c.health));
        Vanish m(id, 1);
        m.running(c.state, 30);
        m.set(kAnimParam, c.anim_param);
        m.set(kHealth, c.health);
        m.set(kCollisionFlags, 0xF6);
        m.set(kL38, 0x08);
        m.write(hittable(kPage) + kL33, {0x3A, 0x38, 0xA8});
        m.at(0x60, 0x60);
        m.write(uint16_t(kTileMap + 0x3A), {0x08});
        ASSERT_TRUE(m.step(kHit).ok);
        EXPECT_EQ(m.field(kState), c.state_after);
        EXPECT_EQ(m.read(uint16_t(kTileMap + 0x3A)), c.cell_after);
        EXPECT_EQ(m.field(kL36), c.health);
        EXPECT_EQ(m.field(kL38), c.skipped ? 0x08 : 0x07);  // the hover runs only with the frame
        EXPECT_EQ(m.field(kL37) & 2, c.health != 12 ? 2 : 0);
        EXPECT_EQ(m.field(kAnimParam), c.anim_param);
        if (c.state_after == 11) {
            EXPECT_EQ(m.field(kCollisionFlags), 0x76);
            EXPECT_EQ(m.field(kCounter), c.skipped ? 24 : 23);
        }
    }
    // After a damaging hit the next hide lasts 60 frames, once.
    Vanish m(0x76, 0);
    m.running(11, 1);
    m.set(kL37, 2);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCounter), 60);
    EXPECT_EQ(m.field(kL37), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0x02);
    m.running(11, 1);
    m.set(kL37, 0x05);  // its other bits kept
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter), 16);
    EXPECT_EQ(m.field(kL37), 0x05);
}

// No marker cell left: 24 frames later sound 0x8D and the room change, not
// while the character is defeated or a warp is pending; a cell given back
// in time stops the countdown. A single one never counts.
TEST(VanishingBosses, RoomChangeWhenNoCellIsLeft) {
    struct Case { uint8_t sub_id, defeated, refill_at; bool warps; uint8_t pending = 0; uint8_t id = 0x76; };
    for (const Case& c : {Case{1, 0, 0, true}, Case{1, 1, 0, false}, Case{1, 0, 10, false}, Case{0, 0, 0, false},
                          Case{1, 0, 0, false, 1}, Case{1, 1, 0, false, 1}, Case{4, 0, 0, true},
                          Case{1, 0, 0, true, 0, 0x7E}}) {
        SCOPED_TRACE(testing::Message() << int(c.sub_id) << " " << int(c.defeated) << " " << int(c.refill_at) << " "
                                        << int(c.pending) << " " << std::hex << int(c.id));
        Vanish m(c.id, c.sub_id);
        m.running(7, 0);
        m.write(kCells, {0});
        m.write(kPlayerDefeated, {c.defeated});
        m.write(kWarp + 4, {c.pending});
        for (int i = 1; i <= 24; i++) {
            if (i == c.refill_at) m.write(kCells, {1});
            if (i == 24 && c.refill_at) m.write(kCells, {0});
            ASSERT_TRUE(m.step().ok);
            if (i == 23) { EXPECT_EQ(m.read(kWarp + 4), c.pending); }
        }
        EXPECT_EQ(m.bytes(kWarp, 5), c.warps ? (std::vector<uint8_t>{0x85, 0x5B, 0x00, 0x57, 0x03})
                                             : (std::vector<uint8_t>{0, 0, 0, 0, c.pending}));
        EXPECT_EQ(m.sounds(), c.warps ? std::vector<uint8_t>{0x8D} : std::vector<uint8_t>{});
        if (c.defeated) { EXPECT_EQ(m.field(kLocal30), 0); }  // the next try 256 frames on
        if (c.refill_at) { EXPECT_EQ(m.field(kLocal30), 23); }  // counted again from 24
        EXPECT_EQ(m.field(kL37) & 1, c.sub_id ? 1 : 0);
        EXPECT_EQ(m.field(kZ), 0);  // no hover below state 8
    }
}

// 0x7E is type 0x7E while the character is inside the arc in front of it
// (five angles from the facing toward the guard's side; for facing left 20
// to 24), else 0x76; a converting facing (4, 5) takes the arc of right or
// left. The 0xFF of the first frame reads four bytes past the arcs, at
// 0x60FA (here the bytes the game has there).
TEST(VanishingBosses, GuardArc) {
    struct Case { uint8_t direction; uint32_t arc; };  // bit n: angle n inside
    for (const Case& c : {Case{0, 0x0000001F}, Case{1, 0x00001F00}, Case{2, 0x001F0000}, Case{3, 0x01F00000},
                          Case{4, 0x00001F00}, Case{5, 0x01F00000}, Case{0xFF, 0x06EECBBF}}) {
        SCOPED_TRACE(int(c.direction));
        Vanish m(0x7E, 0);
        m.put_rom(0x0E, 0x60FA, {0xBF, 0xCB, 0xEE, 0x06});
        m.at(0x80, 0x80);
        m.set(kDirection, c.direction);
        m.set(kCollisionFlags, 0x80);
        uint32_t seen = 0, inside = 0;
        for (int i = 0; i < 128; i++) {
            // A ring of points around the record.
            const double t = i * 2 * 3.14159265358979 / 128;
            const uint8_t py = uint8_t(0x80 - 0x30 * std::cos(t)), px = uint8_t(0x80 + 0x30 * std::sin(t));
            m.player(py, px);
            m.sp(kStack);
            m.regs(0, 0, 0, kPage, 0, 0, 0);
            ASSERT_TRUE(m.call(0x1E52).ok);
            const uint8_t angle = m.translated()->a;
            ASSERT_TRUE(m.frame(kGuardArc).ok);
            const bool in = m.field(kCollisionFlags) == 0xFE;
            EXPECT_EQ(m.field(kCollisionFlags), in ? 0xFE : 0xF6);
            EXPECT_EQ(m.field(kL37) & 4, in ? 0 : 4);
            seen |= 1u << angle;
            if (in) inside |= 1u << angle;
        }
        EXPECT_EQ(seen, 0xFFFFFFFFu);
        EXPECT_EQ(inside, c.arc);
    }
}

// 0x7E shows itself at once and shakes across its facing, d = (counter AND
// 0x3C) / 4 changing side every 2 frames, then stands exactly at the
// appearance point for its charge.
TEST(VanishingBosses, GuardedShake) {
    for (uint8_t direction : {uint8_t(1), uint8_t(2)}) {
        SCOPED_TRACE(int(direction));
        Vanish m(0x7E, 0);
        m.running(13, 48);
        m.set(kDirection, direction);
        m.write(hittable(kPage) + kL39, {0x50, 0x60});
        m.at(0x50, 0x60);
        for (int counter = 47; counter >= 1; counter--) {
            ASSERT_TRUE(m.step().ok);
            int d = (counter & 0x3C) / 4;
            if (counter & 2) d = -d;
            const bool across_y = direction & 1;
            EXPECT_EQ(m.field(kY), uint8_t(0x50 + (across_y ? d : 0))) << counter;
            EXPECT_EQ(m.field(kX), uint8_t(0x60 + (across_y ? 0 : d))) << counter;
        }
        m.at(0x51, 0x61);  // wherever it was, it ends at the point
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 14);
        EXPECT_EQ(m.field(kCounter), 48);
        EXPECT_EQ(m.field(kY), 0x50);
        EXPECT_EQ(m.field(kX), 0x60);
        EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
    }
}

// Defeats. A pair's first to fall opens its text once the box is free and
// leaves the usual defeat object; the last runs the shared boss defeat. A
// single one shows its text (0x0A04 for 0x76, 0x0A02 for 0x7E), then leaves
// scripted object 0x05 and goes.
TEST(VanishingBosses, Defeats) {
    for (bool partner_alive : {true, false})
    for (uint8_t id : {uint8_t(0x76), uint8_t(0x7E)}) {
        SCOPED_TRACE(testing::Message() << partner_alive << " " << int(id));
        // sub_ids and a box value that share no bit with the entry's low
        // address byte (0xEB, 0x6F)
        Vanish m(id, id == 0x76 ? 4 : 0x10);
        m.running(14, 10);
        m.set(kCollisionFlags, uint8_t(0x80 | id));
        m.write(hittable(kPage) + kRelated, {0x80, 0xD5});
        m.write(0xD580, {uint8_t(partner_alive), 0x76, 1});
        m.write(kTextOpen, {0x10});
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_TRUE(m.texts().empty());
        m.write(kTextOpen, {0});
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{uint16_t(id == 0x76 ? 0x0A07 : 0x0A06)});
        EXPECT_EQ(m.calls_of("func_27c6").size(), partner_alive ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_0e_450f").size(), partner_alive ? 0u : 1u);
        if (partner_alive) continue;
        // Hidden with the text, then the sequence's flicker shows it.
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        // The defeat sequence cleared the collision flags: no text again.
        m.write(kTextOpen, {1});
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_TRUE(m.texts().empty());
        EXPECT_EQ(m.calls_of("func_0e_450f").size(), 1u);
        EXPECT_EQ(m.field(kDrawFlags), 0x02);
    }
    for (uint8_t id : {uint8_t(0x76), uint8_t(0x7E)}) {
        // Collisions already off: straight to the partner's enabled byte.
        SCOPED_TRACE(int(id));
        Vanish m(id, 1);
        m.running(14, 10);
        m.set(kCollisionFlags, 0);
        m.write(hittable(kPage) + kRelated, {0x80, 0xD5});
        m.write(0xD580, {1, 0x76, 1});
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_TRUE(m.texts().empty());
        EXPECT_EQ(m.calls_of("func_27c6").size(), 1u);
        EXPECT_TRUE(m.calls_of("func_0e_450f").empty());
    }
    for (uint8_t id : {uint8_t(0x76), uint8_t(0x7E)}) {
        SCOPED_TRACE(int(id));
        Vanish m(id, 0);
        m.running(14, 10);
        m.set(kCollisionFlags, uint8_t(0x80 | id));
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{uint16_t(id == 0x76 ? 0x0A04 : 0x0A02)});
        EXPECT_EQ(m.field(kCollisionFlags), 0);
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.field(kEnabled), 0);
        EXPECT_EQ(m.read(kEnemyCount), 0);
        bool effect = false;
        for (int p = 0xD0; p < 0xE0; p++)
            if (m.read(uint16_t(p << 8 | kScripted)) && m.read(uint16_t(p << 8 | kScripted | 1)) == 0x05) effect = true;
        EXPECT_TRUE(effect);
    }
}

// State 5: shaken, then thrown; the text box on the frame counter2 reaches
// 1, and gone without a defeat once it lands. One of a pair keeps its
// room-change count running, one step a frame.
TEST(VanishingBosses, ShakenAndThrown) {
    for (uint8_t sub_id : {0, 1}) {
        SCOPED_TRACE(int(sub_id));
        Vanish m(0x76, sub_id);
        m.running(5, 0);
        m.set(kCounter2, 3);
        m.write(kCells, {0});
        ASSERT_TRUE(m.step().ok);
        EXPECT_TRUE(m.texts().empty());
        EXPECT_EQ(m.field(kLocal30), sub_id ? 23 : 0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x0A08});
        EXPECT_EQ(m.field(kEnabled), 1);
        EXPECT_EQ(m.field(kLocal30), sub_id ? 22 : 0);
    }
    // Thrown and on the ground: gone at once, without text.
    Vanish m(0x76, 0);
    m.running(5, 0);
    m.set(kCounter2, 0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_TRUE(m.texts().empty());
}

// 0x7E comes back 0x28 from the character and charges straight at it for
// 47 frames at 1.5 pixels a frame, through the spot where it stood.
TEST(VanishingBosses, GuardedCharge) {
    constexpr uint8_t angles[4] = {0x10, 0x18, 0x00, 0x08};
    constexpr int8_t dy[4] = {-0x28, 0, 0x28, 0}, dx[4] = {0, 0x28, 0, -0x28};
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        Vanish m(0x7E, 0);
        m.running(12, 1);
        m.set(kDirection, 0xFF);
        m.rng(Rng::find([&](Rng& r) { return (r.next() & 6) == 2 * k; }));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 13);
        EXPECT_EQ(m.field(kCounter), 48);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kAngle), angles[k]);
        EXPECT_EQ(m.field(kDirection), angles[k] / 8);
        const uint8_t y = uint8_t(0x80 + dy[k]), x = uint8_t(0x80 + dx[k]);
        EXPECT_EQ(m.bytes(hittable(kPage) + kL39, 2), (std::vector<uint8_t>{y, x}));
        m.running(14, 48);
        m.at(y, x);
        for (int i = 0; i < 47; i++) ASSERT_TRUE(m.step().ok);
        // 70.5 pixels on: 30 past the character's spot.
        const int moved = dy[k] ? y - m.field(kY) : x - m.field(kX), along = dy[k] ? dy[k] : dx[k];
        EXPECT_GE(moved * (along > 0 ? 1 : -1), 70);
        EXPECT_LE(moved * (along > 0 ? 1 : -1), 71);
        EXPECT_EQ(dy[k] ? m.field(kX) : m.field(kY), 0x80);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 11);
    }
}

// The hover from state 8 on: z runs -1, -2, -3, -2 by (local_38 AND 0x18)
// after its decrement; frozen, nothing at all runs.
TEST(VanishingBosses, HoverAndFrozen) {
    struct Case { uint8_t phase; uint8_t z; };
    for (uint8_t id : {uint8_t(0x76), uint8_t(0x7E)})
    for (const Case& c : {Case{0x01, 0xFF}, Case{0x09, 0xFE}, Case{0x11, 0xFD}, Case{0x19, 0xFE}, Case{0x00, 0xFE},
                          Case{0x08, 0xFF}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(id) << " " << int(c.phase));
        Vanish m(id, 0);
        m.running(12, 100);
        m.set(kL38, c.phase);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kL38), uint8_t(c.phase - 1));
        EXPECT_EQ(m.field(kZ), c.z);
        m.set(kHealth, 10);  // not even a hit is noted
        ASSERT_TRUE(m.step(kFrozen).ok);
        EXPECT_EQ(m.field(kL38), uint8_t(c.phase - 1));
        EXPECT_EQ(m.field(kCounter), 99);
        EXPECT_EQ(m.field(kL36), 12);
        EXPECT_EQ(m.field(kL37) & 2, 0);
    }
}

// The guarded boss's state table whole: most of its states are entered only
// by a frame no scenario reaches.
TEST(VanishingBosses, GuardedStateTable) {
    static const char* const kStates[18] = {
        "func_0e_5db4", "func_0e_5c97", "func_0e_5c97", "func_0e_5c97", "func_0e_5c97", "func_0e_5c86",
        "func_0e_5c97", "func_0e_5c97", "func_0e_5c98", "func_0e_5ca9", "func_0e_5dee", "func_0e_5cd5",
        "func_0e_5df8", "func_0e_5e06", "func_0e_5e39", "func_0e_5e06", "func_0e_5d2c", "func_0e_5d58"};
    Vanish m(0x7E, 0);
    const uint16_t table = m.address("guarded_hover_states");
    for (int i = 0; i < 18; i++) EXPECT_EQ(m.word(uint16_t(table + 2 * i)), m.address(kStates[i])) << "state " << i;
}

// States 1-4, 6 and 7 have no step of their own: the frame leaves the
// record as it was (the hover runs from state 8 on).
TEST(VanishingBosses, StatesWithoutAStep) {
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        SCOPED_TRACE(int(state));
        Vanish m(0x76, 0);
        m.running(state, 100);
        const std::vector<uint8_t> want = m.bytes(0xD280, 0x40);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(0xD280, 0x40), want);
    }
}

// A single one never looks at the marker cells: its appearance count stays
// 0 and it shows itself near the character.
TEST(VanishingBosses, SingleNeverClaims) {
    Vanish m(0x76, 0);
    m.running(12, 1);
    for (uint8_t cell : kMarkers) m.write(uint16_t(kTileMap + cell), {0x09});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_EQ(m.field(kL32), 0);
    for (uint8_t cell : kMarkers) EXPECT_EQ(m.read(uint16_t(kTileMap + cell)), 0x09);
}

// 0x7E's hidden wait: nothing until its counter runs out.
TEST(VanishingBosses, GuardedHiddenWait) {
    Vanish m(0x7E, 0);
    m.running(12, 3);
    m.set(kDrawFlags, 0x02);
    ASSERT_TRUE(m.step().ok);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kDrawFlags), 0x02);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_EQ(m.field(kCounter), 48);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
}

// 0x7E of a pair: the same introduction without text or music of its own,
// then a claimed cell: 0x28 right of 0x3A's centre, shaking there, then the
// flight with collisions on.
TEST(VanishingBosses, GuardedPairIntroductionAndClaim) {
    Vanish m(0x7E, 1);
    m.running(8, 0);
    m.set(kDrawFlags, 0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.read(kFreeze), 1);
    for (int i = 0; i < 45; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    for (int i = 0; i < 30; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.ticks(), 30);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kCounter), 45);
    EXPECT_TRUE(m.texts().empty());
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_EQ(m.read(kFreeze), 1);  // the 0x76 ends the freeze

    m.running(12, 1);
    for (uint8_t cell : kMarkers) m.write(uint16_t(kTileMap + cell), {uint8_t(cell == 0x3A ? 0x09 : 0x08)});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 15);
    EXPECT_EQ(m.field(kCounter), 48);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.field(kY), 0x38);
    EXPECT_EQ(m.field(kX), 0xD0);
    EXPECT_EQ(m.bytes(hittable(kPage) + kL39, 2), (std::vector<uint8_t>{0x38, 0xD0}));
    EXPECT_EQ(m.field(kAngle), angle_between(0x38, 0xD0, 0x38, 0xA8));
    for (int i = 0; i < 48; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 16);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
    const uint8_t x = m.field(kX);
    const int ticks = m.ticks();
    ASSERT_TRUE(m.step().ok);
    EXPECT_LT(m.field(kX), x);  // on toward the centre, animated
    EXPECT_EQ(m.ticks(), ticks + 1);
}

}  // namespace
