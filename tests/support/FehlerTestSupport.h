// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Fehler.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvel {

inline void erwarteFehler(const Fehler& fehler, FehlerArt art, const char* anweisung)
{
    EXPECT_EQ(fehler.art(), art) << anweisung << " failed with " << fehler.what();
}

} // namespace tarvel

// Asserts that the statement fails, and how: a kind (FehlerArt), or with the
// model's support (MeldungTestSupport.h) exactly this German message.
#define EXPECT_FEHLER(statement, erwartet)                          \
    do {                                                            \
        try {                                                       \
            statement;                                              \
            ADD_FAILURE() << "no failure from: " #statement;        \
        } catch (const tarvel::Fehler& f) {                         \
            tarvel::erwarteFehler(f, erwartet, #statement);         \
        }                                                           \
    } while (false)

inline constexpr tarvel::FehlerArt DivNull = tarvel::FehlerArt::DivisionDurchNull;
inline constexpr tarvel::FehlerArt Ungueltig = tarvel::FehlerArt::UngueltigeOperation;
inline constexpr tarvel::FehlerArt Ueberlauf = tarvel::FehlerArt::Ueberlauf;

// Names each row of a parameterised table by its `name` field.
struct ByName {
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& row) const
    {
        return row.param.name;
    }
};
