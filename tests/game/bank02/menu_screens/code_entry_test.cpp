// Codes typed on the grid: the new file by code, the code subscreen's
// requests and results, the error pause, and the second-name subscreen.
// The codes are checked by bank 0x03's code service; the typed ones are
// made from its tables.
#include "codes.h"
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Code;
using ms::Machine;

constexpr uint16_t kState = 0xCBB3, kSubstate = 0xCBB4, kTimer = 0xCBBF, kKind = 0xCBCB, kRunState = 0xCBCC;
constexpr uint16_t kRequest = 0xCCA2, kResult = 0xCCA3, kCodes = 0xD7C0, kFade = 0xC4AB;
constexpr uint16_t kSaveId = 0x1234, kFlags = 0xC616;

struct Codes : Machine {
    Codes() {
        map_wram_bank(4);
        for (const char* name : {"func_03_4836", "func_0602", "func_09b8", "func_09b0", "func_02_4601"}) watch(name);
        ram(0xC600, {uint8_t(kSaveId), uint8_t(kSaveId >> 8)});
    }
    // The typed characters, the rest of the 32 bytes filled, and a byte
    // after them that is not copied.
    Bytes type(const Bytes& chars) {
        Bytes buffer = chars;
        buffer.resize(0x20, 0x41);
        put_wram(4, kCodes, buffer);
        put_wram(4, kCodes + 0x20, {0x99});
        ram(0xCEE0, {0x5A});
        return buffer;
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

// The check reads the 32 bytes copied from the typed buffer and unpacks a
// valid code over their start (at most 21 bytes); the byte after them is
// left alone.
void expect_copied(const Codes& m, const Bytes& buffer, size_t unpacked) {
    EXPECT_EQ(m.bytes(uint16_t(0xCEC0 + unpacked), 0x20 - unpacked), Bytes(buffer.begin() + long(unpacked), buffer.end()))
        << "the check gets the typed code, 32 bytes";
    EXPECT_EQ(m.byte(0xCEE0), 0x5A);
}

// The subscreen's check by the request: the kind asked of the check, the
// game identity, then the value rule; accepted codes close with 0x4D. What
// the application answers is not the result. A code passes the check and
// is refused by the next when it is another save's.
TEST(CodeSubscreen, CheckByRequest) {
    const Code flags{2, kSaveId, 1, {{0x16, 0x3F}, {0x17, 0x81}, {0x1D, 0x40}, {0x07, 0x03}}};
    struct Case {
        const char* what;
        uint8_t request;
        Code code;
        std::vector<uint16_t> services;
        bool accepted;
        uint8_t result;
        size_t changed = 0;
        uint8_t change = 0, outside = 0; // a mistyped symbol, a character not in the alphabet
    } cases[] = {
        {"any value", 0xFF, {3, kSaveId, 5, {{0xE6, 0x25}}}, {0x0103, 0x0200}, true, 0x25},
        {"the asked value", 0x95, {3, kSaveId, 0, {{0xE6, 0x15}}}, {0x0103, 0x0200}, true, 0x00},
        {"another value", 0x95, {3, kSaveId, 0, {{0xE6, 0x25}}}, {0x0103, 0x0200}, false, 0x01},
        {"value above bit 5", 0xA4, {3, kSaveId, 0, {{0xE6, 0x24}}}, {0x0103, 0x0200}, true, 0x00},
        {"any value of any save", 0xFF, {3, 0x0000, 7, {{0xE6, 0x3F}}}, {0x0103, 0x0200}, true, 0x3F},
        {"fifteen symbols", 0x02, flags, {0x0102, 0x0200, 0x0402}, true, 0x00},
        {"any value of another save", 0xFF, {3, kSaveId + 1, 0, {{0xE6, 0x25}}}, {0x0103, 0x0200}, false, 0x01},
        {"any value of a save of the same low id", 0xFF, {3, kSaveId + 0x100, 0, {{0xE6, 0x25}}}, {0x0103, 0x0200}, false, 0x01},
        {"fifteen symbols of another save", 0x02, {2, 0x4321, 0, flags.fields}, {0x0102, 0x0200}, false, 0x01},
        {"a character outside the alphabet", 0xFF, {3, kSaveId, 0, {{0xE6, 0x25}}}, {0x0103}, false, 0x01, 0, 0, 0x20},
        {"a mistyped long code", 0x02, flags, {0x0102}, false, 0x01, 3, 0x01},
        {"a mistyped last character", 0xFF, {3, kSaveId, 0, {{0xE6, 0x25}}}, {0x0103}, false, 0x01, 4, 0x08},
        {"a long code asked as a short one", 0xFF, flags, {0x0103}, false, 0x01},
        {"a short code asked as a long one", 0x02, {3, kSaveId, 0, {{0xE6, 0x25}}}, {0x0102}, false, 0x01},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Codes m;
        m.ram(kKind, {0x06, 0x01});
        m.ram(kState, {0x00, 0x02});
        m.ram(kRequest, {k.request, 0x07});
        m.ram(kFlags, {0x40, 0x02, 0, 0, 0, 0, 0, 0x01});
        m.ram(0xC607, {0x00});
        Bytes chars = ms::typed(m, k.code, k.changed, k.change);
        if (k.outside) chars[2] = k.outside;
        const Bytes buffer = m.type(chars);
        m.run("func_02_4531");
        EXPECT_EQ(m.services(), k.services);
        EXPECT_EQ(m.byte(kResult), k.result);
        EXPECT_EQ(m.byte(kRequest), k.request == 0xFF && k.accepted ? 0x00 : k.request);
        EXPECT_EQ(m.byte(kRunState), k.accepted ? 0x02 : 0x01);
        EXPECT_EQ(m.byte(kSubstate), k.accepted ? 0x02 : 0x04);
        EXPECT_EQ(m.sounds(), k.accepted ? Bytes({0x4D, 0x55}) : Bytes({0x5A}));
        EXPECT_EQ(m.groups(), k.accepted ? Bytes{} : Bytes{0xAD});
        if (!k.accepted) { EXPECT_EQ(m.byte(kTimer), 0x10); }
        expect_copied(m, buffer, k.change || k.outside ? 0 : 0x15);
        if (k.services.size() > 1) {
            EXPECT_EQ(m.bytes(0xCEC0, 5), Bytes({k.code.check, k.code.kind, uint8_t(k.code.id), uint8_t(k.code.id >> 8),
                                                 k.code.fields[0].second}))
                << "the code unpacked";
        }
        // Only the application of an accepted long code sets exchange flags,
        // and it clears none.
        const bool applied = k.services.size() == 3;
        EXPECT_EQ(m.bytes(kFlags, 8), applied ? Bytes({0x7F, 0x83, 0, 0, 0, 0, 0, 0x41}) : Bytes({0x40, 0x02, 0, 0, 0, 0, 0, 0x01}));
        EXPECT_EQ(m.byte(0xC607), 0x00) << "the field of C607 is not applied";
        EXPECT_EQ(m.bytes(0xC600, 2), Bytes({uint8_t(kSaveId), uint8_t(kSaveId >> 8)}));
    }
}

// The new file by code: a valid code of kind 0 is applied to the slot and
// saved as a new game, back to the file select with no sound; a code with
// C612 set and C603 clear is refused.
TEST(CodeNewFile, CheckAndCreate) {
    struct Case {
        const char* what;
        uint8_t kind, field3, field12;
        bool created;
        uint8_t change = 0;
    } cases[] = {
        {"valid", 0, 0x00, 0x00, true},
        {"both fields", 0, 0x01, 0x01, true},
        {"field 0x12 alone", 0, 0x00, 0x01, false},
        {"mistyped", 0, 0x01, 0x00, false, 0x01},
        {"of the other kind of the same length", 1, 0x01, 0x00, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Codes m;
        m.ram(kState, {0x06, 0x02});
        m.ram(0xC602, Bytes(0x14, 0xEE));
        const Code code{k.kind, 0x0ABC, 2, {{0x03, k.field3}, {0x12, k.field12}, {0x10, 0x09}, {0x15, 0x01}}};
        const Bytes buffer = m.type(ms::typed(m, code, 7, k.change));
        m.run("func_02_44e6");
        EXPECT_EQ(m.count("func_09b8"), k.created ? 1u : 0u);
        EXPECT_EQ(m.count("func_09b0"), k.created ? 1u : 0u);
        if (k.created) {
            EXPECT_EQ(m.services(), (std::vector<uint16_t>{0x0100, 0x0400}));
            EXPECT_EQ(m.bytes(kState, 2), Bytes({0x01, 0x00}));
            EXPECT_EQ(m.sounds(), Bytes{});
            // The code's profile replaces the save's, its id too; the new
            // game's own values lie over some of it then.
            EXPECT_EQ(m.bytes(0xC600, 4), Bytes({0xBC, 0x0A, 0x00, k.field3}));
            EXPECT_EQ(m.bytes(0xC612, 4), Bytes({k.field12, 0x00, m.byte(0xC614), 0x01}));
        } else {
            EXPECT_EQ(m.services(), std::vector<uint16_t>{0x0100});
            EXPECT_EQ(m.bytes(kState, 2), Bytes({0x06, 0x04}));
            EXPECT_EQ(m.sounds(), Bytes{0x5A});
            EXPECT_EQ(m.bytes(0xC600, 3), Bytes({uint8_t(kSaveId), uint8_t(kSaveId >> 8), 0xEE}));
        }
        expect_copied(m, buffer, k.change ? 0 : 0x15);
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
