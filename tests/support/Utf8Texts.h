#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace kestrun {

// The Japanese texts a window test expects, written as UTF-8 literals.
inline QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

inline QStringList Utf8List(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts) {
        list.append(Utf8(text));
    }
    return list;
}

} // namespace kestrun
