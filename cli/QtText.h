// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The model's texts as Qt's and back: both UTF-16, unit for unit; and its
// calendar days.

#include <QDate>
#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

inline QString qt(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string_view u16(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

inline QDate qt(std::chrono::year_month_day tag)
{
    return {static_cast<int>(tag.year()), static_cast<int>(static_cast<unsigned>(tag.month())),
            static_cast<int>(static_cast<unsigned>(tag.day()))};
}

// Nothing for an invalid date.
inline std::optional<std::chrono::year_month_day> tagVon(const QDate& datum)
{
    if (!datum.isValid())
        return std::nullopt;
    return std::chrono::year_month_day{std::chrono::year(datum.year()), std::chrono::month(static_cast<unsigned>(datum.month())),
                                       std::chrono::day(static_cast<unsigned>(datum.day()))};
}

} // namespace tarvel
