// The link cable of bank 0x15: the link step's clocking, the block framing
// and its sum, filler and time-out, the answers and their retries, the idle
// reset, and whole exchanges between two machines whose serial ports the
// test joins byte for byte (the in-game profile swap, the link screen's slot
// offer with the flag exchange), and what one machine alone ends with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/bus.h"
#include "runtime/gb_context.h"
#include "runtime/time_base.h"
#include "tests/game/fixture/game_fixture.h"
#include "bank15_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kStack = 0xFFF0;
// WRAM bank 4.
constexpr uint16_t kIndex = 0xD981, kSum = 0xD982, kToggle = 0xD983, kIdle = 0xD984, kUnlimited = 0xD985,
                   kRetry = 0xD986, kLeft = 0xD987, kBusy = 0xD988, kTimeout = 0xD989, kHold = 0xD98B,
                   kPeer = 0xD98D, kBuffer = 0xD9E5, kSummary = 0xD780, kNames = 0xD7A0;
// High RAM.
constexpr uint16_t kSlotTemp = 0xFF8B, kSaveSlot = 0xFF98, kActive = 0xFFB8, kReceived = 0xFFB9,
                   kByte = 0xFFBA, kStatus = 0xFFBB, kMode = 0xFFBC, kStep = 0xFFBD;
constexpr uint16_t kSB = 0xFF01, kSC = 0xFF02;
// Work RAM bank 0.
constexpr uint16_t kProfile = 0xC600, kFlags = 0xC616, kDefeats = 0xC61E, kHealthMax = 0xC6A3,
                   kCursor = 0xCBBC, kSubscreenKind = 0xCBCB;

class Link : public gbx::Machine {
public:
    Link() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        put_wram(4, 0xD000, Bytes(0x1000, 0));
        put_wram(0, 0xC000, Bytes(0x1000, 0));
        write(0xFFB8, Bytes(6, 0));
        map_game_bank(0x15);
        watch("func_0c46");
        watch("func_0c5a");
        watch("func_09b4");
        watch("func_09b8");
    }

    void put4(uint16_t address, const Bytes& bytes) { put_wram(4, address, bytes); }
    uint8_t ram4(uint16_t address) const { return wram(4, address, 1)[0]; }
    Bytes ram4(uint16_t address, size_t n) const { return wram(4, address, n); }
    void put0(uint16_t address, const Bytes& bytes) { put_wram(0, address, bytes); }
    Bytes ram0(uint16_t address, size_t n) const { return wram(0, address, n); }
    void high(uint16_t address, uint8_t value) { write(address, {value}); }

    // A routine of bank 0x15 with WRAM bank 4 mapped, as the link step has it.
    gbx::Result run(const std::string& name) {
        map_game_bank(0x15);
        map_wram_bank(4);
        gbx::Result r = call(address(name));
        EXPECT_TRUE(r.ok) << name << ": " << r.failure;
        return r;
    }
    // One link step as the game's callers make it.
    void step() {
        gbx::Result r = call(address("func_0c69"));
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // The A values the SC writes of the last call were made with.
    Bytes sc_writes() const {
        Bytes out;
        for (const gbx::Call& c : calls_of("func_0c46")) out.push_back(c.a);
        return out;
    }
    uint16_t timeout() const { return uint16_t(ram4(kTimeout) | ram4(kTimeout + 1) << 8); }
    // A byte of a completed transfer, as the serial interrupt leaves it.
    void arrive(uint8_t byte) {
        high(kByte, byte);
        high(kReceived, 1);
    }
    // Serial interrupts on, nothing else.
    void serial_interrupts() {
        write(0xFFFF, {0x08});
        set([](GBContext* x) { x->ime = 1; });
    }
    // Time passes between two link steps: a transfer on our clock completes.
    void idle_time() {
        set([](GBContext* x) {
            gb_tick(x, 5000);
            x->stopped = 0;
        });
    }
};

// ---------------------------------------------------------------------------
// The link step.

struct ClockCase {
    uint8_t active, sc, hold, toggle;
    Bytes writes;        // SC writes, by their A
    uint8_t toggle_after;
};

TEST(LinkStep, ClocksAsMasterOrSlave) {
    const ClockCase cases[] = {
        {0x00, 0x00, 0, 0, {}, 0},         // no link: nothing at all
        {0xE1, 0x00, 0, 0, {0x81}, 1},     // master: the toggle's rise starts a transfer
        {0xE1, 0x00, 0, 1, {}, 0},         // ... its fall does not
        {0xE1, 0x00, 1, 0, {}, 0},         // held clock
        {0xE1, 0x80, 0, 0, {}, 0},         // a transfer still running
        {0xE0, 0x00, 1, 0, {0x80}, 0},     // slave: re-arms whatever the hold and toggle
        {0xE0, 0x80, 0, 1, {}, 1},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "active " << int(c.active) << " sc " << int(c.sc)
                                        << " hold " << int(c.hold) << " toggle " << int(c.toggle));
        Link m;
        m.watch("func_15_4036");
        // Mode 4's hold step with nothing received does nothing.
        m.high(kMode, 4);
        m.high(kStep, 7);
        m.high(kActive, c.active);
        m.write(kSC, {c.sc});
        m.put4(kHold, {c.hold});
        m.put4(kToggle, {c.toggle});
        m.map_wram_bank(3);
        m.regs(0, 0, 0, 0x12, 0x34, 0, 0);
        m.step();
        EXPECT_EQ(m.sc_writes(), c.writes);
        EXPECT_EQ(m.ram4(kToggle), c.toggle_after);
        EXPECT_EQ(m.calls_of("func_15_4036").size(), c.active ? 1u : 0u);
        EXPECT_EQ(m.wram_bank(), 3);
        EXPECT_EQ(m.de(), 0x1234);
        if (c.writes == Bytes{0x81}) { EXPECT_EQ(m.io(kSC) & 0x81, 0x81); }
    }
}

TEST(LinkStep, TheHoldStepTakesTheByteAndHoldsTheClock) {
    Link m;
    m.high(kMode, 4);
    m.high(kStep, 7);
    m.high(kActive, 0xE1);
    m.arrive(0x00);   // the flag counts, not the byte
    m.write(kSB, {0x37});
    m.step();
    EXPECT_EQ(m.ram4(kHold), 1);
    EXPECT_EQ(m.hram(kReceived), 0);
    EXPECT_EQ(m.io(kSB), 0x00);
    EXPECT_EQ(m.sc_writes(), Bytes{});   // held at once
    EXPECT_EQ(m.hram(kStep), 7);
}

TEST(LinkStep, KeepsDEAroundTheProtocol) {
    Link m;
    m.high(kMode, 4);   // receiving the peer's slot 0: the store moves DE
    m.high(kActive, 0xE1);
    m.put4(kBusy, {1});
    m.arrive(0x21);
    m.regs(0, 0, 0, 0x12, 0x34, 0, 0);
    m.run("func_15_4000");
    EXPECT_EQ(m.ram4(kBuffer), 0x21);
    EXPECT_EQ(m.de(), 0x1234);
}

TEST(LinkStep, AfterTheProtocolStopsTheToggleStillFlips) {
    Link m;
    // Mode 3's wait-then-stop step, with its transfer done.
    m.high(kMode, 3);
    m.high(kStep, 13);
    m.high(kActive, 0xE0);
    m.arrive(0x00);
    m.step();
    EXPECT_EQ(m.hram(kActive), 0);
    EXPECT_EQ(m.sc_writes(), (Bytes{0x00, 0x00}));   // the stop's, then the step's AND 0x81
    EXPECT_EQ(m.ram4(kToggle), 1);
    EXPECT_EQ(m.io(kSC) & 0x81, 0x00);
}

// ---------------------------------------------------------------------------
// Blocks: what goes on the wire and what a receiver keeps.

TEST(LinkBlocks, SendsLengthPayloadAndSumButNotTheLastBufferByte) {
    Link m;
    m.put4(kBuffer, {0x05, 0x11, 0x22, 0x33, 0x99});
    m.put4(kBusy, {1});
    m.put4(kSum, {0x55});
    Bytes wire;
    for (int n = 0; n < 5; n++) {
        m.put4(kHold, {1});
        m.run("func_15_4049");
        wire.push_back(m.io(kSB));
        EXPECT_EQ(m.translated()->a, 0);
        EXPECT_TRUE(m.translated()->f_z);
        EXPECT_EQ(m.ram4(kHold), 0);
        // Busy until the sum is loaded, not until it has gone.
        EXPECT_EQ(m.ram4(kBusy), n < 4 ? 1 : 0) << n;
    }
    EXPECT_EQ(wire, (Bytes{0x05, 0x11, 0x22, 0x33, 0x6B}));
    EXPECT_EQ(m.ram4(kIndex), 5);

    // The receiver keeps the length and the payload, not the sum.
    Link r;
    r.put4(kBuffer, Bytes(6, 0xEE));
    r.put4(kBusy, {1});
    for (uint8_t b : wire) {
        r.arrive(b);
        r.write(kSB, {0x77});
        r.run("func_15_40a7");
        EXPECT_EQ(r.io(kSB), 0);
    }
    EXPECT_EQ(r.ram4(kBuffer, 6), (Bytes{0x05, 0x11, 0x22, 0x33, 0xEE, 0xEE}));
    EXPECT_EQ(r.hram(kStatus), 0);
    EXPECT_EQ(r.ram4(kBusy), 0);
    EXPECT_EQ(r.hram(kReceived), 0);
}

TEST(LinkBlocks, LengthZeroHoldsTheClockAndSendsNothing) {
    Link m;
    m.put4(kBuffer, {0x00, 0x42});
    m.put4(kBusy, {1});
    m.write(kSB, {0x5A});
    m.run("func_15_4049");
    EXPECT_EQ(m.ram4(kHold), 1);
    EXPECT_EQ(m.translated()->a, 1);
    EXPECT_FALSE(m.translated()->f_z);
    EXPECT_EQ(m.io(kSB), 0x5A);
    EXPECT_EQ(m.ram4(kBusy), 1);
    EXPECT_EQ(m.ram4(kIndex), 0);
}

TEST(LinkBlocks, ProfileBlockOfTheLoadedSave) {
    // 0xFF, an empty slot, carries out of its doubling: the sum drops it.
    // The last row carries out of the health doubling and of each add after
    // it up to the defeats' high byte; the sum drops every carry.
    struct Case {
        uint8_t result, health, defeats0, defeats1;
    };
    for (const Case& c : {Case{0x01, 0x0C, 0x34, 0x12}, Case{0xFF, 0x0C, 0x34, 0x12}, Case{0x01, 0xF0, 0xFE, 0xFF}}) {
        const uint8_t result = c.result;
        SCOPED_TRACE(testing::Message() << std::hex << int(result) << " " << int(c.health));
        Link m;
        Bytes profile(22);
        for (int i = 0; i < 22; i++) profile[i] = uint8_t(0x40 + i);
        m.put0(kProfile, profile);   // C612 = 0x52, C613 = 0x53, C614 = 0x54
        m.put0(kDefeats, {c.defeats0, c.defeats1});
        m.put0(kHealthMax, {c.health});
        m.high(kSlotTemp, result);
        m.high(kSaveSlot, 0x02);
        m.high(kStep, 4);
        m.high(kReceived, 1);   // a byte's flag still standing is not taken
        m.run("func_15_4186");
        Bytes block{0x21, result, result, c.health, c.health, c.defeats0, c.defeats1, 0x52, uint8_t(0x53 << 1 | 0x54)};
        block.insert(block.end(), profile.begin(), profile.end());
        block.push_back(0xA0);
        uint8_t sum = 0;
        for (uint8_t b : block) sum = uint8_t(sum + b);
        block.push_back(uint8_t(0x02 + sum));   // never sent: the sum goes out in its place
        EXPECT_EQ(m.ram4(kBuffer, 33), block);
        EXPECT_EQ(m.io(kSB), 0x21);
        EXPECT_EQ(m.hram(kStep), 5);
        EXPECT_EQ(m.ram4(kBusy), 1);
        EXPECT_EQ(m.ram4(kLeft), 32);
        EXPECT_EQ(m.hram(kReceived), 1);
        EXPECT_EQ(m.ram4(kHold), 0);
    }
}

struct ReceiveCase {
    const char* what;
    uint8_t idle, unlimited;
    Bytes bytes;
    uint8_t status, busy, idle_after;
};

TEST(LinkBlocks, ReceiveSumFillerAndNoData) {
    const ReceiveCase cases[] = {
        {"wrong sum", 0, 0, {0x04, 0xAA, 0xBB, 0x00}, 0x81, 0, 0},
        {"length 1 is its own wrong sum", 0, 0, {0x01}, 0x81, 0, 0},
        {"filler before the length", 0, 0, {0x00, 0xFF, 0x03, 0x10, 0x13}, 0x00, 0, 0},
        {"filler, then a length", 0, 0, {0x00, 0x00, 0x03}, 0x00, 1, 0},
        {"filler, then a length of 1", 0, 0, {0xFF, 0x01}, 0x81, 0, 0},
        {"255th filler", 0xFE, 0, {0xFF}, 0x00, 1, 0xFF},
        {"256th filler", 0xFF, 0, {0x00}, 0x86, 0, 0x00},
        {"unlimited wait counts none", 0xFF, 1, {0xFF, 0x00}, 0x00, 1, 0xFF},
    };
    for (const ReceiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Link m;
        m.put4(kBusy, {0x80});   // as the idle reset leaves it
        m.put4(kHold, {1});
        m.high(kStatus, 0x55);
        m.put4(kIdle, {c.idle});
        m.put4(kUnlimited, {c.unlimited});
        m.put4(kBuffer, {0xEE, 0xEE});
        m.high(kActive, 0xE1);
        for (uint8_t b : c.bytes) {
            m.arrive(b);
            m.run("func_15_40a7");
        }
        // Even no data is left to the caller to act on; each byte taken set
        // the time-out again.
        EXPECT_EQ(m.hram(kActive), 0xE1);
        EXPECT_EQ(m.timeout(), 0x00B4);
        EXPECT_EQ(m.hram(kStatus), c.status);
        EXPECT_EQ(m.ram4(kBusy), c.busy);
        EXPECT_EQ(m.ram4(kIdle), c.idle_after);
        EXPECT_EQ(m.ram4(kHold), 0);
        if (c.status == 0 && c.busy == 0) { EXPECT_EQ(m.ram4(kBuffer, 2), (Bytes{0x03, 0x10})); }
        if (c.busy == 1 && c.bytes.back() != 0x03) { EXPECT_EQ(m.ram4(kBuffer, 2), (Bytes{0xEE, 0xEE})); }   // filler is not stored
    }
}

// ---------------------------------------------------------------------------
// Waiting, time-out and the step change.

TEST(LinkWait, TimesOutAfterItsCountUnlessUnlimited) {
    struct Case {
        uint16_t timeout;
        uint8_t unlimited;
        int steps_alive;   // link steps that end without a result
    };
    const Case cases[] = {{3, 0, 2}, {1, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeout);
        Link m;
        // Mode 4's wait-then-next step.
        m.high(kMode, 4);
        m.high(kStep, 17);
        m.high(kActive, 0xE1);
        m.put4(kBusy, {1});
        m.put4(kTimeout, {uint8_t(c.timeout), uint8_t(c.timeout >> 8)});
        for (int n = 0; n < c.steps_alive; n++) {
            m.step();
            ASSERT_EQ(m.hram(kActive), 0xE1);
            EXPECT_EQ(m.hram(kStep), 17);
        }
        m.regs(0x00, 0x5A, 0x5A, 0x00, 0x00, 0x00, 0x00);
        m.step();
        EXPECT_EQ(m.hram(kActive), 0);
        EXPECT_EQ(m.hram(kStatus), 0x80);
        EXPECT_EQ(m.ram4(kBusy), 0);
        EXPECT_EQ(m.hram(kStep), 17);
    }

    Link u;
    u.high(kMode, 4);
    u.high(kStep, 17);
    u.high(kActive, 0xE1);
    u.put4(kUnlimited, {1});
    u.put4(kTimeout, {1, 0});
    for (int n = 0; n < 3; n++) u.step();
    EXPECT_EQ(u.hram(kActive), 0xE1);
    EXPECT_EQ(u.timeout(), 1);
}

TEST(LinkWait, ATransferTakenMovesOnWithAFreshBlock) {
    Link m;
    m.high(kMode, 4);
    m.high(kStep, 17);
    m.high(kActive, 0xE1);
    m.high(kStatus, 0x81);
    m.put4(kIndex, {7, 0x55, 0, 9});   // index, sum, toggle, idle count
    m.put4(kTimeout, {3, 0});
    m.arrive(0x00);
    m.step();
    EXPECT_EQ(m.hram(kStep), 18);
    EXPECT_EQ(m.hram(kReceived), 0);
    EXPECT_EQ(m.hram(kStatus), 0);
    EXPECT_EQ(m.ram4(kIndex), 0);
    EXPECT_EQ(m.ram4(kSum), 0);
    EXPECT_EQ(m.ram4(kIdle), 0);
    EXPECT_EQ(m.ram4(kBusy), 1);
    EXPECT_EQ(m.timeout(), 0x00B4);
}

TEST(LinkWait, AReceiveThatTimesOutTakesNoByte) {
    Link m;
    m.high(kMode, 4);   // receive the peer's slot 0
    m.high(kActive, 0xE1);
    m.high(kByte, 0x21);   // stale
    m.put4(kBusy, {1});
    m.put4(kHold, {1});
    m.put4(kTimeout, {1, 0});
    m.step();
    EXPECT_EQ(m.hram(kActive), 0);
    EXPECT_EQ(m.hram(kStatus), 0x80);
    EXPECT_EQ(m.ram4(kIndex), 0);
    EXPECT_EQ(m.ram4(kLeft), 0);
    EXPECT_EQ(m.ram4(kHold), 0);
}

// ---------------------------------------------------------------------------
// The end of the in-game swap: the result from both profiles.

TEST(LinkResult, TierByTheSumOfFirstBytesValueByTheSumOfSecond) {
    // Values by tier, index 0-7, as both sides look them up.
    const uint8_t values[3][8] = {{0x0F, 0x2E, 0x2E, 0x30, 0x31, 0x32, 0x0F, 0x1D},
                                  {0x3B, 0x14, 0x24, 0x24, 0x3A, 0x3B, 0x12, 0x3C},
                                  {0x0A, 0x1A, 0x1B, 0x1E, 0x1F, 0x20, 0x0A, 0x39}};
    struct Case {
        uint8_t own0, peer0, tier;
    };
    const Case sums[] = {{0x00, 0x02, 0}, {0x01, 0x02, 0}, {0x02, 0x02, 1}, {0x10, 0x0F, 1},
                         {0x10, 0x10, 2}, {0x40, 0x3F, 2}, {0x80, 0x03, 0}, {0xF0, 0x94, 1}};
    for (const Case& c : sums) {
        for (uint8_t i = 0; i < 8; i++) {
            SCOPED_TRACE(testing::Message() << std::hex << int(c.own0) << " + " << int(c.peer0) << ", " << int(i));
            Link m;
            m.high(kActive, 0xE0);
            m.high(kStatus, 0x86);
            m.put0(kProfile, {c.own0, uint8_t(0x80 + i), 1, 2, 3, 4, 5});
            m.put4(kPeer, {c.peer0, uint8_t(0x80 + 8), 9, 9, 9, 9, 9, 0x77});
            m.run("func_15_422f");
            EXPECT_EQ(m.hram(kActive), 0);
            EXPECT_EQ(m.hram(kStatus), 0);
            EXPECT_EQ(m.ram4(kPeer, 8), (Bytes{values[c.tier][i], 0x88, 9, 9, 9, 9, 9, 0x77}));
        }
    }
    // The same save: refused, with the peer's bytes left as they came.
    Link m;
    m.high(kActive, 0xE0);
    m.put0(kProfile, {0x44, 1, 2, 3, 4, 5, 6});
    m.put4(kPeer, {0x44, 1, 2, 3, 4, 5, 6});
    m.run("func_15_422f");
    EXPECT_EQ(m.hram(kStatus), 0x84);
    EXPECT_EQ(m.ram4(kPeer), 0x44);
}

// ---------------------------------------------------------------------------
// The link screen's blocks on one machine, fed a byte per link step.

const Bytes kIdentity{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36};

// A peer's profile block: the load result, health maximum 0x0E, defeats 0x22.
Bytes peer_block(const Bytes& profile22, uint8_t marker, uint8_t load_result = 0x00) {
    Bytes b{0x21, load_result, load_result, 0x0E, 0x0E, 0x22, 0x00, profile22[0x12],
            uint8_t(profile22[0x13] << 1 | profile22[0x14])};
    b.insert(b.end(), profile22.begin(), profile22.end());
    b.push_back(marker);
    uint8_t sum = 0;
    for (uint8_t x : b) sum = uint8_t(sum + x);
    b.push_back(sum);
    return b;
}

void feed(Link& m, const Bytes& bytes) {
    for (uint8_t b : bytes) {
        m.arrive(b);
        m.step();
    }
}

TEST(LinkScreenBlocks, APeerSlotIsUsableByTheScreensRule) {
    struct Case {
        const char* what;
        uint8_t kind, slot, marker, c612, c613, c614, c606;
        bool usable;
    };
    const Case cases[] = {
        {"running game: this save with progress", 8, 1, 0xA0, 0, 0, 1, 0x36, true},
        {"running game: C612 alone is progress", 8, 0, 0xA0, 1, 0, 0, 0x36, true},
        {"running game: C613 alone is progress", 8, 2, 0xA0, 0, 1, 0, 0x36, true},
        {"running game: C612 and C613", 8, 0, 0xA0, 1, 1, 0, 0x36, true},
        {"running game: C612 and C614", 8, 1, 0xA0, 1, 0, 1, 0x36, true},
        {"running game: no progress", 8, 1, 0xA1, 0, 0, 0, 0x36, false},
        {"running game: another save", 8, 2, 0xA0, 1, 1, 1, 0x37, false},
        {"file menus: marker A1 and C614", 0, 0, 0xA1, 0, 0, 1, 0x00, true},
        {"file menus: any bit of C614", 0, 1, 0xA1, 0, 0, 0x04, 0x00, true},
        {"file menus: C614 is what counts", 0, 1, 0xA1, 1, 1, 0, 0x36, false},
        {"file menus: this program's marker", 3, 2, 0xA0, 1, 1, 1, 0x36, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Link m;
        m.put0(kProfile, kIdentity);
        m.put0(kSubscreenKind, {c.kind});
        m.put4(kSummary, Bytes(0x34, 0x5A));   // the summaries, the names and past them
        m.put4(kPeer, Bytes(0x44, 0x5A));
        m.high(kSlotTemp, uint8_t((c.slot + 1) % 3));
        m.high(kMode, 4);
        m.high(kStep, uint8_t(2 * c.slot));
        m.high(kActive, 0xE1);
        m.put4(kTimeout, {0xB4, 0x00});
        m.put4(kBusy, {1});
        m.put4(kBuffer + 32, Bytes(8, 0x5A));   // past the bytes a block of 0x21 stores
        Bytes profile = kIdentity;
        profile[6] = c.c606;
        profile.resize(22, 0x00);
        profile[7] = 0x47;
        profile[0x12] = c.c612;
        profile[0x13] = c.c613;
        profile[0x14] = c.c614;
        const Bytes block = peer_block(profile, c.marker);
        feed(m, block);
        Bytes summary(block.begin() + 1, block.begin() + 9);
        if (!c.usable) summary[0] |= 0x80;
        Bytes summaries(0x20, 0x5A), names(0x12 + 2, 0x5A), peers(0x42 + 2, 0x5A);
        std::copy(summary.begin(), summary.end(), summaries.begin() + 8 * c.slot);
        for (int n = 0; n < 6; n++) names[6 * c.slot + n] = c.usable ? profile[2 + n] : 0x00;
        std::copy(profile.begin(), profile.end(), peers.begin() + 22 * c.slot);
        EXPECT_EQ(m.ram4(kSummary, 0x20), summaries);
        EXPECT_EQ(m.ram4(kNames, 0x12 + 2), names);
        EXPECT_EQ(m.ram4(kPeer, 0x42 + 2), peers);
        EXPECT_EQ(m.ram4(kBuffer + 32, 8), Bytes(8, 0x5A));
        // Answered positively in every case: its first byte is loaded.
        EXPECT_EQ(m.hram(kStep), 2 * c.slot + 1);
        EXPECT_EQ(m.ram4(kBuffer, 3), (Bytes{0x03, 0xB0, 0xB3}));
        EXPECT_EQ(m.io(kSB), 0x03);
        EXPECT_EQ(m.hram(kActive), 0xE1);
    }
}

TEST(LinkScreenBlocks, TheCommandIsTakenByItsCodeWhateverItsSum) {
    struct Case {
        const char* what;
        Bytes block;
        uint8_t step, active, retries;
        Bytes answer;
    };
    const Case cases[] = {
        {"done", {0x03, 0xC0, 0xC3}, 12, 0xE0, 0, {0x03, 0xB0, 0xB3}},
        {"done with a wrong sum", {0x03, 0xC0, 0x00}, 12, 0xE0, 0, {0x03, 0xB0, 0xB3}},
        {"an unknown code", {0x03, 0x99, 0x9C}, 12, 0xE0, 1, {0x03, 0xB1, 0xB4}},
        {"slot 2", {0x04, 0xB0, 0x02, 0xB6}, 14, 0xE0, 0, {0x03, 0xB0, 0xB3}},
        {"slot 3: stopped, unanswered", {0x04, 0xB0, 0x03, 0xB7}, 11, 0x00, 0, {0x04, 0xB0, 0x03}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Link m;
        m.high(kMode, 3);
        m.high(kStep, 11);
        m.high(kActive, 0xE0);
        m.high(kSaveSlot, 0x07);
        m.put4(kTimeout, {0xB4, 0x00});
        m.put4(kBusy, {1});
        m.put4(kRetry, {0});
        feed(m, c.block);
        EXPECT_EQ(m.hram(kStep), c.step);
        EXPECT_EQ(m.hram(kActive), c.active);
        EXPECT_EQ(m.hram(kStatus), 0);
        EXPECT_EQ(m.ram4(kRetry), c.retries);
        EXPECT_EQ(m.ram4(kBuffer, 3), c.answer);
        const bool slot = c.block[1] == 0xB0;
        EXPECT_EQ(m.hram(kSaveSlot), slot ? c.block[2] : 0x07);
        EXPECT_EQ(m.calls_of("func_09b8").size(), c.step == 14 ? 1u : 0u);
    }
}

TEST(LinkScreenBlocks, TheCommandWaitHasNoLimitUntilTheBlockBegins) {
    Link m;
    m.high(kMode, 3);
    m.high(kStep, 11);
    m.high(kActive, 0xE0);
    m.put4(kTimeout, {0xB4, 0x00});
    m.put4(kBusy, {1});
    m.put4(kBuffer, {0x00, 0x55});   // a stale code byte
    for (int n = 0; n < 300; n++) m.step();
    ASSERT_EQ(m.hram(kActive), 0xE0);
    EXPECT_EQ(m.ram4(kUnlimited), 1);
    EXPECT_EQ(m.timeout(), 0x00B4);
    // Once the block has begun the time-out runs, and when it ends the wait
    // nobody looks: the stale code draws a negative answer.
    feed(m, {0x03});
    for (int n = 0; n < 179; n++) m.step();
    ASSERT_EQ(m.hram(kStep), 11);
    EXPECT_EQ(m.ram4(kUnlimited), 0);
    m.step();
    EXPECT_EQ(m.hram(kActive), 0xE0);
    EXPECT_EQ(m.hram(kStep), 12);
    EXPECT_EQ(m.ram4(kBuffer, 3), (Bytes{0x03, 0xB1, 0xB4}));
    EXPECT_EQ(m.ram4(kRetry), 1);
}

// ---------------------------------------------------------------------------
// Answers.

struct AnswerCase {
    const char* what;
    Bytes answer;
    uint8_t status, active, step;
};

TEST(LinkAnswers, ActsOnTheCodeAndStopsOnABadAnswer) {
    const AnswerCase cases[] = {
        {"positive: the next step runs at once", {0x03, 0xB0, 0xB3}, 0x00, 0xE1, 3},
        {"negative: back to the send step", {0x03, 0xB1, 0xB4}, 0x00, 0xE1, 1},
        {"unknown code", {0x03, 0x99, 0x9C}, 0x82, 0x00, 2},
        {"wrong sum: no answer to an answer", {0x03, 0xB0, 0x00}, 0x81, 0x00, 2},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Link m;
        // Mode 1, waiting for the answer to its profile.
        m.high(kMode, 1);
        m.high(kStep, 2);
        m.high(kActive, 0xE1);
        m.put4(kBusy, {1});
        m.put4(kRetry, {2});
        m.put4(kBuffer, Bytes(8, 0x21));
        for (uint8_t b : c.answer) {
            m.arrive(b);
            m.step();
        }
        EXPECT_EQ(m.hram(kStatus), c.status);
        EXPECT_EQ(m.hram(kActive), c.active);
        EXPECT_EQ(m.hram(kStep), c.step);
        if (c.step == 1) {
            // The buffer sent again holds the answer, not the block.
            EXPECT_EQ(m.ram4(kBuffer, 3), (Bytes{0x03, 0xB1, 0x21}));
            EXPECT_EQ(m.ram4(kRetry), 0);
        }
    }
}

TEST(LinkAnswers, APositiveAnswerStartsAfresh) {
    Link m;
    m.high(kActive, 0xE0);
    m.high(kStep, 5);
    m.high(kStatus, 0x81);
    m.put4(kRetry, {3});
    m.put4(kBuffer, Bytes(0x30, 0x21));
    m.run("func_15_43f5");
    EXPECT_EQ(m.ram4(kRetry), 0);
    EXPECT_EQ(m.hram(kStatus), 0);
    EXPECT_EQ(m.ram4(kBuffer, 5), (Bytes{0x03, 0xB0, 0xB3, 0x21, 0x21}));
    EXPECT_EQ(m.ram4(0xDA06), 0x21);
    EXPECT_EQ(m.io(kSB), 0x03);
    EXPECT_EQ(m.hram(kStep), 6);
}

TEST(LinkAnswers, NegativeAnswersUntilTheFifth) {
    for (uint8_t retries : {0, 3, 4}) {
        SCOPED_TRACE(int(retries));
        Link m;
        m.high(kActive, 0xE0);
        m.high(kStep, 5);
        m.high(kStatus, 0x81);
        m.put4(kRetry, {retries});
        m.put4(kBuffer, {0x21, 0x21, 0x21, 0x21});
        m.run("func_15_43e0");
        EXPECT_EQ(m.ram4(kRetry), retries + 1);
        if (retries < 4) {
            EXPECT_EQ(m.ram4(kBuffer, 4), (Bytes{0x03, 0xB1, 0xB4, 0x21}));
            EXPECT_EQ(m.hram(kStatus), 0);
            EXPECT_EQ(m.io(kSB), 0x03);
            EXPECT_EQ(m.hram(kStep), 6);
            EXPECT_EQ(m.hram(kActive), 0xE0);
        } else {
            EXPECT_EQ(m.hram(kStatus), 0x80);
            EXPECT_EQ(m.hram(kActive), 0);
            EXPECT_EQ(m.ram4(kBuffer, 3), (Bytes{0x21, 0x21, 0x21}));
        }
    }
}

TEST(LinkAnswers, ASendStepAfterANegativeAnswerGoesBackToReceive) {
    Link m;
    // Mode 3, sending the answer to slot 1's block: the last byte went.
    m.high(kMode, 3);
    m.high(kStep, 12);
    m.high(kActive, 0xE0);
    m.put4(kBuffer, {0x03, 0xB1, 0xB4});
    m.put4(kIndex, {2, 0xB4, 0, 0, 0, 1, 1});   // ..., retries 1, one byte left
    m.put4(kBusy, {1});
    m.arrive(0x00);
    m.step();
    // The sum byte is loaded, so the block is done: back one, fresh.
    EXPECT_EQ(m.io(kSB), 0xB4);
    EXPECT_EQ(m.hram(kStep), 11);
    EXPECT_EQ(m.ram4(kIndex), 0);
    EXPECT_EQ(m.ram4(kBusy), 1);
}

// ---------------------------------------------------------------------------
// The idle reset.

TEST(LinkIdle, ResetsTheProtocolAndArmsTheAnswer) {
    Link m;
    m.put4(0xD980, Bytes(0x0C, 0x5A));
    m.put_wram(3, 0xD980, Bytes(0x0C, 0xA5));  // the caller's bank, not the link's
    m.write(0xFFBB, {0x81, 4, 9});
    m.high(kActive, 0xE1);
    m.map_wram_bank(3);
    m.map_game_bank(0x03);
    ASSERT_TRUE(m.call(m.address("func_0c61")).ok);
    EXPECT_EQ(m.wram(3, 0xD980, 0x0C), Bytes(0x0C, 0xA5));
    EXPECT_EQ(m.shadow_bank(), 0x03);
    EXPECT_EQ(m.translated()->a, 0x03) << "returned through the far call";
    EXPECT_EQ(m.ram4(0xD980, 0x0C),
              (Bytes{0, 0, 0, 0, 0, 0, 0, 0x5A, 0x80, 0xB4, 0x00, 0x5A}));   // bytes left and the hold stay
    EXPECT_EQ(m.bytes(0xFFBB, 3), (Bytes{0, 0, 0}));
    EXPECT_EQ(m.hram(kActive), 0xE1);
    EXPECT_EQ(m.io(kSB), 0xE1);
    EXPECT_EQ(m.io(kSC) & 0x81, 0x80);
    EXPECT_EQ(m.sc_writes(), Bytes{0x80});
    EXPECT_EQ(m.wram_bank(), 3);
}

// ---------------------------------------------------------------------------
// Single steps of the link screen and the swap, one machine, a byte per step.

// A length of 0 holds the clock in the very step it is met: the master does
// not clock the next transfer after it.
TEST(LinkSteps, ALengthZeroBlockHoldsTheClockAtOnce) {
    Link m;
    m.high(kMode, 4);
    m.high(kStep, 1);   // send: the block is empty
    m.high(kActive, 0xE1);
    m.put4(kBuffer, {0x00, 0x42});
    m.put4(kBusy, {1});
    m.put4(kToggle, {0});
    m.arrive(0x00);
    m.step();
    EXPECT_EQ(m.ram4(kHold), 1);
    EXPECT_EQ(m.ram4(kToggle), 0);
    EXPECT_EQ(m.sc_writes(), Bytes{});
    EXPECT_EQ(m.hram(kStep), 1);
}

// Every wait for one transfer holds while none has come: no stop and no
// next step, one link step of the time-out gone.
TEST(LinkSteps, EveryWaitHoldsUntilATransferComes) {
    struct Case {
        uint8_t mode, step;
    };
    const Case cases[] = {{4, 11}, {4, 17}, {4, 23}, {0, 5}, {1, 5}, {2, 2}, {3, 13}, {3, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " step " << int(c.step));
        Link m;
        m.high(kMode, c.mode);
        m.high(kStep, c.step);
        m.high(kActive, 0xE1);
        m.put4(kBusy, {1});
        m.put4(kHold, {1});
        m.put4(kTimeout, {0xB4, 0x00});
        m.step();
        EXPECT_EQ(m.hram(kActive), 0xE1);
        EXPECT_EQ(m.hram(kStep), c.step);
        EXPECT_EQ(m.hram(kStatus), 0);
        EXPECT_EQ(m.timeout(), 0x00B3);
    }
}

// The block builders: what each leaves in the buffer, the byte loaded at
// once and a fresh time-out. The last buffer byte never goes out (the sum
// does), so it is seen here only.
TEST(LinkSteps, TheBuildersLeaveTheirWholeBlock) {
    struct Case {
        const char* what;
        uint8_t mode, step;
        Bytes block;
    };
    const Bytes flags{0x11, 0x22, 0x00, 0x00, 0x00, 0x00, 0x40, 0x80};
    const Case cases[] = {
        {"done", 4, 8, {0x03, 0xC0, 0xC3}},
        {"slot 2 chosen", 4, 12, {0x04, 0xB0, 0x02, 0xB6}},
        {"the merged flags", 4, 18, {0x0A, 0x11, 0x22, 0x00, 0x00, 0x00, 0x00, 0x40, 0x80, 0xFD}},
        {"this save's flags", 3, 16, {0x0A, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x81, 0x0A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Link m;
        m.high(kMode, c.mode);
        m.high(kStep, c.step);
        m.high(kActive, 0xE1);
        m.put0(kCursor, {0x02});
        m.put0(kFlags, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x81});
        m.put4(kPeer, flags);
        m.put4(kBuffer, Bytes(12, 0x5A));
        m.put4(kTimeout, {0x05, 0x00});
        m.regs(0x00, 0x77, 0x00, 0x00, 0x00, 0x00, 0x00);
        m.step();
        Bytes expected = c.block;
        expected.resize(12, 0x5A);
        EXPECT_EQ(m.ram4(kBuffer, 12), expected);
        EXPECT_EQ(m.io(kSB), c.block[0]);
        EXPECT_EQ(m.ram4(kIndex), 1);
        EXPECT_EQ(m.ram4(kLeft), uint8_t(c.block[0] - 1));
        EXPECT_EQ(m.timeout(), 0x00B4);
        EXPECT_EQ(m.hram(kStep), c.step + 1);
    }
}

// A running sum of 0 in the middle of a block is no block start: the index
// says where the block stands.
TEST(LinkSteps, ARunningSumOfZeroIsNoBlockStart) {
    Link m;
    m.put4(kBusy, {1});
    m.put4(kBuffer, {0xEE, 0xEE, 0xEE});
    for (uint8_t b : {0x03, 0xFD, 0x00}) {
        m.arrive(b);
        m.run("func_15_40a7");
    }
    EXPECT_EQ(m.ram4(kBuffer, 3), (Bytes{0x03, 0xFD, 0xEE}));
    EXPECT_EQ(m.ram4(kBusy), 0);
    EXPECT_EQ(m.hram(kStatus), 0);
    EXPECT_EQ(m.ram4(kIdle), 0);
}

// Once the command block has begun, its wait has the time-out, wherever the
// index and the running sum stand.
TEST(LinkSteps, ABegunCommandBlockTimesOut) {
    const Bytes begun[] = {{0x04, 0xFC}, {0x0A, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}};
    for (const Bytes& bytes : begun) {
        SCOPED_TRACE(bytes.size());
        Link m;
        m.high(kMode, 3);
        m.high(kStep, 11);
        m.high(kActive, 0xE0);
        m.put4(kTimeout, {0xB4, 0x00});
        m.put4(kBusy, {1});
        feed(m, bytes);
        for (int n = 0; n < 179; n++) m.step();
        ASSERT_EQ(m.hram(kStep), 11);
        EXPECT_EQ(m.ram4(kUnlimited), 0);
        m.step();
        EXPECT_EQ(m.hram(kStep), 12);
        EXPECT_EQ(m.ram4(kRetry), 1);
    }
}

// The unlimited wait that a command block of length 1 leaves standing makes
// a later answer wait without a limit, but filler there still counts for
// nothing.
TEST(LinkSteps, AnUnlimitedWaitLeftStandingCountsNoFiller) {
    Link m;
    m.high(kMode, 3);
    m.high(kStep, 18);   // the answer to this save's flags
    m.high(kActive, 0xE0);
    m.put4(kUnlimited, {1});
    m.put4(kIdle, {0xFF});
    m.put4(kBusy, {1});
    m.arrive(0x00);
    m.step();
    EXPECT_EQ(m.ram4(kIdle), 0xFF);
    EXPECT_EQ(m.hram(kStatus), 0);
    EXPECT_EQ(m.hram(kActive), 0xE0);
    EXPECT_EQ(m.hram(kStep), 18);
}

// Mode 3's merged flags: kept as they came when the sum is right (a sum byte
// of 0x81 is no wrong sum), with nothing of this save's own ORed in.
TEST(LinkSteps, TheAnswerersMergedFlagsAreKeptAsTheyCame) {
    Link m;
    m.high(kMode, 3);
    m.high(kStep, 19);
    m.high(kActive, 0xE0);
    m.put4(kTimeout, {0xB4, 0x00});
    m.put4(kBusy, {1});
    m.put0(kFlags, {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08});
    m.put4(kPeer, Bytes(8, 0x5A));
    feed(m, {0x0A, 0x77, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x81});
    EXPECT_EQ(m.ram4(kPeer, 9), (Bytes{0x77, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(m.hram(kStep), 20);
    EXPECT_EQ(m.hram(kStatus), 0);
    EXPECT_EQ(m.ram4(kBuffer, 2), (Bytes{0x0A, 0x77}));
}

// Mode 4's merge takes eight flag bytes, no more.
TEST(LinkSteps, TheCallersMergeTakesEightBytes) {
    Link m;
    m.high(kMode, 4);
    m.high(kStep, 15);
    m.high(kActive, 0xE1);
    m.put4(kTimeout, {0xB4, 0x00});
    m.put4(kBusy, {1});
    m.put0(kFlags, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80});
    m.put0(kFlags + 8, Bytes(0x100, 0x5A));
    m.put4(kBuffer + 9, Bytes(0x40, 0x00));
    const Bytes block{0x0A, 0x10, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x3B};
    feed(m, Bytes(block.begin(), block.end() - 1));
    m.regs(0x00, 0x30, 0x30, 0x00, 0x00, 0x00, 0x00);
    feed(m, {block.back()});
    const Bytes merged{0x11, 0x22, 0x04, 0x08, 0x10, 0x20, 0x40, 0x81};
    EXPECT_EQ(m.ram4(kPeer, 9), (Bytes{0x11, 0x22, 0x04, 0x08, 0x10, 0x20, 0x40, 0x81, 0x00}));
    EXPECT_EQ(m.ram4(kBuffer + 3, 6), Bytes(merged.begin() + 2, merged.end()));
    EXPECT_EQ(m.ram4(kBuffer + 9, 0x40), Bytes(0x40, 0x00));
    EXPECT_EQ(m.ram0(kFlags, 8), (Bytes{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}));
    EXPECT_EQ(m.ram4(kBuffer, 3), (Bytes{0x03, 0xB0, 0xB3}));
    EXPECT_EQ(m.hram(kStep), 16);
}

// The end of the flag exchange: stopped with status 0, the merged flags
// taken and saved; the byte last received and the mode stay.
TEST(LinkSteps, TheFlagExchangeEndsWithTheMergedFlagsSaved) {
    Link m;
    m.high(kMode, 4);
    m.high(kStep, 24);
    m.high(kActive, 0xE1);
    m.high(kStatus, 0x55);
    m.high(kByte, 0x5A);
    m.put4(kPeer, {0xFF, 0x03, 0x00, 0x00, 0x00, 0x00, 0x40, 0x88, 0x99});
    m.put0(kFlags + 8, {0x66});
    m.run("func_15_437b");
    EXPECT_EQ(m.hram(kActive), 0);
    EXPECT_EQ(m.hram(kStatus), 0);
    EXPECT_EQ(m.hram(kByte), 0x5A);
    EXPECT_EQ(m.hram(kMode), 4);
    EXPECT_EQ(m.ram0(kFlags, 9), (Bytes{0xFF, 0x03, 0x00, 0x00, 0x00, 0x00, 0x40, 0x88, 0x66}));
    EXPECT_EQ(m.calls_of("func_09b4").size(), 1u);
}

// A positive answer runs the step after it in the same link step: here the
// answerer's positive answer to the peer's, loaded and its first byte out.
TEST(LinkSteps, TheStepAfterAnAnswerRunsAtOnce) {
    Link m;
    m.high(kMode, 3);
    m.high(kStep, 8);
    m.high(kActive, 0xE0);
    m.put4(kTimeout, {0xB4, 0x00});
    m.put4(kBusy, {1});
    feed(m, {0x03, 0xB0, 0xB3});
    EXPECT_EQ(m.hram(kStep), 10);
    EXPECT_EQ(m.io(kSB), 0x03);
    EXPECT_EQ(m.ram4(kBuffer, 3), (Bytes{0x03, 0xB0, 0xB3}));
    EXPECT_EQ(m.ram4(kIndex), 1);
}

// ---------------------------------------------------------------------------
// Two machines, joined byte for byte: a transfer clocked by one completes on
// the other when that one has a transfer armed on the other's clock.

std::map<const GBContext*, GBContext*>& partners() {
    static std::map<const GBContext*, GBContext*> p;
    return p;
}

// A byte value the clocking side receives wrong once, one up (0: none).
uint8_t& noise() {
    static uint8_t value = 0;
    return value;
}
std::set<const GBContext*>& noise_done() {
    static std::set<const GBContext*> done;
    return done;
}

// What the clocking side of a pair sent and received, by transfer.
struct Wire {
    const GBContext* side = nullptr;
    Bytes sent, received;
};
Wire& wire() {
    static Wire w;
    return w;
}

// Whether `block` went over the wire whole.
bool carried(const Bytes& stream, const Bytes& block) {
    return std::search(stream.begin(), stream.end(), block.begin(), block.end()) != stream.end();
}

void joined_transfer(GBContext* ctx, uint8_t sent) {
    auto it = partners().find(ctx);
    if (it == partners().end()) return;
    GBContext* other = it->second;
    if ((other->io[GB_IO_SC] & 0x81) != 0x80) return;   // nobody listening: 0xFF stays
    ctx->io[GB_IO_SB] = other->io[GB_IO_SB];
    if (noise() && ctx->io[GB_IO_SB] == noise() && noise_done().insert(ctx).second) ctx->io[GB_IO_SB]++;
    if (ctx == wire().side) {
        wire().sent.push_back(sent);
        wire().received.push_back(ctx->io[GB_IO_SB]);
    }
    other->io[GB_IO_SB] = sent;
    other->io[GB_IO_SC] &= 0x7F;
    other->io[GB_IO_IF] |= 0x08;
}

struct Pair {
    Link caller, answerer;
    // Bytes the caller received, in order, and the transfer to corrupt.
    Pair() {
        GBContext* a[] = {caller.translated(), caller.interpreted(), caller.free_run()};
        GBContext* b[] = {answerer.translated(), answerer.interpreted(), answerer.free_run()};
        for (int i = 0; i < 3; i++) {
            partners()[a[i]] = b[i];
            partners()[b[i]] = a[i];
            a[i]->callbacks.serial_byte = joined_transfer;
            b[i]->callbacks.serial_byte = joined_transfer;
        }
        for (Link* m : {&caller, &answerer}) m->serial_interrupts();
        wire() = Wire{caller.translated(), {}, {}};
    }
    ~Pair() {
        wire() = Wire{};
        noise() = 0;
        noise_done().clear();
        for (Link* m : {&caller, &answerer})
            for (GBContext* x : {m->translated(), m->interpreted(), m->free_run()}) partners().erase(x);
    }
    // Both start from the idle reset; the answerer waits, the caller calls,
    // and the handshake's transfer completes.
    void connect(uint8_t caller_mode, uint8_t answerer_mode) {
        for (Link* m : {&caller, &answerer}) ASSERT_TRUE(m->call(m->address("func_0c61")).ok);
        ASSERT_TRUE(caller.call(caller.address("func_0c4f")).ok);
        caller.high(kMode, caller_mode);
        answerer.high(kMode, answerer_mode);
        time_passes();
    }
    void time_passes() {
        caller.idle_time();
        answerer.idle_time();
    }
    // Link steps on both, a frame apart, until `done` or both have stopped.
    int run(int limit, const std::function<bool()>& done = nullptr) {
        int frames = 0;
        while (frames < limit) {
            caller.step();
            answerer.step();
            time_passes();
            frames++;
            if (done && done()) break;
            if (frames > 2 && caller.hram(kActive) == 0 && answerer.hram(kActive) == 0) break;
        }
        return frames;
    }
};

void profile(Link& m, const Bytes& identity, uint8_t health_max, uint8_t defeats_low) {
    m.put0(kProfile, identity);
    if (identity.size() == 7) m.put0(kProfile + 7, {0x77});
    m.put0(kHealthMax, {health_max});
    m.put0(kDefeats, {defeats_low, 0x00});
}

TEST(LinkExchange, InGameSwapGivesBothSidesTheSameResult) {
    struct Case {
        Bytes caller_id, answerer_id;
        uint8_t status, result, answerer_mode;
    };
    const Case cases[] = {
        // s = 0x10 + 0x75 = 0x85 -> 5 (tier 1), i = (3 + 6) AND 7 = 1.
        {{0x10, 0x03, 1, 2, 3, 4, 5}, {0x75, 0x06, 9, 9, 9, 9, 9}, 0x00, 0x14, 1},
        // s = 0x03 (tier 0), i = 7.
        {{0x01, 0x03, 1, 2, 3, 4, 5}, {0x02, 0x04, 9, 9, 9, 9, 9}, 0x00, 0x1D, 0},   // mode 0 as left by the reset
        // s = 0x20 (tier 2), i = 0.
        {{0x10, 0x03, 1, 2, 3, 4, 5}, {0x10, 0x05, 9, 9, 9, 9, 9}, 0x00, 0x0A, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.caller_id[0]) << " " << int(c.answerer_id[0]));
        Pair p;
        profile(p.caller, c.caller_id, 0x0C, 0x31);
        profile(p.answerer, c.answerer_id, 0x0E, 0x42);
        p.connect(2, c.answerer_mode);
        const int frames = p.run(400);
        EXPECT_LT(frames, 400);
        for (Link* m : {&p.caller, &p.answerer}) {
            EXPECT_EQ(m->hram(kActive), 0);
            EXPECT_EQ(m->hram(kStatus), c.status);
            EXPECT_EQ(m->ram4(kPeer), c.result);
        }
        // Each kept the other's identity bytes after the first, and no more.
        Bytes kept(c.answerer_id.begin() + 1, c.answerer_id.end());
        kept.push_back(0x00);
        EXPECT_EQ(p.caller.ram4(kPeer + 1, 7), kept);
        kept.assign(c.caller_id.begin() + 1, c.caller_id.end());
        kept.push_back(0x00);
        EXPECT_EQ(p.answerer.ram4(kPeer + 1, 7), kept);
        // Each block went once, and each drew one positive answer.
        const Bytes answer{0x03, 0xB0, 0xB3};
        Bytes block{0x21, 0x00, 0x00, 0x0E, 0x0E, 0x42, 0x00, 0x00, 0x00};
        block.insert(block.end(), c.answerer_id.begin(), c.answerer_id.end());
        block.push_back(0x77);
        block.resize(31, 0x00);
        block.push_back(0xA0);
        uint8_t sum = 0;
        for (uint8_t x : block) sum = uint8_t(sum + x);
        block.push_back(sum);
        EXPECT_TRUE(carried(wire().received, block));
        EXPECT_TRUE(carried(wire().sent, answer));
        EXPECT_TRUE(carried(wire().received, answer));
    }
}

TEST(LinkExchange, TheSameSaveOnBothSidesIsRefused) {
    Pair p;
    const Bytes id{0x44, 0x01, 7, 7, 7, 7, 7};
    profile(p.caller, id, 0x0C, 0);
    profile(p.answerer, id, 0x0C, 0);
    p.connect(2, 1);
    p.run(400);
    for (Link* m : {&p.caller, &p.answerer}) {
        EXPECT_EQ(m->hram(kActive), 0);
        EXPECT_EQ(m->hram(kStatus), 0x84);
        EXPECT_EQ(m->ram4(kPeer), 0x44);   // no result in place of it
    }
}

TEST(LinkExchange, AWrongSumInTheSwapDerailsBothSides) {
    Pair p;
    profile(p.caller, {0x10, 0x03, 1, 2, 3, 4, 5}, 0x0C, 0x31);
    profile(p.answerer, {0x75, 0x06, 9, 9, 9, 9, 9}, 0x0E, 0x42);
    noise() = 0x42;   // the answerer's defeat count, as the caller receives it
    p.connect(2, 1);
    p.run(1500);
    // The caller's answer went out as its first byte only, and its own block
    // followed: the answerer took 03 21 00 as an answer with a wrong sum.
    EXPECT_EQ(p.answerer.hram(kActive), 0);
    EXPECT_EQ(p.answerer.hram(kStatus), 0x81);
    EXPECT_EQ(p.answerer.hram(kStep), 2);
    EXPECT_EQ(p.answerer.ram4(kBuffer, 2), (Bytes{0x03, 0x21}));
    // The caller went on with the identity of the bad block, then waited for
    // an answer from a side that had stopped: filler only.
    EXPECT_EQ(p.caller.hram(kActive), 0);
    EXPECT_EQ(p.caller.hram(kStatus), 0x86);
    EXPECT_EQ(p.caller.hram(kStep), 5);
    EXPECT_EQ(p.caller.ram4(kPeer, 7), (Bytes{0x75, 0x06, 9, 9, 9, 9, 9}));
}

// The link screen: the answerer offers its three slots from cartridge RAM,
// the caller holds until the player has chosen. The answerer's slot 0 is
// this very save without progress, slot 1 this save with some, slot 2 was
// never saved.
Bytes slot_profile(uint8_t k) {
    Bytes p = kIdentity;
    p.resize(22, 0);
    p[7] = uint8_t(0x70 + k);   // the last name byte
    p[8] = 0x5C;
    if (k == 1) p[0x13] = 0x01; // C613
    return p;
}

void save(Link& m, uint8_t slot) {
    m.high(kSaveSlot, slot);
    ASSERT_TRUE(m.call(m.address("func_09b4")).ok);
}

struct Screen : Pair {
    explicit Screen(uint8_t kind) {
        caller.put0(kSubscreenKind, {kind});
        profile(caller, kIdentity, 0x0C, 0x11);
        caller.put0(kFlags, {0xF3, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80});
        for (uint8_t k = 0; k < 2; k++) {
            profile(answerer, slot_profile(k), uint8_t(0x0E + k), uint8_t(0x22 + k));
            answerer.put0(kFlags, {uint8_t(k ? 0x0F : 0x11), 0x02, 0x00, 0x00, 0x00, 0x00, 0x40, 0x08});
            save(answerer, k);
        }
        caller.put4(kNames, Bytes(18, 0x66));
        connect(4, 3);
        run(2000, [this] { return caller.hram(kStep) == 7 && answerer.hram(kStep) == 11; });
        run(8);   // the caller's extra transfer; both keep waiting
    }
};

TEST(LinkScreen, OffersThreeSlotsAndSwapsTheFlagsOfTheChosenOne) {
    Screen s(8);
    ASSERT_EQ(s.caller.hram(kStep), 7);
    ASSERT_EQ(s.answerer.hram(kStep), 11);
    ASSERT_EQ(s.caller.hram(kActive), 0xE1);
    // Load result twice, health maximum twice, defeats, C612, (C613 << 1) | C614;
    // bit 7 of the first: not to be chosen.
    const Bytes summaries[3] = {{0x80, 0x00, 0x0E, 0x0E, 0x22, 0x00, 0x00, 0x00},
                                {0x00, 0x00, 0x0F, 0x0F, 0x23, 0x00, 0x00, 0x02},
                                {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};
    const Bytes names[3] = {Bytes(6, 0), {0x32, 0x33, 0x34, 0x35, 0x36, 0x71}, Bytes(6, 0)};
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.caller.ram4(uint16_t(kSummary + 8 * k), 8), summaries[k]);
        EXPECT_EQ(s.caller.ram4(uint16_t(kNames + 6 * k), 6), names[k]);
        EXPECT_EQ(s.caller.ram4(uint16_t(kPeer + 22 * k), 22), k < 2 ? slot_profile(uint8_t(k)) : Bytes(22, 0));
    }
    EXPECT_EQ(s.answerer.hram(kSaveSlot), 2);   // it loaded all three

    // The player takes slot 1.
    s.caller.put0(kCursor, {0x01});
    s.caller.high(kStep, 12);
    s.run(2000);
    const Bytes merged{0xFF, 0x03, 0x00, 0x00, 0x00, 0x00, 0x40, 0x88};
    for (Link* m : {&s.caller, &s.answerer}) {
        EXPECT_EQ(m->hram(kActive), 0);
        EXPECT_EQ(m->hram(kStatus), 0);
        EXPECT_EQ(m->ram0(kFlags, 8), merged);
        EXPECT_EQ(m->ram4(0xDA06, 10), Bytes(10, 0x00));   // nothing past the buffer
    }
    EXPECT_EQ(s.caller.ram0(kDefeats, 1), Bytes{0x11});
    EXPECT_EQ(s.answerer.ram0(kDefeats, 1), Bytes{0x23});
    EXPECT_EQ(s.caller.ram4(kPeer + 8), 0x5C);   // slot 0's profile past the flags
    EXPECT_EQ(s.answerer.ram4(kPeer + 8), 0x00);
    // The choice, the answerer's flags, and the merged flags went whole.
    auto flags_block = [](Bytes flags) {
        flags.insert(flags.begin(), 0x0A);
        uint8_t sum = 0;
        for (uint8_t x : flags) sum = uint8_t(sum + x);
        flags.push_back(sum);
        return flags;
    };
    EXPECT_TRUE(carried(wire().sent, {0x04, 0xB0, 0x01, 0xB5}));
    EXPECT_TRUE(carried(wire().received, flags_block({0x0F, 0x02, 0x00, 0x00, 0x00, 0x00, 0x40, 0x08})));
    const Bytes merged_block = flags_block(merged);
    EXPECT_TRUE(carried(wire().sent, merged_block));
    EXPECT_EQ(s.caller.ram4(kBuffer + 9), merged_block.back());   // built, never sent from there
    EXPECT_EQ(s.answerer.hram(kSaveSlot), 1);
    EXPECT_EQ(s.answerer.ram0(kProfile, 22), slot_profile(1));
    EXPECT_EQ(s.answerer.hram(kStep), 23);
    EXPECT_EQ(s.caller.hram(kStep), 24);
    // Both saved the whole block: the chosen slot holds the merged flags.
    for (Link* m : {&s.caller, &s.answerer}) {
        m->put0(kFlags, Bytes(8, 0));
        ASSERT_TRUE(m->call(m->address("func_09b8")).ok);
        EXPECT_EQ(m->ram0(kFlags, 8), merged);
    }
}

TEST(LinkScreen, DoneEndsBothWithoutAnExchange) {
    Screen s(8);
    s.caller.high(kStep, 8);
    s.run(400);
    for (Link* m : {&s.caller, &s.answerer}) {
        EXPECT_EQ(m->hram(kActive), 0);
        EXPECT_EQ(m->hram(kStatus), 0);
    }
    EXPECT_EQ(s.caller.ram0(kFlags, 1), Bytes{0xF3});
    EXPECT_EQ(s.caller.ram4(kPeer, 22), slot_profile(0));   // the done block's send step keeps nothing
    EXPECT_TRUE(carried(wire().sent, {0x03, 0xC0, 0xC3}));
    EXPECT_TRUE(carried(wire().received, {0x03, 0xB0, 0xB3}));
    EXPECT_EQ(s.answerer.hram(kStep), 13);
    EXPECT_EQ(s.caller.hram(kStep), 11);
    // The answerer is left with the last slot it loaded, the empty one.
    EXPECT_EQ(s.answerer.ram0(kProfile, 22), Bytes(22, 0));
}

TEST(LinkScreen, ASlotPastTheThirdStopsTheAnswererUnanswered) {
    Screen s(8);
    s.caller.put0(kCursor, {0x03});
    s.caller.high(kStep, 12);
    s.run(1500);
    EXPECT_EQ(s.answerer.hram(kActive), 0);
    EXPECT_EQ(s.answerer.hram(kStatus), 0x00);
    EXPECT_EQ(s.answerer.hram(kSaveSlot), 3);
    EXPECT_EQ(s.answerer.hram(kStep), 11);
    EXPECT_EQ(s.caller.hram(kActive), 0);
    EXPECT_EQ(s.caller.hram(kStatus), 0x86);
    EXPECT_EQ(s.caller.hram(kStep), 14);
}

TEST(LinkScreen, FromTheFileMenusNoSlotOfThisProgramIsUsable) {
    Screen s(0);
    ASSERT_EQ(s.caller.hram(kStep), 7);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(s.caller.ram4(uint16_t(kSummary + 8 * k), 1)[0] & 0x80, 0x80) << k;
        EXPECT_EQ(s.caller.ram4(uint16_t(kNames + 6 * k), 6), Bytes(6, 0x00)) << k;
    }
}

// ---------------------------------------------------------------------------
// One machine alone.

TEST(LinkAlone, ACallFindsNobodyAndWaitsToAnswer) {
    Link m;
    m.serial_interrupts();
    m.call(m.address("func_0c4f"));
    m.idle_time();
    m.step();   // the interrupt comes first
    EXPECT_EQ(m.hram(kActive), 0);
    EXPECT_EQ(m.io(kSB), 0xE1);
    EXPECT_EQ(m.io(kSC) & 0x81, 0x80);
}

TEST(LinkAlone, AnAnswererWithoutItsMasterTimesOut) {
    Link m;
    m.high(kMode, 1);
    m.high(kActive, 0xE0);
    m.step();   // builds its profile block
    for (int n = 0; n < 179; n++) m.step();
    ASSERT_EQ(m.hram(kActive), 0xE0);
    m.step();
    EXPECT_EQ(m.hram(kActive), 0);
    EXPECT_EQ(m.hram(kStatus), 0x80);
    // Only the block's first byte was ever loaded.
    EXPECT_EQ(m.ram4(kIndex), 1);
    EXPECT_EQ(m.ram4(kLeft), 0x20);
}

TEST(LinkAlone, AMasterWithoutAPartnerEndsWithNoData) {
    Link m;
    m.serial_interrupts();
    m.high(kMode, 4);   // the caller's first step: receive a slot
    m.high(kActive, 0xE1);
    m.put4(kBusy, {0x80});
    m.put4(kTimeout, {0xB4, 0x00});
    int steps = 0;
    while (m.hram(kActive) != 0 && steps < 600) {
        m.step();
        m.idle_time();
        steps++;
    }
    EXPECT_EQ(m.hram(kStatus), 0x86);
    EXPECT_GE(steps, 512);
}

} // namespace
