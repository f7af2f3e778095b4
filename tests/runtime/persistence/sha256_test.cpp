/*
 * Hashes messages with zorv_sha256() and compares the digests, written as lowercase hex, with
 * fixed strings. The messages are short texts, a long run of one letter and ramps whose lengths
 * sit on either side of block limits. A second test covers null input and output pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/sha256.h"

namespace {

// Writes the high half of each byte first, so 0xE3 becomes "e3".
std::string hex(const uint8_t d[32]) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 32; i++) {
        s += digits[d[i] >> 4];
        s += digits[d[i] & 15];
    }
    return s;
}

// An empty vector may hand over a null pointer with length 0, which has to give the digest of the
// empty message.
std::string digest_of(const std::vector<uint8_t>& m) {
    uint8_t d[32];
    zorv_sha256(m.data(), m.size(), d);
    return hex(d);
}

std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

// Neighbouring bytes differ and values repeat only after 256, so bytes taken in the wrong order
// change the digest.
std::vector<uint8_t> ramp(size_t n) {
    std::vector<uint8_t> m(n);
    for (size_t i = 0; i < n; i++) m[i] = uint8_t(i * 7);
    return m;
}

TEST(Sha256, PublishedVectorsAndPaddingBoundaries) {
    // Padding needs one marker byte and eight length bytes. A 55-byte message fills one block
    // exactly, 55 + 9 = 64, while 56 bytes need two. The same step comes again at 119 and 120,
    // from two blocks to three.
    const struct {
        std::vector<uint8_t> message;
        const char* digest;
    } cases[] = {
        {{}, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {text("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {text("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::vector<uint8_t>(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // Lengths around the 56-byte mark where the length field spills into a second block.
        {ramp(55), "576a1bf8d4478657e6dc4af9398544765c2a92cde28478b019235cfed315fc09"},
        {ramp(56), "9b20501dfd1d99161c257950f3444f3e49230c351c5c8e0943ef369f85f5205d"},
        {ramp(63), "30b345906b493f06f69444b6521113511c242f30e29840462950035043682f1e"},
        {ramp(64), "d8bc63b4fc1156e5e7d95a418b9bf54cd3174bedbc2db40f74895349b229b3c0"},
        {ramp(65), "1ee23b0fbcaecc1aff4a9e8f1645f35ab2c8e13609cd73b68df8b5e3f63ce073"},
        {ramp(119), "7a6589821178918ca8d9edaba5abfc1e9b2669564f4469b66885379c1530b2c8"},
        {ramp(120), "655250427d56b1b0eeb8497d21428704273458a01772d6881b65c0abac0f8a98"},
    };
    for (const auto& c : cases) EXPECT_EQ(digest_of(c.message), c.digest) << "length " << c.message.size();
}

TEST(Sha256, NullArguments) {
    uint8_t d[32];
    // The fill value reveals any write: if the call touched the buffer, some byte would no longer
    // be 0xAA.
    std::fill(d, d + 32, 0xAA);
    zorv_sha256(nullptr, 5, d); // nothing to hash: output untouched
    for (uint8_t b : d) EXPECT_EQ(b, 0xAA);
    zorv_sha256(nullptr, 0, d); // the empty message
    EXPECT_EQ(hex(d), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    zorv_sha256("abc", 3, nullptr); // must not crash
}

} // namespace
