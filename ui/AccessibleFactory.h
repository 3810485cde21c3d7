// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Has Qt ask a factory of Tarvel's for a widget's accessible interface.

#include <QAccessible>
#include <QWidget>

namespace tarvel {

// Installs the factory once, and drops the interface Qt may already have
// made and cached for the widget (with accessibility on from the start, a
// widget's creation asks for one) unless `ours` says the factory made it.
// Call once the application exists: a factory installed before it is never
// asked.
template <QAccessible::InterfaceFactory fabrik>
void askFactoryFor(QWidget& widget, bool (*ours)(QAccessibleInterface*))
{
    static const bool installiert = [] {
        QAccessible::installFactory(fabrik);
        return true;
    }();
    Q_UNUSED(installiert);
    QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(&widget);
    if (schnittstelle && !ours(schnittstelle))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(schnittstelle));
}

} // namespace tarvel
