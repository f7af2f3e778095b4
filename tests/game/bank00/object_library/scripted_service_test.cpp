// The per-frame service of the scripted records: solid contact with both
// characters, turning toward the character, the guards that end their
// caller, directions from angles, the pushing test and the neighbouring
// cell's collision byte.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

constexpr uint8_t kPage = 0xD4;
constexpr uint16_t kRecord = 0xD440; // the scripted record of kPage

uint16_t field(uint8_t offset) { return uint16_t(kRecord + offset); }

// The scripted record at (0x50, 0x50) with radii 4, current.
void place_record(Machine& m) {
    m.write(0xFFAC, {0x40});
    m.ram(field(0x0B), {0x50, 0, 0x50});
    m.ram(field(0x26), {4, 4});
}

TEST(ScriptedService, SolidContactWithBothCharacters) {
    struct Case {
        const char* what;
        uint8_t disabled;
        bool first_touches, second_touches;
        uint8_t second_id, second_state;
        bool pushed_first, pushed_second, blocked;
    } cases[] = {
        {"the character touches", 0, true, false, 0x0C, 2, true, false, false},
        {"only the second character touches", 0, false, true, 0x0C, 2, false, true, true},
        {"both", 0, true, true, 0x0C, 2, true, true, true},
        {"another id is not pushed", 0, false, true, 0x0B, 2, false, false, false},
        {"another state is not pushed", 0, false, true, 0x0C, 3, false, false, false},
        {"contact off", 1, true, true, 0x0C, 2, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        place_record(m);
        m.ram(0xCCA6, {k.disabled});
        m.ram(0xCC48, {0xD2});
        m.ram(0xD20B, {0x50, 0, uint8_t(k.first_touches ? 0x53 : 0x80)});
        m.ram(0xD226, {4, 4});
        m.ram(0xD101, {k.second_id, 0, 0, k.second_state});
        m.ram(0xD10B, {0x4E, 0, uint8_t(k.second_touches ? 0x50 : 0x90)});
        m.ram(0xD126, {4, 4});
        m.regs(0x77, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x261D));
        EXPECT_EQ(m.bytes(0xD20B, 3) != (Bytes{0x50, 0, uint8_t(k.first_touches ? 0x53 : 0x80)}), k.pushed_first);
        EXPECT_EQ(m.bytes(0xD10B, 3) != (Bytes{0x4E, 0, uint8_t(k.second_touches ? 0x50 : 0x90)}), k.pushed_second);
        EXPECT_EQ(m.byte(0xCC37), k.blocked ? 1 : 0) << "second_character_blocked";
        EXPECT_EQ(m.cf(), k.pushed_first) << "the controlled character's contact";
        EXPECT_EQ(m.cpu().d, kPage);
    }
}

// Once per call: the near flag, the turn delay, the side of the record
// 0xD000 within 40 pixels (else down), a new angle starting the facing's
// animation (ids 0x24-0x47 add local_37) and a delay of 0x1D; then the end
// of the frame with the animation tick and the draw priority.
TEST(ScriptedService, TurningTowardTheCharacter) {
    struct Case {
        const char* what;
        uint8_t id, local_37, delay, angle, y, x;
        uint8_t angle_after, near, delay_after;
        int animation; // -1: none started
    } cases[] = {
        {"20 above and 20 left is not near: down", 0x10, 0, 0, 0, 0x3C, 0x3C, 16, 0, 0x1D, 2},
        {"19 and 19 is near, the tie horizontal", 0x10, 0, 0, 0, 0x3D, 0x3D, 24, 1, 0x1D, 3},
        {"id 0x30 adds local_37", 0x30, 0x08, 0, 0, 0x50, 0x60, 8, 1, 0x1D, 9},
        {"id 0x48 does not", 0x48, 0x08, 0, 0, 0x50, 0x60, 8, 1, 0x1D, 1},
        {"id 0x24 adds", 0x24, 0x10, 0, 16, 0x40, 0x50, 0, 1, 0x1D, 0x10},
        {"facing already", 0x24, 0x10, 0, 0, 0x40, 0x50, 0, 1, 0, -1},
        {"the delay only counts", 0x10, 0, 5, 0, 0x50, 0x60, 0, 1, 4, -1},
        {"far while counting still reads near", 0x10, 0, 1, 0, 0x00, 0x00, 0, 1, 0, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_25cb");
        m.watch("func_25b8");
        m.watch("func_229b");
        place_record(m);
        m.ram(0xCCA6, {1}); // no solid contact here
        m.ram(field(0x01), {k.id});
        m.ram(field(0x09), {k.angle});
        m.ram(field(0x20), {5});
        m.ram(field(0x2B), {k.delay, 0x99});
        m.ram(field(0x37), {k.local_37});
        m.ram(0xD00B, {k.y, 0, k.x});
        m.regs(0x77, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x2646));
        EXPECT_EQ(m.byte(field(0x09)), k.angle_after) << "angle";
        EXPECT_EQ(m.byte(field(0x2C)), k.near) << "near flag";
        EXPECT_EQ(m.byte(field(0x2B)), k.delay_after) << "turn delay";
        std::vector<std::string> want;
        if (k.animation >= 0) want.push_back("func_25cb");
        want.insert(want.end(), {"func_25b8", "func_229b"});
        std::vector<std::string> names;
        for (const gbx::Call& c : m.calls())
            if (c.name == "func_25cb" || c.name == "func_25b8" || c.name == "func_229b") names.push_back(c.name);
        EXPECT_EQ(names, want);
        if (k.animation >= 0) {
            EXPECT_EQ(m.calls_of("func_25cb")[0].a, k.animation);
        } else {
            EXPECT_EQ(m.byte(field(0x20)), 4) << "the tick only counted";
        }
        EXPECT_EQ(m.byte(field(0x1A)) & 0xC0, 0xC0) << "draw_flags with ground effects";
        EXPECT_EQ(m.cpu().d, kPage);
    }
    // Animation numbers straight from the facing.
    for (auto [id, b, want] : {std::tuple<uint8_t, uint8_t, uint8_t>{0x23, 2, 2}, {0x24, 2, 0x12}, {0x47, 3, 0x13},
                               {0x48, 3, 3}, {0x00, 1, 1}, {0xFF, 1, 1}}) {
        Machine m;
        m.ram(field(0x01), {id});
        m.ram(field(0x37), {0x10});
        m.regs(0, b, 0x22, kPage, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x2678));
        EXPECT_EQ(m.cpu().b, want) << int(id);
        EXPECT_EQ(m.cpu().c, 0x22);
        EXPECT_EQ(m.cpu().hl, 0x4455);
    }
}

// Only once play in the room has begun does the caller go on; otherwise it
// ends at once, its caller going on with A = 0, Z and HL the address dropped.
TEST(ScriptedService, ScreenTransitionGuard) {
    for (auto [transition, goes_on] : {std::pair<uint8_t, bool>{0x01, true}, {0x03, true}, {0x00, false},
                                       {0x02, false}, {0x04, false}, {0x08, false}}) {
        SCOPED_TRACE(int(transition));
        Machine m;
        m.ram(0xCD00, {transition});
        ASSERT_TRUE(m.run("screen_guard_caller"));
        EXPECT_EQ(m.calls_of("went_on").size(), goes_on ? 1u : 0u);
        const std::vector<gbx::Call> probes = m.calls_of("probe");
        ASSERT_EQ(probes.size(), 1u);
        EXPECT_EQ(probes[0].a, goes_on ? 1 : 0);
        EXPECT_EQ(probes[0].z, !goes_on);
        if (!goes_on) {
            EXPECT_EQ(probes[0].hl(), m.address("screen_guard_caller.caller") + 3) << "the return address dropped";
        }
        EXPECT_EQ(m.cpu().sp, lib::kStack);
    }
}

// A record picked up and let go (enabled bits 1-0 = 2) is deleted and its
// caller ends; otherwise A = those bits, NZ.
TEST(ScriptedService, PickedUpGuard) {
    for (auto [enabled, deleted] : {std::pair<uint8_t, bool>{0x02, true}, {0x82, true}, {0x01, false},
                                    {0x03, false}, {0x00, false}, {0x86, true}}) {
        SCOPED_TRACE(int(enabled));
        Machine m;
        Bytes record(64, 0x5A);
        record[0] = enabled;
        m.ram(kRecord, record);
        m.regs(0x77, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run("pickup_guard_caller"));
        EXPECT_EQ(m.calls_of("went_on").size(), deleted ? 0u : 1u);
        ASSERT_EQ(m.calls_of("probe").size(), 1u);
        EXPECT_EQ(m.bytes(kRecord, 64), deleted ? Bytes(64, 0) : record);
        if (!deleted) {
            const gbx::Call went = m.calls_of("went_on")[0];
            EXPECT_EQ(went.a, enabled & 3);
            EXPECT_FALSE(went.z);
        }
        EXPECT_EQ(m.bytes(0xD400, 0x40), Bytes(0x40, 0)) << "only the scripted record";
        EXPECT_EQ(m.cpu().sp, lib::kStack);
    }
}

TEST(ScriptedService, DirectionNearestToAnAngle) {
    Machine m;
    for (int angle = 0; angle < 256; angle++) {
        m.regs(uint8_t(angle), 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        m.flags(false, true, true, true);
        ASSERT_TRUE(m.run(0x26A4));
        const int a = angle & 0x1F;
        const int want = a < 4 || a >= 28 ? 0 : a < 12 ? 1 : a < 20 ? 2 : 3;
        ASSERT_EQ(m.cpu().a, want) << angle;
        ASSERT_EQ(m.zf(), want == 0) << angle;
        ASSERT_FALSE(m.cf()) << angle;
        ASSERT_EQ(m.cpu().bc, 0x1122);
    }
    m.ram(0xC345, {0x9C});
    m.regs(0x77, 0x11, 0x22, 0xC3, 0x45, 0x44, 0x55);
    ASSERT_TRUE(m.run(0x26A3));
    EXPECT_EQ(m.cpu().a, 0) << "angle 28 with bit 7";
    EXPECT_TRUE(m.zf());
}

TEST(ScriptedService, KeepRunningMark) {
    Machine m;
    m.ram(field(0x00), {0x01});
    m.regs(0x77, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
    m.flags(true, false, true, true);
    ASSERT_TRUE(m.run(0x26AC));
    EXPECT_EQ(m.byte(field(0x00)), 0x81);
    EXPECT_EQ(m.cpu().hl, kRecord);
    EXPECT_TRUE(m.zf() && m.cf() && m.cpu().f_h && !m.cpu().f_n) << "flags kept";
}

TEST(ScriptedService, PushingTest) {
    struct Case {
        const char* what;
        uint8_t id, input_angle, held, y, x;
        bool pushing;
    } cases[] = {
        {"in line by y", 0, 0x08, 0x00, 0x54, 0x70, true},
        {"in line by x", 0, 0x08, 0x00, 0x70, 0x4C, true},
        {"5 pixels off both", 0, 0x08, 0x00, 0x55, 0x4B, false},
        {"no direction", 0, 0xFF, 0x00, 0x50, 0x50, false},
        {"A held", 0, 0x08, 0x01, 0x50, 0x50, false},
        {"B held", 0, 0x08, 0x02, 0x50, 0x50, false},
        {"other buttons do not matter", 0, 0x08, 0xFC, 0x50, 0x50, true},
        {"not the first character", 1, 0x08, 0x00, 0x50, 0x50, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        place_record(m);
        m.ram(0xD001, {k.id});
        m.ram(0xD00B, {k.y, 0, k.x});
        m.ram(0xCC47, {k.input_angle});
        m.ram(0xCC45, {k.held});
        m.regs(0x77, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        m.flags(false, false, false, !k.pushing);
        ASSERT_TRUE(m.run(0x26B2));
        EXPECT_EQ(m.cf(), k.pushing);
        EXPECT_EQ(m.cpu().de, kPage << 8 | 0x33);
    }
}

// The cell next to the current record in the direction of the scripted
// record's angle (0x26C8) or of its direction field, twice a direction
// (0x26D0); the index wraps.
TEST(ScriptedService, NeighbouringCell) {
    struct Case {
        uint16_t entry;
        uint8_t y, x, value;
        uint16_t cell;
    } cases[] = {
        {0x26D0, 0x08, 0x50, 0, 0xCEF5},   // up from cell 0x05 wraps
        {0x26D0, 0x58, 0x50, 2, 0xCE56},   // right
        {0x26D0, 0x58, 0x50, 4, 0xCE65},   // down
        {0x26D0, 0x58, 0x50, 6, 0xCE54},   // left
        {0x26C8, 0x58, 0x50, 8, 0xCE56},   // angle 8: right
        {0x26C8, 0x58, 0x50, 0x90, 0xCE65}, // angle 16 with bit 7: down
        {0x26C8, 0x58, 0x50, 0x1D, 0xCE45}, // angle 29: up
        {0x26C8, 0x58, 0x50, 0x14, 0xCE54}, // angle 20: left
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry << " " << int(k.value));
        for (bool free : {false, true}) {
            Machine m;
            Bytes map(256);
            for (int i = 0; i < 256; i++) map[size_t(i)] = uint8_t(i ^ 0x5A);
            map[k.cell & 0xFF] = free ? 0 : 0x33;
            m.ram(0xCE00, map);
            m.write(0xFFAC, {0x80}); // the cell is the current record's
            m.ram(uint16_t(kPage << 8 | 0x8B), {k.y, 0, k.x});
            m.ram(field(0x0B), {0x00, 0, 0x00});
            m.ram(field(k.entry == 0x26D0 ? 0x08 : 0x09), {k.value});
            m.regs(0x77, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
            ASSERT_TRUE(m.run(k.entry));
            EXPECT_EQ(m.cpu().hl, k.cell);
            EXPECT_EQ(m.cpu().a, free ? 0 : 0x33);
            EXPECT_EQ(m.zf(), free);
            EXPECT_EQ(m.cpu().d, kPage);
        }
    }
}

} // namespace
