// Id 0x05, the large foe: the entry's status rules (frozen, defeat, the
// body's hits by collision type), the table jump to every sub_id with DE on
// the state field, the pose request, and the spawner waiting for nine free
// records and then making the body and its eight limb records.
#include "bank0f_image.h"
#include "tests/game/fixture/bank0e_record.h"

#include <algorithm>

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x5C9B, kSetPose = 0x66C3;
constexpr uint16_t kModeState = 0xCFC8, kPoseRequest = 0xCFC9, kBodyPage = 0xCFD7, kPartPages = 0xCFD8;
constexpr uint16_t kGfxLoadRequest = 0xCC17, kProbe = 0xCFF0;
constexpr Field kInvincible = Field(0x2B), kL32 = Field(0x32), kL37 = Field(0x37);
// The routines of sub_ids 1-9.
constexpr uint16_t kSubRoutines[] = {0x5D32, 0x61BD, 0x61EF, 0x6221, 0x63F8, 0x6451, 0x648A, 0x64AD, 0x64EA};
constexpr uint16_t kSubTable = 0x5CE4, kFreeProbe = 0x7FF0; // the probe in the bank's filler, past its tails

// A record of the foe on kPage. The body's routine runs and is watched;
// the limb records' routines are real, and a scenario that puts a limb
// record where the game never does (states of the body) sends its sub_id
// to a probe noting E, D and the record's sub_id instead.
struct Foe : RecordMachine {
    explicit Foe(uint8_t sub_id, uint8_t page = kPage) : RecordMachine(gbx_test_image(), 0x05, sub_id, page, 0x0F) {
        put_rom(0x0F, kFreeProbe,
                {0x7B, 0xEA, 0xF0, 0xCF, 0x7A, 0xEA, 0xF1, 0xCF, 0x1E, 0x82, 0x1A, 0xEA, 0xF2, 0xCF, 0xC9});
        watch("func_0f_5d32");
        allow_fallback(0x0F, kFreeProbe, kFreeProbe + 14);
        // Palette header 0x8A: one background palette from 10:4000.
        put_rom(0x01, uint16_t(0x6290 + 2 * 0x8A), {0x00, 0x7F});
        put_rom(0x01, 0x7F00, {0x00, 0x00, 0x40});
        write(kModeState, std::vector<uint8_t>(0x18, 0xAA));
    }
    // The sub_id's table word sent to the probe.
    void to_probe(uint8_t sub_id) {
        if (sub_id > 1) put_rom(0x0F, uint16_t(kSubTable + 2 * sub_id), {uint8_t(kFreeProbe), uint8_t(kFreeProbe >> 8)});
    }
    // E, D and the sub_id the probe (or the body's routine) saw; all 0xEE
    // when none ran.
    std::vector<uint8_t> probe() const {
        const auto body = calls_of("func_0f_5d32");
        if (!body.empty()) return {body[0].e, body[0].d, 1};
        return bytes(kProbe, 3);
    }
    void unprobe() { write(kProbe, {0xEE, 0xEE, 0xEE}); }
};

// Frozen runs nothing; run, a hit and a knock-back reach the sub_id's
// routine; a defeat first turns the record to state 14 (also while the
// body flashes, and whatever the sub_id).
TEST(LargeFoe, Statuses) {
    for (uint8_t sub_id : {1, 3}) {
        for (uint8_t status : {0, 1, 2, 3, 4, 5}) {
            SCOPED_TRACE(testing::Message() << int(sub_id) << " " << int(status));
            Foe m(sub_id);
            m.to_probe(sub_id);
            m.unprobe();
            m.set(kState, 9);
            m.set(kSubState, 3);
            m.set(kHealth, status == kDefeated ? 0 : 0x20);
            m.set(kCollisionFlags, 0x85);
            // The blow that ends the body carries a type that hurts it; the
            // defeat makes nothing of it.
            m.set(kCollisionResult, status == kDefeated ? 0x05 : 0x14);
            m.set(kLocal30, 2);
            m.set(kInvincible, 0x21);
            const std::vector<uint8_t> before = m.bytes(hittable(kPage), 0x40);
            ASSERT_TRUE(m.frame(kHandler, status).ok);
            if (status == kFrozen || status == 1) {
                EXPECT_EQ(m.probe(), (std::vector<uint8_t>{0xEE, 0xEE, 0xEE}));
                EXPECT_EQ(m.bytes(hittable(kPage), 0x40), before);
                continue;
            }
            EXPECT_EQ(m.probe(), (std::vector<uint8_t>{0x84, kPage, sub_id}));
            EXPECT_EQ(m.read(kPoseRequest), 0xAA);
            EXPECT_EQ(m.field(kLocal30), 2);
            if (status != kDefeated) {
                if (sub_id == 1) {
                    // The body's frame (held back by the flashing) places
                    // its sprite and runs its timers; the rest is the entry's.
                    std::vector<uint8_t> now = m.bytes(hittable(kPage), 0x40), was = before;
                    for (Field f : {kDirection, kY, kX, kLocal31, kL32})
                        now[f] = was[f] = 0;
                    for (int f : {0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23}) now[f] = was[f] = 0; // the animation it starts
                    EXPECT_EQ(now, was);
                } else {
                    EXPECT_EQ(m.bytes(hittable(kPage), 0x40), before);
                }
                EXPECT_EQ(m.read(kInteractionDisable), 0);
                continue;
            }
            EXPECT_EQ(m.field(kState), 0x0E);
            EXPECT_EQ(m.field(kSubState), sub_id == 1 ? 1 : 0); // the body starts sinking in the same frame
            EXPECT_EQ(m.field(kHealth), 1);
            EXPECT_EQ(m.field(kCollisionFlags), 0x05);
            EXPECT_EQ(m.field(kInvincible), 0x21);
            EXPECT_EQ(m.read(kInteractionDisable), 1);
        }
    }
}

// Only the body is hurt, and only by collision types 4 to 9 (bit 7 of the
// result aside); every such hit restarts the 60 flashing frames and shows
// pose 6. The routine of the record runs in either case.
TEST(LargeFoe, HitsOnTheBody) {
    struct Case { uint8_t sub_id, result, status; bool hurt; };
    for (const Case& c : {Case{1, 0x04, kHit, true}, Case{1, 0x89, kKnockedBack, true}, Case{1, 0x07, kHit, true},
                          Case{1, 0x03, kHit, false}, Case{1, 0x0A, kHit, false}, Case{1, 0x14, kKnockedBack, false},
                          Case{1, 0x83, kHit, false}, Case{4, 0x05, kHit, false}, Case{2, 0x05, kKnockedBack, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.sub_id) << " " << int(c.result));
        Foe m(c.sub_id);
        m.to_probe(c.sub_id);
        m.unprobe();
        m.set(kState, 9);
        m.set(kCollisionResult, c.result);
        m.set(kInvincible, 0x10); // a hit during the flashing starts it again
        m.set(kLocal30, 2);
        m.set(kLocal31, 0x11);
        m.set(kL32, 0x22);
        m.set(kL37, 0x80);
        ASSERT_TRUE(m.frame(kHandler, c.status).ok);
        EXPECT_EQ(m.probe(), (std::vector<uint8_t>{0x84, kPage, c.sub_id}));
        EXPECT_EQ(m.field(kInvincible), c.hurt ? 0x3C : 0x10);
        // The body's own frame then counts both timers down once.
        const uint8_t ran = c.sub_id == 1 ? 1 : 0;
        const std::vector<uint8_t> poses = c.hurt ? std::vector<uint8_t>{6, uint8_t(6 - ran), uint8_t(4 - ran)}
                                                  : std::vector<uint8_t>{2, uint8_t(0x11 - ran), uint8_t(0x22 - ran)};
        EXPECT_EQ(m.bytes(hittable(kPage) + kLocal30, 3), poses);
        EXPECT_EQ(m.field(kL37), c.hurt ? 1 : 0x80);
        EXPECT_EQ(m.read(kPoseRequest), c.hurt ? 0x86 : 0xAA);
        EXPECT_EQ(m.field(kState), 9);
    }
}

// Each sub_id reaches its own routine with DE on the record's state field;
// one with bit 7 reaches the routine of its low seven bits, as RST 00 drops
// the bit.
TEST(LargeFoe, SubIdTable) {
    const char* names[] = {"", "func_0f_61bd", "func_0f_61ef", "func_0f_6221", "func_0f_63f8",
                           "func_0f_6451", "func_0f_648a", "func_0f_64ad", "func_0f_64ea"};
    for (uint8_t sub_id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x81, 0x83, 0x89}) {
        SCOPED_TRACE(int(sub_id));
        const uint8_t row = sub_id & 0x7F;
        const uint8_t page = uint8_t(0xD0 + row);
        Foe m(sub_id, page);
        m.unprobe();
        if (row > 1) m.watch(names[row - 1]);
        ASSERT_TRUE(m.frame(kHandler, kRun, page).ok);
        if (row == 1) {
            EXPECT_EQ(m.probe(), (std::vector<uint8_t>{0x84, page, 1}));
            continue;
        }
        const auto calls = m.calls_of(names[row - 1]);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].address, kSubRoutines[row - 1]);
        EXPECT_EQ(calls[0].d, page);
        EXPECT_EQ(calls[0].e, 0x84);
    }
}

// A sub_id past the ten of the table runs nothing, whatever the status:
// the record keeps what the status itself wrote.
TEST(LargeFoe, SubIdPastTheTableRunsNothing) {
    for (uint8_t sub_id : {10, 0x8A, 0xFF}) {
        for (uint8_t status : {uint8_t(kRun), uint8_t(kDefeated), uint8_t(kHit)}) {
            SCOPED_TRACE(testing::Message() << int(sub_id) << " " << int(status));
            Foe m(sub_id);
            m.unprobe();
            m.set(kState, 9);
            const uint16_t record = hittable(kPage);
            std::vector<uint8_t> expected = m.bytes(record, 0x40);
            if (status == kDefeated) {
                expected[size_t(kCollisionFlags)] &= 0x7F;
                expected[size_t(kState)] = 0x0E;
                expected[size_t(kSubState)] = 0;
                expected[size_t(kHealth)] = 1;
            }
            ASSERT_TRUE(m.frame(kHandler, status).ok);
            EXPECT_EQ(m.bytes(record, 0x40), expected);
            EXPECT_EQ(m.probe(), (std::vector<uint8_t>{0xEE, 0xEE, 0xEE}));
        }
    }
}

// The pose request: local_30 = A, the request = A | 0x80, DE left on
// local_30.
TEST(LargeFoe, PoseRequest) {
    for (uint8_t pose : {0, 9}) {
        Foe m(1);
        m.sp(kStack);
        m.regs(pose, 0x12, 0x34, kPage, 0x84, 0x56, 0x78);
        ASSERT_TRUE(m.call(kSetPose).ok);
        EXPECT_EQ(m.field(kLocal30), pose);
        EXPECT_EQ(m.read(kPoseRequest), pose | 0x80);
        EXPECT_EQ(m.de(), uint16_t(kPage << 8 | 0xB0));
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.hl(), 0x5678);
    }
}

// With fewer than nine free records the spawner waits, and the fight's
// start (sound, palette, graphics request, holds) is made again in every
// frame (leaving a hold that the shutters have ended as it is); the player state request ends at 0 whether or not the character
// was turned. With nine it makes the body on the lowest free page with its
// own enabled byte, the limb records 2-9 on the next ones, notes every page
// and is gone.
TEST(LargeFoe, Spawner) {
    struct Case { uint8_t free, transition; };
    for (const Case& c : {Case{8, 0}, Case{8, 1}, Case{9, 0}, Case{15, 1}}) {
        SCOPED_TRACE(testing::Message() << int(c.free) << " " << int(c.transition));
        const uint8_t spawner = c.free == 15 ? 0xD0 : 0xD4;
        Foe m(0, spawner);
        m.write(hittable(spawner), {0x51});
        // Free pages: every other one from D1, then the highest.
        std::vector<uint8_t> free_pages;
        if (c.free == 15) {
            for (int p = 0xD1; p < 0xE0; p++) free_pages.push_back(uint8_t(p));
        } else {
            for (uint8_t p : {0xD1, 0xD3, 0xD5, 0xD7, 0xD9, 0xDB, 0xDD, 0xDF, 0xDE}) free_pages.push_back(p);
            free_pages.resize(c.free);
            m.fill(0x80, spawner);
            for (uint8_t p : free_pages) m.write(hittable(p), {0});
        }
        m.write(kScreenTransition, {c.transition});
        m.write(kTransitionDirection, {3});
        m.write(kStateRequest, {0x22, 0x44, 0x55});
        m.write(kController + kDirection, {0x01, 0x08});
        m.watch("func_04e7");
        const int frames = c.free < 9 ? 2 : 1;
        for (int f = 0; f < frames; f++) ASSERT_TRUE(m.frame(kHandler, kRun, spawner).ok);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>(size_t(frames), 0xF0));
        const auto palette = m.calls_of("func_04e7"); // the last frame's
        ASSERT_EQ(palette.size(), 1u);
        EXPECT_EQ(palette[0].a, 0x8A);
        EXPECT_EQ(m.read(kGfxRequest), 0x05);
        EXPECT_EQ(m.read(kGfxLoadRequest), 1);
        EXPECT_EQ(m.read(kInteractionDisable), 1);
        EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
        // A start made again with a bit 7 that no shutter counts leaves the hold at 0.
        EXPECT_EQ(m.read(kHoldCounter), frames == 2 ? 0x00 : 0x80);
        EXPECT_EQ(m.read(kStateRequest), 0);
        EXPECT_EQ(m.read(kStateRequest + 2), c.transition ? 0x55 : 0x1A);
        const std::vector<uint8_t> facing = c.transition ? std::vector<uint8_t>{0x01, 0x08} : std::vector<uint8_t>{0x03, 0x18};
        EXPECT_EQ(m.bytes(kController + kDirection, 2), facing);
        if (c.free < 9) {
            EXPECT_EQ(m.bytes(hittable(spawner), 3), (std::vector<uint8_t>{0x51, 0x05, 0}));
            for (uint8_t p : free_pages) EXPECT_EQ(m.read(hittable(p)), 0);
            EXPECT_EQ(m.bytes(kBodyPage, 9), std::vector<uint8_t>(9, 0xAA));
            continue;
        }
        EXPECT_EQ(m.bytes(hittable(spawner), 0x40), std::vector<uint8_t>(0x40, 0));
        std::sort(free_pages.begin(), free_pages.end());
        EXPECT_EQ(m.read(kBodyPage), free_pages[0]);
        EXPECT_EQ(m.bytes(hittable(free_pages[0]), 0x40),
                  [] { std::vector<uint8_t> r(0x40, 0); r[0] = 0x51; r[1] = 5; r[2] = 1; return r; }());
        for (int i = 1; i < 9; i++) {
            std::vector<uint8_t> limb(0x40, 0);
            limb[0] = 1;
            limb[1] = 5;
            limb[2] = uint8_t(i + 1);
            EXPECT_EQ(m.read(uint16_t(kPartPages + i - 1)), free_pages[i]);
            EXPECT_EQ(m.bytes(hittable(free_pages[i]), 0x40), limb);
        }
        EXPECT_EQ(m.read(kModeState), 0xAA);
        if (c.free > 9) {
            EXPECT_EQ(m.read(hittable(free_pages[9])), 0);
        }
    }
}

// The start made again while the spawner waits: once the room's last
// shutter has ended the hold it leaves the hold at 0; while a shutter
// counts it holds as ever.
TEST(LargeFoe, StartMadeAgainAfterTheShutters) {
    struct Case { uint8_t first, between, after; };
    for (const Case& c : {Case{0x01, 0x00, 0x00}, Case{0x01, 0x81, 0x81}, Case{0x02, 0x01, 0x81}}) {
        SCOPED_TRACE(testing::Message() << int(c.first) << " " << int(c.between));
        Foe m(0, 0xD4);
        m.fill(0x80, 0xD4);
        m.write(kHoldCounter, {c.first});
        ASSERT_TRUE(m.frame(kHandler, kRun, 0xD4).ok);
        EXPECT_EQ(m.read(kHoldCounter), c.first | 0x80);
        m.write(kHoldCounter, {c.between});
        ASSERT_TRUE(m.frame(kHandler, kRun, 0xD4).ok);
        EXPECT_EQ(m.read(kHoldCounter), c.after);
        EXPECT_EQ(m.read(kStateRequest), 0);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xF0, 0xF0}));
        EXPECT_EQ(m.field(kId, 0xD4), 0x05);  // still waiting
    }
}

} // namespace
