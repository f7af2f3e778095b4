// Times the assembly of a generated 1 MiB image: every bank filled with code
// and tables much like a game listing's, a few hundred thousand lines in all.
#include <chrono>
#include <cstdio>
#include <string>

#include "tools/sm83asm/sm83asm.h"

// Builds the whole listing in memory, assembles it once and prints the elapsed time, so neither
// generating the text nor saving it counts towards the figure. The exit status is 1 when the
// assembly reports errors.
int main(int argc, char** argv) {
    std::string src;
    src.reserve(16u << 20);
    char buf[1024];
    size_t lines = 0;
    src += "hram_temp equ $FF8A\nBANK_SHADOW = $FF97\n";
    for (int bank = 0; bank < 64; bank++) {
        // Bank 0 starts at $0200, past the header bytes at $0134-$014F, so the listing places
        // nothing there; every other bank starts at $4000.
        std::snprintf(buf, sizeof buf, ".bank %d\n.org $%04X\n", bank, bank ? 0x4000 : 0x0200);
        src += buf;
        // 250 routines of 60 bytes and a 120-byte table per bank.
        for (int r = 0; r < 250; r++) {
            // The operands cover different kinds of lookup: .loop is mostly a backward reference,
            // while .done, the table and the next routine are used before they are defined. The
            // modulo makes routine 249 call routine 0, so each call stays within names its own
            // bank defines. The address for ld de has no symbol and folds at parse time: r = 249
            // gives $C000 + 1992 = $C7C8.
            std::snprintf(buf, sizeof buf,
                          "func_%02x_%d:\n"
                          "    ld hl, table_%02x_%d\n"
                          "    ld a, [BANK_SHADOW]\n"
                          "    push af\n"
                          ".loop:\n"
                          "    ld a, [hl+]\n"
                          "    cp $FF\n"
                          "    jr z, .done\n"
                          "    ldh [hram_temp + 1], a\n"
                          "    bit 3, a\n"
                          "    jr nz, .loop\n"
                          "    call func_%02x_%d\n"
                          "    add a, low(table_%02x_%d)\n"
                          "    ld de, $C000 + (%d * 8)\n"
                          "    ld [de], a\n"
                          "    inc de\n"
                          "    set 7, [hl]\n"
                          "    jp .loop\n"
                          ".done:\n"
                          "    pop af\n"
                          "    ret\n",
                          bank, r, bank, r, bank, (r + 1) % 250, bank, r, r);
            src += buf;
            lines += 20;
            // The second word names a local label from outside its routine, by its full name.
            std::snprintf(buf, sizeof buf, "table_%02x_%d:\n    .db 1, 2, 3, $FF\n    .dw func_%02x_%d, func_%02x_%d.loop\n",
                          bank, r, bank, r, bank, r);
            src += buf;
            lines += 3;
        }
    }
    if (argc > 1) {
        // Keep the listing, to time the command line on it too.
        if (std::FILE* f = std::fopen(argv[1], "wb")) {
            std::fwrite(src.data(), 1, src.size(), f);
            std::fclose(f);
        }
    }
    sm83asm::Options opt;
    // A steady clock cannot jump when the system time is adjusted during the run.
    auto t0 = std::chrono::steady_clock::now();
    sm83asm::Result r = sm83asm::assemble_text(src, opt, "bench.asm");
    auto t1 = std::chrono::steady_clock::now();
    if (!r.ok()) {
        for (size_t i = 0; i < r.errors.size() && i < 5; i++) std::fprintf(stderr, "%s\n", r.errors[i].text().c_str());
        return 1;
    }
    double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    std::printf("%zu lines, %zu symbols, %zu-byte image: %.1f ms\n", lines, r.symbols.size(), r.rom.size(), ms);
    return 0;
}
