// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hilfe.h"

#include "Felder.h"
#include "Fenstertexte.h"
#include "QtText.h"
#include "ScreenFit.h"
#include "TarvelVersion.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tarvel {

namespace {

// The guide writes its numbers with the decimal point, as the README shows
// them; the program shows them as its fields do, with the separator in
// force: "0.50" as "0,50" under German settings.
QString mitDezimaltrennzeichen(QString anleitung)
{
    const QChar dezimal(aktuelleSeparatoren().dezimal);
    for (qsizetype i = 1; i + 1 < anleitung.size(); ++i) {
        const bool zwischenZiffern = anleitung[i] == u'.' && anleitung[i - 1].isDigit() && anleitung[i + 1].isDigit();
        if (zwischenZiffern)
            anleitung[i] = dezimal;
    }
    return anleitung;
}

} // namespace

QString hilfeMarkdown()
{
    QFile bedienung(QStringLiteral(":/Bedienung.md"));
    const QString anleitung = mitDezimaltrennzeichen(
        bedienung.open(QIODevice::ReadOnly) ? QString::fromUtf8(bedienung.readAll()) : QString());
    return qt(fenstertext::Bedienung) + anleitung +
           qt(fenstertext::UeberTarvel(u16(QLatin1String(Programmversion)), u16(QLatin1String(qVersion()))));
}

HilfeFenster::HilfeFenster(QWidget* parent)
    : QDialog(parent),
      Text(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("Hilfe"));
    setWindowTitle(qt(fenstertext::HilfeTitel));
    resize(760, 640);
    keepOnScreen(*this);
    Text->setOpenExternalLinks(true);
    Text->setMarkdown(hilfeMarkdown());
    Text->setAccessibleName(qt(fenstertext::HilfeText));

    auto* schliessen = new QPushButton(qt(fenstertext::Schliessen), this);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text);
    layout->addWidget(schliessen, 0, Qt::AlignRight);
    Text->setFocus();
}

HelpKey::HelpKey()
{
    QCoreApplication::instance()->installEventFilter(this);
}

HelpKey::~HelpKey() = default;

void HelpKey::oeffneHilfe()
{
    if (!m_fenster)
        m_fenster = std::make_unique<HilfeFenster>();
    m_fenster->show();
    m_fenster->raise();
    m_fenster->activateWindow();
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* taste = static_cast<QKeyEvent*>(event);
    // Under an open message box the help could not be used: the box comes first.
    if (taste->key() != Qt::Key_F1 || taste->modifiers() != Qt::NoModifier || QApplication::activeModalWidget())
        return false;
    guarded([this] { oeffneHilfe(); });
    return true;
}

} // namespace tarvel
