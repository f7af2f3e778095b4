// The impact scene of id 0x9A: the controller's first frame by the room
// byte, its timeline of six impacts with the mid-point cast, the variant
// that ends in the defeat state; an impact's strike with its tile changes
// and the debris that fills every free record; and the debris itself.
#include "bank0a_objects.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kFlag12 = 0xC6CC, kRequest = 0xCC36, kRoomIndex = 0xCC4C, kRoomByte = 0xC76F,
                   kOtherRoomByte = 0xC8AA, kFreezeFlags = 0xCCA4, kCutscene = 0xCC02, kTracked = 0xCC69,
                   kShake = 0xCD18, kFadeKind = 0xC4AB, kSceneState = 0xCFD0, kStateRequest = 0xCC6A,
                   kHealth = 0xC6A2;
constexpr uint8_t kAngle = 0x09, kSpeed = 0x10, kSpeedZ = 0x14, kLocal30 = 0x30;

class Impact : public Machine {
public:
    explicit Impact(uint8_t sub_id, bool flag16 = true) {
        animations(0x9A, {{0x10, 0x00, 0x00}});
        ram(kRoomIndex, {0x6F});
        ram(kFlag12, {uint8_t(flag16 ? 0x40 : 0x00)}); // flag 0x16 (0x12 is bit 2)
        record(0x9A, sub_id);
        watch("func_15e9");
        watch("func_3a52");
    }
    uint8_t f(uint8_t offset, uint8_t page = kPage) const { return byte(uint16_t(page << 8 | (0x40 + offset))); }
    void set_f(uint8_t offset, const V& bytes) { ram(uint16_t(kPage << 8 | (0x40 + offset)), bytes); }
    // The records on other pages: page, id, sub_id, param, y, x.
    std::vector<V> others() const {
        std::vector<V> out;
        for (int page = 0xD2; page <= 0xDF; page++) {
            if (page == kPage) continue;
            uint16_t r = uint16_t(page << 8 | 0x40);
            if (byte(r)) out.push_back({uint8_t(page), byte(r + 1), byte(r + 2), byte(r + 3), byte(r + 0x0B),
                                        byte(r + 0x0D)});
        }
        return out;
    }
};

TEST(ImpactScene, NeedsFlag16) {
    for (uint8_t sub_id : {0, 1, 2}) {
        Impact m(sub_id, false);
        m.ram(kRequest, {0x01});
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_TRUE(m.calls_of("func_15e9").empty());
        EXPECT_EQ(m.byte(kRequest), 1);
    }
    Impact d(1);
    d.frame();
    EXPECT_EQ(d.field(kDrawFlags), 0x82);
    EXPECT_EQ(d.calls_of("func_15e9").size(), 1u);
}

// Without the request the controller goes and changes nothing.
TEST(ImpactScene, ControllerWithoutRequest) {
    Impact m(2);
    m.ram(kFlag12, {0x44});
    m.ram(kRoomByte, {0x40});
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kFlag12), 0x44);
    EXPECT_EQ(m.byte(kRoomByte), 0x40);
    EXPECT_EQ(m.byte(kFreezeFlags), 0);
}

// The room byte's bits 6 and 7 count the scene's runs; the byte goes to
// room 0xAA of group 3 as well; with bit 7 the variant.
TEST(ImpactScene, ControllerFirstFrameByRoomByte) {
    struct Run {
        uint8_t before, after, sub_id, local_30;
        bool variant;
    };
    for (const Run& r : {Run{0x00, 0x40, 2, 0xB4, false}, Run{0x41, 0x81, 2, 0xB4, false},
                         Run{0x80, 0x80, 3, 0xB9, true}, Run{0xC0, 0xC0, 3, 0xB9, true}}) {
        SCOPED_TRACE(testing::Message() << "room byte " << int(r.before));
        Impact m(2);
        m.ram(kFlag12, {0x44});
        m.ram(kRequest, {0x01});
        m.ram(kRoomByte, {r.before});
        m.ram(uint16_t(kOtherRoomByte - 1), {0x11, 0x00, 0x22});
        m.ram(0xD100, {0x81});
        m.ram(0xD11A, {0x83});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(kRequest), 0);
        EXPECT_EQ(m.byte(kRoomByte), r.after);
        EXPECT_EQ(m.wram(1, uint16_t(kOtherRoomByte - 1), 3), (V{0x11, uint8_t(r.variant ? 0 : r.after), 0x22}));
        EXPECT_EQ(m.field(kSubId), r.sub_id);
        EXPECT_EQ(m.f(kLocal30), r.local_30);
        EXPECT_EQ(m.byte(kFlag12), r.variant ? 0x44 : 0x40);
        EXPECT_EQ(m.byte(kFreezeFlags), 1);
        EXPECT_EQ(m.byte(kCutscene), 1);
        EXPECT_EQ(m.field(kCounter), 0x5A);
        EXPECT_EQ(m.byte(0xD100), r.variant ? 0x00 : 0x81);
        EXPECT_EQ(m.byte(0xD11A), r.variant ? 0x00 : 0x83);
        if (r.variant) {
            EXPECT_EQ(m.others(), (std::vector<V>{{0xD2, 0x95, 0x02, 0x00, 0x68, 0x78},
                                                  {0xD4, 0x96, 0x03, 0x00, 0x60, 0x58},
                                                  {0xD5, 0x96, 0x03, 0x00, 0x40, 0x58}}));
            EXPECT_EQ(m.f(0x06, 0xD5), 0x0A);
        } else {
            EXPECT_TRUE(m.others().empty());
        }
    }
}

// No record free for the variant's cast: nothing goes through the echo of
// 0xC040.
TEST(ImpactScene, VariantCastWithoutRecord) {
    Impact m(2);
    m.ram(kRequest, {0x01});
    m.ram(kRoomByte, {0x80});
    m.fill_records({kPage});
    m.ram(0xC040, V(0x10, 0x00));
    m.frame();
    EXPECT_EQ(m.field(kSubId), 3);
    EXPECT_EQ(m.wram(0, 0xC040, 0x10), V(0x10, 0x00));
}

// Frame 1 is the first with bit 0 of screen_transition: impacts at 90,
// 110, 130, 146, 162 and 174, the mid-point cast at 180, the end at 186.
TEST(ImpactScene, ControllerTimeline) {
    Impact m(2);
    m.ram(kRequest, {0x01});
    m.ram(kTracked, {0x83});
    m.ram(kScreenTransition, {0x00});
    m.frame();
    m.frame();
    EXPECT_EQ(m.field(kSubState), 0);
    m.ram(kScreenTransition, {0x01});
    m.frame();
    ASSERT_EQ(m.field(kSubState), 1);
    std::vector<int> impacts;
    int frame = 0;
    while (!m.record_free() && frame < 300) {
        frame++;
        size_t before = m.sounds().size();
        m.ram(kShake, {0x00});
        m.frame();
        if (m.sounds().size() > before) {
            impacts.push_back(frame);
            EXPECT_EQ(m.sounds().back(), 0x6F);
            EXPECT_EQ(m.byte(kShake), 8);
        }
        if (frame == 179) {
            EXPECT_EQ(m.others().size(), 6u);
            EXPECT_EQ(m.field(kSubState), 1);
        }
        if (frame == 180) {
            EXPECT_EQ(m.others().size(), 9u);
            EXPECT_EQ(m.field(kSubState), 2);
        }
    }
    EXPECT_EQ(impacts, (std::vector<int>{90, 110, 130, 146, 162, 174}));
    EXPECT_EQ(frame, 186);
    auto all = m.others();
    ASSERT_EQ(all.size(), 9u);
    const uint8_t placed[6][3] = {{1, 0x3A, 0x68}, {2, 0x46, 0x8A}, {3, 0x56, 0x6A},
                                  {4, 0x58, 0x86}, {5, 0x32, 0x7E}, {6, 0x48, 0x73}};
    // Pages D2, D4-D8 hold the impacts, D9-DB the cast.
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(all[i], (V{all[i][0], 0x9A, 0x00, placed[i][0], placed[i][1], placed[i][2]})) << i;
    EXPECT_EQ(all[6], (V{0xD9, 0x95, 0x01, 0x00, 0x40, 0x78}));
    EXPECT_EQ(all[7], (V{0xDA, 0x96, 0x02, 0x00, 0x48, 0x68}));
    EXPECT_EQ(all[8], (V{0xDB, 0x96, 0x02, 0x00, 0x48, 0x88}));
    EXPECT_EQ(m.byte(kTracked), 0x81);
    EXPECT_EQ(m.byte(kFreezeFlags), 0);
    EXPECT_EQ(m.byte(kCutscene), 0);
}

// Each param's list of tile changes, in order.
TEST(ImpactScene, TileChangesByParam) {
    const std::vector<std::vector<V>> lists = {
        {{0x36, 0xFD}}, {{0x48, 0xFC}}, {{0x56, 0xFD}}, {{0x57, 0xFB}, {0x58, 0xFD}},
        {{0x37, 0xFD}, {0x38, 0xFC}}, {{0x46, 0xFB}, {0x47, 0xFD}}};
    for (uint8_t param = 1; param <= 6; param++) {
        SCOPED_TRACE(testing::Message() << "param " << int(param));
        Impact m(0);
        m.frame();
        m.set_field(kParam, {param});
        m.fill_records({kPage});
        m.set_field(kAnimCounter, {0x05, 0x10});
        m.frame();
        std::vector<V> seen;
        for (const gbx::Call& c : m.calls_of("func_3a52")) seen.push_back({c.c, c.a});
        EXPECT_EQ(seen, lists[param - 1]);
    }
}

// Each schedule's entries, called step by step: the impact made (param, y,
// x) and the delay to the next, then the end byte.
TEST(ImpactScene, ScheduleEntries) {
    struct Entry {
        uint8_t delay, param, y, x;
    };
    std::vector<Entry> schedules[2] = {
        {{0x14, 1, 0x3A, 0x68}, {0x14, 2, 0x46, 0x8A}, {0x10, 3, 0x56, 0x6A}, {0x10, 4, 0x58, 0x86},
         {0x0C, 5, 0x32, 0x7E}, {0x0C, 6, 0x48, 0x73}},
        {{0x0A, 0, 0x58, 0x80}, {0x0A, 0, 0x18, 0x38}, {0x0A, 0, 0x48, 0x30}, {0x0A, 0, 0x28, 0x68},
         {0x0A, 0, 0x68, 0x60}, {0x0A, 0, 0x38, 0x40}, {0x0A, 0, 0x58, 0x80}, {0x0A, 0, 0x18, 0x20},
         {0x0A, 0, 0x48, 0x30}, {0x0A, 0, 0x28, 0x68}, {0x0A, 0, 0x68, 0x60}, {0x0A, 0, 0x38, 0x40}}};
    for (uint8_t schedule : {0, 1}) {
        const std::vector<Entry>& entries = schedules[schedule];
        for (size_t n = 0; n <= entries.size(); n++) {
            SCOPED_TRACE(testing::Message() << "schedule " << int(schedule) << " entry " << n);
            Impact m(2);
            m.ram(0xD240, V(0x40, 0xA5)); // a stale record on the free page
            m.ram(0xD240, {0x00});
            m.set_field(kCounter, {0x01, uint8_t(n)});
            m.regs(schedule, 0x00, 0x00, kPage, 0x00, 0x00, 0x00);
            ASSERT_TRUE(m.call(0x5A82).ok);
            if (n == entries.size()) {
                EXPECT_EQ(m.field(kCounter), 0xFF);
                EXPECT_EQ(m.field(kCounter2), n);
                EXPECT_EQ(m.byte(0xD240), 0x00);
                continue;
            }
            const Entry& e = entries[n];
            EXPECT_EQ(m.field(kCounter), e.delay);
            EXPECT_EQ(m.field(kCounter2), n + 1);
            EXPECT_EQ(m.wram(1, 0xD240, 4), (V{0x01, 0x9A, 0x00, e.param}));
            EXPECT_EQ(m.byte(0xD24B), e.y);
            EXPECT_EQ(m.byte(0xD24D), e.x);
            EXPECT_EQ(m.sounds(), V{0x6F});
            EXPECT_EQ(m.byte(kShake), 8);
        }
    }
}

// An entry that finds no free record is used up silently.
TEST(ImpactScene, ScheduleEntryWithoutRecord) {
    Impact m(2);
    m.ram(kRequest, {0x01});
    m.frame();
    m.fill_records({kPage});
    m.set_field(kSubState, {0x02});
    m.set_field(kCounter, {0x01, 0x00});
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0x14);
    EXPECT_EQ(m.field(kCounter2), 1);
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_EQ(m.byte(kShake), 0);
}

// The strike cue: the list's tile changes, then debris in every free
// record, the first at the random base angle and the rest at 8.
TEST(ImpactScene, StrikeFillsFreeRecordsWithDebris) {
    for (uint8_t param : {4, 0}) {
        SCOPED_TRACE(testing::Message() << "param " << int(param));
        Impact m(0);
        m.frame();
        m.set_field(kParam, {param});
        m.set_field(kY, {0x58});
        m.set_field(kX, {0x86});
        m.fill_records({kPage, 0xD5, 0xD9, 0xDE});
        m.set_field(kAnimCounter, {0x05, 0x10});
        m.frame();
        EXPECT_EQ(m.field(kAnimParam), 0);
        EXPECT_EQ(m.field(kY), 0x58);
        EXPECT_EQ(m.field(kX), 0x86);
        if (param == 0) {
            EXPECT_TRUE(m.calls_of("func_3a52").empty());
            EXPECT_EQ(m.byte(0xD541), 0x00);
            continue;
        }
        auto changes = m.calls_of("func_3a52");
        ASSERT_EQ(changes.size(), 2u);
        EXPECT_EQ(changes[0].a, 0xFB);
        EXPECT_EQ(changes[0].c, 0x57);
        EXPECT_EQ(changes[1].a, 0xFD);
        EXPECT_EQ(changes[1].c, 0x58);
        uint8_t first = m.byte(0xD549);
        EXPECT_GE(first, 2);
        EXPECT_LE(first, 5);
        for (uint8_t page : {0xD5, 0xD9, 0xDE}) {
            SCOPED_TRACE(testing::Message() << "page " << int(page));
            EXPECT_EQ(m.f(0x01 - 0x00, page), 0x9A);
            EXPECT_EQ(m.f(0x02, page), 0x01);
            if (page != 0xD5) { EXPECT_EQ(m.f(kAngle, page), 0x08); }
            uint8_t speed = m.f(kSpeed, page);
            EXPECT_TRUE(speed == 0x3C || speed == 0x46 || speed == 0x50 || speed == 0x5A) << int(speed);
            EXPECT_EQ(m.f(0x0B, page), 0x00);
            EXPECT_EQ(m.f(kSpeedZ, page), 0x00);
        }
        EXPECT_EQ(m.f(kSpeedZ), 0x80);
        EXPECT_EQ(m.f(kSpeedZ + 1), 0xFE);
    }
    // The end cue removes the impact.
    Impact e(0);
    e.frame();
    e.set_field(kAnimCounter, {0x05, 0xFF});
    e.frame();
    EXPECT_TRUE(e.record_free());
}

// The debris by the random steps: the first piece at angle 2 + (r & 3)
// (the pass count adds a multiple of 32), the rest at 8, each its speed
// by the next step's low bits.
TEST(ImpactScene, DebrisAnglesAndSpeedsByRandom) {
    const uint8_t speeds[4] = {0x3C, 0x46, 0x50, 0x5A};
    for (uint16_t seed : {0x0000, 0x1234, 0xBEEF, 0x7A31, 0x0302, 0x010E}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Impact m(0);
        m.frame();
        m.set_field(kParam, {1});
        m.fill_records({kPage, 0xD2, 0xD5, 0xD7, 0xD9, 0xDE});
        m.set_field(kAnimCounter, {0x05, 0x10});
        m.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
        uint16_t state = seed;
        auto step = [&state]() {
            uint8_t hi = uint8_t((state * 3) >> 8);
            uint8_t lo = uint8_t(hi + (state & 0xFF));
            state = uint16_t(hi << 8 | lo);
            return lo;
        };
        uint8_t first = uint8_t(2 + (step() & 3));
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), 0x04);
        EXPECT_EQ(m.field(kAnimParam), 0x00);
        bool first_piece = true;
        for (uint8_t page : {0xD2, 0xD5, 0xD7, 0xD9, 0xDE}) {
            SCOPED_TRACE(testing::Message() << "page " << int(page));
            EXPECT_EQ(m.f(0x01, page), 0x9A);
            EXPECT_EQ(m.f(kAngle, page), first_piece ? first : 0x08);
            EXPECT_EQ(m.f(kSpeed, page), speeds[step() & 3]);
            first_piece = false;
        }
        EXPECT_EQ(m.hram(0xFF94), uint8_t(state));
        EXPECT_EQ(m.hram(0xFF95), uint8_t(state >> 8));
    }
    // No cue yet: nothing at all, but the animation's tick.
    Impact m(0);
    m.frame();
    m.set_field(kParam, {1});
    m.fill_records({kPage, 0xD2});
    m.set_field(kAnimCounter, {0x05, 0x00});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x04);
    EXPECT_TRUE(m.calls_of("func_3a52").empty());
    EXPECT_TRUE(m.record_free(0xD2));
}

// A piece sets itself up, then moves one step from where it is, lands at
// once and goes.
TEST(ImpactScene, DebrisLandsAtOnce) {
    Impact m(1);
    m.frame();
    m.set_f(kAngle, {0x08});
    m.set_f(kSpeed, {0x50});
    m.frame();
    EXPECT_TRUE(m.record_free());
    Impact up(1);
    up.frame();
    up.set_f(kAngle, {0x08});
    up.set_f(kSpeed, {0x50});
    up.set_field(kZ, {0xF0});
    up.set_f(kSpeedZ, {0x00, 0x00});
    up.frame();
    EXPECT_FALSE(up.record_free());
    EXPECT_EQ(up.field(kX), 0x02);
    EXPECT_EQ(up.f(kSpeedZ), 0x28); // gravity 0x28
    EXPECT_EQ(up.f(kSpeedZ + 1), 0x00);
}

// The variant: its step dispatch interpreted; the fade at frame 185, then
// the placing and the respawn preset, and 30 frames later the defeat.
TEST(ImpactScene, VariantEndsInDefeat) {
    Impact m(2);
    m.allow_fallback(0x0A, 0x59F0, 0x59F3);
    m.ram(kRequest, {0x01});
    m.ram(kRoomByte, {0x80});
    m.frame();
    ASSERT_EQ(m.field(kSubId), 3);
    m.watch("func_01_5d0d");
    m.watch("func_1a66");
    m.ram(kScreenTransition, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 0); // waits for play to begin
    m.ram(kScreenTransition, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    m.frames(184);
    EXPECT_EQ(m.field(kSubState), 1);
    // Schedule 0's six impacts meanwhile.
    std::vector<V> impacts;
    for (const V& r : m.others())
        if (r[1] == 0x9A) impacts.push_back({r[2], r[3], r[4], r[5]});
    EXPECT_EQ(impacts, (std::vector<V>{{0, 1, 0x3A, 0x68}, {0, 2, 0x46, 0x8A}, {0, 3, 0x56, 0x6A},
                                       {0, 4, 0x58, 0x86}, {0, 5, 0x32, 0x7E}, {0, 6, 0x48, 0x73}}));
    EXPECT_EQ(m.byte(kFadeKind), 0);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.byte(kFadeKind), 1);
    m.frames(3);
    EXPECT_EQ(m.field(kSubState), 2);
    m.ram(kFadeKind, {0x02});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    m.ram(kFadeKind, {0x00});
    m.write(0xFFA6, {0x66, 0x55, 0x77});
    m.frame();
    EXPECT_EQ(m.hram(0xFFA6), 0x66);
    EXPECT_EQ(m.hram(0xFFA8), 0x77);
    EXPECT_EQ(m.calls_of("func_1a66").size(), 1u); // the status bar hidden
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.byte(kSceneState), 0xFF);
    EXPECT_EQ(m.hram(0xFFA5), 0xFF);
    EXPECT_EQ(m.hram(0xFFA7), 0x00);
    EXPECT_EQ(m.wram(1, 0xD008, 1)[0], 2);
    EXPECT_EQ(m.byte(0xD00B), 0x40);
    EXPECT_EQ(m.byte(0xD00D), 0x50);
    EXPECT_EQ(m.byte(0xD01A), 0x80);
    EXPECT_EQ(m.byte(kStateRequest), 8);
    ASSERT_EQ(m.calls_of("func_01_5d0d").size(), 1u);
    EXPECT_EQ(m.calls_of("func_01_5d0d")[0].c, 2); // respawn preset 2
    EXPECT_EQ(m.calls_of("func_01_5d0d")[0].rom_bank, 1);
    m.ram(kHealth, {0x06});
    m.frames(29);
    EXPECT_FALSE(m.record_free());
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kStateRequest), 3);
    EXPECT_EQ(m.byte(kHealth), 0);
    EXPECT_EQ(m.byte(kFreezeFlags), 1);
}

// A sub_id without a row of the role jump (rows 0-3; RST 00 drops bit 7, no
// maker or placement makes another) is deleted in the frame that would
// take the jump, its first running frame, no other record touched. To the
// jump 0x80 is an impact, which waits for its strike cue.
TEST(ImpactScene, SubIdPastTheRoles) {
    for (uint8_t sub_id : {4, 5, 0x7F, 0x84, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Impact m(sub_id);
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        const auto others = m.other_records();
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.other_records(), others);
    }
    Impact kept(0x80);
    kept.frames(2);
    EXPECT_FALSE(kept.record_free());
    EXPECT_EQ(kept.field(kState), 1);
}

} // namespace
