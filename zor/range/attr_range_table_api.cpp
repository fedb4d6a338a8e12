// The range table of an attribute: the one a range-table callback chooses per call, or the one
// stored with the attribute.
#include "attribute/attribute_errors.h"
#include "attribute/attribute.h"
#include "session/error_recording.h"
#include "session/export_guard.h"
#include "attribute/pipeline.h"
#include "session/session.h"
#include "zor/range_tables.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {


// Steps 2 to 4 of Zor_GetAttrRangeTable, with the session acquired.
ViStatus AttrRangeTable(ViSession vi, SessionData& data, ViConstString repCapName,
                        ViAttr attributeId, RangeTablePtr* rangeTable) {
  // Recorded by the caller with the attribute failure rule.
  if (rangeTable == nullptr) return RefuseNullOutput(vi, NullOutput::kNotRecorded);
  return WithAttributeInstance(data, attributeId, ZOR_TYPE_ANY, repCapName,
                               [&](SessionData&, AttributeRecord& record, AttributeInstance& instance) {
    if (record.rangeTableCallback != nullptr) {
      return record.rangeTableCallback(vi, instance.repCapName, attributeId, rangeTable);
    }
    *rangeTable = record.rangeTable;
    return VI_SUCCESS;
  });
}

// FindAttribute for the stored-pointer functions; `use` reads or replaces the field.
template <typename Use>
ViStatus WithStoredTable(ViSession vi, ViAttr attributeId, Use use) noexcept {
  return WithAcquiredSession(vi, [&](SessionData& acquired) {
    SessionData* session = &acquired;
    AttributeRecord* record = nullptr;
    ViStatus status = FindAttribute(session, attributeId, &record);
    if (status >= VI_SUCCESS) status = use(*record);
    // Warnings are recorded too.
    if (status != VI_SUCCESS) RecordError(vi, status);
    return status;
  });
}

}  // namespace
}  // namespace zor

extern "C" {

ZOR_EXPORT ViStatus Zor_GetAttrRangeTable(ViSession vi, ViConstString repCapName,
                                          ViAttr attributeId, RangeTablePtr* rangeTable) {
  // Warnings are recorded too; errors also get the elaboration naming the attribute.
  const auto report = [&](ViStatus status) {
    return zor::RecordAttributeFailure(vi, status, attributeId, repCapName, ZOR_VAL_USER_CALL);
  };
  try {
    // Asked by a default callback about the very instance the pipeline is working on: the
    // session is held and the instance known, so answer from the record directly.
    const zor::PipelineContext* context = zor::CurrentPipelineContext();
    if (context != nullptr && rangeTable != nullptr && context->Matches(vi, attributeId) &&
        context->instance->repCapName == repCapName) {
      if (context->record->rangeTableCallback != nullptr) {
        return report(context->record->rangeTableCallback(vi, repCapName, attributeId, rangeTable));
      }
      *rangeTable = context->record->rangeTable;
      return VI_SUCCESS;
    }
    // The range-table callback runs under the session lock; it may re-enter the engine.
    zor::SessionGuard guard(vi);
    if (!guard.acquired()) return report(guard.status());
    return report(zor::AttrRangeTable(vi, guard.data(), repCapName, attributeId, rangeTable));
  } catch (const std::bad_alloc&) {
    return report(VI_ERROR_ALLOC);
  } catch (...) {
    return report(ZOR_ERROR_UNRECOVERABLE_FAILURE);
  }
}

ZOR_EXPORT ViStatus Zor_GetStoredRangeTablePtr(ViSession vi, ViAttr attributeId,
                                               RangeTablePtr* rangeTable) {
  return zor::WithStoredTable(vi, attributeId, [rangeTable](zor::AttributeRecord& record) {
    // Recorded with the other failures of the stored-pointer functions.
    if (rangeTable == nullptr) return zor::RefuseNullOutput(VI_NULL, zor::NullOutput::kNotRecorded);
    *rangeTable = record.rangeTable;
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_SetStoredRangeTablePtr(ViSession vi, ViAttr attributeId,
                                               RangeTablePtr rangeTable) {
  return zor::WithStoredTable(vi, attributeId, [rangeTable](zor::AttributeRecord& record) {
    record.rangeTable = rangeTable;  // not validated: the driver owns what it attaches
    return VI_SUCCESS;
  });
}

}  // extern "C"
