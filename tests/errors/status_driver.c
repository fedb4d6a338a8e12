/* A specific driver module for the status-message tests: sd01_error_message knows one code of
 * its own and overrides one engine code; for any other code it scribbles in the buffer and
 * reports that it does not know the code. */
#include <stdio.h>

#define SD01_EXPORT __attribute__((visibility("default")))

SD01_EXPORT int sd01_error_message(unsigned int vi, int statusCode, char message[256]) {
  if (statusCode == 0x3FFC0801) {
    snprintf(message, 256, "Output overload (session %u)", vi);
    return 0;
  }
  if (statusCode == (int)0xBFFA0002u) {
    snprintf(message, 256, "Sd01 cannot open the file");
    return 0;
  }
  snprintf(message, 256, "scribbled");
  return (int)0xBFFA0011u;
}
