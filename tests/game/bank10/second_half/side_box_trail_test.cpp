// The side box: its place and shape by the maker's facing (4 and 5 too),
// its part in the collision pass from the maker's bit and front test, its
// end with the maker's id. The trail: two growth steps and its 100 runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD6;
constexpr uint16_t kRecord = 0xD3C0, kMaker = 0xD680, kBox = 0x6C09, kTrail = 0x6C6B;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t id) : SecondaryMachine(gbx_test_image(), kPage) {
        // Animations 0-2, told apart by their pictures.
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x20, 0x7C, 0x30, 0x7C});
        put_rom(0x15, 0x7C10, {5, 0, 0, 0xFF, 0xFC});
        put_rom(0x15, 0x7C20, {5, 2, 0, 0xFF, 0xFC});
        put_rom(0x15, 0x7C30, {5, 4, 0, 0xFF, 0xFC});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50, 0x20, 0x50});
        field(kEnabled, 1);
        field(kId, id);
        field(kY, 0x50);
        field(kX, 0x50);
        field(kCollisionFlags, id == 0x3B ? 0x3B : 0xBC);
        field(kRadiusY, id == 0x3B ? 0 : 2);
        field(kRadiusX, id == 0x3B ? 0 : 2);
        field(kRelated, 0x80);
        field(kRelatedPage, kMakerPage);
        maker(kId, 0x7E);
        maker(kY, 0x40);
        maker(kX, 0x60);
        maker(kCollisionFlags, 0xFE);
        set_up_graphics();
    }
    void maker(Field f, uint8_t v) { write(uint16_t(kMaker + f), {v}); }
    void run(uint16_t entry, uint8_t status = 0) { run_at(entry, status); }
};

// Placed from its first run on, by the maker's facing of that run; the up
// and down boxes sit 6 pixels off the centre line. The maker's 0xFF before
// its first facing reads the routine's own bytes at 6C37 (add a, a; add a,
// a; add a, $5B), the index's carry left out of the sums.
TEST(SideBox, PlaceAndShape) {
    struct Case {
        uint8_t direction;
        int dy, dx;
        uint8_t ry, rx;
    } cases[] = {{0, -8, 6, 6, 2},  {1, 2, 12, 2, 6}, {2, 9, -6, 6, 2},
                 {3, 2, -12, 2, 6}, {4, 2, 12, 2, 6}, {5, 2, -12, 2, 6},
                 {0xFF, 0x87, 0x87, 0xC6, 0x5B}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.direction));
        Machine m(0x3B);
        m.maker(kDirection, k.direction);
        m.run(kBox);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), uint8_t(0x40 + k.dy));
        EXPECT_EQ(m.field(kX), uint8_t(0x60 + k.dx));
        EXPECT_EQ(m.field(kRadiusY), k.ry);
        EXPECT_EQ(m.field(kRadiusX), k.rx);
        EXPECT_EQ(m.field(kDrawFlags), 0);
        // It follows the maker, hits or not.
        m.maker(kY, 0xFC);
        m.run(kBox, 1);
        EXPECT_EQ(m.field(kY), uint8_t(0xFC + k.dy));
        EXPECT_EQ(m.field(kState), 1);
    }
}

// Bit 7 of its collision flags is the maker's, cleared while the maker's
// front test says the player is outside its arc; the type stays.
TEST(SideBox, InTheCollisionPass) {
    struct Case {
        uint8_t maker_flags, local_37, own, want;
    } cases[] = {{0xFE, 0x00, 0x3B, 0xBB}, {0x7E, 0x00, 0xBB, 0x3B}, {0xFE, 0x04, 0xBB, 0x3B},
                 {0xFE, 0xFB, 0x3B, 0xBB}, {0x80, 0x04, 0x3B, 0x3B},
                 {0x81, 0x00, 0x3A, 0xBA}, {0x01, 0x00, 0x3A, 0x3A}};  // only the maker's bit 7
    for (const Case& k : cases) {
        Machine m(0x3B);
        m.maker(kCollisionFlags, k.maker_flags);
        m.maker(kLocal37, k.local_37);
        m.field(kCollisionFlags, k.own);
        m.run(kBox, 2);
        EXPECT_EQ(m.field(kCollisionFlags), k.want);
    }
}

// Gone once the maker's record holds another id (deleted or reused).
TEST(SideBox, EndsWithItsMaker) {
    for (uint8_t id : {0x00, 0x76, 0x7F}) {
        Machine m(0x3B);
        m.run(kBox);
        m.maker(kId, id);
        m.run(kBox);
        EXPECT_TRUE(m.gone());
    }
}

// Set up with priority 3 and 100 runs; radius 4 and animation 1 on the
// 30th run, 6 and animation 2 on the 60th, animating between; gone on the
// 100th, hits or not.
TEST(Trail, GrowsAndGoes) {
    Machine m(0x3C);
    m.run(kTrail);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0x64);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    std::vector<int> grown;
    std::vector<uint8_t> radii;
    uint8_t radius = 2;
    for (int run = 1; run < 100; run++) {
        const uint8_t anim = m.field(kAnimCounter);
        m.run(kTrail, run % 3);
        ASSERT_FALSE(m.gone()) << run;
        EXPECT_EQ(m.field(kRadiusY), m.field(kRadiusX));
        if (m.field(kRadiusY) != radius) {
            radius = m.field(kRadiusY);
            grown.push_back(run);
            radii.push_back(radius);
            EXPECT_EQ(m.read(uint16_t(kRecord + 0x1E)), run == 30 ? 0x10 : 0x20);
            EXPECT_EQ(m.field(kAnimCounter), 5);
        } else {
            EXPECT_NE(m.field(kAnimCounter), anim) << run;
        }
    }
    EXPECT_EQ(grown, (std::vector<int>{30, 60}));
    EXPECT_EQ(radii, (std::vector<uint8_t>{4, 6}));
    m.run(kTrail);
    EXPECT_TRUE(m.gone());
}

}  // namespace
