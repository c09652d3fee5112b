/*
 * Keeps a most-recent-first list of paths in memory and mirrors it to an INI file. The constructor
 * reads the file once; after that, changes go to the list first and Write() stores it whole.
 */
#include "platform/RecentFileList.h"

namespace kestrun {
namespace {

const QString kSection = QStringLiteral("Recent File List");

QString KeyOf(int index)
{
    // Keys count from 1: index 0 is File1.
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

RecentFileList::RecentFileList(const QString& settingsPath) : m_settings(settingsPath, QSettings::IniFormat)
{
    m_settings.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i) {
        const QString path = m_settings.value(KeyOf(i)).toString();
        // Skipping empty entries closes gaps in the stored numbering.
        if (!path.isEmpty()) {
            m_files.append(path);
        }
    }
    m_settings.endGroup();
}

void RecentFileList::Add(const QString& path)
{
    // Removing the path first moves a known file to the front instead of listing it twice.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > kSize) {
        m_files.removeLast();
    }
    Write();
}

void RecentFileList::Remove(const QString& path)
{
    if (m_files.removeAll(path) > 0) {
        Write();
    }
}

void RecentFileList::Write()
{
    m_settings.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i) {
        if (i < m_files.size()) {
            m_settings.setValue(KeyOf(i), m_files[i]);
        } else {
            // Clears keys left over from a longer list, which would otherwise come back at the
            // next start.
            m_settings.remove(KeyOf(i));
        }
    }
    m_settings.endGroup();
    m_settings.sync();
}

} // namespace kestrun
