// The new-file menu and the new file by name.
#include <algorithm>

#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kState = 0xCBB3, kLayout = 0xCBBB;

struct NewFile : Machine {
    NewFile() {
        for (const char* name : {"func_0602", "func_05b6", "func_09b0", "func_09b8", "func_09bc", "func_02_4601"})
            watch(name);
        map_wram_bank(4);
    }
};

TEST(NewFileMenu, SetUp) {
    NewFile m;
    m.watch("func_02c1");
    m.ram(kState, {0x05, 0x00});
    m.ram(kLayout, {0x01, 0x02, 0x01});
    m.run("func_02_423d");
    EXPECT_EQ(m.bytes(kState, 2), Bytes({0x05, 0x01}));
    EXPECT_EQ(m.bytes(kLayout, 3), Bytes({0x05, 0x00, 0x80}));
    const std::vector<gbx::Call> loads = m.calls_of("func_0602");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].a, 0xA7);
    EXPECT_EQ(loads[1].a, 0xA6);
    EXPECT_EQ(m.call_names().front(), "func_02c1") << "the LCD off before the loads";
    ASSERT_EQ(m.calls_of("func_05b6").size(), 1u);
    EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x08);
    EXPECT_EQ(m.count("func_02_4a57"), 1u);
    EXPECT_EQ(m.io(0xFF40), 0xCF);
}

// Down wins and the cursor cycles 0-2; B or SELECT leave silently; A or
// START open the chosen screen.
TEST(NewFileMenu, Choice) {
    struct Case {
        uint8_t cursor, pressed, state, cursor_after;
        Bytes sounds;
    } cases[] = {
        {2, ms::kDown, 5, 0, {0x84}},       {0, ms::kUp, 5, 2, {0x84}},     {1, ms::kUp | ms::kDown, 5, 2, {0x84}},
        {0, ms::kDown | ms::kA, 5, 1, {0x84}}, {1, ms::kB, 1, 1, {}},        {2, ms::kSelect | ms::kA, 1, 2, {}},
        {0, ms::kA, 2, 0, {0x56}},          {1, ms::kStart, 6, 1, {0x56}},  {2, ms::kA, 7, 2, {0x56}},
        {1, ms::kLeft | ms::kRight, 5, 1, {}},
        {2, ms::kUp, 5, 1, {0x84}},         {1, ms::kUp, 5, 0, {0x84}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.cursor) * 256 + k.pressed);
        NewFile m;
        m.ram(kState, {0x05, 0x01, 0x00, 0x00, 0x33});
        m.ram(kLayout, {0x05, k.cursor, 0x80});
        m.ram(0xC482, {k.pressed});
        m.run("func_02_423d");
        EXPECT_EQ(m.byte(kState), k.state);
        EXPECT_EQ(m.byte(kState + 1), k.state == 5 ? 0x01 : 0x00);
        EXPECT_EQ(m.byte(kState + 4), k.state == 5 ? 0x33 : 0x00) << "the entry mode cleared";
        EXPECT_EQ(m.byte(kLayout + 1), k.cursor_after);
        EXPECT_EQ(m.sounds(), k.sounds);
    }
}

// The slot erased, then loaded, then the entry opened in mode 0.
TEST(NewFileByName, OpensTheEntryOnAClearedSlot) {
    NewFile m;
    m.ram(kState, {0x02, 0x00, 0, 0, 0x55});
    m.write(0xFF98, {0x01});
    m.run("func_02_4470");
    const std::vector<std::string> names = m.call_names();
    std::vector<std::string> seen;
    for (const std::string& n : names)
        if (n == "func_09bc" || n == "func_09b8" || n == "func_02_4601" || n == "func_02_47de") seen.push_back(n);
    EXPECT_EQ(seen, (std::vector<std::string>{"func_09bc", "func_09b8", "func_02_4601", "func_02_47de"}));
    EXPECT_EQ(m.calls_of("func_02_4601")[0].a, 0x00);
    EXPECT_EQ(m.calls_of("func_09bc")[0].high(0xFF98), 0x01);
}

// A name with a character is saved as a new game, completed (the name's
// end and item 2's value are the new game's), in both copies of the slot;
// one of spaces and empty bytes is not, and the battery RAM is untouched.
TEST(NewFileByName, CreatesTheFileOnlyForAName) {
    for (uint8_t named : {0x00, 0x01}) {
        SCOPED_TRACE(int(named));
        NewFile m;
        m.set([](GBContext* c) { std::fill(c->eram, c->eram + c->eram_size, 0x77); });
        m.write(0xFF98, {0x02});
        m.put_wram(4, 0xD7A0, named ? Bytes{'L', 'I', 'N', 0x00, 0x20, 0x00, 'X'} : Bytes{0x20, 0x00, 0x20, 0x00, 0x20, 'X'});
        m.ram(0xC602, Bytes(7, 0x20));
        m.ram(kState, {0x02, 0x02});
        m.run("func_02_4470");
        EXPECT_EQ(m.bytes(kState, 2), Bytes({0x01, 0x00}));
        EXPECT_EQ(m.count("func_09b0"), named ? 1u : 0u);
        EXPECT_EQ(m.bytes(0xC602, 7), named ? Bytes({'L', 'I', 'N', 0x00, 0x00, 0x00, 0x01}) : Bytes(7, 0x20));
        const Bytes block = m.wram(0, 0xC5B0, 0x550);
        for (uint16_t copy : {0xAAB0, 0xBAA0}) {
            const uint8_t* p = m.translated()->eram + (copy - 0xA000);
            EXPECT_EQ(Bytes(p, p + 0x550), named ? block : Bytes(0x550, 0x77)) << std::hex << copy;
        }
    }
}

// Step 1 is the name entry's frame: with nothing pressed it only marks the
// screen's input result.
TEST(NewFileByName, TheNameStepRunsTheEntry) {
    NewFile m;
    m.watch("func_02_4696");
    m.ram(kState, {0x02, 0x01});
    m.ram(0xC482, {0x00});
    m.ram(0xCCA3, {0x00});
    m.run("func_02_4470");
    EXPECT_EQ(m.count("func_02_4696"), 1u);
    EXPECT_EQ(m.byte(0xCCA3), 0x01) << "input_screen_result";
    EXPECT_EQ(m.count("func_02_47de"), 1u);
    EXPECT_EQ(m.bytes(kState, 2), Bytes({0x02, 0x01}));
}

// Six bytes of a name without an end are taken and no more; the new game
// then ends the name at its sixth and sets item 2 after it.
TEST(NewFileByName, TakesSixBytesOfTheName) {
    NewFile m;
    m.write(0xFF98, {0x02});
    m.put_wram(4, 0xD7A0, {'A', 'B', 'C', 'D', 'E', 'F', 'X', 'Y'});
    m.ram(0xC602, Bytes(8, 0x20));
    m.ram(kState, {0x02, 0x02});
    m.run("func_02_4470");
    EXPECT_EQ(m.count("func_09b0"), 1u);
    EXPECT_EQ(m.bytes(0xC602, 8), Bytes({'A', 'B', 'C', 'D', 'E', 0x00, 0x01, 0x20}));
}

} // namespace
