#include <QApplication>

#include <clocale>
#include <memory>

#include "app/KestrunApp.h"
#include "app/MainFrame.h"
#include "app/Pictures.h"
#include "app/QtPrompter.h"
#include "app/QtTranslations.h"
#include "settings/SettingsStore.h"
#include "ui/MainView.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Qt takes the user's locale for the C library too; the reports and
    // exports format numbers with printf and need "." as the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setWindowIcon(kestrun::ProgramIcon());
    const std::unique_ptr<QTranslator> qtTranslations = kestrun::JapaneseQtTranslations();
    if (qtTranslations) {
        QApplication::installTranslator(qtTranslations.get());
    }

    kestrun::QtPrompter prompter;
    kestrun::CKestrunApp kestrun(prompter, kestrun::SettingsStore::DefaultFilePath());
    if (!kestrun.InitInstance(QApplication::arguments().mid(1))) {
        return 1;
    }
    auto* view = new kestrun::CKestrunView(kestrun.Documents(), kestrun.MainFrame(), kestrun.Settings(), prompter);
    kestrun.MainFrame().setCentralWidget(view);
    view->OnInitialUpdate();
    kestrun.MainFrame().show();
    return QApplication::exec();
}
