// Character-level scanning shared by the assembler's line parser and its
// expression parser: words, literals, comments and comma lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sm83asm {

inline bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Local labels start with '.', and scoped references contain one (Global.local).
inline bool is_ident_start(char c) { return is_alpha(c) || c == '_' || c == '.'; }
inline bool is_ident_char(char c) { return is_ident_start(c) || is_digit(c); }
inline char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; }

std::string_view trim(std::string_view s);
size_t skip_space(std::string_view s, size_t pos);
// End of the identifier starting at pos (pos itself when there is none).
size_t scan_ident(std::string_view s, size_t pos);
// Case-insensitive equality with a lower-case word.
bool ieq(std::string_view s, std::string_view lower);
// Up to eight characters folded to lower case and packed; 0 for longer words.
uint64_t pack_word(std::string_view s);

// The line up to its ';' comment, ignoring ';' inside string and character literals.
std::string_view strip_comment(std::string_view line);
// Splits at commas outside brackets, parentheses and literals. An empty list
// gives no items; an empty item is kept (the caller reports it).
void split_list(std::string_view s, std::vector<std::string_view>& out);

// Literal scanners: on success pos is left after the literal. Errors give a message.
bool scan_number(std::string_view s, size_t& pos, int64_t& value, std::string& error);
bool scan_char(std::string_view s, size_t& pos, int64_t& value, std::string& error);
bool scan_string(std::string_view s, size_t& pos, std::string& out, std::string& error);

} // namespace sm83asm
