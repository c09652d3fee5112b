// CNumbersDBAnalysisDlg: opening, the lists and closing.
#include "ui/analysis/AnalysisDialog.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <limits>

#include "analysis/ChanceMarks.h"
#include "analysis/DigitStatistics.h"
#include "analysis/StatisticsTitles.h"
#include "core/DecimalText.h"
#include "core/DigitGrid.h"
#include "core/text/Sjis.h"
#include "database/HistoryStore.h"
#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/DialogResizing.h"
#include "platform/FrozenFirstColumn.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "platform/UpDownControl.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"
#include "ui/analysis/AnalysisState.h"
#include "ui/analysis/DrawTableDialog.h"
#include "ui/analysis/charts/AnalysisChartsDialog.h"

namespace kestrun {

namespace {

constexpr std::array kPositionLists{id::analysis::ThousandsList, id::analysis::HundredsList,
                                    id::analysis::TensList, id::analysis::OnesList};

// Column widths of the draw list in pixels, as it was set up. The position
// lists' columns fit their contents instead, so that all seventeen show.
constexpr int kDrawNumberWidth = 55;
constexpr int kWinningNumberWidth = 70;

// The up-down arrows never choose a range of fewer draws than this.
constexpr std::size_t kShortestRange = 20;

// What the window must grow by for every one of the `lists` lists to show
// every row and column without scrolling, with room for a scroll bar along
// each where the screen is too narrow for all the columns. The lists are
// alike and share the height.
QSize GrowthToShowWholeLists(const QTableView& list, int lists)
{
    const QSize whole = WholeTableSize(list) + QSize(0, list.horizontalScrollBar()->sizeHint().height());
    return {std::max(0, whole.width() - list.width()), lists * std::max(0, whole.height() - list.height())};
}

int DrawNumberValue(const std::string& drawNumber)
{
    const auto value = ReadLeadingInteger(drawNumber);
    return static_cast<int>(std::clamp<std::int64_t>(value, 1, std::numeric_limits<int>::max()));
}

// The draw number of the 20th newest draw; with fewer draws there is no such
// draw, and the newest one is the upper end.
int StartDrawUpperEnd(const CNumbersDataBase& database)
{
    const auto& draws = database.m_drawNumbers;
    if (draws.empty()) {
        return 1;
    }
    return DrawNumberValue(draws.size() >= kShortestRange ? draws[draws.size() - kShortestRange]
                                                          : draws.back());
}

} // namespace

CNumbersDBAnalysisDlg::CNumbersDBAnalysisDlg(QWidget* parent, Prompter& prompter, AnalysisState& state,
                                             HistoryStore& history, bool analysisShown)
    : JobDialog(parent, prompter), m_state(state), m_history(history), m_analysisShown(analysisShown),
      m_drawModel(state.database)
{
    m_state.database.m_game = history.Game();
    BuildDialog(AnalysisDialogTemplate(), *this);
    if (Game() == Game::Numbers3) {
        LayOutNumbers3();
    }
    SetJobControls({id::analysis::AnalyseButton, id::Cancel});
    Button(id::analysis::TextFileButton).setEnabled(false);
    Button(id::analysis::CsvFileButton).setEnabled(false);
    // The texts draw transparently on the dialog's own background.
    FillBackground(*this, kTextBackground);
    Jobs().AttachProgressBar(*Control<QProgressBar>(*this, id::ProgressBar));
    SetUpLists();
    ConnectControls();
    ReadHistory();
    if (m_analysisShown) {
        ShowStatistics();
    }
    MakeResizable();
    Control<QLineEdit>(*this, id::analysis::StartDrawEdit)->setText(QString::number(m_state.startDrawNumber));
}

CNumbersDBAnalysisDlg::~CNumbersDBAnalysisDlg() = default;

Game CNumbersDBAnalysisDlg::Game() const
{
    return m_state.database.m_game;
}

int CNumbersDBAnalysisDlg::PositionCount() const
{
    return StatisticsPositionCount(Game());
}

QTableView& CNumbersDBAnalysisDlg::List(int position) const
{
    return *Control<QTableView>(
        *this, kPositionLists[static_cast<std::size_t>(PositionNameIndex(Game(), position))]);
}

// The title names the game; the thousands list gives its room to the other
// three.
void CNumbersDBAnalysisDlg::LayOutNumbers3()
{
    setWindowTitle(windowTitle() + QLatin1Char(' ') + FromUtf8(GameName(Game())));
    FindControl(*this, kPositionLists.front())->hide();
    PlaceControls(*this, AnalysisNumbers3Places());
}

void CNumbersDBAnalysisDlg::SetUpLists()
{
    auto* draws = Control<QTableView>(*this, id::analysis::DrawList);
    draws->setModel(&m_drawModel);
    draws->horizontalHeader()->setSectionsClickable(false);
    draws->setColumnWidth(DrawListModel::DrawNumberColumn, kDrawNumberWidth);
    draws->setColumnWidth(DrawListModel::WinningNumberColumn, kWinningNumberWidth);
    for (int position = 0; position < PositionCount(); ++position) {
        auto* model = new StatisticsListModel(m_state.database, position, this);
        m_positionModels.push_back(model);
        QTableView* list = &List(position);
        list->setModel(model);
        list->setAccessibleName(FromUtf8(PositionName(Game(), position)) + QStringLiteral("の分析結果"));
        list->horizontalHeader()->setSectionsClickable(true);
        list->horizontalHeader()->setSortIndicatorShown(true);
        // No column is sorted yet.
        list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        // Scrolled sideways, each row still shows its digit.
        m_frozenDigits.push_back(new FrozenFirstColumn(*list));
    }
    Control<QPlainTextEdit>(*this, id::analysis::ChanceSummary)
        ->setAccessibleName(QStringLiteral("偶然との比較"));
    m_usualRowHeight = List(0).verticalHeader()->defaultSectionSize();
    FitColumns();
}

void CNumbersDBAnalysisDlg::FitColumns()
{
    for (int position = 0; position < PositionCount(); ++position) {
        List(position).resizeColumnsToContents();
    }
}

// The ten rows of a list fit where it is ten lines of its font high: they
// shrink from the style's height as far as the font's, as on a screen of
// 1,280 × 1,024, and never grow beyond the style's.
void CNumbersDBAnalysisDlg::FitTenRows()
{
    for (int position = 0; position < PositionCount(); ++position) {
        QTableView& list = List(position);
        const int room = list.height() - 2 * list.frameWidth() -
                         list.horizontalHeader()->sizeHint().height() -
                         list.horizontalScrollBar()->sizeHint().height();
        const int lineHeight = list.fontMetrics().height();
        const int rowHeight =
            std::clamp(room / kDigitCount, lineHeight, std::max(lineHeight, m_usualRowHeight));
        for (QTableView* view : {&list, &m_frozenDigits[static_cast<std::size_t>(position)]->View()}) {
            view->verticalHeader()->setMinimumSectionSize(lineHeight);
            view->verticalHeader()->setDefaultSectionSize(rowHeight);
        }
    }
}

void CNumbersDBAnalysisDlg::resizeEvent(QResizeEvent* event)
{
    JobDialog::resizeEvent(event);
    FitTenRows();
}

// The lists take what the window grows by, a quarter of the height each, or
// a third for ナンバーズ3: on a screen of 1,280 × 1,024 they need all of it.
// The sentences under them keep to the bottom and take the width; the column
// of the draws, the start draw and the buttons at the right keep to the
// right, those under the lists to the bottom.
void CNumbersDBAnalysisDlg::MakeResizable()
{
    const QTableView& firstList = List(0);
    const double share = 1.0 / PositionCount();
    const QWidget* draws = Control<QWidget>(*this, id::analysis::DrawList);
    const int underLists = Control<QWidget>(*this, kPositionLists.back())->geometry().bottom();
    constexpr EdgeShares kRight{1.0, 0.0, 1.0, 0.0};
    constexpr EdgeShares kRightBottom{1.0, 1.0, 1.0, 1.0};
    constexpr EdgeShares kBottom{0.0, 1.0, 0.0, 1.0};
    std::vector<ControlStretch> stretches;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto list = std::ranges::find(kPositionLists, ControlIdOf(*control));
        if (list != kPositionLists.end()) {
            // ナンバーズ3's hidden thousands list stays where it is.
            const auto k = static_cast<double>(list - kPositionLists.begin() - PositionNameIndex(Game(), 0));
            if (k >= 0) {
                stretches.push_back({control, {0.0, k * share, 1.0, (k + 1) * share}});
            }
        } else if (ControlIdOf(*control) == id::analysis::ChanceSummary) {
            stretches.push_back({control, {0.0, 1.0, 1.0, 1.0}});
        } else if (control == draws) {
            stretches.push_back({control, {1.0, 0.0, 1.0, 1.0}});
        } else if (control->x() >= draws->x()) {
            stretches.push_back({control, control->y() > draws->geometry().bottom() ? kRightBottom : kRight});
        } else if (control->y() > underLists) {
            stretches.push_back({control, kBottom});
        }
    }
    m_resizing = new DialogResizing(*this, std::move(stretches), size(),
                                    size() + GrowthToShowWholeLists(firstList, PositionCount()));
}

// After an analysis the columns are wider: the window grows to show them
// where the screen has the room, and never shrinks what the user chose.
void CNumbersDBAnalysisDlg::GrowToShowTheLists()
{
    m_resizing->GrowTo(size() + GrowthToShowWholeLists(List(0), PositionCount()));
}

void CNumbersDBAnalysisDlg::ConnectControls()
{
    for (std::size_t position = 0; position < m_positionModels.size(); ++position) {
        for (const QTableView* list :
             {&List(static_cast<int>(position)), &m_frozenDigits[position]->View()}) {
            connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this, position](int column) { OnHeaderClicked(position, column); });
        }
    }
    connect(&Button(id::analysis::AnalyseButton), &QPushButton::clicked, this, [this] { OnAnalyse(); });
    connect(&Button(id::analysis::DrawTableButton), &QPushButton::clicked, this, [this] { OnDrawTable(); });
    connect(&Button(id::analysis::ChartsButton), &QPushButton::clicked, this, [this] { OnCharts(); });
    connect(&Button(id::analysis::TextFileButton), &QPushButton::clicked, this, [this] { OnTextExport(); });
    connect(&Button(id::analysis::CsvFileButton), &QPushButton::clicked, this, [this] { OnCsvExport(); });
    connect(&Button(id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

// The draws as the history holds them now; the statistics stay. A damaged
// file gives the draws read up to the damage, without a word.
void CNumbersDBAnalysisDlg::ReadHistory()
{
    const QFileInfo file(QString::fromStdString(m_history.DatabasePath()));
    if (file.exists() && !file.isReadable()) {
        m_prompter.Warn(this, Sjis("ファイルオープン失敗"));
    }
    m_history.Refresh();
    const auto history = m_history.Snapshot();
    m_state.database.m_drawNumbers = history->Draws().m_drawNumbers;
    m_state.database.m_winningNumbers = history->Draws().m_winningNumbers;
    m_drawModel.Refill();
    SetStartDrawRange();
}

void CNumbersDBAnalysisDlg::SetStartDrawRange()
{
    Control<UpDownControl>(*this, id::analysis::StartDrawUpDown)
        ->SetRange(1, StartDrawUpperEnd(m_state.database));
}

void CNumbersDBAnalysisDlg::ShowStatistics()
{
    m_marks = ChanceMarksOf(m_state.database);
    for (StatisticsListModel* model : m_positionModels) {
        model->ShowStatistics(m_marks);
    }
    ShowChanceSummary();
    FitColumns();
    Button(id::analysis::TextFileButton).setEnabled(true);
    Button(id::analysis::CsvFileButton).setEnabled(true);
}

void CNumbersDBAnalysisDlg::ShowNoStatistics()
{
    m_marks = {};
    for (StatisticsListModel* model : m_positionModels) {
        model->ShowDigitsOnly();
    }
    ShowChanceSummary();
    FitColumns();
    Button(id::analysis::TextFileButton).setEnabled(false);
    Button(id::analysis::CsvFileButton).setEnabled(false);
}

void CNumbersDBAnalysisDlg::ShowChanceSummary()
{
    QStringList sentences;
    for (const SjisText& sentence : ChanceSummaryOf(m_marks)) {
        sentences.append(FromSjis(sentence));
    }
    Control<QPlainTextEdit>(*this, id::analysis::ChanceSummary)
        ->setPlainText(sentences.join(QLatin1Char('\n')));
}

void CNumbersDBAnalysisDlg::OnHistoryChanged()
{
    m_analysisShown = false;
    DiscardJob();
    EndRunning();
    ShowNoStatistics();
    ReadHistory();
    if (m_charts) {
        m_charts->ShowNoAnalysis(m_state.database.m_drawNumbers.empty());
    }
}

// Every list sorts with the one direction, which flips at each click on any
// header and lasts as long as the program. The list's header shows the
// direction it was sorted in.
void CNumbersDBAnalysisDlg::OnHeaderClicked(std::size_t position, int column)
{
    m_positionModels[position]->Sort(column, m_state.sortDirection);
    List(static_cast<int>(position))
        .horizontalHeader()
        ->setSortIndicator(column, m_state.sortDirection == SortDirection::Ascending ? Qt::AscendingOrder
                                                                                     : Qt::DescendingOrder);
    m_state.sortDirection = m_state.sortDirection == SortDirection::Ascending ? SortDirection::Descending
                                                                              : SortDirection::Ascending;
}

// An edit that holds no number leaves the start draw as it was.
void CNumbersDBAnalysisDlg::ReadStartDraw()
{
    bool isNumber = false;
    const int typed = Control<QLineEdit>(*this, id::analysis::StartDrawEdit)->text().toInt(&isNumber);
    if (isNumber) {
        m_state.startDrawNumber = typed;
    }
}

void CNumbersDBAnalysisDlg::done(int result)
{
    if (m_closed) {
        return;
    }
    m_closed = true;
    JobDialog::done(result);
    EndRunning();
    if (m_drawTable) {
        m_drawTable->close();
    }
    if (m_charts) {
        m_charts->close();
    }
    emit Closed(m_analysisShown);
    deleteLater();
}

QPushButton& CNumbersDBAnalysisDlg::Button(int id) const
{
    return *Control<QPushButton>(*this, id);
}

} // namespace kestrun
