// SPDX-License-Identifier: GPL-3.0-or-later
#include "Felder.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QValidator>

#include <limits>
#include <optional>

namespace tarvel {

namespace {

std::optional<Separatoren>& separatorenInKraft()
{
    static std::optional<Separatoren> separatoren;
    return separatoren;
}

class LocaleFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange)
            liesSeparatorenAusEinstellungen();
        return false;
    }
};

// The typing rules of the float input field. Invalid makes QLineEdit undo
// the user's edit, but only if the text before it was valid: so every text
// that did not come from typing must be Acceptable, whatever it holds.
class FloatTypingRules : public QValidator {
public:
    FloatTypingRules(QLineEdit* feld, QChar dezimal) : QValidator(feld), m_feld(feld), m_dezimal(dezimal), m_letzterText(feld->text())
    {
        // textChanged comes after validate(): there m_letzterText is still
        // the text before the edit.
        connect(feld, &QLineEdit::textChanged, this, [this](const QString& text) { m_letzterText = text; });
    }

    State validate(QString& vorschlag, int& /*cursor*/) const override
    {
        // setText() clears the undo history, and an undo leaves a redo
        // behind: neither is typing. A user's edit always adds to the
        // history and removes any redo.
        if (!m_feld->isUndoAvailable() || m_feld->isRedoAvailable())
            return Acceptable;
        return ErlaubteEingabe(u16(m_letzterText), u16(vorschlag), m_dezimal.unicode()) ? Acceptable : Invalid;
    }

private:
    QLineEdit* m_feld;
    QChar m_dezimal;
    QString m_letzterText;
};

} // namespace

Separatoren aktuelleSeparatoren()
{
    if (!separatorenInKraft())
        liesSeparatorenAusEinstellungen();
    return *separatorenInKraft();
}

void setzeSeparatoren(Separatoren separatoren)
{
    separatorenInKraft() = separatoren;
}

void liesSeparatorenAusEinstellungen()
{
    const QLocale einstellungen = QLocale::system();
    Separatoren separatoren;
    if (const QString dezimal = einstellungen.decimalPoint(); !dezimal.isEmpty())
        separatoren.dezimal = dezimal.front().unicode();
    if (const QString tausender = einstellungen.groupSeparator(); !tausender.isEmpty())
        separatoren.tausender = tausender.front().unicode();
    setzeSeparatoren(separatoren);
}

void folgeDenEinstellungen()
{
    static QPointer<LocaleFollower> follower;
    liesSeparatorenAusEinstellungen();
    if (follower)
        return;
    follower = new LocaleFollower(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(follower);
}

EditField::EditField(QWidget* parent) : QLineEdit(parent)
{
    // The default limit of 32767 cuts a paste before the typing rules see
    // it: a refused character beyond it would slip through, and a long
    // number would be shortened without a word.
    setMaxLength(std::numeric_limits<int>::max());
}

void EditField::setChangeHandler(std::function<void()> handler)
{
    m_changeHandler = std::move(handler);
}

void EditField::setKeyUpHandler(std::function<void()> handler)
{
    m_keyUpHandler = std::move(handler);
}

namespace {
quint64 keyOf(const QKeyEvent& event)
{
    if (const quint32 scanCode = event.nativeScanCode())
        return (quint64{1} << 32) | scanCode;
    return static_cast<quint32>(event.key());
}
} // namespace

void EditField::keyPressEvent(QKeyEvent* event)
{
    // Before the field handles it: Return may run a handler that opens a box.
    if (!event->isAutoRepeat() && !m_gedrueckt.contains(keyOf(*event)))
        m_gedrueckt.append(keyOf(*event));
    QLineEdit::keyPressEvent(event);
}

void EditField::focusInEvent(QFocusEvent* event)
{
    // Back from another window, or from a field beside it: the release of
    // the Tab that came from the field before is still the user's.
    m_ausAnderemFenster = event->reason() == Qt::ActiveWindowFocusReason;
    QLineEdit::focusInEvent(event);
}

void EditField::focusOutEvent(QFocusEvent* event)
{
    // A box or another window takes the keyboard: what is released after
    // it was pressed there, not here, even if the release comes before the
    // field has the focus back.
    m_gedrueckt.clear();
    if (event->reason() == Qt::ActiveWindowFocusReason)
        m_ausAnderemFenster = true;
    QLineEdit::focusOutEvent(event);
}

bool EditField::endsPressHere(const QKeyEvent& event)
{
    return m_gedrueckt.removeOne(keyOf(event));
}

void EditField::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // A held key repeats its press but is released once.
    if (event->isAutoRepeat())
        return;
    // A release whose press went to another window, such as the Enter that
    // closed a message box, is not typing in this field.
    const bool hierGedrueckt = endsPressHere(*event);
    if ((!hierGedrueckt && m_ausAnderemFenster) || !m_keyUpHandler)
        return;
    // A copy: the handler may set a new one while it runs.
    const auto handler = m_keyUpHandler;
    guarded(handler);
}

FloatInputField::FloatInputField(QWidget* parent) : EditField(parent), m_dezimal(aktuelleSeparatoren().dezimal)
{
    setValidator(new FloatTypingRules(this, QChar(m_dezimal)));
}

void zeige(EditField& feld, const QString& text)
{
    if (feld.text() == text)
        return;
    feld.setText(text);
    feld.setCursorPosition(0);
    // A result too long for its field shows only its start: the whole
    // value stays at hand under the pointer.
    if (feld.isReadOnly())
        feld.setToolTip(text);
}

void Schreibe(EditField& feld, const QString& text)
{
    if (feld.text() == text)
        return;
    zeige(feld, text);
    // A copy: the handler may set a new one while it runs.
    if (const auto handler = feld.m_changeHandler)
        handler();
}

double LeseZahl(const QLineEdit& feld)
{
    const QString text = feld.text();
    return LeseZahl(u16(text), aktuelleSeparatoren());
}

double LeseZahlOderNull(const QLineEdit& feld)
{
    const QString text = feld.text();
    return LeseZahlOderNull(u16(text), aktuelleSeparatoren());
}

std::int32_t LeseGanzzahl(const QLineEdit& feld)
{
    const QString text = feld.text();
    return LeseGanzzahl(u16(text));
}

std::int32_t LeseGanzzahlOderNull(const QLineEdit& feld)
{
    const QString text = feld.text();
    return LeseGanzzahlOderNull(u16(text));
}

QString FormatInduktivitaet(double wert)
{
    return QString::fromStdU16String(FormatInduktivitaet(wert, aktuelleSeparatoren()));
}

QString FormatFestDrei(double wert)
{
    return QString::fromStdU16String(FormatFestDrei(wert, aktuelleSeparatoren()));
}

QString FormatFestZwei(double wert)
{
    return QString::fromStdU16String(FormatFestZwei(wert, aktuelleSeparatoren()));
}

QString FormatGruppiertDrei(double wert)
{
    return QString::fromStdU16String(FormatGruppiertDrei(wert, aktuelleSeparatoren()));
}

QString FormatGanzzahl(std::int32_t wert)
{
    return QString::fromStdU16String(FormatGanzzahl(wert, aktuelleSeparatoren()));
}

} // namespace tarvel
