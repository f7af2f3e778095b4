// Bank 0x0F's copy of the boss-object services: the same bytes as bank
// 0x0E's at 450F-45A1, and run with bank 0x0F mapped, its own copy runs
// (bank 0x0E's is spoiled to show it).
#include <algorithm>

#include "bank0f_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kDefeat = 0x450F, kMarker = 0x4553, kFightStart = 0x4565, kEnd = 0x45A2;

const uint8_t* bank_bytes(uint8_t bank, uint16_t address) {
    return gbx_test_image().rom + size_t(bank) * 0x4000 + (address - 0x4000);
}

TEST(BossServices0F, SameBytesAsBank0E) {
    ASSERT_GE(gbx_test_image().size, size_t(0x10) * 0x4000);
    const uint8_t* e = bank_bytes(0x0E, kDefeat);
    const uint8_t* f = bank_bytes(0x0F, kDefeat);
    EXPECT_TRUE(std::equal(e, e + (kEnd - kDefeat), f));
    EXPECT_EQ(f[0], 0x62);               // ld h, d: code, not empty room
    EXPECT_EQ(f[kEnd - kDefeat - 1], 0xC9); // the fight start's last ret
}

struct Boss0F : RecordMachine {
    explicit Boss0F(uint8_t id) : RecordMachine(gbx_test_image(), id, 0) {
        // Bank 0x0E's copy turned into traps: running it would part the
        // interpreter from the translation.
        put_rom(0x0E, kDefeat, std::vector<uint8_t>(kEnd - kDefeat, 0xFF));
        write(hittable(kPage) + kY, {0x48, 0, 0x64, 0, 0xF0});
        set(kDrawFlags, 0xC2);
        write(kRoomMusic, {0x21});
        write(kMusicPlaying, {0x2D});
        watch("func_30e3");
    }
    gbx::Result run(uint16_t entry, uint8_t a, uint8_t b, uint8_t c) {
        sp(kStack);
        map_game_bank(0x0F);
        write(0xFFAD, {kPage});
        regs(a, b, c, kPage, 0x99, uint8_t(entry >> 8), uint8_t(entry));
        gbx::Result r = call(entry);
        if (!r.ok) ADD_FAILURE() << r.failure;
        EXPECT_EQ(shadow_bank(), 0x0F);
        return r;
    }
};

// The defeat step's first call starts the flicker; once the count is out,
// the defeat effect takes the record's place and the music comes back.
TEST(BossServices0F, DefeatStepStartsThenEnds) {
    Boss0F m(0x02);
    m.set(kCollisionFlags, 0x82);
    m.set(kCounter, 0x33);
    ASSERT_TRUE(m.run(kDefeat, kDefeated, 0x0F, kDefeated).ok);
    EXPECT_EQ(m.field(kCounter), 0x77);
    EXPECT_EQ(m.field(kCollisionFlags), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0x42);
    EXPECT_EQ(m.read(kInteractionDisable), 1);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x67});
    m.set(kCounter, 1);
    ASSERT_TRUE(m.run(kDefeat, kDefeated, 0x0F, kDefeated).ok);
    EXPECT_EQ(m.bytes(secondary(0xD0), 3), (std::vector<uint8_t>{1, 0x04, 0x02}));
    EXPECT_EQ(m.bytes(secondary(0xD0) + kY, 5), (std::vector<uint8_t>{0x48, 0, 0x64, 0, 0xF0}));
    EXPECT_EQ(m.calls_of("func_30e3").size(), 1u);
    EXPECT_EQ(m.read(kMusicPlaying), 0x21);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x67, 0x21}));
    EXPECT_EQ(m.bytes(hittable(kPage), 0x40), std::vector<uint8_t>(0x40, 0));
}

// The shadow marker: secondary id 7, sub_id B, param C, linked to the
// record; Z, A = 0 and HL on the link's page byte. With every secondary
// record taken: NZ, A = 0xE0, HL = 0xE0C0 and nothing made; B, C and DE
// kept either way.
TEST(BossServices0F, ShadowMarkerLinked) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Boss0F m(0x03);
        if (full) m.fill(0xC0);
        ASSERT_TRUE(m.run(kMarker, 0x55, 0x02, 0x0C).ok);
        const GBContext* t = m.translated();
        EXPECT_EQ(m.bc(), 0x020C);
        EXPECT_EQ(m.de(), uint16_t(kPage << 8 | 0x99));
        if (full) {
            EXPECT_EQ(t->f_z, 0);
            EXPECT_EQ(t->a, 0xE0);
            EXPECT_EQ(m.hl(), 0xE0C0); // a caller using H unchecked gets page 0xE0
            for (int p = 0xD0; p < 0xE0; p++) EXPECT_EQ(m.bytes(secondary(uint8_t(p)), 2), (std::vector<uint8_t>{1, 0}));
            continue;
        }
        EXPECT_NE(t->f_z, 0);
        EXPECT_EQ(t->a, 0);
        EXPECT_EQ(m.hl(), secondary(0xD0) + kRelatedPage);
        EXPECT_EQ(m.bytes(secondary(0xD0), 4), (std::vector<uint8_t>{1, 0x07, 0x02, 0x0C}));
        EXPECT_EQ(m.word(secondary(0xD0) + kRelated), hittable(kPage));
    }
}

// The fight start: graphics request, sound 0xF0, holds, music forced; the
// character's walk only without a room-entry transition. Its returns: A = 1,
// NZ, HL on the hold counter during a transition; else A = the new angle
// (8 x direction) with HL on it.
TEST(BossServices0F, FightStartReturns) {
    struct Case { uint8_t transition, direction, a, angle; uint16_t hl; };
    for (const Case& c : {Case{0x03, 2, 0x01, 0x1F, kHoldCounter},
                          Case{0x00, 3, 0x18, 0x18, 0xD009},
                          Case{0x02, 0, 0x00, 0x00, 0xD009}}) {
        SCOPED_TRACE(int(c.transition));
        Boss0F m(0x04);
        m.write(kGfxRequest, {0x33});
        m.write(kInteractionDisable, {1});
        m.write(kHoldCounter, {0x05});
        m.write(kScreenTransition, {c.transition});
        m.write(kTransitionDirection, {c.direction});
        m.write(kStateRequest, {0, 0x44, 0x55});
        m.write(kController + kDirection, {0x06, 0x1F});
        ASSERT_TRUE(m.run(kFightStart, 0x04, 0, 0).ok);
        const GBContext* t = m.translated();
        EXPECT_EQ(t->d, kPage);
        EXPECT_EQ(t->a, c.a);
        EXPECT_EQ(m.hl(), c.hl);
        EXPECT_EQ(m.read(kGfxRequest), 0x04);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
        EXPECT_EQ(m.read(kInteractionDisable), 0);
        EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
        EXPECT_EQ(m.read(kHoldCounter), 0x85);
        const bool walk = !(c.transition & 1);
        if (!walk) { EXPECT_EQ(t->f_z, 0); }
        const std::vector<uint8_t> request = walk ? std::vector<uint8_t>{0x0B, 0x44, 0x1A} : std::vector<uint8_t>{0, 0x44, 0x55};
        const std::vector<uint8_t> facing = walk ? std::vector<uint8_t>{c.direction, c.angle} : std::vector<uint8_t>{0x06, 0x1F};
        EXPECT_EQ(m.bytes(kStateRequest, 3), request);
        EXPECT_EQ(m.bytes(kController + kDirection, 2), facing);
    }
}

} // namespace
