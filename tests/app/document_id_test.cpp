// The document identifier: processor string, checksum and their joining.
#include <gtest/gtest.h>

#include "app/document_id.h"
#include "text/cp1250.h"

namespace {

const std::string kExampleProcessor = "214715494310506243219913727198339";

TEST(DocumentId, ProcessorStringWritesEcxEbxEdxEaxInDecimal) {
    struct Case {
        app::ProcessorRegisters registers;
        const char* expected;
    };
    const Case cases[] = {
        {{198339, 1050624, 2147154943, 3219913727}, "214715494310506243219913727198339"},
        {{0, 0, 0, 0}, "0000"},
        // Unsigned, whatever the top bit: never a minus sign.
        {{4294967295u, 1, 2147483648u, 7}, "2147483648174294967295"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::processorString(c.registers), c.expected);
}

TEST(DocumentId, Identifiers) {
    struct Case {
        std::string processor;
        const char* incomeUtf8;
        const char* expected;
    };
    const Case cases[] = {
        {kExampleProcessor, "185 000", "19833917F"},
        // The field shows 0 right after start: 48 counted twice.
        {kExampleProcessor, "0", "19833960"},
        {kExampleProcessor, "815 000", "198339186"},
        // A non-breaking grouping blank is its own code page byte (0xA0).
        {kExampleProcessor, "185\u00a0000", "1983391FF"},
        {kExampleProcessor, "", "1983390"},
        {"12345", "1", "1234562"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::documentId(c.processor, text::cp1250(c.incomeUtf8)), c.expected) << c.incomeUtf8;
    }
}

TEST(DocumentId, ChecksumCountsTheFirstCharacterTwiceAndReadsBytesUnsigned) {
    EXPECT_EQ(app::incomeChecksum(""), 0u);
    EXPECT_EQ(app::incomeChecksum("\xF5"), 2u * 0xF5);
    // Swapping two digits after the first keeps the sum; a different first digit does not.
    EXPECT_EQ(app::incomeChecksum("185 000"), app::incomeChecksum("158 000"));
    EXPECT_NE(app::incomeChecksum("185 000"), app::incomeChecksum("815 000"));
    EXPECT_EQ(app::hexDigits(0), "0");
    EXPECT_EQ(app::hexDigits(0xFFFFFFFFu), "FFFFFFFF");
}

TEST(DocumentId, ThisMachineGivesTheSameIdentifierEveryTime) {
    const std::string first = app::documentId(app::processorString(app::processorRegisters()), "185 000");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(app::documentId(app::processorString(app::processorRegisters()), "185 000"), first);
    EXPECT_EQ(first.substr(first.size() - 3), "17F");
}

}  // namespace
