// The bounce-off shots: the wall shot's two variants, the aimed animated
// shot with its own fall, and the shot an attack sends back at its
// shooter by the facing of the character at D000.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_shots_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kShooterPage = 0xD2;
constexpr uint16_t kShot = 0xD3C0, kShooter = 0xD280, kWallShot = 0x5124, kAimedShot = 0x51F3,
                   kReturningShot = 0x52FF, kSendBack = 0x5360;
constexpr uint16_t kFrameTick = 0xCC00, kCollisionMap = 0xCE00, kPlayerY = 0xFFAE, kPlayerX = 0xFFAF,
                   kSoundIndex = 0xFFB3, kFacing = 0xD008;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t id, uint8_t angle = 0, uint8_t sub_id = 0) : SecondaryMachine(gbx_test_image(), kPage) {
        // Animations 0-3 step through 0x50-0x53; animation 4 through 0x60-0x61.
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x13, 0x7C, 0x16, 0x7C, 0x19, 0x7C, 0x30, 0x7C});
        put_rom(0x15, 0x7C10, {0x02, 0x00, 0x50, 0x02, 0x00, 0x51, 0x02, 0x00, 0x52, 0x02, 0x00, 0x53, 0xFF, 0x0C});
        put_rom(0x15, 0x7C30, {0x02, 0x00, 0x60, 0x02, 0x00, 0x61, 0xFF, 0x06});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0x20, 0x7C});
        put_rom(0x15, 0x7C20, {0x34, 0x12});
        std::vector<uint8_t> cells(0x100, 0);
        for (int i = 0; i < 0x100; i++)
            if ((i >> 4) == 0 || (i >> 4) > 10 || (i & 15) == 0 || (i & 15) == 15) cells[i] = 0xFF;
        write(kCollisionMap, cells);
        field(kEnabled, 1);
        field(kId, id);
        field(kSubId, sub_id);
        field(kAngle, angle);
        field(kY, 0x48);
        field(kX, 0x58);
        field(kRadiusY, 2);
        field(kRadiusX, 2);
        field(kCollisionFlags, 0x86);
        tick = 1;
    }
    void cell(uint8_t index, uint8_t v) { write(uint16_t(kCollisionMap + index), {v}); }
    void run(uint16_t entry, uint8_t status = 0) {
        write(kFrameTick, {tick++});
        // H and L hold nothing the routines may rely on.
        regs(status, 0, 0, kPage, 0xC1, 0xD1, 0x5A);
        flags(status == 0, false, false, false);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // The bounce-off: collisions off, a hop back at a quarter pixel a frame.
    void expect_bounced(uint8_t angle, uint8_t animation_param, const std::string& at) const {
        EXPECT_EQ(field(kCollisionFlags), 0x06) << at;
        EXPECT_EQ(field(kCounter), 0x20) << at;
        EXPECT_EQ(field(kSpeed), 0x0A) << at;
        EXPECT_EQ(field(kSpeedZ), 0x20) << at;
        EXPECT_EQ(field(kSpeedZHigh), 0xFF) << at;
        EXPECT_EQ(field(kAngle), uint8_t(angle ^ 0x10)) << at;
        EXPECT_EQ(field(kAnimParam), animation_param) << at;
    }
    // Frames until the record is deleted (at most limit).
    int frames_to_gone(uint16_t entry, int limit) {
        for (int n = 1; n <= limit; n++) {
            run(entry);
            if (gone()) return n;
        }
        return -1;
    }
    uint8_t tick;
};

// Wall shot, sub_id 0: placed by its quarter, still in flight, 2 pixels a
// frame with no screen test; a solid point bounces it, the border deletes.
TEST(BounceShots, WallShotPlacedAndStoppedByWalls) {
    const int8_t placed[4][2] = {{-8, -5}, {2, 8}, {8, 5}, {2, -8}};
    const int dy[] = {-2, 0, 2, 0}, dx[] = {0, 2, 0, -2};
    for (uint8_t quarter = 0; quarter < 4; quarter++) {
        const std::string at = "quarter " + std::to_string(quarter);
        Machine m(0x1A, uint8_t(quarter * 8));
        m.run(kWallShot);
        EXPECT_EQ(m.field(kState), 1) << at;
        EXPECT_EQ(m.field(kSpeed), 0x50) << at;
        EXPECT_EQ(m.field(kDrawFlags), 0x81) << at;
        EXPECT_EQ(m.field(kY), uint8_t(0x48 + placed[quarter][0])) << at;
        EXPECT_EQ(m.field(kX), uint8_t(0x58 + placed[quarter][1])) << at;
        EXPECT_EQ(m.field(kAnimParam), 0x50 + quarter) << at;
        const uint8_t y = m.field(kY), x = m.field(kX);
        m.run(kWallShot);
        m.run(kWallShot);
        EXPECT_EQ(m.field(kY), uint8_t(y + 2 * dy[quarter])) << at;
        EXPECT_EQ(m.field(kX), uint8_t(x + 2 * dx[quarter])) << at;
        EXPECT_EQ(m.field(kAnimParam), 0x50 + quarter) << at;
    }
    struct Case {
        const char* what;
        uint8_t cell_byte;
        bool gone;
    } cases[] = {{"solid", 0x0F, false}, {"border", 0xFF, true}};
    for (const Case& k : cases) {
        Machine m(0x1A, 0x08);
        m.run(kWallShot);  // x 0x60: cell 0x46
        m.cell(0x46, k.cell_byte);
        m.run(kWallShot);
        EXPECT_EQ(m.gone(), k.gone) << k.what;
        if (k.gone) continue;
        EXPECT_EQ(m.field(kState), 2) << k.what;
        EXPECT_EQ(m.field(kX), 0x60) << k.what;  // not moved in the frame it bounces
        m.expect_bounced(0x08, 0x60, k.what);
        // The fall: 0x20 counted frames, then gone; no screen test.
        m.field(kX, 0xF0);
        EXPECT_EQ(m.frames_to_gone(kWallShot, 0x30), 0x20) << k.what;
    }
}

// Wall shot, sub_id 1: 8 frames through solid cells, stopped only by the
// border ahead; in the frame the count runs out the wall step already runs.
TEST(BounceShots, WallShotFirstFliesOverWalls) {
    Machine m(0x1A, 0x08, 1);
    m.run(kWallShot);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 8);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kAnimParam), 0x51);
    EXPECT_EQ(m.field(kX), 0x58);  // not placed
    for (uint8_t c = 0x45; c <= 0x47; c++) m.cell(c, 0x0F);
    for (int frame = 1; frame <= 7; frame++) {
        m.run(kWallShot);
        EXPECT_EQ(m.field(kX), uint8_t(0x58 + 2 * frame)) << "frame " << frame;
        EXPECT_EQ(m.field(kState), 1) << "frame " << frame;
    }
    m.run(kWallShot);  // the count runs out on a solid point: the bounce at once
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kX), 0x66);
    m.expect_bounced(0x08, 0x60, "count out");

    // Count out on a free point: state 2 and the move in the same frame.
    Machine f(0x1A, 0x10, 1);
    f.run(kWallShot);
    for (int frame = 1; frame <= 8; frame++) f.run(kWallShot);
    EXPECT_EQ(f.field(kState), 2);
    EXPECT_EQ(f.field(kY), 0x48 + 2 * 8);
    f.cell(0x55, 0x0F);
    f.run(kWallShot);
    EXPECT_EQ(f.field(kY), 0x58);
    EXPECT_EQ(f.field(kState), 3);

    // The border cell ahead, not under it, deletes while counting.
    Machine b(0x1A, 0x08, 1);
    b.field(kX, 0xEC);  // column 14; the point ahead is x 0xF0: column 15
    b.run(kWallShot);
    b.run(kWallShot);
    EXPECT_TRUE(b.gone());
}

// The shot a fixed turret fires (its firing step, far offsets): sub_id 1,
// 8 pixels ahead of the turret on its course; it flies on through the cells
// until its count runs out, as its own first frame set it up.
TEST(BounceShots, TurretShotFlies) {
    Machine m(0x25, 0x00);  // the turret, in the shot's usual record
    m.field(kSubId, 1);
    m.field(kAngle, 0x08);
    m.regs(0, 0, 0, kPage, 0xC1, 0x66, 0x69);  // the far offsets
    const auto r = m.call(0x6649);
    ASSERT_TRUE(r.ok) << r.failure;
    const uint16_t shot = 0xD0C0;  // the first free secondary record
    ASSERT_EQ(m.read(uint16_t(shot + kId)), 0x1A);
    EXPECT_EQ(m.read(uint16_t(shot + kSubId)), 1);
    EXPECT_EQ(m.read(uint16_t(shot + kAngle)), 0x08);
    EXPECT_EQ(m.read(uint16_t(shot + kY)), 0x48);
    EXPECT_EQ(m.read(uint16_t(shot + kX)), 0x60);
    m.write(0xFFAD, {0xD0});
    for (int frame = 0; frame <= 3; frame++) {
        m.regs(0, 0, 0, 0xD0, 0xC1, 0xD1, 0x5A);
        m.flags(true, false, false, false);
        const auto f = m.call(kWallShot);
        ASSERT_TRUE(f.ok) << f.failure;
    }
    EXPECT_EQ(m.read(uint16_t(shot + kState)), 1);
    EXPECT_EQ(m.read(uint16_t(shot + kCounter)), 5);
    EXPECT_EQ(m.read(uint16_t(shot + kX)), 0x66);
}

// A status on the wall shot and the aimed shot: a character's touch (type 0)
// deletes; any other collision or health 0 bounces, to the variant's fall
// state; a shot that has already bounced keeps its hop.
TEST(BounceShots, StatusDeletesOrBounces) {
    struct Case {
        uint16_t entry;
        uint8_t id, sub_id, result, status;
        bool gone;
        uint8_t state, anim;
    } cases[] = {
        {kWallShot, 0x1A, 0, 0x80, 1, true, 0, 0},     {kWallShot, 0x1A, 0, 0x84, 1, false, 2, 0x60},
        {kWallShot, 0x1A, 1, 0x82, 1, false, 3, 0x60}, {kWallShot, 0x1A, 1, 0x00, 2, false, 3, 0x60},
        {kAimedShot, 0x1C, 0, 0x80, 1, true, 0, 0},    {kAimedShot, 0x1C, 0, 0x81, 1, false, 2, 0x50},
        {kAimedShot, 0x1C, 0, 0x00, 2, false, 2, 0x50},
    };
    for (const Case& k : cases) {
        const std::string at = "id " + std::to_string(k.id) + " sub " + std::to_string(k.sub_id) + " result " +
                               std::to_string(k.result);
        Machine m(k.id, 0x08, k.sub_id);
        m.run(k.entry);
        m.run(k.entry);
        const uint8_t x = m.field(kX);
        m.field(kCollisionResult, k.result);
        m.run(k.entry, k.status);
        EXPECT_EQ(m.gone(), k.gone) << at;
        if (k.gone) continue;
        EXPECT_EQ(m.field(kState), k.state) << at;
        EXPECT_EQ(m.field(kX), x) << at;
        m.expect_bounced(m.field(kAngle) ^ 0x10, k.anim, at);
        // A second status finds collisions off: the state is set again, no new hop.
        m.field(kCounter, 5);
        m.field(kAngle, 0x11);
        m.run(k.entry, 1);
        EXPECT_EQ(m.field(kState), k.state) << at;
        EXPECT_EQ(m.field(kCounter), 5) << at;
        EXPECT_EQ(m.field(kAngle), 0x11) << at;
    }
}

// The aimed shot: aimed once at the character's position copy; animated in
// flight; gone off screen after the move, but a wall bounces it off screen.
TEST(BounceShots, AimedShotFlies) {
    Machine m(0x1C);
    m.write(kPlayerY, {0x48});
    m.write(kPlayerX, {0x98});
    m.run(kAimedShot);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSpeed), 0x3C);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kX), 0x58);
    m.write(kPlayerY, {0x10});
    std::vector<uint8_t> xs;
    for (int frame = 0; frame < 4; frame++) {
        m.run(kAimedShot);
        xs.push_back(m.field(kX));
    }
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(xs, (std::vector<uint8_t>{0x59, 0x5B, 0x5C, 0x5E}));  // 1.5 pixels a frame
    EXPECT_NE(m.field(kAnimParam), 0x50);                           // ticked

    struct Case {
        const char* what;
        uint8_t x, cell_index, cell_byte;
        bool gone;
        uint8_t state;
    } cases[] = {
        {"off screen, free", 0xB8, 0x4B, 0x00, true, 0},
        {"off screen, solid", 0xB8, 0x4B, 0x0F, false, 2},
        {"on screen, border", 0x58, 0x45, 0xFF, true, 0},
        {"leaves the screen", 0xA7, 0x4A, 0x00, true, 0},
    };
    for (const Case& k : cases) {
        Machine n(0x1C);
        n.write(kPlayerY, {0x48});
        n.write(kPlayerX, {0x98});
        n.run(kAimedShot);
        n.field(kX, k.x);
        n.cell(k.cell_index, k.cell_byte);
        n.run(kAimedShot);
        EXPECT_EQ(n.gone(), k.gone) << k.what;
        if (!k.gone) {
            EXPECT_EQ(n.field(kState), k.state) << k.what;
        }
    }
}

// The aimed shot's own fall: moved every frame, animated every other
// frame only, gone when the counter runs out.
TEST(BounceShots, AimedShotFalls) {
    Machine m(0x1C, 0x08);
    m.run(kAimedShot);
    m.field(kAngle, 0x08);
    m.field(kCollisionResult, 0x84);
    m.run(kAimedShot, 1);
    ASSERT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kAngle), 0x18);
    std::vector<uint8_t> params;
    uint8_t x = m.field(kX);
    for (int frame = 0; frame < 6; frame++) {
        m.run(kAimedShot);
        params.push_back(m.field(kAnimParam));
        EXPECT_LT(m.field(kX), x) << "frame " << frame;  // a quarter pixel: moves at least every 4th
        if (frame % 4 == 3) x = m.field(kX);
    }
    EXPECT_LT(int8_t(m.field(kZ)), 0);  // the hop, with a gravity of 0x0E a frame
    EXPECT_EQ(m.field(kSpeedZ) | m.field(kSpeedZHigh) << 8, 0xFF20 + 6 * 0x0E);
    // Ticks 3..8: ticked on the even ticks only, so a step of 2 ticks takes 4 frames.
    EXPECT_EQ(params, (std::vector<uint8_t>{0x50, 0x50, 0x50, 0x51, 0x51, 0x51}));
    EXPECT_EQ(m.frames_to_gone(kAimedShot, 0x30), 0x20 - 6);
}

// The send-back table: each course by each facing of the character at D000.
TEST(BounceShots, SendBackAngles) {
    struct Row {
        uint8_t angle, by_facing[4];
    } rows[] = {{0x0C, {0x04, 0x08, 0x10, 0x14}},
                {0x14, {0x1C, 0x0C, 0x10, 0x18}},
                {0x08, {0x04, 0x08, 0x0C, 0x18}},
                {0x10, {0x00, 0x0C, 0x10, 0x14}},
                {0x18, {0x1C, 0x08, 0x14, 0x18}}};
    Machine m(0x1E);
    for (const Row& r : rows)
        for (uint8_t facing = 0; facing < 4; facing++) {
            m.field(kAngle, r.angle);
            m.write(kFacing, {facing});
            m.regs(0, 0, 0, kPage, 0xC1, 0, 0);
            const auto res = m.call(kSendBack);
            ASSERT_TRUE(res.ok) << res.failure;
            EXPECT_EQ(m.field(kAngle), r.by_facing[facing])
                << "angle " << int(r.angle) << " facing " << int(facing);
        }
}

// Health 0 sends the shot back too, whatever the collision result says
// (a result below 0x80 leaves the carry set).
TEST(BounceShots, ReturningShotSentBackAtHealthZero) {
    const uint8_t facing_right[][2] = {{0x0C, 0x08}, {0x14, 0x0C}, {0x08, 0x08}, {0x10, 0x0C}, {0x18, 0x08}};
    for (const auto& [angle, sent] : facing_right) {
        Machine m(0x1E, angle);
        m.write(kFacing, {1});
        m.run(kReturningShot);
        m.field(kCollisionResult, 0x00);
        m.run(kReturningShot, 2);
        EXPECT_EQ(m.field(kAngle), sent) << "angle " << int(angle);
        EXPECT_EQ(m.field(kState), 3) << "angle " << int(angle);
        EXPECT_EQ(m.field(kCollisionFlags), 0x06) << "angle " << int(angle);
    }
}

// The returning shot: sound and 8 frames over walls, then stopped by a
// wall; a character's touch changes nothing; off screen it goes.
TEST(BounceShots, ReturningShotFlies) {
    Machine m(0x1E, 0x08);
    const uint8_t sound = m.read(kSoundIndex);
    m.run(kReturningShot);
    EXPECT_EQ(m.read(kSoundIndex), uint8_t((sound + 1) & 0xAF));
    EXPECT_EQ(m.read(uint16_t(0xC000 | sound)), 0xA6);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kCounter), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    for (uint8_t c = 0x45; c <= 0x47; c++) m.cell(c, 0x0F);
    m.field(kCollisionResult, 0x80);
    m.run(kReturningShot, 1);  // touched by a character: flies on
    EXPECT_EQ(m.field(kX), 0x5A);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kCollisionFlags), 0x86);
    for (int frame = 2; frame <= 7; frame++) m.run(kReturningShot);
    EXPECT_EQ(m.field(kX), 0x66);
    m.run(kReturningShot);  // count out on a solid point
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kX), 0x66);
    m.expect_bounced(0x08, 0x50, "wall");
    m.field(kX, 0xF0);  // the fall has no screen test
    EXPECT_EQ(m.frames_to_gone(kReturningShot, 0x30), 0x20);

    Machine o(0x1E, 0x08);
    o.run(kReturningShot);
    o.field(kX, 0xB8);
    o.run(kReturningShot);
    EXPECT_TRUE(o.gone());

    // Counted out on a free point: the wall step from then on, on screen only.
    Machine w(0x1E, 0x10);
    for (int frame = 0; frame <= 8; frame++) w.run(kReturningShot);
    EXPECT_EQ(w.field(kState), 2);
    EXPECT_EQ(w.field(kY), 0x58);
    w.run(kReturningShot);
    EXPECT_EQ(w.field(kY), 0x5A);
    EXPECT_EQ(w.field(kState), 2);
    w.cell(0x55, 0x0F);
    w.run(kReturningShot);
    EXPECT_EQ(w.field(kState), 4);
    EXPECT_EQ(w.field(kY), 0x5A);
}

// Sent back by an attack: new course, collisions off, no more counting; it
// hits its shooter while that record takes part in collisions, and stops
// at the next wall without a hop. A record of another id that took the
// shooter's page is not hit, though the shot falls as from a hit.
TEST(BounceShots, ReturningShotSentBack) {
    struct Case {
        const char* what;
        uint8_t shooter_id, shooter_flags, shooter_x;
        bool hit, falls;
    } cases[] = {{"overlapping", 0x27, 0x80, 0x54, true, true},
                 {"overlapping on the other side", 0x27, 0x80, 0x5E, true, true},
                 {"another record on the shooter's page", 0x1B, 0x80, 0x54, false, true},
                 {"out of the collisions", 0x27, 0x00, 0x54, false, false},
                 {"apart", 0x27, 0x80, 0x30, false, false}};
    for (const Case& k : cases) {
        Machine m(0x1E, 0x10);
        m.write(uint16_t(kShooter + kEnabled), {1, k.shooter_id});
        m.write(uint16_t(kShooter + kCollisionFlags), {k.shooter_flags});
        m.write(uint16_t(kShooter + kY), {0x46});
        m.write(uint16_t(kShooter + kX), {k.shooter_x});
        m.write(uint16_t(kShooter + kRadiusY), {6});
        m.write(uint16_t(kShooter + kRadiusX), {6});
        m.write(uint16_t(kShooter + kLocal30), {3});
        m.field(kRelated, 0x80);
        m.field(kRelatedPage, kShooterPage);
        m.write(kFacing, {3});
        m.run(kReturningShot);
        m.run(kReturningShot);  // y 0x4A, counter 7
        m.field(kCollisionResult, 0x84);
        m.run(kReturningShot, 1);
        EXPECT_EQ(m.field(kAngle), 0x14) << k.what;
        EXPECT_EQ(m.field(kCollisionFlags), 0x06) << k.what;
        EXPECT_EQ(m.field(kCounter), 7) << k.what;
        EXPECT_EQ(m.field(kState), k.falls ? 4 : 3) << k.what;
        EXPECT_NE(m.field(kY), 0x4A) << k.what;  // the wall step moved it
        EXPECT_EQ(m.read(uint16_t(kShooter + kCollisionResult)), k.hit ? 0x82 : 0x00) << k.what;
        EXPECT_EQ(m.read(uint16_t(kShooter + kInvincible)), k.hit ? 0x0C : 0x00) << k.what;
        EXPECT_EQ(m.read(uint16_t(kShooter + kLocal30)), k.hit ? 2 : 3) << k.what;
        if (k.falls) {
            // The fall with the counter left over.
            EXPECT_EQ(m.frames_to_gone(kReturningShot, 0x30), 7) << k.what;
            continue;
        }
        // A wall now: the fall state without a hop (collisions are off).
        m.field(kY, 0x50);
        m.field(kX, 0x50);
        m.cell(0x54, 0x0F);
        m.cell(0x55, 0x0F);
        m.run(kReturningShot);
        EXPECT_EQ(m.field(kState), 4) << k.what;
        EXPECT_EQ(m.field(kSpeed), 0x50) << k.what;
        EXPECT_EQ(m.field(kCounter), 7) << k.what;
    }
}

// Cartridge RAM enabled with a mark in it; still readable when neither RAM
// enable nor the RAM bank was written.
void mark_cart_ram(Machine& m) {
    m.write(0x0000, {0x0A});
    m.write(0xA000, {0x5A});
}

// With HL as the loop leaves it (the handler) nothing is written through
// it, in the wall shot's states and the returning shot's plain frames.
TEST(BounceShots, NothingThroughTheLoopsHl) {
    struct Case {
        uint16_t entry;
        uint8_t id, sub_id, state, status, result;
    } cases[] = {{kWallShot, 0x1B, 0, 1, 0, 0}, {kWallShot, 0x1B, 1, 2, 0, 0},
                 {kReturningShot, 0x1E, 0, 1, 0, 0}, {kReturningShot, 0x1E, 0, 1, 1, 0x80}};
    for (const Case& k : cases) {
        Machine m(k.id, 0x08, k.sub_id);
        m.field(kState, k.state);
        m.field(kCounter, 5);
        m.field(kCollisionResult, k.result);
        m.field(kSpeed, 0x50);
        mark_cart_ram(m);
        m.write(kFrameTick, {3});
        m.regs(k.status, 0x10, k.status, kPage, 0xC1, uint8_t(k.entry >> 8), uint8_t(k.entry));
        m.flags(k.status == 0, false, false, false);
        ASSERT_TRUE(m.call(k.entry).ok);
        EXPECT_EQ(m.read(0xA000), 0x5A) << int(k.entry) << " " << int(k.state);
    }
}

// The wall shot's fall-away (state 3 of sub_id 1) counts down and falls.
TEST(BounceShots, WallShotFallAway) {
    Machine m(0x1B, 0x08, 1);
    m.field(kState, 3);
    m.field(kCounter, 5);
    m.field(kZ, 0xF0);
    m.run(kWallShot);
    EXPECT_EQ(m.field(kCounter), 4);
}

// The returning shot's wall step over the border: gone.
TEST(BounceShots, ReturningShotBorder) {
    Machine m(0x1E, 0x08);
    m.field(kState, 2);
    m.field(kSpeed, 0x50);
    m.field(kX, 0x08);  // column 0, the border
    m.run(kReturningShot);
    EXPECT_TRUE(m.gone());
}

}  // namespace
