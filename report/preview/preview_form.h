// The preview window: the toolbar of print, zoom and navigation buttons (those the report's
// options allow), the preview control and the two-panel status bar with the page number.
#pragma once

#include <QDialog>
#include <QHash>
#include <functional>

#include "report/model/report_options.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace report {

class Preview;
class PreviewPages;
class Report;

class PreviewForm : public QDialog {
    Q_OBJECT

  public:
    // Whether a real printer exists; the print button says so when none does.
    using HasPrinters = std::function<bool()>;

    explicit PreviewForm(QWidget* parent = nullptr);
    ~PreviewForm() override;

    // Configures the window from the report's preview options and shows page 1 of 'pages'.
    void configure(Report& report, PreviewPages& pages);

    Preview* preview() const { return preview_; }
    QToolBar* toolBar() const { return toolBar_; }
    QComboBox* zoomBox() const { return zoomBox_; }
    QLineEdit* pageEdit() const { return pageEdit_; }
    QStatusBar* statusBar() const { return statusBar_; }
    QLabel* pageStatus() const { return pageStatus_; }
    QLabel* messageStatus() const { return messageStatus_; }
    // The toolbar's button by its name ("PrintB", "Zoom100B"...), nullptr for none.
    QToolButton* button(const QString& name) const;
    // Whether the toolbar shows the button or separator (separators are "Sep1" to "Sep5").
    bool shows(const QString& name) const;
    // The names of what the toolbar shows, left to right.
    QStringList shownItems() const;

    void setHasPrinters(HasPrinters hasPrinters) { hasPrinters_ = std::move(hasPrinters); }

    // The print button: the no-printer message, or printing.
    void printButtonClicked();
    // The close button and Escape: stop a running preparation, or close.
    void closeButtonClicked();
    // Applies the zoom box's text as Enter does.
    void applyZoomText(const QString& text);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void createToolBar();
    void addButton(const char* name, int icon, unsigned bit, std::function<void()> action,
                   bool checkable = false);
    void addSeparator(const char* name);
    void applyButtons(unsigned buttons, bool allowEdit);
    void setItemShown(const QString& name, bool shown);
    void onPageChanged(int page);
    void onZoomChanged(double zoom);
    void onRunningChanged(bool running);

    Preview* preview_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLineEdit* pageEdit_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* pageStatus_ = nullptr;
    QLabel* messageStatus_ = nullptr;
    // Toolbar items by name, in toolbar order.
    QHash<QString, QAction*> items_;
    QStringList order_;
    HasPrinters hasPrinters_;
};

}  // namespace report
