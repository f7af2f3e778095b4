// The throwable bomb: both variants' set-up and idle states, the fuse
// counted in animation ticks (only while resting or carried), the bounces
// and their sounds, the carried states with the damping of the flight
// record, the release by a defeated maker with its pause, the explosion by
// a registered hit, and the blast against the character and the maker.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD5;
constexpr uint16_t kRecord = 0xD3C0, kMaker = 0xD580, kPlayer = 0xD000, kFlight = 0xDC00;
constexpr uint16_t kHandler = 0x6E7E, kRelease = 0x6F3D, kSoundIndex = 0xFFB3;
constexpr uint16_t kCandidates = 0xCC8E, kCarriedObject = 0xCC76, kCarryState = 0xCC75;

constexpr Field kDamageTaken = Field(0x25);

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t sub_id = 0) : SecondaryMachine(gbx_test_image(), kPage) {
        write(kSoundIndex, {0xA0});
        // Animation 0, the fuse: (80, A, 0), then (4, A, 0) (4, B, 1) in a
        // loop; animation 1, the explosion: radius 2, 6, 10, 15, none, end.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x3F), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x20, 0x7C});
        put_rom(0x15, 0x7C10, {80, 0, 0, 4, 0, 0, 4, 2, 1, 0xFF, 0xF9});
        put_rom(0x15, 0x7C20, {4, 4, 2, 7, 4, 6, 7, 4, 10, 8, 4, 15, 8, 4, 0, 1, 4, 0xFF});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x3F), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50, 0x20, 0x50});
        // What the first frame's set-up leaves.
        field(kEnabled, 1);
        field(kId, 0x3F);
        field(kSubId, sub_id);
        field(kY, 0x60);
        field(kX, 0x60);
        field(kCollisionFlags, 0x3F);
        field(kRadiusY, 6);
        field(kRadiusX, 6);
        field(kDamage, 0xF8);
        field(kHealth, 1);
        set_up_graphics();
        // The controlled character, free to be hit, far away.
        write(0xCC48, {0xD0});
        player(kCollisionFlags, 0x80);
        player(kY, 0x10);
        player(kX, 0x10);
        player(kRadiusY, 4);
        player(kRadiusX, 4);
    }
    uint16_t field16(Field f) const { return word(uint16_t(kRecord + f)); }
    void player(Field f, uint8_t v) { write(uint16_t(kPlayer + f), {v}); }
    uint8_t player(Field f) const { return read(uint16_t(kPlayer + f)); }
    void maker(Field f, uint8_t v) { write(uint16_t(kMaker + f), {v}); }
    uint8_t maker(Field f) const { return read(uint16_t(kMaker + f)); }
    void state(uint8_t state, uint8_t sub_state = 0) {
        field(kState, state);
        field(kSubState, sub_state);
    }
    // The player where the bomb is (the copies the aim reads, too).
    void player_at(uint8_t y, uint8_t x) {
        player(kY, y);
        player(kX, x);
        write(0xFFAE, {y, x});
    }
    // A maker in contact range, able to take hits.
    void link_maker() {
        write(uint16_t(kRecord + kRelated), {0x80, kMakerPage});
        maker(kEnabled, 1);
        maker(kId, 0x07);
        maker(kCollisionFlags, 0x80);
        maker(kY, field(kY));
        maker(kX, field(kX));
        maker(kRadiusY, 8);
        maker(kRadiusX, 8);
        maker(kHealth, 5);
    }
    void run(uint8_t status = 0, uint16_t entry = kHandler) {
        write(kCandidates, std::vector<uint8_t>(16, 0));
        regs(status, 0, status, kPage, 0, 0, 0);
        flags(status == 0, false, false, false);
        const uint8_t before = hram(kSoundIndex);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
        for (uint8_t i = before, n = 0; i != hram(kSoundIndex) && n < 16; i = uint8_t((i + 1) & 0xAF), n++)
            sounds.push_back(read(uint16_t(0xC000 | i)));
    }
    bool candidate() const { return bytes(kCandidates, 2) == std::vector<uint8_t>{0xC0, kPage}; }
};

// Set-up of each variant, then idle: the held bomb neither moves nor
// animates however long its maker keeps it.
TEST(ThrowableBomb, SetupAndHeld) {
    {
        Machine m(0);
        m.write(uint16_t(kRecord + kSpeedZ), {0x5A, 0x5A});
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kAngle), 0x10);
        EXPECT_EQ(m.field(kSpeed), 0x32);
        EXPECT_EQ(m.field16(kSpeedZ), 0xFE00);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        const std::vector<uint8_t> record = m.bytes(kRecord, 0x40);
        for (int frame = 0; frame < 200; frame++) m.run();
        EXPECT_EQ(m.bytes(kRecord, 0x40), record);
        EXPECT_FALSE(m.candidate());
    }
    {
        Machine m(1);
        m.field(kAngle, 0x06);
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kAngle), 0x06);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field16(kSpeedZ), 0xFE20);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    }
}

// The fuse of a resting bomb: offered for lifting every frame until the
// eighth tick explodes it in the 141st; sub_id 1 burns four ticks (109
// frames), becomes the held variant and is never offered. The explosion's
// look, sound and animation.
TEST(ThrowableBomb, FuseRunsOut) {
    struct Case {
        uint8_t sub_id, state;
        int frames;
    } cases[] = {{0, 4, 141}, {1, 2, 109}};
    for (const Case& k : cases) {
        Machine m(k.sub_id);
        m.state(k.state);
        m.field(kCollisionFlags, 0xBF);
        int frame = 1;
        for (; frame <= 200; frame++) {
            m.run();
            if (m.field(kState) == 5) break;
            EXPECT_EQ(m.candidate(), k.sub_id == 0) << frame;
        }
        EXPECT_EQ(frame, k.frames) << int(k.sub_id);
        EXPECT_FALSE(m.candidate());
        EXPECT_EQ(m.field(kSubId), 0);
        EXPECT_EQ(m.field(kCounter2), k.sub_id ? 4 : 8);
        EXPECT_EQ(m.field(kCollisionFlags), 0x3F);
        EXPECT_EQ(m.bytes(uint16_t(kRecord + kAttributesBase), 3), (std::vector<uint8_t>{0x0A, 0x0A, 0x0C}));
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kAnimParam), 2);
        EXPECT_EQ(m.field(kAnimCounter), 4);
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x6F}));
    }
}

// The explosion: 35 frames with the blast radius of its animation; the
// character is hit once although it stays in the blast, the maker again
// whenever its invincibility is over.
TEST(ThrowableBomb, ExplosionHitsOnceAndAgain) {
    Machine m;
    m.link_maker();
    m.player_at(0x60, 0x5A);
    m.state(4);
    m.field(kCounter2, 7);
    m.field(kAnimParam, 1);
    m.run();
    ASSERT_EQ(m.field(kState), 5);
    std::vector<uint8_t> radii;
    int maker_hits = 0, frame = 1;
    for (; frame <= 40 && !m.gone(); frame++) {
        m.maker(kInvincible, 0);
        m.maker(kCollisionResult, 0);
        const uint8_t health = m.maker(kHealth);
        m.run();
        if (m.gone()) break;
        radii.push_back(m.field(kRadiusY));
        EXPECT_EQ(m.field(kRadiusX), m.field(kRadiusY));
        if (m.maker(kCollisionResult) == 0x97) {
            maker_hits++;
            EXPECT_EQ(m.maker(kInvincible), 0x1E);
            EXPECT_EQ(m.maker(kHealth), uint8_t(health - 1));
        }
        if (frame == 1) {
            // Hit at radius 2 only through the character's own box.
            EXPECT_EQ(m.player(kCollisionResult), 1);
            EXPECT_EQ(m.player(kKnockbackCounter), 0x10);
            EXPECT_EQ(m.player(kKnockbackAngle), 0x18);
            EXPECT_EQ(m.player(kInvincible), 0x14);
            EXPECT_EQ(m.player(kDamageTaken), 0xF8);
            EXPECT_EQ(m.field(kLocal30), 1);
            // Free to be hit again at once: the bomb still hits only once.
            for (Field f : {kCollisionResult, kKnockbackCounter, kInvincible, kDamageTaken}) m.player(f, 0);
        }
    }
    EXPECT_EQ(frame, 35);
    EXPECT_EQ(m.player(kCollisionResult), 0);
    EXPECT_EQ(m.player(kDamageTaken), 0);
    // Radii as the frames before each step saw them; 0 frames keep the last.
    std::vector<uint8_t> expected;
    for (auto [r, n] : {std::pair{2, 4}, {6, 7}, {10, 7}, {15, 8}, {15, 8}}) expected.insert(expected.end(), n, uint8_t(r));
    EXPECT_EQ(radii, expected);
    EXPECT_EQ(maker_hits, 26);
    EXPECT_TRUE(m.gone());
}

// Each test of the two blasts ends it on the first that fails.
TEST(ThrowableBomb, BlastRefusals) {
    struct Case {
        const char* what;
        void (*change)(Machine&);
        bool player_hit, maker_hit;
    } cases[] = {
        {"both", [](Machine&) {}, true, true},
        {"already hit", [](Machine& m) { m.field(kLocal30, 1); }, false, true},
        {"character invincible", [](Machine& m) { m.player(kInvincible, 3); }, false, true},
        {"character not hittable", [](Machine& m) { m.player(kCollisionFlags, 0); }, false, true},
        {"character out of reach", [](Machine& m) { m.player_at(0x60, 0x6A); }, false, true},
        {"character high above", [](Machine& m) { m.player(kZ, 0xC0); }, true, true},
        {"no maker", [](Machine& m) { m.write(uint16_t(kRecord + kRelated + 1), {0}); }, true, false},
        {"maker not hittable", [](Machine& m) { m.maker(kCollisionFlags, 0x7F); }, true, false},
        {"maker invincible", [](Machine& m) { m.maker(kInvincible, 1); }, true, false},
        {"maker invincible longer", [](Machine& m) { m.maker(kInvincible, 0x14); }, true, false},
        {"maker out of reach", [](Machine& m) { m.maker(kX, 0x6E); }, true, false},
        {"maker at the edge of reach", [](Machine& m) { m.maker(kX, 0x6D); }, true, true},
        {"another record on the maker's page", [](Machine& m) { m.maker(kId, 0x08); }, true, false},
        {"a record one id below the maker's", [](Machine& m) { m.maker(kId, 0x06); }, true, false},
    };
    for (const Case& k : cases) {
        Machine m;
        m.link_maker();
        m.player_at(0x60, 0x60);
        m.state(5);
        m.field(kAnimParam, 6);
        k.change(m);
        const uint8_t invincible = m.maker(kInvincible);
        const std::vector<uint8_t> beside = m.bytes(uint16_t(kMakerPage << 8 | 0xC0), 0x40);
        m.run();
        EXPECT_EQ(m.bytes(uint16_t(kMakerPage << 8 | 0xC0), 0x40), beside) << k.what;
        EXPECT_EQ(m.player(kCollisionResult) == 1, k.player_hit) << k.what;
        EXPECT_EQ(m.field(kLocal30), k.player_hit || std::string(k.what) == "already hit" ? 1 : 0) << k.what;
        EXPECT_EQ(m.maker(kCollisionResult) == 0x97, k.maker_hit) << k.what;
        EXPECT_EQ(m.maker(kHealth), k.maker_hit ? 4 : 5) << k.what;
        if (!k.maker_hit) { EXPECT_EQ(m.maker(kInvincible), invincible) << k.what; }
    }
}

// A registered hit of type 0x15 explodes a held-variant bomb in any state
// and blasts in that frame; other results, and the launcher's bomb, go on.
TEST(ThrowableBomb, HitExplodes) {
    struct Case {
        uint8_t sub_id, state, status, result;
        bool explodes;
    } cases[] = {
        {0, 1, 1, 0x95, true},  {0, 3, 1, 0x95, true},  {0, 4, 1, 0x95, true},  {0, 2, 1, 0x95, true},
        {0, 8, 2, 0x95, true},  {0, 4, 1, 0x94, false}, {0, 4, 0, 0x95, false}, {1, 2, 1, 0x95, false},
    };
    for (const Case& k : cases) {
        Machine m(k.sub_id);
        m.link_maker();
        m.player_at(0x60, 0x60);
        m.state(k.state, 1);
        m.field(kCollisionResult, k.result);
        m.run(k.status);
        const int at = k.sub_id * 100 + k.state;
        EXPECT_EQ(m.field(kState) == 5, k.explodes) << at;
        if (!k.explodes) {
            EXPECT_TRUE(m.sounds.empty()) << at;
            EXPECT_EQ(m.field(kTileBase), 0) << at;
            continue;
        }
        EXPECT_EQ(m.field(kRadiusY), 2) << at;
        EXPECT_EQ(m.field(kAnimCounter), 3) << at;
        EXPECT_EQ(m.player(kCollisionResult), 1) << at;
        EXPECT_EQ(m.maker(kCollisionResult), 0x97) << at;
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x6F})) << at;
    }
}

// Thrown by the maker: bounces with sound 0x52 each, the fuse waiting,
// then at rest (sound) with the fuse running from that frame. The
// launcher's bomb comes to rest without a tick.
TEST(ThrowableBomb, BouncesToRest) {
    for (uint8_t sub_id : {0, 1}) {
        Machine m(sub_id);
        m.state(sub_id ? 1 : 3);
        m.field(kAngle, 0x10);
        m.field(kSpeed, 0x28);
        m.write(uint16_t(kRecord + kSpeedZ), {0x00, 0xFE});
        m.field(kZ, 0xFF);
        const uint8_t counter = m.field(kAnimCounter);
        int frame = 1;
        std::vector<int> bounces;
        for (; frame <= 200 && m.field(kState) == (sub_id ? 1 : 3); frame++) {
            const uint8_t y = m.field(kY);
            m.sounds.clear();
            m.run();
            if (m.field(kState) != (sub_id ? 1 : 3)) break;
            EXPECT_EQ(m.field(kY), uint8_t(y + 1)) << frame;
            EXPECT_EQ(m.field(kAnimCounter), counter) << frame;
            if (!m.sounds.empty()) {
                bounces.push_back(frame);
                EXPECT_EQ(m.field(kZ), 0) << frame;
            }
        }
        // Up at 2 pixels a frame with gravity 0x20: half the speed back at
        // each landing until the rebound is slower than half a pixel.
        EXPECT_EQ(bounces, (std::vector<int>{34, 52})) << int(sub_id);
        EXPECT_EQ(frame, 62) << int(sub_id);
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x52})) << int(sub_id);
        EXPECT_EQ(m.field(kState), sub_id ? 2 : 4);
        EXPECT_EQ(m.field(kAnimCounter), sub_id ? counter : uint8_t(counter - 1));
        EXPECT_EQ(m.candidate(), sub_id == 0);
    }
}

// Carried: lifted, held with the fuse running, let go when it explodes in
// the hands; landed, it rests and burns on in the same frame.
TEST(ThrowableBomb, Carried) {
    Machine m;
    m.state(2, 0);
    m.write(kCarriedObject, {0xC0});
    m.run();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.read(kCarriedObject), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    const uint8_t counter = m.field(kAnimCounter);
    m.write(kCarryState, {0x02});
    m.run();
    EXPECT_EQ(m.field(kAnimCounter), uint8_t(counter - 1));
    EXPECT_EQ(m.read(kCarryState), 0x02);
    // The last tick while held: carry_state and carried_object cleared.
    m.write(kCarryState, {0x02});
    m.write(uint16_t(kPlayer + 0x18), {0xC0, kPage});
    m.write(kCarriedObject, {0xC0});
    m.field(kCounter2, 7);
    m.field(kAnimParam, 1);
    m.run();
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.read(kCarryState), 0);
    EXPECT_EQ(m.read(kCarriedObject), 0);

    Machine landed;
    landed.state(2, 3);
    landed.run();
    EXPECT_EQ(landed.field(kState), 4);
    EXPECT_EQ(landed.field(kDrawFlags), 0xC2);
    EXPECT_EQ(landed.field(kAnimCounter), 79);
    EXPECT_TRUE(landed.candidate());
    EXPECT_TRUE(landed.sounds.empty());
}

// Carried and exploded by a hit: the bomb is not let go, and the follow
// step keeps the explosion at the character. Deleted at its end while still
// held, its block is written no more, and the maker's next bomb made there
// is not dragged along; the character goes on holding.
TEST(ThrowableBomb, ExplodedWhileCarried) {
    constexpr uint16_t kHeldId = 0xCC38;
    Machine m;
    m.state(2, 1);
    m.player_at(0x58, 0x40);
    m.write(kCarryState, {0x83, 0x00});
    m.write(uint16_t(kPlayer + kRelated2), {0xC0, kPage});
    m.write(kHeldId, {0x3F});
    auto follow = [&] {
        m.map_game_bank(0x06);
        const auto r = m.call(m.address("func_06_5429"));
        ASSERT_TRUE(r.ok) << r.failure;
        m.map_game_bank(0x10);
        m.write(0xFFAC, {0xC0, kPage});
    };
    m.field(kCollisionResult, 0x95);
    m.run(1);
    ASSERT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.read(kCarryState), 0x83) << "not let go";
    int frames = 1;
    while (!m.gone() && frames < 60) {
        m.player_at(uint8_t(0x58 + frames), 0x40);
        follow();
        EXPECT_EQ(m.field(kY), uint8_t(0x58 + frames)) << "the explosion follows, frame " << frames;
        m.run();
        frames++;
    }
    EXPECT_EQ(frames, 35);
    follow();
    EXPECT_TRUE(m.gone()) << "nothing written into the freed block";
    EXPECT_EQ(m.read(kHeldId), 0xFF);
    // The maker's next bomb, held by it on the same page.
    m.write(m.record(), {0x01, 0x3F, 0x00, 0x00, 0x01});
    m.field(kY, 0x20);
    m.field(kX, 0x30);
    const std::vector<uint8_t> made = m.bytes(m.record(), 0x40);
    follow();
    EXPECT_EQ(m.bytes(m.record(), 0x40), made) << "not dragged along";
    EXPECT_EQ(m.bytes(kCarryState, 2), (std::vector<uint8_t>{0x83, 0x00}));
    EXPECT_EQ(m.bytes(uint16_t(kPlayer + kRelated2), 2), (std::vector<uint8_t>{0xC0, kPage}));
}

// In flight: near the top of the room on the ground the flight record's
// vertical speed halves (with its sign) and its speed becomes 0x0A every
// frame; elsewhere it is left alone. The fuse runs either way.
TEST(ThrowableBomb, FlightDamping) {
    struct Case {
        uint8_t y, z;
        uint16_t speed_z;
        bool damped;
    } cases[] = {
        {0x2F, 0, 0xFD01, true}, {0x10, 0, 0x0301, true}, {0x30, 0, 0xFD01, false}, {0x2F, 0xFE, 0xFD01, false},
    };
    for (const Case& k : cases) {
        Machine m;
        m.state(2, 2);
        m.field(kY, k.y);
        m.field(kZ, k.z);
        m.write(uint16_t(kFlight + kSpeed), {0x28});
        m.write(uint16_t(kFlight + kSpeedZ), {uint8_t(k.speed_z), uint8_t(k.speed_z >> 8)});
        m.run();
        m.run();
        const uint16_t once = uint16_t(int16_t(k.speed_z) >> 1), twice = uint16_t(int16_t(once) >> 1);
        EXPECT_EQ(m.word(uint16_t(kFlight + kSpeedZ)), k.damped ? twice : k.speed_z) << int(k.y);
        EXPECT_EQ(m.read(uint16_t(kFlight + kSpeed)), k.damped ? 0x0A : 0x28) << int(k.y);
        EXPECT_EQ(m.field(kAnimCounter), 78) << int(k.y);
    }
}

// Let go by a defeated maker: the angle away from its half of the room,
// a 7-frame pause without moving or animating, silent bounces, and the
// explosion when they die out.
TEST(ThrowableBomb, ReleasedByMaker) {
    for (auto [maker_x, angle] : {std::pair{0x4F, 0x07}, {0x50, 0x19}}) {
        Machine m;
        m.link_maker();
        m.maker(kX, uint8_t(maker_x));
        m.allow_fallback(0x10, kRelease, 0x6F42);
        m.state(6);
        m.run();
        EXPECT_EQ(m.field(kState), 7);
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        EXPECT_EQ(m.field(kCounter), 7);
        EXPECT_EQ(m.field16(kSpeedZ), 0xFDC0);
        const std::vector<uint8_t> record = m.bytes(kRecord, 0x40);
        for (int frame = 1; frame <= 6; frame++) m.run();
        EXPECT_EQ(m.field(kCounter), 1);
        std::vector<uint8_t> paused = m.bytes(kRecord, 0x40);
        paused[kCounter] = 7;
        EXPECT_EQ(paused, record);
        m.run();
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_NE(m.field(kZ), 0);
        std::vector<int> landings;
        int frame = 2;
        for (; frame <= 200; frame++) {
            m.run();
            if (m.field(kState) != 8) break;
            if (m.field(kZ) == 0) landings.push_back(frame);
        }
        EXPECT_EQ(landings, (std::vector<int>{37, 56}));
        EXPECT_EQ(frame, 66);
        EXPECT_EQ(m.field(kState), 5);
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x6F}));
    }
}

// The last tick in the character's hands lets go of it wherever the
// sound queue stands, also when its explosion sound wraps the queue.
TEST(ThrowableBomb, HeldExplosionAtTheQueueEnd) {
    Machine m;
    m.state(2, 1);
    m.write(kSoundIndex, {0xAF});
    m.write(kCarryState, {0x02});
    m.write(uint16_t(kPlayer + 0x18), {0xC0, kPage});
    m.write(kCarriedObject, {0xC0});
    m.field(kCounter2, 7);
    m.field(kAnimParam, 1);
    m.run();
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.read(kCarryState), 0);
    EXPECT_EQ(m.read(kCarriedObject), 0);
}

// The damping looks at sub_id and height alone: a param set changes
// nothing.
TEST(ThrowableBomb, FlightDampingWhateverParam) {
    Machine m;
    m.state(2, 2);
    m.field(kParam, 0x05);
    m.field(kY, 0x2F);
    m.write(uint16_t(kFlight + kSpeed), {0x28});
    m.run();
    EXPECT_EQ(m.read(uint16_t(kFlight + kSpeed)), 0x0A);
}

}  // namespace
