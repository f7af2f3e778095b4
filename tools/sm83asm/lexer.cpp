/*
 * Breaks listing text into pieces. The splitting functions return views into the caller's text,
 * which must outlive them, and treat quoted literals as closed units so that a ';' or ',' inside
 * one has no effect. The scanners for numbers, characters and strings read one token at pos; on
 * success they move pos past it, and on failure they leave pos alone and set a message. Character
 * and string literals share one escape decoder.
 */
#include "tools/sm83asm/lexer.h"

namespace sm83asm {

std::string_view trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && is_space(s[b])) b++;
    while (e > b && is_space(s[e - 1])) e--;
    return s.substr(b, e - b);
}

size_t skip_space(std::string_view s, size_t pos) {
    while (pos < s.size() && is_space(s[pos])) pos++;
    return pos;
}

// Returns pos unchanged when no identifier starts there, which is how callers detect its absence.
size_t scan_ident(std::string_view s, size_t pos) {
    if (pos >= s.size() || !is_ident_start(s[pos])) return pos;
    pos++;
    while (pos < s.size() && is_ident_char(s[pos])) pos++;
    return pos;
}

// Only s is folded; the second argument must already be lower case or it cannot match.
bool ieq(std::string_view s, std::string_view lower) {
    if (s.size() != lower.size()) return false;
    for (size_t i = 0; i < s.size(); i++)
        if (to_lower(s[i]) != lower[i]) return false;
    return true;
}

// Packs up to eight lower-cased characters into one integer, so words can be hashed and compared
// as numbers: "LD" becomes $6C64. Zero means the word has no key.
uint64_t pack_word(std::string_view s) {
    if (s.empty() || s.size() > 8) return 0;
    uint64_t key = 0;
    for (char c : s) key = (key << 8) | uint8_t(to_lower(c));
    return key;
}

// Skips a quoted literal starting at pos (the quote); returns the index after
// it, or the end of s when it is not closed.
static size_t skip_quoted(std::string_view s, size_t pos) {
    // Remembers which quote opened the literal, so the other kind inside it is plain text.
    char q = s[pos++];
    while (pos < s.size()) {
        // Stepping over the escaped character keeps \" from closing the literal. With a backslash
        // at the very end this goes past the text, which is why the unclosed case returns the size
        // and not pos.
        if (s[pos] == '\\') { pos += 2; continue; }
        if (s[pos++] == q) return pos;
    }
    return s.size();
}

// In "cp ';' ; end" the first semicolon is quoted and the cut falls at the second. After an
// unclosed quote the rest of the line is kept.
std::string_view strip_comment(std::string_view line) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ';') return line.substr(0, i);
        if (c == '"' || c == '\'') { i = skip_quoted(line, i); continue; }
        i++;
    }
    return line;
}

// Blank input gives no items, but empty places between commas are kept: "1,,2" gives three items
// and "1," gives two.
void split_list(std::string_view s, std::vector<std::string_view>& out) {
    out.clear();
    s = trim(s);
    if (s.empty()) return;
    int depth = 0;
    size_t start = 0, i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '"' || c == '\'') { i = skip_quoted(s, i); continue; }
        // Commas inside brackets do not split, so "f(1,2), 3" is two items. Round and square
        // brackets share one counter, and a stray closing one is ignored so that it cannot drive
        // the count below zero.
        if (c == '(' || c == '[') depth++;
        else if ((c == ')' || c == ']') && depth > 0) depth--;
        else if (c == ',' && depth == 0) {
            out.push_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
        i++;
    }
    out.push_back(trim(s.substr(start)));
}

// Reads decimal, or hex after '$' or "0x", or binary after '%' or "0b". pos must be inside the
// text.
bool scan_number(std::string_view s, size_t& pos, int64_t& value, std::string& error) {
    size_t i = pos;
    unsigned base = 10;
    if (s[i] == '$') { base = 16; i++; }
    else if (s[i] == '%') { base = 2; i++; }
    else if (s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')) { base = 16; i += 2; }
    else if (s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'b' || s[i + 1] == 'B')) { base = 2; i += 2; }
    size_t digits_start = i;
    uint64_t v = 0;
    bool any = false;
    for (; i < s.size(); i++) {
        char c = s[i];
        // Underscores may separate digits but not come before the first one: "1_000" is 1000,
        // while "$_FF" is a bad number.
        if (c == '_' && any) continue;
        unsigned d;
        if (is_digit(c)) d = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
        else break;
        if (d >= base) break;
        // Tested before multiplying, so v never exceeds the signed 64-bit maximum:
        // $7FFFFFFFFFFFFFFF is accepted and $8000000000000000 is not.
        if (v > (uint64_t(INT64_MAX) - d) / base) {
            error = "number '" + std::string(s.substr(pos, i + 1 - pos)) + "...' is too large";
            return false;
        }
        v = v * base + d;
        any = true;
    }
    // A number must not run into a word: "12ab" stops at the 'a' and is reported whole, not read
    // as 12.
    if (!any || (i < s.size() && is_ident_char(s[i]))) {
        size_t e = i;
        while (e < s.size() && is_ident_char(s[e])) e++;
        error = "bad number '" + std::string(s.substr(pos, (e > digits_start ? e : digits_start) - pos)) + "'";
        return false;
    }
    value = int64_t(v);
    pos = i;
    return true;
}

// One character of a literal, escapes included; pos at the character.
static bool scan_literal_char(std::string_view s, size_t& pos, int& out, std::string& error) {
    if (pos >= s.size()) return false;
    char c = s[pos++];
    // The cast keeps bytes above $7F positive, so a literal's value is 0-255.
    if (c != '\\') { out = uint8_t(c); return true; }
    if (pos >= s.size()) { error = "unfinished escape sequence"; return false; }
    char e = s[pos++];
    switch (e) {
    case 'n': out = '\n'; return true;
    case 'r': out = '\r'; return true;
    case 't': out = '\t'; return true;
    case '0': out = 0; return true;
    case '\\': out = '\\'; return true;
    case '\'': out = '\''; return true;
    case '"': out = '"'; return true;
    // Takes one or two hex digits and no more: \x412 is the byte $41 followed by the character
    // '2'.
    case 'x': {
        int v = 0, n = 0;
        while (n < 2 && pos < s.size() && is_hex_digit(s[pos])) {
            char h = s[pos++];
            v = v * 16 + (is_digit(h) ? h - '0' : to_lower(h) - 'a' + 10);
            n++;
        }
        if (n == 0) { error = "\\x needs hex digits"; return false; }
        out = v;
        return true;
    }
    default:
        error = std::string("unknown escape sequence '\\") + e + "'";
        return false;
    }
}

// pos must be at the opening quote. The literal holds exactly one byte, so a character that takes
// several bytes in UTF-8 is refused.
bool scan_char(std::string_view s, size_t& pos, int64_t& value, std::string& error) {
    size_t i = pos + 1;
    int c = 0;
    if (i >= s.size() || s[i] == '\'') { error = "empty character literal"; return false; }
    if (!scan_literal_char(s, i, c, error)) {
        if (error.empty()) error = "unterminated character literal";
        return false;
    }
    if (i >= s.size() || s[i] != '\'') { error = "character literal must hold one character"; return false; }
    value = c;
    pos = i + 1;
    return true;
}

// The result may contain zero bytes, from \0 for example, so its length matters and not a
// terminator. On failure out may hold the part read so far.
bool scan_string(std::string_view s, size_t& pos, std::string& out, std::string& error) {
    size_t i = pos + 1;
    out.clear();
    while (true) {
        if (i >= s.size()) { error = "unterminated string"; return false; }
        // An escaped quote never reaches this test, because the decoder below consumes it together
        // with its backslash.
        if (s[i] == '"') break;
        int c = 0;
        if (!scan_literal_char(s, i, c, error)) return false;
        out.push_back(char(c));
    }
    pos = i + 1;
    return true;
}

} // namespace sm83asm
