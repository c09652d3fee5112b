#pragma once

#include <QString>

#include <string>

namespace kestrun {

// A file-dialog filter in the program's own form, description and pattern
// pairs separated by "|" and ended by "||" ("テキストファイル(*.txt)|*.txt||"),
// in Qt's form: one "description (patterns)" entry per pair, separated by
// ";;". A description that already names its pattern in parentheses is kept
// as it is.
QString QtFileFilter(const QString& pairs);

// The path with ".suffix" appended when its file name has no extension, as
// the save dialog's default extension does.
QString WithDefaultSuffix(const QString& path, const QString& suffix);

// A chosen path as the plain libraries open it: in the file system's local
// encoding, so a name of any characters reaches the same file.
std::string LocalPath(const QString& path);

} // namespace kestrun
