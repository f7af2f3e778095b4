// The bursting orb and its fragments: the wait, the launch, the burst into
// up to three fragments around the course to the character, and the
// fragments' flight through walls.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_shots_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kId = 0x4C;
constexpr uint16_t kOrb = 0xD3C0, kOrbShot = 0x5A54, kFrameTick = 0xCC00, kCollisionMap = 0xCE00,
                   kPlayerY = 0xFFAE, kPlayerX = 0xFFAF, kSoundIndex = 0xFFB3, kEffect = 0xD240;

constexpr Field kIdField = Field(0x01);

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t sub_id = 0) : SecondaryMachine(gbx_test_image(), kPage) {
        // Animation 0 steps 0x50, 0x51 (2 frames each, looping); animation 1 holds 0x61.
        put_rom(0x15, uint16_t(0x718F + 2 * kId), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x18, 0x7C});
        put_rom(0x15, 0x7C10, {0x02, 0x00, 0x50, 0x02, 0x00, 0x51, 0xFF, 0xF9});
        put_rom(0x15, 0x7C18, {0x01, 0x00, 0x61, 0x00, 0x00, 0x62});
        put_rom(0x15, uint16_t(0x7237 + 2 * kId), {0x40, 0x7C});
        put_rom(0x15, 0x7C40, {0x34, 0x12});
        std::vector<uint8_t> cells(0x100, 0);
        for (int i = 0; i < 0x100; i++)
            if ((i >> 4) == 0 || (i >> 4) > 10 || (i & 15) == 0 || (i & 15) == 15) cells[i] = 0xFF;
        write(kCollisionMap, cells);
        write(kPlayerY, {0x48});
        write(kPlayerX, {0x98});
        field(kEnabled, 1);
        field(kIdField, kId);
        field(kSubId, sub_id);
        field(kY, 0x48);
        field(kX, 0x58);
        field(kZ, 0xFC);
        set_up_graphics();
        tick = 1;
    }
    uint8_t at(uint8_t page, Field f) const { return read(uint16_t(page << 8 | 0xC0 | f)); }
    void run(uint8_t status = 0) {
        write(kFrameTick, {tick++});
        regs(status, 0, 0, kPage, 0xC1, 0xD1, 0x5A);
        flags(status == 0, false, false, false);
        const auto r = call(kOrbShot);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    bool effect() const { return read(kEffect) == 1 && read(kEffect + 1) == 0x05; }
    uint8_t tick;
};

// Waits 30 frames animated in place, launched on its 31st at 1.75 pixels a
// frame; its animation goes on in flight.
TEST(OrbShots, OrbWaitsAndFlies) {
    Machine m;
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSpeed), 0x46);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    std::vector<uint8_t> params;
    for (int frame = 2; frame <= 30; frame++) {
        m.run();
        EXPECT_EQ(m.field(kState), 1) << "frame " << frame;
        EXPECT_EQ(m.field(kX), 0x58) << "frame " << frame;
        if (frame <= 5) params.push_back(m.field(kAnimParam));
    }
    EXPECT_EQ(params, (std::vector<uint8_t>{0x50, 0x51, 0x51, 0x50}));
    m.run();  // frame 31
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kX), 0x59);
    const uint8_t param = m.field(kAnimParam);
    m.write(kPlayerY, {0x10});
    m.run();
    m.run();
    EXPECT_NE(m.field(kAnimParam), param);  // ticked in flight too
    m.run();
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kX), 0x5F);  // 7 pixels in 4 frames
    EXPECT_EQ(m.field(kSubId), 0);
    m.write(uint16_t(kCollisionMap + 0x46), {0x0F});
    for (int frame = 0; frame < 4 && !m.gone(); frame++) m.run();
    EXPECT_TRUE(m.gone());  // burst at the wall x 0x60 reaches
    EXPECT_TRUE(m.effect());
    EXPECT_EQ(m.at(0xD0, kSubId), 1);
}

// At a wall or the border the orb bursts: fragments at t - 2, t, t + 2 for
// the course t to the character, in the free records from page D0 up, then
// the vanishing effect; a full list drops fragments, not the effect.
TEST(OrbShots, OrbBursts) {
    struct Case {
        const char* what;
        uint8_t player_y, player_x, cell_byte;
        int free_pages;
        std::vector<uint8_t> angles;  // empty with an odd course: from the course itself
    } cases[] = {
        {"solid, right", 0x48, 0x98, 0x0F, 3, {0x06, 0x08, 0x0A}},
        {"border, up", 0x08, 0x59, 0xFF, 3, {0x1E, 0x00, 0x02}},
        {"all records free", 0x48, 0x98, 0x0F, 16, {0x06, 0x08, 0x0A}},
        {"an odd course", 0x58, 0x89, 0x0F, 16, {}},
        {"one free record", 0x48, 0x98, 0x0F, 1, {0x06}},
        {"none free", 0x48, 0x98, 0x0F, 0, {}},
    };
    for (Case k : cases) {
        Machine m;
        // Secondary records of pages D0-DF in use but the first free_pages.
        for (int page = 0xD0; page < 0xE0; page++)
            if (page != kPage && page - 0xD0 >= k.free_pages) m.write(uint16_t(page << 8 | 0xC0), {0x01});
        for (int frame = 1; frame <= 30; frame++) m.run();
        m.write(kPlayerY, {k.player_y});
        m.write(kPlayerX, {k.player_x});
        m.run();  // launched: x 0x59 (cell 0x45)
        m.write(uint16_t(kCollisionMap + 0x45), {k.cell_byte});
        if (k.free_pages && k.angles.empty()) {
            m.regs(0, 0, 0, kPage, 0, 0, 0);
            const auto r = m.call(0x1E52);  // the course to the character, as the burst takes it
            ASSERT_TRUE(r.ok) << r.failure;
            const uint8_t t = m.translated()->a;
            ASSERT_EQ(t & 1, 1) << k.what;
            for (int d : {-2, 0, 2}) k.angles.push_back(uint8_t((t + d) & 0x1F));
        }
        m.run();
        EXPECT_TRUE(m.gone()) << k.what;
        // A failed allocation writes nothing (its HL names E0C0, C0C0's echo).
        EXPECT_EQ(m.bytes(0xC0C0, 0x10), std::vector<uint8_t>(0x10, 0)) << k.what;
        EXPECT_EQ(m.at(0xD4, kEnabled), k.free_pages > 3 ? 0 : 1) << k.what;  // never a fourth
        EXPECT_TRUE(m.effect()) << k.what;
        for (size_t i = 0; i < 3; i++) {
            const uint8_t page = uint8_t(0xD0 + i);
            const bool made = i < k.angles.size();
            EXPECT_EQ(m.at(page, kIdField), made ? kId : 0) << k.what << " fragment " << i;
            if (!made) continue;
            EXPECT_EQ(m.at(page, kEnabled), 1) << k.what;
            EXPECT_EQ(m.at(page, kSubId), 1) << k.what;
            EXPECT_EQ(m.at(page, kAngle), k.angles[i]) << k.what << " fragment " << i;
            EXPECT_EQ(m.at(page, kY), m.read(uint16_t(kEffect + kY))) << k.what;
            EXPECT_EQ(m.at(page, kX), m.read(uint16_t(kEffect + kX))) << k.what;
            EXPECT_EQ(m.at(page, kZ), 0xFC) << k.what;
        }
    }
}

// A character's touch changes nothing; any other hit deletes the orb with
// no burst, and a fragment too.
TEST(OrbShots, Hits) {
    struct Case {
        uint8_t sub_id, result, status;
        bool gone;
    } cases[] = {{0, 0x80, 1, false}, {0, 0x83, 1, true}, {0, 0x86, 1, true}, {0, 0x00, 2, true},
                 {1, 0x80, 1, false}, {1, 0x81, 1, true}};
    for (const Case& k : cases) {
        Machine m(k.sub_id);
        m.run();
        m.field(kCollisionResult, k.result);
        m.run(k.status);
        EXPECT_EQ(m.gone(), k.gone) << "sub_id " << int(k.sub_id) << " result " << int(k.result);
        EXPECT_FALSE(m.effect());
        EXPECT_EQ(m.at(0xD0, kIdField), 0);
    }
}

// A fragment: its own set-up, 2 pixels a frame through solid points, gone
// on a border cell.
TEST(OrbShots, Fragment) {
    Machine m(1);
    m.field(kAngle, 0x18);
    m.write(kSoundIndex, {0xA4});  // a ring index of the game's own
    const uint8_t sound = m.read(kSoundIndex);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kAttributesBase), 5);
    EXPECT_EQ(m.field(kAttributes), 5);
    EXPECT_EQ(m.field(kRadiusY), 2);
    EXPECT_EQ(m.field(kRadiusX), 2);
    EXPECT_EQ(m.field(kAnimParam), 0x61);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.read(uint16_t(0xC000 | sound)), 0xBB);
    EXPECT_EQ(m.field(kX), 0x58);
    for (uint8_t c = 0x41; c <= 0x45; c++) m.write(uint16_t(kCollisionMap + c), {0x0F});
    for (int frame = 1; frame <= 36; frame++) {  // to x 0x10
        m.run();
        EXPECT_EQ(m.field(kAnimParam), 0x62) << "frame " << frame;  // ticked
        ASSERT_FALSE(m.gone()) << "frame " << frame;
        EXPECT_EQ(m.field(kX), uint8_t(0x58 - 2 * frame)) << "frame " << frame;
    }
    m.run();  // x 0x0E: column 0
    EXPECT_TRUE(m.gone());
}

}  // namespace
