// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The writes whose every error the program sees itself (Qt's file classes
// keep some of them to themselves: a short write, a failed close, a device
// in place of a file), their failures said as the model's system texts.
// Plain C++ and POSIX.

#include "Systemfehlertexte.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// Writes all of `daten` to the descriptor: a short write is continued, an
// interrupted or would-block write retried. Returns 0, or the error number.
int schreibeVollstaendig(int descriptor, std::string_view daten);

// Writes `daten` to the file `pfad` all or nothing: into a new file beside
// it (created as any new file, 0666 less the umask; a replaced file's mode
// is kept), every write checked, synced, closed and renamed over `pfad`.
// Only a regular file the user may write or a new name is written: a
// write-protected file, a folder, a device, a FIFO or a socket is refused
// and left as it is. A symbolic link to a regular
// file stays a link: the file it points to is replaced. On failure nothing
// is left behind and an existing file is untouched, also when SIGTERM,
// SIGHUP or SIGINT ends the program during the write. Returns nothing, or
// the reason in German (as systemfehlerText).
std::optional<std::string> ersetzeDateiGanz(const std::string& pfad, std::string_view daten);

// The standard output and error as the program was started with them. A
// stream the caller closed (">&-") is held by /dev/null from here on, so
// that no file the program opens takes its number; a write to it still
// fails. Call first thing in main.
void halteStandardkanaele();
// schreibeVollstaendig on standard output or error (1 or 2); EBADF for a
// stream the program was started without.
int schreibeStandardkanal(int descriptor, std::string_view daten);

} // namespace tarvel
