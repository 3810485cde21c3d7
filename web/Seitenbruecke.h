// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the page's two ways into the model share: the text the page passes
// in, the JSON it reads out, the separators of its language and the coil
// window models.

#include "Spulenmodell.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace tarvel {

extern Separatoren separatoren;
extern std::u16string eingang;  // the text the page passes in
extern std::u16string ausgang;  // the JSON the page reads out

// The first `laenge` units of the text the page passed in.
std::u16string_view eingangBis(int laenge);
// The text given to the page: valid until the next call.
const char16_t* gib(std::u16string text);
// The model of the page's form: 0 the rectangular, 1 the round one.
Spulenmodell& modell(int form);

// JSON written straight into UTF-16. Every value follows a comma where one
// is due: after an opening bracket or a key none is.
class Json {
public:
    Json& text(std::u16string_view text)
    {
        komma();
        zeichenkette(text);
        return *this;
    }
    Json& zahl(long long wert)
    {
        komma();
        const std::string ziffern = std::to_string(wert);
        m_text.append(ziffern.begin(), ziffern.end());
        return *this;
    }
    // A number to draw with: six digits; null where it is not finite.
    Json& kommazahl(double wert)
    {
        komma();
        if (!std::isfinite(wert)) {
            m_text += u"null";
            return *this;
        }
        char ziffern[32];
        const int laenge = std::snprintf(ziffern, sizeof ziffern, "%.6g", wert);
        m_text.append(ziffern, ziffern + laenge);
        return *this;
    }
    Json& wahr(bool wert)
    {
        komma();
        m_text += wert ? u"true" : u"false";
        return *this;
    }
    Json& eintrag(std::u16string_view schluessel)
    {
        komma();
        zeichenkette(schluessel);
        m_text += u':';
        m_vorWert = true;
        return *this;
    }
    Json& auf(char16_t klammer)
    {
        komma();
        m_text += klammer;
        m_vorWert = true;
        return *this;
    }
    Json& zu(char16_t klammer)
    {
        m_text += klammer;
        m_vorWert = false;
        return *this;
    }
    std::u16string& fertig() { return m_text; }

private:
    void komma()
    {
        if (!m_vorWert)
            m_text += u',';
        m_vorWert = false;
    }
    void zeichenkette(std::u16string_view text)
    {
        m_text += u'"';
        for (const char16_t c : text) {
            if (c == u'"' || c == u'\\') {
                m_text += u'\\';
                m_text += c;
            } else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
                // Control characters and surrogates escaped: a lone
                // surrogate stays one, and the page's reader is never cut.
                constexpr char16_t hex[] = u"0123456789abcdef";
                m_text += u"\\u";
                for (int shift = 12; shift >= 0; shift -= 4)
                    m_text += hex[(c >> shift) & 0xF];
            } else {
                m_text += c;
            }
        }
        m_text += u'"';
    }

    std::u16string m_text;
    bool m_vorWert = true;
};

} // namespace tarvel
