/*
 * Feeds a back-test result to a Qt table view, making the text of a cell only when the view asks
 * for it. The constructor fixes the visible columns for the game, and Show points the model at
 * another result without copying it. Cells and headings both go through m_columns, so they stay
 * matched when a column is left out.
 */
#include "ui/backtest/BackTestTableModel.h"

#include <array>

#include "backtest/BackTestReport.h"
#include "platform/SjisText.h"

namespace kestrun {

namespace {

QString Yen(std::int64_t yen)
{
    return QString::fromStdString(YenText(yen));
}

// Stands in until the first Show, so m_result is never null and rowCount needs no check.
const BackTestResult kNoResult;

// Every column but ミニ's where the game pays no ミニ.
std::vector<BackTestTableModel::Column> ColumnsOf(Game game)
{
    std::vector<BackTestTableModel::Column> columns;
    for (int column = 0; column < BackTestTableModel::ColumnCount; ++column) {
        if (column != BackTestTableModel::MiniColumn || SellsPlayType(game, PlayType::Mini)) {
            columns.push_back(static_cast<BackTestTableModel::Column>(column));
        }
    }
    return columns;
}

} // namespace

BackTestTableModel::BackTestTableModel(Game game, QObject* parent)
    : QAbstractTableModel(parent), m_result(&kNoResult), m_columns(ColumnsOf(game))
{
}

void BackTestTableModel::Show(const BackTestResult& result)
{
    // The row count may change with the pointer, so the swap sits inside a reset, which makes
    // views drop their old indexes.
    beginResetModel();
    m_result = &result;
    endResetModel();
}

int BackTestTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_result->method.size());
}

int BackTestTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant BackTestTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    // The view's column is a position among the visible ones: without ミニ, position 6 is
    // CostColumn, whose value is 7.
    return CellText(static_cast<std::size_t>(index.row()),
                    m_columns[static_cast<std::size_t>(index.column())]);
}

QString BackTestTableModel::CellText(std::size_t row, Column column) const
{
    const DrawOutcome& outcome = m_result->method[row];
    switch (column) {
    case DrawColumn:
        return FromSjis(outcome.drawNumber);
    case LinesColumn:
        return outcome.skipped ? QStringLiteral("対象外") : QString::number(outcome.lines);
    case StraightColumn:
    case BoxColumn:
    case SetStraightColumn:
    case SetBoxColumn:
    case MiniColumn:
        // Box reads hits[1] (3 - 2) and ミニ hits[4] (6 - 2), so these five enumerators must stay
        // adjacent and in the order of hits.
        return QString::number(outcome.hits[static_cast<std::size_t>(column - StraightColumn)]);
    case CostColumn:
        return Yen(outcome.cost);
    case PayoutColumn:
        return Yen(outcome.payout);
    case BalanceColumn:
        return Yen(outcome.balance);
    case BaselineBalanceColumn:
        // Baseline draws are paired by row; where the baseline is shorter, the cell stays blank.
        return row < m_result->baseline.size() ? Yen(m_result->baseline[row].balance) : QString();
    default:
        return {};
    }
}

QVariant BackTestTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Indexed by Column value, not by position, so ミニ keeps its place here even when hidden.
    static const std::array<QString, ColumnCount> titles{
        QStringLiteral("開催回"),   QStringLiteral("口数"),           QStringLiteral("ストレート"),
        QStringLiteral("ボックス"), QStringLiteral("セットS"),        QStringLiteral("セットB"),
        QStringLiteral("ミニ"),     QStringLiteral("購入金額"),       QStringLiteral("当選金額"),
        QStringLiteral("収支"),     QStringLiteral("ランダムの収支"),
    };
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(m_columns.size())) {
        return {};
    }
    return titles[m_columns[static_cast<std::size_t>(section)]];
}

} // namespace kestrun
