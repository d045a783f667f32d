/*
 * Implements RijndaelCipher by passing key() and a direction flag to the ECB or CBC helpers,
 * chosen by mode_. Any other mode value makes the file and stream methods do nothing and the text
 * methods return an empty string. keyFromPassphrase and randomizeKey fill only keyLength_ bytes,
 * so setKeySize must come before them.
 */
#include "cipher/rijndael_cipher.h"

#include "cipher/block_modes.h"
#include "cipher/passphrase_key.h"
#include "cipher/rijndael.h"

namespace cipher {

RijndaelCipher::~RijndaelCipher() {
    // All 32 bytes are wiped, including those past the current key length.
    secureWipe(key_.data(), key_.size());
}

void RijndaelCipher::setKeySize(KeySize size) {
    keySize_ = size;
    // A value outside the three cases stores the size but keeps the previous key length.
    switch (size) {
        case ks128:
            keyLength_ = 16;
            break;
        case ks192:
            keyLength_ = 24;
            break;
        case ks256:
            keyLength_ = 32;
            break;
    }
}

void RijndaelCipher::decipherFile(const std::filesystem::path& input, const std::filesystem::path& output) {
    if (mode_ == cmECB)
        ecbFile(input, output, key(), false);
    else if (mode_ == cmCBC)
        cbcFile(input, output, key(), false);
}

void RijndaelCipher::decipherStream(std::istream& input, std::ostream& output) {
    // The reader and writer wrap the caller's streams for the block helpers and exist only for
    // this call.
    StreamReader reader(input);
    StreamWriter writer(output);
    if (mode_ == cmECB)
        ecbStream(reader, writer, key(), false);
    else if (mode_ == cmCBC)
        cbcStream(reader, writer, key(), false);
}

std::string RijndaelCipher::decipherText(std::string_view base64) {
    if (mode_ == cmECB) return ecbText(base64, key(), false);
    if (mode_ == cmCBC) return cbcText(base64, key(), false);
    return {};
}

void RijndaelCipher::encipherFile(const std::filesystem::path& input, const std::filesystem::path& output) {
    if (mode_ == cmECB)
        ecbFile(input, output, key(), true);
    else if (mode_ == cmCBC)
        cbcFile(input, output, key(), true);
}

void RijndaelCipher::encipherStream(std::istream& input, std::ostream& output) {
    StreamReader reader(input);
    StreamWriter writer(output);
    if (mode_ == cmECB)
        ecbStream(reader, writer, key(), true);
    else if (mode_ == cmCBC)
        cbcStream(reader, writer, key(), true);
}

std::string RijndaelCipher::encipherText(std::string_view plain) {
    if (mode_ == cmECB) return ecbText(plain, key(), true);
    if (mode_ == cmCBC) return cbcText(plain, key(), true);
    return {};
}

std::uint64_t RijndaelCipher::cipherSizeFor(std::uint32_t plainLength) {
    // 64-bit so that lengths near 4 GiB do not wrap to a tiny size.
    return 16 * (std::uint64_t{plainLength} / 16 + 1);
}

void RijndaelCipher::keyFromPassphrase(std::string_view passphrase) {
    // Only the first keyLength_ bytes are written, so a larger key size set later would expose
    // zeros or bytes left from an earlier key.
    passphraseKey(passphrase, std::span(key_).first(static_cast<std::size_t>(keyLength_)));
}

void RijndaelCipher::randomizeKey() {
    randomBytes(std::span(key_).first(static_cast<std::size_t>(keyLength_)));
}

}  // namespace cipher
