/*
 * Turns JSON scenes and templates into trees of engine objects, and refuses what does not fit with
 * a SceneError that says where it is written. A build makes two passes over one shared Scope: the
 * first walks the document and its includes, registers textures and materials and creates objects
 * and components; the second lets each component read its fields, so a reference may name an
 * object written further down. The second pass reads through pointers into the parsed JSON, so
 * those documents must live until it ends. Templates go through the same build once when loaded,
 * as a check, and again for each instance.
 */
#include "platform/engine/SceneLoader.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonText.h"

namespace engine {

using nlohmann::json;

// The parsed document of a template. buildTemplate() walks it anew for each instance, and
// component records point into it while a build runs.
struct Template::Data {
  json doc;
};

namespace loader {

// Makes a readable class name for messages: a type that demangles to "engine::Animator" gives
// "Animator". A name that cannot be demangled is used as it is. The buffer comes from malloc,
// hence std::free, which accepts null.
std::string demangle(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : name;
  std::free(d);
  auto pos = out.rfind("::");
  return pos == std::string::npos ? out : out.substr(pos + 2);
}

// Where the parser is, for a message when it stops: the objects' names and the last key.
class ParseTrail {
 public:
  // Called by the JSON parser for each event while it reads. It keeps one Level per open object or
  // array, so that where() can describe the place when parsing stops halfway and there is no
  // document to look at.
  bool step(int depth, json::parse_event_t event, const json& parsed) {
    using E = json::parse_event_t;
    if (event == E::object_start || event == E::array_start) {
      // The parser reports the outermost object or array with depth 0, so kMaxDepth nested levels
      // pass and the next one stops the parse before it is entered.
      if (depth >= kMaxDepth)
        throw Stop("nested deeper than " + std::to_string(kMaxDepth) + " levels");
      levels_.push_back({event == E::object_start, {}, {}});
    } else if (event == E::object_end || event == E::array_end) {
      if (!levels_.empty()) levels_.pop_back();
    } else if (event == E::key && !levels_.empty()) {
      // The key stays after its value has been read and is replaced by the next key of the same
      // object, so where() reports the last key seen.
      levels_.back().key = parsed.get<std::string>();
    } else if (event == E::value && !levels_.empty() && levels_.back().isObject &&
               levels_.back().key == "name" && parsed.is_string()) {
      levels_.back().name = parsed.get<std::string>();
    }
    // Keeps the value just parsed; false would make the parser drop it from the document.
    return true;
  }
  // "object 'Ring/Corner': field 'speed': "
  std::string where() const {
    // Levels without a name, such as arrays and the document itself, add nothing to the path. An
    // object whose "name" comes after the faulty place is not in it either, as the parser has not
    // read that far.
    std::string path;
    for (const Level& l : levels_)
      if (!l.name.empty()) path += (path.empty() ? "" : "/") + l.name;
    std::string out = path.empty() ? "" : "object '" + path + "': ";
    // The innermost object that has a key gives the field. Arrays are passed over: for a bad
    // number inside "position": [...] the search moves out to the object and reports 'position'.
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it)
      if (it->isObject && !it->key.empty()) return out + "field '" + it->key + "': ";
    return out;
  }
  // Not derived from json::exception, so parseText() can tell the depth limit from the parser's
  // own errors.
  struct Stop : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

 private:
  // One open object or array; key and name stay empty for arrays.
  struct Level {
    bool isObject;
    std::string key;
    std::string name;
  };
  std::vector<Level> levels_;
};

// Parses a text and turns each kind of parser failure into a SceneError that starts with the
// label. The trail lives outside the try block because the handlers ask it for the place.
json parseText(const std::string& text, const std::string& label) {
  ParseTrail trail;
  try {
    return json::parse(text, [&](int depth, json::parse_event_t event, json& parsed) {
      return trail.step(depth, event, parsed);
    });
  } catch (const ParseTrail::Stop& e) {
    throw SceneError(label + ": " + trail.where() + e.what());
  } catch (const json::parse_error& e) {
    // parse_error derives from json::exception, so its handler has to come first. Its message
    // already gives line and column, so the trail is not added.
    throw SceneError(label + ": not valid JSON: " + e.what());
  } catch (const json::exception& e) {
    // A number past a double's range (1e999) is an out_of_range, not a parse_error.
    throw SceneError(label + ": " + trail.where() + "not valid JSON: " + e.what());
  }
}

// The label, not the full path, appears in messages; includes and templates pass their name
// relative to the assets folder.
json parseFile(const std::string& fullPath, const std::string& label) {
  std::ifstream in(fullPath);
  if (!in) throw SceneError(label + ": cannot open file");
  std::stringstream ss;
  ss << in.rdbuf();
  return parseText(ss.str(), label);
}

// Files name each other relative to the assets folder; an absolute path or a ".." step would
// read whatever the name points at. Symbolic links inside the folder are the designer's own.
bool staysInAssets(const std::string& rel) {
  const std::filesystem::path p(rel);
  if (rel.empty() || p.has_root_path()) return false;
  // Whole path parts are compared: "a/../b.json" is refused, while "a..b.json" passes. The disk is
  // not consulted.
  return std::none_of(p.begin(), p.end(),
                      [](const std::filesystem::path& part) { return part == ".."; });
}

// Numbers go into floats and ints: a value that does not fit is refused, not wrapped or made
// infinite.
float toFloat(const json& v, const std::function<void(const std::string&)>& fail) {
  // The fail callbacks given to these readers must throw. The code after a failed check relies on
  // that, here as in the functions below.
  double d = v.get<double>();
  // Written as a negated comparison so that a NaN would be refused too. 1e39 fits a double but is
  // beyond the largest float, about 3.4e38, and is refused.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
    fail(v.dump() + " is out of range for a number");
  return static_cast<float>(d);
}

int toInt(const json& v, const std::function<void(const std::string&)>& fail) {
  // The parser stores non-negative whole numbers as unsigned. They are compared as such, because
  // 18446744073709551615 read as int64_t would turn into -1 and pass the signed check. 3000000000
  // is refused as it is above 2147483647.
  bool fits = v.is_number_unsigned()
                  ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                  : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                        v.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) fail(v.dump() + " is out of range for a whole number");
  return static_cast<int>(v.get<int64_t>());
}

// Keys starting with an underscore are notes for people. The readers here skip them where they
// would otherwise refuse an unknown field.
bool isComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

// Accepts a hex text or an array of three or four numbers; without the alpha part the colour is
// opaque. Array numbers are checked for float range but not limited to 0 to 1.
Color parseColor(const json& v, const std::function<void(const std::string&)>& fail) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // Checked before std::stoi runs, which would throw its own exception on a non-digit and stop
    // early at a bad second one. The cast is needed because isxdigit is undefined for negative
    // char values.
    bool digits = s.size() > 1 && std::all_of(s.begin() + 1, s.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                  });
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && digits) {
      // Two digits from position i, scaled to 0 to 1: in "#ff8000" the pairs at 1, 3 and 5 are
      // 255, 128 and 0, giving 1, about 0.5 and 0.
      auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
      return Color{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
    fail("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    for (auto& x : v)
      if (!x.is_number()) fail("expected a colour [r, g, b, a] of numbers");
    return Color{toFloat(v[0], fail), toFloat(v[1], fail), toFloat(v[2], fail),
                 v.size() == 4 ? toFloat(v[3], fail) : 1.0f};
  }
  fail("expected a colour \"#rrggbb\" or [r, g, b, a]");
  // Not reached while fail throws; the function just needs a return value.
  return {};
}

// Exactly N numbers, no more and no fewer, so a position with two numbers is refused instead of
// being filled up with zero.
template <size_t N>
std::array<float, N> parseFloats(const json& v,
                                 const std::function<void(const std::string&)>& fail) {
  std::array<float, N> out{};
  if (!v.is_array() || v.size() != N) fail("expected " + std::to_string(N) + " numbers");
  for (size_t i = 0; i < N; ++i) {
    if (!v[i].is_number()) fail("expected " + std::to_string(N) + " numbers");
    out[i] = toFloat(v[i], fail);
  }
  return out;
}

// Objects of one file and its includes: references resolve among them.
struct Scope {
  // Texture and material names declared by an include with a prefix, and what they become.
  using Renames = std::map<std::string, std::string>;
  // Where an object came from, for messages raised in the second pass, when the walk that knew the
  // file and path is over.
  struct ObjectRecord {
    GameObject* object;
    std::string file;
    std::string path;
  };
  // What the second pass needs to fill one component. The node points into a parsed document and
  // the owner into Scope::objects, so both must stay in place until bindFields() is done.
  struct ComponentRecord {
    Behaviour* component;
    const json* node;
    const ObjectRecord* owner;
    // The renames in force where the component was read. They are kept here because Scope::renames
    // has changed back by the time fields are read.
    std::shared_ptr<const Renames> renames;
  };
  // Names may repeat, so this is a multimap; a reference that starts with a repeated name is
  // refused in JsonFields::object(). Ids must be unique across the file and its includes.
  std::multimap<std::string, GameObject*> byName;
  std::map<std::string, GameObject*> byId;
  // Held by pointer so that a record's address survives the growth of the vector;
  // ComponentRecord::owner relies on it.
  std::vector<std::unique_ptr<ObjectRecord>> objects;
  std::vector<ComponentRecord> components;
  std::vector<std::unique_ptr<json>> includes;  // kept alive while fields are read
  // Files whose reading has begun and not ended, to catch an include that leads back to itself.
  std::set<std::string> includeStack;
  // Set once a fogDensity has been read. The last value read stands, and a document's settings are
  // read before its objects, so an included file's value replaces that of the file including it.
  bool hasSettings = false;
  float fogDensity = 0;
  std::shared_ptr<const Renames> renames;  // of the include being read

  // Used for declarations and for references alike, so both end at the same prefixed name. Names
  // without an entry pass through unchanged.
  std::string assetName(const std::string& name) const {
    if (renames)
      if (auto it = renames->find(name); it != renames->end()) return it->second;
    return name;
  }
};

class Builder {
 public:
  Builder(Engine& e, SceneLoader& loader) : engine_(e), loader_(loader) {}

  // Runs both passes. The caller must keep doc alive during the call. If anything throws, the
  // roots made so far are destroyed with the local vector. The scope is not cleared, so a Builder
  // serves one build.
  std::vector<std::unique_ptr<GameObject>> build(const json& doc, const std::string& label) {
    std::vector<std::unique_ptr<GameObject>> roots;
    readDocument(doc, label, nullptr, roots);
    bindFields();
    return roots;
  }
  Scope scope;

 private:
  [[noreturn]] void fail(const std::string& file, const std::string& where,
                         const std::string& msg) {
    throw SceneError(file + ": " + (where.empty() ? "" : where + ": ") + msg);
  }

  // Textures come before materials because a material looks its texture up at once. The results go
  // into the engine's asset catalog, not into the scope, so they remain after the build.
  void readAssets(const json& doc, const std::string& file) {
    if (auto it = doc.find("textures"); it != doc.end()) {
      if (!it->is_object()) fail(file, "textures", "expected an object of textures");
      // Not a structured binding: clang 14 cannot capture one in the lambda below.
      for (const auto& item : it->items()) {
        const std::string& name = item.key();
        const json& t = item.value();
        auto bad = [&](const std::string& m) { fail(file, "texture '" + name + "'", m); };
        if (!t.is_object()) bad("expected an object");
        Texture tex;
        tex.name = scope.assetName(name);
        for (auto& [k, v] : t.items()) {
          // A known key whose value has the wrong type matches no branch and is reported as an
          // unknown field too. Materials below work the same way.
          if (k == "file" && v.is_string())
            tex.file = v.get<std::string>();
          else if (k == "color")
            tex.color = parseColor(v, bad);
          else if (k == "text" && v.is_string())
            tex.text = v.get<std::string>();
          else if (k == "textColor")
            tex.textColor = parseColor(v, bad);
          else if (!isComment(k))
            bad("unknown field '" + k + "'");
        }
        // The first declaration of a name wins. The same file can be read many times, for instance
        // for each instance of a template that includes it.
        if (!engine_.assets().texture(tex.name)) engine_.assets().addTexture(std::move(tex));
      }
    }
    if (auto it = doc.find("materials"); it != doc.end()) {
      if (!it->is_object()) fail(file, "materials", "expected an object of materials");
      // Not a structured binding: clang 14 cannot capture one in the lambda below.
      for (const auto& item : it->items()) {
        const std::string& name = item.key();
        const json& m = item.value();
        auto bad = [&](const std::string& msg) { fail(file, "material '" + name + "'", msg); };
        if (!m.is_object()) bad("expected an object");
        Material mat;
        mat.name = scope.assetName(name);
        for (auto& [k, v] : m.items()) {
          if (k == "color") {
            mat.color = parseColor(v, bad);
          } else if (k == "texture" && v.is_string()) {
            // Resolved through the renames, so a material in a prefixed include finds the texture
            // that was declared beside it.
            mat.texture = engine_.assets().texture(scope.assetName(v.get<std::string>()));
            if (!mat.texture) bad("no texture named '" + v.get<std::string>() + "'");
          } else if (k == "unlit" && v.is_boolean()) {
            mat.unlit = v.get<bool>();
          } else if (!isComment(k)) {
            bad("unknown field '" + k + "'");
          }
        }
        engine_.assets().addMaterial(std::move(mat));
      }
    }
  }

  // Reads the starting document or an included one. With a parent the new objects become its
  // children, without one they go into roots. Unknown top-level fields are refused before assets
  // or objects are made.
  void readDocument(const json& doc, const std::string& file, GameObject* parent,
                    std::vector<std::unique_ptr<GameObject>>& roots) {
    if (!doc.is_object()) fail(file, "", "expected an object with \"objects\"");
    for (auto& [k, v] : doc.items()) {
      if (k == "objects" || k == "textures" || k == "materials" || isComment(k)) continue;
      if (k == "settings") {
        if (!v.is_object()) fail(file, "settings", "expected an object");
        for (auto& [sk, sv] : v.items()) {
          if (sk == "fogDensity" && sv.is_number()) {
            scope.hasSettings = true;
            scope.fogDensity = toFloat(
                sv, [&](const std::string& m) { fail(file, "settings", "fogDensity: " + m); });
          } else if (!isComment(sk)) {
            fail(file, "settings", "unknown field '" + sk + "'");
          }
        }
        continue;
      }
      fail(file, "", "unknown field '" + k + "'");
    }
    readAssets(doc, file);
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array()) fail(file, "", "expected an array \"objects\"");
    for (const json& node : *it)
      readObject(node, file, parent, parent ? pathOf(parent) : "", roots);
  }

  // Lets paths run on across includes: an object Corner in a file included among the children of
  // Ring is reported as "Ring/Corner". Parents are recorded before their children are read, so the
  // lookup finds them.
  std::string pathOf(GameObject* o) {
    for (auto& r : scope.objects)
      if (r->object == o) return r->path;
    return o->name();
  }

  // Handles one entry of an "objects" or "children" array: either an include, replaced by the
  // objects of that file, or an object with its components and children. Component fields are left
  // for bindFields().
  void readObject(const json& node, const std::string& file, GameObject* parent,
                  const std::string& parentPath, std::vector<std::unique_ptr<GameObject>>& roots) {
    if (!node.is_object()) fail(file, parentPath, "expected an object");
    if (auto inc = node.find("include"); inc != node.end()) {
      // A prefix gives the included file's textures and materials names of their own, so one
      // figure can be included twice and dressed apart.
      std::string prefix;
      if (auto pre = node.find("prefix"); pre != node.end()) {
        if (pre->is_string()) prefix = pre->get<std::string>();
        // A prefix that is not a text leaves the string empty and is refused here together with an
        // explicit empty one.
        if (prefix.empty() || !std::all_of(prefix.begin(), prefix.end(), [](unsigned char ch) {
              return std::isalnum(ch) || ch == '_';
            }))
          fail(file, parentPath, "an include's \"prefix\" is letters, digits and _");
      }
      // The count makes the entry strict: even a "_note" beside "include" is refused, since no
      // other key is looked at.
      if (node.size() != (prefix.empty() ? 1u : 2u) || !inc->is_string())
        fail(file, parentPath,
             "an include takes the file name and an optional prefix: {\"include\": "
             "\"file.json\", \"prefix\": \"Name\"}");
      std::string rel = inc->get<std::string>();
      if (!staysInAssets(rel))
        fail(file, parentPath, "include '" + rel + "' leaves the assets folder");
      // A file leaves the set once it has been read, so it may be included twice side by side, but
      // not from within itself.
      if (scope.includeStack.count(rel))
        fail(file, parentPath, "include '" + rel + "' includes itself");
      std::string full = (std::filesystem::path(engine_.config().assetsDir) / rel).string();
      std::unique_ptr<json> doc;
      try {
        doc = std::make_unique<json>(parseFile(full, rel));
      } catch (const SceneError& e) {
        // Name the including file too: that is where the broken name is written.
        fail(file, parentPath, std::string("include refused: ") + e.what());
      }
      scope.includeStack.insert(rel);
      // Taken before the pointer is moved. The document itself stays where it is on the heap, and
      // component records will point into it.
      const json& ref = *doc;
      scope.includes.push_back(std::move(doc));
      auto outer = scope.renames;
      if (!prefix.empty() && ref.is_object()) {
        // Starts from a copy of the outer renames and adds the names this file declares itself.
        // With the prefix "Left" its texture "skin" becomes "Leftskin", while a name it merely
        // uses, say "floor", keeps its meaning from outside.
        auto renames = std::make_shared<Scope::Renames>(outer ? *outer : Scope::Renames{});
        for (const char* kind : {"textures", "materials"})
          if (auto it = ref.find(kind); it != ref.end() && it->is_object())
            for (auto& [name, v] : it->items()) {
              (void)v;
              (*renames)[name] = prefix + name;
            }
        scope.renames = renames;
      }
      readDocument(ref, rel, parent, roots);
      // Back to the including file's names for the entries that follow. Component records made
      // meanwhile hold their own reference to the inner map.
      scope.renames = outer;
      scope.includeStack.erase(rel);
      return;
    }
    // Includes add levels no single file shows, so the depth is counted across them too.
    if (++depth_ > kMaxDepth)
      fail(file, "object '" + parentPath + "'",
           "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // Gives the level back on each way out, also when an exception passes. Siblings therefore do
    // not add up; just nesting counts.
    struct Leave {
      int& d;
      ~Leave() { --d; }
    } leave{depth_};
    auto nameIt = node.find("name");
    if (nameIt == node.end() || !nameIt->is_string())
      fail(file, parentPath, "an object needs a \"name\"");
    std::string name = nameIt->get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto bad = [&](const std::string& m) { fail(file, "object '" + path + "'", m); };

    auto owned = std::make_unique<GameObject>(engine_, name);
    GameObject* o = owned.get();
    // The tree owns the object from here on. The raw pointer stays valid, as moving the unique_ptr
    // does not move the object.
    if (parent) {
      o->parent_ = parent;
      parent->children_.push_back(std::move(owned));
    } else {
      roots.push_back(std::move(owned));
    }
    auto rec = std::make_unique<Scope::ObjectRecord>(Scope::ObjectRecord{o, file, path});
    const Scope::ObjectRecord* record = rec.get();
    scope.objects.push_back(std::move(rec));
    scope.byName.emplace(name, o);

    for (auto& [k, v] : node.items()) {
      if (k == "name" || k == "children" || k == "components" || isComment(k)) continue;
      if (k == "id") {
        if (!v.is_string()) bad("\"id\" must be a text");
        // Stored without the "#" that references put in front. A prefix does not change ids, so a
        // file that declares one cannot be included twice in a build.
        if (!scope.byId.emplace(v.get<std::string>(), o).second)
          bad("id '" + v.get<std::string>() + "' is used twice");
      } else if (k == "tag") {
        if (!v.is_string()) bad("\"tag\" must be a text");
        o->setTag(v.get<std::string>());
      } else if (k == "active") {
        if (!v.is_boolean()) bad("\"active\" must be true or false");
        o->activeSelf_ = v.get<bool>();
      } else if (k == "position") {
        auto a = parseFloats<3>(v, bad);
        o->transform().setLocalPosition({a[0], a[1], a[2]});
      } else if (k == "rotation") {
        auto a = parseFloats<3>(v, bad);
        o->transform().setLocalRotation(Quat::euler({a[0], a[1], a[2]}));
      } else if (k == "scale") {
        auto a = parseFloats<3>(v, bad);
        o->transform().setLocalScale({a[0], a[1], a[2]});
      } else {
        bad("unknown field '" + k + "'");
      }
    }

    if (auto comps = node.find("components"); comps != node.end()) {
      if (!comps->is_array()) bad("\"components\" must be an array");
      for (const json& c : *comps) {
        if (!c.is_object()) bad("a component must be an object");
        auto t = c.find("type");
        if (t == c.end() || !t->is_string()) bad("a component needs a \"type\"");
        std::string type = t->get<std::string>();
        // Null for a type name that was not registered.
        auto comp = engine_.registry().create(type);
        if (!comp) bad("unknown component '" + type + "'");
        if (auto en = c.find("enabled"); en != c.end()) {
          if (!en->is_boolean()) bad(type + ".enabled must be true or false");
          comp->enabled_ = en->get<bool>();
        }
        Behaviour* raw = o->addComponent(std::move(comp), type);
        // Fields are not read yet, because they may refer to objects further down. The node
        // pointer stays valid since the document is not changed during a build.
        scope.components.push_back({raw, &c, record, scope.renames});
      }
    }
    if (auto ch = node.find("children"); ch != node.end()) {
      if (!ch->is_array()) bad("\"children\" must be an array");
      for (const json& c : *ch) readObject(c, file, o, path, roots);
    }
  }

  // Defined below JsonFields, which it needs as a complete type.
  void bindFields();

  Engine& engine_;
  SceneLoader& loader_;
  int depth_ = 0;
  friend class JsonFields;
};

// Reads one component's fields from its JSON object.
class JsonFields : public Fields {
 public:
  // Made for one component and dropped after it. A component's describe() calls field() for what
  // it has; a key missing from the JSON leaves the member at its default.
  JsonFields(Engine& e, SceneLoader& loader, Scope& scope, const Scope::ComponentRecord& rec)
      : engine_(e), loader_(loader), scope_(scope), rec_(rec), node_(*rec.node) {}

  // A field whose value reads well but whose meaning the component refuses.
  [[noreturn]] void refuse(const std::string& fieldName, const std::string& msg) {
    fail(fieldName, msg);
  }

  // To be called after describe(), when used_ holds each key the component asked for. What is left
  // over, such as a misspelt field, is an error. "type" and "enabled" were handled when the
  // component was created.
  void finish() {
    for (auto& [k, v] : node_.items()) {
      (void)v;
      if (k == "type" || k == "enabled" || isComment(k) || used_.count(k)) continue;
      fail(k, "unknown field");
    }
  }

  void field(const char* n, int& v) override {
    if (const json* j = get(n)) {
      // 2.0 is refused here, as the parser stores it as a floating-point number. The float version
      // below accepts 2 as well as 2.0.
      if (!j->is_number_integer()) fail(n, "expected a whole number");
      v = toInt(*j, failer(n));
    }
  }
  void field(const char* n, float& v) override {
    if (const json* j = get(n)) {
      if (!j->is_number()) fail(n, "expected a number");
      v = toFloat(*j, failer(n));
    }
  }
  void field(const char* n, bool& v) override {
    if (const json* j = get(n)) {
      if (!j->is_boolean()) fail(n, "expected true or false");
      v = j->get<bool>();
    }
  }
  void field(const char* n, std::string& v) override {
    if (const json* j = get(n)) {
      if (!j->is_string()) fail(n, "expected a text");
      v = j->get<std::string>();
    }
  }
  void field(const char* n, Vec2& v) override {
    if (const json* j = get(n)) {
      auto a = parseFloats<2>(*j, failer(n));
      v = {a[0], a[1]};
    }
  }
  void field(const char* n, Vec3& v) override {
    if (const json* j = get(n)) {
      auto a = parseFloats<3>(*j, failer(n));
      v = {a[0], a[1], a[2]};
    }
  }
  // Written in the file as three Euler angles, not as four quaternion parts.
  void field(const char* n, Quat& v) override {
    if (const json* j = get(n)) {
      auto a = parseFloats<3>(*j, failer(n));
      v = Quat::euler({a[0], a[1], a[2]});
    }
  }
  void field(const char* n, Color& v) override {
    if (const json* j = get(n)) v = parseColor(*j, failer(n));
  }
  void field(const char* n, std::vector<int>& v) override {
    list(n, v, [&](const json& x) {
      if (!x.is_number_integer()) fail(n, "expected whole numbers");
      return toInt(x, failer(n));
    });
  }
  void field(const char* n, std::vector<float>& v) override {
    list(n, v, [&](const json& x) {
      if (!x.is_number()) fail(n, "expected numbers");
      return toFloat(x, failer(n));
    });
  }
  void field(const char* n, std::vector<std::string>& v) override {
    list(n, v, [&](const json& x) {
      if (!x.is_string()) fail(n, "expected texts");
      return x.get<std::string>();
    });
  }
  void field(const char* n, std::vector<Color>& v) override {
    list(n, v, [&](const json& x) { return parseColor(x, failer(n)); });
  }
  // Takes two forms: {"a": "x"} gives key a with the text x, while ["a", "b"] gives the keys a and
  // b with empty texts. Repeated texts in the array form one entry.
  void field(const char* n, std::map<std::string, std::string>& v) override {
    if (const json* j = get(n)) {
      v.clear();
      if (j->is_array()) {
        for (auto& x : *j) {
          if (!x.is_string()) fail(n, "expected texts");
          v[x.get<std::string>()] = "";
        }
      } else if (j->is_object()) {
        for (auto& [k, x] : j->items()) {
          if (!x.is_string()) fail(n, "expected an object of texts");
          v[k] = x.get<std::string>();
        }
      } else {
        fail(n, "expected an object of texts");
      }
    }
  }
  void field(const char* n, Ptr<GameObject>& v) override {
    if (const json* j = get(n)) v = Ptr<GameObject>(object(n, *j));
  }
  // A null entry stays in the list as an empty pointer, unlike in componentListField().
  void field(const char* n, std::vector<Ptr<GameObject>>& v) override {
    list(n, v, [&](const json& x) { return Ptr<GameObject>(object(n, x)); });
  }
  void field(const char* n, ClipRef& v) override {
    if (const json* j = get(n)) v = clip(n, *j);
  }
  void field(const char* n, std::vector<ClipRef>& v) override {
    list(n, v, [&](const json& x) { return clip(n, x); });
  }
  void field(const char* n, TextureRef& v) override {
    if (const json* j = get(n)) v = texture(n, *j);
  }
  void field(const char* n, std::vector<TextureRef>& v) override {
    list(n, v, [&](const json& x) { return texture(n, x); });
  }
  void field(const char* n, MaterialRef& v) override {
    if (const json* j = get(n)) v = material(n, *j);
  }
  void field(const char* n, std::vector<MaterialRef>& v) override {
    list(n, v, [&](const json& x) { return material(n, x); });
  }
  // Loading a template builds it once with a Builder and Scope of its own, so its names do not mix
  // with this scene's. A failure inside is reported with this field in front, which shows the
  // chain of files.
  void field(const char* n, TemplateRef& v) override {
    if (const json* j = get(n)) {
      if (j->is_null()) {
        v = nullptr;
        return;
      }
      if (!j->is_string()) fail(n, "expected a template file name");
      try {
        v = loader_.loadTemplate(j->get<std::string>());
      } catch (const SceneError& e) {
        fail(n, std::string("template refused: ") + e.what());
      }
    }
  }
  void field(const char* n, std::vector<SceneAction>& v) override {
    list(n, v, [&](const json& x) { return action(n, x); });
  }

 protected:
  // Null calls nothing, so the member keeps the value the component gave it.
  void componentField(const char* n, const char* typeName,
                      const std::function<bool(Behaviour*)>& accept) override {
    if (const json* j = get(n)) {
      if (j->is_null()) return;
      component(n, *j, typeName, accept);
    }
  }
  // Clears the list first, then lets accept take the entries one by one. Null entries are skipped,
  // so the result can be shorter than the JSON list.
  void componentListField(const char* n, const char* typeName, const std::function<void()>& clear,
                          const std::function<bool(Behaviour*)>& accept) override {
    if (const json* j = get(n)) {
      if (!j->is_array()) fail(n, "expected a list");
      clear();
      for (auto& x : *j) component(n, x, typeName, accept);
    }
  }

 private:
  // Gives messages such as "main.json: object 'Ring/Corner': Spinner.speed: expected a number".
  // The file is the one the object is written in, which may be an include.
  [[noreturn]] void fail(const std::string& fieldName, const std::string& msg) {
    throw SceneError(rec_.owner->file + ": object '" + rec_.owner->path +
                     "': " + rec_.component->typeName() + "." + fieldName + ": " + msg);
  }
  // Ties fail() to one field for the parse helpers. It captures this, so the result must not
  // outlive the reader.
  std::function<void(const std::string&)> failer(const char* n) {
    std::string name = n;
    return [this, name](const std::string& m) { fail(name, m); };
  }
  // Null when the key is absent. Marks a found key as used, whatever its value, so finish() does
  // not report it. Fields should be looked up through here for that reason.
  const json* get(const char* n) {
    auto it = node_.find(n);
    if (it == node_.end()) return nullptr;
    used_.insert(n);
    return &*it;
  }
  // The JSON list replaces the defaults as a whole: [] empties the member, and a missing key
  // leaves it alone. The element reader checks and converts one entry.
  template <class T, class F>
  void list(const char* n, std::vector<T>& v, F each) {
    if (const json* j = get(n)) {
      if (!j->is_array()) fail(n, "expected a list");
      v.clear();
      for (auto& x : *j) v.push_back(each(x));
    }
  }

  // Resolves a reference to an object of this build. "#door" goes by id, "Ring/Corner" starts at
  // the one object named Ring, "./Arm" and "../Lamp" start at the component's own object or its
  // parent. Null gives no object; a name that is not found is an error.
  GameObject* object(const char* n, const json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) fail(n, "expected an object's name");
    std::string ref = j.get<std::string>();
    if (!ref.empty() && ref[0] == '#') {
      auto it = scope_.byId.find(ref.substr(1));
      if (it == scope_.byId.end()) fail(n, "no object with id '" + ref.substr(1) + "'");
      return it->second;
    }
    GameObject* o = nullptr;
    size_t pos = ref.find('/');
    if (ref.rfind("./", 0) == 0 || ref.rfind("../", 0) == 0) {
      // From the component's own object: a part file included into many models can name
      // their parts.
      o = rec_.owner->object;
      // For "./" the second character is the slash, for "../" it is a dot. Just this first step
      // goes up; a later ".." is passed to child() like a name.
      if (ref[1] == '.') {
        o = o->parent();
        if (!o) fail(n, "'" + ref + "': the object has no parent");
      }
    } else {
      std::string first = ref.substr(0, pos);
      // The first name must be unique in the whole build. The names after it are looked up below
      // the object found, so they may occur elsewhere.
      auto [a, b] = scope_.byName.equal_range(first);
      size_t count = std::distance(a, b);
      if (count == 0) fail(n, "no object named '" + first + "'");
      if (count > 1)
        fail(n, std::to_string(count) + " objects are named '" + first +
                    "': give the one meant an id and write \"#id\"");
      o = a->second;
    }
    // pos is the slash before the next name. For "Ring/Corner" it is 4, so part is "Corner", next
    // is npos and the loop ends after one step. Without a slash it does not run.
    while (pos != std::string::npos) {
      size_t next = ref.find('/', pos + 1);
      std::string part =
          ref.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
      if (part.empty() && next == std::string::npos) break;  // "./" and "../" name the object
      GameObject* c = o->child(part);
      if (!c) fail(n, "'" + o->name() + "' has no child named '" + part + "'");
      o = c;
      pos = next;
    }
    return o;
  }

  // Offers the object's components to accept in order and stops at the first one it takes. If the
  // object has several that fit, the later ones cannot be reached by this reference.
  void component(const char* n, const json& j, const char* typeName,
                 const std::function<bool(Behaviour*)>& accept) {
    GameObject* o = object(n, j);
    if (!o) return;
    for (auto& c : o->components())
      if (accept(c.get())) return;
    fail(n, "object '" + o->name() + "' has no " + demangle(typeName) + " component");
  }

  // Uses the renames saved with the component, since those in the scope belong to the first pass,
  // which is over.
  std::string assetName(const std::string& name) const {
    if (rec_.renames)
      if (auto it = rec_.renames->find(name); it != rec_.renames->end()) return it->second;
    return name;
  }
  // Sounds are looked up by the plain name, as an include's prefix covers just textures and
  // materials.
  ClipRef clip(const char* n, const json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) fail(n, "expected a sound's name");
    ClipRef c = engine_.assets().clip(j.get<std::string>());
    if (!c) fail(n, "no sound named '" + j.get<std::string>() + "'");
    return c;
  }
  TextureRef texture(const char* n, const json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) fail(n, "expected a texture's name");
    TextureRef t = engine_.assets().texture(assetName(j.get<std::string>()));
    // Shows the name as written in the file, not the prefixed one that was looked up.
    if (!t) fail(n, "no texture named '" + j.get<std::string>() + "'");
    return t;
  }
  MaterialRef material(const char* n, const json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) fail(n, "expected a material's name");
    MaterialRef m = engine_.assets().material(assetName(j.get<std::string>()));
    if (!m) fail(n, "no material named '" + j.get<std::string>() + "'");
    return m;
  }

  // Reads what a scene action does to its target: run an operation or switch the object on or off.
  // References and operation names are checked now, so a wrong one stops the build instead of
  // showing up when the action runs.
  SceneAction action(const char* n, const json& j) {
    if (!j.is_object()) fail(n, "expected {\"target\": ..., \"op\": ...}");
    SceneAction a;
    bool hasSwitch = false;
    for (auto& [k, v] : j.items()) {
      if (k == "target") {
        a.target = Ptr<GameObject>(object(n, v));
      } else if (k == "op" && v.is_string()) {
        a.op = v.get<std::string>();
      } else if (k == "component" && v.is_string()) {
        a.component = v.get<std::string>();
      } else if (k == "setActive" && v.is_boolean()) {
        a.setActive = v.get<bool>();
        hasSwitch = true;
      } else if (!isComment(k)) {
        fail(n, "unknown action field '" + k + "'");
      }
    }
    if (!a.target) fail(n, "an action needs a \"target\"");
    // Refuses both and neither: with both the two sides are true, with neither they are false. An
    // empty "op" counts as none.
    if (hasSwitch == !a.op.empty()) fail(n, "an action has either \"op\" or \"setActive\"");
    if (!a.op.empty()) {
      // One component offering the operation is enough, limited to the named type if "component"
      // is given. The target's components are already there, because the first pass created them.
      bool found = false;
      for (auto& c : a.target->components()) {
        if (!a.component.empty() && c->typeName() != a.component) continue;
        const OpTable::Entry* e = c->operations().find(a.op);
        // A button hands an operation that takes a text its own name.
        if (e) found = true;
      }
      if (!found)
        fail(n, "'" + a.target->name() + "' has no " +
                    (a.component.empty() ? std::string("component") : a.component) +
                    " with an operation '" + a.op + "'");
    }
    return a;
  }

  Engine& engine_;
  SceneLoader& loader_;
  Scope& scope_;
  const Scope::ComponentRecord& rec_;
  const json& node_;
  std::set<std::string> used_;
};

// The second pass, in the order components were created. The list does not grow meanwhile:
// templates loaded by describe() are built in a scope of their own.
void Builder::bindFields() {
  for (auto& rec : scope.components) {
    JsonFields f(engine_, loader_, scope, rec);
    rec.component->describe(f);
    f.finish();
    // Comes after describe() because it examines the values just read. The problem is reported
    // against the field that holds the broken reference.
    if (auto* a = dynamic_cast<Animator*>(rec.component))
      if (auto broken = a->brokenReference(engine_.assets()))
        f.refuse(broken->field, broken->problem);
  }
}

}  // namespace loader

using loader::Builder;
using loader::parseFile;

// The document is a local that outlives the build, as the component records need. The settings can
// be copied out once build() has returned, since an include may have set them.
BuiltScene SceneLoader::buildSceneText(const std::string& text, const std::string& label) {
  json doc = loader::parseText(text, label);
  Builder b(engine_, *this);
  BuiltScene out;
  out.roots = b.build(doc, label);
  out.hasSettings = b.scope.hasSettings;
  out.fogDensity = b.scope.fogDensity;
  return out;
}

// The path is used to open the file, the label for messages. Includes are found from the assets
// folder, not from the folder of this file.
BuiltScene SceneLoader::buildSceneFile(const std::string& fullPath, const std::string& label) {
  json doc = parseFile(fullPath, label);
  Builder b(engine_, *this);
  BuiltScene out;
  out.roots = b.build(doc, label);
  out.hasSettings = b.scope.hasSettings;
  out.fogDensity = b.scope.fogDensity;
  return out;
}

// Makes a fresh instance from the kept document without parsing it again, though its includes are
// read from disk each time. Taking the first root relies on loadTemplate() having accepted just
// templates that make one object. Settings in the template are not passed on.
std::unique_ptr<GameObject> SceneLoader::buildTemplate(const Template& t) {
  Builder b(engine_, *this);
  auto roots = b.build(t.data->doc, t.path);
  return std::move(roots.front());
}

// Returns the cached template or reads, checks and caches it. The trial build may load further
// templates through their fields, which brings control back here for each of them.
TemplateRef SceneLoader::loadTemplate(const std::string& rel) {
  auto& cat = engine_.assets();
  if (auto it = cat.templates.find(rel); it != cat.templates.end()) return it->second;
  if (!loader::staysInAssets(rel)) throw SceneError(rel + ": leaves the assets folder");
  // A template still loading is not in the cache yet. If one of its own fields names it, the trial
  // build below calls this function again with the same name and ends here instead of recursing
  // without end.
  if (cat.templatesLoading.count(rel)) throw SceneError(rel + ": template contains itself");
  cat.templatesLoading.insert(rel);
  // Removes the mark on success and on failure alike. If it stayed after a failed load, the next
  // attempt would be refused as containing itself.
  struct Guard {
    AssetCatalog& c;
    std::string r;
    ~Guard() { c.templatesLoading.erase(r); }
  } guard{cat, rel};

  std::string full = (std::filesystem::path(engine_.config().assetsDir) / rel).string();
  auto data = std::make_shared<Template::Data>();
  data->doc = parseFile(full, rel);
  auto objs = data->doc.find("objects");
  if (objs == data->doc.end() || !objs->is_array() || objs->size() != 1)
    throw SceneError(rel + ": a template holds exactly one object in \"objects\"");
  {
    // Build it once now, so a broken template is refused with the scene that names it. Counted
    // after the build: an include can make one entry in "objects" none or many.
    Builder check(engine_, *this);
    // The objects are destroyed at the end of this statement and just their number is kept.
    // Textures and materials declared by the template stay in the catalog.
    size_t made = check.build(data->doc, rel).size();
    if (made != 1)
      throw SceneError(rel +
                       ": a template holds exactly one object in \"objects\", this one makes " +
                       std::to_string(made));
  }
  auto t = std::make_shared<Template>();
  t->path = rel;
  t->data = data;
  // Stored after the checks have passed, so a refused template is not cached and is read again at
  // the next request.
  cat.templates[rel] = t;
  return t;
}

}  // namespace engine
