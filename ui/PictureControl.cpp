// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureControl.h"

#include "Daten.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace tarvel {

namespace {

// A picture that acts as a button: a screen reader sees a push button it
// can press, besides the focus action every focusable widget offers.
class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(PictureControl* bild) : QAccessibleWidget(bild, QAccessible::Button) {}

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
    return bild && bild->actsAsButton() ? new PictureButtonAccessible(bild) : nullptr;
}

} // namespace

PictureControl::PictureControl(PictureListSource bilder, int bildIndex, const QColor& hintergrund, QWidget* parent)
    : QWidget(parent), m_bilder(std::move(bilder)), m_index(bildIndex), m_hintergrund(hintergrund)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (m_gestreckt.isNull() && m_bilder) {
        if (const PictureList* bilder = m_bilder()) {
            const QImage& bild = bilder->bild(m_index);
            if (!bild.isNull())
                m_gestreckt = QPixmap::fromImage(bild.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    QPainter painter(this);
    painter.fillRect(rect(), m_hintergrund);
    painter.drawPixmap(0, 0, m_gestreckt);
    paintFocusFrame(painter);
}

void PictureControl::actAsButton()
{
    // Asked only once the application exists: a factory installed before
    // it is never consulted.
    static const bool fabrikInstalliert = [] {
        QAccessible::installFactory(pictureButtonFactory);
        return true;
    }();
    Q_UNUSED(fabrikInstalliert);
    m_knopf = true;
    // An interface made before (with accessibility on from the start, the
    // widget's creation asks for one) would stay cached as a plain widget.
    QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(this);
    if (schnittstelle && !dynamic_cast<PictureButtonAccessible*>(schnittstelle))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(schnittstelle));
    // Tab only: a click opens the window without leaving a frame behind.
    setFocusPolicy(Qt::TabFocus);
}

void PictureControl::press()
{
    emit clicked();
}

void PictureControl::paintFocusFrame(QPainter& painter) const
{
    if (!m_knopf || !hasFocus())
        return;
    QStyleOptionFocusRect rahmen;
    rahmen.initFrom(this);
    rahmen.rect = rect().adjusted(1, 1, -1, -1);
    rahmen.backgroundColor = m_hintergrund;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &rahmen, &painter, this);
}

void PictureControl::keyPressEvent(QKeyEvent* event)
{
    const bool drueckt = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!m_knopf || !drueckt || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        press();
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureControl::resizeEvent(QResizeEvent*)
{
    m_gestreckt = QPixmap();
}

} // namespace tarvel
