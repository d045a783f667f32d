// Feeds arbitrary cipher texts and passphrases to the cipher component: deciphering may
// only fail with its two documented errors, never read out of bounds, and enciphering the
// same bytes must always decipher back to them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cipher/rijndael_cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Byte 0 picks the mode and key size, byte 1 the passphrase length.
    const std::uint8_t control = data[0];
    const std::size_t passphraseLength = std::min<std::size_t>(data[1], size - 2);
    const std::string_view passphrase(reinterpret_cast<const char*>(data + 2), passphraseLength);
    const std::string_view text(reinterpret_cast<const char*>(data + 2 + passphraseLength),
                                size - 2 - passphraseLength);

    cipher::RijndaelCipher component;
    component.setMode(control & 1 ? cipher::cmCBC : cipher::cmECB);
    component.setKeySize(static_cast<cipher::KeySize>((control >> 1) % 3));
    component.keyFromPassphrase(passphrase);

    try {
        const std::string plain = component.decipherText(text);
        // Never more plain bytes than the Base64 text carries.
        if (plain.size() > text.size() / 4 * 3) std::abort();
    } catch (const cipher::ECipherError& e) {
        if (std::strcmp(e.what(), "Invalid file format") != 0) std::abort();
    } catch (const cipher::Error& e) {
        if (std::strcmp(e.what(), "Invalid Base64 Character") != 0) std::abort();
    }
    // Any other exception escapes and ends the run as a finding.

    if (component.decipherText(component.encipherText(text)) != text) std::abort();
    return 0;
}
