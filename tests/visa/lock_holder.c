/* Another process on a resource: opens it, asks for a lock without waiting, prints viLock's
 * status and the key, and keeps what it got until its standard input ends; then it ends at
 * once with _exit, leaving its lock and sessions as they are, like a process that dies.
 * Usage: visa_lock_holder <resource> exclusive|shared [key] */
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <visa.h>

int main(int argc, char** argv) {
  ViSession rm = VI_NULL, vi = VI_NULL;
  ViChar key[VI_FIND_BUFLEN] = "";
  ViStatus status;
  char byte;
  if (argc < 3) return 2;
  status = viOpenDefaultRM(&rm);
  if (status >= VI_SUCCESS) status = viOpen(rm, argv[1], VI_NULL, 2000, &vi);
  if (status >= VI_SUCCESS)
    status = viLock(vi, strcmp(argv[2], "exclusive") == 0 ? VI_EXCLUSIVE_LOCK : VI_SHARED_LOCK, 0,
                    argc > 3 ? argv[3] : VI_NULL, key);
  printf("%ld %s\n", (long)status, key);
  fflush(stdout);
  while (read(0, &byte, 1) > 0) {
  }
  _exit(0);
}
