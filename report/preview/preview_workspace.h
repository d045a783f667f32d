// The preview's grey workspace: scrolls over the pages of the preview, paints them as white
// sheets with a thin shadow and their content, and turns mouse drags into scrolling.
#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <functional>

class QPainter;

namespace report {

class Preview;
class PreviewPages;

class PreviewWorkspace : public QAbstractScrollArea {
    Q_OBJECT

  public:
    // The workspace's background: 0x808080.
    static const QColor kBackground;
    // Pages painted around the first visible one, before and after it.
    static constexpr int kPagesAround = 20;

    // Draws the content of page 'index' with QPainter in device pixels: the page's
    // top-left corner at 'origin', 'scale' device pixels per report pixel; 'visible' is the
    // part of the device being painted.
    using ContentPainter = std::function<void(QPainter& painter, PreviewPages& pages, int index, double scale,
                                              QPoint origin, const QRect& visible)>;

    explicit PreviewWorkspace(Preview& preview);

    void setContentPainter(ContentPainter painter) { contentPainter_ = std::move(painter); }
    QSize clientSize() const;
    // Paints the part 'area' of the client area (client coordinates) as it looks now, at
    // 'ratio' device pixels per pixel.
    void paintArea(QPainter& painter, const QRect& area, qreal ratio);
    // The pages painted by the last paint, 0-based.
    const std::vector<int>& paintedPages() const { return paintedPages_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Asks the pages about the pointer at a client position; a click carries its button.
    void testPointer(const QMouseEvent& event, bool click);
    void paintPages(QPainter& painter, const QRect& area, qreal ratio);

    Preview& preview_;
    ContentPainter contentPainter_;
    bool dragging_ = false;
    QPoint dragFrom_;
    std::vector<int> paintedPages_;
};

}  // namespace report
