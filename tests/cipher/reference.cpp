/*
 * Implements the shared cipher test helpers. OpenSSL's EVP interface serves as the reference AES.
 * PathTest switches the Rijndael path for one test and restores it afterwards, and pathName names
 * the two parameterised instances.
 */
#include "reference.h"

#include <openssl/evp.h>

#include <memory>

namespace cipher::test {

namespace {

// The context is freed on every way out, including after a failed EXPECT.
struct EvpDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

Bytes openSslAes(const Bytes& key, const Bytes& iv, const Bytes& data, bool encrypt) {
    const bool ecb = iv.empty();
    // Any key length other than 16 or 24 bytes selects AES-256.
    const EVP_CIPHER* type = key.size() == 16   ? (ecb ? EVP_aes_128_ecb() : EVP_aes_128_cbc())
                             : key.size() == 24 ? (ecb ? EVP_aes_192_ecb() : EVP_aes_192_cbc())
                                                : (ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc());
    std::unique_ptr<EVP_CIPHER_CTX, EvpDeleter> ctx(EVP_CIPHER_CTX_new());
    EXPECT_EQ(
        EVP_CipherInit_ex(ctx.get(), type, nullptr, key.data(), ecb ? nullptr : iv.data(), encrypt ? 1 : 0),
        1);
    // With padding off, the output is exactly as long as the input, so the data must be whole
    // blocks. The count check below confirms the single update returned every byte.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    Bytes out(data.size());
    int n = 0;
    EXPECT_EQ(EVP_CipherUpdate(ctx.get(), out.data(), &n, data.data(), static_cast<int>(data.size())), 1);
    EXPECT_EQ(n, static_cast<int>(data.size()));
    return out;
}

void PathTest::SetUp() {
    // Skips before touching the path, so a missing instruction set leaves the global path
    // unchanged.
    if (GetParam() == RijndaelPath::aesInstructions && !aesInstructionsAvailable())
        GTEST_SKIP() << "this processor has no AES instructions";
    ASSERT_TRUE(setRijndaelPath(GetParam()));
}

void PathTest::TearDown() {
    // Puts back the path captured when the fixture was built, so later tests see the path they
    // started with.
    setRijndaelPath(previous_);
}

std::string pathName(const ::testing::TestParamInfo<RijndaelPath>& info) {
    // Used as the suffix of each instance's name, so it must be a valid test name without spaces.
    return info.param == RijndaelPath::tables ? "Tables" : "AesInstructions";
}

}  // namespace cipher::test

namespace cipher {

// GoogleTest finds this printer by argument-dependent lookup, so it must live in namespace cipher
// beside RijndaelPath.
void PrintTo(RijndaelPath path, std::ostream* out) {
    *out << (path == RijndaelPath::tables ? "tables" : "AES instructions");
}

}  // namespace cipher
