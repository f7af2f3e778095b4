/*
 * Assembles SM83 listings into a ROM image with symbols, diagnostics and, on request, a record of
 * what each line placed. A driver function builds an Assembler, feeds it sources in order and
 * calls finish() last, which moves the result out. Reading a line places bytes at a running bank
 * and address that carry over between files, and expressions that are not yet constant become
 * fixups. finish() settles listed names and constants first, then patches the fixups, checks
 * placement and sorts the errors. Symbol names are views into the loaded texts, and expressions
 * index one shared node arena, so both must outlive these steps.
 */
#include "tools/sm83asm/sm83asm.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>

#include "tools/sm83asm/expr.h"
#include "tools/sm83asm/forms.h"
#include "tools/sm83asm/image.h"
#include "tools/sm83asm/lexer.h"

namespace fs = std::filesystem;

namespace sm83asm {

// Errors that belong to no source line carry an empty file name and get the program's name in its
// place.
std::string Diagnostic::text() const {
    if (file.empty()) return "sm83asm: error: " + message;
    return file + ":" + std::to_string(line) + ": error: " + message;
}

// Binary search over by_name_, a list of indices into symbols ordered by name, because symbols
// itself is ordered by address. lower_bound stops at the first name not less than the one asked
// for, so "Ma" may land on "Main", and the equality test turns that into null. Reordering symbols
// after finish() would break the lookup.
const Symbol* Result::find(std::string_view name) const {
    auto it = std::lower_bound(by_name_.begin(), by_name_.end(), name,
                               [this](uint32_t i, std::string_view n) { return symbols[i].name < n; });
    return it != by_name_.end() && symbols[*it].name == name ? &symbols[*it] : nullptr;
}

namespace {

constexpr int kMaxIncludeDepth = 64;
// No listing or binary include comes near this; it bounds what a bad path can cost.
constexpr uintmax_t kMaxFileSize = 256u << 20;

enum Directive { D_NONE, D_BANK, D_ORG, D_DB, D_DW, D_DS, D_ASCII, D_ASCIZ, D_INCBIN, D_INCLUDE, D_ASSERT, D_INSIDE };

struct DirectiveName { const char* name; Directive id; };
// The names are lower case, as ieq() requires of its second argument, and have no dot: statement()
// strips a leading one, so ".org" and "ORG" both match here.
constexpr DirectiveName kDirectives[] = {
    {"bank", D_BANK}, {"org", D_ORG}, {"db", D_DB}, {"dw", D_DW}, {"ds", D_DS}, {"ascii", D_ASCII},
    {"asciz", D_ASCIZ}, {"incbin", D_INCBIN}, {"include", D_INCLUDE}, {"assert", D_ASSERT},
    {"inside", D_INSIDE},
};

Directive directive_id(std::string_view word) {
    for (const DirectiveName& d : kDirectives)
        if (ieq(word, d.name)) return d.id;
    return D_NONE;
}

// One loaded source. Symbol names and scopes are views into text, so it must not be changed or
// freed while the Assembler works. The Assembler holds each one through a unique_ptr, which keeps
// it in place when files_ grows.
struct SourceFile {
    std::string path;      // as shown in messages
    std::string canonical; // for include cycles
    std::string text;
};

// A source position: file is an index into files_, line counts from 1. Other records keep the
// index of a Loc, which also serves as the sort key for errors.
struct Loc {
    uint32_t file;
    uint32_t line;
};

// A name becomes a symbol when it is first mentioned, so Undefined covers a forward reference as
// well as a name that is never defined.
enum class SymKind : uint8_t { Undefined, Label, Constant };
// Progress of a constant. Pending has an unevaluated expression, Evaluating marks one on
// resolve()'s work list so that meeting it again reveals a cycle, and Failed means its error has
// been dealt with and users of it stay silent.
enum class ConstState : uint8_t { Pending, Evaluating, Done, Failed };

// One symbol, label or constant. For a label, value is the address and bank the bank it lies in;
// state and expr matter to constants only. A label that exists in several banks has one Sym per
// bank, chained through copy from the first one, and only that first one is found by name.
struct Sym {
    std::string_view name;
    SymKind kind = SymKind::Undefined;
    ConstState state = ConstState::Pending;
    bool code = false;
    uint16_t bank = 0;
    int64_t value = 0;
    uint32_t end = 0;      // labels: the address after the bytes placed from the label on
    Expr expr;
    uint32_t loc = 0;
    uint32_t copy = UINT32_MAX; // labels: the same label of the same listing in another bank
    bool listed = false;   // a label of the names list, placed by no listing
};

// Stands for a line or value that belongs to no bank. Constants are evaluated with it, so a label
// with copies in several banks is an error there.
constexpr uint32_t kNoBank = UINT32_MAX;

enum class FixKind : uint8_t { Operand, Byte, Word, Assert };

// An operand or data item whose value waits for the end of the first pass.
// A constant defined again, checked against the first definition.
struct Redefinition {
    uint32_t symbol;
    Expr expr;
    uint32_t loc;
    bool known;    // value already computed
    int64_t value;
};

// Work put off until the symbols are known. It records pc and bank because the running address and
// bank have moved on by the time apply() reads it, and offset because the opcode or placeholder
// bytes are already in the image.
struct Fixup {
    FixKind kind;
    const Form* form;  // Operand
    uint32_t offset;   // image offset of the instruction or item
    uint16_t pc;       // address of the instruction
    Expr expr;
    uint32_t loc;
    uint32_t message;  // Assert: index into assert_messages_
    uint32_t bank;     // of the line: picks the copy of a label defined in several banks
};

// Loads a whole file or fills in error. The regular-file test turns away directories, and the size
// is checked before memory is taken for the text.
bool read_file(const fs::path& path, std::string& out, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "cannot open '" + path.string() + "'";
        return false;
    }
    uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileSize) {
        error = ec ? "cannot read '" + path.string() + "'" : "'" + path.string() + "' is too large";
        return false;
    }
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    if (!f) {
        error = "cannot open '" + path.string() + "'";
        return false;
    }
    out.resize(size_t(size));
    // An empty file is valid and skips fread. Otherwise a count below the measured size, as when
    // the file shrinks in between, is an error and not a shorter text.
    size_t got = size ? std::fread(out.data(), 1, out.size(), f) : 0;
    std::fclose(f);
    if (got != out.size()) {
        error = "cannot read '" + path.string() + "'";
        return false;
    }
    return true;
}

// Two digits are the least the bank gets, not the most: bank 1 prints as 01:4000 and bank $1FF as
// 1FF:4000.
std::string hex_address(unsigned bank, unsigned addr) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X:%04X", bank, addr);
    return buf;
}

std::string hex_bank(unsigned bank) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", bank);
    return buf;
}

std::string hex_word(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", v);
    return buf;
}

// The operations for which instruction() accepts the accumulator both written out and left out.
bool is_alu(std::string_view m) {
    static constexpr const char* kAlu[] = {"add", "adc", "sub", "sbc", "and", "xor", "or", "cp"};
    for (const char* a : kAlu)
        if (ieq(m, a)) return true;
    return false;
}

// Tells whether an operand of this shape carries text that must be parsed as an expression.
bool has_expr(Shape s) { return s == SH_EXPR || s == SH_MEM_EXPR || s == SH_SP_EXPR; }

} // namespace

// Serves one run only, since finish() moves the result away. It hands itself to parse_expr as the
// table that turns names into symbol indices, through intern(), and to eval_expr as the source of
// their values, through value() and bank(). Once aborted_ is set, the loops stop, further sources
// are ignored and no more errors are added.
class Assembler final : SymbolNames, SymbolValues {
public:
    explicit Assembler(const Options& o) : opt_(o) {
        const size_t size = o.rom_size;
        // A power of two shares no bit with the number below it: $10000 & $FFFF is 0, while $18000
        // & $17FFF is $10000. A refused size leaves the image empty and aborted_ set, so finish()
        // returns just the error.
        if (size < kMinRomSize || size > kMaxRomSize || (size & (size - 1)) != 0) {
            fatal("image size " + std::to_string(size) + " is not a power of two from 32 KiB to 8 MiB");
            return;
        }
        if (o.title.size() > kHeaderTitleMax) {
            fatal("title '" + o.title + "' is longer than 15 characters");
            return;
        }
        res_.rom.assign(size, o.fill);
        // owner_ and starts_ run parallel to the image, one entry per byte. An owner of 0 means no
        // line has placed the byte, even though it already holds the fill value.
        owner_.assign(size, 0);
        starts_.assign(size, false);
        banks_ = uint32_t(size / kBankSize);
        set_bank(0);
        // These ids are looked up once because instruction() compares against them to treat
        // special spellings.
        ld_ = mnemonic_id("ld");
        ldh_ = mnemonic_id("ldh");
        jp_ = mnemonic_id("jp");
        syms_.reserve(1 << 14);
    }

    void add_file(const std::string& path) {
        if (aborted_) return;
        auto src = std::make_unique<SourceFile>();
        std::string error;
        if (!read_file(path, src->text, error)) {
            fatal(error);
            return;
        }
        src->path = path;
        run_file(std::move(src));
    }

    void add_text(std::string_view text, std::string_view name) {
        if (aborted_) return;
        auto src = std::make_unique<SourceFile>();
        src->path = std::string(name);
        src->text = std::string(text);
        run_file(std::move(src));
    }

    // Second pass. final_ is set first, so that a missing name is now an error and no longer
    // something a later line might define. Listed names come before constants, which may refer to
    // them, and constants before the fixups, which may refer to both.
    Result finish() {
        final_ = true;
        if (!aborted_) {
            if (!opt_.names.empty()) define_listed_names();
            resolve_constants();
            for (const Fixup& f : fixups_) {
                if (aborted_) break;
                apply(f);
            }
            check_insides();
            if (!opt_.known.empty()) check_room();
        }
        // Errors from both passes exist by now. The first pass reported them in reading order, the
        // second by symbol and fixup, so they are merged by source position here.
        sort_errors();
        if (opt_.statements)
            for (const auto& f : files_) res_.files.push_back(f->path);
        // The header is written only into an image without errors. It goes in after the fixups, so
        // that anything computed over the image sees the final bytes.
        if (res_.ok() && opt_.header && !res_.rom.empty()) write_header(res_.rom, owner_, opt_);
        for (const Sym& s : syms_) {
            // Names taken from the names list were placed by no source and stay out of the symbol
            // map. A label defined in three banks gives three entries, one for each copy.
            if (s.kind != SymKind::Label || s.listed) continue;
            res_.symbols.push_back(Symbol{std::string(s.name), s.bank, uint16_t(s.value), s.code, uint16_t(s.end - s.value)});
        }
        std::sort(res_.symbols.begin(), res_.symbols.end(), [](const Symbol& a, const Symbol& b) {
            if (a.bank != b.bank) return a.bank < b.bank;
            if (a.address != b.address) return a.address < b.address;
            return a.name < b.name;
        });
        // by_name_ stores positions in symbols, so it has to be built after the sort above has
        // fixed them.
        res_.by_name_.resize(res_.symbols.size());
        for (uint32_t i = 0; i < res_.by_name_.size(); i++) res_.by_name_[i] = i;
        std::sort(res_.by_name_.begin(), res_.by_name_.end(),
                  [this](uint32_t a, uint32_t b) { return res_.symbols[a].name < res_.symbols[b].name; });
        return std::move(res_);
    }

private:
    // ---- diagnostics ----

    // key orders the messages by source position once both passes are done.
    void add_error(std::string file, uint32_t line, std::string msg, uint32_t key) {
        if (aborted_) return;
        res_.errors.push_back(Diagnostic{std::move(file), line, std::move(msg)});
        // error_keys_ must grow in step with res_.errors, because sort_errors() pairs them by
        // index.
        error_keys_.push_back(key);
        if (res_.errors.size() >= opt_.max_errors) {
            // The closing message comes on top of the limit, so a limit of 20 gives 21 entries.
            // Its key is the largest possible, which keeps it last after sorting.
            res_.errors.push_back(Diagnostic{"", 0, "too many errors; stopping"});
            error_keys_.push_back(UINT32_MAX);
            aborted_ = true;
        }
    }
    void fatal(std::string msg) {
        // Locations recorded so far have indices below locs_.size(), so this message sorts behind
        // the errors on lines already read.
        add_error("", 0, std::move(msg), uint32_t(locs_.size()));
        aborted_ = true;
    }
    void error_at(uint32_t loc, std::string msg) {
        const Loc& l = locs_[loc];
        add_error(files_[l.file]->path, l.line, std::move(msg), loc);
    }
    void error(std::string msg) { error_at(here(), std::move(msg)); }
    void sort_errors() {
        std::vector<uint32_t> order(res_.errors.size());
        for (uint32_t i = 0; i < order.size(); i++) order[i] = i;
        // The sort is stable, so several errors on one line keep the order in which they were
        // found. An index list is sorted first because the keys live in a separate vector.
        std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return error_keys_[a] < error_keys_[b]; });
        std::vector<Diagnostic> sorted;
        sorted.reserve(order.size());
        for (uint32_t i : order) sorted.push_back(std::move(res_.errors[i]));
        res_.errors = std::move(sorted);
    }
    std::string where(uint32_t loc) const {
        const Loc& l = locs_[loc];
        return files_[l.file]->path + ":" + std::to_string(l.line);
    }
    // The location record of the current line, made on first use.
    uint32_t here() {
        if (line_loc_ == UINT32_MAX) {
            // The record is made on demand, so a line that defines, places and reports nothing
            // takes no space. process_file() resets line_loc_ for each line.
            line_loc_ = uint32_t(locs_.size());
            locs_.push_back(Loc{cur_file_, cur_line_});
        }
        return line_loc_;
    }

    // ---- files ----

    void run_file(std::unique_ptr<SourceFile> src) {
        open_labels_.clear(); // a listing's last routine does not run on into the next file

        std::error_code ec;
        // The canonical path decides what counts as the same listing: include cycles, label copies
        // and the room check compare it. Two spellings such as "a.asm" and "./a.asm" therefore
        // agree. If it cannot be computed, the path as given stands in.
        src->canonical = fs::weakly_canonical(fs::path(src->path), ec).string();
        if (ec) src->canonical = src->path;
        uint32_t index = uint32_t(files_.size());
        files_.push_back(std::move(src));
        process_file(index);
    }

    void process_file(uint32_t index) {
        // An include runs this function again in the middle of a line. The position, the location
        // record and the label scope are put back at the end, so the rest of the including file
        // reports and scopes as before. Bank and address are left out on purpose of the save:
        // bytes of the included file move them on for the includer.
        const uint32_t saved_file = cur_file_, saved_line = cur_line_, saved_loc = line_loc_;
        const std::string_view saved_scope = scope_;
        include_stack_.push_back(index);
        cur_file_ = index;
        // The file starts without a scope, so a local label before its first global label is an
        // error even when the includer had a scope open.
        scope_ = {};
        // This reference stays valid while nested includes add to files_, because the vector holds
        // pointers and the SourceFile itself does not move.
        const std::string& text = files_[index]->text;
        size_t pos = 0;
        uint32_t line = 0;
        while (pos < text.size() && !aborted_) {
            size_t nl = text.find('\n', pos);
            // A last line without a newline runs to the end of the text; pos then becomes size + 1
            // and ends the loop.
            if (nl == std::string::npos) nl = text.size();
            cur_line_ = ++line;
            line_loc_ = UINT32_MAX;
            process_line(std::string_view(text).substr(pos, nl - pos));
            pos = nl + 1;
        }
        include_stack_.pop_back();
        cur_file_ = saved_file;
        cur_line_ = saved_line;
        line_loc_ = saved_loc;
        scope_ = saved_scope;
    }

    // Finds a file named by .include or .incbin: beside the including file,
    // then in the include directories.
    bool resolve_path(const std::string& name, fs::path& out) {
        std::error_code ec;
        fs::path p(name);
        if (p.is_absolute()) {
            out = p;
            return fs::is_regular_file(p, ec);
        }
        // The including file's folder has priority: "inc/gfx.asm" named in "src/main.asm" is tried
        // as "src/inc/gfx.asm" before the include directories, in the order given.
        fs::path first = (fs::path(files_[cur_file_]->path).parent_path() / p).lexically_normal();
        if (fs::is_regular_file(first, ec)) {
            out = first;
            return true;
        }
        for (const std::string& dir : opt_.include_dirs) {
            fs::path c = (fs::path(dir) / p).lexically_normal();
            if (fs::is_regular_file(c, ec)) {
                out = c;
                return true;
            }
        }
        return false;
    }

    void include(const std::string& name) {
        fs::path path;
        if (!resolve_path(name, path)) {
            error("cannot find include file '" + name + "'");
            return;
        }
        std::error_code ec;
        std::string canonical = fs::weakly_canonical(path, ec).string();
        if (ec) canonical = path.string();
        // Only files still being read are compared, so including one file twice in a row is
        // allowed. For a file a that includes b, which includes a again, the message reads "a -> b
        // -> a".
        for (size_t i = 0; i < include_stack_.size(); i++) {
            if (files_[include_stack_[i]]->canonical != canonical) continue;
            std::string chain;
            for (size_t j = i; j < include_stack_.size(); j++) chain += files_[include_stack_[j]]->path + " -> ";
            error("include cycle: " + chain + path.string());
            return;
        }
        // The outermost file counts too, since it is on the stack as well.
        if (include_stack_.size() >= size_t(kMaxIncludeDepth)) {
            error("includes nested deeper than " + std::to_string(kMaxIncludeDepth) + " files");
            return;
        }
        auto src = std::make_unique<SourceFile>();
        std::string err;
        if (!read_file(path, src->text, err)) {
            error(err);
            return;
        }
        src->path = path.string();
        src->canonical = canonical;
        uint32_t index = uint32_t(files_.size());
        files_.push_back(std::move(src));
        process_file(index);
    }

    // ---- lines ----

    void process_line(std::string_view raw) {
        std::string_view s = trim(strip_comment(raw));
        if (s.empty()) return;
        if (is_ident_start(s[0])) {
            size_t e = scan_ident(s, 0);
            std::string_view word = s.substr(0, e);
            size_t k = skip_space(s, e);
            // The character after the first word decides what the line is. A colon defines a label
            // and lets a statement follow on the same line, while a constant definition uses up
            // the whole line.
            if (k < s.size() && s[k] == ':') {
                define_label(word);
                s = trim(s.substr(k + 1));
                // A single '=' defines a constant. The look at the next character keeps "==" from
                // being taken for a definition.
                if (s.empty()) return;
            } else if (k < s.size() && s[k] == '=' && (k + 1 >= s.size() || s[k + 1] != '=')) {
                define_constant(word, s.substr(k + 1));
                return;
            } else if (k > e) {
                size_t e2 = scan_ident(s, k);
                // Here the first word is followed by a space and perhaps by "equ". If not, the
                // line falls through and the first word is read as an instruction or directive.
                if (e2 > k && ieq(s.substr(k, e2 - k), "equ")) {
                    define_constant(word, s.substr(e2));
                    return;
                }
            }
        }
        statement(s);
    }

    void statement(std::string_view s) {
        size_t e = scan_ident(s, 0);
        if (e == 0) {
            error("expected an instruction, a directive or a label, not '" + std::string(s) + "'");
            return;
        }
        std::string_view word = s.substr(0, e);
        // The word has to end at a space or at the end of the line, so "ld(a)" is refused here and
        // not passed on with odd operands.
        if (e < s.size() && !is_space(s[e])) {
            error("unexpected '" + std::string(s.substr(e)) + "' after '" + std::string(word) + "'");
            return;
        }
        std::string_view args = trim(s.substr(e));
        // A leading dot always means a directive at this point, because local labels were taken
        // out by their colon in process_line().
        if (word[0] == '.') {
            Directive d = directive_id(word.substr(1));
            if (d == D_NONE) error("unknown directive '" + std::string(word) + "'");
            else directive(d, word, args);
            return;
        }
        // Without a dot, mnemonics are tried before directives, so a word in both sets would be an
        // instruction.
        int m = mnemonic_id(word);
        if (m >= 0) {
            instruction(m, word, args, SH_NONE);
            return;
        }
        if (Directive d = directive_id(word); d != D_NONE) {
            directive(d, word, args);
            return;
        }
        // LDI / LDD: LD with [HL+] / [HL-].
        if (ieq(word, "ldi") || ieq(word, "ldd")) {
            // The two words share LD's table of forms. The last argument tells instruction() which
            // shape to put in place of [HL].
            instruction(ld_, word, args, ieq(word, "ldi") ? SH_MEM_HLI : SH_MEM_HLD);
            return;
        }
        error("unknown instruction '" + std::string(word) + "'");
    }

    // ---- symbols ----

    bool intern(std::string_view name, uint32_t& index, std::string& err) override {
        // Turns a name into a symbol index, adding an Undefined symbol on first sight. A local
        // name is joined to the current global label, so ".loop" after "Main" becomes "Main.loop",
        // the same symbol that the spelling "Main.loop" reaches from elsewhere. It fails only for
        // a local name without a scope.
        std::string_view full = name;
        if (name[0] == '.') {
            if (scope_.empty()) {
                err = "local label '" + std::string(name) + "' has no global label before it";
                return false;
            }
            scratch_.assign(scope_);
            scratch_.append(name);
            full = scratch_;
        }
        auto it = by_name_.find(full);
        if (it != by_name_.end()) {
            index = it->second;
            return true;
        }
        // A composed name lives in scratch_, which the next local name overwrites, so a new one is
        // copied to names_ before views of it are kept. Other names already point into the source
        // text.
        if (full.data() == scratch_.data()) full = names_.emplace_back(scratch_);
        index = uint32_t(syms_.size());
        syms_.push_back(Sym{});
        syms_.back().name = full;
        by_name_.emplace(full, index);
        return true;
    }

    // constant: a constant of that name may be defined again (with the same value).
    bool new_symbol(std::string_view word, uint32_t& index, bool constant = false) {
        // Checks that a name may be defined here, and reports it if not. An index for a symbol
        // that was only mentioned before is fine; an existing label, or a constant when the caller
        // is defining a label, is a duplicate.
        if (is_reserved_word(word)) {
            error("'" + std::string(word) + "' is a register name and cannot name a symbol");
            return false;
        }
        std::string err;
        if (!intern(word, index, err)) {
            error(err);
            return false;
        }
        const Sym& s = syms_[index];
        if (s.kind != SymKind::Undefined && !(constant && s.kind == SymKind::Constant)) {
            error("duplicate symbol '" + std::string(s.name) + "' (first defined at " + where(s.loc) + ")");
            return false;
        }
        return true;
    }

    void define_label(std::string_view word) {
        uint32_t index;
        // label_copy() goes first because new_symbol() would reject a repeated label even when it
        // lies in another bank. When no copy is made, new_symbol() handles the ordinary case and
        // reports real duplicates.
        if (!label_copy(word, index) && !new_symbol(word, index)) return;
        Sym& s = syms_[index];
        s.kind = SymKind::Label;
        s.bank = uint16_t(bank_);
        s.value = addr_;
        s.loc = here();
        // Only plain global names open a new scope; "Global.local" defines into an existing one.
        if (word.find('.') == std::string_view::npos) {
            scope_ = s.name;
            open_labels_.clear(); // a global label ends the extents before it
        }
        // Whether the label names code or data is settled by the next bytes claimed. Its extent
        // starts empty and grows in claim(). For Main at $4000 with 3 bytes, then .loop with 2
        // more, Main ends up 5 bytes long and .loop 2.
        pending_labels_.push_back(index);
        s.end = addr_;
        open_labels_.push_back(index);
    }

    // One listing may be assembled into several banks (the same block of code
    // at the start of each): its labels are then defined once per bank, and a
    // reference takes the copy of its own bank. A new copy's index, or false
    // when the name is no label of this file in another bank.
    bool label_copy(std::string_view word, uint32_t& index) {
        if (is_reserved_word(word)) return false;
        std::string err;
        uint32_t head;
        // A failed intern() is not reported here, since returning false makes new_symbol() meet
        // and report the same failure. A new name comes back Undefined and is also left to
        // new_symbol().
        if (!intern(word, head, err) || syms_[head].kind != SymKind::Label) return false;
        const std::string& file = files_[locs_[syms_[head].loc].file]->canonical;
        if (file != files_[cur_file_]->canonical) return false;
        uint32_t last = head;
        // Walks the chain of copies to look for one in the current bank and to find its tail.
        for (uint32_t i = head; i != UINT32_MAX; i = syms_[i].copy) {
            if (syms_[i].bank == bank_) return false; // a duplicate: new_symbol says so
            last = i;
        }
        // The copy gets no entry in by_name_, which keeps pointing at the first definition.
        // Appending to syms_ can move its elements, so indices and not references are held across
        // this step.
        index = uint32_t(syms_.size());
        syms_.push_back(Sym{});
        syms_.back().name = syms_[head].name;
        syms_[last].copy = index;
        return true;
    }

    // The copy of a label that a line in eval_bank_ means; null when the
    // label has copies and none of them lies in that bank.
    const Sym* label_for(uint32_t index) const {
        const Sym& s = syms_[index];
        // A label with one definition is valid from any bank, which is what lets code refer to a
        // routine elsewhere. The bank matters only once copies exist.
        if (s.copy == UINT32_MAX) return &s;
        for (uint32_t i = index; i != UINT32_MAX; i = syms_[i].copy)
            if (syms_[i].bank == eval_bank_) return &syms_[i];
        return nullptr;
    }

    // Fills in the error for a reference that no copy answers, with one wording for constants and
    // another for lines in a bank.
    Eval several_banks(uint32_t index, EvalError& err) {
        err.message = "label '" + std::string(syms_[index].name) + "' lies in several banks, " +
                      (eval_bank_ == kNoBank ? std::string("and a constant belongs to none")
                                             : "none of them bank " + hex_bank(eval_bank_));
        return Eval::Failed;
    }

    void define_constant(std::string_view word, std::string_view text) {
        uint32_t index;
        if (!new_symbol(word, index, true)) return;
        Expr e;
        std::string err;
        // Parsing can add symbols and so move syms_, which is why the reference s is taken only
        // after it.
        bool parsed = parse_expr(trim(text), place_here(), arena_, *this, e, err);
        Sym& s = syms_[index];
        if (s.kind == SymKind::Constant) {
            // Names shared by several listings: the value must agree, which
            // may be known only once every symbol is.
            if (!parsed) return error(err);
            Redefinition r{index, e, here(), false, 0};
            if (expr_constant(arena_, e, r.value)) {
                // The value is known, and the expression's nodes are the last ones in the arena,
                // so cutting it back to e.begin frees them without touching older expressions.
                arena_.resize(e.begin);
                r.known = true;
                // With both values known the check happens now. Otherwise it waits in
                // redefinitions_ for resolve_constants().
                if (s.state == ConstState::Done) return check_redefinition(r);
            }
            redefinitions_.push_back(r);
            return;
        }
        s.kind = SymKind::Constant;
        s.loc = here();
        if (!parsed) {
            // The symbol still counts as a constant, so later uses fail quietly and do not add
            // "undefined symbol" messages.
            s.state = ConstState::Failed;
            error(err);
            return;
        }
        int64_t v;
        if (expr_constant(arena_, e, v)) {
            arena_.resize(e.begin);
            s.state = ConstState::Done;
            s.value = v;
        } else {
            // The expression stays in the arena until something needs the value, and resolve()
            // works it out then.
            s.state = ConstState::Pending;
            s.expr = e;
        }
    }

    // A constant whose value is not known yet reads as undefined with its own
    // index, so evaluate() can resolve it without recursion.
    Eval value(uint32_t index, int64_t& out, EvalError& err) override {
        // Called back by eval_expr for each symbol. Labels give the address of the copy that fits
        // eval_bank_, and finished constants give their value.
        const Sym& s = syms_[index];
        if (s.kind == SymKind::Label) {
            const Sym* copy = label_for(index);
            if (!copy) return several_banks(index, err);
            out = copy->value;
            return Eval::Ok;
        }
        if (s.kind == SymKind::Constant) {
            switch (s.state) {
            case ConstState::Done:
                out = s.value;
                return Eval::Ok;
            case ConstState::Failed:
                err.message.clear(); // reported where it failed
                return Eval::Failed;
            case ConstState::Evaluating:
                err.message = "circular definition of '" + std::string(s.name) + "'";
                return Eval::Failed;
            case ConstState::Pending:
                break;
            }
        }
        // Reached both for a name with no definition and for a Pending constant. Callers use
        // pending_constant(err.symbol) to tell the two apart.
        err.symbol = index;
        return Eval::Undefined;
    }

    bool pending_constant(uint32_t index) const {
        return syms_[index].kind == SymKind::Constant && syms_[index].state == ConstState::Pending;
    }

    // Evaluates e, first resolving the constants it depends on.
    Eval evaluate(Expr e, int64_t& out, EvalError& err) {
        // Each round either finishes or names one constant still Pending, which resolve() turns
        // into a value before the expression is tried again from the start.
        for (;;) {
            Eval r = eval_expr(arena_, e, *this, stack_, out, err);
            if (r != Eval::Undefined || !pending_constant(err.symbol)) return r;
            if ((r = resolve(err.symbol, err)) != Eval::Ok) return r;
        }
    }

    // Depth-first over the constants a constant depends on, on an explicit
    // stack: a long chain of forward definitions must not exhaust the native one.
    // A failure is reported at the definition where it happens; everything
    // still on the stack depends on it and fails silently.
    Eval resolve(uint32_t index, EvalError& err) {
        // A constant's value must not depend on the line that first needs it.
        struct KeepBank {
            uint32_t& bank;
            uint32_t saved;
            ~KeepBank() { bank = saved; }
        } keep{eval_bank_, eval_bank_};
        // The guard above puts the caller's bank back on every way out, so evaluate() goes on with
        // the bank of its own line.
        eval_bank_ = kNoBank;
        // The last entry is the constant being worked on, and the ones below wait for it. With A =
        // B + 1 and B = C, the list grows to A, B, C; C is finished first, then B and A are
        // evaluated again.
        std::vector<uint32_t> work{index};
        syms_[index].state = ConstState::Evaluating;
        while (!work.empty()) {
            Sym& top = syms_[work.back()];
            int64_t v;
            Eval r = eval_expr(arena_, top.expr, *this, stack_, v, err);
            if (r == Eval::Ok) {
                top.state = ConstState::Done;
                top.value = v;
                work.pop_back();
                continue;
            }
            if (r == Eval::Undefined && pending_constant(err.symbol)) {
                // Marking the constant before it goes on the list exposes cycles. With A = B and B
                // = A, evaluating B meets A in state Evaluating, value() fails, and the error
                // appears at B's line.
                syms_[err.symbol].state = ConstState::Evaluating;
                work.push_back(err.symbol);
                continue;
            }
            if (r == Eval::Undefined && !final_) {
                // May still be defined further down; the caller says what it needed.
                for (uint32_t i : work) syms_[i].state = ConstState::Pending;
                return r;
            }
            if (r == Eval::Undefined) err.message = "undefined symbol '" + std::string(syms_[err.symbol].name) + "'";
            if (!err.message.empty()) error_at(top.loc, err.message);
            // An empty message tells callers that the failure has been reported, so one bad
            // definition does not give an error at each use.
            err.message.clear();
            for (uint32_t i : work) syms_[i].state = ConstState::Failed;
            return Eval::Failed;
        }
        return Eval::Ok;
    }

    Eval bank(uint32_t index, int64_t& out, EvalError& err) override {
        // Answers bank() in expressions. A constant has an address-like value at most but no bank,
        // so it is refused; a label with copies follows the same rule as value().
        const Sym& s = syms_[index];
        if (s.kind == SymKind::Undefined) {
            err.symbol = index;
            return Eval::Undefined;
        }
        if (s.kind == SymKind::Constant) {
            err.message = "bank() needs a label, and '" + std::string(s.name) + "' is a constant";
            return Eval::Failed;
        }
        const Sym* copy = label_for(index);
        if (!copy) return several_banks(index, err);
        out = copy->bank;
        return Eval::Ok;
    }

    // Every constant gets its value, or its error at its own definition.
    void resolve_constants() {
        eval_bank_ = kNoBank;
        // Covers constants that nothing refers to as well, so that a bad definition is reported
        // even if unused. Redefinitions follow, when the first values they are compared with are
        // settled.
        for (uint32_t i = 0; i < syms_.size() && !aborted_; i++) {
            EvalError err;
            if (pending_constant(i)) resolve(i, err);
        }
        for (Redefinition& r : redefinitions_) {
            if (aborted_) break;
            if (!r.known) {
                EvalError err;
                Eval v = evaluate(r.expr, r.value, err);
                if (v == Eval::Undefined) err.message = "undefined symbol '" + std::string(syms_[err.symbol].name) + "'";
                if (v != Eval::Ok) {
                    if (!err.message.empty()) error_at(r.loc, err.message);
                    continue;
                }
            }
            check_redefinition(r);
        }
    }

    void check_redefinition(const Redefinition& r) {
        const Sym& s = syms_[r.symbol];
        // Defining the same value again is accepted silently, which lets several listings carry
        // the same constants.
        if (s.state != ConstState::Done || s.value == r.value) return; // a failed first definition has its error
        error_at(r.loc, "duplicate symbol '" + std::string(s.name) + "' with another value: " + format_value(r.value) +
                            " here, " + format_value(s.value) + " at " + where(s.loc));
    }

    // ---- expressions ----

    ExprPlace place_here() const { return ExprPlace{int64_t(addr_), int64_t(bank_)}; }

    bool parse(std::string_view text, Expr& e) {
        std::string err;
        if (parse_expr(text, place_here(), arena_, *this, e, err)) return true;
        error(err);
        return false;
    }

    // A value the first pass needs now (placement, sizes): only what is defined above.
    bool eval_now(std::string_view text, int64_t& v) {
        // The text is evaluated with the current bank in force and its nodes are released on each
        // path once parsed, because nothing refers to them afterwards.
        Expr e;
        if (!parse(text, e)) return false;
        if (expr_constant(arena_, e, v)) {
            arena_.resize(e.begin);
            return true;
        }
        eval_bank_ = bank_;
        EvalError err;
        // Labels above are usable at once, since they have their addresses already. In this pass a
        // constant that depends on a later name comes back as Undefined and stays open for
        // finish().
        Eval r = evaluate(e, v, err);
        arena_.resize(e.begin);
        if (r == Eval::Undefined)
            error("'" + std::string(syms_[err.symbol].name) + "' must be defined above this line");
        else if (r == Eval::Failed && !err.message.empty())
            error(err.message);
        return r == Eval::Ok;
    }

    // ---- placement ----

    void set_bank(uint32_t b) {
        // Bank 0 is seen at $0000-$3FFF and the other banks at $4000-$7FFF. The address goes back
        // to the start of the window even when the bank was used before, so adding to a bank needs
        // .org after .bank.
        bank_ = b;
        window_start_ = b ? uint32_t(kBankSize) : 0;
        window_end_ = window_start_ + uint32_t(kBankSize);
        addr_ = window_start_;
        overflowed_ = false;
        pending_labels_.clear();
        open_labels_.clear();
    }

    // Turns an address in the window into an image offset: bank 2, $4010 gives 2 * $4000 + $10 =
    // $8010. It holds only for the current bank and for addresses inside its window.
    uint32_t offset_of(uint32_t addr) const { return bank_ * uint32_t(kBankSize) + (addr - window_start_); }

    // Claims n bytes at the current address. Returns where to write them, or
    // null when they do not fit or overlap earlier bytes (reported here).
    uint8_t* claim(size_t n, Placed kind) {
        const uint32_t at = addr_;
        // Lines with errors can push addr_ beyond the window, and min() keeps the subtraction from
        // wrapping around. At $7FFF in bank 1 there is room for one byte, so a two-byte
        // instruction is refused.
        if (n > window_end_ - std::min(at, window_end_)) {
            if (!overflowed_)
                error("bytes run past the end of bank " + hex_bank(bank_) + " (" + hex_address(bank_, window_end_) +
                      ")");
            overflowed_ = true;
            // The address is parked at the end, so further bytes fail as well, but without a new
            // message, until .bank or a valid .org clears overflowed_.
            addr_ = window_end_;
            return nullptr;
        }
        // The address moves on before the overlap test, so that after an overlap the labels below
        // still get the addresses they would have had.
        addr_ = at + uint32_t(n);
        const uint32_t off = offset_of(at);
        uint32_t* own = owner_.data() + off;
        // The whole range is tested before any of it is claimed, so a refused line leaves no marks
        // in owner_.
        for (size_t i = 0; i < n; i++) {
            if (own[i]) {
                error("bytes at " + hex_address(bank_, at + uint32_t(i)) + " overlap bytes placed at " +
                      where(own[i] - 1));
                return nullptr;
            }
        }
        // Location indices start at 0, and the added 1 keeps the first one distinct from an
        // unplaced byte. Readers of owner_ subtract it again.
        const uint32_t me = here() + 1;
        for (size_t i = 0; i < n; i++) own[i] = me;
        if (kind == Placed::Code) starts_[off] = true;
        if (opt_.statements && n)
            res_.statements.push_back(Statement{cur_file_, cur_line_, uint16_t(bank_), uint16_t(at), off, uint32_t(n), kind});
        // These are the labels defined since the last placed bytes, and the kind of the bytes now
        // placed settles them.
        for (uint32_t s : pending_labels_) syms_[s].code = kind == Placed::Code;
        pending_labels_.clear();
        // Labels whose bytes run on up to here take these too.
        std::erase_if(open_labels_, [&](uint32_t s) { return syms_[s].end != at; });
        for (uint32_t s : open_labels_) syms_[s].end = addr_;
        return res_.rom.data() + off;
    }

    // ---- instructions ----

    Shape classify(std::string_view op, std::string_view& text) {
        // Works out an operand's shape and, for shapes with an expression, sets text to the part
        // to parse. SH_COUNT is the failure value; apart from an empty operand, which
        // instruction() reports itself, the message has been given here.
        text = {};
        if (op.empty()) return SH_COUNT;
        if (op[0] == '[') {
            if (op.back() != ']') {
                error("missing ']' in '" + std::string(op) + "'");
                return SH_COUNT;
            }
            std::string_view inner = trim(op.substr(1, op.size() - 2));
            // Four characters are room enough for the register forms in brackets with spaces left
            // out: "[ HL + ]" is looked up as "HL+". Anything longer is left to the expression
            // path.
            char compact[4];
            size_t n = 0;
            bool fits = true;
            for (char c : inner) {
                if (is_space(c)) continue;
                if (n == sizeof compact) { fits = false; break; }
                compact[n++] = c;
            }
            if (fits) {
                Shape m = memory_shape(std::string_view(compact, n));
                if (m != SH_NONE) return m;
            }
            // [$FF00+C] is the long spelling of [C].
            size_t plus = inner.rfind('+');
            if (plus != std::string_view::npos && ieq(trim(inner.substr(plus + 1)), "c")) {
                Expr e;
                int64_t v = 0;
                if (!parse(trim(inner.substr(0, plus)), e)) return SH_COUNT;
                // The part before the plus sign must be constant at this point and equal $FF00,
                // whichever way it is written. Its nodes are not needed after the comparison.
                bool ok = expr_constant(arena_, e, v) && v == 0xFF00;
                arena_.resize(e.begin);
                if (!ok) {
                    error("only $FF00 can be added to C in '" + std::string(op) + "'");
                    return SH_COUNT;
                }
                return SH_MEM_C;
            }
            text = inner;
            return SH_MEM_EXPR;
        }
        if (Shape r = register_shape(op); r != SH_NONE) return r;
        // The test of the third character keeps a symbol such as "spare" from being read as SP.
        if (op.size() > 2 && ieq(op.substr(0, 2), "sp") && !is_ident_char(op[2])) {
            size_t k = skip_space(op, 2);
            if (k < op.size() && (op[k] == '+' || op[k] == '-')) {
                // The sign stays in the text, so "SP-2" has the operand text "-2" and yields a
                // negative offset.
                text = op.substr(k);
                return SH_SP_EXPR;
            }
        }
        text = op;
        return SH_EXPR;
    }

    // Builds the instruction as it was understood, for the error message, with the mnemonic in
    // capitals and the shapes' names for operands.
    std::string form_text(std::string_view word, const Shape* shapes, size_t n) {
        std::string t;
        for (char c : word) t.push_back(char(c >= 'a' && c <= 'z' ? c - 32 : c));
        for (size_t i = 0; i < n; i++) {
            t += i ? "," : " ";
            t += shape_name(shapes[i]);
        }
        return t;
    }

    // Shapes the operands, applies the accepted alternative spellings, finds the form, then places
    // the bytes. An operand value known now is encoded at once, and one that is not becomes a
    // fixup on bytes already claimed. hl_as is SH_NONE except for LDI and LDD.
    void instruction(int mnem, std::string_view word, std::string_view args, Shape hl_as) {
        split_list(args, items_);
        const size_t n = items_.size();
        if (n > 2) {
            error("too many operands for '" + std::string(word) + "'");
            return;
        }
        Shape shapes[2] = {SH_NONE, SH_NONE};
        std::string_view texts[2];
        for (size_t i = 0; i < n; i++) {
            if (items_[i].empty()) {
                error("missing operand in '" + std::string(word) + " " + std::string(args) + "'");
                return;
            }
            shapes[i] = classify(items_[i], texts[i]);
            if (shapes[i] == SH_COUNT) return;
        }
        if (hl_as != SH_NONE) {
            bool found = false;
            for (Shape& s : shapes)
                if (s == SH_MEM_HL) { s = hl_as; found = true; }
            if (!found) {
                error("'" + std::string(word) + "' needs [HL] as one operand");
                return;
            }
        }
        // LDH with [C] is looked up under LD, and JP HL below under the shape of JP [HL].
        if (mnem == ldh_ && (shapes[0] == SH_MEM_C || shapes[1] == SH_MEM_C)) mnem = ld_;
        if (mnem == jp_ && shapes[0] == SH_HL && n == 1) shapes[0] = SH_MEM_HL;
        const Form* f = find_form(mnem, shapes[0], shapes[1]);
        if (!f && is_alu(word)) {
            // The accumulator may be written or left out: "sub a,b" / "add b".
            if (n == 1 && (f = find_form(mnem, SH_A, shapes[0]))) {
                shapes[1] = shapes[0];
                texts[1] = texts[0];
                shapes[0] = SH_A;
            } else if (n == 2 && shapes[0] == SH_A && (f = find_form(mnem, shapes[1], SH_NONE))) {
                shapes[0] = shapes[1];
                texts[0] = texts[1];
                shapes[1] = SH_NONE;
            }
        }
        // The lookup comes before the expression is parsed, so an impossible operand pair is
        // reported as such, and the length is known if the expression turns out bad.
        if (!f) {
            error("no instruction '" + form_text(word, shapes, n) + "'");
            return;
        }
        int ei = has_expr(shapes[0]) ? 0 : has_expr(shapes[1]) ? 1 : -1;
        Expr e;
        if (ei >= 0 && !parse(texts[ei], e)) {
            addr_ += f->length; // keep later addresses right
            return;
        }
        // Taken before claim(), which moves addr_ past the instruction. Relative jumps need the
        // start address.
        const uint16_t pc = uint16_t(addr_);
        uint8_t* out = claim(f->length, Placed::Code);
        if (!out) return;
        // Operand bytes start as zero and not as the image's fill value, until encode() sets them
        // now or in apply().
        std::memset(out, 0, f->length);
        // The opcode is written now even if the operand has to wait. For prefixed forms it is the
        // second byte.
        out[0] = f->prefix ? f->prefix : f->opcode;
        if (f->prefix) out[1] = f->opcode;
        if (ei < 0) return;
        int64_t v;
        if (expr_constant(arena_, e, v)) {
            arena_.resize(e.begin);
            std::string err;
            if (!encode(*f, v, pc, out, err)) error(err);
            return;
        }
        fixups_.push_back(Fixup{FixKind::Operand, f, uint32_t(out - res_.rom.data()), pc, e, here(), 0, bank_});
    }

    // Writes an operand into an instruction whose opcode is already in out, in either pass. On
    // false, err says why and the operand bytes are unchanged.
    static bool encode(const Form& f, int64_t v, uint16_t pc, uint8_t* out, std::string& err) {
        // Index of the first byte after the opcode.
        const size_t at = f.prefix ? 2 : 1;
        switch (f.enc) {
        case Enc::None:
            return true;
        case Enc::D8:
            // Signed and unsigned spellings are both accepted: -1 and 255 give $FF. The break
            // leads to the message at the end of the function.
            if (v < -128 || v > 255) break;
            out[at] = uint8_t(v);
            return true;
        case Enc::D16:
            if (v < -32768 || v > 0xFFFF) {
                err = "value " + format_value(v) + " does not fit in 16 bits";
                return false;
            }
            // Low byte first, as the SM83 reads it: $1234 is stored as $34, $12.
            out[at] = uint8_t(v);
            out[at + 1] = uint8_t(v >> 8);
            return true;
        case Enc::A16:
            if (v < 0 || v > 0xFFFF) {
                err = "address " + format_value(v) + " is outside $0000-$FFFF";
                return false;
            }
            out[at] = uint8_t(v);
            out[at + 1] = uint8_t(v >> 8);
            return true;
        case Enc::A8:
            // The operand may be the full address or just its low byte: $FF40 and $40 both store
            // $40, while $C040 is an error.
            if (v >= 0xFF00 && v <= 0xFFFF) v -= 0xFF00;
            else if (v < 0 || v > 0xFF) {
                err = "address " + format_value(v) + " is not in the high page $FF00-$FFFF";
                return false;
            }
            out[at] = uint8_t(v);
            return true;
        case Enc::Rel8: {
            if (v < 0 || v > 0xFFFF) {
                err = "jump target " + format_value(v) + " is outside $0000-$FFFF";
                return false;
            }
            // The displacement counts from the next instruction. A two-byte JR at $0150 that jumps
            // to itself gives $0150 - $0152 = -2, stored as $FE.
            int64_t d = v - (int64_t(pc) + f.length);
            if (d < -128 || d > 127) {
                err = "JR target " + format_value(v) + " is out of reach: displacement " + std::to_string(d) +
                      " is not -128..127";
                return false;
            }
            out[at] = uint8_t(int8_t(d));
            return true;
        }
        case Enc::S8:
            if (v < -128 || v > 127) {
                err = "offset " + std::to_string(v) + " is not -128..127";
                return false;
            }
            out[at] = uint8_t(int8_t(v));
            return true;
        case Enc::Choice: {
            // The value is part of the opcode here, so a match replaces the opcode byte itself, at
            // out[at - 1], and adds no operand byte.
            for (unsigned i = 0; i < f.choices; i++) {
                if (v == f.choice_value[i]) {
                    out[at - 1] = f.choice_opcode[i];
                    return true;
                }
            }
            // The last listed value picks how the choices are printed: plain decimal if it is a
            // single digit, format_value's form otherwise.
            bool hex = f.choice_value[f.choices - 1] > 9;
            err = "value " + format_value(v) + " is not one of";
            for (unsigned i = 0; i < f.choices; i++) {
                err += i ? ", " : " ";
                err += hex ? format_value(f.choice_value[i]) : std::to_string(f.choice_value[i]);
            }
            return false;
        }
        }
        err = "value " + format_value(v) + " does not fit in a byte";
        return false;
    }

    // ---- directives ----

    bool one_arg(std::string_view word, std::string_view args) {
        split_list(args, items_);
        if (items_.size() != 1 || items_[0].empty()) {
            error("'" + std::string(word) + "' takes one value");
            return false;
        }
        return true;
    }

    // Accepts an item that is one string literal and nothing else. Text after the closing quote is
    // an error and not dropped.
    bool string_arg(std::string_view item, std::string& out) {
        std::string err;
        size_t pos = 0;
        if (item.empty() || item[0] != '"') {
            error("expected a string, not '" + std::string(item) + "'");
            return false;
        }
        if (!scan_string(item, pos, out, err)) {
            error(err);
            return false;
        }
        if (pos != item.size()) {
            error("unexpected '" + std::string(item.substr(pos)) + "' after string");
            return false;
        }
        return true;
    }

    // A data item whose value is not known yet. Its place counts from the start of the line's
    // bytes, since the image offset is not known until the line is claimed.
    struct PendingItem {
        uint32_t at;
        FixKind kind;
        Expr expr;
    };

    void data(Directive d, std::string_view word, std::string_view args) {
        split_list(args, items_);
        if (items_.empty()) {
            error("'" + std::string(word) + "' needs at least one value");
            return;
        }
        // The line's bytes are gathered here first and claimed in one piece, so that a line has
        // one owner, one record and one overlap check.
        bytes_.clear();
        pending_.clear();
        std::string str;
        bool ok = true;
        for (std::string_view item : items_) {
            if (item.empty()) {
                error("empty value in '" + std::string(word) + "'");
                // The loop goes on after a bad item, so one run reports all bad items of the line.
                ok = false;
                continue;
            }
            if (d == D_ASCII || d == D_ASCIZ || (d == D_DB && item[0] == '"')) {
                if (!string_arg(item, str)) { ok = false; continue; }
                bytes_.insert(bytes_.end(), str.begin(), str.end());
                if (d == D_ASCIZ) bytes_.push_back(0);
                continue;
            }
            Expr e;
            if (!parse(item, e)) { ok = false; continue; }
            const FixKind kind = d == D_DW ? FixKind::Word : FixKind::Byte;
            const uint32_t at = uint32_t(bytes_.size());
            // Zero bytes hold the place of a value that comes later. For db "AB", 3, Later the
            // bytes are $41, $42, 3, 0, and the pending item has at = 3.
            bytes_.resize(bytes_.size() + (kind == FixKind::Word ? 2 : 1));
            int64_t v;
            if (expr_constant(arena_, e, v)) {
                arena_.resize(e.begin);
                std::string err;
                if (!store_data(kind, v, bytes_.data() + at, err)) { error(err); ok = false; }
            } else {
                pending_.push_back(PendingItem{at, kind, e});
            }
        }
        if (!ok) {
            // A line with errors places nothing, but the bytes gathered still count, which keeps
            // the addresses below close to what they should be.
            addr_ += uint32_t(bytes_.size());
            return;
        }
        uint8_t* out = claim(bytes_.size(), Placed::Data);
        if (!out) return;
        std::memcpy(out, bytes_.data(), bytes_.size());
        // Turns the claimed pointer back into an image offset, which the fixups need because they
        // are applied long after this call.
        const uint32_t base = uint32_t(out - res_.rom.data());
        for (const PendingItem& p : pending_)
            fixups_.push_back(Fixup{p.kind, nullptr, base + p.at, 0, p.expr, here(), 0, bank_});
    }

    // Stores a byte or a word, low byte first. The negative range is allowed too, so -2 becomes
    // $FE as a byte and $FE, $FF as a word.
    static bool store_data(FixKind kind, int64_t v, uint8_t* out, std::string& err) {
        if (kind == FixKind::Byte) {
            if (v < -128 || v > 255) {
                err = "value " + format_value(v) + " does not fit in a byte";
                return false;
            }
            out[0] = uint8_t(v);
            return true;
        }
        if (v < -32768 || v > 0xFFFF) {
            err = "value " + format_value(v) + " does not fit in 16 bits";
            return false;
        }
        out[0] = uint8_t(v);
        out[1] = uint8_t(v >> 8);
        return true;
    }

    void directive(Directive d, std::string_view word, std::string_view args) {
        switch (d) {
        case D_BANK: {
            int64_t b;
            if (!one_arg(word, args) || !eval_now(items_[0], b)) return;
            // A 64 KiB image has four banks, so 0 to 3 are accepted.
            if (b < 0 || b >= int64_t(banks_)) {
                error("bank " + format_value(b) + " is outside the image (banks 00-" + hex_bank(banks_ - 1) + ")");
                return;
            }
            set_bank(uint32_t(b));
            return;
        }
        case D_ORG: {
            int64_t a;
            if (!one_arg(word, args) || !eval_now(items_[0], a)) return;
            if (a < window_start_ || a >= window_end_) {
                error("address " + format_value(a) + " is outside bank " + hex_bank(bank_) + " (" +
                      hex_word(window_start_) + "-" + hex_word(window_end_ - 1) + ")");
                return;
            }
            // The address may also move backwards within the bank; an overlap is found later, in
            // claim(). Labels before the jump are dropped from both lists, as the bytes that
            // follow are not theirs.
            addr_ = uint32_t(a);
            overflowed_ = false;
            pending_labels_.clear();
            open_labels_.clear();
            return;
        }
        case D_DB: case D_DW: case D_ASCII: case D_ASCIZ:
            data(d, word, args);
            return;
        case D_DS: {
            split_list(args, items_);
            if (items_.empty() || items_.size() > 2) {
                error("'" + std::string(word) + "' takes a count and an optional fill byte");
                return;
            }
            std::string_view fill_text = items_.size() == 2 ? items_[1] : std::string_view();
            int64_t count, fill = opt_.fill;
            if (!eval_now(items_[0], count)) return;
            // The fill value is optional, and the image's own fill byte is used when it is left
            // out.
            if (!fill_text.empty() && !eval_now(fill_text, fill)) return;
            if (count < 0 || count > int64_t(kBankSize)) {
                error("count " + format_value(count) + " is not 0-" + format_value(kBankSize));
                return;
            }
            if (fill < -128 || fill > 255) {
                error("fill " + format_value(fill) + " does not fit in a byte");
                return;
            }
            // claim() marks the bytes as placed even if they equal the image's fill, so later
            // lines cannot overlap them. A fill of -1 is masked to $FF.
            if (uint8_t* out = claim(size_t(count), Placed::Fill)) std::memset(out, int(fill & 0xFF), size_t(count));
            return;
        }
        case D_INCBIN:
            incbin(word, args);
            return;
        case D_INCLUDE: {
            split_list(args, items_);
            std::string name;
            if (items_.size() != 1) {
                error("'" + std::string(word) + "' takes one file name");
                return;
            }
            // The name is copied out of items_ first, because the lines of the included file reuse
            // that vector.
            if (!string_arg(items_[0], name)) return;
            include(name);
            return;
        }
        case D_INSIDE: {
            // Known routine addresses that lie inside an instruction of this
            // listing (a resume point inside a bank write, say).
            split_list(args, items_);
            const std::vector<std::string_view> addresses = items_;
            if (addresses.empty()) return error("'" + std::string(word) + "' takes addresses");
            for (std::string_view item : addresses) {
                int64_t a;
                if (!eval_now(item, a)) return;
                if (a < int64_t(window_start_) || a >= int64_t(window_end_))
                    return error("address " + format_value(a) + " is outside bank " + hex_bank(bank_));
                // Only noted here. The instruction around the address may come further down, so
                // check_insides() tests it once everything is placed.
                insides_.push_back(Inside{offset_of(uint32_t(a)), uint16_t(bank_), uint16_t(a), here()});
            }
            return;
        }
        case D_ASSERT:
            assertion(word, args);
            return;
        case D_NONE:
            return;
        }
    }

    void incbin(std::string_view word, std::string_view args) {
        split_list(args, items_);
        if (items_.empty() || items_.size() > 3) {
            error("'" + std::string(word) + "' takes a file name, an optional offset and length");
            return;
        }
        std::string name;
        if (!string_arg(items_[0], name)) return;
        // A length of -1 means that none was given.
        int64_t offset = 0, length = -1;
        std::string_view len_text = items_.size() > 2 ? items_[2] : std::string_view();
        if (items_.size() > 1 && !eval_now(items_[1], offset)) return;
        if (!len_text.empty() && !eval_now(len_text, length)) return;
        fs::path path;
        std::string data, err;
        if (!resolve_path(name, path)) {
            error("cannot find '" + name + "'");
            return;
        }
        if (!read_file(path, data, err)) {
            error(err);
            return;
        }
        const int64_t size = int64_t(data.size());
        // Without a length, the rest of the file is taken: 100 bytes with offset 40 give 60.
        // Clamping the offset keeps the sum in range for bad offsets, which the next test then
        // reports.
        if (length < 0 && items_.size() <= 2) length = size - std::min(size, std::max<int64_t>(offset, 0));
        if (offset < 0 || offset > size || length < 0 || length > size - offset) {
            error("offset " + format_value(offset) + " and length " + format_value(length) + " are outside '" + name +
                  "' (" + std::to_string(size) + " bytes)");
            return;
        }
        // On a refused claim the file's bytes are dropped, but the address has already been moved
        // by claim().
        if (uint8_t* out = claim(size_t(length), Placed::Data)) std::memcpy(out, data.data() + offset, size_t(length));
    }

    void assertion(std::string_view word, std::string_view args) {
        split_list(args, items_);
        if (items_.empty() || items_.size() > 2 || items_[0].empty()) {
            error("'" + std::string(word) + "' takes a condition and an optional message");
            return;
        }
        std::string message;
        if (items_.size() == 2 && !string_arg(items_[1], message)) return;
        Expr e;
        if (!parse(items_[0], e)) return;
        int64_t v;
        if (expr_constant(arena_, e, v)) {
            arena_.resize(e.begin);
            // A condition that is constant now is decided at once. Others wait for apply(), and
            // their message is kept by index because a Fixup holds no string.
            if (!v) error(message.empty() ? "assertion failed" : "assertion failed: " + message);
            return;
        }
        assert_messages_.push_back(std::move(message));
        fixups_.push_back(Fixup{FixKind::Assert, nullptr, 0, 0, e, here(), uint32_t(assert_messages_.size() - 1), bank_});
    }

    // ---- the room check ----

    const std::string& file_of(uint32_t loc) const { return files_[locs_[loc].file]->canonical; }

    bool inside_own_instruction(uint32_t off, uint32_t loc) const {
        // With a three-byte LD at $4000, the addresses $4001 and $4002 pass, as the byte before
        // comes from the same line, and $4000 does not, because an instruction starts there. The
        // bytes must also come from the file that holds the .inside line.
        return owner_[off] && !starts_[off] && file_of(owner_[off] - 1) == file_of(loc) && owner_[off] == owner_[off - 1];
    }

    void check_insides() {
        for (const Inside& in : insides_)
            if (!inside_own_instruction(in.offset, in.loc))
                error_at(in.loc, hex_address(in.bank, in.address) + " is not inside an instruction of this listing");
    }

    void define_listed_names() {
        std::unordered_map<std::string_view, const KnownAddress*> listed;
        // emplace() keeps the first entry when a name is listed twice.
        for (const KnownAddress& k : opt_.names) listed.emplace(k.name, &k);
        for (Sym& s : syms_) {
            // Symbols that the sources define win over the list. Listed names that nobody mentions
            // have no symbol and add nothing.
            if (s.kind != SymKind::Undefined) continue;
            auto it = listed.find(s.name);
            if (it == listed.end()) continue;
            s.kind = SymKind::Label;
            // Marks the symbol so that the symbol map and the room check pass over it. Its extent
            // is empty.
            s.listed = true;
            s.bank = it->second->bank;
            s.value = it->second->address;
            s.end = uint32_t(s.value);
        }
    }

    // Reports sources that put bytes over a known routine's address without saying so. A listing
    // may do that if it has its own label there, or names the address with .inside.
    void check_room() {
        std::unordered_map<uint32_t, std::vector<uint32_t>> labels; // image offset -> label symbols
        for (uint32_t i = 0; i < syms_.size(); i++) {
            const Sym& s = syms_[i];
            if (s.kind == SymKind::Label && !s.listed) labels[s.bank * uint32_t(kBankSize) + (uint32_t(s.value) & 0x3FFF)].push_back(i);
        }
        for (const KnownAddress& k : opt_.known) {
            if (aborted_) return;
            // Skips entries that are not in the image window of their bank: 00:4000 and 01:0150
            // are passed over, 01:4000 is checked.
            if ((k.bank == 0) != (k.address < 0x4000) || k.address >= 0x8000) continue;
            const uint32_t off = k.bank * uint32_t(kBankSize) + (k.address & 0x3FFF);
            // An address outside the image, or one that no line has placed, gives no conflict.
            if (off >= owner_.size() || !owner_[off]) continue;
            const uint32_t line = owner_[off] - 1;
            const std::string& file = files_[locs_[line].file]->canonical;
            bool own = false;
            if (auto it = labels.find(off); it != labels.end())
                for (uint32_t i : it->second) own = own || files_[locs_[syms_[i].loc].file]->canonical == file;
            for (const Inside& in : insides_) own = own || (in.offset == off && file_of(in.loc) == file);
            // Names that start with "body_" are also let through when no instruction starts at the
            // address, so such an entry may fall in the middle of one or on data.
            if (own || (k.name.rfind("body_", 0) == 0 && !starts_[off])) continue;
            error_at(line, "bytes over " + hex_address(k.bank, k.address) + ", where " + k.name +
                               " begins, and this listing has no label there");
        }
    }

    // ---- second pass ----

    void apply(const Fixup& f) {
        // Finishes one fixup. The expression is evaluated for the bank of the line it came from,
        // so a label with copies resolves as it would have on that line.
        int64_t v;
        EvalError err;
        eval_bank_ = f.bank;
        Eval r = evaluate(f.expr, v, err);
        if (r == Eval::Undefined) {
            error_at(f.loc, "undefined symbol '" + std::string(syms_[err.symbol].name) + "'");
            return;
        }
        if (r == Eval::Failed) {
            // No message means that a constant behind this expression has failed and was reported
            // at its definition.
            if (!err.message.empty()) error_at(f.loc, err.message);
            return;
        }
        std::string msg;
        uint8_t* out = res_.rom.data() + f.offset;
        switch (f.kind) {
        case FixKind::Operand:
            // The opcode was written in the first pass, so encode() adds the operand. It uses the
            // saved pc, as addr_ now holds the place where reading stopped.
            if (!encode(*f.form, v, f.pc, out, msg)) error_at(f.loc, msg);
            return;
        case FixKind::Byte:
        case FixKind::Word:
            if (!store_data(f.kind, v, out, msg)) error_at(f.loc, msg);
            return;
        case FixKind::Assert:
            if (!v) {
                const std::string& m = assert_messages_[f.message];
                error_at(f.loc, m.empty() ? "assertion failed" : "assertion failed: " + m);
            }
            return;
        }
    }

    // A reference, not a copy: the caller's options have to outlive the Assembler.
    const Options& opt_;
    Result res_;
    std::vector<uint32_t> owner_; // per image byte: location + 1 of the line that placed it
    std::vector<bool> starts_;    // per image byte: an instruction starts there
    // An address claimed by .inside, kept until all bytes are placed. check_insides() and
    // check_room() both read it.
    struct Inside {
        uint32_t offset; // image offset of the address
        uint16_t bank, address;
        uint32_t loc;    // the .inside line
    };
    std::vector<Inside> insides_;
    uint32_t banks_ = 0;
    bool aborted_ = false;
    bool final_ = false; // every symbol that will be defined is defined
    uint32_t eval_bank_ = kNoBank; // the bank of the line whose expression is evaluated

    std::vector<std::unique_ptr<SourceFile>> files_;
    std::vector<Loc> locs_;          // in source order: each line's record is made as it is read
    std::vector<uint32_t> error_keys_;
    std::vector<uint32_t> include_stack_;
    uint32_t cur_file_ = 0, cur_line_ = 0, line_loc_ = UINT32_MAX;

    uint32_t bank_ = 0, addr_ = 0, window_start_ = 0, window_end_ = 0;
    bool overflowed_ = false; // one message per run past a bank's end

    // Symbols are referred to by index in the other tables, because growth moves the elements.
    std::vector<Sym> syms_;
    // Holds one index per name. Copies in other banks are reached from it through Sym::copy.
    std::unordered_map<std::string_view, uint32_t> by_name_;
    // A deque leaves existing strings where they are when one is added. Views of them sit in
    // syms_, by_name_ and scope_, and would dangle if short strings were moved.
    std::deque<std::string> names_; // composed local names
    std::string scratch_;
    std::string_view scope_;
    // Labels defined since the last placed bytes, waiting to learn whether code or data follows.
    std::vector<uint32_t> pending_labels_;
    std::vector<uint32_t> open_labels_; // labels whose extent the next contiguous bytes extend

    // Nodes of all kept expressions, one after another. Space is given back only from the end,
    // right after the newest expression has been used, so that older ones keep their positions.
    std::vector<Node> arena_;
    std::vector<int64_t> stack_;
    std::vector<Fixup> fixups_;
    std::vector<Redefinition> redefinitions_;
    std::vector<std::string> assert_messages_;

    // Work buffers reused from line to line to save allocations. The views in items_ point into
    // the current line's text, and the next split_list() replaces them.
    std::vector<std::string_view> items_;
    std::vector<uint8_t> bytes_;
    std::vector<PendingItem> pending_;

    int ld_ = -1, ldh_ = -1, jp_ = -1;
};

// Gives one text line per recorded statement, in the order placed, as in "01:4000 3 main.asm:12".
// The records exist only when Options::statements was set.
std::string format_listing_map(const Result& result) {
    std::string out;
    char buf[32];
    for (const Statement& st : result.statements) {
        std::snprintf(buf, sizeof buf, "%02X:%04X %u ", st.bank, st.address, st.size);
        out += buf;
        out += (st.file < result.files.size() ? result.files[st.file] : std::string("?")) + ":" + std::to_string(st.line) +
               "\n";
    }
    return out;
}

// Reads lines of the form "01<tab>4000<tab>Init" and appends them to out. Blank lines and lines
// that start with '#' are skipped but still counted for messages. It stops at the first bad line,
// and the entries before it stay in out.
bool parse_known_addresses(std::string_view text, std::vector<KnownAddress>& out, std::string& error) {
    size_t pos = 0;
    for (uint32_t line = 1; pos < text.size(); line++) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(pos, end - pos);
        pos = end + 1;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.empty() || l[0] == '#') continue;
        const size_t t1 = l.find('\t'), t2 = t1 == std::string_view::npos ? t1 : l.find('\t', t1 + 1);
        unsigned bank = 0, address = 0;
        auto hex = [](std::string_view s, unsigned max, unsigned& v) {
            // At most four digits are taken, so the value cannot overflow before it is compared
            // with max. No prefix such as $ or 0x is allowed.
            if (s.empty() || s.size() > 4) return false;
            v = 0;
            for (char c : s) {
                int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (d < 0) return false;
                v = v * 16 + unsigned(d);
            }
            return v <= max;
        };
        // The highest bank, $1FF, is the last 16 KiB bank of an 8 MiB image. The name must not be
        // empty; it is the rest of the line, spaces included.
        if (t2 == std::string_view::npos || !hex(l.substr(0, t1), 0x1FF, bank) ||
            !hex(l.substr(t1 + 1, t2 - t1 - 1), 0xFFFF, address) || t2 + 1 >= l.size()) {
            error = "line " + std::to_string(line) + ": expected 'BB<tab>AAAA<tab>name'";
            return false;
        }
        out.push_back(KnownAddress{uint16_t(bank), uint16_t(address), std::string(l.substr(t2 + 1))});
    }
    return true;
}

Result assemble_files(const std::vector<std::string>& paths, const Options& options) {
    Assembler a(options);
    // The order of the paths matters: a file without .bank or .org of its own goes on where the
    // one before it stopped.
    for (const std::string& p : paths) a.add_file(p);
    return a.finish();
}

// Assembles a text held in memory, with name standing in for its path in messages and as the base
// for relative includes. The text is copied, so the caller's buffer is needed only during this
// call.
Result assemble_text(std::string_view text, const Options& options, std::string_view name) {
    Assembler a(options);
    a.add_text(text, name);
    return a.finish();
}

} // namespace sm83asm
