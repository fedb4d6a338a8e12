// The inherent attribute catalogue: every built-in attribute with its flags, default and
// callbacks, in the order of its group, and the steps that add the groups to a session.
#include "attribute/inherent_attributes.h"

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "attribute/attribute.h"
#include "session/error_recording.h"
#include "attribute/inherent_callbacks.h"
#include "session/session.h"
#include "attribute/base/value_traits.h"
#include "zor/attribute_ids.h"
#include "zor/attributes.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

using namespace inherent;


// Flag words of the catalogue.
constexpr ViInt32 kNeverCache = ZOR_VAL_NEVER_CACHE | ZOR_VAL_NO_STATUS_CHECK;           // 0x8020
// Every flag word here except kInstrumentText is built on kNeverCache, so every catalogue row
// except the three instrument texts carries ZOR_VAL_NEVER_CACHE and ZOR_VAL_NO_STATUS_CHECK.
constexpr ViInt32 kConstant = ZOR_VAL_NOT_WRITABLE | kNeverCache;                          // 0x8024
constexpr ViInt32 kDriverOnlyConstant = kConstant | ZOR_VAL_NOT_USER_READABLE;             // 0x802C
constexpr ViInt32 kDriverWritten = ZOR_VAL_NOT_USER_WRITABLE | kNeverCache;                // 0x8030
constexpr ViInt32 kDriverPrivate = ZOR_VAL_HIDDEN | kNeverCache;                           // 0x8038
constexpr ViInt32 kSwitch = kNeverCache | ZOR_VAL_CALLBACKS_IN_SIMULATION;                  // 0xC020
constexpr ViInt32 kComputed = kConstant | ZOR_VAL_CALLBACKS_IN_SIMULATION;                 // 0xC024
constexpr ViInt32 kDriverWrittenView = kDriverWritten | ZOR_VAL_CALLBACKS_IN_SIMULATION;   // 0xC030
constexpr ViInt32 kDriverPrivateView = kDriverPrivate | ZOR_VAL_CALLBACKS_IN_SIMULATION;   // 0xC038
// kDriverPrivateConstant is the only word with both ZOR_VAL_HIDDEN and ZOR_VAL_NOT_WRITABLE, and
// only ZOR_ATTR_UPDATING_VALUES uses it.
constexpr ViInt32 kDriverPrivateConstant = kDriverPrivateView | ZOR_VAL_NOT_WRITABLE;      // 0xC03C
// It lacks the never-cache bits, so the firmware revision, manufacturer and model are the only
// rows without ZOR_VAL_NEVER_CACHE.
constexpr ViInt32 kInstrumentText = ZOR_VAL_NOT_USER_WRITABLE;                             // 0x0010


// ---- The catalogue -----------------------------------------------------------------------

struct Inherent {
  // One catalogue row, read by Add and DefaultOf; the tables fill it positionally, so the field
  // order must match every initializer below.
  ViAttr id;
  const char* name;
  // One of the five ZOR_TYPE_ values Add handles; it picks the add function, the typed callback
  // conversion and, in DefaultOf, how the default is built.
  ViInt32 type;
  ViInt32 flags;
  ViInt32 defaultNumber;     // ViInt32 and ViBoolean defaults (ViAddr and ViSession: 0)
  // Read only when type is ZOR_TYPE_STRING; every other row passes nullptr.
  const char* defaultText;   // ViString defaults
  // Type-erased callbacks, where nullptr means none. Add turns them back into the typed callbacks
  // for `type` with FromAnyCallback, so a row's callbacks must have that type's signature: a
  // ZOR_TYPE_INT32 row needs ViInt32 read and write functions.
  AnyCallback read;
  AnyCallback write;
};

// Fills both id and name from one argument: ZOR_INHERENT(ZOR_ATTR_CACHE) gives the id value and
// the text "ZOR_ATTR_CACHE". It is undefined after the tables.
#define ZOR_INHERENT(id) id, #id

// This group alone becomes records through AddSessionSwitchAttributes rather than the exported add
// functions. DEFER_UPDATE and RETURN_DEFERRED_VALUES have no callbacks, only their defaults.
const Inherent kSwitchGroup[] = {
    {ZOR_INHERENT(ZOR_ATTR_SYSTEM_IO_SESSION), ZOR_TYPE_SESSION, kDriverWrittenView, 0, nullptr,
     ToAnyCallback(&ReadIOSession), ToAnyCallback(&WriteField<ViSession, &SessionData::ioSession>)},
    {ZOR_INHERENT(ZOR_ATTR_CACHE), ZOR_TYPE_BOOLEAN, kSwitch, VI_TRUE, nullptr,
     ToAnyCallback(kReadSwitch<&SessionData::cacheEnabled>),
     ToAnyCallback(kWriteSwitch<&SessionData::cacheEnabled>)},
    {ZOR_INHERENT(ZOR_ATTR_RANGE_CHECK), ZOR_TYPE_BOOLEAN, kSwitch, VI_TRUE, nullptr,
     ToAnyCallback(kReadSwitch<&SessionData::rangeCheckEnabled>),
     ToAnyCallback(kWriteSwitch<&SessionData::rangeCheckEnabled>)},
    {ZOR_INHERENT(ZOR_ATTR_QUERY_INSTRUMENT_STATUS), ZOR_TYPE_BOOLEAN, kSwitch, VI_FALSE, nullptr,
     ToAnyCallback(kReadSwitch<&SessionData::queryInstrStatus>),
     ToAnyCallback(kWriteSwitch<&SessionData::queryInstrStatus>)},
    {ZOR_INHERENT(ZOR_ATTR_DEFER_UPDATE), ZOR_TYPE_BOOLEAN, kDriverPrivateView, VI_FALSE, nullptr,
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_RETURN_DEFERRED_VALUES), ZOR_TYPE_BOOLEAN, kDriverPrivateView, VI_TRUE,
     nullptr, nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SIMULATE), ZOR_TYPE_BOOLEAN, kSwitch, VI_FALSE, nullptr,
     ToAnyCallback(kReadSwitch<&SessionData::simulate>), ToAnyCallback(&WriteSimulate)},
    {ZOR_INHERENT(ZOR_ATTR_USE_SPECIFIC_SIMULATION), ZOR_TYPE_BOOLEAN, kSwitch, VI_TRUE, nullptr,
     ToAnyCallback(kReadSwitch<&SessionData::useSpecificSimulation>),
     ToAnyCallback(kWriteSwitch<&SessionData::useSpecificSimulation>)},
    {ZOR_INHERENT(ZOR_ATTR_RECORD_COERCIONS), ZOR_TYPE_BOOLEAN, kSwitch, VI_FALSE, nullptr,
     ToAnyCallback(kReadSwitch<&SessionData::recordCoercions>),
     ToAnyCallback(kWriteSwitch<&SessionData::recordCoercions>)},
    {ZOR_INHERENT(ZOR_ATTR_DRIVER_SETUP), ZOR_TYPE_STRING, kDriverWrittenView, 0, "", nullptr,
     nullptr},
};

// Added by AddErrorInfoAttributes and also, between the two identity parts, by
// AddInherentAttributes. The secondary error is a plain field copy, while the primary error and
// the elaboration go through their own callbacks.
const Inherent kErrorGroup[] = {
    {ZOR_INHERENT(ZOR_ATTR_PRIMARY_ERROR), ZOR_TYPE_INT32, kSwitch, 0, nullptr,
     ToAnyCallback(&ReadPrimaryError), ToAnyCallback(&WritePrimaryError)},
    {ZOR_INHERENT(ZOR_ATTR_SECONDARY_ERROR), ZOR_TYPE_INT32, kSwitch, 0, nullptr,
     ToAnyCallback(&ReadField<ViStatus, &SessionData::secondaryError>),
     ToAnyCallback(&WriteField<ViStatus, &SessionData::secondaryError>)},
    {ZOR_INHERENT(ZOR_ATTR_ERROR_ELABORATION), ZOR_TYPE_STRING, kSwitch, 0, "",
     ToAnyCallback(&ReadErrorElaboration), ToAnyCallback(&WriteErrorElaboration)},
};

// The identity group up to the error group, and from the error group on.
const Inherent kIdentityHead[] = {
    {ZOR_INHERENT(ZOR_ATTR_VISA_RM_SESSION), ZOR_TYPE_SESSION, kDriverOnlyConstant, 0, nullptr,
     ToAnyCallback(&ReadVisaRMSession), nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SPECIFIC_DRIVER_PREFIX), ZOR_TYPE_STRING, kConstant, 0, "", nullptr,
     nullptr},
    {ZOR_INHERENT(ZOR_ATTR_BUFFERED_IO_CALLBACK), ZOR_TYPE_ADDR, kDriverPrivateView, 0, nullptr,
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SUPPORTS_WR_BUF_OPER_MODE), ZOR_TYPE_BOOLEAN, kDriverPrivate, VI_FALSE,
     nullptr, nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_UPDATING_VALUES), ZOR_TYPE_BOOLEAN, kDriverPrivateConstant, VI_FALSE,
     nullptr, nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_ENGINE_MAJOR_VERSION), ZOR_TYPE_INT32, kConstant, kEngineMajorVersion,
     nullptr, nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_ENGINE_MINOR_VERSION), ZOR_TYPE_INT32, kConstant, kEngineMinorVersion,
     nullptr, nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_ENGINE_REVISION), ZOR_TYPE_STRING, kComputed, 0, "",
     ToAnyCallback(&ReadEngineRevision), nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION), ZOR_TYPE_INT32, kConstant, 0, nullptr,
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SPECIFIC_DRIVER_MINOR_VERSION), ZOR_TYPE_INT32, kConstant, 0, nullptr,
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SPECIFIC_DRIVER_REVISION), ZOR_TYPE_STRING, kDriverWrittenView, 0, "",
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_CHANNEL_COUNT), ZOR_TYPE_INT32, kComputed, 1, nullptr,
     ToAnyCallback(&ReadChannelCount), nullptr},
    {ZOR_INHERENT(ZOR_ATTR_OPC_CALLBACK), ZOR_TYPE_ADDR, kDriverPrivateView, 0, nullptr,
     ToAnyCallback(&ReadCallbackField<ZorOPCCallback, &SessionData::opcCallback>),
     ToAnyCallback(&WriteCallbackField<ZorOPCCallback, &SessionData::opcCallback>)},
    {ZOR_INHERENT(ZOR_ATTR_CHECK_STATUS_CALLBACK), ZOR_TYPE_ADDR, kDriverPrivateView, 0, nullptr,
     ToAnyCallback(&ReadCallbackField<ZorCheckStatusCallback, &SessionData::checkStatusCallback>),
     ToAnyCallback(&WriteCallbackField<ZorCheckStatusCallback, &SessionData::checkStatusCallback>)},
    {ZOR_INHERENT(ZOR_ATTR_USER_INTERCHANGE_CHECK_CALLBACK), ZOR_TYPE_ADDR, kDriverPrivateView, 0,
     nullptr,
     ToAnyCallback(&ReadCallbackField<ZorUserInterchangeCheckCallback,
                                 &SessionData::userInterchangeCheckCallback>),
     ToAnyCallback(&WriteCallbackField<ZorUserInterchangeCheckCallback,
                                  &SessionData::userInterchangeCheckCallback>)},
};

// Row 0 must remain ZOR_ATTR_LOGICAL_NAME: AddInherentAttributes adds index 0 with the caller's
// logical name as its text and starts its loop over the rest at index 1.
const Inherent kIdentityTail[] = {
    {ZOR_INHERENT(ZOR_ATTR_LOGICAL_NAME), ZOR_TYPE_STRING, kConstant, 0, "", nullptr, nullptr},
    // The misspelling is the text drivers and their users have always read here.
    {ZOR_INHERENT(ZOR_ATTR_IO_RESOURCE_DESCRIPTOR), ZOR_TYPE_STRING, kDriverWritten, 0,
     "Not Avaliable", nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_INTERCHANGE_CHECK), ZOR_TYPE_BOOLEAN, kSwitch, VI_FALSE, nullptr,
     ToAnyCallback(kReadSwitch<&SessionData::interchangeCheck>),
     ToAnyCallback(kWriteSwitch<&SessionData::interchangeCheck>)},
    {ZOR_INHERENT(ZOR_ATTR_GROUP_CAPABILITIES), ZOR_TYPE_STRING, kDriverWrittenView, 0, "",
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_ATTRIBUTE_CAPABILITIES), ZOR_TYPE_STRING, kDriverWrittenView, 0, "",
     ToAnyCallback(&ReadAttributeCapabilities), nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SUPPORTED_CLASSES), ZOR_TYPE_STRING, kDriverWrittenView, 0, "",
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SUPPORTED_INSTRUMENT_MODELS), ZOR_TYPE_STRING, kDriverWrittenView, 0,
     "", nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SYSTEM_IO_TIMEOUT), ZOR_TYPE_INT32, kNeverCache, 2000, nullptr,
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_IO_SESSION_TYPE), ZOR_TYPE_STRING, kDriverWrittenView, 0, "", nullptr,
     nullptr},
    {ZOR_INHERENT(ZOR_ATTR_INSTRUMENT_FIRMWARE_REVISION), ZOR_TYPE_STRING, kInstrumentText, 0,
     "Not Available", nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_INSTRUMENT_MANUFACTURER), ZOR_TYPE_STRING, kInstrumentText, 0,
     "Not Available", nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_INSTRUMENT_MODEL), ZOR_TYPE_STRING, kInstrumentText, 0,
     "Not Available", nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SPECIFIC_DRIVER_VENDOR), ZOR_TYPE_STRING, kDriverWrittenView, 0, "",
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SPECIFIC_DRIVER_DESCRIPTION), ZOR_TYPE_STRING, kDriverWrittenView, 0,
     "", nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MAJOR_VERSION), ZOR_TYPE_INT32,
     kDriverWrittenView, 0, nullptr, nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MINOR_VERSION), ZOR_TYPE_INT32,
     kDriverWrittenView, 0, nullptr, nullptr, nullptr},
};

// Added only by AddClassDriverAttributes; ZOR_ATTR_SPY is its only row with callbacks, and it
// starts at VI_TRUE.
const Inherent kClassGroup[] = {
    {ZOR_INHERENT(ZOR_ATTR_SPECIFIC_DRIVER_LOCATOR), ZOR_TYPE_STRING, kConstant, 0, "", nullptr,
     nullptr},
    {ZOR_INHERENT(ZOR_ATTR_FUNCTION_CAPABILITIES), ZOR_TYPE_STRING, kDriverWrittenView, 0, "",
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_CLASS_DRIVER_PREFIX), ZOR_TYPE_STRING, kConstant, 0, "", nullptr,
     nullptr},
    {ZOR_INHERENT(ZOR_ATTR_SPY), ZOR_TYPE_BOOLEAN, kSwitch, VI_TRUE, nullptr,
     ToAnyCallback(kReadSwitch<&SessionData::spy>), ToAnyCallback(kWriteSwitch<&SessionData::spy>)},
    {ZOR_INHERENT(ZOR_ATTR_CLASS_DRIVER_MAJOR_VERSION), ZOR_TYPE_INT32, kDriverWritten, 0, nullptr,
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_CLASS_DRIVER_MINOR_VERSION), ZOR_TYPE_INT32, kDriverWritten, 0, nullptr,
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_CLASS_DRIVER_REVISION), ZOR_TYPE_STRING, kDriverWrittenView, 0, "",
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_CLASS_DRIVER_VENDOR), ZOR_TYPE_STRING, kDriverWrittenView, 0, "",
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_CLASS_DRIVER_DESCRIPTION), ZOR_TYPE_STRING, kDriverWrittenView, 0, "",
     nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_CLASS_DRIVER_CLASS_SPEC_MAJOR_VERSION), ZOR_TYPE_INT32,
     kDriverWrittenView, 0, nullptr, nullptr, nullptr},
    {ZOR_INHERENT(ZOR_ATTR_CLASS_DRIVER_CLASS_SPEC_MINOR_VERSION), ZOR_TYPE_INT32,
     kDriverWrittenView, 0, nullptr, nullptr, nullptr},
};

#undef ZOR_INHERENT

// The default of a switch-group record, which is built without the add functions.
Value DefaultOf(const Inherent& a) {
  // Strings take defaultText and ignore defaultNumber; every other type ignores defaultText.
  if (a.type == ZOR_TYPE_STRING) return Value::OfText(a.defaultText);
  // The lambda is instantiated once per traits type, so the if constexpr keeps the integer cast
  // from being compiled for ViAddr, a pointer type that an int cannot be static_cast to.
  return DispatchScalar(a.type, [&](auto traits) {
    using Traits = decltype(traits);
    if constexpr (std::is_arithmetic_v<typename Traits::Type>) {
      // Narrows the ViInt32 default to the attribute's own type. VI_TRUE in defaultNumber becomes
      // a ViBoolean VI_TRUE, and the I/O session's 0 becomes a ViSession 0.
      return Traits::Make(static_cast<typename Traits::Type>(a.defaultNumber));
    } else {
      return Value();  // ViAddr starts at NULL
    }
  }, Value());
}

// Adds one attribute through the exported add functions, with their checks.
ViStatus Add(ViSession vi, const Inherent& a, const char* textOverride = nullptr) {
  // Only the string case uses the override; numeric, address and session rows ignore it.
  // AddInherentAttributes passes the logical name through it.
  const char* text = textOverride != nullptr ? textOverride : a.defaultText;
  switch (a.type) {
    case ZOR_TYPE_INT32:
      return Zor_AddAttributeViInt32(vi, a.id, a.name, a.defaultNumber, a.flags,
                                     FromAnyCallback<ZorReadCallbackViInt32>(a.read),
                                     FromAnyCallback<ZorWriteCallbackViInt32>(a.write), nullptr);
    case ZOR_TYPE_BOOLEAN:
      return Zor_AddAttributeViBoolean(vi, a.id, a.name, static_cast<ViBoolean>(a.defaultNumber),
                                       a.flags, FromAnyCallback<ZorReadCallbackViBoolean>(a.read),
                                       FromAnyCallback<ZorWriteCallbackViBoolean>(a.write));
    case ZOR_TYPE_STRING:
      return Zor_AddAttributeViString(vi, a.id, a.name, text, a.flags,
                                      FromAnyCallback<ZorReadCallbackViString>(a.read),
                                      FromAnyCallback<ZorWriteCallbackViString>(a.write));
    case ZOR_TYPE_ADDR:
      // Address and session attributes start at nullptr and 0 whatever defaultNumber holds.
      return Zor_AddAttributeViAddr(vi, a.id, a.name, nullptr, a.flags,
                                    FromAnyCallback<ZorReadCallbackViAddr>(a.read),
                                    FromAnyCallback<ZorWriteCallbackViAddr>(a.write));
    case ZOR_TYPE_SESSION:
      return Zor_AddAttributeViSession(vi, a.id, a.name, 0, a.flags,
                                       FromAnyCallback<ZorReadCallbackViSession>(a.read),
                                       FromAnyCallback<ZorWriteCallbackViSession>(a.write));
    // A row with any other type fails here, and AddGroup then stops at it.
    default:
      return ZOR_ERROR_INVALID_TYPE;
  }
}

// Adds `group` in order; the first failure stops it. Warnings: the first one is kept.
template <std::size_t N>
ViStatus AddGroup(ViSession vi, const Inherent (&group)[N], ViStatus kept = VI_SUCCESS) {
  // Rows added before a failure stay in the session, since nothing is removed here.
  // AddSessionSwitchAttributes differs: it inserts only after every record was built.
  for (const Inherent& a : group) {
    if (KeepFirstWarning(&kept, Add(vi, a))) break;
  }
  // Returns the failure if there was one, else the first warning (possibly one passed in as kept
  // from an earlier group), else VI_SUCCESS.
  return kept;
}

// The steps of a group added during session creation: running out of memory is their status.
template <typename Steps>
ViStatus OutOfMemoryAsStatus(Steps steps) noexcept {
  // Only std::bad_alloc is turned into a status. This function and its callers are noexcept, so
  // any other exception ends the program through std::terminate.
  try {
    return steps();
  } catch (const std::bad_alloc&) {
    // Attributes the steps added before the allocation failed stay in the session.
    return VI_ERROR_ALLOC;
  }
}

}  // namespace


// Builds the ten switch-group records straight from the catalogue rows. It works on the
// SessionData itself rather than a handle, so it needs no session lookup.
ViStatus AddSessionSwitchAttributes(SessionData& data) noexcept {
  // The row count, ten; records has one slot per row.
  constexpr std::size_t kCount = sizeof kSwitchGroup / sizeof kSwitchGroup[0];
  // Each slot owns its record until insertion, so leaving early by return or by exception frees
  // whatever was created.
  std::unique_ptr<AttributeRecord> records[kCount];
  try {
    // All records first: a group that cannot be completed leaves the session untouched.
    for (std::size_t i = 0; i < kCount; ++i) {
      const Inherent& a = kSwitchGroup[i];
      // definition.defaultValue points at this local, which lasts only for this iteration, so the
      // created record must not keep that pointer.
      const Value defaultValue = DefaultOf(a);
      AttributeDefinition definition;
      definition.id = a.id;
      definition.name = a.name;
      definition.type = a.type;
      definition.flags = a.flags;
      // The callbacks stay type-erased here, unlike in Add, which converts them to typed pointers
      // first.
      definition.readCallback = a.read;
      definition.writeCallback = a.write;
      definition.defaultValue = &defaultValue;
      const ViStatus status = CreateAttributeRecord(data, definition, &records[i]);
      // The first failing row ends the call; the records built before it are freed with records,
      // and none is inserted.
      if (status < VI_SUCCESS) return status;
    }
    // Each move empties its slot, so the destruction of records at the end frees nothing the
    // session now owns.
    for (auto& record : records) InsertAttributeRecord(data, std::move(record));
  } catch (const std::bad_alloc&) {
    return VI_ERROR_ALLOC;  // records not yet inserted go with `records`
  }
  return VI_SUCCESS;
}

// Adds only kErrorGroup, whose rows AddInherentAttributes also adds; a failure leaves the rows
// before it in place.
ViStatus AddErrorInfoAttributes(ViSession vi) noexcept {
  return OutOfMemoryAsStatus([&] { return AddGroup(vi, kErrorGroup); });
}

// Adds the identity head, the error group and the identity tail in that order. kept is carried
// through all three, so the first warning of any part is the one returned.
ViStatus AddInherentAttributes(ViSession vi, const char* logicalName) noexcept {
  return OutOfMemoryAsStatus([&] {
    ViStatus kept = AddGroup(vi, kIdentityHead);
    // A failure in the head skips the error group and the tail; rows already added remain.
    if (kept < VI_SUCCESS) return kept;
    kept = AddGroup(vi, kErrorGroup, kept);
    if (kept < VI_SUCCESS) return kept;
    // The logical name a class session was opened with is its default.
    if (KeepFirstWarning(&kept, Add(vi, kIdentityTail[0], logicalName != nullptr ? logicalName : ""))) {
      // A NULL logicalName gave an empty default above. A failure on this row ends the call before
      // the rest of the tail.
      return kept;
    }
    // Starts at index 1 because row 0 was added with the override; the first failure ends the loop
    // and is returned.
    for (std::size_t i = 1; i < sizeof kIdentityTail / sizeof kIdentityTail[0]; ++i) {
      if (KeepFirstWarning(&kept, Add(vi, kIdentityTail[i]))) break;
    }
    return kept;
  });
}

// Adds only kClassGroup; a failure leaves the rows before it in place.
ViStatus AddClassDriverAttributes(ViSession vi) noexcept {
  return OutOfMemoryAsStatus([&] { return AddGroup(vi, kClassGroup); });
}

}  // namespace zor
