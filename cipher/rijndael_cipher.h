// The cipher component of the save and load commands: a passphrase-keyed Rijndael cipher
// that turns an 8-bit text into one line of Base64 text and back, with the same operations
// over streams and files. Saved form files are exactly what encipherText returns.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "cipher/cipher_error.h"

namespace cipher {

// Plain enumerations so that callers can write cipher::cmECB or cipher::CipherMode::cmECB.
enum CipherMode : std::uint8_t { cmECB = 0, cmCBC = 1 };
enum KeySize : std::uint8_t { ks128 = 0, ks192 = 1, ks256 = 2 };

class BaseComponent {
  public:
    virtual ~BaseComponent() = default;

    // The published version string (read-only: nothing ever set it).
    std::string version() const { return "1.0"; }
};

// Errors: Error("Invalid Base64 Character") for a character outside '+'..'z' in cipher text,
// ECipherError("Invalid file format") for cipher text too short to hold its final block or
// Base64 text that ends in an incomplete group of four (bytes after the last whole block are
// ignored, not refused),
// std::system_error for files that cannot be opened, read or written.
class Cipher : public BaseComponent {
  public:
    virtual void decipherFile(const std::filesystem::path& input, const std::filesystem::path& output) = 0;
    virtual void decipherStream(std::istream& input, std::ostream& output) = 0;
    virtual std::string decipherText(std::string_view base64) = 0;
    virtual void encipherFile(const std::filesystem::path& input, const std::filesystem::path& output) = 0;
    virtual void encipherStream(std::istream& input, std::ostream& output) = 0;
    virtual std::string encipherText(std::string_view plain) = 0;
    // Size of the binary cipher text (before Base64) for a plain text of the given length.
    virtual std::uint64_t cipherSizeFor(std::uint32_t plainLength) = 0;
};

class SymmetricCipher : public Cipher {
  public:
    CipherMode mode() const { return mode_; }
    void setMode(CipherMode mode) { mode_ = mode; }

    virtual void keyFromPassphrase(std::string_view passphrase) = 0;
    virtual void randomizeKey() = 0;

  protected:
    CipherMode mode_ = cmECB;
};

class RijndaelCipher : public SymmetricCipher {
  public:
    RijndaelCipher() = default;
    RijndaelCipher(const RijndaelCipher&) = delete;
    RijndaelCipher& operator=(const RijndaelCipher&) = delete;
    ~RijndaelCipher() override;

    KeySize keySize() const { return keySize_; }
    // Stores the size and sets the key length: 16 bytes for ks128, 24 for ks192, 32 for ks256.
    void setKeySize(KeySize size);
    int keyLength() const { return keyLength_; }
    // The key bytes in use (the first keyLength bytes).
    std::span<const std::uint8_t> key() const { return {key_.data(), static_cast<std::size_t>(keyLength_)}; }

    void decipherFile(const std::filesystem::path& input, const std::filesystem::path& output) override;
    void decipherStream(std::istream& input, std::ostream& output) override;
    std::string decipherText(std::string_view base64) override;
    void encipherFile(const std::filesystem::path& input, const std::filesystem::path& output) override;
    void encipherStream(std::istream& input, std::ostream& output) override;
    std::string encipherText(std::string_view plain) override;
    std::uint64_t cipherSizeFor(std::uint32_t plainLength) override;

    void keyFromPassphrase(std::string_view passphrase) override;
    // Fills the key with bytes from the operating system's cryptographic random source.
    void randomizeKey() override;

  private:
    std::array<std::uint8_t, 32> key_{};
    KeySize keySize_ = ks128;
    // Matches ks128 from the start, so a component whose size was never assigned still
    // uses the whole passphrase-derived key instead of an empty one.
    int keyLength_ = 16;
};

}  // namespace cipher
