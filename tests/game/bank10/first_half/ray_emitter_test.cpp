// The ray emitter on its scripted maker (its schedule of long rays and
// spreading pairs, what each ray is made with, its end with the maker), the
// rays (radii by angle, 10 pixels a frame, the report to the maker, walls,
// the short rays' spread and life) and the hold effect on a hittable object.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD5;
constexpr uint16_t kEmitter = 0xD3C0, kEmitterEntry = 0x4918, kHoldEntry = 0x4C93, kMaker = 0xD540,
                   kHeld = 0xD580, kPlayer = 0xD000, kControlledPage = 0xCC48, kCollisionMap = 0xCE00;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kCounter = 0x06, kCounter2 = 0x07,
    kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kVelocityY = 0x10, kVelocityX = 0x12, kSpeedZ = 0x14,
    kRelated = 0x16, kDrawFlags = 0x1A, kCollisionFlags = 0x24, kRadiusY = 0x26, kRadiusX = 0x27,
    kHealth = 0x29, kInvincible = 0x2B, kFreeze = 0x2E, kLocal30 = 0x30, kLocal31 = 0x31, kLocal3B = 0x3B,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(kControlledPage, {0xD0});
        // The controlled character, small and out of the way.
        write(uint16_t(kPlayer + kY), {0x10});
        write(uint16_t(kPlayer + kX), {0x10});
        write(uint16_t(kPlayer + kRadiusY), {4, 4});
    }
    static uint16_t rec(uint8_t page) { return uint16_t(page << 8 | 0xC0); }
    void put(uint8_t page, Field f, uint8_t v) { write(uint16_t(rec(page) + f), {v}); }
    uint8_t get(uint8_t page, Field f) const { return read(uint16_t(rec(page) + f)); }
    uint16_t word(uint8_t page, Field f) const { return uint16_t(get(page, f) | get(page, Field(f + 1)) << 8); }
    void make(uint8_t page, uint8_t id, uint8_t sub_id, uint8_t y, uint8_t x, uint8_t angle = 0) {
        put(page, kEnabled, 1);
        put(page, kId, id);
        put(page, kSubId, sub_id);
        put(page, kY, y);
        put(page, kX, x);
        put(page, kAngle, angle);
        put(page, kRadiusY, 2);
        put(page, kRadiusX, 2);
    }
    void run(uint16_t entry, uint8_t page, uint8_t status = 0) {
        write(0xFFAD, {page});
        regs(status, 0x10, status, page, 0xC1, uint8_t(entry >> 8), uint8_t(entry));  // as the loop leaves them
        flags(status == 0, false, false, false);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // Pages of the id-0x0E records other than the emitter, by creation order
    // of their pages.
    std::vector<uint8_t> rays() const {
        std::vector<uint8_t> found;
        for (int page = 0xD0; page <= 0xDF; page++)
            if (page != kPage && get(uint8_t(page), kId) == 0x0E) found.push_back(uint8_t(page));
        return found;
    }
};

struct Emitter : Machine {
    Emitter() {
        write(kMaker, {1, 0x6B});
        write(uint16_t(kMaker + kAngle), {0x08});
        write(uint16_t(kMaker + kY), {0x48});
        write(uint16_t(kMaker + kX), {0x50});
        write(uint16_t(kMaker + kZ), {0xFC});
        make(kPage, 0x0E, 0, 0x48, 0x50);
        write(uint16_t(kEmitter + kRelated), {0x40, kMakerPage});
    }
};

// A long ray on the first running frame and every 15 after; a pair on the
// first and every 6, their param 1, 2, 3, 0, ...; each made at the
// emitter with its angle and the maker's link.
TEST(RayEmitter, Schedule) {
    Emitter m;
    m.run(kEmitterEntry, kPage);
    EXPECT_EQ(m.get(kPage, kState), 1);
    EXPECT_EQ(m.get(kPage, kCounter), 1);
    EXPECT_EQ(m.get(kPage, kCounter2), 1);
    EXPECT_TRUE(m.rays().empty());
    std::vector<std::vector<int>> made;  // frame, sub_id, param
    size_t seen = 0;
    for (int frame = 2; frame <= 27; frame++) {
        if (frame == 10) m.write(uint16_t(kMaker + kX), {0x58});
        m.run(kEmitterEntry, kPage);
        const auto pages = m.rays();
        for (size_t i = seen; i < pages.size(); i++) {
            const uint8_t p = pages[i];
            made.push_back({frame, m.get(p, kSubId), m.get(p, kParam)});
            EXPECT_EQ(m.get(p, kAngle), 0x08);
            EXPECT_EQ(m.get(p, kY), 0x48);
            EXPECT_EQ(m.get(p, kX), frame >= 10 ? 0x58 : 0x50);
            EXPECT_EQ(m.get(p, kZ), 0xFC);
            EXPECT_EQ(m.word(p, kRelated), 0xD540);
            EXPECT_EQ(m.get(p, kLocal30), 0x6B) << "the maker's id";
            EXPECT_EQ(m.get(p, kState), 0);
        }
        seen = pages.size();
    }
    const std::vector<std::vector<int>> want = {
        {2, 1, 0}, {2, 2, 1}, {2, 3, 1}, {8, 2, 2},   {8, 3, 2},   {14, 2, 3},  {14, 3, 3},
        {17, 1, 0}, {20, 2, 0}, {20, 3, 0}, {26, 2, 1}, {26, 3, 1},
    };
    EXPECT_EQ(made, want);
    // It turns with its maker and goes with it.
    m.write(uint16_t(kMaker + kAngle), {0x13});
    m.run(kEmitterEntry, kPage);
    EXPECT_EQ(m.get(kPage, kAngle), 0x13);
    EXPECT_EQ(m.get(kPage, kX), 0x58);
    m.write(kMaker, {0});
    m.run(kEmitterEntry, kPage);
    EXPECT_EQ(m.get(kPage, kId), 0);
}

// With no free record the ray is skipped and the timers run on; any status
// ends an id 0x0E record.
TEST(RayEmitter, FullListAndStatus) {
    Emitter m;
    for (int page = 0xD0; page <= 0xDF; page++)
        if (page != kPage) m.put(uint8_t(page), kEnabled, 1);
    std::vector<uint8_t> echo(0x18);
    for (size_t i = 0; i < echo.size(); i++) echo[i] = uint8_t(0x90 + i);
    m.write(0xC0C0, echo);  // past the last page, through the echo
    m.run(kEmitterEntry, kPage);
    m.run(kEmitterEntry, kPage);
    EXPECT_EQ(m.bytes(0xC0C0, echo.size()), echo);
    EXPECT_EQ(m.get(kPage, kCounter), 0x0F);
    EXPECT_EQ(m.get(kPage, kCounter2), 6);
    EXPECT_EQ(m.get(kPage, kParam), 1);
    EXPECT_TRUE(m.rays().empty());
    for (uint8_t status : {1, 2}) {
        Emitter e;
        e.run(kEmitterEntry, kPage);
        e.run(kEmitterEntry, kPage, status);
        EXPECT_EQ(e.bytes(kEmitter, 0x40), std::vector<uint8_t>(0x40, 0)) << int(status);
    }
}

// Radii by angle: (2, 1) mainly vertical, (1, 2) mainly horizontal; 10
// pixels a frame along the angle; no move in the first frame.
TEST(RayEmitter, LongRayRadiiAndVelocity) {
    for (int angle = 0; angle < 32; angle++) {
        Machine m;
        m.make(kPage, 0x0E, 1, 0x48, 0x50, uint8_t(angle));
        m.run(kEmitterEntry, kPage);
        EXPECT_EQ(m.bytes(uint16_t(Machine::rec(kPage) + kParam), 3), (std::vector<uint8_t>{0, 1, 0})) << angle;
        const bool vertical = angle >= 28 || angle <= 3 || (angle >= 12 && angle <= 19);
        EXPECT_EQ(m.get(kPage, kRadiusY), vertical ? 2 : 1) << angle;
        EXPECT_EQ(m.get(kPage, kRadiusX), vertical ? 1 : 2) << angle;
        EXPECT_EQ(m.get(kPage, kY), 0x48);
        if (angle % 8 == 0) {
            const uint16_t ten = 0x0A00, minus_ten = uint16_t(-0x0A00);
            const uint16_t vy = angle == 0 ? minus_ten : angle == 16 ? ten : 0;
            const uint16_t vx = angle == 8 ? ten : angle == 24 ? minus_ten : 0;
            EXPECT_EQ(m.word(kPage, kVelocityY), vy) << angle;
            EXPECT_EQ(m.word(kPage, kVelocityX), vx) << angle;
        }
    }
}

// The overlap is tested before the move, the wall after it: a ray that
// moves onto the character reports in its next step; one that lands on a
// solid quarter-cell goes without a report; a solid start is left behind.
TEST(RayEmitter, FlightReportAndWalls) {
    {
        Machine m;
        m.make(kPage, 0x0E, 1, 0x48, 0x3C, 0x08);
        m.write(uint16_t(kPage << 8 | 0xD6), {0x40, kMakerPage});
        m.write(uint16_t(kPlayer + kY), {0x48});
        m.write(uint16_t(kPlayer + kX), {0x54});
        m.write(uint16_t(kCollisionMap + 0x43), {0x0F});  // the start is solid
        m.run(kEmitterEntry, kPage);
        m.run(kEmitterEntry, kPage);
        EXPECT_EQ(m.get(kPage, kX), 0x46);
        m.run(kEmitterEntry, kPage);
        EXPECT_EQ(m.get(kPage, kX), 0x50);  // on the character now
        EXPECT_EQ(m.read(uint16_t(kMaker + kLocal3B)), 0);
        m.run(kEmitterEntry, kPage);
        EXPECT_EQ(m.read(uint16_t(kMaker + kLocal3B)), 0xFF);
        EXPECT_EQ(m.get(kPage, kId), 0);
    }
    {
        Machine m;
        m.make(kPage, 0x0E, 1, 0x48, 0x3C, 0x08);
        m.write(uint16_t(kPage << 8 | 0xD6), {0x40, kMakerPage});
        m.write(uint16_t(kPlayer + kY), {0x48});
        m.write(uint16_t(kPlayer + kX), {0x54});
        m.write(uint16_t(kCollisionMap + 0x45), {0x02});  // solid: y 0x48-0x4F, x 0x50-0x57
        m.run(kEmitterEntry, kPage);
        m.run(kEmitterEntry, kPage);
        EXPECT_EQ(m.get(kPage, kId), 0x0E);
        m.run(kEmitterEntry, kPage);
        EXPECT_EQ(m.get(kPage, kId), 0);
        EXPECT_EQ(m.read(uint16_t(kMaker + kLocal3B)), 0);
    }
}

// A ray reports only to the record it was made for: once the maker is gone,
// its freed record or one of another id that took its page gets nothing,
// and the ray goes as after a report.
TEST(RayEmitter, ReportOnlyToItsMaker) {
    struct Case {
        const char* what;
        uint8_t enabled, id;
        bool told;
    } cases[] = {{"the maker", 1, 0x6B, true}, {"freed", 0, 0, false}, {"another record", 1, 0x0F, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Emitter m;
        m.run(kEmitterEntry, kPage);
        m.run(kEmitterEntry, kPage);
        const uint8_t ray = m.rays().front();
        ASSERT_EQ(m.get(ray, kSubId), 1);
        m.write(uint16_t(kPlayer + kY), {0x48});
        m.write(uint16_t(kPlayer + kX), {0x50});
        m.write(kMaker, std::vector<uint8_t>(0x40, 0));
        m.write(kMaker, {k.enabled, k.id});
        m.run(kEmitterEntry, ray);
        ASSERT_EQ(m.get(ray, kId), 0x0E);
        m.run(kEmitterEntry, ray);
        EXPECT_EQ(m.get(ray, kId), 0);
        EXPECT_EQ(m.read(uint16_t(kMaker + kLocal3B)), k.told ? 0xFF : 0);
        EXPECT_EQ(m.read(uint16_t(kMaker + kId)), k.id);
    }
}

// Short rays spread (param + 1) x 2 steps, left for sub_id 2 and right for
// 3, and are gone in their fifth frame after three flight steps.
TEST(RayEmitter, ShortRays) {
    for (uint8_t param = 0; param < 4; param++)
        for (uint8_t sub_id : {2, 3}) {
            Machine m;
            m.make(kPage, 0x0E, sub_id, 0x48, 0x50, 0x01);
            m.put(kPage, kParam, param);
            m.run(kEmitterEntry, kPage);
            const int d = (param + 1) * 2;
            EXPECT_EQ(m.get(kPage, kAngle), (sub_id == 2 ? 1 - d : 1 + d) & 0x1F) << int(param);
            EXPECT_EQ(m.get(kPage, kCounter), 4);
            EXPECT_EQ(m.bytes(uint16_t(Machine::rec(kPage) + kState), 2), (std::vector<uint8_t>{1, 0}));
            EXPECT_EQ(m.get(kPage, kRadiusY), 2);
            // The velocity of a long ray at the spread angle.
            Machine along;
            along.make(kPage, 0x0E, 1, 0x48, 0x50, m.get(kPage, kAngle));
            along.run(kEmitterEntry, kPage);
            EXPECT_EQ(m.word(kPage, kVelocityY), along.word(kPage, kVelocityY)) << int(param);
            EXPECT_EQ(m.word(kPage, kVelocityX), along.word(kPage, kVelocityX)) << int(param);
            const uint8_t y = m.get(kPage, kY);
            for (int frame = 2; frame <= 4; frame++) {
                m.run(kEmitterEntry, kPage);
                ASSERT_EQ(m.get(kPage, kId), 0x0E);
            }
            EXPECT_NE(m.get(kPage, kY), y);
            m.run(kEmitterEntry, kPage);
            EXPECT_EQ(m.get(kPage, kId), 0);
        }
}

struct Hold : Machine {
    explicit Hold(uint8_t health, uint8_t z = 0) {
        put_rom(0x15, uint16_t(0x718F + 2 * 0x12), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C});
        put_rom(0x15, 0x7C10, {0x02, 0x00, 0x00, 0x02, 0x02, 0x01, 0xFF, 0xFA});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x12), {0x40, 0x7C});
        put_rom(0x15, 0x7C40, std::vector<uint8_t>(0x10, 0x12));
        write(kHeld, {1, 0x33});
        write(uint16_t(kHeld + kY), {0x40});
        write(uint16_t(kHeld + kX), {0x60});
        write(uint16_t(kHeld + kZ), {z});
        write(uint16_t(kHeld + kCollisionFlags), {0x80 | 0x33});
        write(uint16_t(kHeld + kHealth), {health});
        write(uint16_t(kHeld + kInvincible), {9});
        make(kPage, 0x12, 0, 0, 0);
        write(uint16_t(kPage << 8 | 0xD6), {0x80, kMakerPage});
        write(0xCC00, {1});
    }
};

// 59 frames: the held object keeps health 1 and height 0 whatever its own
// code does to it, then gets its health back, its invincibility cleared and
// one frozen frame; a saved health of 0 also takes it out of collisions.
TEST(HoldEffect, HoldsAndReleases) {
    for (uint8_t health : {0, 5, 2, 0x85}) {
        Hold m(health);
        m.run(kHoldEntry, kPage);
        EXPECT_EQ(m.bytes(uint16_t(Machine::rec(kPage) + kParam), 3), (std::vector<uint8_t>{0, 1, 0}));
        EXPECT_EQ(m.get(kPage, kLocal30), 0x33);
        EXPECT_EQ(m.get(kPage, kLocal31), health);
        EXPECT_EQ(m.read(uint16_t(kHeld + kHealth)), 1);
        EXPECT_EQ(m.get(kPage, kY), 0x40);
        EXPECT_EQ(m.get(kPage, kX), 0x60);
        EXPECT_EQ(m.get(kPage, kDrawFlags), 0x80);
        EXPECT_EQ(m.get(kPage, kCounter), 0x3A);
        for (int frame = 2; frame <= 58; frame++) {
            m.write(uint16_t(kHeld + kZ), {0xF8});  // its own code lifts it
            m.write(uint16_t(kHeld + kX), {uint8_t(0x60 + frame)});
            m.run(kHoldEntry, kPage);
            ASSERT_EQ(m.get(kPage, kId), 0x12) << frame;
            EXPECT_EQ(m.read(uint16_t(kHeld + kZ)), 0) << frame;
            EXPECT_EQ(m.get(kPage, kX), 0x60 + frame) << frame;
            EXPECT_EQ(m.read(uint16_t(kHeld + kHealth)), 1) << frame;
        }
        m.run(kHoldEntry, kPage);
        EXPECT_EQ(m.get(kPage, kId), 0);
        EXPECT_EQ(m.read(uint16_t(kHeld + kHealth)), health);
        EXPECT_EQ(m.read(uint16_t(kHeld + kCollisionFlags)), health ? 0xB3 : 0x33);
        EXPECT_EQ(m.read(uint16_t(kHeld + kInvincible)), 0);
        EXPECT_EQ(m.read(uint16_t(kHeld + kFreeze)), 1);
    }
}

// In the air the held object is pulled down under gravity 0x10, with
// bounces; a held object whose id changes ends the hold without a restore.
TEST(HoldEffect, AirborneAndReplaced) {
    Hold m(4, 0xE0);
    m.run(kHoldEntry, kPage);
    // The first step falls at gravity 0x10, still at its height.
    EXPECT_EQ(m.word(kPage, kSpeedZ), 0x0010);
    EXPECT_EQ(m.read(uint16_t(kHeld + kZ)), 0xE0);
    uint8_t last = 0xE0;
    int rises = 0;
    for (int frame = 2; frame <= 40; frame++) {
        m.run(kHoldEntry, kPage);
        const uint8_t z = m.read(uint16_t(kHeld + kZ));
        EXPECT_EQ(z, m.get(kPage, kZ));
        if (int8_t(z) < int8_t(last)) rises++;
        last = z;
    }
    EXPECT_GT(rises, 0);  // bounced
    m.write(uint16_t(kHeld + kId), {0x34});
    m.run(kHoldEntry, kPage);
    EXPECT_EQ(m.get(kPage, kId), 0);
    EXPECT_EQ(m.read(uint16_t(kHeld + kId)), 0x34);
    EXPECT_EQ(m.read(uint16_t(kHeld + kHealth)), 1);
    EXPECT_EQ(m.read(uint16_t(kHeld + kFreeze)), 0);
}

// A held object already gone at the first frame ends the hold at once,
// with nothing written into its record: whether zeroed, or only its
// enabled byte telling it is not in use.
TEST(HoldEffect, HeldObjectGoneBeforeTheFirstFrame) {
    for (bool zeroed : {true, false}) {
        SCOPED_TRACE(zeroed);
        Hold m(5);
        if (zeroed) {
            m.write(kHeld, std::vector<uint8_t>(0x40, 0));
        } else {
            m.write(kHeld, {0});
        }
        const std::vector<uint8_t> held = m.bytes(kHeld, 0x40);
        const std::vector<uint8_t> next = m.bytes(uint16_t((kPage + 1) << 8), 0x100);
        m.run(kHoldEntry, kPage);
        EXPECT_EQ(m.bytes(uint16_t(kPage << 8 | 0xC0), 0x40), std::vector<uint8_t>(0x40, 0));
        EXPECT_EQ(m.bytes(kHeld, 0x40), held);
        EXPECT_EQ(m.bytes(uint16_t((kPage + 1) << 8), 0x100), next);
    }
}

// A left ray whose first step back borrows only on the second.
TEST(RayEmitter, LeftSpreadBorrow) {
    Machine m;
    m.make(kPage, 0x0E, 2, 0x48, 0x50, 0x03);
    m.run(kEmitterEntry, kPage);
    EXPECT_EQ(m.get(kPage, kAngle), 0x01);
}

// A short ray in flight reports the character it meets.
TEST(RayEmitter, ShortRayReports) {
    Machine m;
    m.make(kPage, 0x0E, 3, 0x10, 0x10, 0x08);
    m.put(kPage, kState, 1);
    m.put(kPage, kCounter, 4);
    m.write(uint16_t(kPage << 8 | 0xD6), {0x40, kMakerPage});
    m.run(kEmitterEntry, kPage);
    EXPECT_EQ(m.read(uint16_t(kMaker + kLocal3B)), 0xFF);
    EXPECT_EQ(m.get(kPage, kId), 0);
}

// The hold's drawing is set in its first frame only.
TEST(HoldEffect, DrawnOnce) {
    Hold m(5);
    m.run(kHoldEntry, kPage);
    m.put(kPage, kDrawFlags, 0x00);
    m.run(kHoldEntry, kPage);
    EXPECT_EQ(m.get(kPage, kDrawFlags), 0x00);
}

}  // namespace
