// SPDX-License-Identifier: GPL-3.0-or-later
#include "BorderedLabel.h"

#include "Farben.h"
#include "Fehlerbericht.h"
#include "Fenstertexte.h"
#include "QtText.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace tarvel {

// Frames a centred text in the label's own colour and, once allowed, lets the mouse select and
// copy it. A left press switches selecting on; a left release with nothing selected, or a changed
// text, switches it off again.
BorderedLabel::BorderedLabel(const QString& text, const QColor& rahmen, QWidget* parent)
    : QLabel(text, parent), m_rahmen(rahmen)
{
    setContentsMargins(3, 3, 3, 3);
    setAlignment(Qt::AlignCenter);
    setBackgroundColour(*this, clSilver);
}

void BorderedLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    QPen stift(m_rahmen, 3);
    stift.setJoinStyle(Qt::MiterJoin);
    painter.setPen(stift);
    // A 3-pixel pen straddles its path, so the rectangle moves in by half of that, 1.5: the stroke
    // then fills the band from 0 to 3 that the margins keep free of text.
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

void BorderedLabel::allowSelecting()
{
    m_auswaehlbar = true;
}

void BorderedLabel::setSelectable(bool auswaehlbar)
{
    setTextInteractionFlags(auswaehlbar ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    // A selectable label takes the focus on a click; the display never does,
    // so that typing goes on in the field.
    setFocusPolicy(Qt::NoFocus);
}

void BorderedLabel::setTextEndingSelection(const QString& neu)
{
    // Compared before setText, while text() still gives the old one.
    if (neu != text())
        setSelectable(false);
    setText(neu);
}

void BorderedLabel::endEmptySelection()
{
    if (textInteractionFlags() != Qt::NoTextInteraction && !hasSelectedText())
        setSelectable(false);
}

void BorderedLabel::mousePressEvent(QMouseEvent* event)
{
    // Must precede the base handler, which starts a selection only if the flags already allow it.
    if (m_auswaehlbar && event->button() == Qt::LeftButton)
        setSelectable(true);
    QLabel::mousePressEvent(event);
}

void BorderedLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        endEmptySelection();
}

void BorderedLabel::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_auswaehlbar) {
        QLabel::contextMenuEvent(event);
        return;
    }
    // A label's own menu offers only links to copy.
    const QString kopie = hasSelectedText() ? selectedText() : text();
    // popup returns at once, so the menu lives on the heap and deletes itself when closed. The
    // action keeps the text as it was on opening.
    auto* menue = new QMenu(this);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    menue->addAction(qt(fenstertext::Kopieren), this, [kopie] {
        guarded([&kopie] { QGuiApplication::clipboard()->setText(kopie); });
    });
    menue->popup(event->globalPos());
    event->accept();
}

} // namespace tarvel
