// SPDX-License-Identifier: GPL-3.0-or-later
#include "Programm.h"

#include "Daten.h"
#include "Farben.h"
#include "Fehlerbericht.h"
#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Hilfe.h"
#include "Main.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace tarvel {

QIcon programIcon()
{
    // Each size as rendered for the icon theme, so the icon is crisp at any scale.
    QIcon icon;
    const QDir hicolor(QStringLiteral(":/icons/hicolor"));
    for (const QString& groesse : hicolor.entryList({QStringLiteral("*x*")}, QDir::Dirs)) {
        const int kante = groesse.section(QLatin1Char('x'), 0, 0).toInt();
        icon.addFile(hicolor.filePath(groesse + QStringLiteral("/apps/io.tarvel.Tarvel.png")), QSize(kante, kante));
    }
    return icon;
}

void useQtGermanTexts()
{
    // The program speaks German whatever the regional settings, so Qt's own
    // texts (the fields' context menu, the key names) do too.
    auto* uebersetzung = new QTranslator(QCoreApplication::instance());
    if (uebersetzung->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(uebersetzung);
    else
        delete uebersetzung;
}

void setUpApplication()
{
    // Only the name: a display name would be appended to every window caption.
    QApplication::setApplicationName(Anwendungstitel);
    // Ties every window to the desktop entry: the Wayland app id, and the
    // task bar's icon and launcher.
    QApplication::setDesktopFileName(QStringLiteral("io.tarvel.Tarvel"));
    QApplication::setWindowIcon(programIcon());
    folgeDenEinstellungen();
    useDesignLook();
    useQtGermanTexts();
}

Programm::Programm()
{
    m_mainForm = std::make_unique<TMainForm>();
    MainForm = m_mainForm.get();
    MainForm->show();
    m_rechteck = std::make_unique<TRechteck>();
    Rechteck = m_rechteck.get();
    m_dataM = std::make_unique<TDataM>();
    DataM = m_dataM.get();
    m_rund = std::make_unique<TRund>();
    Rund = m_rund.get();
    m_helpKey = std::make_unique<HelpKey>();
}

Programm::~Programm()
{
    Rund = nullptr;
    m_rund.reset();
    DataM = nullptr;
    m_dataM.reset();
    Rechteck = nullptr;
    m_rechteck.reset();
    MainForm = nullptr;
    m_mainForm.reset();
}

} // namespace tarvel
