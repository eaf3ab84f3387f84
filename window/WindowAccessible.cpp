#include "WindowAccessible.h"

#include "U_Vorlands.h"

#include <QAccessibleWidget>

QAccessibleInterface* WindowAccessibleFactory(const QString&, QObject* object)
{
    if (auto* form = qobject_cast<TForm1*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}
