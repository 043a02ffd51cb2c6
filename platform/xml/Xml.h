#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xml {

// An element of a Document; valid while its document lives and is not parsed again.
class Node {
 public:
  Node() = default;
  explicit operator bool() const { return node_ != nullptr; }
  std::string name() const;
  // Every text below the element, in document order.
  std::string text() const;
  std::optional<std::string> attribute(std::string_view name) const;
  // Replaces the element's content by one text.
  void setText(const std::string& text);

 private:
  friend class Document;
  explicit Node(void* n) : node_(n) {}
  void* node_ = nullptr;
};

// An XML document read with path queries. Documents that declare a DOCTYPE or entities are
// refused: no document this game reads needs them, and they are how a hostile one grows.
class Document {
 public:
  Document();
  ~Document();
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;

  // Replaces the content. False, with `error`, for text that is not well-formed or declares a
  // DOCTYPE; the document is then empty.
  bool parse(std::string_view text, std::string& error);
  bool loadFile(const std::string& path, std::string& error);
  bool saveFile(const std::string& path, std::string& error) const;

  // The elements on a path ("root/child", "//root/child"), in document order. A path that is
  // not a valid query selects nothing and sets `error`.
  std::vector<Node> select(std::string_view path, std::string* error = nullptr) const;
  Node first(std::string_view path) const;
  bool empty() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace xml
