#pragma once
// A read-only XML document (pugixml): elements with their names, attributes, inner text and children in
// document order. No DTDs or external entities are processed, so a document cannot reach outside itself.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace tulvi::engine {

// A handle to an element; valid while its document lives. A null handle answers empty everywhere.
class XmlElement {
 public:
  XmlElement() = default;
  explicit XmlElement(pugi::xml_node node) : _node(node) {}

  explicit operator bool() const { return _node.type() == pugi::node_element; }
  // The name as written ("a:b" included).
  std::string_view Name() const { return _node.name(); }
  // The name without its namespace prefix ("b" of "a:b").
  std::string_view LocalName() const;
  // All text inside, markup removed, in document order (CDATA included).
  std::string InnerText() const;
  std::optional<std::string_view> Attribute(std::string_view name) const;
  std::vector<std::pair<std::string_view, std::string_view>> Attributes() const;
  // The child elements in document order (text and comments skipped).
  std::vector<XmlElement> Children() const;
  // The first child element with that name (as written), or a null handle.
  XmlElement Child(std::string_view name) const;
  XmlElement Parent() const;

 private:
  pugi::xml_node _node;
};

class XmlDocument {
 public:
  // Parses UTF-8 (or BOM-marked UTF-16/32) text; nullptr (logged with what and the error position) when
  // it is not well-formed XML.
  static std::unique_ptr<XmlDocument> ParseOrNull(std::string_view text,
                                                  std::string_view what = "XML document");

  // The document (root) element.
  XmlElement Root() const;
  // The first element, in document order, whose local name is localName (the root included); null if none.
  XmlElement FindFirst(std::string_view localName) const;

 private:
  XmlDocument() = default;
  pugi::xml_document _doc;
};

}  // namespace tulvi::engine
