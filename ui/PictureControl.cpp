// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureControl.h"

#include "AccessibleFactory.h"
#include "Daten.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace tarvel {

namespace {

// A picture that acts as a button: a screen reader sees a push button it
// can press, with the key that presses it.
class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(PictureControl* bild) : QAccessibleWidget(bild, QAccessible::Button) {}

    QString text(QAccessible::Text art) const override
    {
        // The shortcut is the one text answered here; name and description come from the widget's
        // own accessible properties.
        if (art == QAccessible::Accelerator)
            return static_cast<const PictureControl*>(widget())->key().toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(art);
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& aktion) override
    {
        if (aktion == pressAction())
            static_cast<PictureControl*>(widget())->press();
        else
            QAccessibleWidget::doAction(aktion);
    }
};

QAccessibleInterface* pictureButtonFactory(const QString&, QObject* objekt)
{
    auto* bild = qobject_cast<PictureControl*>(objekt);
    // For a picture that is not a button, nullptr lets Qt fall back to its other factories.
    return bild && bild->actsAsButton() ? new PictureButtonAccessible(bild) : nullptr;
}

} // namespace

PictureControl::PictureControl(PictureListSource bilder, int bildIndex, const QColor& hintergrund, QWidget* parent)
    : QWidget(parent), m_bilder(std::move(bilder)), m_index(bildIndex), m_hintergrund(hintergrund)
{
    // Qt then does not clear the area before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureControl::paintEvent(QPaintEvent* /*event*/)
{
    // Stretched at the first paint and kept for later ones. While the source gives nullptr the
    // image stays null, only the background appears, and the next paint asks again.
    if (m_gestreckt.isNull() && m_bilder) {
        if (const PictureList* bilder = m_bilder())
            m_gestreckt = bilder->shown(m_index, size());
    }
    QPainter painter(this);
    painter.fillRect(rect(), m_hintergrund);
    painter.drawImage(0, 0, m_gestreckt);
}

void PictureControl::actAsButton(const QKeySequence& taste)
{
    // Set before the factory is involved, because pictureButtonFactory returns nullptr while this
    // flag is false.
    m_knopf = true;
    askFactoryFor<pictureButtonFactory>(
        *this, [](QAccessibleInterface* schnittstelle) { return dynamic_cast<PictureButtonAccessible*>(schnittstelle) != nullptr; });
    // Anywhere in the picture's window: the picture itself takes no focus.
    m_taste = new QShortcut(taste, this);
    connect(m_taste, &QShortcut::activated, this, &PictureControl::press);
}

QKeySequence PictureControl::key() const
{
    return m_taste ? m_taste->key() : QKeySequence();
}

void PictureControl::press()
{
    emit clicked();
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed, even outside it, so dragging off the
    // picture cancels the click. At 217 pixels wide, x = 216 still counts and 217 does not.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureControl::resizeEvent(QResizeEvent* /*event*/)
{
    // A null image makes the next paintEvent stretch the picture again for the new size.
    m_gestreckt = QImage();
}

} // namespace tarvel
