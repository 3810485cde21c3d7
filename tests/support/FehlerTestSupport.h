// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Fehler.h"

#include <gtest/gtest.h>

#include <string>

// Asserts that the statement fails with exactly this German message.
#define EXPECT_FEHLER(statement, meldung)                                        \
    do {                                                                         \
        try {                                                                    \
            statement;                                                           \
            ADD_FAILURE() << "no failure from: " #statement;                     \
        } catch (const tarvel::Fehler& f) {                                      \
            EXPECT_EQ(std::string(f.what()), std::string(meldung)) << #statement; \
        }                                                                        \
    } while (false)

inline const char* const DivNull = "Gleitkommadivision durch Null";
inline const char* const Ungueltig = "Ungültige Gleitkommaoperation";
inline const char* const Ueberlauf = "Gleitkommaüberlauf";

// Names each row of a parameterised table by its `name` field.
struct ByName {
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& row) const
    {
        return row.param.name;
    }
};
