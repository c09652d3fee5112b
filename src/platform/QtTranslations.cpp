/*
 * Loads Qt's Japanese texts from the Qt installation's translations folder.
 */
#include "platform/QtTranslations.h"

#include <QLibraryInfo>
#include <QLocale>

namespace kestrun {

std::unique_ptr<QTranslator> JapaneseQtTranslations()
{
    auto translator = std::make_unique<QTranslator>();
    // QTranslator tries qtbase_ja_JP and then shorter names such as qtbase_ja.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    return translator;
}

} // namespace kestrun
