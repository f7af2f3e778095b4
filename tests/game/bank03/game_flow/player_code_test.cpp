// The player code service through its WRAM-bank wrapper: codes of every
// kind made, typed back and applied; the refusals; the id comparison and
// the id made for a save without one; the kind-0 code with its two
// variant bytes changed for the call.
#include <cctype>

#include "flow.h"

namespace {

using gf::Machine;
using gf::V;
using gf::operator+;

constexpr uint16_t kWrapper = 0x4836, kAdjusted = 0x481B;
constexpr uint16_t kTyped = 0xCEC0, kText = 0xD460, kSymbols = 0xD478;
constexpr uint8_t kLength[4] = {20, 20, 15, 5};

// The fields of each kind in their stream order: low byte on page C6, width.
const std::vector<std::pair<uint8_t, uint8_t>> kProfile = {
    {0x02, 8}, {0x03, 8}, {0x04, 8}, {0x05, 8}, {0x06, 8}, {0x07, 2}, {0x09, 8}, {0x0A, 8}, {0x0B, 8},
    {0x0C, 8}, {0x0D, 8}, {0x0F, 6}, {0x10, 4}, {0x11, 1}, {0x12, 1}, {0x13, 1}, {0x15, 1}};
const std::vector<std::pair<uint8_t, uint8_t>> kFlags = {{0x16, 8}, {0x17, 8}, {0x18, 8}, {0x19, 8}, {0x1A, 8},
                                                         {0x1B, 8}, {0x1C, 8}, {0x1D, 8}, {0x07, 2}};
const std::vector<std::pair<uint8_t, uint8_t>> kScratch = {{0xE6, 6}};
const std::vector<std::pair<uint8_t, uint8_t>>& fields(uint8_t kind) {
    return kind < 2 ? kProfile : kind == 2 ? kFlags : kScratch;
}

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?";

// The keystream of the scrambling, 48 six-bit entries.
const uint8_t kKeys[48] = {0x12, 0x34, 0x19, 0x35, 0x3D, 0x27, 0x2C, 0x1C, 0x34, 0x32, 0x32, 0x3A,
                           0x2A, 0x1C, 0x07, 0x2C, 0x21, 0x23, 0x12, 0x1F, 0x06, 0x2F, 0x20, 0x06,
                           0x18, 0x0E, 0x31, 0x28, 0x2D, 0x23, 0x1E, 0x32, 0x0D, 0x05, 0x37, 0x1D,
                           0x1C, 0x10, 0x1A, 0x39, 0x01, 0x06, 0x21, 0x3A, 0x1A, 0x24, 0x0D, 0x2B};

// WRAM bank 7 from D460 to D49F after a code of `kind` is made from the
// page C600-C61F and the scratch value: the text in its groups, then the
// 20 symbols (the header and the fields bit 0 first, four bits for the sum
// nibble, moved to the front when shorter, scrambled), then 20 zero bytes.
V made_buffers(const V& page, uint8_t scratch, uint8_t kind) {
    const size_t length = kLength[kind], n = 6 * length;
    const uint8_t check = uint8_t((page[0] + page[1] + (kind == 3 ? scratch : 0)) & 7);
    std::vector<int> bits;
    auto put = [&](uint8_t value, int width) {
        for (int i = 0; i < width; i++) bits.push_back(value >> i & 1);
    };
    put(check, 3);
    put(kind, 2);
    put(page[0], 8);
    put(page[1], 7);
    for (auto [offset, width] : fields(kind)) put(offset == 0xE6 ? scratch : page[offset], width);
    put(0, 4);
    EXPECT_EQ(bits.size(), n);
    uint8_t symbols[20] = {};
    for (size_t k = 0; k < n; k++) {
        const size_t at = 120 - n + k;
        if (bits[k]) symbols[at / 6] |= uint8_t(0x20 >> (at % 6));
    }
    unsigned sum = 0;
    for (uint8_t x : symbols) sum += x;
    symbols[19] |= uint8_t(sum & 0x0F);
    for (size_t i = 0; i < length; i++) symbols[i] = symbols[20 - length + i];
    const size_t start = 4 * (symbols[0] >> 3 & 7);
    symbols[0] ^= kKeys[start] & 7;
    for (size_t i = 1; i < length; i++) symbols[i] ^= kKeys[start + i];

    V text;
    const std::vector<std::pair<int, uint8_t>> groups =
        kind < 2 ? std::vector<std::pair<int, uint8_t>>{{5, 0x20}, {5, 0x00}, {5, 0x20}, {5, 0x00}}
        : kind == 2 ? std::vector<std::pair<int, uint8_t>>{{5, 0x20}, {5, 0x00}, {5, 0x20}}
                    : std::vector<std::pair<int, uint8_t>>{{5, 0x00}};
    size_t next = 0;
    for (auto [count, separator] : groups) {
        for (int i = 0; i < count; i++) text.push_back(uint8_t(kAlphabet[symbols[next++]]));
        text.push_back(separator);
    }
    text.resize(24, 0);
    return text + V(symbols, symbols + 20) + V(20, 0);
}

// Service B for kind C; B = its result.
uint8_t service(Machine& m, uint8_t b, uint8_t c) {
    m.map_game_bank(3);
    m.regs(0, b, c, 0x12, 0x34, 0, 0);
    EXPECT_TRUE(m.run(kWrapper));
    EXPECT_EQ(m.t()->d, 0x12) << "DE kept";
    EXPECT_EQ(m.t()->e, 0x34);
    EXPECT_EQ(m.t()->io[0x70] & 7, 1) << "the caller's WRAM bank again";
    return m.t()->b;
}

// The characters of the code's text, its separators left out.
V typed(const Machine& m, uint8_t kind) {
    V text = m.wram(7, kText, 24), out;
    for (size_t i = 0; i < text.size() && out.size() < kLength[kind]; i++)
        if ((i + 1) % 6) out.push_back(text[i]);
    return out;
}

// A save with every profile byte, flag and the scratch value set.
void fill_save(Machine& m, uint8_t seed) {
    V page(0x20);
    for (size_t i = 0; i < page.size(); i++) page[i] = uint8_t(seed * 37 + i * 91 + 5);
    page[1] &= 0x7F;
    m.write(0xC600, page);
    m.write(0xC6E6, {uint8_t(seed * 13 + 0x2B)});
}

// Made, typed back, checked and unpacked, applied: each field gives back
// the low bits of its value; the text has its groups and separators.
TEST(PlayerCode, EveryKindMakesACodeThatChecksAndAppliesBack) {
    for (uint8_t kind = 0; kind < 4; kind++) {
        for (uint8_t seed : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(seed));
            Machine m;
            fill_save(m, seed);
            const V save = m.bytes(0xC600, 0x20);
            const uint8_t scratch = m.read(0xC6E6);
            m.put_wram(7, kText, V(0x40, 0x77));
            m.put_wram(7, 0xD400, V(0x60, 0x5A));
            service(m, 0, uint8_t(kind | 0x04)); // the kind's low two bits count
            EXPECT_EQ(m.wram(7, 0xD400, 0x60), V(0x60, 0x5A)) << "nothing below the code's text";
            const V text = m.wram(7, kText, 24);
            const size_t text_size = kLength[kind] / 5 * 6;
            for (size_t i = 0; i < 24; i++) {
                if (i >= text_size)
                    EXPECT_EQ(text[i], 0) << i;
                else if (i % 6 == 5)
                    EXPECT_EQ(text[i], (i / 6) % 2 || kind == 3 ? 0x00 : 0x20) << i;
                else
                    EXPECT_TRUE(std::isalnum(text[i]) || text[i] == '!' || text[i] == '?') << i;
            }
            EXPECT_EQ(m.read(0xC6E9), kind);
            const uint8_t check = uint8_t((save[0] + save[1] + (kind == 3 ? scratch : 0)) & 7);
            EXPECT_EQ(m.read(0xC6E8), check);

            // Typed back on a save whose variables are all 0.
            // The buffers of WRAM bank 7 hold an earlier code's bytes.
            Machine n;
            n.write(0xC600, V(0x20, 0));
            n.write(0xC6E6, {0});
            n.put_wram(7, kText, V(0x40, 0x2A));
            n.write(kTyped, typed(m, kind));
            n.put_wram(7, 0xD400, V(0x60, 0x5A));
            n.put_wram(7, 0xD4A0, V(0x20, 0x5A));
            EXPECT_EQ(service(n, 1, uint8_t(kind | 0xFC)), 0);
            EXPECT_EQ(n.wram(7, 0xD400, 0x60), V(0x60, 0x5A));
            // Every bit of the code was taken but the cleared sum nibble.
            EXPECT_EQ(n.wram(7, 0xD460, 0x40), V(0x40, 0)) << "the buffers cleared, the symbols used up";
            EXPECT_EQ(n.wram(7, 0xD4A0, 0x20), V(0x20, 0x5A));
            V unpacked = {check, kind, save[0], save[1]};
            for (auto [offset, width] : fields(kind))
                unpacked.push_back(uint8_t((offset == 0xE6 ? scratch : save[offset]) & ((1 << width) - 1)));
            EXPECT_EQ(n.bytes(kTyped, unpacked.size()), unpacked);
            EXPECT_EQ(service(n, 2, kind), 1) << "made for another save";

            service(n, 4, uint8_t(kind | 0x08));
            // Only the kind's fields (and for kinds 0 and 1 the id) change.
            V want(0x20, 0);
            for (auto [offset, width] : fields(kind))
                if (offset != 0xE6 && !(kind == 2 && offset == 0x07))
                    want[offset] = uint8_t(save[offset] & ((1 << width) - 1));
            if (kind < 2) {
                want[0] = save[0];
                want[1] = save[1];
            }
            EXPECT_EQ(n.bytes(0xC600, 0x20), want);
            EXPECT_EQ(n.read(0xC6E6), 0) << "a kind-3 code applies nothing";
        }
    }
}

// The characters of two codes, as the field order, alphabet, keystream and
// checksum make them: a code once given to a player must read back the same.
TEST(PlayerCode, CodesOfAKnownSave) {
    const struct {
        uint8_t kind;
        V text;
    } cases[] = {
        {0, {'9', 'J', 'K', 'y', 'S', ' ', 'Z', 't', 'F', 'g', 'i', 0, 'h', 'R', 'c', '0', 'm', ' ', 'g', 'J', 'b', 'b',
             'X', 0}},
        {3, {'7', 'J', 'K', 'z', 'w', 0}},
    };
    for (const auto& c : cases) {
        Machine m;
        fill_save(m, 1);
        service(m, 0, c.kind);
        EXPECT_EQ(m.wram(7, kText, c.text.size()), c.text) << int(c.kind);
    }
}

// Every kind with every start of the keystream (the check value picks it):
// the text, the symbols and the cleared rest of the buffers, byte for byte;
// the RAM just past them is left alone.
TEST(PlayerCode, MadeCodesHoldTheirSymbolsAndTextWholeForEveryKeystreamStart) {
    for (uint8_t kind = 0; kind < 4; kind++) {
        for (uint8_t check = 0; check < 8; check++) {
            SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(check));
            Machine m;
            fill_save(m, uint8_t(kind * 8 + check));
            V page = m.bytes(0xC600, 0x20);
            const uint8_t scratch = m.read(0xC6E6);
            page[0] = uint8_t(0x40 | (page[0] & 0xB8) | ((check - page[1] - (kind == 3 ? scratch : 0)) & 7));
            m.write(0xC600, {page[0]});
            m.put_wram(7, 0xD460, V(0x40, 0x77));
            const V past = V{0x5B} + V(0x1F, 0x5A); // a sum with a low nibble
            m.put_wram(7, 0xD4A0, past);
            service(m, 0, kind);
            EXPECT_EQ(m.wram(7, 0xD460, 0x40), made_buffers(page, scratch, kind));
            EXPECT_EQ(m.wram(7, 0xD4A0, 0x20), past) << "nothing past the buffers";
        }
    }
}

// A kind-2 code's flags are ORed in: those set stay set.
TEST(PlayerCode, FlagsOfAKindTwoCodeAreAdded) {
    Machine m;
    fill_save(m, 4);
    const V flags = m.bytes(0xC616, 8);
    service(m, 0, 2);
    Machine n;
    n.write(0xC600, V(0x20, 0));
    n.write(0xC616, {0x81, 0x42, 0x24, 0x18, 0xFF, 0x00, 0x0F, 0xF0});
    n.write(0xC607, {0x03});
    n.write(kTyped, typed(m, 2));
    ASSERT_EQ(service(n, 1, 2), 0);
    service(n, 4, 2);
    const V old = {0x81, 0x42, 0x24, 0x18, 0xFF, 0x00, 0x0F, 0xF0};
    for (int i = 0; i < 8; i++) EXPECT_EQ(n.read(uint16_t(0xC616 + i)), flags[i] | old[i]) << i;
    EXPECT_EQ(n.read(0xC607), 0x03) << "the two bits of C607 are not applied";
}

// Refused: another kind, a character outside the alphabet, a changed one.
TEST(PlayerCode, CodesThatAreNotValidAreRefused) {
    struct Case {
        const char* why;
        uint8_t made, checked;
        int position; // a character changed there; -1 none
        uint8_t character; // 0: the next one of the alphabet
    } cases[] = {
        {"kind 0 checked as kind 1", 0, 1, -1, 0},
        {"kind 1 checked as kind 0", 1, 0, -1, 0},
        {"kind 2 checked as kind 3", 2, 3, -1, 0},
        {"a character outside the alphabet", 0, 0, 7, '#'},
        {"a space", 3, 3, 2, ' '},
        {"a changed character", 2, 2, -2, 0},
        {"the byte just past the alphabet", 1, 1, 9, 0x00},
        {"a character above the alphabet's last", 2, 2, 4, '~'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        fill_save(m, 5);
        service(m, 0, c.made);
        V code = typed(m, c.made);
        if (c.position >= 0) code[c.position] = c.character;
        if (c.position == -2) {
            // The first character whose symbol is even, made odd: one bit of
            // the unscrambled symbol changes, and with it the sum.
            const V symbols = m.wram(7, kSymbols, kLength[c.made]);
            size_t i = 1;
            while (symbols[i] & 1) i++;
            code[i] = uint8_t(kAlphabet[symbols[i] + 1]);
        }
        Machine n;
        n.write(0xC600, V(0x20, 0x5A));
        n.write(kTyped, code);
        n.put_wram(7, kSymbols, V(20, 0x11));
        EXPECT_EQ(service(n, 1, c.checked), 1);
        EXPECT_EQ(n.bytes(0xC600, 0x20), V(0x20, 0x5A)) << "nothing on page C6 changed";
        if (c.position >= 0) {
            // The characters before the stranger ones as their symbols, not
            // unscrambled; the rest as cleared.
            V want(20, 0);
            for (int i = 0; i < c.position; i++)
                want[i] = uint8_t(std::string(kAlphabet).find(char(code[i])));
            EXPECT_EQ(n.wram(7, kSymbols, 20), want);
        }
    }
}

// The id of an unpacked code against the save's.
TEST(PlayerCode, IdsCompared) {
    const struct {
        uint8_t code_low, code_high, save_low, save_high, result;
    } cases[] = {
        {0x00, 0x00, 0x12, 0x34, 0}, {0x12, 0x34, 0x12, 0x34, 0}, {0x13, 0x34, 0x12, 0x34, 1},
        {0x12, 0x35, 0x12, 0x34, 1}, {0x00, 0x34, 0x00, 0x34, 0}, {0x12, 0x00, 0x00, 0x00, 1},
        {0x12, 0x12, 0x12, 0x13, 1}, // both bytes alike: still an id
    };
    for (const auto& c : cases) {
        Machine m;
        m.write(0xCEC2, {c.code_low, c.code_high});
        m.write(0xC600, {c.save_low, c.save_high});
        EXPECT_EQ(service(m, 2, 0), c.result) << int(c.code_low) << " " << int(c.code_high);
    }
}

// An id for a save without one, from play_frame_count, DIV when both of its
// low bytes are 0 after the mask.
TEST(PlayerCode, IdMadeOnlyForASaveWithoutOne) {
    const struct {
        uint8_t id_low, id_high, count_low, count_high, want_low, want_high;
    } cases[] = {
        {0x00, 0x00, 0x34, 0x92, 0x34, 0x12}, {0x00, 0x00, 0x00, 0x05, 0x00, 0x05},
        {0x07, 0x00, 0x34, 0x12, 0x07, 0x00}, {0x00, 0x01, 0x34, 0x12, 0x00, 0x01},
        {0x05, 0x05, 0x34, 0x12, 0x05, 0x05}, {0x00, 0x00, 0x12, 0x12, 0x12, 0x12},
    };
    for (const auto& c : cases) {
        Machine m;
        m.write(0xC600, {c.id_low, c.id_high});
        m.write(0xC622, {c.count_low, c.count_high});
        service(m, 3, 0);
        EXPECT_EQ(m.bytes(0xC600, 2), (V{c.want_low, c.want_high})) << int(c.count_low) << " " << int(c.count_high);
    }
    Machine m;
    m.write(0xC600, {0, 0});
    m.write(0xC622, {0x00, 0x80});
    service(m, 3, 0);
    EXPECT_NE(m.read(0xC600), 0) << "the low byte from DIV";
    EXPECT_EQ(m.read(0xC601), 0);
    // Making a code gives the save its id first.
    Machine n;
    n.write(0xC600, {0, 0});
    n.write(0xC622, {0x34, 0x92});
    service(n, 0, 3);
    EXPECT_EQ(n.bytes(0xC600, 2), (V{0x34, 0x12}));
}

// The kind-0 code of 481B carries the variant bytes changed; afterwards
// they hold their old values again.
TEST(PlayerCode, AdjustedCodeCarriesTheChangedVariantBytes) {
    const struct {
        uint8_t low, high, carried_low, carried_high;
    } cases[] = {{0, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " " + std::to_string(c.high));
        Machine m;
        fill_save(m, 6);
        m.write(0xC612, {c.low, c.high});
        m.map_game_bank(3);
        ASSERT_TRUE(m.run(kAdjusted));
        EXPECT_EQ(m.bytes(0xC612, 2), (V{c.low, c.high}));
        Machine n;
        n.write(kTyped, typed(m, 0));
        ASSERT_EQ(service(n, 1, 0), 0);
        EXPECT_EQ(n.bytes(0xCED2, 2), (V{c.carried_low, c.carried_high}));
    }
}

} // namespace
