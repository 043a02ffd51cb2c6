#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LogEntry {
  double time = 0;  // game seconds when written
  std::string text;
};

// The game's debug log. Entries are kept for tests unless `keep` is off; a sink sees each one.
class Log {
 public:
  void write(double time, std::string text);

  bool keep = true;
  std::function<void(const LogEntry&)> sink;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool contains(std::string_view text) const;
  int count(std::string_view text) const;
  // Game time of the first entry equal to `text`, or -1.
  double firstTime(std::string_view text) const;
  void clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
};

}  // namespace engine
