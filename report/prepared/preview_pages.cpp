/*
 * Keeps the pages a report run prepares. Each template page is copied once as a source page whose
 * objects get dictionary keys, and each prepared page is stored in document_ as an item tree whose
 * items carry a key and only the text that differs from the source. buildPage rebuilds a page by
 * joining each source text with its stored difference, keeping recently built pages in cache_.
 * Repeated texts are interned in sharedTexts_, so copies with equal texts share one string. Calls
 * go beginRun, registerSourcePage per template, then startPreparedPage and storeBand per page,
 * then finishRun; pagesFileText and writePagesFile add the source pages and dictionary before
 * writing.
 */
#include "report/prepared/preview_pages.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "report/model/picture_view.h"
#include "report/model/report_error.h"
#include "report/model/xml_serializer.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {

PreviewPages::PreviewPages(Report& report, RunState& run) : report_(report), run_(run) {
    // The root name is reset in clearPages too, so a cleared document keeps the same root.
    document_.root().name = "preparedreport";
}

PreviewPages::~PreviewPages() = default;

void PreviewPages::clearPages() {
    cache_.clear();
    sourcePages_.clear();
    linkedFrom_ = 0;
    sourceTexts_.clear();
    propertyTexts_.clear();
    lastCopies_.clear();
    classTexts_.clear();
    sharedTexts_.clear();
    sharedAddresses_.clear();
    document_.clear();
    document_.root().name = "preparedreport";
    dictionary_.clear();
    currentPage_ = -1;
    storedBytes_ = 0;
}

void PreviewPages::beginRun() {
    tempDir = report_.engineOptions.tempDir;
    run_.stopRequested = false;
    // Remembers where this run began within the prepared pages.
    runStartPage_ = currentPage_;
    if (onRunBegun) onRunBegun();
}

void PreviewPages::finishRun() {
    // Built pages are dropped before the source links are cut.
    dropBuiltPages();
    // Only the pages registered since the last run are still linked: walking every
    // source page here would make a long series of runs quadratic.
    for (std::size_t i = linkedFrom_; i < sourcePages_.size(); ++i) {
        ReportPage& page = *sourcePages_[i];
        // Copies lose their link, so storeObject writes them in full from now on and sourceIndexOf
        // no longer matches their pages.
        page.sourceObject = nullptr;
        for (Component* c : page.allObjects()) c->sourceObject = nullptr;
    }
    linkedFrom_ = sourcePages_.size();
    if (onRunEnded) onRunEnded();
}

const std::string& PreviewPages::sourceText(const Component* sourceCopy) const {
    // Unknown copies get this empty string, so callers always receive a valid reference.
    static const std::string none;
    auto it = sourceTexts_.find(sourceCopy);
    return it == sourceTexts_.end() ? none : *it->second;
}

std::shared_ptr<const std::string> PreviewPages::shared(std::string text) {
    // Interning: text equal in content to a stored one returns the stored pointer, and new text is
    // added with its address recorded for the pointer overload.
    if (auto it = sharedTexts_.find(std::string_view(text)); it != sharedTexts_.end()) return *it;
    auto added = *sharedTexts_.insert(std::make_shared<const std::string>(std::move(text))).first;
    sharedAddresses_.insert(added.get());
    return added;
}

std::shared_ptr<const std::string> PreviewPages::shared(const std::shared_ptr<const std::string>& text) {
    // A pointer that is already interned is returned as is. Otherwise insert returns the stored
    // equal string if there is one, so the result may differ from the argument in address only.
    if (sharedAddresses_.count(text.get())) return text;
    auto added = *sharedTexts_.insert(text).first;
    sharedAddresses_.insert(added.get());
    return added;
}

void PreviewPages::registerSourcePage(ReportPage& templatePage) {
    // The copy is what writing the page with its children and default values and reading
    // the text back gives; copyWithDefaults makes it without the text.
    XMLSerializer serializer;
    std::unique_ptr<Component> copy = serializer.copyWithDefaults(templatePage);
    // Anything other than a page copy throws ReportError and nothing is registered.
    if (!dynamic_cast<ReportPage*>(copy.get()))
        throw ReportError(text::cp1250("Az oldal nem másolható: ") + templatePage.name());
    sourcePages_.emplace_back(static_cast<ReportPage*>(copy.release()));
    ReportPage* page = sourcePages_.back().get();
    page->sourceObject = &templatePage;

    // The first registered page gives "Page0.", so an entry reads like "Page0.<name>".
    const std::string prefix = "Page" + std::to_string(sourcePages_.size() - 1) + ".";
    const std::vector<Component*> copies = page->allObjects();
    const std::vector<Component*> originals = templatePage.allObjects();
    // Copies and originals are paired by position; if the counts differ, the extra objects get no
    // link and no key.
    const std::size_t n = std::min(copies.size(), originals.size());
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = copies[i];
        Component* t = originals[i];
        c->sourceObject = t;
        t->sourceObject = c;
        // Bands use letter b; other objects use the lower-cased first letter of their name stem,
        // or o when it is empty. nextKey then gives b1, b2 and so on.
        char letter = 'b';
        if (!c->isBand()) {
            const std::string& stem = c->nameStem();
            letter = stem.empty() ? 'o' : text::lowerAscii(stem[0]);
        }
        const std::string key = dictionary_.nextKey(letter);
        dictionary_.add(key, prefix + c->name(), c);
        // Runs one after another usually copy the same template: an object whose stored
        // values equal those of the copy made last time at its place has its texts.
        const Component* previous = i < lastCopies_.size() ? lastCopies_[i] : nullptr;
        if (previous && sameStoredValues(*c, *previous)) {
            std::shared_ptr<const std::string> text = sourceTexts_.at(previous);
            sourceTexts_[c] = std::move(text);
            if (c->ownDiff()) {
                std::shared_ptr<const std::string> properties = propertyTexts_.at(previous);
                propertyTexts_[c] = std::move(properties);
            }
        } else {
            // The property text is interned, so its pointer identifies its content. That lets the
            // (class, pointer) pair below share one class-plus-properties string among equal
            // objects.
            std::shared_ptr<const std::string> properties = shared(XMLSerializer::objToText(*c, false));
            // Objects with their own difference keep just the class name as source text and their
            // properties apart.
            if (c->ownDiff()) {
                sourceTexts_[c] = shared(c->className());
                propertyTexts_[c] = std::move(properties);
            } else {
                // The source text holds the property text after the class name.
                auto& text = classTexts_[{c->className(), properties.get()}];
                if (!text) text = shared(c->className() + *properties);
                sourceTexts_[c] = text;
            }
        }
        if (auto* view = dynamic_cast<PictureView*>(c); view && !view->picture().empty())
            view->picture().shareIdenticalData(shared(view->picture().sharedData()));
        c->storeKey = key;
        t->storeKey = key;
    }
    // The next registration compares its objects with these, position by position.
    lastCopies_ = copies;
}

int PreviewPages::sourceIndexOf(const ReportPage& templatePage) const {
    // Pages before linkedFrom_ are unlinked and cannot match.
    for (std::size_t i = linkedFrom_; i < sourcePages_.size(); ++i)
        if (sourcePages_[i]->sourceObject == &templatePage) return static_cast<int>(i);
    throw ReportError(text::cp1250("Az oldal nincs az előkészítésben: ") + templatePage.name());
}

int PreviewPages::pageCount() const {
    const XMLItem* pages = document_.root().find("previewpages");
    // The page count is the number of children of previewpages, or 0 before the first page.
    return pages ? static_cast<int>(pages->count()) : 0;
}

void PreviewPages::startPreparedPage(ReportPage& templatePage) {
    ++currentPage_;
    // Another pass over pages already prepared just moves onto the existing page unless
    // forceNewPages is set. Otherwise a new item is appended, such as "page2" for the third source
    // page.
    if (currentPage_ < pageCount() && !forceNewPages) return;
    const int source = sourceIndexOf(templatePage);
    previewPagesItem().add("page" + std::to_string(source));
    currentPage_ = pageCount() - 1;
    if (onPageAdded) onPageAdded(currentPage_);
}

void PreviewPages::storeBand(Component& band) {
    // Storing needs a current page.
    if (currentPage_ < 0 || currentPage_ >= pageCount())
        throw ReportError(text::cp1250("Nincs előkészített oldal, amelyre tárolni lehetne"));
    storeObject(band, previewPagesItem()[static_cast<std::size_t>(currentPage_)]);
}

void PreviewPages::storeObject(Component& obj, XMLItem& parentItem) {
    // Invisible objects are not stored, and neither are their children.
    if (!obj.visible()) return;
    XMLItem& item = parentItem.add();
    // Linked objects are stored under their key with only difference text: the base difference
    // before the final pass, and in it either the full own property text plus the base difference
    // (for ownDiff objects) or diffText. Unlinked objects store their class and full text.
    if (const Component* source = obj.sourceObject) {
        item.name = obj.storeKey;
        if (!run_.finalPass)
            item.text = obj.baseDiffText(*source);
        else if (obj.ownDiff())
            item.text = XMLSerializer::objToText(obj, false) + " " + obj.baseDiffText(*source);
        else
            item.text = obj.diffText(*source);
    } else {
        item.name = obj.className();
        item.text = XMLSerializer::objToText(obj, false);
    }
    // A rough memory estimate: text lengths plus the item size plus 16 bytes each.
    storedBytes_ += static_cast<std::int64_t>(item.name.size() + item.text.size() + sizeof(XMLItem) + 16);
    for (Component* child : obj.objects()) storeObject(*child, item);
}

void PreviewPages::rebuildChildren(const XMLItem& item, Component& parent, XMLSerializer& serializer) {
    for (std::size_t i = 0; i < item.count(); ++i) {
        const XMLItem& childItem = item[i];
        Component* obj = nullptr;
        // A keyed item is rebuilt from the class-led source text followed by its stored
        // difference, so later pairs override earlier ones. 'Cls Left="1"' plus ' Left="5"' gives
        // Left 5.
        if (Component* source = dictionary_.source(childItem.name)) {
            obj = serializer.createFromText(sourceText(source) + " " + childItem.text, parent);
            if (obj) {
                // Name and key come from the source, not from the difference text.
                obj->assignName(source->name());
                obj->storeKey = childItem.name;
            }
        } else {
            // An item whose name is not a key names a class, as stored for unlinked objects.
            obj = serializer.createFromText(childItem.name + " " + childItem.text, parent);
        }
        if (obj) rebuildChildren(childItem, *obj, serializer);
    }
}

namespace {

// The source page index of a page item "page<n>" (up to five digits), or -1.
int sourceIndexOfItem(const XMLItem& item) {
    const std::string& name = item.name;
    // "page12" gives 12. A name longer than nine characters, or any non-digit after "page", gives
    // -1.
    if (name.rfind("page", 0) != 0 || name.size() <= 4 || name.size() > 9) return -1;
    int n = 0;
    for (std::size_t i = 4; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

}  // namespace

ReportPage* PreviewPages::buildPage(int index) {
    if (index < 0 || index >= pageCount()) return nullptr;
    auto cached =
        std::find_if(cache_.begin(), cache_.end(), [index](const auto& e) { return e.first == index; });
    // Outside an engine run, a cached page is moved to the front and returned. While the engine
    // runs, the page is always rebuilt from its current items.
    if (!run_.engineRunning && cached != cache_.end()) {
        cache_.splice(cache_.begin(), cache_, cached);
        return cache_.front().second.get();
    }
    const XMLItem& pageItem = (*document_.root().find("previewpages"))[static_cast<std::size_t>(index)];
    const int source = sourceIndexOfItem(pageItem);
    if (source < 0 || source >= static_cast<int>(sourcePages_.size())) return nullptr;
    const ReportPage& sourcePage = *sourcePages_[static_cast<std::size_t>(source)];

    auto page = std::make_unique<ReportPage>();
    XMLSerializer serializer;
    // The page's own properties come from the source page's text without defaults, applied to a
    // fresh page.
    serializer.textToObj(XMLSerializer::objToText(sourcePage, false), *page);
    page->assignName(sourcePage.name());
    rebuildChildren(pageItem, *page, serializer);
    page->arrangeChildren();

    // While the engine runs a page may be built again; keep only the newest copy.
    if (cached != cache_.end()) cache_.erase(cached);
    cache_.emplace_front(index, std::move(page));
    // The least recently used page is dropped once there are more than cacheLimit.
    if (cache_.size() > cacheLimit) cache_.pop_back();
    return cache_.front().second.get();
}

std::pair<int, int> PreviewPages::pageExtent(int index) const {
    if (index < 0 || index >= pageCount()) return {0, 0};
    const XMLItem& pageItem = (*document_.root().find("previewpages"))[static_cast<std::size_t>(index)];
    const int source = sourceIndexOfItem(pageItem);
    if (source < 0 || source >= static_cast<int>(sourcePages_.size())) return {0, 0};
    const ReportPage& page = *sourcePages_[static_cast<std::size_t>(source)];
    // The size is taken from the source page, so no page has to be built.
    return {static_cast<int>(std::nearbyint(page.width())), static_cast<int>(std::nearbyint(page.height()))};
}

void PreviewPages::dropBuiltPages() {
    cache_.clear();
}

namespace {

// The length writeItem gives the item and its descendants.
std::size_t writtenLength(const XMLItem& item, bool notLoaded) {
    // Must count exactly what writeItem appends, so pagesFileText reserves once: "<" plus name and
    // text, a separating space when the text does not start with one, and 7 for ` ld="0"`.
    std::size_t n = 1 + item.name.size() + item.text.size();
    if (!item.text.empty() && item.text[0] != ' ') ++n;
    if (notLoaded) n += 7;
    if (item.count() == 0) return n + 2;
    // Covers ">" plus "</name>": 1, then 2 plus the name, then 1.
    n += 1 + 2 + item.name.size() + 1;
    // Only a previewpages item directly under the root marks its children from the third on with
    // ld="0".
    const bool pages = item.name == "previewpages" && item.parent() && !item.parent()->parent();
    for (std::size_t i = 0; i < item.count(); ++i) n += writtenLength(item[i], pages && i >= 2);
    return n;
}

// The written text, handed to the file in pieces when there is one: a long run's pages
// file is hundreds of megabytes, which need not be held in memory twice.
struct Writer {
    std::string out;
    std::ofstream* file = nullptr;
    void piece() {
        // Flushed to the file at 1 MiB; without a file, everything stays in out.
        if (file && out.size() >= (std::size_t{1} << 20)) {
            file->write(out.data(), static_cast<std::streamsize>(out.size()));
            out.clear();
        }
    }
};

void writeItem(const XMLItem& item, Writer& w, bool notLoaded) {
    std::string& out = w.out;
    out += '<';
    out += item.name;
    if (!item.text.empty() && item.text[0] != ' ') out += ' ';
    out += item.text;
    if (notLoaded) out += " ld=\"0\"";
    if (item.count() == 0) {
        out += "/>";
        return;
    }
    out += '>';
    const bool pages = item.name == "previewpages" && item.parent() && !item.parent()->parent();
    for (std::size_t i = 0; i < item.count(); ++i) {
        writeItem(item[i], w, pages && i >= 2);
        // Checked after each child, so the buffer can pass 1 MiB by at most one child's text.
        w.piece();
    }
    out += "</";
    out += item.name;
    out += '>';
}

}  // namespace

void PreviewPages::addFileItems() {
    XMLItem& root = document_.root();
    XMLSerializer serializer;
    XMLItem& sources = root.findOrAdd("sourcepages");
    // Cleared and rebuilt on each call, so writing twice does not duplicate the source pages or
    // dictionary.
    sources.clear();
    for (const auto& page : sourcePages_) {
        XMLItem& item = sources.add();
        // The page's own item without children; addSourceItems adds those from the kept texts.
        serializer.objToItem(*page, item, false, false);
        addSourceItems(*page, item, serializer);
    }
    XMLItem& dictionary = root.findOrAdd("dictionary");
    dictionary.clear();
    // One item per key in sorted order, each with the "Page<n>.<name>" text.
    for (const auto& [key, name] : dictionary_.sortedNames()) dictionary.add(key).addProp("name", name);
}

std::string PreviewPages::pagesFileText() {
    addFileItems();
    Writer w;
    // Exact size, so building the text never reallocates.
    w.out.reserve(XMLDocument::declaration.size() + writtenLength(document_.root(), false));
    w.out += XMLDocument::declaration;
    writeItem(document_.root(), w, false);
    return std::move(w.out);
}

// The items objToItem(obj, item, true, false) gives the children, with the property texts
// kept since the source page was copied.
void PreviewPages::addSourceItems(const Component& obj, XMLItem& item,
                                  const XMLSerializer& serializer) const {
    // Uses the text kept since registration: propertyTexts_ for ownDiff objects, otherwise the
    // source text after its class-name prefix. Objects with neither are written in full, children
    // included.
    for (const Component* child : obj.objects()) {
        XMLItem& childItem = item.add();
        std::string_view properties;
        std::string className = child->className();
        if (auto it = propertyTexts_.find(child); it != propertyTexts_.end()) {
            properties = *it->second;
        } else if (auto st = sourceTexts_.find(child); st != sourceTexts_.end()) {
            properties = std::string_view(*st->second).substr(className.size());
        } else {
            serializer.objToItem(*child, childItem, true, false);
            continue;
        }
        childItem.name = std::move(className);
        childItem.addProp("Name", child->name());
        childItem.text += properties;
        addSourceItems(*child, childItem, serializer);
    }
}

void PreviewPages::writePagesFile(const std::string& fileName) {
    addFileItems();
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (file) {
        Writer w;
        w.file = &file;
        w.out.reserve(std::size_t{2} << 20);
        w.out += XMLDocument::declaration;
        writeItem(document_.root(), w, false);
        file.write(w.out.data(), static_cast<std::streamsize>(w.out.size()));
    }
    // Checked after writing as well, so a failed write throws ReportError, just as a failed open
    // does.
    if (!file) throw ReportError(text::cp1250("A fájl nem írható: ") + fileName);
}

}  // namespace report
