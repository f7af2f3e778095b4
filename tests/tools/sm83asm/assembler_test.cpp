// Expressions, labels, placement, data, the header and every error class.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/sm83asm/sm83asm.h"

namespace fs = std::filesystem;

namespace {

sm83asm::Options small_image() {
    sm83asm::Options o;
    o.rom_size = 0x8000;
    return o;
}

// The offset counts from the start of the image, not from a bank: bank 1's address $4000 is offset
// 0x4000, bank 2's is 0x8000. The range must lie within r.rom, as nothing here checks it, so
// callers assert r.ok() first.
std::vector<uint8_t> bytes_at(const sm83asm::Result& r, size_t offset, size_t n) {
    return std::vector<uint8_t>(r.rom.begin() + long(offset), r.rom.begin() + long(offset + n));
}

// One error to a line, empty when there are none. Assertions stream it to show why a listing
// failed, and some tests search it when the error they want need not come first.
std::string all_errors(const sm83asm::Result& r) {
    std::string s;
    for (const auto& e : r.errors) s += e.text() + "\n";
    return s;
}

// A fresh directory of listing files for the include and binary cases.
class Files {
public:
    // The test's name and the process id make the path, so test processes running at the same time
    // don't share files. It must be constructed inside a running test, as current_test_info() is
    // null elsewhere. Whatever an earlier run left under the same path is removed first.
    Files() {
        dir_ = fs::path(testing::TempDir()) /
               ("sm83asm_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Paths returned by write() stop being valid here, so the object has to outlive each
    // assemble_files() call that reads them.
    ~Files() { fs::remove_all(dir_); }
    // Writing a name again replaces the file, which lets a loop of cases reuse one main.asm.
    // Parent directories are made as needed, so a name such as "lib/util.asm" works. Binary mode
    // keeps newlines and blob bytes exact, and the temporary stream closes at the end of its
    // statement, so the file is complete before its path is returned.
    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // Left public so that tests can build the full paths they expect in errors and file lists, and
    // name include directories.
    fs::path dir_;
};

// The assembler checks itself here: each case turns into one .assert line in a single listing, so
// a wrong value appears as a failed assertion carrying the expression's text.
TEST(Sm83Asm, Expressions) {
    struct Case { const char* expr; long long value; };
    // Several cases pin precedence and rounding. -7/2 is -3, so division truncates toward zero. 5
    // & 3 ^ 1 is (5 & 3) ^ 1 = 1 ^ 1 = 0, and 1 | 2 ^ 3 is 1 | (2 ^ 3) = 1 | 1 = 1. LOW(300) +
    // High(300) is 44 + 1 = 45, since 300 is $12C, and shows that function names ignore case.
    const Case cases[] = {
        {"1+2*3", 7}, {"(1+2)*3", 9}, {"2-3-4", -5}, {"100/7", 14}, {"100%7", 2}, {"-7/2", -3},
        {"1<<4|1", 17}, {"$F0>>4", 15}, {"~0", -1}, {"-$10", -16}, {"+5", 5},
        {"%1010", 10}, {"0b1010", 10}, {"0x1F", 31}, {"$1f", 31}, {"1_000", 1000},
        {"'A'", 65}, {"'\\n'", 10}, {"'\\x7F'", 127}, {"';'", 59},
        {"low($1234)", 0x34}, {"high($1234)", 0x12}, {"high(-1)", 255}, {"LOW(300) + High(300)", 45},
        {"5 & 3 ^ 1", 0}, {"1 | 2 ^ 3", 1}, {"3 > 2", 1}, {"2 >= 3", 0}, {"1 == 1 && 2 != 2", 0},
        {"0 || 5", 1}, {"!0", 1}, {"1 < 2 == 1", 1}, {"10 % 4 * 3", 6},
        {"$", 0x4200}, {"$ + 2", 0x4202}, {"bank($)", 2}, {"bank(there)", 3}, {"there", 0x5000},
        {"forward", 42}, {"later - 1", 0x41FF}, {"Main.loop", 0x4201},
    };
    // "forward" uses "twice" a line before it is defined. Bank 3 comes before bank 2 so that the
    // listing ends in bank 2, which the cases for $ and bank($) rely on; Main takes one byte at
    // $4200, so Main.loop is $4201.
    std::string src =
        "forward equ twice * 2\n"
        "twice = 21\n"
        ".bank 3\n.org $5000\nthere:\n"
        ".bank 2\n.org $4200\nMain: nop\n.loop: nop\n";
    for (const Case& c : cases) {
        src += ".org $4200\n"; // '$' is the same on every case line
        // The parentheses keep the operators of a case apart from the comparison: without them "0
        // || 5" would read as 0 || (5 == 1), which is 0. The unwrapped expression is repeated as
        // the message.
        src += ".assert (" + std::string(c.expr) + ") == " + std::to_string(c.value) + ", \"" + c.expr + "\"\n";
    }
    // Going back to $4200, where Main's nop already lies, is no overlap, because neither .assert
    // nor a label places bytes.
    src += ".org $4200\nlater:\n"; // a label after its uses
    sm83asm::Options o;
    // Four banks, since the listing uses banks 2 and 3.
    o.rom_size = 0x10000;
    sm83asm::Result r = sm83asm::assemble_text(src, o);
    EXPECT_TRUE(r.ok()) << all_errors(r);
}

// Both loops assemble to the same displacement: the jr at $0201 ends at $0203 and goes back 3
// ($FD) to $0200, and the one at $0204 does the same to $0203. The jp and the dw are what tell the
// two labels apart, giving $0200 for First.loop and $0203 for the plain .loop under Second.
TEST(Sm83Asm, LocalLabelsAreScopedToTheirGlobalLabel) {
    const char* src =
        ".org $200\n"
        "First:\n"
        ".loop: dec a\n"
        "    jr nz, .loop\n"     // First.loop
        "Second:\n"
        ".loop: dec b\n"
        "    jr nz, .loop\n"     // Second.loop
        "    jp First.loop\n"
        "    dw .loop, Second\n";
    sm83asm::Result r = sm83asm::assemble_text(src, small_image());
    ASSERT_TRUE(r.ok()) << all_errors(r);
    EXPECT_EQ(bytes_at(r, 0x200, 13),
              (std::vector<uint8_t>{0x3D, 0x20, 0xFD, 0x05, 0x20, 0xFD, 0xC3, 0x00, 0x02, 0x03, 0x02, 0x03, 0x02}));
    ASSERT_NE(r.find("Second.loop"), nullptr);
    EXPECT_EQ(r.find("Second.loop")->address, 0x203);
    EXPECT_TRUE(r.find("Second.loop")->code);
    // Local labels are stored under their full name, so the short form finds nothing.
    EXPECT_EQ(r.find(".loop"), nullptr);
}

TEST(Sm83Asm, DataDirectives) {
    Files files;
    // The explicit length keeps the string's size independent of its contents, as a zero byte
    // would otherwise end it early.
    files.write("blob.bin", std::string("\x10\x20\x30\x40", 4));
    const std::string main = files.write("main.asm",
        ".org $300\n"
        "table: .db \"AB\", 1, -1, 'c'\n"
        "    .dw $1234, table, -2\n"
        "    .ds 3, $EE\n"
        "    .ds 2\n"
        "    .ascii \"hi\\n\"\n"
        "    .asciz \"x\", \"\"\n"
        "    .incbin \"blob.bin\", 1, 2\n"
        "    .incbin \"blob.bin\", 3\n"
        "    DB $D3\n");
    sm83asm::Options o = small_image();
    // A value unlike the default $FF, so that the test shows .ds without a value taking the
    // image's fill byte.
    o.fill = 0x77;
    sm83asm::Result r = sm83asm::assemble_files({main}, o);
    ASSERT_TRUE(r.ok()) << all_errors(r);
    // The listing places 26 bytes: 5 from .db, 6 from .dw (low byte first), 3 and 2 from .ds, 3
    // from .ascii, 3 from .asciz, 2 and 1 from .incbin, and the last $D3. The empty .asciz string
    // still gives its zero, and .incbin without a length reads to the end of the blob. The two
    // bytes after them are untouched fill.
    EXPECT_EQ(bytes_at(r, 0x300, 28),
              (std::vector<uint8_t>{'A', 'B', 1, 0xFF, 'c', 0x34, 0x12, 0x00, 0x03, 0xFE, 0xFF, 0xEE, 0xEE, 0xEE,
                                    0x77, 0x77, 'h', 'i', '\n', 'x', 0, 0, 0x20, 0x30, 0x40, 0xD3, 0x77, 0x77}));
    // A label in front of data is not marked as code, unlike Second.loop in the test above.
    EXPECT_FALSE(r.find("table")->code);
}

TEST(Sm83Asm, PlacementAcrossBanksAndHeader) {
    const char* src =
        ".org $100\n"
        "entry: nop\n"
        "    jp start\n"
        ".org $150\n"
        "start: ld a, bank(far)\n"
        "    ld hl, far\n"
        "    call $008A\n"
        ".bank 5\n"
        ".org $4275\n"
        "far: ret\n"
        ".bank $3F\n"
        ".org $7FFF\n"
        "last: .db $AA\n";
    // Default options: the image is 1 MiB, 64 banks, so $3F is the last one and its address $7FFF
    // is the last byte of the image.
    sm83asm::Result r = sm83asm::assemble_text(src);
    ASSERT_TRUE(r.ok()) << all_errors(r);
    ASSERT_EQ(r.rom.size(), 0x100000u);
    EXPECT_EQ(bytes_at(r, 0x100, 4), (std::vector<uint8_t>{0x00, 0xC3, 0x50, 0x01}));
    EXPECT_EQ(bytes_at(r, 0x150, 8), (std::vector<uint8_t>{0x3E, 0x05, 0x21, 0x75, 0x42, 0xCD, 0x8A, 0x00}));
    // An address in a switchable bank lies at bank * 0x4000 + (address - 0x4000) in the image:
    // 05:4275 is 0x14000 + 0x275 = 0x14275.
    EXPECT_EQ(r.rom[5 * 0x4000 + 0x275], 0xC9);
    EXPECT_EQ(r.rom[0xFFFFF], 0xAA);
    EXPECT_EQ(r.rom[0x4000], 0xFF); // unused
    EXPECT_EQ(r.rom[0x104], 0xFF);  // the logo area is the listing's

    // Header defaults, and checksums computed here independently.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.rom[0x134]), 8), "QUENVALE");
    EXPECT_EQ(r.rom[0x13C], 0);
    EXPECT_EQ(r.rom[0x143], 0xC0);
    EXPECT_EQ(r.rom[0x147], 0x1B);
    // The size code counts doublings of 32 KiB: 32 KiB << 5 is the 1 MiB asserted above.
    EXPECT_EQ(r.rom[0x148], 0x05);
    EXPECT_EQ(r.rom[0x149], 0x02);
    // Starts at zero and subtracts each byte and one more, wrapping at 8 bits. The range stops at
    // 0x14C, just before the checksum's own byte.
    uint8_t hc = 0;
    for (int i = 0x134; i <= 0x14C; i++) hc = uint8_t(hc - r.rom[size_t(i)] - 1);
    EXPECT_EQ(r.rom[0x14D], hc);
    // A 16-bit wrapping sum of the whole image except the two bytes that hold it. The header
    // checksum at 0x14D is part of the sum, so the assembler has to settle that byte first. The
    // result is stored high byte first, unlike .dw data.
    uint16_t gc = 0;
    for (size_t i = 0; i < r.rom.size(); i++)
        if (i != 0x14E && i != 0x14F) gc = uint16_t(gc + r.rom[i]);
    EXPECT_EQ(r.rom[0x14E] << 8 | r.rom[0x14F], gc);

    // Symbols by bank, then address.
    ASSERT_EQ(r.symbols.size(), 4u);
    EXPECT_EQ(r.symbols[2].name, "far");
    EXPECT_EQ(r.symbols[2].bank, 5);
    EXPECT_EQ(r.symbols[2].address, 0x4275);
    // The last column is the size in hex: entry is nop and jp, 1 + 3 = 4 bytes, and start is 2 + 3
    // + 3 = 8, ended by the .bank line after it.
    EXPECT_EQ(sm83asm::format_symbol_map(r.symbols),
              "00:0100 entry 0004\n00:0150 start 0008\n05:4275 far 0001\n3F:7FFF last 0001\n");
}

TEST(Sm83Asm, ListingBytesInTheHeaderWin) {
    sm83asm::Options o = small_image();
    o.title = "TEST";
    // The listing sets the cartridge type at $147 and its own word at $14E; the header bytes it
    // leaves alone are still filled in.
    sm83asm::Result r = sm83asm::assemble_text(".org $147\n.db $19\n.org $14E\n.dw $BEEF\n", o);
    ASSERT_TRUE(r.ok()) << all_errors(r);
    EXPECT_EQ(r.rom[0x147], 0x19);
    EXPECT_EQ(r.rom[0x148], 0x00); // 32 KiB
    // The explicit length of 5 keeps the closing zero in the expected string, which checks that a
    // short title is padded with zeros and not with the fill byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.rom[0x134]), 5), std::string("TEST\0", 5));
    // .dw puts its low byte first, so $BEEF leaves $EF here.
    EXPECT_EQ(r.rom[0x14E], 0xEF); // the listing's own global checksum stays
    // The checksum has to cover the listing's $19 at 0x147, not the default it replaced.
    uint8_t hc = 0;
    for (int i = 0x134; i <= 0x14C; i++) hc = uint8_t(hc - r.rom[size_t(i)] - 1);
    EXPECT_EQ(r.rom[0x14D], hc);

    // Without the header step these offsets keep the fill byte, $FF by default.
    o.header = false;
    r = sm83asm::assemble_text("nop\n", o);
    EXPECT_EQ(r.rom[0x143], 0xFF);
    EXPECT_EQ(r.rom[0x14D], 0xFF);
}

// A label's size is what a manifest's runs need: the bytes placed from it
// on, up to the next global label, .org or .bank, or the end of its file.
TEST(Sm83Asm, LabelSizesCoverTheirBytes) {
    Files files;
    const std::string first = files.write("first.asm",
        ".org $0200\n"
        "routine: ld a, 1\n"       // 2
        ".loop: dec a\n"           // 1
        "    jr nz, .loop\n"       // 2
        "    rst $00\n"            // 1
        "    .dw routine, .loop\n" // 4: data after the code counts
        "    .ds 2\n"              // 2
        "next: ret\n"
        "alias:\n"                 // nothing before the next global label
        "after: nop\n"
        "    nop\n"
        ".org $0300\n"             // a gap ends it
        "    nop\n"
        "gap: nop\n"
        ".org $0302\n"
        "    nop\n"                // contiguous, but after an .org
        "tail: .db 1\n");
    // The leading .db has no label before it in this file. Placement runs on from the file before,
    // so its byte directly follows tail's, yet tail stays at 1 because the end of a file closes a
    // label's run. banked is closed by the .bank line after it.
    const std::string second = files.write("second.asm", "    .db 2\n.bank 1\nbanked: nop\n.bank 0\nhome: nop\n");
    sm83asm::Result r = sm83asm::assemble_files({first, second}, small_image());
    ASSERT_TRUE(r.ok()) << all_errors(r);
    // routine is 2 + 1 + 2 + 1 + 4 + 2 = 12: a local label does not end the run of its global one.
    // routine.loop starts 2 bytes in and shares the same end, so it has 10. gap has 1 although
    // bytes follow it directly at $0302, because the .org between them closes it.
    const std::pair<const char*, unsigned> sizes[] = {
        {"routine", 12}, {"routine.loop", 10}, {"next", 1}, {"alias", 0}, {"after", 2},
        {"gap", 1},      {"tail", 1},          {"banked", 1}, {"home", 1},
    };
    for (const auto& [name, size] : sizes) {
        const sm83asm::Symbol* s = r.find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->size, size) << name;
    }
}

// The statement records tell a tool which line placed which bytes, also
// through an include; lines that place nothing have none.
TEST(Sm83Asm, StatementsNameTheLinesThatPlacedBytes) {
    Files files;
    files.write("part.inc", "    .db 1, 2\n");
    const std::string main = files.write("main.asm",
        "COUNT equ 3\n"
        ".org $0200\n"
        "routine: ld a, COUNT\n"
        "    .include \"part.inc\"\n"
        "    .ds 2\n"
        "\n"
        ".bank 1\n"
        "    jp routine\n");
    sm83asm::Options o = small_image();
    // The records are made only on request; the last check of this test covers the default.
    o.statements = true;
    sm83asm::Result r = sm83asm::assemble_files({main}, o);
    ASSERT_TRUE(r.ok()) << all_errors(r);
    // Statement records name a file by its index in this list, so its order matters to the table
    // below: 0 is the main listing, 1 the include.
    ASSERT_EQ(r.files.size(), 2u);
    EXPECT_EQ(r.files[0], main);
    EXPECT_EQ(r.files[1], (files.dir_ / "part.inc").string());
    using P = sm83asm::Placed;
    struct Want { uint32_t file, line; uint16_t bank, address; uint32_t offset, size; P kind; };
    const Want want[] = {
        {0, 3, 0, 0x0200, 0x0200, 2, P::Code},
        {1, 1, 0, 0x0202, 0x0202, 2, P::Data},
        {0, 5, 0, 0x0204, 0x0204, 2, P::Fill},
        {0, 8, 1, 0x4000, 0x4000, 3, P::Code},
    };
    // Must hold before the loop, which indexes r.statements by the length of the expected table.
    ASSERT_EQ(r.statements.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); i++) {
        const sm83asm::Statement& s = r.statements[i];
        const Want& w = want[i];
        EXPECT_EQ(s.file, w.file) << i;
        EXPECT_EQ(s.line, w.line) << i;
        EXPECT_EQ(s.bank, w.bank) << i;
        EXPECT_EQ(s.address, w.address) << i;
        EXPECT_EQ(s.offset, w.offset) << i;
        EXPECT_EQ(s.size, w.size) << i;
        EXPECT_EQ(s.kind, w.kind) << i;
    }
    // Off by default.
    EXPECT_TRUE(sm83asm::assemble_files({main}, small_image()).statements.empty());
}

TEST(Sm83Asm, SymbolMapReadsBack) {
    // The sizes include both ends of the accepted range, 0 and $4000, a whole bank. The code flag
    // is not compared after the round trip, as the text form has no column for it.
    std::vector<sm83asm::Symbol> syms{{"func_0238", 0, 0x0238, true, 0x12}, {"func_05_4275", 5, 0x4275, true, 0x4000},
                                      {"Main.loop", 0x3F, 0x7FFF, false, 0}};
    std::vector<sm83asm::Symbol> back;
    std::string err;
    ASSERT_TRUE(sm83asm::parse_symbol_map(sm83asm::format_symbol_map(syms), back, err)) << err;
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(back[i].name, syms[i].name);
        EXPECT_EQ(back[i].bank, syms[i].bank);
        EXPECT_EQ(back[i].address, syms[i].address);
        EXPECT_EQ(back[i].size, syms[i].size);
    }
    // Maps without sizes still read.
    ASSERT_TRUE(sm83asm::parse_symbol_map("00:0150 start\n", back, err)) << err;
    EXPECT_EQ(back.at(0).name, "start");
    EXPECT_EQ(back[0].size, 0);
    // In turn: no name, a digit that is not hex, a five-digit address, bank 200 where an 8 MiB
    // image ends at 1FF, no colon, a size one above a full bank, and a word too many. All of them
    // give the same message.
    for (const char* bad : {"05:4275\n", "0G:0000 x\n", "05:12345 x\n", "200:0000 x\n", "054275 x\n",
                            "00:0100 x 4001\n", "00:0100 x 12 y\n"}) {
        EXPECT_FALSE(sm83asm::parse_symbol_map(bad, back, err)) << bad;
        EXPECT_EQ(err, "line 1: expected 'BB:AAAA name'");
    }
}

// Each listing is assembled by itself under the name t.asm, and its first error must begin with
// the expected text; further errors after it are allowed.
TEST(Sm83Asm, ErrorsNameTheirLine) {
    struct Case { const char* src; const char* error; };
    // Some of the numbers, worked out: the jr at $100 ends at $102, and $200 - $102 is 254. In the
    // next case far is 2 + 130 = 132 = $84, too far ahead by 3. ld a,1 at $3FFF needs a second
    // byte at $4000, outside bank 00. A .ds count must be known on its own line, since the
    // addresses after it depend on it. An error inside a constant is reported where the constant
    // is defined, not where it is used.
    const Case cases[] = {
        {".org $100\njr $200\n", "t.asm:2: error: JR target $200 is out of reach: displacement 254 is not -128..127"},
        {"jr far\n.ds 130\nfar: nop\n", "t.asm:1: error: JR target $84 is out of reach"},
        {"ld a,256\n", "t.asm:1: error: value $100 does not fit in a byte"},
        {"ld a,-129\n", "t.asm:1: error: value -$81 does not fit in a byte"},
        {"ld hl,$10000\n", "t.asm:1: error: value $10000 does not fit in 16 bits"},
        {"jp -1\n", "t.asm:1: error: address -$1 is outside $0000-$FFFF"},
        {"bit 8,a\n", "t.asm:1: error: value $8 is not one of 0, 1, 2, 3, 4, 5, 6, 7"},
        {"rst 3\n", "t.asm:1: error: value $3 is not one of $0, $8, $10, $18, $20, $28, $30, $38"},
        {"ldh a,[$1234]\n", "t.asm:1: error: address $1234 is not in the high page $FF00-$FFFF"},
        {"add sp,128\n", "t.asm:1: error: offset 128 is not -128..127"},
        {"ld [$ff01+c],a\n", "t.asm:1: error: only $FF00 can be added to C"},
        {"\n\njp nowhere\n", "t.asm:3: error: undefined symbol 'nowhere'"},
        {"x equ nowhere\n", "t.asm:1: error: undefined symbol 'nowhere'"},
        {"a1: nop\na1: nop\n", "t.asm:2: error: duplicate symbol 'a1' (first defined at t.asm:1)"},
        {"k = 1\nk equ 2\n", "t.asm:2: error: duplicate symbol 'k'"},
        {"hl: nop\n", "t.asm:1: error: 'hl' is a register name and cannot name a symbol"},
        {"ld a,hl+1\n", "t.asm:1: error: register 'hl' cannot be used in an expression"},
        {"foo a\n", "t.asm:1: error: unknown instruction 'foo'"},
        {".dx 1\n", "t.asm:1: error: unknown directive '.dx'"},
        {"ld [hl],[hl]\n", "t.asm:1: error: no instruction 'LD [HL],[HL]'"},
        {"ld a,[hl\n", "t.asm:1: error: missing ']'"},
        {"ld a,\n", "t.asm:1: error: missing operand"},
        {"ld a,b,c\n", "t.asm:1: error: too many operands"},
        {"ld a,(1+2\n", "t.asm:1: error: expected ')' in expression"},
        {"ld a,1 2\n", "t.asm:1: error: unexpected '2' in expression"},
        {"ld a,12ab\n", "t.asm:1: error: bad number '12ab'"},
        {".db 99999999999999999999\n", "t.asm:1: error: number '9999999999999999999...' is too large"},
        {".db 1/0\n", "t.asm:1: error: division by zero"},
        {".db 1 << 64\n", "t.asm:1: error: shift count 64 is not 0-63"},
        {".db \"abc\n", "t.asm:1: error: unterminated string"},
        {".db 'ab'\n", "t.asm:1: error: character literal must hold one character"},
        {".org $4000\n", "t.asm:1: error: address $4000 is outside bank 00 (0000-3FFF)"},
        {".bank 1\n.org $3FFF\n", "t.asm:2: error: address $3FFF is outside bank 01 (4000-7FFF)"},
        {".bank 2\n", "t.asm:1: error: bank $2 is outside the image (banks 00-01)"},
        {".org $3FFF\nld a,1\n", "t.asm:2: error: bytes run past the end of bank 00 (00:4000)"},
        {".ds later\nlater equ 2\n", "t.asm:1: error: 'later' must be defined above this line"},
        {".ds -1\n", "t.asm:1: error: count -$1 is not 0-$4000"},
        {".loop: nop\n", "t.asm:1: error: local label '.loop' has no global label before it"},
        {"X equ Y\nY equ X + 1\n.db X\n", "t.asm:2: error: circular definition of 'X'"},
        {"X equ Y\nY equ nowhere\n.db X\n", "t.asm:2: error: undefined symbol 'nowhere'"},
        {"X equ Y / 0\nY equ 1\n.ds X\n", "t.asm:1: error: division by zero"},
        {"k equ 5\nld a, bank(k)\n", "t.asm:2: error: bank() needs a label, and 'k' is a constant"},
        {".assert 1 == 2, \"too big\"\n", "t.asm:1: error: assertion failed: too big"},
        {"first:\n.ds 4\nlast:\n.assert last - first <= 3, \"overrun\"\n", "t.asm:4: error: assertion failed: overrun"},
        {".org $100\nnop\nnop\n.org $101\n.db 1\n",
         "t.asm:5: error: bytes at 00:0101 overlap bytes placed at t.asm:3"},
        {".include \"missing.asm\"\n", "t.asm:1: error: cannot find include file 'missing.asm'"},
        {".incbin \"missing.bin\"\n", "t.asm:1: error: cannot find 'missing.bin'"},
    };
    for (const Case& c : cases) {
        sm83asm::Result r = sm83asm::assemble_text(c.src, small_image(), "t.asm");
        ASSERT_FALSE(r.ok()) << c.src;
        // Compares just the length of the expected text, so a case may leave off the end of a
        // message, as the one for "jr far" does with its displacement.
        EXPECT_EQ(r.errors.front().text().substr(0, std::string(c.error).size()), c.error) << c.src;
    }
}

TEST(Sm83Asm, IncludesResolveBesideTheIncluderAndReportTheirOwnLines) {
    Files files;
    // consts.inc is named without a directory by lib/util.asm and lies beside it, not beside
    // main.asm. Its third line holds the one deliberate error, and the global label "bad" there
    // would capture .loop if an include's scope leaked out.
    files.write("lib/consts.inc", "SHADOW equ $FF97\n\nbad: ld a, 300\n");
    files.write("lib/util.asm", ".include \"consts.inc\"\n");
    files.write("inc/extra.inc", "EXTRA = 7\n");
    const std::string main = files.write("main.asm",
        "Main:\n.include \"lib/util.asm\"\n.include \"extra.inc\"\n.loop: ldh [SHADOW], a\n    ld a, EXTRA\n");
    sm83asm::Options o = small_image();
    // extra.inc is not in main.asm's directory, so it is found through this list alone.
    o.include_dirs.push_back((files.dir_ / "inc").string());
    sm83asm::Result r = sm83asm::assemble_files({main}, o);
    // Exactly one error also shows that both include files were found and that SHADOW and EXTRA
    // resolved in the including listing.
    ASSERT_EQ(r.errors.size(), 1u) << all_errors(r);
    EXPECT_EQ(r.errors[0].file, (files.dir_ / "lib/consts.inc").string());
    EXPECT_EQ(r.errors[0].line, 3u);
    // The includer's scope survives the include: .loop is Main.loop.
    ASSERT_NE(r.find("Main.loop"), nullptr);
}

// A names file included by several listings of one image defines each name
// again; only a different value is an error, reported with both lines.
TEST(Sm83Asm, ConstantsMayBeDefinedAgainWithTheSameValue) {
    Files files;
    // LATER depends on BASE, which only b.asm defines, after both copies of LATER have been read.
    // Its two definitions can therefore be compared only once all listings are in.
    files.write("names.inc", "SHADOW equ $FF97\nLATER = BASE + 1\n");
    const std::string a = files.write("a.asm", ".include \"names.inc\"\nldh a, [SHADOW]\n");
    const std::string b = files.write("b.asm", ".include \"names.inc\"\nSHADOW = $FF00 + $97\nBASE = 4\n.db LATER\n");
    sm83asm::Result r = sm83asm::assemble_files({a, b}, small_image());
    ASSERT_TRUE(r.ok()) << all_errors(r);
    // The ldh from a.asm is F0 97, and b.asm goes on at the next address with LATER = 4 + 1 = 5.
    EXPECT_EQ(bytes_at(r, 0, 3), (std::vector<uint8_t>{0xF0, 0x97, 0x05}));

    struct Case { const char* src; const char* error; };
    // The error belongs to the later definition, whichever of the two had to wait for a forward
    // value. "k = $" differs between its two lines because the nop moves $ from 0 to 1. The label
    // cases clash even though both sides are 0.
    const Case cases[] = {
        {"k = 1\nnop\nk = 2\n", "t.asm:3: error: duplicate symbol 'k' with another value: $2 here, $1 at t.asm:1"},
        // Values known only at the end: a forward definition on either side.
        {"k = later\nk = 3\nlater = 2\n", "t.asm:2: error: duplicate symbol 'k' with another value: $3 here, $2 at t.asm:1"},
        {"k = 2\nk = later\nlater = 3\n", "t.asm:2: error: duplicate symbol 'k' with another value: $3 here, $2 at t.asm:1"},
        {"k = 2\nk = nowhere\n", "t.asm:2: error: undefined symbol 'nowhere'"},
        {"k = $\nnop\nk = $\n", "t.asm:3: error: duplicate symbol 'k' with another value: $1 here, $0 at t.asm:1"},
        // Labels stay unique, also against a constant.
        {"k = 0\nk: nop\n", "t.asm:2: error: duplicate symbol 'k' (first defined at t.asm:1)"},
        {"k: nop\nk = 0\n", "t.asm:2: error: duplicate symbol 'k' (first defined at t.asm:1)"},
    };
    for (const Case& c : cases) {
        r = sm83asm::assemble_text(c.src, small_image(), "t.asm");
        // Exactly one error: an undefined name in the second definition must not also be reported
        // as a different value.
        ASSERT_EQ(r.errors.size(), 1u) << c.src << all_errors(r);
        EXPECT_EQ(r.errors[0].text(), c.error) << c.src;
    }
}

TEST(Sm83Asm, IncludeCycleIsAnError) {
    Files files;
    const std::string a = files.write("a.asm", "nop\n.include \"b.asm\"\n");
    files.write("b.asm", ".include \"a.asm\"\n");
    sm83asm::Result r = sm83asm::assemble_files({a}, small_image());
    ASSERT_EQ(r.errors.size(), 1u) << all_errors(r);
    EXPECT_EQ(r.errors[0].line, 1u);
    EXPECT_NE(r.errors[0].message.find("include cycle: "), std::string::npos);
    EXPECT_NE(r.errors[0].message.find("a.asm -> "), std::string::npos);
}

TEST(Sm83Asm, BadInputsAndOptions) {
    Files files;
    files.write("four.bin", "1234");
    // The file has 4 bytes: offset 3 with length 2 would need a fifth, and offset 5 starts past
    // the end. Both lines are reported, so the first error does not stop the run.
    const std::string main = files.write("m.asm", ".incbin \"four.bin\", 3, 2\n.incbin \"four.bin\", 5\n");
    sm83asm::Result r = sm83asm::assemble_files({main}, small_image());
    ASSERT_EQ(r.errors.size(), 2u) << all_errors(r);
    EXPECT_NE(r.errors[0].message.find("outside 'four.bin' (4 bytes)"), std::string::npos);
    // A directory or device is never read as a listing.
    r = sm83asm::assemble_files({files.dir_.string()}, small_image());
    EXPECT_FALSE(r.ok());
    r = sm83asm::assemble_text(".include \"/dev/zero\"\n", small_image());
    EXPECT_FALSE(r.ok());

    // Deep nesting is an error and long chains of forward constants resolve,
    // neither by deep native recursion.
    r = sm83asm::assemble_text(".db " + std::string(100000, '(') + "1" + std::string(100000, ')') + "\n", small_image());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.errors[0].message, "expression nested too deeply");
    std::string chain = ".db c0\n";  // resolved in the second pass
    char line[48];
    // Each constant names the next one, c0 to c10000, and only the last has a number, so c0 can't
    // be known until the whole chain is read. The byte placed must then be 1.
    for (int i = 0; i < 10000; i++) {
        std::snprintf(line, sizeof line, "c%d equ c%d\n", i, i + 1);
        chain += line;
    }
    chain += "c10000 equ 1\n";
    r = sm83asm::assemble_text(chain, small_image());
    ASSERT_TRUE(r.ok()) << all_errors(r);
    EXPECT_EQ(r.rom[0], 1);

    sm83asm::Options o;
    // 0x9000 is 36864. No line of the listing is to blame, so the error carries the program's name
    // in place of a file and line.
    o.rom_size = 0x9000;
    EXPECT_EQ(sm83asm::assemble_text("nop", o).errors.at(0).text(),
              "sm83asm: error: image size 36864 is not a power of two from 32 KiB to 8 MiB");
    // Errors of both passes come out in source order.
    r = sm83asm::assemble_text("jp nowhere\n.db 300\n", small_image());
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0].line, 1u);
    EXPECT_EQ(r.errors[1].line, 2u);

    o = small_image();
    // Five bad lines with a limit of 3 give three errors and the closing message, 4 in all.
    o.max_errors = 3;
    r = sm83asm::assemble_text("foo\nfoo\nfoo\nfoo\nfoo\n", o);
    ASSERT_EQ(r.errors.size(), 4u);
    EXPECT_EQ(r.errors.back().message, "too many errors; stopping");
}

} // namespace

// One listing assembled into several banks (a block of code that begins each
// of them): its labels exist once per bank, and every reference takes the
// copy of its own bank. Outside those banks, and in constants, such a label
// must be named through a label of one bank.
TEST(Sm83Asm, OneListingInSeveralBanks) {
    Files files;
    // Nine bytes: call is 3, ret 1, ld 2 and jp 3. With helper at $4000, .inner lands at $4004.
    // The bank number in the ld is the one byte that differs between the copies.
    files.write("block.inc",
                "helper:\n    call helper.inner\n    ret\n.inner:\n    ld a, bank(helper)\n    jp helper\n");
    // first_only exists in bank 1 alone, so the listing in bank 0 may ask for its bank, which it
    // could not do for helper.
    const std::string main = files.write(
        "main.asm", ".bank 1\n.include \"block.inc\"\nfirst_only: .dw helper.inner\n"
                    ".bank 2\n.include \"block.inc\"\n.bank 3\n.org $4000\n.include \"block.inc\"\n"
                    ".bank 0\n.org $0150\nhome: .db bank(first_only)\n");
    sm83asm::Options o = small_image();
    o.rom_size = 0x10000;
    sm83asm::Result r = sm83asm::assemble_files({main}, o);
    ASSERT_TRUE(r.ok()) << all_errors(r);
    for (unsigned bank = 1; bank <= 3; bank++) {
        const size_t base = bank * 0x4000;
        EXPECT_EQ(bytes_at(r, base, 9), (std::vector<uint8_t>{0xCD, 0x04, 0x40, 0xC9, 0x3E, uint8_t(bank), 0xC3, 0x00, 0x40}))
            << "bank " << bank;
    }
    // The word after bank 1's copy refers to helper.inner from outside the block but inside the
    // bank, and gets $4004.
    EXPECT_EQ(bytes_at(r, 0x4009, 2), (std::vector<uint8_t>{0x04, 0x40}));
    // The symbol list holds an entry for each copy, all with the same name and address, and the
    // map must still parse with such repeats in it.
    unsigned copies = 0;
    for (const sm83asm::Symbol& s : r.symbols)
        if (s.name == "helper.inner") {
            copies++;
            EXPECT_EQ(s.address, 0x4004);
        }
    EXPECT_EQ(copies, 3u);
    std::vector<sm83asm::Symbol> back;
    std::string error;
    ASSERT_TRUE(sm83asm::parse_symbol_map(sm83asm::format_symbol_map(r.symbols), back, error)) << error;

    struct Case {
        const char* what;
        const char* text;
        const char* error;
    } cases[] = {
        {"a reference from a bank without a copy", ".bank 0\n.org $0150\n    call helper\n",
         "main.asm:10: error: label 'helper' lies in several banks, none of them bank 00"},
        {"a constant", "WHERE equ helper\n.bank 0\n.org $0150\n    .dw WHERE\n",
         "main.asm:8: error: label 'helper' lies in several banks, and a constant belongs to none"},
        {"twice in one bank", ".bank 2\n.org $7000\n.include \"block.inc\"\n",
         "block.inc:1: error: duplicate symbol 'helper'"},
        {"another listing's label of the name", ".bank 3\n.org $7000\nhelper: nop\n",
         "main.asm:10: error: duplicate symbol 'helper'"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(".bank 1\n.include \"block.inc\"\n.bank 2\n.include \"block.inc\"\n") +
                                 "; padding\n; padding\n; padding\n" + c.text;
        sm83asm::Result bad = sm83asm::assemble_files({files.write("main.asm", text)}, o);
        ASSERT_FALSE(bad.ok()) << c.what;
        const std::string got = all_errors(bad);
        // A search rather than a comparison, since the reported file names include the temporary
        // directory and other errors may come along.
        EXPECT_NE(got.find(c.error), std::string::npos) << c.what << "\n" << got;
    }
}

// The room check: bytes over a known routine address need a label of their
// own listing there, or an `.inside` line when the address lies inside one of
// its instructions; a known address where translations of the game cut their
// code (body_) asks for a label only at the start of an instruction.
TEST(Sm83Asm, RoomOfKnownRoutines) {
    Files files;
    // The addresses are 3 bytes apart, so a routine at $0200 has room for $0200 to $0202.
    const std::vector<sm83asm::KnownAddress> known = {
        {0, 0x0200, "func_0200"}, {0, 0x0203, "func_0203"}, {0, 0x0206, "body_0206"}, {1, 0x4001, "func_01_4001"}};
    // An error of "b.asm" is not a message but a marker: the loop then adds a second listing with
    // a label at $0203 and expects the clash in a.asm to remain. In the overrun case ld b, 2 takes
    // $0202 and $0203, so its line is blamed. Bank 1's func_ entry clashes even though $4001 is
    // inside ld a, 1, since no .inside line says so, whereas body_0206 is allowed inside ld bc, 0.
    struct Case {
        const char* what;
        const char* listing;
        const char* error; // "" when it assembles
    } cases[] = {
        {"each routine in its room", ".org $0200\nfunc_0200: nop\nret\nnop\nfunc_0203: ret\n", ""},
        {"a routine that runs on into the next one", ".org $0200\nfunc_0200: ld a, 1\nld b, 2\nret\n",
         "a.asm:3: error: bytes over 00:0203, where func_0203 begins, and this listing has no label there"},
        {"a label of another listing does not count", ".org $0200\nfunc_0200: ld a, 1\nld b, 2\nret\n", "b.asm"},
        {"an entry inside an instruction, said so", ".org $0202\n.inside $0203\nld bc, 0\n", ""},
        {"said so, but it is an instruction's start", ".org $0203\n.inside $0203\nnop\n",
         "a.asm:2: error: 00:0203 is not inside an instruction of this listing"},
        {"a body cut inside an instruction or data", ".org $0205\nld bc, 0\n.org $0206\n", ""},
        {"a body cut in padding", ".org $0205\n.db 0, 0\n", ""},
        {"a body cut where an instruction starts", ".org $0206\nret\n",
         "a.asm:2: error: bytes over 00:0206, where body_0206 begins"},
        {"a switchable bank", ".bank 1\n.org $4000\nld a, 1\n",
         "a.asm:3: error: bytes over 01:4001, where func_01_4001 begins"},
    };
    for (const Case& c : cases) {
        sm83asm::Options o = small_image();
        o.known = known;
        std::vector<std::string> paths = {files.write("a.asm", c.listing)};
        // The second listing has just the label and no bytes, so the two files don't overlap and
        // the room check is what is tested.
        if (std::string(c.error) == "b.asm") paths.push_back(files.write("b.asm", ".org $0203\nfunc_0203:\n"));
        sm83asm::Result r = sm83asm::assemble_files(paths, o);
        const std::string got = all_errors(r);
        if (!*c.error) {
            EXPECT_TRUE(r.ok()) << c.what << "\n" << got;
        } else if (std::string(c.error) == "b.asm") {
            EXPECT_NE(got.find("where func_0203 begins"), std::string::npos) << c.what << "\n" << got;
        } else {
            EXPECT_NE(got.find(c.error), std::string::npos) << c.what << "\n" << got;
        }
    }
    std::vector<sm83asm::KnownAddress> list;
    std::string error;
    // The comment line is skipped, hex digits may be lower case, and the carriage return at the
    // end of the last line must not become part of the name. Columns need tabs: the same fields
    // separated by spaces are refused below.
    ASSERT_TRUE(sm83asm::parse_known_addresses("# bank\taddress\tname\n00\t0150\tfunc_0150\n3F\t4a00\tbody_3f_4a00\r\n", list, error));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].bank, 0x3F);
    EXPECT_EQ(list[1].address, 0x4A00);
    EXPECT_EQ(list[1].name, "body_3f_4a00");
    EXPECT_FALSE(sm83asm::parse_known_addresses("00 0150 func_0150\n", list, error));
    EXPECT_EQ(error, "line 1: expected 'BB<tab>AAAA<tab>name'");
}

// Names of the address list stand in for routines no listing of the image
// holds; a label a listing defines wins, and listed names stay out of the map.
TEST(Sm83Asm, NamesFromTheAddressList) {
    sm83asm::Options o = small_image();
    // func_0203 is listed at $0203 while the listing defines it at $0200, so the operand of its
    // call shows which of the two was used. Listed names carry their bank too, which
    // bank(func_01_4321) reads as 1.
    o.names = {{0, 0x1E1E, "func_1e1e"}, {1, 0x4321, "func_01_4321"}, {0, 0x0203, "func_0203"}};
    sm83asm::Result r = sm83asm::assemble_text(".org $0200\nfunc_0203:\ncall func_1e1e\njp nz, func_01_4321\n"
                                               "call func_0203\n.db bank(func_01_4321)\n",
                                               o, "t.asm");
    ASSERT_TRUE(r.ok()) << all_errors(r);
    // The calls are CD 1E 1E and CD 00 02, with C2 21 43 for the jp nz between them, and the bank
    // byte 01 comes last.
    const std::vector<uint8_t> want = {0xCD, 0x1E, 0x1E, 0xC2, 0x21, 0x43, 0xCD, 0x00, 0x02, 0x01};
    EXPECT_EQ(std::vector<uint8_t>(r.rom.begin() + 0x200, r.rom.begin() + 0x20A), want);
    EXPECT_EQ(r.find("func_1e1e"), nullptr);
    ASSERT_NE(r.find("func_0203"), nullptr);
    EXPECT_EQ(r.find("func_0203")->address, 0x0200);

    // A name is looked up in the list, not worked out from the digits in it, so one that is not
    // listed stays undefined.
    sm83asm::Result bad = sm83asm::assemble_text(".org $0200\ncall func_1e1f\n", o, "t.asm");
    EXPECT_NE(all_errors(bad).find("t.asm:2: error: undefined symbol 'func_1e1f'"), std::string::npos) << all_errors(bad);
}
