// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's two forms hold, as the page's module describes them,
// printed once at build time: the page builds its form from it before its
// module has loaded.

#include "Utf.h"

#include <cstdio>
#include <string>

extern "C" const char16_t* tarvel_angabe(int form);

int main()
{
    std::string json = "[" + tarvel::NachUtf8(tarvel_angabe(0)) + "," + tarvel::NachUtf8(tarvel_angabe(1)) + "]\n";
    return std::fputs(json.c_str(), stdout) >= 0 ? 0 : 1;
}
