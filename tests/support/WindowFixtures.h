#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

#include "PlanSetup.h"
#include "RecordingPrompter.h"
#include "TemporaryFolder.h"
#include "document/DocumentFile.h"
#include "document/KestrunDoc.h"
#include "platform/RecentFileList.h"
#include "settings/SettingsStore.h"

namespace kestrun {

// A settings file and documents of one test, in a folder of its own.
struct ShellFolder {
    QString PathOf(const char* name) const { return QString::fromStdString(folder.PathOf(name)); }
    QString SettingsPath() const { return PathOf("3uvnkrnsys.ini"); }

    // Saves a plan whose draw number tells it apart; an empty path when the
    // save failed.
    QString SavePlan(const char* name, const std::string& drawNumber) const
    {
        CKestrunDoc plan;
        plan.SetDrawNumber(drawNumber);
        AppendLine(plan, NumberPattern{{1, 2, 3, 4}});
        const QString path = PathOf(name);
        return SaveDocument(plan, path.toStdString()) ? path : QString();
    }

    QString WriteFile(const char* name, const QByteArray& bytes) const
    {
        const QString path = PathOf(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
        }
        return path;
    }

    TemporaryFolder folder;
};

// Points the user's data folder, where the history lives when the start-up
// directory holds none, at `path` while it lives.
class UserDataFolder
{
public:
    explicit UserDataFolder(const std::string& path) : m_before(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(path));
    }
    ~UserDataFolder() { qputenv("XDG_DATA_HOME", m_before); }
    UserDataFolder(const UserDataFolder&) = delete;
    UserDataFolder& operator=(const UserDataFolder&) = delete;

private:
    QByteArray m_before;
};

} // namespace kestrun
