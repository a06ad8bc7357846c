/*
 * Produces answers that are late, cut short or of a chosen size. Each handler reads its parameters
 * and answers 400 for a bad number, then either waits before replying or hands a provider to the
 * library, which calls it for the body after the handler has returned.
 */
#include "server/fault_answers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

#include <httplib.h>

namespace tulvi::devserver {
namespace {

constexpr size_t CHUNK = 64 * 1024;

// The whole-number parameter `name` within [0, high], or `fallback` when absent; false when malformed.
bool Parameter(const httplib::Request& req, const char* name, int64_t high, int64_t fallback, int64_t& out) {
  // Set first, so an absent parameter succeeds with the fallback; after a false return out must
  // not be used.
  out = fallback;
  if (!req.has_param(name)) return true;
  std::string text = req.get_param_value(name);
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end && !text.empty() && out >= 0 && out <= high;
}

void BadParameter(httplib::Response& res, const char* name, int64_t high) {
  res.status = 400;
  res.set_content(std::string(name) + " wants a whole number from 0 to " + std::to_string(high) + "\n",
                  "text/plain; charset=utf-8");
}

// Streams filler bytes up to `send` of the announced `size`; a shorter `send` drops the connection there.
void ProvideFiller(httplib::Response& res, size_t size, size_t send, const std::string& type) {
  // Shared ownership lets the provider keep the buffer alive after this function returns.
  auto filler = std::make_shared<std::string>(CHUNK, 'x');
  res.set_content_provider(size, type, [filler, send](size_t offset, size_t length, httplib::DataSink& sink) {
    if (offset >= send) return false;  // the library closes the connection mid-answer
    // For /dev/cut with size 65536, send is 32768: the first call writes 32768 bytes, the next
    // starts at offset 32768 and returns false. /dev/bytes at its default of 1 MiB takes sixteen
    // full chunks.
    size_t n = std::min({length, send - offset, CHUNK});
    return sink.write(filler->data(), n);
  });
}

}  // namespace

void FaultAnswers::OnStall(const httplib::Request& req, httplib::Response& res, const StopWait& wait) {
  int64_t ms = 0;
  if (!Parameter(req, "ms", MAX_STALL_MS, 10'000, ms)) return BadParameter(res, "ms", MAX_STALL_MS);
  // Said first, so that a test knows the stall has begun.
  std::fprintf(stderr, "tulvi-devserver: stalling %s for %lld ms\n", req.path.c_str(),
               static_cast<long long>(ms));
  // The result is ignored: the answer follows whether the time ran out or a stop cut it short.
  wait(std::chrono::milliseconds(ms));
  res.set_content("late\n", "text/plain; charset=utf-8");
}

void FaultAnswers::OnCut(const httplib::Request& req, httplib::Response& res) {
  int64_t size = 0;
  // A size of 1 would halve to 0 and be cut before any body byte.
  if (!Parameter(req, "size", MAX_BYTES, 65'536, size) || size < 2)
    return BadParameter(res, "size", MAX_BYTES);
  ProvideFiller(res, static_cast<size_t>(size), static_cast<size_t>(size / 2), "application/octet-stream");
}

void FaultAnswers::OnBytes(const httplib::Request& req, httplib::Response& res) {
  int64_t size = 0;
  if (!Parameter(req, "size", MAX_BYTES, 1024 * 1024, size)) return BadParameter(res, "size", MAX_BYTES);
  std::string type = req.has_param("type") ? req.get_param_value("type") : "application/octet-stream";
  // A line break would end the Content-Type header early, so such a type gives way to the default.
  if (type.find_first_of("\r\n") != std::string::npos) type = "application/octet-stream";
  ProvideFiller(res, static_cast<size_t>(size), static_cast<size_t>(size), type);
}

}  // namespace tulvi::devserver
