// The held and thrown projectiles: held above the maker, thrown at the
// character, knocked away by a hit and then harming the maker's partner;
// the first frame runs in the interpreter up to its first call.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_shots_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD2, kPartnerPage = 0xD4;
constexpr uint16_t kShot = 0xD3C0, kMaker = 0xD280, kPartner = 0xD480, kThrown = 0x5995, kFrameTick = 0xCC00,
                   kCollisionMap = 0xCE00, kPlayerY = 0xFFAE, kPlayerX = 0xFFAF, kSoundIndex = 0xFFB3,
                   kEffect = 0xD240;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kState = 0x04, kCounter = 0x06, kAngle = 0x09, kY = 0x0B, kX = 0x0D,
    kZ = 0x0F, kSpeed = 0x10, kRelated = 0x16, kRelatedPage = 0x17, kRelated2 = 0x18, kRelated2Page = 0x19,
    kDrawFlags = 0x1A, kAnimParam = 0x21, kCollisionFlags = 0x24, kRadiusY = 0x26, kRadiusX = 0x27,
    kHealth = 0x29, kCollisionResult = 0x2A, kInvincible = 0x2B, kLocal32 = 0x32,
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t id = 0x4B) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        allow_fallback(0x10, 0x59CB, 0x59E1);  // the first frame's step has no translation
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
        write(kSoundIndex, {0xA0});
        // Animation 0 steps 0x50, 0x51 (2 frames each, looping).
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C});
        put_rom(0x15, 0x7C10, {0x02, 0x00, 0x50, 0x02, 0x00, 0x51, 0xFF, 0xF9});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0x40, 0x7C});
        put_rom(0x15, 0x7C40, {0x34, 0x12});
        std::vector<uint8_t> cells(0x100, 0);
        for (int i = 0; i < 0x100; i++)
            if ((i >> 4) == 0 || (i >> 4) > 10 || (i & 15) == 0 || (i & 15) == 15) cells[i] = 0xFF;
        write(kCollisionMap, cells);
        write(kPlayerY, {0x88});
        write(kPlayerX, {0x58});
        // The maker below the shot, linked to its partner.
        // The pair: maker and partner both of id 0x03.
        write(uint16_t(kMaker + kEnabled), {1, 0x03});
        write(uint16_t(kMaker + kY), {0x68});
        write(uint16_t(kMaker + kX), {0x58});
        write(uint16_t(kMaker + kHealth), {5});
        write(uint16_t(kMaker + kRelated), {0x80, kPartnerPage});
        write(uint16_t(kPartner + kEnabled), {1, 0x03});
        write(uint16_t(kPartner + kRadiusY), {6, 6});
        write(uint16_t(kPartner + kCollisionFlags), {0x80});
        field(kEnabled, 1);
        field(kId, id);
        field(kY, 0x68);
        field(kX, 0x58);
        field(kZ, 0xF0);
        field(kRadiusY, 2);
        field(kRadiusX, 2);
        field(kCollisionFlags, 0x05);
        field(kRelated, 0x80);
        field(kRelatedPage, kMakerPage);
        regs(0, 0, 0, kPage, 0, 0, 0);
        const auto r = call(0x28CF);
        EXPECT_TRUE(r.ok) << r.failure;
        tick = 1;
    }
    void field(Field f, uint8_t v) { write(uint16_t(kShot + f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(kShot + f)); }
    void maker(Field f, uint8_t v) { write(uint16_t(kMaker + f), {v}); }
    void run(uint8_t status = 0) {
        write(kFrameTick, {tick++});
        // B as the last handler left it; HL = the handler, as the loop's
        // JP HL leaves it.
        regs(status, 0x6C, status, kPage, 0xC1, uint8_t(kThrown >> 8), uint8_t(kThrown));
        flags(status == 0, false, false, false);
        const auto r = call(kThrown);
        ASSERT_TRUE(r.ok) << r.failure;
        ASSERT_EQ(translated()->ram_bank, 0) << "no stray write to the RAM bank register";
        cycles = r.cycles;
    }
    uint32_t cycles = 0;
    // The partner at (0x20, 0x58) with health 3; the shot held for its 30
    // frames, then knocked away upwards towards it.
    void knocked_towards_the_partner() {
        write(uint16_t(kPartner + kHealth), {3});
        write(uint16_t(kPartner + kY), {0x20});
        write(uint16_t(kPartner + kX), {0x58});
        for (int frame = 1; frame <= 30; frame++) run();
        field(kCollisionResult, 0x84);
        run(1);
    }
    bool gone() const { return bytes(kShot, 0x40) == std::vector<uint8_t>(0x40, 0); }
    bool effect() const { return read(kEffect) == 1 && read(kEffect + 1) == 0x05; }
    uint8_t tick;
};

// Held 22 pixels above the maker, following it, out of the collisions,
// for 29 frames; thrown on the 30th at 2 pixels a frame.
TEST(ThrownShots, HeldThenThrown) {
    struct Case {
        uint8_t id, sound;
    } cases[] = {{0x4B, 0xBA}, {0x4D, 0xBB}};
    for (const Case& k : cases) {
        const std::string at = "id " + std::to_string(k.id);
        Machine m(k.id);
        m.run();
        EXPECT_EQ(m.field(kState), 1) << at;
        EXPECT_EQ(m.field(kCounter), 0x1D) << at;
        EXPECT_EQ(m.field(kSpeed), 0x50) << at;
        EXPECT_EQ(m.field(kDrawFlags), 0x81) << at;
        EXPECT_EQ(m.field(kRelated2), 0x80) << at;
        EXPECT_EQ(m.field(kRelated2Page), kPartnerPage) << at;
        EXPECT_EQ(m.read(0xC0A0), k.sound) << at;
        EXPECT_EQ(m.field(kY), 0x52) << at;
        EXPECT_EQ(m.field(kX), 0x58) << at;
        EXPECT_EQ(m.field(kZ), 0x00) << at;
        std::vector<uint8_t> params{m.field(kAnimParam)};
        for (int frame = 2; frame <= 29; frame++) {
            m.maker(kY, uint8_t(0x68 + frame));
            m.maker(kX, uint8_t(0x58 - frame));
            m.field(kZ, 0xF0);
            m.run();
            EXPECT_EQ(m.field(kY), uint8_t(0x52 + frame)) << at << " frame " << frame;
            EXPECT_EQ(m.field(kX), uint8_t(0x58 - frame)) << at << " frame " << frame;
            EXPECT_EQ(m.field(kZ), 0x00) << at << " frame " << frame;
            EXPECT_EQ(m.field(kCollisionFlags), 0x05) << at << " frame " << frame;
            if (frame <= 3) params.push_back(m.field(kAnimParam));
        }
        EXPECT_EQ(params, (std::vector<uint8_t>{0x50, 0x51, 0x51})) << at;
        const uint8_t y = m.field(kY), x = m.field(kX);
        m.write(kPlayerX, {x});
        m.run();  // frame 30
        EXPECT_EQ(m.field(kState), 2) << at;
        EXPECT_EQ(m.field(kAngle), 0x10) << at;
        EXPECT_EQ(m.field(kCollisionFlags), 0x85) << at;
        EXPECT_EQ(m.field(kY), uint8_t(y + 2)) << at;
        EXPECT_EQ(m.field(kX), x) << at;
        m.maker(kY, 0x30);  // no longer followed
        m.run();
        EXPECT_EQ(m.field(kY), uint8_t(y + 4)) << at;
    }
}

// In flight a border cell at the point ahead deletes it; a solid one not.
TEST(ThrownShots, FlightEndsAtTheBorder) {
    struct Case {
        const char* what;
        uint8_t cell_byte;
        bool gone;
    } cases[] = {{"free", 0x00, false}, {"solid", 0x0F, false}, {"border", 0xFF, true}};
    for (const Case& k : cases) {
        Machine m;
        for (int frame = 1; frame <= 30; frame++) m.run();
        m.field(kY, 0x7A);  // moved to 0x7C in row 7; the point ahead, y 0x80, in row 8
        m.field(kX, 0x58);
        m.write(uint16_t(kCollisionMap + 0x85), {k.cell_byte});
        m.run();
        EXPECT_EQ(m.gone(), k.gone) << k.what;
        if (!k.gone) {
            EXPECT_EQ(m.field(kY), 0x7C) << k.what;
        }
    }
}

// A character's touch changes nothing, type 3 deletes, other hits knock it
// away from the character's current position at 2.5 pixels a frame; a
// maker in state 0x0D or more makes it vanish.
TEST(ThrownShots, HitsAndTheMakersEnd) {
    struct Case {
        uint8_t result, status, maker_state;
        bool gone, knocked, vanished;
    } cases[] = {
        {0x80, 1, 0, false, false, false}, {0x83, 1, 0, true, false, false}, {0x84, 1, 0, false, true, false},
        {0x00, 2, 0, false, true, false},  {0x80, 1, 0x0C, false, false, false},
        {0x80, 1, 0x0D, true, false, true}, {0x84, 1, 0x20, true, false, true}, {0x00, 0, 0x0D, true, false, true},
    };
    for (const Case& k : cases) {
        const std::string at = "result " + std::to_string(k.result) + " maker " + std::to_string(k.maker_state);
        Machine m;
        for (int frame = 1; frame <= 30; frame++) m.run();
        m.write(kPlayerY, {0x20});  // above now
        m.maker(kState, k.maker_state);
        m.field(kCollisionResult, k.result);
        const uint8_t y = m.field(kY);
        m.run(k.status);
        EXPECT_EQ(m.gone(), k.gone) << at;
        EXPECT_EQ(m.effect(), k.vanished) << at;
        if (k.gone) continue;
        EXPECT_EQ(m.field(kState), k.knocked ? 3 : 2) << at;
        EXPECT_EQ(m.field(kAngle), 0x10) << at;  // away from the character above, or the throw's course
        EXPECT_EQ(m.field(kSpeed), k.knocked ? 0x64 : 0x50) << at;
        EXPECT_EQ(m.field(kY), uint8_t(y + 2)) << at;
        if (!k.knocked) continue;
        m.run();
        EXPECT_EQ(m.field(kY), uint8_t(y + 5)) << at;  // 2.5 pixels a frame
        m.run();
        EXPECT_EQ(m.field(kY), uint8_t(y + 7)) << at;
        // Hit again: turned away from where the character is now (to its left).
        m.write(kPlayerY, {m.field(kY)});
        m.write(kPlayerX, {0x18});
        m.field(kCollisionResult, 0x84);
        m.run(1);
        EXPECT_EQ(m.field(kAngle), 0x08) << at;
    }
}

// Knocked back onto the partner: the partner is hit (and marked when its
// health runs out), the maker loses one health, sound 0x63, the shot goes.
TEST(ThrownShots, KnockedOntoThePartner) {
    struct Case {
        const char* what;
        uint8_t partner_health, partner_x;
        bool hit;
        uint8_t health_after, local_32_after;
    } cases[] = {{"last health", 1, 0x58, true, 0x00, 0x41},
                 {"more health", 3, 0x58, true, 0x02, 0x01},
                 {"no health", 0, 0x58, true, 0xFF, 0x01},
                 {"apart", 1, 0x20, false, 0x01, 0x01}};
    for (const Case& k : cases) {
        Machine m;
        m.write(uint16_t(kPartner + kHealth), {k.partner_health});
        m.write(uint16_t(kPartner + kLocal32), {0x01});
        m.write(uint16_t(kPartner + kY), {0x20});
        m.write(uint16_t(kPartner + kX), {k.partner_x});
        for (int frame = 1; frame <= 30; frame++) m.run();
        m.field(kCollisionResult, 0x84);
        m.run(1);  // knocked away upwards
        ASSERT_EQ(m.field(kState), 3) << k.what;
        m.field(kY, 0x24);
        const uint8_t index = m.read(kSoundIndex);
        m.run();
        EXPECT_EQ(m.gone(), k.hit) << k.what;
        EXPECT_FALSE(m.effect()) << k.what;
        EXPECT_EQ(m.read(uint16_t(kPartner + kHealth)), k.health_after) << k.what;
        EXPECT_EQ(m.read(uint16_t(kPartner + kLocal32)), k.local_32_after) << k.what;
        EXPECT_EQ(m.read(uint16_t(kPartner + kInvincible)), k.hit ? 0x14 : 0x00) << k.what;
        EXPECT_EQ(m.read(uint16_t(kMaker + kHealth)), k.hit ? 4 : 5) << k.what;
        if (k.hit) {
            EXPECT_EQ(m.read(uint16_t(0xC000 | index)), 0x63) << k.what;
        } else {
            EXPECT_EQ(m.field(kY), 0x22) << k.what;  // on by the flight step
        }
    }
}

// A freed partner or maker (its record all zero, or only its enabled byte
// 0) is not written: the shot still strikes, sounds and goes, and the
// record in use still loses its health, where the freed one was given
// health 0xFF (and the partner its count).
TEST(ThrownShots, StrikeWritesNoFreedRecord) {
    enum Freed { kPartnerZeroed, kPartnerUnused, kMakerZeroed, kMakerUnused };
    for (Freed freed : {kPartnerZeroed, kPartnerUnused, kMakerZeroed, kMakerUnused}) {
        SCOPED_TRACE(freed);
        const bool partner_freed = freed == kPartnerZeroed || freed == kPartnerUnused;
        Machine m;
        m.knocked_towards_the_partner();
        ASSERT_EQ(m.field(kState), 3);
        if (freed == kPartnerZeroed) {
            // At the zeroed record's place, so that the overlap test meets it.
            m.write(kPartner, std::vector<uint8_t>(0x40, 0));
            m.field(kY, 0x01), m.field(kX, 0x01);
        } else if (freed == kPartnerUnused) {
            // Only its enabled byte tells it is not in use.
            m.write(kPartner, {0});
            m.field(kY, 0x24);
        } else if (freed == kMakerZeroed) {
            m.write(kMaker, std::vector<uint8_t>(0x40, 0));
            m.field(kY, 0x24);
        } else {
            m.write(kMaker, {0});
            m.field(kY, 0x24);
        }
        const std::vector<uint8_t> partner = m.bytes(kPartner, 0x40);
        const std::vector<uint8_t> maker = m.bytes(kMaker, 0x40);
        const uint8_t index = m.read(kSoundIndex);
        m.run();
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.read(uint16_t(0xC000 | index)), 0x63);
        if (partner_freed) {
            EXPECT_EQ(m.bytes(kPartner, 0x40), partner);
            EXPECT_EQ(m.read(uint16_t(kMaker + kHealth)), 4);
            if (freed == kPartnerZeroed) {
                EXPECT_EQ(m.cycles, 1972u) << "the strike's time";
            }
        } else {
            EXPECT_EQ(m.bytes(kMaker, 0x40), maker);
            EXPECT_EQ(m.read(uint16_t(kPartner + kHealth)), 2);
            EXPECT_EQ(m.read(uint16_t(kPartner + kInvincible)), 0x14);
        }
    }
}

// A record of another id on the partner's or the maker's page (the pair
// turns into id 0x01 when it is beaten) is not hurt: the shot still
// strikes, sounds and goes, and the one of the pair left still loses its
// health.
TEST(ThrownShots, StrikeHurtsOnlyThePair) {
    for (bool partner_taken : {true, false}) {
        SCOPED_TRACE(partner_taken);
        Machine m;
        m.knocked_towards_the_partner();
        ASSERT_EQ(m.field(kState), 3);
        m.write(uint16_t((partner_taken ? kPartner : kMaker) + kId), {0x01});
        m.field(kY, 0x24);
        const uint8_t index = m.read(kSoundIndex);
        m.run();
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.read(uint16_t(0xC000 | index)), 0x63);
        EXPECT_EQ(m.read(uint16_t(kPartner + kHealth)), partner_taken ? 3 : 2);
        EXPECT_EQ(m.read(uint16_t(kPartner + kInvincible)), partner_taken ? 0x00 : 0x14);
        EXPECT_EQ(m.read(uint16_t(kMaker + kHealth)), partner_taken ? 4 : 5);
        EXPECT_EQ(m.read(uint16_t(kPartner + kId)), partner_taken ? 0x01 : 0x03);
        EXPECT_EQ(m.read(uint16_t(kMaker + kId)), partner_taken ? 0x03 : 0x01);
    }
}

}  // namespace
