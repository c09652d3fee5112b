/*
 * Gives chosen buttons their own accessible interface through a factory installed with Qt.
 * ReadAsCheckBox installs the factory and marks the button with a dynamic property; when an
 * interface is wanted, the factory looks for that mark and builds one only for a marked button.
 */
#include "platform/CheckButtonAccessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace kestrun {
namespace {

constexpr const char* kReadAsCheckBoxProperty = "kestrunReadAsCheckBox";

class CheckButtonAccessible final : public QAccessibleWidget
{
public:
    explicit CheckButtonAccessible(QAbstractButton& button)
        : QAccessibleWidget(&button, QAccessible::CheckBox)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button().isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty()) {
            text = Button().text();
        }
        return text;
    }

    QStringList actionNames() const override
    {
        return Button().isEnabled() ? QStringList{toggleAction()} : QStringList{};
    }

    void doAction(const QString& action) override
    {
        // Both actions end in click(), so the checked state and the signals follow as for a user's
        // click. A disabled button ignores them, in step with actionNames, which then offers none.
        if ((action == toggleAction() || action == pressAction()) && Button().isEnabled()) {
            Button().click();
        }
    }

private:
    // The constructor takes only a QAbstractButton, so the static cast back from widget() holds.
    QAbstractButton& Button() const { return *static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* CheckButtonFactory(const QString&, QObject* object)
{
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (button == nullptr || !button->property(kReadAsCheckBoxProperty).toBool()) {
        // Null declines the object, and Qt goes on to its other factories.
        return nullptr;
    }
    return new CheckButtonAccessible(*button);
}

} // namespace

void ReadAsCheckBox(QAbstractButton& button)
{
    // Qt keeps a factory once, however often it is given.
    QAccessible::installFactory(CheckButtonFactory);
    button.setProperty(kReadAsCheckBoxProperty, true);
}

} // namespace kestrun
