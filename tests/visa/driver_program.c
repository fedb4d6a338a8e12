/* A driver-like C99 program written against the standard header: it opens each resource
 * given on the command line through the VISA library and queries *IDN?.
 * Exit status 0 when every instrument answered. */
#include <stdio.h>
#include <string.h>

#include <visa.h>

int zor_visa_headers_ok(void);

int main(int argc, char **argv) {
  ViSession rm = VI_NULL;
  int i;
  if (!zor_visa_headers_ok()) return 10;
  if (viOpenDefaultRM(&rm) != VI_SUCCESS) return 11;
  for (i = 1; i < argc; ++i) {
    ViSession vi = VI_NULL;
    ViChar answer[256];
    ViStatus status = viOpen(rm, argv[i], VI_NULL, 2000, &vi);
    if (status < VI_SUCCESS) {
      fprintf(stderr, "%s: open failed 0x%08X\n", argv[i], (unsigned)status);
      return 12;
    }
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, 2000);
    status = viQueryf(vi, "*IDN?\n", "%t", answer);
    if (status < VI_SUCCESS || strncmp(answer, "Zor,Simulator", 13) != 0) {
      fprintf(stderr, "%s: query failed 0x%08X\n", argv[i], (unsigned)status);
      return 13;
    }
    printf("%s: %s", argv[i], answer);
    viClose(vi);
  }
  return viClose(rm) == VI_SUCCESS ? 0 : 14;
}
