/*
 * Checks how a dialog behaves around a background job: which controls it locks, where the keyboard
 * focus goes, and what closing does to a running job and its result. The test dialog starts a job
 * that loops until its running flag drops to 0, so a test decides when the job ends, either
 * through the stop button or by closing. The step count then goes to a handler that records it in
 * plain members, together with whether the dialog was closing at that moment.
 */
#include <QPushButton>
#include <QTest>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "RecordingPrompter.h"
#include "WindowTestMain.h"
#include "platform/DialogBuilder.h"
#include "platform/JobDialog.h"

namespace kestrun {
namespace {

constexpr int kStartId = 101;
constexpr int kOtherId = 102;
constexpr int kStopId = 103;

constexpr std::array kControls{
    ControlTemplate{kStartId, ControlKind::PushButton, "開始", 4, 4, 40, 14},
    ControlTemplate{kOtherId, ControlKind::PushButton, "保存", 48, 4, 40, 14},
    ControlTemplate{kStopId, ControlKind::PushButton, "中止", 92, 4, 40, 14},
};
constexpr DialogTemplate kTemplate{1, "ジョブ", 140, 24, "MS UI Gothic", 9, kControls};

// A dialog whose job counts until it is stopped.
class CountingDialog final : public JobDialog
{
public:
    CountingDialog(Prompter& prompter, bool keepStoppedResults, int stopId = kStopId)
        : JobDialog(nullptr, prompter)
    {
        // Button() can only find a control that exists, so the build comes before the connect
        // below.
        BuildDialog(kTemplate, *this);
        SetJobControls({kStartId, kOtherId}, stopId, JobControls::StopWhenIdle::Disabled);
        if (keepStoppedResults) {
            KeepResultsOfStoppedJobs();
        }
        // Connected whatever stopId is: with stopId 0 the dialog has no stop control to manage,
        // yet pressing this button still ends the job.
        connect(Button(kStopId), &QPushButton::clicked, this, [this] { Jobs().Stop(); });
    }

    void StartCounting()
    {
        // The worker gets a reference to m_working, not the dialog. That member is destroyed
        // before the JobDialog base, so the job has to be over by the time the dialog goes away.
        StartJob(
            [&working = m_working](const JobContext& job) {
                int steps = 0;
                while (job.Running().load() != 0) {
                    working = true;
                    ++steps;
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return steps;
            },
            [this](int steps) {
                m_handled.push_back(steps);
                m_closingAtHandling.push_back(IsClosing());
            });
    }

    QPushButton* Button(int id) const { return Control<QPushButton>(*this, id); }

    // Atomic because the worker sets it while the test's thread polls it.
    std::atomic<bool> m_working = false;
    std::vector<int> m_handled;
    std::vector<bool> m_closingAtHandling;
};

class JobDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    void aJobLocksItsControlsAndTheStopControlHoldsTheFocus()
    {
        RecordingPrompter prompter;
        CountingDialog dialog(prompter, false);
        dialog.show();
        // A widget holds the focus only in the active window, so the focus checks below need this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(!dialog.Button(kStopId)->isEnabled());
        dialog.Button(kStartId)->setFocus();
        dialog.StartCounting();
        QVERIFY(dialog.IsJobPending());
        QVERIFY(!dialog.Button(kStartId)->isEnabled());
        QVERIFY(!dialog.Button(kOtherId)->isEnabled());
        QVERIFY(dialog.Button(kStopId)->isEnabled());
        QVERIFY(dialog.Button(kStopId)->hasFocus());

        QTest::mouseClick(dialog.Button(kStopId), Qt::LeftButton);
        QTRY_VERIFY(!dialog.IsJobPending());
        // Pressing stop still delivers the result, although this dialog was built with
        // keepStoppedResults false. The setting makes its difference when the dialog is closed, as
        // the last test shows.
        QCOMPARE(dialog.m_handled.size(), 1u);
        QVERIFY(dialog.Button(kStartId)->isEnabled());
        QVERIFY(dialog.Button(kStartId)->hasFocus());
        QVERIFY(!dialog.Button(kStopId)->isEnabled());
    }

    // Without a stop control the focus a locked control had goes to the next
    // control while the job runs, and comes back after.
    void withoutAStopControlTheFocusComesBackAfterTheJob()
    {
        RecordingPrompter prompter;
        CountingDialog dialog(prompter, false, 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.Button(kStartId)->setFocus();
        dialog.StartCounting();
        QVERIFY(!dialog.Button(kStartId)->hasFocus());
        // Start and save are locked, so this is the one button left that can take the focus.
        QVERIFY(dialog.Button(kStopId)->hasFocus());

        QTest::keyClick(dialog.Button(kStopId), Qt::Key_Space);
        QTRY_VERIFY(!dialog.IsJobPending());
        QVERIFY(dialog.Button(kStartId)->hasFocus());
    }

    // Closing stops the job, waits for it and closes; the result goes to the
    // handler only when the dialog keeps the results of stopped jobs.
    void closingDuringAJobStopsItAndCloses_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("results dropped") << false;
        QTest::newRow("results kept") << true;
    }

    void closingDuringAJobStopsItAndCloses()
    {
        QFETCH(bool, keep);
        RecordingPrompter prompter;
        CountingDialog dialog(prompter, keep);
        dialog.show();
        dialog.StartCounting();
        // Wait until the worker is inside its loop, so that closing meets a job that is really
        // running.
        QTRY_VERIFY(dialog.m_working.load());
        QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.IsJobPending());
        // No events are processed between close() and this check, so a kept result must have been
        // handled before close() returned.
        QCOMPARE(dialog.m_handled.size(), keep ? 1u : 0u);
        if (keep) {
            QVERIFY(dialog.m_closingAtHandling.front());
        }
        QVERIFY(dialog.Button(kStartId)->isEnabled());
        // Processes events for a while, so that a result still queued would show up as a changed
        // count.
        QTest::qWait(20);
        QCOMPARE(dialog.m_handled.size(), keep ? 1u : 0u);
    }
};

} // namespace

KESTRUN_WINDOW_TEST(JobDialogTest);

} // namespace kestrun

#include "JobDialogTest.moc"
