// Id 0x1A, the record of page DF that goes with event_countdown: its
// opening flash on the game's animation, then the marks of its two slots.
#include "side_objects.h"

namespace {

using namespace so;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xDF;
constexpr uint8_t kSubId = 0x02, kSubState = 0x05, kCounter = 0x06, kDrawFlags = 0x1A;
constexpr uint16_t kCountdown = 0xCC86;

void place(Machine& m, uint8_t sub_state) {
    m.field(kPage, 0x00, Bytes(0x40, 0x00));
    m.record(kPage, 0x1A, 0, 3);
    m.field(kPage, kSubState, {sub_state});
    m.field(0xD0, kY, {0x48, 0x00, 0x70, 0x00, 0xF8});
    m.put_wram(0, kCountdown, {0xC0, 0x03});
    m.write(0xFFAC, {0x00, kPage});
}

// B as the update pass leaves it: 1 while the game is paused.
bool step(Machine& m, uint8_t b = 0) {
    m.regs(0, b, 0, kPage, 0x01, 0, 0);
    return m.run("func_07_62a2");
}

// Made at the character, it flashes through three pictures, cycling its
// palette and flips, and ends the flash in the sixth frame, hidden.
TEST(CountdownMarks, OpeningFlash) {
    Machine m;
    place(m, 0);
    // The update pass runs it while paused: its state stays 0.
    m.put_wram(0, kSidePause, {0x01});
    m.put_wram(0, kTextBoxOpen, {0x01});
    m.regs(0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_07_485a"));
    EXPECT_EQ(m.field(kPage, kSubState), 1);
    EXPECT_EQ(m.field(kPage, kState), 0);
    EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kY), 5), (Bytes{0x48, 0x00, 0x70, 0x00, 0xF8}));
    EXPECT_EQ(m.field(kPage, kDrawFlags), 0x80);
    EXPECT_EQ(m.field(kPage, kCollisionFlags), 0x12);
    m.field(kPage, kAttributesBase, {0x0B, 0x0B});
    m.field(kPage, kZFraction, {0x55});
    const Bytes colours = {0x68, 0x09, 0x6A, 0x0B, 0x68};
    for (int frame = 1; frame <= 6; frame++) {
        SCOPED_TRACE(frame);
        m.regs(0, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run("func_07_485a"));
        if (frame < 6) {
            EXPECT_EQ(m.field(kPage, kSubState), 1);
            EXPECT_EQ(m.field(kPage, kAttributes), colours[frame - 1]);
            EXPECT_EQ(m.field(kPage, kAttributesBase), colours[frame - 1]);
            EXPECT_EQ(m.field(kPage, kTileBase), 0x48);
        }
    }
    EXPECT_EQ(m.field(kPage, kSubState), 2);
    EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kAttributesBase), 3), (Bytes{0x0B, 0x0B, 0x18}));
    EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kZFraction), 2), (Bytes{0x00, 0x00}));
    EXPECT_EQ(m.field(kPage, kDrawFlags), 0x00);
}

// A mark is shown on every second frame: step 0 once, steps 1 and 2 twice,
// freed on its sixth visit; the other slot's frames are hidden.
TEST(CountdownMarks, AMarksLife) {
    Machine m;
    place(m, 2);
    m.field(kPage, kCounter, {0x01});  // the first frame shows slot A
    m.field(kPage, kSubId, {0x01});
    std::vector<int> tiles;
    for (int frame = 1; frame <= 12; frame++) {
        ASSERT_TRUE(step(m, 0x01));
        if (frame == 1) {
            EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kY), 3), (Bytes{0x4D, 0x00, 0x70})) << "at the feet";
            EXPECT_EQ(m.field(kPage, kSubId), 0x00);
        }
        tiles.push_back(m.field(kPage, kDrawFlags) & 0x80 ? m.field(kPage, kTileBase) : -1);
        m.field(0xD0, kY, {0x10, 0x00, 0x10});  // the mark stays where it was made
    }
    EXPECT_EQ(tiles, (std::vector<int>{0x18, -1, 0x1E, -1, 0x1E, -1, 0x16, -1, 0x16, -1, -1, -1}));
    EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x30), 4), (Bytes{0, 0, 0, 0})) << "the slot freed";
    EXPECT_EQ(m.field(kPage, kY), 0x4D);
}

// Requests: a second slot, a lost one, two at once that cancel out; the
// record goes when the countdown is over.
TEST(CountdownMarks, Requests) {
    struct Case {
        const char* what;
        uint8_t request, slot_a, slot_b;
        Bytes a_after, b_after;
    } cases[] = {
        {"slot B when A is in use, shown at once", 0x01, 0x81, 0x00, {0x81, 0x00}, {0x81, 0x00, 0x4D, 0x70}},
        {"slot A in use at 0x80", 0x01, 0x80, 0x00, {0x80, 0x00}, {0x81, 0x00, 0x4D, 0x70}},
        {"both in use: lost", 0x01, 0x81, 0x81, {0x81, 0x00}, {0x80, 0x01, 0x00, 0x00}},
        {"both in use, B at 0x80: lost", 0x01, 0x81, 0x80, {0x81, 0x00}, {0x81, 0x00, 0x00, 0x00}},
        {"two requests: bit 0 clear", 0x02, 0x00, 0x00, {0x00, 0x00}, {0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 2);
        m.field(kPage, kCounter, {0x02});  // slot B shown this frame
        m.field(kPage, kSubId, {c.request});
        m.field(kPage, 0x30, {c.slot_a});
        m.field(kPage, 0x34, {c.slot_b});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kSubId), c.request == 1 ? 0x00 : c.request);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x30), 2), c.a_after);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x34), 4), c.b_after);
    }
    Machine m;
    place(m, 2);
    m.put_wram(0, kCountdown, {0x00, 0x00});
    m.field(kPage, kSubId, {0x01});
    ASSERT_TRUE(step(m));
    EXPECT_EQ(m.field(kPage, kEnabled), 0);
}

// The picture step: tile_base = anim_param without bit 7; the caller gets
// B = anim_param and HL = the attributes byte.
TEST(CountdownMarks, PictureStep) {
    Machine m;
    place(m, 1);
    m.field(kPage, 0x21, {0xC9});
    m.regs(0, 0, 0, kPage, 0x01, 0, 0);
    ASSERT_TRUE(m.run("func_07_631b"));
    EXPECT_EQ(m.field(kPage, kTileBase), 0x49);
    EXPECT_EQ(m.cpu().b, 0xC9);
    EXPECT_EQ(m.cpu().h << 8 | m.cpu().l, kPage << 8 | kAttributes);
}

}  // namespace
