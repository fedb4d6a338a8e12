/* The fake VISA library (see fake_visa.h). Built as "libvisa.so" twice: complete, and with
 * FAKE_VISA_PARTIAL lacking four entry points, so that tests can put either first on the
 * loader's search path. */
#include "fake_visa.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

/* Makes each entry point visible to the dynamic loader, so a test can find it by name even when
   the library is built with hidden symbols by default. */
#define FAKE_EXPORT __attribute__((visibility("default")))

/* These widths match the fields of FakeVisaState that record sessions, statuses and attributes, so
   values pass through without conversion. */
typedef uint32_t ViSession;
typedef int32_t ViStatus;
typedef uint32_t ViAttr;

/* The single state every entry point reads and writes. It is zero at load, so every result status
   starts at 0 until a test sets it. */
static FakeVisaState state;

/* Counts how often this library's initialization ran. Tests use it to tell a fresh load from a
   reused one. */
__attribute__((constructor)) static void FakeVisaLoaded(void) { ++state.constructed; }

/* Returns the live state, not a copy, so a test's changes take effect on the next call. */
FAKE_EXPORT FakeVisaState *fake_visa_state(void) { return &state; }

/* The shared tail of the unmodelled entry points: it counts the call, records the session and
   returns the status the test chose for that entry point. */
static ViStatus Called(enum FakeVisaEntryPoint which, ViSession session) {
  ++state.calls[which];
  state.session = session;
  return state.result[which];
}

static size_t Smaller(size_t a, size_t b) { return a < b ? a : b; }

/* The next scripted step of a read or write, if any: limits the bytes and sets the status. */
static int TakeStep(const FakeVisaStep *script, int steps, int *used, size_t *limit,
                    ViStatus *status) {
  /* Once the script is used up, a step leaves limit and status alone and returns 0. Callers then
     fall back to the default result status. */
  if (*used >= steps) return 0;
  *limit = Smaller(*limit, script[*used].count);
  *status = script[*used].status;
  ++*used;
  return 1;
}

static ViStatus ModelledRead(unsigned char *buffer, uint32_t count, uint32_t *transferred) {
  size_t limit = count;
  ViStatus status = state.result[FAKE_VISA_READ];
  /* Clamping readOffset keeps available at zero rather than wrapping if the offset ever exceeds
     readLength. */
  const size_t available = state.readLength - Smaller(state.readOffset, state.readLength);
  size_t moved;
  size_t i;
  /* exhaustedStatus applies only when no scripted step is left. A pending step's status wins even
     when nothing remains to read. For example, with readLength 5000 and reads of 4096, the calls
     move 4096, then 904, then 0 and return exhaustedStatus. */
  if (!TakeStep(state.readScript, state.readSteps, &state.readStepsUsed, &limit, &status) &&
      available == 0) {
    status = state.exhaustedStatus;
  }
  moved = Smaller(limit, available);
  if (state.readSource != NULL) {
    memcpy(buffer, state.readSource + state.readOffset, moved);
  } else {
    /* Without a source, the pattern byte follows the absolute offset, so output stays continuous
       across reads. Offset 4096 gives byte 0 again. */
    for (i = 0; i < moved; ++i) buffer[i] = (unsigned char)((state.readOffset + i) & 0xFFu);
  }
  /* Advancing the offset by what moved makes the next read continue where this one stopped. */
  state.readOffset += moved;
  if (transferred != NULL) *transferred = (uint32_t)moved;
  return status;
}

static ViStatus ModelledWrite(const unsigned char *buffer, uint32_t count, uint32_t *transferred) {
  size_t limit = count;
  ViStatus status = state.result[FAKE_VISA_WRITE];
  size_t kept;
  /* The step's return value is ignored. With no step, limit stays at count, so the instrument
     takes everything. */
  TakeStep(state.writeScript, state.writeSteps, &state.writeStepsUsed, &limit, &status);
  if (state.writeSink != NULL) {
    /* Only what still fits after the bytes already written is copied. Bytes past writeSinkSize are
       counted but dropped. */
    kept = Smaller(limit, state.writeSinkSize - Smaller(state.written, state.writeSinkSize));
    memcpy(state.writeSink + state.written, buffer, kept);
  }
  /* written counts every byte taken, sink or not. A step {error, 10} on a 4096-byte write adds 10
     and reports 10. */
  state.written += limit;
  if (transferred != NULL) *transferred = (uint32_t)limit;
  return status;
}

FAKE_EXPORT ViStatus viRead(ViSession io, unsigned char *buffer, uint32_t count,
                            uint32_t *transferred) {
  /* Recorded before the log and the hook, so onTransfer can already see this call's arguments. */
  state.pointer = buffer;
  state.count = count;
  state.countPointer = transferred;
  if (state.readsLogged < FAKE_VISA_LOG_SIZE) {
    state.reads[state.readsLogged].count = count;
    state.reads[state.readsLogged].timeout = state.timeout;
    ++state.readsLogged;
  }
  if (state.onTransfer != NULL) state.onTransfer();
  /* The modelled path counts the call and records the session itself rather than going through
     Called. Its default status comes from result[FAKE_VISA_READ], and state.transferred is not
     used. */
  if (state.modelled) {
    ++state.calls[FAKE_VISA_READ];
    state.session = io;
    return ModelledRead(buffer, count, transferred);
  }
  if (transferred != NULL) *transferred = state.transferred;
  return Called(FAKE_VISA_READ, io);
}

FAKE_EXPORT ViStatus viWrite(ViSession io, unsigned char *buffer, uint32_t count,
                             uint32_t *transferred) {
  state.pointer = buffer;
  state.count = count;
  state.countPointer = transferred;
  if (state.writesLogged < FAKE_VISA_LOG_SIZE) {
    state.writes[state.writesLogged].count = count;
    state.writes[state.writesLogged].sendEnd = state.sendEnd;
    ++state.writesLogged;
  }
  if (state.onTransfer != NULL) state.onTransfer();
  if (state.modelled) {
    ++state.calls[FAKE_VISA_WRITE];
    state.session = io;
    return ModelledWrite(buffer, count, transferred);
  }
  if (transferred != NULL) *transferred = state.transferred;
  return Called(FAKE_VISA_WRITE, io);
}

FAKE_EXPORT ViStatus viSetAttribute(ViSession session, ViAttr attribute, uintptr_t value) {
  state.attribute = attribute;
  state.attributeValue = value;
  /* Logged whether modelled or not, and before the status is known, so refused sets also appear. */
  if (state.setsLogged < FAKE_VISA_LOG_SIZE) {
    state.sets[state.setsLogged].attribute = attribute;
    state.sets[state.setsLogged].value = value;
    ++state.setsLogged;
  }
  if (state.modelled) {
    ViStatus status = state.result[FAKE_VISA_SET_ATTRIBUTE];
    /* Each scripted status replaces the default result for one call, in order. */
    if (state.setStepsUsed < state.setSteps) status = state.setScript[state.setStepsUsed++];
    /* Only non-negative statuses (success or a warning) change the kept timeout and END values. A
       failing set leaves them as they were. */
    if (status >= 0 && attribute == 0x3FFF001Au) state.timeout = (uint32_t)value;
    if (status >= 0 && attribute == 0x3FFF0016u) state.sendEnd = (uint16_t)value;
    ++state.calls[FAKE_VISA_SET_ATTRIBUTE];
    state.session = session;
    return status;
  }
  return Called(FAKE_VISA_SET_ATTRIBUTE, session);
}

FAKE_EXPORT ViStatus viClose(ViSession session) {
  const ViStatus status = Called(FAKE_VISA_CLOSE, session);
  /* The hook runs after the call is counted, so it sees calls[FAKE_VISA_CLOSE] already
     incremented. */
  if (state.onClose != NULL) state.onClose(session);
  return status;
}

#ifndef FAKE_VISA_PARTIAL

/* When modelled, a read-back of the timeout or END attribute reports what viSetAttribute kept.
   Every other attribute reports attributeOut. The status is still the test's chosen result, even
   when the value is written. */
FAKE_EXPORT ViStatus viGetAttribute(ViSession session, ViAttr attribute, void *value) {
  state.attribute = attribute;
  state.pointer = value;
  if (attribute == 0x3FFF0016u) { /* VI_ATTR_SEND_END_EN is a 16-bit boolean */
    const uint16_t flag = state.modelled ? state.sendEnd : (uint16_t)state.attributeOut;
    memcpy(value, &flag, sizeof flag);
  } else {
    /* Every attribute other than END is written as a 32-bit word. */
    const uint32_t word =
        state.modelled && attribute == 0x3FFF001Au ? state.timeout : state.attributeOut;
    memcpy(value, &word, sizeof word);
  }
  return Called(FAKE_VISA_GET_ATTRIBUTE, session);
}

static void Print(const void *bytes, size_t length) {
  /* Room keeps one byte for the terminator, so output beyond 255 characters is silently cut. */
  const size_t room = FAKE_VISA_PRINTED_SIZE - 1 - state.printedLength;
  if (length > room) length = room;
  memcpy(state.printed + state.printedLength, bytes, length);
  state.printedLength += length;
  /* The buffer is re-terminated after every piece, so printed is always a valid string. */
  state.printed[state.printedLength] = '\0';
}

/* Understands the two formats the engine uses: "%s" and "%*y" (a count, then that many raw
 * bytes); other characters are copied. */
FAKE_EXPORT ViStatus viVPrintf(ViSession io, const char *format, va_list arguments) {
  const char *at;
  state.format = format;
  /* Each call starts the output afresh instead of appending to the previous call's text. */
  state.printedLength = 0;
  state.printed[0] = '\0';
  for (at = format; *at != '\0'; ++at) {
    if (strncmp(at, "%s", 2) == 0) {
      const char *text = va_arg(arguments, const char *);
      Print(text, strlen(text));
      /* Together with the loop's increment this skips both characters of "%s". At the next branch,
         += 2 plus the increment skips all three of "%*y". */
      ++at;
    } else if (strncmp(at, "%*y", 3) == 0) {
      const int count = va_arg(arguments, int);
      const unsigned char *bytes = va_arg(arguments, const unsigned char *);
      /* A zero or negative count prints no bytes, but its pointer argument is still consumed. */
      Print(bytes, count > 0 ? (size_t)count : 0u);
      at += 2;
    } else {
      Print(at, 1);
    }
  }
  return Called(FAKE_VISA_VPRINTF, io);
}

FAKE_EXPORT ViStatus viOpenDefaultRM(ViSession *resourceManager) {
  state.pointer = resourceManager;
  *resourceManager = state.resourceManager;
  /* No session exists yet, so 0 is recorded as the session. */
  return Called(FAKE_VISA_OPEN_DEFAULT_RM, 0);
}

FAKE_EXPORT ViStatus viStatusDesc(ViSession session, ViStatus status, char description[256]) {
  state.status = status;
  state.pointer = description;
  /* The text embeds the status number, so a test can check which status was described. */
  snprintf(description, 256, "fake description of %ld", (long)status);
  return Called(FAKE_VISA_STATUS_DESC, session);
}

#endif
