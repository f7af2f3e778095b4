// The per-frame loop over the secondary records and its dispatch: which
// records run in each mode, the collision flag taken as seen, the entry
// state every handler relies on, and a few real behaviours driven through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_update_image.h"

namespace {

constexpr uint16_t kLoop = 0x61DC, kDispatch = 0x620E, kRing = 0x5DEB;
constexpr uint8_t kRingId = 0x53;
constexpr uint16_t kCallerHl = 0xC7E0; // where HL points when the loop is called
constexpr uint16_t kTransition = 0xCD00, kTextBox = 0xCBA0, kFreeze = 0xCCA4;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kState = 0x04, kCounter = 0x06, kCounter2 = 0x07, kAngle = 0x09,
    kY = 0x0B, kX = 0x0D, kSpeed = 0x10,
    kHealth = 0x29, kCollisionResult = 0x2A, kInvincible = 0x2B, kLocal3e = 0x3E,
};

uint16_t at(uint8_t page, Field f) { return uint16_t(page << 8 | (0xC0 + f)); }
uint8_t row_health(int id) { return uint8_t(0x40 + id); }

// The handler of each id, and the ids whose handlers this image holds.
constexpr uint16_t kHandlers[0x54] = {
    0x62CC, 0x4113, 0x4499, 0x44DE, 0x4524, 0x4558, 0x45A8, 0x469A, 0x4700, 0x477C, 0x62CF, 0x4833, 0x48BB, 0x641A,
    0x4918, 0x49F5, 0x4A64, 0x4B47, 0x4C93, 0x4CF4, 0x4D76, 0x4D76, 0x6457, 0x4FBC, 0x5089, 0x50D0, 0x5124, 0x51AF,
    0x51F3, 0x5249, 0x52FF, 0x53B6, 0x53DF, 0x53F8, 0x549C, 0x5541, 0x6523, 0x65C8, 0x6671, 0x55B6, 0x5673, 0x576B,
    0x57CF, 0x6712, 0x65FF, 0x6733, 0x6822, 0x6867, 0x5959, 0x50D0, 0x687B, 0x68F8, 0x62CB, 0x62CB, 0x62CB, 0x62CB,
    0x6955, 0x69E9, 0x6A5D, 0x6C09, 0x6C6B, 0x6C9D, 0x6D15, 0x6E7E, 0x7037, 0x70AA, 0x70F7, 0x7204, 0x7352, 0x73EE,
    0x7452, 0x7532, 0x77A5, 0x7938, 0x796F, 0x5995, 0x5A54, 0x5995, 0x5AEC, 0x79BA, 0x5B46, 0x5BCD, 0x5CC2, 0x5DEB,
};
bool held_here(int id) {
    return id == 0x00 || (id >= 0x02 && id <= 0x09) || id == 0x0C || (id >= 0x0E && id <= 0x22) || id == 0x25 ||
           id == 0x26 || (id >= 0x28 && id <= 0x2A) || id == 0x2C || id == 0x30 || id == 0x31 ||
           (id >= 0x34 && id <= 0x37) || id == 0x4C || id == 0x4E || id == 0x50 || id == 0x53;
}

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_game_bank(0x10);
        map_wram_bank(1);
        // Every id used here: an appearance row with its own health and a
        // one-entry animation 0.
        for (int id = 0; id <= 0x53; id++) {
            put_rom(0x3F, uint16_t(0x6103 + 8 * id), {0, 0x05, 0x44, 1, row_health(id), 0, 0, 0});
            put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
            put_rom(0x15, uint16_t(0x7237 + 2 * id), {0x20, 0x7C});
        }
        put_rom(0x15, 0x7C00, {0x10, 0x7C});
        put_rom(0x15, 0x7C10, {0x40, 0x00, 0x00});
        put_rom(0x15, 0x7C20, {0x34, 0x12});
        // How the ring object's handler was entered.
        watch("func_10_5deb");
        // A room of free cells inside its border.
        std::vector<uint8_t> cells(0x100, 0);
        for (int i = 0; i < 0x100; i++)
            if ((i >> 4) == 0 || (i >> 4) > 10 || (i & 15) == 0 || (i & 15) == 15) cells[i] = 0xFF;
        write(0xCE00, cells);
        write(kCallerHl, {0xFF});
    }
    void record(uint8_t page, uint8_t enabled, uint8_t id, uint8_t state) {
        set(page, kEnabled, enabled);
        set(page, kId, id);
        set(page, kState, state);
        if (state) set(page, kHealth, 1);
    }
    // A record of the ring that lasts and waits out its first frames
    // hidden, so that it stays as it is but for its wait.
    void ring(uint8_t page, uint8_t enabled, uint8_t state) {
        record(page, enabled, kRingId, state);
        set(page, kCounter, 0xFF);
        set(page, kCounter2, 4);
    }
    // Records the loop must never reach: below the first page and, through
    // the echo of C000, above the last one.
    void sentinels() {
        write(0xCFC0, {0x81, 0x00, 0x00, 0x00, 0x01});
        write(0xC0C0, {0x81, 0x00, 0x00, 0x00, 0x01});
    }
    bool sentinels_kept() const {
        const std::vector<uint8_t> want = {0x81, 0x00, 0x00, 0x00, 0x01};
        return bytes(0xCFC0, 5) == want && bytes(0xC0C0, 5) == want;
    }
    void set(uint8_t page, Field f, uint8_t v) { write(at(page, f), {v}); }
    uint8_t get(uint8_t page, Field f) const { return read(at(page, f)); }
    void frame() {
        regs(0x11, 0x22, 0x33, 0x44, 0x55, 0xC7, 0xE0);
        const auto r = call(kLoop);
        ASSERT_TRUE(r.ok) << r.failure;
    }
};

// A record that ran had its invincibility count stepped toward 0.
bool ran(const Machine& m, uint8_t page) { return m.get(page, kInvincible) != 3; }

// Normal mode: every enabled record runs; id 0x00 goes at once, ids
// 0x34-0x37 stay in state 0 and are set up again each frame; the collision
// flag of a record that ran is cleared, that of a free slot is not.
TEST(SecondaryUpdateLoop, NormalModeRunsEveryEnabledRecord) {
    Machine m;
    m.record(0xD0, 1, 0x00, 0);
    m.set(0xD0, kSpeed, 0x99);
    m.record(0xD1, 1, 0x34, 0);
    m.set(0xD1, kCollisionResult, 0x80);
    m.record(0xD3, 1, 0x35, 1);
    m.set(0xD3, kInvincible, 3);
    m.set(0xD3, kCollisionResult, 0x85);
    m.record(0xD4, 1, 0x36, 1);
    m.set(0xD4, kInvincible, 0xFD);
    m.record(0xD8, 0, 0x34, 1);
    m.set(0xD8, kInvincible, 3);
    m.set(0xD8, kCollisionResult, 0x80);
    m.record(0xDF, 0x40, 0x37, 1);
    m.set(0xDF, kInvincible, 1);
    m.frame();

    EXPECT_EQ(m.bytes(0xD0C0, 0x40), std::vector<uint8_t>(0x40, 0));
    EXPECT_EQ(m.get(0xD1, kHealth), row_health(0x34));
    EXPECT_EQ(m.get(0xD1, kLocal3e), 8);
    EXPECT_EQ(m.get(0xD1, kState), 0);
    EXPECT_EQ(m.get(0xD1, kCollisionResult), 0x00);
    EXPECT_EQ(m.get(0xD3, kInvincible), 2);
    EXPECT_EQ(m.get(0xD3, kCollisionResult), 0x05);
    EXPECT_EQ(m.get(0xD4, kInvincible), 0xFE);
    EXPECT_EQ(m.get(0xD8, kInvincible), 3);
    EXPECT_EQ(m.get(0xD8, kCollisionResult), 0x80);
    EXPECT_EQ(m.get(0xDF, kInvincible), 0);
    EXPECT_EQ(m.read(0xFFAC), 0xC0);
    EXPECT_EQ(m.read(0xFFAD), 0xDF);
    EXPECT_EQ(m.translated()->d, 0xE0);

    // Set up again on the next frame: the row's health comes back.
    m.set(0xD1, kHealth, 0x07);
    m.frame();
    EXPECT_EQ(m.get(0xD1, kHealth), row_health(0x34));
}

// What selects the restricted loop, and what it runs: records with enabled
// bit 7 and records still in state 0; collision flags are left set.
TEST(SecondaryUpdateLoop, RestrictedModeRunsOnlyKeptAndNewRecords) {
    struct Case {
        uint8_t transition, text_box, freeze;
        bool restricted;
    } cases[] = {
        {0x00, 0, 0x00, false}, {0x08, 0, 0x00, true},  {0x04, 0, 0x00, false}, {0x0C, 0, 0x00, false},
        {0x00, 1, 0x00, true},  {0x00, 0x80, 0x00, true}, {0x00, 0, 0x80, true},  {0x00, 0, 0x08, true},
        {0x00, 0, 0x77, false}, {0x01, 0, 0x11, false},
    };
    for (const Case& k : cases) {
        const std::string what = "transition " + std::to_string(k.transition) + " text box " +
                                 std::to_string(k.text_box) + " freeze " + std::to_string(k.freeze);
        Machine m;
        m.write(kTransition, {k.transition});
        m.write(kTextBox, {k.text_box});
        m.write(kFreeze, {k.freeze});
        m.sentinels();
        m.ring(0xD0, 0x81, 1); // asked to keep running
        m.record(0xD2, 0x01, 0x34, 1); // still while frozen
        m.record(0xD5, 0x81, 0x35, 1); // asked to keep running
        m.record(0xD7, 0x7F, 0x36, 1); // other bits do not count
        m.record(0xD9, 0x01, 0x37, 0); // its first frame
        m.record(0xD1, 0x00, 0x36, 0); // a free slot left with an id
        for (uint8_t page : {0xD2, 0xD5, 0xD7}) {
            m.set(page, kInvincible, 3);
            m.set(page, kCollisionResult, 0x80);
        }
        m.frame();
        EXPECT_EQ(ran(m, 0xD2), !k.restricted) << what;
        EXPECT_TRUE(ran(m, 0xD5)) << what;
        EXPECT_EQ(ran(m, 0xD7), !k.restricted) << what;
        EXPECT_EQ(m.get(0xD9, kHealth), row_health(0x37)) << what;
        EXPECT_EQ(m.get(0xD1, kHealth), 0) << what;
        const std::vector<gbx::Call> rings = m.calls_of("func_10_5deb");
        ASSERT_EQ(rings.size(), 1u) << what;
        EXPECT_EQ(rings[0].high(0xFFAD), 0xD0) << what;
        EXPECT_EQ(rings[0].high(0xFFAC), 0xC0) << what;
        EXPECT_EQ(m.get(0xD0, kCounter2), 3) << what;
        EXPECT_TRUE(m.sentinels_kept()) << what;
        for (uint8_t page : {0xD2, 0xD5, 0xD7})
            EXPECT_EQ(m.get(page, kCollisionResult), k.restricted ? 0x80 : 0x00) << what << " page " << int(page);
        EXPECT_EQ(m.read(0xFFAC), 0xC0) << what;
        EXPECT_EQ(m.read(0xFFAD), 0xDF) << what;
        EXPECT_EQ(m.translated()->d, 0xE0) << what;
    }
}

// A collision that came while frozen reaches the record as status 1 on
// its first normal frame.
TEST(SecondaryUpdateLoop, CollisionKeptWhileFrozenArrivesLater) {
    Machine m;
    m.ring(0xD6, 1, 1);
    m.set(0xD6, kCollisionResult, 0x80);
    m.write(kFreeze, {0x80});
    m.frame();
    EXPECT_TRUE(m.calls_of("func_10_5deb").empty());
    EXPECT_EQ(m.get(0xD6, kCounter2), 4);
    EXPECT_EQ(m.get(0xD6, kCollisionResult), 0x80);
    m.write(kFreeze, {0x00});
    m.frame();
    ASSERT_EQ(m.calls_of("func_10_5deb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_10_5deb")[0].a, 1);
    EXPECT_EQ(m.get(0xD6, kCounter2), 3);
    EXPECT_EQ(m.get(0xD6, kCollisionResult), 0x00);
    EXPECT_EQ(m.read(kCallerHl), 0xFF); // free pages clear nothing
}

// Every handler is entered with D = its page, A = C = the status with the
// flags of OR A, E = the id field and HL = its own address.
TEST(SecondaryUpdateLoop, HandlerEntryState) {
    struct Case {
        uint8_t state, health, collision, status;
    } cases[] = {{0, 0, 0x80, 0}, {1, 1, 0x00, 0}, {1, 1, 0x81, 1}, {1, 0, 0x80, 1}, {1, 0, 0x00, 2}};
    for (const Case& k : cases) {
        for (bool through_loop : {false, true}) {
            Machine m;
            const uint8_t page = 0xDB;
            m.ring(page, 1, k.state);
            m.set(page, kHealth, k.health);
            m.set(page, kCollisionResult, k.collision);
            m.write(0xFFAC, {0xC0});
            m.write(0xFFAD, {page});
            if (through_loop) {
                m.frame();
            } else {
                m.regs(0x11, 0x22, 0x33, page, 0x55, 0x66, 0x77);
                const auto r = m.call(kDispatch);
                ASSERT_TRUE(r.ok) << r.failure;
            }
            const std::string what = "status " + std::to_string(k.status) + (through_loop ? " loop" : " dispatch");
            const std::vector<gbx::Call> entered = m.calls_of("func_10_5deb");
            ASSERT_EQ(entered.size(), 1u) << what;
            const gbx::Call& got = entered[0];
            EXPECT_EQ(got.a, k.status) << what;
            EXPECT_EQ(got.c, k.status) << what;
            EXPECT_EQ(got.e, 0xC1) << what;
            EXPECT_EQ(got.hl(), kRing) << what;
            EXPECT_EQ(got.d, page) << what;
            EXPECT_EQ(got.high(0xFFAD), page) << what;
            EXPECT_EQ(got.high(0xFFAC), 0xC0) << what;
            EXPECT_EQ(got.z, k.status == 0) << what;
            EXPECT_FALSE(got.n || got.hc || got.cy) << what;
        }
    }
}

// Every id reaches its own handler: the handlers this image lacks are
// stood in for by a few instructions at their address, run in the
// interpreter, that leave that address in RAM; the others run translated,
// with no fallback at all.
TEST(SecondaryUpdateLoop, EveryIdReachesItsHandler) {
    const bool translated = std::getenv("QUENVALE_TEST_IMAGE") == nullptr;
    for (int id = 0; id <= 0x53; id++) {
        Machine m;
        const bool held = held_here(id);
        const uint16_t handler = kHandlers[id];
        if (!held) {
            m.put_rom(0x10, handler,
                      {0x3E, uint8_t(handler), 0xEA, 0xF0, 0xC7, 0x3E, uint8_t(handler >> 8), 0xEA, 0xF1, 0xC7, 0xC9});
            m.allow_fallback(0x10, handler, uint16_t(handler + 10));
        }
        m.record(0xD3, 1, uint8_t(id), 0);
        m.write(0xFFAC, {0xC0});
        m.write(0xFFAD, {0xD3});
        m.regs(0x11, 0x22, 0x33, 0xD3, 0x55, 0x66, 0x77);
        const auto r = m.call(kDispatch);
        ASSERT_TRUE(r.ok) << "id " << id << ": " << r.failure;
        EXPECT_EQ(m.word(0xC7F0), held ? 0 : handler) << "id " << id;
        if (!translated) continue;
        bool reached = false;
        for (const GBFallbackSite& f : r.fallbacks) {
            EXPECT_TRUE(!held && f.bank == 0x10 && f.address >= handler && f.address <= handler + 10)
                << "id " << id << " at " << f.address;
            reached = reached || (f.bank == 0x10 && f.address == handler);
        }
        EXPECT_EQ(reached, !held) << "id " << id;
    }
}

// An id past the table runs no handler, in the dispatch and through the
// loop, where the game jumped through the bytes after the table; the record
// on the next page still runs. The id is counted without bit 7, which the
// doubling drops: 0xD4 is past the table as 0x54 is.
TEST(SecondaryUpdateLoop, IdsPastTheTableRunNothing) {
    for (int id : {0x54, 0x5F, 0x7F, 0xD4, 0xFF}) {
        SCOPED_TRACE(id);
        Machine m;
        m.record(0xD3, 1, uint8_t(id), 1);
        m.set(0xD3, kInvincible, 3);
        m.write(0xFFAC, {0xC0});
        m.write(0xFFAD, {0xD3});
        const std::vector<uint8_t> before = m.bytes(0xD3C0, 0x40);
        m.regs(0x11, 0x22, 0x33, 0xD3, 0x55, 0x66, 0x77);
        const auto r = m.call(kDispatch);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_TRUE(r.fallbacks.empty() || std::getenv("QUENVALE_TEST_IMAGE") != nullptr);
        EXPECT_TRUE(m.calls_of("func_10_5deb").empty());
        std::vector<uint8_t> want = before;
        want[kInvincible] = 2;  // the status code's count, before the handler
        EXPECT_EQ(m.bytes(0xD3C0, 0x40), want);

        Machine loop;
        loop.sentinels();
        loop.record(0xD3, 1, uint8_t(id), 1);
        loop.set(0xD3, kCollisionResult, 0x80);
        loop.ring(0xD4, 1, 1);
        loop.set(0xD4, kInvincible, 3);
        loop.frame();
        EXPECT_EQ(loop.calls_of("func_10_5deb").size(), 1u);
        EXPECT_EQ(loop.get(0xD3, kCollisionResult), 0x00);
        EXPECT_TRUE(ran(loop, 0xD4));
        EXPECT_TRUE(loop.sentinels_kept());
    }
}

// An id from 0x80 runs the handler of id - 0x80, as the game's doubling
// does: the same record afterwards but for the id byte (0xD3 the ring,
// 0x8C the tile line).
TEST(SecondaryUpdateLoop, IdsWithBitSevenRunTheHandlerOfTheirLowBits) {
    for (uint8_t id : {kRingId, uint8_t(0x0C)}) {
        SCOPED_TRACE(int(id));
        std::vector<uint8_t> after[2];
        for (int marked = 0; marked < 2; marked++) {
            Machine m;
            m.ring(0xD3, 1, 1);
            m.set(0xD3, kId, uint8_t(marked ? id | 0x80 : id));
            m.set(0xD3, kInvincible, 3);
            m.write(0xFFAC, {0xC0});
            m.write(0xFFAD, {0xD3});
            m.regs(0x11, 0x22, 0x33, 0xD3, 0x55, 0x66, 0x77);
            const auto r = m.call(kDispatch);
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_EQ(m.calls_of("func_10_5deb").size(), id == kRingId ? 1u : 0u);
            after[marked] = m.bytes(0xC000, 0x2000);
            after[marked][at(0xD3, kId) - 0xC000] = id;
        }
        EXPECT_EQ(after[1], after[0]);
    }
}

// The four-way shot through the loop: its first frame, its flight, and a
// collision with a player character's body deleting it.
TEST(SecondaryUpdateLoop, DrivesTheFourWayShot) {
    Machine m;
    m.record(0xD4, 1, 0x18, 0);
    m.set(0xD4, kAngle, 0x08);
    m.set(0xD4, kY, 0x48);
    m.set(0xD4, kX, 0x58);
    m.frame();
    EXPECT_EQ(m.get(0xD4, kState), 1);
    EXPECT_EQ(m.get(0xD4, kSpeed), 0x50);
    EXPECT_EQ(m.get(0xD4, kX), 0x58);
    m.frame();
    EXPECT_EQ(m.get(0xD4, kX), 0x5A);
    EXPECT_EQ(m.get(0xD4, kY), 0x48);
    m.set(0xD4, kCollisionResult, 0x80);
    m.frame();
    EXPECT_EQ(m.bytes(0xD4C0, 0x40), std::vector<uint8_t>(0x40, 0));
}

} // namespace

namespace {

// The handler table itself, entry by entry: an id whose handler this image
// runs translated would also pass the test above entered a byte late.
TEST(SecondaryUpdateLoop, HandlerTable) {
    Machine m;
    for (int id = 0; id <= 0x53; id++) {
        const uint16_t at = uint16_t(0x6223 + 2 * id);
        EXPECT_EQ(m.rom(0x10, at) | m.rom(0x10, uint16_t(at + 1)) << 8, kHandlers[id]) << "id " << id;
    }
}

}  // namespace
