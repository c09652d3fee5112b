/*
 * Stateless conversions of filters and paths between the program's form and the one Qt or the file
 * libraries take.
 */
#include "platform/FileFilter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace kestrun {

QString QtFileFilter(const QString& pairs)
{
    // Skipping empty parts drops what the closing "||" leaves; a last description without a
    // pattern is ignored by the loop.
    const QStringList parts = pairs.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        // Qt separates patterns with blanks, the program's own form with ";".
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // "Text" with "*.txt;*.log" becomes "Text (*.txt *.log)".
        const bool named = description.contains(QLatin1Char('(') + patterns + QLatin1Char(')'));
        entries.append(named ? description
                             : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

QString WithDefaultSuffix(const QString& path, const QString& suffix)
{
    // The suffix comes without its dot.
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + suffix : path;
}

std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace kestrun
