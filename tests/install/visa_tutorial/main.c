/* The first program of a VISA tutorial, built with `pkg-config --cflags --libs visa` against the
 * installed package: open the resource manager and an instrument, ask who it is, close both.
 * The instrument is a zor-sim started here (its path is the argument) on a free loopback port. */
#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <visa.h>

static pid_t simulator = -1;

/* Starts the simulator and reads the resource name it prints first. */
static int StartSimulator(const char* program, char* resource, size_t size) {
  int fds[2];
  FILE* out;
  if (pipe(fds) != 0) return 0;
  simulator = fork();
  if (simulator == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    execl(program, program, (char*)NULL);
    _exit(127);
  }
  close(fds[1]);
  out = fdopen(fds[0], "r");
  if (simulator < 0 || out == NULL || fgets(resource, (int)size, out) == NULL) return 0;
  resource[strcspn(resource, "\r\n")] = '\0';
  return 1;
}

static int Finish(int code) {
  if (simulator > 0) {
    kill(simulator, SIGTERM);
    waitpid(simulator, NULL, 0);
  }
  return code;
}

int main(int argc, char* argv[]) {
  ViSession defaultRM, instr;
  ViStatus status;
  ViUInt32 retCount;
  ViChar resource[VI_FIND_BUFLEN];
  ViChar buffer[256];
  static const char query[] = "*IDN?\n";

  if (argc != 2 || !StartSimulator(argv[1], resource, sizeof resource)) {
    fprintf(stderr, "usage: visa_tutorial <zor-sim>\n");
    return Finish(2);
  }

  /* Begin by initializing the system. */
  status = viOpenDefaultRM(&defaultRM);
  if (status < VI_SUCCESS) {
    printf("Could not open a session to the VISA Resource Manager!\n");
    return Finish(1);
  }
  /* Open communication with the instrument. */
  status = viOpen(defaultRM, resource, VI_NULL, VI_NULL, &instr);
  if (status < VI_SUCCESS) {
    viStatusDesc(defaultRM, status, buffer);
    printf("Cannot open a session to %s: %s\n", resource, buffer);
    viClose(defaultRM);
    return Finish(1);
  }
  /* Set the timeout for message-based communication, and end reads at a newline. */
  viSetAttribute(instr, VI_ATTR_TMO_VALUE, 5000);
  viSetAttribute(instr, VI_ATTR_TERMCHAR_EN, VI_TRUE);

  /* Ask the device for identification. */
  status = viWrite(instr, (ViConstBuf)query, (ViUInt32)strlen(query), &retCount);
  if (status < VI_SUCCESS) printf("Error writing to the device\n");
  else status = viRead(instr, (ViPBuf)buffer, sizeof buffer - 1, &retCount);
  if (status < VI_SUCCESS) {
    printf("Error reading a response from the device\n");
  } else {
    buffer[retCount] = '\0';
    printf("Data read: %s", buffer);
  }

  /* Close down the system. */
  viClose(instr);
  viClose(defaultRM);
  if (status < VI_SUCCESS || strcmp(buffer, "Zor,Simulator,0,1.0\n") != 0) return Finish(1);
  return Finish(0);
}
