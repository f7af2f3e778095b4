// A sound from a behaviour, heard, with every step on the game's own path:
// from power-on the boot starts the sound driver; a game then starts in a
// room whose placement list brings the section script carrier, whose
// script runs the countdown through the script interpreter frame by frame;
// its last step makes its object and queues effect 0x4D. The timer's sound
// tick hands the request to the driver, which reads the effect's table
// entry, header and sequence (the shapes and bytes its description gives),
// takes pulse channel 1 and plays the seven falling notes and a long last
// one, while a sound that follows, whose row is the image's stand-in, takes
// no channel. Each note lasts the ticks its sequence gives: the channel's
// period, its restart and the samples' pitch change at those ticks, and the
// channel is freed at the tick the sequence ends.
#include "tests/game/cross_bank/whole_game/whole_game.h"

#include <algorithm>
#include <cmath>

#include "runtime/time_base.h"
#include "sound/apu.h"
#include "tests/game/fixture/listening.h"

namespace whole {
namespace {

// ---- The sounds: table entries, headers and sequences ---------------------

// Effect 0x4D as the image holds it: bank offset 1 (bank 0x3A), header
// 39:5505 with channel 2 at priority 12, its sequence at 3A:5520.
struct Note {
    uint8_t pitch, ticks;
};
constexpr Note kNotes[] = {{0x42, 8}, {0x41, 8}, {0x3E, 8}, {0x3B, 8}, {0x37, 8}, {0x3F, 8}, {0x43, 8}, {0x47, 15}};
constexpr size_t kNoteCount = std::size(kNotes);

// A pitch n on a pulse channel: n = 0x0C is the C of about 65.4 Hz, and
// every semitone up is the twelfth root of 2 higher.
double note_hz(uint8_t n) { return 65.406 * std::pow(2.0, (n - 0x0C) / 12.0); }
// What pulse channel 1 plays at the period its registers hold.
double period_hz(uint16_t period) { return 131072.0 / (2048 - period); }
// The pitch n nearest to a frequency.
int semitone(double hz) { return hz > 0 ? int(std::lround(12 * std::log2(hz / 65.406))) + 0x0C : 0; }

// The pitch of samples [from, to), from the rising edges of the pulse
// wave: the mean distance between them, leaving out any that the restart
// of a note at a new volume puts off the beat. Finer than a count of sign
// changes, and deaf to the level's drift after a restart, for a window of
// one tick.
double pitch(const std::vector<int16_t>& s, size_t from, size_t to) {
    int rise = 0;
    for (size_t i = from + 1; i < to; i++) rise = std::max(rise, s[i] - s[i - 1]);
    std::vector<double> edges;
    for (size_t i = from + 1; i < to; i++)
        if (s[i] - s[i - 1] > rise / 2 && (edges.empty() || double(i) - edges.back() > 2)) edges.push_back(double(i));
    std::vector<double> gaps;
    for (size_t k = 1; k < edges.size(); k++) gaps.push_back(edges[k] - edges[k - 1]);
    if (gaps.empty()) return 0;
    std::vector<double> sorted = gaps;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    double sum = 0;
    int n = 0;
    for (double g : gaps)
        if (std::abs(g - median) <= 2) sum += g, n++;
    return gbx::kSampleRate / (sum / n);
}

// ---- The room and its script ----------------------------------------------

// Room 0x31 of map group 5: the group's room table (04:564C) names area
// 0x40, whose record puts the room in section 8, with no properties, no
// area graphics list and no tile animation. Its graphics group, palette
// header, tileset and layout group are those a room without an area record
// finds, whose data the image lacks, so the room builds from fill as the
// other scenarios' rooms do (entries the image holds, graphics group 0's
// say, lead into fill that the loaders would run through). The group's
// placement table (11:614B) gives the room one record: the section script
// carrier (id 0x20) with sub_id 2.
constexpr uint8_t kGroup = 5, kRoom = 0x31, kArea = 0x40;
constexpr uint8_t kRoomFlags = 0xCA; // group 5's page of room flags
constexpr uint8_t kCarrier = 0x20, kCarrierSub = 2, kCarrierY = 0x48, kCarrierX = 0x50;
constexpr uint16_t kList = 0x7000;

// Section 8's script for sub_id 2 (0B:4D6D, as the section table names
// it): ended at once by bit 7 of the room's flag byte; direction = 0x96,
// which ends the frame; then each frame the countdown (E0 15:5601) and a
// table on angle: 0 back to the call in the next frame, 1 to the lone end
// byte at 0B:45D8. Its 13 bytes end where the next script (0B:4D7A) begins.
constexpr uint16_t kScript = 0x4D6D, kCall = 0x4D71, kEndByte = 0x45D8, kCountdown = 0x5601;
const Bytes kScriptBytes = {0xCF,                                  // end_if_room_flag 0x80
                            0x8E, 0x48, 0x96,                      // set_field direction
                            0xE0, uint8_t(kCountdown), uint8_t(kCountdown >> 8),
                            0xC6, 0x49,                            // jump_table_on_field angle
                            uint8_t(kCall), uint8_t(kCall >> 8), uint8_t(kEndByte), uint8_t(kEndByte >> 8)};

void place_room(Game& m) {
    put_data(m, 0x0B, kScript, kScriptBytes);
    place_no_room_patches(m);
    put_data(m, 0x04, uint16_t(0x564C + kRoom), {kArea}); // group 5's room table, as the image's word table names it
    put_data(m, 0x04, uint16_t(0x4C84 + 8 * kArea), {0x08, 0x00, 0x00, 0x85, 0x6F, 0x30, 0x01, 0xFF});
    put_data(m, 0x11, uint16_t(0x614B + 2 * kRoom), {uint8_t(kList), uint8_t(kList >> 8)});
    put_data(m, 0x11, kList, {0xF2, kCarrier, kCarrierSub, kCarrierY, kCarrierX, 0xFF});
}

// ---- What the run shows, step by step -------------------------------------

// A call of the countdown, as it found the machine.
struct CountdownCall {
    uint8_t frame_tick, direction, d, shadow, slot;
    uint16_t bc, hl;
};

// The machine as a driver tick finds it: what the ticks before it left.
struct Tick {
    uint16_t period = 0;        // pulse channel 1
    uint8_t duty = 0, nr50 = 0;
    int volume = 0;             // its envelope's
    uint8_t active[8] = {};     // the logical channels' priorities
    uint8_t timbre2 = 0, volume2 = 0;
    uint8_t read_index = 0, write_index = 0;
    size_t samples = 0;         // the samples heard before it
};

class Ear {
public:
    explicit Ear(Game& m)
        : m_(m), tap_(m.translated()), boot_(m.label("func_03_4000")), jump_(m.label("func_0cb8")),
          e0_(m.label("func_2550")), tick_(m.label("func_0ce3")) {}

    // After every step of the run. An entry counts when the step came from
    // its caller, not back from an interrupt that fell on it.
    void step() {
        GBContext* t = m_.translated();
        const uint16_t pc = t->pc, bank = pc < 0x4000 ? 0 : t->rom_bank;
        const bool from_boot = in(boot_), from_call = in(jump_), from_e0 = in(e0_), from_tick = in(tick_);
        prev_pc_ = pc, prev_bank_ = bank;
        if (pc == 0x0C93 && from_boot) startups++;
        if (pc == 0x4000 && bank == 0x39 && from_call) init_a.push_back(t->a);
        if (pc == kCountdown && bank == 0x15 && from_e0)
            countdowns.push_back({m_.read(0xCC00), field(t->d, 0x48), t->d, m_.hram(0xFF97), m_.hram(0xFF9C),
                                  uint16_t(t->b << 8 | t->c), uint16_t(t->h << 8 | t->l)});
        if (pc == 0x4006 && bank == 0x39 && from_tick) requests.push_back({t->a, ticks.size()});
        if (pc == 0x4003 && bank == 0x39 && from_tick) ticks.push_back(tick());
    }
    const std::vector<int16_t>& samples() const { return tap_.samples(); }

    int startups = 0;
    std::vector<uint8_t> init_a;
    std::vector<CountdownCall> countdowns;
    struct Request {
        uint8_t id;
        size_t tick; // the driver tick of the sound tick that hands it over
    };
    std::vector<Request> requests;
    std::vector<Tick> ticks;

private:
    Tick tick() {
        m_.set([](GBContext* c) { zorv_audio_sync(c); });
        const GBApu* apu = m_.translated()->apu;
        Tick k;
        k.period = uint16_t((apu->nr14 & 7) << 8 | apu->nr13);
        k.duty = apu->nr11 & 0xC0;
        k.nr50 = apu->nr50;
        k.volume = apu->ch1_volume;
        for (int c = 0; c < 8; c++) k.active[c] = m_.read(uint16_t(0xC06D + c));
        k.timbre2 = m_.read(0xC057 + 2);
        k.volume2 = m_.read(0xC07D + 2);
        k.read_index = m_.hram(0xFFB2);
        k.write_index = m_.hram(0xFFB3);
        k.samples = tap_.count();
        return k;
    }
    // Whether the step began inside the routine.
    bool in(const gbx::Label& l) const {
        return prev_bank_ == (l.address < 0x4000 ? 0 : l.bank) && prev_pc_ >= l.address && prev_pc_ < l.address + l.size;
    }
    uint8_t field(uint8_t page, uint8_t offset) const { return m_.wram(1, uint16_t(page << 8 | offset), 1)[0]; }
    Game& m_;
    gbx::SampleTap tap_;
    const gbx::Label &boot_, &jump_, &e0_, &tick_;
    uint16_t prev_pc_ = 0, prev_bank_ = 0;
};

uint8_t field(const Game& m, uint16_t record, uint8_t offset) { return m.wram(1, uint16_t(record + offset), 1)[0]; }

// The records of a class (offset 0x40 or 0x80 in pages D0-DF) that hold `id`.
std::vector<uint16_t> records(const Game& m, uint8_t klass, uint8_t id) {
    std::vector<uint16_t> found;
    for (uint16_t page = 0xD0; page <= 0xDF; page++) {
        const uint16_t r = uint16_t(page << 8 | klass);
        if (field(m, r, 0x00) && field(m, r, 0x01) == id) found.push_back(r);
    }
    return found;
}

TEST(WholeGame, SoundFromABehaviour) {
    Game m;
    place_room(m);
    Frames f(m);
    for (uint16_t bank : {0, 1}) f.allow(bank, 0xC000, 0xC013); // the sound driver's far read
    Ear ear(m);
    auto until = [&](auto done, uint64_t limit) {
        return f.until([&] {
            ear.step();
            return done();
        }, limit);
    };

    // Power-on to the scheduler's first frame: the boot has started the
    // driver and its timer, the ring empty.
    ASSERT_TRUE(until([&] { return m.translated()->pc == 0x090F; }, 1'000'000));
    EXPECT_EQ(ear.startups, 1) << "the boot starts the driver once";
    EXPECT_EQ(ear.init_a, (std::vector<uint8_t>{0x39})) << "its initialisation, given its bank";
    EXPECT_EQ(m.read(0xC022), 3) << "full music volume";
    EXPECT_EQ(m.read(0xC024), 0x77) << "the master volume";
    EXPECT_EQ(m.bytes(0xC06D, 8), Bytes(8, 0)) << "every channel free";
    EXPECT_EQ(m.translated()->apu->nr50, 0x77);
    EXPECT_EQ(m.translated()->apu->nr51, 0xFF);
    EXPECT_EQ(m.translated()->apu->nr52 & 0x80, 0x80) << "the sound unit on";
    EXPECT_EQ(m.bytes(0xFFB2, 2), (Bytes{0xA0, 0xA0}));
    EXPECT_EQ(m.hram(0xFFB5) & 0x01, 0) << "the tick let through";
    EXPECT_EQ(m.read(0xFF4D) & 0x80, 0x80) << "double speed";
    EXPECT_EQ(m.read(0xFF06), 0x77) << "the timer's period at double speed";
    EXPECT_EQ(m.read(0xFF07), 0x04);

    // A game whose opening is over starts in the room: the game-play thread
    // from its start, the main thread ended as the file select leaves it.
    m.write(0xC6CA + 0x21 / 8, {1 << (0x21 % 8)});   // arrival sequence played
    m.write(0xC6CA + 0x2A / 8, {1 << (0x2A % 8)});   // opening played
    m.write(0xC62B, {kGroup, kRoom, 0, 2, 0x58, 0x30, 0, 0, 0, 0, 0, 0, 0}); // respawn record
    m.write(0xC6A2, {0x10, 0x20});                   // health
    m.write(0xC2E0, {0, 0, 0x80, 0xC1, 0x4E, 0x2C, 0, 0,     // main thread: stopped
                     2, 0, 0x20, 0xC2, 0x48, 0x32, 0, 0});   // func_3248, game play

    // The carrier made by the room's list; its first frame starts the
    // script, which sets the countdown and ends the frame before the call.
    uint16_t carrier = 0;
    ASSERT_TRUE(until([&] {
        if (m.translated()->pc != 0x090F) return false; // at frame starts
        const std::vector<uint16_t> r = records(m, 0x40, kCarrier);
        carrier = r.empty() ? 0 : r[0];
        return carrier && m.wram(1, uint16_t(carrier + 0x18), 2) == Bytes{uint8_t(kCall), uint8_t(kCall >> 8)};
    }, 20'000'000)) << "no section script carrier runs";
    EXPECT_EQ(m.read(0xCC55), 8) << "the area's section";
    EXPECT_EQ(records(m, 0x40, kCarrier).size(), 1u);
    EXPECT_EQ(field(m, carrier, 0x02), kCarrierSub);
    EXPECT_EQ(field(m, carrier, 0x0B), kCarrierY);
    EXPECT_EQ(field(m, carrier, 0x0D), kCarrierX);
    EXPECT_EQ(field(m, carrier, 0x04), 1) << "running its script";
    EXPECT_EQ(field(m, carrier, 0x08), 0x96) << "direction, the countdown's start";
    EXPECT_TRUE(ear.countdowns.empty());
    const uint8_t page = uint8_t(carrier >> 8);

    // The countdown, one call a frame, until its last call sets angle and
    // returns to the command's handler.
    ASSERT_TRUE(until([&] { return m.translated()->pc == 0x256B && field(m, carrier, 0x09) == 1; }, 30'000'000))
        << "the countdown does not end";
    const std::vector<CountdownCall>& calls = ear.countdowns;
    ASSERT_FALSE(calls.empty());
    int counted = 0;
    for (size_t k = 0; k < calls.size(); k++) {
        const CountdownCall& c = calls[k];
        SCOPED_TRACE("call " + std::to_string(k));
        // D = the carrier's page, BC = HL = the routine's address, bank
        // 0x15 mapped the game's way, in the game-play thread.
        ASSERT_EQ((std::vector<int>{c.d, c.bc, c.hl, c.shadow, c.slot}),
                  (std::vector<int>{page, kCountdown, kCountdown, 0x15, 0xE8}));
        ASSERT_EQ(c.direction, 0x96 - counted) << "direction counts the even frames alone";
        if (k > 0) {
            ASSERT_EQ(c.frame_tick, uint8_t(calls[k - 1].frame_tick + 1)) << "one call a frame";
        }
        if (!(c.frame_tick & 1)) counted++;
    }
    EXPECT_EQ(counted, 0x96) << "the 150th even frame ends it";
    EXPECT_EQ(calls.back().frame_tick & 1, 0);
    EXPECT_EQ(field(m, carrier, 0x08), 0);
    const std::vector<uint16_t> made = records(m, 0x80, 0x1D);
    ASSERT_EQ(made.size(), 1u) << "its object made";
    EXPECT_EQ(field(m, made[0], 0x0B), 0x27);
    EXPECT_EQ(field(m, made[0], 0x0D), 0xA0);
    EXPECT_EQ(m.read(0xCC30), 1) << "and counted";
    EXPECT_EQ(m.read(0xCCBC), 0x45) << "revealed_cell";
    EXPECT_EQ(m.read(uint16_t(kRoomFlags << 8 | kRoom)) & 0x80, 0x80) << "the room remembers it";
    EXPECT_EQ(m.read(uint16_t(0xC000 | 0xA0 | ((m.hram(0xFFB3) - 1) & 0x0F))), 0x4D) << "the countdown's sound queued";

    // The sound ticks hand the request over and play the effect to its end;
    // the effect object's 0x87 comes while it plays, a few frames after 0x4D
    // where the countdown's object stood. Its row is the image's stand-in,
    // so it takes no channel and 0x4D plays on.
    const size_t call_count = calls.size();
    size_t length = 0;
    for (const Note& n : kNotes) length += n.ticks;
    ASSERT_TRUE(until([&] { return !ear.requests.empty() && ear.ticks.size() > ear.requests[0].tick + length + 6; },
                      20'000'000)) << "the sound is not played";
    EXPECT_TRUE(records(m, 0x40, kCarrier).empty()) << "the script ended and its carrier with it";
    EXPECT_EQ(ear.countdowns.size(), call_count) << "no call after the last";
    ASSERT_EQ(ear.requests.size(), 2u) << "the requests of the play";
    EXPECT_EQ(ear.requests[0].id, 0x4D);
    EXPECT_EQ(ear.requests[1].id, 0x87);
    const size_t first = ear.requests[0].tick; // the driver tick that reads the first note
    EXPECT_LT(ear.requests[1].tick, first + length);

    // The tick of the request: the channel taken and its first commands read.
    const std::vector<Tick>& ticks = ear.ticks;
    const Tick& taken = ticks[first + 1];
    EXPECT_EQ(taken.read_index, taken.write_index) << "the ring read up to its write index";
    EXPECT_EQ(taken.active[2], 12) << "channel 2 held at the header's priority";
    EXPECT_EQ(taken.timbre2, 0x80) << "F6 02: duty 2";
    EXPECT_EQ(taken.volume2, 15) << "DF: volume 15";
    EXPECT_EQ(taken.duty, 0x80) << "NR11's duty as the sequence set it";
    EXPECT_EQ(taken.nr50, 0x77);

    // Tick by tick, from the tick that reads the first note: the semitone
    // pulse channel 1's period plays after each tick, and the one its
    // samples carry up to the next (over each note's first eight ticks,
    // while it is loud), are the note the sequence gives for that tick; the
    // channel restarts its envelope at each note's first tick and only
    // there; channel 2 is held throughout and no other channel plays.
    const std::vector<int16_t>& samples = ear.samples();
    std::vector<int> expected, played, loud_expected, heard, held, others;
    std::vector<size_t> starts, restarts;
    std::vector<double> periods_hz(kNoteCount, 0), heard_hz(kNoteCount, 0);
    for (size_t k = 0, j = first; k < kNoteCount; k++) {
        starts.push_back(j - first);
        for (uint8_t t = 0; t < kNotes[k].ticks; t++, j++) {
            const Tick& after = ticks[j + 1];
            const size_t from = ticks[j].samples, to = ticks[j + 1].samples;
            expected.push_back(kNotes[k].pitch);
            played.push_back(semitone(period_hz(after.period)));
            if (t < 8) {
                loud_expected.push_back(kNotes[k].pitch);
                heard.push_back(gbx::heard(samples, from, to).rms > 300 ? semitone(pitch(samples, from, to)) : 0);
                heard_hz[k] += pitch(samples, from, to) / 8;
            }
            if (t == 0) periods_hz[k] = period_hz(after.period);
            if (after.volume > ticks[j].volume) restarts.push_back(j - first);
            held.push_back(after.active[2]);
            others.push_back(0);
            for (int c = 0; c < 8; c++)
                if (c != 2) others.back() |= after.active[c];
        }
    }
    EXPECT_EQ(played, expected) << "the period after each tick";
    EXPECT_EQ(heard, loud_expected) << "the samples of each tick";
    EXPECT_EQ(restarts, starts) << "the ticks that restart the note";
    EXPECT_EQ(held, std::vector<int>(expected.size(), 12)) << "channel 2's priority after each tick";
    EXPECT_EQ(others, std::vector<int>(expected.size(), 0)) << "the other channels";
    for (size_t k = 0; k < kNoteCount; k++) {
        const double want = note_hz(kNotes[k].pitch);
        EXPECT_NEAR(periods_hz[k], want, want * 0.01) << "note " << k << "'s period";
        EXPECT_NEAR(heard_hz[k], want, want * 0.015) << "note " << k << " heard";
    }
    // The sequence's end, read in the tick after the last note's length,
    // frees the channel; the last note has faded out by then.
    const size_t end = first + length;
    EXPECT_EQ(ticks[end].active[2], 12);
    EXPECT_EQ(ticks[end + 1].active[2], 0) << "the end frees the channel";
    EXPECT_EQ(ticks[end + 1].volume, 0) << "faded out";
    for (size_t j = end + 1; j + 1 < ticks.size(); j++)
        EXPECT_LT(gbx::heard(samples, ticks[j].samples, ticks[j + 1].samples).rms, 50.0) << "silent after the end";
}

} // namespace
} // namespace whole
