// The Hungarian texts of the preview window, kept in the engine's text table: the single
// texts it shows by key ("clPageOf", "clNoPrinters"...) and the entry "PreviewForm" that
// localises the window's controls.
#pragma once

namespace report {

// Registers the preview's texts; a key that already has a text keeps it, so a program
// may register its own wording before the first preview opens.
void registerPreviewTexts();

}  // namespace report
