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
    record::LineBuffer& richEdit3() { return richEdit3_; }
    // Normalised record, then cipher text (save); file text, then deciphered record (load).
    record::LineBuffer& richEdit4() { return richEdit4_; }

  private:
    record::LineBuffer richEdit3_{"RichEdit3"};
    record::LineBuffer richEdit4_{"RichEdit4"};
};

}  // namespace app
