#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace publisher {

// Conversions of the configuration documents' texts, as strict as the documents' formats: an
// optional sign and white space around the value; anything else does not convert.
std::optional<int> parseInt32(std::string_view text);
// "True" or "False", letter case ignored.
std::optional<bool> parseBool(std::string_view text);
// A finite decimal number with a point as separator.
std::optional<float> parseFloat(std::string_view text);
// The shortest decimal form that reads back as the same float: 0.5, 90.
std::string formatFloat(float v);

}  // namespace publisher
