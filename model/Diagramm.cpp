// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagramm.h"

#include <algorithm>
#include <cmath>

namespace tarvel {

namespace {

// k·m·10^e as the double nearest the decimal, so that its shortest text is
// the round number: 3·0.1 would be 0.30000000000000004, 3/10 is 0.3.
double strich(long long k, int m, int e)
{
    // A negative e divides by a whole power of ten, because 0.1 and its like have no exact double.
    const double ganz = static_cast<double>(k * m);
    return e >= 0 ? ganz * std::pow(10.0, e) : ganz / std::pow(10.0, -e);
}

} // namespace

// From 0 to 47 with 5 ticks wanted, the raw step 9.4 is rounded up to 10, and the axis runs from 0
// to 50 with six ticks.
Achse rundeAchse(double von, double bis, int striche, std::u16string titel, Separatoren separatoren)
{
    Achse achse;
    achse.titel = std::move(titel);
    // Ends that are not finite become 0 and 0, which the single-value case below turns into -1 to
    // 1.
    if (!std::isfinite(von) || !std::isfinite(bis))
        von = bis = 0;
    if (bis < von)
        std::swap(von, bis);
    // Two finite ends can still lie so far apart that their difference overflows.
    if (!std::isfinite(bis - von))
        von = bis = 0;
    if (bis - von <= 0) {
        // One value: an axis round it, from 0 where it is positive.
        const double betrag = std::abs(von) > 0 ? std::abs(von) : 1;
        // 5 gives 0 to 10, and -5 gives -10 to 0.
        von = von > 0 ? 0 : von - betrag;
        bis = bis < 0 ? 0 : bis + betrag;
    }
    const double roh = (bis - von) / std::max(striche, 1);
    int e = static_cast<int>(std::floor(std::log10(roh)));
    int m = 1;
    for (const int kandidat : {1, 2, 5, 10}) {
        m = kandidat;
        // The tolerance keeps a raw step that rounding has put just above 2 from jumping to 5.
        if (kandidat * std::pow(10.0, e) >= roh * (1 - 1e-9))
            break;
    }
    if (m == 10) {
        m = 1;
        ++e;
    }
    const double schritt = m * std::pow(10.0, e);
    // A bound already on a tick, give or take rounding, must not gain another tick beyond it.
    const auto erster = static_cast<long long>(std::floor(von / schritt + 1e-9));
    const auto letzter = static_cast<long long>(std::ceil(bis / schritt - 1e-9));
    for (long long k = erster; k <= letzter; ++k) {
        achse.striche.push_back(strich(k, m, e));
        achse.stricheTexte.push_back(FormatKurz(achse.striche.back(), separatoren));
    }
    achse.von = achse.striche.front();
    achse.bis = achse.striche.back();
    return achse;
}

// 0.03 to 4 gives the ticks 0.01, 0.1, 1 and 10.
Achse dekadenAchse(double von, double bis, std::u16string titel, Separatoren separatoren)
{
    Achse achse;
    achse.titel = std::move(titel);
    achse.logarithmisch = true;
    // Written as a negation so that NaN is caught too.
    if (!(von > 0) || !std::isfinite(von))
        von = 1;
    if (!(bis > 0) || !std::isfinite(bis))
        bis = von;
    if (bis < von)
        std::swap(von, bis);
    const auto erste = static_cast<int>(std::floor(std::log10(von) + 1e-9));
    auto letzte = static_cast<int>(std::ceil(std::log10(bis) - 1e-9));
    // At least one whole decade, so that the axis has a length even for a single value.
    if (letzte <= erste)
        letzte = erste + 1;
    for (int e = erste; e <= letzte; ++e) {
        achse.striche.push_back(strich(1, 1, e));
        achse.stricheTexte.push_back(FormatKurz(achse.striche.back(), separatoren));
    }
    achse.von = achse.striche.front();
    achse.bis = achse.striche.back();
    return achse;
}

} // namespace tarvel
