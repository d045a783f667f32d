// The preview's toolbar icons (16 x 16, drawn for this program) and the zoom tool's pointer.
#pragma once

#include <QCursor>
#include <QIcon>

namespace report {

enum class PreviewIcon {
    Print,
    Open,
    Save,
    Export,
    Find,
    WholePage,
    PageWidth,
    Zoom100,
    TwoPages,
    PageSetup,
    Outline,
    HandTool,
    ZoomTool,
    NewPage,
    DeletePage,
    Designer,
    First,
    Prior,
    Next,
    Last,
    Close
};

QIcon previewIcon(PreviewIcon icon);

// A magnifying glass, hot spot in the middle of its lens.
QCursor zoomCursor();

}  // namespace report
