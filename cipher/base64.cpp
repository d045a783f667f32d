/*
 * Encodes and decodes Base64 through ByteReader and ByteWriter streams, taking the input in fixed
 * pieces and writing each piece's output in one call. A read shorter than the piece marks the end
 * of the input, so both stream loops stop after it. The string functions reserve space and run the
 * same stream code over memory. The decoder checks characters by range only and maps them through
 * a table built at compile time.
 */
#include "cipher/base64.h"

#include <array>
#include <cstdint>

#include "cipher/cipher_error.h"

namespace cipher {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Pieces of 45 bytes give whole 60-character runs, so encoding piece by piece equals
// encoding the whole input at once.
constexpr std::size_t kEncodePiece = 45;
// 88 characters are 22 whole groups of four, so a full read never splits a group, and the 66
// output bytes fit exactly.
constexpr std::size_t kDecodePiece = 88;

constexpr std::uint8_t kFirstAllowed = '+';
constexpr std::uint8_t kLastAllowed = 'z';
constexpr std::uint8_t kNotInAlphabet = 0x7F;

// Alphabet characters map to their index, for example 'A' to 0 and '/' to 63. Every other byte
// stays kNotInAlphabet.
constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = makeDecodeTable();

void checkCharacters(const std::uint8_t* chars, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (chars[i] < kFirstAllowed || chars[i] > kLastAllowed) throw Error(kInvalidBase64Character);
}

}  // namespace

void base64EncodeStream(ByteReader& input, ByteWriter& output) {
    std::array<std::uint8_t, kEncodePiece> in;
    std::array<std::uint8_t, kEncodePiece / 3 * 4> out;
    for (;;) {
        const std::size_t n = input.read(in.data(), in.size());
        std::size_t o = 0;
        for (std::size_t i = 0; i < n; i += 3) {
            const std::size_t left = n - i;
            // For "Ma" (0x4D 0x61), left is 2 and v is 0x4D6100, which gives "TWE=". A lone final
            // byte gets two '='.
            const std::uint32_t v = std::uint32_t{in[i]} << 16 |
                                    (left > 1 ? std::uint32_t{in[i + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{in[i + 2]} : 0);
            out[o++] = static_cast<std::uint8_t>(kAlphabet[v >> 18 & 0x3F]);
            out[o++] = static_cast<std::uint8_t>(kAlphabet[v >> 12 & 0x3F]);
            out[o++] = left > 1 ? static_cast<std::uint8_t>(kAlphabet[v >> 6 & 0x3F]) : '=';
            out[o++] = left > 2 ? static_cast<std::uint8_t>(kAlphabet[v & 0x3F]) : '=';
        }
        output.write(out.data(), o);
        // An input whose length is a multiple of 45 ends with a read of 0, which writes nothing.
        // Empty input gives empty text.
        if (n < in.size()) return;
    }
}

void base64DecodeStream(ByteReader& input, ByteWriter& output) {
    std::array<std::uint8_t, kDecodePiece> in;
    std::array<std::uint8_t, kDecodePiece / 4 * 3> out;
    for (;;) {
        const std::size_t n = input.read(in.data(), in.size());
        std::size_t o = 0;
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            const std::uint8_t* g = in.data() + i;
            checkCharacters(g, 4);
            const unsigned a = kDecode[g[0]], b = kDecode[g[1]], c = kDecode[g[2]], d = kDecode[g[3]];
            out[o++] = static_cast<std::uint8_t>(a << 2 | b >> 4);
            // A '=' in the third place yields one byte and a '=' in the fourth yields two. In both
            // cases the rest of that group is not decoded.
            if (g[2] == '=') continue;
            out[o++] = static_cast<std::uint8_t>(b << 4 | c >> 2);
            if (g[3] == '=') continue;
            out[o++] = static_cast<std::uint8_t>(c << 6 | d);
        }
        output.write(out.data(), o);
        if (i < n) {
            // An incomplete last group: the encoder never writes one, so the text is damaged
            // (a bad character in it is still reported as such).
            checkCharacters(in.data() + i, n - i);
            throw ECipherError(kInvalidFileFormat);
        }
        if (n < in.size()) return;
    }
}

std::string base64Encode(std::string_view bytes) {
    std::string text;
    // This is the exact encoded length; for example, 5 bytes give 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    MemoryReader reader(bytes);
    MemoryWriter writer(text);
    base64EncodeStream(reader, writer);
    return text;
}

std::string base64Decode(std::string_view text) {
    std::string bytes;
    // An upper bound, since padding makes the real result shorter.
    bytes.reserve(text.size() / 4 * 3);
    MemoryReader reader(text);
    MemoryWriter writer(bytes);
    base64DecodeStream(reader, writer);
    return bytes;
}

}  // namespace cipher
