/* A stand-in for the VISA library in tests: it records each call and answers with statuses
 * the test chooses. The test reaches this state through the exported function
 * FAKE_VISA_STATE_SYMBOL, looked up in the loaded library. Valid C99 and C++. */
#ifndef ZOR_TESTS_IO_FAKE_VISA_H
#define ZOR_TESTS_IO_FAKE_VISA_H

#include <stddef.h>
#include <stdint.h>

enum FakeVisaEntryPoint {
  FAKE_VISA_STATUS_DESC,
  FAKE_VISA_READ,
  FAKE_VISA_WRITE,
  FAKE_VISA_SET_ATTRIBUTE,
  FAKE_VISA_GET_ATTRIBUTE,
  FAKE_VISA_VPRINTF,
  FAKE_VISA_CLOSE,
  FAKE_VISA_OPEN_DEFAULT_RM,
  FAKE_VISA_ENTRY_POINTS
};

#define FAKE_VISA_PRINTED_SIZE 256
#define FAKE_VISA_LOG_SIZE 64

typedef struct FakeVisaStep {
  int32_t status;
  uint32_t count; /* the most bytes the call moves */
} FakeVisaStep;

typedef struct FakeVisaRead {
  uint32_t count;   /* asked for */
  uint32_t timeout; /* the modelled VI_ATTR_TMO_VALUE during the read */
} FakeVisaRead;

typedef struct FakeVisaWrite {
  uint32_t count;   /* asked for */
  uint16_t sendEnd; /* the modelled VI_ATTR_SEND_END_EN during the write */
} FakeVisaWrite;

typedef struct FakeVisaAttributeSet {
  uint32_t attribute;
  uintptr_t value;
} FakeVisaAttributeSet;

typedef struct FakeVisaState {
  int constructed; /* times the library's constructor ran */
  int calls[FAKE_VISA_ENTRY_POINTS];
  int32_t result[FAKE_VISA_ENTRY_POINTS]; /* status each entry point returns; 0 at start */

  /* Arguments of the latest call (of whichever entry point). */
  uint32_t session;
  uint32_t attribute;
  uintptr_t attributeValue;
  int32_t status;
  uint32_t count;
  const void *pointer; /* buffer, value address, resource-manager address or description */
  const void *countPointer;
  const char *format;

  /* What the entry points write back. */
  uint32_t transferred;     /* through the count pointer of viRead and viWrite */
  uint32_t resourceManager; /* through the address given to viOpenDefaultRM */
  uint32_t attributeOut;    /* through the address given to viGetAttribute */
  char printed[FAKE_VISA_PRINTED_SIZE]; /* what viVPrintf produced ("%s" and "%*y") */
  size_t printedLength;

  /* Called by viClose with its session, before it returns; may be null. */
  void (*onClose)(uint32_t session);

  /* ---- An instrument model, in force while `modelled` is set ----
   * viRead delivers the instrument's output: the bytes of readSource when it is set, else the
   * pattern byte (offset & 0xFF), readLength bytes in all; readOffset counts what was
   * delivered. Once all is delivered a read moves nothing and returns exhaustedStatus.
   * viWrite takes every byte, copies what fits into writeSink and counts it in written.
   * viSetAttribute keeps VI_ATTR_TMO_VALUE and VI_ATTR_SEND_END_EN, viGetAttribute reports
   * them. Scripted steps come first: each read (write) takes the next step while there is
   * one, moves at most step.count bytes and returns step.status. */
  int modelled;
  const unsigned char *readSource;
  size_t readLength;
  size_t readOffset;
  int32_t exhaustedStatus;
  unsigned char *writeSink;
  size_t writeSinkSize;
  size_t written;
  uint32_t timeout;
  uint16_t sendEnd;
  FakeVisaStep readScript[FAKE_VISA_LOG_SIZE];
  int readSteps;
  int readStepsUsed;
  FakeVisaStep writeScript[FAKE_VISA_LOG_SIZE];
  int writeSteps;
  int writeStepsUsed;
  int32_t setScript[FAKE_VISA_LOG_SIZE]; /* statuses of the next viSetAttribute calls */
  int setSteps;
  int setStepsUsed;

  /* What each call saw (the first FAKE_VISA_LOG_SIZE calls of each kind, modelled or not). */
  FakeVisaRead reads[FAKE_VISA_LOG_SIZE];
  int readsLogged;
  FakeVisaWrite writes[FAKE_VISA_LOG_SIZE];
  int writesLogged;
  FakeVisaAttributeSet sets[FAKE_VISA_LOG_SIZE];
  int setsLogged;

  /* Called by viRead and viWrite before they return, modelled or not; may be null. */
  void (*onTransfer)(void);
} FakeVisaState;

typedef FakeVisaState *(*FakeVisaStateFunction)(void);
#define FAKE_VISA_STATE_SYMBOL "fake_visa_state"

#endif
