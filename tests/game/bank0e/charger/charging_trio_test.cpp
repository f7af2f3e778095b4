// Id 0x78, the charging trio: the spawner and its three records, the
// statuses of each role, the core's drop, hover and landing, the choice of
// attack, the wander with its shots, the walk home, the charge with its
// crash and the recovery, and the figure and the weak point riding on the
// core.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x634E;
constexpr uint8_t kCore = kPage, kFigure = 0xD3, kWeak = 0xD4;
constexpr uint16_t kShakeTimers = 0xCD18;
constexpr Field kCrr = Field(0x25), kRadiusY = Field(0x26), kRadiusX = Field(0x27), kAnimParam = Field(0x21),
                kInvincible = Field(0x2B), kL30 = kLocal30, kPose = kLocal31, kHomeY = Field(0x32),
                kHomeX = Field(0x33), kL34 = Field(0x34), kL35 = Field(0x35), kPulse = Field(0x36),
                kL37 = Field(0x37);

struct Trio : RecordMachine {
    explicit Trio(uint8_t sub_id = 1) : RecordMachine(gbx_test_image(), 0x78, sub_id) {
        watch("func_0e_450f");
        watch("func_27c2");
        watch("func_2e28");
        watch("func_04e7");
        write(kFrameTick, {1});
        player(0x80, 0xF0);
    }
    gbx::Result step(uint8_t status = kRun, uint8_t page = kCore) { return frame(kHandler, status, page); }
    // The three records linked as the spawner leaves them, in state 9, the
    // core in `state` with `pose`.
    void linked(uint8_t state, uint8_t pose) {
        for (uint8_t p : {kFigure, kWeak}) {
            write(hittable(p), {1, 0x78, uint8_t(p == kFigure ? 2 : 3)});
            set(kState, 9, p);
            set(kRelated, 0x80, p);
            set(kRelatedPage, kCore, p);
            set(kRelated2, 0x80, p);
            set(kRelated2Page, p == kFigure ? kWeak : kFigure, p);
            set(kDrawFlags, 0x81, p);
            set(kAnimCounter, 0x7F, p);
        }
        set(kL34, kFigure);
        set(kL35, kWeak);
        set(kState, state);
        set(kPose, pose);
        set(kHomeY, 0x50);
        set(kHomeX, 0xC0);
        set(kCollisionFlags, 0xF8);
    }
    // One frame with frame_tick = `tick` and the sound ring emptied first.
    std::vector<uint8_t> tick(uint8_t t, uint8_t status = kRun, uint8_t page = kCore) {
        write(kFrameTick, {t});
        write(kSoundIndex, {0xA0});
        EXPECT_TRUE(step(status, page).ok);
        return sounds();
    }
    std::vector<uint8_t> secondaries(uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++)
            if (read(uint16_t(p << 8 | 0xC0)) && read(uint16_t(p << 8 | 0xC1)) == id) out.push_back(uint8_t(p));
        return out;
    }
    uint16_t height() const { return uint16_t(field(kZ) << 8 | field(kZFraction)); }
};

bool has(const std::vector<uint8_t>& v, uint8_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The spawner starts the fight, then waits for the hold to end and for
// three free records; it makes all three in one frame, linked, at its own
// place, and goes.
TEST(ChargingTrio, SpawnerMakesThreeLinkedParts) {
    Trio m(0);
    m.write(0xFFA8, {0});  // camera_y
    m.at(0x30, 0x50);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kZ), 0xB0);  // 0x20 above the view's top
    EXPECT_EQ(m.read(kGfxRequest), 0x78);
    ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
    EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x80);  // palette header
    EXPECT_EQ(m.read(kHoldCounter) & 0x80, 0x80);
    EXPECT_TRUE(m.animations().empty());
    m.set(kZ, 0xB8);
    m.write(kHoldCounter, {0x10});
    ASSERT_TRUE(m.step().ok);  // held
    EXPECT_EQ(m.field(kState), 1);
    m.write(kHoldCounter, {0});
    m.fill(0x80);
    m.write(hittable(0xD0), {0});
    m.write(hittable(0xD7), {0});
    ASSERT_TRUE(m.step().ok);  // two free
    EXPECT_EQ(m.field(kId), 0x78);
    EXPECT_EQ(m.read(hittable(0xD0)), 0);
    m.write(hittable(0xD9), {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kId), 0);  // the spawner is gone
    constexpr uint8_t core = 0xD0, figure = 0xD7, weak = 0xD9;
    for (uint8_t p : {core, figure, weak}) {
        SCOPED_TRACE(int(p));
        EXPECT_EQ(m.field(kId, p), 0x78);
        EXPECT_EQ(m.field(kSubId, p), p == core ? 1 : p == figure ? 2 : 3);
        EXPECT_EQ(m.field(kY, p), 0x30);
        EXPECT_EQ(m.field(kX, p), 0x50);
        EXPECT_EQ(m.field(kZ, p), 0xB8);
        if (p == core) continue;
        EXPECT_EQ(m.word(uint16_t(hittable(p) + kRelated)), hittable(core));
        EXPECT_EQ(m.word(uint16_t(hittable(p) + kRelated2)), 0x0080);
    }
    EXPECT_EQ(m.field(kL34, core), figure);
    EXPECT_EQ(m.field(kL35, core), weak);
}

// State 0 of the parts: speed = sub_id, state 8. States 2-7 of every role
// and statuses 1 and 2 do nothing at all.
TEST(ChargingTrio, PartsStartAndIdleStates) {
    for (uint8_t sub : {1, 2, 3}) {
        Trio m(sub);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), sub);
        EXPECT_EQ(m.field(kZ) & 0x80, 0x80);
    }
    uint64_t plain = 0;  // the steps of a plain return
    for (uint8_t sub : {0, 1, 2, 3})
        for (uint8_t state = 2; state < 8; state++) {
            Trio m(sub);
            m.set(kState, state);
            const auto before = m.bytes(hittable(kCore), 0x40);
            const gbx::Result r = m.step();
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(m.bytes(hittable(kCore), 0x40), before) << int(sub) << " " << int(state);
            if (!plain) plain = r.steps;
            EXPECT_EQ(r.steps, plain) << int(sub) << " " << int(state);
        }
    EXPECT_LT(plain, 30u);
    // A frozen record, and status 1, which the runner never gives but which
    // the entry treats the same: a figure would otherwise run the defeat.
    for (uint8_t status : {1, 2})
        for (uint8_t sub : {1, 2, 3}) {
            Trio m(sub);
            m.linked(12, 0x04);
            m.set(kState, 9, kFigure);
            const auto before = m.bytes(0xD280, 0x240);
            ASSERT_TRUE(m.step(status, sub == 1 ? kCore : sub == 2 ? kFigure : kWeak).ok);
            EXPECT_EQ(m.bytes(0xD280, 0x240), before) << int(status) << " " << int(sub);
            EXPECT_TRUE(m.calls_of("func_0e_450f").empty());
        }
}

// Status 3: the spawner and the core go with no defeat object, the figure
// runs the shared defeat sequence, the weak point takes the other two down
// and is defeated itself. A hit on the weak point shows on the figure.
TEST(ChargingTrio, DefeatAndHits) {
    for (uint8_t sub : {0, 1}) {
        Trio m(sub);
        m.linked(12, 0x04);
        m.set(kSubId, sub);
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.field(kId), 0);
        EXPECT_TRUE(m.secondaries(0x02).empty());
        EXPECT_TRUE(m.calls_of("func_27c2").empty());
    }
    {
        Trio m;
        m.linked(12, 0x04);
        ASSERT_TRUE(m.step(kDefeated, kFigure).ok);
        EXPECT_EQ(m.calls_of("func_0e_450f").size(), 1u);
        EXPECT_EQ(m.field(kId, kFigure), 0x78);
    }
    {
        Trio m;
        m.linked(12, 0x04);
        for (uint8_t p : {kCore, kFigure}) {
            m.set(kHealth, 20, p);
            m.set(kCollisionFlags, 0xF8, p);
        }
        ASSERT_TRUE(m.step(kDefeated, kWeak).ok);
        EXPECT_EQ(m.calls_of("func_27c2").size(), 1u);
        EXPECT_EQ(m.field(kId, kWeak), 0);
        EXPECT_EQ(m.secondaries(0x02).size(), 1u);
        for (uint8_t p : {kCore, kFigure}) {
            EXPECT_EQ(m.field(kHealth, p), 0);
            EXPECT_EQ(m.field(kCollisionFlags, p), 0x78);
            EXPECT_EQ(m.field(kId, p), 0x78);
        }
    }
    struct Hit { uint8_t page, status; bool copies; };
    for (const Hit& h : {Hit{kWeak, kHit, true}, Hit{kWeak, kKnockedBack, false}, Hit{kFigure, kHit, false},
                         Hit{kWeak, kRun, false}}) {
        Trio m;
        m.linked(12, 0x04);
        m.set(kL30, 1, kFigure);  // the pose's animation runs already
        m.set(kInvincible, 0x21, h.page);
        m.set(kInvincible, 0x05, h.page == kWeak ? kFigure : kWeak);
        ASSERT_TRUE(m.step(h.status, h.page).ok);
        const uint8_t other = h.page == kWeak ? kFigure : kWeak;
        EXPECT_EQ(m.field(kInvincible, other), h.copies ? 0x21 : 0x05) << int(h.page) << " " << int(h.status);
        EXPECT_EQ(m.ticks(h.page), 1);  // the state ran as well
        EXPECT_EQ(m.field(kSubId, h.page), h.page == kWeak ? 3 : 2);
    }
}

// The weak point learns the figure's page in its state 8, a frame after the
// spawner made it: a hit before then passes nothing on (the write would land
// on page 0x00, the cartridge's RAM switch), and the states run once, as
// ever. A figure on page D1, which shares no bit with the bank number the
// dispatch leaves in B, takes the count as any other.
TEST(ChargingTrio, HitBeforeTheFiguresPageIsKnown) {
    {
        Trio m;
        m.linked(12, 0x04);
        m.set(kState, 8, kWeak);
        m.set(kRelated2Page, 0, kWeak);
        m.set(kInvincible, 0x21, kWeak);
        m.at(0x44, 0x66, kWeak);
        m.gbx::Machine::set([](GBContext* c) { c->ram_enabled = 1; });
        ASSERT_TRUE(m.step(kHit, kWeak).ok);
        EXPECT_EQ(m.translated()->ram_enabled, 1);
        EXPECT_EQ(m.field(kInvincible, kFigure), 0);
        EXPECT_EQ(m.field(kState, kWeak), 9);
        EXPECT_EQ(m.field(kRelated2Page, kWeak), kFigure);
        EXPECT_EQ(m.field(kY, kWeak), 0x44);  // state 9 has not run yet
        EXPECT_EQ(m.field(kX, kWeak), 0x66);
        EXPECT_EQ(m.ticks(kWeak), 0);
    }
    Trio m;
    m.linked(12, 0x04);
    m.write(hittable(0xD1), m.bytes(hittable(kFigure), 0x40));
    m.set(kRelated2Page, 0xD1, kWeak);
    m.set(kInvincible, 0x21, kWeak);
    ASSERT_TRUE(m.step(kHit, kWeak).ok);
    EXPECT_EQ(m.field(kInvincible, 0xD1), 0x21);
}

// State 8 waits for a free record for the shadow marker, then sets the
// home point, the pose and the first hover's length.
TEST(ChargingTrio, CoreSetUp) {
    Trio m;
    m.linked(8, 0);
    m.set(kHomeY, 0);
    m.set(kHomeX, 0);
    m.set(kZ, 0x80);
    m.write(kFrameTick, {0});
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kPose), 0);
    m.write(0xD5C0, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCrr), 0x5D);
    EXPECT_EQ(m.field(kHomeY), 0x50);
    EXPECT_EQ(m.field(kHomeX), 0xC0);
    EXPECT_EQ(m.field(kPose), 0x01);
    EXPECT_EQ(m.field(kCounter), 90);
    EXPECT_EQ(m.height(), 0x8000);  // no drop in the same frame
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_EQ(m.bytes(0xD5C1, 3), (std::vector<uint8_t>{0x07, 0x02, 0x0C}));
    EXPECT_EQ(m.word(0xD5C0 + kRelated), hittable(kCore));
}

// The drop: steps by the height's high nibble, the hum every 32 frames,
// no sideways move; at 0xF4 the hover starts (no hum in that frame). The
// hover lasts 90 frames the first time, 30 afterwards; each landing
// shakes and thumps, only the first starts the music.
TEST(ChargingTrio, DropHoverAndLanding) {
    constexpr uint8_t steps[16] = {0x00, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xE0,
                                   0xE0, 0xE0, 0xE0, 0xC0, 0xC0, 0xA0, 0x60, 0x30};
    for (uint16_t start : {0x8000, 0xD155}) {
        SCOPED_TRACE(start);
        Trio m;
        m.linked(9, 0x01);
        m.set(kZ, uint8_t(start >> 8));
        m.set(kZFraction, uint8_t(start));
        m.set(kCounter, 90);
        uint16_t h = start;
        int frames = 0, hums = 0, expected_hums = 0;
        uint8_t t = 0x10;
        while (h >> 8 < 0xF4) {
            h = uint16_t(h + steps[h >> 12]);
            expected_hums += (t & 0x1F) == 0;
            const auto s = m.tick(t++);
            frames++;
            hums += has(s, 0x7C);
            ASSERT_EQ(m.height(), h);
            ASSERT_EQ(m.field(kState), 9);
            ASSERT_LT(frames, 200);
        }
        EXPECT_EQ(hums, expected_hums);
        EXPECT_GT(hums, 0);
        EXPECT_EQ(m.field(kX), 0x50);
        EXPECT_TRUE(m.tick(0x20).empty());
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kPose), 0x02);
        EXPECT_EQ(m.height(), h);
    }
    Trio m;
    m.linked(10, 0x02);
    for (int landing = 0; landing < 2; landing++) {
        SCOPED_TRACE(landing);
        m.set(kState, 10);
        m.set(kZ, 0xF5);
        m.set(kZFraction, 0x33);
        m.set(kCounter, landing ? 30 : 90);
        const int hover = landing ? 30 : 90;
        for (int i = 1; i < hover; i++) {
            const auto s = m.tick(uint8_t(i == 5 ? 0x40 : 1));
            ASSERT_EQ(s, (i == 5 ? std::vector<uint8_t>{0x7C} : std::vector<uint8_t>{}));
            ASSERT_EQ(m.field(kState), 10);
        }
        m.write(kShakeTimers, {0, 0});
        const auto s = m.tick(0x00);
        EXPECT_EQ(s, landing ? std::vector<uint8_t>{0x81} : (std::vector<uint8_t>{0x2E, 0x81}));
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.field(kCounter), 60);
        EXPECT_EQ(m.field(kPose), 0x04);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kZFraction), 0x33);
        EXPECT_EQ(m.bytes(kShakeTimers, 2), (std::vector<uint8_t>{0x20, 0x20}));
        EXPECT_EQ(m.read(kMusicPlaying), landing ? 0x00 : 0x2E);
        m.write(kMusicPlaying, {0});
        EXPECT_EQ(m.field(kL37), 1);
    }
}

// The wait on the ground, then the choice: a wander when the player is
// level or to the right; otherwise random AND 7 picks a bit of the byte of
// the player's quarter of the room, set meaning the charge. The choice
// sets state, angle, pose, speed and the radius.
TEST(ChargingTrio, AttackChoice) {
    constexpr uint8_t bits[4] = {0x03, 0x31, 0x13, 0x33};
    {
        Trio m;
        m.linked(11, 0x04);
        m.set(kCounter, 2);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.field(kCounter), 1);
    }
    struct Case { uint8_t px, py; int r; uint8_t x = 0xFF; };
    std::vector<Case> cases = {{0xC0, 0x40, 0, 0xC0}, {0xF0, 0x40, 7, 0xC0}};
    for (uint8_t q = 0; q < 4; q++)
        for (int r = 0; r < 8; r++) cases.push_back({uint8_t(q * 0x40 + 0x11), uint8_t(0x30 + r * 0x10), r});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.px) << "," << int(c.py) << " r " << c.r);
        Trio m;
        m.linked(11, 0x04);
        m.at(0x60, c.x);
        m.set(kCounter, 1);
        m.player(c.py, c.px);
        int wander_r = 0;
        const uint16_t s = Rng::find([&](Rng& g) {
            if ((g.next() & 7) != c.r) return false;
            wander_r = g.next() & 7;
            return true;
        });
        m.rng(s);
        ASSERT_TRUE(m.step().ok);
        const bool player_right = c.px >= m.field(kX);
        const bool charge = !player_right && (bits[c.px >> 6] >> c.r & 1);
        EXPECT_EQ(m.field(kCounter), 150);
        EXPECT_EQ(m.field(kPulse), 24);
        EXPECT_EQ(m.field(kState), charge ? 14 : 12);
        EXPECT_EQ(m.field(kPose), charge ? 0x20 : 0x04);
        EXPECT_EQ(m.field(kSpeed), charge ? 0x46 : 0x0A);
        EXPECT_EQ(m.field(kRadiusY), charge ? 12 : 10);
        EXPECT_EQ(m.field(kRadiusX), charge ? 20 : 13);
        EXPECT_EQ(m.field(kCounter2), charge ? 30 : 4);
        if (charge) {
            EXPECT_EQ(m.field(kAngle), c.py < 0x48 ? 0x19 : c.py < 0x68 ? 0x18 : 0x17);
        } else {
            // A level or right-hand player costs no draw; the angle takes it.
            int r = player_right ? c.r : wander_r;
            EXPECT_EQ(m.field(kAngle), 0x15 + (r == 7 ? 3 : r));
        }
    }
}

// The wander: legs of 150, 180, 180 and 60 frames at 0.25 pixel a frame;
// a shot at the end of each of the first three legs along the new angle,
// with the firing pose until the figure's animation signals its end; the
// pulse every 24 frames; on frame 570 the walk home starts, unmoved.
TEST(ChargingTrio, WanderFiresThreeShots) {
    Trio m;
    m.linked(12, 0x04);
    m.at(0x60, 0xB0);
    m.set(kCounter, 150);
    m.set(kCounter2, 4);
    m.set(kPulse, 24);
    m.set(kSpeed, 0x0A);
    m.set(kAngle, 0);
    std::vector<int> shots, pulses;
    for (int f = 1; f <= 570; f++) {
        const uint8_t x = m.field(kX), frac = m.field(kXFraction);
        const size_t before = m.secondaries(0x40).size();
        if (f == 200) m.set(kAnimParam, 0xFF, kFigure);
        if (f == 201) m.set(kAnimParam, 0x04, kFigure);
        const auto s = m.tick(f == 200 ? 0x20 : 1);
        if (f == 200) {
            EXPECT_FALSE(has(s, 0x7C));
        }
        if (has(s, 0x82)) pulses.push_back(f);
        if (m.secondaries(0x40).size() > before) {
            shots.push_back(f);
            EXPECT_TRUE(has(s, 0x7F));
            EXPECT_EQ(m.field(kPose), 0x10);
            const uint8_t p = m.secondaries(0x40).back();
            EXPECT_EQ(m.read(uint16_t(secondary(p) + kAngle)), m.field(kAngle));
            EXPECT_GE(m.field(kAngle), 21);
            EXPECT_LE(m.field(kAngle), 27);
        }
        if (f == 199 || f == 200) {
            EXPECT_EQ(m.field(kPose), f == 199 ? 0x10 : 0x04);
        }
        if (f == 570) {
            EXPECT_EQ(m.field(kX), x);
            EXPECT_EQ(m.field(kXFraction), frac);
        }
        if (f < 570) {
            ASSERT_EQ(m.field(kState), 12) << f;
        }
    }
    EXPECT_EQ(shots, (std::vector<int>{150, 330, 510}));
    EXPECT_EQ(pulses.size(), 570u / 24);
    EXPECT_EQ(pulses.front(), 24);
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_EQ(m.field(kPose), 0x08);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kCounter), 100);
    EXPECT_EQ(m.field(kCounter2), 0);
    EXPECT_EQ(m.field(kPose), 0x08);
}

// Home: the first shot on the 100th frame, then every 256; the frame of a
// shot aims at (0x40, home x), the others at home; within 2 pixels of home
// the wait starts at once, before that frame's shot. A full record pool
// loses the shot but not its pose or sound.
TEST(ChargingTrio, WalkHome) {
    Trio aim;
    auto angle_to = [&](uint8_t y, uint8_t x, uint8_t ty, uint8_t tx) {
        aim.write(0xFF8E, {x, y});
        aim.sp(kStack);
        aim.regs(0, ty, tx, kPage, 0, 0, 0);
        EXPECT_TRUE(aim.call(0x1E6F).ok);
        return aim.translated()->a;
    };
    {
        Trio m;
        m.linked(13, 0x08);
        m.at(0x50, 0x08);
        m.set(kCounter, 100);
        m.set(kPulse, 5);
        m.set(kSpeed, 0x14);
        std::vector<int> shots, pulses;
        for (int f = 1; f <= 360; f++) {
            const size_t before = m.secondaries(0x40).size();
            const uint8_t y = m.field(kY), x = m.field(kX);
            if (f == 356) m.fill(0xC0);
            m.set(kAnimParam, f == 150 ? 0xFF : 0x04, kFigure);
            const auto s = m.tick(f == 150 ? 0x20 : 1);
            if (f == 150) {
                EXPECT_FALSE(has(s, 0x7C));  // no hum on the way home
            }
            if (has(s, 0x82)) pulses.push_back(f);
            const bool shot = m.secondaries(0x40).size() > before || (f == 356 && has(s, 0x7F));
            if (shot) {
                shots.push_back(f);
                EXPECT_EQ(m.field(kPose), 0x10);
                EXPECT_EQ(m.field(kAngle), angle_to(y, x, 0x40, 0xC0)) << f;
            } else {
                EXPECT_EQ(m.field(kAngle), angle_to(y, x, 0x50, 0xC0)) << f;
            }
            if (f == 149 || f == 150) {
                EXPECT_EQ(m.field(kPose), f == 149 ? 0x10 : 0x08);  // the firing animation's end
            }
            ASSERT_EQ(m.field(kState), 13);
        }
        EXPECT_EQ(shots, (std::vector<int>{100, 356}));
        EXPECT_EQ(pulses.front(), 5);
        EXPECT_EQ(pulses[1], 23);
    }
    struct Case { uint8_t y, x; bool home; };
    for (const Case& c : {Case{0x50, 0xC0, true}, Case{0x4E, 0xBE, true}, Case{0x52, 0xC2, true},
                          Case{0x4D, 0xC0, false}, Case{0x53, 0xC0, false}, Case{0x50, 0xBD, false},
                          Case{0x50, 0xC3, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x));
        Trio m;
        m.linked(13, 0x08);
        m.at(c.y, c.x);
        m.set(kCounter, 1);
        m.set(kPulse, 9);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), c.home ? 11 : 13);
        EXPECT_EQ(m.secondaries(0x40).size(), c.home ? 0u : 1u);
        if (c.home) {
            EXPECT_EQ(m.field(kCounter), 30);
            EXPECT_EQ(m.field(kPose), 0x04);
            EXPECT_EQ(m.field(kY), c.y);
        }
    }
}

// A frame whose pulse is due and whose figure has ended the firing
// animation: the pulse comes first and reloads its count, and the pose
// still goes back to walking or going home, although queuing the pulse
// has left HL on the sound ring.
TEST(ChargingTrio, FiringPoseEndsOnAPulseFrame) {
    struct Case { uint8_t state, reload, pose; };
    for (const Case& c : {Case{12, 24, 0x04}, Case{13, 18, 0x08}}) {
        SCOPED_TRACE(int(c.state));
        Trio m;
        m.linked(c.state, 0x10);
        m.at(0x60, 0x80);
        m.set(kCounter, 50);
        m.set(kCounter2, 3);
        m.set(kPulse, 1);
        m.set(kSpeed, 0x0A);
        m.set(kAnimParam, 0xFF, kFigure);
        const auto s = m.tick(1);
        EXPECT_TRUE(has(s, 0x82));
        EXPECT_EQ(m.field(kPulse), c.reload);
        EXPECT_EQ(m.field(kPose), c.pose);
        EXPECT_EQ(m.field(kState), c.state);
    }
}

// The charge: 29 still frames, then 1.75 pixels a frame to the left with
// the rumble every 32 frames and dust every 8; below x 0x1C the crash:
// the shake on the first frame there, the recovery set up on the 75th.
TEST(ChargingTrio, ChargeAndCrash) {
    Trio m;
    m.linked(14, 0x20);
    m.at(0x50, 0xC0);
    m.set(kCounter, 150);
    m.set(kCounter2, 30);
    m.set(kSpeed, 0x46);
    m.set(kAngle, 0x18);
    m.set(kZFraction, 0x44);
    m.set(kRadiusY, 12);
    for (int f = 1; f < 30; f++) {
        m.tick(uint8_t(f));
        ASSERT_EQ(m.field(kX), 0xC0);
    }
    int frames = 0, rumbles = 0, dust = 0;
    uint8_t t = 0;
    while (m.field(kX) >= 0x1C) {
        const int scripted_before = [&] {
            int n = 0;
            for (int p = 0xD2; p < 0xE0; p++) n += m.read(uint16_t(p << 8 | 0x41)) == 0x0F;
            return n;
        }();
        const uint8_t y = m.field(kY), x = m.field(kX);
        const auto s = m.tick(t);
        rumbles += has(s, 0x6B);
        EXPECT_EQ(has(s, 0x6B), (t & 0x1F) == 0);
        int n = 0, found = 0;
        for (int p = 0xD2; p < 0xE0; p++)
            if (m.read(uint16_t(p << 8 | 0x41)) == 0x0F) {
                n++;
                found = p;
            }
        if (n > scripted_before) {
            dust++;
            EXPECT_EQ(t & 7, 0);
            EXPECT_EQ(m.read(uint16_t(found << 8 | 0x42)), 1);
            EXPECT_EQ(m.read(uint16_t(found << 8 | 0x4B)), uint8_t(y + 16));
            EXPECT_EQ(m.read(uint16_t(found << 8 | 0x4D)), uint8_t(x + 16));
            for (int p = 0xD2; p < 0xE0; p++)  // room for the next one
                if (m.read(uint16_t(p << 8 | 0x41)) == 0x0F) m.write(uint16_t(p << 8 | 0x40), {0, 0});
        }
        t++;
        frames++;
        ASSERT_LT(frames, 200);
    }
    int run = 0;
    for (uint16_t pos = 0xC000; pos >> 8 >= 0x1C; pos = uint16_t(pos - 0x1C0)) run++;
    EXPECT_EQ(frames, run);
    EXPECT_GT(rumbles, 0);
    EXPECT_EQ(dust, (frames + 7) / 8);
    const uint8_t x = m.field(kX);
    m.write(kShakeTimers, {0, 0});
    EXPECT_EQ(m.tick(1), std::vector<uint8_t>{0x81});
    EXPECT_EQ(m.bytes(kShakeTimers, 2), (std::vector<uint8_t>{0x46, 0x46}));
    EXPECT_EQ(m.field(kCounter), 148);
    for (int f = 2; f < 75; f++) {
        ASSERT_TRUE(m.tick(0).empty());
        ASSERT_EQ(m.field(kState), 14);
    }
    EXPECT_EQ(m.field(kX), x);
    m.tick(1);
    EXPECT_EQ(m.field(kState), 15);
    EXPECT_EQ(m.field(kCounter), 240);
    EXPECT_EQ(m.field(kCounter2), 60);
    EXPECT_EQ(m.field(kZ), 0xF8);
    EXPECT_EQ(m.field(kZFraction), 0x44);
    EXPECT_EQ(m.field(kPose), 0x01);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.field(kSpeed), 0x1E);
    EXPECT_EQ(m.field(kRadiusY), 12);  // untouched since the choice
}

// The run's end is x below 0x1C exactly; a frame of dust without a free
// scripted record just runs on. The charge angle's bands of player y.
TEST(ChargingTrio, ChargeLimitsAndAngles) {
    struct Case { uint8_t x; bool crash; bool pool_full; };
    for (const Case& c : {Case{0x1C, false, false}, Case{0x1B, true, false}, Case{0x80, false, true}}) {
        SCOPED_TRACE(int(c.x));
        Trio m;
        m.linked(14, 0x20);
        m.at(0x50, c.x);
        m.set(kCounter, 150);
        m.set(kCounter2, 1);
        m.set(kSpeed, 0x46);
        m.set(kAngle, 0x18);
        if (c.pool_full) m.fill(0x40);
        const auto low = m.bytes(0xC040, 0x20);
        m.tick(0x08);
        EXPECT_EQ(m.bytes(0xC040, 0x20), low);  // nothing written through the failed allocation
        EXPECT_EQ(m.field(kCounter), c.crash ? 148 : 150);
        EXPECT_EQ(m.field(kX), c.crash ? c.x : uint8_t(c.x - 2));
        EXPECT_EQ(m.field(kState), 14);
    }
    struct Band { uint8_t py, angle; };
    for (const Band& b : {Band{0x00, 0x19}, Band{0x47, 0x19}, Band{0x48, 0x18}, Band{0x67, 0x18}, Band{0x68, 0x17},
                          Band{0xFF, 0x17}}) {
        Trio m;
        m.player(b.py, 0x80);
        ASSERT_TRUE(m.frame(0x6651).ok);
        EXPECT_EQ(m.field(kAngle), b.angle) << int(b.py);
    }
}

// The recovery: the hum, a rise of 0.5 pixel a frame while z is 0xE8 or
// more, then 0.75 on frames 60-89, ending at z 0xD1 whatever the fraction;
// a float toward home unless there; the drop again on frame 299.
TEST(ChargingTrio, Recovery) {
    for (uint8_t frac : {0x00, 0x44, 0xFF}) {
        for (bool at_home : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(frac) << " home " << at_home);
            Trio m;
            m.linked(15, 0x01);
            m.at(0x50, at_home ? 0xC0 : 0x00);
            m.set(kCounter, 240);
            m.set(kCounter2, 60);
            m.set(kZ, 0xF8);
            m.set(kZFraction, frac);
            m.set(kSpeed, 0x1E);
            m.set(kAngle, 8);
            int hums = 0;
            for (int f = 1; f < 299; f++) {
                const uint16_t h = m.height();
                hums += has(m.tick(uint8_t(f)), 0x7C);
                if (f == 1) {
                    EXPECT_EQ(m.height(), uint16_t(h - 0x80));
                }
                if (f == 60) {
                    EXPECT_EQ(m.height(), uint16_t(h - 0xC0));
                }
                if (f == 59) {
                    ASSERT_LT(m.field(kZ), 0xE8);
                }
                if (f < 60) {
                    ASSERT_EQ(m.field(kX), at_home ? 0xC0 : 0x00);
                }
                ASSERT_EQ(m.field(kState), 15);
            }
            EXPECT_EQ(hums, 298 / 32);
            EXPECT_EQ(m.field(kZ), 0xD1);
            if (at_home) {
                EXPECT_EQ(m.field(kX), 0xC0);
            } else {  // 239 frames of 0.75 pixel fall short of home
                EXPECT_GE(m.field(kX), 0xB0);
                EXPECT_LT(m.field(kX), 0xBE);
            }
            const uint8_t x = m.field(kX), frac = m.field(kXFraction);
            m.tick(1);
            EXPECT_EQ(m.field(kState), 9);
            EXPECT_EQ(m.field(kCounter), 30);
            EXPECT_EQ(m.field(kX), x);  // no flight on the last frame
            EXPECT_EQ(m.field(kXFraction), frac);
        }
    }
}

// Home in the float after the rise (counter below 0xD2) is within 2
// pixels on both axes, as on the walk home: 3 off moves on, -2 stays.
TEST(ChargingTrio, RecoveryFloatStopsWithinTwoPixels) {
    struct Case { uint8_t x; bool moves; };
    for (const Case& c : {Case{0xC2, false}, Case{0xC3, true}, Case{0xBE, false}, Case{0xBD, true}}) {
        SCOPED_TRACE(int(c.x));
        Trio m;
        m.linked(15, 0x01);
        m.at(0x50, c.x);
        m.set(kCounter, 0x80);
        m.set(kCounter2, 0);
        m.set(kZ, 0xD1);
        m.set(kSpeed, 0x1E);
        m.set(kAngle, 8);
        m.tick(1);
        EXPECT_EQ(m.field(kState), 15);
        EXPECT_EQ(m.field(kCounter), 0x7F);
        EXPECT_EQ(m.word(hittable(kCore) + kXFraction) != uint16_t(c.x << 8), c.moves);
    }
}

// The figure takes the core's place and plays the animation of its pose,
// starting one only on a change; with no pose yet it just ticks. Its set-up
// takes it out of collisions and links it to the weak point.
TEST(ChargingTrio, FigureFollowsTheCore) {
    {
        Trio m;
        m.linked(12, 0x04);
        m.set(kState, 8, kFigure);
        m.set(kRelated2Page, 0, kFigure);
        m.set(kDrawFlags, 0, kFigure);
        m.set(kCollisionFlags, 0xF8, kFigure);
        ASSERT_TRUE(m.step(kRun, kFigure).ok);
        EXPECT_EQ(m.field(kState, kFigure), 9);
        EXPECT_EQ(m.field(kCollisionFlags, kFigure), 0x78);
        EXPECT_EQ(m.field(kRelated2Page, kFigure), kWeak);
        EXPECT_EQ(m.field(kDrawFlags, kFigure), 0x81);
    }
    struct Case { uint8_t pose, last; int anim; };
    for (const Case& c : {Case{0x00, 0, -1}, Case{0x00, 3, -1}, Case{0x01, 5, 0}, Case{0x02, 5, 0}, Case{0x04, 0, 1},
                          Case{0x08, 0, 2}, Case{0x10, 0, 3}, Case{0x20, 0, 4}, Case{0x04, 1, -1}}) {
        SCOPED_TRACE(testing::Message() << int(c.pose));
        Trio m;
        m.linked(12, c.pose);
        m.at(0x44, 0x99);
        m.set(kZ, 0xE0);
        m.set(kL30, c.last, kFigure);
        ASSERT_TRUE(m.step(kRun, kFigure).ok);
        EXPECT_EQ(m.field(kY, kFigure), 0x44);
        EXPECT_EQ(m.field(kX, kFigure), 0x99);
        EXPECT_EQ(m.field(kZ, kFigure), 0xE0);
        if (c.anim < 0) {
            EXPECT_TRUE(m.animations().empty());
            EXPECT_EQ(m.ticks(kFigure), 1);
        } else {
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(c.anim)});
            EXPECT_EQ(m.field(kL30, kFigure), c.anim);
            EXPECT_EQ(m.ticks(kFigure), 0);  // no tick in the frame of a start
        }
    }
}

// The weak point: its own radius at set-up; then drawn with the figure,
// 7 pixels above the core, at the offset of the figure's anim_param (rows
// 9 and up read row 5), with the animation of that param, ticked every
// frame.
TEST(ChargingTrio, WeakPointRidesOnTheCore) {
    {
        Trio m;
        m.linked(12, 0x04);
        m.set(kState, 8, kWeak);
        m.set(kRelated2Page, 0, kWeak);
        ASSERT_TRUE(m.step(kRun, kWeak).ok);
        EXPECT_EQ(m.field(kState, kWeak), 9);
        EXPECT_EQ(m.field(kRadiusY, kWeak), 6);
        EXPECT_EQ(m.field(kRadiusX, kWeak), 3);
        EXPECT_EQ(m.field(kRelated2Page, kWeak), kFigure);
        EXPECT_EQ(m.field(kDrawFlags, kWeak), 0x81);
    }
    constexpr int8_t off[9][2] = {{-40, -12}, {-41, -12}, {-24, -14}, {-25, -14}, {-24, -14},
                                  {-24, -8},  {-27, -12}, {-24, -14}, {15, -24}};
    // A param of 9 reads the byte after the table (the wander periods' 0).
    constexpr uint8_t anims[11] = {6, 5, 5, 5, 5, 6, 6, 6, 7, 8, 0};
    struct Case { uint8_t param, figure_draw; };
    for (const Case& c : {Case{0, 0x81}, Case{1, 0x01}, Case{2, 0x81}, Case{3, 0x81}, Case{4, 0x81},
                          Case{5, 0x81}, Case{6, 0x01}, Case{7, 0x81}, Case{8, 0x81}, Case{9, 0x81},
                          Case{0xFF, 0x81}}) {
        SCOPED_TRACE(testing::Message() << int(c.param));
        Trio m;
        m.linked(12, 0x04);
        m.at(0x80, 0x90);
        m.set(kZ, 0xF0);
        m.set(kAnimParam, c.param, kFigure);
        m.set(kDrawFlags, c.figure_draw, kFigure);
        m.set(kDrawFlags, 0x82, kWeak);
        m.set(kL30, 5, kWeak);
        ASSERT_TRUE(m.step(kRun, kWeak).ok);
        const int row = c.param >= 9 ? 5 : c.param;
        EXPECT_EQ(m.field(kY, kWeak), uint8_t(0x80 + off[row][0]));
        EXPECT_EQ(m.field(kX, kWeak), uint8_t(0x90 + off[row][1]));
        EXPECT_EQ(m.field(kZ, kWeak), 0xE9);
        EXPECT_EQ(m.field(kDrawFlags, kWeak), (c.figure_draw & 0x80) | 0x02);
        const uint8_t anim = anims[uint8_t(c.param + 1)];
        EXPECT_EQ(m.animations(), anim == 5 ? std::vector<uint8_t>{} : std::vector<uint8_t>{anim});
        EXPECT_EQ(m.field(kL30, kWeak), anim);
        EXPECT_EQ(m.ticks(kWeak), 1);  // a fresh animation is ticked at once
    }
}

} // namespace
