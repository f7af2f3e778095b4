// The scene controller of room 0xAA (id 0x9B): the way out once the last
// partner has left, and the collapse with its blink, twelve impacts, the
// placing and the defeat, the room byte advanced and copied.
#include "bank0a_objects.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

// kSceneState and kDepartures are adjacent, so a two-byte write or read at kSceneState covers
// both. kWarp is the first of five bytes checked together.
constexpr uint16_t kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kRoomByte = 0xC8AA, kOtherRoomByte = 0xC76F,
                   kSceneState = 0xCFD0, kDepartures = 0xCFD1, kCutscene = 0xCC02, kWarp = 0xCC63,
                   kScreenState = 0xCBB3, kBlinkParity = 0xCBBA, kFlag12 = 0xC6CC, kStateRequest = 0xCC6A,
                   kHealth = 0xC6A2;

// The map group and room index go into RAM before the record is made, so the first frame already
// runs in the right room. Both watches start here and cover the whole run.
class Collapse : public Machine {
public:
    Collapse() {
        ram(kMapGroup, {0x03});
        ram(kRoomIndex, {0xAA});
        record(0x9B, 0);
        watch("func_15e9");
        watch("func_01_5d0d");
    }
    // The impacts on other pages: y, x.
    std::vector<V> impacts() const {
        std::vector<V> out;
        // The list is in page order, not order of creation. For page 0xD2 the record starts at
        // 0xD240, with its id at 0xD241, y at 0xD24B and x at 0xD24D.
        for (int page = 0xD2; page <= 0xDF; page++) {
            uint16_t r = uint16_t(page << 8 | 0x40);
            if (page != kPage && byte(r + 1) == 0x9A) out.push_back({byte(r + 0x0B), byte(r + 0x0D)});
        }
        return out;
    }
};

TEST(SceneCollapse, WayOutAfterTheLastPartner) {
    Collapse m;
    // Both bytes start non-zero so that the set-up frame's clearing of them shows.
    m.ram(kSceneState, {0x05, 0x05});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.wram(1, kSceneState, 2), (V{0x00, 0x00}));
    EXPECT_EQ(m.field(kSubState), 0);
    // Scene state 2 with two departures must leave the controller waiting; the third departure
    // below triggers the warp.
    m.ram(kSceneState, {0x02, 0x02});
    m.frames(3);
    EXPECT_EQ(m.field(kSubState), 0); // no collapse either
    EXPECT_EQ(m.byte(kWarp + 4), 0);
    m.ram(kDepartures, {0x03});
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kCutscene), 3);
    EXPECT_EQ(m.wram(1, kWarp, 5), (V{0x80, 0x6F, 0x0F, 0x55, 0x03}));
    EXPECT_TRUE(m.calls_of("func_15e9").empty());
}

// Any value but 0 and 2 starts the collapse.
TEST(SceneCollapse, AnyOtherValueStartsTheCollapse) {
    for (uint8_t value : {0x01, 0x80, 0xFF}) {
        SCOPED_TRACE(int(value));
        Collapse m;
        // The set-up frame clears the scene state, so the value can only be written after it.
        m.frame();
        m.ram(kSceneState, {value});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.byte(kBlinkParity), 0xFF);
    }
}

// Frame 0 finds the byte set: the blink ends in frame 15, impacts from
// frame 45 every tenth frame, the placing in 165, the defeat in 195.
TEST(SceneCollapse, CollapseTimeline) {
    for (uint8_t room : {0x00, 0x40, 0x80}) {
        SCOPED_TRACE(testing::Message() << "room byte " << int(room));
        Collapse m;
        m.ram(kRoomByte, {room});
        m.ram(kFlag12, {0x04});
        m.frame();
        m.ram(kSceneState, {0x01});
        // Three distinct values show that only the middle byte is cleared, and later that the
        // blink leaves both neighbours alone.
        m.ram(uint16_t(kScreenState - 1), {0x11, 0x22, 0x33}); // the screen state and its neighbours
        m.frame();
        ASSERT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.byte(kScreenState), 0);
        EXPECT_EQ(m.byte(uint16_t(kScreenState - 1)), 0x11);
        EXPECT_EQ(m.byte(uint16_t(kScreenState + 1)), 0x33);
        EXPECT_EQ(m.byte(kBlinkParity), 0xFF);
        // Non-zero beforehand, so the 0x00 in frame 15 and the 0x80 at the placing are both real
        // writes.
        m.ram(0xD01A, {0x83});
        m.frames(14);
        EXPECT_EQ(m.field(kSubState), 1);
        // Watched only from here, so the single calls counted below belong to frame 15.
        for (const char* r : {"func_1a66", "func_3566", "func_3110"}) m.watch(r);
        m.frame();
        EXPECT_EQ(m.field(kSubState), 2);
        for (const char* r : {"func_1a66", "func_3566", "func_3110"}) EXPECT_EQ(m.calls_of(r).size(), 1u) << r;
        EXPECT_EQ(m.byte(uint16_t(kScreenState - 1)), 0x11) << "the blink counts on the screen state";
        EXPECT_EQ(m.byte(uint16_t(kScreenState + 1)), 0x33);
        EXPECT_EQ(m.byte(kSceneState), 0xFF);
        EXPECT_EQ(m.byte(0xD01A), 0x00);
        EXPECT_EQ(m.hram(0xFFA4), 0xFF);
        EXPECT_EQ(m.hram(0xFFA6), 0xFF);
        // The size check above doesn't stop the test, so this one guards the index into the calls.
        ASSERT_FALSE(m.calls_of("func_3110").empty());
        EXPECT_EQ(m.hram(0xFFA3), m.calls_of("func_3110")[0].high(0xFFA3))
            << "the job queue's end, beside the palette requests, as the services left it";
        // 0x1E is 30 frames: 15 + 30 gives the first impact in frame 45.
        EXPECT_EQ(m.field(kCounter), 0x1E);
        std::vector<int> at;
        for (int frame = 16; frame <= 165; frame++) {
            size_t before = m.impacts().size();
            m.frame();
            // A frame is noted once however many impacts it adds, so the total of twelve is
            // checked separately below.
            if (m.impacts().size() > before) at.push_back(frame);
        }
        EXPECT_EQ(at, (std::vector<int>{45, 55, 65, 75, 85, 95, 105, 115, 125, 135, 145, 155}));
        auto placed = m.impacts();
        ASSERT_EQ(placed.size(), 12u);
        EXPECT_EQ(placed[1], (V{0x18, 0x38}));
        EXPECT_EQ(placed[7], (V{0x18, 0x20}));
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.wram(1, 0xD00B, 3), (V{0x40, 0x00, 0x50}));
        EXPECT_EQ(m.byte(0xD01A), 0x80);
        EXPECT_EQ(m.byte(0xD008), 2);
        EXPECT_EQ(m.byte(kStateRequest), 8);
        ASSERT_EQ(m.calls_of("func_01_5d0d").size(), 1u);
        EXPECT_EQ(m.calls_of("func_01_5d0d")[0].c, 2);
        // Health is made non-zero so that the defeat's zero can be told from the starting value.
        m.ram(kHealth, {0x05});
        // Frames 166 to 194; the record must last until the next one, 165 + 30 = 195.
        m.frames(29);
        EXPECT_FALSE(m.record_free());
        m.frame();
        EXPECT_TRUE(m.record_free());
        // Bits 6 and 7 step on as a two-bit count and the low bits stay: 0x00 gives 0x40, 0x40
        // gives 0x80, and 0x80 gives 0xC0.
        uint8_t after = room & 0x40 ? uint8_t((room & ~0x40) | 0x80) : uint8_t(room | 0x40);
        EXPECT_EQ(m.byte(kRoomByte), after);
        EXPECT_EQ(m.byte(kOtherRoomByte), after);
        EXPECT_EQ(m.byte(kFlag12), 0x00);
        EXPECT_EQ(m.byte(kStateRequest), 3);
        EXPECT_EQ(m.byte(kHealth), 0);
    }
}

} // namespace
