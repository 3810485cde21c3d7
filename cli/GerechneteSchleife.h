// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One loop of a command line computed as its coil window computes it, and
// told as text or as JSON.

#include "Erkennungsausgabe.h"
#include "Kanalrechnung.h"
#include "Schleifenrechnung.h"
#include "Spulenmodell.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <string>

namespace tarvel {

// A loop typed into a freshly opened coil window with these separators,
// each '.' of its number texts typed as the decimal separator, and computed
// by its button: "L = ?" with n given, the turns search without.
// With a channel, its values from the loop so computed, the gap typed so too;
// so the detection with its numbers.
struct GerechneteSchleife {
    Spulenmodell fenster;  // as typed, before the button
    Schleifenergebnis ergebnis;
    std::optional<Kanalergebnis> kanal;
    std::optional<GerechneteErkennung> erkennung;
};
// The texts as they stand, in these separators; the channel's and the
// detection's from the loop.
GerechneteSchleife tippeUndRechne(const Schleifeneingabe& eingabe, Separatoren separatoren,
                                  const std::optional<Kanaleingabe>& kanal,
                                  const std::optional<Erkennungseingabe>& erkennung = std::nullopt);
GerechneteSchleife rechneEingabe(const Schleifeneingabe& eingabe, Separatoren separatoren,
                                 const std::optional<Kanaleingabe>& kanal = std::nullopt,
                                 const std::optional<Erkennungseingabe>& erkennung = std::nullopt);

// Whether the loop counts as computed for the exit code: no message, and
// not a loop under 120 µH that no count up to 1000 brings over it in the
// exact computation.
bool gerechnet(const Schleifenergebnis& ergebnis);
// And its channel and its detection, where asked for, have their values.
bool gerechnet(const GerechneteSchleife& schleife);
// The loop's main message, else its channel's or its detection's reason; empty: none.
std::u16string hauptmeldung(const GerechneteSchleife& schleife);
// Why the loop does not count as computed; empty: it does.
std::u16string warumNichtGerechnet(const GerechneteSchleife& schleife);

// The results as JSON: plain numbers, null where there is none, and the
// inputs as the fields show them in "eingaben".
QJsonObject alsJson(const GerechneteSchleife& schleife);
// alsJson indented, as the command line writes it.
std::string jsonText(const GerechneteSchleife& schleife);
// The results as lines of "label: value", the messages and warnings in words;
// a channel's and the detection's after the loop's.
QString alsText(const Schleifenergebnis& ergebnis);
QString alsText(const GerechneteSchleife& schleife);

} // namespace tarvel
