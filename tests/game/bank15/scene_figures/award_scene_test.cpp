// Id 0xE6, the award scene: the set-up of its four variants, the movers and
// their trail, the award's seven steps, the sparkle, the four movers'
// maker and the player's turn. Every running frame passes through the
// interpreter at the sub_id dispatch (6FE8) and comes back translated.
#include <cstdlib>

#include "tests/game/bank15/scene_figures/scene_figures.h"
#include "tests/game/fixture/copied_script.h"

namespace {

using namespace scene_figures;

constexpr uint8_t kSparklePage = 0xD2;  // the first free record
constexpr uint16_t kPlayerDirection = 0xD008, kHramN = 0xFF8B;

// Waits stand in for the controller's scripts, but for the one the image is
// to give.
struct Scene : Machine {
    explicit Scene(uint16_t image_script = 0) {
        allow_fallback(0x15, 0x6FE8, 0x6FF3);
        animations(0xE6, std::vector<uint8_t>{0x00, 0x00});
        if (image_script != 0x7F66) script(0x7F66, 4);
        script(0x7F6A, 50);
    }
};

// Each running variant passes through the interpreter at the sub_id
// dispatch alone (its three instructions, stepped one by one in lockstep),
// and the step routine after it runs translated.
TEST(AwardScene, RunningDispatchHandsOverToTranslatedSteps) {
    struct Case {
        uint8_t sub_id;
        const char* step;
    } cases[] = {{0, "award_scene_controller"}, {1, "award_scene_mover"}, {2, "award_scene_award"}, {3, "award_scene_sparkle"}};
    for (const Case& c : cases) {
        Scene m;
        m.place(0xE6, c.sub_id, 0x38, 0x50);
        m.set_field(kState, {0x01});
        m.set_field(kCounter, {0x05, 0x05});
        m.set_field(kRelated, {0x40, 0xD8});
        m.ram(kFrameTick, {0x01});
        m.watch(c.step);
        const gbx::Result r = m.frame();
        EXPECT_EQ(m.calls_of(c.step).size(), 1u) << c.step;
        if (std::getenv("QUENVALE_TEST_IMAGE")) continue;  // all interpreted then
        ASSERT_FALSE(r.fallbacks.empty());
        EXPECT_EQ(r.fallbacks[0].address, 0x6FE8);
        for (const auto& f : r.fallbacks) {
            EXPECT_EQ(f.bank, 0x15);
            EXPECT_GE(f.address, 0x6FE8) << "only the dispatch's instructions, up to its RST 00";
            EXPECT_LE(f.address, 0x6FEB);
        }
    }
}

TEST(AwardScene, ControllerSetUpOrGoneByRoomBit5) {
    for (uint8_t flags : {0x00, 0xDF, 0x20}) {
        Scene m;
        m.place(0xE6, 0, 0, 0);
        m.ram(m.room_flag_address(), {flags});
        m.ram(kPushEvent, {0x01});
        m.set_field(kCounter, {0x12, 0x34});
        m.frame();
        if (flags & 0x20) {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.byte(kPushEvent), 0x01);
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(kPushEvent), 0x00);
        EXPECT_EQ(m.word_field(kPointer), 0x7F66);
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.field(kCounter2), 0);
        EXPECT_EQ(m.field(kDrawFlags), 0x00) << "never drawn";
    }
}

// The controller runs its script and goes when it ends.
TEST(AwardScene, ControllerRunsItsScriptToTheEnd) {
    Scene m;
    m.place(0xE6, 0, 0, 0);
    m.frame();
    m.frame();
    EXPECT_EQ(m.field(kCounter), 4);
    m.frames(3);
    EXPECT_FALSE(m.deleted());
    m.frame();
    EXPECT_TRUE(m.deleted());
}

// The controller's own script copies 14:52E8 to 0xC300 and goes on there
// in the frame after the set-up.
TEST(AwardScene, ControllerGoesOnInItsCopy) {
    Scene m(0x7F66);
    const std::vector<uint8_t> copy = gbx::copied_script(0x30);
    m.put_rom(0x14, 0x52E8, copy);
    m.place(0xE6, 0, 0, 0);
    m.frame();
    m.frame();
    EXPECT_EQ(m.wram(0, gbx::kCopiedScript, 256), copy);
    EXPECT_EQ(m.word_field(kPointer), 0xC302) << "on after the copy's wait";
    EXPECT_EQ(m.field(kCounter), 0x30);
}

// The script's wait on bit 0 of push_event_counter, which the award's end
// sets. With no award about (none was made: no record was free) the
// controller sets the bit itself and the scene goes on, here to the
// script's end; with the award on its way, or at any other wait, nothing
// changes.
// Neither the script nor another record is touched, and each way takes
// its own cycles (a step taken again or skipped shows).
TEST(AwardScene, HandShakeWithoutAnAward) {
    struct Case {
        const char* what;
        std::vector<uint8_t> wait;
        uint8_t push;
        uint8_t page, id, sub_id;  // a record beside the controller (page 0: none)
        bool goes_on;
        uint32_t cycles;
    };
    const std::vector<uint8_t> hand_shake = {0xD3, 0x00, 0xEB, 0xCC};
    const std::vector<Case> cases = {
        {"no award", hand_shake, 0, 0, 0, 0, true, 4236},
        {"the award's end already given", hand_shake, 1, 0, 0, 0, true, 3164},
        {"another's even value", hand_shake, 2, 0, 0, 0, true, 4236},
        {"award on the first page", hand_shake, 0, 0xD2, 0xE6, 2, false, 1704},
        {"award on the last page", hand_shake, 0, 0xDF, 0xE6, 2, false, 2556},
        {"a sparkle alone", hand_shake, 0, 0xD2, 0xE6, 3, true, 4256},
        {"another id of sub_id 2", hand_shake, 0, 0xDF, 0xE5, 2, true, 4236},
        {"another bit", {0xD3, 0x01, 0xEB, 0xCC}, 0, 0, 0, 0, false, 1596},
        {"another bit again", {0xD3, 0x0A, 0xEB, 0xCC}, 0, 0, 0, 0, false, 1596},
        {"another byte", {0xD3, 0x00, 0xEC, 0xCC}, 0, 0, 0, 0, false, 1620},
        {"another page", {0xD3, 0x00, 0xEB, 0xCD}, 0, 0, 0, 0, false, 1644},
        {"another wait", {0xD4, 0x00, 0xEB, 0xCC}, 0, 0, 0, 0, false, 1360},
    };
    constexpr uint16_t kAt = gbx::kCopiedScript + 0x10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene m;
        m.place(0xE6, 0, 0x40, 0x50);
        m.set_field(kState, {0x01});
        m.set_field(kPointer, {uint8_t(kAt), uint8_t(kAt >> 8)});
        if (c.page) m.place(c.id, c.sub_id, 0x38, 0x50, c.page);
        std::vector<uint8_t> script = c.wait;
        script.push_back(0x00);
        m.ram(kAt, script);
        m.ram(kPushEvent, {c.push, 0x00});
        m.ram(0xCDEB, {0x00});
        const gbx::Result r = m.frame();
        EXPECT_EQ(m.byte(kPushEvent), c.goes_on ? (c.push | 1) : c.push);
        EXPECT_EQ(m.deleted(), c.goes_on);
        if (!c.goes_on) { EXPECT_EQ(m.word_field(kPointer), kAt); }
        EXPECT_EQ(m.wram(0, kAt, script.size()), script);
        if (c.page) { EXPECT_EQ(m.field(kSubId, c.page), c.sub_id); }
        EXPECT_EQ(r.cycles, c.cycles);
    }
}

TEST(AwardScene, MoverSetUpFromItsTable) {
    const uint8_t table[4][4] = {
        {0x03, 0x00, 0x08, 0x3C}, {0x0B, 0x02, 0x0C, 0x28}, {0x15, 0x03, 0x10, 0x28}, {0x1D, 0x01, 0x14, 0x3C}};
    for (uint8_t n = 0; n < 4; n++) {
        Scene m;
        m.place(0xE6, 1, 0x78, 0x18);
        m.set_field(kParam, {n});
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "its graphics";
        EXPECT_EQ(m.field(kAngle), table[n][0]) << int(n);
        EXPECT_EQ(m.field(kAttributes), table[n][1]) << int(n);
        EXPECT_EQ(m.field(kLocal3B), table[n][2]) << int(n);
        EXPECT_EQ(m.field(kSpeed), table[n][3]) << int(n);
        EXPECT_EQ(m.field(kCounter), 60);
        EXPECT_EQ(m.field(kCounter2), 90);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
    }
}

// Waits 90 frames, moves in that frame and 59 more, dropping an id 0x84
// (sub_id 1) at its place in its 8th movement frame and every 16th after,
// and is gone in its last. A full table makes no trail and counts again.
TEST(AwardScene, MoverCrossesAndDropsItsTrail) {
    for (bool full : {false, true}) {
        Scene m;
        m.place(0xE6, 1, 0x78, 0x18);
        m.set_field(kParam, {0x00});
        if (full) m.fill_records();
        m.frame();
        m.frames(89);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kY), 0x78);
        std::vector<int> drops;
        uint8_t anim = 0;
        for (int f = 1; f <= 60; f++) {
            ASSERT_FALSE(m.deleted()) << f;
            const uint8_t y = m.field(kY), x = m.field(kX);
            const size_t before = m.pages_of(0x84).size();
            m.frame();
            if (m.pages_of(0x84).size() > before) {
                drops.push_back(f);
                const uint8_t p = m.pages_of(0x84).back();
                EXPECT_EQ(m.field(kSubId, p), 1);
                EXPECT_EQ(m.field(kY, p), y) << "at the place before the move";
                EXPECT_EQ(m.field(kX, p), x);
            }
            if (f == 1) { EXPECT_NE(m.field(kY), 0x78) << "moves in its 90th frame"; }
            if (f == 1) { EXPECT_EQ(m.field(kSubState), 1); }
            if (f == 1) { EXPECT_EQ(m.field(kCounter2), 0); }
            if (f == 3) { EXPECT_EQ(m.field(kAnimCounter), uint8_t(anim - 2)) << "one tick a frame"; }
            if (f == 1) anim = m.field(kAnimCounter);
            if (f == 8 || f == 24) { EXPECT_EQ(m.field(kLocal3B), 16) << f; }
        }
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(drops, full ? std::vector<int>{} : (std::vector<int>{8, 24, 40, 56}));
    }
}

struct Award : Scene {
    Award() {
        place(0xE6, 2, 0x38, 0x50);
        character(0x70, 0x50);
        ram(0xD00F, {0x00});
    }
    void running(uint8_t sub_state) {
        set_field(kState, {0x01, sub_state});
        set_field(kRadiusY, {0x04, 0x04});
    }
};

TEST(AwardScene, AwardSetUpMakesItsSparkle) {
    Award m;
    m.frame();
    EXPECT_EQ(m.field(kRadiusY), 4);
    EXPECT_EQ(m.field(kRadiusX), 4);
    EXPECT_EQ(m.field(kZ), 0xF0);
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.field(kCounter2), 48);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kId, kSparklePage), 0xE6);
    EXPECT_EQ(m.field(kSubId, kSparklePage), 3);
    EXPECT_EQ(m.field(kY, kSparklePage), 0x38);
    EXPECT_EQ(m.field(kX, kSparklePage), 0x50);
    EXPECT_EQ(m.field(kZ, kSparklePage), 0xF0);
    EXPECT_EQ(m.word_field(kRelated, kSparklePage), 0x40 | kPage << 8);
    m.frame(kSparklePage);
    EXPECT_EQ(m.field(kEnabled, kSparklePage), 0x81);
    EXPECT_EQ(m.field(kDrawFlags, kSparklePage), 0x82);
}

TEST(AwardScene, WithoutASparkleTheAwardIsNeverDrawn) {
    Award m;
    m.fill_records();
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
    EXPECT_EQ(m.field(kCounter2), 48);
    EXPECT_EQ(m.pages_of(0xE6).size(), 0u);
}

// 48 steps, one in each frame whose frame_tick AND 3 is 0, whatever the
// start: 189 to 192 frames; z follows the table by the step count.
TEST(AwardScene, HoversFor48StepsOfFourFrames) {
    const int8_t shape[16] = {0, 0, -1, -1, -1, -2, -2, -2, -2, -2, -2, -1, -1, -1, -1, 0};
    for (uint8_t tick : {0x00, 0x01, 0x03, 0xFE}) {
        Award m;
        m.running(0);
        m.set_field(kZ, {0xF0});
        m.set_field(kCounter, {0x00, 48});
        m.ram(kFrameTick, {tick});
        m.ram(kPlayerDirection, {0x02});
        m.watch("func_2b57");
        m.character(0x70, 0x70);
        int frames = 0, steps = 0, first = 0;
        while (m.field(kSubState) == 0 && frames < 300) {
            const bool step = (m.byte(kFrameTick) & 3) == 0;
            const uint8_t count = m.field(kCounter);
            m.frame();
            frames++;
            if (step) {
                steps++;
                if (!first) first = frames;
                EXPECT_EQ(m.field(kZ), uint8_t(0xF0 + shape[(count + 1) & 15])) << frames;
            } else {
                EXPECT_EQ(m.field(kCounter), count) << frames;
            }
        }
        EXPECT_EQ(steps, 48) << int(tick);
        EXPECT_EQ(frames, first + 47 * 4) << int(tick);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCounter), 48);
        EXPECT_EQ(m.byte(kPlayerDirection), 0x00);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kAngle), 0x0E) << "down and a little to the right";
        EXPECT_EQ(m.calls_of("func_2b57").size(), 1u);
    }
}

// Flies to the player at half a pixel a frame whatever the heights; then
// radius_x 6 and the fall.
TEST(AwardScene, FliesToThePlayer) {
    Award m;
    m.running(1);
    m.set_field(kSpeed, {0x14});
    m.set_field(kZ, {0xEE});
    m.character(0x50, 0x50);
    int frames = 0;
    while (m.field(kSubState) == 1 && frames < 100) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kRadiusX), 6);
    EXPECT_EQ(m.field(kAngle), 0x10) << "straight down";
    EXPECT_EQ(m.field(kZ), 0xEE) << "no height test";
    EXPECT_GE(m.field(kY), 0x50 - 0x06 - 4);
    EXPECT_LT(frames, 40);
}

// Falls with gravity 8 until it lands, or until the player is within 7 of
// its height (not while carrying).
TEST(AwardScene, FallsOntoThePlayer) {
    struct Case {
        uint8_t character_y, carry;
        bool lands;  // else caught in the air
    } cases[] = {{0x38, 0x00, false}, {0x38, 0x02, true}, {0x90, 0x00, true}};
    for (const Case& c : cases) {
        Award m;
        m.running(2);
        m.set_field(kRadiusX, {0x06});
        m.set_field(kZ, {0xEE});
        m.character(c.character_y, 0x50);
        m.ram(0xCC75, {c.carry});
        m.frame();
        EXPECT_EQ(m.word_field(kSpeedZ), 0x0008) << "gravity 8";
        int frames = 1;
        while (m.field(kSubState) == 2 && frames < 100) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.field(kCounter2), 30);
        if (c.lands) EXPECT_EQ(m.field(kZ), 0x00) << int(c.character_y);
        else EXPECT_GE(int8_t(m.field(kZ)), -6) << "caught within 7";
        if (!c.lands) { EXPECT_NE(m.field(kZ), 0x00); }
    }
}

// After 30 frames: above the player's head, the text, the room bit, the
// sound, item 7 and the fade; then the text's end, the pause script, the
// fade out and the vanish that the controller waits for.
TEST(AwardScene, PresentsTheItemAndVanishes) {
    Award m;
    m.running(3);
    m.set_field(kCounter2, {30});
    m.set_field(kZ, {0xF8});
    m.set_field(kSpeed, {0x14});
    m.character(0x70, 0x58);
    m.ram(kPushEvent, {0x00});
    m.ram(kStateRequest, {0x00, 0x55});
    m.watch("func_184b");
    m.watch("func_16eb");
    m.frames(29);
    EXPECT_EQ(m.field(kSubState), 3);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.byte(kStateRequest), 4);
    EXPECT_EQ(m.byte(kStateRequest + 1), 0);
    EXPECT_EQ(m.field(kY), 0x70 - 0x0E);
    EXPECT_EQ(m.field(kX), 0x58 - 4);
    EXPECT_EQ(m.field(kZ), 0x00);
    EXPECT_EQ(m.field(kSpeed), 0x00);
    ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x0071);
    ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_16eb")[0].a, 7);
    EXPECT_EQ(m.calls_of("func_16eb")[0].c, 7);
    EXPECT_EQ(m.byte(m.room_flag_address()) & 0x20, 0x20);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x06});
    EXPECT_EQ(m.byte(kFadeKind), 5);

    m.ram(kTextBoxOpen, {0x01});
    m.frames(3);
    EXPECT_EQ(m.field(kSubState), 4) << "reading";
    m.ram(kTextBoxOpen, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 5);
    EXPECT_EQ(m.word_field(kPointer), 0x7F6A);
    m.frames(50);
    EXPECT_EQ(m.field(kSubState), 5);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 6) << "after the 50 frames' pause";
    EXPECT_EQ(m.field(kCounter2), 20);
    EXPECT_EQ(m.byte(kFadeKind), 6);
    m.frames(5);
    EXPECT_EQ(m.field(kCounter2), 20) << "no count while the fade runs";
    m.ram(kFadeKind, {0x02});
    m.frames(2);
    EXPECT_EQ(m.field(kCounter2), 20) << "nor while a fade of another kind runs";
    m.ram(kFadeKind, {0x00});
    m.frames(19);
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.byte(kPushEvent), 0);
    m.frame();
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(kPushEvent), 1);
}

// Near the top of the room the award's place above the player wraps: y and
// x are each taken from the player's alone.
TEST(AwardScene, PresentsAboveThePlayerNearTheTop) {
    Award m;
    m.running(3);
    m.set_field(kCounter2, {1});
    m.character(0x08, 0x58);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.field(kY), uint8_t(0x08 - 0x0E));
    EXPECT_EQ(m.field(kX), 0x58 - 4);
}

// The sparkle sits on the award, blinks when its animation asks, and goes
// when the hand-shake byte is set.
TEST(AwardScene, SparkleFollowsBlinksAndGoes) {
    Scene m;
    m.animations(0xE6, std::vector<uint8_t>{0x00, 0x00});
    m.place(0xE6, 2, 0x38, 0x50, 0xD8);
    m.set_field(kZ, {0xF2}, 0xD8);
    m.place(0xE6, 3, 0x00, 0x00);
    m.set_field(kState, {0x01});
    m.set_field(kRelated, {0x40, 0xD8});
    m.set_field(kDrawFlags, {0x82});
    m.set_field(kAnimCounter, {0x05});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x04) << "its animation ticks";
    EXPECT_EQ(m.field(kY), 0x38);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.field(kZ), 0xF2);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    m.set_field(kAnimParam, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x02);
    EXPECT_EQ(m.field(kAnimParam), 0x00);
    m.set_field(kAnimParam, {0x07});
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    m.set_field(kAnimParam, {0x02});  // no bit of the field's offset
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x02);
    // An entry of the animation that asks for the blink in the frame it
    // begins.
    m.animations(0xE6, std::vector<uint8_t>{0x01, 0x01});
    m.set_field(kAnimCounter, {0x01, 0x00, 0xC4, 0x7C});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x7F);
    EXPECT_EQ(m.field(kAnimParam), 0x00);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    m.ram(kPushEvent, {0x02});
    m.frame();
    EXPECT_TRUE(m.deleted());
}

// The four movers at the corners, numbered in 0xFF8B; the first one without
// a record ends the making.
TEST(AwardScene, MakesTheFourMovers) {
    const uint8_t corners[4][2] = {{0x78, 0x18}, {0x08, 0x18}, {0x08, 0x88}, {0x78, 0x88}};
    for (int free : {6, 4, 2, 0}) {
        Scene m;
        m.place(0xE6, 0, 0x40, 0x50);
        std::vector<uint8_t> pages;
        for (int i = 0; i < free; i++) pages.push_back(uint8_t(0xD6 + 2 * i));
        m.fill_records(pages);
        m.write(kHramN, {0x55});
        m.run15(m.address("func_15_7139"), 0x77);
        const std::vector<uint8_t> made = m.pages_of(0xE6);
        if (free > 4) pages.resize(4);
        ASSERT_EQ(made, pages);
        for (int n = 0; n < int(made.size()); n++) {
            EXPECT_EQ(m.field(kSubId, made[size_t(n)]), 1);
            EXPECT_EQ(m.field(kParam, made[size_t(n)]), n);
            EXPECT_EQ(m.field(kY, made[size_t(n)]), corners[n][0]);
            EXPECT_EQ(m.field(kX, made[size_t(n)]), corners[n][1]);
            EXPECT_EQ(m.field(kState, made[size_t(n)]), 0);
        }
        EXPECT_EQ(m.read(kHramN), made.size()) << "the mover it stopped at";
    }
}

// The player faces direction A (down from the script) and asks for state 8
// with argument 0x80; from 712E the player faces down.
TEST(AwardScene, TurnsThePlayerAndRequestsState8) {
    struct Case {
        uint16_t entry;
        uint8_t a, direction;
    } cases[] = {{0x7130, 0x02, 0x02}, {0x7130, 0x01, 0x01}, {0x712E, 0x03, 0x02}};
    for (const Case& c : cases) {
        Scene m;
        m.ram(kPlayerDirection, {0x00});
        m.run15(c.entry, c.a);
        EXPECT_EQ(m.byte(kPlayerDirection), c.direction);
        EXPECT_EQ(m.byte(kStateRequest), 8);
        EXPECT_EQ(m.byte(kStateRequest + 1), 0x80);
    }
}

} // namespace
