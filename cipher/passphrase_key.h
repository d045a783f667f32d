// Turns a passphrase into a cipher key with the program's own digest: 256 bytes starting
// from the hexadecimal digits of pi absorb the passphrase by XOR while a 128-bit side key
// is stirred, and the digest is finished by enciphering it with a small Feistel cipher
// keyed by the side key. Every constant, order and width here decides whether saved
// form files can be read again, so none of them may change.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace cipher {

// The first 256 bytes of the fractional part of pi in hexadecimal, two digits per byte.
extern const std::array<std::uint8_t, 256> kPiDigest;

struct DigestState {
    std::int32_t digestIndex = 0;
    std::array<std::uint8_t, 256> digest{};
    std::int32_t mixIndex = 0;
    // The side key M0..M3; bytes 0..7 (M0 and M1, little-endian) absorb the input.
    std::array<std::uint32_t, 4> mix{};

    DigestState() = default;
    DigestState(const DigestState&) = default;
    DigestState& operator=(const DigestState&) = default;
    // The state holds passphrase material: wiped when it goes away.
    ~DigestState();
};

struct MixCipherContext {
    std::int32_t rounds = 0;
    std::array<std::uint32_t, 32> subkeys{};

    MixCipherContext() = default;
    MixCipherContext(const MixCipherContext&) = default;
    MixCipherContext& operator=(const MixCipherContext&) = default;
    ~MixCipherContext();
};

void mixStep(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d);

DigestState digestStart();
void digestAdd(DigestState& state, std::span<const std::uint8_t> bytes);
// Writes the first min(256, out.size()) bytes of the finished digest to out.
void digestFinish(DigestState& state, std::span<std::uint8_t> out);

// The rounds are clamped to 4..16.
MixCipherContext mixCipherSetup(std::span<const std::uint8_t, 16> key, int rounds);
void mixCipherBlock(const MixCipherContext& context, std::uint8_t* block);

// The key for a passphrase (8-bit bytes as typed, any length): fills min(256, key.size())
// bytes of key. It cannot fail.
void passphraseKey(std::string_view passphrase, std::span<std::uint8_t> key);

}  // namespace cipher
