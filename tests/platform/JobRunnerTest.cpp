/*
 * Checks the runner that does work on another thread and brings the result back to a handler on
 * the window thread, along with the progress bar and busy picture it drives meanwhile. Handlers
 * normally run once the window thread processes events, so the tests wait with the QTRY macros,
 * which do that; StopAndWait instead settles the result before it returns. Work lambdas share
 * variables with a test through atomics or copies, while handlers may write plain locals.
 */
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "WindowTestMain.h"
#include "platform/BusyPicture.h"
#include "platform/JobRunner.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

// Works until it is stopped, as a stoppable job does, and says how far it
// got.
int CountUntilStopped(const JobContext& context)
{
    // Stays 0 if the flag is already down at the first check, so callers can't count on a positive
    // result.
    int steps = 0;
    while (context.Running().load() != 0) {
        ++steps;
        // Keeps the loop from spinning, and lets a stop be noticed after about one pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return steps;
}

class JobRunnerTest final : public QObject
{
    Q_OBJECT

private slots:
    void theWorkRunsElsewhereAndItsResultReachesTheHandlerOnTheWindowThread()
    {
        JobRunner runner;
        const auto windowThread = std::this_thread::get_id();
        std::vector<std::string> handled;
        QThread* handlerThread = nullptr;
        runner.Start(
            [windowThread](const JobContext&) {
                // The comparison is made inside the work itself, so the string tells which thread
                // ran it.
                return std::string(std::this_thread::get_id() != windowThread ? "worker" : "window");
            },
            [&](std::string result) {
                handled.push_back(std::move(result));
                handlerThread = QThread::currentThread();
            });
        // Events have not been processed since Start, so the handler can't have run and the job
        // counts as pending even if the work is done.
        QVERIFY(runner.IsPending());
        QTRY_COMPARE(handled.size(), 1u);
        QCOMPARE(handled.front(), std::string("worker"));
        QCOMPARE(handlerThread, QThread::currentThread());
        QVERIFY(!runner.IsPending());
    }

    void theProgressReachesTheBarAndTheEndEmptiesItBeforeTheHandler()
    {
        QProgressBar bar;
        QLabel picture;
        BusyPicture busy(picture);
        JobRunner runner;
        runner.AttachProgressBar(bar);
        runner.AttachBusyPicture(busy);
        // Starts at -1, a value the bar doesn't take here, so the 0 expected below proves that the
        // handler ran and found the bar already emptied.
        int barAtHandling = -1;
        runner.Start(
            [](const JobContext& context) {
                context.Progress()(42);
                return CountUntilStopped(context);
            },
            [&](int) { barAtHandling = bar.value(); }, 5);
        // The last argument of Start, 5, is in the bar at once; the 42 reported by the worker
        // shows only after events are processed.
        QCOMPARE(bar.value(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(bar.value(), 42, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(busy.CurrentBitmapId(), id::BusyFrame1, 2500);
        runner.Stop();
        QTRY_VERIFY(!runner.IsPending());
        QCOMPARE(barAtHandling, 0);
        QCOMPARE(busy.CurrentBitmapId(), id::BusyFrame0);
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
        // Four ticks over three frames: the fourth gives 147 again, which shows the wrap after
        // 133.
        QCOMPARE(shown, (std::vector<int>{147, 148, 133, 147}));
    }

    void aStoppedJobsResultIsDroppedOrHandedOverAtOnce_data()
    {
        QTest::addColumn<bool>("deliver");
        QTest::newRow("discard") << false;
        QTest::newRow("deliver") << true;
    }

    void aStoppedJobsResultIsDroppedOrHandedOverAtOnce()
    {
        QFETCH(bool, deliver);
        JobRunner runner;
        std::atomic<int> started = 0;
        std::vector<int> handled;
        runner.Start(
            [&started](const JobContext& context) {
                started = 1;
                // The number of steps varies from run to run, so it is turned into a fixed 1 that
                // the checks can compare.
                return CountUntilStopped(context) >= 0 ? 1 : 0;
            },
            [&handled](int result) { handled.push_back(result); });
        // Without this wait the stop could come before the work has begun.
        QTRY_COMPARE(started.load(), 1);
        runner.StopAndWait(deliver ? JobRunner::StoppedResult::Deliver : JobRunner::StoppedResult::Discard);
        QVERIFY(!runner.IsPending());
        // Checked without processing events first: a delivered result must have reached the
        // handler inside StopAndWait.
        QCOMPARE(handled, deliver ? std::vector<int>{1} : std::vector<int>{});
        QTest::qWait(20); // nothing arrives later either
        QCOMPARE(handled.size(), deliver ? 1u : 0u);
    }

    void destroyingTheRunnerDuringAJobStopsItAndDropsItsResult()
    {
        bool handled = false;
        auto runner = std::make_unique<JobRunner>();
        std::atomic<bool> working = false;
        // The + 1 keeps the vector from being empty even when no step was counted, so there is
        // memory to own in every run.
        runner->Start(
            [&working](const JobContext& context) {
                working = true;
                // A result that owns memory: the sanitizers catch it leaking
                // or freed twice.
                return std::vector<int>(static_cast<std::size_t>(CountUntilStopped(context)) + 1, 7);
            },
            [&handled](std::vector<int>) { handled = true; });
        QTRY_VERIFY(working.load());
        runner.reset();
        // Would run a handler call left in the queue by the destroyed runner.
        QCoreApplication::processEvents();
        QVERIFY(!handled);
    }

    void aHandlerMayStartTheNextJob()
    {
        JobRunner runner;
        std::vector<std::string> handled;
        runner.Start([](const JobContext&) { return std::string("downloaded"); },
                     [&](std::string first) {
                         handled.push_back(std::move(first));
                         // Called from inside the first job's handler, so the runner has to accept
                         // a new job before that handler has returned.
                         runner.Start([](const JobContext&) { return std::string("judged"); },
                                      [&](std::string second) { handled.push_back(std::move(second)); });
                     });
        QTRY_COMPARE(handled.size(), 2u);
        QCOMPARE(handled, (std::vector<std::string>{"downloaded", "judged"}));
        QVERIFY(!runner.IsPending());
    }

    void aJobWithoutAResultStillEndsInItsHandler()
    {
        JobRunner runner;
        std::atomic<int> worked = 0;
        bool handled = false;
        // Work that returns nothing takes a handler without parameters. The handler checks worked
        // itself, so handled turns true only if the work came first.
        runner.Start([&worked](const JobContext&) { worked = 1; }, [&] { handled = worked.load() == 1; });
        QTRY_VERIFY(handled);
    }
};

} // namespace

KESTRUN_WINDOW_TEST(JobRunnerTest);

} // namespace kestrun

#include "JobRunnerTest.moc"
