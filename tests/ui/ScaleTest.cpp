#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <map>
#include <utility>

#include "AnalysisWindowFixture.h"
#include "LayoutChecks.h"
#include "TestApplication.h"
#include "WindowTestMain.h"
#include "WindowTour.h"
#include "platform/DialogBuilder.h"
#include "platform/Pictures.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"

namespace kestrun {
namespace {

// Runs at each screen scale CTest gives it in QT_SCALE_FACTOR, and within
// each with the usual desktop font and a larger one.
constexpr int kUsualDesktopPoints = 9;
constexpr int kLargeDesktopPoints = 12;

// The desktop font for the life of a test, as the platform theme sets it.
class DesktopFont
{
public:
    explicit DesktopFont(int points) : m_before(QApplication::font())
    {
        QFont font = m_before;
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(m_before); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont m_before;
};

void AddFontRows(const char* window)
{
    for (const int points : {kUsualDesktopPoints, kLargeDesktopPoints}) {
        QTest::addRow("%s, %d pt desktop", window, points) << points;
    }
}

QString Findings(const QStringList& findings)
{
    return findings.join(QLatin1Char('\n'));
}

// Texts cut and controls across the form's group frames and the outlines
// it paints itself.
QStringList LayoutFaults(const QWidget& form, QList<Outline> outlines = {})
{
    outlines.append(GroupFrames(form));
    QStringList faults = TextsOverflowing(form) + ControlsCrossing(form, outlines) + ChartTextsCut(form);
    // The charts on the other pages are laid out once shown.
    for (QTabWidget* pages : form.findChildren<QTabWidget*>()) {
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            faults += ChartTextsCut(form);
        }
    }
    return faults;
}

void VerifyLayout(const QWidget& form, const QList<Outline>& outlines = {})
{
    const QStringList faults = LayoutFaults(form, outlines);
    QVERIFY2(faults.isEmpty(), qPrintable(Findings(faults)));
}

// A painted panel shows its sides and bottom; its header strip hides the
// top and the upper ends of the sides.
QList<Outline> PanelOutlines(const CKestrunView& view)
{
    QList<Outline> outlines;
    for (const CKestrunView::Panel& panel : view.Panels()) {
        const QRect& box = panel.outline;
        outlines.append(Outline{QRect(QPoint(box.left(), panel.headerStrip.bottom() + 1),
                                      QPoint(box.right() - 1, box.bottom() - 1)),
                                false});
    }
    return outlines;
}

// How many pixels of two images of one size differ.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// A picture blown up pixel for pixel to twice its size is made of 2 × 2
// blocks of one colour each.
int MixedBlocks(const QImage& image)
{
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                             image.pixel(x + 1, y + 1) != corner
                         ? 1
                         : 0;
        }
    }
    return mixed;
}

// Whether the opaque pixels of `picture` stand somewhere in `image` as they
// are; its antialiased edges blend with what lies under them.
bool Shows(const QImage& image, const QImage& picture)
{
    const auto matchesAt = [&](int left, int top) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (qAlpha(pixel) == 255 && image.pixel(left + x, top + y) != pixel) {
                    return false;
                }
            }
        }
        return true;
    };
    for (int top = 0; top + picture.height() <= image.height(); ++top) {
        for (int left = 0; left + picture.width() <= image.width(); ++left) {
            if (matchesAt(left, top)) {
                return true;
            }
        }
    }
    return false;
}

QImage Rgb(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class ScaleTest final : public QObject
{
    Q_OBJECT

private slots:
    // The checks themselves: a text too long for its label, a check box
    // whose text runs across a group's frame, and a field across a panel's
    // side are found; the same controls laid out well are not.
    void theChecksFindCutTextsAndControlsAcrossOutlines()
    {
        QDialog form;
        form.setFixedSize(400, 200);
        auto* group = new QGroupBox(QStringLiteral("Group"), &form);
        group->setGeometry(10, 10, 150, 100);
        auto* label = new QLabel(QStringLiteral("A label"), &form);
        label->setGeometry(20, 40, 100, 20);
        auto* check = new QCheckBox(QStringLiteral("Check"), &form);
        check->setGeometry(20, 70, 100, 20);
        auto* field = new QLineEdit(&form);
        field->setGeometry(200, 40, 80, 20);
        const QList<Outline> panel{Outline{QRect(190, 30, 150, 100), false}};
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto checks = [&] {
            return TextsOverflowing(form) + ControlsCrossing(form, panel + GroupFrames(form));
        };
        QCOMPARE(checks(), QStringList{});

        label->setText(QStringLiteral("A label far too long for its hundred pixels"));
        check->setText(QStringLiteral("Check box text across the frame"));
        check->resize(300, 20);
        field->move(170, 40);
        const QString findings = Findings(checks());
        for (const QString& expected :
             {QStringLiteral("far too long for its hundred pixels\" (20,40 100x20): text drawn"),
              QStringLiteral("across the frame\" (20,70 300x20): drawn at (20,73"),
              QStringLiteral(
                  "QLineEdit \"\" (170,40 80x20): drawn at (170,40 80x20) crosses the outline (190,30")}) {
            QVERIFY2(findings.contains(expected), qPrintable(findings));
        }
    }

    // A field as short as the templates make them still shows the bottoms of
    // g, p, y and / and the tops of ideographs.
    void aFieldShowsItsTextsDescendersAndAscenders()
    {
        static constexpr ControlTemplate kControls[] = {
            {1, ControlKind::Edit, "", 10, 10, 120, 12, ReadOnly},
            {2, ControlKind::Edit, "", 10, 30, 120, 12},
        };
        const DialogTemplate form{0, "", 140, 50, "MS UI Gothic", 9, kControls};
        QDialog dialog;
        BuildDialog(form, dialog);
        for (const int id : {1, 2}) {
            Control<QLineEdit>(dialog, id)->setText(QStringLiteral("gjpqy/_ 漢字（かな）"));
            Control<QLineEdit>(dialog, id)->setReadOnly(true); // the checks read read-only fields
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        VerifyLayout(dialog);
    }

    void runsAtTheScaleItWasGiven()
    {
        const QByteArray given = qgetenv("QT_SCALE_FACTOR");
        const qreal expected = given.isEmpty() ? 1.0 : given.toDouble();
        QCOMPARE(qApp->devicePixelRatio(), expected);
    }

    void everyDialogShowsItsTextsWholeAndInsideItsFrames_data()
    {
        QTest::addColumn<int>("points");
        for (const char* window :
             {"main form", "about", "axis digits", "results server", "database", "analysis", "back-test",
              "draw table", "history import", "filters", "number prediction", "pattern prediction",
              "prediction extraction", "print settings", "ledger", "purchase"}) {
            AddFontRows(window);
        }
    }

    void everyDialogShowsItsTextsWholeAndInsideItsFrames()
    {
        QFETCH(int, points);
        static const std::map<QString, const DialogTemplate& (*)()> kTemplates{
            {QStringLiteral("main form"), MainFormTemplate},
            {QStringLiteral("about"), AboutBoxTemplate},
            {QStringLiteral("axis digits"), AxisDigitDialogTemplate},
            {QStringLiteral("results server"), ResultsServerDialogTemplate},
            {QStringLiteral("database"), DataBaseDialogTemplate},
            {QStringLiteral("analysis"), AnalysisDialogTemplate},
            {QStringLiteral("back-test"), BackTestDialogTemplate},
            {QStringLiteral("draw table"), DrawTableDialogTemplate},
            {QStringLiteral("history import"), HistoryImportDialogTemplate},
            {QStringLiteral("filters"), LineFilterDialogTemplate},
            {QStringLiteral("number prediction"), NumberPredictionDialogTemplate},
            {QStringLiteral("pattern prediction"), PatternPredictionDialogTemplate},
            {QStringLiteral("prediction extraction"), PredictionExtractDialogTemplate},
            {QStringLiteral("print settings"), PrintSettingDialogTemplate},
            {QStringLiteral("ledger"), LedgerDialogTemplate},
            {QStringLiteral("purchase"), PurchaseDialogTemplate},
        };
        const QString row = QString::fromUtf8(QTest::currentDataTag());
        const DesktopFont desktop(points);
        QDialog dialog;
        BuildDialog(kTemplates.at(row.section(QLatin1Char(','), 0, 0))(), dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        VerifyLayout(dialog);
    }

    void theMainViewKeepsItsTextsAndControlsInsideItsPanels_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("game");
        for (const int points : {kUsualDesktopPoints, kLargeDesktopPoints}) {
            QTest::addRow("main view, %d pt desktop", points) << points << id::GameNumbers4;
            QTest::addRow("ナンバーズ3 main view, %d pt desktop", points) << points << id::GameNumbers3;
        }
    }

    void theMainViewKeepsItsTextsAndControlsInsideItsPanels()
    {
        QFETCH(int, points);
        QFETCH(int, game);
        const DesktopFont desktop(points);
        TestApplication form;
        form.app.InitInstance({});
        CMainFrame& frame = form.app.MainFrame();
        frame.Action(game)->trigger();
        CKestrunView& view = form.app.View();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The frame shows the whole form, however large the font made it.
        QCOMPARE(frame.centralWidget()->size(), view.size());
        VerifyLayout(view, PanelOutlines(view));
        // The texts the form shows once it has lines.
        QVERIFY(CreateEveryNumber(view));
        VerifyLayout(view, PanelOutlines(view));
    }

    // The windows as the program opens them, with the texts they show once
    // the history is analysed and the plan has lines.
    void everyWindowKeepsItsTextsWholeAsTheProgramOpensIt_data()
    {
        QTest::addColumn<int>("points");
        AddFontRows("windows");
    }

    void everyWindowKeepsItsTextsWholeAsTheProgramOpensIt()
    {
        QFETCH(int, points);
        const DesktopFont desktop(points);
        AnalysisWindow analysis(NumberedDraws(120));
        QVERIFY(CreateEveryNumber(analysis.View()));
        const QStringList faults = FaultsOfEveryWindow(analysis.shell.app, QStringLiteral("1"),
                                                       [](QWidget& window) { return LayoutFaults(window); });
        QVERIFY2(faults.isEmpty(), qPrintable(Findings(faults)));
    }

    void thePanelsGrowWithTheForm()
    {
        const auto panelsAt = [](int points) {
            const DesktopFont desktop(points);
            TestApplication form;
            form.app.InitInstance({});
            const CKestrunView& view = form.app.View();
            return std::pair{view.Panels().back().outline, view.size()};
        };
        const auto [usualPanel, usualForm] = panelsAt(kUsualDesktopPoints);
        const auto [largePanel, largeForm] = panelsAt(kLargeDesktopPoints);
        QVERIFY(largeForm.width() > usualForm.width() * 5 / 4);
        // The lowest panel ends as far inside the form's corner at either size.
        const auto marginRight = [](QRect panel, QSize form) {
            return double(form.width() - panel.right()) / form.width();
        };
        QVERIFY(std::abs(marginRight(largePanel, largeForm) - marginRight(usualPanel, usualForm)) < 0.01);
        QVERIFY(largePanel.bottom() > usualPanel.bottom() * 5 / 4);
    }

    // A toolbar button drawn at twice the pixel density is a picture of its
    // own, not the small one blown up; the toolbar shows it as drawn.
    void toolbarIconsAreDrawnForThePixelDensity()
    {
        TestApplication form;
        form.app.InitInstance({});
        CMainFrame& frame = form.app.MainFrame();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        auto* toolBar = frame.findChild<QToolBar*>();
        QVERIFY(toolBar != nullptr);
        const qreal ratio = frame.devicePixelRatioF();
        int buttons = 0;
        for (QAction* action : toolBar->actions()) {
            if (action->icon().isNull()) {
                continue;
            }
            ++buttons;
            const QSize size = toolBar->iconSize();
            const QImage small = Rgb(action->icon().pixmap(size, 1.0));
            const QImage sharp = Rgb(action->icon().pixmap(size, 2.0));
            QCOMPARE(sharp.size(), size * 2);
            // Smoothed, it would be that blur. Blown up pixel for pixel, a
            // round outline would be a staircase of 2 × 2 blocks (a picture
            // of straight lines on whole pixels is the same either way).
            const QImage smoothed = small.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QString what = action->text();
            QVERIFY2(DifferingPixels(sharp, smoothed) > sharp.width() * sharp.height() / 10,
                     qPrintable(what));
            if (action == frame.Action(id::AppAbout)) {
                QVERIFY(MixedBlocks(sharp) > sharp.width() * sharp.height() / 4 / 5);
            }
            // At a whole scale the button shows the picture pixel for pixel.
            if (ratio == std::floor(ratio) && action->isEnabled()) {
                QWidget* button = toolBar->widgetForAction(action);
                const QImage shown = Rgb(button->grab());
                QVERIFY2(Shows(shown, Rgb(action->icon().pixmap(size, ratio))), qPrintable(what));
            }
        }
        QVERIFY(buttons >= 10);
    }

    void theBusyPictureIsDrawnForThePixelDensity()
    {
        TestApplication form;
        form.app.InitInstance({});
        form.app.MainFrame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.app.MainFrame()));
        const auto* busy = Control<QLabel>(form.app.View(), id::BusyPicture);
        const QPixmap picture = busy->pixmap();
        const qreal ratio = busy->devicePixelRatioF();
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture.size(), QSize(24, 24) * ratio);
        // Drawn anew, not the 24-pixel picture stretched.
        if (ratio > 1.0) {
            const QImage sharp = Rgb(picture);
            const QImage blownUp = Rgb(BusyFrame(id::BusyFrame0, 1.0)).scaled(sharp.size());
            QVERIFY(DifferingPixels(sharp, blownUp) > sharp.width() * sharp.height() / 10);
        }
    }
};

KESTRUN_WINDOW_TEST(ScaleTest);

} // namespace kestrun

#include "ScaleTest.moc"
