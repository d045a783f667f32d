/*
 * Tests passphraseKey and its digest steps. It checks both ends of the table, pinned keys at 32,
 * 24 and 16 bytes, distinct keys for near passphrases, and how the digest index wraps after 256
 * bytes. It also checks how much padding digestFinish adds before producing a key.
 */
#include "cipher/passphrase_key.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "test_data.h"

namespace cipher {
namespace {

using test::Bytes;
using test::fromHex;
using test::hexOf;

// The key length is given only by the size of the buffer handed to passphraseKey.
std::string keyHex(std::string_view passphrase, std::size_t length) {
    Bytes key(length);
    passphraseKey(passphrase, key);
    return hexOf(key.data(), key.size());
}

TEST(PassphraseKey, PiTableEnds) {
    EXPECT_EQ(hexOf(kPiDigest.data(), 16), "243f6a8885a308d313198a2e03707344");
    EXPECT_EQ(hexOf(kPiDigest.data() + 240, 16), "b4cc5c341141e8cea15486af7c72e993");
}

// Saved files can only be read again if every key comes out bit for bit as before.
TEST(PassphraseKey, PinnedKeysForEveryKeyLength) {
    // Column 0 holds the passphrase in hex and column 1 the 32-byte key in hex. At least ten rows
    // are required, so a short or empty file fails instead of passing.
    const auto rows = test::readVectorFile("passphrase_keys.txt");
    ASSERT_GE(rows.size(), 10u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        const std::string passphrase = test::toString(fromHex(row[0]));
        EXPECT_EQ(keyHex(passphrase, 32), row[1]);
        // Shorter keys are prefixes of the same enciphered digest.
        EXPECT_EQ(keyHex(passphrase, 24), row[1].substr(0, 48));
        EXPECT_EQ(keyHex(passphrase, 16), row[1].substr(0, 32));
    }
}

TEST(PassphraseKey, SmallChangesGiveUnrelatedKeys) {
    const std::array<std::string, 6> passphrases = {"jelszo",  "jelszO", "jelsz",
                                                    "jelszo ", "Jelszo", std::string("jelszo\0", 7)};
    std::set<std::string> keys;
    for (const auto& p : passphrases) {
        const std::string key = keyHex(p, 16);
        EXPECT_EQ(key, keyHex(p, 16)) << "not deterministic";
        keys.insert(key);
    }
    // A set of six keys means no two passphrases gave the same key.
    EXPECT_EQ(keys.size(), passphrases.size());
}

TEST(PassphraseKey, DigestWrapsAfter256Bytes) {
    // 257 bytes, one past the 256 after which the digest index wraps.
    std::string passphrase(257, '\0');
    for (std::size_t i = 0; i < passphrase.size(); ++i) passphrase[i] = static_cast<char>(i * 7 + 1);
    DigestState state = digestStart();
    digestAdd(state, {reinterpret_cast<const std::uint8_t*>(passphrase.data()), passphrase.size()});
    // After 257 bytes the index has wrapped to 1. So digest[0] has both byte 0 and byte 256 XORed
    // in, while digest[1] has only byte 1, and mixIndex is 257 % 8 = 1.
    EXPECT_EQ(state.digestIndex, 1);
    EXPECT_EQ(state.digest[0], kPiDigest[0] ^ static_cast<std::uint8_t>(passphrase[0]) ^
                                   static_cast<std::uint8_t>(passphrase[256]));
    EXPECT_EQ(state.digest[1], kPiDigest[1] ^ static_cast<std::uint8_t>(passphrase[1]));
    EXPECT_EQ(state.mixIndex, 257 % 8);
}

// The padding always completes a stir: eight bytes when the passphrase length is a
// multiple of 8 (the empty one too), one byte at 8n + 7.
TEST(PassphraseKey, PaddingLengthDependsOnPassphraseLength) {
    struct Case {
        std::size_t length;
        int digestIndexAfter;
    };
    // Worked lengths: 3 takes 5 padding bytes to reach 8; 7 takes 1; 0 takes 8; 15 takes 1 to
    // reach 16. 252 takes 4, reaching 256, so the index wraps to 0.
    for (const Case c : {Case{0, 8}, Case{8, 16}, Case{7, 8}, Case{15, 16}, Case{3, 8}, Case{252, 0}}) {
        SCOPED_TRACE(c.length);
        const std::string passphrase(c.length, 'p');
        DigestState state = digestStart();
        digestAdd(state, {reinterpret_cast<const std::uint8_t*>(passphrase.data()), passphrase.size()});
        std::array<std::uint8_t, 16> key;
        digestFinish(state, key);
        EXPECT_EQ(state.digestIndex, c.digestIndexAfter);
        // mixIndex 0 shows that each padding ends exactly on a completed stir.
        EXPECT_EQ(state.mixIndex, 0);
    }
}

}  // namespace
}  // namespace cipher
