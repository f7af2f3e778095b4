// Falling debris: the two spawners' counts and the pieces they make, the
// falling piece's random start, landing, growing break box and end, the
// burst maker's wait for six free records and its six pieces, the burst
// piece's set-up and flight, and the scene piece that breaks at y 0xA0.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0, kHandler = 0x77A5, kSoundIndex = 0xFFB3;
constexpr uint16_t kRng = 0xFF94, kCameraY = 0xFFA8, kCameraX = 0xFFAA, kRoomType = 0xCC4F, kTileMap = 0xCF00;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kCounter = 0x06, kAngle = 0x09, kYFraction = 0x0A,
    kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14, kSpeedZHigh = 0x15, kRelated = 0x16,
    kRelatedPage = 0x17, kDrawFlags = 0x1A, kAttributesBase = 0x1B, kAttributes = 0x1C, kTileBase = 0x1D,
    kSpriteLayout = 0x1E, kAnimCounter = 0x20, kAnimParam = 0x21, kCollisionFlags = 0x24, kRadiusY = 0x26, kRadiusX = 0x27, kDamage = 0x28,
    kHealth = 0x29,
};

uint16_t at(uint8_t page, Field f) { return uint16_t(page << 8 | 0xC0 | f); }

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t sub_id, uint8_t page = kPage) : gbx::Machine(gbx_test_image()), page_(page) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {page});
        write(kSoundIndex, {0xA0});
        // Animations of id 0x48: 0 and 2 a loop of one picture each; 1 the
        // break, params 0, 2, 4, 6, 8 four frames each, then the end mark
        // (bit 7 alone, which is all the handler looks at).
        put_rom(0x15, uint16_t(0x718F + 2 * 0x48), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x20, 0x7C, 0x40, 0x7C});
        put_rom(0x15, 0x7C10, {8, 0, 0, 0xFF, 0xFD});
        put_rom(0x15, 0x7C20, {4, 0, 0, 4, 0, 2, 4, 0, 4, 4, 0, 6, 4, 0, 8, 4, 0, 0x80, 0xFF, 0xFD});
        put_rom(0x15, 0x7C40, {8, 2, 0, 0xFF, 0xFD});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x48), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x34, 0x12, 0x78, 0x56});
        field(kEnabled, 1);
        field(kId, 0x48);
        field(kSubId, sub_id);
    }
    void field(Field f, uint8_t v) { write(at(page_, f), {v}); }
    uint8_t field(Field f) const { return read(at(page_, f)); }
    // The status in A changes nothing: every frame runs with another, and
    // with other leftovers in B.
    void run() {
        const uint8_t status = uint8_t(frames_ % 3), b = uint8_t(frames_++ * 0x32);
        regs(status, b, 0x22, page_, 0x33, 0x77, 0xA5);
        flags(status == 0, false, false, false);
        const uint8_t sound = hram(kSoundIndex);
        const auto r = call(kHandler);
        ASSERT_TRUE(r.ok) << r.failure;
        if (hram(kSoundIndex) != sound) sounds.push_back(read(uint16_t(0xC000 | sound)));
    }
    bool gone() const { return bytes(at(page_, kEnabled), 0x40) == std::vector<uint8_t>(0x40, 0); }
    // Records of the class in use other than this one.
    std::vector<uint8_t> others() const {
        std::vector<uint8_t> pages;
        for (int p = 0xD0; p <= 0xDF; p++)
            if (p != page_ && read(at(uint8_t(p), kEnabled))) pages.push_back(uint8_t(p));
        return pages;
    }
    std::vector<uint8_t> sounds;

private:
    uint8_t page_;
    int frames_ = 0;
};

// The random step of the kernel: the byte the piece's start is taken from.
uint8_t next_random(uint8_t low, uint8_t high) {
    const unsigned t = 3u * unsigned(high << 8 | low);
    return uint8_t((t >> 8) + low);
}

// Frame 0 loads the count; a piece whenever the stepped count is a
// multiple of 16; gone when it reaches 0. A full class skips pieces and
// the count goes on all the same.
TEST(FallingDebris, Spawners) {
    struct Case {
        uint8_t sub_id, count, made;
        int pieces, first;
    } cases[] = {{0, 0x96, 1, 9, 6}, {4, 0x61, 5, 6, 1}};
    for (const Case& k : cases) {
        for (bool full : {false, true}) {
            SCOPED_TRACE(int(k.sub_id) * 2 + full);
            Machine m(k.sub_id);
            if (full)
                for (int p = 0xD0; p <= 0xDF; p++)
                    if (p != kPage) m.write(at(uint8_t(p), kEnabled), {0x01});
            m.run();
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kCounter), k.count);
            std::vector<int> frames;
            size_t seen = m.others().size();
            int frame = 1;
            for (; frame <= k.count && !m.gone(); frame++) {
                m.run();
                if (frame < k.count) {
                    std::vector<uint8_t> want(0x40, 0);
                    want[kEnabled] = 1, want[kId] = 0x48, want[kSubId] = k.sub_id, want[kState] = 1;
                    want[kCounter] = uint8_t(k.count - frame);
                    ASSERT_EQ(m.bytes(at(kPage, kEnabled), 0x40), want) << frame;
                }
                // Where a full class leaves the allocator's pointer.
                ASSERT_EQ(m.bytes(0xE0C0, 3), (std::vector<uint8_t>(3, 0))) << frame;
                if (m.others().size() != seen) {
                    seen = m.others().size();
                    frames.push_back(frame);
                    const uint8_t p = m.others().back();
                    EXPECT_EQ(m.bytes(at(p, kEnabled), 6), (std::vector<uint8_t>{1, 0x48, k.made, 0, 0, 0}));
                }
            }
            EXPECT_TRUE(m.gone());
            EXPECT_EQ(frame - 1, k.count) << "gone on the frame the count reaches 0";
            if (full) {
                EXPECT_TRUE(frames.empty());
            } else {
                ASSERT_EQ(int(frames.size()), k.pieces);
                for (int i = 0; i < k.pieces; i++) EXPECT_EQ(frames[i], k.first + 16 * i);
            }
            EXPECT_TRUE(m.sounds.empty());
        }
    }
}

// The start: 7 pixels above the top of the view over a random spot, from
// one random byte r, all sums wrapping.
TEST(FallingDebris, PieceStart) {
    struct Case {
        uint8_t rng_low, rng_high, camera_y, camera_x;
    } cases[] = {{0x00, 0x00, 0x00, 0x00}, {0x37, 0x12, 0x20, 0x40}, {0xFF, 0xFF, 0xF0, 0xE8}, {0x5A, 0xA5, 0x90, 0x70}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.rng_high) * 256 + k.rng_low);
        Machine m(1);
        m.write(kRng, {k.rng_low, k.rng_high});
        m.write(kCameraY, {k.camera_y});
        m.write(kCameraX, {k.camera_x});
        m.run();
        const uint8_t r = next_random(k.rng_low, k.rng_high);
        const uint8_t h = uint8_t((r & 0x70) + 8);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), uint8_t(k.camera_y + h));
        EXPECT_EQ(m.field(kX), uint8_t(k.camera_x + 0x28 + (r & 7) * 16));
        EXPECT_EQ(m.field(kZ), uint8_t(-(h + 7)));
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(kCollisionFlags), 0x80);
        EXPECT_EQ(m.read(kRng), r);
    }
}

// The fall with gravity 0x20 from z -0x0F; the break from the landing
// frame: picture, sound 0xA5, the box in five sizes of four frames each,
// gone on the twentieth frame after. A listed ground tile ends it at
// landing with the ground effect instead.
TEST(FallingDebris, PieceFallAndBreak) {
    for (bool hazard : {false, true}) {
        SCOPED_TRACE(hazard);
        Machine m(1);
        m.write(kRng, {0x00, 0x00});  // r 0: y 8, x 0x28, z -0x0F
        m.write(kCameraY, {0x40});
        m.write(kCameraX, {0x10});
        m.write(kRoomType, {0});
        m.run();
        ASSERT_EQ(m.field(kY), 0x48);
        ASSERT_EQ(m.field(kX), 0x38);
        m.write(uint16_t(kTileMap + ((0x48 + 5) & 0xF0) + (0x38 >> 4)), {uint8_t(hazard ? 0xFD : 0x00)});
        int z = int8_t(m.field(kZ)) * 256, speed = 0, frame = 0;
        while (true) {
            frame++;
            m.run();
            if (hazard && m.gone()) break;
            if (m.field(kState) != 1) break;
            z += speed;
            speed += 0x20;
            ASSERT_EQ(int8_t(m.field(kZ)), z >> 8) << frame;
            ASSERT_LT(frame, 20);
        }
        EXPECT_EQ(frame, 16);  // 0 + 0x20 + ... + 0x1E0 = 0xF00: down from z -0x0F
        if (hazard) {
            EXPECT_TRUE(m.gone());
            EXPECT_TRUE(m.sounds.empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xA5}));
        EXPECT_EQ(m.bytes(at(kPage, kAttributesBase), 3), (std::vector<uint8_t>{0x0B, 0x0B, 0x02}));
        const uint8_t sizes[5][2] = {{4, 9}, {6, 11}, {9, 12}, {10, 13}, {11, 14}};
        for (int after = 0; after < 20; after++) {
            if (after) m.run();
            ASSERT_FALSE(m.gone()) << after;
            EXPECT_EQ(m.field(kRadiusY), sizes[after / 4][0]) << after;
            EXPECT_EQ(m.field(kRadiusX), sizes[after / 4][1]) << after;
        }
        m.run();
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.sounds.size(), 1u);
    }
}

// Fewer than six free records: it waits, unchanged. Six: the pieces go
// to the lowest free pages with angles 6 down to 1 at the related
// record's position, and the maker is gone.
TEST(FallingDebris, BurstMaker) {
    Machine m(2, 0xDE);
    const uint8_t related = 0xD9;
    m.write(at(related, kEnabled), {1});
    m.write(at(related, kY), {0x52, 0, 0x63, 0, 0xF4});
    m.field(kRelated, 0xC0);
    m.field(kRelatedPage, related);
    // With the maker and the related record, nine in use leave 5 free.
    for (uint8_t p : {0xD0, 0xD2, 0xD4, 0xD5, 0xD6, 0xDB, 0xDC, 0xDD, 0xDF}) m.write(at(p, kEnabled), {1});
    for (int i = 0; i < 3; i++) {
        m.run();
        EXPECT_EQ(m.others().size(), 10u);
        EXPECT_EQ(m.field(kState), 0);
    }
    m.write(at(0xD4, kEnabled), {0});
    m.run();
    EXPECT_TRUE(m.gone());
    const uint8_t pages[6] = {0xD1, 0xD3, 0xD4, 0xD7, 0xD8, 0xDA};
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.bytes(at(pages[i], kEnabled), 5), (std::vector<uint8_t>{1, 0x48, 3, 0, 0}));
        EXPECT_EQ(m.read(at(pages[i], kAngle)), 6 - i);
        EXPECT_EQ(m.read(at(pages[i], kY)), 0x52);
        EXPECT_EQ(m.read(at(pages[i], kX)), 0x63);
        EXPECT_EQ(m.read(at(pages[i], kZ)), 0xF4);
    }
    EXPECT_EQ(m.others().size(), 15u);
}

// Set up without moving; the flight angle by the creation angle; then
// gravity 0x18 from 0xFF20 and motion by the angle, until it lands.
TEST(FallingDebris, BurstPiece) {
    const uint8_t angles[6] = {0x04, 0x08, 0x0D, 0x16, 0x1A, 0x1E};
    for (int a = 1; a <= 6; a++) {
        SCOPED_TRACE(a);
        Machine m(3);
        m.field(kAngle, uint8_t(a));
        m.field(kY, 0x60);
        m.field(kX, 0x60);
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kAngle), angles[a - 1]);
        EXPECT_EQ(m.field(kY), 0x60);
        EXPECT_EQ(m.field(kX), 0x60);
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kSpeedZ), 0x20);
        EXPECT_EQ(m.field(kSpeedZHigh), 0xFF);
        EXPECT_EQ(m.field(kCollisionFlags), 0x80);
        EXPECT_EQ(m.field(kRadiusY), 2);
        EXPECT_EQ(m.field(kRadiusX), 2);
        EXPECT_EQ(m.field(kDamage), 0xFC);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.bytes(at(kPage, kAttributesBase), 3), (std::vector<uint8_t>{0x0B, 0x0B, 0x02}));
        EXPECT_EQ(m.bytes(at(kPage, kSpriteLayout), 2), (std::vector<uint8_t>{0x78, 0x56})) << "animation 2";
        const uint8_t counter = m.field(kAnimCounter);
        int z = 0, speed = -0xE0, frame = 0;
        while (!m.gone()) {
            frame++;
            const uint8_t y = m.field(kY), x = m.field(kX);
            m.run();
            z += speed;
            speed += 0x18;
            if (z >= 0) break;
            ASSERT_EQ(int8_t(m.field(kZ)), z >> 8) << frame;
            EXPECT_TRUE(m.field(kY) != y || m.field(kX) != x) << frame;
            EXPECT_EQ(m.field(kAnimCounter), counter);
            ASSERT_LT(frame, 40);
        }
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(frame, 20);  // 0xFF20 + 0x18 a frame: up and back down to z 0
    }
}

// x from one random byte, the middle 0x40-0x5F left out; y 0x28, falling
// faster by 0x10 each frame, breaking at 0xA0 or more whatever lies
// there; never in the collision pass.
TEST(FallingDebris, ScenePiece) {
    struct Case {
        uint8_t rng_low, rng_high;
    } cases[] = {{0x00, 0x00}, {0x37, 0x12}, {0x3F, 0x00}, {0x40, 0x00}, {0xFF, 0xFF}, {0x90, 0x01}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.rng_high) * 256 + k.rng_low);
        Machine m(5);
        m.write(kRng, {k.rng_low, k.rng_high});
        m.write(kRoomType, {0});
        for (int c = 0; c < 0xC0; c++) m.write(uint16_t(kTileMap + c), {0xFD});
        m.run();
        uint8_t r = next_random(k.rng_low, k.rng_high) & 0x7F;
        if (r >= 0x40) r += 0x20;
        EXPECT_EQ(m.field(kX), r);
        EXPECT_EQ(m.field(kY), 0x28);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        int y = 0x2800, speed = 0, frame = 0;
        while (m.field(kState) == 1) {
            frame++;
            m.run();
            y += speed;
            speed += 0x10;
            ASSERT_EQ(m.field(kY) * 256 + m.field(kYFraction), y & 0xFFFF) << frame;
            ASSERT_LT(frame, 80);
        }
        EXPECT_EQ(frame, 63);
        EXPECT_GE(m.field(kY), 0xA0);
        EXPECT_LT(y - (speed - 0x10), 0xA000) << "the frame before was above 0xA0";
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xA5}));
        EXPECT_EQ(m.bytes(at(kPage, kAttributesBase), 3), (std::vector<uint8_t>{0x0B, 0x0B, 0x02}));
        for (int after = 1; after < 20; after++) {
            m.run();
            ASSERT_FALSE(m.gone()) << after;
            EXPECT_EQ(m.field(kCollisionFlags), 0);
        }
        m.run();
        EXPECT_TRUE(m.gone());
    }
}

// The landing test is on the new y alone: 0xA0.00 lands, 0x9F.FF does not.
TEST(FallingDebris, ScenePieceLandsAtA0) {
    struct Case {
        uint8_t y, fraction, speed;
        bool lands;
    } cases[] = {{0x9F, 0xFE, 0x01, false}, {0x9F, 0xFF, 0x01, true}, {0x9F, 0x00, 0xFF, false}, {0xA0, 0x00, 0x00, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.y) * 256 + k.fraction);
        Machine m(5);
        m.field(kState, 1);
        m.field(kY, k.y);
        m.field(kYFraction, k.fraction);
        m.field(kSpeedZ, k.speed);
        m.run();
        EXPECT_EQ(m.field(kState), k.lands ? 2 : 1);
        EXPECT_EQ(m.sounds.size(), k.lands ? 1u : 0u);
        EXPECT_EQ(m.field(kSpeedZ), k.lands ? k.speed : uint8_t(k.speed + 0x10));
    }
}

}  // namespace
