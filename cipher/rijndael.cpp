#include "cipher/rijndael.h"

#include <string.h>
#include <algorithm>
#include <atomic>
#include <stdexcept>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CIPHER_X86 1
// Functions that use the AES instructions; they run only after the processor has been
// asked whether it has them.
#define CIPHER_AES_TARGET __attribute__((target("aes")))
#endif

#include "cipher/byte_order.h"
#include "cipher/rijndael_tables.h"

namespace cipher {

namespace {

using tables::kForward;
using tables::kInverse;
using tables::kInvMix;
using tables::kInvSbox;
using tables::kSbox;

using detail::load32;
using detail::store32;

inline std::uint32_t byteOf(std::uint32_t v, int n) {
    return (v >> (8 * n)) & 0xFF;
}

inline std::uint32_t subWord(std::uint32_t v) {
    return tables::word(kSbox[byteOf(v, 0)], kSbox[byteOf(v, 1)], kSbox[byteOf(v, 2)], kSbox[byteOf(v, 3)]);
}

inline std::uint32_t invMixWord(std::uint32_t v) {
    return kInvMix[0][byteOf(v, 0)] ^ kInvMix[1][byteOf(v, 1)] ^ kInvMix[2][byteOf(v, 2)] ^
           kInvMix[3][byteOf(v, 3)];
}

// InvMixColumns of the four words of a round key.
void invMixRoundKey(const std::uint32_t* in, std::uint32_t* out) {
    for (int c = 0; c < 4; ++c) out[c] = invMixWord(in[c]);
}

// The round count is a template argument so that the rounds unroll with round-key offsets
// known at compile time.
template <int Rounds>
void encryptBlock(const std::uint32_t* rk, std::uint8_t* block) {
    std::uint32_t s0 = load32(block) ^ rk[0];
    std::uint32_t s1 = load32(block + 4) ^ rk[1];
    std::uint32_t s2 = load32(block + 8) ^ rk[2];
    std::uint32_t s3 = load32(block + 12) ^ rk[3];
    const auto& t0 = kForward[0];
    const auto& t1 = kForward[1];
    const auto& t2 = kForward[2];
    const auto& t3 = kForward[3];
    // Column c of a round's output takes row r from column (c + r) mod 4 (ShiftRows).
#pragma GCC unroll 14
    for (int round = 1; round < Rounds; ++round) {
        rk += 4;
        const std::uint32_t u0 =
            t0[byteOf(s0, 0)] ^ t1[byteOf(s1, 1)] ^ t2[byteOf(s2, 2)] ^ t3[byteOf(s3, 3)] ^ rk[0];
        const std::uint32_t u1 =
            t0[byteOf(s1, 0)] ^ t1[byteOf(s2, 1)] ^ t2[byteOf(s3, 2)] ^ t3[byteOf(s0, 3)] ^ rk[1];
        const std::uint32_t u2 =
            t0[byteOf(s2, 0)] ^ t1[byteOf(s3, 1)] ^ t2[byteOf(s0, 2)] ^ t3[byteOf(s1, 3)] ^ rk[2];
        const std::uint32_t u3 =
            t0[byteOf(s3, 0)] ^ t1[byteOf(s0, 1)] ^ t2[byteOf(s1, 2)] ^ t3[byteOf(s2, 3)] ^ rk[3];
        s0 = u0;
        s1 = u1;
        s2 = u2;
        s3 = u3;
    }
    rk += 4;
    // Last round: SubBytes and ShiftRows only. Every round table holds S(x) itself in two byte
    // positions (table 2 in 0, table 3 in 1, table 0 in 2, table 1 in 3), so masking their
    // words gives the substituted bytes already in place, from cache lines the rounds warmed.
    const auto last = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        return (t2[byteOf(a, 0)] & 0x000000FFu) ^ (t3[byteOf(b, 1)] & 0x0000FF00u) ^
               (t0[byteOf(c, 2)] & 0x00FF0000u) ^ (t1[byteOf(d, 3)] & 0xFF000000u);
    };
    store32(block, last(s0, s1, s2, s3) ^ rk[0]);
    store32(block + 4, last(s1, s2, s3, s0) ^ rk[1]);
    store32(block + 8, last(s2, s3, s0, s1) ^ rk[2]);
    store32(block + 12, last(s3, s0, s1, s2) ^ rk[3]);
}

// The inverse cipher in its equivalent form: InvSubBytes and InvMixColumns share one lookup
// and the round keys of the middle rounds carry InvMixColumns (prepared at setup).
template <int Rounds>
void decryptBlock(const std::uint32_t* rk, std::uint8_t* block) {
    std::uint32_t s0 = load32(block) ^ rk[0];
    std::uint32_t s1 = load32(block + 4) ^ rk[1];
    std::uint32_t s2 = load32(block + 8) ^ rk[2];
    std::uint32_t s3 = load32(block + 12) ^ rk[3];
    const auto& t0 = kInverse[0];
    const auto& t1 = kInverse[1];
    const auto& t2 = kInverse[2];
    const auto& t3 = kInverse[3];
    // Column c takes row r from column (c - r) mod 4 (InvShiftRows).
#pragma GCC unroll 14
    for (int round = 1; round < Rounds; ++round) {
        rk += 4;
        const std::uint32_t u0 =
            t0[byteOf(s0, 0)] ^ t1[byteOf(s3, 1)] ^ t2[byteOf(s2, 2)] ^ t3[byteOf(s1, 3)] ^ rk[0];
        const std::uint32_t u1 =
            t0[byteOf(s1, 0)] ^ t1[byteOf(s0, 1)] ^ t2[byteOf(s3, 2)] ^ t3[byteOf(s2, 3)] ^ rk[1];
        const std::uint32_t u2 =
            t0[byteOf(s2, 0)] ^ t1[byteOf(s1, 1)] ^ t2[byteOf(s0, 2)] ^ t3[byteOf(s3, 3)] ^ rk[2];
        const std::uint32_t u3 =
            t0[byteOf(s3, 0)] ^ t1[byteOf(s2, 1)] ^ t2[byteOf(s1, 2)] ^ t3[byteOf(s0, 3)] ^ rk[3];
        s0 = u0;
        s1 = u1;
        s2 = u2;
        s3 = u3;
    }
    rk += 4;
    const auto last = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        return tables::word(kInvSbox[byteOf(a, 0)], kInvSbox[byteOf(b, 1)], kInvSbox[byteOf(c, 2)],
                            kInvSbox[byteOf(d, 3)]);
    };
    store32(block, last(s0, s3, s2, s1) ^ rk[0]);
    store32(block + 4, last(s1, s0, s3, s2) ^ rk[1]);
    store32(block + 8, last(s2, s1, s0, s3) ^ rk[2]);
    store32(block + 12, last(s3, s2, s1, s0) ^ rk[3]);
}

#ifdef CIPHER_X86

// Round key r of a schedule: on this little-endian processor the words' bytes lie in memory
// in schedule order, which is the byte order of the instructions' operands.
CIPHER_AES_TARGET inline __m128i roundKey(const std::uint32_t* schedule, int r) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(schedule + 4 * r));
}

CIPHER_AES_TARGET std::uint32_t subWordAes(std::uint32_t v) {
    // With the word in all four columns ShiftRows moves nothing, so the last-round
    // instruction with a zero round key is SubBytes alone.
    const __m128i columns = _mm_set1_epi32(static_cast<int>(v));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_aesenclast_si128(columns, _mm_setzero_si128())));
}

CIPHER_AES_TARGET void invMixRoundKeyAes(const std::uint32_t* in, std::uint32_t* out) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_aesimc_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in))));
}

// Transforms Lanes consecutive blocks side by side: each round instruction takes several
// cycles to finish but a new one can start every cycle, so independent blocks fill the gaps.
template <bool Encrypt, int Lanes>
CIPHER_AES_TARGET inline void transformLanes(const std::uint32_t* schedule, int rounds, std::uint8_t* data) {
    __m128i s[Lanes];
    const __m128i first = roundKey(schedule, 0);
#pragma GCC unroll 8
    for (int i = 0; i < Lanes; ++i)
        s[i] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), first);
    for (int r = 1; r < rounds; ++r) {
        const __m128i k = roundKey(schedule, r);
#pragma GCC unroll 8
        for (int i = 0; i < Lanes; ++i)
            s[i] = Encrypt ? _mm_aesenc_si128(s[i], k) : _mm_aesdec_si128(s[i], k);
    }
    const __m128i last = roundKey(schedule, rounds);
#pragma GCC unroll 8
    for (int i = 0; i < Lanes; ++i) {
        s[i] = Encrypt ? _mm_aesenclast_si128(s[i], last) : _mm_aesdeclast_si128(s[i], last);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(data + 16 * i), s[i]);
    }
}

template <bool Encrypt>
CIPHER_AES_TARGET void blocksAes(const std::uint32_t* schedule, int rounds, std::uint8_t* data,
                                 std::size_t count) {
    for (; count >= 8; count -= 8, data += 8 * 16) transformLanes<Encrypt, 8>(schedule, rounds, data);
    if (count >= 4) {
        transformLanes<Encrypt, 4>(schedule, rounds, data);
        count -= 4;
        data += 4 * 16;
    }
    for (; count > 0; --count, data += 16) transformLanes<Encrypt, 1>(schedule, rounds, data);
}

#endif  // CIPHER_X86

// The key expansion of both paths; they differ only in how SubWord and the inverse column
// mixing are computed.
template <typename SubWord, typename InvMix>
RijndaelContext expandKey(std::span<const std::uint8_t> key, bool encrypt, RijndaelPath path,
                          SubWord subWordOf, InvMix invMixOf) {
    RijndaelContext ctx;
    ctx.encrypt = encrypt;
    ctx.path = path;
    const int nk = std::clamp(static_cast<int>(key.size() / 4), 4, 8);
    ctx.rounds = nk + 6;
    const int words = 4 * (ctx.rounds + 1);

    std::array<std::uint8_t, 32> keyBytes{};
    std::copy_n(key.begin(), std::min<std::size_t>(key.size(), 4 * static_cast<std::size_t>(nk)),
                keyBytes.begin());
    for (int i = 0; i < nk; ++i) ctx.w[i] = load32(keyBytes.data() + 4 * i);
    secureWipe(keyBytes.data(), keyBytes.size());

    for (int i = nk; i < words; ++i) {
        std::uint32_t temp = ctx.w[i - 1];
        if (i % nk == 0) {
            // RotWord turns (a0, a1, a2, a3) into (a1, a2, a3, a0): a0 is the low byte here.
            temp = subWordOf((temp >> 8) | (temp << 24)) ^ tables::kRcon[i / nk];
        } else if (nk == 8 && i % nk == 4) {
            temp = subWordOf(temp);
        }
        ctx.w[i] = ctx.w[i - nk] ^ temp;
    }

    if (!encrypt) {
        const int nr = ctx.rounds;
        for (int c = 0; c < 4; ++c) {
            ctx.dw[c] = ctx.w[4 * nr + c];
            ctx.dw[4 * nr + c] = ctx.w[c];
        }
        for (int round = 1; round < nr; ++round)
            invMixOf(ctx.w.data() + 4 * (nr - round), ctx.dw.data() + 4 * round);
    }
    return ctx;
}

std::atomic<RijndaelPath>& chosenPath() {
    static std::atomic<RijndaelPath> path{aesInstructionsAvailable() ? RijndaelPath::aesInstructions
                                                                     : RijndaelPath::tables};
    return path;
}

void tableBlock(const RijndaelContext& context, std::uint8_t* block) {
    // Setup only makes 10 to 14 rounds.
    if (context.encrypt) {
        const std::uint32_t* rk = context.w.data();
        switch (context.rounds) {
            case 10:
                return encryptBlock<10>(rk, block);
            case 11:
                return encryptBlock<11>(rk, block);
            case 12:
                return encryptBlock<12>(rk, block);
            case 13:
                return encryptBlock<13>(rk, block);
            default:
                return encryptBlock<14>(rk, block);
        }
    }
    const std::uint32_t* rk = context.dw.data();
    switch (context.rounds) {
        case 10:
            return decryptBlock<10>(rk, block);
        case 11:
            return decryptBlock<11>(rk, block);
        case 12:
            return decryptBlock<12>(rk, block);
        case 13:
            return decryptBlock<13>(rk, block);
        default:
            return decryptBlock<14>(rk, block);
    }
}

}  // namespace

bool aesInstructionsAvailable() {
#ifdef CIPHER_X86
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("aes") != 0;
    }();
    return available;
#else
    return false;
#endif
}

RijndaelPath rijndaelPath() {
    return chosenPath().load();
}

bool setRijndaelPath(RijndaelPath path) {
    if (path == RijndaelPath::aesInstructions && !aesInstructionsAvailable()) return false;
    chosenPath().store(path);
    return true;
}

RijndaelContext::~RijndaelContext() {
    secureWipe(w.data(), sizeof w);
    secureWipe(dw.data(), sizeof dw);
}

RijndaelContext rijndaelSetup(std::span<const std::uint8_t> key, bool encrypt) {
    return rijndaelSetup(key, encrypt, rijndaelPath());
}

RijndaelContext rijndaelSetup(std::span<const std::uint8_t> key, bool encrypt, RijndaelPath path) {
    if (path == RijndaelPath::tables) return expandKey(key, encrypt, path, subWord, invMixRoundKey);
#ifdef CIPHER_X86
    if (aesInstructionsAvailable()) return expandKey(key, encrypt, path, subWordAes, invMixRoundKeyAes);
#endif
    throw std::invalid_argument("the processor has no AES instructions");
}

void rijndaelBlock(const RijndaelContext& context, std::uint8_t* block) {
#ifdef CIPHER_X86
    // Only setup makes contexts of this path, and only where the instructions exist.
    if (context.path == RijndaelPath::aesInstructions) {
        if (context.encrypt)
            transformLanes<true, 1>(context.w.data(), context.rounds, block);
        else
            transformLanes<false, 1>(context.dw.data(), context.rounds, block);
        return;
    }
#endif
    tableBlock(context, block);
}

void rijndaelBlocks(const RijndaelContext& context, std::uint8_t* blocks, std::size_t count) {
#ifdef CIPHER_X86
    if (context.path == RijndaelPath::aesInstructions) {
        if (context.encrypt)
            blocksAes<true>(context.w.data(), context.rounds, blocks, count);
        else
            blocksAes<false>(context.dw.data(), context.rounds, blocks, count);
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) tableBlock(context, blocks + 16 * i);
}

void secureWipe(void* data, std::size_t size) {
    // Unlike memset, the C library guarantees these stores even for memory that is never read again.
    explicit_bzero(data, size);
}

}  // namespace cipher
