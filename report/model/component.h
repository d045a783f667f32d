// The nodes of a report template: Component (every node) and ReportComponent (anything
// that takes part in preparation and drawing). A parent owns its children.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/model/font.h"
#include "report/model/persistent.h"

namespace report {

class Report;
class Page;
class XMLItem;

// Restriction set; only acts while EditMode is on.
enum Restriction : unsigned { rfDontModify = 1, rfDontSize = 2, rfDontMove = 4, rfDontDelete = 8 };

class Component : public Persistent {
  public:
    Component();
    ~Component() override;  // destroys the children and leaves the parent's list
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // --- name ---------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    // Throws ReportError when another node of the same report (or, without a report, of
    // the same tree) has the name, letter case ignored; an empty name always goes.
    void setName(const std::string& name);
    // NameStem followed by the smallest positive number no node of the report has.
    void makeUniqueName();
    // Sets the name without the uniqueness check: objects rebuilt from prepared pages
    // carry their source object's name, and one source may print more than once.
    void assignName(std::string name) { name_ = std::move(name); }
    // Made once from the class name ("MemoView" -> "Memo"); ReportPage uses "Page".
    const std::string& nameStem() const { return nameStem_; }

    // --- geometry (pixels at 96 per inch) -----------------------------------------------
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    virtual void setLeft(double v);
    virtual void setTop(double v);
    virtual void setWidth(double v);
    virtual void setHeight(double v);
    void setBounds(double left, double top, double width, double height);
    double absLeft() const;
    double absTop() const;

    // --- font ---------------------------------------------------------------------------
    const Font& font() const { return font_; }
    // Copies the font and clears ParentFont.
    virtual void setFont(const Font& f);
    bool parentFont() const { return parentFont_; }
    virtual void setParentFont(bool v);
    // Runs after the node's font changed: clears ParentFont, passes the font to the
    // children that take their parent's font.
    virtual void fontUpdated();
    // Direct access for readers that change the font field by field; call fontUpdated()
    // afterwards when the change must reach the children.
    Font& fontRef() { return font_; }

    // --- plain state --------------------------------------------------------------------
    int groupIndex = 0;
    unsigned restrictions = 0;
    int tag = 0;
    bool visible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool editMode = false;     // no designer in this program: restrictions stay idle
    bool readingText = false;  // true while properties are read from text
    // Links of the prepared-pages store; empty in a template.
    Component* sourceObject = nullptr;
    std::string storeKey;
    // True for views that do not write their own difference text.
    virtual bool ownDiff() const { return false; }
    virtual bool isView() const { return false; }
    virtual bool isBand() const { return false; }
    virtual bool isPage() const { return false; }
    virtual bool isReport() const { return false; }
    Component* asComponent() override { return this; }

    // --- tree ---------------------------------------------------------------------------
    Component* parent() const { return parent_; }
    const std::vector<Component*>& objects() const { return objects_; }
    // Appends the node to the end of the parent's list (leaving a previous parent) and
    // takes the parent's font when ParentFont is on. The parent then owns the node, so
    // only nodes made with new (or released from a unique_ptr) may be attached.
    virtual void attachTo(Component* parent);
    // Takes ownership of a new child and attaches it; returns it.
    template <class T>
    T* adopt(std::unique_ptr<T> child) {
        T* raw = child.release();
        raw->attachTo(this);
        return raw;
    }
    // Creates a child of class T, attached to this node.
    template <class T>
    T* create() {
        return adopt(std::make_unique<T>());
    }
    // Leaves the parent; the returned pointer owns the node afterwards.
    std::unique_ptr<Component> detach();
    // All descendants, depth first, parents before children; rebuilt at every call.
    std::vector<Component*> allObjects() const;
    // First node of allObjects() with that name (ASCII case ignored), or nullptr.
    Component* findByName(std::string_view name) const;
    Report* report() const;  // the report above the node, or nullptr
    Page* page() const;      // the nearest page at or above the node, or nullptr
    virtual void arrangeChildren();
    virtual void clear();  // destroys all children

    // --- text form ----------------------------------------------------------------------
    // Writes the node as an item tree text (declaration, then the node's item).
    void saveToStream(std::ostream& out, bool saveChildren = true, bool saveDefaultValues = false) const;
    std::string saveToText(bool saveChildren = true, bool saveDefaultValues = false) const;
    // Replaces the node's properties and children by those of the text. Pairs that cannot
    // be read are skipped; their messages are returned.
    std::vector<std::string> loadFromStream(std::istream& in);
    std::vector<std::string> loadFromText(std::string_view text);
    // The same for the items of a text already read (or of an item tree that writing the
    // text would come from: reading that text gives these items back).
    std::vector<std::string> loadFromItem(const XMLItem& item);
    // The properties in which this node differs from source, as attribute pairs.
    virtual std::string diffText(const Component& source) const;
    // Runs after the node was read from text.
    virtual void loaded() {}

    const PropertyList& properties() const override;

    // The base difference pairs ("l", "t", "w", "h", "Visible", font, "ParentFont", "Tag").
    std::string baseDiffText(const Component& source) const;

  protected:
    bool restricted(unsigned flag) const { return editMode && (restrictions & flag) != 0; }
    void setNameStem(std::string stem) { nameStem_ = std::move(stem); }
    void initNameStem();  // from className(); call in the most derived constructor
    void addListed(Component* c) { objects_.push_back(c); }
    void releaseListed();

    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;

  private:
    void removeChild(Component* c);
    void takeParentFont();
    void collect(std::vector<Component*>& out) const;

    std::string name_;
    std::string nameStem_;
    Font font_;
    bool parentFont_ = true;
    bool visible_ = true;
    Component* parent_ = nullptr;
    std::vector<Component*> objects_;
};

// Anything that takes part in preparation and drawing.
class ReportComponent : public Component {
  public:
    // Script procedure names of the events; empty when not set.
    std::string onBeforePrint, onAfterPrint;

    // Saves the bounds; EndPrint puts them back.
    virtual void beginPrint();
    virtual void fetchData() {}
    virtual void endPrint();
    virtual std::string searchText() const { return {}; }

    const PropertyList& properties() const override;

  protected:
    double savedLeft_ = 0, savedTop_ = 0, savedWidth_ = 0, savedHeight_ = 0;
};

}  // namespace report
