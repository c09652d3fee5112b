#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "core/text/TypedText.h"

namespace kestrun {

// The boundary between the model's Shift-JIS texts and the widgets' QString.
// Bytes without a Unicode form (never produced by the program itself) come
// out as U+FFFD; a character without a Shift-JIS form becomes "?".
QString FromSjis(std::string_view sjis);
QString FromSjis(const SjisText& text);
// The libraries' UTF-8 texts.
QString FromUtf8(const Utf8Text& text);
std::string ToSjis(const QString& text);

} // namespace kestrun
