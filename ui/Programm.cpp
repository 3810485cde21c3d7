// SPDX-License-Identifier: GPL-3.0-or-later
#include "Programm.h"

#include "Daten.h"
#include "Farben.h"
#include "Fehlerbericht.h"
#include "FeldrechnungFenster.h"
#include "Felder.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "Hilfe.h"
#include "Main.h"
#include "RawPictures.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>

namespace tarvel {

// Shortly after the main window's first paint, while the user looks at it,
// each coil window is made, drawn once unseen and given its window on the
// screen, unmapped, one per turn of the event loop: its first opening then
// finds its fonts and glyphs loaded and its window (with the icon's sizes)
// set up. The pause leaves the machine to the display server and window
// manager while they put the main window on the screen.
class SpulenfensterVorbereitung : public QObject {
public:
    explicit SpulenfensterVorbereitung(QWidget& hauptfenster) : m_hauptfenster(hauptfenster)
    {
        hauptfenster.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_hauptfenster && event->type() == QEvent::Paint) {
            m_hauptfenster.removeEventFilter(this);
            QTimer::singleShot(Pause, this, [this] {
                guarded([] { drawUnseen(*Rechteck); });
                QTimer::singleShot(0, this, [] { guarded([] { drawUnseen(*Rund); }); });
            });
        }
        return false;
    }

private:
    static constexpr int Pause = 100;  // ms

    static void drawUnseen(QWidget& fenster)
    {
        if (fenster.isVisible())
            return;
        QImage leinwand(fenster.size(), QImage::Format_RGB32);
        fenster.render(&leinwand);
        fenster.winId();
    }

    QWidget& m_hauptfenster;
};

QIcon programIcon()
{
    // Each size as rendered for the icon theme, so the icon is crisp at any
    // scale; raw, as the build made them from the theme's PNGs: decoding
    // them took more than all the rest of the start beyond a bare window.
    // Listed without a name filter: the filter's pattern would be compiled as
    // a regular expression, which loads its library; the folder holds only
    // the sizes.
    QIcon icon;
    const QDir groessen(QStringLiteral(":/icons"));
    for (const QString& name : groessen.entryList(QDir::Files)) {
        const int kante = name.section(QLatin1Char('x'), 0, 0).toInt();
        icon.addPixmap(QPixmap::fromImage(rawPicture(groessen.filePath(name), QSize(kante, kante))));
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
    folgeDenEinstellungen();
    useDesignLook();
    useQtGermanTexts();
}

Programm::Programm()
{
    m_mainForm = std::make_unique<TMainForm>();
    MainForm = m_mainForm.get();
    MainForm->show();
    // Only now that the main window has its native window: set before, the
    // icon's sizes would go to the display server twice, once as the window
    // is made and once more as the widget takes its icon.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(programIcon());
    Rechteck.setMaker([this] {
        m_rechteck = std::make_unique<TRechteck>();
        schliesseFeldrechnungAn(*m_rechteck);
        return m_rechteck.get();
    });
    m_dataM = std::make_unique<TDataM>();
    DataM = m_dataM.get();
    Rund.setMaker([this] {
        m_rund = std::make_unique<TRund>();
        schliesseFeldrechnungAn(*m_rund);
        return m_rund.get();
    });
    m_helpKey = std::make_unique<HelpKey>();
    m_vorbereitung = std::make_unique<SpulenfensterVorbereitung>(*MainForm);
}

Programm::~Programm()
{
    m_vorbereitung.reset();
    Rund.reset();
    m_rund.reset();
    DataM = nullptr;
    m_dataM.reset();
    Rechteck.reset();
    m_rechteck.reset();
    MainForm = nullptr;
    m_mainForm.reset();
}

} // namespace tarvel
