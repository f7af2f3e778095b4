/*
 * Cuts the SM83 code of a ROM image into bodies of decoded instructions. A build, from manifests
 * or by discovery, makes one space per bank, sizes the per-byte claim_ and owner_ tables to the
 * spaces, gives bodies their seed addresses, then runs flow() and layout(). flow() follows
 * execution from the seeds through a worklist, and layout() splits what it found into chunks.
 * claim_ says beforehand which body an address must go to, while owner_ records the body that did
 * translate it, so owner() and destination() find routines only once flow() has run.
 */
#include "tools/sm83xlat/program.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "runtime/dispatch.h"

namespace sm83xlat {

namespace {

constexpr size_t kBankSize = 0x4000;
// With 0x4000 bytes a bank this caps the image at 0x800000 bytes; add_rom_spaces makes no space
// for anything beyond.
constexpr size_t kMaxBanks = 512; // the most an MBC5 maps

struct VectorName {
    uint16_t address;
    const char* name;
};
// Seeds and entry names for build_by_discovery. Every address lies below 4000, so one body for
// bank 0 can hold them all.
constexpr VectorName kVectors[] = {
    {0x0100, "gb_main"},     {0x0000, "rst_00"},       {0x0008, "rst_08"},    {0x0010, "rst_10"},
    {0x0018, "rst_18"},      {0x0020, "rst_20"},       {0x0028, "rst_28"},    {0x0030, "rst_30"},
    {0x0038, "rst_38"},      {0x0040, "int_vblank"},   {0x0048, "int_lcd_stat"}, {0x0050, "int_timer"},
    {0x0058, "int_serial"},  {0x0060, "int_joypad"},
};

// Only unconditional transfers count: jp, jr, ret, reti and jp hl. Their conditional forms can
// fall through, so successors() must still follow the next instruction after them.
bool ends_flow(uint8_t op) { return op == 0xC3 || op == 0x18 || op == 0xC9 || op == 0xD9 || op == 0xE9; }
// Jumps with a 16-bit operand. E9 is left out because its target is in a register and gives
// successors() no constant address.
bool is_jump(uint8_t op) {
    return op == 0xC3 || op == 0xC2 || op == 0xCA || op == 0xD2 || op == 0xDA;
}
bool is_jr(uint8_t op) { return op == 0x18 || op == 0x20 || op == 0x28 || op == 0x30 || op == 0x38; }

// Routine names live beside the runtime's own in the generated code.
bool reserved_name(const std::string& n) {
    static const char* const prefixes[] = {"gb_", "zorv_", "ppu_", "audio_", "Quenvale__", "GB", "L_", "body_"};
    static const char* const words[] = {"int", "char", "auto", "case", "goto", "return", "switch", "default",
                                        "do", "if", "else", "for", "while", "new", "delete", "class", "struct",
                                        "union", "enum", "namespace", "template", "this", "void", "bool", "const"};
    // Exempted before the prefix test, which would reject it for its "gb_": an entry may carry
    // this name.
    if (n == "gb_main") return false;
    for (const char* p : prefixes)
        if (n.rfind(p, 0) == 0) return true;
    for (const char* w : words)
        if (n == w) return true;
    return false;
}

// The header's cartridge type names a plain 32 KiB ROM: 4000-7FFF is always bank 1.
bool plain_rom(const std::vector<uint8_t>& image) {
    // The size test comes first, so the header byte read below is always in range.
    if (image.size() != 2 * kBankSize) return false;
    uint8_t type = image[0x147];
    return type == 0x00 || type == 0x08 || type == 0x09;
}

} // namespace

// The mask keeps nine bits, enough for banks 0 to 1FF. Two digits are a minimum, not a limit: bank
// 5 gives "05", bank 105 gives "105".
std::string hex2(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02x", v & 0x1FF);
    return buf;
}

std::string hex4(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04x", v & 0xFFFF);
    return buf;
}

// Bank 0 is left out of the name: kind "func" at 0:0150 gives "func_0150", at 3:4abc
// "func_03_4abc". Bodies, chunks and unnamed entries are all named through this, so a change here
// renames generated routines.
std::string routine_name(const char* kind, uint16_t bank, uint16_t address) {
    std::string n = kind;
    n += '_';
    if (bank != 0) n += hex2(bank) + "_";
    return n + hex4(address);
}

// A chunk's range runs from its first to its last instruction start. An address between two chunks
// gets the first chunk, and the body must have at least one, which layout() gives only to bodies
// with code.
const Chunk& Body::chunk_of(uint16_t a) const {
    for (const Chunk& c : chunks)
        if (a >= c.first && a <= c.last) return c;
    return chunks.front();
}

size_t Program::instruction_count() const {
    size_t n = 0;
    for (const Body& b : bodies) n += b.code.size();
    return n;
}

void Program::add_rom_spaces(const std::vector<uint8_t>& image) {
    // Rounds up, so a partial last bank still gets a space, only a shorter one. An image of 9000
    // hex bytes makes three spaces, the third holding 1000 hex bytes from base 4000.
    size_t banks = std::min(kMaxBanks, (image.size() + kBankSize - 1) / kBankSize);
    for (size_t n = 0; n < banks; n++) {
        Space s;
        s.bank = uint16_t(n);
        s.base = n == 0 ? 0x0000 : 0x4000;
        size_t start = n * kBankSize, end = std::min(image.size(), start + kBankSize);
        s.bytes.assign(image.begin() + long(start), image.begin() + long(end));
        spaces.push_back(std::move(s));
    }
}

// The index of the space that holds the address, or nothing. Below 8000, bank 0 must go with
// 0000-3FFF and other banks with 4000-7FFF; the bank number is then itself the index, which holds
// only while ROM spaces are added before RAM ones.
std::optional<size_t> Program::space_of(uint16_t bank, uint16_t address) const {
    if (address < 0x8000) {
        if ((address < 0x4000) != (bank == 0) || bank >= spaces.size() || spaces[bank].ram) return std::nullopt;
        if (!spaces[bank].contains(address)) return std::nullopt;
        return bank; // ROM spaces come first, one per bank
    }
    for (size_t i = 0; i < spaces.size(); i++)
        if (spaces[i].ram && spaces[i].bank == bank && spaces[i].contains(address)) return i;
    return std::nullopt;
}

// Finds the bank a constant target lies in, or nothing when that can't be told before running. The
// order matters: code copied to RAM reaches itself first, then the home bank, and only for
// 4000-7FFF do the body's bank, binds and unbinds count. A returned key always has a space behind
// it, which flow() relies on when it dereferences space_of.
std::optional<uint32_t> Program::resolve(size_t body, uint16_t site, uint16_t target) const {
    const Body& b = bodies[body];
    const Space& s = spaces[b.space];
    if (s.ram && s.contains(target)) return key_of(b.bank, target);
    if (target < 0x4000) {
        if (!space_of(0, target)) return std::nullopt;
        return key_of(0, target);
    }
    if (target >= 0x8000) return std::nullopt; // RAM: what it holds is known only when it runs
    uint16_t bank;
    if (!s.ram && b.bank != 0) {
        // Banked code calling into its own window runs with its own bank mapped.
        if (unbinds_.count(key_of(b.bank, site))) return std::nullopt;
        bank = b.bank;
    } else if (auto it = binds_.find(key_of(b.bank, site)); it != binds_.end()) {
        // Home code can run with any bank mapped, so a bind at the site decides. It is looked up
        // before the unbinds and wins if a site has both.
        bank = it->second;
    } else if (plain_image_ && !unbinds_.count(key_of(b.bank, site))) {
        bank = 1;
    } else {
        return std::nullopt;
    }
    if (!space_of(bank, target)) return std::nullopt;
    return key_of(bank, target);
}

// Only instruction starts are marked in owner_, so an address inside an instruction's operand has
// no owner unless another instruction was also decoded from there.
std::optional<size_t> Program::owner(uint16_t bank, uint16_t address) const {
    auto s = space_of(bank, address);
    if (!s) return std::nullopt;
    int32_t o = owner_[*s][address - spaces[*s].base];
    if (o < 0) return std::nullopt;
    return size_t(o);
}

// Leaves the default Destination when the target's bank is unknown or when nothing was translated
// there; a routine destination therefore always names a body whose code holds that address.
Destination Program::destination(size_t body, uint16_t site, uint16_t target) const {
    Destination d;
    auto k = resolve(body, site, target);
    if (!k) return d;
    auto o = owner(key_bank(*k), key_address(*k));
    if (!o) return d;
    d.kind = Destination::routine;
    d.bank = key_bank(*k);
    d.address = key_address(*k);
    d.body = *o;
    return d;
}

// The addresses where execution can continue after the instruction: the next
// instruction unless the flow ends, and the constant target of a branch.
std::vector<uint16_t> Program::successors(const Body& b, const Instr& in, std::vector<uint16_t>& targets) const {
    std::vector<uint16_t> next;
    targets.clear();
    uint16_t after = uint16_t(in.address + in.length);
    // CB-prefixed instructions never branch, and their opcode byte must not be tested against the
    // unprefixed tables below.
    if (in.d.prefixed) {
        next.push_back(after);
        return next;
    }
    uint8_t op = in.d.opcode;
    // The offset is signed and counts from the next instruction: 18 FE at 0150 gives after 0152
    // and target 0150, a jump to itself.
    if (is_jr(op)) targets.push_back(uint16_t(after + int8_t(in.bytes[1])));
    else if (is_jump(op) || is_call(op)) targets.push_back(in.d.operand);
    else if (is_rst(op)) targets.push_back(op & 0x38);
    bool falls = !ends_flow(op);
    // Only the unconditional call can lose its fall-through; a conditional one continues here
    // whenever its condition is false. If the target doesn't resolve, the callee is unknown and
    // the next instruction stays a successor.
    if ((is_call(op) && op == 0xCD) || is_rst(op)) {
        // A callee that drops its return address never comes back here.
        auto k = resolve(size_t(&b - bodies.data()), in.address, targets[0]);
        if (k && !returns_from(key_bank(*k), key_address(*k))) falls = false;
    }
    if (falls) next.push_back(after);
    return next;
}

// Takes duplicates freely; flow() drops an address that already has an owner when it pops it.
void Program::push(size_t body, uint16_t address) { work_.emplace_back(body, address); }

void Program::note(const std::string& text) {
    if (noted_.insert(text).second) notes.push_back(text);
}

// Depth-first discovery over (body, address) pairs. New pairs come from freshly owned
// instructions, and an address is owned once per space, so the loop ends even on code that loops.
void Program::flow() {
    for (size_t b = 0; b < bodies.size(); b++)
        for (uint16_t a : bodies[b].seeds) push(b, a);
    std::vector<uint16_t> targets;
    while (!work_.empty()) {
        auto [b, a] = work_.back();
        work_.pop_back();
        Body& body = bodies[b]; // not used once discovery may add bodies below
        const Space& space = spaces[body.space];
        if (!space.contains(a)) continue;
        size_t i = a - space.base;
        if (owner_[body.space][i] >= 0) continue;
        int32_t claim = claim_[body.space][i];
        // A claim overrides whichever body arrived here: the address goes back on the list for the
        // claimant, which passes this test on the next pop.
        if (claim >= 0 && size_t(claim) != b) {
            push(size_t(claim), a);
            continue;
        }
        // A bounded body translates only addresses claimed from its runs or seeds; an unbounded
        // one may take any unclaimed address of its space.
        if (body.bounded && claim < 0) continue;
        if (interpret_.count(key_of(body.bank, a))) continue;
        Instr in;
        in.address = a;
        in.d = sm83_decode(space.bytes.data() + i, space.bytes.size() - i);
        if (!in.d.complete || (!in.d.prefixed && sm83_is_unused_opcode(in.d.opcode))) {
            // Left to the interpreter, which reads the bytes through the bus.
            note(body.name + ": no translation at " + hex2(body.bank) + ":" + hex4(a) +
                 (in.d.complete ? " (unused opcode)" : " (instruction leaves the code)"));
            continue;
        }
        in.length = in.d.length;
        std::memcpy(in.bytes, space.bytes.data() + i, in.length);
        // owner_ and code are set together; check_against_image depends on it when it calls
        // code.at() on an owned address.
        owner_[body.space][i] = int32_t(b);
        body.code[a] = in;

        std::vector<uint16_t> next = successors(body, in, targets);
        next.insert(next.end(), targets.begin(), targets.end());
        // Copied because auto_body() in the loop below can grow bodies and leave the body
        // reference dangling. The space reference stays good, as no space is added during flow.
        const uint16_t bank = body.bank;
        const size_t home_space = body.space;
        const bool bounded = body.bounded;
        const std::string name = body.name;
        for (uint16_t t : next) {
            auto k = resolve(b, a, t);
            if (!k) {
                bool banked = t >= 0x4000 && t < 0x8000 && (space.ram || bank == 0);
                // The bank mapped at this moment is unknown, so discovery tries the target in
                // every switchable ROM bank. A bank too short to hold it is dropped by the
                // contains test when popped.
                if (discover_ && banked)
                    for (size_t n = 1; n < spaces.size() && !spaces[n].ram; n++) push(auto_body(n), t);
                continue;
            }
            size_t s2 = *space_of(key_bank(*k), key_address(*k));
            size_t j = key_address(*k) - spaces[s2].base;
            // Picks who translates the target: the claimant first, then this body if it is
            // unbounded and in the same space, then the discovery body of that space. With
            // manifests and none of these, the target stays untranslated and is noted.
            if (owner_[s2][j] >= 0) continue;
            if (claim_[s2][j] >= 0) push(size_t(claim_[s2][j]), key_address(*k));
            else if (s2 == home_space && !bounded) push(b, key_address(*k));
            else if (discover_) push(auto_body(s2), key_address(*k));
            else
                note(name + ": flow from " + hex4(a) + " reaches " + hex2(key_bank(*k)) + ":" + hex4(key_address(*k)) +
                     ", which no body holds");
        }
    }
}

// Creates the catch-all body of a space on first use and returns the same one afterwards. It may
// reallocate bodies, so no Body reference may be held across a call, and index_spaces() must have
// run before it.
size_t Program::auto_body(size_t space) {
    if (auto_body_[space] < 0) {
        Body b;
        b.bank = spaces[space].bank;
        b.space = space;
        b.name = "discovered bank " + hex2(b.bank);
        bodies.push_back(std::move(b));
        auto_body_[space] = int32_t(bodies.size() - 1);
    }
    return size_t(auto_body_[space]);
}

void Program::layout(const BuildOptions& options) {
    // At least one instruction per chunk, so a limit of zero can't stall the cut.
    size_t limit = std::max<size_t>(1, options.chunk_instructions);
    for (Body& b : bodies) {
        if (b.code.empty()) continue;
        // A discovered body has only a placeholder name until its code is known; here it is named
        // after the address of its first instruction, like a manifest body.
        if (b.name.empty() || b.name.rfind("discovered", 0) == 0)
            b.name = routine_name("body", b.bank, b.code.begin()->first);
        Chunk c;
        for (const auto& [a, in] : b.code) {
            // A full chunk is closed only when another instruction follows, so no empty chunk is
            // made. With a limit of 2, three instructions give chunks of two and one.
            if (c.instructions == limit) {
                b.chunks.push_back(c);
                c = Chunk{};
            }
            if (c.instructions == 0) {
                c.first = a;
                // The first chunk keeps the body's name and later ones add their own first
                // address, as in "body_03_4000_4120".
                c.name = b.chunks.empty() ? b.name : b.name + "_" + hex4(a);
            }
            c.last = a;
            c.instructions++;
        }
        b.chunks.push_back(c);
    }
}

void Program::prepare(const std::vector<uint8_t>& image) {
    add_rom_spaces(image);
    plain_image_ = plain_rom(image);
}

// Sizes the tables to the spaces as they are now, with -1 for no body. It must run after the last
// space is added and before anything claims, seeds or flows.
void Program::index_spaces() {
    claim_.assign(spaces.size(), {});
    owner_.assign(spaces.size(), {});
    auto_body_.assign(spaces.size(), -1);
    for (size_t s = 0; s < spaces.size(); s++) {
        claim_[s].assign(spaces[s].bytes.size(), -1);
        owner_[s].assign(spaces[s].bytes.size(), -1);
    }
}

bool Program::build_from_manifests(const std::vector<uint8_t>& image, const Manifest& manifest,
                                   const std::vector<uint8_t>& reference,
                                   const std::map<std::string, uint32_t>& symbols, const BuildOptions& options,
                                   std::vector<std::string>& errors) {
    // errors may already hold the caller's messages, so success is judged by whether the count
    // grew, not by whether it is empty.
    size_t errors_before = errors.size();
    if (image.empty()) {
        errors.push_back("sm83xlat: error: the image is empty");
        return false;
    }
    prepare(image);

    // Code copied to RAM gets a space of its own, with the reference listing's bytes.
    std::vector<int64_t> body_space(manifest.bodies.size(), -1);
    for (size_t i = 0; i < manifest.bodies.size(); i++) {
        const ManifestBody& mb = manifest.bodies[i];
        if (mb.from.empty()) {
            // A bank the image lacks is only noted: body_space stays -1 and the body is skipped
            // below, while the others are still built.
            if (auto s = space_of(mb.bank, mb.address)) body_space[i] = int64_t(*s);
            else note(routine_name("body", mb.bank, mb.address) + ": the image has no bank " + hex2(mb.bank));
            continue;
        }
        if (mb.runs.empty()) {
            errors.push_back(mb.where.text("a body copied to RAM needs its runs"));
            continue;
        }
        // The copied bytes span from the body's address to the highest run end, gaps between runs
        // included.
        uint16_t last = mb.address;
        for (const AddressRange& r : mb.runs) {
            if (r.first < mb.address) errors.push_back(mb.where.text("a run starts before the body"));
            last = std::max(last, r.last);
        }
        auto sym = symbols.find(mb.from);
        if (sym == symbols.end()) {
            errors.push_back(mb.where.text("the reference listing has no label '" + mb.from + "'"));
            continue;
        }
        uint16_t sbank = key_bank(sym->second), saddr = key_address(sym->second);
        // Turns the label into an offset in the reference image: 3:4100 gives 3 * 4000 + 100 =
        // C100 hex. The check below rejects a bank that doesn't fit the address before the offset
        // is used.
        uint64_t offset = sbank == 0 ? saddr : uint64_t(sbank) * kBankSize + (saddr - 0x4000u);
        size_t length = size_t(last - mb.address) + 1;
        if ((sbank == 0) != (saddr < 0x4000) || saddr >= 0x8000 || offset + length > reference.size()) {
            errors.push_back(mb.where.text("label '" + mb.from + "' does not hold " + std::to_string(length) + " bytes of ROM"));
            continue;
        }
        Space s;
        s.bank = mb.bank;
        s.base = mb.address;
        s.ram = true;
        s.bytes.assign(reference.begin() + long(offset), reference.begin() + long(offset + length));
        // Page FF is dispatched only while HRAM holds the canonical routine,
        // so no other bytes may be translated there.
        bool canonical = mb.address == 0xFF80 && length == sizeof GB_CANONICAL_OAM_DMA_ROUTINE &&
                         std::memcmp(s.bytes.data(), GB_CANONICAL_OAM_DMA_ROUTINE, length) == 0;
        if (!canonical) {
            errors.push_back(mb.where.text("only the canonical OAM DMA routine at FF80-FF89 runs translated from RAM"));
            continue;
        }
        for (const Space& other : spaces)
            if (other.ram && other.bank == s.bank && other.contains(s.base))
                errors.push_back(mb.where.text("two bodies are copied to the same RAM"));
        // RAM spaces go behind the ROM spaces, which keeps bank numbers valid as indexes in
        // space_of.
        spaces.push_back(std::move(s));
        body_space[i] = int64_t(spaces.size() - 1);
    }
    index_spaces();

    for (const ManifestSite& s : manifest.interpret) interpret_.insert(key_of(s.bank, s.address));
    for (const ManifestSite& s : manifest.unbinds) unbinds_.insert(key_of(s.bank, s.address));
    for (const ManifestSite& s : manifest.noreturns) noreturn_.insert(key_of(s.bank, s.address));
    for (const ManifestSite& s : manifest.binds) {
        if (s.bank != 0) errors.push_back(s.where.text("only home-bank code needs a bound bank; banked code keeps its own"));
        else binds_[key_of(s.bank, s.address)] = s.target_bank;
    }

    // Bodies, entries and chunks share this one set, since all of them become names in the same
    // generated code.
    std::set<std::string> names;
    for (size_t i = 0; i < manifest.bodies.size(); i++) {
        const ManifestBody& mb = manifest.bodies[i];
        if (body_space[i] < 0) continue;
        Body b;
        b.name = routine_name("body", mb.bank, mb.address);
        b.bank = mb.bank;
        b.space = size_t(body_space[i]);
        b.bounded = !mb.runs.empty();
        b.runs = mb.runs;
        b.where = mb.where;
        if (!names.insert(b.name).second) errors.push_back(mb.where.text(b.name + " is declared twice"));
        // The index b will have once it is pushed at the end of this pass. A claim with another
        // index therefore belongs to a body already in the list, and its name can be read for the
        // message.
        size_t index = bodies.size();
        const Space& space = spaces[b.space];
        auto in_body = [&](uint16_t a) {
            if (!space.contains(a)) return false;
            if (!b.bounded) return true;
            for (const AddressRange& r : b.runs)
                if (r.contains(a)) return true;
            return false;
        };
        for (const AddressRange& r : b.runs) {
            // The counter is wider than an address, so a run that ends at FFFF still ends the
            // loop.
            for (uint32_t a = r.first; a <= r.last; a++) {
                if (!space.contains(uint16_t(a))) {
                    errors.push_back(mb.where.text("run " + hex4(r.first) + "-" + hex4(r.last) + " leaves the image"));
                    break;
                }
                int32_t& c = claim_[b.space][a - space.base];
                if (c >= 0 && size_t(c) != index) {
                    errors.push_back(mb.where.text("address " + hex4(a) + " is in the runs of " + bodies[size_t(c)].name +
                                                   " too"));
                    break;
                }
                c = int32_t(index);
            }
        }
        // Claims the address as well as seeding it, so even an unbounded body gets its entries and
        // labels when another body's flow reaches them first.
        auto seed = [&](uint16_t a, const Where& where) {
            if (!in_body(a)) {
                errors.push_back(where.text("address " + hex4(a) + " is not in " + b.name));
                return;
            }
            int32_t& c = claim_[b.space][a - space.base];
            if (c >= 0 && size_t(c) != index) {
                errors.push_back(where.text("address " + hex4(a) + " belongs to " + bodies[size_t(c)].name));
                return;
            }
            c = int32_t(index);
            b.seeds.push_back(a);
        };
        for (const ManifestEntry& e : mb.entries) {
            seed(e.address, e.where);
            EntryRoutine r;
            r.name = e.name.empty() ? routine_name("func", mb.bank, e.address) : e.name;
            r.bank = mb.bank;
            r.address = e.address;
            r.body = index;
            if (!names.insert(r.name).second) errors.push_back(e.where.text(r.name + " is declared twice"));
            if (reserved_name(r.name)) errors.push_back(e.where.text(r.name + " is a name of the runtime's"));
            entries.push_back(std::move(r));
        }
        // Labels are seeded like entries but get no EntryRoutine, so they are translated without
        // being callable by name.
        for (uint16_t a : mb.labels) seed(a, mb.where);
        bodies.push_back(std::move(b));
    }
    // Stops before flow() when the manifest is inconsistent, though only after the loops above
    // have gathered all its errors.
    if (errors.size() != errors_before) return false;

    flow();
    layout(options);
    for (const Body& b : bodies)
        for (const Chunk& c : b.chunks)
            if (c.name != b.name && !names.insert(c.name).second) errors.push_back(b.where.text(c.name + " is declared twice"));
    for (const EntryRoutine& e : entries)
        if (!owner(e.bank, e.address))
            note(e.name + ": " + hex2(e.bank) + ":" + hex4(e.address) + " has no translation");
    // Decides how strict check_against_image is: a bind that fits no transfer is an error on the
    // reference image and a note on any other.
    reference_image_ = image == reference;
    // Lent only for the call below, then cleared, as the vector belongs to the caller.
    errors_ = &errors;
    check_against_image(manifest);
    errors_ = nullptr;
    return errors.size() == errors_before;
}

// Manifests name addresses of the reference listings; another image may have
// other instructions there. What it does not bear out is noted, never an
// error: every instruction start is translated as the image has it, so the
// translation still equals the interpreter on that image.
void Program::check_against_image(const Manifest& manifest) {
    auto inside = [&](uint16_t bank, uint16_t a) -> std::optional<uint16_t> {
        auto s = space_of(bank, a);
        if (!s) return std::nullopt;
        const Space& space = spaces[*s];
        // Instructions are at most three bytes long, so one that covers this address starts one or
        // two bytes before it. A 3-byte call at 0150 covers 0151 and 0152, and for 0152 the start
        // is found at k = 2.
        for (uint16_t k = 1; k <= 2 && a - k >= space.base; k++) {
            uint16_t start = uint16_t(a - k);
            auto o = owner(bank, start);
            if (o && bodies[*o].code.at(start).length > k) return start;
        }
        return std::nullopt;
    };
    // A bind states what the Parts say a call does; on an image whose bytes
    // there are no call or jump into 4000-7FFF it binds nothing.
    for (const ManifestSite& site : manifest.binds) {
        auto o = owner(site.bank, site.address);
        const Instr* in = o ? &bodies[*o].code.at(site.address) : nullptr;
        const bool transfer = in && !in->d.prefixed && (is_call(in->d.opcode) || is_jump(in->d.opcode)) &&
                              in->d.operand >= 0x4000 && in->d.operand < 0x8000;
        if (transfer) continue;
        const std::string text = "bind at " + hex2(site.bank) + ":" + hex4(site.address) +
                                 " is no call or jump into 4000-7FFF in this image";
        if (reference_image_) errors_->push_back(site.where.text(text));
        else note(text);
    }
    for (const EntryRoutine& e : entries)
        if (auto at = inside(e.bank, e.address))
            note(e.name + ": " + hex2(e.bank) + ":" + hex4(e.address) + " lies inside the instruction at " + hex4(*at));
    for (const ManifestBody& mb : manifest.bodies) {
        if (!mb.from.empty()) continue;
        auto s = space_of(mb.bank, mb.address);
        if (!s) continue;
        const Space& space = spaces[*s];
        // A return point must follow a 3-byte call or a 1-byte rst. The raw bytes are read, so
        // this works even where nothing was translated.
        for (uint16_t r : mb.returns) {
            auto byte = [&](int back) -> int {
                int a = int(r) - back;
                return a >= space.base && space.contains(uint16_t(a)) ? space.bytes[size_t(a - space.base)] : -1;
            };
            const int call = byte(3), rst = byte(1);
            const bool after_call = is_call(uint8_t(call)) && call >= 0;
            // The sign test is needed: -1 for a byte outside the space would become FF when
            // narrowed, which is the opcode of rst 38.
            const bool after_rst = rst >= 0 && is_rst(uint8_t(rst));
            if (!after_call && !after_rst)
                note("return point " + hex2(mb.bank) + ":" + hex4(r) + " follows no call");
        }
    }
}

bool Program::build_by_discovery(const std::vector<uint8_t>& image, const BuildOptions& options,
                                 std::vector<std::string>& errors) {
    // Makes sure that every vector address and the header byte plain_rom may read are inside the
    // image.
    if (image.size() < 0x150) {
        errors.push_back("sm83xlat: error: the image is too small for a cartridge header");
        return false;
    }
    prepare(image);
    // Lets flow() open bodies for spaces no manifest describes, so it must be set before flow()
    // runs.
    discover_ = true;
    index_spaces();
    size_t home = auto_body(0);
    for (const VectorName& v : kVectors) {
        bodies[home].seeds.push_back(v.address);
        EntryRoutine r;
        r.name = v.name;
        r.address = v.address;
        r.body = home;
        entries.push_back(std::move(r));
    }
    flow();
    layout(options);
    // An entry is an entry only where its vector holds code.
    std::erase_if(entries, [&](const EntryRoutine& e) { return !owner(e.bank, e.address); });
    return true;
}

} // namespace sm83xlat
