// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The summary pages of a site's acceptance record: the site, the date, one
// line per loop and the counts, before the loops' sheets.

#include "Anlage.h"
#include "Zeichner.h"

#include <cstddef>

namespace tarvel::seite {

// How many pages the summary takes.
std::size_t anlagenseiten(const Anlagenuebersicht& uebersicht);
// The summary's page `seite` (from 0).
void zeichneAnlagenseite(Zeichner& z, const Anlagenuebersicht& uebersicht, std::size_t seite);

} // namespace tarvel::seite
