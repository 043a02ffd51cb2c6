/*
 * Reads, queries, edits and writes XML through pugixml. Both parse and loadFile put a document
 * through the refusal checks before keeping it, and leave the Document empty on failure. The
 * select method runs an XPath query and hands out Node values, which hold bare pointers into the
 * tree and own nothing. They stop being valid once their Document is destroyed, parsed or loaded
 * again, or once setText removes the node they point to.
 */
#include "platform/xml/Xml.h"

#include <pugixml.hpp>

namespace xml {

namespace {

pugi::xml_node nodeOf(void* n) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)); }

// The doctype node is kept by the parser only so that it can be refused here.
bool declaresDoctype(const pugi::xml_document& d) {
  for (pugi::xml_node c : d.children())
    if (c.type() == pugi::node_doctype) return true;
  return false;
}

// Walks the tree by its links rather than by recursion: a hostile document's nesting must not
// become the depth of our stack.
void gatherText(pugi::xml_node top, std::string& out) {
  // Text comes out in document order at every depth: "a", then a child element holding "b", then
  // "c" gives "abc".
  pugi::xml_node n = top.first_child();
  while (n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    if (n.type() == pugi::node_element && n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling() && n != top) n = n.parent();
    // Back at top means the subtree is done; without this test the walk would go on into top's own
    // siblings.
    if (!n || n == top) break;
    n = n.next_sibling();
  }
}

// How deep the elements nest, counted without recursion; stops counting past `limit`.
bool nestsDeeperThan(const pugi::xml_document& d, int limit) {
  int depth = 0;
  pugi::xml_node n = d.first_child();
  while (n) {
    // Only a node with children adds a level, so a root holding one empty element counts as 1.
    if (n.first_child()) {
      if (++depth > limit) return true;
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling()) {
      n = n.parent();
      // Each step up undoes one descent. After the last node the climb passes the document itself,
      // whose parent is null, and the loop ends.
      --depth;
    }
    if (!n) break;
    n = n.next_sibling();
  }
  return false;
}

// The reader's own walks are flat, but pugixml frees and copies element trees by recursion, and
// no document this game reads nests more than a few levels.
constexpr int kMaxDepth = 64;

// Empty when the parsed document may be kept, else why not.
std::string refusal(const pugi::xml_document& d) {
  if (declaresDoctype(d)) return "DOCTYPE and entity declarations are not accepted";
  if (!d.document_element()) return "no root element";
  if (nestsDeeperThan(d, kMaxDepth))
    return "elements nested deeper than " + std::to_string(kMaxDepth) + " levels";
  return {};
}

}  // namespace

struct Document::Impl {
  pugi::xml_document doc;
};

std::string Node::name() const { return node_ ? nodeOf(node_).name() : ""; }

std::string Node::text() const {
  std::string out;
  if (node_) gatherText(nodeOf(node_), out);
  return out;
}

std::optional<std::string> Node::attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  // pugixml wants a terminated string, which a string_view does not promise, hence the copy.
  pugi::xml_attribute a = nodeOf(node_).attribute(std::string(name).c_str());
  // An absent attribute gives nullopt, while one that is present but empty gives an empty string.
  if (!a) return std::nullopt;
  return std::string(a.value());
}

void Node::setText(const std::string& text) {
  if (!node_) return;
  // Child elements go as well as text, so afterwards the node holds a single text child.
  pugi::xml_node n = nodeOf(node_);
  while (pugi::xml_node c = n.first_child()) n.remove_child(c);
  n.append_child(pugi::node_pcdata).set_value(text.c_str());
}

Document::Document() : impl_(std::make_unique<Impl>()) {}
// Defaulted here rather than where Impl is still incomplete, since deleting it needs the full
// type.
Document::~Document() = default;
// Only the pointer to Impl moves; the tree stays where it is, so existing Nodes remain valid.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

bool Document::parse(std::string_view text, std::string& error) {
  // With parse_default, comments and processing instructions are not kept, so a later saveFile
  // does not write them back.
  pugi::xml_parse_result r =
      impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
  if (!r) {
    error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    impl_->doc.reset();
    return false;
  }
  if (std::string why = refusal(impl_->doc); !why.empty()) {
    error = why;
    impl_->doc.reset();
    return false;
  }
  return true;
}

bool Document::loadFile(const std::string& path, std::string& error) {
  pugi::xml_document probe;
  pugi::xml_parse_result r =
      probe.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype);
  if (r.status == pugi::status_file_not_found || r.status == pugi::status_io_error) {
    error = path + ": " + r.description();
    impl_->doc.reset();
    return false;
  }
  std::string why =
      !r ? std::string(r.description()) + " at offset " + std::to_string(r.offset) : refusal(probe);
  if (!why.empty()) {
    error = path + ": " + why;
    impl_->doc.reset();
    return false;
  }
  // This copies the whole tree, so it has to come after the depth check in refusal.
  impl_->doc.reset(probe);
  return true;
}

bool Document::saveFile(const std::string& path, std::string& error) const {
  if (!impl_->doc.save_file(path.c_str(), "  ")) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

std::vector<Node> Document::select(std::string_view path, std::string* error) const {
  std::vector<Node> out;
  try {
    pugi::xpath_query q(std::string(path).c_str());
    // Matters when pugixml is built without exceptions; otherwise a bad path throws from the
    // constructor.
    if (!q) {
      if (error)
        *error = std::string("bad path '") + std::string(path) + "': " + q.result().description();
      return out;
    }
    // Attribute matches carry no node and are skipped, so "//@id" gives an empty list without an
    // error. A path that yields no node set, such as "count(//a)", ends in the catch.
    for (const pugi::xpath_node& n : q.evaluate_node_set(impl_->doc))
      if (n.node()) out.push_back(Node(n.node().internal_object()));
  } catch (const pugi::xpath_exception& e) {
    if (error) *error = std::string("bad path '") + std::string(path) + "': " + e.what();
    out.clear();
  }
  return out;
}

// A bad path and a path without matches look the same here: both give an empty Node.
Node Document::first(std::string_view path) const {
  std::vector<Node> all = select(path);
  return all.empty() ? Node() : all.front();
}

bool Document::empty() const { return !impl_->doc.document_element(); }

}  // namespace xml
