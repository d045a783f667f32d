// Flat look for the main window's scroll bar: plain groove, slider and arrow buttons
// without raised edges.
#pragma once

#include <QProxyStyle>

namespace app {

class FlatScrollStyle : public QProxyStyle {
    Q_OBJECT

  public:
    // Wraps the application's style; only scroll bars are drawn differently.
    FlatScrollStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

}  // namespace app
