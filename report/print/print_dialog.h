// The print dialog: printer, print to file, reverse order, pages, copies, collation and
// odd or even pages. Its texts come from the engine's text table entry "PrintDialog".
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace report {

class PrintDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PrintDialog(QWidget* parent = nullptr);
    ~PrintDialog() override;

    // Presets, before the dialog is shown.
    void setCopies(int copies);
    void setCollate(bool collate);
    void setPageNumbers(const QString& text);

    enum class PageChoice { All, CurrentPage, PageNumbers };
    QString copiesText() const;
    bool collate() const;
    PageChoice pageChoice() const;
    QString pageNumbers() const;
    int printPagesIndex() const;  // 0 every page, 1 odd, 2 even
    bool reverse() const;

    // Closing with OK clears the current printer's output file name and, with "print to
    // file", asks for the file; any other close selects the printer that was current
    // when the dialog opened.
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void printerChosen(int index);
    void stepCopies(int delta);
    // The save dialog for "print to file"; an empty text when it was cancelled.
    QString askFileName();

    QGroupBox* label12_;
    QComboBox* printersCB_;
    QPushButton* propButton_;
    QLabel *typeL_, *typeL1_, *whereL_, *whereL1_;
    QCheckBox *fileCB_, *reverseCB_;
    QGroupBox* label1_;
    QRadioButton *allRB_, *curPageRB_, *pageNumbersRB_;
    QLineEdit* pageNumbersE_;
    QLabel* descrL_;
    QGroupBox* label2_;
    QLabel* copiesL_;
    QLineEdit* copiesE_;
    QToolButton *upB_, *downB_;
    QWidget* copiesPB_;
    QCheckBox* collateCB_;
    QLabel* collateL_;
    QLabel* printL_;
    QComboBox* printPagesCB_;
    QPushButton *okB_, *cancelB_;
    int rememberedPrinter_ = -1;
};

// Hungarian texts of the print dialog in the engine's text table; registered once.
void registerPrintDialogTexts();

}  // namespace report
