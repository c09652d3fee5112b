#include "ui/analysis/charts/HeatMapAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>
#include <cstddef>

#include "resources/PositionNames.h"
#include "ui/analysis/charts/HeatMapPicture.h"

namespace kestrun {
namespace {

QString CellName(int position, int digit)
{
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(kPositionNames[position])).arg(digit);
}

QString RateText(double rate)
{
    return QString::asprintf("%.2f%%", rate);
}

std::size_t CellOf(int position, int digit)
{
    return static_cast<std::size_t>(CellIndex(position, digit));
}

// One rate of the map.
class HeatCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    HeatCellAccessible(HeatMapPicture& map, int position, int digit)
        : m_map(&map), m_position(position), m_digit(digit)
    {
    }

    bool isValid() const override { return m_map != nullptr; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_map); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text kind) const override
    {
        if (m_map == nullptr || !m_map->Map()) {
            return {};
        }
        const int cell = CellIndex(m_position, m_digit);
        const QString rate = RateText(m_map->Map()->rates[static_cast<std::size_t>(cell)]);
        switch (kind) {
        case QAccessible::Name:
            return CellName(m_position, m_digit) + QStringLiteral("：") + rate +
                   (m_map->IsMarked(cell) ? QStringLiteral("（前回の数字予想で選んだ数字）") : QString());
        case QAccessible::Value:
            return rate;
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (m_map == nullptr) {
            return {};
        }
        const QRect cell = m_map->CellRect(m_position, m_digit).toAlignedRect();
        return QRect(m_map->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = m_map == nullptr || !m_map->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_digit; }
    int rowIndex() const override { return m_position; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<HeatMapPicture> m_map;
    int m_position;
    int m_digit;
};

class HeatMapAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit HeatMapAccessible(HeatMapPicture& map) : QAccessibleWidget(&map, QAccessible::Table) {}
    ~HeatMapAccessible() override
    {
        for (const QAccessible::Id id : m_cells) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }
    HeatMapAccessible(const HeatMapAccessible&) = delete;
    HeatMapAccessible& operator=(const HeatMapAccessible&) = delete;

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return QStringLiteral("出現率のヒートマップ");
        case QAccessible::Description:
            return Summary();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? cellAt(index / kDigitCount, index % kDigitCount)
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cell != nullptr && child->parent() == this
                   ? cell->rowIndex() * kDigitCount + cell->columnIndex()
                   : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int index = 0; index < childCount(); ++index) {
            if (child(index)->rect().contains(x, y)) {
                return child(index);
            }
        }
        return nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
            return nullptr;
        }
        QAccessible::Id& id = m_cells[CellOf(row, column)];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(new HeatCellAccessible(Picture(), row, column));
        }
        return QAccessible::accessibleInterface(id);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return QString::number(column); }
    QString rowDescription(int row) const override
    {
        return row >= 0 && row < kPositionCount ? QString::fromUtf8(kPositionNames[row]) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Picture().Map() ? kDigitCount : 0; }
    int rowCount() const override { return Picture().Map() ? kPositionCount : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells read the map as it stands; nothing of theirs is kept.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    HeatMapPicture& Picture() const { return *static_cast<HeatMapPicture*>(widget()); }

    QString Summary() const
    {
        const auto& map = Picture().Map();
        if (!map) {
            return QStringLiteral("分析結果なし");
        }
        std::size_t highest = 0;
        std::size_t lowest = 0;
        for (std::size_t cell = 1; cell < map->rates.size(); ++cell) {
            highest = map->rates[cell] > map->rates[highest] ? cell : highest;
            lowest = map->rates[cell] < map->rates[lowest] ? cell : lowest;
        }
        const auto name = [](std::size_t cell) {
            const int index = static_cast<int>(cell);
            return CellName(index / kDigitCount, index % kDigitCount);
        };
        return QStringLiteral("位ごと数字ごとの出現率。最高 %1 %2、最低 %3 %4")
            .arg(name(highest), RateText(map->rates[highest]), name(lowest), RateText(map->rates[lowest]));
    }

    mutable std::array<QAccessible::Id, kCellCount> m_cells{};
};

QAccessibleInterface* HeatMapFactory(const QString&, QObject* object)
{
    auto* map = qobject_cast<HeatMapPicture*>(object);
    return map != nullptr ? new HeatMapAccessible(*map) : nullptr;
}

} // namespace

void InstallHeatMapReader()
{
    static const bool installed = [] {
        QAccessible::installFactory(HeatMapFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace kestrun
