#pragma once
// Art sources with {{NAME}} slots that the tool fills per frame or per variant.
#include <map>
#include <optional>
#include <string>

namespace tulvi::content {

using TemplateValues = std::map<std::string, std::string>;

// Replaces every {{NAME}}; nullopt (logged against `origin`) when a slot has no value.
std::optional<std::string> FillTemplate(const std::string& text, const TemplateValues& values,
                                        const std::string& origin);
// Copies the <defs> of `library` into `document` just before its closing </svg>, so <use> can
// reference shared parts; nullopt (logged) when either is not an SVG document.
std::optional<std::string> InlineDefs(const std::string& document, const std::string& library,
                                      const std::string& origin);

}  // namespace tulvi::content
