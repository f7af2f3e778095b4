// The collision reactions of bank 7: each reaction routine entered through
// the routine table by id, as the collision pass hands it a contact, against
// a model of the two effect appliers; then the reactions that do more.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "player_side_image.h"
#include "runtime/gb_context.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The stack grows down from here, in work RAM just below 0xD000, so pushes stay clear of the
// object records in 0xD000-0xDFFF.
constexpr uint16_t kStack = 0xCFF0;
// High byte of the tested record's address. The low byte is the class, so class 0x80 puts the
// record at 0xD380 and class 0xC0 at 0xD3C0.
constexpr uint8_t kTested = 0xD3;
constexpr uint8_t kTouching = 0xD8;
// Turned away, 0x1B ^ 0x10 gives 0x0B, so a flipped angle cannot be mistaken for the plain one.
constexpr uint8_t kAngle = 0x1B;  // bit 4 set: the turn-away flips it
// With the marker bit a tested record's result reads 0x8A.
constexpr uint8_t kType = 0x0A;   // bit 0 clear, under the marker bit

// Offsets of the record fields the reactions use.
enum Field : uint8_t {
    // Offsets run from the record's first byte. The vertical speed and the two related pointers
    // take two bytes, low byte first, so a pointer's page is at the offset plus 1.
    kId = 0x01, kState = 0x04, kSubState = 0x05, kCounter = 0x06, kCounter2 = 0x07, kAngleField = 0x09,
    kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14, kRelated = 0x16, kRelated2 = 0x18,
    kDrawFlags = 0x1A, kAnimParam = 0x21, kFlags = 0x24, kDamageTaken = 0x25, kDamage = 0x28, kHealth = 0x29,
    kResult = 0x2A, kInvincible = 0x2B, kKnockAngle = 0x2C, kKnockCounter = 0x2D, kFreeze = 0x2E,
    kReactionFlags = 0x2F, kLocal3e = 0x3E, kLocal3f = 0x3F,
};

// The two effect tables and their sounds, as the game gives them.
const uint8_t kTestedEffects[20][4] = {
    {0xF1, 0x10, 0x08, 0x00}, {0xF1, 0x15, 0x0B, 0x00}, {0xF1, 0x1A, 0x0F, 0x00}, {0xF1, 0x20, 0x00, 0x00},
    {0x70, 0xF0, 0x08, 0x00}, {0x70, 0xEB, 0x0B, 0x00}, {0x70, 0xE6, 0x0F, 0x00}, {0x40, 0x00, 0x00, 0x00},
    {0xE1, 0x20, 0x00, 0x00}, {0x29, 0xF0, 0x00, 0x78}, {0x60, 0xEC, 0x00, 0x00}, {0xE8, 0xA6, 0x00, 0x5A},
    {0xF2, 0x20, 0x00, 0x00}, {0x60, 0xE4, 0x00, 0x00}, {0x29, 0xF0, 0x00, 0xF0}, {0xA9, 0x18, 0x00, 0x78},
    {0xE3, 0x20, 0x00, 0x00}, {0x50, 0x00, 0x00, 0x00}, {0x70, 0xF7, 0x07, 0x00}, {0x70, 0xF5, 0x09, 0x00},
};
// Indexed by the low three bits of an entry's first byte. A 0 here means no sound: 0xF1 picks
// index 1, sound 0x4E, while 0x70 picks index 0 and stays silent.
const uint8_t kTestedSounds[8] = {0x00, 0x4E, 0x63, 0x58, 0x00, 0x00, 0x00, 0x00};
// The first byte of an entry is a set of flags saying which of the other three bytes are used.
// Reactions name an entry by its byte offset, so 0x10 is the fifth entry, {0x31, 0xF8, 0x0B,
// 0x00}.
const uint8_t kTouchingEffects[15][4] = {
    {0xB2, 0x19, 0x07, 0x00}, {0xB2, 0x22, 0x0F, 0x00}, {0xB2, 0x2A, 0x15, 0x00}, {0xB2, 0x20, 0x00, 0x00},
    {0x31, 0xF8, 0x0B, 0x00}, {0x31, 0xF1, 0x13, 0x00}, {0x31, 0xEA, 0x19, 0x00}, {0x40, 0x00, 0x00, 0x00},
    {0x03, 0x00, 0x00, 0x00}, {0xC0, 0x00, 0x00, 0x00}, {0x13, 0x00, 0x10, 0x00}, {0x62, 0xF4, 0x00, 0x00},
    {0xC0, 0x00, 0x00, 0x00}, {0x31, 0xFA, 0x06, 0x00}, {0x31, 0xF8, 0x08, 0x00},
};
const uint8_t kTouchingSounds[8] = {0x00, 0x52, 0x5F, 0x58, 0x52, 0x52, 0x52, 0x52};

// The two records as a reaction leaves them, and the sounds it queued.
struct Outcome {
    // Both records are whole 0x40-byte blocks, so a stray write to a field no reaction should
    // touch also shows up in the comparison.
    Bytes tested, touching, sounds;
};

// What the appliers do, from the tables above.
struct Model {
    // Starts as a copy of the records before the reaction; the methods below change it in place
    // until it is the expected outcome.
    Outcome o;
    uint8_t cls;

    // Returns a reference, so an assignment, |= or &= through it lands in the outcome itself.
    uint8_t& t(uint8_t f) { return o.tested[f]; }
    uint8_t& p(uint8_t f) { return o.touching[f]; }

    // Takes a byte offset into the table, a multiple of 4. The flag bits are independent: 0x29
    // sets invincibility and freeze and plays sound index 1, but leaves health, result and
    // knock-back alone.
    void tested_entry(uint8_t offset) {
        const uint8_t* e = kTestedEffects[offset / 4];
        if (e[0] & 0x80) {
            int sum = t(kHealth) + p(kDamage);
            // Damage is a negative byte, so a carry out of the sum means health was left or landed
            // exactly on 0. 0x10 + 0xFC = 0x10C keeps 0x0C; 0x03 + 0xFC = 0xFF does not carry and
            // becomes 0.
            t(kHealth) = sum > 0xFF ? uint8_t(sum) : 0;
            // Tested after the store, so it also catches the exact hit: 0x04 + 0xFC = 0x100
            // carries, yet the stored byte is 0. Bit 7 of the flags is what keeps a record in the
            // pass.
            if (t(kHealth) == 0) t(kFlags) &= 0x7F;
        }
        // The tested record's result is replaced, unlike the touching record's, which gathers
        // bits.
        if (e[0] & 0x40) t(kResult) = kType | 0x80;
        if (e[0] & 0x20) t(kInvincible) = e[1];
        // The counter is written even when the entry holds 0. Entry 0x44, {0x50, 0x00, 0x00,
        // 0x00}, thereby stops a running knock-back and still flips the angle.
        if (e[0] & 0x10) t(kKnockCounter) = e[2], t(kKnockAngle) = kAngle ^ 0x10;
        if (e[0] & 0x08) t(kFreeze) = e[3];
        if (kTestedSounds[e[0] & 7]) o.sounds.push_back(kTestedSounds[e[0] & 7]);
    }
    // The result merge and the angle happen for any entry, whatever its flags. Entry 0x1C, {0x40,
    // 0x00, 0x00, 0x00}, therefore does just these two things.
    void touching_entry(uint8_t offset) {
        const uint8_t* e = kTouchingEffects[offset / 4];
        // The damage is only noted in the touching record here; its health is not changed.
        if (e[0] & 0x80) p(kDamageTaken) = t(kDamage);
        p(kResult) |= t(kLocal3e);
        if (e[0] & 0x20) p(kInvincible) = e[1];
        // The touching record gets the contact angle as it is, the tested record the opposite one.
        p(kKnockAngle) = kAngle;
        // One flag covers both fields, so an entry with knock-back also overwrites the freeze
        // counter, here with 0 in the entries that have it.
        if (e[0] & 0x10) p(kKnockCounter) = e[2], p(kFreeze) = e[3];
        if (e[0] & 7) o.sounds.push_back(kTouchingSounds[e[0] & 7]);
    }
    // The touching record gets nothing but the result bits: no angle, no damage, no sound of its
    // own.
    void merge(uint8_t offset) {
        p(kResult) |= t(kLocal3e);
        tested_entry(offset);
    }
};

// A record block of distinct bytes, with the fields the reactions read set.
Bytes record(uint8_t seed) {
    Bytes b(0x40);
    // 7 is odd, so the 64 bytes modulo 256 are all different. A value stored at the wrong offset
    // or copied from a neighbour then shows, and two seeds keep the two records apart at equal
    // offsets.
    for (int i = 0; i < 0x40; i++) b[i] = uint8_t(seed + 7 * i);
    return b;
}

// A machine prepared for a single contact. Tests edit the two public records first, then call
// run(), and compare its outcome with a model made from the same starting bytes.
class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t cls = 0x80) : gbx::Machine(gbx_test_image()), cls_(cls) {
        sp(kStack);
        // A zero first byte marks a record as free. Clearing the area makes the first slot
        // searched the one that gets used, so tests can look for new objects at fixed addresses.
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(0, 0xC6C5, {0xFF});            // no item equipped
        put_wram(0, 0xCCF2, {0x00});
        put_wram(0, 0xCC88, {0x00});
        put_wram(0, 0xCEC0, {0x00});
        tested = record(0x11);
        // Flags 0x85 put the record in the pass. Local 0x05 overlaps the touching result 0x41 in
        // bit 0, so merging must give 0x45 where an addition would give 0x46.
        tested[kFlags] = 0x85, tested[kHealth] = 0x10, tested[kDamage] = 0xF9, tested[kLocal3e] = 0x05;
        tested[kLocal3f] = 0x00, tested[kId] = 0x33, tested[kY] = 0x40, tested[kX] = 0x50;
        touching = record(0x5A);
        // Id 0x02 keeps the turn-away of id 0x24 out of ordinary tests. Damage 0xFC is 4 points,
        // which health 0x10 survives with 0x0C left.
        touching[kId] = 0x02, touching[kFlags] = 0x80 | kType, touching[kDamage] = 0xFC;
        touching[kResult] = 0x41, touching[kY] = 0x47, touching[kX] = 0x43;
        // The scratch of the pass: angle, touching x/y, tested x/y, type, z.
        write(0xFF8A, {kAngle, 0x00, 0x43, 0x47, 0x50, 0x40, kType, 0x00});
        // The tested record's address, low byte first: 0xD380 or 0xD3C0.
        write(0xFFAC, {cls, kTested});
    }

    // Reads only the starting records, which run() does not assign, so it may be called before or
    // after the run, but only once the test has finished editing them.
    Model model() const { return Model{{tested, touching, {}}, cls_}; }

    // Puts the records in work RAM, calls the routine for this id and reads both records back. The
    // machine keeps its memory between calls, so tests take a new one for a clean start.
    Outcome run(uint8_t id, uint8_t touching_page = kTouching) {
        put_wram(1, uint16_t(kTested << 8 | cls_), tested);
        put_wram(1, uint16_t(touching_page << 8), touching);
        // The routine table lies in the switchable ROM area, so bank 7 has to be mapped before the
        // table word is read.
        map_game_bank(7);
        watch("func_0c74");
        // Two bytes per id: reaction 0x12 has its word at 0x435B + 0x24 = 0x437F.
        uint16_t routine = word(uint16_t(0x435B + 2 * id));
        // The touching page goes with low byte 0x00, the tested page with the class plus 0x25, so
        // for class 0x80 they form 0xD800 and 0xD3A5. The last two values are the routine's own
        // address.
        regs(uint8_t(routine), touching_page, 0x00, kTested, uint8_t(cls_ + 0x25), uint8_t(routine >> 8),
             uint8_t(routine));
        gbx::Result r = call(routine);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns an Outcome.
        EXPECT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(mapped_bank(), 7);
        EXPECT_EQ(translated()->ram_bank, 0) << "a write into the mapper";
        Outcome o{wram(1, uint16_t(kTested << 8 | cls_), 0x40), wram(1, uint16_t(touching_page << 8), 0x40), {}};
        // The sound number is the A register at each watched call, kept in call order.
        for (const gbx::Call& c : calls_of("func_0c74")) o.sounds.push_back(c.a);
        return o;
    }
    // The hit spark's record: the first scripted record from D240.
    Bytes spark() const { return wram(1, 0xD240, 0x40); }
    // Occupies the slot at 0x40 of pages D2 to DF with a nonzero first byte, so a search for a
    // free scripted record runs through to its end.
    void fill_scripted() {
        for (int page = 0xD2; page <= 0xDF; page++) put_wram(1, uint16_t(page << 8 | 0x40), {1});
    }
    // Does the same for the slot at 0xC0, from page D0 on. This covers 0xD3C0 too, where a tested
    // record of class 0xC0 lives; its user has class 0x80.
    void fill_secondary() {
        for (int page = 0xD0; page <= 0xDF; page++) put_wram(1, uint16_t(page << 8 | 0xC0), {1});
    }
    uint8_t at(uint16_t address) const { return wram(0, address, 1)[0]; }

    // The starting bytes, not a view of work RAM: run() copies them in, and what the reaction did
    // is found only in the returned Outcome.
    Bytes tested, touching;

private:
    uint8_t cls_;
};

// Goes on after a mismatch, so one run reports every wrong field with its offset in hex.
void expect_outcome(const Outcome& got, const Outcome& want, const std::string& why) {
    for (int f = 0; f < 0x40; f++) {
        EXPECT_EQ(got.tested[f], want.tested[f]) << why << ": tested +" << std::hex << f;
        EXPECT_EQ(got.touching[f], want.touching[f]) << why << ": touching +" << std::hex << f;
    }
    // Compares number and order, so a sound played twice or two sounds swapped fail as well.
    EXPECT_EQ(got.sounds, want.sounds) << why << ": sounds";
}

// kPair runs the touching applier and then the tested one; kMerge replaces the touching applier by
// the result bits alone; kTestedOnly leaves the touching record untouched.
enum Kind { kPair, kMerge, kTestedOnly };
enum Spark { kNone, kFirst, kLast };

// The reactions made of the appliers alone, by id.
struct Exchange {
    // The two effect columns are byte offsets. Reaction 0x15 uses touching 0x10, giving
    // invincibility 0xF8, knock-back 0x0B and sound 0x52, then tested 0x34, giving result 0x8A and
    // invincibility 0xE4. Rows of the other kinds leave the touching column at 0.
    uint8_t id;
    Kind kind;
    uint8_t touching, tested;
    Spark spark;
} const kExchanges[] = {
    {0x01, kPair, 0x00, 0x1C, kNone}, {0x02, kPair, 0x04, 0x1C, kNone}, {0x03, kPair, 0x08, 0x1C, kNone},
    {0x04, kPair, 0x0C, 0x1C, kNone}, {0x05, kPair, 0x10, 0x1C, kNone}, {0x06, kPair, 0x14, 0x1C, kNone},
    {0x07, kPair, 0x18, 0x1C, kNone}, {0x08, kMerge, 0, 0x00, kNone},    {0x09, kMerge, 0, 0x04, kNone},
    {0x0A, kMerge, 0, 0x08, kNone},    {0x0B, kMerge, 0, 0x0C, kNone},    {0x0C, kMerge, 0, 0x10, kNone},
    {0x0D, kMerge, 0, 0x14, kNone},    {0x0E, kMerge, 0, 0x18, kNone},    {0x0F, kPair, 0x10, 0x10, kNone},
    {0x10, kPair, 0x14, 0x14, kNone}, {0x11, kPair, 0x18, 0x18, kNone}, {0x12, kMerge, 0, 0x10, kFirst},
    {0x13, kMerge, 0, 0x14, kFirst},   {0x14, kMerge, 0, 0x18, kFirst},   {0x15, kPair, 0x10, 0x34, kFirst},
    {0x16, kPair, 0x14, 0x34, kFirst}, {0x17, kPair, 0x18, 0x34, kFirst}, {0x18, kPair, 0x10, 0x10, kFirst},
    {0x19, kPair, 0x14, 0x14, kFirst}, {0x1A, kPair, 0x18, 0x18, kFirst}, {0x1B, kPair, 0x1C, 0x28, kFirst},
    {0x1C, kPair, 0x1C, 0x1C, kNone}, {0x1D, kPair, 0x0C, 0x04, kNone}, {0x1E, kPair, 0x28, 0x34, kNone},
    {0x1F, kPair, 0x20, 0x34, kNone}, {0x21, kMerge, 0, 0x30, kNone},    {0x22, kPair, 0x1C, 0x24, kNone},
    {0x26, kPair, 0x1C, 0x34, kNone}, {0x2B, kPair, 0x1C, 0x3C, kNone}, {0x2C, kPair, 0x14, 0x30, kNone},
    {0x2F, kPair, 0x30, 0x04, kNone}, {0x30, kPair, 0x1C, 0x44, kNone}, {0x31, kTestedOnly, 0, 0x34, kNone},
    {0x32, kPair, 0x34, 0x48, kLast}, {0x33, kPair, 0x38, 0x4C, kLast},
};

Outcome expected(const Machine& m, const Exchange& x) {
    Model model = m.model();
    // The order shows in the sounds. Reaction 0x1D plays 0x5F from touching entry 0x0C before 0x4E
    // from tested entry 0x04.
    if (x.kind == kPair) model.touching_entry(x.touching), model.tested_entry(x.tested);
    if (x.kind == kMerge) model.merge(x.tested);
    if (x.kind == kTestedOnly) model.tested_entry(x.tested);
    return model.o;
}

// Every exchange reaction of both classes: both records field by field, the
// sounds in order, the spark halfway between the two records.
TEST(CollisionReactions, ExchangesApplyTheirEntries) {
    for (uint8_t cls : {uint8_t(0x80), uint8_t(0xC0)}) {
        for (const Exchange& x : kExchanges) {
            // A new machine for every reaction, or a spark left by an earlier one would spoil the
            // checks below.
            Machine m(cls);
            std::string why = "reaction " + std::to_string(x.id) + " class " + std::to_string(cls);
            Outcome got = m.run(x.id);
            expect_outcome(got, expected(m, x), why);
            Bytes spark = m.spark();
            if (x.spark == kNone) {
                EXPECT_EQ(spark, Bytes(0x40, 0)) << why;
            } else {
                EXPECT_EQ(spark[0], 1) << why;
                EXPECT_EQ(spark[kId], 0x07) << why;
                EXPECT_EQ(spark[kY], 0x43) << why << ": 0x40 + 7 / 2";
                EXPECT_EQ(spark[kX], 0x49) << why << ": 0x50 - 13 / 2, rounded down";
            }
            // The scratch byte holds the tested record's 0x05 after the touching applier has run.
            // It tells a pair from a merge, which treat the result field alike.
            EXPECT_EQ(m.at(0xCEC0), x.kind == kPair ? 0x05 : 0x00) << why << ": the touching applier's scratch";
        }
    }
}

// The damage arithmetic: health by a negative damage, floored at 0, and the
// record out of the pass at 0; a damage that does not carry also gives 0.
TEST(CollisionReactions, DamageFloorsHealthAtZero) {
    // 0x0A + 0xFC = 0x106 leaves 0x06. The last two rows have damage that is not negative: 0x10 +
    // 0x01 = 0x11 does not carry, so health goes to 0 instead of rising.
    struct Case {
        uint8_t health, damage, left;
        bool in_pass;
    } cases[] = {
        {0x0A, 0xFC, 0x06, true}, {0x05, 0xFC, 0x01, true}, {0x04, 0xFC, 0x00, false},
        {0x03, 0xFC, 0x00, false}, {0x10, 0x00, 0x00, false}, {0x10, 0x01, 0x00, false},
    };
    for (const Case& c : cases) {
        Machine m;
        m.tested[kHealth] = c.health;
        m.touching[kDamage] = c.damage;
        Outcome o = m.run(0x08); // tested entry 0x00
        EXPECT_EQ(o.tested[kHealth], c.left) << int(c.health) << " " << int(c.damage);
        EXPECT_EQ(o.tested[kFlags] >> 7, c.in_pass ? 1 : 0) << int(c.health) << " " << int(c.damage);
    }
}

// The touching record's result collects bits over hits; a cleared
// knock-back still turns the tested record away.
TEST(CollisionReactions, ResultsAccumulateAndKnockBackClears) {
    Machine m;
    // 0x12 shares no bit with the merged 0x05, so the expected 0x17 proves that old and new bits
    // are both kept.
    m.touching[kResult] = 0x12;
    m.tested[kKnockCounter] = 0x09;
    Outcome o = m.run(0x30); // effects 0x1C / 0x44
    EXPECT_EQ(o.touching[kResult], 0x12 | 0x05);
    EXPECT_EQ(o.tested[kKnockCounter], 0x00);
    EXPECT_EQ(o.tested[kKnockAngle], kAngle ^ 0x10);
    EXPECT_EQ(o.tested[kResult], 0x80 | kType);
}

// No free record: no spark (0x12-0x1B, 0x32, 0x33) and no linked secondary
// record (0x27); the effects are applied all the same.
// The spark halfway when the touching record lies up and left: both halves
// negative, the y sum carrying into the x step.
TEST(CollisionReactions, SparkHalfwayUpAndLeft) {
    Machine n;
    // Touching x and y, then tested x and y. Only the scratch is changed, not the records, so the
    // spark's place has to come from the scratch.
    n.write(0xFF8C, {0xF0, 0x41, 0x10, 0x60});
    n.run(0x12);
    Bytes spark = n.spark();
    EXPECT_EQ(spark[kId], 0x07);
    EXPECT_EQ(spark[kY], 0x50) << "0x60 - 0x1F / 2, rounded down";
    // The distance is a signed byte: 0xF0 - 0x10 = 0xE0 counts as -0x20, not as +0xE0.
    EXPECT_EQ(spark[kX], 0x00) << "0x10 - 0x20 / 2";
}

TEST(CollisionReactions, NoFreeRecordSkipsOnlyTheObject) {
    for (uint8_t id : {0x12, 0x15, 0x1B, 0x32, 0x33}) {
        Machine m;
        m.fill_scripted();
        // Past 0xDFFF the Game Boy's address space repeats work RAM from 0xC000, so a search
        // running on to page E0 would write here. The copy must be taken before the run.
        Bytes c0 = m.wram(0, 0xC040, 0xC0);
        Outcome got = m.run(id);
        EXPECT_EQ(m.wram(0, 0xC040, 0xC0), c0) << "nothing written past page DF";
        for (const Exchange& x : kExchanges) {
            if (x.id == id) expect_outcome(got, expected(m, x), "reaction " + std::to_string(id));
        }
        // The slot's first byte is already 1 from the filling, so the id is what shows whether a
        // spark was written.
        EXPECT_EQ(m.spark()[kId], 0x00);
    }
    Machine m;
    m.fill_secondary();
    Bytes c0 = m.wram(0, 0xC040, 0xC0);
    Outcome got = m.run(0x27);
    EXPECT_EQ(m.wram(0, 0xC040, 0xC0), c0) << "nothing written past page DF";
    Model want = m.model();
    // The touching record leaves the pass even though no linked record could be made.
    want.p(kFlags) &= 0x7F;
    want.touching_entry(0x1C), want.tested_entry(0x2C);
    expect_outcome(got, want.o, "0x27 without a free secondary record");
}

// The reactions that take the touching record out of the pass, and the
// turn-away of a touching id 0x24 by a tested record with local_3f bit 5.
TEST(CollisionReactions, LeavingThePassAndTurningAway) {
    // 0xDF has every bit but 5 and must not turn; 0x21 has bit 5 and another and must. Ids 0x27
    // and 0x28 show reaction 0x20 removing the one from the pass but not the other.
    struct Case {
        uint8_t id, touching_id, local_3f;
        bool turned, leaves;
    } cases[] = {
        {0x20, 0x27, 0x00, false, true},  {0x20, 0x28, 0x00, false, false}, {0x20, 0x24, 0x20, true, true},
        {0x27, 0x02, 0x20, false, true},  {0x27, 0x24, 0x20, true, true},   {0x28, 0x24, 0x00, false, true},
        {0x28, 0x24, 0x20, true, true},   {0x0B, 0x24, 0x20, true, true},   {0x0B, 0x24, 0xDF, false, false},
        {0x0B, 0x24, 0x21, true, true},   {0x29, 0x24, 0x20, true, true},
    };
    for (const Case& c : cases) {
        Machine m;
        m.touching[kId] = c.touching_id;
        m.tested[kLocal3f] = c.local_3f;
        m.tested[kFreeze] = 0x33;
        Outcome got = m.run(c.id);
        std::string why = "reaction " + std::to_string(c.id) + " touching id " + std::to_string(c.touching_id);
        Model want = m.model();
        if (c.leaves) want.p(kFlags) &= 0x7F;
        // Turning away replaces the effects altogether: both results are assigned, not merged, the
        // freeze is cleared and no sound is queued. In these rows the touching record also leaves
        // the pass.
        if (c.turned) {
            want.p(kResult) = 0x40;
            want.t(kResult) = 0x9A;
            want.t(kFreeze) = 0x00;
        } else if (c.id == 0x20) {
            want.touching_entry(0x24), want.tested_entry(0x44);
        } else if (c.id == 0x27) {
            want.touching_entry(0x1C), want.tested_entry(0x2C);
        } else if (c.id == 0x28) {
            want.touching_entry(0x1C), want.tested_entry(0x38);
        } else {
            want.merge(0x0C);
        }
        expect_outcome(got, want.o, why);
        // With the area cleared, the first secondary slot is at 0xC0 of page D0.
        Bytes linked = m.wram(1, 0xD0C0, 0x40);
        bool made = c.id == 0x27 && !c.turned;
        EXPECT_EQ(m.spark(), Bytes(0x40, 0)) << why;
        EXPECT_EQ(linked[kId], made ? 0x12 : 0x00) << why;
        if (made) {
            // The linked record points back at the tested one, low byte first: 0xD380.
            EXPECT_EQ(linked[kRelated], 0x80) << why;
            EXPECT_EQ(linked[kRelated + 1], kTested) << why;
        }
    }
}

// The item-dependent reaction: a listed tested id with its item equipped
// hurts the tested record alone, or halves the touching record's damage;
// anything else is reaction 0x02.
TEST(CollisionReactions, EquippedItemReaction) {
    // The mode picks the expected effects; the last field is read for kHalved only. Halving rounds
    // away from zero: 0xF8 (-8) gives 0xFC (-4), 0xFD (-3) gives 0xFE (-2), and 0xFF (-1) stays
    // 0xFF.
    struct Case {
        const char* why;
        uint8_t tested_id, item, damage;
        enum { kAs02, kTestedHurt, kHalved } mode;
        uint8_t taken;
    } cases[] = {
        {"unlisted id", 0x33, 0x20, 0xFC, Case::kAs02, 0},
        {"listed, other item", 0x18, 0x1F, 0xFC, Case::kAs02, 0},
        {"listed, nothing equipped", 0x0E, 0xFF, 0xFC, Case::kAs02, 0},
        {"0x18 with 0x20", 0x18, 0x20, 0xFC, Case::kTestedHurt, 0},
        {"0x19 with 0x1F", 0x19, 0x1F, 0xFC, Case::kTestedHurt, 0},
        {"0x0E with 0x1A halves", 0x0E, 0x1A, 0xF8, Case::kHalved, 0xFC},
        {"0x29 with 0x1B halves", 0x29, 0x1B, 0xFD, Case::kHalved, 0xFE},
        {"one point stays one", 0x29, 0x1B, 0xFF, Case::kHalved, 0xFF},
        {"bit 7 of the item byte is not an item", 0x0E, 0x9A, 0xF8, Case::kAs02, 0},
        {"an item byte is no id", 0x20, 0x19, 0xFC, Case::kAs02, 0},
        {"id 0 is the list's end", 0x00, 0x1E, 0xFC, Case::kAs02, 0},
    };
    for (const Case& c : cases) {
        Machine m;
        m.tested[kId] = c.tested_id;
        m.tested[kDamage] = c.damage;
        m.put_wram(0, 0xC6C5, {c.item});
        Outcome got = m.run(0x3C);
        Model want = m.model();
        if (c.mode == Case::kTestedHurt) {
            // The touching record is left as it was, even its result bits.
            want.tested_entry(0x40);
        } else {
            want.touching_entry(0x04), want.tested_entry(0x1C);
            // Has to follow the touching entry, which first stores the full damage in the same
            // field.
            if (c.mode == Case::kHalved) want.p(kDamageTaken) = c.taken;
        }
        expect_outcome(got, want.o, c.why);
    }
}

// The reactions that defeat, link, carry or catch.
TEST(CollisionReactions, DefeatsLinksAndCatches) {
    {
        Machine m;
        Outcome got = m.run(0x00);
        expect_outcome(got, m.model().o, "nothing");
    }
    {
        Machine m;
        Outcome got = m.run(0x23);
        Model want = m.model();
        // Only the health changes; bit 7 of the flags stays set, unlike a defeat through the
        // damage arithmetic.
        want.t(kHealth) = 0;
        expect_outcome(got, want.o, "defeat by touch, still in the pass");
    }
    {
        Machine m(0xC0);
        Outcome got = m.run(0x24);
        Model want = m.model();
        want.t(kResult) = 0x80 | kType;
        // The tested record now points at the touching one, 0xD800. The touching result is
        // assigned 0x01, so its old 0x41 is gone.
        want.t(kRelated) = 0x00, want.t(kRelated + 1) = kTouching;
        want.p(kResult) = 0x01;
        expect_outcome(got, want.o, "link");
    }
    {
        Machine m;
        Outcome got = m.run(0x25);
        Model want = m.model();
        want.t(kHealth) = 0, want.t(kFlags) &= 0x7F, want.t(kLocal3f) |= 0x80;
        want.p(kResult) = 0x02;
        expect_outcome(got, want.o, "defeat without remains");
    }
    for (uint8_t id : {0x34, 0x35}) {
        Machine m;
        Outcome got = m.run(id);
        Model want = m.model();
        if (id == 0x34) want.p(kFlags) &= 0x7F;
        // Reaction 0x34 goes through the steps of 0x27, linked record included, and 0x35 through
        // those of 0x1C.
        want.touching_entry(0x1C), want.tested_entry(id == 0x34 ? 0x2C : 0x1C);
        // Set after the entries, since tested entry 0x2C does its own damage arithmetic and would
        // leave health 0x0C.
        want.t(kHealth) = 0, want.t(kFlags) &= 0x7F;
        expect_outcome(got, want.o, "defeat after the pair " + std::to_string(id));
        EXPECT_EQ(m.wram(1, 0xD0C0, 0x40)[kId], id == 0x34 ? 0x12 : 0x00);
    }
    {
        Machine m;
        m.touching[kReactionFlags] = 0x01;
        Outcome got = m.run(0x2D);
        Model want = m.model();
        // Bit 5 is added to the 0x01 already there.
        want.p(kReactionFlags) = 0x21;
        expect_outcome(got, want.o, "told to go");
    }
    // A record with no health left is not caught; it gets the plain exchange 0x1C / 0x1C instead.
    for (uint8_t health : {0x10, 0x07, 0x00}) {
        Machine m;
        m.tested[kHealth] = health;
        Outcome got = m.run(0x2E);
        Model want = m.model();
        if (health == 0) {
            want.touching_entry(0x1C), want.tested_entry(0x1C);
        } else {
            want.t(kFreeze) = 0, want.t(kKnockCounter) = 0, want.t(kKnockAngle) = kAngle ^ 0x10;
            want.t(kFlags) &= 0x7F, want.t(kState) = 3, want.t(kSubState) = 0;
            want.p(kResult) |= 0x20, want.p(kFlags) &= 0x7F;
            // The catcher keeps the caught record's address, 0xD380, in its second related
            // pointer. The tested record's own result is not written on this path.
            want.p(kRelated2) = 0x80, want.p(kRelated2 + 1) = kTested;
        }
        expect_outcome(got, want.o, "caught at health " + std::to_string(health));
    }
}

// The secondary record of page D carries the touching record once: a second
// contact while the touching record holds its page changes nothing.
TEST(CollisionReactions, CarriedOnce) {
    Machine m(0xC0);
    m.tested[kAnimParam] = 0x3C;
    Outcome got = m.run(0x2A);
    Model want = m.model();
    // The touching record's knock-back fields are reused here: the counter takes the carrier's
    // page and the angle takes its animation parameter.
    want.p(kKnockCounter) = kTested, want.p(kKnockAngle) = 0x3C, want.p(kResult) |= 0x10;
    want.t(kResult) = 0x80 | kType;
    expect_outcome(got, want.o, "carried");
    Machine again(0xC0);
    // The page already in the counter is the sign that the record is being carried, and the
    // reaction then leaves both records alone.
    again.touching[kKnockCounter] = kTested;
    got = again.run(0x2A);
    expect_outcome(got, again.model().o, "carried already");
}

// Thrown up from where the touching record stands, at a random one of the
// four straight angles; a height already above the ground stays.
TEST(CollisionReactions, ThrownUp) {
    // Height is negative above the ground. 0xF0 and 0xB0 have bit 7 set and are kept; 0x05 and
    // 0x40 are replaced by 0xFF, just off the ground.
    for (uint8_t z : {0x05, 0xF0, 0x40, 0xB0}) {
        Machine m;
        m.tested[kZ] = z;
        // Starting from all ones shows which bits are cleared: 0xC2 means the top two and bit 1
        // end up set.
        m.tested[kDrawFlags] = 0xFF;
        // The random step from 0x3413: 3 x 0x3413 = 0x9C39, so 0x9C + 0x13,
        // odd, so that a wider mask would show.
        m.write(0xFF94, {0x13, 0x34});
        Outcome got = m.run(0x29);
        Model want = m.model();
        want.p(kFlags) &= 0x7F;
        want.t(kResult) = 0x9E, want.t(kFreeze) = 0, want.t(kFlags) &= 0x7F, want.t(kState) = 5;
        want.t(kDrawFlags) = 0xC2, want.t(kCounter2) = 0x1E, want.t(kSpeed) = 5;
        // The two bytes make 0xFA00, a negative speed, which is upward.
        want.t(kSpeedZ) = 0x00, want.t(kSpeedZ + 1) = 0xFA;
        want.t(kY) = 0x47, want.t(kX) = 0x43, want.t(kZ) = z & 0x80 ? z : 0xFF;
        // 0xAF & 0x18 = 0x08. The mask leaves 0x00, 0x08, 0x10 or 0x18; a mask of 0x1F would give
        // 0x0F here.
        want.t(kAngleField) = 0xAF & 0x18;
        want.touching_entry(0x1C);
        expect_outcome(got, want.o, "thrown up at z " + std::to_string(z));
    }
}

// The controlled character hit whichever record touched: 8 points or none
// with item 0x1E, knocked back, invincible; the hit flash starts once.
TEST(CollisionReactions, ControlledCharacterHit) {
    // 0xF8 is -8. The flash byte goes from 0 to 1, but a value of 2 or 3 is already running and
    // must not be restarted.
    struct Case {
        uint8_t item, flash, taken, flash_after;
    } cases[] = {{0xFF, 0x00, 0xF8, 0x01}, {0x1E, 0x00, 0x00, 0x01}, {0x1E, 0x03, 0x00, 0x03}, {0x1E, 0x02, 0x00, 0x02}};
    for (const Case& c : cases) {
        Machine m;
        m.put_wram(0, 0xC6C5, {c.item});
        m.put_wram(0, 0xCCF2, {c.flash});
        Outcome got = m.run(0x36);
        Model want = m.model();
        want.t(kResult) = 0xA0, want.t(kFlags) &= 0x7F;
        want.p(kFlags) &= 0x7F;
        want.touching_entry(0x1C);
        expect_outcome(got, want.o, "hit with item " + std::to_string(c.item));
        // The hit lands in the record at 0xD000, although the touching record passed in is the one
        // at 0xD800.
        Bytes d000 = m.wram(1, 0xD000, 0x30);
        EXPECT_EQ(d000[kDamageTaken], c.taken);
        EXPECT_EQ(d000[kKnockAngle], kAngle);
        EXPECT_EQ(d000[kKnockCounter], 0x08);
        EXPECT_EQ(d000[kInvincible], 0x0C);
        EXPECT_EQ(m.at(0xCCF2), c.flash_after);
    }
}

// The state and id requests to the controlled character and what stops them.
TEST(CollisionReactions, ControlledCharacterRequests) {
    // A refused request must leave both records unchanged and play no sound. The blocking values
    // come in pairs without a common bit, such as 3 and 4, so a check of a single bit would not
    // pass.
    struct Case {
        const char* why;
        uint8_t id;
        uint8_t tested_invincible, mount, d000_state, d000_id, knocked;
        uint8_t request;  // player_state_request after it, 0 = none
    } cases[] = {
        {"0x37 takes", 0x37, 0, 0, 1, 0, 0, 0x0C},
        {"0x37 invincible", 0x37, 3, 0, 1, 0, 0, 0},
        {"0x37 mounted", 0x37, 0, 1, 1, 0, 0, 0},
        {"0x37 in state 2", 0x37, 0, 0, 2, 0, 0, 0},
        {"0x3D takes", 0x3D, 0, 0, 0, 0, 0, 0x0D},
        {"0x3D another id", 0x3D, 0, 0, 0, 1, 0, 0},
        {"0x3D mounted", 0x3D, 0, 2, 0, 0, 0, 0},
        {"0x3A takes", 0x3A, 0, 0, 0, 0, 0, 0x0D},
        {"0x3A knocked back", 0x3A, 0, 0, 0, 0, 4, 0},
        {"0x3A knocked back 8", 0x3A, 0, 0, 0, 0, 8, 0},
        {"0x37 invincible 4", 0x37, 4, 0, 1, 0, 0, 0},
        {"0x37 mounted 4", 0x37, 0, 4, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Machine m;
        m.tested[kInvincible] = c.tested_invincible;
        m.tested[kKnockCounter] = c.knocked;
        m.put_wram(0, 0xCC88, {c.mount});
        m.put_wram(0, 0xCC6A, {0x00});
        // Byte 1 is the id and byte 4 the state of the controlled character's record.
        m.put_wram(1, 0xD000, {0, c.d000_id, 0, 0, c.d000_state});
        Outcome got = m.run(c.id);
        Model want = m.model();
        if (c.request == 0x0C) {
            // The whole flags byte is cleared, 0x85 to 0x00, not just bit 7.
            want.t(kFlags) = 0x00;
            want.tested_entry(0x1C);
        } else if (c.request == 0x0D) {
            want.touching_entry(0x2C), want.tested_entry(0x1C);
        }
        expect_outcome(got, want.o, c.why);
        EXPECT_EQ(m.at(0xCC6A), c.request) << c.why;
    }
    Machine m;
    m.put_wram(1, 0xD000, {0, 0, 5, 5, 5, 5, 5});
    Outcome got = m.run(0x3B);
    Model want = m.model();
    want.tested_entry(0x1C);
    expect_outcome(got, want.o, "0x3B");
    EXPECT_EQ(m.at(0xCC72), 0x82);
    // Bytes 2 to 5 are cleared and byte 6 keeps its 5, which marks where the clearing must stop.
    EXPECT_EQ(m.wram(1, 0xD002, 5), (Bytes{0, 0, 0, 0, 5}));
}

// Left behind: counter 0x60, on the ground, out of the pass; and the three
// reactions that only return.
TEST(CollisionReactions, LeftBehindAndEmptyReactions) {
    Machine m(0xC0);
    Outcome got = m.run(0x38);
    Model want = m.model();
    // Here only bit 7 of the flags goes, so 0x85 becomes 0x05.
    want.t(kFlags) &= 0x7F, want.t(kCounter) = 0x60, want.t(kZ) = 0;
    want.tested_entry(0x1C);
    expect_outcome(got, want.o, "0x38");
    for (uint8_t id : {0x39, 0x3E, 0x3F}) {
        Machine e;
        // C++ does not fix which argument is evaluated first. Either order works, because model()
        // reads only the starting records.
        expect_outcome(e.run(id), e.model().o, "reaction " + std::to_string(id));
        EXPECT_EQ(e.wram(1, 0xD0C0, 0x40), Bytes(0x40, 0)) << "no secondary record made by " << int(id);
        EXPECT_EQ(e.spark(), Bytes(0x40, 0)) << "no spark made by " << int(id);
    }
}

// Through the pass: a row of 115-127 reads the filler, reaction 0x07, and
// the front box hands the reaction the controlled character's record.
TEST(CollisionReactions, PassReachesTheReaction) {
    for (uint8_t row : {uint8_t(115), uint8_t(127)}) {
        Machine m;
        m.put_wram(1, 0xD000, Bytes(0x1000, 0));
        m.put_wram(0, 0xCC48, {0xD0});
        m.put_wram(0, 0xCC89, {0x00});
        for (uint16_t a : {0xCC34, 0xCBCA, 0xCC02, 0xCCAF, 0xCC77}) m.put_wram(0, a, {0x00});
        m.put_wram(1, 0xD000 + 0x0B, {0x50, 0, 0x50});
        m.put_wram(1, 0xD000 + 0x24, {0x80, 0, 6, 6});
        m.put_wram(1, 0xD380 + 0x0B, {0x50, 0, 0x52});
        // The byte at 0x25 of the tested record chooses the row of the reaction table.
        m.put_wram(1, 0xD380 + 0x24, {0x85, row, 6, 6});
        m.put_rom(7, 0x6740 + 4 * 5, {0xFF, 0xFF, 0xFF, 0xFF});
        m.map_game_bank(7);
        m.watch("func_0c74");
        gbx::Result r = m.call(m.address("func_07_41b9"));
        // Stops the test if the call failed, since the records read below would mean nothing.
        ASSERT_TRUE(r.ok) << r.failure;
        Bytes d000 = m.wram(1, 0xD000, 0x30);
        // Reaction 0x07 is touching entry 0x18, {0x31, 0xEA, 0x19, 0x00}, with tested entry 0x1C:
        // invincibility 0xEA, knock-back 0x19 and sound 0x52.
        EXPECT_EQ(d000[kInvincible], 0xEA) << "row " << int(row);
        EXPECT_EQ(d000[kKnockCounter], 0x19) << "row " << int(row);
        // The controlled character's flags are 0x80, so its type is 0 and the marker bit stands
        // alone.
        EXPECT_EQ(m.wram(1, 0xD380 + kResult, 1)[0], 0x80) << "row " << int(row);
        ASSERT_EQ(m.calls_of("func_0c74").size(), 1u);
        EXPECT_EQ(m.calls_of("func_0c74")[0].a, 0x52);
    }
}

// The rows of the reaction table the listing gives, and the filler that
// rows 115-127 read.
TEST(CollisionReactions, GivenRowsOfTheTable) {
    // Drops the spaces and reads two digits at a time, so rows may be written with or without
    // them.
    auto hex = [](const std::string& s) {
        Bytes b;
        std::string d;
        for (char ch : s)
            if (ch != ' ') d += ch;
        for (size_t i = 0; i + 1 < d.size(); i += 2) b.push_back(uint8_t(std::stoi(d.substr(i, 2), nullptr, 16)));
        return b;
    };
    const std::string r16 = "02 10 0F 0F 08 09 09 0A 0A 08 08 0A 0D 0D 00 25 00 00 00 00 09 22 22 0A 09 09 1C 27 08 28 29 00";
    struct Row {
        int row;
        std::string bytes;
    } rows[] = {
        {0, std::string(64, '0')},
        {1, "23 00 00 00 23 23 23 23 23 23 23 23 23 00 00 00 00 00 00 00 00 24 24 00 00 00 00 00 00 00 00 00"},
        {2, "1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C 20202020202020"},
        {3, "26262626262626262626262626262626262626262626262626 20202020202020"},
        {16, r16},
        {19, "3C 06 06 06 15 16 16 16 17 15 00 00 16 16 00 00 00 00 00 00 1C 1B 1B 00 00 20 1C 20 20 20 20 00"},
        {34, "3A 00 00 00" + r16.substr(11)},
        {36, "37 00 00 00" + r16.substr(11)},
        {103, "02 19 18 18 33 33 32 14 00 32 00 00 18 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {111, "05 06 06 06 36 36 36 36 36 36 36 36 14 36 00 00 00 00 00 00 36 36 36 36 00 36 36 36 36 36 36 00"},
    };
    Machine m;
    m.map_game_bank(7);
    for (const Row& r : rows) {
        Bytes want = hex(r.bytes);
        // Guards the expected text itself: a row typed with an entry too few or too many stops
        // here.
        ASSERT_EQ(want.size(), 32u) << r.row;
        EXPECT_EQ(m.bytes(uint16_t(0x6A90 + 32 * r.row), 32), want) << "row " << r.row;
    }
    // 0x78F0 is 0x6A90 + 32 * 115, and 13 rows of 32 bytes reach through row 127.
    EXPECT_EQ(m.bytes(0x78F0, 13 * 32), Bytes(13 * 32, 0x07));
}

// The routine table by reaction id, the item list of reaction 0x3C and the
// two appliers' tables with their sounds, byte for byte.
TEST(CollisionReactions, RoutineAndEffectTables) {
    const uint16_t routines[64] = {
        0x43DB, 0x440E, 0x4412, 0x4416, 0x441A, 0x446B, 0x4470, 0x4475, 0x4424, 0x4428, 0x442C, 0x4430, 0x444C,
        0x4453, 0x445A, 0x447D, 0x4485, 0x44A5, 0x4449, 0x4450, 0x4457, 0x448A, 0x4492, 0x449A, 0x447A, 0x4482,
        0x44A2, 0x44AA, 0x4534, 0x44B2, 0x44B7, 0x44BC, 0x44C1, 0x4438, 0x44D6, 0x456C, 0x4575, 0x458D, 0x44E3,
        0x44E8, 0x44F9, 0x459C, 0x45EC, 0x4520, 0x4525, 0x4602, 0x4539, 0x452A, 0x452F, 0x4608, 0x460D, 0x4612,
        0x461B, 0x462B, 0x463F, 0x467B, 0x469E, 0x46B5, 0x4507, 0x46B6, 0x43DC, 0x450C, 0x46C0, 0x46C1,
    };
    Machine m;
    m.map_game_bank(7);
    // The 64 words end at 0x43DB, which is where the routine of reaction 0x00 begins.
    for (int id = 0; id < 64; id++) EXPECT_EQ(m.word(uint16_t(0x435B + 2 * id)), routines[id]) << "reaction " << id;
    // Pairs of tested id and item, closed by 0x00. Bit 7 of the item byte selects halving: 0x9A is
    // item 0x1A with that bit set, while 0x20 has it clear and hurts the tested record.
    EXPECT_EQ(m.bytes(0x4405, 9), (Bytes{0x0E, 0x9A, 0x18, 0x20, 0x19, 0x1F, 0x29, 0x9B, 0x00}));
    auto flat = [](const uint8_t* p, size_t n) { return Bytes(p, p + n); };
    // 20 entries of 4 bytes end at 0x4797, where the sounds follow directly; likewise 0x4816 + 60
    // = 0x4852 for the touching applier.
    EXPECT_EQ(m.bytes(0x4747, 80), flat(&kTestedEffects[0][0], 80));
    EXPECT_EQ(m.bytes(0x4797, 8), flat(kTestedSounds, 8));
    EXPECT_EQ(m.bytes(0x4816, 60), flat(&kTouchingEffects[0][0], 60));
    EXPECT_EQ(m.bytes(0x4852, 8), flat(kTouchingSounds, 8));
}

} // namespace
