// The routines bank 0x0E's bosses share: the defeat sequence (its start,
// 120 frames of flicker, the defeat effect and the room music, a spawn
// retried without flicker), the shadow marker, and the fight start (the
// graphics request, palette, holds, and the controlled character's turn).
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kDefeat = 0x450F, kMarker = 0x4553, kFightStart = 0x4565;

struct Boss : RecordMachine {
    explicit Boss(uint8_t id) : RecordMachine(gbx_test_image(), id, 0) {
        write(hittable(kPage) + kY, {0x48, 0, 0x64, 0, 0xF0});
        set(kCollisionFlags, uint8_t(0x80 | (id & 0x7F)));
        set(kDrawFlags, 0xC2);
        write(kRoomMusic, {0x21});
        write(kMusicPlaying, {0x2D});
        watch("func_30e3");
    }
};

// From the first call: collisions off, 120 frames counted with sound 0x67,
// the record flickering once a frame for 119 of them; the 120th call
// leaves the defeat effect in its place, records the defeat, restores the
// room music and deletes the record.
TEST(BossDefeat, FlickersThenLeavesTheDefeatEffect) {
    Boss m(0x70);
    m.set(kCounter, 0x33);
    for (int call = 1; call <= 119; call++) {
        SCOPED_TRACE(call);
        ASSERT_TRUE(m.frame(kDefeat, kDefeated).ok);
        ASSERT_EQ(m.field(kCounter), 0x78 - call);
        ASSERT_EQ(m.field(kDrawFlags), call % 2 ? 0x42 : 0xC2);
        ASSERT_EQ(m.read(secondary(0xD0)), 0);
    }
    EXPECT_EQ(m.field(kCollisionFlags), 0);
    EXPECT_EQ(m.read(kInteractionDisable), 1);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x67});
    ASSERT_TRUE(m.frame(kDefeat, kDefeated).ok);
    EXPECT_EQ(m.bytes(secondary(0xD0), 3), (std::vector<uint8_t>{1, 0x04, 0x70}));
    EXPECT_EQ(m.bytes(secondary(0xD0) + kY, 5), (std::vector<uint8_t>{0x48, 0, 0x64, 0, 0xF0}));
    EXPECT_EQ(m.calls_of("func_30e3").size(), 1u);
    EXPECT_EQ(m.read(kMusicPlaying), 0x21);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x67, 0x21}));
    EXPECT_EQ(m.bytes(hittable(kPage), 0x40), std::vector<uint8_t>(0x40, 0));
    EXPECT_EQ(m.read(kInteractionDisable), 1);
}

// The room music comes back for ids below 0x08 and from 0x70 on only,
// also where the room is not in the defeat list (its search ends with the
// carry set).
TEST(BossDefeat, RoomMusicByTheRecordsId) {
    struct Case { uint8_t id; bool music; };
    for (bool listed : {true, false})
    for (const Case& c : {Case{0x00, true}, Case{0x07, true}, Case{0x08, false}, Case{0x6F, false},
                          Case{0x70, true}, Case{0x7B, true}, Case{0xFF, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.id) << (listed ? " listed" : ""));
        Boss m(c.id);
        if (!listed) {
            m.write(0xCC4C, {0x05});                                // room_index
            m.write(0xCC1F, std::vector<uint8_t>(16, 0x40));       // defeated_room_list
        }
        m.set(kCollisionFlags, 0);
        m.set(kCounter, 1);
        ASSERT_TRUE(m.frame(kDefeat, kDefeated).ok);
        EXPECT_EQ(m.read(secondary(0xD0) + kSubId), c.id);
        EXPECT_EQ(m.read(kMusicPlaying), c.music ? 0x21 : 0x2D);
        EXPECT_EQ(m.sounds(), c.music ? std::vector<uint8_t>{0x21} : std::vector<uint8_t>{});
        EXPECT_EQ(m.field(kEnabled), 0);
    }
}

// Without a free secondary record the count stays at 1 and the flicker
// stops where it was; the spawn is tried on each call until one is free.
TEST(BossDefeat, SpawnRetriedWithoutFlicker) {
    Boss m(0x74);
    m.set(kCollisionFlags, 0);
    m.set(kCounter, 1);
    m.fill(0xC0);
    for (int call = 0; call < 4; call++) {
        ASSERT_TRUE(m.frame(kDefeat, kDefeated).ok);
        EXPECT_EQ(m.field(kCounter), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.field(kEnabled), 1);
    }
    EXPECT_TRUE(m.calls_of("func_30e3").empty());
    m.write(secondary(0xDB), {0});
    ASSERT_TRUE(m.frame(kDefeat, kDefeated).ok);
    EXPECT_EQ(m.read(secondary(0xDB) + kId), 0x04);
    EXPECT_EQ(m.field(kEnabled), 0);
}

// The start is recognised by collision_flags alone: any bit of it starts
// the sequence; with none the count runs on from what counter holds (0
// wraps to 255 frames of flicker) and nothing else is set.
TEST(BossDefeat, StartKeyedOnCollisionFlags) {
    struct Case { uint8_t flags, counter, counter_after; bool started; };
    for (const Case& c : {Case{0xF0, 0x05, 0x77, true}, Case{0x70, 0x05, 0x77, true}, Case{0x01, 0, 0x77, true},
                          Case{0x00, 0x00, 0xFF, false}, Case{0x00, 0x10, 0x0F, false}}) {
        SCOPED_TRACE(testing::Message() << "flags " << int(c.flags) << " counter " << int(c.counter));
        Boss m(0x70);
        m.set(kCollisionFlags, c.flags);
        m.set(kCounter, c.counter);
        ASSERT_TRUE(m.frame(kDefeat, kDefeated).ok);
        EXPECT_EQ(m.field(kCounter), c.counter_after);
        EXPECT_EQ(m.field(kCollisionFlags), 0);
        EXPECT_EQ(m.read(kInteractionDisable), c.started ? 1 : 0);
        EXPECT_EQ(m.sounds(), c.started ? std::vector<uint8_t>{0x67} : std::vector<uint8_t>{});
        EXPECT_EQ(m.field(kDrawFlags), 0x42);
    }
}

// The marker: secondary id 7 with the sub_id and param given, linked to the
// record, no position; Z and A = 0, HL on its link's page byte. NZ and
// nothing made when every secondary record is taken.
TEST(ShadowMarker, LinkedToTheCreator) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Boss m(0x78);
        if (full) m.fill(0xC0);
        m.sp(kStack);
        m.regs(0x55, 0x02, 0x0C, kPage, 0x99, 0, 0);
        ASSERT_TRUE(m.call(kMarker).ok);
        const GBContext* t = m.translated();
        if (full) {
            EXPECT_EQ(t->f_z, 0);
            for (int p = 0xD0; p < 0xE0; p++) EXPECT_EQ(m.bytes(secondary(uint8_t(p)), 2), (std::vector<uint8_t>{1, 0}));
            continue;
        }
        EXPECT_NE(t->f_z, 0);
        EXPECT_EQ(t->a, 0);
        EXPECT_EQ(m.hl(), secondary(0xD0) + kRelatedPage);
        EXPECT_EQ(m.bytes(secondary(0xD0), 4), (std::vector<uint8_t>{1, 0x07, 0x02, 0x0C}));
        EXPECT_EQ(m.word(secondary(0xD0) + kRelated), hittable(kPage));
        EXPECT_EQ(m.bytes(secondary(0xD0) + kY, 5), std::vector<uint8_t>(5, 0));
    }
}

// The fight start: graphics request A unless bit 7 is set, palette header
// B unless 0, sound 0xF0, interactions on, music forced, hold bit 7; then,
// unless a transition's bit 0 is set, the character stopped for 26 frames
// facing the transition's way (angle = direction x 8).
TEST(FightStart, RequestsHoldsAndTheCharactersTurn) {
    struct Case { uint8_t a, b, transition, direction; bool request; };
    const Case cases[] = {
        {0x00, 0, 0x00, 0, true}, {0xFF, 0, 0x00, 1, true}, {0x72, 0, 0x02, 2, true}, {0x80, 0x81, 0x00, 3, true},
        {0x78, 0x80, 0x01, 2, false}, {0x7B, 0, 0x03, 1, false}, {0x79, 0, 0x00, 0x12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A " << int(c.a) << " B " << int(c.b) << " transition " << int(c.transition)
                                        << " direction " << int(c.direction));
        Boss m(0x70);
        m.watch("func_04e7");
        // Palette header n: one background palette from 10:4000.
        m.put_rom(0x01, uint16_t(0x6290 + 2 * c.b), {0x00, 0x7F});
        m.put_rom(0x01, 0x7F00, {0x00, 0x00, 0x40});
        m.write(kGfxRequest, {0x33});
        m.write(kInteractionDisable, {1});
        m.write(kHoldCounter, {0x05});
        m.write(kScreenTransition, {c.transition});
        m.write(kTransitionDirection, {c.direction});
        m.write(kStateRequest, {0, 0x44, 0x55});
        m.write(kController + kDirection, {0x06, 0x1F});
        // The sound ring's last cell, for one case: the queue wraps.
        const uint8_t cell = c.direction == 0x12 ? 0xAF : 0xA0;
        m.write(kSoundIndex, {cell});
        m.write(0xFFAD, {kPage});
        m.map_game_bank(0x0E);
        m.sp(kStack);
        m.regs(c.a, c.b, 0, 0x00, 0, 0, 0);
        ASSERT_TRUE(m.call(kFightStart).ok);
        EXPECT_EQ(m.translated()->d, kPage);
        EXPECT_EQ(m.read(kGfxRequest), c.a & 0x80 ? 0x33 : c.a);
        const auto palette = m.calls_of("func_04e7");
        ASSERT_EQ(palette.size(), c.b ? 1u : 0u);
        if (c.b) {
            EXPECT_EQ(palette[0].a, c.b);
        }
        EXPECT_EQ(m.shadow_bank(), 0x0E);
        EXPECT_EQ(m.read(kSoundRing + cell), 0xF0);
        EXPECT_EQ(m.read(kSoundIndex), cell == 0xAF ? 0xA0 : 0xA1);
        EXPECT_EQ(m.read(kInteractionDisable), 0);
        EXPECT_EQ(m.read(kEnemyCount), 0);  // it returns, not into the next routine
        EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
        EXPECT_EQ(m.read(kHoldCounter), 0x85);
        const uint8_t swapped = uint8_t(c.direction << 4 | c.direction >> 4);
        const uint8_t angle = uint8_t(swapped >> 1 | swapped << 7);
        const std::vector<uint8_t> request = c.request ? std::vector<uint8_t>{0x0B, 0x44, 0x1A} : std::vector<uint8_t>{0, 0x44, 0x55};
        const std::vector<uint8_t> facing = c.request ? std::vector<uint8_t>{c.direction, angle} : std::vector<uint8_t>{0x06, 0x1F};
        EXPECT_EQ(m.bytes(kStateRequest, 3), request);
        EXPECT_EQ(m.bytes(kController + kDirection, 2), facing);
        // Returned: A = 1 and HL on the hold counter during a transition,
        // else A = the new angle with HL on it.
        EXPECT_EQ(m.translated()->a, c.request ? angle : 1);
        EXPECT_EQ(m.hl(), c.request ? kController + kAngle : kHoldCounter);
    }
}

} // namespace
