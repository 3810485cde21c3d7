// SPDX-License-Identifier: GPL-3.0-or-later
// The build's tool that writes the model's defaults into the manual page:
// each @VORGABE_…@ of the template becomes the value the help names.
//   handbuch_vorgaben TEMPLATE OUTPUT
#include "Hilfetext.h"
#include "Utf.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// Reads the whole template into one string, replaces the listed markers in table order and writes
// the result in a single pass at the end, so a template that cannot be opened leaves the output
// untouched.
struct Platzhalter {
    const char* name;
    tarvel::Vorgabe vorgabe;
};
// A marker missing from this table stays in the page as it stands.
constexpr Platzhalter Platzhalterliste[] = {
    {"@VORGABE_QUERSCHNITT@", tarvel::Vorgabe::Querschnitt},
    {"@VORGABE_ABSTAND@", tarvel::Vorgabe::Abstand},
    {"@VORGABE_ZULEITUNG@", tarvel::Vorgabe::Zuleitung},
    {"@VORGABE_LUECKE@", tarvel::Vorgabe::Luecke},
    {"@VORGABE_FELGE@", tarvel::Vorgabe::Felge},
    {"@VORGABE_VERSATZ@", tarvel::Vorgabe::Versatz},
    {"@VORGABE_TIEFE@", tarvel::Vorgabe::Tiefe},
    {"@VORGABE_SCHWELLE@", tarvel::Vorgabe::Schwelle},
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: handbuch_vorgaben TEMPLATE OUTPUT\n";
        // 2 means wrong usage, 1 a file that failed.
        return 2;
    }
    // Binary on both streams keeps the template's line endings.
    std::ifstream ein(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    if (!ein.good() && !ein.eof()) {
        std::cerr << "handbuch_vorgaben: cannot read " << argv[1] << '\n';
        return 1;
    }
    for (const auto& [name, vorgabe] : Platzhalterliste) {
        const std::string wert = tarvel::NachUtf8(tarvel::vorgabeText(vorgabe));
        // The search resumes behind the inserted value: a two-byte value put at 100 continues at
        // 102, so inserted text is not searched again for the same marker.
        for (auto stelle = text.find(name); stelle != std::string::npos; stelle = text.find(name, stelle + wert.size()))
            text.replace(stelle, std::string(name).size(), wert);
    }
    std::ofstream aus(argv[2], std::ios::binary);
    aus << text;
    // Closing flushes the buffer first, so a late write error still reaches the check.
    aus.close();
    if (!aus) {
        std::cerr << "handbuch_vorgaben: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
