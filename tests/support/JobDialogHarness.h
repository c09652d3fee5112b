#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <memory>
#include <string>

#include "RecordingPrompter.h"
#include "TemporaryFolder.h"
#include "platform/DialogBuilder.h"
#include "settings/SettingsStore.h"
#include "ui/PlayerSession.h"

namespace kestrun {

// A window test's job dialog: a folder of its own with the settings and the
// history the dialog opens on (its file and its store), the recording prompter, and the clicks
// and waits every such test makes. The test makes `dialog`.
template <class Dialog> struct JobDialogHarness {
    static constexpr int kJobTimeout = 60000;

    QAbstractButton& Button(int id) const { return *Control<QAbstractButton>(*dialog, id); }
    void Click(int id) const { Button(id).click(); }
    QString Text(int id) const { return Control<QLineEdit>(*dialog, id)->text(); }
    // Until the job's handler has run.
    bool WaitForTheJob() const
    {
        return QTest::qWaitFor([this] { return !dialog->IsJobPending(); }, kJobTimeout);
    }
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& message : prompter.messages) {
            texts.append(message.text);
        }
        return texts;
    }

    TemporaryFolder folder;
    RecordingPrompter prompter;
    SettingsStore settings{QString::fromStdString(folder.PathOf("3uvnkrnsys.ini"))};
    std::string path = folder.PathOf("Numbers4DB.dat");
    // The history's one store, as the program's session owns it.
    PlayerSession session{path};
    HistoryStore& store = session.History();
    std::unique_ptr<Dialog> dialog;
};

} // namespace kestrun
