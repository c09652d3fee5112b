// AccessibleTable: a painted picture of values read as a table by a screen
// reader.
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace kestrun {

// What a painted table shows, read each time a screen reader asks, so that
// it follows the picture as it changes. Rows and columns count from 0.
struct TableReading {
    // What the whole reads as: a table, or a picture such as a chart whose
    // values can be walked as one.
    QAccessible::Role role = QAccessible::Table;
    std::function<int()> rowCount;
    std::function<int()> columnCount;
    std::function<QString(int row)> rowHeader;
    std::function<QString(int column)> columnHeader;
    // What a cell says: its name, spoken whole, and its bare value.
    std::function<QString(int row, int column)> cellName;
    std::function<QString(int row, int column)> cellValue;
    // Where a cell is painted, in the widget's coordinates; empty when the
    // picture has no place for it.
    std::function<QRect(int row, int column)> cellRect = [](int, int) { return QRect(); };
    // The table's name and description, when the widget's own accessible
    // ones do not say it.
    std::function<QString()> name;
    std::function<QString()> description;
};

// The table interface of `widget`, for a factory given to
// QAccessible::installFactory.
QAccessibleInterface* NewAccessibleTable(QWidget& widget, TableReading reading);

} // namespace kestrun
