// The Rijndael block transform with a 16-byte block; for 16, 24 and 32-byte keys it is AES.
// One context per key and direction; a block is transformed in place and nothing is kept
// between blocks.
//
// The rounds use key-independent lookup tables indexed by secret data, so the time and the
// cache lines touched depend on the key and the data: this transform is not constant-time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace cipher {

struct RijndaelContext {
    bool encrypt = false;
    std::int32_t rounds = 0;
    // The expanded key: w[i] holds key-schedule bytes 4i..4i+3, byte 4i lowest. Words past
    // 4 * (rounds + 1) stay zero.
    std::array<std::uint32_t, 60> w{};
    // Deciphering contexts also carry the round keys of the inverse round order with the
    // inverse column mixing folded in, so that a deciphering round takes one table lookup
    // per byte like an enciphering one. Zero in enciphering contexts.
    std::array<std::uint32_t, 60> dw{};

    RijndaelContext() = default;
    RijndaelContext(const RijndaelContext&) = default;
    RijndaelContext& operator=(const RijndaelContext&) = default;
    // The schedule is key material: it is wiped when the context goes away.
    ~RijndaelContext();

    bool operator==(const RijndaelContext&) const = default;
};

// Expands the key (16, 24 or 32 bytes give 10, 12 or 14 rounds). Other lengths use
// length / 4 key words clamped to 4..8, missing bytes counting as zero, and words + 6 rounds.
RijndaelContext rijndaelSetup(std::span<const std::uint8_t> key, bool encrypt);

// Enciphers or deciphers (after the context's direction) the 16 bytes at block in place.
void rijndaelBlock(const RijndaelContext& context, std::uint8_t* block);

// Overwrites memory in a way the optimiser may not drop.
void secureWipe(void* data, std::size_t size);

}  // namespace cipher
