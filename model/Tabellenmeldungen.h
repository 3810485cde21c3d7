// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text the table reader says, naming the file, the line and the
// column; the user's names and cells made fit for a terminal.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvel::tabellenmeldung {

// A column's name as a message quotes it: "'S1'".
std::string spaltenname(std::string_view name);

std::string leer(std::string_view datei);
// A file with a UTF-16 byte order mark, and how to save it as the reader takes it.
std::string utf16(std::string_view datei);
// `unbekannt` holds each unknown name with its column, from 1.
std::string unbekannteSpalten(std::string_view datei, std::size_t zeile,
                              const std::vector<std::pair<std::string, std::size_t>>& unbekannt);
std::string fehlendeSpalten(std::string_view datei, std::size_t zeile, const std::vector<std::string>& namen);
std::string doppelteSpalte(std::string_view datei, std::size_t zeile, std::size_t spalte, std::string_view name,
                           std::size_t erste);
std::string nulZeichen(std::string_view datei, std::size_t zeile, const std::string& spalte);
std::string keinUtf8(std::string_view datei, std::size_t zeile, const std::string& spalte);
std::string zuVieleZellen(std::string_view datei, std::size_t zeile, std::size_t zellen, std::size_t spalten);
std::string wertOhneSpaltenname(std::string_view datei, std::size_t zeile, const std::string& spalte);
std::string anfuehrungszeichenOffen(std::string_view datei, std::size_t zeile);
std::string zeileZuLang(std::string_view datei, std::size_t zeile);
std::string zelleZuLang(std::string_view datei, std::size_t zeile, const std::string& spalte);
std::string lesefehler(std::string_view datei, std::size_t zeile);

} // namespace tarvel::tabellenmeldung
