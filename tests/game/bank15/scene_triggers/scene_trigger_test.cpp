// Id 0xDA, the scene trigger: its one-shot set-up, where it fires, what keeps
// it from firing, and the hiding of the id 0xB0 objects when it does.
#include "tests/game/bank15/scene_triggers/scene_objects.h"

namespace {

using namespace scene_objects;

constexpr uint8_t kTriggerY = 0x5C, kTriggerX = 0x78;

// A trigger placed at kTriggerY, kTriggerX but not yet set up: a test's first frame() spends
// itself on the set-up, so firing takes a second one. The position write covers the byte between y
// and x as well, here with 0.
struct Trigger : Machine {
    Trigger() {
        set_field(kEnabled, {0x01, 0xDA, 0x00});
        set_field(kY, {kTriggerY, 0x00, kTriggerX});
    }
    // Deletion alone doesn't prove a firing, since the set-up also deletes the record when bit 7
    // of the room's flags is set. Both scene bytes must hold 0x17 too.
    bool fired() const {
        return deleted() && byte(kCutsceneRequest) == 0x17 && byte(kCutsceneActive) == 0x17;
    }
};

TEST(SceneTrigger, SetUpLoadsItsPalettesUnlessTheRoomHadItsScene) {
    // Bit 7 alone decides: 0x7F has every other bit set and still loads the palettes, 0x80 has
    // none of them and deletes the trigger.
    for (uint8_t flags : {0x00, 0x7F, 0x80, 0xFF}) {
        Trigger m;
        // Written before the first frame, because the set-up is where the flag is tested.
        m.room_flag_byte(flags);
        m.watch("func_04e7");
        m.frame();
        const auto loads = m.calls_of("func_04e7");
        if (flags & 0x80) {
            EXPECT_TRUE(m.deleted()) << int(flags);
            EXPECT_TRUE(loads.empty()) << int(flags);
        } else {
            EXPECT_EQ(m.field(kState), 1) << int(flags);
            EXPECT_EQ(m.field(kEnabled), 0x01) << "it runs only in an unrestricted loop";
            EXPECT_EQ(m.field(kDrawFlags), 0x00) << "never drawn";
            ASSERT_EQ(loads.size(), 1u) << int(flags);
            EXPECT_EQ(loads[0].a, 0xAC);
            // 0xC0 is bits 6 and 7, one for each of the two object palettes.
            EXPECT_EQ(m.read(0xFFA5), 0xC0) << "object palettes 6 and 7 requested";
        }
        EXPECT_EQ(m.byte(kCutsceneRequest), 0x00) << "no test in the set-up frame";
    }
}

TEST(SceneTrigger, FiresLevelWithItOrAboveWithinEightPixelsToTheSide) {
    struct Case {
        const char* what;
        int dy, dx;
        bool fires;
    } cases[] = {
        {"level, 8 to the right", 0, 8, true},
        {"level, 8 to the left", 0, -8, true},
        {"level, on it", 0, 0, true},
        {"well above", -0x40, 3, true},
        {"level, 9 to the right", 0, 9, false},
        {"level, 9 to the left", 0, -9, false},
        {"one pixel below", 1, 0, false},
        {"far below", 0x30, 0, false},
    };
    for (const Case& c : cases) {
        Trigger m;
        // The offsets are added as int and cut back to a byte: "well above" gives y 0x5C - 0x40 =
        // 0x1C, and the side limits fall at x 0x70 and 0x80, with 0x6F and 0x81 just outside.
        m.character(uint8_t(kTriggerY + c.dy), uint8_t(kTriggerX + c.dx));
        // The first frame is the set-up, the second the first one to test the position.
        m.frame();
        m.frame();
        EXPECT_EQ(m.fired(), c.fires) << c.what;
        // A miss leaves the record in state 1, so it is still waiting and not used up.
        if (!c.fires) {
            EXPECT_EQ(m.field(kState), 1) << c.what;
            EXPECT_EQ(m.byte(kCutsceneRequest), 0x00) << c.what;
        }
    }
}

TEST(SceneTrigger, WaitsWhileTheCharacterCannotActOrTheScreenChanges) {
    struct Case {
        const char* what;
        uint16_t at;
        uint8_t value;
        bool fires;
    } cases[] = {
        {"airborne", kAirborne, 0x80, false},
        {"during a scene", kCutsceneActive, 0x03, false},
        {"knocked back", 0xD02D, 0x01, false},
        {"out of the collision pass", 0xD024, 0x00, false},
        {"screen transition 2", kScreenTransition, 0x02, false},
        {"screen transition 4", kScreenTransition, 0x04, false},
        {"screen transition 8", kScreenTransition, 0x08, false},
        {"screen transition 0x10", kScreenTransition, 0x10, true},
        {"screen transition 0x00", kScreenTransition, 0x00, true},
    };
    for (const Case& c : cases) {
        Trigger m;
        // Standing right on the trigger, a position that fires, so a row that doesn't fire is held
        // back by its one changed byte.
        m.character(kTriggerY, kTriggerX);
        m.frame();
        // Changed between the frames, so the set-up runs under ordinary conditions and the byte
        // bears on the firing test alone. Among the transition values 2, 4 and 8 block, while 0x10
        // doesn't: being nonzero is not enough.
        m.ram(c.at, {c.value});
        m.frame();
        EXPECT_EQ(m.deleted(), c.fires) << c.what;
        EXPECT_EQ(m.byte(kCutsceneRequest), c.fires ? 0x17 : 0x00) << c.what;
    }
}

TEST(SceneTrigger, HidesEveryEnabledB0OfTheScriptedPagesWhenItFires) {
    struct Other {
        // The value after differs from draw_flags by bit 7 at most: 0xC2 becomes 0x42 and 0xFF
        // becomes 0x7F. The sub_ids vary to show that they play no part in the choice.
        uint8_t page, enabled, id, sub_id, draw_flags, after;
    } others[] = {
        {0xD1, 0x01, 0xB0, 0x08, 0x80, 0x80}, // below the pages it looks at
        {0xD2, 0x01, 0xB0, 0x08, 0xC2, 0x42},
        {0xD5, 0x81, 0xB0, 0x09, 0x81, 0x01},
        {0xD6, 0x00, 0xB0, 0x0A, 0x80, 0x80}, // a free record
        {0xD7, 0x01, 0xB1, 0x00, 0x80, 0x80},
        {0xD8, 0x01, 0xB0, 0x0A, 0x80, 0x00}, // right after another id
        {0xD9, 0x01, 0x44, 0x00, 0xC0, 0xC0},
        {0xDB, 0x02, 0xB0, 0x01, 0x80, 0x00}, // enabled is any value but 0
        {0xDE, 0x01, 0xB0, 0x3F, 0xFF, 0x7F},
        {0xDF, 0x01, 0xB0, 0x00, 0x80, 0x00},
    };
    Trigger m;
    m.character(kTriggerY, kTriggerX);
    m.frame();
    // Filled in after the set-up frame, so the changes checked below come from the firing frame.
    for (const Other& o : others) {
        m.set_field(kEnabled, {o.enabled, o.id, o.sub_id}, o.page);
        m.set_field(kDrawFlags, {o.draw_flags}, o.page);
    }
    // The page after the last, whose addresses show work RAM bank 0 again.
    m.ram(0xC040, {0x01, 0xB0});
    // Offset 0x1A of a record based at 0x40, the draw flags. With the enabled 0xB0 just written, a
    // loop running one page too far would clear bit 7 here.
    m.ram(0xC05A, {0x80});
    m.frame();
    ASSERT_TRUE(m.fired());
    for (const Other& o : others) {
        EXPECT_EQ(m.field(kDrawFlags, o.page), o.after) << std::hex << int(o.page);
        // Hiding must leave the objects in place: enabled, id and sub_id stay as they were, and
        // the draw flags alone change.
        EXPECT_EQ(m.field(kEnabled, o.page), o.enabled) << std::hex << int(o.page);
        EXPECT_EQ(m.field(kId, o.page), o.id) << std::hex << int(o.page);
        EXPECT_EQ(m.field(kSubId, o.page), o.sub_id) << std::hex << int(o.page);
    }
    EXPECT_EQ(m.byte(0xC05A), 0x80) << "page 0xDF is the last";
}

} // namespace
