// The translator's own rules: manifest syntax and its errors, how flow is
// cut into bodies, where each transfer goes, and discovery on any image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

#include "tools/sm83asm/sm83asm.h"
#include "tools/sm83xlat/emit.h"
#include "tools/sm83xlat/manifest.h"
#include "tools/sm83xlat/program.h"

namespace {

using namespace sm83xlat;

// A bank line holds for the bodies after it until the next bank line, and runs, entry, return and
// inner attach to the latest body. The text also mixes the accepted spellings of an address: bare
// hex, $0100 and 0x0103.
TEST(XlatManifest, Syntax) {
    Manifest m;
    std::vector<std::string> errors;
    ASSERT_TRUE(parse_manifest("# a comment\n"
                               "bank 00\n"
                               "body 0020   # trailing comment\n"
                               "runs 0020-003F $0100-0x0103\n"
                               "entry func_003b 003B\n"
                               "entry 0100\n"
                               "return 0030 0031\n"
                               "inner 0021\n"
                               "interpret func_1234 1234\n"
                               "bind 0101 07\n"
                               "unbound 0102 0103\n"
                               "noreturn 0000\n"
                               "bank 3F\n"
                               "body 4000\n"
                               "body ff80 from oam_dma_routine\n",
                               "m", m, errors))
        << (errors.empty() ? "" : errors[0]);
    // ASSERT ends the test on a wrong count, so the indexing below never reaches past the vector.
    ASSERT_EQ(m.bodies.size(), 3u);
    const ManifestBody& b = m.bodies[0];
    EXPECT_EQ(b.address, 0x0020);
    ASSERT_EQ(b.runs.size(), 2u);
    EXPECT_EQ(b.runs[1].first, 0x0100);
    EXPECT_EQ(b.runs[1].last, 0x0103);
    ASSERT_EQ(b.entries.size(), 2u);
    EXPECT_EQ(b.entries[0].name, "func_003b");
    // An entry given by bare address keeps an empty name at this stage; the parser makes none up.
    EXPECT_EQ(b.entries[1].name, "");
    // Return and inner addresses share one list in the order written, unsorted: 0030 and 0031 from
    // the return line, then 0021.
    EXPECT_EQ(b.labels, (std::vector<uint16_t>{0x0030, 0x0031, 0x0021}));
    EXPECT_EQ(m.bodies[1].bank, 0x3F);
    EXPECT_EQ(m.bodies[2].from, "oam_dma_routine");
    ASSERT_EQ(m.binds.size(), 1u);
    EXPECT_EQ(m.binds[0].target_bank, 7);
    // One unbound line with two addresses gives two records.
    EXPECT_EQ(m.unbinds.size(), 2u);
    EXPECT_EQ(m.noreturns.size(), 1u);
    ASSERT_EQ(m.interpret.size(), 1u);
    EXPECT_EQ(m.interpret[0].name, "func_1234");
}

TEST(XlatManifest, Errors) {
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"bodyy 0100\n", "m:1: error: unknown directive 'bodyy'"},
        {"entry 0100\n", "m:1: error: entry before any body"},
        {"body 0100\nruns 0100-00FF\n", "m:2: error: range 0100-00FF ends before it starts"},
        {"body 0100\nruns 0100-4000\n", "m:2: error: range 0100-4000 leaves bank 00's window"},
        {"bank 02\nbody 0100\n", "m:2: error: body 0100 lies outside bank 02's window"},
        {"body 0100\nruns 0100-0110\nentry 0200\n", "m:3: error: address 0200 lies outside the body's runs"},
        {"body 0100\nentry 1func 0100\n", "m:2: error: bad name '1func'"},
        {"body 01000\n", "m:1: error: bad address '01000'"},
        {"bank 200\n", "m:1: error: usage: bank BB [BB ...] (hex, 00-1FF)"},
        {"bind 0100 00\n", "m:1: error: bad target bank '00'"},
        {"body 0100 from\n", "m:1: error: usage: body AAAA [from LABEL]"},
        {"body 3000 from label\n", "m:1: error: a body copied to RAM must run at 8000 or above"},
        {"body 0100\n" + std::string(5000, ' ') + "x\n", "m:2: error: line too long"},
    };
    // Manifest and errors are new for each case, so a message from one case cannot satisfy the
    // next.
    for (const Case& c : cases) {
        Manifest m;
        std::vector<std::string> errors;
        EXPECT_FALSE(parse_manifest(c.text, "m", m, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        // Just the first message is fixed; the parser may add more after it.
        EXPECT_EQ(errors[0], c.error);
    }
}

// Addresses by the listing's labels: the same manifest written both ways
// reads the same, an entry given by its label alone takes the label's name,
// and in runs a label covers the bytes the assembler placed from it on.
TEST(XlatManifest, Labels) {
    // Each label holds bank, address and size in bytes. far_call covers 008A-009C (13 hex bytes)
    // and bank_routine 4100-4107. Two labels are there for the error cases: beef also reads as a
    // hex number, and empty has size 0.
    const ManifestLabels labels{{"far_call", {0, 0x008A, 0x13}},   {"far_call.target", {0, 0x00A0, 1}},
                                {"call_site", {0, 0x0095, 3}},     {"table_caller", {0, 0x0200, 0x10}},
                                {"bank_routine", {5, 0x4100, 8}},  {"beef", {0, 0x0300, 1}},
                                {"empty", {0, 0x0400, 0}}};
    Manifest by_hex, by_label;
    std::vector<std::string> errors;
    // Parsed without a label map, so far_call is only a name here and the address beside it is
    // what counts.
    ASSERT_TRUE(parse_manifest("body 008A\nruns 008A-00A0\nentry far_call 008A\nentry 00A0\nreturn 0098\ninner 0099\n"
                               "bind 0095 05\nunbound 0095\nnoreturn 0200\ninterpret table_caller 0200\n"
                               "bank 05\nbody 4100\nruns 4100-4107 7F00\nentry bank_routine 4100\n",
                               "m", by_hex, errors));
    // $0098 and 0099 stand among the labels to show that plain addresses still work when a map is
    // given.
    ASSERT_TRUE(parse_manifest("body far_call\nruns far_call-far_call.target\nentry far_call\nentry far_call.target\n"
                               "return $0098\ninner 0099\nbind call_site 05\nunbound call_site\nnoreturn table_caller\n"
                               "interpret table_caller\nbank 05\nbody bank_routine\nruns bank_routine 7F00\n"
                               "entry bank_routine\n",
                               "m", by_label, errors, &labels))
        << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(by_label.bodies.size(), 2u);
    const ManifestBody &h = by_hex.bodies[0], &l = by_label.bodies[0];
    EXPECT_EQ(l.address, h.address);
    ASSERT_EQ(l.runs.size(), 1u);
    EXPECT_EQ(l.runs[0].first, 0x008A);
    // A range ending in a label runs to that label's last byte: 00A0 + 1 - 1 = 00A0.
    EXPECT_EQ(l.runs[0].last, 0x00A0);
    ASSERT_EQ(l.entries.size(), 2u);
    EXPECT_EQ(l.entries[0].name, "far_call");
    EXPECT_EQ(l.entries[1].address, 0x00A0);
    EXPECT_EQ(l.entries[1].name, ""); // a local label is no C++ name
    EXPECT_EQ(l.labels, h.labels);
    EXPECT_EQ(by_label.binds[0].address, 0x0095);
    EXPECT_EQ(by_label.unbinds[0].address, 0x0095);
    EXPECT_EQ(by_label.noreturns[0].address, 0x0200);
    EXPECT_EQ(by_label.interpret[0].name, "table_caller");
    EXPECT_EQ(by_label.bodies[1].bank, 5);
    EXPECT_EQ(by_label.bodies[1].entries[0].address, 0x4100);
    // A lone label in runs stands for its whole extent, 4100 + 8 - 1 = 4107, which must match the
    // range written out in by_hex. The plain address 7F00 beside it makes the second run.
    ASSERT_EQ(by_label.bodies[1].runs.size(), 2u);
    for (size_t i = 0; i < 2; i++) {
        EXPECT_EQ(by_label.bodies[1].runs[i].first, by_hex.bodies[1].runs[i].first);
        EXPECT_EQ(by_label.bodies[1].runs[i].last, by_hex.bodies[1].runs[i].last);
    }

    struct Case { const char* text; const char* error; };
    // In the reversed range the end comes from call_site's last byte, 0095 + 3 - 1 = 0097, which
    // is still below the start at 00A0. A size of 0 has no last byte, so empty is refused both
    // alone and as the end of a range.
    const Case cases[] = {
        {"body far_call\nentry missing\n", "m:2: error: unknown label 'missing'"},
        {"bank 03\nbody 4100\nentry bank_routine\n", "m:3: error: label 'bank_routine' lies in bank 05, not 03"},
        {"body 0300\nentry beef\n", "m:2: error: label 'beef' is also a hex address; write $beef for the address"},
        {"body far_call\nruns far_call-nowhere\n", "m:2: error: unknown label 'nowhere'"},
        {"body 0400\nruns empty\n", "m:2: error: label 'empty' places no bytes"},
        {"body 0300\nruns 0300-empty\n", "m:2: error: label 'empty' places no bytes"},
        {"body far_call\nruns far_call.target-call_site\n",
         "m:2: error: range far_call.target-call_site ends before it starts"},
        {"body far_call\nentry far_call.\n", "m:2: error: bad address 'far_call.'"},
        // An entry given by address but named after a label elsewhere.
        {"body 008A\nruns 008A-00A0\nentry call_site 0096\n",
         "m:3: error: entry call_site at 00:0096, but the listing's label call_site is at 00:0095"},
        {"body 0300\nentry bank_routine 0300\n",
         "m:2: error: entry bank_routine at 00:0300, but the listing's label bank_routine is at 05:4100"},
    };
    for (const Case& c : cases) {
        Manifest m;
        // errors is shared by the whole test; clearing it makes errors[0] this case's own message.
        errors.clear();
        EXPECT_FALSE(parse_manifest(c.text, "m", m, errors, &labels)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors[0], c.error);
    }
    // Without a symbol map a label cannot be read.
    Manifest m;
    errors.clear();
    // The label map is an optional last argument. Left out, a name that is no hex address gets an
    // error of its own rather than "unknown label".
    EXPECT_FALSE(parse_manifest("body far_call\n", "m", m, errors));
    EXPECT_EQ(errors.at(0), "m:1: error: label 'far_call' needs the listing's symbol map");
}

// An image assembled from text, 64 KiB (4 banks) unless said otherwise.
std::vector<uint8_t> assemble(const std::string& text, std::map<std::string, uint32_t>* symbols = nullptr,
                              size_t size = 0x10000) {
    sm83asm::Options o;
    o.rom_size = size;
    sm83asm::Result r = sm83asm::assemble_text(text, o);
    // EXPECT, because gtest's ASSERT macros work only in functions that return void. A bad listing
    // therefore marks the test failed, but the caller still gets r.rom and goes on.
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0].text());
    if (symbols)
        for (const sm83asm::Symbol& s : r.symbols) (*symbols)[s.name] = key_of(s.bank, s.address);
    // The symbol map above keeps one address for each name, so a label defined in two banks would
    // keep only the later one.
    return r.rom;
}

// A false return can come from the parser or from the build, and both write to the same errors.
// After a parse error p is left unbuilt. The one image is passed for both image parameters.
bool build(Program& p, const std::vector<uint8_t>& image, const std::string& manifest,
           std::vector<std::string>& errors, const std::map<std::string, uint32_t>& symbols = {}) {
    Manifest m;
    if (!parse_manifest(manifest, "m", m, errors)) return false;
    return p.build_from_manifests(image, m, image, symbols, BuildOptions{}, errors);
}

TEST(XlatTranslator, ManifestConsistency) {
    std::map<std::string, uint32_t> symbols;
    // not_dma is a real label on ordinary code, so "from not_dma" gets past the lookup and must be
    // refused for what its bytes are, while "from missing" fails at the lookup.
    std::vector<uint8_t> image = assemble(".org $0200\nnot_dma: ld a, 1\nret\nnop\nnop\nnop\nnop\nnop\nnop\n", &symbols);
    // In the first case the runs share 0208-0210 and the message names the lowest shared address.
    // A body without a named entry appears in messages as body_ and its address. The last case
    // binds 0200, where the image holds ld a, 1 and so nothing to bind.
    struct Case {
        const char* manifest;
        const char* error;
    } cases[] = {
        {"body 0200\nruns 0200-0210\nbody 0208\nruns 0208-0220\n", "address 0208 is in the runs of body_0200 too"},
        {"body 0200\nentry f 0200\nbody 0300\nentry f 0300\n", "f is declared twice"},
        {"body 0200\nentry gb_tick 0200\n", "gb_tick is a name of the runtime's"},
        {"body 0200\nruns 0200-0210\nbody 0300\nentry 0205\n", "address 0205 belongs to body_0200"},
        {"body ff80 from missing\nruns FF80-FF89\n", "the reference listing has no label 'missing'"},
        {"body ff80 from not_dma\nruns FF80-FF89\n", "only the canonical OAM DMA routine"},
        {"body ff80 from not_dma\n", "a body copied to RAM needs its runs"},
        {"bank 01\nbind 4000 02\n", "only home-bank code needs a bound bank"},
        {"body 0200\nruns 0200-0210\nentry 0200\nbind 0200 02\n", "bind at 00:0200 is no call or jump into 4000-7FFF"},
    };
    for (const Case& c : cases) {
        Program p;
        std::vector<std::string> errors;
        EXPECT_FALSE(build(p, image, c.manifest, errors, symbols)) << c.manifest;
        ASSERT_FALSE(errors.empty()) << c.manifest;
        // A substring match, unlike the parser tests: whatever prefix the message carries is left
        // open.
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

// A listing assembled into several banks: one bank line names them all, and
// each bank's copy becomes a body and an entry of its own, named after its
// bank and address, whose call stays in that bank.
TEST(XlatTranslator, OneListingInSeveralBanks) {
    // The call takes three bytes and the ret one, so .inner lies at 6004 in both banks.
    // bank(block) makes the two copies differ in one byte, 4 against 5.
    const std::string block = "block:\n    call .inner\n    ret\n.inner:\n    ld a, bank(block)\n    ret\n";
    sm83asm::Options o;
    // 128 KiB gives 8 banks. The assemble helper's default of 4 banks would end at bank 3, and its
    // symbol map could not hold both copies of block.
    o.rom_size = 0x20000;
    sm83asm::Result r = sm83asm::assemble_text(".bank 4\n.org $6000\n" + block + ".bank 5\n.org $6000\n" + block, o);
    ASSERT_TRUE(r.ok()) << r.errors[0].text();
    ManifestLabels labels;
    // block is added twice under the same name, once for bank 4 and once for bank 5. The parse
    // below needs the copy that belongs to each bank on the bank line.
    for (const sm83asm::Symbol& s : r.symbols) labels.emplace(s.name, ManifestLabel{s.bank, s.address, s.size});
    Manifest m;
    std::vector<std::string> errors;
    ASSERT_TRUE(parse_manifest("bank 04 05\nbody block\nruns block\nentry block\nreturn block.inner\n", "m", m,
                               errors, &labels))
        << errors[0];
    ASSERT_EQ(m.bodies.size(), 2u);
    Program p;
    ASSERT_TRUE(p.build_from_manifests(r.rom, m, r.rom, {}, BuildOptions{}, errors)) << errors[0];
    ASSERT_EQ(p.entries.size(), 2u);
    // Both entries come from the label block, and sharing that name would clash, as two entries
    // called f do in ManifestConsistency.
    EXPECT_EQ(p.entries[0].name, "func_04_6000");
    EXPECT_EQ(p.entries[1].name, "func_05_6000");
    for (uint16_t bank : {4, 5}) {
        // The call at 6000 targets 6004, an address that exists in both banks, so only the calling
        // body can tell which copy is meant.
        Destination d = p.destination(*p.owner(bank, 0x6000), 0x6000, 0x6004);
        EXPECT_EQ(d.kind, Destination::routine) << "bank " << bank;
        EXPECT_EQ(d.bank, bank);
    }

    // The label error is reported at the body line, because the bank line is valid by itself:
    // block is found in bank 04 and then missed in 06.
    const struct { const char* text; const char* error; } cases[] = {
        {"bank 00 04\n", "m:1: error: only switchable banks share their lines"},
        {"bank 04 04\n", "m:1: error: bank 04 is named twice"},
        {"bank 04 06\nbody block\n", "m:2: error: label 'block' lies in bank 04, not 06"},
    };
    for (const auto& c : cases) {
        Manifest bad;
        errors.clear();
        EXPECT_FALSE(parse_manifest(c.text, "m", bad, errors, &labels)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors[0], c.error);
    }
}

// A body shared by several groups of routines: each manifest file declares
// its own runs and entries under the same body line, and they make one body.
TEST(XlatTranslator, BodyContinuedInAnotherManifest) {
    // The code fills 0200-0204 (a two-byte load and a three-byte jump) and 0300-0301, exactly the
    // runs that the two manifests declare between them.
    std::vector<uint8_t> image = assemble(".org $0200\nld a, 1\njp $0300\n.org $0300\ninc a\nret\n");
    Manifest m;
    std::vector<std::string> errors;
    // Both calls fill the same Manifest. The differing file names are what let the second body
    // 0200 line continue the first body instead of opening another.
    ASSERT_TRUE(parse_manifest("body 0200\nruns 0200-0204\nentry 0200\n", "first.manifest", m, errors));
    ASSERT_TRUE(parse_manifest("body 0200\nruns 0300-0301\nentry 0300\n", "second.manifest", m, errors));
    ASSERT_EQ(m.bodies.size(), 1u);
    EXPECT_EQ(m.bodies[0].runs.size(), 2u);
    EXPECT_EQ(m.bodies[0].entries.size(), 2u);
    Program p;
    EXPECT_TRUE(p.build_from_manifests(image, m, image, {}, BuildOptions{}, errors));
    EXPECT_TRUE(errors.empty()) << errors[0];

    // Within one file a second declaration is still a mistake.
    Manifest twice;
    // The parse itself succeeds and keeps two bodies at 0200, where the two files above left one.
    ASSERT_TRUE(parse_manifest("body 0200\nentry 0200\nbody 0200\nentry 0300\n", "one.manifest", twice, errors));
    EXPECT_EQ(twice.bodies.size(), 2u);
}

// The layout at home matters to the tests: calls at 0200 and 0203, the one-byte rst at 0206, table
// bytes at 0207-0208, and the jump at 0209-020B.
const char* const kFlowListing = R"(
    .org $0000
rst00:
    pop hl
    jp hl
    .org $0200
home:
    call $4000          ; 0200 bound by the manifest
    call $4000          ; 0203 left to the dispatcher
    rst $00             ; 0206: the bytes after it are a table
    .dw $0209
    jp $0300            ; 0209, reached through the table: into another body
    .org $0300
other:
    jp $0280            ; into no body
    .org $0380
stop_here:
    ld a, 1             ; 0380
    jp $0390            ; 0382 runs on into an interpreted entry
    .org $0390
    ret
    .bank 1
    .org $4000
    call $4010          ; own bank
    call $4010          ; 4003 unbound by the manifest
    ret
    .org $4010
    ret
    .bank 2
    .org $4000
    ret
)";

// noreturn 0000 stops the flow after the rst at 0206, so the table is not decoded as code, and
// return 0209 restarts it behind the table. Bodies 0380 and bank 01's 4000 give no runs and rely
// on flow to find their extent; interpret 0390 marks where the first must stop.
const char* const kFlowManifest = R"(
body 0000
runs 0000-0001
entry rst_00 0000
noreturn 0000
body 0200
runs 0200-020B
entry home 0200
return 0209
bind 0200 02
body 0300
runs 0300-0302
entry other 0300
body 0380
entry stop_here 0380
interpret 0390
bank 01
body 4000
entry 4000
unbound 4003
bank 02
body 4000
runs 4000-4000
entry 4000
)";

TEST(XlatTranslator, WhereTransfersGo) {
    Program p;
    std::vector<std::string> errors;
    ASSERT_TRUE(build(p, assemble(kFlowListing), kFlowManifest, errors)) << errors[0];
    // owner gives the index of the body holding an address, or nothing. Dereferencing it here
    // relies on both addresses having been translated.
    size_t home = *p.owner(0, 0x0200), banked = *p.owner(1, 0x4000);
    // bank is compared only where routine is true; the 0 in the other rows is a filler.
    struct Case {
        const char* what;
        size_t body;
        uint16_t site, target;
        bool routine;
        uint16_t bank;
    } cases[] = {
        {"a bound call from the home bank", home, 0x0200, 0x4000, true, 2},
        {"an unbound call from the home bank", home, 0x0203, 0x4000, false, 0},
        {"a jump to another body", home, 0x0209, 0x0300, true, 0},
        {"a jump into no body", *p.owner(0, 0x0300), 0x0300, 0x0280, false, 0},
        {"banked code into its own window", banked, 0x4000, 0x4010, true, 1},
        {"an unbound call in banked code", banked, 0x4003, 0x4010, false, 0},
        {"into RAM", home, 0x0200, 0xC000, false, 0},
    };
    for (const Case& c : cases) {
        // The site is needed as well as the target: 0200 and 0203 sit in one body and both call
        // 4000, and only the bind on 0200 sets them apart. The last row pairs the bound site 0200
        // with a target that is not in the listing, showing that the bind does not reach RAM.
        Destination d = p.destination(c.body, c.site, c.target);
        EXPECT_EQ(d.kind == Destination::routine, c.routine) << c.what;
        if (c.routine) {
            EXPECT_EQ(d.bank, c.bank) << c.what;
        }
    }
    EXPECT_FALSE(p.owner(0, 0x0207)) << "the table after RST 00 is not code";
    EXPECT_TRUE(p.owner(0, 0x0209)) << "the table's target is";
    EXPECT_TRUE(p.owner(0, 0x0382));
    EXPECT_FALSE(p.owner(0, 0x0390)) << "an interpreted entry has no translation";
    EXPECT_FALSE(p.owner(0, 0x0280));
}

TEST(XlatTranslator, DiscoveryFollowsEveryConstantTarget) {
    const char* listing = R"(
    .org $0100
    nop
    jp $0150
    .org $0150
main:
    ld a, [$C000]
    or a
    jr z, .zero         ; both outcomes
    call $4000          ; banked: every bank gets a try
    jp hl               ; computed: not followed
.zero:
    ld hl, $0180
    jp hl
    .org $0180
    ret                 ; reached only through HL
    .bank 1
    .org $4000
    ret
    .bank 3
    .org $4000
    ret
)";
    Program p;
    std::vector<std::string> errors;
    // No manifest is given, so the code has to be found from the image alone.
    ASSERT_TRUE(p.build_by_discovery(assemble(listing), BuildOptions{}, errors));
    // One address for each instruction on the followed paths. 0156 is the fall-through of the jr
    // at 0154 and 015A its taken side, so losing either branch fails here.
    for (uint16_t a : {0x0100, 0x0101, 0x0150, 0x0153, 0x0154, 0x0156, 0x0159, 0x015A, 0x015D})
        EXPECT_TRUE(p.owner(0, a)) << std::hex << a;
    // HL is loaded with a constant right before the jump, yet jp hl still counts as computed.
    EXPECT_FALSE(p.owner(0, 0x0180));
    // Banks 1 and 3 both hold a ret at 4000. Nothing is assembled there in bank 2, and the test
    // leaves open what becomes of it.
    EXPECT_TRUE(p.owner(1, 0x4000));
    EXPECT_TRUE(p.owner(3, 0x4000));
    bool gb_main = false;
    // Searches by name and address together, so the order of entries does not matter.
    for (const EntryRoutine& e : p.entries) gb_main = gb_main || (e.name == "gb_main" && e.address == 0x0100);
    EXPECT_TRUE(gb_main);

    // A plain 32 KiB ROM always has bank 1 at 4000: calls there are bound.
    std::vector<uint8_t> plain =
        assemble(".org $0100\nnop\njp $0150\n.org $0150\ncall $4000\nret\n.bank 1\n.org $4000\nret\n", nullptr, 0x8000);
    // 0147 is the cartridge type in the header, and 00 means ROM only, with no bank switching. The
    // listing places nothing there, so it is set by hand after assembling.
    plain[0x147] = 0x00;
    Program q;
    ASSERT_TRUE(q.build_by_discovery(plain, BuildOptions{}, errors));
    // No bind was given, yet the call resolves to bank 1; in WhereTransfersGo an unbound call from
    // the home bank did not resolve to a routine.
    Destination d = q.destination(*q.owner(0, 0x0150), 0x0150, 0x4000);
    EXPECT_EQ(d.kind, Destination::routine);
    EXPECT_EQ(d.bank, 1);
}

// Outside input: any bytes, any length, end in a finite translation.
TEST(XlatTranslator, DiscoveryOnArbitraryImages) {
    // The fixed seed gives the same images on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    // 0x4123 ends partway through a bank, so flow can run into the end of the image; the larger
    // sizes are whole banks.
    for (size_t size : {0x150u, 0x4123u, 0x8000u, 0x10000u, 0x40000u}) {
        std::vector<uint8_t> image(size);
        for (uint8_t& b : image) b = uint8_t(rng());
        Program p;
        std::vector<std::string> errors;
        ASSERT_TRUE(p.build_by_discovery(image, BuildOptions{}, errors)) << size;
        for (const Body& b : p.bodies)
            for (const auto& [a, in] : b.code) {
                const Space& s = p.spaces[b.space];
                // Both the first and the last byte are checked, since an instruction may start
                // inside a space and end outside it: three bytes at 3FFE reach 4000.
                ASSERT_TRUE(s.contains(a) && s.contains(uint16_t(a + in.length - 1))) << std::hex << a;
            }
    }
    Program p;
    std::vector<std::string> errors;
    // 0x100 bytes end at 00FF, so the start address 0100 is not in the image and discovery must
    // refuse it.
    EXPECT_FALSE(p.build_by_discovery(std::vector<uint8_t>(0x100), BuildOptions{}, errors));
}

// The embedded image is read by the compiler's assembler from the file the
// translator was given: its path reaches the generated source quoted twice,
// and a build directory may hold quotes, backslashes and spaces.
TEST(XlatEmit, EmbeddedImageFromAnyPath) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that share a temporary directory apart.
    fs::path dir = fs::path(testing::TempDir()) / ("xlat \"embed\" \\ dir " + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    sm83asm::Options o;
    o.rom_size = 0x8000;
    std::vector<uint8_t> image = sm83asm::assemble_text(".org $0100\nnop\njp $0100\n", o).rom;
    ASSERT_EQ(image.size(), 0x8000u);
    const fs::path rom = dir / "image.gb";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(rom, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), long(image.size()));

    Program p;
    std::vector<std::string> errors;
    ASSERT_TRUE(p.build_by_discovery(image, BuildOptions{}, errors));
    EmitOptions e;
    e.name = "embedded";
    e.prefix = "embedded_";
    e.shards = 1;
    e.embed_image = true;
    // The path has to name the file just written, because its bytes are read when the generated
    // source is compiled, not when it is emitted.
    e.image_path = rom.string();
    EmitStats stats;
    ASSERT_TRUE(emit_program(p, image, e, (dir / "out").string(), stats, errors)) << errors.at(0);

    // Compiled and linked against a reader of the bytes: they are the image's.
    const fs::path main = dir / "out" / "check.cpp";
    // The three conditions catch a wrong length, shifted data and a cut tail: C3 at 0101 is the
    // opcode of the assembled jp, after the nop at 0100, and FF at 7FFF is the fill in the last
    // byte. The program exits with 0 only if all three hold.
    std::ofstream(main) << "#include \"embedded.h\"\nint main() { return embedded_source_image_size == 0x8000 && "
                           "embedded_source_image[0x101] == 0xC3 && embedded_source_image[0x7FFF] == 0xFF ? 0 : 1; }\n";
    const fs::path exe = dir / "check";
    // Inside single quotes the shell takes double quotes, backslashes and spaces literally, which
    // the directory name needs. Only the check and the image source are compiled, not the
    // translated code, and && runs the check only after a successful build.
    std::string command = std::string("'") + QUENVALE_CXX + "' -std=c++20 -I'" + QUENVALE_SOURCE_DIR + "' -I'" +
                          (dir / "out").string() + "' '" + main.string() + "' '" + (dir / "out" / "embedded_image.cpp").string() +
                          "' -o '" + exe.string() + "' && '" + exe.string() + "'";
    // EXPECT rather than ASSERT, so the directory is still removed when the compile or the check
    // fails.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    fs::remove_all(dir);
}

} // namespace
