#pragma once
// QuestionFormat: fills the numbered places "{0}", "{1}", ... of a localised text. Places without a value
// and any other braces stay as written, so a faulty text is shown rather than lost.
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::game::popup {

class QuestionFormat {
 public:
  QuestionFormat() = delete;
  static std::string Format(std::string_view format, const std::vector<std::string>& values);
};

}  // namespace tulvi::game::popup
