// The two characters' frames: which frame the controlled character shows,
// the group its state adds, and what is sent to VRAM and when.
#include "item_objects.h"

namespace {

using iob::Bytes;

constexpr uint16_t kPoseDirection = 0xCC80, kPoseRequest = 0xCC81, kTextBox = 0xCBA0, kItem01Level = 0xC6A9;

// Frames of id 0 at 06:7110 and of id 0x0B at 06:7400: frame f shows
// sprite f AND 7 and sends the tiles of a graphics word made from f; the
// frames 0x10-0x1F send none. Sprites of id 0 at 06:7300, of id 0x0B at
// 06:7340: sprite s is the layout word 0xC100 + 0x10 s (+ 8 for 0x0B).
class Machine : public iob::Machine {
public:
    Machine() {
        Bytes frames, words(40, 0), sprites;
        words[0] = 0x10; words[1] = 0x71;
        words[0x16] = 0x00; words[0x17] = 0x74;
        put_rom(0x06, 0x4447, words);
        words.assign(40, 0);
        words[0] = 0x00; words[1] = 0x73;
        words[0x16] = 0x40; words[0x17] = 0x73;
        put_rom(0x06, 0x4497, words);
        for (int f = 0; f < 0x60; f++) {
            const uint16_t word = f >= 0x10 && f < 0x20 ? 0 : graphics(uint8_t(f));
            frames.insert(frames.end(), {uint8_t(f & 7), uint8_t(word), uint8_t(word >> 8)});
        }
        put_rom(0x06, 0x7110, frames);
        put_rom(0x06, 0x7400, frames);
        for (int s = 0; s < 8; s++) sprites.insert(sprites.end(), {uint8_t(s << 4), 0xC1});
        put_rom(0x06, 0x7300, sprites);
        for (int s = 0; s < 8; s++) sprites[2 * s] |= 8;
        put_rom(0x06, 0x7340, sprites);
        ram(0xD000, {0x01, 0x00});
        field(0xD0, iob::kLocal32, 0xFF);
        field(0xD0, Field(0x1A), 0x80);
        ram(0xD100, {0x01, 0x0B});
        field(0xD1, iob::kLocal32, 0xFF);
        watch("func_0566");
    }
    using Field = iob::Field;
    // Bank bit 0 from the frame, 2 to 30 tiles, an address from 0x4000 on.
    static uint16_t graphics(uint8_t f) {
        return uint16_t((0x4000 + f * 0x40) | (f & 1) | ((f % 15 + 1) * 2) | 0x10 * (f & 2));
    }
    void frame() { run("func_06_44bf"); }
    struct Sent {
        uint8_t b, c;
        uint16_t hl, de;
    };
    std::vector<Sent> sent() const {
        std::vector<Sent> out;
        for (const gbx::Call& c : calls_of("func_0566")) out.push_back({c.b, c.c, c.hl(), c.de()});
        return out;
    }
    uint16_t layout(uint8_t page) const { return uint16_t(field(page, Field(0x1F)) << 8 | field(page, Field(0x1E))); }
};

TEST(CharacterFrames, Sends) {
    struct Case {
        const char* what;
        uint8_t frame, direction;
        uint8_t shown;  // the frame number sent
    } cases[] = {
        {"below the direction groups", 0x05, 3, 0x05},
        {"a direction group", 0x54, 2, 0x56},
        {"the group's last", 0x57, 3, 0x5A},
        {"no tiles", 0x12, 1, 0x12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.field(0xD0, iob::kLocal31, c.frame);
        m.field(0xD0, iob::kDirection, c.direction);
        m.field(0xD1, iob::kLocal31, 0x21);
        m.field(0xD1, iob::Field(0x1A), 0x80);
        m.frame();
        EXPECT_EQ(m.field(0xD0, iob::kLocal32), c.shown);
        EXPECT_EQ(m.layout(0xD0), 0x0100 + 0x10 * (c.shown & 7));
        EXPECT_EQ(m.layout(0xD1), 0x0100 + 0x10 * (0x21 & 7) + 8);
        EXPECT_EQ(m.byte(kPoseDirection), 0xFF);
        std::vector<Machine::Sent> sent = m.sent();
        const bool tiles = c.shown < 0x10 || c.shown >= 0x20;
        ASSERT_EQ(sent.size(), tiles ? 2u : 1u);
        const uint16_t word = Machine::graphics(c.shown);
        if (tiles) {
            EXPECT_EQ(sent[0].c, 0x1A + (word & 1));
            EXPECT_EQ(sent[0].b, uint8_t((word & 0x1E) - 1));
            EXPECT_EQ(sent[0].hl, word & ~0x10);
            EXPECT_EQ(sent[0].de, 0x8701);
        }
        EXPECT_EQ(sent.back().de, 0x8601) << "ids from 0x0A on";
        EXPECT_EQ(sent.back().hl, Machine::graphics(0x21) & ~0x10);
        // The same frames again send nothing.
        m.frame();
        EXPECT_EQ(m.sent().size(), 0u);
    }
}

TEST(CharacterFrames, Hidden) {
    Machine m;
    m.field(0xD0, iob::Field(0x1A), 0x7F);
    m.field(0xD0, iob::kLocal31, 0x03);
    m.field(0xD1, iob::kLocal31, 0x05);
    m.field(0xD1, iob::Field(0x1A), 0x80);
    m.frame();
    EXPECT_EQ(m.field(0xD0, iob::kLocal32), 0xFF);
    EXPECT_EQ(m.layout(0xD0), 0x0000);
    ASSERT_EQ(m.sent().size(), 1u);
    EXPECT_EQ(m.field(0xD1, iob::kLocal32), 0x05);
    // A hidden second character ends the step.
    Machine n;
    n.field(0xD0, iob::kLocal31, 0x03);
    n.field(0xD1, iob::kLocal31, 0x05);
    n.frame();
    EXPECT_EQ(n.sent().size(), 1u);
    EXPECT_EQ(n.field(0xD1, iob::kLocal32), 0xFF);
}

// The frame of D000: its own, or the pose of the item-use record with the
// highest priority above its own (the later page on a tie).
TEST(CharacterFrames, PoseOfAnItemRecord) {
    struct Case {
        uint8_t own_priority;
        Bytes priorities;  // D2-D5
        uint8_t id;        // of D000
        uint8_t frame;
    } cases[] = {
        {0, {0, 3, 0, 0}, 0, 0x33}, {3, {0, 3, 0, 0}, 0, 0x01}, {2, {0, 3, 3, 0}, 0, 0x34},
        {0, {7, 3, 0, 0}, 0, 0x32}, {0, {0, 0, 0, 0}, 0, 0x01}, {0, {0, 3, 0, 0}, 5, 0x01},
        {0, {0, 1, 0, 4}, 0, 0x35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.own_priority) << " " << int(c.id));
        Machine m;
        m.field(0xD0, iob::kId, c.id);
        m.field(0xD0, iob::kLocal31, 0x01);
        m.field(0xD0, iob::kLocal3F, c.own_priority);
        for (int i = 0; i < 4; i++) {
            m.field(uint8_t(0xD2 + i), iob::kLocal3F, c.priorities[i]);
            m.field(uint8_t(0xD2 + i), iob::kLocal31, uint8_t(0x32 + i));
        }
        // Page D6 is past the scan.
        m.field(0xD6, iob::kLocal3F, 0x7F);
        m.field(0xD6, iob::kLocal31, 0x36);
        // L has no bit of the id in common, so only the id can choose the path.
        m.set([](GBContext* x) { x->l = 0x0A; });
        m.run("func_06_4549");
        EXPECT_EQ(m.translated()->b, c.frame);
    }
}

TEST(CharacterFrames, Groups) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, uint8_t>> ram;
        uint8_t group;
    } cases[] = {
        {"nothing", {}, 0},
        {"carrying", {{iob::kCarryState, 0x83}}, 2},
        {"on the vehicle", {{iob::kControlled, 0xD1}, {0xD101, 0x0A}}, 1},
        {"carrying on it", {{iob::kCarryState, 0x83}, {iob::kControlled, 0xD1}, {0xD101, 0x0A}}, 3},
        {"second character, no vehicle", {{iob::kControlled, 0xD1}, {0xD101, 0x0B}}, 0},
        {"pulling", {{iob::kPullState, 0x03}, {iob::kFrontAttack, 1}}, 9},
        {"front attack 1", {{iob::kFrontAttack, 1}}, 7},
        {"front attack 2", {{iob::kFrontAttack, 2}}, 8},
        {"front attack 3", {{iob::kFrontAttack, 3}}, 8},
        {"push asked for", {{kPoseRequest, 1}}, 4},
        {"pushing a wall", {{0xD033, 0x0C}, {iob::kInputHeld, 0x20}}, 4},
        {"a wall, not held", {{0xD033, 0x0C}}, 0},
        {"a wall, request bit 7", {{0xD033, 0x0C}, {iob::kInputHeld, 0x20}, {kPoseRequest, 0x80}}, 0},
        {"a wall, a text box", {{0xD033, 0x0C}, {iob::kInputHeld, 0x20}, {kTextBox, 1}}, 0},
        {"a wall, a pose owner", {{0xD033, 0x0C}, {iob::kInputHeld, 0x20}, {iob::kPoseOwners, 1}}, 0},
        {"item 0x01 on A", {{iob::kButtonA, 0x01}, {kItem01Level, 1}}, 5},
        {"item 0x01 on B, level 2", {{iob::kButtonB, 0x01}, {kItem01Level, 2}}, 6},
        {"item 0x01 on A, level 2", {{iob::kButtonA, 0x01}, {kItem01Level, 2}}, 6},
        {"another item on B", {{iob::kButtonB, 0x02}}, 0},
        {"first character, the vehicle's id on the second", {{iob::kControlled, 0xD0}, {0xD101, 0x0A}}, 0},
        {"second character, no vehicle, pulling",
         {{iob::kControlled, 0xD1}, {0xD101, 0x0B}, {iob::kPullState, 0x03}}, 9},
        {"front attack 2 over a push request", {{iob::kFrontAttack, 2}, {kPoseRequest, 1}}, 8},
        {"push asked for, item 0x01 on A", {{kPoseRequest, 1}, {iob::kButtonA, 0x01}, {kItem01Level, 1}}, 4},
        {"a pose owner, item 0x01 on A", {{iob::kPoseOwners, 1}, {iob::kButtonA, 0x01}, {kItem01Level, 1}}, 5},
        {"request bit 7, item 0x01 on A", {{kPoseRequest, 0x81}, {iob::kButtonA, 0x01}, {kItem01Level, 1}}, 5},
        {"a wall, a text box, item 0x01 on A",
         {{0xD033, 0x0C}, {iob::kInputHeld, 0x20}, {kTextBox, 1}, {iob::kButtonA, 0x01}, {kItem01Level, 1}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.field(0xD0, iob::kDirection, 3);
        m.field(0xD0, iob::kLocal34, 0x77);
        for (const auto& [address, value] : c.ram) m.ram(address, {value});
        m.set([](GBContext* x) { x->c = 0x55; x->l = 0x00; });
        m.run("func_06_457f");
        EXPECT_EQ(m.field(0xD0, iob::kDirection), 3);
        EXPECT_EQ(m.translated()->a, c.group * 4);
        EXPECT_EQ(m.field(0xD0, iob::kLocal34), c.group * 4);
    }
    {
        SCOPED_TRACE("lifting: carry_state itself, nothing kept");
        Machine m;
        m.ram(iob::kCarryState, {0xC2});
        m.field(0xD0, iob::kLocal34, 0x77);
        m.run("func_06_457f");
        EXPECT_EQ(m.translated()->a, 0xC2);
        EXPECT_EQ(m.field(0xD0, iob::kLocal34), 0x77);
    }
    {
        SCOPED_TRACE("pushing keeps the direction; facing up turns up");
        Machine m;
        m.ram(kPoseDirection, {0xFF});
        m.field(0xD0, iob::kDirection, 3);
        m.ram(kPoseRequest, {1});
        m.run("func_06_457f");
        EXPECT_EQ(m.byte(kPoseDirection), 3);
        Machine n;
        n.field(0xD0, iob::kDirection, 3);
        n.ram(iob::kFaceUp, {1});
        n.ram(iob::kCarryState, {0x83});
        n.run("func_06_457f");
        EXPECT_EQ(n.field(0xD0, iob::kDirection), 0);
    }
    {
        SCOPED_TRACE("added to the frame only while animation 0x10 runs");
        for (uint8_t animation : {0x10, 0x11}) {
            Machine m;
            m.field(0xD0, iob::kLocal31, 0x02);
            m.field(0xD0, iob::kLocal30, animation);
            m.ram(iob::kFrontAttack, {1});
            m.run("func_06_4549");
            EXPECT_EQ(m.translated()->b, animation == 0x10 ? 0x02 + 7 * 4 : 0x02);
        }
    }
}

// Facing up turns the character up on every way to the group.
TEST(CharacterFrames, FacingUp) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, uint8_t>> ram;
        uint8_t group;
    } cases[] = {
        {"nothing else", {}, 0},
        {"front attack 1", {{iob::kFrontAttack, 1}}, 7},
        {"a wall, held", {{0xD033, 0x0C}, {iob::kInputHeld, 0x20}}, 0},
        {"a wall, held, a text box", {{0xD033, 0x0C}, {iob::kInputHeld, 0x20}, {kTextBox, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.field(0xD0, iob::kDirection, 3);
        m.ram(iob::kFaceUp, {1});
        for (const auto& [address, value] : c.ram) m.ram(address, {value});
        m.set([](GBContext* x) { x->l = 0x00; });
        m.run("func_06_457f");
        EXPECT_EQ(m.field(0xD0, iob::kDirection), 0);
        EXPECT_EQ(m.field(0xD0, iob::kLocal34), c.group * 4);
    }
}

// The direction groups' first frame, by every id of the table; the tile area
// by the id, 0x0A the first of the second area.
TEST(CharacterFrames, DirectionGroupsById) {
    const uint8_t start[10] = {0x54, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0xFF};
    for (uint8_t id = 0; id < 10; id++) {
        for (int frame : {start[id] - 1, int(start[id])}) {
            if (frame < 0 || frame > 0x5C) frame = 0x5C;
            SCOPED_TRACE(testing::Message() << int(id) << " " << frame);
            Machine m;
            for (uint8_t i = 1; i <= 0x0A; i++) {
                m.put_rom(0x06, uint16_t(0x4447 + 2 * i), {0x10, 0x71});
                m.put_rom(0x06, uint16_t(0x4497 + 2 * i), {0x00, 0x73});
            }
            m.field(0xD0, iob::kId, id);
            m.field(0xD0, iob::kLocal30, 0x11);
            m.field(0xD0, iob::kLocal31, uint8_t(frame));
            m.field(0xD0, iob::kDirection, 3);
            m.field(0xD1, iob::kId, 0x0A);
            m.field(0xD1, iob::kLocal31, 0x21);
            m.field(0xD1, iob::Field(0x1A), 0x80);
            m.frame();
            const uint8_t shown = uint8_t(frame >= start[id] ? frame + 3 : frame);
            EXPECT_EQ(m.field(0xD0, iob::kLocal32), shown);
            std::vector<Machine::Sent> sent = m.sent();
            ASSERT_EQ(sent.size(), shown >= 0x10 && shown < 0x20 ? 1u : 2u);
            if (sent.size() == 2) { EXPECT_EQ(sent[0].de, 0x8701); }
            EXPECT_EQ(sent.back().de, 0x8601);
        }
    }
}

// Only bit 7 of each character's draw flags says it is shown.
TEST(CharacterFrames, ShownByBit7) {
    struct Case {
        uint8_t first, second;
        size_t sent;
    } cases[] = {{0x7F, 0x00, 0}, {0x3F, 0x80, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.first));
        Machine m;
        m.field(0xD0, iob::Field(0x1A), c.first);
        m.field(0xD0, iob::kLocal31, 0x03);
        m.field(0xD1, iob::Field(0x1A), c.second);
        m.field(0xD1, iob::kLocal31, 0x05);
        m.frame();
        EXPECT_EQ(m.sent().size(), c.sent);
    }
}

// One frame entry of each id: the sprite word read low byte first, the bank
// bit from the graphics word alone, and a word whose bytes are equal or share
// no bit still sends.
TEST(CharacterFrames, FrameEntry) {
    Machine m;
    Bytes sprites;
    for (int s = 0; s < 8; s++) sprites.insert(sprites.end(), {uint8_t(s << 4 | s), uint8_t(0xC0 | s)});
    m.put_rom(0x06, 0x7300, sprites);
    m.put_rom(0x06, 0x7110 + 3 * 0x03, {0x02, 0x42, 0x42});  // its word's high byte at an odd page
    m.put_rom(0x06, 0x7400 + 3 * 0x21, {0x03, 0x03, 0x40});  // at an even page
    m.field(0xD0, iob::kLocal31, 0x03);
    m.field(0xD1, iob::kLocal31, 0x21);
    m.field(0xD1, iob::Field(0x1A), 0x80);
    m.frame();
    EXPECT_EQ(m.layout(0xD0), 0x0222);
    EXPECT_EQ(m.layout(0xD1), 0x0138);
    std::vector<Machine::Sent> sent = m.sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].c, 0x1A);
    EXPECT_EQ(sent[0].b, 0x01);
    EXPECT_EQ(sent[0].hl, 0x4242);
    EXPECT_EQ(sent[1].c, 0x1B);
    EXPECT_EQ(sent[1].b, 0x01);
    EXPECT_EQ(sent[1].hl, 0x4003);
    EXPECT_EQ(sent[1].de, 0x8601);
}

// The tables' words the image holds, read through one frame of each id:
// ids 0, 1 and 8 share the frames at 06:5739, 9 and 0x13 those at 06:5ED2;
// ids 0-9 share the sprite words at 06:5D9E, and 0x13 takes its sprite words
// from 06:5ED2 as well. Ids 2-7 get frame words here, the image has none.
TEST(CharacterFrames, TablesOfTheImage) {
    struct Case {
        uint8_t id;
        uint16_t layout;
    } cases[] = {{0x00, 0x0110}, {0x01, 0x0110}, {0x08, 0x0110}, {0x09, 0x0160}, {0x13, 0x0260},
                 {0x02, 0x0110}, {0x03, 0x0110}, {0x04, 0x0110}, {0x05, 0x0110}, {0x06, 0x0110},
                 {0x07, 0x0110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        iob::Machine m;
        for (uint8_t id = 2; id < 8; id++) m.put_rom(0x06, uint16_t(0x4447 + 2 * id), {0x39, 0x57});
        // Frames 0-2: sprites 0, 1, 3 and 5, 6, 7; no tiles.
        m.put_rom(0x06, 0x5739, {0x00, 0, 0, 0x01, 0, 0, 0x03, 0, 0});
        m.put_rom(0x06, 0x5ED2, {0x05, 0, 0, 0x06, 0, 0, 0x07, 0, 0});
        Bytes words;
        for (int s = 0; s < 8; s++) words.insert(words.end(), {uint8_t(0x10 * s), 0x01});
        m.put_rom(0x06, 0x5D9E, words);
        m.put_rom(0x06, 0x5ED2 + 2 * 5, {0x50, 0x02, 0x60, 0x02, 0x70, 0x02});
        m.field(0xD0, iob::kId, c.id);
        m.set([](GBContext* x) { x->a = 0x01; x->h = 0xD0; });
        m.run("func_06_450c", 0xD0);
        EXPECT_EQ(m.field(0xD0, iob::Field(0x1F)) << 8 | m.field(0xD0, iob::Field(0x1E)), c.layout);
        EXPECT_TRUE(m.translated()->f_z) << "no tiles";
    }
}

} // namespace
