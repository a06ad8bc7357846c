/*
 * Parses text into a pugixml tree and reads it through light element handles. ParseOrNull lets
 * through only a document with one root element, from which Root and FindFirst start. Names and
 * attribute values come back as views into the document's memory, so they must not outlive it,
 * while InnerText builds its own string.
 */
#include "engine/io/xml_document.h"

#include "engine/core/log.h"

namespace tulvi::engine {
namespace {

std::string_view Local(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

std::string_view XmlElement::LocalName() const {
  return Local(Name());
}

// Visits the nodes in document order and appends each text piece: "<a>x<b>y</b>z</a>" gives "xyz".
std::string XmlElement::InnerText() const {
  std::string text;
  if (!*this) return text;
  // Iterative walk: documents can nest deeply.
  pugi::xml_node node = _node.first_child();
  while (node && node != _node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != _node && !node.next_sibling()) node = node.parent();
    // Being back at _node means everything inside was visited; moving on to its sibling would
    // collect text from outside the element.
    if (node != _node) node = node.next_sibling();
  }
  return text;
}

// Compares the name as written, prefix included. An attribute that is present but empty gives an
// empty view, an absent one nullopt.
std::optional<std::string_view> XmlElement::Attribute(std::string_view name) const {
  for (pugi::xml_attribute a = _node.first_attribute(); a; a = a.next_attribute()) {
    if (name == a.name()) return std::string_view(a.value());
  }
  return std::nullopt;
}

std::vector<std::pair<std::string_view, std::string_view>> XmlElement::Attributes() const {
  std::vector<std::pair<std::string_view, std::string_view>> out;
  for (pugi::xml_attribute a = _node.first_attribute(); a; a = a.next_attribute())
    out.emplace_back(a.name(), a.value());
  return out;
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  for (pugi::xml_node c = _node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) out.emplace_back(c);
  }
  return out;
}

XmlElement XmlElement::Child(std::string_view name) const {
  for (pugi::xml_node c = _node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && name == c.name()) return XmlElement(c);
  }
  return {};
}

XmlElement XmlElement::Parent() const {
  pugi::xml_node p = _node.parent();
  // The root's parent is the document node, which is not an element, so the root answers with a
  // null handle.
  return p.type() == pugi::node_element ? XmlElement(p) : XmlElement();
}

std::unique_ptr<XmlDocument> XmlDocument::ParseOrNull(std::string_view text, std::string_view what) {
  std::unique_ptr<XmlDocument> doc(new XmlDocument());
  // load_buffer parses a copy, so text may be freed afterwards. The default flags drop
  // whitespace-only text between tags, so InnerText does not see it.
  const pugi::xml_parse_result result =
      doc->_doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!result) {
    Log::Error("{}: not well-formed XML at byte {}: {}", what, result.offset, result.description());
    return nullptr;
  }
  // pugixml accepts several top-level elements, which XML forbids, so they are counted here.
  int roots = 0;
  for (pugi::xml_node n = doc->_doc.first_child(); n; n = n.next_sibling())
    roots += n.type() == pugi::node_element;
  if (roots != 1) {
    Log::Error("{}: {}", what, roots == 0 ? "no root element" : "more than one root element");
    return nullptr;
  }
  return doc;
}

XmlElement XmlDocument::Root() const {
  return XmlElement(_doc.document_element());
}

// Tests an element before its children and those before its siblings, so in
// "<r><a><x/></a><x/></r>" a search for "x" finds the one inside "a".
XmlElement XmlDocument::FindFirst(std::string_view localName) const {
  pugi::xml_node root = _doc.document_element();
  pugi::xml_node node = root;
  while (node) {
    if (node.type() == pugi::node_element && Local(node.name()) == localName) return XmlElement(node);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != root && !node.next_sibling()) node = node.parent();
    // The climb ends at the root once no branch is left; a root without children also leaves here.
    if (!node || node == root) break;
    node = node.next_sibling();
  }
  return {};
}

}  // namespace tulvi::engine
