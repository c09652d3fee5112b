#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/BusyPicture.h"
#include "platform/JobRunner.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

// Works until it is stopped, as a stoppable job does.
void WaitForStop(const JobContext& context)
{
    while (context.Running().load() != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A window whose job writes into its data: the runner comes last, so it is
// destroyed first and the job never outlives the data.
class JobWindow final : public QWidget
{
public:
    JobWindow()
    {
        m_runner.AttachProgressBar(m_progressBar);
        m_runner.AttachBusyPicture(m_busyPicture);
    }

    // Fills the data until stopped, then posts its completion.
    void StartFilling()
    {
        m_runner.Start([this](const JobContext& context) {
            while (context.Running().load() != 0) {
                m_data.push_back(static_cast<int>(m_data.size()));
                ++m_written;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            m_data.push_back(-1);
            context.Post(JobMessage::WM_PATTERNS_DONE);
        });
    }

    void closeEvent(QCloseEvent*) override { m_runner.StopAndWait(); }

    std::vector<int> m_data;
    std::atomic<std::size_t> m_written{0}; // what the test may watch while the job runs
    std::vector<JobMessage> m_handled;
    std::vector<std::size_t> m_dataSizeAtHandling;
    QProgressBar m_progressBar;
    QLabel m_picture;
    BusyPicture m_busyPicture{m_picture};
    JobRunner m_runner{[this](JobMessage message) {
        m_handled.push_back(message);
        m_dataSizeAtHandling.push_back(m_data.size());
        m_runner.EndDisplay();
    }};
};

class JobRunnerTest final : public QObject
{
    Q_OBJECT

private slots:
    void thePostedMessagesReachTheHandlerOnTheWindowThreadInOrder()
    {
        std::vector<JobMessage> handled;
        std::vector<QThread*> handlerThreads;
        std::atomic<bool> ranElsewhere = false;
        JobRunner runner([&](JobMessage message) {
            handled.push_back(message);
            handlerThreads.push_back(QThread::currentThread());
        });
        const auto windowThread = std::this_thread::get_id();
        runner.Start([&](const JobContext& context) {
            ranElsewhere = std::this_thread::get_id() != windowThread;
            context.Post(JobMessage::WM_PATTERNS_READY);
            context.Post(JobMessage::WM_PATTERNS_DONE);
        });
        QTRY_COMPARE(handled.size(), 2u);
        QCOMPARE(handled[0], JobMessage::WM_PATTERNS_READY);
        QCOMPARE(handled[1], JobMessage::WM_PATTERNS_DONE);
        QCOMPARE(handlerThreads[0], QThread::currentThread());
        QCOMPARE(handlerThreads[1], QThread::currentThread());
        QVERIFY(ranElsewhere);
        QTRY_VERIFY(!runner.IsRunning());
    }

    void theMessageValuesAreThoseOfThePostedWindowMessages()
    {
        QCOMPARE(static_cast<int>(JobMessage::WM_PATTERNS_READY), 0x400 + 10);
        QCOMPARE(static_cast<int>(JobMessage::WM_ANALYSIS_CLOSED), 0x400 + 15);
        QCOMPARE(static_cast<int>(JobMessage::WM_ANALYSIS_DONE), 0x400 + 20);
        QCOMPARE(static_cast<int>(JobMessage::WM_DB_DOWNLOAD_DONE), 0x400 + 30);
    }

    void timerOneCopiesTheProgressToTheBarAndTheEndEmptiesIt()
    {
        JobWindow window;
        QCOMPARE(window.m_runner.ProgressTimer().interval(), 100);
        QCOMPARE(window.m_runner.BusyTimer().interval(), 1000);
        window.m_runner.Start(
            [](const JobContext& context) {
                context.Progress()(42);
                WaitForStop(context);
            },
            5);
        QCOMPARE(window.m_progressBar.value(), 5);
        QVERIFY(window.m_runner.ProgressTimer().isActive());
        QVERIFY(window.m_runner.BusyTimer().isActive());
        QTRY_COMPARE_WITH_TIMEOUT(window.m_progressBar.value(), 42, 2000);

        window.m_runner.StopAndWait();
        window.m_runner.EndDisplay();
        QCOMPARE(window.m_progressBar.value(), 0);
        QVERIFY(!window.m_runner.ProgressTimer().isActive());
        QVERIFY(!window.m_runner.BusyTimer().isActive());
    }

    void timerTwoStepsTheBusyPicture()
    {
        JobWindow window;
        QCOMPARE(window.m_busyPicture.CurrentBitmapId(), id::BusyFrame0);
        QVERIFY(!window.m_picture.pixmap().isNull());
        window.m_runner.Start(WaitForStop);
        QTRY_COMPARE_WITH_TIMEOUT(window.m_busyPicture.CurrentBitmapId(), id::BusyFrame1, 2500);
        window.m_runner.StopAndWait();
    }

    void theBusyPictureCyclesThroughItsThreeFrames()
    {
        QLabel label;
        BusyPicture picture(label);
        std::vector<int> shown;
        for (int tick = 0; tick < 4; ++tick) {
            picture.Advance();
            shown.push_back(picture.CurrentBitmapId());
        }
        QCOMPARE(shown, (std::vector<int>{147, 148, 133, 147}));
    }

    void closingDuringAJobWaitsForItAndKeepsWhatItPosted()
    {
        JobWindow window;
        window.StartFilling();
        QTRY_VERIFY(window.m_written.load() > 100);
        window.close();
        QVERIFY(!window.m_runner.IsRunning());
        QCOMPARE(window.m_handled, std::vector<JobMessage>{JobMessage::WM_PATTERNS_DONE});
        QCOMPARE(window.m_dataSizeAtHandling.front(), window.m_data.size());
        QCOMPARE(window.m_data.back(), -1);
    }

    void destroyingAWindowDuringAJobIsSafe()
    {
        auto window = std::make_unique<JobWindow>();
        window->StartFilling();
        QTRY_VERIFY(window->m_written.load() > 100);
        window.reset();                    // the sanitizers catch a job writing into freed data
        QCoreApplication::processEvents(); // the posted completion finds no receiver
    }

    void aCompletionHandlerMayStartTheNextJob()
    {
        std::vector<JobMessage> handled;
        std::unique_ptr<JobRunner> runner;
        runner = std::make_unique<JobRunner>([&](JobMessage message) {
            handled.push_back(message);
            if (message == JobMessage::WM_RESULT_DOWNLOADED) {
                runner->Start([](const JobContext& context) { context.Post(JobMessage::WM_JUDGE_DONE); });
            }
        });
        runner->Start([](const JobContext& context) { context.Post(JobMessage::WM_RESULT_DOWNLOADED); });
        QTRY_COMPARE(handled.size(), 2u);
        QCOMPARE(handled[1], JobMessage::WM_JUDGE_DONE);
    }
};

} // namespace

std::unique_ptr<QObject> MakeJobRunnerTest()
{
    return std::make_unique<JobRunnerTest>();
}

} // namespace kestrun

#include "JobRunnerTest.moc"
