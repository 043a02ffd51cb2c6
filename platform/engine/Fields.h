#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class Behaviour;
class GameObject;

// One action of a scene button: an operation by name on a behaviour of the target object, or a
// switch of the target object.
struct SceneAction {
  Ptr<GameObject> target;
  std::string component;  // type name; empty: the first behaviour whose table has `op`
  std::string op;         // operation name; empty when the action switches the object
  bool setActive = false;
};

// Binds a component's designer-set fields, once, by name. The scene loader reads each field
// from the file and checks every reference; other visitors (tools, tests) may list them.
class Fields {
 public:
  virtual ~Fields() = default;

  virtual void field(const char* name, int& v) = 0;
  virtual void field(const char* name, float& v) = 0;
  virtual void field(const char* name, bool& v) = 0;
  virtual void field(const char* name, std::string& v) = 0;
  virtual void field(const char* name, Vec2& v) = 0;
  virtual void field(const char* name, Vec3& v) = 0;
  virtual void field(const char* name, Quat& v) = 0;  // Euler degrees in the file
  virtual void field(const char* name, Color& v) = 0;
  virtual void field(const char* name, std::vector<int>& v) = 0;
  virtual void field(const char* name, std::vector<float>& v) = 0;
  virtual void field(const char* name, std::vector<std::string>& v) = 0;
  virtual void field(const char* name, std::vector<Color>& v) = 0;
  virtual void field(const char* name, std::map<std::string, std::string>& v) = 0;
  virtual void field(const char* name, Ptr<GameObject>& v) = 0;
  virtual void field(const char* name, std::vector<Ptr<GameObject>>& v) = 0;
  virtual void field(const char* name, ClipRef& v) = 0;
  virtual void field(const char* name, std::vector<ClipRef>& v) = 0;
  virtual void field(const char* name, TextureRef& v) = 0;
  virtual void field(const char* name, std::vector<TextureRef>& v) = 0;
  virtual void field(const char* name, MaterialRef& v) = 0;
  virtual void field(const char* name, std::vector<MaterialRef>& v) = 0;
  virtual void field(const char* name, TemplateRef& v) = 0;
  virtual void field(const char* name, std::vector<SceneAction>& v) = 0;

  // A reference to a component: the file names the object, the component is found on it.
  template <class T>
  void field(const char* name, Ptr<T>& v) {
    componentField(name, typeid(T).name(), [&v](Behaviour* b) {
      T* t = dynamic_cast<T*>(b);
      if (t) v = Ptr<T>(t);
      return t != nullptr;
    });
  }
  template <class T>
  void field(const char* name, std::vector<Ptr<T>>& v) {
    componentListField(
        name, typeid(T).name(), [&v]() { v.clear(); },
        [&v](Behaviour* b) {
          T* t = dynamic_cast<T*>(b);
          if (t) v.push_back(Ptr<T>(t));
          return t != nullptr;
        });
  }

 protected:
  // `accept` is tried on each component of the named object until it returns true.
  virtual void componentField(const char* name, const char* typeName,
                              const std::function<bool(Behaviour*)>& accept) = 0;
  virtual void componentListField(const char* name, const char* typeName,
                                  const std::function<void()>& clear,
                                  const std::function<bool(Behaviour*)>& accept) = 0;
};

// Shorthand inside describe(): FIELD(speed) binds the member `speed` under its own name.
#define FIELD(member) f.field(#member, member)

}  // namespace engine
