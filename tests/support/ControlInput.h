#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "platform/DialogBuilder.h"

namespace kestrun {

// Replaces the text of the edit `id` as the user types it.
inline void Type(const QWidget& window, int id, const QString& text)
{
    auto* edit = Control<QLineEdit>(window, id);
    edit->clear();
    QTest::keyClicks(edit, text);
}

inline void Click(const QWidget& window, int id)
{
    Control<QAbstractButton>(window, id)->click();
}

} // namespace kestrun
