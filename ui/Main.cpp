// SPDX-License-Identifier: GPL-3.0-or-later
#include "Main.h"

#include "Daten.h"
#include "Farben.h"
#include "Fehlerbericht.h"
#include "Fenstertexte.h"
#include "Fenster1.h"
#include "Fenster2.h"
#include "PictureControl.h"
#include "QtText.h"
#include "ScreenFit.h"
#include "Schrift.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace tarvel {

// Builds the start window with two clickable pictures and an exit button. Each click goes through
// guarded to a handler: the picture handlers open a coil window, while the button and closing the
// window end the event loop. MainForm owns nothing: Programm points it at the form after
// construction and clears it before destroying the form.
TMainForm* MainForm = nullptr;

namespace {
const QColor Hellgrau{223, 223, 223};  // behind the pictures
} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent),
      LMDLabel1(new QLabel(qt(fenstertext::Schleifenart), this)),
      LMDLImage1(new PictureControl(sharedPictures, 0, Hellgrau, this)),
      LMDLImage2(new PictureControl(sharedPictures, 1, Hellgrau, this)),
      Exit_Button(new QPushButton(qt(fenstertext::Exit), this))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(qt(fenstertext::MainTitel));
    // The layout below uses absolute positions inside this size: Exit_Button ends at 592 + 75 =
    // 667 of 692 across and 472 + 25 = 497 of 523 down.
    setFixedSize(692, 523);
    keepOnScreen(*this);
    setFont(schrift(Schrift::MsSansSerif, 11));
    setButtonFaceBackground(*this);

    const struct {
        QWidget* control;
        QRect platz;
    } layout[] = {
        {LMDLabel1, {48, 16, 124, 28}},
        {LMDLImage1, {56, 88, 217, 313}},
        {LMDLImage2, {344, 88, 217, 313}},
        {Exit_Button, {592, 472, 75, 25}},
    };
    for (const auto& [control, platz] : layout)
        control->setGeometry(platz);

    LMDLabel1->setFont(schrift(Schrift::Arial, 21, true));
    makePicturesButtons();
    LMDLImage1->setAccessibleName(qt(fenstertext::RechteckName));
    LMDLImage1->setAccessibleDescription(qt(fenstertext::RechteckBeschreibung));
    LMDLImage2->setAccessibleName(qt(fenstertext::RundName));
    LMDLImage2->setAccessibleDescription(qt(fenstertext::RundBeschreibung));
    Exit_Button->setFocus();

    // A picture's clicked signal also comes from its key and from a screen reader, so this one
    // connection serves all three.
    connect(LMDLImage1, &PictureControl::clicked, this, [this] { guarded([this] { LMDLImage1Click(); }); });
    connect(LMDLImage2, &PictureControl::clicked, this, [this] { guarded([this] { LMDLImage2Click(); }); });
    connect(Exit_Button, &QPushButton::clicked, this, [this] { guarded([this] { Exit_ButtonClick(); }); });
}

void TMainForm::makePicturesButtons()
{
    // "Exit" stays the only control that takes the focus: the pictures are
    // pressed by a key of their own, 1 and 2 in their order on the screen.
    LMDLImage1->actAsButton(QKeySequence(Qt::Key_1));
    LMDLImage2->actAsButton(QKeySequence(Qt::Key_2));
}

void TMainForm::LMDLImage1Click()
{
    // The arrow makes the window if it does not exist yet, so the maker set by Programm must be in
    // place.
    Rechteck->Oeffnen();
}

void TMainForm::LMDLImage2Click()
{
    Rund->Oeffnen();
}

void TMainForm::Exit_ButtonClick()
{
    QCoreApplication::exit(0);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, also with coil windows open.
    event->accept();
    // Accepting the event closes this window alone; an open coil window would keep the event loop
    // running.
    QCoreApplication::exit(0);
}

} // namespace tarvel
