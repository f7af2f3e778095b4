// The link-cable file transfer: its set-up, the connection's timeout and
// settling, the partner's files, the pick, the new file, the way out and
// the failure screen. The tests set what the protocol would have left
// (link_active, the link status and step, the files) and leave it in the
// middle of a block with its time-out fresh, so that its step in a frame
// waits for the partner's next byte and changes none of it.
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kState = 0xCBB3, kSubstate = 0xCBB4, kLayout = 0xCBBB, kCursor = 0xCBBC, kTimer = 0xCBBF;
constexpr uint16_t kHold = 0xCBC0, kResult = 0xCBC2, kKind = 0xCBCB, kRunState = 0xCBCC;
constexpr uint16_t kActive = 0xFFB8, kStatus = 0xFFBB, kMode = 0xFFBC, kStep = 0xFFBD;
constexpr uint16_t kSummaries = 0xD780, kProfiles = 0xD98D, kBlockBusy = 0xD988, kHoldClock = 0xD98B;

struct Link : Machine {
    Link(uint8_t kind = 0x00) {
        map_wram_bank(4);
        for (const char* name : {"func_0602", "func_0c61", "func_0c4f", "func_09b8", "func_09b0", "func_02_4a57"})
            watch(name);
        ram(kKind, {kind, 0x01});
        ram(kState, {0x07, 0x00});
        put_wram(4, kBlockBusy, {0x01, 0xB4, 0x00}); // busy, then the time-out
    }
    void substate(uint8_t s) { ram(kSubstate, {s}); }
    void partner(uint8_t used) { // bit n: slot n holds a file
        for (int n = 0; n < 3; n++) put_wram(4, uint16_t(kSummaries + 8 * n), {uint8_t(used >> n & 1 ? 0x00 : 0x80)});
    }
    void frame() { run("func_02_4ae9"); }
    Bytes groups() const {
        Bytes g;
        for (const gbx::Call& c : calls_of("func_0602")) g.push_back(c.a);
        return g;
    }
};

TEST(LinkTransfer, SetUp) {
    Link m;
    m.put_wram(4, 0xD7A0, Bytes(0x20, 0x41));
    m.ram(kTimer, {0x00, 0x00, 0x00, 0x77});
    m.write(kMode, {0x09, 0x09});
    m.frame();
    EXPECT_EQ(m.wram(4, 0xD7A0, 0x20), Bytes(0x20, 0x00));
    EXPECT_EQ(m.count("func_0c61"), 1u);
    EXPECT_EQ(m.hram(kMode), 0x04);
    EXPECT_EQ(m.hram(kStep), 0x00);
    EXPECT_EQ(m.bytes(kTimer, 4), Bytes({0xF0, 0x1E, 0x00, 0x00}));
    EXPECT_EQ(m.byte(kSubstate), 0x01);
    EXPECT_EQ(m.groups(), Bytes({0xA0, 0xAE}));
    EXPECT_EQ(m.io(0xFF40), 0xCF);
}

// No partner: an attempt every frame, the 240th frame fails with status
// 0x80 onto the failure screen.
TEST(LinkTransfer, NoPartnerTimesOut) {
    Link m;
    m.substate(0x01);
    m.ram(kTimer, {0xF0, 0x1E});
    int frames = 0;
    size_t attempts = 0;
    while (frames < 300 && m.byte(kSubstate) == 0x01) {
        m.write(kActive, {0x00});
        m.frame();
        attempts += m.count("func_0c4f");
        frames++;
    }
    EXPECT_EQ(frames, 240);
    EXPECT_EQ(attempts, 239u);
    EXPECT_EQ(m.byte(kSubstate), 0x06);
    EXPECT_EQ(m.hram(kStatus), 0x80);
    EXPECT_EQ(m.bytes(kTimer, 2), Bytes({0xB4, 0x80}));
    EXPECT_EQ(m.hram(kStep), 0x08);
    EXPECT_EQ(m.groups(), Bytes{0x07});
}

// Connected: thirty frames of waiting, then the protocol until its step 7;
// a failure status other than 0x83 fails; then the first used slot from 2
// down opens the list, none ends the exchange with 0x85.
TEST(LinkTransfer, ConnectedReceivesTheFiles) {
    struct Case {
        const char* what;
        uint8_t hold, status, step, used;
        uint8_t substate_after, step_after, result;
        bool clock_held = false; // the step then leaves the time-out's address in HL
    } cases[] = {
        {"settling", 0x05, 0x00, 0x07, 0x01, 0x01, 0x07, 0x00},
        {"receiving", 0x00, 0x00, 0x03, 0x01, 0x01, 0x03, 0x00},
        {"status 0x83 goes on", 0x00, 0x83, 0x07, 0x01, 0x02, 0x07, 0x00},
        {"status 0x83 goes on, the clock held", 0x00, 0x83, 0x03, 0x01, 0x01, 0x03, 0x00, true},
        {"a failure", 0x00, 0x81, 0x03, 0x07, 0x06, 0x08, 0x00},
        {"slot 0 only", 0x00, 0x00, 0x07, 0x01, 0x02, 0x07, 0x00},
        {"slot 2 only", 0x00, 0x00, 0x07, 0x04, 0x02, 0x07, 0x00},
        {"no file", 0x00, 0x00, 0x07, 0x00, 0x05, 0x08, 0x85},
    };
    // A status left by an attempt fails before any connection.
    {
        Link m;
        m.substate(0x01);
        m.ram(kTimer, {0x10, 0x1E});
        m.write(kActive, {0x00});
        m.write(kStatus, {0x82});
        m.frame();
        EXPECT_EQ(m.byte(kSubstate), 0x06);
        EXPECT_EQ(m.bytes(kTimer, 2), Bytes({0xB4, 0x82}));
        EXPECT_EQ(m.count("func_0c4f"), 0u);
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Link m;
        m.substate(0x01);
        m.ram(kTimer, {0x10, k.hold});
        m.partner(k.used);
        m.write(kActive, {0x01});
        m.write(kStatus, {k.status, 0x04, k.step});
        m.put_wram(4, kHoldClock, {uint8_t(k.clock_held)});
        m.frame();
        EXPECT_EQ(m.byte(kSubstate), k.substate_after);
        EXPECT_EQ(m.hram(kStep), k.step_after);
        EXPECT_EQ(m.byte(kResult), k.result);
        if (k.hold) { EXPECT_EQ(m.byte(kHold), k.hold - 1); }
        if (k.used == 0) { EXPECT_EQ(m.byte(kCursor), 0xFF); }
        if (k.substate_after == 0x06) { EXPECT_EQ(m.byte(kHold), k.status) << "the status kept"; }
        EXPECT_EQ(m.count("func_02_4a57"), k.substate_after >= 0x03 && k.substate_after < 0x06 ? 1u : 0u)
            << "the cursor only from the pick to the way out";
    }
}

// The services behind the screens: the LCD off once before each screen is
// drawn, the set-up's palette and graphics groups, the name table cleared
// to its end and no further, the failure's display preset.
TEST(LinkTransfer, ScreenServices) {
    const char* services[] = {"func_02c1", "func_04e7", "func_05b6", "func_02ea", "func_02_49e2"};
    auto args = [](const Link& m, const char* name) {
        Bytes a;
        for (const gbx::Call& c : m.calls_of(name)) a.push_back(c.a);
        return a;
    };
    {
        Link m;
        for (const char* s : services) m.watch(s);
        m.put_wram(4, 0xD7A0, Bytes(0x22, 0x41));
        m.frame();
        EXPECT_EQ(m.wram(4, 0xD7A0, 0x22), Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x41,
                                                  0x41}));
        EXPECT_EQ(m.count("func_02c1"), 1u);
        EXPECT_EQ(args(m, "func_04e7"), Bytes{0x05});
        EXPECT_EQ(args(m, "func_05b6"), Bytes({0x08, 0x07})) << "then func_02_49e2's own";
        EXPECT_EQ(m.count("func_02_49e2"), 1u);
        EXPECT_EQ(args(m, "func_02ea"), Bytes{0x05}) << "the common step's";
    }
    {
        Link m;
        for (const char* s : services) m.watch(s);
        m.substate(0x02);
        m.frame();
        EXPECT_EQ(m.count("func_02c1"), 1u);
        EXPECT_EQ(m.count("func_02_49e2"), 1u);
    }
    {
        Link m;
        for (const char* s : services) m.watch(s);
        m.substate(0x01);
        m.ram(kTimer, {0x10, 0x1E});
        m.write(kActive, {0x00});
        m.write(kStatus, {0x82});
        m.frame();
        EXPECT_EQ(m.byte(kSubstate), 0x06);
        EXPECT_EQ(m.count("func_02c1"), 1u);
        EXPECT_EQ(args(m, "func_02ea"), Bytes{0x05});
    }
}

// One protocol step each frame from the exchange on; none while setting up,
// connecting or settling. While the link runs, steps 4 to 6 wait: the
// failure screen neither counts down nor puts the status back.
TEST(LinkTransfer, ProtocolStepPerFrame) {
    struct Case {
        const char* what;
        uint8_t substate, active, hold;
        size_t steps;
    } cases[] = {
        {"set-up", 0x00, 0x00, 0x00, 0},
        {"connecting", 0x01, 0x00, 0x1E, 0},
        {"settling", 0x01, 0x01, 0x05, 0},
        {"exchange", 0x01, 0x01, 0x00, 1},
        {"list", 0x02, 0x01, 0x00, 1},
        {"pick", 0x03, 0x01, 0x00, 1},
        {"new file", 0x04, 0x01, 0x00, 1},
        {"leave", 0x05, 0x01, 0x00, 1},
        {"failure screen", 0x06, 0x01, 0x81, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Link m;
        m.watch("func_0c69");
        m.substate(k.substate);
        m.ram(kLayout, {0x06, 0x00, 0x80});
        m.ram(kTimer, {0x10, k.hold});
        m.partner(0x01);
        m.write(kActive, {k.active});
        m.write(kStatus, {0x00, 0x04, 0x03});
        m.ram(0xC482, {ms::kA});
        m.frame();
        EXPECT_EQ(m.count("func_0c69"), k.steps);
        EXPECT_EQ(m.wram(4, kBlockBusy + 1, 1)[0], 0xB4 - k.steps) << "a step waits out one count";
        if (k.substate >= 0x04 && k.active) {
            EXPECT_EQ(m.byte(kSubstate), k.substate) << "waits for the link's end";
            EXPECT_EQ(m.bytes(kState, 1), Bytes{0x07});
            EXPECT_EQ(m.bytes(kTimer, 2), Bytes({0x10, k.hold}));
            EXPECT_EQ(m.hram(kStatus), 0x00);
            EXPECT_EQ(m.count("func_09b8"), 0u);
        }
    }
}

// Step 4 from the partner's first profile: no row added.
TEST(LinkTransfer, NewFileFromTheFirstProfile) {
    Link m;
    m.substate(0x04);
    m.ram(kLayout, {0x06, 0x00, 0x80});
    m.write(0xFF98, {0x01});
    Bytes profile(22);
    for (int i = 0; i < 22; i++) profile[i] = uint8_t(0x60 + i);
    m.put_wram(4, kProfiles, profile);
    m.put_wram(4, uint16_t(kProfiles + 22), Bytes(22, 0x99));
    m.write(kActive, {0x00});
    m.frame();
    EXPECT_EQ(m.bytes(0xC600, 7), Bytes(profile.begin(), profile.begin() + 7));
    EXPECT_EQ(m.bytes(0xC600 + 9, 5), Bytes(profile.begin() + 9, profile.begin() + 14));
}

// The way out with any other subscreen kind left from before: the file
// menu starts again at its state 0; as subscreen, a button leaves the
// failure screen by closing the subscreen.
TEST(LinkTransfer, WayOutByKind) {
    Link m(0x05);
    m.substate(0x05);
    m.write(kActive, {0x00});
    m.frame();
    EXPECT_EQ(m.bytes(kState, 2), Bytes({0x00, 0x00}));
    Link b(0x08);
    b.substate(0x06);
    b.ram(kTimer, {0xB4, 0x81});
    b.ram(0xC482, {ms::kA});
    b.frame();
    EXPECT_EQ(b.byte(kRunState), 0x02);
    EXPECT_EQ(b.bytes(kState, 2), Bytes({0x07, 0x06}));
}

// Step 2 shows the list with the cursor on row 0 in layout 6.
TEST(LinkTransfer, FileList) {
    Link m;
    m.substate(0x02);
    m.ram(kLayout, {0x00, 0x02, 0x01});
    m.frame();
    EXPECT_EQ(m.bytes(kLayout, 3), Bytes({0x06, 0x00, 0x80}));
    EXPECT_EQ(m.byte(kSubstate), 0x03);
    const Bytes groups = m.groups();
    ASSERT_GE(groups.size(), 2u);
    EXPECT_EQ(Bytes(groups.begin(), groups.begin() + 2), Bytes({0xA1, 0xAF})) << "then the details' own";
    EXPECT_EQ(m.count("func_02_4a0a"), 1u);
    EXPECT_EQ(m.count("func_02_4a57"), 1u) << "the cursor from the pick on, in the same frame";
    // As subscreen kind 8 the frame counts and draws the menu sprites first.
    Link k(0x08);
    k.watch("func_02_4c97");
    k.substate(0x01);
    k.ram(kTimer, {0x10, 0x1E});
    k.ram(0xCBB6, {0x41});
    k.map_wram_bank(1);
    k.run("func_02_4ae2");
    EXPECT_EQ(k.byte(0xCBB6), 0x42);
    EXPECT_EQ(k.count("func_02_4c97"), 1u);
    EXPECT_EQ(k.count("func_02_4a57"), 0u) << "no cursor while connecting";
}

// Step 3: the pick.
TEST(LinkTransfer, Pick) {
    struct Case {
        const char* what;
        uint8_t kind, cursor, pressed;
        uint8_t cursor_after, substate_after, step_after, result;
        Bytes sounds;
    } cases[] = {
        {"a file, as subscreen", 0x08, 0, ms::kA, 0, 0x05, 0x0C, 0x00, {}},
        {"a file, in the file menu", 0x00, 2, ms::kStart, 2, 0x04, 0x08, 0x00, {}},
        {"an empty file", 0x08, 1, ms::kA, 1, 0x03, 0x07, 0x00, {0x5A}},
        {"the cancel row", 0x00, 3, ms::kA, 3, 0x05, 0x08, 0x8F, {}},
        {"B", 0x08, 1, ms::kB, 3, 0x05, 0x08, 0x8F, {}},
        {"Up with B", 0x00, 0, ms::kUp | ms::kB, 3, 0x05, 0x08, 0x8F, {0x84}},
        {"Up from row 0", 0x00, 0, ms::kUp, 3, 0x03, 0x07, 0x00, {0x84}},
        {"Down from the cancel row", 0x00, 3, ms::kDown, 0, 0x03, 0x07, 0x00, {0x84}},
        {"nothing", 0x08, 2, ms::kSelect, 2, 0x03, 0x07, 0x00, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Link m(k.kind);
        m.substate(0x03);
        m.ram(kLayout, {0x06, k.cursor, 0x80});
        m.partner(0x05);
        m.write(kActive, {0x01});
        m.write(kStatus, {0x00, 0x04, 0x07});
        m.ram(0xC482, {k.pressed});
        m.frame();
        EXPECT_EQ(m.byte(kCursor), k.cursor_after);
        EXPECT_EQ(m.byte(kSubstate), k.substate_after);
        EXPECT_EQ(m.hram(kStep), k.step_after);
        EXPECT_EQ(m.byte(kResult), k.result);
        EXPECT_EQ(m.sounds(), k.sounds);
        EXPECT_EQ(m.count("func_09b0"), 0u);
    }
}

// Steps 4 to 6 wait on link_active whole, whatever the protocol's step
// leaves in the registers: here the answering side's, with a byte in flight.
TEST(LinkTransfer, StepsFourToSixWaitWhileAByteIsInFlight) {
    for (uint8_t substate : {0x04, 0x05, 0x06}) {
        SCOPED_TRACE(int(substate));
        Link m;
        m.substate(substate);
        m.ram(kLayout, {0x06, 0x02, 0x80});
        m.ram(kTimer, {0x10, 0x81});
        m.write(kActive, {0x01});
        m.write(kStatus, {0x00, 0x03, 0x09});
        m.write(0xFF02, {0x80});
        m.frame();
        EXPECT_EQ(m.byte(kSubstate), substate);
        EXPECT_EQ(m.bytes(kState, 1), Bytes{0x07});
        EXPECT_EQ(m.bytes(kTimer, 2), Bytes({0x10, 0x81}));
        EXPECT_EQ(m.hram(kStatus), 0x00);
    }
}

// Step 4: after the link has ended, the chosen slot is loaded (never
// saved: a cleared block), the picked profile with byte 18 bit 0 set and
// byte 20 cleared goes over it, and the new game's values and save follow:
// both battery copies of the slot hold the block, signed.
TEST(LinkTransfer, NewFileFromThePartnersProfile) {
    Link m;
    m.substate(0x04);
    m.ram(kLayout, {0x06, 0x02, 0x80});
    m.write(0xFF98, {0x01});
    Bytes profile(22);
    for (int i = 0; i < 22; i++) profile[i] = uint8_t(0x40 + i);
    profile[18] = 0x00;   // a variant of the four: 2 x high + low
    profile[19] = 0x00;
    m.put_wram(4, uint16_t(kProfiles + 2 * 22), profile);
    m.put_wram(4, uint16_t(kProfiles + 3 * 22), Bytes(2, 0x99));
    m.ram(0xC5B0, Bytes(0x550, 0x11));
    m.write(kActive, {0x01});
    m.frame();
    EXPECT_EQ(m.count("func_09b8"), 0u) << "the link still runs";
    m.write(kActive, {0x00});
    m.frame();
    Bytes expected = profile;
    expected[18] |= 0x01;
    expected[20] = 0x00;
    expected[7] = 0x00;    // the new game's name ends
    expected[8] = 0x01;    // item 2's value
    expected[14] = 0x00;
    expected[17] = 0x00;   // cleared on every save
    EXPECT_EQ(m.bytes(0xC600, 22), expected);
    EXPECT_EQ(m.bytes(0xC616, 2), Bytes(2, 0x00)) << "the cleared block past the profile";
    EXPECT_EQ(m.count("func_09b8"), 1u);
    EXPECT_EQ(m.count("func_09b0"), 1u);
    const Bytes block = m.wram(0, 0xC5B0, 0x550);
    const uint8_t* copy_a = m.translated()->eram + (0xA560 - 0xA000);
    const uint8_t* copy_b = m.translated()->eram + (0xB550 - 0xA000);
    EXPECT_EQ(Bytes(copy_a, copy_a + 0x550), block);
    EXPECT_EQ(Bytes(copy_b, copy_b + 0x550), block);
    Bytes signature;
    for (int i = 0; i < 8; i++) signature.push_back(m.rom(7, uint16_t(m.address("save_signature") + i)));
    EXPECT_EQ(Bytes(block.begin() + 2, block.begin() + 10), signature);
    EXPECT_EQ(m.sounds(), Bytes{0x56});
    EXPECT_EQ(m.bytes(kState, 2), Bytes({0x01, 0x00}));
}

// Steps 5 and 6 leave once the link has ended: the subscreen closes, the
// file menu starts again; the failure screen on a button or after 180
// frames, with the status put back.
TEST(LinkTransfer, LeaveAndFailureScreen) {
    for (uint8_t kind : {0x08, 0x00}) {
        SCOPED_TRACE(int(kind));
        Link m(kind);
        m.substate(0x05);
        m.write(kActive, {0x01});
        m.frame();
        EXPECT_EQ(m.byte(kSubstate), 0x05);
        m.write(kActive, {0x00});
        m.frame();
        if (kind == 0x08) EXPECT_EQ(m.byte(kRunState), 0x02);
        else EXPECT_EQ(m.bytes(kState, 2), Bytes({0x00, 0x00}));
    }
    Link m(0x08);
    m.substate(0x06);
    m.ram(kTimer, {0xB4, 0x80});
    int frames = 0;
    while (frames < 300 && m.byte(kRunState) == 0x01) {
        m.write(kStatus, {0x00});
        m.frame();
        frames++;
    }
    EXPECT_EQ(frames, 0xB4);
    EXPECT_EQ(m.hram(kStatus), 0x80);
    Link b(0x00);
    b.substate(0x06);
    b.ram(kTimer, {0xB4, 0x81});
    b.ram(0xC482, {ms::kB});
    b.frame();
    EXPECT_EQ(b.bytes(kState, 2), Bytes({0x00, 0x00}));
    EXPECT_EQ(b.hram(kStatus), 0x81);
}

} // namespace
