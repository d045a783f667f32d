/*
 * A QAbstractScrollArea on the Preview that paints its pages and turns mouse input into scrolling,
 * zooming and pointer questions. paintEvent paints straight onto the viewport or, when the preview
 * asks for double buffering, into an image first; paintArea fills grey while the preview is busy
 * or has no pages and otherwise calls paintPages. paintPages finds the pages near the scroll
 * position that touch the repainted area, greys the space around them, draws each sheet with its
 * shadow, hands the content to contentPainter_ and inverts a search hit. With the drag tool a left
 * press, moves and release scroll the view, and hovering or releasing asks the preview's pointer
 * test; with the zoom tool each click changes the zoom by 0.25.
 */
#include "report/preview/preview_workspace.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <cmath>

#include "report/prepared/preview_pages.h"
#include "report/preview/preview.h"
#include "report/preview/preview_icons.h"
#include "report/preview/text_search.h"

namespace report {

const QColor PreviewWorkspace::kBackground(0x80, 0x80, 0x80);

// Strong focus lets the workspace take keys; scroll steps come from the Preview constants; mouse
// tracking delivers moves with no button held, which the hover pointer test needs.
PreviewWorkspace::PreviewWorkspace(Preview& preview) : QAbstractScrollArea(&preview), preview_(preview) {
    setObjectName(QStringLiteral("PreviewWorkspace"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Előkép oldalai"));
    viewport()->setAutoFillBackground(false);
    // Every pixel is painted here, so Qt need not clear or keep a background of its own.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::OpenHandCursor);
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(Preview::kLineStep);
    verticalScrollBar()->setSingleStep(Preview::kLineStep);
    horizontalScrollBar()->setPageStep(Preview::kPageStep);
    verticalScrollBar()->setPageStep(Preview::kPageStep);
}

// The viewport's size, which leaves out the scroll bars.
QSize PreviewWorkspace::clientSize() const {
    return viewport()->size();
}

void PreviewWorkspace::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const qreal ratio = viewport()->devicePixelRatioF();
    if (!preview_.doubleBuffered()) {
        paintArea(painter, area, ratio);
        return;
    }
    // Off screen first, at the screen's own resolution, so that nothing flickers.
    QImage buffer(area.size() * ratio, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
    {
        QPainter offscreen(&buffer);
        // Shifts the area's top-left to the image's origin, so (100, 50) lands at (0, 0); the
        // inner scope ends this painter before the image is drawn.
        offscreen.translate(-area.topLeft());
        paintArea(offscreen, area, ratio);
    }
    painter.drawImage(area.topLeft(), buffer);
}

void PreviewWorkspace::paintArea(QPainter& painter, const QRect& area, qreal ratio) {
    // Cleared first, so after a grey-only paint paintedPages reports no pages.
    paintedPages_.clear();
    PreviewPages* pages = preview_.pages();
    if (preview_.busy() || pages == nullptr || preview_.pageCount() == 0) {
        painter.fillRect(area, kBackground);
        return;
    }
    paintPages(painter, area, ratio);
}

void PreviewWorkspace::paintPages(QPainter& painter, const QRect& area, qreal ratio) {
    const int scrollX = horizontalScrollBar()->value();
    const int scrollY = verticalScrollBar()->value();
    const QSize client = clientSize();
    const double zoom = preview_.zoom();
    const int count = preview_.pageCount();
    // The page at the top scroll position; painting works outward from it.
    const int first = preview_.arrangement().pageAt(scrollY, zoom, true);

    struct Visible {
        int index;
        QRect sheet;  // left, top, right, bottom as the page rectangle has them
    };
    std::vector<Visible> visible;
    QRegion background(area);
    // Only kPagesAround pages on each side of it are tried, clamped to the page range; with first
    // = 5 and 100 pages that is pages 0 to 25.
    for (int i = std::max(0, first - kPagesAround); i <= std::min(count - 1, first + kPagesAround); ++i) {
        const PageRect r = preview_.pageRect(i);
        const int left = r.left - scrollX;
        const int top = r.top - scrollY;
        const int right = r.right - scrollX;
        // One extra row so the shadow under the sheet counts when testing visibility.
        const int bottom = r.bottom - scrollY + 1;  // the shadow's row
        // Pages wholly above or below the client area are skipped.
        if (top > client.height() || bottom < 0) continue;
        const QRect extended(QPoint(left, top), QPoint(right, bottom));
        // Pages that miss the area being repainted are skipped too.
        if (!extended.intersects(area)) continue;
        visible.push_back({i, QRect(QPoint(left, top), QPoint(right, bottom - 1))});
        // The interior is painted white by the sheet: leave it out of the grey.
        background -= QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 3));
    }
    // The clip is saved and restored so the sheets drawn next are not clipped to the grey.
    painter.save();
    painter.setClipRegion(background);
    painter.fillRect(area, kBackground);
    painter.restore();

    const std::optional<SearchHit> hit = textSearch().hit();
    for (const Visible& v : visible) {
        paintedPages_.push_back(v.index);
        const QRect& s = v.sheet;
        // The outline covers left..right-1 and top..bottom-1.
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::white);
        painter.drawRect(QRect(s.left(), s.top(), s.right() - s.left() - 1, s.bottom() - s.top() - 1));
        // A thin shadow one pixel outside the bottom and right edges.
        painter.drawLine(s.left() + 1, s.bottom(), s.right() - 1, s.bottom());
        painter.drawLine(s.right(), s.bottom(), s.right(), s.top() + 2);

        if (contentPainter_) {
            painter.save();
            // The content is drawn in device pixels at zoom x ratio, so text is as sharp as
            // the screen allows while the layout stays the one of the page.
            painter.scale(1 / ratio, 1 / ratio);
            // Floor for the corner and ceil for the size, so rounding to device pixels never
            // shrinks the area; (10, 20) sized 33 x 7 at ratio 1.5 becomes (15, 30) sized 50 x 11.
            const QRect visibleArea(QPoint(static_cast<int>(std::floor(area.left() * ratio)),
                                           static_cast<int>(std::floor(area.top() * ratio))),
                                    QSize(static_cast<int>(std::ceil(area.width() * ratio)),
                                          static_cast<int>(std::ceil(area.height() * ratio))));
            contentPainter_(painter, *preview_.pages(), v.index, zoom * ratio,
                            QPoint(static_cast<int>(std::lround(s.left() * ratio)),
                                   static_cast<int>(std::lround(s.top() * ratio))),
                            visibleArea);
            painter.restore();
        }
        if (hit && hit->page == v.index) {
            // Hit coordinates are in report pixels, scaled by zoom and offset by the sheet; a hit
            // (10, 5, 30, 15) at zoom 2 on a sheet at (40, 60) fills (59, 70) to (100, 89), one
            // pixel wider on the left and one shorter at the bottom.
            const int hitLeft = s.left() + static_cast<int>(std::lround(hit->rect.left * zoom));
            const int hitTop = s.top() + static_cast<int>(std::lround(hit->rect.top * zoom));
            const int hitRight = s.left() + static_cast<int>(std::lround(hit->rect.right * zoom));
            const int hitBottom = s.top() + static_cast<int>(std::lround(hit->rect.bottom * zoom));
            painter.save();
            // XOR with white inverts the pixels under the hit instead of covering them, so the
            // text stays readable.
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.fillRect(QRect(QPoint(hitLeft - 1, hitTop), QPoint(hitRight, hitBottom - 1)), Qt::white);
            painter.restore();
        }
    }
}

void PreviewWorkspace::scrollContentsBy(int dx, int dy) {
    // The painted content moves; only the uncovered strip is painted again.
    viewport()->scroll(dx, dy);
}

void PreviewWorkspace::resizeEvent(QResizeEvent* event) {
    // The base class lays out the viewport first, so fitZoom sees the new size.
    QAbstractScrollArea::resizeEvent(event);
    preview_.fitZoom();
}

void PreviewWorkspace::keyPressEvent(QKeyEvent* event) {
    // The preview's key table, not the scroll area's own steps.
    QWidget::keyPressEvent(event);
}

void PreviewWorkspace::wheelEvent(QWheelEvent* event) {
    event->ignore();  // the window scrolls by its own step
}

void PreviewWorkspace::mousePressEvent(QMouseEvent* event) {
    // A drag starts only with the drag tool, the left button and at least one page; every press is
    // accepted anyway.
    if (preview_.tool() == Preview::Tool::Drag && event->button() == Qt::LeftButton &&
        preview_.pageCount() > 0) {
        dragging_ = true;
        dragFrom_ = event->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    event->accept();
}

void PreviewWorkspace::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        const QPoint now = event->position().toPoint();
        // dragFrom_ moves with each step, so each move scrolls by its own delta; a pointer moving
        // 10 right scrolls by -10, and the pages follow it.
        const QPoint moved = now - dragFrom_;
        dragFrom_ = now;
        // The content follows the pointer.
        preview_.scrollBy(-moved.x(), -moved.y());
    } else if (preview_.tool() == Preview::Tool::Drag) {
        testPointer(*event, false);
    }
    event->accept();
}

void PreviewWorkspace::testPointer(const QMouseEvent& event, bool click) {
    if (!preview_.pointerTest() || preview_.pages() == nullptr || preview_.pageCount() == 0 ||
        preview_.busy())
        return;
    // Client position plus scroll values gives content coordinates, the ones pageRect and pageAt
    // use.
    const int x = event.position().toPoint().x() + horizontalScrollBar()->value();
    const int y = event.position().toPoint().y() + verticalScrollBar()->value();
    const int page = preview_.arrangement().pageAt(y, preview_.zoom(), false);
    const PageRect r = preview_.pageRect(page);
    int button = 0;
    // Button codes: 0 for left or none (moves carry no button), 1 right, 2 middle.
    if (event.button() == Qt::RightButton) button = 1;
    if (event.button() == Qt::MiddleButton) button = 2;
    unsigned shift = 0;
    // Modifier bits: 1 Shift, 2 Alt, 4 Ctrl, so Ctrl+Shift gives 5.
    if (event.modifiers() & Qt::ShiftModifier) shift |= 1;
    if (event.modifiers() & Qt::AltModifier) shift |= 2;
    if (event.modifiers() & Qt::ControlModifier) shift |= 4;
    const Preview::PointerAnswer answer = preview_.pointerTest()(*preview_.pages(), page, x, y, click, button,
                                                                 shift, preview_.zoom(), r.left, r.top);
    // The cursor is set only while hovering, falling back to the open hand; a goToPage of 0 means
    // no jump.
    if (!click) viewport()->setCursor(answer.cursor.value_or(Qt::OpenHandCursor));
    if (answer.goToPage > 0) preview_.goToPage(answer.goToPage);
    if (answer.repaint) viewport()->update();
}

void PreviewWorkspace::mouseReleaseEvent(QMouseEvent* event) {
    if (preview_.tool() == Preview::Tool::Zoom) {
        // Each left click adds 0.25 to the zoom and each right click takes 0.25 off, so 1.0
        // becomes 1.25 or 0.75.
        if (event->button() == Qt::LeftButton) preview_.applyZoom(preview_.zoom() + 0.25);
        if (event->button() == Qt::RightButton) preview_.applyZoom(preview_.zoom() - 0.25);
    } else if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        viewport()->setCursor(Qt::OpenHandCursor);
        testPointer(*event, true);
    }
    event->accept();
}

}  // namespace report
