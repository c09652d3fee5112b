// The window's side of the largest plan: from pressing "パターン作成" on a
// full grid (straight, 10,000 lines) to the lines painted in the text box,
// through the real form, job and text widget. Runs offscreen or on a display
// (QT_QPA_PLATFORM decides).
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/KestrunApp.h"
#include "platform/DialogBuilder.h"
#include "platform/QtPrompter.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"

namespace kestrun {
namespace {

constexpr int kFullGridLines = 10000;
constexpr int kCellCount = 40;

class Window
{
public:
    Window()
    {
        m_app.InitInstance({});
        m_view = &m_app.View();
        m_app.MainFrame().show();
        for (int cell = 0; cell < kCellCount; ++cell) {
            Control<QAbstractButton>(*m_view, id::FirstDigitCheck + cell)->click();
        }
        QCoreApplication::processEvents();
    }

    // Presses "パターン作成" and returns once the lines are painted.
    void CreateAndShowFullGrid()
    {
        auto* textBox = Control<QPlainTextEdit>(*m_view, id::LinesTextBox);
        textBox->clear();
        Control<QAbstractButton>(*m_view, id::CreatePatternsButton)->click();
        while (m_view->IsJobPending() || textBox->document()->blockCount() < kFullGridLines) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        textBox->viewport()->repaint();
    }

private:
    QTemporaryDir m_folder;
    QtPrompter m_prompter;
    CKestrunApp m_app{m_prompter, QDir(m_folder.path()).filePath(QStringLiteral("3uvnkrnsys.ini"))};
    CKestrunView* m_view = nullptr;
};

void BM_FullGridCreationToScreen(benchmark::State& state)
{
    Window window;
    for (auto _ : state) {
        window.CreateAndShowFullGrid();
    }
}
BENCHMARK(BM_FullGridCreationToScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kestrun

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
