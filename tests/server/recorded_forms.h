#pragma once
// What tulvi-devserver recorded: the forms posted to an endpoint, read back over its loopback-only
// /dev/logs address, and a field of one of them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/io/http_client.h"

namespace tulvi::devserver::testing {

// The forms posted to endpoint (a path such as "/rpc/mobile/advertise/show"), oldest first; an empty list
// and a test failure when the server cannot be read.
inline nlohmann::json RecordedForms(const std::string& base, const std::string& endpoint) {
  engine::HttpClient client;
  std::optional<engine::WebResponse> answer;
  client.GetBytes(base + "/dev/logs?endpoint=" + endpoint,
                  [&](engine::WebResponse& r) { answer = std::move(r); });
  client.PumpUntil([&] { return answer.has_value(); });
  if (!answer || !answer->Succeeded()) {
    ADD_FAILURE() << "cannot read the recorded forms";
    return nlohmann::json::array();
  }
  return nlohmann::json::parse(answer->Text())["forms"];
}

// The value of a recorded form's field, "<none>" when it has none of that name.
inline std::string FormField(const nlohmann::json& form, const std::string& name) {
  for (const nlohmann::json& field : form["fields"]) {
    if (field["name"] == name) return field["value"].get<std::string>();
  }
  return "<none>";
}

}  // namespace tulvi::devserver::testing
