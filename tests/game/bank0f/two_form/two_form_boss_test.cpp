// Id 0x01, the boss of two forms: the statuses, counted hits and stuns,
// the start-up and release, the form-change timer, the walk to the middle
// and the form change with the room redrawn while the LCD is off, the
// defeat; then form 0's travel and attacks and form 1's burst and throws.
#include "bank0f_image.h"
#include "tests/game/fixture/bank0e_record.h"
#include "tests/game/bank00/kernel/kernel_listed.h"
#include "tests/game/fixture/room_patches.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x45A2, kFreezeFlags = 0xCCA4, kPlayerDefeated = 0xCC34, kCutscene = 0xCC04;
constexpr uint16_t kRoomGfxVariant = 0xCCC4, kFadeKind = 0xC4AB, kLcdc = 0xFF40;
constexpr Field kAttrBase = Field(0x1B), kAttr = Field(0x1C), kInvincible = Field(0x2B), kL32 = Field(0x32),
                kL33 = Field(0x33), kL34 = Field(0x34), kL35 = Field(0x35), kL36 = Field(0x36), kL37 = Field(0x37),
                kL38 = Field(0x38), kL39 = Field(0x39), kL3a = Field(0x3A), kL3b = Field(0x3B);

struct Boss : RecordMachine {
    explicit Boss(uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), 0x01, sub_id, kPage, 0x0F) {
        watch("func_184b");
        player(0x80, 0x80);
        write(kFrameTick, {1});  // the form-change timer only ticks when told to
    }
    gbx::Result step(uint8_t status = kRun) { return frame(kHandler, status); }
    void fighting(uint8_t state, uint8_t sub_state = 0, uint8_t counter = 5) {
        set(kState, state);
        set(kSubState, sub_state);
        set(kCounter, counter);
        set(kCollisionFlags, 0x81);
        set(kHealth, 0x14);
        set(kL34, 5);
        set(kLocal30, 0x50);
        set(kSpeed, 0x3C);
        set(kZ, 0xFF);
    }
    std::vector<uint8_t> pages_of(uint8_t cls, uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++) {
            const uint16_t r = uint16_t(p << 8 | cls);
            if (read(r) && read(uint16_t(r + 1)) == id) out.push_back(uint8_t(p));
        }
        return out;
    }
    uint8_t at_of(uint8_t page, uint8_t cls, Field f) const { return read(uint16_t(page << 8 | cls | f)); }
    uint16_t text() { return calls_of("func_184b").empty() ? 0 : calls_of("func_184b")[0].bc(); }
};

// What each status does, with state 11's countdown as the witness of a
// normal frame, and local_3a's as that of a stunned one.
TEST(TwoFormBoss, HitsCountOnlyWhileStunned) {
    struct Case { uint8_t status, stun, result; bool counted; uint8_t counter_after, stun_after; };
    for (const Case& c : {Case{kFrozen, 0, 0x9A, false, 5, 0}, Case{kRun, 0, 0x9A, false, 4, 0},
                          Case{kHit, 0, 0x9A, false, 4, 0}, Case{kHit, 0x10, 0x9A, true, 5, 0x0F},
                          Case{kHit, 0x10, 0x9E, true, 5, 0x0F}, Case{kHit, 0x10, 0x9F, false, 5, 0x0F},
                          Case{kHit, 0x10, 0x99, false, 5, 0x0F}, Case{kKnockedBack, 0x10, 0x1C, true, 5, 0x0F},
                          Case{kKnockedBack, 0, 0x1C, false, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.status) << " " << int(c.stun) << " " << int(c.result));
        Boss m;
        m.fighting(11);
        m.set(kL34, 3);
        m.set(kL3a, c.stun);
        m.set(kCollisionResult, c.result);
        ASSERT_TRUE(m.step(c.status).ok);
        EXPECT_EQ(m.field(kCounter), c.counter_after);
        EXPECT_EQ(m.field(kL3a), c.stun_after);
        EXPECT_EQ(m.field(kL34), c.counted ? 2 : 3);
        EXPECT_EQ(m.field(kInvincible), c.counted ? 0x2D : 0);
        EXPECT_EQ(m.sounds(), c.counted ? std::vector<uint8_t>{0x63} : std::vector<uint8_t>{});
    }
    // The fifth: out of the pass, the defeat set going, nothing else run.
    Boss m;
    m.fighting(11, 2);
    m.set(kL34, 1);
    m.set(kL3a, 0x10);
    m.set(kCollisionResult, 0x9B);
    ASSERT_TRUE(m.step(kHit).ok);
    EXPECT_EQ(m.field(kL34), 0);
    EXPECT_EQ(m.field(kHealth), 0);
    EXPECT_EQ(m.field(kCollisionFlags), 0x01);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kCounter), 0xD8);
    EXPECT_EQ(m.field(kL3a), 0x10);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x63, 0xF0}));
}

// Health gone with hits still needed: a stun, again also during one; then
// 119 frames of nothing, and at its end the walk to the middle that frame.
TEST(TwoFormBoss, StunAndItsEnd) {
    for (uint8_t already : {uint8_t(0), uint8_t(0x33)}) {
        Boss m(1);
        m.fighting(13, 1, 7);
        m.set(kL3a, already);
        m.set(kHealth, 0);
        m.set(kAttrBase, 1);
        m.set(kAttr, 1);
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.field(kL3a), 0x78);
        EXPECT_EQ(m.field(kHealth), 0x14);
        EXPECT_EQ(m.field(kCollisionFlags), 0x87);
        EXPECT_EQ(m.field(kAttrBase), 0);
        EXPECT_EQ(m.field(kAttr), 0);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{9});
        EXPECT_EQ(m.field(kState), 13);
        EXPECT_EQ(m.field(kCounter), 7);
    }
    Boss m(1);
    m.fighting(13, 1, 7);
    m.set(kL3a, 2);
    m.set(kCollisionFlags, 0x87);
    m.set(kLocal30, 1);
    m.write(kFrameTick, {4});  // the timer would fire if it ran
    m.at(0x20, 0x20);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.translated()->d, kPage);  // the runner goes on with D
    EXPECT_EQ(m.field(kL3a), 1);
    EXPECT_EQ(m.field(kLocal30), 1);
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_TRUE(m.animations().empty());
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kL3a), 0);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kLocal30), 0xD2);  // the timer ran too
    EXPECT_EQ(m.field(kAttrBase), 1);
    EXPECT_EQ(m.field(kAttr), 1);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
    EXPECT_EQ(m.field(kCollisionFlags), 0x87);
    EXPECT_NE(m.bytes(hittable(kPage) + kY, 3), (std::vector<uint8_t>{0x20, 0, 0x20})); // and it walked
}

// The start-up: the shadow, the opening text, and a retry while no
// secondary record is free.
TEST(TwoFormBoss, StartUp) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Boss m;
        if (full) m.fill(0xC0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.read(kGfxRequest), 0x01);
        if (full) {
            EXPECT_EQ(m.field(kState), 0);
            EXPECT_EQ(m.text(), 0);
            continue;
        }
        EXPECT_EQ(m.pages_of(0xC0, 7), std::vector<uint8_t>{0xD0});
        EXPECT_EQ(m.at_of(0xD0, 0xC0, kParam), 0x12);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 0x3C);
        EXPECT_EQ(m.field(kCounter), 8);
        EXPECT_EQ(m.field(kLocal30), 0xD2);
        EXPECT_EQ(m.field(kL34), 5);
        EXPECT_EQ(m.field(kZ), 0xFF);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.text(), 0x2F0B);
    }
}

// State 8 and the pause after a form change count down their counter.
TEST(TwoFormBoss, Countdowns) {
    struct Case { uint8_t state, counter, state_after; };
    for (const Case& c : {Case{8, 2, 8}, Case{8, 1, 9}, Case{11, 2, 11}, Case{11, 1, 12}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << int(c.counter));
        Boss m;
        m.fighting(c.state, 0, c.counter);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), c.state_after);
        EXPECT_EQ(m.field(kCounter), c.counter - 1);
    }
}

// The release after the text: a random form and its look, the character
// free, the music.
TEST(TwoFormBoss, Release) {
    for (uint16_t seed : {uint16_t(0x1234), uint16_t(0x0777), uint16_t(0x9A01)}) {
        Boss m;
        m.fighting(8, 0, 1);
        m.set(kCollisionFlags, 0x01);
        m.write(kFreezeFlags, {1});
        m.write(kInteractionDisable, {1});
        m.rng(seed);
        m.at(0x20, 0x20);
        gbx::Rng r{seed};
        const uint8_t form = r.next() & 1;
        SCOPED_TRACE(int(form));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.bytes(hittable(kPage) + kY, 3), (std::vector<uint8_t>{0x20, 0, 0x20}));
        EXPECT_EQ(m.field(kSubId), form);
        EXPECT_EQ(m.field(kCollisionFlags), 0x81);
        EXPECT_EQ(m.field(kAttrBase), (form ^ 1) + 1);
        EXPECT_EQ(m.field(kAttr), (form ^ 1) + 1);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(form + 1)});
        EXPECT_EQ(m.read(kFreezeFlags), 0);
        EXPECT_EQ(m.read(kInteractionDisable), 0);
        EXPECT_EQ(m.read(kMusicPlaying), 0x33);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x33});
    }
}

// The timer ticks on every fourth frame; at 0 it waits at 1 while busy,
// and before the start-up its 0 wraps.
TEST(TwoFormBoss, FormChangeTimer) {
    struct Case { uint8_t tick, timer, busy, timer_after, state_after, counter_after; };
    for (const Case& c : {Case{5, 1, 0, 1, 11, 4}, Case{8, 5, 0, 4, 11, 4}, Case{8, 1, 0, 0xD2, 9, 0x1E},
                          Case{8, 1, 1, 1, 11, 4}, Case{8, 0, 0, 0xFF, 11, 4}}) {
        SCOPED_TRACE(testing::Message() << int(c.tick) << " " << int(c.timer) << " " << int(c.busy));
        Boss m;
        m.fighting(11);
        m.set(kLocal30, c.timer);
        m.set(kL39, c.busy);
        m.write(kFrameTick, {c.tick});
        m.at(0x20, 0x20);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kLocal30), c.timer_after);
        EXPECT_EQ(m.field(kState), c.state_after);
        EXPECT_EQ(m.field(kCounter), c.counter_after);
    }
}

// The walk to the middle, and arrival within 2 pixels on both axes.
TEST(TwoFormBoss, WalkToTheMiddle) {
    struct Case { uint8_t y, x; bool arrived; };
    for (const Case& c : {Case{0x48, 0x78, true}, Case{0x46, 0x7A, true}, Case{0x4A, 0x76, true},
                          Case{0x45, 0x78, false}, Case{0x48, 0x7B, false}, Case{0x48, 0x75, false},
                          Case{0x4B, 0x75, false}, Case{0x4B, 0x78, false},
                          Case{0x20, 0x20, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << " " << int(c.x));
        Boss m;
        m.fighting(9, 3, 9);
        m.set(kL39, 0);
        m.set(kL3b, 7);
        m.at(c.y, c.x);
        ASSERT_TRUE(m.step().ok);
        if (c.arrived) {
            EXPECT_EQ(m.bytes(hittable(kPage) + kState, 3), (std::vector<uint8_t>{10, 0, 0x3C}));
            EXPECT_EQ(m.field(kCollisionFlags), 0x96);
            EXPECT_EQ(m.field(kL39), 1);
            EXPECT_EQ(m.field(kL3b), 0);
            EXPECT_EQ(m.field(kY), c.y);
            EXPECT_EQ(m.field(kX), c.x);
        } else {
            EXPECT_EQ(m.field(kState), 9);
            EXPECT_NE(std::make_pair(m.field(kY), m.field(kX)), std::make_pair(c.y, c.x));
            EXPECT_TRUE(m.animations().empty());
        }
    }
}

// The room reload copies graphics group 0x10: one small record of it.
void reload_data(Boss& m) {
    m.put_rom(0x01, 0x66D0 + 2 * 0x10, {0x00, 0x68});
    m.put_rom(0x01, 0x6800, {0x02, 0xD0, 0x00, 0x80, 0x00, 0x00});
    kernel_listed::small_room_layouts(m);
    gbx::no_room_patches(m);
    m.write(0xCD20, {0xA0, 0xA1, 0xA2, 0xA3, 0x00, 0xA5});
}

// The whole form change: 59 + 29 flashes, the other form, the fade to
// white, the room redrawn with the LCD off and on again within one call,
// the fade back and the end.
TEST(TwoFormBoss, FormChangeRedrawsTheRoom) {
    Boss m(0);
    m.fighting(10, 0, 0x3C);
    m.set(kCollisionFlags, 0x96);
    m.set(kAttrBase, 2);
    m.set(kL39, 1);
    int flashes = 0;
    uint8_t attr = 2;
    for (int i = 0; i < 0x3C + 0x1E && m.field(kSubState) < 2; i++) {
        const uint8_t sub_state = m.field(kSubState);
        ASSERT_TRUE(m.step().ok);
        if (m.field(kSubState) == sub_state && m.field(kAttrBase) == (attr ^ 3)) flashes++;
        attr = m.field(kAttrBase);
        EXPECT_EQ(m.field(kAttr), attr);
        if (i == 0x3B) {
            EXPECT_EQ(m.field(kSubId), 1);
            EXPECT_EQ(m.field(kAttrBase), 1);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        }
    }
    EXPECT_EQ(flashes, 59 + 29);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kAttrBase), 1);
    EXPECT_EQ(m.read(kInteractionDisable), 1);
    EXPECT_EQ(m.read(kFadeKind), 1);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xB9});
    m.write(kFadeKind, {0});
    reload_data(m);
    m.watch("func_02c1");
    m.watch("func_12dd");
    m.watch("func_02ea");
    ASSERT_TRUE(m.step().ok);
    std::vector<std::string> screen;
    for (const std::string& n : m.call_names())
        if (n == "func_02c1" || n == "func_12dd" || n == "func_02ea") screen.push_back(n);
    EXPECT_EQ(screen, (std::vector<std::string>{"func_02c1", "func_12dd", "func_02ea"}));
    EXPECT_EQ(m.calls_of("func_12dd")[0].io[0x40] & 0x80, 0);  // the LCD off for the reload
    EXPECT_EQ(m.calls_of("func_02ea")[0].a, 2);
    EXPECT_EQ(m.io(kLcdc) & 0x80, 0x80);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.translated()->d, kPage);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.read(kFadeKind), 0x0A);
    EXPECT_EQ(m.read(0xC4B0), 4);  // one fade step every 4 frames
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);  // waits for the fade
    m.write(kFadeKind, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.bytes(hittable(kPage) + kState, 3), (std::vector<uint8_t>{11, 4, 0x1E}));
    EXPECT_EQ(m.field(kCollisionFlags), 0x81);
    EXPECT_EQ(m.field(kLocal30), 0xD2);
    EXPECT_EQ(m.field(kL39), 0);
    EXPECT_EQ(m.read(kInteractionDisable), 0);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xB9, 0xF1}));
}

// The flash's end into form 0: its palette, and the character held by 1.
TEST(TwoFormBoss, FlashEndsIntoForm0) {
    Boss m(0);
    m.fighting(10, 1, 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kAttrBase), 2);
    EXPECT_EQ(m.field(kAttr), 2);
    EXPECT_EQ(m.read(kInteractionDisable), 1);
    EXPECT_EQ(m.read(kFadeKind), 1);
}

// The room variant is the new form + 1, and it stays set outside the arena.
TEST(TwoFormBoss, ReloadVariantByForm) {
    for (uint8_t form : {uint8_t(0), uint8_t(1)}) {
        Boss m(form);
        m.fighting(10, 2, 0);
        reload_data(m);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.read(kRoomGfxVariant), form + 1);
    }
}

// The defeat: held at once unless the character is down, 240 frames of
// flicker with six bursts, the text, then the scene, and nothing after.
TEST(TwoFormBoss, Defeat) {
    {
        Boss m;
        m.fighting(13, 0, 0xD8);
        m.set(kL34, 0);
        m.set(kHealth, 0);
        m.write(kPlayerDefeated, {1});
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.field(kCounter), 0xD8);
        EXPECT_EQ(m.read(kFreezeFlags), 0);
    }
    Boss m;
    m.fighting(13, 0, 0xD8);
    m.set(kL34, 0);
    m.set(kHealth, 0);
    m.set(kAttrBase, 2);
    m.set(kAttr, 2);
    m.set(kDrawFlags, 0x83);
    m.at(0x50, 0x60);
    std::vector<int> burst_frames;
    int toggles = 0;
    uint8_t flags = 0x83;
    size_t made = 0;
    for (int f = 1; f <= 240; f++) {
        ASSERT_TRUE(m.step(kDefeated).ok);
        const uint8_t now = m.field(kDrawFlags);
        toggles += (now ^ flags) & 0x80 ? 1 : 0;
        flags = now;
        if (m.pages_of(0x40, 0x56).size() != made) {
            made = m.pages_of(0x40, 0x56).size();
            burst_frames.push_back(f);
        }
        if (f == 1) {
            EXPECT_EQ(m.read(kFreezeFlags), 1);
            EXPECT_EQ(m.read(kInteractionDisable), 1);
        }
    }
    EXPECT_EQ(burst_frames, (std::vector<int>{120, 136, 152, 168, 184, 200}));
    EXPECT_EQ(toggles, 238);  // 240 toggles, two of them on the 216th frame
    EXPECT_EQ(flags, 0x83);
    // Bursts at the offsets, the last entry first, on the first free pages.
    const std::vector<uint8_t> pages = m.pages_of(0x40, 0x56);
    ASSERT_EQ(pages.size(), 6u);
    const int8_t dy[6] = {-6, -4, 6, 2, 0, -8}, dx[6] = {-4, 5, 4, -2, 6, -10};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(m.at_of(pages[i], 0x40, kY), uint8_t(0x50 + dy[i])) << i;
        EXPECT_EQ(m.at_of(pages[i], 0x40, kX), uint8_t(0x60 + dx[i])) << i;
    }
    EXPECT_EQ(m.text(), 0x2F0C);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kAttrBase), 0);
    EXPECT_EQ(m.field(kAttr), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    ASSERT_TRUE(m.step(kDefeated).ok);
    EXPECT_EQ(m.read(kCutscene), 0x19);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x1D});
    const std::vector<uint8_t> page = m.bytes(hittable(kPage), 0x40);
    ASSERT_TRUE(m.step(kDefeated).ok);
    EXPECT_EQ(m.bytes(hittable(kPage), 0x40), page);
    EXPECT_EQ(m.field(kId), 0x01);
}

const uint8_t kDestinations[16] = {0x30, 0x40, 0x58, 0x30, 0x48, 0x40, 0x30, 0x78,
                                   0x58, 0x78, 0x30, 0xB0, 0x58, 0xC0, 0x78, 0xB0};

// The next destination after a pause: never the last one, drawn again
// until it differs; then travel.
TEST(TwoFormBoss, NextDestination) {
    for (uint8_t form : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(form));
        // A seed whose first draw repeats the last index.
        const uint16_t seed = gbx::Rng::find([](gbx::Rng& r) { return (r.next() & 0x0E) == 6 && (r.next() & 0x0E) != 6; });
        Boss m(form);
        m.fighting(form ? 14 : 12);
        m.set(kL36, 6);
        m.set(kL3b, 0);
        m.set(kSpeed, 0);
        m.rng(seed);
        gbx::Rng r{seed};
        r.next();
        const uint8_t index = r.next() & 0x0E;
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), form ? 15 : 13);
        EXPECT_EQ(m.field(kSpeed), form ? 0x3C : 0x32);
        EXPECT_EQ(m.field(kL36), index);
        EXPECT_EQ(m.field(kL37), kDestinations[index]);
        EXPECT_EQ(m.field(kL38), kDestinations[index + 1]);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xC9});
    }
    // Each of the eight points.
    for (uint8_t want = 0; want < 16; want += 2) {
        SCOPED_TRACE(int(want));
        Boss m;
        m.fighting(12);
        m.set(kL36, 0xFF);
        m.rng(gbx::Rng::find([want](gbx::Rng& r) { return (r.next() & 0x0E) == want; }));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kL36), want);
        EXPECT_EQ(m.field(kL37), kDestinations[want]);
        EXPECT_EQ(m.field(kL38), kDestinations[want + 1]);
    }
    // A pause of n frames: n - 1 idle ones.
    Boss m;
    m.fighting(12);
    m.set(kL3b, 3);
    m.rng(0x1234);
    for (int i = 0; i < 2; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 12);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 13);
}

// Form 0: an arrival pauses, or attacks once the travel budget is spent,
// with the next attack of the cycle.
TEST(TwoFormBoss, Form0Arrival) {
    struct Case { uint8_t budget, cycle; uint8_t state, cycle_after, param; };
    for (const Case& c : {Case{5, 0, 12, 0, 0}, Case{1, 0, 14, 1, 0}, Case{0, 1, 14, 2, 1}, Case{0, 7, 14, 0, 0},
                          Case{0, 4, 14, 5, 1}, Case{0, 2, 14, 3, 0}, Case{0, 3, 14, 4, 1}, Case{0, 5, 14, 6, 0},
                          Case{0, 6, 14, 7, 1}, Case{0x11, 0, 12, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.budget) << " " << int(c.cycle));
        Boss m(0);
        m.fighting(13, 3);
        m.set(kL33, c.budget);
        m.set(kL32, c.cycle);
        m.write(hittable(kPage) + kL37, {0x58, 0x78});
        m.at(0x57, 0x79);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.field(kL33), c.budget ? c.budget - 1 : 0);
        if (c.state == 12) {
            EXPECT_EQ(m.field(kL3b), 0x1E);
            EXPECT_EQ(m.field(kSubState), 3);
            continue;
        }
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kL39), 1);
        EXPECT_EQ(m.field(kL32), c.cycle_after);
        EXPECT_EQ(m.field(kParam), c.param);
    }
}

// Form 0's aimed shot: thrown 16 pixels below at once, animation 3 advanced
// on 29 frames, 4 started on the 30th and held 16, then the end of the attack.
TEST(TwoFormBoss, Form0AimedShot) {
    Boss m(0);
    m.fighting(14, 0, 0);
    m.set(kL39, 1);
    m.at(0x40, 0x60);
    m.player(0x40, 0xA0);  // straight right: angle 8
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
    ASSERT_EQ(m.pages_of(0xC0, 0x4C), std::vector<uint8_t>{0xD0});
    EXPECT_EQ(m.at_of(0xD0, 0xC0, kAngle), 8);
    EXPECT_EQ(m.bytes(secondary(0xD0) + kY, 5), (std::vector<uint8_t>{0x50, 0, 0x60, 0, 0xFF}));
    int frames = 1;
    while (m.field(kState) == 14) {
        ASSERT_TRUE(m.step().ok);
        frames++;
        if (frames == 31) { EXPECT_EQ(m.animations(), std::vector<uint8_t>{4}); }
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(frames, 1 + 30 + 16);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kL3b), 0x1E);
    EXPECT_EQ(m.field(kL33), 0x96);
    EXPECT_EQ(m.field(kL39), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
    // No free secondary record: no shot, the same timing.
    Boss n(0);
    n.fighting(14, 0, 0);
    n.fill(0xC0);
    n.write(0xC0C0, std::vector<uint8_t>(0x10, 0x5A));
    ASSERT_TRUE(n.step().ok);
    EXPECT_EQ(n.field(kSubState), 1);
    EXPECT_EQ(n.field(kCounter), 0x1E);
    EXPECT_EQ(n.bytes(0xC0C0, 0x10), std::vector<uint8_t>(0x10, 0x5A));  // nothing through the failed search
}

// Form 0's ring: shots below, left, above and right on frames 10, 30, 50
// and 70, each following the boss; a shot without a free record is skipped.
TEST(TwoFormBoss, Form0Ring) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        Boss m(0);
        m.fighting(14, 0, 0);
        m.set(kParam, 1);
        m.at(0x50, 0x70);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{7});
        std::vector<int> when;
        size_t made = 0;
        for (int f = 1; f <= 90; f++) {
            if (skip) {
                if (f == 30) m.fill(0x80);
                if (f == 31)
                    for (int p = 0xD0; p < 0xE0; p++)
                        if (p != kPage && !m.read(uint16_t(hittable(uint8_t(p)) + 1))) m.write(hittable(uint8_t(p)), {0});
            }
            ASSERT_TRUE(m.step().ok);
            if (m.pages_of(0x80, 0x5E).size() != made) {
                made = m.pages_of(0x80, 0x5E).size();
                when.push_back(f);
            }
        }
        EXPECT_EQ(when, skip ? (std::vector<int>{10, 50, 70}) : (std::vector<int>{10, 30, 50, 70}));
        EXPECT_EQ(m.bytes(0xC080, 0x20), std::vector<uint8_t>(0x20, 0));  // nothing through the failed allocation
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kCounter), 0xB4);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
        if (skip) continue;
        const std::vector<uint8_t> pages = m.pages_of(0x80, 0x5E);
        const uint8_t pos[4][2] = {{0x70, 0x70}, {0x50, 0x50}, {0x30, 0x70}, {0x50, 0x90}};
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(m.at_of(pages[i], 0x80, kY), pos[i][0]);
            EXPECT_EQ(m.at_of(pages[i], 0x80, kX), pos[i][1]);
            EXPECT_EQ(m.at_of(pages[i], 0x80, kZ), 0xFF);
            EXPECT_EQ(m.at_of(pages[i], 0x80, kRelated), 0x80);
            EXPECT_EQ(m.at_of(pages[i], 0x80, kRelatedPage), kPage);
        }
    }
}

// Form 1's burst: two shots from one table, three from the other when one
// counted hit is left; one angle column for all; then the hold and the pause.
TEST(TwoFormBoss, Form1Burst) {
    struct Shot { int8_t dy, dx; uint8_t angle[2]; };
    const std::vector<Shot> pair = {{16, 24, {0x0B, 0x11}}, {16, -24, {0x16, 0x0D}}};
    const std::vector<Shot> three = {{24, 0, {0x0E, 0x12}}, {16, 16, {0x0A, 0x0C}}, {16, -16, {0x12, 0x15}}};
    for (uint8_t left : {uint8_t(5), uint8_t(2), uint8_t(1)})
        for (uint8_t want : {uint8_t(0), uint8_t(1)}) {
            const uint16_t seed = gbx::Rng::find([want](gbx::Rng& r) { return (r.next() & 1) == want; }, 0x2222);
            gbx::Rng r{seed};
            const uint8_t column = r.next() & 1;
            SCOPED_TRACE(testing::Message() << int(left) << " " << int(column));
            Boss m(1);
            m.fighting(12);
            m.set(kSubState, 3);
            m.set(kL34, left);
            m.rng(seed);
            m.at(0x50, 0x70);
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.bytes(hittable(kPage) + kState, 4),
                      (std::vector<uint8_t>{13, 0, 0x0A, uint8_t(left >= 2 ? 3 : 4)}));
            EXPECT_EQ(m.field(kL35), column);
            EXPECT_EQ(m.field(kL39), 1);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{5});
            const std::vector<Shot>& shots = left >= 2 ? pair : three;
            std::vector<int> when;
            size_t made = 0;
            int f = 0;
            while (m.field(kSubState) == 0) {
                ASSERT_TRUE(m.step().ok);
                f++;
                if (m.pages_of(0x80, 0x5D).size() != made) {
                    made = m.pages_of(0x80, 0x5D).size();
                    when.push_back(f);
                }
                ASSERT_LT(f, 200);
            }
            EXPECT_EQ(when, shots.size() == 2 ? (std::vector<int>{10, 40}) : (std::vector<int>{10, 40, 70}));
            EXPECT_EQ(f, 10 + 30 * int(shots.size()));
            EXPECT_EQ(m.field(kL39), 0);
            EXPECT_EQ(m.field(kCounter), 0x78);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{6});
            const std::vector<uint8_t> pages = m.pages_of(0x80, 0x5D);
            ASSERT_EQ(pages.size(), shots.size());
            for (size_t i = 0; i < shots.size(); i++) {
                SCOPED_TRACE(i);
                EXPECT_EQ(m.at_of(pages[i], 0x80, kY), uint8_t(0x50 + shots[i].dy));
                EXPECT_EQ(m.at_of(pages[i], 0x80, kX), uint8_t(0x70 + shots[i].dx));
                EXPECT_EQ(m.at_of(pages[i], 0x80, kAngle), shots[i].angle[column]);
                EXPECT_EQ(m.at_of(pages[i], 0x80, kRelatedPage), kPage);
            }
            for (int i = 0; i < 0x78; i++) ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kState), 14);
            EXPECT_EQ(m.field(kCounter), 0x5A);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        }
}

// Form 1's travel: a step toward the point, until within reach.
TEST(TwoFormBoss, Form1Travel) {
    Boss m(1);
    m.fighting(15, 1);
    m.write(hittable(kPage) + kL37, {0x48, 0x40});
    m.at(0x48, 0x20);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 15);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.bytes(hittable(kPage) + kY, 3), (std::vector<uint8_t>{0x48, 0x80, 0x21}));
}

// The walk to the middle from the right, and form 1's burst with every
// hittable record taken: the shot is skipped and nothing written elsewhere.
TEST(TwoFormBoss, WalkLeftAndBurstWithoutRecords) {
    Boss m;
    m.fighting(9);
    m.at(0x48, 0xA0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kAngle), 24);
    EXPECT_EQ(m.bytes(hittable(kPage) + kY, 3), (std::vector<uint8_t>{0x48, 0x80, 0x9E}));
    Boss n(1);
    n.fighting(13, 0, 1);
    n.set(kCounter2, 3);
    n.fill(0x80);
    ASSERT_TRUE(n.step().ok);
    EXPECT_EQ(n.field(kCounter2), 2);
    EXPECT_EQ(n.field(kCounter), 0x1E);
    EXPECT_EQ(n.bytes(0xC080, 0x20), std::vector<uint8_t>(0x20, 0));
}

// Form 1's throw at the point: 24 pixels above, animation 8 for 29 frames,
// 6 held 60, then 30 frames of pause.
TEST(TwoFormBoss, Form1Throw) {
    Boss m(1);
    m.fighting(15, 1);
    m.write(hittable(kPage) + kL37, {0x30, 0x40});
    m.at(0x31, 0x3F);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.bytes(hittable(kPage) + kState, 3), (std::vector<uint8_t>{16, 0, 0x1E}));
    EXPECT_EQ(m.field(kL39), 1);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{8});
    ASSERT_EQ(m.pages_of(0xC0, 0x4E), std::vector<uint8_t>{0xD0});
    EXPECT_EQ(m.bytes(secondary(0xD0) + kY, 5), (std::vector<uint8_t>{0x19, 0, 0x3F, 0, 0xFF}));
    int f = 0;
    while (m.field(kState) == 16) {
        ASSERT_TRUE(m.step().ok);
        f++;
        if (f == 30) { EXPECT_EQ(m.animations(), std::vector<uint8_t>{6}); }
        ASSERT_LT(f, 200);
    }
    EXPECT_EQ(f, 30 + 60);
    EXPECT_EQ(m.field(kState), 14);
    EXPECT_EQ(m.field(kL3b), 0x1E);
    EXPECT_EQ(m.field(kL39), 0);
    EXPECT_EQ(m.field(kCounter), 0x5A);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
}

// States 1-7 wait for the text's end: nothing runs.
TEST(TwoFormBoss, WaitingStates) {
    for (uint8_t state = 1; state < 8; state++) {
        SCOPED_TRACE(int(state));
        Boss m;
        m.fighting(state, 0, 1);
        m.at(0x20, 0x20);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), state);
        EXPECT_EQ(m.field(kCounter), 1);
        EXPECT_EQ(m.field(kSubId), 0);
        EXPECT_TRUE(m.animations().empty());
    }
}

// A stun taken with 2 counted hits left; the reaction row is left alone.
// Its end sets state 9 itself, the form timer quiet.
TEST(TwoFormBoss, StunWithFewHitsLeftAndItsEnd) {
    Boss m(1);
    m.fighting(13, 1, 7);
    m.set(kL34, 2);
    m.set(kHealth, 0);
    m.set(Field(0x25), 0x11);
    ASSERT_TRUE(m.step(kDefeated).ok);
    EXPECT_EQ(m.field(kL3a), 0x78);
    EXPECT_EQ(m.field(kCollisionFlags), 0x87);
    EXPECT_EQ(m.field(Field(0x25)), 0x11);
    EXPECT_EQ(m.field(kL34), 2);
    m.set(kL3a, 1);
    m.set(kLocal30, 0x40);
    m.at(0x20, 0x20);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kLocal30), 0x40);
    // A strong touch with the stun at 0x45 counts.
    Boss h;
    h.fighting(11);
    h.set(kL34, 3);
    h.set(kL3a, 0x45);
    h.set(kCollisionResult, 0x9A);
    ASSERT_TRUE(h.step(kHit).ok);
    EXPECT_EQ(h.field(kL34), 2);
}

// The flash's end into form 1... and back into form 0.
TEST(TwoFormBoss, FlashEndsIntoForm1ToForm0) {
    Boss m(1);
    m.fighting(10, 0, 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubId), 0);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
}

// A destination drawn twice in a row equal to the last: a third draw.
TEST(TwoFormBoss, DestinationDrawnAgainTwice) {
    const uint16_t seed = gbx::Rng::find([](gbx::Rng& r) {
        return (r.next() & 0x0E) == 6 && (r.next() & 0x0E) == 6 && (r.next() & 0x0E) != 6;
    });
    ASSERT_NE(seed, 0);
    gbx::Rng r{seed};
    r.next();
    r.next();
    const uint8_t index = r.next() & 0x0E;
    Boss m;
    m.fighting(12);
    m.set(kL36, 6);
    m.set(kL3b, 0);
    m.rng(seed);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kL36), index);
    EXPECT_EQ(m.field(kL37), kDestinations[index]);
}

// Form 0's travel: away from the point it moves and counts its budget.
TEST(TwoFormBoss, Form0Travel) {
    Boss m(0);
    m.fighting(13, 3);
    m.set(kL33, 0x44);
    m.write(hittable(kPage) + kL37, {0x48, 0x40});
    m.at(0x48, 0x20);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_EQ(m.field(kL33), 0x43);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.field(kX), 0x21);
}

// The ring's last step: the attack's end.
TEST(TwoFormBoss, RingEnds) {
    Boss m(0);
    m.fighting(14, 2, 1);
    m.set(kParam, 1);
    m.set(kL39, 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kL33), 0x96);
    EXPECT_EQ(m.field(kL39), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
}

// Pauses count down: form 1's before its next point, and one of 4 frames.
TEST(TwoFormBoss, PausesCount) {
    for (uint8_t form : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(form));
        Boss m(form);
        m.fighting(form ? 14 : 12);
        m.set(kL3b, 4);
        m.set(kSpeed, 0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), form ? 14 : 12);
        EXPECT_EQ(m.field(kL3b), 3);
        EXPECT_EQ(m.field(kSpeed), 0);
    }
}

// Form 1's throw with no secondary record free: nothing written elsewhere.
TEST(TwoFormBoss, ThrowWithoutRecords) {
    Boss m(1);
    m.fighting(15, 1);
    m.write(hittable(kPage) + kL37, {0x30, 0x40});
    m.at(0x31, 0x3F);
    m.fill(0xC0);
    m.write(0xC0C0, std::vector<uint8_t>(0x10, 0x5A));
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 16);
    EXPECT_EQ(m.bytes(0xC0C0, 0x10), std::vector<uint8_t>(0x10, 0x5A));
}

// The defeat's first frame takes the items away once; later frames, held,
// leave them; a hold already set by another is kept as it is.
TEST(TwoFormBoss, DefeatHoldsOnce) {
    Boss m;
    m.fighting(13, 0, 0xD8);
    m.set(kL34, 0);
    m.set(kHealth, 0);
    m.write(0xD200, {1, 0x22});
    ASSERT_TRUE(m.step(kDefeated).ok);
    EXPECT_EQ(m.read(0xD200), 0);
    EXPECT_EQ(m.read(kFreezeFlags), 1);
    m.write(0xD200, {1, 0x22});
    m.write(kInteractionDisable, {0});
    ASSERT_TRUE(m.step(kDefeated).ok);
    EXPECT_EQ(m.read(0xD200), 1);
    EXPECT_EQ(m.read(kInteractionDisable), 0);
    EXPECT_EQ(m.field(kCounter), 0xD6);
    Boss h;
    h.fighting(13, 0, 0xD8);
    h.set(kL34, 0);
    h.set(kHealth, 0);
    h.write(kFreezeFlags, {0x80});
    ASSERT_TRUE(h.step(kDefeated).ok);
    EXPECT_EQ(h.read(kFreezeFlags), 0x80);
    EXPECT_EQ(h.read(kInteractionDisable), 0);
    // A burst frame with no scripted record free writes nothing elsewhere.
    Boss b;
    b.fighting(13, 0, 0x51);
    b.set(kL34, 0);
    b.set(kHealth, 0);
    b.write(kFreezeFlags, {1});
    b.fill(0x40);
    b.write(0xC040, std::vector<uint8_t>(0x10, 0x5A));
    ASSERT_TRUE(b.step(kDefeated).ok);
    EXPECT_EQ(b.field(kCounter), 0x50);
    EXPECT_EQ(b.bytes(0xC040, 0x10), std::vector<uint8_t>(0x10, 0x5A));
}

} // namespace
