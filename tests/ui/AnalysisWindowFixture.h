// The analysis window as id::DataAnalysis opens it, over a history of the test's
// own, for the tests of the analysis window and of the windows it opens.
#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <string>

#include "TestApplication.h"
#include "core/text/Format.h"
#include "database/DataBaseLocation.h"
#include "database/HistoryFile.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/analysis/AnalysisDialog.h"

namespace kestrun {

// Milliseconds, as QTest::qWaitFor takes them; the wait ends as soon as its condition holds, so
// only a job that hangs costs the full minute.
inline constexpr int kJobTimeout = 60000;

// A list's column titles, left to right.
inline QStringList HeadersOf(const QTableView& list)
{
    QStringList titles;
    for (int column = 0; column < list.model()->columnCount(); ++column) {
        titles.append(list.model()->headerData(column, Qt::Horizontal).toString());
    }
    return titles;
}

// An export's bytes; empty when it was not written.
inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Draws first, first + 1, ... with winning numbers that vary in every position.
inline CNumbersDataBase NumberedDraws(int count, int first = 1)
{
    CNumbersDataBase db;
    for (int k = 0; k < count; ++k) {
        db.m_drawNumbers.push_back(std::to_string(first + k));
        // 7919 shares no factor with 10000, so the first 10000 numbers are all different. k = 0
        // gives 1234, k = 1 gives 9153, and k = 5 gives 40829, cut to 0829 with its leading zero
        // kept by %04d.
        db.m_winningNumbers.push_back(Format("%04d", (k * 7919 + 1234) % 10000));
    }
    return db;
}

// Reads the cells through the view's model, so the rows come in the model's current order, and
// columns the view hides are included.
inline QList<QStringList> RowsOf(const QTableView& list)
{
    QList<QStringList> rows;
    const auto* model = list.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            cells.append(model->index(row, column).data().toString());
        }
        rows.append(cells);
    }
    return rows;
}

// The application with a history file of its own, and its analysis window
// as id::DataAnalysis opens it. A ナンバーズ3 history is that game's file,
// analysed with ナンバーズ3 chosen.
struct AnalysisWindow {
    explicit AnalysisWindow(const CNumbersDataBase& history)
    {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(shell.folder.folder.PathOf("data")));
        shell.app.InitInstance({});
        path = DataBasePath(shell.app.MainFrame().StartDirectory().toStdString(), history.m_game).string();
        [&] { QVERIFY(SaveHistory(history, path)); }();
        if (history.m_game == Game::Numbers3) {
            Frame().Action(id::GameNumbers3)->trigger();
        }
        Open();
    }
    ~AnalysisWindow() { qunsetenv("XDG_DATA_HOME"); }

    void Open()
    {
        Frame().Action(id::DataAnalysis)->trigger();
        window = Window();
    }
    // The open window; one that closed is gone at once from the view's
    // point of view.
    CNumbersDBAnalysisDlg* Window() const
    {
        CNumbersDBAnalysisDlg* open = nullptr;
        // A closed window can remain a child of the view until it is deleted, so visibility
        // decides. With several open the last one found is returned, with none null.
        for (auto* candidate : View().findChildren<CNumbersDBAnalysisDlg*>()) {
            if (candidate->isVisible()) {
                open = candidate;
            }
        }
        return open;
    }
    int OpenWindows() const
    {
        const auto all = View().findChildren<CNumbersDBAnalysisDlg*>();
        return static_cast<int>(std::ranges::count_if(all, [](auto* w) { return w->isVisible(); }));
    }

    CMainFrame& Frame() const { return shell.app.MainFrame(); }
    CKestrunView& View() const { return shell.app.View(); }
    PlayerSession& Session() const { return shell.app.Session(); }
    QAbstractButton& Button(int id) const { return *Control<QAbstractButton>(*window, id); }
    bool Enabled(int id) const { return Button(id).isEnabled(); }
    QLineEdit& StartEdit() const { return *Control<QLineEdit>(*window, id::analysis::StartDrawEdit); }
    QTableView& List(int id) const { return *Control<QTableView>(*window, id); }
    QList<QStringList> Rows(int id) const { return RowsOf(List(id)); }

    // Sends real key events, so the edit's validator and length limit apply as they would to a
    // user.
    void TypeStart(const QString& text) const
    {
        StartEdit().clear();
        QTest::keyClicks(&StartEdit(), text);
    }
    // True means only that no job is pending, which also holds when the start was refused and no
    // job began; Messages tells the two apart.
    bool Analyse(const QString& start) const
    {
        TypeStart(start);
        Button(id::analysis::AnalyseButton).click();
        return QTest::qWaitFor([this] { return !window->IsJobPending(); }, kJobTimeout);
    }
    void ClickHeader(int listId, int column) const
    {
        QHeaderView* header = List(listId).horizontalHeader();
        // Scrolls first, because the position read next is relative to the viewport and a click
        // outside it would miss the header section.
        List(listId).scrollTo(List(listId).model()->index(0, column));
        const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    }
    void CloseWithButton() const { Button(id::Cancel).click(); }
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& message : shell.prompter.messages) {
            texts.append(message.text);
        }
        return texts;
    }

    // Mutable so that the const accessors can hand out non-const references.
    mutable TestApplication shell;
    std::string path;
    // Becomes null once the dialog is deleted; the control accessors dereference it, so call Open
    // again before using them.
    QPointer<CNumbersDBAnalysisDlg> window;
};

} // namespace kestrun
