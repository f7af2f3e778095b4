/*
 * Runs a routine of the game image on three emulator contexts and fails at the first state where
 * translated code and the interpreter part ways. Setters send each change through Machine::set to
 * all three contexts, so that they enter Machine::call equal. The call pushes a sentinel return
 * address and steps two contexts in lockstep, comparing them after each instruction. It then lets
 * the third run freely to the sentinel and compares where it ended. During the lockstep run,
 * entries into watched labels are recorded as Call snapshots, which tests query afterwards. The
 * stack pointer has to point at writable RAM before a call, because the sentinel is written there.
 */
#include "tests/game_fixture/game_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/dispatch.h"
#include "runtime/exec_helpers.h"
#include "runtime/run_loop.h"
#include "runtime/sm83_opcodes.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"
#include "sound/apu.h"
#include "tools/sm83xlat/translated.h"

namespace gbx {

namespace {

// Keeps the first difference found: once text is filled, later checks return at once. The order of
// the checks therefore decides which difference a failure message names.
struct Diff {
    std::string text;
    template <typename T>
    void field(const char* name, T a, T b) {
        if (!text.empty() || a == b) return;
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s: translated 0x%llX, interpreted 0x%llX", name, (unsigned long long)a,
                      (unsigned long long)b);
        text = buf;
    }
    // base turns an index into the address a reader knows: hram differing at index 0x17 with base
    // 0xFF80 is reported at 0xFF97. Memory missing on either side is passed over without a
    // difference.
    void bytes(const char* name, const uint8_t* a, const uint8_t* b, size_t n, size_t base = 0) {
        if (!text.empty() || n == 0 || !a || !b || std::memcmp(a, b, n) == 0) return;
        size_t i = 0;
        while (a[i] == b[i]) i++;
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s at 0x%zX: translated 0x%02X, interpreted 0x%02X", name, base + i, a[i], b[i]);
        text = buf;
    }
};

// The LCD unit's state without its pictures: those follow from the state.
constexpr size_t kPpuStateBytes = offsetof(GBPpu, framebuffer);

// The largest cartridge image, as the assembler makes them.
constexpr size_t kMaxReplacementSize = 8u << 20;

} // namespace

// Returns an empty string when the machines agree. Cycle counters are compared along with
// registers and memory, so two runs with the same results but different timing still differ.
std::string compare_machines(const GBContext* a, const GBContext* b) {
    Diff d;
// The macro passes the expression itself as the name, so a message reads like "dma.progress:
// translated 0x3, interpreted 0x4".
#define F(x) d.field(#x, a->x, b->x)
    F(a); F(b); F(c); F(d); F(e); F(h); F(l); F(sp); F(pc); F(f);
    F(f_z); F(f_n); F(f_h); F(f_c);
    F(ime); F(ime_pending); F(halted); F(stopped); F(stop_mode_active); F(halt_bug);
    F(cgb_double_speed); F(cgb_system_cycle_remainder);
    F(cycles); F(total_cycles); F(frame_cycles); F(last_sync_cycles); F(frame_done); F(completed_frames);
    F(div_counter); F(tima_reload_state);
    F(dma.active); F(dma.pending); F(dma.source_high); F(dma.active_source_high); F(dma.progress);
    F(dma.cycles_remaining); F(dma.start_delay);
    F(hdma.source); F(hdma.dest); F(hdma.blocks_remaining); F(hdma.active); F(hdma.hblank_mode);
    F(stall_cycles); F(stall_in_progress);
    F(rom_bank); F(ram_bank); F(wram_bank); F(vram_bank);
    F(mbc_type); F(ram_enabled); F(mbc_mode); F(rom_bank_register); F(rom_bank_upper); F(rtc_mode); F(rtc_reg);
    F(serial_active); F(serial_fast_clock); F(serial_cycles_remaining);
    F(lcd_off_active); F(lcd_off_cycles);
#undef F
    // 0x81 bytes, not 0x80: the entry past FF00-FF7F holds the interrupt enable register of FFFF,
    // as Call::high reads it.
    d.bytes("io", a->io, b->io, 0x81, 0xFF00);
    d.bytes("hram", a->hram, b->hram, 0x7F, 0xFF80);
    d.bytes("oam", a->oam, b->oam, 0xA0, 0xFE00);
    // A DMG reaches only the first 8 KiB of work RAM and of VRAM.
    bool dmg = a->config.model == 0 && b->config.model == 0;
    d.bytes("wram", a->wram, b->wram, dmg ? 0x2000 : 0x8000);
    d.bytes("vram", a->vram, b->vram, dmg ? 0x2000 : 0x4000);
    // The sizes must be compared before the contents. If they differ, text is already filled and
    // the next check returns before it could read past the end of the smaller memory.
    d.field("eram_size", a->eram_size, b->eram_size);
    d.bytes("eram", a->eram, b->eram, size_t(a->eram_size));
    if (a->ppu && b->ppu) {
        d.bytes("lcd state", reinterpret_cast<const uint8_t*>(a->ppu), reinterpret_cast<const uint8_t*>(b->ppu),
                kPpuStateBytes);
        // Each palette memory holds 8 palettes of 4 colours at 2 bytes each, 64 bytes in all.
        d.bytes("bg palettes", a->ppu->bg_palette_ram, b->ppu->bg_palette_ram, 64);
        d.bytes("obj palettes", a->ppu->obj_palette_ram, b->ppu->obj_palette_ram, 64);
        d.field("frame_ready", a->ppu->frame_ready, b->ppu->frame_ready);
    }
    if (a->apu && b->apu)
        d.bytes("sound state", reinterpret_cast<const uint8_t*>(a->apu), reinterpret_cast<const uint8_t*>(b->apu),
                gb_audio_state_size());
    return d.text;
}

// Brings sound and pixel output up to the context's current cycle. Without it, a context that ran
// many instructions at once could differ from a stepped one merely in work still put off.
void settle(GBContext* ctx) {
    zorv_audio_sync(ctx);
    if (ctx->ppu) ppu_flush_pixels(ctx->ppu, ctx);
}

// Swaps just the ROM bytes and their size. Labels, dispatch table and hash stay those of the built
// image, so guard_admits still judges the replacement against the built image's hash.
Image test_image(const Image& built) {
    // Read once: every scenario of the binary runs the same replacement.
    static const std::vector<uint8_t>* replacement = []() -> const std::vector<uint8_t>* {
        const char* path = std::getenv("QUENVALE_TEST_IMAGE");
        if (!path || !*path) return nullptr;
        static std::vector<uint8_t> bytes;
        std::FILE* f = std::fopen(path, "rb");
        if (f) {
            uint8_t chunk[4096]; // small: scenarios may run on a small native stack
            size_t n;
            // Reading goes on until the size has passed the limit by at most one chunk, which is
            // enough for the check below to tell an oversized file from one of exactly 8 MiB.
            while (bytes.size() <= kMaxReplacementSize && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
                bytes.insert(bytes.end(), chunk, chunk + n);
            std::fclose(f);
        }
        // An unusable replacement ends the whole test binary with status 2; falling back to the
        // built image would let the tests pass on the wrong ROM.
        if (!f || bytes.size() < 0x150 || bytes.size() > kMaxReplacementSize) {
            std::fprintf(stderr, "QUENVALE_TEST_IMAGE=%s is no image (missing, under 0x150 bytes or over 8 MiB)\n", path);
            std::exit(2);
        }
        return &bytes;
    }();
    Image image = built;
    if (replacement) image.rom = replacement->data(), image.size = replacement->size();
    return image;
}

namespace {

// The ROM guard's verdict on an image, asked once per image: hashing a
// megabyte for every context would double the time of a test binary. The
// context's ROM is a fresh copy of image.rom, which nothing writes.
bool guard_admits(const Image& image, GBContext* ctx) {
    // An image without a hash has nothing to be checked against, so its table is admitted as it
    // is.
    if (!image.sha256) return true;
    struct Verdict {
        const uint8_t* rom;
        size_t size;
        const GBDispatchTable* table;
        bool admits;
    };
    // Verdicts are keyed by the ROM's address, not its contents. The buffer behind image.rom
    // therefore has to stay unchanged and in place for as long as the binary makes contexts from
    // it.
    static std::vector<Verdict> known;
    for (const Verdict& v : known)
        if (v.rom == image.rom && v.size == image.size && v.table == image.table) return v.admits;
    bool admits = gb_xlat_attach(ctx, image.table, image.sha256);
    known.push_back({image.rom, image.size, image.table, admits});
    return admits;
}

} // namespace

// Builds a reset context for the image, or returns null if none can be created. The caller owns it
// and frees it with gb_context_destroy.
GBContext* make_context(const Image& image, uint32_t model, bool translated) {
    GBConfig config = Quenvale__USA__default_config();
    config.model = model;
    config.cgb_compatibility_mode = 0;
    config.cartridge_cgb_only = model == 1;
    GBContext* ctx = gb_context_create(&config);
    if (!ctx) return nullptr;
    gb_context_load_rom(ctx, image.rom, image.size);
    // Byte 0x147 of the cartridge header is the mapper type. It is set before the reset, and left
    // alone for an image too short to hold it.
    if (image.size > 0x147) ctx->mbc_type = image.rom[0x147];
    gb_context_reset(ctx, true);
    // Assigned on every path, because a remembered verdict does not attach anything to this
    // context. A null table leaves all execution to the interpreter.
    ctx->dispatch = translated && image.table && guard_admits(image, ctx) ? image.table : nullptr;
    return ctx;
}

// Steps both contexts by one instruction and returns their difference, or an empty string. The pc
// is taken before the step so that the message names where the step began.
std::string lockstep_step(GBContext* t, GBContext* i) {
    uint16_t pc = t->pc;
    gb_debug_step(t, 0);
    gb_debug_step(i, 1);
    settle(t);
    settle(i);
    std::string diff = compare_machines(t, i);
    if (diff.empty()) return diff;
    char where[48];
    std::snprintf(where, sizeof where, "after the step at %02X:%04X: ", gb_resolve_rom_bank(i, pc), pc);
    return where + diff;
}

// Lists the recorded places where execution fell back to the interpreter, except those in allowed;
// an empty set yields them all. The bound of 256 keeps the index within the site table.
std::vector<GBFallbackSite> unexpected_fallbacks(const GBContext* ctx,
                                                 const std::set<std::pair<uint16_t, uint16_t>>& allowed) {
    std::vector<GBFallbackSite> out;
    for (uint16_t n = 0; n < ctx->fallback_site_count && n < 256; n++) {
        const GBFallbackSite& s = ctx->fallback_sites[n];
        if (s.used && !allowed.count({s.bank, s.address})) out.push_back(s);
    }
    return out;
}

// Reads FF00-FFFF as it stood when the call was entered, from the snapshot rather than the running
// machine. For example, FF70 is io[0x70] and FF97 is hram[0x17].
uint8_t Call::high(uint16_t address) const {
    if (address < 0xFF00) {
        ADD_FAILURE() << std::hex << address << " is not in FF00-FFFF";
        return 0;
    }
    if (address == 0xFFFF) return io[0x80];
    return address >= 0xFF80 ? hram[address - 0xFF80] : io[address - 0xFF00];
}

namespace {

// Packs bank and address into one map key: bank 0x0D, address 0x4000 gives 0x000D4000.
uint32_t label_key(uint16_t bank, uint16_t address) { return uint32_t(bank) << 16 | address; }

// The instructions that reach a routine: calls, restarts and jumps (returns
// come back into one, and falling through is no call).
bool transfers(uint8_t opcode) {
    switch (opcode) {
    case 0x18: case 0x20: case 0x28: case 0x30: case 0x38:             // JR
    case 0xC2: case 0xC3: case 0xCA: case 0xD2: case 0xDA: case 0xE9: // JP
    case 0xC4: case 0xCC: case 0xCD: case 0xD4: case 0xDC:            // CALL
        return true;
    default:
        // The eight RST opcodes C7, CF, D7 and so on to FF differ just in bits 3 to 5, which the
        // mask drops.
        return (opcode & 0xC7) == 0xC7; // RST
    }
}

// Where the next step executes an instruction: at pc, at the vector of an
// interrupt it enters first, or nowhere while the CPU halts.
bool next_instruction(const GBContext* x, uint16_t* at) {
    // An interrupt counts when it is both requested and enabled; the mask keeps the five that
    // exist.
    uint8_t pending = x->io[GB_IO_IF] & x->io[GB_IO_IE] & 0x1F;
    if (x->ime && pending) {
        // The lowest set bit has priority. Pending 0x14 gives n = 2, so execution goes to vector
        // 0x50.
        int n = 0;
        while (!(pending >> n & 1)) n++;
        *at = uint16_t(0x40 + 8 * n);
        return true;
    }
    // A pending interrupt ends HALT even with ime off; execution then goes on at pc, so that case
    // falls through to the end.
    if (x->halted && !pending) return false;
    if (x->stop_mode_active) return false;
    *at = x->pc;
    return true;
}

} // namespace

// Makes the three contexts: lock_t_ runs translated code in steps, lock_i_ is the interpreted
// reference, and free_ runs translated code at full length. watched_ holds pointers into the
// image's labels, which must outlive the machine.
Machine::Machine(const Image& image, uint32_t model) : image_(image) {
    // Sites are recorded only while tracking is on.
    zorv_dispatch_fallback_tracking_enabled = 1;
    lock_t_ = make_context(image, model, true);
    lock_i_ = make_context(image, model, false);
    free_ = make_context(image, model, true);
    for (size_t i = 0; i < image.label_count; i++)
        if (image.labels[i].watched) watched_.emplace(label_key(image.labels[i].bank, image.labels[i].address), &image.labels[i]);
}

// An unknown name fails the test but still returns a reference, to a Label whose name is null.
// Callers test that name before they use the bank and address.
const Label& Machine::label(const std::string& name) const {
    for (size_t i = 0; i < image_.label_count; i++)
        if (name == image_.labels[i].name) return image_.labels[i];
    ADD_FAILURE() << "the image has no label " << name;
    static const Label none;
    return none;
}

void Machine::put_at(const std::string& name, const std::vector<uint8_t>& bytes) {
    const Label& l = label(name);
    if (l.name) put_rom(l.bank, l.address, bytes);
}

// An address already watched keeps its first label, since emplace does not replace. Where two
// labels share an address, calls are recorded under the one watched first.
void Machine::watch(const std::string& name) {
    const Label& l = label(name);
    if (l.name) watched_.emplace(label_key(l.bank, l.address), &l);
}

std::vector<std::string> Machine::call_names() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) out.push_back(c.name);
    return out;
}

std::vector<Call> Machine::calls_of(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

// Called after the step, so pc is already the destination and the registers are those the routine
// is entered with. from and opcode describe the instruction before the jump.
void Machine::note_call(uint16_t from, uint8_t opcode) {
    GBContext* x = lock_t_;
    uint16_t to = x->pc;
    // A conditional jump not taken ends at the next instruction and is no call: a two-byte JR at
    // 0x4100 that falls through leaves pc at 0x4102. Destinations outside ROM are dropped too.
    if (to >= 0x8000 || !transfers(opcode) || to == uint16_t(from + SM83_OPCODES[opcode].length)) return;
    // Addresses below 0x4000 are looked up as bank 0 whatever is mapped; above that, the bank
    // mapped after the jump selects the label.
    uint16_t bank = to < 0x4000 ? 0 : gb_resolve_rom_bank(x, to);
    auto found = watched_.find(label_key(bank, to));
    if (found == watched_.end()) return;
    Call c;
    c.name = found->second->name;
    c.bank = bank, c.address = to;
    c.a = x->a, c.b = x->b, c.c = x->c, c.d = x->d, c.e = x->e, c.h = x->h, c.l = x->l;
    c.z = x->f_z, c.n = x->f_n, c.hc = x->f_h, c.cy = x->f_c;
    c.sp = x->sp;
    // The word at sp is read just when both its bytes lie in work RAM or high RAM, hence the upper
    // bounds of 0xDFFF and 0xFFFE. After a CALL or RST it is the return address; after a jump it
    // is whatever the stack held.
    if ((x->sp >= 0xC000 && x->sp < 0xDFFF) || (x->sp >= 0xFF80 && x->sp < 0xFFFE))
        c.top = uint16_t(gb_read8(x, x->sp) | gb_read8(x, uint16_t(x->sp + 1)) << 8);
    c.ime = x->ime;
    c.rom_bank = x->rom_bank;
    // FF97 is the cell map_game_bank writes together with the mapper, so a test can compare it
    // with rom_bank.
    c.shadow = x->hram[0xFF97 - 0xFF80];
    c.wram_bank = x->wram_bank;
    c.vram_bank = x->vram_bank;
    std::memcpy(c.io, x->io, sizeof c.io);
    std::memcpy(c.hram, x->hram, sizeof c.hram);
    calls_.push_back(c);
}

Machine::~Machine() {
    gb_context_destroy(lock_t_);
    gb_context_destroy(lock_i_);
    gb_context_destroy(free_);
}

// Runs the change once per context. It must have the same effect each time, or the next call fails
// on machines that differ.
void Machine::set(const std::function<void(GBContext*)>& change) {
    for (GBContext* c : {lock_t_, lock_i_, free_}) change(c);
}

void Machine::regs(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t h, uint8_t l) {
    set([=](GBContext* x) {
        x->a = a, x->b = b, x->c = c, x->d = d, x->e = e, x->h = h, x->l = l;
    });
}

void Machine::flags(bool z, bool n, bool h, bool c) {
    set([=](GBContext* x) {
        x->f_z = z, x->f_n = n, x->f_h = h, x->f_c = c;
        // The packed register f is compared as well as the four separate flags, so it has to be
        // brought into line with them.
        gb_pack_flags(x);
    });
}

void Machine::sp(uint16_t value) {
    set([=](GBContext* x) { x->sp = value; });
}

void Machine::write(uint16_t address, std::initializer_list<uint8_t> bytes) {
    write(address, std::vector<uint8_t>(bytes));
}

// Goes through the bus, so addresses below 0x8000 reach the mapper, register writes have their
// effects, and banked RAM means the bank now mapped. put_rom, put_wram and put_vram address a bank
// directly instead.
void Machine::write(uint16_t address, const std::vector<uint8_t>& bytes) {
    set([&](GBContext* x) {
        for (size_t i = 0; i < bytes.size(); i++) gb_write8(x, uint16_t(address + i), bytes[i]);
    });
}

// The bank number is split as an MBC5 takes it: the low eight bits at 2000 and the ninth at 3000.
// Bank 0x10A is written as 0x0A and 1.
void Machine::map_rom_bank(uint16_t bank) {
    write(0x2000, {uint8_t(bank)});
    write(0x3000, {uint8_t(bank >> 8 & 1)});
}

void Machine::map_wram_bank(uint8_t bank) { write(0xFF70, {bank}); }

void Machine::map_game_bank(uint8_t bank) {
    write(0xFF97, {bank});
    map_rom_bank(bank);
}

namespace {

// Offsets into the context's memories; a scenario that reaches past them is
// a fault of the test, not of the code under it.
size_t rom_offset(const GBContext* x, uint16_t bank, uint32_t address) {
    // Below 0x4000 the bank is ignored. Bank 0x0C, address 0x6DF7 gives 0x30000 + 0x2DF7 =
    // 0x32DF7. Callers pass 32-bit addresses so that a run past FFFF is refused instead of
    // wrapping to 0.
    size_t at = address < 0x4000 ? address : size_t(bank) * 0x4000 + (address - 0x4000u);
    if (address >= 0x8000 || (address >= 0x4000 && bank == 0) || at >= x->rom_length) {
        ADD_FAILURE() << std::hex << "ROM " << bank << ":" << address << " lies outside the image";
        // SIZE_MAX tells the callers to skip this byte; the rest of the run is still handled.
        return SIZE_MAX;
    }
    return at;
}

size_t wram_offset(uint8_t bank, uint32_t address) {
    if (address < 0xC000 || address >= 0xE000 || bank > 7) {
        ADD_FAILURE() << std::hex << "WRAM " << unsigned(bank) << ":" << address << " is no work RAM";
        return SIZE_MAX;
    }
    if (address < 0xD000) return address - 0xC000u;
    // C000-CFFF is the same memory for every bank, and bank 0 selects bank 1 at D000, as on the
    // hardware. Bank 3, address 0xD280 gives 0x3280.
    return size_t(bank == 0 ? 1 : bank) * 0x1000 + (address - 0xD000u);
}

size_t vram_offset(uint8_t bank, uint32_t address) {
    if (address < 0x8000 || address >= 0xA000 || bank > 1) {
        ADD_FAILURE() << std::hex << "VRAM " << unsigned(bank) << ":" << address << " is no video RAM";
        return SIZE_MAX;
    }
    return bank * 0x2000u + (address - 0x8000u);
}

} // namespace

// Patches each context's own copy of the ROM, past the mapper, so the image shared by other
// machines keeps its bytes.
void Machine::put_rom(uint16_t bank, uint16_t address, const std::vector<uint8_t>& bytes) {
    set([&](GBContext* x) {
        for (size_t i = 0; i < bytes.size(); i++)
            if (size_t at = rom_offset(x, bank, uint32_t(address + i)); at != SIZE_MAX) x->rom[at] = bytes[i];
    });
}

void Machine::put_wram(uint8_t bank, uint16_t address, const std::vector<uint8_t>& bytes) {
    set([&](GBContext* x) {
        for (size_t i = 0; i < bytes.size(); i++)
            if (size_t at = wram_offset(bank, uint32_t(address + i)); at != SIZE_MAX) x->wram[at] = bytes[i];
    });
}

void Machine::put_vram(uint8_t bank, uint16_t address, const std::vector<uint8_t>& bytes) {
    set([&](GBContext* x) {
        for (size_t i = 0; i < bytes.size(); i++)
            if (size_t at = vram_offset(bank, uint32_t(address + i)); at != SIZE_MAX) x->vram[at] = bytes[i];
    });
}

// Reads lock_t_ alone, which stands for all three after a successful call because they have been
// compared. Bytes outside work RAM come back as 0.
std::vector<uint8_t> Machine::wram(uint8_t bank, uint16_t address, size_t n) const {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; i++)
        if (size_t at = wram_offset(bank, uint32_t(address + i)); at != SIZE_MAX) out[i] = lock_t_->wram[at];
    return out;
}

std::vector<uint8_t> Machine::vram(uint8_t bank, uint16_t address, size_t n) const {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; i++)
        if (size_t at = vram_offset(bank, uint32_t(address + i)); at != SIZE_MAX) out[i] = lock_t_->vram[at];
    return out;
}

std::vector<uint8_t> Machine::bytes(uint16_t address, size_t n) const {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; i++) out[i] = read(uint16_t(address + i));
    return out;
}

uint16_t Machine::word(uint16_t address) const {
    return uint16_t(read(address) | read(uint16_t(address + 1)) << 8);
}

// Both ends are included, so 0x5FBC to 0x5FC1 allows six addresses; a last below first allows
// first alone. The 32-bit counter lets a range end at FFFF without wrapping round forever.
void Machine::allow_fallback(uint16_t bank, uint16_t first, uint16_t last) {
    for (uint32_t a = first; a <= (last < first ? first : last); a++) allowed_.insert({bank, uint16_t(a)});
}

uint8_t Machine::read(uint16_t address) const { return gb_read8(lock_t_, address); }

// Keeps the registers and memory the test has set and replaces just pc and the stack top. Every
// early return leaves a reason in failure; ok is set once all checks have passed.
Result Machine::call(uint16_t entry, uint64_t max_steps) {
    Result r;
    set([&](GBContext* x) {
        x->stop_mode_active = 0; // the sentinel's STOP of an earlier call
        x->sp = uint16_t(x->sp - 2);
        // Low byte at the lower address, as CALL pushes it, so that the routine's RET lands on the
        // sentinel.
        gb_write8(x, x->sp, uint8_t(kSentinel));
        gb_write8(x, uint16_t(x->sp + 1), uint8_t(kSentinel >> 8));
        x->pc = entry;
    });
    if (std::string d = compare_machines(lock_t_, lock_i_); !d.empty()) {
        r.failure = "the machines differ before the call: " + d;
        return r;
    }

    // Lockstep, one instruction at a time, up to the return to the sentinel.
    calls_.clear();
    // Unsigned subtraction from this start gives the right cycle count even if the 32-bit counter
    // wraps during the call.
    uint32_t start = lock_t_->cycles;
    while (!(lock_t_->pc == kSentinel && !lock_t_->halted)) {
        if (r.steps++ >= max_steps) {
            r.failure = "the entry did not return within " + std::to_string(max_steps) + " steps";
            return r;
        }
        uint16_t from = 0;
        uint8_t opcode = 0;
        // Code runs from ROM, work RAM and high RAM; reading those has no effect.
        const bool executes = !watched_.empty() && next_instruction(lock_t_, &from) &&
                              (from < 0x8000 || (from >= 0xC000 && from < 0xFE00) || from >= 0xFF80);
        // Read before the step, since the instruction itself may map another bank over its own
        // address.
        if (executes) opcode = gb_read8(lock_t_, from);
        std::string d = lockstep_step(lock_t_, lock_i_);
        if (executes && d.empty()) note_call(from, opcode);
        if (!d.empty()) {
            r.failure = "step " + std::to_string(r.steps) + ", " + d;
            return r;
        }
        // Looking at one context is enough: frame_done has just been compared and is equal in
        // both. The reset must reach both, or the next comparison would differ.
        if (lock_t_->frame_done) {
            gb_reset_frame(lock_t_);
            gb_reset_frame(lock_i_);
        }
    }
    // Taken before the sentinel's own step, so the count covers the routine up to its return.
    r.cycles = lock_t_->cycles - start;
    // The sentinel's STOP, so that the free run can be compared where it ends.
    if (std::string d = lockstep_step(lock_t_, lock_i_); !d.empty()) {
        r.failure = "at the sentinel, " + d;
        return r;
    }
    if (lock_t_->frame_done) {
        gb_reset_frame(lock_t_);
        gb_reset_frame(lock_i_);
    }

    // The free run: the run loop's decisions, with routines running whole. A
    // budget brings runaway code back to this loop, which then gives up.
    uint32_t free_start = free_->cycles;
    // Twice the lockstep run's cycles plus a million: a routine of 50,000 cycles may use 1,100,000
    // before the free run is given up.
    uint32_t allowance = 2 * (lock_t_->cycles - start) + 1000000;
    free_->cycle_budget = allowance;
    free_->cycle_budget_start = free_start;
    while (!free_->stop_mode_active) {
        if (free_->cycles - free_start > allowance) {
            free_->cycle_budget = 0;
            r.failure = "the free run did not reach the sentinel";
            return r;
        }
        gb_handle_interrupts(free_);
        // Checked after interrupt handling so that a pending interrupt wakes the CPU with ime off
        // too; otherwise a HALT would tick on until the allowance ran out.
        if (gb_pending_interrupts(free_)) free_->halted = 0;
        free_->stopped = 0;
        if (free_->halted) gb_tick(free_, 4);
        else gb_dispatch(free_, free_->pc);
        if (free_->frame_done) gb_reset_frame(free_);
    }
    free_->cycle_budget = 0;
    // The lockstep contexts were settled after each step; free_ has to catch up once before it can
    // be compared.
    settle(free_);
    if (std::string d = compare_machines(free_, lock_i_); !d.empty()) {
        r.failure = "the free run ends elsewhere: " + d;
        return r;
    }

    // The result lists every fallback of the lockstep run, allowed ones included; the loop below
    // fails the call just for those outside allowed_.
    r.fallbacks = unexpected_fallbacks(lock_t_, {});
    for (GBContext* x : {lock_t_, free_}) {
        if (!x->dispatch) continue; // nothing attached: the interpreter runs it all
        std::vector<GBFallbackSite> sites = unexpected_fallbacks(x, allowed_);
        if (!sites.empty()) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "%s fell back to the interpreter at %02X:%04X (reason %u)",
                          x == free_ ? "the free run" : "the lockstep run", sites[0].bank, sites[0].address,
                          sites[0].reason);
            r.failure = buf;
            return r;
        }
    }
    r.ok = true;
    return r;
}

} // namespace gbx
