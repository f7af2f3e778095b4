// The frame update of the player records: the id request, the one-frame
// signals, the input the character sees, the order of the two records and
// the invincibility flashing.
#include "player_update.h"

namespace {

using pu::Machine;
using pu::kD000;
using pu::kD100;

constexpr uint16_t kHeld = 0xCC45, kPressed = 0xCC46, kAngle = 0xCC47;
constexpr uint16_t kJoypad = 0xC481, kPlaybackMode = 0xCBC3, kPlaybackValue = 0xCBC9, kDefeated = 0xCC34;

TEST(PlayerFrameUpdate, IdRequestTakesEffectBeforeTheRecordsRun) {
    struct Case {
        uint8_t request, id_before, id_after;
    } cases[] = {{0x80, 0x0B, 0x00}, {0x8F, 0x00, 0x0F}, {0x00, 0x0C, 0x0C}, {0x89, 0x00, 0x09}};
    for (const Case& c : cases) {
        Machine m;
        m.ram(0xCC72, {c.request});
        m.ram(0xCC7F, {0x44});          // item_use_direction
        m.ram(0xCC81, {0x66});          // player_pose_request
        m.field(kD000, pu::kId, c.id_before); // both records free: no handler runs
        m.run("func_05_4000");
        EXPECT_EQ(m.byte(0xCC7F), 0) << "the signals cleared after a request too";
        EXPECT_EQ(m.byte(0xCC81), 0);
        EXPECT_EQ(m.field(kD000, pu::kId), c.id_after) << std::hex << int(c.request);
        EXPECT_EQ(m.byte(0xCC72), 0);
        EXPECT_TRUE(m.calls().empty());
    }
}

TEST(PlayerFrameUpdate, OneFrameSignalsAreClearedWhateverTheRecordsDo) {
    for (uint8_t delay : {0, 1, 7, 2}) {
        Machine m;
        m.ram(0xCC7F, {0x44});          // item_use_direction
        m.ram(0xCCAC, {0x55});          // screen_exit_mode
        m.ram(0xCC81, {0x66});          // player_pose_request
        m.ram(0xCCAF, {0x80});          // player_frame_status: bit 7 stays
        m.ram(0xCC7B, {0xFF});          // player_pose_owner_flags
        m.ram(0xCC83, {0x01});          // player_face_up
        m.ram(0xCCA7, {0xFF});          // player_item_busy
        m.ram(0xCCB0, {0x12});          // player_attached_page
        m.ram(0xCC7C, {0xF5});          // player_direction_lock
        m.ram(0xCC82, {0x01});          // item_block_signal
        m.ram(0xCCEF, {0x01});          // item_block_frame
        m.ram(0xCC85, {delay});         // item_use_delay
        m.ram(0xCC8E, std::vector<uint8_t>(17, 0xA5)); // carry_candidate_list and the byte after it
        m.field(kD000, pu::kCollisionResult, 0x33);
        m.run("func_05_4000");
        EXPECT_EQ(m.byte(0xCC7F), 0);
        EXPECT_EQ(m.byte(0xCCAC), 0);
        EXPECT_EQ(m.byte(0xCC81), 0);
        EXPECT_EQ(m.byte(0xCCAF), 0xFF);
        EXPECT_EQ(m.byte(0xCC7B), 0x7F);
        EXPECT_EQ(m.byte(0xCC83), 0);
        EXPECT_EQ(m.byte(0xCCB0), 0xFF) << "the item records' hold";
        EXPECT_EQ(m.byte(0xCC7C), 0x05);
        EXPECT_EQ(m.byte(0xCC82), 0);
        EXPECT_EQ(m.byte(0xCCEF), 0);
        EXPECT_EQ(m.byte(0xCC85), delay ? delay - 1 : 0);
        EXPECT_EQ(m.wram(1, 0xCC8E, 16), pu::zeros(16));
        EXPECT_EQ(m.byte(0xCC9E), 0xA5);
        EXPECT_EQ(m.field(kD000, pu::kCollisionResult), 0);
    }
    Machine m;
    m.ram(0xCCAF, {0x00});
    m.run("func_05_4000");
    EXPECT_EQ(m.byte(0xCCAF), 0x7F);
}

// The second record runs first; each handler finds its page in D and in
// active_object_page, class 0.
TEST(PlayerFrameUpdate, SecondRecordRunsBeforeTheFirst) {
    Machine m;
    m.write(0xFFAC, {0x80});
    m.ram(0xCC83, {0x01});
    m.ram(kD000, {1, 0x08});            // the scene handler through func_2ce9
    m.ram(kD100, {1, 0x0F});            // the second character's, of bank 0x06 through func_2cd5
    m.watch("func_06_6dec");
    m.watch("func_06_69c9");
    m.run("func_05_4000");
    std::vector<gbx::Call> order;
    for (const gbx::Call& c : m.calls())
        if (c.name == "func_2ce9" || c.name == "func_06_6dec" || c.name == "func_2cd5" || c.name == "func_06_69c9")
            order.push_back(c);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[1].name, "func_06_69c9");
    EXPECT_EQ(order[3].name, "func_06_6dec");
    const gbx::Call& second = order[0];
    const gbx::Call& first = order[2];
    ASSERT_EQ(second.name, "func_2cd5");
    EXPECT_EQ(m.byte(0xCC83), 0) << "player_face_up cleared after the second record";
    ASSERT_EQ(first.name, "func_2ce9");
    EXPECT_EQ(m.field(kD100, pu::kState), 1) << "the second character's behaviour set its record up";
    EXPECT_EQ(m.field(kD000, pu::kState), 1) << "the scene's sequence 0 set its record up";
    EXPECT_EQ(second.d, 0xD1);
    EXPECT_EQ(second.high(0xFFAD), 0xD1);
    EXPECT_EQ(second.high(0xFFAC), 0x00);
    EXPECT_EQ(first.d, 0xD0);
    EXPECT_EQ(first.high(0xFFAD), 0xD0);
    EXPECT_EQ(first.high(0xFFAC), 0x00);
    EXPECT_LT(second.top, first.top) << "both return to the frame update";
    EXPECT_GE(second.top, 0x4000);
    EXPECT_LT(first.top, 0x4061);
}

// A free record is skipped, either of the two; ids 0x10-0x12 share the
// handler of 0x0F, which runs the behaviour of the id (its state 0 sets the
// speed it moves at).
TEST(PlayerFrameUpdate, FreeRecordSkippedAndSecondCharacterIdsShareOneHandler) {
    struct Case {
        uint8_t first_enabled, second_enabled, second_id, speed;
    } cases[] = {{0, 1, 0x10, 0x28}, {0, 1, 0x11, 0x37}, {0, 1, 0x12, 0x32}, {1, 0, 0x0F, 0x00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.second_id));
        Machine n;
        n.ram(kD000, {c.first_enabled, 0x08});
        n.ram(kD100, {c.second_enabled, c.second_id});
        n.watch("func_06_69c9");
        n.allow_fallback(0x06, 0x6CF4, 0x6CF7); // the circling flier's state dispatch runs interpreted
        n.run("func_05_4000");
        std::vector<std::string> expected;
        if (c.second_enabled) expected = {"func_2cd5", "func_06_69c9"};
        if (c.first_enabled) expected.push_back("func_2ce9");
        EXPECT_EQ(n.calls_among({"func_2cd5", "func_2ce9", "func_06_69c9"}), expected);
        EXPECT_EQ(n.field(kD100, pu::kState), c.second_enabled);
        EXPECT_EQ(n.field(kD100, pu::kSpeed), c.speed);
    }
}

// An id past the handlers (the lists' address at 0x13 and the words after
// the table) runs nothing: the runner returns as for a free record, and the
// frame goes on to the other record.
TEST(PlayerFrameUpdate, IdPastTheHandlersRunsNothing) {
    for (uint8_t id : {0x13, 0x14, 0x93, 0xFF})
        for (bool second : {true, false}) {
            SCOPED_TRACE(testing::Message() << std::hex << int(id) << (second ? " D100" : " D000"));
            Machine n;
            n.ram(second ? kD100 : kD000, {0x01, id});
            n.ram(second ? kD000 : kD100, {0x01, uint8_t(second ? 0x08 : 0x0F)});
            n.allow_fallback(0x06, 0x6CF4, 0x6CF7); // the circling flier's state dispatch runs interpreted
            const std::vector<uint8_t> record = n.wram(1, second ? kD100 : kD000, 0x40);
            n.run("func_05_4000");
            EXPECT_EQ(n.wram(1, second ? kD100 : kD000, 0x40), record);
            const char* other = second ? "func_2ce9" : "func_2cd5";
            EXPECT_EQ(n.calls_among({"func_2cd5", "func_2ce9"}), std::vector<std::string>{other}) << "the other record ran";
        }
    // The runner's own caller gets back the id read and its BC and DE.
    for (uint8_t id : {0x13, 0xFF}) {
        Machine n;
        n.ram(kD100, {0x01, id});
        n.set([](GBContext* x) { x->b = 0x12, x->c = 0x34, x->e = 0x56, x->h = 0xD1, x->l = 0x00; });
        n.run("func_05_4061");
        EXPECT_EQ(n.translated()->a, id & 0x7F) << "read as the RST would read it";
        EXPECT_EQ(n.bc(), 0x1234);
        EXPECT_EQ(n.de(), 0xD156);
    }
}

// An id with bit 7 runs the handler of its low seven bits, as the RST reads
// it.
TEST(PlayerFrameUpdate, IdWithBitSevenRunsItsHandler) {
    for (uint8_t id : {0x88, 0x8F}) {
        SCOPED_TRACE(int(id));
        Machine n;
        n.ram(kD100, {0x01, id});
        n.ram(kD000, {0x01, 0x13}); // no handler
        n.allow_fallback(0x06, 0x6CF4, 0x6CF7);
        n.run("func_05_4000");
        EXPECT_EQ(n.calls_among({"func_2cd5", "func_2ce9"}), std::vector<std::string>{id == 0x88 ? "func_2ce9" : "func_2cd5"});
    }
}

TEST(PlayerFrameUpdate, HandlerTableByIdEndsAtTheGroundTypeLists) {
    const uint16_t expected[20] = {0x496F, 0x7CDA, 0x6146, 0x6146, 0x6146, 0x6146, 0x6146, 0x6146, 0x2CE9, 0x628B,
                                   0x62DC, 0x6C6A, 0x72CE, 0x772B, 0x62E4, 0x2CD5, 0x2CD5, 0x2CD5, 0x2CD5, 0x7BAD};
    gbx::Image image = gbx_test_image();
    const uint8_t* table = image.rom + 5 * 0x4000 + (0x406F - 0x4000);
    for (int id = 0; id < 20; id++)
        EXPECT_EQ(table[2 * id] | table[2 * id + 1] << 8, expected[id]) << "id " << id;
}

// The d-pad nibble as an angle: opposite directions read as none, and all
// four at once read the byte after the table, the XOR A (0xAF) that begins
// the coupling step at 40F1.
TEST(PlayerFrameUpdate, InputAngleByDpad) {
    const uint8_t angles[16] = {0xFF, 0x08, 0x18, 0xFF, 0x00, 0x04, 0x1C, 0xFF,
                                0x10, 0x0C, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0xAF};
    for (int dpad = 0; dpad < 16; dpad++) {
        Machine m;
        m.ram(kJoypad, {uint8_t(dpad << 4 | 0x01)});
        m.run("func_05_4000");
        EXPECT_EQ(m.byte(kAngle), angles[dpad]) << "d-pad " << dpad;
        EXPECT_EQ(m.byte(kHeld), dpad << 4 | 0x01);
    }
}

TEST(PlayerFrameUpdate, PressedAreTheButtonsNewlyHeld) {
    Machine m;
    m.ram(kHeld, {0x11});
    m.ram(kJoypad, {0x13});
    m.run("func_05_4000");
    EXPECT_EQ(m.byte(kHeld), 0x13);
    EXPECT_EQ(m.byte(kPressed), 0x02);
    EXPECT_EQ(m.byte(kAngle), 0x08);
    EXPECT_TRUE(m.calls_of("func_297a").empty()) << "live input asks no recording";
}

// Mode 2 mirrors the live input for one frame; other non-zero modes play a
// recorded byte and leave the live joypad unread (a list that runs, between
// two records, or one that has ended).
TEST(PlayerFrameUpdate, PlaybackModes) {
    struct Case {
        uint8_t mode, joypad, recorded, held, angle, mode_after;
        bool recording;
    } cases[] = {
        {0x02, 0x6F, 0x00, 0x9F, 0x0C, 0x00, false}, // Up + Left reads Down + Right, buttons kept
        {0x02, 0x90, 0x00, 0x60, 0x1C, 0x00, false},
        {0x02, 0x30, 0x00, 0x30, 0xFF, 0x00, false}, // Left + Right stay both held
        {0x01, 0x10, 0x42, 0x42, 0x00, 0x01, true},
        {0xFF, 0x10, 0x81, 0x81, 0x10, 0xFF, true},
        {0x04, 0x10, 0x42, 0x42, 0x00, 0x04, true},
        {0x02, 0x01, 0x00, 0x01, 0xFF, 0x00, false}, // a button alone is no direction
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(kPlaybackMode, {c.mode});
        m.ram(kJoypad, {c.joypad});
        m.ram(kPlaybackValue, {c.recorded});
        m.ram(0xCBC4, {0x05, 0x00});     // input_playback_timer: frames left of this record
        m.run("func_05_4000");
        EXPECT_EQ(m.byte(kHeld), c.held) << std::hex << int(c.mode) << " " << int(c.joypad);
        EXPECT_EQ(m.byte(kPressed), c.held);
        EXPECT_EQ(m.byte(kAngle), c.angle);
        EXPECT_EQ(m.byte(kPlaybackMode), c.mode_after);
        EXPECT_EQ(m.calls_of("func_297a").size(), c.recording ? 1u : 0u);
    }
}

TEST(PlayerFrameUpdate, DefeatedCharacterSeesNoInput) {
    for (uint8_t defeated : {1, 2}) {
    Machine m;
    m.ram(kDefeated, {defeated});
    m.ram(kJoypad, {0x53});
    m.ram(kHeld, {0x53, 0x01, 0x00});
    m.run("func_05_4000");
    EXPECT_EQ(m.bytes(kHeld, 3), (std::vector<uint8_t>{0, 0, 0xFF}));
    // The first frame after: everything held counts as newly pressed.
    m.ram(kDefeated, {0});
    m.run("func_05_4000");
    EXPECT_EQ(m.bytes(kHeld, 3), (std::vector<uint8_t>{0x53, 0x53, 0x04}));
    }
}

// The invincibility of D000: a positive count runs down and flashes by bit 2
// of frame_tick, a negative one runs up without flashing.
TEST(PlayerFrameUpdate, InvincibilityFlashing) {
    struct Case {
        uint8_t counter, tick, counter_after, attributes;
    } cases[] = {
        {0x00, 0x00, 0x00, 0x55}, // nothing changes
        {0x01, 0x00, 0x00, 0x03}, // the last frame restores the attributes
        {0x05, 0x00, 0x04, 0x0D}, {0x05, 0x04, 0x04, 0x03}, {0x7F, 0xFB, 0x7E, 0x0D},
        {0xFE, 0x00, 0xFF, 0x03}, {0xFF, 0x00, 0x00, 0x03}, {0x80, 0x00, 0x81, 0x03},
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(0xCC00, {c.tick});
        m.ram(kD000 + pu::kAttributesBase, {0x03, 0x55});
        m.field(kD000, pu::kInvincible, c.counter);
        m.ram(0xCCB4, {0x99, 0x05});    // player_tile, player_ground_type
        m.run("func_05_4000");
        EXPECT_EQ(m.bytes(0xCCB4, 2), (std::vector<uint8_t>{0x99, 0x05})) << "nothing past the flash";
        EXPECT_EQ(m.field(kD000, pu::kInvincible), c.counter_after) << std::hex << int(c.counter);
        EXPECT_EQ(m.field(kD000, pu::kAttributes), c.attributes) << std::hex << int(c.counter) << " " << int(c.tick);
    }
    // The flash choice alone, for the record of page H.
    for (uint8_t tick : {0x00, 0x04}) {
        Machine m;
        m.ram(0xCC00, {tick});
        m.ram(kD100 + pu::kAttributesBase, {0x0A, 0x55});
        m.set([](GBContext* x) { x->h = 0xD1; });
        m.run("func_05_4244");
        EXPECT_EQ(m.field(kD100, pu::kAttributes), tick ? 0x0A : 0x0D);
        EXPECT_EQ(m.field(kD000, pu::kAttributes), 0);
    }
}

TEST(PlayerFrameUpdate, GraphicsBytesById) {
    struct Case {
        uint8_t id, tile, attributes;
    } cases[20];
    const uint8_t attributes[10] = {0x0C, 0x0B, 0x0A, 0x09, 0x08, 0x0B, 0x0A, 0x09, 0x08, 0x0B}; // ids 0x0A-0x13
    for (uint8_t id = 0; id < 20; id++) cases[id] = {id, uint8_t(id < 10 ? 0x70 : 0x60), uint8_t(id < 10 ? 0x08 : attributes[id - 10])};
    for (const Case& c : cases) {
        Machine m;
        m.field(kD100, pu::kId, c.id);
        m.run("func_05_41b5", 0xD1);
        EXPECT_EQ(m.field(kD100, pu::kTileBase), c.tile) << std::hex << int(c.id);
        EXPECT_EQ(m.field(kD100, pu::kAttributesBase), c.attributes);
        EXPECT_EQ(m.field(kD100, pu::kAttributes), c.attributes);
        EXPECT_EQ(m.field(kD100, pu::kLocal32), 0xFF);
        EXPECT_EQ(m.t()->d, 0xD1);
    }
}

} // namespace
