/* A driver built against the installed package: the standard VISA header and library through
 * zor::visa, and the installed engine, which finds the bundled library in lib/zor by itself. */
#include <stdio.h>

#include <visa.h>
#include <zor.h>

int main(void) {
  ViSession rm = VI_NULL, engineRm = VI_NULL, driver = VI_NULL;
  ViChar text[VI_FIND_BUFLEN];
  if (viOpenDefaultRM(&rm) != VI_SUCCESS) return 1;
  if (viStatusDesc(rm, VI_ERROR_TMO, text) != VI_SUCCESS) return 2;
  if (viClose(rm) != VI_SUCCESS) return 3;
  if (Zor_SpecificDriverNew("ab12", "", &driver) != VI_SUCCESS) return 4;
  if (Zor_GetAttributeViSession(driver, NULL, ZOR_ATTR_VISA_RM_SESSION, 0, &engineRm) != VI_SUCCESS ||
      engineRm == VI_NULL)
    return 5;
  if (Zor_Dispose(driver) != VI_SUCCESS) return 6;
  printf("consumer: %s\n", text);
  return 0;
}
