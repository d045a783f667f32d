/*
 * Holds a QTableWidget whose column 0 and row 0 are read-only header cells. Every resize goes
 * through setGridSize, which clamps the counts and then re-marks the fixed cells. cell and setCell
 * translate the (column, row) addressing into the table's (row, column) order.
 */
#include "record_widgets/string_grid.h"

#include <QHeaderView>
#include <algorithm>

namespace record_widgets {

// Five by five, fixed column and row included.
StringGrid::StringGrid(QWidget* parent) : StringGrid(5, 5, parent) {}

StringGrid::StringGrid(int columns, int rows, QWidget* parent) : QTableWidget(parent) {
    // The fixed row and column are cells of the grid, so the platform's own headers go.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setTabKeyNavigation(false);  // Tab leaves the grid; the arrow keys move between cells
    setGridSize(columns, rows);
}

void StringGrid::setGridSize(int columns, int rows) {
    setColumnCount(std::max(columns, 1));
    setRowCount(std::max(rows, 1));
    // Runs after the counts change so that header cells added by growing the grid get items too.
    markFixedCells();
}

QString StringGrid::cell(int column, int row) const {
    // The table takes (row, column). An empty or out-of-range cell has no item and reads as an
    // empty string.
    const QTableWidgetItem* it = item(row, column);
    return it != nullptr ? it->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
    if (column < 0 || row < 0 || column >= columnCount() || row >= rowCount()) return;
    if (QTableWidgetItem* it = item(row, column)) {
        it->setText(text);
    } else {
        setItem(row, column, new QTableWidgetItem(text));
    }
}

void StringGrid::markFixedCells() {
    const QBrush fixed = palette().brush(QPalette::Button);
    for (int c = 0; c < columnCount(); ++c) {
        for (int r = 0; r < rowCount(); ++r) {
            if (c != 0 && r != 0) continue;
            QTableWidgetItem* it = item(r, c);
            if (it == nullptr) {
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            it->setFlags(Qt::ItemIsEnabled);
            it->setBackground(fixed);
        }
    }
}

}  // namespace record_widgets
