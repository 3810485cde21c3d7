// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A table of loops made as it is read: a header and then the rows, 64
// different ones in turn (rectangles and round loops, 3 to 9 turns, leads up
// to 630 m), so making it costs next to nothing beside reading it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

class Tabellengenerator {
public:
    // `trenner` ',' with decimal points, ';' with decimal commas; CRLF line ends.
    Tabellengenerator(char trenner, std::size_t zeilen)
        : m_zeilen(zeilen)
    {
        const char t = trenner;
        const char* const dezimal = trenner == ';' ? "," : ".";
        m_kopf = std::string("form") + t + "S1" + t + "S2" + t + "D" + t + "F" + t + "S" + t + "n" + t + "zuleitung\r\n";
        for (int i = 0; i < 64; ++i) {
            std::array<char, 128> zeile{};
            const int n = i % 4 == 3 ? std::snprintf(zeile.data(), zeile.size(), "rund%c%c%c%d%c0%s5%c2%c%d%c%d\r\n", t, t, t,
                                                     500 + 100 * i, t, dezimal, t, t, 3 + i % 7, t, 10 * i)
                                     : std::snprintf(zeile.data(), zeile.size(), "rechteck%c%d%c%d%c%c0%s5%c2%c%d%c%d\r\n", t,
                                                     1000 + 10 * i, t, 2000 + 20 * i, t, t, dezimal, t, t, 3 + i % 7, t, 10 * i);
            m_vorrat.emplace_back(zeile.data(), static_cast<std::size_t>(n));
        }
    }

    // Fills up to `groesse` bytes; 0 at the end.
    std::ptrdiff_t operator()(char* ziel, std::size_t groesse)
    {
        std::size_t gegeben = 0;
        while (gegeben < groesse) {
            const std::string* text = nullptr;
            if (!m_kopfGegeben)
                text = &m_kopf;
            else if (m_zeile < m_zeilen)
                text = &m_vorrat[m_zeile % m_vorrat.size()];
            else
                break;
            const std::size_t n = std::min(groesse - gegeben, text->size() - m_pos);
            std::memcpy(ziel + gegeben, text->data() + m_pos, n);
            gegeben += n;
            m_pos += n;
            if (m_pos == text->size()) {
                m_pos = 0;
                if (m_kopfGegeben)
                    ++m_zeile;
                m_kopfGegeben = true;
            }
        }
        return static_cast<std::ptrdiff_t>(gegeben);
    }

private:
    std::string m_kopf;
    std::vector<std::string> m_vorrat;
    std::size_t m_zeilen;
    std::size_t m_zeile = 0;
    std::size_t m_pos = 0;
    bool m_kopfGegeben = false;
};
