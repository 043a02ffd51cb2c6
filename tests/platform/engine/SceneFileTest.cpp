// Scene files: what a file states ends up on the objects, and a file that is wrong is refused
// with a message that says where (file, object, field).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Components.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "tests/support/ScratchEngine.h"

using namespace engine;

namespace {

// A component with a field of every kind a scene file can set.
class Script : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vec2 size;
  Vec3 offset;
  Color tint;
  std::vector<int> steps;
  std::vector<std::string> names;
  std::map<std::string, std::string> pairs;
  // References are written as text: a name, a path such as World/Ring/Corner, an id such as #ring,
  // or a path from the component's own object, such as ../Body.
  Ptr<GameObject> target;
  std::vector<Ptr<GameObject>> targets;
  // The text names an object, and the field gets that object's Script; an object without one is
  // refused.
  Ptr<Script> peer;
  std::vector<Ptr<Script>> peers;
  // Named by its entry in the sound catalogue; null in a file leaves it empty.
  ClipRef clip;
  TemplateRef prefab;
  MaterialRef material;
  TextureRef texture;

  // A file can set what is listed here, under the member's own name. pings is not in the list, so
  // it stays out of a file's reach.
  void describe(Fields& f) override {
    FIELD(count);
    FIELD(speed);
    FIELD(flag);
    FIELD(label);
    FIELD(size);
    FIELD(offset);
    FIELD(tint);
    FIELD(steps);
    FIELD(names);
    FIELD(pairs);
    FIELD(target);
    FIELD(targets);
    FIELD(peer);
    FIELD(peers);
    FIELD(clip);
    FIELD(prefab);
    FIELD(material);
    FIELD(texture);
  }
  // Counts the calls, so a test can tell how often a button's action ran.
  int pings = 0;
  void Ping() { ++pings; }
  void Say(const std::string&) {}
  BOXING_OPERATIONS;
};

const OpTable& Script::operations() const {
  // An action's op is looked up among these names. Ping takes no argument and Say takes a text;
  // one table holds both.
  static const OpTable t = OpTable::of<Script>({{"Ping", &Script::Ping}, {"Say", &Script::Say}});
  return t;
}

class SceneFileTest : public testing_support::ScratchEngine<Script> {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so a test never goes on without a
    // folder to write in.
    ASSERT_FALSE(dir.path().empty());
    // Catalogues are read when the engine starts.
    writeFile("audio/clips.json", R"({"clips": {"bell": {"length": 2.5, "synth": "bell"}}})");
    // Later tests work with these numbers: idle loops and has no tracks, jab takes 0.5 s and moves
    // Arm by 2 along x, hook takes 0.4 s, and flash fades in over 0.1 s and out until 0.6 s.
    writeFile("animations/boxer.json", R"({"clips": {
      "idle": {"length": 1, "loop": true},
      "jab": {"length": 0.5, "tracks": {"Arm": [{"t": 0, "p": [0, 0, 0]}, {"t": 0.5, "p": [2, 0, 0]}]}},
      "hook": {"length": 0.4},
      "flash": {"length": 0.6, "tracks": {"": [{"t": 0, "a": 0}, {"t": 0.1, "a": 1}, {"t": 0.6, "a": 0}]}}
    }})");
    makeEngine(memory);
  }

  // The message a refused scene gives, or "" when it loads.
  std::string refusal(const std::string& scene) {
    // Only a SceneError counts as a refusal; another exception passes through and fails the test.
    try {
      eng->loadSceneNow(scene);
    } catch (const SceneError& e) {
      return e.what();
    }
    return "";
  }
  template <class T>
  T& comp(const std::string& name) {
    T* c = obj(name).getComponent<T>();
    // Throwing ends the test with the object's name, where returning a reference to a missing
    // component would be undefined.
    if (!c) throw std::runtime_error("no component on " + name);
    return *c;
  }
};

// Within 1e-4, since scales, rotations and clip times leave rounding errors that an exact
// comparison would trip over.
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

// ---------------------------------------------------------------- what a file states

TEST_F(SceneFileTest, ObjectsTransformsChildrenIncludesAndReferences) {
  // The part file states an id, a nested child and an inactive one; the main scene then reaches
  // into it by path and by id as if it had been written in place.
  writeFile("scenes/parts/ring.json", R"({"objects": [
    {"name": "Ring", "id": "ring", "tag": "stage", "position": [0, 1, 2], "scale": [2, 2, 2],
     "children": [{"name": "Corner", "position": [1, 0, 0], "rotation": [0, 90, 0]},
                  {"name": "Corner2", "active": false}]}
  ]})");
  // Two objects are named Dup, one under World and one at the top, so the bare name would be
  // ambiguous; the reference uses the id dupA. Driver also names itself, in targets and in peers,
  // and Other, which comes after it in the file, so references cannot depend on the order of the
  // objects.
  writeScene("Main", R"([
    {"_note": "comments are keys that start with an underscore", "name": "World", "children": [
      {"include": "scenes/parts/ring.json"},
      {"name": "Dup", "id": "dupA"}]},
    {"name": "Dup"},
    {"name": "Driver", "components": [{"type": "Script",
      "count": 3, "speed": 1.5, "flag": true, "label": "go", "size": [4, 5], "offset": [1, 2, 3],
      "tint": "#ff8000", "steps": [1, 2, 3], "names": ["a", "b"], "pairs": {"k": "v"},
      "target": "World/Ring/Corner", "targets": ["#ring", "#dupA", "Driver"],
      "peer": "Other", "peers": ["Other", "Driver"], "clip": "bell", "material": "red",
      "texture": "stripes", "prefab": "templates/bag.json"}]},
    {"name": "Other", "components": [{"type": "Script", "tint": [0.1, 0.2, 0.3], "clip": null}]}
  ])",
             R"("textures": {"stripes": {"color": "#102030", "text": "7"}},
                "materials": {"red": {"color": [1, 0, 0, 1], "texture": "stripes"}})");
  writeFile("templates/bag.json",
            R"({"objects": [{"name": "Bag", "components": [{"type": "Script"}]}]})");
  // Comparing with an empty text makes a failure print the message of the refusal.
  ASSERT_EQ(refusal("Main"), "");

  // The include sits where it was named, under World.
  GameObject& ring = obj("Ring");
  EXPECT_EQ(ring.parent(), &obj("World"));
  EXPECT_EQ(ring.tag(), "stage");
  expectNear(ring.transform().localPosition(), {0, 1, 2});
  expectNear(ring.transform().localScale(), {2, 2, 2});
  GameObject& corner = obj("Corner");
  // Local (1, 0, 0) times the ring's scale of 2 is (2, 0, 0); adding the ring's position (0, 1, 2)
  // gives (2, 1, 2).
  expectNear(corner.transform().position(), {2, 1, 2});  // parent's scale applies
  expectNear(corner.transform().forward(), {1, 0, 0});   // turned 90 degrees about y
  EXPECT_FALSE(obj("Corner2").activeSelf());
  EXPECT_TRUE(ring.activeInHierarchy());

  Script& d = comp<Script>("Driver");
  EXPECT_EQ(d.count, 3);
  EXPECT_FLOAT_EQ(d.speed, 1.5f);
  EXPECT_TRUE(d.flag);
  EXPECT_EQ(d.label, "go");
  EXPECT_EQ(d.size, (Vec2{4, 5}));
  EXPECT_EQ(d.offset, (Vec3{1, 2, 3}));
  EXPECT_NEAR(d.tint.r, 1, 1e-6);
  // 0x80 is 128, and a channel is its share of 255: about 0.502.
  EXPECT_NEAR(d.tint.g, 128 / 255.0, 1e-6);
  EXPECT_NEAR(d.tint.b, 0, 1e-6);
  EXPECT_EQ(d.steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(d.names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d.pairs, (std::map<std::string, std::string>{{"k", "v"}}));
  // Compared by address: the field has to hold this very object and not another one of the same
  // name.
  EXPECT_EQ(d.target.get(), &corner);
  ASSERT_EQ(d.targets.size(), 3u);
  EXPECT_EQ(d.targets[0].get(), &ring);
  EXPECT_EQ(d.targets[1].get(), obj("World").child("Dup"));
  EXPECT_EQ(d.targets[2].get(), &obj("Driver"));
  EXPECT_EQ(d.peer.get(), &comp<Script>("Other"));
  ASSERT_EQ(d.peers.size(), 2u);
  EXPECT_EQ(d.peers[1].get(), &d);
  ASSERT_TRUE(d.clip);
  EXPECT_EQ(d.clip->name, "bell");
  EXPECT_FLOAT_EQ(d.clip->length, 2.5f);
  ASSERT_TRUE(d.material);
  EXPECT_EQ(d.material->color, (Color{1, 0, 0, 1}));
  ASSERT_TRUE(d.material->texture);
  EXPECT_EQ(d.material->texture->text, "7");
  EXPECT_EQ(d.texture, d.material->texture);
  ASSERT_TRUE(d.prefab);
  EXPECT_EQ(d.prefab->path, "templates/bag.json");
  EXPECT_EQ(eng->instantiate(d.prefab).name(), "Bag");
  Script& o = comp<Script>("Other");
  // Three numbers make a colour; its alpha is then 1.
  EXPECT_EQ(o.tint, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_FALSE(o.clip);
  EXPECT_EQ(o.count, 0);  // fields a file leaves out keep their defaults
}

// One part file in two models: a prefix gives each its own materials, and references that start
// from the component's object find each model's own parts.
TEST_F(SceneFileTest, APrefixedIncludeAndRelativeReferencesKeepTwoModelsApart) {
  // The figure brings its own texture and material and refers to its parts from within: ./ is the
  // component's own object, and ../Body is the object beside it. So the references need not know
  // the name of the model they end up in.
  writeFile("scenes/parts/figure.json", R"({
    "textures": {"ink": {"color": "#00000000", "text": "*"}},
    "materials": {"Skin": {"color": "#ff0000", "texture": "ink"}},
    "objects": [{"name": "Body", "components": [{"type": "MeshRenderer", "material": "Skin"}],
                 "children": [{"name": "Arm"}]},
                {"name": "Look", "components": [{"type": "Script", "material": "Skin",
                 "texture": "ink", "target": "../Body/Arm", "targets": ["./", "../Body"]}]}]})");
  writeFile("scenes/parts/look.json", R"({"objects": [{"name": "Self", "components": [
    {"type": "Script", "target": "./"}]}]})");
  // A includes the part as it is, B with the prefix B. In B the material becomes BSkin and the
  // texture Bink, while object names stay the same in both models.
  writeScene("Main", R"([
    {"name": "A", "children": [{"include": "scenes/parts/figure.json"}]},
    {"name": "B", "children": [{"include": "scenes/parts/figure.json", "prefix": "B"}]}])");
  ASSERT_EQ(refusal("Main"), "");
  // Both models have an object named Look, so the search starts from the model's own object.
  auto look = [&](const char* model) -> Script& {
    return *obj(model).child("Look")->getComponent<Script>();
  };
  Script& a = look("A");
  Script& b = look("B");
  ASSERT_TRUE(a.material && b.material);
  EXPECT_NE(a.material, b.material);
  EXPECT_EQ(a.material->name, "Skin");
  EXPECT_EQ(b.material->name, "BSkin");
  EXPECT_EQ(b.material->texture, b.texture);  // the prefixed material wears the prefixed texture
  EXPECT_EQ(b.texture->name, "Bink");
  EXPECT_EQ(obj("B").child("Body")->getComponent<MeshRenderer>()->material, b.material);
  // Painting one model must leave the other red, which shows that the two materials are separate
  // objects and not one under two names.
  a.material->color = Color{0, 0, 1, 1};
  EXPECT_EQ(b.material->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(a.target.get(), obj("A").child("Body")->child("Arm"));
  EXPECT_EQ(b.target.get(), obj("B").child("Body")->child("Arm"));
  ASSERT_EQ(b.targets.size(), 2u);
  EXPECT_EQ(b.targets[0].get(), obj("B").child("Look"));
  EXPECT_EQ(b.targets[1].get(), obj("B").child("Body"));
}

TEST_F(SceneFileTest, VisualComponentsReadTheirFields) {
  writeScene("Look", R"([
    {"name": "UI", "components": [{"type": "Canvas", "sortOrder": 2},
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
      {"name": "Bar", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -20], "sizeDelta": [-40, 60]},
        {"type": "Image", "color": "#00ff0080", "fillAmount": 0.25, "fillMethod": "horizontal"},
        {"type": "Label", "text": "Round 1", "fontSize": 48, "align": "left", "bold": true}]},
      {"name": "Go", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Coach", "op": "Ping"},
                                       {"target": "Bar", "setActive": false}]}]}]},
    {"name": "Coach", "components": [{"type": "Script"}]},
    {"name": "Bag", "position": [0, 1, 3], "components": [
      {"type": "MeshRenderer", "shape": "capsule", "material": "leather"},
      {"type": "AudioSource", "clip": "bell", "volume": 0.5, "loop": true}]},
    {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 40, "nearPlane": 0.3,
       "farPlane": 50, "depth": 2, "background": [0, 0, 0, 1]}]},
    {"name": "Boxer", "components": [{"type": "Animator", "initialState": "Idle",
       "states": {"Idle": "idle", "Jab": "jab>Idle"}}], "children": [{"name": "Arm"}]},
    {"name": "Walker", "components": [{"type": "Animator", "states": ["walk", "stand"]}]}
  ])",
             R"("materials": {"leather": {"color": "#8b4513"}})");
  ASSERT_EQ(refusal("Look"), "");

  EXPECT_EQ(comp<Canvas>("UI").sortOrder, 2);
  RectTransform& bar = comp<RectTransform>("Bar");
  Rect r = bar.worldRect();  // top strip, 20 in from each side, 20 down from the top
  // The canvas is 720 by 1280. Stretched from edge to edge with a sizeDelta of -40, the bar is 720
  // - 40 = 680 wide and starts at 20; its pivot is on its top edge, 20 below 1280, hence 1260.
  EXPECT_FLOAT_EQ(r.x, 20);
  EXPECT_FLOAT_EQ(r.w, 680);
  EXPECT_FLOAT_EQ(r.y + r.h, 1260);
  EXPECT_FLOAT_EQ(r.h, 60);
  Image& img = comp<Image>("Bar");
  EXPECT_NEAR(img.color.g, 1, 1e-6);
  // The last two digits of the colour are its alpha, 0x80 out of 255.
  EXPECT_NEAR(img.color.a, 128 / 255.0, 1e-6);
  EXPECT_FLOAT_EQ(img.fillAmount, 0.25f);
  EXPECT_EQ(img.fillMethod, "horizontal");
  Label& label = comp<Label>("Bar");
  EXPECT_EQ(label.text, "Round 1");
  EXPECT_FLOAT_EQ(label.fontSize, 48);
  EXPECT_EQ(label.align, "left");
  EXPECT_TRUE(label.bold);

  Button& go = comp<Button>("Go");
  ASSERT_EQ(go.onClick.size(), 2u);
  EXPECT_EQ(go.onClick[0].op, "Ping");
  // One click runs both actions: the ping on Coach and the switch that turns Bar off.
  go.click();
  EXPECT_EQ(comp<Script>("Coach").pings, 1);
  EXPECT_FALSE(obj("Bar").activeSelf());
  go.interactable = false;
  // Not interactable: the click does nothing, and the count stays at 1.
  go.click();
  EXPECT_EQ(comp<Script>("Coach").pings, 1);

  MeshRenderer& mesh = comp<MeshRenderer>("Bag");
  EXPECT_EQ(mesh.shape, "capsule");
  ASSERT_TRUE(mesh.material);
  EXPECT_NEAR(mesh.material->color.r, 0x8b / 255.0, 1e-6);
  AudioSource& audio = comp<AudioSource>("Bag");
  ASSERT_TRUE(audio.clip);
  EXPECT_EQ(audio.clip->name, "bell");
  EXPECT_FLOAT_EQ(audio.volume, 0.5f);
  EXPECT_TRUE(audio.loop);
  Camera& cam = comp<Camera>("Eye");
  EXPECT_FLOAT_EQ(cam.fieldOfView, 40);
  EXPECT_FLOAT_EQ(cam.nearPlane, 0.3f);
  EXPECT_FLOAT_EQ(cam.farPlane, 50);
  EXPECT_FLOAT_EQ(cam.depth, 2);
  EXPECT_EQ(cam.background, (Color{0, 0, 0, 1}));
  Animator& anim = comp<Animator>("Boxer");
  EXPECT_EQ(anim.currentState(), "Idle");  // the initial state plays from the start
  EXPECT_TRUE(anim.hasState("Jab"));
  // States may also be a plain list of names, without clips.
  Animator& walker = comp<Animator>("Walker");
  EXPECT_TRUE(walker.hasState("walk"));
  EXPECT_TRUE(walker.hasState("stand"));
  EXPECT_FALSE(walker.hasState("run"));
  // No initialState was given, so no state is current until one is played.
  EXPECT_EQ(walker.currentState(), "");
}

// ---------------------------------------------------------------- refusals

TEST_F(SceneFileTest, AWrongFileIsRefusedNamingFileObjectAndField) {
  // These files lie in the folder during all the cases, and a faulty one is reached only when a
  // scene names it.
  writeFile("templates/broken.json",
            R"({"objects": [{"name": "Broken", "components": [{"type": "Nope"}]}]})");
  writeFile("templates/two.json", R"({"objects": [{"name": "One"}, {"name": "Two"}]})");
  writeFile(
      "templates/self.json",
      R"({"objects": [{"name": "Self", "components": [{"type": "Script", "prefab": "templates/self.json"}]}]})");
  writeFile(
      "scenes/parts/inner.json",
      R"({"objects": [{"name": "Inside", "components": [{"type": "Script", "count": "x"}]}]})");
  // The include names its own file, so following it without a check would never end.
  writeFile("scenes/parts/loop.json", R"({"objects": [{"include": "scenes/parts/loop.json"}]})");
  // One entry in "objects" that makes none or two.
  writeFile("scenes/parts/none.json", R"({"objects": []})");
  writeFile("scenes/parts/pair.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
  // One entry is not the same as one object. hollow has a single entry that makes none and twin a
  // single entry that makes two; padded, below, makes one object out of two entries. Each is
  // refused, so both the entries and the objects made have to be counted.
  writeFile("templates/hollow.json", R"({"objects": [{"include": "scenes/parts/none.json"}]})");
  writeFile("templates/twin.json", R"({"objects": [{"include": "scenes/parts/pair.json"}]})");
  // Two entries that make one object between them.
  writeFile("templates/padded.json",
            R"({"objects": [{"include": "scenes/parts/none.json"}, {"name": "One"}]})");
  // Built from the inside out: each round wraps the text so far in one more object, until the
  // innermost lies 3000 levels down.
  std::string deepChildren = R"({"name": "D"})";
  for (int i = 0; i < 3000; ++i)
    deepChildren = R"({"name": "D", "children": [)" + deepChildren + "]}";
  // Each file nests within the limit; their chain does not.
  for (int f = 0; f < 3; ++f) {
    // deep0 includes deep1, deep1 includes deep2, and deep2 ends in a plain object, so the chain
    // stops by itself and is no loop.
    std::string inner =
        f < 2 ? R"({"include": "scenes/parts/deep)" + std::to_string(f + 1) + R"(.json"})"
              : R"({"name": "Bottom"})";
    // 25 objects per file: the first two files use up 50 of the 64 levels, and the limit falls 14
    // objects into the third, which is why the expected message names deep2.json.
    for (int i = 0; i < 25; ++i) inner = R"({"name": "C", "children": [)" + inner + "]}";
    writeFile("scenes/parts/deep" + std::to_string(f) + ".json", R"({"objects": [)" + inner + "]}");
  }
  // The path of 64 objects named C; the loop starts at 1 because the first one is already there.
  std::string sixtyFourDeep = "C";
  for (int i = 1; i < 64; ++i) sixtyFourDeep += "/C";
  // The brackets match, so the depth is the only thing wrong with this list. A reader that calls
  // itself once per level without a limit could run out of stack on it.
  const std::string deepList = std::string(100000, '[') + std::string(100000, ']');
  // Wraps the given fields in one object K with a Script, so a case can state just the part that
  // is wrong.
  auto script = [](const std::string& fields) {
    return R"([{"name": "K", "components": [{"type": "Script", )" + fields + "}]}]";
  };
  // A target that exists and has a Script, so the button cases fail over the action and not over a
  // missing object.
  const std::string tgt = R"({"name": "T", "components": [{"type": "Script"}]})";
  struct Case {
    const char* name;
    std::string objects;
    std::string
        message;  // the whole message after "scenes/Bad.json: " unless it names another file
  };
  // Several cases test where number ranges end. 2147483648 is one more than an int of 32 bits
  // holds, and 4294967296 would turn into 0 if its upper bits were simply cut off, so the range
  // has to be checked before the value is narrowed. 1e39 fits a double but not a float, whose
  // largest value is about 3.4e38; so of the position [3e38, 4e38, 0] the second number is the one
  // named. 1e999 is too large even for a double and is refused as JSON.
  std::vector<Case> cases = {
      {"unknown component",
       R"([{"name": "P", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]}])",
       "scenes/Bad.json: object 'P/Kid': unknown component 'Nope'"},
      {"unknown component field",
       R"([{"name": "K", "components": [{"type": "Image", "colour": "#ffffff"}]}])",
       "scenes/Bad.json: object 'K': Image.colour: unknown field"},
      {"unknown object field", R"([{"name": "K", "positon": [0, 0, 0]}])",
       "scenes/Bad.json: object 'K': unknown field 'positon'"},
      {"number given as text",
       R"([{"name": "K", "components": [{"type": "Image", "fillAmount": "full"}]}])",
       "scenes/Bad.json: object 'K': Image.fillAmount: expected a number"},
      {"fraction for a whole number",
       R"([{"name": "K", "components": [{"type": "Script", "count": 1.5}]}])",
       "scenes/Bad.json: object 'K': Script.count: expected a whole number"},
      {"text given as number", R"([{"name": "K", "components": [{"type": "Label", "text": 5}]}])",
       "scenes/Bad.json: object 'K': Label.text: expected a text"},
      {"short vector", R"([{"name": "K", "components": [{"type": "Script", "offset": [1, 2]}]}])",
       "scenes/Bad.json: object 'K': Script.offset: expected 3 numbers"},
      {"bad colour", R"([{"name": "K", "components": [{"type": "Script", "tint": "#12345g"}]}])",
       "scenes/Bad.json: object 'K': Script.tint: expected a colour"},
      {"list of the wrong kind",
       R"([{"name": "K", "components": [{"type": "Script", "steps": [1, "2"]}]}])",
       "scenes/Bad.json: object 'K': Script.steps: expected whole numbers"},
      {"bad position", R"([{"name": "K", "position": [0, "up", 0]}])",
       "scenes/Bad.json: object 'K': expected 3 numbers"},
      {"enabled not a switch",
       R"([{"name": "K", "components": [{"type": "Script", "enabled": 1}]}])",
       "scenes/Bad.json: object 'K': Script.enabled must be true or false"},
      {"missing object",
       R"([{"name": "K", "components": [{"type": "Script", "target": "Ghost"}]}])",
       "scenes/Bad.json: object 'K': Script.target: no object named 'Ghost'"},
      {"missing id",
       R"([{"name": "K", "components": [{"type": "Script", "targets": ["K", "#nope"]}]}])",
       "scenes/Bad.json: object 'K': Script.targets: no object with id 'nope'"},
      {"missing child in a path",
       R"([{"name": "K", "components": [{"type": "Script", "target": "K/Arm"}]}])",
       "scenes/Bad.json: object 'K': Script.target: 'K' has no child named 'Arm'"},
      {"object without the component",
       R"([{"name": "K", "components": [{"type": "Script", "peer": "Plain"}]}, {"name": "Plain"}])",
       "scenes/Bad.json: object 'K': Script.peer: object 'Plain' has no Script component"},
      {"ambiguous name", R"([{"name": "K", "components": [{"type": "Script", "target": "D"}]},
                             {"name": "D"}, {"name": "D"}])",
       "scenes/Bad.json: object 'K': Script.target: 2 objects are named 'D'"},
      {"id used twice", R"([{"name": "K", "id": "x"}, {"name": "L", "id": "x"}])",
       "scenes/Bad.json: object 'L': id 'x' is used twice"},
      {"unknown sound",
       R"([{"name": "K", "components": [{"type": "AudioSource", "clip": "boing"}]}])",
       "scenes/Bad.json: object 'K': AudioSource.clip: no sound named 'boing'"},
      {"unknown material",
       R"([{"name": "K", "components": [{"type": "MeshRenderer", "material": "gold"}]}])",
       "scenes/Bad.json: object 'K': MeshRenderer.material: no material named 'gold'"},
      {"unknown texture", R"([{"name": "K", "components": [{"type": "Image", "sprite": "face"}]}])",
       "scenes/Bad.json: object 'K': Image.sprite: no texture named 'face'"},
      {"button bound to a missing operation",
       R"([{"name": "B", "components": [{"type": "Button", "onClick": [{"target": "T", "op": "Jump"}]}]}, )" +
           tgt + "]",
       "scenes/Bad.json: object 'B': Button.onClick: 'T' has no component with an operation "
       "'Jump'"},
      {"button bound to a component the target lacks",
       R"([{"name": "B", "components": [{"type": "Button", "onClick": [{"target": "T", "component": "Image", "op": "Ping"}]}]}, )" +
           tgt + "]",
       "scenes/Bad.json: object 'B': Button.onClick: 'T' has no Image with an operation 'Ping'"},
      {"button action with both op and switch",
       R"([{"name": "B", "components": [{"type": "Button", "onClick": [{"target": "T", "op": "Ping", "setActive": true}]}]}, )" +
           tgt + "]",
       "scenes/Bad.json: object 'B': Button.onClick: an action has either \"op\" or \"setActive\""},
      {"button action without a target",
       R"([{"name": "B", "components": [{"type": "Button", "onClick": [{"op": "Ping"}]}]}])",
       "scenes/Bad.json: object 'B': Button.onClick: an action needs a \"target\""},
      {"a broken template",
       R"([{"name": "Spawner", "components": [{"type": "Script", "prefab": "templates/broken.json"}]}])",
       "scenes/Bad.json: object 'Spawner': Script.prefab: template refused: templates/broken.json: "
       "object 'Broken': unknown component 'Nope'"},
      {"a template of two objects",
       R"([{"name": "S", "components": [{"type": "Script", "prefab": "templates/two.json"}]}])",
       "scenes/Bad.json: object 'S': Script.prefab: template refused: templates/two.json: a "
       "template holds exactly one object"},
      {"a template that makes no object",
       R"([{"name": "S", "components": [{"type": "Script", "prefab": "templates/hollow.json"}]}])",
       "scenes/Bad.json: object 'S': Script.prefab: template refused: templates/hollow.json: a "
       "template holds exactly one object in \"objects\", this one makes 0"},
      {"a template that makes two objects",
       R"([{"name": "S", "components": [{"type": "Script", "prefab": "templates/twin.json"}]}])",
       "templates/twin.json: a template holds exactly one object in \"objects\", this one makes 2"},
      {"a template of an empty include and one object",
       R"([{"name": "S", "components": [{"type": "Script", "prefab": "templates/padded.json"}]}])",
       "scenes/Bad.json: object 'S': Script.prefab: template refused: templates/padded.json: a "
       "template holds exactly one object"},
      {"a template given by an absolute path",
       R"([{"name": "S", "components": [{"type": "Script", "prefab": "/etc/passwd"}]}])",
       "scenes/Bad.json: object 'S': Script.prefab: template refused: /etc/passwd: leaves the "
       "assets folder"},
      {"a number too large for JSON", script(R"("speed": 1e999)"),
       "scenes/Bad.json: object 'K': field 'speed': not valid JSON"},
      {"objects nested thousands deep", "[" + deepChildren + "]",
       "/D/D': field 'children': nested deeper than 64 levels"},
      {"objects nested deep through includes", R"([{"include": "scenes/parts/deep0.json"}])",
       "scenes/parts/deep2.json: object '" + sixtyFourDeep +
           "': objects nested deeper than 64 levels"},
      {"a list nested thousands deep", script(R"("steps": )" + deepList),
       "scenes/Bad.json: object 'K': field 'steps': nested deeper than 64 levels"},
      {"a whole number of 2^31", script(R"("count": 2147483648)"),
       "scenes/Bad.json: object 'K': Script.count: 2147483648 is out of range for a whole number"},
      {"a whole number of 2^32", script(R"("count": 4294967296)"),
       "scenes/Bad.json: object 'K': Script.count: 4294967296 is out of range"},
      {"a whole number below the range", script(R"("count": -2147483649)"),
       "scenes/Bad.json: object 'K': Script.count: -2147483649 is out of range"},
      {"a whole number out of range in a list", script(R"("steps": [1, 18446744073709551615])"),
       "scenes/Bad.json: object 'K': Script.steps: 18446744073709551615 is out of range"},
      {"a number too large for a float", script(R"("speed": 1e39)"),
       "scenes/Bad.json: object 'K': Script.speed: 1e+39 is out of range for a number"},
      {"a vector component too large", script(R"("offset": [0, -1e39, 0])"),
       "scenes/Bad.json: object 'K': Script.offset: -1e+39 is out of range"},
      {"a colour component too large", script(R"("tint": [1, 1, 1e300])"),
       "scenes/Bad.json: object 'K': Script.tint: 1e+300 is out of range"},
      {"a position too large", R"([{"name": "K", "position": [3e38, 4e38, 0]}])",
       "scenes/Bad.json: object 'K': 4e+38 is out of range"},
      {"a template that holds itself",
       R"([{"name": "S", "components": [{"type": "Script", "prefab": "templates/self.json"}]}])",
       "templates/self.json: template contains itself"},
      {"a missing template",
       R"([{"name": "S", "components": [{"type": "Script", "prefab": "templates/none.json"}]}])",
       "scenes/Bad.json: object 'S': Script.prefab: template refused: templates/none.json: cannot "
       "open file"},
      {"a wrong field in an included file",
       R"([{"name": "Top", "children": [{"include": "scenes/parts/inner.json"}]}])",
       "scenes/parts/inner.json: object 'Top/Inside': Script.count: expected a whole number"},
      {"an include of itself", R"([{"include": "scenes/parts/loop.json"}])",
       "scenes/parts/loop.json: include 'scenes/parts/loop.json' includes itself"},
      {"an include outside the assets", R"([{"include": "../secret.json"}])",
       "scenes/Bad.json: include '../secret.json' leaves the assets folder"},
      {"an include that climbs out half way", R"([{"include": "scenes/../../secret.json"}])",
       "scenes/Bad.json: include 'scenes/../../secret.json' leaves the assets folder"},
      {"an include by an absolute path", R"([{"include": "/etc/passwd"}])",
       "scenes/Bad.json: include '/etc/passwd' leaves the assets folder"},
      {"an include with more keys", R"([{"include": "scenes/parts/inner.json", "name": "X"}])",
       "scenes/Bad.json: an include takes the file name and an optional prefix"},
      {"an include with a prefix that is no name",
       R"([{"include": "scenes/parts/inner.json", "prefix": "a b"}])",
       "scenes/Bad.json: an include's \"prefix\" is letters, digits and _"},
      {"a reference up from an object without a parent",
       R"([{"name": "K", "components": [{"type": "Script", "target": "../X"}]}])",
       "scenes/Bad.json: object 'K': Script.target: '../X': the object has no parent"},
      {"a reference to a part the object does not have",
       R"([{"name": "K", "components": [{"type": "Script", "target": "./Arm"}]}])",
       "'K' has no child named 'Arm'"},
      {"an object without a name", R"([{"tag": "x"}])",
       "scenes/Bad.json: an object needs a \"name\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same scene file on the same engine, so a refused load must leave
    // that engine fit for the next one.
    writeScene("Bad", c.objects);
    std::string m = refusal("Bad");
    // Searched for, not compared whole: some cases give just the end or the middle of a long
    // message.
    EXPECT_NE(m.find(c.message), std::string::npos) << "message: " << m;
    // A file may be refused after some of its objects were read, and none of those may stay in the
    // scene.
    EXPECT_TRUE(eng->roots().empty()) << "a refused file left objects behind";
    if (m.empty()) {  // loaded by mistake: clear it for the next case
      writeScene("Empty", "[]");
      eng->loadSceneNow("Empty");
    }
  }
}

TEST_F(SceneFileTest, AWholeDocumentWithUnknownKeysIsRefused) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Faults outside the objects: the message names the file and the section or key, as there is no
  // object to point to.
  std::vector<Case> cases = {
      {R"({"objects": [], "lights": 3})", "scenes/Doc.json: unknown field 'lights'"},
      {R"({"objects": {}})", "scenes/Doc.json: expected an array \"objects\""},
      {R"({"objects": [], "settings": {"fog": 1}})",
       "scenes/Doc.json: settings: unknown field 'fog'"},
      {R"({"objects": [], "materials": {"m": {"shine": 1}}})",
       "scenes/Doc.json: material 'm': unknown field 'shine'"},
      {R"([1, 2])", "scenes/Doc.json: expected an object with \"objects\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Written as a whole document, because writeScene() takes a list of objects and supplies the
    // rest itself.
    writeFile("scenes/Doc.json", c.text);
    std::string m = refusal("Doc");
    EXPECT_NE(m.find(c.message), std::string::npos) << "message: " << m;
  }
  // The counterpart: a known key is taken, on the engine that has just refused five documents.
  writeFile("scenes/Doc.json", R"({"objects": [], "settings": {"fogDensity": 0.04}})");
  EXPECT_EQ(refusal("Doc"), "");
  EXPECT_FLOAT_EQ(eng->renderSettings().fogDensity, 0.04f);
}

// ---------------------------------------------------------------- animation states

TEST_F(SceneFileTest, AnAnimatorKeepsAStateRunningAndMovesOnWhenAClipEnds) {
  // A state is written as clip>next: Jab plays jab and goes on to Idle. Without a next state there
  // is nothing to go on to, and Guard has no clip either, so it never ends.
  writeScene("Anim", R"([
    {"name": "Boxer", "components": [{"type": "Animator", "initialState": "Idle",
       "states": {"Idle": "idle", "Jab": "jab>Idle", "Hook": "hook>Jab", "Guard": ""}}],
     "children": [{"name": "Arm", "position": [0, 5, 0]}]}
  ])");
  ASSERT_EQ(refusal("Anim"), "");
  Animator& a = comp<Animator>("Boxer");
  auto run = [&](double seconds) {
    // The 0.5 rounds to the nearest count: 0.15 / 0.05 can come out a hair below 3, and the cast
    // alone would make that 2 steps.
    for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) eng->step(0.05);
  };
  run(0.5);
  EXPECT_EQ(a.currentState(), "Idle");  // a looping clip never ends

  a.play("Jab");
  run(0.2);
  // Read with no step before the second play(), so the time after that call can be compared with
  // this one directly.
  float t = a.stateTime();
  a.play("Jab");  // already playing: left running
  EXPECT_FLOAT_EQ(a.stateTime(), t);
  // Counts the requests, so the second play() is in it although the clip just ran on.
  EXPECT_EQ(a.playCount("Jab"), 2);
  // 0.2 + 0.2 = 0.4 s into a clip of 0.5 s.
  run(0.2);
  EXPECT_EQ(a.currentState(), "Jab");
  run(0.15);
  EXPECT_EQ(a.currentState(), "Idle");  // 0.55 s in: the 0.5 s clip ended

  // A chain: Hook (0.4 s) then Jab (0.5 s) then Idle; at double speed in half the time.
  a.setSpeed(2);
  a.play("Hook");
  // At speed 2, 0.15 s of engine time are 0.3 s of Hook's 0.4. The next 0.1 s bring 0.5 and so
  // Jab, and 0.25 s more bring 1.0, past the 0.9 s that both clips last together.
  run(0.15);
  EXPECT_EQ(a.currentState(), "Hook");
  run(0.1);
  EXPECT_EQ(a.currentState(), "Jab");
  run(0.25);
  EXPECT_EQ(a.currentState(), "Idle");

  // Another state restarts the clock; a state without a clip just stays.
  a.setSpeed(1);
  a.play("Guard");
  EXPECT_FLOAT_EQ(a.stateTime(), 0);
  run(2);
  EXPECT_EQ(a.currentState(), "Guard");

  // Poses: the arm, at rest 5 up, follows the jab's keys.
  a.play("Jab");
  run(0.25);
  a.applyPose();
  // Half way through jab, x is half of 2. y is 0 and not 5: the track's position replaces the
  // arm's rest position and is not added to it.
  expectNear(obj("Arm").transform().localPosition(), {1, 0, 0});
}

// A UI element is placed by its anchored position, so a position track moves that; a clip
// without position keys for it leaves it where it is.
TEST_F(SceneFileTest, APositionTrackMovesAUiElementByItsAnchoredPosition) {
  writeScene("Anim", R"([
    {"name": "Hand", "components": [{"type": "RectTransform"},
       {"type": "Animator", "initialState": "Idle", "states": {"Idle": "idle", "Jab": "jab"}}],
     "children": [{"name": "Arm", "components": [{"type": "RectTransform",
       "anchoredPosition": [30, 40]}]}]}
  ])");
  ASSERT_EQ(refusal("Anim"), "");
  Animator& a = comp<Animator>("Hand");
  RectTransform& arm = *obj("Arm").rectTransform();
  // idle has no track for Arm, so the element stays at its anchored position of 30, 40.
  eng->step(0.05);
  a.applyPose();
  EXPECT_FLOAT_EQ(arm.anchoredPosition.x, 30);
  EXPECT_FLOAT_EQ(arm.anchoredPosition.y, 40);
  a.play("Jab");
  // Five steps of 0.05 s are 0.25 s, half of jab, so x is half way from 0 to 2.
  for (int i = 0; i < 5; ++i) eng->step(0.05);
  a.applyPose();
  EXPECT_NEAR(arm.anchoredPosition.x, 1, 1e-4);
  EXPECT_NEAR(arm.anchoredPosition.y, 0, 1e-4);
  // The transform's own position stays at zero; moving it as well would shift the element twice.
  expectNear(obj("Arm").transform().localPosition(), {0, 0, 0});
}

// An alpha track fades the part's image from and back to clear, as a share of the image's own
// opacity; its size stays as it is.
TEST_F(SceneFileTest, AnAlphaTrackFadesTheImage) {
  writeScene("Anim", R"([
    {"name": "Flash", "scale": [1, 1, 1], "components": [{"type": "RectTransform"},
       {"type": "Image", "color": "#ffffff80"},
       {"type": "Animator", "initialState": "Idle", "states": {"Idle": "idle", "Flash": "flash"}}]}
  ])");
  ASSERT_EQ(refusal("Anim"), "");
  Animator& a = comp<Animator>("Flash");
  Image& image = comp<Image>("Flash");
  // Kept before the clip runs, because the clip writes to this same alpha; read later, it would
  // already be a faded value.
  const float own = image.color.a;
  eng->step(0.05);
  a.applyPose();
  EXPECT_FLOAT_EQ(image.color.a, own) << "a clip without alpha keys leaves it";
  a.play("Flash");
  struct Case {
    float at;     // seconds into the flash
    float share;  // of the image's own opacity
  };
  float t = 0;
  // The keys are 0 at 0 s, 1 at 0.1 s and 0 at 0.6 s. 0.05 is half way up and 0.35 half way down,
  // so both give 0.5; 0.7 is past the last key, which holds.
  for (const Case& c : {Case{0.05f, 0.5f}, Case{0.1f, 1}, Case{0.35f, 0.5f}, Case{0.7f, 0}}) {
    SCOPED_TRACE(c.at);
    // The table gives times since the start, and step() takes the time to add, hence the
    // difference.
    eng->step(c.at - t);
    t = c.at;
    a.applyPose();
    EXPECT_NEAR(image.color.a, own * c.share, 1e-3);
    expectNear(obj("Flash").transform().localScale(), {1, 1, 1});
  }
}

TEST_F(SceneFileTest, AnAnimatorSwitchedOnAgainStartsFromItsInitialState) {
  // The Animator sits on a child, and the test switches its parent Cut, so what counts is whether
  // the object is active in the hierarchy and not its own switch.
  writeScene("Anim", R"([
    {"name": "Cut", "children": [{"name": "Referee", "components": [{"type": "Animator",
       "initialState": "Count", "states": {"Count": "idle", "Jab": "jab>Count"}}]}]}
  ])");
  ASSERT_EQ(refusal("Anim"), "");
  Animator& a = comp<Animator>("Referee");
  GameObject& cut = obj("Cut");
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) eng->step(0.05);
  };
  struct Case {
    const char* what;
    const char* playedBefore;  // while on, before it is switched off
    const char* playedWhileOff;
    const char* state;  // once on again
    float time;
  };
  const Case cases[] = {
      {"shown again: from the start", nullptr, nullptr, "Count", 0},
      {"also after another state", "Jab", nullptr, "Count", 0},
      {"told what to play while hidden: that", nullptr, "Jab", "Jab", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.playedBefore) a.play(c.playedBefore);
    // Four frames add 0.2 s to the clock before the object is hidden, so a time of 0 afterwards
    // can only come from a restart.
    run(4);
    cut.setActive(false);
    run(3);
    if (c.playedWhileOff) a.play(c.playedWhileOff);
    // The state and the time are checked right after this, without a step between, so switching on
    // must itself set the state.
    cut.setActive(true);
    EXPECT_EQ(a.currentState(), c.state);
    EXPECT_FLOAT_EQ(a.stateTime(), c.time);
    run(2);
    EXPECT_FLOAT_EQ(a.stateTime(), 0.1f) << "and runs on from there";
  }
  // The one is the start after the load. Jab never runs to its end here, so going on from Jab to
  // Count adds none.
  EXPECT_EQ(a.playCount("Count"), 1) << "going back to the start is no request";
}

TEST_F(SceneFileTest, AnAnimatorWhoseStatesLeadNowhereIsRefused) {
  // The clip name idel is in no catalogue, but writing the file raises no error; it is read once a
  // scene names it as a template.
  writeFile("templates/figure.json", R"({"objects": [{"name": "Figure", "components": [
      {"type": "Animator", "states": {"Idle": "idel"}}]}]})");
  struct Case {
    const char* name;
    std::string animator;  // the Animator's fields
    std::string message;   // after "scenes/Anim.json: object 'Ring/Boxer': Animator."
  };
  // These are caught at load, before a state is ever played. The full message is compared, and the
  // path Ring/Boxer shows that the object is named from the root down.
  std::vector<Case> cases = {
      {"unknown clip", R"("states": {"Idle": "idle", "Jab": "jabb"})",
       "states: state 'Jab' names an unknown clip 'jabb'"},
      {"unknown clip with a next state", R"("states": {"Idle": "idle", "Jab": "jabb>Idle"})",
       "states: state 'Jab' names an unknown clip 'jabb'"},
      {"unknown next state", R"("states": {"Idle": "idle", "Jab": "jab>Idel"})",
       "states: state 'Jab' names an unknown next state 'Idel'"},
      {"unknown initial state", R"("initialState": "Run", "states": {"Idle": "idle"})",
       "initialState: no state 'Run'"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeScene("Anim", R"([{"name": "Ring", "children": [{"name": "Boxer", "components": [
        {"type": "Animator", )" +
                           c.animator + "}]}]}]");
    EXPECT_EQ(refusal("Anim"), "scenes/Anim.json: object 'Ring/Boxer': Animator." + c.message);
  }
  // A state without a clip, or that names no next state, is fine.
  writeScene("Anim", R"([{"name": "Boxer", "components": [{"type": "Animator",
      "initialState": "Guard", "states": {"Guard": "", "Jab": "jab>", "Idle": "idle"}}]}])");
  EXPECT_EQ(refusal("Anim"), "");
  // A template is checked with the scene that names it.
  writeScene("Anim", R"([{"name": "S", "components": [{"type": "Script",
      "prefab": "templates/figure.json"}]}])");
  // The message nests: first the scene, object and field that name the template, then the
  // template's own file, object and field.
  EXPECT_EQ(refusal("Anim"),
            "scenes/Anim.json: object 'S': Script.prefab: template refused: templates/figure.json: "
            "object 'Figure': Animator.states: state 'Idle' names an unknown clip 'idel'");
}

TEST_F(SceneFileTest, AnUnknownAnimatorStateIsLogged) {
  writeScene("Anim", R"([{"name": "Boxer", "components": [{"type": "Animator",
      "states": {"Idle": "idle"}}]}])");
  ASSERT_EQ(refusal("Anim"), "");
  // At run time an unknown state is no refusal: play() returns, and the log holds the object and
  // the name asked for.
  comp<Animator>("Boxer").play("Dance");
  EXPECT_TRUE(eng->log().contains("animator 'Boxer' has no state 'Dance'"));
}

}  // namespace
