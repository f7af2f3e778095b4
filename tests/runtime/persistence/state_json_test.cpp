/*
 * Writes machine states out as JSON and checks the text, both as a whole against a golden file and
 * member by member. dump() does the writing and reads the file back, and member() picks one value
 * out of the text. Further tests cover string escaping, fields without a terminator, an oversized
 * range count and paths that cannot be written.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/savestate.h"
#include "test_util.h"

using namespace persist_test;

namespace {

// A failed write is recorded without stopping, since ASSERT cannot be used in a function that
// returns a value.
std::string dump(GBContext* ctx, const ScratchDir& dir) {
    std::string path = dir.file("state.json");
    EXPECT_TRUE(gb_context_write_state_json(ctx, path.c_str()));
    auto bytes = read_file(path);
    return {bytes.begin(), bytes.end()};
}

// A line of the dump by its key.
std::string member(const std::string& json, const std::string& key) {
    // The needle starts with a newline and two spaces, so only top-level keys match and not those
    // inside a nested object on the same line. A line holding "f": 144, yields 144 once the comma
    // is removed.
    std::string needle = "\n  \"" + key + "\": ";
    size_t at = json.find(needle);
    if (at == std::string::npos) return "<missing>";
    at += needle.size();
    size_t end = json.find('\n', at);
    std::string v = json.substr(at, end - at);
    if (!v.empty() && v.back() == ',') v.pop_back();
    return v;
}

// A fixed machine state touching every member of the dump.
void fill_fixed_state(HandContext& h) {
    // c->ppu is written without a check, so the machine passed in needs an LCD unit.
    GBContext* c = h.get();
    c->a = 0x11; c->f = 0x00; c->f_z = 1; c->f_c = 1;
    c->b = 2; c->c = 3; c->d = 4; c->e = 5; c->h = 6; c->l = 7;
    c->sp = 0xFFFE; c->pc = 0x0150;
    c->cycles = 123456; c->total_cycles = 9876543210ull; c->completed_frames = 42;
    c->ppu->ly = 144; c->ppu->mode = 1;
    c->rtc.s = 59; c->rtc.m = 58; c->rtc.h = 23; c->rtc.dl = 0xFF; c->rtc.dh = 0xC1;
    c->rtc.last_time = 4194303; c->rtc.active = 1;
    for (int i = 0; i < 127; i++) h.hram[i] = uint8_t(0x80 + i);
    // The shifted part makes each 4 KiB page differ: offset 0 holds 0 and offset 0x1000 holds 1. A
    // dump taken from the wrong page would therefore not match.
    for (int i = 0; i < 0x8000; i++) h.wram[i] = uint8_t(i ^ (i >> 12));
    for (size_t i = 0; i < h.eram.size(); i++) h.eram[i] = uint8_t(255 - i);
    c->dispatch_fallbacks = 17;
}

TEST(StateJson, GoldenDumpOfFixedState) {
    ScratchDir dir;
    HandContext h(pattern_rom(0x8000), 2048, true);
    fill_fixed_state(h);
    std::string json = dump(h.get(), dir);
    std::string golden_path = std::string(QUENVALE_PERSIST_GOLDEN_DIR) + "/state.json";
    // Setting the variable replaces the golden file first, so that run proves nothing about the
    // format.
    if (std::getenv("QUENVALE_UPDATE_GOLDEN")) write_file(golden_path, {json.begin(), json.end()});
    auto golden = read_file(golden_path);
    ASSERT_FALSE(golden.empty()) << golden_path;
    EXPECT_EQ(json, std::string(golden.begin(), golden.end()));
}

TEST(StateJson, MembersFollowTheMachine) {
    ScratchDir dir;
    HandContext none(pattern_rom(0x8000));
    none->f = 0xFF; // stale packed byte: the flag bytes decide
    none->f_z = 1;
    none->f_c = 1;
    std::string json = dump(none.get(), dir);
    // 144 is 0x90, the zero flag 0x80 plus the carry flag 0x10; the stale byte would have given
    // 255.
    EXPECT_EQ(member(json, "f"), "144");
    EXPECT_EQ(member(json, "ly"), "0");
    EXPECT_EQ(member(json, "ppu_mode"), "0");
    EXPECT_EQ(member(json, "eram_a000_a0ff"), "[]");
    EXPECT_EQ(member(json, "host_configuration"),
              R"({"present": false, "applied": false, "enabled": false, "policy_id": "", "sha256": ""})");
    EXPECT_EQ(member(json, "semantic_transaction"), R"({"sequence": 0, "outcome": "none", "dirty_ranges": []})");
    EXPECT_EQ(json.substr(0, 2), "{\n");
    // The last member has no comma after it, which strict JSON requires.
    EXPECT_EQ(json.substr(json.size() - 4), "0\n}\n");

    HandContext small(pattern_rom(0x8000), 2048);
    json = dump(small.get(), dir);
    std::string eram = member(json, "eram_a000_a0ff");
    // 255 commas separate 256 values: only the first 256 of the 2048 bytes are dumped.
    EXPECT_EQ(std::count(eram.begin(), eram.end(), ',') + 1, 256);
}

TEST(StateJson, StringsAreEscapedAndBoundedByTheirFields) {
    ScratchDir dir;
    HandContext h(pattern_rom(0x8000));
    GBHostConfiguration& hc = h->config.host_configuration;
    hc.present = 1;
    std::strcpy(hc.policy_id, "a\"b\\c\n\x01\x7f");
    // No terminator anywhere in the field: the dump stops at its end.
    std::memset(hc.sha256, 'x', sizeof hc.sha256);
    h->semantic_transaction.outcome = 3;
    h->semantic_transaction.sequence = 9;
    h->semantic_transaction.dirty_range_count = 200; // more than the 16 entries held
    // Fills the last slot the array has. Finding it directly before the closing bracket, with 16
    // inner braces counted, shows that the count of 200 was cut to 16.
    h->semantic_transaction.dirty_ranges[15] = {2, 3, 0xC000, 16};
    std::string json = dump(h.get(), dir);
    std::string hcj = member(json, "host_configuration");
    EXPECT_NE(hcj.find(R"("policy_id": "a\"b\\c\u000a\u0001\u007f")"), std::string::npos) << hcj;
    EXPECT_NE(hcj.find("\"sha256\": \"" + std::string(65, 'x') + "\"}"), std::string::npos) << hcj;
    std::string st = member(json, "semantic_transaction");
    EXPECT_EQ(std::count(st.begin(), st.end(), '{'), 1 + 16);
    EXPECT_NE(st.find(R"("outcome": "validation_failed")"), std::string::npos);
    EXPECT_NE(st.find(R"({"space": 2, "bank": 3, "address": 49152, "width": 16}]})"), std::string::npos);
}

TEST(StateJson, RefusedPaths) {
    ScratchDir dir;
    HandContext h(pattern_rom(0x8000));
    std::string missing = dir.file("no/such/dir/state.json");
    EXPECT_FALSE(gb_context_write_state_json(h.get(), missing.c_str()));
    EXPECT_FALSE(exists(missing));
    EXPECT_FALSE(gb_context_write_state_json(h.get(), ""));
    EXPECT_FALSE(gb_context_write_state_json(h.get(), nullptr));
    EXPECT_FALSE(gb_context_write_state_json(nullptr, missing.c_str()));
    // A file that cannot grow: the write fails, is reported, and the file is gone.
    std::string limited = dir.file("limited.json");
    // The dump must be longer than 1000 bytes for the limit to take effect.
    EXPECT_FALSE(with_file_size_limit(1000, [&] { return gb_context_write_state_json(h.get(), limited.c_str()); }));
    EXPECT_FALSE(exists(limited));
}

} // namespace
