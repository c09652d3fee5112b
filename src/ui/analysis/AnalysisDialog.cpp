// CNumbersDBAnalysisDlg: opening, the lists and closing.
#include "ui/analysis/AnalysisDialog.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <limits>

#include "core/DecimalText.h"
#include "core/text/Sjis.h"
#include "database/HistoryFile.h"
#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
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

// Column widths in pixels, as the list views were set up.
constexpr int kDrawNumberWidth = 55;
constexpr int kWinningNumberWidth = 70;
constexpr int kDigitWidth = 70;
constexpr int kStatisticWidth = 80;
constexpr int kLastAppearanceWidth = 130;
constexpr int kBest3Width = 100;

// The up-down arrows never choose a range of fewer draws than this.
constexpr std::size_t kShortestRange = 20;

int ColumnWidth(std::size_t column)
{
    switch (column) {
    case kDigitColumn:
    case kTrailingDigitColumn:
        return kDigitWidth;
    case kLastAppearanceColumn:
        return kLastAppearanceWidth;
    case kTransitionBest3Column:
        return kBest3Width;
    default:
        return kStatisticWidth;
    }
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
                                             std::string path, bool analysisShown)
    : JobDialog(parent, prompter), m_state(state), m_path(std::move(path)), m_analysisShown(analysisShown),
      m_drawModel(state.database)
{
    BuildDialog(AnalysisDialogTemplate(), *this);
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
    Control<QLineEdit>(*this, id::analysis::StartDrawEdit)->setText(QString::number(m_state.startDrawNumber));
}

CNumbersDBAnalysisDlg::~CNumbersDBAnalysisDlg() = default;

void CNumbersDBAnalysisDlg::SetUpLists()
{
    auto* draws = Control<QTableView>(*this, id::analysis::DrawList);
    draws->setModel(&m_drawModel);
    draws->horizontalHeader()->setSectionsClickable(false);
    draws->setColumnWidth(DrawListModel::DrawNumberColumn, kDrawNumberWidth);
    draws->setColumnWidth(DrawListModel::WinningNumberColumn, kWinningNumberWidth);
    for (std::size_t position = 0; position < kPositionLists.size(); ++position) {
        auto* model = new StatisticsListModel(m_state.database, static_cast<int>(position), this);
        m_positionModels[position] = model;
        auto* list = Control<QTableView>(*this, kPositionLists[position]);
        list->setModel(model);
        list->horizontalHeader()->setSectionsClickable(true);
        for (std::size_t column = 0; column < kStatisticsColumnCount; ++column) {
            list->setColumnWidth(static_cast<int>(column), ColumnWidth(column));
        }
    }
}

void CNumbersDBAnalysisDlg::ConnectControls()
{
    for (std::size_t position = 0; position < kPositionLists.size(); ++position) {
        connect(Control<QTableView>(*this, kPositionLists[position])->horizontalHeader(),
                &QHeaderView::sectionClicked, this,
                [this, position](int column) { OnHeaderClicked(position, column); });
    }
    connect(&Button(id::analysis::AnalyseButton), &QPushButton::clicked, this, [this] { OnAnalyse(); });
    connect(&Button(id::analysis::DrawTableButton), &QPushButton::clicked, this, [this] { OnDrawTable(); });
    connect(&Button(id::analysis::ChartsButton), &QPushButton::clicked, this, [this] { OnCharts(); });
    connect(&Button(id::analysis::TextFileButton), &QPushButton::clicked, this, [this] { OnTextExport(); });
    connect(&Button(id::analysis::CsvFileButton), &QPushButton::clicked, this, [this] { OnCsvExport(); });
    connect(&Button(id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

// The draws as the file holds them now; the statistics stay. A damaged file
// gives the draws read up to the damage, without a word.
void CNumbersDBAnalysisDlg::ReadHistory()
{
    const QFileInfo file(QString::fromStdString(m_path));
    if (file.exists() && !file.isReadable()) {
        m_prompter.Warn(this, Sjis("ファイルオープン失敗"));
    } else {
        (void)LoadHistory(m_state.database, m_path);
    }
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
    for (StatisticsListModel* model : m_positionModels) {
        model->ShowStatistics();
    }
    Button(id::analysis::TextFileButton).setEnabled(true);
    Button(id::analysis::CsvFileButton).setEnabled(true);
}

void CNumbersDBAnalysisDlg::ShowNoStatistics()
{
    for (StatisticsListModel* model : m_positionModels) {
        model->ShowDigitsOnly();
    }
    Button(id::analysis::TextFileButton).setEnabled(false);
    Button(id::analysis::CsvFileButton).setEnabled(false);
}

void CNumbersDBAnalysisDlg::OnHistoryChanged()
{
    DiscardJob();
    EndRunning();
    m_analysisShown = false;
    ShowNoStatistics();
    ReadHistory();
    if (m_charts) {
        m_charts->ShowNoAnalysis();
    }
}

// Every list sorts with the one direction, which flips at each click on any
// header and lasts as long as the program.
void CNumbersDBAnalysisDlg::OnHeaderClicked(std::size_t position, int column)
{
    m_positionModels[position]->Sort(column, m_state.sortDirection);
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
