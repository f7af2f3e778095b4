// Id 0x05, the large foe's limbs, run through the foe's handler: the
// anchors placed from the drawing by pose, the joints at their fractions of
// the way from anchor to limb end, and the limb ends following the body
// record, taking the body's requests (a slam that runs its seven phases, a
// hold), pausing in the hurt poses and carrying a character standing on
// them.
#include "bank0f_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x5C9B;
constexpr uint16_t kPose = 0xCFCA, kGiantY = 0xCFCC, kGiantX = 0xCFCD, kBodyPage = 0xCFD7, kPartPages = 0xCFD8;
constexpr uint16_t kShake = 0xCD18, kAttached = 0xCCB0;
constexpr uint16_t kPlayerSpeedZHigh = 0xD015, kPlayerRadiusY = 0xD026;
constexpr Field kRadiusY = Field(0x26), kRadiusX = Field(0x27), kDamage = Field(0x28), kRow = Field(0x25),
                kDraw = kDrawFlags, kL33 = Field(0x33), kL35 = Field(0x35), kL36 = Field(0x36), kL37 = Field(0x37),
                kL38 = Field(0x38);
// The foe's records: the body and the limb records 2-9 on the pages the spawner
// gives them when the mode has just cleared every record.
constexpr uint8_t kBody = 0xD1;
constexpr uint8_t limb_page(int sub_id) { return uint8_t(0xD0 + sub_id); }

struct Limbs : RecordMachine {
    explicit Limbs(uint8_t sub_id) : RecordMachine(gbx_test_image(), 0x05, sub_id, limb_page(sub_id), 0x0F) {
        write(hittable(kBody), {1, 5, 1});
        write(kBodyPage, {kBody});
        for (int s = 2; s < 10; s++) {
            write(uint16_t(kPartPages + s - 2), {limb_page(s)});
            write(hittable(limb_page(s)), {1, 5, uint8_t(s)});
        }
        write(kPose, {0});
        write(kGiantY, {0, 0});
        body(0x40, 0x50, 0xFE);
        controller(0x20, 0x20);
        write(kPlayerRadiusY, {6});
    }
    void body(uint8_t y, uint8_t x, uint8_t z = 0) {
        at(y, x, kBody);
        set(kZ, z, kBody);
    }
    gbx::Result run(uint8_t sub_id) { return frame(kHandler, kRun, limb_page(sub_id)); }
    uint8_t f(int sub_id, Field fl) const { return field(fl, limb_page(sub_id)); }
    void put(int sub_id, Field fl, uint8_t v) { set(fl, v, limb_page(sub_id)); }
    std::pair<int, int> pos(int sub_id) const { return {f(sub_id, kY), f(sub_id, kX)}; }
    // A limb end already following, linked to the body.
    void following(int sub_id) {
        put(sub_id, kState, 1);
        put(sub_id, kRelated, 0x80);
        put(sub_id, kRelatedPage, kBody);
        put(sub_id, kCollisionFlags, 0x85);
        put(sub_id, kRadiusY, 5);
        put(sub_id, kRadiusX, 9);
        put(sub_id, kDamage, 0xFC);
    }
};

// The anchors stand at their pose's offset from the drawing, from their
// very first frame, 8-bit sums; pose 9's row takes every value above 8.
TEST(LargeFoeLimbs, Anchors) {
    struct Case { uint8_t sub_id, pose, gy, gx, y, x; };
    for (const Case& c : {Case{2, 0, 0x00, 0x00, 0x60, 0x3A}, Case{3, 7, 0x00, 0x00, 0x60, 0x66},
                          Case{2, 8, 0x04, 0xFC, 0x56, 0x34}, Case{3, 8, 0x04, 0xFC, 0x6A, 0x5C},
                          Case{2, 9, 0xF0, 0x10, 0x56, 0x50}, Case{3, 9, 0xF0, 0x10, 0x42, 0x78},
                          Case{2, 0x0C, 0, 0, 0x66, 0x40}, Case{2, 3, 0x00, 0xE0, 0x60, 0x1A},
                          Case{3, 0, 0xB0, 0xA0, 0x10, 0x06}}) {
        for (bool first : {true, false}) {
            SCOPED_TRACE(testing::Message() << int(c.sub_id) << " pose " << int(c.pose) << " first " << first);
            Limbs m(c.sub_id);
            if (!first) m.put(c.sub_id, kState, 1);
            m.write(kPose, {c.pose});
            m.write(kGiantY, {c.gy, c.gx});
            ASSERT_TRUE(m.run(c.sub_id).ok);
            EXPECT_EQ(m.pos(c.sub_id), std::make_pair(int(c.y), int(c.x)));
            EXPECT_EQ(m.f(c.sub_id, kState), 1);
            EXPECT_EQ(m.f(c.sub_id, kZ), 0);
            EXPECT_EQ(m.f(c.sub_id, kCollisionFlags), 0);
            EXPECT_EQ(m.f(c.sub_id, kDraw), first ? 0x83 : 0);
            EXPECT_EQ(m.animations(), first ? std::vector<uint8_t>{uint8_t(c.sub_id + 7)} : std::vector<uint8_t>{});
        }
    }
}

// The joints link their side's limb end and anchor on the first frame and
// sit at 3/4 (outer) or 3/8 (inner) of the signed way between them, each
// shifted term rounding down on its own.
TEST(LargeFoeLimbs, Joints) {
    struct Case { int dy, dx, outer_y, outer_x, inner_y, inner_x; };
    for (const Case& c : {Case{0, 0, 0, 0, 0, 0}, Case{8, -8, 6, -6, 3, -3}, Case{-1, 1, -2, 0, -2, 0},
                          Case{0x28, -0x40, 0x1E, -0x30, 0x0F, -0x18}, Case{3, 0x90, 1, -0x54, 0, -0x2A},
                          Case{0x0E, 0x0C, 10, 9, 4, 4}, Case{0x0C, 0x0E, 9, 10, 4, 4}, Case{-4, 2, -3, 1, -2, 0}}) {
        for (int joint = 6; joint < 10; joint++) {
            SCOPED_TRACE(testing::Message() << "joint " << joint << " d " << c.dy << "," << c.dx);
            Limbs m{uint8_t(joint)};
            const int side = joint & 1; // 0 left, 1 right
            const int anchor = 2 + side, end = 4 + side;
            m.at(0x50, 0x60, limb_page(anchor));
            m.at(uint8_t(0x50 + c.dy), uint8_t(0x60 + c.dx), limb_page(end));
            m.put(joint, kZ, 0x33);
            ASSERT_TRUE(m.run(uint8_t(joint)).ok);
            const bool outer = joint < 8;
            EXPECT_EQ(m.f(joint, kY), uint8_t(0x50 + (outer ? c.outer_y : c.inner_y)));
            EXPECT_EQ(m.f(joint, kX), uint8_t(0x60 + (outer ? c.outer_x : c.inner_x)));
            EXPECT_EQ(m.f(joint, kZ), 0x33);
            EXPECT_EQ(m.bytes(uint16_t(hittable(limb_page(joint)) + kRelated), 4),
                      (std::vector<uint8_t>{0x80, limb_page(end), 0x80, limb_page(anchor)}));
            EXPECT_EQ(m.f(joint, kState), 1);
            EXPECT_EQ(m.f(joint, kDraw), 0x82);
            const uint8_t anims[] = {0x0D, 0x0E, 0x0B, 0x0C};
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{anims[joint - 6]});
            // Later frames follow the anchors and limb ends without a new animation.
            m.at(0x50, 0x60, limb_page(end));
            ASSERT_TRUE(m.run(uint8_t(joint)).ok);
            EXPECT_EQ(m.pos(joint), std::make_pair(0x50, 0x60));
            EXPECT_TRUE(m.animations().empty());
        }
    }
}

// First frame of a limb end: its box, row, damage, link to the body,
// animation and priority; then it stands at its pose's offset from the body
// record with the body's z, every frame.
TEST(LargeFoeLimbs, LimbEndsFollow) {
    struct Case { uint8_t sub_id, pose; int dy, dx; };
    for (const Case& c : {Case{4, 0, 0x30, -0x28}, Case{4, 5, 0x30, -0x28}, Case{4, 9, 0x30, -0x28},
                          Case{4, 8, 0x18, -0x30}, Case{4, 6, 0x30, -0x1F}, Case{4, 0x0A, 0x30, -0x1F},
                          Case{5, 1, 0x30, 0x28}, Case{5, 8, 0x30, 0x28}, Case{5, 9, 0x18, 0x30},
                          Case{5, 7, 0x30, 0x31}, Case{5, 0x0B, 0x30, 0x31}, Case{5, 5, 0x30, 0x28}, Case{5, 6, 0x30, 0x31}}) {
        SCOPED_TRACE(testing::Message() << int(c.sub_id) << " pose " << int(c.pose));
        Limbs m(c.sub_id);
        m.write(kPose, {c.pose});
        m.body(0x40, 0xF0, 0xFA); // x sums wrap
        ASSERT_TRUE(m.run(c.sub_id).ok);
        EXPECT_EQ(m.f(c.sub_id, kState), 1);
        EXPECT_EQ(m.bytes(uint16_t(hittable(limb_page(c.sub_id)) + 0x24), 5),
                  (std::vector<uint8_t>{0x80, 0x65, 5, 9, 0xFC}));
        EXPECT_EQ(m.f(c.sub_id, kRelated), 0x80);
        EXPECT_EQ(m.f(c.sub_id, kRelatedPage), kBody);
        EXPECT_EQ(m.f(c.sub_id, kDraw), 0x82);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(c.sub_id - 1)});
        EXPECT_EQ(m.pos(c.sub_id), std::make_pair(0x40 + c.dy, (0xF0 + c.dx) & 0xFF));
        EXPECT_EQ(m.f(c.sub_id, kZ), 0xFA);
        // Without a request nothing of the slam's fields is touched.
        m.body(0x44, 0x10, 0);
        m.write(uint16_t(hittable(limb_page(c.sub_id)) + kSubState), {0x11, 0x22});
        m.put(c.sub_id, kL37, 0x33);
        m.put(c.sub_id, kL38, 0x44);
        ASSERT_TRUE(m.run(c.sub_id).ok);
        EXPECT_EQ(m.pos(c.sub_id), std::make_pair(0x44 + c.dy, (0x10 + c.dx) & 0xFF));
        EXPECT_EQ(m.bytes(uint16_t(hittable(limb_page(c.sub_id)) + kState), 3), (std::vector<uint8_t>{1, 0x11, 0x22}));
        EXPECT_EQ(m.f(c.sub_id, kL37), 0x33);
        EXPECT_EQ(m.f(c.sub_id, kL38), 0x44);
        EXPECT_EQ(m.f(c.sub_id, kZ), 0);
        EXPECT_TRUE(m.animations().empty());
    }
}

// A slam from the request to the body's counter, frame by frame: the wait
// (the limb end keeps its place while the body moves), the 19-pixel rise, the
// aim at the character's x of the phase's second frame, the fall to the
// floor line, the lie with its wide box, the return to home on the exact
// pixel, and the end.
TEST(LargeFoeLimbs, Slam) {
    for (uint8_t sub_id : {4, 5}) {
        SCOPED_TRACE(int(sub_id));
        const bool left = sub_id == 4;
        Limbs m(sub_id);
        m.following(sub_id);
        m.body(0x40, 0x50);
        m.set(kCounter, 7, kBody);
        m.put(sub_id, kLocal30, 1);
        m.put(sub_id, kSubState, 3);
        ASSERT_TRUE(m.run(sub_id).ok);
        // Taken, and placed by pose in the same frame.
        EXPECT_EQ(m.bytes(uint16_t(hittable(limb_page(sub_id)) + kState), 3), (std::vector<uint8_t>{2, 0, 0x1E}));
        EXPECT_EQ(m.f(sub_id, kLocal30), 0);
        EXPECT_EQ(m.f(sub_id, kL37), 0x30);
        EXPECT_EQ(m.f(sub_id, kL38), left ? 0xD8 : 0x28);
        const int home_x = left ? 0x28 : 0x78;
        EXPECT_EQ(m.pos(sub_id), std::make_pair(0x70, home_x));
        // The wait: 30 frames, the limb end standing still while the body moves.
        m.body(0x38, 0x58);
        for (int i = 0; i < 29; i++) ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kSubState), 0);
        EXPECT_EQ(m.f(sub_id, kCounter), 1);
        EXPECT_EQ(m.pos(sub_id), std::make_pair(0x70, home_x));
        EXPECT_TRUE(m.sounds().empty());
        m.put(sub_id, kAngle, 0x10);    // the rise sets its own angle
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kSubState), 1);
        EXPECT_EQ(m.bytes(uint16_t(hittable(limb_page(sub_id)) + kAngle), 1), std::vector<uint8_t>{0});
        EXPECT_EQ(m.f(sub_id, kSpeed), 0x28);
        EXPECT_EQ(m.f(sub_id, kDamage), 0xF8);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x74});
        EXPECT_EQ(m.pos(sub_id), std::make_pair(0x70, home_x));
        // The rise: 19 pixels, the offset from the body noted after each.
        for (int i = 0; i < 20; i++) ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kSubState), 2);
        EXPECT_EQ(m.f(sub_id, kCounter), 6);
        EXPECT_EQ(m.pos(sub_id), std::make_pair(0x70 - 19, home_x));
        EXPECT_EQ(m.f(sub_id, kL37), uint8_t(0x70 - 19 - 0x38));
        EXPECT_EQ(m.f(sub_id, kL38), uint8_t(home_x - 0x58));
        // The aim: the target is the character's x of the second frame.
        m.controller(0x90, 0x30);
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kL35), 0);
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kL35), 0xA5);
        EXPECT_EQ(m.f(sub_id, kL36), 0x30);
        m.controller(0x90, 0x80);
        for (int i = 0; i < 3; i++) ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kSubState), 2);
        EXPECT_TRUE(m.animations().empty());
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kSubState), 3);
        EXPECT_EQ(m.f(sub_id, kSpeed), 0x78);
        EXPECT_EQ(m.f(sub_id, kRadiusX), 0x0E);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(sub_id + 1)});
        EXPECT_EQ(m.pos(sub_id), std::make_pair(0x70 - 19, home_x));
        // The fall, at 3 pixels a frame, ends on the first frame at or below
        // line 0xA0.
        int frames = 0;
        while (m.f(sub_id, kSubState) == 3 && frames < 40) {
            ASSERT_TRUE(m.run(sub_id).ok);
            frames++;
            if (m.f(sub_id, kSubState) == 3) {
                EXPECT_LT(m.f(sub_id, kY), 0xA0);
            }
        }
        EXPECT_EQ(m.f(sub_id, kSubState), 4);
        EXPECT_GE(m.f(sub_id, kY), 0xA0);
        EXPECT_LE(m.f(sub_id, kY), 0xA2);
        EXPECT_NEAR(m.f(sub_id, kX), 0x30, 8);
        EXPECT_EQ(m.read(kShake), 0x1E);
        EXPECT_EQ(m.f(sub_id, kCounter), 0x3C);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x74, 0x6F}));
        EXPECT_EQ(m.f(sub_id, kL37), uint8_t(m.f(sub_id, kY) - 0x38));
        const auto floor = m.pos(sub_id);
        // The lie: the wide box until ten frames before its end.
        for (int i = 0; i < 49; i++) ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kRadiusX), 0x0E);
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kRadiusX), 9);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(sub_id - 1)});
        for (int i = 0; i < 9; i++) ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kSubState), 4);
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kSubState), 5);
        EXPECT_EQ(m.f(sub_id, kSpeed), 0x1E);
        EXPECT_EQ(m.pos(sub_id), floor);
        // The return, to the home offset from the body's place now.
        const auto home = std::make_pair(0x38 + 0x30, 0x58 + (left ? -0x28 : 0x28));
        frames = 0;
        while (m.f(sub_id, kSubState) == 5 && frames < 200) {
            ASSERT_TRUE(m.run(sub_id).ok);
            frames++;
        }
        EXPECT_EQ(m.f(sub_id, kSubState), 6);
        EXPECT_EQ(m.pos(sub_id), home);
        EXPECT_EQ(m.f(sub_id, kDamage), 0xF8);
        EXPECT_EQ(m.field(kCounter, kBody), 7);
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kState), 1);
        EXPECT_EQ(m.f(sub_id, kDamage), 0xFC);
        EXPECT_EQ(m.field(kCounter, kBody), 8);
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kState), 1);
        EXPECT_EQ(m.pos(sub_id), home);
    }
}

// The hurt poses hold a slam in any phase: the limb end rides with the body at
// its noted offset, the phase does not run and nothing is carried; the
// slam goes on where it stopped.
TEST(LargeFoeLimbs, SlamHeldByHurtPose) {
    for (uint8_t pose : {6, 7}) {
        Limbs m(5);
        m.following(5);
        m.put(5, kState, 2);
        m.put(5, kSubState, 1);
        m.put(5, kCounter, 9);
        m.put(5, kSpeed, 0x28);
        m.put(5, kL37, 0x10);
        m.put(5, kL38, 0xF0);
        m.put(5, kLocal31, 0x55);
        m.put(5, kL33, 0x66);
        m.write(kAttached, {0x12});
        m.write(kPose, {pose});
        m.body(0x40, 0x08, 0xFC);
        ASSERT_TRUE(m.run(5).ok);
        EXPECT_EQ(m.pos(5), std::make_pair(0x50, 0xF8));
        EXPECT_EQ(m.f(5, kZ), 0xFC);
        EXPECT_EQ(m.f(5, kCounter), 9);
        EXPECT_EQ(m.f(5, kLocal31), 0x55);
        EXPECT_EQ(m.f(5, kL33), 0x66);
        EXPECT_EQ(m.read(kAttached), 0x12);
        m.write(kPose, {0});
        ASSERT_TRUE(m.run(5).ok);
        EXPECT_EQ(m.f(5, kCounter), 8);
        EXPECT_EQ(m.pos(5), std::make_pair(0x4F, 0xF8));
        EXPECT_EQ(m.f(5, kLocal31), 0);
        EXPECT_EQ(m.f(5, kL33), 0xF8);
    }
}

// The hold: the large box and harder damage at home until the body's pose
// is 0, without carrying; a pose already 0 ends it in its first frame. A
// request made meanwhile waits for the following state.
TEST(LargeFoeLimbs, Hold) {
    for (uint8_t sub_id : {4, 5}) {
        SCOPED_TRACE(int(sub_id));
        Limbs m(sub_id);
        m.following(sub_id);
        m.body(0x40, 0x50, 0xF0);
        m.write(kPose, {4});
        m.put(sub_id, kLocal30, 2);
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kState), 3);
        m.put(sub_id, kLocal31, 0x55);
        m.write(kPose, {8}); // the hold stays at home in any pose, and moves with the body
        m.body(0x38, 0x50, 0xF0);
        for (int i = 0; i < 3; i++) {
            ASSERT_TRUE(m.run(sub_id).ok);
            EXPECT_EQ(m.f(sub_id, kState), 3);
            EXPECT_EQ(m.bytes(uint16_t(hittable(limb_page(sub_id)) + kRadiusY), 3),
                      (std::vector<uint8_t>{0x0E, 0x0A, 0xF8}));
            EXPECT_EQ(m.pos(sub_id), std::make_pair(0x68, sub_id == 4 ? 0x28 : 0x78));
            EXPECT_EQ(m.f(sub_id, kZ), 0xF0);
            EXPECT_EQ(m.animations(), i == 0 ? std::vector<uint8_t>{uint8_t(sub_id + 3)} : std::vector<uint8_t>{});
        }
        EXPECT_EQ(m.f(sub_id, kLocal31), 0x55);
        m.put(sub_id, kLocal30, 1);
        m.write(kPose, {0});
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kState), 1);
        EXPECT_EQ(m.bytes(uint16_t(hittable(limb_page(sub_id)) + kRadiusY), 3), (std::vector<uint8_t>{5, 9, 0xFC}));
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(sub_id - 1)});
        EXPECT_EQ(m.f(sub_id, kLocal30), 1);
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.f(sub_id, kState), 2);
        EXPECT_EQ(m.f(sub_id, kLocal30), 0);
    }
    // A hold taken in pose 0 is over in its first frame.
    Limbs m(4);
    m.following(4);
    m.put(4, kState, 3);
    ASSERT_TRUE(m.run(4).ok);
    EXPECT_EQ(m.f(4, kState), 1);
    EXPECT_EQ(m.bytes(uint16_t(hittable(limb_page(4)) + kRadiusY), 3), (std::vector<uint8_t>{5, 9, 0xFC}));
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{7, 3}));
}

// The carry step: who stands (not rising, within radius_x + 6 across, the
// feet within a pixel of the top), the snap to the top, the first frame
// carrying nothing, the carry by the limb end's x move within x 5-0x9B, and
// nothing at all once the limb end is out of the collision pass.
TEST(LargeFoeLimbs, Carry) {
    // The limb end follows the body from x `start` by `move`; its top is
    // 0x70 - (6 + 5 + 3) = 0x62, and a character within 15 across stands.
    struct Case { uint8_t py, px, speed_z_high, l31, start; int move; bool stands; uint8_t ex; };
    for (const Case& c : {Case{0x62, 0x28, 0x00, 1, 0x28, 2, true, 0x2A}, Case{0x61, 0x28, 0x7F, 1, 0x28, -3, true, 0x25},
                          Case{0x63, 0x37, 0x00, 1, 0x28, 0, true, 0x37}, Case{0x60, 0x28, 0x00, 1, 0x28, 2, false, 0x28},
                          Case{0x64, 0x28, 0x00, 1, 0x28, 2, false, 0x28}, Case{0x62, 0x28, 0x80, 1, 0x28, 2, false, 0x28},
                          Case{0x62, 0x19, 0x00, 1, 0x28, 0, true, 0x19}, Case{0x62, 0x18, 0x00, 1, 0x28, 0, false, 0x18},
                          Case{0x62, 0x38, 0x00, 1, 0x28, 0, false, 0x38}, Case{0x62, 0x28, 0x00, 0, 0x28, 2, true, 0x28},
                          Case{0x62, 0x06, 0x00, 1, 0x08, -1, true, 0x05}, Case{0x62, 0x06, 0x00, 1, 0x08, -2, true, 0x06},
                          Case{0x62, 0x9A, 0x00, 1, 0x98, 1, true, 0x9B}, Case{0x62, 0x9A, 0x00, 1, 0x98, 2, true, 0x9A},
                          Case{0x62, 0x60, 0x00, 0, 0x5E, 2, true, 0x60}, Case{0x62, 0xA0, 0x00, 0, 0x9E, 2, true, 0xA0}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.py) << " " << int(c.px) << " move " << c.move);
        Limbs m(4);
        m.following(4);
        m.at(0x70, c.start, limb_page(4));
        m.put(4, kL33, c.start);
        m.put(4, kLocal31, c.l31);
        m.body(0x40, uint8_t(c.start + 0x28 + c.move));
        m.controller(c.py, c.px);
        m.write(kPlayerSpeedZHigh, {c.speed_z_high});
        m.write(kAttached, {0});
        ASSERT_TRUE(m.run(4).ok);
        EXPECT_EQ(m.f(4, kX), uint8_t(c.start + c.move));
        EXPECT_EQ(m.f(4, kL33), uint8_t(c.start + c.move));
        EXPECT_EQ(m.f(4, kLocal31), c.stands ? 1 : 0);
        EXPECT_EQ(m.read(kAttached), c.stands ? limb_page(4) : 0);
        EXPECT_EQ(m.read(uint16_t(kController + kY)), c.stands ? 0x62 : c.py);
        EXPECT_EQ(m.read(uint16_t(kController + kX)), c.ex);
    }
    // Out of the collision pass the step writes nothing.
    Limbs m(5);
    m.following(5);
    m.put(5, kCollisionFlags, 0x05);
    m.put(5, kLocal31, 1);
    m.put(5, kL33, 0x44);
    m.controller(0x62, 0x78);
    ASSERT_TRUE(m.run(5).ok);
    EXPECT_EQ(m.pos(5), std::make_pair(0x70, 0x78));
    EXPECT_EQ(m.f(5, kL33), 0x44);
    EXPECT_EQ(m.read(kAttached), 0);
    EXPECT_EQ(m.read(uint16_t(kController + kY)), 0x62);
}

// The left limb end's slam is held by the hurt poses too; an offset below
// the body of 0x80 or more is taken from the body record all the same.
TEST(LargeFoeLimbs, LeftSlamHeldFarBelow) {
    for (uint8_t sub_id : {4, 5}) {
        SCOPED_TRACE(int(sub_id));
        Limbs m(sub_id);
        m.following(sub_id);
        m.put(sub_id, kState, 2);
        m.put(sub_id, kSubState, 3);
        m.put(sub_id, kCounter, 9);
        m.put(sub_id, kL37, 0x94);
        m.put(sub_id, kL38, 0x10);
        m.write(kPose, {6});
        m.body(0x10, 0x08, 0xFC);
        m.write(uint16_t(kBody << 8 | kY), {0x77, 0, 0x66});
        ASSERT_TRUE(m.run(sub_id).ok);
        EXPECT_EQ(m.pos(sub_id), std::make_pair(0xA4, 0x18));
        EXPECT_EQ(m.f(sub_id, kSubState), 3);
    }
}

// The fall goes on at 0x9F and ends at 0xA0.
TEST(LargeFoeLimbs, FallEndsAtTheFloorLine) {
    for (uint8_t y : {0x9C, 0x9D}) {
        SCOPED_TRACE(int(y));
        Limbs m(4);
        m.following(4);
        m.put(4, kState, 2);
        m.put(4, kSubState, 3);
        m.put(4, kSpeed, 0x78);
        m.put(4, kL35, 0xB0);
        m.put(4, kL36, 0x30);
        m.at(y, 0x30, limb_page(4));
        ASSERT_TRUE(m.run(4).ok);
        EXPECT_EQ(m.f(4, kY), y + 3);
        EXPECT_EQ(m.f(4, kSubState), y + 3 >= 0xA0 ? 4 : 3);
    }
}

// The fall's animation started with the frame list low in bank 0x0C: the
// start leaves HL on the list, and nothing is written through it (there a
// write selects a RAM bank).
TEST(LargeFoeLimbs, FallStartWritesNothingThroughTheFrameList) {
    Limbs m(5);
    m.following(5);
    m.put(5, kState, 2);
    m.put(5, kSubState, 2);
    m.put(5, kCounter, 1);
    m.put_rom(0x0C, uint16_t(0x6EF7 + 2 * 0x05), {0x00, 0x5F});
    m.put_rom(0x0C, 0x5F00, {0x34, 0x52});
    ASSERT_TRUE(m.run(5).ok);
    EXPECT_EQ(m.f(5, kSubState), 3);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{6});
    EXPECT_EQ(m.bytes(uint16_t(hittable(limb_page(5)) + 0x1E), 2), (std::vector<uint8_t>{0x34, 0x12}));
    EXPECT_EQ(m.translated()->ram_bank, 0);
    EXPECT_EQ(m.mapped_bank(), 0x0F);
}

// The return's target with the 8-bit sums wrapping: done on the exact
// pixel still.
TEST(LargeFoeLimbs, ReturnWithWrappingSums) {
    struct Case { uint8_t sub_id, by, bx, ey, ex; };
    for (const Case& c : {Case{4, 0xD8, 0x90, 0x08, 0x68}, Case{5, 0x40, 0x90, 0x70, 0xB8}}) {
        SCOPED_TRACE(int(c.sub_id));
        Limbs m(c.sub_id);
        m.following(c.sub_id);
        m.put(c.sub_id, kState, 2);
        m.put(c.sub_id, kSubState, 5);
        m.put(c.sub_id, kSpeed, 0x1E);
        m.body(c.by, c.bx);
        m.at(c.ey, c.ex, limb_page(c.sub_id));
        ASSERT_TRUE(m.run(c.sub_id).ok);
        EXPECT_EQ(m.f(c.sub_id, kSubState), 6);
        EXPECT_EQ(m.pos(c.sub_id), std::make_pair(int(c.ey), int(c.ex)));
    }
}

// Rising above the body: the offset noted is signed on both axes.
TEST(LargeFoeLimbs, RiseOffsetAboveTheBody) {
    Limbs m(5);
    m.following(5);
    m.put(5, kState, 2);
    m.put(5, kSubState, 1);
    m.put(5, kCounter, 5);
    m.put(5, kSpeed, 0x28);
    m.put(5, kAngle, 0);
    m.at(0x30, 0x60, limb_page(5));
    m.body(0x40, 0x50);
    ASSERT_TRUE(m.run(5).ok);
    EXPECT_EQ(m.pos(5), std::make_pair(0x2F, 0x60));
    EXPECT_EQ(m.f(5, kL37), 0xEF);
    EXPECT_EQ(m.f(5, kL38), 0x10);
}

// The slam's end touches nothing of the hold; a hold already waiting does
// not start again.
TEST(LargeFoeLimbs, SlamEndAndHoldWait) {
    for (uint8_t x_offset : {0, 1}) {
        SCOPED_TRACE(int(x_offset));
        Limbs m(4);
        m.following(4);
        m.put(4, kState, 2);
        m.put(4, kSubState, 6);
        m.put(4, kL38, x_offset);
        m.at(0x70, 0x28, limb_page(4));
        ASSERT_TRUE(m.run(4).ok);
        EXPECT_EQ(m.f(4, kState), 1);
        EXPECT_EQ(m.bytes(uint16_t(hittable(limb_page(4)) + kRadiusY), 3), (std::vector<uint8_t>{5, 9, 0xFC}));
        EXPECT_TRUE(m.animations().empty());
    }
    Limbs h(5);
    h.following(5);
    h.put(5, kState, 3);
    h.put(5, kSubState, 1);
    h.write(kPose, {4});
    ASSERT_TRUE(h.run(5).ok);
    EXPECT_EQ(h.f(5, kState), 3);
    EXPECT_EQ(h.bytes(uint16_t(hittable(limb_page(5)) + kRadiusY), 3), (std::vector<uint8_t>{5, 9, 0xFC}));
    EXPECT_TRUE(h.animations().empty());
}

// Standing on a limb end high up, its top above line 0: the feet a pixel
// above the top still stand.
TEST(LargeFoeLimbs, CarryNearTheTop) {
    Limbs m(4);
    m.following(4);
    m.put(4, kLocal31, 1);
    m.put(4, kL33, 0x28);
    m.body(0xDC, 0x50);
    m.controller(0xFD, 0x28);
    m.write(kPlayerSpeedZHigh, {0});
    ASSERT_TRUE(m.run(4).ok);
    EXPECT_EQ(m.pos(4), std::make_pair(0x0C, 0x28));
    EXPECT_EQ(m.read(kAttached), limb_page(4));
    EXPECT_EQ(m.read(uint16_t(kController + kY)), 0xFE);
}

} // namespace
