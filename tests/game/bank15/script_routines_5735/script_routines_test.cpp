// The script-called routines of bank 0x15 from 5735 to 5AA0, entered as the
// script commands E0 and E1 enter them (D the calling record's page, A the
// command's byte, BC = HL = the routine): the scenes of objects 0x22 and 0x27,
// the meeting chain, the scenes of objects 0x30, 0x40 and 0x41, the shared
// flag-and-message script and the single routines of further objects. The
// heads without a translation run in the interpreter and hand over to the
// translated code at their first jump or call.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank15_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kCaller = 0xD340, kFirstFree = 0xD240, kPlayer = 0xD000;
constexpr uint16_t kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
                   kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kY = 0x0B, kX = 0x0D,
                   kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14, kRelatedPage = 0x17, kDrawFlags = 0x1A,
                   kRadiusY = 0x26, kInvincible = 0x2B, kLocal30 = 0x30, kLocal32 = 0x32, kLocal33 = 0x33,
                   kLocal36 = 0x36, kLocal37 = 0x37, kLocal38 = 0x38, kLocal39 = 0x39, kLocal3b = 0x3B,
                   kLocal3c = 0x3C, kLocal3d = 0x3D, kLocal3e = 0x3E, kLocal3f = 0x3F;
constexpr uint16_t kName = 0xC609, kPoints = 0xC60F, kTileCount = 0xC626, kMoney = 0xC6A5, kSecondAmount = 0xC6A7,
                   kItem07 = 0xC6B0, kItem40 = 0xC6BB, kItem2c = 0xC6C6, kFlags = 0xC6CA, kStage = 0xC6DB,
                   kMeetings = 0xC6DC, kAnswer = 0xC6DD, kScratch = 0xC6E6, kRoomFlags = 0xC700,
                   kChoice = 0xCBA5, kTextNumber = 0xCBA8, kPlayback = 0xCBC3, kPlaybackPointer = 0xCBC6,
                   kVariant = 0xCC01, kDefeated = 0xCC34, kControlled = 0xCC48, kMapGroup = 0xCC49,
                   kRoomIndex = 0xCC4C, kMusic = 0xCC51, kWarp = 0xCC63, kStateRequest = 0xCC6A,
                   kForcedItem = 0xCC7E, kTiles = 0xCF00, kRoomVars = 0xCFC0, kRedirectB = 0xCFDC,
                   kRedirectA = 0xCFDE, kSoundQueue = 0xC0A0, kSoundWrite = 0xFFB3;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        map_game_bank(0x15);
        map_wram_bank(1);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        write(0xFFAC, {0x40});   // active_object_class
        write(0xFFAD, {kPage});  // active_object_page
        write(kControlled, {0xD0});
        write(kSoundWrite, {0xA0});
        write(0xFFB2, {0xA0});
        write(0xFFB5, {0});
        put_caller(kEnabled, {1, 0x22});
        put_caller(kY, {0x58, 0, 0x68});
    }
    void put_caller(uint16_t field, const Bytes& b) { put_wram(1, uint16_t(kCaller + field), b); }
    uint8_t caller(uint16_t field) const { return wram(1, uint16_t(kCaller + field), 1)[0]; }
    Bytes record(uint16_t at, size_t n = 0x10) const { return wram(1, at, n); }
    void put_player(uint16_t field, const Bytes& b) { put_wram(1, uint16_t(kPlayer + field), b); }
    uint8_t player(uint16_t field) const { return wram(1, uint16_t(kPlayer + field), 1)[0]; }
    // Every scripted record in use (the caller's page among them).
    void fill_scripted() {
        for (int page = 0xD0; page <= 0xDF; page++) put_wram(1, uint16_t(page << 8 | 0x40), {1});
    }
    void set_flag(uint8_t flag) {
        const uint16_t at = uint16_t(kFlags + (flag >> 3));
        write(at, {uint8_t(read(at) | 1 << (flag & 7))});
    }
    bool flag(uint8_t flag) const { return read(uint16_t(kFlags + (flag >> 3))) >> (flag & 7) & 1; }
    // As command E1 enters a routine: A = its byte, BC = HL = the address,
    // E and the flags leftovers (carry set, so a routine that added it in
    // would show).
    void run_at(uint16_t at, uint8_t a = 0x5A) {
        sp(0xDFF0);
        regs(a, uint8_t(at >> 8), uint8_t(at), kPage, 0x5A, uint8_t(at >> 8), uint8_t(at));
        flags(true, true, true, true);
        gbx::Result r = call(at);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    void run(const std::string& entry, uint8_t a = 0x5A) { run_at(address(entry), a); }
    // A head that has no translation: the interpreter runs first..last.
    void run_interpreted(uint16_t at, uint16_t last, uint8_t a = 0x5A) {
        allow_fallback(0x15, at, last);
        run_at(at, a);
    }
    // The sounds queued since the set-up.
    Bytes sounds() const { return bytes(kSoundQueue, size_t(read(kSoundWrite) - 0xA0)); }
    gbx::Call only_call(const std::string& name) const {
        const std::vector<gbx::Call> c = calls_of(name);
        EXPECT_EQ(c.size(), 1u) << name;
        return c.empty() ? gbx::Call{} : c[0];
    }
};

// ---------------------------------------------------------------------------
// Object 0x22
// ---------------------------------------------------------------------------

// Group 0x17, entry A, or A + 0x1B in the variant game (the sum wraps).
TEST(B15CallsObject22, TextEntry) {
    struct Case {
        uint8_t a, variant, entry;
    } cases[] = {{0x04, 0, 0x04}, {0x04, 1, 0x1F}, {0x10, 0x80, 0x2B}, {0xF0, 1, 0x0B}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "A " << int(k.a) << " variant " << int(k.variant));
        Machine m;
        m.write(kVariant, {k.variant});
        m.watch("func_184b");
        m.run("func_15_5735", k.a);
        const gbx::Call c = m.only_call("func_184b");
        EXPECT_EQ(c.b, 0x17);
        EXPECT_EQ(c.c, k.entry);
    }
}

// local_3f = 1 or 0 from bit 4 (5744) or bit 3 (5748) of local_3e, written
// either way.
TEST(B15CallsObject22, Local3eBits) {
    struct Case {
        uint16_t at;
        uint8_t bits, want;
    } cases[] = {{0x5744, 0x10, 1}, {0x5744, 0xEF, 0}, {0x5744, 0xFF, 1},
                 {0x5748, 0x08, 1}, {0x5748, 0xF7, 0}, {0x5748, 0x10, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.at << " bits " << int(k.bits));
        Machine m;
        m.put_caller(kLocal3e, {k.bits, 0x07});
        m.put_wram(1, 0xD600, {1, 5});      // what the routine after it waits for
        m.put_player(kY, {0x58, 0, 0x68});
        m.put_player(kRadiusY, {4, 4});
        m.put_caller(kRadiusY, {4, 4});
        m.write(kRoomVars, {0x07});
        m.run_at(k.at);
        EXPECT_EQ(m.caller(kLocal3f), k.want);
        EXPECT_EQ(m.caller(kLocal3e), k.bits);
        EXPECT_EQ(m.read(kRoomVars), 0x07);
    }
}

// room_vars byte 0 = 1 only with the record 0xD600 of id 5, no forced item
// state and contact; otherwise it keeps what it held.
TEST(B15CallsObject22, WaitForPlayerSideObject) {
    struct Case {
        const char* what;
        uint8_t id, forced, defeated, player_y;
        bool written;
    } cases[] = {
        {"all hold", 5, 0, 0, 0x5A, true},
        {"another id", 4, 0, 0, 0x5A, false},
        {"a forced item state", 5, 0x80, 0, 0x5A, false},
        {"the player defeated", 5, 0, 1, 0x5A, false},
        {"no contact", 5, 0, 0, 0x78, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_wram(1, 0xD600, {1, k.id});
        m.write(kForcedItem, {k.forced});
        m.write(kDefeated, {k.defeated});
        m.put_player(kY, {k.player_y, 0, 0x68});
        m.put_player(kRadiusY, {4, 4});
        m.put_caller(kRadiusY, {4, 4});
        m.write(kRoomVars, {0x07});
        m.put_caller(kSubId, {4});   // what the routine after it makes a record for
        m.write(kVariant, {1});
        m.run("func_15_5757");
        EXPECT_EQ(m.read(kRoomVars), k.written ? 1 : 0x07);
        EXPECT_EQ(m.record(kFirstFree), Bytes(0x10, 0));
    }
}

// Object 0xB3 sub-id 4 only for sub-id 4 in the variant game; no place.
TEST(B15CallsObject22, VariantCompanion) {
    struct Case {
        uint8_t sub_id, variant;
        bool full, made;
    } cases[] = {{4, 1, false, true}, {4, 0, false, false}, {3, 1, false, false}, {4, 1, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " variant " << int(k.variant)
                                        << " full " << k.full);
        Machine m;
        m.put_caller(kSubId, {k.sub_id});
        m.write(kVariant, {k.variant});
        if (k.full) m.fill_scripted();
        m.run("func_15_576c");
        Bytes want(0x10, 0);
        if (k.made) want[kEnabled] = 1, want[kId] = 0xB3, want[kSubId] = 4;
        if (k.full) {
            EXPECT_EQ(m.bytes(0xC040, 0x10), Bytes(0x10, 0));  // where a write past the pages would land
            continue;
        }
        EXPECT_EQ(m.record(kFirstFree), want);
        EXPECT_EQ(m.record(0xD440), Bytes(0x10, 0));
    }
}

// Object 0x50 with param 0 (5797, interpreted up to its jump) or 1 (579B):
// its sub_id the caller's param, at y 0x18, x 0x70, and its page kept in the
// caller's related_object; with no record free the caller keeps the old one.
// The ring (5788) is placed at that record.
TEST(B15CallsObject22, Object50AndRing) {
    for (uint8_t param : {0, 1}) {
        SCOPED_TRACE(int(param));
        Machine m;
        m.put_caller(kParam, {0x06});
        m.put_caller(kRelatedPage, {0x77});
        m.put_caller(kLocal3f, {0x09});
        if (param == 0)
            m.run_interpreted(0x5797, 0x579A);
        else
            m.run_at(0x579B);
        Bytes want(0x10, 0);
        want[kEnabled] = 1, want[kId] = 0x50, want[kSubId] = 6, want[kParam] = param;
        want[kY] = 0x18, want[kX] = 0x70;
        EXPECT_EQ(m.record(kFirstFree), want);
        EXPECT_EQ(m.caller(kRelatedPage), 0xD2);
        EXPECT_EQ(m.caller(kLocal3f), 0x09);
    }
    Machine full;
    full.fill_scripted();
    full.put_caller(kRelatedPage, {0x77});
    full.run_at(0x579B);
    EXPECT_EQ(full.caller(kRelatedPage), 0x77);

    // The ring: A = 0x6E with the y and x of the record the caller names.
    Machine m;
    m.put_caller(kRelatedPage, {0xD7});
    m.put_wram(1, 0xD740, {1, 0x50});
    m.put_wram(1, 0xD74B, {0x18, 0, 0x70});
    m.watch("func_291f");
    m.run("func_15_5788");
    const gbx::Call c = m.only_call("func_291f");
    EXPECT_EQ(c.a, 0x6E);
    EXPECT_EQ(c.b, 0x18);
    EXPECT_EQ(c.c, 0x70);
    EXPECT_EQ(m.sounds(), Bytes{0x5C});
}

// local_3f from the bits of item_07_variants shifted left once: four set
// give 1 in room 0xF5 and 2 elsewhere, any other count 0.
TEST(B15CallsObject22, Item07Bits) {
    struct Case {
        uint8_t variants, room, want;
    } cases[] = {{0x8F, 0xF5, 1}, {0x8F, 0x12, 2}, {0x0F, 0xF5, 1}, {0x0F, 0x00, 2}, {0x1F, 0x12, 0},
                 {0xF0, 0x12, 0}, {0x78, 0x12, 2}, {0x00, 0xF5, 0}, {0x87, 0x12, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "variants " << int(k.variants) << " room " << int(k.room));
        Machine m;
        m.write(kItem07, {k.variants});
        m.write(kRoomIndex, {k.room});
        m.put_caller(kLocal3f, {0x09});
        m.put_caller(kLocal3c, {0x07});
        m.run("func_15_57b6");
        EXPECT_EQ(m.caller(kLocal3f), k.want);
        EXPECT_EQ(m.caller(kLocal3c), 0x07);
    }
}

// ---------------------------------------------------------------------------
// Object 0x27
// ---------------------------------------------------------------------------

// Animation 4, then the effect 0x9F with counter 0x40 at -0x10, -4 from the
// caller, and its sound.
TEST(B15CallsObject27, Companion) {
    Machine m;
    const uint16_t base = 0x7C40;
    m.put_rom(0x14, 0x5325 + 2 * 0x22, {uint8_t(base), uint8_t(base >> 8)});
    m.put_rom(0x14, base + 2 * 4, {0x50, 0x7C});
    m.put_rom(0x14, 0x7C50, {0x7F, 0x00, 0x00, 0xFF, 0xFC});
    m.put_rom(0x14, 0x54F5 + 2 * 0x22, {0x00, 0x70});
    m.watch("func_25cb");
    m.watch("func_2727");
    m.run("func_15_57e5");
    EXPECT_EQ(m.only_call("func_25cb").a, 4);
    const gbx::Call c = m.only_call("func_2727");
    EXPECT_EQ(c.a, 0x40);
    EXPECT_EQ(c.b, 0xF0);
    EXPECT_EQ(c.c, 0xFC);
    const Bytes made = m.record(kFirstFree);
    EXPECT_EQ(made[kId], 0x9F);
    EXPECT_EQ(made[kCounter], 0x40);
    EXPECT_EQ(made[kY], 0x48);
    EXPECT_EQ(made[kX], 0x64);
    EXPECT_EQ(m.sounds(), Bytes{0x50});
}

// The walking steps: 57F3 steps, then local_36 = 1 when the distances add
// up to less than 0x10; 5802 steps only off the character's row and marks
// the row; 5812 steps, then marks 0 on row A (a speed that steps over it
// never marks).
TEST(B15CallsObject27, WalkingSteps) {
    struct Case {
        const char* what;
        uint16_t at;
        uint8_t a, angle, speed, y, x, player_y, player_x;
        uint8_t y_after, local36_after;
    } cases[] = {
        {"near: 0x0A and 0x05", 0x57F3, 0, 0x80, 0, 0x58, 0x68, 0x62, 0x63, 0x58, 1},
        {"not near: 0x0A and 0x06", 0x57F3, 0, 0x80, 0, 0x58, 0x68, 0x62, 0x62, 0x58, 7},
        {"near after the step", 0x57F3, 0, 0x10, 0x28, 0x57, 0x68, 0x62, 0x63, 0x58, 1},
        {"other row: a step only", 0x5802, 0, 0x10, 0x28, 0x50, 0x68, 0x60, 0x68, 0x51, 7},
        {"the same row: no step", 0x5802, 0, 0x10, 0x28, 0x60, 0x68, 0x60, 0x68, 0x60, 1},
        {"the target row after the step", 0x5812, 0x28, 0x00, 0x28, 0x29, 0x68, 0, 0, 0x28, 0},
        {"the target row before the step", 0x5812, 0x28, 0x00, 0x28, 0x28, 0x68, 0, 0, 0x27, 7},
        {"stepping over the row", 0x5812, 0x28, 0x00, 0x50, 0x29, 0x68, 0, 0, 0x27, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_caller(kAngle, {k.angle, 0, k.y, 0, k.x});
        m.put_caller(kSpeed, {k.speed});
        m.put_caller(kLocal36, {7});
        m.put_player(kY, {k.player_y, 0, k.player_x});
        m.write(kRoomVars, {0x09});
        m.run_at(k.at, k.a);
        EXPECT_EQ(m.read(kRoomVars), 0x09);
        EXPECT_EQ(m.caller(kY), k.y_after);
        EXPECT_EQ(m.caller(kX), k.x);
        EXPECT_EQ(m.caller(kLocal36), k.local36_after);
    }

    // A sideways step on the target row: the row is compared whatever the
    // step left in the flags.
    Machine m;
    m.put_caller(kAngle, {0x18, 0, 0x28, 0, 0x68});
    m.put_caller(kSpeed, {0x28});
    m.put_caller(kLocal36, {1});
    m.run_at(0x5812, 0x28);
    EXPECT_EQ(m.caller(kX), 0x67);
    EXPECT_EQ(m.caller(kLocal36), 0);
}

// room_vars byte 0: 2 with bit 1 of item 0x40's bits and game flag 0x30, 1
// with the bit alone, 0 without it whatever the flag.
TEST(B15CallsObject27, ProgressTest) {
    struct Case {
        uint8_t bits;
        bool flag;
        uint8_t want;
    } cases[] = {{0x00, false, 0}, {0xFD, true, 0}, {0x02, false, 1}, {0x02, true, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "bits " << int(k.bits) << " flag " << k.flag);
        Machine m;
        m.write(kItem40, {k.bits});
        if (k.flag) m.set_flag(0x30);
        m.write(kRoomVars, {0x09});
        m.put_caller(kZ, {0xF0});
        m.run("func_15_5821");
        EXPECT_EQ(m.read(kRoomVars), k.want);
        EXPECT_EQ(m.caller(kZ), 0xF0);
        EXPECT_EQ(m.wram(1, kCaller + kSpeedZ, 2), (Bytes{0, 0}));
    }
}

// 5838: a step and the jump's fall with gravity 0x10. 5840: down when above
// the character's row, up when level or below.
TEST(B15CallsObject27, JumpAndFacing) {
    Machine m;
    m.put_caller(kAngle, {0x08, 0, 0x58, 0, 0x68, 0, 0xF0});
    m.put_caller(kSpeed, {0x28});
    m.put_caller(kSpeedZ, {0x00, 0xFE});
    m.run("func_15_5838");
    EXPECT_EQ(m.caller(kX), 0x69);
    EXPECT_EQ(m.caller(kZ), 0xEE);
    EXPECT_EQ(m.wram(1, kCaller + kSpeedZ, 2), (Bytes{0x10, 0xFE}));

    struct Case {
        uint8_t y, player_y, angle;
    } cases[] = {{0x57, 0x58, 0x10}, {0x58, 0x58, 0x00}, {0x59, 0x58, 0x00}, {0x00, 0xFF, 0x10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "y " << int(k.y) << " player " << int(k.player_y));
        Machine f;
        f.put_caller(kAngle, {0x1F, 0, k.y});
        f.put_player(kY, {k.player_y});
        f.watch("func_184b");
        f.run_at(0x5840);
        EXPECT_EQ(f.caller(kAngle), k.angle);
        EXPECT_TRUE(f.calls_of("func_184b").empty());
    }
}

// ---------------------------------------------------------------------------
// The meeting chain
// ---------------------------------------------------------------------------

// The stage and the bit of a meeting held (both interpreted), and the test
// of a bit (5871), which writes 0 as well.
TEST(B15CallsMeetings, StageAndMeetingBits) {
    Machine stage;
    stage.run_interpreted(0x5866, 0x586A, 0x05);
    EXPECT_EQ(stage.read(kStage), 5);
    EXPECT_EQ(stage.read(kMeetings), 0);

    Machine set;
    set.write(kMeetings, {0x01});
    set.run_interpreted(0x586B, 0x5870, 0x06);
    EXPECT_EQ(set.read(kMeetings), 0x41);

    struct Case {
        uint8_t bits, bit, want;
    } cases[] = {{0x40, 6, 1}, {0xBF, 6, 0}, {0x01, 0, 1}, {0x00, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "bits " << int(k.bits) << " bit " << int(k.bit));
        Machine m;
        m.write(kMeetings, {k.bits});
        m.put_caller(kLocal3b, {7});
        m.put_caller(kLocal3c, {7});
        m.run_at(0x5871, k.bit);
        EXPECT_EQ(m.caller(kLocal3c), 7);
        EXPECT_EQ(m.caller(kLocal3b), k.want);
        EXPECT_EQ(m.read(kMeetings), k.bits);
    }
}

// The money test (5880 and 5994 alike): 0 when the money reaches the amount
// of the index, capped at 0x14 (999); the money stays.
TEST(B15CallsMeetings, MoneyTest) {
    struct Case {
        uint8_t index;
        Bytes money;
        uint8_t want;
    } cases[] = {{0x0F, {0x50, 0x01}, 0}, {0x0F, {0x49, 0x01}, 1}, {0x01, {0x01, 0x00}, 0},
                 {0x01, {0x00, 0x00}, 1}, {0x30, {0x99, 0x09}, 0}, {0x30, {0x98, 0x09}, 1},
                 {0x0C, {0x00, 0x10}, 0}};
    for (uint16_t at : {0x5880, 0x5994})
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << at << " index " << int(k.index));
            Machine m;
            m.write(kMoney, k.money);
            m.put_caller(kLocal3c, {7});
            m.write(kPoints, {0x40});
            m.write(kAnswer, {0x77});
            m.run_at(at, k.index);
            EXPECT_EQ(m.caller(kLocal3c), k.want);
            EXPECT_EQ(m.read(kPoints), 0x40);
            EXPECT_EQ(m.read(kAnswer), 0x77);
            EXPECT_EQ(m.bytes(kMoney, 2), k.money);
        }
}

// Points added in 8 bits (5887, 598E); the first points from the low nibbles
// of the name up to its end byte.
TEST(B15CallsMeetings, Points) {
    for (uint16_t at : {0x5887, 0x598E}) {
        Machine m;
        m.write(kPoints, {0xFA});
        m.put_caller(kLocal3c, {7});
        m.run_at(at, 0x08);
        EXPECT_EQ(m.read(kPoints), 0x02) << std::hex << at;
        EXPECT_EQ(m.caller(kLocal3c), 7);
    }
    struct Case {
        Bytes name;
        uint8_t want;
    } cases[] = {
        {{0x00}, 1},
        {{0x01, 0x02, 0x00}, 1},
        {{0x21, 0x34, 0x00, 0x01}, 3},
        {{0xF5, 0x00}, 3},
        // Six letters and no end byte: the sum runs on into the points
        // themselves (0x77) and stops at the byte after them.
        {{0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x77, 0x00}, 2},
        {{0x04, 0x00}, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.name));
        Machine m;
        m.write(kPoints, {0x77});
        m.write(kName, k.name);
        m.watch("func_1a76");
        m.run("func_15_588d");
        EXPECT_EQ(m.read(kPoints), k.want);
        EXPECT_TRUE(m.calls_of("func_1a76").empty());
    }
}

// The answer: A + the option chosen (599B) or A (599F); its sound.
TEST(B15CallsMeetings, AnswerAndSound) {
    struct Case {
        uint16_t at;
        uint8_t a, choice, want;
    } cases[] = {{0x599B, 0, 1, 1}, {0x599B, 1, 2, 3}, {0x599F, 3, 1, 3}, {0x599F, 0, 2, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.at << " A " << int(k.a));
        Machine m;
        m.write(kChoice, {k.choice});
        m.run_at(k.at, k.a);
        EXPECT_EQ(m.read(kAnswer), k.want);
        EXPECT_EQ(m.sounds(), Bytes{});
    }

    for (uint8_t answer : {0, 1, 3, 4}) {
        Machine m;
        m.write(kAnswer, {answer});
        m.run("func_15_59a3");
        EXPECT_EQ(m.sounds(), Bytes{uint8_t(answer == 0 ? 0x38 : 0x4A)}) << int(answer);
    }
}

// The rewards: item 0x29 with 0x40 (59B3) or 4 (59B7, interpreted), item
// 0x28 with A (59BE, interpreted); A is ignored but by the last.
TEST(B15CallsMeetings, Rewards) {
    struct Case {
        uint16_t at, last;
        uint8_t a, item, parameter;
    } cases[] = {{0x59B3, 0, 0x11, 0x29, 0x40}, {0x59B7, 0x59BD, 0x11, 0x29, 0x04}, {0x59BE, 0x59C3, 0x0D, 0x28, 0x0D}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.at);
        Machine m;
        m.watch("func_16eb");
        if (k.last)
            m.run_interpreted(k.at, k.last, k.a);
        else
            m.run_at(k.at, k.a);
        const gbx::Call c = m.only_call("func_16eb");
        EXPECT_EQ(c.a, k.item);
        EXPECT_EQ(c.c, k.parameter);
    }
}

// The subscreens of kinds 7 and 9, opened by the interpreter.
TEST(B15CallsMeetings, Subscreens) {
    struct Case {
        uint16_t at, last;
        uint8_t kind;
    } cases[] = {{0x58A7, 0x58AB, 7}, {0x5963, 0x5967, 9}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.kind));
        Machine m;
        m.watch("func_1a76");
        m.run_interpreted(k.at, k.last);
        EXPECT_EQ(m.only_call("func_1a76").a, k.kind);
    }
}

// ---------------------------------------------------------------------------
// Object 0x30
// ---------------------------------------------------------------------------

// The redirection addresses (page, 0x58), the rows, the walking frames and
// the character's turn to the left.
TEST(B15CallsObject30, PlacesAndFrames) {
    Machine a;
    a.write(kRedirectB, {0x11, 0x22, 0x33, 0x44});
    a.run_at(0x58AC);
    EXPECT_EQ(a.bytes(kRedirectB, 4), (Bytes{0x11, 0x22, kPage, 0x58}));
    EXPECT_EQ(a.read(0xCC6B), 0);
    Machine b;
    b.write(kRedirectB, {0x11, 0x22, 0x33, 0x44});
    b.run("func_15_58b1");
    EXPECT_EQ(b.bytes(kRedirectB, 4), (Bytes{kPage, 0x58, 0x33, 0x44}));
    EXPECT_EQ(b.read(0xCC6B), 0);

    struct Case {
        const char* what;
        uint16_t at;
        uint8_t player_y, room_var, x;
        uint16_t field;
        uint8_t want;
    } cases[] = {
        {"on the row", 0x58C4, 0x74, 0, 0x20, kY, 0x74},
        {"above the row", 0x58CB, 0x74, 0, 0x20, kY, 0x6C},
        {"above the row, wrapping", 0x58CB, 0x04, 0, 0x20, kY, 0xFC},
        {"14 short", 0x58D4, 0, 0x90, 0x20, kCounter2, 0x62},
        {"14 short, wrapping", 0x58D4, 0, 0x10, 0x20, kCounter2, 0xE2},
        {"14 past", 0x58DC, 0, 0x90, 0x20, kCounter2, 0x7E},
        {"14 past, wrapping", 0x58DC, 0, 0x10, 0x20, kCounter2, 0xFE},
        {"back: x / 2 + 0x10", 0x5968, 0, 0, 0xFF, kCounter2, 0x8F},
        {"back from 0x21", 0x5968, 0, 0, 0x21, kCounter2, 0x20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_player(kY, {k.player_y});
        m.write(kRoomVars + 1, {k.room_var});
        m.put_caller(kX, {k.x});
        m.put_caller(kCounter2, {0x55});
        m.put_caller(kLocal37, {4});
        m.watch("func_16eb");
        m.run_at(k.at);
        EXPECT_EQ(m.caller(k.field), k.want);
        EXPECT_EQ(m.caller(kX), k.x);
        if (k.field == kY) { EXPECT_EQ(m.caller(kCounter2), 0x55); }
        EXPECT_EQ(m.caller(kLocal37), 4);
        EXPECT_TRUE(m.calls_of("func_16eb").empty());
    }

    Machine turn;
    turn.put_player(kDirection, {1});
    turn.run("func_15_58b9");
    EXPECT_EQ(turn.read(0xCC6B), 0x10);
    EXPECT_EQ(turn.player(kDirection), 3);
    EXPECT_EQ(turn.caller(kY), 0x58);
}

// The rank of the tiles turned to 0xF2 (each bound exclusive) and the count
// as text numbers: tens and ones in BCD, then hundreds.
TEST(B15CallsObject30, TileCountRank) {
    struct Case {
        uint8_t n, rank, tens_ones, hundreds;
    } cases[] = {{0x00, 0, 0x00, 0}, {0x01, 1, 0x01, 0}, {0x13, 1, 0x19, 0}, {0x14, 2, 0x20, 0},
                 {0x31, 2, 0x49, 0}, {0x32, 3, 0x50, 0}, {0x59, 3, 0x89, 0}, {0x5A, 4, 0x90, 0},
                 {0x63, 4, 0x99, 0}, {0x64, 5, 0x00, 1}, {0xFF, 5, 0x55, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.n));
        Machine m;
        m.write(kTileCount, {k.n});
        m.write(kRoomVars, {0x77});
        m.run("func_15_592c");
        EXPECT_EQ(m.record(kFirstFree), Bytes(0x10, 0));
        EXPECT_EQ(m.read(kRoomVars), k.rank);
        EXPECT_EQ(m.bytes(kTextNumber, 2), (Bytes{k.tens_ones, k.hundreds}));
        EXPECT_EQ(m.read(kTileCount), k.n);
    }
}

// Item 0x1E (no parameter) and the prize 0x60 at the character, both by the
// interpreter.
TEST(B15CallsObject30, ItemAndPrize) {
    Machine item;
    item.watch("func_16eb");
    item.run_interpreted(0x58EB, 0x58EF);
    EXPECT_EQ(item.only_call("func_16eb").a, 0x1E);

    Machine prize;
    prize.put_player(kY, {0x44, 0, 0x55, 0, 0xFE});
    prize.run_interpreted(0x595D, 0x5962);
    const Bytes made = prize.record(kFirstFree, 0x40);
    EXPECT_EQ(Bytes(made.begin(), made.begin() + 4), (Bytes{1, 0x60, 0x2D, 0x00}));
    EXPECT_EQ(made[kLocal38], 0x77);
    EXPECT_EQ(made[kY], 0x44);
    EXPECT_EQ(made[kX], 0x55);
    EXPECT_EQ(made[kZ], 0xFE);
}

// ---------------------------------------------------------------------------
// Objects 0x40 and 0x41
// ---------------------------------------------------------------------------

// Group 0x3A by sub_id * 2 + A, indices 2-13 of the table.
TEST(B15CallsObject40, TextEntry) {
    struct Case {
        uint8_t sub_id, a, entry;
    } cases[] = {{1, 0, 0x00}, {1, 1, 0x01}, {2, 0, 0x02}, {2, 1, 0x03}, {3, 0, 0x04}, {3, 1, 0x05},
                 {4, 0, 0x06}, {4, 1, 0x07}, {5, 0, 0x08}, {5, 1, 0x08}, {6, 0, 0x09}, {6, 1, 0x09},
                 {0x81, 0, 0x00}};   // the index is 8 bits: sub_id 0x81 reads index 2
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " A " << int(k.a));
        Machine m;
        m.put_caller(kSubId, {k.sub_id});
        m.watch("func_184b");
        m.run("func_15_59d7", k.a);
        const gbx::Call c = m.only_call("func_184b");
        EXPECT_EQ(c.b, 0x3A);
        EXPECT_EQ(c.c, k.entry);
    }
}

// The jump step with gravity 0x30: local_3d = 1 in the step that lands.
TEST(B15CallsObject40, JumpStep) {
    struct Case {
        uint8_t z;
        Bytes speed_z;
        uint8_t z_after, local3d;
        Bytes speed_z_after;
    } cases[] = {{0xF0, {0x00, 0xFE}, 0xEE, 0, {0x30, 0xFE}},
                 {0xFF, {0x00, 0x02}, 0x00, 1, {0x00, 0x02}},
                 {0x00, {0x00, 0x00}, 0x00, 1, {0x00, 0x00}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.z));
        Machine m;
        m.put_caller(kZ, {k.z});
        m.put_caller(kSpeedZ, k.speed_z);
        m.watch("func_3a52");
        m.run_at(0x59F3);
        EXPECT_EQ(m.caller(kZ), k.z_after);
        EXPECT_EQ(m.caller(kLocal3d), k.local3d);
        EXPECT_EQ(m.wram(1, kCaller + kSpeedZ, 2), k.speed_z_after);
        EXPECT_TRUE(m.calls_of("func_3a52").empty());
    }
}

// Tile A on row 0 at the caller's column; the room change with game flag
// 0x13 and sound 0x8D.
TEST(B15CallsObject40, TileAndRoomChange) {
    Machine tile;
    tile.put_caller(kX, {0x9F});
    tile.watch("func_3a52");
    tile.run("func_15_59ff", 0xDB);
    const gbx::Call c = tile.only_call("func_3a52");
    EXPECT_EQ(c.a, 0xDB);
    EXPECT_EQ(c.c, 0x09);
    EXPECT_EQ(tile.read(kTiles + 0x09), 0xDB);

    Machine warp;
    warp.run("func_15_5a0c");
    EXPECT_TRUE(warp.flag(0x13));
    EXPECT_EQ(warp.bytes(kWarp, 5), (Bytes{0x81, 0x74, 0x00, 0x42, 0x83}));
    EXPECT_EQ(warp.sounds(), Bytes{0x8D});
}

// The companion 0x40 / 0x0C and object 0xB8 / 3 at their places; nothing
// with every record in use.
TEST(B15CallsObject40, Objects) {
    struct Case {
        const char* entry;
        uint8_t id, sub_id, y, x;
    } cases[] = {{"func_15_5a21", 0x40, 0x0C, 0x28, 0x78}, {"func_15_5a33", 0xB8, 0x03, 0x88, 0x50}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        Machine m;
        m.run(k.entry);
        Bytes want(0x10, 0);
        want[kEnabled] = 1, want[kId] = k.id, want[kSubId] = k.sub_id, want[kY] = k.y, want[kX] = k.x;
        EXPECT_EQ(m.record(kFirstFree), want);
        EXPECT_EQ(m.record(0xD440), Bytes(0x10, 0));
        EXPECT_EQ(m.read(kPlayback), 0);

        Machine full;
        full.fill_scripted();
        full.run(k.entry);
        EXPECT_EQ(full.record(kFirstFree), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(full.bytes(0xC040, 0x10), Bytes(0x10, 0));  // where a write past the pages would land
    }
}

// The side test: nothing outside -12 ... +11 or above row 0x38; else 1 when
// d - the character's x does not borrow, 2 when it does.
TEST(B15CallsObject40, SideTest) {
    struct Case {
        uint8_t x, player_x, player_y, want;
    } cases[] = {
        {0x50, 0x48, 0x40, 2}, {0x48, 0x50, 0x40, 1}, {0x53, 0x48, 0x40, 2},   // d = 0x0B
        {0x54, 0x48, 0x40, 7},                                                 // d = 0x0C
        {0x3C, 0x48, 0x40, 1},                                                 // d = -12
        {0x3B, 0x48, 0x40, 7},                                                 // d = -13
        {0x48, 0x50, 0x37, 7}, {0x48, 0x50, 0x38, 1},                          // the row
        {0x08, 0x04, 0x40, 1}, {0x04, 0x08, 0x40, 1}, {0x02, 0x00, 0x40, 1},   // small x: no borrow
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "x " << int(k.x) << " player " << int(k.player_x) << ","
                                        << int(k.player_y));
        Machine m;
        m.put_caller(kX, {k.x});
        m.put_caller(kLocal39, {7});
        m.put_player(kY, {k.player_y, 0, k.player_x});
        m.run("func_15_5a70");
        EXPECT_EQ(m.caller(kLocal39), k.want);
    }
}

// 0777 held in the second amount, low byte first; written either way, and
// nothing else.
TEST(B15CallsObject40, AmountTest) {
    struct Case {
        Bytes amount;
        uint8_t want;
    } cases[] = {{{0x77, 0x07}, 1}, {{0x07, 0x77}, 0}, {{0x77, 0x17}, 0}, {{0x76, 0x07}, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.amount));
        Machine m;
        m.write(kSecondAmount, k.amount);
        m.write(0xC6AA, {0x30, 0x40});  // item 3's count and capacity, of the routine after it
        m.put_caller(kLocal39, {7});
        m.run("func_15_5a8e", 0x11);
        EXPECT_EQ(m.caller(kLocal39), k.want);
        EXPECT_EQ(m.bytes(0xC6AA, 2), (Bytes{0x30, 0x40}));
    }
}

// The steps of the walk-away scene: the character's state 8 facing right,
// the caller and the character hidden, the recorded input (interpreted)
// from bank 0x15.
TEST(B15CallsObject40, WalkAwayScene) {
    Machine state;
    state.write(kStateRequest, {0, 0x55});
    state.put_player(kY, {0x40, 0, 0x50});   // where the side test after it would write
    state.put_caller(kX, {0x48});
    state.put_caller(kLocal39, {7});
    state.run("func_15_5a67");
    EXPECT_EQ(state.bytes(kStateRequest, 2), (Bytes{8, 0}));
    EXPECT_EQ(state.player(kDirection), 1);
    EXPECT_EQ(state.caller(kLocal39), 7);

    Machine hide;
    hide.put_caller(kDrawFlags, {0xC3});
    hide.put_player(kDrawFlags, {0xC1});
    hide.run_at(0x5A5B);
    EXPECT_EQ(hide.player(kDrawFlags), 0x41);
    EXPECT_EQ(hide.caller(kDrawFlags), 0xC3);
    hide.put_player(kDrawFlags, {0xC1});
    hide.run("func_15_5a61");
    EXPECT_EQ(hide.caller(kDrawFlags), 0x43);
    EXPECT_EQ(hide.player(kDrawFlags), 0xC1);
    EXPECT_EQ(hide.read(kStateRequest), 0);

    Machine input;
    input.run_interpreted(0x5A45, 0x5A4C);
    EXPECT_EQ(input.read(kPlayback), 1);
    EXPECT_EQ(input.bytes(kPlaybackPointer, 3), (Bytes{0x15, 0x4D, 0x5A}));
    ASSERT_EQ(input.mapped_bank(), 0x15);
    EXPECT_EQ(input.bytes(0x5A4D, 14),
              (Bytes{0x50, 0x00, 0x10, 0x04, 0x00, 0x00, 0x20, 0x00, 0x40, 0x08, 0x00, 0x00, 0xFF, 0xFF}));
}

// ---------------------------------------------------------------------------
// The shared flag-and-message script
// ---------------------------------------------------------------------------

// The flag test (interpreted up to the flag's call, the rest translated):
// 1 when game flag 0x64 + K is set; a clear flag leaves local_3f as it was.
TEST(B15CallsSharedScript, FlagTest) {
    struct Case {
        uint8_t k;
        bool set;
        uint8_t before, want;
    } cases[] = {{0, true, 0, 1}, {0, false, 0, 0}, {4, true, 0, 1}, {4, false, 1, 1}, {9, true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "K " << int(c.k) << " set " << c.set);
        Machine m;
        m.put_caller(kLocal3e, {c.k, c.before});
        if (c.set) m.set_flag(uint8_t(0x64 + c.k));
        m.set_flag(uint8_t(0x64 + c.k + 1));   // the next flag counts for nothing
        m.write(kScratch, {0x99});
        m.run_interpreted(0x58F0, 0x58F8);
        EXPECT_EQ(m.caller(kLocal3f), c.want);
        EXPECT_EQ(m.read(kScratch), 0x99);
    }
}

// The flag set, item_scratch = K and the code service 0 with argument 3.
TEST(B15CallsSharedScript, FlagAndService) {
    Machine m;
    m.put_caller(kLocal3e, {4});
    m.put_caller(kLocal30, {0xB6});
    m.watch("func_19f4");
    m.run("func_15_5900");
    EXPECT_EQ(m.caller(kLocal30), 0xB6);
    EXPECT_TRUE(m.flag(0x68));
    EXPECT_FALSE(m.flag(0x64));
    EXPECT_EQ(m.read(kScratch), 4);
    const gbx::Call c = m.only_call("func_19f4");
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.c, 3);
}

// Message K * 6 + A in 8 bits, with group 0x53 set first (5916) or kept
// (591D).
TEST(B15CallsSharedScript, MessageNumber) {
    struct Case {
        uint16_t at;
        uint8_t k, a, entry;
    } cases[] = {{0x5916, 0, 0, 0x00}, {0x5916, 0, 5, 0x05}, {0x5916, 4, 0, 0x18}, {0x591D, 4, 5, 0x1D},
                 {0x591D, 0x2B, 3, 0x05}, {0x591D, 1, 2, 0x08}, {0x591D, 0xAB, 3, 0x05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.at << " K " << int(c.k) << " A " << int(c.a));
        Machine m;
        m.put_caller(kLocal30, {0xB6, 0, 0x11, 0x36});
        m.put_caller(kLocal3e, {c.k});
        m.run_at(c.at, c.a);
        EXPECT_EQ(m.caller(kLocal32), c.entry);
        EXPECT_EQ(m.caller(kLocal30), c.at == 0x5916 ? 0xD3 : 0xB6);
        EXPECT_EQ(m.caller(kLocal33), c.at == 0x5916 ? 0x53 : 0x36);
    }
}

// Through a record's script: E0 to the interpreted flag test and E1 to the
// message number run in one script step, each returning to the script with
// the caller's bank mapped again.
TEST(B15CallsSharedScript, ThroughScriptCommands) {
    Machine m;
    m.put_rom(0x0B, 0x7000, {0xE0, 0xF0, 0x58, 0xE1, 0x16, 0x59, 0x05, 0x00});
    m.put_caller(kLocal3e, {3});
    m.set_flag(0x67);
    m.map_game_bank(0x09);
    m.allow_fallback(0x15, 0x58F0, 0x58F8);
    m.sp(0xDFF0);
    m.regs(0, 0, 0, kPage, 0x41, 0x70, 0x00);
    gbx::Result r = m.call(0x24D2);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.caller(kLocal3f), 1);
    EXPECT_EQ(m.caller(kLocal32), 0x17);
    EXPECT_EQ(m.caller(kLocal33), 0x53);
    EXPECT_EQ(m.hl(), 0x7007);  // on the script's end
    EXPECT_EQ(m.mapped_bank(), 0x09);
}

// ---------------------------------------------------------------------------
// Single routines of further objects
// ---------------------------------------------------------------------------

// Object 0x28: group 0x43 by sub_id.
TEST(B15CallsFurther, TextBySubId) {
    const uint8_t entries[] = {0x02, 0x03, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x08};
    for (uint8_t sub_id = 1; sub_id <= 9; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.put_caller(kSubId, {sub_id});
        m.watch("func_184b");
        m.run("func_15_5850");
        const gbx::Call c = m.only_call("func_184b");
        EXPECT_EQ(c.b, 0x43);
        EXPECT_EQ(c.c, entries[sub_id - 1]);
    }
}

// Object 0x2F: bit 6 of the fixed byte 0xCAB6, never the current room's.
TEST(B15CallsFurther, FixedRoomFlag) {
    struct Case {
        uint8_t fixed, current, want;
    } cases[] = {{0x40, 0x00, 1}, {0xBF, 0x40, 0}, {0x00, 0xFF, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.fixed) << " " << int(k.current));
        Machine m;
        m.write(0xCAB6, {k.fixed});
        m.write(kMapGroup, {1});
        m.write(kRoomIndex, {0x20});
        m.write(0xC820, {k.current});
        m.put_caller(kLocal3c, {7});
        m.put_player(kInvincible, {0x80});
        m.run("func_15_57ce");
        EXPECT_EQ(m.caller(kLocal3c), k.want);
        EXPECT_EQ(m.player(kInvincible), 0x80);
    }
}

// Object 0x38 ends the invincibility; object 0x31 clears local_37 and takes
// item 0x46; object 0x76 starts again as sub-id 1 with music 0x27.
TEST(B15CallsFurther, ResetsAndMusic) {
    Machine hit;
    hit.put_player(kInvincible, {0x80});
    hit.run("func_15_57e0");
    EXPECT_EQ(hit.player(kInvincible), 0);
    EXPECT_EQ(hit.record(kFirstFree), Bytes(0x10, 0));

    Machine item;
    item.put_caller(kLocal37, {4});
    item.watch("func_1702");
    item.run("func_15_5973");
    EXPECT_EQ(item.caller(kLocal37), 0);
    EXPECT_EQ(item.only_call("func_1702").a, 0x46);

    Machine again;
    again.put_caller(kSubId, {0, 0x09, 0x02, 0x03});
    again.run("func_15_597c");
    EXPECT_EQ(again.record(kCaller, 6), (Bytes{1, 0x22, 1, 0x09, 0, 0}));
    EXPECT_EQ(again.read(kMusic), 0x27);
    EXPECT_EQ(again.sounds(), Bytes{0x27});
}

// Text numbers 3 for item 0x2C at level 1, else 5, and 0 (interpreted up to
// its branch, which hands over to the translated store).
TEST(B15CallsFurther, TextNumberByLevel) {
    struct Case {
        uint8_t level, want;
    } cases[] = {{1, 3}, {0, 5}, {2, 5}, {0xFF, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.level));
        Machine m;
        m.write(kItem2c, {k.level});
        m.write(kTextNumber, {0x44, 0x44});
        m.watch("func_184b");
        m.run_interpreted(0x59C4, k.level == 1 ? 0x59D6 : 0x59CD);
        EXPECT_EQ(m.bytes(kTextNumber, 2), (Bytes{k.want, 0}));
        EXPECT_TRUE(m.calls_of("func_184b").empty());
    }
}

}  // namespace
