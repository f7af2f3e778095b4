// The orbit scene of scripted id 0x11: the controller's steps and their
// lengths, the shrinking circle, the release with the two records it makes
// and the tile change, the flashes and the end; the satellites' set-up, the
// flight out to the circle, the orbit step and the flight off screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bank3f_appearance_image.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/game_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kFrameTick = 0xCC00, kRadius = 0xCFD8, kRelease = 0xCFD9, kRoomFlag = 0xCFC0;
constexpr uint16_t kFadeKind = 0xC4AB, kFadeTarget = 0xC4AE;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kCounter = 0x06, kAngle = 0x09,
    kY = 0x0B, kX = 0x0D, kSpeed = 0x10, kRelated = 0x16, kDrawFlags = 0x1A, kAnimCounter = 0x20,
};

class Orbit : public gbx::Machine {
public:
    Orbit() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        write(0xFFAC, {0x40});
        write(0xFFAD, {kPage});
        write(0xFFA8, {0x00, 0x00, 0x00, 0x00}); // camera at 0, 0
        map_game_bank(0x3F);
        map_wram_bank(1);
        // Id 0x11: set 0, default animation 0, one still picture held long.
        put_rom(0x3F, 0x6424 + 3 * 0x11, {0x00, 0x00, 0x00});
        const uint16_t base = 0x7C40;
        put_rom(0x14, 0x5325 + 2 * 0x11, {uint8_t(base), uint8_t(base >> 8)});
        put_rom(0x14, 0x54F5 + 2 * 0x11, {0x00, 0x70});
        put_rom(0x14, base, {uint8_t(base + 2), uint8_t((base + 2) >> 8), 0x7F, 0x00, 0x00, 0xFF, 0xFC});
        // The satellites' placement list: kind 2, eight records, the end.
        Bytes list = {0x02};
        for (uint8_t k = 0; k < 8; k++) list.insert(list.end(), {0x11, uint8_t(0x01 + 0x10 * k), 0x78, 0x58});
        list.push_back(0xFF);
        put_rom(0x11, 0x4000, list);
        for (const char* f : {"func_0c74", "func_12a3", "func_12ae", "func_31d0", "func_3171", "func_315c",
                              "func_3048", "func_24b1", "func_24ad", "func_3a52", "func_15e9", "func_3ad9"})
            watch(f);
    }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint8_t field(Field f, uint8_t page = kPage) const { return byte(uint16_t(page << 8 | (0x40 + f))); }
    void set_field(Field f, const Bytes& bytes, uint8_t page = kPage) {
        put_wram(1, uint16_t(page << 8 | (0x40 + f)), bytes);
    }
    Bytes record(uint8_t page = kPage) const { return wram(1, uint16_t(page << 8 | 0x40), 0x40); }
    bool deleted(uint8_t page = kPage) const { return record(page) == Bytes(0x40, 0); }
    void object(uint8_t sub_id, uint8_t state, uint8_t page = kPage) {
        set_field(kEnabled, {0x01, 0x11, sub_id, 0x00, state}, page);
    }
    // One call of the behaviour for the record on page D, in frame `tick`.
    void step(uint8_t tick, uint8_t page = kPage) {
        write(kFrameTick, {tick});
        write(0xFFAD, {page});
        regs(0x00, 0x00, 0x00, page, 0x3F, 0xCF, 0xD8);  // HL on the radius: a stray write shows
        const gbx::Result r = call(address("func_3f_59b7"));
        ASSERT_TRUE(r.ok) << r.failure;
        for (const gbx::Call& c : calls()) log.push_back(c);
    }
    size_t count(const std::string& name, int a = -1) const {
        size_t n = 0;
        for (const gbx::Call& c : log) n += c.name == name && (a < 0 || c.a == a);
        return n;
    }
    const gbx::Call* first(const std::string& name) const {
        for (const gbx::Call& c : log) if (c.name == name) return &c;
        return nullptr;
    }
    std::vector<gbx::Call> log;
};

// The controller from its first call to its end: the calls on which each
// step acts, the radius after the shrinking, what the release makes and
// queues, the four sounds and the fades; the end waits for the fade.
TEST(OrbitScene, ControllerRunsTheScene) {
    Orbit m;
    m.object(0x00, 0);
    m.write(kRadius, {0x77, 0x55});
    std::vector<int> changes;  // the call number on which state rose
    std::map<int, uint8_t> radius_at, counter_at;
    int n = 0;
    uint8_t state = 0;
    while (state < 10 && n < 500) {
        m.step(uint8_t(n));
        n++;
        if (m.field(kState) != state) {
            state = m.field(kState);
            changes.push_back(n);
            radius_at[state] = m.byte(kRadius);
            counter_at[state] = m.field(kCounter);
        }
        if (n == 1) {
            EXPECT_EQ(m.byte(kRadius), 0x30);
            EXPECT_EQ(m.byte(kRelease), 0x00);
            EXPECT_EQ(m.field(kCounter), 0x5A);
            EXPECT_EQ(m.count("func_12a3"), 1u);
            EXPECT_EQ(m.count("func_31d0"), 1u);
        }
    }
    // 1, then after 90, 48, 30, 80, 40, 8, 16, 16 and 16 calls.
    EXPECT_EQ(changes, (std::vector<int>{1, 91, 139, 169, 249, 289, 297, 313, 329, 345}));
    EXPECT_EQ(radius_at[5], 0x08);
    EXPECT_EQ(counter_at, (std::map<int, uint8_t>{{1, 0x5A}, {2, 0x30}, {3, 0x1E}, {4, 0x50}, {5, 0x28},
                                                   {6, 0x08}, {7, 0x10}, {8, 0x10}, {9, 0x10}, {10, 0x00}}));
    EXPECT_EQ(m.field(kCounter), 0x00) << "the last fade leaves the counter at 0";

    // The satellites from the list, on the free records from page D2 up.
    ASSERT_EQ(m.count("func_3048"), 1u);
    EXPECT_EQ(m.first("func_3048")->hl(), 0x4000);
    const uint8_t pages[8] = {0xD2, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA};
    for (uint8_t k = 0; k < 8; k++) {
        EXPECT_EQ(m.field(kId, pages[k]), 0x11);
        EXPECT_EQ(m.field(kSubId, pages[k]), 0x01 + 0x10 * k);
        EXPECT_EQ(m.field(kY, pages[k]), 0x78);
        EXPECT_EQ(m.field(kX, pages[k]), 0x58);
    }
    // The release: flag, id 0x84 linked to the controller, id 0x05, cell 0x75.
    EXPECT_EQ(m.byte(kRelease), 0x01);
    EXPECT_EQ(m.field(kId, 0xDB), 0x84);
    EXPECT_EQ(m.field(kSubId, 0xDB), 0x04);
    EXPECT_EQ(m.field(kRelated, 0xDB), 0x40);
    EXPECT_EQ(m.field(Field(kRelated + 1), 0xDB), kPage);
    EXPECT_EQ(m.field(kId, 0xDC), 0x05);
    EXPECT_EQ(m.field(kSubId, 0xDC), 0x00);
    ASSERT_EQ(m.count("func_3a52"), 1u);
    EXPECT_EQ(m.first("func_3a52")->a, 0xF1);
    EXPECT_EQ(m.first("func_3a52")->c, 0x75);
    EXPECT_EQ(m.count("func_3171"), 3u);
    ASSERT_EQ(m.count("func_315c"), 1u);
    EXPECT_EQ(m.first("func_315c")->a, 4);
    EXPECT_EQ(m.count("func_0c74", 0xB4), 4u);

    // The end waits as long as a fade runs.
    ASSERT_NE(m.read(kFadeKind), 0);
    m.write(kFadeTarget, {0x33});
    for (int i = 0; i < 3; i++) m.step(uint8_t(n++));
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.byte(kRoomFlag), 0x00);
    m.write(kFadeKind, {0x01});
    m.step(uint8_t(n++));
    EXPECT_FALSE(m.deleted()) << "any fade kind";
    m.write(kFadeKind, {0x00});
    m.step(uint8_t(n++));
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(kRoomFlag), 0x01);
    EXPECT_EQ(m.read(kFadeTarget), 0x00);
    EXPECT_EQ(m.count("func_12ae"), 1u);
}

// Only the low nibbles 0 (the controller) and 1 (a satellite) have a role:
// a record of another runs nothing, frame after frame.
TEST(OrbitScene, OtherLowNibblesRunNothing) {
    for (uint8_t sub_id : {uint8_t(0x02), uint8_t(0x1F), uint8_t(0x8A)}) {
        SCOPED_TRACE(int(sub_id));
        Orbit m;
        m.object(sub_id, 0);
        m.write(kFrameTick, {1});  // as the second step leaves it
        const Bytes pages = m.wram(1, 0xD000, 0x1000), low = m.wram(0, 0xC000, 0x1000);
        m.step(0);
        m.step(1);
        EXPECT_EQ(m.wram(1, 0xD000, 0x1000), pages);
        EXPECT_EQ(m.wram(0, 0xC000, 0x1000), low);
        EXPECT_TRUE(m.log.empty());
        EXPECT_EQ(m.hl(), 0xCFD8) << "HL as it came: no step's word past the table";
    }
}

// The circle shrinks on every call of the step made with an even
// frame_tick, the step's last call included, however many calls a frame.
TEST(OrbitScene, RadiusFallsOnEvenTicks) {
    struct Case {
        std::vector<uint8_t> ticks;
        uint8_t radius, state;
    };
    for (const Case& c : {Case{{2, 2, 2}, 0x2D, 5}, Case{{1, 3, 5}, 0x30, 5}, Case{{4, 5}, 0x2F, 4}}) {
        Orbit m;
        m.object(0x00, 4);
        m.set_field(kCounter, {0x03});
        m.write(kRadius, {0x30});
        const uint8_t ram_bank = m.translated()->ram_bank;
        for (uint8_t t : c.ticks) m.step(t);
        EXPECT_EQ(m.byte(kRadius), c.radius) << int(c.ticks[0]);
        EXPECT_EQ(m.translated()->ram_bank, ram_bank) << "no stray write through HL";
        EXPECT_EQ(m.field(kState), c.state) << int(c.ticks[0]);
    }
}

// A satellite: its first call sets it up, the next 48 take it out to the
// circle, where the orbit step keeps it; on the release it speeds up.
TEST(OrbitScene, SatelliteReachesTheCircle) {
    for (uint8_t k = 0; k < 8; k++) {
        SCOPED_TRACE(int(k));
        Orbit m;
        m.object(uint8_t(0x01 + 0x10 * k), 0);
        m.set_field(kY, {0x78, 0x00, 0x58});
        m.write(kRadius, {0x30, 0x00});
        m.step(1);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kAngle), 2 + 4 * k);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field(kCounter), 0x30);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.count("func_15e9"), 1u);
        EXPECT_EQ(m.field(kY), 0x78) << "no move on the set-up call";
        const uint8_t anim = m.field(kAnimCounter);
        for (int i = 0; i < 0x30; i++) {
            EXPECT_EQ(m.field(kState), 1);
            m.step(1);
        }
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(uint8_t(anim - m.field(kAnimCounter)), 0x30) << "the animation ticks on the way";
        const int y = m.field(kY), x = m.field(kX);
        m.step(1);  // odd tick: placed at the same angle on the circle
        EXPECT_EQ(m.field(kAngle), 2 + 4 * k);
        EXPECT_LE(std::abs(m.field(kY) - y), 1);
        EXPECT_LE(std::abs(m.field(kX) - x), 1);
        EXPECT_EQ(m.field(kState), 2);
        m.write(kRelease, {0x01});
        m.step(1);
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_EQ(m.field(kSpeed), 0x50);
    }
}

// The orbit step: the angle advances on even ticks and wraps, the wrap
// sounds; the record is placed radius pixels from the centre.
TEST(OrbitScene, OrbitStepPlacesOnTheCircle) {
    struct Case {
        uint8_t angle, tick, radius;
        uint8_t new_angle, y, x;
        bool sound;
    };
    const std::vector<Case> cases = {
        {0x1F, 0, 0x30, 0x00, 0x48, 0x58, true},
        {0x07, 2, 0x30, 0x08, 0x78, 0x88, false},
        {0x10, 1, 0x30, 0x10, 0xA8, 0x58, false},
        {0x18, 3, 0x08, 0x18, 0x78, 0x50, false},
        {0x1F, 1, 0x08, 0x1F, 0xFF, 0xFF, false},
        {0x02, 4, 0x30, 0x03, 0xFF, 0xFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.angle) * 1000 + c.tick);
        Orbit m;
        m.object(0x11, 2);
        m.set_field(kAngle, {c.angle});
        m.set_field(kSpeed, {0x28});
        m.set_field(kAnimCounter, {0x40});
        m.write(kRadius, {c.radius, 0x00});
        m.step(c.tick);
        EXPECT_EQ(m.field(kAngle), c.new_angle);
        if (c.y != 0xFF) {
            EXPECT_EQ(m.field(kY), c.y);
            EXPECT_EQ(m.field(kX), c.x);
        }
        EXPECT_EQ(m.count("func_0c74", 0xC9), c.sound ? 1u : 0u);
        EXPECT_EQ(m.field(kState), 2) << "no release";
        EXPECT_EQ(m.field(kAnimCounter), 0x3F) << "the animation ticks";
    }
}

// A released satellite moves 2 pixels a call and is deleted on the first
// call that leaves it outside the on-screen area.
TEST(OrbitScene, ReleasedSatelliteLeavesAtTheEdge) {
    struct Case {
        uint8_t angle, y, x;
        bool deleted;
    };
    const std::vector<Case> cases = {
        {0x10, 0x84, 0x50, false},  // y 0x86
        {0x10, 0x86, 0x50, true},   // y 0x88
        {0x00, 0x01, 0x50, false},  // y 0xFF: -1
        {0x00, 0xFB, 0x50, false},  // y 0xF9: -7 is still on screen
        {0x00, 0xFA, 0x50, true},   // y 0xF8: -8
        {0x08, 0x40, 0xA6, true},   // x 0xA8
        {0x18, 0x40, 0xFB, false},  // x 0xF9: -7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.angle) * 1000 + c.y);
        Orbit m;
        m.object(0x21, 3);
        m.set_field(kAngle, {c.angle});
        m.set_field(kY, {c.y, 0x00, c.x});
        m.set_field(kSpeed, {0x50});
        m.set_field(kAnimCounter, {0x40});
        m.step(0);
        EXPECT_EQ(m.deleted(), c.deleted);
        if (!c.deleted) {
            EXPECT_EQ(m.field(kState), 3);
            EXPECT_EQ(m.field(kAnimCounter), 0x3F);
            EXPECT_EQ(m.field(kY), uint8_t(c.y + (c.angle == 0x10 ? 2 : c.angle == 0 ? -2 : 0)));
        }
    }
}

// The release with every scripted record taken: nothing is made or linked,
// no other record changes, and the scene goes on.
TEST(OrbitScene, ReleaseWithNoFreeRecord) {
    Orbit m;
    for (uint8_t page = 0xD2; page <= 0xDF; page++) m.set_field(kEnabled, {0x01, 0x77, page}, page);
    m.object(0x00, 5);
    m.set_field(kCounter, {0x01});
    m.write(0xC040, Bytes(0x20, 0));  // the search ends on E040: a write there lands here
    std::vector<Bytes> before;
    for (uint8_t page = 0xD0; page <= 0xDF; page++) before.push_back(m.wram(1, uint16_t(page << 8), 0x100));
    m.step(0);
    EXPECT_EQ(m.field(kState), 6);
    EXPECT_EQ(m.field(kCounter), 0x08);
    EXPECT_EQ(m.byte(kRelease), 0x01);
    EXPECT_EQ(m.count("func_3a52"), 1u);
    EXPECT_EQ(m.bytes(0xC040, 0x20), Bytes(0x20, 0));
    for (uint8_t page = 0xD0; page <= 0xDF; page++) {
        Bytes now = m.wram(1, uint16_t(page << 8), 0x100);
        if (page == kPage) {
            now[0x44] = before[page - 0xD0][0x44];
            now[0x46] = before[page - 0xD0][0x46];
        }
        EXPECT_EQ(now, before[page - 0xD0]) << std::hex << int(page);
    }
}

}  // namespace
