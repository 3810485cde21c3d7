// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The model's texts as Qt's and back: both UTF-16, unit for unit.

#include <QString>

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

} // namespace tarvel
