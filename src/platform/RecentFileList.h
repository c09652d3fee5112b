#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

namespace kestrun {

// The recent-file list: the last four documents opened or saved, most
// recent first, kept in the settings file's section "Recent File List" as
// keys File1 .. File4.
class RecentFileList
{
public:
    static constexpr int kSize = 4;

    explicit RecentFileList(const QString& settingsPath);

    const QStringList& Files() const { return m_files; }
    // Puts the file first, dropping an earlier entry of it and the oldest
    // entry beyond four, and writes the list.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Write();

    QSettings m_settings;
    QStringList m_files;
};

} // namespace kestrun
