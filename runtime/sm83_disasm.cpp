/*
 * Turns SM83 machine code into text in two steps. sm83_decode finds the table row, length and
 * operand; sm83_disasm then walks that row's mnemonic and swaps its placeholders for operand
 * values. The text collects in a fixed local buffer and is cut to the caller's size only at the
 * end. Nothing is kept between calls.
 */
#include "runtime/sm83_disasm.h"

#include <cstdio>
#include <cstring>

SM83Decoded sm83_decode(const uint8_t* code, size_t avail) {
    SM83Decoded d{};
    if (avail == 0) return d;
    d.opcode = code[0];
    if (code[0] == 0xCB) {
        // Set by hand because the table row for CB itself has length 1; a lone CB thus reports 2
        // bytes and incomplete.
        d.length = 2;
        d.complete = avail >= 2;
        if (!d.complete) {
            d.info = &SM83_OPCODES[0xCB];
            return d;
        }
        d.prefixed = true;
        d.opcode = code[1];
        d.info = &SM83_CB_OPCODES[code[1]];
        return d;
    }
    d.info = &SM83_OPCODES[code[0]];
    d.length = d.info->length;
    d.complete = avail >= d.length;
    if (d.complete && d.length == 2) d.operand = code[1];
    // Low byte first: C3 50 01 gives 0x0150. Testing complete first keeps the reads within avail.
    if (d.complete && d.length == 3) d.operand = uint16_t(code[1] | code[2] << 8);
    return d;
}

namespace {

struct Out {
    char buf[48];
    size_t n = 0;
    void put(char c) {
        // n stops at 47 and further characters are dropped; finish adds the terminator.
        if (n + 1 < sizeof buf) buf[n++] = c;
    }
    void put(const char* s) {
        while (*s) put(*s++);
    }
    void putf(const char* fmt, unsigned v) {
        char tmp[16];
        std::snprintf(tmp, sizeof tmp, fmt, v);
        put(tmp);
    }
};

bool is_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "00H".."38H": the table's hex spelling of RST vectors.
bool is_hex_literal(const char* t, size_t len) {
    // The leading digit keeps out words that merely end in H, such as PUSH and LDH.
    if (len < 2 || t[len - 1] != 'H' || !(t[0] >= '0' && t[0] <= '9')) return false;
    for (size_t i = 0; i + 1 < len; i++)
        if (!((t[i] >= '0' && t[i] <= '9') || (t[i] >= 'A' && t[i] <= 'F'))) return false;
    return true;
}

void finish(const Out& o, char* text, size_t text_size) {
    // With size 0 the subtraction below would wrap around and allow a write.
    if (!text_size) return;
    size_t n = o.n < text_size - 1 ? o.n : text_size - 1;
    std::memcpy(text, o.buf, n);
    text[n] = '\0';
}

} // namespace

size_t sm83_disasm(const uint8_t* code, size_t avail, uint16_t address, char* text, size_t text_size, unsigned flags) {
    if (text_size) text[0] = '\0';
    if (avail == 0) return 0;
    const SM83Decoded d = sm83_decode(code, avail);
    Out o;
    // The unused list covers base opcodes only: D3 is unused, but CB D3 is SET 2,E.
    if (!d.complete || (!d.prefixed && sm83_is_unused_opcode(d.opcode))) {
        o.putf("DB $%02X", code[0]);
        finish(o, text, text_size);
        return 1;
    }
    const bool brackets = flags & SM83_DISASM_BRACKETS;
    const char* p = d.info->mnemonic;
    const bool jr = std::strncmp(p, "JR", 2) == 0;
    bool substituted = false;
    while (*p) {
        if (!is_alnum(*p)) {
            char c = *p++;
            if (brackets && c == '(') c = '[';
            else if (brackets && c == ')') c = ']';
            o.put(c);
            continue;
        }
        const char* t = p;
        while (is_alnum(*p)) p++;
        const size_t len = size_t(p - t);
        auto is = [&](const char* w) { return std::strlen(w) == len && std::strncmp(t, w, len) == 0; };
        if (is("d8")) {
            o.putf("$%02X", d.operand);
        } else if (is("d16") || is("a16")) {
            o.putf("$%04X", d.operand);
        } else if (is("a8")) {
            o.putf("$FF%02X", d.operand);
        } else if (is("r8")) {
            const int e = int8_t(uint8_t(d.operand));
            if (jr) {
                // Counted from the next instruction and wrapped to 16 bits: 20 FE at $4000 gives
                // $4000 + 2 - 2 = $4000.
                o.putf("$%04X", uint16_t(address + d.length + e));
            } else if (o.n && o.buf[o.n - 1] == '+') {
                // SP+r8 reads better as SP-2 than as SP+-2.
                if (e < 0) o.buf[o.n - 1] = '-';
                o.putf("%u", unsigned(e < 0 ? -e : e));
            } else {
                if (e < 0) o.put('-');
                o.putf("%u", unsigned(e < 0 ? -e : e));
            }
        } else if (is_hex_literal(t, len)) {
            o.put('$');
            for (size_t i = 0; i + 1 < len; i++) o.put(t[i]);
            continue;
        } else {
            for (size_t i = 0; i < len; i++) o.put(t[i]);
            continue;
        }
        // Literal words have already continued the loop, so this marks a printed operand.
        substituted = true;
    }
    // STOP's second byte is normally 0; anything else is shown so that it survives a round trip.
    if (!substituted && !d.prefixed && d.length == 2 && code[1] != 0) o.putf(" $%02X", code[1]);
    finish(o, text, text_size);
    return d.length;
}

std::string sm83_disasm_string(const uint8_t* code, size_t avail, uint16_t address, unsigned flags) {
    // Same size as Out::buf, so finish cuts nothing more here.
    char buf[48];
    sm83_disasm(code, avail, address, buf, sizeof buf, flags);
    return buf;
}
