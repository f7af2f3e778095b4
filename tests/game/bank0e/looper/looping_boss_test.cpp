// Id 0x7A, the looping boss: the status dispatch and the defeat's two room
// flags, the first frame and its retry, the descent to a hover within 2
// pixels of the ground, the first helper, the flights to a point with their
// steering, the loop (speed-ups, turns by the interval table and its wrap,
// drops, its length), the choice of attack, the bob and flicker, both
// attacks with their variant, the rest, and one whole cycle.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x6A73;
constexpr uint16_t kCameraY = 0xFFA8, kSection = 0xCC59, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C;
constexpr Field kAttrBase = Field(0x1B), kAttr = Field(0x1C), kSpeedZ = Field(0x14), kL32 = Field(0x32),
                kL33 = Field(0x33), kL34 = Field(0x34), kL35 = Field(0x35), kL36 = Field(0x36), kL37 = Field(0x37);

// Turn intervals of the loop, entries 0-29.
constexpr uint8_t kIntervals[30] = {3, 3, 4, 8, 5, 5, 6, 6, 7, 7, 7, 15, 5, 5, 5,
                                    4, 3, 2, 3, 6, 3, 2, 3, 4, 5, 5, 8, 15, 7, 6};
constexpr uint8_t kBob[8] = {0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFC, 0xFD, 0xFE};
constexpr uint8_t kFlicker[4] = {6, 4, 6, 5};
constexpr uint8_t kLoopTimes[4] = {53, 91, 91, 130};

struct Looper : RecordMachine {
    Looper() : RecordMachine(gbx_test_image(), 0x7A, 0) {
        // Palette header 0x82: one background palette.
        put_rom(0x01, uint16_t(0x6290 + 2 * 0x82), {0x00, 0x7F});
        put_rom(0x01, 0x7F00, {0x00, 0x00, 0x40});
        set(kCollisionFlags, 0xFA);
        set(kHealth, 26);
        set(kAttrBase, 6);
        set(kAttr, 6);
        rng(0x1357);
        watch("func_0e_450f");
    }
    gbx::Result step(uint8_t status = kRun) {
        write(kSoundIndex, {0xA0});
        return frame(kHandler, status);
    }
    // Running in `state`, shown at (y, x), hovering 2 pixels up.
    void running(uint8_t state, uint8_t y = 0x60, uint8_t x = 0x50) {
        set(kState, state);
        set(kDrawFlags, 0x81);
        set(kZ, 0xFE);
        set(kSpeed, 0x28);
        at(y, x);
    }
    // Pages whose record of class `cls` is in use with id `id`.
    std::vector<uint8_t> records(uint8_t cls, uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++)
            if (read(uint16_t(p << 8 | cls)) && read(uint16_t(p << 8 | cls | 1)) == id) out.push_back(uint8_t(p));
        return out;
    }
    // The angle the home bank gives from the record to (ty, tx).
    uint8_t angle_to(uint8_t ty, uint8_t tx) {
        sp(kStack);
        regs(0, ty, tx, kPage, 0, 0, 0);
        EXPECT_TRUE(call(0x1E62).ok);
        return translated()->a;
    }
};

uint8_t facing(uint8_t angle) { return uint8_t(((angle + 2) & 0x1C) / 4); }

// One step of 32 toward `want`, as the home bank turns.
uint8_t turned(uint8_t angle, uint8_t want) {
    if (angle == want) return angle;
    return uint8_t(((angle - want) & 0x1F) < 0x10 ? (angle - 1) & 0x1F : (angle + 1) & 0x1F);
}

// Statuses 1 and 2 return at once; 4 and 5 run the states as 0 does.
TEST(LoopingBoss, StatusDispatch) {
    for (uint8_t status : {uint8_t(1), uint8_t(kFrozen), uint8_t(kHit), uint8_t(kKnockedBack), uint8_t(kRun)}) {
        SCOPED_TRACE(int(status));
        Looper m;
        m.running(9);
        m.set(kCounter, 5);
        const auto before = m.bytes(0xD000, 0x1000);
        ASSERT_TRUE(m.step(status).ok);
        if (status == 1 || status == kFrozen) {
            EXPECT_EQ(m.bytes(0xD000, 0x1000), before);
            EXPECT_TRUE(m.calls().empty());
            continue;
        }
        EXPECT_EQ(m.field(kCounter), 4);
        EXPECT_EQ(m.ticks(), 1);
    }
}

// States 1-7 belong to code outside.
TEST(LoopingBoss, ImposedStatesDoNothing) {
    for (uint8_t state = 1; state < 8; state++) {
        SCOPED_TRACE(int(state));
        Looper m;
        m.running(state);
        const auto before = m.bytes(0xD000, 0x1000);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(0xD000, 0x1000), before);
    }
}

// Every frame of the defeat marks this room's flag byte and byte 0x43 of
// the section's flag page, then runs the shared defeat sequence.
TEST(LoopingBoss, DefeatMarksBothRoomsEveryFrame) {
    struct Case { uint8_t group, room, section_page; uint16_t own; };
    for (const Case& c : {Case{0, 0x12, 0xC9, 0xC712}, Case{4, 0x43, 0xC8, 0xC943}, Case{1, 0x00, 0xCA, 0xC800}}) {
        SCOPED_TRACE(c.own);
        Looper m;
        m.running(11);
        m.write(kMapGroup, {c.group});
        m.write(kRoomIndex, {c.room});
        m.write(kSection, {c.section_page});
        const uint16_t section = uint16_t(c.section_page << 8 | 0x43);
        m.write(c.own, {0x01});
        m.write(section, {0x02});
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.read(c.own), 0x81);
        EXPECT_EQ(m.read(section), c.own == section ? 0x81 : 0x82);
        EXPECT_EQ(m.calls_of("func_0e_450f").size(), 1u);
        EXPECT_EQ(m.field(kCollisionFlags), 0);
        EXPECT_EQ(m.field(kCounter), 0x77);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x67});
        m.write(c.own, {0x00});
        m.write(section, {0x00});
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.read(c.own) & 0x80, 0x80);
        EXPECT_EQ(m.read(section), 0x80);
        EXPECT_EQ(m.field(kCounter), 0x76);
    }
}

// The first frame starts the fight (graphics 0x7A, palette header 0x82),
// makes the shadow marker (id 7, sub_id 1, param 8) and sets the height 16
// pixels above the view; without a free secondary record only the start
// happens, and it is all done again next frame.
TEST(LoopingBoss, FirstFrame) {
    struct Case { uint8_t camera, z; };
    for (const Case& c : {Case{0x00, 0x90}, Case{0x10, 0xA0}, Case{0x60, 0xF0}, Case{0x70, 0x90}, Case{0x80, 0x90}}) {
        SCOPED_TRACE(int(c.camera));
        Looper m;
        m.watch("func_04e7");
        m.write(kCameraY, {c.camera});
        m.write(kHoldCounter, {1});  // a shutter still counts
        m.fill(0xC0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 0);
        EXPECT_EQ(m.read(kGfxRequest), 0x7A);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
        EXPECT_EQ(m.field(kZ), 0);
        for (int p = 0xD0; p < 0xE0; p++) m.write(uint16_t(p << 8 | 0xC0), {0});
        m.write(kGfxRequest, {0});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.read(kGfxRequest), 0x7A);
        ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
        EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x82);
        EXPECT_EQ(m.read(kHoldCounter) & 0x80, 0x80);
        EXPECT_EQ(m.records(0xC0, 0x07), std::vector<uint8_t>{0xD0});
        EXPECT_EQ(m.bytes(secondary(0xD0) + kSubId, 2), (std::vector<uint8_t>{0x01, 0x08}));
        EXPECT_EQ(m.word(secondary(0xD0) + kRelated), hittable(kPage));
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 0);
        EXPECT_EQ(m.field(kZ), c.z);
    }
}

// The fight's start made again after a first frame without a free record:
// once the room's last shutter has ended the hold (0, or a bit 7 that no
// shutter counts) it leaves the hold at 0; while a shutter counts it holds
// as ever. The rest of the start is made again as ever.
TEST(LoopingBoss, StartMadeAgainAfterTheShutters) {
    struct Case { uint8_t first, between, after; };
    for (const Case& c : {Case{0x01, 0x00, 0x00}, Case{0x01, 0x81, 0x81}, Case{0x00, 0x80, 0x00}, Case{0x02, 0x81, 0x81}}) {
        SCOPED_TRACE(testing::Message() << int(c.first) << " " << int(c.between));
        Looper m;
        m.put_rom(0x01, 0x7F00, {0x01, 0x00, 0x40});  // two palettes: B is 1 after the load
        m.write(kHoldCounter, {c.first});
        m.fill(0xC0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 0);
        EXPECT_EQ(m.read(kHoldCounter), c.first | 0x80);
        for (int p = 0xD0; p < 0xE0; p++) m.write(uint16_t(p << 8 | 0xC0), {0});
        m.write(kHoldCounter, {c.between});
        m.write(kGfxRequest, {0});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.read(kHoldCounter), c.after);
        EXPECT_EQ(m.read(kGfxRequest), 0x7A);
        EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
    }
}

// The descent: visible, sound 0x7C on frames whose tick is a multiple of
// 32, gravity 4; it stops at -2 or -1 whatever the start height, with 60
// frames of hover, the music and the first point.
TEST(LoopingBoss, DescentEndsHoveringWithTheMusic) {
    for (uint8_t z : {uint8_t(0x80), uint8_t(0x90), uint8_t(0xC3), uint8_t(0xF0), uint8_t(0xFC), uint8_t(0xFD)}) {
        SCOPED_TRACE(int(z));
        Looper m;
        m.set(kState, 8);
        m.set(kZ, z);
        m.rng(Rng::find([](Rng& r) { return r.next() & 1; }));
        int frames = 0, beeps = 0, expected_beeps = 0, ticks = 0;
        while (m.field(kState) == 8 && frames < 400) {
            m.write(kFrameTick, {uint8_t(frames)});
            m.set(kAnimCounter, 0x7F);
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kDrawFlags), 0x81);
            const auto s = m.sounds();
            expected_beeps += frames % 32 == 0;
            for (uint8_t id : s) beeps += id == 0x7C;
            if (m.field(kState) == 8) ticks += m.ticks();
            frames++;
        }
        ASSERT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.word(hittable(kPage) + kSpeedZ), 4 * frames);  // gravity 4 from rest
        EXPECT_EQ(beeps, expected_beeps);
        EXPECT_EQ(ticks, frames - 1);  // no tick on the last frame
        EXPECT_EQ(m.ticks(), 0);
        EXPECT_TRUE(m.field(kZ) == 0xFE || m.field(kZ) == 0xFF) << int(m.field(kZ));
        EXPECT_EQ(m.field(kCounter), 60);
        EXPECT_EQ(m.read(kMusicPlaying), 0x2E);
        EXPECT_EQ(m.sounds().back(), 0x2E);
        // The right-hand point.
        EXPECT_EQ(m.bytes(hittable(kPage) + kLocal30, 6), (std::vector<uint8_t>{1, 0, 50, 186, m.field(kL34), 6}));
        EXPECT_EQ(m.field(kAngle), 0);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        // The height holds through the hover.
        const uint8_t hover = m.field(kZ);
        for (int i = 0; i < 59; i++) ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kZ), hover);
        EXPECT_EQ(m.field(kState), 9);
    }
}

// Only -2 and -1 end the descent: a boss on the ground (z 0) goes on
// descending in place.
TEST(LoopingBoss, DescentNeverEndsOnTheGround) {
    Looper m;
    m.set(kState, 8);
    for (int f = 0; f < 3; f++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.ticks(), 3);
    EXPECT_EQ(m.read(kMusicPlaying), 0);
}

// The drop on its own, entered with HL on local_37: 80 frames again and a
// linked id 0x31; Z when it was made, NZ when no record was free.
TEST(LoopingBoss, DropEntry) {
    for (bool room : {true, false}) {
        SCOPED_TRACE(room);
        Looper m;
        m.running(11, 0x44, 0x66);
        if (!room) m.fill(0xC0);
        m.sp(kStack);
        m.regs(0, 0, 0, kPage, 0, kPage, 0xB7);
        ASSERT_TRUE(m.call(0x6BB7).ok);
        EXPECT_EQ(m.field(kL37), 80);
        EXPECT_EQ(m.translated()->f_z != 0, room);
        EXPECT_EQ(m.records(0xC0, 0x31).size(), room ? 1u : 0u);
    }
}

// The first point by the random bit: the right-hand one turns clockwise.
TEST(LoopingBoss, FirstPointSides) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        Looper m;
        m.running(15);
        m.set(kCounter2, 1);
        m.set(kDirection, 3);
        m.set(kAngle, 0x11);
        m.write(hittable(kPage) + kLocal30, {0x55, 0x55, 0x55, 0x55, 0x55, 0x55});
        m.rng(Rng::find([&](Rng& r) { return bool(r.next() & 1) == right; }));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kCounter2), 10);
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.bytes(hittable(kPage) + kLocal30, 6),
                  (std::vector<uint8_t>{uint8_t(right ? 1 : 0xFF), 0, 50, uint8_t(right ? 186 : 54), 0x55, 6}));
        EXPECT_EQ(m.field(kAngle), 0);
        EXPECT_EQ(m.field(kDirection), 0);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    }
}

// The hover's end lets out a helper (id 0x47, the variant by health, at the
// boss's place, not counted) and the flight starts in the same frame; no
// free record: no helper, the flight all the same.
TEST(LoopingBoss, HoverEndReleasesAHelper) {
    struct Case { uint8_t health, variant; bool room; };
    for (const Case& c : {Case{26, 0x80, true}, Case{16, 0x80, true}, Case{15, 0x81, true}, Case{1, 0x81, true},
                          Case{26, 0, false}}) {
        SCOPED_TRACE(int(c.health));
        Looper m;
        m.running(9, 0x58, 0x70);
        m.set(kHealth, c.health);
        m.set(kCounter, 2);
        m.write(hittable(kPage) + kL32, {50, 186});
        m.set(kL35, 6);
        m.write(kEnemyCount, {3});
        if (!c.room) m.fill(0x80);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.ticks(), 1);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kCounter2), 10);
        EXPECT_EQ(m.field(kL35), 5);  // state 10 ran
        EXPECT_EQ(m.read(kEnemyCount), 3);
        if (!c.room) {
            EXPECT_TRUE(m.records(0x80, 0x47).empty());
            continue;
        }
        ASSERT_EQ(m.records(0x80, 0x47), std::vector<uint8_t>{0xD0});
        EXPECT_EQ(m.read(hittable(0xD0) + kSubId), c.variant);
        EXPECT_EQ(m.bytes(hittable(0xD0) + kY, 5), (std::vector<uint8_t>{0x58, 0, 0x70, 0, 0xFE}));
    }
}

// Flying to a point: a turn of one step toward it every 6th frame, 1 pixel
// a frame, the facing of eight following the angle; within 4 pixels on
// both axes it is there.
TEST(LoopingBoss, FlightSteersToThePoint) {
    Looper m;
    m.running(12, 0x80, 0x30);
    m.write(hittable(kPage) + kL32, {80, 136});
    m.set(kAngle, 0);
    m.set(kL35, 3);
    int frames = 0;
    while (m.field(kState) == 12 && frames < 300) {
        const uint8_t angle = m.field(kAngle), steer = m.field(kL35), dir = m.field(kDirection);
        const uint8_t want = m.angle_to(80, 136);
        const uint8_t y = m.field(kY), x = m.field(kX);
        const auto place = m.bytes(hittable(kPage) + kYFraction, 4);
        m.set(kAnimCounter, 0x7F);
        ASSERT_TRUE(m.step().ok);
        frames++;
        const bool there = uint8_t(y - 80 + 4) < 9 && uint8_t(x - 136 + 4) < 9;
        if (there) {
            EXPECT_EQ(m.field(kState), 13);
            EXPECT_EQ(m.field(kAngle), angle);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
            break;
        }
        EXPECT_EQ(m.field(kL35), steer == 1 ? 6 : steer - 1);
        const uint8_t now = steer == 1 ? turned(angle, want) : angle;
        ASSERT_EQ(m.field(kAngle), now) << frames;
        EXPECT_EQ(m.field(kDirection), steer == 1 ? facing(now) : dir) << frames;
        const bool starts = steer == 1 && facing(now) != dir;
        EXPECT_EQ(m.animations(), starts ? std::vector<uint8_t>{facing(now)} : std::vector<uint8_t>{}) << frames;
        EXPECT_NE(m.bytes(hittable(kPage) + kYFraction, 4), place);
        EXPECT_EQ(m.ticks(), 1);
    }
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_GT(frames, 80);
}

// The edge of "there": 4 pixels off on an axis is there, 5 is not.
TEST(LoopingBoss, AtTargetEdge) {
    struct Case { int dy, dx; bool there; };
    for (const Case& c : {Case{4, 4, true}, Case{-4, -4, true}, Case{5, 0, false}, Case{0, -5, false},
                          Case{-5, 4, false}, Case{0, 5, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.dy << "," << c.dx);
        Looper m;
        m.running(12, uint8_t(80 + c.dy), uint8_t(104 + c.dx));
        m.write(hittable(kPage) + kL32, {80, 104});
        m.set(kL35, 4);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), c.there ? 13 : 12);
    }
}

// At the high point the loop starts in the same frame: its length by a
// random number AND 3, the first angle 12 from the right (20 from the
// left), 14 frames to the first turn, 80 to the first drop.
TEST(LoopingBoss, LoopStarts) {
    for (int k = 0; k < 4; k++) {
        for (uint8_t side : {uint8_t(1), uint8_t(0xFF)}) {
            SCOPED_TRACE(testing::Message() << k << " side " << int(side));
            Looper m;
            const uint8_t x = side == 1 ? 186 : 54;
            m.running(10, 50, x);
            m.write(hittable(kPage) + kLocal30, {side, 0, 50, x, 0, 6});
            m.set(kCounter2, 10);
            m.write(kFrameTick, {1});
            m.rng(Rng::find([&](Rng& r) { return (r.next() & 3) == k; }));
            const auto place = m.bytes(hittable(kPage) + kYFraction, 4);
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kState), 11);
            EXPECT_EQ(m.field(kL34), kLoopTimes[k]);
            EXPECT_EQ(m.field(kAngle), side == 1 ? 12 : 20);
            EXPECT_EQ(m.field(kDirection), side == 1 ? 3 : 5);
            EXPECT_EQ(m.field(kCounter), 13);
            EXPECT_EQ(m.field(kCounter2), 9);
            EXPECT_EQ(m.field(kL37), 79);
            EXPECT_NE(m.bytes(hittable(kPage) + kYFraction, 4), place);  // it moved
        }
    }
}

// The loop, frame by frame: a speed-up of 0x0A every 10 frames up to 0x78,
// turns by local_30 at the intervals 14, then entries 0-29, then 14-29 again,
// a drop (id 0x31, linked, at the boss with its angle) every 80 frames; its
// time runs only on frames whose tick is a multiple of 4.
TEST(LoopingBoss, LoopTurnsSpeedsUpAndDrops) {
    for (uint8_t side : {uint8_t(1), uint8_t(0xFF)}) {
        SCOPED_TRACE(int(side));
        Looper m;
        m.running(10, 50, 186);
        m.write(hittable(kPage) + kLocal30, {side, 0, 50, 186, 0, 6});
        m.set(kCounter2, 10);
        m.write(kFrameTick, {1});
        ASSERT_TRUE(m.step().ok);
        ASSERT_EQ(m.field(kState), 11);
        const uint8_t time = m.field(kL34);
        std::vector<int> turns = {14};
        int at = 14;
        for (int round = 0; at < 400; round++)
            for (int e = round ? 14 : 0; e < 30; e++) turns.push_back(at += kIntervals[e]);
        uint8_t angle = side == 1 ? 12 : 20, speed = 0x28;
        size_t next_turn = 0, drops = 0;
        for (int f = 2; f <= 330; f++) {
            const uint8_t y = m.field(kY), x = m.field(kX);
            const auto place = m.bytes(hittable(kPage) + kYFraction, 4);
            ASSERT_TRUE(m.step().ok);
            ASSERT_NE(m.bytes(hittable(kPage) + kYFraction, 4), place) << f;
            if (f % 10 == 0 && speed < 0x78) speed += 0x0A;
            if (f == turns[next_turn]) {
                angle = uint8_t((angle + side) & 31);
                next_turn++;
            }
            ASSERT_EQ(m.field(kSpeed), speed) << f;
            ASSERT_EQ(m.field(kAngle), angle) << f;
            EXPECT_EQ(m.field(kDirection), facing(angle));
            if (f % 80 == 0) {
                drops++;
                const auto made = m.records(0xC0, 0x31);
                ASSERT_EQ(made.size(), drops) << f;
                const uint8_t p = made.back();
                EXPECT_EQ(m.sec(kY, p), y);
                EXPECT_EQ(m.sec(kX, p), x);
                EXPECT_EQ(m.sec(kAngle, p), m.field(kAngle));
                EXPECT_EQ(m.word(secondary(p) + kRelated), hittable(kPage));
                EXPECT_EQ(m.word(hittable(kPage) + kRelated2), secondary(p));
            }
        }
        EXPECT_EQ(m.field(kL34), time);
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_GT(next_turn, 44u);  // past the table's first wrap
    }
}

// A full record page: the drop is lost and the loop goes on.
TEST(LoopingBoss, DropWithoutARecord) {
    Looper m;
    m.running(11);
    m.write(hittable(kPage) + kLocal30, {1, 0, 50, 186, 20, 6});
    m.write(kFrameTick, {1});
    m.set(kL37, 1);
    m.set(kCounter, 5);
    m.set(kCounter2, 5);
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kL37), 80);
    EXPECT_EQ(m.field(kCounter), 4);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kRelated2Page), 0);
}

// The loop's end: on a frame whose tick is a multiple of 4 its time runs
// out; the second point by the random bit, speed 1 pixel, a tick, and
// nothing else of the loop that frame.
TEST(LoopingBoss, LoopEndsAtTheSecondPoint) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left);
        Looper m;
        m.running(11);
        m.write(hittable(kPage) + kLocal30, {1, 0, 50, 186, 1, 6});
        m.set(kSpeed, 0x78);
        m.set(kCounter, 1);
        m.set(kCounter2, 1);
        m.set(kL37, 1);
        m.write(kFrameTick, {0x44});
        m.rng(Rng::find([&](Rng& r) { return bool(r.next() & 1) == left; }));
        const auto before = m.bytes(hittable(kPage) + kYFraction, 4);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.field(kCounter2), 1);
        EXPECT_EQ(m.field(kL37), 1);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.bytes(hittable(kPage) + kL32, 4), (std::vector<uint8_t>{80, uint8_t(left ? 104 : 136), 0, 6}));
        EXPECT_EQ(m.bytes(hittable(kPage) + kYFraction, 4), before);
        EXPECT_EQ(m.ticks(), 1);
        EXPECT_TRUE(m.records(0xC0, 0x31).empty());
    }
}

// Arrival: one draw gives the attack (the new high byte AND 8) and the
// hover time (120 + the low byte of three times the old state AND 0x40).
TEST(LoopingBoss, AttackChoice) {
    struct Case { uint8_t attack, extra; };
    for (const Case& c : {Case{0, 0}, Case{8, 0}, Case{0, 0x40}, Case{8, 0x40}}) {
        SCOPED_TRACE(testing::Message() << int(c.attack) << " " << int(c.extra));
        Looper m;
        m.running(13);
        const uint16_t s = Rng::find([&](Rng& r) {
            r.next();
            return ((r.s >> 8) & 8) == c.attack && (r.last_t & 0x40) == c.extra;
        });
        ASSERT_NE(s, 0);
        m.rng(s);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 14);
        EXPECT_EQ(m.field(kL36), c.attack);
        EXPECT_EQ(m.field(kCounter), 120 + c.extra);
        EXPECT_EQ(m.ticks(), 1);
    }
}

// The hover before the attack: still until the counter is below 90, then
// the bob (z by counter) and flicker (6/4 before a projectile, 6/5 before a
// helper); at its end z -2, palette 6, the attack, the pose (animation 8)
// and 30 frames of rest.
TEST(LoopingBoss, HoverBobsThenAttacks) {
    struct Case { uint8_t counter, attack; int still; };
    for (const Case& c : {Case{184, 0, 94}, Case{120, 8, 30}, Case{120, 0, 30}}) {
        SCOPED_TRACE(testing::Message() << int(c.counter) << " " << int(c.attack));
        Looper m;
        m.running(14);
        m.set(kCounter, c.counter);
        m.set(kL36, c.attack);
        m.set(kAngle, 9);
        const auto place = m.bytes(hittable(kPage) + kYFraction, 4);
        for (int f = 1; f < c.counter; f++) {
            ASSERT_TRUE(m.step().ok);
            const uint8_t n = uint8_t(c.counter - f);
            if (f <= c.still) {
                ASSERT_EQ(m.field(kZ), 0xFE) << f;
                ASSERT_EQ(m.field(kAttr), 6) << f;
            } else {
                ASSERT_EQ(m.field(kZ), kBob[(n & 0x0E) / 2]) << f;
                ASSERT_EQ(m.field(kAttr), kFlicker[(n & 1) + c.attack / 4]) << f;
                ASSERT_EQ(m.field(kAttrBase), m.field(kAttr));
            }
        }
        EXPECT_EQ(m.field(kState), 14);
        EXPECT_EQ(m.bytes(hittable(kPage) + kYFraction, 4), place);  // it hovers in place
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 15);
        EXPECT_EQ(m.field(kCounter2), 30);
        EXPECT_EQ(m.field(kZ), 0xFE);
        EXPECT_EQ(m.field(kAttr), 6);
        EXPECT_EQ(m.field(kAttrBase), 6);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{8});
        EXPECT_EQ(m.records(0xC0, 0x42).size(), c.attack ? 0u : 1u);
        EXPECT_EQ(m.records(0x80, 0x47).size(), c.attack ? 1u : 0u);
    }
}

// The attacks: a projectile (id 0x42, linked, with the angle) or a helper
// (id 0x47 at the boss), each 0x80, or 0x81 below 16 health; none without
// a free record.
TEST(LoopingBoss, AttackVariants) {
    struct Case { uint8_t attack, health, variant; bool room; };
    for (const Case& c : {Case{0, 16, 0x80, true}, Case{0, 15, 0x81, true}, Case{8, 16, 0x80, true},
                          Case{8, 15, 0x81, true}, Case{0, 26, 0, false}, Case{8, 26, 0, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.attack) << " " << int(c.health) << " " << c.room);
        Looper m;
        m.running(14, 0x50, 0x88);
        m.set(kCounter, 1);
        m.set(kL36, c.attack);
        m.set(kHealth, c.health);
        m.set(kAngle, 0x13);
        if (!c.room) m.fill(c.attack ? 0x80 : 0xC0);
        const auto work = m.bytes(0xC000, 0x1000);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 15);
        if (!c.room) {
            EXPECT_EQ(m.bytes(0xC000, 0x1000), work);  // nothing written through a failed allocation
            EXPECT_TRUE(m.records(0xC0, 0x42).empty());
            EXPECT_TRUE(m.records(0x80, 0x47).empty());
            continue;
        }
        if (c.attack == 0) {
            ASSERT_EQ(m.records(0xC0, 0x42), std::vector<uint8_t>{0xD0});
            EXPECT_EQ(m.sec(kSubId, 0xD0), c.variant);
            EXPECT_EQ(m.sec(kAngle, 0xD0), 0x13);
            EXPECT_EQ(m.sec(kY, 0xD0), 0x50);
            EXPECT_EQ(m.sec(kX, 0xD0), 0x88);
            EXPECT_EQ(m.word(secondary(0xD0) + kRelated), hittable(kPage));
            EXPECT_EQ(m.word(hittable(kPage) + kRelated2), secondary(0xD0));
        } else {
            ASSERT_EQ(m.records(0x80, 0x47), std::vector<uint8_t>{0xD0});
            EXPECT_EQ(m.read(hittable(0xD0) + kSubId), c.variant);
            EXPECT_EQ(m.bytes(hittable(0xD0) + kY, 5), (std::vector<uint8_t>{0x50, 0, 0x88, 0, 0xFE}));
        }
    }
}

// The rest counts 30 frames with a tick each, then a new first point.
TEST(LoopingBoss, RestThenFliesAgain) {
    Looper m;
    m.running(15);
    m.set(kCounter2, 30);
    m.set(kCounter, 7);
    for (int f = 1; f < 30; f++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 15);
    EXPECT_EQ(m.ticks(), 29);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter2), 10);
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.field(kL32), 50);
    EXPECT_EQ(m.ticks(), 29);
}

// From the first frame to the second flight: the states in order, and the
// height after the attack.
TEST(LoopingBoss, WholeCycle) {
    Looper m;
    m.at(0x70, 0x80);
    std::vector<uint8_t> states = {0};
    for (int f = 0; f < 3000 && states.size() < 10; f++) {
        m.write(kFrameTick, {uint8_t(f)});
        ASSERT_TRUE(m.step().ok);
        if (m.field(kState) != states.back()) states.push_back(m.field(kState));
    }
    EXPECT_EQ(states, (std::vector<uint8_t>{0, 8, 9, 10, 11, 12, 13, 14, 15, 10}));
    EXPECT_EQ(m.field(kZ), 0xFE);
    EXPECT_EQ(m.records(0x80, 0x47).size() + m.records(0xC0, 0x42).size(), 2u);
    EXPECT_FALSE(m.records(0xC0, 0x31).empty());
}

} // namespace
