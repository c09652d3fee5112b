#include <QApplication>

#include <clocale>
#include <memory>

#include "app/KestrunApp.h"
#include "platform/Pictures.h"
#include "platform/QtPrompter.h"
#include "platform/QtTranslations.h"
#include "ui/MainFrame.h"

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
    kestrun.MainFrame().show();
    kestrun.CheckForNewResults();
    return QApplication::exec();
}
