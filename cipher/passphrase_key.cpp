/*
 * Derives a key from a passphrase with the program's own digest. digestStart seeds a 256-byte
 * array from kPiDigest and a four-word side key. digestAdd XORs each input byte into both,
 * stirring the side key after every eight bytes. digestFinish pads the input, keys a small Feistel
 * cipher from the side key and enciphers the 256 bytes with it. The calls go start, add any number
 * of times, then finish, and passphraseKey runs that sequence once.
 */
#include "cipher/passphrase_key.h"

#include <algorithm>

#include "cipher/rijndael.h"

#include "cipher/byte_order.h"

namespace cipher {

const std::array<std::uint8_t, 256> kPiDigest = {
    0x24, 0x3F, 0x6A, 0x88, 0x85, 0xA3, 0x08, 0xD3, 0x13, 0x19, 0x8A, 0x2E, 0x03, 0x70, 0x73, 0x44,
    0xA4, 0x09, 0x38, 0x22, 0x29, 0x9F, 0x31, 0xD0, 0x08, 0x2E, 0xFA, 0x98, 0xEC, 0x4E, 0x6C, 0x89,
    0x45, 0x28, 0x21, 0xE6, 0x38, 0xD0, 0x13, 0x77, 0xBE, 0x54, 0x66, 0xCF, 0x34, 0xE9, 0x0C, 0x6C,
    0xC0, 0xAC, 0x29, 0xB7, 0xC9, 0x7C, 0x50, 0xDD, 0x3F, 0x84, 0xD5, 0xB5, 0xB5, 0x47, 0x09, 0x17,
    0x92, 0x16, 0xD5, 0xD9, 0x89, 0x79, 0xFB, 0x1B, 0xD1, 0x31, 0x0B, 0xA6, 0x98, 0xDF, 0xB5, 0xAC,
    0x2F, 0xFD, 0x72, 0xDB, 0xD0, 0x1A, 0xDF, 0xB7, 0xB8, 0xE1, 0xAF, 0xED, 0x6A, 0x26, 0x7E, 0x96,
    0xBA, 0x7C, 0x90, 0x45, 0xF1, 0x2C, 0x7F, 0x99, 0x24, 0xA1, 0x99, 0x47, 0xB3, 0x91, 0x6C, 0xF7,
    0x08, 0x01, 0xF2, 0xE2, 0x85, 0x8E, 0xFC, 0x16, 0x63, 0x69, 0x20, 0xD8, 0x71, 0x57, 0x4E, 0x69,
    0xA4, 0x58, 0xFE, 0xA3, 0xF4, 0x93, 0x3D, 0x7E, 0x0D, 0x95, 0x74, 0x8F, 0x72, 0x8E, 0xB6, 0x58,
    0x71, 0x8B, 0xCD, 0x58, 0x82, 0x15, 0x4A, 0xEE, 0x7B, 0x54, 0xA4, 0x1D, 0xC2, 0x5A, 0x59, 0xB5,
    0x9C, 0x30, 0xD5, 0x39, 0x2A, 0xF2, 0x60, 0x13, 0xC5, 0xD1, 0xB0, 0x23, 0x28, 0x60, 0x85, 0xF0,
    0xCA, 0x41, 0x79, 0x18, 0xB8, 0xDB, 0x38, 0xEF, 0x8E, 0x79, 0xDC, 0xB0, 0x60, 0x3A, 0x18, 0x0E,
    0x6C, 0x9E, 0x0E, 0x8B, 0xB0, 0x1E, 0x8A, 0x3E, 0xD7, 0x15, 0x77, 0xC1, 0xBD, 0x31, 0x4B, 0x27,
    0x78, 0xAF, 0x2F, 0xDA, 0x55, 0x60, 0x5C, 0x60, 0xE6, 0x55, 0x25, 0xF3, 0xAA, 0x55, 0xAB, 0x94,
    0x57, 0x48, 0x98, 0x62, 0x63, 0xE8, 0x14, 0x40, 0x55, 0xCA, 0x39, 0x6A, 0x2A, 0xAB, 0x10, 0xB6,
    0xB4, 0xCC, 0x5C, 0x34, 0x11, 0x41, 0xE8, 0xCE, 0xA1, 0x54, 0x86, 0xAF, 0x7C, 0x72, 0xE9, 0x93,
};

namespace {

using detail::load32;
using detail::store32;

// A = M3, B = M2, C = M1, D = M0 on the way in; the order is reversed on the way back.
void stir(std::array<std::uint32_t, 4>& m) {
    // Only M0 and M1 receive input bytes, but the four mixing steps work on all four words, so
    // each stir spreads those bytes into M2 and M3 as well.
    std::uint32_t a = m[3], b = m[2], c = m[1], d = m[0];
    for (int i = 0; i < 4; ++i) mixStep(a, b, c, d);
    m = {a, b, c, d};
}

}  // namespace

DigestState::~DigestState() {
    secureWipe(digest.data(), digest.size());
    secureWipe(mix.data(), sizeof mix);
}

MixCipherContext::~MixCipherContext() {
    secureWipe(subkeys.data(), sizeof subkeys);
}

// One line per step keeps the mixing readable against its definition.
// clang-format off
void mixStep(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d) {
    // The words are unsigned 32-bit, so the additions wrap modulo 2^32 and the shifts drop the
    // bits pushed out; each line folds one word into another and then diffuses it with a shift and
    // XOR.
    a += d; d += a; a ^= a >> 7;
    b += a; a += b; b ^= b << 13;
    c += b; b += c; c ^= c >> 17;
    d += c; c += d; d ^= d << 9;
    a += d; d += a; a ^= a >> 3;
    b += a; a += b; b ^= b << 7;
    c += b; b += c; c ^= d >> 15;  // D, not C: the files depend on it
    d += c; c += d; d ^= d << 11;
}
// clang-format on

DigestState digestStart() {
    DigestState state;
    // Both the digest and the side key start from fixed values, so the result depends only on the
    // bytes added.
    state.digest = kPiDigest;
    state.mix = {0x55555555u, 0x55555555u, 0x55555555u, 0x55555555u};
    return state;
}

void digestAdd(DigestState& state, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) {
        // Input past the 256th byte wraps around and XORs over earlier positions, so a 300-byte
        // passphrase touches positions 0..43 twice.
        state.digest[state.digestIndex] ^= b;
        if (++state.digestIndex == 256) state.digestIndex = 0;
        // mixIndex runs 0..7, so the byte lands in M0 (indices 0..3) or M1 (4..7) at bit offset 8
        // * (mixIndex % 4); for example, the sixth byte (mixIndex 5) is XORed into bits 8..15 of
        // M1.
        state.mix[state.mixIndex / 4] ^= std::uint32_t{b} << (8 * (state.mixIndex % 4));
        if (++state.mixIndex == 8) {
            stir(state.mix);
            state.mixIndex = 0;
        }
    }
}

void digestFinish(DigestState& state, std::span<std::uint8_t> out) {
    // Padding always completes a stir: eight bytes when nothing is pending.
    static constexpr std::array<std::uint8_t, 8> kPadding = {0x01, 0, 0, 0, 0, 0, 0, 0};
    // mixIndex is 0..7 here, so 1 to 8 padding bytes are added: after a 3-byte passphrase mixIndex
    // is 3, and five bytes (0x01 then four zeros) bring it to 8. The padding goes through
    // digestAdd, so the 0x01 is also XORed into the digest at the current digestIndex.
    digestAdd(state, std::span(kPadding).first(static_cast<std::size_t>(8 - state.mixIndex)));

    std::array<std::uint8_t, 16> sideKey;
    // The side key is laid out as M0..M3 in store32's byte order, and it is wiped right after
    // setup because the context already holds the derived subkeys.
    for (int i = 0; i < 4; ++i) store32(sideKey.data() + 4 * i, state.mix[i]);
    // With eight rounds only subkeys 0..15 are used, which are the outputs of groups 0 and 1.
    const MixCipherContext context = mixCipherSetup(sideKey, 8);
    secureWipe(sideKey.data(), sideKey.size());

    // The 256 bytes are enciphered as 16 separate 16-byte blocks under the same context, with no
    // chaining between them.
    for (std::size_t offset = 0; offset < state.digest.size(); offset += 16)
        mixCipherBlock(context, state.digest.data() + offset);
    // A shorter out receives a prefix of the enciphered digest, and any bytes of out past 256 are
    // left untouched.
    std::copy_n(state.digest.begin(), std::min(out.size(), state.digest.size()), out.begin());
}

MixCipherContext mixCipherSetup(std::span<const std::uint8_t, 16> key, int rounds) {
    static constexpr std::array<std::uint32_t, 4> kGroupConstants = {0x55555555u, 0xAAAAAAAAu, 0x33333333u,
                                                                     0xCCCCCCCCu};
    MixCipherContext ctx;
    // Round r uses subkeys 2r and 2r+1, so capping at 16 rounds keeps the last pair at 30 and 31
    // of the 32 subkeys.
    ctx.rounds = std::clamp(rounds, 4, 16);
    const std::uint32_t k0 = load32(key.data()), k1 = load32(key.data() + 4), k2 = load32(key.data() + 8),
                        k3 = load32(key.data() + 12);
    for (int group = 0; group < 4; ++group) {
        const std::uint32_t cg = kGroupConstants[group];
        // Every group starts from the same four key words, interleaved with its own constant, so
        // one key yields four different sets of eight subkeys.
        std::uint32_t a = k0, b = cg, c = k1, d = cg, e = k2, f = cg, g = k3, h = cg;
        for (int pass = 0; pass < 8; ++pass) {
            // clang-format off
            a ^= b << 11; d += a; b += c;
            b ^= c >> 2; e += b; c += d;
            c ^= d << 8; f += c; d += e;
            d ^= e >> 16; g += d; e += f;
            e ^= f << 10; h += e; f += g;
            f ^= g >> 4; a += f; g += h;
            g ^= h << 8; b += g; h += a;
            h ^= a >> 9; c += h; a += b;
            // clang-format on
        }
        // Group g fills subkeys 8g..8g+7.
        std::uint32_t* s = ctx.subkeys.data() + 8 * group;
        for (const std::uint32_t v : {a, b, c, d, e, f, g, h}) *s++ = v;
    }
    return ctx;
}

void mixCipherBlock(const MixCipherContext& context, std::uint8_t* block) {
    std::uint32_t l0 = load32(block), l1 = load32(block + 4), r0 = load32(block + 8), r1 = load32(block + 12);
    for (int round = 0; round < context.rounds; ++round) {
        // The round function mixes the left half with this round's two subkeys, swaps a with c and
        // b with d, mixes again, and XORs the resulting words into the right half.
        std::uint32_t a = l0, b = context.subkeys[2 * round], c = l1, d = context.subkeys[2 * round + 1];
        mixStep(a, b, c, d);
        std::swap(a, c);
        std::swap(b, d);
        mixStep(a, b, c, d);
        const std::uint32_t t0 = b ^ a ^ r0;
        const std::uint32_t t1 = d ^ c ^ r1;
        r0 = l0;
        r1 = l1;
        l0 = t0;
        l1 = t1;
    }
    // The halves leave exchanged.
    store32(block, r0);
    store32(block + 4, r1);
    store32(block + 8, l0);
    store32(block + 12, l1);
}

void passphraseKey(std::string_view passphrase, std::span<std::uint8_t> key) {
    DigestState state = digestStart();
    digestAdd(state, {reinterpret_cast<const std::uint8_t*>(passphrase.data()), passphrase.size()});
    // An empty passphrase adds nothing, and the eight padding bytes alone complete the stir.
    digestFinish(state, key);
}

}  // namespace cipher
