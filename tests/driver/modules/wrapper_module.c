/* A specific driver for the init-and-get-error wrappers, prefix "wd". The resource name steers
 * it: "id:N" opens session N (the library may be unloaded and loaded again between sessions,
 * which restarts its own numbering), "fail" makes the init fail, "closefail" makes the session's close fail, "silent" makes
 * GetError write nothing, "overlong" gives an error text longer than any buffer. Built without
 * wd_GetError (NO_GET_ERROR) it lacks one of the three entry points. wd_OpenSessionCount tells
 * how many sessions are open (while the library stays loaded). */
#include <stdlib.h>
#include <string.h>

#include "zor.h"

#define EXPORT __attribute__((visibility("default")))

static ViStatus lastError;
static const char *lastText = "";
static int silent;
static ViSession nextSession = 7000;
static ViSession failingClose;
static char overlong[700];
static int openSessions;

EXPORT ViStatus wd_InitWithOptions(ViRsrc resource, ViBoolean idQuery, ViBoolean reset,
                                   ViConstString options, ViSession *vi) {
  (void)idQuery;
  (void)reset;
  (void)options;
  silent = resource != NULL && strcmp(resource, "silent") == 0;
  if (resource != NULL && (strcmp(resource, "fail") == 0 || silent)) {
    lastError = (ViStatus)0xBFFC0011;
    lastText = "The instrument did not answer *IDN?.";
    return lastError;
  }
  if (resource != NULL && strcmp(resource, "overlong") == 0) {
    memset(overlong, 'x', sizeof overlong - 1);
    lastError = (ViStatus)0xBFFC0012;
    lastText = overlong;
    return lastError;
  }
  *vi = resource != NULL && strncmp(resource, "id:", 3) == 0 ? (ViSession)atol(resource + 3) : ++nextSession;
  if (resource != NULL && strcmp(resource, "closefail") == 0) failingClose = *vi;
  ++openSessions;
  return VI_SUCCESS;
}

EXPORT ViStatus wd_close(ViSession vi) {
  --openSessions;
  if (vi == failingClose) {
    lastError = (ViStatus)0xBFFC0001;
    lastText = "Close failed.";
    return (ViStatus)0x3FFC0101; /* a warning: GetError tells the real code */
  }
  return VI_SUCCESS;
}

EXPORT int wd_OpenSessionCount(void) { return openSessions; }

#ifndef NO_GET_ERROR
EXPORT ViStatus wd_GetError(ViSession vi, ViStatus *code, ViInt32 bufferSize, ViChar description[]) {
  (void)vi;
  if (silent) return VI_SUCCESS;
  if (code != NULL) *code = lastError;
  if (bufferSize > 0 && description != NULL) {
    strncpy(description, lastText, (size_t)bufferSize - 1);
    description[bufferSize - 1] = '\0';
  }
  return VI_SUCCESS;
}
#endif
