/*
 * Turns the text of a manifest into bodies, entries, labels and sites tied to banks.
 * parse_manifest feeds a Parser line by line; the parser cuts each line into words and hands them
 * to the handler of the first word, which checks them and appends to the Manifest. Lines depend on
 * those before them: a bank line sets the banks, a body line opens a body in each, and runs,
 * entry, return and inner add to the open body. Errors are collected with file and line and
 * parsing goes on, so one pass can report many. Each file is read into a manifest of its own and
 * then merged into the caller's, where bodies declared by several files are joined.
 */
#include "tools/sm83xlat/manifest.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace sm83xlat {

// Gives the usual compiler form, such as game.txt:12: error: unknown label 'X', which editors and
// build tools can jump to.
std::string Where::text(std::string_view message) const {
    return file + ":" + std::to_string(line) + ": error: " + std::string(message);
}

namespace {

// Every bank an MBC5 can map, and a bound on what one line may hold.
constexpr unsigned kMaxBank = 0x1FF;
// In bytes, counted after the comment has been cut off, so a long comment does not make a line too
// long.
constexpr size_t kMaxLine = 4096;
constexpr uintmax_t kMaxManifestBytes = 16u << 20;

// Plain ASCII ranges instead of isalpha, so the result does not depend on the locale or on the
// sign of char.
bool is_ident_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_ident(char c) { return is_ident_start(c) || (c >= '0' && c <= '9'); }

bool is_identifier(std::string_view s) {
    if (s.empty() || s.size() > 128 || !is_ident_start(s[0])) return false;
    for (char c : s)
        if (!is_ident(c)) return false;
    return true;
}

// Hex, optionally written $1234 or 0x1234.
bool parse_hex(std::string_view s, unsigned max, unsigned& out) {
    // One prefix at most is removed, and one to four digits must remain, so v cannot exceed FFFF
    // and never overflows. Leading zeros count: 00010 is refused although its value is small. $1A
    // gives 1 * 16 + 10 = 26. A lone $ leaves nothing and fails, and out is untouched on failure.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    else if (!s.empty() && s[0] == '$') s.remove_prefix(1);
    if (s.empty() || s.size() > 4) return false;
    unsigned v = 0;
    for (char c : s) {
        unsigned d;
        if (c >= '0' && c <= '9') d = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
        else return false;
        v = v * 16 + d;
    }
    if (v > max) return false;
    out = v;
    return true;
}

// A listing label: a global name, or global.local.
bool is_label(std::string_view s) {
    // A dot may stand anywhere but first or last, as in Main.loop. A hyphen is not allowed, which
    // lets runs split a range at its first hyphen.
    if (s.empty() || s.size() > 256 || !is_ident_start(s[0])) return false;
    for (char c : s)
        if (!is_ident(c) && c != '.') return false;
    return s.back() != '.';
}

// The words are views into line and own nothing; they hold only as long as the text they were cut
// from. What must outlive the line is copied into a std::string by the handlers.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') i++;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Reads one file. It keeps references to the manifest, the errors and the label map, which must
// outlive it; the map may be null, and then addresses must be hex. A new Parser starts in bank 0
// with no open body, so nothing carries over from one file to the next.
class Parser {
public:
    Parser(std::string_view file, Manifest& out, std::vector<std::string>& errors, const ManifestLabels* labels)
        : file_(file), out_(out), errors_(errors), labels_(labels) {}

    void line(std::string_view text, uint32_t number) {
        where_ = Where{file_, number};
        // Cuts from the first # wherever it stands, so no word can contain one. The carriage
        // return of a CRLF line is removed after that; if a comment was cut, it went with it.
        if (size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.size() > kMaxLine) return error("line too long");
        std::vector<std::string_view> w = split_words(text);
        if (w.empty()) return;
        std::string_view key = w[0];
        std::vector<std::string_view> args(w.begin() + 1, w.end());
        // Handled once, outside the loop below, because it replaces the very lists that loop
        // walks.
        if (key == "bank") return bank(args);
        // Under a line naming several banks, every line is read once for each.
        for (size_t i = 0; i < banks_.size(); i++) {
            // Loads the state of one bank, runs the directive and stores back the body it may have
            // opened. After bank 1 2, the line body 4000 adds two bodies, and bodies_ becomes 0
            // and 1; a following entry 4000 then goes to each of them.
            bank_ = banks_[i];
            body_ = bodies_[i];
            bool failed = failed_;
            // Cleared so that a failure of this line can be told from an earlier one, then joined
            // with the old value. The loop stops at the first bank that fails, so one bad line is
            // not reported again for each bank.
            failed_ = false;
            directive(key, args);
            bodies_[i] = body_;
            bool here = failed_;
            failed_ = failed || here;
            if (here) break;
        }
    }

    bool ok() const { return !failed_; }

private:
    void directive(std::string_view key, const std::vector<std::string_view>& args) {
        if (key == "body") return body(args);
        if (key == "runs") return runs(args);
        if (key == "entry") return entry(args);
        if (key == "return" || key == "inner") return labels(key, args);
        if (key == "interpret") return interpret(args);
        if (key == "bind") return bind(args);
        if (key == "unbound" || key == "noreturn") return site(key, args);
        error("unknown directive '" + std::string(key) + "'");
    }

    // Returns nothing, which lets the handlers, void as well, report and leave in one statement.
    // failed_ stays set for the rest of the file.
    void error(const std::string& message) {
        errors_.push_back(where_.text(message));
        failed_ = true;
    }

    // Hex, or a label of the current bank. A bare hex word that is also a
    // label (`beef`) is refused rather than guessed at.
    bool address(std::string_view s, uint16_t& out, const ManifestLabel** found = nullptr) {
        unsigned v;
        // Looked up before the hex test because a word can be both. With a label beef, the bare
        // word is an error and $beef is the address; without one, beef is simply BEEF.
        const ManifestLabel* label = find_label(s);
        if (found) *found = nullptr;
        if (parse_hex(s, 0xFFFF, v)) {
            if (label) {
                std::string message = "label '";
                message.append(s).append("' is also a hex address; write $").append(s).append(" for the address");
                error(message);
                return false;
            }
            out = uint16_t(v);
            return true;
        }
        if (!is_label(s)) {
            error("bad address '" + std::string(s) + "'");
            return false;
        }
        if (!labels_) {
            error("label '" + std::string(s) + "' needs the listing's symbol map");
            return false;
        }
        if (!label) {
            error("unknown label '" + std::string(s) + "'");
            return false;
        }
        if (label->bank != bank_) {
            error("label '" + std::string(s) + "' lies in bank " + hex2(label->bank) + ", not " + hex2(bank_));
            return false;
        }
        out = label->address;
        if (found) *found = label;
        return true;
    }

    // The last byte of a label's bytes, for runs.
    bool last_byte(std::string_view s, const ManifestLabel& label, uint16_t& out) {
        // The end is inclusive: a label at 4100 with a size of 20 hex ends at 411F. A size of 0
        // has no last byte, and the subtraction would give the byte before the label.
        if (label.size == 0) {
            error("label '" + std::string(s) + "' places no bytes");
            return false;
        }
        out = uint16_t(label.address + label.size - 1);
        return true;
    }

    // A label assembled into several banks has a copy in each: the current
    // bank's is meant.
    const ManifestLabel* find_label(std::string_view s) const {
        if (!labels_) return nullptr;
        auto [first, last] = labels_->equal_range(s);
        if (first == last) return nullptr;
        for (auto it = first; it != last; ++it)
            if (it->second.bank == bank_) return &it->second;
        // No copy lies in the current bank. Returning another one lets address name the bank the
        // label is in, instead of calling it unknown.
        return &first->second;
    }

    // An entry given by its label alone is named after it; one of a label
    // that lies in several banks takes the name of its bank and address.
    std::string name_of(std::string_view word) const {
        unsigned v;
        // Returns an empty name where the word cannot serve: 4000 is not an identifier, beef reads
        // as hex, and Main.loop has a dot. VBlank would be kept.
        if (!is_identifier(word) || parse_hex(word, 0xFFFF, v)) return {};
        if (labels_ && labels_->count(word) > 1) return {};
        return std::string(word);
    }

    // Code of bank 0 lies at 0000-3FFF, of every other bank at 4000-7FFF.
    bool in_window(uint16_t a) const { return bank_ == 0 ? a < 0x4000 : (a >= 0x4000 && a < 0x8000); }

    // The pointer leads into a vector, so it holds only until the next body is added. The handlers
    // fetch it anew for each line and do not store it.
    ManifestBody* current_body(std::string_view key) {
        if (body_ < 0) {
            std::string message(key);
            message += " before any body";
            error(message);
            return nullptr;
        }
        return &out_.bodies[size_t(body_)];
    }

    // A label of the current body: inside its runs when it has them, in the
    // bank's window (or its RAM copy) otherwise.
    bool body_address(const ManifestBody& b, uint16_t a) {
        // Checks against the runs read so far, so a runs line should come before the entries and
        // labels it is meant to bound. A body with from and no runs accepts any address, as the
        // bank's window says nothing about RAM.
        if (!b.runs.empty()) {
            for (const AddressRange& r : b.runs)
                if (r.contains(a)) return true;
            error("address " + hex4(a) + " lies outside the body's runs");
            return false;
        }
        if (b.from.empty() && !in_window(a)) {
            error("address " + hex4(a) + " lies outside bank " + hex2(bank_) + "'s window");
            return false;
        }
        return true;
    }

    static std::string hex4(unsigned v) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFF);
        return buf;
    }
    // Two digits at least, three for banks from 100 up: 5 prints as 05 and 1FF as 1FF.
    static std::string hex2(unsigned v) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02X", v & 0x1FF);
        return buf;
    }

    void bank(const std::vector<std::string_view>& a) {
        // Gathered in a local list and taken over only once the whole line has passed, so a bad
        // bank line leaves the previous banks in force.
        std::vector<uint16_t> banks;
        for (std::string_view w : a) {
            unsigned v;
            if (!parse_hex(w, kMaxBank, v)) return error("usage: bank BB [BB ...] (hex, 00-1FF)");
            for (uint16_t b : banks)
                if (b == v) return error("bank " + hex2(v) + " is named twice");
            banks.push_back(uint16_t(v));
        }
        if (banks.empty()) return error("usage: bank BB [BB ...] (hex, 00-1FF)");
        if (banks.size() > 1 && banks[0] == 0) return error("only switchable banks share their lines");
        banks_ = std::move(banks);
        // Closes the open bodies. Even when the same bank is named again, a body line must follow
        // before runs, entry, return or inner.
        bodies_.assign(banks_.size(), -1);
    }

    // On an error no body is added and body_ keeps its old value, so the lines that follow are
    // still checked, against the body before. The file fails all the same, since failed_ is not
    // cleared for good.
    void body(const std::vector<std::string_view>& a) {
        if (a.size() != 1 && !(a.size() == 3 && a[1] == "from")) return error("usage: body AAAA [from LABEL]");
        ManifestBody b;
        b.bank = bank_;
        b.where = where_;
        if (!address(a[0], b.address)) return;
        if (a.size() == 3) {
            if (a[2].empty() || a[2].size() > 256) return error("bad label");
            b.from = std::string(a[2]);
            if (b.address < 0x8000) return error("a body copied to RAM must run at 8000 or above");
        } else if (!in_window(b.address)) {
            return error("body " + hex4(b.address) + " lies outside bank " + hex2(bank_) + "'s window");
        }
        out_.bodies.push_back(std::move(b));
        // Stored as an index because the next push_back may move the bodies. line copies it into
        // bodies_ for the current bank.
        body_ = long(out_.bodies.size() - 1);
    }

    void runs(const std::vector<std::string_view>& a) {
        ManifestBody* b = current_body("runs");
        if (!b) return;
        if (a.empty()) return error("usage: runs AAAA-AAAA ...");
        for (std::string_view w : a) {
            // A label stands for its first address at the start of a range
            // and for its last byte at the end; alone, for all its bytes.
            size_t dash = w.find('-');
            AddressRange r;
            const ManifestLabel* label = nullptr;
            if (dash == std::string_view::npos) {
                if (!address(w, r.first, &label)) return;
                r.last = r.first;
                if (label && !last_byte(w, *label, r.last)) return;
            } else if (!address(w.substr(0, dash), r.first) || !address(w.substr(dash + 1), r.last, &label) ||
                       (label && !last_byte(w.substr(dash + 1), *label, r.last))) {
                return;
            }
            // Both ends belong to the range, so equal ends are valid and mean one byte. Testing
            // the two ends against the window is enough, since the window has no gaps.
            if (r.last < r.first) return error("range " + std::string(w) + " ends before it starts");
            if (b->from.empty() && (!in_window(r.first) || !in_window(r.last)))
                return error("range " + std::string(w) + " leaves bank " + hex2(bank_) + "'s window");
            b->runs.push_back(r);
        }
    }

    void entry(const std::vector<std::string_view>& a) {
        ManifestBody* b = current_body("entry");
        if (!b) return;
        if (a.empty() || a.size() > 2) return error("usage: entry [NAME] AAAA");
        ManifestEntry e;
        e.where = where_;
        // The address is the last word in both forms, so one line serves entry 4100 and entry NAME
        // 4100.
        if (!address(a.back(), e.address) || !body_address(*b, e.address)) return;
        if (a.size() == 2) {
            if (!is_identifier(a[0])) return error("bad name '" + std::string(a[0]) + "'");
            e.name = std::string(a[0]);
        } else {
            e.name = name_of(a[0]);
        }
        // An entry named after a listing's label must stand where the label is.
        if (const ManifestLabel* label = find_label(e.name);
            label && (label->bank != bank_ || label->address != e.address))
            return error("entry " + e.name + " at " + hex2(bank_) + ":" + hex4(e.address) + ", but the listing's label " +
                         e.name + " is at " + hex2(label->bank) + ":" + hex4(label->address));
        b->entries.push_back(std::move(e));
    }

    void labels(std::string_view key, const std::vector<std::string_view>& a) {
        ManifestBody* b = current_body(key);
        if (!b) return;
        if (a.empty()) return error("usage: " + std::string(key) + " AAAA ...");
        for (std::string_view w : a) {
            uint16_t v;
            if (!address(w, v) || !body_address(*b, v)) return;
            b->labels.push_back(v);
            // A return address goes into both lists, an inner one into labels alone; code that
            // walks labels therefore sees the returns too.
            if (key == "return") b->returns.push_back(v);
        }
    }

    // Needs no open body, only the current bank, and puts no window or run check on the address.
    void interpret(const std::vector<std::string_view>& a) {
        if (a.empty() || a.size() > 2) return error("usage: interpret [NAME] AAAA");
        ManifestSite s;
        s.bank = bank_;
        s.where = where_;
        if (!address(a.back(), s.address)) return;
        if (a.size() == 2) {
            if (!is_identifier(a[0])) return error("bad name '" + std::string(a[0]) + "'");
            s.name = std::string(a[0]);
        } else {
            s.name = name_of(a[0]);
        }
        out_.interpret.push_back(std::move(s));
    }

    void bind(const std::vector<std::string_view>& a) {
        unsigned target;
        if (a.size() != 2) return error("usage: bind AAAA BB");
        ManifestSite s;
        s.bank = bank_;
        s.where = where_;
        if (!address(a[0], s.address)) return;
        // Bank 0 is refused as a target. target has no value until parse_hex succeeds, so the
        // order of the two tests matters.
        if (!parse_hex(a[1], kMaxBank, target) || target == 0) return error("bad target bank '" + std::string(a[1]) + "'");
        s.target_bank = uint16_t(target);
        out_.binds.push_back(std::move(s));
    }

    // Takes several addresses and makes a site of each. An error stops at the bad word, and the
    // sites before it stay in the list.
    void site(std::string_view key, const std::vector<std::string_view>& a) {
        if (a.empty()) return error("usage: " + std::string(key) + " AAAA ...");
        for (std::string_view w : a) {
            ManifestSite s;
            s.bank = bank_;
            s.where = where_;
            if (!address(w, s.address)) return;
            (key == "unbound" ? out_.unbinds : out_.noreturns).push_back(std::move(s));
        }
    }

    std::string file_;
    Manifest& out_;
    std::vector<std::string>& errors_;
    const ManifestLabels* labels_;
    Where where_;
    // Parallel to bodies_, with the same length and order. The starting values let a file without
    // a bank line describe bank 0.
    std::vector<uint16_t> banks_{0}; // of the last bank line
    std::vector<long> bodies_{-1};   // the current body of each of those banks
    uint16_t bank_ = 0;
    long body_ = -1; // index: the vector grows while its lines are read
    bool failed_ = false;
};

} // namespace

bool parse_manifest(std::string_view text, std::string_view file, Manifest& out, std::vector<std::string>& errors,
                    const ManifestLabels* labels) {
    // A manifest of its own keeps the parser's body indices relative to this file and keeps its
    // lines from touching bodies of files read before.
    Manifest local;
    Parser p(file, local, errors, labels);
    uint32_t number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        // Blank and comment lines are counted too, so the numbers match an editor's. A last line
        // without a newline is still read, and a final newline adds no extra line.
        p.line(text.substr(pos, end - pos), ++number);
        pos = end + 1;
    }
    // A body that holds code of several groups of routines is declared again,
    // with the same bank and address, in each group's own manifest: the
    // declarations of different files make one body.
    for (auto& b : local.bodies) {
        ManifestBody* same = nullptr;
        // A body copied to RAM is never joined. Two declarations in the same file are not joined
        // with each other either, because the file names must differ. If files A and B both
        // declare bank 1, 4000, then B's runs, entries and labels are appended to A's body, which
        // keeps A's position.
        if (b.from.empty())
            for (ManifestBody& o : out.bodies)
                if (o.from.empty() && o.bank == b.bank && o.address == b.address && o.where.file != b.where.file) {
                    same = &o;
                    break;
                }
        if (!same) {
            out.bodies.push_back(std::move(b));
            continue;
        }
        same->runs.insert(same->runs.end(), b.runs.begin(), b.runs.end());
        for (auto& e : b.entries) same->entries.push_back(std::move(e));
        same->labels.insert(same->labels.end(), b.labels.begin(), b.labels.end());
        same->returns.insert(same->returns.end(), b.returns.begin(), b.returns.end());
    }
    for (auto& s : local.interpret) out.interpret.push_back(std::move(s));
    for (auto& s : local.binds) out.binds.push_back(std::move(s));
    for (auto& s : local.unbinds) out.unbinds.push_back(std::move(s));
    for (auto& s : local.noreturns) out.noreturns.push_back(std::move(s));
    // The merge above happens even after errors, so out may hold part of a bad file. The caller
    // must go by the result and not by what out contains.
    return p.ok();
}

bool parse_manifest_file(const std::string& path, Manifest& out, std::vector<std::string>& errors,
                         const ManifestLabels* labels) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": error: cannot read the manifest");
        return false;
    }
    std::ostringstream ss;
    // An empty file sets the fail bit of ss and not of in; the text is then empty, and the
    // manifest parses as one without lines.
    ss << in.rdbuf();
    std::string text = ss.str();
    if (text.size() > kMaxManifestBytes) {
        errors.push_back(path + ": error: manifest too large");
        return false;
    }
    return parse_manifest(text, path, out, errors, labels);
}

} // namespace sm83xlat
