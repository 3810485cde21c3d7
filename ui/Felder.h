// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number fields of the coil windows, the separators they follow and
// the one function that writes a field. A field's key-up handler runs in
// the guard, which comes with this header.

#include "Fehlerbericht.h"
#include "Zahlentext.h"

#include <QLineEdit>
#include <QString>

#include "QtText.h"

#include <functional>

namespace tarvel {

// The separators in force: read from the regional settings at start and
// again on every change of them; '.' and ',' where the settings give none.
// Read on first use if nothing has set them before.
Separatoren aktuelleSeparatoren();
void setzeSeparatoren(Separatoren separatoren);
void liesSeparatorenAusEinstellungen();
// Reads the separators now and, through a filter on the application, again
// on every QEvent::LocaleChange. Call once after creating the application.
void folgeDenEinstellungen();

// A single-line field whose text the program reads and writes. Used as it
// is for the read-only fields; FloatInputField adds the typing rules.
class EditField : public QLineEdit {
    Q_OBJECT
public:
    explicit EditField(QWidget* parent = nullptr);

    // Runs inside Schreibe when the written text differs from the old one.
    void setChangeHandler(std::function<void()> handler);
    // Runs, inside the guard, on every key release while the field has the
    // focus, whatever the key, unless the key's press went to another window
    // (the Enter that closed a message box); never on a write.
    void setKeyUpHandler(std::function<void()> handler);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Whether the release ends a press this field received, forgetting it.
    bool endsPressHere(const QKeyEvent& event);

    friend void Schreibe(EditField& feld, const QString& text);
    std::function<void()> m_changeHandler;
    std::function<void()> m_keyUpHandler;
    // The keys pressed here and not yet released, by scan code where the
    // platform gives one: a key's code can change with Shift between its
    // press and its release.
    QList<quint64> m_gedrueckt;
    // Whether the keyboard went to another window, such as a message box,
    // since the field last took the focus within its own: a release whose
    // press the field did not get was then pressed there.
    bool m_ausAnderemFenster = false;
};

// Accepts only digits, one leading minus and one decimal separator (the
// one in force when the field was created) behind it; a paste or drop that
// breaks a rule is refused whole. Never rewrites its text by itself.
class FloatInputField : public EditField {
    Q_OBJECT
public:
    explicit FloatInputField(QWidget* parent = nullptr);
    char16_t decimalSeparator() const { return m_dezimal; }

private:
    char16_t m_dezimal;
};

// The one field write: nothing at all when the text is unchanged; otherwise
// the new text with the caret at its start, then the change handler, at
// once and inside the write. A failure in the handler goes on to the caller.
void Schreibe(EditField& feld, const QString& text);
// What a write shows, without the change handler: for a write the model
// made, whose handlers it ran itself.
void zeige(EditField& feld, const QString& text);

// Reading rules and output formats with the separators in force.
double LeseZahl(const QLineEdit& feld);
double LeseZahlOderNull(const QLineEdit& feld);
std::int32_t LeseGanzzahl(const QLineEdit& feld);
std::int32_t LeseGanzzahlOderNull(const QLineEdit& feld);
QString FormatInduktivitaet(double wert);
QString FormatFestDrei(double wert);
QString FormatFestZwei(double wert);
QString FormatGruppiertDrei(double wert);
QString FormatGanzzahl(std::int32_t wert);

} // namespace tarvel
