// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenReader.h"

#include "AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace tarvel {

namespace {

// A never-shown widget that only carries an accessible role.
class RolePart : public QWidget {
public:
    RolePart(QWidget* parent, QAccessible::Role rolle);

    QAccessible::Role accessibleRole() const { return m_rolle; }

private:
    QAccessible::Role m_rolle;
};

QAccessibleInterface* rolePartFactory(const QString&, QObject* objekt)
{
    auto* teil = dynamic_cast<RolePart*>(objekt);
    return teil ? new QAccessibleWidget(teil, teil->accessibleRole()) : nullptr;
}

RolePart::RolePart(QWidget* parent, QAccessible::Role rolle) : QWidget(parent), m_rolle(rolle)
{
    hide();
    askFactoryFor<rolePartFactory>(*this, [](QAccessibleInterface* schnittstelle) {
        const auto* teil = dynamic_cast<const RolePart*>(schnittstelle->object());
        return teil && schnittstelle->role() == teil->accessibleRole();
    });
}

} // namespace

void ScreenReaderAnnouncer::announce(const QString& text)
{
    if (text.isEmpty())
        return;
    if (!m_notification) {
        m_notification = new RolePart(new RolePart(&m_fenster, QAccessible::StatusBar), QAccessible::Notification);
        // The label, not a name of the notification: it also goes to the
        // braille display, which a name alone leaves blank.
        m_text = new QLabel(m_notification);
        m_text->setTextFormat(Qt::PlainText);
        m_text->hide();
    }
    m_text->setText(text);
    QAccessibleEvent gezeigt(m_notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&gezeigt);
}

} // namespace tarvel
