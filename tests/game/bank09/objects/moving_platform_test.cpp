// Id 0x79, the moving platform: set-up from its placement and the room
// section's program, the claim of the character standing on it, the moves
// that carry it and the waits.
#include "bank09_objects.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

// Runs the platform's handler a frame at a time against planted memory, then reads back its record
// and the RAM it shares with the character. A program at 15:6100 supplies the moves and waits:
// set-up reads it up to its first timed command, and later frames count that down and read on, so
// the program has to be planted before the first step. The byte at 0xCCB0 links the claim to the
// carrying: it holds the page of whatever has the character, and a move pushes the character when
// that page is the platform's own.
struct Platform : Machine {
    explicit Platform(uint8_t sub_id = 0x00) {
        set_field(kId, {0x79, sub_id});
        set_field(kY, {0x48, 0x00, 0x58});
        allow_fallback(0x15, 0x469D, 0x46A3);  // the runner's head
    }
    void step() { frame("func_09_4478"); }
    // With B = the bank, as the object loop leaves it.
    void step_from_loop() {
        regs(0xC8, 0x09, 0x5C, kPage, 0x41, 0x5D, 0xC8);
        gbx::Result r = call(address("func_09_4478"));
        EXPECT_TRUE(r.ok) << r.failure;
    }
    // The pointer is stored low byte first. It stands past a timed command once that has been
    // read, but stays on the wait for a rider until that wait ends.
    uint16_t pointer() const { return uint16_t(field(Field(0x18)) | field(Field(0x19)) << 8); }
    // Program at 15:6100 as entry index of the list of section.
    void program(uint8_t section, uint8_t index, const std::vector<uint8_t>& bytes) {
        // The section selects a pointer in the table at 0x4723, redirected here to a list at
        // 0x6000, and the list's entry is redirected to 0x6100. Section 2 with index 5 patches
        // 0x4727 and 0x600A. Section 0xFF skips the table, so its list is patched in place at
        // 0x471D.
        ram(0xCC55, {section});
        uint16_t list = section == 0xFF ? 0x471D : 0x6000;
        if (section != 0xFF) put_rom(0x15, uint16_t(0x4723 + 2 * section), {0x00, 0x60});
        put_rom(0x15, uint16_t(list + 2 * index), {0x00, 0x61});
        put_rom(0x15, 0x6100, bytes);
    }
};

TEST(MovingPlatform, SetUp) {
    struct Case {
        const char* what;
        // The placement byte packs two values: the low three bits are the size and the upper five
        // the program index. 0x2B is 00101 011, program 5 and size 3; 0xFA is 11111 010, program
        // 31 and size 2.
        uint8_t placement, section, radius_y, radius_x, program;
    } cases[] = {
        {"0x2B: size 3, program 5", 0x2B, 2, 8, 16, 5},
        {"size 0", 0x00, 0, 8, 8, 0},
        {"size 1", 0x01, 0, 16, 8, 0},
        {"size 4", 0x04, 0, 8, 24, 0},
        {"size 2, program 31", 0xFA, 1, 24, 8, 31},
        {"size 5, the section-less list", 0x0D, 0xFF, 16, 16, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Platform m(k.placement);
        // The pair 0x02, 0x08 leaves angle 0x08 and the pair 0x01, 0x10 leaves a count of 0x10.
        // Both are read in the set-up frame, which is why the pointer ends four bytes on.
        m.program(k.section, k.program, {0x02, 0x08, 0x01, 0x10});
        put_marked_row(m, 0x79);
        m.step();
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields) << "its graphics";
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubId), k.placement & 7);
        EXPECT_EQ(m.field(kLocal32), k.program);
        EXPECT_EQ(m.field(kRadiusY), k.radius_y);
        EXPECT_EQ(m.field(kRadiusX), k.radius_x);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.pointer(), 0x6104) << "the program ran to its first move";
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCounter), 0x10);
        EXPECT_EQ(m.field(kAngle), 0x08);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
    }
}

TEST(MovingPlatform, Claim) {
    struct Case {
        const char* what;
        uint8_t attached, y, x, after;
    } cases[] = {
        {"12 above the centre of size 3: claimed", 0x00, 0x3C, 0x58, kPage},
        {"13 above: the point is outside", 0x00, 0x3B, 0x58, 0x00},
        {"at the right edge", 0x00, 0x48, 0x67, kPage},
        {"past it", 0x00, 0x48, 0x68, 0x00},
        {"another platform has it", 0xD5, 0x48, 0x58, 0xD5},
        {"ours, still on it", kPage, 0x48, 0x58, kPage},
        {"ours, stepped off", kPage, 0x20, 0x58, 0x00},
        {"ours, stepped off sideways", kPage, 0x43, 0x68, 0x00},
        {"page D2 has it", 0xD2, 0x48, 0x58, 0xD2},
        {"an item holds it", 0xFF, 0x48, 0x58, 0xFF},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Platform m;
        m.set_field(kState, {1, 0});
        m.set_field(kCounter, {5});
        m.set_field(kAngle, {0x08});
        m.set_field(kSpeed, {0x14}); // a move would show
        // With a vertical radius of 8, a character 12 above the centre still counts as on the
        // platform, so the point tested lies below the character's y. Sideways the limit is the
        // radius itself: 0x67 is 15 from the centre and inside, 0x68 is 16 and outside.
        m.set_field(kRadiusY, {8, 16});
        m.ram(0xCCB0, {k.attached});
        m.ram(0xD00B, {k.y, 0x00, k.x});
        m.step_from_loop();
        EXPECT_EQ(m.byte(0xCCB0), k.after);
        EXPECT_EQ(m.field(kCounter), 4) << "waits count";
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + kYFraction), 4), (std::vector<uint8_t>{0x00, 0x48, 0x00, 0x58}))
            << "waiting: not moved";
    }
}

TEST(MovingPlatform, MovesAndCarries) {
    struct Case {
        const char* what;
        uint8_t character_state, busy, attached;
        bool moved, pushed;
    } cases[] = {
        {"carries a standing character", 1, 0, kPage, true, true},
        {"moves without pushing one in another state", 2, 0, kPage, true, false},
        {"held while an item acts", 1, 0x01, kPage, false, false},
        {"held by another item value", 1, 0x80, kPage, false, false},
        {"another platform's rider is not pushed", 1, 0, 0xD5, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Platform m;
        // State 1, sub-state 1 (a move under way) and 3 frames left.
        m.set_field(kState, {1, 1, 3});
        m.set_field(kAngle, {0x08});
        m.set_field(kSpeed, {0x14});
        m.set_field(kRadiusY, {8, 8});
        m.ram(0xD004, {k.character_state});
        // Four pixels above the centre, within the radius of 8, so a claim already held is kept
        // during the step.
        m.ram(0xD00B, {0x44, 0x00, 0x58});
        m.ram(0xCCB0, {k.attached});
        m.ram(0xCCA7, {k.busy});
        m.watch("func_22d9");
        m.step();
        EXPECT_EQ(m.field(kXFraction) != 0, k.moved);
        // A busy item stops the count along with the movement, so the move keeps its full length
        // once it resumes.
        EXPECT_EQ(m.field(kCounter), k.moved ? 2 : 3);
        ASSERT_EQ(m.calls_of("func_22d9").size(), k.pushed ? 1u : 0u);
        if (k.pushed) {
            EXPECT_EQ(m.calls_of("func_22d9")[0].c, 0x08);
            EXPECT_EQ(m.calls_of("func_22d9")[0].b, 0x14);
        }
    }
}

// At the end of a wait or move the program runs on; the wait for a rider
// holds it until the platform has claimed the character.
TEST(MovingPlatform, ProgramRunsOn) {
    Platform m;
    m.program(0, 0, {0x01, 0x02, 0x05, 0x00, 0x0B, 0x04});
    m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    m.step();
    m.step();
    EXPECT_EQ(m.field(kSubState), 0) << "waiting for a rider";
    EXPECT_EQ(m.pointer(), 0x6102);
    m.step();
    EXPECT_EQ(m.pointer(), 0x6102);
    m.set_field(kRadiusY, {8, 8});
    m.ram(0xD00B, {0x44, 0x00, 0x58});
    // The claim is made before the program is looked at, so the wait ends and the next move is
    // loaded in this same frame. Its count is still the full 4 because counting starts a frame
    // later.
    m.step();
    EXPECT_EQ(m.byte(0xCCB0), kPage);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field(kCounter), 4);
}

} // namespace
