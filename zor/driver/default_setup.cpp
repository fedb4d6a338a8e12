/*
 * Applies a session's stored default setup. ApplySetup walks the values in store order and uses
 * FindByName to match each key, ignoring case, to one of the session's own attributes. SetOne then
 * checks the stored value against that attribute's type before calling the matching typed setter.
 * Refuse records an unknown name or a value of the wrong type, with the value's location.
 */
#include "driver/default_setup.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "attribute/base/attribute_record.h"
#include "common/text.h"
#include "session/error_recording.h"
#include "session/session.h"
#include "zor/attributes.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor::config {
namespace {

// The attribute a stored value is set on: its id, and its type, which picks the setter in SetOne.
struct Target {
  ViAttr id = 0;
  ViInt32 type = 0;
};

// The session's own attribute of that name (ignoring case); false when it has none.
bool FindByName(ViSession vi, const std::string& name, Target* target) {
  // A session that cannot be held is reported the same way as a key naming no attribute.
  SessionGuard guard(vi);
  if (!guard.acquired()) return false;
  const auto& attributes = guard.data().attributes;
  using Position = std::decay_t<decltype(attributes)>::Position;
  // Positions in the session's attribute list run from 1 through count().
  for (Position at = 1; at <= attributes.count(); ++at) {
    const AttributeRecord& record = *attributes[at];
    if (text::EqualIgnoringCase(record.name.c_str(), name.c_str())) {
      *target = {record.id, record.type};
      return true;
    }
  }
  return false;
}

ViStatus Refuse(ViSession vi, const SetupValue& value, const char* why) {
  const std::string elaboration = value.where + ": " + why;
  // The elaboration is value.where, then ": ", then the reason, so the error points at the store
  // entry that was refused.
  return RecordError(vi, ZOR_ERROR_INVALID_DATA_COMPONENT, elaboration.c_str());
}

// Sets one value as the attribute's type takes it; integers are taken by real attributes too.
ViStatus SetOne(ViSession vi, const SetupValue& value, const Target& target) {
  const char* channel = value.channel.c_str();
  const auto* boolean = std::get_if<bool>(&value.value);
  const auto* integer = std::get_if<std::int64_t>(&value.value);
  const auto* real = std::get_if<double>(&value.value);
  const auto* text = std::get_if<std::string>(&value.value);
  switch (target.type) {
    case ZOR_TYPE_BOOLEAN:
      if (boolean == nullptr) return Refuse(vi, value, "must be true or false");
      return Zor_SetAttributeViBoolean(vi, channel, target.id, 0, *boolean ? VI_TRUE : VI_FALSE);
    case ZOR_TYPE_INT32:
      // A value such as 3000000000 exceeds 2147483647 and is refused, not truncated.
      if (integer == nullptr || *integer < std::numeric_limits<ViInt32>::min() ||
          *integer > std::numeric_limits<ViInt32>::max()) {
        return Refuse(vi, value, "must be a 32-bit integer");
      }
      return Zor_SetAttributeViInt32(vi, channel, target.id, 0, static_cast<ViInt32>(*integer));
    case ZOR_TYPE_INT64:
      if (integer == nullptr) return Refuse(vi, value, "must be an integer");
      return Zor_SetAttributeViInt64(vi, channel, target.id, 0, *integer);
    case ZOR_TYPE_REAL64:
      // An integer such as 5 is set here as 5.0. A real value given to an integer attribute is
      // refused above.
      if (integer == nullptr && real == nullptr) return Refuse(vi, value, "must be a number");
      return Zor_SetAttributeViReal64(vi, channel, target.id, 0,
                                      real != nullptr ? *real : static_cast<double>(*integer));
    case ZOR_TYPE_STRING:
      if (text == nullptr) return Refuse(vi, value, "must be a text");
      return Zor_SetAttributeViString(vi, channel, target.id, 0, text->c_str());
    default:
      return Refuse(vi, value, "names an attribute whose type a store cannot set");
  }
}

}  // namespace

ViStatus ApplySetup(ViSession vi, const std::vector<SetupValue>& setup) noexcept {
  try {
    ViStatus kept = VI_SUCCESS;
    for (const SetupValue& value : setup) {
      Target target;
      // An unknown name ends the run at once, even after earlier values set warnings. Values
      // already set stay set.
      if (!FindByName(vi, value.attribute, &target)) {
        return Refuse(vi, value, "the session has no attribute of that name");
      }
      if (KeepFirstWarning(&kept, SetOne(vi, value, target))) return kept;
    }
    return kept;
  } catch (const std::bad_alloc&) {
    return RecordError(vi, VI_ERROR_ALLOC);
  }
}

}  // namespace zor::config
