// The flow commands: state and sub-state, the jump tables, call and return,
// the random jump, the room-flag ends, the copy run in RAM and the calls
// into bank 0x15.
#include "script_interpreter.h"
#include "tests/game/fixture/sound_tick.h"

namespace {

using namespace si;

// 80/81 v: the field = v, 0xFF one more; the frame ends (the D7 after it
// waits for the next call).
TEST(FlowCommands, StateAndSubState) {
    struct Case { uint8_t code, v, old, want; };
    const Case cases[] = {
        {0x80, 0x05, 0x00, 0x05}, {0x80, 0xFF, 0x07, 0x08}, {0x80, 0xFF, 0xFF, 0x00}, {0x80, 0x00, 0x09, 0x00},
        {0x81, 0x03, 0x01, 0x03}, {0x81, 0xFF, 0x41, 0x42}, {0x81, 0xFF, 0xFF, 0x00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.code) + " " + std::to_string(k.v) + " " + std::to_string(k.old));
        Machine m;
        m.script({k.code, k.v, 0xD7, 0x09, 0x00});
        m.set_field(kState, {0x11, 0x22});
        m.set_field(k.code == 0x80 ? kState : kSubState, {k.old});
        EXPECT_FALSE(m.frame());
        EXPECT_EQ(m.field(k.code == 0x80 ? kState : kSubState), k.want);
        EXPECT_EQ(m.field(k.code == 0x80 ? kSubState : kState), k.code == 0x80 ? 0x22 : 0x11) << "the other field";
        EXPECT_EQ(m.pointer(), kScript + 2);
        EXPECT_EQ(m.field(kCounter), 0) << "the next item waits for the next call";
    }
}

// 87 address, table and C6 field, table: the entry the byte picks, taken
// in the next call.
TEST(FlowCommands, JumpTables) {
    for (uint8_t n : {0, 1, 2}) {
        for (bool on_field : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (on_field ? " C6" : " 87"));
            Machine m;
            std::vector<uint8_t> s;
            if (on_field) {
                s = {0xC6, 0x70};
                m.set_field(kLocal30, {n});
            } else {
                s = {0x87, 0x34, 0xC6};
                m.ram(0xC634, {n});
            }
            for (uint16_t t : {0x6100, 0x6110, 0x6120}) s.insert(s.end(), {uint8_t(t), uint8_t(t >> 8)});
            m.script(s);
            for (uint8_t i = 0; i < 3; i++) m.put_script(uint16_t(0x6100 + 0x10 * i), {0xD7, uint8_t(0x10 + i), 0x00});
            EXPECT_FALSE(m.frame());
            EXPECT_EQ(m.pointer(), 0x6100 + 0x10 * n);
            EXPECT_EQ(m.field(kCounter), 0) << "not in the same frame";
            m.frame();
            EXPECT_EQ(m.field(kCounter), 0x10 + n);
        }
    }
}

// C0 saves one return address; a second call before the return replaces it.
TEST(FlowCommands, CallAndReturn) {
    Machine m;
    m.script({0xC0, 0x00, 0x61, 0xD7, 0x44, 0x00});
    m.put_script(0x6100, {0xC0, 0x00, 0x62, 0x00});
    m.put_script(0x6200, {0xC1});
    EXPECT_FALSE(m.frame());
    EXPECT_EQ(m.pointer(), 0x6100);
    EXPECT_EQ(m.field(kLocal35), 0x03);
    EXPECT_EQ(m.field(kLocal36), 0x60);
    m.frame();
    EXPECT_EQ(m.pointer(), 0x6200);
    EXPECT_EQ(m.field(kLocal35), 0x03);
    EXPECT_EQ(m.field(kLocal36), 0x61);
    EXPECT_FALSE(m.frame());
    EXPECT_EQ(m.pointer(), 0x6103) << "back after the second call";
    EXPECT_EQ(m.field(kLocal36), 0x61) << "the saved address stays";
    EXPECT_TRUE(m.frame()) << "the end byte after the second call";
}

// C4 a, b: one random bit of the next random byte picks, in this frame.
TEST(FlowCommands, RandomJump) {
    for (uint16_t state : {0x0000, 0x0001, 0x1234, 0xBEEF, 0x8001}) {
        SCOPED_TRACE(state);
        uint8_t high = uint8_t((3u * state) >> 8);
        uint8_t low = uint8_t(high + (state & 0xFF));
        Machine m;
        m.write(0xFF94, {uint8_t(state), uint8_t(state >> 8)});
        m.script({0xC4, 0x00, 0x61, 0x10, 0x61});
        m.put_script(0x6100, {0xD7, 0x0A, 0x00});
        m.put_script(0x6110, {0xD7, 0x0B, 0x00});
        EXPECT_FALSE(m.frame());
        EXPECT_EQ(m.field(kCounter), (low & 1) ? 0x0B : 0x0A);
        EXPECT_EQ(m.hram(0xFF94), low);
        EXPECT_EQ(m.hram(0xFF95), high);
    }
}

// CD/CE/CF: a set bit of the room's flag byte ends the script in this
// frame on the lone end byte; a clear one goes on.
TEST(FlowCommands, EndOnRoomFlag) {
    struct Case { uint8_t code, flags; bool ends; };
    const Case cases[] = {
        {0xCD, 0x20, true}, {0xCD, 0xDF, false}, {0xCE, 0x40, true}, {0xCE, 0xBF, false},
        {0xCF, 0x80, true}, {0xCF, 0x7F, false}, {0xCF, 0xFF, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.code) + " " + std::to_string(k.flags));
        Machine m;
        m.ram(0xCC49, {0x00}); // map_group
        m.ram(0xCC4C, {0x35}); // room_index
        uint8_t page = m.read(0x09A8);
        m.ram(uint16_t(page << 8 | 0x35), {k.flags});
        m.script({k.code, 0xD7, 0x06, 0x00});
        EXPECT_EQ(m.frame(), k.ends);
        EXPECT_EQ(m.pointer(), k.ends ? kEndByte : kScript + 3);
        EXPECT_EQ(m.field(kCounter), k.ends ? 0 : 6);
    }
}

// 83 bank, address: 256 bytes to 0xC300 and on there in this frame.
TEST(FlowCommands, RunCopiedScript) {
    std::vector<uint8_t> source(256);
    for (int i = 0; i < 256; i++) source[i] = uint8_t(i ^ 0x5A);
    source[0] = 0xD7;
    source[1] = 0x07;
    source[2] = 0x00;
    Machine m;
    m.put_rom(0x14, 0x5000, source);
    m.put_rom(0x14, 0x5100, {0xEE});
    m.ram(0xC400, {0x77});
    m.script({0x83, 0x14, 0x00, 0x50, 0xD7, 0x01});
    EXPECT_FALSE(m.frame());
    EXPECT_EQ(m.wram(0, 0xC300, 256), source) << "the whole 256 bytes, whatever the script's length";
    EXPECT_EQ(m.byte(0xC400), 0x77) << "not one more";
    EXPECT_EQ(m.field(kCounter), 0x07);
    EXPECT_EQ(m.pointer(), 0xC302);
    for (int n = 1; n < 7; n++) EXPECT_FALSE(m.frame());
    EXPECT_TRUE(m.frame()) << "the copy's end byte after the wait";
}

// The copy's bank is named in the shadow, so a sound tick landing in the
// copy maps it back; bank 0x0B is named again before the copy runs, and the
// bytes beside the shadow are kept.
TEST(FlowCommands, CopiedScriptUnderASoundTick) {
    std::vector<uint8_t> source(256);
    for (int i = 0; i < 256; i++) source[i] = uint8_t(i * 7 + 3);
    source[0] = 0xD7;
    source[1] = 0x07;
    Machine m;
    m.put_rom(0x14, 0x5000, source);
    m.put_rom(0x0B, 0x5000, std::vector<uint8_t>(256, 0xEE));
    m.write(0xFF96, {0x5A});
    m.write(0xFF98, {0xA5});
    m.watch("func_0b_4000");
    m.script({0x83, 0x14, 0x00, 0x50, 0xD7, 0x01});
    gbx::sound_tick_in(m, 0x00);
    EXPECT_FALSE(m.frame());
    const std::vector<gbx::Call> ticks = m.calls_of("func_0ce3");
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks[0].shadow, 0x14);
    EXPECT_EQ(ticks[0].rom_bank, 0x14);
    EXPECT_EQ(m.wram(0, 0xC300, 256), source);
    const std::vector<gbx::Call> steps = m.calls_of("func_0b_4000");
    ASSERT_EQ(steps.size(), 2u) << "the command and the copy's first item";
    for (const gbx::Call& c : steps) {
        EXPECT_EQ(c.shadow, 0x0B);
        EXPECT_EQ(c.rom_bank, 0x0B);
    }
    EXPECT_EQ(m.read(0xFF96), 0x5A);
    EXPECT_EQ(m.read(0xFF98), 0xA5);
}

// The copied scripts of id 0x4F that the image holds, each run from its
// copy command to its end, the texts' boxes closed at once: the frames of
// the texts and animations (the waits between them), where the moves leave
// the record (a move of n frames is n - 1 steps), and the scene step
// written or the room bit toggled last (from 0x34, where a write, an OR
// and another bit differ).
TEST(FlowCommands, CopiedScriptsOfTheImage) {
    struct Event {
        int frame;
        const char* what; // "text" (B:C) or "animation" (A)
        uint16_t value;
    };
    const struct {
        uint16_t source;
        std::vector<Event> events;
        int end;
        uint8_t y, x, speed, angle;
        uint16_t address;
        uint8_t value;
    } cases[] = {
        // Placed; wait 30; speed, angle, animation 2, a move of 0x58 frames
        // up; animation 1; wait 60; four texts 10 frames apart; step 0x0B.
        {0x4A6D,
         {{34, "animation", 0x02}, {124, "animation", 0x01}, {185, "text", 0x1E00}, {196, "text", 0x1E02},
          {207, "text", 0x1E03}, {218, "text", 0x1E04}},
         229, 0xE0 - 0x57, 0x80, 0x28, 0x00, 0xCFD0, 0x0B},
        // Placed; speed, angle, a move of 0x80 frames down at half a pixel;
        // animation 0x10; wait 60; a text; wait 60; bit 1 of 0xCFC0.
        {0x4A91, {{133, "animation", 0x10}, {194, "text", 0x171A}}, 256, 0x3F, 0x60, 0x14, 0x10, 0xCFC0, 0x36},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.source);
        Machine m;
        m.watch("func_184b");
        m.watch("func_25cb");
        m.script({0x83, 0x14, uint8_t(k.source), uint8_t(k.source >> 8)});
        m.ram(k.address, {0x34});
        std::vector<Event> seen;
        int frame = 0;
        bool ended = false;
        while (!ended && frame < 400) {
            ended = m.frame();
            frame++;
            for (const gbx::Call& c : m.calls_of("func_184b")) seen.push_back({frame, "text", c.bc()});
            for (const gbx::Call& c : m.calls_of("func_25cb")) seen.push_back({frame, "animation", c.a});
            m.ram(0xCBA0, {0x00});
            if (frame == 1) {
                EXPECT_EQ(m.field(kY), k.source == 0x4A6D ? 0xE0 : 0x00) << "placed in the first frame";
                EXPECT_EQ(m.field(kX), k.x);
            }
        }
        EXPECT_EQ(frame, k.end) << "the end byte";
        ASSERT_EQ(seen.size(), k.events.size());
        for (size_t i = 0; i < seen.size(); i++) {
            EXPECT_EQ(seen[i].frame, k.events[i].frame) << i;
            EXPECT_STREQ(seen[i].what, k.events[i].what) << i;
            EXPECT_EQ(seen[i].value, k.events[i].value) << i;
        }
        EXPECT_EQ(m.field(kY), k.y);
        EXPECT_EQ(m.field(kX), k.x);
        EXPECT_EQ(m.byte(kRecord + 0x10), k.speed) << "speed";
        EXPECT_EQ(m.byte(kRecord + 0x09), k.angle) << "angle";
        EXPECT_EQ(m.byte(k.address), k.value);
    }
}

// E0 address and E1 address, p: the routine with bank 0x15 mapped, A = E =
// p, HL = BC = its address, D = the record's page; bank 0x0B and D come back
// and the script goes on in this frame.
TEST(FlowCommands, CallsIntoBank15) {
    for (bool with_param : {false, true}) {
        SCOPED_TRACE(with_param ? "E1" : "E0");
        Machine m;
        std::vector<uint8_t> s = {uint8_t(with_param ? 0xE1 : 0xE0), 0x00, 0x7E};
        if (with_param) s.push_back(0x3C);
        s.insert(s.end(), {0xD7, 0x08, 0x00});
        m.script(s);
        EXPECT_FALSE(m.frame());
        ASSERT_EQ(m.calls_of("probe").size(), 1u);
        const gbx::Call& c = m.calls_of("probe")[0];
        EXPECT_EQ(c.rom_bank, 0x15);
        EXPECT_EQ(c.d, kPage);
        EXPECT_EQ(c.hl(), 0x7E00);
        EXPECT_EQ(c.bc(), 0x7E00);
        if (with_param) {
            EXPECT_EQ(c.a, 0x3C);
            EXPECT_EQ(c.e, 0x3C);
        }
        EXPECT_EQ(m.byte(0xCFC1), 0x99) << "what the routine wrote";
        EXPECT_EQ(m.field(kCounter), 0x08) << "the next item ran in this frame";
        EXPECT_EQ(m.pointer(), kScript + s.size() - 1);
    }
}

} // namespace
