// A grid of text cells whose first column and first row are fixed header cells: they are
// shown greyed and cannot be edited. Column and row counts include the fixed ones, and
// cells are addressed (column, row), header cells included.
#pragma once

#include <QTableWidget>

namespace record_widgets {

class StringGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit StringGrid(QWidget* parent = nullptr);
    StringGrid(int columns, int rows, QWidget* parent = nullptr);

    // At least one column and one row: the fixed ones.
    void setGridSize(int columns, int rows);

    QString cell(int column, int row) const;
    // A cell outside the grid is left alone.
    void setCell(int column, int row, const QString& text);

  private:
    void markFixedCells();
};

}  // namespace record_widgets
