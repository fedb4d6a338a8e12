// Exported coercion readers: the next coercion record of a session, as fields or as a
// sentence, taken one at a time attribute by attribute.

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "session/export_guard.h"
#include "attribute/base/value_traits.h"
#include "session/session.h"
#include "common/text.h"
#include "session/error_recording.h"
#include "repcap/base/repcap_table.h"
#include "zor/interchange.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

// What one record tells its reader. The names point into the attribute record and its
// repeated-capability table, which outlive the read.
struct CoercionReport {
  ViAttr attributeId = 0;
  const char* attributeName = nullptr;
  const char* repCapName = nullptr;
  ViInt32 type = 0;
  ViInt32 requestedInt32 = 0;
  ViInt32 coercedInt32 = 0;
  ViInt64 requestedInt64 = 0;
  ViInt64 coercedInt64 = 0;
  ViReal64 requested = 0.0;
  ViReal64 coerced = 0.0;
};

// The attribute whose last record is the next one to hand out, or nullptr when the session
// has no record. Only the first attribute (by id) with records is ever read, so records come
// out attribute by attribute.
AttributeRecord* NextSource(SessionData& session) noexcept {
  AttributeRecord* cursor = session.coercionCursor;
  if (cursor != nullptr && cursor->coercionRecords && !cursor->coercionRecords->empty()) return cursor;
  for (auto& record : session.attributes) {
    if (record && record->coercionRecords && !record->coercionRecords->empty()) return record.get();
  }
  return nullptr;
}

CoercionReport Describe(const AttributeRecord& source) noexcept {
  const CoercionRecord& last = *source.coercionRecords->At(source.coercionRecords->count());
  CoercionReport report;
  report.attributeId = source.id;
  report.attributeName = source.name.c_str();
  const char* name = source.repCapTable != nullptr ? source.repCapTable->NameAt(last.instanceIndex) : nullptr;
  report.repCapName = name != nullptr ? name : "";
  report.type = last.type;
  report.requestedInt32 = last.requestedValue.i32();
  report.coercedInt32 = last.coercedValue.i32();
  report.requestedInt64 = last.requestedValue.i64();
  report.coercedInt64 = last.coercedValue.i64();
  report.requested = ValueAsReal64(last.requestedValue, last.type);
  report.coerced = ValueAsReal64(last.coercedValue, last.type);
  return report;
}

// Removes the record Describe reported; the cursor stays on the attribute while it has more.
void Consume(SessionData& session, AttributeRecord& source) noexcept {
  auto& records = *source.coercionRecords;
  records.RemoveAt(records.count());
  session.coercionCursor = records.empty() ? nullptr : &source;
}

// Appends printf-formatted text to `out`.
template <typename... Args>
void AppendFormatted(std::string& out, const char* format, Args... args) {
  const int length = std::snprintf(nullptr, 0, format, args...);
  if (length <= 0) return;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(length) + 1);
  std::snprintf(&out[start], static_cast<std::size_t>(length) + 1, format, args...);
  out.resize(start + static_cast<std::size_t>(length));
}

// "Attribute NAME [on INSTANCE ]coerced from A to B." Throws std::bad_alloc.
std::string Sentence(const CoercionReport& report) {
  std::string sentence;
  AppendFormatted(sentence, "Attribute %s ", report.attributeName);
  if (report.repCapName[0] != '\0') AppendFormatted(sentence, "on %s ", report.repCapName);
  switch (report.type) {
    case ZOR_TYPE_INT32:
      AppendFormatted(sentence, "coerced from %" PRId32 " to %" PRId32 ".", report.requestedInt32,
                      report.coercedInt32);
      break;
    case ZOR_TYPE_INT64:
      AppendFormatted(sentence, "coerced from %" PRId64 " to %" PRId64 ".", report.requestedInt64,
                      report.coercedInt64);
      break;
    default:
      AppendFormatted(sentence, "coerced from %le to %le.", report.requested, report.coerced);
      break;
  }
  return sentence;
}

}  // namespace

}  // namespace zor

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_GetNextCoercionInfo(ViSession vi, ViAttr* attributeId, ViConstString* attributeName,
                                            ViConstString* repCapName, ViInt32* type,
                                            ViReal64* requestedValue, ViReal64* coercedValue) {
  return WithAcquiredSession(vi, [&](SessionData& session) {
    if (attributeId == nullptr && attributeName == nullptr) return RefuseNullOutput(vi, NullOutput::kRecorded);
    CoercionReport report;
    report.attributeId = static_cast<ViAttr>(-1);
    report.type = ZOR_TYPE_ANY;
    if (AttributeRecord* source = NextSource(session)) {
      report = Describe(*source);
      Consume(session, *source);
    }
    if (attributeId != nullptr) *attributeId = report.attributeId;
    if (attributeName != nullptr) *attributeName = report.attributeName;
    if (repCapName != nullptr) *repCapName = report.repCapName;
    if (type != nullptr) *type = report.type;
    if (requestedValue != nullptr) *requestedValue = report.requested;
    if (coercedValue != nullptr) *coercedValue = report.coerced;
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_GetNextCoercionString(ViSession vi, ViInt32 bufferSize, ViChar buffer[]) {
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    if (buffer == nullptr && bufferSize != 0) return RefuseNullOutput(vi, NullOutput::kRecorded);
    AttributeRecord* source = NextSource(session);
    if (source == nullptr) {
      if (bufferSize == 0) return 1;  // the size of the empty text
      buffer[0] = '\0';
      return VI_SUCCESS;
    }
    std::string sentence;
    try {
      sentence = Sentence(Describe(*source));
    } catch (const std::bad_alloc&) {
      return VI_ERROR_ALLOC;  // the record stays for a later read
    }
    if (bufferSize != 0) {
      Consume(session, *source);  // even when the sentence is cut
    } else {
      session.coercionCursor = source;  // only looked at
    }
    return text::CopyOut(sentence.c_str(), sentence.size(), bufferSize, buffer, ZOR_ERROR_INVALID_PARAMETER);
  });
}

}  // extern "C"
