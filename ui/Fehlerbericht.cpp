// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fehlerbericht.h"

#include <QMessageBox>

#include <exception>

namespace tarvel {

namespace {

QString messageOf(const std::exception_ptr& fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const Fehler& f) {
        return qt(meldung::fuer(f));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return qt(meldung::UnbekannterFehler);
    }
}

} // namespace

void guarded(const std::function<void()>& handler)
{
    try {
        QString meldung;
        try {
            handler();
            return;
        } catch (...) {
            meldung = messageOf(std::current_exception());
        }
        // Outside the catch: the report runs an event loop, and the failure
        // is over by then.
        showErrorReport(meldung);
    } catch (...) {
        // Nothing may cross Qt's event loop, not even a failure of the report.
    }
}

void showErrorReport(const QString& meldung)
{
    // No parent: a window closed while the box is open must not take the
    // box with it.
    QMessageBox box(QMessageBox::Critical, Anwendungstitel, withFullStop(meldung), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString withFullStop(const QString& text)
{
    return qt(meldung::mitSchlusspunkt(u16(text)));
}

} // namespace tarvel
