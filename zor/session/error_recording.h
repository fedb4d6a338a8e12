// How engine functions report: every function that fails records its status on the session
// concerned (or only on the calling thread, for VI_NULL) and returns it. The first error stays
// until it is read or cleared; an error replaces a warning; a warning replaces nothing. The
// recording itself is Zor_SetErrorInfo; these are the rules built on it that every subsystem
// shares, each in one place.
#pragma once

#include "zor/types.h"
#include "zorbase.h"

namespace zor {

// Zor_SetErrorInfo(vi, VI_FALSE, status, secondary, elaboration), for a status that is not 0.
// Returns `status`, so that a failing path can end with `return RecordError(vi, status);`.
ViStatus RecordError(ViSession vi, ViStatus status, const char* elaboration = nullptr,
                     ViStatus secondary = 0) noexcept;

// The result of a sequence of steps: folds the status of the next step into `*kept`. An error
// replaces it and ends the sequence (the function returns true); the first warning stays;
// success changes nothing.
inline bool KeepFirstWarning(ViStatus* kept, ViStatus status) noexcept {
  if (status < VI_SUCCESS) {
    *kept = status;
    return true;
  }
  if (status > VI_SUCCESS && *kept == VI_SUCCESS) *kept = status;
  return false;
}

// A NULL output argument is refused with ZOR_ERROR_INVALID_PARAMETER. Whether the refusal is
// recorded is part of each function's contract, so every caller says which one it has.
enum class NullOutput {
  kRecorded,     // recorded on the session (or the thread, for VI_NULL)
  kNotRecorded,  // only returned: helpers without a session, and calls documented so
};
ViStatus RefuseNullOutput(ViSession vi, NullOutput recording) noexcept;

// Runs `probe` (returning bool) and leaves the calling thread's error record exactly as it was
// before, whatever the probe recorded. False, without probing, when the record cannot be read.
template <typename Probe>
ViBoolean ProbeKeepingThreadError(Probe probe);

// Runs `attempt` (returning whether it succeeded) and, when it fails, leaves the calling
// thread's error record as it was before, whatever the attempt recorded. Costs two reads of
// the record in the common cases: an empty record (cleared again after a failure) and a stored
// error (which a later failure never replaces); only a stored warning or text is saved whole.
template <typename Attempt>
bool AttemptKeepingThreadError(Attempt attempt) noexcept {
  ViStatus before = 0;
  ViConstString text = nullptr;
  if (ZorThreadError_GetErrorCode(&before) < VI_SUCCESS || ZorThreadError_GetErrorDescription(&text) < VI_SUCCESS ||
      before < VI_SUCCESS) {
    // No record for this thread (nothing can be recorded either), or a stored error.
    return attempt();
  }
  if (before == VI_SUCCESS && text[0] == '\0') {
    const bool succeeded = attempt();
    if (!succeeded) ZorSession_ClearError(VI_NULL);  // back to the empty record it was
    return succeeded;
  }
  return ProbeKeepingThreadError(attempt) != VI_FALSE;
}

// The calling thread's secondary error (0 in every new thread).
ViStatus ThreadSecondaryError() noexcept;
void SetThreadSecondaryError(ViStatus status) noexcept;

namespace detail {
// Saves the whole thread record (up to 1024 characters of text) and puts it back.
class SavedThreadError {
 public:
  SavedThreadError() noexcept;
  void Restore() const noexcept;
  bool saved() const noexcept { return saved_; }

 private:
  ViStatus code_ = 0;
  char text_[1025] = {};
  bool saved_ = false;
};
}  // namespace detail

template <typename Probe>
ViBoolean ProbeKeepingThreadError(Probe probe) {
  const detail::SavedThreadError saved;
  if (!saved.saved()) return VI_FALSE;
  const bool available = probe();
  saved.Restore();
  return available ? VI_TRUE : VI_FALSE;
}

}  // namespace zor
