// The makers of a timed effect (0A:4315) and of an id-0xA0 record
// (0A:432D), called through their home-bank wrappers as other banks do.
#include "bank0a_objects.h"

namespace {

using namespace b0a;

constexpr uint8_t kReference = 0xD5;

struct MakerCase {
    uint16_t wrapper;
    uint8_t a, b, c;
    uint8_t id, sub_id, param, counter;
    std::vector<uint8_t> sounds;
};

// The new record takes the first free page from 0xD2 on, the reference
// record's y + B, x + C (wrapping) and z; only the effect maker queues a sound.
TEST(ObjectMakers, MakeNextToTheReference) {
    const std::vector<MakerCase> cases = {
        {0x2727, 0x28, 0xF8, 0xF0, 0x9F, 0x00, 0x00, 0x28, {0x50}},
        {0x2727, 0xFF, 0xF8, 0x04, 0x9F, 0x00, 0x00, 0xFF, {0x50}},
        {0x273F, 0x01, 0xFA, 0x0A, 0xA0, 0x00, 0x01, 0x00, {}},
        {0x2745, 0x01, 0xFC, 0xF8, 0xA0, 0x01, 0x01, 0x00, {}},
        {0x2745, 0x00, 0xF4, 0xFA, 0xA0, 0x01, 0x00, 0x00, {}},
    };
    for (const MakerCase& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "wrapper " << k.wrapper << " A " << int(k.a));
        Machine m;
        m.map_game_bank(0x08);
        m.ram(0xD240, {0x01, 0x0D}); // D2 taken, D3 free
        m.set_field(kEnabled, {0x01, 0x33}, kReference);
        m.set_field(kY, {0x04, 0x00, 0x78, 0x00, 0x06}, kReference);
        m.write(0xFF8A, {0x5A});
        m.write(0xFF8C, {0x5C});
        m.write(0xFF8D, {0x77});
        m.regs(k.a, k.b, k.c, kReference, 0x00, 0x00, 0x00);
        gbx::Result r = m.call(k.wrapper);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.hram(0xFF8A), 0x5A) << "the scratch beside the value kept";
        EXPECT_EQ(m.hram(0xFF8C), 0x5C);
        EXPECT_EQ(m.hl(), 0xD350);
        EXPECT_EQ(m.shadow_bank(), 0x08) << "the caller's bank mapped again";
        EXPECT_EQ(m.field(kEnabled), 0x01);
        EXPECT_EQ(m.field(kId), k.id);
        EXPECT_EQ(m.field(kSubId), k.sub_id);
        EXPECT_EQ(m.field(kParam), k.param);
        EXPECT_EQ(m.field(kState), 0x00);
        EXPECT_EQ(m.field(kCounter), k.counter);
        EXPECT_EQ(m.field(kY), uint8_t(0x04 + k.b));
        EXPECT_EQ(m.field(kX), uint8_t(0x78 + k.c));
        EXPECT_EQ(m.field(kZ), 0x06);
        EXPECT_EQ(m.sounds(), k.sounds);
    }
}

// With every record in use both makers give NZ, make nothing (not at the
// echo of C040 either) and the effect maker queues no sound.
TEST(ObjectMakers, NoFreeRecord) {
    for (uint16_t maker : {0x4315, 0x432D}) {
        SCOPED_TRACE(maker);
        Machine m;
        m.fill_records();
        std::vector<uint8_t> before = m.wram(1, 0xD240, 0x0DC0);
        std::vector<uint8_t> echo = m.wram(0, 0xC040, 0x40);
        m.regs(0x10, 0xF8, 0xF8, kPage, 0x00, 0x00, 0x00);
        gbx::Result r = m.call(maker);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_FALSE(m.translated()->f_z);
        EXPECT_EQ(m.wram(1, 0xD240, 0x0DC0), before);
        EXPECT_EQ(m.wram(0, 0xC040, 0x40), echo) << "nothing through the search's end, 0xE040";
        EXPECT_TRUE(m.sounds().empty());
    }
}

// An effect made on a page the loop has not reached yet runs its first
// frame in the same pass and then lives its lifetime.
TEST(ObjectMakers, EffectRunsInTheSamePass) {
    Machine m;
    m.animations(0x9F, {{0x01, 0x00, 0x00, 0x01, 0x00, 0x00}});
    m.fill_records({0xD9});
    m.regs(0x02, 0x00, 0x00, 0xD0, 0x00, 0x00, 0x00);
    ASSERT_TRUE(m.call(0x2727).ok);
    EXPECT_EQ(m.field(kState, 0xD9), 0x00);
    m.loop();
    EXPECT_EQ(m.field(kState, 0xD9), 0x01);
    EXPECT_EQ(m.field(kEnabled, 0xD9), 0x81);
    m.loop();
    EXPECT_EQ(m.field(kCounter, 0xD9), 0x01);
    m.loop();
    EXPECT_TRUE(m.record_free(0xD9));
}

} // namespace
