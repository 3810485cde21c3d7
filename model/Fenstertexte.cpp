// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fenstertexte.h"

namespace tarvel::fenstertext {

// Builds the two window texts that need a value set in: a spoken unit and the Markdown section
// about the program.
std::u16string InEinheit(std::u16string_view einheit)
{
    return u"in " + std::u16string(einheit);
}

// The leading newline keeps the heading off the preceding text's last line. Adjacent literals join
// before any +, so each + has a string operand.
std::u16string UeberTarvel(std::u16string_view version, std::u16string_view qtVersion)
{
    return u"\n## Über Tarvel\n\n"
           u"Tarvel berechnet Drahtschleifen für Induktionsschleifen-Detektoren: aus Form und Maßen "
           u"der Schleife, dem Draht und der Zuleitung die Induktivität, die nötige Windungszahl und "
           u"den Widerstand.\n\n"
           u"- Version: " + std::u16string(version) + u"\n"
           u"- Lizenz: GNU General Public License, Version 3 oder später (GPL-3.0-or-later); "
           u"Tarvel ist freie Software und kommt ohne jede Gewährleistung.\n"
           u"- Qt-Version: " + std::u16string(qtVersion) + u"\n";
}

} // namespace tarvel::fenstertext
