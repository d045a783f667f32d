/*
 * Tests name lookup in ComponentDirectory and the namesEqual comparison behind it. Two names match
 * when they differ only in the case of the ASCII letters A to Z; the first matching component that
 * was added wins; and an empty name matches nothing.
 */
#include <gtest/gtest.h>

#include "app/record/record_component.h"
#include "tests/app/record/fake_component.h"
#include "text/cp1250.h"

namespace app::record {
namespace {

using testing::addFake;

TEST(ComponentDirectoryTest, FindIgnoresOnlyTheCaseOfAsciiLettersAndTakesTheFirstMatch) {
    ComponentDirectory dir;
    RecordComponent& panel = addFake(dir, "Panel1", Kind::Other);
    RecordComponent& edit1 = addFake(dir, "Edit1", Kind::Edit);
    // "EDIT1" matches the same names as "Edit1", but because it was added later, find never
    // returns it.
    RecordComponent& edit1Again = addFake(dir, "EDIT1", Kind::Edit);
    // cp1250 turns the UTF-8 literal into the single-byte name stored in the directory.
    RecordComponent& accented = addFake(dir, text::cp1250("Ölelés"), Kind::Edit);
    (void)edit1Again;

    EXPECT_EQ(dir.find("Panel1"), &panel);
    EXPECT_EQ(dir.find("edit1"), &edit1);
    EXPECT_EQ(dir.find("eDiT1"), &edit1);
    EXPECT_EQ(dir.find(text::cp1250("ÖLELéS")), &accented) << "ASCII letters fold";
    EXPECT_EQ(dir.find(text::cp1250("ölelés")), nullptr) << "accented letters do not";
    EXPECT_EQ(dir.find("Edit"), nullptr);
    // Names must match in full: there is no prefix match and no trimming of spaces.
    EXPECT_EQ(dir.find("Edit1 "), nullptr);
    EXPECT_EQ(dir.find(""), nullptr);
}

TEST(ComponentDirectoryTest, EmptyNameFindsNothingEvenWhenAComponentIsUnnamed) {
    ComponentDirectory dir;
    addFake(dir, "", Kind::Edit);
    EXPECT_EQ(dir.find(""), nullptr);
}

TEST(ComponentDirectoryTest, NameComparisonFoldsOnlyAToZ) {
    // '@' and '[' sit right beside 'A' and 'Z'; '`' and '{' beside 'a' and 'z'.
    EXPECT_TRUE(namesEqual("AZaz", "azAZ"));
    EXPECT_FALSE(namesEqual("@", "`"));
    EXPECT_FALSE(namesEqual("[", "{"));
    EXPECT_FALSE(namesEqual("a", "ab"));
}

}  // namespace
}  // namespace app::record
