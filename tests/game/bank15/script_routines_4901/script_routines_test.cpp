// The script-called routines from 15:4901: the ring and its stop, item $2C
// at the controlled character (none, and nothing written, with a full
// class), the subscreen and code-entry openers, the code build, the link
// exchange's preparation, the gift choice over the game flags, the three
// gift starters with their shared tail, and the record keeper's reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "bank15_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xD3;          // the calling record
constexpr uint16_t kCaller = 0xD340;
constexpr uint16_t kFlags = 0xC6CA, kRingStop = 0xCD2D, kChoice = 0xCBA5, kMode = 0xCBD3,
                   kFreeze = 0xCCA4, kRequest = 0xCCA2, kResult = 0xCCA3, kDefeats = 0xC63E,
                   kProfileMark = 0xC614;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        map_wram_bank(1);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        write(0xFFAC, {0x40});
        write(0xFFB3, {0xA0});                     // sound_queue_write_index
        ram(0xD000, {0x01});                       // the controlled character
        ram(0xD00B, {0x68, 0x00, 0x38, 0x00, 0x05}); // its y, x, z
        ram(kCaller, {0x01, 0x89});
        ram(kCaller + 0x0B, {0x48, 0x00, 0x58});
    }
    void ram(uint16_t address, const Bytes& bytes) {
        if (address >= 0xD000) put_wram(1, address, bytes);
        else put_wram(0, address, bytes);
    }
    uint8_t byte(uint16_t address) const { return wram(address >= 0xD000 ? 1 : 0, address, 1)[0]; }
    bool flag(uint8_t f) const { return byte(uint16_t(kFlags + f / 8)) >> (f & 7) & 1; }
    void flags(const std::vector<uint8_t>& set) {
        for (uint8_t f : set) ram(uint16_t(kFlags + f / 8), {uint8_t(byte(uint16_t(kFlags + f / 8)) | 1 << (f & 7))});
    }
    // Every scripted record from D240 on in use.
    void fill_class() {
        for (int page = 0xD2; page <= 0xDF; page++) ram(uint16_t(page << 8 | 0x40), {0x01});
    }
    // A is what the script interpreter leaves: nothing the routines may use.
    gbx::Result run(const std::string& entry, uint8_t a = 0x5A) {
        sp(0xFFF0);
        map_game_bank(0x15);
        write(0xFFAD, {kPage});
        regs(a, 0x11, 0x22, kPage, 0x41, 0x33, 0x44);
        gbx::Result r = call(address(entry));
        EXPECT_TRUE(r.ok) << r.failure;
        return r;
    }
};

// Up to eight ring objects at the calling object, counter $FF (no limit),
// param 7 down to 0 in order of making; a secondary class with few free
// records gets fewer. The stop is one byte.
TEST(ScriptRoutines, RingAroundTheCallerAndItsStop) {
    struct Case {
        int taken;   // secondary records in use from D0C0 on
    };
    for (Case c : {Case{0}, Case{13}, Case{16}}) {
        SCOPED_TRACE("taken " + std::to_string(c.taken));
        Machine m;
        for (int k = 0; k < c.taken; k++) m.ram(uint16_t((0xD0 + k) << 8 | 0xC0), {0x01, 0x77});
        m.run("script_routines_ring");
        int made = 0;
        for (int page = 0xD0; page <= 0xDF; page++) {
            const uint16_t rec = uint16_t(page << 8 | 0xC0);
            if (page - 0xD0 < c.taken) {
                EXPECT_EQ(m.byte(uint16_t(rec + 1)), 0x77) << std::hex << rec;
                continue;
            }
            if (made == 8 || page - 0xD0 - c.taken >= 8) {
                EXPECT_EQ(m.byte(rec), 0) << std::hex << rec;
                continue;
            }
            EXPECT_EQ(m.wram(1, rec, 2), (Bytes{0x01, 0x53})) << std::hex << rec;
            EXPECT_EQ(m.byte(uint16_t(rec + 3)), 7 - made);
            EXPECT_EQ(m.byte(uint16_t(rec + 6)), 0xFF);
            EXPECT_EQ(m.wram(1, uint16_t(rec + 0x30), 3), (Bytes{0x48, 0x58, 0x00}));
            made++;
        }
        EXPECT_EQ(made, std::min(8, 16 - c.taken));
    }
    Machine m;
    m.run("func_15_4909");
    EXPECT_EQ(m.byte(kRingStop), 1);
    EXPECT_EQ(m.byte(0xD240), 0);
}

// Item $2C, param 0, at the controlled character's y and x; z is left as
// the record had it, and a param the free record kept is cleared.
TEST(ScriptRoutines, ItemAtTheControlledCharacter) {
    Machine m;
    m.ram(0xD240 + 0x03, {0x55});
    m.ram(0xD240 + 0x0F, {0x66});
    m.run("func_15_490f");
    EXPECT_EQ(m.wram(1, 0xD240, 4), (Bytes{0x01, 0x60, 0x2C, 0x00}));
    EXPECT_EQ(m.byte(0xD24B), 0x68);
    EXPECT_EQ(m.byte(0xD24D), 0x38);
    EXPECT_EQ(m.byte(0xD24F), 0x66);
    EXPECT_EQ(m.byte(kFreeze), 0);
}

// With every scripted record in use nothing is made and nothing written:
// the allocation's failure pointer E040 is the echo of the sound driver's
// C040-C04D, which keep their bytes; no record is touched.
TEST(ScriptRoutines, ItemWithAFullClassWritesNothing) {
    Machine m;
    m.fill_class();
    Bytes before(0x10);
    for (int i = 0; i < 0x10; i++) before[size_t(i)] = uint8_t(0xA0 + i);
    m.ram(0xC040, before);
    m.run("func_15_490f");
    EXPECT_EQ(m.wram(0, 0xC040, 0x10), before);
    for (int page = 0xD2; page <= 0xDF; page++)
        EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 2), (Bytes{0x01, uint8_t(page == kPage ? 0x89 : 0x00)}))
            << std::hex << page;
}

// The subscreen of kind 4 opens in the mode of the script's byte, with the
// play frozen; the mode is in place when it opens.
TEST(ScriptRoutines, SubscreenInTheScriptsMode) {
    for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
        Machine m;
        m.ram(kMode, {0x5A});
        m.watch("func_1a76");
        m.run("func_15_4927", mode);
        EXPECT_EQ(m.byte(kMode), mode);
        EXPECT_EQ(m.byte(kFreeze), 1);
        const auto opens = m.calls_of("func_1a76");
        ASSERT_EQ(opens.size(), 1u);
        EXPECT_EQ(opens[0].a, 4);
    }
}

// The code-entry screen (interpreted) with request 2; the code build sets
// game flag $31 and runs code service 0 with C = 2, not service 2.
TEST(ScriptRoutines, CodeEntryAndCodeBuild) {
    {
        Machine m;
        m.allow_fallback(0x15, 0x4934, 0x4938);
        m.watch("func_1a76");
        m.run("script_routines_code_entry");
        EXPECT_EQ(m.byte(kRequest), 2);
        EXPECT_EQ(m.byte(kResult), 1);
        const auto opens = m.calls_of("func_1a76");
        ASSERT_EQ(opens.size(), 1u);
        EXPECT_EQ(opens[0].a, 6);
    }
    Machine m;
    m.watch("func_03_4836");
    m.run("script_routines_code_build");
    EXPECT_TRUE(m.flag(0x31));
    const auto services = m.calls_of("func_03_4836");
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0].bc(), 0x0002);
}

// The link exchange's preparation: state 5, the step and the text by the
// choice, which local_39 keeps; the identity service (3) and the link's idle
// reset come first.
TEST(ScriptRoutines, LinkExchangePreparation) {
    struct Case {
        uint8_t choice, step, text;
    };
    for (Case c : {Case{0, 0, 0x0E}, Case{1, 3, 0x28}, Case{2, 3, 0x28}}) {
        SCOPED_TRACE("choice " + std::to_string(c.choice));
        Machine m;
        m.ram(kCaller + 4, {0x02, 0x07});
        m.ram(kChoice, {c.choice});
        m.watch("func_03_4836");
        m.watch("func_15_44ac");
        m.watch("func_184b");
        m.run("script_routines_link_prepare");
        EXPECT_EQ(m.byte(kCaller + 4), 5);
        EXPECT_EQ(m.byte(kCaller + 5), c.step);
        EXPECT_EQ(m.byte(kCaller + 0x39), c.choice);
        std::vector<std::string> order;
        for (const gbx::Call& k : m.calls())
            if (k.name == "func_03_4836" || k.name == "func_15_44ac" || k.name == "func_184b") order.push_back(k.name);
        EXPECT_EQ(order, (std::vector<std::string>{"func_03_4836", "func_15_44ac", "func_184b"}));
        EXPECT_EQ(m.calls_of("func_03_4836")[0].b, 3);
        const auto texts = m.calls_of("func_184b");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].bc(), uint16_t(0x3000 | c.text));
        EXPECT_EQ(texts[0].d, kPage);
    }
}

// The first gift due: flag n set, its partner n + 4 not; the partner is set
// and the value n + $34 and the number n are left in local_3a/3b. None due:
// number 3, local_3a and the flags as they were.
TEST(ScriptRoutines, GiftChoiceOverTheFlags) {
    struct Case {
        std::vector<uint8_t> set;
        uint8_t value, number;   // local_3a (from 0x99), local_3b
        std::vector<uint8_t> after;
    };
    const Case cases[] = {
        {{}, 0x99, 3, {}},
        {{0}, 0x34, 0, {0, 4}},
        {{0, 4, 1}, 0x35, 1, {0, 4, 1, 5}},
        {{0, 1, 2}, 0x34, 0, {0, 1, 2, 4}},
        {{2}, 0x36, 2, {2, 6}},
        {{0, 4, 1, 5, 2, 6}, 0x99, 3, {0, 4, 1, 5, 2, 6}},
        {{4, 5, 6}, 0x99, 3, {4, 5, 6}},
        {{3, 7}, 0x99, 3, {3, 7}},
        {{3}, 0x99, 3, {3}},
    };
    for (const Case& c : cases) {
        std::string what;
        for (uint8_t f : c.set) what += std::to_string(f) + " ";
        SCOPED_TRACE("flags " + what);
        Machine m;
        m.ram(kCaller + 0x3A, {0x99, 0x99});
        m.flags(c.set);
        m.run("func_15_496b");
        EXPECT_EQ(m.byte(kCaller + 0x3A), c.value);
        EXPECT_EQ(m.byte(kCaller + 0x3B), c.number);
        uint8_t want = 0;
        for (uint8_t f : c.after) want = uint8_t(want | 1 << f);
        EXPECT_EQ(m.byte(kFlags), want);
        EXPECT_EQ(m.byte(kFlags + 1), 0);
        EXPECT_EQ(m.byte(0xD240), 0);
    }
}

// The gifts: an item pickup (sub_id $2D, param 0) at the controlled
// character, local_38 = the parameter OR $40; $BF gives $FF, which the item
// ignores. Two of the starters run interpreted and hand over to the tail.
TEST(ScriptRoutines, GiftObjects) {
    struct Case {
        const char* entry;
        uint8_t kept, item;   // local_3a of the caller, local_38 of the gift
    };
    const Case cases[] = {
        {"script_routines_gift_plain", 0x35, 0x40},
        {"script_routines_gift_38", 0x35, 0x78},
        {"script_routines_gift_kept", 0x35, 0x75},
        {"script_routines_gift_kept", 0x02, 0x42},
        {"script_routines_gift_kept", 0xBF, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.kept));
        Machine m;
        m.allow_fallback(0x15, 0x49A6, 0x49AD);
        m.ram(kCaller + 0x3A, {c.kept});
        m.run(c.entry);
        EXPECT_EQ(m.wram(1, 0xD240, 4), (Bytes{0x01, 0x60, 0x2D, 0x00}));
        EXPECT_EQ(m.byte(0xD240 + 0x38), c.item);
        EXPECT_EQ(m.byte(0xD24B), 0x68);
        EXPECT_EQ(m.byte(0xD24D), 0x38);
        EXPECT_EQ(m.byte(0xD24F), 0x05);
    }
    // A full class: nothing is made and nothing lands on C040.
    Machine m;
    m.fill_class();
    m.ram(0xC040, Bytes(0x10, 0xA5));
    m.run("script_routines_gift_kept");
    EXPECT_EQ(m.wram(0, 0xC040, 0x10), Bytes(0x10, 0xA5));
    EXPECT_EQ(m.wram(1, 0xD240, 2), (Bytes{0x01, 0x00}));
}

// From a script: E1 hands its byte over in A, E0 the record's page in D,
// and the script goes on with the next command in the same run, bank 0x0B
// mapped again.
TEST(ScriptRoutines, CalledFromAScript) {
    Machine m;
    m.flags({1});
    m.put_rom(0x0B, 0x7F00, {0xE1, 0x27, 0x49, 0x01, 0xE0, 0x6B, 0x49, 0x00});
    m.map_game_bank(0x08);
    m.sp(0xFFF0);
    m.write(0xFFAD, {kPage});
    m.regs(0, 0, 0, kPage, 0x41, 0x7F, 0x00);
    gbx::Result r = m.call(0x24D2);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.byte(kMode), 1);
    EXPECT_EQ(m.byte(kFreeze), 1);
    EXPECT_EQ(m.byte(kCaller + 0x3A), 0x35);
    EXPECT_EQ(m.byte(kCaller + 0x3B), 1);
    EXPECT_TRUE(m.flag(5));
    EXPECT_EQ(m.hl(), 0x7F07);  // on the end byte
    EXPECT_EQ(m.shadow_bank(), 0x08);
}

// Before the save: defeat counter 0, the profile byte C614 = 1, flag $28.
TEST(ScriptRoutines, RecordKeeperReset) {
    Machine m;
    m.ram(kDefeats, {0x42});
    m.ram(kProfileMark, {0x00, 0x5A});
    m.run("func_15_49b7");
    EXPECT_EQ(m.byte(kDefeats), 0);
    EXPECT_EQ(m.wram(0, kProfileMark, 2), (Bytes{0x01, 0x5A}));
    EXPECT_TRUE(m.flag(0x28));
    EXPECT_EQ(m.byte(kFlags + 5) & ~0x01, 0);
}

} // namespace
