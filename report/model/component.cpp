/*
 * Implements the template node: ownership of children, names unique within a report, geometry,
 * font inheritance and difference text. A node owns an entry of objects_ only when that child's
 * parent_ points back to it; other entries (listed ones) are mere references, so the destructor,
 * clear and releaseListed test parent_ before deleting or keeping anything. Font changes flow down
 * through takeParentFont to children whose ParentFont is on. ReportComponent saves its bounds in
 * beginPrint and restores them in endPrint, so the pair must bracket any changes made while
 * printing.
 */
#include "report/model/component.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "report/model/detail.h"
#include "report/model/memo_view.h"
#include "report/model/report.h"
#include "report/model/report_error.h"
#include "report/model/stored_values.h"
#include "report/model/xml_item.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {

Component::Component() = default;

Component::~Component() {
    // Children whose parent is this node are owned; listed ones (a carrier band's) are not.
    std::vector<Component*> children;
    children.swap(objects_);
    // Clearing parent_ before delete keeps each child's destructor from calling removeChild on
    // this node; the swap has already left objects_ empty while the children are destroyed.
    for (Component* c : children) {
        if (c->parent_ == this) {
            c->parent_ = nullptr;
            delete c;
        }
    }
    // Leaving the parent's list last means the parent keeps no pointer to a destroyed node.
    if (parent_) parent_->removeChild(this);
}

void Component::initNameStem() {
    std::string stem = className();
    auto pos = stem.find("View");
    // Only the first "View" is removed: "MemoView" gives "Memo", "BarCodeView" gives "BarCode",
    // and "NullBand" stays as it is.
    if (pos != std::string::npos) stem.erase(pos, 4);
    nameStem_ = stem;
}

void Component::removeChild(Component* c) {
    auto it = std::find(objects_.begin(), objects_.end(), c);
    if (it != objects_.end()) objects_.erase(it);
}

void Component::releaseListed() {
    // Drops every entry whose parent_ is another node and keeps the owned children, deleting
    // nothing.
    std::erase_if(objects_, [this](Component* c) { return c->parent_ != this; });
}

namespace {

// The nodes whose names must differ from this node's: those of its report, or of its
// topmost ancestor when it belongs to no report.
const Component* nameScope(const Component* node) {
    if (Report* r = node->report()) return r;
    const Component* top = node;
    while (top->parent()) top = top->parent();
    return top;
}

}  // namespace

void Component::setName(const std::string& name) {
    // An empty name skips the check, so any number of nodes may have an empty name.
    if (!name.empty()) {
        for (Component* c : nameScope(this)->allObjects()) {
            // The size comparison is a cheap filter before the case-ignoring comparison. On a
            // clash the exception is thrown before name_ changes, so the old name stays.
            if (c != this && c->name_.size() == name.size() && text::equalIgnoringCase(c->name_, name))
                throw ReportError(text::cp1250("Már van ilyen nevű objektum: ") + "'" + name + "'");
        }
    }
    name_ = name;
}

void Component::makeUniqueName() {
    // The scope here is the report or else the direct parent, not the topmost ancestor that
    // setName uses.
    const Component* scope = report();
    if (!scope) scope = parent_;
    std::vector<Component*> all = scope ? scope->allObjects() : std::vector<Component*>{};
    // With "Memo1" and "memo2" already present, a MemoView gets "Memo3", because the comparison
    // ignores case; without any scope, all is empty and the result is the stem plus "1".
    for (int n = 1;; ++n) {
        std::string candidate = nameStem_ + std::to_string(n);
        bool used = std::any_of(all.begin(), all.end(), [&](Component* c) {
            return c != this && text::equalIgnoringCase(c->name_, candidate);
        });
        if (!used) {
            name_ = candidate;
            return;
        }
    }
}

void Component::setLeft(double v) {
    // The value is dropped silently only while editMode is on and the flag is set; with editMode
    // off (the default) every value is applied.
    if (!restricted(rfDontMove)) left_ = v;
}
void Component::setTop(double v) {
    if (!restricted(rfDontMove)) top_ = v;
}
void Component::setWidth(double v) {
    if (!restricted(rfDontSize)) width_ = v;
}
void Component::setHeight(double v) {
    if (!restricted(rfDontSize)) height_ = v;
}

void Component::setBounds(double l, double t, double w, double h) {
    // Going through the virtual setters lets overrides and restrictions act on each of the four
    // values separately.
    setLeft(l);
    setTop(t);
    setWidth(w);
    setHeight(h);
}

// Adds the left of every ancestor up to, but not including, a dialog page; a memo at 10 in a band
// at 20 on an ordinary page at 0 gives 30.
double Component::absLeft() const {
    double v = left_;
    for (const Component* p = parent_; p; p = p->parent_) {
        if (p->isPage() && static_cast<const Page*>(p)->isDialogPage()) break;
        v += p->left_;
    }
    return v;
}

double Component::absTop() const {
    double v = top_;
    for (const Component* p = parent_; p; p = p->parent_) {
        if (p->isPage() && static_cast<const Page*>(p)->isDialogPage()) break;
        v += p->top_;
    }
    return v;
}

void Component::setFont(const Font& f) {
    font_ = f;
    fontUpdated();
}

void Component::setParentFont(bool v) {
    // Turning ParentFont on copies the parent's font at once and passes it on to the children that
    // inherit; turning it off, or having no parent, only sets the flag.
    if (v && parent_) {
        font_ = parent_->font_;
        for (Component* c : objects_)
            if (c->parent_ == this && c->parentFont_) c->takeParentFont();
    }
    parentFont_ = v;
}

void Component::takeParentFont() {
    // Needs a parent: it is called only from a parent's loop over its own children or from
    // attachTo after parent_ is set.
    font_ = parent_->font_;
    for (Component* c : objects_)
        if (c->parent_ == this && c->parentFont_) c->takeParentFont();
}

void Component::fontUpdated() {
    // The node's font was set explicitly, so it stops following its parent before passing the font
    // down.
    parentFont_ = false;
    for (Component* c : objects_)
        if (c->parent_ == this && c->parentFont_) c->takeParentFont();
}

void Component::attachTo(Component* parent) {
    if (parent_) parent_->removeChild(this);
    parent_ = parent;
    // After attachTo(nullptr) the node has left its old parent and no node will delete it.
    if (!parent) return;
    parent->objects_.push_back(this);
    if (parentFont_) takeParentFont();
}

std::unique_ptr<Component> Component::detach() {
    if (parent_) parent_->removeChild(this);
    parent_ = nullptr;
    // The node must have been made with new, and no other owner may still hold it, since the
    // returned pointer will delete it.
    return std::unique_ptr<Component>(this);
}

void Component::collect(std::vector<Component*>& out) const {
    // Walks every entry, so listed (unowned) entries and their subtrees are included as well.
    for (Component* c : objects_) {
        out.push_back(c);
        c->collect(out);
    }
}

std::vector<Component*> Component::allObjects() const {
    std::vector<Component*> out;
    collect(out);
    return out;
}

Component* Component::findByName(std::string_view name) const {
    // The full descendant list is rebuilt on every call, so the cost grows with the size of the
    // subtree.
    for (Component* c : allObjects())
        if (text::equalIgnoringCase(c->name_, name)) return c;
    return nullptr;
}

Report* Component::report() const {
    // The search starts at the node itself, so a Report returns itself; the const_cast lets a
    // const method hand out a non-const pointer.
    for (const Component* c = this; c; c = c->parent_) {
        if (c->isReport()) return static_cast<Report*>(const_cast<Component*>(c));
    }
    return nullptr;
}

Page* Component::page() const {
    for (const Component* c = this; c; c = c->parent_) {
        if (c->isPage()) return static_cast<Page*>(const_cast<Component*>(c));
    }
    return nullptr;
}

void Component::arrangeChildren() {}

void Component::clear() {
    // Uses the same ownership rule as the destructor: owned children are deleted, listed entries
    // are only dropped.
    std::vector<Component*> children;
    children.swap(objects_);
    for (Component* c : children) {
        if (c->parent_ == this) {
            c->parent_ = nullptr;
            delete c;
        }
    }
}

void Component::saveToStream(std::ostream& out, bool saveChildren, bool saveDefaultValues) const {
    out << saveToText(saveChildren, saveDefaultValues);
}

// --- difference text ---------------------------------------------------------------------

namespace diff {

bool floatDiffers(double a, double b) {
    // Values closer than 0.0001 count as equal, so 10.00005 against 10 writes no pair.
    return std::fabs(a - b) > 0.0001;
}

void pair(std::string& out, std::string_view name, std::string_view value) {
    // Writes a leading space so that pairs join directly onto the item text; the value is escaped.
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped(out, value);
    out += '"';
}

void floatPair(std::string& out, std::string_view name, double v, double src) {
    if (floatDiffers(v, src)) pair(out, name, storedFloat(v));
}

void intPair(std::string& out, std::string_view name, std::int64_t v, std::int64_t src) {
    if (v != src) pair(out, name, std::to_string(v));
}

void boolPair(std::string& out, std::string_view name, bool v, bool src) {
    if (v != src) pair(out, name, v ? "1" : "0");
}

void textPair(std::string& out, std::string_view name, const std::string& v, const std::string& src) {
    if (v != src) pair(out, name, v);
}

}  // namespace diff

std::string Component::baseDiffText(const Component& source) const {
    std::string out;
    const auto* view = dynamic_cast<const View*>(this);
    // An aligned view (Align other than baNone) writes no left, and a band always writes "t" even
    // when it equals the source.
    if (!(view && view->align != Align::baNone)) diff::floatPair(out, "l", left_, source.left_);
    if (isBand())
        diff::pair(out, "t", storedFloat(top_));
    else
        diff::floatPair(out, "t", top_, source.top_);
    const auto* memo = dynamic_cast<const CustomMemoView*>(this);
    // A memo with autoWidth writes no width.
    if (!(memo && memo->autoWidth)) diff::floatPair(out, "w", width_, source.width_);
    diff::floatPair(out, "h", height_, source.height_);
    diff::boolPair(out, "Visible", visible_, source.visible_);
    // With ParentFont on, the font comes from the parent, so none of its fields are written.
    if (!parentFont_) {
        diff::textPair(out, "Font.Name", font_.name, source.font_.name);
        diff::intPair(out, "Font.Size", font_.size(), source.font_.size());
        diff::intPair(out, "Font.Color", font_.color, source.font_.color);
        diff::intPair(out, "Font.Style", font_.style, source.font_.style);
        diff::intPair(out, "Font.Charset", font_.charset, source.font_.charset);
    }
    diff::boolPair(out, "ParentFont", parentFont_, source.parentFont_);
    diff::intPair(out, "Tag", tag, source.tag);
    return out;
}

std::string Component::diffText(const Component& source) const {
    return baseDiffText(source);
}

const PropertyList& Component::properties() const {
    static const PropertyList list;
    return list;
}

// --- ReportComponent ---------------------------------------------------------------------

void ReportComponent::beginPrint() {
    savedLeft_ = left_;
    savedTop_ = top_;
    savedWidth_ = width_;
    savedHeight_ = height_;
}

void ReportComponent::endPrint() {
    // Restores exactly what beginPrint saved; without a preceding beginPrint the bounds become the
    // initial zeros.
    left_ = savedLeft_;
    top_ = savedTop_;
    width_ = savedWidth_;
    height_ = savedHeight_;
}

namespace {

// Goes through the accessor and setter member pointers, so values read from text pass through the
// virtual setters and their restrictions rather than reaching the fields directly.
Property geometry(std::string name, double (Component::*get)() const, void (Component::*set)(double)) {
    Property p{std::move(name), PropKind::Float};
    p.getFloat = [get](const Persistent& o) { return (static_cast<const Component&>(o).*get)(); };
    p.setFloat = [set](Persistent& o, double v) { (static_cast<Component&>(o).*set)(v); };
    return p;
}

}  // namespace

Property visibleProperty() {
    Property p{"Visible", PropKind::Boolean, 1};
    p.getInt = [](const Persistent& o) { return std::int64_t{static_cast<const Component&>(o).visible()}; };
    // Any nonzero value means visible; setVisible is used so that overrides run.
    p.setInt = [](Persistent& o, std::int64_t v) { static_cast<Component&>(o).setVisible(v != 0); };
    return p;
}

Property fontProperty() {
    Property p{"Font", PropKind::Object};
    p.object = [](Persistent& o) -> Persistent* { return &static_cast<Component&>(o).fontRef(); };
    p.constObject = [](const Persistent& o) -> const Persistent* {
        return &static_cast<const Component&>(o).font();
    };
    return p;
}

Property parentFontProperty() {
    Property p{"ParentFont", PropKind::Boolean, 1};
    p.getInt = [](const Persistent& o) {
        return std::int64_t{static_cast<const Component&>(o).parentFont()};
    };
    // Reading "1" goes through setParentFont and so copies the parent's font as it stands at that
    // moment.
    p.setInt = [](Persistent& o, std::int64_t v) { static_cast<Component&>(o).setParentFont(v != 0); };
    return p;
}

const PropertyList& ReportComponent::properties() const {
    // Built once on the first call; it starts empty because Component's own list is empty.
    static const PropertyList list = [] {
        PropertyList l;
        l.push_back(geometry("Left", &Component::left, &Component::setLeft));
        l.push_back(geometry("Top", &Component::top, &Component::setTop));
        l.push_back(geometry("Width", &Component::width, &Component::setWidth));
        l.push_back(geometry("Height", &Component::height, &Component::setHeight));
        l.push_back(prop::integer("GroupIndex", &Component::groupIndex, 0));
        l.push_back(prop::set("Restrictions", &Component::restrictions));
        l.push_back(visibleProperty());
        l.push_back(prop::integer("Tag", &Component::tag, 0));
        l.push_back(prop::text("OnBeforePrint", &ReportComponent::onBeforePrint));
        l.push_back(prop::text("OnAfterPrint", &ReportComponent::onAfterPrint));
        return l;
    }();
    return list;
}

}  // namespace report
