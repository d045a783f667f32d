#include "cipher/rijndael.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <random>

#include "test_data.h"

namespace cipher {
namespace {

using test::Bytes;
using test::fromHex;
using test::hexOf;

TEST(Rijndael, KnownAnswersBothWays) {
    const auto rows = test::readVectorFile("aes_kat.txt");
    ASSERT_EQ(rows.size(), 16u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0] + " " + row[1]);
        const Bytes key = fromHex(row[0]);
        Bytes block = fromHex(row[1]);
        const RijndaelContext enc = rijndaelSetup(key, true);
        const RijndaelContext dec = rijndaelSetup(key, false);
        EXPECT_EQ(enc.rounds, static_cast<int>(key.size() / 4 + 6));
        rijndaelBlock(enc, block.data());
        EXPECT_EQ(hexOf(block.data(), 16), row[2]);
        rijndaelBlock(dec, block.data());
        EXPECT_EQ(hexOf(block.data(), 16), row[1]);
    }
}

TEST(Rijndael, ScheduleFollowsKeyAndIsRepeatable) {
    // The expanded key starts with the key words, byte 0 lowest, and its last word for the
    // 128-bit example key is the one every implementation of the standard reaches.
    const Bytes key = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const RijndaelContext a = rijndaelSetup(key, true);
    EXPECT_EQ(a.w[0], 0x16157e2bu);
    EXPECT_EQ(a.w[43], 0xa60c63b6u);  // b6 63 0c a6
    EXPECT_EQ(a.w[44], 0u);
    EXPECT_TRUE(a.encrypt);
    EXPECT_EQ(a, rijndaelSetup(key, true));
    const RijndaelContext d = rijndaelSetup(key, false);
    EXPECT_FALSE(d.encrypt);
    EXPECT_EQ(d.w, a.w);
}

struct EvpDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// One OpenSSL ECB pass over whole blocks without padding.
Bytes openSslEcb(const Bytes& key, const Bytes& data, bool encrypt) {
    const EVP_CIPHER* type = key.size() == 16   ? EVP_aes_128_ecb()
                             : key.size() == 24 ? EVP_aes_192_ecb()
                                                : EVP_aes_256_ecb();
    std::unique_ptr<EVP_CIPHER_CTX, EvpDeleter> ctx(EVP_CIPHER_CTX_new());
    EXPECT_EQ(EVP_CipherInit_ex(ctx.get(), type, nullptr, key.data(), nullptr, encrypt ? 1 : 0), 1);
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    Bytes out(data.size());
    int n = 0;
    EXPECT_EQ(EVP_CipherUpdate(ctx.get(), out.data(), &n, data.data(), static_cast<int>(data.size())), 1);
    EXPECT_EQ(n, static_cast<int>(data.size()));
    return out;
}

TEST(Rijndael, AgreesWithOpenSslOnRandomKeysAndBlocks) {
    std::mt19937 random(20260602);
    const auto fill = [&](Bytes& bytes) {
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    };
    constexpr int kKeysPerLength = 1000;
    constexpr std::size_t kBlocksPerKey = 4;
    for (const std::size_t keyLength : {16u, 24u, 32u}) {
        for (int k = 0; k < kKeysPerLength; ++k) {
            Bytes key(keyLength), plain(16 * kBlocksPerKey);
            fill(key);
            fill(plain);
            const Bytes expected = openSslEcb(key, plain, true);
            ASSERT_EQ(openSslEcb(key, expected, false), plain);

            // One context per direction serves every block; an odd offset checks that the
            // transform makes no assumption about alignment.
            const RijndaelContext enc = rijndaelSetup(key, true);
            const RijndaelContext dec = rijndaelSetup(key, false);
            Bytes buffer(plain.size() + 1);
            std::copy(plain.begin(), plain.end(), buffer.begin() + 1);
            for (std::size_t b = kBlocksPerKey; b-- > 0;) rijndaelBlock(enc, buffer.data() + 1 + 16 * b);
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin() + 1))
                << "key " << hexOf(key.data(), key.size());
            for (std::size_t b = 0; b < kBlocksPerKey; ++b) rijndaelBlock(dec, buffer.data() + 1 + 16 * b);
            ASSERT_TRUE(std::equal(plain.begin(), plain.end(), buffer.begin() + 1))
                << "key " << hexOf(key.data(), key.size());
        }
    }
}

}  // namespace
}  // namespace cipher
