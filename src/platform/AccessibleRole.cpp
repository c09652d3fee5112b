/*
 * Stores the wanted role as a property on the widget, from which a shared factory builds the
 * accessible interface when Qt asks for one.
 */
#include "platform/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace kestrun {
namespace {

constexpr const char* kRoleProperty = "kestrunAccessibleRole";

QAccessibleInterface* RoleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = object != nullptr ? object->property(kRoleProperty) : QVariant();
    if (widget == nullptr || !role.isValid()) {
        // Null lets Qt try its other factories, so widgets without the property keep their usual
        // interface.
        return nullptr;
    }
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void ReadAsRole(QWidget& widget, QAccessible::Role role)
{
    // Qt keeps a factory once, however often it is given.
    QAccessible::installFactory(RoleFactory);
    widget.setProperty(kRoleProperty, static_cast<int>(role));
}

} // namespace kestrun
