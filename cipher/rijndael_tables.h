// Constant tables of the Rijndael rounds, computed at compile time from the field
// arithmetic of GF(2^8) modulo x^8 + x^4 + x^3 + x + 1, so that no table is typed in by hand.
#pragma once

#include <array>
#include <cstdint>

namespace cipher::tables {

constexpr std::uint8_t xtime(std::uint8_t x) {
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

constexpr std::uint8_t gmul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b != 0) {
        if (b & 1) product ^= a;
        a = xtime(a);
        b = static_cast<std::uint8_t>(b >> 1);
    }
    return product;
}

constexpr std::uint8_t rotl8(std::uint8_t x, int n) {
    return static_cast<std::uint8_t>((x << n) | (x >> (8 - n)));
}

constexpr std::array<std::uint8_t, 256> makeSbox() {
    // Powers of the generator 3 give every nonzero element once; the inverse of 3^k is 3^(255-k).
    std::array<std::uint8_t, 256> exp{}, log{};
    std::uint8_t p = 1;
    for (int k = 0; k < 255; ++k) {
        exp[k] = p;
        log[p] = static_cast<std::uint8_t>(k);
        p = gmul(p, 3);
    }
    std::array<std::uint8_t, 256> sbox{};
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t inv = x == 0 ? 0 : exp[(255 - log[x]) % 255];
        sbox[x] = static_cast<std::uint8_t>(inv ^ rotl8(inv, 1) ^ rotl8(inv, 2) ^ rotl8(inv, 3) ^
                                            rotl8(inv, 4) ^ 0x63);
    }
    return sbox;
}

inline constexpr std::array<std::uint8_t, 256> kSbox = makeSbox();

constexpr std::array<std::uint8_t, 256> makeInvSbox() {
    std::array<std::uint8_t, 256> inv{};
    for (int x = 0; x < 256; ++x) inv[kSbox[x]] = static_cast<std::uint8_t>(x);
    return inv;
}

inline constexpr std::array<std::uint8_t, 256> kInvSbox = makeInvSbox();

constexpr std::uint32_t word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return std::uint32_t{b0} | std::uint32_t{b1} << 8 | std::uint32_t{b2} << 16 | std::uint32_t{b3} << 24;
}

constexpr std::uint32_t rotl32(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// Table t of a set maps a byte to its column contribution for state row t: table 0 holds
// the products in byte positions 0..3, each following table moves them one position up.
using RoundTables = std::array<std::array<std::uint32_t, 256>, 4>;

// SubBytes and MixColumns: x -> (02.S(x), S(x), S(x), 03.S(x)).
constexpr RoundTables makeForwardTables() {
    RoundTables t{};
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = kSbox[x];
        t[0][x] = word(gmul(s, 2), s, s, gmul(s, 3));
        for (int k = 1; k < 4; ++k) t[k][x] = rotl32(t[0][x], 8 * k);
    }
    return t;
}

// InvSubBytes and InvMixColumns: x -> (0E.y, 09.y, 0D.y, 0B.y) with y = InvS(x).
constexpr RoundTables makeInverseTables() {
    RoundTables t{};
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t y = kInvSbox[x];
        t[0][x] = word(gmul(y, 0x0E), gmul(y, 0x09), gmul(y, 0x0D), gmul(y, 0x0B));
        for (int k = 1; k < 4; ++k) t[k][x] = rotl32(t[0][x], 8 * k);
    }
    return t;
}

// InvMixColumns alone, for turning round keys into those of the inverse round order.
constexpr RoundTables makeInvMixTables() {
    RoundTables t{};
    for (int x = 0; x < 256; ++x) {
        const auto y = static_cast<std::uint8_t>(x);
        t[0][x] = word(gmul(y, 0x0E), gmul(y, 0x09), gmul(y, 0x0D), gmul(y, 0x0B));
        for (int k = 1; k < 4; ++k) t[k][x] = rotl32(t[0][x], 8 * k);
    }
    return t;
}

inline constexpr RoundTables kForward = makeForwardTables();
inline constexpr RoundTables kInverse = makeInverseTables();
inline constexpr RoundTables kInvMix = makeInvMixTables();

// Round constants x^(j-1) for j = 1..10, in the low byte of the word.
inline constexpr std::array<std::uint8_t, 11> kRcon = {0x00, 0x01, 0x02, 0x04, 0x08, 0x10,
                                                       0x20, 0x40, 0x80, 0x1B, 0x36};

}  // namespace cipher::tables
