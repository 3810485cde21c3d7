// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenFit.h"

#include "Fehlerbericht.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

namespace tarvel {

namespace {

class ScreenFitter : public QObject {
public:
    explicit ScreenFitter(QWidget& fenster) : QObject(&fenster), m_fenster(fenster) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_fenster && event->type() == QEvent::Show) {
            fit();
            m_rahmenUnbekannt = true;
        } else if (watched == &m_fenster && event->type() == QEvent::WindowActivate && m_rahmenUnbekannt) {
            // A window manager adds its frame only once the window is shown:
            // the first fit took the title bar for nothing.
            m_rahmenUnbekannt = false;
            fit();
        } else if (watched == &m_fenster && event->type() == QEvent::Resize && m_rollbereich)
            m_rollbereich->resize(m_fenster.size());
        return false;
    }

private:
    void fit();
    void moveControlsIntoScrollArea();

    QWidget& m_fenster;
    QScrollArea* m_rollbereich = nullptr;
    bool m_rahmenUnbekannt = false;
};

void ScreenFitter::fit()
{
    const QScreen* bildschirm = m_fenster.screen();
    if (!bildschirm)
        return;
    // The frame as far as it is known by now; the free area is for all of it.
    const QRect innen = m_fenster.geometry();
    const QRect aussen = m_fenster.frameGeometry();
    // At a fractional scale a frame's logical size is rounded down: one
    // pixel more on each framed side keeps the whole frame on the screen.
    const auto seite = [](int rand) { return rand > 0 ? rand + 1 : 0; };
    const QMargins rahmen(seite(innen.left() - aussen.left()), seite(innen.top() - aussen.top()),
                          seite(aussen.right() - innen.right()), seite(aussen.bottom() - innen.bottom()));
    const QRect frei = bildschirm->availableGeometry();
    const QSize platz = frei.marginsRemoved(rahmen).size();
    // Controls already in the scroll area keep their designed size there.
    const QSize entwurf = m_rollbereich ? m_rollbereich->widget()->size() : m_fenster.size();
    if (entwurf.width() <= platz.width() && entwurf.height() <= platz.height())
        return;

    const QSize passend = entwurf.boundedTo(platz);
    if (!m_fenster.layout() && !m_rollbereich)
        moveControlsIntoScrollArea();
    if (m_fenster.minimumSize() == m_fenster.maximumSize())
        m_fenster.setFixedSize(passend);
    else
        m_fenster.resize(passend);
    if (!frei.contains(QRect(m_fenster.pos(), passend.grownBy(rahmen))))
        m_fenster.move(frei.topLeft());
}

void ScreenFitter::moveControlsIntoScrollArea()
{
    QWidget* fokus = m_fenster.focusWidget();
    m_rollbereich = new QScrollArea(&m_fenster);
    m_rollbereich->setFrameShape(QFrame::NoFrame);
    m_rollbereich->setFocusPolicy(Qt::NoFocus);
    auto* inhalt = new QWidget;
    inhalt->setFixedSize(m_fenster.size());
    // In the window first, so that the controls stay in the same window and
    // keep their Tab order when they move.
    m_rollbereich->setWidget(inhalt);
    // In their stacking order: a label over the picture stays over it.
    const QObjectList kinder = m_fenster.children();
    for (QObject* kind : kinder) {
        auto* control = qobject_cast<QWidget*>(kind);
        if (!control || control == m_rollbereich || control->isWindow())
            continue;
        const bool versteckt = control->isHidden();
        control->setParent(inhalt);
        control->setHidden(versteckt);
    }
    m_rollbereich->resize(m_fenster.size());
    m_rollbereich->show();
    if (fokus)
        fokus->setFocus();
    // Tab brings its control into view by itself; a click or the program may
    // focus one too.
    QObject::connect(qApp, &QApplication::focusChanged, m_rollbereich, [this, inhalt](QWidget*, QWidget* neu) {
        guarded([&] {
            if (neu && inhalt->isAncestorOf(neu))
                m_rollbereich->ensureWidgetVisible(neu);
        });
    });
}

class WholeKeeper : public QObject {
public:
    explicit WholeKeeper(QWidget& fenster) : QObject(&fenster), m_fenster(fenster) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_fenster && m_fenster.isVisible() &&
            (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate || event->type() == QEvent::Resize))
            holeZurueck();
        return false;
    }

private:
    void holeZurueck()
    {
        const QScreen* bildschirm = m_fenster.screen();
        if (!bildschirm)
            return;
        const QRect frei = bildschirm->availableGeometry();
        // A resize reaches the frame only later: the frame's borders as they were.
        const QRect rahmen = m_fenster.frameGeometry();
        const QRect innen = m_fenster.geometry();
        const QRect aussen(rahmen.topLeft(), m_fenster.size().grownBy(QMargins(innen.left() - rahmen.left(),
                                                                             innen.top() - rahmen.top(),
                                                                             rahmen.right() - innen.right(),
                                                                             rahmen.bottom() - innen.bottom())));
        if (frei.contains(aussen))
            return;
        const int x = std::clamp(aussen.left(), frei.left(), std::max(frei.left(), frei.right() + 1 - aussen.width()));
        const int y = std::clamp(aussen.top(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - aussen.height()));
        m_fenster.move(x, y);
    }

    QWidget& m_fenster;
};

} // namespace

void keepWhollyOnScreen(QWidget& fenster)
{
    fenster.installEventFilter(new WholeKeeper(fenster));
}

void keepOnScreen(QWidget& fenster)
{
    fenster.installEventFilter(new ScreenFitter(fenster));
}

} // namespace tarvel
