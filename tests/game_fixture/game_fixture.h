// The test fixture for translated game code. A scenario places registers,
// flags, RAM and banks, calls an entry through the real dispatcher with a
// sentinel return address, and runs it three times from the same state:
// translated and interpreted in lockstep (the whole machine compared after
// every instruction), and translated at full speed (compared at the end).
// Any fallback to the interpreter that the scenario did not allow fails it,
// unless the image has no translation attached (see test_image).
//
// Listings, manifests and the translation are built by CMake
// (quenvale_add_game_image in game_fixture.cmake); the sentinel is a STOP at
// 3FFE in every fixture image. Routines of other groups that the code under
// test calls are stood in for by the fixture's stand-in groups
// (standins/bankNN/<group>.asm, chosen with STANDINS), which do what their
// callers are promised. The lockstep run records every call of a stand-in or
// of the test's own code with the machine as the callee found it, so tests
// see what was called, in which order, with which registers and banks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game_fixture/game_labels.h"

namespace gbx {

constexpr uint16_t kSentinel = 0x3FFE;

// A translated image linked into the test binary.
struct Image {
    const GBDispatchTable* table = nullptr;
    const uint8_t* rom = nullptr;
    size_t size = 0;
    const Label* labels = nullptr;
    size_t label_count = 0;
    // The SHA-256 of the image the table was translated from, when the ROM
    // guard is to decide whether the table is attached (a test's own image).
    const uint8_t* sha256 = nullptr;
};

// A call of a watched routine, recorded as the routine found the machine:
// reached by a call, restart or jump of the lockstep run.
struct Call {
    std::string name;
    uint16_t bank = 0, address = 0;
    uint8_t a = 0, b = 0, c = 0, d = 0, e = 0, h = 0, l = 0;
    bool z = false, n = false, hc = false, cy = false;
    uint16_t sp = 0, top = 0;   // SP and the word it points at (the return address after a call)
    bool ime = false;
    uint16_t rom_bank = 0;      // mapped at 4000-7FFF
    uint8_t shadow = 0;         // rom_bank_shadow (FF97)
    uint8_t wram_bank = 0;      // mapped at D000 (SVBK 0 maps 1)
    uint8_t vram_bank = 0;
    uint8_t io[0x81] = {};      // FF00-FF7F and IE
    uint8_t hram[0x7F] = {};    // FF80-FFFE
    uint16_t bc() const { return uint16_t(b << 8 | c); }
    uint16_t de() const { return uint16_t(d << 8 | e); }
    uint16_t hl() const { return uint16_t(h << 8 | l); }
    uint8_t high(uint16_t address) const; // FF00-FFFF as the routine found them
};

// A test's own image (gbx_test_image): the one built, or with
// QUENVALE_TEST_IMAGE=path in the environment the file's bytes, read once
// (a mutant of the listings). The ROM guard then keeps the translations off,
// as the program does for any other ROM: every copy of the machine runs
// interpreted, lockstep compares the interpreter with itself, and the
// fallbacks that make up the whole run fail no scenario (Machine::call).
// What a test reads from the image itself it reads from the replacement.
Image test_image(const Image& built);

// The first difference between two machines ("" when none): registers,
// flags, IME, the run state, the time base and timer, DMA, the mapper and
// banks, every memory, the LCD unit's state and the sound unit's. Settle
// both first: how far the sound unit has been caught up, and which pixels
// the LCD unit has drawn so far, depend on how an instruction's time was
// split into ticks, which is not machine state.
std::string compare_machines(const GBContext* a, const GBContext* b);
void settle(GBContext* ctx);

// A context with the image loaded and reset (post-boot), optionally with
// translated code attached (through the ROM guard when the image has its
// SHA-256); model 0 DMG, 1 CGB.
GBContext* make_context(const Image& image, uint32_t model, bool translated);

// One instruction in both (translated, interpreted), then the comparison.
// Returns the difference, prefixed with the pc the step started at.
std::string lockstep_step(GBContext* translated, GBContext* interpreted);

// The fallback sites a context recorded, less the allowed (bank, address) pairs.
std::vector<GBFallbackSite> unexpected_fallbacks(const GBContext* ctx,
                                                 const std::set<std::pair<uint16_t, uint16_t>>& allowed);

struct Result {
    bool ok = false;
    std::string failure;  // why not
    uint64_t steps = 0;   // instructions (and idle steps) until the sentinel
    uint32_t cycles = 0;  // T-cycles from the entry to the return to the sentinel
    std::vector<GBFallbackSite> fallbacks; // every site of the lockstep run, allowed ones included
};

class Machine {
public:
    explicit Machine(const Image& image, uint32_t model = 1);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Applies a change to every copy of the machine alike.
    void set(const std::function<void(GBContext*)>& change);
    void regs(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t h, uint8_t l);
    void flags(bool z, bool n, bool h, bool c);
    void sp(uint16_t value);
    // Bus writes that take no time (RAM, I/O, the mapper).
    void write(uint16_t address, std::initializer_list<uint8_t> bytes);
    void write(uint16_t address, const std::vector<uint8_t>& bytes);
    void map_rom_bank(uint16_t bank);   // the MBC5 ROM-bank register
    void map_wram_bank(uint8_t bank);   // SVBK
    // The game's way to map a bank: rom_bank_shadow (FF97), then the register.
    void map_game_bank(uint8_t bank);
    // Memory written past the bus, in every copy: ROM data a scenario brings
    // at bank:address (0000-3FFF is bank 0), work RAM of a given bank
    // (C000-CFFF is bank 0, D000-DFFF banks 1-7, 0 meaning 1) and VRAM of a
    // given bank (8000-9FFF).
    void put_rom(uint16_t bank, uint16_t address, const std::vector<uint8_t>& bytes);
    void put_wram(uint8_t bank, uint16_t address, const std::vector<uint8_t>& bytes);
    void put_vram(uint8_t bank, uint16_t address, const std::vector<uint8_t>& bytes);
    // Code the scenario runs in the interpreter: stepped alone, every
    // instruction of it is a fallback of its own.
    void allow_fallback(uint16_t bank, uint16_t first, uint16_t last = 0);

    // Labels of the image. An unknown name fails the test.
    const Label& label(const std::string& name) const;
    uint16_t address(const std::string& name) const { return label(name).address; }
    // ROM bytes at a label (a stand-in's setting, a table of test data).
    void put_at(const std::string& name, const std::vector<uint8_t>& bytes);
    // Records the calls of one more routine, a real one too.
    void watch(const std::string& name);

    // Pushes the sentinel, sets pc = entry and runs until the entry returns.
    Result call(uint16_t entry, uint64_t max_steps = 2'000'000);
    // The watched routines the last call reached, in order.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> call_names() const;
    std::vector<Call> calls_of(const std::string& name) const;

    // The machines after the call: the lockstep ones and the free run.
    GBContext* translated() const { return lock_t_; }
    GBContext* interpreted() const { return lock_i_; }
    GBContext* free_run() const { return free_; }
    // Of the translated machine: through its bus,
    uint8_t read(uint16_t address) const;
    std::vector<uint8_t> bytes(uint16_t address, size_t n) const;
    uint16_t word(uint16_t address) const; // little-endian
    // and past it, like put_wram and put_vram.
    std::vector<uint8_t> wram(uint8_t bank, uint16_t address, size_t n) const;
    std::vector<uint8_t> vram(uint8_t bank, uint16_t address, size_t n) const;
    uint8_t hram(uint16_t address) const { return lock_t_->hram[address - 0xFF80]; }
    uint8_t io(uint16_t address) const { return lock_t_->io[address - 0xFF00]; }
    uint8_t shadow_bank() const { return hram(0xFF97); }          // rom_bank_shadow
    uint16_t mapped_bank() const { return lock_t_->rom_bank; }   // as the mapper has it
    uint8_t wram_bank() const { return lock_t_->wram_bank; }     // at D000 (SVBK 0 maps 1)
    uint16_t bc() const { return uint16_t(lock_t_->b << 8 | lock_t_->c); }
    uint16_t de() const { return uint16_t(lock_t_->d << 8 | lock_t_->e); }
    uint16_t hl() const { return uint16_t(lock_t_->h << 8 | lock_t_->l); }

private:
    void note_call(uint16_t from, uint8_t opcode);

    Image image_;
    GBContext* lock_t_ = nullptr;
    GBContext* lock_i_ = nullptr;
    GBContext* free_ = nullptr;
    std::set<std::pair<uint16_t, uint16_t>> allowed_;
    std::unordered_map<uint32_t, const Label*> watched_; // by bank << 16 | address
    std::vector<Call> calls_;
};

} // namespace gbx
