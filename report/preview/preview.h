// The preview control: the hidden outline tree with its splitter, the grey workspace on
// which the prepared pages are drawn at the chosen zoom, and the centred message panel
// shown while printing or saving. It keeps the current page, the zoom and its mode, the
// tool, and the running and busy states.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "report/model/report_options.h"
#include "report/preview/page_layout.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QSplitter;
class QTreeWidget;

namespace report {

class Canvas;
class PreviewPages;
class PreviewWorkspace;
class Report;

class Preview : public QWidget {
    Q_OBJECT

  public:
    enum class Tool { Drag, Zoom };
    static constexpr int kLineStep = 8;
    static constexpr int kPageStep = 300;
    static constexpr int kWheelStep = 20;

    // Draws page 'index' on 'canvas' scaled by sx, sy with the page's top-left corner at
    // x, y (device pixels of the canvas).
    using PagePainter = std::function<void(PreviewPages& pages, int index, Canvas& canvas, double sx,
                                           double sy, int x, int y)>;
    // Prints the pages; 'started' is called when the first sheet is about to be printed,
    // 'sheet' before each sheet with its page number. Returns when printing has ended.
    struct PrintProgress {
        // The page the preview shows (1-based), for printing the current page only.
        int currentPage = 1;
        std::function<void()> started;
        std::function<void(int page)> sheet;
    };
    using PrintFunction =
        std::function<void(Report& report, PreviewPages& pages, const PrintProgress& progress)>;
    // The name to save the prepared pages under, or the empty text when cancelled.
    using AskFileName = std::function<QString(QWidget* parent, const QString& filter)>;
    // What the pages say about the pointer over a point of a page.
    struct PointerAnswer {
        // The pointer's shape over an object; nullopt keeps the tool's own.
        std::optional<Qt::CursorShape> cursor;
        // A page (1-based) that a click on the object leads to; 0 for none.
        int goToPage = 0;
        // The object changed: paint the page again.
        bool repaint = false;
    };
    // Asks about the pointer at (x, y) of the workspace's content over page 'page' (0-based),
    // drawn at 'scale' with its paper's corner at (ox, oy). 'click' is true when a button
    // was released: button 0 left, 1 right, 2 middle; 'shift' holds 1 Shift, 2 Alt, 4 Ctrl.
    using PointerTest =
        std::function<PointerAnswer(PreviewPages& pages, int page, int x, int y, bool click, int button,
                                    unsigned shift, double scale, int ox, int oy)>;
    // Shows an error box with the caption "Hiba".
    using ErrorBox = std::function<void(QWidget* parent, const QString& text)>;

    explicit Preview(QWidget* parent = nullptr);
    ~Preview() override;

    // Takes the report and its prepared pages and shows page 1.
    void init(Report& report, PreviewPages& pages);
    Report* report() const { return report_; }
    PreviewPages* pages() const { return pages_; }

    int pageNumber() const { return pageNumber_; }
    int pageCount() const;
    double zoom() const { return zoom_; }
    ZoomMode zoomMode() const { return zoomMode_; }
    Tool tool() const { return tool_; }
    void setTool(Tool tool);
    bool running() const { return running_; }
    void setRunning(bool running);
    bool busy() const { return busy_; }
    bool doubleBuffered() const { return doubleBuffered_; }
    void setDoubleBuffered(bool on) { doubleBuffered_ = on; }

    void applyZoom(double zoom);
    void applyZoomMode(ZoomMode mode);
    void fitZoom();
    void goToPage(int page);
    void rebuildPageList();

    // The printing and file parts; the window sets them, tests put their own in.
    void setPagePainter(PagePainter painter) { pagePainter_ = std::move(painter); }
    const PagePainter& pagePainter() const { return pagePainter_; }
    void setPrintFunction(PrintFunction print) { print_ = std::move(print); }
    void setAskFileName(AskFileName ask) { askFileName_ = std::move(ask); }
    void setErrorBox(ErrorBox box) { errorBox_ = std::move(box); }
    void setPointerTest(PointerTest test) { pointerTest_ = std::move(test); }
    const PointerTest& pointerTest() const { return pointerTest_; }

    void print();
    void savePrepared();
    // Writes the prepared pages' item document to 'fileName' through a temporary file
    // renamed over it, so that a failed write leaves an earlier file whole. The error box
    // says why when it fails.
    bool savePreparedTo(const QString& fileName);
    void findText();
    // Searches from the current search position; false when nothing more was found.
    bool findNext();
    bool searchStarted() const;

    void showMessagePanel(const QString& text, bool withCancel = false);
    void hidePanel();
    void lockPreview();
    void unlockPreview();

    PreviewWorkspace* workspace() const { return workspace_; }
    QTreeWidget* outline() const { return outline_; }
    QSplitter* splitter() const { return splitter_; }
    QWidget* messagePanel() const { return messagePanel_; }
    QLabel* messageLabel() const { return messageLabel_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    const PageArrangement& arrangement() const { return arrangement_; }
    // The page's rectangle on the workspace's content (not scrolled).
    PageRect pageRect(int index) const;

    // The preview's key table (Page Up/Down, arrows, Home, End); false for other keys.
    bool handleKey(const QKeyEvent& event);

    // Scrolls the workspace by a number of pixels.
    void scrollBy(int dx, int dy);

  signals:
    void pageChanged(int page);
    void zoomChanged(double zoom);
    void runningChanged(bool running);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class PreviewWorkspace;
    void updateScrollRanges();
    void onVerticalScroll(int position);
    void scrollToHit();

    Report* report_ = nullptr;
    PreviewPages* pages_ = nullptr;
    int pageNumber_ = 1;
    double zoom_ = 1.0;
    ZoomMode zoomMode_ = ZoomMode::zmDefault;
    Tool tool_ = Tool::Drag;
    bool running_ = false;
    bool busy_ = false;
    bool doubleBuffered_ = true;
    bool settingScroll_ = false;
    PageArrangement arrangement_;

    QTreeWidget* outline_ = nullptr;
    QSplitter* splitter_ = nullptr;
    PreviewWorkspace* workspace_ = nullptr;
    QWidget* messagePanel_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    PagePainter pagePainter_;
    PrintFunction print_;
    AskFileName askFileName_;
    ErrorBox errorBox_;
    PointerTest pointerTest_;
};

}  // namespace report
