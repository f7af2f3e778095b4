// The whole game in lockstep: the reference image with every listing and the
// translation the program links, and data a scenario brings placed where
// the image holds none. Code the image lacks (the
// sentinel's STOP, a scenario's wait loop in RAM) runs in the interpreter.
// A changed image (QUENVALE_TEST_IMAGE, a mutant of the listings) runs as
// any other test image's does: all interpreted.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/differential.h"
#include "app/differential_compare.h"
#include "quenvale_game.h"
#include "runtime/cartridge.h"
#include "runtime/dispatch.h"
#include "runtime/run_loop.h"
#include "tests/game/fixture/game_fixture.h"
#include "tests/game/fixture/read_record.h"
#include "tests/game/fixture/room_patches.h"
#include "whole_game_image.h"

namespace whole {

using Bytes = std::vector<uint8_t>;

// The image the scenarios run: the reference image, or the changed one.
inline std::span<const uint8_t> game_rom() {
    const gbx::Image image = gbx_test_image();
    return {image.rom, image.size};
}

constexpr uint16_t kWaitCode = 0xC300;   // raster_table: no raster effect runs here
constexpr uint16_t kThreadStack = 0xC180; // main_thread_stack_top

class Game : public gbx::Machine {
public:
    Game() : gbx::Machine(gbx_test_image()) {
        put_rom(0, gbx::kSentinel, {0x10, 0x00});
        allow_fallback(0, gbx::kSentinel, gbx::kSentinel + 1);
        // The sound driver's far read runs from RAM, partly interpreted.
        for (uint16_t bank : {0, 1}) allow_fallback(bank, 0xC000, 0xC013);
    }
    gbx::Result run(const std::string& entry, uint64_t max_steps = 2'000'000) {
        sp(kThreadStack);
        gbx::Result r = call(address(entry), max_steps);
        EXPECT_TRUE(r.ok) << entry << ": " << r.failure;
        return r;
    }
    // Interrupts on, HALT until `n` of the enabled interrupts have been
    // handled, then back: the game's idle frames without the scheduler.
    void idle(uint8_t interrupts, uint8_t n) {
        const Bytes code = {0xFB, 0x06, n, 0x76, 0x05, 0x20, 0xFC, 0xF3, 0xC9}; // ei; ld b,n; halt; dec b; jr nz; di; ret
        put_wram(0, kWaitCode, code);
        for (uint16_t bank : {0, 1}) allow_fallback(bank, kWaitCode, uint16_t(kWaitCode + code.size() - 1));
        write(0xFFFF, {interrupts});
        sp(kThreadStack);
        gbx::Result r = call(kWaitCode, 50'000'000);
        ASSERT_TRUE(r.ok) << r.failure;
    }
};

// ---------------------------------------------------------------------------
// Run checks: what every scenario's run must keep beside the fixture's own
// (no interpreter fallback it did not allow). Its data in ROM lies where no
// listing placed a byte; code in ROM runs only from the first byte of an
// instruction some listing placed, never in fill, never in a table; and a
// thread that yields does so on its own stack.
// ---------------------------------------------------------------------------

inline uint32_t rom_key(uint16_t bank, uint16_t address) {
    return uint32_t(address < 0x4000 ? 0 : bank) << 16 | address;
}

// What the listings placed, read from the listing map ("BB:AAAA SIZE
// file:line" per line that placed bytes): every byte placed, and the first
// byte of each instruction. A line is data when its directive places bytes
// as they stand. Of a changed image, every byte of an instruction whose
// bytes it changed counts as a first byte: a mutant's NOPs start inside the
// instruction they replace.
struct ListingMap {
    std::unordered_set<uint32_t> instructions; // by rom_key
    std::vector<bool> placed;                   // by offset in the image
};

inline const ListingMap& listing_map() {
    static const ListingMap listed = [] {
        ListingMap out;
        const gbx::Image built = gbx_built_image(), image = gbx_test_image();
        const bool changed = image.rom != built.rom;
        // Which bytes changed is no read of the test's: only where code runs
        // does it matter, and code that runs is read by its step.
        gbx::reads::Unguarded unguarded;
        out.placed.assign(image.size, false);
        std::unordered_map<std::string, std::vector<std::string>> sources;
        std::ifstream map(QUENVALE_REFERENCE_LISTING_MAP);
        std::string where, size, place;
        while (map >> where >> size >> place) {
            const uint16_t bank = uint16_t(std::stoul(where.substr(0, 2), nullptr, 16));
            const uint16_t address = uint16_t(std::stoul(where.substr(3), nullptr, 16));
            const size_t offset = address < 0x4000 ? address : size_t(bank) * 0x4000 + (address - 0x4000);
            const size_t length = std::min<size_t>(std::stoul(size), offset < image.size ? image.size - offset : 0);
            for (size_t i = 0; i < length; i++) out.placed[offset + i] = true;
            const size_t colon = place.rfind(':');
            auto [it, fresh] = sources.try_emplace(place.substr(0, colon));
            if (fresh) {
                std::ifstream f(it->first);
                for (std::string line; std::getline(f, line);) it->second.push_back(line);
            }
            const size_t number = std::stoul(place.substr(colon + 1));
            std::istringstream text(number - 1 < it->second.size() ? it->second[number - 1] : "");
            std::string word;
            text >> word;
            if (!word.empty() && word.back() == ':') text >> word; // a label before it
            if (word == ".db" || word == ".dw" || word == ".ds" || word == ".ascii") continue;
            out.instructions.insert(rom_key(bank, address));
            if (changed && offset + length <= built.size &&
                std::memcmp(image.rom + offset, built.rom + offset, length) != 0)
                for (size_t i = 1; i < length; i++) out.instructions.insert(rom_key(bank, uint16_t(address + i)));
        }
        return out;
    }();
    return listed;
}

// Scenario data (and test code) in ROM goes only where no listing placed a
// byte, so that no translated instruction or listed table changes under it.
inline void put_data(gbx::Machine& m, uint16_t bank, uint16_t address, const Bytes& bytes) {
    const std::vector<bool>& placed = listing_map().placed;
    for (size_t i = 0; i < bytes.size(); i++) {
        const uint32_t at = uint32_t(address + i);
        const size_t offset = at < 0x4000 ? at : size_t(bank) * 0x4000 + (at - 0x4000);
        if (at >= 0x8000 || offset >= placed.size() || placed[offset]) {
            ADD_FAILURE() << std::hex << "data for " << bank << ":" << address + i << " would cover the listings";
            return;
        }
    }
    m.put_rom(bank, address, bytes);
}

// No room map patch in any map group: the patch key lists that the image's
// word table names, which the image leaves open, each empty.
inline void place_no_room_patches(gbx::Machine& m) {
    for (uint16_t list : gbx::kRoomPatchKeyLists) put_data(m, 0x04, list, {0x00});
}

// The scheduler's slots and the top of each one's stack; a slot's stack runs
// down to the top of the one before (the first down to the scheduler's).
struct ThreadArea {
    uint8_t slot;
    uint16_t low, top; // low < SP <= top
};
constexpr ThreadArea kThreadAreas[] = {
    {0xE0, 0xC110, 0xC180}, {0xE8, 0xC180, 0xC220}, {0xF0, 0xC220, 0xC270}, {0xF8, 0xC270, 0xC2C0}};
constexpr uint16_t kCurrentThreadSlot = 0xFF9C;
// Every way a thread hands the frame on: waits, the banked wait, stop and restart.
inline const char* const kThreadSwitches[] = {"func_08c7", "func_08c9", "func_08da", "func_08dc", "func_08be", "func_089f"};

// Watches a Game's lockstep runs: every program counter of the translated
// machine through its entry trace, every thread switch through its calls.
// check() after each run.
class RunChecks {
public:
    explicit RunChecks(Game& m) : m_(m) {
        for (const char* name : kThreadSwitches) m.watch(name);
        open();
    }
    ~RunChecks() { close(); }
    RunChecks(const RunChecks&) = delete;
    RunChecks& operator=(const RunChecks&) = delete;

    // Test code a scenario put in ROM fill (bank, inclusive range).
    void allow(uint16_t bank, uint16_t first, uint16_t last) { allowed_.push_back({bank, first, last}); }

    void check(const std::string& stage) {
        SCOPED_TRACE(stage);
        m_.translated()->entry_trace_enabled = 0;
        if (trace_) std::rewind(trace_);
        const std::unordered_set<uint32_t>& starts = listing_map().instructions;
        int reported = 0;
        unsigned bank = 0, address = 0;
        while (trace_ && std::fscanf(trace_, "%u:%x", &bank, &address) == 2 && reported < 5) {
            if (address >= 0x8000 || (address == gbx::kSentinel && bank == 0)) continue; // RAM, the sentinel
            if (std::any_of(allowed_.begin(), allowed_.end(), [&](const Range& r) {
                    return r.bank == (address < 0x4000 ? 0 : bank) && address >= r.first && address <= r.last;
                }))
                continue;
            if (!starts.count(rom_key(uint16_t(bank), uint16_t(address)))) {
                ADD_FAILURE() << "code ran at " << std::hex << bank << ":" << address
                              << ", which is no instruction of a listing";
                reported++;
            }
        }
        for (const gbx::Call& c : m_.calls()) {
            if (std::find(std::begin(kThreadSwitches), std::end(kThreadSwitches), c.name) == std::end(kThreadSwitches))
                continue;
            const uint8_t slot = c.hram[kCurrentThreadSlot - 0xFF80];
            bool inside = false;
            for (const ThreadArea& a : kThreadAreas)
                if (a.slot == slot) inside = c.sp > a.low && c.sp <= a.top;
            EXPECT_TRUE(inside) << c.name << " in slot " << std::hex << int(slot) << " with SP " << c.sp;
        }
        close();
        open();
    }

private:
    void open() {
        trace_ = std::tmpfile();
        m_.translated()->entry_trace_file = trace_;
        m_.translated()->entry_trace_enabled = trace_ ? 1 : 0;
        if (!trace_) ADD_FAILURE() << "no file for the entry trace";
    }
    void close() {
        m_.translated()->entry_trace_enabled = 0;
        m_.translated()->entry_trace_file = nullptr;
        if (trace_) std::fclose(trace_);
        trace_ = nullptr;
    }

    struct Range {
        unsigned bank, first, last;
    };
    Game& m_;
    FILE* trace_ = nullptr;
    std::vector<Range> allowed_;
};

// ---------------------------------------------------------------------------
// Frames through the scheduler: the game run as the program runs it, from a
// reset or from wherever a scenario left it, with the joypad as the game
// reads it, translated against interpreted and compared after every step on
// what either wrote (as the differential runner does). Used by the save
// round trip.
// ---------------------------------------------------------------------------

enum Button : uint8_t {
    kRight = 0x01, kLeft = 0x02, kUp = 0x04, kDown = 0x08, // the d-pad byte
    kA = 0x10, kB = 0x20, kSelect = 0x40, kStart = 0x80,   // the buttons byte, shifted
};

class Frames {
public:
    explicit Frames(Game& m) : m_(m) {
        for (GBContext* c : {m.translated(), m.interpreted(), m.free_run()}) c->joypad_source = pad_;
        for (GBContext* c : {m.translated(), m.interpreted()}) {
            c->write_spans_on = 1;
            zorv_note_everything_written(c);
        }
    }
    ~Frames() {
        for (GBContext* c : {m_.translated(), m_.interpreted(), m_.free_run()}) c->joypad_source = nullptr;
    }
    // Code in RAM that may run interpreted (the bank, and an inclusive range
    // of addresses); ROM code may wherever the manifests leave it to the
    // interpreter.
    void allow(uint16_t bank, uint16_t first, uint16_t last) { allowed_.push_back({bank, first, last}); }

    // Held from now on (Button bits), as the player holds them.
    void hold(uint8_t buttons) {
        pad_[0] = uint8_t(~(buttons & 0x0F));
        pad_[1] = uint8_t(~(buttons >> 4));
    }
    // Pressed for `held` frames, then released for `gap` frames.
    bool press(uint8_t buttons, int held = 2, int gap = 3) {
        hold(buttons);
        if (!run(held)) return false;
        hold(0);
        return run(gap);
    }
    // `n` frames; false (and the test failed) on the first difference or fallback.
    bool run(uint64_t n) {
        const uint64_t end = frames_ + n;
        return until([&] { return frames_ >= end; }, n * 40'000 + 100'000);
    }
    // Steps until `done` holds after a step, at most `limit` steps.
    template <class Done>
    bool until(Done done, uint64_t limit = 20'000'000) {
        for (uint64_t n = 0; n < limit; n++) {
            if (!step()) return false;
            if (done()) return true;
        }
        ADD_FAILURE() << "no end within " << limit << " steps, at " << where();
        return false;
    }
    uint64_t frames() const { return frames_; }
    uint64_t steps() const { return steps_; }
    std::string where() const {
        char b[48];
        GBContext* t = m_.translated();
        std::snprintf(b, sizeof b, "%02X:%04X frame %llu", gb_resolve_rom_bank(t, t->pc), t->pc,
                      (unsigned long long)frames_);
        return b;
    }

private:
    static uint16_t wait_loop_length(GBContext* c, uint16_t pc) {
        if (pc < 0xFF80) return 0;
        for (int from : {2, 4, 6}) {
            const uint16_t length = uint16_t(sizeof GB_CANONICAL_OAM_DMA_ROUTINE - from);
            if (uint32_t(pc) + length > 0xFFFF) continue;
            bool match = true;
            for (uint16_t i = 0; i < length && match; i++)
                match = gb_diff_peek8(c, uint16_t(pc + i)) == GB_CANONICAL_OAM_DMA_ROUTINE[from + i];
            if (match) return length;
        }
        return 0;
    }
    // Inside the code the manifests translate (a routine they leave to the
    // interpreter is outside it).
    static bool translated(uint16_t bank, uint16_t address) {
        const GBDispatchTable& table = Quenvale__USA__dispatch_table;
        const uint32_t at = address < 0x4000 ? address : uint32_t(bank) * 0x4000 + (address - 0x4000);
        for (uint32_t n = 0; n < table.code_span_count; n++)
            if (at >= table.code_spans[n].first && at - table.code_spans[n].first < table.code_spans[n].length)
                return true;
        return false;
    }
    bool allowed(uint16_t bank, uint16_t address) const {
        for (const Allowed& a : allowed_)
            if (a.bank == bank && address >= a.first && address <= a.last) return true;
        return false;
    }
    bool step() {
        GBContext* t = m_.translated();
        GBContext* i = m_.interpreted();
        const uint16_t pc = t->pc;
        const uint16_t wait = wait_loop_length(t, pc);
        gbx::reads::before_step(t);
        gb_debug_step(t, 0);
        gb_debug_step(i, 1);
        gb_diff_align_wait_loop(t, i, pc, wait);
        gbx::reads::after_step(t);
        gbx::settle(t);
        gbx::settle(i);
        steps_++;
        if (!in_bounds(t)) return false;
        // Without a translation attached (a changed image) it all falls back.
        if (t->dispatch && t->fallback_in_step && !allowed(t->fallback_bank, t->fallback_address) &&
            (t->fallback_address >= 0x8000 || translated(t->fallback_bank, t->fallback_address))) {
            ADD_FAILURE() << "the translated run fell back to the interpreter at " << std::hex << t->fallback_bank
                          << ":" << t->fallback_address << " (" << where() << ")";
            return false;
        }
        char message[GB_DIFF_MESSAGE_SIZE] = "";
        if (!gb_diff_compare_written(t, i, true, message)) {
            ADD_FAILURE() << "after the step at " << std::hex << pc << ": " << message << " (" << where() << ")";
            return false;
        }
        zorv_clear_write_spans(t);
        zorv_clear_write_spans(i);
        if (t->frame_done) {
            gb_reset_frame(t);
            gb_reset_frame(i);
            frames_++;
        } else if (t->frame_cycles >= 70224) {
            // The LCD off: a frame's time counts as a frame, as in the frame loop.
            gb_reset_frame(t);
            gb_reset_frame(i);
            frames_++;
        }
        return true;
    }

    // Where the next instruction is, and the stack of the thread the
    // scheduler leaves (the wait, the restart and the stop all pass 08F3).
    bool in_bounds(GBContext* t) {
        const uint16_t pc = t->pc;
        if (pc < 0x8000 && !listing_map().instructions.count(rom_key(t->rom_bank, pc))) {
            // MBC5: the bank mapped at 4000 is the mapper's
            const size_t at = pc < 0x4000 ? pc : size_t(t->rom_bank) * 0x4000 + (pc - 0x4000);
            const bool placed = at < listing_map().placed.size() && listing_map().placed[at];
            ADD_FAILURE() << "the next instruction lies in " << (placed ? "a listing's data or mid-instruction" : "fill")
                          << " (" << where() << ")";
            return false;
        }
        if (pc == 0x08F3) {
            const uint8_t slot = t->hram[kCurrentThreadSlot - 0xFF80];
            const ThreadArea* area = nullptr;
            for (const ThreadArea& a : kThreadAreas)
                if (a.slot == slot) area = &a;
            if (!area) {
                ADD_FAILURE() << "no thread slot " << int(slot) << " (" << where() << ")";
                return false;
            }
            if (t->sp <= area->low || t->sp > area->top) {
                ADD_FAILURE() << "slot " << std::hex << int(slot) << " leaves with SP " << t->sp << ", outside "
                              << area->low << "-" << area->top << " (" << where() << ")";
                return false;
            }
        }
        return true;
    }

    struct Allowed {
        uint16_t bank, first, last;
    };
    Game& m_;
    uint8_t pad_[2] = {0xFF, 0xFF};
    std::vector<Allowed> allowed_;
    uint64_t frames_ = 0, steps_ = 0;
};

} // namespace whole
