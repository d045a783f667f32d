#include "cipher/rijndael.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <stdexcept>

#include "reference.h"
#include "test_data.h"

namespace cipher {
namespace {

using test::Bytes;
using test::fromHex;
using test::hexOf;

struct RijndaelPaths : test::PathTest {};
INSTANTIATE_FOR_BOTH_PATHS(RijndaelPaths);

Bytes randomBytes(std::mt19937& random, std::size_t size) {
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST_P(RijndaelPaths, KnownAnswersBothWays) {
    const auto rows = test::readVectorFile("aes_kat.txt");
    ASSERT_EQ(rows.size(), 16u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0] + " " + row[1]);
        const Bytes key = fromHex(row[0]);
        Bytes block = fromHex(row[1]);
        const RijndaelContext enc = rijndaelSetup(key, true);
        const RijndaelContext dec = rijndaelSetup(key, false);
        EXPECT_EQ(enc.path, GetParam());
        EXPECT_EQ(dec.path, GetParam());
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

// The two paths compute SubWord and the inverse column mixing of the schedule differently;
// their schedules and blocks must agree for every key length, the ones that are not AES
// (11 and 13 rounds, short keys filled with zeros, long keys cut) included.
TEST(Rijndael, PathsAgreeOnSchedulesAndBlocks) {
    if (!aesInstructionsAvailable()) GTEST_SKIP() << "this processor has no AES instructions";
    std::mt19937 random(20261212);
    for (const std::size_t keyLength : {0u, 3u, 16u, 19u, 20u, 24u, 28u, 31u, 32u, 40u}) {
        SCOPED_TRACE(keyLength);
        const Bytes key = randomBytes(random, keyLength);
        const Bytes plain = randomBytes(random, 16 * 13);
        Bytes viaTables = plain, viaInstructions = plain;
        for (const bool encrypt : {true, false}) {
            RijndaelContext tables = rijndaelSetup(key, encrypt, RijndaelPath::tables);
            const RijndaelContext instructions = rijndaelSetup(key, encrypt, RijndaelPath::aesInstructions);
            EXPECT_EQ(instructions.path, RijndaelPath::aesInstructions);
            tables.path = RijndaelPath::aesInstructions;
            EXPECT_EQ(tables, instructions);
            tables.path = RijndaelPath::tables;
            rijndaelBlocks(tables, viaTables.data(), 13);
            rijndaelBlocks(instructions, viaInstructions.data(), 13);
            EXPECT_EQ(viaTables, viaInstructions);
        }
        EXPECT_EQ(viaTables, plain);
    }
}

TEST(Rijndael, ThePathOfTheInstructionsOnlyWhereTheProcessorHasThem) {
    const RijndaelPath before = rijndaelPath();
    EXPECT_EQ(before, aesInstructionsAvailable() ? RijndaelPath::aesInstructions : RijndaelPath::tables);
    EXPECT_TRUE(setRijndaelPath(RijndaelPath::tables));
    EXPECT_EQ(rijndaelSetup(Bytes(16), true).path, RijndaelPath::tables);
    EXPECT_EQ(setRijndaelPath(RijndaelPath::aesInstructions), aesInstructionsAvailable());
    EXPECT_EQ(rijndaelPath(), before);
    if (!aesInstructionsAvailable()) {
        EXPECT_THROW(rijndaelSetup(Bytes(16), true, RijndaelPath::aesInstructions), std::invalid_argument);
    }
    setRijndaelPath(before);
}

TEST_P(RijndaelPaths, AgreesWithOpenSslOnRandomKeysAndBlocks) {
    std::mt19937 random(20260602);
    constexpr int kKeysPerLength = 1000;
    for (const std::size_t keyLength : {16u, 24u, 32u}) {
        for (int k = 0; k < kKeysPerLength; ++k) {
            // Runs of 1 to 19 blocks: every mix of the interleaved groups and single blocks.
            const std::size_t count = 1 + static_cast<std::size_t>(k) % 19;
            const Bytes key = randomBytes(random, keyLength);
            const Bytes plain = randomBytes(random, 16 * count);
            const Bytes expected = test::openSslAes(key, {}, plain, true);
            ASSERT_EQ(test::openSslAes(key, {}, expected, false), plain);

            // One context per direction serves every block; an odd offset checks that the
            // transform makes no assumption about alignment.
            const RijndaelContext enc = rijndaelSetup(key, true);
            const RijndaelContext dec = rijndaelSetup(key, false);
            Bytes buffer(plain.size() + 1);
            std::copy(plain.begin(), plain.end(), buffer.begin() + 1);
            rijndaelBlocks(enc, buffer.data() + 1, count);
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin() + 1))
                << "key " << hexOf(key.data(), key.size()) << " blocks " << count;
            for (std::size_t b = count; b-- > 0;) rijndaelBlock(dec, buffer.data() + 1 + 16 * b);
            ASSERT_TRUE(std::equal(plain.begin(), plain.end(), buffer.begin() + 1))
                << "key " << hexOf(key.data(), key.size());

            for (std::size_t b = 0; b < count; ++b) rijndaelBlock(enc, buffer.data() + 1 + 16 * b);
            rijndaelBlocks(dec, buffer.data() + 1, count);
            ASSERT_TRUE(std::equal(plain.begin(), plain.end(), buffer.begin() + 1))
                << "key " << hexOf(key.data(), key.size()) << " blocks " << count;
        }
    }
}

}  // namespace
}  // namespace cipher
