// Id 0x16, the thrown object of page DC: a lifted tile or a proxy that
// carries another record; the launch, the sideways step and its walls, the
// fall, the breaks and the bounces.
#include "side_objects.h"

#include <algorithm>

namespace {

using namespace so;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xDC;
constexpr uint8_t kSubId = 0x02, kParam = 0x03, kSubState = 0x05, kAngle = 0x09, kSpeed = 0x10,
                  kSpeedZ = 0x14, kRelated2 = 0x18, kDrawFlags = 0x1A, kLocal37 = 0x37, kLocal38 = 0x38,
                  kLocal39 = 0x39, kLocal3B = 0x3B;
constexpr uint16_t kRoomType = 0xCC4F, kRoomTiles = 0xCF00, kRoomCells = 0xCE00, kRoomBounds = 0xCCA0,
                   kRoomProperties = 0xCC50, kItem = 0xC6C5;

// The record at (0x50, 0x60), z 0, in an open room; the character faces
// right.
void place(Machine& m, uint8_t sub_id, uint8_t state, uint8_t sub_state = 0) {
    m.animations();
    m.field(kPage, 0x00, Bytes(0x40, 0x00));
    m.record(kPage, 0x16, state, 3);
    m.field(kPage, kSubId, {sub_id, 0x1F});
    m.field(kPage, kSubState, {sub_state});
    m.field(kPage, kY, {0x50, 0x00, 0x60});
    m.field(kPage, kCollisionFlags, {0x14});
    m.field(0xD0, kDirection, {0x01});
    m.put_wram(0, kRoomType, {0});
    m.put_wram(0, kRoomTiles, Bytes(0x100, 0x00));
    m.put_wram(0, kRoomCells, Bytes(0x100, 0x00));
    m.put_wram(0, kRoomBounds, {0xA0, 0xF8});
    m.put_wram(0, kRoomProperties, {0x00});
    m.put_wram(0, kItem, {0xFF});
    m.write(0xFFAC, {0x00, kPage});
    m.write(0xFFB3, {0xA0});
    m.watch("func_0c74");
    m.watch("func_06_47bb");
}

bool run(Machine& m, const char* entry, uint8_t b = 0, uint8_t c = 0) {
    m.regs(0, b, c, kPage, 0x01, 0, 0);
    return m.run(entry);
}

// A frame of the update pass, the way the game runs the handler: an end
// that drops the handler's own return must land back in the pass, which
// goes on to the record of page DD (id 0x01, deleted when it runs).
bool frame(Machine& m) {
    m.record(0xDD, 0x01, 1);
    m.regs(0, 0, 0, 0, 0, 0, 0);
    if (!m.run("func_07_485a")) return false;
    EXPECT_EQ(m.field(0xDD, kEnabled), 0) << "the pass went on after the record";
    return true;
}

Bytes bytes(const Machine& m, uint8_t offset, uint16_t n) {
    return m.wram(1, uint16_t(kPage << 8 | offset), n);
}

// Thrown (or let go) a tile takes its box and launches, and flies its
// first step in the same frame. (Its set-up, which dresses it as its room
// tile, is tested with the tile look.)
TEST(ThrownFlight, TileLaunch) {
    struct Case {
        const char* what;
        uint8_t angle, kind, item;
        uint8_t speed, gravity;
        Bytes x, z;  // x fraction and x; z fraction and z after the first step
    } cases[] = {
        {"thrown right, kind 0", 0x08, 0x00, 0xFF, 0x3C, 0x1C, {0x80, 0x62}, {0x10, 0xEF}},
        {"item 0x12 throws faster", 0x08, 0x00, 0x12, 0x64, 0x1C, {0x80, 0x63}, {0x10, 0xEF}},
        {"item 0x52 does not count", 0x08, 0x00, 0x52, 0x3C, 0x1C, {0x80, 0x62}, {0x10, 0xEF}},
        {"kind 4", 0x08, 0x40, 0xFF, 0x32, 0x20, {0x40, 0x62}, {0xE0, 0xEF}},
        {"let go: it only falls", 0xFF, 0x00, 0xFF, 0x00, 0x1C, {0x00, 0x61}, {0x00, 0xF0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x30, 2, 2);
        m.field(kPage, kEnabled, {0x03});
        m.field(kPage, kZ, {0xF0});
        m.field(kPage, kAngle, {c.angle});
        m.field(kPage, kLocal38, {c.kind});
        m.field(kPage, kSpeed, {0x77});  // the carry's leftover, replaced
        m.field(kPage, kSpeedZ, {0x23, 0x01});
        m.field(kPage, kRelated2, {0x40, 0xD2});  // a tile drags nothing along
        m.put_wram(0, kItem, {c.item});
        ASSERT_TRUE(run(m, "func_07_6048", 0x12, 0x34));  // BC holds nothing the launch may keep
        EXPECT_EQ(m.wram(1, 0xD24B, 5), Bytes(5, 0x00));
        EXPECT_EQ(m.field(kPage, kState), 3);
        EXPECT_EQ(m.field(kPage, kSubState), 0);
        EXPECT_EQ(m.field(kPage, kEnabled), 1) << "out of the hand";
        EXPECT_EQ(bytes(m, kRadiusY, 2), (Bytes{6, 6}));
        EXPECT_EQ(m.field(kPage, kCollisionFlags), 0x94);
        EXPECT_EQ(m.field(kPage, kLocal37), 0x01);
        EXPECT_EQ(m.field(kPage, kLocal39), c.gravity);
        EXPECT_EQ(m.field(kPage, kLocal3C), 0xFF);
        EXPECT_EQ(m.field(kPage, kSpeed), c.speed);
        EXPECT_EQ(m.field(kPage, kY), 0x50);
        EXPECT_EQ(bytes(m, kXFraction, 2), c.x) << "a pixel off the hand, then the first step";
        EXPECT_EQ(bytes(m, kZFraction, 2), c.z);
        const uint16_t speed_z = uint16_t((c.angle == 0xFF ? 0 : (c.kind == 0x40 ? 0xFFE0 : 0xFF10)) + c.gravity);
        EXPECT_EQ(bytes(m, kSpeedZ, 2), (Bytes{uint8_t(speed_z), uint8_t(speed_z >> 8)})) << "its gravity";
    }
    // Thrown out of the room: gone before its first step.
    {
        Machine m;
        place(m, 0x30, 2, 2);
        m.field(kPage, kEnabled, {0x03});
        m.field(kPage, kY, {0xA0});
        m.field(kPage, kAngle, {0x08});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(bytes(m, 0, 0x40), Bytes(0x40, 0x00));
        EXPECT_TRUE(m.calls_of("func_0c74").empty()) << "the handler ends there: no bounce's sound";
    }
    // Still held, in state 1 or 2: nothing at all.
    for (uint8_t state : {1, 2}) {
        SCOPED_TRACE(int(state));
        Machine m;
        place(m, 0x30, state, 0);
        m.field(kPage, kAngle, {0x08});
        const Bytes before = bytes(m, 0, 0x40);
        ASSERT_TRUE(run(m, "func_07_6048"));
        EXPECT_EQ(bytes(m, 0, 0x40), before);
    }
}

// The launch by kind: gravity, rising speed, speed (with item 0x12), and
// the pixel off the hand by the character's direction; the kind is the
// high nibble of local_38.
TEST(ThrownFlight, LaunchTable) {
    struct Case {
        uint8_t kind, direction, item;
        uint8_t gravity, speed_z_low, speed, y, x;
    } cases[] = {
        {0x00, 0, 0xFF, 0x1C, 0x10, 0x3C, 0x4F, 0x60}, {0x00, 3, 0x12, 0x1C, 0x10, 0x64, 0x50, 0x5F},
        {0x15, 2, 0xFF, 0x20, 0x00, 0x14, 0x51, 0x60}, {0x1F, 1, 0x12, 0x20, 0x00, 0x28, 0x50, 0x61},
        {0x2A, 1, 0xFF, 0x20, 0x00, 0x28, 0x50, 0x61}, {0x20, 1, 0x12, 0x20, 0x00, 0x3C, 0x50, 0x61},
        {0x31, 1, 0xFF, 0x20, 0x00, 0x1E, 0x50, 0x61}, {0x3F, 1, 0x12, 0x20, 0x00, 0x28, 0x50, 0x61},
        {0x4A, 1, 0xFF, 0x20, 0xE0, 0x32, 0x50, 0x61}, {0x40, 1, 0x12, 0x20, 0xE0, 0x3C, 0x50, 0x61},
        {0x5C, 1, 0xFF, 0x20, 0x00, 0x14, 0x50, 0x61}, {0x50, 1, 0x12, 0x20, 0x00, 0x28, 0x50, 0x61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind) * 256 + c.item);
        Machine m;
        place(m, 0x30, 3);
        m.field(kPage, kAngle, {0x08});
        m.field(kPage, kLocal38, {c.kind});
        m.field(0xD0, kDirection, {c.direction});
        m.put_wram(0, kItem, {c.item});
        ASSERT_TRUE(run(m, "func_07_614f"));
        EXPECT_EQ(m.field(kPage, kLocal39), c.gravity);
        EXPECT_EQ(bytes(m, kSpeedZ, 2), (Bytes{c.speed_z_low, 0xFF}));
        EXPECT_EQ(m.field(kPage, kSpeed), c.speed);
        EXPECT_EQ(m.field(kPage, kY), c.y);
        EXPECT_EQ(m.field(kPage, kX), c.x);
    }
    // Only a let go (bit 7 of the angle) drops; an odd angle is thrown.
    Machine m;
    place(m, 0x30, 3);
    m.field(kPage, kAngle, {0x07});
    ASSERT_TRUE(run(m, "func_07_614f"));
    EXPECT_EQ(bytes(m, kSpeedZ, 2), (Bytes{0x10, 0xFF}));
    EXPECT_EQ(m.field(kPage, kSpeed), 0x3C);
}

// A proxy takes the box of what it carries when the collision pass tests
// that record, and launches at once; one no longer carried ends it.
TEST(ThrownFlight, ProxySetUp) {
    struct Case {
        const char* what;
        uint16_t carried;
        uint8_t enabled, state, sub_state;
        bool kept;
        uint8_t flags, radius;
    } cases[] = {
        {"a scripted record", 0xD240, 1, 2, 2, true, 0x94, 5},
        {"the second character", 0xD100, 1, 2, 2, true, 0x94, 5},
        {"a player-side record of D3", 0xD300, 1, 2, 2, true, 0x14, 0},
        {"let go already", 0xD240, 1, 2, 3, false, 0, 0},
        {"not thrown", 0xD240, 1, 1, 2, false, 0, 0},
        {"gone", 0xD240, 2, 2, 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x00, 0);
        m.field(kPage, kEnabled, {0x01});
        m.field(kPage, kAngle, {0x08});
        m.field(kPage, kRelated2, {uint8_t(c.carried), uint8_t(c.carried >> 8)});
        m.put_wram(1, c.carried, {c.enabled});
        m.put_wram(1, uint16_t(c.carried + 4), {c.state, c.sub_state});
        m.put_wram(1, uint16_t(c.carried + 0x26), {5, 7});
        std::vector<uint8_t> rest_of_page(0xC0);
        for (int i = 0; i < 0xC0; i++) rest_of_page[i] = uint8_t(0x40 + i);  // the page's other records
        m.put_wram(1, 0xDC40, rest_of_page);
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.field(kPage, kEnabled) != 0, c.kept);
        if (!c.kept) {
            EXPECT_EQ(bytes(m, 0, 0x40), Bytes(0x40, 0x00)) << "deleted, and nothing after";
            EXPECT_TRUE(m.calls_of("func_0c74").empty()) << "the handler ends there: no bounce's sound";
            EXPECT_EQ(m.wram(1, 0xDC40, 0xC0), rest_of_page) << "nor anything else on its page";
            continue;
        }
        EXPECT_EQ(m.field(kPage, kRadiusX), c.radius ? 7 : 0);
        EXPECT_EQ(m.field(kPage, kState), 3);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), c.flags);
        EXPECT_EQ(m.field(kPage, kRadiusY), c.radius);
        EXPECT_EQ(m.field(kPage, kDrawFlags), 0x00) << "never drawn";
        EXPECT_EQ(m.read(uint16_t(c.carried + 9)), c.radius ? 0x08 : 0x00) << "the carried record's angle";
        EXPECT_EQ(m.wram(1, uint16_t(c.carried + 0x0B), 5), (Bytes{0x50, 0x00, 0x62, 0x00, 0xFF}))
            << "dragged along: y, x and z, not the fractions";
    }
}

// The thrown record can end while its proxy flies (deleted in its thrown
// state, blown up, wiped) and another be made in its block, in its own
// state 2: a proxy writes through its link only while the block is enabled
// with the id the throw kept in the proxy's local_30. Otherwise nothing is
// written there and the proxy ends as for a record gone, at its set-up, in
// flight and at the bounce's end.
TEST(ThrownFlight, ProxyRecordMadeAnew) {
    enum Step { kSetUp, kFlight, kBounceOver };
    struct Case {
        const char* what;
        Step step;
        uint8_t id, sub_state;
        bool kept;
    } cases[] = {
        {"set-up, the record thrown", kSetUp, 0x33, 2, true},
        {"set-up, another record there, sub_state 0", kSetUp, 0x12, 0, false},
        {"set-up, another record there, sub_state 1", kSetUp, 0x12, 1, false},
        {"set-up, another record there, sub_state 2", kSetUp, 0x12, 2, false},
        {"flight, the record thrown", kFlight, 0x33, 2, true},
        {"flight, another record there, sub_state 0", kFlight, 0x12, 0, false},
        {"flight, another record there, sub_state 1", kFlight, 0x12, 1, false},
        {"flight, another record there, sub_state 2", kFlight, 0x32, 2, false},
        {"bounce over, the record thrown", kBounceOver, 0x33, 2, true},
        {"bounce over, another record there, sub_state 0", kBounceOver, 0x12, 0, false},
        {"bounce over, another record there, sub_state 1", kBounceOver, 0x12, 1, false},
        {"bounce over, another record there, sub_state 2", kBounceOver, 0x34, 2, false},
    };
    constexpr uint16_t kCarried = 0xD240;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x00, c.step == kSetUp ? 0 : 3);
        m.field(kPage, kEnabled, {0x01});
        m.field(kPage, kAngle, {0x08});
        m.field(kPage, kRelated2, {uint8_t(kCarried), uint8_t(kCarried >> 8)});
        m.field(kPage, kLocal30, {0x33});
        if (c.step == kFlight) {
            m.field(kPage, kZ, {0xF0});
            m.field(kPage, kSpeed, {0x28});
            m.field(kPage, kSpeedZ, {0x00, 0xFF});
        } else if (c.step == kBounceOver) {
            m.field(kPage, kAngle, {0xFF});
            m.field(kPage, kSpeedZ, {0xFE, 0x00});
        }
        Bytes block(0x40);
        for (int i = 0; i < 0x40; i++) block[i] = uint8_t(0x40 + i);
        block[0] = 0x01;
        block[1] = c.id;
        block[4] = 0x02;
        block[5] = c.sub_state;
        m.put_wram(1, kCarried, block);
        ASSERT_TRUE(frame(m));
        const Bytes after = m.wram(1, kCarried, 0x40);
        if (!c.kept) {
            EXPECT_EQ(after, block) << "nothing written into the record made there";
            EXPECT_EQ(bytes(m, 0, 0x40), Bytes(0x40, 0x00)) << "the proxy deleted";
            EXPECT_TRUE(m.calls_of("func_0c74").empty()) << "the handler ends there: no bounce's sound";
            continue;
        }
        switch (c.step) {
        case kSetUp:
            EXPECT_EQ(after[kAngle], 0x08) << "its angle handed on";
            EXPECT_EQ(m.field(kPage, kState), 3);
            EXPECT_EQ((Bytes{after[kY], after[kX], after[kZ]}),
                      (Bytes{m.field(kPage, kY), m.field(kPage, kX), m.field(kPage, kZ)}))
                << "launched, its first step drags the record along";
            break;
        case kFlight:
            EXPECT_EQ(m.field(kPage, kEnabled), 0x01);
            EXPECT_EQ(Bytes(after.begin() + kY, after.begin() + kY + 5), (Bytes{0x50, 0x4C, 0x61, 0x4E, 0xEF}))
                << "dragged along: y, x and z, not the fractions";
            break;
        case kBounceOver:
            EXPECT_EQ(after[kSubState], 0x03) << "handed back";
            EXPECT_EQ(bytes(m, 0, 0x40), Bytes(0x40, 0x00));
            break;
        }
    }
}

// Tile 0xD7 sets up as any lifted tile: held, dressed as its room tile
// (metatile 0xD7 of WRAM bank 3), drawn, and carried until thrown; nothing
// is launched and nothing on its page is touched.
TEST(ThrownFlight, TileD7SetUp) {
    Machine m;
    place(m, 0xD7, 0);
    m.field(kPage, kEnabled, {0x01});
    m.field(kPage, kAngle, {0x08});
    m.field(kPage, 0x80, {0x01, 0x16, 0x00, 0x00, 0x02});
    m.field(kPage, 0xA6, {0x04, 0x05});
    m.put_wram(3, 0xD000 + 8 * 0xD7, {0x44, 0x44, 0x46, 0x47, 0x0B, 0x02, 0x03, 0x04});
    ASSERT_TRUE(run(m, "func_07_6048"));
    EXPECT_EQ(m.field(kPage, kState), 2) << "carried";
    EXPECT_EQ(m.field(kPage, kEnabled), 0x03) << "held";
    EXPECT_EQ(m.field(kPage, kDrawFlags), 0xC0);
    EXPECT_EQ(m.field(kPage, kTileBase), 0x44) << "the look of its tile";
    EXPECT_EQ(m.field(kPage, kAttributes), 0x0F);
    EXPECT_EQ(m.field(kPage, kCollisionFlags), 0x14) << "out of the collision pass while held";
    EXPECT_EQ(bytes(m, kRadiusY, 2), (Bytes{0x00, 0x00}));
    EXPECT_EQ(bytes(m, kY, 3), (Bytes{0x50, 0x00, 0x60})) << "not launched";
    EXPECT_EQ(m.field(kPage, kLocal37), 0x00);
    EXPECT_EQ(m.wram(1, 0xDC80, 5), (Bytes{0x01, 0x16, 0x00, 0x00, 0x02}));
    EXPECT_EQ(m.field(kPage, 0x89), 0x00) << "no angle handed on";
}

// The sideways step alone: walls ahead by one probe or four, the tiles that
// break, low cells never tested, no straight vertical move where height
// lies in y.
TEST(ThrownFlight, SidewaysStep) {
    struct Case {
        const char* what;
        uint8_t sub_id, kind, angle, y, x, room_properties;
        uint16_t solid;  // a solid cell, 0 = none
        bool z_flag;
        uint8_t angle_after, y_after, x_after;
        uint8_t cell = 0x0F;  // the solid cell's quadrants
        uint8_t tile = 0xFD;  // the tile of a solid cell it may pass
    } cases[] = {
        {"free", 0x30, 0x00, 0x08, 0x50, 0x5E, 0x00, 0, false, 0x08, 0x50, 0x5F},
        {"free, up", 0x30, 0x00, 0x00, 0x50, 0x5E, 0x00, 0, false, 0x00, 0x4F, 0x5E},
        {"a wall ahead breaks a tile", 0x30, 0x00, 0x08, 0x50, 0x5E, 0x00, 0xCE56, true, 0x08, 0x50, 0x5E},
        {"a solid cell it may pass", 0x30, 0x00, 0x08, 0x50, 0x5E, 0x00, 0xCF56, false, 0x08, 0x50, 0x5F},
        {"a solid cell it may step up into", 0x30, 0x00, 0x08, 0x50, 0x5E, 0x00, 0xCF56, false, 0x08, 0x50, 0x5F,
         0x0F, 0x27},
        {"a proxy stops going sideways", 0x00, 0x00, 0x08, 0x50, 0x5E, 0x00, 0xCE56, false, 0xFF, 0x50, 0x5E},
        {"tile 0xD7 too", 0xD7, 0x00, 0x08, 0x50, 0x5E, 0x00, 0xCE56, false, 0xFF, 0x50, 0x5E},
        {"one probe misses its own cell", 0x30, 0x00, 0x08, 0x50, 0x5E, 0x00, 0xCE55, false, 0x08, 0x50, 0x5F},
        {"kind 0x1F: one probe", 0x30, 0x1F, 0x08, 0x50, 0x5E, 0x00, 0xCE55, false, 0x08, 0x50, 0x5F},
        {"kind 0x20: four probes see it", 0x30, 0x20, 0x08, 0x50, 0x5E, 0x00, 0xCE55, true, 0x08, 0x50, 0x5E},
        {"kind 0x3F: four probes", 0x30, 0x3F, 0x08, 0x50, 0x5E, 0x00, 0xCE55, true, 0x08, 0x50, 0x5E},
        {"kind 0x40: one probe", 0x30, 0x40, 0x08, 0x50, 0x5E, 0x00, 0xCE55, false, 0x08, 0x50, 0x5F},
        {"four probes, right", 0x30, 0x20, 0x08, 0x50, 0x5C, 0x00, 0xCE56, true, 0x08, 0x50, 0x5C},
        {"four probes stop a proxy", 0x00, 0x20, 0x08, 0x50, 0x5E, 0x00, 0xCE55, false, 0xFF, 0x50, 0x5E},
        {"four probes, right, stop a proxy", 0x00, 0x20, 0x08, 0x50, 0x5C, 0x00, 0xCE56, false, 0xFF, 0x50, 0x5C},
        {"four probes, the last only, stop a proxy", 0x00, 0x20, 0x08, 0x5B, 0x5C, 0x00, 0xCE66, false, 0xFF, 0x5B, 0x5C},
        {"four probes, right, the last only", 0x30, 0x20, 0x08, 0x5B, 0x5C, 0x00, 0xCE66, true, 0x08, 0x5B, 0x5C},
        {"four probes, right, the second only", 0x30, 0x20, 0x08, 0x54, 0x5C, 0x00, 0xCE46, true, 0x08, 0x54, 0x5C},
        {"four probes, right, the second only, stop a proxy", 0x00, 0x20, 0x08, 0x54, 0x5C, 0x00, 0xCE46, false, 0xFF, 0x54, 0x5C},
        {"four probes, right, the third only", 0x30, 0x20, 0x08, 0x5B, 0x5C, 0x00, 0xCE56, true, 0x08, 0x5B, 0x5C, 0x02},
        {"four probes, down, miss what one probe sees", 0x30, 0x20, 0x10, 0x59, 0x60, 0x00, 0xCE66, false, 0x10, 0x5A, 0x60},
        {"four probes, up", 0x30, 0x20, 0x00, 0x52, 0x60, 0x00, 0xCE46, true, 0x00, 0x52, 0x60},
        {"four probes, down", 0x30, 0x20, 0x10, 0x5C, 0x60, 0x00, 0xCE66, true, 0x10, 0x5C, 0x60},
        {"four probes, left", 0x30, 0x20, 0x18, 0x50, 0x64, 0x00, 0xCE55, true, 0x18, 0x50, 0x64},
        {"four probes, let go reads as left", 0x30, 0x20, 0xFF, 0x50, 0x64, 0x00, 0xCE55, true, 0xFF, 0x50, 0x64},
        {"four probes, free", 0x30, 0x20, 0x10, 0x50, 0x60, 0x20, 0, false, 0x10, 0x50, 0x60},
        {"low in the room: no test", 0x30, 0x00, 0x10, 0xAA, 0x50, 0x00, 0xCEB5, false, 0x10, 0xAB, 0x50},
        {"ahead at 0xB0: no test", 0x30, 0x00, 0x10, 0xA9, 0x50, 0x00, 0xCEB5, false, 0x10, 0xAA, 0x50},
        {"angle 7 probes up", 0x30, 0x00, 0x07, 0x52, 0x60, 0x00, 0xCE46, true, 0x07, 0x52, 0x60},
        {"7 below is tested", 0x30, 0x00, 0x10, 0x9A, 0x50, 0x00, 0xCEA5, true, 0x10, 0x9A, 0x50},
        {"7 below at 0xAF is tested", 0x30, 0x00, 0x10, 0xA8, 0x50, 0x00, 0xCEA5, true, 0x10, 0xA8, 0x50},
        {"let go: nothing", 0x30, 0x00, 0xFF, 0x50, 0x5E, 0x00, 0xCE56, false, 0xFF, 0x50, 0x5E},
        {"let go: no probe to the left either", 0x30, 0x00, 0xFF, 0x50, 0x5E, 0x00, 0xCE55, false, 0xFF, 0x50, 0x5E},
        {"a cell it may pass, height in y: not straight down", 0x30, 0x00, 0x10, 0x50, 0x60, 0x20, 0xCF56, false, 0x10, 0x50, 0x60},
        {"height in y: not straight down", 0x30, 0x00, 0x10, 0x50, 0x5E, 0x20, 0, false, 0x10, 0x50, 0x5E},
        {"height in y: not straight up", 0x30, 0x00, 0x00, 0x50, 0x5E, 0x20, 0, false, 0x00, 0x50, 0x5E},
        {"height in y: sideways all the same", 0x30, 0x00, 0x08, 0x50, 0x5E, 0x20, 0, false, 0x08, 0x50, 0x5F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, c.sub_id, 3);
        m.field(kPage, kY, {c.y, 0x00, c.x});
        m.field(kPage, kAngle, {c.angle});
        m.field(kPage, kSpeed, {0x28});
        m.field(kPage, kLocal38, {c.kind});
        m.field(kPage, kLocal3C, {0xFF});
        m.put_wram(0, kRoomProperties, {c.room_properties});
        if (c.solid >= 0xCF00) {
            // The cell solid, its tile one that lets a record through.
            m.put_wram(0, uint16_t(c.solid - 0x100), {0x0F});
            m.put_wram(0, c.solid, {c.tile});
        } else if (c.solid) {
            m.put_wram(0, c.solid, {c.cell});
        }
        const Bytes page = bytes(m, 0, 0x100);
        ASSERT_TRUE(run(m, "func_07_61a5"));
        const Bytes after = bytes(m, 0, 0x100);
        for (int i = 0; i < 0x100; i++)
            if (i != kAngle && (i < kYFraction || i > kX) && (i < kLocal3C || i > kLocal3C + 2)) {
                EXPECT_EQ(after[i], page[i]) << "byte " << i << " of the page";
            }
        EXPECT_EQ(bool(m.cpu().f_z), c.z_flag);
        if (c.z_flag) { EXPECT_EQ(m.cpu().a, 0x00); }
        EXPECT_EQ(m.field(kPage, kAngle), c.angle_after);
        EXPECT_EQ(m.field(kPage, kY), c.y_after);
        EXPECT_EQ(m.field(kPage, kX), c.x_after);
    }
}

// The four probes by angle, all tried in an open room: each (y, x) as the
// cell test is handed it, in flight (the in-play test before leaves carry
// set). Let go reads as left.
TEST(ThrownFlight, FourProbes) {
    struct Case {
        uint8_t angle;
        Bytes points;  // y, x of each probe
    } cases[] = {
        {0x00, {0x50, 0x60, 0x4A, 0x5A, 0x4A, 0x60, 0x4A, 0x65}},
        {0x07, {0x50, 0x60, 0x4A, 0x5A, 0x4A, 0x60, 0x4A, 0x65}},
        {0x08, {0x50, 0x60, 0x4A, 0x65, 0x50, 0x65, 0x55, 0x65}},
        {0x10, {0x50, 0x60, 0x55, 0x5B, 0x55, 0x60, 0x55, 0x65}},
        {0x18, {0x50, 0x60, 0x4A, 0x5A, 0x50, 0x5A, 0x56, 0x5A}},
        {0xFF, {0x50, 0x60, 0x4A, 0x5A, 0x50, 0x5A, 0x56, 0x5A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.angle));
        Machine m;
        place(m, 0x30, 3);
        m.field(kPage, kY, {0x50, 0x00, 0x60});
        m.field(kPage, kAngle, {c.angle});
        m.field(kPage, kSpeed, {0x00});
        m.field(kPage, kLocal38, {0x20});
        m.field(kPage, kZ, {0xF0});
        m.watch("func_14bf");
        ASSERT_TRUE(run(m, "func_07_60ae"));
        Bytes points;
        for (const auto& call : m.calls_of("func_14bf")) {
            points.push_back(call.b);
            points.push_back(call.c);
        }
        points.resize(std::min(points.size(), c.points.size()));
        EXPECT_EQ(points, c.points);
    }
}

// Where height lies in y, any angle off the straight ones still moves.
TEST(ThrownFlight, HeightInYSlantMoves) {
    for (uint8_t angle : {0x00, 0x01, 0x10, 0x11}) {
        SCOPED_TRACE(int(angle));
        Machine m;
        place(m, 0x30, 3);
        m.field(kPage, kAngle, {angle});
        m.field(kPage, kSpeed, {0x28});
        m.put_wram(0, kRoomProperties, {0x20});
        ASSERT_TRUE(run(m, "func_07_61a5"));
        const bool moved = bytes(m, kYFraction, 4) != (Bytes{0x00, 0x50, 0x00, 0x60});
        EXPECT_EQ(moved, (angle & 0x0F) != 0);
    }
}

// The bounce: half the speed up, until that is slower than half a pixel;
// the sideways speed one step down the list each time.
TEST(ThrownFlight, Bounce) {
    struct Case {
        uint16_t speed_z;
        uint8_t speed;
        bool over;
        uint16_t speed_z_after;
        uint8_t speed_after;
    } cases[] = {
        {0x0200, 0x3C, false, 0xFF00, 0x1E}, {0x0100, 0x1E, false, 0xFF80, 0x0F},
        {0x0100, 0x0F, false, 0xFF80, 0x05}, {0x0100, 0x05, false, 0xFF80, 0x00},
        {0x0100, 0x00, false, 0xFF80, 0x00}, {0x0100, 0x07, false, 0xFF80, 0x00},
        {0x00FE, 0x3C, true, 0x00FE, 0x3C},
        {0x2000, 0x0F, false, 0xF000, 0x05}, {0x0100, 0x28, false, 0xFF80, 0x14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed_z * 256 + c.speed);
        Machine m;
        place(m, 0xD7, 3);
        m.field(kPage, kSpeed, {c.speed});
        m.field(kPage, kSpeedZ, {uint8_t(c.speed_z), uint8_t(c.speed_z >> 8)});
        ASSERT_TRUE(run(m, "func_07_6220"));
        EXPECT_EQ(bool(m.cpu().f_c), c.over);
        if (!c.over) { EXPECT_EQ(bool(m.cpu().f_z), c.speed_after == 0); }
        EXPECT_EQ(bytes(m, kSpeedZ, 2), (Bytes{uint8_t(c.speed_z_after), uint8_t(c.speed_z_after >> 8)}));
        EXPECT_EQ(m.field(kPage, kSpeed), c.speed_after);
        ASSERT_EQ(m.calls_of("func_0c74").size(), 1u);
        EXPECT_EQ(m.calls_of("func_0c74")[0].a, 0x52);
    }
}

// The whole bounce list: speed 5k goes to 5 x (k / 2).
TEST(ThrownFlight, BounceList) {
    for (int k = 1; k <= 24; k++) {
        SCOPED_TRACE(k);
        Machine m;
        place(m, 0xD7, 3);
        m.field(kPage, kSpeed, {uint8_t(5 * k)});
        m.field(kPage, kSpeedZ, {0x00, 0x02});
        ASSERT_TRUE(run(m, "func_07_6220"));
        EXPECT_EQ(m.field(kPage, kSpeed), 5 * (k / 2));
    }
}

// Landing, and the end of a flight by kind: a tile breaks into its param's
// object (through bank 0x06), tile 0xD7 bounces and at the end leaves
// effect 5, a proxy hands its record back; leaving the room ends a tile
// without a trace.
TEST(ThrownFlight, Endings) {
    struct Case {
        const char* what;
        uint8_t sub_id, z;
        uint16_t speed_z;
        uint8_t y;
        uint8_t enabled;
        bool param_object;
        uint8_t effect, carried_sub_state;
    } cases[] = {
        {"a tile lands and breaks", 0x30, 0xFF, 0x0200, 0x50, 0, true, 0x00, 2},
        {"tile 0xD7 bounces", 0xD7, 0xFF, 0x0200, 0x50, 1, false, 0x00, 2},
        {"tile 0xD7's bounce is over", 0xD7, 0x00, 0x00FE, 0x50, 0, false, 0x05, 2},
        {"a proxy's bounce is over", 0x00, 0x00, 0x00FE, 0x50, 0, false, 0x00, 3},
        {"a tile out of the room", 0x30, 0xFF, 0x0200, 0xA0, 0, false, 0x00, 2},
        {"tile 0xD7 lands on a hazard", 0xD7, 0xFF, 0x0200, 0x50, 0, false, 0x03, 2},
        {"a proxy bounces on a hazard all the same", 0x00, 0xFF, 0x0200, 0x50, 1, false, 0x00, 2},
        {"a tile breaks on a hazard into its effect", 0x30, 0xFF, 0x0200, 0x50, 0, false, 0x03, 2},
        {"a tile breaks at a wall in the air", 0x30, 0xF0, 0x0000, 0x50, 0, true, 0x00, 2},
        {"a tile breaks at a wall over a hazard into its effect", 0x30, 0x00, 0x0000, 0x50, 0, false, 0x03, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, c.sub_id, 3);
        m.field(kPage, kEnabled, {0x01});
        m.field(kPage, kY, {c.y});
        m.field(kPage, kZ, {c.z});
        m.field(kPage, kAngle, {0xFF});
        m.field(kPage, kSpeedZ, {uint8_t(c.speed_z), uint8_t(c.speed_z >> 8)});
        m.field(kPage, kLocal39, {0x00});
        m.field(kPage, kRelated2, {0x40, 0xD2});
        m.put_wram(1, 0xD240, {0x01});
        m.put_wram(1, 0xD244, {0x02, 0x02});
        const bool over_hazard = std::string(c.what).find("over a hazard") != std::string::npos;
        if (over_hazard) {
            // Its own cell the hazard, the wall one cell ahead.
            m.field(kPage, kX, {0x5E});
            m.put_wram(0, kRoomTiles + 0x55, {0xFD});
        } else if (std::string(c.what).find("hazard") != std::string::npos) {
            m.put_wram(0, kRoomTiles + 0x56, {0xFD});
        }
        if (std::string(c.what).find("wall") != std::string::npos) {
            m.field(kPage, kAngle, {0x08});
            m.put_wram(0, kRoomCells + 0x56, {0x0F});  // (0x50, 0x63) ahead
        }
        ASSERT_TRUE(run(m, "func_07_6048"));
        EXPECT_EQ(m.field(kPage, kEnabled), c.enabled);
        if (!c.enabled) { EXPECT_EQ(bytes(m, 0, 0x40), Bytes(0x40, 0x00)) << "nothing after the deletion"; }
        const auto far = m.calls_of("func_06_47bb");
        EXPECT_EQ(far.size(), c.param_object ? 1u : 0u);
        if (!far.empty()) { EXPECT_EQ(far[0].rom_bank, 6); }
        EXPECT_EQ(m.field(0xD3, 0x41), c.effect) << "a scripted record after the carried one";
        EXPECT_EQ(m.read(0xD245), c.carried_sub_state);
        if (!c.enabled && c.effect == 0x03) { EXPECT_TRUE(m.calls_of("func_0c74").empty()) << "no bounce"; }
        if (c.enabled) {
            ASSERT_EQ(m.calls_of("func_0c74").size(), 1u);
            EXPECT_EQ(m.calls_of("func_0c74")[0].a, 0x52);
        }
    }
}

// Id 3's flight step: sticky ground holds it; the launch is made once.
TEST(ThrownFlight, FlightStepOfId3) {
    for (uint8_t launched : {0, 1}) {
        for (uint8_t sticky : {0, 1}) {
            SCOPED_TRACE(int(launched) * 2 + sticky);
            Machine m;
            place(m, 0x00, 1);
            m.field(kPage, kId, {0x03});
            m.field(kPage, kAngle, {0x08});
            m.field(kPage, kSpeed, {0x28});
            m.field(kPage, kLocal37, {launched});
            m.field(kPage, kLocal3B, {uint8_t(0x10 | sticky)});
            ASSERT_TRUE(run(m, "func_07_613a"));
            EXPECT_EQ(m.field(kPage, kLocal3B), 0x10 | sticky) << "the ground bit kept";
            EXPECT_EQ(m.field(kPage, kLocal37), 1);
            EXPECT_EQ(m.field(kPage, kLocal39), launched ? 0x00 : 0x1C);
            const uint8_t speed = sticky && launched ? 0x00 : launched ? 0x28 : 0x3C;
            EXPECT_EQ(m.field(kPage, kSpeed), speed);
            const uint8_t x = launched ? (sticky ? 0x60 : 0x61) : 0x62;  // the launch's pixel, then the step
            EXPECT_EQ(m.field(kPage, kX), x);
            EXPECT_FALSE(m.cpu().f_z);
        }
    }
}

}  // namespace
