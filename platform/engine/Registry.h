/*
 * Keeps a factory for each component type name it is given, so that code holding just a name from
 * a scene file can create the component.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"

namespace engine {

// Component classes by the type name scene files use.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Behaviour>()>;

  template <class T>
  void add(const std::string& typeName) {
    // Adding a name again replaces its earlier factory. The hooks are set here because T is known
    // here, not to callers of create().
    factories_[typeName] = [] {
      auto c = std::make_unique<T>();
      setHooks(*c, hooksOf<T>());
      return std::unique_ptr<Behaviour>(std::move(c));
    };
  }
  std::unique_ptr<Behaviour> create(std::string_view typeName) const;
  bool has(std::string_view typeName) const;
  const std::map<std::string, Factory, std::less<>>& all() const { return factories_; }

 private:
  static void setHooks(Behaviour& b, Hooks h);
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
