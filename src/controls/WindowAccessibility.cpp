#include "WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Qt asks the factories for each class of the object's class chain in turn, most derived first, and
// the last installed factory first. A class with an interface of its own (a dialog, a message box)
// is answered before its chain reaches QWidget, so only plain widget windows end up here. The
// widget interface names a window by its title.
QAccessibleInterface* windowInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}

void installWindowAccessibility() { QAccessible::installFactory(windowInterface); }
