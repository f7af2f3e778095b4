// Codes typed on the grid: the new file by code, the code subscreen's
// requests and results, the error pause, and the second-name subscreen.
// The code services' answer is the stand-in's setting; the decoded bytes
// the screens read are the typed buffer's, copied over them.
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kState = 0xCBB3, kSubstate = 0xCBB4, kTimer = 0xCBBF, kKind = 0xCBCB, kRunState = 0xCBCC;
constexpr uint16_t kRequest = 0xCCA2, kResult = 0xCCA3, kCodes = 0xD7C0, kFade = 0xC4AB;

struct Codes : Machine {
    Codes() {
        map_wram_bank(4);
        for (const char* name : {"func_03_4836", "func_0602", "func_09b8", "func_09b0", "func_02_4601"}) watch(name);
    }
    // The check's result, then the comparison's with the save and the
    // application's (which means nothing).
    void answer(uint8_t result, uint8_t identity = 0, uint8_t applied = 0) {
        put_at("func_03_4836.result", {result});
        put_at("func_03_4836.identity", {identity});
        put_at("func_03_4836.applied", {applied});
    }
    std::vector<uint16_t> services() const {
        std::vector<uint16_t> bc;
        for (const gbx::Call& c : calls_of("func_03_4836")) bc.push_back(c.bc());
        return bc;
    }
    Bytes groups() const {
        Bytes g;
        for (const gbx::Call& c : calls_of("func_0602")) g.push_back(c.a);
        return g;
    }
};

Bytes then(Bytes bytes, uint8_t last) {
    bytes.push_back(last);
    return bytes;
}

// The subscreen's check by the request: the kind asked of the check, the
// game identity, then the value rule; accepted codes close with 0x4D. What
// the application answers is not the result.
TEST(CodeSubscreen, CheckByRequest) {
    struct Case {
        const char* what;
        uint8_t request, value, answer;
        std::vector<uint16_t> services;
        bool accepted;
        uint8_t result, request_after;
        uint8_t identity = 0, applied = 0;
    } cases[] = {
        {"any value", 0xFF, 0x25, 0, {0x0103, 0x0200}, true, 0x25, 0x00},
        {"the asked value", 0x95, 0x15, 0, {0x0103, 0x0200}, true, 0x00, 0x95},
        {"another value", 0x95, 0x25, 0, {0x0103, 0x0200}, false, 0x01, 0x95},
        {"value above bit 5", 0xA4, 0x24, 0, {0x0103, 0x0200}, true, 0x00, 0xA4},
        {"fifteen symbols", 0x02, 0x3F, 0, {0x0102, 0x0200, 0x0402}, true, 0x00, 0x02, 0, 0x5C},
        {"any value of another save", 0xFF, 0x25, 0, {0x0103, 0x0200}, false, 0x01, 0xFF, 1},
        {"fifteen symbols of another save", 0x02, 0x3F, 0, {0x0102, 0x0200}, false, 0x01, 0x02, 1},
        {"an invalid code", 0xFF, 0x25, 3, {0x0103}, false, 0x01, 0xFF},
        {"an invalid long code", 0x02, 0x25, 1, {0x0102}, false, 0x01, 0x02},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Codes m;
        m.answer(k.answer, k.identity, k.applied);
        m.ram(kKind, {0x06, 0x01});
        m.ram(kState, {0x00, 0x02});
        m.ram(kRequest, {k.request, 0x07});
        Bytes code(0x20, 0x41);
        code[4] = k.value;
        m.put_wram(4, kCodes, code);
        m.put_wram(4, kCodes + 0x20, {0x99});
        m.ram(0xCEE0, {0x5A});
        m.run("func_02_4531");
        EXPECT_EQ(m.bytes(0xCEC0, 0x21), then(code, 0x5A)) << "the check gets the typed code, 32 bytes";
        EXPECT_EQ(m.services(), k.services);
        EXPECT_EQ(m.byte(kResult), k.result);
        EXPECT_EQ(m.byte(kRequest), k.request_after);
        EXPECT_EQ(m.byte(kRunState), k.accepted ? 0x02 : 0x01);
        EXPECT_EQ(m.byte(kSubstate), k.accepted ? 0x02 : 0x04);
        EXPECT_EQ(m.sounds(), k.accepted ? Bytes({0x4D, 0x55}) : Bytes({0x5A}));
        EXPECT_EQ(m.groups(), k.accepted ? Bytes{} : Bytes{0xAD});
        if (!k.accepted) { EXPECT_EQ(m.byte(kTimer), 0x10); }
    }
}

// The new file by code: a valid code of kind 0 is applied to the slot and
// saved as a new game, back to the file select with no sound; field 0x12
// set with field 5 clear is refused.
TEST(CodeNewFile, CheckAndCreate) {
    struct Case {
        const char* what;
        uint8_t answer, field5, field12;
        bool created;
    } cases[] = {
        {"valid", 0, 0x00, 0x00, true},
        {"both fields", 0, 0x01, 0x02, true},
        {"field 0x12 alone", 0, 0x00, 0x02, false},
        {"invalid", 2, 0x01, 0x00, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Codes m;
        m.answer(k.answer);
        m.ram(kState, {0x06, 0x02});
        Bytes code(0x20, 0x41);
        code[5] = k.field5;
        code[0x12] = k.field12;
        code[0x1F] = 0x42;
        m.put_wram(4, kCodes, code);
        m.put_wram(4, kCodes + 0x20, {0x99});
        m.ram(0xCEE0, {0x5A});
        m.run("func_02_44e6");
        EXPECT_EQ(m.bytes(0xCEC0, 0x21), then(code, 0x5A)) << "the check gets the typed code, 32 bytes";
        EXPECT_EQ(m.count("func_09b8"), k.created ? 1u : 0u);
        EXPECT_EQ(m.count("func_09b0"), k.created ? 1u : 0u);
        if (k.created) {
            EXPECT_EQ(m.services(), (std::vector<uint16_t>{0x0100, 0x0400}));
            EXPECT_EQ(m.bytes(kState, 2), Bytes({0x01, 0x00}));
            EXPECT_EQ(m.sounds(), Bytes{});
        } else {
            EXPECT_EQ(m.bytes(kState, 2), Bytes({0x06, 0x04}));
            EXPECT_EQ(m.sounds(), Bytes{0x5A});
        }
    }
}

// The error pause: sixteen frames whatever is held, then it waits for any
// button and gives the input back with the code screen's map; the menu
// ornaments are drawn on every frame.
TEST(CodeSubscreen, ErrorPause) {
    Codes m;
    m.ram(kKind, {0x06, 0x01});
    m.ram(kState, {0x00, 0x04});
    m.ram(kTimer, {0x10});
    m.ram(kFade, {0x00});
    m.watch("func_02_4c97");
    for (int frame = 0; frame < 16; frame++) {
        m.ram(0xC481, {ms::kA, 0x00});
        m.run("func_02_4531");
        ASSERT_EQ(m.byte(kSubstate), 0x04) << frame;
    }
    m.ram(0xC481, {0x00, 0x00});
    m.run("func_02_4531");
    EXPECT_EQ(m.byte(kSubstate), 0x04);
    EXPECT_EQ(m.groups(), Bytes{});
    m.ram(0xC481, {ms::kSelect, 0x00});
    m.run("func_02_4531");
    EXPECT_EQ(m.byte(kSubstate), 0x01);
    EXPECT_EQ(m.groups(), Bytes{0xAC});
    EXPECT_EQ(m.count("func_02_4c97"), 1u) << "the ornaments every frame";
}

// Any one button ends the pause, Up as well.
TEST(CodeSubscreen, ErrorPauseAnyButton) {
    for (uint8_t held : {ms::kA, ms::kB, ms::kSelect, ms::kStart, ms::kRight, ms::kLeft, ms::kUp, ms::kDown}) {
        SCOPED_TRACE(int(held));
        Codes m;
        m.ram(kKind, {0x06, 0x01});
        m.ram(kState, {0x00, 0x04});
        m.ram(kTimer, {0x00});
        m.ram(0xC481, {held, 0x00});
        m.run("func_02_4531");
        EXPECT_EQ(m.byte(kSubstate), 0x01);
    }
}

// The file menu's code state runs the input and the pause as the subscreen
// does.
TEST(CodeNewFile, InputAndPause) {
    Codes m;
    m.ram(kState, {0x06, 0x01});
    m.ram(kFade, {0x00});
    m.ram(0xCBBC, {0x00});
    m.ram(kResult, {0x00});
    m.ram(0xC481, {ms::kDown, ms::kDown});
    m.run("func_02_44e6");
    EXPECT_EQ(m.byte(0xCBBC), 0x10);
    EXPECT_EQ(m.byte(kResult), 0x01);
    EXPECT_EQ(m.sounds(), Bytes{0x84});
    Codes p;
    p.ram(kState, {0x06, 0x04});
    p.ram(kTimer, {0x10});
    p.ram(0xC481, {ms::kA, 0x00});
    p.run("func_02_44e6");
    EXPECT_EQ(p.bytes(kState, 2), Bytes({0x06, 0x04}));
    EXPECT_EQ(p.byte(kTimer), 0x0F);
}

// Quitting the code subscreen and the file menu's quit.
TEST(CodeSubscreen, Quit) {
    Codes m;
    m.ram(kKind, {0x06, 0x01});
    m.ram(kState, {0x00, 0x03});
    m.ram(kRequest, {0xFF, 0x01});
    m.run("func_02_4531");
    EXPECT_EQ(m.byte(kRunState), 0x02);
    EXPECT_EQ(m.bytes(kRequest, 2), Bytes({0xFF, 0x01}));
    Codes f;
    f.ram(kState, {0x06, 0x03});
    f.run("func_02_44e6");
    EXPECT_EQ(f.bytes(kState, 2), Bytes({0x01, 0x00}));
}

// The set-ups: the subscreen's for its request after graphics group 0xA0,
// the file menu's for twenty symbols; then the fade-in before any input.
TEST(CodeSubscreen, SetUpAndFadeIn) {
    Codes m;
    m.ram(kKind, {0x06, 0x01});
    m.ram(kState, {0x00, 0x00});
    m.ram(kRequest, {0x02});
    m.run("func_02_4531");
    EXPECT_EQ(m.bytes(kSubstate, 5), Bytes({0x01, 0x00, 0x00, 0x81, 0x0E}));
    EXPECT_EQ(m.groups()[0], 0xA0);
    EXPECT_EQ(m.byte(kFade), 0x02);
    // Any kind holds the input back, 4 as well as the fade-in's 2.
    for (uint8_t fade : {0x02, 0x04}) {
        m.ram(kFade, {fade});
        m.ram(0xC481, {ms::kDown, ms::kDown});
        m.run("func_02_4531");
        EXPECT_EQ(m.byte(0xCBBC), 0x00) << "no input during fade kind " << int(fade);
    }
    m.ram(kFade, {0x00});
    m.run("func_02_4531");
    EXPECT_EQ(m.byte(0xCBBC), 0x10);
    Codes f;
    f.ram(kState, {0x06, 0x00});
    f.ram(kRequest, {0xFF});
    f.run("func_02_44e6");
    EXPECT_EQ(f.byte(kRequest), 0x00);
    EXPECT_EQ(f.bytes(kSubstate, 5), Bytes({0x01, 0x00, 0x00, 0x82, 0x13}));
}

// The second name: set up in name mode 1, input after the fade; a name is
// kept with 0x56 and result 0, an empty one leaves the old and reports 1.
TEST(SecondNameSubscreen, StepsAndResult) {
    Codes m;
    m.ram(kKind, {0x07, 0x01});
    m.ram(kState, {0x00, 0x00});
    m.run("func_02_44a0");
    ASSERT_EQ(m.count("func_02_4601"), 1u);
    EXPECT_EQ(m.calls_of("func_02_4601")[0].a, 0x01);
    EXPECT_EQ(m.groups()[0], 0xA0);
    EXPECT_EQ(m.byte(kSubstate), 0x01);
    EXPECT_EQ(m.byte(kFade), 0x02);
    // The input waits for the fade's end.
    m.watch("func_02_4696");
    m.run("func_02_44a0");
    EXPECT_EQ(m.count("func_02_4696"), 0u);
    m.ram(kFade, {0x00});
    m.run("func_02_44a0");
    EXPECT_EQ(m.count("func_02_4696"), 1u);
    for (bool named : {true, false}) {
        SCOPED_TRACE(named);
        Codes n;
        n.ram(kKind, {0x07, 0x01});
        n.ram(kState, {0x00, 0x02});
        n.ram(0xC609, {'O', 'L', 'D', 0x00, 0x00, 0x00, 0x5E});
        n.put_wram(4, 0xD7A0, named ? Bytes{'N', 'E', 'W', 0x20, 0x20, 0x33} : Bytes{0x20, 0x20, 0x00, 0x20, 0x20, 0x33});
        n.run("func_02_44a0");
        EXPECT_EQ(n.byte(0xC60F), 0x5E) << "six bytes copied";
        EXPECT_EQ(n.bytes(0xC609, 6), named ? Bytes({'N', 'E', 'W', 0x00, 0x00, 0x00}) : Bytes({'O', 'L', 'D', 0x00, 0x00, 0x00}));
        EXPECT_EQ(n.byte(kResult), named ? 0x00 : 0x01);
        EXPECT_EQ(n.sounds(), named ? Bytes({0x56, 0x55}) : Bytes({0x55}));
        EXPECT_EQ(n.byte(kRunState), 0x02);
    }
}

// An old second name of six characters is replaced whole by the new one,
// and the ornaments are drawn on that frame too. The sound queue's write
// index wraps with the 0x56 (it was at its last cell).
TEST(SecondNameSubscreen, ReplacesAllSixBytes) {
    Codes n;
    n.watch("func_02_4c97");
    n.ram(kKind, {0x07, 0x01});
    n.ram(kState, {0x00, 0x02});
    n.ram(0xC609, {'O', 'L', 'D', 'N', 'A', 'M', 0x5E});
    n.put_wram(4, 0xD7A0, {'N', 'E', 'W', 0x20, 0x20, 0x33});
    n.write(0xFFB3, {0xAF});
    n.run("func_02_44a0");
    EXPECT_EQ(n.bytes(0xC609, 7), Bytes({'N', 'E', 'W', 0x00, 0x00, 0x00, 0x5E}));
    EXPECT_EQ(n.byte(kResult), 0x00);
    EXPECT_EQ(n.count("func_02_4c97"), 1u);
}

} // namespace
