// Any bytes as an XML document: parsed, searched and walked the way the text tables are read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/io/xml_document.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tulvi::engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tulvi::engine;
  auto doc = XmlDocument::ParseOrNull(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if (!doc) return 0;
  size_t total = 0;
  // The root is walked as well as the first "data" element, so the entries of a document that has
  // no such element are read too.
  for (XmlElement table : {doc->FindFirst("data"), doc->Root()}) {
    for (const XmlElement& entry : table.Children()) {
      total += entry.LocalName().size() + entry.InnerText().size() + entry.Attributes().size();
      if (auto a = entry.Attribute("id")) total += a->size();
      // The child is not tested first, so an entry without a "b" has to get through this call as
      // well.
      total += entry.Child("b").InnerText().size();
      // Compares names, not identity: going down to a child and up again must lead to an element
      // called the same.
      if (entry.Parent().Name() != table.Name()) __builtin_trap();
    }
  }
  total += doc->Root().InnerText().size();
  return total == SIZE_MAX;
}
