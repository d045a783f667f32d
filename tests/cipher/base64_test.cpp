/*
 * Tests the Base64 encoder and decoder. Standard vectors must round trip, and the pieces the code
 * works in must leave no seam in the output. The decoder's lenient rules are pinned. Two error
 * kinds are checked: Error with "Invalid Base64 Character" for characters outside '+'..'z', and
 * ECipherError with "Invalid file format" for an incomplete last group.
 */
#include "cipher/base64.h"

#include <gtest/gtest.h>

#include <string>

#include "cipher/cipher_error.h"

namespace cipher {
namespace {

using namespace std::string_literals;

TEST(Base64, EncodesStandardAlphabetWithPadding) {
    // Each pair is checked in both directions. The last vector is the one whose text uses '+' and
    // '/'.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(base64Encode(plain), text) << plain;
        EXPECT_EQ(base64Decode(text), plain) << text;
    }
}

// The input is worked through in pieces (45 bytes when encoding, 88 characters when
// decoding); lengths around those sizes must give the same text as one piece would.
TEST(Base64, PiecesDoNotShowInTheResult) {
    // 44 to 46 lie around one 45-byte encoding piece and 90 is two of them. 66 and 67 encode to 88
    // and 92 characters, around one decoding piece. 200 spans several pieces.
    for (const std::size_t length : {44u, 45u, 46u, 66u, 67u, 90u, 200u}) {
        std::string bytes(length, '\0');
        // i * 37 + 11 wraps through char, so the bytes vary across the whole range.
        for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 37 + 11);
        const std::string text = base64Encode(bytes);
        // For length 44: (44 + 2) / 3 * 4 = 60 characters, padding is (3 - 44 % 3) % 3 = 1, so the
        // only '=' must stand at index 59.
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
        const std::size_t padding = (3 - length % 3) % 3;
        EXPECT_EQ(text.find('='), padding == 0 ? std::string::npos : text.size() - padding) << length;
        EXPECT_EQ(base64Decode(text), bytes) << length;
    }
}

// Characters inside '+'..'z' that are not in the alphabet count as 0x7F, and "=" ends
// only the group it stands in.
TEST(Base64, DecoderKeepsItsLenientRules) {
    // Worked example for "A[AA": 'A' is 0 and '[' counts as 0x7F, so 0x7F << 12 = 0x7F000, which
    // gives the bytes 07 F0 00. In "=A==", the leading '=' also counts as 0x7F: 0x7F << 18 keeps
    // FC as the single byte. "AA=A" ends after one byte, and "AAA=AAAA" gives 2 + 3 = 5 bytes.
    const std::pair<std::string, std::string> cases[] = {
        {"Zg==Zm8=", "ffo"},
        {"=A==", "\xfc"},
        {"A[AA", "\x07\xf0\x00"s},
        {"AA=A", "\x00"s},
        {"AAA=AAAA", "\x00\x00\x00\x00\x00"s},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(base64Decode(text), bytes) << text;
}

TEST(Base64, RejectsCharactersOutsidePlusToZ) {
    for (const std::string& text :
         {"Zm9v\r\n"s, "Zm9v\n"s, "Zm 9"s, "Zm9{"s, "Zm\0v"s, "*AAA"s, "Zm9v\xe9..."s}) {
        SCOPED_TRACE(text);
        // ECipherError is caught before its base Error, so a format error thrown here counts as a
        // failure rather than as the expected character error.
        try {
            base64Decode(text);
            ADD_FAILURE() << "accepted";
        } catch (const ECipherError&) {
            ADD_FAILURE() << "wrong exception class";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid Base64 Character");
        }
    }
}

TEST(Base64, IncompleteLastGroupIsAFormatError) {
    // These lengths leave 1, 2 or 3 characters in the last group. The inner catch checks the
    // message and then rethrows, so EXPECT_THROW also checks the class.
    for (const std::string& text : {"Zm9vY"s, "Zm9vYm"s, "Zm9vYmF"s}) {
        EXPECT_THROW(
            {
                try {
                    base64Decode(text);
                } catch (const ECipherError& e) {
                    EXPECT_STREQ(e.what(), "Invalid file format");
                    throw;
                }
            },
            ECipherError)
            << text;
    }
}

}  // namespace
}  // namespace cipher
