/*
 * Parses JSON text into plain structs and checks both outcomes: a filled record, or a failed read
 * whose log message names the source and the place. The structs list their fields through macros
 * or a hand-written visitor, and the names given there are the JSON keys. Members start from their
 * initialisers, and the reader overwrites those that the text supplies. An enum with an
 * EnumFromName overload can be read by name; one without is read from its number. A wrong type
 * anywhere fails the whole record, whereas a missing field does not.
 */
#include "engine/io/record_reader.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/system_language.h"

namespace tulvi::engine {
namespace {

enum class EMood { Calm = 0, Happy = 1, Sad = 2 };

// Chosen by overload on the enum's type, so it sits in the enum's own namespace. Names must match
// exactly; for an unknown one it returns false and leaves the value alone, which the reader
// reports as "expected a known name".
bool EnumFromName(std::string_view name, EMood& mood) {
  if (name == "Calm")
    mood = EMood::Calm;
  else if (name == "Happy")
    mood = EMood::Happy;
  else if (name == "Sad")
    mood = EMood::Sad;
  else
    return false;
  return true;
}

// Has no name lookup, so it is read from a number. The int8_t base sets the accepted range, -128
// to 127, rather than the two values listed.
enum class ELevel : int8_t { Low = -1, High = 1 };

// Both defaults differ from zero and empty, so tests can tell a kept default from a cleared
// member.
struct Inner {
  int a = 1;
  std::string b = "x";
  TULVI_FIELDS(a, b)
};

// One record with a member for each kind of value tested here. Several defaults are deliberately
// distinct, such as the four different colour bytes, so a channel that is skipped or swapped shows
// up.
struct Sample {
  bool flag = false;
  int count = 7;
  int64_t big = 0;
  uint8_t small = 0;
  float ratio = 0.5f;
  double precise = 0;
  std::string label = "default";
  EMood mood = EMood::Calm;
  ELevel level = ELevel::High;
  Vector2 pivot{0.5f, 0.5f};
  Vector2Int cell{0, 0};
  Color tint = Color::White();
  Color32 bytes{1, 2, 3, 4};
  Rect area{0, 0, 1, 1};
  Inner inner;
  std::vector<Inner> list;
  std::vector<int> numbers{9};
  std::vector<bool> switches;
  std::array<int, 3> triple{};
  std::optional<int> maybe;
  std::map<std::string, int> table;
  nlohmann::json extra;
  // The reader works from this list. A new member has to be added here as well, or it keeps its
  // default whatever the JSON holds.
  TULVI_FIELDS(flag, count, big, small, ratio, precise, label, mood, level, pivot, cell, tint, bytes, area,
               inner, list, numbers, switches, triple, maybe, table, extra)
};

TEST(RecordReader, ReadsEveryKindOfField) {
  auto s = RecordReader::Parse<Sample>(R"({
    "flag": true, "count": -12, "big": 9007199254740993, "small": 255, "ratio": 0.25, "precise": 1e-9,
    "label": "안녕 \u00e9", "mood": "Happy", "level": -1, "pivot": [0, 1], "cell": {"x": 3, "y": -4},
    "tint": [1, 0.5, 0], "bytes": {"r": 10, "a": 20}, "area": [1, 2, 3, 4],
    "inner": {"a": 5, "b": "y"}, "list": [{"a": 2}, {"b": "z"}], "numbers": [], "switches": [true, false, true],
    "triple": [1, 2, 3], "maybe": 4, "table": {"one": 1, "two": 2}, "extra": {"free": [1, {"form": null}]}
  })",
                                       "sample");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->flag);
  EXPECT_EQ(s->count, -12);
  // This is 2 to the 53rd plus 1, which a double cannot represent, so the test fails if the number
  // passes through floating point on the way.
  EXPECT_EQ(s->big, 9007199254740993LL);
  EXPECT_EQ(s->small, 255);
  EXPECT_FLOAT_EQ(s->ratio, 0.25f);
  EXPECT_DOUBLE_EQ(s->precise, 1e-9);
  EXPECT_EQ(s->label, "안녕 é");
  EXPECT_EQ(s->mood, EMood::Happy);
  EXPECT_EQ(s->level, ELevel::Low);
  // Vectors come in two forms: pivot is given as an array, cell as an object with x and y.
  EXPECT_EQ(s->pivot, Vector2(0, 1));
  EXPECT_EQ(s->cell, Vector2Int(3, -4));
  EXPECT_EQ(s->tint, Color(1, 0.5f, 0, 1));      // three components: opaque
  EXPECT_EQ(s->bytes, (Color32{10, 2, 3, 20}));  // object form: missing channels keep their values
  EXPECT_EQ(s->area, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(s->inner.a, 5);
  EXPECT_EQ(s->inner.b, "y");
  ASSERT_EQ(s->list.size(), 2u);
  EXPECT_EQ(s->list[0].a, 2);
  // List elements start from the defaults of Inner, so each one fills in what its object leaves
  // out.
  EXPECT_EQ(s->list[0].b, "x");
  EXPECT_EQ(s->list[1].a, 1);
  EXPECT_EQ(s->list[1].b, "z");
  // The default is {9}. An array in the text replaces the contents instead of adding to them, so
  // an empty one clears the list.
  EXPECT_TRUE(s->numbers.empty());
  // vector<bool> hands out proxies instead of bool references, so its elements cannot be filled
  // the way those of other vectors are.
  EXPECT_EQ(s->switches, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(s->triple, (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(s->maybe, 4);
  EXPECT_EQ(s->table, (std::map<std::string, int>{{"one", 1}, {"two", 2}}));
  // A json member takes whatever stands there, with no fixed shape.
  EXPECT_EQ(s->extra["free"][0], 1);
}

TEST(RecordReader, MissingAndNullFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
  // The second text covers three ways of not setting a field: null, a key no field has, and a key
  // that differs only in case. "Count" holds a string, so matching it to count would fail the
  // read.
  for (const char* text :
       {"{}", R"({"count": null, "inner": {"b": null}, "unknown": [1, 2], "Count": "x"})"}) {
    SCOPED_TRACE(text);
    auto s = RecordReader::Parse<Sample>(text, "sample");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count, 7);
    EXPECT_EQ(s->label, "default");
    EXPECT_EQ(s->inner.a, 1);
    EXPECT_EQ(s->inner.b, "x");
    EXPECT_EQ(s->numbers, std::vector<int>{9});
    EXPECT_EQ(s->pivot, Vector2(0.5f, 0.5f));
    EXPECT_FALSE(s->maybe);
  }
  // A nested object keeps the defaults of the fields it leaves out.
  auto s = RecordReader::Parse<Sample>(R"({"inner": {"a": 3}, "pivot": {"y": 2}})", "sample");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->inner.a, 3);
  EXPECT_EQ(s->inner.b, "x");
  // The object form may give one component; x keeps its default of 0.5.
  EXPECT_EQ(s->pivot, Vector2(0.5f, 2));
}

struct WrongTypeCase {
  const char* json;
  const char* where;  // the path the error names
};

TEST(RecordReader, WrongTypesFailTheWholeReadAndNameThePlace) {
  // Paths join fields with a dot and count list elements from 0, so "list[1].a" is the second
  // element. Some values are of the right type but out of range: 3000000000 is above the int limit
  // of 2147483647, and 1e300 is far above what a float holds, about 3.4e38.
  const WrongTypeCase cases[] = {
      {R"({"count": "7"})", "count: expected an integer"},
      {R"({"count": 1.5})", "count: expected an integer"},
      {R"({"count": 3000000000})", "count: expected an integer from"},
      {R"({"small": -1})", "small: expected an integer from 0 to 255"},
      {R"({"small": 256})", "small: expected an integer from 0 to 255"},
      {R"({"level": 200})", "level: expected an integer from -128 to 127"},
      {R"({"flag": 1})", "flag: expected true or false"},
      {R"({"label": 3})", "label: expected a string"},
      {R"({"ratio": "half"})", "ratio: expected a number"},
      {R"({"ratio": 1e300})", "ratio: expected a number in range"},
      {R"({"mood": "Angry"})", "mood: expected a known name"},
      {R"({"mood": true})", "mood: expected an integer"},
      {R"({"pivot": [1]})", "pivot: expected an array of 2 numbers"},
      {R"({"pivot": "centre"})", "pivot: expected an array of 2 numbers"},
      {R"({"pivot": {"x": "1"}})", "pivot: expected an array of 2 numbers"},
      {R"({"cell": [1.5, 2]})", "cell: expected whole numbers"},
      {R"({"tint": [1, 2]})", "tint: expected an array of 3 or 4 numbers"},
      {R"({"bytes": [300, 0, 0]})", "bytes: expected colour bytes"},
      {R"({"area": [1, 2, 3]})", "area: expected an array of 4 numbers"},
      {R"({"inner": 5})", "inner: expected an object"},
      {R"({"inner": {"a": []}})", "inner.a: expected an integer"},
      {R"({"list": {}})", "list: expected an array"},
      {R"({"list": [{"a": 1}, {"a": "no"}]})", "list[1].a: expected an integer"},
      {R"({"numbers": [1, "2"]})", "numbers[1]: expected an integer"},
      {R"({"triple": [1, 2]})", "triple: expected an array of 3"},
      {R"({"table": {"k": "v"}})", "table[\"k\"]: expected an integer"},
      {R"({"maybe": "4"})", "maybe: expected an integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A new capture for each case, so a message from an earlier one cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(RecordReader::Parse<Sample>(c.json, "sample"));
    // Only a fragment is compared, so a case may give just the start of the message where the rest
    // does not matter.
    EXPECT_TRUE(log.ContainsFragment(std::string("sample: cannot read: ") + c.where))
        << log.Entries().back().message;
  }
}

TEST(RecordReader, GarbageIsAFailedReadNotACrash) {
  // The brackets balance, so this is well-formed JSON. The danger is its depth, which could
  // exhaust the stack of a recursive parser.
  std::string deep = R"({"extra": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  std::string deepRecord = R"({"list": )" + std::string(50000, '[') + std::string(50000, ']') + "}";
  // Covers broken syntax, bad encoding, extensions such as comments and single quotes, and valid
  // JSON whose top level is not an object. The text with a NUL byte needs its length, 16, to be
  // given.
  const std::string texts[] = {
      "",
      "   ",
      "not json",
      "{",
      "}",
      "[1, 2]",
      "42",
      "\"text\"",
      "null",
      "true",
      R"({"count": })",
      R"({"count": 1} trailing)",
      R"({"count": 1,})",
      std::string("{\"label\": \"a\0b\"}", 16),
      "\xFF\xFE{}",
      R"({"label": "\ud800"})",
      "{'count': 1}",
      "// comment\n{}",
      deepRecord,
  };
  for (const auto& text : texts) {
    // Cut to 40 characters, so a failure does not print the 100,000 brackets of the nested text.
    SCOPED_TRACE(text.substr(0, 40));
    LogCapture log;
    EXPECT_FALSE(RecordReader::Parse<Sample>(text, "garbage"));
    EXPECT_TRUE(log.ContainsFragment("garbage: ")) << "the failure is logged";
  }
  // Deep nesting is refused even where the record would keep any JSON; a few levels are fine.
  LogCapture log;
  EXPECT_FALSE(RecordReader::Parse<Sample>(deep, "deep"));
  EXPECT_TRUE(log.ContainsFragment("deep: invalid JSON: nested deeper than 256 levels"));
  // 200 arrays inside one object stay below the limit of 256.
  const std::string fine = R"({"extra": )" + std::string(200, '[') + std::string(200, ']') + "}";
  EXPECT_TRUE(RecordReader::Parse<Sample>(fine, "fine"));
}

struct ResponseBase {
  std::string success;
  TULVI_FIELDS(success)
};

// The base is named in the macro, so its fields are read from the same flat JSON object as the
// derived ones.
struct LogResponse : ResponseBase {
  std::string data;
  TULVI_FIELDS_WITH_BASE(ResponseBase, data)
};

struct Renamed {
  std::string packageName;
  int64_t fixDate = 0;
  // The form to use when JSON keys differ from member names. The visitor is called with a key and
  // a reference it can write through, and its type is a template parameter, so the record does not
  // depend on the reader.
  template <class V>
  void Fields(V& v) {
    v("package", packageName);
    v("fix_date", fixDate);
  }
};

TEST(RecordReader, BaseRecordsAndHandWrittenVisitors) {
  auto log = RecordReader::Parse<LogResponse>(R"({"success":"true","data":""})", "log");
  ASSERT_TRUE(log);
  EXPECT_EQ(log->success, "true");
  EXPECT_EQ(log->data, "");

  auto r =
      RecordReader::Parse<Renamed>(R"({"package":"com.example.app","fix_date":1767225600000})", "renamed");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->packageName, "com.example.app");
  // A value this large does not fit 32 bits, so the field has to be int64_t.
  EXPECT_EQ(r->fixDate, 1767225600000LL);
}

// Two shared pointers that are read differently: a Sprite is an asset given by name, an Inner is
// an ordinary record written in place.
struct WithReference {
  std::shared_ptr<Sprite> icon;
  std::shared_ptr<Inner> linked;
  int n = 0;
  TULVI_FIELDS(icon, linked, n)
};

TEST(RecordReader, AssetReferencesWithoutASourceStayEmpty) {
  LogCapture log;
  auto r =
      RecordReader::Parse<WithReference>(R"({"icon":"UI/icon","linked":{"a":8},"n":2})", "server answer");
  // A reference that cannot be resolved is logged and left empty, but the rest of the record is
  // still read.
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->icon);
  ASSERT_TRUE(r->linked);  // an inline record is read in place
  EXPECT_EQ(r->linked->a, 8);
  EXPECT_EQ(r->n, 2);
  EXPECT_TRUE(log.ContainsFragment("server answer: icon: asset \"UI/icon\" cannot be resolved here"));

  LogCapture wrong;
  // A number is not an asset name at all, so this is a wrong type and fails the whole read, unlike
  // the unresolved name above.
  EXPECT_FALSE(RecordReader::Parse<WithReference>(R"({"icon": 5})", "server answer"));
  EXPECT_TRUE(wrong.ContainsFragment("icon: expected an asset name"));
}

}  // namespace
}  // namespace tulvi::engine

namespace tulvi::engine {
namespace {

struct StringData {
  std::string key;
  std::string value;
  TULVI_FIELDS(key, value)
};

struct LocalData {
  // Starts as Unknown, so an entry without a key differs from the named languages.
  ESystemLanguage key = ESystemLanguage::Unknown;
  std::vector<StringData> dataList;
  TULVI_FIELDS(key, dataList)
};

// Three levels of records: a list of languages, each with its own list of key and text pairs.
struct DefaultText {
  std::vector<LocalData> localDataList;
  TULVI_FIELDS(localDataList)
};

TEST(RecordReader, LanguagesAreNamedAsTheEngineNamesThem) {
  auto text = RecordReader::Parse<DefaultText>(R"({"localDataList": [
      {"key": "Korean", "dataList": [{"key": "confirm", "value": "확인"}]},
      {"key": "ChineseSimplified", "dataList": []}]})",
                                               "default texts");
  ASSERT_TRUE(text);
  ASSERT_EQ(text->localDataList.size(), 2u);
  EXPECT_EQ(text->localDataList[0].key, ESystemLanguage::Korean);
  EXPECT_EQ(text->localDataList[0].dataList[0].value, "확인");
  EXPECT_EQ(text->localDataList[1].key, ESystemLanguage::ChineseSimplified);
  LogCapture log;
  // Only the enum's names count: a short code such as "ko" is refused just like a language that
  // does not exist.
  EXPECT_FALSE(RecordReader::Parse<DefaultText>(R"({"localDataList": [{"key": "ko"}]})", "default texts"));
  EXPECT_FALSE(
      RecordReader::Parse<DefaultText>(R"({"localDataList": [{"key": "Klingon"}]})", "default texts"));
  // The path leads through the outer list to the field, so the faulty entry can be found in a long
  // text table.
  EXPECT_TRUE(log.ContainsFragment("localDataList[0].key: expected a known name"));
}

}  // namespace
}  // namespace tulvi::engine
