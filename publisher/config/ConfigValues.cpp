/*
 * Converts configuration texts to numbers and flags and writes floats back as text. The parsers
 * trim white space first and give no value for a text they cannot use whole, so the caller decides
 * whether that is an error. None of them depends on the locale for its digits or decimal point.
 */
#include "publisher/config/ConfigValues.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace publisher {

namespace {

std::string_view trim(std::string_view s) {
  // The cast matters: isspace is undefined for negative values, which a plain char can hold.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<int> parseInt32(std::string_view text) {
  std::string_view s = trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // Lets one more than the int maximum through, because -2147483648 is built as 2147483648
    // before its sign is applied. Without the minus sign the range check below refuses that
    // number. Stopping here also keeps v from overflowing on long texts.
    if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(v);
}

std::optional<bool> parseBool(std::string_view text) {
  std::string_view s = trim(text);
  // Only the text is lowered, so the word passed in must be in lower case: " TRUE " matches
  // "true", while "1" matches neither word.
  auto same = [s](std::string_view word) {
    if (s.size() != word.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return true;
  };
  if (same("true")) return true;
  if (same("false")) return false;
  return std::nullopt;
}

std::optional<float> parseFloat(std::string_view text) {
  std::string_view s = trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Digits and a point first: from_chars alone would also take "inf", "nan" and hexadecimal.
  if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.'))
    return std::nullopt;
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // The end must be reached, so "90x" is refused although 90 was read from it.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

std::string formatFloat(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

}  // namespace publisher
