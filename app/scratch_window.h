// The hidden scratch window: it owns the two text buffers through which the save and load
// commands pass the filled-form record. It is created at start-up and never shown.
#pragma once

#include <QWidget>

#include "app/record/line_buffer.h"

namespace app {

class ScratchWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ScratchWindow(QWidget* parent = nullptr);

    // Raw record of the save walk.
    record::LineBuffer& rawRecord() { return rawRecord_; }
    // Normalised record, then cipher text (save); file text, then deciphered record (load).
    record::LineBuffer& normalisedRecord() { return normalisedRecord_; }

  private:
    // Data: each buffer starts out holding its control's name, RichEdit3 and RichEdit4.
    record::LineBuffer rawRecord_{"RichEdit3"};
    record::LineBuffer normalisedRecord_{"RichEdit4"};
};

}  // namespace app
