#include "tools/sm83xlat/emit.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "runtime/sha256.h"

namespace sm83xlat {

namespace {

const char* const kReg[8] = {"ctx->b", "ctx->c", "ctx->d", "ctx->e", "ctx->h", "ctx->l", nullptr, "ctx->a"};
const char* const kAlu[8] = {"gb_add8", "gb_adc8", "gb_sub8", "gb_sbc8", "gb_and8", "gb_xor8", "gb_or8", "gb_cp8"};
const char* const kShift[8] = {"gb_rlc", "gb_rrc", "gb_rl", "gb_rr", "gb_sla", "gb_sra", "gb_swap", "gb_srl"};
const char* const kPair[4] = {"ctx->bc", "ctx->de", "ctx->hl", "ctx->sp"};
const char* const kCond[4] = {"!ctx->f_z", "ctx->f_z", "!ctx->f_c", "ctx->f_c"};
constexpr const char* kRead = "Quenvale__USA__fast_read8";
constexpr const char* kWrite = "Quenvale__USA__fast_write8";

std::string h2(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "0x%02X", v & 0xFF);
    return b;
}
std::string h4(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "0x%04X", v & 0xFFFF);
    return b;
}
std::string label(uint16_t a) { return "L_" + hex4(a); }

// Where code comes in other than from the instruction before: a body's
// seeds, every constant jump's and call's target, and every call's return
// point, each with where it comes from (`kOutside` for a seed or a return).
// Runs of plain instructions start at these, and go on through one only
// where every way in is a jump of the run's own.
using Site = std::pair<size_t, uint16_t>;
constexpr Site kOutside{SIZE_MAX, 0};
using Entries = std::map<Site, std::vector<Site>>;
Entries entry_points(const Program& p) {
    Entries e;
    std::vector<uint16_t> targets;
    for (size_t b = 0; b < p.bodies.size(); b++) {
        for (uint16_t a : p.bodies[b].seeds) e[{b, a}].push_back(kOutside);
        for (const auto& [a, in] : p.bodies[b].code) {
            p.successors(p.bodies[b], in, targets);
            for (uint16_t t : targets) {
                const Destination d = p.destination(b, a, t);
                if (d.kind == Destination::routine) e[{d.body, d.address}].push_back({b, a});
            }
            if (!in.d.prefixed && (is_call(in.d.opcode) || is_rst(in.d.opcode)))
                e[{b, uint16_t(a + in.length)}].push_back(kOutside);
        }
    }
    return e;
}

// The names a run's copy of the registers rewrites (see `GBXlatRegs`).
bool is_register(const std::string& name) {
    static const std::set<std::string> names = {"a", "b", "c", "d", "e", "h", "l", "bc", "de", "hl", "sp",
                                                "f_z", "f_n", "f_h", "f_c"};
    return names.count(name) != 0;
}
// Helpers on any record with the registers, with what each reads beyond its
// operands and what it writes.
struct HelperUse {
    const char* reads;
    const char* writes;
};
const std::map<std::string, HelperUse>& register_helpers() {
    static const char* const kAll = "f_z f_n f_h f_c";
    static const std::map<std::string, HelperUse> helpers = {
        {"gb_add8", {"a", "a f_z f_n f_h f_c"}}, {"gb_adc8", {"a f_c", "a f_z f_n f_h f_c"}},
        {"gb_sub8", {"a", "a f_z f_n f_h f_c"}}, {"gb_sbc8", {"a f_c", "a f_z f_n f_h f_c"}},
        {"gb_and8", {"a", "a f_z f_n f_h f_c"}}, {"gb_xor8", {"a", "a f_z f_n f_h f_c"}},
        {"gb_or8", {"a", "a f_z f_n f_h f_c"}},  {"gb_cp8", {"a", kAll}},
        {"gb_inc8", {"", "f_z f_n f_h"}},        {"gb_dec8", {"", "f_z f_n f_h"}},
        {"gb_add16", {"hl", "hl f_n f_h f_c"}},  {"gb_rlc", {"", kAll}},
        {"gb_rrc", {"", kAll}},                  {"gb_rl", {"f_c", kAll}},
        {"gb_rr", {"f_c", kAll}},                {"gb_sla", {"", kAll}},
        {"gb_sra", {"", kAll}},                  {"gb_srl", {"", kAll}},
        {"gb_swap", {"", kAll}},                 {"gb_bit", {"", "f_z f_n f_h"}},
        {"gb_rlca", {"a", "a f_z f_n f_h f_c"}}, {"gb_rrca", {"a", "a f_z f_n f_h f_c"}},
        {"gb_rla", {"a f_c", "a f_z f_n f_h f_c"}}, {"gb_rra", {"a f_c", "a f_z f_n f_h f_c"}},
        {"gb_daa", {"a f_n f_h f_c", "a f_z f_h f_c"}}};
    return helpers;
}
// Run helpers that take the context for memory and the copy for registers,
// and the registers each reads and writes.
const std::map<std::string, HelperUse>& memory_helpers() {
    static const std::map<std::string, HelperUse> helpers = {
        {"gb_xlat_hl_read_owed", {"hl", "a hl"}}, {"gb_xlat_hl_write_owed", {"hl", "hl"}},
        {"gb_xlat_stack_put", {"sp", "sp"}},      {"gb_xlat_stack_take", {"sp", "sp"}},
        {"gb_xlat_stack_inert_read", {"sp", ""}}, {"gb_xlat_stack_inert_write", {"sp", ""}}};
    return helpers;
}

bool ident_char(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }

// The code of a run on its copy `r` of the registers: `ctx->x` becomes
// `r.x`, a register helper takes `&r`, a memory helper `ctx, r`.
std::string on_copy(const std::string& code) {
    std::string out;
    for (size_t i = 0; i < code.size();) {
        if (code.compare(i, 5, "ctx->") == 0 && (i == 0 || !ident_char(code[i - 1]))) {
            size_t j = i + 5;
            while (j < code.size() && ident_char(code[j])) j++;
            const std::string name = code.substr(i + 5, j - i - 5);
            if (is_register(name)) {
                out += "r." + name;
                i = j;
                continue;
            }
        }
        if (ident_char(code[i]) && (i == 0 || !ident_char(code[i - 1]))) {
            size_t j = i;
            while (j < code.size() && ident_char(code[j])) j++;
            const std::string name = code.substr(i, j - i);
            out += name;
            i = j;
            if (code.compare(i, 4, "(ctx") == 0 && (i + 4 == code.size() || !ident_char(code[i + 4]))) {
                if (register_helpers().count(name)) {
                    out += "(&r";
                    i += 4;
                } else if (memory_helpers().count(name)) {
                    out += "(ctx, r";
                    i += 4;
                }
            }
            continue;
        }
        out += code[i++];
    }
    return out;
}

// The register groups run code on its copy reads and writes: "a", "bc",
// "de", "hl", "sp" and each flag.
struct RegisterUse {
    std::set<std::string> used, written;
};
std::string register_group(const std::string& name) {
    if (name == "b" || name == "c") return "bc";
    if (name == "d" || name == "e") return "de";
    if (name == "h" || name == "l") return "hl";
    return name;
}
void note_use(const std::string& code, RegisterUse& use) {
    const auto add = [&use](const std::string& names, bool write) {
        std::istringstream words(names);
        for (std::string w; words >> w;) {
            use.used.insert(register_group(w));
            if (write) use.written.insert(register_group(w));
        }
    };
    for (size_t i = 0; i < code.size(); i++) {
        if (!ident_char(code[i]) || (i > 0 && ident_char(code[i - 1]))) continue;
        size_t j = i;
        while (j < code.size() && ident_char(code[j])) j++;
        const std::string name = code.substr(i, j - i);
        if (name == "r" && j < code.size() && code[j] == '.') {
            size_t k = j + 1;
            while (k < code.size() && ident_char(code[k])) k++;
            const std::string field = code.substr(j + 1, k - j - 1);
            size_t m = k;
            while (m < code.size() && code[m] == ' ') m++;
            const bool assign = m < code.size() &&
                                ((code[m] == '=' && (m + 1 >= code.size() || code[m + 1] != '=')) ||
                                 (std::strchr("&|^+-", code[m]) && m + 1 < code.size() && code[m + 1] == '='));
            add(field, assign);
            i = k - 1;
            continue;
        }
        const auto& regs = register_helpers();
        const auto& memory = memory_helpers();
        if (code.compare(j, 3, "(&r") == 0 && regs.count(name)) {
            add(regs.at(name).reads, false);
            add(regs.at(name).writes, true);
        } else if (code.compare(j, 7, "(ctx, r") == 0 && memory.count(name)) {
            add(memory.at(name).reads, false);
            add(memory.at(name).writes, true);
        }
        i = j - 1;
    }
}

class BodyWriter {
public:
    BodyWriter(const Program& p, size_t body, const Chunk& chunk, const Entries& entries, std::string& out,
               std::set<std::string>& refs)
        : p_(p), body_(p.bodies[body]), index_(body), chunk_(chunk), entries_(entries), o_(out), refs_(refs) {}

    void write() {
        o_ += "GBXlatNext " + chunk_.name + "(GBContext* ctx) {\n    switch (ctx->pc) {\n";
        std::vector<const Instr*> list;
        for (auto it = body_.code.lower_bound(chunk_.first); it != body_.code.end() && it->first <= chunk_.last; ++it)
            list.push_back(&it->second);
        for (const Instr* in : list) o_ += "    case " + h4(in->address) + ": goto " + label(in->address) + ";\n";
        // A pc that matches no label runs the body from its first instruction.
        o_ += "    default: goto " + label(list.front()->address) + ";\n    }\n";
        // Each instruction's owed form, where it has one and goes on to the next.
        std::vector<RunStep> forms(list.size());
        for (size_t i = 0; i < list.size(); i++) {
            next_ = i + 1 < list.size() ? int32_t(list[i + 1]->address) : -1;
            forms[i] = probe(*list[i]);
        }
        // A run starts after the last one, and at a loop's head inside one
        // (where the code comes back round once its span has run out).
        size_t taken = 0;
        for (size_t i = 0; i < list.size(); i++) {
            next_ = i + 1 < list.size() ? int32_t(list[i + 1]->address) : -1;
            const size_t end = i >= taken || loop_head(*list[i]) ? run_end(list, forms, i) : i;
            if (end - i < 2) {
                instruction(*list[i]);
                continue;
            }
            taken = std::max(taken, end);
            head(*list[i]);
            run(list, forms, i, end);
            instruction(*list[i], false);
        }
        o_ += "}\n\n";
    }

private:
    // An instruction as a run of plain instructions takes it: one whose
    // whole time can be owed once its check (on the machine as the run has
    // left it) holds, whose memory access then goes straight to inert
    // memory. It goes on to the next instruction of this function, or is a
    // jump that may leave (`branch`: conditional, `leave`: always; a taken
    // branch owes `cycles`, one not taken `fall`).
    struct RunStep {
        enum Flow { on, branch, leave };
        bool ok = false;
        std::string check; // empty: always
        std::string effect;
        unsigned cycles = 0;
        Flow flow = on;
        std::string condition;
        unsigned fall = 0;
        std::optional<uint16_t> target; // none: the effect sets pc
    };
    // Long enough to take a loop body whole, short enough that the span it
    // owes at once mostly fits in what is left of a quiet span.
    static constexpr size_t kRunLimit = 16;

    void line(const std::string& s) { o_ += "    " + s + "\n"; }

    RunStep probe(const Instr& in) {
        RunStep step;
        const size_t mark = o_.size();
        const std::string tail = tail_, store = store_check_;
        const bool checked = checked_;
        probing_ = &step;
        instruction(in);
        probing_ = nullptr;
        o_.resize(mark);
        tail_ = tail;
        store_check_ = store;
        checked_ = checked;
        if (step.ok && step.flow != RunStep::leave) {
            const Destination d = p_.destination(index_, in.address, after_);
            step.ok = d.kind == Destination::routine && d.body == index_ && in_chunk(d.address) && int32_t(after_) == next_;
        }
        return step;
    }

    void run_step(RunStep step) {
        step.ok = true;
        *probing_ = std::move(step);
    }
    static RunStep plain(std::string check, std::string effect, unsigned cycles) {
        RunStep s;
        s.check = std::move(check);
        s.effect = std::move(effect);
        s.cycles = cycles;
        return s;
    }
    // A jump or call that always leaves the run (to `target`, or where its effect sets pc).
    static RunStep leaving(std::string check, std::string effect, unsigned cycles, std::optional<uint16_t> target) {
        RunStep s = plain(std::move(check), std::move(effect), cycles);
        s.flow = RunStep::leave;
        s.target = target;
        return s;
    }

    // The instructions from list[first] on that one run takes: plain ones,
    // up to the limit, on to a jump that always leaves or a branch back out
    // of it. Code may come in inside it only where every way in is a jump of
    // the run's own, which then goes on inside it.
    size_t run_end(const std::vector<const Instr*>& list, const std::vector<RunStep>& forms, size_t first) const {
        size_t end = first;
        while (end < list.size() && forms[end].ok && end - first < kRunLimit) {
            const RunStep& f = forms[end];
            const bool back = f.flow == RunStep::branch && *f.target <= list[end]->address;
            const bool last = f.flow == RunStep::leave || (back && *f.target < list[first]->address);
            end++;
            if (last) break;
        }
        for (bool cut = true; cut;) {
            cut = false;
            for (size_t m = first + 1; m < end && !cut; m++) {
                const auto e = entries_.find({index_, list[m]->address});
                if (e == entries_.end()) continue;
                for (const Site& from : e->second) {
                    bool inside = false;
                    for (size_t k = first; k < end && !inside; k++)
                        inside = from == Site{index_, list[k]->address} && forms[k].flow != RunStep::on;
                    if (!inside) {
                        end = m;
                        cut = true;
                        break;
                    }
                }
            }
        }
        return end;
    }

    bool loop_head(const Instr& in) const {
        const auto e = entries_.find({index_, in.address});
        if (e == entries_.end()) return false;
        for (const Site& from : e->second)
            if (from.first == index_ && from.second >= in.address) return true;
        return false;
    }

    // Instructions [first, end) owed as one span, where it fits: every owe
    // would have fitted, and nothing in between could have looked. A branch
    // is owed as taken; where it is not, or where the run leaves early, the
    // time not spent is given back. An instruction whose check fails gives
    // back the time from it on and goes on in its own exact code, on the
    // machine the owed ones left.
    //
    // The run works on copies of the registers and of the quiet span's room
    // (nothing else can read them until it leaves, and every way out stores
    // back what it may have written: the time owed moves with the room).
    // A jump forward inside the run goes on there; one back owes the next
    // pass from its target and goes round, or leaves where that does not fit.
    void run(const std::vector<const Instr*>& list, const std::vector<RunStep>& forms, size_t first, size_t end) {
        const size_t n = end - first;
        // Cycles from each step to the end, and the not-taken refunds owed
        // back before each step, along the straight path.
        std::vector<unsigned> rest(n + 1, 0), refund(n + 1, 0);
        for (size_t k = n; k-- > 0;) rest[k] = rest[k + 1] + forms[first + k].cycles;
        for (size_t k = 0; k < n; k++) {
            const RunStep& f = forms[first + k];
            refund[k + 1] = refund[k] + (f.flow == RunStep::branch ? f.cycles - f.fall : 0);
        }
        std::map<uint16_t, size_t> at;
        for (size_t k = 0; k < n; k++) at[list[first + k]->address] = k;
        // The step a jump taken at step k goes on at inside the run.
        const auto inside = [&](size_t k) -> std::optional<size_t> {
            const RunStep& f = forms[first + k];
            if (!f.target || f.flow == RunStep::on) return {};
            const auto j = at.find(*f.target);
            if (j == at.end()) return {};
            if (j->second > k && (f.flow != RunStep::branch || rest[k + 1] - rest[j->second] + refund[k] <
                                                                     refund[j->second]))
                return {};
            return j->second;
        };
        std::set<size_t> labels;
        RegisterUse use;
        for (size_t k = 0; k < n; k++) {
            const RunStep& f = forms[first + k];
            if (const auto j = inside(k)) labels.insert(*j);
            note_use(on_copy(f.check), use);
            note_use(on_copy(f.effect), use);
            note_use(on_copy(f.condition), use);
        }
        std::string store = "gb_xlat_settle(ctx, q0, q);";
        for (const std::string& g : use.written) store += " ctx->" + g + " = r." + g + ";";

        const RunStep& lead = forms[first];
        line("if (" + (lead.check.empty() ? "" : lead.check + " && ") + "gb_xlat_owe(ctx, " + std::to_string(rest[0]) +
             ")) {");
        line("    const uint32_t q0 = ctx->tick_quiet;");
        line("    uint32_t q = q0;");
        if (!use.used.empty()) {
            line("    GBXlatRegs r;");
            std::string load;
            for (const std::string& g : use.used) load += "r." + g + " = ctx->" + g + "; ";
            load.pop_back();
            line("    " + load);
        }
        const auto give_back = [&](const std::string& indent, unsigned count) {
            if (count) line(indent + "q += " + std::to_string(count) + ";");
        };
        const auto leave = [&](const std::string& indent, unsigned back, std::optional<uint16_t> target) {
            give_back(indent, back);
            line(indent + store);
            if (!target) return line(indent + "return {};");
            line(indent + "ctx->pc = " + h4(*target) + ";");
            leave_to(*target, indent);
        };
        const auto step_label = [&](size_t k) {
            return "F_" + hex4(list[first]->address) + "_" + hex4(list[first + k]->address);
        };
        // A jump taken at step k to step j inside the run.
        const auto go_inside = [&](const std::string& indent, size_t k, size_t j) {
            if (j > k) {
                give_back(indent, rest[k + 1] - rest[j] + refund[k] - refund[j]);
                return line(indent + "goto " + step_label(j) + ";");
            }
            const std::string check = j == 0 && !lead.check.empty() ? on_copy(lead.check) + " && " : "";
            line(indent + "if (" + check + "gb_xlat_owe_local(q, " +
                 std::to_string(rest[j] + refund[j] - rest[k + 1] - refund[k]) + ")) goto " + step_label(j) + ";");
            leave(indent, rest[k + 1] + refund[k], list[first + j]->address);
        };
        for (size_t k = 0; k < n; k++) {
            const RunStep& f = forms[first + k];
            site_ = list[first + k]->address;
            if (labels.count(k)) line(step_label(k) + ":;");
            if (k != 0 && !f.check.empty()) {
                line("    if (!(" + on_copy(f.check) + ")) {");
                leave("        ", rest[k] + refund[k], site_);
                line("    }");
            }
            if (f.flow == RunStep::branch) {
                line("    if (" + on_copy(f.condition) + ") {");
                if (const auto j = inside(k)) go_inside("        ", k, *j);
                else leave("        ", rest[k + 1] + refund[k], *f.target);
                line("    }");
                continue;
            }
            if (!f.effect.empty()) line("    " + on_copy(f.effect));
            if (f.flow == RunStep::leave) {
                if (const auto j = inside(k)) go_inside("    ", k, *j);
                else leave("    ", refund[k], f.target);
                line("}");
                return;
            }
        }
        leave("    ", refund[n], uint16_t(list[end - 1]->address + list[end - 1]->length));
        line("}");
    }

    // The transfer of a jump from the run, pc already set.
    void leave_to(uint16_t target, const std::string& indent) {
        const Destination d = p_.destination(index_, site_, target);
        if (d.kind == Destination::dispatcher) return line(indent + "return {};");
        const Chunk& c = p_.bodies[d.body].chunk_of(d.address);
        if (d.body == index_ && &c == &chunk_) return line(indent + "goto " + label(d.address) + ";");
        line(indent + "return {" + c.name + "};");
        refs_.insert(c.name);
    }

    // The instruction's last timed step (`tail_`, when it is one of the fused
    // helpers) and, with `check`, the return when the runtime asked for it.
    void finish(bool check) {
        if (checked_) {
            // The instruction's own branches have checked where they must.
            checked_ = false;
        } else if (tail_.empty()) {
            if (check) line("if (gb_xlat_boundary(ctx)) return {};");
        } else {
            line(check ? "if (" + tail_ + ") return {};" : "(void)" + tail_ + ";");
            tail_.clear();
        }
    }

    // After an instruction that goes on to `to` without a jump of its own.
    // Both returns go back to the dispatcher, so their order is free.
    void continue_at(uint16_t to) {
        Destination d = p_.destination(index_, site_, to);
        finish(d.kind != Destination::dispatcher);
        if (!store_check_.empty()) {
            line("if (" + store_check_ + ") return {};");
            store_check_.clear();
        }
        if (d.kind == Destination::routine && d.body == index_ && in_chunk(d.address) && int32_t(to) == next_) return;
        go(d, false);
    }

    bool in_chunk(uint16_t a) const { return a >= chunk_.first && a <= chunk_.last; }

    // Control passes to d: a label here, another routine, or the dispatcher.
    void go(const Destination& d, bool check) {
        finish(check && d.kind != Destination::dispatcher);
        if (d.kind == Destination::dispatcher) {
            line("return {};");
            return;
        }
        const Body& target = p_.bodies[d.body];
        const Chunk& c = target.chunk_of(d.address);
        if (d.body == index_ && &c == &chunk_) {
            line("goto " + label(d.address) + ";");
        } else {
            line("return {" + c.name + "};");
            refs_.insert(c.name);
        }
    }

    void go_to(uint16_t target) { go(p_.destination(index_, site_, target), true); }

    std::string next_pc() const { return "ctx->pc = " + h4(after_) + ";"; }

    void simple(const std::string& effect, unsigned cycles) {
        if (probing_) return run_step(plain("", effect, cycles));
        if (!effect.empty()) line(effect);
        line(next_pc());
        tail_ = "gb_xlat_tick(ctx, " + std::to_string(cycles) + ")";
        continue_at(after_);
    }

    // One memory access on the instruction's last T-cycle. Where the address
    // is inert memory and the whole time can be owed, nothing can tell on
    // which T-cycle the access fell, nor stop the code: it goes straight to
    // memory. Otherwise the exact sequence and its check.
    void access(const std::string& effect, unsigned cycles, const std::string& address, int constant = -1) {
        const bool write = effect.find(kWrite) != std::string::npos;
        const bool never_inert = constant >= 0 && !(write ? inert_write(uint16_t(constant)) : inert_read(uint16_t(constant)));
        if (never_inert) {
            if (probing_) return;
            exact_access(effect, cycles);
            return continue_at(after_);
        }
        std::string direct = effect;
        const std::string from = write ? kWrite : kRead, to = write ? "gb_xlat_inert_write" : "gb_xlat_inert_read";
        direct.replace(direct.find(from), from.size(), to);
        if (probing_) {
            const std::string check =
                constant >= 0 ? "" : std::string(write ? "zorv_inert_write(" : "zorv_inert_read(") + address + ")";
            return run_step(plain(check, direct, cycles));
        }
        line(std::string("if (gb_xlat_owe_") + (write ? "write" : "read") + "(ctx, " + address + ", " +
             std::to_string(cycles) + ")) {");
        line("    " + direct);
        line("    " + next_pc());
        line("} else {");
        const size_t mark = o_.size();
        exact_access(effect, cycles);
        line("if (gb_xlat_boundary(ctx)) return {};");
        std::string branch = o_.substr(mark);
        o_.resize(mark);
        std::istringstream lines(branch);
        for (std::string l; std::getline(lines, l);) o_ += "    " + l + "\n";
        line("}");
        checked_ = true;
        continue_at(after_);
    }

    void exact_access(const std::string& effect, unsigned cycles) {
        line("gb_tick(ctx, " + std::to_string(cycles - 1) + ");");
        line(effect);
        line("gb_tick(ctx, 1);");
        line(next_pc());
    }

    static bool inert_read(uint16_t a) {
        return a < 0x8000 || (a >= 0xC000 && a < 0xE000) || (a >= 0xFF80 && a != 0xFFFF);
    }
    static bool inert_write(uint16_t a) { return (a >= 0xC000 && a < 0xE000) || (a >= 0xFF80 && a != 0xFFFF); }

    void helper(const std::string& effect) {
        line(effect);
        line(next_pc());
        continue_at(after_);
    }

    // A helper that ends the instruction, pc included, and says whether to
    // return; `check` and `effect` are its form in a run.
    void fused(const std::string& call, const std::string& check, const std::string& effect, unsigned cycles) {
        if (probing_) return run_step(plain(check, effect, cycles));
        tail_ = call.substr(0, call.size() - 1) + ", " + h4(after_) + ")";
        continue_at(after_);
    }

    void instruction(const Instr& in, bool with_head = true) {
        site_ = in.address;
        after_ = uint16_t(in.address + in.length);
        if (with_head && !probing_) head(in);
        store_check_ = mapper_store_check(in);
        if (in.d.prefixed) return cb(in.d.opcode);
        base(in);
    }

    void head(const Instr& in) {
        char text[64];
        sm83_disasm(in.bytes, in.length, in.address, text, sizeof text);
        std::string bytes;
        for (unsigned i = 0; i < in.length; i++) {
            char b[4];
            std::snprintf(b, sizeof b, "%02X ", in.bytes[i]);
            bytes += b;
        }
        char text_line[128];
        std::snprintf(text_line, sizeof text_line, "%s: // %02x:%04x  %-9s %s\n", label(in.address).c_str(), body_.bank & 0xFF,
                      in.address, bytes.c_str(), text);
        o_ += text_line;
    }

    void cb(uint8_t op) {
        unsigned r = op & 7, n = (op >> 3) & 7, group = op >> 6;
        std::string mask = h2(1u << n);
        if (r != 6) {
            std::string reg = kReg[r];
            switch (group) {
            case 0: return simple(reg + " = " + kShift[n] + "(ctx, " + reg + ");", 8);
            case 1: return simple("gb_bit(ctx, " + std::to_string(n) + ", " + reg + ");", 8);
            case 2: return simple(reg + " &= (uint8_t)~" + mask + ";", 8);
            default: return simple(reg + " |= " + mask + ";", 8);
            }
        }
        // The (HL) forms always use the bus; the write follows the read at once.
        if (group == 1) return helper("gb_bit(ctx, " + std::to_string(n) + ", zorv_timed_bus_read8(ctx, ctx->hl, 11));");
        std::string v = "v";
        std::string op_text = group == 0   ? std::string(kShift[n]) + "(ctx, v)"
                              : group == 2 ? "(uint8_t)(v & ~" + mask + ")"
                                           : "(uint8_t)(v | " + mask + ")";
        line("{");
        line("    uint8_t v = zorv_timed_bus_read8(ctx, ctx->hl, 11);");
        line("    gb_write8(ctx, ctx->hl, " + op_text + ");");
        line("    gb_tick(ctx, 4);");
        line("}");
        line(next_pc());
        continue_at(after_);
    }

    void base(const Instr& in) {
        uint8_t op = in.d.opcode;
        uint8_t n8 = in.bytes[1];
        uint16_t nn = in.d.operand;
        std::string n = h2(n8);
        if (op >= 0x40 && op < 0x80) return load(op);
        if (op >= 0x80 && op < 0xC0) {
            const char* fn = kAlu[(op >> 3) & 7];
            unsigned r = op & 7;
            if (r == 6) return access(std::string(fn) + "(ctx, " + kRead + "(ctx, ctx->hl));", 8, "ctx->hl");
            return simple(std::string(fn) + "(ctx, " + kReg[r] + ");", 4);
        }
        switch (op) {
        case 0x00: return simple("", 4);
        case 0x01: case 0x11: case 0x21: case 0x31: return simple(std::string(kPair[op >> 4]) + " = " + h4(nn) + ";", 12);
        case 0x02: return access(std::string(kWrite) + "(ctx, ctx->bc, ctx->a);", 8, "ctx->bc");
        case 0x12: return access(std::string(kWrite) + "(ctx, ctx->de, ctx->a);", 8, "ctx->de");
        case 0x0A: return access("ctx->a = " + std::string(kRead) + "(ctx, ctx->bc);", 8, "ctx->bc");
        case 0x1A: return access("ctx->a = " + std::string(kRead) + "(ctx, ctx->de);", 8, "ctx->de");
        case 0x22: case 0x32: {
            const std::string d = op == 0x22 ? "1" : "-1";
            return fused("gb_xlat_hl_write_auto(ctx, ctx->a, " + d + ")", "zorv_inert_write(ctx->hl)",
                         "gb_xlat_hl_write_owed(ctx, ctx->a, " + d + ");", 8);
        }
        case 0x2A: case 0x3A: {
            const std::string d = op == 0x2A ? "1" : "-1";
            return fused("gb_xlat_hl_read_auto(ctx, " + d + ")", "zorv_inert_read(ctx->hl)",
                         "gb_xlat_hl_read_owed(ctx, " + d + ");", 8);
        }
        case 0x03: case 0x13: case 0x23: case 0x33: case 0x0B: case 0x1B: case 0x2B: case 0x3B: {
            const std::string pair = kPair[op >> 4], up = (op & 8) ? "-" : "+";
            return fused(std::string((op & 8) ? "gb_xlat_dec16" : "gb_xlat_inc16") + "(ctx, &" + pair + ")",
                         "gb_xlat_step16_owes(" + pair + ")", pair + " = (uint16_t)(" + pair + " " + up + " 1);", 8);
        }
        case 0x09: case 0x19: case 0x29: case 0x39: return simple("gb_add16(ctx, " + std::string(kPair[op >> 4]) + ");", 8);
        case 0x04: case 0x0C: case 0x14: case 0x1C: case 0x24: case 0x2C: case 0x3C: {
            std::string r = kReg[(op >> 3) & 7];
            return simple(r + " = gb_inc8(ctx, " + r + ");", 4);
        }
        case 0x05: case 0x0D: case 0x15: case 0x1D: case 0x25: case 0x2D: case 0x3D: {
            std::string r = kReg[(op >> 3) & 7];
            return simple(r + " = gb_dec8(ctx, " + r + ");", 4);
        }
        case 0x34: case 0x35:
            // Read on T-cycle 8, write at once, then the last machine cycle.
            line("{");
            line("    uint8_t v = zorv_timed_bus_read8(ctx, ctx->hl, 7);");
            line(std::string("    gb_write8(ctx, ctx->hl, ") + (op == 0x34 ? "gb_inc8" : "gb_dec8") + "(ctx, v));");
            line("    gb_tick(ctx, 4);");
            line("}");
            line(next_pc());
            return continue_at(after_);
        case 0x06: case 0x0E: case 0x16: case 0x1E: case 0x26: case 0x2E: case 0x3E:
            return simple(std::string(kReg[(op >> 3) & 7]) + " = " + n + ";", 8);
        case 0x36: return access(std::string(kWrite) + "(ctx, ctx->hl, " + n + ");", 12, "ctx->hl");
        case 0x07: return simple("gb_rlca(ctx);", 4);
        case 0x0F: return simple("gb_rrca(ctx);", 4);
        case 0x17: return simple("gb_rla(ctx);", 4);
        case 0x1F: return simple("gb_rra(ctx);", 4);
        case 0x27: return simple("gb_daa(ctx);", 4);
        case 0x2F: return simple("ctx->a = (uint8_t)~ctx->a; ctx->f_n = 1; ctx->f_h = 1;", 4);
        case 0x37: return simple("ctx->f_n = 0; ctx->f_h = 0; ctx->f_c = 1;", 4);
        case 0x3F: return simple("ctx->f_n = 0; ctx->f_h = 0; ctx->f_c = !ctx->f_c;", 4);
        case 0x08:
            line("gb_write16(ctx, " + h4(nn) + ", ctx->sp);");
            line(next_pc());
            line("gb_tick(ctx, 20);");
            if (writes_mapper(nn)) return line("return {};");
            return continue_at(after_);
        case 0x10:
            // The byte after STOP is skipped.
            line("ctx->pc = " + h4(uint16_t(in.address + 2)) + ";");
            line("gb_stop(ctx);");
            line("gb_tick(ctx, 4);");
            return line("return {};");
        case 0x18: {
            uint16_t t = uint16_t(after_ + int8_t(n8));
            if (probing_) return run_step(leaving("", "", 12, t));
            tail_ = "gb_xlat_jump(ctx, " + h4(t) + ", 12)";
            return go_to(t);
        }
        case 0x20: case 0x28: case 0x30: case 0x38: {
            uint16_t t = uint16_t(after_ + int8_t(n8));
            return conditional(op, "gb_xlat_jump(ctx, " + h4(t) + ", 12)", t, 8);
        }
        case 0xC2: case 0xCA: case 0xD2: case 0xDA:
            return conditional(op, "gb_xlat_jump(ctx, " + h4(nn) + ", 16)", nn, 12);
        case 0xC3:
            if (probing_) return run_step(leaving("", "", 16, nn));
            tail_ = "gb_xlat_jump(ctx, " + h4(nn) + ", 16)";
            return go_to(nn);
        case 0xC4: case 0xCC: case 0xD4: case 0xDC:
            return conditional(op, "gb_xlat_call(ctx, " + h4(nn) + ", " + h4(after_) + ", 16)", nn, 12);
        case 0xCD:
            if (probing_)
                return run_step(leaving("gb_xlat_stack_inert_write(ctx)", "gb_xlat_stack_put(ctx, " + h4(after_) + ");",
                                        24, nn));
            tail_ = "gb_xlat_call(ctx, " + h4(nn) + ", " + h4(after_) + ", 16)";
            return go_to(nn);
        case 0xC7: case 0xCF: case 0xD7: case 0xDF: case 0xE7: case 0xEF: case 0xF7: case 0xFF:
            if (probing_)
                return run_step(leaving("gb_xlat_stack_inert_write(ctx)", "gb_xlat_stack_put(ctx, " + h4(after_) + ");",
                                        16, uint16_t(op & 0x38)));
            tail_ = "gb_xlat_call(ctx, " + h4(op & 0x38) + ", " + h4(after_) + ", 8)";
            return go_to(op & 0x38);
        case 0xC0: case 0xC8: case 0xD0: case 0xD8:
            line("if (" + std::string(kCond[(op >> 3) & 3]) + ") {");
            line("    gb_xlat_ret(ctx, 8);");
            line("    return {};");
            line("}");
            tail_ = "gb_xlat_jump(ctx, " + h4(after_) + ", 8)";
            return continue_at(after_);
        case 0xC9:
            if (probing_)
                return run_step(leaving("gb_xlat_stack_inert_read(ctx)", "ctx->pc = gb_xlat_stack_take(ctx);", 16, {}));
            line("gb_xlat_ret(ctx, 4);");
            return line("return {};");
        case 0xD9:
            line("zorv_timed_reti(ctx);");
            return line("return {};");
        case 0xE9:
            line("zorv_timed_jump(ctx, ctx->hl, 4);");
            return line("return {};");
        case 0xC1: case 0xD1: case 0xE1: {
            const std::string pair = kPair[(op >> 4) & 3];
            return fused("gb_xlat_pop16(ctx, &" + pair + ")", "gb_xlat_stack_inert_read(ctx)",
                         pair + " = gb_xlat_stack_take(ctx);", 12);
        }
        case 0xF1:
            line("{");
            line("    uint16_t v = zorv_timed_pop16(ctx);");
            line("    ctx->a = (uint8_t)(v >> 8);");
            line("    gb_unpack_flags(ctx, (uint8_t)v);");
            line("}");
            line(next_pc());
            return continue_at(after_);
        case 0xC5: case 0xD5: case 0xE5: {
            const std::string pair = kPair[(op >> 4) & 3];
            return fused("gb_xlat_push16(ctx, " + pair + ")", "gb_xlat_stack_inert_write(ctx)",
                         "gb_xlat_stack_put(ctx, " + pair + ");", 16);
        }
        case 0xF5:
            line("gb_pack_flags(ctx);");
            return helper("zorv_timed_push16(ctx, (uint16_t)(ctx->a << 8 | (ctx->f & 0xF0)));");
        case 0xC6: case 0xCE: case 0xD6: case 0xDE: case 0xE6: case 0xEE: case 0xF6: case 0xFE:
            return simple(std::string(kAlu[(op >> 3) & 7]) + "(ctx, " + n + ");", 8);
        case 0xE0: return store_const(uint16_t(0xFF00 + n8), 12);
        case 0xF0:
            return access("ctx->a = " + std::string(kRead) + "(ctx, " + h4(0xFF00 + n8) + ");", 12, h4(0xFF00 + n8),
                          0xFF00 + n8);
        case 0xE2:
            return access(std::string(kWrite) + "(ctx, (uint16_t)(0xFF00 + ctx->c), ctx->a);", 8,
                          "(uint16_t)(0xFF00 + ctx->c)");
        case 0xF2:
            return access("ctx->a = " + std::string(kRead) + "(ctx, (uint16_t)(0xFF00 + ctx->c));", 8,
                          "(uint16_t)(0xFF00 + ctx->c)");
        case 0xEA: return store_const(nn, 16);
        case 0xFA: return access("ctx->a = " + std::string(kRead) + "(ctx, " + h4(nn) + ");", 16, h4(nn), nn);
        case 0xE8: return helper("zorv_timed_add_sp(ctx, " + h4(uint16_t(in.address + 1)) + ");");
        case 0xF8: return helper("zorv_timed_ld_hl_sp_n(ctx, " + h4(uint16_t(in.address + 1)) + ");");
        case 0xF9: return simple("ctx->sp = ctx->hl;", 8);
        case 0xF3: return simple("ctx->ime = 0; ctx->ime_pending = 0;", 4);
        case 0xFB:
            // The tick that completes EI takes the full path, which can stop the code.
            line("ctx->ime_pending = 1;");
            line(next_pc());
            tail_ = "gb_xlat_tick_full(ctx, 4)";
            return continue_at(after_);
        default: break; // unused opcodes are never translated
        }
        line("return {};");
    }

    // A store to a constant address. Banked code that writes the mapper may
    // have mapped another bank under itself: the dispatcher looks again.
    void store_const(uint16_t address, unsigned cycles) {
        if (inert_write(address))
            return access(std::string(kWrite) + "(ctx, " + h4(address) + ", ctx->a);", cycles, h4(address), address);
        line("gb_tick(ctx, " + std::to_string(cycles - 1) + ");");
        line(std::string(kWrite) + "(ctx, " + h4(address) + ", ctx->a);");
        line("gb_tick(ctx, 1);");
        line(next_pc());
        if (writes_mapper(address)) return line("return {};");
        continue_at(after_);
    }

    bool writes_mapper(uint16_t address) const { return address < 0x8000 && in_banked_rom(); }

    bool in_banked_rom() const { return body_.bank != 0 && !p_.spaces[body_.space].ram; }

    // Stores through a register pair in banked code: when the address was a
    // mapper register, the dispatcher looks again (as for constant stores).
    // The pair is read after the instruction, so HL+/- are undone.
    std::string mapper_store_check(const Instr& in) const {
        if (!in_banked_rom()) return {};
        const uint8_t op = in.d.opcode;
        if (in.d.prefixed) return ((op & 7) == 6 && (op >> 6) != 1) ? "ctx->hl < 0x8000" : "";
        switch (op) {
        case 0x02: return "ctx->bc < 0x8000";
        case 0x12: return "ctx->de < 0x8000";
        case 0x22: return "(uint16_t)(ctx->hl - 1) < 0x8000";
        case 0x32: return "(uint16_t)(ctx->hl + 1) < 0x8000";
        case 0x34: case 0x35: case 0x36: case 0x70: case 0x71: case 0x72: case 0x73: case 0x74: case 0x75: case 0x77:
            return "ctx->hl < 0x8000";
        default: return {};
        }
    }

    void load(uint8_t op) {
        unsigned dst = (op >> 3) & 7, src = op & 7;
        if (op == 0x76) {
            line("zorv_execute_halt(ctx, " + h4(after_) + ", 4);");
            return line("return {};");
        }
        if (op == 0x40) {
            // LD B,B: the test breakpoint stops before any time passes.
            line(next_pc());
            line("if (zorv_test_breakpoint_enabled == 1) {");
            line("    ctx->stopped = 1;");
            line("    return {};");
            line("}");
            line("gb_tick(ctx, 4);");
            return continue_at(after_);
        }
        if (src == 6) return access(std::string(kReg[dst]) + " = " + kRead + "(ctx, ctx->hl);", 8, "ctx->hl");
        if (dst == 6) return access(std::string(kWrite) + "(ctx, ctx->hl, " + kReg[src] + ");", 8, "ctx->hl");
        if (src == dst) return simple("", 4);
        return simple(std::string(kReg[dst]) + " = " + kReg[src] + ";", 4);
    }

    void conditional(uint8_t op, const std::string& taken, uint16_t target, unsigned not_taken) {
        if (probing_) {
            // A conditional call is never part of a run.
            if (taken.rfind("gb_xlat_jump", 0) != 0) return;
            RunStep step = plain("", "", not_taken + 4);
            step.flow = RunStep::branch;
            step.condition = kCond[(op >> 3) & 3];
            step.fall = not_taken;
            step.target = target;
            return run_step(std::move(step));
        }
        line("if (" + std::string(kCond[(op >> 3) & 3]) + ") {");
        size_t mark = o_.size();
        // A jump's step is fused with the check; a call's is a statement.
        if (taken.back() == ';') line(taken);
        else tail_ = taken;
        go_to(target);
        // Indent the taken branch.
        std::string branch = o_.substr(mark);
        o_.resize(mark);
        std::istringstream lines(branch);
        for (std::string l; std::getline(lines, l);) o_ += "    " + l + "\n";
        line("}");
        tail_ = "gb_xlat_jump(ctx, " + h4(after_) + ", " + std::to_string(not_taken) + ")";
        continue_at(after_);
    }

    const Program& p_;
    const Body& body_;
    size_t index_;
    const Chunk& chunk_;
    const Entries& entries_;
    std::string& o_;
    std::set<std::string>& refs_; // routines of other chunks it passes control to
    uint16_t site_ = 0, after_ = 0;
    int32_t next_ = -1;
    std::string store_check_; // emitted before the flow goes on after this instruction
    std::string tail_;        // a fused last step (finish)
    bool checked_ = false;    // the instruction checked already (finish)
    RunStep* probing_ = nullptr; // set while an instruction only tells its run form
};

std::string sha_hex(const uint8_t h[32]) {
    std::string s;
    char b[4];
    for (int i = 0; i < 32; i++) {
        std::snprintf(b, sizeof b, "%02x", h[i]);
        s += b;
    }
    return s;
}

std::string sha_bytes(const uint8_t h[32]) {
    std::string s;
    for (int i = 0; i < 32; i++) s += (i ? ", " : "") + h2(h[i]);
    return s;
}

bool write_if_changed(const std::string& path, const std::string& text, std::vector<std::string>& errors) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            if (ss.str() == text) return true;
        }
    }
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            errors.push_back("sm83xlat: error: cannot write " + tmp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        errors.push_back("sm83xlat: error: cannot write " + path + ": " + ec.message());
        return false;
    }
    return true;
}

// The ROM file offsets the translated instructions were compiled from, as
// sorted, merged spans. Code copied to RAM is the RAM's, not the ROM's.
std::vector<std::pair<uint64_t, uint64_t>> code_spans(const Program& p) {
    std::vector<std::pair<uint64_t, uint64_t>> spans; // first, end
    for (const Body& b : p.bodies) {
        const Space& space = p.spaces[b.space];
        if (space.ram) continue;
        for (const auto& [a, in] : b.code) {
            uint64_t first = uint64_t(space.bank) * 0x4000 + (a - space.base);
            spans.emplace_back(first, first + in.length);
        }
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<uint64_t, uint64_t>> merged;
    for (const auto& s : spans) {
        if (merged.empty() || s.first > merged.back().second) merged.push_back(s);
        else merged.back().second = std::max(merged.back().second, s.second);
    }
    return merged;
}

std::string page_name(const EmitOptions& o, unsigned page) { return o.prefix + "dispatch_" + hex2(page); }

std::string ns_of(const EmitOptions& o) { return o.prefix + "xlat"; }

} // namespace

std::vector<std::string> emitted_files(const EmitOptions& o) {
    std::vector<std::string> f = {o.name + ".h", o.name + "_routines.h", o.name + "_dispatch.cpp"};
    for (size_t i = 0; i < o.shards; i++) {
        char b[32];
        std::snprintf(b, sizeof b, "_%02zu.cpp", i);
        f.push_back(o.name + b);
    }
    if (o.embed_image) f.push_back(o.name + "_image.cpp");
    return f;
}

namespace {

// The image's bytes as the assembler reads them from the file (.incbin), so
// that a test binary's compile does not parse a megabyte of numbers. The
// banner's SHA-256 changes the text, and so rebuilds it, when the bytes do.
bool image_source(const EmitOptions& o, const std::string& banner, size_t size, std::string& out,
                  std::vector<std::string>& errors) {
    std::error_code ec;
    std::string path = std::filesystem::absolute(o.image_path, ec).string();
    if (ec || o.image_path.empty()) {
        errors.push_back("sm83xlat: error: no path for the embedded image");
        return false;
    }
    // Quoted for the assembler, then for the C++ string that carries it.
    std::string quoted;
    for (char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            errors.push_back("sm83xlat: error: the image path holds a control character");
            return false;
        }
        if (c == '"') quoted += R"(\\\")";
        else if (c == '\\') quoted += R"(\\\\)";
        else quoted += c;
    }
    const std::string sym = o.prefix + "source_image";
    out = banner + "#include \"" + o.name + ".h\"\n\n";
    out += "asm(\".section .rodata\\n\"\n";
    out += "    \".global " + sym + "\\n\"\n";
    out += "    \".type " + sym + ", @object\\n\"\n";
    out += "    \".size " + sym + ", " + std::to_string(size) + "\\n\"\n";
    out += "    \".balign 64\\n\"\n";
    out += "    \"" + sym + ":\\n\"\n";
    out += "    \".incbin \\\"" + quoted + "\\\", 0, " + std::to_string(size) + "\\n\"\n";
    out += "    \".previous\\n\");\n\n";
    out += "const size_t " + sym + "_size = " + std::to_string(size) + ";\n";
    return true;
}

} // namespace

bool emit_program(const Program& p, const std::vector<uint8_t>& image, const EmitOptions& o, const std::string& dir,
                  EmitStats& stats, std::vector<std::string>& errors) {
    uint8_t sha[32];
    zorv_sha256(image.data(), image.size(), sha);
    const std::string ns = ns_of(o);
    const std::string banner = "// Generated by sm83xlat from an image with SHA-256 " + sha_hex(sha) + ". Do not edit.\n";
    stats = EmitStats{};

    // Which routine serves each (bank, address): a named entry where there is
    // one, else the function that holds the label.
    std::map<uint32_t, std::string> serve;
    for (size_t b = 0; b < p.bodies.size(); b++)
        for (const auto& [a, in] : p.bodies[b].code) serve[key_of(p.bodies[b].bank, a)] = p.bodies[b].chunk_of(a).name;
    std::vector<const EntryRoutine*> entries;
    for (const EntryRoutine& e : p.entries) {
        uint32_t k = key_of(e.bank, e.address);
        if (!serve.count(k)) continue;
        entries.push_back(&e);
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) serve[key_of((*it)->bank, (*it)->address)] = (*it)->name;

    // Shards: chunks in order, cut into runs of about equal size.
    struct Item {
        size_t body;
        const Chunk* chunk;
    };
    std::vector<Item> items;
    size_t total = 0;
    for (size_t b = 0; b < p.bodies.size(); b++)
        for (const Chunk& c : p.bodies[b].chunks) {
            items.push_back({b, &c});
            total += c.instructions;
            stats.chunks++;
        }
    for (const Body& b : p.bodies)
        if (!b.code.empty()) stats.bodies++;
    stats.instructions = total;
    stats.labels = serve.size();
    stats.entries = entries.size();
    // A chunk's shard follows from its name alone, and a shard declares only
    // the routines it defines and passes control to: a change to some bodies
    // rewrites only their shards (and those that now reach other routines),
    // and unchanged files are not written, so they are not compiled again.
    size_t shards = std::max<size_t>(1, o.shards);
    std::vector<std::string> shard_text(shards);
    std::vector<std::string> shard_body(shards);
    std::vector<std::set<std::string>> shard_refs(shards);
    std::map<const Chunk*, size_t> shard_of;
    for (const Item& it : items) {
        uint64_t h = 1469598103934665603ull; // FNV-1a
        for (char c : it.chunk->name) h = (h ^ uint8_t(c)) * 1099511628211ull;
        shard_of[it.chunk] = size_t(h % shards);
    }

    // Declarations every file shares.
    std::string routines = banner + "#pragma once\n\n#include \"tools/sm83xlat/translated.h\"\n\nnamespace " + ns + " {\n\n";
    for (const Item& it : items) routines += "GBXlatNext " + it.chunk->name + "(GBContext* ctx);\n";
    for (const EntryRoutine* e : entries) routines += "GBXlatNext " + e->name + "(GBContext* ctx);\n";
    routines += "\n} // namespace " + ns + "\n";

    const Entries entries_in = entry_points(p);
    for (const Item& it : items) {
        const size_t s = shard_of[it.chunk];
        BodyWriter w(p, it.body, *it.chunk, entries_in, shard_body[s], shard_refs[s]);
        w.write();
        shard_refs[s].insert(it.chunk->name);
    }
    for (const EntryRoutine* e : entries) {
        size_t b = *p.owner(e->bank, e->address);
        const Chunk& c = p.bodies[b].chunk_of(e->address);
        const size_t s = shard_of[&c];
        shard_body[s] += "GBXlatNext " + e->name + "(GBContext* ctx) { return " + c.name + "(ctx); }\n";
        shard_refs[s].insert(e->name);
        shard_refs[s].insert(c.name);
    }
    for (size_t s = 0; s < shards; s++) {
        shard_text[s] = banner + "#include \"tools/sm83xlat/translated.h\"\n\nnamespace " + ns + " {\n\n";
        for (const std::string& name : shard_refs[s]) shard_text[s] += "GBXlatNext " + name + "(GBContext* ctx);\n";
        shard_text[s] += "\n" + shard_body[s] + "\n} // namespace " + ns + "\n";
    }

    // The public header.
    std::string header = banner + "#pragma once\n\n#include <cstddef>\n#include <cstdint>\n\n#include \"runtime/gb_context.h\"\n\n";
    for (unsigned page = 0; page < 0x80; page++)
        header += "void " + page_name(o, page) + "(GBContext* ctx, uint16_t address, uint16_t bank);\n";
    header += "void " + page_name(o, 0xFF) + "(GBContext* ctx, uint16_t address, uint16_t bank);\n\n";
    header += "// Pages 0x00-0x7F, then 0xFF; and the ROM bytes the code was compiled from.\n";
    header += "extern const GBDispatchTable " + o.prefix + "dispatch_table;\n";
    header += "// The SHA-256 of the image the code was translated from.\nextern const uint8_t " + o.prefix + "source_sha256[32];\n";
    header += "// Call after every ROM load: translated code runs only on the image it was made from.\n";
    header += "bool " + o.prefix + "attach_translation(GBContext* ctx);\n";
    header += "// One notice line when the context runs the project's reference image.\n";
    header += "void " + o.prefix + "note_embedded_image(GBContext* ctx);\n";
    if (o.embed_image) {
        header += "// The image itself.\nextern const uint8_t " + o.prefix + "source_image[];\n";
        header += "extern const size_t " + o.prefix + "source_image_size;\n";
    }

    // The page functions, the table and the guard.
    std::string disp = banner + "#include \"" + o.name + ".h\"\n#include \"" + o.name + "_routines.h\"\n\n";
    disp += "using namespace " + ns + ";\n\n";
    // A page is a table per bank of 256 routine numbers (0: nothing there),
    // into one list of the routines that serve addresses; a lookup is two
    // loads, and the tables cost the compiler next to nothing.
    std::map<unsigned, std::map<uint16_t, std::vector<uint16_t>>> pages; // page -> bank -> numbers
    std::vector<std::string> routine_list;
    std::map<std::string, uint16_t> routine_number;
    for (const auto& [k, name] : serve) {
        uint16_t a = key_address(k);
        unsigned page = a >> 8;
        if (page >= 0x80 && page != 0xFF) continue; // the dispatcher never asks for these
        auto [it, fresh] = routine_number.emplace(name, uint16_t(routine_list.size() + 1));
        if (fresh) {
            if (routine_list.size() == 0xFFFE) {
                errors.push_back("sm83xlat: error: more than 65,534 routines serve addresses");
                return false;
            }
            routine_list.push_back(name);
        }
        std::vector<uint16_t>& slots = pages[page][key_bank(k)];
        if (slots.empty()) slots.assign(256, 0);
        slots[a & 0xFF] = it->second;
    }
    disp += "namespace {\n\n// Routine 0 is none.\nconst GBXlatRoutine kRoutines[] = {\n    nullptr,\n";
    for (const std::string& name : routine_list) disp += "    " + name + ",\n";
    disp += "};\n\n";
    for (const auto& [page, banks] : pages) {
        for (const auto& [bank, slots] : banks) {
            disp += "const uint16_t kSlots_" + hex2(page) + "_" + hex2(bank) + "[256] = {";
            for (size_t i = 0; i < 256; i++) {
                if (i % 16 == 0) disp += "\n   ";
                disp += ' ';
                disp += std::to_string(slots[i]);
                disp += ',';
            }
            disp += "\n};\n";
        }
        const unsigned count = banks.rbegin()->first + 1u;
        disp += "const uint16_t* const kPage_" + hex2(page) + "[" + std::to_string(count) + "] = {";
        for (unsigned b = 0; b < count; b++) {
            if (b % 8 == 0) disp += "\n   ";
            disp += banks.count(uint16_t(b)) ? " kSlots_" + hex2(page) + "_" + hex2(b) + "," : " nullptr,";
        }
        disp += "\n};\n\n";
    }
    disp += "} // namespace\n\n";
    auto page_function = [&](unsigned page) {
        disp += "void " + page_name(o, page) + "(GBContext* ctx, uint16_t address, uint16_t bank) {\n";
        auto it = pages.find(page);
        if (it == pages.end()) {
            disp += "    (void)bank;\n";
            disp += "    zorv_execute_dispatch_fallback(ctx, bank, address, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0);\n}\n\n";
            return;
        }
        const std::string table = "kPage_" + hex2(page);
        disp += "    gb_xlat_dispatch_page(ctx, address, bank, kRoutines, " + table + ", sizeof " + table + " / sizeof *" +
                table + ");\n}\n\n";
    };
    for (unsigned page = 0; page < 0x80; page++) page_function(page);
    page_function(0xFF);
    const auto spans = code_spans(p);
    if (!spans.empty()) {
        disp += "static const GBRomSpan " + o.prefix + "code_spans[] = {\n";
        for (const auto& [first, end] : spans) {
            char b[48];
            std::snprintf(b, sizeof b, "    {0x%06llX, %llu},\n", (unsigned long long)first,
                          (unsigned long long)(end - first));
            disp += b;
        }
        disp += "};\n\n";
    }
    disp += "const GBDispatchTable " + o.prefix + "dispatch_table = {{\n";
    for (unsigned page = 0; page < 0x80; page++) disp += "    " + page_name(o, page) + ",\n";
    disp += "    " + page_name(o, 0xFF) + ",\n}, ";
    if (spans.empty()) disp += "nullptr, 0};\n\n";
    else disp += o.prefix + "code_spans, " + std::to_string(spans.size()) + "u};\n\n";
    disp += "const uint8_t " + o.prefix + "source_sha256[32] = {" + sha_bytes(sha) + "};\n\n";
    disp += "bool " + o.prefix + "attach_translation(GBContext* ctx) {\n    return gb_xlat_attach(ctx, &" + o.prefix +
            "dispatch_table, " + o.prefix + "source_sha256);\n}\n\n";
    disp += "void " + o.prefix + "note_embedded_image(GBContext* ctx) {\n";
    if (o.reference) {
        disp += "    if (gb_xlat_rom_is(ctx, " + o.prefix + "source_sha256))\n";
        disp += "        std::fprintf(stderr, \"[ZORV] The built-in image is the project's reference image and holds no "
                "game data; pick the game's ROM file to play\\n\");\n";
    } else {
        disp += "    (void)ctx;\n";
    }
    disp += "}\n";

    std::filesystem::create_directories(dir);
    std::vector<std::string> names = emitted_files(o);
    bool ok = write_if_changed(dir + "/" + names[0], header, errors) &&
              write_if_changed(dir + "/" + names[1], routines, errors) &&
              write_if_changed(dir + "/" + names[2], disp, errors);
    stats.bytes = header.size() + routines.size() + disp.size();
    for (size_t s = 0; s < shards && ok; s++) {
        ok = write_if_changed(dir + "/" + names[3 + s], shard_text[s], errors);
        stats.bytes += shard_text[s].size();
    }
    if (ok && o.embed_image) {
        std::string text;
        ok = image_source(o, banner, image.size(), text, errors) && write_if_changed(dir + "/" + names.back(), text, errors);
        stats.bytes += text.size();
    }
    return ok;
}

} // namespace sm83xlat
