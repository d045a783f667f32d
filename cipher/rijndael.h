// The Rijndael block transform with a 16-byte block; for 16, 24 and 32-byte keys it is AES.
// One context per key and direction; a block is transformed in place and nothing is kept
// between blocks.
//
// Two implementations give byte-identical results. Where the processor has the AES
// instructions they do the rounds and the key expansion: no lookup is indexed by secret
// data, so the time taken does not depend on the key or the data. Elsewhere the rounds use
// key-independent lookup tables indexed by secret data, so the time and the cache lines
// touched depend on the key and the data: that path is not constant-time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace cipher {

enum class RijndaelPath : std::uint8_t {
    tables,           // portable, on every processor
    aesInstructions,  // the processor's AES instructions, where it has them
};

// Whether the processor running the program has the AES instructions.
bool aesInstructionsAvailable();

// The path of contexts set up without naming one: the AES instructions where available.
RijndaelPath rijndaelPath();
// Changes that choice for the whole process (tests and measurements force the table path
// with it). Returns false, changing nothing, for instructions the processor lacks.
bool setRijndaelPath(RijndaelPath path);

struct RijndaelContext {
    bool encrypt = false;
    RijndaelPath path = RijndaelPath::tables;
    std::int32_t rounds = 0;
    // The expanded key: w[i] holds key-schedule bytes 4i..4i+3, byte 4i lowest. Words past
    // 4 * (rounds + 1) stay zero.
    std::array<std::uint32_t, 60> w{};
    // Deciphering contexts also carry the round keys of the inverse round order with the
    // inverse column mixing folded in, so that a deciphering round takes one table lookup
    // (or one instruction) like an enciphering one. Zero in enciphering contexts.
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
// Both paths make the same schedule.
RijndaelContext rijndaelSetup(std::span<const std::uint8_t> key, bool encrypt);
// The same on the given path; throws std::invalid_argument for instructions the processor
// lacks.
RijndaelContext rijndaelSetup(std::span<const std::uint8_t> key, bool encrypt, RijndaelPath path);

// Enciphers or deciphers (after the context's direction) the 16 bytes at block in place.
void rijndaelBlock(const RijndaelContext& context, std::uint8_t* block);
// The same for count consecutive blocks; with the AES instructions several blocks are in
// flight at once, which is several times faster than one block after another.
void rijndaelBlocks(const RijndaelContext& context, std::uint8_t* blocks, std::size_t count);

// Overwrites memory in a way the optimiser may not drop.
void secureWipe(void* data, std::size_t size);

}  // namespace cipher
