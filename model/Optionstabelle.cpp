// SPDX-License-Identifier: GPL-3.0-or-later
#include "Optionstabelle.h"

namespace tarvel {

// Converts the channel's two choices to their command words and back. The way back compares with
// wort itself, so a changed word applies in both directions.
std::u16string_view wort(Schaltung schaltung)
{
    return schaltung == Schaltung::Reihe ? u"reihe" : u"parallel";
}

std::u16string_view wort(Wicklung wicklung)
{
    return wicklung == Wicklung::Gleich ? u"gleich" : u"wechselnd";
}

std::optional<Schaltung> schaltungVon(std::u16string_view text)
{
    // The match is exact: "Reihe" gives nothing. A new choice must join this list.
    for (const Schaltung s : {Schaltung::Reihe, Schaltung::Parallel})
        if (text == wort(s))
            return s;
    return std::nullopt;
}

std::optional<Wicklung> wicklungVon(std::u16string_view text)
{
    for (const Wicklung w : {Wicklung::Gleich, Wicklung::Wechselnd})
        if (text == wort(w))
            return w;
    return std::nullopt;
}

} // namespace tarvel
