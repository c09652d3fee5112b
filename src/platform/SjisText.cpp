/*
 * Converts between QString and Shift-JIS with UTF-8 as the step between. ToSjis tries the whole
 * text first and goes character by character only when that fails.
 */
#include "platform/SjisText.h"

#include <utility>

#include "core/text/Sjis.h"

namespace kestrun {

QString FromSjis(std::string_view sjis)
{
    const auto utf8 = SjisToUtf8(sjis);
    if (!utf8) {
        // One U+FFFD replaces the whole text, however much of it was convertible.
        return QString(QChar::ReplacementCharacter);
    }
    return QString::fromStdString(*utf8);
}

QString FromSjis(const SjisText& text)
{
    return FromSjis(std::string_view(text.bytes));
}

QString FromUtf8(const Utf8Text& text)
{
    return QString::fromStdString(text.bytes);
}

std::string ToSjis(const QString& text)
{
    if (auto sjis = Utf8ToSjis(text.toStdString())) {
        return std::move(*sjis);
    }
    // Rare: convert one character at a time so only the unconvertible ones
    // are lost.
    std::string converted;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair goes as one piece, so an unconvertible one gives a single "?".
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const auto piece = Utf8ToSjis(text.mid(i, length).toStdString());
        converted += piece ? *piece : std::string("?");
        i += length;
    }
    return converted;
}

} // namespace kestrun
