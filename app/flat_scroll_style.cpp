/*
 * Draws scroll bars flat on top of the Fusion style and passes every other complex control to it.
 * A scroll bar is painted in layers: the groove, any pressed page areas, the two arrow buttons
 * with their glyphs, then the slider. Each colour comes from the bar's own palette.
 */
#include "app/flat_scroll_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace app {

FlatScrollStyle::FlatScrollStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void FlatScrollStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QPalette& palette = bar->palette;
    const bool enabled = bar->state & State_Enabled;
    const bool vertical = bar->orientation == Qt::Vertical;
    // A part counts as pressed only when the bar is enabled, the part is the active one and the
    // bar is held down.
    const auto pressed = [&](SubControl part) {
        return enabled && (bar->activeSubControls & part) && (bar->state & State_Sunken);
    };

    painter->save();
    painter->fillRect(bar->rect, palette.color(QPalette::Midlight));
    for (SubControl page : {SC_ScrollBarSubPage, SC_ScrollBarAddPage})
        if (pressed(page))
            painter->fillRect(subControlRect(control, bar, page, widget), palette.color(QPalette::Mid));

    struct Arrow {
        SubControl part;
        PrimitiveElement element;
    };
    const Arrow arrows[] = {{SC_ScrollBarSubLine, vertical ? PE_IndicatorArrowUp : PE_IndicatorArrowLeft},
                            {SC_ScrollBarAddLine, vertical ? PE_IndicatorArrowDown : PE_IndicatorArrowRight}};
    for (const Arrow& arrow : arrows) {
        const QRect area = subControlRect(control, bar, arrow.part, widget);
        // An arrow button whose rectangle is empty has no room and is skipped.
        if (area.isEmpty()) continue;
        painter->fillRect(area, palette.color(pressed(arrow.part) ? QPalette::Mid : QPalette::Button));
        QStyleOption glyph(*bar);
        // The glyph is inset three pixels on each side and is drawn disabled when there is nothing
        // to scroll.
        glyph.rect = area.adjusted(3, 3, -3, -3);
        glyph.state = enabled && bar->maximum > bar->minimum ? State_Enabled : State_None;
        drawPrimitive(arrow.element, &glyph, painter, widget);
    }

    // No slider is drawn when the bar is disabled or its range is empty, which leaves only the
    // groove and the arrows.
    if (enabled && bar->maximum > bar->minimum) {
        const QRect slider = subControlRect(control, bar, SC_ScrollBarSlider, widget);
        painter->fillRect(slider,
                          palette.color(pressed(SC_ScrollBarSlider) ? QPalette::Dark : QPalette::Mid));
    }
    painter->restore();
}

}  // namespace app
