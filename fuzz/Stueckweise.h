// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets of the tables share: a check that stops the run, and
// a table's bytes handed out in pieces of a given size, as a pipe does.

#include "Tabelle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace tarvel {

inline void pruefe(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

inline Tabellenquelle inStuecken(std::string_view text, std::size_t stueck)
{
    return [text, stueck, pos = std::size_t{0}](char* ziel, std::size_t groesse) mutable {
        const std::size_t n = std::min({groesse, stueck, text.size() - pos});
        std::memcpy(ziel, text.data() + pos, n);
        pos += n;
        return static_cast<std::ptrdiff_t>(n);
    };
}

} // namespace tarvel
