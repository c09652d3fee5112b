#pragma once

#include <QTranslator>

#include <memory>

namespace kestrun {

// The program speaks Japanese whatever the user's locale, so Qt's own
// windows (file and print dialogs, message-box buttons) are made to speak it
// too: main installs this translator. Null when Qt's Japanese translations
// are not installed; the program then runs with Qt's English texts.
std::unique_ptr<QTranslator> JapaneseQtTranslations();

} // namespace kestrun
