// The prepared pages: the result of a preparation, kept compactly. Every template object
// is copied once as a source object; a printed object is kept as a short key naming its
// source plus the text of the properties in which it differs. Pages are rebuilt from
// that on demand and kept in a small most-recently-used cache.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "report/model/report.h"
#include "report/model/xml_item.h"
#include "report/prepared/dictionary.h"
#include "report/prepared/run_state.h"

namespace report {

class XMLSerializer;

class PreviewPages {
  public:
    static constexpr std::size_t cacheLimit = 50;

    // The store keeps the report's prepared pages; run is the state of the run that fills
    // it (owned by the run, which outlives the store).
    PreviewPages(Report& report, RunState& run);
    ~PreviewPages();
    PreviewPages(const PreviewPages&) = delete;
    PreviewPages& operator=(const PreviewPages&) = delete;

    Report& report() const { return report_; }
    RunState& run() const { return run_; }

    // --- a preparation run --------------------------------------------------------------
    void clearPages();
    void beginRun();  // takes the temporary folder, clears the stop request
    // Drops the built pages; the source copies forget the template objects, which the
    // preparation is about to destroy.
    void finishRun();
    // Copies a template page with its objects and gives both sides their store keys.
    void registerSourcePage(ReportPage& templatePage);
    // Opens a new prepared page for the template page (or reuses one in a second pass).
    void startPreparedPage(ReportPage& templatePage);
    // Stores a band and its visible objects in the current page.
    void storeBand(Component& band);
    // Starts a pass of the run: the current page goes back to where the run began, so
    // that a second pass of a two-pass run reuses the pages of the first.
    void beginPass() { currentPage_ = runStartPage_; }
    // Set by the engine while it forces new pages (no reuse of pages of an earlier pass).
    bool forceNewPages = false;

    // --- reading ------------------------------------------------------------------------
    int pageCount() const;
    int currentPage() const { return currentPage_; }
    // The rebuilt page, owned by the cache: do not destroy it, do not keep it past later
    // buildPage calls. nullptr when the index is not a page.
    ReportPage* buildPage(int index);
    // Width and height in whole pixels; 0 x 0 when there is no such page.
    std::pair<int, int> pageExtent(int index) const;
    void dropBuiltPages();
    // Writes the whole store as one line of item text (replacing the file). Like the
    // file's own format demands, it first renews the root's "sourcepages" and "dictionary"
    // items, so both are writers, not readers. Throws ReportError when the file cannot be
    // written.
    void writePagesFile(const std::string& fileName);
    std::string pagesFileText();

    // --- attached preview ---------------------------------------------------------------
    std::function<void()> onRunBegun;
    std::function<void(int pageIndex)> onPageAdded;
    std::function<void()> onRunEnded;

    // --- inspection ---------------------------------------------------------------------
    const XMLDocument& document() const { return document_; }
    // The page items, created with the first page: for writing pages only (the engine
    // empties a page it reuses). Reading goes through document(), which never adds items.
    XMLItem& previewPagesItem() { return document_.root().findOrAdd("previewpages"); }
    const std::vector<std::unique_ptr<ReportPage>>& sourcePages() const { return sourcePages_; }
    const Dictionary& dictionary() const { return dictionary_; }
    const std::string& sourceText(const Component* sourceCopy) const;
    std::string tempDir;
    std::int64_t storedBytes() const { return storedBytes_; }

  private:
    void storeObject(Component& obj, XMLItem& parentItem);
    void rebuildChildren(const XMLItem& item, Component& parent, XMLSerializer& serializer);
    int sourceIndexOf(const ReportPage& templatePage) const;
    // One shared copy of each distinct immutable text (source texts, picture data): every
    // run registers the same template again, and its copies need not hold it again.
    std::shared_ptr<const std::string> shared(std::string text);
    std::shared_ptr<const std::string> shared(const std::shared_ptr<const std::string>& text);

    Report& report_;
    RunState& run_;
    XMLDocument document_;
    std::vector<std::unique_ptr<ReportPage>> sourcePages_;
    // Source pages from this index on may still be linked to template objects; the ones
    // before it were unlinked when their run finished.
    std::size_t linkedFrom_ = 0;
    std::unordered_map<const Component*, std::shared_ptr<const std::string>> sourceTexts_;
    // The full property text (without defaults) of each object of a source page whose
    // source text does not hold it (OwnDiff): the pages file writes it again. Source copies
    // are never changed after they were made.
    std::unordered_map<const Component*, std::shared_ptr<const std::string>> propertyTexts_;
    // The objects of the source page registered last, in allObjects order.
    std::vector<Component*> lastCopies_;
    // Fills the root's "sourcepages" and "dictionary" items that the pages file holds.
    void addFileItems();
    void addSourceItems(const Component& obj, XMLItem& item, const XMLSerializer& serializer) const;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        std::size_t operator()(const std::shared_ptr<const std::string>& s) const { return (*this)(*s); }
    };
    struct TextEqual {
        using is_transparent = void;
        static std::string_view view(std::string_view s) { return s; }
        static std::string_view view(const std::shared_ptr<const std::string>& s) { return *s; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return view(a) == view(b);
        }
    };
    std::unordered_set<std::shared_ptr<const std::string>, TextHash, TextEqual> sharedTexts_;
    // The texts of sharedTexts_ by address, so that a text already shared is not hashed again.
    std::unordered_set<const std::string*> sharedAddresses_;
    // Source texts by class name and shared property text.
    std::map<std::pair<std::string, const std::string*>, std::shared_ptr<const std::string>> classTexts_;
    Dictionary dictionary_;
    int currentPage_ = -1;
    int runStartPage_ = -1;
    std::int64_t storedBytes_ = 0;
    // Most recently used first.
    std::list<std::pair<int, std::unique_ptr<ReportPage>>> cache_;
};

}  // namespace report
