/*
 * Checks the Windows-1250 conversions: that the iconv-based core functions and the Qt ones agree,
 * how characters outside the code page are refused or detected, what an unassigned byte decodes
 * to, and how errorText turns an exception into the text shown to the clerk.
 */
#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>

#include "text/cp1250.h"
#include "text/qt_text.h"

TEST(Cp1250, MagicLineHasTheNineBytesOfTheSavedForm) {
    // Checks both directions between the UTF-8 literal and its fixed nine-byte form.
    EXPECT_EQ(text::cp1250("sportlövő"), std::string("\x73\x70\x6F\x72\x74\x6C\xF6\x76\xF5"));
    EXPECT_EQ(text::utf8("\x73\x70\x6F\x72\x74\x6C\xF6\x76\xF5"), "sportlövő");
}

TEST(Cp1250, CoreAndQtConversionsAgree) {
    const std::string hungarian = "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP árvíztűrő tükörfúrógép";
    EXPECT_EQ(text::cp1250(hungarian), text::toCp1250(QString::fromUtf8(hungarian)));
    EXPECT_EQ(text::fromCp1250(text::cp1250(hungarian)), QString::fromUtf8(hungarian));
}

TEST(Cp1250, CharactersOutsideTheCodePageAreRefusedOrDetected) {
    EXPECT_THROW(text::cp1250("€ ok but ☃ not"), std::invalid_argument);
    EXPECT_TRUE(text::representable(QString::fromUtf8("Fő utca € §")));
    EXPECT_FALSE(text::representable(QString::fromUtf8("☃")));
    EXPECT_FALSE(text::representable(QChar(0x0151 + 1)));  // ŏ has no byte; ő has
    EXPECT_TRUE(text::representable(QChar(0x0151)));
}

TEST(Cp1250, UnassignedBytesDecodeToReplacement) {
    EXPECT_EQ(text::utf8("a\x81z"), "a\xEF\xBF\xBDz");
}

// The first message is thrown as Windows-1250 bytes and must come out decoded exactly once. The
// plain-ASCII message passes through unchanged. std::bad_alloc gets the fixed Hungarian text
// whatever its what() says.
TEST(ErrorText, WindowsTextIsDecodedOnceAndMemoryShortageIsHungarian) {
    const struct {
        std::exception_ptr error;
        const char* shown;
    } cases[] = {
        {std::make_exception_ptr(std::runtime_error(text::cp1250("Önmagára hivatkozó változó: 'ő'"))),
         "Önmagára hivatkozó változó: 'ő'"},
        {std::make_exception_ptr(std::runtime_error("Invalid file format")), "Invalid file format"},
        {std::make_exception_ptr(std::bad_alloc()), "Nincs elég memória."},
    };
    for (const auto& c : cases) {
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception& e) {
            EXPECT_EQ(text::errorText(e), QString::fromUtf8(c.shown));
        }
    }
}
