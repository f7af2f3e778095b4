// Id 0x0F: the placer's wait and the bar it builds per variant, the
// controller's hand-out and wall test, the segments' sweep and turns.
#include "hittables_0c_rest.h"

namespace {

using namespace h0c;

constexpr uint16_t kEntry = 0x681C;

// Segments by variant: (y offset, piece kind).
const std::vector<std::pair<int8_t, uint8_t>> kSegments[8] = {
    {{-8, 0}, {8, 1}},           {{-8, 2}, {16, 1}},          {{-8, 3}, {24, 1}},
    {{-32, 0}, {0, 4}, {32, 1}}, {{-32, 2}, {8, 4}, {40, 1}}, {{-32, 3}, {16, 4}, {48, 1}},
    {{-56, 0}, {-24, 4}, {24, 4}, {56, 1}}, {{-56, 2}, {-16, 4}, {32, 4}, {64, 1}}};
constexpr uint8_t kRadii[5] = {6, 6, 14, 22, 25};

struct Bar : Machine {
    explicit Bar(uint8_t variant, uint8_t param = 0x40) : Machine(0x0F, variant) {
        field(kParam, param);
        field(kY, 0x70);
        field(kX, 0x50);
        std::vector<Anim> anims;
        for (uint8_t i = 0; i < 5; i++) anims.push_back({{8, uint8_t(2 * i), 0}, {8, uint8_t(2 * i + 1), 0}});
        animations(anims);
        write(kEnemyCount, {2});
    }
    // Every other hittable page taken but `free` of them.
    void leave_free(int free) {
        for (int page = 0xDF; page >= 0xD0; page--) {
            if (page == kPage) continue;
            if (free > 0) free--;
            else write(uint16_t(page << 8 | 0x80), {1, 0x05});
        }
    }
};

TEST(SweepingBar, PlacerWaitsForRecords) {
    const uint8_t needed[8] = {3, 3, 3, 4, 4, 4, 5, 5};
    for (uint8_t v = 0; v < 8; v++) {
        SCOPED_TRACE(int(v));
        Bar m(v);
        m.leave_free(needed[v] - 1);
        m.frames(kEntry, 2);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal3e), 8);
        EXPECT_EQ(m.read(kEnemyCount), 2);
        EXPECT_EQ(m.field(kEnabled), 1);
        // One more record freed: the waiting placer builds in its next frame.
        for (int page = 0xDF; page >= 0xD0; page--)
            if (page != kPage && m.read(uint16_t(page << 8 | 0x80))) {
                m.write(uint16_t(page << 8 | 0x80), {0, 0});
                break;
            }
        m.frames(kEntry, 1);
        EXPECT_EQ(m.field(kEnabled), 0) << "built from the waiting state";
        // With just enough it builds at once.
        Bar n(v);
        n.leave_free(needed[v]);
        n.frames(kEntry, 1);
        EXPECT_EQ(n.field(kEnabled), 0) << "the placer is gone";
    }
}

TEST(SweepingBar, PlacerBuildsEachVariant) {
    for (uint8_t v = 0; v < 8; v++) {
        SCOPED_TRACE(int(v));
        Bar m(v, 0x95);
        for (uint8_t f = 0x35; f <= 0x3D; f++) m.field(Field(f), uint8_t(0x50 + f));  // beside the page list
        m.frames(kEntry, 1);                        // waits for nothing: builds at once
        EXPECT_EQ(m.field(kEnabled), 0);            // the placer is gone
        const uint8_t ctrl = 0xD0;
        EXPECT_EQ(m.get(ctrl, kId), 0x0F);
        EXPECT_EQ(m.get(ctrl, kSubId), 8);
        EXPECT_EQ(m.get(ctrl, kParam), v);
        EXPECT_EQ(m.get(ctrl, kLocal30), 0x95);
        EXPECT_EQ(m.get(ctrl, kY), 0x70);
        EXPECT_EQ(m.get(ctrl, kX), 0x50);
        const auto& segs = kSegments[v];
        EXPECT_EQ(m.read(kEnemyCount), 2 + segs.size());
        const uint8_t pages[4] = {0xD1, 0xD2, 0xD3, 0xD4};   // D2 freed only after: skipped
        int k = 0;
        for (uint8_t page = 0xD1; k < int(segs.size()); page++) {
            if (page == kPage) continue;
            SCOPED_TRACE(k);
            EXPECT_EQ(m.get(page, kId), 0x0F);
            EXPECT_EQ(m.get(page, kSubId), 9);
            EXPECT_EQ(m.get(page, kY), uint8_t(0x70 + segs[k].first));
            EXPECT_EQ(m.get(page, kX), 0x50);
            EXPECT_EQ(m.get(page, kLocal31), segs[k].second);
            EXPECT_EQ(m.get(page, kRelated), 0x80);
            EXPECT_EQ(m.get(page, kRelatedPage), ctrl);
            EXPECT_EQ(m.get(page, kDrawFlags), 0x82);
            EXPECT_EQ(m.animation(page), segs[k].second) << "its picture from the start";
            EXPECT_EQ(m.get(ctrl, Field(kLocal31 + k)), page);
            k++;
        }
        (void)pages;
        for (int i = int(segs.size()); i < 4; i++) EXPECT_EQ(m.get(ctrl, Field(kLocal31 + i)), 0);
        for (uint8_t f = 0x35; f <= 0x3D; f++) EXPECT_EQ(m.get(ctrl, Field(f)), 0) << "four pages copied, no more";
        // First frames, then the controller's hand-out and its height.
        for (int i = 0; i <= int(segs.size()); i++) {
            const uint8_t page = m.get(ctrl, Field(kLocal30 + i)) ? m.get(ctrl, Field(kLocal30 + i)) : ctrl;
            const gbx::Result r = m.frame_at(i ? page : ctrl, kEntry);
            ASSERT_TRUE(r.ok) << r.failure;
            if (i) { EXPECT_EQ(m.animation(page), segs[i - 1].second); }
            if (i) { EXPECT_EQ(m.get(page, kRadiusY), kRadii[segs[i - 1].second]); }
        }
        const gbx::Result r = m.frame_at(ctrl, kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.get(ctrl, kY), uint8_t(0x70 - 8 * (v + 1)));
    }
}

// A built bar of variant 1 run frame by frame, controller first.
struct Built : Bar {
    explicit Built(uint8_t param) : Bar(1, param) {
        frames(kEntry, 1);
        for (uint8_t page : {0xD0, 0xD1, 0xD3}) run(page);   // first frames
    }
    void run(uint8_t page, uint8_t status = 0) {
        const gbx::Result r = frame_at(page, kEntry, status);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    void frame(uint8_t frozen = 0) {
        for (uint8_t page : {0xD0, 0xD1, 0xD3}) run(page, page == frozen ? 2 : 0);
    }
};

TEST(SweepingBar, SweepsAndTurnsOnItsTimer) {
    Built m(0x10);
    EXPECT_EQ(m.get(0xD0, kState), 8);
    EXPECT_EQ(m.get(0xD0, kSpeed), 0);
    for (uint8_t page : {0xD1, 0xD3}) {
        EXPECT_EQ(m.get(page, kState), 8);
        EXPECT_EQ(m.get(page, kSpeed), 0x1E);
        EXPECT_EQ(m.get(page, kRadiusY), kRadii[m.get(page, kLocal31)]);
    }
    m.frame();                                   // hand-out, then the segments' start
    EXPECT_EQ(m.get(0xD0, kState), 9);
    EXPECT_EQ(m.get(0xD0, kY), 0x70 - 16);
    EXPECT_EQ(m.get(0xD0, kRelated2), 0x80);
    EXPECT_EQ(m.get(0xD0, kRelated2Page), 0xD1);
    for (uint8_t page : {0xD1, 0xD3}) {
        EXPECT_EQ(m.get(page, kLocal30), 0x10);
        EXPECT_EQ(m.get(page, kState), 9);
        EXPECT_EQ(m.get(page, kAngle), 8);
        EXPECT_EQ(m.get(page, kCounter), 0x10);
        EXPECT_EQ(m.get(page, kX), 0x50);
    }
    const uint8_t tick = m.get(0xD1, kAnimCounter);
    ASSERT_GT(tick, 1);
    m.frame();
    EXPECT_EQ(m.get(0xD1, kAnimCounter), tick - 1) << "the sweep runs the animation";
    for (int i = 1; i < 16; i++) m.frame();
    EXPECT_EQ(m.get(0xD1, kAngle), 0x18);      // turned on the 16th frame, moving left
    EXPECT_EQ(m.get(0xD1, kCounter), 0x10);
    EXPECT_EQ(m.word(0xD18C), 0x5000 + 15 * 0xC0 - 0xC0);   // 15 frames right, one left at 0.75 px
    EXPECT_EQ(m.get(0xD0, kX), 0x5B);           // a frame behind the first segment
    // A frozen segment falls out of step.
    m.frame(0xD3);
    EXPECT_NE(m.get(0xD3, kCounter), m.get(0xD1, kCounter));
}

// The controller tests param + 2 cells down from its y at its leading
// edge; a byte 1-15 there turns every segment in the same frame.
TEST(SweepingBar, WallsTurnTheWholeBar) {
    const struct {
        uint8_t cell_y, cell_x, byte;
        bool turns;
    } cases[] = {{0x60, 0x60, 0x0F, true},  {0x80, 0x60, 0x01, true},  {0x60, 0x60, 0x10, false},
                 {0x90, 0x60, 0x0F, false}, {0x60, 0x40, 0x0F, false}, {0x50, 0x60, 0x0F, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cell_y) << " " << int(c.byte));
        Built m(0x80);
        m.frame();
        m.write(uint16_t(kCollisionMap + ((c.cell_y & 0xF0) | c.cell_x >> 4)), {c.byte});
        for (int i = 0; i < 11; i++) m.frame();  // x 0x58: the edge x + 8 reaches 0x60
        ASSERT_EQ(m.get(0xD0, kX), 0x57);
        m.frame();
        EXPECT_EQ(m.get(0xD1, kAngle), c.turns ? 0x18 : 0x08);
        EXPECT_EQ(m.get(0xD3, kAngle), c.turns ? 0x18 : 0x08);
        EXPECT_EQ(m.get(0xD1, kCounter), c.turns ? 0x80 : 0x80 - 12);
    }
}

// Moving left, the edge is x - 9.
TEST(SweepingBar, WallsOnTheLeft) {
    for (uint8_t cell_x : {0x40, 0x50}) {
        SCOPED_TRACE(int(cell_x));
        Built m(0x80);
        m.frame();
        for (uint8_t page : {0xD1, 0xD3}) m.set(page, kAngle, 0x18);
        m.write(uint16_t(kCollisionMap + (0x60 | cell_x >> 4)), {0x0F});
        m.frame();
        EXPECT_EQ(m.get(0xD1, kAngle), cell_x == 0x40 ? 0x08 : 0x18);
    }
}

// B goes to field C of the listed pages (local_31-34) whose record is still
// of this id: not to a page beside the list, not past a free slot, not to a
// page now used by another id.
TEST(SweepingBar, HandOutReachesListedSegmentsOnly) {
    for (uint8_t field : {uint8_t(kLocal30), uint8_t(kCounter)}) {
        SCOPED_TRACE(int(field));
        Machine m(0x0F, 8);
        m.field(kLocal30, 0xD6);
        m.field(kLocal31, 0xD1);
        m.field(Field(0x32), 0xD3);
        m.field(Field(0x33), 0x00);
        m.field(Field(0x34), 0xD5);
        m.field(Field(0x35), 0xD6);
        for (uint8_t page : {0xD1, 0xD5, 0xD6}) m.write(uint16_t(page << 8 | 0x80), {1, 0x0F, 9});
        m.write(0xD380, {1, 0x05, 0});
        const std::vector<uint8_t> other = m.bytes(0xD380, 0x40), foreign = m.bytes(0xD680, 0x40);
        m.sp(kStack);
        m.regs(0, 0x77, uint8_t(0x80 | field), kPage, 0xB0, 0x12, 0x34);
        m.flags(false, false, false, false);
        const gbx::Result r = m.call(m.address("bar_each_segment"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.get(0xD1, Field(field)), 0x77);
        EXPECT_EQ(m.get(0xD5, Field(field)), 0x77);
        EXPECT_EQ(m.bytes(0xD380, 0x40), other);
        EXPECT_EQ(m.bytes(0xD680, 0x40), foreign);
    }
}

// The leading edge: x + 8, or x - 9 moving left (bit 4 of the first
// segment's angle), the cells param + 2 down from y, a byte 1-15 a wall (NZ).
TEST(SweepingBar, LeadingEdgeCells) {
    struct Case {
        uint8_t angle, x, y, param, cell;
        bool wall;
    };
    const Case cases[] = {
        {0x18, 0x58, 0x20, 0, 0x24, true},   // x - 9 = 0x4F: the cell left of 0x50
        {0x18, 0x59, 0x20, 0, 0x24, false},  // x - 9 = 0x50
        {0x18, 0x59, 0x20, 0, 0x25, true},
        {0x08, 0x48, 0x20, 0, 0x25, true},   // x + 8 = 0x50
        {0x08, 0x47, 0x20, 0, 0x25, false},
        {0x18, 0xF9, 0x20, 0, 0x2E, false},  // x + 8 wraps: x - 9 = 0xF0
        {0x18, 0xF9, 0x20, 0, 0x2F, true},
        {0x18, 0x08, 0x20, 0, 0x4F, false},  // x - 9 wraps to 0xFF: still two cells
        {0x18, 0x08, 0x20, 0, 0x3F, true},
        {0x08, 0x48, 0x2F, 1, 0x35, true},   // the second of three cells, 16 down
        {0x08, 0x48, 0x2F, 1, 0x55, false},
        {0x08, 0x48, 0x2F, 1, 0x45, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.angle) << " x " << int(k.x) << " y " << int(k.y) << " cell "
                                        << int(k.cell));
        Machine m(0x0F, 8);
        m.field(kX, k.x);
        m.field(kY, k.y);
        m.field(kParam, k.param);
        m.field(kRelated2, 0x80);
        m.field(kRelated2Page, 0xD5);
        m.set(0xD5, kAngle, k.angle);
        m.write(uint16_t(kCollisionMap + k.cell), {0x0F});
        m.sp(kStack);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        m.flags(false, false, false, true);
        const gbx::Result r = m.call(0x69D2);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(!m.translated()->f_z, k.wall);
    }
}

} // namespace
