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

    QFrame* panel1() const { return panel1_; }
    QTextBrowser* richScrollBox1() const { return richScrollBox1_; }

    // The guide document as HTML.
    static QString guideDocument();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QFrame* panel1_;
    QTextBrowser* richScrollBox1_;
};

}  // namespace app
