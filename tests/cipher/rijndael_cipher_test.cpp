#include "cipher/rijndael_cipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <span>
#include <sstream>

#include "cipher/base64.h"
#include "cipher/passphrase_key.h"
#include "cipher/rijndael.h"
#include "reference.h"
#include "test_data.h"

namespace cipher {
namespace {

using namespace std::string_literals;
using test::fromHex;

// Runs f and returns the message of the cipher exception it throws, "" when it throws none,
// with a marker telling the Base64 error (base class) from the format error.
template <typename F>
std::string errorOf(F f) {
    try {
        f();
    } catch (const ECipherError& e) {
        return "ECipherError: "s + e.what();
    } catch (const Error& e) {
        return "Error: "s + e.what();
    }
    return "";
}

struct CipherTest : ::testing::Test {
    CipherTest() {
        cipher.setKeySize(ks128);
        cipher.keyFromPassphrase("titok");
    }
    RijndaelCipher cipher;
};

TEST_F(CipherTest, SizesOfCipherText) {
    struct Case {
        std::size_t plainLength;
        std::size_t base64Length;
        std::size_t padding;
    };
    for (const Case c : {Case{0, 24, 2}, Case{15, 24, 2}, Case{16, 44, 1}, Case{20, 44, 1}, Case{31, 44, 1},
                         Case{32, 64, 0}, Case{47, 64, 0}}) {
        SCOPED_TRACE(c.plainLength);
        const std::string plain(c.plainLength, 'x');
        const std::string text = cipher.encipherText(plain);
        EXPECT_EQ(text.size(), c.base64Length);
        EXPECT_EQ(text.find('='), c.padding == 0 ? std::string::npos : text.size() - c.padding);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(base64Decode(text).size(), cipher.cipherSizeFor(static_cast<std::uint32_t>(c.plainLength)));
        EXPECT_EQ(cipher.decipherText(text), plain);
    }
}

TEST_F(CipherTest, CipherSizeFor) {
    EXPECT_EQ(cipher.cipherSizeFor(0), 16u);
    EXPECT_EQ(cipher.cipherSizeFor(15), 16u);
    EXPECT_EQ(cipher.cipherSizeFor(16), 32u);
    EXPECT_EQ(cipher.cipherSizeFor(0xFFFFFFFFu), 0x100000000u);
}

struct CipherPaths : test::PathTest {};
INSTANTIATE_FOR_BOTH_PATHS(CipherPaths);

// Every byte value survives, CR, LF and NUL included, in both modes and for every key size.
TEST_P(CipherPaths, RoundTripsEveryByteValue) {
    std::string plain = "sportl\xf6v\xf5\r\n"s;
    for (int b = 0; b < 256; ++b) plain += static_cast<char>(b);
    plain += "\r\n\0\0\n\r"s;
    for (const CipherMode mode : {cmECB, cmCBC})
        for (const KeySize size : {ks128, ks192, ks256})
            for (const std::size_t length : {plain.size(), std::size_t{16}, std::size_t{1}}) {
                SCOPED_TRACE(testing::Message() << int{mode} << " " << int{size} << " " << length);
                RijndaelCipher cipher;
                cipher.setMode(mode);
                cipher.setKeySize(size);
                cipher.keyFromPassphrase("Jelsz\xf3");
                const std::string part = plain.substr(plain.size() - length);
                EXPECT_EQ(cipher.decipherText(cipher.encipherText(part)), part);
            }
}

// Saved files must stay readable: texts made outside this code with the same rules.
TEST_P(CipherPaths, PinnedSavedTexts) {
    for (const auto& row : test::readVectorFile("saved_texts.txt")) {
        SCOPED_TRACE(row[0]);
        RijndaelCipher cipher;
        cipher.setKeySize(ks128);
        cipher.keyFromPassphrase(test::toString(fromHex(row[0])));
        const std::string plain = test::toString(fromHex(row[1]));
        EXPECT_EQ(cipher.encipherText(plain), row[2]);
        EXPECT_EQ(cipher.decipherText(row[2]), plain);
    }
}

// The modes against OpenSSL on the same padded plain text, at the lengths where the runs of
// blocks given to the transform at once begin and end (a run is 4096 bytes). A chained text
// starts with its seed block, which is the first chain value.
TEST_P(CipherPaths, ModesAgreeWithOpenSslAcrossRunBoundaries) {
    std::mt19937 random(4096);
    const KeySize sizes[] = {ks128, ks192, ks256};
    int row = 0;
    for (const std::size_t length : {0u, 15u, 16u, 4079u, 4080u, 4095u, 4096u, 4097u, 8191u, 8192u, 12345u}) {
        RijndaelCipher cipher;
        cipher.setKeySize(sizes[row++ % 3]);
        cipher.randomizeKey();
        const test::Bytes key(cipher.key().begin(), cipher.key().end());
        std::string plain(length, '\0');
        for (auto& c : plain) c = static_cast<char>(random());
        test::Bytes padded(plain.begin(), plain.end());
        padded.resize(length / 16 * 16 + 16, 0);
        padded.back() = static_cast<std::uint8_t>(length % 16);
        for (const CipherMode mode : {cmECB, cmCBC}) {
            SCOPED_TRACE(testing::Message() << length << " mode " << int{mode});
            cipher.setMode(mode);
            const std::string binary = base64Decode(cipher.encipherText(plain));
            const std::size_t seed = mode == cmCBC ? 16 : 0;
            ASSERT_EQ(binary.size(), seed + padded.size());
            const test::Bytes iv(binary.begin(), binary.begin() + static_cast<std::ptrdiff_t>(seed));
            EXPECT_EQ(test::toString(test::openSslAes(key, iv, padded, true)), binary.substr(seed));
            EXPECT_EQ(cipher.decipherText(base64Encode(binary)), plain);
            // An incomplete block after the last whole one is ignored wherever it falls.
            EXPECT_EQ(cipher.decipherText(base64Encode(binary + "garbage")), plain);
        }
    }
}

TEST_F(CipherTest, EqualPlainBlocksGiveEqualCipherBlocksInEcbOnly) {
    const std::string plain = "0123456789abcdef0123456789abcdefXY";
    const std::string ecb = base64Decode(cipher.encipherText(plain));
    ASSERT_EQ(ecb.size(), 48u);
    EXPECT_EQ(ecb.substr(0, 16), ecb.substr(16, 16));

    cipher.setMode(cmCBC);
    const std::string first = cipher.encipherText(plain);
    const std::string cbc = base64Decode(first);
    ASSERT_EQ(cbc.size(), 64u);  // one block more for the chain seed
    EXPECT_NE(cbc.substr(16, 16), cbc.substr(32, 16));
    // A fresh random seed each time: equal texts do not give equal files.
    EXPECT_NE(cipher.encipherText(plain), first);
    EXPECT_EQ(cipher.decipherText(first), plain);
}

TEST_F(CipherTest, BytesAfterTheLastWholeBlockAreIgnored) {
    const std::string plain = "sportl\xf6v\xf5\r\nEdit1_Kiss Anna\r\n";
    const std::string binary = base64Decode(cipher.encipherText(plain));
    for (std::size_t extra = 1; extra <= 15; ++extra) {
        const std::string damaged = base64Encode(binary + std::string(extra, '\x5a'));
        EXPECT_EQ(cipher.decipherText(damaged), plain) << extra;
    }
}

TEST_F(CipherTest, MalformedCipherTexts) {
    const std::string good = cipher.encipherText("abc");
    const std::pair<std::string, std::string> cases[] = {
        {good + "\r\n", "Error: Invalid Base64 Character"},
        {" " + good, "Error: Invalid Base64 Character"},
        {"QUJDREVG", "ECipherError: Invalid file format"},  // 6 bytes: less than a block
        {"", "ECipherError: Invalid file format"},
        {good.substr(0, 21), "ECipherError: Invalid file format"},  // not whole groups
    };
    for (const auto& [text, error] : cases) {
        EXPECT_EQ(errorOf([&] { cipher.decipherText(text); }), error) << text;
        cipher.setMode(cmCBC);
        EXPECT_EQ(errorOf([&] { cipher.decipherText(text); }), error) << text;
        cipher.setMode(cmECB);
    }
    // A chained text needs its seed block and at least one block more.
    cipher.setMode(cmCBC);
    EXPECT_EQ(errorOf([&] { cipher.decipherText(good); }), "ECipherError: Invalid file format");
}

// With a wrong key the count byte of the last block is arbitrary; a count above 15 must
// neither read past the block nor fail, so that the caller's magic-line check speaks.
TEST_F(CipherTest, WrongKeyYieldsBytesWithoutError) {
    const std::string text = cipher.encipherText("sportl\xf6v\xf5\r\nEdit1_Kiss Anna\r\n");
    RijndaelCipher other;
    other.keyFromPassphrase("rossz");
    std::string plain;
    EXPECT_NO_THROW(plain = other.decipherText(text));
    EXPECT_LE(plain.size(), 48u);
    EXPECT_FALSE(plain.starts_with("sportl"));

    // Two blocks enciphered by hand, the last with a count byte the encoder never writes:
    // the final block gives its 16 bytes and nothing more.
    const RijndaelContext enc = rijndaelSetup(cipher.key(), true);
    for (const int count : {16, 17, 0x7F, 0xFF}) {
        std::string plainBlocks(32, 'A');
        plainBlocks[31] = static_cast<char>(count);
        std::string blocks = plainBlocks;
        rijndaelBlock(enc, reinterpret_cast<std::uint8_t*>(blocks.data()));
        rijndaelBlock(enc, reinterpret_cast<std::uint8_t*>(blocks.data() + 16));
        std::string result;
        EXPECT_NO_THROW(result = cipher.decipherText(base64Encode(blocks))) << count;
        EXPECT_EQ(result, plainBlocks) << count;
    }
}

TEST(RijndaelCipher, KeySizeAndKeyDerivation) {
    RijndaelCipher fresh;  // a size never assigned still means the 16-byte key
    fresh.keyFromPassphrase("titok");
    EXPECT_EQ(fresh.keyLength(), 16);
    EXPECT_NE(fresh.encipherText("x"), RijndaelCipher().encipherText("x"));

    std::vector<std::uint8_t> key16;
    for (const auto& [size, length] : {std::pair{ks128, 16}, {ks192, 24}, {ks256, 32}}) {
        RijndaelCipher cipher;
        cipher.setKeySize(size);
        EXPECT_EQ(cipher.keySize(), size);
        EXPECT_EQ(cipher.keyLength(), length);
        cipher.keyFromPassphrase("titok");
        ASSERT_EQ(cipher.key().size(), static_cast<std::size_t>(length));
        if (key16.empty()) key16.assign(cipher.key().begin(), cipher.key().end());
        EXPECT_TRUE(std::equal(key16.begin(), key16.end(), cipher.key().begin()));
        EXPECT_EQ(cipher.decipherText(cipher.encipherText("abc")), "abc");
    }
    EXPECT_TRUE(std::equal(key16.begin(), key16.end(), fresh.key().begin()));
}

// Key material must not outlive its holder. The objects live in a buffer of our own so that
// their bytes can be inspected after destruction; a plain memset in a destructor is exactly
// the kind of store an optimiser drops there.
std::span<const unsigned char> bytesOf(const void* data, std::size_t size) {
    return {static_cast<const unsigned char*>(data), size};
}

bool allZero(std::span<const unsigned char> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0; });
}

TEST(RijndaelCipher, KeyMaterialIsWipedOnDestruction) {
    const std::vector<std::uint8_t> key(32, 0xA5);
    alignas(RijndaelContext) unsigned char contextStorage[sizeof(RijndaelContext)];
    auto* context = new (contextStorage) RijndaelContext(rijndaelSetup(key, false));
    const auto schedule = bytesOf(context->w.data(), sizeof context->w);
    const auto inverseSchedule = bytesOf(context->dw.data(), sizeof context->dw);
    ASSERT_FALSE(allZero(schedule));
    ASSERT_FALSE(allZero(inverseSchedule));
    context->~RijndaelContext();
    EXPECT_TRUE(allZero(schedule));
    EXPECT_TRUE(allZero(inverseSchedule));

    alignas(DigestState) unsigned char stateStorage[sizeof(DigestState)];
    auto* state = new (stateStorage) DigestState(digestStart());
    digestAdd(*state, key);
    const auto digest = bytesOf(state->digest.data(), sizeof state->digest);
    const auto mix = bytesOf(state->mix.data(), sizeof state->mix);
    state->~DigestState();
    EXPECT_TRUE(allZero(digest));
    EXPECT_TRUE(allZero(mix));

    alignas(RijndaelCipher) unsigned char cipherStorage[sizeof(RijndaelCipher)];
    auto* cipher = new (cipherStorage) RijndaelCipher;
    cipher->setKeySize(ks256);
    cipher->keyFromPassphrase("titok");
    const auto cipherKey = bytesOf(cipher->key().data(), cipher->key().size());
    ASSERT_FALSE(allZero(cipherKey));
    cipher->~RijndaelCipher();
    EXPECT_TRUE(allZero(cipherKey));
}

TEST(RijndaelCipher, RandomizeKeyGivesFreshKeys) {
    RijndaelCipher a, b;
    a.setKeySize(ks256);
    b.setKeySize(ks256);
    a.randomizeKey();
    b.randomizeKey();
    const std::vector<std::uint8_t> first(a.key().begin(), a.key().end());
    EXPECT_FALSE(std::equal(first.begin(), first.end(), b.key().begin()));
    a.randomizeKey();
    EXPECT_FALSE(std::equal(first.begin(), first.end(), a.key().begin()));
    EXPECT_EQ(a.decipherText(a.encipherText("abc")), "abc");
}

TEST_F(CipherTest, StreamsAppendAndMatchText) {
    const std::string plain = "0123456789abcdef\r\n\0tail"s;
    std::istringstream in(plain);
    std::ostringstream out;
    out << "head";
    cipher.encipherStream(in, out);
    EXPECT_EQ(out.str(), "head" + base64Decode(cipher.encipherText(plain)));

    std::istringstream cipherIn(out.str().substr(4));
    std::ostringstream plainOut;
    cipher.decipherStream(cipherIn, plainOut);
    EXPECT_EQ(plainOut.str(), plain);
}

struct CipherFileTest : CipherTest {
    CipherFileTest() {
        dir = std::filesystem::temp_directory_path() /
              ("cipher_test_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
    }
    ~CipherFileTest() override { std::filesystem::remove_all(dir); }

    static void write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path dir;
};

TEST_F(CipherFileTest, FilesRoundTripInBothModes) {
    const std::string plain = "sportl\xf6v\xf5\r\n\0\xff"s + std::string(100, 'z');
    write(dir / "plain", plain);
    write(dir / "old", std::string(1000, 'o'));  // an existing output is truncated
    for (const CipherMode mode : {cmECB, cmCBC}) {
        cipher.setMode(mode);
        cipher.encipherFile(dir / "plain", dir / "old");
        EXPECT_EQ(read(dir / "old").size(), plain.size() / 16 * 16 + (mode == cmECB ? 16 : 32));
        cipher.decipherFile(dir / "old", dir / "back");
        EXPECT_EQ(read(dir / "back"), plain);
    }
}

TEST_F(CipherFileTest, FileErrorsReachTheCaller) {
    EXPECT_THROW(cipher.encipherFile(dir / "missing", dir / "out"), std::system_error);
    EXPECT_THROW(cipher.encipherFile(dir / "missing", dir / "no" / "such" / "dir"), std::system_error);
    write(dir / "short", "abc");
    EXPECT_EQ(errorOf([&] { cipher.decipherFile(dir / "short", dir / "out"); }),
              "ECipherError: Invalid file format");
    // The same file as input and output would be truncated before it is read.
    write(dir / "same", "precious");
    EXPECT_THROW(cipher.encipherFile(dir / "same", dir / "." / "same"), std::system_error);
    EXPECT_EQ(read(dir / "same"), "precious");
}

TEST_F(CipherFileTest, UnknownModeDoesNothing) {
    cipher.setMode(static_cast<CipherMode>(7));
    write(dir / "plain", "abc");
    EXPECT_EQ(cipher.encipherText("abc"), "");
    EXPECT_EQ(cipher.decipherText("not even Base64\r\n"), "");
    cipher.encipherFile(dir / "plain", dir / "out");
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

}  // namespace
}  // namespace cipher
