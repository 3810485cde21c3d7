// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the three windows share: the coil pictures and the box for the
// coil windows' own error message.

#include <QImage>
#include <QObject>
#include <QString>

#include <array>

namespace tarvel {

// The four coil pictures, by index: 0 rectangular loop, 1 round loop,
// 2 and 3 their dimensioned drawings. Decoded once, on first use, with
// white made transparent so the picture controls' background shows through.
class PictureList {
public:
    static constexpr int Anzahl = 4;
    const QImage& bild(int index) const;
    // The picture as a control of this size shows it: stretched by the
    // build for the sizes the windows use, stretched now for any other.
    QImage shown(int index, QSize groesse) const;

private:
    mutable std::array<QImage, Anzahl> m_bilder;
};

// A modal box captioned "Error" with the error icon and one "OK" button,
// centred on the screen; a fresh box for each message.
class ErrorMessageBox {
public:
    void Execute(const QString& text) const;
};

class TDataM : public QObject {
    Q_OBJECT
public:
    explicit TDataM(QObject* parent = nullptr);

    PictureList SpulenBilder;
    ErrorMessageBox Errormeldung;
};

extern TDataM* DataM;

// DataM's pictures, or nullptr while there is no DataM: the source of the
// picture controls, which come into being before it.
const PictureList* sharedPictures();

} // namespace tarvel
