// The hidden filling-guide window: a scrolling view of the guide to correcting a local
// business tax return. It is created at start-up and never shown.
#pragma once

#include <QWidget>

class QFrame;
class QTextBrowser;

namespace app {

class GuideWindow : public QWidget {
    Q_OBJECT
  public:
    explicit GuideWindow(QWidget* parent = nullptr);

    QFrame* framePanel() const { return framePanel_; }
    QTextBrowser* guideView() const { return guideView_; }

    // The guide document as HTML.
    static QString guideDocument();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QFrame* framePanel_;
    QTextBrowser* guideView_;
};

}  // namespace app
