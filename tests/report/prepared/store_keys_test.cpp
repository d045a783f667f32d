// Store keys: the numbering rule of the dictionary, checked against a plain reading of the
// rule (halve down from 10000 while the key is free, then count up to a free key), both on
// hand-picked key sets with gaps and over thousands of registered objects.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <unordered_set>
#include <vector>

#include "report/model/band.h"
#include "report/model/bar_code_view.h"
#include "report/model/line_view.h"
#include "report/model/memo_view.h"
#include "report/prepared/preview_pages.h"

namespace report {
namespace {

// The rule, walked step by step over a set of lower-case keys.
std::string referenceKey(const std::unordered_set<std::string>& used, char letter) {
    auto key = [letter](int n) { return std::string(1, letter) + std::to_string(n); };
    int n = 10000;
    while (n > 1 && used.count(key(n)) == 0) n /= 2;
    while (used.count(key(n)) != 0) ++n;
    return key(n);
}

TEST(StoreKeys, NextKeyFollowsTheRuleOnKeySetsWithGaps) {
    MemoView object;
    struct Case {
        std::vector<std::string> keys;
        char letter;
        std::string expected;
    };
    const std::vector<Case> cases{
        {{}, 'm', "m1"},
        {{"m3"}, 'm', "m1"},              // halving ends at 1, which is free
        {{"m1", "m2", "m4"}, 'm', "m5"},  // halving stops at 4: the gap at 3 stays
        {{"m1", "m2", "m3", "m5000"}, 'm', "m5001"},
        {{"m1", "m10000", "m10001"}, 'm', "m10002"},
        {{"m9999"}, 'm', "m1"},       // 10000, 5000, ... all free
        {{"M4", "m5"}, 'm', "m6"},    // letter case is ignored
        {{"m04", "m4x"}, 'm', "m1"},  // not keys of a number
        {{"b1", "b2", "m3"}, 'b', "b3"},
        {{"l1", "l2"}, 'm', "m1"},
        {{"p1", "p2", "p3", "p5", "p6", "p7", "p8", "p9", "p10"}, 'p', "p11"},  // 4 stays free
        {{"o1", "o3", "o2"}, 'o', "o4"},  // runs merge whatever the order
    };
    for (const Case& c : cases) {
        Dictionary dictionary;
        std::unordered_set<std::string> lower;
        for (const std::string& k : c.keys) {
            dictionary.add(k, "Page0." + k, &object);
            std::string l = k;
            for (char& ch : l) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            lower.insert(l);
        }
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(dictionary.nextKey(c.letter), c.expected);
        EXPECT_EQ(referenceKey(lower, c.letter), c.expected);  // the table itself is right
    }
}

TEST(StoreKeys, AKeyWhoseNewestEntryNamesNoObjectIsFree) {
    MemoView object;
    Dictionary dictionary;
    dictionary.add("m1", "Page0.Memo1", &object);
    dictionary.add("m2", "Page0.Memo2", &object);
    dictionary.add("m1", "Page0.Memo1", nullptr);
    EXPECT_FALSE(dictionary.hasKey("m1"));
    EXPECT_EQ(dictionary.nextKey('m'), "m3");  // halving stops at 2, counting starts there
    dictionary.add("m2", "Page0.Memo2", nullptr);
    EXPECT_EQ(dictionary.nextKey('m'), "m1");
    dictionary.add("m1", "Page0.Memo1", &object);
    EXPECT_EQ(dictionary.nextKey('m'), "m2");
    EXPECT_EQ(dictionary.size(), 5u);
}

// A page whose memos pass 10000 keys after a few hundred registrations, with bands and
// barcodes sharing the letter "b" and a barcode inside a band.
TEST(StoreKeys, RegisteredObjectsGetTheKeysOfTheRuleAcrossTenThousand) {
    Report report;
    auto* page = report.create<ReportPage>();
    page->setName("Page1");
    for (int i = 0; i < 20; ++i) page->create<MemoView>()->makeUniqueName();
    page->create<BarCodeView>()->makeUniqueName();
    page->create<LineView>()->makeUniqueName();
    auto* band = page->create<NullBand>();
    band->setName("Band1");
    band->create<BarCodeView>()->makeUniqueName();
    band->create<MemoView>()->makeUniqueName();
    page->create<NullBand>()->setName("Band2");

    auto letterOf = [](const Component& c) {
        const std::string cls = c.className();
        if (cls == "NullBand" || cls == "BarCodeView") return 'b';
        if (cls == "MemoView") return 'm';
        if (cls == "LineView") return 'l';
        ADD_FAILURE() << cls;
        return '?';
    };

    RunState runState;
    PreviewPages pages(report, runState);
    std::unordered_set<std::string> used;
    std::size_t registered = 0;
    bool crossed = false;
    for (int run = 0; run < 480; ++run) {
        pages.beginRun();
        pages.registerSourcePage(*page);
        const ReportPage& copy = *pages.sourcePages().back();
        for (Component* c : copy.allObjects()) {
            const std::string expected = referenceKey(used, letterOf(*c));
            ASSERT_EQ(c->storeKey, expected) << "run " << run << ", " << c->name();
            ASSERT_EQ(pages.dictionary().source(expected), c);
            used.insert(expected);
            ++registered;
            crossed = crossed || expected == "m10001";
        }
        pages.finishRun();
    }
    EXPECT_TRUE(crossed);
    EXPECT_EQ(pages.dictionary().size(), registered);
    EXPECT_EQ(pages.dictionary().nextKey('b'), referenceKey(used, 'b'));
    EXPECT_EQ(pages.dictionary().nextKey('b'), "b" + std::to_string(480 * 4 + 1));

    // A fresh store starts counting again.
    pages.clearPages();
    pages.registerSourcePage(*page);
    EXPECT_EQ(page->objects().front()->storeKey, "m1");
}

}  // namespace
}  // namespace report
