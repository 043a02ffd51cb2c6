#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

// Marks an operation that messages from outside the process may reach.
enum class OpAccess { Internal, Message };

template <class T>
struct OpDef {
  OpDef(const char* n, void (T::*f)(), OpAccess a = OpAccess::Internal)
      : name(n), plain(f), access(a) {}
  OpDef(const char* n, void (T::*f)(const std::string&), OpAccess a = OpAccess::Internal)
      : name(n), withText(f), access(a) {}
  const char* name;
  void (T::*plain)() = nullptr;
  void (T::*withText)(const std::string&) = nullptr;
  OpAccess access;
};

// The named operations of one behaviour class. Delayed calls, scene buttons and messages from
// outside all go through it.
class OpTable {
 public:
  struct Entry {
    std::string name;
    std::function<void(Behaviour&, const std::string&)> run;
    bool message = false;
    bool takesText = false;
  };

  OpTable() = default;

  template <class T>
  static OpTable of(std::initializer_list<OpDef<T>> defs) {
    return of<T>(OpTable{}, defs);
  }
  // A derived class's table: the base's operations and its own.
  template <class T>
  static OpTable of(const OpTable& base, std::initializer_list<OpDef<T>> defs) {
    OpTable t = base;
    for (const auto& d : defs) {
      Entry e;
      e.name = d.name;
      e.message = d.access == OpAccess::Message;
      if (d.plain) {
        auto f = d.plain;
        e.run = [f](Behaviour& b, const std::string&) { (static_cast<T&>(b).*f)(); };
      } else {
        auto f = d.withText;
        e.takesText = true;
        e.run = [f](Behaviour& b, const std::string& s) { (static_cast<T&>(b).*f)(s); };
      }
      t.entries_.push_back(std::move(e));
    }
    return t;
  }

  const Entry* find(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }
  const std::vector<Entry>& entries() const { return entries_; }

  static const OpTable& empty() {
    static const OpTable t;
    return t;
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
